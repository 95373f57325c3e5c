// Ribbon buttons: text and icons by the node's current size (the scaled
// icon kept in the node), the large drop-down part, tab texts, selection
// and command-UI, the dialog launcher's visibility and size, and the rule
// that keeps groups enabled.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "RibbonTestPaintManager.h"
#include "RibbonTestTree.h"

#include <memory>

using namespace ribbonharness;

namespace {

// Fills only the normal bitmap with one colour, so a single pixel of a scaled copy is enough to
// tell which source icon it was made from.
CExtCmdIcon Solid(COLORREF clr, int nSide)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(clr, CSize(nSide, nSide));
    return icon;
}

// A ribbon button on a page object, showing a node of a small tree.
class RibbonButtons : public testing::Test {
protected:
    RibbonButtons() : m_pNode(AddCommand(&m_root, 0x701, _T("Paste"))) { Attach(m_button, m_pNode); }
    // Sets the same node as initial and as active and takes the command id from it. Tests then
    // change the node (size, icons, children) and the button follows, with no second call needed.
    void Attach(CExtBarButton& button, CExtCustomizeCmdTreeNode* pNode)
    {
        button.SetBar(&m_page);
        button.SetCmdID(pNode->GetCmdID(false), false);
        button.SetCmdNodeInitial(pNode);
        button.SetCmdNodeActive(pNode);
    }

    // The order of the members matters: m_root must exist before the constructor adds the command
    // to it for m_pNode. In reverse, the button is destroyed first, while the page and the nodes
    // it points to are still there.
    CExtRibbonPage m_page;
    CExtRibbonNode m_root;
    CExtRibbonNode* m_pNode;
    CExtRibbonButton m_button;
};

TEST_F(RibbonButtons, MadeWithIdZeroTheyAreNoSeparators)
{
    // The control case: a plain bar button made with id 0 is a separator, so the false answers
    // below come from the ribbon classes themselves.
    CExtBarButton plain(NULL, 0, 0);
    EXPECT_TRUE(plain.IsSeparator());
    CExtRibbonButton ribbon(NULL, 0, 0);
    CExtRibbonButtonTabPage tab(NULL, 0, 0);
    CExtRibbonButtonDialogLauncher launcher(NULL, 0, 0);
    CExtBarButton* buttons[] = {&ribbon, &tab, &launcher};
    for (CExtBarButton* pButton : buttons) {
        EXPECT_FALSE(pButton->IsSeparator()) << pButton->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(0u, pButton->GetStyle() & CExtBarButton::styleSeparator);
    }
    EXPECT_TRUE(ribbon.IsRibbonPaintingMode());
    EXPECT_FALSE(launcher.IsRibbonPaintingMode());
}

struct TextCase {
    const char* name;
    int nSize;
    bool bInQuickAccess;
    const wchar_t* text;
};

const TextCase kTextCases[] = {
    {"IconOnly", 0, false, L""},
    {"Small", 1, false, L"Paste"},
    {"Large", 2, false, L"Paste"},
    {"QuickAccessIsAlwaysIconOnly", 2, true, L""},
};

class RibbonButtonText : public testing::TestWithParam<TextCase> {};

TEST_P(RibbonButtonText, ShowsTheNodeTextUnlessIconOnly)
{
    const TextCase& c = GetParam();
    CExtRibbonPage page;
    CExtRibbonNode root;
    CExtCustomizeCmdTreeNode* pParent = &root;
    // The cast gives NULL a pointer type. Bare NULL is an integer constant in C++ and could be
    // deduced as a number or match another overload.
    if (c.bInQuickAccess)
        pParent = AddNode<CExtRibbonNodeQuickAccessButtonsCollection>(&root, (CExtCustomizeCmdTreeNode*)NULL);
    CExtRibbonNode* pNode = AddCommand(pParent, 0x701, _T("Paste"));
    pNode->SetRibbonSize(c.nSize, 0);
    CExtRibbonButton button(&page, 0x701);
    button.SetCmdNodeInitial(pNode);
    button.SetCmdNodeActive(pNode);
    EXPECT_EQ(CString(c.text), button.GetText());
}

