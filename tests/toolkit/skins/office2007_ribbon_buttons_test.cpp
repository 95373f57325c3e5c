// Ribbon buttons of the Office 2007 and 2010 skins: a large split button's
// upper and lower rows by state (the partner row on the part that is not
// active), a small button's rows and the faint indeterminate state, and the
// base look where the edition has no image for the layout.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtPaintManagerSkins.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonGroup.h"
#include "GdiObjectCount.h"
#include "GreyFaceColors.h"
#include "Office2007PaintTest.h"

namespace {

using mfctest::Canvas;

using skintest::Built;

// A ribbon button whose size level and parent the test sets.
class TestButton : public CExtRibbonButton {
public:
    // The level selects the layout: 2, the default here, is the large button and 1 the small one.
    int GetRibbonSizeLevel() override { return m_nLevel; }
    CExtBarButton* GetParentButtonImpl() override { return m_pParent; }
    int m_nLevel = 2;
    // NULL means no parent; the tests set a group before painting, since the layout depends on it
    // as well.
    CExtBarButton* m_pParent = NULL;
};

class Office2007RibbonButtons : public skintest::GreyFaceTest {};

// The button leaves a margin on every side of the canvas, so paint outside its rectangle counts as
// a difference too.
const int kCx = 80, kCy = 90;
const CRect kRibbonButton(4, 4, 60, 84);

// Counts the pixels that differ over the whole canvas, from 0 to 7200 (80 by 90). Both canvases
// must have that size.
int ButtonDifferences(const Canvas& a, const Canvas& b)
{
    int n = 0;
    for (int y = 0; y < kCy; ++y)
        for (int x = 0; x < kCx; ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

// The rectangle is fixed and the text empty, so only the button's background is drawn unless a
// test changes the record. Split, indeterminate and drop-down flags are set on the result.
CExtPaintManager::PushButtonPaintData ButtonRecord(CExtBarButton* pButton, bool bHover, bool bPressed)
{
    return CExtPaintManager::PushButtonPaintData(pButton, true, kRibbonButton, _T(""), NULL, true, bHover, bPressed, false,
                                                 true, false, false, false, 1 | 8);
}

// Draws one row of a state image, cut from nRow * nHeight to (nRow + 1) * nHeight, as the painter
// is expected to. nAlpha below 255 lets the ground show through, which the indeterminate state
// needs.
void DrawButtonRow(Canvas& canvas, CExtBitmap& bmp, int nRow, int nHeight, const CRect& rc, const RECT& rcBorders,
             BYTE nAlpha = 255)
{
    // Scaled pixels depend on this mode, so it must match the painter's for the pictures to be
    // equal. The old mode goes back on the canvas afterwards.
    const int nOldMode = ::SetStretchBltMode(canvas.Handle(), HALFTONE);
    bmp.AlphaBlendSkin(canvas.Handle(), rc, CRect(0, nRow * nHeight, bmp.GetSize().cx, (nRow + 1) * nHeight),
                       rcBorders, 2, true, true, nAlpha);
    ::SetStretchBltMode(canvas.Handle(), nOldMode);
}

}  // namespace

// For each state three pictures are made: the skin's own, the expected one, and one with the two
// row indexes exchanged. The last must differ, which shows that the rows are distinct and that the
// match is not an accident of similar artwork.
TEST_F(Office2007RibbonButtons, LargeSplitButtonsShowThePartnerRowOnTheOtherPart)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    ASSERT_FALSE(skin.m_bmpRibbonLargeButtonTop.IsEmpty());
    CExtRibbonButtonGroup group;
    TestButton button;
    button.m_pParent = &group;
    // The text rectangle is worked out from the button's own rectangle, while painting uses the
    // one in the record. The two must agree, or the split line computed here would be in the wrong
    // place.
    button.SetRect(kRibbonButton);
    CRect rcText;
    skin.GetRibbonLargeButtonTextRect(&rcText, &button);
    const CRect rcUpper(kRibbonButton.left, kRibbonButton.top, kRibbonButton.right, rcText.top);
    const CRect rcLower(kRibbonButton.left, rcText.top, kRibbonButton.right, kRibbonButton.bottom);
    // State index pairs: command part hovered (1, 2), drop-down part
    // pressed (2, 3), command part pressed (3, 2).
    const struct {
        const char* sCase;
        bool bHover, bPressed, bDropDownPressed;
        // w picks the row of the upper part and v that of the lower part. When the drop-down part
        // is pressed, the lower part takes entry 3 and the upper one the partner entry 2.
        int w, v;
    } rows[] = {{"command hovered", true, false, false, 1, 2},
                {"drop-down pressed", false, true, true, 2, 3},
                {"command pressed", false, true, false, 3, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sCase);
        auto data = ButtonRecord(&button, row.bHover, row.bPressed);
        // Split, without the text's arrow.
        data.m_bSeparatedDropDown = true;
        // The record says which part is pressed: with this flag off, a pressed button is pressed
        // on its command part.
        data.m_bDropDownPressed = row.bDropDownPressed;
        Canvas ours(kCx, kCy), expected(kCx, kCy), swapped(kCx, kCy);
        skin.PaintRibbonButton(ours.DC(), data);
        DrawButtonRow(expected, skin.m_bmpRibbonLargeButtonTop, skin.m_arrRibbonLargeTopRows[row.w],
                skin.m_nRibbonLargeButtonTopRowHeight, rcUpper, skin.m_rcRibbonLargeButtonTopBorders);
        DrawButtonRow(expected, skin.m_bmpRibbonLargeButtonBottom, skin.m_arrRibbonLargeBottomRows[row.v],
                skin.m_nRibbonLargeButtonBottomRowHeight, rcLower, skin.m_rcRibbonLargeButtonBottomBorders);
        DrawButtonRow(swapped, skin.m_bmpRibbonLargeButtonTop, skin.m_arrRibbonLargeTopRows[row.v],
                skin.m_nRibbonLargeButtonTopRowHeight, rcUpper, skin.m_rcRibbonLargeButtonTopBorders);
        DrawButtonRow(swapped, skin.m_bmpRibbonLargeButtonBottom, skin.m_arrRibbonLargeBottomRows[row.w],
                skin.m_nRibbonLargeButtonBottomRowHeight, rcLower, skin.m_rcRibbonLargeButtonBottomBorders);
        EXPECT_EQ(0, ButtonDifferences(ours, expected));
        EXPECT_LT(0, ButtonDifferences(ours, swapped));
    }
}

// The indeterminate state is drawn with alpha 96 of 255, a little over a third of full strength.
// Once the drop-down part is pressed, the same button is drawn at full strength.
TEST_F(Office2007RibbonButtons, AnIndeterminateSmallButtonIsAFaintPressedOne)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CExtRibbonButtonGroup group;
    TestButton button;
    button.m_nLevel = 1;
    button.m_pParent = &group;
    button.SetRect(kRibbonButton);
    auto pressed = ButtonRecord(&button, false, true);
    auto indeterminate = ButtonRecord(&button, false, false);
    indeterminate.m_bIndeterminate = true;
    // The copy is taken after the indeterminate flag is set, so the two records differ in the
    // drop-down flag alone.
    auto opaque = indeterminate;
    opaque.m_bDropDownPressed = true;
    Canvas cPressed(kCx, kCy), cIndeterminate(kCx, kCy), cOpaque(kCx, kCy), cFaint(kCx, kCy);
    skin.PaintRibbonButton(cPressed.DC(), pressed);
    skin.PaintRibbonButton(cIndeterminate.DC(), indeterminate);
    skin.PaintRibbonButton(cOpaque.DC(), opaque);
    // Index 2 refers to the small button's own row array; it is not the partner entry of the large
    // button's arrays.
    DrawButtonRow(cFaint, skin.m_bmpRibbonSmallButton, skin.m_arrRibbonSmallButtonRows[2], skin.m_nRibbonSmallButtonRowHeight,
            kRibbonButton, skin.m_rcRibbonSmallButtonBorders, 96);
    EXPECT_EQ(0, ButtonDifferences(cOpaque, cPressed));
    EXPECT_EQ(0, ButtonDifferences(cIndeterminate, cFaint));
    // Guards the two checks above: if faint and full strength looked alike, they could not tell
    // the states apart.
    EXPECT_LT(0, ButtonDifferences(cIndeterminate, cPressed));
}

