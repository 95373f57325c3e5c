// Test runs alone: the skinned frame hit-tests the pointer's own position.
// A ribbon bar in a toolkit-painted caption passes the frame's resizing
// border codes through where the skin's border reaches over the bar, so the
// frame can be resized there; every other code of the frame is the bar's
// client area.
#include <gtest/gtest.h>

#include "RibbonCaptionFrame.h"

using namespace ribbonharness;
using controlstest::PumpPending;

namespace {

// The caption skin whose resizing border is m_nGrip pixels wide at every
// side of the window (corners m_nGrip square), wider than the frame.
class CWideBorderSkin : public CCaptionSkin {
public:
    int m_nGrip = 8;
    RECT GetNcFrameHitAreaRect(UINT nHitTest, bool bScreen, bool bActive, bool bZoomed, const CExtCmdIcon* pIcon,
                               const CWnd* pWnd, const MINMAXINFO* pMinMaxInfo, LPARAM lParam = 0) override
    {
        CRect rcWnd(0, 0, 0, 0);
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            pWnd->GetWindowRect(&rcWnd);
        const int cx = rcWnd.Width(), cy = rcWnd.Height(), g = m_nGrip;
        switch (nHitTest) {
        case HTTOPLEFT:
            return CRect(0, 0, g, g);
        case HTTOPRIGHT:
            return CRect(cx - g, 0, cx, g);
        case HTBOTTOMLEFT:
            return CRect(0, cy - g, g, cy);
        case HTBOTTOMRIGHT:
            return CRect(cx - g, cy - g, cx, cy);
        case HTTOP:
            return CRect(g, 0, cx - g, g);
        case HTBOTTOM:
            return CRect(g, cy - g, cx - g, cy);
        case HTLEFT:
            return CRect(0, g, g, cy - g);
        case HTRIGHT:
            return CRect(cx - g, g, cx, cy - g);
        default:
            return CCaptionSkin::GetNcFrameHitAreaRect(nHitTest, bScreen, bActive, bZoomed, pIcon, pWnd,
                                                       pMinMaxInfo, lParam);
        }
    }
};

TEST(RibbonCaptionBorderHit, TheFramesBorderCodesPassThroughTheBarAndOthersAreItsClientArea)
{
    CRuntimeClass* pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
    CWideBorderSkin* pSkin = new CWideBorderSkin;
    g_PaintManagerHolder.InstallPaintManager(pSkin);
    CSkinnedRibbonFrame* pFrame = new CSkinnedRibbonFrame;
    ASSERT_TRUE(pFrame->CreateHost());
    CExtRibbonBar& bar = pFrame->m_wndRibbon;
    ASSERT_TRUE(bar.IsInFrameCaption());
    ASSERT_FALSE(bar.IsFrameCaptionComposited());

    // The border reaches 4 pixels over the bar's top and left edges.
    CRect rcFrame, rcBar;
    pFrame->GetWindowRect(&rcFrame);
    bar.GetWindowRect(&rcBar);
    pSkin->m_nGrip = std::max(rcBar.left - rcFrame.left, rcBar.top - rcFrame.top) + 4;
    pFrame->EmptyHitAreaCache();
    const int nBandTop = kCaptionMetric + kBorderTop;
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    ASSERT_GE(rcFrame.right - rcBar.right, 0);
    ASSERT_LT(rcFrame.right - rcBar.right, pSkin->m_nGrip);

    struct Case {
        const char* name;
        CPoint point;  // bar client coordinates
        LRESULT nFrame;
        LRESULT nBar;
    } const cases[] = {
        {"the bar's top-left corner", CPoint(0, 0), HTTOPLEFT, HTTOPLEFT},
        {"the bar's top edge", CPoint(rcClient.Width() / 2, 0), HTTOP, HTTOP},
        {"the caption band's left edge", CPoint(0, nBandTop + 5), HTLEFT, HTLEFT},
        {"the caption band's right edge", CPoint(rcClient.right - 1, nBandTop + 5), HTRIGHT, HTRIGHT},
        {"the caption band", CPoint(rcClient.right - 150, nBandTop + 5), HTCAPTION, HTCLIENT},
        {"the tab band", CPoint(rcClient.Width() / 2, 2 * nBandTop + 8), HTCLIENT, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint ptScreen = c.point;
        bar.ClientToScreen(&ptScreen);
        ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
        const LPARAM lParam = MAKELPARAM(ptScreen.x, ptScreen.y);
        EXPECT_EQ(c.nFrame, (LRESULT)pFrame->SendMessage(WM_NCHITTEST, 0, lParam));
        EXPECT_EQ(c.nBar, (LRESULT)bar.SendMessage(WM_NCHITTEST, 0, lParam));
    }
    pFrame->DestroyWindow();
    PumpPending();
    g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)pPrevious->CreateObject());
}

} // namespace
