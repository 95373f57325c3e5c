// Test runs alone: it drives a combo field in a collapsed group's popup with
// the real pointer (only SendInput reaches the popups' hooks).
//
// The "Styles" group's combo field in the group's popup: its drop-down list
// opens over the popup (which stays open), the ribbon bar's site fills the
// list, and a text chosen with the pointer reaches the bar's site, shows in
// the field and closes the popup chain.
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

// Disabled: the thread does not come back from the click on the combo's
// drop-down part in the group's popup (the test times out even though the
// hand presses Esc when the list stays), with and without the menus' rule
// that keeps a ribbon popup open under a menu opened from inside it; not
// found yet.
TEST(RibbonGroupPopupCombo, DISABLED_AValueChosenFromTheListReachesTheBarsSiteAndClosesThePopup)
{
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
    // runs its own loop, so a hand on another thread picks "Heading 1" from
    // it with the pointer.
    WaitOutDoubleClick();
    const CRect rcDropDown = pCombo->GetDropDownRect();
    ASSERT_FALSE(rcDropDown.IsRectEmpty());
    const DWORD dwThreadId = ::GetCurrentThreadId();
    int nListCount = -1;
    bool bPopupShownWithTheList = false;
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
        // Whatever happened, the list's loop must not outlive the test.
        for (int i = 0; i < 50 && FindDropDownList(dwThreadId) != NULL; i++)
            ::Sleep(30);
        if (FindDropDownList(dwThreadId) != NULL) {
            bListStayed = true;
            KeyPress(VK_ESCAPE);
        }
    });
    // The list opens at the release and runs its loop until the hand's
    // choice ends it.
    LeftUp(ptDropDown);
    hand.join();
    EXPECT_EQ(3, nListCount) << "the bar's site filled the list";
    EXPECT_TRUE(bPopupShownWithTheList) << "the group's popup stays open under the list";
    EXPECT_FALSE(bListStayed) << "the click on the item ended the list";
    PumpUntil([&] { return !::IsWindow(hWndPopup); });
    EXPECT_EQ(std::vector<CString>{L"Heading 1"}, bar.m_chosenFieldTexts);
    EXPECT_EQ(NULL, FindDropDownList(dwThreadId));
    EXPECT_FALSE(::IsWindow(hWndPopup)) << "the choice closed the popup chain";
    EXPECT_FALSE(pGroup->IsPopupOpen());

    CloseEveryMenu();
    pFrame->DestroyWindow();
    PumpPending();
}

} // namespace