// The row's name becomes the suffix of the test's name, so names must be unique and hold no spaces
// or dashes; gtest rejects them otherwise.
INSTANTIATE_TEST_SUITE_P(Table, RibbonButtonText, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The node starts with a 16 pixel icon only. At size 2 the button fills the node's empty m_iconBig
// with a 32 pixel copy and returns a pointer into the node, which is why a second button gets the
// very same address.
TEST_F(RibbonButtons, ALargeButtonScalesTheSmallIconOnceAndKeepsItInTheNode)
{
    m_pNode->m_iconSmall = Solid(RGB(200, 10, 10), 16);
    m_pNode->SetRibbonSize(2, 0);
    CExtCmdIcon* pIcon = m_button.GetIconImpl();
    ASSERT_EQ(&m_pNode->m_iconBig, pIcon);
    EXPECT_EQ(CSize(32, 32), pIcon->GetSize());
    // The middle of the 32 by 32 copy, away from the edges, where scaling could blend the colour
    // with what lies outside.
    EXPECT_EQ(RGB(200, 10, 10), pIcon->m_bmpNormal.GetPixelColor(16, 16));
    EXPECT_EQ(CSize(16, 16), m_pNode->m_iconSmall.GetSize());
    // Kept: the same icon again, also for another button of the node.
    EXPECT_EQ(pIcon, m_button.GetIconImpl());
    CExtRibbonButton other;
    Attach(other, m_pNode);
    EXPECT_EQ(pIcon, other.GetIconImpl());
    // Smaller sizes take the small icon.
    m_pNode->SetRibbonSize(1, 0);
    EXPECT_EQ(&m_pNode->m_iconSmall, m_button.GetIconImpl());
}

TEST_F(RibbonButtons, ASmallButtonScalesTheLargeIconTo16)
{
    m_pNode->m_iconBig = Solid(RGB(10, 200, 10), 32);
    for (int nSize : {0, 1}) {
        // The scaled copy is kept in the node, so without emptying it the second round would just
        // find the icon made by the first and would test no scaling.
        m_pNode->m_iconSmall.Empty();
        m_pNode->SetRibbonSize(nSize, 0);
        CExtCmdIcon* pIcon = m_button.GetIconImpl();
        ASSERT_EQ(&m_pNode->m_iconSmall, pIcon) << nSize;
        EXPECT_EQ(CSize(16, 16), pIcon->GetSize());
        EXPECT_EQ(CSize(32, 32), m_pNode->m_iconBig.GetSize());
    }
    m_pNode->SetRibbonSize(2, 0);
    EXPECT_EQ(&m_pNode->m_iconBig, m_button.GetIconImpl());
}

TEST_F(RibbonButtons, ANodeShowingAChildsCommandLeavesTheIconToTheBarButton)
{
    m_pNode->m_iconSmall = Solid(RGB(1, 2, 3), 16);
    m_pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagAutoChangeID);
    EXPECT_NE(&m_pNode->m_iconSmall, m_button.GetIconImpl());
    // Asking for the icon must not fill the node's large slot as a side effect either.
    EXPECT_TRUE(m_pNode->m_iconBig.IsEmpty());
}

TEST_F(RibbonButtons, TheDropDownPartOfALargeButtonIsBelow39Pixels)
{
    m_button.SetRect(CRect(10, 20, 60, 86));
    m_button.SetSeparatedDropDown(true);
    m_pNode->SetRibbonSize(2, 0);
    // With no DPI scaling the cut lies at 20 + 39 = 59: the main part covers 20 to 59 and the
    // drop-down part the remaining 27 pixels, 59 to 86.
    const int nCut = g_PaintManagerHolder->ScaleDpi(39, 1);
    EXPECT_EQ(CRect(10, 20 + nCut, 60, 86), m_button.GetDropDownRect());
    EXPECT_EQ(CRect(10, 20, 60, 20 + nCut), m_button.GetMainPartRect());
    m_pNode->SetRibbonSize(1, 0);
    // At size 1 the parts lie side by side instead. The width of the drop-down part is not fixed
    // here; the test asks only that the two meet without a gap and that the main part keeps the
    // full height.
    const CRect rcDropDown = m_button.GetDropDownRect();
    const CRect rcMain = m_button.GetMainPartRect();
    EXPECT_EQ(rcDropDown.left, rcMain.right);
    EXPECT_EQ(CRect(10, 20, rcDropDown.left, 86), rcMain);
}

TEST_F(RibbonButtons, OnlyANodeWithChildrenTracksAMenu)
{
    EXPECT_FALSE(m_button.IsAbleToTrackMenu());
    // The child is added after the button has already answered once, so the answer has to be read
    // from the node at each call and not remembered.
    AddCommand(m_pNode, 0x702, _T("Paste Special"));
    EXPECT_TRUE(m_button.IsAbleToTrackMenu());
}

