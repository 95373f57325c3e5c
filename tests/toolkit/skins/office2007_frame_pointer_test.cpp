// Test runs alone: real pointer clicks on skinned frames, and the windows under the pointer.
//
// A skinned frame whose caption the ribbon has taken over, under every
// Office 2007 and 2010 skin: its window region loses only the corners the
// skin cuts (the frame image's, and the shape's corner where an edition has
// a shape), so real clicks on the caption reach the bar, and on the window's
// top-left corner just inside the cut and in the client area the frame,
// while the cut corner pixels show what lies beneath.
#include <gtest/gtest.h>

#include "Office2007PaintTest.h"
#include "ribbon/RibbonCaptionFrame.h"

#include <cstdio>
#include <vector>

namespace {

using controlstest::PumpFor;

// The button presses a thread's windows take from the pointer, with the
// window and hit code they are routed to; the presses and their releases
// are swallowed, so that no move loop, menu or command starts.
class PressLog {
public:
    struct Press {
        HWND hWnd;
        UINT nHitTest;
    };
    PressLog()
    {
        s_pCurrent = this;
        m_hHook = ::SetWindowsHookExW(WH_MOUSE, &OnMouse, NULL, ::GetCurrentThreadId());
    }
    ~PressLog()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pCurrent = NULL;
    }
    std::vector<Press> m_presses;

private:
    static LRESULT CALLBACK OnMouse(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const MOUSEHOOKSTRUCT* pMouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (nCode >= 0 && s_pCurrent != NULL) {
            switch (wParam) {
            case WM_LBUTTONDOWN:
            case WM_NCLBUTTONDOWN:
                s_pCurrent->m_presses.push_back({pMouse->hwnd, pMouse->wHitTestCode});
                return 1;
            case WM_LBUTTONUP:
            case WM_NCLBUTTONUP:
            case WM_LBUTTONDBLCLK:
            case WM_NCLBUTTONDBLCLK:
                return 1;
            default:
                break;
            }
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static PressLog* s_pCurrent;
    HHOOK m_hHook = NULL;
};
PressLog* PressLog::s_pCurrent = NULL;

class Office2007FramePointer : public skintest::Office2007PaintTest {
protected:
    void TearDown() override
    {
        if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        m_pFrame = NULL;
        controlstest::PumpPending();
        skintest::Office2007PaintTest::TearDown();
    }
    // The ribbon harness frame under the installed skin, shown and active.
    bool CreateFrame()
    {
        m_pFrame = new ribbonharness::CSkinnedRibbonFrame;
        if (!m_pFrame->CreateHost(CRect(40, 40, 640, 440)))
            return false;
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        ::SetActiveWindow(m_pFrame->m_hWnd);
        PumpFor(100);
        return true;
    }
    bool IsFramePart(HWND hWnd) const
    {
        return hWnd != NULL && (hWnd == m_pFrame->m_hWnd || ::IsChild(m_pFrame->m_hWnd, hWnd));
    }
    // A real click at a point of the window (window coordinates): the
    // presses it delivered to the frame's thread.
    std::vector<PressLog::Press> ClickAt(int x, int y)
    {
        CRect rcWindow;
        m_pFrame->GetWindowRect(&rcWindow);
        PressLog log;
        controlstest::Click(CPoint(rcWindow.left + x, rcWindow.top + y));
        PumpFor(50);
        return log.m_presses;
    }

    ribbonharness::CSkinnedRibbonFrame* m_pFrame = NULL;
};

// Whether the window's region holds the point; a window without a region
// holds its whole rectangle.
bool RegionHolds(HWND hWnd, int x, int y)
{
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nKind = ::GetWindowRgn(hWnd, hRgn);
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    const bool bHolds = nKind == ERROR ? (x >= 0 && y >= 0 && x < rcWindow.Width() && y < rcWindow.Height())
                                       : ::PtInRegion(hRgn, x, y) != FALSE;
    ::DeleteObject(hRgn);
    return bHolds;
}

}  // namespace

// Each skin is installed and its frame made once (they cost about two
// seconds a skin), then its region and real clicks are checked.
TEST_F(Office2007FramePointer, OnlyTheSkinsCornersAreCutAndRealClicksReachTheFrameAndItsBar)
{
    for (const char* name : skintest::Office2007Classes()) {
        SCOPED_TRACE(name);
        CExtPaintManagerOffice2007_Impl* pSkin = skintest::InstallOffice2007(name);
        ASSERT_NE(nullptr, pSkin);
        ASSERT_TRUE(CreateFrame());
        ASSERT_TRUE(m_pFrame->m_wndRibbon.IsInFrameCaption());
        const HWND hWnd = m_pFrame->m_hWnd, hWndBar = m_pFrame->m_wndRibbon.m_hWnd;
        CRect rcWindow;
        m_pFrame->GetWindowRect(&rcWindow);
        const int w = rcWindow.Width(), h = rcWindow.Height();

        // The frame images cut two pixels from the top row and one from the
        // next at both top corners; the bottom corners stay.
        const struct {
            int x, y;
            bool bHeld;
        } kPoints[] = {{0, 0, false},    {1, 0, false},        {0, 1, false},     {2, 0, true},     {1, 1, true},
                       {0, 2, true},     {w - 1, 0, false},    {w - 2, 0, false}, {w - 1, 1, false}, {w - 3, 0, true},
                       {w - 2, 1, true}, {w - 1, 2, true},     {4, 4, true},      {10, 12, true},   {20, 25, true},
                       {w / 2, 12, true}, {0, h - 1, true},    {w - 1, h - 1, true}, {w / 2, h / 2, true}};
        for (const auto& point : kPoints)
            EXPECT_EQ(point.bHeld, RegionHolds(hWnd, point.x, point.y)) << point.x << "," << point.y;
        // An edition with a shape: within the shape's box the window holds
        // exactly the pixels outside the skin's region, which is the same
        // corner.
        HRGN hShape = pSkin->CreateNcFrameRegion(CRect(0, 0, w, h), m_pFrame);
        EXPECT_EQ(pSkin->m_bmpNcFrameShape.IsEmpty(), hShape == NULL);
        if (hShape != NULL) {
            const CSize size = pSkin->m_bmpNcFrameShape.GetSize();
            int nCut = 0;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) {
                    const bool bCut = ::PtInRegion(hShape, x, y) != FALSE;
                    nCut += bCut;
                    EXPECT_EQ(!bCut, RegionHolds(hWnd, x, y)) << x << "," << y;
                }
            EXPECT_EQ(3, nCut);
            ::DeleteObject(hShape);
        }

        // Real clicks: the caption belongs to the bar, the corner just
        // inside the cut sizes the frame, the client area is the frame's.
        CRect rcClient;
        m_pFrame->GetClientRect(&rcClient);
        m_pFrame->ClientToScreen(&rcClient);
        const CPoint ptClient = CPoint(rcClient.CenterPoint().x, rcClient.bottom - 20) - rcWindow.TopLeft();
        const struct {
            const char* where;
            CPoint pt;
            HWND hWnd;
            UINT nHitTest;
        } kClicks[] = {{"caption", CPoint(w / 2, 12), hWndBar, HTCLIENT},
                       {"caption at the left", CPoint(12, 14), hWndBar, HTCLIENT},
                       {"top-left corner inside the cut", CPoint(2, 2), hWnd, HTTOPLEFT},
                       {"client", ptClient, hWnd, HTCLIENT}};
        for (const auto& click : kClicks) {
            SCOPED_TRACE(click.where);
            EXPECT_EQ(click.hWnd, ::WindowFromPoint(rcWindow.TopLeft() + click.pt));
            const std::vector<PressLog::Press> presses = ClickAt(click.pt.x, click.pt.y);
            ASSERT_EQ(1u, presses.size());
            EXPECT_EQ(click.hWnd, presses[0].hWnd);
            EXPECT_EQ(click.nHitTest, presses[0].nHitTest);
        }
        // The cut corner pixel is not the frame's.
        EXPECT_FALSE(IsFramePart(::WindowFromPoint(rcWindow.TopLeft())));

        m_pFrame->DestroyWindow();
        m_pFrame = NULL;
        controlstest::PumpPending();
    }
}
