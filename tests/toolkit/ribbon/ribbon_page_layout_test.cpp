// The layout of a ribbon page under the fixed-metric test paint manager:
// the level range, the exact calls of group-wise stepping and collapsing
// (the page logs them), the caches of the last fit, button-wise stepping,
// a minimized ribbon, and the tabs shrunk to the band.
#include <gtest/gtest.h>

#include "RibbonTestPage.h"
#include "RibbonTestPaintManager.h"
#include "RibbonTestTree.h"

#include <memory>
#include <string>
#include <vector>

using namespace ribbonharness;

namespace {

typedef std::vector<std::string> Log;

// Groups "G1", "G2", … of three commands "Aaaa" with the default rules:
// 40 x 66 large (levels 10, 9), 46 x 22 small (8), 22 x 22 icon only (7
// and below). A group is 124 wide at 10 and 9 (126 with its spacing), 50
// at 8 (52) and 40 at 7 (42); the row adds its margins, 4.
std::unique_ptr<CExtRibbonNode> MakeDefaultTree(std::initializer_list<int> collapseLevels)
{
    std::unique_ptr<CExtRibbonNode> pRoot(new CExtRibbonNode(0, 0, NULL, 0, _T("root")));
    UINT nId = 42000;
    int nGroup = 1;
    for (int nCollapse : collapseLevels) {
        const CString strName = CString(_T("G")) + CString(std::to_string(nGroup++).c_str());
        CExtRibbonNodeGroup* pGroup = AddNode<CExtRibbonNodeGroup>(pRoot.get(), nId++, (CExtCustomizeCmdTreeNode*)NULL,
                                                                   (DWORD)0, (LPCTSTR)strName, (DWORD)0);
        pGroup->SetCollapseLevel(nCollapse);
        for (int i = 0; i < 3; i++)
            AddCommand(pGroup, nId++, _T("Aaaa"));
    }
    return pRoot;
}

class RibbonPageLayout : public ::testing::Test {
protected:
    RibbonTestPaintManagerScope m_pm;
    RibbonTestPageHost m_host;
    std::unique_ptr<CExtRibbonNode> m_pRoot;
    CRibbonTestPage& Page() { return m_host.m_page; }

