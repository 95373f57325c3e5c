// Ribbon groups and tool groups under the fixed-metric test paint manager:
// exact rectangles of columns and rows, separators, launchers parked and
// placed in the caption band, the collapsed size, the alignment passes,
// collapsing by level, the quick access rule and a nested tool group that
// follows its rectangle.
//
// The metrics: a group row of 86 with a 16-pixel caption band at the top
// and 2-pixel margins around a top-level group leaves 66 for the buttons;
// a top-level group has a 1-pixel gap before and after itself; a small
// button is 22 + 6 per character wide and 22 high, an icon-only one 22 x 22,
// a large one 66 high.
#include <gtest/gtest.h>

#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "RibbonTestPaintManager.h"
#include "RibbonTestTree.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ribbonharness;

namespace {

// Each rule ties level 10 to a size: 0 is icon only, 1 small with text, 2 large. Build applies
// level 10 to the group and its children, so these are the sizes the expected rectangles are built
// from.
const DWORD kSmall = CExtRibbonNode::MakeLevelRule(10, 1);
const DWORD kIconOnly = CExtRibbonNode::MakeLevelRule(10, 0);
const DWORD kLarge = CExtRibbonNode::MakeLevelRule(10, 2);
// Icon only, and the tool-group row ends after the button (measured by the
// test paint manager like a small button).
const DWORD kRowEnd = CExtRibbonNode::MakeLevelRule(10, 0, true);

// One child of a group: a command with a text and a rule, or a separator.
struct Child {
    // Build reads the text and rule for commands only; a separator gets neither a node nor a
    // command id.
    const wchar_t* text;
    DWORD dwRule;
    bool bSeparator = false;
    // A separator's own thickness; 0: the plain bar button's.
    int nSeparatorThickness = 0;
};
const Child kSeparator = {L"", 0, true};

// A separator that answers its own thickness to the group layout.
class CThickSeparator : public CExtBarButton {
public:
    // Passes the same two zeros as the plain separator in Build, so the two differ only in the
    // thickness they answer.
    CThickSeparator(CExtToolControlBar* pBar, int nThickness) : CExtBarButton(pBar, 0, 0), m_nThickness(nThickness)
    {
    }
    // The answer is the same for both directions: in columns it becomes the separator's width, in
    // the rows of a tool group its height.
    int GetRibbonSeparatorSize(bool bVert) override
    {
        (void)bVert;
        return m_nThickness;
    }
    int m_nThickness;
};

// A site that makes plain ribbon buttons for command nodes, as the
// ribbon's own site does.
class CRibbonButtonSite : public CExtCustomizeSite {
public:
    // The command id comes from the active node, and both nodes are attached to the button.
    // ButtonOf later finds a button by this id.
    CExtBarButton* CreateBarButtonForNode(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNodeInitial,
                                          CExtCustomizeCmdTreeNode* pNodeActive) override
    {
        CExtRibbonButton* pButton = new CExtRibbonButton;
        pButton->SetBar(pBar);
        pButton->SetCmdID(pNodeActive->GetCmdID(false), false);
        pButton->SetCmdNodeInitial(pNodeInitial);
        pButton->SetCmdNodeActive(pNodeActive);
        return pButton;
    }
};

// A page object (no window) holding one group made from nodes.
class GroupOnPage {
public:
    // The site is set before Build runs, so it is in place when CreateButtons turns the command
    // nodes into buttons.
    GroupOnPage() { m_page.SetCustomizeSite(&m_site); }
    // Makes the group's node and one command node per non-separator child, lets the root create
    // the buttons, then puts the separators in by hand and applies level 10. It does not lay out:
    // the group keeps an empty rectangle until Layout is called. The node is returned so that a
    // test can change its flags or collapse level.
    template <class TGroupNode>
    TGroupNode* Build(const std::vector<Child>& children, UINT nGroupId = 500)
    {
        TGroupNode* pNode = AddNode<TGroupNode>(&m_root, nGroupId, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0,
                                                _T("Group"), (DWORD)0);
        UINT nId = nGroupId + 1;
        for (const Child& child : children) {
            // Separators use up no id: for Cut, separator, Copy under group 500, Cut is 501 and
            // Copy is 502.
            if (child.bSeparator)
                continue;
            CExtRibbonNode* pChild = AddCommand(pNode, nId++, child.text);
            SetRules(*pChild, {child.dwRule});
        }
        EXPECT_TRUE(m_root.CreateButtons(&m_page, NULL, false));
        m_pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, ButtonOf(nGroupId));
        // Build returns a value, so the ASSERT macros, which need a void function, cannot be used
        // here. The failure is recorded, and a later call to Group() throws, which ends the test
        // instead of following a null pointer.
        if (m_pGroup == NULL) {
            ADD_FAILURE() << "no group button";
            return pNode;
        }
        // Separators have no node: they join the group as bar buttons.
        for (size_t i = 0; i < children.size(); i++) {
            // Walking upwards keeps the indexes right: when separator i goes in, the children
            // before it are already in their final places. For Cut, separator, Copy the group
            // first holds [Cut, Copy], and inserting at 1 gives [Cut, separator, Copy].
            if (!children[i].bSeparator)
                continue;
            CExtBarButton* pSeparator = children[i].nSeparatorThickness > 0
                                            ? new CThickSeparator(&m_page, children[i].nSeparatorThickness)
                                            : new CExtBarButton(&m_page, 0, 0);
            EXPECT_TRUE(m_page.InsertButtonObject(-1, pSeparator, false));
            m_pGroup->InsertChildButton((int)i, pSeparator);
            pSeparator->SetParentButton(m_pGroup);
        }
        // Comes after the separators are in, so that they receive the level along with the other
        // children.
        ApplyLevel(*m_pGroup, 10);
        return pNode;
    }
    // Goes down through nested groups too; the nested tool group test relies on this to size the
    // buttons inside its tool group with one call.
    static void ApplyLevel(CExtBarButton& button, int nLevel)
    {
        button.RibbonILV_SetWrap(nLevel);
        for (int i = 0; i < button.GetChildButtonCount(); i++)
            ApplyLevel(*button.GetChildButton(i), nLevel);
    }
    CExtBarButton* ButtonOf(UINT nId)
    {
        // Returns the first match on the page, or NULL. Separators are skipped because they are
        // made with id 0 and stand for no command.
        for (int i = 0; i < m_page.GetButtonsCount(); i++)
            if (m_page.GetButton(i)->GetCmdID(false) == nId && !m_page.GetButton(i)->IsSeparator())
                return m_page.GetButton(i);
        return NULL;
    }
    // gtest reports the exception as a failure of the running test, so the other tests still run.
    CExtRibbonButtonGroup& Group()
    {
        if (m_pGroup == NULL)
            throw std::runtime_error("no group button");
        return *m_pGroup;
    }
    CExtBarButton& ChildAt(int i) { return *m_pGroup->GetChildButton(i); }
    // The origin is taken by value, so a change LayoutGroup makes to it is lost here. Tests that
    // check the moved origin call LayoutGroup themselves.
    CSize Layout(CPoint ptOrigin = CPoint(0, 0), bool bPlace = true)
    {
        return m_pGroup->LayoutGroup(m_dc, ptOrigin, bPlace);
    }
    // What the page does after measuring: the group stretched to the row
    // between the row's margins, then the second pass.
    void StretchAndAlign()
    {
        // Left and right come from the last Layout, so that must run first. With a row of 86 and
        // margins of 2 the group then spans 2 to 84. SetRectImpl is used because SetRect would lay
        // the children out again from the new rectangle, and the tests need to see what
        // OnAfterLayout alone does to their places.
        CRect rc = m_pGroup->GetRect();
        rc.top = RibbonTestMetrics::kGroupMargin;
        rc.bottom = RibbonTestMetrics::kGroupRowHeight - RibbonTestMetrics::kGroupMargin;
        m_pGroup->SetRectImpl(rc);
        m_pGroup->OnAfterLayout(m_dc);
    }
    CDC& DC() { return m_dc; }

