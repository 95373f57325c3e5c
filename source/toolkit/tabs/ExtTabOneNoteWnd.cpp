// The notebook-style strip: its coloured items, their measure (fixed
// thickness, a longer first item for its slant), the band in the selected
// item's colour and the moving of a coloured item.
#include "ExtTabOneNoteWnd.h"
#include <algorithm>

using std::max;
using std::min;

#include "ExtPaintManager.h"

// Gives a tab strip items that each carry two fill colours, and paints, measures and moves them
// accordingly. Insertion stores the colours in the item, either the caller's or the next automatic
// pair. GetItemColors then puts them over the base class's choice, and PaintBackground asks it for
// the colour of the band beside the tabs. Moving an item makes a coloured copy at the new place
// and deletes the old one, so code must not hold on to an item pointer across a move.
IMPLEMENT_DYNCREATE(CExtTabOneNoteWnd, CExtTabWnd)

namespace {

// The size of an item across the strip; OnMeasureItem sets it whatever the text or icon would
// need.
const int kThickness = 19;
const int kSlantLength = 16;

} // namespace

// Repeats the base's bookkeeping for an item of the derived type: neighbours, array, selection
// index and visible count. An index that is negative or past the end means append.
CExtTabOneNoteWnd::TAB_ITEM_INFO_ONENOTE* CExtTabOneNoteWnd::InsertItem(LPCTSTR sText, const CExtCmdIcon* pIcon,
                                                                        DWORD dwStyle, int nIndex, LPARAM lParam,
                                                                        COLORREF clr1, COLORREF clr2, bool bUpdate)
{
    const int nCount = GetItemCount();
    if (nIndex < 0 || nIndex > nCount)
        nIndex = nCount;
    // One missing colour replaces both, so a single colour given by the caller is not used. Items
    // with two given colours leave the counter alone.
    if (clr1 == COLORREF(-1) || clr2 == COLORREF(-1)) {
        GetNotebookItemColors((int)m_nColorCounter, &clr1, &clr2);
        ++m_nColorCounter;
    }
    TAB_ITEM_INFO_ONENOTE* pItem = new TAB_ITEM_INFO_ONENOTE(this, GetItem(nIndex - 1), GetItem(nIndex), sText,
                                                             pIcon, dwStyle, lParam, clr1, clr2);
    TAB_ITEM_INFO* pRecord = pItem;
    m_arrItems.InsertAt(nIndex, pRecord, 1);
    // The selection stays on the same item: with item 2 selected, an insertion at 1 or 2 makes it
    // 3. An index of -1 stays as it is.
    if (m_nSelIndex >= nIndex)
        ++m_nSelIndex;
    if (pItem->IsVisible())
        ++m_nVisibleCount;
    OnItemInserted(nIndex, pItem);
    InvalidateLayout(bUpdate);
    return pItem;
}

bool CExtTabOneNoteWnd::Create(CWnd* pParentWnd, const RECT& rc, UINT nDlgCtrlID, DWORD dwWindowStyle,
                               DWORD dwTabStyle, CCreateContext* pContext)
{
    return CExtTabWnd::Create(pParentWnd, rc, nDlgCtrlID, dwWindowStyle, dwTabStyle, pContext);
}

void CExtTabOneNoteWnd::PreSubclassWindow()
{
    CExtTabWnd::PreSubclassWindow();
    // MFC calls this both for a created and for a subclassed window. Without stateCreated the
    // whole tab style is replaced, as the mask clears all bits first.
    if ((m_nStateFlags & stateCreated) == 0)
        ModifyTabStyle(0xFFFFFFFF, kSubclassedTabStyle, false);
}

// Moves by inserting a copy and deleting the original, carrying over text, icon, styles, data,
// attached object and colours. An item of another type is left to the base class.
bool CExtTabOneNoteWnd::DoMoveItem(int nFrom, int nTo)
{
    TAB_ITEM_INFO_ONENOTE* pMoved = dynamic_cast<TAB_ITEM_INFO_ONENOTE*>(GetItem(nFrom));
    if (pMoved == NULL)
        return CExtTabWnd::DoMoveItem(nFrom, nTo);
    TAB_ITEM_INFO* pSel = GetSelectedItem();
    const bool bWasSelected = pSel == pMoved;
    // The selection is taken off before the indexes shift, so InsertItem has none to adjust.
    // FinishMove is handed the item to select, which is the copy if the moved item was selected.
    if (pSel != NULL)
        pSel->ModifyStyle(TAB_ITEM_INFO::styleSelected, 0);
    m_nSelIndex = -1;
    const CString sText = pMoved->GetText();
    CExtCmdIcon icon;
    if (CExtCmdIcon* pIcon = pMoved->GetIcon())
        icon.AssignFromCmdIcon(*pIcon);
    const DWORD dwStyle = pMoved->GetStyle() & ~TAB_ITEM_INFO::styleSelected;
    const DWORD dwStyleEx = pMoved->GetStyleEx();
    const LPARAM lParam = pMoved->GetData();
    const COLORREF clr1 = pMoved->m_clr1, clr2 = pMoved->m_clr2;
    CObject* pAttached = pMoved->GetAttachedObject();
    const bool bTowardsStart = nTo < nFrom;
    // Passing both colours keeps the item's look and does not use up an automatic pair.
    TAB_ITEM_INFO_ONENOTE* pCopy =
        InsertItem(sText, &icon, dwStyle, bTowardsStart ? nTo : nTo + 1, lParam, clr1, clr2, false);
    pCopy->SetAttachedObject(pAttached);
    pCopy->ModifyStyleEx(0xFFFFFFFF, dwStyleEx);
    // Moving 3 to 1 inserts at 1, which pushes the original to 4, so 4 is deleted. Moving 1 to 3
    // inserts at 4 and deletes 1, after which the copy stands at 3.
    DeleteItems(bTowardsStart ? nFrom + 1 : nFrom, 1, false);
    FinishMove(pCopy, bWasSelected ? pCopy : pSel, bTowardsStart);
    return true;
}

