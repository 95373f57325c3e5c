// The special bar buttons: check box and radio glyph states and widths,
// labels that never react, colour icons by kind and colour, a disabled
// colour button that opens nothing, the slider's parts and its position
// rules, and the chevron's size and tip.
// Test runs alone: counts the thread's windows and GDI objects, which a pointer that another test moves over the bar changes (the bar makes its tip window at the first hover).
#include <gtest/gtest.h>

#include "ExtBarCheckBoxButton.h"
#include "ExtBarColorButton.h"
#include "ExtBarContentExpandButton.h"
#include "ExtBarLabelButton.h"
#include "ExtBarRadioBoxButton.h"
#include "ExtBarSliderButton.h"
#include "ExtCustomize.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ToolbarTestFrame.h"
#include "PointerPosition.h"
#include "paint/ButtonPaintTestSupport.h"

#include <cstdlib>

using namespace bartest;
using controlstest::ExpectRoundsLeaveNothingBehind;

namespace {

// A customize site whose customize mode the test switches.
class CModeSite : public CExtCustomizeSite {
public:
    // The mode is read through the override each time it is asked for, so a test can change it
    // after the site is installed.
    bool m_bMode = false;
    bool IsCustomizeMode() const override { return m_bMode; }
};

// Several tests insert buttons into the host's bar and take them out again at the end. Buttons
// made on the stack, or deleted by the test itself, are never inserted.
class SpecialButtons : public SharedHostTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only returns from that function. The macro makes
        // this one return too, before the bar is touched.
        ASSERT_NO_FATAL_FAILURE(SharedHostTest::SetUp());
        // Box states depend on the customize mode, so every test starts without a site, whatever
        // ran before it.
        Bar()->SetCustomizeSite(NULL);
    }
};

// ---- check box and radio ----

struct BoxCase {
    const char* name;
    bool bRadio;
    // Style bits given to SetStyle; 0 stands for unchecked and enabled.
    UINT nStyle;
    bool bHover;
    // Calls OnPressedTracking when set, separately from the hover flag, so that a press without
    // hover can be tested as well.
    bool bPressedTracking;
    // In the rows below, the check look gives 0, 1 or 2 (unchecked, checked, indeterminate), and
    // the state adds an offset: 3 pressed, 6 hover, 9 disabled. Checked and hovered is 1 + 6 = 7;
    // checked and disabled is 1 + 9 = 10.
    int nExpected;
};

// The rows also fix which state wins. Hover with press gives 4, so the press wins; hover on a
// disabled box gives 10, so disabled wins. A radio button has no third look: indeterminate gives
// 1, the same as checked.
const BoxCase kBoxCases[] = {
    {"check unchecked", false, 0, false, false, 0},
    {"check checked", false, CExtBarButton::styleChecked, false, false, 1},
    {"check indeterminate", false, CExtBarButton::styleIndeterminate, false, false, 2},
    {"check checked hover", false, CExtBarButton::styleChecked, true, false, 7},
    {"check checked pressed", false, CExtBarButton::styleChecked, true, true, 4},
    {"check checked disabled", false, CExtBarButton::styleChecked | CExtBarButton::styleDisabled, true, false, 10},
    {"check unchecked disabled", false, CExtBarButton::styleDisabled, false, false, 9},
    {"radio indeterminate", true, CExtBarButton::styleIndeterminate, false, false, 1},
    {"radio checked", true, CExtBarButton::styleChecked, false, false, 1},
    {"radio unchecked hover", true, 0, true, false, 6},
    {"radio pressed without hover", true, 0, false, true, 3},
};

// Each row gets a fresh button, because the hover and pressed states would otherwise carry over
// into the next row.
TEST_F(SpecialButtons, BoxGlyphStatesFollowLookAndState)
{
    for (const BoxCase& c : kBoxCases) {
        // Adds the row's name to a failure message, as all rows share the same expectation line.
        SCOPED_TRACE(c.name);
        // The radio button is handled through the check box type, so one GetBoxState call covers
        // both classes.
        CExtBarCheckBoxButton* pButton = c.bRadio ? new CExtBarRadioBoxButton(Bar(), kCmdFirst)
                                                  : new CExtBarCheckBoxButton(Bar(), kCmdFirst);
        pButton->SetStyle(c.nStyle);
        // The flag is set directly, since the button is not in the bar and no pointer moves over
        // it.
        if (c.bHover)
            pButton->m_nStateFlags |= CExtBarButton::stateHover;
        if (c.bPressedTracking)
            pButton->OnPressedTracking();
        EXPECT_EQ(c.nExpected, pButton->GetBoxState());
        // The button was never inserted into the bar, so the test still owns it.
        delete pButton;
    }
}

