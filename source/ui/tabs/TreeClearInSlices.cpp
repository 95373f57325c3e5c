#include "TreeClearInSlices.h"

#include <vector>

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

std::vector<HTREEITEM> ChildrenOf(CTreeCtrl& tree, HTREEITEM hParent)
{
    std::vector<HTREEITEM> children;
    for (HTREEITEM h = tree.GetChildItem(hParent); h != NULL; h = tree.GetNextSiblingItem(h))
        children.push_back(h);
    return children;
}

// Deletes the item: a parent of leaves at once, any other parent closed
// first (the control then lays out no remaining rows per deletion) and its
// children one by one, first to last (the order the control deletes
// cheapest).
void DeleteSubtree(CTreeCtrl& tree, HTREEITEM hItem, CSliceClock& clock)
{
    const std::vector<HTREEITEM> children = ChildrenOf(tree, hItem);
    bool bLeavesOnly = true;
    for (HTREEITEM hChild : children)
        bLeavesOnly = bLeavesOnly && tree.GetChildItem(hChild) == NULL;
    if (!bLeavesOnly) {
        tree.Expand(hItem, TVE_COLLAPSE);
        for (HTREEITEM hChild : children)
            DeleteSubtree(tree, hChild, clock);
    }
    tree.DeleteItem(hItem);
    clock.Tick();
}

}  // namespace

void ClearTreeInSlices(CTreeCtrl& tree)
{
    CSliceClock clock;
    const std::vector<HTREEITEM> top = ChildrenOf(tree, TVI_ROOT);
    for (HTREEITEM hItem : top)
        DeleteSubtree(tree, hItem, clock);
    // Whatever a sent message added meanwhile goes too.
    tree.DeleteAllItems();
}
