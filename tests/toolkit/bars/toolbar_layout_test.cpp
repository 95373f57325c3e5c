// Toolbar sizing and placing with buttons of known sizes: the size of the
// button area docked and at a side, rows wrapped for a floating width (and
// the search for the narrowest width with as many rows), separators that
// never start a row, the overflow of a docked bar going into the chevron,
// a docked vertical bar as one column, and the remembered floating width.
#include <gtest/gtest.h>

#include "ExtBarContentExpandButton.h"
#include "ToolbarTestFrame.h"

#include <algorithm>
#include <map>

using namespace bartest;

namespace {

// A button of a fixed size: separators are 6 pixels across the row and
// the default size along it; others take their size from the bar's table.
class CFixedButton : public CExtBarButton {
public:
    CFixedButton(CExtToolControlBar* pBar, UINT nCmdID, CSize size) : CExtBarButton(pBar, nCmdID, 0), m_size(size) {}
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override
    {
        (void)dc;
        ++m_nMeasured;
        CSize size = m_size;
        if (IsSeparator())
            size = bHorz ? CSize(6, sizePreCalc.cy) : CSize(sizePreCalc.cx, 6);
        SetSize(size);
        return size;
    }
    CSize m_size;
    int m_nMeasured = 0;
};

// A toolbar of fixed-size buttons (23 x 22 unless the table says other),
// with or without a chevron.
class CLayoutToolbar : public CExtToolControlBar {
public:
    std::map<UINT, CSize> m_sizes;
    bool m_bNoChevron = false;
    CExtBarButton* OnCreateBarCommandBtn(UINT nCmdID, UINT nStyle) override
    {
        (void)nStyle;
        const auto it = m_sizes.find(nCmdID);
        return new CFixedButton(this, nCmdID, it != m_sizes.end() ? it->second : CSize(23, 22));
    }
    CExtBarContentExpandButton* OnCreateContentExpandButton() override
    {
        return m_bNoChevron ? NULL : CExtToolControlBar::OnCreateContentExpandButton();
    }
};

std::vector<UINT> Ids(int nCount, UINT nFirst = 1)
{
    std::vector<UINT> ids;
    for (int i = 0; i < nCount; i++)
        ids.push_back(nFirst + (UINT)i);
    return ids;
}

// The indexes whose wrap flag of the layout kind is set.
std::vector<int> WrapsOf(CExtToolControlBar& bar, int nKind)
{
    std::vector<int> wraps;
    for (int i = 0; i < bar.GetButtonsCount(); i++) {
        if (bar.GetButton(i)->IsWrap(nKind))
            wraps.push_back(i);
    }
    return wraps;
}

const int kFloat = CExtToolControlBar::layoutKindFloating;

} // namespace

// ---- sizing without a window ----

TEST(ToolbarSize, TwoDefaultButtonsDockedInARow)
{
    struct Case {
        const char* name;
        DWORD dwAlign;
        bool bChevron;
        bool bVertical;
        CSize sizeExpected;
    };
    const Case cases[] = {
        // 46 + half the row gap of 6.
        {"top, no chevron", CBRS_ALIGN_TOP, false, false, CSize(49, 22)},
        // The chevron of a docked bar counts like any button: 11 more.
        {"top, chevron", CBRS_ALIGN_TOP, true, false, CSize(60, 22)},
        // A docked vertical bar is one column: 2 x 22 + the gap of 6.
        {"left, no chevron", CBRS_ALIGN_LEFT, false, true, CSize(23, 50)},
    };
    for (const Case& c : cases) {
        CLayoutToolbar bar;
        bar.m_dwStyle = c.dwAlign;
        bar.m_bNoChevron = !c.bChevron;
        const std::vector<UINT> ids = Ids(2);
        ASSERT_TRUE(bar.SetButtons(ids.data(), 2));
        EXPECT_EQ(bar.CalcSize(c.bVertical), c.sizeExpected) << c.name;
    }
}

TEST(ToolbarSize, AnEmptyBarIsTheDefaultButtonSize)
{
    CLayoutToolbar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP;
    EXPECT_EQ(bar.CalcSize(false), CSize(23, 22));
    EXPECT_EQ(bar.GetDefaultButtonSize(), CSize(23, 22));
}

