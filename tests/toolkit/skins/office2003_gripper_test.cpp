// The Office 2003 skin's grippers, drawn for a real toolbar docked at the
// top of a frame into a 32-bit canvas of the bar's window size: the dots'
// places and count, the rounded band behind them, frameless bars without a
// band, inactive captions on the background gradient, and the XP gripper
// for floating captions, a white or black face and 8-bit screens.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtPaintGradients.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"
#include "Office2003HostTest.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

using skintest::kUnpainted;

// Gradient ends may be a step of the system's gradient fill away.
bool NearGrip(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b)) <=
           12;
}

class Office2003Gripper : public skintest::Office2003HostTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Office2003HostTest::SetUp());
        m_skin.BuildColors();
        CRect rcWindow;
        Bar()->GetWindowRect(&rcWindow);
        m_size = rcWindow.Size();
        Bar()->GetClientRect(&m_rcClient);
        Bar()->ClientToScreen(&m_rcClient);
        m_rcClient.OffsetRect(-rcWindow.TopLeft());
        ASSERT_GE(m_rcClient.Height(), 22);
    }
    // A toolbar gripper record: a vertical strip at the bar's left.
    CExtPaintManager::GripperPaintData Record(const CRect& rc, bool bVertical = true)
    {
        return CExtPaintManager::GripperPaintData(Bar(), rc, rc, false, false, bVertical);
    }
    CRect LeftStrip() const { return CRect(0, 0, m_rcClient.left, m_size.cy); }

    KindProbe<CExtPaintManagerOffice2003> m_skin{1};
    CSize m_size;
    CRect m_rcClient;  // in window coordinates
};

}  // namespace

// Dots: a column one pixel right of the strip's centre, within the client's
// height less 5 at the top and 7 at the bottom (after moving up by one),
// packed toward the bottom, every 4 pixels.
TEST_F(Office2003Gripper, DotsSitRightOfTheMiddleAndAtTheBottom)
{
    struct Case {
        int nUsable;  // pixels between the column's shrunk ends
        int nDots;
    } cases[] = {{3, 0}, {4, 1}, {7, 1}, {8, 2}, {12, 3}};
    const COLORREF dark = m_skin.GetColor(3003), light = m_skin.GetColor(3002);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nUsable);
        // The strip's height, within the client's, makes the usable length:
        // 4 off the top, 6 off the bottom.
        CRect rcStrip(2, m_rcClient.top, 10, m_rcClient.top + c.nUsable + 10);
        Canvas canvas(m_size.cx, m_size.cy, kUnpainted);
        CExtPaintManager::GripperPaintData data = Record(rcStrip);
        m_skin.PaintGripper(canvas.DC(), data);
        const int x = rcStrip.left + 1 + (rcStrip.Width() - 2) / 2;
        const int nEnd = rcStrip.bottom - 6;
        EXPECT_EQ(4 * c.nDots, canvas.Count(dark));
        for (int i = 0; i < c.nDots; ++i) {
            const int y = nEnd - 4 * (c.nDots - i);
            EXPECT_EQ(ColorText(dark), ColorText(canvas.Pixel(x, y))) << "dot " << i;
            EXPECT_EQ(ColorText(dark), ColorText(canvas.Pixel(x + 1, y + 1))) << "dot " << i;
            EXPECT_EQ(ColorText(light), ColorText(canvas.Pixel(x + 2, y + 2))) << "dot " << i;
        }
    }
}

TEST_F(Office2003Gripper, HorizontalStripsHaveARowOfDots)
{
    const COLORREF dark = m_skin.GetColor(3003);
    // A horizontal strip over the client's top: 25 pixels wide, 15 usable.
    CRect rcStrip(m_rcClient.left, m_rcClient.top, m_rcClient.left + 25, m_rcClient.top + 8);
    Canvas canvas(m_size.cx, m_size.cy, kUnpainted);
    CExtPaintManager::GripperPaintData data = Record(rcStrip, false);
    m_skin.PaintGripper(canvas.DC(), data);
    const int y = rcStrip.top + 1 + (rcStrip.Height() - 2) / 2;
    const int nEnd = rcStrip.right - 6, nDots = 15 / 4;
    EXPECT_EQ(4 * nDots, canvas.Count(dark));
    for (int i = 0; i < nDots; ++i)
        EXPECT_EQ(ColorText(dark), ColorText(canvas.Pixel(nEnd - 4 * (nDots - i), y))) << "dot " << i;
}

