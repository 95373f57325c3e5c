// The third-release Office 2007 editions and their short names: the
// members their constructors change after the second release's, the same
// for every colour, and the composed caption pieces made more transparent.
#include <gtest/gtest.h>

#include "ExtOffice2007SkinImage.h"
#include "ExtPaintManagerSkins.h"
#include "ExtSystemColors.h"
#include "GreyFaceColors.h"

#include <memory>

namespace {

// Looks the bitmap up in the program's resources without loading it. The tests compare the answer
// with whether a skin's image is filled, so they hold in a program that lacks some of the bitmaps.
bool HasBitmap(UINT nId)
{
    return ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nId), RT_BITMAP) != NULL;
}

// The frame and metric tests turn the face white for a moment and rely on the grey face being back
// for the next row.
class Office2007Editions : public skintest::GreyFaceTest {};

}  // namespace

// Each colour appears twice, under its third-release name and its short name, with identical
// numbers. The layout values are the same in the whole table, so they are written into the checks
// instead of the rows.
TEST_F(Office2007Editions, TheThirdReleaseChangesItsCaptionFileButtonAndFileMenu)
{
    struct Row {
        const char* name;
        // Resource ids of the bitmaps. Each serves for HasBitmap, and the composed left one is
        // also loaded again as the reference for the transparency check.
        UINT nComposedLeft, nComposedRight, nLeftActive, nFileButton, nMenuFrameFile;
    } rows[] = {
        {"CExtPaintManagerOffice2007_R3_LunaBlue", 29570, 29571, 29412, 29292, 29434},
        {"CExtPaintManagerOffice2007_Blue", 29570, 29571, 29412, 29292, 29434},
        {"CExtPaintManagerOffice2007_R3_Obsidian", 29572, 29573, 29416, 29293, 29435},
        {"CExtPaintManagerOffice2007_Black", 29572, 29573, 29416, 29293, 29435},
        {"CExtPaintManagerOffice2007_R3_Silver", 29574, 29575, 29420, 29294, 29436},
        {"CExtPaintManagerOffice2007_Silver", 29574, 29575, 29420, 29294, 29436},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // CreateObject returns an object on the heap, or null for a name it doesn't know, and the
        // smart pointer owns it. The cast below is just a view of the same object, and it is null
        // as well when the class has another base.
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(row.name));
        auto* pSkin = dynamic_cast<CExtPaintManagerOffice2007_Impl*>(pObject.get());
        ASSERT_NE(nullptr, pSkin);
        EXPECT_TRUE(pSkin->IsR3OrOffice2010());
        // The wide side is the outer end of each piece: 53 on the left of the left piece, 42 on
        // the right of the right one. The other sides are 2.
        EXPECT_EQ(CRect(53, 2, 2, 2), CRect(pSkin->m_rcRibbonCaptionLeftBorders));
        EXPECT_EQ(CRect(2, 2, 42, 2), CRect(pSkin->m_rcRibbonCaptionRightBorders));
        EXPECT_EQ(CRect(6, 18, 6, 29), CRect(pSkin->m_rcMenuMarginsFile));
        EXPECT_EQ(10, pSkin->m_sizeRibbonQatExpandOffset.cy);
        EXPECT_EQ(20, pSkin->m_nRibbonFileButtonHeight);
        EXPECT_EQ(0, pSkin->m_nRibbonQatCaptionTrailingSpaceComposed);
        EXPECT_TRUE(pSkin->m_bmpNcFrameShape.IsEmpty());
        // Images where the program has their bitmaps; empty otherwise.
        EXPECT_EQ(HasBitmap(row.nComposedLeft), !pSkin->m_bmpRibbonCaptionLeftComposed.IsEmpty());
        // Both sides are booleans, so the check works in both directions: a bitmap that exists
        // must have been loaded, and one that doesn't must leave the image empty.
        EXPECT_EQ(HasBitmap(row.nComposedRight), !pSkin->m_bmpRibbonCaptionRightComposed.IsEmpty());
        EXPECT_EQ(HasBitmap(row.nLeftActive), !pSkin->m_bmpRibbonCaptionLeftActive.IsEmpty());
        EXPECT_EQ(HasBitmap(row.nFileButton), !pSkin->m_bmpRibbonFileButton.IsEmpty());
        EXPECT_EQ(HasBitmap(row.nMenuFrameFile), !pSkin->m_bmpMenuFrameFile.IsEmpty());
        // A composed piece is the stored image with its alpha lowered: an
        // opaque pixel of the stored image is no longer opaque.
        if (!pSkin->m_bmpRibbonCaptionLeftComposed.IsEmpty()) {
            CExtBitmap stored;
            ASSERT_TRUE(office2007::LoadSkinImage(stored, row.nComposedLeft, office2007::prepStored));
            const CSize size = stored.GetSize();
            // The loop below reads both pictures at the same coordinates, so their sizes have to
            // agree first.
            ASSERT_EQ(size, pSkin->m_bmpRibbonCaptionLeftComposed.GetSize());
            int nOpaque = 0;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) {
                    BYTE nStored = 0, nComposed = 0;
                    stored.GetPixelColor(x, y, &nStored);
                    pSkin->m_bmpRibbonCaptionLeftComposed.GetPixelColor(x, y, &nComposed);
                    // Holds for each pixel: a stored alpha of 0 must stay 0, and one of 100 may
                    // become at most 100.
                    EXPECT_LE(nComposed, nStored);
                    if (nStored == 255) {
                        ++nOpaque;
                        // An opaque pixel must lose something, 254 at most. The check above alone
                        // would accept an unchanged copy.
                        EXPECT_LT(nComposed, 255);
                    }
                }
            // Without an opaque pixel in the stored image the strict check would never have run.
            EXPECT_GT(nOpaque, 0);
        }
    }
}

