// The Office 2007 ribbon gallery, file button, quick access toolbar and
// frame pieces: the file button straight from its image row or resampled,
// the gallery's scroll buttons stacked by their row heights, its fill
// lighter and its popup button hot while its popup is open, item highlights by state, the quick access band and overflow button from their
// images, the skin's style values, and the frame's second region kept once
// and handed out as copies; without an image the base look stays.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "PlainColors.h"
#include "ExtPaintManagerSkins.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonGalleryButton.h"
#include "ExtRibbonGalleryWnd.h"
#include "GdiObjectCount.h"
#include "GreyFaceColors.h"
#include "Office2007PaintTest.h"

#include <cstdlib>

namespace {

using mfctest::Canvas;
using skintest::Built;

// Adds nothing to GreyFaceTest but the name the tests group under. Each test builds its own skin
// object and changes that skin's images, colours and row numbers directly, so one test's changes
// to a skin don't carry over to the next.
class Office2007RibbonGalleryQat : public skintest::GreyFaceTest {};

using plaincolors::kWhite;

// An image of the size with one colour per row of nRowHeight pixels.
void FillRows(CExtBitmap& bmp, int cx, int nRowHeight, std::initializer_list<COLORREF> rows)
{
    // The image's height follows from the number of colours: three colours at a row height of 10
    // give 30 pixel rows.
    const int nRows = (int)rows.size();
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on with the image unfilled.
    ASSERT_TRUE(bmp.CreateFilled(kWhite, CSize(cx, nRowHeight * nRows)));
    int nRow = 0;
    for (COLORREF clr : rows) {
        // Colour n covers y from n * nRowHeight up to, but not including, (n + 1) * nRowHeight; at
        // a height of 10 the second colour takes 10 to 19.
        for (int y = nRow * nRowHeight; y < (nRow + 1) * nRowHeight; ++y)
            for (int x = 0; x < cx; ++x)
                bmp.SetPixelColorAndAlpha(x, y, clr, 255);
        ++nRow;
    }
}

}  // namespace

// Builds the expected picture by hand from the image's first row and compares it with the skin's
// own painting pixel by pixel, once at the row's size and once at double size.
TEST_F(Office2007RibbonGalleryQat, TheFileButtonIsDrawnStraightFromARowOrResampled)
{
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
    const int kRow = 10, kWidth = 12;
    // Three strongly different rows, so that a paint taking the wrong row can't pass the
    // comparison with the first one.
    FillRows(skin.m_bmpRibbonFileButton, kWidth, kRow, {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)});
    skin.m_nRibbonFileButtonRowHeight = kRow;
    // The normal row's left half dark, so that resampling shows at the edge.
    for (int y = 0; y < kRow; ++y)
        for (int x = 0; x < kWidth / 2; ++x)
            skin.m_bmpRibbonFileButton.SetPixelColorAndAlpha(x, y, RGB(40, 0, 0), 255);
    // Neither hovered nor pressed, which is why the first row is the one expected throughout.
    CExtRibbonButtonFile button;
    struct Case {
        const char* strName;
        CRect rc;
    };
    // The first rectangle is 12 x 10, exactly one row; the second is 24 x 20.
    const Case cases[] = {{"one row's size", CRect(5, 5, 5 + kWidth, 5 + kRow)},
                          {"twice as large", CRect(5, 5, 5 + 2 * kWidth, 5 + 2 * kRow)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        button.SetRect(c.rc);
        // The normal row, drawn as the skin would draw one row's size; a
        // larger rectangle gets a resampled copy of the row.
        CExtBitmap bmpRow;
        // Only the top 10 pixel rows, so that the copy holds nothing of the row below that
        // resampling could blend in at the lower edge.
        const RECT rcRow = {0, 0, kWidth, kRow};
        ASSERT_TRUE(bmpRow.AssignFromRect(skin.m_bmpRibbonFileButton, &rcRow));
        // At the row's own size the copy stays as it is. Otherwise it is brought to the button's
        // size first, so that the blend below copies pixel for pixel and the filter alone decides
        // the result.
        if (c.rc.Width() != kWidth) {
            ASSERT_TRUE(bmpRow.Scale(c.rc.Width(), c.rc.Height(), CExtBitmap::Filter(CExtBitmap::Filter::gaussian)));
        }
        Canvas ours(40, 40), expected(40, 40);
        EXPECT_TRUE(skin.PaintRibbonFileButtonInCaption(ours.DC(), &button));
        // The source is the whole copy and the borders are zero, so no edge is held back from the
        // drawing.
        bmpRow.AlphaBlendSkin(expected.Handle(), c.rc, CRect(CPoint(0, 0), bmpRow.GetSize()), CRect(0, 0, 0, 0), 2,
                              true, true, 255);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(expected.Pixel(x, y), ours.Pixel(x, y)) << x << "," << y;
        // Two pixels from the right edge lies in the half that stayed RGB(200, 0, 0): in the small
        // case x is 15, image column 10, while the dark half ends at column 5.
        EXPECT_EQ(RGB(200, 0, 0), ours.Pixel(c.rc.right - 2, c.rc.CenterPoint().y));
        // A plain stretch of the row is not what a larger button shows.
        Canvas stretched(40, 40);
        // The same blend, but straight from the image's first row to the button's rectangle,
        // leaving any enlarging to the blend itself.
        skin.m_bmpRibbonFileButton.AlphaBlendSkin(stretched.Handle(), c.rc, rcRow, CRect(0, 0, 0, 0), 2, true, true,
                                                  255);
        // Each comparison adds 0 or 1, so this counts the pixels that differ. At one row's size
        // there must be none; at double size the change from dark to red gives the two methods
        // away.
        int nDiffering = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                nDiffering += stretched.Pixel(x, y) != ours.Pixel(x, y);
        if (c.rc.Width() == kWidth)
            EXPECT_EQ(0, nDiffering);
        else
            EXPECT_LT(0, nDiffering);
    }
    // Repeated resampled paints leave no GDI object behind.
    Canvas canvas(40, 40);
    // One paint before counting, so that objects made once on first use aren't taken for a leak.
    // The button still has the larger rectangle of the last case, so these paints go through the
    // resampling.
    skin.PaintRibbonFileButtonInCaption(canvas.DC(), &button);
    const int nBefore = qlmtest::CountGdiObjects();
    for (int i = 0; i < 20; ++i)
        skin.PaintRibbonFileButtonInCaption(canvas.DC(), &button);
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
    // No image: the ribbon keeps its plain file button.
    skin.m_bmpRibbonFileButton.Empty();
    // Both calls answer false without an image, which tells the caller that the skin did not do
    // the work.
    EXPECT_FALSE(skin.PaintRibbonFileButtonInCaption(canvas.DC(), &button));
    EXPECT_FALSE(skin.LayoutRibbonFileButtonInCaption(canvas.DC(), NULL, &button));
}

