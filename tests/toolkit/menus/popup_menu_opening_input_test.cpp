// Test runs alone: injects keys and clicks that the menu's thread hooks see while the menu opens.
// Input that comes while a menu's opening animation runs is not lost: the
// opening ends at once (the final frame is shown, its sound plays) and the
// key or click is then handled.
#include <gtest/gtest.h>

#include <vector>

#include "AfxWndClass.h"
#include "RecordedSounds.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

using menusounds::g_sounds;
using menusounds::RecordSound;

class MenuOpeningInput : public ::testing::Test {
protected:
    static CCommandRecorderWnd* s_pReceiver;

    static void SetUpTestSuite()
    {
        s_pReceiver = new CCommandRecorderWnd;
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(NULL, IDC_ARROW),
                                                     (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                              L"receiver", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, NULL, NULL);
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        s_pReceiver->DestroyWindow();
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        s_pReceiver->m_commands.clear();
        g_sounds.clear();
        m_nOldAnimation = CExtPopupBaseWnd::g_nDefaultAnimation;
        m_pfnOldSound = CExtPopupBaseWnd::g_pfnPlayOpenSound;
        // Fade: six 30 ms steps, long enough to press keys meanwhile.
        CExtPopupBaseWnd::g_nDefaultAnimation = CExtPopupBaseWnd::animFade;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = &RecordSound;
        ::SetForegroundWindow(s_pReceiver->m_hWnd);
        MoveTo(CPoint(590, 490));
        PumpFor(20);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        CExtPopupBaseWnd::g_nDefaultAnimation = m_nOldAnimation;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = m_pfnOldSound;
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
    }

    // A tracked menu whose opening still runs; null when it could not open.
    static CExtPopupMenuWnd* OpenFading()
    {
        CExtPopupMenuWnd* pMenu =
            CExtPopupMenuWnd::InstantiatePopupMenu(s_pReceiver->m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        pMenu->CreatePopupMenu(s_pReceiver->m_hWnd);
        pMenu->InsertItemEx(101, -1, L"&One");
        pMenu->InsertItemEx(102, -1, L"&Two");
        pMenu->InsertItemEx(103, -1, L"T&hree");
        if (!pMenu->TrackPopupMenu(0, 150, 150))
            return NULL;
        return pMenu;
    }
    static CPoint ItemPoint(CExtPopupMenuWnd* pMenu, int nIndex)
    {
        CRect rc = pMenu->GetItemRect(nIndex, true);
        ::MapWindowPoints(pMenu->GetSafeHwnd(), NULL, (POINT*)&rc, 2);
        return rc.CenterPoint();
    }

    int m_nOldAnimation = 0;
    CExtPopupBaseWnd::PlaySoundFunction m_pfnOldSound = NULL;
};

CCommandRecorderWnd* MenuOpeningInput::s_pReceiver = NULL;

TEST_F(MenuOpeningInput, AKeyDuringTheOpeningEndsItAndIsHandled)
{
    CExtPopupMenuWnd* pMenu = OpenFading();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_FALSE(pMenu->IsAnimationFinished());
    ASSERT_TRUE(CExtPopupMenuWnd::GetSite().IsAnimating());
    // Down right away: the opening ends and the first item is highlighted.
    KeyPress(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return pMenu->GetCurrentItemIndex() == 0; }, 1000));
    EXPECT_TRUE(pMenu->IsAnimationFinished());
    EXPECT_FALSE(CExtPopupMenuWnd::GetSite().IsAnimating());
    EXPECT_EQ(CExtPopupMenuWnd::GetInputMenu(), pMenu);
    // The opening sound played once, when the opening ended.
    EXPECT_EQ(g_sounds, (std::vector<int>{2}));
    PumpFor(40);
    KeyPress(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return pMenu->GetCurrentItemIndex() == 1; }, 1000));
    PumpFor(40);
    KeyPress(VK_RETURN);
    EXPECT_TRUE(PumpUntil([] { return !s_pReceiver->m_commands.empty(); }, 2000));
    EXPECT_EQ(s_pReceiver->m_commands, (std::vector<UINT>{102}));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(MenuOpeningInput, EscapeDuringTheOpeningClosesTheMenu)
{
    CExtPopupMenuWnd* pMenu = OpenFading();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_FALSE(pMenu->IsAnimationFinished());
    KeyPress(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 1000));
    PumpFor(30);
    EXPECT_TRUE(s_pReceiver->m_commands.empty());
}

TEST_F(MenuOpeningInput, AClickDuringTheOpeningEndsItAndChoosesTheItem)
{
    CExtPopupMenuWnd* pMenu = OpenFading();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_FALSE(pMenu->IsAnimationFinished());
    const CPoint pt = ItemPoint(pMenu, 2);
    Click(pt);
    EXPECT_TRUE(PumpUntil([] { return !s_pReceiver->m_commands.empty(); }, 2000));
    EXPECT_EQ(s_pReceiver->m_commands, (std::vector<UINT>{103}));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

} // namespace
