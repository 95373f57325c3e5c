// Test runs alone: it clicks the ribbon's tabs with the real mouse, and the
// page popup it opens watches the thread's mouse and keyboard.
//
// The ribbon bar's tabs: SelectTabPage as a table (no tabs, the same tab,
// out of range, a veto), the group buttons replaced on a change with the
// tab animation events 3, 2, 5, 4 in order, a click on a tab showing its
// page, the wheel stepping between tabs (none at the ends, hidden tabs
// skipped, none while the focus is in a window of the bar: an edit, the
// in-ribbon gallery, a combo field being edited), a minimized
// ribbon opening a tab's page popup or expanding, a tab change ending the
// keyboard mode whose button went, and page popups opened and closed
// without handles left. Writes build/pictures/ribbon/minimized.png (the
// minimized harness with a tab's page popup open).
#include <gtest/gtest.h>

#include "ExtBarTextFieldButton.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonGroup.h"
#include "ExtRibbonGalleryButton.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPopupMenuWnd.h"
#include "RibbonQatbTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "PointerPosition.h"

#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace ribbonharness;
using namespace controlstest;

namespace {

// Logs the animation events asked for the tab buttons.
class CTabAnimationLogPaintManager : public CRibbonTestPaintManager {
public:
    std::vector<std::pair<int, const CExtAnimationClient*>> m_events;
    const CExtAnimationParameters* GetAnimationParameters(int eAPT, CObject* pHelperSrc, const CExtAnimationClient* pAC,
                                                          LPARAM lParam) override
    {
        if (dynamic_cast<const CExtRibbonButtonTabPage*>(pAC) != NULL)
            m_events.push_back({eAPT, pAC});
        return CRibbonTestPaintManager::GetAnimationParameters(eAPT, pHelperSrc, pAC, lParam);
    }
};

// Writes a screen area to build/pictures/ribbon/<name> for people to look at.
bool WriteRibbonPicture(const std::wstring& name, const RECT& rcScreen)
{
    const int cx = rcScreen.right - rcScreen.left, cy = rcScreen.bottom - rcScreen.top;
    if (cx <= 0 || cy <= 0)
        return false;
    mfctest::Canvas canvas(cx, cy);
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, cx, cy, hScreen, rcScreen.left, rcScreen.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    return qlmtest::WritePngFromDC(qlmtest::PicturePath(L"ribbon", name), canvas.Handle(), cx, cy);
}

class RibbonTabs : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CQatbTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(20, 20, 1220, 420)));
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        PumpFor(50);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        PumpPending();
    }
    CQatbTestBar& Bar() { return m_pFrame->m_wndRibbon; }
    std::vector<UINT> GroupIds()
    {
        std::vector<UINT> ids;
        for (int i = 0; i < Bar().GetGroupButtonCount(); i++)
            ids.push_back(((CExtBarButton*)Bar().GetGroupButton(i))->GetCmdID(false));
        return ids;
    }
    CPoint TabPoint(int nTab)
    {
        const CRect rc = ((CExtBarButton*)Bar().GetTabButton(nTab))->GetRect();
        return ScreenPoint(Bar().m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    }
    bool IsPagePopupOpen()
    {
        return Bar().m_pTabPopup != NULL && Bar().m_pTabPopup->GetSafeHwnd() != NULL &&
               Bar().m_pTabPopup->IsWindowVisible();
    }
    static WPARAM WheelParam(int nDelta) { return MAKEWPARAM(0, (WORD)(short)nDelta); }

    RibbonTestPaintManagerScope m_pm;
    CQatbTestFrame* m_pFrame = NULL;
};

