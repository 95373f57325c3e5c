// The toolkit's scroll-bar control and its zoom variant. The scroll
// information (range, page, position) stays in the system control; while
// the bar is skinned it paints through the paint manager's scroll-bar
// record, runs its own press-and-track loop with auto-repeat timers,
// animates hover and press changes, shows part tips and a context menu, and
// takes a strip of its parent's layout next to its peer bar.
#pragma once
#include <afxwin.h>
#include "ExtAnimation.h"
#include "ExtHookSpy.h"

class CExtPopupMenuTipWnd;
struct AFX_SIZEPARENTPARAMS;

class CExtScrollBar : public CScrollBar, public CExtAnimationSingleton, public CExtHookSpy {
    DECLARE_DYNCREATE(CExtScrollBar)
public:
    CExtScrollBar();
    ~CExtScrollBar() override;

    // Bits of m_nTrackState.
    enum : BYTE {
        trackPressed = 0x01,  // a tracking loop runs
        trackOutside = 0x02,  // the pointer has left the pressed part
        trackHover = 0x04,    // the pointer is over the bar
        trackCancel = 0x08,   // a cancel is being handled
        trackPosValid = 0x10, // m_nTrackPos is the track position
    };
    // Timers of the auto-repeat: posted once to start, the first delay,
    // the repeat interval.
    enum : UINT { timerRepeatStart = 401, timerRepeatDelay = 402, timerRepeat = 403 };
    // Hook kinds of the popup mode: the generic pre-handler, mouse moves
    // and clicks in client and non-client areas, window procedures.
    enum : DWORD { kHookSpyMask = 0x4000010F };
    // Commands of the context menu.
    enum : UINT {
        cmdScrollHere = 0x100,
        cmdScrollStart = 0x101,
        cmdScrollEnd = 0x102,
        cmdPageBefore = 0x103,
        cmdPageAfter = 0x104,
        cmdLineBefore = 0x105,
        cmdLineAfter = 0x106,
    };

    // Step of the arrow buttons and of the menu's line commands.
    int m_nLineStep = 1;
    // 0 bar at the top, 1 at the bottom, 2 at the left, 3 at the right; 4
    // derives it from the window style.
    int m_nOrientationCode = 4;
    bool m_bAutoDelete = false;
    // Answer WM_SIZEPARENT by taking a strip of the parent's layout.
    bool m_bTakeLayoutSpace = true;
    // LinkPeerBar leaves the corner flags cleared.
    bool m_bNoCornerLink = false;
    // Selects the second image set of a skin.
    bool m_bUseAlternateSkin = true;
    // The peer bar's strip covers the start (left or top) or the end of
    // this bar's strip.
    bool m_bCornerAtStart = false;
    bool m_bCornerAtEnd = false;
    // Paints, hit-tests and tracks itself; off, the system control does.
    bool m_bSkinned = true;
    // Not skinned: the system painting goes through an off-screen copy.
    bool m_bBufferedSystemPaint = true;
    bool m_bHideStartBuddy = false;
    bool m_bHideEndBuddy = false;
    bool m_bShowTips = false;
    bool m_bTipsWhilePressed = false;
    // Popup operation: mouse input arrives through the thread's hooks.
    bool m_bHookSpyMode = false;
    // The bar owns the real or simulated mouse capture.
    bool m_bCaptured = false;
    // Line and page codes are sent while an arrow or page area is held.
    bool m_bSendLineAndPageCodes = true;
    // No activation on a press; tracking drops timers and mouse messages.
    bool m_bPopupMode = false;
    // Tracking notifies also when the position does not change.
    bool m_bNotifyUnchanged = false;
    // Sibling windows placed inside the strip at its start and its end.
    HWND m_hWndStartBuddy = NULL;
    HWND m_hWndEndBuddy = NULL;
    // Tip texts of the parts; an empty text shows no tip.
    CString m_strTipArrowStart;
    CString m_strTipArrowEnd;
    CString m_strTipPageBefore;
    CString m_strTipPageAfter;
    CString m_strTipThumb;
    int m_nMouseActivateResult = MA_ACTIVATE;
    // Metrics in pixels, read by the paint record and the layout; set by
    // SyncMetrics.
    int m_nHorzBarHeight = 0;
    int m_nVertBarWidth = 0;
    int m_nHorzArrowWidth = 0;
    int m_nVertArrowHeight = 0;
    int m_nHorzThumbMin = 0;
    int m_nVertThumbMin = 0;
    BYTE m_nTrackState = 0;
    // The part under the pointer, or the pressed part while tracking.
    int m_nHotPart = -1;
    // The track position while trackPosValid is set.
    int m_nTrackPos = -1;
    // Client point of the right click that opened the context menu.
    POINT m_ptContextMenu = {0, 0};
    // SetPosition notifies every change, not only thumb drags.
    bool m_bAlwaysNotify = false;
    // A right click opens the context menu.
    bool m_bContextMenu = false;

