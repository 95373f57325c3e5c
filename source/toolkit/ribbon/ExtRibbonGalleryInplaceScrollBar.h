// The small scroll bar at the right edge of a gallery that sits in a ribbon
// row: three stacked buttons (up, down, open the whole gallery in a popup),
// each with its own state. A press on up or down scrolls by auto-repeat
// timers, a few positions per tick, and a scroll started by a click always
// comes to rest on an item row of the gallery.
#pragma once
#include "ExtScrollBar.h"

class CExtRibbonGalleryInplaceScrollBar : public CExtScrollBar {
    DECLARE_DYNCREATE(CExtRibbonGalleryInplaceScrollBar)
public:
    // Button indexes.
    enum : int { buttonUp = 0, buttonDown = 1, buttonPopup = 2, buttonCount = 3, buttonNone = 3 };
    // Button states.
    enum : int { stateDisabled = 0, stateNormal = 1, stateHover = 2, statePressed = 3 };
    // The state refresh the bar posts itself whenever the scroll state may
    // have changed (WM_IDLEUPDATECMDUI).
    enum : UINT { kMsgRefreshStates = 0x0363 };

    CExtRibbonGalleryInplaceScrollBar();

    // Timers m_nFirstTimerId + button repeat the buttons.
    UINT m_nFirstTimerId = 432;
    UINT m_nTimerInterval = 10;
    int m_nStepsPerTick = 5;
    bool m_bPressed = false;
    int m_nCurrentButton = buttonNone;
    int m_arrButtonStates[buttonCount] = {stateDisabled, stateDisabled, stateDisabled};
    // The next row test answers false once: a press on a view that rests on
    // a row still scrolls to the next one.
    bool m_bSkipAlignment = false;

    // Buttons become normal, a hot one stays hot unless bResetHot, a pressed
    // one stays pressed unless bResetPressed; up and down are disabled on a
    // disabled bar and at their end of the range.
    virtual void UpdateButtonStates(bool bResetHot, bool bResetPressed);
    // The button under a client point (a negative point: the cursor); 3 for
    // none.
    virtual int HitTestButton(CPoint point) const;
    // The client area cut into three bands of a third of its height each
    // (the last one reaching the bottom), top to bottom; empty for an index
    // outside 0-2 or without a window.
    virtual CRect GetButtonRect(int nButton) const;
    virtual void SetPositionAndRefresh(int nPos);
    // Whether the gallery's view, moved down by nDelta, starts exactly at a
    // group or item row.
    virtual bool IsAtRowBoundary(int nDelta);

    // The last position the range and page allow.
    int GetLastPosition() const;
    void SyncMetrics() override;
    void PaintBar(CDC& dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnMouseMoveMsg(CPoint point);
    void OnLButtonDownMsg(CPoint point);
    void OnLButtonUpMsg(CPoint point);
    void OnCancelModeMsg();
    void OnRepeatTimer(int nButton);
    void KillRepeatTimers();
    // Drops a pressed or hot button: nothing current, states reset.
    void DropCurrentButton();
    // The gallery's context menu for its owner button.
    void OnRButtonDownMsg();

    // The window procedure inside the guard that keeps exceptions in.
    LRESULT GuardedWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    bool m_bInCancelMode = false;
};
