// The Office 2003 skin's toolbar body, drawn for a real toolbar docked at
// the top of a frame into a canvas covering the bar's whole window: the
// band's gradient, rounded corners away from the gripper and square ones at
// its end, the line two pixels above the client's bottom under the visual
// styles only, corners rounded further on Windows 95, 98 and Me, and the
// XP drawing on 8-bit screens.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"
#include "Office2003HostTest.h"

#include <cstdio>
#include <string>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

using skintest::kUnpainted;

class Office2003ToolbarBand : public skintest::Office2003HostTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Office2003HostTest::SetUp());
        ASSERT_TRUE(Bar()->IsDocked());
        ASSERT_TRUE(Bar()->HasCaption());  // the gripper at the left
        Bar()->GetWindowRect(&m_rcBand);
        Bar()->ScreenToClient(&m_rcBand);
        Bar()->GetClientRect(&m_rcClient);
    }
    // A canvas over the bar's window; the DC draws in client coordinates.
    std::unique_ptr<Canvas> WindowCanvas() const
    {
        auto canvas = std::make_unique<Canvas>(m_rcBand.Width(), m_rcBand.Height(), kUnpainted);
        ::SetViewportOrgEx(canvas->Handle(), -m_rcBand.left, -m_rcBand.top, NULL);
        return canvas;
    }
    // Canvas pixel of a client point.
    COLORREF At(const Canvas& canvas, int x, int y) const { return canvas.Pixel(x - m_rcBand.left, y - m_rcBand.top); }

    CRect m_rcBand;    // the window, in client coordinates
    CRect m_rcClient;
};

}  // namespace

