// The tool box's item records: the tree links, navigation among siblings,
// rows and pages, the state-change rule with its exclusive bits, and the
// tool box's tree operations (insert, remove, expand and collapse).
#include "ExtToolBoxWnd.h"
#include "ExtPaintManager.h"

typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;

namespace {

// Tests the item's own bit only; IsItemVisible also looks at the parent.
bool IsShown(const Item* p) { return (p->m_dwState & CExtToolBoxWnd::itemVisible) != 0; }
// The bit marks the last item of a row, so rows are runs in the sibling list. With A B* C D E* F,
// where * is the bit, the rows are A B, C D E and F.
bool IsRowEnd(const Item* p) { return (p->m_dwState & CExtToolBoxWnd::itemRowEnd) != 0; }

} // namespace

// ---- the record ----

Item::TOOLBOX_ITEM_DATA(CExtToolBoxWnd* pToolBox)
    : CExtAnimationClient(pToolBox != NULL ? static_cast<CExtAnimationSite*>(pToolBox) : NULL, true, false, 0, 5, 40),
      m_pToolBox(pToolBox), m_size(0, 0)
{
}

Item::~TOOLBOX_ITEM_DATA()
{
    // The animation site refers to this record by pointer, so the record signs off before its
    // memory goes.
    if (m_pAcAS != NULL) {
        m_pAcAS->RemoveAnimationClient(this, false);
        m_pAcAS = NULL;
    }
    // After Remove the child list is already empty; a record deleted directly still frees its
    // subtree here.
    RemoveAllChildren();
}

CRect Item::GetAnimationRect() const
{
    if (m_pToolBox == NULL)
        return CRect(0, 0, 0, 0);
    return m_pToolBox->GetItemRect(this);
}

bool Item::StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT)
{
    // The tool box content is painted into the device context before the base class starts the
    // animation on it.
    if (m_pToolBox != NULL && pDC != NULL && pDC->GetSafeHdc() != NULL)
        m_pToolBox->PaintContent(*pDC);
    return CExtAnimationClient::StartAnimation(pDC, pRect, bRun, eAPT);
}

const CExtAnimationParameters* Item::GetAnimationParameters(INT eAPT) const
{
    if (m_pToolBox == NULL)
        return CExtAnimationClient::GetAnimationParameters(eAPT);
    CExtPaintManager* pPM = m_pToolBox->CExtScrollWnd::GetPaintManager();
    if (pPM == NULL)
        return CExtAnimationClient::GetAnimationParameters(eAPT);
    return pPM->GetAnimationParameters(eAPT, m_pToolBox, this);
}

// With a tool box the request goes through GetItemIcon, which returns this same m_icon; a record
// without one answers from its own field.
CExtCmdIcon& Item::GetIcon() { return m_pToolBox != NULL ? m_pToolBox->GetItemIcon(this) : m_icon; }

void Item::SetIcon(const CExtCmdIcon& icon) { m_icon = icon; }

void Item::OnPaintManagerChanged(CExtPaintManager* pPM)
{
    m_icon.OnPaintManagerChanged(pPM);
    for (Item* p = m_pFirstChild; p != NULL; p = p->m_pNext)
        if (IsShown(p))
            p->OnPaintManagerChanged(pPM);
}

LPCTSTR Item::GetText() const { return m_pToolBox != NULL ? m_pToolBox->GetItemText(this) : (LPCTSTR)m_strText; }

void Item::SetText(LPCTSTR lpszText)
{
    // SetItemText receives m_strText by reference and writes the new text into it. On both paths a
    // null text is stored as an empty string.
    if (m_pToolBox != NULL)
        m_pToolBox->SetItemText(this, m_strText, lpszText);
    else
        m_strText = lpszText != NULL ? lpszText : L"";
}

int Item::GetIndexInRow(bool bVisibleOnly) const
{
    // Children of the root and items of a list view have no columns, so their index is 0.
    if (m_pParent == NULL || m_pParent->m_pParent == NULL || (m_pParent->m_dwState & CExtToolBoxWnd::itemListView) != 0)
        return 0;
    int nIndex = 0;
    // The walk back stops at the item that ends the previous row. With A B* C D E, item E counts D
    // and C and gets 2.
    for (const Item* p = m_pPrev; p != NULL && !IsRowEnd(p); p = p->m_pPrev)
        if (!bVisibleOnly || IsShown(p))
            nIndex++;
    return nIndex;
}

