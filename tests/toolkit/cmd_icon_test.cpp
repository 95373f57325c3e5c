// Command icons: state images, the generated disabled look, marks, scaling
// and painting.
#include "BitmapTestSupport.h"
#include "CanvasTestSupport.h"
#include <ExtCmdIcon.h>
#include <ExtColor.h>
#include <ExtPaintManager.h>

using namespace bmptest;

namespace {

CExtBitmap SolidBitmap(COLORREF c, int cx, int cy, BYTE alpha = 255)
{
    CExtBitmap image;
    image.CreateFilled(c, CSize(cx, cy), alpha);
    return image;
}

// Only the normal image is set, so a test that asks for another state shows what the icon falls
// back to or generates.
CExtCmdIcon CmdIconOf(const CExtBitmap& image)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal = image;
    return icon;
}

// The check mark's pixels: 1 in the mark colour, 2 in the shadow colour.
int CheckMarkPixel(int dx, int dy)
{
    // Each pass adds one column of the falling left arm and one of the rising right arm, two mark
    // pixels with a shadow pixel right below. For i = 0 that is column 0, rows 2 and 3 with shadow
    // at 4, and column 3, rows 3 and 4 with shadow at 5.
    for (int i = 0; i < 3; ++i) {
        if (dx == i && (dy == i + 2 || dy == i + 3)) return 1;
        if (dx == i && dy == i + 4) return 2;
        if (dx == i + 3 && (dy == 3 - i || dy == 4 - i)) return 1;
        if (dx == i + 3 && dy == 5 - i) return 2;
    }
    // The right arm has four columns against three on the left, so its tip stands outside the
    // loop. It fits the same formula with i = 3: rows 0 and 1, shadow at 2.
    if (dx == 6 && (dy == 0 || dy == 1)) return 1;
    if (dx == 6 && dy == 2) return 2;
    return 0;
}

}  // namespace

TEST(CmdIcon, SuppliedAndGeneratedDisabledImages)
{
    CExtCmdIcon supplied = CmdIconOf(SolidBitmap(RGB(200, 100, 50), 4, 4));
    supplied.m_bmpDisabled = SolidBitmap(RGB(1, 2, 3), 4, 4);
    // This flag makes the disabled image the caller's own. Without it, the paint manager change
    // below would drop the image, as it does for the second icon.
    supplied.m_dwFlags = CExtCmdIcon::flagDisabledSupplied;
    supplied.OnPaintManagerChanged(NULL);
    EXPECT_EQ(RGB(1, 2, 3), supplied.m_bmpDisabled.GetPixelColor(0, 0));
    supplied.GenerateStateImages(NULL);
    EXPECT_EQ(RGB(1, 2, 3), supplied.m_bmpDisabled.GetPixelColor(0, 0));
    // False means nothing was generated, either because the caller supplied the image or because
    // there is no icon to work on.
    EXPECT_FALSE(g_PaintManagerHolder->MakeDisabledIcon(&supplied));
    EXPECT_FALSE(g_PaintManagerHolder->MakeDisabledIcon(NULL));

    CExtCmdIcon icon = CmdIconOf(SolidBitmap(RGB(200, 100, 50), 4, 4));
    mfctest::Canvas canvas(8, 8);
    // Painting in the disabled state builds the missing image on demand. A width and height of -1
    // ask for the natural size.
    icon.Paint(NULL, canvas.Handle(), 0, 0, -1, -1, CExtCmdIcon::stateDisabled);
    ASSERT_FALSE(icon.m_bmpDisabled.IsEmpty());
    // A generated image depends on the paint manager, so the change discards it. It stays empty
    // until the next disabled paint builds it again.
    icon.OnPaintManagerChanged(g_PaintManagerHolder.GetPaintManager());
    EXPECT_TRUE(icon.m_bmpDisabled.IsEmpty());
    icon.Paint(g_PaintManagerHolder.GetPaintManager(), canvas.Handle(), 0, 0, -1, -1, CExtCmdIcon::stateDisabled);
    EXPECT_FALSE(icon.m_bmpDisabled.IsEmpty());
    // Regeneration drops and makes it again at once.
    icon.m_bmpDisabled.Empty();
    icon.OnDisplayChange(NULL);
    EXPECT_FALSE(icon.m_bmpDisabled.IsEmpty());
}

