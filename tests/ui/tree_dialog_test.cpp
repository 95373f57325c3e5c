// Test runs alone: reads the task names' pixels from the screen.
// Test program of its own: its global test environment shows a host window in every run of its program.
// The two tree dialogs: the results tree's item helpers (root, items with
// data, bold, deleting children, labels) and the task tree's nodes, its look,
// the selected node kept bold, and the selection announced once each time the
// dialog is shown.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DlgTreeCtrl.h"
#include "DlgTreeTab.h"
#include "ResultIconList.h"
#include "TreeDialogTestSupport.h"

namespace {

using controlstest::PumpPending;
using treetest::CHostWindow;
using treetest::COwnerRecorder;
using treetest::OpenResultsTree;

// Runs both tree dialogs as real windows and checks them through tree state, recorded owner
// messages and screen pixels. One host window and one owner recorder are made before the tests and
// shared by both fixtures. Each fixture empties the recorder, creates its dialog under the host
// and destroys it afterwards, so recorded messages do not carry over from one test to the next.
// Tests that count messages either rely on that clean start or clear the recorder again after
// their own preparations.
bool IsBold(CTreeCtrl& tree, HTREEITEM hItem) { return (tree.GetItemState(hItem, TVIS_BOLD) & TVIS_BOLD) != 0; }

// Counts direct children only: the walk takes the first child and then its siblings without
// descending, so a childless item gives 0.
int ChildCount(CTreeCtrl& tree, HTREEITEM hItem)
{
    int n = 0;
    for (HTREEITEM h = tree.GetChildItem(hItem); h != NULL; h = tree.GetNextSiblingItem(h))
        n++;
    return n;
}

// One shown host and one owner for all cases: destroying a shown top-level
// window is slow without a window manager.
class SharedHost : public ::testing::Environment {
public:
    // Google Test calls this once RUN_ALL_TESTS is under way, so no window is created during
    // static initialization.
    void SetUp() override
    {
        s_pHost = new CHostWindow(500, 400, L"Trees");
        s_pOwner = new COwnerRecorder;
    }
    // The fixtures only borrow these two objects, which are deleted here after the last test has
    // destroyed its dialog.
    void TearDown() override
    {
        delete s_pHost;
        delete s_pOwner;
    }
    static CHostWindow* s_pHost;
    static COwnerRecorder* s_pOwner;
};
CHostWindow* SharedHost::s_pHost = nullptr;
COwnerRecorder* SharedHost::s_pOwner = nullptr;
// The initializer registers the environment before main runs. Google Test takes ownership of the
// object, so nothing here may delete it.
const auto* const g_pSharedHost = ::testing::AddGlobalTestEnvironment(new SharedHost);

class ResultsTreeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pOwner = SharedHost::s_pOwner;
        m_pOwner->Messages.clear();
        ASSERT_TRUE(OpenResultsTree(m_dlg, *SharedHost::s_pHost, m_pOwner, {150, 100, 100}));
    }
    void TearDown() override
    {
        // TearDown also runs when the ASSERT in SetUp fails, and then there may be no window to
        // destroy.
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
    }
    CTreeCtrl& Tree() { return m_dlg.Tree(); }

    // Borrowed from SharedHost, so the fixture must not delete it.
    COwnerRecorder* m_pOwner = nullptr;
    CDlgTreeCtrl m_dlg;
};

TEST_F(ResultsTreeDialog, TheRootIsKeptAndSelectedAndItemsGoUnderIt)
{
    HTREEITEM hRoot = m_dlg.InsertRootItem(L"C:\\data\t\t", 3);
    ASSERT_NE(nullptr, hRoot);
    EXPECT_EQ(hRoot, m_dlg.m_hRootItem);
    EXPECT_EQ(hRoot, Tree().GetSelectedItem());
    // A NULL parent stands for the root, so a and b go under it; deep further down names hA
    // instead.
    HTREEITEM hA = m_dlg.InsertItem(L"a", 5, NULL, NULL, 0);
    HTREEITEM hB = m_dlg.InsertItem(L"b", 6, NULL, NULL, 0x1234);
    // Inserted third, but TVI_FIRST puts it ahead of a and b, which makes it the root's first
    // child.
    HTREEITEM hFirst = m_dlg.InsertItem(L"first", 7, NULL, TVI_FIRST, 0);
    HTREEITEM hDeep = m_dlg.InsertItem(L"deep", 8, hA, NULL, 0);
    EXPECT_EQ(hRoot, Tree().GetParentItem(hA));
    EXPECT_EQ(hFirst, Tree().GetChildItem(hRoot));
    EXPECT_EQ(hA, Tree().GetParentItem(hDeep));
    EXPECT_EQ(0u, Tree().GetItemData(hA));
    EXPECT_EQ(0x1234u, Tree().GetItemData(hB));
    // Starting at -1 keeps a value that was never read from passing for a real image index.
    int nImage = -1, nSelected = -1;
    TVITEMW item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = hB;
    ASSERT_TRUE(Tree().GetItem(&item));
    nImage = item.iImage;
    nSelected = item.iSelectedImage;
    // The one index given to InsertItem, 6 here, fills both image fields, so the icon stays the
    // same when the item is selected.
    EXPECT_EQ(6, nImage);
    EXPECT_EQ(6, nSelected);
}