// Counts the siblings before this one across all rows, so the first has index 0.
int Item::GetSiblingIndex(bool bVisibleOnly) const
{
    int nIndex = 0;
    if (m_pParent == NULL)
        return 0;
    for (const Item* p = m_pPrev; p != NULL; p = p->m_pPrev)
        if (!bVisibleOnly || IsShown(p))
            nIndex++;
    return nIndex;
}

int Item::GetChildCount(bool bVisibleOnly) const
{
    int nCount = 0;
    for (const Item* p = m_pFirstChild; p != NULL; p = p->m_pNext)
        if (!bVisibleOnly || IsShown(p))
            nCount++;
    return nCount;
}

int Item::GetSiblingCount(bool bVisibleOnly) const
{
    return m_pParent != NULL ? m_pParent->GetChildCount(bVisibleOnly) : 0;
}

void Item::RemoveAllChildren()
{
    // The list head is cleared before the loop, so the parent already appears childless while its
    // children are being deleted.
    Item* p = m_pFirstChild;
    m_pFirstChild = NULL;
    while (p != NULL) {
        // The next pointer is read first because Remove deletes p. Neighbours are not relinked,
        // since the whole list goes.
        Item* pNext = p->m_pNext;
        p->Remove(false);
        p = pNext;
    }
}

// Deletes the record itself, so the caller must not touch it afterwards. bUnlink is false only
// when all siblings are going too, as in RemoveAllChildren.
void Item::Remove(bool bUnlink)
{
    // Children go first, so their removal notices arrive while this item, their parent, still
    // exists.
    RemoveAllChildren();
    CExtToolBoxWnd* pToolBox = m_pToolBox;
    if (pToolBox != NULL)
        pToolBox->OnItemRemoving(this);
    // The parent's head pointer is moved on whatever bUnlink says, as it must not point to a
    // deleted record.
    if (m_pParent != NULL && m_pParent->m_pFirstChild == this)
        m_pParent->m_pFirstChild = m_pNext;
    if (pToolBox != NULL) {
        // The tool box holds plain pointers to its active, leaving, hot and pressed items; each
        // one that names this record is cleared before the delete.
        if (pToolBox->m_pActiveGroup == this)
            pToolBox->m_pActiveGroup = NULL;
        if (pToolBox->m_pLeavingGroup == this)
            pToolBox->m_pLeavingGroup = NULL;
        if (pToolBox->m_pHotItem == this)
            pToolBox->m_pHotItem = NULL;
        if (pToolBox->m_pPressedItem == this) {
            pToolBox->m_pPressedItem = NULL;
            // The message is posted rather than sent, so it is handled later, when m_pPressedItem
            // is already NULL.
            if (pToolBox->GetSafeHwnd() != NULL)
                pToolBox->PostMessage(WM_CANCELMODE);
        }
    }
    if (bUnlink) {
        if (m_pPrev != NULL)
            m_pPrev->m_pNext = m_pNext;
        if (m_pNext != NULL)
            m_pNext->m_pPrev = m_pPrev;
    }
    m_pPrev = m_pNext = NULL;
    delete this;
}

// The result is kept in m_size, which IsTextClipped and PageStep read later, so those depend on an
// earlier measurement.
CSize Item::Measure(CDC& dc)
{
    m_size = m_pToolBox != NULL ? m_pToolBox->MeasureItem(this, dc) : CSize(0, 0);
    return m_size;
}

void Item::Paint(CDC& dc, const RECT& rcItem)
{
    if (m_pToolBox != NULL)
        m_pToolBox->PaintItem(this, rcItem, dc);
}

CFont* Item::GetFont() { return m_pToolBox != NULL ? m_pToolBox->GetItemFont(this) : NULL; }

