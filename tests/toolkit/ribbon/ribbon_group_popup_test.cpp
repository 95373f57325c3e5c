// Test runs alone: it opens ribbon popups that watch the thread's mouse and
// keyboard and closes them with the real keyboard (only SendInput reaches
// the thread's hooks).
//
// A collapsed group opens its content in a ribbon popup: a popup-hosted
// page made from a copy of the group's node; the group reads as pressed
// while it is open; opened from the keyboard its page highlights its first
// button; Esc closes it, and so does a second click on the group
// (for good: the click does not open it again). When the copy cannot be made
// nothing opens and the group stays collapsed and not pressed. Opened by a
// click, the page moves nothing for Tab and the arrows until the keys drive
// it (its keyboard mode or its key tips).
#include <gtest/gtest.h>

#include "ExtCustomizeCmdKeyTip.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtRibbonPopupMenuWnd.h"
#include "RibbonTestPaintManager.h"
#include "RibbonTestTree.h"
#include "controls/WindowTestSupport.h"
#include "menus/MenuTestSupport.h"

#include <vector>

using namespace ribbonharness;
using namespace controlstest;
using namespace popupmenutest;

namespace {

// A site that makes plain ribbon buttons for command nodes, as the
// ribbon's own site does.
class CPopupButtonSite : public CExtCustomizeSite {
public:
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

// A group node that cannot be stored, so no copy of it can be made.
class CUncopyableGroupNode : public CExtRibbonNodeGroup {
public:
    CUncopyableGroupNode() : CExtRibbonNodeGroup(900, NULL, 0, _T("Editing"), 0) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::genericException);
        CExtRibbonNodeGroup::Serialize(ar);
    }
};

// The open ribbon popup of the thread (it tracks its own input, so the
// menu site does not list it), or null.
CExtRibbonPopupMenuWnd* OpenRibbonPopup()
{
    CExtRibbonPopupMenuWnd* pFound = NULL;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            CExtRibbonPopupMenuWnd* pPopup = DYNAMIC_DOWNCAST(CExtRibbonPopupMenuWnd, CWnd::FromHandlePermanent(hWnd));
            if (pPopup != NULL && ::IsWindowVisible(hWnd)) {
                *(CExtRibbonPopupMenuWnd**)lParam = pPopup;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&pFound);
    return pFound;
}

class RibbonGroupPopup : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"host",
                                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 600, 400, NULL, NULL));
        m_page.m_nOptions |= CExtControlBar::optionOutsideFrame;
        m_page.SetCustomizeSite(&m_site);
        ASSERT_TRUE(m_page.Create(NULL, &m_host, 0xE810, WS_CHILD | WS_VISIBLE | 0x2034));
        m_page.MoveWindow(0, 0, 600, 120);
        ::SetForegroundWindow(m_host.m_hWnd);
        PumpFor(30);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        CExtToolControlBar::CancelAllTracking();
        PumpFor(30);
        m_page.DestroyWindow();
        m_host.DestroyWindow();
    }
    // A collapsed group of three buttons at the page's left.
    CExtRibbonButtonGroup* AddCollapsedGroup(CExtRibbonNodeGroup* pNode)
    {
        m_root.InsertNode(NULL, pNode);
        for (UINT nId : {901u, 902u, 903u})
            SetSmallRules(*AddCommand(pNode, nId, nId == 901 ? _T("Find") : nId == 902 ? _T("Replace") : _T("Select")));
        if (!pNode->CreateButtons(&m_page))
            return NULL;
        CExtRibbonButtonGroup* pGroup = NULL;
        for (int i = 0; i < m_page.GetButtonsCount(); i++)
            if (m_page.GetButton(i)->GetCmdID(false) == pNode->GetCmdID(false))
                pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, m_page.GetButton(i));
        if (pGroup == NULL)
            return NULL;
        pGroup->SetCollapsed(true);
        for (int i = 0; i < pGroup->GetChildButtonCount(); i++)
            pGroup->GetChildButton(i)->SetVisible(false);
        pGroup->SetRectImpl(CRect(4, 4, 60, 84));
        return pGroup;
    }

    // The group's centre on the screen.
    CPoint GroupCentre(CExtRibbonButtonGroup* pGroup)
    {
        const CPoint ptCentre = pGroup->GetRect().CenterPoint();
        return ScreenPoint(m_page.m_hWnd, ptCentre.x, ptCentre.y);
    }
    // A real click there, quietly opened: the ribbon popup it opened, or
    // null.
    static CExtRibbonPopupMenuWnd* ClickOpen(const CPoint& pt)
    {
        {
            QuietMenuOpening quiet;
            MoveTo(pt);
            PumpFor(30);
            Click(pt);
            PumpUntil([] { return OpenRibbonPopup() != NULL; });
        }
        return OpenRibbonPopup();
    }

    RibbonTestPaintManagerScope m_pm;
    CPopupButtonSite m_site;
    CExtRibbonNode m_root;
    CWnd m_host;
    CExtRibbonPage m_page;
};

