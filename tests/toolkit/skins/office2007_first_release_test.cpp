// The first release of the Office 2007 look and the Office 2010 base: what
// their constructors fill (images where the program has their bitmaps,
// empty where it does not), the first release's colour set, and the item
// texts of the Office 2010 base.
#include <gtest/gtest.h>

#include "ColorText.h"
#include "ExtPaintManagerSkins.h"
#include "ExtSystemColors.h"
#include "ExtTabWnd.h"
#include "ExtToolControlBar.h"
#include "GreyFaceColors.h"

#include <memory>

namespace {

using skintest::ColorText;

// Asks the module that AfxGetResourceHandle names, and finds the resource without loading it. The
// image test takes its expectation from here at run time, so the same table holds for a program
// that links the bitmaps and for one that does not.
bool HasFirstReleaseBitmap(UINT nId)
{
    return ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nId), RT_BITMAP) != NULL;
}

// Lets a test fill the colour tables of a skin that is a plain local object and is not installed
// in the holder. It overrides nothing, so what the tests read from its members was set by the base
// class.
class FirstRelease : public CExtPaintManagerOffice2007_R1 {
public:
    void BuildColors()
    {
        InitSystemColorTables();
        InitTranslatedColors();
    }
};

// Adds nothing to the base, so a test sees the values the Office 2010 base itself sets, before a
// concrete edition puts its own on top.
class On2010Base : public CExtPaintManagerOffice2010_Impl {};

// The tests start from the button face that GreyFaceTest provides. Two of them turn the face
// white, and do so as their last step, because the answers checked before it differ from those for
// a white face.
class Office2007FirstRelease : public skintest::GreyFaceTest {};

}  // namespace

