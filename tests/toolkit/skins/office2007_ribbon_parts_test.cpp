// The ribbon page, separators, the bar's bottom lines, group margins, the
// group dialog launcher and the first release's group caption shadow of the
// Office 2007 and 2010 skins: the edition's images where they are, nothing
// (page, separators) or the base painting (launcher) where they are not.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtBarButton.h"
#include "ExtPaintManagerSkins.h"
#include "ExtRibbonButtonGroup.h"
#include "GdiObjectCount.h"
#include "GreyFaceColors.h"
#include "Office2007PaintTest.h"

namespace {

using mfctest::Canvas;

using skintest::Built;

class Office2007RibbonParts : public skintest::GreyFaceTest {};

// The size shared by the canvases below. A new canvas is white, so a count of 120 * 90 = 10800
// white pixels means that nothing was drawn.
const int kPartCx = 120, kPartCy = 90;

// Counts differing pixels within the shared size, so both canvases must be at least that large. A
// result of 0 means equal in every pixel, not just similar.
int PartDifferences(const Canvas& a, const Canvas& b)
{
    int n = 0;
    for (int y = 0; y < kPartCy; ++y)
        for (int x = 0; x < kPartCx; ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

// An expanded ribbon group with the caption the test gives.
class CaptionedGroup : public CExtRibbonButtonGroup {
public:
    // Gives the caption that the skin asks the group for, so no command or node has to be set up.
    CString GetText() const override { return m_strText; }
    CString m_strText;
};

}  // namespace

TEST_F(Office2007RibbonParts, ThePageImageReachesAPixelLowerWithoutSegoeUi)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    ASSERT_FALSE(skin.m_bmpRibbonPage.IsEmpty());
    // The image needs a bottom border of at least 2 pixels before the one-pixel shift is examined.
    ASSERT_LT(1, skin.m_rcRibbonPageBorders.bottom);
    const CRect rc(4, 4, 110, 80);
    Canvas ours(kPartCx, kPartCy), expected(kPartCx, kPartCy), unshifted(kPartCx, kPartCy);
    skin.PaintRibbonPage(ours.DC(), rc, NULL);
    // The bottom is 81 where rc ends at 80: the image is stretched a pixel further down, while its
    // top stays in place.
    skin.m_bmpRibbonPage.AlphaBlendSkinWhole(expected.Handle(), CRect(4, 4, 110, 81), skin.m_rcRibbonPageBorders, 2,
                                             true, false, 255);
    skin.m_bmpRibbonPage.AlphaBlendSkinWhole(unshifted.Handle(), rc, skin.m_rcRibbonPageBorders, 2, true, false, 255);
    EXPECT_EQ(0, PartDifferences(ours, expected));
    // Shows that the extra pixel can be seen at all. If both drawings were alike, the equality
    // above would also hold for a skin that does not shift.
    EXPECT_LT(0, PartDifferences(ours, unshifted));
    // No page image: nothing.
    skin.m_bmpRibbonPage.Empty();
    Canvas none(kPartCx, kPartCy);
    skin.PaintRibbonPage(none.DC(), rc, NULL);
    EXPECT_EQ(kPartCx * kPartCy, none.Count(RGB(255, 255, 255)));
}

TEST_F(Office2007RibbonParts, SeparatorsKeepTheirImagesThicknessCentred)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    const struct {
        const char* sCase;
        CRect rc;
        bool bWide;
    } rows[] = {{"wide", CRect(10, 20, 100, 40), true}, {"tall", CRect(30, 5, 50, 85), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sCase);
        // The wider rectangle takes the horizontal image and the taller one the vertical. This is
        // a reference to the skin's own bitmap, so emptying it below changes what the skin paints.
        CExtBitmap& bmp = row.bWide ? skin.m_bmpRibbonSeparatorH : skin.m_bmpRibbonSeparatorV;
        ASSERT_FALSE(bmp.IsEmpty());
        const CSize size = bmp.GetSize();
        CRect rcDraw = row.rc;
        if (row.bWide) {
            // Only the thickness is taken from the image; the length follows the rectangle. In a
            // height of 20 an image 3 high starts at 20 + 17 / 2 = 28, so the odd pixel is left
            // below it.
            rcDraw.top += (row.rc.Height() - size.cy) / 2;
            rcDraw.bottom = rcDraw.top + size.cy;
        } else {
            rcDraw.left += (row.rc.Width() - size.cx) / 2;
            rcDraw.right = rcDraw.left + size.cx;
        }
        Canvas ours(kPartCx, kPartCy), expected(kPartCx, kPartCy);
        skin.PaintRibbonSeparator(ours.DC(), row.rc);
        bmp.AlphaBlendSkinWhole(expected.Handle(), rcDraw,
                                row.bWide ? skin.m_rcRibbonSeparatorBordersH : skin.m_rcRibbonSeparatorBordersV,
                                row.bWide ? skin.m_nRibbonSeparatorModeH : skin.m_nRibbonSeparatorModeV, true, false,
                                255);
        EXPECT_EQ(0, PartDifferences(ours, expected));
        // Rules out the case where both canvases are equal because neither was drawn on.
        EXPECT_GT(kPartCx * kPartCy, ours.Count(RGB(255, 255, 255)));
        bmp.Empty();
        Canvas none(kPartCx, kPartCy);
        skin.PaintRibbonSeparator(none.DC(), row.rc);
        EXPECT_EQ(kPartCx * kPartCy, none.Count(RGB(255, 255, 255)));
    }
}

