// The second release of the Office 2007 editions (Luna Blue, Silver and
// Obsidian): the images, paddings, row tables and colours their
// constructors fill, and their scroll-bar skins.
#include "ExtPaintManagerOffice2007Editions.h"

#include "ExtOffice2007EditionTables.h"
#include "ExtOffice2007SkinImage.h"

namespace office2007 {
namespace second_release {
namespace {

// The table columns.
enum : int { kLunaBlue = 0, kSilver = 1, kObsidian = 2, kEditionCount = 3 };

// A row pairs one member of the skin with three ids and three preparations; the edition number
// picks the column in both lists.
typedef EditionImageRow<kEditionCount> ImageRow;

const unsigned kMarked32 = prep32Bit | prepMarked;
const unsigned kMultiplied = prep32Bit | prepPremultiplied;

// Columns run Luna Blue, Silver, Obsidian, but many ids are numbered in another order: the active
// frame has 29331, 29333, 29332, so the middle number is Obsidian's. An empty {} sets no
// preparation flag for any edition. Preparations can differ inside a row: the top tab image is
// marked for Luna Blue and Obsidian but not for Silver.
const ImageRow kImages[] = {
    // Window frame, caption buttons and client area.
    {QLM_SKIN_IMAGE(m_bmpNcFrameActive), {29331, 29333, 29332}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpNcFrameInactive), {29335, 29337, 29336}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpNcButtonHover), {29018, 29018, 29019}, {}},
    {QLM_SKIN_IMAGE(m_bmpNcButtonPressed), {29021, 29021, 29022}, {}},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphHelp), {29580, 29580, 29581}, {}},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphClose), {29006, 29006, 29007}, {}},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphMaximize), {29009, 29009, 29010}, {}},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphRestore), {29015, 29015, 29016}, {}},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphMinimize), {29012, 29012, 29013}, {}},
    {QLM_SKIN_IMAGE(m_bmpClientBackground), {29321, 29323, 29322}, {}},
    // Status bar.
    {QLM_SKIN_IMAGE(m_bmpStatusBarMessagePane), {29455, 29457, 29456}, {}},
    {QLM_SKIN_IMAGE(m_bmpStatusBarIndicatorPane), {29451, 29453, 29452}, {}},
    {QLM_SKIN_IMAGE(m_bmpStatusBarSeparator), {29459, 29461, 29460}, {}},
    // Tab strips (the top entries; the others are turned from them).
    {QLM_SKIN_IMAGE(m_bmpTabItem[0]), {29501, 29503, 29502}, {kMarked32, prep32Bit, kMarked32}},
    {QLM_SKIN_IMAGE(m_bmpTabItemAlt[0]), {29504, 29506, 29505}, {kMarked32, kMarked32, kMarked32}},
    {QLM_SKIN_IMAGE(m_bmpTabStripBorder[0]), {29507, 29509, 29508}, {kMarked32, kMarked32, kMarked32}},
    {QLM_SKIN_IMAGE(m_bmpTabItemSeparator[0]), {29511, 29513, 29512}, {kMultiplied, kMultiplied, kMultiplied}},
    // Check boxes, radio buttons and popup menus.
    {QLM_SKIN_IMAGE(m_bmpCheckBox), {29260, 29261, 29261}, {}},
    {QLM_SKIN_IMAGE(m_bmpRadioButton), {29087, 29087, 29087}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitLargeLeft), {29554, 29554, 29554}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitLargeRight), {29555, 29555, 29555}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitLeft), {29556, 29556, 29556}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitRight), {29557, 29557, 29557}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitArrow), {29558, 29558, 29558}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuCheckMark), {29046, 29046, 29046}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuCheckBackground), {29048, 29048, 29048}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuFrame), {29201, 29201, 29201}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperBar), {29262, 29266, 29266}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperBarV), {29263, 29267, 29267}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperCorner), {29264, 29268, 29268}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperDotsV), {29265, 29269, 29269}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperDots), {29248, 29249, 29249}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpMenuCaption), {29280, 29281, 29281}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuFrameFile), {29431, 29433, 29432}, {prepKeyed, prepKeyed, prepKeyed}},
    // Edit-like controls, push buttons and text fields.
    {QLM_SKIN_IMAGE(m_bmpComboButton), {29053, 29054, 29054}, {}},
    {QLM_SKIN_IMAGE(m_bmpPushButton[0]), {29099, 29102, 29102}, {}},
    {QLM_SKIN_IMAGE(m_bmpPushButton[2]), {29097, 29100, 29100}, {}},
    {QLM_SKIN_IMAGE(m_bmpPushButton[4]), {29098, 29101, 29101}, {}},
    {QLM_SKIN_IMAGE(m_bmpTextFieldButton), {29534, 29536, 29535}, {}},
    // Ribbon.
    {QLM_SKIN_IMAGE(m_bmpRibbonDropDownArrow), {29192, 29193, 29193}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpRibbonPage), {29371, 29373, 29372}, {prepMarked, prepStored, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroup[0]), {29367, 29369, 29368}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroup[1]), {29363, 29365, 29364}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroupCollapsed[0]), {29355, 29357, 29356}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroupCollapsed[1]), {29351, 29353, 29352}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroupCollapsed[2]), {29329, 29361, 29360}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroupCollapsed[3]), {29237, 29237, 29237}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroupIconFrame), {29202, 29203, 29203}, {prepDivided, prepDivided, prepDivided}},
    {QLM_SKIN_IMAGE(m_bmpRibbonSeparatorH), {29145, 29146, 29146}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpRibbonSeparatorV), {29148, 29149, 29149}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpRibbonQatBelow), {29426, 29428, 29427}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonFileButton), {29290, 29291, 29291}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonQatExpand), {29227, 29228, 29228}, {prepMarked, prepStored, kMultiplied}},
    {QLM_SKIN_IMAGE(m_bmpRibbonDialogLauncher), {29230, 29231, 29231}, {prepMarked, prepStored, kMultiplied}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGalleryScrollUp), {29277, 29278, 29278}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGalleryScrollDown), {29271, 29272, 29272}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGalleryScrollMenu), {29274, 29275, 29275}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupButton[0]), {29164, 29168, 29168}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupButton[1]), {29165, 29169, 29169}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupButton[2]), {29166, 29170, 29170}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupButton[3]), {29167, 29171, 29171}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpRibbonSmallSplitButton[0]), {29174, 29174, 29174}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpRibbonSmallSplitButton[1]), {29175, 29175, 29175}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGalleryItem), {29179, 29179, 29179}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonLargeButtonTop), {29180, 29180, 29180}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpRibbonLargeButtonBottom), {29181, 29181, 29181}, {prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupSplitter[0]), {29189, 29189, 29189}, {prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupSplitter[1]), {29190, 29190, 29190}, {prepKeyed, prepKeyed, prepKeyed}},
};

