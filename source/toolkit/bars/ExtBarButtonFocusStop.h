// A stop of a window's focus order (AfxFocusOrder.h) at a toolbar button,
// found by its command: the bar's window takes the focus and the button
// shows it (CExtToolControlBar::SetKeyboardFocusButton).
#pragma once
#include <afxwin.h>

#include "AfxFocusOrder.h"

class CExtToolControlBar;

class CExtBarButtonFocusStop : public CFocusStop {
public:
    CExtBarButtonFocusStop(CExtToolControlBar& bar, UINT nCmdID) : m_bar(bar), m_nCmdID(nCmdID) {}
    bool CanTakeFocus() const override;
    bool HoldsFocus(HWND hWndFocus) const override;
    void TakeFocus() override;

private:
    CExtToolControlBar& m_bar;
    UINT m_nCmdID;
};