// Both style combinations carry the disabled bit, which alone would add 9. In customize mode that
// offset is gone, and the indeterminate look falls back to unchecked, while the checked look
// stays.
TEST_F(SpecialButtons, CustomizeModeDrawsADisabledCheckBoxEnabledAndNotIndeterminate)
{
    CModeSite site;
    // Switched on before the site is installed, so the bar never sees this site outside customize
    // mode.
    site.m_bMode = true;
    Bar()->SetCustomizeSite(&site);
    CExtBarCheckBoxButton button(Bar(), kCmdFirst);
    button.SetStyle(CExtBarButton::styleDisabled | CExtBarButton::styleIndeterminate);
    // Neither 9 + 2 for disabled and indeterminate nor 2 for indeterminate alone: the box is drawn
    // as plain unchecked.
    EXPECT_EQ(0, button.GetBoxState());
    button.SetStyle(CExtBarButton::styleDisabled | CExtBarButton::styleChecked);
    EXPECT_EQ(1, button.GetBoxState());
    // The site is a local object, so the bar has to let go of it before the test returns.
    Bar()->SetCustomizeSite(NULL);
    // The styles were not touched since the last check. The result goes from 1 to 10 only because
    // the site is gone, so the state is worked out at each call and not stored by SetStyle.
    EXPECT_EQ(10, button.GetBoxState());
}

// Compares a button with a box against one without, so the expectations hold for any font and any
// glyph size.
TEST_F(SpecialButtons, BoxButtonsAreWiderByTheBoxAndFour)
{
    CClientDC dc(Bar());
    // The same text-only button: a plain button without its icon.
    struct CTextOnlyButton : CExtBarButton {
        using CExtBarButton::CExtBarButton;
        // The check box and the radio button have no icon either. With an icon here, the widths
        // would differ by more than the box.
        CExtCmdIcon* GetIconImpl() override { return NULL; }
    } plain(Bar(), kCmdFirst + 1);
    // All three buttons use the same command and so measure the same text, which leaves the box as
    // the only difference.
    CExtBarCheckBoxButton check(Bar(), kCmdFirst + 1);
    CExtBarRadioBoxButton radio(Bar(), kCmdFirst + 1);
    const CSize sizeDefault(23, 22);
    const CSize sizePlain = plain.CalculateLayout(dc, sizeDefault, true);
    const CSize sizeCheck = check.CalculateLayout(dc, sizeDefault, true);
    const CSize sizeRadio = radio.CalculateLayout(dc, sizeDefault, true);
    const CSize boxCheck = check.MeasureBox(dc);
    const CSize boxRadio = radio.MeasureBox(dc);
    EXPECT_GT(boxCheck.cx, 0);
    // The 4 is the gap between box and text. With a box 13 pixels wide, for example, the check box
    // button would be 17 wider than the plain one.
    EXPECT_EQ(sizePlain.cx + boxCheck.cx + 4, sizeCheck.cx);
    // Horizontally the box stands beside the text, so the height is the larger of the two and not
    // their sum.
    EXPECT_EQ(std::max(sizePlain.cy, boxCheck.cy), sizeCheck.cy);
    EXPECT_EQ(sizePlain.cx + boxRadio.cx + 4, sizeRadio.cx);
    // Vertically the box goes above the text.
    const CSize sizePlainV = plain.CalculateLayout(dc, sizeDefault, false);
    const CSize sizeCheckV = check.CalculateLayout(dc, sizeDefault, false);
    // The extra extent moves from the width to the height here: box height plus the same gap of 4.
    EXPECT_EQ(sizePlainV.cy + boxCheck.cy + 4, sizeCheckV.cy);
    // No icon, no ribbon layout, level 1.
    EXPECT_EQ(nullptr, check.GetIconImpl());
    EXPECT_TRUE(check.IsNoRibbonLayout());
    EXPECT_EQ(1, check.RibbonILV_Effective());
}