// The caption pieces and the frame shape, scaled to the caption height
// once loaded; true for the active frame's height.
struct CaptionImageRow {
    // Laid out like the plain image rows, but kept in a table apart because these images are
    // resized right after loading.
    ImageRow image;
    bool bActive;
};

// Caption pieces come in pairs for the active and the inactive height. The frame shape has one row
// and follows the active height.
const CaptionImageRow kCaptionImages[] = {
    {{QLM_SKIN_IMAGE(m_bmpRibbonCaptionLeftActive), {29400, 29408, 29404}, {prepMarked, prepKeyed, prepMarked}},
     true},
    {{QLM_SKIN_IMAGE(m_bmpRibbonCaptionLeftInactive), {29402, 29410, 29406}, {prepMarked, prepKeyed, prepMarked}},
     false},
    {{QLM_SKIN_IMAGE(m_bmpRibbonCaptionRightActive), {29401, 29409, 29405}, {prepMarked, prepKeyed, prepMarked}},
     true},
    {{QLM_SKIN_IMAGE(m_bmpRibbonCaptionRightInactive), {29403, 29411, 29407}, {prepMarked, prepKeyed, prepMarked}},
     false},
    {{QLM_SKIN_IMAGE(m_bmpNcFrameShape), {29220, 29221, 29221}, {prep32Bit, prep32Bit, prep32Bit}}, true},
};

// Silver's caption-button images lose their colour (magenta kept).
CExtBitmapCache CExtPaintManagerOffice2007_Impl::*const kGreyedInSilver[] = {
    &CExtPaintManagerOffice2007_Impl::m_bmpNcButtonHover,   &CExtPaintManagerOffice2007_Impl::m_bmpNcButtonPressed,
    &CExtPaintManagerOffice2007_Impl::m_bmpNcGlyphHelp,     &CExtPaintManagerOffice2007_Impl::m_bmpNcGlyphClose,
    &CExtPaintManagerOffice2007_Impl::m_bmpNcGlyphMaximize, &CExtPaintManagerOffice2007_Impl::m_bmpNcGlyphRestore,
    &CExtPaintManagerOffice2007_Impl::m_bmpNcGlyphMinimize,
};

// Filled by position in kColors, so a field added or moved here needs the same change in all three
// records; otherwise later values slide into the wrong fields, often without a compile error. The
// colours have red in the lowest byte: 0xAA6A3E, Luna Blue's active caption text, is red 62, green
// 106, blue 170.
struct SecondReleaseColors {
    COLORREF clrCaptionTextActive, clrCaptionTextInactive;
    COLORREF clrDisabledIconTint;
    COLORREF clrPushButtonText;
    // The translated ids 3000 and 3001 do not read this: TranslateSecondReleaseColors has
    // constants of its own for them, so changing a theme colour here leaves those ids as they are.
    COLORREF clrThemeBase[2];
    COLORREF clrFloatingBarFrame;
    COLORREF clrGripper[4];
    COLORREF clrBarNcGlyph6;
    COLORREF clrClientGradient[3];
    RECT rcStatusBarPadding;
    // Both may be kKeep. Luna Blue keeps the two base colours, Obsidian keeps the disabled one and
    // makes the normal text white, and Silver sets both.
    COLORREF clrStatusBarTextDisabled, clrStatusBarText;
    RECT rcTabStripBorderPadding;
    COLORREF clrTabText, clrTabTextSelected;
    COLORREF clrTextFieldFrame;
    COLORREF clrComboButtonFrame[4];
    COLORREF clrRibbonBarBottomLine[2];
    COLORREF clrRibbonGroupCaptionText;
    COLORREF clrRibbonGalleryBorder, clrRibbonGalleryFill, clrRibbonGalleryFillHover, clrRibbonGalleryScrollBack;
    COLORREF clrRibbonGalleryItemText;
    COLORREF clrRibbonCaptionText, clrRibbonCaptionTextApp;
};

// -1: the base's value stays.
const COLORREF kKeep = COLORREF(-1);