TEST_F(RibbonTabs, SelectTabPageAnswersForEachCase)
{
    const std::vector<UINT> home = GroupIds();
    ASSERT_EQ(8u, home.size());
    std::vector<CExtBarButton*> homeButtons;
    for (int i = 0; i < Bar().GetGroupButtonCount(); i++)
        homeButtons.push_back(Bar().GetGroupButton(i));
    struct Case {
        const char* strName;
        int nIndex;
        bool bVeto;
        bool bAnswer;
        int nSelectedAfter;
    };
    const Case cases[] = {
        {"the same tab", 0, false, true, 0},
        {"past the last tab", 3, false, false, 0},
        {"far out of range", 99, false, false, 0},
        {"a vetoed change", 1, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        Bar().m_bVetoTabs = c.bVeto;
        EXPECT_EQ(c.bAnswer, Bar().SelectTabPage(c.nIndex, true));
        EXPECT_EQ(c.nSelectedAfter, Bar().GetSelectedTabIndex());
        ASSERT_EQ(homeButtons.size(), (size_t)Bar().GetGroupButtonCount());
        for (size_t i = 0; i < homeButtons.size(); i++)
            EXPECT_EQ(homeButtons[i], (CExtBarButton*)Bar().GetGroupButton((int)i));
    }
    EXPECT_TRUE(Bar().m_tabsSelected.empty());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 1}}), Bar().m_tabsSelecting);

    // A change replaces the groups by the new tab's.
    Bar().m_bVetoTabs = false;
    EXPECT_TRUE(Bar().SelectTabPage(1, false));
    EXPECT_EQ(1, Bar().GetSelectedTabIndex());
    EXPECT_EQ(std::vector<UINT>{idGroupInsertTables}, GroupIds());
    EXPECT_EQ(3, Bar().GetTabButtonCount());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 1}}), Bar().m_tabsSelected);
    // The old tab's buttons left the bar.
    for (int i = 0; i < Bar().GetButtonsCount(); i++)
        EXPECT_NE((UINT)idPaste, Bar().GetButton(i)->GetCmdID(false));

    // A ribbon without tabs: nothing to select, and no tab is current.
    CExtRibbonNode root(0, 0, NULL, 0, _T("No tabs"));
    AddNode<CExtRibbonNodeFile>(&root, (CExtCustomizeCmdTreeNode*)NULL);
    ASSERT_TRUE(Bar().SetButtonsFromNode(&root));
    EXPECT_FALSE(Bar().SelectTabPage(0, true));
    EXPECT_EQ(-1, Bar().GetSelectedTabIndex());
    bool bAnimate = true;
    EXPECT_FALSE(Bar().CExtRibbonBar::OnTabPageSelecting(-1, 0, bAnimate));
    Bar().SetButtonsFromNode(NULL);
}

TEST_F(RibbonTabs, AnAnimatedChangePaintsTheOldAndNewTabsForEvents3254)
{
    CTabAnimationLogPaintManager* pPM = new CTabAnimationLogPaintManager;
    g_PaintManagerHolder.InstallPaintManager(pPM);
    PumpPending();
    const CExtAnimationClient* pOld = Bar().GetTabButton(0);
    const CExtAnimationClient* pNew = Bar().GetTabButton(2);
    pPM->m_events.clear();
    ASSERT_TRUE(Bar().SelectTabPage(2, true));
    // The change's own events, in order, among what style and hover changes
    // ask for.
    const std::vector<std::pair<int, const CExtAnimationClient*>> expected = {
        {3, pOld}, {2, pNew}, {5, pOld}, {4, pNew}};
    size_t nFound = 0;
    for (const auto& event : pPM->m_events) {
        if (nFound < expected.size() && event == expected[nFound])
            nFound++;
    }
    EXPECT_EQ(expected.size(), nFound);
    // Without animation none of the four.
    pPM->m_events.clear();
    ASSERT_TRUE(Bar().SelectTabPage(0, false));
    for (const auto& event : pPM->m_events)
        EXPECT_TRUE(event.first != 4 && event.first != 5) << event.first;
}

TEST_F(RibbonTabs, AClickOnATabShowsItsPageAndOnTheCurrentTabChangesNothing)
{
    Click(TabPoint(2));
    PumpFor(100);
    EXPECT_EQ(2, Bar().GetSelectedTabIndex());
    ASSERT_EQ(std::vector<UINT>{idGroupViewZoom}, GroupIds());
    EXPECT_EQ(3, Bar().GetTabButtonCount());
    // The group of the new page lies in the group row under the tabs.
    const CRect rcGroup = ((CExtBarButton*)Bar().GetGroupButton(0))->GetRect();
    const CRect rcTab = ((CExtBarButton*)Bar().GetTabButton(2))->GetRect();
    EXPECT_FALSE(rcGroup.IsRectEmpty());
    EXPECT_GE(rcGroup.top, rcTab.bottom);
    CExtBarButton* pGroup = Bar().GetGroupButton(0);
    Click(TabPoint(2));
    PumpFor(100);
    EXPECT_EQ(2, Bar().GetSelectedTabIndex());
    EXPECT_EQ(pGroup, (CExtBarButton*)Bar().GetGroupButton(0));
    EXPECT_EQ(1u, Bar().m_tabsSelected.size());
}

