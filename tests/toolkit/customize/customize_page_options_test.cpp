// The customize dialog's Options page in a modeless sheet beside a
// customized frame: its boxes show the menu and toolbar options and write
// them at once, the boxes that depend on others are enabled by them and by
// the site's option flags, the animation combo stores the kind, and the
// usage data are reset only when the user agrees.
#include <gtest/gtest.h>

#include "CustomizePageTestSupport.h"
#include "ExtCustomizePageParms.h"
#include "ExtPopupBaseWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

#include <memory>

using namespace customizepagetest;
using ParmsPage = CExtCustomizePageParms;

namespace {

// Ties a check box to the static option it shows. The tests rely on one rule: the box is ticked
// when *pOption != bInverted. For an inverted entry, an option that is true means an empty box.
struct OptionBox {
    UINT nID;
    bool* pOption;
    bool bInverted;
};
// An entry's position is also its bit number in the pattern test below, so the masks there cover
// exactly these ten entries; a new entry needs a wider mask.
const OptionBox kBoxes[] = {
    {ParmsPage::idAlwaysFullMenus, &CExtPopupMenuWnd::g_bMenuHideRarelyUsed, true},
    {ParmsPage::idExpandAfterDelay, &CExtPopupMenuWnd::g_bMenuExpandAfterDelay, false},
    {ParmsPage::idHighlightRarelyUsed, &CExtPopupMenuWnd::g_bMenuHighlightRarelyUsed, false},
    {ParmsPage::idAnimateExpanding, &CExtPopupMenuWnd::g_bMenuExpandAnimation, false},
    {ParmsPage::idMenuShadows, &CExtPopupMenuWnd::g_bMenuShadows, false},
    {ParmsPage::idMenuScreenTips, &CExtPopupMenuWnd::g_bMenuScreenTips, false},
    {ParmsPage::idShortcutsInTips, &CExtToolControlBar::ShortcutsInTipsOption, false},
    {ParmsPage::idLargeMenuIcons, &CExtPopupMenuWnd::g_bMenuLargeIcons, false},
    {ParmsPage::idLargeToolbarIcons, &CExtToolControlBar::LargeToolbarIconsOption, false},
    {ParmsPage::idToolbarScreenTips, &CExtToolControlBar::ToolbarScreenTipsOption, false},
};

// The values at start-up: every option on but large icons and shortcuts in
// tips, no animation.
void SetStartValues()
{
    // Everything is switched on first and the exceptions are switched off afterwards, so the order
    // matters. Since g_bMenuHideRarelyUsed is on, the inverted box "Always show full menus" starts
    // empty.
    for (const OptionBox& box : kBoxes)
        *box.pOption = true;
    CExtPopupMenuWnd::g_bMenuLargeIcons = false;
    CExtToolControlBar::LargeToolbarIconsOption = false;
    CExtToolControlBar::ShortcutsInTipsOption = false;
    CExtPopupBaseWnd::g_nDefaultAnimation = 0;
}

// The options are static members shared by the whole process, not state of the page, so each test
// starts by writing them all again and then bringing the shared page into line.
class OptionsPageTest : public ::testing::Test {
protected:
    static std::unique_ptr<PageHost> s_pHost;
    static CTestOptionsPage* s_pPage;

