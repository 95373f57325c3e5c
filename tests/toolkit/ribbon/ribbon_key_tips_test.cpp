// Test runs alone: key tips show only in the active window, Alt, letters and Escape come through SendInput, and the picture reads the screen.
//
// The ribbon's key tips: Alt shows the top level (file button, quick access,
// right-side and tab buttons) at their buttons; a tab's letter shows the
// groups of its page; a button's letters invoke it once; Escape steps back
// a level and then leaves the keyboard mode. Popups opened by a key tip show
// their own key tips at once; Enter on a minimized ribbon's tab opens its
// page popup for the arrows, without key tips. The quick access buttons are
// numbered "1" to "9", "09", "08", ... skipping hidden ones. Nothing shows
// while the application is being deactivated, and showing and hiding leaves
// no window or GDI object behind.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "RibbonInputTestSupport.h"
#include "RibbonKeyTipFrame.h"
// After the ribbon bar, which its header needs first.
#include "ExtRibbonPopupMenuWnd.h"
// After the ribbon bar, which their headers need first.
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonQuickAccess.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ribbonharness;
using controlstest::KeyEvent;
using controlstest::KeyPress;
using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

namespace {

typedef std::vector<std::wstring> Texts;
const Texts kTopLevel = {L"1", L"2", L"3", L"B", L"F", L"H", L"N", L"Q", L"W"};
const Texts kHomePage = {L"1", L"C", L"FD", L"FP", L"V", L"X"};

class RibbonKeyTips : public RibbonKeyTipSuite {
protected:
    CRibbonTestBar& Bar() { return m_pFrame->Bar(); }
    Texts Shown() { return ShownKeyTipTexts(Bar()); }
    int HotButton() { return Bar().IsHotItemMode() ? Bar().GetHotItemIndex() : -1; }
    int IndexOf(CExtBarButton* pButton) { return Bar().GetButtonIndex(pButton); }
};

TEST_F(RibbonKeyTips, AltShowsTheTopLevelAtTheButtonsAndSelectsTheCurrentTab)
{
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return Bar().IsKeyTipsModeOn(); }));
    EXPECT_EQ(kTopLevel, Shown());
    EXPECT_EQ(IndexOf(Bar().GetTabButton(0)), HotButton());
    // Each tip stands at its button: centred across it, at its bottom edge.
    for (const auto& entry : ShownKeyTips(Bar())) {
        SCOPED_TRACE(std::string(entry.first.begin(), entry.first.end()));
        const CPoint ptAnchor = entry.second.pButton->CalcKeyTipPosition();
        EXPECT_NEAR(ptAnchor.x, entry.second.rcWindow.CenterPoint().x, 1);
        EXPECT_TRUE(entry.second.rcWindow.top <= ptAnchor.y && ptAnchor.y <= entry.second.rcWindow.bottom)
            << ptAnchor.y << " in " << entry.second.rcWindow.top << ".." << entry.second.rcWindow.bottom;
        CRect rcButton = entry.second.pButton->GetRect();
        Bar().ClientToScreen(&rcButton);
        EXPECT_TRUE(rcButton.left <= ptAnchor.x && ptAnchor.x <= rcButton.right);
    }
    // The file button's tip is the file node's first key tip.
    EXPECT_EQ(static_cast<CExtBarButton*>(Bar().GetFileButton()), ShownKeyTips(Bar())[L"F"].pButton);
}

TEST_F(RibbonKeyTips, ATabsLetterShowsItsPageAndEscapeStepsBack)
{
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return Bar().IsKeyTipsModeOn(); }));
    Press('N');
    EXPECT_TRUE(PumpUntil([&] { return Bar().GetSelectedTabIndex() == 1; }));
    EXPECT_EQ((Texts{L"P", L"T"}), Shown());
    EXPECT_TRUE(Bar().IsHotItemMode());
    EXPECT_EQ(IndexOf(Bar().GetTabButton(1)), HotButton());
    EXPECT_FALSE(Bar().m_bTopLevelKeyTips);
    Press(VK_ESCAPE);
    EXPECT_EQ(kTopLevel, Shown());
    EXPECT_TRUE(Bar().m_bTopLevelKeyTips);
    EXPECT_TRUE(Bar().IsHotItemMode());
    Press(VK_ESCAPE);
    EXPECT_EQ(Texts(), Shown());
    EXPECT_FALSE(Bar().IsHotItemMode());
    EXPECT_FALSE(Bar().IsKeyTipsModeOn());
    EXPECT_EQ(1, Bar().GetSelectedTabIndex());
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(RibbonKeyTips, AButtonsLettersInvokeItOnce)
{
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return Bar().IsKeyTipsModeOn(); }));
    Press('H');
    EXPECT_EQ(kHomePage, Shown());
    // The first letter narrows the tips to those that begin with it.
    Press('F');
    EXPECT_EQ((Texts{L"FD", L"FP"}), Shown());
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    Press('P');
    PumpUntil([&] { return !m_pFrame->m_commands.empty(); });
    PumpFor(60);
    EXPECT_EQ(std::vector<UINT>{idFormatPainter}, m_pFrame->m_commands);
    EXPECT_FALSE(Bar().IsHotItemMode());
    EXPECT_EQ(Texts(), Shown());
    EXPECT_TRUE(Bar().m_bTopLevelKeyTips);
}

