// More ribbon buttons of the Office 2007 and 2010 skins: the split parts
// swap rows when the pointer is over the drop-down part, check boxes in a
// tool group keep the plain look, an idle Obsidian button at the right of
// the tab row takes the frame caption's text colour, and the Office 2010
// skins put a separator in the gap after an inner tool group.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtBarCheckBoxButton.h"
#include "ExtPaintManagerSkins.h"
#include "Office2007PaintTest.h"
#include "paint/RibbonTestSupport.h"

using namespace ribbontest;
using skintest::Built;

namespace {

// The canvas is larger than the button (56 by 80 at 4,4), leaving a bare margin on all four sides.
// A comparison over the whole canvas therefore also catches paint that spills outside the button.
const int kStateCx = 80, kStateCy = 90;
const CRect kStateButton(4, 4, 60, 84);

// A ribbon button whose command node the test gives.
class NodeButton : public StubRibbonButton {
public:
    using StubRibbonButton::StubRibbonButton;
    // The argument is ignored, so both values give the node the test chose. That node's parent is
    // what tells the painter where the button belongs.
    CExtCustomizeCmdTreeNode* GetCmdNodeImpl(bool) override { return m_pNode; }
};

// Hover is the one state the caller picks here. Split and drop-down flags are set on the returned
// record where a test needs them.
CExtPaintManager::PushButtonPaintData StateRecord(CExtBarButton* pButton, const CRect& rc, bool bHover, LPCTSTR lpszText)
{
    return CExtPaintManager::PushButtonPaintData(pButton, true, rc, lpszText, NULL, true, bHover, false, false, true,
                                                 false, false, false, 1 | 8);
}

// Draws the expected picture of one state: row n of the image spans n * nHeight to (n + 1) *
// nHeight, so row 2 at a height of 20 is cut from 40 to 60. nRow must be a real row, since -1
// stands for "no row" in the skin's row arrays and would put the source above the image.
void DrawStateRow(CDC& dc, CExtBitmap& bmp, int nRow, int nHeight, const CRect& rc, const RECT& rcBorders)
{
    // The stretch mode decides how scaled pixels are mixed, so an exact comparison needs a fixed
    // one. It belongs to the DC and is put back after the draw.
    const int nOldMode = ::SetStretchBltMode(dc.GetSafeHdc(), HALFTONE);
    bmp.AlphaBlendSkin(dc.GetSafeHdc(), rc, CRect(0, nRow * nHeight, bmp.GetSize().cx, (nRow + 1) * nHeight),
                       rcBorders, 2, true, true, 255);
    ::SetStretchBltMode(dc.GetSafeHdc(), nOldMode);
}

class Office2007RibbonButtonStates : public skintest::GreyFaceTest {};

}  // namespace

