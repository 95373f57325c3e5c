// The tab strip's item model: item records and their links, insertion,
// deletion, moving, the two-phase selection, searches, window creation and
// the strip's message dispatch.
#include "ExtTabWnd.h"

#include "ExtControlBar.h"
#include "ExtContentExpandWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuTipWnd.h"

#include <algorithm>

// Keeps each tab as a heap record held two ways: in the array m_arrItems, which gives it an index,
// and in a chain of previous/next links, which the group walks follow. Insertion and deletion must
// keep both in step, along with the selected index and the visible count. Changes to items or
// styles mostly end in InvalidateLayout, which marks the layout dirty and, for a visible window,
// recalculates it and leaves the drawing to WM_PAINT. WindowProc turns window messages into calls
// on the mouse, tip, layout and paint handlers. Owner hooks can override what a record reports as
// its style, text, tooltip or icon, so the record's getters and its raw fields may differ.
IMPLEMENT_DYNCREATE(CExtTabWnd, CWnd)

using std::max;
using std::min;

const wchar_t* const CExtTabWnd::kWindowClassName = L"DaraVUD-TabWindow";
bool CExtTabWnd::g_bUseSharedTipWnd = true;

// ---- item records ----

CExtTabWnd::TAB_ITEM_INFO::TAB_ITEM_INFO(CExtTabWnd* pOwner, TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext,
                                         LPCTSTR sText, const CExtCmdIcon* pIcon, DWORD dwStyle, LPARAM lParam,
                                         LPCTSTR sTooltip)
    : m_pOwner(pOwner), m_dwStyle(dwStyle), m_sText(sText != NULL ? sText : L""),
      m_sTooltip(sTooltip != NULL ? sTooltip : L""), m_lParam(lParam), m_pPrev(pPrev), m_pNext(pNext)
{
    // A missing or empty icon leaves m_icon empty, which GetIconSize reports as 0 by 0.
    if (pIcon != NULL && !pIcon->IsEmpty())
        m_icon.AssignFromCmdIcon(*pIcon);
    // The record hooks itself between its neighbours here, but the array knows nothing of it yet.
    // InsertItem must therefore pass the records at nIndex - 1 and nIndex and then insert at that
    // same nIndex.
    if (m_pPrev != NULL)
        m_pPrev->m_pNext = this;
    if (m_pNext != NULL)
        m_pNext->m_pPrev = this;
}

CExtTabWnd::TAB_ITEM_INFO::~TAB_ITEM_INFO() { Unlink(); }

// Joins the two neighbours to each other and clears the record's own links, so a second call does
// nothing. The destructor relies on this to leave no neighbour pointing at a freed record.
void CExtTabWnd::TAB_ITEM_INFO::Unlink()
{
    if (m_pPrev != NULL)
        m_pPrev->m_pNext = m_pNext;
    if (m_pNext != NULL)
        m_pNext->m_pPrev = m_pPrev;
    m_pPrev = m_pNext = NULL;
}

// Starts from the stored bits and lets the owner's hook change the copy, so the result can differ
// from m_dwStyle without the record being altered.
DWORD CExtTabWnd::TAB_ITEM_INFO::GetStyle() const
{
    DWORD dwStyle = m_dwStyle;
    if (m_pOwner != NULL)
        m_pOwner->OnQueryItemStyle(this, dwStyle);
    return dwStyle;
}

DWORD CExtTabWnd::TAB_ITEM_INFO::GetStyleEx() const
{
    DWORD dwStyleEx = m_dwStyleEx;
    if (m_pOwner != NULL)
        m_pOwner->OnQueryItemStyleEx(this, dwStyleEx);
    return dwStyleEx;
}

