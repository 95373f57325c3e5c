// Test runs alone: injects mouse and keyboard input that the menu's thread hooks see, and counts the process's objects.
// 201 rounds of a fading menu with layered shadows: open it, hover its
// sub-menu, let an item's tip show, and close the tree by Esc, by a click
// outside or by a command. Afterwards the GDI and USER counts are where the
// warm-up left them, no menu lives, only the shared tip remains, no hook is
// installed and no sound worker runs.
#include <gtest/gtest.h>

#include <cstdio>

#include "AfxWndClass.h"
#include "ExtPopupMenuSite.h"
#include "ExtScreenFacilities.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtSoundPlayer.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;

namespace {

// A key press, then a pause longer than the menus' minimum key interval.
void Key(WORD wVk)
{
    KeyPress(wVk);
    PumpFor(30);
}

BOOL WINAPI SilentPlaySound(LPCWSTR, HMODULE, DWORD) { return TRUE; }

class CCountingReceiverWnd : public CWnd {
public:
    int m_nCommands = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            ++m_nCommands;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

CPoint ItemPoint(CExtPopupMenuWnd* pMenu, int nIndex)
{
    CRect rc = pMenu->GetItemRect(nIndex, true);
    ::MapWindowPoints(pMenu->GetSafeHwnd(), NULL, (POINT*)&rc, 2);
    return rc.CenterPoint();
}

// The opening animation runs through its steps without waiting for them.
void FinishOpening(CExtPopupMenuWnd* pMenu)
{
    for (int i = 0; i < 8 && pMenu->GetSafeHwnd() != NULL && !pMenu->IsAnimationFinished(); ++i)
        ::SendMessageW(pMenu->GetSafeHwnd(), WM_TIMER, CExtPopupBaseWnd::timerAnimationStep, 0);
    PumpPending();
}

// Rounds closed one way (0 Esc, 1 a click outside, 2 a command); the three
// ways together make 201 rounds, in three tests that can run side by side.
void RunRounds(int nClose, int nRounds)
{
    const int nOldAnimation = CExtPopupBaseWnd::g_nDefaultAnimation;
    const bool bOldShadows = CExtPopupMenuWnd::g_bMenuShadows;
    const UINT nOldOpenDelay = CExtPopupMenuWnd::g_nSubMenuOpenDelay;
    CExtPopupBaseWnd::g_nDefaultAnimation = CExtPopupBaseWnd::animFade;
    CExtPopupMenuWnd::g_bMenuShadows = true;
    // The layered shadow windows are among what is counted, on any screen.
    CExtScreenFacilities::SetTestAnswers(true, true);
    CExtPopupMenuWnd::g_nSubMenuOpenDelay = 10;
    const CExtSoundPlayer::PFN_PLAY_SOUND pfnOldPlay = CExtSoundPlayer::SetPlaySoundFunction(&SilentPlaySound);

    CCountingReceiverWnd receiver;
    ASSERT_TRUE(receiver.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(NULL, IDC_ARROW),
                                                         (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                                  L"receiver", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, NULL, NULL));
    PumpFor(50);

    int nRound = 0;
    bool bSawShadow = false, bSawTip = false;
    auto round = [&] {
        ++nRound;
        CExtPopupMenuWnd* pMenu =
            CExtPopupMenuWnd::InstantiatePopupMenu(receiver.m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        pMenu->CreatePopupMenu(receiver.m_hWnd);
        pMenu->InsertItemEx(101, -1, L"&One");
        CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
        pSub->SetCommandReceiver(receiver.m_hWnd);
        pSub->InsertItemEx(201, -1, L"&Tipped");
        pSub->GetItemData(0).m_sTipText = L"A tip";
        pSub->InsertItemEx(202, -1, L"&Plain");
        pMenu->InsertSubMenu(pSub, -1, L"&More");
        MoveTo(CPoint(580, 480));
        ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
        FinishOpening(pMenu);
        bSawShadow = bSawShadow || ::FindWindowW(L"Professional Shadow", NULL) != NULL;
        // Hover the sub-menu item; the sub-menu opens after its delay.
        MoveTo(ItemPoint(pMenu, 1));
        ASSERT_TRUE(PumpUntil([&] { return pSub->GetSafeHwnd() != NULL && ::IsWindowVisible(pSub->GetSafeHwnd()); },
                              2000));
        FinishOpening(pSub);
        // Over the tipped item its tip is asked for; it shows at once.
        const CPoint ptTipped = ItemPoint(pSub, 0);
        MoveTo(CPoint(ptTipped.x - 3, ptTipped.y));
        MoveTo(ptTipped);
        CExtPopupMenuTipWnd* pTip = NULL;
        PumpUntil([&] {
            pTip = CExtPopupMenuWnd::GetSite().m_pWndToolTip;
            return pTip != NULL && pTip->GetSafeHwnd() != NULL;
        }, 60);
        if (pTip != NULL && pTip->GetSafeHwnd() != NULL) {
            ::SendMessageW(pTip->GetSafeHwnd(), WM_TIMER, CExtPopupMenuTipWnd::timerShow, 0);
            PumpPending();
            bSawTip = bSawTip || ::IsWindowVisible(pTip->GetSafeHwnd());
        }
        if (nClose == 0) {
            // The second Esc comes past the menus' key interval; the end of
            // the tracking is waited for below.
            Key(VK_ESCAPE);
            KeyPress(VK_ESCAPE);
        } else if (nClose == 1) {
            Click(CPoint(520, 420));
        } else {
            const int nBefore = receiver.m_nCommands;
            Click(ptTipped);
            EXPECT_TRUE(PumpUntil([&] { return receiver.m_nCommands > nBefore; }, 2000));
        }
        EXPECT_TRUE(PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 2000)) << nClose;
        // A program menu never fades out: its windows are gone at once.
        EXPECT_TRUE(PumpUntil([] { return g_listExtPopupMenus.IsEmpty(); }, 2000)) << nClose;
        PumpFor(5);
    };
    const DWORD dwStart = ::GetTickCount();
    ExpectRoundsLeaveNothingBehind(round, 2, nRounds);
    const DWORD dwTook = ::GetTickCount() - dwStart;
    EXPECT_TRUE(bSawShadow);
    EXPECT_TRUE(bSawTip);
    EXPECT_EQ(receiver.m_nCommands, nClose == 2 ? nRound : 0);
    EXPECT_TRUE(g_listExtPopupMenus.IsEmpty());
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
    // At most the site's shared tip window is left.
    EXPECT_LE(CExtPopupMenuTipWnd::g_listAllTips.GetCount(), 1);
    // No sound worker is busy: the idle event is signalled (and given back).
    EXPECT_EQ(::WaitForSingleObject(g_ExtSoundEventInitDone.m_hObject, 1000), WAIT_OBJECT_0);
    g_ExtSoundEventInitDone.SetEvent();
    printf("%d rounds took %lu ms\n", nRound, (unsigned long)dwTook);

    receiver.DestroyWindow();
    CExtSoundPlayer::SetPlaySoundFunction(pfnOldPlay);
    CExtPopupMenuWnd::g_nSubMenuOpenDelay = nOldOpenDelay;
    CExtPopupMenuWnd::g_bMenuShadows = bOldShadows;
    CExtScreenFacilities::ResetTestAnswers();
    CExtPopupBaseWnd::g_nDefaultAnimation = nOldAnimation;
}

TEST(MenuLeaks, RoundsClosedByEscape) { RunRounds(0, 67); }
TEST(MenuLeaks, RoundsClosedByAClickOutside) { RunRounds(1, 67); }
TEST(MenuLeaks, RoundsClosedByACommand) { RunRounds(2, 67); }

} // namespace
