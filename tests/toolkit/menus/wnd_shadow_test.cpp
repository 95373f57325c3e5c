// The painted drop shadow on a white 32-bit image: ring brightnesses,
// rounded corners, the empty cases, repeated paintings, shadows of popups
// combined with another area and the dithered shadow of 8-bit screens.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtSystemColors.h"
#include "controls/WindowTestSupport.h"
#include "ExtWndShadow.h"

namespace {

// A white 32-bit image selected into a memory DC.
class WhiteImage {
public:
    WhiteImage(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        // CreateDIBSection needs only a plain header here; 32-bit rows are whole DWORDs without
        // padding, so the row stride is exactly cx pixels.
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // The negative height makes the image top-down: pixel (x, y) lies at index y * cx + x,
        // which At and IsGrey rely on.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hDC = ::CreateCompatibleDC(NULL);
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pPixels), NULL, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        for (int i = 0; i < cx * cy; ++i)
            m_pPixels[i] = 0x00FFFFFF;
        // The CDC only borrows the handle. The destructor detaches it first, because a CDC that
        // still holds a handle deletes it when it is destroyed.
        m_dc.Attach(m_hDC);
    }
    ~WhiteImage()
    {
        m_dc.Detach();
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    // The blue channel of a pixel (all three stay equal without tint).
    int At(int x, int y)
    {
        ::GdiFlush();
        // The lowest byte of a 32-bit DIB pixel is blue. GdiFlush has to come first, since GDI may
        // batch drawing that has not yet reached the pixel memory.
        return int(m_pPixels[y * m_cx + x] & 0xFF);
    }
    bool IsGrey(int x, int y)
    {
        ::GdiFlush();
        const DWORD p = m_pPixels[y * m_cx + x];
        return (p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF);
    }
    CDC m_dc;

private:
    int m_cx, m_cy;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    DWORD* m_pPixels = NULL;
};

// Passed for both the own and the partner area when the shadow is not combined with another one.
const CRect kEmpty(0, 0, 0, 0);

class WndShadow : public testing::Test {
protected:
    // Runs even after a failed ASSERT has left the test body early, so a substituted screen depth
    // does not leak into the next test.
    void TearDown() override { CExtSystemColors::ResetTestValues(); }
};

TEST_F(WndShadow, RingBrightnessStepsByIntegerDivision)
{
    // The span from 75 to 100 over 4 rings is 6.25 a ring; with the fractions dropped the rings
    // lie 0, 6, 12 and 18 above 75. The end value 100 is not reached by the last ring, which stays
    // at 93.
    EXPECT_EQ(CExtWndShadow::RingBrightness(0, 4, 75, 100), 75);
    EXPECT_EQ(CExtWndShadow::RingBrightness(1, 4, 75, 100), 81);
    EXPECT_EQ(CExtWndShadow::RingBrightness(2, 4, 75, 100), 87);
    EXPECT_EQ(CExtWndShadow::RingBrightness(3, 4, 75, 100), 93);
    // A span of 25 over 3 rings gives 16 for ring 2, hence 70 + 16 = 86.
    EXPECT_EQ(CExtWndShadow::RingBrightness(2, 3, 70, 95), 86);
}

struct RingCase {
    UINT nSize, nBr0, nBr1;
    // Channel values of white after shading, 255 * brightness / 100 rounded down: 81 % gives
    // 206.55, so 206. With a size of 3 the loop stops before the fourth entry, which is only
    // filler.
    int expected[4];
};

class WndShadowRings : public WndShadow, public testing::WithParamInterface<RingCase> {};

TEST_P(WndShadowRings, WhiteBecomesTheRingBrightness)
{
    const RingCase& c = GetParam();
    WhiteImage image(100, 100);
    const CRect rc(10, 10, 60, 50);
    CExtWndShadow shadow;
    ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, rc, kEmpty, kEmpty, c.nSize, c.nBr0, c.nBr1, true, true));
    for (UINT i = 0; i < c.nSize; ++i) {
        // CRect's right and bottom are exclusive, so rc.bottom is the first row outside the
        // rectangle and i counts the rings outwards. Column 35 and row 30 lie well away from the
        // corners, where the rounding would change the values.
        EXPECT_EQ(image.At(35, rc.bottom + int(i)), c.expected[i]) << "bottom ring " << i;
        EXPECT_EQ(image.At(rc.right + int(i), 30), c.expected[i]) << "right ring " << i;
        EXPECT_TRUE(image.IsGrey(35, rc.bottom + int(i)));
    }
    // Beyond the shadow, inside the rectangle and past the corner radius: untouched.
    EXPECT_EQ(image.At(35, rc.bottom + int(c.nSize)), 255);
    EXPECT_EQ(image.At(rc.right + int(c.nSize), 30), 255);
    EXPECT_EQ(image.At(30, 30), 255);
    const int k = int(c.nSize) - 1; // the far corner pixel: shaded only within the radius
    // Compares the squared diagonal distance with the squared radius. Size 4: k = 3 and 18 > 16,
    // so the pixel stays white. Size 3: k = 2 and 8 is not above 9, so it is shaded with ring 2,
    // 86 %, giving 219.
    if (2 * k * k > int(c.nSize * c.nSize))
        EXPECT_EQ(image.At(rc.right + k, rc.bottom + k), 255);
    else
        EXPECT_EQ(image.At(rc.right + k, rc.bottom + k), 255 * CExtWndShadow::RingBrightness(2, int(c.nSize), int(c.nBr0), int(c.nBr1)) / 100);
    // The corner pixel next to the rectangle has the inner brightness.
    EXPECT_EQ(image.At(rc.right, rc.bottom), c.expected[0]);
    // The bands begin 2s + 1 from the rectangle's top and left.
    EXPECT_EQ(image.At(rc.right, rc.top), 255);
    EXPECT_EQ(image.At(rc.left, rc.bottom), 255);
}