TEST_F(Office2007FirstRelease, ImagesAreLoadedWhereTheirBitmapsExist)
{
    // No other call is made on the skin, so an image found below was loaded by the constructor.
    FirstRelease skin;
    typedef CExtPaintManagerOffice2007_R1 R1;
    // How the image must look once loaded: its bits per pixel (0: as
    // stored) and whether it is premultiplied.
    struct Row {
        // A reference, so the row looks at the skin's own image and not at a copy; skin has to
        // outlive the table.
        const CExtBitmap& bmp;
        UINT nId;
        int nBitsPerPixel;
        bool bPremultiplied;
    } rows[] = {
        {skin.m_bmpNcFrameActive, 29330, 32, true},
        {skin.m_bmpNcFrameInactive, 29334, 32, true},
        {skin.m_bmpNcButtonHover, 29020, 32, true},
        {skin.m_bmpNcButtonPressed, 29023, 32, true},
        {skin.m_bmpNcGlyphHelp, 29582, 0, false},
        {skin.m_bmpNcGlyphClose, 29008, 0, false},
        {skin.m_bmpClientBackground, 29320, 0, false},
        {skin.m_bmpStatusBarMessagePane, 29454, 0, false},
        {skin.m_bmpStatusBarIndicatorPane, 29450, 0, false},
        {skin.m_bmpStatusBarSeparator, 29458, 0, false},
        {skin.m_bmpTabItem[R1::kTop], 29500, 32, false},
        {skin.m_bmpTabItemSeparator[R1::kTop], 29510, 32, true},
        {skin.m_bmpCheckBox, 29259, 0, false},
        {skin.m_bmpRadioButton, 29086, 0, false},
        {skin.m_bmpMenuSplitLargeLeft, 29550, 0, false},
        {skin.m_bmpMenuSplitArrow, 29558, 0, false},
        {skin.m_bmpMenuCheckMark, 29045, 0, false},
        {skin.m_bmpMenuCheckBackground, 29047, 0, false},
        {skin.m_bmpComboButton, 29052, 0, false},
        {skin.m_bmpPushButton[0], 29096, 0, false},
        {skin.m_bmpPushButton[2], 29094, 0, false},
        {skin.m_bmpPushButton[4], 29095, 0, false},
        {skin.m_bmpTextFieldButton, 29533, 0, false},
        {skin.m_bmpRibbonDropDownArrow, 29191, 32, false},
        {skin.m_bmpRibbonPage, 29370, 0, false},
        {skin.m_bmpRibbonGroup[0], 29366, 0, false},
        {skin.m_bmpRibbonGroup[1], 29362, 0, false},
        {skin.m_bmpRibbonGroupCollapsed[0], 29354, 0, false},
        {skin.m_bmpRibbonGroupCollapsed[1], 29350, 0, false},
        {skin.m_bmpRibbonGroupCollapsed[2], 29358, 0, false},
        {skin.m_bmpRibbonGroupCollapsed[3], 29350, 0, false},
        {skin.m_bmpRibbonSeparatorH, 29144, 32, false},
        {skin.m_bmpRibbonSeparatorV, 29147, 32, false},
        {skin.m_bmpRibbonQatBelow, 29425, 0, false},
        {skin.m_bmpRibbonDialogLauncher, 29229, 0, false},
        {skin.m_bmpRibbonGalleryScrollUp, 29276, 0, false},
        {skin.m_bmpRibbonGalleryScrollDown, 29270, 0, false},
        {skin.m_bmpRibbonGalleryScrollMenu, 29273, 0, false},
        {skin.m_bmpRibbonToolGroupButton[0], 29160, 0, false},
        {skin.m_bmpRibbonToolGroupButton[3], 29163, 0, false},
        {skin.m_bmpRibbonSmallSplitButton[0], 29172, 0, false},
        {skin.m_bmpRibbonSmallSplitButton[1], 29173, 0, false},
        {skin.m_bmpRibbonGalleryItem, 29176, 0, false},
        {skin.m_bmpRibbonLargeButtonTop, 29177, 0, false},
        {skin.m_bmpRibbonLargeButtonBottom, 29178, 0, false},
        {skin.m_bmpRibbonToolGroupSplitter[0], 29187, 32, false},
        {skin.m_bmpRibbonToolGroupSplitter[1], 29188, 32, false},
        {skin.m_bmpMenuFrame, 29200, 32, false},
        {skin.m_bmpMenuCaption, 29279, 0, false},
        {skin.m_bmpMenuFrameFile, 29430, 32, false},
        {skin.m_bmpMenuGripperDots, 29247, 32, false},
        {skin.m_bmpRibbonFileTextButton, 29295, 0, false},
        {skin.m_bmpRibbonTabRowFileArea, 29296, 32, false},
    };
    // The trace prints the resource id. Ids may repeat: m_bmpRibbonGroupCollapsed[1] and [3] both
    // name 29350, so a failure traced to that id can come from either row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nId);
        // Sets what the row expects. With 29330 in the program, m_bmpNcFrameActive must hold an
        // image; without it, the same row demands an empty one. The comparison below therefore
        // fails in both directions, for an image that was not loaded and for one that should not
        // be there.
        const bool bPresent = HasFirstReleaseBitmap(row.nId);
        // A missing bitmap leaves the image empty and nothing fails.
        ASSERT_EQ(bPresent, !row.bmp.IsEmpty());
        // An empty image has no depth or alpha to ask for, so such a row ends here.
        if (!bPresent)
            continue;
        if (row.nBitsPerPixel != 0) {
            EXPECT_EQ(row.nBitsPerPixel, row.bmp.GetBitsPerPixel());
        }
        // A false asks nothing; it does not claim that the image is not premultiplied. The
        // m_bmpTabItem row, with 32 and false, has its depth checked and no more.
        if (row.bPremultiplied) {
            EXPECT_TRUE(row.bmp.IsPremultiplied());
        }
    }
    // Turned copies follow their source: present exactly when it is.
    struct Turned {
        // Both sides are members of the same skin, so this table needs no resource ids: whether
        // the source was loaded says what to expect of the copy.
        const CExtBitmap& source;
        const CExtBitmap& turned;
        // True where width and height trade places, as when the top tab image becomes the left
        // one. Sizes are compared for the other pairs only.
        bool bSwapped;
    } turned[] = {
        {skin.m_bmpTabItem[R1::kTop], skin.m_bmpTabItem[R1::kBottom], false},
        {skin.m_bmpTabItem[R1::kTop], skin.m_bmpTabItem[R1::kLeft], true},
        {skin.m_bmpTabItem[R1::kTop], skin.m_bmpTabItem[R1::kRight], true},
        {skin.m_bmpTabItemSeparator[R1::kTop], skin.m_bmpTabItemSeparator[R1::kLeft], true},
        {skin.m_bmpPushButton[0], skin.m_bmpPushButton[1], true},
        {skin.m_bmpPushButton[2], skin.m_bmpPushButton[3], true},
        {skin.m_bmpPushButton[4], skin.m_bmpPushButton[5], true},
        {skin.m_bmpRibbonSmallSplitButton[0], skin.m_bmpRibbonSmallButton, false},
    };
    for (const Turned& row : turned) {
        EXPECT_EQ(row.source.IsEmpty(), row.turned.IsEmpty());
        // The check above does not stop the test, so at this point one side can be empty and the
        // other not. Testing both keeps GetSize off an empty image in that case too.
        if (row.source.IsEmpty() || row.turned.IsEmpty())
            continue;
        if (!row.bSwapped) {
            EXPECT_EQ(row.source.GetSize(), row.turned.GetSize());
        }
    }
}