    // Members are destroyed in reverse order, so the page goes first, then the nodes, the site and
    // at last the paint manager. Keep this order: the buttons point to nodes and are measured
    // through the paint manager.
    RibbonTestPaintManagerScope m_pm;
    CRibbonButtonSite m_site;
    // The nodes outlive the buttons that show them.
    CExtRibbonNode m_root;
    CExtRibbonPage m_page;
    CExtRibbonButtonGroup* m_pGroup = NULL;
    // A null window gives the device context of the whole screen, so measuring needs no window.
    // The reference below is bound to it and has to stay declared after it.
    CWindowDC m_screen{NULL};
    CDC& m_dc = m_screen;
};

// Comparing rectangles as text makes a failure print both sets of coordinates.
std::string Str(const CRect& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

// ---- column layout ----

struct ColumnCase {
    // Also becomes part of the test's name, where gtest accepts only letters, digits and
    // underscores, and it must be unique within the table.
    const char* name;
    std::vector<Child> children;
    // The size that both measuring and placing must return: the group's own rectangle plus one
    // pixel of gap on each side, so always 2 wider than rcGroup.
    CSize returned;
    CRect rcGroup;
    std::vector<CRect> rcChildren;
    // Children that end a column (wrap bit of kind 2).
    std::vector<bool> wraps;
};

// Children are placed from the group's left + 2 and top + 18; each column
// is as wide as its widest button; the group is its columns + 4 wide and
// tallest column - 2 + 20 high, at least 40 wide; it sits 1 pixel right of
// the origin, and the returned width holds both gaps.
const ColumnCase kColumnCases[] = {
    {"ThreeSmallButtonsFillOneColumn",
     {{L"Cut", kSmall}, {L"Copy", kSmall}, {L"Paste", kSmall}},
     {58, 84},
     {1, 0, 57, 84},
     {{3, 18, 43, 40}, {3, 40, 49, 62}, {3, 62, 55, 84}},
     {false, false, true}},
    {"AFourthOpensASecondColumn",
     {{L"Cut", kSmall}, {L"Copy", kSmall}, {L"Paste", kSmall}, {L"Undo", kSmall}},
     {104, 84},
     {1, 0, 103, 84},
     {{3, 18, 43, 40}, {3, 40, 49, 62}, {3, 62, 55, 84}, {55, 18, 101, 40}},
     {false, false, true, true}},
    {"ALargeButtonFillsItsColumnAlone",
     {{L"Paste", kLarge}, {L"Cut", kSmall}, {L"Copy", kSmall}},
     {92, 84},
     {1, 0, 91, 84},
     {{3, 18, 43, 84}, {43, 18, 83, 40}, {43, 40, 89, 62}},
     {true, false, true}},
    {"TheLastSingleButtonColumnCountsForTheHeight",
     {{L"Cut", kSmall}, {L"Copy", kSmall}, {L"Paste", kSmall}, {L"Big", kLarge}},
     {98, 84},
     {1, 0, 97, 84},
     {{3, 18, 43, 40}, {3, 40, 49, 62}, {3, 62, 55, 84}, {55, 18, 95, 84}},
     {false, false, true, true}},
    {"ASingleIconOnlyButtonGroupIsFortyWide",
     {{L"Cut", kIconOnly}},
     {42, 40},
     {1, 0, 41, 40},
     {{3, 18, 25, 40}},
     {true}},
    {"ASeparatorEndsTheColumnAndIsDrawnAHundredLong",
     {{L"Cut", kSmall}, kSeparator, {L"Copy", kSmall}},
     {94, 40},
     {1, 0, 93, 40},
     {{3, 18, 43, 40}, {43, 18, 45, 118}, {45, 18, 91, 40}},
     {true, true, true}},
    {"AThickerSeparatorWidensTheGroupByTheDifference",
     {{L"Cut", kSmall}, {L"", 0, true, 6}, {L"Copy", kSmall}},
     {98, 40},
     {1, 0, 97, 40},
     {{3, 18, 43, 40}, {43, 18, 49, 118}, {49, 18, 95, 40}},
     {true, true, true}},
};

// Four small buttons as an example: the columns are 52 (Paste) and 46 (Undo) wide, so the group is
// 98 + 4 = 102 wide, spans 1 to 103 and returns 104. Its tallest column is 66, which gives 66 - 2
// + 20 = 84. A single icon needs only 22 + 4 = 26, so the minimum of 40 applies and 42 is
// returned.
class RibbonGroupColumns : public testing::TestWithParam<ColumnCase> {};

TEST_P(RibbonGroupColumns, PlaceTheChildrenExactly)
{
    const ColumnCase& c = GetParam();
    GroupOnPage g;
    g.Build<CExtRibbonNodeGroup>(c.children);
    // Measured before anything is placed, so the size cannot come from an earlier layout; placing
    // must then return the same size.
    const CSize measured = g.Group().MeasureRibbonButton(g.DC(), -1);
    EXPECT_EQ(c.returned, measured) << "measuring";
    CPoint ptOrigin(0, 0);
    EXPECT_EQ(c.returned, g.Group().LayoutGroup(g.DC(), ptOrigin, true));
    EXPECT_EQ(CPoint(0, 0), ptOrigin) << "an expanded group leaves the origin";
    EXPECT_EQ(Str(c.rcGroup), Str(g.Group().GetRect()));
    // An ASSERT, because the loop below indexes the group's children by the size of the table.
    ASSERT_EQ((int)c.rcChildren.size(), g.Group().GetChildButtonCount());
    for (int i = 0; i < (int)c.rcChildren.size(); i++) {
        EXPECT_EQ(Str(c.rcChildren[i]), Str(g.ChildAt(i).GetRect())) << "child " << i;
        EXPECT_EQ(c.wraps[i], g.ChildAt(i).IsWrap(CExtBarButton::wrapFloat)) << "child " << i;
    }
    // Setting the same rectangle again lays the content out from it: the
    // same places.
    g.Group().SetRect(g.Group().GetRect());
    for (int i = 0; i < (int)c.rcChildren.size(); i++)
        EXPECT_EQ(Str(c.rcChildren[i]), Str(g.ChildAt(i).GetRect())) << "child " << i << " after SetRect";
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonGroupColumns, testing::ValuesIn(kColumnCases),
                         [](const testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

// The width is 46 (Copy) + 4 + 2 = 52 and the height 44 - 2 + 20 = 62. The origin of (100, 5)
// shows that the size does not depend on where the group would go, and the rectangles stay as they
// were.
TEST(RibbonGroupLayout, MeasuringPlacesNothing)
{
    GroupOnPage g;
    g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}, {L"Copy", kSmall}});
    const CRect rcBefore = g.ChildAt(1).GetRect();
    EXPECT_EQ(CSize(52, 62), g.Layout(CPoint(100, 5), false));
    EXPECT_EQ(Str(rcBefore), Str(g.ChildAt(1).GetRect()));
    EXPECT_EQ(Str(CRect(0, 0, 0, 0)), Str(g.Group().GetRect()));
}