// The layout takes its size from the image: the full width and the height of one row, not of all
// three.
TEST_F(Office2007RibbonGalleryQat, TheFileButtonInTheCaptionTakesTheImagesSize)
{
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
    FillRows(skin.m_bmpRibbonFileButton, 30, 26, {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)});
    skin.m_nRibbonFileButtonRowHeight = 26;
    CExtRibbonButtonFile button;
    Canvas canvas(10, 10);
    // The layout needs no ribbon here; NULL is passed for it.
    EXPECT_TRUE(skin.LayoutRibbonFileButtonInCaption(canvas.DC(), NULL, &button));
    // The expected size goes through the skin's own scaling, 0 for the width and 1 for the height,
    // so the test doesn't depend on the DPI it runs at.
    const CSize size(skin.ScaleDpi(30, 0), skin.ScaleDpi(26, 1));
    EXPECT_EQ(size, button.GetSize());
    // The layout gives the button a rectangle at the origin, not only a size.
    EXPECT_EQ(CRect(CPoint(0, 0), size), button.GetRect());
}

// Paints a real scroll bar window and samples one pixel inside each expected band, then repeats it
// without the middle image to show that the bands close up.
TEST_F(Office2007RibbonGalleryQat, GalleryScrollButtonsStackByTheirRowHeights)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    const COLORREF up = RGB(200, 0, 0), down = RGB(0, 200, 0), menu = RGB(0, 0, 200), back = RGB(9, 9, 9);
    // Row heights below 0: 21, 19 and 20 pixels; one row per state.
    skin.m_nRibbonGalleryScrollButtonRowHeight = -1;
    // With the negative row height each image's own height counts, so the bands are up at 0 to 20,
    // down at 21 to 39, menu at 40 to 59 and background from 60 on.
    FillRows(skin.m_bmpRibbonGalleryScrollUp, 15, 21, {up});
    FillRows(skin.m_bmpRibbonGalleryScrollDown, 15, 19, {down});
    FillRows(skin.m_bmpRibbonGalleryScrollMenu, 15, 20, {menu});
    // Each image has a single row, so every state must point to row 0.
    skin.m_nRibbonGalleryScrollRowDisabled = skin.m_nRibbonGalleryScrollRowNormal = 0;
    skin.m_nRibbonGalleryScrollRowHover = skin.m_nRibbonGalleryScrollRowPressed = 0;
    skin.m_rcRibbonGalleryScrollButtonBorders = CRect(0, 0, 0, 0);
    skin.m_clrRibbonGalleryScrollBack = back;
    // The scroll bar is a child window and needs a parent; the host is never shown.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    CExtRibbonGalleryInplaceScrollBar bar;
    // 90 pixels high against 60 pixels of buttons, which leaves 30 at the bottom for the
    // background.
    ASSERT_TRUE(bar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 15, 90), &host, 100));
    struct Case {
        const char* strName;
        bool bDownImage;
        // The colour at the given rows.
        int y;
        COLORREF clr;
    };
    // The order matters: the case without the down image has to stay last, because the image is
    // emptied and never filled again. Its y of 30 is green in the second case and then falls to
    // the menu, which now starts at 21.
    const Case cases[] = {
        {"up from the top", true, 10, up},
        {"down below it", true, 30, down},
        {"menu below that", true, 50, menu},
        {"the rest is the background", true, 70, back},
        {"without the down image the menu follows up", false, 30, menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        if (!c.bDownImage)
            skin.m_bmpRibbonGalleryScrollDown.Empty();
        Canvas canvas(20, 100);
        skin.PaintRibbonGalleryScrollBar(canvas.DC(), &bar);
        EXPECT_EQ(c.clr, canvas.Pixel(7, c.y));
    }
    // Repainting (images and the push-button fallback) leaves no GDI
    // object behind.
    Canvas canvas(20, 100);
    // A first paint before counting, so that one-time objects don't show up as a difference.
    skin.PaintRibbonGalleryScrollBar(canvas.DC(), &bar);
    const int nBefore = qlmtest::CountGdiObjects();
    for (int i = 0; i < 20; ++i)
        skin.PaintRibbonGalleryScrollBar(canvas.DC(), &bar);
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
    bar.DestroyWindow();
    host.DestroyWindow();
}