    // A page of the width showing the tree, laid out once from a reset.
    void Show(std::unique_ptr<CExtRibbonNode> pRoot, int cx)
    {
        m_pRoot = std::move(pRoot);
        ASSERT_TRUE(m_host.Create(cx, RibbonTestMetrics::kGroupRowHeight));
        Page().ClearLog();
        ASSERT_TRUE(m_host.Build(*m_pRoot));
    }
    CExtRibbonButtonGroup* Group(int n) { return Page().GetGroupButton(n); }
    std::vector<CRect> GroupRects()
    {
        std::vector<CRect> rects;
        for (int i = 0; i < Page().GetGroupButtonCount(); i++)
            rects.push_back(Group(i)->GetRect());
        return rects;
    }
    std::vector<int> GroupLevels()
    {
        std::vector<int> levels;
        for (int i = 0; i < Page().GetGroupButtonCount(); i++)
            levels.push_back(Group(i)->GetChildButton(0)->RibbonILV_GetWrap());
        return levels;
    }
    std::vector<bool> Collapsed()
    {
        std::vector<bool> collapsed;
        for (int i = 0; i < Page().GetGroupButtonCount(); i++)
            collapsed.push_back(Group(i)->IsCollapsed());
        return collapsed;
    }
};

TEST_F(RibbonPageLayout, TheLevelRangeSpansTheRulesAndTheCollapseLevelsThatAreNotNegative)
{
    struct Case {
        std::initializer_list<int> collapse;
        int nLowest, nHighest;
    };
    const Case cases[] = {
        {{10, 10}, 7, 10},
        {{8, 10, 10}, 7, 10},
        {{3, 10}, 3, 10},
        {{-1, 12}, 7, 12},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CExtRibbonNode> pRoot = MakeDefaultTree(c.collapse);
        RibbonTestPageHost host;
        ASSERT_TRUE(host.Create(2000, RibbonTestMetrics::kGroupRowHeight));
        ASSERT_TRUE(host.Build(*pRoot));
        EXPECT_EQ(c.nLowest, host.m_page.m_nLevelLowest) << c.nHighest;
        EXPECT_EQ(c.nHighest, host.m_page.m_nLevelHighest) << c.nLowest;
    }
}

TEST_F(RibbonPageLayout, DefaultRulesStepTheGroupsDownFromTheRightUntilTheRowFits)
{
    Show(MakeDefaultTree({10, 10, 10, 10}), 400);
    // Level 10 measured once (4 x 126 + 4), level 9 changes no size, then
    // at level 8 the rightmost groups one at a time.
    EXPECT_EQ((Log{"G4 10 =0", "G3 10 =0", "G2 10 =0", "G1 10 =0", "measure 508", "G4 9 =0", "G3 9 =0",
                   "G2 9 =0", "G1 9 =0", "G4 8 =3", "measure 434", "G3 8 =3", "measure 360", "place"}),
              Page().m_log);
    // Level 9 reached every button without changing a size.
    EXPECT_EQ((std::vector<int>{9, 9, 8, 8}), GroupLevels());
    EXPECT_EQ(8, Page().m_nLastLevel);
    EXPECT_EQ(400, Page().m_nLastWidth);
    EXPECT_EQ(360, Page().m_nFittedWidth);
    // Each group 1 pixel after the previous one's spacing, its height the
    // tallest column (66) - 2 + its margins and caption (20), placed inside
    // the group margins of the row (which grew to 84 + 4).
    EXPECT_EQ((std::vector<CRect>{CRect(3, 2, 127, 86), CRect(129, 2, 253, 86), CRect(255, 2, 305, 86),
                                  CRect(307, 2, 357, 86)}),
              GroupRects());
}

TEST_F(RibbonPageLayout, WithoutAFitTheGroupsCollapseFromTheRightAndTheRestGoBackUp)
{
    // G1 collapses at level 8, G2 and G3 at 10: nothing fits into 100.
    Show(MakeDefaultTree({8, 10, 10}), 100);
    const Log expected = {
        // First pass: levels 10 to 7 without a fit.
        "G3 10 =0", "G2 10 =0", "G1 10 =0", "measure 382", "G3 9 =0", "G2 9 =0", "G1 9 =0", "G3 8 =3", "measure 308",
        "G2 8 =3", "measure 234", "G1 8 =3", "measure 160", "G3 7 =3", "measure 150", "G2 7 =3", "measure 140",
        "G1 7 =3", "measure 130",
        // Second pass: nothing at 10; at 9 G3 and G2 collapse (45 wide, 47
        // with spacing) and G1's buttons go back up to 9; at 8 G1 collapses;
        // at 7 nothing changes and the groups are placed as they are.
        "G3 10 c =0", "G2 10 c =0", "G1 10 c =0", "measure 130", "G3 9 c =1", "measure 135", "G2 9 c =1",
        "measure 140", "G1 9 c =3", "measure 224", "G3 8 c =0", "G2 8 c =0", "G1 8 c =1", "measure 145", "G3 7 c =0",
        "G2 7 c =0", "G1 7 c =0", "place"};
    EXPECT_EQ(expected, Page().m_log);
    EXPECT_EQ((std::vector<bool>{true, true, true}), Collapsed());
    EXPECT_EQ(100, Page().m_nLastWidth);
    EXPECT_EQ(CExtRibbonPage::layoutCacheUnset, Page().m_nFittedWidth);
    // Collapsed groups are 45 wide, each followed by its spacing twice.
    EXPECT_EQ((std::vector<CRect>{CRect(3, 2, 48, 86), CRect(52, 2, 97, 86), CRect(101, 2, 146, 86)}), GroupRects());
}

TEST_F(RibbonPageLayout, TheSameWidthAgainMeasuresAndPlacesNothing)
{
    Show(MakeDefaultTree({10, 10, 10, 10}), 400);
    const std::vector<CRect> rects = GroupRects();
    Page().ClearLog();
    Page().RecalcButtonsLayout();
    EXPECT_EQ(Log{}, Page().m_log);
    EXPECT_EQ(rects, GroupRects());
}

TEST_F(RibbonPageLayout, ANarrowerWidthThatStillHoldsTheFittedRowMovesNothing)
{
    Show(MakeDefaultTree({10, 10, 10, 10}), 400);
    const std::vector<CRect> rects = GroupRects();
    m_host.SetWidth(370, true);
    Page().ClearLog();
    Page().RecalcButtonsLayout();
    EXPECT_EQ(Log{}, Page().m_log);
    EXPECT_EQ(rects, GroupRects());
    EXPECT_EQ(370, Page().m_nLastWidth);
    EXPECT_EQ(360, Page().m_nFittedWidth);
}

TEST_F(RibbonPageLayout, BelowTheFittedWidthSteppingResumesWithEveryGroupAtTheLastLevel)
{
    Show(MakeDefaultTree({10, 10, 10, 10}), 400);
    m_host.SetWidth(300, true);
    Page().ClearLog();
    Page().RecalcButtonsLayout();
    EXPECT_EQ((Log{"G4 8 =0", "G3 8 =0", "G2 8 =3", "G1 8 =3", "measure 212", "place"}), Page().m_log);
    EXPECT_EQ((std::vector<int>{8, 8, 8, 8}), GroupLevels());
    EXPECT_EQ(212, Page().m_nFittedWidth);
}

TEST_F(RibbonPageLayout, AWiderWidthStartsAgainFromTheHighestLevel)
{
    Show(MakeDefaultTree({10, 10, 10, 10}), 300);
    m_host.SetWidth(600, true);
    Page().ClearLog();
    Page().RecalcButtonsLayout();
    EXPECT_EQ((Log{"G4 10 =0", "G3 10 =0", "G2 10 =0", "G1 10 =0", "measure 508", "place"}), Page().m_log);
    EXPECT_EQ((std::vector<int>{10, 10, 10, 10}), GroupLevels());
}

TEST_F(RibbonPageLayout, AMinimizedRibbonMeasuresNothingAndHidesItsGroups)
{
    Show(MakeDefaultTree({10, 10}), 400);
    Page().m_nRibbonFlags &= (BYTE)~CExtRibbonPage::ribbonFlagExpanded;
    Page().ClearLog();
    Page().InvalidateGroupLayout();
    EXPECT_EQ((Log{"place"}), Page().m_log);
    for (int i = 0; i < Page().GetGroupButtonCount(); i++)
        EXPECT_FALSE(Group(i)->IsVisible()) << i;
    CClientDC dc(&Page());
    int nCount = -1;
    EXPECT_EQ(CSize(0, 0), Page().CExtRibbonPage::CalcGroupsRowSize(dc, CPoint(0, 0), false, &nCount));
    EXPECT_EQ(0, nCount);
}

TEST_F(RibbonPageLayout, ButtonwiseSteppingLowersOneGroupAtATimeFromTheRight)
{
    Show(MakeDefaultTree({10, 10, 10}), 1000);
    Page().SetGroupwiseResize(false);
    m_host.SetWidth(320, true);
    Page().ClearLog();
    Page().RecalcButtonsLayout();
    // At the highest level every call is measured; the first change in a
    // group brings its buttons to the level together.
    EXPECT_EQ((Log{"step 10 =0", "measure 382", "step 9 =0", "step 8 =1", "measure 308", "place"}), Page().m_log);
    // Level 9 gave the buttons their level without a size change.
    EXPECT_EQ((std::vector<int>{9, 9, 8}), GroupLevels());
}

TEST_F(RibbonPageLayout, ButtonwiseWithEveryGroupHiddenEndsAfterTheFirstMeasuring)
{
    Show(MakeDefaultTree({10, 10}), 400);
    Page().SetGroupwiseResize(false);
    for (int i = 0; i < Page().GetGroupButtonCount(); i++)
        Group(i)->ModifyStyle(CExtBarButton::styleHidden);
    Page().ClearLog();
    Page().InvalidateGroupLayout();
    EXPECT_EQ((Log{"step 10 =0", "measure 4"}), Page().m_log);
}

// A tab that measures a fixed width.
class CFixedTab : public CExtRibbonButtonTabPage {
public:
    CFixedTab(CExtToolControlBar* pBar, int cx) : CExtRibbonButtonTabPage(pBar, 1), m_cx(cx) {}
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override
    {
        (void)dc;
        (void)bHorz;
        SetSize(CSize(m_cx, sizePreCalc.cy));
        return GetSize();
    }
    int m_cx;
};

struct TabCase {
    const char* name;
    std::vector<int> widths;
    int nAvailable;
    std::vector<int> shrunk;
    int nAlpha;
};

const TabCase kTabCases[] = {
    {"FourOf75In200", {75, 75, 75, 75}, 200, {50, 50, 50, 50}, 85},
    {"TheyFit", {75, 75}, 200, {75, 75}, 0},
    {"RemainderToTheFirst", {60, 60, 60}, 170, {56, 57, 57}, 0},
    {"NarrowTabsKeepTheirWidth", {15, 80, 80}, 100, {15, 42, 43}, 109},
    {"NeverBelow20", {40, 100}, 30, {20, 20}, 200},
    {"NoRoomAtAll", {30, 30}, 0, {20, 20}, 255},
};

class RibbonPageTabs : public ::testing::TestWithParam<TabCase> {};

TEST_P(RibbonPageTabs, AreShrunkToTheBandWithASeparatorAlpha)
{
    RibbonTestPaintManagerScope pm;
    const TabCase& c = GetParam();
    CRibbonTestPage page;
    for (int cx : c.widths)
        ASSERT_TRUE(page.InsertButtonObject(-1, new CFixedTab(&page, cx), false));
    CWindowDC dc(NULL);
    CRect rcBand(10, 0, 10 + c.nAvailable, 24);
    page.PlaceTabAndRightButtons(dc, rcBand);
    std::vector<int> widths;
    int x = 10;
    for (int i = 0; i < page.GetTabButtonCount(); i++) {
        const CRect rc = page.GetTabButton(i)->GetRect();
        EXPECT_EQ(CRect(x, 0, x + rc.Width(), 24), rc) << i;
        x = rc.right;
        widths.push_back(rc.Width());
    }
    EXPECT_EQ(c.shrunk, widths);
    EXPECT_EQ(c.nAlpha, page.GetTabSeparatorAlpha());
}

// A button that measures a fixed size.
class CFixedButton : public CExtBarButton {
public:
    CFixedButton(CExtToolControlBar* pBar, UINT nCmdId, CSize size) : CExtBarButton(pBar, nCmdId), m_size(size) {}
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override
    {
        (void)dc;
        (void)sizePreCalc;
        (void)bHorz;
        SetSize(m_size);
        return m_size;
    }
    CSize m_size;
};

TEST(RibbonPageRightButtons, StandAtTheBandsRightEndInListOrderCentredAndLeaveTheRestToTheTabs)
{
    RibbonTestPaintManagerScope pm;
    CRibbonTestPage page;
    CExtRibbonNodeRightButtonsCollection right;
    const SIZE sizes[] = {{30, 10}, {16, 24}, {20, 15}};
    for (int i = 0; i < 3; i++) {
        CExtRibbonNode* pNode = AddCommand(&right, (UINT)(500 + i), _T("r"));
        CFixedButton* pButton = new CFixedButton(&page, (UINT)(500 + i), CSize(sizes[i]));
        pButton->SetCmdNodeActive(pNode);
        if (i == 1)
            pButton->ModifyStyle(CExtBarButton::styleHidden);
        ASSERT_TRUE(page.InsertButtonObject(-1, pButton, false));
    }
    ASSERT_EQ(3, page.GetRightButtonCount());
    ASSERT_TRUE(page.InsertButtonObject(-1, new CFixedTab(&page, 75), false));
    CWindowDC dc(NULL);
    CRect rcBand(10, 4, 210, 28);
    page.PlaceTabAndRightButtons(dc, rcBand);
    // The hidden one takes no room; each is centred in the 24 high band.
    EXPECT_EQ(CRect(160, 11, 190, 21), page.GetRightButton(0)->GetRect());
    EXPECT_EQ(CRect(190, 8, 210, 23), page.GetRightButton(2)->GetRect());
    EXPECT_EQ(CRect(10, 4, 160, 28), rcBand);
    // The tab had 150 pixels: it keeps its width.
    EXPECT_EQ(CRect(10, 4, 85, 28), page.GetTabButton(0)->GetRect());
    EXPECT_EQ(0, page.GetTabSeparatorAlpha());
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonPageTabs, ::testing::ValuesIn(kTabCases),
                         [](const ::testing::TestParamInfo<TabCase>& info) { return info.param.name; });

// The test paint manager with the group captions at the bottom.
class CBottomCaptionPaintManager : public CRibbonTestPaintManager {
public:
    bool RibbonIsGroupCaptionAtTop(CExtBarButton* pButton = NULL, LPARAM lParam = 0) override
    {
        (void)pButton;
        (void)lParam;
        return false;
    }
};

TEST(RibbonPageGroupMetrics, CaptionAndContentRectanglesFollowTheCaptionPlaceAndTheMargins)
{
    RibbonTestPaintManagerScope scope;
    CRibbonTestPage page;
    CExtRibbonNodeGroup outer(1, NULL, 0, _T("outer"), 0), inner(2, NULL, 0, _T("inner"), 0);
    std::unique_ptr<CExtBarButton> pOuter(outer.CreateButton(&page)), pInner(inner.CreateButton(&page));
    ASSERT_TRUE(pOuter != nullptr && pInner != nullptr);
    pOuter->AppendChildButton(pInner.get());
    pOuter->SetRectImpl(CRect(10, 20, 110, 104));
    pInner->SetRectImpl(CRect(12, 38, 60, 102));
    struct Case {
        bool bAtTop;
        CRect rcCaption, rcContent;
    };
    const Case cases[] = {
        // Caption 16 high, top-level group margins 2 on every side.
        {true, CRect(10, 20, 110, 36), CRect(12, 38, 108, 102)},
        {false, CRect(10, 88, 110, 104), CRect(12, 22, 108, 86)},
    };
    for (const Case& c : cases) {
        if (!c.bAtTop)
            g_PaintManagerHolder.InstallPaintManager(new CBottomCaptionPaintManager);
        EXPECT_TRUE(page.HasGroupCaption(pOuter.get()));
        EXPECT_EQ(c.bAtTop, page.IsGroupCaptionAtTop(pOuter.get()));
        EXPECT_EQ(RibbonTestMetrics::kGroupCaptionHeight, page.GetGroupCaptionHeight(pOuter.get()));
        EXPECT_EQ(c.rcCaption, page.GetGroupCaptionRect(pOuter.get())) << c.bAtTop;
        EXPECT_EQ(c.rcContent, page.GetGroupContentRect(pOuter.get())) << c.bAtTop;
        // A nested group has no caption (nor margins in the test metrics).
        EXPECT_FALSE(page.HasGroupCaption(pInner.get()));
        EXPECT_EQ(0, page.GetGroupCaptionHeight(pInner.get()));
        EXPECT_EQ(CRect(0, 0, 0, 0), page.GetGroupCaptionRect(pInner.get()));
        EXPECT_EQ(CRect(12, 38, 60, 102), page.GetGroupContentRect(pInner.get()));
    }
    // A page showing a whole tab in a popup captions every group.
    page.m_dwHostFlags = CExtRibbonPage::hostPopup | CExtRibbonPage::hostWholeTab;
    EXPECT_TRUE(page.HasGroupCaption(pInner.get()));
    pOuter->RemoveChildButtons(0, -1, false);
}

TEST(RibbonPageGroupMetrics, TheGroupRowIsAsHighAsThePaintManagerSaysOnlyWhileExpanded)
{
    RibbonTestPaintManagerScope scope;
    CRibbonTestPage page;
    struct Case {
        BYTE nRibbonFlags;
        int nHeight;
        int nBottomBand;
    };
    const Case cases[] = {
        {CExtRibbonPage::ribbonFlagExpanded | CExtRibbonPage::ribbonFlagQatbAbove, RibbonTestMetrics::kGroupRowHeight,
         0},
        {CExtRibbonPage::ribbonFlagExpanded, RibbonTestMetrics::kGroupRowHeight, page.GetQatbBelowBandHeight()},
        {CExtRibbonPage::ribbonFlagQatbAbove, 0, 0},
        {0, 0, page.GetQatbBelowBandHeight()},
    };
    for (const Case& c : cases) {
        page.m_nRibbonFlags = c.nRibbonFlags;
        EXPECT_EQ(c.nHeight, page.GetGroupsRowHeight()) << (int)c.nRibbonFlags;
        EXPECT_EQ(c.nBottomBand, page.GetBottomBandHeight()) << (int)c.nRibbonFlags;
        EXPECT_EQ(CSize(77, c.nHeight + c.nBottomBand), page.CalcFixedSize(77)) << (int)c.nRibbonFlags;
    }
    EXPECT_EQ(CRect(2, 2, 2, 2), page.GetGroupMargins());
    EXPECT_EQ(1, page.GetGroupSpacing(NULL, true));
    EXPECT_EQ(1, page.GetGroupSpacing(NULL, false));
    EXPECT_EQ(2, page.GetSeparatorExtent(NULL, true));
}

} // namespace
