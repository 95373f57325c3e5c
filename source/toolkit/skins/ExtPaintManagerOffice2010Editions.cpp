// The Office 2010 editions (first release, Blue, Silver and Black): the
// images, paddings, row tables and colours their constructors fill, their
// scroll-bar skins and their colour translation.
#include "ExtPaintManagerOffice2010.h"

#include "ExtOffice2007EditionTables.h"
#include "ExtOffice2007SkinImage.h"

namespace office2007 {
namespace editions2010 {
namespace {

// The table columns.
enum : int { kR1 = 0, kBlue = 1, kSilver = 2, kBlack = 3, kEditionCount = 4 };

// One row of kImages: the skin member to load, then four resource ids and four preparation flag
// sets, both in the column order of the enum above. An empty brace pair in place of the flags
// leaves all four at zero.
typedef EditionImageRow<kEditionCount> ImageRow;

// These names join the preparation flags that recur as a set in kImages, so a row can state its
// whole treatment in one word.
const unsigned kMultiplied = prep32Bit | prepPremultiplied;
const unsigned kKeyedMultiplied = prepKeyed | prepPremultiplied;
const unsigned kMultipliedUnmarked = kMultiplied | prepUnmarked;
const unsigned kMarked32 = prep32Bit | prepMarked;

// A macro rather than a function because it has to expand to a braced list inside an aggregate
// initialiser. It serves ids and flags alike where the four editions agree, and it is undefined
// again after the table.
#define QLM_SAME4(value) {value, value, value, value}

// Arrays are listed only in part, because the Apply functions derive the rest: tab images have
// entry 0 only, push buttons entries 0, 2 and 4, and quick access groups entries 0 to 2. The first
// release has id 0 for the client background. When that image is empty PaintClientAreaBackground
// leaves the painting to the base class, and ApplyFrameAndBars gives this edition a plain client
// colour.
const ImageRow kImages[] = {
    // Window frame, caption buttons and client area.
    {QLM_SKIN_IMAGE(m_bmpNcFrameActive), {29900, 28013, 28014, 28012}, QLM_SAME4(kKeyedMultiplied)},
    {QLM_SKIN_IMAGE(m_bmpNcFrameInactive), {29901, 28016, 28017, 28015}, QLM_SAME4(kKeyedMultiplied)},
    {QLM_SKIN_IMAGE(m_bmpNcButtonHover), {29902, 28001, 28002, 28000}, QLM_SAME4(kKeyedMultiplied)},
    {QLM_SKIN_IMAGE(m_bmpNcCloseButtonHover), {29904, 28004, 28005, 28003}, QLM_SAME4(kKeyedMultiplied)},
    {QLM_SKIN_IMAGE(m_bmpNcButtonPressed), {29903, 28007, 28008, 28006}, QLM_SAME4(kKeyedMultiplied)},
    {QLM_SKIN_IMAGE(m_bmpNcCloseButtonPressed), {29905, 28010, 28011, 28009}, QLM_SAME4(kKeyedMultiplied)},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphHelp), QLM_SAME4(29906), QLM_SAME4(kMultipliedUnmarked)},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphClose), {29910, 28185, 28186, 28184}, QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphMaximize), {29909, 28188, 28189, 28187}, QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphRestore), {29908, 28194, 28195, 28193}, QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpNcGlyphMinimize), {29907, 28191, 28192, 28190}, QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpClientBackground), {0, 28181, 28182, 28183}, {}},
    // Status bar.
    {QLM_SKIN_IMAGE(m_bmpStatusBarMessagePane), {29912, 28071, 28072, 28070}, {}},
    {QLM_SKIN_IMAGE(m_bmpStatusBarIndicatorPane), {29911, 28068, 28069, 28067}, {}},
    {QLM_SKIN_IMAGE(m_bmpStatusBarSeparator), {29913, 28074, 28075, 28073}, {}},
    // Tab strips (the top entries; the others are turned from them).
    {QLM_SKIN_IMAGE(m_bmpTabItem[0]), {29937, 28142, 28145, 28148}, {prep32Bit, prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpTabItemAlt[0]), {29981, 28144, 28147, 28150}, {prepStored, prepMarked, prepMarked, prepMarked}},
    {QLM_SKIN_IMAGE(m_bmpTabItemSeparator[0]), {29938, 28143, 28146, 28149},
     {kMultiplied, prep32Bit, prep32Bit, prep32Bit}},
    // Check boxes, radio buttons and popup menus.
    {QLM_SKIN_IMAGE(m_bmpCheckBox), QLM_SAME4(29935), {}},
    {QLM_SKIN_IMAGE(m_bmpRadioButton), QLM_SAME4(29936), {}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitLargeLeft), QLM_SAME4(29944), {}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitLargeRight), QLM_SAME4(29945), {}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitLeft), QLM_SAME4(29946), {}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitRight), QLM_SAME4(29947), {}},
    {QLM_SKIN_IMAGE(m_bmpMenuSplitArrow), QLM_SAME4(29943), {}},
    {QLM_SKIN_IMAGE(m_bmpMenuCheckMark), QLM_SAME4(29941), {}},
    {QLM_SKIN_IMAGE(m_bmpMenuCheckBackground), QLM_SAME4(29942), {}},
    {QLM_SKIN_IMAGE(m_bmpMenuFrame), {29939, 28175, 28177, 28179}, QLM_SAME4(prepKeyed)},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperBar), {29266, 29262, 29266, 29266}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperBarV), {29267, 29263, 29267, 29267}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperCorner), {29268, 29264, 29268, 29268}, QLM_SAME4(prepKeyed)},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperDotsV), {29269, 29265, 29269, 29269}, QLM_SAME4(prepKeyed)},
    {QLM_SKIN_IMAGE(m_bmpMenuGripperDots), {29984, 28172, 28173, 28174}, QLM_SAME4(prepKeyed)},
    {QLM_SKIN_IMAGE(m_bmpMenuCaption), {29940, 28176, 28178, 28180}, {}},
    {QLM_SKIN_IMAGE(m_bmpMenuFrameFile), {29990, 28213, 28214, 28215}, QLM_SAME4(prepKeyed)},
    // Edit-like controls, push buttons and text fields.
    {QLM_SKIN_IMAGE(m_bmpComboButton), {29948, 28082, 28083, 28084}, QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpPushButton[0]), QLM_SAME4(29951), {}},
    {QLM_SKIN_IMAGE(m_bmpPushButton[2]), QLM_SAME4(29949), {}},
    {QLM_SKIN_IMAGE(m_bmpPushButton[4]), QLM_SAME4(29950), {}},
    {QLM_SKIN_IMAGE(m_bmpTextFieldButton), QLM_SAME4(29973), QLM_SAME4(prepMarked)},
    // Ribbon.
    {QLM_SKIN_IMAGE(m_bmpRibbonDropDownArrow), QLM_SAME4(29974), QLM_SAME4(prepKeyed)},
    {QLM_SKIN_IMAGE(m_bmpRibbonTabRowGlass), {29986, 29986, 29986, 28206}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonPage), {29960, 28043, 28044, 28042}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroup[0]), {29965, 28040, 28041, 28039}, QLM_SAME4(prepUnmarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroup[1]), {29964, 28037, 28038, 28036}, QLM_SAME4(prepUnmarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroupCollapsed[0]), {29962, 28031, 28032, 28030}, QLM_SAME4(prepUnmarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroupCollapsed[1]), {29961, 28028, 28029, 28027}, QLM_SAME4(prepUnmarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroupCollapsed[2]), {29963, 28034, 28035, 28033}, QLM_SAME4(prepUnmarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonGroupCollapsed[3]), {29961, 28028, 28029, 28027}, QLM_SAME4(prepUnmarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonQatGroup[0]), {29987, 28022, 28023, 28021},
     {prepDivided, prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpRibbonQatGroup[1]), {29988, 28019, 28020, 28018},
     {prepDivided, prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpRibbonQatGroup[2]), {29989, 28025, 28026, 28024},
     {prepDivided, prepKeyed, prepKeyed, prepKeyed}},
    {QLM_SKIN_IMAGE(m_bmpRibbonSeparatorH), {29966, 28136, 28138, 28140}, QLM_SAME4(prepKeyed)},
    {QLM_SKIN_IMAGE(m_bmpRibbonSeparatorV), {29967, 28137, 28139, 28141}, QLM_SAME4(prepKeyed)},
    {QLM_SKIN_IMAGE(m_bmpRibbonQatBelow), {28216, 28217, 28218, 28219}, {}},
    {QLM_SKIN_IMAGE(m_bmpRibbonFileButton), QLM_SAME4(29985), QLM_SAME4(kMultipliedUnmarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonQatExpand), {29968, 28151, 28152, 28153}, QLM_SAME4(prepDivided)},
    {QLM_SKIN_IMAGE(m_bmpRibbonDialogLauncher), {29969, 28163, 28164, 28165}, QLM_SAME4(prepDivided)},
    {QLM_SKIN_IMAGE(m_bmpRibbonGalleryScrollUp), {29972, 28156, 28159, 28162}, QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonGalleryScrollDown), {29970, 28154, 28157, 28160}, QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonGalleryScrollMenu), {29971, 28155, 28158, 28161}, QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupButton[0]), QLM_SAME4(29975), QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupButton[1]), QLM_SAME4(29975), QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupButton[2]), QLM_SAME4(29975), QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupButton[3]), QLM_SAME4(29975), QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonSmallSplitButton[0]), QLM_SAME4(29976), QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonSmallSplitButton[1]), QLM_SAME4(29977), QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonGalleryItem), QLM_SAME4(29978), QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonLargeButtonTop), QLM_SAME4(29980), QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonLargeButtonBottom), QLM_SAME4(29979), QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupSplitter[0]), {29983, 28167, 28169, 28171}, QLM_SAME4(prepMarked)},
    {QLM_SKIN_IMAGE(m_bmpRibbonToolGroupSplitter[1]), {29982, 28166, 28168, 28170}, QLM_SAME4(prepMarked)},
};