// Replaces style bits, keeps the owner's visible count in step and enforces one active item per
// group. A bit present in both arguments ends up set, because dwAdd is applied last. Returns the
// stored style from before the call.
DWORD CExtTabWnd::TAB_ITEM_INFO::ModifyStyle(DWORD dwRemove, DWORD dwAdd)
{
    const DWORD dwOld = m_dwStyle;
    if (m_pOwner != NULL)
        m_pOwner->OnModifyItemStyle(this, dwOld, dwRemove, dwAdd);
    // Visibility is read through GetStyle before and after the change, so the owner's hook has its
    // say and the count moves only when the effective state flips.
    const bool bWasVisible = (GetStyle() & styleHidden) == 0;
    m_dwStyle = dwAdd | (m_dwStyle & ~dwRemove);
    // A selected item always shows for its group.
    if ((m_dwStyle & styleSelected) != 0)
        m_dwStyle |= styleGroupActive;
    const bool bNowVisible = (GetStyle() & styleHidden) == 0;
    if (m_pOwner != NULL && bWasVisible != bNowVisible) {
        if (!bNowVisible)
            m_pOwner->m_nVisibleCount = max(0, m_pOwner->m_nVisibleCount - 1);
        else
            m_pOwner->m_nVisibleCount = min(m_pOwner->GetItemCount(), m_pOwner->m_nVisibleCount + 1);
    }
    // One group-active item per group: the nearest earlier and later
    // holders inside the group give theirs up.
    if ((dwOld & styleGroupActive) == 0 && (m_dwStyle & styleGroupActive) != 0 &&
        (m_pPrev != NULL || m_pNext != NULL)) {
        // A group start has no earlier members in its group, so the backward walk is skipped;
        // otherwise it would clear the active mark of the previous group.
        if ((m_dwStyle & styleGroupStart) == 0) {
            // With a group of A (start), B (active) and C, making C active walks back to B, clears
            // it and stops. The active test comes before the group-start test because the start
            // item is itself a member and may hold the mark.
            for (TAB_ITEM_INFO* p = m_pPrev; p != NULL; p = p->m_pPrev) {
                if ((p->m_dwStyle & styleGroupActive) != 0) {
                    p->m_dwStyle &= ~styleGroupActive;
                    break;
                }
                if ((p->m_dwStyle & styleGroupStart) != 0)
                    break;
            }
        }
        // The next group start belongs to another group, so the forward walk ends before touching
        // it.
        for (TAB_ITEM_INFO* p = m_pNext; p != NULL && (p->m_dwStyle & styleGroupStart) == 0; p = p->m_pNext) {
            if ((p->m_dwStyle & styleGroupActive) != 0) {
                p->m_dwStyle &= ~styleGroupActive;
                break;
            }
        }
    }
    return dwOld;
}

DWORD CExtTabWnd::TAB_ITEM_INFO::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd)
{
    const DWORD dwOld = m_dwStyleEx;
    if (m_pOwner != NULL)
        m_pOwner->OnModifyItemStyleEx(this, dwOld, dwRemove, dwAdd);
    m_dwStyleEx = dwAdd | (m_dwStyleEx & ~dwRemove);
    return dwOld;
}

// Returns whether the item was visible before the call, not whether the call succeeded. Going
// through ModifyStyle is what keeps the owner's visible count right.
bool CExtTabWnd::TAB_ITEM_INFO::Show(bool bShow)
{
    const bool bWasVisible = IsVisible();
    ModifyStyle(bShow ? DWORD(styleHidden) : 0u, bShow ? 0u : DWORD(styleHidden));
    return bWasVisible;
}

CString CExtTabWnd::TAB_ITEM_INFO::GetText() const
{
    return m_pOwner != NULL ? m_pOwner->OnGetItemText(this) : m_sText;
}

// An empty answer from the owner counts as no answer and falls back to the stored tooltip, unlike
// GetText, which takes the owner's text even when it is empty.
CString CExtTabWnd::TAB_ITEM_INFO::GetTooltip() const
{
    if (m_pOwner != NULL) {
        CString s = m_pOwner->OnGetItemTooltip(this);
        if (!s.IsEmpty())
            return s;
    }
    return m_sTooltip;
}

CExtCmdIcon* CExtTabWnd::TAB_ITEM_INFO::GetIcon()
{
    return m_pOwner != NULL ? m_pOwner->OnGetItemIcon(this) : &m_icon;
}

// Measures the owner's icon when it has content, otherwise the record's own, so a hook that gives
// no icon does not hide the size of a stored one.
CSize CExtTabWnd::TAB_ITEM_INFO::GetIconSize()
{
    CExtCmdIcon* pIcon = GetIcon();
    if (pIcon != NULL && !pIcon->IsEmpty())
        return pIcon->GetSize();
    return m_icon.IsEmpty() ? CSize(0, 0) : m_icon.GetSize();
}

// Walks back to the nearest group start. If none is marked, the first item of the strip serves as
// the start, so the result is never NULL.
CExtTabWnd::TAB_ITEM_INFO* CExtTabWnd::TAB_ITEM_INFO::GetFirstInGroup()
{
    TAB_ITEM_INFO* p = this;
    while (!p->IsGroupStart() && p->m_pPrev != NULL)
        p = p->m_pPrev;
    return p;
}

// The last member is the one just before the next group start, or the final item of the strip.
CExtTabWnd::TAB_ITEM_INFO* CExtTabWnd::TAB_ITEM_INFO::GetLastInGroup()
{
    TAB_ITEM_INFO* p = this;
    while (p->m_pNext != NULL && !p->m_pNext->IsGroupStart())
        p = p->m_pNext;
    return p;
}

int CExtTabWnd::TAB_ITEM_INFO::GetIndex() const { return m_pOwner != NULL ? m_pOwner->GetItemIndex(this) : -1; }

// A hidden item may still carry a rectangle from an earlier layout, so visibility is tested as
// well as the rectangle.
bool CExtTabWnd::TAB_ITEM_INFO::HitTest(const POINT& pt) const
{
    const CRect rc(m_rcItem);
    return IsVisible() && !rc.IsRectEmpty() && rc.PtInRect(pt);
}

// ---- the strip ----