// Paints the button on one canvas and rebuilds the picture on a second one by calling the paint
// manager directly, then compares them pixel by pixel. A change in the records that the button
// fills in shows up as a difference.
TEST_F(SpecialButtons, CheckBoxPaintsTheGlyphAndItsTextThroughThePaintManager)
{
    const CRect rcButton(0, 0, 90, 22);
    CExtBarCheckBoxButton button(Bar(), kCmdFirst + 1, CExtBarButton::styleChecked);
    // The button is not inserted, so no bar layout makes it visible or places it; the test does
    // both by hand.
    button.SetVisible(true);
    button.SetRect(rcButton);
    mfctest::Canvas painted(100, 30);
    button.PaintCompound(painted.DC(), false, false, false);

    // The same drawing from the paint manager's slots with the expected
    // records: the glyph at the left, centred, then the text part.
    mfctest::Canvas expected(100, 30);
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CExtPaintManager::CheckRadioPaintData box;
    box.m_pHelper = Bar();
    // State 1 is the enabled, checked box from the state table, matching the style the button was
    // made with.
    box.m_nState = 1;
    CSize sizeBox(0, 0);
    sizeBox = pPM->GetCheckBoxGlyphSize(sizeBox, expected.DC(), box);
    // Centres the glyph with whole-number division: a glyph 13 high in the 22-high button starts
    // at (22 - 13) / 2 = 4.
    CRect rcBox(CPoint(0, (rcButton.Height() - sizeBox.cy) / 2), sizeBox);
    box.m_nTextAlign = (UINT)button.GetIconAlignment();
    box.m_rcTextMargins = button.GetTextMargins();
    box.m_rcItem = rcBox;
    box.m_rcGlyph = rcBox;
    box.m_bEnabled = true;
    pPM->PaintCheckBoxGlyph(expected.DC(), box);
    CRect rcText = rcButton;
    // The text part begins after the glyph and the gap of 4, the same gap that the width test
    // expects.
    rcText.left += sizeBox.cx + 4;
    const CString strText = button.GetText();
    CExtPaintManager::PushButtonPaintData data(&button, true, rcText, strText, NULL, true, false, false, false, true,
                                               false, false, false, 0, Bar()->GetBarFont(false, false), false, 0,
                                               true);
    // The remaining fields are copied from the button's own getters, so the comparison checks that
    // they are passed on, not which values they have.
    data.m_clrIconTint = button.GetDisabledIconColor(expected.DC());
    data.m_rcContentPadding = button.GetContentMargins();
    data.m_nTextAlign = (UINT)button.GetTextAlignment();
    data.m_nIconAlign = (UINT)button.GetIconAlignment();
    data.m_rcIconMargins = button.GetIconMargins();
    data.m_rcTextMargins = button.GetTextMargins();
    // A negative wrap width means no wrapping; zero and above turn word break on.
    data.m_bWordBreak = button.GetTextWrapWidth() >= 0;
    pPM->PaintPushButton(expected.DC(), data);

    // An empty difference box means that no pixel in the 100 by 30 area differs.
    EXPECT_EQ(CRect(0, 0, 0, 0), buttontest::DifferenceBox(painted, expected, 100, 30));
    // Something was drawn at all.
    EXPECT_LT(painted.Count(RGB(255, 255, 255)), 100 * 30);
}

// ---- label ----

