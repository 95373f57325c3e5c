// The toolkit-painted caption band: the bar repeats the frame's own parts
// (borders and caption, never its client part) where the band lies over
// the frame, mirrored for a right-to-left bar, paints nothing of it while
// the frame is locked, and paints it once when the frame asks the bar to
// paint over its non-client area.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "RibbonCaptionFrame.h"

using namespace ribbonharness;
using controlstest::PumpPending;
using mfctest::Canvas;

namespace {

const COLORREF kLeftEdge = RGB(200, 0, 0), kRightEdge = RGB(0, 160, 0), kFrameCaption = RGB(0x40, 0x60, 0x80),
               kClientPart = RGB(255, 0, 255), kBackground = RGB(255, 255, 255);
const int kEdge = 4;

// A skin whose frame shows a red left edge, a green right edge, a caption
// colour elsewhere and magenta over the client part; the ribbon's caption
// look adds nothing, it is only counted.
class CFramePartsSkin : public CCaptionSkin {
public:
    int m_nBandCaptions = 0, m_nPlainCaptions = 0;
    int m_nLastQatbRight = -1;
    bool m_bLastComposited = true, m_bLastHadText = true;
    void NcFramePaint(CDC& dc, const CExtCmdIcon*, LPCTSTR, UINT, const RECT& rcWnd, const RECT& rcClient,
                      const RECT&, const RECT&, const RECT&, const RECT&, const RECT&, const RECT&, bool, bool, bool,
                      int, int, int, int, const CWnd*, LPARAM = 0) override
    {
        dc.FillSolidRect(&rcWnd, kFrameCaption);
        dc.FillSolidRect(rcWnd.left, rcWnd.top, kEdge, rcWnd.bottom - rcWnd.top, kLeftEdge);
        dc.FillSolidRect(rcWnd.right - kEdge, rcWnd.top, kEdge, rcWnd.bottom - rcWnd.top, kRightEdge);
        dc.FillSolidRect(&rcClient, kClientPart);
    }
    void PaintNcFrameCaption(CDC&, const RECT&, bool, const CWnd*, LPARAM = 0) override { m_nPlainCaptions++; }
    void PaintNcFrameCaption(CDC&, bool, int nQatbRight, bool bComposited, const RECT* pRectText, LPCTSTR lpszText,
                             CWnd*, LPARAM = 0) override
    {
        m_nBandCaptions++;
        m_nLastQatbRight = nQatbRight;
        m_bLastComposited = bComposited;
        m_bLastHadText = pRectText != NULL || lpszText != NULL;
    }
};

// The frame's picture at a window point, its client part left alone.
COLORREF FramePixel(const RECT& rcWnd, const RECT& rcClient, int x, int y)
{
    const POINT pt = {x, y};
    if (::PtInRect(&rcClient, pt))
        return kBackground;
    if (x < rcWnd.left + kEdge)
        return kLeftEdge;
    if (x >= rcWnd.right - kEdge)
        return kRightEdge;
    return kFrameCaption;
}

class RibbonCaptionBandPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
        m_pSkin = new CFramePartsSkin;
        g_PaintManagerHolder.InstallPaintManager(m_pSkin);
        m_pFrame = new CSkinnedRibbonFrame;
        ASSERT_TRUE(m_pFrame->CreateHost());
        ASSERT_TRUE(Bar().IsInFrameCaption());
        ASSERT_FALSE(Bar().IsFrameCaptionComposited());
        int nBridgeCaption = 0;
        ASSERT_TRUE(m_pFrame->GetFramePaintRects(m_rcWnd, m_rcClient, nBridgeCaption));
        CRect rcHost;
        m_pFrame->GetWindowRect(&rcHost);
        m_pFrame->ScreenToClient(&rcHost);
        m_dx = -rcHost.left;
        Bar().GetClientRect(&m_rcBar);
        m_nHeight = Bar().QueryCaptionBand(&m_nExtra);
        ASSERT_GT(m_nHeight, 0);
        // Only what a test itself paints is counted.
        m_pSkin->m_nBandCaptions = m_pSkin->m_nPlainCaptions = 0;
    }
    void TearDown() override
    {
        if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        PumpPending();
        g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)m_pPrevious->CreateObject());
    }
    CRibbonTestBar& Bar() { return m_pFrame->m_wndRibbon; }

    // The bar's background painted on a canvas that also shows dx more on
    // each side, as the band reaches over the frame's side borders.
    void PaintBarBackground(Canvas& canvas)
    {
        canvas.DC().SetViewportOrg(m_dx, 0);
        Bar().DoPaintBackground(&canvas.DC());
        canvas.DC().SetViewportOrg(0, 0);
    }
    // Columns of the band (bar x) away from the file button and the quick
    // access toolbar: the frame's borders and a stretch of caption.
    std::vector<int> SampleColumns() const
    {
        std::vector<int> columns;
        for (int x = -m_dx; x < 0; x++)
            columns.push_back(x);
        for (int x = m_rcBar.right; x < m_rcBar.right + m_dx; x++)
            columns.push_back(x);
        columns.push_back(m_rcBar.right - 40);
        columns.push_back(m_rcBar.right - 120);
        return columns;
    }

    CRuntimeClass* m_pPrevious = NULL;
    CFramePartsSkin* m_pSkin = NULL;
    CSkinnedRibbonFrame* m_pFrame = NULL;
    RECT m_rcWnd = {}, m_rcClient = {};
    CRect m_rcBar;
    int m_dx = 0, m_nHeight = 0, m_nExtra = 0;
};

