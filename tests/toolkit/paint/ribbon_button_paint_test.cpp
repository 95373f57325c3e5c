// Ribbon buttons painted as tool-group members, small and large buttons:
// their push-button faces, icon places, text colours, and the text with its
// drop-down arrow beside or below one or two lines.
#include <gtest/gtest.h>

#include "ButtonPaintTestSupport.h"
#include "CanvasTestSupport.h"
#include "ExtPaintGlyph.h"
#include "GdiObjectCount.h"
#include "RibbonTestSupport.h"

using namespace buttontest;
using namespace ribbontest;

namespace {

// ColorBox finds the bounding box of the pixels in exactly this colour, so a solid icon or arrow
// bitmap filled with it shows where the painter put the image.
const COLORREF kIconColor = RGB(250, 20, 200);
// Differs from kIconColor and is set in the DC before text is painted, so the place of the text
// can be found apart from an arrow image.
const COLORREF kTextColor = RGB(0, 0, 250);

typedef CExtPaintManager::PushButtonPaintData PushData;

// The tests paint the ribbon button on one canvas and build the wanted picture on a second one, by
// giving a record stripped by Face to PaintPushButton. An untouched second canvas stands for
// "nothing is painted".
class RibbonButtonPaint : public ModeTest {
protected:
    // Paints the button's record on a fresh canvas.
    void PaintRibbon(mfctest::Canvas& canvas, PushData& data) { pm().PaintRibbonButton(canvas.DC(), data); }
    // The face a ribbon button paints under its content: the record without
    // helper, icon and text.
    PushData Face(const PushData& data, bool bFlat)
    {
        // Works on a copy, so the caller's record keeps its helper, icon and text. What is not
        // overwritten below, such as the rectangle and the hover state, carries over into the
        // expected face.
        PushData face = data;
        face.m_pHelper = NULL;
        face.m_pIcon = NULL;
        face.m_pszText = _T("");
        face.m_bTransparent = false;
        // The callers pass true for buttons in a group and false for tool-group members and for
        // buttons without a parent.
        face.m_bFlat = bFlat;
        return face;
    }
    // An empty difference box means that no pixel within cx by cy differs.
    bool SameCanvas(const mfctest::Canvas& a, const mfctest::Canvas& b, int cx, int cy)
    {
        return DifferenceBox(a, b, cx, cy).IsRectEmpty();
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, RibbonButtonPaint, testing::ValuesIn(kAllModes), ModeName);

TEST_P(RibbonButtonPaint, HoveredSmallButtonGetsAFlatPushButtonFace)
{
    CExtRibbonNode node;
    StubGroup group;
    // Empty text and no icon, so what appears on the canvas can come from the face alone.
    StubRibbonButton button(_T(""), &node);
    button.m_pParent = &group;
    button.m_nLevel = 1;
    const CRect rc(4, 4, 60, 30);
    for (bool bHover : {false, true}) {
        mfctest::Canvas canvas(64, 34, kPaper), expected(64, 34, kPaper);
        PushData data = RibbonRecord(button, rc, _T(""), bHover);
        PaintRibbon(canvas, data);
        // In the pass without hover the expected canvas stays blank, so the same comparison then
        // demands that nothing is painted.
        if (bHover) {
            PushData face = Face(data, true);
            // The face is expected without an arrow of its own; with the flag left as the record
            // has it, the expected picture could hold an arrow that the ribbon face lacks.
            face.m_bNoDropDownArrow = true;
            pm().PaintPushButton(expected.DC(), face);
            // Two blank canvases would compare equal too, so this makes sure that a face was
            // really painted.
            EXPECT_GT(CountOther(canvas, kPaper, rc), 0);
        }
        EXPECT_TRUE(SameCanvas(canvas, expected, 64, 34)) << "hover " << bHover;
    }
    // Disabled buttons get no face even when hovered.
    mfctest::Canvas canvas(64, 34, kPaper);
    // The sixth argument is the enabled state. Hover stays on, so being disabled is the one reason
    // left for the missing face.
    PushData data = RibbonRecord(button, rc, _T(""), true, false, false);
    PaintRibbon(canvas, data);
    EXPECT_EQ(canvas.Count(kPaper), 64 * 34);
}

// A tool-group member has a face even without hover. It is not flat, and hover changes its
// background: colour 1000 at rest, the record's own background while hovered.
TEST_P(RibbonButtonPaint, ToolGroupMemberGetsARaisedFaceInColour1000)
{
    CExtRibbonNode node;
    StubToolGroup toolGroup;
    StubRibbonButton button(_T(""), &node);
    button.m_pParent = &toolGroup;
    const CRect rc(2, 2, 30, 26);
    for (bool bHover : {false, true}) {
        mfctest::Canvas canvas(34, 30, kPaper), expected(34, 30, kPaper);
        PushData data = RibbonRecord(button, rc, _T(""), bHover);
        PaintRibbon(canvas, data);
        PushData face = Face(data, false);
        // Setting the colour in both passes would break the hovered comparison, since a hovered
        // button keeps the background that its record brings.
        if (!bHover)
            face.m_clrBackground = Color(1000);
        pm().PaintPushButton(expected.DC(), face);
        EXPECT_TRUE(SameCanvas(canvas, expected, 34, 30)) << "hover " << bHover;
        EXPECT_GT(CountOther(canvas, kPaper, rc), 0);
    }
    // A ribbon button without parent and without node is painted the same way.
    StubRibbonButton alone;
    mfctest::Canvas canvas(34, 30, kPaper), expected(34, 30, kPaper);
    // Hover is left at its default, so the expected face below takes the background of the resting
    // state, as in the first pass of the loop.
    PushData data = RibbonRecord(alone, rc, _T(""));
    PaintRibbon(canvas, data);
    PushData face = Face(data, false);
    face.m_clrBackground = Color(1000);
    pm().PaintPushButton(expected.DC(), face);
    EXPECT_TRUE(SameCanvas(canvas, expected, 34, 30));
}

// The table pins down which buttons have a face at rest. A ribbon button has one unless it is
// large in a group or its node hangs under the quick-access collection; a plain bar button needs a
// tool group as its parent.
TEST_P(RibbonButtonPaint, KindsFollowParentsAndNodes)
{
    // Painted without hover: kind 0 paints its face, kinds 1 and 2 nothing.
    CExtRibbonNodeQuickAccessButtonsCollection quickAccess;
    CExtRibbonNode inQuickAccess, node;
    // The link is made between the nodes. The button itself gets no parent button, so the
    // quick-access kind has to be recognised through the node.
    inQuickAccess.m_pParentNode = &quickAccess;
    StubToolGroup toolGroup;
    StubGroup group;
    StubRibbonButton quick(_T(""), &inQuickAccess), large(_T(""), &node), alone(_T(""), &node);
    large.m_pParent = &group;
    large.m_nLevel = 2;
    StubBarButton barAlone, barInToolGroup, barInGroup;
    barInToolGroup.m_pParent = &toolGroup;
    barInGroup.m_pParent = &group;
    struct Case {
        const char* name;
        CExtBarButton* pButton;
        bool bFace;
    } cases[] = {
        {"quick-access ribbon button", &quick, false},
        {"large ribbon button", &large, false},
        {"ribbon button alone", &alone, true},
        {"bar button alone", &barAlone, false},
        {"bar button in tool group", &barInToolGroup, true},
        {"bar button in group", &barInGroup, false},
    };
    const CRect rc(2, 2, 40, 40);
    for (const Case& c : cases) {
        mfctest::Canvas canvas(44, 44, kPaper);
        PushData data = RibbonRecord(*c.pButton, rc, _T(""));
        PaintRibbon(canvas, data);
        // Neither text nor icon is given, so a single pixel that is not paper already counts as a
        // face. The test compares face or no face, not how the face looks.
        EXPECT_EQ(CountOther(canvas, kPaper, rc) > 0, c.bFace) << c.name;
    }
}

TEST_P(RibbonButtonPaint, LargeButtonFaceDropsTheDropDownAndSeparatesItsTextArea)
{
    CExtRibbonNode node;
    StubGroup group;
    StubRibbonButton button(_T(""), &node);
    button.m_pParent = &group;
    button.m_nLevel = 2;
    const CRect rc(2, 2, 60, 70);
    // The button's own rectangle is set as well as the record's, because the text area of a large
    // button is worked out from m_rc.
    button.m_rc = rc;
    mfctest::Canvas canvas(64, 74, kPaper), expected(64, 74, kPaper);
    PushData data = RibbonRecord(button, rc, _T(""), true, false, true, false);
    PaintRibbon(canvas, data);
    PushData face = Face(data, true);
    face.m_bNoDropDownArrow = true;
    pm().PaintPushButton(expected.DC(), face);
    EXPECT_TRUE(SameCanvas(canvas, expected, 64, 74));

    // With a separated drop-down part a separator crosses the text area,
    // three pixels high, inset 3 at the left and 2 at the right.
    mfctest::Canvas separated(64, 74, kPaper);
    // Same record as before except for the flag set next, so what differs from the plain face is
    // the separator.
    PushData split = RibbonRecord(button, rc, _T(""), true, false, true, false);
    split.m_bSeparatedDropDown = true;
    PaintRibbon(separated, split);
    // The text area starts 39 scaled pixels below the top of the button: 2 + 39 = 41 at 96 DPI.
    const int nTextTop = rc.top + pm().ScaleDpi(39, 1);
    // Compared with the expected face and not with blank paper, so the box encloses just the
    // pixels that the separator changed.
    const CRect box = DifferenceBox(separated, expected, 64, 74);
    EXPECT_FALSE(box.IsRectEmpty());
    // The limits are bounds and not exact edges. With this rectangle the box must lie between x =
    // 5 and x = 58 and, at 96 DPI, between y = 41 and y = 44.
    EXPECT_GE(box.left, rc.left + 3);
    EXPECT_LE(box.right, rc.right - 2);
    EXPECT_GE(box.top, nTextTop);
    EXPECT_LE(box.bottom, nTextTop + 3);
}

TEST_P(RibbonButtonPaint, IconPlaces)
{
    CExtRibbonNode node;
    StubGroup group;
    // One solid icon for each size, so the expected boxes below are 16 or 32 pixels on a side.
    CExtCmdIcon small = SolidIcon(kIconColor, 16), large = SolidIcon(kIconColor, 32);
    // A small button without text: centred, one pixel to the right.
    StubRibbonButton iconOnly(_T(""), &node);
    iconOnly.m_pParent = &group;
    iconOnly.m_nLevel = 1;
    iconOnly.m_pIcon = &small;
    {
        const CRect rc(0, 0, 40, 30);
        mfctest::Canvas canvas(40, 30, kPaper);
        PushData data = RibbonRecord(iconOnly, rc, _T(""));
        PaintRibbon(canvas, data);
        // Across: (40 - 16) / 2 = 12, plus the one pixel, gives 13 to 29. Down: (30 - 16) / 2 = 7
        // gives 7 to 23.
        EXPECT_EQ(ColorBox(canvas, kIconColor, rc), CRect(13, 7, 29, 23));
        // A drop-down part is left out of the centring.
        iconOnly.m_bTracksMenu = true;
        mfctest::Canvas dropDown(40, 30, kPaper);
        PushData dropData = RibbonRecord(iconOnly, rc, _T(""));
        PaintRibbon(dropDown, dropData);
        // The width of the drop-down part comes off before halving, and the extra pixel is added
        // afterwards. A part 10 pixels wide would give (40 - 10 - 16) / 2 + 1 = 8.
        const int nLeft = (40 - pm().GetDropDownButtonWidth() - 16) / 2 + 1;
        EXPECT_EQ(ColorBox(dropDown, kIconColor, rc), CRect(nLeft, 7, nLeft + 16, 23));
    }
    // With text the icon sits at the left of the content (margin 2).
    StubRibbonButton withText(_T("Paste"), &node);
    withText.m_pParent = &group;
    withText.m_nLevel = 1;
    withText.m_pIcon = &small;
    {
        const CRect rc(0, 0, 90, 30);
        mfctest::Canvas canvas(90, 30, kPaper);
        PushData data = RibbonRecord(withText, rc, _T("Paste"));
        PaintRibbon(canvas, data);
        // The left margin of 2 gives 2 to 18 whatever the width of the text; vertically the icon
        // is still centred, (30 - 16) / 2 = 7.
        EXPECT_EQ(ColorBox(canvas, kIconColor, rc), CRect(2, 7, 18, 23));
    }
    // A large button: centred at the top, 4 pixels down.
    StubRibbonButton largeButton(_T("Big"), &node);
    largeButton.m_pParent = &group;
    largeButton.m_nLevel = 2;
    largeButton.m_pIcon = &large;
    {
        const CRect rc(0, 0, 60, 70);
        // Needed for a large button, whose layout depends on m_rc and not just on the rectangle in
        // the record.
        largeButton.m_rc = rc;
        mfctest::Canvas canvas(60, 70, kPaper);
        PushData data = RibbonRecord(largeButton, rc, _T("Big"));
        PaintRibbon(canvas, data);
        // Across (60 - 32) / 2 = 14, so 14 to 46; down a fixed 4, so 4 to 36, which leaves the
        // lower part to the text.
        EXPECT_EQ(ColorBox(canvas, kIconColor, rc), CRect(14, 4, 46, 36));
        // Without text and drop-down it is centred in the whole button.
        mfctest::Canvas bare(60, 70, kPaper);
        // The button still holds "Big"; just the record's text is empty. The record therefore
        // decides whether room is kept for text, and the icon moves down to (70 - 32) / 2 = 19.
        PushData bareData = RibbonRecord(largeButton, rc, _T(""));
        PaintRibbon(bare, bareData);
        EXPECT_EQ(ColorBox(bare, kIconColor, rc), CRect(14, 19, 46, 51));
    }
    // A tool-group member with a drop-down: 5 pixels from the left edge.
    StubToolGroup toolGroup;
    StubRibbonButton member(_T(""), &node);
    member.m_pParent = &toolGroup;
    member.m_pIcon = &small;
    member.m_bTracksMenu = true;
    member.m_nLevel = 0;
    {
        const CRect rc(0, 0, 40, 24);
        mfctest::Canvas canvas(40, 24, kPaper);
        PushData data = RibbonRecord(member, rc, _T(""), false, false, true, true);
        PaintRibbon(canvas, data);
        // Across it is the fixed distance of 5 instead of centring; down it is centred, (24 - 16)
        // / 2 = 4.
        EXPECT_EQ(ColorBox(canvas, kIconColor, rc).TopLeft(), CPoint(5, 4));
    }
}

TEST_P(RibbonButtonPaint, TextColoursFollowTheEnabledState)
{
    CExtRibbonNode node;
    StubGroup group;
    StubRibbonButton button(_T("WWWW"), &node);
    button.m_pParent = &group;
    button.m_nLevel = 1;
    const CRect rc(0, 0, 90, 26);
    for (bool bEnabled : {true, false}) {
        mfctest::Canvas canvas(90, 26, kPaper);
        PushData data = RibbonRecord(button, rc, _T("WWWW"), false, false, bEnabled);
        // The state is altered before the snapshot, so the comparison after painting also notices
        // a painter that puts back default values instead of the ones it found.
        SetOddDcState(canvas.Handle());
        const DcState before(canvas.Handle());
        PaintRibbon(canvas, data);
        EXPECT_TRUE(DcState(canvas.Handle()) == before);
        // Enabled text is painted in colour 18 and disabled text in colour 1017. Counting pixels
        // of the exact colour is enough, as no icon is painted here.
        const COLORREF clrText = Color(bEnabled ? 18 : 1017);
        EXPECT_GT(canvas.Count(clrText), 0) << "enabled " << bEnabled;
    }
}

TEST_P(RibbonButtonPaint, NothingOutsideTheClipOrForOtherHelpers)
{
    CExtRibbonNode node;
    StubRibbonButton button(_T("Text"), &node);
    const CRect rc(0, 0, 40, 24);
    mfctest::Canvas canvas(40, 24, kPaper);
    // Left and right are both 5, so the rectangle has no width. The record is hovered and has
    // text, so a rectangle with some width would leave marks.
    PushData empty = RibbonRecord(button, CRect(5, 5, 5, 20), _T("Text"), true);
    PaintRibbon(canvas, empty);
    PushData data = RibbonRecord(button, rc, _T("Text"), true);
    CRgn clip;
    // An empty region lets no pixel through, which stands for a button wholly outside the area to
    // be repainted.
    clip.CreateRectRgn(0, 0, 0, 0);
    canvas.DC().SelectClipRgn(&clip);
    PaintRibbon(canvas, data);
    // The clip must be removed before the next calls; otherwise they would leave the canvas blank
    // whatever they did.
    canvas.DC().SelectClipRgn(NULL);
    // A record whose helper is no bar button has nothing to paint from.
    PushData other = data;
    // A page is a valid object of another class, so the painter has to check the type of the
    // helper and not just test it for NULL.
    CExtRibbonPage notAButton;
    other.m_pHelper = &notAButton;
    PaintRibbon(canvas, other);
    other.m_pHelper = NULL;
    PaintRibbon(canvas, other);
    // One check at the end covers the four calls, since a mark left by any of them would stay on
    // the canvas.
    EXPECT_EQ(canvas.Count(kPaper), 40 * 24);
}

// Text painting: the text colour is kTextColor, the arrow colour 18.
class RibbonButtonText : public ModeTest {
protected:
    // Text colour and font reach the painter through the DC. With bArrow set, pImage is used as
    // the arrow, and a NULL pImage asks for the glyph arrow.
    void Paint(mfctest::Canvas& canvas, LPCTSTR lpszText, const RECT& rc, UINT nFormat, bool bArrow,
               CExtBitmap* pImage, CObject* pHelper)
    {
        ::SetTextColor(canvas.Handle(), kTextColor);
        ::SetBkMode(canvas.Handle(), TRANSPARENT);
        // The same font that Line measures with. If the two differed, the arrow places worked out
        // from measured lines would not match the painting.
        HGDIOBJ hOld = ::SelectObject(canvas.Handle(), pm().m_FontAuxiliary0.GetSafeHandle());
        pm().PaintRibbonButtonText(canvas.DC(), lpszText, rc, nFormat, bArrow, 0, pImage, pHelper);
        ::SelectObject(canvas.Handle(), hOld);
    }
    // DT_CALCRECT draws nothing and just stretches the empty rectangle to the text, so the size of
    // the rectangle is the size of one line. It can be called on a canvas that is already painted.
    CSize Line(mfctest::Canvas& canvas, LPCTSTR lpszText)
    {
        HGDIOBJ hOld = ::SelectObject(canvas.Handle(), pm().m_FontAuxiliary0.GetSafeHandle());
        CRect rc(0, 0, 0, 0);
        ::DrawText(canvas.Handle(), lpszText, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
        ::SelectObject(canvas.Handle(), hOld);
        return rc.Size();
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, RibbonButtonText, testing::ValuesIn(kAllModes), ModeName);

TEST_P(RibbonButtonText, OneLineOfASmallButtonLeavesTheArrowTheRightEnd)
{
    CExtRibbonNode node;
    StubRibbonButton button(_T(""), &node);
    button.m_nLevel = 1;
    CExtBitmap arrow;
    arrow.CreateFilled(kIconColor, CSize(8, 4));
    const CRect rc(0, 0, 100, 20);
    mfctest::Canvas canvas(100, 20, kPaper);
    Paint(canvas, _T("Text"), rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER, true, &arrow, &button);
    // The image takes the last 8 of the 100 columns, 92 to 100, and is centred in the height: (20
    // - 4) / 2 = 8.
    EXPECT_EQ(ColorBox(canvas, kIconColor, rc), CRect(92, 8, 100, 12));
    const CRect text = ColorBox(canvas, kTextColor, rc);
    EXPECT_FALSE(text.IsRectEmpty());
    EXPECT_LE(text.right, 92);
    // Centred in what the arrow leaves.
    EXPECT_NEAR((text.left + text.right) / 2, 46, 2);

    // Without text the image goes one pixel lower.
    mfctest::Canvas bare(100, 20, kPaper);
    Paint(bare, _T(""), rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER, true, &arrow, &button);
    EXPECT_EQ(ColorBox(bare, kIconColor, rc), CRect(92, 9, 100, 13));

    // The glyph arrow is centred in the last glyph-width pixels in colour 18.
    const SIZE glyph = ExtPaintManagerGlyph(0).GetSize();
    mfctest::Canvas glyphCanvas(100, 20, kPaper);
    Paint(glyphCanvas, _T("Text"), rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER, true, NULL, &button);
    // The search is limited to the last glyph-width columns, so a pixel of colour 18 found here
    // lies where the arrow belongs.
    const CRect glyphBox = ColorBox(glyphCanvas, Color(18), CRect(100 - glyph.cx, 0, 100, 20));
    EXPECT_FALSE(glyphBox.IsRectEmpty());
    const CRect glyphText = ColorBox(glyphCanvas, kTextColor, rc);
    EXPECT_LE(glyphText.right, 100 - glyph.cx);
    EXPECT_NEAR((glyphText.left + glyphText.right) / 2, (100 - glyph.cx) / 2, 2);
}

TEST_P(RibbonButtonText, TwoLinesPutTheArrowAfterTheSecondLine)
{
    CExtRibbonNode node;
    StubRibbonButton button(_T(""), &node);
    button.m_nLevel = 2;
    CExtBitmap arrow;
    arrow.CreateFilled(kIconColor, CSize(8, 4));
    // The rectangle starts at y = 10, so a layout that counted from the top of the canvas would
    // miss the expected places.
    const CRect rc(0, 10, 120, 60);
    mfctest::Canvas canvas(120, 70, kPaper);
    Paint(canvas, _T("Format\nPainter"), rc, DT_CENTER, true, &arrow, &button);
    const CSize first = Line(canvas, _T("Format")), second = Line(canvas, _T("Painter"));
    const int x = (120 - second.cx - 8 - 2) / 2;
    const int y = 10 + first.cy + (second.cy - 4) / 2;
    EXPECT_EQ(ColorBox(canvas, kIconColor, CRect(0, 0, 120, 70)), CRect(x + second.cx + 2, y, x + second.cx + 10, y + 4));
    // Looks just at the band of the second line, because the first line is centred by itself and
    // may reach further to either side.
    const CRect secondBox = ColorBox(canvas, kTextColor, CRect(0, 10 + first.cy, 120, 10 + first.cy + second.cy));
    EXPECT_GE(secondBox.left, x);
    EXPECT_LE(secondBox.right, x + second.cx);

    // A small button's two lines are laid out the same way.
    button.m_nLevel = 1;
    mfctest::Canvas small(120, 70, kPaper);
    // DT_SINGLELINE is passed on purpose of the comparison: the line break in the text has to win
    // over the flag, or the picture would differ from the large button's.
    Paint(small, _T("Format\nPainter"), rc, DT_CENTER | DT_SINGLELINE, true, &arrow, &button);
    EXPECT_TRUE(DifferenceBox(small, canvas, 120, 70).IsRectEmpty());
}

TEST_P(RibbonButtonText, OneLineOfALargeButtonPutsTheArrowBelowIt)
{
    CExtRibbonNode node;
    StubRibbonButton button(_T(""), &node);
    button.m_nLevel = 2;
    CExtBitmap arrow;
    arrow.CreateFilled(kIconColor, CSize(8, 4));
    const CRect rc(0, 10, 120, 60);
    mfctest::Canvas canvas(120, 70, kPaper);
    Paint(canvas, _T("Paste"), rc, DT_CENTER, true, &arrow, &button);
    const CSize line = Line(canvas, _T("Paste"));
    EXPECT_EQ(ColorBox(canvas, kIconColor, CRect(0, 0, 120, 70)), CRect(56, 10 + line.cy + 4, 64, 10 + line.cy + 8));
    // Without text the arrow is 4 pixels below the top.
    mfctest::Canvas bare(120, 70, kPaper);
    Paint(bare, _T(""), rc, DT_CENTER, true, &arrow, &button);
    EXPECT_EQ(ColorBox(bare, kIconColor, CRect(0, 0, 120, 70)), CRect(56, 14, 64, 18));
    // The glyph arrow: colour 20 three pixels up, colour 18 four pixels up.
    mfctest::Canvas glyph(120, 70, kPaper);
    Paint(glyph, _T("Paste"), rc, DT_CENTER, true, NULL, &button);
    const SIZE size = ExtPaintManagerGlyph(0).GetSize();
    // gy is where an arrow image would start; the two copies of the glyph are placed upwards from
    // it.
    const int gx = (120 - size.cx) / 2, gy = 10 + line.cy + 4;
    // Tall enough for both copies, as the lower one starts at gy - 3 and ends size.cy rows further
    // down.
    const CRect arrowArea(gx, gy - 4, gx + size.cx, gy - 3 + size.cy);
    EXPECT_FALSE(ColorBox(glyph, Color(18), arrowArea).IsRectEmpty());
    // The copy in colour 18 starts one row above the one in colour 20, so the two overlap with an
    // offset of one pixel.
    EXPECT_EQ(ColorBox(glyph, Color(18), arrowArea).top, gy - 4);
}

TEST_P(RibbonButtonText, AThreeLineTextShowsTwo)
{
    CExtRibbonNode node;
    StubRibbonButton button(_T(""), &node);
    button.m_nLevel = 2;
    const CRect rc(0, 0, 120, 80);
    mfctest::Canvas three(120, 80, kPaper), two(120, 80, kPaper), trailing(120, 80, kPaper);
    Paint(three, _T("First\nSecond\nThird"), rc, DT_CENTER, false, NULL, &button);
    Paint(two, _T("First\nSecond"), rc, DT_CENTER, false, NULL, &button);
    // Blanks, tabs and carriage returns before a break, and a break at the end of the text, must
    // neither shift the centred lines nor add another one.
    Paint(trailing, _T("First \t\r\nSecond\r\n"), rc, DT_CENTER, false, NULL, &button);
    EXPECT_TRUE(DifferenceBox(three, two, 120, 80).IsRectEmpty());
    EXPECT_TRUE(DifferenceBox(trailing, two, 120, 80).IsRectEmpty());
    const CSize line = Line(two, _T("First"));
    // The area below the second line, less one row of tolerance. ColorBox gives an all-zero
    // rectangle when the colour is not found.
    EXPECT_EQ(ColorBox(three, kTextColor, CRect(0, 2 * line.cy + 1, 120, 80)), CRect(0, 0, 0, 0));
    // Makes sure that the second line is there; the comparisons above would also hold if each
    // canvas showed just the first line.
    EXPECT_FALSE(ColorBox(three, kTextColor, CRect(0, line.cy, 120, 2 * line.cy)).IsRectEmpty());

    // An empty first line is dropped: the second line takes the first band.
    mfctest::Canvas skipped(120, 80, kPaper), single(120, 80, kPaper);
    // Compared with a text of one line, so the dropped line must leave no empty band above the
    // remaining one.
    Paint(skipped, _T("\nSecond"), rc, DT_CENTER, false, NULL, &button);
    Paint(single, _T("Second"), rc, DT_CENTER, false, NULL, &button);
    EXPECT_TRUE(DifferenceBox(skipped, single, 120, 80).IsRectEmpty());
}

TEST(RibbonButtonLeaks, RepeatedPaintingAndMeasuringKeepsTheGdiCount)
{
    CReadyXP xp;
    CReadyBase base;
    mfctest::Canvas canvas(400, 300, kPaper);
    CExtRibbonNode node;
    node.m_iconSmall = SolidIcon(RGB(1, 2, 3), 16);
    StubRibbonButton button(_T("Two\nlines"), &node);
    StubGroup group;
    button.m_pIcon = &node.m_iconSmall;
    CExtBitmap arrow;
    arrow.CreateFilled(kIconColor, CSize(8, 4));
    // One round runs the painting and measuring paths of both managers on the same objects, so it
    // has to leave those objects fit for the next round.
    auto round = [&]() {
        for (CExtPaintManager* pPm : {(CExtPaintManager*)&xp, (CExtPaintManager*)&base}) {
            PaintRibbonButtonKinds(*pPm, canvas.DC(), 0, 0);
            // Disabled, at every level, with and without the separated part.
            for (int nLevel = 0; nLevel <= 2; ++nLevel) {
                button.m_nLevel = nLevel;
                button.m_pParent = &group;
                PushData data = RibbonRecord(button, CRect(0, 0, 80, 70), _T("Two\nlines"), true, false, false, true);
                // The separated part is combined with the large level, where the separator across
                // the text area belongs.
                data.m_bSeparatedDropDown = nLevel == 2;
                pPm->PaintRibbonButton(canvas.DC(), data);
                // The parent is taken away again, so the measuring and text painting below run on
                // a button without a parent.
                button.m_pParent = NULL;
            }
            // Starts at -1, which makes the measuring take the level from the button itself.
            for (int nLevel = -1; nLevel <= 2; ++nLevel) {
                CSize size;
                pPm->MeasureRibbonButton(&size, &canvas.DC(), nLevel, &button);
                // Measured a second time without a DC, so that this path is counted for leaks too.
                pPm->MeasureRibbonButton(&size, NULL, nLevel, &button);
                button.m_nLevel = nLevel;
                pPm->PaintRibbonButtonText(canvas.DC(), _T("A\nB"), CRect(0, 0, 80, 40), DT_CENTER, true, 0,
                                           nLevel == 1 ? &arrow : NULL, &button);
            }
            button.m_nLevel = -1;
            pPm->GetRibbonButtonLargeIcon(&button);
            pPm->GetRibbonGroupAreaHeight(&button);
            pPm->GetTextLineHeight();
            // The call above stored a large icon in the node, and an icon already there would be
            // kept. Emptying it makes each pass create the icon anew.
            node.m_iconBig.Empty();
        }
    };
    // A first round before counting, so objects that are created once and then kept are already
    // part of the starting count.
    round();
    const int nBefore = qlmtest::CountLiveGdiHandleTableEntries();
    for (int i = 0; i < 100; ++i)
        round();
    // After 100 more rounds the count must be exactly the same; one handle lost in each round
    // would show up as a difference of 100.
    EXPECT_EQ(qlmtest::CountLiveGdiHandleTableEntries(), nBefore);
}

}  // namespace