#undef QLM_SAME4

// The framed and plain state boxes of the five box states.
const UINT kStateBoxFramed[5] = {28202, 28201, 28203, 28205, 28204};
// Runs parallel to kStateBoxFramed: one index picks the same state in both, and each framed id is
// the plain id plus 5, as in 28202 and 28197. The ids are in state order, not ascending, so
// sorting them would swap the first two states and the last two.
const UINT kStateBox[5] = {28197, 28196, 28198, 28200, 28199};

// Both parameters are references to arrays of the same deduced length, so a source and destination
// of different sizes do not compile. That catches a table that has gained or lost an entry.
template <typename T, size_t n>
void CopyArray(T (&to)[n], const T (&from)[n])
{
    for (size_t i = 0; i < n; ++i)
        to[i] = from[i];
}

// Spreads two values over the four tab strip orientations: entries 0 and 1 are the horizontal
// ones, 2 and 3 the vertical ones. T is deduced from all three arguments, so they must agree
// exactly, which is why callers spell out SIZE{...} and RECT{...}.
template <typename T>
void SetAll(T (&values)[CExtPaintManagerOffice2007_Impl::kOrientationCount], const T& horizontal, const T& vertical)
{
    values[0] = values[1] = horizontal;
    values[2] = values[3] = vertical;
}

