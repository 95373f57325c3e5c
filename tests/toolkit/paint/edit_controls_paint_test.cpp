// Frames and buttons of edit-like controls in the classic and the flat look:
// control frames, combo drop-down buttons, toolbar text fields, spin parts,
// date-picker parts, duration buttons, the size grip and group boxes; that
// painting leaves the DC and the GDI object count as it found them; and a
// sheet of every state for a person to look at.
#include "ButtonPaintTestSupport.h"
#include "PlainColors.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "ExtBarTextFieldButton.h"
#include "ExtComboBoxBase.h"
#include "ExtDurationWnd.h"
#include "ExtEdit.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManagerEditParts.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResizableDialog.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"
#include "ToolkitTestIds.h"

#include <cstdlib>
#include <string>

namespace {

using namespace buttontest;
// The painters take their input as one such record: a helper object, the rectangles and a row of
// bool flags. The tests fill the flags by position, so a change in the constructors' order would
// compile and silently test other states.
typedef CExtPaintManager::ControlFramePaintData FrameData;
typedef CExtPaintManager::ComboBoxButtonPaintData ComboData;
typedef CExtPaintManager::TextFieldPaintData FieldData;

using plaincolors::kRed;
// Colours handed to a painter and then searched for on the canvas. The search means something only
// while no skin colour equals them.
const COLORREF kGreen = RGB(0, 200, 0);
const COLORREF kMagenta = RGB(250, 0, 250);
using plaincolors::kWhite;

// The first value selects the look and the second takes both settings in each list, so a test for
// one look still runs twice.
const Mode kXpModes[] = {{true, false}, {true, true}};
const Mode kBaseModes[] = {{false, false}, {false, true}};

// Base of the parameterised tests: a body runs once per mode and branches on IsXp() where the
// looks differ. Expectations that hold for one look only belong to one of the two derived
// fixtures, which change nothing but the list of modes.
class EditControlsPaint : public ModeTest {
protected:
    // The expected shade comes from the class's own static helper and not from a fixed number, so
    // it follows whatever base colour the mode has.
    COLORREF Darkened(COLORREF clr) { return CExtPaintManager::AdjustColorHLS(clr, 0.0, -0.1, 0.0); }
    // The ring of a frame one pixel wide: its four sides' middle pixels.
    struct Ring {
        COLORREF left, top, right, bottom;
    };
    // Sampling in the middle of the sides avoids the corners, where two edge colours meet. Right
    // and bottom are exclusive, hence the - 1: for (2, 2, 42, 22) the pixels are (2, 12), (22, 2),
    // (41, 12) and (22, 21).
    static Ring RingAt(const mfctest::Canvas& canvas, const RECT& rc)
    {
        int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
        return {canvas.Pixel(rc.left, y), canvas.Pixel(x, rc.top), canvas.Pixel(rc.right - 1, y),
                canvas.Pixel(x, rc.bottom - 1)};
    }
    // Where only an idle combo button's face frame can show the face
    // colour.
    CRect FaceSearchArea(const CRect& rc) const
    {
        CRect area = rc;
        // Two pixels are cut off to leave out the control's own rings. For a 60 x 20 control this
        // gives (2, 2, 58, 18), whose right, top and bottom edges are those of the base look's
        // button frame, so none of the frame is lost.
        if (!IsXp())
            area.DeflateRect(2, 2);
        return area;
    }
    // Where a glyph centred in a rectangle lies.
    static CRect CenteredGlyphBox(const CRect& rc, const PaintGlyph& glyph)
    {
        // The halves are cut to whole pixels: a glyph 7 wide in a rectangle 20 wide starts 6 from
        // the left. Signed arithmetic lets a glyph larger than the rectangle start outside it.
        CPoint pt(rc.left + (rc.Width() - (int)glyph.GetWidth()) / 2,
                  rc.top + (rc.Height() - (int)glyph.GetHeight()) / 2);
        return CRect(pt, CSize(glyph.GetSize()));
    }
    // Two colours are enough for a raised or sunken edge, where left and top share one and right
    // and bottom the other; a flat ring passes the same colour twice. EXPECT is used throughout,
    // so one run reports every wrong side.
    static void ExpectRing(const mfctest::Canvas& canvas, const RECT& rc, COLORREF clrTopLeft,
                           COLORREF clrBottomRight, const char* what)
    {
        Ring ring = RingAt(canvas, rc);
        EXPECT_EQ(ring.left, clrTopLeft) << what;
        EXPECT_EQ(ring.top, clrTopLeft) << what;
        EXPECT_EQ(ring.right, clrBottomRight) << what;
        EXPECT_EQ(ring.bottom, clrBottomRight) << what;
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, EditControlsPaint, testing::ValuesIn(kAllModes), ModeName);

class XpEditControlsPaint : public EditControlsPaint {};
INSTANTIATE_TEST_SUITE_P(Modes, XpEditControlsPaint, testing::ValuesIn(kXpModes), ModeName);

class BaseEditControlsPaint : public EditControlsPaint {};
INSTANTIATE_TEST_SUITE_P(Modes, BaseEditControlsPaint, testing::ValuesIn(kBaseModes), ModeName);

// ---------------------------------------------------------------- records

TEST(EditControlRecords, ConstructorsFillEveryField)
{
    CExtEdit helper;
    // The flags alternate, so a constructor that swapped two neighbouring ones would fail here.
    FrameData frame(&helper, CRect(1, 2, 3, 4), true, false, true, false, true);
    EXPECT_EQ(frame.m_pHelper, &helper);
    EXPECT_EQ(frame.m_lParam, 0);
    EXPECT_EQ(frame.m_rcClient, CRect(1, 2, 3, 4));
    EXPECT_TRUE(frame.m_bFramed);
    EXPECT_FALSE(frame.m_bHover);
    EXPECT_TRUE(frame.m_bEnabled);
    EXPECT_FALSE(frame.m_bFocus);
    EXPECT_TRUE(frame.m_bReadOnly);

    ComboData combo(&helper, CRect(0, 0, 50, 20), true, false, true, true);
    EXPECT_EQ(combo.m_lParam, 0);
    EXPECT_TRUE(combo.m_bHover);
    EXPECT_FALSE(combo.m_bPushed);
    EXPECT_TRUE(combo.m_bEnabled);
    // COLORREF(-1) has all bits set, which RGB() cannot produce, so it can mean "no colour given"
    // without taking a real colour away.
    EXPECT_EQ(combo.m_clrButtonFace, COLORREF(-1));
    EXPECT_EQ(combo.m_clrBorder, COLORREF(-1));
    EXPECT_EQ(combo.m_clrHotBorder, COLORREF(-1));
    EXPECT_FALSE(combo.m_bNoOuterBorder);
    EXPECT_TRUE(combo.m_bButtonAtLeft);

    CExtBarTextFieldButton button;
    // A null text has to arrive as an empty string, as checked below, so that code reading the
    // record gets a valid pointer.
    FieldData field(&button, NULL, CRect(0, 0, 80, 20), CRect(2, 2, 60, 18), true, false, true, false);
    EXPECT_EQ(field.m_pHelper, &button);
    EXPECT_EQ(field.m_lParam, 0);
    EXPECT_EQ(field.m_nDrawTextFlags, 0x820u);
    ASSERT_NE(field.m_pszText, nullptr);
    EXPECT_STREQ(field.m_pszText, L"");
    EXPECT_EQ(field.m_rcButton, CRect(0, 0, 80, 20));
    EXPECT_EQ(field.m_rcTextField, CRect(2, 2, 60, 18));
    EXPECT_TRUE(field.m_bComboField);
    EXPECT_FALSE(field.m_bHover);
    EXPECT_TRUE(field.m_bPushed);
    EXPECT_FALSE(field.m_bEnabled);
}

// ---------------------------------------------------------------- control frame

TEST_P(EditControlsPaint, ControlFrameRingsPerState)
{
    const CRect rc(2, 2, 42, 22);
    struct Case {
        bool bHover, bFocus;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hover " << c.bHover << " focus " << c.bFocus);
        // The canvas is two pixels larger than the rectangle on each side. The ring outside the
        // rectangle fits, and column 0 still remains as untouched margin.
        mfctest::Canvas canvas(44, 24, kPaper);
        FrameData data(NULL, rc, true, c.bHover, true, c.bFocus, false);
        pm().PaintControlFrame(canvas.DC(), data);
        // Three nested places are looked at: one pixel inside the rectangle, on it, and one pixel
        // outside. Which of them carry a line depends on the state, so a label such as "middle"
        // names the line's role and not a fixed place.
        CRect inner = rc, outer = rc;
        inner.DeflateRect(1, 1);
        outer.InflateRect(1, 1);
        if (IsXp()) {
            COLORREF clrHot = Color(2004);
            if (!c.bHover && !c.bFocus) {
                ExpectRing(canvas, inner, Color(COLOR_WINDOW), Color(COLOR_WINDOW), "inner");
                ExpectRing(canvas, rc, Darkened(Color(1000)), Darkened(Color(1000)), "middle");
                ExpectRing(canvas, outer, Color(1000), Color(1000), "outer");
            } else {
                // The single flat line lies one pixel inside, the outer ring
                // on the rectangle.
                ExpectRing(canvas, inner, clrHot, clrHot, "middle");
                // Hover or focus alone colours just the inner line; the ring on the rectangle
                // turns hot only when both are set.
                COLORREF clrOuter = (c.bHover && c.bFocus) ? clrHot : Color(1000);
                ExpectRing(canvas, rc, clrOuter, clrOuter, "outer");
                EXPECT_EQ(canvas.Pixel(0, 12), kPaper);
            }
        } else if (!c.bHover && !c.bFocus) {
            // The idle frame matches the XP look except for the middle ring, which is darkened
            // from the 3D face colour and not from colour 1000.
            ExpectRing(canvas, inner, Color(COLOR_WINDOW), Color(COLOR_WINDOW), "inner");
            ExpectRing(canvas, rc, Darkened(Color(COLOR_3DFACE)), Darkened(Color(COLOR_3DFACE)), "middle");
            ExpectRing(canvas, outer, Color(1000), Color(1000), "outer");
        } else if (c.bHover != c.bFocus) {
            // Exactly one of hover and focus gives a single sunken edge: shadow at the top left,
            // highlight at the bottom right.
            ExpectRing(canvas, inner, Color(COLOR_3DSHADOW), Color(COLOR_3DHILIGHT), "middle");
            ExpectRing(canvas, rc, Color(1000), Color(1000), "outer");
        } else {
            // Both together add a second sunken edge. The shadow and highlight pair moves out to
            // the rectangle and a darker pair takes its place inside.
            ExpectRing(canvas, inner, Color(COLOR_3DDKSHADOW), Color(COLOR_3DFACE), "middle");
            ExpectRing(canvas, rc, Color(COLOR_3DSHADOW), Color(COLOR_3DHILIGHT), "outer");
        }
    }
}

TEST_P(EditControlsPaint, DisabledControlFrameIgnoresHoverAndFocus)
{
    const CRect rc(2, 2, 42, 22);
    // Painted with every state flag off, this canvas is the reference that the other disabled
    // states must match pixel for pixel.
    mfctest::Canvas idle(44, 24, kPaper);
    FrameData reference(NULL, rc, true, false, false, false, false);
    pm().PaintControlFrame(idle.DC(), reference);
    // The border is colour 1000 whatever the state bits say.
    ExpectRing(idle, rc, Color(1000), Color(1000), "border");
    CRect inner = rc;
    inner.DeflateRect(1, 1);
    ExpectRing(idle, inner, Color(COLOR_WINDOW), Color(COLOR_WINDOW), "inner");
    for (int nState = 1; nState < 4; ++nState) {
        mfctest::Canvas canvas(44, 24, kPaper);
        // Bit 1 is hover and bit 2 is focus; state 3 has both and is read-only as well. Enabled
        // stays false throughout.
        FrameData data(NULL, rc, true, (nState & 1) != 0, false, (nState & 2) != 0, nState == 3);
        pm().PaintControlFrame(canvas.DC(), data);
        // An empty difference box means that no pixel differs, which is stricter than the four
        // samples of a ring.
        EXPECT_TRUE(DifferenceBox(canvas, idle, 44, 24).IsRectEmpty()) << nState;
    }
}

// A duration window with a background of its own.
class CColoredDurationWnd : public CExtDurationWnd {
public:
    // The value has to equal kRed, which the test below looks for in the frame.
    COLORREF GetBkColor() const override { return RGB(255, 0, 0); }
};

TEST_P(EditControlsPaint, DurationWindowBringsItsBackground)
{
    const CRect rc(2, 2, 42, 22);
    CRect inner = rc;
    inner.DeflateRect(1, 1);
    CColoredDurationWnd colored;
    CExtDurationWnd plain;
    // The plain window is the counter-check: the same record without an override must fall back to
    // the window colour. Neither object has a window, so the colour can come only from the object
    // itself.
    for (CExtDurationWnd* pWnd : {(CExtDurationWnd*)&colored, &plain}) {
        mfctest::Canvas canvas(44, 24, kPaper);
        FrameData data(pWnd, rc, true, false, true, false, false);
        pm().PaintControlFrame(canvas.DC(), data);
        COLORREF clr = pWnd == &colored ? kRed : Color(COLOR_WINDOW);
        ExpectRing(canvas, inner, clr, clr, "inner");
    }
}

TEST_P(EditControlsPaint, EditBringsItsOwnAndItsDialogsBackground)
{
    const CRect rc(2, 2, 42, 22);
    CRect inner = rc, outer = rc;
    inner.DeflateRect(1, 1);
    outer.InflateRect(1, 1);
    {
        // Without a window: only its own colour counts.
        CExtEdit edit;
        // The edit has no window and therefore no parent to ask, so the outer ring keeps the
        // skin's colour 1000 although the inner one turns red.
        edit.m_clrBackground = kRed;
        mfctest::Canvas canvas(44, 24, kPaper);
        FrameData data(&edit, rc, true, false, true, false, false);
        pm().PaintControlFrame(canvas.DC(), data);
        ExpectRing(canvas, inner, kRed, kRed, "own background");
        ExpectRing(canvas, outer, Color(1000), Color(1000), "no dialog");
    }
    CExtResizableDialog resizable;
    ASSERT_TRUE(resizable.Create(IDD_TEST_CLASSIC));
    resizable.m_clrBackground = kGreen;
    CExtResDlg plain(IDD_TEST_CLASSIC);
    ASSERT_TRUE(plain.Create(IDD_TEST_CLASSIC));
    struct Case {
        // The parents differ in where their background comes from: the resizable dialog carries a
        // colour of its own, while the plain one is expected to give the system's button face.
        CWnd* pParent;
        COLORREF clrOuter;
    } cases[] = {{&resizable, kGreen}, {&plain, ::GetSysColor(COLOR_BTNFACE)}};
    for (const Case& c : cases) {
        CExtEdit edit;
        // The window exists only to give the edit a parent. It is never shown, and its rectangle
        // need not match the one in the record.
        ASSERT_TRUE(edit.Create(WS_CHILD | ES_LEFT, CRect(0, 0, 40, 20), c.pParent, 100));
        mfctest::Canvas canvas(44, 24, kPaper);
        FrameData data(&edit, rc, true, false, true, false, false);
        pm().PaintControlFrame(canvas.DC(), data);
        ExpectRing(canvas, inner, Color(COLOR_WINDOW), Color(COLOR_WINDOW), "edit without a colour");
        ExpectRing(canvas, outer, c.clrOuter, c.clrOuter, "dialog background");
        // The child goes before its object leaves scope, and the dialogs stay alive for the next
        // round.
        edit.DestroyWindow();
    }
    // A resizable dialog that keeps no colour leaves the choice to the skin.
    resizable.m_clrBackground = COLORREF(-1);
    // The parent is again a resizable dialog, now with COLORREF(-1). The outer ring must then be
    // colour 1000 as if there were no dialog, and not the button face that a plain dialog gives.
    CExtEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_LEFT, CRect(0, 0, 40, 20), &resizable, 100));
    mfctest::Canvas canvas(44, 24, kPaper);
    FrameData data(&edit, rc, true, false, true, false, false);
    pm().PaintControlFrame(canvas.DC(), data);
    ExpectRing(canvas, outer, Color(1000), Color(1000), "skin's choice");
    edit.DestroyWindow();
    resizable.DestroyWindow();
    plain.DestroyWindow();
}