TEST_F(Office2007FirstRelease, ItsValues)
{
    FirstRelease skin;
    typedef CExtPaintManagerOffice2007_R1 R1;
    EXPECT_EQ(29757, skin.GetSkinStyleId());
    struct IntRow {
        const char* name;
        // One wide signed type takes COLORREF, int, LONG and flag members alike, and keeps a -1
        // such as m_nTabRowNormal readable as -1. Colours are COLORREF numbers with blue in the
        // high byte: 0x642008 for m_clrTabText is red 0x08, green 0x20, blue 0x64.
        long long actual, expected;
    } ints[] = {
        {"m_clrPushButtonTextDisabled", (long long)skin.m_clrPushButtonTextDisabled, 0x8D8D8D},
        {"m_clrDisabledIconTint", (long long)skin.m_clrDisabledIconTint, 0x8A7972},
        {"m_rcNcFramePaddingActive.top", skin.m_rcNcFramePaddingActive.top, 4},
        {"m_rcNcFramePaddingInactive.bottom", skin.m_rcNcFramePaddingInactive.bottom, 2},
        {"m_nNcCaptionHeightActive", skin.m_nNcCaptionHeightActive, 26},
        {"m_bFrameImageAsBackground", skin.m_bFrameImageAsBackground, 1},
        {"m_clrNcCaptionTextInactive", (long long)skin.m_clrNcCaptionTextInactive, 0xA3A3A3},
        {"m_sizeNcButtonGlyph.cx", skin.m_sizeNcButtonGlyph.cx, 21},
        {"m_nNcGlyphRowInactive", skin.m_nNcGlyphRowInactive, 0},
        {"m_clrGripper[1]", (long long)skin.m_clrGripper[1], 0x333333},
        {"m_clrBarNcGlyph[6]", (long long)skin.m_clrBarNcGlyph[6], 0xFFFFFF},
        {"m_clrClientGradient[2]", (long long)skin.m_clrClientGradient[2], 0xA68D84},
        {"m_rcStatusBarPadding.top", skin.m_rcStatusBarPadding.top, 2},
        {"m_sizeTabItem[left].cx", skin.m_sizeTabItem[R1::kLeft].cx, 25},
        {"m_sizeTabItem[bottom].cx", skin.m_sizeTabItem[R1::kBottom].cx, 72},
        {"m_sizeTabItemSeparator[right].cy", skin.m_sizeTabItemSeparator[R1::kRight].cy, 1},
        {"m_rcTabItemPadding[left].top", skin.m_rcTabItemPadding[R1::kLeft].top, 6},
        {"m_rcTabItemSeparatorPadding[right].left", skin.m_rcTabItemSeparatorPadding[R1::kRight].left, 2},
        {"m_nTabRowNormal", skin.m_nTabRowNormal, -1},
        {"m_nTabRowSelectedHover", skin.m_nTabRowSelectedHover, 3},
        {"m_clrTabText", (long long)skin.m_clrTabText, 0x642008},
        {"m_clrMenuIconColumnLine[0]", (long long)skin.m_clrMenuIconColumnLine[0], 0xE1E1E1},
        {"m_sizeMenuCheckBackground.cx", skin.m_sizeMenuCheckBackground.cx, 20},
        {"m_rcMenuCheckMarkPadding[1].right", skin.m_rcMenuCheckMarkPadding[1].right, 1},
        {"m_clrComboButtonFrame[1]", (long long)skin.m_clrComboButtonFrame[1], 0xC6A894},
        {"m_nRibbonGroupCaptionBand", skin.m_nRibbonGroupCaptionBand, 17},
        {"m_rcRibbonPageBorders.top", skin.m_rcRibbonPageBorders.top, 19},
        {"m_rcRibbonGroupCollapsedBorders.top", skin.m_rcRibbonGroupCollapsedBorders.top, 18},
        {"m_dwRibbonFlags", skin.m_dwRibbonFlags, 1},
        {"m_rcRibbonGroupMargins.left", skin.m_rcRibbonGroupMargins.left, 0},
        {"m_nRibbonSeparatorModeV", skin.m_nRibbonSeparatorModeV, 4},
        {"m_clrRibbonGroupCaptionShadow", (long long)skin.m_clrRibbonGroupCaptionShadow, 0},
        {"m_ptRibbonGroupCaptionShadowOffset.y", skin.m_ptRibbonGroupCaptionShadowOffset.y, 1},
        {"m_nRibbonStyleValue", skin.m_nRibbonStyleValue, 0},
        {"m_bNcFrameSkinned", skin.m_bNcFrameSkinned, 0},
        {"m_nRibbonDialogLauncherRowPressed", skin.m_nRibbonDialogLauncherRowPressed, 2},
        {"m_nRibbonGalleryScrollButtonRowHeight", skin.m_nRibbonGalleryScrollButtonRowHeight, -1},
        {"m_nRibbonGalleryScrollRowPressed", skin.m_nRibbonGalleryScrollRowPressed, 3},
        {"m_nRibbonGalleryItemRowHeight", skin.m_nRibbonGalleryItemRowHeight, 66},
        {"m_arrRibbonToolGroupButtonRows[1]", skin.m_arrRibbonToolGroupButtonRows[1], 3},
        {"m_arrRibbonSmallButtonRows[5]", skin.m_arrRibbonSmallButtonRows[5], 4},
        {"m_arrRibbonSmallDropDownRows[5]", skin.m_arrRibbonSmallDropDownRows[5], -1},
        {"m_arrRibbonGalleryItemRows[4]", skin.m_arrRibbonGalleryItemRows[4], 0},
        {"m_arrRibbonLargeTopRows[2]", skin.m_arrRibbonLargeTopRows[2], 6},
        {"m_arrRibbonLargeBottomRows[6]", skin.m_arrRibbonLargeBottomRows[6], 4},
        {"m_clrRibbonGalleryItemText", (long long)skin.m_clrRibbonGalleryItemText, 0x800000},
        {"m_rcMenuCaptionPadding.top", skin.m_rcMenuCaptionPadding.top, 2},
        {"m_clrTipGradientBottom", (long long)skin.m_clrTipGradientBottom, 0xF0E5E5},
        {"m_rcMenuMarginsFile.bottom", skin.m_rcMenuMarginsFile.bottom, 26},
        // Members the first release leaves at the base's defaults.
        {"m_nRibbonFileButtonHeight", skin.m_nRibbonFileButtonHeight, 0},
        {"m_nPushButtonArrowWidth", skin.m_nPushButtonArrowWidth, 9},
        {"m_nMenuSplitRowHeight", skin.m_nMenuSplitRowHeight, 22},
    };
    // Expectations that do not stop the loop: one run lists each value that is off, by member
    // name.
    for (const IntRow& row : ints)
        EXPECT_EQ(row.expected, row.actual) << row.name;
    // Unlike the images of the first test, these two must be empty in every program, so no
    // resource is looked up for them.
    EXPECT_TRUE(skin.m_bmpRibbonFileButton.IsEmpty());
    EXPECT_TRUE(skin.m_bmpNcFrameShape.IsEmpty());
}

