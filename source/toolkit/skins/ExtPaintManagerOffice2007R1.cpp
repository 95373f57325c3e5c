// The first release of the Office 2007 look: the images, colours and
// metrics its constructor fills, and its own colour set.
#include <initializer_list>

#include "ExtOffice2007EditionTables.h"
#include "ExtOffice2007SkinImage.h"
#include "ExtPaintManagerOffice2007.h"
#include "ExtTabWnd.h"

namespace office2007 {
namespace first_release {
namespace {

// An image member and how its bitmap is prepared.
struct ImageRow {
    // A pointer to member instead of an address, so one constant table serves whatever object is
    // being built: the constructor reaches the bitmap with this->*row.pMember. It can name a plain
    // member but not a single element of an array, so array images have a table of their own.
    CExtBitmapCache CExtPaintManagerOffice2007_R1::*pMember;
    UINT nId;
    unsigned nPrep;
};

typedef CExtPaintManagerOffice2007_R1 R1;

const unsigned kKeyedPremultiplied = prepKeyed | prepPremultiplied;

// The rows name different members, so their order is free. Frame and tab strip images are absent
// because the constructor loads them by hand: the frames pass a colour member as well, and the tab
// images are turned for the other sides right after loading.
const ImageRow kImages[] = {
    {&R1::m_bmpNcButtonHover, 29020, kKeyedPremultiplied},
    {&R1::m_bmpNcButtonPressed, 29023, kKeyedPremultiplied},
    {&R1::m_bmpNcGlyphHelp, 29582, prepPremultiplied},
    {&R1::m_bmpNcGlyphClose, 29008, prepPremultiplied},
    {&R1::m_bmpNcGlyphMaximize, 29011, prepPremultiplied},
    {&R1::m_bmpNcGlyphRestore, 29017, prepPremultiplied},
    {&R1::m_bmpNcGlyphMinimize, 29014, prepPremultiplied},
    {&R1::m_bmpClientBackground, 29320, prepPremultiplied},
    {&R1::m_bmpStatusBarMessagePane, 29454, prepStored},
    {&R1::m_bmpStatusBarIndicatorPane, 29450, prepStored},
    {&R1::m_bmpStatusBarSeparator, 29458, prepStored},
    {&R1::m_bmpCheckBox, 29259, prepStored},
    {&R1::m_bmpRadioButton, 29086, prepStored},
    {&R1::m_bmpMenuSplitLargeLeft, 29550, prepStored},
    {&R1::m_bmpMenuSplitLargeRight, 29551, prepStored},
    {&R1::m_bmpMenuSplitLeft, 29552, prepStored},
    {&R1::m_bmpMenuSplitRight, 29553, prepStored},
    {&R1::m_bmpMenuSplitArrow, 29558, prepStored},
    {&R1::m_bmpMenuCheckMark, 29045, prepStored},
    {&R1::m_bmpMenuCheckBackground, 29047, prepStored},
    {&R1::m_bmpComboButton, 29052, prepStored},
    {&R1::m_bmpTextFieldButton, 29533, prepStored},
    {&R1::m_bmpRibbonDropDownArrow, 29191, prepKeyed},
    {&R1::m_bmpRibbonPage, 29370, prepStored},
    {&R1::m_bmpRibbonSeparatorH, 29144, prepKeyed},
    {&R1::m_bmpRibbonSeparatorV, 29147, prepKeyed},
    {&R1::m_bmpRibbonQatBelow, 29425, prepStored},
    {&R1::m_bmpRibbonQatExpand, 29226, prepPremultiplied},
    {&R1::m_bmpRibbonDialogLauncher, 29229, prepStored},
    {&R1::m_bmpRibbonGalleryScrollUp, 29276, prepStored},
    {&R1::m_bmpRibbonGalleryScrollDown, 29270, prepStored},
    {&R1::m_bmpRibbonGalleryScrollMenu, 29273, prepStored},
    {&R1::m_bmpRibbonGalleryItem, 29176, prepStored},
    {&R1::m_bmpRibbonLargeButtonTop, 29177, prepStored},
    {&R1::m_bmpRibbonLargeButtonBottom, 29178, prepStored},
    {&R1::m_bmpMenuFrame, 29200, prepKeyed},
    {&R1::m_bmpMenuCaption, 29279, prepStored},
    {&R1::m_bmpMenuFrameFile, 29430, prepKeyed},
    {&R1::m_bmpMenuGripperDots, 29247, prepKeyed},
    {&R1::m_bmpRibbonFileTextButton, 29295, prepStored},
    {&R1::m_bmpRibbonTabRowFileArea, 29296, prepKeyed},
};

// Images of arrays: the member array, the index, the id and the
// preparation.
struct ArrayImageRow {
    // Returns the address of one element inside the given skin, which keeps ownership; the
    // constructor loads straight into it. The index is not checked, so a row has to stay inside
    // its array.
    CExtBitmapCache* (*pfnAt)(R1& skin, int nIndex);
    int nIndex;
    UINT nId;
    unsigned nPrep;
};

CExtBitmapCache* RibbonGroup(R1& s, int i) { return &s.m_bmpRibbonGroup[i]; }
CExtBitmapCache* RibbonGroupCollapsed(R1& s, int i) { return &s.m_bmpRibbonGroupCollapsed[i]; }
CExtBitmapCache* RibbonToolGroupButton(R1& s, int i) { return &s.m_bmpRibbonToolGroupButton[i]; }
CExtBitmapCache* RibbonSmallSplitButton(R1& s, int i) { return &s.m_bmpRibbonSmallSplitButton[i]; }
CExtBitmapCache* RibbonToolGroupSplitter(R1& s, int i) { return &s.m_bmpRibbonToolGroupSplitter[i]; }
CExtBitmapCache* PushButton(R1& s, int i) { return &s.m_bmpPushButton[i]; }

// Collapsed groups 1 and 3 are filled from the same image, 29350. Push buttons have rows for 0, 2
// and 4 alone, because the constructor makes the odd entries from these by turning them.
const ArrayImageRow kArrayImages[] = {
    {RibbonGroup, 0, 29366, prepStored},
    {RibbonGroup, 1, 29362, prepStored},
    {RibbonGroupCollapsed, 0, 29354, prepStored},
    {RibbonGroupCollapsed, 1, 29350, prepStored},
    {RibbonGroupCollapsed, 2, 29358, prepStored},
    {RibbonGroupCollapsed, 3, 29350, prepStored},
    {RibbonToolGroupButton, 0, 29160, prepStored},
    {RibbonToolGroupButton, 1, 29161, prepStored},
    {RibbonToolGroupButton, 2, 29162, prepStored},
    {RibbonToolGroupButton, 3, 29163, prepStored},
    {RibbonSmallSplitButton, 0, 29172, prepStored},
    {RibbonSmallSplitButton, 1, 29173, prepStored},
    {RibbonToolGroupSplitter, 0, 29187, prepKeyed},
    {RibbonToolGroupSplitter, 1, 29188, prepKeyed},
    {PushButton, 0, 29096, prepStored},
    {PushButton, 2, 29094, prepStored},
    {PushButton, 4, 29095, prepStored},
};

// Entries 0 and 1 take the horizontal rectangle, 2 and 3 the vertical one. The array is taken by
// reference with its length, so one of another size does not compile.
void SetRect4(RECT (&rects)[4], const RECT& rcHorizontal, const RECT& rcVertical)
{
    rects[0] = rects[1] = rcHorizontal;
    rects[2] = rects[3] = rcVertical;
}

}  // namespace
}  // namespace first_release
}  // namespace office2007