TEST_F(SpecialButtons, LabelNeverHoversDeliversOrDisables)
{
    // Made on the heap because it goes into the bar, and it leaves through RemoveButton at the
    // end.
    CExtBarLabelButton* pLabel = new CExtBarLabelButton(Bar(), kCmdFirst + 2);
    // The index of the bar's last button, so the label goes in at that place. It is used again
    // below to address the label, which works as long as nothing else is inserted or removed in
    // between.
    const int nIndex = Bar()->GetButtonsCount() - 1;
    ASSERT_TRUE(Bar()->InsertButtonObject(nIndex, pLabel, true));
    pLabel->SetHover(true);
    EXPECT_FALSE(pLabel->IsHover());
    EXPECT_FALSE(pLabel->IsPressed());
    EXPECT_FALSE(pLabel->IsPressedTracking());
    // Both values of the flag are sent, so the label sees the two halves of a click.
    pLabel->OnClick(CPoint(1, 1), true);
    pLabel->OnClick(CPoint(1, 1), false);
    // A command that was posted would arrive only now. Without pumping, the count of 0 could
    // merely mean that the check came too early.
    PumpPending();
    EXPECT_EQ(0, s_pHost->CountCommands(kCmdFirst + 2));
    // A disabling update handler runs nowhere: the label stays enabled.
    s_pHost->m_rules[kCmdFirst + 2].nEnable = 0;
    // Tries three ways to disable the label: the style bit through the bar, a direct update call,
    // and the idle pass below.
    Bar()->SetButtonStyle(nIndex, pLabel->GetStyle() | CExtBarButton::styleDisabled);
    pLabel->OnUpdateCmdUI(s_pHost, true, nIndex);
    EXPECT_FALSE(pLabel->IsDisabled());
    s_pHost->RunIdle();
    EXPECT_FALSE(pLabel->IsDisabled());
    // The rule belongs to the host, not to the label. Left in place, it would go on disabling this
    // command, which other tests use too.
    s_pHost->m_rules.erase(kCmdFirst + 2);
    // Never put into a popup menu, never a visible leaf, never animated.
    CExtPopupMenuWnd* pPopup = new CExtPopupMenuWnd;
    // The call reports success although it adds nothing, so the item count has to be checked as
    // well.
    EXPECT_TRUE(pLabel->PutToPopupMenu(pPopup));
    EXPECT_EQ(0, pPopup->GetItemCount());
    delete pPopup;
    EXPECT_FALSE(pLabel->IsVisibleLeaf());
    EXPECT_FALSE(pLabel->IsAnimationEnabled());
    EXPECT_EQ(1, pLabel->RibbonILV_Effective());
    EXPECT_TRUE(Bar()->RemoveButton(Bar()->GetButtonIndex(pLabel), true));
}

// ---- colour button ----

CExtBitmap& IconBitmap(CExtCmdIcon& icon) { return icon.m_bmpNormal; }

struct ColorCase {
    const char* name;
    // Picks the branch that checks the pixels, because each kind puts the colour in a different
    // place.
    int nKind;
    COLORREF clr;
};

// The bucket and the letter bitmap rows have no case of their own in the test's switch and share
// the default branch, which looks for the colour band.
const ColorCase kColorCases[] = {
    {"square black", CExtBarColorButton::iconKindSquare, RGB(0, 0, 0)},
    {"square red", CExtBarColorButton::iconKindSquare, RGB(255, 0, 0)},
    {"framed blue", CExtBarColorButton::iconKindFramed, RGB(0, 0, 255)},
    {"letter green", CExtBarColorButton::iconKindLetter, RGB(0, 128, 0)},
    {"bucket red", CExtBarColorButton::iconKindBucket, RGB(255, 0, 0)},
    {"letter bitmap red", CExtBarColorButton::iconKindLetterBitmap, RGB(255, 0, 0)},
};

// Renders into a local icon, so neither the bar nor the command's icon in the profile takes part.
TEST_F(SpecialButtons, ColorIconsShowTheColourByKind)
{
    for (const ColorCase& c : kColorCases) {
        SCOPED_TRACE(c.name);
        CExtBarColorButton button(Bar(), kCmdFirst + 3, 0, 0, c.clr, 0, true, true, NULL, NULL, c.nKind);
        CExtCmdIcon icon;
        button.RenderColorIcon(icon);
        ASSERT_FALSE(icon.IsEmpty());
        EXPECT_EQ(CSize(16, 16), icon.GetSize());
        CExtBitmap& bmp = IconBitmap(icon);
        BYTE nAlpha = 0;
        switch (c.nKind) {
        case CExtBarColorButton::iconKindSquare:
            // The mask keeps the three colour bytes only, so the comparison does not depend on the
            // fourth byte.
            EXPECT_EQ(c.clr, bmp.GetPixelColor(8, 8, &nAlpha) & 0xFFFFFF);
            break;
        case CExtBarColorButton::iconKindFramed:
            // Read close to the left edge, where this kind must show the colour, and not at the
            // centre as for the square.
            EXPECT_EQ(c.clr, bmp.GetPixelColor(2, 8, &nAlpha) & 0xFFFFFF);
            break;
        case CExtBarColorButton::iconKindLetter: {
            // The letter's shape depends on the font, so no fixed pixel can be named. Counting the
            // fully opaque pixels of the exact colour leaves out blended edges.
            int nColoured = 0;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++) {
                    BYTE a = 0;
                    if ((bmp.GetPixelColor(x, y, &a) & 0xFFFFFF) == c.clr && a == 255)
                        nColoured++;
                }
            EXPECT_GT(nColoured, 10);
            break;
        }
        default:
            // The band in rows 12 to 15, columns 1 to 14, fully opaque.
            for (int y = 12; y <= 15; y++) {
                for (int x = 1; x <= 14; x++) {
                    BYTE a = 0;
                    // Stops at the first wrong pixel of the 56 in the band and prints its column
                    // and row.
                    ASSERT_EQ(c.clr, bmp.GetPixelColor(x, y, &a) & 0xFFFFFF) << x << "," << y;
                    ASSERT_EQ(255, a);
                }
            }
            // Magenta around the picture is transparent.
            bmp.GetPixelColor(0, 0, &nAlpha);
            EXPECT_EQ(0, nAlpha);
            break;
        }
    }
}

