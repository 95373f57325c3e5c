// Push-button painting in the classic and the flat look: frames and fills
// per state, the drop-down part, text placement, focus, icons on buttons,
// and that painting leaves the DC and the GDI object count as it found them.
#include "ButtonPaintTestSupport.h"
#include "PlainColors.h"

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtColor.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"

namespace {

using namespace buttontest;
// Paints push buttons into small off-screen canvases and checks the pixels. A test fills a
// PushData record, hands it to a paint manager and then reads single pixels, colour counts or
// bounding boxes, or compares with a second canvas that differs in one setting. The parameterized
// tests run once per entry of kAllModes, with IsXp() choosing between the expectations of the
// classic and the flat look. Ribbon helpers, icon placement and the state of the DC are covered
// through the same records.
typedef CExtPaintManager::PushButtonPaintData PushData;

using plaincolors::kRed;
using plaincolors::kWhite;

// Builds a horizontal, enabled button without icon, helper or border flag, its text centred both
// ways (1 | 8). The other state flags start false, so a test switches on just what it examines.
PushData Button(const RECT& rc, LPCTSTR pszText = L"", bool bFlat = false)
{
    return PushData(NULL, true, rc, pszText, NULL, bFlat, false, false, false, true, false, false, false, 1 | 8);
}

// pm() is the manager under test. Expected values have to be chosen by IsXp() wherever the two
// looks differ.
class PushButtonPaint : public ModeTest {};
INSTANTIATE_TEST_SUITE_P(Modes, PushButtonPaint, testing::ValuesIn(kAllModes), ModeName);

TEST_P(PushButtonPaint, EmptyButtonDrawsNothing)
{
    // No width, no height, and both sides inverted. Text, focus and the drop-down are switched on
    // as well, so that a part drawn without regard to the empty rectangle would leave a mark.
    for (CRect rc : {CRect(5, 5, 5, 20), CRect(5, 5, 30, 5), CRect(30, 20, 5, 5)}) {
        mfctest::Canvas canvas(40, 30, kPaper);
        PushData data = Button(rc, L"Text");
        data.m_bFocused = true;
        data.m_nFocusMode = 1;
        data.m_bDropDown = true;
        pm().PaintPushButton(canvas.DC(), data);
        EXPECT_EQ(canvas.Count(kPaper), 40 * 30);
    }
}

TEST_P(PushButtonPaint, DisabledButtonShowsNoHoverAndNoFocus)
{
    const CRect rc(0, 0, 60, 24);
    mfctest::Canvas painted(60, 24, kPaper), plain(60, 24, kPaper);
    PushData data = Button(rc, L"OK");
    data.m_bEnabled = false;
    // These three flags contradict the disabled state. The painter receives the record by
    // reference and clears them in it, which the checks after the call rely on.
    data.m_bHover = true;
    data.m_bFocused = true;
    data.m_bIndeterminate = true;
    pm().PaintPushButton(painted.DC(), data);
    EXPECT_FALSE(data.m_bHover);
    EXPECT_FALSE(data.m_bFocused);
    EXPECT_FALSE(data.m_bIndeterminate);

    PushData reference = Button(rc, L"OK");
    reference.m_bEnabled = false;
    pm().PaintPushButton(plain.DC(), reference);
    // The reference never had the flags set, so an empty difference box means that they left no
    // trace in the pixels.
    EXPECT_TRUE(DifferenceBox(painted, plain, 60, 24).IsRectEmpty());
    // The idle fill, not the hover fill.
    COLORREF clrIdle = IsXp() ? Color(COLOR_3DFACE) : Color(1000);
    EXPECT_EQ(painted.Pixel(3, 3), clrIdle);
}

TEST_P(PushButtonPaint, DropDownPartSharesOneColumnWithTheMainPart)
{
    // The parts are 29 and 12 columns wide, 41 together on a 40-column button, because one column
    // belongs to both: 28 from left to right, 11 from right to left.
    struct Case {
        bool bRightToLeft;
        int nMainLeft, nMainRight; // columns of the main part's frame
        int nDropLeft, nDropRight; // columns of the drop-down part's frame
    } cases[] = {{false, 0, 28, 28, 39}, {true, 11, 39, 0, 11}};
    for (const Case& c : cases) {
        mfctest::Canvas canvas(40, 20, kPaper);
        PushData data = Button(CRect(0, 0, 40, 20));
        data.m_bDropDown = true;
        data.m_bSeparatedDropDown = true;
        data.m_bForceRightToLeft = c.bRightToLeft;
        pm().PaintPushButton(canvas.DC(), data);

        // The two edge colours differ in the classic look, which shows whose frame wins the shared
        // column. Column 28 has the main part's right-edge colour, and column 11, when mirrored,
        // its left-edge colour, so the main part's frame is the one seen.
        COLORREF clrLight = IsXp() ? Color(COLOR_3DSHADOW) : Color(1006);
        COLORREF clrShadow = IsXp() ? Color(COLOR_3DSHADOW) : Color(1009);
        EXPECT_EQ(canvas.Pixel(c.nMainLeft, 10), clrLight) << c.bRightToLeft;
        EXPECT_EQ(canvas.Pixel(c.nMainRight, 10), clrShadow) << c.bRightToLeft;
        // 29 + 12 pixels over 40 columns.
        EXPECT_EQ(c.nMainRight - c.nMainLeft + 1, 29);
        EXPECT_EQ(c.nDropRight - c.nDropLeft + 1, 12);
        // Probes the top and bottom edges in the middle of the drop-down part, at column 33 or,
        // mirrored, column 5, away from both corners.
        EXPECT_EQ(canvas.Pixel((c.nDropLeft + c.nDropRight) / 2, 0), clrLight) << c.bRightToLeft;
        EXPECT_EQ(canvas.Pixel((c.nDropLeft + c.nDropRight) / 2, 19), clrShadow) << c.bRightToLeft;

        // The 5 x 3 arrow, centred in the drop-down part; right to left the
        // flat look widens the part's even width by one pixel first.
        COLORREF clrArrow = IsXp() ? Color(COLOR_BTNTEXT) : Color(1015);
        // Left to right this is 28 + 3 = 31. Mirrored it is 0 + 3 = 3 in the classic look and,
        // with the widened part, 0 + 4 = 4 in the flat look.
        int nArrowLeft = c.nDropLeft + (12 - 5) / 2;
        if (c.bRightToLeft && IsXp())
            nArrowLeft = c.nDropLeft + (13 - 5) / 2;
        // The search leaves out the part's frame, so frame pixels cannot widen the box. The
        // arrow's top is (20 - 3) / 2 = 8 and its bottom 8 + 3 = 11.
        EXPECT_EQ(ColorBox(canvas, clrArrow, CRect(c.nDropLeft + 1, 1, c.nDropRight, 19)),
                  CRect(nArrowLeft, 8, nArrowLeft + 5, 11))
            << c.bRightToLeft;
    }
}

TEST_P(PushButtonPaint, FocusWithoutTextOnlyInFocusModeOne)
{
    const CRect rc(0, 0, 60, 24);
    // An unfocused twin serves as the background: whatever differs from it was drawn for the
    // focus.
    mfctest::Canvas unfocused(60, 24, kPaper);
    PushData reference = Button(rc);
    pm().PaintPushButton(unfocused.DC(), reference);
    for (int nMode : {0, 1}) {
        mfctest::Canvas canvas(60, 24, kPaper);
        PushData data = Button(rc);
        data.m_bFocused = true;
        data.m_nFocusMode = nMode;
        pm().PaintPushButton(canvas.DC(), data);
        CRect box = DifferenceBox(canvas, unfocused, 60, 24);
        if (nMode == 0) {
            EXPECT_TRUE(box.IsRectEmpty()) << nMode;
            continue;
        }
        // The content rectangle shrunk by 2.
        EXPECT_EQ(box.left, 2);
        EXPECT_EQ(box.top, 2);
        // The whole rectangle would be (2, 2) - (58, 22). The right and bottom ends may each fall
        // one pixel short.
        EXPECT_GE(box.right, 57);
        EXPECT_LE(box.right, 58);
        EXPECT_GE(box.bottom, 21);
        EXPECT_LE(box.bottom, 22);
    }
}

TEST_P(PushButtonPaint, PressedTextMovesOnlyInTheClassicLook)
{
    const CRect rc(0, 0, 80, 24);
    CRect boxes[2];
    for (int nPressed = 0; nPressed < 2; ++nPressed) {
        mfctest::Canvas canvas(80, 24, kPaper);
        PushData data = Button(rc, L"Hello");
        data.m_bPressed = nPressed != 0;
        // Red text on a white fill lets ColorBox find the letters by their exact colour, apart
        // from the frame.
        data.m_clrTextNormal = kRed;
        data.m_clrBackground = kWhite;
        pm().PaintPushButton(canvas.DC(), data);
        boxes[nPressed] = ColorBox(canvas, kRed, rc);
        // Without this check, text that was never drawn would give two empty boxes, and the flat
        // look would pass.
        ASSERT_FALSE(boxes[nPressed].IsRectEmpty());
    }
    CRect expected = boxes[0];
    // The classic look shifts pressed text one pixel right and down; in the flat look both boxes
    // must be equal.
    if (!IsXp())
        expected.OffsetRect(1, 1);
    EXPECT_EQ(boxes[1], expected);
}

// The caption runs downwards, so the underline of the marked letter becomes a vertical line to the
// left of the letters. The test works out its column and its first and last row from text extents
// and checks that column pixel by pixel.
TEST_P(PushButtonPaint, VerticalCaptionMarksItsMnemonicWithALine)
{
    const CRect rc(0, 0, 24, 80);
    mfctest::Canvas canvas(24, 80, kPaper);
    PushData data = Button(rc, L"Ab&cd");
    data.m_bHorizontal = false;
    data.m_clrTextNormal = kRed;
    data.m_clrBackground = kWhite;
    pm().PaintPushButton(canvas.DC(), data);

    // Measured in the horizontal font, then turned; centred both ways (code
    // 1 | 8), then one pixel right.
    HGDIOBJ hOld = ::SelectObject(canvas.Handle(), (HFONT)pm().FontAt(3));
    // The extents of "Abcd", "Ab" and "Abc". The ampersand is left out because it is not drawn,
    // and the marked "c" lies between the last two.
    SIZE text, before, through;
    ::GetTextExtentPoint32W(canvas.Handle(), L"Abcd", 4, &text);
    ::GetTextExtentPoint32W(canvas.Handle(), L"Abcd", 2, &before);
    ::GetTextExtentPoint32W(canvas.Handle(), L"Abcd", 3, &through);
    ::SelectObject(canvas.Handle(), hOld);
    // With a text height of 14, for example, the line is in column (24 - 14) / 2 + 1 = 6.
    int nLineX = (24 - text.cy) / 2 + 1;
    // The text's width becomes its height on the button: a width of 26 would start it in row (80 -
    // 26) / 2 = 27.
    int nTop = (80 - text.cx) / 2;
    for (int y = 0; y < 80; ++y) {
        bool bOnLine = y >= nTop + before.cx && y < nTop + through.cx;
        // Checked both ways: the line must be unbroken over the marked letter, and no other red
        // may appear in this column.
        EXPECT_EQ(canvas.Pixel(nLineX, y) == kRed, bOnLine) << y;
    }
    // The letters are there, beside the line.
    // The letters beside it (turned glyphs may reach a pixel further).
    CRect letters = ColorBox(canvas, kRed, CRect(nLineX + 1, 0, 24, 80));
    EXPECT_GE(letters.top, nTop - 1);
    EXPECT_LE(letters.bottom, nTop + text.cx + 1);
    EXPECT_LE(letters.right, nLineX + 1 + text.cy);
}

TEST_P(PushButtonPaint, ClassicFramesAndFlatLook)
{
    const int cx = 30, cy = 20;
    const CRect rc(0, 0, cx, cy);
    // The last two flags matter for the comparison: the flat rows set bDrawBorder, yet the idle
    // one must still show no frame.
    struct State {
        const char* name;
        bool bFlat, bHover, bPressed, bDrawBorder, bDefault;
    } states[] = {
        {"idle", false, false, false, false, false},       {"hovered", false, true, false, false, false},
        {"pressed", false, false, true, false, false},     {"flat idle", true, false, false, true, false},
        {"flat hovered", true, true, false, true, false},  {"default", false, false, false, false, true},
    };
    for (const State& s : states) {
        mfctest::Canvas canvas(cx, cy, kPaper);
        PushData data = Button(rc, L"", s.bFlat);
        data.m_bHover = s.bHover;
        data.m_bPressed = s.bPressed;
        data.m_bDrawBorder = s.bDrawBorder;
        data.m_bDefault = s.bDefault;
        pm().PaintPushButton(canvas.DC(), data);
        // The two corners stand for the frame's two edge colours, and (5, 5) lies well inside it,
        // on the fill.
        COLORREF topLeft = canvas.Pixel(0, 0), bottomRight = canvas.Pixel(cx - 1, cy - 1);
        COLORREF inner = canvas.Pixel(5, 5);
        if (!IsXp()) {
            // Pressed is tested first, since it decides both the frame and the fill in the classic
            // look.
            if (s.bPressed) {
                EXPECT_EQ(topLeft, Color(1010)) << s.name;
                EXPECT_EQ(bottomRight, Color(1007)) << s.name;
                EXPECT_EQ(inner, Color(1001)) << s.name;
            } else if (s.bHover && !s.bFlat) {
                EXPECT_EQ(topLeft, Color(1009)) << s.name;
                EXPECT_EQ(bottomRight, Color(1012)) << s.name;
                // Hovering a button that is not flat gives a frame two pixels thick, so the second
                // ring is probed as well, one pixel in from each corner.
                EXPECT_EQ(canvas.Pixel(1, 1), Color(1006)) << s.name;
                EXPECT_EQ(canvas.Pixel(cx - 2, cy - 2), Color(1009)) << s.name;
                EXPECT_EQ(inner, Color(1001)) << s.name;
            } else if (s.bFlat && !s.bHover) {
                // Corner and inside have the same colour, which means that no frame was drawn.
                EXPECT_EQ(topLeft, Color(1000)) << s.name;
                EXPECT_EQ(inner, Color(1000)) << s.name;
            } else {
                // Idle, default and flat hovered buttons share this thin frame. Of the three only
                // the hovered one has the other fill, and the default flag changes nothing here.
                EXPECT_EQ(topLeft, Color(1006)) << s.name;
                EXPECT_EQ(bottomRight, Color(1009)) << s.name;
                EXPECT_EQ(inner, Color(s.bHover ? 1001 : 1000)) << s.name;
            }
            continue;
        }
        if (s.bFlat && !s.bHover) {
            // Idle and flat: the bar's colour, no frame.
            EXPECT_EQ(CountOther(canvas, Color(1000), rc), 0) << s.name;
        } else if (s.bDefault) {
            // The painted fill passes through the device's own colour matching, so the computed
            // tint is matched the same way before the comparison.
            COLORREF tint = canvas.DC().GetNearestColor(ColorAdjustHLS(Color(2003), 0.0, 0.2, 0.0));
            EXPECT_EQ(inner, tint) << s.name;
            EXPECT_EQ(topLeft, Color(2004)) << s.name;
        } else if (s.bHover || s.bPressed) {
            COLORREF fill = s.bPressed && s.bHover ? Color(2003) : Color(1001);
            EXPECT_EQ(inner, fill) << s.name;
            EXPECT_EQ(topLeft, Color(2004)) << s.name;
            EXPECT_EQ(bottomRight, Color(2004)) << s.name;
        } else {
            EXPECT_EQ(inner, Color(COLOR_3DFACE)) << s.name;
            EXPECT_EQ(topLeft, Color(COLOR_3DSHADOW)) << s.name;
            EXPECT_EQ(bottomRight, Color(COLOR_3DSHADOW)) << s.name;
        }
    }
}

// Counts what reaches the ribbon painting.
template <class TManager>
class CRibbonCounter : public CReady<TManager> {
public:
    void PaintRibbonButton(CDC&, CExtPaintManager::PushButtonPaintData& data) override
    {
        ++m_nCalls;
        // The cast is valid because the tests that use this class put a CExtBarButton into
        // m_pHelper.
        m_pLast = static_cast<CExtBarButton*>(data.m_pHelper);
    }
    int m_nCalls = 0;
    CExtBarButton* m_pLast = NULL;
};

// Answers the bar query with a stored pointer, so no window is needed. The bar is not owned and
// must outlive the button.
class CButtonOnBar : public CExtBarButton {
public:
    explicit CButtonOnBar(CExtToolControlBar* pBar) : m_pBar(pBar) {}
    CExtToolControlBar* GetBar() override { return m_pBar; }
    CExtToolControlBar* m_pBar;
};

// A button takes the ribbon path if it is a ribbon button itself or if its bar is a ribbon page. A
// plain bar button on a plain toolbar must be painted as usual. The check is a template because
// the counter derives from the manager under test.
template <class TManager>
void ExpectRibbonButtonsGoToTheRibbonPainting()
{
    CRibbonCounter<TManager> pm;
    CExtRibbonButton ribbonButton;
    CExtRibbonPage page;
    CExtToolControlBar toolbar;
    CButtonOnBar onPage(&page), onToolbar(&toolbar);
    struct Case {
        CExtBarButton* pButton;
        bool bRibbon;
    } cases[] = {{&ribbonButton, true}, {&onPage, true}, {&onToolbar, false}};
    for (const Case& c : cases) {
        mfctest::Canvas canvas(40, 20, kPaper);
        PushData data = Button(CRect(0, 0, 40, 20), L"Ribbon");
        data.m_pHelper = c.pButton;
        // The counter runs on over the three cases, so each one compares with its value just
        // before the call.
        int nBefore = pm.m_nCalls;
        pm.PaintPushButton(canvas.DC(), data);
        EXPECT_EQ(pm.m_nCalls - nBefore, c.bRibbon ? 1 : 0);
        if (c.bRibbon) {
            EXPECT_EQ(pm.m_pLast, c.pButton);
            // All 800 pixels must still be paper.
            EXPECT_EQ(canvas.Count(kPaper), 40 * 20);
        } else
            EXPECT_LT(canvas.Count(kPaper), 40 * 20);
    }
}

TEST(PushButtonRibbon, RibbonButtonsGoToTheRibbonPainting)
{
    ExpectRibbonButtonsGoToTheRibbonPainting<CExtPaintManager>();
    ExpectRibbonButtonsGoToTheRibbonPainting<CExtPaintManagerXP>();
}

// A square icon of one opaque colour.
CExtCmdIcon SolidButtonIcon(COLORREF clr, int nSide = 16)
{
    CExtCmdIcon icon;
    // Only the normal bitmap is filled in here, so the tests below work from this single picture
    // in the hovered and disabled states too.
    icon.m_bmpNormal.CreateFilled(clr, CSize(nSide, nSide));
    return icon;
}

class IconOnButton : public ModeTest {};
INSTANTIATE_TEST_SUITE_P(Modes, IconOnButton, testing::ValuesIn(kAllModes), ModeName);

TEST_P(IconOnButton, WithoutIconTheWholeAreaIsText)
{
    const CRect area(2, 3, 40, 30);
    CExtCmdIcon empty;
    // Having no icon comes in two forms, a null pointer and an icon object without a picture, and
    // both must give the same result.
    for (CExtCmdIcon* pIcon : {(CExtCmdIcon*)NULL, &empty}) {
        mfctest::Canvas canvas(50, 40, kPaper);
        // The icon rectangle starts out non-empty to prove that the call clears it.
        CRect rcIcon(1, 1, 2, 2), rcText;
        pm().PaintIconOnButton(canvas.DC(), true, pIcon, area, false, true, true, 0 | 8, false, &rcIcon, &rcText,
                               NULL);
        EXPECT_TRUE(rcIcon.IsRectEmpty());
        EXPECT_EQ(rcText, area);
        EXPECT_EQ(canvas.Count(kPaper), 50 * 40);
    }
}

TEST_P(IconOnButton, PlacementByAlignmentAndMargins)
{
    CExtCmdIcon icon = SolidButtonIcon(RGB(0, 0, 200));
    // The margins are l = 2, t = 3, r = 4 and b = 5. Centring shifts the 16-pixel icon by the
    // difference of opposite margins: in a height of 30 its top is (30 - 16) / 2 + 3 - 5 = 5.
    const CRect margins(2, 3, 4, 5);
    // "start" puts the icon at 0 + 2 and the text at 18 + 4 = 22; "end" has its right side at 60 -
    // 4 = 56 and ends the text at 40 - 2 = 38. "narrow" is 20 wide but would need 2 + 16 + 4 = 22,
    // so it is centred: (20 - 16) / 2 + 2 - 4 = 0.
    struct Case {
        const char* name;
        CRect area;
        UINT nAlign;
        CRect icon, text;
    } cases[] = {
        // Start and middle: the text starts r right of the icon.
        {"start", CRect(0, 0, 60, 30), 0 | 8, CRect(2, 5, 18, 21), CRect(22, 0, 60, 30)},
        // End: the icon at the right edge less r, the text ends l left of it.
        {"end", CRect(0, 0, 60, 30), 2 | 8, CRect(40, 5, 56, 21), CRect(0, 0, 38, 30)},
        // Too narrow for icon and margins: centred whatever the code says.
        {"narrow", CRect(0, 0, 20, 30), 0 | 8, CRect(0, 5, 16, 21), CRect(0, 0, 0, 0)},
        // Centred both ways: no text rectangle.
        {"centre", CRect(0, 0, 60, 40), 1 | 8, CRect(20, 10, 36, 26), CRect(0, 0, 0, 0)},
        // Centred along, at the top: the text starts b below the icon.
        {"centre top", CRect(0, 0, 60, 40), 1 | 4, CRect(20, 3, 36, 19), CRect(0, 24, 60, 40)},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(70, 50, kPaper);
        CRect rcIcon, rcText;
        pm().PaintIconOnButton(canvas.DC(), true, &icon, c.area, false, true, false, c.nAlign, false, &rcIcon, &rcText,
                               &margins);
        EXPECT_EQ(rcIcon, c.icon) << c.name;
        EXPECT_EQ(rcText, c.text) << c.name;
    }
}

// The classic look moves the icon only when pressed. The flat look keeps it one pixel right and
// down, both at rest and pressed, and lifts it to one pixel left and up while hovered.
TEST_P(IconOnButton, StatesPaintWhereTheLookSays)
{
    const COLORREF clrIcon = RGB(0, 0, 200);
    CExtCmdIcon icon = SolidButtonIcon(clrIcon);
    const CRect area(10, 10, 26, 26); // exactly the icon: nominal place (10, 10)
    struct Case {
        const char* name;
        bool bPressed, bHover;
        int xBase, yBase; // the icon's top-left in the classic look
        int xXp, yXp; // in the flat look
    } cases[] = {
        {"normal", false, false, 10, 10, 11, 11},
        {"pressed", true, false, 11, 11, 11, 11},
        {"hovered", false, true, 10, 10, 9, 9},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(40, 40, kPaper);
        pm().PaintIconOnButton(canvas.DC(), true, &icon, area, c.bPressed, true, c.bHover, 0 | 4, false, NULL, NULL,
                               NULL);
        int x = IsXp() ? c.xXp : c.xBase, y = IsXp() ? c.yXp : c.yBase;
        // Searching the whole canvas for the icon's colour proves that the icon was drawn once, in
        // full and nowhere else.
        EXPECT_EQ(ColorBox(canvas, clrIcon, CRect(0, 0, 40, 40)), CRect(x, y, x + 16, y + 16)) << c.name;
        if (IsXp() && c.bHover) {
            // The shadow rests one pixel right and down of the nominal place.
            COLORREF shadow = canvas.Pixel(26, 26);
            // The shadow's colour is left open; it must differ from both paper and icon. With the
            // icon at (9, 9) the shadow covers 11 to 26 in both directions, so the probes are its
            // two lower corners and the first pixel beyond.
            EXPECT_NE(shadow, kPaper);
            EXPECT_NE(shadow, clrIcon);
            EXPECT_EQ(canvas.Pixel(11, 26), shadow);
            EXPECT_EQ(canvas.Pixel(27, 27), kPaper);
        }
    }
}

TEST_P(IconOnButton, TintedDisabledIcon)
{
    CExtCmdIcon icon = SolidButtonIcon(RGB(0, 0, 200));
    const CRect area(10, 10, 26, 26);
    mfctest::Canvas canvas(40, 40, kPaper);
    pm().PaintIconOnButton(canvas.DC(), true, &icon, area, false, false, false, 0 | 4, false, NULL, NULL, NULL,
                           RGB(0, 128, 0));
    // Compared with an untouched canvas, so the box shows where something was painted, whatever
    // its colour.
    CRect painted = DifferenceBox(canvas, mfctest::Canvas(40, 40, kPaper), 40, 40);
    if (IsXp())
        // Tinted one pixel above its place.
        EXPECT_EQ(painted, CRect(10, 9, 26, 25));
    else
        // Embossed: the relief reaches one pixel right and down.
        EXPECT_EQ(painted, CRect(10, 10, 27, 27));
}

// Paints 32 states, made from the five bits of nState, over and over on one DC. The bits choose
// direction, icon, flat with drop-down, hover with an own font, and pressed with a separated
// drop-down.
TEST_P(PushButtonPaint, LeavesTheDcAndTheObjectCountAsItFoundThem)
{
    CFont font;
    LOGFONT lf = {};
    lf.lfHeight = -12;
    wcscpy(lf.lfFaceName, L"Tahoma");
    font.CreateFontIndirect(&lf);
    CExtCmdIcon icon = SolidButtonIcon(RGB(0, 90, 0));
    mfctest::Canvas canvas(80, 80, kPaper);
    auto paintAll = [&](int nRounds) {
        for (int i = 0; i < nRounds; ++i)
            for (int nState = 0; nState < 32; ++nState) {
                bool bHorizontal = (nState & 1) != 0;
                // Vertical buttons get a tall rectangle, horizontal ones a wide one, so the
                // caption has room in both directions.
                PushData data(NULL, bHorizontal, bHorizontal ? CRect(0, 0, 80, 24) : CRect(0, 0, 24, 80), L"A&bc",
                              (nState & 2) ? &icon : NULL, (nState & 4) != 0, (nState & 8) != 0, (nState & 16) != 0,
                              nState == 6, nState != 7, true, true, nState == 9, 1 | 8,
                              (nState & 8) ? (HFONT)font : NULL, (nState & 4) != 0);
                data.m_bSeparatedDropDown = (nState & 16) != 0;
                // States 0, 5, 10 and so on up to 30 are painted disabled.
                data.m_bEnabled = nState % 5 != 0;
                pm().PaintPushButton(canvas.DC(), data);
            }
    };
    SetOddDcState(canvas.Handle());
    // The snapshot must come after the DC has been given its odd state, or the comparison below
    // would report that change instead of the painter's.
    DcState before(canvas.Handle());
    paintAll(1);
    EXPECT_TRUE(DcState(canvas.Handle()) == before);
    // Counted after a first full round, so objects that a manager creates once and keeps are not
    // taken for a leak.
    int nObjects = qlmtest::CountGdiObjects();
    // 500 / 32 + 1 is 16 rounds, or 512 paintings, so even one lost object in a single state would
    // add up to 16.
    paintAll(500 / 32 + 1);
    EXPECT_EQ(qlmtest::CountGdiObjects(), nObjects);
}

// A sheet of states for a person to look at.
TEST(PushButtonPictures, SheetOfStates)
{
    const int cellX = 96, cellY = 34, columns = 8;
    struct State {
        LPCTSTR text;
        bool bFlat, bHover, bPressed, bEnabled, bDefault, bFocused, bDropDown, bSeparated;
    } states[] = {
        {L"Normal", false, false, false, true, false, false, false, false},
        {L"Hover", false, true, false, true, false, false, false, false},
        {L"Pressed", false, true, true, true, false, false, false, false},
        {L"Default", false, false, false, true, true, true, false, false},
        {L"Disabled", false, false, false, false, false, false, false, false},
        {L"Flat &hover", true, true, false, true, false, false, false, false},
        {L"Drop", false, true, false, true, false, false, true, false},
        {L"Split", true, true, false, true, false, false, true, true},
    };
    // Eight columns by four rows give 768 x 136 pixels; the scale of 2 below doubles both in the
    // file.
    mfctest::Canvas canvas(cellX * columns, cellY * 4, RGB(255, 255, 255));
    CExtCmdIcon icon = SolidButtonIcon(RGB(30, 120, 200));
    for (int row = 0; row < 4; ++row) {
        // Rows 1 and 3 have the bindings present, rows 0 and 2 absent, while the manager kind
        // changes at row 2, so the four rows show the four combinations. The bindings are declared
        // before the manager and so are undone after it is gone.
        painttest::ScopedBindings bindings((row & 1) ? painttest::PresentBindings() : painttest::AbsentBindings());
        std::unique_ptr<CExtPaintManager> pPm = MakeManager(row >= 2);
        for (int col = 0; col < columns; ++col) {
            const State& s = states[col];
            // Two pixels are left free on each side of a cell: column 1 runs from 98 to 190, so
            // neighbouring buttons never touch.
            CRect rc(col * cellX + 2, row * cellY + 2, (col + 1) * cellX - 2, (row + 1) * cellY - 2);
            // Odd columns carry the icon, so both kinds appear in the same row.
            PushData data(NULL, true, rc, s.text, (col % 2) ? &icon : NULL, s.bFlat, s.bHover, s.bPressed, false,
                          s.bEnabled, true, s.bFocused, s.bDefault, 1 | 8, NULL, s.bDropDown);
            data.m_bSeparatedDropDown = s.bSeparated;
            data.m_rcIconMargins.SetRect(2, 2, 2, 2);
            pPm->PaintPushButton(canvas.DC(), data);
        }
    }
    // The test itself checks only that the file could be written.
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"paint", L"push-buttons.png"), canvas.Handle(),
                                        cellX * columns, cellY * 4, 2));
}