TEST_F(RibbonGroupPopup, ACopyThatCannotBeMadeOpensNothing)
{
    CExtRibbonButtonGroup* pGroup = AddCollapsedGroup(new CUncopyableGroupNode);
    ASSERT_NE(nullptr, pGroup);
    const int nButtons = m_page.GetButtonsCount();
    QuietMenuOpening quiet;
    EXPECT_EQ(UINT(-1), pGroup->OnTrackPopup(CPoint(10, 10), false, false));
    PumpFor(30);
    EXPECT_EQ(nullptr, OpenRibbonPopup());
    EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
    EXPECT_EQ(-1, m_page.m_nTrackingButtonIndex);
    EXPECT_EQ(nullptr, CExtBarButton::g_pTrackedMenuButton);
    EXPECT_TRUE(pGroup->IsCollapsed());
    EXPECT_FALSE(pGroup->IsPressed());
    EXPECT_FALSE(pGroup->IsPopupOpen());
    EXPECT_EQ(nButtons, m_page.GetButtonsCount()) << "nothing was inserted";
    for (int i = 0; i < m_page.GetButtonsCount(); i++)
        EXPECT_NE(nullptr, m_page.GetButton(i));
}

TEST_F(RibbonGroupPopup, AnExpandedGroupOpensNothing)
{
    CExtRibbonButtonGroup* pGroup =
        AddCollapsedGroup(new CExtRibbonNodeGroup(900, NULL, 0, _T("Editing"), 0));
    ASSERT_NE(nullptr, pGroup);
    pGroup->SetCollapsed(false);
    EXPECT_EQ(UINT(-1), pGroup->OnTrackPopup(CPoint(10, 10), false, false));
    EXPECT_EQ(nullptr, OpenRibbonPopup());
}

TEST_F(RibbonGroupPopup, OpensAPageWithACopyOfTheGroupsButtonsUntilEscape)
{
    CExtRibbonNodeGroup* pNode = new CExtRibbonNodeGroup(900, NULL, 0, _T("Editing"), 0);
    CExtRibbonButtonGroup* pGroup = AddCollapsedGroup(pNode);
    ASSERT_NE(nullptr, pGroup);
    {
        QuietMenuOpening quiet;
        pGroup->OnTrackPopup(CPoint(10, 10), false, false);
    }
    PumpFor(50);
    CExtRibbonPopupMenuWnd* pPopup = OpenRibbonPopup();
    ASSERT_NE(nullptr, pPopup);
    const HWND hWndPopup = pPopup->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hWndPopup));
    EXPECT_EQ(pGroup, pPopup->m_pSourceButton);
    EXPECT_TRUE(pGroup->IsPopupOpen());
    EXPECT_TRUE(pGroup->IsPressed());
    EXPECT_TRUE(CExtToolControlBar::g_bMenuTracking);

    // The page inside: a group with the three buttons, on copies of the
    // nodes.
    CExtRibbonPage& inner = pPopup->m_wndPage;
    EXPECT_TRUE(inner.IsPopupHosted());
    EXPECT_EQ(&m_page, inner.FindRootPage());
    std::vector<UINT> ids;
    for (int i = 0; i < inner.GetButtonsCount(); i++) {
        CExtBarButton* pButton = inner.GetButton(i);
        ids.push_back(pButton->GetCmdID(false));
        EXPECT_NE(nullptr, pButton->GetCmdNode(false));
        for (int j = 0; j < pNode->GetNodeCount(); j++)
            EXPECT_NE(pNode->ElementAt(j), pButton->GetCmdNode(false)) << "a copy, not the group's own node";
        EXPECT_NE(pNode, pButton->GetCmdNode(false));
    }
    EXPECT_EQ((std::vector<UINT>{901, 902, 903, 900}), ids);
    // The copy is laid out at the highest level: small buttons with text.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(1, inner.GetButton(i)->RibbonILV_Effective()) << i;

    KeyPress(VK_ESCAPE);
    PumpUntil([&] { return !::IsWindow(hWndPopup); });
    EXPECT_FALSE(::IsWindow(hWndPopup));
    EXPECT_FALSE(pGroup->IsPopupOpen());
    EXPECT_FALSE(pGroup->IsPressed());
    EXPECT_TRUE(pGroup->IsCollapsed());
}