// A child that counts its paintings.
class CCountingButton : public CExtRibbonButton {
public:
    // Records the call and its flags and draws nothing, so the children can do without a bar or a
    // node.
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override
    {
        (void)dc;
        (void)bChildrenOneLevel;
        m_nPaints++;
        m_bParents = bPaintParents;
        m_bChildren = bPaintChildren;
    }
    int m_nPaints = 0;
    bool m_bParents = false, m_bChildren = false;
};

TEST_F(RibbonButtons, AButtonWithChildrenPaintsThemWithItsFlags)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap bitmap;
    // A new memory DC holds only a 1 by 1 monochrome bitmap, so the parent gets a real surface to
    // paint on.
    bitmap.CreateBitmap(100, 100, 1, 32, NULL);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    m_button.SetRect(CRect(0, 0, 90, 90));
    CCountingButton shown, hidden;
    shown.SetRect(CRect(0, 0, 20, 20));
    hidden.ModifyStyle(CExtBarButton::styleHidden);
    m_button.AppendChildButton(&shown);
    m_button.AppendChildButton(&hidden);
    m_button.PaintCompound(dc, false, true, false);
    EXPECT_EQ(1, shown.m_nPaints);
    EXPECT_TRUE(shown.m_bChildren);
    EXPECT_EQ(0, hidden.m_nPaints);
    // Without the children flag nothing is drawn at all.
    m_button.PaintCompound(dc, false, false, false);
    EXPECT_EQ(1, shown.m_nPaints);
    // The children live on the stack, while m_button belongs to the fixture and outlives them.
    // They are taken off here so that it keeps no pointers to destroyed buttons.
    m_button.RemoveChildButtons(0, -1, false);
    // GDI does not delete a bitmap that is still selected into a DC, and bitmap, declared after
    // dc, is destroyed first.
    dc.SelectObject(pOld);
}

TEST_F(RibbonButtons, UnderTheTestPaintManagerEverySizeMeasuresItsFixedMetric)
{
    // Has to be in place before anything is measured, as the expected sizes are this paint
    // manager's metrics.
    RibbonTestPaintManagerScope scope;
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    typedef RibbonTestMetrics M;
    // "Paste": 5 characters.
    const CSize expected[4] = {CSize(M::kIconOnlySide, M::kIconOnlySide),
                               CSize(M::kSmallIconPart + 5 * M::kCharWidth, M::kSmallHeight),
                               CSize(std::max(M::kLargeMinWidth, 5 * M::kCharWidth + M::kLargeTextPadding),
                                     M::kLargeHeight),
                               CSize(M::kSmallIconPart + 5 * M::kCharWidth, M::kSmallHeight)};
    // Runs parallel to expected. Size 1025 is to measure exactly like size 1: icon part plus five
    // characters wide, at the small height.
    const int sizes[4] = {0, 1, 2, 1025};
    for (int i = 0; i < 4; i++) {
        m_pNode->SetRibbonSize(sizes[i], 0);
        EXPECT_EQ(expected[i], m_button.CalculateLayout(dc, CSize(0, 0), true)) << sizes[i];
        // CalculateLayout must also store the size it returns in the button.
        EXPECT_EQ(expected[i], m_button.GetSize());
    }
    EXPECT_EQ(M::kGroupRowHeight, g_PaintManagerHolder->GetRibbonGroupAreaHeight());
    EXPECT_EQ(66, M::kGroupInnerHeight);
}

// ---- Tabs ----

struct TabTextCase {
    const char* name;
    const wchar_t* toolbar;
    const wchar_t* menu;
    const wchar_t* third;
    const wchar_t* shown;
};

// The rows empty the texts one after another, so the choice falls from toolbar to menu to third
// text.
const TabTextCase kTabTextCases[] = {
    {"ToolbarText", L"Home", L"Menu", L"Third", L"Home"},
    {"MenuText", L"", L"Menu", L"Third", L"Menu"},
    {"ThirdText", L"", L"", L"Third", L"Third"},
};

class RibbonTabText : public testing::TestWithParam<TabTextCase> {};

TEST_P(RibbonTabText, TakesTheFirstNodeTextThatIsNotEmpty)
{
    const TabTextCase& c = GetParam();
    // No row expects the "x" given here, so a tab showing the constructor's text would fail.
    CExtRibbonNodeTabPage node(0x801, NULL, _T("x"), 0);
    node.SetToolbarText(c.toolbar);
    node.SetMenuText(c.menu);
    node.SetThirdText(c.third);
    CExtRibbonButtonTabPage tab(NULL, 0x801);
    tab.SetCmdNodeActive(&node);
    EXPECT_EQ(CString(c.shown), tab.GetText());
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonTabText, testing::ValuesIn(kTabTextCases),
                         [](const testing::TestParamInfo<TabTextCase>& info) { return info.param.name; });

