// What the constructors of the later Office 2007 editions (second and third
// release and the short names) load: every image member filled, the images
// prepared as each edition asks (keys, marks, grey, scaling, turned and
// mirrored copies), the scroll-bar skins, and each edition's colour
// translation.
#include <gtest/gtest.h>

#include "ExtOffice2007SkinImage.h"
#include "ExtPaintManagerScrollBarData.h"
#include "ExtPaintManagerSkins.h"
#include "GreyFaceColors.h"
#include "Office2007PaintTest.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// The tests reach the images through this common base, whichever edition was created.
typedef CExtPaintManagerOffice2007_Impl Impl;
// Takes the skin as an argument and returns a reference into it, so one table of members serves
// for each edition. The reference is good only as long as that skin lives.
typedef std::function<CExtBitmap&(Impl&)> Member;

// Expands to a braced name and accessor. The name is the member's own text, index included, so a
// failure message can read m_bmpTabItem[2]. Written after NamedMember it makes a temporary, as the
// grey test below does.
#define IMAGE(member) {#member, [](Impl& s) -> CExtBitmap& { return s.member; }}

struct NamedMember {
    const char* name;
    Member at;
};

// Every image an edition of the second or third release fills.
const std::vector<NamedMember>& SecondReleaseImages()
{
    // Built on the first call and shared afterwards. The composed caption pieces and the frame
    // shape are left out because whether they are filled depends on the release; the test that
    // walks this list checks them separately.
    static const std::vector<NamedMember> members = {
        IMAGE(m_bmpNcFrameActive), IMAGE(m_bmpNcFrameInactive), IMAGE(m_bmpNcButtonHover),
        IMAGE(m_bmpNcButtonPressed), IMAGE(m_bmpNcGlyphHelp), IMAGE(m_bmpNcGlyphClose),
        IMAGE(m_bmpNcGlyphMaximize), IMAGE(m_bmpNcGlyphRestore), IMAGE(m_bmpNcGlyphMinimize),
        IMAGE(m_bmpClientBackground), IMAGE(m_bmpStatusBarMessagePane), IMAGE(m_bmpStatusBarIndicatorPane),
        IMAGE(m_bmpStatusBarSeparator), IMAGE(m_bmpTabItem[0]), IMAGE(m_bmpTabItem[1]), IMAGE(m_bmpTabItem[2]),
        IMAGE(m_bmpTabItem[3]), IMAGE(m_bmpTabItemAlt[0]), IMAGE(m_bmpTabItemAlt[3]),
        IMAGE(m_bmpTabStripBorder[0]), IMAGE(m_bmpTabStripBorder[2]), IMAGE(m_bmpTabItemSeparator[0]),
        IMAGE(m_bmpTabItemSeparator[1]), IMAGE(m_bmpCheckBox), IMAGE(m_bmpRadioButton),
        IMAGE(m_bmpMenuSplitLargeLeft), IMAGE(m_bmpMenuSplitLargeRight), IMAGE(m_bmpMenuSplitLeft),
        IMAGE(m_bmpMenuSplitRight), IMAGE(m_bmpMenuSplitArrow), IMAGE(m_bmpMenuCheckMark),
        IMAGE(m_bmpMenuCheckBackground), IMAGE(m_bmpMenuFrame), IMAGE(m_bmpMenuGripperBar),
        IMAGE(m_bmpMenuGripperBarV), IMAGE(m_bmpMenuGripperCorner), IMAGE(m_bmpMenuGripperDotsV),
        IMAGE(m_bmpMenuGripperDots), IMAGE(m_bmpMenuCaption), IMAGE(m_bmpMenuFrameFile), IMAGE(m_bmpComboButton),
        IMAGE(m_bmpPushButton[0]), IMAGE(m_bmpPushButton[1]), IMAGE(m_bmpPushButton[2]),
        IMAGE(m_bmpPushButton[3]), IMAGE(m_bmpPushButton[4]), IMAGE(m_bmpPushButton[5]),
        IMAGE(m_bmpTextFieldButton), IMAGE(m_bmpRibbonDropDownArrow), IMAGE(m_bmpRibbonPage),
        IMAGE(m_bmpRibbonGroup[0]), IMAGE(m_bmpRibbonGroup[1]), IMAGE(m_bmpRibbonGroupCollapsed[0]),
        IMAGE(m_bmpRibbonGroupCollapsed[1]), IMAGE(m_bmpRibbonGroupCollapsed[2]),
        IMAGE(m_bmpRibbonGroupCollapsed[3]), IMAGE(m_bmpRibbonGroupIconFrame), IMAGE(m_bmpRibbonSeparatorH),
        IMAGE(m_bmpRibbonSeparatorV), IMAGE(m_bmpRibbonQatBelow), IMAGE(m_bmpRibbonFileButton),
        IMAGE(m_bmpRibbonQatExpand), IMAGE(m_bmpRibbonDialogLauncher), IMAGE(m_bmpRibbonGalleryScrollUp),
        IMAGE(m_bmpRibbonGalleryScrollDown), IMAGE(m_bmpRibbonGalleryScrollMenu),
        IMAGE(m_bmpRibbonToolGroupButton[0]), IMAGE(m_bmpRibbonToolGroupButton[1]),
        IMAGE(m_bmpRibbonToolGroupButton[2]), IMAGE(m_bmpRibbonToolGroupButton[3]),
        IMAGE(m_bmpRibbonSmallSplitButton[0]), IMAGE(m_bmpRibbonSmallSplitButton[1]), IMAGE(m_bmpRibbonSmallButton),
        IMAGE(m_bmpRibbonGalleryItem), IMAGE(m_bmpRibbonLargeButtonTop), IMAGE(m_bmpRibbonLargeButtonBottom),
        IMAGE(m_bmpRibbonToolGroupSplitter[0]), IMAGE(m_bmpRibbonToolGroupSplitter[1]),
        IMAGE(m_bmpRibbonCaptionLeftActive), IMAGE(m_bmpRibbonCaptionLeftInactive),
        IMAGE(m_bmpRibbonCaptionRightActive), IMAGE(m_bmpRibbonCaptionRightInactive),
    };
    return members;
}