// ---------------------------------------------------------------- combo button

TEST_P(EditControlsPaint, DisabledComboButtonAndItsArrow)
{
    const CRect rc(0, 0, 60, 20);
    const int nWidth = pm().GetDropDownButtonWidth();
    for (bool bEnabled : {true, false}) {
        SCOPED_TRACE(bEnabled ? "enabled" : "disabled");
        mfctest::Canvas canvas(60, 20, kPaper);
        ComboData data(NULL, rc, false, false, bEnabled, false);
        // A colour used nowhere else turns the idle button's frame into something ColorBox can
        // find and measure.
        data.m_clrButtonFace = kMagenta;
        pm().PaintComboBoxButton(canvas.DC(), data);
        // The idle button is framed in its face colour.
        CRect button(59 - nWidth, 1, 59, 19);
        // The button starts one pixel inside the control's right, top and bottom edges. The XP
        // look draws it one pixel smaller when disabled; the base look does so in both states.
        if (IsXp() && !bEnabled)
            button.DeflateRect(1, 1);
        if (!IsXp())
            button.DeflateRect(1, 1);
        // The classic look also rings the control in the face colour.
        EXPECT_EQ(ColorBox(canvas, kMagenta, FaceSearchArea(rc)), button);
        CRect inside = button;
        inside.DeflateRect(1, 1);
        // The base look keeps the system's button text colour even when disabled. The XP look
        // takes the manager's colour when enabled and the system's grey when not.
        COLORREF clrArrow = !IsXp() ? ::GetSysColor(COLOR_BTNTEXT)
                            : bEnabled ? Color(COLOR_BTNTEXT)
                                       : ::GetSysColor(COLOR_GRAYTEXT);
        CRect arrow = ColorBox(canvas, clrArrow, inside);
        EXPECT_FALSE(arrow.IsRectEmpty());
        // Inside the arrow glyph's box centred in the button.
        CRect glyph = CenteredGlyphBox(button, ExtCaptionGlyph(34));
        // The union equals the glyph's box only if the arrow lies wholly within it. An empty arrow
        // would pass as well, which is why it is ruled out first.
        CRect both;
        both.UnionRect(&glyph, &arrow);
        EXPECT_EQ(both, glyph);
    }
}

TEST_P(XpEditControlsPaint, DisabledComboButtonIsOnePixelSmallerAndGrey)
{
    const CRect rc(0, 0, 60, 20);
    // Indexed by the enabled flag: element 0 is the disabled button, element 1 the enabled one.
    CRect boxes[2];
    for (int nEnabled = 0; nEnabled < 2; ++nEnabled) {
        mfctest::Canvas canvas(60, 20, kPaper);
        ComboData data(NULL, rc, false, false, nEnabled != 0, false);
        data.m_clrButtonFace = kMagenta;
        pm().PaintComboBoxButton(canvas.DC(), data);
        boxes[nEnabled] = ColorBox(canvas, kMagenta, rc);
        COLORREF clrGrey = ::GetSysColor(COLOR_GRAYTEXT);
        CRect inside = boxes[nEnabled];
        inside.DeflateRect(1, 1);
        // Each state is checked for its own arrow colour and for the absence of the other's, so an
        // arrow drawn in both colours would fail. The width limit keeps a stray grey pixel or two
        // from counting as an arrow.
        if (nEnabled == 0) {
            EXPECT_GT(ColorBox(canvas, clrGrey, inside).Width(), 2);
            EXPECT_TRUE(ColorBox(canvas, Color(COLOR_BTNTEXT), inside).IsRectEmpty());
        } else {
            EXPECT_TRUE(ColorBox(canvas, clrGrey, inside).IsRectEmpty());
        }
    }
    CRect smaller = boxes[1];
    smaller.DeflateRect(1, 1);
    EXPECT_EQ(boxes[0], smaller);
}