TEST_F(RibbonTabs, TheWheelStepsBetweenTabsWithoutWrappingAndSkipsHiddenOnes)
{
    struct Case {
        const char* strName;
        int nFrom;
        int nDelta;
        bool bHideInsert;
        bool bSwitched;
        int nTo;
    };
    const Case cases[] = {
        {"first tab, turned away", 0, WHEEL_DELTA, false, false, 0},
        {"last tab, turned toward", 2, -120, false, false, 2},
        {"middle tab, toward", 1, -120, false, true, 2},
        {"middle tab, away", 1, 120, false, true, 0},
        {"hidden tab skipped", 0, -120, true, true, 2},
        {"no delta", 1, 0, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        ASSERT_TRUE(Bar().SelectTabPage(c.nFrom, false));
        CExtBarButton* pInsert = Bar().GetTabButton(1);
        const UINT nHidden = CExtBarButton::styleHidden;
        pInsert->ModifyStyle(c.bHideInsert ? nHidden : 0u, c.bHideInsert ? 0u : nHidden);
        const CPoint pt = TabPoint(c.nFrom);
        EXPECT_EQ(c.bSwitched, Bar().HandleMouseWheel(WheelParam(c.nDelta), MAKELPARAM(pt.x, pt.y)));
        EXPECT_EQ(c.nTo, Bar().GetSelectedTabIndex());
    }
    Bar().GetTabButton(1)->ModifyStyle(0, CExtBarButton::styleHidden);

    // A minimized ribbon and focus inside a window of the bar keep the tab.
    ASSERT_TRUE(Bar().SelectTabPage(1, false));
    Bar().SetRibbonExpanded(false, true);
    EXPECT_FALSE(Bar().HandleMouseWheel(WheelParam(-120), 0));
    Bar().SetRibbonExpanded(true, true);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(900, 40, 960, 60), &Bar(), 0x7000));
    edit.SetFocus();
    EXPECT_FALSE(Bar().HandleMouseWheel(WheelParam(-120), 0));
    EXPECT_EQ(1, Bar().GetSelectedTabIndex());
    edit.DestroyWindow();
    m_pFrame->SetFocus();

    // A real wheel turn over the tabs reaches the bar.
    MoveTo(TabPoint(1));
    PumpFor(50);
    Wheel(TabPoint(1), -120);
    PumpFor(100);
    EXPECT_EQ(2, Bar().GetSelectedTabIndex());
}

TEST_F(RibbonTabs, WithTheFocusInTheGalleryOrAComboFieldTheWheelKeepsTheTab)
{
    // Windows gives a wheel turn to the window under the pointer (the bar,
    // over its tabs) while the focus stays where it is; Wine gives it to
    // the focus window. Both ways are driven: the bar is sent the turn
    // over the second tab, and a real turn is made there.
    ASSERT_TRUE(Bar().SelectTabPage(0, false));
    PumpPending();
    const CPoint ptTab = TabPoint(1);
    const LPARAM lParamTab = MAKELPARAM(ptTab.x, ptTab.y);
    const HWND hWndBar = Bar().m_hWnd;
    const auto turnOverTheTabs = [ptTab, lParamTab, hWndBar] {
        DWORD_PTR dwIgnored = 0;
        ::SendMessageTimeoutW(hWndBar, WM_MOUSEWHEEL, WheelParam(-120), lParamTab, SMTO_NORMAL, 2000, &dwIgnored);
        SendMouseAt(0, ptTab);
        SendMouseAt(MOUSEEVENTF_WHEEL, ptTab, (DWORD)-120);
        ::Sleep(150);
    };

    // The in-ribbon gallery's window, focused.
    CExtRibbonButtonGallery* pGallery =
        DYNAMIC_DOWNCAST(CExtRibbonButtonGallery, Bar().GetButton(Bar().CommandToIndex(idQuickGallery)));
    ASSERT_NE(nullptr, pGallery);
    CWnd* pGalleryWnd = pGallery->GetGalleryWnd();
    ASSERT_TRUE(pGalleryWnd->GetSafeHwnd() != NULL && pGalleryWnd->IsWindowVisible());
    ASSERT_TRUE(::IsChild(hWndBar, pGalleryWnd->m_hWnd));
    pGalleryWnd->SetFocus();
    ASSERT_EQ(pGalleryWnd->m_hWnd, ::GetFocus());
    EXPECT_FALSE(Bar().HandleMouseWheel(WheelParam(-120), lParamTab));
    turnOverTheTabs();
    PumpFor(150);
    EXPECT_EQ(pGalleryWnd->m_hWnd, ::GetFocus());
    EXPECT_EQ(0, Bar().GetSelectedTabIndex()) << "focus in the gallery";

    // The combo field's editor, open: the field runs its own loop while
    // the user edits, so a hand on another thread turns the wheel and then
    // ends the editing.
    CExtBarTextFieldButton* pCombo =
        DYNAMIC_DOWNCAST(CExtBarTextFieldButton, Bar().GetButton(Bar().CommandToIndex(idStyleCombo)));
    ASSERT_NE(nullptr, pCombo);
    ASSERT_FALSE(pCombo->GetRect().IsRectEmpty());
    const DWORD dwThreadId = ::GetCurrentThreadId();
    bool bEditorFocused = false;
    bool bAnsweredInTheLoop = false;
    std::thread hand([&] {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        for (int i = 0; i < 100 && !bEditorFocused; i++) {
            ::Sleep(20);
            bEditorFocused = ::GetGUIThreadInfo(dwThreadId, &info) && info.hwndFocus != NULL &&
                             info.hwndFocus != hWndBar && ::IsChild(hWndBar, info.hwndFocus);
        }
        if (bEditorFocused) {
            turnOverTheTabs();
            // Timed: the test thread answers only while the editing loop runs.
            DWORD_PTR dwIgnored = 0;
            bAnsweredInTheLoop = ::SendMessageTimeoutW(info.hwndFocus, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &dwIgnored) != 0;
            ::PostMessageW(info.hwndFocus, WM_CANCELMODE, 0, 0);
        }
    });
    pCombo->StartEditing();
    hand.join();
    EXPECT_TRUE(bEditorFocused) << "the field's editor took the focus";
    EXPECT_TRUE(bAnsweredInTheLoop);
    PumpFor(100);
    EXPECT_EQ(0, Bar().GetSelectedTabIndex()) << "focus in the combo field";

    // With the focus back in the frame, the same turn steps to the tab.
    m_pFrame->SetFocus();
    PumpPending();
    Bar().SendMessage(WM_MOUSEWHEEL, WheelParam(-120), lParamTab);
    EXPECT_EQ(1, Bar().GetSelectedTabIndex());
}

