/*
 * Does the window-level work of a resizable dialog through plain window handles and an optional
 * paint manager. The paint manager is fetched anew at each use and may be null, in which case
 * fixed sizes and system colours stand in. Painting on a paint DC and printing meet in
 * ExtWsPaintBackground, so both choose between the inherited background and a solid colour in the
 * same way. The erase and control colour answers ask the same question about the inherited
 * background, which keeps the controls in step with what is painted behind them. The dialog brush
 * is the one state kept here between calls.
 */
#include "ExtWSParts.h"

#include "ExtChildClip.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"
#include "ExtWSGripper.h"
#include "ExtWindowPrinting.h"

namespace {

CExtPaintManager* CurrentPaintManager()
{
    return g_PaintManagerHolder.GetPaintManager();
}

bool UsesInheritedBackground(CWnd* pWnd)
{
    CExtPaintManager* pPM = CurrentPaintManager();
    return pPM != NULL && pPM->UseInheritedBackground(pWnd);
}

CSize GripSize()
{
    CExtPaintManager* pPM = CurrentPaintManager();
    return pPM != NULL ? pPM->GetResizingGripSize() : CSize(16, 16);
}

// Client coordinates, so in a mirrored (right-to-left) dialog the right edge computed here is the
// one seen on the left. A 400 by 300 client area with a 16 by 16 grip gives 384,284 to 400,300.
RECT GripperRectInClient(HWND hWndDialog)
{
    RECT rcClient = {0, 0, 0, 0};
    ::GetClientRect(hWndDialog, &rcClient);
    const CSize size = GripSize();
    RECT rc = {rcClient.right - size.cx, rcClient.bottom - size.cy, rcClient.right, rcClient.bottom};
    return rc;
}

} // namespace

