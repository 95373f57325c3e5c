// What the constructors of the Office 2010 editions load: every image
// member filled (the first release without a client picture), the
// preparation of each, the rows and copies derived from them, the
// scroll-bar skins, and each edition's colour translation.
#include <gtest/gtest.h>

#include "ExtPaintManagerScrollBarData.h"
#include "ExtPaintManagerSkins.h"
#include "GreyFaceColors.h"
#include "Office2007PaintTest.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds the four Office 2010 skins and compares what they hold with fixed expectations. The first
// two tests create a skin by class name through CreateSkin2010, stop if that yields null, and then
// read its public members; a table of named accessors lets one loop visit a long list of images.
// The third test builds the skins as local objects through Translated2010, since it also needs the
// index behind a colour id. Expected values that differ between editions sit in row tables, while
// those common to the four are literals in the loop bodies.
typedef CExtPaintManagerOffice2010_Impl Impl2010;

// The argument is used twice: as text for the failure message and pasted after "s." in the
// accessor. Array elements and nested members therefore work as they stand, for example
// m_bmpTabItem[2] or m_iconMdiClose.m_bmpNormal.
#define IMAGE2010(member) {#member, [](Impl2010& s) -> CExtBitmap& { return s.member; }}

struct NamedMember2010 {
    const char* name;
    // Returns a reference, so the check looks at the skin's own image; the skin must outlive the
    // use of the result.
    std::function<CExtBitmap&(Impl2010&)> at;
};

// Images expected in all four editions. The client background is left out because the first
// release has none, and some arrays are sampled, such as m_bmpTabItemAlt at 0 and 2. An image that
// an edition may lack needs a check of its own instead of an entry here.
const std::vector<NamedMember2010>& EditionImages()
{
    // Static, so the table is built on the first call and the returned reference stays valid
    // afterwards.
    static const std::vector<NamedMember2010> members = {
        IMAGE2010(m_bmpNcFrameActive), IMAGE2010(m_bmpNcFrameInactive), IMAGE2010(m_bmpNcButtonHover),
        IMAGE2010(m_bmpNcCloseButtonHover), IMAGE2010(m_bmpNcButtonPressed), IMAGE2010(m_bmpNcCloseButtonPressed),
        IMAGE2010(m_bmpNcGlyphHelp), IMAGE2010(m_bmpNcGlyphClose), IMAGE2010(m_bmpNcGlyphMaximize), IMAGE2010(m_bmpNcGlyphRestore),
        IMAGE2010(m_bmpNcGlyphMinimize), IMAGE2010(m_bmpStatusBarMessagePane), IMAGE2010(m_bmpStatusBarIndicatorPane),
        IMAGE2010(m_bmpStatusBarSeparator), IMAGE2010(m_bmpTabItem[0]), IMAGE2010(m_bmpTabItem[1]), IMAGE2010(m_bmpTabItem[2]),
        IMAGE2010(m_bmpTabItem[3]), IMAGE2010(m_bmpTabItemAlt[0]), IMAGE2010(m_bmpTabItemAlt[2]),
        IMAGE2010(m_bmpTabItemSeparator[0]), IMAGE2010(m_bmpTabItemSeparator[3]), IMAGE2010(m_bmpCheckBox),
        IMAGE2010(m_bmpRadioButton), IMAGE2010(m_bmpMenuSplitLargeLeft), IMAGE2010(m_bmpMenuSplitLargeRight),
        IMAGE2010(m_bmpMenuSplitLeft), IMAGE2010(m_bmpMenuSplitRight), IMAGE2010(m_bmpMenuSplitArrow), IMAGE2010(m_bmpMenuCheckMark),
        IMAGE2010(m_bmpMenuCheckBackground), IMAGE2010(m_bmpMenuFrame), IMAGE2010(m_bmpMenuGripperBar),
        IMAGE2010(m_bmpMenuGripperBarV), IMAGE2010(m_bmpMenuGripperCorner), IMAGE2010(m_bmpMenuGripperDotsV),
        IMAGE2010(m_bmpMenuGripperDots), IMAGE2010(m_bmpMenuCaption), IMAGE2010(m_bmpMenuFrameFile),
        IMAGE2010(m_bmpStateBoxFramed[0]), IMAGE2010(m_bmpStateBoxFramed[4]), IMAGE2010(m_bmpStateBox[0]),
        IMAGE2010(m_bmpStateBox[4]), IMAGE2010(m_bmpComboButton), IMAGE2010(m_bmpPushButton[0]), IMAGE2010(m_bmpPushButton[1]),
        IMAGE2010(m_bmpPushButton[2]), IMAGE2010(m_bmpPushButton[3]), IMAGE2010(m_bmpPushButton[4]), IMAGE2010(m_bmpPushButton[5]),
        IMAGE2010(m_bmpTextFieldButton), IMAGE2010(m_bmpRibbonDropDownArrow), IMAGE2010(m_bmpRibbonTabRowGlass),
        IMAGE2010(m_bmpRibbonPage), IMAGE2010(m_bmpRibbonGroup[0]), IMAGE2010(m_bmpRibbonGroup[1]),
        IMAGE2010(m_bmpRibbonGroupCollapsed[0]), IMAGE2010(m_bmpRibbonGroupCollapsed[1]),
        IMAGE2010(m_bmpRibbonGroupCollapsed[2]), IMAGE2010(m_bmpRibbonGroupCollapsed[3]), IMAGE2010(m_bmpRibbonQatGroup[0]),
        IMAGE2010(m_bmpRibbonQatGroup[1]), IMAGE2010(m_bmpRibbonQatGroup[2]), IMAGE2010(m_bmpRibbonQatGroup[3]),
        IMAGE2010(m_bmpRibbonSeparatorH), IMAGE2010(m_bmpRibbonSeparatorV), IMAGE2010(m_bmpRibbonQatBelow),
        IMAGE2010(m_bmpRibbonFileButton), IMAGE2010(m_bmpRibbonQatExpand), IMAGE2010(m_bmpRibbonDialogLauncher),
        IMAGE2010(m_bmpRibbonGalleryScrollUp), IMAGE2010(m_bmpRibbonGalleryScrollDown), IMAGE2010(m_bmpRibbonGalleryScrollMenu),
        IMAGE2010(m_bmpRibbonToolGroupButton[0]), IMAGE2010(m_bmpRibbonToolGroupButton[3]),
        IMAGE2010(m_bmpRibbonSmallSplitButton[0]), IMAGE2010(m_bmpRibbonSmallSplitButton[1]), IMAGE2010(m_bmpRibbonSmallButton),
        IMAGE2010(m_bmpRibbonGalleryItem), IMAGE2010(m_bmpRibbonLargeButtonTop), IMAGE2010(m_bmpRibbonLargeButtonBottom),
        IMAGE2010(m_bmpRibbonToolGroupSplitter[0]), IMAGE2010(m_bmpRibbonToolGroupSplitter[1]),
        IMAGE2010(m_iconMdiMinimize.m_bmpNormal), IMAGE2010(m_iconMdiRestore.m_bmpNormal), IMAGE2010(m_iconMdiClose.m_bmpNormal),
    };
    return members;
}