// What differs between the editions besides the images.
struct EditionValues {
    // Colours here are COLORREF values, with blue in the high byte and red in the low one.
    // 0xEBD3C0, Blue's theme base, is therefore red 0xC0, green 0xD3, blue 0xEB, a light blue and
    // not a beige.
    COLORREF clrCaptionTextActive, clrCaptionTextInactive;
    COLORREF clrThemeBase;
    // The rectangles in this struct are not positions but widths for the left, top, right and
    // bottom sides, in that order.
    RECT rcStatusBarPadding, rcStatusBarSeparatorPadding;
    // Only these two may hold kKeep, since they alone go through SetIfGiven. The other colours are
    // assigned directly, and kKeep there would be stored as if it were a colour.
    COLORREF clrStatusBarTextDisabled, clrStatusBarText;
    // Width and height for the horizontal strips; ApplyTabStrips swaps the two for the vertical
    // ones.
    SIZE sizeTabItem;
    // Row numbers within the tab image. The first release has hover in row 1 and pressed or
    // selected in row 0, the other editions the reverse, so these must change together with the
    // tab images.
    int nTabRowHover, nTabRowPressedOrSelected;
    COLORREF clrTabText, clrTabTextSkinned, clrTabTextSkinnedSelected;
    COLORREF clrItemPanel[2];
    COLORREF clrComboButtonFrame[4];
    COLORREF clrRibbonTabRowActive, clrRibbonTabRowInactive;
    RECT rcRibbonGroupBorders;
    COLORREF clrRibbonBarBottomLine[2];
    RECT rcRibbonQatBelowBorders;
};

// -1: the base's value stays.
const COLORREF kKeep = COLORREF(-1);

// Rows follow the edition columns, and the values are matched to EditionValues by position alone.
// A field added or moved in the struct must be added or moved in all four rows; between neighbours
// of the same type the compiler would not notice a slip.
const EditionValues kValues[kEditionCount] = {
    // First release.
    {0x454545, 0xA3A3A3, 0xCDCDCD, {2, 2, 2, 2}, {0, 2, 0, 2}, kKeep, kKeep, {19, 23}, 1, 0, 0x403434, 0x5C534C,
     0x5C534C, {0xF7F3F0, 0xE1DBD7}, {0xD9D6D4, 0xB4B4B4, 0xD9D6D4, 0xEBE7E4}, 0xE8E6E3, 0xFCFCFC, {2, 6, 2, 2},
     {0x808080, 0x808080}, {0, 1, 0, 1}},
    // Blue.
    {0x454545, 0xA3A3A3, 0xEBD3C0, {0, 2, 0, 1}, {0, 2, 0, 1}, 0x958E88, 0x421E23, {13, 23}, 0, 1, 0x403434,
     0x5B391E, 0x5B391E, {0xFFEBDB, 0xEDD8C6}, {0xD9D6D4, 0xA4A4A4, 0xA4A4A4, 0xEBE7E4}, 0xEBD3C0, 0xF7EBDF,
     {2, 6, 4, 2}, {0x808080, 0xF7EBDF}, {2, 2, 2, 2}},
    // Silver.
    {0x454545, 0xA3A3A3, 0xEEEBE9, {0, 2, 0, 1}, {0, 2, 0, 1}, 0x999591, 0x433B33, {13, 23}, 0, 1, 0x403434,
     0x5C534C, 0x5C534C, {0xF7F3F0, 0xE1DBD7}, {0xD9D6D4, 0xA4A4A4, 0xA4A4A4, 0xEBE7E4}, 0xEEEBE9, 0xFCFCFC,
     {2, 6, 4, 2}, {0x808080, 0x808080}, {0, 1, 0, 1}},
    // Black.
    {0xDCDCDC, 0xC8C8C8, 0xBCBCBC, {0, 2, 0, 1}, {0, 2, 0, 1}, 0xAAAAAA, 0xE2E2E2, {13, 23}, 0, 1, 0xE2E2E2,
     0xE2E2E2, 0, {0x666666, 0x4F4F4F}, {0xD9D6D4, 0xA4A4A4, 0xA4A4A4, 0xEBE7E4}, 0x757575, 0x9E9E9E,
     {2, 6, 4, 2}, {0x808080, 0x808080}, {2, 2, 2, 2}},
};

// Leaves the target untouched when the table holds kKeep. The marker cannot clash with a real
// colour, because an RGB COLORREF has a zero top byte and COLORREF(-1) has all bits set.
void SetIfGiven(COLORREF& clr, COLORREF clrGiven)
{
    if (clrGiven != kKeep)
        clr = clrGiven;
}

