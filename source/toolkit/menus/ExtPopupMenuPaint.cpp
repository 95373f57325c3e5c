// Painting a popup menu through the paint manager: background, frame,
// items of the list layout, the expand button and the scroll buttons.
#include "ExtChildClip.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"

namespace {

CExtPaintManager* PM() { return g_PaintManagerHolder.GetPaintManager(); }

} // namespace

void CExtPopupMenuWnd::PaintItems(CDC& dc)
{
    CExtPaintManager* pPM = PM();
    const bool bCustomize = IsCustomizeMode();
    const bool bNoAccel = (GetTrackFlags() & trackNoAccelTexts) != 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        if (!item.IsDisplayed())
            continue;
        const CRect rcItem = GetItemRect(i, true);
        const CRect rcRow = GetItemRect(i, false);
        if (rcItem.IsRectEmpty() || rcRow.IsRectEmpty() || !dc.RectVisible(&rcRow))
            continue;
        if (item.IsSeparator()) {
            pPM->PaintMenuSeparatorItem(dc, rcRow, item.m_nIconAreaWidth, false, false, this);
            continue;
        }
        const bool bEnabled = bCustomize || item.IsEnabled() ||
                              (item.m_nFlags2 & (MENUITEMDATA::f2AlwaysEnabled | MENUITEMDATA::f2NoGrayed)) != 0;
        const bool bHot = (item.m_nFlags1 & MENUITEMDATA::f1Hot) != 0;
        const bool bChecked = !bCustomize && (item.m_nFlags2 & MENUITEMDATA::f2Checked) != 0;
        const bool bRadio = !bCustomize && (item.m_nFlags2 & MENUITEMDATA::f2Radio) != 0;
        const bool bIndeterminate = !item.IsPopup() && (item.m_nFlags2 & MENUITEMDATA::f2Indeterminate) != 0;
        HFONT hFont =
            (item.m_nFlags1 & MENUITEMDATA::f1Bold) != 0 ? (HFONT)pPM->m_FontBold.GetSafeHandle() : NULL;
        CExtPaintManager::PAINTMENUITEMDATA data(
            this, rcItem, rcRow, item.m_nIconAreaWidth, item.m_sItemText, bNoAccel ? NULL : (LPCTSTR)item.m_sAccelText,
            const_cast<CExtCmdIcon*>(item.GetIconPtr()), item.IsPopup(), bHot, bChecked, bRadio, bIndeterminate,
            bEnabled, false, false, false, (int)item.GetCommandId(), hFont);
        data.m_bPopupOpen = item.IsPopup() && item.m_pWndChild != NULL &&
                            item.m_pWndChild->GetSafeHwnd() != NULL &&
                            ::IsWindowVisible(item.m_pWndChild->GetSafeHwnd());
        pPM->PaintMenuItem(dc, data);
    }
}

void CExtPopupMenuWnd::PaintPopup(CDC& dc, bool bFinal)
{
    (void)bFinal;
    if (m_hWnd != NULL)
        ExcludeChildWindowsFromClip(dc.GetSafeHdc(), m_hWnd);
    CExtPaintManager* pPM = PM();
    const CRect Rc = GetAnimationRect();
    const CRect M = GetBorderMargins();
    CRect K(0, 0, 0, 0);
    if (m_hWnd != NULL)
        ::GetClientRect(m_hWnd, &K);
    const int nSaved = ::SaveDC(dc.GetSafeHdc());
    ::SelectObject(dc.GetSafeHdc(), pPM->m_FontNormal.GetSafeHandle());
    const HBRUSH hBrush = ::CreateSolidBrush(pPM->GetControlBackgroundColor(this));
    ::FillRect(dc.GetSafeHdc(), &Rc, hBrush);
    ::DeleteObject(hBrush);
    pPM->PaintMenuFrame(dc, Rc, this);
    // Items never paint over the bands of the buttons and margins.
    auto excludeBand = [&](const CRect& rc, int nGrow) {
        if (!rc.IsRectEmpty())
            ::ExcludeClipRect(dc.GetSafeHdc(), K.left, rc.top - nGrow, K.right, rc.bottom + nGrow);
    };
    if (m_bHasHiddenItems)
        excludeBand(m_rcSpecial[2], 0);
    if (m_bScrollable && m_nScrollPos != 0)
        excludeBand(m_rcSpecial[0], 1);
    if (m_bScrollable && m_nScrollPos > GetMinScrollPos())
        excludeBand(m_rcSpecial[1], 1);
    ::ExcludeClipRect(dc.GetSafeHdc(), K.left, K.top, K.right, Rc.top + M.top);
    ::ExcludeClipRect(dc.GetSafeHdc(), K.left, Rc.bottom - M.bottom, K.right, K.bottom);
    PaintItems(dc);
    ::SelectClipRgn(dc.GetSafeHdc(), NULL);
    POINT ptCursor = {0, 0};
    ::GetCursorPos(&ptCursor);
    if (m_hWnd != NULL)
        ::ScreenToClient(m_hWnd, &ptCursor);
    if (m_bHasHiddenItems) {
        const bool bHover = m_rcSpecial[2].PtInRect(ptCursor) != FALSE;
        pPM->PaintMenuExpandItem(dc, m_rcSpecial[2], bHover, bHover, this);
    }
    if (m_bScrollable && m_nScrollPos != 0)
        pPM->PaintMenuScrollButton(dc, m_rcSpecial[0].PtInRect(ptCursor) != FALSE, false, true, m_rcSpecial[0], this);
    if (m_bScrollable && m_nScrollPos > GetMinScrollPos())
        pPM->PaintMenuScrollButton(dc, m_rcSpecial[1].PtInRect(ptCursor) != FALSE, false, false, m_rcSpecial[1],
                                   this);
    ::RestoreDC(dc.GetSafeHdc(), nSaved);
}