// Indexed by the edition constants, so the records have to stay in that order. kKeep works in
// three fields alone, the icon tint and the two status bar texts; in any other field it would be
// copied as if it were a colour.
const SecondReleaseColors kColors[kEditionCount] = {
    // Luna Blue.
    {0xAA6A3E, 0x797069, 0xFFDBBF, 0, {0xFFDBBF, 0x5BC8FF}, 0xA56531, {0xA56531, 0x934A15, 0x934A15, 0xFFFFFF},
     0xFFFFFF, {0xD6AA88, 0xB07D56, 0xCD9165}, {0, 1, 0, 1}, kKeep, kKeep, {3, 3, 3, 3}, 0x641616, 0x641616,
     0xFBF2EA, {0xDEC1AB, 0xE1C7B3, 0xE1C7B3, 0xDEC1AB}, {0xF3E2D5, 0xE3BB9B}, 0xAF7341, 0xEDD0B9, 0xF8E6D4,
     0xFBF3EC, 0xF8E6D4, 0x5A1414, 0x646464, 0xAF7341},
    // Silver.
    {0x6A625C, 0x797069, kKeep, 0x5C534C, {0xFBF7F4, 0x8CE3FF}, 0x99797A, {0x99797A, 0x5C534C, 0x5C534C, 0xFFFFFF},
     0, {0xD3CBC8, 0xD3CBC8, 0xD3CBC8}, {0, 1, 0, 1}, 0x808080, 0x202020, {3, 3, 3, 3}, 0x545454, 0x808080,
     0xE8E8E8, {0xB8B1A9, 0xB8B1A9, 0xB8B1A9, 0xB8B1A9}, {0xEBE1DC, 0x808080}, 0x545454, 0xACACAC, 0xECEAE8,
     0xF7F7F7, 0xE2E2DA, 0, 0x646464, 0xAF7341},
    // Obsidian.
    {0xFFFFFF, 0xB7B7B7, kKeep, 0, {0xBDAEAD, 0x8CE3FF}, 0x423C31, {0x5A514A, 0, 0, 0xFFFFFF}, 0xFFFFFF,
     {0x484848, 0x2D2D2D, 0x0A0A0A}, {0, 2, 0, 1}, kKeep, 0xFFFFFF, {4, 4, 4, 4}, 0xFFFFFF, 0, 0xE8E8E8,
     {0x898989, 0x898989, 0x898989, 0x898989}, {0x626262, 0x4F4F4F}, 0xFAFAFA, 0xACACAC, 0xE2E2DA, 0xF7F7F7,
     0xE2E2DA, 0, 0xFFFFFF, 0xFFD8B4},
};

// The length is deduced from both arrays, so arrays of different length or element type do not
// compile. A list with too few values is not caught, as C++ fills the rest of a sized array with
// zeros.
template <typename T, size_t n>
void CopyArray(T (&to)[n], const T (&from)[n])
{
    for (size_t i = 0; i < n; ++i)
        to[i] = from[i];
}

// kKeep has all bits set, while an RGB colour has a zero top byte, so no colour of the tables can
// be mistaken for it.
void SetIfGiven(COLORREF& clr, COLORREF clrGiven)
{
    if (clrGiven != kKeep)
        clr = clrGiven;
}

// Copies one record into the skin. Values that the three editions have in common, such as the
// disabled push button text, are written here as constants and have no field in the record. No
// line reads what another wrote, so their order is free.
void ApplyColors(CExtPaintManagerOffice2007_Impl& skin, const SecondReleaseColors& c)
{
    skin.m_clrNcCaptionTextActive = c.clrCaptionTextActive;
    skin.m_clrNcCaptionTextInactive = c.clrCaptionTextInactive;
    SetIfGiven(skin.m_clrDisabledIconTint, c.clrDisabledIconTint);
    skin.m_clrPushButtonText = c.clrPushButtonText;
    skin.m_clrPushButtonTextDisabled = 0x8D8D8D;
    CopyArray(skin.m_clrThemeBase, c.clrThemeBase);
    skin.m_clrFloatingBarFrame = c.clrFloatingBarFrame;
    CopyArray(skin.m_clrGripper, c.clrGripper);
    // Entry 6 alone is replaced; the other glyph colours stay as the base set them.
    skin.m_clrBarNcGlyph[6] = c.clrBarNcGlyph6;
    CopyArray(skin.m_clrClientGradient, c.clrClientGradient);
    skin.m_bClientPictureOnTop = true;
    skin.m_rcStatusBarPadding = skin.m_rcStatusBarSeparatorPadding = c.rcStatusBarPadding;
    SetIfGiven(skin.m_clrStatusBarTextDisabled, c.clrStatusBarTextDisabled);
    SetIfGiven(skin.m_clrStatusBarText, c.clrStatusBarText);
    // The loop needs the reference: with a copied RECT the skin's own paddings would stay
    // unchanged. All sides get the same padding.
    for (RECT& rc : skin.m_rcTabStripBorderPadding)
        rc = c.rcTabStripBorderPadding;
    skin.m_clrTabText = c.clrTabText;
    skin.m_clrTabTextSelected = c.clrTabTextSelected;
    skin.m_clrTextFieldFrame[0] = c.clrTextFieldFrame;
    CopyArray(skin.m_clrComboButtonFrame, c.clrComboButtonFrame);
    CopyArray(skin.m_clrRibbonBarBottomLine, c.clrRibbonBarBottomLine);
    skin.m_clrRibbonGroupCaptionText = c.clrRibbonGroupCaptionText;
    // One colour for both states, so the gallery's border stays the same under the mouse while its
    // fill has a hover colour.
    skin.m_clrRibbonGalleryBorder = skin.m_clrRibbonGalleryBorderHover = c.clrRibbonGalleryBorder;
    skin.m_clrRibbonGalleryFill = c.clrRibbonGalleryFill;
    skin.m_clrRibbonGalleryFillHover = c.clrRibbonGalleryFillHover;
    skin.m_clrRibbonGalleryScrollBack = c.clrRibbonGalleryScrollBack;
    skin.m_clrRibbonGalleryItemText = c.clrRibbonGalleryItemText;
    skin.m_clrRibbonCaptionText = c.clrRibbonCaptionText;
    skin.m_clrRibbonCaptionTextApp = c.clrRibbonCaptionTextApp;
}