TEST_F(RibbonButtons, TheSelectedTabFollowsTheCollection)
{
    RibbonTestTree tree = BuildRibbonTestTree();
    CExtRibbonButtonTabPage tabs[3];
    for (int i = 0; i < 3; i++)
        Attach(tabs[i], tree.pPages[i]);
    // With -1 no page is selected: i == nSelected is false for all three tabs, so none may report
    // itself as selected.
    const int selections[] = {0, 2, -1};
    for (int nSelected : selections) {
        tree.pTabs->SetSelectedPageIndex(nSelected);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(i == nSelected, tabs[i].IsSelectedTab()) << nSelected << " " << i;
    }
    // A tab with neither bar nor node has no collection to ask and must simply answer false.
    CExtRibbonButtonTabPage lone;
    EXPECT_FALSE(lone.IsSelectedTab());
}

TEST_F(RibbonButtons, CommandUiNeverLeavesATabCheckedPressedOrDisabledNorAGroupDisabled)
{
    CExtRibbonNodeTabPage node(0x801, NULL, _T("Home"), 0);
    CExtRibbonNodeGroup groupNode(0x802, NULL, 0, _T("Font"), 0);
    CExtRibbonButtonTabPage* pTab = new CExtRibbonButtonTabPage(&m_page, 0x801);
    CExtRibbonButtonGroup* pGroup = new CExtRibbonButtonGroup;
    Attach(*pGroup, &groupNode);
    pTab->SetCmdNodeActive(&node);
    // The page starts empty, so the tab becomes button 0 and the group button 1, the indexes used
    // below. The ASSERT stops the test if an insertion fails.
    ASSERT_TRUE(m_page.InsertButtonObject(-1, pTab, false));
    ASSERT_TRUE(m_page.InsertButtonObject(-1, pGroup, false));
    const UINT nBits = CExtBarButton::styleChecked | CExtBarButton::stylePressed | CExtBarButton::styleDisabled;
    // All three bits are set beforehand, so a bit missing afterwards was cleared by OnUpdateCmdUI.
    m_page.SetButtonStyle(0, m_page.GetButtonStyle(0) | nBits);
    m_page.SetButtonStyle(1, m_page.GetButtonStyle(1) | nBits);
    pTab->OnUpdateCmdUI(NULL, true, 0);
    pGroup->OnUpdateCmdUI(NULL, true, 1);
    EXPECT_EQ(0u, m_page.GetButtonStyle(0) & nBits);
    // The group loses only the disabled bit; unlike the tab it keeps checked and pressed.
    EXPECT_EQ(CExtBarButton::styleChecked | CExtBarButton::stylePressed, m_page.GetButtonStyle(1) & nBits);
}

struct TabDoubleClickCase {
    const char* name;
    bool bRibbonBar;
    // Used only for a ribbon bar; a plain page ignores it.
    bool bPagePopups;
    bool bExpandedBefore;
    bool bExpandedAfter;
};

// With page popups a double click toggles both ways. Without them, and on a plain page, it can
// only minimize: a ribbon already minimized stays so.
const TabDoubleClickCase kTabDoubleClickCases[] = {
    {"PopupsExpandedMinimizes", true, true, true, false},
    {"PopupsMinimizedExpands", true, true, false, true},
    {"NoPopupsExpandedMinimizes", true, false, true, false},
    {"NoPopupsMinimizedStaysMinimized", true, false, false, false},
    {"PlainPageExpandedMinimizes", false, false, true, false},
    {"PlainPageMinimizedStaysMinimized", false, false, false, false},
};

class RibbonTabDoubleClick : public testing::TestWithParam<TabDoubleClickCase> {};

TEST_P(RibbonTabDoubleClick, TogglesOnlyWithPagePopups)
{
    const TabDoubleClickCase& c = GetParam();
    std::unique_ptr<CExtRibbonPage> pPage(c.bRibbonBar ? new CExtRibbonBar : new CExtRibbonPage);
    if (c.bRibbonBar)
        static_cast<CExtRibbonBar*>(pPage.get())->SetPagePopupOnMinimized(c.bPagePopups);
    pPage->SetRibbonExpanded(c.bExpandedBefore, false);
    CExtRibbonButtonTabPage tab(pPage.get(), 0x801);
    // The double click counts as handled in every row, also where the state does not change.
    EXPECT_TRUE(tab.OnDblClick(CPoint(3, 3)));
    EXPECT_EQ(c.bExpandedAfter, pPage->IsRibbonExpanded());
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonTabDoubleClick, testing::ValuesIn(kTabDoubleClickCases),
                         [](const testing::TestParamInfo<TabDoubleClickCase>& info) { return info.param.name; });

