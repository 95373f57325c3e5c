// Test runs alone: right-clicks with the pointer and presses keys in the
// focused tree.
// A right click on either tree reaches the owner as WM_TREE_RCLICK with the
// item under the pointer, now selected, or with 0 on empty space, where the
// selection stays as it was. In the results tree the click passes through
// the column tree's forwarding. The menu key and Shift+F10 ask for the menu
// of the selected item, which opens at its row.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "DlgTreeCtrl.h"
#include "DlgTreeRightClick.h"
#include "DlgTreeTab.h"
#include "TreeDialogTestSupport.h"
#include "../mfc/WindowTestSupport.h"

namespace {

using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;
using controlstest::ScreenPoint;
using treetest::CHostWindow;
using treetest::COwnerRecorder;
using treetest::OpenResultsTree;

// Right-clicks the tree at a client point and waits for the owner's message.
// Both button events are queued before anything is pumped: the tree waits
// in a loop of its own for the release once it sees the press.
const treetest::SOwnerMessage* RightClickAt(CTreeCtrl& tree, COwnerRecorder& owner, CPoint ptClient)
{
    owner.Messages.clear();
    const CPoint pt = ScreenPoint(tree.GetSafeHwnd(), ptClient.x, ptClient.y);
    controlstest::MoveTo(pt);
    controlstest::SendMouseAt(MOUSEEVENTF_RIGHTDOWN, pt);
    controlstest::SendMouseAt(MOUSEEVENTF_RIGHTUP, pt);
    PumpUntil([&] { return owner.Count(WM_TREE_RCLICK) > 0; }, 2000);
    PumpFor(50);
    return owner.Last(WM_TREE_RCLICK);
}

CPoint InsideRow(CTreeCtrl& tree, HTREEITEM hItem)
{
    CRect rc;
    tree.GetItemRect(hItem, &rc, TRUE);
    return CPoint(rc.left + 5, rc.CenterPoint().y);
}

CPoint BelowLastRow(CTreeCtrl& tree)
{
    CRect rcClient;
    tree.GetClientRect(&rcClient);
    return CPoint(rcClient.Width() / 2, rcClient.bottom - 10);
}

// The task tree, shown, with its root and a label "Work" (returned; null
// when the tree could not be made).
HTREEITEM OpenTaskTree(CDlgTreeTab& dlg, CWnd& host, CWnd* pOwner)
{
    if (!dlg.Create(&host))
        return NULL;
    dlg.m_pOwnerWnd = pOwner;
    dlg.SetWindowPos(NULL, 0, 0, 500, 400, SWP_NOZORDER | SWP_SHOWWINDOW);
    dlg.m_hRootItem = dlg.m_ctrlTree.InsertItem(L"Tasks", 0, 0);
    return dlg.InsertLabelItem(L"Work");
}

class TreeRightClick : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pHost.reset(new CHostWindow(500, 400, L"Right click"));
        m_pOwner.reset(new COwnerRecorder);
        ::SetForegroundWindow(m_pHost->GetSafeHwnd());
        PumpPending();
    }
    void TearDown() override { m_pHost.reset(); }

    std::unique_ptr<CHostWindow> m_pHost;
    std::unique_ptr<COwnerRecorder> m_pOwner;
};

TEST_F(TreeRightClick, ResultsTreeItemsAreSelectedAndReportedAndEmptySpaceGivesZero)
{
    CDlgTreeCtrl dlg;
    ASSERT_TRUE(OpenResultsTree(dlg, *m_pHost, m_pOwner.get(), {150, 100, 100}));
    HTREEITEM hRoot = dlg.InsertRootItem(L"root\t\t\t", 0);
    HTREEITEM hA = dlg.InsertItem(L"a\t1\t2|3\t", 0, NULL, NULL, 0);
    HTREEITEM hB = dlg.InsertItem(L"b\t4\t5|6\t", 0, NULL, NULL, 0);
    dlg.Tree().Expand(hRoot, TVE_EXPAND);
    PumpPending();

    const treetest::SOwnerMessage* pMsg = RightClickAt(dlg.Tree(), *m_pOwner, InsideRow(dlg.Tree(), hB));
    ASSERT_NE(nullptr, pMsg);
    EXPECT_EQ((LPARAM)hB, pMsg->LParam);
    EXPECT_EQ(hB, dlg.Tree().GetSelectedItem());

    pMsg = RightClickAt(dlg.Tree(), *m_pOwner, BelowLastRow(dlg.Tree()));
    ASSERT_NE(nullptr, pMsg);
    EXPECT_EQ(0, pMsg->LParam);
    EXPECT_EQ(hB, dlg.Tree().GetSelectedItem());
    EXPECT_EQ(1u, m_pOwner->Count(WM_TREE_RCLICK));
    (void)hA;
    dlg.DestroyWindow();
}