// Runs after the base constructor, so a field not assigned here keeps the base's value. Order
// matters where images are derived: the tab orientations, the turned push buttons and the mirrored
// small button all need their source image loaded first.
CExtPaintManagerOffice2007_R1::CExtPaintManagerOffice2007_R1()
{
    // COLORREF has red in its lowest byte, so the literals read blue, green, red: the tab text
    // 0x642008 further down is red 8, green 32, blue 100.
    m_clrPushButtonText = 0;
    m_clrPushButtonTextDisabled = 0x8D8D8D;
    m_clrRibbonMenuText = 0x800000;
    m_clrDisabledIconTint = 0x8A7972;

    // The window frame.
    office2007::LoadSkinImage(m_bmpNcFrameActive, 29330, office2007::first_release::kKeyedPremultiplied,
                              m_clrFrameKeyActive);
    office2007::LoadSkinImage(m_bmpNcFrameInactive, 29334, office2007::first_release::kKeyedPremultiplied,
                              m_clrFrameKeyInactive);
    m_rcNcFramePaddingActive = m_rcNcFramePaddingInactive = {3, 4, 3, 2};
    m_nNcCaptionHeightActive = m_nNcCaptionHeightInactive = 26;
    m_bFrameImageAsBackground = true;
    m_clrNcCaptionTextActive = 0x454545;
    m_clrNcCaptionTextInactive = 0xA3A3A3;
    m_sizeNcButtonGlyph = {21, 21};
    m_nNcGlyphRowActive = 0;
    m_nNcGlyphRowInactive = 0;
    for (const office2007::first_release::ImageRow& row : office2007::first_release::kImages)
        office2007::LoadSkinImage(this->*row.pMember, row.nId, row.nPrep);
    for (const office2007::first_release::ArrayImageRow& row : office2007::first_release::kArrayImages)
        office2007::LoadSkinImage(*row.pfnAt(*this, row.nIndex), row.nId, row.nPrep);
    LoadScrollBarSkins();

    // InitTranslatedColors maps this entry to the ids 3000 and 3001, so a change here reaches
    // both.
    m_clrThemeBase[0] = 0xCDCDCD;
    m_clrThemeBase[1] = 0xEAC19C;
    m_clrFloatingBarFrame = 0x7D6053;
    const COLORREF kGripper[4] = {0x7D6053, 0x333333, 0x333333, 0xFFFFFF};
    for (int i = 0; i < 4; ++i)
        m_clrGripper[i] = kGripper[i];
    m_clrBarNcGlyph[6] = 0xFFFFFF;
    m_clrClientGradient[0] = 0xC6B4AC;
    m_clrClientGradient[1] = 0x987D71;
    m_clrClientGradient[2] = 0xA68D84;
    m_bClientPictureOnTop = false;
    m_rcStatusBarPadding = m_rcStatusBarSeparatorPadding = {0, 2, 0, 1};

    // Tab strips: the top images, turned for the other orientations.
    m_sizeTabItem[kTop] = m_sizeTabItem[kBottom] = {72, 25};
    // Width and height change places for the vertical sides: a tab 72 wide and 25 high along the
    // top is 25 by 72 at the left. The paddings below are turned the same way.
    m_sizeTabItem[kLeft] = m_sizeTabItem[kRight] = {25, 72};
    m_sizeTabItemSeparator[kTop] = m_sizeTabItemSeparator[kBottom] = {1, 25};
    m_sizeTabItemSeparator[kLeft] = m_sizeTabItemSeparator[kRight] = {25, 1};
    office2007::first_release::SetRect4(m_rcTabItemPadding, {6, 3, 6, 3}, {3, 6, 3, 6});
    office2007::first_release::SetRect4(m_rcTabItemSeparatorPadding, {0, 2, 0, 2}, {2, 0, 2, 0});
    // MakeTabOrientations fills the other sides from this top image, so it has to follow the load
    // and the sizes set above. Its 4 is the number of state rows and has to agree with the row
    // numbers 0 to 3 assigned below.
    office2007::LoadSkinImage(m_bmpTabItem[kTop], 29500, office2007::prep32Bit);
    office2007::MakeTabOrientations(m_bmpTabItem, 4, m_sizeTabItem[kTop]);
    office2007::LoadSkinImage(m_bmpTabItemSeparator[kTop], 29510,
                              office2007::prep32Bit | office2007::prepPremultiplied);
    office2007::MakeTabOrientations(m_bmpTabItemSeparator, 1, m_sizeTabItemSeparator[kTop]);
    m_nTabRowHover = 0;
    m_nTabRowPressed = 1;
    m_nTabRowSelected = 2;
    m_nTabRowSelectedHover = 3;
    m_clrTabText = m_clrTabTextSelected = 0x642008;

    // Menus and item texts.
    m_clrMenuIconColumnLine[0] = 0xE1E1E1;
    m_clrMenuIconColumnLine[1] = 0xFFFFFF;
    m_sizeMenuCheckMark = {16, 16};
    m_sizeMenuCheckBackground = {20, 20};
    for (int i = 0; i < 2; ++i)
        m_rcMenuCheckMarkPadding[i] = m_rcMenuCheckBackgroundPadding[i] = {1, 1, 1, 1};
    m_clrItemText = 0x333333;

    // Edit-like controls and push buttons; each push button image is
    // followed by its copy turned for vertical bars.
    m_clrTextFieldFrame[0] = 0xF1EAE7;
    const COLORREF kComboFrame[4] = {0xC6BBB1, 0xC6A894, 0xC6A894, 0xC6BBB1};
    for (int i = 0; i < 4; ++i)
        m_clrComboButtonFrame[i] = kComboFrame[i];
    m_nPushButtonArrowWidth = 9;
    // Even entries are the originals, odd ones the turned copies, and i / 2 picks the row height:
    // i = 2 takes image 2 with height 1 and writes image 3. This constructor does not set the
    // heights, so the base's values apply. PaintPushButton pairs images 0, 2 and 4 with heights 0,
    // 1 and 2 in the same way.
    for (int i = 0; i < 6; i += 2) {
        const SIZE sizeRow = {m_bmpPushButton[i].GetSize().cx, m_nPushButtonRowHeight[i / 2]};
        office2007::MakeTurnedRows(m_bmpPushButton[i + 1], m_bmpPushButton[i], 90, 6, sizeRow);
    }

    // Ribbon buttons and groups.
    m_nRibbonGroupIconFrameTop = 0;
    m_nRibbonGroupCaptionBand = 17;
    m_rcRibbonPageBorders = {5, 19, 5, 10};
    m_rcRibbonGroupBorders = {5, 4, 5, 4};
    m_rcRibbonGroupCollapsedBorders = {6, 18, 6, 4};
    // Sets the bit that the second release clears to put group captions at the bottom; the other
    // bits stay as the base left them.
    m_dwRibbonFlags |= 0x01;
    m_rcRibbonGroupMargins = {0, 0, 0, 0};
    m_rcRibbonSeparatorBordersH = {8, 0, 8, 0};
    m_rcRibbonSeparatorBordersV = {0, 9, 0, 9};
    m_nRibbonSeparatorModeH = 3;
    m_nRibbonSeparatorModeV = 4;
    m_clrRibbonGroupCaptionText = 0xF0F0F0;
    m_clrRibbonGroupCaptionShadow = 0;
    m_clrRibbonGroupCollapsedText = 0x700020;
    m_clrRibbonButtonText = 0x700020;
    m_clrRibbonButtonTextDisabled = 0x808080;
    m_ptRibbonGroupCaptionShadowOffset = {1, 1};
    m_nRibbonStyleValue = 0;
    m_rcRibbonQatBelowBorders = {0, 0, 0, 0};
    m_nNcFrameCaptionHeight = 37;
    m_bNcFrameSkinned = false;
    m_nRibbonQatExpandRowHeight = 18;
    m_nRibbonDialogLauncherRowHeight = 12;
    // Disabled and normal share row 0, so a disabled launcher looks like an idle one. Row 2 is the
    // last one used, which takes an image of at least 3 * 12 = 36 pixels in height.
    m_nRibbonDialogLauncherRowDisabled = 0;
    m_nRibbonDialogLauncherRowNormal = 0;
    m_nRibbonDialogLauncherRowHover = 1;
    m_nRibbonDialogLauncherRowPressed = 2;
    m_rcRibbonDialogLauncherBorders = {1, 1, 1, 1};
    m_clrRibbonGalleryBorder = 0xD9CAC3;
    m_clrRibbonGalleryBorderHover = 0xC7B4AB;
    m_clrRibbonGalleryFill = 0xD9CAC3;
    m_clrRibbonGalleryFillHover = 0xDECAC0;
    m_clrRibbonGalleryScrollBack = 0xDACCC6;
    m_rcRibbonGalleryScrollButtonBorders = {3, 3, 3, 3};
    m_nRibbonGalleryScrollButtonRowHeight = -1;
    m_nRibbonGalleryScrollRowDisabled = 0;
    m_nRibbonGalleryScrollRowNormal = 1;
    m_nRibbonGalleryScrollRowHover = 2;
    m_nRibbonGalleryScrollRowPressed = 3;
    m_nRibbonGalleryItemRowHeight = 66;
    // A plain small button is the split button's command part made
    // symmetric.
    office2007::MakeMirroredHalves(m_bmpRibbonSmallButton, m_bmpRibbonSmallSplitButton[0]);
    // The position stands for the state and the value for the image row; -1 is no row. The images
    // order their rows differently: position 4 is row 1 in the tool group image but row 3 in both
    // small button lists.
    const int kToolGroupRows[6] = {0, 3, 2, 0, 1, 0};
    const int kSmallRows[6] = {-1, 0, 1, 2, 3, 4};
    const int kSmallDropDownRows[6] = {-1, 0, 1, 2, 3, -1};
    const int kGalleryItemRows[5] = {-1, 0, 1, 2, 0};
    // Positions 4 and 5 share row 2 in the bottom image, so its later rows are numbered one lower
    // than the top's: position 6 is row 5 in the top half and row 4 in the bottom half.
    const int kLargeTopRows[8] = {-1, 0, 6, 1, 2, 3, 5, 6};
    const int kLargeBottomRows[8] = {-1, 0, 5, 1, 2, 2, 4, 5};
    for (int i = 0; i < 6; ++i) {
        m_arrRibbonToolGroupButtonRows[i] = kToolGroupRows[i];
        m_arrRibbonSmallButtonRows[i] = kSmallRows[i];
        m_arrRibbonSmallDropDownRows[i] = kSmallDropDownRows[i];
    }
    for (int i = 0; i < 5; ++i)
        m_arrRibbonGalleryItemRows[i] = kGalleryItemRows[i];
    for (int i = 0; i < 8; ++i) {
        m_arrRibbonLargeTopRows[i] = kLargeTopRows[i];
        m_arrRibbonLargeBottomRows[i] = kLargeBottomRows[i];
    }
    m_clrRibbonGalleryItemText = 0x800000;

    // Menus, tips.
    m_clrMenuCaptionText = 0x800000;
    m_rcMenuCaptionPadding = {0, 2, 0, 2};
    m_clrTipGradientBottom = 0xF0E5E5;
    m_rcMenuMarginsFile = {8, 8, 8, 26};
}