TEST(CmdIcon, DisabledLooksComputedByHand)
{
    // (200, 100, 50): grey = 100 * 0.59 + 50 * 0.11 + 200 * 0.3 = 124.5 -> 124.
    CExtBitmap image = MakeImage(2, 1, [](int x, int, BYTE* p) {
        // Bytes run blue, green, red, alpha. The second pixel has the same colour with alpha 0, to
        // show that the disabled look keeps a transparent pixel transparent.
        p[0] = 50, p[1] = 100, p[2] = 200, p[3] = (BYTE)(x == 0 ? 255 : 0);
    });
    CExtCmdIcon base = CmdIconOf(image);
    CExtPaintManager manager;
    ASSERT_TRUE(manager.MakeDisabledIcon(&base));
    BYTE alpha;
    EXPECT_EQ(RGB(124, 124, 124), base.m_bmpDisabled.GetPixelColor(0, 0, &alpha));
    EXPECT_EQ(63, alpha);  // 255 * (1 - 0.75) = 63.75
    base.m_bmpDisabled.GetPixelColor(1, 0, &alpha);
    EXPECT_EQ(0, alpha);

    // The icon's own generator gives a different look from the manager's. It takes hue and
    // saturation from the button face, lightness from the grey value, and half the alpha instead
    // of a quarter.
    CExtCmdIcon own = CmdIconOf(image);
    own.GenerateStateImages(NULL);
    double h, s, l;
    ColorRGBtoHLS(::GetSysColor(COLOR_BTNFACE), &h, &s, &l);
    // The two conversions order their values differently: saturation comes out second above but
    // goes in third here, with lightness second.
    EXPECT_EQ(ColorHLStoRGB(h, 124 / 255.0, s), own.m_bmpDisabled.GetPixelColor(0, 0, &alpha));
    EXPECT_EQ(127, alpha);  // 255 * 0.5 = 127.5
    // The main image is untouched.
    EXPECT_EQ(RGB(200, 100, 50), own.m_bmpNormal.GetPixelColor(0, 0));
}

TEST(CmdIcon, PaintStates)
{
    CExtCmdIcon icon = CmdIconOf(SolidBitmap(RGB(255, 0, 0), 4, 4));
    mfctest::Canvas canvas(10, 10, RGB(0, 0, 255));
    // With no hover image the normal one is drawn. At (1, 1) a 4 by 4 image covers pixels 1 to 4,
    // so (4, 4) is red and (5, 5) is still background.
    icon.Paint(NULL, canvas.Handle(), 1, 1, -1, -1, CExtCmdIcon::stateHover);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(4, 4));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(5, 5));  // natural size
    EXPECT_TRUE(icon.m_bmpHover.IsEmpty());
    EXPECT_FALSE(icon.m_bmpDisabled.IsEmpty());  // made on the way
    icon.m_bmpPressed = SolidBitmap(RGB(0, 255, 0), 2, 2);
    icon.m_dwFlags |= CExtCmdIcon::flagPressedSupplied;
    // The pressed image is 2 by 2 while the normal one is 4 by 4. Green in the far corner of the 8
    // by 8 target shows that the source size came from the pressed image.
    icon.Paint(NULL, canvas.Handle(), 0, 0, 8, 8, CExtCmdIcon::statePressed);
    EXPECT_EQ(RGB(0, 255, 0), canvas.Pixel(7, 7));  // its own source rectangle, stretched
    mfctest::Canvas hidden(4, 4, RGB(0, 0, 255));
    // The hidden state and a zero width both draw nothing, so all 16 pixels keep the background
    // colour.
    icon.Paint(NULL, hidden.Handle(), 0, 0, -1, -1, CExtCmdIcon::stateHidden);
    icon.Paint(NULL, hidden.Handle(), 0, 0, 0, 4, CExtCmdIcon::stateNormal);
    EXPECT_EQ(16, hidden.Count(RGB(0, 0, 255)));
    RECT rc = {0, 0, 2, 2};
    // The rectangle is smaller than the icon, and (1, 1) is the last pixel inside it.
    icon.PaintInRect(NULL, hidden.Handle(), rc);
    EXPECT_EQ(RGB(255, 0, 0), hidden.Pixel(1, 1));
    // The flat look: every visible pixel mid-grey.
    mfctest::Canvas flat(4, 4, RGB(0, 0, 0));
    icon.PaintFlat(NULL, flat.Handle(), RGB(0, 0, 255), 0, 0);
    EXPECT_EQ(RGB(127, 127, 127), flat.Pixel(2, 2));
}