CExtTabWnd::CExtTabWnd()
{
    for (CRect& rc : m_rcButtons)
        rc.SetRectEmpty();
    RegisterWndClass();
    AttachToPaintManager();
}

CExtTabWnd::~CExtTabWnd()
{
    // Detaching comes before the items are deleted, so no paint manager change is delivered to a
    // strip that is being torn down.
    DetachFromPaintManager();
    // The derived part of the object is already gone here, so hooks called during this deletion
    // run at this class's level, not in a derived override.
    CExtTabWnd::DeleteAllItems();
    m_iconItemClose.Empty();
}

// May be called repeatedly: the constructor, Create and PreCreateWindow each do so, and a class
// that is already registered counts as success.
bool CExtTabWnd::RegisterWndClass()
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSW wc = {};
    if (::GetClassInfoW(hInst, kWindowClassName, &wc))
        return true;
    wc.style = CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // The class itself has only the default procedure; MFC subclasses the window when it is
    // attached, which is how messages reach WindowProc.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    return ::RegisterClassW(&wc) != 0;
}

// Linear search by pointer. Returns -1 for NULL or a record of another strip, and callers such as
// GetGroupRange and FinishMove depend on that.
int CExtTabWnd::GetItemIndex(const TAB_ITEM_INFO* pItem) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_arrItems[i] == pItem)
            return i;
    return -1;
}

// Counts afresh through IsVisible instead of returning the running m_nVisibleCount.
int CExtTabWnd::GetVisibleItemCount() const
{
    int n = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_arrItems[i]->IsVisible())
            ++n;
    return n;
}

CString CExtTabWnd::GetItemText(int nIndex) const
{
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    return pItem != NULL ? pItem->GetText() : CString();
}

bool CExtTabWnd::IsItemEnabled(int nIndex) const
{
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    return pItem != NULL && pItem->IsEnabled();
}

LPARAM CExtTabWnd::GetItemData(int nIndex) const
{
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    return pItem != NULL ? pItem->GetData() : 0;
}

bool CExtTabWnd::SetItemText(int nIndex, LPCTSTR sText, bool bUpdate)
{
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    if (pItem == NULL)
        return false;
    pItem->SetText(sText);
    InvalidateLayout(bUpdate);
    return true;
}

// Changes the selection between two calls of OnSelectionChanging, where the first can refuse
// before anything changes. Success returns the previous index; a refusal returns the index that is
// current at that point. Any negative nIndex means no selection and is stored as -1.
int CExtTabWnd::SetCurSel(int nIndex, bool bEnsureVisible, bool bUpdate)
{
    const int nOld = m_nSelIndex;
    if (!OnSelectionChanging(nOld, nIndex, true))
        return m_nSelIndex;
    m_nSelIndex = nIndex < 0 ? -1 : nIndex;
    // Only the selected bit is removed. The old item keeps its group-active mark, so its group
    // still shows it until another member of that group takes the mark.
    if (TAB_ITEM_INFO* pOld = GetItem(nOld))
        pOld->ModifyStyle(TAB_ITEM_INFO::styleSelected, 0);
    if (TAB_ITEM_INFO* pNew = GetItem(m_nSelIndex))
        pNew->ModifyStyle(0, TAB_ITEM_INFO::styleSelected);
    // By this second call the index and styles have already changed. A false result does not undo
    // them; it skips the scrolling and layout step and returns the new index.
    if (!OnSelectionChanging(nOld, m_nSelIndex, false))
        return m_nSelIndex;
    if (bEnsureVisible && m_nSelIndex >= 0 && GetItemCount() > 0)
        EnsureVisible(m_nSelIndex, bUpdate);
    else
        InvalidateLayout(bUpdate);
    return nOld;
}

bool CExtTabWnd::OnSelectionChanging(int nOldIndex, int nNewIndex, bool bPreliminary)
{
    (void)nOldIndex;
    // Only the preliminary call can refuse, and only for a disabled item. Clearing the selection
    // with -1 passes.
    if (bPreliminary && nNewIndex >= 0) {
        TAB_ITEM_INFO* pItem = GetItem(nNewIndex);
        if (pItem != NULL && !pItem->IsEnabled())
            return false;
    }
    return true;
}

CExtTabWnd::TAB_ITEM_INFO* CExtTabWnd::InsertItem(LPCTSTR sText, const CExtCmdIcon* pIcon, DWORD dwStyle,
                                                  int nIndex, LPARAM lParam, bool bUpdate)
{
    const int nCount = GetItemCount();
    // An index out of range appends: with 3 items, 7 or -1 becomes 3.
    if (nIndex < 0 || nIndex > nCount)
        nIndex = nCount;
    TAB_ITEM_INFO* pPrev = GetItem(nIndex - 1);
    TAB_ITEM_INFO* pNext = GetItem(nIndex);
    // The strip owns the record from here on; DeleteItems and DeleteAllItems free it, so callers
    // must not delete the returned pointer.
    TAB_ITEM_INFO* pItem = new TAB_ITEM_INFO(this, pPrev, pNext, sText, pIcon, dwStyle, lParam, NULL);
    m_arrItems.InsertAt(nIndex, pItem, 1);
    // Keeps the selection on the same record. With item 2 selected, an insertion at 2 pushes that
    // record to 3 and the index follows.
    if (m_nSelIndex >= nIndex)
        ++m_nSelIndex;
    if (pItem->IsVisible())
        ++m_nVisibleCount;
    OnItemInserted(nIndex, pItem);
    InvalidateLayout(bUpdate);
    return pItem;
}

