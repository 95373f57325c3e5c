// Check boxes and radio buttons: the glyph of each of the 12 states equals
// what the visual style (bindings present) or DrawFrameControl (bindings
// absent) draws for the mapped part and state; the glyph's placement, the
// text, the focus rectangle, and no leaks.
#include "ButtonPaintTestSupport.h"

#include "GdiObjectCount.h"
#include "PngWriter.h"

#include <uxtheme.h>
#include <vssym32.h>

namespace {

using namespace buttontest;
typedef CExtPaintManager::CheckRadioPaintData CheckData;

// The object painted for: neither a window nor a bar button, so the glyph
// has no window of its own.
class CHelper : public CObject {};

// The row index is the state number: 0 to 2 normal, 3 to 5 pressed, 6 to 8 hot, 9 to 11 disabled,
// and within each group unchecked, checked, indeterminate. The first two members are visual style
// states, with 0 where the radio button has no indeterminate one. The frame flags serve the
// unthemed drawing, where the hot rows equal the normal rows.
struct StateMap {
    int nCheckState, nRadioState;
    UINT nFrameFlags;
};
// The table the painting follows, written out once more for the test.
const StateMap kStates[12] = {
    {1, 1, 0},
    {5, 5, DFCS_CHECKED},
    {9, 0, DFCS_CHECKED | DFCS_BUTTON3STATE},
    {3, 3, DFCS_PUSHED},
    {7, 7, DFCS_PUSHED | DFCS_CHECKED},
    {11, 0, DFCS_PUSHED | DFCS_CHECKED | DFCS_BUTTON3STATE},
    {2, 2, 0},
    {6, 6, DFCS_CHECKED},
    {10, 0, DFCS_CHECKED | DFCS_BUTTON3STATE},
    {4, 4, DFCS_INACTIVE},
    {8, 8, DFCS_INACTIVE | DFCS_CHECKED},
    {12, 0, DFCS_INACTIVE | DFCS_CHECKED | DFCS_BUTTON3STATE},
};

// The mode decides the source of the expected glyph: with GetParam().bBindings set it is the
// visual style, otherwise DrawFrameControl.
class CheckRadioPaint : public ModeTest {
protected:
    CHelper m_helper;
    CheckData Record(int nState, const RECT& rcItem, LPCTSTR pszText = L"")
    {
        // States 9 to 11 are the disabled ones, so the enabled argument is nState < 9. The final 8
        // is the middle alignment, as in the Placement test.
        return CheckData(&m_helper, nState, false, false, rcItem, pszText, false, false, nState < 9, false, 8);
    }
    void Paint(CDC& dc, CheckData& data, bool bRadio)
    {
        if (bRadio)
            pm().PaintRadioButton(dc, data);
        else
            pm().PaintCheckBox(dc, data);
    }
    // What the platform draws for the state into the glyph's rectangle.
    void PaintReference(HDC hDC, const RECT& rcGlyph, int nState, bool bRadio)
    {
        if (GetParam().bBindings) {
            CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
            // Opened without a window, because m_helper has none to offer either.
            HTHEME hTheme = theme.m_pfnOpenThemeData(NULL, L"BUTTON");
            // A fatal assertion in this void helper leaves only the helper; the calling test still
            // goes on to its comparison.
            ASSERT_NE(hTheme, nullptr);
            int nPart = bRadio ? BP_RADIOBUTTON : BP_CHECKBOX;
            int nPartState = bRadio ? kStates[nState].nRadioState : kStates[nState].nCheckState;
            theme.m_pfnDrawThemeBackground(hTheme, hDC, nPart, nPartState, &rcGlyph, &rcGlyph);
            theme.m_pfnCloseThemeData(hTheme);
            return;
        }
        UINT nFlags = kStates[nState].nFrameFlags;
        // An unthemed radio button shows the indeterminate state as unchecked, so both flags go.
        // State 5, pushed and checked and three-state, is reduced to DFCS_PUSHED.
        if (bRadio && (nFlags & DFCS_BUTTON3STATE) != 0)
            nFlags &= ~(DFCS_BUTTON3STATE | DFCS_CHECKED);
        if (bRadio)
            nFlags |= DFCS_BUTTONRADIO;
        else
            nFlags |= DFCS_BUTTONCHECK;
        // DrawFrameControl takes a non-const rectangle, so it gets a copy.
        RECT rc = rcGlyph;
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, nFlags);
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, CheckRadioPaint, testing::ValuesIn(kAllModes), ModeName);

// The reference is drawn into the rectangle that painting stored in the record, so Paint must run
// before PaintReference. A misplaced glyph would therefore still match here; Placement checks the
// position.
TEST_P(CheckRadioPaint, EveryStateMatchesThePlatformDrawing)
{
    const CRect rcItem(0, 0, 40, 24);
    for (bool bRadio : {false, true})
        for (int nState = 0; nState < 12; ++nState) {
            mfctest::Canvas canvas(40, 24, kPaper), reference(40, 24, kPaper);
            CheckData data = Record(nState, rcItem);
            Paint(canvas.DC(), data, bRadio);
            // With an empty rectangle the reference would have no glyph to compare with.
            ASSERT_FALSE(data.m_rcGlyph.IsRectEmpty());
            int nBkMode = ::SetBkMode(reference.Handle(), TRANSPARENT);
            PaintReference(reference.Handle(), data.m_rcGlyph, nState, bRadio);
            ::SetBkMode(reference.Handle(), nBkMode);
            // Two blank canvases would match as well, which is why the paper count below must also
            // stay under 40 * 24 = 960.
            EXPECT_TRUE(DifferenceBox(canvas, reference, 40, 24).IsRectEmpty())
                << (bRadio ? "radio " : "check ") << nState;
            // Something was drawn.
            EXPECT_LT(canvas.Count(kPaper), 40 * 24) << nState;
        }
}

TEST_P(CheckRadioPaint, GlyphSize)
{
    mfctest::Canvas canvas(4, 4);
    CheckData data = Record(0, CRect(0, 0, 40, 24));
    CSize check, radio;
    pm().GetCheckBoxGlyphSize(check, canvas.DC(), data);
    pm().GetRadioButtonGlyphSize(radio, canvas.DC(), data);
    if (GetParam().bBindings) {
        CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
        HTHEME hTheme = theme.m_pfnOpenThemeData(NULL, L"BUTTON");
        ASSERT_NE(hTheme, nullptr);
        SIZE expected;
        // Asked for part state 1, the plain unchecked state, which is also what kStates[0] maps
        // to.
        ASSERT_EQ(theme.m_pfnGetThemePartSize(hTheme, canvas.Handle(), BP_CHECKBOX, 1, NULL, TS_TRUE, &expected), S_OK);
        EXPECT_EQ(check, CSize(expected));
        ASSERT_EQ(theme.m_pfnGetThemePartSize(hTheme, canvas.Handle(), BP_RADIOBUTTON, 1, NULL, TS_TRUE, &expected),
                  S_OK);
        EXPECT_EQ(radio, CSize(expected));
        theme.m_pfnCloseThemeData(hTheme);
    } else {
        // Without a visual style both glyphs are 13 pixels square; UnthemedGlyphScalesWithTheDpi
        // shows how this grows with the resolution.
        EXPECT_EQ(check, CSize(13, 13));
        EXPECT_EQ(radio, CSize(13, 13));
    }
}

TEST(CheckRadioDpi, UnthemedGlyphScalesWithTheDpi)
{
    painttest::ScopedBindings bindings(painttest::AbsentBindings());
    // The holder is global, so its resolution and flags are read before they are changed and put
    // back at the end.
    int nDpiX = g_PaintManagerHolder.GetDpiX(), nDpiY = g_PaintManagerHolder.GetDpiY();
    BYTE nFlags = g_PaintManagerHolder.GetDisplayFlags();
    g_PaintManagerHolder.SetDisplayFlags(0x0F);
    g_PaintManagerHolder.SetDpi(144, 144);
    CReadyXP pm;
    CHelper helper;
    mfctest::Canvas canvas(60, 40, kPaper);
    CheckData data(&helper, 1, false, false, CRect(0, 0, 60, 40), L"", false, false, true, false, 4);
    CSize size;
    pm.GetCheckBoxGlyphSize(size, canvas.DC(), data);
    // 13 * 144 / 96 is 19.5, which is rounded up to 20.
    EXPECT_EQ(size, CSize(20, 20));
    pm.PaintCheckBox(canvas.DC(), data);
    // Alignment 4 puts the glyph one pixel below the top of the item, so it spans 1 to 21.
    EXPECT_EQ(data.m_rcGlyph, CRect(0, 1, 20, 21));
    // The checks above do not end the test on failure, so these lines are reached either way. An
    // ASSERT there could leave 144 dpi set for the tests that follow.
    g_PaintManagerHolder.SetDpi(nDpiX, nDpiY);
    g_PaintManagerHolder.SetDisplayFlags(nFlags);
}

TEST_P(CheckRadioPaint, IndeterminateRadioIsAnUncheckedCircleWhenUnthemed)
{
    if (GetParam().bBindings)
        GTEST_SKIP() << "the visual style has no indeterminate radio state";
    const CRect rcItem(0, 0, 30, 20);
    mfctest::Canvas canvas(30, 20, kPaper), reference(30, 20, kPaper);
    CheckData data = Record(CheckData::stateIndeterminate, rcItem);
    pm().PaintRadioButton(canvas.DC(), data);
    // The flags are spelled out below rather than taken from kStates, so this expectation does not
    // depend on the table or on PaintReference.
    RECT rc = data.m_rcGlyph;
    ::SetBkMode(reference.Handle(), TRANSPARENT);
    ::DrawFrameControl(reference.Handle(), &rc, DFC_BUTTON, DFCS_BUTTONRADIO);
    EXPECT_TRUE(DifferenceBox(canvas, reference, 30, 20).IsRectEmpty());
}

TEST_P(CheckRadioPaint, Placement)
{
    // The item is 40 high. With a 13-pixel glyph the middle top is 5 + 27 / 2 = 18, the bottom one
    // 45 - 2 - 13 = 30, and a glyph on the right starts at 97.
    const CRect rcItem(10, 5, 110, 45);
    struct Case {
        const char* name;
        UINT nAlign;
        bool bGlyphRight;
        int nLeft, nTop; // of the glyph, for a 13-pixel glyph
    } cases[] = {
        {"middle", 8, false, 10, 5 + (40 - 13) / 2},
        {"top", 4, false, 10, 6},
        {"bottom", 16, false, 10, 45 - 2 - 13},
        {"right", 8, true, 110 - 13, 5 + (40 - 13) / 2},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(120, 50, kPaper);
        CheckData data = Record(1, rcItem, L"Box");
        data.m_nTextAlign = c.nAlign;
        data.m_bGlyphRight = c.bGlyphRight;
        CSize size;
        pm().GetCheckBoxGlyphSize(size, canvas.DC(), data);
        pm().PaintCheckBox(canvas.DC(), data);
        // The themed glyph may have another size: place by the size asked.
        int nLeft = c.bGlyphRight ? rcItem.right - size.cx : c.nLeft;
        // Middle and bottom depend on the height of the glyph and are worked out from the size
        // asked. Top does not, so its value comes straight from the table.
        int nTop = c.nAlign == 8 ? rcItem.top + (rcItem.Height() - size.cy) / 2
                   : c.nAlign == 16 ? rcItem.bottom - 2 - size.cy
                                    : c.nTop;
        // This also ties the painting to GetCheckBoxGlyphSize: the rectangle stored must have
        // exactly the size reported.
        EXPECT_EQ(data.m_rcGlyph, CRect(CPoint(nLeft, nTop), size)) << c.name;
        // The text sits on the far side of the glyph.
        if (c.bGlyphRight)
            EXPECT_LT(ColorBox(canvas, Color(COLOR_BTNTEXT), CRect(10, 0, data.m_rcGlyph.left, 50)).right,
                      data.m_rcGlyph.left - 2)
                << c.name;
        else
            EXPECT_GE(ColorBox(canvas, Color(COLOR_BTNTEXT), CRect(data.m_rcGlyph.right, 0, 120, 50)).left,
                      data.m_rcGlyph.right + 4 + 1)
                << c.name;
    }
}

TEST_P(CheckRadioPaint, EmptyItemDrawsNothingAndKeepsTheGlyphRectangle)
{
    mfctest::Canvas canvas(40, 20, kPaper);
    // Left equals right, so the item has height but no width.
    CheckData data = Record(1, CRect(5, 5, 5, 20), L"Box");
    // Arbitrary marker values: any write to the rectangle by either painting would show.
    data.m_rcGlyph.SetRect(1, 2, 3, 4);
    pm().PaintCheckBox(canvas.DC(), data);
    pm().PaintRadioButton(canvas.DC(), data);
    EXPECT_EQ(canvas.Count(kPaper), 40 * 20);
    EXPECT_EQ(data.m_rcGlyph, CRect(1, 2, 3, 4));
}

TEST_P(CheckRadioPaint, FocusRectangleOnlyWhenEnabledAndWithText)
{
    const CRect rcItem(0, 0, 80, 24);
    struct Case {
        const char* name;
        LPCTSTR text;
        bool bEnabled;
        bool bFocusDrawn;
    } cases[] = {{"enabled", L"Box", true, true}, {"disabled", L"Box", false, false}, {"no text", L"", true, false}};
    for (const Case& c : cases) {
        mfctest::Canvas focused(80, 24, kPaper), plain(80, 24, kPaper);
        for (bool bFocus : {true, false}) {
            // States 0 and 9 are both unchecked, the first enabled and the second disabled.
            CheckData data = Record(c.bEnabled ? 0 : 9, rcItem, c.text);
            data.m_bEnabled = c.bEnabled;
            data.m_bFocused = bFocus;
            // Hover is set in both paintings, so the two canvases can differ only through the
            // focus.
            data.m_bHover = true;
            pm().PaintCheckBox((bFocus ? focused : plain).DC(), data);
            // The record is also an output: painting a disabled item clears its focus and hover
            // flags.
            if (!c.bEnabled) {
                EXPECT_FALSE(data.m_bFocused) << c.name;
                EXPECT_FALSE(data.m_bHover) << c.name;
            }
        }
        CRect diff = DifferenceBox(focused, plain, 80, 24);
        EXPECT_EQ(!diff.IsRectEmpty(), c.bFocusDrawn) << c.name;
        if (*c.text == 0) {
            // Only the glyph.
            CheckData data = Record(0, rcItem);
            mfctest::Canvas canvas(80, 24, kPaper);
            pm().PaintCheckBox(canvas.DC(), data);
            // Compared with a blank canvas, the difference is the bounding box of everything
            // painted.
            CRect painted = DifferenceBox(canvas, mfctest::Canvas(80, 24, kPaper), 80, 24);
            CRect inside;
            // IntersectRect returns false for an empty result, so this asks both that something
            // was painted and that none of it lies outside the glyph.
            EXPECT_TRUE(inside.IntersectRect(&painted, &data.m_rcGlyph) && inside == painted) << c.name;
        }
    }
}

TEST_P(CheckRadioPaint, TextColours)
{
    const CRect rcItem(0, 0, 80, 24);
    // The disabled row keeps bHover true on purpose of the check: the disabled colour must win
    // over the hover colour.
    struct Case {
        const char* name;
        bool bEnabled, bHover;
        COLORREF clrHover;
        int nExpected; // colour id, or -1 for clrHover
    } cases[] = {{"enabled", true, false, RGB(200, 0, 0), COLOR_BTNTEXT},
                 {"hovered", true, true, RGB(200, 0, 0), -1},
                 {"disabled", false, true, RGB(200, 0, 0), 1017}};
    for (const Case& c : cases) {
        mfctest::Canvas canvas(80, 24, kPaper);
        CheckData data = Record(c.bEnabled ? 0 : 9, rcItem, L"WWW");
        data.m_bEnabled = c.bEnabled;
        data.m_bHover = c.bHover;
        data.m_clrTextHover = c.clrHover;
        pm().PaintCheckBox(canvas.DC(), data);
        COLORREF expected = c.nExpected < 0 ? c.clrHover : Color(c.nExpected);
        // The search starts 4 pixels right of the glyph, so the glyph's own pixels cannot stand in
        // for the text.
        EXPECT_FALSE(ColorBox(canvas, expected, CRect(data.m_rcGlyph.right + 4, 0, 80, 24)).IsRectEmpty()) << c.name;
    }
}

TEST_P(CheckRadioPaint, LeavesTheDcAndTheObjectCountAsItFoundThem)
{
    mfctest::Canvas canvas(100, 30, kPaper);
    CWnd window;
    // A real button window as the second helper, so the painting runs both with and without a
    // window behind the object.
    ASSERT_TRUE(window.CreateEx(0, L"BUTTON", L"", WS_POPUP | BS_FLAT, 0, 0, 10, 10, NULL, NULL));
    // One round is 12 states, 2 helpers and 2 kinds of button, so 48 paintings.
    auto paintAll = [&](int nRounds) {
        for (int i = 0; i < nRounds; ++i)
            for (int nState = 0; nState < 12; ++nState)
                for (CObject* pHelper : {(CObject*)&m_helper, (CObject*)&window}) {
                    CheckData data(pHelper, nState, nState % 2 == 0, false, CRect(0, 0, 100, 30), L"Check",
                                   nState >= 6 && nState < 9, nState >= 3 && nState < 6, nState < 9, true, 8);
                    pm().PaintCheckBox(canvas.DC(), data);
                    pm().PaintRadioButton(canvas.DC(), data);
                }
    };
    // The odd state is set before the snapshot, so painting that left default values behind
    // instead of restoring the old ones would be noticed.
    SetOddDcState(canvas.Handle());
    DcState before(canvas.Handle());
    // This round also serves as a warm-up: objects created once and kept are already in the count
    // taken below.
    paintAll(1);
    EXPECT_TRUE(DcState(canvas.Handle()) == before);
    int nObjects = qlmtest::CountGdiObjects();
    // 500 / 12 is 41 in integers, so 41 * 48 = 1968 paintings; even one object left behind in each
    // round would show.
    paintAll(500 / 12);
    EXPECT_EQ(qlmtest::CountGdiObjects(), nObjects);
    window.DestroyWindow();
}

TEST(CheckRadioPictures, SheetOfStates)
{
    const int cellX = 76, cellY = 22;
    mfctest::Canvas canvas(cellX * 12, cellY * 8, RGB(255, 255, 255));
    CHelper helper;
    LPCTSTR names[12] = {L"Off", L"On", L"Mixed", L"Off pr", L"On pr", L"Mix pr",
                         L"Off hot", L"On hot", L"Mix hot", L"Off dis", L"On dis", L"Mix dis"};
    for (int row = 0; row < 8; ++row) {
        // The row number is read as bits. Row 5 is binary 101: radio buttons, no visual style, the
        // XP manager.
        bool bRadio = (row & 1) != 0, bThemed = (row & 2) != 0, bXp = (row & 4) != 0;
        // Declared before the manager, so at the end of a row the manager is destroyed while its
        // bindings are still in force.
        painttest::ScopedBindings bindings(bThemed ? painttest::PresentBindings() : painttest::AbsentBindings());
        std::unique_ptr<CExtPaintManager> pPm = MakeManager(bXp);
        for (int nState = 0; nState < 12; ++nState) {
            // Each cell keeps a margin of 2 pixels at the sides and 1 above and below: state 1 in
            // row 0 gets (78, 1, 150, 21).
            CRect rc(nState * cellX + 2, row * cellY + 1, (nState + 1) * cellX - 2, (row + 1) * cellY - 1);
            // The hot, pressed and enabled flags follow the state groups; the focus goes to state
            // 1 alone.
            CheckData data(&helper, nState, false, false, rc, names[nState], nState >= 6 && nState < 9,
                           nState >= 3 && nState < 6, nState < 9, nState == 1, 8);
            if (bRadio)
                pPm->PaintRadioButton(canvas.DC(), data);
            else
                pPm->PaintCheckBox(canvas.DC(), data);
        }
    }
    // Only the writing of the file is checked; the picture is meant to be looked at.
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"paint", L"check-radio.png"), canvas.Handle(),
                                        cellX * 12, cellY * 8, 2));
}

}  // namespace