// The fallback depends on the image of the layout in use. The button keeps the default level 2, so
// emptying the large button's upper image is enough.
TEST_F(Office2007RibbonButtons, WithoutTheLayoutsImageTheBaseLookStays)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    skin.m_bmpRibbonLargeButtonTop.Empty();
    CExtRibbonButtonGroup group;
    TestButton button;
    button.m_pParent = &group;
    button.SetRect(kRibbonButton);
    // Each paint gets its own record, so nothing the first call does to its record can reach the
    // second.
    auto data = ButtonRecord(&button, true, false), baseData = data;
    Canvas ours(kCx, kCy), base(kCx, kCy);
    skin.PaintRibbonButton(ours.DC(), data);
    // The qualified name bypasses the override. The base look is drawn on the same skin object, so
    // its colours and fonts are the same in both pictures.
    skin.CExtPaintManager::PaintRibbonButton(base.DC(), baseData);
    EXPECT_EQ(0, ButtonDifferences(ours, base));
}

// Each round paints a hovered split button with text and arrow, a pressed small button and the
// group itself, and also creates and releases a canvas. A GDI object left behind by any of them
// adds up over the rounds.
TEST_F(Office2007RibbonButtons, ManyPaintsKeepTheGdiCountFlat)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CExtRibbonButtonGroup group;
    TestButton large, small;
    large.m_pParent = small.m_pParent = &group;
    small.m_nLevel = 1;
    large.SetRect(kRibbonButton);
    small.SetRect(kRibbonButton);
    auto paintAll = [&] {
        Canvas canvas(kCx, kCy);
        auto data = ButtonRecord(&large, true, false);
        data.m_pszText = _T("Paste");
        data.m_bDropDown = data.m_bSeparatedDropDown = true;
        pSkin->PaintRibbonButton(canvas.DC(), data);
        auto smallData = ButtonRecord(&small, false, true);
        smallData.m_pszText = _T("Copy");
        pSkin->PaintRibbonButton(canvas.DC(), smallData);
        pSkin->PaintRibbonGroupButton(canvas.DC(), kRibbonButton, &group);
    };
    // One round runs before counting, so objects that are created once and then kept do not count
    // as growth.
    paintAll();
    const int nBefore = qlmtest::CountGdiObjects();
    const int nPaints = 200;
    for (int i = 0; i < nPaints; ++i)
        paintAll();
    // The limit is 20 objects for 200 rounds. One object lost in each round would give 200, and
    // even one in every ten rounds gives 20, which already fails; small unrelated changes still
    // pass.
    EXPECT_LT(qlmtest::CountGdiObjects() - nBefore, nPaints / 10);
    // The holder is global, so without this the skin would stay installed for the tests that
    // follow. pSkin is not used after this call.
    g_PaintManagerHolder.InstallPaintManager(NULL);
}