// Sets the frame, caption, gripper and status bar values. It writes over what the base
// constructors left, and members it does not name, or for which the table says kKeep, go on
// holding the base's value.
void ApplyFrameAndBars(CExtPaintManagerOffice2010_Impl& skin, const EditionValues& v, int nEdition)
{
    skin.m_bSplitMenuItemsEverywhere = true;
    skin.m_clrDisabledIconTint = 0x8A7972;
    skin.m_clrPushButtonText = 0;
    skin.m_clrPushButtonTextDisabled = 0x8D8D8D;
    skin.m_rcNcFramePaddingActive = skin.m_rcNcFramePaddingInactive = {3, 4, 3, 2};
    skin.m_nNcCaptionHeightActive = skin.m_nNcCaptionHeightInactive = 26;
    skin.m_bFrameImageAsBackground = true;
    skin.m_clrNcCaptionTextActive = v.clrCaptionTextActive;
    skin.m_clrNcCaptionTextInactive = v.clrCaptionTextInactive;
    skin.m_rcNcButtonPadding = {4, 4, 4, 4};
    skin.m_sizeNcButtonGlyph = {13, 12};
    // The five glyph states use rows 0 to 4 once each: active 0, hover 1, pressed 2, inactive 3,
    // disabled 4. The numbers describe the layout of the glyph images, so a redrawn image must
    // keep this order.
    skin.m_nNcGlyphRowDisabled = 4;
    skin.m_nNcGlyphRowActive = 0;
    skin.m_nNcGlyphRowInactive = 3;
    skin.m_nNcGlyphRowHover = 1;
    skin.m_nNcGlyphRowPressed = 2;
    // Only the first theme base differs by edition; the second is the same in all four.
    skin.m_clrThemeBase[0] = v.clrThemeBase;
    skin.m_clrThemeBase[1] = 0x8CE3FF;
    skin.m_clrFloatingBarFrame = 0x7D6053;
    const COLORREF kGripper[4] = {0x7D6053, 0x333333, 0x333333, 0xFFFFFF};
    CopyArray(skin.m_clrGripper, kGripper);
    // Entry 6 alone is changed here; the other entries keep what the base gave them.
    skin.m_clrBarNcGlyph[6] = 0xFFFFFF;
    // The first release is the one edition without a client background image in kImages, so it is
    // the one that needs a plain colour.
    if (nEdition == kR1)
        skin.m_clrClientPlain = 0xE8E2DC;
    skin.m_rcStatusBarPadding = v.rcStatusBarPadding;
    skin.m_rcStatusBarSeparatorPadding = v.rcStatusBarSeparatorPadding;
    // The first release passes kKeep for both status bar text colours and so shows the base's; the
    // other three replace them.
    SetIfGiven(skin.m_clrStatusBarTextDisabled, v.clrStatusBarTextDisabled);
    SetIfGiven(skin.m_clrStatusBarText, v.clrStatusBarText);
}

// Fills the tab strip measures and then makes the images of the remaining orientations. It needs
// entry 0 of the three tab images already loaded, so it has to run after LoadEditionImages.
void ApplyTabStrips(CExtPaintManagerOffice2010_Impl& skin, const EditionValues& v)
{
    // The vertical size is the horizontal one with its sides exchanged: Blue's {13, 23} becomes
    // {23, 13} for entries 2 and 3.
    SetAll(skin.m_sizeTabItem, v.sizeTabItem, SIZE{v.sizeTabItem.cy, v.sizeTabItem.cx});
    SetAll(skin.m_sizeTabItemSeparator, SIZE{2, 23}, SIZE{23, 2});
    // For vertical tabs the padding turns with the tab, so the 4 pixels stay at the ends along the
    // strip and the 3 pixels across it.
    SetAll(skin.m_rcTabItemPadding, RECT{4, 3, 4, 3}, RECT{3, 4, 3, 4});
    SetAll(skin.m_rcTabStripBorderPadding, RECT{3, 3, 3, 3}, RECT{3, 3, 3, 3});
    SetAll(skin.m_rcTabItemSeparatorPadding, RECT{0, 2, 0, 2}, RECT{2, 0, 2, 0});
    SetAll(skin.m_nTabStripBorderWidth, 1, 1);
    skin.m_nTabRowHover = v.nTabRowHover;
    // Pressed, selected and selected under the mouse share one image row, so hovering over the
    // selected tab does not change its picture.
    skin.m_nTabRowPressed = skin.m_nTabRowSelected = skin.m_nTabRowSelectedHover = v.nTabRowPressedOrSelected;
    skin.m_clrTabText = v.clrTabText;
    skin.m_clrTabTextSelected = 0x403434;
    skin.m_clrTabTextSkinned = v.clrTabTextSkinned;
    // Matters most for Black, whose skinned tab text is light (0xE2E2E2) but turns black on the
    // selected tab.
    skin.m_clrTabTextSkinnedSelected = v.clrTabTextSkinnedSelected;
    // These calls read the horizontal sizes set above as well as the loaded images, so moving them
    // ahead of the SetAll lines would turn the images with the wrong size.
    MakeTabOrientations(skin.m_bmpTabItem, 4, skin.m_sizeTabItem[0]);
    MakeTabOrientations(skin.m_bmpTabItemAlt, 4, skin.m_sizeTabItem[0]);
    MakeTabOrientations(skin.m_bmpTabItemSeparator, 1, skin.m_sizeTabItemSeparator[0]);
}

// Sets menu, tooltip, state box, item and text field values. Unlike the other Apply functions it
// also loads images itself, the state boxes, which are the same in all editions and are not in
// kImages.
void ApplyMenusAndItems(CExtPaintManagerOffice2010_Impl& skin, const EditionValues& v)
{
    skin.m_clrMenuIconColumnLine[0] = 0xE7E4E2;
    skin.m_clrMenuIconColumnLine[1] = 0xF5F5F5;
    skin.m_sizeMenuCheckMark = {16, 16};
    skin.m_sizeMenuCheckBackground = {20, 20};
    // The four entries form two pairs: the first pair leaves 16 pixels at the right, the second
    // 10. Within each pair the left side is 3, then 1.
    const RECT kSplitPadding[4] = {{3, 3, 3, 16}, {1, 3, 3, 16}, {3, 3, 3, 10}, {1, 3, 3, 10}};
    CopyArray(skin.m_rcMenuSplitPadding, kSplitPadding);
    for (int i = 0; i < 2; ++i)
        skin.m_rcMenuCheckMarkPadding[i] = skin.m_rcMenuCheckBackgroundPadding[i] = {1, 1, 1, 1};
    skin.m_clrMenuCaptionText = 0x3F3C39;
    skin.m_clrRibbonMenuText = 0x3F3C39;
    skin.m_rcMenuCaptionPadding = {0, 2, 0, 2};
    skin.m_rcMenuMarginsFile = {6, 6, 6, 29};
    skin.m_clrTipGradientBottom = 0xF0E5E5;
    const COLORREF kStateBoxGradient[4] = {0xFAEEEB, 0xE5DBD7, 0xD1C7C5, 0xE2D8D4};
    // The loop sets the first four entries and asks nothing about the array's length, where
    // CopyArray would insist on exactly four.
    for (int i = 0; i < 4; ++i)
        skin.m_clrStateBoxGradient[i] = kStateBoxGradient[i];
    // One index ties together the text colour, both images and both paddings of a state. The
    // framed box keeps 2 pixels free at its top and bottom, the plain box none.
    for (int i = 0; i < 5; ++i) {
        skin.m_clrStateBoxText[i] = 0;
        LoadSkinImage(skin.m_bmpStateBoxFramed[i], kStateBoxFramed[i], prepStored);
        skin.m_rcStateBoxFramedPadding[i] = {0, 2, 0, 2};
        LoadSkinImage(skin.m_bmpStateBox[i], kStateBox[i], prepStored);
        skin.m_rcStateBoxPadding[i] = {0, 0, 0, 0};
    }
    CopyArray(skin.m_clrItemPanel, v.clrItemPanel);
    skin.m_clrItemText = 0x5B391E;
    skin.m_clrBoldItemTextSelected = 0;
    skin.m_clrBoldItemText = 0x5C534C;
    skin.m_clrItemGlyph = 0x706865;
    skin.m_clrTextFieldFrame[0] = skin.m_clrTextFieldFrame[1] = 0xFFFFFF;
    CopyArray(skin.m_clrComboButtonFrame, v.clrComboButtonFrame);
}

