// Ribbon nodes: rule lookup and levels, the subclasses' resets and button
// classes, copies, the archive form byte for byte with damaged archives
// refused, and the buttons a node tree makes on a ribbon page.
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "ExtBarLabelButton.h"
#include "ExtBarMdiRightButton.h"
#include "ExtCustomizeArchiveObjects.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "RibbonTestTree.h"

#include <memory>
#include <string>
#include <vector>

using namespace ribbonharness;

// A ribbon node that counts its live objects, so that loads which fail
// half-way can be checked for nodes left behind.
class CCountedRibbonNode : public CExtRibbonNode {
    // Gives the class the runtime information an archive needs to create it by name, which the
    // load test relies on to have counted nodes made by the loader.
    DECLARE_SERIAL(CCountedRibbonNode)
public:
    CCountedRibbonNode() { s_nLive++; }
    ~CCountedRibbonNode() override { s_nLive--; }
    // Back at zero once each node made by a test or by a load has been destroyed.
    static int s_nLive;
};
int CCountedRibbonNode::s_nLive = 0;
// Registers the class under schema 1, so that a class record in an archive can be matched to it.
IMPLEMENT_SERIAL(CCountedRibbonNode, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
using mfctest::ArchiveCause;
using mfctest::Load;
using mfctest::Stored;

namespace {

// Copies the rules in their order into a vector, which gtest can compare and print, unlike a
// CArray.
std::vector<DWORD> RulesOf(const CExtRibbonNode& node)
{
    std::vector<DWORD> rules;
    for (INT_PTR i = 0; i < node.GetLevelRulesConst().GetSize(); i++)
        rules.push_back(node.GetLevelRulesConst()[i]);
    return rules;
}

// An empty vector installs an empty rule list, which is a state of its own and differs from the
// default rules.
void Install(CExtRibbonNode& node, const std::vector<DWORD>& rules)
{
    CArray<DWORD, DWORD> arr;
    for (DWORD dw : rules)
        arr.Add(dw);
    node.SetLevelRules(arr);
}

// By the first lookup row these give size 2 from level 9 up, 1 at level 8 and 0 from level 7 down.
const std::vector<DWORD> kDefaultRules = {73, 40, 7};

// ---- Rule lookup ----

struct LookupCase {
    // Becomes part of the test's name, so it must be unique in its table and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<DWORD> rules;
    // The size stored at +1, which the lookup falls back on when there are no rules.
    int nSizeAbove;
    // Expected size and flag at levels 0 to 11.
    int sizes[12];
    // A row that writes {} here expects flag 0 at all twelve levels.
    int flags[12];
};

// A rule holds from its own level down to just above the level of the next one; the first also
// covers the levels above it and the last those below. In GalleryRules the rule for level 10 gives
// 300 at 9, 10 and 11, and the rule for level 8 gives 1 from 8 down to 0.
const LookupCase kLookupCases[] = {
    {"DefaultRules", kDefaultRules, 2, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 2}, {}},
    {"NoRulesTakeTheSizeAbove", {}, 2, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {}},
    {"NoRulesOtherSizeAbove", {}, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
    {"Only42GivesOneEverywhere", {42}, 2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
    {"Only10GivesZeroEverywhere", {10}, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
    // A flagged rule yields its size + 1024 and the flag, down to the next rule.
    {"FlaggedRuleAddsTheFlagBit",
     {CExtRibbonNode::MakeLevelRule(10, 1, true), CExtRibbonNode::MakeLevelRule(5, 0)},
     2,
     {0, 0, 0, 0, 0, 0, 1025, 1025, 1025, 1025, 1025, 1025},
     {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
    {"GalleryRules",
     {CExtRibbonNode::MakeLevelRule(10, 300), CExtRibbonNode::MakeLevelRule(8, 1)},
     2,
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 300, 300, 300},
     {}},
};

class RibbonRuleLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(RibbonRuleLookup, GivesTheSizeAndFlagAtEveryLevel)
{
    const LookupCase& c = GetParam();
    CExtRibbonNode node;
    Install(node, c.rules);
    // Set in every row, although it shows only in the rows without rules: there 2 and 1 come back
    // unchanged at each level.
    node.SetRibbonSize(c.nSizeAbove, 1);
    for (int nLevel = 0; nLevel < 12; nLevel++) {
        // A start value that is neither 0 nor 1, so a lookup that leaves the flag unwritten fails
        // the check.
        BYTE nFlag = 0xEE;
        EXPECT_EQ(c.sizes[nLevel], node.LookupLevelRule(nLevel, &nFlag)) << "level " << nLevel;
        EXPECT_EQ(c.flags[nLevel], nFlag) << "level " << nLevel;
        EXPECT_EQ(c.flags[nLevel], node.GetLevelRuleFlag(nLevel)) << "level " << nLevel;
        // The flag is optional: passing NULL must give the same size.
        EXPECT_EQ(c.sizes[nLevel], node.LookupLevelRule(nLevel, NULL));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonRuleLookup, testing::ValuesIn(kLookupCases),
                         [](const testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

// ---- SetLevel ----

struct SetLevelCase {
    const char* name;
    std::vector<DWORD> rules;
    // The level the node has before the call under test.
    int nStoredLevel;
    // Can disagree with what the rules give for the stored level, which is how a row tells a
    // comparison of sizes from a comparison of levels.
    int nCurrentSize;
    int nNewLevel;
    // The expected return value: whether the current size became another one, not whether the
    // level did.
    bool bChanged;
    int nSizeAfter;
};

// Two neighbouring rules share size 1 and differ only in the flag, so level 10 gives 1025, levels
// 9 to 6 give 1, and 5 and below give 0.
const std::vector<DWORD> kFlaggedRules = {CExtRibbonNode::MakeLevelRule(10, 1, true),
                                          CExtRibbonNode::MakeLevelRule(9, 1), CExtRibbonNode::MakeLevelRule(5, 0)};

// What counts is the new level's size against the current one. Going from level 10 to 9 under the
// default rules gives 2 both times: with current size 2 nothing changes, with current size 1 the
// call reports a change and sets 2.
const SetLevelCase kSetLevelCases[] = {
    {"SameRuleSizeAlreadyCurrent", kDefaultRules, 10, 2, 9, false, 2},
    {"SameRuleSizeNotCurrent", kDefaultRules, 10, 1, 9, true, 2},
    {"SameLevelAgain", kDefaultRules, 10, 2, 10, false, 2},
    {"DownToSmall", kDefaultRules, 10, 2, 8, true, 1},
    {"DownToIconOnly", kDefaultRules, 9, 2, 3, true, 0},
    {"BetweenIconOnlyLevels", kDefaultRules, 7, 0, 0, false, 0},
    {"UpFromIconOnly", kDefaultRules, 0, 0, 10, true, 2},
    {"FlagChangesAtTheSameSize", kFlaggedRules, 10, 1025, 9, true, 1},
    {"FlaggedSizeBecomesCurrent", kFlaggedRules, 9, 1, 10, true, 1025},
    {"NoRulesNothingChanges", {}, 10, 2, 3, false, 2},
};

class RibbonSetLevel : public testing::TestWithParam<SetLevelCase> {};

TEST_P(RibbonSetLevel, ChangesTheCurrentSizeByTheRules)
{
    const SetLevelCase& c = GetParam();
    CExtRibbonNode node;
    Install(node, c.rules);
    // The level goes first because setting it also rewrites the current size; the next call then
    // puts in the size the row asks for.
    node.SetLevel(c.nStoredLevel);
    node.SetRibbonSize(c.nCurrentSize, 0);
    EXPECT_EQ(c.bChanged, node.SetLevel(c.nNewLevel));
    // The new level is stored even when the call returns false.
    EXPECT_EQ(c.nNewLevel, node.GetLevel());
    EXPECT_EQ(c.nSizeAfter, node.GetRibbonSize(0));
    // The member must hold the same value that the accessor gives for 0.
    EXPECT_EQ(c.nSizeAfter, node.m_nSizeLevel);
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonSetLevel, testing::ValuesIn(kSetLevelCases),
                         [](const testing::TestParamInfo<SetLevelCase>& info) { return info.param.name; });

// ---- Defaults, sizes and the selected tab ----

TEST(RibbonNode, StartsWithTheResetProperties)
{
    // Passes 0 as the second id, which the checks further down find replaced by 0x1234.
    CExtRibbonNode node(0x1234, 0, NULL, 0x10, _T("tb"));
    EXPECT_EQ(0x100000u, node.m_dwPopupTrackFlags);
    // The 0x10 passed in is kept and the ribbon node adds 0xC00000 of its own.
    EXPECT_EQ(0xC00010u, node.GetFlags());
    EXPECT_EQ(0, node.GetRibbonSize(-1));
    EXPECT_EQ(2, node.GetRibbonSize(0));
    EXPECT_EQ(2, node.GetRibbonSize(1));
    EXPECT_EQ(10, node.GetLevel());
    EXPECT_EQ(10, node.GetCollapseLevel());
    EXPECT_EQ(kDefaultRules, RulesOf(node));
    // Both accessors must lead to the same array, so a change made through one is seen through the
    // other.
    EXPECT_EQ(&node.GetLevelRules(), &node.GetLevelRulesConst());
    EXPECT_TRUE(node.m_iconBig.IsEmpty());
    EXPECT_TRUE(node.m_iconSmall.IsEmpty());
    // Either id defaults to the other.
    EXPECT_EQ(0x1234u, node.GetCmdID(false));
    EXPECT_EQ(0x1234u, node.GetCmdID(true));
    EXPECT_EQ(100, node.GetTextFieldWidth());
    EXPECT_EQ(-2, node.GetDropDownWidth());
    EXPECT_EQ(250, node.GetDropDownHeight());
}

TEST(RibbonNode, SizesAreAddressedBySign)
{
    CExtRibbonNode node;
    // Only the sign of the argument matters: -5 and -1 read the same slot, and so do 1 and 7,
    // while 0 has its own.
    const int which[] = {-5, -1, 0, 1, 7};
    const int expected[] = {31, 31, 32, 33, 33};
    node.SetRibbonSize(31, -1);
    node.SetRibbonSize(32, 0);
    node.SetRibbonSize(33, 1);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(expected[i], node.GetRibbonSize(which[i])) << which[i];
    // Writing follows the same rule: -9 overwrites the value read at -1, and 9 the one read at 1.
    node.SetRibbonSize(40, -9);
    node.SetRibbonSize(41, 9);
    EXPECT_EQ(40, node.GetRibbonSize(-1));
    EXPECT_EQ(41, node.GetRibbonSize(1));
}

TEST(RibbonNode, SettingItsOwnRulesChangesNothing)
{
    CExtRibbonNode node;
    // The argument is the node's own array, so a setter that emptied its rules before copying
    // would lose them.
    node.SetLevelRules(node.GetLevelRules());
    EXPECT_EQ(kDefaultRules, RulesOf(node));
}

TEST(RibbonNode, TheTabCollectionKeepsOnlyAnIndexOfAChild)
{
    CExtRibbonNodeTabPageCollection tabs;
    EXPECT_EQ(-1, tabs.GetSelectedPageIndex());
    // Without children there is no valid index, so even 0 is turned into -1.
    tabs.SetSelectedPageIndex(0);
    EXPECT_EQ(-1, tabs.GetSelectedPageIndex());
    for (int i = 0; i < 5; i++)
        AddNode<CExtRibbonNodeTabPage>(&tabs, (UINT)(100 + i), (CExtCustomizeCmdTreeNode*)NULL, _T("t"), (DWORD)0);
    const int asked[] = {-7, -1, 0, 3, 4, 5, 99};
    const int stored[] = {-1, -1, 0, 3, 4, -1, -1};
    for (int i = 0; i < 7; i++) {
        // Selecting 2 first shows that a bad index clears the selection instead of leaving the old
        // one. With five children, 4 is stored as 4, while 5 ends as -1 and not as 2.
        tabs.SetSelectedPageIndex(2);
        tabs.SetSelectedPageIndex(asked[i]);
        EXPECT_EQ(stored[i], tabs.GetSelectedPageIndex()) << asked[i];
    }
}

// ---- Subclasses ----

struct ClassCase {
    const char* name;
    // Makes a new node for the row; the caller owns it.
    std::function<CExtRibbonNode*()> make;
    const char* buttonClass;  // null: none
    // The rules after the button class was asked for, a call that changes some of these nodes.
    std::vector<DWORD> rulesAfterAsking;
};

// Three behaviours appear here: the rules stay the defaults, they are replaced by a single rule,
// or, for the MDI buttons and the tab page, they are emptied.
const ClassCase kClassCases[] = {
    {"RibbonNode", [] { return new CExtRibbonNode(5); }, NULL, kDefaultRules},
    {"Group", [] { return new CExtRibbonNodeGroup(5); }, "CExtRibbonButtonGroup", kDefaultRules},
    {"ToolGroup", [] { return new CExtRibbonNodeToolGroup(5); }, "CExtRibbonButtonToolGroup", kDefaultRules},
    {"ToolButton", [] { return new CExtRibbonNodeToolButton(5); }, NULL, {10}},
    {"Label", [] { return new CExtRibbonNodeLabel(5); }, "CExtBarLabelButton", {42}},
    {"DialogLauncher", [] { return new CExtRibbonNodeDialogLauncher(5); }, "CExtRibbonButtonDialogLauncher", {10}},
    {"MdiRightButtons", [] { return new CExtRibbonNodeMdiRightButtons(); }, "CExtBarMdiRightButton", {}},
    {"TabPage", [] { return new CExtRibbonNodeTabPage(5); }, "CExtRibbonButtonTabPage", {}},
    {"QuickAccess", [] { return new CExtRibbonNodeQuickAccessButtonsCollection(); }, NULL, kDefaultRules},
    {"RightButtons", [] { return new CExtRibbonNodeRightButtonsCollection(); }, NULL, kDefaultRules},
    {"TabPages", [] { return new CExtRibbonNodeTabPageCollection(); }, NULL, kDefaultRules},
};

class RibbonNodeClasses : public testing::TestWithParam<ClassCase> {};

// Asking for the button class has a side effect on some nodes, so the rules are compared before
// the call, after it, and after an explicit reset.
TEST_P(RibbonNodeClasses, ConstructionKeepsTheDefaultsAndAskingForTheButtonClassResets)
{
    const ClassCase& c = GetParam();
    std::unique_ptr<CExtRibbonNode> pNode(c.make());
    EXPECT_EQ(kDefaultRules, RulesOf(*pNode));
    pNode->SetRibbonSize(1, 0);
    // Level 3 differs from the reset value 10, which makes a reset visible below.
    pNode->SetLevel(3);
    CRuntimeClass* pClass = pNode->GetButtonClass();
    if (c.buttonClass == NULL) {
        EXPECT_EQ(nullptr, pClass);
    } else {
        ASSERT_NE(nullptr, pClass);
        EXPECT_STREQ(c.buttonClass, pClass->m_lpszClassName);
    }
    EXPECT_EQ(c.rulesAfterAsking, RulesOf(*pNode));
    // The subclasses whose reset replaces the rules reset everything else too.
    const bool bReset = c.rulesAfterAsking.size() == 1;
    // Nodes whose rules are merely emptied keep level 3, so emptying the rules is not a full
    // reset.
    EXPECT_EQ(bReset ? 10 : 3, pNode->GetLevel());
    // Their reset runs again as asked, not at construction.
    pNode->ResetRibbonProperties();
    // For a tab page the explicit reset brings the default rules back: the list goes from empty to
    // 73, 40, 7.
    EXPECT_EQ(bReset ? c.rulesAfterAsking : kDefaultRules, RulesOf(*pNode));
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonNodeClasses, testing::ValuesIn(kClassCases),
                         [](const testing::TestParamInfo<ClassCase>& info) { return info.param.name; });

TEST(RibbonNode, AToolGroupIsNoKindOfGroup)
{
    CExtRibbonNodeToolGroup toolGroup;
    // Code that tests for a group by class therefore does not catch tool groups and has to test
    // for them separately.
    EXPECT_FALSE(toolGroup.IsKindOf(RUNTIME_CLASS(CExtRibbonNodeGroup)));
    EXPECT_TRUE(toolGroup.IsKindOf(RUNTIME_CLASS(CExtRibbonNode)));
}

TEST(RibbonNode, GroupsTakeOneTextAndTheirDisplayStyle)
{
    CExtRibbonNodeGroup group(77, NULL, 3, _T("Font"), 0x10 | 0x2);
    // The flags passed were 0x12 and the style 3; in the result the two lowest bits are the style
    // and 0x10 is kept.
    EXPECT_EQ(0xC00013u, group.GetFlags());
    // The one caption given at construction answers for the toolbar text, the menu text and the
    // third text alike.
    EXPECT_EQ(CString(_T("Font")), group.GetToolbarText(NULL));
    EXPECT_EQ(CString(_T("Font")), group.GetMenuText(NULL));
    EXPECT_EQ(CString(_T("Font")), group.GetThirdText());
    CExtRibbonNodeTabPage page(78, NULL, _T("Home"), 0x10);
    EXPECT_EQ(0xC00010u, page.GetFlags());
    EXPECT_EQ(CString(_T("Home")), page.GetThirdText());
}

TEST(RibbonNode, AGroupBuildsATooltipOnlyUnderAParentThatIsNoGroup)
{
    CExtRibbonNode root;
    // The three groups cover a parent that is a plain ribbon node, a parent that is itself a
    // group, and no parent at all; only the first gets a tooltip.
    CExtRibbonNodeGroup* pTop = AddNode<CExtRibbonNodeGroup>(&root, 5u, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0,
                                                             _T("Top"), (DWORD)0);
    CExtRibbonNodeGroup* pNested = AddNode<CExtRibbonNodeGroup>(pTop, 6u, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0,
                                                                _T("Nested"), (DWORD)0);
    CExtRibbonNodeGroup orphan(7, NULL, 0, _T("Orphan"), 0);
    CString text;
    EXPECT_TRUE(pTop->BuildTooltipText(NULL, NULL, NULL, &text, NULL));
    EXPECT_EQ(CString(_T("Top")), text);
    EXPECT_FALSE(pNested->BuildTooltipText(NULL, NULL, NULL, &text, NULL));
    EXPECT_FALSE(orphan.BuildTooltipText(NULL, NULL, NULL, &text, NULL));
}

TEST(RibbonNode, TheFileNodeOpensItsMenuWithItsFlagsAndSize)
{
    CExtRibbonNodeFile file;
    EXPECT_EQ(0xF00000u, file.m_dwPopupTrackFlags);
    const CSize size(g_PaintManagerHolder->ScaleDpi(350, 0), g_PaintManagerHolder->ScaleDpi(330, 1));
    EXPECT_EQ(size, file.m_sizePopup);
    // Minimum and maximum equal the starting size, which leaves the popup no range to be resized
    // in.
    EXPECT_EQ(size, file.m_sizePopupMin);
    EXPECT_EQ(size, file.m_sizePopupMax);
}

// ---- Icons ----

CExtCmdIcon SolidNodeIcon(COLORREF clr, int nSide)
{
    // Fills the normal bitmap with one colour, so that a single pixel tells later which icon a
    // result came from.
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(clr, CSize(nSide, nSide));
    return icon;
}

TEST(RibbonNode, MenuIconsPreferTheLargeOneAndTooltipsTheSmallOneScaled)
{
    CExtRibbonNode root;
    CExtRibbonNode* pNode = AddCommand(&root, 9, _T("Cut"));
    // Before any icon is set, the node must not offer its own empty small icon.
    EXPECT_NE(&pNode->m_iconSmall, pNode->GetMenuIcon(NULL));
    pNode->m_iconSmall = SolidNodeIcon(RGB(1, 2, 3), 16);
    EXPECT_EQ(&pNode->m_iconSmall, pNode->GetMenuIcon(NULL));
    pNode->m_iconBig = SolidNodeIcon(RGB(4, 5, 6), 32);
    // The small icon is still there, so this shows the large one taking precedence.
    EXPECT_EQ(&pNode->m_iconBig, pNode->GetMenuIcon(NULL));

    CString text;
    CExtCmdIcon icon;
    ASSERT_TRUE(pNode->BuildTooltipText(NULL, NULL, NULL, &text, &icon, 20, 20));
    EXPECT_EQ(CSize(20, 20), icon.GetSize());
    // The colour is the small icon's, so the 20 by 20 result was scaled up from 16 and not down
    // from the large icon, which is also present.
    EXPECT_EQ(RGB(1, 2, 3), icon.m_bmpNormal.GetPixelColor(5, 5));
    pNode->m_iconSmall.Empty();
    // With the small icon gone the large one is used. A width of 0 turns scaling off even though
    // the height is 20, so it keeps its 32 by 32.
    ASSERT_TRUE(pNode->BuildTooltipText(NULL, NULL, NULL, &text, &icon, 0, 20));
    EXPECT_EQ(CSize(32, 32), icon.GetSize());
}

// ---- Copies ----

TEST(RibbonNode, AssignmentCopiesTheRibbonPropertiesWithTheLevelAgainstTheOldRules)
{
    CExtRibbonNode source(11, 12);
    Install(source, {42});
    source.SetRibbonSize(5, -1);
    source.SetRibbonSize(1, 1);
    // Under the rule 42 this gives the source a current size of 1. The target ends with 0, so the
    // current size is worked out again in the target and not copied.
    source.SetLevel(5);
    source.SetCollapseLevel(6);
    source.m_dwPopupTrackFlags = 0x123;
    source.m_iconSmall = SolidNodeIcon(RGB(9, 9, 9), 16);
    CExtRibbonNode target;
    target.AssignFrom(&source);
    EXPECT_EQ(5, target.GetRibbonSize(-1));
    EXPECT_EQ(1, target.GetRibbonSize(1));
    // Level 5 met the target's default rules (size 0) before its rules
    // became {42}.
    EXPECT_EQ(0, target.GetRibbonSize(0));
    EXPECT_EQ(5, target.GetLevel());
    EXPECT_EQ(6, target.GetCollapseLevel());
    EXPECT_EQ(std::vector<DWORD>{42}, RulesOf(target));
    EXPECT_EQ(0x123u, target.m_dwPopupTrackFlags);
    EXPECT_EQ(CSize(16, 16), target.m_iconSmall.GetSize());
    EXPECT_TRUE(target.m_iconBig.IsEmpty());
}

TEST(RibbonNode, AssignmentFromAPlainNodeResetsAndZeroIdsTakeTheOther)
{
    CExtCustomizeCmdTreeNode plain(31, 32);
    // Leaves one of the two ids at zero, which the assignment has to fill from the other.
    plain.SetCmdID(0, true);
    CExtRibbonNode target;
    Install(target, {10});
    target.SetLevel(2);
    // The source has no ribbon properties to copy. The target's own rule and level 2 must not
    // survive; they go back to the defaults.
    target.AssignFrom(&plain);
    EXPECT_EQ(kDefaultRules, RulesOf(target));
    EXPECT_EQ(10, target.GetLevel());
    EXPECT_NE(0u, target.GetCmdID(false));
    EXPECT_EQ(target.GetCmdID(false), target.GetCmdID(true));
}

TEST(RibbonNode, AssignmentFromItsOwnDescendantCopiesIt)
{
    CExtRibbonNode root(1);
    CExtRibbonNode* pChild = AddCommand(&root, 2, _T("child"));
    AddCommand(pChild, 3, _T("grandchild"));
    Install(*pChild, {42});
    // The source belongs to the tree that the assignment replaces, so it has to be read completely
    // before the old children are destroyed.
    root.AssignFrom(pChild);
    EXPECT_EQ(std::vector<DWORD>{42}, RulesOf(root));
    // The root now has the child's own children: node 3 directly below it, with node 2 gone.
    ASSERT_EQ(1, root.GetNodeCount());
    EXPECT_EQ(3u, root.ElementAt(0)->GetCmdID(false));
}

TEST(RibbonNode, TheTabCollectionCopiesItsIndexOnlyFromAnother)
{
    CExtRibbonNodeTabPageCollection source, target, other;
    for (int i = 0; i < 3; i++)
        AddNode<CExtRibbonNodeTabPage>(&source, (UINT)(100 + i), (CExtCustomizeCmdTreeNode*)NULL, _T("t"), (DWORD)0);
    source.SetSelectedPageIndex(2);
    target.AssignFrom(&source);
    EXPECT_EQ(2, target.GetSelectedPageIndex());
    CExtRibbonNode plain;
    // A plain ribbon node carries no index, so the 2 copied just before must be cleared and not
    // left standing.
    target.AssignFrom(&plain);
    EXPECT_EQ(-1, target.GetSelectedPageIndex());
}

// ---- Archive ----

std::string Dword(DWORD dw) { return mfctest::Hex(&dw, 4); }
// Two DWORDs, 16 hex digits. NodeHead relies on this length when it cuts the icon off again.
const std::string kEmptyIcon = Dword(0) + Dword(1);

template <class T>
std::string StoredData(T& object)
{
    // Calls Serialize directly, so no class record comes before the data, unlike with WriteObject.
    return Stored([&](CArchive& ar) { object.Serialize(ar); });
}

// The command node's part of a node: the same fields stored by a plain
// command node.
std::string CommandPart(CExtCustomizeCmdTreeNode& node)
{
    CExtCustomizeCmdTreeNode plain;
    // Assigning to a plain node leaves the ribbon properties behind, so storing it gives just the
    // bytes that come before the ribbon tail.
    plain.AssignFrom(&node);
    return StoredData(plain);
}

TEST(RibbonNodeArchive, TheTailFollowsTheCommandNodeData)
{
    CExtRibbonNode node(0x101);
    node.SetRibbonSize(-3, -1);
    node.SetRibbonSize(1, 0);
    node.SetRibbonSize(2, 1);
    node.SetCollapseLevel(8);
    node.m_dwPopupTrackFlags = 0xE00000;
    // The order of the tail is the sizes at -1, 0 and +1, the level, the collapse level, the popup
    // flags, the number of rules, the rules, and the two icons. The level was not set here and is
    // the default 10. Archives already written depend on this order.
    const std::string expected = CommandPart(node) + Dword((DWORD)-3) + Dword(1) + Dword(2) + Dword(10) + Dword(8) +
                                 Dword(0xE00000) + Dword(3) + Dword(73) + Dword(40) + Dword(7) + kEmptyIcon +
                                 kEmptyIcon;
    EXPECT_EQ(expected, StoredData(node));
}

TEST(RibbonNodeArchive, TheTabCollectionAppendsItsIndex)
{
    CExtRibbonNodeTabPageCollection tabs;
    AddNode<CExtRibbonNodeTabPage>(&tabs, 100u, (CExtCustomizeCmdTreeNode*)NULL, _T("t"), (DWORD)0);
    tabs.SetSelectedPageIndex(0);
    const std::string stored = StoredData(tabs);
    // The last eight hex digits are the four bytes of the index.
    EXPECT_EQ(Dword(0), stored.substr(stored.size() - 8));
    CExtRibbonNodeTabPageCollection loaded;
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(0, loaded.GetSelectedPageIndex());
    ASSERT_EQ(1, loaded.GetNodeCount());
    EXPECT_TRUE(loaded.ElementAt(0)->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeTabPage)));
    // An index beyond the children loads as none.
    std::string beyond = stored.substr(0, stored.size() - 8) + Dword(1);
    // Loads into the collection that has just held index 0, so -1 shows that the bad index
    // replaced it. The archive holds one child, which makes 1 the first index out of range.
    Load(beyond, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(-1, loaded.GetSelectedPageIndex());
}

TEST(RibbonNodeArchive, LoadingAppliesTheStoredLevelBeforeTheStoredRules)
{
    CExtRibbonNode node(0x55);
    // Level 4 falls under the second, flagged rule, so the stored node has current size 1 + 1024 =
    // 1025.
    Install(node, {CExtRibbonNode::MakeLevelRule(10, 0), CExtRibbonNode::MakeLevelRule(4, 1, true)});
    // An unusual value, so that it can be recognised when it turns up as the loaded node's current
    // size.
    node.SetRibbonSize(7, 1);
    node.SetLevel(4);
    node.SetCollapseLevel(3);
    node.m_iconBig = SolidNodeIcon(RGB(10, 20, 30), 32);
    ASSERT_EQ(1025, node.GetRibbonSize(0));
    const std::string stored = StoredData(node);

    CExtRibbonNode loaded;
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(RulesOf(node), RulesOf(loaded));
    EXPECT_EQ(4, loaded.GetLevel());
    EXPECT_EQ(3, loaded.GetCollapseLevel());
    EXPECT_EQ(7, loaded.GetRibbonSize(1));
    // The level met an empty rule list: the size at +1.
    EXPECT_EQ(7, loaded.GetRibbonSize(0));
    EXPECT_EQ(CSize(32, 32), loaded.m_iconBig.GetSize());
    EXPECT_TRUE(loaded.m_iconSmall.IsEmpty());
    // Only the lengths are compared: the current size was stored as 1025 and loaded as 7, so the
    // bytes themselves differ.
    EXPECT_EQ(stored.size(), StoredData(loaded).size());
}

TEST(RibbonNodeArchive, TheFileNodeWritesItsKeyTipsAfterItsFlag)
{
    CExtRibbonNodeFile file;
    file.m_keyTipFileMenu[0].SetFromText(_T("F"));
    file.m_keyTipFileMenu[1].SetFromText(_T("AB"));
    const std::string stored = StoredData(file);
    // Checked after storing, since the flag announces the key tips that follow it in the archive.
    EXPECT_NE(0u, file.GetFlagsEx() & 0x4);
    const std::string tips = StoredData(file.m_keyTipFileMenu[0]) + StoredData(file.m_keyTipFileMenu[1]);
    // Keeps the subtraction below from wrapping around if the key tips were longer than the whole
    // archive.
    ASSERT_GT(stored.size(), tips.size());
    EXPECT_EQ(tips, stored.substr(stored.size() - tips.size()));
    CExtRibbonNodeFile loaded;
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(1, loaded.m_keyTipFileMenu[0].GetKeyCount());
    EXPECT_EQ(2, loaded.m_keyTipFileMenu[1].GetKeyCount());
}

TEST(RibbonNodeArchive, TheHarnessTreeRoundTripsThroughItsClassRecords)
{
    RibbonTestTree tree = BuildRibbonTestTree();
    // WriteObject puts a class record before the object, which lets the loader create the right
    // subclass for the root as well as for its children.
    const std::string stored = Stored([&](CArchive& ar) { ar.WriteObject(tree.pRoot.get()); });
    std::unique_ptr<CObject> pLoaded;
    // The reader hands over a raw pointer that the caller owns, so it goes straight into the
    // unique_ptr.
    Load(stored, [&](CArchive& ar) { pLoaded.reset(ExtCustomizeReadOwnedObject(ar, RUNTIME_CLASS(CExtRibbonNode))); });
    CExtRibbonNode* pRoot = DYNAMIC_DOWNCAST(CExtRibbonNode, pLoaded.get());
    ASSERT_NE(nullptr, pRoot);
    // Storing the loaded tree again and comparing the bytes covers the archived fields of every
    // node at once.
    EXPECT_EQ(stored, Stored([&](CArchive& ar) { ar.WriteObject(pRoot); }));
    CExtRibbonNodeTabPageCollection* pTabs = DYNAMIC_DOWNCAST(CExtRibbonNodeTabPageCollection, pRoot->ElementAt(2));
    ASSERT_NE(nullptr, pTabs);
    EXPECT_EQ(0, pTabs->GetSelectedPageIndex());
    EXPECT_EQ(8, pTabs->ElementAt(0)->GetNodeCount());
    EXPECT_TRUE(pTabs->ElementAt(0)->ElementAt(1)->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeToolGroup)));
}

// The cause a load of the bytes into a fresh ribbon node throws (-1 none).
int LoadCause(const std::string& bytes)
{
    // The node is local to the call, so whatever a failed load had already put into it is
    // destroyed while the exception passes through.
    return ArchiveCause([&] {
        CExtRibbonNode node;
        Load(bytes, [&](CArchive& ar) { node.Serialize(ar); });
    });
}

std::string Word(WORD w) { return mfctest::Hex(&w, 2); }

std::string ClassRecord(const char* name)
{
    // The form MFC gives a class at its first appearance in an archive: the new-class tag 0xFFFF,
    // the schema number, the length of the name, and the name without a terminating zero.
    return Word(0xFFFF) + Word(1) + Word((WORD)strlen(name)) + mfctest::Hex(name, strlen(name));
}

// A stored ribbon node with no children, without its ribbon tail.
std::string NodeHead(DWORD dwChildren)
{
    // The count written may differ from the children that follow, which is how the crafted cases
    // announce a child that is then of a wrong class.
    CExtRibbonNode node(1);
    std::string head = CommandPart(node);
    // The command part ends with the child count and the empty icon.
    head = head.substr(0, head.size() - 8 - kEmptyIcon.size());
    // The 24 digits cut off were 8 for the child count and 16 for the icon; just the count is put
    // back, so a caller can add children before the icon.
    return head + Dword(dwChildren);
}

// 512 hex digits are 256 bytes. They follow the crafted class records, so that a load refused
// there fails because of the class and not because the data ran out.
const std::string kPadding(512, '0');

struct CraftedCase {
    const char* name;
    std::string bytes;
    int nCause;
};

// The tails spell out three sizes, level, collapse level and popup flags before the rule count. In
// HugeRuleCount 0x40000000 rules of 4 bytes make 2 to the power of 32 bytes, which wraps to 0 in a
// 32-bit size. Only two rules follow, so the load has to stop at the end of the data and must not
// trust the count.
const CraftedCase kCraftedCases[] = {
    {"ChildOfAnotherClass", NodeHead(1) + ClassRecord("CExtCustomizeCmdScreenTip") + kPadding,
     CArchiveException::badClass},
    {"ChildOfAnUnknownClass", NodeHead(1) + ClassRecord("CNoSuchRibbonNode") + kPadding, CArchiveException::badClass},
    {"HugeRuleCount",
     NodeHead(0) + kEmptyIcon + Dword(0) + Dword(2) + Dword(2) + Dword(10) + Dword(10) + Dword(0x100000) +
         Dword(0x40000000) + Dword(73) + Dword(40),
     CArchiveException::endOfFile},
    {"RuleCountOneBeyond",
     NodeHead(0) + kEmptyIcon + Dword(0) + Dword(2) + Dword(2) + Dword(10) + Dword(10) + Dword(0x100000) + Dword(3) +
         Dword(73) + Dword(40),
     CArchiveException::endOfFile},
    {"NoTail", NodeHead(0) + kEmptyIcon, CArchiveException::endOfFile},
};

class RibbonNodeArchiveCrafted : public testing::TestWithParam<CraftedCase> {};

TEST_P(RibbonNodeArchiveCrafted, IsRefusedWithAnArchiveError)
{
    // The exact cause is compared, so a load failing in another way, such as running out of memory
    // over a huge count, does not pass.
    EXPECT_EQ(GetParam().nCause, LoadCause(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonNodeArchiveCrafted, testing::ValuesIn(kCraftedCases),
                         [](const testing::TestParamInfo<CraftedCase>& info) { return info.param.name; });

TEST(RibbonNodeArchive, EveryTruncationOfAStoredTreeIsAnArchiveError)
{
    RibbonTestTree tree = BuildRibbonTestTree();
    const std::string stored = StoredData(*tree.pRoot);
    // The complete data must load; otherwise the failures below would say nothing about the cuts.
    ASSERT_EQ(-1, LoadCause(stored));
    // Whole bytes only (two hex digits each). A cut inside a class record
    // is a bad class, anywhere else the end of the file.
    for (size_t n = 0; n < stored.size(); n += 2) {
        // The first round passes no bytes at all, and the loop ends before the complete data.
        const int nCause = LoadCause(stored.substr(0, n));
        ASSERT_TRUE(nCause == CArchiveException::endOfFile || nCause == CArchiveException::badClass)
            << n / 2 << " bytes: " << nCause;
    }
}

TEST(RibbonNodeArchive, LoadsCutAnywhereLeaveNoNodeBehind)
{
    // Declared outside the block, so the bytes outlive the tree and the count can be checked at
    // zero before any load.
    std::string stored;
    {
        CCountedRibbonNode root;
        for (int i = 0; i < 3; i++) {
            CCountedRibbonNode* pChild = new CCountedRibbonNode;
            // The parent takes ownership of the inserted node; destroying the root brings the
            // count back to zero.
            root.InsertNode(NULL, pChild);
            pChild->InsertNode(NULL, new CCountedRibbonNode);
            Install(*pChild, {42, 7});
        }
        // One root, three children and one grandchild under each: 1 + 3 + 3 = 7.
        ASSERT_EQ(7, CCountedRibbonNode::s_nLive);
        stored = Stored([&](CArchive& ar) { ar.WriteObject(&root); });
    }
    ASSERT_EQ(0, CCountedRibbonNode::s_nLive);
    // Includes the full length, so that a successful load is also checked for nodes left behind.
    for (size_t n = 0; n <= stored.size(); n += 2) {
        const int nCause = ArchiveCause([&] {
            Load(stored.substr(0, n), [&](CArchive& ar) {
                // Deletes the tree of a load that succeeds. When the load throws, no pointer ever
                // gets here, so the reader itself must have freed the nodes it had made.
                delete ExtCustomizeReadOwnedObject(ar, RUNTIME_CLASS(CExtRibbonNode));
            });
        });
        // A cut may show up as a bad class or as the end of the file, so the first is counted as
        // the second; the complete data must give -1.
        ASSERT_EQ(n == stored.size() ? -1 : CArchiveException::endOfFile,
                  nCause == CArchiveException::badClass ? CArchiveException::endOfFile : nCause)
            << n / 2 << " bytes";
        ASSERT_EQ(0, CCountedRibbonNode::s_nLive) << n / 2 << " bytes";
    }
}

// ---- Buttons ----

// A site whose button factory makes plain ribbon buttons, as the ribbon's
// own site does for command nodes.
class CTestButtonSite : public CExtCustomizeSite {
public:
    CExtBarButton* CreateBarButtonForNode(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNodeInitial,
                                          CExtCustomizeCmdTreeNode* pNodeActive) override
    {
        // Counted before the refusal below, so refused requests are included.
        m_nCalls++;
        // Returning NULL stands for a factory that cannot make the button, which lets a test stop
        // a group half-way.
        if (pNodeActive->GetCmdID(false) == m_nRefusedId)
            return NULL;
        CExtRibbonButton* pButton = new CExtRibbonButton;
        pButton->SetBar(pBar);
        pButton->SetCmdID(pNodeActive->GetCmdID(false), false);
        pButton->SetCmdNodeInitial(pNodeInitial);
        pButton->SetCmdNodeActive(pNodeActive);
        // The factory carries the hidden flag over to the button's style, so hidden command nodes
        // that do get a button get a hidden one.
        if ((pNodeActive->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagHidden) != 0)
            pButton->ModifyStyle(CExtBarButton::styleHidden);
        return pButton;
    }
    int m_nCalls = 0;
    // No node in these tests uses this id, so nothing is refused unless a test sets another.
    UINT m_nRefusedId = (UINT)-1;
};

class RibbonNodeButtons : public testing::Test {
protected:
    // Nodes that name no button class of their own ask the page's site, so it must be in place
    // before any button is made.
    RibbonNodeButtons() { m_page.SetCustomizeSite(&m_site); }
    // The ids in the order the buttons stand on the page, which lets a test compare the whole
    // content and its order in one check.
    std::vector<UINT> PageIds()
    {
        std::vector<UINT> ids;
        for (int i = 0; i < m_page.GetButtonsCount(); i++)
            ids.push_back(m_page.GetButton(i)->GetCmdID(false));
        return ids;
    }
    int IndexOf(UINT nId)
    {
        for (int i = 0; i < m_page.GetButtonsCount(); i++) {
            if (m_page.GetButton(i)->GetCmdID(false) == nId)
                return i;
        }
        return -1;
    }
    // NULL when no button has the id. With duplicates the first one is found.
    CExtBarButton* Button(UINT nId) { return IndexOf(nId) >= 0 ? m_page.GetButton(IndexOf(nId)) : NULL; }

    // Declared before the page and so destroyed after it, since the page holds on to this site.
    CTestButtonSite m_site;
    CExtRibbonPage m_page;
};

struct CreateFlagsCase {
    const char* name;
    DWORD dwFlags;
    bool bHidden;
    bool bSplit;
};

// The two flags act independently: 0x440 is 0x400 and 0x40 together and gives a button that is
// both hidden and split.
const CreateFlagsCase kCreateFlagsCases[] = {
    {"Plain", 0, false, false},
    {"Hidden", 0x400, true, false},
    {"PopupWithCommand", 0x40, false, true},
    {"Both", 0x440, true, true},
};

class RibbonCreateButtonFlags : public testing::TestWithParam<CreateFlagsCase> {};

TEST_P(RibbonCreateButtonFlags, FollowTheNodeFlags)
{
    const CreateFlagsCase& c = GetParam();
    // No site is set here, which works because a group node names its own button class.
    CExtRibbonPage page;
    CExtRibbonNodeGroup node(0x321, NULL, 0, _T("g"), c.dwFlags);
    // The button comes back to the caller and is owned here. The node is declared first because
    // the button points to it and has to go before it.
    std::unique_ptr<CExtBarButton> pButton(node.CreateButton(&page, NULL));
    ASSERT_NE(nullptr, pButton);
    EXPECT_TRUE(pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)));
    EXPECT_EQ(&page, pButton->GetBar());
    EXPECT_EQ(c.bHidden, (pButton->GetStyle() & CExtBarButton::styleHidden) != 0);
    EXPECT_EQ(c.bSplit, pButton->IsSeparatedDropDown());
    EXPECT_EQ(0x321u, pButton->GetCmdID(false));
    // The node was given one id, and the button reports it for both.
    EXPECT_EQ(0x321u, pButton->GetCmdID(true));
    EXPECT_EQ(&node, pButton->GetCmdNode(true));
    EXPECT_EQ(&node, pButton->GetCmdNode(false));
    EXPECT_EQ(&node, pButton->GetRibbonNode());
    EXPECT_FALSE(pButton->IsSeparator());
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonCreateButtonFlags, testing::ValuesIn(kCreateFlagsCases),
                         [](const testing::TestParamInfo<CreateFlagsCase>& info) { return info.param.name; });

TEST_F(RibbonNodeButtons, BarButtonsForwardTheLevelOperationsToTheirNode)
{
    // A button without a node answers with fixed values, size 2 and level 10, and refuses a new
    // level.
    CExtBarButton plain(&m_page, 7);
    EXPECT_EQ(2, plain.GetRibbonSize());
    EXPECT_EQ(2, plain.GetRibbonRuleValue(5));
    EXPECT_EQ(10, plain.GetRibbonLevel());
    EXPECT_EQ(10, plain.GetCollapseLevel());
    EXPECT_FALSE(plain.SetRibbonLevel(7));
    EXPECT_EQ(10, plain.GetRibbonLevel());

    CExtRibbonNodeGroup group(5, NULL, 0, _T("g"), 0);
    CExtRibbonNode* pChild = AddCommand(&group, 6, _T("c"));
    std::unique_ptr<CExtBarButton> pGroup(group.CreateButton(&m_page));
    std::unique_ptr<CExtBarButton> pButton(pChild->CreateButton(&m_page, pGroup.get()));
    ASSERT_NE(nullptr, pButton);
    // Default rules: size 2 at levels 10 and 9, 1 at 8, 0 at 7 and below.
    EXPECT_EQ(1, pButton->GetRibbonRuleValue(8));
    // Level 9 still gives size 2 under the default rules, so nothing visible changes; level 8 on
    // the next line gives 1.
    EXPECT_FALSE(pButton->SetRibbonLevel(9));
    EXPECT_TRUE(pButton->SetRibbonLevel(8));
    EXPECT_EQ(8, pButton->GetRibbonLevel());
    // The level lives in the node, so button and node cannot drift apart.
    EXPECT_EQ(pChild->GetLevel(), pButton->GetRibbonLevel());
    pButton->SetCollapseLevel(4);
    EXPECT_EQ(4, pChild->GetCollapseLevel());
    EXPECT_EQ(4, pButton->GetCollapseLevel());
    // The range is collected from the child: its default rules reach down to level 7, while the
    // upper end stays at 10.
    int nLowest = 10, nHighest = 10;
    pGroup->CollectLevelRange(nLowest, nHighest);
    EXPECT_EQ(7, nLowest);
    EXPECT_EQ(10, nHighest);
    // Both buttons are held by a unique_ptr, so the child is detached first; a group that still
    // had it could delete it a second time.
    pGroup->RemoveChildButtons(0, -1, false);
}

TEST_F(RibbonNodeButtons, WithoutIdsOnlyTheMdiButtonsKeepTheirNode)
{
    CExtRibbonNodeGroup group(0, NULL, 0, _T("g"), 0);
    std::unique_ptr<CExtBarButton> pGroup(group.CreateButton(&m_page));
    ASSERT_NE(nullptr, pGroup);
    // With id 0 the button is still made, but it does not keep its node.
    EXPECT_EQ(nullptr, pGroup->GetCmdNode(false));
    CExtRibbonNodeMdiRightButtons mdi;
    std::unique_ptr<CExtBarButton> pMdi(mdi.CreateButton(&m_page));
    ASSERT_NE(nullptr, pMdi);
    EXPECT_TRUE(pMdi->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)));
    // The MDI buttons have no id either and still keep their node. They also start out hidden,
    // which the next check covers.
    EXPECT_EQ(&mdi, pMdi->GetCmdNode(false));
    EXPECT_NE(0u, pMdi->GetStyle() & CExtBarButton::styleHidden);
    EXPECT_FALSE(pMdi->IsSeparator());
}

TEST_F(RibbonNodeButtons, ANodeWithoutClassAsksTheSiteAndAParentButtonTakesTheChild)
{
    CExtRibbonNodeGroup group(5, NULL, 0, _T("g"), 0);
    CExtRibbonNode* pChild = AddCommand(&group, 6, _T("c"));
    std::unique_ptr<CExtBarButton> pGroup(group.CreateButton(&m_page));
    std::unique_ptr<CExtBarButton> pButton(pChild->CreateButton(&m_page, pGroup.get()));
    ASSERT_NE(nullptr, pButton);
    // The group names its own class, so the single call to the site was for the child.
    EXPECT_EQ(1, m_site.m_nCalls);
    ASSERT_EQ(1, pGroup->GetChildButtonCount());
    // The link has to be right in both directions: the group lists the child, and the child names
    // the group as its parent.
    EXPECT_EQ(pButton.get(), pGroup->GetChildButton(0));
    EXPECT_EQ(pGroup.get(), pButton->GetParentButton());
    pGroup->RemoveChildButtons(0, -1, false);
}

// A node whose button class lookup throws.
class CThrowingNode : public CExtRibbonNode {
public:
    CThrowingNode() : CExtRibbonNode(9) {}
    // Needs no return value because the MFC call always throws.
    CRuntimeClass* GetButtonClass() override { AfxThrowMemoryException(); }
};

TEST_F(RibbonNodeButtons, AnExceptionWhileCreatingGivesNoButton)
{
    CThrowingNode node;
    // The exception is caught inside the creation and turned into a null button.
    EXPECT_EQ(nullptr, node.CreateButton(&m_page));
    CExtRibbonNodeGroup group(5, NULL, 0, _T("g"), 0);
    node.SetParentNode(NULL);
    // The call for the whole node reports the same failure as false and leaves nothing on the
    // page.
    EXPECT_FALSE(node.CreateButtons(&m_page));
    EXPECT_EQ(0, m_page.GetButtonsCount());
}

TEST_F(RibbonNodeButtons, TheHarnessTreeMakesTheTabsAndTheSelectedPagesGroups)
{
    RibbonTestTree tree = BuildRibbonTestTree();
    ASSERT_TRUE(tree.pTabs->CreateButtons(&m_page));
    // A group's children come before the group's own button, and the groups of the selected page
    // before its tab. Home is selected, so all its groups precede the three tabs.
    const std::vector<UINT> expected = {
        idPaste, idCut, idCopy, idFormatPainter, idGroupClipboard,
        idBold, idItalic, idUnderline, idAlignLeft, idAlignCenter, idAlignRight, idGroupFont,
        idStyleCombo, idGroupStyles,
        idBullets, idNumbering, idParagraphLauncher, idGroupParagraph,
        idQuickGallery, idGroupQuick,
        idShapesGallery, idGroupShapes,
        idNoteLabel, idGroupNote,
        idFind, idReplace, idSelect, idGroupEditing,
        idTabHome, idTabInsert, idTabView};
    EXPECT_EQ(expected, PageIds());
    // Children sit under their group; groups and tabs at the top.
    CExtBarButton* pClipboard = Button(idGroupClipboard);
    ASSERT_NE(nullptr, pClipboard);
    EXPECT_EQ(nullptr, pClipboard->GetParentButton());
    ASSERT_EQ(4, pClipboard->GetChildButtonCount());
    EXPECT_EQ(Button(idPaste), pClipboard->GetChildButton(0));
    EXPECT_EQ(pClipboard, Button(idFormatPainter)->GetParentButton());
    EXPECT_TRUE(Button(idGroupFont)->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonToolGroup)));
    EXPECT_TRUE(Button(idParagraphLauncher)->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonDialogLauncher)));
    EXPECT_TRUE(Button(idNoteLabel)->IsKindOf(RUNTIME_CLASS(CExtBarLabelButton)));
    for (int i = 0; i < 3; i++) {
        // Relies on the three tab ids being consecutive in the order of the pages.
        CExtBarButton* pTab = Button(idTabHome + i);
        ASSERT_NE(nullptr, pTab);
        EXPECT_TRUE(pTab->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonTabPage)));
        EXPECT_EQ(tree.pPages[i], pTab->GetCmdNode(true));
        EXPECT_EQ(tree.pPages[i], pTab->GetCmdNode(false));
        EXPECT_EQ(nullptr, pTab->GetParentButton());
    }
    // Asking made the label's and launcher's rules their own.
    EXPECT_EQ(std::vector<DWORD>{42}, RulesOf(*tree.pLabel));
    EXPECT_EQ(std::vector<DWORD>{10}, RulesOf(*tree.pLauncher));
}