CExtTabWnd::TAB_ITEM_INFO* CExtTabWnd::InsertItemWithIcon(LPCTSTR sText, HICON hIcon, bool bCopyIcon,
                                                          DWORD dwStyle, int nIndex, LPARAM lParam, bool bUpdate)
{
    // The local icon lasts only for this call, as the new record fills its own from it. A NULL
    // handle leaves it empty, and the record then has no icon.
    CExtCmdIcon icon;
    if (hIcon != NULL)
        icon.AssignFromIconHandle(hIcon, bCopyIcon);
    return InsertItem(sText, &icon, dwStyle, nIndex, lParam, bUpdate);
}

int CExtTabWnd::DeleteItems(int nIndex, int nCount, bool bUpdate)
{
    // A start outside the items deletes nothing (it would reach a foreign
    // record otherwise).
    if (nIndex < 0 || nIndex >= GetItemCount())
        return 0;
    // Deselecting through SetCurSel gives OnSelectionChanging its call while the record still
    // exists.
    if (nIndex == m_nSelIndex)
        SetCurSel(-1, false, false);
    if (nCount < 1)
        return nCount;
    OnItemsRemoving(nIndex, nCount, true);
    // The count is cut to what is left: with 5 items, a start of 3 and a count of 10 removes 2.
    const int n = min(nCount, GetItemCount() - nIndex);
    // A selection behind the removed range slides down with its record: deleting 2 items at index
    // 1 turns a selected 4 into 2.
    if (m_nSelIndex >= nIndex + n)
        m_nSelIndex -= n;
    for (int i = 0; i < n; ++i) {
        // The index stays fixed because each RemoveAt moves the next doomed item into this slot.
        TAB_ITEM_INFO* pItem = m_arrItems[nIndex];
        // Visibility must be read before the delete, and counted here because destroying a record
        // does not touch the strip's count.
        if (pItem->IsVisible())
            m_nVisibleCount = max(0, m_nVisibleCount - 1);
        if (pItem->IsSelected())
            m_nSelIndex = -1;
        m_arrItems.RemoveAt(nIndex);
        delete pItem;
    }
    if (m_nHoverIndex >= GetItemCount())
        m_nHoverIndex = -1;
    OnItemsRemoving(nIndex, n, false);
    InvalidateLayout(bUpdate);
    return n;
}

void CExtTabWnd::DeleteAllItems()
{
    if (GetItemCount() == 0)
        return;
    OnRemoveAllItems(true);
    for (int i = 0; i < GetItemCount(); ++i) {
        // Clearing the links first turns the destructor's Unlink into a no-op. The next record
        // still points back at the freed one until its own turn, where that pointer is cleared
        // before anything follows it.
        m_arrItems[i]->m_pPrev = m_arrItems[i]->m_pNext = NULL;
        delete m_arrItems[i];
    }
    m_arrItems.RemoveAll();
    m_arrItems.FreeExtra();
    // The layout is only marked dirty here; nothing is recalculated or repainted until a later
    // update.
    m_nStateFlags |= stateLayoutDirty;
    m_nVisibleCount = 0;
    m_nSelIndex = -1;
    m_nHoverIndex = -1;
    OnRemoveAllItems(false);
}

// Asks OnQueryMoveItem first and reports through OnItemMoved last. The record at nFrom is replaced
// by a new one, so pointers to it are invalid afterwards. An nTo equal to the item count is
// accepted and means the end.
bool CExtTabWnd::MoveItem(int nFrom, int nTo, bool bUpdate)
{
    const int nCount = GetItemCount();
    if (nCount == 0 || nFrom < 0 || nFrom >= nCount || nTo < 0 || nTo > nCount || nTo == nFrom ||
        !OnQueryMoveItem(nFrom, nTo, bUpdate))
        return false;
    DoMoveItem(nFrom, nTo);
    InvalidateLayout(bUpdate);
    OnItemMoved(nFrom, nTo);
    return true;
}

