// Test runs alone: real right clicks in the frame caption, and the menus they open track the real pointer.
//
// A real right click in the caption band of a skinned frame whose caption
// the ribbon has taken over: outside the quick access toolbar the press
// reaches the frame as its own non-client press with the frame's hit code,
// and the frame's system menu opens there, as on any skinned caption (the
// menu takes the release, so no non-client release follows); with the menu
// bar's system menu turned off the release follows the press to the frame
// with the same code; on a quick access button the quick access menu opens
// and the frame hears nothing.
#include <gtest/gtest.h>

#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "RibbonCaptionFrame.h"

#include <utility>
#include <vector>

using namespace ribbonharness;
using controlstest::PumpFor;

namespace {

typedef std::vector<std::pair<UINT, WPARAM>> Sent;

// The right button's non-client messages sent to one window, seen before
// any procedure of the window (or a hook of the toolkit) handles them.
class NcRightButtonLog {
public:
    explicit NcRightButtonLog(HWND hWnd)
    {
        s_pCurrent = this;
        m_hWnd = hWnd;
        m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &OnCallWndProc, NULL, ::GetCurrentThreadId());
    }
    ~NcRightButtonLog()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pCurrent = NULL;
    }
    Sent m_sent;

private:
    static LRESULT CALLBACK OnCallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        NcRightButtonLog* pThis = s_pCurrent;
        if (nCode >= 0 && pThis != NULL && pMsg->hwnd == pThis->m_hWnd &&
            (pMsg->message == WM_NCRBUTTONDOWN || pMsg->message == WM_NCRBUTTONUP))
            pThis->m_sent.emplace_back(pMsg->message, pMsg->wParam);
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static NcRightButtonLog* s_pCurrent;
    HWND m_hWnd = NULL;
    HHOOK m_hHook = NULL;
};
NcRightButtonLog* NcRightButtonLog::s_pCurrent = NULL;

// The command ids of the tracked top menu; empty when none is tracked.
std::vector<UINT> TrackedMenuCommands()
{
    std::vector<UINT> ids;
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::IsTrackingActive() ? CExtPopupMenuWnd::GetSite().GetTopMenu() : NULL;
    for (int i = 0; pMenu != NULL && i < pMenu->GetItemCount(); i++)
        if (!pMenu->GetItemData(i).IsSeparator())
            ids.push_back(pMenu->GetItemData(i).m_nCmdID);
    return ids;
}

bool Contains(const std::vector<UINT>& ids, UINT nID)
{
    for (UINT id : ids)
        if (id == nID)
            return true;
    return false;
}

class RibbonCaptionRightClick : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
        g_PaintManagerHolder.InstallPaintManager(new CCaptionSkin);
        m_pFrame = new CSkinnedRibbonFrame;
        ASSERT_TRUE(m_pFrame->CreateHost());
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        ::SetActiveWindow(m_pFrame->m_hWnd);
        PumpFor(100);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(50);
        if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        controlstest::PumpPending();
        g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)m_pPrevious->CreateObject());
    }
    CExtRibbonBar& Bar() { return m_pFrame->m_wndRibbon; }
    void RightClickAndWait(const CPoint& ptScreen)
    {
        controlstest::RightClick(ptScreen);
        PumpFor(200);
    }
    void CloseMenuByEscape()
    {
        controlstest::KeyPress(VK_ESCAPE);
        PumpFor(100);
        EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    }

    CRuntimeClass* m_pPrevious = NULL;
    CSkinnedRibbonFrame* m_pFrame = NULL;
};

TEST_F(RibbonCaptionRightClick, TheFrameIsUnderThePointerAllOverItsCaptionBand)
{
    // The skin's frame shape cuts only the window's corners out of its
    // region: the band belongs to the bar, the rest of the window to the
    // frame and its bar.
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    const CPoint ptBand = controlstest::ScreenPoint(Bar().m_hWnd, rcClient.right - 150, kCaptionMetric + kBorderTop + 8);
    const auto isFramePart = [&](HWND hWnd) { return hWnd == m_pFrame->m_hWnd || ::IsChild(m_pFrame->m_hWnd, hWnd); };
    EXPECT_EQ(Bar().m_hWnd, ::WindowFromPoint(ptBand));
    EXPECT_TRUE(isFramePart(::WindowFromPoint(CPoint(rcWindow.left + 1, rcWindow.top + 1))));
    EXPECT_TRUE(isFramePart(::WindowFromPoint(rcWindow.CenterPoint())));
    EXPECT_FALSE(isFramePart(::WindowFromPoint(rcWindow.TopLeft())));
}