TEST_F(RibbonNodeButtons, AnotherSelectedPageShowsItsGroupsInstead)
{
    RibbonTestTree tree = BuildRibbonTestTree();
    tree.pTabs->SetSelectedPageIndex(2);
    ASSERT_TRUE(tree.pTabs->CreateButtons(&m_page));
    // The groups stand directly before the tab they belong to, so with the third page selected the
    // zoom buttons come after the first two tabs.
    EXPECT_EQ((std::vector<UINT>{idTabHome, idTabInsert, idZoomIn, idZoomOut, idGroupViewZoom, idTabView}), PageIds());
    tree.pTabs->SetSelectedPageIndex(-1);
    // Creating buttons adds to what is on the page, so it is emptied first. With no page selected
    // only the tabs are made.
    m_page.RemoveAllButtons();
    ASSERT_TRUE(tree.pTabs->CreateButtons(&m_page));
    EXPECT_EQ((std::vector<UINT>{idTabHome, idTabInsert, idTabView}), PageIds());
}

TEST_F(RibbonNodeButtons, QuickAccessButtonsShowNoNestedButtons)
{
    RibbonTestTree tree = BuildRibbonTestTree();
    // Were nested nodes turned into buttons here, 9999 would appear among the ids below.
    AddCommand(tree.pQuickAccess->ElementAt(0), 9999, _T("nested"));
    tree.pQuickAccess->ElementAt(1)->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagHidden);
    ASSERT_TRUE(tree.pQuickAccess->CreateButtons(&m_page));
    // No hidden-flag test in the collection: the hidden button is made,
    // hidden. The page puts the quick access overflow button (id 0) first.
    EXPECT_EQ((std::vector<UINT>{0, idQuickSave, idQuickUndo, idQuickRedo}), PageIds());
    EXPECT_TRUE(m_page.GetButton(0)->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonQuickAccessContentExpand)));
    // The file node reports success without adding a button, so the count stays at 4.
    EXPECT_TRUE(tree.pFile->CreateButtons(&m_page));
    EXPECT_EQ(4, m_page.GetButtonsCount());
}

