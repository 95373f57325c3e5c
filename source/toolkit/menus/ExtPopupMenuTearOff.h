// Tearing a popup menu off: a press on the menu's tear-off caption starts a
// modal drag. Once the pointer leaves the press point's small square and the
// caption band, the menu hides and a control bar chosen by the menu's command
// receiver floats under the pointer; back over the band the bar hides and
// the menu shows again. A button release or a key ends the drag.
//
// Included at the end of ExtPopupMenuWnd.h: the class is nested in the menu.
#pragma once
#include "ExtHookSink.h"

class CExtControlBar;

// The drag lives on the stack of CExtPopupMenuWnd::TearOffNow. The command
// receiver is sent g_nMsgTearOff with the object's address as WPARAM: once
// before the drag (phase 0, it names the target window), at every step
// (phase 1) and after the drag (phase 2); it may set flagCancelled at any
// time. The object hooks the bar's floating frame to follow its moves.
class CExtPopupMenuWnd::TEAROFFNOTIFICATON : public CExtHookSink {
public:
    enum : BYTE {
        flagTornOut = 0x01,           // the pointer has left the tear-off area once
        flagNoWatchedInShadow = 0x02, // the menus' shadows leave the watched window out
        flagCancelled = 0x04,
        flagEnded = 0x08,             // ended by a button release or a key
    };
    enum : int { phaseAsking = 0, phaseDragging = 1, phaseEnded = 2 };

    // A drag of the menu from the screen point (null menu: a drag of nothing).
    explicit TEAROFFNOTIFICATON(CExtPopupMenuWnd* pMenu = NULL, POINT ptStart = POINT{0, 0});
    ~TEAROFFNOTIFICATON() override;

    // Asks for the target window and runs the loop; true when the drag
    // ended by a button release or a key.
    virtual bool Start();
    virtual bool RunLoop();
    // One step of the drag at the cursor position.
    virtual void TrackStep();
    // The press point's square or the caption band widened by 15 pixels
    // above and below (screen point).
    virtual bool IsOverTearOffArea(POINT ptScreen) const;

    // Offered by the menu site's hooks before anything else; true swallows
    // the message. Each answers false unless this drag is the registered one.
    virtual bool OnHookMouseWheel(UINT nMessage, const MOUSEHOOKSTRUCT* pHook);
    virtual bool OnHookMouseMove(UINT nMessage, POINT ptScreen);
    // Button presses and releases (not double clicks).
    virtual bool OnHookMouseClick(UINT nMessage, POINT ptScreen);
    virtual bool OnHookKey(UINT nChar, UINT nRepCnt, UINT nFlags);

    // Messages of the watched window: its hiding, moves and the announced
    // floating position make the menus repaint their shadows over it.
    bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam) override;

    // The window the menus' painted shadows fall on while a drag runs, and
    // the rectangle it is about to take (null: its own); null when none.
    static HWND GetShadowBehind(const RECT*& prcBehind);
    bool IsRegistered() const { return g_pTearOffNotification == this; }

    // ---- read and written by the command receiver ----
    HWND m_hWndTarget = NULL;  // the window floated for the menu, set in phase 0
    HWND m_hWndMenu = NULL;    // the menu's window at construction
    HWND m_hWndWatched = NULL; // the hooked window: the target's floating frame
    CExtPopupMenuWnd* m_pMenu = NULL;
    CExtControlBar* m_pBar = NULL; // the control bar whose window is the target
    CPoint m_ptStart;              // screen
    CSize m_sizeThreshold;         // half the start square's side
    CRect m_rcStart;               // screen: the start point inflated by the threshold
    CRect m_rcAnnounced;           // screen: the watched window's next place, while menus repaint
    BYTE m_nFlags = 0;
    int m_nPhase = phaseAsking;

protected:
    // Sends g_nMsgTearOff in the phase to the menu's command receiver; false
    // when there is none.
    bool Notify(int nPhase);
    void StepBackOverMenu();
    void StepAwayFromMenu(CPoint ptCursor);
    // A step that swallows what it throws: the drag is cancelled instead.
    void GuardedStep();
    // A button release or key: one step, then the drag ends and the menu is
    // posted WM_CANCELMODE.
    void EndByInput();
    // Whether the menu object still lives in its window.
    bool IsMenuUsable() const;
};