TEST(CmdIcon, MarksAndBlank)
{
    CExtCmdIcon icon;
    ASSERT_TRUE(icon.CreateCheckMark(NULL, RGB(255, 0, 255), COLORREF(-1), CSize(16, 16)));
    // Background 0x80FF80 made transparent; the mark in magenta and its
    // shadow in the inverse (green).
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            BYTE alpha;
            COLORREF c = icon.m_bmpNormal.GetPixelColor(x, y, &alpha);
            // The mark's 7 by 7 box starts at (5, 5). Pixel (5, 7) becomes dx 0, dy 2, which is
            // kind 1 and so magenta.
            int kind = CheckMarkPixel(x - 5, y - 5);
            if (kind == 0) {
                EXPECT_EQ(0, alpha) << x << "," << y;
                // Transparency changes only the alpha, so the background colour can still be read
                // from the pixel.
                EXPECT_EQ(RGB(128, 255, 128), c);
            } else {
                EXPECT_EQ(255, alpha) << x << "," << y;
                EXPECT_EQ(kind == 1 ? RGB(255, 0, 255) : RGB(0, 255, 0), c) << x << "," << y;
            }
        }
    // Without a colour the mark takes the text colour.
    ASSERT_TRUE(icon.CreateSquareMark(NULL, COLORREF(-1), COLORREF(-1), CSize(12, 12)));
    EXPECT_EQ(g_PaintManagerHolder->GetColor(1015), icon.m_bmpNormal.GetPixelColor(4, 4));
    ASSERT_TRUE(icon.CreateRadioDot(NULL, RGB(0, 0, 200), COLORREF(-1), CSize(12, 12)));
    EXPECT_EQ(RGB(0, 0, 200), icon.m_bmpNormal.GetPixelColor(5, 5));
    EXPECT_FALSE(icon.CreateCheckMark(NULL, 0, COLORREF(-1), CSize(0, 16)));
    // The same icon is reused for every mark, and each successful call replaces the image. The
    // size is now 5 by 3, not the earlier 12 by 12.
    ASSERT_TRUE(icon.CreateBlank(NULL, COLORREF(-1), CSize(5, 3)));
    EXPECT_EQ(CSize(5, 3), icon.GetSize());
    for (int x = 0; x < 5; ++x) {
        BYTE alpha;
        icon.m_bmpNormal.GetPixelColor(x, 1, &alpha);
        EXPECT_EQ(0, alpha);
    }
}