TEST_F(Office2007FirstRelease, ItsColourSet)
{
    FirstRelease skin;
    // The skin is not installed, so the test builds the tables itself before it asks GetColor for
    // an entry.
    skin.BuildColors();
    const struct {
        int nId;
        // Blue sits in the high byte here as well: 0xCEF7FF for 3021 is red 0xFF, green 0xF7, blue
        // 0xCE, a pale yellow.
        COLORREF clr;
    } rows[] = {
        {1017, 0x8D8D8D}, {1031, 0x333333}, {1032, 0x8C8C8C}, {1033, 0x8C8C8C}, {2004, 0x7D6053},
        {2005, 0x7D6053}, {2008, 0x7D6053}, {3042, 0x7D6053}, {3002, 0xFFFFFF}, {3032, 0xFFFFFF},
        {3003, 0x928782}, {3004, 0xBFB7B2}, {3005, 0x5C534C}, {3044, 0xEFEFEF}, {3037, 0xF2F2F2},
        {3040, 0xE0E0E0}, {3041, 0xBABABA}, {3021, 0xCEF7FF}, {3022, 0x73DBFF}, {3025, 0x3996FF},
        {3026, 0x5ABAFF}, {3027, 0x998277}, {3030, 0xF2F1F0}, {3029, 0xC9C2BD}, {3031, 0xE3E0DD},
        {3033, 0xECEAE8}, {3034, 0xD1CBC7}, {3035, 0xE5E2DF}, {3036, 0xE6E3E1}, {2011, 0xC6BBB1},
        {2012, 0xC6BBB1}, {3000, 0xCDCDCD}, {3001, 0xCDCDCD},
        // The base's own four.
        {3006, 0xD6FBFF}, {3009, 0x5296FF},
    };
    // Both sides go through ColorText, so a failure shows two colour texts, with the id after
    // them.
    for (const auto& row : rows)
        EXPECT_EQ(ColorText(row.clr), ColorText(skin.GetColor(row.nId))) << row.nId;
}