TEST_F(RibbonNodeButtons, HiddenChildrenAreLeftOutOnlyWithoutAParentButton)
{
    CExtRibbonNodeRightButtonsCollection right;
    AddCommand(&right, 1, _T("a"));
    AddCommand(&right, 2, _T("b"), CExtCustomizeCmdTreeNode::nodeFlagHidden);
    ASSERT_TRUE(right.CreateButtons(&m_page));
    // The hidden second node has no button at all, in contrast to the hidden quick access button,
    // which exists with the hidden style.
    EXPECT_EQ(std::vector<UINT>{1}, PageIds());

    // A top-level group is asked without a parent button: its hidden
    // children are left out. A nested group is asked with its parent's
    // button: its hidden children are made, hidden.
    m_page.RemoveAllButtons();
    CExtRibbonNodeGroup outer(8, NULL, 0, _T("o"), 0);
    CExtRibbonNode* pInner = AddNode<CExtRibbonNodeGroup>(&outer, 9u, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0,
                                                          _T("i"), (DWORD)0);
    AddCommand(pInner, 6, _T("shown"));
    AddCommand(pInner, 7, _T("hidden"), CExtCustomizeCmdTreeNode::nodeFlagHidden);
    AddCommand(&outer, 10, _T("hidden"), CExtCustomizeCmdTreeNode::nodeFlagHidden);
    ASSERT_TRUE(outer.CreateButtons(&m_page));
    // Node 10 is hidden directly below the outer group and is missing. Node 7 is hidden below the
    // inner group and is present. Again children come before their group: 6 and 7, then 9, then 8.
    EXPECT_EQ((std::vector<UINT>{6, 7, 9, 8}), PageIds());
    EXPECT_NE(0u, Button(7)->GetStyle() & CExtBarButton::styleHidden);
    EXPECT_EQ(Button(9), Button(7)->GetParentButton());
    EXPECT_EQ(Button(8), Button(9)->GetParentButton());

    m_page.RemoveAllButtons();
    CExtRibbonNodeGroup top(5, NULL, 0, _T("g"), 0);
    AddCommand(&top, 6, _T("shown"));
    AddCommand(&top, 7, _T("hidden"), CExtCustomizeCmdTreeNode::nodeFlagHidden);
    // Passing false as the last argument leaves out the group's own button, so 5 is missing below
    // along with the hidden 7.
    ASSERT_TRUE(top.CreateButtons(&m_page, NULL, false));
    EXPECT_EQ(std::vector<UINT>{6}, PageIds());
}

