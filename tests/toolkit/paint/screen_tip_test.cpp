// Screen tips: the content a command's rich tooltip carries, how the paint
// manager measures its parts and where it paints them.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "DpiScope.h"
#include "ExtCustomize.h"
#include "ExtPaintManager.h"
#include "ExtTextMeasure.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"

#include <algorithm>

using painttest::DpiScope;

namespace {

// Red is the low byte of a COLORREF, so 0xA49991 is RGB(145, 153, 164).
const COLORREF kLineDark = COLORREF(0xA49991);
const COLORREF kLineLight = COLORREF(0xE0E0E0);

// The holder must already have a manager, since its pointer is dereferenced at once. All tests
// here share that one object and its fonts.
CExtPaintManager& InstalledManager() { return *g_PaintManagerHolder.GetPaintManager(); }

// Gives the bare text size in the manager's own bold or normal font, without margins. The tests
// add the margins themselves, so their expected sizes follow whatever fonts the machine has.
CSize TextSize(CExtPaintManager& pm, CDC& dc, bool bCaption, LPCTSTR lpszText)
{
    CFont* pFont = bCaption ? &pm.m_FontBold : &pm.m_FontNormal;
    RECT rc = MeasureTextRect(dc.GetSafeHdc(), (HFONT)pFont->GetSafeHandle(), lpszText, bCaption ? DT_SINGLELINE : 0);
    return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

CExtBitmap Image(COLORREF color, int cx, int cy)
{
    CExtBitmap image;
    image.CreateFilled(color, CSize(cx, cy));
    return image;
}

TEST(ScreenTipContent, TextsFlagsAndImages)
{
    CExtCustomizeCmdScreenTip tip;
    EXPECT_TRUE(tip.IsEmpty());
    EXPECT_EQ(1u, tip.GetFlags());
    EXPECT_STREQ(L"", tip.GetMainCaption());
    EXPECT_STREQ(L"", tip.GetSecondaryText());
    tip.SetMainCaption(L"Caption");
    EXPECT_FALSE(tip.IsEmpty());
    EXPECT_STREQ(L"Caption", tip.GetMainCaption());
    // NULL clears the caption, which then reads back as an empty string and not as a null pointer.
    tip.SetMainCaption(NULL);
    EXPECT_STREQ(L"", tip.GetMainCaption());
    EXPECT_TRUE(tip.IsEmpty());
    // An image alone is enough to make the tip non-empty.
    tip.SetSecondaryImage(Image(RGB(1, 2, 3), 4, 4));
    EXPECT_FALSE(tip.IsEmpty());
    EXPECT_EQ(CSize(4, 4), tip.GetSecondaryImage().GetSize());
    // The flags alone do not make a tip non-empty.
    tip.Empty();
    EXPECT_TRUE(tip.IsEmpty());
    // The first argument is the bits to add, the second the bits to remove, and the result is the
    // flags before the change: 1 is returned while 0x10 is stored.
    EXPECT_EQ(1u, tip.ModifyFlags(0x10, 0x1));
    EXPECT_EQ(0x10u, tip.GetFlags());
    EXPECT_TRUE(tip.IsEmpty());
    // Emptying also puts the flags back to their default, from 0x10 to 1.
    tip.Empty();
    EXPECT_EQ(1u, tip.GetFlags());
}

TEST(ScreenTip, SimpleAnswers)
{
    CExtPaintManager& pm = InstalledManager();
    CExtCustomizeCmdScreenTip tip;
    EXPECT_EQ(3, pm.GetTipWindowShadowSize());
    mfctest::Canvas canvas(10, 10);
    EXPECT_FALSE(pm.PaintTipBackground(canvas.DC(), CRect(0, 0, 10, 10)));
    EXPECT_EQ(NULL, pm.GetTipFont());
    EXPECT_EQ(COLORREF(-1), pm.GetTipTextColor());
    EXPECT_FALSE(pm.PaintProgressBar(canvas.DC(), CRect(0, 0, 10, 10)));
    EXPECT_EQ(&pm.m_FontBold, pm.GetScreenTipFont(true, false, tip));
    EXPECT_EQ(&pm.m_FontNormal, pm.GetScreenTipFont(false, true, tip));
    EXPECT_EQ(pm.GetColor(COLOR_INFOTEXT), pm.GetScreenTipTextColor(true, true, tip));
}

TEST(ScreenTip, MarginsScaleWithTheDpi)
{
    CExtPaintManager& pm = InstalledManager();
    CExtCustomizeCmdScreenTip tip;
    // Each value is the 96 dpi one times nDpi / 96, rounded to nearest with halves going up. At
    // 120 dpi 13 becomes 16.25 and so 16, while 2 becomes 2.5 and so 3; at 144 dpi 5 becomes 7.5
    // and so 8.
    struct Case {
        int nDpi;
        int nContent, nImage, nPartSmall, nPartBody, nSeparator;
    } cases[] = {{96, 5, 2, 3, 13, 11}, {120, 6, 3, 4, 16, 14}, {144, 8, 3, 5, 20, 17}};
    for (const Case& c : cases) {
        DpiScope dpi(c.nDpi);
        RECT rc;
        // A caption is needed here, because a tip with nothing but main text has no content
        // margins.
        tip.SetMainCaption(L"Caption");
        // The RECT holds four edge widths, not corners, so four equal numbers are equal margins
        // and not an empty rectangle.
        EXPECT_EQ(CRect(c.nContent, c.nContent, c.nContent, c.nContent), CRect(pm.GetScreenTipContentMargins(rc, tip)));
        EXPECT_EQ(CRect(c.nImage, c.nImage, c.nImage, c.nImage), CRect(pm.GetScreenTipMargins(rc, true, tip)));
        EXPECT_EQ(CRect(c.nPartSmall, c.nPartSmall, c.nPartSmall, c.nPartSmall),
                  CRect(pm.GetScreenTipPartMargins(rc, true, false, tip)));
        // Body text is indented on the left only: 13 at 96 dpi against 3 on the other sides.
        EXPECT_EQ(CRect(c.nPartBody, c.nPartSmall, c.nPartSmall, c.nPartSmall),
                  CRect(pm.GetScreenTipPartMargins(rc, false, true, tip)));
        EXPECT_EQ(c.nSeparator, pm.GetScreenTipSeparatorHeight(tip));
        tip.ModifyFlags(0, CExtCustomizeCmdScreenTip::flagSeparator);
        EXPECT_EQ(0, pm.GetScreenTipSeparatorHeight(tip));
        // Besides clearing the caption this brings the separator flag back; otherwise the next
        // pass would get a separator height of 0.
        tip.Empty();
        // Only the main text: no content margins.
        tip.SetMainText(L"Text");
        EXPECT_EQ(CRect(0, 0, 0, 0), CRect(pm.GetScreenTipContentMargins(rc, tip)));
        // Any secondary part ends the tooltip-like case, and the content margins return.
        tip.SetSecondaryText(L"Footer");
        EXPECT_EQ(c.nContent, pm.GetScreenTipContentMargins(rc, tip).left);
        tip.Empty();
    }
}

TEST(ScreenTip, OnlyTheMainTextMeasuresLikeATooltip)
{
    // The literal margins below hold only at 96 dpi.
    DpiScope dpi(96);
    CExtPaintManager& pm = InstalledManager();
    mfctest::Canvas canvas(200, 100);
    CExtCustomizeCmdScreenTip tip;
    tip.SetMainText(L"Copies the file\nto the other side");
    CSize text = TextSize(pm, canvas.DC(), false, tip.GetMainText());
    CSize size;
    // Width adds 13 left and 3 right, height adds 3 above and 3 below. No content margins come on
    // top, as only the main text is set.
    EXPECT_EQ(CSize(text.cx + 13 + 3, text.cy + 3 + 3), pm.MeasureScreenTip(size, canvas.DC(), tip));
    EXPECT_EQ(CSize(text.cx + 16, text.cy + 6), size);
}

TEST(ScreenTip, SectionsAddUpWithMarginsAndSeparator)
{
    DpiScope dpi(96);
    CExtPaintManager& pm = InstalledManager();
    mfctest::Canvas canvas(300, 200);
    CExtCustomizeCmdScreenTip tip;
    tip.SetMainCaption(L"Synchronize");
    tip.SetMainText(L"Makes both sides equal");
    tip.SetMainImage(Image(RGB(200, 0, 0), 32, 40));
    tip.SetSecondaryCaption(L"More");
    tip.SetSecondaryText(L"Press F1 for help");
    tip.SetSecondaryImage(Image(RGB(0, 0, 200), 16, 16));
    CDC& dc = canvas.DC();
    // Captions have 3 pixels on each side, hence 6 and 6; body texts have 13 + 3 across and 3 + 3
    // down, hence 16 and 6.
    CSize cap1 = TextSize(pm, dc, true, tip.GetMainCaption()) + CSize(6, 6);
    CSize txt1 = TextSize(pm, dc, false, tip.GetMainText()) + CSize(16, 6);
    CSize cap2 = TextSize(pm, dc, true, tip.GetSecondaryCaption()) + CSize(6, 6);
    CSize txt2 = TextSize(pm, dc, false, tip.GetSecondaryText()) + CSize(16, 6);
    // The images with 2 pixels on each side: 32 x 40 takes 36 x 44, and 16 x 16 takes 20 x 20.
    CSize img1(36, 44), img2(20, 20);
    // In the first section the caption runs above both image and text, so the image widens only
    // the text row.
    CSize first(std::max(txt1.cx + img1.cx, cap1.cx), cap1.cy + std::max(txt1.cy, img1.cy));
    // In the second section the image stands beside caption and text together, so it adds to the
    // wider of them and competes with their summed height.
    CSize second(std::max(txt2.cx, cap2.cx) + img2.cx, std::max(txt2.cy + cap2.cy, img2.cy));
    CSize size;
    pm.MeasureScreenTip(size, dc, tip);
    // Each 10 is the content margin of 5 on two sides, and 11 is the separator band.
    EXPECT_EQ(CSize(10 + std::max(first.cx, second.cx), 10 + 11 + first.cy + second.cy), size);
    // Without the separator flag the band goes.
    tip.ModifyFlags(0, CExtCustomizeCmdScreenTip::flagSeparator);
    CSize plain;
    pm.MeasureScreenTip(plain, dc, tip);
    EXPECT_EQ(CSize(size.cx, size.cy - 11), plain);
    // One section alone has no band even with the flag.
    tip.ModifyFlags(CExtCustomizeCmdScreenTip::flagSeparator);
    // All three secondary parts must go, since any one of them would keep the second section.
    tip.SetSecondaryCaption(NULL);
    tip.SetSecondaryText(NULL);
    tip.SetSecondaryImage(CExtBitmap());
    CSize one;
    pm.MeasureScreenTip(one, dc, tip);
    EXPECT_EQ(CSize(10 + first.cx, 10 + first.cy), one);
}

TEST(ScreenTip, EmptyTipMeasuresNothingAndPaintsOnlyItsBackground)
{
    CExtPaintManager& pm = InstalledManager();
    CExtCustomizeCmdScreenTip tip;
    // A 0 x 0 image adds no size, so the tip still measures as empty.
    tip.SetMainImage(Image(RGB(9, 9, 9), 0, 0));
    mfctest::Canvas canvas(60, 40, RGB(1, 2, 3)), background(60, 40, RGB(1, 2, 3));
    // Starting from (7, 7) shows that the size is really overwritten with zero.
    CSize size(7, 7);
    EXPECT_EQ(CSize(0, 0), pm.MeasureScreenTip(size, canvas.DC(), tip));
    pm.PaintScreenTip(canvas.DC(), CRect(0, 0, 60, 40), tip);
    pm.PaintScreenTipBackground(background.DC(), CRect(0, 0, 60, 40), tip);
    for (int y = 0; y < 40; ++y)
        EXPECT_EQ(background.Row(y, pm.GetColor(COLOR_INFOBK)), canvas.Row(y, pm.GetColor(COLOR_INFOBK)));
    // The background: the info colour inside a frame of face and shadow.
    EXPECT_EQ(pm.GetColor(COLOR_INFOBK), background.Pixel(30, 20));
    EXPECT_EQ(pm.GetColor(COLOR_3DFACE), background.Pixel(0, 0));
    EXPECT_EQ(pm.GetColor(COLOR_3DSHADOW), background.Pixel(59, 39));
    // Nothing outside the clip.
    mfctest::Canvas clipped(60, 40, RGB(1, 2, 3));
    // The clip leaves only pixel (0, 0), while the tip starts at (5, 5), so all 2400 pixels must
    // keep their fill colour.
    clipped.DC().IntersectClipRect(0, 0, 1, 1);
    pm.PaintScreenTip(clipped.DC(), CRect(5, 5, 60, 40), tip);
    EXPECT_EQ(60 * 40, clipped.Count(RGB(1, 2, 3)));
}

// Where the separator line is: the row of its dark top edge, -1 for none.
int SeparatorRow(const mfctest::Canvas& canvas, int x, int cy)
{
    // The loop ends one row early because each step also reads the row below. Asking for dark
    // directly over light keeps a lone dark pixel from passing as the line.
    for (int y = 0; y + 1 < cy; ++y)
        if (canvas.Pixel(x, y) == kLineDark && canvas.Pixel(x, y + 1) == kLineLight)
            return y;
    return -1;
}

TEST(ScreenTip, SeparatorLineCentredInItsBand)
{
    CExtPaintManager& pm = InstalledManager();
    for (int nDpi : {96, 120}) {
        DpiScope dpi(nDpi);
        CExtCustomizeCmdScreenTip tip;
        // Read while the tip is still empty: the height follows the flag and the dpi, not the
        // sections present.
        int nBand = pm.GetScreenTipSeparatorHeight(tip);
        tip.SetMainCaption(L"Caption");
        tip.SetSecondaryText(L"Footer");
        mfctest::Canvas canvas(300, 200, RGB(1, 2, 3));
        CSize size;
        pm.MeasureScreenTip(size, canvas.DC(), tip);
        pm.PaintScreenTip(canvas.DC(), CRect(0, 0, size.cx, size.cy), tip);
        RECT m;
        pm.GetScreenTipContentMargins(m, tip);
        CSize cap = TextSize(pm, canvas.DC(), true, L"Caption");
        RECT part;
        pm.GetScreenTipPartMargins(part, true, true, tip);
        // The caption is all there is in the first section, so the band starts right after the
        // content margin, the caption and its own margins.
        int nBandTop = m.top + cap.cy + part.top + part.bottom;
        // Confirms that the dpi scope took effect: the band is 14 high at 120 dpi and 11 at 96.
        EXPECT_EQ(nBand == 14 ? 120 : 96, nDpi);
        // The line is two pixels high. A band of 11 leaves (11 - 2) / 2 = 4 rows above it and 5
        // below; a band of 14 leaves 6 on both sides.
        EXPECT_EQ(nBandTop + (nBand - 2) / 2, SeparatorRow(canvas, size.cx / 2, size.cy)) << nDpi;
        // Across the content width only.
        int y = SeparatorRow(canvas, size.cx / 2, size.cy);
        // Stops here on -1, which would send the pixel reads below outside the canvas.
        ASSERT_GE(y, 0);
        EXPECT_EQ(kLineDark, canvas.Pixel(m.left, y));
        EXPECT_NE(kLineDark, canvas.Pixel(m.left - 1, y));
        // The right margin starts at size.cx - m.right, so the line's last column is one less.
        EXPECT_EQ(kLineLight, canvas.Pixel(size.cx - m.right - 1, y + 1));
        EXPECT_NE(kLineLight, canvas.Pixel(size.cx - m.right, y + 1));

        tip.ModifyFlags(0, CExtCustomizeCmdScreenTip::flagSeparator);
        // A fresh canvas, since the first one already shows a line; the tip is measured again
        // because it is now shorter by the band.
        mfctest::Canvas none(300, 200, RGB(1, 2, 3));
        pm.MeasureScreenTip(size, none.DC(), tip);
        pm.PaintScreenTip(none.DC(), CRect(0, 0, size.cx, size.cy), tip);
        EXPECT_EQ(0, none.Count(kLineDark)) << nDpi;
        EXPECT_EQ(-1, SeparatorRow(none, size.cx / 2, size.cy));
    }
}

TEST(ScreenTip, ImagesAndTextsInTheirBoxes)
{
    DpiScope dpi(96);
    CExtPaintManager& pm = InstalledManager();
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
    CExtCustomizeCmdScreenTip tip;
    tip.SetMainCaption(L"Caption");
    tip.SetMainText(L"Body text");
    tip.SetMainImage(Image(red, 10, 12));
    tip.SetSecondaryText(L"Footer");
    tip.SetSecondaryImage(Image(blue, 8, 8));
    mfctest::Canvas canvas(300, 200, RGB(1, 2, 3));
    CSize size;
    pm.MeasureScreenTip(size, canvas.DC(), tip);
    pm.PaintScreenTip(canvas.DC(), CRect(0, 0, size.cx, size.cy), tip);
    CSize cap = TextSize(pm, canvas.DC(), true, L"Caption") + CSize(6, 6);
    // The first image below the caption, inside its 2-pixel margins.
    EXPECT_EQ(10 * 12, canvas.Count(red));
    // Content margin 5 plus image margin 2 puts the first red pixel in column 7; column 6 must
    // still be background.
    EXPECT_EQ(red, canvas.Pixel(5 + 2, 5 + cap.cy + 2));
    EXPECT_NE(red, canvas.Pixel(5 + 1, 5 + cap.cy + 2));
    // The second image at the left of its section, under the band.
    CSize txt1 = TextSize(pm, canvas.DC(), false, L"Body text") + CSize(16, 6);
    // Top margin, caption, then the taller of the body text and the image box of 12 + 4 = 16, then
    // the band of 11.
    int nSecond = 5 + cap.cy + std::max<LONG>(txt1.cy, 12 + 4) + 11;
    // The exact count shows that the image is painted once, at its own size and with nothing over
    // it.
    EXPECT_EQ(8 * 8, canvas.Count(blue));
    EXPECT_EQ(blue, canvas.Pixel(5 + 2, nSecond + 2));
    // The texts are in the info text colour.
    EXPECT_LT(0, canvas.Count(pm.GetColor(COLOR_INFOTEXT)));
}

TEST(ScreenTip, PaintingLeavesNoGdiObjectsBehind)
{
    CExtPaintManager& pm = InstalledManager();
    CExtCustomizeCmdScreenTip tip;
    tip.SetMainCaption(L"Caption");
    tip.SetMainText(L"Text");
    tip.SetMainImage(Image(RGB(200, 0, 0), 8, 8));
    tip.SetSecondaryText(L"Footer");
    mfctest::Canvas canvas(200, 120);
    auto paint = [&]() {
        CSize size;
        pm.MeasureScreenTip(size, canvas.DC(), tip);
        pm.PaintScreenTip(canvas.DC(), CRect(CPoint(0, 0), size), tip);
    };
    // One round before counting, so that objects made on first use and then kept are already in
    // the baseline.
    paint();
    int nBefore = qlmtest::CountGdiObjects();
    // A count of 0 would make the comparison at the end meaningless.
    ASSERT_GT(nBefore, 0);
    // Many rounds turn a leak of a single object per paint into a difference of 300.
    for (int i = 0; i < 300; ++i)
        paint();
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
}

TEST(Pictures, ScreenTip)
{
    DpiScope dpi(96);
    CExtPaintManager& pm = InstalledManager();
    const int cx = 420, cy = 200;
    mfctest::Canvas canvas(cx, cy, RGB(255, 255, 255));
    CExtCustomizeCmdScreenTip plain;
    // With only a main text this tip gets the tooltip-like layout; the rich one is painted below
    // it on the same canvas for comparison.
    plain.SetMainText(L"Synchronize the selected pair");
    CSize size;
    pm.MeasureScreenTip(size, canvas.DC(), plain);
    pm.PaintScreenTip(canvas.DC(), CRect(CPoint(10, 10), size), plain);

    CExtCustomizeCmdScreenTip rich;
    rich.SetMainCaption(L"Synchronize");
    rich.SetMainText(L"Copies new and changed files\nso that both sides are equal.");
    CExtBitmap image = Image(RGB(40, 120, 200), 32, 32);
    // One corner pixel gets alpha 0, so the picture also covers an image that is not opaque
    // throughout.
    image.SetPixelColorAndAlpha(0, 0, RGB(255, 255, 255), 0);
    rich.SetMainImage(image);
    rich.SetSecondaryCaption(L"Help");
    rich.SetSecondaryText(L"Press F1 for more.");
    rich.SetSecondaryImage(Image(RGB(230, 160, 30), 16, 16));
    pm.MeasureScreenTip(size, canvas.DC(), rich);
    pm.PaintScreenTip(canvas.DC(), CRect(CPoint(10, 50), size), rich);
    std::wstring path = qlmtest::PicturePath(L"paint", L"screen-tip.png");
    // Only the writing of the file is checked; the picture itself is compared with nothing.
    EXPECT_TRUE(qlmtest::WritePngFromDC(path, canvas.Handle(), cx, cy, 2));
}

}  // namespace