// Opened from the keyboard, the popup's page is in keyboard mode with its
// first button highlighted; the arrows move the highlight without bringing
// up key tips; Esc closes it.
TEST_F(RibbonGroupPopup, OpenedFromTheKeyboardItsFirstButtonIsHighlighted)
{
    CExtRibbonNodeGroup* pNode = new CExtRibbonNodeGroup(900, NULL, 0, _T("Editing"), 0);
    CExtRibbonButtonGroup* pGroup = AddCollapsedGroup(pNode);
    ASSERT_NE(nullptr, pGroup);
    for (int i = 0; i < pNode->GetNodeCount(); i++)
        pNode->ElementAt(i)->SetKeyTip(new CExtCustomizeCmdKeyTip(i == 0 ? _T("F") : i == 1 ? _T("R") : _T("S")), false,
                                       true);
    {
        QuietMenuOpening quiet;
        pGroup->OnTrackPopup(CPoint(10, 10), true, false);
    }
    PumpFor(50);
    CExtRibbonPopupMenuWnd* pPopup = OpenRibbonPopup();
    ASSERT_NE(nullptr, pPopup);
    const HWND hWndPopup = pPopup->GetSafeHwnd();
    CExtRibbonPage& inner = pPopup->m_wndPage;
    EXPECT_TRUE(inner.IsHotItemMode());
    ASSERT_LE(0, inner.GetHotItemIndex());
    EXPECT_EQ(901u, inner.GetButton(inner.GetHotItemIndex())->GetCmdID(false)) << "the first visible leaf";
    EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking) << "the bar's menu tracking stays off";
    const auto keyTipShown = [&inner] {
        for (int i = 0; i < inner.GetButtonsCount(); i++) {
            CWnd* pTip = inner.GetButton(i)->GetKeyTipWnd();
            if (pTip != NULL && pTip->GetSafeHwnd() != NULL && pTip->IsWindowVisible())
                return true;
        }
        return false;
    };
    // The release of the key that opened it (Enter in the bar's keyboard
    // mode) reaches the popup first.
    KeyEvent(VK_RETURN, true);
    PumpFor(40);
    EXPECT_FALSE(keyTipShown());
    KeyPress(VK_DOWN);
    PumpFor(40);
    ASSERT_LE(0, inner.GetHotItemIndex());
    EXPECT_EQ(902u, inner.GetButton(inner.GetHotItemIndex())->GetCmdID(false));
    EXPECT_FALSE(keyTipShown());
    KeyPress(VK_ESCAPE);
    PumpUntil([&] { return !::IsWindow(hWndPopup); });
    EXPECT_FALSE(::IsWindow(hWndPopup));
    EXPECT_FALSE(pGroup->IsPopupOpen());
}

// A second click on the group closes its popup, and neither its release
// nor the bar's own handling of the click opens it again: the second click
// either comes soon after the first (a double click to the bar, which takes
// it for one more press) or after the double-click time (a plain press).
TEST_F(RibbonGroupPopup, AClickOpensItAndAClickOnTheGroupAgainClosesItForGood)
{
    CExtRibbonButtonGroup* pGroup = AddCollapsedGroup(new CExtRibbonNodeGroup(900, NULL, 0, _T("Editing"), 0));
    ASSERT_NE(nullptr, pGroup);
    const CPoint pt = GroupCentre(pGroup);
    const struct {
        const char* strSecondClick;
        DWORD dwPause;
    } cases[] = {
        {"at once (a double click)", 0},
        {"after the double-click time", ::GetDoubleClickTime() + 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strSecondClick);
        CExtRibbonPopupMenuWnd* pPopup = ClickOpen(pt);
        ASSERT_NE(nullptr, pPopup) << "the click opened the group's popup";
        const HWND hWndPopup = pPopup->GetSafeHwnd();
        EXPECT_TRUE(pGroup->IsPressed());
        PumpFor(c.dwPause);
        LeftDown(pt);
        PumpUntil([&] { return !::IsWindow(hWndPopup); });
        EXPECT_FALSE(::IsWindow(hWndPopup)) << "the press closed it";
        LeftUp(pt);
        PumpFor(100);
        EXPECT_EQ(nullptr, OpenRibbonPopup()) << "the release opened nothing";
        EXPECT_FALSE(pGroup->IsPressed());
        EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
        // The next click is no double click.
        PumpFor(::GetDoubleClickTime() + 100);
    }
}