TEST_F(RibbonTabs, AMinimizedRibbonOpensATabsPageInAPopupOrExpands)
{
    Bar().SetRibbonExpanded(false, true);
    PumpPending();
    Click(TabPoint(1));
    PumpFor(150);
    EXPECT_EQ(1, Bar().GetSelectedTabIndex());
    EXPECT_FALSE(Bar().IsRibbonExpanded());
    ASSERT_TRUE(IsPagePopupOpen());
    CExtRibbonPage& inner = Bar().m_pTabPopup->m_wndPage;
    ASSERT_EQ(1, inner.GetGroupButtonCount());
    EXPECT_EQ((UINT)idGroupInsertTables, ((CExtBarButton*)inner.GetGroupButton(0))->GetCmdID(false));
    // The popup lies under the tab band, as wide as the bar.
    CRect rcPopup, rcBar;
    Bar().m_pTabPopup->GetWindowRect(&rcPopup);
    Bar().GetWindowRect(&rcBar);
    EXPECT_GE(rcPopup.top, TabPoint(1).y);
    EXPECT_NEAR(rcBar.Width(), rcPopup.Width(), 8);
    EXPECT_GE(rcPopup.Height(), RibbonTestMetrics::kGroupRowHeight);
    PumpFor(150);
    CRect rcPicture;
    m_pFrame->GetWindowRect(&rcPicture);
    rcPicture.UnionRect(rcPicture, rcPopup);
    EXPECT_TRUE(WriteRibbonPicture(L"minimized.png", rcPicture));
    // Esc closes it; the ribbon stays minimized.
    KeyPress(VK_ESCAPE);
    PumpFor(100);
    EXPECT_FALSE(IsPagePopupOpen());
    EXPECT_FALSE(Bar().IsRibbonExpanded());

    // Without page popups the click expands the ribbon.
    Bar().SetPagePopupOnMinimized(false);
    Click(TabPoint(2));
    PumpFor(150);
    EXPECT_FALSE(IsPagePopupOpen());
    EXPECT_TRUE(Bar().IsRibbonExpanded());
    EXPECT_EQ(2, Bar().GetSelectedTabIndex());
    // The frame gave the expanded bar its height.
    Bar().GetWindowRect(&rcBar);
    EXPECT_GT(rcBar.Height(), RibbonTestMetrics::kGroupRowHeight);
    // ExpandRibbon lays the frame out at once.
    Bar().ExpandRibbon(false);
    CRect rcClient;
    Bar().GetWindowRect(&rcBar);
    EXPECT_LT(rcBar.Height(), RibbonTestMetrics::kGroupRowHeight);
    Bar().ExpandRibbon(true);
    Bar().GetWindowRect(&rcBar);
    EXPECT_GT(rcBar.Height(), RibbonTestMetrics::kGroupRowHeight);
}

