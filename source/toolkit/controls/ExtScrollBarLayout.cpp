// The scroll bar's place among its parent's children: it knows its peer bar
// so that only one of the two leaves the corner square free, takes a strip
// of the parent's layout rectangle, and places its buddy windows inside it.
#include "ExtScrollBar.h"
#include "AfxWnd.h"

// Takes effect only when the peer directly follows this bar in the Z-order, so a caller can link
// both ways and just the bar that comes first sets its flags. MFC lays out children in that order:
// the first bar is placed before its peer has taken any space and must shorten itself, while the
// second finds the rectangle already reduced.
void CExtScrollBar::LinkPeerBar(CExtScrollBar* pPeerBar)
{
    if (pPeerBar == NULL || m_hWnd == NULL || pPeerBar->m_hWnd == NULL)
        return;
    if (::GetWindow(m_hWnd, GW_HWNDNEXT) != pPeerBar->m_hWnd)
        return;
    m_bCornerAtStart = m_bCornerAtEnd = false;
    pPeerBar->m_bCornerAtStart = pPeerBar->m_bCornerAtEnd = false;
    // The flags of both bars are cleared before this test, so a hidden bar leaves no gap behind.
    if (m_bNoCornerLink || !::IsWindowVisible(m_hWnd) || !::IsWindowVisible(pPeerBar->m_hWnd))
        return;
    const int a = GetOrientationCode();
    const int b = pPeerBar->GetOrientationCode();
    // Codes 0 and 1 are the top and bottom strips, 2 and 3 the left and right ones. Two parallel
    // bars match neither comparison and keep their full length.
    if (a == 0 || a == 1) {
        m_bCornerAtStart = b == 2;
        m_bCornerAtEnd = b == 3;
    } else if (a == 2 || a == 3) {
        m_bCornerAtStart = b == 0;
        m_bCornerAtEnd = b == 1;
    }
}