// Returns 0 if this item is active, -1 if an active sibling comes before it, and 1 otherwise,
// which includes the case where no sibling is active.
int Item::GetActiveSiblingOrder() const
{
    if ((m_dwState & CExtToolBoxWnd::itemActive) != 0)
        return 0;
    for (const Item* p = m_pPrev; p != NULL; p = p->m_pPrev)
        if ((p->m_dwState & CExtToolBoxWnd::itemActive) != 0)
            return -1;
    return 1;
}

// Returns the previous position, so a caller can compare the two or restore it.
int Item::SetTop(int nTop)
{
    const int nOld = m_nTop;
    m_nTop = nTop;
    return nOld;
}

int Item::SetLeft(int nLeft)
{
    const int nOld = m_nLeft;
    m_nLeft = nLeft;
    return nOld;
}

// A selected but invisible child is passed over, and NULL is returned when no visible child is
// selected.
Item* Item::GetSelectedChild()
{
    for (Item* p = m_pFirstChild; p != NULL; p = p->m_pNext)
        if (IsShown(p) && (p->m_dwState & CExtToolBoxWnd::itemSelected) != 0)
            return p;
    return NULL;
}

// The root has no parent and is never visible. A child of the root needs only its own bit, while a
// deeper item also needs its parent's; ancestors above that are not examined, nor is the expanded
// bit.
bool Item::IsItemVisible() const
{
    if (m_pParent == NULL || !IsShown(this))
        return false;
    if (m_pParent->m_pParent == NULL)
        return true;
    return IsShown(m_pParent);
}

bool Item::IsTextClipped() const
{
    if (m_pParent == NULL || !IsItemVisible() || m_pToolBox == NULL)
        return false;
    // Compares the measured width with the width laid out. A caption measured at 120 in a
    // rectangle 100 wide is clipped; at exactly 100 it is not.
    return m_size.cx > m_pToolBox->GetItemRect(this).Width();
}

bool Item::IsContentExpandNeeded() const
{
    if (m_pParent == NULL || !IsItemVisible() || m_pToolBox == NULL)
        return false;
    const DWORD dwStyle = m_pToolBox->GetToolBoxStyle();
    // Captions and list items each have their own style bit, and both also need clipped text; icon
    // items never expand.
    if (IsGroup())
        return (dwStyle & CExtToolBoxWnd::tbsExpandCaptions) != 0 && IsTextClipped();
    if (IsListViewItem())
        return (dwStyle & CExtToolBoxWnd::tbsExpandListItems) != 0 && IsTextClipped();
    return false;
}

bool Item::IsToolTipNeeded() const
{
    if (m_pParent == NULL || !IsItemVisible() || m_pToolBox == NULL)
        return false;
    // An item without text has nothing to show, so it gets no tip under any style.
    LPCTSTR lpszText = GetText();
    if (lpszText == NULL || *lpszText == 0)
        return false;
    const DWORD dwStyle = m_pToolBox->GetToolBoxStyle();
    if (IsGroup())
        return (dwStyle & CExtToolBoxWnd::tbsTipsOnCaptions) != 0 && IsTextClipped();
    if (IsListViewItem())
        return (dwStyle & CExtToolBoxWnd::tbsTipsOnListItems) != 0 && IsTextClipped();
    // Icon items need only the style bit: their tip appears whether or not the text is clipped.
    return (dwStyle & CExtToolBoxWnd::tbsTipsOnIconItems) != 0;
}

// ---- the state-change rule ----