bool CExtTabWnd::DoMoveItem(int nFrom, int nTo)
{
    TAB_ITEM_INFO* pMoved = GetItem(nFrom);
    if (pMoved == NULL)
        return false;
    TAB_ITEM_INFO* pSel = GetSelectedItem();
    const bool bWasSelected = pSel == pMoved;
    // The selection is taken off before the copy and delete below. With the index at -1,
    // InsertItem does not shift it and DeleteItems does not call SetCurSel for the old record, so
    // the move is not reported as a deselection.
    if (pSel != NULL)
        pSel->ModifyStyle(TAB_ITEM_INFO::styleSelected, 0);
    m_nSelIndex = -1;
    // Everything needed is read out now, because the old record is freed by DeleteItems. The
    // values come through the getters, so an owner's overrides are what the copy stores.
    const CString sText = pMoved->GetText();
    CExtCmdIcon icon;
    if (CExtCmdIcon* pIcon = pMoved->GetIcon())
        icon.AssignFromCmdIcon(*pIcon);
    const DWORD dwStyle = pMoved->GetStyle() & ~TAB_ITEM_INFO::styleSelected;
    const DWORD dwStyleEx = pMoved->GetStyleEx();
    const LPARAM lParam = pMoved->GetData();
    CObject* pAttached = pMoved->GetAttachedObject();
    // Towards the end the copy goes after the target, so that it ends at
    // nTo once the old record is gone; the attributes follow the copy.
    const int nInsertAt = nTo < nFrom ? nTo : min(nTo + 1, GetItemCount());
    TAB_ITEM_INFO* pCopy = InsertItem(sText, &icon, dwStyle, nInsertAt, lParam, false);
    pCopy->SetAttachedObject(pAttached);
    pCopy->ModifyStyleEx(0xFFFFFFFF, dwStyleEx);
    // An insertion before the old record has shifted it up by one; an insertion after it has not.
    DeleteItems(nTo < nFrom ? nFrom + 1 : nFrom, 1, false);
    FinishMove(pCopy, bWasSelected ? pCopy : pSel, nTo < nFrom);
    return true;
}

void CExtTabWnd::FinishMove(TAB_ITEM_INFO* pCopy, TAB_ITEM_INFO* pSelectAfter, bool bTowardsStart)
{
    // A move towards the start selects the moved item; a move towards the
    // end keeps the selection on the record that had it (the moved copy
    // when it was the moved item).
    m_nSelIndex = -1;
    if (bTowardsStart) {
        // This path goes through SetCurSel, so OnSelectionChanging runs; the path below sets the
        // index and style directly and does not call it.
        SetCurSel(GetItemIndex(pCopy), false, false);
        return;
    }
    // When nothing was selected, pSelectAfter is NULL, the lookup gives -1 and the strip stays
    // without a selection.
    const int nSel = GetItemIndex(pSelectAfter);
    if (nSel >= 0) {
        m_nSelIndex = nSel;
        pSelectAfter->ModifyStyle(0, TAB_ITEM_INFO::styleSelected);
    }
}

// The search begins after nStart, so pass -1 to include the first item, or the last hit to find
// the next one. Returns -1 when nothing matches.
int CExtTabWnd::FindItemByData(LPARAM lParam, int nStart, bool bIncludeVisible, bool bIncludeHidden) const
{
    for (int i = max(0, nStart + 1); i < GetItemCount(); ++i) {
        TAB_ITEM_INFO* pItem = m_arrItems[i];
        if (pItem->GetData() != lParam)
            continue;
        // The filter works only when the two flags differ. Equal flags, even both false, accept
        // visible and hidden items alike.
        if (bIncludeVisible != bIncludeHidden && pItem->IsVisible() != bIncludeVisible)
            continue;
        return i;
    }
    return -1;
}

int CExtTabWnd::FindItemByStyle(DWORD dwRequired, DWORD dwExcluded, int nStart) const
{
    for (int i = max(0, nStart + 1); i < GetItemCount(); ++i) {
        const DWORD dwStyle = m_arrItems[i]->GetStyle();
        // One matching bit is enough: a requirement of 0x6 accepts a style of 0x2. Zero requires
        // nothing, while a single excluded bit rejects the item.
        if (dwRequired != 0 && (dwStyle & dwRequired) == 0)
            continue;
        if ((dwStyle & dwExcluded) != 0)
            continue;
        return i;
    }
    return -1;
}

// An index without an item gives -1 for both ends and NULL for the optional pointers, so callers
// should test nFirst before looping.
void CExtTabWnd::GetGroupRange(int nIndex, int& nFirst, int& nLast, TAB_ITEM_INFO** ppFirst,
                               TAB_ITEM_INFO** ppLast) const
{
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    TAB_ITEM_INFO* pFirst = pItem != NULL ? pItem->GetFirstInGroup() : NULL;
    TAB_ITEM_INFO* pLast = pItem != NULL ? pItem->GetLastInGroup() : NULL;
    nFirst = GetItemIndex(pFirst);
    nLast = GetItemIndex(pLast);
    if (ppFirst != NULL)
        *ppFirst = pFirst;
    if (ppLast != NULL)
        *ppLast = pLast;
}