// Feeds the painter hand-made items in each state and looks at the pixel in the middle. The
// gallery has no window and doesn't hold these items.
TEST_F(Office2007RibbonGalleryQat, GalleryItemsAreHighlightedByTheirState)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    const COLORREF hover = RGB(200, 0, 0), selected = RGB(0, 200, 0), both = RGB(0, 0, 200);
    // The first row has a colour that no case expects: a plain item must stay white, so painting
    // this row for it would show.
    FillRows(skin.m_bmpRibbonGalleryItem, 20, 10, {RGB(1, 1, 1), hover, selected, both});
    skin.m_nRibbonGalleryItemRowHeight = 10;
    // Sends each of the four entries to the row of the same number, so row 1 is hover, 2 is
    // selected and 3 is both.
    for (int i = 0; i < 4; ++i)
        skin.m_arrRibbonGalleryItemRows[i] = i;
    skin.m_rcRibbonGalleryItemBorders = CRect(0, 0, 0, 0);
    CExtRibbonGalleryWnd gallery;
    typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;
    // Linked by hand into root, group and item, so that the painter and the font lookup can tell
    // the level of each from its parents.
    Item root(NULL), group(NULL), item(NULL);
    group.m_pParent = &root;
    item.m_pParent = &group;
    item.m_dwState = CExtToolBoxWnd::itemVisible;
    struct Case {
        const char* strName;
        DWORD dwState;
        COLORREF clr;
    };
    // An item must be both visible and enabled to be highlighted; the last two cases each leave
    // one of these out and stay white although hot.
    const DWORD kOn = CExtToolBoxWnd::itemVisible | CExtToolBoxWnd::itemEnabled;
    const Case cases[] = {
        {"plain", kOn, kWhite},
        {"hovered", kOn | CExtToolBoxWnd::itemHot, hover},
        {"selected", kOn | CExtToolBoxWnd::itemSelected, selected},
        {"pressed counts as selected", kOn | CExtToolBoxWnd::itemPressed, selected},
        {"selected and hovered", kOn | CExtToolBoxWnd::itemSelected | CExtToolBoxWnd::itemHot, both},
        {"disabled", CExtToolBoxWnd::itemVisible | CExtToolBoxWnd::itemHot, kWhite},
        {"hidden", CExtToolBoxWnd::itemEnabled | CExtToolBoxWnd::itemHot, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        item.m_dwState = c.dwState;
        Canvas canvas(40, 40);
        // The call returns true even where nothing is drawn, so only the pixel tells whether there
        // was a highlight. The item travels as a pointer in an LPARAM.
        EXPECT_TRUE(skin.PaintRibbonGalleryItem(canvas.DC(), CRect(5, 5, 35, 35), &gallery, (LPARAM)&item));
        EXPECT_EQ(c.clr, canvas.Pixel(20, 20));
    }
    // Group captions are bold, items plain.
    EXPECT_EQ((HFONT)skin.m_FontBold.GetSafeHandle(), skin.GetRibbonGalleryItemFont(&gallery, (LPARAM)&group));
    // The item still carries the hidden state of the last case, which makes no difference to its
    // font.
    EXPECT_EQ((HFONT)skin.m_FontNormal.GetSafeHandle(), skin.GetRibbonGalleryItemFont(&gallery, (LPARAM)&item));
}