TEST_F(ResultsTreeDialog, TheInnerTreeShowsTheShellsSmallIcons)
{
    // The tree leaves room for them and the column tree draws them (their
    // pixels are checked in result_icon_list_test and column_tree_paint_test).
    ASSERT_NE(nullptr, ResultIconList::RoomList());
    // Handles are compared, so the tree must hold the very list RoomList returns, not a copy of
    // it.
    EXPECT_EQ(ResultIconList::RoomList(), (HIMAGELIST)Tree().SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    const DWORD dwStyle = Tree().GetStyle();
    // Each style bit is tested separately, so a failure prints the one that is missing.
    for (DWORD dwBit : {(DWORD)TVS_HASBUTTONS, (DWORD)TVS_DISABLEDRAGDROP, (DWORD)TVS_SHOWSELALWAYS, (DWORD)TVS_FULLROWSELECT})
        EXPECT_NE(0u, dwStyle & dwBit) << dwBit;
}

TEST_F(ResultsTreeDialog, BoldIsSetAndCleared)
{
    HTREEITEM hRoot = m_dlg.InsertRootItem(L"root", 0);
    // The second argument is a state value, not a flag: TVIS_BOLD sets bold and 0 clears it.
    m_dlg.SetItemBold(hRoot, TVIS_BOLD);
    EXPECT_TRUE(IsBold(Tree(), hRoot));
    m_dlg.SetItemBold(hRoot, 0);
    EXPECT_FALSE(IsBold(Tree(), hRoot));
}

TEST_F(ResultsTreeDialog, DeleteChildrenRemovesEveryChildAndOnlyThem)
{
    HTREEITEM hRoot = m_dlg.InsertRootItem(L"root", 0);
    HTREEITEM hA = m_dlg.InsertItem(L"a", 0, NULL, NULL, 0);
    for (int i = 0; i < 5; i++)
        m_dlg.InsertItem((L"a" + std::to_wstring(i)).c_str(), 0, hA, NULL, 0);
    HTREEITEM hLeaf = m_dlg.InsertItem(L"leaf", 0, NULL, NULL, 0);
    // The steps run in order on the same tree and build on each other. Emptying a leaves a itself
    // in place, so the root still has two children, a and leaf, when the last step starts.
    const struct {
        HTREEITEM Item;
        HTREEITEM Counted;
        int Before, After;
    } steps[] = {
        {hLeaf, hLeaf, 0, 0}, // no children: nothing happens
        {hA, hA, 5, 0},       // several children: all go
        {NULL, hRoot, 2, 0},  // null stands for the root
    };
    for (const auto& s : steps) {
        EXPECT_EQ(s.Before, ChildCount(Tree(), s.Counted));
        m_dlg.DeleteChildren(s.Item);
        EXPECT_EQ(s.After, ChildCount(Tree(), s.Counted));
    }
    // Of the eight items inserted, five went with the second step and two with the third, which
    // leaves the root.
    EXPECT_EQ(1u, Tree().GetCount());
}

TEST_F(ResultsTreeDialog, TheLabelIsTheFirstColumn)
{
    m_dlg.InsertRootItem(L"C:\\data\t12 MB\t", 0);
    HTREEITEM hA = m_dlg.InsertItem(L"a.txt\t1 KB\tNewer|-\t", 0, NULL, NULL, 0);
    HTREEITEM hB = m_dlg.InsertItem(L"no tabs", 0, NULL, NULL, 0);
    HTREEITEM hC = m_dlg.InsertItem(L"\tonly columns\t", 0, NULL, NULL, 0);
    // The label is the text before the first tab: all of it when there is no tab, and empty when
    // the text starts with one. A NULL item gives the root's label.
    const struct {
        HTREEITEM Item;
        const wchar_t* Label;
    } cases[] = {{NULL, L"C:\\data"}, {hA, L"a.txt"}, {hB, L"no tabs"}, {hC, L""}};
    for (const auto& c : cases) {
        // The placeholder proves that an empty label is really written: if GetItemLabel left the
        // string alone, the hC case would read "?".
        CString strLabel = L"?";
        m_dlg.GetItemLabel(c.Item, strLabel);
        EXPECT_EQ(std::wstring(c.Label), std::wstring((LPCWSTR)strLabel));
    }
}

TEST_F(ResultsTreeDialog, TheHostCoversTheDialogWithItsBorderOutside)
{
    m_dlg.m_nExtraHeight = 1;
    CRect rcClient;
    m_dlg.GetClientRect(&rcClient);
    // The dialog's size has not changed, so WM_SIZE is sent by hand to have the layout redone with
    // the new extra height.
    m_dlg.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.Width(), rcClient.Height()));
    CRect rcHost;
    m_dlg.m_ctrlTree.GetWindowRect(&rcHost);
    m_dlg.ScreenToClient(&rcHost);
    // One pixel sticks out on every side, and the bottom goes one further for m_nExtraHeight. A
    // 300 by 200 client expects (-1, -1, 301, 202).
    EXPECT_EQ(CRect(-1, -1, rcClient.Width() + 1, rcClient.Height() + 2), rcHost);
}