TEST_P(XpEditControlsPaint, ComboButtonInsidePopupMenuHasNoOuterRing)
{
    const CRect rc(0, 0, 60, 20);
    const COLORREF kBorder = RGB(0, 90, 180);
    // The menu never gets a window; being passed as the helper object is enough to select the
    // menu's variant.
    CExtPopupMenuWnd menu;
    for (bool bInMenu : {false, true}) {
        SCOPED_TRACE(bInMenu ? "in a menu" : "alone");
        mfctest::Canvas canvas(60, 20, kPaper);
        ComboData data(bInMenu ? &menu : NULL, rc, false, false, true, false);
        data.m_clrBorder = kBorder;
        pm().PaintComboBoxButton(canvas.DC(), data);
        if (bInMenu) {
            EXPECT_EQ(canvas.Count(kBorder), 0);
            // The inner ring takes the outer ring's place.
            EXPECT_EQ(canvas.Pixel(0, 10), Color(2001));
            EXPECT_EQ(canvas.Pixel(30, 0), Color(2001));
        } else {
            ExpectRing(canvas, rc, kBorder, kBorder, "outer");
            EXPECT_EQ(canvas.Pixel(1, 10), Color(2001));
        }
    }
}

TEST_P(XpEditControlsPaint, HotComboButtonColours)
{
    const CRect rc(0, 0, 60, 20);
    const COLORREF kHotBorder = RGB(10, 130, 60);
    // Hover, pressed, and both at once; state 0 is left out because idle buttons follow other
    // rules.
    for (int nState = 1; nState < 4; ++nState) {
        bool bHover = (nState & 1) != 0, bPressed = (nState & 2) != 0;
        mfctest::Canvas canvas(60, 20, kPaper);
        ComboData data(NULL, rc, bHover, bPressed, true, false);
        data.m_clrHotBorder = kHotBorder;
        data.m_clrButtonFace = kMagenta;
        pm().PaintComboBoxButton(canvas.DC(), data);
        ExpectRing(canvas, rc, kHotBorder, kHotBorder, "outer");
        // A hot button keeps the 2004 ring and gets no face frame.
        EXPECT_EQ(canvas.Pixel(1, 10), Color(2004)) << nState;
        EXPECT_EQ(canvas.Count(kMagenta), 0) << nState;
        CRect button(59 - pm().GetDropDownButtonWidth(), 1, 59, 19);
        // Pressed decides the arrow's colour, with or without hover: state 3 expects the same dark
        // shadow as state 2.
        COLORREF clrArrow = bPressed ? Color(COLOR_3DDKSHADOW) : Color(COLOR_BTNTEXT);
        CRect inside = button;
        inside.DeflateRect(1, 1);
        EXPECT_FALSE(ColorBox(canvas, clrArrow, inside).IsRectEmpty()) << nState;
    }
}

TEST_P(EditControlsPaint, ComboButtonAtTheLeft)
{
    const CRect rc(0, 0, 60, 20);
    mfctest::Canvas canvas(60, 20, kPaper);
    // The last flag puts the button at the left. Its rectangle then starts at x = 1 and is as wide
    // as the one at the right, with the same shrinking in the base look.
    ComboData data(NULL, rc, false, false, true, true);
    data.m_clrButtonFace = kMagenta;
    pm().PaintComboBoxButton(canvas.DC(), data);
    CRect button(1, 1, 1 + pm().GetDropDownButtonWidth(), 19);
    if (!IsXp())
        button.DeflateRect(1, 1);
    EXPECT_EQ(ColorBox(canvas, kMagenta, FaceSearchArea(rc)), button);
}

TEST_P(EditControlsPaint, ComboBoxBackgroundIsTheIdleFace)
{
    CExtComboBoxBase combo;
    // No face colour is set in the record, so the green can only come from the combo box passed as
    // helper.
    combo.m_clrBackground = kGreen;
    mfctest::Canvas canvas(60, 20, kPaper);
    ComboData data(&combo, CRect(0, 0, 60, 20), false, false, true, false);
    pm().PaintComboBoxButton(canvas.DC(), data);
    CRect button(59 - pm().GetDropDownButtonWidth(), 1, 59, 19);
    if (!IsXp())
        button.DeflateRect(1, 1);
    // The whole control is searched, not the reduced area of the magenta tests. In the base look
    // this also shows that the combo box's background colours the button alone and not the ring
    // around the control.
    EXPECT_EQ(ColorBox(canvas, kGreen, CRect(0, 0, 60, 20)), button);
}

TEST_P(BaseEditControlsPaint, ComboOuterRing)
{
    const CRect rc(0, 0, 60, 20);
    // Idle, hover and pressed. The last two share one expectation, a ring in two colours in place
    // of the flat idle one.
    for (int nState = 0; nState < 3; ++nState) {
        mfctest::Canvas canvas(60, 20, kPaper);
        ComboData data(NULL, rc, nState == 1, nState == 2, true, false);
        pm().PaintComboBoxButton(canvas.DC(), data);
        if (nState == 0)
            ExpectRing(canvas, rc, Color(1000), Color(1000), "idle");
        else
            ExpectRing(canvas, rc, Color(1010), Color(1007), "hot");
        CRect second = rc;
        second.DeflateRect(1, 1);
        // The second ring does not depend on the state, unlike the outer one.
        EXPECT_EQ(canvas.Pixel(1, 10), Darkened(Color(1000))) << nState;
    }
    // A caller that frames the control itself asks for no outer ring.
    mfctest::Canvas canvas(60, 20, kPaper);
    ComboData data(NULL, rc, false, false, true, false);
    // With the flag set, the pixels that would carry the outer ring must still show the paper.
    data.m_bNoOuterBorder = true;
    pm().PaintComboBoxButton(canvas.DC(), data);
    EXPECT_EQ(canvas.Pixel(0, 10), kPaper);
    EXPECT_EQ(canvas.Pixel(30, 0), kPaper);
}

// ---------------------------------------------------------------- text field