// Sets push button measures and completes the image array. kImages fills entries 0, 2 and 4, so
// the images must have been loaded before this runs.
void ApplyButtons(CExtPaintManagerOffice2010_Impl& skin)
{
    for (int& nHeight : skin.m_nPushButtonRowHeight)
        nHeight = 43;
    skin.m_nPushButtonArrowWidth = 9;
    for (RECT& rc : skin.m_rcPushButtonPadding)
        rc = {3, 3, 3, 3};
    // Supplies the odd entries, 1, 3 and 5, for which kImages has no rows.
    MakeTurnedPushButtons(skin);
    // Runs after the turned images exist and marks only those. Premultiplied means the colour
    // channels are already scaled by alpha, as AlphaBlend expects: half-transparent white is
    // stored as about 0x80 in each channel, not 0xFF.
    for (int i = 1; i < 6; i += 2)
        skin.m_bmpPushButton[i].SetPremultipliedFlag(true);
    skin.m_rcTextFieldButtonPadding = {2, 2, 2, 2};
}

// Sets the ribbon's measures, row tables and colours. Three steps read loaded images: the file
// button's row height is a third of its image's height, with any remainder dropped, and the last
// quick access group and the small button are made from other images. Run before
// LoadEditionImages, it would find those sources empty.
void ApplyRibbon(CExtPaintManagerOffice2010_Impl& skin, const EditionValues& v, int nEdition)
{
    skin.m_rcRibbonTabRowGlassBorders = {35, 0, 35, 36};
    skin.m_clrRibbonTabRowActive = v.clrRibbonTabRowActive;
    skin.m_clrRibbonTabRowInactive = v.clrRibbonTabRowInactive;
    skin.m_nRibbonGroupIconFrameTop = 2;
    skin.m_nRibbonGroupCaptionBand = 17;
    skin.m_rcRibbonPageBorders = {1, 1, 1, 1};
    // Open and collapsed groups share these borders. The right side is 2 pixels in the first
    // release and 4 in the others.
    skin.m_rcRibbonGroupBorders = skin.m_rcRibbonGroupCollapsedBorders = v.rcRibbonGroupBorders;
    // Group captions at the bottom.
    skin.m_dwRibbonFlags &= ~0x01;
    CopyArray(skin.m_clrRibbonBarBottomLine, v.clrRibbonBarBottomLine);
    skin.m_rcRibbonGroupMargins = {0, 0, 0, 0};
    skin.m_rcRibbonSeparatorBordersH = skin.m_rcRibbonSeparatorBordersV = {0, 0, 0, 0};
    skin.m_nRibbonSeparatorModeH = skin.m_nRibbonSeparatorModeV = 2;
    skin.m_clrRibbonGroupCaptionText = 0x403434;
    skin.m_clrRibbonGroupCollapsedText = skin.m_clrRibbonButtonText = 0x3F3C39;
    skin.m_clrRibbonButtonTextDisabled = 0x808080;
    skin.m_dwRibbonGroupCaptionFormat = skin.m_dwRibbonGroupCaptionShadowFormat = 0x8025;
    skin.m_rcRibbonQatBelowBorders = v.rcRibbonQatBelowBorders;
    skin.m_nRibbonQatCaptionTrailingSpaceComposed = 0;
    skin.m_nRibbonCaptionStyleValue = 1;
    // Three rows; none without the image.
    skin.m_nRibbonFileButtonRowHeight = skin.m_bmpRibbonFileButton.GetSize().cy / 3;
    skin.m_nNcFrameCaptionHeight = 37;
    // Black's dark caption needs light text; the other editions keep the base's two caption
    // colours.
    if (nEdition == kBlack) {
        skin.m_clrRibbonCaptionText = 0xD2D2D2;
        skin.m_clrRibbonCaptionTextApp = 0xF4F4E6;
    }
    skin.m_rcRibbonQatExpandBorders = {3, 3, 3, 3};
    // The rows of this image are not in the usual order: hot is row 0, pressed row 1 and normal
    // row 3. At 22 pixels a row, the normal picture starts 66 pixels down.
    skin.m_nRibbonQatExpandRowHeight = 22;
    skin.m_nRibbonQatExpandRowNormal = 3;
    skin.m_nRibbonQatExpandRowHot = 0;
    skin.m_nRibbonQatExpandRowPressed = 1;
    skin.m_sizeRibbonQatExpandOffset = {2, 0};
    skin.m_nRibbonDialogLauncherRowHeight = 14;
    // Disabled and normal share row 0, so a disabled launcher looks like an idle one. Rows are 14
    // pixels high, which puts the pressed picture at 28.
    skin.m_nRibbonDialogLauncherRowDisabled = 0;
    skin.m_nRibbonDialogLauncherRowNormal = 0;
    skin.m_nRibbonDialogLauncherRowHover = 1;
    skin.m_nRibbonDialogLauncherRowPressed = 2;
    skin.m_rcRibbonDialogLauncherBorders = {2, 2, 2, 2};
    skin.m_clrRibbonGalleryBorder = skin.m_clrRibbonGalleryBorderHover = 0xCDCAC6;
    skin.m_clrRibbonGalleryFill = skin.m_clrRibbonGalleryFillHover = skin.m_clrRibbonGalleryScrollBack = 0xFFFFFF;
    skin.m_rcRibbonGalleryScrollButtonBorders = {3, 3, 3, 3};
    skin.m_nRibbonGalleryScrollButtonRowHeight = -1;
    // Here the disabled picture comes last, in row 3, after normal, hover and pressed.
    skin.m_nRibbonGalleryScrollRowDisabled = 3;
    skin.m_nRibbonGalleryScrollRowNormal = 0;
    skin.m_nRibbonGalleryScrollRowHover = 1;
    skin.m_nRibbonGalleryScrollRowPressed = 2;
    skin.m_rcRibbonToolGroupButtonBorders = skin.m_rcRibbonSmallButtonBorders = {3, 3, 3, 3};
    skin.m_rcRibbonGalleryItemBorders = skin.m_rcRibbonLargeButtonTopBorders =
        skin.m_rcRibbonLargeButtonBottomBorders = {4, 4, 4, 4};
    // A gallery item's row is as high as both halves of a large button together: 39 + 27 = 66.
    skin.m_nRibbonGalleryItemRowHeight = 66;
    skin.m_nRibbonLargeButtonTopRowHeight = 39;
    skin.m_nRibbonLargeButtonBottomRowHeight = 27;
    // Maps a state index to an image row: entry i holds row i - 1, and the -1 in entry 0 stands
    // for no row. Three kinds of button share the table, so their images must keep the same row
    // order.
    const int kButtonRows[6] = {-1, 0, 1, 2, 3, 4};
    CopyArray(skin.m_arrRibbonToolGroupButtonRows, kButtonRows);
    CopyArray(skin.m_arrRibbonSmallButtonRows, kButtonRows);
    CopyArray(skin.m_arrRibbonSmallDropDownRows, kButtonRows);
    // Only states 1 to 3 are mapped, to rows 0 to 2; the array's other entries keep the base's
    // values.
    skin.m_arrRibbonGalleryItemRows[1] = 0;
    skin.m_arrRibbonGalleryItemRows[2] = 1;
    skin.m_arrRibbonGalleryItemRows[3] = 2;
    // Several states share a picture: 1 and 2 use row 0, and 3, 4 and 5 use row 1, while 6 uses
    // row 5 and 7 uses row 3. Both halves take the same table so that they always show the same
    // state, although row 1 starts at 39 in the top image and at 27 in the bottom one.
    const int kLargeRows[8] = {-1, 0, 0, 1, 1, 1, 5, 3};
    CopyArray(skin.m_arrRibbonLargeTopRows, kLargeRows);
    CopyArray(skin.m_arrRibbonLargeBottomRows, kLargeRows);
    skin.m_clrRibbonGalleryItemText = 0x3F3C39;
    // The menu-open state of a quick access toolbar group looks hovered.
    skin.m_bmpRibbonQatGroup[3].Empty();
    // Entry 3 has no row in kImages. It was emptied just above, so if the source image is missing
    // it stays empty and holds no older picture.
    if (!skin.m_bmpRibbonQatGroup[1].IsEmpty())
        skin.m_bmpRibbonQatGroup[3].AssignFromBitmap(skin.m_bmpRibbonQatGroup[1]);
    // A plain small button is the split button's command part made
    // symmetric.
    MakeMirroredHalves(skin.m_bmpRibbonSmallButton, skin.m_bmpRibbonSmallSplitButton[0]);
}