// Covers two separate images, the band and the overflow button, each first with its image and then
// with the image emptied.
TEST_F(Office2007RibbonGalleryQat, TheQuickAccessBandBelowAndTheOverflowButtonComeFromTheirImages)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    const COLORREF band = RGB(20, 120, 220);
    FillRows(skin.m_bmpRibbonQatBelow, 8, 8, {band});
    skin.m_rcRibbonQatBelowBorders = CRect(0, 0, 0, 0);
    Canvas canvas(60, 30);
    // The band runs from y 4 to 27, so the sample at 10 is inside it and the one at 2 above it,
    // where nothing may be painted.
    skin.PaintRibbonBackgroundExtra(canvas.DC(), CRect(0, 4, 60, 28));
    EXPECT_EQ(band, canvas.Pixel(30, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(30, 2));
    skin.m_bmpRibbonQatBelow.Empty();
    Canvas none(60, 30);
    skin.PaintRibbonBackgroundExtra(none.DC(), CRect(0, 4, 60, 28));
    // Without the image not a single pixel of the 60 x 30 canvas is touched.
    EXPECT_EQ(60 * 30, none.Count(kWhite));

    // The overflow button: the image's width and row height; rows by state.
    const COLORREF normal = RGB(200, 0, 0), hot = RGB(0, 200, 0), pressed = RGB(0, 0, 200);
    FillRows(skin.m_bmpRibbonQatExpand, 13, 18, {normal, hot, pressed});
    skin.m_nRibbonQatExpandRowHeight = 18;
    skin.m_rcRibbonQatExpandBorders = CRect(0, 0, 0, 0);
    CExtRibbonButtonQuickAccessContentExpand button;
    EXPECT_TRUE(skin.MeasureRibbonQatbExpandButton(canvas.DC(), &button));
    EXPECT_EQ(CSize(skin.ScaleDpi(13, 0), skin.ScaleDpi(18, 1)), button.GetSize());
    // Exactly 13 x 18, one row of the image, with the sample at 16,14 near its middle.
    button.SetRect(CRect(10, 5, 23, 23));
    struct Case {
        const char* strName;
        bool bHover, bPressed;
        COLORREF clr;
    };
    // The pressed case is hovered as well, so it also shows that pressed wins over hover.
    const Case cases[] = {
        {"normal", false, false, normal}, {"hovered", true, false, hot}, {"pressed", true, true, pressed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        button.SetHover(c.bHover);
        // The first argument adds style bits and the second removes them, so each case sets or
        // clears the pressed bit whatever the case before left.
        button.ModifyStyle(c.bPressed ? UINT(CExtBarButton::stylePressed) : 0u,
                           c.bPressed ? 0u : UINT(CExtBarButton::stylePressed));
        Canvas drawn(40, 30);
        EXPECT_TRUE(skin.PaintRibbonQatbExpandButton(drawn.DC(), &button));
        EXPECT_EQ(c.clr, drawn.Pixel(16, 14));
    }
    // Without the image: the base size.
    skin.m_bmpRibbonQatExpand.Empty();
    EXPECT_TRUE(skin.MeasureRibbonQatbExpandButton(canvas.DC(), &button));
    // The height goes from the image's 18 back to 22 before scaling, so the size measured earlier
    // doesn't linger in the button.
    EXPECT_EQ(CSize(skin.ScaleDpi(13, 0), skin.ScaleDpi(22, 1)), button.GetSize());
}

// Gives each field a value of its own, so that a getter reading the wrong field is noticed, and
// then repeats the calls in high contrast.
TEST_F(Office2007RibbonGalleryQat, StyleValuesAndTrailingRoomAreTheSkinsUnlessHighContrast)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    skin.m_nRibbonStyleValue = 1;
    skin.m_nRibbonCaptionStyleValue = 3;
    skin.m_nRibbonQatCaptionTrailingSpace = 4;
    skin.m_nRibbonQatCaptionTrailingSpaceComposed = 9;
    skin.m_nRibbonMinimizedExtraHeight = 2;
    EXPECT_EQ(1, skin.GetRibbonQatbBandOffset(NULL));
    EXPECT_EQ(2, skin.GetRibbonMinimizedHeight(NULL));
    EXPECT_EQ(3, skin.GetRibbonTabBandExtraHeight(NULL));
    // The flag picks between the two trailing widths: false gives the plain one, true the composed
    // one.
    EXPECT_EQ(4, skin.GetRibbonCaptionQatbEndWidth(false));
    EXPECT_EQ(9, skin.GetRibbonCaptionQatbEndWidth(true));
    // A white button face puts the skin into high contrast. Its fields keep their values, yet the
    // getters now answer 0.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    EXPECT_EQ(0, skin.GetRibbonQatbBandOffset(NULL));
    EXPECT_EQ(0, skin.GetRibbonTabBandExtraHeight(NULL));
    EXPECT_EQ(0, skin.GetRibbonCaptionQatbEndWidth(true));
    EXPECT_EQ(0, skin.GetRibbonMinimizedHeight(NULL));
    // The grey face has to be back before the editions are checked; in high contrast each getter
    // would give 0 whatever the edition's default is.
    skintest::UseGreyFaceAt32Bits();
    // The editions' own defaults: the first release centres the band
    // below, the others pack it from the left.
    for (const char* sClass : skintest::Office2007Classes()) {
        SCOPED_TRACE(sClass);
        auto pSkin = skintest::CreateSkin<CExtPaintManagerOffice2007_Impl>(sClass);
        ASSERT_NE(nullptr, pSkin);
        EXPECT_EQ(pSkin->m_nRibbonStyleValue, pSkin->GetRibbonQatbBandOffset(NULL));
    }
}