TEST(RibbonGroupLayout, AGroupMovedByItsSetterTakesItsChildrenAlong)
{
    GroupOnPage g;
    g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}, {L"Copy", kSmall}});
    g.Layout();
    // The children start at 200 + 2 and 10 + 18, that is at (202, 28), and keep their own sizes:
    // Cut ends at 242, Copy at 248. The content needs a height of 62 only, but the group is not
    // shrunk to it.
    g.Group().SetRect(CRect(200, 10, 250, 94));
    EXPECT_EQ(Str(CRect(202, 28, 242, 50)), Str(g.ChildAt(0).GetRect()));
    EXPECT_EQ(Str(CRect(202, 50, 248, 72)), Str(g.ChildAt(1).GetRect()));
    EXPECT_EQ(Str(CRect(200, 10, 250, 94)), Str(g.Group().GetRect())) << "the setter keeps the given rectangle";
}

TEST(RibbonGroupLayout, HiddenAndInvisibleGroupsMeasureNothing)
{
    // The hidden style and the visible flag are separate states; either one alone must bring the
    // layout, the measuring and the collapsed size down to zero.
    for (const bool bHidden : {true, false}) {
        GroupOnPage g;
        g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}});
        if (bHidden)
            g.Group().ModifyStyle(CExtBarButton::styleHidden);
        else
            g.Group().SetVisible(false);
        EXPECT_EQ(CSize(0, 0), g.Layout()) << bHidden;
        EXPECT_EQ(CSize(0, 0), g.Group().MeasureRibbonButton(g.DC(), -1)) << bHidden;
        EXPECT_EQ(CSize(0, 0), g.Group().CalcCollapsedSize(g.DC())) << bHidden;
    }
}

// ---- rows of a tool group ----