// The scroll-bar skins' images of each edition.
struct ScrollBarImages {
    // One set of three images and four colours serves all four dock sides; LoadScrollBarSkins
    // passes them on in this order.
    UINT nZoom[3];
    COLORREF clrZoom[4];
    // Entries 4 to 7: part image, gripper, four arrows, two tracks.
    struct Plain {
        // Belongs with nRowHeight: the height of one state's row in this image, 15 to 17 pixels
        // depending on the entry. Replacing the image may mean changing that number too.
        UINT nPart;
        int nRowHeight;
        UINT nGripper;
        UINT nArrows[4];
        UINT nTracks[2];
    } plain[4];
};

// Some resources serve several editions: grippers 28212 and 28211 appear in Blue, Silver and Black
// alike, and the first release's arrows, 29917 to 29920, also appear in Black. Changing such an
// image changes each edition that lists it.
const ScrollBarImages kScrollBars[kEditionCount] = {
    {{29915, 29914, 29916},
     {0xCCCCCC, 0x252525, 0xCCCCCC, 0x252525},
     {{29927, 15, 29923, {29920, 29919, 29918, 29917}, {29922, 29926}},
      {29929, 17, 29924, {29920, 29919, 29918, 29917}, {29922, 29926}},
      {29928, 15, 29923, {29920, 29919, 29918, 29917}, {29921, 29925}},
      {29930, 17, 29924, {29920, 29919, 29918, 29917}, {29921, 29925}}}},
    {{28085, 28086, 28087},
     {0xF7EADE, 0xB89C8A, 0xF7EADE, 0xB89C8A},
     {{28104, 16, 28212, {28210, 28209, 28208, 28207}, {28099, 28103}},
      {28106, 17, 28211, {28210, 28209, 28208, 28207}, {28099, 28103}},
      {28105, 16, 28100, {28097, 28096, 28095, 28094}, {28098, 28102}},
      {28107, 17, 28101, {28097, 28096, 28095, 28094}, {28098, 28102}}}},
    {{28088, 28089, 28090},
     {0xFFFFFF, 0xB0A69D, 0xFFFFFF, 0xB0A69D},
     {{28118, 16, 28212, {28210, 28209, 28208, 28207}, {28113, 28117}},
      {28120, 17, 28211, {28111, 28110, 28109, 28108}, {28113, 28117}},
      {28119, 16, 28114, {28111, 28110, 28109, 28108}, {28112, 28116}},
      {28121, 17, 28115, {28111, 28110, 28109, 28108}, {28112, 28116}}}},
    {{28091, 28092, 28093},
     {0x575757, 0x262626, 0x575757, 0x262626},
     {{28132, 16, 28212, {28210, 28209, 28208, 28207}, {28127, 28131}},
      {28134, 17, 28211, {29920, 29919, 29918, 29917}, {28127, 28131}},
      {28133, 16, 28128, {28125, 28124, 28123, 28122}, {28126, 28130}},
      {28135, 17, 28129, {28125, 28124, 28123, 28122}, {28126, 28130}}}},
};