// Here the icon is looked up in the command manager by profile and command, which shows that the
// button's colour reaches the icon stored for the command.
TEST_F(SpecialButtons, ColorButtonStartsBlackAndNoColourIsTransparent)
{
    CExtBarColorButton* pButton = new CExtBarColorButton(Bar(), kCmdFirst + 4);
    ASSERT_TRUE(Bar()->InsertButtonObject(0, pButton, false));
    // Selected colour 0, kind 0: the profile's icon is a black square.
    pButton->UpdateCmdIcon();
    CExtCmdIcon* pIcon = g_CmdManager->GetCommandIcon(kToolbarProfile, kCmdFirst + 4);
    ASSERT_NE(nullptr, pIcon);
    EXPECT_EQ(RGB(0, 0, 0), pIcon->m_bmpNormal.GetPixelColor(8, 8) & 0xFFFFFF);
    EXPECT_EQ(RGB(0, 0, 0), pButton->GetButtonColor(true));
    // All bits set means no colour, which differs from black, the colour 0 that the button starts
    // with.
    pButton->SetButtonColor(COLORREF(-1), true);
    // Looked up again because the colour change may have replaced the icon, and the old pointer
    // must not be relied on.
    pIcon = g_CmdManager->GetCommandIcon(kToolbarProfile, kCmdFirst + 4);
    ASSERT_NE(nullptr, pIcon);
    // Steps of 5 read columns and rows 0, 5, 10 and 15: 16 samples including the four corners.
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 16; x += 5) {
            // Starts opaque, so a call that left the value untouched would fail the check.
            BYTE a = 255;
            pIcon->m_bmpNormal.GetPixelColor(x, y, &a);
            EXPECT_EQ(0, a);
        }
    // The notify value and the two item flags live in the button without a
    // node.
    pButton->SetNotifyValue(77);
    EXPECT_EQ(77, pButton->GetNotifyValue());
    EXPECT_TRUE(pButton->IsDefaultColorItemShown());
    pButton->ShowCustomColorItem(false);
    EXPECT_FALSE(pButton->IsCustomColorItemShown());
    EXPECT_TRUE(pButton->IsAbleToTrackMenu(false));
    // With the argument true the same button refuses, so the answer depends on the argument and
    // not on the button alone.
    EXPECT_FALSE(pButton->IsAbleToTrackMenu(true));
    EXPECT_EQ((int)(kCmdFirst + 4), pButton->OnHelpHitTest(CPoint(0, 0)));
    // The index is looked up at the moment of removal and not assumed from the insertion.
    EXPECT_TRUE(Bar()->RemoveButton(Bar()->GetButtonIndex(pButton), true));
}

TEST_F(SpecialButtons, DisabledColorButtonOpensNothing)
{
    CExtBarColorButton* pButton = new CExtBarColorButton(Bar(), kCmdFirst + 5, CExtBarButton::styleDisabled);
    ASSERT_TRUE(Bar()->InsertButtonObject(0, pButton, true));
    // Gives the button its rectangle, whose centre is used as the click point below.
    s_pHost->LayoutNow();
    // Called directly, so the button itself has to refuse; no mouse handling of the bar can filter
    // the click first.
    pButton->OnTrackPopup(pButton->GetRect().CenterPoint(), false, false);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    // The static pointer must stay empty too, otherwise the bar code would take this button for
    // one with an open menu.
    EXPECT_EQ(nullptr, CExtBarButton::g_pTrackedMenuButton);
    EXPECT_FALSE(pButton->IsAbleToTrackMenuWhenDisabled());
    EXPECT_TRUE(Bar()->RemoveButton(Bar()->GetButtonIndex(pButton), true));
}