// Searches the items after nStart and then those before it, skipping nStart itself, so repeated
// presses of one key cycle through the tabs that share it. Hidden and disabled items are passed
// over.
int CExtTabWnd::FindItemByMnemonic(TCHAR chr, int nStart, bool bWrap) const
{
    (void)bWrap;
    if (chr == L'0')
        return -1;
    // CharUpperW treats a value whose high word is zero as a single character and returns its
    // upper case the same way, hence the casts.
    WCHAR key = (WCHAR)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)(WORD)chr);
    if (key == 0)
        return -1;
    const int nCount = GetItemCount();
    auto matches = [&](int i, bool& bStop) {
        TAB_ITEM_INFO* pItem = m_arrItems[i];
        if (i == nStart || !pItem->IsVisible() || !pItem->IsEnabled())
            return false;
        const CString sText = pItem->GetText();
        // Only the first ampersand counts: in "Save &As" it is at 5, so the key is the A at 6.
        const int nAmp = sText.Find(L'&');
        if (nAmp < 0)
            return false;
        // An ampersand at the very end has no key after it, and it ends the whole search,
        // including the second pass.
        if (nAmp == sText.GetLength() - 1) {
            bStop = true;
            return false;
        }
        const WCHAR c = (WCHAR)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)(WORD)sText[nAmp + 1]);
        return c == key;
    };
    bool bStop = false;
    for (int i = max(0, nStart + 1); i < nCount && !bStop; ++i)
        if (matches(i, bStop))
            return i;
    for (int i = 0; i < min(nStart, nCount) && !bStop; ++i)
        if (matches(i, bStop))
            return i;
    return -1;
}

CExtCmdIcon* CExtTabWnd::GetItemCloseButtonIcon(const TAB_ITEM_INFO* pItem)
{
    if ((GetTabStyle() & tabGroupMode) != 0 || (GetTabStyleEx() & tabExItemCloseButtons) == 0 || pItem == NULL ||
        (pItem->GetStyleEx() & TAB_ITEM_INFO::styleExNoCloseButton) != 0)
        return NULL;
    // One icon serves the whole strip and is built on first use. If loading fails it stays empty,
    // so the next call tries again.
    if (m_iconItemClose.IsEmpty()) {
        CExtBitmap bmp;
        if (!bmp.LoadFromResource(MAKEINTRESOURCEW(IDB_TAB_ITEM_CLOSE), RT_BITMAP, AfxGetResourceHandle(), true))
            return NULL;
        bmp.SetAlphaByColorRange(RGB(255, 0, 255), RGB(0, 0, 0), 0);
        // The bitmap holds four 16-pixel cells side by side: disabled at 0, normal at 16, hover at
        // 32 and pressed at 48. A replacement image must keep this order.
        const CRect rcGlyph(0, 0, 16, 16);
        CRect rc = rcGlyph;
        m_iconItemClose.m_bmpDisabled.AssignFromRect(bmp, &rc);
        m_iconItemClose.m_bmpDisabled.ConvertToGrayscale();
        m_iconItemClose.m_bmpDisabled.AdjustAlpha(-0.25);
        rc.OffsetRect(16, 0);
        m_iconItemClose.m_bmpNormal.AssignFromRect(bmp, &rc);
        m_iconItemClose.m_bmpNormal.AdjustHLS(COLORREF(-1), 0, 0.0, 0.0, -0.25);
        rc.OffsetRect(16, 0);
        m_iconItemClose.m_bmpHover.AssignFromRect(bmp, &rc);
        rc.OffsetRect(16, 0);
        m_iconItemClose.m_bmpPressed.AssignFromRect(bmp, &rc);
        m_iconItemClose.m_dwFlags |=
            CExtCmdIcon::flagDisabledSupplied | CExtCmdIcon::flagHoverSupplied | CExtCmdIcon::flagPressedSupplied;
        if (m_iconItemClose.IsEmpty())
            return NULL;
    }
    return &m_iconItemClose;
}

// The order of the tests is the priority: hidden, disabled, pressed, hover. An enabled item that
// is neither selected nor hovered also gets the disabled look, which keeps its button subdued.
int CExtTabWnd::GetItemCloseButtonState(const TAB_ITEM_INFO* pItem)
{
    const int nIndex = GetItemIndex(pItem);
    if ((GetTabStyleEx() & tabExCloseOnSelectedOnly) != 0 && nIndex != m_nSelIndex)
        return CExtCmdIcon::stateHidden;
    if (pItem == NULL || !pItem->IsEnabled())
        return CExtCmdIcon::stateDisabled;
    if (nIndex >= 0 && m_nPushedCode == nIndex && m_bClosePress)
        return CExtCmdIcon::statePressed;
    if (nIndex >= 0 && m_nHoverIndex == nIndex)
        return CExtCmdIcon::stateHover;
    return nIndex != m_nSelIndex ? CExtCmdIcon::stateDisabled : CExtCmdIcon::stateNormal;
}