TEST_F(Office2007FirstRelease, TheOffice2010BaseDrawsItemTextsPlain)
{
    On2010Base skin;
    EXPECT_FALSE(skin.m_bItemTextBold);
    EXPECT_TRUE(skin.m_strItemFontFace.IsEmpty());
    EXPECT_TRUE(skin.m_iconMdiMinimize.IsEmpty());
    EXPECT_TRUE(skin.m_iconMdiRestore.IsEmpty());
    EXPECT_TRUE(skin.m_iconMdiClose.IsEmpty());
    // The first release answers 29757 to the same question, so the id tells the two skins apart.
    EXPECT_EQ(29752, skin.GetSkinStyleId());
    // Everything else is the Office 2007 base's.
    EXPECT_EQ(-0.5, skin.m_dblSkinFactor);
    // The first release sets 66 for this member, so 56 also shows that none of its values have
    // found their way into this base.
    EXPECT_EQ(56, skin.m_nRibbonGalleryItemRowHeight);
}

TEST_F(Office2007FirstRelease, RibbonPopupMarginsAndTheThirdAuxiliaryFont)
{
    FirstRelease skin;
    // The fonts, as the holder makes them on install.
    skin.InitFontsAndSysColors();
    // Wrapped in a CRect to be compared as a whole.
    EXPECT_EQ(CRect(1, 1, 1, 1), CRect(skin.GetRibbonPopupMenuMargins()));
    // This skin is asked for margins only, so its fonts are not made.
    CExtPaintManagerOffice2007_R2_LunaBlue blue;
    EXPECT_EQ(CRect(-1, 0, -1, -2), CRect(blue.GetRibbonPopupMenuMargins()));
    for (int nDpi : {96, 144}) {
        SCOPED_TRACE(nDpi);
        // The resolution belongs to the shared holder, not to the skin. It is put back straight
        // after the fonts are made and before the ASSERT below, which leaves the test when it
        // fails and would otherwise pass the changed value on to later tests.
        const int nDpiX = g_PaintManagerHolder.GetDpiX(), nDpiY = g_PaintManagerHolder.GetDpiY();
        g_PaintManagerHolder.SetDpi(nDpi, nDpi);
        skin.InitSegoeFonts();
        g_PaintManagerHolder.SetDpi(nDpiX, nDpiY);
        LOGFONTW lf = {};
        // GetObjectW returns 0 when it fails; lf would then still be all zeros, and the checks
        // below would say nothing about the font.
        ASSERT_NE(0, ::GetObjectW(skin.m_FontAuxiliary2.GetSafeHandle(), sizeof(lf), &lf));
        // Negative, so it is the height of the characters and not of the cell. The same -13 is
        // expected at 96 and at 144: this font does not grow with the resolution, where scaling
        // would give about 13 * 144 / 96 = 19.5.
        EXPECT_EQ(-13, lf.lfHeight);
        // A width of 0 leaves the choice of the character width to GDI.
        EXPECT_EQ(0, lf.lfWidth);
    }
    // A white face: the XP skin's margins.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    // The first release gives the same margins on both faces, so it is blue, going from (-1, 0,
    // -1, -2) to (1, 1, 1, 1), that shows the change of face.
    EXPECT_EQ(CRect(1, 1, 1, 1), CRect(skin.GetRibbonPopupMenuMargins()));
    EXPECT_EQ(CRect(1, 1, 1, 1), CRect(blue.GetRibbonPopupMenuMargins()));
}