TEST_F(Office2007RibbonParts, TheBarEndsInItsTwoBottomLines)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // The bottom edge is exclusive: the bar's last row is 59, and row 60 must stay white.
    const CRect rc(0, 0, kPartCx, 60);
    const COLORREF red = RGB(200, 0, 0), green = RGB(0, 150, 0), white = RGB(255, 255, 255);
    const struct {
        // COLORREF(-1) stands for no line. The third case shows that the upper line depends on the
        // lower: with no bottom colour the green one is left out too.
        COLORREF clrBottom, clrAbove;
        COLORREF clrRow59, clrRow58, clrRow57;
    } rows[] = {{red, green, red, green, white}, {red, COLORREF(-1), red, white, white},
                {COLORREF(-1), green, white, white, white}};
    for (const auto& row : rows) {
        // Index 0 is the last row of the bar and index 1 the row above it.
        skin.m_clrRibbonBarBottomLine[0] = row.clrBottom;
        skin.m_clrRibbonBarBottomLine[1] = row.clrAbove;
        Canvas canvas(kPartCx, kPartCy);
        skin.PaintRibbonBarBackground(canvas.DC(), rc);
        EXPECT_EQ(row.clrRow59, canvas.Pixel(5, 59));
        // Read at the last column, while the other rows are read near the left edge, so a line
        // that stops short on the right is noticed.
        EXPECT_EQ(row.clrRow58, canvas.Pixel(kPartCx - 1, 58));
        EXPECT_EQ(row.clrRow57, canvas.Pixel(5, 57));
        EXPECT_EQ(white, canvas.Pixel(5, 60));
    }
}

TEST_F(Office2007RibbonParts, GroupMarginsAndCaptionPlaceAreTheEditions)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    RECT rcMargins = {9, 9, 9, 9};
    skin.GetRibbonGroupMargins(&rcMargins);
    EXPECT_EQ(CRect(skin.m_rcRibbonGroupMargins), CRect(rcMargins));
    EXPECT_TRUE(skin.RibbonIsGroupCaptionAtTop());
    // The lowest bit of the flags alone decides where the caption goes; the method reads it at
    // each call, so the change shows at once.
    skin.m_dwRibbonFlags &= ~0x01;
    EXPECT_FALSE(skin.RibbonIsGroupCaptionAtTop());
    // Changed after a first call, to show that the margins are read from the member each time and
    // not remembered.
    skin.m_rcRibbonGroupMargins = {2, 2, 2, 0};
    skin.GetRibbonGroupMargins(&rcMargins);
    EXPECT_EQ(CRect(2, 2, 2, 0), CRect(rcMargins));
}

