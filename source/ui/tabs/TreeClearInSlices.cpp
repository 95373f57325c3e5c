#include "TreeClearInSlices.h"

namespace {

class CSliceClock {
public:
    CSliceClock() : m_dwStart(::GetTickCount()) {}
    // Answers the waiting sent messages once the slice's time is used.
    void Tick()
    {
        if (::GetTickCount() - m_dwStart < kTreeClearSliceMs)
            return;
        MSG msg;
        ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        m_dwStart = ::GetTickCount();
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

}  // namespace

void ClearTreeInSlices(CTreeCtrl& tree)
{
    CSliceClock clock;
    for (HTREEITEM hItem = NextItemToDelete(tree); hItem != NULL; hItem = NextItemToDelete(tree)) {
        tree.DeleteItem(hItem);
        clock.Tick();
    }
    // Nothing is left; this only resets the control's own state.
    tree.DeleteAllItems();
}