TEST_F(Office2003ToolbarBand, DockedBandIsRoundedAwayFromTheGripper)
{
    struct Case {
        const char* what;
        int nKind;
        bool bLine;  // 3042 two pixels above the client's bottom
    } cases[] = {{"themed", 1, true}, {"classic", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KindProbe<CExtPaintManagerOffice2003> skin(c.nKind);
        skin.BuildColors();
        auto canvas = WindowCanvas(), container = WindowCanvas(), gradient = WindowCanvas();
        skin.PaintControlBarClientArea(canvas->DC(), m_rcClient, Bar());
        // The DC is left without a clip region, as it came.
        HRGN hClip = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(0, ::GetClipRgn(canvas->Handle(), hClip));
        ::DeleteObject(hClip);
        // What lies behind the band, and the band's own gradient.
        skin.PaintWindowBackground(true, container->DC(), Bar());
        skin.PaintToolbarGradient(gradient->DC(), m_rcBand, true, Bar());
        const int cx = m_rcBand.Width(), cy = m_rcBand.Height();
        // Far end: corners cut, the container shows.
        for (POINT pt : {POINT{cx - 1, 0}, POINT{cx - 2, 0}, POINT{cx - 1, cy - 2}}) {
            EXPECT_EQ(ColorText(container->Pixel(pt.x, pt.y)), ColorText(canvas->Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
        }
        // Gripper end: square corners of the band.
        for (POINT pt : {POINT{0, 0}, POINT{0, cy - 1}, POINT{1, 0}}) {
            EXPECT_EQ(ColorText(gradient->Pixel(pt.x, pt.y)), ColorText(canvas->Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
        }
        // The middle is the gradient.
        EXPECT_EQ(ColorText(gradient->Pixel(cx / 2, cy / 2)), ColorText(canvas->Pixel(cx / 2, cy / 2)));
        // The line along the client's bottom.
        const COLORREF clrLine = skin.GetColor(3042);
        const int yLine = m_rcClient.bottom - 2;
        for (int x = m_rcClient.left; x < m_rcClient.right - 4; ++x) {
            const COLORREF expected = c.bLine ? clrLine : At(*gradient, x, yLine);
            ASSERT_EQ(ColorText(expected), ColorText(At(*canvas, x, yLine))) << "x " << x;
        }
        EXPECT_EQ(ColorText(At(*gradient, m_rcClient.left + 3, yLine + 1)), ColorText(At(*canvas, m_rcClient.left + 3, yLine + 1)));
        EXPECT_EQ(ColorText(At(*gradient, m_rcClient.left + 3, yLine - 1)), ColorText(At(*canvas, m_rcClient.left + 3, yLine - 1)));
    }
}

TEST_F(Office2003ToolbarBand, EightBitsAndAWhiteFaceKeepTheXPDrawing)
{
    struct Case {
        const char* what;
        COLORREF face;
        int nDepth;
    } cases[] = {{"8 bits", RGB(212, 208, 200), 8}, {"white face", RGB(255, 255, 255), 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.face);
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        auto ours = WindowCanvas(), theirs = WindowCanvas();
        skin.PaintControlBarClientArea(ours->DC(), m_rcClient, Bar());
        skin.CExtPaintManagerXP::PaintControlBarClientArea(theirs->DC(), m_rcClient, Bar());
        int nDifferent = 0;
        for (int y = 0; y < m_rcBand.Height(); ++y)
            for (int x = 0; x < m_rcBand.Width(); ++x)
                nDifferent += ours->Pixel(x, y) != theirs->Pixel(x, y);
        EXPECT_EQ(0, nDifferent);
    }
}

TEST_F(Office2003ToolbarBand, FloatingBarIsSquareWithTheDefaultGradient)
{
    s_pHost->FloatControlBar(Bar(), CPoint(300, 300));
    bartest::PumpPending();
    struct Redock {
        ~Redock()
        {
            s_pHost->DockControlBar(Bar(), AFX_IDW_DOCKBAR_TOP);
            s_pHost->LayoutNow();
        }
    } redock;
    ASSERT_TRUE(Bar()->IsFloating());
    CFrameWnd* pMiniFrame = Bar()->GetParentFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    CRect rcClient, rcFrame;
    Bar()->GetClientRect(&rcClient);
    pMiniFrame->GetClientRect(&rcFrame);
    pMiniFrame->MapWindowPoints(Bar(), &rcFrame);
    for (int nKind : {1, 0}) {
        SCOPED_TRACE(nKind);
        KindProbe<CExtPaintManagerOffice2003> skin(nKind);
        skin.BuildColors();
        Canvas canvas(rcClient.right, rcClient.bottom, kUnpainted), expected(rcClient.right, rcClient.bottom, kUnpainted);
        skin.PaintControlBarClientArea(canvas.DC(), rcClient, Bar());
        // The frame's background gradient over the mini frame's client
        // area: no rounded corners, no line.
        skin.PaintDefaultBackground(false, expected.DC(), rcFrame);
        int nDifferent = 0;
        for (int y = 0; y < rcClient.bottom; ++y)
            for (int x = 0; x < rcClient.right; ++x)
                nDifferent += canvas.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(0, nDifferent);
        // Square: the corners of the frame's area are painted.
        const CRect rcPainted = rcFrame & rcClient;
        ASSERT_GT(rcPainted.Width(), 20);
        ASSERT_GT(rcPainted.Height(), 10);
        for (CPoint pt : {rcPainted.TopLeft(), CPoint(rcPainted.right - 1, rcPainted.top),
                          CPoint(rcPainted.left, rcPainted.bottom - 1), CPoint(rcPainted.right - 1, rcPainted.bottom - 1)})
            EXPECT_NE(ColorText(kUnpainted), ColorText(canvas.Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
        if (nKind == 1) {
            EXPECT_EQ(0, canvas.Count(skin.GetColor(3042)));
        }
    }
}

// Windows 95, 98 and Me draw round corners smaller, so the band's corners
// grow there: more of what lies behind shows at the far end.
TEST_F(Office2003ToolbarBand, WindowsNineXCornersAreRoundedFurther)
{
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    auto container = WindowCanvas();
    skin.PaintWindowBackground(true, container->DC(), Bar());
    using Holder = CExtPaintManager::CExtPaintManagerAutoPtr;
    const BYTE nPlatform = g_PaintManagerHolder.m_nPlatformFlags;
    struct Restore {
        BYTE nFlags;
        ~Restore() { g_PaintManagerHolder.m_nPlatformFlags = nFlags; }
    } restore{nPlatform};
    // The pixels of the far end's top row (from the corner inwards) where
    // the container shows through.
    auto CutPixels = [&](bool b95) {
        g_PaintManagerHolder.m_nPlatformFlags =
            BYTE(b95 ? (nPlatform | Holder::platform95Family) : (nPlatform & ~Holder::platform95Family));
        auto canvas = WindowCanvas();
        skin.PaintControlBarClientArea(canvas->DC(), m_rcClient, Bar());
        int n = 0;
        const int cx = m_rcBand.Width();
        while (n < cx / 2 && canvas->Pixel(cx - 1 - n, 0) == container->Pixel(cx - 1 - n, 0))
            ++n;
        return n;
    };
    const int nNt = CutPixels(false), n95 = CutPixels(true);
    EXPECT_GT(nNt, 0);
    EXPECT_GT(n95, nNt);
}