// Fills eight scroll bar skins: entries 0 to 3 are zoom skins, one for each dock side, and entries
// 4 to 7 are plain bars, alternating horizontal and vertical.
void LoadScrollBarSkins(CExtPaintManagerOffice2010_Impl& skin, int nEdition)
{
    const ScrollBarImages& images = kScrollBars[nEdition];
    // The position in this array is also the skin's index, so its order decides which entry of
    // m_scrollBarSkin belongs to which side.
    const UINT kDockSides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                AFX_IDW_DOCKBAR_RIGHT};
    for (int i = 0; i < 4; ++i) {
        CExtPaintManager::SCROLLBARSKINDATA& data = skin.m_scrollBarSkin[i];
        const COLORREF* c = images.clrZoom;
        // Black's strips hold their states in another order.
        if (nEdition == kBlack)
            data.LoadZoomSkinReordered(images.nZoom[0], images.nZoom[1], images.nZoom[2], c[0], c[1], c[2], c[3],
                                       kDockSides[i], true);
        else
            data.LoadZoomSkinGrayed(images.nZoom[0], images.nZoom[1], images.nZoom[2], c[0], c[1], c[2], c[3],
                                    kDockSides[i], true);
    }
    // Plain set i goes to entry 4 + i. Sets 0 and 2 give the horizontal entries 4 and 6, sets 1
    // and 3 the vertical entries 5 and 7.
    for (int i = 0; i < 4; ++i) {
        const ScrollBarImages::Plain& p = images.plain[i];
        const bool bHorizontal = i % 2 == 0;
        // The wider inset, 5 pixels, lies along the bar and the 3 pixels lie across it, so the two
        // swap with the direction.
        const RECT rcButtonInsets = bHorizontal ? RECT{5, 3, 5, 3} : RECT{3, 5, 3, 5};
        const RECT rcTrackInsets = {2, 2, 2, 2};
        const RECT rcPartMargins = {1, 1, 1, 1};
        skin.m_scrollBarSkin[4 + i].LoadBarSkin(p.nPart, p.nRowHeight, p.nGripper, &rcButtonInsets, COLORREF(-1),
                                                COLORREF(-1), p.nArrows[0], p.nArrows[1], p.nArrows[2],
                                                p.nArrows[3], bHorizontal, p.nTracks[0], p.nTracks[1],
                                                &rcTrackInsets, &rcPartMargins);
    }
}

// Does the whole work of an edition's constructor. The images come first because the tab, button
// and ribbon steps derive further images and a row height from them. The edition number indexes
// the tables unchecked, so it must be one of the four columns, never kEditionCount.
void FillEdition(CExtPaintManagerOffice2010_Impl& skin, int nEdition)
{
    const EditionValues& v = kValues[nEdition];
    LoadEditionImages(skin, kImages, nEdition);
    // These three glyphs are alike in all editions, so they are loaded here and not through
    // kImages. MdiButtonGlyph hands them out for the buttons of a maximised MDI child.
    LoadSkinImage(skin.m_iconMdiMinimize.m_bmpNormal, 29991, prepStored);
    LoadSkinImage(skin.m_iconMdiRestore.m_bmpNormal, 29992, prepStored);
    LoadSkinImage(skin.m_iconMdiClose.m_bmpNormal, 29993, prepStored);
    ApplyFrameAndBars(skin, v, nEdition);
    ApplyTabStrips(skin, v);
    ApplyMenusAndItems(skin, v);
    ApplyButtons(skin);
    ApplyRibbon(skin, v, nEdition);
    LoadScrollBarSkins(skin, nEdition);
}

// One row of the colour table: a list of colour ids and the four editions' values, in the same
// column order as the images. GetColor takes such ids: PaintItemPanel draws its bottom line with
// 3027, which is 0xABA6A2 in all editions.
typedef EditionColorRow<kEditionCount> ColorRow;

#define QLM_ALL4(value) {value, value, value, value}