TEST_F(SpecialButtons, ColorButtonCommandReportsTheColourToTheTarget)
{
    CExtBarColorButton* pButton = new CExtBarColorButton(Bar(), kCmdFirst + 6, 0, 0, RGB(1, 2, 3), 55);
    ASSERT_TRUE(Bar()->InsertButtonObject(0, pButton, false));
    // The frame receives the final-colour message; its default handling
    // ignores it, the send itself must not fail or deliver a command.
    pButton->OnDeliverCmd();
    // Lets a posted command arrive before the count is read.
    PumpPending();
    EXPECT_EQ(0, s_pHost->CountCommands(kCmdFirst + 6));
    EXPECT_TRUE(Bar()->RemoveButton(Bar()->GetButtonIndex(pButton), true));
}

// ---- slider ----

struct SliderCase {
    const char* name;
    ULONG nTotal, nPos, nPage;
    // The extent of each of the two arrows; 0 means a slider without arrows.
    int nArrow;
    bool bThumb;
    // Half way, the thumb starts at 100 + 44 * 50 / 100 = 122: the 50-pixel part less the 6-pixel
    // thumb leaves 44 to travel. With arrows of 10 the track is 30, and a page of 25 in 100 makes
    // the thumb 30 * 25 / 100 = 7 wide, above the minimum of 6.
    int nThumbLeft, nThumbWidth;
};

// Button 0..150 with a 50-pixel slider part at 100..150.
const SliderCase kSliderCases[] = {
    {"half way, page 0", 100, 50, 0, 0, true, 100 + (50 - 6) * 50 / 100, 6},
    {"start", 100, 0, 0, 0, true, 100, 6},
    {"end", 100, 100, 0, 0, true, 144, 6},
    {"page not below total", 100, 10, 100, 0, false, 0, 0},
    {"page 25 of 100 with arrows", 100, 0, 25, 10, true, 110, 30 * 25 / 100 < 6 ? 6 : 30 * 25 / 100},
    {"page 0 with arrows takes the arrow extent", 100, 0, 0, 10, true, 110, 10},
};

// Reads the parts from the rectangle alone: the button has no bar and no layout runs.
TEST_F(SpecialButtons, SliderPartsFollowTotalPositionAndPage)
{
    for (const SliderCase& c : kSliderCases) {
        SCOPED_TRACE(c.name);
        CExtBarSliderButton button(NULL, kCmdFirst + 7, 0, c.nTotal, c.nPos, c.nPage, c.nArrow, c.nArrow, 50, 50);
        button.SetRect(CRect(0, 0, 150, 22));
        // The slider part takes its 50 pixels from the right end and the label gets the rest, 150
        // - 50 = 100.
        EXPECT_EQ(CRect(0, 0, 100, 22), button.GetPartRect(CExtBarSliderButton::partLabel));
        EXPECT_EQ(CRect(100, 0, 150, 22), button.GetPartRect(CExtBarSliderButton::partSlider));
        CRect rcThumb = button.GetPartRect(CExtBarSliderButton::partThumb);
        // An empty rectangle is how the button says there is no thumb, as when the page is as
        // large as the total.
        EXPECT_EQ(c.bThumb, !rcThumb.IsRectEmpty());
        if (c.bThumb) {
            EXPECT_EQ(c.nThumbLeft, rcThumb.left);
            EXPECT_EQ(c.nThumbWidth, rcThumb.Width());
        }
        if (c.nArrow > 0) {
            // The arrows lie inside the slider part, at its two ends: with an extent of 10 they
            // cover 100 to 110 and 140 to 150.
            EXPECT_EQ(CRect(100, 0, 100 + c.nArrow, 22), button.GetPartRect(CExtBarSliderButton::partArrowBefore));
            EXPECT_EQ(CRect(150 - c.nArrow, 0, 150, 22), button.GetPartRect(CExtBarSliderButton::partArrowAfter));
        }
    }
}