// Follows three handles, the skin's kept region and the two copies given out, to show that the
// kept one is neither handed out nor rebuilt.
TEST_F(Office2007RibbonGalleryQat, TheSecondFrameRegionIsBuiltOnceAndHandedOutAsCopies)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // A 10 x 10 shape whose top-left 2 x 2 corner is the sizing spot (green);
    // the region is those pixels.
    ASSERT_TRUE(skin.m_bmpNcFrameShape.CreateFilled(RGB(255, 255, 255), CSize(10, 10)));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            skin.m_bmpNcFrameShape.SetPixelColorAndAlpha(x, y, RGB(0, 255, 0), 255);
    // As large as the shape image, so each pixel of the shape stands for one pixel of the window.
    const CRect rcWnd(0, 0, 10, 10);
    HRGN hFirst = skin.CreateNcFrameRegionEx(rcWnd, NULL);
    ASSERT_NE(nullptr, hFirst);
    // Read after the first call, which is the one that builds the region.
    const HGDIOBJ hKept = skin.m_rgnNcFrameEx.GetSafeHandle();
    HRGN hSecond = skin.CreateNcFrameRegionEx(rcWnd, NULL);
    ASSERT_NE(nullptr, hSecond);
    // Two calls give two different handles, so that each caller can delete its own.
    EXPECT_NE(hFirst, hSecond);
    EXPECT_NE((HGDIOBJ)hFirst, hKept);
    EXPECT_EQ(hKept, skin.m_rgnNcFrameEx.GetSafeHandle());
    EXPECT_TRUE(::PtInRegion(hFirst, 0, 0));
    EXPECT_TRUE(::PtInRegion(hFirst, 1, 1));
    // The first pixel to the right of the spot, which covers only 0 and 1 in both directions.
    EXPECT_FALSE(::PtInRegion(hFirst, 2, 1));
    EXPECT_FALSE(::PtInRegion(hFirst, 5, 5));
    // EqualRgn compares the areas, not the handles, so two separate copies can be equal.
    EXPECT_TRUE(::EqualRgn(hFirst, hSecond));
    // The caller owns its copy; deleting it leaves the kept one whole.
    ::DeleteObject(hFirst);
    ::DeleteObject(hSecond);
    // Counted once the kept region exists: from here on each call makes one copy, which is deleted
    // at once, so the total must not move.
    const int nBefore = qlmtest::CountGdiObjects();
    for (int i = 0; i < 10; ++i)
        ::DeleteObject(skin.CreateNcFrameRegionEx(rcWnd, NULL));
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
    EXPECT_EQ(hKept, skin.m_rgnNcFrameEx.GetSafeHandle());
    // No shape image and nothing kept: no region.
    Built<CExtPaintManagerOffice2007_R1> bare;
    // A fresh skin is needed, since the other one has a region kept and would not show what
    // happens without one.
    bare.m_bmpNcFrameShape.Empty();
    EXPECT_EQ(nullptr, bare.CreateNcFrameRegionEx(rcWnd, NULL));
}