const char* const kSecondRelease[] = {"CExtPaintManagerOffice2007_R2_LunaBlue", "CExtPaintManagerOffice2007_R2_Silver",
                                      "CExtPaintManagerOffice2007_R2_Obsidian"};
// The three short names are listed here because they must report themselves as third release too,
// which decides what is expected of the frame shape and the composed caption.
const char* const kThirdRelease[] = {"CExtPaintManagerOffice2007_R3_LunaBlue", "CExtPaintManagerOffice2007_R3_Silver",
                                     "CExtPaintManagerOffice2007_R3_Obsidian", "CExtPaintManagerOffice2007_Blue",
                                     "CExtPaintManagerOffice2007_Silver", "CExtPaintManagerOffice2007_Black"};

// The caller owns the skin. The tests compare the result with null before using it, so a class
// name that can't be created stops the test instead of crashing it.
std::unique_ptr<Impl> Create(const char* name) { return skintest::CreateSkin<Impl>(name); }

// The skin with its colour tables built as the holder builds them.
template <class Skin>
class Translated : public skintest::Built<Skin> {
public:
    // Gives the position of a colour's entry, or -1 when the id isn't in the map. Two ids with the
    // same position share one entry, which comparing their colours alone could not show.
    int IndexOf(int nId)
    {
        int nIndex = -1;
        // The map belongs to a base class that depends on the template parameter, so without
        // "this->" the compiler would not look for the name there.
        return this->m_mapColorTranslate.Lookup(nId, nIndex) ? nIndex : -1;
    }
};

// Grey means three equal channels, with no tolerance: RGB(200, 200, 200), black and white pass,
// RGB(200, 200, 201) does not.
bool IsGrey(COLORREF clr) { return GetRValue(clr) == GetGValue(clr) && GetGValue(clr) == GetBValue(clr); }

class Office2007EditionImages : public skintest::GreyFaceTest {};

}  // namespace