// Opened by a click, the popup's page is not driven by the keys: Tab and
// the arrows answer no move there. Its keyboard mode or its key tips make
// them move; a real key puts it in its keyboard mode.
TEST_F(RibbonGroupPopup, OpenedByAClickItsPageMovesForTheKeysOnlyInItsKeyboardModeOrKeyTips)
{
    CExtRibbonNodeGroup* pNode = new CExtRibbonNodeGroup(900, NULL, 0, _T("Editing"), 0);
    CExtRibbonButtonGroup* pGroup = AddCollapsedGroup(pNode);
    ASSERT_NE(nullptr, pGroup);
    // A fourth button opens a second column in the popup, which copies the
    // node when it opens.
    SetSmallRules(*AddCommand(pNode, 904, _T("Go To")));
    const CPoint pt = GroupCentre(pGroup);
    CExtRibbonPopupMenuWnd* pPopup = ClickOpen(pt);
    ASSERT_NE(nullptr, pPopup) << "the click opened the group's popup";
    CExtRibbonPage& inner = pPopup->m_wndPage;
    ASSERT_FALSE(inner.IsHotItemMode());
    ASSERT_FALSE(inner.IsKeyTipsModeOn());
    const auto indexOf = [&inner](UINT nCmdID) {
        for (int i = 0; i < inner.GetButtonsCount(); i++)
            if (inner.GetButton(i)->GetCmdID(false) == nCmdID)
                return i;
        return -1;
    };
    const auto cmdAt = [&inner](int nIndex) -> UINT {
        CExtBarButton* pButton = inner.GetButton(nIndex);
        return pButton != NULL ? pButton->GetCmdID(false) : 0u;
    };
    const struct {
        const char* name;
        UINT nFrom;
        int nKey;
        UINT nTo;
    } moves[] = {
        {"Tab from Find", 901, VK_TAB, 902},       {"Down from Find", 901, VK_DOWN, 902},
        {"Up from Replace", 902, VK_UP, 901},      {"Right from Find", 901, VK_RIGHT, 904},
        {"Left from Go To, level with Replace", 904, VK_LEFT, 902},
    };
    const struct {
        const char* name;
        bool bKeyboardMode;
        bool bKeyTips;
    } modes[] = {
        {"neither its keyboard mode nor key tips", false, false},
        {"in its keyboard mode", true, false},
        {"with its key tips", false, true},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        inner.SetHotItemMode(mode.bKeyboardMode);
        inner.SetKeyTipsMode(mode.bKeyTips);
        ASSERT_EQ(mode.bKeyTips, inner.IsKeyTipsModeOn());
        for (const auto& move : moves) {
            SCOPED_TRACE(move.name);
            const int nFrom = indexOf(move.nFrom);
            ASSERT_LE(0, nFrom);
            const int nTo = inner.HandleKeyboardNavigation(move.nKey, nFrom);
            if (mode.bKeyboardMode || mode.bKeyTips)
                EXPECT_EQ(move.nTo, cmdAt(nTo));
            else
                EXPECT_EQ(-1, nTo);
        }
        inner.SetHotItemMode(false);
        inner.SetKeyTipsMode(false);
    }
    // A real key brings the page into its keyboard mode and moves there.
    inner.SetHotItemIndex(indexOf(901));
    KeyPress(VK_DOWN);
    PumpFor(40);
    EXPECT_TRUE(inner.IsHotItemMode());
    EXPECT_EQ(902u, cmdAt(inner.GetHotItemIndex()));
}

// The keyboard's first selection in an open popup: the page's first
// navigable button in its keyboard mode; with none the page stays out of
// that mode, so the first key later brings it in with its key tips.
TEST_F(RibbonGroupPopup, TheKeyboardsFirstSelectionTakesTheFirstNavigableButtonOrLeavesTheModeOff)
{
    CExtRibbonButtonGroup* pGroup = AddCollapsedGroup(new CExtRibbonNodeGroup(900, NULL, 0, _T("Editing"), 0));
    ASSERT_NE(nullptr, pGroup);
    const CPoint pt = GroupCentre(pGroup);
    CExtRibbonPopupMenuWnd* pPopup = ClickOpen(pt);
    ASSERT_NE(nullptr, pPopup);
    CExtRibbonPage& inner = pPopup->m_wndPage;
    const auto setLeavesVisible = [&inner](bool bVisible) {
        for (int i = 0; i < inner.GetButtonsCount(); i++)
            if (inner.GetButton(i)->GetChildButtonCount() == 0)
                inner.GetButton(i)->SetVisible(bVisible);
    };
    setLeavesVisible(false);
    EXPECT_FALSE(pPopup->SelectFirstButtonByKeyboard());
    EXPECT_FALSE(inner.IsHotItemMode());
    setLeavesVisible(true);
    EXPECT_TRUE(pPopup->SelectFirstButtonByKeyboard());
    EXPECT_TRUE(inner.IsHotItemMode());
    CExtBarButton* pHot = inner.GetButton(inner.GetHotItemIndex());
    ASSERT_NE(nullptr, pHot);
    EXPECT_EQ(901u, pHot->GetCmdID(false));
}

}  // namespace