TEST_F(RibbonCaptionRightClick, OutsideTheToolbarThePressReachesTheFrameAndItsSystemMenuOpens)
{
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    const CPoint ptBand = controlstest::ScreenPoint(Bar().m_hWnd, rcClient.right - 150, kCaptionMetric + kBorderTop + 8);
    // The pointer is there first, as before any click.
    controlstest::MoveTo(ptBand);
    PumpFor(50);
    const WPARAM nHit = (WPARAM)m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptBand.x, ptBand.y));
    EXPECT_EQ(WPARAM(HTCAPTION), nHit);
    Sent sent;
    {
        NcRightButtonLog log(m_pFrame->m_hWnd);
        RightClickAndWait(ptBand);
        sent = log.m_sent;
    }
    // The press with the frame's own hit code; the system menu opened by it
    // takes the release.
    EXPECT_EQ((Sent{{UINT(WM_NCRBUTTONDOWN), nHit}}), sent);
    const std::vector<UINT> commands = TrackedMenuCommands();
    EXPECT_TRUE(Contains(commands, SC_CLOSE)) << "the frame's system menu";
    EXPECT_FALSE(Contains(commands, 30512)) << "not the quick access menu";
    CloseMenuByEscape();
}

TEST_F(RibbonCaptionRightClick, WithoutTheMenuBarsSystemMenuTheReleaseFollowsThePressToTheFrame)
{
    // The ribbon's menu-bar frame hook opens the frame's system menu at the
    // press only while its system-menu option is on; an application may turn
    // it off. Then nothing tracks the pointer between press and release, and
    // the bar passes the release on as the frame's own non-client release.
    Bar().m_nMenuBarOptions &= BYTE(~CExtMenuControlBar::optionFrameSystemMenu);
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    const CPoint ptBand = controlstest::ScreenPoint(Bar().m_hWnd, rcClient.right - 150, kCaptionMetric + kBorderTop + 8);
    controlstest::MoveTo(ptBand);
    PumpFor(50);
    const WPARAM nHit = (WPARAM)m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptBand.x, ptBand.y));
    EXPECT_EQ(WPARAM(HTCAPTION), nHit);
    Sent sent;
    {
        NcRightButtonLog log(m_pFrame->m_hWnd);
        RightClickAndWait(ptBand);
        sent = log.m_sent;
    }
    EXPECT_EQ((Sent{{UINT(WM_NCRBUTTONDOWN), nHit}, {UINT(WM_NCRBUTTONUP), nHit}}), sent);
    // No menu: the frame of the harness keeps the right button's non-client
    // messages to itself.
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(TrackedMenuCommands(), std::vector<UINT>());
}

TEST_F(RibbonCaptionRightClick, OnAQuickAccessButtonTheQuickAccessMenuOpensAndTheFrameHearsNothing)
{
    CExtBarButton* pQatb = NULL;
    for (int i = 0; i < Bar().GetQatbButtonCount(false) && pQatb == NULL; i++)
        if (Bar().GetQatbButton(i, false)->IsVisibleLeaf() && Bar().GetQatbButton(i, false) != (CExtBarButton*)Bar().m_pQatbExpandButton)
            pQatb = Bar().GetQatbButton(i, false);
    ASSERT_NE(nullptr, pQatb);
    ASSERT_TRUE(Bar().IsInFrameCaption());
    const CPoint ptCentre = pQatb->GetRect().CenterPoint();
    Sent sent;
    {
        NcRightButtonLog log(m_pFrame->m_hWnd);
        RightClickAndWait(controlstest::ScreenPoint(Bar().m_hWnd, ptCentre.x, ptCentre.y));
        sent = log.m_sent;
    }
    EXPECT_EQ(Sent(), sent);
    const std::vector<UINT> commands = TrackedMenuCommands();
    EXPECT_TRUE(Contains(commands, 30512)) << "Remove from the quick access toolbar";
    EXPECT_FALSE(Contains(commands, SC_CLOSE));
    CloseMenuByEscape();
}

} // namespace