void CExtTabOneNoteWnd::QueryItemSpacing(int& nStart, int& nEnd, int& nEdge)
{
    nStart = 1;
    nEnd = 2;
    nEdge = 3;
}

void CExtTabOneNoteWnd::OnMeasureItem(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size)
{
    (void)dc;
    TAB_ITEM_INFO* pPrevVisible = NULL;
    for (TAB_ITEM_INFO* p = pItem->GetPrev(); p != NULL; p = p->GetPrev())
        if (p->IsVisible()) {
            pPrevVisible = p;
            break;
        }
    // An item needs room for its slant when no visible item stands before it in its row; hidden
    // ones are skipped in the search. A length of 60 becomes 80 for such an item and 64 for the
    // others.
    const bool bLong = pPrevVisible == NULL || (IsMultiRow() && pPrevVisible->IsRowEnd());
    const int nExtra = 4 + (bLong ? kSlantLength : 0);
    if (IsHorizontal()) {
        size.cx += nExtra;
        size.cy = kThickness;
    } else {
        size.cy += nExtra;
        size.cx = kThickness;
    }
}

void CExtTabOneNoteWnd::PaintBackground(CDC& dc, const CRect& rcClient, const CRect& rcItemArea,
                                        const CRect& rcFrame, DWORD dwOrientation, bool bGroupMode)
{
    (void)rcItemArea;
    (void)bGroupMode;
    CExtPaintManager* pPM = GetPaintManager();
    pPM->PaintOneNoteTabAreaBackground(dc, rcClient, this, 0);
    if (rcFrame.IsRectEmpty())
        return;
    // The band runs from the frame's near edge to the client's far edge; for orientation 0 that is
    // from rcFrame.top down to the bottom of the client.
    CRect rcBand = rcClient;
    switch (dwOrientation) {
    case 0: rcBand.top = rcFrame.top; break;
    case 1: rcBand.bottom = rcFrame.bottom; break;
    case 2: rcBand.left = rcFrame.left; break;
    default: rcBand.right = rcFrame.right; break;
    }
    COLORREF clr;
    const bool bSelected = m_nSelIndex >= 0 && GetItem(m_nSelIndex) != NULL;
    // Displays with 256 colours or fewer get system colours, not the item's own.
    if (dc.GetDeviceCaps(BITSPIXEL) <= 8) {
        clr = pPM->GetColor(bSelected ? COLOR_WINDOW : COLOR_3DFACE, this);
    } else if (!bSelected) {
        clr = pPM->GetColor(COLOR_3DFACE, this);
    } else {
        COLORREF clr2 = COLORREF(-1);
        // Hover is passed as false because a hovered, enabled item would report the base's
        // colours, and the band would change under the pointer.
        GetItemColors(m_nSelIndex, false, false, IsItemEnabled(m_nSelIndex), NULL, NULL, NULL, &clr2, NULL);
        clr = clr2 != COLORREF(-1) ? clr2 : pPM->GetColor(COLOR_3DFACE, this);
    }
    dc.FillSolidRect(&rcBand, clr);
}

void CExtTabOneNoteWnd::DrawItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                                 bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode,
                                 bool bInGroupActive, bool bInvertedVerticalText, const CRect& rcItem,
                                 CSize sizeTextMeasured, CFont* pFont, const CString& sText, CExtCmdIcon* pIcon)
{
    DrawNotebookItem(dc, rcItemArea, nIndex, pItem, bTopLeft, bHorizontal, bSelected, bCenteredText, bGroupMode,
                     bInGroupActive, bInvertedVerticalText, rcItem, sizeTextMeasured, pFont, sText, pIcon);
}

// The base fills in the colours first, and the item's own pair then replaces the two fills.
// Borders and text stay as the base chose them, and a caller may pass NULL for a fill it does not
// need.
void CExtTabOneNoteWnd::GetItemColors(int nIndex, bool bSelected, bool bHover, bool bEnabled,
                                      COLORREF* pclrBorderLight, COLORREF* pclrBorderDark, COLORREF* pclrFill1,
                                      COLORREF* pclrFill2, COLORREF* pclrText)
{
    CExtTabWnd::GetItemColors(nIndex, bSelected, bHover, bEnabled, pclrBorderLight, pclrBorderDark, pclrFill1,
                              pclrFill2, pclrText);
    // An enabled item under the pointer keeps the base's hover fills; a disabled one shows its own
    // colours even then.
    if ((bHover && bEnabled) || nIndex < 0)
        return;
    TAB_ITEM_INFO_ONENOTE* pItem = dynamic_cast<TAB_ITEM_INFO_ONENOTE*>(GetItem(nIndex));
    if (pItem == NULL)
        return;
    if (pclrFill1 != NULL)
        *pclrFill1 = pItem->m_clr1;
    if (pclrFill2 != NULL)
        *pclrFill2 = pItem->m_clr2;
}