TEST_F(RibbonTabs, AButtonOfThePagePopupSendsItsCommandToTheFrameAndClosesThePopup)
{
    Bar().SetRibbonExpanded(false, true);
    PumpPending();
    Click(TabPoint(1));
    PumpFor(150);
    ASSERT_TRUE(IsPagePopupOpen());
    CExtRibbonPage& inner = Bar().m_pTabPopup->m_wndPage;
    CExtBarButton* pTable = NULL;
    for (int i = 0; i < inner.GetButtonsCount(); i++)
        pTable = inner.GetButton(i)->GetCmdID(false) == idTable ? inner.GetButton(i) : pTable;
    ASSERT_NE(nullptr, pTable);
    EXPECT_FALSE(pTable->IsDisabled());
    const CRect rcTable = pTable->GetRect();
    m_pFrame->m_commands.clear();
    Click(ScreenPoint(inner.m_hWnd, rcTable.CenterPoint().x, rcTable.CenterPoint().y));
    PumpFor(150);
    EXPECT_EQ(std::vector<UINT>{idTable}, m_pFrame->m_commands);
    EXPECT_FALSE(IsPagePopupOpen());
    EXPECT_FALSE(Bar().IsRibbonExpanded());
}

TEST_F(RibbonTabs, ATabChangeEndsTheKeyboardModeWhoseButtonWent)
{
    CExtBarButton* pGroup = Bar().GetGroupButton(0);
    Bar().SetHotItemMode(true);
    Bar().SetHotItemIndex(Bar().GetButtonIndex(pGroup));
    ASSERT_TRUE(Bar().SelectTabPage(1, true));
    EXPECT_FALSE(Bar().IsHotItemMode());
    // A tab selected by the keyboard stays selected across the change.
    CExtBarButton* pTab = Bar().GetTabButton(1);
    Bar().SetHotItemMode(true);
    Bar().SetHotItemIndex(Bar().GetButtonIndex(pTab));
    ASSERT_TRUE(Bar().SelectTabPage(2, true));
    EXPECT_TRUE(Bar().IsHotItemMode());
    EXPECT_EQ(Bar().GetButtonIndex(pTab), Bar().GetHotItemIndex());
    Bar().LeaveHotItemMode(false);
}

TEST_F(RibbonTabs, PagePopupsOpenAndCloseWithoutHandlesLeft)
{
    Bar().SetRibbonExpanded(false, true);
    // The pointer off the frame and its popups: a button under it would
    // take its hover look and tip (pictures and windows of their own) in
    // the middle of the count.
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    ASSERT_TRUE(qlmtest::MovePointerTo(rcFrame.right + 20, rcFrame.bottom + 200));
    PumpPending();
    // The warm-up opens each tab's page once (its first showing makes what
    // stays, such as a gallery's images); the rounds end on the same tab as
    // the warm-up, whose popup stays until the next one opens.
    int nTab = 0;
    const auto round = [this, &nTab] {
        nTab = (nTab + 1) % 3;
        EXPECT_TRUE(Bar().ShowPagePopup(Bar().GetTabButton(nTab), false));
        EXPECT_TRUE(PumpUntil([this] { return IsPagePopupOpen(); }));
        PumpFor(30);
        KeyPress(VK_ESCAPE);
        EXPECT_TRUE(PumpUntil([this] { return !IsPagePopupOpen(); }));
        // A loaded machine finishes the closing (repaints, fades) later.
        PumpFor(100);
    };
    for (int i = 0; i < 3; i++)
        round();
    const int nGdi = qlmtest::CountGdiObjects();
    const qlmtest::UserObjectCounts user = qlmtest::CountUserObjects();
    const size_t nBridges = CountPaintBridges();
    for (int i = 0; i < 21; i++)
        round();
    // Only growth is a leak: on a loaded machine what a warm-up popup's
    // closing still held (a fading picture) can go during the rounds, and
    // what the last round's closing holds goes a moment later.
    EXPECT_TRUE(PumpUntil([nGdi] { return qlmtest::CountGdiObjects() <= nGdi; }))
        << qlmtest::CountGdiObjects() << " GDI objects after the rounds, " << nGdi << " before";
    const qlmtest::UserObjectCounts after = qlmtest::CountUserObjects();
    EXPECT_LE(after.nWindows, user.nWindows);
    EXPECT_LE(after.nMenus, user.nMenus);
    EXPECT_LE(after.nIcons, user.nIcons);
    EXPECT_EQ(nBridges, CountPaintBridges());
}

} // namespace