TEST_F(RibbonKeyTips, ACollapsedGroupsLettersOpenItsPopupWhereAButtonsLettersInvokeIt)
{
    m_pFrame->SetWidth(520);
    Activate(m_pFrame->m_hWnd);
    CExtRibbonButtonGroup* pEditing = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, m_pFrame->ButtonOf(idGroupEditing));
    ASSERT_NE(nullptr, pEditing);
    ASSERT_TRUE(pEditing->IsCollapsed());
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return Bar().IsKeyTipsModeOn(); }));
    Press('H');
    const Texts page = Shown();
    EXPECT_TRUE(std::find(page.begin(), page.end(), L"ZE") != page.end());
    EXPECT_TRUE(std::find(page.begin(), page.end(), L"FD") == page.end());
    Press('Z');
    EXPECT_EQ(Texts{L"ZE"}, Shown());
    // The popup opens at the press; the release is still to come.
    KeyEvent('E', false);
    ASSERT_TRUE(PumpUntil([&] { return pEditing->IsPopupOpen(); }));
    PumpFor(40);
    // The bar's keyboard mode has passed to the popup, whose page shows its
    // key tips at once.
    EXPECT_FALSE(Bar().IsHotItemMode());
    EXPECT_EQ(Texts(), Shown());
    CExtRibbonPopupMenuWnd* pPopup = OpenRibbonPopup();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(Texts{L"FD"}, ShownKeyTipTexts(pPopup->m_wndPage));
    KeyEvent('E', true);
    PumpFor(40);
    EXPECT_EQ(Texts{L"FD"}, ShownKeyTipTexts(pPopup->m_wndPage));
    Press('F');
    EXPECT_EQ(Texts{L"FD"}, ShownKeyTipTexts(pPopup->m_wndPage));
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    Press('D');
    PumpUntil([&] { return !m_pFrame->m_commands.empty(); });
    PumpFor(60);
    EXPECT_EQ(std::vector<UINT>{idFind}, m_pFrame->m_commands);
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(60);
}

TEST_F(RibbonKeyTips, AltOnAMinimizedRibbonSelectsTheFileButton)
{
    Bar().ExpandRibbon(false);
    PumpPending();
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return Bar().IsHotItemMode(); }));
    EXPECT_EQ(IndexOf(Bar().GetFileButton()), HotButton());
    EXPECT_EQ(kTopLevel, Shown());
}

TEST_F(RibbonKeyTips, SmallButtonsTipsStandByTheirRowBesideTheIcon)
{
    const auto screenRect = [&](UINT nCmdID) {
        CRect rc = m_pFrame->ButtonOf(nCmdID)->GetRect();
        Bar().ClientToScreen(&rc);
        return rc;
    };
    // Three small buttons with text stacked in a group: tips beside their
    // icons, each inside its own button, running down with the rows.
    int yPrevious = -1;
    for (UINT nCmdID : {idCut, idCopy, idFormatPainter}) {
        SCOPED_TRACE(nCmdID);
        const CRect rc = screenRect(nCmdID);
        const CPoint pt = m_pFrame->ButtonOf(nCmdID)->CalcKeyTipPosition();
        EXPECT_EQ(rc.left + g_PaintManagerHolder->ScaleDpi(18), pt.x);
        EXPECT_TRUE(rc.top <= pt.y && pt.y <= rc.bottom) << pt.y;
        EXPECT_GT(pt.y, yPrevious);
        yPrevious = pt.y;
    }
    // A large button keeps the toolbar's place: centred at its bottom; an
    // icon-only tool button is centred across.
    const CRect rcPaste = screenRect(idPaste);
    EXPECT_EQ(CPoint(rcPaste.CenterPoint().x, rcPaste.bottom), m_pFrame->ButtonOf(idPaste)->CalcKeyTipPosition());
    EXPECT_EQ(screenRect(idBold).CenterPoint().x, m_pFrame->ButtonOf(idBold)->CalcKeyTipPosition().x);
}

