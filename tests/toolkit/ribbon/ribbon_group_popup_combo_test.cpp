// Test runs alone: it drives a combo field in a collapsed group's popup with
// the real pointer (only SendInput reaches the popups' hooks).
//
// The "Styles" group's combo field in the group's popup: its drop-down list
// opens over the popup (which stays open) with the thread still active, the
// ribbon bar's site fills the list, and every way out of the list's loop
// comes back to the thread: a text chosen with the pointer reaches the bar's
// site and closes the popup chain, Esc ends the list alone, a click outside
// ends the list and the popup.
#include <gtest/gtest.h>

#include "ExtBarTextFieldButton.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "RibbonInputTestSupport.h"
#include "RibbonTestPaintManager.h"
#include "menus/MenuTestSupport.h"

#include <thread>
#include <vector>

using namespace ribbonharness;
using namespace controlstest;
using namespace popupmenutest;

namespace {

// A visible list box in a top-level window of the thread (the drop-down
// list of a field), or null; safe from another thread.
HWND FindDropDownList(DWORD dwThreadId)
{
    HWND hFound = NULL;
    ::EnumThreadWindows(
        dwThreadId,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (!::IsWindowVisible(hWnd))
                return TRUE;
            ::EnumChildWindows(
                hWnd,
                [](HWND hChild, LPARAM lParamInner) -> BOOL {
                    wchar_t szClass[32] = {};
                    ::GetClassNameW(hChild, szClass, 32);
                    if (::lstrcmpiW(szClass, L"ListBox") != 0 || !::IsWindowVisible(hChild))
                        return TRUE;
                    *(HWND*)lParamInner = hChild;
                    return FALSE;
                },
                lParam);
            return *(HWND*)lParam == NULL;
        },
        (LPARAM)&hFound);
    return hFound;
}

// How the hand ends the list's loop.
enum class ListEnding { ChooseSecondItem, Escape, ClickOutside };

struct ComboEndingCase {
    const char* pszName;
    ListEnding eEnding;
    std::vector<CString> chosenTexts; // what the bar's site was given
    bool bPopupStays;                 // the group's popup is still open
};

void PrintTo(const ComboEndingCase& c, std::ostream* os) { *os << c.pszName; }

class RibbonGroupPopupCombo : public ::testing::TestWithParam<ComboEndingCase> {};