TEST_F(RibbonNodeButtons, ChildrenOfASubMenuNodeMakeNothing)
{
    CExtRibbonNodeGroup group(5, NULL, 0, _T("g"), CExtCustomizeCmdTreeNode::nodeFlagFromSubMenu);
    CExtRibbonNode* pChild = AddCommand(&group, 6, _T("c"));
    // Making nothing counts as success here, so a caller walking over several nodes is not
    // stopped.
    EXPECT_TRUE(pChild->CreateButtons(&m_page));
    EXPECT_EQ(0, m_page.GetButtonsCount());
    // The site was not even asked, so no button was created and thrown away.
    EXPECT_EQ(0, m_site.m_nCalls);
}

TEST_F(RibbonNodeButtons, AFailedChildDeletesTheGroupButtonAndKeepsEarlierChildrenUnparented)
{
    CExtRibbonNodeGroup group(5, NULL, 0, _T("g"), 0);
    AddCommand(&group, 6, _T("made"));
    AddCommand(&group, 7, _T("refused"));
    AddCommand(&group, 8, _T("never"));
    // The second of three children is refused, so there is one before the failure and one after
    // it.
    m_site.m_nRefusedId = 7;
    EXPECT_FALSE(group.CreateButtons(&m_page));
    EXPECT_EQ(std::vector<UINT>{6}, PageIds());
    // The group's button is gone, so a parent pointer left in the surviving child would dangle.
    EXPECT_EQ(nullptr, m_page.GetButton(0)->GetParentButton());
    // Calls for 6 and 7 only: the first failure ends the loop before node 8 is reached.
    EXPECT_EQ(2, m_site.m_nCalls);
}

TEST_F(RibbonNodeButtons, ATabPageWithoutParentMakesNothing)
{
    CExtRibbonNodeTabPage page(5, NULL, _T("p"), 0);
    // A tab page depends on its parent collection to make its buttons, so without one this is a
    // failure, unlike the sub-menu case, which succeeds with nothing made.
    EXPECT_FALSE(page.CreateButtons(&m_page));
    EXPECT_EQ(0, m_page.GetButtonsCount());
}

} // namespace