TEST(RibbonToolGroupRows, BreakAtAFlaggedRuleAndAtASeparator)
{
    // The widest row is 22 + 22 + 28 = 72, so the group is 76 wide and 78 is returned with the
    // gaps. Three rows of 22 and the separator's 2 make 68, and 68 - 1 + 20 = 87 is the height.
    GroupOnPage g;
    g.Build<CExtRibbonNodeToolGroup>({{L"B", kIconOnly},
                                      {L"I", kIconOnly},
                                      {L"U", kRowEnd},
                                      {L"L", kIconOnly},
                                      {L"C", kIconOnly},
                                      kSeparator,
                                      {L"R", kIconOnly}});
    ASSERT_TRUE(g.Group().IsKindOf(RUNTIME_CLASS(CExtRibbonButtonToolGroup)));
    // Rows: B I U | L C | separator | R; rows start at the group's left + 2.
    EXPECT_EQ(CSize(78, 87), g.Layout());
    EXPECT_EQ(Str(CRect(1, 0, 77, 87)), Str(g.Group().GetRect()));
    // The separator runs from 3 to 103, past the group's right edge at 77: the layout gives it a
    // fixed length of 100, and the alignment pass cuts it to the content later.
    const CRect expected[] = {{3, 18, 25, 40}, {25, 18, 47, 40}, {47, 18, 75, 40}, {3, 40, 25, 62},
                              {25, 40, 47, 62}, {3, 62, 103, 64}, {3, 64, 25, 86}};
    // U ends its row through the flag in its rule, C because a separator follows, the separator
    // because it fills a row alone, and R because it is the last child.
    const bool wraps[] = {false, false, true, false, true, true, true};
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(Str(expected[i]), Str(g.ChildAt(i).GetRect())) << "child " << i;
        EXPECT_EQ(wraps[i], g.ChildAt(i).IsWrap(CExtBarButton::wrapFloat)) << "child " << i;
    }
}

TEST(RibbonToolGroupRows, ASeparatorRowIsAsHighAsTheSeparatorAnswers)
{
    // Plain (2) and a separator that answers 6: the row after it and the
    // group's height move by the difference.
    for (const int nThickness : {0, 6}) {
        // A thickness of 0 in the table means the plain separator, which is 2 thick. With 6 the
        // difference is 4: the height goes from 22 + 2 + 22 - 1 + 20 = 65 to 69, and R moves from
        // 42 to 46.
        const int nDelta = nThickness == 0 ? 0 : nThickness - 2;
        GroupOnPage g;
        g.Build<CExtRibbonNodeToolGroup>({{L"B", kIconOnly}, {L"", 0, true, nThickness}, {L"R", kIconOnly}});
        EXPECT_EQ(65 + nDelta, g.Layout().cy) << nThickness;
        const CRect rcSeparator = g.ChildAt(1).GetRect();
        EXPECT_EQ(40, rcSeparator.top) << nThickness;
        EXPECT_EQ(2 + nDelta, rcSeparator.Height()) << nThickness;
        EXPECT_EQ(Str(CRect(3, 42 + nDelta, 25, 64 + nDelta)), Str(g.ChildAt(2).GetRect())) << nThickness;
    }
}

TEST(RibbonToolGroupRows, WithoutFlagsTheButtonsFormOneRow)
{
    GroupOnPage g;
    g.Build<CExtRibbonNodeToolGroup>({{L"B", kIconOnly}, {L"I", kIconOnly}, {L"U", kIconOnly}});
    // 66 wide + 4; one row of 22: 22 - 1 + 20.
    EXPECT_EQ(CSize(72, 41), g.Layout());
    EXPECT_EQ(Str(CRect(47, 18, 69, 40)), Str(g.ChildAt(2).GetRect()));
}

// Build makes one level only, so the inner tool group and its two buttons are put together by
// hand: each needs its nodes, a place on the page and a place in its parent's list of children.
TEST(RibbonToolGroupRows, ANestedToolGroupFollowsItsRectangle)
{
    GroupOnPage g;
    CExtRibbonNodeGroup* pOuter = g.Build<CExtRibbonNodeGroup>({{L"Paste", kLarge}});
    (void)pOuter;
    // A tool group inside the group: no gaps, no margins, no caption.
    CExtRibbonNodeToolGroup* pToolsNode = new CExtRibbonNodeToolGroup(600, NULL, 0, _T("Tools"), 0);
    CExtRibbonButtonToolGroup* pTools = new CExtRibbonButtonToolGroup(&g.m_page, 600, 0);
    pTools->SetCmdNodeInitial(pToolsNode);
    pTools->SetCmdNodeActive(pToolsNode);
    g.m_root.InsertNode(NULL, pToolsNode);
    ASSERT_TRUE(g.m_page.InsertButtonObject(-1, pTools, false));
    g.Group().AppendChildButton(pTools);
    for (UINT nId : {601u, 602u}) {
        CExtRibbonNode* pNode = AddCommand(pToolsNode, nId, _T("T"));
        SetRules(*pNode, {kIconOnly});
        CExtRibbonButton* pButton = new CExtRibbonButton(&g.m_page, nId, 0);
        pButton->SetCmdNodeInitial(pNode);
        pButton->SetCmdNodeActive(pNode);
        ASSERT_TRUE(g.m_page.InsertButtonObject(-1, pButton, false));
        pTools->AppendChildButton(pButton);
    }
    GroupOnPage::ApplyLevel(*pTools, 10);
    EXPECT_EQ(0, pTools->GetGroupSpacing(true));
    // With no margin or caption the first button starts exactly at the rectangle's corner. The
    // rectangle is 21 high, the nested group's own height, while the buttons keep their 22 and end
    // one pixel below it.
    pTools->SetRect(CRect(50, 30, 94, 51));
    EXPECT_EQ(Str(CRect(50, 30, 72, 52)), Str(pTools->GetChildButton(0)->GetRect()));
    EXPECT_EQ(Str(CRect(72, 30, 94, 52)), Str(pTools->GetChildButton(1)->GetRect()));
    // A second rectangle, up and to the left, shows that the places are worked out afresh from the
    // rectangle and do not build on the earlier ones.
    pTools->SetRect(CRect(10, 5, 54, 26));
    EXPECT_EQ(Str(CRect(10, 5, 32, 27)), Str(pTools->GetChildButton(0)->GetRect()));
    EXPECT_EQ(Str(CRect(32, 5, 54, 27)), Str(pTools->GetChildButton(1)->GetRect()));
    // Nested, it has no minimum width: 44 wide, 22 - 1 high.
    CPoint ptOrigin(0, 0);
    EXPECT_EQ(CSize(44, 21), pTools->LayoutGroup(g.DC(), ptOrigin, false));
}

