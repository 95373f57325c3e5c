// Test runs alone: reads the tree's pixels from the screen and gives the tree the keyboard focus.
// The rows the column tree paints itself: a selected row's colours with and
// without the focus, "left : right" cells, a leading bar, a column too narrow
// for its margins, the shaded fifth column and bold rows.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ColumnTreeCtrl.h"
#include "DlgTreeCtrl.h"
#include "FrameTab.h"
#include "TreeDialogTestSupport.h"

namespace {

using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::WindowPixels;
using treetest::CHostWindow;
using treetest::COwnerRecorder;
using treetest::InkIn;
using treetest::OpenResultsTree;

// Column layout: label 150, column 1 80, two-value column 200, single-value
// column 200, a 13-pixel column, the shaded column 5 100.
const std::vector<int> kWidths = {150, 80, 200, 200, 13, 100};
const int kColumn2 = 230, kColumn3 = 430, kColumn4 = 630, kColumn5 = 643;

// Left, middle and right of a two-value cell of column x, width cx.
struct SCell {
    int L, M, R;
};
SCell CellOf(int x, int cx)
{
    SCell c;
    c.L = x + 6;
    c.R = x + cx - 9;
    c.M = c.L + (c.R - c.L) / 2 - 4;
    return c;
}

class ColumnTreePaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pHost.reset(new CHostWindow(800, 300, L"Column tree"));
        m_pOwner.reset(new COwnerRecorder);
        ::SetForegroundWindow(m_pHost->GetSafeHwnd());
        ASSERT_TRUE(OpenResultsTree(m_dlg, *m_pHost, m_pOwner.get(), kWidths));
        m_hRoot = m_dlg.InsertRootItem(L"Folder\tA\t12|34\t|56\tWWW\t\t", 0);
        m_hPlain = m_dlg.InsertItem(L"Plain\tB\tBBBB|BBBB\t\t\t\t", 0, NULL, NULL, 0);
        m_hBold = m_dlg.InsertItem(L"Plain\tB\tBBBB|BBBB\t\t\t\t", 0, NULL, NULL, 0);
        m_dlg.SetItemBold(m_hBold, TVIS_BOLD);
        m_hAfterBold = m_dlg.InsertItem(L"Plain\tB\tBBBB|BBBB\t\t\t\t", 0, NULL, NULL, 0);
        Tree().Expand(m_hRoot, TVE_EXPAND);
        // The selection lives on the last row, away from the probed ones.
        m_hLast = m_dlg.InsertItem(L"Last\t\t\t\t\t\t", 0, NULL, NULL, 0);
        Tree().SelectItem(m_hLast);
        PumpPending();
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        m_pHost.reset();
        m_pOwner.reset();
    }

    CTreeCtrl& Tree() { return m_dlg.Tree(); }
    CRect RowOf(HTREEITEM hItem)
    {
        CRect rc;
        Tree().GetItemRect(hItem, &rc, FALSE);
        return rc;
    }
    std::unique_ptr<WindowPixels> Paint()
    {
        Tree().RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpFor(50);
        return std::unique_ptr<WindowPixels>(new WindowPixels(Tree().GetSafeHwnd()));
    }
    int Ink(WindowPixels& pixels, HTREEITEM hItem, int left, int right)
    {
        const CRect rc = RowOf(hItem);
        return InkIn(pixels.Canvas(), left, rc.top + 1, right, rc.bottom - 1);
    }

    std::unique_ptr<CHostWindow> m_pHost;
    std::unique_ptr<COwnerRecorder> m_pOwner;
    CDlgTreeCtrl m_dlg;
    HTREEITEM m_hRoot = NULL, m_hPlain = NULL, m_hBold = NULL, m_hAfterBold = NULL, m_hLast = NULL;
};

TEST_F(ColumnTreePaint, ATwoValueCellShowsTheLeftValueRightAlignedThenTheSeparatorThenTheRightValue)
{
    auto pixels = Paint();
    const SCell c = CellOf(kColumn2, kWidths[2]);
    EXPECT_EQ(0, Ink(*pixels, m_hRoot, c.L, c.M - 30)) << "12 is right-aligned in the left half";
    EXPECT_GT(Ink(*pixels, m_hRoot, c.M - 25, c.M), 0) << "12 ends at the middle";
    EXPECT_GT(Ink(*pixels, m_hRoot, c.M + 2, c.M + 12), 0) << "the colon";
    EXPECT_GT(Ink(*pixels, m_hRoot, c.M + 12, c.M + 40), 0) << "34 after the separator";
    EXPECT_EQ(0, Ink(*pixels, m_hRoot, c.M + 60, c.R)) << "nothing further right";
    qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tasktabs", L"column_tree_rows.png"), pixels->Canvas().Handle(),
                            700, 150);
}

