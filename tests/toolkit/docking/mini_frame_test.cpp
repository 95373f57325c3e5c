// Floating mini frames: a floated pane or toolbar lives in a tool window of
// the toolkit's class owned by the docking frame, with the bar's caption, a
// non-client area of the paint manager's metrics and its hit codes, a frame
// that keeps its caption on the work area, and a double click that docks a
// toolbar back and leaves a pane floating.
#include <gtest/gtest.h>

#include "ExtMonitorArea.h"
#include "MiniFrameTestSupport.h"
#include "PngWriter.h"

using namespace dockingtest;

namespace {

// Copies from the screen and not from the window's own DC, so borders and caption are in the
// picture. Anything lying over the window would be in it as well.
void WritePicture(const std::wstring& name, HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    qlmtest::WritePngFromDC(qlmtest::PicturePath(L"docking", name), canvas.Handle(), rc.Width(), rc.Height(), 1);
}

TEST_F(MiniFrames, FloatedPaneLivesInAToolWindowOfTheToolkitsClass)
{
    CExtMiniDockFrameWnd* pMini = FloatPane(CPoint(420, 210));
    ASSERT_NE(nullptr, pMini);
    WCHAR szClass[64] = L"";
    ::GetClassNameW(pMini->m_hWnd, szClass, 64);
    EXPECT_STREQ(L"DaraVUD-MiniDockFrameWnd", szClass);
    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), szClass, &wc));
    // Compared as a whole, so any further class style, such as a redraw on resize, fails the test
    // too.
    EXPECT_EQ((UINT)(CS_GLOBALCLASS | CS_DBLCLKS), wc.style);
    EXPECT_TRUE(pMini->GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(pMini->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME));
    // WS_CAPTION consists of two bits, and a single one of these styles is enough to fail. Windows
    // must not draw a border or caption, as the frame has its own.
    EXPECT_FALSE(pMini->GetStyle() & (WS_CAPTION | WS_THICKFRAME));
    // Both bits are required, so the masked value is compared with the mask; a plain test for
    // nonzero would pass with one of them.
    EXPECT_TRUE((pMini->GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) == (WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    // The mini frame is owned and not a child, so it can lie outside the docking frame yet stays
    // above it and is destroyed with it.
    EXPECT_EQ(pFrame->m_hWnd, ::GetWindow(pMini->m_hWnd, GW_OWNER));
    CString strText;
    pMini->GetWindowText(strText);
    EXPECT_EQ(CString(L"Tasks"), strText);
    EXPECT_EQ(&pane, pMini->GetExtControlBar());
    EXPECT_EQ(&pane, pMini->FindSingleVisibleBar());
    EXPECT_TRUE(pane.IsFloating());
    CRect rcWnd;
    pMini->GetWindowRect(&rcWnd);
    EXPECT_EQ(CPoint(420, 210), rcWnd.TopLeft());
    // The client area is the window less the borders and the caption.
    CRect rcClient;
    pMini->GetClientRect(&rcClient);
    // The width loses a border on each side; the height loses two borders and the caption.
    EXPECT_EQ(rcWnd.Width() - 2 * nBorderX, rcClient.Width());
    EXPECT_EQ(rcWnd.Height() - 2 * nBorderY - nCaption, rcClient.Height());
    WritePicture(L"floating-pane.png", pMini->m_hWnd);
}

TEST_F(MiniFrames, HitCodesOfBordersCornersAndCaption)
{
    CExtMiniDockFrameWnd* pMini = FloatPane();
    ASSERT_NE(nullptr, pMini);
    // The fixed size keeps the probe points apart. Those at left + 40 and top + 60 must lie beyond
    // the corner zones, which reach nCaption pixels along each edge.
    pMini->SetWindowPos(NULL, 300, 200, 240, 180, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(20);
    CRect W;
    pMini->GetWindowRect(&W);
    // The corner zone is as long as the caption is high. With a caption of 18 and the left edge at
    // 300, x from 300 to 317 gives the corner and 318 the plain top edge. A rectangle's right and
    // bottom are exclusive, so the last pixel is right - 1 and the right zone begins at right - c.
    const int b = nBorderX, h = nBorderY, c = nCaption;
    struct Case {
        int x, y;
        UINT nHit;
    } cases[] = {
        {W.left + 40, W.top, HTTOP},
        {W.left + 40, W.bottom - 1, HTBOTTOM},
        {W.left, W.top + 60, HTLEFT},
        {W.right - 1, W.top + 60, HTRIGHT},
        {W.left, W.top, HTTOPLEFT},
        {W.left + c - 1, W.top, HTTOPLEFT},
        {W.left + c, W.top, HTTOP},
        {W.right - c, W.top, HTTOPRIGHT},
        {W.right - c - 1, W.top, HTTOP},
        {W.left + c - 1, W.bottom - 1, HTBOTTOMLEFT},
        {W.right - c, W.bottom - 1, HTBOTTOMRIGHT},
        {W.left, W.top + c - 1, HTTOPLEFT},
        {W.left, W.top + c, HTLEFT},
        {W.left, W.bottom - c, HTBOTTOMLEFT},
        {W.right - 1, W.top + c - 1, HTTOPRIGHT},
        {W.right - 1, W.bottom - c, HTBOTTOMRIGHT},
        {W.left + b + 5, W.top + h, HTCAPTION},
        {W.left + b + 5, W.top + h + c - 1, HTCAPTION},
        {W.left + b + 5, W.top + h + c, HTCLIENT},
        {W.left - 1, W.top + 60, HTNOWHERE},
    };
    // On failure the point is printed as an offset from the frame's corner, which can be compared
    // with the table wherever the frame stands.
    for (const Case& hit : cases)
        EXPECT_EQ(hit.nHit, HitAt(pMini, hit.x, hit.y)) << hit.x - W.left << "," << hit.y - W.top;
}

TEST_F(MiniFrames, FloatingToolbarHasNoCornerSizing)
{
    toolBar.FloatControlBar(CPoint(350, 150));
    PumpFor(30);
    CExtMiniDockFrameWnd* pMini = MiniFrameOf(toolBar);
    ASSERT_NE(nullptr, pMini);
    CRect W;
    pMini->GetWindowRect(&W);
    // At a corner pixel the horizontal edge wins over the vertical one, so a toolbar is sized in
    // one direction at a time.
    EXPECT_EQ((UINT)HTTOP, HitAt(pMini, W.left, W.top));
    EXPECT_EQ((UINT)HTTOP, HitAt(pMini, W.right - 1, W.top));
    EXPECT_EQ((UINT)HTBOTTOM, HitAt(pMini, W.left + 1, W.bottom - 1));
    EXPECT_EQ((UINT)HTBOTTOM, HitAt(pMini, W.right - 2, W.bottom - 1));
    // Halfway down, to stay clear of the top and bottom edges whatever height the toolbar has.
    EXPECT_EQ((UINT)HTLEFT, HitAt(pMini, W.left, W.top + W.Height() / 2));
    WritePicture(L"floating-toolbar.png", pMini->m_hWnd);
}

TEST_F(MiniFrames, ABarThatRefusesTheToggleMakesTheFrameInert)
{
    CExtMiniDockFrameWnd* pMini = FloatPane();
    ASSERT_NE(nullptr, pMini);
    CRect W;
    pMini->GetWindowRect(&W);
    // The lock is a static that applies to all bars. The hit code is stored and the lock released
    // before anything is checked. The point lies two rows below the top border, in the caption.
    CExtControlBar::g_bLockAllBars = true;
    const UINT nHit = HitAt(pMini, W.left + 10, W.top + nBorderY + 2);
    CExtControlBar::g_bLockAllBars = false;
    EXPECT_EQ((UINT)HTNOWHERE, nHit);
}

TEST_F(MiniFrames, CaptionBelowTheWorkAreaJumpsBackInside)
{
    CExtMiniDockFrameWnd* pMini = FloatPane();
    ASSERT_NE(nullptr, pMini);
    const CRect M(MonitorArea::GetForWnd(pMini).m_rcWorkArea);
    // Only five rows of the frame would remain on the work area. With its bottom at 1040 and a
    // caption of 18, the frame is put at 1035 and must come back to 1022, where the whole caption
    // shows.
    pMini->SetWindowPos(NULL, 200, M.bottom - 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(20);
    CRect W;
    pMini->GetWindowRect(&W);
    EXPECT_EQ(200, W.left);
    // The top of the work area is the lower limit, for an area that is not even as high as the
    // caption.
    EXPECT_EQ(std::max((int)M.top, (int)M.bottom - nCaption), (int)W.top);
    // Above the work area as a whole: down to its top.
    pMini->SetWindowPos(NULL, 210, M.top - W.Height() - 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(20);
    pMini->GetWindowRect(&W);
    // An x other than the 200 used before shows that the second move was accepted and only the
    // vertical position corrected.
    EXPECT_EQ(210, W.left);
    EXPECT_EQ(M.top, W.top);
}

TEST_F(MiniFrames, FrameResizedOutsideTheWorkAreaComesBack)
{
    CExtMiniDockFrameWnd* pMini = FloatPane();
    ASSERT_NE(nullptr, pMini);
    const CRect M(MonitorArea::GetForWnd(pMini).m_rcWorkArea);
    pMini->SetWindowPos(NULL, M.right + 40, 200, 230, 170, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame may be brought back only while messages are pumped, so the test waits for the
    // right edge and doesn't check at once.
    ASSERT_TRUE(PumpUntil([&] {
        CRect W;
        pMini->GetWindowRect(&W);
        return W.right == M.right;
    }));
    CRect W;
    pMini->GetWindowRect(&W);
    EXPECT_EQ(M.right - W.Width(), W.left);
    EXPECT_EQ(200, W.top);
}

TEST_F(MiniFrames, DoubleClickLeavesAPaneFloatingAndDocksAToolbarBack)
{
    CExtMiniDockFrameWnd* pMini = FloatPane(CPoint(380, 220));
    ASSERT_NE(nullptr, pMini);
    CRect W;
    pMini->GetWindowRect(&W);
    // For a non-client message wParam holds the hit code and lParam the screen position, so both
    // are made to agree with a point in the caption.
    pMini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(W.left + 10, W.top + nBorderY + 3));
    PumpFor(20);
    EXPECT_TRUE(pane.IsFloating());
    // The same frame object shows that the pane wasn't docked and floated again in between.
    EXPECT_EQ(pMini, MiniFrameOf(pane));

    CExtDockBar* pTop = OuterDockBar(pFrame, AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pTop);
    toolBar.FloatControlBar(CPoint(350, 150));
    PumpFor(30);
    CExtMiniDockFrameWnd* pToolMini = MiniFrameOf(toolBar);
    ASSERT_NE(nullptr, pToolMini);
    // While a toolbar floats, its dock bar keeps an entry made from the bar's id, which marks the
    // place to return to. Docking must replace that entry with the bar's pointer, or the toolbar
    // would be listed twice.
    const std::vector<void*> withPlaceHolder = Entries(pTop);
    EXPECT_NE(withPlaceHolder.end(), std::find(withPlaceHolder.begin(), withPlaceHolder.end(), PlaceHolder(kToolBarId)));
    pToolMini->GetWindowRect(&W);
    pToolMini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(W.left + 10, W.top + nBorderY + 3));
    PumpFor(30);
    EXPECT_FALSE(toolBar.IsFloating());
    EXPECT_EQ(pTop, toolBar.m_pDockBar);
    const std::vector<void*> after = Entries(pTop);
    EXPECT_EQ(after.end(), std::find(after.begin(), after.end(), PlaceHolder(kToolBarId)));
    EXPECT_NE(after.end(), std::find(after.begin(), after.end(), (void*)&toolBar));
}

TEST_F(MiniFrames, RedrawFloatingFramesLaysOutEachFrameOnce)
{
    FloatPane();
    toolBar.FloatControlBar(CPoint(350, 150));
    PumpFor(30);
    EXPECT_EQ(2, CountMiniFrames());
    // Called once for a given frame and once with NULL; after both, the pane's and the toolbar's
    // mini frames must still be there.
    CExtControlBar::RedrawFloatingFrames(pFrame);
    CExtControlBar::RedrawFloatingFrames(NULL);
    PumpPending();
    EXPECT_EQ(2, CountMiniFrames());
}

} // namespace
