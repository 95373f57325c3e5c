/*
 * Shortens labels in two stages of the tree's custom draw. Before an item is painted, a label that
 * is too wide gets its background colour as text colour; after painting, the same label is written
 * again with an ellipsis. m_textColour carries the real colour from the first stage to the second,
 * so it holds only for the item being painted.
 */
#include "TreeLabelEllipsis.h"

#include <string>

namespace {

// Room kept free between a shortened label and the tree's edge.
const int kEdgeMargin = 2;
// The tree writes a label this far inside its text rectangle.
const int kTextInset = 2;

// The message takes the item handle from the start of the rectangle it then fills, and fails for
// an item that is not visible.
bool LabelRect(HWND hTree, HTREEITEM hItem, RECT& rect)
{
    *reinterpret_cast<HTREEITEM*>(&rect) = hItem;
    return ::SendMessageW(hTree, TVM_GETITEMRECT, TRUE, (LPARAM)&rect) != FALSE;
}

// The room a label has: up to the edge of the tree's client area.
int RightEdge(HWND hTree)
{
    RECT client;
    ::GetClientRect(hTree, &client);
    return client.right - kEdgeMargin;
}

}  // namespace

CTreeLabelEllipsis::~CTreeLabelEllipsis()
{
    if (m_hBold != NULL)
        ::DeleteObject(m_hBold);
}

HFONT CTreeLabelEllipsis::FontOf(HWND hTree, HTREEITEM hItem)
{
    HFONT hFont = (HFONT)::SendMessageW(hTree, WM_GETFONT, 0, 0);
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    const UINT state = (UINT)::SendMessageW(hTree, TVM_GETITEMSTATE, (WPARAM)hItem, TVIS_BOLD);
    if ((state & TVIS_BOLD) == 0)
        return hFont;
    // The bold copy is made anew only when the tree's font handle changes. This class owns the
    // copy, not the tree's font.
    if (m_hBold == NULL || m_hBoldBase != hFont) {
        LOGFONTW lf = {};
        ::GetObjectW(hFont, sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        if (m_hBold != NULL)
            ::DeleteObject(m_hBold);
        m_hBold = ::CreateFontIndirectW(&lf);
        m_hBoldBase = hFont;
    }
    return m_hBold;
}

LRESULT CTreeLabelEllipsis::OnCustomDraw(HWND hTree, NMTVCUSTOMDRAW* pDraw)
{
    NMCUSTOMDRAW& nmcd = pDraw->nmcd;
    const HTREEITEM hItem = reinterpret_cast<HTREEITEM>(nmcd.dwItemSpec);
    RECT label;
    switch (nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        // In a client area 200 wide the edge is 198: a label rectangle ending at 200 fits, one
        // ending at 201 is shortened.
        if (!LabelRect(hTree, hItem, label) || label.right - kTextInset <= RightEdge(hTree))
            return CDRF_DODEFAULT;
        // The tree writes the whole label, unseen; the shortened one follows.
        m_textColour = pDraw->clrText;
        pDraw->clrText = pDraw->clrTextBk;
        // Only items answered this way get the post-paint stage, so labels that fit are not drawn
        // twice.
        return CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
        break;
    default:
        return CDRF_DODEFAULT;
    }
    if (!LabelRect(hTree, hItem, label))
        return CDRF_DODEFAULT;
    wchar_t text[260] = {};
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = text;
    item.cchTextMax = 260;
    ::SendMessageW(hTree, TVM_GETITEMW, 0, (LPARAM)&item);
    RECT room = {label.left + kTextInset, label.top, RightEdge(hTree), label.bottom};
    const HGDIOBJ hOldFont = ::SelectObject(nmcd.hdc, FontOf(hTree, hItem));
    const int oldMode = ::SetBkMode(nmcd.hdc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(nmcd.hdc, m_textColour);
    ::DrawTextW(nmcd.hdc, text, -1, &room, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetTextColor(nmcd.hdc, oldColour);
    ::SetBkMode(nmcd.hdc, oldMode);
    ::SelectObject(nmcd.hdc, hOldFont);
    return CDRF_DODEFAULT;
}