const char* const kEditions2010[] = {"CExtPaintManagerOffice2010_R1", "CExtPaintManagerOffice2010_R2_Blue",
                                 "CExtPaintManagerOffice2010_R2_Silver", "CExtPaintManagerOffice2010_R2_Black"};

std::unique_ptr<Impl2010> CreateSkin2010(const char* name) { return skintest::CreateSkin<Impl2010>(name); }

template <class Skin>
class Translated2010 : public skintest::Built<Skin> {
public:
    // Finds the index of the colour entry that an id maps to, or -1 for an id without a mapping.
    // Two ids with the same index share one stored colour, which comparing the colours alone could
    // not show.
    int IndexOf(int nId)
    {
        int nIndex = -1;
        // The base class depends on the template parameter, so the member is found only when named
        // through this.
        return this->m_mapColorTranslate.Lookup(nId, nIndex) ? nIndex : -1;
    }
};

// Compares colour and alpha of two images pixel by pixel. An empty first image counts as different
// even from another empty one, so a match also proves that there is a picture.
bool SamePixels(const CExtBitmap& a, const CExtBitmap& b)
{
    // The sizes must agree before the loops start, because the first image's size bounds the reads
    // from both.
    if (a.IsEmpty() || a.GetSize() != b.GetSize())
        return false;
    for (int y = 0; y < a.GetSize().cy; ++y)
        for (int x = 0; x < a.GetSize().cx; ++x) {
            BYTE nA = 0, nB = 0;
            // The colour comparison comes first because its two calls fill in the alpha values
            // that the second half compares.
            if (a.GetPixelColor(x, y, &nA) != b.GetPixelColor(x, y, &nB) || nA != nB)
                return false;
        }
    return true;
}

class Office2010Editions : public skintest::GreyFaceTest {};

}  // namespace