TEST(CmdIcon, BitmapHandlesIconHandlesAndCopies)
{
    // The first pixel is exactly the key colour, pure green. The others differ from it by one step
    // in green or red, so they must stay opaque: the key has no tolerance.
    CExtBitmap image = MakeImage(3, 1, [](int x, int, BYTE* p) {
        p[0] = 0, p[1] = (BYTE)(x == 1 ? 254 : 255), p[2] = (BYTE)(x == 2 ? 1 : 0), p[3] = 255;
    });
    HBITMAP hBitmap = image.CreateBitmapHandle();
    CExtCmdIcon icon;
    ASSERT_TRUE(icon.AssignFromBitmapHandle(hBitmap, RGB(0, 255, 0), NULL, false));
    BYTE a[3];
    for (int x = 0; x < 3; ++x)
        icon.m_bmpNormal.GetPixelColor(x, 0, &a[x]);
    EXPECT_EQ(0, a[0]);
    EXPECT_EQ(255, a[1]);
    EXPECT_EQ(255, a[2]);
    // A null handle fails and also clears the icon, so the image assigned above does not survive.
    EXPECT_FALSE(icon.AssignFromBitmapHandle(NULL));
    EXPECT_TRUE(icon.IsEmpty());

    // All pixels start opaque: the left half is pure magenta, the right half (9, 0, 9). After the
    // trip through an icon handle, magenta has alpha 0 and the near-black half is still opaque.
    CExtBitmap keyed = MakeImage(8, 8, [](int x, int, BYTE* p) {
        p[0] = x < 4 ? 255 : 9, p[1] = 0, p[2] = x < 4 ? 255 : 9, p[3] = 255;
    });
    HICON hIcon = keyed.CreateIconHandle();
    icon.AssignFromIconHandle(hIcon, false);
    ASSERT_EQ(CSize(8, 8), icon.GetSize());
    icon.m_bmpNormal.GetPixelColor(1, 1, &a[0]);
    icon.m_bmpNormal.GetPixelColor(6, 1, &a[1]);
    EXPECT_EQ(0, a[0]);
    EXPECT_EQ(255, a[1]);
    HICON hBack = icon.CreateIconHandle();
    EXPECT_NE((HICON)NULL, hBack);
    ::DestroyIcon(hBack);

    icon.m_bmpHover = SolidBitmap(RGB(5, 5, 5), 8, 8);
    icon.m_bmpDisabled = SolidBitmap(RGB(6, 6, 6), 8, 8);
    // Only the hover image is marked as supplied. The disabled one was set by hand too, but
    // without its flag the copy treats it as generated and leaves it out.
    icon.m_dwFlags = CExtCmdIcon::flagHoverSupplied;
    CExtCmdIcon copy(icon);
    EXPECT_FALSE(copy.m_bmpHover.IsEmpty());
    EXPECT_TRUE(copy.m_bmpDisabled.IsEmpty());  // generated images are not copied
    copy.Empty();
    EXPECT_TRUE(copy.IsEmpty());
    // Emptying resets the flags with the images, so a later image is not mistaken for a supplied
    // one.
    EXPECT_EQ(0u, copy.m_dwFlags);
}

TEST(CmdIcon, ScaleAllOrNone)
{
    CExtCmdIcon icon = CmdIconOf(SolidBitmap(RGB(10, 20, 30), 4, 4));
    icon.m_bmpHover = SolidBitmap(RGB(40, 50, 60), 4, 4);
    Fixture f = FixtureNamed("byte9");
    icon.m_bmpPressed.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size());  // 8 bits: cannot be scaled
    // One image that cannot be scaled stops the whole operation. The normal and hover images could
    // have been scaled, yet they stay at 4 by 4, so the states never end up with mixed sizes.
    EXPECT_FALSE(icon.Scale(CSize(8, 8)));
    EXPECT_EQ(CSize(4, 4), icon.m_bmpNormal.GetSize());
    EXPECT_EQ(CSize(4, 4), icon.m_bmpHover.GetSize());
    EXPECT_EQ(CSize(9, 6), icon.m_bmpPressed.GetSize());
    icon.m_bmpPressed.Empty();
    // Scaling to the size the icon already has counts as success, while a zero dimension is
    // refused.
    EXPECT_TRUE(icon.Scale(CSize(4, 4)));
    EXPECT_FALSE(icon.Scale(CSize(0, 16)));
    ASSERT_TRUE(icon.Scale(CSize(8, 8)));
    EXPECT_EQ(CSize(8, 8), icon.m_bmpHover.GetSize());
    EXPECT_EQ(RGB(40, 50, 60), icon.m_bmpHover.GetPixelColor(7, 7));
    CExtCmdIcon scaled;
    ASSERT_TRUE(scaled.AssignScaled(icon, CSize(2, 2)));
    EXPECT_EQ(CSize(2, 2), scaled.GetSize());
    CExtCmdIcon empty;
    // An empty source has nothing to scale, so the call reports failure.
    EXPECT_FALSE(scaled.AssignScaled(empty, CSize(2, 2)));
}
