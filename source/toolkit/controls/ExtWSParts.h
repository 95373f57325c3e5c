// The work of the resizable dialog's window level that does not depend on
// its template arguments: the gripper's creation and place, the background,
// the control colours, erasing, printing, redrawing after a size change and
// the toolkit-drawn system menu.
#pragma once
#include <afxwin.h>

class CExtWSGripper;

// Makes the gripper in the bottom-right client corner of the dialog (an
// existing gripper window is destroyed first). bRTL receives the dialog's
// right-to-left layout; the answer is whether the gripper is shown (the
// dialog has WS_THICKFRAME). False, and no gripper, when the class cannot be
// registered or the window cannot be made.
bool ExtWsCreateSizeGripper(CExtWSGripper& wndGripper, HWND hWndDialog, bool& bRTL, bool& bShown);
// Moves the gripper to the client area's bottom-right corner and repaints it.
void ExtWsPlaceSizeGripper(CExtWSGripper& wndGripper, HWND hWndDialog);
// Redraws a visible dialog of the dialog class and then each visible child
// after its size changed.
void ExtWsRedrawAfterSizing(HWND hWndDialog);

// Paints the dialog background: the paint manager's (inherited) background
// when clrBackground is -1 and it applies, else the colour; nothing when
// clrBackground is -1 and no inherited background applies.
void ExtWsPaintBackground(CWnd* pWnd, CDC& dc, COLORREF clrBackground);
// WM_PAINT: the background on a paint DC, then the paint manager's
// before-paint step.
void ExtWsPaintOnPaintDC(CWnd* pWnd, COLORREF clrBackground);
// The background of WM_PRINT and WM_PRINTCLIENT, after the default
// processing, and the children printing themselves with PRF_CHILDREN.
void ExtWsPrintBackground(CWnd* pWnd, UINT nMessage, HDC hDC, DWORD dwFlags, COLORREF clrBackground);
// One solid brush for the process in the paint manager's dialog face,
// recreated when that colour changed.
HBRUSH ExtWsDialogBrush();
// The answer to a WM_CTLCOLOR message of the dialog, given the default one.
LRESULT ExtWsCtlColor(CWnd* pWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT lDefault);
// WM_ERASEBKGND without a handler of the class's own: true and *pResult
// when it is answered without the default erase; otherwise the children
// have been excluded from the clip where needed and the default runs.
bool ExtWsPrepareErase(CWnd* pWnd, HDC hDC, LRESULT* pResult);

// Opens the toolkit's popup menu filled from the system menu of a popup
// dialog, at pt or at the default place under the caption's left (right
// to left: right) end; true when tracking started.
bool ExtWsTrackSystemMenu(CWnd* pWnd, const POINT* pt, bool bKeyboard);