// Each row's ids share one entry of the colour table.
const ColorRow kTranslatedColors[] = {
    {{1001}, QLM_ALL4(0xE8E2DC)},
    {{1015, 1016, 1018, 1019}, QLM_ALL4(0x3F3C39)},
    {{1017}, QLM_ALL4(0x8D8D8D)},
    {{1031}, QLM_ALL4(0x756D65)},
    {{1032}, QLM_ALL4(0xB8B1A9)},
    {{1033}, QLM_ALL4(0xA9A9A9)},
    {{2004}, QLM_ALL4(0x69BDFF)},
    {{2008}, QLM_ALL4(0xB0ABA7)},
    {{2009}, QLM_ALL4(0xE4DADB)},
    {{2010}, QLM_ALL4(0xE4DADB)},
    {{3000}, {0xF7F3F3, 0xFDF5ED, 0xFFFFFF, 0xBDBDBD}},
    {{3001}, {0xE5D7D7, 0xF2E4D8, 0xF1EDEA, 0x919191}},
    {{3002}, QLM_ALL4(0xFFFFFF)},
    {{3015}, QLM_ALL4(0xFFFFFF)},
    {{3016}, QLM_ALL4(0xFFFFFF)},
    {{3017}, QLM_ALL4(0xFFFFFF)},
    {{3003}, {0x909090, 0xBCA08B, 0x97908B, 0x4E4E4E}},
    {{3004}, {0xDBD5D1, 0xF2E4D8, 0xF3F0EE, 0x919191}},
    {{3005}, {0xBFB8B5, 0xBCA08B, 0x97908B, 0x4E4E4E}},
    {{3042}, {0xBFB8B5, 0xBCA08B, 0x97908B, 0x4E4E4E}},
    {{3010}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xBCBCBC}},
    {{3011}, {0xAAAAAA, 0xBCA08B, 0x97908B, 0x4E4E4E}},
    {{3018}, QLM_ALL4(0xE6E6E6)},
    {{3019}, QLM_ALL4(0xE6E6E6)},
    {{3020}, QLM_ALL4(0xE6E6E6)},
    {{3021}, QLM_ALL4(0xCCF5FF)},
    {{3023}, QLM_ALL4(0xCCF5FF)},
    {{3022}, QLM_ALL4(0x75DBFF)},
    {{3024}, QLM_ALL4(0x75DBFF)},
    {{3025}, QLM_ALL4(0x3D97FC)},
    {{3026}, QLM_ALL4(0x5EB8FF)},
    {{3027}, QLM_ALL4(0xABA6A2)},
    {{3028}, QLM_ALL4(0xF8F7F6)},
    {{3029}, QLM_ALL4(0xE7DFDA)},
    {{3030, 3031, 3032, 3033, 3034}, QLM_ALL4(0xDEC1A9)},
    {{3035}, QLM_ALL4(0xE5E2DF)},
    {{3036}, QLM_ALL4(0xE6E3E1)},
    {{3037}, QLM_ALL4(0xFFF9F9)},
    {{3038}, QLM_ALL4(0xB99D9F)},
    {{3039}, {0xF0EDEB, 0xFDF5ED, 0xFFFFFF, 0xBCBCBC}},
    {{3040}, {0xECEAE8, 0xF4E5D8, 0xFAFAFB, 0xBCBCBC}},
    {{3041}, {0xE2E0DE, 0xF2E4D8, 0xF3F0EE, 0x919191}},
    {{3043}, QLM_ALL4(0xF1E9E8)},
    {{3044}, QLM_ALL4(0xC2AAAC)},
};

#undef QLM_ALL4

// Builds the colour translation in layers: the Office 2007 colours first, then this edition's
// values over them. Ids that the table does not list keep their Office 2007 colour.
void TranslateEditionColors(CExtPaintManagerOffice2010_Impl& skin, int nEdition)
{
    // The class name is spelled out to stay in the Office 2007 version. A virtual call would land
    // in the edition's own override, which calls this function again and would never end.
    skin.CExtPaintManagerOffice2007_Impl::InitTranslatedColors();
    // Under high contrast the edition's fixed colours are left out, so what the base set up
    // stands.
    if (skin.IsHighContrastFace())
        return;
    MapEditionColors(skin, kTranslatedColors, nEdition);
    MapComboFrameColors(skin);
}

}  // namespace
}  // namespace editions2010
}  // namespace office2007

// The base constructors have finished by now, so FillEdition writes over their defaults.
CExtPaintManagerOffice2010_R1::CExtPaintManagerOffice2010_R1()
{
    office2007::editions2010::FillEdition(*this, office2007::editions2010::kR1);
}

CExtPaintManagerOffice2010_R2_Blue::CExtPaintManagerOffice2010_R2_Blue()
{
    office2007::editions2010::FillEdition(*this, office2007::editions2010::kBlue);
}

CExtPaintManagerOffice2010_R2_Silver::CExtPaintManagerOffice2010_R2_Silver()
{
    office2007::editions2010::FillEdition(*this, office2007::editions2010::kSilver);
}

// Besides its own table column, this edition takes the two branches for Black: the light caption
// text and the reordered zoom strips.
CExtPaintManagerOffice2010_R2_Black::CExtPaintManagerOffice2010_R2_Black()
{
    office2007::editions2010::FillEdition(*this, office2007::editions2010::kBlack);
}

// The column given here must be the one the constructor uses; otherwise the skin would mix one
// edition's images with another's colours. The same holds for the three overrides below.
void CExtPaintManagerOffice2010_R1::InitTranslatedColors()
{
    office2007::editions2010::TranslateEditionColors(*this, office2007::editions2010::kR1);
}

void CExtPaintManagerOffice2010_R2_Blue::InitTranslatedColors()
{
    office2007::editions2010::TranslateEditionColors(*this, office2007::editions2010::kBlue);
}

void CExtPaintManagerOffice2010_R2_Silver::InitTranslatedColors()
{
    office2007::editions2010::TranslateEditionColors(*this, office2007::editions2010::kSilver);
}

void CExtPaintManagerOffice2010_R2_Black::InitTranslatedColors()
{
    office2007::editions2010::TranslateEditionColors(*this, office2007::editions2010::kBlack);
}