// Walks the member table for the nine editions, then checks what differs between the releases and
// finally the parts of the scroll-bar skins. EXPECT is used for the images so that one run names
// each empty member.
TEST_F(Office2007EditionImages, EveryEditionFillsEveryImageItLoads)
{
    // Three second-release names plus six third-release ones, joined in one list because the
    // member table holds for both releases.
    std::vector<const char*> names(std::begin(kSecondRelease), std::end(kSecondRelease));
    names.insert(names.end(), std::begin(kThirdRelease), std::end(kThirdRelease));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::unique_ptr<Impl> pSkin = Create(name);
        ASSERT_NE(nullptr, pSkin);
        for (const NamedMember& member : SecondReleaseImages())
            EXPECT_FALSE(member.at(*pSkin).IsEmpty()) << member.name;
        // The third release has no frame shape; the second release's is
        // scaled like the caption pieces.
        const bool bThird = pSkin->IsR3OrOffice2010();
        // The frame shape and the composed left caption exclude each other: a second-release skin
        // has the shape and no composed piece, a third-release skin the composed piece and no
        // shape.
        EXPECT_EQ(bThird, pSkin->m_bmpNcFrameShape.IsEmpty());
        EXPECT_EQ(!bThird, pSkin->m_bmpRibbonCaptionLeftComposed.IsEmpty());
        // Eight scroll-bar skins: zoom bars with a thumb, plain bars with
        // arrows and a track.
        typedef CExtPaintManager::SCROLLBARSKINDATA Data;
        typedef CExtPaintManager::PAINTSCROLLBARDATA Parts;
        // Indices 0 to 3 must have an arrow button in the normal state. From 4 on the button is
        // looked for in the hot state, and its glyph, a part of its own, in the normal state.
        for (int i = 0; i < Impl::kScrollBarSkinCount; ++i) {
            Data& data = pSkin->m_scrollBarSkin[i];
            EXPECT_FALSE(data.GetPartImage(Data::stateNormal, Parts::partThumb).IsEmpty()) << i;
            if (i < 4) {
                EXPECT_FALSE(data.GetPartImage(Data::stateNormal, Parts::partArrowStart).IsEmpty()) << i;
            } else {
                // Plain bars: arrow buttons drawn hot, glyphs always.
                EXPECT_FALSE(data.GetPartImage(Data::stateHot, Parts::partArrowStart).IsEmpty()) << i;
                EXPECT_FALSE(data.GetPartImage(Data::stateNormal, Parts::partGlyphStart).IsEmpty()) << i;
            }
        }
    }
}