// The band behind a docked toolbar's gripper runs from the window's left
// edge over the client's height, with rounded corners of radius 4.
TEST_F(Office2003Gripper, TheBandIsRoundedAndFramelessBarsHaveNone)
{
    const BYTE nOptions = Bar()->m_nToolbarOptions;
    for (bool bFrameless : {false, true}) {
        SCOPED_TRACE(bFrameless ? "frameless" : "framed");
        if (bFrameless)
            Bar()->m_nToolbarOptions |= CExtToolControlBar::optionInheritedBackground;
        Canvas canvas(m_size.cx, m_size.cy, kUnpainted);
        CExtPaintManager::GripperPaintData data = Record(LeftStrip());
        m_skin.PaintGripper(canvas.DC(), data);
        Bar()->m_nToolbarOptions = nOptions;
        const int yMiddle = (m_rcClient.top + m_rcClient.bottom) / 2;
        // The corner pixel lies outside the rounding; the left edge halfway
        // down and a pixel right of the client's left are in the band.
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(0, m_rcClient.top)));
        EXPECT_EQ(bFrameless, canvas.Pixel(0, yMiddle) == kUnpainted) << ColorText(canvas.Pixel(0, yMiddle));
        EXPECT_EQ(bFrameless, canvas.Pixel(m_rcClient.left + 1, yMiddle) == kUnpainted);
        // Nothing above the client.
        if (m_rcClient.top > 0) {
            EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(0, m_rcClient.top - 1)));
        }
    }
}

TEST_F(Office2003Gripper, InactiveCaptionsShowTheBackgroundGradient)
{
    // A caption record over the bar's window: inactive captions get the
    // 3000 to 3001 gradient down to 4 pixels below the client's top and no
    // fill of the XP skin; active ones are the XP skin's caption.
    const CRect rcCaption(0, 0, m_size.cx, m_rcClient.top + 4);
    for (bool bActive : {false, true}) {
        SCOPED_TRACE(bActive ? "active" : "inactive");
        Canvas ours(m_size.cx, m_size.cy, kUnpainted), theirs(m_size.cx, m_size.cy, kUnpainted);
        CExtPaintManager::GripperPaintData data(Bar(), rcCaption, rcCaption, bActive, false, false, true);
        CExtPaintManager::GripperPaintData xpData(Bar(), rcCaption, rcCaption, bActive, false, false, true);
        m_skin.PaintGripper(ours.DC(), data);
        EXPECT_EQ(!bActive, data.m_bNoBackground);
        if (bActive) {
            m_skin.CExtPaintManagerXP::PaintGripper(theirs.DC(), xpData);
            for (int y = 0; y < rcCaption.bottom; ++y)
                for (int x = 0; x < m_size.cx; ++x)
                    ASSERT_EQ(ColorText(theirs.Pixel(x, y)), ColorText(ours.Pixel(x, y))) << x << "," << y;
            continue;
        }
        const int yBottom = m_rcClient.top + 3;
        EXPECT_TRUE(NearGrip(m_skin.GetColor(3000), ours.Pixel(0, yBottom))) << ColorText(ours.Pixel(0, yBottom));
        EXPECT_TRUE(NearGrip(m_skin.GetColor(3001), ours.Pixel(m_size.cx - 1, yBottom)))
            << ColorText(ours.Pixel(m_size.cx - 1, yBottom));
        EXPECT_EQ(ColorText(kUnpainted), ColorText(ours.Pixel(0, m_rcClient.top + 4)));
    }
}