INSTANTIATE_TEST_SUITE_P(MenuAndTip, WndShadowRings,
                         testing::Values(RingCase{4, 75, 100, {191, 206, 221, 237}},
                                         RingCase{3, 70, 95, {178, 198, 219, 0}}));

TEST_F(WndShadow, SizeZeroOrEmptyRectanglePaintsNothingAndSucceeds)
{
    WhiteImage image(50, 50);
    CExtWndShadow shadow;
    EXPECT_TRUE(shadow.DrawShadow(NULL, image.m_dc, CRect(5, 5, 30, 30), kEmpty, kEmpty, 0, 75, 100, true, true));
    // Left equals right, so this rectangle has no width although its height is 25; the shadow size
    // itself is valid.
    EXPECT_TRUE(shadow.DrawShadow(NULL, image.m_dc, CRect(5, 5, 5, 30), kEmpty, kEmpty, 4, 75, 100, true, true));
    for (int y = 0; y < 50; y += 3)
        for (int x = 0; x < 50; x += 3)
            EXPECT_EQ(image.At(x, y), 255);
    // Both calls reported success without rendering, so the object holds no images that a later
    // painting could take for its own.
    EXPECT_FALSE(shadow.HasRenderedImages());
}

TEST_F(WndShadow, RepeatedPaintingStartsFromTheSavedBackground)
{
    WhiteImage image(100, 100);
    const CRect rc(10, 10, 60, 50);
    CExtWndShadow shadow;
    ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, rc, kEmpty, kEmpty, 4, 75, 100, true, true));
    EXPECT_TRUE(shadow.HasRenderedImages());
    EXPECT_TRUE(shadow.HasSavedBackground());
    // The image already carries the shadow here. Shading it again would turn 191 into 191 * 75 /
    // 100 = 143, so the 191 below proves that the second call does not build on the first one's
    // pixels.
    ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, rc, kEmpty, kEmpty, 4, 75, 100, true, true));
    EXPECT_EQ(image.At(35, rc.bottom), 191);
    // Rendered again from the saved background, not shaded twice.
    shadow.DiscardRenderedImages();
    // Discarding drops only the rendered images. The saved background has to survive, as it is the
    // one record of what the image looked like before the first painting.
    EXPECT_FALSE(shadow.HasRenderedImages());
    EXPECT_TRUE(shadow.HasSavedBackground());
    ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, rc, kEmpty, kEmpty, 4, 75, 100, true, true));
    EXPECT_EQ(image.At(35, rc.bottom), 191);
    EXPECT_EQ(image.At(35, rc.bottom + 3), 237);
    // Unlike discarding, a reset also forgets the background and the window area, so the object
    // starts afresh.
    shadow.Reset();
    EXPECT_FALSE(shadow.HasSavedBackground());
    EXPECT_TRUE(CRect(shadow.m_rcWndArea).IsRectEmpty());
}

TEST_F(WndShadow, OwnAreaAbovePartnerWithEqualRightEdgesExtendsTheRightBand)
{
    WhiteImage image(100, 100);
    const CRect rc(10, 10, 60, 50);
    // The own area has the 50 x 40 size of rc but other coordinates. It ends at y = 140, where the
    // partner begins, and both have their right edge at 150; that arrangement triggers the
    // extension.
    const CRect rcOwn(100, 100, 150, 140), rcPartner(120, 140, 150, 160);
    CExtWndShadow shadow;
    ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, rc, rcOwn, rcPartner, 4, 75, 100, true, true));
    // The right band runs on below the rectangle in its own ring brightness.
    EXPECT_EQ(image.At(rc.right, rc.bottom + 3), 191);
    // Without a partner this pixel lies outside the rounded corner and stays 255, as the ring test
    // checks for size 4. Here the band runs straight on, so it gets the outermost ring's 237.
    EXPECT_EQ(image.At(rc.right + 3, rc.bottom + 3), 237);
}