// Size, depth and the premultiplied mark together tell how an image was prepared, so the table
// compares these three rather than the pixels.
TEST_F(Office2007EditionImages, ImagesArePreparedAsTheEditionAsks)
{
    std::unique_ptr<Impl> pBlue = Create("CExtPaintManagerOffice2007_R2_LunaBlue");
    std::unique_ptr<Impl> pSilver = Create("CExtPaintManagerOffice2007_R2_Silver");
    std::unique_ptr<Impl> pObsidian = Create("CExtPaintManagerOffice2007_R2_Obsidian");
    ASSERT_TRUE(pBlue && pSilver && pObsidian);
    // The rows hold references into the three skins, not copies. The skins are declared first and
    // so outlive the table, and they must not be null, which the check above makes sure of.
    struct Row {
        const char* what;
        const CExtBitmap& bmp;
        // A picture turned row by row keeps its number of rows while each row swaps width and
        // height. The push button's 20 x 132 is six rows of 20 x 22, and its turned copy is six
        // rows of 22 x 20, hence 22 x 120. A picture turned whole simply swaps its two sides.
        CSize size;
        int nBitsPerPixel;
        // Not implied by the depth: the tab item is 32 bits and 57 x 120 in both Luna Blue and
        // Silver, yet premultiplied in the first and not in the second.
        bool bPremultiplied;
    } rows[] = {
        // Frame key: 32 bits, not marked.
        {"frame", pBlue->m_bmpNcFrameActive, CSize(135, 50), 32, false},
        {"caption button", pBlue->m_bmpNcButtonHover, CSize(17, 16), 32, false},
        {"client picture", pObsidian->m_bmpClientBackground, CSize(499, 157), 8, false},
        {"status pane", pSilver->m_bmpStatusBarMessagePane, CSize(27, 22), 24, false},
        {"Obsidian separator", pObsidian->m_bmpStatusBarSeparator, CSize(2, 22), 24, false},
        // Five rows of 57 x 24; the left and right copies turned row by row.
        {"tab item marked", pBlue->m_bmpTabItem[Impl::kTop], CSize(57, 120), 32, true},
        {"tab item unmarked", pSilver->m_bmpTabItem[Impl::kTop], CSize(57, 120), 32, false},
        {"tab item turned", pBlue->m_bmpTabItem[Impl::kLeft], CSize(24, 285), 32, true},
        {"tab separator multiplied", pObsidian->m_bmpTabItemSeparator[Impl::kTop], CSize(1, 24), 32, true},
        {"tab separator turned", pObsidian->m_bmpTabItemSeparator[Impl::kRight], CSize(24, 1), 32, true},
        {"tab border turned whole", pBlue->m_bmpTabStripBorder[Impl::kRight], CSize(89, 78), 32, true},
        {"split marked", pBlue->m_bmpMenuSplitLeft, CSize(90, 88), 32, true},
        {"menu frame keyed", pSilver->m_bmpMenuFrame, CSize(12, 12), 32, false},
        {"push button", pBlue->m_bmpPushButton[0], CSize(20, 132), 32, false},
        {"push button turned", pBlue->m_bmpPushButton[1], CSize(22, 120), 32, false},
        {"page marked", pObsidian->m_bmpRibbonPage, CSize(80, 92), 32, true},
        {"page stored", pSilver->m_bmpRibbonPage, CSize(80, 92), 24, false},
        {"icon frame divided", pBlue->m_bmpRibbonGroupIconFrame, CSize(38, 38), 32, false},
        {"qat expand marked", pBlue->m_bmpRibbonQatExpand, CSize(13, 88), 32, true},
        {"qat expand as stored", pSilver->m_bmpRibbonQatExpand, CSize(13, 88), 32, false},
        {"qat expand multiplied", pObsidian->m_bmpRibbonQatExpand, CSize(13, 88), 32, true},
        {"file button", pBlue->m_bmpRibbonFileButton, CSize(46, 135), 32, false},
        {"small button mirrored", pBlue->m_bmpRibbonSmallButton, CSize(23, 132), 32, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // An empty bitmap stops the test here, since its size, depth and mark would say nothing
        // about the preparation.
        ASSERT_FALSE(row.bmp.IsEmpty());
        EXPECT_EQ(row.size, row.bmp.GetSize());
        EXPECT_EQ(row.nBitsPerPixel, row.bmp.GetBitsPerPixel());
        EXPECT_EQ(row.bPremultiplied, row.bmp.IsPremultiplied());
    }
    // Keyed images: magenta corners fully transparent.
    for (const CExtBitmap* pKeyed : {&pBlue->m_bmpNcFrameActive, &pSilver->m_bmpMenuFrameFile}) {
        // Starts at opaque, so a call that left the value untouched would fail the check rather
        // than pass it.
        BYTE nAlpha = 255;
        pKeyed->GetPixelColor(0, 0, &nAlpha);
        EXPECT_EQ(0, nAlpha);
    }
}

// Counts the coloured pixels of the same members in two editions. Luna Blue is the control:
// without colour there, finding none in Silver would prove nothing.
TEST_F(Office2007EditionImages, SilverGreysItsCaptionButtonsOnly)
{
    std::unique_ptr<Impl> pBlue = Create("CExtPaintManagerOffice2007_R2_LunaBlue");
    std::unique_ptr<Impl> pSilver = Create("CExtPaintManagerOffice2007_R2_Silver");
    ASSERT_TRUE(pBlue && pSilver);
    // Counts pixels that are seen and have colour. Fully transparent ones are skipped because
    // their colour doesn't show, and magenta because it is the key colour, which is not grey and
    // would otherwise be counted.
    auto CountColoured = [](const CExtBitmap& bmp) {
        int nColoured = 0;
        const CSize size = bmp.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                // The alpha starts at 0, so a pixel for which none is reported is skipped, not
                // counted as coloured.
                BYTE nAlpha = 0;
                const COLORREF clr = bmp.GetPixelColor(x, y, &nAlpha);
                if (nAlpha != 0 && clr != RGB(255, 0, 255) && !IsGrey(clr))
                    ++nColoured;
            }
        return nColoured;
    };
    // The same bitmaps: coloured in Luna Blue, grey in Silver.
    for (const NamedMember& member : {NamedMember IMAGE(m_bmpNcButtonHover), NamedMember IMAGE(m_bmpNcGlyphClose),
                                      NamedMember IMAGE(m_bmpNcGlyphHelp)}) {
        SCOPED_TRACE(member.name);
        EXPECT_GT(CountColoured(member.at(*pBlue)), 0);
        EXPECT_EQ(0, CountColoured(member.at(*pSilver)));
    }
    // Other images keep their colour.
    EXPECT_GT(CountColoured(pSilver->m_bmpRibbonToolGroupButton[0]), 0);
}