TEST_P(EditControlsPaint, PlainTextFieldFramesPerState)
{
    CExtBarTextFieldButton button;
    const CRect rcButton(2, 2, 78, 22), rcText(4, 4, 76, 20);
    // Idle, hover and disabled; pressed stays false because this field has no drop-down part.
    for (int nState = 0; nState < 3; ++nState) {
        bool bHover = nState == 1, bEnabled = nState != 2;
        SCOPED_TRACE(nState);
        mfctest::Canvas canvas(80, 24, kPaper);
        FieldData data(&button, L"", rcButton, rcText, false, bHover, false, bEnabled);
        pm().PaintTextField(canvas.DC(), data);
        if (IsXp()) {
            // The XP look frames the text rectangle. Idle, the ring lies on (4, 4, 76, 20);
            // hovered or disabled, it moves out by one to (3, 3, 77, 21).
            CRect t = rcText;
            if (bHover || !bEnabled)
                t.InflateRect(1, 1);
            if (bHover)
                ExpectRing(canvas, t, Color(2004), Color(2004), "hot");
            else if (!bEnabled)
                ExpectRing(canvas, t, Color(2012), Color(2012), "disabled");
            else
                ExpectRing(canvas, t, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOW), "idle");
            EXPECT_EQ(canvas.Pixel(40, 12), ::GetSysColor(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
        } else {
            // The base look frames the outer rectangle, so its rings are measured from rcButton
            // and not from rcText.
            COLORREF clrBack = Color(bEnabled ? COLOR_WINDOW : COLOR_3DFACE);
            EXPECT_EQ(canvas.Pixel(40, 12), clrBack);
            if (bEnabled) {
                // The control frame of the field's outer rectangle.
                CRect inner = rcButton;
                inner.DeflateRect(1, 1);
                // Idle, the darkened ring lies on the rectangle itself; hovered, the sunken edge
                // lies one pixel inside. Both are places where a control frame draws them.
                if (bHover)
                    ExpectRing(canvas, inner, Color(COLOR_3DSHADOW), Color(COLOR_3DHILIGHT), "hover");
                else
                    ExpectRing(canvas, rcButton, Darkened(Color(COLOR_3DFACE)), Darkened(Color(COLOR_3DFACE)),
                               "idle");
            } else {
                CRect o = rcButton;
                o.DeflateRect(1, 1);
                // A disabled field gets only a ring in the window colour, one pixel inside. The
                // left edge at x = 2 stays unpainted, as the next check shows.
                ExpectRing(canvas, o, Color(COLOR_WINDOW), Color(COLOR_WINDOW), "disabled");
                EXPECT_EQ(canvas.Pixel(2, 12), kPaper);
            }
        }
    }
}

TEST_P(EditControlsPaint, ComboTextFieldHasItsArrow)
{
    CExtBarTextFieldButton button;
    const int nWidth = pm().GetDropDownButtonWidth();
    // The XP field widens its text rectangle by the button; the base one
    // paints the button inside its outer rectangle.
    const CRect rcButton(2, 2, 78, 22), rcText(4, 4, IsXp() ? 76 - nWidth : 60, 20);
    // Idle, hover, pressed and disabled, in that order.
    for (int nState = 0; nState < 4; ++nState) {
        bool bHover = nState == 1, bPressed = nState == 2, bEnabled = nState != 3;
        SCOPED_TRACE(nState);
        mfctest::Canvas canvas(80, 24, kPaper);
        FieldData data(&button, L"", rcButton, rcText, true, bHover, bPressed, bEnabled);
        pm().PaintTextField(canvas.DC(), data);
        COLORREF clrArrow;
        // The looks disagree on the disabled arrow: XP uses the system's grey, the base look the
        // window text colour. Only XP changes the arrow's colour for a press.
        if (IsXp())
            clrArrow = !bEnabled ? ::GetSysColor(COLOR_GRAYTEXT)
                       : bPressed ? Color(COLOR_3DDKSHADOW)
                                  : Color(COLOR_WINDOWTEXT);
        else
            clrArrow = bEnabled ? ::GetSysColor(COLOR_BTNTEXT) : ::GetSysColor(COLOR_WINDOWTEXT);
        // The button ends at x = 76 in both looks: XP adds its width to a text rectangle ending at
        // 76 - nWidth, and the base look stays two pixels inside the outer edge at 78.
        CRect strip(76 - nWidth, 4, 76, 20);
        EXPECT_FALSE(ColorBox(canvas, clrArrow, strip).IsRectEmpty());
        if (IsXp() && bEnabled && !bHover && !bPressed) {
            // An idle field leaves the button's inside to the bar.
            EXPECT_EQ(canvas.Pixel(76 - nWidth + 4, 6), kPaper);
        }
    }
}

TEST_P(EditControlsPaint, TextFieldText)
{
    CExtBarTextFieldButton button;
    const CRect rcButton(0, 0, 120, 24), rcText(2, 2, 118, 22);
    for (bool bEnabled : {true, false}) {
        mfctest::Canvas canvas(120, 24, kPaper);
        FieldData data(&button, L"Text", rcButton, rcText, false, false, false, bEnabled);
        // The state is set before the snapshot and compared after painting, so the painter has to
        // put back what it found and not merely some default.
        SetOddDcState(canvas.Handle());
        DcState before(canvas.Handle());
        pm().PaintTextField(canvas.DC(), data);
        EXPECT_TRUE(DcState(canvas.Handle()) == before);
        COLORREF clrText = ::GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        // The search area is the text rectangle less one pixel on each side, which keeps the
        // frame's line out of the result.
        CRect box = ColorBox(canvas, clrText, CRect(3, 3, 117, 21));
        ASSERT_FALSE(box.IsRectEmpty()) << bEnabled;
        // Moved in by 5 at the left.
        EXPECT_GE(box.left, rcText.left + 5);
        // With the text rectangle starting at 2, the first coloured pixel may lie from 7 to 9. The
        // two pixels of play allow for the gap a font leaves before its first letter.
        EXPECT_LE(box.left, rcText.left + 7);
    }
}

// ---------------------------------------------------------------- spin

TEST(SpinArrow, GlyphSizeIsTwoThirdsOfTheSmallerSideButAtLeastSix)
{
    // 30 x 30 gives 20 and 40 x 15 gives 10, since only the smaller side counts. For 8 x 8 two
    // thirds is 5, which is raised to 6, and an empty rectangle gets 6 as well.
    struct Case {
        int cx, cy, nSize;
    } cases[] = {{10, 7, 6}, {30, 30, 20}, {3, 3, 6}, {8, 8, 6}, {9, 9, 6}, {12, 40, 8}, {40, 15, 10}, {0, 0, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(ExtSpinArrowGlyphSize(CRect(0, 0, c.cx, c.cy)), c.nSize) << c.cx << "x" << c.cy;
    // The first flag is the direction and the second the orientation. For a horizontal pair "up"
    // means the left arrow, so (true, true) gives '3' and not '5'.
    EXPECT_EQ(ExtSpinArrowChar(true, false), L'5');
    EXPECT_EQ(ExtSpinArrowChar(false, false), L'6');
    EXPECT_EQ(ExtSpinArrowChar(true, true), L'3');
    EXPECT_EQ(ExtSpinArrowChar(false, true), L'4');
}

TEST_P(EditControlsPaint, SpinArrowGlyphGrowsWithTheButtonFromSix)
{
    // Paints one enabled, unpressed arrow on a fresh canvas and returns the box around its pixels,
    // so that sizes and places can be compared without knowing the glyph's outline.
    auto glyphBox = [&](const CRect& rc, bool bUp, bool bHorizontal) {
        mfctest::Canvas canvas(40, 40, kPaper);
        pm().PaintSpinArrow(canvas.DC(), rc, bUp, bHorizontal, true, false, false, COLORREF(-1));
        return ColorBox(canvas, Color(COLOR_BTNTEXT), CRect(0, 0, 40, 40));
    };
    // 10 x 7 and 6 x 6 both get the smallest glyph, size 6.
    CRect small = glyphBox(CRect(5, 5, 15, 12), false, false);
    CRect smallest = glyphBox(CRect(5, 5, 11, 11), false, false);
    ASSERT_FALSE(small.IsRectEmpty());
    // Only the sizes are compared, because the two rectangles have different centres.
    EXPECT_EQ(small.Size(), smallest.Size());
    CRect big = glyphBox(CRect(5, 5, 35, 35), false, false);
    ASSERT_FALSE(big.IsRectEmpty());
    EXPECT_GT(big.Height(), small.Height());
    EXPECT_GT(big.Width(), small.Width());
    EXPECT_TRUE(CRect(5, 5, 35, 35).PtInRect(big.TopLeft()));
    // The box's right and bottom are exclusive and may equal 35, while PtInRect rejects points on
    // those edges. The test rectangle is therefore one pixel larger here.
    EXPECT_TRUE(CRect(5, 5, 36, 36).PtInRect(big.BottomRight()));
    // A down arrow is wider at its top; an up arrow at its bottom.
    CRect up = glyphBox(CRect(5, 5, 35, 35), true, false);
    EXPECT_FALSE(up.IsRectEmpty());
    // An up and a down arrow may be equally large, so the whole boxes are compared and a
    // difference in position is enough.
    EXPECT_NE(up, big);
    CRect left = glyphBox(CRect(5, 5, 35, 35), true, true);
    EXPECT_FALSE(left.IsRectEmpty());
    // A sideways arrow trades width for height, so its size must differ from that of the down
    // arrow.
    EXPECT_NE(left.Size(), big.Size());
}

// The Marlett arrow as the rules place it: a font of the glyph size in
// points at 96 DPI, the measured glyph centred, one pixel right when its
// width is even, then moved by the offset.
void PaintReferenceArrow(HDC hDC, const RECT& rc, int nSize, wchar_t ch, CSize offset, COLORREF clr)
{
    LOGFONT lf = {};
    // The size is turned into tenths of a point that give the same pixels at any DPI. Size 20 at
    // 96 DPI gives 200 tenths and a height of 27; at 192 DPI it gives 100 tenths and again 27.
    int nTenths = ::MulDiv(nSize * 10, 96, ::GetDeviceCaps(hDC, LOGPIXELSX));
    // A negative height asks for the character height without internal leading; a positive one
    // would select a smaller glyph. 720 is the number of tenths of a point in an inch.
    lf.lfHeight = -::MulDiv(nTenths, ::GetDeviceCaps(hDC, LOGPIXELSY), 720);
    // Marlett is a symbol font; with another character set the font mapper could pick a different
    // face for the name.
    lf.lfCharSet = SYMBOL_CHARSET;
    wcscpy(lf.lfFaceName, L"Marlett");
    HFONT hFont = ::CreateFontIndirect(&lf);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    wchar_t text[2] = {ch, 0};
    // DT_CALCRECT only widens this rectangle to the glyph's extent and draws nothing.
    RECT measure = {0, 0, 0, 0};
    ::DrawText(hDC, text, 1, &measure, DT_CALCRECT | DT_SINGLELINE);
    int cx = measure.right - measure.left, cy = measure.bottom - measure.top;
    CRect glyph(CPoint(rc.left + ((rc.right - rc.left) - cx) / 2, rc.top + ((rc.bottom - rc.top) - cy) / 2),
                CSize(cx, cy));
    if (cx % 2 == 0)
        glyph.OffsetRect(1, 0);
    glyph.OffsetRect(offset);
    // Transparent mode matters when two arrows are laid over each other: an opaque background
    // would wipe out part of the first. The old font is selected again below before the new one is
    // deleted, since a font in use by a DC must not be.
    int nMode = ::SetBkMode(hDC, TRANSPARENT);
    COLORREF clrOld = ::SetTextColor(hDC, clr);
    ::DrawText(hDC, text, 1, &glyph, DT_SINGLELINE);
    ::SetTextColor(hDC, clrOld);
    ::SetBkMode(hDC, nMode);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
}

TEST_P(EditControlsPaint, SpinArrowIsTheMarlettGlyphOfTheRuleSize)
{
    // The sizes follow the two-thirds rule: 18 x 12 gives 8, and 4 x 4 gives the minimum of 6.
    // Pressed occurs with both orientations, so the offset is checked for each.
    struct Case {
        CRect rc;
        int nSize;
        bool bUp, bHorizontal, bPressed;
        wchar_t ch;
    } cases[] = {
        {CRect(5, 5, 15, 12), 6, false, false, false, L'6'}, {CRect(2, 2, 32, 32), 20, false, false, false, L'6'},
        {CRect(2, 2, 32, 32), 20, true, false, true, L'5'},  {CRect(3, 4, 21, 16), 8, true, true, false, L'3'},
        {CRect(3, 4, 21, 16), 8, false, true, true, L'4'},   {CRect(0, 0, 4, 4), 6, true, false, false, L'5'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rc.Width() << "x" << c.rc.Height() << " " << (char)c.ch);
        mfctest::Canvas canvas(40, 40, kPaper), reference(40, 40, kPaper);
        pm().PaintSpinArrow(canvas.DC(), c.rc, c.bUp, c.bHorizontal, true, c.bPressed, false, COLORREF(-1));
        PaintReferenceArrow(reference.Handle(), c.rc, c.nSize, c.ch,
                            c.bPressed ? pm().GetPushButtonTextOffset() : CSize(0, 0), Color(COLOR_BTNTEXT));
        EXPECT_TRUE(DifferenceBox(canvas, reference, 40, 40).IsRectEmpty());
        // Guards against two blank canvases passing as equal.
        EXPECT_LT(canvas.Count(kPaper), 40 * 40);
    }
}

TEST_P(EditControlsPaint, SpinArrowColours)
{
    const CRect rc(0, 0, 20, 20);
    {
        mfctest::Canvas canvas(20, 20, kPaper);
        // The last argument acts as a switch here. With hover and RGB(1, 1, 1) the arrow comes out
        // in RGB(0, 0, 0x80), not in the colour passed.
        pm().PaintSpinArrow(canvas.DC(), rc, true, false, true, false, true, RGB(1, 1, 1));
        EXPECT_GT(canvas.Count(RGB(0, 0, 0x80)), 0);
        EXPECT_EQ(canvas.Count(Color(COLOR_BTNTEXT)), 0);
    }
    {
        // Hover without the hot colour keeps the text colour.
        mfctest::Canvas canvas(20, 20, kPaper);
        pm().PaintSpinArrow(canvas.DC(), rc, true, false, true, false, true, COLORREF(-1));
        EXPECT_EQ(canvas.Count(RGB(0, 0, 0x80)), 0);
        EXPECT_GT(canvas.Count(Color(COLOR_BTNTEXT)), 0);
    }
    {
        // Disabled: a light copy one pixel right and down under the grey.
        mfctest::Canvas canvas(20, 20, kPaper), reference(20, 20, kPaper);
        pm().PaintSpinArrow(canvas.DC(), rc, true, false, false, false, false, COLORREF(-1));
        // 20 x 20 gives size 13. The light copy goes first so that the grey arrow covers it where
        // they overlap; the other order would give different pixels.
        PaintReferenceArrow(reference.Handle(), rc, 13, L'5', CSize(1, 1), Color(COLOR_WINDOW));
        PaintReferenceArrow(reference.Handle(), rc, 13, L'5', CSize(0, 0), Color(1017));
        EXPECT_TRUE(DifferenceBox(canvas, reference, 20, 20).IsRectEmpty());
    }
    {
        // Pressed moves the glyph by the push-button text offset.
        mfctest::Canvas idle(20, 20, kPaper), pressed(20, 20, kPaper);
        pm().PaintSpinArrow(idle.DC(), rc, true, false, true, false, false, COLORREF(-1));
        pm().PaintSpinArrow(pressed.DC(), rc, true, false, true, true, false, COLORREF(-1));
        CSize offset = pm().GetPushButtonTextOffset();
        // The idle arrow's box, moved by the offset, must be exactly the pressed arrow's box, so
        // the size may not change with the press.
        CRect moved = ColorBox(idle, Color(COLOR_BTNTEXT), rc);
        moved.OffsetRect(offset);
        EXPECT_EQ(ColorBox(pressed, Color(COLOR_BTNTEXT), rc), moved);
    }
}

TEST_P(EditControlsPaint, SpinButtonFillsAndFrames)
{
    const CRect rc(0, 0, 16, 12);
    struct Case {
        bool bFlat, bHotBorder, bPressed, bHover, bEnabled;
    } cases[] = {
        {false, false, false, false, true}, {false, false, false, true, true}, {false, false, true, false, true},
        {false, false, true, true, true},   {true, false, false, false, true}, {true, false, false, true, true},
        {true, true, false, true, true},    {true, true, true, false, true},   {true, false, true, false, true},
        {false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flat " << c.bFlat << " hot border " << c.bHotBorder << " pressed "
                                        << c.bPressed << " hover " << c.bHover << " enabled " << c.bEnabled);
        mfctest::Canvas canvas(16, 12, kPaper);
        pm().PaintSpinButton(canvas.DC(), rc, true, false, c.bEnabled, c.bFlat, c.bHotBorder, c.bPressed, c.bHover,
                             COLORREF(-1));
        // A disabled button ignores pressed and hover. The last case sets both and must still look
        // idle.
        bool bPressed = c.bPressed && c.bEnabled, bHover = c.bHover && c.bEnabled;
        COLORREF clrFill, clrTopLeft, clrBottomRight;
        bool bBorder;
        if (IsXp()) {
            // In the XP look pressed wins over everything and gives 2003, hover alone gives 1001,
            // and otherwise flat decides between 1000 and the 3D face.
            int nFill = c.bFlat ? 1000 : COLOR_3DFACE;
            if (bHover)
                nFill = bPressed ? 2003 : 1001;
            else if (bPressed)
                nFill = 2003;
            clrFill = Color(nFill);
            clrTopLeft = clrBottomRight = Color((bHover || bPressed || c.bFlat) ? 2004 : COLOR_3DSHADOW);
            // A button that is not flat always has its border. A flat one gets it only when a hot
            // border is asked for and the button is hovered or pressed.
            bBorder = !c.bFlat || (c.bHotBorder && (bPressed || bHover));
        } else {
            clrFill = Color(COLOR_3DFACE);
            if (bPressed) {
                clrTopLeft = Color(1010);
                clrBottomRight = Color(1007);
                // The base look swaps to the sunken pair of colours when pressed, while the fill
                // stays the 3D face.
                bBorder = !c.bFlat || c.bHotBorder;
            } else if (!c.bFlat && bHover) {
                clrTopLeft = Color(1009);
                clrBottomRight = Color(1012);
                bBorder = true;
                CRect inner = rc;
                inner.DeflateRect(1, 1);
                // A raised button under the mouse has a second edge inside the first. The two
                // pixels are opposite corners of that inner rectangle, (1, 1, 15, 11).
                EXPECT_EQ(canvas.Pixel(1, 1), Color(1006));
                EXPECT_EQ(canvas.Pixel(14, 10), Color(1009));
            } else {
                clrTopLeft = Color(1006);
                clrBottomRight = Color(1009);
                // A flat button that is neither pressed nor hovered with a hot border draws no
                // edge, so the fill must reach the outermost pixels.
                bBorder = !c.bFlat || (bHover && c.bHotBorder);
            }
        }
        // The pixel (2, 2) lies just inside an edge two pixels wide, so it shows the fill in the
        // cases with an inner edge too.
        EXPECT_EQ(canvas.Pixel(2, 2), clrFill);
        if (bBorder) {
            EXPECT_EQ(canvas.Pixel(0, 6), clrTopLeft);
            EXPECT_EQ(canvas.Pixel(15, 6), clrBottomRight);
        } else {
            EXPECT_EQ(canvas.Pixel(0, 6), clrFill);
            EXPECT_EQ(canvas.Pixel(15, 6), clrFill);
        }
    }
}

TEST_P(EditControlsPaint, SpinBorderBackgroundAndDurationAnswers)
{
    struct Case {
        // The results are margins held in a RECT and not a rectangle. The side the spin is on gets
        // 3, and a bordered buddy adds 2 on the opposite side. Without a side the buddy's border
        // changes nothing, and with both flags the right one wins.
        bool bRight, bLeft, bBuddyBorder;
        CRect expected;
    } cases[] = {
        {false, false, false, CRect(0, 3, 0, 3)}, {false, false, true, CRect(0, 3, 0, 3)},
        {true, false, false, CRect(0, 3, 3, 3)},  {true, false, true, CRect(2, 3, 3, 3)},
        {false, true, false, CRect(3, 3, 0, 3)},  {false, true, true, CRect(3, 3, 2, 3)},
        {true, true, true, CRect(2, 3, 3, 3)},
    };
    for (const Case& c : cases) {
        // Starting from 9 in every field shows that the function sets all four and keeps nothing
        // of its input.
        RECT rc = {9, 9, 9, 9};
        EXPECT_EQ(CRect(pm().GetSpinBorderRect(rc, c.bRight, c.bLeft, c.bBuddyBorder)), c.expected)
            << c.bRight << c.bLeft << c.bBuddyBorder;
    }

    mfctest::Canvas canvas(20, 20, kPaper);
    EXPECT_TRUE(pm().PaintSpinButtonBackground(canvas.DC(), CRect(0, 0, 20, 20)));
    // Only the left and right edge columns are sampled for colour 1009; the middle must be the
    // plain background.
    EXPECT_EQ(canvas.Pixel(0, 10), Color(1009));
    EXPECT_EQ(canvas.Pixel(19, 10), Color(1009));
    EXPECT_EQ(canvas.Pixel(10, 10), Color(1000));

    EXPECT_EQ(pm().GetDurationSpinWidth(), 15);
    EXPECT_EQ(pm().GetDurationDropDownWidth(), 15);
    RECT margins = {};
    EXPECT_EQ(CRect(pm().GetDurationSpinMargins(margins)), CRect(1, 1, 1, 1));
    margins = RECT{};
    EXPECT_EQ(CRect(pm().GetDurationDropDownMargins(margins)), CRect(1, 1, 1, 1));
    mfctest::Canvas hook(20, 20, kPaper);
    // The hook answers false and must leave every one of the 20 x 20 pixels as it was.
    EXPECT_FALSE(pm().PaintDurationWindowHook(hook.DC(), CRect(0, 0, 20, 20)));
    EXPECT_EQ(hook.Count(kPaper), 400);
}

TEST_P(EditControlsPaint, DurationButtonsAreSpinButtons)
{
    const CRect rc(0, 0, 15, 10);
    // The three bits run through all eight combinations of enabled, pressed and hover.
    for (int nState = 0; nState < 8; ++nState) {
        bool bEnabled = (nState & 1) != 0, bPressed = (nState & 2) != 0, bHover = (nState & 4) != 0;
        mfctest::Canvas spin(15, 10, kPaper), reference(15, 10, kPaper);
        pm().PaintDurationSpinButton(spin.DC(), rc, true, bEnabled, bPressed, bHover);
        // The reference fixes what the duration button leaves out: vertical, not flat, no hot
        // border and no hot colour.
        pm().PaintSpinButton(reference.DC(), rc, true, false, bEnabled, false, false, bPressed, bHover, COLORREF(-1));
        EXPECT_TRUE(DifferenceBox(spin, reference, 15, 10).IsRectEmpty()) << nState;
        mfctest::Canvas drop(15, 10, kPaper), down(15, 10, kPaper);
        pm().PaintDurationDropDownButton(drop.DC(), rc, bEnabled, bPressed, bHover);
        pm().PaintSpinButton(down.DC(), rc, false, false, bEnabled, false, false, bPressed, bHover, COLORREF(-1));
        EXPECT_TRUE(DifferenceBox(drop, down, 15, 10).IsRectEmpty()) << nState;
        // The up and down arrows must differ; otherwise the two comparisons above could pass with
        // the wrong arrow.
        EXPECT_FALSE(DifferenceBox(drop, spin, 15, 10).IsRectEmpty()) << nState;
    }
}

TEST_P(EditControlsPaint, SimplePushButtonIsAPushButtonWithoutText)
{
    const CRect rc(0, 0, 30, 20);
    mfctest::Canvas canvas(30, 20, kPaper), reference(30, 20, kPaper);
    // The two calls list their flags in different orders. Equal canvases tie one list to the other
    // for this combination, so a change to either order has to be followed here.
    EXPECT_TRUE(pm().PaintSimplePushButton(canvas.DC(), rc, true, true, true, true, false, true, true, NULL));
    CExtPaintManager::PushButtonPaintData data(NULL, true, rc, L"", NULL, false, true, false, false, true, false,
                                               false, false, ExtAlign::Middle);
    pm().PaintPushButton(reference.DC(), data);
    EXPECT_TRUE(DifferenceBox(canvas, reference, 30, 20).IsRectEmpty());
}

// ---------------------------------------------------------------- date picker

TEST_P(EditControlsPaint, DatePickerFrameIsFourNestedFrames)
{
    const CRect rc(0, 0, 30, 20);
    mfctest::Canvas canvas(30, 20, kPaper);
    pm().PaintDatePickerFrame(canvas.DC(), rc);
    COLORREF a = Color(COLOR_3DFACE), b = Color(COLOR_3DSHADOW), c = Color(COLOR_3DDKSHADOW);
    struct Ring {
        COLORREF clrTopLeft, clrBottomRight;
    } rings[] = {{a, c}, {kWhite, b}, {a, a}, {b, kWhite}};
    // The rings are listed from the outside in, and each round moves one pixel inwards. Together
    // they take four pixels from each side of the 30 x 20 area.
    CRect r = rc;
    for (const Ring& ring : rings) {
        ExpectRing(canvas, r, ring.clrTopLeft, ring.clrBottomRight, "ring");
        r.DeflateRect(1, 1);
    }
    // Nothing inside the fourth frame.
    EXPECT_EQ(canvas.Pixel(15, 10), kPaper);
}

TEST_P(EditControlsPaint, DatePickerParts)
{
    {
        mfctest::Canvas canvas(30, 20, kPaper);
        pm().PaintDatePickerBorder(canvas.DC(), CRect(2, 2, 28, 18));
        // 26 x 16 is the full area of (2, 2, 28, 18): despite its name the border is a filled
        // rectangle and not an outline.
        EXPECT_EQ(canvas.Count(::GetSysColor(COLOR_BTNSHADOW)), 26 * 16);
    }
    {
        mfctest::Canvas canvas(30, 20, kPaper);
        pm().PaintDatePickerCell(0, 0, 0, 0, canvas.DC(), CRect(0, 0, 30, 20), CRect(1, 1, 29, 19));
        // White at the top left and shadow at the bottom right make the cell look raised.
        ExpectRing(canvas, CRect(0, 0, 30, 20), kWhite, Color(COLOR_3DSHADOW), "cell");
        EXPECT_EQ(canvas.Pixel(15, 10), Color(1000));
    }
    {
        // Without a window the client area gets colour 1000 and the inner
        // part colour 5.
        mfctest::Canvas canvas(30, 20, kPaper);
        // The window argument is left out, so no colours can be asked of a window.
        pm().PaintDatePickerClientArea(canvas.DC(), CRect(0, 0, 30, 20), CRect(5, 5, 25, 15));
        EXPECT_EQ(canvas.Pixel(1, 1), Color(1000));
        EXPECT_EQ(canvas.Pixel(15, 10), Color(COLOR_WINDOW));
    }
    {
        mfctest::Canvas canvas(60, 20, kPaper), reference(60, 20, kPaper);
        // Without a font, the button has to equal a push button painted from a record with the
        // same text.
        pm().PaintDatePickerButton(canvas.DC(), CRect(0, 0, 60, 20), 0, L"Today", true, true, false, true, NULL);
        CExtPaintManager::PushButtonPaintData data(NULL, true, CRect(0, 0, 60, 20), L"Today", NULL, true, true,
                                                   false, false, true, true, false, false, 9);
        pm().PaintPushButton(reference.DC(), data);
        EXPECT_TRUE(DifferenceBox(canvas, reference, 60, 20).IsRectEmpty());
    }
}

// ---------------------------------------------------------------- size grip

TEST_P(EditControlsPaint, SizeGripDrawsThreeGroupsOfLines)
{
    // One rectangle has its right edge before its left, the other its bottom above its top. Both
    // must draw nothing at all.
    for (CRect inverted : {CRect(20, 0, 0, 20), CRect(0, 20, 20, 0)}) {
        mfctest::Canvas canvas(20, 20, kPaper);
        pm().PaintResizingGrip(canvas.DC(), inverted);
        EXPECT_EQ(canvas.Count(kPaper), 400);
    }
    mfctest::Canvas canvas(20, 20, kPaper);
    pm().PaintResizingGrip(canvas.DC(), CRect(0, 0, 20, 20));
    // Each line starts on the bottom row at right - 2 - j.
    std::string row;
    // The bottom row is written as letters so that a failure shows the pattern at once; '?' marks
    // a colour that belongs to none of the lines.
    for (int x = 0; x < 20; ++x) {
        COLORREF clr = canvas.Pixel(x, 19);
        row += clr == Color(COLOR_3DSHADOW) ? 'D' : clr == Color(COLOR_WINDOW) ? 'L' : clr == kPaper ? '.' : '?';
    }
    // Read from the right: j = 0 and 1 are dark, 2 is light and 3 is a gap, and this repeats every
    // four pixels for three groups.
    EXPECT_EQ(row, "........LDD.LDD.LDD.");
    // And runs up to the right.
    EXPECT_EQ(canvas.Pixel(19, 18), Color(COLOR_3DSHADOW));
    // The outermost light line starts at (8, 19) and rises one pixel per column, so it meets the
    // right edge at (19, 8). The point (10, 10) lies beyond it and stays empty.
    EXPECT_EQ(canvas.Pixel(19, 8), Color(COLOR_WINDOW));
    EXPECT_EQ(canvas.Pixel(10, 10), kPaper);
}

// ---------------------------------------------------------------- group box

// A window whose enabled state chooses the theme state.
class GroupBoxWindow {
public:
    // The window is created without WS_VISIBLE and never shown; it serves as a source of the
    // enabled state and as the owner of a theme handle.
    GroupBoxWindow() { m_wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 60, 40, NULL, NULL); }
    ~GroupBoxWindow() { m_wnd.DestroyWindow(); }
    CWnd m_wnd;
};

TEST_P(EditControlsPaint, GroupBoxFrame)
{
    const CRect rc(0, 0, 60, 40);
    bool bThemed = g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true);
    // Ties the themed branch to the modes with bindings. Without this check a system with themes
    // off would quietly test the unthemed branch in every mode.
    EXPECT_EQ(bThemed, GetParam().bBindings);
    GroupBoxWindow window;
    ASSERT_NE(window.m_wnd.GetSafeHwnd(), nullptr);
    for (bool bEnabled : {true, false}) {
        window.m_wnd.EnableWindow(bEnabled);
        mfctest::Canvas canvas(60, 40, kPaper), reference(60, 40, kPaper);
        EXPECT_TRUE(pm().PaintGroupBoxFrame(canvas.DC(), rc, COLORREF(-1), &window.m_wnd));
        if (bThemed) {
            CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
            // The reference is drawn by the theme functions directly, through the same bound
            // pointers, and the handle opened here is closed again below.
            HTHEME hTheme = theme.m_pfnOpenThemeData(window.m_wnd.GetSafeHwnd(), L"BUTTON");
            ASSERT_NE(hTheme, nullptr);
            theme.m_pfnDrawThemeBackground(hTheme, reference.Handle(), BP_GROUPBOX,
                                           bEnabled ? GBS_NORMAL : GBS_DISABLED, &rc, &rc);
            theme.m_pfnCloseThemeData(hTheme);
            EXPECT_TRUE(DifferenceBox(canvas, reference, 60, 40).IsRectEmpty()) << bEnabled;
            // Also rules out a theme that draws nothing, for which both canvases would be equal
            // but blank.
            EXPECT_LT(canvas.Count(kPaper), 60 * 40);
        } else {
            // The etched look comes from two rings with the same two colours in opposite order.
            ExpectRing(canvas, rc, Color(1032), Color(COLOR_WINDOW), "outer");
            ExpectRing(canvas, CRect(1, 1, 59, 39), Color(COLOR_WINDOW), Color(1032), "inner");
            EXPECT_EQ(canvas.Pixel(30, 20), kPaper);
        }
    }
    // An explicit colour: a rounded rectangle when themed, the etched
    // frame in that colour otherwise.
    mfctest::Canvas canvas(60, 40, kPaper);
    EXPECT_TRUE(pm().PaintGroupBoxFrame(canvas.DC(), rc, kRed, NULL));
    EXPECT_EQ(canvas.Pixel(0, 20), kRed);
    EXPECT_EQ(canvas.Pixel(30, 0), kRed);
    if (bThemed) {
        // The empty corner shows the rounding, and the paper at x = 1 shows a single line.
        // Unthemed, the corner is drawn and a second ring follows inside.
        EXPECT_EQ(canvas.Pixel(0, 0), kPaper);
        EXPECT_EQ(canvas.Pixel(1, 20), kPaper);
    } else {
        EXPECT_EQ(canvas.Pixel(0, 0), kRed);
        EXPECT_EQ(canvas.Pixel(1, 20), Color(COLOR_WINDOW));
    }
    EXPECT_EQ(canvas.Pixel(30, 20), kPaper);
}

TEST_P(EditControlsPaint, GroupBoxCaption)
{
    const CRect rc(0, 0, 80, 20);
    bool bThemed = g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true);
    GroupBoxWindow window;
    for (bool bEnabled : {true, false}) {
        mfctest::Canvas canvas(80, 20, kPaper), reference(80, 20, kPaper);
        SetOddDcState(canvas.Handle());
        DcState before(canvas.Handle());
        // The caption painter answers false although it draws, unlike the frame painter, which
        // answers true. Both answers are pinned down by these tests.
        EXPECT_FALSE(pm().PaintGroupBoxCaption(canvas.DC(), L"Group", COLORREF(-1), pm().FontAt(3),
                                               DT_SINGLELINE | DT_LEFT | DT_TOP, bEnabled, rc, &window.m_wnd));
        EXPECT_TRUE(DcState(canvas.Handle()) == before);
        // The reference needs the same font in its DC, because the drawing functions below use
        // whatever is selected there.
        HGDIOBJ hOld = ::SelectObject(reference.Handle(), pm().FontAt(3).GetSafeHandle());
        ::SetBkMode(reference.Handle(), TRANSPARENT);
        // A copy is used because DrawText takes a rectangle it may write to.
        RECT rcText = rc;
        if (bThemed) {
            CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
            HTHEME hTheme = theme.m_pfnOpenThemeData(window.m_wnd.GetSafeHwnd(), L"BUTTON");
            ASSERT_NE(hTheme, nullptr);
            theme.m_pfnDrawThemeText(hTheme, reference.Handle(), BP_GROUPBOX, bEnabled ? GBS_NORMAL : GBS_DISABLED,
                                     L"Group", -1, DT_SINGLELINE | DT_LEFT | DT_TOP, 0, &rcText);
            theme.m_pfnCloseThemeData(hTheme);
        } else {
            ::SetTextColor(reference.Handle(), Color(bEnabled ? COLOR_BTNTEXT : 1017));
            ::DrawText(reference.Handle(), L"Group", -1, &rcText, DT_SINGLELINE | DT_LEFT | DT_TOP);
        }
        ::SelectObject(reference.Handle(), hOld);
        EXPECT_TRUE(DifferenceBox(canvas, reference, 80, 20).IsRectEmpty()) << bEnabled;
        EXPECT_LT(canvas.Count(kPaper), 80 * 20);
    }
    // A known colour draws as unthemed, in that colour.
    mfctest::Canvas canvas(80, 20, kPaper);
    // Neither a font nor a window is passed, so the painter has to manage without both.
    EXPECT_FALSE(pm().PaintGroupBoxCaption(canvas.DC(), L"Group", kRed, NULL, DT_SINGLELINE, true, rc, NULL));
    EXPECT_GT(canvas.Count(kRed), 0);
}