// Both cases paint hovered buttons with equal records; only the option flag on the button says
// which part the pointer is over. The expected pictures are put together from the skin's own
// images, so the test checks the choice of rows and the place of the split, not the artwork.
TEST_F(Office2007RibbonButtonStates, TheDropDownPartHoveredSwapsTheRowsOfASplitButton)
{
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
    // Without its image a large button falls back to the base look, and the comparison below would
    // say nothing about rows.
    ASSERT_FALSE(skin.m_bmpRibbonLargeButtonTop.IsEmpty());
    ASSERT_FALSE(skin.m_bmpRibbonSmallSplitButton[0].IsEmpty());
    CExtRibbonNode node;
    StubGroup group;
    StubRibbonButton large(_T(""), &node), small(_T(""), &node);
    // Parent and size level together select the layout: a button in a group is large at level 2
    // and small at level 1.
    large.m_pParent = small.m_pParent = &group;
    large.m_nLevel = 2;
    small.m_nLevel = 1;
    large.m_rc = small.m_rc = kStateButton;
    CRect rcText;
    // The top of the text area is where the large button's upper image ends and its lower image
    // begins.
    skin.GetRibbonLargeButtonTextRect(&rcText, &large);
    // The painted drop-down part is narrower than the reported width by one pixel and the right
    // border. With a width of 15 and a border of 2 it would be 12 wide and start at x = 48 in a
    // button ending at 60.
    const int nDropDown = skin.GetDropDownButtonWidth(&small) - 1 - skin.m_rcRibbonSmallButtonBorders.right;
    // Large: upper and lower state (hover 1, partner 2); small: command and
    // drop-down part (hover 1, partner 4).
    const struct {
        const char* sCase;
        bool bDropDownHot;
        // These are indexes into the skin's row arrays, which in turn give the row in the image.
        // With the drop-down part hovered, the large button takes entry 2 above and 1 below, the
        // small one entry 4 for the command and 1 for the drop-down part.
        int nLargeTop, nLargeBottom, nSmallCommand, nSmallDropDown;
    } cases[] = {{"command part hovered", false, 1, 2, 1, 4}, {"drop-down part hovered", true, 2, 1, 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sCase);
        for (StubRibbonButton* pButton : {&large, &small}) {
            // The buttons live through both cases, so the flag has to be cleared as well as set;
            // otherwise the result would depend on the order of the cases.
            if (c.bDropDownHot)
                pButton->m_nOptionFlags |= CExtBarButton::optionDropDownHot;
            else
                pButton->m_nOptionFlags &= (BYTE)~CExtBarButton::optionDropDownHot;
        }
        auto largeData = StateRecord(&large, kStateButton, true, _T(""));
        // Split, but without the drop-down flag, so the expected picture needs no arrow.
        largeData.m_bSeparatedDropDown = true;
        const auto oursLarge = skintest::Drawn(kStateCx, kStateCy, [&](CDC& dc) { skin.PaintRibbonButton(dc, largeData); });
        // The two parts meet at rcText.top with neither gap nor overlap, and together cover the
        // whole button.
        const auto expectedLarge = skintest::Drawn(kStateCx, kStateCy, [&](CDC& dc) {
            DrawStateRow(dc, skin.m_bmpRibbonLargeButtonTop, skin.m_arrRibbonLargeTopRows[c.nLargeTop],
                    skin.m_nRibbonLargeButtonTopRowHeight, CRect(kStateButton.left, kStateButton.top, kStateButton.right, rcText.top),
                    skin.m_rcRibbonLargeButtonTopBorders);
            DrawStateRow(dc, skin.m_bmpRibbonLargeButtonBottom, skin.m_arrRibbonLargeBottomRows[c.nLargeBottom],
                    skin.m_nRibbonLargeButtonBottomRowHeight,
                    CRect(kStateButton.left, rcText.top, kStateButton.right, kStateButton.bottom),
                    skin.m_rcRibbonLargeButtonBottomBorders);
        });
        EXPECT_EQ(0, skintest::DifferingPixels(oursLarge, expectedLarge));

        auto smallData = StateRecord(&small, kStateButton, true, _T(""));
        smallData.m_bSeparatedDropDown = true;
        const auto oursSmall = skintest::Drawn(kStateCx, kStateCy, [&](CDC& dc) { skin.PaintRibbonButton(dc, smallData); });
        // The small button is split from left to right and has one image for each part. Both share
        // the row height and the borders, but each has its own row array.
        const auto expectedSmall = skintest::Drawn(kStateCx, kStateCy, [&](CDC& dc) {
            DrawStateRow(dc, skin.m_bmpRibbonSmallSplitButton[0], skin.m_arrRibbonSmallButtonRows[c.nSmallCommand],
                    skin.m_nRibbonSmallButtonRowHeight,
                    CRect(kStateButton.left, kStateButton.top, kStateButton.right - nDropDown, kStateButton.bottom),
                    skin.m_rcRibbonSmallButtonBorders);
            DrawStateRow(dc, skin.m_bmpRibbonSmallSplitButton[1], skin.m_arrRibbonSmallDropDownRows[c.nSmallDropDown],
                    skin.m_nRibbonSmallButtonRowHeight,
                    CRect(kStateButton.right - nDropDown, kStateButton.top, kStateButton.right, kStateButton.bottom),
                    skin.m_rcRibbonSmallButtonBorders);
        });
        EXPECT_EQ(0, skintest::DifferingPixels(oursSmall, expectedSmall));
    }
}

// Three idle buttons are painted with the same record: a check box in a tool group, a check box
// without a parent, and a plain button in the same tool group as a control.
TEST_F(Office2007RibbonButtonStates, ACheckBoxInAToolGroupKeepsThePlainLook)
{
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
    StubToolGroup toolGroup;
    Stub<CExtBarCheckBoxButton> inToolGroup, alone;
    StubBarButton plainInToolGroup;
    inToolGroup.m_pParent = plainInToolGroup.m_pParent = &toolGroup;
    const auto paint = [&](CExtBarButton& button) {
        return skintest::Drawn(kStateCx, kStateCy, [&](CDC& dc) {
            // Idle: a tool-group member shows its idle row, a small button
            // nothing.
            auto data = StateRecord(&button, kStateButton, false, _T(""));
            skin.PaintRibbonButton(dc, data);
        });
    };
    // Equal pictures would prove little if idle tool-group members drew nothing. The plain button
    // on the next line shows that they do draw, so the check box really is treated differently.
    EXPECT_EQ(0, skintest::DifferingPixels(paint(inToolGroup), paint(alone)));
    EXPECT_LT(0, skintest::DifferingPixels(paint(plainInToolGroup), paint(alone)));
}