TEST_F(Office2003Gripper, FloatingWhiteBlackAndEightBitsAreTheXPGripper)
{
    struct Case {
        const char* what;
        COLORREF face;
        int nDepth;
        bool bFloating;
        bool bCaption;
    } cases[] = {
        {"floating caption", RGB(212, 208, 200), 32, true, true},
        {"white face", RGB(255, 255, 255), 32, false, false},
        {"black face", RGB(0, 0, 0), 32, false, true},
        {"8 bits", RGB(212, 208, 200), 8, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.face);
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        Canvas ours(m_size.cx, m_size.cy, kUnpainted), theirs(m_size.cx, m_size.cy, kUnpainted);
        CExtPaintManager::GripperPaintData a(Bar(), LeftStrip(), LeftStrip(), false, c.bFloating, true, c.bCaption,
                                             L"Bar");
        CExtPaintManager::GripperPaintData b(Bar(), LeftStrip(), LeftStrip(), false, c.bFloating, true, c.bCaption,
                                             L"Bar");
        skin.PaintGripper(ours.DC(), a);
        // The XP skin's gripper, in this skin's colours.
        skin.CExtPaintManagerXP::PaintGripper(theirs.DC(), b);
        int nDifferent = 0;
        for (int y = 0; y < m_size.cy; ++y)
            for (int x = 0; x < m_size.cx; ++x)
                nDifferent += ours.Pixel(x, y) != theirs.Pixel(x, y);
        EXPECT_EQ(0, nDifferent);
    }
}

// An auto-hide slider's caption is a caption whatever its record says: the
// background gradient (3000 at the left to 3001, mirrored right to left)
// from the gripper's top to 4 pixels into the client, then the XP caption,
// without its own background while inactive.
TEST_F(Office2003Gripper, AutoHideSliderCaptionStandsOnTheBackgroundGradient)
{
    CExtDynAutoHideSlider slider;
    ASSERT_TRUE(slider.Create(s_pHost));
    slider.MoveWindow(0, 0, 160, 120, FALSE);
    CRect rcWindow, rcClient;
    slider.GetWindowRect(&rcWindow);
    slider.GetClientRect(&rcClient);
    slider.ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    const CRect rcGripper(0, 0, rcWindow.Width(), 20);
    const int cx = rcWindow.Width(), cy = rcWindow.Height();
    for (bool bActive : {false, true}) {
        for (bool bRightToLeft : {false, true}) {
            SCOPED_TRACE(std::string(bActive ? "active" : "inactive") + (bRightToLeft ? ", right to left" : ""));
            CExtPaintManager::GripperPaintData data(&slider, rcGripper, rcGripper, bActive, false, false, false,
                                                    L"Pane", bRightToLeft);
            Canvas canvas(cx, cy, kUnpainted), expected(cx, cy, kUnpainted), xp(cx, cy, kUnpainted);
            m_skin.PaintGripper(canvas.DC(), data);
            EXPECT_EQ(!bActive, data.m_bNoBackground);
            const COLORREF clrLeft = m_skin.GetColor(3000), clrRight = m_skin.GetColor(3001);
            const CRect rcFill(rcGripper.left, rcGripper.top, rcGripper.right, rcClient.top + 4);
            FillGradientRect(expected.Handle(), rcFill, bRightToLeft ? clrRight : clrLeft,
                             bRightToLeft ? clrLeft : clrRight, false, 256);
            CExtPaintManager::GripperPaintData rest(&slider, rcGripper, rcGripper, bActive, false, false, false,
                                                    L"Pane", bRightToLeft);
            rest.m_bNoBackground = !bActive;
            m_skin.CExtPaintManagerXP::PaintGripper(expected.DC(), rest);
            int nDifferent = 0;
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x)
                    nDifferent += canvas.Pixel(x, y) != expected.Pixel(x, y);
            EXPECT_EQ(0, nDifferent);
            if (!bActive) {
                // Not the XP caption: the gradient shows at the top.
                const COLORREF clrLeading = bRightToLeft ? clrRight : clrLeft;
                EXPECT_TRUE(NearGrip(clrLeading, canvas.Pixel(0, 0))) << ColorText(canvas.Pixel(0, 0));
            }
        }
    }
    slider.DestroyWindow();
}