DWORD Item::ModifyState(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwState;
    // Removal is applied before addition, so a bit passed in both masks ends up set.
    const DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    // Only changes to these three bits animate. A call that alters nothing but the active or
    // expanded bit takes effect without animation.
    const DWORD dwLookBits = CExtToolBoxWnd::itemHot | CExtToolBoxWnd::itemSelected | CExtToolBoxWnd::itemPressed;
    const bool bAnimate = ((dwOld ^ dwNew) & dwLookBits) != 0 && !IsAnimationSuspended() && m_pToolBox != NULL
                          && m_pToolBox->GetSafeHwnd() != NULL && m_pToolBox->IsWindowVisible();
    const INT eAPT =
        (dwNew & (CExtToolBoxWnd::itemHot | CExtToolBoxWnd::itemSelected | CExtToolBoxWnd::itemActive)) != 0 ? 0 : 1;
    if (bAnimate) {
        // The suspension lasts until the end of the method, so a nested state change of this item,
        // made from one of the notices below, does not start a second animation.
        SuspendAnimation();
        GetAnimationImage(false).Empty();
        GetAnimationImage(true).Empty();
        m_rcAcTarget = GetAnimationRect();
        // This first pass must run while m_dwState still holds the old state; the matching pass
        // with true follows once the new state is in place.
        PaintNow(false, eAPT);
    }
    // Stored before any notice goes out, so the handlers see the new state.
    m_dwState = dwNew;

    // The selected and active bits are exclusive among siblings.
    const DWORD arrExclusive[2] = {CExtToolBoxWnd::itemSelected, CExtToolBoxWnd::itemActive};
    for (DWORD dwBit : arrExclusive) {
        if ((dwNew & dwBit) == 0) {
            // The bit was just cleared and no sibling takes over, so the notice names no new item.
            if ((dwOld & dwBit) != 0 && m_pToolBox != NULL) {
                if (dwBit == CExtToolBoxWnd::itemSelected)
                    m_pToolBox->OnItemSelChanged(this, NULL);
                else
                    m_pToolBox->OnItemActiveChanged(this, NULL);
            }
            continue;
        }
        // The bit was set already, so the siblings are in order and no notice is due.
        if ((dwOld & dwBit) != 0)
            continue;
        // The search goes back from this item and then forward, and stops at the first hit, since
        // at most one sibling is expected to carry the bit.
        Item* pFound = NULL;
        for (Item* p = m_pPrev; p != NULL && pFound == NULL; p = p->m_pPrev)
            if ((p->m_dwState & dwBit) != 0)
                pFound = p;
        for (Item* p = m_pNext; p != NULL && pFound == NULL; p = p->m_pNext)
            if ((p->m_dwState & dwBit) != 0)
                pFound = p;
        // The bit is cleared directly and not through ModifyState, so one change yields one
        // notice. If A is selected and C becomes selected, the tool box gets OnItemSelChanged(A,
        // C) and no separate call for A.
        if (pFound != NULL)
            pFound->m_dwState &= ~dwBit;
        if (m_pToolBox != NULL) {
            if (dwBit == CExtToolBoxWnd::itemSelected)
                m_pToolBox->OnItemSelChanged(pFound, this);
            else
                m_pToolBox->OnItemActiveChanged(pFound, this);
        }
    }

    // One hot item in the whole tool box.
    if (m_pToolBox != NULL) {
        // Unlike the two bits above, hot is exclusive across all groups, so the old holder is
        // found through m_pHotItem and not among the siblings.
        if ((dwNew & CExtToolBoxWnd::itemHot) != 0) {
            Item* pOldHot = m_pToolBox->m_pHotItem;
            if (pOldHot != NULL && pOldHot != this)
                pOldHot->m_dwState &= ~CExtToolBoxWnd::itemHot;
            m_pToolBox->m_pHotItem = this;
            // The tip is updated only when the hot item really changes, not when the same item is
            // set hot again.
            if (pOldHot != this)
                m_pToolBox->UpdateItemTip(pOldHot, this);
        } else if ((dwOld & CExtToolBoxWnd::itemHot) != 0 && m_pToolBox->m_pHotItem == this) {
            m_pToolBox->m_pHotItem = NULL;
            m_pToolBox->UpdateItemTip(this, NULL);
        }
    }

    if (bAnimate) {
        // The rectangle is read again because the new state or the notices may have changed the
        // item's place.
        m_rcAcTarget = GetAnimationRect();
        PaintNow(true, eAPT);
        ResumeAnimation();
    }
    return dwOld;
}

// ---- navigation ----

Item* Item::RowStart()
{
    // A list has one item in each row.
    if (IsListViewItem())
        return this;
    // Steps back until the item before it ends a row or there is none.
    Item* p = this;
    while (p->m_pPrev != NULL && !IsRowEnd(p->m_pPrev))
        p = p->m_pPrev;
    return p;
}