// ---------------------------------------------------------------- leaks

// Every edit-like kind in every state, with helpers of each kind.
class EditControlsPainter {
public:
    // The window stays disabled for the whole run, so the group boxes that get it take the
    // disabled path and those without a window the other.
    explicit EditControlsPainter(CExtPaintManager& pm) : m_pm(pm) { m_window.m_wnd.EnableWindow(FALSE); }

    // One pass over every state of every kind.
    void PaintAll(CDC& dc)
    {
        const CRect rc(4, 4, 64, 26);
        // Five bits cover every combination of the frame's flags. Bit 16 sets read-only and also
        // brings in the edit as helper, so half the rounds take the path that asks an object for
        // its background.
        for (int n = 0; n < 32; ++n) {
            FrameData frame(n & 16 ? (CObject*)&m_edit : NULL, rc, (n & 1) != 0, (n & 2) != 0, (n & 4) != 0,
                            (n & 8) != 0, (n & 16) != 0);
            m_pm.PaintControlFrame(dc, frame);
        }
        CObject* helpers[] = {NULL, &m_menu, &m_combo};
        for (CObject* pHelper : helpers)
            for (int n = 0; n < 32; ++n) {
                ComboData combo(pHelper, rc, (n & 1) != 0, (n & 2) != 0, (n & 4) != 0, (n & 8) != 0);
                // Bit 16 changes two settings at once: it drops the outer border and gives a hot
                // border colour.
                combo.m_bNoOuterBorder = (n & 16) != 0;
                combo.m_clrHotBorder = (n & 16) ? RGB(9, 9, 9) : COLORREF(-1);
                m_pm.PaintComboBoxButton(dc, combo);
            }
        for (int n = 0; n < 16; ++n) {
            // Bit 8 controls both the text and the enabled flag, so a null text goes with a
            // disabled field.
            FieldData field(&m_field, (n & 8) ? L"Field" : NULL, rc, CRect(6, 6, 40, 24), (n & 1) != 0,
                            (n & 2) != 0, (n & 4) != 0, (n & 8) != 0);
            m_pm.PaintTextField(dc, field);
        }
        // Eight bits for the seven flags and the last argument: 256 buttons per pass.
        for (int n = 0; n < 256; ++n)
            m_pm.PaintSpinButton(dc, CRect(2, 2, 18, 14), (n & 1) != 0, (n & 2) != 0, (n & 4) != 0, (n & 8) != 0,
                                 (n & 16) != 0, (n & 32) != 0, (n & 64) != 0, (n & 128) ? RGB(1, 1, 1) : 0);
        m_pm.PaintSpinButtonBackground(dc, rc);
        for (int n = 0; n < 8; ++n) {
            m_pm.PaintDurationSpinButton(dc, CRect(2, 2, 17, 12), true, (n & 1) != 0, (n & 2) != 0, (n & 4) != 0);
            m_pm.PaintDurationDropDownButton(dc, CRect(2, 12, 17, 22), (n & 1) != 0, (n & 2) != 0, (n & 4) != 0);
            m_pm.PaintSimplePushButton(dc, rc, true, false, false, (n & 1) != 0, (n & 2) != 0, false, (n & 4) != 0,
                                       NULL);
            // Bit 1 switches between a font of the manager's and none, so both ways of choosing a
            // font are used.
            m_pm.PaintDatePickerButton(dc, rc, 0, L"Today", (n & 1) != 0, true, (n & 2) != 0, (n & 4) != 0,
                                       (n & 1) ? (HFONT)m_pm.FontAt(3) : NULL, NULL);
        }
        m_pm.PaintDatePickerBorder(dc, rc);
        m_pm.PaintDatePickerClientArea(dc, rc, CRect(8, 8, 40, 20), &m_window.m_wnd);
        m_pm.PaintDatePickerFrame(dc, rc);
        m_pm.PaintDatePickerCell(1, 2, 3, 4, dc, CRect(6, 6, 20, 20), CRect(7, 7, 19, 19));
        m_pm.PaintResizingGrip(dc, rc);
        for (COLORREF clr : {COLORREF(-1), RGB(200, 0, 0)})
            for (CWnd* pWnd : {(CWnd*)NULL, &m_window.m_wnd}) {
                m_pm.PaintGroupBoxFrame(dc, rc, clr, pWnd);
                // The low bit of the colour picks the font: COLORREF(-1) is odd and goes with
                // none, while RGB(200, 0, 0) is even and goes with font 3.
                m_pm.PaintGroupBoxCaption(dc, L"Group", clr, (clr & 1) ? NULL : (HFONT)m_pm.FontAt(3),
                                          DT_SINGLELINE, pWnd == NULL, rc, pWnd);
            }
    }

private:
    // Held by reference, so the manager has to outlive the painter.
    CExtPaintManager& m_pm;
    CExtEdit m_edit;
    CExtPopupMenuWnd m_menu;
    CExtComboBoxBase m_combo;
    CExtBarTextFieldButton m_field;
    GroupBoxWindow m_window;
};