// ---- the alignment pass ----

struct AlignCase {
    const char* name;
    // Flag bits added to and removed from the node's defaults by ModifyFlags. Removing nothing
    // leaves distribution on, so a case without it has to clear bits.
    DWORD dwAdd, dwRemove;
    CRect rcCut, rcCopy;
};

// Content: the group stretched to (1, 2, 51, 84) less the caption band and
// margins is (3, 20, 49, 82), 62 high; the two buttons are 44 high, so the
// distributed gap is 18 / 3 = 6; the column is 46 wide (Copy), Cut 40.
const AlignCase kAlignCases[] = {
    {"Neither", 0, 0xC00000, {3, 18, 43, 40}, {3, 40, 49, 62}},
    {"Centre", 0x200000, 0xC00000, {6, 18, 46, 40}, {3, 40, 49, 62}},
    {"DistributeByDefault", 0, 0, {3, 26, 43, 48}, {3, 54, 49, 76}},
    {"Both", 0x200000, 0, {6, 26, 46, 48}, {3, 54, 49, 76}},
};

// Centring moves Cut by (46 - 40) / 2 = 3, from 3 to 6, while Copy fills the column and stays.
// Distributing puts Cut at 20 + 6 = 26 and Copy at 48 + 6 = 54. Without distribution the tops stay
// at 18 and 40, where the layout put them, although the content begins at 20.
class RibbonGroupAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(RibbonGroupAlignment, MovesTheButtonsOfEachColumn)
{
    const AlignCase& c = GetParam();
    GroupOnPage g;
    CExtRibbonNodeGroup* pNode = g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}, {L"Copy", kSmall}});
    pNode->ModifyFlags(c.dwAdd, c.dwRemove);
    // The pass works on the places the layout gave, so both calls are needed, in this order and
    // after the flags are set.
    g.Layout();
    g.StretchAndAlign();
    EXPECT_EQ(Str(CRect(3, 20, 49, 82)), Str(g.Group().GetContentRect()));
    EXPECT_EQ(Str(c.rcCut), Str(g.ChildAt(0).GetRect()));
    EXPECT_EQ(Str(c.rcCopy), Str(g.ChildAt(1).GetRect()));
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonGroupAlignment, testing::ValuesIn(kAlignCases),
                         [](const testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST(RibbonGroupAlignmentPass, ASeparatorIsStretchedToTheContent)
{
    GroupOnPage g;
    g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}, kSeparator, {L"Copy", kSmall}});
    g.Layout();
    g.StretchAndAlign();
    // Left and right stay at 43 and 45; top and bottom change from the layout's 18 and 118 to the
    // content's 20 and 82.
    EXPECT_EQ(Str(CRect(43, 20, 45, 82)), Str(g.ChildAt(1).GetRect()));
}

struct ToolAlignCase {
    const char* name;
    DWORD dwAdd, dwRemove;
    // One rectangle for each of the four children, in the order B, U, separator, R.
    std::vector<CRect> rects;
};

// A row of B (22 x 22) and U (28 x 22, flagged), a separator, and R: the
// tool group (1, 0, 55, 65) stretched to (1, 2, 55, 84) has the content
// (3, 20, 53, 82), 50 wide and 62 high. Distributed: two rows of 22 and
// the separator's 2 leave (62 - 46) / 4 = 4 for each gap; a top-level
// tool group starts 1 higher and keeps 1 between rows.
const ToolAlignCase kToolAlignCases[] = {
    {"Neither", 0, 0xE00000, {{3, 18, 25, 40}, {25, 18, 53, 40}, {3, 40, 103, 42}, {3, 42, 25, 64}}},
    {"CentreRows", 0x200000, 0xC00000, {{3, 18, 25, 40}, {25, 18, 53, 40}, {3, 40, 53, 42}, {17, 42, 39, 64}}},
    {"ByDefaultDistributedAndCentredInTheRow", 0, 0,
     {{3, 23, 25, 45}, {25, 23, 53, 45}, {3, 50, 53, 52}, {3, 56, 25, 78}}},
};

// Centred, the row of B and U already fills the 50 pixels and stays, while R moves by (50 - 22) /
// 2 = 14, from 3 to 17. Distributed, the first row starts at 20 + 4 - 1 = 23 and ends at 45, the
// separator follows at 45 + 4 + 1 = 50, and R at 52 + 4 = 56. In both cases the separator ends at
// 53 with the content.
class RibbonToolGroupAlignment : public testing::TestWithParam<ToolAlignCase> {};