TEST(ToolbarSize, TenButtonsWrapFourFourTwoAtWidth100)
{
    CLayoutToolbar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP;
    bar.m_bNoChevron = true;
    const std::vector<UINT> ids = Ids(10);
    ASSERT_TRUE(bar.SetButtons(ids.data(), 10));
    // Without a window the bar lays out as floating: wrapping is allowed.
    EXPECT_EQ(bar.WrapHorizontal(100), 3);
    EXPECT_EQ(WrapsOf(bar, kFloat), (std::vector<int>{3, 7}));
    // Rows: 92 wide (+3), three rows of 22 with two gaps of 6.
    EXPECT_EQ(bar.CalcSize(false), CSize(95, 78));
    struct Case {
        int nWidth;
        int nRows;
    };
    const Case cases[] = {{92, 3}, {91, 4}, {69, 4}, {68, 5}, {230, 1}, {229, 2}, {11, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(bar.WrapHorizontal(c.nWidth), c.nRows) << c.nWidth;
}

TEST(ToolbarSize, ASeparatorNeverStartsARow)
{
    CLayoutToolbar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP;
    bar.m_bNoChevron = true;
    const UINT ids[] = {1, 2, 3, 4, 0, 5, 6};
    ASSERT_TRUE(bar.SetButtons(ids, 7));
    EXPECT_EQ(bar.WrapHorizontal(92), 2);
    // The separator stays at the end of the first row and ends it.
    EXPECT_EQ(WrapsOf(bar, kFloat), (std::vector<int>{4}));
    // The wrapping separator takes no width: the rows are 92 and 46.
    EXPECT_EQ(bar.CalcSize(false), CSize(95, 50));
}

TEST(ToolbarSize, ASeparatorAtTheStartTakesNoWidth)
{
    CLayoutToolbar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP;
    bar.m_bNoChevron = true;
    const UINT ids[] = {0, 1, 2};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    EXPECT_EQ(bar.WrapHorizontal(46), 1);
    EXPECT_EQ(bar.CalcSize(false), CSize(49, 22));
}

TEST(ToolbarSize, HiddenButtonsAndTheirSeparatorsTakeNoPlace)
{
    CLayoutToolbar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP;
    bar.m_bNoChevron = true;
    const UINT ids[] = {1, 0, 2, 3};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    bar.GetButton(2)->ModifyStyle(CExtBarButton::styleHidden);
    // The separator before the hidden button goes with it.
    EXPECT_EQ(bar.CalcSize(false), CSize(49, 22));
    EXPECT_TRUE(bar.IsButtonSkipped(1));
    EXPECT_TRUE(bar.IsButtonSkipped(2));
    EXPECT_FALSE(bar.IsButtonSkipped(3));
}

TEST(ToolbarSize, EveryPassMeasuresTheButtonsAgain)
{
    CLayoutToolbar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP;
    bar.m_bNoChevron = true;
    const std::vector<UINT> ids = Ids(3);
    ASSERT_TRUE(bar.SetButtons(ids.data(), 3));
    bar.CalcSize(false);
    bar.CalcSize(false);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(static_cast<CFixedButton*>(bar.GetButton(i))->m_nMeasured, 2) << i;
}

TEST(ToolbarSize, OnePassMeasuresEachButtonOnceHoweverOftenItsSearchesAsk)
{
    CLayoutToolbar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC;
    bar.m_bNoChevron = true;
    const std::vector<UINT> ids = Ids(10);
    ASSERT_TRUE(bar.SetButtons(ids.data(), 10));
    // A sizing pass wraps, sizes and searches: each button is measured
    // once in it; the next pass measures again.
    const CSize size = bar.CalcLayout(LM_HORZ, 100);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(static_cast<CFixedButton*>(bar.GetButton(i))->m_nMeasured, 1) << i;
    EXPECT_EQ(size, bar.CalcLayout(LM_HORZ, 100));
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(static_cast<CFixedButton*>(bar.GetButton(i))->m_nMeasured, 2) << i;
    // Style changes show in the next pass: three hidden buttons leave two
    // rows instead of three.
    for (int i = 0; i < 3; i++)
        bar.GetButton(i)->SetStyle(bar.GetButton(i)->GetStyle() | CExtBarButton::styleHidden);
    EXPECT_EQ(size.cy - 28, bar.CalcLayout(LM_HORZ, 100).cy);
}

// ---- placing in a window outside a frame ----

namespace {

// A toolbar in a plain parent window (outside any frame) whose client area
// gets an exact size.
class ToolbarPlacing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Parent", WS_POPUP | WS_CLIPCHILDREN,
                                      CRect(0, 0, 600, 400), NULL, 0));
        m_bar.m_nOptions |= CExtControlBar::optionOutsideFrame;
    }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd() != NULL)
            m_bar.DestroyWindow();
        m_parent.DestroyWindow();
        PumpPending();
    }
    void CreateBar(DWORD dwAlign, const std::vector<UINT>& ids)
    {
        ASSERT_TRUE(m_bar.Create(L"Bar", &m_parent, 0xE801, WS_CHILD | WS_VISIBLE | dwAlign));
        ASSERT_TRUE(m_bar.SetButtons(ids.data(), (int)ids.size()));
    }
    // Gives the bar a client area of the size and lays it out.
    void SizeClient(int cx, int cy)
    {
        CRect rcWnd, rcClient;
        // A window of some size first: a zero-sized one has no frame to measure.
        m_bar.SetWindowPos(NULL, 0, 0, 300, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bar.GetWindowRect(&rcWnd);
        m_bar.GetClientRect(&rcClient);
        m_bar.SetWindowPos(NULL, 0, 0, cx + rcWnd.Width() - rcClient.Width(), cy + rcWnd.Height() - rcClient.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bar.GetClientRect(&rcClient);
        ASSERT_EQ(rcClient.Size(), CSize(cx, cy));
        m_bar.RecalcButtonsLayout();
    }
    std::vector<UINT> HiddenIds()
    {
        std::vector<UINT> ids;
        CExtBarContentExpandButton* pChevron = m_bar.GetContentExpandButton();
        for (INT_PTR i = 0; pChevron != NULL && i < pChevron->m_arrHiddenButtons.GetSize(); i++)
            ids.push_back(pChevron->m_arrHiddenButtons[i]->GetCmdID(false));
        return ids;
    }
    CWnd m_parent;
    CLayoutToolbar m_bar;
};

} // namespace