// One button is changed step by step, so each expectation builds on the setters called before it.
TEST_F(SpecialButtons, SliderRangeAndSetters)
{
    CExtBarSliderButton button(NULL, kCmdFirst + 7, 0, 100, 40, 0, 0, 0, 50, 50);
    EXPECT_EQ(100u, button.GetScrollRange());
    // The position moves down to a smaller total first.
    EXPECT_EQ(100u, button.SetScrollTotal(10));
    // The position was 40 and is cut to the new total of 10, so it never lies beyond the end.
    EXPECT_EQ(10u, button.GetScrollPos());
    // With arrow buttons the range leaves the page out.
    button.SetScrollTotal(100);
    button.SetScrollPageSize(30);
    // Without arrows the page size does not shorten the range: it stays 100 with a page of 30.
    EXPECT_EQ(100u, button.GetScrollRange());
    button.SetArrowExtentH(8);
    // Now the arrows have an extent, and the range becomes 100 - 30 = 70.
    EXPECT_EQ(70u, button.GetScrollRange());
    button.SetScrollPageSize(100);
    // A page equal to the total leaves nothing to scroll: 100 - 100 = 0.
    EXPECT_EQ(0u, button.GetScrollRange());
    // Setters return the previous value.
    EXPECT_EQ(50, button.SetSliderExtentH(60));
    EXPECT_EQ(60, button.GetSliderExtentH());
    // No menu, no control, no split part.
    button.SetMenu(::CreatePopupMenu(), true, true);
    // The menu handed over is not kept, whatever the flags say.
    EXPECT_EQ(nullptr, button.GetMenu());
    EXPECT_FALSE(button.IsAbleToTrackMenu());
    EXPECT_FALSE(button.IsSeparatedDropDown());
}

// A slider whose text the test sets.
class CTextSlider : public CExtBarSliderButton {
public:
    // Changed between measurements, so the same button is measured with different texts.
    CString m_strText;
    CTextSlider(CExtToolControlBar* pBar, UINT nCmdID) : CExtBarSliderButton(pBar, nCmdID, 0, 100, 0, 0, 0, 0, 50, 50)
    {
    }
    CString GetText() const override { return m_strText; }
};

// Takes reference widths straight from the device context and compares the button's measured sizes
// with them.
TEST_F(SpecialButtons, SliderMeasuresTextWithoutMnemonics)
{
    CClientDC dc(Bar());
    // The reference widths are only comparable if they are taken in the font that the bar uses for
    // its buttons.
    CFont* pOld = dc.SelectObject(CFont::FromHandle(Bar()->GetBarFont(false, true)));
    const CSize sizeAB = dc.GetTextExtent(CString(L"AB"));
    // GetTextExtent treats the ampersand as an ordinary character, so this width less that of "AB"
    // is the width of one ampersand.
    const CSize sizeAandB = dc.GetTextExtent(CString(L"A&B"));
    // Puts the old font back, so the button has to select its own font when it measures.
    dc.SelectObject(pOld);
    CTextSlider button(Bar(), kCmdFirst + 8);
    button.m_strText = L"A&B";
    const CSize sizeMnemonic = button.CalculateLayout(dc, CSize(23, 22), true);
    button.m_strText = L"AB";
    const CSize sizePlain = button.CalculateLayout(dc, CSize(23, 22), true);
    button.m_strText = L"A&&B";
    const CSize sizeDouble = button.CalculateLayout(dc, CSize(23, 22), true);
    // A single ampersand only marks the mnemonic and takes no room.
    EXPECT_EQ(sizePlain, sizeMnemonic);
    // A doubled ampersand is shown as one, so exactly one ampersand's width is added.
    EXPECT_EQ(sizePlain.cx + (sizeAandB.cx - sizeAB.cx), sizeDouble.cx);
    // Without text: the icon (and 6 around it) and the slider extent.
    button.m_strText = L"";
    const CSize sizeNoText = button.CalculateLayout(dc, CSize(23, 22), true);
    CExtCmdIcon* pIcon = button.GetIconImpl();
    // The command may have no icon, and then the 6 pixels around it are left out as well.
    const int nIcon = (pIcon != NULL && !pIcon->IsEmpty()) ? pIcon->GetSize().cx + 6 : 0;
    EXPECT_EQ(50 + nIcon, sizeNoText.cx);
    // CalculateLayout also stores its result in the button, where GetSize finds it.
    EXPECT_EQ(sizeNoText, button.GetSize());
    // A command without a record measures the default size.
    CExtBarSliderButton orphan(Bar(), 0x9999, 0, 100, 0, 0, 0, 0, 50, 50);
    // The default size passed in comes back unchanged, without the slider's 50 pixels.
    EXPECT_EQ(CSize(23, 22), orphan.CalculateLayout(dc, CSize(23, 22), true));
}