// A large ribbon button (icon above its text) with its own icon margins.
class CLargeRibbonButton : public CExtRibbonButton {
public:
    // Answers from a member, so that one button can be switched from the large to the ordinary
    // layout in the middle of a test.
    int GetRibbonSizeKind() override { return m_nSizeKind; }
    void GetRibbonIconMargins(RECT& rcMargins) override { ::SetRect(&rcMargins, 2, 3, 4, 5); }
    int m_nSizeKind = sizeKindLarge;
};

// A manager whose ribbon answers a 20 x 24 icon and a gap of 4.
template <class TManager>
class CRibbonMetrics : public CReady<TManager> {
public:
    // Also notes the size level it was asked for. The layout test uses this to see that the
    // button's own size kind is passed on.
    SIZE* GetRibbonIconSize(SIZE* pSize, CExtBarButton*, int nSizeLevel, LPARAM) override
    {
        m_nAskedLevel = nSizeLevel;
        pSize->cx = 20;
        pSize->cy = 24;
        return pSize;
    }
    int GetRibbonIconTextGap(CDC*, int, CExtBarButton*, LPARAM) override { return 4; }
    // Stays at -1 until the size has been asked for.
    int m_nAskedLevel = -1;
};

// Calls the icon step by itself, first with a large button and then with another size kind, and
// checks the text rectangle that it leaves for the steps after it.
template <class TManager>
void ExpectLargeRibbonLayoutPutsTheIconAboveTheText(bool bXp)
{
    // Both managers run through the same lines, so a failure message has to name the look.
    SCOPED_TRACE(bXp ? "XP" : "base");
    CRibbonMetrics<TManager> pm;
    CLargeRibbonButton button;
    // The picture is 16 x 16 although the ribbon answers 20 x 24. This shows that the text is
    // placed by the answered size and not by the bitmap.
    CExtCmdIcon icon = SolidButtonIcon(kRed);
    const CRect area(0, 0, 60, 80);
    PushData data = Button(area, L"Large");
    data.m_pHelper = &button;
    data.m_pIcon = &icon;
    data.m_nIconAlign = 1 | 8;
    mfctest::Canvas canvas(60, 80, kPaper);
    // An unlikely focus rectangle, so that a change to it would be noticed.
    CRect rcText = area, rcFocus(7, 7, 8, 8);
    pm.PaintPushButtonIcon(canvas.DC(), area, rcText, rcFocus, data);
    EXPECT_EQ(pm.m_nAskedLevel, CExtRibbonButton::sizeKindLarge);
    // Text: inside the side margins, below top margin + icon height +
    // bottom margin + gap, above the bottom margin.
    EXPECT_EQ(rcText, CRect(2, 3 + 24 + 5 + 4, 56, 75));
    // The focus rectangle is not touched.
    EXPECT_EQ(rcFocus, CRect(7, 7, 8, 8));
    // The icon, centred in the icon rectangle (2, 3) - (56, 5 + 20 + 4).
    const CRect rcIcon(2, 3, 56, 29);
    CRect box = ColorBox(canvas, kRed, area);
    EXPECT_EQ(box.Size(), CSize(16, 16));
    // The flat look draws a resting icon one pixel right and down, here at (22, 9) instead of (2 +
    // (54 - 16) / 2, 3 + (26 - 16) / 2) = (21, 8).
    const int nRaised = bXp ? 1 : 0;
    EXPECT_EQ(box.TopLeft(), CPoint(rcIcon.left + (rcIcon.Width() - 16) / 2 + nRaised,
                                    rcIcon.top + (rcIcon.Height() - 16) / 2 + nRaised));

    // Other size kinds take the ordinary layout: the text starts after the
    // icon, which sits at the area's left.
    button.m_nSizeKind = 1;
    mfctest::Canvas small(60, 80, kPaper);
    // The first call shrank the text rectangle, so it must be reset before the second.
    rcText = area;
    data.m_nIconAlign = 0 | 8;
    pm.PaintPushButtonIcon(small.DC(), area, rcText, rcFocus, data);
    // 16 is the bare width of the bitmap: the ordinary layout takes its margins from the record,
    // where they are zero, and not from the button.
    EXPECT_EQ(rcText.left, 16);
    EXPECT_EQ(rcText.top, 0);
    EXPECT_EQ(ColorBox(small, kRed, area).left, nRaised);
}

TEST(PushButtonRibbon, LargeLayoutPutsTheIconAboveTheText)
{
    // The layout must not depend on the bindings, so the same expectations hold with and without
    // them.
    for (bool bBindings : {false, true}) {
        painttest::ScopedBindings bindings(bBindings ? painttest::PresentBindings() : painttest::AbsentBindings());
        ExpectLargeRibbonLayoutPutsTheIconAboveTheText<CExtPaintManager>(false);
        ExpectLargeRibbonLayoutPutsTheIconAboveTheText<CExtPaintManagerXP>(true);
    }
}

}  // namespace