// Creates the second-release skins at two resolutions and compares the image heights with the
// frame's caption plus its top border.
TEST_F(Office2007EditionImages, CaptionPiecesAndShapeFollowTheCaptionHeight)
{
    // The resolution belongs to the holder that other tests use as well, so both values are kept
    // here and put back at the end.
    const int nDpiX = g_PaintManagerHolder.GetDpiX(), nDpiY = g_PaintManagerHolder.GetDpiY();
    // Caption 26 (scaled) and the top border 4 (not scaled).
    for (const auto& dpiHeight : {std::make_pair(96, 30), std::make_pair(120, 37)}) {
        // Set before the skins are created, because the images are measured right after
        // construction. At 120 DPI the caption is 26 * 120 / 96 = 32.5, rounded to 33, and with
        // the border 37. Scaling the border as well would give 30 * 120 / 96 = 37.5, so 38, and
        // the check would fail.
        g_PaintManagerHolder.SetDpi(dpiHeight.first, dpiHeight.first);
        for (const char* name : kSecondRelease) {
            SCOPED_TRACE(name);
            std::unique_ptr<Impl> pSkin = Create(name);
            ASSERT_NE(nullptr, pSkin);
            for (const CExtBitmap* pBmp : {&pSkin->m_bmpRibbonCaptionLeftActive, &pSkin->m_bmpRibbonCaptionRightInactive,
                                           &pSkin->m_bmpNcFrameShape})
                EXPECT_EQ(dpiHeight.second, pBmp->GetSize().cy) << dpiHeight.first;
            // The widths are the same at both resolutions: these pieces are stretched in height
            // alone.
            EXPECT_EQ(47, pSkin->m_bmpRibbonCaptionLeftActive.GetSize().cx);
            EXPECT_EQ(21, pSkin->m_bmpNcFrameShape.GetSize().cx);
        }
    }
    g_PaintManagerHolder.SetDpi(nDpiX, nDpiY);
}

// Compares the single button with the split button's first image and with its own mirror image,
// column by column.
TEST_F(Office2007EditionImages, TheSmallButtonMirrorsTheSplitButtonsLeftHalf)
{
    std::unique_ptr<Impl> pSkin = Create("CExtPaintManagerOffice2007_R2_Obsidian");
    ASSERT_NE(nullptr, pSkin);
    const CExtBitmap& split = pSkin->m_bmpRibbonSmallSplitButton[0];
    const CExtBitmap& small = pSkin->m_bmpRibbonSmallButton;
    // The column numbers below depend on this width. With 23 columns, 0 to 22, column 11 is the
    // centre and has no partner.
    ASSERT_EQ(23, small.GetSize().cx);
    // A sample of the rows is enough here: 0, 7, 14 and so on down to the bottom.
    for (int y = 0; y < small.GetSize().cy; y += 7) {
        SCOPED_TRACE(y);
        BYTE a = 0, b = 0;
        // Column 11 stays; 0..10 mirror into 22..12; the left half is the
        // split button's.
        EXPECT_EQ(split.GetPixelColor(11, y, &a), small.GetPixelColor(11, y, &b));
        for (int k = 0; k <= 10; ++k) {
            EXPECT_EQ(split.GetPixelColor(k, y, &a), small.GetPixelColor(k, y, &b)) << k;
            // Mirrored columns add up to 22, so 0 pairs with 22 and 10 with 12. This call also
            // overwrites both alphas read on the line before.
            EXPECT_EQ(small.GetPixelColor(k, y, &a), small.GetPixelColor(22 - k, y, &b)) << k;
            // Compares the alphas of the two mirrored pixels of the small button, since a and b
            // were last written by the line above. The split button's alpha takes no part.
            EXPECT_EQ(a, b) << k;
        }
    }
}