// Framed state boxes and item texts: Luna Blue and Silver; Obsidian keeps
// the base's.
struct ItemColors {
    COLORREF clrStateBoxGradient[4];
    COLORREF clrItemPanel[2];
    // Silver gives kKeep here and so keeps the base's grip colour. No other field of this record
    // may hold kKeep, because the rest are copied without a test.
    COLORREF clrItemGrip;
    COLORREF clrBoldItemText, clrItemGlyph;
};

// Two records, for editions 0 and 1. Obsidian is edition 2 and would read past the end, so
// FillSecondRelease tests for it before it indexes this table.
const ItemColors kItemColors[2] = {
    {{0xFFEFE3, 0xFFDEC5, 0xFFD1AD, 0xFFDCC1}, {0xFFFFFF, 0xFFD6B6}, 0xCF9365, 0x894D20, 0xB07143},
    {{0xFAEEEB, 0xE5DBD7, 0xD1C7C5, 0xE2D8D4}, {0xFFFFFF, 0x977778}, kKeep, 0x5C534C, 0x706865},
};

void ApplyItemColors(CExtPaintManagerOffice2007_Impl& skin, const ItemColors& c)
{
    for (int i = 0; i < 4; ++i)
        skin.m_clrStateBoxGradient[i] = c.clrStateBoxGradient[i];
    CopyArray(skin.m_clrItemPanel, c.clrItemPanel);
    SetIfGiven(skin.m_clrItemGrip, c.clrItemGrip);
    // The same colour that id 1031 gets in the translated colours of Luna Blue and Silver.
    // Obsidian has 0 for that id and does not come through this function.
    skin.m_clrItemText = 0x8B4215;
    skin.m_clrBoldItemTextSelected = 0;
    skin.m_clrBoldItemText = c.clrBoldItemText;
    skin.m_clrItemGlyph = c.clrItemGlyph;
}

// Entries 0 and 1 take the horizontal value, 2 and 3 the vertical one. As a template it serves
// sizes, paddings and plain numbers alike.
template <typename T>
void SetAll(T (&values)[CExtPaintManagerOffice2007_Impl::kOrientationCount], const T& horizontal, const T& vertical)
{
    values[0] = values[1] = horizontal;
    values[2] = values[3] = vertical;
}

// Needs the images of entry 0 to be loaded, because MakeTabOrientations builds the other sides
// from them. The sizes are assigned first since those calls pass them on.
void ApplyTabStrips(CExtPaintManagerOffice2007_Impl& skin)
{
    // The vertical size is the horizontal one turned: a tab 57 wide and 24 high along the top is
    // 24 by 57 at the side. The separators and paddings follow the same rule.
    SetAll(skin.m_sizeTabItem, SIZE{57, 24}, SIZE{24, 57});
    SetAll(skin.m_sizeTabItemSeparator, SIZE{1, 24}, SIZE{24, 1});
    SetAll(skin.m_rcTabItemPadding, RECT{6, 3, 6, 3}, RECT{3, 6, 3, 6});
    SetAll(skin.m_rcTabItemSeparatorPadding, RECT{0, 2, 0, 2}, RECT{2, 0, 2, 0});
    SetAll(skin.m_nTabStripBorderWidth, 1, 1);
    // The states take rows 1 to 4, which with row 0 makes the 5 rows passed to MakeTabOrientations
    // below. The first release starts at row 0 and has 4, so the numbers cannot be carried over
    // from one to the other.
    skin.m_nTabRowHover = 1;
    skin.m_nTabRowPressed = 2;
    skin.m_nTabRowSelected = 3;
    skin.m_nTabRowSelectedHover = 4;
    MakeTabOrientations(skin.m_bmpTabItem, 5, skin.m_sizeTabItem[0]);
    MakeTabOrientations(skin.m_bmpTabItemAlt, 5, skin.m_sizeTabItem[0]);
    MakeTabOrientations(skin.m_bmpTabItemSeparator, 1, skin.m_sizeTabItemSeparator[0]);
    // No constant gives the border's size, so it is read from the loaded top image, which counts
    // as a single row.
    const CSize sizeBorder = skin.m_bmpTabStripBorder[0].GetSize();
    MakeTabOrientations(skin.m_bmpTabStripBorder, 1, sizeBorder);
}