TEST_F(Office2010Editions, EveryEditionFillsEveryImageItLoads)
{
    typedef CExtPaintManager::SCROLLBARSKINDATA Data;
    typedef CExtPaintManager::PAINTSCROLLBARDATA Parts;
    for (const char* name : kEditions2010) {
        SCOPED_TRACE(name);
        std::unique_ptr<Impl2010> pSkin = CreateSkin2010(name);
        // Leaves the whole test, not just this edition, as the lines below dereference the
        // pointer.
        ASSERT_NE(nullptr, pSkin);
        for (const NamedMember2010& member : EditionImages())
            EXPECT_FALSE(member.at(*pSkin).IsEmpty()) << member.name;
        // The first release has a plain client colour, the others a picture.
        const bool bFirst = pSkin->GetSkinStyleId() == 29764;
        // Comparing with bFirst tests both directions: the first release must lack the picture and
        // the other three must have it.
        EXPECT_EQ(bFirst, pSkin->m_bmpClientBackground.IsEmpty());
        // A COLORREF holds blue, green, red from the high byte down, so 0xE8E2DC is red 0xDC,
        // green 0xE2, blue 0xE8. The other editions must not hold this value.
        EXPECT_EQ(bFirst, pSkin->m_clrClientPlain == 0xE8E2DC);
        // No caption pieces, no frame shape, no tab strip border.
        EXPECT_TRUE(pSkin->m_bmpRibbonCaptionLeftActive.IsEmpty());
        EXPECT_TRUE(pSkin->m_bmpNcFrameShape.IsEmpty());
        EXPECT_TRUE(pSkin->m_bmpTabStripBorder[0].IsEmpty());
        for (int i = 0; i < Impl2010::kScrollBarSkinCount; ++i) {
            Data& data = pSkin->m_scrollBarSkin[i];
            EXPECT_FALSE(data.GetPartImage(Data::stateNormal, Parts::partThumb).IsEmpty()) << i;
            // Skins 0 to 3 must have an arrow button image in the normal state. From 4 on that
            // image is required in the hot state, and nothing is asserted about the normal one.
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

TEST_F(Office2010Editions, RowsAndCopiesDerivedFromTheImages)
{
    struct Row {
        const char* name;
        // Row numbers within the tab item image. The first release has hover and selected the
        // other way round from the later editions; the pressed row equals the selected one in all
        // four.
        int nTabRowHover, nTabRowSelected;
        // Size of a single row, not of the whole image.
        SIZE sizeTabItem;
        COLORREF clrCaptionText;
    } rows[] = {
        {"CExtPaintManagerOffice2010_R1", 1, 0, {19, 23}, 0x454545},
        {"CExtPaintManagerOffice2010_R2_Blue", 0, 1, {13, 23}, 0x454545},
        {"CExtPaintManagerOffice2010_R2_Silver", 0, 1, {13, 23}, 0x454545},
        {"CExtPaintManagerOffice2010_R2_Black", 0, 1, {13, 23}, 0xDCDCDC},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Impl2010> pSkin = CreateSkin2010(row.name);
        ASSERT_NE(nullptr, pSkin);
        EXPECT_EQ(row.nTabRowHover, pSkin->m_nTabRowHover);
        EXPECT_EQ(row.nTabRowSelected, pSkin->m_nTabRowSelected);
        EXPECT_EQ(row.nTabRowSelected, pSkin->m_nTabRowPressed);
        // No row of the image has the number -1, so a tab in its normal state has no row assigned.
        EXPECT_EQ(-1, pSkin->m_nTabRowNormal);
        // Both sides are wrapped because SIZE has no equality operator and CSize does.
        EXPECT_EQ(CSize(row.sizeTabItem), CSize(pSkin->m_sizeTabItem[Impl2010::kTop]));
        // Four rows of the item, each turned for the left side.
        EXPECT_EQ(CSize(row.sizeTabItem.cx, 92), pSkin->m_bmpTabItem[Impl2010::kTop].GetSize());
        // Turning swaps the sides of a row, and the rows still stack downwards: a 19 by 23 item
        // gives 23 by 76, a 13 by 23 item 23 by 52.
        EXPECT_EQ(CSize(23, row.sizeTabItem.cx * 4), pSkin->m_bmpTabItem[Impl2010::kLeft].GetSize());
        EXPECT_EQ(row.clrCaptionText, pSkin->m_clrNcCaptionTextActive);
        // Three rows of the 72-pixel file button.
        EXPECT_EQ(24, pSkin->m_nRibbonFileButtonRowHeight);
        EXPECT_FALSE(pSkin->m_bmpRibbonFileButton.IsPremultiplied());
        // The four tool-group positions share one image; the menu-open
        // quick access group looks hovered.
        for (int i = 1; i < 4; ++i)
            EXPECT_TRUE(SamePixels(pSkin->m_bmpRibbonToolGroupButton[0], pSkin->m_bmpRibbonToolGroupButton[i])) << i;
        EXPECT_TRUE(SamePixels(pSkin->m_bmpRibbonQatGroup[1], pSkin->m_bmpRibbonQatGroup[3]));
        // Guards the line above, which would also hold if all the group images were alike.
        EXPECT_FALSE(SamePixels(pSkin->m_bmpRibbonQatGroup[0], pSkin->m_bmpRibbonQatGroup[3]));
        // Six rows of 43 for every push-button image, turned ones marked.
        EXPECT_EQ(258, pSkin->m_bmpPushButton[0].GetSize().cy);
        // A turned row is 43 wide and 20 high, so six of them make 120.
        EXPECT_EQ(CSize(43, 6 * 20), pSkin->m_bmpPushButton[1].GetSize());
        EXPECT_TRUE(pSkin->m_bmpPushButton[1].IsPremultiplied());
        EXPECT_TRUE(pSkin->m_bSplitMenuItemsEverywhere);
        EXPECT_EQ(CSize(13, 12), CSize(pSkin->m_sizeNcButtonGlyph));
    }
}

TEST_F(Office2010Editions, EachEditionTranslatesItsColours)
{
    Translated2010<CExtPaintManagerOffice2010_R1> r1;
    Translated2010<CExtPaintManagerOffice2010_R2_Blue> blue;
    Translated2010<CExtPaintManagerOffice2010_R2_Silver> silver;
    Translated2010<CExtPaintManagerOffice2010_R2_Black> black;
    // The order must match the four colours in each row below, as one index selects both.
    CExtPaintManager* editions[] = {&r1, &blue, &silver, &black};
    struct Row {
        int nId;
        // First release, blue, silver, black. For id 3000, index 3 expects 0xBDBDBD from the black
        // edition.
        COLORREF colors[4];
    } rows[] = {
        {1001, {0xE8E2DC, 0xE8E2DC, 0xE8E2DC, 0xE8E2DC}}, {1018, {0x3F3C39, 0x3F3C39, 0x3F3C39, 0x3F3C39}},
        {2005, {0x69BDFF, 0x69BDFF, 0x69BDFF, 0x69BDFF}}, {3000, {0xF7F3F3, 0xFDF5ED, 0xFFFFFF, 0xBDBDBD}},
        {3003, {0x909090, 0xBCA08B, 0x97908B, 0x4E4E4E}}, {3033, {0xDEC1A9, 0xDEC1A9, 0xDEC1A9, 0xDEC1A9}},
        {3041, {0xE2E0DE, 0xF2E4D8, 0xF3F0EE, 0x919191}}, {2012, {0xEBE7E4, 0xEBE7E4, 0xEBE7E4, 0xEBE7E4}},
        {2011, {0xD9D6D4, 0xD9D6D4, 0xD9D6D4, 0xD9D6D4}},
    };
    for (const Row& row : rows)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(row.colors[i], editions[i]->GetColor(row.nId)) << row.nId << " edition " << i;
    // 1015, 1016, 1018 and 1019 are one entry: changing it changes all four.
    const int nIndex = blue.IndexOf(1015);
    for (int nId : {1016, 1018, 1019})
        EXPECT_EQ(nIndex, blue.IndexOf(nId));
    // Overwrites the entry at an existing index. This has to come after the colour table, which
    // expects 0x3F3C39 for id 1018 in the blue edition.
    blue.AddOrSetColor(0x123456, nIndex);
    for (int nId : {1015, 1016, 1018, 1019})
        EXPECT_EQ(COLORREF(0x123456), blue.GetColor(nId));
    // 3033 is absent from this group; the table above checks its colour by itself.
    for (int nId : {3031, 3032, 3034})
        EXPECT_EQ(black.IndexOf(3030), black.IndexOf(nId));
    EXPECT_EQ(black.IndexOf(2004), black.IndexOf(2005));
    // Neighbouring ids can have separate entries, so the equalities above do not come from a
    // lookup that gives one answer for everything.
    EXPECT_NE(black.IndexOf(3000), black.IndexOf(3001));
}