// The owner may shorten a two-value cell's values to the rooms its column
// leaves each: they are drawn as it gives them back.
TEST_F(ColumnTreePaint, AnOwnersFitterShortensATwoValueCellToItsRooms)
{
    std::vector<int> columns, leftRooms, rightRooms;
    m_dlg.m_ctrlTree.m_valuePairFitter = [&](HDC, int column, std::wstring& left, std::wstring& right, int leftRoom,
                                             int rightRoom) {
        columns.push_back(column);
        leftRooms.push_back(leftRoom);
        rightRooms.push_back(rightRoom);
        if (left == L"BBBB" && right == L"BBBB") {
            left = L"12";
            right = L"34";
        }
    };
    auto pixels = Paint();
    m_dlg.m_ctrlTree.m_valuePairFitter = nullptr;
    ASSERT_FALSE(columns.empty());
    const SCell c = CellOf(kColumn2, kWidths[2]);
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(2, columns[i]);
        EXPECT_EQ(c.M - c.L, leftRooms[i]);
        EXPECT_EQ(kColumn2 + kWidths[2] - 7 - (c.M + 12), rightRooms[i]);
    }
    const CRect root = RowOf(m_hRoot), plain = RowOf(m_hPlain);
    int differing = 0;
    for (int y = 1; y < root.Height() - 1; ++y)
        for (int x = kColumn2; x < kColumn3; ++x)
            differing += pixels->Pixel(x, root.top + y) != pixels->Pixel(x, plain.top + y) ? 1 : 0;
    EXPECT_EQ(0, differing) << "BBBB : BBBB drawn as the fitter's 12 : 34";
}

TEST_F(ColumnTreePaint, ATextBeginningWithABarShowsTheRestLeftAlignedWithoutSeparator)
{
    auto pixels = Paint();
    const SCell c = CellOf(kColumn3, kWidths[3]);
    EXPECT_GT(Ink(*pixels, m_hRoot, c.L, c.L + 20), 0);
    EXPECT_EQ(0, Ink(*pixels, m_hRoot, c.L + 30, c.R));
}

TEST_F(ColumnTreePaint, AColumnNarrowerThanItsMarginsIsNotDrawn)
{
    auto pixels = Paint();
    EXPECT_EQ(0, Ink(*pixels, m_hRoot, kColumn4, kColumn4 + kWidths[4]));
}

TEST_F(ColumnTreePaint, TheFifthColumnOfAnUnselectedRowIsShaded)
{
    auto pixels = Paint();
    const CRect rc = RowOf(m_hPlain);
    EXPECT_EQ(RGB(253, 251, 251), pixels->Pixel(kColumn5 + 50, rc.CenterPoint().y));
    EXPECT_EQ(RGB(253, 251, 251), pixels->Pixel(kColumn5 + 2, rc.top + 2));
}

TEST_F(ColumnTreePaint, BoldRowsDrawEveryColumnBold)
{
    auto pixels = Paint();
    const SCell c = CellOf(kColumn2, kWidths[2]);
    EXPECT_GT(Ink(*pixels, m_hBold, c.L, c.R), Ink(*pixels, m_hPlain, c.L, c.R));
    EXPECT_GT(Ink(*pixels, m_hBold, 0, kWidths[0]), Ink(*pixels, m_hPlain, 0, kWidths[0]));
    EXPECT_GT(Ink(*pixels, m_hBold, kWidths[0], kColumn2), Ink(*pixels, m_hPlain, kWidths[0], kColumn2));
}

// The tree view may hand its DC over with the font of the row it painted
// last still selected: every row's columns are in the row's own font.
TEST_F(ColumnTreePaint, APlainRowAfterABoldRowIsDrawnInTheTreesFont)
{
    auto pixels = Paint();
    const SCell c = CellOf(kColumn2, kWidths[2]);
    EXPECT_EQ(Ink(*pixels, m_hAfterBold, c.L, c.R), Ink(*pixels, m_hPlain, c.L, c.R));
    EXPECT_EQ(Ink(*pixels, m_hAfterBold, kWidths[0], kColumn2), Ink(*pixels, m_hPlain, kWidths[0], kColumn2));
    EXPECT_EQ(Ink(*pixels, m_hAfterBold, 0, kWidths[0]), Ink(*pixels, m_hPlain, 0, kWidths[0]));
}