// Puts one coloured spot in each of two corners and asks both region functions about the same
// right-to-left window, so the mirrored and the unmirrored result stand side by side.
TEST_F(Office2007RibbonGalleryQat, TheSecondFrameRegionOfARightToLeftWindowIsMirrored)
{
    // The green spot at the shape's top left lies at its top right for a
    // window laid out from right to left; the first region never mirrors.
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_LAYOUTRTL, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    Built<CExtPaintManagerOffice2007_R1> skin;
    ASSERT_TRUE(skin.m_bmpNcFrameShape.CreateFilled(RGB(255, 255, 255), CSize(10, 10)));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            skin.m_bmpNcFrameShape.SetPixelColorAndAlpha(x, y, RGB(0, 255, 0), 255);
            // Magenta marks the first region's pixels, in the two bottom rows at the left, y 9 and
            // 8.
            skin.m_bmpNcFrameShape.SetPixelColorAndAlpha(x, 9 - y, RGB(255, 0, 255), 255);
        }
    const CRect rcWnd(0, 0, 10, 10);
    HRGN hSpot = skin.CreateNcFrameRegionEx(rcWnd, &wnd);
    HRGN hCut = skin.CreateNcFrameRegion(rcWnd, &wnd);
    ASSERT_NE(nullptr, hSpot);
    ASSERT_NE(nullptr, hCut);
    // Mirroring takes x to 9 - x, so the green columns 0 and 1 land on 9 and 8. The point 0,0
    // would be hit if the spot were not mirrored, 9,9 if the first region were; 7,0 is just
    // outside the mirrored spot.
    const struct {
        int x, y;
        bool bSpot, bCut;
    } kPixels[] = {{8, 0, true, false}, {9, 1, true, false}, {0, 0, false, false}, {7, 0, false, false},
                   {0, 9, false, true}, {1, 8, false, true}, {9, 9, false, false}, {5, 5, false, false}};
    for (const auto& pixel : kPixels) {
        // PtInRegion returns a BOOL; comparing it with FALSE makes it a bool that can be checked
        // against the table.
        EXPECT_EQ(pixel.bSpot, ::PtInRegion(hSpot, pixel.x, pixel.y) != FALSE) << pixel.x << "," << pixel.y;
        EXPECT_EQ(pixel.bCut, ::PtInRegion(hCut, pixel.x, pixel.y) != FALSE) << pixel.x << "," << pixel.y;
    }
    ::DeleteObject(hSpot);
    ::DeleteObject(hCut);
    wnd.DestroyWindow();
}

TEST_F(Office2007RibbonGalleryQat, InAMaximisedFrameTheRibbonMovesThreeDown)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // The same steps for a normal and a maximised frame, with new windows each time, so the window
    // style is the only difference.
    for (bool bZoomed : {false, true}) {
        SCOPED_TRACE(bZoomed);
        CWnd frame;
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"frame",
                                   WS_POPUP | WS_CAPTION | WS_THICKFRAME | (bZoomed ? WS_MAXIMIZE : 0), 0, 0, 400,
                                   300, NULL, NULL));
        CExtRibbonBar bar;
        // The qualified call goes straight to CWnd's creation: the test needs just a ribbon window
        // whose parent is the frame.
        ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_CHILD, 0, 0, 400, 150, frame.GetSafeHwnd(), NULL));
        CRect rc(0, 0, 400, 150);
        skin.AdjustNcFrameRect(rc, &bar);
        // Top and bottom both move by 3, so the ribbon is shifted and keeps its height of 150.
        EXPECT_EQ(bZoomed ? CRect(0, 3, 400, 153) : CRect(0, 0, 400, 150), rc);
        bar.DestroyWindow();
        frame.DestroyWindow();
    }
}

// Shows that the edition's colours need both a gallery placed in the ribbon and colours that are
// set; if either is missing, the whole area gets the window colour.
TEST_F(Office2007RibbonGalleryQat, AGalleryInTheRibbonIsFilledAndFramedInTheEditionsColours)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    const COLORREF fill = RGB(230, 240, 250), border = RGB(30, 60, 90);
    struct Case {
        const char* strName;
        bool bInplace;
        bool bColours;
        // Inside and at the corner.
        COLORREF clrInside, clrCorner;
    };
    // Asked from the skin instead of written as a constant, so the test follows whatever window
    // colour is in force.
    const COLORREF window = skin.GetColor(COLOR_WINDOW);
    const Case cases[] = {
        {"in the ribbon", true, true, fill, border},
        {"in a popup", false, true, window, window},
        {"in the ribbon without the edition's colours", true, false, window, window},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        // COLORREF(-1) stands for no colour of its own. The normal and hover values are equal, so
        // the outcome doesn't hang on the hover state.
        skin.m_clrRibbonGalleryFill = skin.m_clrRibbonGalleryFillHover = c.bColours ? fill : COLORREF(-1);
        skin.m_clrRibbonGalleryBorder = skin.m_clrRibbonGalleryBorderHover = c.bColours ? border : COLORREF(-1);
        CExtRibbonGalleryWnd gallery;
        if (c.bInplace)
            gallery.m_dwGalleryFlags |= CExtRibbonGalleryWnd::galleryInplace;
        // Hidden: the cursor is never over it.
        ASSERT_TRUE(gallery.CreateEx(0, NULL, L"gallery", WS_POPUP, 0, 0, 80, 60, NULL, NULL));
        // Larger than the 80 x 60 gallery, so that painting past its edge would show at x 85.
        Canvas canvas(100, 80);
        EXPECT_TRUE(skin.PaintRibbonGalleryBackground(canvas.DC(), &gallery));
        EXPECT_EQ(c.clrInside, canvas.Pixel(40, 30));
        EXPECT_EQ(c.clrCorner, canvas.Pixel(0, 0));
        // The last pixel inside the gallery, so the frame must reach the far corner but not go
        // beyond it.
        EXPECT_EQ(c.clrCorner, canvas.Pixel(79, 59));
        EXPECT_EQ(kWhite, canvas.Pixel(85, 30));
        // The gallery may have made a scroll bar window of its own; it is taken down before its
        // parent.
        if (gallery.m_wndScrollBarInplace.GetSafeHwnd() != NULL)
            gallery.m_wndScrollBarInplace.DestroyWindow();
        gallery.DestroyWindow();
    }
}