// Takes no edition because these numbers are the same for all three; their menus differ through
// the image table and the translated colours.
void ApplyMenus(CExtPaintManagerOffice2007_Impl& skin)
{
    skin.m_clrMenuIconColumnLine[0] = 0xC5C5C5;
    skin.m_clrMenuIconColumnLine[1] = 0xF5F5F5;
    skin.m_sizeMenuCheckMark = {16, 16};
    skin.m_sizeMenuCheckBackground = {20, 20};
    for (int i = 0; i < 2; ++i) {
        skin.m_rcMenuCheckMarkPadding[i] = {1, 1, 1, 1};
        skin.m_rcMenuCheckBackgroundPadding[i] = {2, 2, 2, 2};
    }
    skin.m_clrMenuCaptionText = 0x5A1414;
    skin.m_rcMenuCaptionPadding = {0, 2, 0, 2};
    skin.m_rcMenuMarginsFile = {6, 12, 6, 29};
}

// Height 1 goes with image 2, which PaintPushButton uses for the command part of a split button:
// with rows 20 high, row 5, the last one it asks for, begins at 100 and ends at 120. Heights 0 and
// 2 keep the base's values. The turned copies are made at the end, once the images are loaded and
// the heights are set.
void ApplyButtons(CExtPaintManagerOffice2007_Impl& skin)
{
    skin.m_nPushButtonRowHeight[1] = 20;
    skin.m_nPushButtonRowHeight[3] = 23;
    skin.m_nPushButtonArrowWidth = 10;
    MakeTurnedPushButtons(skin);
}

// The edition decides nothing but a text colour here; the other values are common to the three.
// The small button at the end is derived from a split button image, so the image table has to be
// loaded before this runs.
void ApplyRibbon(CExtPaintManagerOffice2007_Impl& skin, int nEdition)
{
    skin.m_nRibbonGroupIconFrameTop = 2;
    skin.m_nRibbonGroupCaptionBand = 17;
    skin.m_rcRibbonPageBorders = {5, 19, 5, 10};
    skin.m_rcRibbonGroupBorders = {4, 4, 4, 4};
    skin.m_rcRibbonGroupCollapsedBorders = {4, 18, 4, 4};
    // Group captions at the bottom.
    skin.m_dwRibbonFlags &= ~0x01;
    skin.m_nRibbonMinimizedExtraHeight = 2;
    skin.m_rcRibbonSeparatorBordersH = {6, 0, 6, 0};
    skin.m_rcRibbonSeparatorBordersV = {0, 6, 0, 6};
    skin.m_nRibbonSeparatorModeH = skin.m_nRibbonSeparatorModeV = 2;
    // Silver and Obsidian are left with the base's text colours for buttons and collapsed groups.
    if (nEdition == kLunaBlue)
        skin.m_clrRibbonGroupCollapsedText = skin.m_clrRibbonButtonText = 0x90532D;
    skin.m_clrRibbonButtonTextDisabled = 0x808080;
    skin.m_dwRibbonGroupCaptionFormat = skin.m_dwRibbonGroupCaptionShadowFormat = 0x8025;
    skin.m_rcRibbonQatBelowBorders = {3, 3, 3, 3};
    skin.m_nRibbonQatCaptionTrailingSpaceComposed = 30;
    skin.m_nRibbonCaptionStyleValue = 1;
    skin.m_bNcFrameSkinned = true;
    skin.m_nRibbonQatExpandRowHeight = 22;
    skin.m_sizeRibbonQatExpandOffset = {3, 0};
    skin.m_nRibbonDialogLauncherRowHeight = 14;
    // The disabled state has a row of its own behind the others: rows are 14 high, so it begins at
    // 3 * 14 = 42. The first release uses the normal row for it.
    skin.m_nRibbonDialogLauncherRowDisabled = 3;
    skin.m_nRibbonDialogLauncherRowNormal = 0;
    skin.m_nRibbonDialogLauncherRowHover = 1;
    skin.m_nRibbonDialogLauncherRowPressed = 2;
    skin.m_rcRibbonDialogLauncherBorders = {2, 2, 2, 2};
    skin.m_rcRibbonGalleryScrollButtonBorders = {4, 4, 4, 4};
    skin.m_nRibbonGalleryScrollButtonRowHeight = -1;
    // Disabled is row 4 here but row 0 in the first release, while normal, hover and pressed are
    // rows 1 to 3 in both.
    skin.m_nRibbonGalleryScrollRowDisabled = 4;
    skin.m_nRibbonGalleryScrollRowNormal = 1;
    skin.m_nRibbonGalleryScrollRowHover = 2;
    skin.m_nRibbonGalleryScrollRowPressed = 3;
    // The position stands for the state and the value for the image row; -1 is no row. The lists
    // look much like the first release's but belong to other images: in this one, position 3 is
    // row 3 instead of 0.
    const int kToolGroupRows[6] = {0, 3, 2, 3, 1, 0};
    // The command part and the drop-down part order their last rows differently: position 4 is row
    // 5 in this list and row 4 in the next, position 5 is row 4 here and row 3 there. One list
    // cannot serve both.
    const int kSmallRows[6] = {-1, 0, 1, 2, 5, 4};
    const int kSmallDropDownRows[6] = {-1, 0, 1, 2, 4, 3};
    // Positions 4 and 5 share row 2 in the bottom half, so its later rows are numbered one lower:
    // position 6 is row 4 in the top half and row 3 in the bottom half. Positions 2 and 7 both use
    // the highest row of their half, 5 and 4.
    const int kLargeTopRows[8] = {-1, 0, 5, 1, 2, 3, 4, 5};
    const int kLargeBottomRows[8] = {-1, 0, 4, 1, 2, 2, 3, 4};
    CopyArray(skin.m_arrRibbonToolGroupButtonRows, kToolGroupRows);
    CopyArray(skin.m_arrRibbonSmallButtonRows, kSmallRows);
    CopyArray(skin.m_arrRibbonSmallDropDownRows, kSmallDropDownRows);
    CopyArray(skin.m_arrRibbonLargeTopRows, kLargeTopRows);
    CopyArray(skin.m_arrRibbonLargeBottomRows, kLargeBottomRows);
    // Positions 0 and 4 are not written and keep the base's rows; the first release fills all
    // five.
    skin.m_arrRibbonGalleryItemRows[1] = 0;
    skin.m_arrRibbonGalleryItemRows[2] = 1;
    skin.m_arrRibbonGalleryItemRows[3] = 2;
    // The two pieces mirror each other. The wide border of 22 lies at the left of the left piece
    // and at the right of the right one, so these outer ends keep their size when a piece is
    // stretched.
    skin.m_rcRibbonCaptionLeftBorders = {22, 8, 2, 2};
    skin.m_rcRibbonCaptionRightBorders = {2, 8, 22, 2};
    // A plain small button is the split button's command part made
    // symmetric.
    MakeMirroredHalves(skin.m_bmpRibbonSmallButton, skin.m_bmpRibbonSmallSplitButton[0]);
}

