// Ribbon texts of the Office 2007 and 2010 skins: ribbon tabs drawn as tab
// items of the skin (the first release one pixel lower), the skin's arrow
// image in ribbon button texts, the frame caption text in its two colours
// with the document separator, and gallery group caption sizes.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtPaintManagerSkins.h"
#include "ExtRibbonGalleryWnd.h"
#include "ExtTextMeasure.h"
#include "GdiObjectCount.h"
#include "GreyFaceColors.h"
#include "Office2007PaintTest.h"

#include <utility>

namespace {

using mfctest::Canvas;

// Paints the same text twice onto separate canvases, once through the installed skin and once
// through the call it should amount to, and compares the two pixel by pixel. Frame captions have
// no such second painting, so they are found by searching the canvas for their exact colours, and
// gallery captions are checked by size against a measured text. Each test installs its skin by
// class name before painting, and the last one watches the count of GDI objects over many paints.
class Office2007RibbonTexts : public skintest::Office2007PaintTest {};

using mfctest::Differences;

// The leftmost and rightmost columns holding a colour; -1 when none does.
std::pair<int, int> ColumnsOf(const Canvas& canvas, int cx, int cy, COLORREF clr)
{
    // Columns are scanned from left to right, so the first hit stays as the leftmost and each
    // later hit overwrites the rightmost. The match is exact: a pixel blended with the background
    // does not count.
    int nFirst = -1, nLast = -1;
    for (int x = 0; x < cx; ++x)
        for (int y = 0; y < cy; ++y)
            if (canvas.Pixel(x, y) == clr) {
                if (nFirst < 0)
                    nFirst = x;
                nLast = x;
                // One hit settles the column; the break leaves the inner loop and the scan goes on
                // with the next column.
                break;
            }
    return {nFirst, nLast};
}

}  // namespace

TEST_F(Office2007RibbonTexts, RibbonTabsAreTabItemsTheFirstReleasesOnePixelLower)
{
    const CRect rcBand(0, 0, 200, 30), rcTab(10, 4, 80, 30);
    const struct {
        const char* sClass;
        int nShift;
    } rows[] = {{"CExtPaintManagerOffice2007_R1", 1},
                {"CExtPaintManagerOffice2007_R2_LunaBlue", 0},
                {"CExtPaintManagerOffice2010_R2_Silver", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sClass);
        auto* pSkin = skintest::InstallOffice2007(row.sClass);
        ASSERT_NE(nullptr, pSkin);
        const HFONT hFont = (HFONT)pSkin->m_FontNormal.GetSafeHandle();
        for (bool bSelected : {false, true}) {
            Canvas ours(200, 32), expected(200, 32);
            pSkin->PaintRibbonTabPage(ours.DC(), rcBand, bSelected, rcTab, hFont, _T("Home"), NULL, NULL);
            CRect rcItem = rcTab;
            // Just the top edge moves: the first release's tab runs from row 5 to the unchanged
            // bottom at 30, so it is 25 pixels high instead of 26.
            rcItem.top += row.nShift;
            const RECT rcText = MeasureTextRect(expected.Handle(), hFont, _T("Home"), DT_SINGLELINE);
            pSkin->PaintTabItem(expected.DC(), rcBand, true, true, bSelected, true, false, false, false, rcItem,
                                CSize(rcText.right - rcText.left, rcText.bottom - rcText.top),
                                CFont::FromHandle(hFont), _T("Home"), NULL, NULL, 0);
            EXPECT_EQ(0, Differences(ours, expected, 200, 32));
            if (row.nShift != 0) {
                // The pixel counts: the tab at its own rectangle differs.
                Canvas unshifted(200, 32);
                pSkin->PaintTabItem(unshifted.DC(), rcBand, true, true, bSelected, true, false, false, false, rcTab,
                                    CSize(rcText.right - rcText.left, rcText.bottom - rcText.top),
                                    CFont::FromHandle(hFont), _T("Home"), NULL, NULL, 0);
                EXPECT_LT(0, Differences(ours, unshifted, 200, 32));
            }
            // Two blank canvases would also show no differences, so at least one of the 6400
            // pixels must have lost its white.
            EXPECT_GT(200 * 32, ours.Count(RGB(255, 255, 255)));
        }
        // A tab outside the DC's clip draws nothing.
        Canvas clipped(200, 32);
        clipped.DC().ExcludeClipRect(rcTab);
        pSkin->PaintRibbonTabPage(clipped.DC(), rcBand, true, rcTab, hFont, _T("Home"), NULL, NULL);
        EXPECT_EQ(200 * 32, clipped.Count(RGB(255, 255, 255)));
    }
}

