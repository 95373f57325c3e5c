// Tooltips of the toolkit's edit and combo box: one tool over the whole
// client area, and the tip text of a toolbar the control sits on.
#pragma once
#include <afxwin.h>
#include <commctrl.h>

// Shows text as the control's one tool, creating the tip window on first
// use; a text with a carriage return wraps at nMultiLineWidth.
void ShowControlTip(CToolTipCtrl& tip, CWnd* pControl, LPCTSTR lpszText, bool bActivate, int nMultiLineWidth);

// The toolbar the control sits on, or null.
CWnd* ToolbarParentOf(const CWnd* pControl);

// The tip text the toolbar gives for point and the tool rectangle of pTI
// (both in the control's client coordinates); empty when it gives none.
CString ToolbarTipText(const CWnd* pControl, CWnd* pBar, CPoint point, const TOOLINFO* pTI);