CExtPaintManagerOffice2007_R1::~CExtPaintManagerOffice2007_R1()
{
    m_bmpRibbonTabRowFileArea.Empty();
    m_bmpRibbonFileTextButton.Empty();
}

// The base goes first and this edition writes over its entries; the other way round the base's
// colours would win. In high contrast the function stops after the base, so the edition's fixed
// colours are not applied.
void CExtPaintManagerOffice2007_R1::InitTranslatedColors()
{
    CExtPaintManagerOffice2007_Impl::InitTranslatedColors();
    if (IsHighContrastFace())
        return;
    struct IdColor {
        // The numbers behind such a list live as long as kColors, in whose braces they are
        // written. Copying a row elsewhere would copy the list but not its numbers.
        std::initializer_list<int> ids;
        COLORREF color;
    };
    const IdColor kColors[] = {
        {{1017}, 0x8D8D8D},
        {{1031}, 0x333333},
        {{1032, 1033}, 0x8C8C8C},
        {{2004, 2008, 3042}, 0x7D6053},
        {{3002, 3010, 3032}, 0xFFFFFF},
        {{3003, 3011}, 0x928782},
        {{3004}, 0xBFB7B2},
        {{3005}, 0x5C534C},
        {{3015, 3016, 3017, 3043, 3044}, 0xEFEFEF},
        {{3018, 3037, 3039}, 0xF2F2F2},
        {{3019, 3040}, 0xE0E0E0},
        {{3020, 3038, 3041}, 0xBABABA},
        {{3021}, 0xCEF7FF},
        {{3022}, 0x73DBFF},
        {{3023, 3025}, 0x3996FF},
        {{3024, 3026}, 0x5ABAFF},
        {{3027}, 0x998277},
        {{3028, 3030}, 0xF2F1F0},
        {{3029}, 0xC9C2BD},
        {{3031}, 0xE3E0DD},
        {{3033}, 0xECEAE8},
        {{3034}, 0xD1CBC7},
        {{3035}, 0xE5E2DF},
        {{3036}, 0xE6E3E1},
    };
    for (const IdColor& row : kColors) {
        // The map holds positions in the colour table, not colours, and the ids of one row share a
        // position: 1032 and 1033 both lead to the entry of 0x8C8C8C.
        const int nIndex = AddOrSetColor(row.color);
        for (int nId : row.ids)
            m_mapColorTranslate.SetAt(nId, nIndex);
    }
    // 2005 has no row of its own and takes over the position of 2004, which the loop has just
    // pointed at 0x7D6053. Before the loop this would copy an older mapping.
    int nIndex2004 = -1;
    if (m_mapColorTranslate.Lookup(2004, nIndex2004))
        m_mapColorTranslate.SetAt(2005, nIndex2004);
    MapNew(2011, m_clrComboButtonFrame[0]);
    MapNew(2012, m_clrComboButtonFrame[3]);
    const int nThemeBase = AddOrSetColor(m_clrThemeBase[0]);
    m_mapColorTranslate.SetAt(3000, nThemeBase);
    m_mapColorTranslate.SetAt(3001, nThemeBase);
}

