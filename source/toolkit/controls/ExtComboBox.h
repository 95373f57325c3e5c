// The skinned combo box: the frame and the drop-down button are painted by
// the paint manager with hover, focus and pressed looks; hover is tracked
// by a 100 ms timer.
#pragma once
#include <afxwin.h>

#include "ExtComboBoxBase.h"

class CExtComboBox : public CExtComboBoxBase {
    DECLARE_DYNCREATE(CExtComboBox)
public:
    // m_nFlags bits.
    enum : BYTE { flagLButtonDown = 0x01, flagHotShown = 0x02 };
    // Bits of the painted state word.
    enum : DWORD { stateButtonDown = 0x01, stateCursorOver = 0x02, stateFocusInside = 0x04, stateDropped = 0x08 };
    // Hover tracking timer.
    enum : UINT { kTimerHover = 1, kHoverElapse = 100 };

    CExtComboBox() {}

    BYTE m_nFlags = 0;
    DWORD m_dwLastPaintedState = 0;

    void PaintComboFrame(bool bDropped, bool bHover, CDC& dc) override;
    const CExtAnimationParameters* GetAnimationParameters(INT eAPT) const override;
    void PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT) override;

    // Whether the cursor is inside the window rectangle.
    bool IsCursorInside() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnHoverTimer();
    // The whole control into a DC: the system's painting, then the frame.
    void PaintControl(CDC& dc, bool bFromPrint);
    void PaintFrameNow(bool bHover);
};