// The caption pieces and the frame shape at the frame's caption height
// (caption and top border) in force now.
void LoadCaptionImages(CExtPaintManagerOffice2007_Impl& skin, int nEdition)
{
    // Reads the caption metric and the frame padding, so FillSecondRelease has to set the frame's
    // numbers before it calls this. With a metric of 26, the height stored there, the top padding
    // of 4 gives 30.
    const int nHeightActive = skin.NcFrameGetCaptionMetric(true, NULL) + skin.m_rcNcFramePaddingActive.top;
    const int nHeightInactive = skin.NcFrameGetCaptionMetric(false, NULL) + skin.m_rcNcFramePaddingInactive.top;
    for (const CaptionImageRow& row : kCaptionImages) {
        LoadEditionImage(skin, row.image.pfnMember, row.image.nIds[nEdition], row.image.nPreps[nEdition]);
        CExtBitmapCache& bmp = *row.image.pfnMember(skin);
        // The width is kept and the height alone changes. An image that did not load is skipped,
        // and one that cannot be scaled is emptied, so no piece of the wrong height is left to be
        // drawn.
        if (!bmp.IsEmpty() && !bmp.Scale(bmp.GetSize().cx, row.bActive ? nHeightActive : nHeightInactive,
                                         CExtBitmap::Filter(CExtBitmap::Filter::box)))
            bmp.Empty();
    }
}

void LoadScrollBarSkins(CExtPaintManagerOffice2007_Impl& skin, int nEdition)
{
    // Zoom bars: end arrow, start arrow and thumb strips of three state
    // rows, the thumb turned for the dock side.
    const UINT kDockSides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                AFX_IDW_DOCKBAR_RIGHT};
    // The index follows the order of kDockSides: top, bottom, left, right. Silver and Obsidian
    // share one set of images and colours, while Luna Blue has its own.
    for (int i = 0; i < 4; ++i) {
        if (nEdition == kLunaBlue)
            skin.m_scrollBarSkin[i].LoadZoomSkin(29254, 29257, 29251, 0xECE2DE, 0xC29674, 0xE6C8B3, 0xD3A47F,
                                                 kDockSides[i], true);
        else
            skin.m_scrollBarSkin[i].LoadZoomSkin(29255, 29258, 29252, 0xCCCCCC, 0x252525, 0x979594, 0x474544,
                                                 kDockSides[i], true);
    }
    // Plain bars: 4 and 6 horizontal, 5 and 7 vertical; 4 and 5 with the
    // caller's alternate flag.
    const UINT kTracks[2][kEditionCount][2] = {
        {{29065, 29067}, {29070, 29071}, {29070, 29071}},
        {{29068, 29069}, {29480, 29481}, {29072, 29073}},
    };
    // The part image comes in two variants, one for Luna Blue and one for the other two editions,
    // so a flag is enough for it. The tracks are looked up by edition in the table instead.
    const bool bBlue = nEdition == kLunaBlue;
    // For i = 7 in Silver: 7 is odd, so the bar is vertical; it is not below 6, so the second
    // block of kTracks gives 29480 and 29481; the part image is 29058, and the insets are the
    // horizontal ones turned.
    for (int i = 4; i < CExtPaintManagerOffice2007_Impl::kScrollBarSkinCount; ++i) {
        const bool bHorizontal = i % 2 == 0;
        const UINT* pTracks = kTracks[i < 6 ? 0 : 1][nEdition];
        const RECT rcButtonInsets = bHorizontal ? RECT{5, 3, 5, 3} : RECT{3, 5, 3, 5};
        const RECT rcTrackInsets = bHorizontal ? RECT{0, 2, 0, 2} : RECT{2, 0, 2, 0};
        const RECT rcPartMargins = {1, 1, 1, 1};
        const UINT nPart = bHorizontal ? (bBlue ? 29055 : 29057) : (bBlue ? 29056 : 29058);
        skin.m_scrollBarSkin[i].LoadBarSkinStrips(nPart, bHorizontal ? 15 : 21, bHorizontal ? 29059 : 29060, 8,
                                                  &rcButtonInsets, COLORREF(-1), COLORREF(-1), 29064, 29063, 29062,
                                                  29061, bHorizontal, pTracks[0], pTracks[1], &rcTrackInsets,
                                                  &rcPartMargins);
    }
    if (nEdition != kObsidian)
        return;
    // Obsidian's plain bars without the alternate flag: the normal arrow
    // glyphs made light grey; hovered and hot bars keep the dark ones.
    typedef CExtPaintManager::SCROLLBARSKINDATA Data;
    typedef CExtPaintManager::PAINTSCROLLBARDATA Parts;
    for (int i = 6; i < 8; ++i) {
        // A reference, because the images have to change inside the skin and not in a copy.
        Data& data = skin.m_scrollBarSkin[i];
        for (int nPart : {int(Parts::partGlyphStart), int(Parts::partGlyphEnd)}) {
            // Images and insets are flat arrays with kPartCount entries for a state, so the state
            // times kPartCount plus the part finds an entry in either of them.
            CExtBitmapCache& bmpNormal = data.m_images[Data::stateNormal * Data::kPartCount + nPart];
            // The dark glyph has to be copied to these two states before the normal one is
            // lightened in place below; in the other order all three would come out light.
            for (int nState : {int(Data::stateBarHovered), int(Data::stateHot)}) {
                data.m_images[nState * Data::kPartCount + nPart].AssignFromBitmap(bmpNormal);
                // An image and its insets share one index, so the insets are copied along with the
                // glyph they belong to.
                data.m_insets[nState * Data::kPartCount + nPart] = data.m_insets[Data::stateNormal * Data::kPartCount + nPart];
            }
            // No colour is excepted here, while the call for Silver's caption buttons spares
            // magenta. The -1.0 takes the saturation away and the 0.75 raises the lightness.
            bmpNormal.AdjustHLS(COLORREF(-1), 0, 0.0, 0.75, -1.0);
        }
    }
}

