// Layout of a window's bars: each permanent bar child answers WM_SIZEPARENT
// by taking its strip of the free rectangle; one child gets the rest.
#include "AfxWnd.h"

// Arranges a window's bars and gives the remaining space to one child. RepositionBars passes a
// single layout structure from bar to bar, each taking its strip from the rectangle, so z-order
// decides who takes first. AfxRepositionWindow moves one window, adding to the layout's batch or
// acting at once when there is no layout. A query leaves hDWP NULL, which turns those moves into
// no-ops and yields only the measurements.
void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    if (lpLayout != NULL && lpLayout->hDWP == NULL)
        return;
    CRect rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), (LPPOINT)&rectOld, 2);
    // EqualRect compares edge by edge, so the edges must be in order first.
    rectOld.NormalizeRect();
    if (::EqualRect(&rectOld, lpRect))
        return;
    const int cx = lpRect->right - lpRect->left, cy = lpRect->bottom - lpRect->top;
    // DeferWindowPos may return a different handle, which must replace the old one. On failure it
    // returns NULL, and later moves in this layout are then skipped.
    if (lpLayout != NULL)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, NULL, lpRect->left, lpRect->top, cx, cy,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
    else
        ::SetWindowPos(hWnd, NULL, lpRect->left, lpRect->top, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient != NULL)
        layout.rect = *lpRectClient;
    else
        GetClientRect(&layout.rect);
    // reposNoPosLeftOver is a modifier on top of the mode, so it is masked out before comparing.
    const bool bQuery = (nFlags & ~reposNoPosLeftOver) == reposQuery;
    layout.hDWP = bQuery ? NULL : ::BeginDeferWindowPos(8);

    // Sent, not called: hook-chain sinks of the bars see WM_SIZEPARENT.
    // Windows without a permanent object take no part in the layout.
    HWND hWndLeftOver = NULL;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // Ids are compared as 16-bit values, so an id of -1 counts as 65535.
        const UINT nID = (UINT)(WORD)::GetDlgCtrlID(hChild);
        // Tested before the range, so the leftover child is not asked to take a strip even if its
        // id lies within it.
        if (nID == nIDLeftOver)
            hWndLeftOver = hChild;
        else if (nID >= nIDFirst && nID <= nIDLast && FromHandlePermanent(hChild) != NULL)
            ::SendMessageW(hChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }

    if (bQuery) {
        if (bStretch) {
            *lpRectParam = layout.rect;
        } else {
            // Without stretching, the answer is the bars' total size placed at the origin: 300 by
            // 40 gives (0, 0, 300, 40).
            lpRectParam->left = lpRectParam->top = 0;
            lpRectParam->right = layout.sizeTotal.cx;
            lpRectParam->bottom = layout.sizeTotal.cy;
        }
        return;
    }

    if (nIDLeftOver != 0 && hWndLeftOver != NULL && !(nFlags & reposNoPosLeftOver)) {
        // In this mode lpRectParam holds border widths, not a position: a rectangle from 0 to 400
        // with left 10 and right 20 becomes 10 to 380.
        if ((nFlags & ~reposNoPosLeftOver) == reposExtra) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        // The free space is meant for the client area, so it is converted to the matching outer
        // window rectangle before the move.
        FromHandle(hWndLeftOver)->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}