// The counterpart of the test above: what the third release changes must be unset or different in
// the second, and in the first release, whose borders are zero.
TEST_F(Office2007Editions, TheSecondReleaseKeepsItsOwnCaptionValues)
{
    struct Row {
        const char* name;
        CRect rcCaptionLeftBorders;
    } rows[] = {
        {"CExtPaintManagerOffice2007_R2_LunaBlue", CRect(22, 8, 2, 2)},
        {"CExtPaintManagerOffice2007_R2_Obsidian", CRect(22, 8, 2, 2)},
        {"CExtPaintManagerOffice2007_R2_Silver", CRect(22, 8, 2, 2)},
        {"CExtPaintManagerOffice2007_R1", CRect(0, 0, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(row.name));
        auto* pSkin = dynamic_cast<CExtPaintManagerOffice2007_Impl*>(pObject.get());
        ASSERT_NE(nullptr, pSkin);
        EXPECT_FALSE(pSkin->IsR3OrOffice2010());
        EXPECT_EQ(row.rcCaptionLeftBorders, CRect(pSkin->m_rcRibbonCaptionLeftBorders));
        EXPECT_EQ(0, pSkin->m_nRibbonFileButtonHeight);
        EXPECT_EQ(0, pSkin->m_sizeRibbonQatExpandOffset.cy);
        EXPECT_TRUE(pSkin->m_bmpRibbonCaptionLeftComposed.IsEmpty());
    }
    // The query covers two families, so an Office 2010 skin answers yes even in its first release,
    // unlike the Office 2007 one above.
    for (const char* name : {"CExtPaintManagerOffice2010_R1", "CExtPaintManagerOffice2010_R2_Black"}) {
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(name));
        auto* pSkin = dynamic_cast<CExtPaintManagerOffice2007_Impl*>(pObject.get());
        ASSERT_NE(nullptr, pSkin);
        EXPECT_TRUE(pSkin->IsR3OrOffice2010()) << name;
    }
}