Item* Item::RowEnd()
{
    if (IsListViewItem())
        return this;
    // The last sibling closes its row even without the row-end bit.
    Item* p = this;
    while (!IsRowEnd(p) && p->m_pNext != NULL)
        p = p->m_pNext;
    return p;
}

// Goes nColumn items into the row and stops at the row's end, so a shorter row gives its last
// item: column 2 in a row of two returns the second. pRowStart must not be NULL.
Item* Item::ColumnInRow(Item* pRowStart, int nColumn, bool bVisibleOnly)
{
    Item* p = pRowStart;
    if (p->IsListViewItem())
        return p;
    // Leading invisible items are skipped. If the whole row is invisible, its last item is
    // returned all the same, so a caller such as PageStep has to test the result.
    if (bVisibleOnly) {
        while (!IsShown(p) && !IsRowEnd(p) && p->m_pNext != NULL)
            p = p->m_pNext;
    }
    while (nColumn > 0 && !IsRowEnd(p) && p->m_pNext != NULL) {
        Item* q = p->m_pNext;
        // Invisible items in between are passed over, not counted.
        while (bVisibleOnly && !IsShown(q) && !IsRowEnd(q) && q->m_pNext != NULL)
            q = q->m_pNext;
        // Only invisible items are left in the row, so the last visible one reached stands.
        if (bVisibleOnly && !IsShown(q))
            break;
        p = q;
        nColumn--;
    }
    return p;
}

// Only the sign of nCount matters here: each call moves a single row. When there is nowhere to go
// the item itself is returned, not NULL, and PageStep relies on that to end its loop.
Item* Item::RowStep(int nCount, bool bVisibleOnly)
{
    if (nCount == 0 || m_pParent == NULL || m_pParent->m_pParent == NULL)
        return this;
    // In a list each row is one item, so a row step is a sibling step.
    if ((m_pParent->m_dwState & CExtToolBoxWnd::itemListView) != 0) {
        Item* p = GetRelatedItem(CExtToolBoxWnd::relSibling, nCount > 0 ? 1 : -1, bVisibleOnly);
        return p != NULL ? p : this;
    }
    const int nColumn = GetIndexInRow(bVisibleOnly);
    const bool bUp = nCount < 0;
    Item* pRow = NULL;
    if (bUp) {
        // The item just before this row's start is the end of the previous row, and RowStart leads
        // from there to that row's first item.
        Item* pPrevEnd = RowStart()->m_pPrev;
        if (pPrevEnd != NULL)
            pRow = pPrevEnd->RowStart();
    } else {
        pRow = RowEnd()->m_pNext;
    }
    if (pRow != NULL)
        return ColumnInRow(pRow, nColumn, bVisibleOnly);
    // Leaving the group is allowed only with tbsOneSelection; otherwise the first and last rows
    // are the limits.
    if (m_pToolBox == NULL || (m_pToolBox->GetToolBoxStyle() & CExtToolBoxWnd::tbsOneSelection) == 0)
        return this;
    // The nearest visible group in that direction with a visible child.
    Item* pGroup = m_pParent;
    for (;;) {
        pGroup = bUp ? pGroup->m_pPrev : pGroup->m_pNext;
        if (pGroup == NULL)
            return this;
        if (IsShown(pGroup) && pGroup->GetRelatedItem(CExtToolBoxWnd::relFirstChild, 0, true) != NULL)
            break;
    }
    // Moving up enters the group at its last row. If fewer visible items follow that row's first
    // one than the column asks for, the last visible child is taken.
    if (bUp) {
        Item* pLast = pGroup->GetRelatedItem(CExtToolBoxWnd::relLastChild, 0, true);
        Item* pFirstOfRow = pLast->GetRelatedItem(CExtToolBoxWnd::relRowFirst, 0, true);
        Item* p = pFirstOfRow->GetRelatedItem(CExtToolBoxWnd::relSibling, nColumn, true);
        return p != NULL ? p : pLast;
    }
    // Moving down starts at the first visible child, which is also the result if the group has too
    // few visible items for the column.
    Item* pFirst = pGroup->GetRelatedItem(CExtToolBoxWnd::relFirstChild, 0, true);
    Item* p = pFirst->GetRelatedItem(CExtToolBoxWnd::relSibling, nColumn, true);
    return p != NULL ? p : pFirst;
}

