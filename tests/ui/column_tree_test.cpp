// The column tree of the results view: item texts rebuilt field by field,
// the "left|right" split, sideways scrolling of header and tree by the host's
// own scroll bar, the first column's minimum width, and the inner tree's
// notifications reaching the dialog's owner.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ColumnTreeCtrl.h"
#include "DlgTreeCtrl.h"
#include "TreeDialogTestSupport.h"

namespace {

using treetest::COwnerRecorder;
using treetest::CHostWindow;
using treetest::OpenResultsTree;
using controlstest::PumpPending;

// The column widths in the cases are chosen around a host this wide: 150 + 100 fits, 300 + 300 +
// 300 does not, and the fitted-column cases assert a client width between 360 and 450. A change
// here has to keep all of these true.
const int kHostWidth = 400;
const int kHostHeight = 300;

// Fixture in which each case gets a fresh dialog but shares one host and one owner recorder. Open
// must run before Columns() or the helpers built on it are used, since they need live windows.
class ColumnTree : public ::testing::Test {
protected:
    // One shown host for all cases: destroying a shown top-level window is
    // slow without a window manager.
    static void SetUpTestSuite()
    {
        s_pHost = new CHostWindow(kHostWidth, kHostHeight);
        s_pOwner = new COwnerRecorder;
    }
    static void TearDownTestSuite()
    {
        delete s_pHost;
        delete s_pOwner;
        s_pHost = nullptr;
        s_pOwner = nullptr;
    }
    // The recorder outlives the cases, so messages left by the previous one would spoil the counts
    // and the empty check.
    void SetUp() override { s_pOwner->Messages.clear(); }
    void TearDown() override
    {
        // The window goes while the shared host still exists. A case that destroyed its last
        // dialog itself leaves a null handle here and nothing to do.
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
    }
    // Takes one width per column, in column order. ASSERT_TRUE returns from the function it stands
    // in, so this helper has to return void.
    void Open(const std::vector<int>& widths) { ASSERT_TRUE(OpenResultsTree(m_dlg, *s_pHost, s_pOwner, widths)); }

    CColumnTreeCtrl& Columns() { return m_dlg.m_ctrlTree; }
    int HostWidth()
    {
        CRect rc;
        Columns().GetClientRect(&rc);
        return rc.Width();
    }
    // Left edge of a child of the host, in the host's client coordinates.
    int ChildLeft(CWnd& child)
    {
        // GetWindowRect gives screen coordinates, so they are mapped back to the host. A child
        // scrolled 15 pixels to the left yields -15.
        CRect rc;
        child.GetWindowRect(&rc);
        Columns().ScreenToClient(&rc);
        return rc.left;
    }
    void Scroll(UINT nCode, int nPos = 0)
    {
        // Sends what a scroll bar control sends its parent: the code in the low word, the thumb
        // position in the high word, the bar's handle in lParam. The position therefore has 16
        // bits.
        Columns().SendMessage(WM_HSCROLL, MAKEWPARAM(nCode, nPos), (LPARAM)Columns().m_horScroll.GetSafeHwnd());
        PumpPending();
    }
    void SetColumnWidth(int nColumn, int cx)
    {
        HDITEMW hdi = {};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = cx;
        // Going through the header raises its item-changing and item-changed notifications, which
        // let the host refuse or follow the new width. It raises no begin-track notification, so
        // it does not count as a drag by the user.
        Columns().GetHeaderCtrl().SetItem(nColumn, &hdi);
        PumpPending();
    }
    int ColumnWidth(int nColumn)
    {
        HDITEMW hdi = {};
        hdi.mask = HDI_WIDTH;
        // Asks the header for the width in force, which can differ from the one last requested
        // when the host refused it.
        Columns().GetHeaderCtrl().GetItem(nColumn, &hdi);
        return hdi.cxy;
    }