TEST_P(EditControlsPaint, DrawsNothingOutsideTheClip)
{
    mfctest::Canvas canvas(70, 30, kPaper);
    EditControlsPainter painter(pm());
    // The largest rectangle painted ends at (64, 26) and its outer ring one pixel further, so this
    // corner lies outside everything. GDI blocks the rest, and any coloured pixel therefore comes
    // from drawing beyond the given rectangle.
    HRGN hClip = ::CreateRectRgn(67, 27, 70, 30);
    ::SelectClipRgn(canvas.Handle(), hClip);
    painter.PaintAll(canvas.DC());
    ::SelectClipRgn(canvas.Handle(), NULL);
    ::DeleteObject(hClip);
    EXPECT_EQ(canvas.Count(kPaper), 70 * 30);
    // Off the canvas, the two group box painters must still give their usual answers.
    EXPECT_TRUE(pm().PaintGroupBoxFrame(canvas.DC(), CRect(-20, -20, -10, -10), COLORREF(-1)));
    EXPECT_FALSE(pm().PaintGroupBoxCaption(canvas.DC(), L"Group", COLORREF(-1), NULL, DT_SINGLELINE, true,
                                           CRect(-20, -20, -10, -10), NULL));
}

TEST_P(EditControlsPaint, LeavesTheDcAndTheObjectCountAsItFoundThem)
{
    mfctest::Canvas canvas(70, 30, kPaper);
    EditControlsPainter painter(pm());
    SetOddDcState(canvas.Handle());
    ::SetTextAlign(canvas.Handle(), TA_LEFT | TA_TOP);
    // The snapshot follows the last change of settings, so it describes exactly the state the
    // painters are given.
    DcState before(canvas.Handle());
    // The clip is one pixel smaller than the canvas on each side, so a painter that removed it or
    // replaced it by the full area would be noticed.
    HRGN hClip = ::CreateRectRgn(1, 1, 69, 29);
    ::SelectClipRgn(canvas.Handle(), hClip);
    painter.PaintAll(canvas.DC());
    EXPECT_TRUE(DcState(canvas.Handle()) == before);
    // GetClipRgn fills an existing region, so one has to be created first. It returns 1 only if
    // the DC still has a clip region.
    HRGN hAfter = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(::GetClipRgn(canvas.Handle(), hAfter), 1);
    EXPECT_TRUE(::EqualRgn(hAfter, hClip));
    ::DeleteObject(hAfter);
    ::SelectClipRgn(canvas.Handle(), NULL);
    ::DeleteObject(hClip);

    // The count is taken after one full pass, so objects made once on first use and then kept are
    // already included and are not mistaken for leaks.
    int nObjects = qlmtest::CountGdiObjects();
    ASSERT_GT(nObjects, 0);
    // Repeating the pass turns even one object lost per pass into a difference of 500.
    for (int i = 0; i < 500; ++i)
        painter.PaintAll(canvas.DC());
    EXPECT_EQ(qlmtest::CountGdiObjects(), nObjects);
}