TEST_F(ToolbarPlacing, AllButtonsFitInOneRowCentredWithTheChevronAtTheEnd)
{
    CreateBar(CBRS_ALIGN_TOP, {1, 0, 2});
    SizeClient(100, 26);
    EXPECT_EQ(m_bar.GetButtonRect(0), CRect(0, 2, 23, 24));
    EXPECT_EQ(m_bar.GetButtonRect(1), CRect(23, 2, 29, 24));
    EXPECT_EQ(m_bar.GetButtonRect(2), CRect(29, 2, 52, 24));
    EXPECT_EQ(m_bar.GetButtonRect(3), CRect(89, 0, 100, 26));
    EXPECT_TRUE(m_bar.GetButton(3)->IsVisible());
    EXPECT_TRUE(HiddenIds().empty());
    EXPECT_TRUE(m_bar.GetContentExpandButton()->m_bEmptyContent);
    // Outside a frame the chevron is disabled while it holds nothing.
    EXPECT_TRUE(m_bar.GetButton(3)->IsDisabled());
}

TEST_F(ToolbarPlacing, ALastButtonTenPixelsShortGoesIntoTheChevron)
{
    CreateBar(CBRS_ALIGN_TOP, {1, 2, 3});
    // 69 for the buttons and 11 for the chevron, 10 short.
    SizeClient(70, 22);
    EXPECT_EQ(HiddenIds(), (std::vector<UINT>{3}));
    EXPECT_FALSE(m_bar.GetButton(2)->IsVisible());
    EXPECT_TRUE(m_bar.GetButton(0)->IsVisible());
    EXPECT_TRUE(m_bar.GetButton(1)->IsVisible());
    EXPECT_FALSE(m_bar.GetContentExpandButton()->m_bEmptyContent);
    EXPECT_FALSE(m_bar.GetButton(3)->IsDisabled());
    // Room again: everything shows and the chevron empties.
    SizeClient(80, 22);
    EXPECT_TRUE(HiddenIds().empty());
    EXPECT_TRUE(m_bar.GetButton(2)->IsVisible());
}