TEST_F(TreeRightClick, TaskTreeNodesAreSelectedAndReportedAndEmptySpaceGivesZero)
{
    CDlgTreeTab dlg;
    HTREEITEM hLabel = OpenTaskTree(dlg, *m_pHost, m_pOwner.get());
    ASSERT_NE(nullptr, hLabel);
    HTREEITEM hTask = dlg.InsertTaskItem(L"Photos", hLabel, 1, nullptr);
    dlg.m_ctrlTree.Expand(dlg.m_hRootItem, TVE_EXPAND);
    dlg.m_ctrlTree.Expand(hLabel, TVE_EXPAND);
    dlg.m_ctrlTree.SelectItem(hLabel);
    PumpPending();

    const treetest::SOwnerMessage* pMsg = RightClickAt(dlg.m_ctrlTree, *m_pOwner, InsideRow(dlg.m_ctrlTree, hTask));
    ASSERT_NE(nullptr, pMsg);
    EXPECT_EQ((LPARAM)hTask, pMsg->LParam);
    EXPECT_EQ(hTask, dlg.m_ctrlTree.GetSelectedItem());

    pMsg = RightClickAt(dlg.m_ctrlTree, *m_pOwner, BelowLastRow(dlg.m_ctrlTree));
    ASSERT_NE(nullptr, pMsg);
    EXPECT_EQ(0, pMsg->LParam);
    EXPECT_EQ(hTask, dlg.m_ctrlTree.GetSelectedItem());
    dlg.DestroyWindow();
}

// A key pressed and released in the focused tree as typed (Shift held
// or not), each message seen first by the windows on the way.
void KeyInTree(HWND hTree, UINT message, WPARAM key, bool shift)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::PostMessageW(hTree, message, key, 1);
    ::PostMessageW(hTree, message + 1, key, LPARAM(0xC0000001));  // the key's release
    mfctest::PumpPendingPreTranslated();
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

// Each key that asks for the menu reports the selected item once, marked as
// asked from the keyboard; the menu's place is under the item's row.
void ExpectMenuKeysReportTheSelection(HWND hTree, HTREEITEM hSelected, COwnerRecorder& owner)
{
    struct SKey {
        UINT Message;
        WPARAM Key;
        bool Shift;
        const char* Name;
    };
    const SKey keys[] = {{WM_SYSKEYDOWN, VK_F10, true, "Shift+F10"},
                         {WM_KEYDOWN, VK_F10, true, "Shift+F10 (as a plain key)"},
                         {WM_KEYDOWN, VK_APPS, false, "the menu key"}};
    ::SetFocus(hTree);
    for (const SKey& key : keys) {
        owner.Messages.clear();
        KeyInTree(hTree, key.Message, key.Key, key.Shift);
        ASSERT_EQ(1u, owner.Count(WM_TREE_RCLICK)) << key.Name;
        EXPECT_EQ((LPARAM)hSelected, owner.Last(WM_TREE_RCLICK)->LParam) << key.Name;
        EXPECT_EQ(kTreeMenuByKey, owner.Last(WM_TREE_RCLICK)->WParam) << key.Name;
    }
    owner.Messages.clear();
    KeyInTree(hTree, WM_SYSKEYDOWN, VK_F10, false);
    EXPECT_EQ(0u, owner.Count(WM_TREE_RCLICK)) << "F10 alone is the menu bar's";

    RECT rcRow = {};
    std::memcpy(&rcRow, &hSelected, sizeof hSelected);
    ASSERT_TRUE(::SendMessageW(hTree, TVM_GETITEMRECT, TRUE, (LPARAM)&rcRow));
    ::MapWindowPoints(hTree, NULL, reinterpret_cast<POINT*>(&rcRow), 2);
    const POINT pt = TreeMenuPoint(hTree, hSelected, kTreeMenuByKey);
    EXPECT_EQ(rcRow.left, pt.x) << "the menu opens at the row's text";
    EXPECT_EQ(rcRow.bottom, pt.y) << "just under the row";
}

TEST_F(TreeRightClick, TheMenuKeyAndShiftF10AskForTheMenuOfTheSelectedItemAtItsRow)
{
    {
        CDlgTreeCtrl dlg;
        ASSERT_TRUE(OpenResultsTree(dlg, *m_pHost, m_pOwner.get(), {150, 100, 100}));
        HTREEITEM hRoot = dlg.InsertRootItem(L"root\t\t\t", 0);
        dlg.InsertItem(L"a\t1\t2|3\t", 0, NULL, NULL, 0);
        HTREEITEM hB = dlg.InsertItem(L"b\t4\t5|6\t", 0, NULL, NULL, 0);
        dlg.Tree().Expand(hRoot, TVE_EXPAND);
        dlg.Tree().SelectItem(hB);
        PumpPending();
        ExpectMenuKeysReportTheSelection(dlg.Tree().GetSafeHwnd(), hB, *m_pOwner);
        dlg.DestroyWindow();
    }
    {
        CDlgTreeTab dlg;
        HTREEITEM hLabel = OpenTaskTree(dlg, *m_pHost, m_pOwner.get());
        ASSERT_NE(nullptr, hLabel);
        dlg.m_ctrlTree.Expand(dlg.m_hRootItem, TVE_EXPAND);
        dlg.m_ctrlTree.SelectItem(hLabel);
        PumpPending();
        ExpectMenuKeysReportTheSelection(dlg.m_ctrlTree.GetSafeHwnd(), hLabel, *m_pOwner);
        dlg.DestroyWindow();
    }
}

}  // namespace