TEST_F(ColumnTreePaint, ASelectedRowIsFramedAndFilledInItsSelectionColour)
{
    // Without the focus: the pale grey.
    m_pHost->SetFocus();
    PumpPending();
    auto pixels = Paint();
    const CRect rc = RowOf(m_hLast);
    const int y = rc.CenterPoint().y;
    EXPECT_EQ(RGB(247, 247, 247), pixels->Pixel(kColumn3 + 100, y));
    EXPECT_EQ(RGB(247, 247, 247), pixels->Pixel(kColumn5 + 50, y)) << "no shading on a selected row";
    EXPECT_EQ(RGB(247, 247, 247), pixels->Pixel(2, rc.top)) << "the top line runs from the left edge";
    EXPECT_EQ(RGB(247, 247, 247), pixels->Pixel(2, rc.bottom - 1)) << "the bottom line too";
    const CRect rcRowAbove = RowOf(m_hBold);
    EXPECT_EQ(RGB(253, 251, 251), pixels->Pixel(kColumn5 + 50, rcRowAbove.CenterPoint().y)) << "unselected neighbour";

    // With the focus: the light blue.
    Tree().SetFocus();
    PumpPending();
    ASSERT_EQ(Tree().GetSafeHwnd(), ::GetFocus());
    pixels = Paint();
    EXPECT_EQ(RGB(203, 232, 246), pixels->Pixel(kColumn3 + 100, y));
    EXPECT_EQ(RGB(203, 232, 246), pixels->Pixel(2, rc.top));
    qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tasktabs", L"column_tree_selected.png"),
                            pixels->Canvas().Handle(), 780, 150);
}

TEST_F(ColumnTreePaint, RowsShowTheSameIconsAsATreeDrawingFromTheSystemList)
{
    // Kinds of icons on two levels, selected and not, with and without focus.
    const HTREEITEM hFolder = m_dlg.InsertItem(L"docs\tC\t\t\t\t\t", CFrameTab::ShellIconIndex(L"docs", FILE_ATTRIBUTE_DIRECTORY),
                                               m_hRoot, NULL, 0);
    HTREEITEM hFiles[3] = {};
    const wchar_t* names[] = {L"a.txt", L"b.exe", L"c.qlmunknown"};
    for (int i = 0; i < 3; ++i)
        hFiles[i] = m_dlg.InsertItem((std::wstring(names[i]) + L"\t\t\t\t\t\t").c_str(),
                                     CFrameTab::ShellIconIndex(names[i], FILE_ATTRIBUTE_NORMAL), hFolder, NULL, 0);
    Tree().Expand(hFolder, TVE_EXPAND);
    SHFILEINFOW sfi = {};
    HIMAGELIST hSystem = (HIMAGELIST)::SHGetFileInfoW(L"C:\\", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    ASSERT_NE(nullptr, hSystem);
    HIMAGELIST hRoom = TreeView_GetImageList(Tree().GetSafeHwnd(), TVSIL_NORMAL);
    ASSERT_NE(hSystem, hRoom);
    const struct {
        HTREEITEM Selected;
        bool TreeFocused;
    } cases[] = {{m_hLast, false}, {hFiles[1], false}, {hFiles[1], true}, {hFolder, true}};
    for (const auto& c : cases) {
        Tree().SelectItem(c.Selected);
        if (c.TreeFocused)
            Tree().SetFocus();
        else
            m_pHost->SetFocus();
        PumpPending();
        auto ours = Paint();
        TreeView_SetImageList(Tree().GetSafeHwnd(), hSystem, TVSIL_NORMAL);
        auto system = Paint();
        TreeView_SetImageList(Tree().GetSafeHwnd(), hRoom, TVSIL_NORMAL);
        CRect rc;
        Tree().GetClientRect(&rc);
        int nDiffering = 0, nFirstX = -1, nFirstY = -1;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                if (ours->Pixel(x, y) != system->Pixel(x, y) && nDiffering++ == 0)
                    nFirstX = x, nFirstY = y;
        EXPECT_EQ(0, nDiffering) << "first at " << nFirstX << ", " << nFirstY << "; selected row "
                                 << RowOf(c.Selected).top << ", tree focused " << c.TreeFocused;
        if (&c == &cases[2])
            qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tasktabs", L"column_tree_icons.png"),
                                    ours->Canvas().Handle(), 400, rc.bottom);
    }
}

// ---- folders that fill as they open ----