// ---- handles ----

TEST_F(SpecialButtons, MakingMeasuringPaintingAndRemovingLeavesNothingBehind)
{
    CExtToolControlBar* pBar = Bar();
    // Away from the bar: a hover would make the bar's tip window meanwhile.
    qlmtest::MovePointerTo(1279, 799);
    // One round inserts, lays out and removes the buttons, and leaves the bar as it found it.
    // Otherwise the growth of the bar itself would count as something left behind.
    auto round = [&] {
        // Includes the letter and bucket colour kinds, so that making their icons is part of what
        // is counted.
        CExtBarButton* pButtons[] = {
            new CExtBarCheckBoxButton(pBar, kCmdFirst),
            new CExtBarRadioBoxButton(pBar, kCmdFirst + 1, CExtBarButton::styleChecked),
            new CExtBarLabelButton(pBar, kCmdFirst + 2),
            new CExtBarColorButton(pBar, kCmdFirst + 3, 0, 0, RGB(0, 0, 255), 0, true, true, NULL, NULL,
                                   CExtBarColorButton::iconKindLetter),
            new CExtBarColorButton(pBar, kCmdFirst + 4, 0, 0, RGB(255, 0, 0), 0, true, true, NULL, NULL,
                                   CExtBarColorButton::iconKindBucket),
            new CExtBarSliderButton(pBar, kCmdFirst + 5, 0, 100, 30, 10, 10, 10, 60, 60),
        };
        // Each button goes in at index 0 and pushes the earlier ones back, so they stand in the
        // bar in reverse order. The removal below therefore asks for each index.
        for (CExtBarButton* pButton : pButtons)
            pBar->InsertButtonObject(0, pButton, false);
        for (CExtBarButton* pButton : pButtons) {
            // Gives NULL for the buttons of other classes, which are skipped.
            CExtBarColorButton* pColor = DYNAMIC_DOWNCAST(CExtBarColorButton, pButton);
            if (pColor != NULL)
                pColor->UpdateCmdIcon();
        }
        // Lays out with the buttons in place, so that measuring belongs to the round.
        s_pHost->LayoutNow();
        for (CExtBarButton* pButton : pButtons)
            pBar->RemoveButton(pBar->GetButtonIndex(pButton), false);
        // A second layout without the buttons, so the round ends with the bar arranged as before.
        s_pHost->LayoutNow();
    };
    ExpectRoundsLeaveNothingBehind(round, 2, 50);
}

// ---- chevron ----

TEST_F(SpecialButtons, ChevronSizeAndTip)
{
    CClientDC dc(Bar());
    CExtBarContentExpandButton chevron(Bar());
    // Takes 11 along the bar and the default size across it: 11 by 22 in a horizontal bar, 23 by
    // 11 in a vertical one.
    EXPECT_EQ(CSize(11, 22), chevron.CalculateLayout(dc, CSize(23, 22), true));
    EXPECT_EQ(CSize(23, 11), chevron.CalculateLayout(dc, CSize(23, 22), false));
    EXPECT_EQ((UINT)-66, chevron.GetCmdID(true));
    EXPECT_FALSE(chevron.IsSeparator());
    EXPECT_FALSE(chevron.PutToPopupMenu(NULL));
    EXPECT_FALSE(chevron.IsCustomizeDragAble());
    TOOLINFO ti = {};
    // Windows tells the versions of this structure apart by its size, so the field is filled in
    // before the call.
    ti.cbSize = sizeof(ti);
    // Without a structure to fill, the answer is -1, which means no hit; the same point gives an
    // id once a structure is passed.
    EXPECT_EQ(-1, chevron.OnToolHitTest(CPoint(0, 0), NULL));
    EXPECT_EQ(0xE001, chevron.OnToolHitTest(CPoint(0, 0), &ti));
    ASSERT_NE(nullptr, ti.lpszText);
    // The callback marker is not a pointer to text, so reading it as a string below would crash.
    ASSERT_NE(LPSTR_TEXTCALLBACK, ti.lpszText);
    EXPECT_STREQ(L"Toolbar Options", ti.lpszText);
    EXPECT_EQ(Bar()->GetSafeHwnd(), ti.hwnd);
    // By the MFC convention for tool hit tests the caller owns the text and releases it with free.
    free(ti.lpszText);
}

} // namespace