TEST_F(RibbonCaptionBandPaint, TheFramePartsLeaveTheClientPartAlone)
{
    Canvas canvas(m_rcWnd.right, m_rcWnd.bottom);
    m_pFrame->PaintFrameParts(canvas.DC(), false);
    EXPECT_EQ(0, canvas.Count(kClientPart));
    for (const POINT& pt : {POINT{1, 1}, POINT{m_rcWnd.right - 2, 1}, POINT{m_rcWnd.right / 2, 1},
                            POINT{(m_rcClient.left + m_rcClient.right) / 2, (m_rcClient.top + m_rcClient.bottom) / 2},
                            POINT{1, m_rcWnd.bottom - 2}})
        EXPECT_EQ(FramePixel(m_rcWnd, m_rcClient, pt.x, pt.y), canvas.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
    // With the client part the skin's magenta is there.
    Canvas whole(m_rcWnd.right, m_rcWnd.bottom);
    m_pFrame->PaintFrameParts(whole.DC(), true);
    EXPECT_GT(whole.Count(kClientPart), 0);
}

TEST_F(RibbonCaptionBandPaint, TheBandShowsTheFramesBordersAndCaptionUnderTheSkinsCaptionLook)
{
    Canvas canvas(m_rcBar.Width() + 2 * m_dx, m_rcBar.Height());
    PaintBarBackground(canvas);
    EXPECT_EQ(1, m_pSkin->m_nBandCaptions);
    EXPECT_EQ(0, m_pSkin->m_nPlainCaptions);
    EXPECT_FALSE(m_pSkin->m_bLastComposited);
    EXPECT_FALSE(m_pSkin->m_bLastHadText);
    EXPECT_EQ(Bar().IsQatbAboveRibbon() ? Bar().m_rcCaptionQatb.right : 0, m_pSkin->m_nLastQatbRight);
    EXPECT_EQ(0, canvas.Count(kClientPart));
    for (int yBar : {m_nHeight + 1, 2 * m_nHeight + m_nExtra - 2})
        for (int xBar : SampleColumns())
            EXPECT_EQ(FramePixel(m_rcWnd, m_rcClient, xBar + m_dx, yBar - m_nHeight),
                      canvas.Pixel(xBar + m_dx, yBar))
                << xBar << "," << yBar;
    // Above the band the frame's edges are not repeated.
    EXPECT_NE(kLeftEdge, canvas.Pixel(1, m_nHeight - 2));
}

TEST_F(RibbonCaptionBandPaint, ARightToLeftBarShowsTheFramePartsMirrored)
{
    Bar().ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    Canvas canvas(m_rcBar.Width() + 2 * m_dx, m_rcBar.Height());
    PaintBarBackground(canvas);
    EXPECT_EQ(1, m_pSkin->m_nBandCaptions);
    const int yBar = m_nHeight + 1;
    for (int xBar : SampleColumns()) {
        const int xMirrored = m_rcBar.right - 1 - xBar;
        EXPECT_EQ(FramePixel(m_rcWnd, m_rcClient, xMirrored + m_dx, yBar - m_nHeight),
                  canvas.Pixel(xBar + m_dx, yBar))
            << xBar;
    }
    EXPECT_EQ(kRightEdge, canvas.Pixel(0, yBar));
    EXPECT_EQ(kLeftEdge, canvas.Pixel(m_rcBar.Width() + 2 * m_dx - 1, yBar));
}

TEST_F(RibbonCaptionBandPaint, NothingOfTheBandIsPaintedWhileTheFrameIsLocked)
{
    m_pFrame->LockFrame(true);
    Canvas canvas(m_rcBar.Width() + 2 * m_dx, m_rcBar.Height());
    PaintBarBackground(canvas);
    Bar().DoPaint(&canvas.DC());
    m_pFrame->LockFrame(false);
    EXPECT_EQ(0, m_pSkin->m_nBandCaptions);
    EXPECT_EQ(0, canvas.Count(kLeftEdge));
    EXPECT_EQ(0, canvas.Count(kRightEdge));
    EXPECT_EQ(0, canvas.Count(kFrameCaption));
    // Unlocked, the band is back.
    PaintBarBackground(canvas);
    EXPECT_EQ(1, m_pSkin->m_nBandCaptions);
    EXPECT_GT(canvas.Count(kLeftEdge), 0);
}

TEST_F(RibbonCaptionBandPaint, TheFramesPaintOverRequestPaintsTheBandOnceAtTheClientOrigin)
{
    Canvas canvas(m_rcWnd.right, m_rcWnd.bottom);
    Bar().NcFrameImplBridge_PaintOverFrame(canvas.DC(), m_rcWnd, m_rcClient);
    EXPECT_EQ(1, m_pSkin->m_nBandCaptions);
    EXPECT_FALSE(Bar().m_bBridgePainting);
    EXPECT_EQ(CPoint(0, 0), canvas.DC().GetViewportOrg());
    // The band's top-left, in the frame's window coordinates, lies H below
    // the client origin and dx left of it: the frame's own top-left picture.
    CRect rcHostClient;
    m_pFrame->GetClientRect(&rcHostClient);
    m_pFrame->ClientToScreen(&rcHostClient);
    CRect rcHostWnd;
    m_pFrame->GetWindowRect(&rcHostWnd);
    const int yBand = rcHostClient.top - rcHostWnd.top + m_nHeight;
    EXPECT_EQ(kLeftEdge, canvas.Pixel(1, yBand + 1));
    EXPECT_EQ(kRightEdge, canvas.Pixel(m_rcWnd.right - 2, yBand + 1));
    // The page's own background is left to the bar's own painting: only
    // the band reached the canvas.
    EXPECT_EQ(kBackground, canvas.Pixel(m_rcWnd.right / 2, m_rcWnd.bottom - 2));
}

} // namespace
