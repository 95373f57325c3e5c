// The Office 2003 skin's tab-strip area of docking strips, for a real
// docking tab window in a frame: the strip stands on the frame's background
// gradient, its near-border area is face-coloured with a shadow line on the
// items' side for each orientation, grouped strips show only the gradient,
// a tab window that asks for this look gets it, and other plain tab windows
// and 8-bit screens keep the XP drawing.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtDynTabControlBar.h"
#include "ExtSystemColors.h"
#include "ExtTabWnd.h"
#include "Office2003TestSkin.h"
#include "Office2003HostTest.h"

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

using skintest::kUnpainted;
const int kStripCx = 200, kStripCy = 120;
const CRect kClient(0, 0, kStripCx, kStripCy);
// Items along the strip's side, the near-border area between them and the
// page, per orientation (top, bottom, left, right).
const CRect kItems[4] = {CRect(0, 0, kStripCx, 20), CRect(0, kStripCy - 20, kStripCx, kStripCy), CRect(0, 0, 30, kStripCy),
                         CRect(kStripCx - 30, 0, kStripCx, kStripCy)};
const CRect kNear[4] = {CRect(0, 20, kStripCx, 24), CRect(0, kStripCy - 24, kStripCx, kStripCy - 20), CRect(30, 0, 34, kStripCy),
                        CRect(kStripCx - 34, 0, kStripCx - 30, kStripCy)};

class Office2003TabStrip : public skintest::Office2003HostTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Office2003HostTest::SetUp());
        ASSERT_TRUE(m_strip.Create(s_pHost, CRect(20, 100, 20 + kStripCx, 100 + kStripCy), 0x4422));
    }
    void TearDown() override
    {
        m_strip.DestroyWindow();
        Office2003HostTest::TearDown();
    }
    static int Differences(const Canvas& a, const Canvas& b)
    {
        int n = 0;
        for (int y = 0; y < kStripCy; ++y)
            for (int x = 0; x < kStripCx; ++x)
                n += a.Pixel(x, y) != b.Pixel(x, y);
        return n;
    }
    CExtDynTabWnd m_strip;
};

}  // namespace

TEST_F(Office2003TabStrip, DockingStripStandsOnTheFrameGradient)
{
    for (int nKind : {1, 0}) {
        KindProbe<CExtPaintManagerOffice2003> skin(nKind);
        skin.BuildColors();
        Canvas background(kStripCx, kStripCy, kUnpainted);
        ASSERT_TRUE(skin.PaintWindowBackground(true, background.DC(), &m_strip));
        const COLORREF clrFace = skin.GetColor(1000), clrLine = skin.GetColor(COLOR_BTNSHADOW);
        for (DWORD nOrientation = 0; nOrientation < 4; ++nOrientation) {
            for (bool bGrouped : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "kind " << nKind << ", orientation " << nOrientation
                                                  << (bGrouped ? ", grouped" : ""));
                Canvas canvas(kStripCx, kStripCy, kUnpainted);
                const CRect& rcNear = kNear[nOrientation];
                skin.PaintTabClientArea(canvas.DC(), kClient, kItems[nOrientation], rcNear, nOrientation, bGrouped,
                                        &m_strip);
                // Items' area and page: the frame's gradient.
                for (CPoint pt : {CPoint(kStripCx / 2, kStripCy / 2), kItems[nOrientation].CenterPoint()})
                    EXPECT_EQ(ColorText(background.Pixel(pt.x, pt.y)), ColorText(canvas.Pixel(pt.x, pt.y)));
                // The near-border area, its line on the items' side.
                CPoint ptLine, ptInside;
                switch (nOrientation) {
                case 0: ptLine = CPoint(100, rcNear.top), ptInside = CPoint(100, rcNear.bottom - 1); break;
                case 1: ptLine = CPoint(100, rcNear.bottom - 1), ptInside = CPoint(100, rcNear.top); break;
                case 2: ptLine = CPoint(rcNear.left, 60), ptInside = CPoint(rcNear.right - 1, 60); break;
                default: ptLine = CPoint(rcNear.right - 1, 60), ptInside = CPoint(rcNear.left, 60); break;
                }
                EXPECT_EQ(ColorText(bGrouped ? background.Pixel(ptLine.x, ptLine.y) : clrLine),
                          ColorText(canvas.Pixel(ptLine.x, ptLine.y)));
                EXPECT_EQ(ColorText(bGrouped ? background.Pixel(ptInside.x, ptInside.y) : clrFace),
                          ColorText(canvas.Pixel(ptInside.x, ptInside.y)));
            }
        }
    }
}

TEST_F(Office2003TabStrip, PlainTabWindowsAndEightBitsKeepTheXPDrawing)
{
    CExtTabWnd plain;
    ASSERT_TRUE(plain.Create(s_pHost, CRect(20, 100, 20 + kStripCx, 100 + kStripCy), 0x4423));
    const struct {
        const char* what;
        CExtTabWnd* pStrip;
        int nDepth;
    } rows[] = {{"plain tab window", &plain, 32}, {"8 bits", &m_strip, 8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CExtSystemColors::SetTestScreenColorDepth(row.nDepth);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        Canvas ours(kStripCx, kStripCy, kUnpainted), theirs(kStripCx, kStripCy, kUnpainted);
        skin.PaintTabClientArea(ours.DC(), kClient, kItems[0], kNear[0], 0, false, row.pStrip);
        skin.CExtPaintManagerXP::PaintTabClientArea(theirs.DC(), kClient, kItems[0], kNear[0], 0, false, row.pStrip);
        EXPECT_EQ(0, Differences(ours, theirs));
    }
    plain.DestroyWindow();
}

namespace {
// A plain tab window that asks for the docking strips' look.
class CFrameLookStrip : public CExtTabWnd {
public:
    bool QueryFrameBackgroundLook() const override { return true; }
};
}  // namespace

TEST_F(Office2003TabStrip, ATabWindowThatAsksForTheDockingLookGetsIt)
{
    CFrameLookStrip asking;
    ASSERT_TRUE(asking.Create(s_pHost, CRect(20, 100, 20 + kStripCx, 100 + kStripCy), 0x4424));
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    for (DWORD nOrientation = 0; nOrientation < 4; ++nOrientation) {
        SCOPED_TRACE(nOrientation);
        Canvas ours(kStripCx, kStripCy, kUnpainted), docking(kStripCx, kStripCy, kUnpainted), xp(kStripCx, kStripCy, kUnpainted);
        skin.PaintTabClientArea(ours.DC(), kClient, kItems[nOrientation], kNear[nOrientation], nOrientation, false,
                                &asking);
        skin.PaintTabClientArea(docking.DC(), kClient, kItems[nOrientation], kNear[nOrientation], nOrientation,
                                false, &m_strip);
        skin.CExtPaintManagerXP::PaintTabClientArea(xp.DC(), kClient, kItems[nOrientation], kNear[nOrientation],
                                                    nOrientation, false, &asking);
        // In the same place, it looks exactly as the docking strip does.
        EXPECT_EQ(0, Differences(ours, docking));
        EXPECT_GT(Differences(ours, xp), 0);
    }
    asking.DestroyWindow();
}