// Asks the same skin twice, on the grey face and on a white one, at two resolutions.
TEST_F(Office2007Editions, FrameCaptionAndFileButtonHeights)
{
    struct Row {
        const char* name;
        bool bSkinned;
        int nFileButtonHeight;
    } rows[] = {
        // The first release draws no skinned frame, so it has no file
        // button height.
        {"CExtPaintManagerOffice2007_R1", false, 0},
        {"CExtPaintManagerOffice2007_R2_Silver", true, 0},
        {"CExtPaintManagerOffice2007_R3_Obsidian", true, 20},
        {"CExtPaintManagerOffice2007_Blue", true, 20},
    };
    // Saved because the holder outlives the test; the last line puts both values back.
    const int nDpiX = g_PaintManagerHolder.GetDpiX(), nDpiY = g_PaintManagerHolder.GetDpiY();
    for (int nDpi : {96, 120}) {
        g_PaintManagerHolder.SetDpi(nDpi, nDpi);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(row.name));
            auto* pSkin = dynamic_cast<CExtPaintManagerOffice2007_Impl*>(pObject.get());
            ASSERT_NE(nullptr, pSkin);
            // The same number at 96 and at 120 DPI and for each of the four editions, unlike the
            // file button's height, which is scaled.
            EXPECT_EQ(37, pSkin->GetNcFrameCaptionHeight());
            EXPECT_EQ(row.bSkinned, pSkin->IsNcFrameSkinned());
            // The table holds the height at 96 DPI. For 20 the skin must answer 20 at 96 and 20 *
            // 120 / 96 = 25 at 120, and 0 stays 0.
            EXPECT_EQ(::MulDiv(row.nFileButtonHeight, nDpi, 96), pSkin->GetRibbonFileButtonHeight());
            // A white face: the core's answers.
            CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
            // The skin was created on the grey face and still changes its answer, so the face
            // colour has to be consulted on each call and not remembered from construction.
            EXPECT_FALSE(pSkin->IsNcFrameSkinned());
            EXPECT_EQ(0, pSkin->GetRibbonFileButtonHeight());
            // Back to the grey face before the next row, whose first checks expect a skinned
            // frame.
            skintest::UseGreyFaceAt32Bits();
        }
    }
    g_PaintManagerHolder.SetDpi(nDpiX, nDpiY);
}

// Asks for one metric on the grey and on the white face. The short names must answer like the
// second-release edition of their colour.
TEST_F(Office2007Editions, QuickAccessRowBelowTheRibbonHasTheEditionsHeight)
{
    // The metric the ribbon bar asks for that row's height.
    const int kMetricQatBelowHeight = 2;
    struct Row {
        const char* name;
        int nHeight, nHeightHighContrast;
    } rows[] = {
        {"CExtPaintManagerOffice2007_R2_LunaBlue", 26, 0},
        {"CExtPaintManagerOffice2007_Blue", 26, 0},
        {"CExtPaintManagerOffice2007_R2_Silver", 24, 24},
        {"CExtPaintManagerOffice2007_R2_Obsidian", 24, 24},
        {"CExtPaintManagerOffice2007_Black", 24, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(row.name));
        // The base class is enough here, since the metric is asked through its interface.
        auto* pSkin = dynamic_cast<CExtPaintManager*>(pObject.get());
        ASSERT_NE(nullptr, pSkin);
        EXPECT_EQ(row.nHeight, pSkin->RibbonGetMetric(kMetricQatBelowHeight));
        // Other metrics keep the base's answer.
        EXPECT_EQ(0, pSkin->RibbonGetMetric(kMetricQatBelowHeight - 1));
        // High contrast: Luna Blue gives the base's "default" (0).
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
        // In high contrast the blue editions fall from 26 to 0, while Silver and Obsidian keep
        // their 24, so the two columns differ for the blue rows alone.
        EXPECT_EQ(row.nHeightHighContrast, pSkin->RibbonGetMetric(kMetricQatBelowHeight));
        skintest::UseGreyFaceAt32Bits();
    }
}