bool ExtWsCreateSizeGripper(CExtWSGripper& wndGripper, HWND hWndDialog, bool& bRTL, bool& bShown)
{
    if (wndGripper.GetSafeHwnd() != NULL)
        wndGripper.DestroyWindow();
    // Both answers are written before anything can fail, so the caller has them even when the
    // result is false.
    bRTL = (::GetWindowLongW(hWndDialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    bShown = (::GetWindowLongW(hWndDialog, GWL_STYLE) & WS_THICKFRAME) != 0;
    if (!CExtWSGripper::RegisterGripperClass())
        return false;
    const RECT rc = GripperRectInClient(hWndDialog);
    // The style has no WS_VISIBLE, so the window starts hidden and the SetWindowPos below decides
    // whether it shows. That call also puts it on top of its siblings, which would otherwise cover
    // the corner.
    if (!wndGripper.CreateEx(0, CExtWSGripper::kClassName, L"", CExtWSGripper::kWindowStyle, rc,
                             CWnd::FromHandle(hWndDialog), CExtWSGripper::kControlId))
        return false;
    ::SetWindowPos(wndGripper.m_hWnd, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | (bShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    return true;
}

void ExtWsPlaceSizeGripper(CExtWSGripper& wndGripper, HWND hWndDialog)
{
    const HWND hWndGripper = wndGripper.GetSafeHwnd();
    if (hWndGripper == NULL || !::IsWindow(hWndGripper))
        return;
    // Only the position is taken from this rectangle; SWP_NOSIZE keeps the size the gripper was
    // created with.
    const RECT rc = GripperRectInClient(hWndDialog);
    ::SetWindowPos(hWndGripper, NULL, rc.left, rc.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    ::InvalidateRect(hWndGripper, NULL, TRUE);
    ::UpdateWindow(hWndGripper);
}

void ExtWsRedrawAfterSizing(HWND hWndDialog)
{
    if (!::IsWindowVisible(hWndDialog))
        return;
    wchar_t szClass[16] = L"";
    ::GetClassNameW(hWndDialog, szClass, 16);
    // #32770 is the system's dialog class; a dialog with a class of its own is left alone.
    if (::lstrcmpW(szClass, L"#32770") != 0)
        return;
    ::RedrawWindow(hWndDialog, NULL, NULL,
                   RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME);
    // The dialog was drawn with RDW_NOCHILDREN, so the children follow here one by one, over a
    // background that is already finished.
    for (HWND hChild = ::GetWindow(hWndDialog, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (::IsWindowVisible(hChild))
            ::RedrawWindow(hChild, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME);
    }
}

void ExtWsPaintBackground(CWnd* pWnd, CDC& dc, COLORREF clrBackground)
{
    if (clrBackground == COLORREF(-1)) {
        if (!UsesInheritedBackground(pWnd))
            return;
        // A true answer from UsesInheritedBackground implies a paint manager, which is why the
        // next line uses it without a null check. The clip must be set before painting, or the
        // background would run over the excluded children.
        ExcludeChildWindowsFromClip(dc.GetSafeHdc(), pWnd->m_hWnd, IsTransparentChildWindow);
        CurrentPaintManager()->PaintWindowBackground(true, dc, pWnd);
        return;
    }
    CRect rcClient;
    pWnd->GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, clrBackground);
}

void ExtWsPaintOnPaintDC(CWnd* pWnd, COLORREF clrBackground)
{
    // The paint DC must be made even when no background is painted: its constructor calls
    // BeginPaint, which validates the update region and so stops WM_PAINT from coming again.
    CPaintDC dc(pWnd);
    ExtWsPaintBackground(pWnd, dc, clrBackground);
    if (CExtPaintManager* pPM = CurrentPaintManager())
        pPM->OnBeforePaint(pWnd);
}

void ExtWsPrintBackground(CWnd* pWnd, UINT nMessage, HDC hDC, DWORD dwFlags, COLORREF clrBackground)
{
    const HWND hWnd = pWnd->m_hWnd;
    if (hDC == NULL || hWnd == NULL || !::IsWindow(hWnd))
        return;
    if ((dwFlags & (PRF_CLIENT | PRF_ERASEBKGND)) != 0) {
        POINT ptOldOrg = {0, 0};
        // With the frame included, WM_PRINT has its origin at the window's corner, not the
        // client's. A window at 100,100 whose client area starts at 108,131 moves the origin by
        // 8,31, so client coordinates land inside the frame.
        const bool bShift = nMessage == WM_PRINT && (dwFlags & PRF_NONCLIENT) != 0;
        if (bShift) {
            RECT rcWindow;
            ::GetWindowRect(hWnd, &rcWindow);
            POINT ptClient = {0, 0};
            ::ClientToScreen(hWnd, &ptClient);
            ::OffsetViewportOrgEx(hDC, ptClient.x - rcWindow.left, ptClient.y - rcWindow.top, &ptOldOrg);
        }
        // Children are cut out while the background is drawn; the clip is then removed, because
        // PRF_CHILDREN below may print them on the same DC.
        ExcludeChildWindowsFromClip(hDC, hWnd);
        ExtWsPaintBackground(pWnd, *CDC::FromHandle(hDC), clrBackground);
        ::SelectClipRgn(hDC, NULL);
        if (CExtPaintManager* pPM = CurrentPaintManager())
            pPM->OnBeforePaint(pWnd);
        // The origin goes back before the children are printed, so they start from the DC as the
        // caller set it up.
        if (bShift)
            ::SetViewportOrgEx(hDC, ptOldOrg.x, ptOldOrg.y, NULL);
    }
    if ((dwFlags & PRF_CHILDREN) != 0)
        PrintChildWindows(hWnd, nMessage, hDC, dwFlags, false);
}

// The brush stays owned by this function: callers must not delete it, and a handle kept from an
// earlier call dies when the colour changes.
HBRUSH ExtWsDialogBrush()
{
    static HBRUSH s_hBrush = NULL;
    static COLORREF s_clrBrush = COLORREF(-1);
    CExtPaintManager* pPM = CurrentPaintManager();
    const COLORREF clr = pPM != NULL ? pPM->GetColor(1000) : ::GetSysColor(COLOR_BTNFACE);
    if (s_hBrush == NULL || clr != s_clrBrush) {
        if (s_hBrush != NULL)
            ::DeleteObject(s_hBrush);
        s_hBrush = ::CreateSolidBrush(clr);
        s_clrBrush = clr;
    }
    return s_hBrush;
}

LRESULT ExtWsCtlColor(CWnd* pWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT lDefault)
{
    if (nMessage == WM_CTLCOLORSTATIC) {
        wchar_t szClass[32] = L"";
        ::GetClassNameW(reinterpret_cast<HWND>(lParam), szClass, 32);
        // Read-only and disabled edit controls send WM_CTLCOLORSTATIC too; the class test leaves
        // them their default answer. The comparison ignores case because the system's class name
        // is "Static".
        if (::lstrcmpiW(szClass, L"static") != 0)
            return lDefault;
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        // A null brush leaves the inherited background visible behind the label; a solid one would
        // paint a block over it.
        if ((pWnd->GetStyle() & WS_CHILD) != 0 && UsesInheritedBackground(pWnd))
            return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    }
    return reinterpret_cast<LRESULT>(ExtWsDialogBrush());
}

bool ExtWsPrepareErase(CWnd* pWnd, HDC hDC, LRESULT* pResult)
{
    const HWND hWnd = pWnd->m_hWnd;
    // A memory DC belongs to no window and gives null, which is accepted; a DC of some other
    // window is left untouched.
    const HWND hWndOfDC = ::WindowFromDC(hDC);
    if (hWndOfDC != NULL && hWndOfDC != hWnd)
        return false;
    // Erasing is skipped here because the inherited background covers the client area when it is
    // painted, and erasing first would flicker.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) && (pWnd->GetStyle() & WS_CLIPCHILDREN) != 0 &&
        UsesInheritedBackground(pWnd)) {
        *pResult = 1;
        return true;
    }
    ExcludeChildWindowsFromClip(hDC, hWnd, IsTransparentChildWindow);
    return false;
}

bool ExtWsTrackSystemMenu(CWnd* pWnd, const POINT* pt, bool bKeyboard)
{
    const HWND hWnd = pWnd->m_hWnd;
    // FALSE asks for the window's own system menu, which belongs to the window and is only read
    // here.
    HMENU hSysMenu = ::GetSystemMenu(hWnd, FALSE);
    if (hSysMenu == NULL)
        return false;
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), pWnd);
    if (pMenu == NULL)
        return false;
    if (!pMenu->UpdateFromMenu(hWnd, CMenu::FromHandle(hSysMenu), false)) {
        delete pMenu;
        return false;
    }
    const bool bRTL = (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    POINT ptTrack;
    if (pt != NULL) {
        ptTrack = *pt;
    } else {
        RECT rcWindow;
        ::GetWindowRect(hWnd, &rcWindow);
        // A maximised window has its frame off the screen, so no inset applies. Otherwise a left
        // edge at 200 with a 4 pixel frame gives x = 204, and in a right-to-left layout a right
        // edge at 800 gives 796 before the shadow is added.
        const int nFrame = ::IsZoomed(hWnd) ? 0 : ::GetSystemMetrics(SM_CXFRAME);
        POINT ptClient = {0, 0};
        ::ClientToScreen(hWnd, &ptClient);
        ptTrack.x = bRTL ? rcWindow.right - nFrame : rcWindow.left + nFrame;
        ptTrack.y = ptClient.y;
    }
    if (bRTL)
        ptTrack.x += pMenu->GetMenuShadowSize();
    const HWND hWndFocus = ::GetFocus();
    // Focus already on the dialog or inside it is kept, so the user's current control does not
    // lose it.
    if (hWndFocus != hWnd && !::IsChild(hWnd, hWndFocus))
        ::SetFocus(hWnd);
    const UINT nFlags = (bRTL ? 3u : 4u) | (bKeyboard ? 0x40u : 0u) | 0x40000000u;
    if (!pMenu->TrackPopupMenu(nFlags, ptTrack.x, ptTrack.y)) {
        delete pMenu;
        return false;
    }
    return true;
}