DWORD CExtTabWnd::ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, bool bUpdate)
{
    const DWORD dwOld = m_dwTabStyle;
    m_dwTabStyle = dwAdd | (m_dwTabStyle & ~dwRemove);
    // Without scrolling, an old offset would keep the tabs shifted with no way back, so it is
    // reset.
    if ((m_dwTabStyle & tabNoScrolling) != 0)
        m_nScrollPos = 0;
    InvalidateLayout(bUpdate);
    return dwOld;
}

DWORD CExtTabWnd::ModifyTabStyleEx(DWORD dwRemove, DWORD dwAdd, bool bUpdate)
{
    const DWORD dwOld = m_dwTabStyleEx;
    m_dwTabStyleEx = dwAdd | (m_dwTabStyleEx & ~dwRemove);
    InvalidateLayout(bUpdate);
    return dwOld;
}

int CExtTabWnd::SetOrientation(int nOrientation, bool bUpdate)
{
    const int nOld = GetOrientation();
    // The inner call passes false so that the layout is recalculated at most once, by the line
    // after it.
    ModifyTabStyle(tabOrientationMask, DWORD(nOrientation) & tabOrientationMask, false);
    InvalidateLayout(bUpdate);
    return nOld;
}

// With bUpdate false, or without a visible window, this only sets the dirty flag, so several
// changes can be batched and the last one passed with true.
void CExtTabWnd::InvalidateLayout(bool bUpdate)
{
    m_nStateFlags |= stateLayoutDirty;
    if (!bUpdate || m_hWnd == NULL || !::IsWindow(m_hWnd) || (GetStyle() & WS_VISIBLE) == 0)
        return;
    // The repaint is left to WM_PAINT, so a burst of changes paints once.
    if (RecalcLayout())
        Invalidate();
}

bool CExtTabWnd::IsLayoutCurrent() const
{
    if (IsLayoutDirty())
        return false;
    // A clean flag is not enough: the layout also depends on the available rectangle, which must
    // still equal the one last used.
    CRect rc;
    GetLayoutRect(rc);
    return rc == m_rcLastLayout;
}

void CExtTabWnd::RelayoutIfStale()
{
    if (!IsLayoutCurrent())
        InvalidateLayout(true);
}

bool CExtTabWnd::CanDragItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() && (GetTabStyle() & tabItemDragging) != 0 &&
           (GetTabStyle() & tabGroupMode) == 0;
}

void CExtTabWnd::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    // Each item's icon is told of any change, but the window is reframed and redrawn only when the
    // changed manager is the one this strip uses.
    for (int i = 0; i < GetItemCount(); ++i)
        if (CExtCmdIcon* pIcon = m_arrItems[i]->GetIcon())
            pIcon->OnPaintManagerChanged(pGlobalPM);
    if (pGlobalPM == GetPaintManager() && m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                           SWP_NOACTIVATE);
        ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// ---- creation ----

bool CExtTabWnd::Create(CWnd* pParentWnd, const RECT& rc, UINT nDlgCtrlID, DWORD dwWindowStyle, DWORD dwTabStyle,
                        CCreateContext* pContext)
{
    if (!RegisterWndClass())
        return false;
    // Must be set before CWnd::Create, which reaches PreSubclassWindow during creation; the flag
    // tells that method to leave the style and the setup to this one.
    m_nStateFlags |= stateCreated;
    m_dwTabStyle = dwTabStyle;
    if (!CWnd::Create(kWindowClassName, NULL, dwWindowStyle, rc, pParentWnd, nDlgCtrlID, pContext))
        return false;
    InitAfterCreateOrThrow();
    return true;
}

void CExtTabWnd::InitAfterCreateOrThrow()
{
    if (!InitAfterCreate())
        AfxThrowMemoryException();
}

BOOL CExtTabWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterWndClass() || !CWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call, so the strip's own class replaces whatever name was passed in or
    // filled in there.
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

void CExtTabWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if ((m_nStateFlags & stateCreated) != 0)
        return;
    // A strip attached to an existing window, such as a dialog control, carries its tab style in
    // the low 16 bits of the window style. A style of 0x50010004 gives tab style 0x0004 and leaves
    // 0x50010000 on the window.
    const DWORD dwStyle = (DWORD)::GetWindowLongW(m_hWnd, GWL_STYLE);
    m_dwTabStyle = dwStyle & 0xFFFF;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, (LONG)(dwStyle & ~0xFFFFu));
    InitAfterCreateOrThrow();
}

bool CExtTabWnd::InitAfterCreate()
{
    // The strip's own tip control is made when its first tip is shown
    // (ShowTipText).
    EnableToolTips(TRUE);
    InvalidateLayout(false);
    return true;
}