TEST_P(RibbonToolGroupAlignment, MovesRowsAndSeparators)
{
    const ToolAlignCase& c = GetParam();
    GroupOnPage g;
    CExtRibbonNodeToolGroup* pNode =
        g.Build<CExtRibbonNodeToolGroup>({{L"B", kIconOnly}, {L"U", kRowEnd}, kSeparator, {L"R", kIconOnly}});
    pNode->ModifyFlags(c.dwAdd, c.dwRemove);
    g.Layout();
    g.StretchAndAlign();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Str(c.rects[i]), Str(g.ChildAt(i).GetRect())) << "child " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonToolGroupAlignment, testing::ValuesIn(kToolAlignCases),
                         [](const testing::TestParamInfo<ToolAlignCase>& info) { return info.param.name; });

// ---- caption and launchers ----

class RibbonGroupCaption : public testing::Test {
protected:
    // A group with the given buttons and launchers after layout and the
    // alignment pass.
    void Build(const std::vector<Child>& children, int nLaunchers)
    {
        CExtRibbonNodeGroup* pNode = m_g.Build<CExtRibbonNodeGroup>(children);
        // The page's buttons already exist at this point, so each launcher is created from its
        // node and added to the page here. The ids start at 700, clear of the group's children,
        // which count up from 501.
        for (int i = 0; i < nLaunchers; i++) {
            CExtRibbonNodeDialogLauncher* pLauncherNode =
                AddNode<CExtRibbonNodeDialogLauncher>(pNode, 700u + i, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0);
            CExtBarButton* pLauncher = pLauncherNode->CreateButton(&m_g.m_page, &m_g.Group());
            ASSERT_NE(nullptr, pLauncher);
            ASSERT_TRUE(m_g.m_page.InsertButtonObject(-1, pLauncher, false));
            m_launchers.push_back(pLauncher);
        }
        // Runs once the launchers exist, so that the layout can park them. The tests call
        // StretchAndAlign when they want them placed in the caption.
        m_g.Layout();
    }
    GroupOnPage m_g;
    std::vector<CExtBarButton*> m_launchers;
};

TEST_F(RibbonGroupCaption, ALauncherTakesNoRoomAndIsParkedInvisibleByTheColumns)
{
    Build({{L"Cut", kSmall}, {L"Copy", kSmall}}, 1);
    // The same size as without a launcher: 46 + 4 = 50 wide and 44 - 2 + 20 = 62 high.
    EXPECT_EQ(Str(CRect(1, 0, 51, 62)), Str(m_g.Group().GetRect()));
    EXPECT_EQ(Str(CRect(0, 0, 17, 15)), Str(m_launchers[0]->GetRect()));
    EXPECT_FALSE(m_launchers[0]->IsVisible());
}

TEST_F(RibbonGroupCaption, ALauncherEndsFourPixelsLeftOfTheGroupsRightEdgeCentredInTheBand)
{
    Build({{L"Cut", kSmall}, {L"Copy", kSmall}}, 1);
    m_g.StretchAndAlign();
    // Band (1, 2, 51, 18): 17 x 15 ending at 47, (16 - 15) / 2 = 0 below
    // the band's top.
    EXPECT_TRUE(m_launchers[0]->IsVisible());
    EXPECT_EQ(Str(CRect(30, 2, 47, 17)), Str(m_launchers[0]->GetRect()));
    // The caption's rectangle stops at the launcher's left edge, 30, so its text does not run
    // under the launcher.
    EXPECT_EQ(Str(CRect(1, 2, 30, 18)), Str(m_g.Group().GetCaptionRect()));
}

TEST_F(RibbonGroupCaption, ALauncherThatDoesNotFitIsHidden)
{
    // A 40-wide group (1, 2, 41, 84): the first launcher (20..37) fits,
    // the second would start at -1.
    Build({{L"Cut", kIconOnly}}, 2);
    // The first launcher ends at 41 - 4 = 37 and starts at 20. The next would need another 4
    // pixels of space and its own 17: 20 - 4 - 17 = -1, left of the group's edge at 1. A hidden
    // launcher takes no caption room, so the caption still ends at 20.
    m_g.StretchAndAlign();
    EXPECT_TRUE(m_launchers[0]->IsVisible());
    EXPECT_EQ(Str(CRect(20, 2, 37, 17)), Str(m_launchers[0]->GetRect()));
    EXPECT_FALSE(m_launchers[1]->IsVisible());
    EXPECT_EQ(Str(CRect(1, 2, 20, 18)), Str(m_g.Group().GetCaptionRect()));
}

TEST_F(RibbonGroupCaption, ACollapsedGroupHasNoCaptionAndShowsNoLauncher)
{
    Build({{L"Cut", kSmall}}, 1);
    // Build has laid the group out expanded, so after collapsing it must be laid out again before
    // the alignment pass.
    m_g.Group().SetCollapsed(true);
    m_g.Layout();
    m_g.StretchAndAlign();
    EXPECT_TRUE(m_g.Group().GetCaptionRect().IsRectEmpty());
    EXPECT_FALSE(m_launchers[0]->IsVisible());
}

TEST_F(RibbonGroupCaption, APopupHostedPageShowsNoCaption)
{
    Build({{L"Cut", kSmall}}, 1);
    // The host flags are read by the alignment pass, so changing them and running the pass again
    // is enough to hide or bring back the caption and its launcher, without a new layout.
    m_g.m_page.m_dwHostFlags = CExtRibbonPage::hostPopup;
    m_g.StretchAndAlign();
    EXPECT_TRUE(m_g.Group().GetCaptionRect().IsRectEmpty());
    EXPECT_FALSE(m_launchers[0]->IsVisible());
    m_g.m_page.m_dwHostFlags = CExtRibbonPage::hostPopup | CExtRibbonPage::hostWholeTab;
    m_g.StretchAndAlign();
    EXPECT_FALSE(m_g.Group().GetCaptionRect().IsRectEmpty()) << "a whole tab keeps its captions";
    EXPECT_TRUE(m_launchers[0]->IsVisible());
}