TEST_F(WndShadow, EightBitScreenPaintsAtMostFourDitheredPixels)
{
    // Only the reported depth changes; the image keeps its 32 bits, so the dithered result can
    // still be read pixel by pixel.
    CExtSystemColors::SetTestScreenColorDepth(8);
    WhiteImage image(100, 100);
    const CRect rc(10, 10, 60, 50);
    CExtWndShadow shadow;
    // Asks for a size of 6, more than the 4 pixels the dithered shadow may cover, so that the
    // limit shows.
    ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, rc, kEmpty, kEmpty, 6, 75, 100, true, true));
    int nDark = 0;
    for (int x = rc.right; x < rc.right + 6; ++x)
        for (int y = 20; y < 40; ++y) {
            const int v = image.At(x, y);
            // Dithering leaves each pixel either black or untouched white; a value in between
            // would mean that the blended shading was used.
            EXPECT_TRUE(v == 0 || v == 255) << x << "," << y;
            if (v == 0) {
                ++nDark;
                EXPECT_LT(x, rc.right + 4);
            }
        }
    // Without this an unpainted image would pass the checks in the loop as well.
    EXPECT_GT(nDark, 0);
    for (int y = rc.bottom + 4; y < rc.bottom + 6; ++y)
        EXPECT_EQ(image.At(30, y), 255);
}

} // namespace

namespace {

TEST_F(WndShadow, PaintingAndResettingLeavesNothingBehind)
{
    WhiteImage image(100, 100);
    const CRect rcOwn(100, 100, 150, 140), rcPartner(120, 140, 150, 160);
    // The image is created outside the lambda and the shadow inside it, so what the round makes
    // and frees is the shadow's own.
    controlstest::ExpectRoundsLeaveNothingBehind([&] {
        CExtWndShadow shadow;
        ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, CRect(10, 10, 60, 50), rcOwn, rcPartner, 4, 75, 100, true,
                                      true));
        ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, CRect(10, 10, 60, 50), rcOwn, rcPartner, 4, 75, 100, true,
                                      true));
        // Makes the shadow render anew for the 8-bit painting below, with the background still
        // saved from the first call.
        shadow.DiscardRenderedImages();
        CExtSystemColors::SetTestScreenColorDepth(8);
        ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, CRect(10, 10, 60, 50), kEmpty, kEmpty, 6, 75, 100, true,
                                      true));
        // Reset inside the lambda: TearDown comes only after the whole test, and a further round
        // would otherwise start at 8 bits.
        CExtSystemColors::ResetTestValues();
    });
}

} // namespace

namespace {

// A window behind the shadow (a torn-off menu) is printed into the shading:
// its pixels (the static's frame colour) are shaded where they fall into the bands.
TEST_F(WndShadow, ShadowOverAWindowBehindShadesThatWindowsPrintedImage)
{
    // The owner is never shown. It supplies the origin: its client point (0, 0) is screen (200,
    // 200), which ties the image's coordinates to the window behind.
    HWND hOwner = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 200, 200, 120, 100, NULL, NULL,
                                    ::GetModuleHandleW(NULL), NULL);
    // In owner coordinates this window covers x 60 to 80 and y 10 to 70, so the right band, x 60
    // to 63, falls onto it while the bottom band at x = 35 does not.
    HWND hBehind = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, 260, 210, 20, 60,
                                     NULL, NULL, ::GetModuleHandleW(NULL), NULL);
    WhiteImage image(100, 100);
    const CRect rc(10, 10, 60, 50);
    CExtWndShadow shadow;
    ASSERT_TRUE(shadow.DrawShadow(NULL, image.m_dc, rc, kEmpty, kEmpty, 4, 75, 100, true, true, hOwner, hBehind));
    // What the window behind prints at that point, shaded by ring 1 (81 %).
    WhiteImage printed(20, 60);
    ::SendMessageW(hBehind, WM_PRINT, WPARAM(printed.m_dc.GetSafeHdc()),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    const int nPrinted = printed.At(1, 20); // owner (61, 30) is screen (261, 230)
    // If the window printed white, the next check could not tell its pixels from the plain
    // background.
    EXPECT_NE(nPrinted, 255);
    EXPECT_EQ(image.At(rc.right + 1, 30), nPrinted * 81 / 100);
    EXPECT_EQ(image.At(35, rc.bottom), 191);
    // An invisible window behind is ignored.
    ::ShowWindow(hBehind, SW_HIDE);
    WhiteImage image2(100, 100);
    CExtWndShadow shadow2;
    ASSERT_TRUE(shadow2.DrawShadow(NULL, image2.m_dc, rc, kEmpty, kEmpty, 4, 75, 100, true, true, hOwner, hBehind));
    // White shaded by ring 1, 255 * 81 / 100 = 206: the hidden window contributed nothing.
    EXPECT_EQ(image2.At(rc.right + 1, 30), 206);
    ::DestroyWindow(hBehind);
    ::DestroyWindow(hOwner);
}

} // namespace