TEST_F(ToolbarPlacing, WhatDoesNotFitGoesIntoTheChevronInBarOrder)
{
    m_bar.m_sizes[2] = CSize(8, 22);
    m_bar.m_sizes[4] = CSize(30, 22);
    CreateBar(CBRS_ALIGN_TOP, {1, 2, 0, 3, 4});
    struct Case {
        int cx;
        std::vector<UINT> hidden;
    };
    // 23 + 8 + 6 + 23 + 30 = 90, and 11 for the chevron.
    const Case cases[] = {
        {101, {}},
        {100, {4}},
        {71, {4}},
        {70, {3, 4}}, // the separator left at the end is hidden, not listed
        {42, {3, 4}},
        {41, {2, 0, 3, 4}}, // a separator between two hidden buttons joins the list
        {34, {2, 0, 3, 4}},
        {33, {1, 0, 3, 4}}, // the first button no longer fits, the small one does
    };
    for (const Case& c : cases) {
        SizeClient(c.cx, 22);
        EXPECT_EQ(HiddenIds(), c.hidden) << c.cx;
        int nRight = 0;
        for (int i = 0; i < 5; i++) {
            if (m_bar.GetButton(i)->IsVisible())
                nRight = std::max(nRight, (int)m_bar.GetButtonRect(i).right);
        }
        EXPECT_LE(nRight, c.cx - 11) << c.cx;
    }
}

TEST_F(ToolbarPlacing, ADanglingSeparatorIsHiddenWithTheButtonAfterIt)
{
    CreateBar(CBRS_ALIGN_TOP, {1, 2, 0, 3});
    // 23 + 23 + 6 + 23 = 75 and the chevron: the last button does not fit.
    SizeClient(70, 22);
    EXPECT_EQ(HiddenIds(), (std::vector<UINT>{3}));
    EXPECT_FALSE(m_bar.GetButton(2)->IsVisible());
    EXPECT_FALSE(m_bar.GetButton(3)->IsVisible());
}

TEST_F(ToolbarPlacing, ADockedVerticalBarIsOneColumnWhateverItsWrapFlags)
{
    CreateBar(CBRS_ALIGN_LEFT, {1, 2, 0, 3});
    m_bar.GetButton(0)->SetWrap(kFloat, true);
    m_bar.GetButton(1)->SetWrap(CExtToolControlBar::layoutKindVertical, true);
    SizeClient(27, 200);
    int nTop = 0;
    for (int i = 0; i < 4; i++) {
        const CRect rc = m_bar.GetButtonRect(i);
        EXPECT_EQ(rc.top, nTop) << i;
        // Centred across the column.
        EXPECT_EQ(rc.left, (27 - rc.Width()) / 2) << i;
        nTop = rc.bottom;
    }
    EXPECT_EQ(m_bar.GetButtonRect(2).Height(), 6);
    // The chevron is at the bottom, 11 high.
    EXPECT_EQ(m_bar.GetButtonRect(4), CRect(0, 189, 27, 200));
}

TEST_F(ToolbarPlacing, ALeadingSeparatorIsNeverShown)
{
    CreateBar(CBRS_ALIGN_TOP, {0, 1, 2});
    SizeClient(100, 22);
    EXPECT_FALSE(m_bar.GetButton(0)->IsVisible());
    EXPECT_EQ(m_bar.GetButtonRect(1).left, 0);
}

TEST_F(ToolbarPlacing, ABarWithoutButtonsOrWindowLaysNothingOut)
{
    CLayoutToolbar headless;
    headless.RecalcButtonsLayout();
    CreateBar(CBRS_ALIGN_TOP, {});
    SizeClient(50, 22);
    EXPECT_EQ(m_bar.GetButtonsCount(), 0);
}

// ---- in a frame: docked, floating ----

namespace {

class ToolbarInFrame : public SharedHostTest {
protected:
    static void SetUpTestSuite()
    {
        s_pBar = new CLayoutToolbar;
        const std::vector<UINT> ids = Ids(10, kCmdFirst);
        s_pHost = NewToolbarHost(CRect(100, 80, 700, 380), s_pBar, ids.data(), (int)ids.size());
    }
    static void TearDownTestSuite()
    {
        SharedHostTest::TearDownTestSuite();
        delete s_pBar;
        s_pBar = NULL;
    }
    static CLayoutToolbar* s_pBar;
};
CLayoutToolbar* ToolbarInFrame::s_pBar = NULL;

} // namespace