namespace {

// A buddy window of the strip and the rectangle it is to take.
struct Buddy {
    HWND hWnd = NULL;
    bool bHide = false;
    bool bVisible = false;
    bool bNoRoom = false;
    RECT rcCurrent = {0, 0, 0, 0};
    RECT rcNew = {0, 0, 0, 0};
};

void ReadBuddy(Buddy& buddy, HWND hWndParent)
{
    if (buddy.hWnd == NULL || !::IsWindow(buddy.hWnd))
        return;
    buddy.bVisible = ::IsWindowVisible(buddy.hWnd) != FALSE;
    // For a buddy that is to be hidden the visibility is enough: MoveBuddy uses it to skip one
    // that is already hidden.
    if (buddy.bHide)
        return;
    RECT rc;
    ::GetWindowRect(buddy.hWnd, &rc);
    ::ScreenToClient(hWndParent, reinterpret_cast<POINT*>(&rc.left));
    ::ScreenToClient(hWndParent, reinterpret_cast<POINT*>(&rc.right));
    if ((::GetWindowLongW(buddy.hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
        std::swap(rc.left, rc.right);
    // Both rectangles start out equal, so a buddy that LayoutStrip does not place counts as
    // unmoved in MoveBuddy.
    buddy.rcCurrent = buddy.rcNew = rc;
}

void MoveBuddy(const Buddy& buddy)
{
    if (buddy.hWnd == NULL || !::IsWindow(buddy.hWnd))
        return;
    if (buddy.bNoRoom || (buddy.bHide && buddy.bVisible)) {
        ::SetWindowPos(buddy.hWnd, NULL, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOOWNERZORDER);
        return;
    }
    if (buddy.bHide || ::EqualRect(&buddy.rcNew, &buddy.rcCurrent))
        return;
    ::SetWindowPos(buddy.hWnd, NULL, buddy.rcNew.left, buddy.rcNew.top, buddy.rcNew.right - buddy.rcNew.left,
                   buddy.rcNew.bottom - buddy.rcNew.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
}

} // namespace

// A null hDWP marks MFC's query pass: the layout rectangle and total size are still adjusted, but
// no window is read or moved. A hidden bar returns early and takes no space.
void CExtScrollBar::LayoutStrip(AFX_SIZEPARENTPARAMS* lpLayout)
{
    if (lpLayout == NULL || !m_bTakeLayoutSpace || m_hWnd == NULL || !::IsWindowVisible(m_hWnd))
        return;
    const HWND hWndParent = ::GetParent(m_hWnd);
    Buddy buddies[2]; // start, end
    buddies[0].hWnd = m_hWndStartBuddy;
    buddies[0].bHide = m_bHideStartBuddy;
    buddies[1].hWnd = m_hWndEndBuddy;
    buddies[1].bHide = m_bHideEndBuddy;
    if (lpLayout->hDWP != NULL)
        for (Buddy& buddy : buddies)
            ReadBuddy(buddy, hWndParent);

    const int nCode = GetOrientationCode();
    RECT rc = lpLayout->rect;
    switch (nCode) {
    case 0:
        rc.bottom = rc.top + m_nHorzBarHeight;
        lpLayout->rect.top += m_nHorzBarHeight;
        lpLayout->sizeTotal.cy += m_nHorzBarHeight;
        break;
    case 1:
        rc.top = rc.bottom - m_nHorzBarHeight;
        lpLayout->rect.bottom -= m_nHorzBarHeight;
        lpLayout->sizeTotal.cy += m_nHorzBarHeight;
        break;
    case 2:
        rc.right = rc.left + m_nVertBarWidth;
        lpLayout->rect.left += m_nVertBarWidth;
        lpLayout->sizeTotal.cx += m_nVertBarWidth;
        break;
    default:
        rc.left = rc.right - m_nVertBarWidth;
        lpLayout->rect.right -= m_nVertBarWidth;
        lpLayout->sizeTotal.cx += m_nVertBarWidth;
        break;
    }
    const bool bHorz = nCode <= 1;
    if (bHorz) {
        // Just the bar's own rectangle is shortened, not the parent's. With bars 17 thick in a 200
        // by 100 area, a bottom bar with a right-hand peer gets 0 to 183 across; the peer then
        // gets 0 to 83 down, and the square at 183, 83 stays free.
        if (m_bCornerAtStart)
            rc.left += m_nVertBarWidth;
        if (m_bCornerAtEnd)
            rc.right -= m_nVertBarWidth;
    } else {
        if (m_bCornerAtStart)
            rc.top += m_nHorzBarHeight;
        if (m_bCornerAtEnd)
            rc.bottom -= m_nHorzBarHeight;
    }

    if (nCode != 2) {
        // Near and far edges along the strip, and the cross-axis edges.
        LONG& nNear = bHorz ? rc.left : rc.top;
        LONG& nFar = bHorz ? rc.right : rc.bottom;
        const LONG nCross = bHorz ? rc.top : rc.left;
        const LONG nThickness = bHorz ? rc.bottom - rc.top : rc.right - rc.left;
        const int c = 2 * ::GetSystemMetrics(bHorz ? SM_CXHSCROLL : SM_CYVSCROLL);
        auto place = [&](Buddy& buddy, bool bEnd) {
            if (buddy.hWnd == NULL || !::IsWindow(buddy.hWnd) || buddy.bHide)
                return;
            RECT& b = buddy.rcNew;
            LONG& bNear = bHorz ? b.left : b.top;
            LONG& bFar = bHorz ? b.right : b.bottom;
            LONG& bCrossStart = bHorz ? b.top : b.left;
            LONG& bCrossEnd = bHorz ? b.bottom : b.right;
            const LONG nLength = bFar - bNear;
            if (bEnd) {
                bFar = nFar;
                bNear = nFar - nLength;
            } else {
                bNear = nNear;
                bFar = nNear + nLength;
            }
            const LONG nCrossLength = bCrossEnd - bCrossStart;
            bCrossStart = nCross;
            bCrossEnd = nCross + nCrossLength;
            // Room for two arrow buttons must remain. On a strip from 0 to 200 with arrows of 17,
            // c is 34: an end buddy of 50 starts at 150 and fits, then a start buddy of 120 fails
            // because 120 >= 150 - 34.
            buddy.bNoRoom = bEnd ? !(bNear > nNear + c) : bFar >= nFar - c;
            if (buddy.bNoRoom)
                return;
            if (bEnd)
                nFar -= nLength;
            else
                nNear += nLength;
            bCrossEnd = bCrossStart + nThickness;
        };
        // The end buddy goes first and so has the first claim on the room.
        place(buddies[1], true);
        place(buddies[0], false);
    }

    if (lpLayout->hDWP != NULL) {
        AfxRepositionWindow(lpLayout, m_hWnd, &rc);
        for (const Buddy& buddy : buddies)
            MoveBuddy(buddy);
    }
}

LRESULT CExtScrollBar::OnMsgSizeParent(WPARAM, LPARAM lParam)
{
    LayoutStrip(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
    return 0;
}
