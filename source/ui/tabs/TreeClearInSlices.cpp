#include "TreeClearInSlices.h"

namespace {

class CSliceClock {
public:
    CSliceClock() : m_dwStart(::GetTickCount()) {}
    // Answers the waiting sent messages once the slice's time is used.
    // False when one of them changed the number of the tree's items.
    bool Tick(CTreeCtrl& tree)
    {
        if (::GetTickCount() - m_dwStart < kTreeClearSliceMs)
            return true;
        const UINT nBefore = tree.GetCount();
        MSG msg;
        ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        m_dwStart = ::GetTickCount();
        return tree.GetCount() == nBefore;
    }

private:
    DWORD m_dwStart;
};

// Whether the first children (at most kLookAhead of them) are all leaves.
// Looking no further keeps a clear linear when many files come before a
// folder; a parent taken for one of leaves is only deleted in a longer slice.
bool HasOnlyLeaves(CTreeCtrl& tree, HTREEITEM hFirstChild)
{
    const int kLookAhead = 256;
    int nLooked = 0;
    for (HTREEITEM h = hFirstChild; h != NULL && nLooked < kLookAhead; h = tree.GetNextSiblingItem(h), nLooked++) {
        if (tree.GetChildItem(h) != NULL)
            return false;
    }
    return true;
}

// The next item to delete whole: the first leaf or parent of leaves met
// from the top, each parent on the way closed first (the control then lays
// out no remaining rows per deletion). Found from the top every time, so no
// item handle is kept while sent messages run: a message that changes the
// tree between slices cannot leave the clear holding a deleted item. First
// to last is the order the control deletes cheapest.
HTREEITEM NextItemToDelete(CTreeCtrl& tree)
{
    HTREEITEM hItem = tree.GetChildItem(TVI_ROOT);
    while (hItem != NULL) {
        const HTREEITEM hFirstChild = tree.GetChildItem(hItem);
        if (hFirstChild == NULL || HasOnlyLeaves(tree, hFirstChild))
            return hItem;
        if ((tree.GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0)
            tree.Expand(hItem, TVE_COLLAPSE);
        hItem = hFirstChild;
    }
    return NULL;
}

// The tree view looks every item it frees up in a list of all its items,
// oldest first: an old item is found at once, a new one only after all the
// older ones left. So the rows go in about the order they were made: the
// children of each folder in the order the folders were first opened, each
// child that was opened itself kept for its own turn. Only the opened
// folders (and what nobody opened from the list) are left. False when a
// sent message changed the tree meanwhile: the handles held may be stale.
bool DeleteOldestFirst(CTreeCtrl& tree, const std::vector<HTREEITEM>& openedInOrder, CSliceClock& clock)
{
    for (HTREEITEM hFolder : openedInOrder) {
        HTREEITEM hChild = tree.GetChildItem(hFolder);
        while (hChild != NULL) {
            const HTREEITEM hNext = tree.GetNextSiblingItem(hChild);
            const bool bOpened = (tree.GetItemState(hChild, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE) != 0;
            if (!bOpened || tree.GetChildItem(hChild) == NULL) {
                tree.DeleteItem(hChild);
                if (!clock.Tick(tree))
                    return false;
            }
            hChild = hNext;
        }
    }
    return true;
}

}  // namespace

void ClearTreeInSlices(CTreeCtrl& tree, const std::vector<HTREEITEM>& openedInOrder)
{
    CSliceClock clock;
    // Nothing selected: deleting the selected row would select and show
    // another, opening its folders again.
    tree.SelectItem(NULL);
    // Closed at the top, no row below is shown: a deletion lays out none.
    for (HTREEITEM hTop = tree.GetChildItem(TVI_ROOT); hTop != NULL; hTop = tree.GetNextSiblingItem(hTop))
        tree.Expand(hTop, TVE_COLLAPSE);
    DeleteOldestFirst(tree, openedInOrder, clock);
    for (HTREEITEM hItem = NextItemToDelete(tree); hItem != NULL; hItem = NextItemToDelete(tree)) {
        tree.DeleteItem(hItem);
        clock.Tick(tree);
    }
    // Nothing is left; this only resets the control's own state.
    tree.DeleteAllItems();
}