// ---------------------------------------------------------------- picture

void FillCell(mfctest::Canvas& canvas, const RECT& rc, COLORREF clr)
{
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(canvas.Handle(), &rc, hBrush);
    ::DeleteObject(hBrush);
}

TEST(EditControlsPictures, SheetOfStates)
{
    // Twelve columns of 72 and four bands of three rows of 30 make a sheet of 864 x 360 pixels.
    const int cellX = 72, cellY = 30, columns = 12, bands = 4, rowsPerBand = 3;
    mfctest::Canvas canvas(cellX * columns, cellY * rowsPerBand * bands, RGB(255, 255, 255));
    CExtEdit edit;
    CExtBarTextFieldButton field;
    CExtPopupMenuWnd menu;
    for (int band = 0; band < bands; ++band) {
        // The low bit of the band selects the bindings and the upper half selects the other
        // manager. The bindings come first, so they are in place when the manager is made and
        // outlast it at the end of the round.
        painttest::ScopedBindings bindings((band & 1) ? painttest::PresentBindings() : painttest::AbsentBindings());
        std::unique_ptr<CExtPaintManager> pPm = MakeManager(band >= 2);
        CExtPaintManager& pm = *pPm;
        // Fills a cell with the skin's background and returns the area inside a margin of 4. It
        // must run before anything is painted in that cell. Band 1, row 2, column 3 starts at y =
        // 150 and returns (220, 154, 284, 176).
        auto cell = [&](int row, int col) {
            int y = (band * rowsPerBand + row) * cellY;
            CRect rc(col * cellX + 4, y + 4, (col + 1) * cellX - 4, y + cellY - 4);
            FillCell(canvas, CRect(col * cellX, y, (col + 1) * cellX, y + cellY), pm.GetColor(1000));
            return rc;
        };
        // Row 0: control frames and combo buttons.
        int col = 0;
        // Bit 1 is hover and bit 2 is focus, which gives four enabled frames; the cell after them
        // shows both flags on a disabled one.
        for (int n : {0, 1, 2, 3}) {
            FrameData data(&edit, cell(0, col++), true, (n & 1) != 0, true, (n & 2) != 0, false);
            pm.PaintControlFrame(canvas.DC(), data);
        }
        {
            FrameData data(&edit, cell(0, col++), true, true, false, true, false);
            pm.PaintControlFrame(canvas.DC(), data);
        }
        for (int n : {0, 1, 2, 3, 4, 5}) {
            // idle, hover, pressed, disabled, in a menu, button at the left
            ComboData data(n == 4 ? &menu : NULL, cell(0, col++), n == 1, n == 2, n != 3, n == 5);
            pm.PaintComboBoxButton(canvas.DC(), data);
        }
        {
            CRect rc = cell(0, col++);
            // The grip sits in the cell's lower right corner, where it would be in a window, and
            // fills the twelfth and last column of this row.
            pm.PaintResizingGrip(canvas.DC(), CRect(rc.right - 16, rc.bottom - 16, rc.right, rc.bottom));
        }
        // Row 1: text fields, plain and combo, and the date picker.
        col = 0;
        for (int n = 0; n < 8; ++n) {
            bool bCombo = n >= 4;
            int s = n % 4; // idle, hover, pressed, disabled
            CRect rc = cell(1, col++);
            // The text area of a combo field leaves room for the button, because the XP look adds
            // the button's width to it again.
            CRect text(rc.left + 2, rc.top + 2, rc.right - 2 - (bCombo ? pm.GetDropDownButtonWidth() : 0),
                       rc.bottom - 2);
            FieldData data(&field, L"Text", rc, text, bCombo, s == 1, s == 2, s != 3);
            pm.PaintTextField(canvas.DC(), data);
        }
        pm.PaintDatePickerFrame(canvas.DC(), cell(1, col++));
        {
            CRect rc = cell(1, col++);
            pm.PaintDatePickerCell(0, 0, 0, 0, canvas.DC(), rc, CRect(rc.left + 1, rc.top + 1, rc.right - 1,
                                                                       rc.bottom - 1));
        }
        pm.PaintDatePickerButton(canvas.DC(), cell(1, col++), 0, L"Today", true, true, false, true, NULL, NULL);
        {
            CRect rc = cell(1, col++);
            // The frame starts 6 pixels lower than the cell's area and the caption is 12 high, so
            // the top line runs through the middle of the text as in a real group box.
            pm.PaintGroupBoxFrame(canvas.DC(), CRect(rc.left, rc.top + 6, rc.right, rc.bottom), COLORREF(-1), NULL);
            pm.PaintGroupBoxCaption(canvas.DC(), L"Group", COLORREF(-1), pm.FontAt(3), DT_SINGLELINE, true,
                                    CRect(rc.left + 6, rc.top, rc.right, rc.top + 12), NULL);
        }
        // Row 2: spin buttons in their states, duration buttons.
        col = 0;
        // Enabled comes first here, in the order PaintSpinButton takes its arguments; the table in
        // SpinButtonFillsAndFrames has it last.
        struct Spin {
            bool bEnabled, bFlat, bHotBorder, bPressed, bHover;
        } spins[] = {{true, false, false, false, false}, {true, false, false, false, true},
                     {true, false, false, true, true},   {false, false, false, false, false},
                     {true, true, false, false, false},  {true, true, true, false, true},
                     {true, true, true, true, false}};
        for (const Spin& s : spins) {
            CRect rc = cell(2, col++);
            // The up and down buttons share the left 18 pixels, split at the middle, and the
            // sideways one stands 6 pixels to their right. Pressed and hover go to the up and
            // sideways buttons only, so a neutral down button is there to compare with.
            CRect up(rc.left, rc.top, rc.left + 18, rc.CenterPoint().y);
            CRect down(rc.left, rc.CenterPoint().y, rc.left + 18, rc.bottom);
            CRect left(rc.left + 24, rc.top, rc.left + 40, rc.bottom);
            pm.PaintSpinButton(canvas.DC(), up, true, false, s.bEnabled, s.bFlat, s.bHotBorder, s.bPressed, s.bHover,
                               RGB(1, 1, 1));
            pm.PaintSpinButton(canvas.DC(), down, false, false, s.bEnabled, s.bFlat, s.bHotBorder, false, false,
                               COLORREF(-1));
            pm.PaintSpinButton(canvas.DC(), left, true, true, s.bEnabled, s.bFlat, s.bHotBorder, s.bPressed,
                               s.bHover, COLORREF(-1));
        }
        {
            // The upper button is hovered and the lower one is hovered and pressed, with an idle
            // drop-down button beside them.
            CRect rc = cell(2, col++);
            pm.PaintDurationSpinButton(canvas.DC(), CRect(rc.left, rc.top, rc.left + 15, rc.CenterPoint().y), true,
                                       true, false, true);
            pm.PaintDurationSpinButton(canvas.DC(), CRect(rc.left, rc.CenterPoint().y, rc.left + 15, rc.bottom),
                                       false, true, true, true);
            pm.PaintDurationDropDownButton(canvas.DC(), CRect(rc.left + 20, rc.top, rc.left + 35, rc.bottom), true,
                                           false, false);
        }
        pm.PaintSpinButtonBackground(canvas.DC(), cell(2, col++));
        // This is the tenth cell of the row; the last two columns keep the sheet's white.
        pm.PaintSimplePushButton(canvas.DC(), cell(2, col++), true, false, false, true, false, false, true, NULL);
    }
    // Writing the file is all that is checked automatically; how the states look is left to the
    // person who opens it.
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"paint", L"edit-controls.png"), canvas.Handle(),
                                        cellX * columns, cellY * rowsPerBand * bands, 2));
}

}  // namespace