// The base creates the fonts; one of them is then read back and created again with characters 13
// pixels high, keeping its face and weight. If there is no font, or its description cannot be
// read, the base's result stays.
void CExtPaintManagerOffice2007_R1::InitSegoeFonts()
{
    CExtPaintManagerOffice2007_Impl::InitSegoeFonts();
    LOGFONTW lf = {};
    if (m_FontAuxiliary2.GetSafeHandle() == NULL || ::GetObjectW(m_FontAuxiliary2.GetSafeHandle(), sizeof(lf), &lf) == 0)
        return;
    // At every DPI.
    lf.lfHeight = -13;
    // Zero lets GDI choose a width that suits the new height; the width read from the old font
    // could distort the letters.
    lf.lfWidth = 0;
    // The old font has to go first, as an MFC font object holds a single handle and must be empty
    // before a new font is created in it.
    m_FontAuxiliary2.DeleteObject();
    m_FontAuxiliary2.CreateFontIndirect(&lf);
}

RECT CExtPaintManagerOffice2007_R1::GetRibbonPopupMenuMargins(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerXP::GetRibbonPopupMenuMargins(pHelperSrc, lParam);
    return {1, 1, 1, 1};
}

// For a tab window the metric number is not looked at: the answer is 0 with true, whatever is
// asked. DYNAMIC_DOWNCAST gives NULL for a null helper too, so such a call goes to the base.
bool CExtPaintManagerOffice2007_R1::QueryTabStripMetric(int nMetric, int& nValue, CObject* pHelperSrc, LPARAM lParam)
{
    // Tab windows never want the strip's defaults: their strips touch the
    // edges. Other askers keep theirs.
    if (IsHighContrastFace() || DYNAMIC_DOWNCAST(CExtTabWnd, pHelperSrc) == NULL)
        return CExtPaintManagerOffice2007_Impl::QueryTabStripMetric(nMetric, nValue, pHelperSrc, lParam);
    nValue = 0;
    return true;
}