// Called from the constructors after the base's has run, so a field that is not written, or is
// marked kKeep, holds the base's value. The order carries the dependencies: frame numbers come
// before the caption images scaled to them, and the image table before the tab strips, push
// buttons and ribbon, which build further images from it. nEdition indexes the tables unchecked
// and has to be one of the three edition constants.
void FillSecondRelease(CExtPaintManagerOffice2007_Impl& skin, int nEdition)
{
    skin.m_rcNcFramePaddingActive = skin.m_rcNcFramePaddingInactive = {3, 4, 3, 2};
    skin.m_nNcCaptionHeightActive = skin.m_nNcCaptionHeightInactive = 26;
    ApplyColors(skin, kColors[nEdition]);
    if (nEdition != kObsidian)
        ApplyItemColors(skin, kItemColors[nEdition]);
    LoadEditionImages(skin, kImages, nEdition);
    // Silver loads the same caption button images as Luna Blue, such as 29018 for hover, and gets
    // its own look by having the colour taken out afterwards. The images are changed in place, so
    // this has to follow the load.
    if (nEdition == kSilver)
        for (CExtBitmapCache CExtPaintManagerOffice2007_Impl::*pMember : kGreyedInSilver)
            (skin.*pMember).AdjustHLS(RGB(255, 0, 255), 0, 0.0, 0.0, -1.0);
    ApplyTabStrips(skin);
    ApplyMenus(skin);
    ApplyButtons(skin);
    ApplyRibbon(skin, nEdition);
    LoadCaptionImages(skin, nEdition);
    LoadScrollBarSkins(skin, nEdition);
}

}  // namespace
}  // namespace second_release
}  // namespace office2007

CExtPaintManagerOffice2007_R2_LunaBlue::CExtPaintManagerOffice2007_R2_LunaBlue()
{
    office2007::second_release::FillSecondRelease(*this, office2007::second_release::kLunaBlue);
    m_clrRibbonMenuText = 0x5A1414;  // only this edition colours ribbon-menu items
}

CExtPaintManagerOffice2007_R2_Obsidian::CExtPaintManagerOffice2007_R2_Obsidian()
{
    office2007::second_release::FillSecondRelease(*this, office2007::second_release::kObsidian);
}

CExtPaintManagerOffice2007_R2_Silver::CExtPaintManagerOffice2007_R2_Silver()
{
    office2007::second_release::FillSecondRelease(*this, office2007::second_release::kSilver);
}