    static void SetUpTestSuite()
    {
        // The values are set before the page exists, so that it is created from a known state.
        SetStartValues();
        s_pPage = new CTestOptionsPage;
        s_pHost.reset(new PageHost);
        ASSERT_TRUE(s_pHost->Create({s_pPage}));
        ASSERT_NE(nullptr, s_pPage->GetSafeHwnd());
    }
    static void TearDownTestSuite()
    {
        s_pHost.reset();
        delete s_pPage;
        s_pPage = NULL;
        // The options outlive the page; restoring them keeps this suite's last changes from
        // reaching suites that run later in the same process.
        SetStartValues();
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, s_pPage);
        SetStartValues();
        s_pHost->site.SetOptionsForTest(customizetest::kSiteOptions);
        // Every control enabled again, then the page's own rules.
        for (HWND hWnd = ::GetWindow(s_pPage->m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
            ::EnableWindow(hWnd, TRUE);
        // The page first takes over the values just written; the enabling rules run after that, on
        // controls that are all enabled.
        SyncPage(*s_pPage);
        s_pPage->RunEnablingRules();
    }
    CTestOptionsPage& page() { return *s_pPage; }
};
std::unique_ptr<PageHost> OptionsPageTest::s_pHost;
CTestOptionsPage* OptionsPageTest::s_pPage = NULL;

} // namespace

TEST_F(OptionsPageTest, TheBoxesAndTheComboShowTheOptions)
{
    const char* const names[] = {"(none)", "Random select", "Roll", "Slide", "Fade", "Roll and stretch",
                                 "Slide and stretch", "Noise", "Boxes", "Circles", "Holes"};
    HWND hCombo = Control(page(), ParmsPage::idAnimation);
    // An entry's index is the animation kind stored in g_nDefaultAnimation, so the order of the
    // names matters as much as their number.
    ASSERT_EQ(11, ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < 11; i++) {
        wchar_t text[64] = {};
        ::SendMessageW(hCombo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        EXPECT_EQ(CString(names[i]), CString(text)) << i;
    }
    // Start-up values, then every option flipped, then a mixed pattern.
    for (unsigned nPattern : {0u, 0x3FFu, 0x155u, 0x2AAu}) {
        SetStartValues();
        for (size_t i = 0; i < std::size(kBoxes); i++) {
            // Bit i flips entry i of kBoxes. 0x155 has bits 0, 2, 4, 6 and 8 set and flips the
            // even entries, 0x2AA flips the odd ones, and 0x3FF flips all ten.
            if ((nPattern & (1u << i)) != 0)
                *kBoxes[i].pOption = !*kBoxes[i].pOption;
        }
        const int nAnimation = int(nPattern % 11);
        CExtPopupBaseWnd::g_nDefaultAnimation = nAnimation;
        // The options were written past the page, so the boxes follow only once it is
        // synchronized.
        SyncPage(page());
        for (const OptionBox& box : kBoxes)
            EXPECT_EQ(*box.pOption != box.bInverted, IsChecked(page(), box.nID)) << box.nID << " pattern " << nPattern;
        EXPECT_EQ(nAnimation, ::SendMessageW(hCombo, CB_GETCURSEL, 0, 0)) << nPattern;
    }
}

TEST_F(OptionsPageTest, EachBoxWritesItsOptionAtOnce)
{
    for (const OptionBox& box : kBoxes) {
        // Three steps cover both directions, ticking and clearing, whatever value the option
        // starts with.
        for (bool bTicked : {true, false, true}) {
            SetCheckAndClick(page(), box.nID, bTicked);
            // The option is read straight after the click, with no Apply or closing of the sheet
            // in between. For "Always show full menus", ticking must store false.
            EXPECT_EQ(bTicked != box.bInverted, *box.pOption) << box.nID << " ticked " << bTicked;
        }
    }
}

TEST_F(OptionsPageTest, FullMenusAndToolbarTipsEnableTheBoxesThatDependOnThem)
{
    // "Always show full menus" disables expansion after a delay and its
    // animation, nothing else of the group.
    for (bool bAlwaysFull : {true, false, true, false}) {
        SetCheckAndClick(page(), ParmsPage::idAlwaysFullMenus, bAlwaysFull);
        // Going through both states twice shows that the boxes are enabled again when full menus
        // are switched off, and not only disabled once.
        EXPECT_EQ(!bAlwaysFull, IsEnabled(page(), ParmsPage::idExpandAfterDelay)) << bAlwaysFull;
        EXPECT_EQ(!bAlwaysFull, IsEnabled(page(), ParmsPage::idAnimateExpanding)) << bAlwaysFull;
        for (UINT nID : {ParmsPage::idAlwaysFullMenus, ParmsPage::idHighlightRarelyUsed, ParmsPage::idMenuShadows, ParmsPage::idResetUsage})
            EXPECT_TRUE(IsEnabled(page(), nID)) << nID;
    }
    // Toolbar tips off disable the shortcut box, which keeps its value.
    SetCheckAndClick(page(), ParmsPage::idShortcutsInTips, true);
    SetCheckAndClick(page(), ParmsPage::idToolbarScreenTips, false);
    EXPECT_FALSE(IsEnabled(page(), ParmsPage::idShortcutsInTips));
    // Being disabled must not clear the box or its option, so the earlier choice is back when
    // toolbar tips are switched on again.
    EXPECT_TRUE(IsChecked(page(), ParmsPage::idShortcutsInTips));
    EXPECT_TRUE(CExtToolControlBar::ShortcutsInTipsOption);
    SetCheckAndClick(page(), ParmsPage::idToolbarScreenTips, true);
    EXPECT_TRUE(IsEnabled(page(), ParmsPage::idShortcutsInTips));
}

TEST_F(OptionsPageTest, TheSitesOptionFlagsDisableAGroupThatStillShowsTheValues)
{
    struct Case {
        DWORD dwOptions;
        std::vector<UINT> disabled;
    };
    const std::vector<UINT> personalized = {ParmsPage::idAlwaysFullMenus, ParmsPage::idExpandAfterDelay, ParmsPage::idAnimateExpanding,
                                            ParmsPage::idHighlightRarelyUsed, ParmsPage::idMenuShadows, ParmsPage::idResetUsage};
    const std::vector<UINT> other = {ParmsPage::idLargeMenuIcons, ParmsPage::idLargeToolbarIcons, ParmsPage::idMenuScreenTips,
                                     ParmsPage::idToolbarScreenTips, ParmsPage::idShortcutsInTips, ParmsPage::idAnimation};
    std::vector<UINT> both = personalized;
    both.insert(both.end(), other.begin(), other.end());
    // Each flag disables one group: 0x40 the personalized menu controls, 0x80 the others. 0xC0 is
    // 0x40 | 0x80, so both lists apply together.
    const Case cases[] = {{0x40, personalized}, {0x80, other}, {0xC0, both}};
    for (const Case& c : cases) {
        // The previous case left controls disabled, so the fixture's SetUp is called again to
        // enable them all before the next flags are applied.
        SetUp();
        // With every option true, full menus are off and toolbar tips are on, so none of the
        // dependencies between boxes disables anything. A disabled control can then only come from
        // the site's flags.
        for (const OptionBox& box : kBoxes)
            *box.pOption = true;
        CExtPopupBaseWnd::g_nDefaultAnimation = 4;
        s_pHost->site.SetOptionsForTest(customizetest::kSiteOptions | c.dwOptions);
        SyncPage(page());
        page().RunEnablingRules();
        for (HWND hWnd = ::GetWindow(page().m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
            const UINT nID = (UINT)::GetDlgCtrlID(hWnd);
            // Controls with ids outside this range are not checked, so the test depends on the
            // numeric order of the page's ids.
            if (nID < ParmsPage::idAlwaysFullMenus || nID > ParmsPage::idMenuShadows)
                continue;
            const bool bDisabled = std::find(c.disabled.begin(), c.disabled.end(), nID) != c.disabled.end();
            EXPECT_EQ(!bDisabled, ::IsWindowEnabled(hWnd) != FALSE) << nID << " options " << c.dwOptions;
        }
        // Every option is true here, so each box must be ticked except the inverted one, whether
        // or not its group is disabled.
        for (const OptionBox& box : kBoxes)
            EXPECT_EQ(!box.bInverted, IsChecked(page(), box.nID)) << box.nID;
        EXPECT_EQ(4, ::SendMessageW(Control(page(), ParmsPage::idAnimation), CB_GETCURSEL, 0, 0));
    }
}

TEST_F(OptionsPageTest, TheComboStoresTheChosenKindAndKeepsItWithoutAChoice)
{
    // The combo has eleven entries, so 10 is the last index and 0 the first; both ends are stored
    // as they are.
    ChooseComboItem(page(), ParmsPage::idAnimation, 10);
    EXPECT_EQ(10, CExtPopupBaseWnd::g_nDefaultAnimation);
    ChooseComboItem(page(), ParmsPage::idAnimation, 0);
    EXPECT_EQ(0, CExtPopupBaseWnd::g_nDefaultAnimation);
    ChooseComboItem(page(), ParmsPage::idAnimation, 4);
    // Index -1 leaves the combo without a selection. The page must not store that as a kind, so
    // the 4 chosen just before stays.
    ChooseComboItem(page(), ParmsPage::idAnimation, -1);
    EXPECT_EQ(4, CExtPopupBaseWnd::g_nDefaultAnimation);
}

TEST_F(OptionsPageTest, UsageDataAreResetOnlyWhenTheUserAgrees)
{
    CExtCmdProfile* pProfile = g_CmdManager->FindProfile(s_pHost->Profile());
    ASSERT_NE(nullptr, pProfile);
    CExtCmdItem* pFirst = g_CmdManager->GetCommand(s_pHost->Profile(), kCmdFirst);
    CExtCmdItem* pThird = g_CmdManager->GetCommand(s_pHost->Profile(), kCmdFirst + 2);
    ASSERT_TRUE(pFirst != NULL && pThird != NULL);
    // Three uses of one command and one of another give different counts, so a mix-up between the
    // commands would show.
    for (int i = 0; i < 3; i++)
        pFirst->CountUsage();
    pThird->CountUsage();
    const UINT nTotal = pProfile->m_nTotalTickCount;
    // The profile's total also counts uses of other commands, so only a lower bound of 3 + 1 = 4
    // is certain.
    ASSERT_GE(nTotal, 4u);

    page().m_nAsked = 0;
    page().m_bAnswer = false;
    Click(page(), ParmsPage::idResetUsage);
    EXPECT_EQ(1, page().m_nAsked);
    EXPECT_EQ(3u, pFirst->GetUsageCount());
    EXPECT_EQ(1u, pThird->GetUsageCount());
    // After a refusal the question has been asked once, but the counts of both commands and the
    // profile's total must be untouched.
    EXPECT_EQ(nTotal, pProfile->m_nTotalTickCount);

    page().m_bAnswer = true;
    Click(page(), ParmsPage::idResetUsage);
    EXPECT_EQ(2, page().m_nAsked);
    EXPECT_EQ(0u, pFirst->GetUsageCount());
    EXPECT_EQ(0u, pThird->GetUsageCount());
    // The total is kept apart from the commands' own counts and has to go back to zero with them.
    EXPECT_EQ(0u, pProfile->m_nTotalTickCount);
}

TEST_F(OptionsPageTest, LargeIconsCloseTheCustomizeMenusAndToolbarIconsRelayTheFrame)
{
    // What one click must cause at the site: the menu states it records, in order, and the number
    // of relayouts. An empty list means that no menu state may be set at all.
    struct Case {
        UINT nID;
        std::vector<int> menuStates;
        int nRelayouts;
    };
    const Case cases[] = {
        {ParmsPage::idLargeMenuIcons, {-2}, 0},
        {ParmsPage::idLargeToolbarIcons, {-2}, 1},
        {ParmsPage::idMenuScreenTips, {}, 0},
        {ParmsPage::idAlwaysFullMenus, {}, 0},
    };
    CPageTestSite& site = s_pHost->site;
    for (const Case& c : cases) {
        for (bool bTicked : {true, false}) {
            // Both records are emptied before each click, so ticking and clearing must each cause
            // the full effect on their own.
            site.m_menuStates.clear();
            site.m_nRelayouts = 0;
            SetCheckAndClick(page(), c.nID, bTicked);
            EXPECT_EQ(c.menuStates, site.m_menuStates) << c.nID;
            EXPECT_EQ(c.nRelayouts, site.m_nRelayouts) << c.nID;
        }
    }
}

TEST_F(OptionsPageTest, TheNextMenuReadsTheShadowOptionTheBoxWrote)
{
    // The option starts as true, so beginning with false makes every pass a real change.
    for (bool bTicked : {false, true, false}) {
        SetCheckAndClick(page(), ParmsPage::idMenuShadows, bTicked);
        // A new menu object is made after each click and is only asked, never shown. Either kind
        // of shadow counts, because the test is about whether there is a shadow and not how it is
        // drawn.
        CExtPopupMenuWnd menu;
        EXPECT_EQ(bTicked, menu.UsePaintedShadow() || menu.UseLayeredShadow()) << bTicked;
    }
}

TEST_F(OptionsPageTest, TheTemplatesControlsHaveTheirTextsAndPlaces)
{
    // Places and sizes are in dialog units, as in a dialog template. A NULL text or a height of -1
    // means that this part is not checked.
    struct Control_t {
        UINT nID;
        const wchar_t* szText;
        int x, y, cx, cy;
    };
    const Control_t controls[] = {
        {ParmsPage::idAlwaysFullMenus, L"Always show full menus", 20, 19, 92, 8},
        {ParmsPage::idExpandAfterDelay, L"Show full menus after short delay", 38, 31, 120, 8},
        {ParmsPage::idHighlightRarelyUsed, L"Highlight rarely used menu items", 38, 43, 116, 8},
        {ParmsPage::idAnimateExpanding, L"Animate menu when expanding", 168, 31, 116, 8},
        {ParmsPage::idMenuShadows, L"Display menus with shadows", 168, 43, 106, 8},
        {ParmsPage::idResetUsage, L"Reset menu and toolbar usage data", 20, 55, 130, 14},
        {ParmsPage::idLargeToolbarIcons, L"Large icons in toolbars", 20, 83, 90, 8},
        {ParmsPage::idToolbarScreenTips, L"Show screen tips on toolbars", 20, 96, 108, 8},
        {ParmsPage::idShortcutsInTips, L"Show shortcut keys in screen tips", 38, 107, 124, 8},
        {ParmsPage::idLargeMenuIcons, L"Large icons in menus", 168, 83, 82, 8},
        {ParmsPage::idMenuScreenTips, L"Show screen tips on menus", 168, 96, 106, 8},
        {ParmsPage::idAnimation, NULL, 81, 119, 111, -1},
    };
    for (const Control_t& c : controls) {
        HWND hWnd = Control(page(), c.nID);
        ASSERT_NE(nullptr, hWnd) << c.nID;
        if (c.szText != NULL) {
            EXPECT_EQ(CString(c.szText), Text(page(), c.nID)) << c.nID;
        }
        // The kind of a button or combo box is a number in the low style bits, not a single flag,
        // so the other bits are masked off before comparing.
        const LONG nStyle = ::GetWindowLongW(hWnd, GWL_STYLE);
        if (c.nID == ParmsPage::idAnimation)
            EXPECT_EQ(CBS_DROPDOWNLIST, nStyle & 0x3) << c.nID;
        else if (c.nID == ParmsPage::idResetUsage)
            EXPECT_EQ(BS_PUSHBUTTON, nStyle & BS_TYPEMASK) << c.nID;
        else
            EXPECT_EQ(BS_AUTOCHECKBOX, nStyle & BS_TYPEMASK) << c.nID;
        // The dialog manager converts a control's place and size each on its
        // own, so its right edge is the converted x plus the converted width.
        CRect rcPlace(c.x, c.y, c.x, c.y), rcSize(0, 0, c.cx, c.cy < 0 ? 0 : c.cy);
        // Rounding makes the separate conversion matter. With a base width of 6 pixels for 4
        // units, x 81 becomes 122 and width 111 becomes 167, so the right edge is 289; converting
        // 81 + 111 = 192 at once would give 288.
        page().MapDialogRect(&rcPlace);
        page().MapDialogRect(&rcSize);
        const CRect rcExpected(rcPlace.TopLeft(), rcSize.Size());
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        // The control's rectangle is moved from screen to page coordinates, the system in which
        // the expected one was built.
        page().ScreenToClient(&rc);
        EXPECT_EQ(rcExpected.left, rc.left) << c.nID;
        EXPECT_EQ(rcExpected.top, rc.top) << c.nID;
        EXPECT_EQ(rcExpected.right, rc.right) << c.nID;
        // The animation combo is left out: the window height of a closed drop-down list follows
        // its font, not the height in the template.
        if (c.cy >= 0) {
            EXPECT_EQ(rcExpected.bottom, rc.bottom) << c.nID;
        }
    }
}