TEST_F(RibbonGroupCaption, ASkinThatKeepsCaptionsInPopupsShowsThemOnAPopupHostedPage)
{
    // The same popup host as in the test before, with the paint manager's switch turned on: the
    // switch alone brings the caption back.
    m_g.m_pm.Manager().m_bGroupCaptionsInPopup = true;
    Build({{L"Cut", kSmall}}, 1);
    m_g.m_page.m_dwHostFlags = CExtRibbonPage::hostPopup;
    m_g.StretchAndAlign();
    EXPECT_FALSE(m_g.Group().GetCaptionRect().IsRectEmpty());
    EXPECT_TRUE(m_launchers[0]->IsVisible());
}

// ---- collapsed ----

CExtCmdIcon SolidLayoutIcon(int nSide)
{
    CExtCmdIcon icon;
    // Only the normal-state bitmap is filled, which is enough to make the icon count as present.
    icon.m_bmpNormal.CreateFilled(RGB(20, 120, 20), CSize(nSide, nSide));
    return icon;
}

TEST(RibbonGroupCollapsed, IsAtLeast45WideAndAsHighAsItsCaptionWithoutAnIcon)
{
    GroupOnPage g;
    g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}});
    // The expected size is built from the measured caption, not from fixed numbers. The explicit
    // int in std::max is needed because a CSize member is a LONG and the template would not deduce
    // one type from both arguments.
    const CSize caption = g.Group().MeasureCaptionWithArrow(g.DC());
    ASSERT_GT(caption.cx, 0) << "a group keeps its caption";
    EXPECT_EQ(CSize(std::max<int>(caption.cx + 10 + 4, 45), caption.cy), g.Group().CalcCollapsedSize(g.DC()));
}

TEST(RibbonGroupCollapsed, TheIconAreaIsAtLeast36By38)
{
    GroupOnPage g;
    CExtRibbonNodeGroup* pNode = g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}});
    pNode->m_iconSmall = SolidLayoutIcon(16);
    const CSize caption = g.Group().MeasureCaptionWithArrow(g.DC());
    const CSize size = g.Group().CalcCollapsedSize(g.DC());
    // A caption 20 wide gives max(30, 36) + 4 = 40, raised to 45; one 40 wide gives 50 + 4 = 54.
    EXPECT_EQ(std::max<int>(std::max<int>(caption.cx + 10, 36) + 4, 45), size.cx);
    EXPECT_EQ(38 + caption.cy, size.cy);
    // Calculating the size has a side effect: the node keeps the large icon for later use.
    EXPECT_FALSE(pNode->m_iconBig.IsEmpty()) << "the large icon made from the small one stays in the node";
}

TEST(RibbonGroupCollapsed, IsPlacedAfterTheGapAndMovesTheOriginByBothGaps)
{
    GroupOnPage g;
    g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}});
    g.Group().SetCollapsed(true);
    const CSize size = g.Group().CalcCollapsedSize(g.DC());
    // The origin passed in is changed: x goes from 10 to 12, by the two gaps and not by the
    // group's width. The group itself sits after the first gap, at 11, so one 45 wide spans 11 to
    // 56 and 47 is returned.
    CPoint ptOrigin(10, 2);
    EXPECT_EQ(CSize(size.cx + 2, size.cy), g.Group().LayoutGroup(g.DC(), ptOrigin, true));
    EXPECT_EQ(CPoint(12, 2), ptOrigin);
    EXPECT_EQ(Str(CRect(CPoint(11, 2), size)), Str(g.Group().GetRect()));
    EXPECT_EQ(CSize(size.cx + 2, size.cy), g.Group().MeasureRibbonButton(g.DC(), -1));
}

struct CollapseStep {
    int nLevel;
    // The value UpdateCollapsedForLevel returns: true when the call switched the state, not when
    // the group is collapsed.
    bool bChanged;
    bool bCollapsed;
};

TEST(RibbonGroupCollapsed, FollowsTheLevelAgainstItsCollapseLevel)
{
    GroupOnPage g;
    CExtRibbonNodeGroup* pNode = g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}});
    pNode->SetCollapseLevel(8);
    // The group collapses at its level of 8 and below. The steps share one group and depend on
    // their order: 8 reports a change on the way down, but not on the way back from 7, since the
    // group is still collapsed then.
    const CollapseStep steps[] = {{10, false, false}, {9, false, false}, {8, true, true},
                                  {7, false, true},   {8, false, true},  {9, true, false}};
    for (const CollapseStep& s : steps) {
        EXPECT_EQ(s.bChanged, g.Group().UpdateCollapsedForLevel(s.nLevel)) << s.nLevel;
        EXPECT_EQ(s.bCollapsed, g.Group().IsCollapsed()) << s.nLevel;
    }
    // The bar button's collapse step reaches it too.
    EXPECT_TRUE(g.Group().RibbonILV_SetCollapse(8));
    EXPECT_TRUE(g.Group().IsCollapsed());
}

TEST(RibbonGroupCollapsed, ExpandingEndsThePopupOpenStateThatShowsAsPressed)
{
    GroupOnPage g;
    g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}});
    // An expanded group has no popup to open and does not count as a leaf, since its buttons stand
    // for it; both answers turn round once it is collapsed.
    EXPECT_FALSE(g.Group().IsAbleToTrackMenu());
    g.Group().SetCollapsed(true);
    EXPECT_TRUE(g.Group().IsAbleToTrackMenu());
    EXPECT_TRUE(g.Group().IsVisibleLeaf());
    g.Group().SetPopupOpen(true);
    EXPECT_TRUE(g.Group().IsPressed());
    g.Group().SetCollapsed(true);
    EXPECT_TRUE(g.Group().IsPressed()) << "collapsing again keeps it";
    // Expanding must clear the open state, or the group would go on showing as pressed with no
    // popup belonging to it.
    g.Group().SetCollapsed(false);
    EXPECT_FALSE(g.Group().IsPopupOpen());
    EXPECT_FALSE(g.Group().IsPressed());
    EXPECT_FALSE(g.Group().IsVisibleLeaf());
}