// Uses the toolbar's tracked button to stand for an open popup, and checks first the gallery's
// fill and then the scroll bar's popup button against it.
TEST_F(Office2007RibbonGalleryQat, AGalleryInTheRibbonIsLighterAndItsPopupButtonHotWhileItsPopupIsOpen)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // A grey fill: half way to white is 177 or 178 in each channel.
    const COLORREF fill = RGB(100, 100, 100), border = RGB(30, 60, 90), hoverFill = RGB(0, 200, 0);
    // 100 + (255 - 100) / 2 is 177.5, so rounding may give 177 or 178. The hover fill is green, so
    // using it instead of the lighter fill would be noticed.
    const COLORREF lighter = RGB(177, 177, 177);
    skin.m_clrRibbonGalleryFill = fill;
    skin.m_clrRibbonGalleryFillHover = hoverFill;
    skin.m_clrRibbonGalleryBorder = skin.m_clrRibbonGalleryBorderHover = border;
    // The gallery's button is the second of a toolbar (no window needed to
    // track a button); the popup is open while its bar tracks that button.
    CExtToolControlBar bar;
    // One ordinary button at index 0, so that a tracked button other than the gallery's can be
    // tried.
    const UINT ids[] = {100};
    ASSERT_TRUE(bar.SetButtons(ids, 1));
    CExtRibbonButtonGallery* pButton = new CExtRibbonButtonGallery;
    pButton->SetBar(&bar);
    ASSERT_TRUE(bar.InsertButtonObject(1, pButton, false));
    // The cases below use 1 for the gallery's button, which holds only if it was inserted at that
    // index.
    ASSERT_EQ(1, bar.GetButtonIndex(pButton));
    CExtRibbonGalleryWnd gallery;
    gallery.m_dwGalleryFlags |= CExtRibbonGalleryWnd::galleryInplace;
    // The link from the gallery to its button, and through the button to the toolbar, is how the
    // painter learns that the popup is open.
    gallery.m_pOwnerButton = pButton;
    // Hidden: the cursor is never over it.
    ASSERT_TRUE(gallery.CreateEx(0, NULL, L"gallery", WS_POPUP, 0, 0, 80, 60, NULL, NULL));
    struct Case {
        const char* strName;
        int nTracked;
        COLORREF clrInside;
    };
    // Index 0 shows that it isn't enough for the toolbar to track something: it has to be this
    // gallery's button. The last case shows that the lighter fill doesn't stick.
    const Case cases[] = {
        {"nothing tracked", -1, fill},
        {"another button's menu open", 0, fill},
        {"its popup open", 1, lighter},
        {"closed again", -1, fill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        bar.m_nTrackingButtonIndex = c.nTracked;
        Canvas canvas(100, 80);
        EXPECT_TRUE(skin.PaintRibbonGalleryBackground(canvas.DC(), &gallery));
        const COLORREF clr = canvas.Pixel(40, 30);
        // The channel values are widened to int before subtracting, so a negative difference
        // survives for abs. One step of difference is allowed for rounding; the unlightened fill
        // would be 77 off.
        for (int nChannel : {GetRValue(clr) - GetRValue(c.clrInside), GetGValue(clr) - GetGValue(c.clrInside),
                             GetBValue(clr) - GetBValue(c.clrInside)})
            EXPECT_LE(std::abs(nChannel), 1) << std::hex << clr;
        // The frame keeps the edition's colour either way.
        EXPECT_EQ(border, canvas.Pixel(0, 0));
        EXPECT_EQ(border, canvas.Pixel(79, 59));
    }
    // Its scroll bar's popup button shows hovered while the popup is open
    // (unless disabled); the scroll buttons keep their own state.
    typedef CExtRibbonGalleryInplaceScrollBar Bar;
    const COLORREF normalRow = RGB(200, 0, 0), hoverRow = RGB(0, 0, 200);
    // All three images get the same two rows, so the colour tells the state and the position tells
    // the button.
    for (CExtBitmap* pImage :
         {&skin.m_bmpRibbonGalleryScrollUp, &skin.m_bmpRibbonGalleryScrollDown, &skin.m_bmpRibbonGalleryScrollMenu})
        FillRows(*pImage, 15, 20, {normalRow, hoverRow});
    skin.m_nRibbonGalleryScrollButtonRowHeight = 20;
    // Disabled shares row 0 with normal, and pressed shares row 1 with hover, so two colours are
    // enough: red for not hot and blue for hot.
    skin.m_nRibbonGalleryScrollRowDisabled = skin.m_nRibbonGalleryScrollRowNormal = 0;
    skin.m_nRibbonGalleryScrollRowHover = skin.m_nRibbonGalleryScrollRowPressed = 1;
    skin.m_rcRibbonGalleryScrollButtonBorders = CRect(0, 0, 0, 0);
    Bar& scrollBar = gallery.m_wndScrollBarInplace;
    // The test never creates this window itself; it must have come with the gallery's.
    ASSERT_NE(nullptr, scrollBar.GetSafeHwnd());
    // Three bands of 20 pixels: up, down, popup.
    scrollBar.MoveWindow(0, 0, 15, 60, FALSE);
    struct ScrollCase {
        const char* strName;
        int nTracked;
        int nPopupState;
        COLORREF clrUp, clrPopup;
    };
    // The up button is expected in its normal row in each case, so an open popup must not heat up
    // the whole bar.
    const ScrollCase scrollCases[] = {
        {"closed", -1, Bar::stateNormal, normalRow, normalRow},
        {"open", 1, Bar::stateNormal, normalRow, hoverRow},
        {"open with the popup button disabled", 1, Bar::stateDisabled, normalRow, normalRow},
        {"closed, pointer on the popup button", -1, Bar::stateHover, normalRow, hoverRow},
    };
    for (const ScrollCase& c : scrollCases) {
        SCOPED_TRACE(c.strName);
        bar.m_nTrackingButtonIndex = c.nTracked;
        // Set again for each case, so that no state is carried over from the one before.
        scrollBar.m_arrButtonStates[Bar::buttonUp] = scrollBar.m_arrButtonStates[Bar::buttonDown] = Bar::stateNormal;
        scrollBar.m_arrButtonStates[Bar::buttonPopup] = c.nPopupState;
        Canvas canvas(20, 70);
        skin.PaintRibbonGalleryScrollBar(canvas.DC(), &scrollBar);
        // y 10 lies in the up band, 0 to 19, and y 50 in the popup band, 40 to 59.
        EXPECT_EQ(c.clrUp, canvas.Pixel(7, 10));
        EXPECT_EQ(c.clrPopup, canvas.Pixel(7, 50));
    }
    // Ends the pretended tracking before the windows and the toolbar go away.
    bar.m_nTrackingButtonIndex = -1;
    if (gallery.m_wndScrollBarInplace.GetSafeHwnd() != NULL)
        gallery.m_wndScrollBarInplace.DestroyWindow();
    gallery.DestroyWindow();
}