// The caption colour needs three things at once: the Obsidian edition, an idle button, and a node
// whose parent is the right-hand collection. Each later check drops one of them and expects the
// ordinary button text colour.
TEST_F(Office2007RibbonButtonStates, AnIdleObsidianButtonAtTheRightOfTheTabsTakesTheCaptionColour)
{
    CExtRibbonNodeRightButtonsCollection rightButtons;
    CExtRibbonNode atRight, inGroup;
    // Only the parent node sets the two buttons apart; their text, level and rectangle are the
    // same.
    atRight.m_pParentNode = &rightButtons;
    NodeButton right(_T("Help"), &atRight), grouped(_T("Help"), &inGroup);
    right.m_nLevel = grouped.m_nLevel = 1;
    const CRect rc(4, 4, 76, 30);
    Built<CExtPaintManagerOffice2007_R2_Obsidian> obsidian;
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> lunaBlue;
    // COLORREF(-1) means that no colour is set. The two colours must also differ, or counting
    // pixels could not tell which one the text was drawn in.
    ASSERT_NE(COLORREF(-1), obsidian.m_clrNcCaptionTextActive);
    ASSERT_NE(obsidian.m_clrNcCaptionTextActive, obsidian.m_clrRibbonButtonText);
    const auto count = [&](CExtPaintManagerOffice2007_Impl& skin, NodeButton& button, bool bHover, COLORREF clr) {
        // Each count starts on a fresh canvas, so text from an earlier paint cannot add to it.
        mfctest::Canvas canvas(kStateCx, 40, RGB(120, 120, 120));
        auto data = StateRecord(&button, rc, bHover, _T("Help"));
        skin.PaintRibbonButton(canvas.DC(), data);
        return canvas.Count(clr);
    };
    // The two checks belong together: the caption colour must appear and the button text colour
    // must be wholly absent.
    EXPECT_LT(0, count(obsidian, right, false, obsidian.m_clrNcCaptionTextActive));
    EXPECT_EQ(0, count(obsidian, right, false, obsidian.m_clrRibbonButtonText));
    // Hovered, or in a group: the edition's button text.
    EXPECT_LT(0, count(obsidian, right, true, obsidian.m_clrRibbonButtonText));
    EXPECT_LT(0, count(obsidian, grouped, false, obsidian.m_clrRibbonButtonText));
    // Other editions keep their button text.
    EXPECT_LT(0, count(lunaBlue, right, false, lunaBlue.m_clrRibbonButtonText));
}

TEST_F(Office2007RibbonButtonStates, Office2010PutsASeparatorAfterAnInnerToolGroup)
{
    // Three tool groups in a row with a gap of 4 after each; the member of
    // each paints the gap after its group when the skin shows separators.
    StubGroup outer;
    // Three groups are the fewest that give a first, a middle and a last one; only the middle one
    // is expected to be followed by a separator.
    StubToolGroup groups[3];
    StubBarButton members[3];
    CExtRibbonNode node;
    for (int i = 0; i < 3; i++) {
        groups[i].m_pParent = &outer;
        // Each step is 24: 20 for the group and 4 for the gap. Group 1 spans 28 to 48 and its gap
        // 48 to 52, where group 2 begins. The gap after group 2 runs from 76 to 80, just inside
        // the canvas.
        groups[i].m_rc = CRect(4 + i * 24, 10, 24 + i * 24, 32);
        // The order of the outer group's children tells whether a tool group is first, inner or
        // last.
        outer.AppendChildButton(&groups[i]);
        members[i].m_pParent = &groups[i];
        // The member fills its group exactly, so its own look ends at the group's right edge and
        // whatever shows in the gap is the separator.
        members[i].m_rc = groups[i].m_rc;
    }
    // Pixels the member's painting leaves in the gap after its group.
    const auto gapPixels = [&](CExtPaintManager& pm, int nMember) {
        // The white ground matters: a gap pixel counts as painted as soon as it is not white.
        mfctest::Canvas canvas(kStateCx, 40, RGB(255, 255, 255));
        auto data = StateRecord(&members[nMember], members[nMember].m_rc, false, _T(""));
        pm.PaintRibbonButton(canvas.DC(), data);
        const CRect rcGap(groups[nMember].m_rc.right, 10, groups[nMember].m_rc.right + 4, 32);
        int nPainted = 0;
        for (int y = rcGap.top; y < rcGap.bottom; y++)
            for (int x = rcGap.left; x < rcGap.right; x++)
                nPainted += canvas.Pixel(x, y) != RGB(255, 255, 255);
        return nPainted;
    };
    const struct {
        const char* sClass;
        int nMember;
        bool bSeparator;
    } cases[] = {{"CExtPaintManagerOffice2010_R2_Blue", 1, true},
                 {"CExtPaintManagerOffice2010_R2_Blue", 0, false},
                 {"CExtPaintManagerOffice2010_R2_Blue", 2, false},
                 {"CExtPaintManagerOffice2007_R2_LunaBlue", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sClass << " member " << c.nMember);
        auto pSkin = skintest::CreateBuiltSkin<CExtPaintManagerOffice2007_Impl>(c.sClass);
        ASSERT_NE(nullptr, pSkin);
        // The separator image is required even where no separator is expected, so a count of zero
        // comes from the painter's decision and not from a lack of artwork.
        ASSERT_FALSE(pSkin->m_bmpRibbonSeparatorV.IsEmpty());
        EXPECT_EQ(c.bSeparator, gapPixels(*pSkin, c.nMember) > 0);
    }
    // The painter asks the paint manager's own question (false in the base
    // look): an Office 2007 edition that answers it true gets the separator
    // as well.
    struct SeparatedLunaBlue : public Built<CExtPaintManagerOffice2007_R2_LunaBlue> {
        bool IsRibbonToolGroupSeparatorVisible() override { return true; }
    } separated;
    EXPECT_FALSE(CExtPaintManager().IsRibbonToolGroupSeparatorVisible());
    EXPECT_LT(0, gapPixels(separated, 1));
    // The groups belong to the test, not to the outer group.
    outer.RemoveChildButtons(0, -1, false);
}