    static CHostWindow* s_pHost;
    static COwnerRecorder* s_pOwner;
    // A case that opens several dialogs reuses this object, and destroys the window before the
    // next Open.
    CDlgTreeCtrl m_dlg;
};
CHostWindow* ColumnTree::s_pHost = nullptr;
COwnerRecorder* ColumnTree::s_pOwner = nullptr;

// ---- texts ----

struct SFieldCase {
    const wchar_t* Before;
    int Column;
    const wchar_t* Text; // null counts as empty
    const wchar_t* After;
};

TEST_F(ColumnTree, SetItemTextRebuildsEveryFieldFollowedByATab)
{
    // Four columns mean that each result has exactly four fields and four tabs. "a" with X in
    // column 3 becomes a, two empty fields and X, while the fields e and f of a six-field text are
    // dropped.
    Open({150, 60, 60, 60});
    const SFieldCase cases[] = {
        {L"a\tb\tc\td\t", 2, L"X", L"a\tb\tX\td\t"},
        {L"a\tb\tc\td\t", 0, L"name", L"name\tb\tc\td\t"},
        {L"a", 3, L"X", L"a\t\t\tX\t"},
        {L"a\tb", 0, L"Z", L"Z\tb\t\t\t"},
        {L"a\tb\tc\td\t", 1, nullptr, L"a\t\tc\td\t"},
        {L"a\tb\tc\td\te\tf\t", 1, L"Y", L"a\tY\tc\td\t"},
        {L"", 1, L"12|34", L"\t12|34\t\t\t"},
    };
    for (const SFieldCase& c : cases) {
        // The text goes straight into the inner tree, so a case can start from one that lacks its
        // closing tab or has too many fields.
        HTREEITEM hItem = Columns().GetTreeCtrl().InsertItem(c.Before);
        Columns().SetItemText(hItem, c.Column, c.Text);
        EXPECT_EQ(std::wstring(c.After), std::wstring((LPCWSTR)Columns().GetTreeCtrl().GetItemText(hItem)))
            << "before \"" << std::wstring(c.Before).size() << " chars\", column " << c.Column;
    }
}

TEST_F(ColumnTree, AnItemFieldIsTheTextBetweenTabsAndEmptyWhenMissing)
{
    // With "a\tb\tc\t", field 3 is the empty piece after the last tab and field 4 lies past the
    // end. Both read as empty, and so does a null text.
    const struct {
        const wchar_t* Text;
        int Field;
        const wchar_t* Expected;
    } cases[] = {
        {L"a\tb\tc\t", 0, L"a"}, {L"a\tb\tc\t", 2, L"c"}, {L"a\tb\tc\t", 3, L""},
        {L"a\tb\tc\t", 4, L""},  {L"a", 0, L"a"},         {L"a", 1, L""},
        {L"\t\tx", 2, L"x"},     {nullptr, 0, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.Expected), CColumnTreeCtrl::ItemField(c.Text, c.Field)) << c.Field;
}

TEST_F(ColumnTree, OnlyTheFirstBarSplitsATwoValueText)
{
    // The result is true only when there is text before the first bar: "|34" has a bar but returns
    // false, with 34 on the right. Without a bar the whole text goes to the right.
    const struct {
        const wchar_t* Text;
        bool Split;
        const wchar_t* Left;
        const wchar_t* Right;
    } cases[] = {
        {L"12|34", true, L"12", L"34"},
        {L"|34", false, L"", L"34"},
        {L"12|", true, L"12", L""},
        {L"12|34|56", true, L"12", L"34|56"},
        {L"||", false, L"", L"|"},
        {L"plain", false, L"", L"plain"},
        {L"", false, L"", L""},
    };
    for (const auto& c : cases) {
        // The question marks show that both outputs are written in every case, even when the
        // function returns false.
        std::wstring strLeft = L"?", strRight = L"?";
        EXPECT_EQ(c.Split, CColumnTreeCtrl::SplitTwoValues(c.Text, strLeft, strRight)) << c.Text;
        EXPECT_EQ(std::wstring(c.Left), strLeft) << c.Text;
        EXPECT_EQ(std::wstring(c.Right), strRight) << c.Text;
    }
}

// ---- layout and scrolling ----

TEST_F(ColumnTree, InitializeMakesHeaderTreeAndScrollBarOnce)
{
    Open({150, 100});
    EXPECT_EQ(CColumnTreeCtrl::kHeaderId, Columns().GetHeaderCtrl().GetDlgCtrlID());
    EXPECT_EQ(CColumnTreeCtrl::kTreeId, Columns().GetTreeCtrl().GetDlgCtrlID());
    EXPECT_EQ(CColumnTreeCtrl::kScrollBarId, Columns().m_horScroll.GetDlgCtrlID());
    EXPECT_EQ(9, Columns().m_xIndent);
    EXPECT_GT(Columns().m_cyHeader, 0);
    EXPECT_EQ(250, Columns().m_cxTotal);
    const HWND hTree = Columns().GetTreeCtrl().GetSafeHwnd();
    // Open has already initialized the control. A second call must keep the existing windows,
    // which the unchanged tree handle shows.
    Columns().Initialize();
    EXPECT_EQ(hTree, Columns().GetTreeCtrl().GetSafeHwnd());
    // The host moves the whole tree window sideways, so the tree must not scroll horizontally by
    // itself.
    EXPECT_NE(0u, Columns().GetTreeCtrl().GetStyle() & TVS_NOHSCROLL);
    EXPECT_NE(0u, Columns().GetTreeCtrl().GetStyle() & TVS_FULLROWSELECT);
    // Without TVS_NONEVENHEIGHT the tree rounds its row height down to even.
    EXPECT_EQ(CDlgTreeCtrl::kItemHeight & ~1, Columns().GetTreeCtrl().GetItemHeight());
}

TEST_F(ColumnTree, ColumnsThatFitHideTheBarAndKeepTheOffsetAtZero)
{
    Open({150, 100});
    EXPECT_FALSE(Columns().m_horScroll.IsWindowVisible());
    // The message is sent although the bar is hidden: with 250 pixels of columns in a wider host
    // the range is empty, so the offset has to stay at 0.
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(0, Columns().m_xOffset);
    EXPECT_EQ(0, ChildLeft(Columns().GetHeaderCtrl()));
    EXPECT_EQ(0, ChildLeft(Columns().GetTreeCtrl()));
}

// Columns that follow the host's width: short of room the shrink columns
// give way in order (the last columns stay in sight); with room to spare the
// grow column widens to what it wants and the stretch column takes the
// rest; once the user sizes a column, the widths are the user's.
TEST_F(ColumnTree, FittedColumnsFollowTheWidthUntilTheUserSizesOne)
{
    CColumnTreeCtrl::SColumnFit fit;
    fit.StretchColumn = 0;
    fit.GrowColumn = 2;
    fit.GrowWant = 150;
    // Each pair is a column and the width it may shrink to, in the order in which they give way.
    fit.Shrink = {{0, 120}, {2, 100}};
    struct SFitCase {
        const char* What;
        std::vector<int> Own;
        // The client width is known only after Open, so the expectation is a function of it.
        std::vector<int> (*Expected)(int nWidth);
    };
    const SFitCase cases[] = {
        {"short of room", {250, 60, 140, 80},
         [](int w) {
             // For a client width of 396 the columns are 134 short: the first gives its full 130
             // and stops at 120, the third gives the other 4, and the result is 120, 60, 136, 80.
             const int nShort = 250 + 60 + 140 + 80 - w;
             const int nFromFirst = std::min(nShort, 250 - 120);
             return std::vector<int>{250 - nFromFirst, 60, 140 - (nShort - nFromFirst), 80};
         }},
        {"room to spare", {100, 60, 80, 40}, [](int w) { return std::vector<int>{w - 60 - 150 - 40, 60, 150, 40}; }},
    };
    for (const SFitCase& c : cases) {
        Open(c.Own);
        const int nWidth = HostWidth();
        // Above 360 the columns fit with both shrink columns at their minimum, and the second
        // case's 350 leaves room to spare. Below 450 the first case's 530 is short of room.
        ASSERT_GT(nWidth, 120 + 60 + 100 + 80) << c.What;
        ASSERT_LT(nWidth, 100 + 60 + 150 + 40 + 100) << c.What;
        Columns().SetColumnFit(fit);
        PumpPending();
        std::vector<int> widths;
        for (int i = 0; i < 4; i++) widths.push_back(ColumnWidth(i));
        EXPECT_EQ(c.Expected(nWidth), widths) << c.What;
        EXPECT_EQ(nWidth, Columns().m_cxTotal) << c.What;
        EXPECT_FALSE(Columns().m_horScroll.IsWindowVisible()) << c.What;
        m_dlg.DestroyWindow();
    }
    Open({100, 60, 80, 40});
    Columns().SetColumnFit(fit);
    // A header sends this when a drag begins. Setting a width from code does not, so the case
    // sends it by hand to stand for the user.
    NMHEADERW begin = {};
    begin.hdr.hwndFrom = Columns().GetHeaderCtrl().GetSafeHwnd();
    begin.hdr.idFrom = 1;
    begin.hdr.code = HDN_BEGINTRACKW;
    Columns().SendMessage(WM_NOTIFY, 1, (LPARAM)&begin);
    SetColumnWidth(2, 90);
    EXPECT_EQ(90, ColumnWidth(2)) << "the user's width stays";
    // A new layout would widen column 2 back to 150 if the fit were still in force.
    Columns().RepositionControls();
    EXPECT_EQ(90, ColumnWidth(2));
}

TEST_F(ColumnTree, LineScrollingMovesFifteenPixelsWithinTheRange)
{
    Open({300, 300, 300});
    ASSERT_TRUE(Columns().m_horScroll.IsWindowVisible());
    // The largest offset brings the right edge of the columns to the right edge of the host: 500
    // for a client width of 400.
    const int nMax = 900 - HostWidth(); // the tree has no vertical bar
    // The steps build on each other, each starting from the offset the one before left. With a
    // width of 400 and a maximum of 500, a page left from the end gives 100 and a page right from
    // 0 gives 400. Thumb tracking moves the view at once, so the later thumb position of 200
    // changes nothing, and 5000 is cut to the maximum.
    const struct {
        UINT Code;
        int Pos;
        int Expected;
    } steps[] = {
        {SB_LINERIGHT, 0, 15},
        {SB_LINERIGHT, 0, 30},
        {SB_LINELEFT, 0, 15},
        {SB_LINELEFT, 0, 0},
        {SB_LINELEFT, 0, 0},
        {SB_RIGHT, 0, nMax},
        {SB_LINERIGHT, 0, nMax},
        {SB_PAGELEFT, 0, std::max(0, nMax - HostWidth())},
        {SB_LEFT, 0, 0},
        {SB_PAGERIGHT, 0, std::min(nMax, HostWidth())},
        {SB_THUMBTRACK, 100, 100},
        {SB_THUMBPOSITION, 200, 100},
        {SB_ENDSCROLL, 0, 100},
        {SB_THUMBTRACK, 5000, nMax},
    };
    for (const auto& s : steps) {
        Scroll(s.Code, s.Pos);
        EXPECT_EQ(s.Expected, Columns().m_xOffset) << "code " << s.Code;
        // Header and tree must move by the same amount, or the titles would no longer stand above
        // their columns.
        EXPECT_EQ(-s.Expected, ChildLeft(Columns().GetHeaderCtrl())) << "code " << s.Code;
        EXPECT_EQ(-s.Expected, ChildLeft(Columns().GetTreeCtrl())) << "code " << s.Code;
    }
}

TEST_F(ColumnTree, NarrowedColumnsHideTheBarAndReturnTheOffsetToZero)
{
    Open({300, 300, 300});
    Scroll(SB_RIGHT);
    ASSERT_GT(Columns().m_xOffset, 0);
    // After this step the columns still take 620 pixels and need the bar. Only the next one brings
    // them to 340, which fits, so the offset left from the far right has to return to 0.
    SetColumnWidth(2, 20);
    SetColumnWidth(1, 20);
    EXPECT_EQ(340, Columns().m_cxTotal);
    EXPECT_EQ(0, Columns().m_xOffset);
    EXPECT_FALSE(Columns().m_horScroll.IsWindowVisible());
    EXPECT_EQ(0, ChildLeft(Columns().GetTreeCtrl()));
}

TEST_F(ColumnTree, TheBarSitsAtTheBottomAndTheTreeEndsAboveIt)
{
    Open({300, 300, 300});
    CRect rcHost, rcBar, rcTree;
    Columns().GetClientRect(&rcHost);
    Columns().m_horScroll.GetWindowRect(&rcBar);
    Columns().ScreenToClient(&rcBar);
    Columns().GetTreeCtrl().GetWindowRect(&rcTree);
    Columns().ScreenToClient(&rcTree);
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    // The bar spans the full width of the host at the system's bar height, and the tree fills what
    // remains between the header and the bar.
    EXPECT_EQ(CRect(0, rcHost.bottom - h, rcHost.right, rcHost.bottom), rcBar);
    EXPECT_EQ(Columns().m_cyHeader, rcTree.top);
    EXPECT_EQ(rcHost.bottom - h, rcTree.bottom);
}

TEST_F(ColumnTree, AnExpansionThatBringsTheTreesVerticalBarLaysOutAgain)
{
    Open({150});
    const int W = HostWidth();
    SetColumnWidth(0, W - 5); // fits until the tree needs its vertical bar
    ASSERT_FALSE(Columns().m_horScroll.IsWindowVisible());
    HTREEITEM hRoot = m_dlg.InsertRootItem(L"root", 0);
    // Sixty rows are far more than the host's height can show, so opening the root forces a
    // vertical bar. While the root is closed they take no room.
    for (int i = 0; i < 60; i++)
        m_dlg.InsertItem((L"item " + std::to_wstring(i)).c_str(), 0, NULL, NULL, 0);
    Columns().GetTreeCtrl().Expand(hRoot, TVE_EXPAND);
    PumpPending();
    ASSERT_NE(0u, Columns().GetTreeCtrl().GetStyle() & WS_VSCROLL);
    EXPECT_TRUE(Columns().m_horScroll.IsWindowVisible());
    Scroll(SB_RIGHT);
    // The vertical bar takes its width from the view. If it is 17 wide and W is 400, columns of
    // 395 face 383 visible pixels, so the largest offset is 12.
    EXPECT_EQ(W - 5 + ::GetSystemMetrics(SM_CXVSCROLL) - W, Columns().m_xOffset);
    Columns().GetTreeCtrl().Expand(hRoot, TVE_COLLAPSE);
    PumpPending();
    EXPECT_FALSE(Columns().m_horScroll.IsWindowVisible());
    EXPECT_EQ(0, Columns().m_xOffset);
}

TEST_F(ColumnTree, TheFirstColumnIsNeverNarrowedBelowItsMinimum)
{
    Open({150, 100});
    SetColumnWidth(0, 40);
    // A width below the minimum is refused, not raised to the minimum: after asking for 40 the
    // column keeps its earlier 150. The 120 that follows is accepted.
    EXPECT_EQ(150, ColumnWidth(0));
    SetColumnWidth(0, 120);
    EXPECT_EQ(120, ColumnWidth(0));
    EXPECT_EQ(220, Columns().m_cxTotal);
    SetColumnWidth(1, 5); // other columns take any width
    EXPECT_EQ(5, ColumnWidth(1));
}

// ---- notifications ----

TEST_F(ColumnTree, SelectionAndExpansionReachTheOwnerAsTreeMessages)
{
    Open({150, 100});
    HTREEITEM hRoot = m_dlg.InsertRootItem(L"root\tx\t", 0);
    HTREEITEM hChild = m_dlg.InsertItem(L"child\ty\t", 0, NULL, NULL, 0);
    ASSERT_NE(nullptr, hChild);
    // Building the tree may already have sent messages; only those from the steps below are to
    // count.
    s_pOwner->Messages.clear();

    Columns().GetTreeCtrl().Expand(hRoot, TVE_EXPAND);
    PumpPending();
    const treetest::SOwnerMessage* pExpand = s_pOwner->Last(WM_TREE_ITEMEXPAND);
    ASSERT_NE(nullptr, pExpand);
    // Only the low byte is compared with the action; lParam carries the item.
    EXPECT_EQ((WPARAM)TVE_EXPAND, pExpand->WParam & 0xFF);
    EXPECT_EQ((LPARAM)hRoot, pExpand->LParam);
    // The item really opened, so passing the notification on to the owner did not block the
    // expansion.
    EXPECT_TRUE(Columns().GetTreeCtrl().GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);

    Columns().GetTreeCtrl().SelectItem(hChild);
    PumpPending();
    EXPECT_EQ(1u, s_pOwner->Count(WM_TREE_SELCHANGED));
}

TEST_F(ColumnTree, NoMessageIsSentWithoutAnOwner)
{
    Open({150, 100});
    // Cleared before the first item goes in, so inserting, expanding and selecting are all
    // covered. The recorder itself still exists and would show a stray message.
    m_dlg.m_pOwnerWnd = nullptr;
    HTREEITEM hRoot = m_dlg.InsertRootItem(L"root", 0);
    HTREEITEM hChild = m_dlg.InsertItem(L"child", 0, NULL, NULL, 0);
    Columns().GetTreeCtrl().Expand(hRoot, TVE_EXPAND);
    Columns().GetTreeCtrl().SelectItem(hChild);
    PumpPending();
    EXPECT_TRUE(s_pOwner->Messages.empty());
}

TEST_F(ColumnTree, NotificationsComeFromTheHostsOwnControlId)
{
    Open({150, 100});
    // The dialog sees the inner tree's notifications as control 1007's.
    HTREEITEM hRoot = m_dlg.InsertRootItem(L"root", 0);
    m_dlg.InsertItem(L"child", 0, NULL, NULL, 0);
    // Subclass the dialog's procedure to watch WM_NOTIFY.
    static std::vector<std::pair<UINT_PTR, HWND>>* s_pSeen = nullptr;
    // A lambda used as a window procedure cannot capture, so it reaches the old procedure and the
    // list through static variables.
    static WNDPROC s_pfnOld = nullptr;
    std::vector<std::pair<UINT_PTR, HWND>> seen;
    s_pSeen = &seen;
    s_pfnOld = (WNDPROC)::SetWindowLongPtrW(
        m_dlg.GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)(WNDPROC)[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_NOTIFY && s_pSeen != nullptr) {
                const NMHDR* p = reinterpret_cast<const NMHDR*>(l);
                s_pSeen->push_back({p->idFrom, p->hwndFrom});
            }
            // Each message still goes on to the dialog's own procedure, so the dialog behaves as
            // usual while it is watched.
            return ::CallWindowProcW(s_pfnOld, h, m, w, l);
        });
    Columns().GetTreeCtrl().Expand(hRoot, TVE_EXPAND);
    PumpPending();
    ::SetWindowLongPtrW(m_dlg.GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)s_pfnOld);
    // The list is local to this case while the pointer is static, so it must not be left pointing
    // there.
    s_pSeen = nullptr;
    ASSERT_FALSE(seen.empty());
    for (const auto& s : seen) {
        // Both the id and the window handle must be the host's; the inner tree's own id and handle
        // must not show through.
        EXPECT_EQ((UINT_PTR)IDC_TREE_DIALOG_TREE, s.first);
        EXPECT_EQ(Columns().GetSafeHwnd(), s.second);
    }
}