TEST_F(RibbonButtons, PressingATabExpandsAMinimizedRibbonOnlyWithoutPagePopups)
{
    CExtRibbonBar bar;
    // The first half of the test relies on these defaults: page popups are on and the ribbon is
    // expanded.
    EXPECT_TRUE(bar.IsPagePopupOnMinimized());
    EXPECT_TRUE(bar.IsRibbonExpanded());
    EXPECT_TRUE(bar.IsQatbAboveRibbon());
    CExtRibbonButtonTabPage tab(&bar, 0x801);
    bar.SetRibbonExpanded(false, false);
    tab.OnClick(CPoint(3, 3), true);
    // With page popups even a complete click, press and release, leaves the ribbon minimized.
    // Below, without them, the press alone expands it.
    tab.OnClick(CPoint(0, 0), false);
    EXPECT_FALSE(bar.IsRibbonExpanded());
    EXPECT_TRUE(bar.SetPagePopupOnMinimized(false));
    tab.OnClick(CPoint(3, 3), true);
    EXPECT_TRUE(bar.IsRibbonExpanded());
}

// ---- Dialog launcher ----

struct LauncherCase {
    const char* name;
    bool bOnPage;
    bool bInGroup;
    bool bCaptionLess;
    // The value handed to SetVisible; bVisible is what IsVisible then answers. They differ where
    // the surroundings hide a launcher whose own bit is on.
    bool bVisibleBit;
    bool bVisible;
    bool bNestedGroup = false;  // the launcher's group sits in another group
};

// Each hidden row changes one condition of the first: caption-less page, no page, own bit off, or
// a group nested in another. A launcher on a page without any group stays visible.
const LauncherCase kLauncherCases[] = {
    {"InAGroupOnAPage", true, true, false, true, true},
    {"AloneOnAPage", true, false, false, true, true},
    {"InAGroupOfACaptionLessPage", true, true, true, true, false},
    {"OffAnyPage", false, true, false, true, false},
    {"HiddenByItsOwnBit", true, true, false, false, false},
    {"InANestedGroup", true, true, false, true, false, true},
};

class RibbonLauncher : public testing::TestWithParam<LauncherCase> {};

TEST_P(RibbonLauncher, IsVisibleOnlyWhereAGroupShowsItsCaption)
{
    const LauncherCase& c = GetParam();
    CExtRibbonPage page;
    if (c.bCaptionLess)
        page.m_nPageFlags = CExtRibbonPage::pageFlagBit0;
    CExtRibbonButtonGroup outer, group;
    // Only the launcher is given the page; both groups are made without one.
    CExtRibbonButtonDialogLauncher launcher(c.bOnPage ? &page : NULL, 0x901);
    if (c.bInGroup)
        group.AppendChildButton(&launcher);
    if (c.bNestedGroup)
        outer.AppendChildButton(&group);
    launcher.SetVisible(c.bVisibleBit);
    EXPECT_EQ(c.bVisible, launcher.IsVisible());
    // The launcher, declared last, is destroyed before the groups, so both let go of their
    // children first. In rows without nesting or without a group there is nothing to remove.
    outer.RemoveChildButtons(0, -1, false);
    group.RemoveChildButtons(0, -1, false);
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonLauncher, testing::ValuesIn(kLauncherCases),
                         [](const testing::TestParamInfo<LauncherCase>& info) { return info.param.name; });

TEST_F(RibbonButtons, TheLauncherMeasuresThePaintManagersSizeAndHasNoIconOrSize)
{
    CExtRibbonButtonDialogLauncher launcher(&m_page, 0x901);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    const CSize expected(g_PaintManagerHolder->ScaleDpi(17, 0), g_PaintManagerHolder->ScaleDpi(15, 1));
    // Size 2 makes other ribbon buttons large, but the launcher still measures 17 by 15 before DPI
    // scaling.
    EXPECT_EQ(expected, launcher.MeasureRibbonButton(dc, 2));
    EXPECT_EQ(expected, launcher.CalculateLayout(dc, CSize(0, 0), true));
    EXPECT_EQ(expected, launcher.GetSize());
    // Null is a regular answer here, so code that asks a ribbon button for its icon has to expect
    // it.
    EXPECT_EQ(nullptr, launcher.GetIconImpl());
    EXPECT_EQ(0, launcher.RibbonILV_Effective());
}

} // namespace