TEST_F(Office2007RibbonTexts, ButtonTextsTakeTheSkinsArrowImage)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    ASSERT_FALSE(pSkin->m_bmpRibbonDropDownArrow.IsEmpty());
    const CRect rc(2, 2, 70, 40);
    Canvas ours(72, 44), withImage(72, 44), withGlyph(72, 44);
    pSkin->PaintRibbonButtonText(ours.DC(), _T("Paste"), rc, DT_CENTER, true, 0, NULL);
    // The qualified name bypasses the skin's override, so the base class draws with exactly the
    // image passed here.
    pSkin->CExtPaintManager::PaintRibbonButtonText(withImage.DC(), _T("Paste"), rc, DT_CENTER, true, 0,
                                                   &pSkin->m_bmpRibbonDropDownArrow);
    pSkin->CExtPaintManager::PaintRibbonButtonText(withGlyph.DC(), _T("Paste"), rc, DT_CENTER, true, 0, NULL);
    EXPECT_EQ(0, Differences(ours, withImage, 72, 44));
    // Shows that the image and the base class's own arrow look different, which gives the equality
    // above its meaning.
    EXPECT_LT(0, Differences(ours, withGlyph, 72, 44));
    // An image of the caller's stays; no arrow flag, no arrow.
    CExtBitmap empty;
    Canvas noArrow(72, 44), baseNoArrow(72, 44);
    pSkin->PaintRibbonButtonText(noArrow.DC(), _T("Paste"), rc, DT_CENTER, false, 0, &empty);
    pSkin->CExtPaintManager::PaintRibbonButtonText(baseNoArrow.DC(), _T("Paste"), rc, DT_CENTER, false, 0, NULL);
    EXPECT_EQ(0, Differences(noArrow, baseNoArrow, 72, 44));
}

TEST_F(Office2007RibbonTexts, FrameCaptionTextsShowTheDocumentAndTheProgramInTwoColours)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    const COLORREF clrFirst = pSkin->m_clrRibbonCaptionText, clrSecond = pSkin->m_clrRibbonCaptionTextApp;
    // ColumnsOf searches for these exact values, and the two must differ for the parts to be told
    // apart.
    ASSERT_EQ(COLORREF(0x505050), clrFirst);
    ASSERT_EQ(COLORREF(0x808080), clrSecond);
    {
        SCOPED_TRACE("fits");
        Canvas canvas(400, 24);
        pSkin->PaintNcFrameCaptionText(canvas.DC(), CRect(0, 0, 400, 24), _T("Report - Quillmere"), true, NULL);
        const auto first = ColumnsOf(canvas, 400, 24, clrFirst), second = ColumnsOf(canvas, 400, 24, clrSecond);
        ASSERT_LE(0, first.first);
        ASSERT_LE(0, second.first);
        EXPECT_LT(first.second, second.first);
        // Centred as one block.
        const int nLeft = first.first, nRight = 399 - second.second;
        // Column 399 is the last, so both values count blank columns: text from column 120 to 275
        // leaves 120 on the left and 124 on the right, which passes.
        EXPECT_NEAR(nLeft, nRight, 12);
    }
    {
        SCOPED_TRACE("too narrow for the program's part");
        Canvas canvas(60, 24);
        pSkin->PaintNcFrameCaptionText(canvas.DC(), CRect(0, 0, 60, 24), _T("A long report name - Quillmere"), true,
                                       NULL);
        EXPECT_LE(0, ColumnsOf(canvas, 60, 24, clrFirst).first);
        EXPECT_EQ(-1, ColumnsOf(canvas, 60, 24, clrSecond).first);
    }
    {
        SCOPED_TRACE("no separator");
        Canvas canvas(400, 24);
        pSkin->PaintNcFrameCaptionText(canvas.DC(), CRect(0, 0, 400, 24), _T("Quillmere"), true, NULL);
        EXPECT_LE(0, ColumnsOf(canvas, 400, 24, clrFirst).first);
        EXPECT_EQ(-1, ColumnsOf(canvas, 400, 24, clrSecond).first);
    }
    // The cast gives both elements the same pointer type; a bare NULL is an integer and the list's
    // type could not be deduced.
    for (LPCTSTR pszText : {(LPCTSTR)NULL, _T("")}) {
        SCOPED_TRACE("no text");
        Canvas canvas(100, 24);
        pSkin->PaintNcFrameCaptionText(canvas.DC(), CRect(0, 0, 100, 24), pszText, true, NULL);
        EXPECT_EQ(100 * 24, canvas.Count(RGB(255, 255, 255)));
    }
}