// ---- repainting after a folder opens ----

struct SRepaintCase {
    const char* Name;
    int Row;          // index among the 60 rows under the open root
    bool InClosedFolder; // a child of that row, the row a closed folder
    bool Repainted;
};

TEST_F(ColumnTree, OnlyTheRowsFromAShownItemDownAreRepainted)
{
    const SRepaintCase cases[] = {
        {"a shown row", 2, false, true},
        {"a row below the shown ones", 59, false, false},
        {"a row inside a closed folder", 2, true, false},
    };
    for (const SRepaintCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Open({150});
        CTreeCtrl& tree = Columns().GetTreeCtrl();
        HTREEITEM hRoot = m_dlg.InsertRootItem(L"root", 0);
        std::vector<HTREEITEM> rows;
        for (int i = 0; i < 60; i++)
            rows.push_back(m_dlg.InsertItem((L"item " + std::to_wstring(i)).c_str(), 0, NULL, NULL, 0));
        // The chosen row gets a child and is never expanded, so this item exists but has no place
        // on screen.
        HTREEITEM hInner = m_dlg.InsertItem(L"inner", 0, rows[c.Row], NULL, 0);
        tree.Expand(hRoot, TVE_EXPAND);
        PumpPending();
        // Paints what is still pending, so that the update region read below comes from
        // InvalidateRowsFrom alone. Pumping messages between that call and the reading would paint
        // the region away.
        tree.UpdateWindow();
        const HTREEITEM hItem = c.InClosedFolder ? hInner : rows[c.Row];
        Columns().InvalidateRowsFrom(hItem);
        CRect rcUpdate, rcClient, rcRow;
        tree.GetClientRect(&rcClient);
        const bool bRepainted = ::GetUpdateRect(tree.GetSafeHwnd(), &rcUpdate, FALSE) != FALSE;
        EXPECT_EQ(c.Repainted, bRepainted);
        if (c.Repainted && bRepainted) {
            // FALSE asks for the rectangle of the whole row, not just its text. The call fails for
            // an item that is not visible, so it is made only for the repainted case.
            ASSERT_TRUE(tree.GetItemRect(hItem, &rcRow, FALSE));
            EXPECT_EQ(rcRow.top, rcUpdate.top) << "the rows above stay as they are";
            // Down to the tree's end; its last pixel row may lie under the
            // host's border, outside what can be repainted.
            EXPECT_GE(rcUpdate.bottom + 1, rcClient.bottom);
        }
        m_dlg.DestroyWindow();
    }
}

}  // namespace