// An entry of -1 means the state has no row. The painter then leaves out the background but must
// still draw the splitter and the arrow, so the expected picture holds just these two.
TEST_F(Office2007RibbonButtonStates, AToolGroupMemberWithoutARowForItsStateKeepsSplitterAndArrow)
{
    // The skin belongs to this test alone, which is why its row arrays can be changed without
    // putting them back.
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
    // No row for the hovered command part nor for its partner.
    skin.m_arrRibbonToolGroupButtonRows[1] = skin.m_arrRibbonToolGroupButtonRows[4] = -1;
    CExtBitmap& splitter = skin.m_bmpRibbonToolGroupSplitter[0];
    CExtBitmap& arrow = skin.m_bmpRibbonDropDownArrow;
    ASSERT_FALSE(splitter.IsEmpty());
    ASSERT_FALSE(arrow.IsEmpty());
    StubToolGroup toolGroup;
    StubBarButton member;
    member.m_pParent = &toolGroup;
    member.m_bTracksMenu = true;
    const CRect rc(4, 4, 60, 26);
    auto data = StateRecord(&member, rc, true, _T(""));
    // The split flag asks for the splitter, the drop-down flag for the arrow.
    data.m_bSeparatedDropDown = data.m_bDropDown = true;
    const int nDropDown = skin.GetDropDownButtonWidth(&member);
    // In a tool group the drop-down part has the full reported width, without the deduction made
    // for a small split button.
    const CRect rcDropDown(rc.right - nDropDown, rc.top, rc.right, rc.bottom);
    const auto ours = skintest::Drawn(kStateCx, 30, [&](CDC& dc) { skin.PaintRibbonButton(dc, data); });
    const auto expected = skintest::Drawn(kStateCx, 30, [&](CDC& dc) {
        const int nOldMode = ::SetStretchBltMode(dc.GetSafeHdc(), HALFTONE);
        const CSize sizeSplitter = splitter.GetSize();
        // The splitter stands just left of the drop-down part, at its own width but stretched to
        // the button's height.
        splitter.AlphaBlendSkinWhole(dc.GetSafeHdc(),
                                     CRect(rcDropDown.left - sizeSplitter.cx, rc.top, rcDropDown.left, rc.bottom),
                                     skin.m_rcRibbonToolGroupSplitterBorders, 2, true, true, 255);
        ::SetStretchBltMode(dc.GetSafeHdc(), nOldMode);
        const CSize sizeArrow = arrow.GetSize();
        // The arrow keeps its own size and is centred with whole-number division: 5 pixels in 12
        // leave 3 on the left and 4 on the right. Other rounding would move it by a pixel and fail
        // the comparison.
        arrow.AlphaBlendAt(dc.GetSafeHdc(), rcDropDown.left + (rcDropDown.Width() - sizeArrow.cx) / 2,
                           rcDropDown.top + (rcDropDown.Height() - sizeArrow.cy) / 2, sizeArrow.cx, sizeArrow.cy,
                           255);
    });
    EXPECT_EQ(0, skintest::DifferingPixels(ours, expected));
}