namespace {

// A ribbon group whose collapsed state the test sets.
class TestGroup : public CExtRibbonButtonGroup {
public:
    bool IsCollapsed() override { return m_bCollapsed; }
    CString GetText() const override { return m_strText; }
    bool m_bCollapsed = false;
    // Empty by default, so an expanded group draws no caption text and its test can compare the
    // images alone.
    CString m_strText;
};

}  // namespace

// The caption's box starts 16 pixels below the top of the group and is then lifted by 5 at both
// ends: with the group from 4 to 84 it runs from 15 to 79. The text goes through the skin's own
// text function, so the test checks its place, font, colour and arrow image, not how letters are
// drawn.
TEST_F(Office2007RibbonButtons, ACollapsedGroupWithoutIconHasItsCaption16PixelsDown)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    ASSERT_FALSE(pSkin->m_bmpRibbonGroupCollapsed[0].IsEmpty());
    TestGroup group;
    group.m_bCollapsed = true;
    group.m_strText = _T("Clipboard");
    Canvas ours(kCx, kCy), expected(kCx, kCy);
    pSkin->PaintRibbonGroupButton(ours.DC(), kRibbonButton, &group);
    pSkin->m_bmpRibbonGroupCollapsed[0].AlphaBlendSkinWhole(expected.Handle(), kRibbonButton,
                                                            pSkin->m_rcRibbonGroupCollapsedBorders, 2, true, false,
                                                            255);
    // The first release lifts the caption by 5.
    const CRect rcText(kRibbonButton.left, kRibbonButton.top + 16 - 5, kRibbonButton.right, kRibbonButton.bottom - 5);
    // The font has to be in the DC before the text is painted, and the previous one goes back
    // before the canvas is destroyed.
    const HGDIOBJ hOld = ::SelectObject(expected.Handle(), pSkin->m_FontAuxiliary1.GetSafeHandle());
    ::SetBkMode(expected.Handle(), TRANSPARENT);
    ::SetTextColor(expected.Handle(), pSkin->m_clrRibbonGroupCollapsedText);
    pSkin->PaintRibbonButtonText(expected.DC(), _T("Clipboard"), rcText, DT_CENTER, true, 0,
                                 &pSkin->m_bmpRibbonDropDownArrow, &group);
    ::SelectObject(expected.Handle(), hOld);
    EXPECT_EQ(0, ButtonDifferences(ours, expected));
    // Two pictures without any caption would also be equal, so this makes sure that text was
    // really drawn.
    EXPECT_LT(0, ours.Count(pSkin->m_clrRibbonGroupCollapsedText));
    g_PaintManagerHolder.InstallPaintManager(NULL);
}