// Stands in for a task tab: it fills a folder when it opens, taking out the
// placeholder, putting the folder's rows in under the still closed folder
// and marking the rows from the folder down to repaint.
// The rows are narrower than the folders', so that the tree's widest row,
// which repaints everything when it changes, stays the same.
class CFillingOwner : public CWnd {
public:
    explicit CFillingOwner(CDlgTreeCtrl& dlg) : m_dlg(dlg)
    {
        CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    }
    ~CFillingOwner() override
    {
        if (m_hWnd != NULL)
            DestroyWindow();
    }
    // Rows the next folder gets.
    int Rows = 12;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TREE_ITEMEXPAND)
            return CWnd::WindowProc(message, wParam, lParam);
        const HTREEITEM hFolder = reinterpret_cast<HTREEITEM>(lParam);
        CTreeCtrl& tree = m_dlg.Tree();
        const HTREEITEM hFirst = tree.GetChildItem(hFolder);
        if ((wParam & TVE_EXPAND) == 0 || hFirst == NULL || tree.GetItemText(hFirst) != L".")
            return 0;
        m_dlg.DeleteChildren(hFolder);
        for (int i = 0; i < Rows; i++) {
            const std::wstring text = L"f" + std::to_wstring(i) + L"\tB\t" + std::to_wstring(i) + L"|34\t\t\t";
            const HTREEITEM hItem = m_dlg.InsertItem(text.c_str(), 0, hFolder, NULL, 1);
            if (i % 3 == 0)
                m_dlg.SetItemBold(hItem, TVIS_BOLD);
        }
        m_dlg.m_ctrlTree.InvalidateRowsFrom(hFolder);
        return 0;
    }

private:
    CDlgTreeCtrl& m_dlg;
};

class FolderOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pHost.reset(new CHostWindow(800, 300, L"Folders"));
        m_pOwner.reset(new CFillingOwner(m_dlg));
        ::SetForegroundWindow(m_pHost->GetSafeHwnd());
        ASSERT_TRUE(OpenResultsTree(m_dlg, *m_pHost, m_pOwner.get(), kWidths));
        const HTREEITEM hRoot = m_dlg.InsertRootItem(L"Root\t\t\t\t\t\t", 0);
        for (int i = 0; i < 60; i++) {
            const std::wstring text = L"folder " + std::to_wstring(i) + L" with a long name\tA\t1|2\t\t\t\t";
            m_hFolders.push_back(m_dlg.InsertItem(text.c_str(), 0, NULL, NULL, 1));
            m_dlg.InsertItem(L".", -1, m_hFolders.back(), NULL, 0);
        }
        Tree().Expand(hRoot, TVE_EXPAND);
        PumpPending();
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        m_pHost.reset();
        m_pOwner.reset();
    }
    CTreeCtrl& Tree() { return m_dlg.Tree(); }
    // Differing pixels between the tree as it shows now and as it shows
    // when painted again from scratch.
    int StalePixels()
    {
        WindowPixels now(Tree().GetSafeHwnd());
        Tree().RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpFor(50);
        WindowPixels fresh(Tree().GetSafeHwnd());
        CRect rc;
        Tree().GetClientRect(&rc);
        int n = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                n += now.Pixel(x, y) != fresh.Pixel(x, y);
        return n;
    }

    std::unique_ptr<CHostWindow> m_pHost;
    std::unique_ptr<CFillingOwner> m_pOwner;
    CDlgTreeCtrl m_dlg;
    std::vector<HTREEITEM> m_hFolders;
};

TEST_F(FolderOpening, AFolderFilledAsItOpensShowsTheSameAsATreePaintedAgain)
{
    // Opening a folder out of sight leaves the shown rows as they were (a
    // folder that turns out empty does not open at all), so nothing but what
    // was to repaint before is to repaint after. Opening a folder below them
    // scrolls it into sight: the tree view decides what to repaint.
    const struct {
        const char* Name;
        int Folder;      // which of the 60 folders opens
        int FirstShown;  // the folder shown at the top
        int Rows;        // rows the folder gets
        int Pending;     // a folder whose row was to repaint before, or -1
        int Repaints;    // 1 or 0: something is to repaint after; -1: not asked
    } cases[] = {
        {"a shown folder", 3, 0, 12, -1, 1},
        {"a folder below the shown rows", 50, 0, 12, -1, -1},
        {"a folder above the shown rows", 4, 20, 12, -1, 0},
        {"a folder above the shown rows, a shown row was to repaint", 6, 20, 12, 22, 1},
        {"a shown folder that turns out empty", 5, 0, 0, -1, -1},
        {"an empty folder below the shown rows", 51, 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const HTREEITEM hFolder = m_hFolders[c.Folder];
        m_pOwner->Rows = c.Rows;
        TreeView_SelectSetFirstVisible(Tree().GetSafeHwnd(), m_hFolders[c.FirstShown]);
        Tree().RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpPending();
        CRect rcPending;
        if (c.Pending >= 0) {
            ASSERT_TRUE(Tree().GetItemRect(m_hFolders[c.Pending], &rcPending, FALSE));
            Tree().InvalidateRect(&rcPending, FALSE);
        }
        EXPECT_EQ(c.Rows != 0, Tree().Expand(hFolder, TVE_EXPAND) != FALSE);
        unsigned nRows = 0;
        for (HTREEITEM h = Tree().GetChildItem(hFolder); h != NULL; h = Tree().GetNextSiblingItem(h))
            nRows++;
        EXPECT_EQ((unsigned)c.Rows, nRows) << "the folder holds its rows";
        CRect rcUpdate, rcCommon;
        const bool bRepaints = ::GetUpdateRect(Tree().GetSafeHwnd(), &rcUpdate, FALSE) != FALSE;
        if (c.Repaints >= 0) {
            EXPECT_EQ(c.Repaints == 1, bRepaints);
        }
        if (c.Pending >= 0) {
            EXPECT_TRUE(rcCommon.IntersectRect(&rcUpdate, &rcPending)) << "what was to repaint still is";
        }
        PumpFor(50);
        EXPECT_EQ(0, StalePixels());
        Tree().Expand(hFolder, TVE_COLLAPSE);
        PumpPending();
    }
}

}  // namespace