TEST_F(RibbonKeyTips, ATabsLetterOnAMinimizedRibbonOpensItsPagePopupWithItsKeyTips)
{
    Bar().ExpandRibbon(false);
    PumpPending();
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return Bar().IsKeyTipsModeOn(); }));
    Press('N');
    ASSERT_TRUE(PumpUntil([&] { return Bar().m_pTabPopup != NULL && Bar().m_pTabPopup->GetSafeHwnd() != NULL; }));
    CExtRibbonPage& page = Bar().m_pTabPopup->m_wndPage;
    EXPECT_TRUE(PumpUntil([&] { return ShownKeyTipTexts(page) == Texts{L"P", L"T"}; }));
    EXPECT_EQ((Texts{L"P", L"T"}), ShownKeyTipTexts(page));
    // The bar's own key tips are gone; the popup's page has them.
    EXPECT_FALSE(Bar().IsKeyTipsModeOn());
    EXPECT_EQ(Texts(), Shown());
    EXPECT_EQ(1, Bar().GetSelectedTabIndex());
    Press('T');
    PumpUntil([&] { return !m_pFrame->m_commands.empty(); });
    PumpFor(60);
    EXPECT_EQ(std::vector<UINT>{idTable}, m_pFrame->m_commands);
    Press(VK_ESCAPE);
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(60);
}

TEST_F(RibbonKeyTips, EnterOnAMinimizedRibbonsTabOpensItsPagePopupForTheArrowsAndEnter)
{
    Bar().ExpandRibbon(false);
    PumpPending();
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return Bar().IsHotItemMode(); }));
    ASSERT_EQ(IndexOf(Bar().GetFileButton()), HotButton());
    // Left from the file button runs through the right-side buttons to the
    // last tabs; each tab reached is selected, its page stays closed.
    // (Selecting a tab rebuilds the page's buttons: indexes are read anew.)
    const auto insertIsHot = [&] { return HotButton() >= 0 && HotButton() == IndexOf(Bar().GetTabButton(1)); };
    for (int i = 0; i < 6 && !insertIsHot(); i++)
        Press(VK_LEFT);
    ASSERT_TRUE(insertIsHot());
    EXPECT_EQ(1, Bar().GetSelectedTabIndex());
    EXPECT_EQ(Texts(), Shown());
    EXPECT_TRUE(Bar().m_pTabPopup == NULL || Bar().m_pTabPopup->GetSafeHwnd() == NULL);

    Press(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return Bar().m_pTabPopup != NULL && Bar().m_pTabPopup->GetSafeHwnd() != NULL; }));
    EXPECT_FALSE(Bar().IsRibbonExpanded());
    CExtRibbonPage& page = Bar().m_pTabPopup->m_wndPage;
    const auto hotInPopup = [&]() -> UINT {
        CExtBarButton* pHot = page.IsHotItemMode() ? page.GetButton(page.GetHotItemIndex()) : NULL;
        return pHot != NULL ? pHot->GetCmdID(false) : 0u;
    };
    // The popup's first button has the keyboard, the arrows move it, and
    // opened without key tips it shows none.
    EXPECT_EQ(UINT(idTable), hotInPopup());
    EXPECT_EQ(Texts(), ShownKeyTipTexts(page));
    Press(VK_RIGHT);
    EXPECT_EQ(UINT(idPicture), hotInPopup());
    EXPECT_EQ(Texts(), ShownKeyTipTexts(page));
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    Press(VK_RETURN);
    PumpUntil([&] { return !m_pFrame->m_commands.empty(); });
    PumpFor(60);
    EXPECT_EQ(std::vector<UINT>{idPicture}, m_pFrame->m_commands);
    EXPECT_TRUE(PumpUntil([&] { return Bar().m_pTabPopup == NULL || Bar().m_pTabPopup->GetSafeHwnd() == NULL; }));
    EXPECT_FALSE(Bar().IsRibbonExpanded());
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(60);
}

TEST_F(RibbonKeyTips, NoKeyTipsWhileTheApplicationIsBeingDeactivated)
{
    struct Case {
        const char* name;
        bool bOtherWindowActive;
        bool bDeactivationWaiting;
        bool bShown;
    };
    const Case cases[] = {
        {"the frame active", false, false, true},
        {"another top-level window active", true, false, false},
        {"a deactivation waiting in the queue", false, true, false},
    };
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, NULL, L"Other", WS_POPUP | WS_VISIBLE, 700, 500, 200, 100, NULL,
                               NULL));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Activate(c.bOtherWindowActive ? other.m_hWnd : m_pFrame->m_hWnd);
        if (c.bDeactivationWaiting)
            ::PostMessageW(Bar().m_hWnd, WM_ACTIVATEAPP, FALSE, 0);
        Bar().ShowKeyTips();
        EXPECT_EQ(c.bShown, Bar().IsKeyTipsModeOn());
        EXPECT_EQ(c.bShown ? kTopLevel : Texts(), Shown());
        Bar().HideKeyTips();
        PumpPending();
    }
    other.DestroyWindow();
}