// Silver is the reference for the unchanged arrow. Obsidian's images are measured against it and
// against each other by their summed brightness.
TEST_F(Office2007EditionImages, ObsidianLightensTheNormalArrowsOfItsPlainBars)
{
    typedef CExtPaintManager::SCROLLBARSKINDATA Data;
    typedef CExtPaintManager::PAINTSCROLLBARDATA Parts;
    std::unique_ptr<Impl> pObsidian = Create("CExtPaintManagerOffice2007_R2_Obsidian");
    std::unique_ptr<Impl> pSilver = Create("CExtPaintManagerOffice2007_R2_Silver");
    ASSERT_TRUE(pObsidian && pSilver);
    // Adds up the three channels of the whole picture, so a white pixel counts 765 and a black one
    // 0. The alpha is ignored, and two sums are only worth comparing between pictures of the same
    // size.
    auto Lightness = [](const CExtBitmap& bmp) {
        int nSum = 0;
        const CSize size = bmp.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const COLORREF clr = bmp.GetPixelColor(x, y);
                nSum += GetRValue(clr) + GetGValue(clr) + GetBValue(clr);
            }
        return nSum;
    };
    // Starts at 4 because the plain bars follow the four zoom bars.
    for (int i = 4; i < 8; ++i)
        for (int nPart : {int(Parts::partGlyphStart), int(Parts::partGlyphEnd)}) {
            SCOPED_TRACE(testing::Message() << "skin " << i << " part " << nPart);
            Data& obsidian = pObsidian->m_scrollBarSkin[i];
            Data& silver = pSilver->m_scrollBarSkin[i];
            const CExtBitmap& normal = obsidian.GetPartImage(Data::stateNormal, nPart);
            const CExtBitmap& hot = obsidian.GetPartImage(Data::stateHot, nPart);
            ASSERT_FALSE(normal.IsEmpty());
            ASSERT_FALSE(hot.IsEmpty());
            // Of the four plain bars, skins 6 and 7 have the lightened normal arrow. Skins 4 and 5
            // keep it as Silver has it, which the other branch checks.
            if (i >= 6) {
                // Grey and lighter than the hovered and hot copies, which keep
                // the arrow as loaded (Silver loads the same arrows).
                EXPECT_GT(Lightness(normal), Lightness(hot));
                // Together with the next check this ties three pictures to one brightness:
                // Silver's normal arrow, Obsidian's hot one and Obsidian's hovered one. Only
                // Obsidian's normal arrow stands apart.
                EXPECT_EQ(Lightness(silver.GetPartImage(Data::stateNormal, nPart)), Lightness(hot));
                EXPECT_EQ(Lightness(hot), Lightness(obsidian.GetPartImage(Data::stateBarHovered, nPart)));
            } else {
                EXPECT_EQ(Lightness(silver.GetPartImage(Data::stateNormal, nPart)), Lightness(normal));
            }
        }
}

// Checks the colours that come out and then the entries behind them, since ids with equal colours
// may or may not share an entry.
TEST_F(Office2007EditionImages, EachEditionTranslatesItsColours)
{
    // Made from their concrete classes, not by name, because the wrapper derives from the edition
    // to reach its colour map.
    Translated<CExtPaintManagerOffice2007_R2_LunaBlue> blue;
    Translated<CExtPaintManagerOffice2007_R2_Silver> silver;
    Translated<CExtPaintManagerOffice2007_R2_Obsidian> obsidian;
    Translated<CExtPaintManagerOffice2007_Black> black;
    struct Row {
        int nId;
        // A COLORREF holds blue in the high byte and red in the low one, so 0xA2E7FF is red 255,
        // green 231, blue 162, and not the other way round as in web notation.
        COLORREF clrBlue, clrSilver, clrObsidian;
    } rows[] = {
        {1001, 0xA2E7FF, 0xC2EEFF, 0xA2E7FF}, {1031, 0x8B4215, 0x8B4215, 0},
        {2004, 0x69BDFF, 0x69BDFF, 0x69BDFF}, {2005, 0x69BDFF, 0x69BDFF, 0x69BDFF},
        {3000, 0xFFDBBF, 0xF7F3F3, 0x535353}, {3001, 0xFFDBBF, 0xE5D7D7, 0x535353},
        {3027, 0xCF9365, 0x74706F, 0x5C534C}, {3044, 0xECB083, 0xC2AAAC, 0x766A61},
        // The combo button's normal and disabled frames.
        {2011, 0xDEC1AB, 0xB8B1A9, 0x898989}, {2012, 0xDEC1AB, 0xB8B1A9, 0x898989},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nId);
        EXPECT_EQ(row.clrBlue, blue.GetColor(row.nId));
        EXPECT_EQ(row.clrSilver, silver.GetColor(row.nId));
        EXPECT_EQ(row.clrObsidian, obsidian.GetColor(row.nId));
        // The short names translate as their second release.
        EXPECT_EQ(row.clrObsidian, black.GetColor(row.nId));
    }
    // 2005 is 2004's entry; 3000 and 3001 share one where equal.
    EXPECT_EQ(blue.IndexOf(2004), blue.IndexOf(2005));
    // Luna Blue gives both ids 0xFFDBBF, so one entry serves them. Silver has 0xF7F3F3 and
    // 0xE5D7D7 and needs two, as checked below.
    EXPECT_EQ(blue.IndexOf(3000), blue.IndexOf(3001));
    EXPECT_EQ(obsidian.IndexOf(3000), obsidian.IndexOf(3001));
    EXPECT_NE(silver.IndexOf(3000), silver.IndexOf(3001));
    // Other ids each on an entry of their own.
    EXPECT_NE(blue.IndexOf(1032), blue.IndexOf(1033));
}
