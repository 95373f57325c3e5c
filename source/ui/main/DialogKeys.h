// Enter on a focused push button presses that button, as in any dialog, also
// for an owner-drawn one (the toolkit's look), which the dialog manager takes
// for no push button and would leave unpressed.
#pragma once
#include <afxwin.h>

// True when the message is Enter on a push button, which has been pressed.
inline bool PressFocusedButton(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN || pMsg->hwnd == NULL)
        return false;
    const LRESULT nCode = ::SendMessageW(pMsg->hwnd, WM_GETDLGCODE, 0, 0);
    const bool bPush = (nCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 ||
                       ((nCode & DLGC_BUTTON) != 0 &&
                        (::GetWindowLongW(pMsg->hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW);
    if (!bPush)
        return false;
    ::SendMessageW(pMsg->hwnd, BM_CLICK, 0, 0);
    return true;
}