BOOL CExtTabWnd::PreTranslateMessage(MSG* pMsg)
{
    // Mouse messages are relayed only to the strip's own tip control, and only when no shared tip
    // window is in use.
    if (IsTooltipEnabled() && m_wndToolTip.m_hWnd != NULL && ::IsWindow(m_wndToolTip.m_hWnd) &&
        GetSharedTipWnd() == NULL)
        m_wndToolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- messages ----

LRESULT CExtTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The test against zero keeps an identifier that was never assigned from matching WM_NULL; the
    // next message check does the same.
    if (message == CExtContentExpandWnd::g_nMsgPaintItemContent && message != 0)
        return PaintDragImage((void*)wParam) ? 1 : 0;
    if (message == CExtControlBar::g_nMsgQueryRepositionCalcEffect && message != 0) {
        // A frame's query pass leaves an excluded strip (the MDI tab strip)
        // out of its layout calculation.
        auto* pData = (CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA*)wParam;
        if (m_bExcludeFromFrameLayout && pData != NULL && pData->IsQueryMode() && pData->m_pWndParent != NULL &&
            pData->m_pWndParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            pData->ExcludeFromCalc(true);
        return 0;
    }
    switch (message) {
    case WM_NOTIFY: {
        const NMHDR* pHdr = (const NMHDR*)lParam;
        // Raises the tip to the top when it shows, without moving, resizing or activating it.
        if (pHdr != NULL && m_wndToolTip.m_hWnd != NULL && pHdr->hwndFrom == m_wndToolTip.m_hWnd &&
            pHdr->code == TTN_SHOW)
            ::SetWindowPos(m_wndToolTip.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (pDC != NULL && !rcClient.IsRectEmpty())
            DoPaint(pDC, rcClient);
        return 1;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (!rcClient.IsRectEmpty())
            DoPaint(&dc, rcClient);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased, since WM_PAINT hands the whole client area to DoPaint;
        // erasing first would flicker.
        return 1;
    case WM_CONTEXTMENU:
        return 0;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: {
        // The base call comes first. Its default handling of WM_WINDOWPOSCHANGED can send WM_SIZE
        // from inside, so OnSizeOrMove may run twice; RelayoutIfStale skips the second layout if
        // the first is still current.
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        OnSizeOrMove();
        return lResult;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        const bool bPress = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
        // Relies on the numeric order of the messages, left, right, middle: WM_RBUTTONUP (0x205)
        // is above WM_LBUTTONDBLCLK (0x203) but not above WM_RBUTTONDBLCLK (0x206), so it is the
        // right button.
        const int nButton = message <= WM_LBUTTONDBLCLK   ? mouseLeft
                            : message <= WM_RBUTTONDBLCLK ? mouseRight
                                                          : mouseMiddle;
        // The casts to short keep the sign: with the mouse captured, a pointer 5 pixels left of
        // the strip arrives as 0xFFFB and must become -5.
        const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (OnMouseButton(pt, bPress, nButton, (UINT)wParam))
            return 0;
        break;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // The second press of a double click arrives as this message and stops here, so
        // OnMouseButton sees only its release.
        return 0;
    case WM_MOUSEMOVE:
        OnTrackMouseMove((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_MOUSEACTIVATE: {
        // When another window is in front, focusing the parent brings the application forward,
        // since the MA_NOACTIVATE answer keeps the click from doing so.
        HWND hWndTop = ::GetAncestor(m_hWnd, GA_ROOT);
        if (hWndTop == NULL || ::GetForegroundWindow() != ::GetLastActivePopup(hWndTop)) {
            if (HWND hParent = ::GetParent(m_hWnd))
                ::SetFocus(hParent);
        }
        return MA_NOACTIVATE;
    }
    case WM_SETFOCUS:
        // The strip does not keep the keyboard focus; it passes it on to its parent.
        if (HWND hParent = ::GetParent(m_hWnd))
            ::SetFocus(hParent);
        return 0;
    case WM_CAPTURECHANGED: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        OnCaptureChanged((HWND)lParam);
        return lResult;
    }
    case WM_CANCELMODE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        OnCancelMode();
        return lResult;
    }
    case WM_TIMER:
        OnTimer((UINT_PTR)wParam);
        return 0;
    case WM_SHOWWINDOW: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (wParam != 0)
            InvalidateLayout(true);
        return lResult;
    }
    case WM_SETCURSOR:
        if (OnSetCursor())
            return TRUE;
        break;
    case WM_SETFONT:
        // Only the handle is stored, and WM_GETFONT returns the same one. Tab sizes can depend on
        // the font, so the layout is redone even if the sender asked for no redraw.
        m_hFont = (HFONT)wParam;
        InvalidateLayout(true);
        if (LOWORD(lParam) != 0)
            Invalidate();
        return 0;
    case WM_GETFONT:
        return (LRESULT)m_hFont;
    case WM_SIZEPARENT:
        return OnSizeParent(wParam, lParam);
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        Invalidate();
        return lResult;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CExtTabWnd::OnSizeOrMove()
{
    // A hidden strip skips the work; a later size change or update while it is visible finds the
    // layout stale by its rectangle or its dirty flag.
    if ((GetStyle() & WS_VISIBLE) == 0)
        return;
    HideAllTips();
    RelayoutIfStale();
}
