// Finding items of a popup menu: by command, text or access key, and the
// item a navigation key moves to.
#include "ExtPopupMenuWnd.h"

// Searches after nStartIndex, or from the start when it is negative, and does not wrap. Passing
// each result back in visits all matches: with matches at 2 and 5, starting from 2 gives 5 and
// from 5 gives -1.
int CExtPopupMenuWnd::FindItemByCommandId(UINT nCmdId, int nStartIndex) const
{
    for (int i = nStartIndex < 0 ? 0 : nStartIndex + 1; i < GetItemCount(); ++i)
        if (GetItemCommandId(i) == nCmdId)
            return i;
    return -1;
}

// Unlike the search by command this one wraps: with matches at 2 and 5, starting from 5 gives 2.
// The start item itself is never returned, so a loop over the results must not wait for -1. The
// text has to match exactly.
int CExtPopupMenuWnd::FindItemByText(LPCTSTR sText, int nStartIndex) const
{
    if (sText == NULL || *sText == 0)
        return -1;
    const int nCount = GetItemCount();
    for (int i = nStartIndex < 0 ? 0 : nStartIndex + 1; i < nCount; ++i)
        if (m_arrItems[i].GetText() == sText)
            return i;
    for (int i = 0; i < nStartIndex && i < nCount; ++i)
        if (m_arrItems[i].GetText() == sText)
            return i;
    return -1;
}

int CExtPopupMenuWnd::FindItemByAccessKey(WCHAR cKey, int nStartIndex, bool bWrap, bool bDisplayedOnly) const
{
    if (cKey == 0)
        return -1;
    // CharUpperW converts a single character when the pointer holds just its code. The access keys
    // of the items are compared as they are, so they must be stored in upper case.
    cKey = (WCHAR)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)cKey);
    if (cKey == 0)
        return -1;
    const int nCount = GetItemCount();
    auto matches = [&](int i) {
        const MENUITEMDATA& item = m_arrItems[i];
        // The start item is left out, so a key that belongs to it alone gives -1.
        if (i == nStartIndex || item.m_cAccessKey != cKey)
            return false;
        if (bDisplayedOnly && !item.IsDisplayed())
            return false;
        return item.IsEnabled();
    };
    int nFirst = nStartIndex < 0 ? 0 : nStartIndex + 1;
    if (nStartIndex >= nCount - 1 && bWrap)
        nFirst = 0;
    for (int i = nFirst; i < nCount; ++i)
        if (matches(i))
            return i;
    for (int i = 0; i < nStartIndex && i < nCount; ++i)
        if (matches(i))
            return i;
    return -1;
}

int CExtPopupMenuWnd::FindDefaultItem() const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if ((m_arrItems[i].m_nFlags3 & MENUITEMDATA::f3Default) != 0)
            return i;
    return -1;
}

// Works out where a navigation key leads without moving there: the result is an item index,
// areaExpand or -1, and m_nCurIndex stays as it is.
int CExtPopupMenuWnd::GetNextItem(int nNavCode) const
{
    const int nCount = GetItemCount();
    const bool bExpandable = m_bHasHiddenItems && !m_bExpanded;
    // While hidden items can still be unfolded, the expand button stands in where no item is
    // found.
    const int nNone = bExpandable ? areaExpand : -1;
    auto selectable = [&](int i) { return m_arrItems[i].IsSelectable(); };
    if (bExpandable && IsNothingDisplayed())
        return areaExpand;
    if (nNavCode == navReset || nCount == 0)
        return nNone;
    // An index that no longer fits the items, or an area code outside their range, counts as no
    // current item.
    const int nCur = m_nCurIndex >= 0 && m_nCurIndex < nCount ? m_nCurIndex : -1;
    if (nNavCode == navCurrent && nCur >= 0)
        return nCur;
    // Without a current item, the codes that get this far all lead to the first selectable item.
    if (nNavCode == navFirst || nCur < 0) {
        for (int i = 0; i < nCount; ++i)
            if (selectable(i))
                return i;
        return nNone;
    }
    if (nNavCode == navLast) {
        for (int i = nCount - 1; i >= 0; --i)
            if (selectable(i))
                return i;
        return nNone;
    }
    // Moving down a row means the next item unless the current one is icon-only; only icon-only
    // items are searched by their position.
    if (nNavCode == navNext || (nNavCode == navDownRow && !m_arrItems[nCur].IsIconOnly())) {
        if (nCount < 2)
            return nNone;
        for (int i = nCur + 1; i < nCount; ++i)
            if (selectable(i))
                return i;
        // The expand button comes after the last item, so it is offered before the search wraps to
        // the top. With the last item current, the next key leads to the button while it exists,
        // and to the first selectable item otherwise.
        if (bExpandable)
            return areaExpand;
        for (int i = 0; i < nCur; ++i)
            if (selectable(i))
                return i;
        return -1;
    }
    // Going back wraps from the first item to the last and passes over the expand button.
    if (nNavCode == navPrev || (nNavCode == navUpRow && !m_arrItems[nCur].IsIconOnly())) {
        if (nCount < 2)
            return -1;
        for (int i = nCur - 1; i >= 0; --i)
            if (selectable(i))
                return i;
        for (int i = nCount - 1; i > nCur; --i)
            if (selectable(i))
                return i;
        return -1;
    }
    if (nNavCode == navDownRow) {
        if (nCount < 2)
            return nNone;
        const RECT rcCur = CalcItemRect(nCur);
        int i = nCur;
        // Looks for the end of the current row, which may be the current item itself. If no break
        // follows, the index runs past the items, the search below does not start and nNone is
        // returned.
        for (; i < nCount; ++i)
            if (m_arrItems[i].IsDisplayed() && (m_arrItems[i].m_nFlags1 & MENUITEMDATA::f1RowBreak) != 0)
                break;
        int nCandidate = -1;
        for (++i; i < nCount; ++i) {
            const MENUITEMDATA& item = m_arrItems[i];
            if ((item.m_nFlags1 & MENUITEMDATA::f1RowBreak) != 0 && nCandidate >= 0)
                return nCandidate;
            if (!selectable(i))
                continue;
            // Takes the first item that starts at or right of the current one's left edge: from a
            // left edge of 32, a row with items at 5 and 32 gives the second. If that row is too
            // short, the last selectable item seen is the candidate.
            if (CalcItemRect(i).left >= rcCur.left)
                return i;
            nCandidate = i;
        }
        return nCandidate >= 0 ? nCandidate : nNone;
    }
    if (nNavCode == navUpRow) {
        if (nCount < 2)
            return -1;
        const RECT rcCur = CalcItemRect(nCur);
        int i = nCur - 1;
        for (; i >= 0; --i)
            if (m_arrItems[i].IsDisplayed() && (m_arrItems[i].m_nFlags1 & MENUITEMDATA::f1RowBreak) != 0)
                break;
        int nCandidate = -1;
        for (--i; i >= 0; --i) {
            const MENUITEMDATA& item = m_arrItems[i];
            if ((item.m_nFlags1 & MENUITEMDATA::f1RowBreak) != 0 && nCandidate >= 0)
                return nCandidate;
            if (!selectable(i))
                continue;
            // Going backwards the items come from right to left, so the right edges are compared
            // instead.
            if (CalcItemRect(i).right <= rcCur.right)
                return i;
            nCandidate = i;
        }
        return nCandidate >= 0 ? nCandidate : nNone;
    }
    return -1;
}