    virtual int GetLineStep() const;
    // Sets the corner flags of this bar and of the bar that follows it in
    // z-order.
    virtual void LinkPeerBar(CExtScrollBar* pPeerBar);
    // m_nOrientationCode, or the code the style gives when that is 4.
    virtual int GetOrientationCode() const;
    // The bar while it holds the simulated capture of popup mode, else the
    // real capture.
    virtual HWND GetCaptureWnd() const;
    virtual void CaptureMouse();
    virtual void ReleaseMouse();
    // The modal loop of a press on the bar.
    virtual void TrackPress(const MSG& msgPress);
    virtual void PaintBar(CDC& dc);
    // SBM_* messages that change what the bar shows, while skinned.
    virtual bool IsStateChangingMessage(UINT nMessage) const;
    virtual int GetPosition(bool bTrack) const;
    // Stores the position (or track position) and notifies the parent of
    // thumb changes, or of every change with m_bAlwaysNotify.
    virtual void SetPosition(int nPos, bool bTrack, bool bRedraw, bool bNotify);
    // The shared tip window while tips are on.
    virtual CExtPopupMenuTipWnd* GetTipWnd();
    // The screen rectangle and text of a part's tip; false when none shows.
    virtual bool GetPartTip(int nPart, bool bPressed, RECT& rcScreen, CString& strText);
    virtual void ShowPartTip(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, const CString& strText,
                             bool bPressed);
    virtual void UpdatePartTip(CExtPopupMenuTipWnd* pTipWnd, int nPart, bool bPressed);
    // Bar thickness, arrow lengths and minimum thumb lengths from the paint
    // manager, else from the system.
    virtual void SyncMetrics();

    // The code the style bits give: top or bottom alignment of horizontal
    // bars, left or right of vertical ones; unaligned bars count as bottom
    // or right.
    static int OrientationCodeFromStyle(DWORD dwStyle);
    bool IsHorizontalBar() const { return GetOrientationCode() <= 1; }

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // Paint bridge and animation.
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;
    HWND GetAnimationSiteWindow() override { return m_hWnd; }
    bool IsAnimationEnabled() const override;
    bool StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT) override;
    const CExtAnimationParameters* GetAnimationParameters(INT eAPT) const override;

    // Popup mode's hooks.
    bool FilterHookMessage(MSG* pMSG) override;
    bool OnHookMouseMove(HWND hWnd, UINT nFlags, POINT point) override;
    bool OnHookMouseClick(HWND hWnd, UINT nMessage, UINT nFlags, POINT point) override;

protected:
    // Animation events.
    enum : INT { animHover = 0, animHoverEnd = 1, animPress = 2, animRelease = 3 };

    // Runs a change of the look as an animated transition: the look before
    // and after it are captured for the event, unless the animation is
    // blocked.
    template <class TChange>
    void Animated(INT eAPT, TChange fnChange)
    {
        const bool bBlocked = IsAnimationSuspended();
        if (!bBlocked) {
            SuspendAnimation();
            CaptureLook(false, eAPT);
        }
        fnChange();
        if (!bBlocked) {
            CaptureLook(true, eAPT);
            ResumeAnimation();
        }
    }
    // The parent's line or page step for the direction when it is a scroll
    // window; false otherwise.
    bool GetParentStep(bool bPage, int nDirection, int& nStep) const;
    // The parent is a scroll item window whose axis of this bar is virtual.
    bool IsVirtualItemParent() const;
    // The host window of a non-client container parent while it is alive.
    HWND GetNcContainerHost() const;
    // Invalidates the bar, and updates it at once while it holds the capture.
    void InvalidateBar();
    // Invalidates and updates the bar at once.
    void RepaintNow();
    // Stops the animation and lets both images go.
    void ResetAnimation();
    // ResetAnimation, then the animation covers the client rectangle.
    void ResetAnimationToClient();
    void HideTip();
    // Captures the look before (bAfter false) or after a change.
    void CaptureLook(bool bAfter, INT eAPT);
    // The hover routine of WM_MOUSEMOVE and of the hook spy.
    void OnHoverMove();
    // Sends WM_HSCROLL or WM_VSCROLL to the parent.
    void NotifyParent(WORD nCode, WORD nPos = 0);
    // The window to refresh after a menu command.
    HWND GetRefreshTarget() const;
    // The menu commands' new position; false when nothing changes.
    bool CalcCommandPosition(UINT nCommand, int& nNewPos);
    // The strip of the layout.
    void LayoutStrip(AFX_SIZEPARENTPARAMS* lpLayout);
    void ShowContextMenu(CPoint ptScreen);

    LRESULT OnMsgEraseBkgnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgWindowPosChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgWindowPosChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgMouseActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgShowWindow(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgEnable(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgCancelMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgSetCursor(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgRButtonDown(WPARAM wParam, LPARAM lParam);
    // The other button messages: they only hide the tip.
    LRESULT OnMsgOtherButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgSettingChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgSizeParent(WPARAM wParam, LPARAM lParam);
    void OnScrollCommand(UINT nCommand);

    DECLARE_MESSAGE_MAP()
};

// A scroll bar with a slider look: its thumb has a fixed length. It adds no
// behaviour; the paint record and the skins recognise it by its class, and
// it keeps a right-to-left layout.
class CExtZoomScrollBar : public CExtScrollBar {
    DECLARE_DYNCREATE(CExtZoomScrollBar)
public:
    CExtZoomScrollBar() {}
    ~CExtZoomScrollBar() override {}

protected:
    DECLARE_MESSAGE_MAP()
};