TEST(RibbonGroupCollapsed, OnTheQuickAccessToolbarAlwaysCollapsedAndMeasuredAsAButton)
{
    // Declared in the same order as the members of GroupOnPage, so the page and its buttons go
    // before the nodes they show.
    RibbonTestPaintManagerScope pm;
    CRibbonButtonSite site;
    CExtRibbonNodeQuickAccessButtonsCollection quick;
    CExtRibbonPage page;
    page.SetCustomizeSite(&site);
    CExtRibbonNodeGroup* pNode =
        AddNode<CExtRibbonNodeGroup>(&quick, 800u, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0, _T("Group"), (DWORD)0);
    AddCommand(pNode, 801, _T("Cut"));
    ASSERT_TRUE(quick.CreateButtons(&page));
    CExtRibbonButtonGroup* pGroup = NULL;
    for (int i = 0; i < page.GetButtonsCount(); i++)
        if (page.GetButton(i)->GetCmdID(false) == 800)
            pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, page.GetButton(i));
    ASSERT_NE(nullptr, pGroup);
    EXPECT_EQ(0, pGroup->GetChildButtonCount()) << "no nested buttons on the quick access toolbar";
    EXPECT_TRUE(pGroup->IsCollapsed());
    // The request to expand is ignored here, while the same call on a group in a page takes
    // effect.
    pGroup->SetCollapsed(false);
    EXPECT_TRUE(pGroup->IsCollapsed());
    CWindowDC dc(NULL);
    // The size is that of an icon-only button, not the collapsed size with its minimum width of
    // 45.
    EXPECT_EQ(CSize(RibbonTestMetrics::kIconOnlySide, RibbonTestMetrics::kIconOnlySide),
              pGroup->MeasureRibbonButton(dc, -1));
}

// ---- text, tips, key tips ----

TEST(RibbonGroupAnswers, AGroupKeepsItsTextAtIconOnlySize)
{
    GroupOnPage g;
    g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}});
    // At this level the group's effective size is icon only; the ASSERT below makes sure of that,
    // so the text check cannot pass merely because the group was at a larger size.
    g.Group().RibbonILV_SetWrap(5);
    ASSERT_EQ(0, g.Group().RibbonILV_Effective());
    EXPECT_EQ(CString(_T("Group")), g.Group().GetText());
}

TEST(RibbonGroupAnswers, ANestedGroupNeverAnimatesAndHasNoGaps)
{
    GroupOnPage g;
    g.Build<CExtRibbonNodeGroup>({{L"Cut", kSmall}});
    EXPECT_EQ(1, g.Group().GetGroupSpacing(true));
    EXPECT_EQ(1, g.Group().GetGroupSpacing(false));
    // Declared after g, so it is destroyed first. The parent link has to be cleared at the end of
    // the test, or the group would be left pointing to a destroyed button.
    CExtRibbonButtonGroup outer(&g.m_page, 1, 0);
    g.Group().SetParentButton(&outer);
    EXPECT_EQ(0, g.Group().GetGroupSpacing(true));
    EXPECT_FALSE(g.Group().IsAnimationRunning(CExtBarButton::animHoverOn));
    g.Group().SetParentButton(NULL);
}

// A ribbon button that counts how often it is painted.
class CLayoutCountingButton : public CExtRibbonButton {
public:
    // Counts the call and draws nothing; the base class is not called, so no drawing of its own
    // takes part in the test.
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override
    {
        (void)dc, (void)bPaintParents, (void)bPaintChildren, (void)bChildrenOneLevel;
        m_nPainted++;
    }
    int m_nPainted = 0;
};

TEST(RibbonGroupAnswers, ThePagesPaintOfAGroupPaintsItsVisibleChildren)
{
    GroupOnPage g;
    // Built without children, so the two counting buttons are the only ones the group can paint.
    g.Build<CExtRibbonNodeGroup>({});
    CLayoutCountingButton shown, hidden;
    for (CLayoutCountingButton* pChild : {&shown, &hidden}) {
        pChild->SetBar(&g.m_page);
        g.Group().AppendChildButton(pChild);
        pChild->SetParentButton(&g.Group());
        // Both get the same rectangle inside the group, so the hidden style is the one thing that
        // can make their counts differ.
        pChild->SetRectImpl(CRect(4, 4, 20, 20));
    }
    hidden.ModifyStyle(CExtBarButton::styleHidden);
    g.Group().SetRectImpl(CRect(0, 0, 60, 80));
    CBitmap bmp;
    // A new memory device context holds a bitmap of one pixel; this one is large enough for the
    // group's 60 x 80.
    bmp.CreateCompatibleBitmap(&g.DC(), 100, 100);
    CDC dc;
    dc.CreateCompatibleDC(&g.DC());
    CBitmap* pOld = dc.SelectObject(&bmp);
    g.Group().Paint(dc);
    // GDI objects must not be deleted while selected, so the old bitmap goes back in before bmp is
    // destroyed.
    dc.SelectObject(pOld);
    EXPECT_EQ(1, shown.m_nPainted);
    EXPECT_EQ(0, hidden.m_nPainted);
    // The two children are local variables and are destroyed before g, so the group has to let go
    // of them here.
    g.Group().RemoveChildButtons(0, -1, false);
}

}  // namespace