// A root naming two long places alike but for their last folders: drawn
// whole and cut at its end, both show the same start; each path shortened
// in its middle, the last folders show.
TEST_F(ColumnTreePaint, ARootNamingTwoPathsShowsTheLastFoldersOfBoth)
{
    const std::wstring start = L"D:\\Work\\Projects\\Reports\\Quarterly\\Consolidated\\Statements\\2026\\";
    const std::wstring left = start + L"left";
    const std::wstring right = start + L"right";
    const std::wstring other = start + L"other";
    auto paintedRoot = [&](bool asPaths, const std::wstring& second) {
        m_dlg.ClearItems();
        const HTREEITEM hRoot = asPaths ? m_dlg.InsertPathsRootItem(left, second, 0)
                                        : m_dlg.InsertRootItem((left + L", " + second).c_str(), 0);
        Tree().SelectItem(NULL);
        auto pixels = Paint();
        const CRect rc = RowOf(hRoot);
        std::vector<COLORREF> row;
        for (int y = rc.top + 1; y < rc.bottom - 1; ++y)
            for (int x = 0; x < kColumn5 + kWidths[5]; ++x) row.push_back(pixels->Pixel(x, y));
        return row;
    };
    EXPECT_EQ(paintedRoot(false, right), paintedRoot(false, other)) << "cut at the end, the two look alike";
    EXPECT_NE(paintedRoot(true, right), paintedRoot(true, other)) << "shortened in the middle, they differ";
}

// A row with no text beside its label (the results' root, naming the
// places) draws its label across the whole row; a row with texts keeps it
// to its first column.
TEST_F(ColumnTreePaint, ALabelWithNoTextBesideItHasTheWholeRow)
{
    const std::wstring label = L"A label far longer than the first column of the tree it is shown in";
    const HTREEITEM hAlone = m_dlg.InsertItem((label + L"\t\t\t\t\t\t").c_str(), 0, NULL, NULL, 0);
    // The text of the 13-pixel column, too narrow to be drawn.
    const HTREEITEM hBeside = m_dlg.InsertItem((label + L"\t\t\t\tX\t\t").c_str(), 0, NULL, NULL, 0);
    auto pixels = Paint();
    EXPECT_GT(Ink(*pixels, hAlone, kWidths[0], kColumn4), 0) << "across the other columns";
    EXPECT_EQ(0, Ink(*pixels, hBeside, kWidths[0], kColumn4)) << "kept to the first column";

    // Columns wider than the tree is shown: the label keeps to what shows,
    // where the owner fits it (the root's paths keep their ends in sight).
    int room = 0;
    m_dlg.m_ctrlTree.m_labelFitter = [&](HDC, HTREEITEM hItem, const std::wstring& text, int width) {
        if (hItem == hAlone)
            room = width;
        return text;
    };
    m_dlg.SetWindowPos(NULL, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);
    PumpPending();
    Paint();
    m_dlg.m_ctrlTree.m_labelFitter = nullptr;
    CRect client, labelRect;
    Tree().GetClientRect(&client);
    Tree().GetItemRect(hAlone, &labelRect, TRUE);
    ASSERT_LT(client.Width(), kColumn5 + kWidths[5]) << "the columns go beyond what shows";
    EXPECT_GT(room, 0);
    EXPECT_LE(labelRect.left + room, client.right - 8);
}