TEST_F(Office2007FirstRelease, TabWindowsGetNoStripMargins)
{
    FirstRelease skin;
    // Neither this nor the bar is ever created as a window. The skin has to answer from the object
    // it is handed, without a window handle.
    CExtTabWnd tabs;
    CExtToolControlBar bar;
    for (int nMetric : {0, 1, 3}) {
        SCOPED_TRACE(nMetric);
        // 7 is a marker: the skin's answer is 0, so a call that writes the value and one that
        // leaves it alone can be told apart.
        int nValue = 7;
        EXPECT_TRUE(skin.QueryTabStripMetric(nMetric, nValue, &tabs));
        EXPECT_EQ(0, nValue);
        // Other askers, or none, keep their own value.
        nValue = 7;
        // Both refused calls share one marker, and the check after them holds only if neither has
        // written to it.
        EXPECT_FALSE(skin.QueryTabStripMetric(nMetric, nValue, &bar));
        EXPECT_FALSE(skin.QueryTabStripMetric(nMetric, nValue, NULL));
        EXPECT_EQ(7, nValue);
    }
    // The later editions keep the strip's margins.
    CExtPaintManagerOffice2007_R2_LunaBlue blue;
    // Not reset before the white-face call further down, so the last check of the test covers both
    // calls.
    int nValue = 7;
    EXPECT_FALSE(blue.QueryTabStripMetric(0, nValue, &tabs));
    // A white face: the base answer.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    // The same skin and the same tab window were answered with TRUE and 0 on the grey face; only
    // the face colour has changed.
    EXPECT_FALSE(skin.QueryTabStripMetric(0, nValue, &tabs));
    EXPECT_EQ(7, nValue);
}