// ---- the task tree ----

class TaskTreeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pOwner = SharedHost::s_pOwner;
        m_pOwner->Messages.clear();
        ASSERT_TRUE(m_dlg.Create(SharedHost::s_pHost));
        m_dlg.m_pOwnerWnd = m_pOwner;
        m_dlg.SetWindowPos(NULL, 0, 0, 300, 400, SWP_NOZORDER);
        // The root is inserted directly and must be stored before InsertLabelItem is called, since
        // that takes no parent and puts the label under m_hRootItem.
        m_dlg.m_hRootItem = m_dlg.m_ctrlTree.InsertItem(L"Tasks", 0, 0);
        m_hLabel = m_dlg.InsertLabelItem(L"Work");
        // One task carries a window pointer and the other null, so both kinds of item data can be
        // checked.
        m_hTaskA = m_dlg.InsertTaskItem(L"Photos", m_hLabel, 1, m_pOwner);
        m_hTaskB = m_dlg.InsertTaskItem(L"Music", m_hLabel, 2, nullptr);
        PumpPending();
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
    }
    CTreeCtrl& Tree() { return m_dlg.m_ctrlTree; }
    void Show(bool bShow)
    {
        m_dlg.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        // Pumping lets messages posted by the change arrive before the caller looks at the
        // recorder.
        PumpPending();
    }

    COwnerRecorder* m_pOwner = nullptr;
    CDlgTreeTab m_dlg;
    HTREEITEM m_hLabel = NULL, m_hTaskA = NULL, m_hTaskB = NULL;
};

TEST_F(TaskTreeDialog, NodesSitWhereTheyBelongWithTheirImagesAndTabs)
{
    EXPECT_EQ(m_dlg.m_hRootItem, Tree().GetParentItem(m_hLabel));
    EXPECT_EQ(m_hLabel, Tree().GetParentItem(m_hTaskA));
    const struct {
        HTREEITEM Item;
        int Image;
        DWORD_PTR Data;
    } cases[] = {
        {m_hLabel, 0, 0},
        {m_hTaskA, 1, reinterpret_cast<DWORD_PTR>(m_pOwner)},
        {m_hTaskB, 2, 0},
    };
    for (const auto& c : cases) {
        TVITEMW item = {};
        item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_HANDLE;
        item.hItem = c.Item;
        ASSERT_TRUE(Tree().GetItem(&item));
        EXPECT_EQ(c.Image, item.iImage);
        EXPECT_EQ(c.Image, item.iSelectedImage);
        EXPECT_EQ(c.Data, (DWORD_PTR)item.lParam);
    }
    // The whole 64-bit pointer comes back.
    EXPECT_EQ(static_cast<CWnd*>(m_pOwner), reinterpret_cast<CWnd*>(Tree().GetItemData(m_hTaskA)));
}

TEST_F(TaskTreeDialog, TheTreeFillsTheDialogWithoutLinesInItsOwnFont)
{
    // Without TVS_NONEVENHEIGHT the tree rounds its row height down to even.
    EXPECT_EQ(CDlgTreeTab::kItemHeight & ~1, Tree().GetItemHeight());
    EXPECT_EQ(0u, Tree().GetStyle() & TVS_HASLINES);
    LOGFONTW lf = {};
    ASSERT_NE(0, ::GetObjectW((HFONT)Tree().SendMessage(WM_GETFONT), sizeof(lf), &lf));
    EXPECT_EQ(std::wstring(L"Segoe UI"), std::wstring(lf.lfFaceName));
    // A positive lfHeight asks for a cell height; a negative one would ask for a character height.
    EXPECT_EQ(15, lf.lfHeight);
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);
    CRect rcDialog, rcTree;
    m_dlg.GetClientRect(&rcDialog);
    Tree().GetWindowRect(&rcTree);
    m_dlg.ScreenToClient(&rcTree);
    EXPECT_EQ(rcDialog, rcTree);
}