namespace office2007 {
namespace second_release {
namespace {

// A row gives its ids and one colour per edition, in the same column order as the images.
typedef EditionColorRow<kEditionCount> ColorRow;

// Each id on an entry of its own (3000 and 3001 apart: shared where equal).
const ColorRow kTranslatedColors[] = {
    {{1001}, {0xA2E7FF, 0xC2EEFF, 0xA2E7FF}},
    {{1017}, {0x8D8D8D, 0x8D8D8D, 0x8D8D8D}},
    {{1031}, {0x8B4215, 0x8B4215, 0}},
    {{1032}, {0xCF9365, 0xB8B1A9, 0x848484}},
    {{1033}, {0xCF9365, 0xB8B1A9, 0x848484}},
    {{2004}, {0x69BDFF, 0x69BDFF, 0x69BDFF}},
    {{2008}, {0xCF9365, 0x947C7C, 0xA49991}},
    {{2009}, {0xFFDCC2, 0xE4DADB, 0x8C8273}},
    {{2010}, {0xFFDCC2, 0xE4DADB, 0x8C8273}},
    {{3002}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    {{3032}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    {{3003}, {0xD99D6F, 0x755454, 0x433C37}},
    {{3004}, {0xFFE8D7, 0xC8B2B3, 0xBFB7B2}},
    {{3005}, {0xD99D6F, 0x927476, 0x5C534C}},
    {{3010}, {0xFFFFFF, 0xFFFFFF, 0xE3E0DD}},
    {{3011}, {0xFFC69A, 0x8F6D6E, 0xA49991}},
    {{3015}, {0xEEEEE9, 0xEFEFEF, 0xEFEFEF}},
    {{3016}, {0xEEEEE9, 0xEFEFEF, 0xEFEFEF}},
    {{3017}, {0xEEEEE9, 0xEFEFEF, 0xEFEFEF}},
    {{3018}, {0xEAE3D7, 0xE2D7D7, 0xDAD5D2}},
    {{3019}, {0xEAE3D7, 0xCAB9B8, 0xC7C0BB}},
    {{3020}, {0xEAE3D7, 0x9E7E80, 0xCFC9C5}},
    {{3021}, {0xCCF5FF, 0xCCF5FF, 0xCCF5FF}},
    {{3023}, {0xCCF5FF, 0xCCF5FF, 0xCCF5FF}},
    {{3022}, {0x75DBFF, 0x75DBFF, 0x75DBFF}},
    {{3024}, {0x75DBFF, 0x75DBFF, 0x75DBFF}},
    {{3025}, {0x3D97FC, 0x3D97FC, 0x3D97FC}},
    {{3026}, {0x5EB8FF, 0x5EB8FF, 0x5EB8FF}},
    {{3027}, {0xCF9365, 0x74706F, 0x5C534C}},
    {{3028}, {0xFFEFE3, 0xF8F7F6, 0xF2F1F0}},
    {{3029}, {0xFFD2AF, 0xE7DFDA, 0xC9C2BD}},
    {{3030}, {0xFFEFE2, 0xF5F5F3, 0xF2F1F0}},
    {{3031}, {0xFFE8D6, 0xE7DBD5, 0xE3E0DD}},
    {{3033}, {0xFFEFE3, 0xEEEAE7, 0xECEAE8}},
    {{3034}, {0xFFD1AD, 0xC7C7C5, 0xD1CBC7}},
    {{3035}, {0xFFE9D8, 0xE5E2DF, 0xE5E2DF}},
    {{3036}, {0xFFE9D8, 0xE6E3E1, 0xE6E3E1}},
    {{3037}, {0xFFEFE7, 0xFFF9F9, 0xA59A94}},
    {{3038}, {0xEFB68C, 0xB99D9F, 0x7B6D63}},
    {{3039}, {0xFFEFE3, 0xFAF4F3, 0xD5D0CD}},
    {{3040}, {0xFFEFE3, 0xECE2E1, 0xC6C0BB}},
    {{3041}, {0xFFCDA7, 0xA68286, 0x9D938A}},
    {{3042}, {0xD99D6F, 0x947C7C, 0x5C534C}},
    {{3043}, {0xFEEFE3, 0xF1E9E8, 0xA49991}},
    {{3044}, {0xECB083, 0xC2AAAC, 0x766A61}},
};

// Writes the edition's column over the base's translated colours and then adds what the table
// leaves out: the ids 3000 and 3001 and the combo frame colours. The callers run the base's
// InitTranslatedColors first and stay away from here in high contrast.
void TranslateSecondReleaseColors(CExtPaintManagerOffice2007_Impl& skin, int nEdition)
{
    MapEditionColors(skin, kTranslatedColors, nEdition);
    // Silver has a different colour for each of the two ids and so maps them in separate calls;
    // the other editions give both ids one colour in a single call.
    if (nEdition == kSilver) {
        MapSharedColor(skin, {3000}, 0xF7F3F3);
        MapSharedColor(skin, {3001}, 0xE5D7D7);
    } else {
        // Luna Blue's 0xFFDBBF is also its first theme colour. Obsidian's 0x535353 is not: its
        // first theme colour is 0xBDAEAD.
        MapSharedColor(skin, {3000, 3001}, nEdition == kLunaBlue ? 0xFFDBBF : 0x535353);
    }
    // Gets no edition number, so it depends on the skin already having its combo frame colours;
    // ApplyColors stores them during construction.
    MapComboFrameColors(skin);
}

}  // namespace
}  // namespace second_release
}  // namespace office2007

// The base comes first so that the edition's colours replace its entries; in reverse order the
// base could undo them.
void CExtPaintManagerOffice2007_R2_LunaBlue::InitTranslatedColors()
{
    CExtPaintManagerOffice2007_Impl::InitTranslatedColors();
    // In high contrast the base's translation is left as it is, since the edition's fixed colours
    // would not follow the user's scheme.
    if (!IsHighContrastFace())
        office2007::second_release::TranslateSecondReleaseColors(*this, office2007::second_release::kLunaBlue);
}

// Keeps the order of Luna Blue's version, base first and then the edition unless the face is high
// contrast, but reads the Obsidian column.
void CExtPaintManagerOffice2007_R2_Obsidian::InitTranslatedColors()
{
    CExtPaintManagerOffice2007_Impl::InitTranslatedColors();
    if (!IsHighContrastFace())
        office2007::second_release::TranslateSecondReleaseColors(*this, office2007::second_release::kObsidian);
}

// The same sequence with the Silver column, which also leads to separate colours for the ids 3000
// and 3001.
void CExtPaintManagerOffice2007_R2_Silver::InitTranslatedColors()
{
    CExtPaintManagerOffice2007_Impl::InitTranslatedColors();
    if (!IsHighContrastFace())
        office2007::second_release::TranslateSecondReleaseColors(*this, office2007::second_release::kSilver);
}