TEST_F(Office2007RibbonTexts, GalleryGroupCaptionsAreTheirTextAndAMargin)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CExtRibbonGalleryWnd gallery;
    CExtToolBoxWnd::TOOLBOX_ITEM_DATA root(NULL), group(NULL), item(NULL);
    // The parent links set the level that decides the answer: group hangs directly under root,
    // item one level deeper. The records live on the stack and are passed by address as LPARAM.
    group.m_pParent = &root;
    group.m_strText = _T("Recent styles");
    item.m_pParent = &group;
    Canvas canvas(10, 10);
    const HFONT hFont = pSkin->GetRibbonGalleryItemFont(&gallery, (LPARAM)&group);
    const RECT rcText = MeasureTextRect(canvas.Handle(), hFont, _T("Recent styles"), DT_SINGLELINE);
    const CSize size = pSkin->MeasureRibbonGalleryItem(canvas.DC(), &gallery, (LPARAM)&group);
    // The margin is 20 pixels across and 8 down, so a text of 80 x 13 gives 100 x 21.
    EXPECT_EQ(rcText.right - rcText.left + 20, size.cx);
    EXPECT_EQ(rcText.bottom - rcText.top + 8, size.cy);
    // Fails if the text measured as zero wide, where the sum above would still agree.
    EXPECT_LT(20, size.cx);
    // Items are the gallery's to measure; hidden group captions are 0.
    EXPECT_EQ(CSize(-1, -1), pSkin->MeasureRibbonGalleryItem(canvas.DC(), &gallery, (LPARAM)&item));
    EXPECT_EQ(CSize(-1, -1), pSkin->MeasureRibbonGalleryItem(canvas.DC(), NULL, (LPARAM)&group));
    // Comes last because the style change stays with the gallery and would alter the sizes checked
    // above.
    gallery.ModifyToolBoxStyle(0x10000, 0, false);
    EXPECT_EQ(CSize(0, 0), pSkin->MeasureRibbonGalleryItem(canvas.DC(), &gallery, (LPARAM)&group));
}

TEST_F(Office2007RibbonTexts, ManyPaintsKeepTheGdiCountFlat)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    const HFONT hFont = (HFONT)pSkin->m_FontNormal.GetSafeHandle();
    auto paintAll = [&] {
        Canvas canvas(200, 32);
        pSkin->PaintRibbonTabPage(canvas.DC(), CRect(0, 0, 200, 30), true, CRect(10, 4, 80, 30), hFont,
                                  _T("Home"), NULL, NULL);
        pSkin->PaintRibbonButtonText(canvas.DC(), _T("Paste"), CRect(2, 2, 70, 30), DT_CENTER, true, 0, NULL);
        pSkin->PaintNcFrameCaptionText(canvas.DC(), CRect(0, 0, 200, 24), _T("Report - Quillmere"), true, NULL);
    };
    // One round goes before the count, so objects the skin creates once and keeps are not taken
    // for growth.
    paintAll();
    const int nBefore = qlmtest::CountGdiObjects();
    const int nPaints = 200;
    for (int i = 0; i < nPaints; ++i)
        paintAll();
    // Fewer than 20 extra objects may remain after 200 rounds; a single object left by each round
    // would add 200.
    EXPECT_LT(qlmtest::CountGdiObjects() - nBefore, nPaints / 10);
}