TEST_F(Office2007RibbonParts, TheDialogLauncherTakesTheRowOfItsState)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    ASSERT_TRUE(skin.HasDialogLauncherImage());
    CExtBarButton button;
    const CRect rc(10, 10, 30, 26);
    button.SetRect(rc);
    SIZE size = {};
    skin.GetRibbonDialogLauncherSize(&size, &button);
    // The width comes from the image, but the height is a fixed 12, not the height of an image
    // row; each is scaled for its own axis.
    EXPECT_EQ(skin.ScaleDpi(skin.m_bmpRibbonDialogLauncher.GetSize().cx, 0), size.cx);
    EXPECT_EQ(skin.ScaleDpi(12, 1), size.cy);
    const struct {
        const char* sCase;
        bool bDisabled, bPressed, bHover;
        // Disabled wins over pressed, and pressed over hover: the last case sets all three and
        // still takes row 0.
        int nRow;
    } rows[] = {{"normal", false, false, false, 0},
                {"hovered", false, false, true, 1},
                {"pressed", false, true, true, 2},
                {"disabled", true, true, true, 0}};
    const int nHeight = skin.m_nRibbonDialogLauncherRowHeight;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sCase);
        // The styles are cleared first because ModifyStyle is given only bits to add; without
        // this, the pressed bit of one case would last into the next.
        button.SetStyle(0);
        button.ModifyStyle((row.bDisabled ? UINT(CExtBarButton::styleDisabled) : 0u) |
                           (row.bPressed ? UINT(CExtBarButton::stylePressed) : 0u));
        button.SetHover(row.bHover);
        Canvas ours(kPartCx, kPartCy), expected(kPartCx, kPartCy);
        skin.PaintRibbonDialogLauncher(ours.DC(), &button);
        // The stretch mode affects the resulting pixels, so the expected drawing has to use
        // HALFTONE as well to match exactly. The old mode is put back afterwards.
        const int nOldMode = ::SetStretchBltMode(expected.Handle(), HALFTONE);
        skin.m_bmpRibbonDialogLauncher.AlphaBlendSkin(
            expected.Handle(), rc,
            CRect(0, row.nRow * nHeight, skin.m_bmpRibbonDialogLauncher.GetSize().cx, (row.nRow + 1) * nHeight),
            skin.m_rcRibbonDialogLauncherBorders, 2, true, true, 255);
        ::SetStretchBltMode(expected.Handle(), nOldMode);
        EXPECT_EQ(0, PartDifferences(ours, expected));
    }
    // A row member missing: the base size and painting.
    button.SetStyle(0);
    button.SetHover(false);
    // One missing row is enough to give up the image for all states, so a normal button also falls
    // back to the base size.
    skin.m_nRibbonDialogLauncherRowPressed = -1;
    EXPECT_FALSE(skin.HasDialogLauncherImage());
    skin.GetRibbonDialogLauncherSize(&size, &button);
    SIZE sizeBase = {};
    skin.CExtPaintManager::GetRibbonDialogLauncherSize(&sizeBase, &button);
    EXPECT_EQ(sizeBase.cx, size.cx);
    EXPECT_EQ(sizeBase.cy, size.cy);
}

TEST_F(Office2007RibbonParts, ManyPaintsKeepTheGdiCountFlat)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CExtBarButton button;
    button.SetRect(CRect(10, 10, 30, 26));
    // With a colour set here the bar painting has at least one line to draw, so that its drawing
    // objects are part of the count.
    skin.m_clrRibbonBarBottomLine[0] = RGB(1, 2, 3);
    auto paintAll = [&] {
        // A canvas per round, so its own bitmap and context must be released each time too.
        Canvas canvas(kPartCx, kPartCy);
        skin.PaintRibbonPage(canvas.DC(), CRect(0, 0, 100, 80), NULL);
        skin.PaintRibbonSeparator(canvas.DC(), CRect(10, 10, 100, 20));
        skin.PaintRibbonBarBackground(canvas.DC(), CRect(0, 0, 100, 80));
        skin.PaintRibbonDialogLauncher(canvas.DC(), &button);
    };
    // The first round creates what the skin or system keeps for later; counting starts after it.
    paintAll();
    const int nBefore = qlmtest::CountGdiObjects();
    const int nPaints = 200;
    for (int i = 0; i < nPaints; ++i)
        paintAll();
    // The limit is 200 / 10 = 20 objects, well below the 200 that a single leak per round would
    // leave.
    EXPECT_LT(qlmtest::CountGdiObjects() - nBefore, nPaints / 10);
}