TEST_F(ToolbarInFrame, DockedAtTheTopTheBarIsOneRowWithItsChevron)
{
    EXPECT_TRUE(s_pBar->IsDockedAtTop());
    const CSize size = s_pBar->CalcFixedLayout(FALSE, TRUE);
    CRect rcWnd, rcClient;
    s_pBar->GetWindowRect(&rcWnd);
    s_pBar->GetClientRect(&rcClient);
    // Ten buttons, the chevron, half the gap, and the non-client frame.
    EXPECT_EQ(size.cx, 230 + 11 + 3 + rcWnd.Width() - rcClient.Width());
    EXPECT_EQ(size.cy, 22 + rcWnd.Height() - rcClient.Height());
    EXPECT_EQ(rcWnd.Size(), size);
    EXPECT_FALSE(s_pBar->IsContentOverflowing());
    for (int i = 0; i < 10; i++)
        EXPECT_TRUE(s_pBar->GetButton(i)->IsVisible()) << i;
    EXPECT_EQ(s_pBar->GetButtonRect(0).TopLeft(), CPoint(0, 0));
}

TEST_F(ToolbarInFrame, FloatingTheRowsFollowTheWidthAndTheNarrowestWidthIsKept)
{
    s_pHost->FloatControlBar(s_pBar, CPoint(200, 200));
    PumpPending();
    ASSERT_TRUE(s_pBar->IsFloating());
    const CSize size = s_pBar->CalcDynamicLayout(100, LM_HORZ | LM_COMMIT);
    // Three rows of four, four and two: 92 + 3 + 1 wide, 78 + 1 high.
    EXPECT_EQ(WrapsOf(*s_pBar, kFloat), (std::vector<int>{3, 7}));
    EXPECT_EQ(size, CSize(96, 79));
    EXPECT_EQ(s_pBar->m_nMRUWidth, 96u);
    EXPECT_EQ(s_pBar->m_sizeFloated, CSize(96, 79));
    // Laid out in its window, the rows start at (2, 1) and the chevron hides.
    s_pBar->RecalcButtonsLayout();
    EXPECT_EQ(s_pBar->GetButtonRect(0).TopLeft(), CPoint(2, 1));
    EXPECT_EQ(s_pBar->GetButtonRect(4).TopLeft(), CPoint(2, 1 + 22 + 6));
    EXPECT_FALSE(s_pBar->GetButton(10)->IsVisible());
    // Asked for a height, the bar widens until it fits.
    const CSize sizeTall = s_pBar->CalcDynamicLayout(50, LM_HORZ | LM_LENGTHY | LM_COMMIT);
    EXPECT_LE(sizeTall.cy, 51);
    s_pHost->DockControlBar(s_pBar, AFX_IDW_DOCKBAR_TOP);
    s_pHost->LayoutNow();
    EXPECT_TRUE(s_pBar->IsDockedAtTop());
}

TEST_F(ToolbarInFrame, TheRememberedFloatingWidthIsAtLeastTwoButtons)
{
    CLayoutToolbar bar;
    bar.m_bNoChevron = true;
    const UINT ids[] = {kCmdFirst};
    CToolbarTestFrame* pHost = NewToolbarHost(CRect(100, 420, 400, 520), &bar, ids, 1);
    ASSERT_NE(pHost, nullptr);
    HostHolder holder(pHost);
    pHost->FloatControlBar(&bar, CPoint(150, 450));
    PumpPending();
    ASSERT_TRUE(bar.IsFloating());
    const CSize size = bar.CalcDynamicLayout(10, LM_HORZ | LM_COMMIT);
    EXPECT_EQ(size.cx, 23 + 3 + 1);
    EXPECT_EQ(bar.m_sizeFloated.cx, 46);
}

TEST_F(ToolbarInFrame, AFloatingBarWithOnlyTheChevronShowsNothing)
{
    CLayoutToolbar bar;
    CToolbarTestFrame* pHost = NewToolbarHost(CRect(100, 420, 400, 520), &bar, NULL, 0);
    ASSERT_NE(pHost, nullptr);
    HostHolder holder(pHost);
    ASSERT_TRUE(bar.SetButtons(NULL, 0));
    ASSERT_TRUE(bar.InitContentExpandButton());
    pHost->FloatControlBar(&bar, CPoint(150, 450));
    PumpPending();
    ASSERT_TRUE(bar.IsFloating());
    bar.RecalcButtonsLayout();
    EXPECT_FALSE(bar.GetButton(0)->IsVisible());
}