Item* Item::PageStep(bool bUp)
{
    // Paging works only from a visible item inside a group; from anywhere else the item stays
    // where it is.
    if (m_pToolBox == NULL || !IsShown(this) || m_pParent == NULL || !m_pParent->IsGroup())
        return this;
    const int nHeight = m_pToolBox->m_rcActiveContent.Height();
    if (nHeight == 0)
        return this;
    // An item taller than the page would never fit the distance tests below, so the move falls
    // back to one row.
    if (m_size.cy > nHeight)
        return RowStep(bUp ? -1 : 1, true);
    const int nTop = m_nTop;
    const int nColumn = GetIndexInRow(true);
    Item* pReached = this;
    if (bUp) {
        Item* pCur = this;
        for (;;) {
            Item* pNext = pCur->RowStep(-1, true);
            if (pNext == pCur || pNext == NULL)
                break;
            // A row without visible items can come back from RowStep; the walk passes through it
            // but does not record it as reached.
            if (!IsShown(pNext)) {
                pCur = pNext;
                continue;
            }
            // With a page height of 100 and a start at 250, rows at 200 and 150 are accepted,
            // because 250 - 150 is not above 100. The row at 100 ends the walk, and 150 is the
            // result.
            if (nTop - pNext->m_nTop > nHeight)
                break;
            pReached = pNext;
            pCur = pNext;
        }
        if (pReached == this)
            return this;
    } else {
        // Starting at the next row with a visible item makes a page down move at least one row
        // whenever there is one.
        Item* p = RowEnd()->m_pNext;
        while (p != NULL && !IsShown(p))
            p = p->m_pNext;
        if (p == NULL)
            return this;
        // Walks on while the row's bottom lies within a page of the start. With height 100 and
        // rows 40 high, starting at 0, the row at 40 ends at 80 and is passed; the row at 80 ends
        // at 120 and becomes the result.
        while (p->m_pNext != NULL && p->m_nTop + p->m_size.cy - nTop <= nHeight) {
            Item* pNextRow = p->RowEnd()->m_pNext;
            while (pNextRow != NULL && !IsShown(pNextRow))
                pNextRow = pNextRow->m_pNext;
            if (pNextRow == NULL)
                break;
            p = pNextRow;
        }
        pReached = p;
    }
    // The column is the one measured at the start, so shorter rows along the way do not shift it.
    return ColumnInRow(pReached->RowStart(), nColumn, true);
}

