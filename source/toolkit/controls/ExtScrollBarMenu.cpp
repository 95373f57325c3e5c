// The scroll bar's system-style context menu and its seven scroll commands.
#include "ExtScrollBar.h"
#include "ExtPopupMenuWnd.h"

LRESULT CExtScrollBar::OnMsgContextMenu(WPARAM, LPARAM lParam)
{
    // The point is cast through short because screen coordinates are negative on a monitor left of
    // or above the primary one: a low word of 0xFFF6 means -10, not 65526.
    if (!m_bSkinned || !m_bContextMenu)
        return 0;
    ShowContextMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
    return 0;
}

void CExtScrollBar::ShowContextMenu(CPoint ptScreen)
{
    if (m_hWnd == NULL || (GetStyle() & SBS_SIZEBOX) != 0)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hWnd, SB_CTL, &si) || CExtPopupMenuWnd::IsTrackingActive())
        return;
    // The drop-down list of a combo box has no scroll menu.
    const HWND hWndHost = GetNcContainerHost();
    if (hWndHost != NULL) {
        WCHAR szClass[64] = L"";
        ::GetClassNameW(hWndHost, szClass, 64);
        if (::lstrcmpiW(szClass, L"combolbox") == 0)
            return;
    }
    // The handle is kept in a local because changing the focus runs foreign handlers that can
    // destroy the bar; after that no member may be read until IsWindow has confirmed it.
    const HWND hWnd = m_hWnd;
    if (::GetFocus() == NULL) {
        const HWND hWndParent = ::GetParent(hWnd);
        ::SetFocus(hWndParent != NULL ? hWndParent : hWnd);
        if (!::IsWindow(hWnd))
            return;
    }
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this, 0);
    if (pMenu == NULL)
        return;
    // Until tracking has started the menu belongs to this method, so both failure paths delete it.
    // After a successful TrackPopupMenu the pointer is not touched again.
    if (!pMenu->CreatePopupMenu(hWnd)) {
        delete pMenu;
        return;
    }
    const bool bHorz = IsHorizontalBar();
    struct Entry {
        UINT nId;
        LPCWSTR sVert;
        LPCWSTR sHorz;
    };
    // An id of 0 marks a divider between groups, so no command may have that value.
    static const Entry kEntries[] = {
        {cmdScrollHere, L"Scroll Here", L"Scroll Here"},
        {0, NULL, NULL},
        {cmdScrollStart, L"Top", L"Left Edge"},
        {cmdScrollEnd, L"Bottom", L"Right Edge"},
        {0, NULL, NULL},
        {cmdPageBefore, L"Page Up", L"Page Left"},
        {cmdPageAfter, L"Page Down", L"Page Right"},
        {0, NULL, NULL},
        {cmdLineBefore, L"Scroll Up", L"Scroll Left"},
        {cmdLineAfter, L"Scroll Down", L"Scroll Right"},
    };
    for (const Entry& entry : kEntries) {
        if (entry.nId == 0)
            pMenu->InsertItemWithIconHandle(0, -1);
        else
            pMenu->InsertItemExWithIconHandle(entry.nId, -1, bHorz ? entry.sHorz : entry.sVert, NULL, NULL, false, 0,
                                              hWnd);
    }
    if (!pMenu->TrackPopupMenu(0x20000500, ptScreen.x, ptScreen.y))
        delete pMenu;
}

// Returns true only if the command would really move the bar, so OnScrollCommand does nothing at a
// limit. A control that cannot be queried, or whose page covers the range, is refused as well.
bool CExtScrollBar::CalcCommandPosition(UINT nCommand, int& nNewPos)
{
    if (!m_bContextMenu || m_hWnd == NULL || (GetStyle() & SBS_SIZEBOX) != 0)
        return false;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hWnd, SB_CTL, &si))
        return false;
    const int nRange = si.nMax - si.nMin;
    if (nRange <= 0 || (int)si.nPage >= nRange)
        return false;
    const int nPos = ::GetScrollPos(m_hWnd, SB_CTL);
    const int nLine = m_nLineStep < 2 ? 1 : m_nLineStep;
    // Limits a target to nMin..nMax without subtracting the page: with a range of 0 to 100,
    // position 95 and a page of 10, paging forward gives 105 and is cut to 100.
    auto within = [&](int n) { return n < si.nMin ? si.nMin : (n > si.nMax ? si.nMax : n); };
    switch (nCommand) {
    case cmdScrollHere: {
        CRect rcClient;
        GetClientRect(&rcClient);
        int nLength, nOffset;
        if (IsHorizontalBar()) {
            // The arrow at each end is left out of the track. For a horizontal bar 217 wide with
            // arrows of 17, a click at x = 100 is offset 83 of 183, which on a range of 0 to 100
            // gives position 45.
            nLength = rcClient.Width() - 2 * m_nVertBarWidth;
            nOffset = m_ptContextMenu.x - m_nVertBarWidth;
        } else {
            nLength = rcClient.Height() - 2 * m_nHorzBarHeight;
            nOffset = m_ptContextMenu.y - m_nHorzBarHeight;
        }
        // A bar with no track left would make the division below meaningless or divide by zero.
        if (nLength < 2)
            return false;
        // A click on the first arrow gives a negative offset, which the limit turns into nMin.
        nNewPos = within(si.nMin + ::MulDiv(nRange, nOffset, nLength));
        break;
    }
    case cmdScrollStart:
        nNewPos = si.nMin;
        break;
    case cmdScrollEnd:
        nNewPos = si.nMax;
        break;
    case cmdPageBefore:
        nNewPos = within(nPos - (int)si.nPage);
        break;
    case cmdPageAfter:
        nNewPos = within(nPos + (int)si.nPage);
        break;
    case cmdLineBefore:
        nNewPos = within(nPos - nLine);
        break;
    case cmdLineAfter:
        nNewPos = within(nPos + nLine);
        break;
    default:
        return false;
    }
    return nNewPos != nPos;
}

HWND CExtScrollBar::GetRefreshTarget() const
{
    const HWND hWndHost = GetNcContainerHost();
    if (hWndHost != NULL)
        return hWndHost;
    return ::GetParent(m_hWnd);
}

void CExtScrollBar::OnScrollCommand(UINT nCommand)
{
    int nNewPos = 0;
    if (!CalcCommandPosition(nCommand, nNewPos))
        return;
    // SetPosition can lead to the bar's destruction, so the saved handle is tested before
    // GetRefreshTarget reads m_hWnd.
    const HWND hWnd = m_hWnd;
    SetPosition(nNewPos, false, true, true);
    if (!::IsWindow(hWnd))
        return;
    const HWND hWndRefresh = GetRefreshTarget();
    if (hWndRefresh != NULL) {
        ::InvalidateRect(hWndRefresh, NULL, TRUE);
        ::UpdateWindow(hWndRefresh);
    }
}