TEST_F(Office2007RibbonParts, TheFirstReleasesGroupCaptionDrawsItsShadowFirst)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    const CPoint ptOffset = pSkin->m_ptRibbonGroupCaptionShadowOffset;
    // With no offset the shadow would lie wholly under the text and could not be told from a
    // missing one.
    ASSERT_NE(CPoint(0, 0), ptOffset);
    // Pure colours the artwork does not use, so each pixel tells who drew it.
    const COLORREF clrText = RGB(255, 0, 0), clrShadow = RGB(0, 0, 255);
    pSkin->m_clrRibbonGroupCaptionText = clrText;
    const CRect rcGroup(4, 4, kPartCx - 4, kPartCy - 4);
    CaptionedGroup group;
    group.m_strText = _T("Clipboard");
    // Sets the skin's shadow colour and then paints; COLORREF(-1) means no shadow. The first
    // drawing thus shows where the text alone goes, and the second is compared with it.
    auto paint = [&](Canvas& canvas, COLORREF clrShadowOrNone) {
        pSkin->m_clrRibbonGroupCaptionShadow = clrShadowOrNone;
        pSkin->PaintRibbonGroupButton(canvas.DC(), rcGroup, &group);
    };
    Canvas textOnly(kPartCx, kPartCy), ours(kPartCx, kPartCy);
    paint(textOnly, COLORREF(-1));
    paint(ours, clrShadow);
    ASSERT_EQ(0, textOnly.Count(clrShadow));
    // The bounds are checked here because callers subtract the shadow offset, which can lead
    // outside the canvas near its edges.
    auto isText = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kPartCx && y < kPartCy && textOnly.Pixel(x, y) == clrText;
    };
    // Where a text pixel lies over a shadow pixel the text must win: such
    // places exist for this caption.
    int nTextPixels = 0, nOverShadow = 0, nTextLost = 0;
    for (int y = 0; y < kPartCy; ++y) {
        for (int x = 0; x < kPartCx; ++x) {
            if (!isText(x, y))
                continue;
            ++nTextPixels;
            // A shadow pixel at (x, y) comes from the text pixel at (x, y) minus the offset. With
            // an offset of (1, 1), text at (10, 10) puts its shadow at (11, 11); if text is there
            // too, the two overlap.
            if (isText(x - ptOffset.x, y - ptOffset.y))
                ++nOverShadow;
            if (ours.Pixel(x, y) != clrText)
                ++nTextLost;
        }
    }
    ASSERT_LT(0, nTextPixels);
    // Without an overlap the order of drawing would make no difference, and the check after this
    // would pass either way.
    ASSERT_LT(0, nOverShadow);
    EXPECT_EQ(0, nTextLost);
    // The shadow shows where the text is not, moved by the skin's offset.
    int nShadow = 0, nShadowAstray = 0;
    for (int y = 0; y < kPartCy; ++y) {
        for (int x = 0; x < kPartCx; ++x) {
            if (ours.Pixel(x, y) != clrShadow)
                continue;
            ++nShadow;
            // A shadow pixel is astray if no text pixel lies one offset back from it, or if it
            // shows where the text should cover it.
            if (!isText(x - ptOffset.x, y - ptOffset.y) || isText(x, y))
                ++nShadowAstray;
        }
    }
    // At least one shadow pixel must be found, or the count of astray ones would be 0 for a shadow
    // that was never drawn.
    EXPECT_LT(0, nShadow);
    EXPECT_EQ(0, nShadowAstray);
    // Takes the skin out of the global holder so that it does not stay in force for later tests;
    // pSkin is not used after this.
    g_PaintManagerHolder.InstallPaintManager(NULL);
}