// nCount matters only for the sibling, child and row relations; the others ignore it. An unknown
// relation gives NULL.
Item* Item::GetRelatedItem(int nRelation, int nCount, bool bVisibleOnly)
{
    auto shown = [bVisibleOnly](const Item* p) { return !bVisibleOnly || IsShown(p); };
    switch (nRelation) {
    case CExtToolBoxWnd::relSibling: {
        Item* p = this;
        // Only accepted items use up the count, and running off the list gives NULL. From A with B
        // hidden, a count of 2 over A B C D gives D. A count of 0 returns this item even if it is
        // invisible.
        while (nCount != 0) {
            p = nCount > 0 ? p->m_pNext : p->m_pPrev;
            if (p == NULL)
                return NULL;
            if (shown(p))
                nCount += nCount > 0 ? -1 : 1;
        }
        return p;
    }
    case CExtToolBoxWnd::relChild: {
        // Here nCount is a zero-based index among the accepted children.
        Item* p = GetRelatedItem(CExtToolBoxWnd::relFirstChild, 0, bVisibleOnly);
        if (p != NULL && nCount != 0)
            p = p->GetRelatedItem(CExtToolBoxWnd::relSibling, nCount, bVisibleOnly);
        return p;
    }
    case CExtToolBoxWnd::relParent:
        return m_pParent;
    case CExtToolBoxWnd::relFirstSibling: {
        if (m_pParent == NULL)
            return this;
        Item* p = m_pParent->m_pFirstChild;
        if (!bVisibleOnly)
            return p;
        // When no sibling is visible the result is the last one, invisible as it is;
        // relLastSibling returns NULL in that case.
        Item* pLast = p;
        for (; p != NULL; p = p->m_pNext) {
            if (IsShown(p))
                return p;
            pLast = p;
        }
        return pLast;
    }
    case CExtToolBoxWnd::relLastSibling: {
        // The root has no siblings, so the walk covers the root alone.
        Item* p = m_pParent != NULL ? m_pParent->m_pFirstChild : this;
        Item* pResult = NULL;
        for (; p != NULL; p = p->m_pNext)
            if (shown(p))
                pResult = p;
        return pResult;
    }
    case CExtToolBoxWnd::relFirstChild:
        for (Item* p = m_pFirstChild; p != NULL; p = p->m_pNext)
            if (shown(p))
                return p;
        return NULL;
    case CExtToolBoxWnd::relLastChild: {
        Item* pResult = NULL;
        for (Item* p = m_pFirstChild; p != NULL; p = p->m_pNext)
            if (shown(p))
                pResult = p;
        return pResult;
    }
    case CExtToolBoxWnd::relRow:
        return RowStep(nCount, bVisibleOnly);
    case CExtToolBoxWnd::relRowFirst:
    case CExtToolBoxWnd::relRowLast: {
        if (m_pParent == NULL || m_pParent->m_pParent == NULL
            || (m_pParent->m_dwState & CExtToolBoxWnd::itemListView) != 0)
            return this;
        if (nRelation == CExtToolBoxWnd::relRowFirst) {
            Item* p = RowStart();
            if (!bVisibleOnly)
                return p;
            // The scan stays inside the row, and a row without visible items gives back this item.
            for (;; p = p->m_pNext) {
                if (IsShown(p))
                    return p;
                if (IsRowEnd(p) || p->m_pNext == NULL)
                    return this;
            }
        }
        Item* p = RowEnd();
        if (!bVisibleOnly)
            return p;
        // The mirror image of the scan above: it goes backward and stops before the item that ends
        // the previous row.
        for (;; p = p->m_pPrev) {
            if (IsShown(p))
                return p;
            if (p->m_pPrev == NULL || IsRowEnd(p->m_pPrev))
                return this;
        }
    }
    case CExtToolBoxWnd::relPageUp:
    case CExtToolBoxWnd::relPageDown:
        // Page moves are defined for visible items only; without that restriction the item stays
        // where it is.
        if (!bVisibleOnly)
            return this;
        return PageStep(nRelation == CExtToolBoxWnd::relPageUp);
    default:
        return NULL;
    }
}

// ---- tree operations of the tool box ----

Item* CExtToolBoxWnd::InsertItem(Item* pParent, LPCTSTR lpszText, const CExtCmdIcon* pIcon, int nIndex, bool bRedraw)
{
    // A null parent means the new item goes directly under the root.
    if (pParent == NULL)
        pParent = m_pRoot;
    Item* pItem = new Item(this);
    if (pIcon != NULL && !pIcon->IsEmpty())
        pItem->SetIcon(*pIcon);
    pItem->SetText(lpszText);
    pItem->m_pParent = pParent;
    if (pParent->m_pFirstChild == NULL) {
        pParent->m_pFirstChild = pItem;
    } else {
        // The index counts all children, invisible ones included. Among three children, index 1
        // places the item between the first and second; a negative index, or 3 and above, finds no
        // item and appends.
        Item* pBefore = nIndex < 0 ? NULL
                                   : pParent->m_pFirstChild->GetRelatedItem(relSibling, nIndex, false);
        if (pBefore == NULL) {
            Item* pLast = pParent->m_pFirstChild;
            while (pLast->m_pNext != NULL)
                pLast = pLast->m_pNext;
            pLast->m_pNext = pItem;
            pItem->m_pPrev = pLast;
        } else {
            pItem->m_pNext = pBefore;
            pItem->m_pPrev = pBefore->m_pPrev;
            if (pBefore->m_pPrev != NULL)
                pBefore->m_pPrev->m_pNext = pItem;
            pBefore->m_pPrev = pItem;
            // Inserting before the first child makes the new item the head of the list.
            if (pParent->m_pFirstChild == pBefore)
                pParent->m_pFirstChild = pItem;
        }
    }
    // Called once all links are in place and before the update, so a handler can navigate from the
    // new item.
    OnItemInserted(pItem);
    UpdateToolBox(bRedraw, true);
    return pItem;
}