TEST_P(RibbonGroupPopupCombo, TheListOpensOverThePopupAndEveryEndingComesBack)
{
    const ComboEndingCase& c = GetParam();
    RibbonTestPaintManagerScope pm;
    CCommandHandlingFrame* pFrame = new CCommandHandlingFrame;
    pFrame->m_wndRibbon.m_fieldListItems = {L"Normal", L"Heading 1", L"Title"};
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    pFrame->SetWidth(500);
    ::SetForegroundWindow(pFrame->m_hWnd);
    PumpFor(50);
    CRibbonTestBar& bar = pFrame->m_wndRibbon;
    CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, FindBarButton(bar, idGroupStyles));
    ASSERT_NE(nullptr, pGroup);
    ASSERT_TRUE(pGroup->IsCollapsed());
    QuietMenuOpening quiet;
    Click(ButtonCentre(bar, *pGroup));
    ASSERT_TRUE(PumpUntil([] { return OpenRibbonPopup() != NULL; }));
    CExtRibbonPopupMenuWnd* pPopup = OpenRibbonPopup();
    const HWND hWndPopup = pPopup->GetSafeHwnd();
    CExtBarTextFieldButton* pCombo =
        DYNAMIC_DOWNCAST(CExtBarTextFieldButton, FindBarButton(pPopup->m_wndPage, idStyleCombo));
    ASSERT_NE(nullptr, pCombo);
    ASSERT_FALSE(pCombo->GetRect().IsRectEmpty());

    // A click on the drop-down part opens the list over the popup; the list
    // runs its own loop, so a hand on another thread ends it.
    WaitOutDoubleClick();
    const CRect rcDropDown = pCombo->GetDropDownRect();
    ASSERT_FALSE(rcDropDown.IsRectEmpty());
    const DWORD dwThreadId = ::GetCurrentThreadId();
    const HWND hWndFrame = pFrame->m_hWnd;
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    int nListCount = -1;
    bool bPopupShownWithTheList = false;
    bool bFrameActiveWithTheList = false;
    bool bListStayed = false;
    const CPoint ptDropDown =
        ScreenPoint(pPopup->m_wndPage.m_hWnd, rcDropDown.CenterPoint().x, rcDropDown.CenterPoint().y);
    MoveTo(ptDropDown);
    LeftDown(ptDropDown);
    std::thread hand([&] {
        HWND hWndList = NULL;
        for (int i = 0; i < 100 && hWndList == NULL; i++) {
            ::Sleep(30);
            hWndList = FindDropDownList(dwThreadId);
        }
        if (hWndList == NULL) {
            KeyPress(VK_ESCAPE);
            return;
        }
        ::Sleep(100);
        // Timed sends: the test thread answers them only while in the
        // list's loop.
        DWORD_PTR dwCount = 0;
        if (::SendMessageTimeoutW(hWndList, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 2000, &dwCount))
            nListCount = (int)dwCount;
        bPopupShownWithTheList = ::IsWindow(hWndPopup) && ::IsWindowVisible(hWndPopup);
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        bFrameActiveWithTheList =
            ::GetGUIThreadInfo(dwThreadId, &info) && info.hwndActive == hWndFrame && ::GetForegroundWindow() == hWndFrame;
        switch (c.eEnding) {
        case ListEnding::ChooseSecondItem: {
            RECT rcItem = {};
            DWORD_PTR dwIgnored = 0;
            ::SendMessageTimeoutW(hWndList, LB_GETITEMRECT, 1, (LPARAM)&rcItem, SMTO_NORMAL, 2000, &dwIgnored);
            POINT ptItem = {(rcItem.left + rcItem.right) / 2, (rcItem.top + rcItem.bottom) / 2};
            ::ClientToScreen(hWndList, &ptItem);
            SendMouseAt(0, ptItem);
            ::Sleep(60);
            SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptItem);
            ::Sleep(40);
            SendMouseAt(MOUSEEVENTF_LEFTUP, ptItem);
            break;
        }
        case ListEnding::Escape: KeyPress(VK_ESCAPE); break;
        case ListEnding::ClickOutside: {
            // The frame's lower part, away from the ribbon and its popups.
            const POINT ptOutside = {rcFrame.left + 400, rcFrame.bottom - 20};
            SendMouseAt(0, ptOutside);
            ::Sleep(60);
            SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptOutside);
            ::Sleep(40);
            SendMouseAt(MOUSEEVENTF_LEFTUP, ptOutside);
            break;
        }
        }
        // Whatever happened, the list's loop must not outlive the test.
        for (int i = 0; i < 50 && FindDropDownList(dwThreadId) != NULL; i++)
            ::Sleep(30);
        if (FindDropDownList(dwThreadId) != NULL) {
            bListStayed = true;
            KeyPress(VK_ESCAPE);
        }
    });
    // The list opens at the release and runs its loop until the hand ends
    // it.
    LeftUp(ptDropDown);
    hand.join();
    EXPECT_EQ(3, nListCount) << "the bar's site filled the list";
    EXPECT_TRUE(bPopupShownWithTheList) << "the group's popup stays open under the list";
    EXPECT_TRUE(bFrameActiveWithTheList) << "opening the list keeps the frame active";
    EXPECT_FALSE(bListStayed) << "the hand's action ended the list";
    PumpUntil([&] { return !::IsWindow(hWndPopup); }, c.bPopupStays ? 300 : 2000);
    EXPECT_EQ(c.chosenTexts, bar.m_chosenFieldTexts);
    EXPECT_EQ(NULL, FindDropDownList(dwThreadId));
    EXPECT_EQ(c.bPopupStays, ::IsWindow(hWndPopup) != FALSE);
    EXPECT_EQ(c.bPopupStays, pGroup->IsPopupOpen());
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive()) << "no menu tracked, no hook left";

    CloseEveryMenu();
    pFrame->DestroyWindow();
    PumpPending();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RibbonGroupPopupCombo,
    ::testing::Values(ComboEndingCase{"AChosenItemReachesTheBarsSiteAndClosesTheChain", ListEnding::ChooseSecondItem,
                                      {L"Heading 1"}, false},
                      ComboEndingCase{"EscEndsTheListAlone", ListEnding::Escape, {}, true},
                      ComboEndingCase{"AClickOutsideEndsListAndPopup", ListEnding::ClickOutside, {}, false}),
    [](const ::testing::TestParamInfo<ComboEndingCase>& info) { return std::string(info.param.pszName); });

} // namespace