TEST_F(RibbonKeyTips, ShowingAndHidingLeavesNothingBehind)
{
    controlstest::ExpectRoundsLeaveNothingBehind(
        [&] {
            Bar().ShowKeyTips();
            EXPECT_EQ(kTopLevel, Shown());
            Bar().ShowKeyTipLevels(false, true);
            EXPECT_EQ(kHomePage, Shown());
            Bar().HideKeyTips();
            EXPECT_EQ(Texts(), Shown());
        },
        1, 50);
}

TEST_F(RibbonKeyTips, PictureOfBothLevels)
{
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    const CRect rcArea(rcFrame.left, rcFrame.top, rcFrame.right, rcFrame.top + 200);
    mfctest::Canvas canvas(rcArea.Width(), rcArea.Height() * 2);
    for (int nLevel = 0; nLevel < 2; nLevel++) {
        if (nLevel == 0)
            Bar().ShowKeyTips();
        else
            Bar().ShowKeyTipLevels(false, true);
        controlstest::UpdateNow(m_pFrame->m_hWnd);
        PumpFor(100);
        HDC hScreen = ::GetDC(NULL);
        ::BitBlt(canvas.Handle(), 0, nLevel * rcArea.Height(), rcArea.Width(), rcArea.Height(), hScreen, rcArea.left,
                 rcArea.top, SRCCOPY);
        ::ReleaseDC(NULL, hScreen);
    }
    Bar().HideKeyTips();
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"ribbon", L"key-tips.png"), canvas.Handle(),
                                        rcArea.Width(), rcArea.Height() * 2));
}

// ---- the quick access numbering ----

TEST(RibbonQuickAccessKeyTips, TheTableRunsFromDigitsToDigitLetterPairs)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {-1, L""},  {0, L"1"},   {8, L"9"},   {9, L"09"},  {17, L"01"},  {18, L"0A"},
        {43, L"0Z"}, {44, L"1A"}, {70, L"2A"}, {277, L"9Z"}, {278, L""}, {1000, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.second), std::wstring((LPCTSTR)CExtRibbonBar::GetQatbKeyTipText(c.first)))
            << c.first;
}

TEST(RibbonQuickAccessKeyTips, VisibleButtonsAreNumberedAndAHiddenOneTakesNoNumber)
{
    // Twelve quick access buttons; the fourth is hidden: the eleven others
    // get "1" to "9", "09" and "08".
    CRibbonKeyTipFrame* pFrame = new CRibbonKeyTipFrame;
    ASSERT_TRUE(pFrame->CreateKeyTipHost(false, 9, CRect(20, 20, 1220, 420)));
    CRibbonTestBar& bar = pFrame->Bar();
    ASSERT_EQ(13, bar.GetQatbButtonCount(false)); // with the overflow button
    CExtBarButton* pHidden = bar.GetQatbButton(3, false);
    pHidden->ModifyStyle(CExtBarButton::styleHidden, 0);
    bar.AssignQatbKeyTips();
    Texts texts;
    for (int i = 0; i < bar.GetQatbButtonCount(false); i++) {
        CExtBarButton* pButton = bar.GetQatbButton(i, false);
        CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode(false);
        CExtCustomizeCmdKeyTip* pKeyTip = pNode != NULL ? pNode->GetKeyTip(true) : NULL;
        texts.push_back(pKeyTip != NULL ? std::wstring((LPCTSTR)pKeyTip->GetText()) : L"(none)");
    }
    const std::wstring strOverflow = texts.back();
    texts.pop_back();
    EXPECT_EQ((Texts{L"1", L"2", L"3", L"(none)", L"4", L"5", L"6", L"7", L"8", L"9", L"09", L"08"}), texts);
    EXPECT_TRUE(strOverflow == L"" || strOverflow == L"(none)") << std::string(strOverflow.begin(), strOverflow.end());
    // On the screen: the eleven numbers beside the other top-level tips.
    Activate(pFrame->m_hWnd);
    bar.ShowKeyTips();
    EXPECT_EQ((Texts{L"08", L"09", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"F", L"H", L"N", L"W"}),
              ShownKeyTipTexts(bar));
    bar.HideKeyTips();
    // Shown again after the button comes back: renumbered.
    pHidden->ModifyStyle(0, CExtBarButton::styleHidden);
    bar.AssignQatbKeyTips();
    EXPECT_EQ(L"4", std::wstring((LPCTSTR)pHidden->GetCmdNode(false)->GetKeyTip(true)->GetText()));
    EXPECT_EQ(L"07", std::wstring((LPCTSTR)bar.GetQatbButton(11, false)->GetCmdNode(false)->GetKeyTip(true)->GetText()));
    pFrame->DestroyWindow();
    PumpPending();
}

} // namespace