Item* CExtToolBoxWnd::InsertItemIcon(Item* pParent, LPCTSTR lpszText, HICON hIcon, bool bCopy, int nIndex,
                                     bool bRedraw)
{
    if (hIcon == NULL)
        return InsertItem(pParent, lpszText, NULL, nIndex, bRedraw);
    CExtCmdIcon icon;
    icon.AssignFromIconHandle(hIcon, bCopy);
    return InsertItem(pParent, lpszText, &icon, nIndex, bRedraw);
}

void CExtToolBoxWnd::RemoveItem(Item* pItem, bool bChildrenOnly, bool bRedraw)
{
    if (pItem == NULL)
        return;
    // The root itself is never deleted, only emptied. For other items, Remove(true) also relinks
    // the neighbours that stay, and pItem is invalid afterwards.
    if (bChildrenOnly || pItem == m_pRoot)
        pItem->RemoveAllChildren();
    else
        pItem->Remove(true);
    UpdateToolBox(bRedraw, true);
}

void CExtToolBoxWnd::RemoveAllItems(bool bRedraw)
{
    // Cleared before the items go, so removal handlers do not find an active group that is about
    // to be deleted.
    m_pActiveGroup = NULL;
    if (m_pRoot != NULL)
        m_pRoot->RemoveAllChildren();
    UpdateToolBox(bRedraw, false);
}

CExtCmdIcon& CExtToolBoxWnd::GetItemIcon(Item* pItem) { return pItem->m_icon; }

LPCTSTR CExtToolBoxWnd::GetItemText(const Item* pItem) const { return pItem->m_strText; }

void CExtToolBoxWnd::SetItemText(Item* pItem, CString& strField, LPCTSTR lpszText)
{
    (void)pItem;
    strField = lpszText != NULL ? lpszText : L"";
}

bool CExtToolBoxWnd::IsGroupExpanded(const Item* pItem) const
{
    // Outside group mode, and for the root or an item that is not a group, the answer is simply
    // false.
    if (!IsGroupMode() || pItem == NULL || pItem == m_pRoot || !pItem->IsGroup())
        return false;
    return (pItem->m_dwState & itemExpanded) != 0;
}

bool CExtToolBoxWnd::ExpandGroup(Item* pItem, int nAction, bool bRedraw, bool bEnsureVisible)
{
    if (!IsGroupMode() || pItem == NULL || pItem == m_pRoot || !pItem->IsGroup())
        return false;
    // The open text editor is closed before the change, since the layout it was placed on is about
    // to move.
    if (m_hWndEditor != NULL) {
        DestroyItemTextEditor(m_hWndEditor);
        m_hWndEditor = NULL;
    }
    // Action 1 collapses, 2 expands and 3 toggles. Any other value leaves the state alone, but the
    // tool box is still updated and true is returned.
    switch (nAction) {
    case 1:
        pItem->ModifyState(0, itemExpanded);
        break;
    case 2:
        pItem->ModifyState(itemExpanded, 0);
        break;
    case 3:
        if ((pItem->m_dwState & itemExpanded) != 0)
            pItem->ModifyState(0, itemExpanded);
        else
            pItem->ModifyState(itemExpanded, 0);
        break;
    default:
        break;
    }
    UpdateToolBox(bRedraw, bEnsureVisible);
    return true;
}

bool CExtToolBoxWnd::ExpandAllGroups(int nAction, bool bRedraw, bool bEnsureVisible)
{
    if (!IsGroupMode())
        return false;
    // Only visible children of the root are visited. A refusal by one makes the result false but
    // does not stop the rest, and the requested redraw is left to the single update at the end.
    bool bAll = true;
    for (Item* p = m_pRoot->GetRelatedItem(relFirstChild, 0, true); p != NULL;
         p = p->GetRelatedItem(relSibling, 1, true))
        if (!ExpandGroup(p, nAction, false, false))
            bAll = false;
    UpdateToolBox(bRedraw, bEnsureVisible);
    return bAll;
}