// The group image has a caption band at its top and the body below it. The two are stretched
// separately, so the caption can follow the height of the font while the body fills what is left.
TEST_F(Office2007RibbonButtons, AnExpandedGroupHasItsCaptionBandFromTheImagesBand)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    // The expected rectangles below hold only for a caption at the top.
    ASSERT_TRUE(pSkin->RibbonIsGroupCaptionAtTop());
    TestGroup group;
    for (bool bHot : {false, true}) {
        SCOPED_TRACE(bHot ? "hot" : "normal");
        // Hover selects the image: index 0 is the normal one, index 1 the hot one.
        group.SetHover(bHot);
        CExtBitmap& bmp = pSkin->m_bmpRibbonGroup[bHot ? 1 : 0];
        ASSERT_FALSE(bmp.IsEmpty());
        const CSize size = bmp.GetSize();
        const int nCaption = pSkin->GetRibbonGroupCaptionTextHeight(&group);
        const int nBand = pSkin->m_nRibbonGroupCaptionBand;
        ASSERT_LT(0, nCaption);
        Canvas ours(kCx, kCy), expected(kCx, kCy);
        pSkin->PaintRibbonGroupButton(ours.DC(), kRibbonButton, &group);
        bmp.AlphaBlendSkin(expected.Handle(), CRect(kRibbonButton.left, kRibbonButton.top + nCaption, kRibbonButton.right, kRibbonButton.bottom),
                           CRect(0, nBand, size.cx, size.cy), pSkin->m_rcRibbonGroupBorders, 2, true, false, 255);
        bmp.AlphaBlendSkin(expected.Handle(), CRect(kRibbonButton.left, kRibbonButton.top, kRibbonButton.right, kRibbonButton.top + nCaption),
                           CRect(0, 0, size.cx, nBand), pSkin->m_rcRibbonGroupBorders, 2, true, false, 255);
        EXPECT_EQ(0, ButtonDifferences(ours, expected));
    }
    // No group image: the base look.
    group.SetHover(false);
    // This comes after the loop because the loop still needs the image. Only the normal image is
    // emptied, which is why hover is turned off first.
    pSkin->m_bmpRibbonGroup[0].Empty();
    Canvas ours(kCx, kCy), base(kCx, kCy);
    pSkin->PaintRibbonGroupButton(ours.DC(), kRibbonButton, &group);
    pSkin->CExtPaintManager::PaintRibbonGroupButton(base.DC(), kRibbonButton, &group);
    EXPECT_EQ(0, ButtonDifferences(ours, base));
    g_PaintManagerHolder.InstallPaintManager(NULL);
}

// The image is looked up for each state on its own: the toolbar's group image if there is one,
// otherwise that of a collapsed group.
TEST_F(Office2007RibbonButtons, AGroupInTheQuickAccessToolbarTakesTheImageOfItsState)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    TestGroup group;
    // The borders are a fixed 3 on each side, not the border values the skin keeps for its group
    // images.
    const RECT rcBorders = {3, 3, 3, 3};
    for (bool bHot : {false, true}) {
        SCOPED_TRACE(bHot ? "hot" : "normal");
        group.SetHover(bHot);
        CExtBitmap& bmp = skin.m_bmpRibbonQatGroup[bHot ? 1 : 0].IsEmpty()
                              ? skin.m_bmpRibbonGroupCollapsed[bHot ? 1 : 0]
                              : skin.m_bmpRibbonQatGroup[bHot ? 1 : 0];
        ASSERT_FALSE(bmp.IsEmpty());
        Canvas ours(kCx, kCy), expected(kCx, kCy);
        // The return value tells the caller whether a background was drawn, so it is checked along
        // with the pixels.
        EXPECT_TRUE(skin.PaintRibbonGroupBackground(ours.DC(), kRibbonButton, &group));
        const int nOldMode = ::SetStretchBltMode(expected.Handle(), HALFTONE);
        bmp.AlphaBlendSkinWhole(expected.Handle(), kRibbonButton, rcBorders, 2, true, true, 255);
        ::SetStretchBltMode(expected.Handle(), nOldMode);
        EXPECT_EQ(0, ButtonDifferences(ours, expected));
    }
    // Neither image: false, nothing drawn.
    group.SetHover(false);
    // Both images must be emptied; with just the first one gone, the collapsed group's image would
    // still be drawn.
    skin.m_bmpRibbonQatGroup[0].Empty();
    skin.m_bmpRibbonGroupCollapsed[0].Empty();
    Canvas none(kCx, kCy);
    EXPECT_FALSE(skin.PaintRibbonGroupBackground(none.DC(), kRibbonButton, &group));
    // A new canvas is white, so 7200 white pixels mean that it was left untouched.
    EXPECT_EQ(kCx * kCy, none.Count(RGB(255, 255, 255)));
}