TEST_F(TaskTreeDialog, TheSelectedNodeIsAlwaysBold)
{
    Tree().SelectItem(m_hTaskA);
    EXPECT_TRUE(IsBold(Tree(), m_hTaskA));
    Tree().SelectItem(m_hTaskB);
    EXPECT_FALSE(IsBold(Tree(), m_hTaskA));
    EXPECT_TRUE(IsBold(Tree(), m_hTaskB));
    // Two selections give exactly two messages, so changing the bold state announces nothing by
    // itself. The recorder was emptied before the nodes were inserted, so the insertions announced
    // nothing either.
    EXPECT_EQ(2u, m_pOwner->Count(WM_TREE_SELCHANGED));
}

TEST_F(TaskTreeDialog, ShowingTheDialogAnnouncesTheSelectionExactlyOnce)
{
    Tree().SelectItem(m_hTaskA);
    Show(true);
    Show(false);
    m_pOwner->Messages.clear();
    // The recorder is not cleared between rounds, so the count is a running total: 1, then 2. A
    // message sent on hiding in round one would make the second count 3.
    for (int round = 1; round <= 2; round++) {
        Show(true);
        EXPECT_EQ((size_t)round, m_pOwner->Count(WM_TREE_SELCHANGED));
        EXPECT_EQ(m_hTaskA, Tree().GetSelectedItem());
        EXPECT_TRUE(IsBold(Tree(), m_hTaskA));
        EXPECT_FALSE(m_dlg.m_bMuteSelChange);
        Show(false);
    }
}

// A task name too long for the pane ends in an ellipsis inside it, clear of
// its edge (the tree cut it off at the edge, mid-letter); names that fit
// are drawn as the tree draws them.
TEST_F(TaskTreeDialog, ANameTooLongForThePaneEndsInAnEllipsisInsideIt)
{
    const HTREEITEM hLong = m_dlg.InsertTaskItem(L"Quarterly WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", m_hLabel, 1, nullptr);
    Tree().Expand(m_dlg.m_hRootItem, TVE_EXPAND);
    Tree().Expand(m_hLabel, TVE_EXPAND);
    // Selecting another node keeps the long name's row free of bold text and the selection's
    // highlight.
    Tree().SelectItem(m_hTaskB);
    m_dlg.SetWindowPos(NULL, 0, 0, 200, 300, SWP_NOZORDER);
    Show(true);
    // Repaints the tree at once, captures its window and measures the ink between two x positions
    // of one row. The row is taken in full width and trimmed by a pixel at top and bottom, so that
    // neighbouring rows do not count.
    auto rowInk = [&](HTREEITEM hItem, int left, int right) {
        Tree().RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        controlstest::PumpFor(50);
        controlstest::WindowPixels pixels(Tree().GetSafeHwnd());
        CRect row;
        Tree().GetItemRect(hItem, &row, FALSE);
        return treetest::InkIn(pixels.Canvas(), left, row.top + 1, right, row.bottom - 1);
    };
    CRect client, label;
    Tree().GetClientRect(&client);
    Tree().GetItemRect(hLong, &label, TRUE);
    // Guards the premise: if the name fitted, the checks below would say nothing about the
    // ellipsis.
    ASSERT_GT(label.right, client.right) << "the name is longer than the pane";
    // With a client 200 wide, columns 198 and 199 must be blank while 170 to 197 must hold some
    // ink.
    EXPECT_EQ(0, rowInk(hLong, client.right - 2, client.right)) << "clear of the edge";
    EXPECT_GT(rowInk(hLong, client.right - 30, client.right - 2), 0) << "the name reaches near it";
    EXPECT_GT(rowInk(hLong, label.left, label.left + 40), 0) << "its start is written";
    Show(false);
}

TEST_F(TaskTreeDialog, ShowingTheDialogWithNothingSelectedAnnouncesNothing)
{
    // Starting hidden makes the next call a real change from hidden to shown.
    Show(false);
    m_pOwner->Messages.clear();
    Show(true);
    EXPECT_EQ(0u, m_pOwner->Count(WM_TREE_SELCHANGED));
    // Showing the dialog must not select a node of its own accord either.
    EXPECT_EQ(nullptr, Tree().GetSelectedItem());
}

}  // namespace
