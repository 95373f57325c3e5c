// A dialog's or page's controls driven as the user's clicks would drive them
// (WM_COMMAND notifications from the control) and read back.
#pragma once
#include <afxwin.h>

namespace dialogcontrols {

inline HWND Control(CWnd& dlg, UINT nID) { return ::GetDlgItem(dlg.m_hWnd, (int)nID); }

// The control's notification reaches the dialog as from the control.
inline void Notify(CWnd& dlg, UINT nID, UINT nCode)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), (LPARAM)Control(dlg, nID));
}
inline void Click(CWnd& dlg, UINT nID) { Notify(dlg, nID, BN_CLICKED); }
inline bool IsShown(CWnd& dlg, UINT nID) { return ::IsWindowVisible(Control(dlg, nID)) != FALSE; }
inline bool IsEnabled(CWnd& dlg, UINT nID) { return ::IsWindowEnabled(Control(dlg, nID)) != FALSE; }
inline CString Text(CWnd& dlg, UINT nID)
{
    CString strText;
    CWnd::FromHandle(Control(dlg, nID))->GetWindowText(strText);
    return strText;
}

}  // namespace dialogcontrols