// Draws an icon with two different halves into a normal and a mirrored DC and reads device pixels,
// so an icon that got flipped would show its colours swapped.
TEST_F(Office2007RibbonGalleryQat, TheFileButtonsIconKeepsItsSidesInARightToLeftDc)
{
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
    // Pale greys that can't be mistaken for either of the icon's colours.
    FillRows(skin.m_bmpRibbonFileButton, 30, 30, {RGB(250, 250, 250), RGB(240, 240, 240), RGB(230, 230, 230)});
    skin.m_nRibbonFileButtonRowHeight = 30;
    CExtRibbonButtonFile button;
    // An icon red on its left half and blue on its right half.
    const COLORREF left = RGB(200, 0, 0), right = RGB(0, 0, 200);
    // The whole icon starts in the right half's colour; the loop then overwrites columns 0 to 7
    // with the left one.
    ASSERT_TRUE(button.m_iconFile.m_bmpNormal.CreateFilled(right, CSize(16, 16)));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            button.m_iconFile.m_bmpNormal.SetPixelColorAndAlpha(x, y, left, 255);
    // The bitmap was changed directly, so the icon is told of it before it is drawn.
    button.m_iconFile.OnChange();
    button.SetRect(CRect(5, 5, 35, 35));
    const int kCx = 60;
    for (bool bRtl : {false, true}) {
        SCOPED_TRACE(bRtl);
        Canvas canvas(kCx, 40);
        // From here on the DC counts logical x from the right edge, so the button at logical 5 to
        // 35 lies on device columns 25 to 54.
        if (bRtl)
            ::SetLayout(canvas.Handle(), LAYOUT_RTL);
        EXPECT_TRUE(skin.PaintRibbonFileButtonInCaption(canvas.DC(), &button));
        // The icon's 16 device columns from its device-left edge.
        const int xIconLeft = bRtl ? kCx - (5 + 7) - 16 : 5 + 7;
        // Column 2 is in the icon's left half and column 13 in its right half, so the samples are
        // at 14 and 25, or at 34 and 45 when mirrored.
        EXPECT_EQ(left, canvas.Pixel(xIconLeft + 2, 20));
        EXPECT_EQ(right, canvas.Pixel(xIconLeft + 13, 20));
    }
}
