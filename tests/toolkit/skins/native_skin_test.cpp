// The native visual-styles skin: its colours by visual-style kind, the
// parts and states it asks the theme for (through a recording stand-in for
// the visual-styles functions), the theme handles it leaves open, and the
// classic drawing it keeps when the visual styles are missing.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "NativeThemeRecorder.h"
#include "CanvasTestSupport.h"
#include "ExtPaintManagerControlRecords.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManagerSkins.h"
#include "ExtPopupMenuWnd.h"
#include "ExtProgressWnd.h"
#include "ExtStatusControlBar.h"
#include "ExtSystemColors.h"
#include "ExtTabOneNoteWnd.h"
#include "ExtTabWnd.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using mfctest::Canvas;
using namespace nativetest;

// A skin that sees the visual-style kind a test gives it.
class KindNative : public CExtPaintManagerNativeXP {
public:
    explicit KindNative(int nKind) : m_nKind(nKind) {}
    int GetVisualStyleKind() const override { return m_nKind; }
    // Runs on the finished object, because a virtual call made while the base class is still being
    // constructed would not reach GetVisualStyleKind above. The system colour tables are filled
    // before the translated colours, the same order the tests use for the plain manager they
    // compare with.
    void BuildColors()
    {
        InitSystemColorTables();
        InitTranslatedColors();
    }
    int m_nKind;
};

// A status bar of a given pane count, without a window.
class PaneCountBar : public CExtStatusControlBar {
public:
    // Sets the count without allocating pane records, so this bar is fit for code that asks how
    // many panes there are, not for code that reads a pane. The destructor puts the count back to
    // zero before the base destructors run, so they do not see panes that have no data.
    explicit PaneCountBar(int nCount) { m_nCount = nCount; }
    ~PaneCountBar() override { m_nCount = 0; }
};

// A popup menu over a plain window, reading right to left or not.
class DirectionMenu : public CExtPopupMenuWnd {
public:
    explicit DirectionMenu(bool bRightToLeft) : m_bRightToLeft(bRightToLeft)
    {
        // The handle is stored straight into m_hWnd instead of going through Attach, so the plain
        // STATIC window keeps its own window procedure and its messages do not come to this
        // object.
        m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    }
    // The window was created by hand, so it is destroyed by hand. Clearing m_hWnd afterwards keeps
    // the base destructor, which runs next, from working on a handle that no longer names a
    // window.
    ~DirectionMenu() override
    {
        ::DestroyWindow(m_hWnd);
        m_hWnd = NULL;
    }
    bool IsRightToLeft() const override { return m_bRightToLeft; }
    bool m_bRightToLeft;
};

// The test colours and the colour depth are static state of CExtSystemColors, so they outlive a
// test. Each test therefore starts from reset values and a depth of 32 bits, and TearDown resets
// them again so that a depth or colour set here does not reach tests in other fixtures.
class NativeSkin : public testing::Test {
protected:
    void SetUp() override
    {
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestScreenColorDepth(32);
    }
    void TearDown() override { CExtSystemColors::ResetTestValues(); }
};

}  // namespace

// ---------------------------------------------------------------- colours

TEST_F(NativeSkin, LogicalColorsFollowTheVisualStyleKind)
{
    // Replaces the holder's visual-styles bindings for this scope. The themed state is asserted
    // below before the loop, since the expected colours belong to a themed application.
    painttest::ScopedBindings bindings(painttest::PresentBindings());
    // One row per colour set; column i is the colour with id 1021 + i, so the last column is 1030.
    // The values are COLORREFs with blue in the high byte: 0xE7A27B has red 0x7B, green 0xA2 and
    // blue 0xE7.
    const COLORREF kSets[3][10] = {
        {0xE7A27B, 0xD67563, 0xC65D21, 0xFF8E42, 0xFFFFFF, 0xFF8E42, 0xFFFFFF, 0xB54900, 0xF7D3C6, 0xCE5D29},
        {0xADD9CC, 0x84BDA5, 0x2D6656, 0x1D9272, 0xFFFFFF, 0xB8E7E0, 0xECFCFF, 0x408C77, 0xB8E7E0, 0x67A896},
        {0xD4C8C4, 0xC8B3B1, 0x3D3D3F, 0x7C7C7E, 0xFFFFFF, 0xE6E6E6, 0xFFFFFF, 0x927777, 0xE0D7D6, 0xC7B6B4},
    };
    // Pairs a visual-style kind with a row of kSets. Kinds 2 and 3 have rows of their own, while
    // 4, 5 and 6 share the first row with kind 1.
    const struct {
        int nKind;
        int nSet;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 0}, {6, 0}};
    ASSERT_TRUE(g_PaintManagerHolder.m_UxTheme.IsAppThemed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKind);
        KindNative skin(c.nKind);
        skin.BuildColors();
        EXPECT_TRUE(skin.IsVisualStyleActive());
        for (int i = 0; i < 10; i++)
            EXPECT_EQ(kSets[c.nSet][i], skin.GetColor(1021 + i)) << "id " << 1021 + i;
    }
}

TEST_F(NativeSkin, ShallowScreensAndKindZeroKeepTheBaseColors)
{
    painttest::ScopedBindings bindings(painttest::PresentBindings());
    // Each row breaks one condition for the skin's own colours: kind 0 on a deep screen, then
    // kinds 1 and 2 on screens of 8 and 4 bits. Kinds 1 and 2 at 32 bits do get their own sets in
    // the test above.
    const struct {
        int nKind;
        int nDepth;
    } cases[] = {{0, 32}, {1, 8}, {2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " depth " << c.nDepth);
        // The depth is set before either manager builds its colours, so both build them under the
        // same depth and the comparison shows just what the skin adds.
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        KindNative skin(c.nKind);
        skin.BuildColors();
        CExtPaintManager base;
        base.InitSystemColorTables();
        base.InitTranslatedColors();
        for (int id = 1021; id <= 1030; id++)
            EXPECT_EQ(base.GetColor(id), skin.GetColor(id)) << "id " << id;
    }
}

// ---------------------------------------------------------------- parts and states

TEST_F(NativeSkin, StatusBarSeparatorsUseTheGripperPaneOnlyForTheLast)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    // With three panes the last index is 2, which is the one expected to use part 2; indexes 0 and
    // 1 use part 1. The choice depends on the bar's count, which is why a count without real panes
    // is enough here.
    PaneCountBar bar(3);
    Canvas canvas(60, 20);
    for (int nPane = 0; nPane < 3; nPane++) {
        SCOPED_TRACE(nPane);
        g_log.calls.clear();
        EXPECT_TRUE(skin.PaintStatusBarSeparator(canvas.DC(), nPane, CRect(0, 0, 20, 20), &bar));
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"STATUS", g_log.calls[0].strClass);
        EXPECT_EQ(nPane == 2 ? 2 : 1, g_log.calls[0].nPart);
        EXPECT_EQ(0, g_log.calls[0].nState);
    }
    // Background and pane both report that they handled the drawing, yet together they leave a
    // single theme call, for part 0. A second call in the log would mean the same area is drawn
    // twice.
    g_log.calls.clear();
    EXPECT_TRUE(skin.PaintStatusBarPaneBackground(canvas.DC(), 0, CRect(0, 0, 60, 20), &bar));
    EXPECT_TRUE(skin.PaintStatusBarPane(canvas.DC(), 0, CRect(0, 0, 60, 20), &bar));
    ASSERT_EQ(1u, g_log.calls.size());
    EXPECT_EQ(0, g_log.calls[0].nPart);
    // Handled also when the theme cannot be opened.
    g_log.bOpens = false;
    EXPECT_TRUE(skin.PaintStatusBarPaneBackground(canvas.DC(), 0, CRect(0, 0, 60, 20), &bar));
}

TEST_F(NativeSkin, EditFrameStatesFollowTheFlags)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    Canvas canvas(40, 20);
    // The rows fix the precedence of the flags. Disabled (4) wins over everything else, then
    // read-only (6) over focus, then focus (5) over hover (2), and 1 is left for an enabled frame
    // with no other flag. The fifth row sets hover, focus and read-only on a disabled frame and
    // still expects 4.
    const struct {
        bool bHover, bEnabled, bFocus, bReadOnly;
        int nState;
    } cases[] = {
        {false, true, false, false, 1}, {true, true, false, false, 2},  {true, true, true, false, 5},
        {true, true, true, true, 6},    {true, false, true, true, 4},   {false, false, false, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        g_log.calls.clear();
        CExtPaintManager::ControlFramePaintData data(NULL, CRect(0, 0, 40, 20), true, c.bHover, c.bEnabled, c.bFocus,
                                                     c.bReadOnly);
        skin.PaintControlFrame(canvas.DC(), data);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"EDIT", g_log.calls[0].strClass);
        EXPECT_EQ(1, g_log.calls[0].nPart);
        EXPECT_EQ(c.nState, g_log.calls[0].nState);
    }
}

TEST_F(NativeSkin, ComboButtonDrawsTheFieldThenItsButton)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    Canvas canvas(80, 22);
    const int nWidth = skin.GetDropDownButtonWidth();
    const CRect rc(0, 0, 80, 22);
    // Disabled (4) beats pushed and hover, and pushed (3) beats hover (2). The side alternates
    // from row to row, so both placements of the button are covered along with the states.
    const struct {
        bool bHover, bPushed, bEnabled, bAtLeft;
        int nState;
    } cases[] = {{false, false, true, false, 1}, {true, false, true, true, 2}, {true, true, true, false, 3},
                 {true, true, false, true, 4}};
    g_log.sizePart = {17, 20};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        g_log.calls.clear();
        CExtPaintManager::ComboBoxButtonPaintData data(NULL, rc, c.bHover, c.bPushed, c.bEnabled, c.bAtLeft);
        skin.PaintComboBoxButton(canvas.DC(), data);
        // The order of the two calls matters: part 0 covers the whole control, so a button drawn
        // before it would be painted over.
        ASSERT_EQ(2u, g_log.calls.size());
        EXPECT_EQ(L"COMBOBOX", g_log.calls[0].strClass);
        EXPECT_EQ(0, g_log.calls[0].nPart);
        EXPECT_EQ(rc, g_log.calls[0].rc);
        EXPECT_EQ(1, g_log.calls[1].nPart);
        EXPECT_EQ(c.nState, g_log.calls[1].nState);
        // Windows 6.1 and later: the button is not inset.
        EXPECT_EQ(c.bAtLeft ? CRect(0, 0, nWidth, 22) : CRect(80 - nWidth, 0, 80, 22), g_log.calls[1].rc);
        // The clip region is put back.
        HRGN hClip = ::CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn returns 0 when the DC has no clip region, 1 when it has one and -1 on an
        // error. A clip set for the button and left selected would make this 1 and would cut off
        // whatever is drawn on the DC next.
        EXPECT_EQ(0, ::GetClipRgn(canvas.Handle(), hClip));
        ::DeleteObject(hClip);
    }
    // Nothing at all when the part's size cannot be read.
    g_log.calls.clear();
    // A zero size stops the drawing before the field, so the control is not left half painted with
    // a field and no button. The last check compares opens with closes over the whole test, this
    // early way out included.
    g_log.sizePart = {0, 0};
    CExtPaintManager::ComboBoxButtonPaintData data(NULL, rc, false, false, true, false);
    skin.PaintComboBoxButton(canvas.DC(), data);
    EXPECT_TRUE(g_log.calls.empty());
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
}

TEST_F(NativeSkin, SpinPartsAndStates)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    Canvas canvas(20, 20);
    // The part comes from direction and orientation: up 1 and down 2 for the vertical pair, up 3
    // and down 4 for the horizontal one. The state comes from the flags, where disabled (4) beats
    // pressed (3) and pressed beats hover (2); the last row is pressed and hovered but disabled,
    // and expects 4.
    const struct {
        bool bUp, bHorizontal, bEnabled, bPressed, bHover;
        int nPart, nState;
    } cases[] = {
        {true, false, true, false, false, 1, 1},  {false, false, true, false, true, 2, 2},
        {true, true, true, true, true, 3, 3},     {false, true, false, true, true, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nPart << "/" << c.nState);
        g_log.calls.clear();
        skin.PaintSpinButton(canvas.DC(), CRect(0, 0, 20, 10), c.bUp, c.bHorizontal, c.bEnabled, false, false,
                             c.bPressed, c.bHover, COLORREF(-1));
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"SPIN", g_log.calls[0].strClass);
        EXPECT_EQ(c.nPart, g_log.calls[0].nPart);
        EXPECT_EQ(c.nState, g_log.calls[0].nState);
    }
    RECT rcBorder;
    // The four numbers are amounts for the left, top, right and bottom sides, not corners: in 2,
    // 1, 1, 1 the right value is smaller than the left.
    EXPECT_EQ(CRect(2, 1, 1, 1), CRect(skin.GetSpinBorderRect(rcBorder, true, false, true)));
    EXPECT_EQ(CRect(1, 1, 0, 1), CRect(skin.GetSpinBorderRect(rcBorder, false, true, false)));
    EXPECT_EQ(CRect(0, 1, 0, 1), CRect(skin.GetSpinBorderRect(rcBorder, false, false, true)));
}

// ---------------------------------------------------------------- progress bar

namespace {

// Builds a horizontal record; a test that wants a vertical bar clears m_dwFlags afterwards. The
// endless block is given as the fraction 7/10 of the length, and is filled in for ordinary bars
// too, where bEndless is false. The painter gets the record as a pointer in an LPARAM, so callers
// keep it in a local variable until the call returns.
CExtProgressWnd::PROGRESS_PAINT_DATA ProgressRecord(const CRect& rc, int nPos, int nRange, bool bEndless)
{
    CExtProgressWnd::PROGRESS_PAINT_DATA data;
    data.m_rcClient = rc;
    data.m_nPos = nPos;
    data.m_nRange = nRange;
    data.m_dwFlags = CExtProgressWnd::PROGRESS_PAINT_DATA::flagHorizontal;
    data.m_bEndless = bEndless;
    data.m_nEndlessNominator = 7;
    data.m_nEndlessDenominator = 10;
    return data;
}

// The union of the chunks' clip rectangles.
CRect ChunkSpan()
{
    // UnionRect ignores an empty rectangle, so starting from an empty one does not pull the result
    // toward 0,0. The clip rectangles are joined rather than the chunks' own, because a chunk at
    // either end of the block can reach beyond what is shown of it.
    CRect rcAll;
    for (const ThemeCall& call : CallsOf(3))
        rcAll.UnionRect(&rcAll, &call.rcClip);
    return rcAll;
}

}  // namespace

TEST_F(NativeSkin, EndlessProgressCutsTheLengthToTheThickness)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    Canvas canvas(100, 14);
    // 100 by 14: a length of 98 and a block of MulDiv(98, 7, 10) = 69.
    const struct {
        // The block can travel 98 - 69 = 29 pixels. At position 0 it lies at 0 to 69, at 10 of 10
        // at 29 to 98, and at 5 it starts at 14.5 rounded up to 15 and ends at 84. Taking 4 off
        // both ends gives the visible limits 4 to 65, 33 to 94 and 19 to 80.
        int nPos;
        int nLeft, nRight;
    } cases[] = {{0, 0 + 4, 69 - 4}, {10, 29 + 4, 98 - 4}, {5, 15 + 4, 15 + 69 - 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nPos);
        g_log.calls.clear();
        auto data = ProgressRecord(CRect(0, 0, 100, 14), c.nPos, 10, true);
        EXPECT_TRUE(skin.PaintProgressBar(canvas.DC(), data.m_rcClient, NULL, (LPARAM)&data));
        ASSERT_FALSE(g_log.calls.empty());
        EXPECT_EQ(1, g_log.calls[0].nPart);
        EXPECT_EQ(CRect(0, 0, 100, 14), g_log.calls[0].rc);
        // Chunks of 6 with gaps of 2 from the block's start shrunk by 2,
        // clipped to the block shrunk by 4, until one passes the block's
        // end shrunk by 2.
        const auto chunks = CallsOf(3);
        ASSERT_FALSE(chunks.empty());
        // The first chunk begins 2 pixels before the visible limit and is cut by the clip. At
        // position 0 it spans 2 to 8 and shows from 4.
        EXPECT_EQ(c.nLeft, chunks[0].rcClip.left);
        const CRect rcSpan = ChunkSpan();
        // An upper bound and not an equality, because the limit may fall into a gap. At position 0
        // the chunks start at 2, 10 and so on up to 58; that last one ends at 64, one pixel short
        // of the limit of 65.
        EXPECT_LE(rcSpan.right, c.nRight);
        EXPECT_EQ(4, rcSpan.top);
        EXPECT_EQ(10, rcSpan.bottom);
        // Makes sure the row of chunks was not ended too early: one more step of 8 has to pass the
        // block's end shrunk by 2. At position 0 that is 64 + 8 = 72 against 67.
        EXPECT_GT(chunks.back().rc.right + 8, c.nRight + 2);
        for (size_t i = 0; i < chunks.size(); i++)
            EXPECT_EQ(c.nLeft - 2 + int(i) * 8, chunks[i].rc.left);
    }
}

TEST_F(NativeSkin, ProgressAtZeroShowsOnlyTheBar)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    Canvas canvas(100, 14);
    // Three ways to have nothing to fill: position zero, a range of zero, which gives no fraction
    // to compute, and a negative position. In each case the bar itself is still drawn and the call
    // still reports success.
    const struct {
        int nPos, nRange;
    } cases[] = {{0, 10}, {5, 0}, {-3, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nPos << " of " << c.nRange);
        g_log.calls.clear();
        auto data = ProgressRecord(CRect(0, 0, 100, 14), c.nPos, c.nRange, false);
        EXPECT_TRUE(skin.PaintProgressBar(canvas.DC(), data.m_rcClient, NULL, (LPARAM)&data));
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(1, g_log.calls[0].nPart);
    }
    // Half of a vertical bar fills from the bottom.
    g_log.calls.clear();
    auto data = ProgressRecord(CRect(0, 0, 14, 100), 5, 10, false);
    // Clearing the flags removes flagHorizontal, which turns the bar vertical. The bar is then
    // part 2 and its chunks part 4, in place of parts 1 and 3.
    data.m_dwFlags = 0;
    EXPECT_TRUE(skin.PaintProgressBar(canvas.DC(), data.m_rcClient, NULL, (LPARAM)&data));
    EXPECT_EQ(2, g_log.calls[0].nPart);
    ASSERT_FALSE(CallsOf(4).empty());
    // The first chunk ends 2 pixels above the bar's bottom at 100, so the filling grows upward
    // from there.
    EXPECT_EQ(98, CallsOf(4)[0].rc.bottom);
    // Position 5 of 10 fills 50 to 100 of the height. Shrunk by 4 on each side this gives 54 to
    // 96, and 4 to 10 across the width of 14. The union is taken in place because ChunkSpan looks
    // at part 3 alone.
    EXPECT_EQ(CRect(4, 54, 10, 96), [] {
        CRect rcAll;
        for (const ThemeCall& call : CallsOf(4))
            rcAll.UnionRect(&rcAll, &call.rcClip);
        return rcAll;
    }());
    // Without chunk sizes only the bar is drawn.
    g_log.calls.clear();
    // The position below is the full range, so missing chunks can be put down to the unreadable
    // chunk size and not to an empty bar.
    g_log.nChunk = 0;
    data = ProgressRecord(CRect(0, 0, 100, 14), 10, 10, false);
    EXPECT_TRUE(skin.PaintProgressBar(canvas.DC(), data.m_rcClient, NULL, (LPARAM)&data));
    EXPECT_EQ(1u, g_log.calls.size());
}

// ---------------------------------------------------------------- menus

TEST_F(NativeSkin, ThemedMenuSeparatorMirrorsItsGutterRightToLeft)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    Canvas canvas(120, 10);
    const CRect rc(0, 0, 120, 10);
    const struct {
        bool bRightToLeft;
        int nIconWidth;
        CRect rcGutter, rcRow, rcLine;
    } cases[] = {
        {false, 24, CRect(1, -1, 26, 11), CRect(26, 0, 119, 10), CRect(27, 1, 117, 9)},
        {true, 24, CRect(94, -1, 119, 11), CRect(1, 0, 94, 10), CRect(3, 1, 93, 9)},
        {false, 0, CRect(), CRect(1, 0, 119, 10), CRect(3, 1, 117, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bRightToLeft << " " << c.nIconWidth);
        DirectionMenu menu(c.bRightToLeft);
        g_log.calls.clear();
        skin.PaintMenuSeparatorItem(canvas.DC(), rc, c.nIconWidth, false, false, &menu);
        // Part 13 is the gutter, 14 the row and 15 the line. A gutter of zero width must leave no
        // call at all, not a call with an empty rectangle.
        EXPECT_EQ(c.nIconWidth > 0 ? 1u : 0u, CallsOf(13).size());
        if (c.nIconWidth > 0) {
            EXPECT_EQ(c.rcGutter, CallsOf(13)[0].rc);
        }
        ASSERT_EQ(1u, CallsOf(14).size());
        EXPECT_EQ(c.rcRow, CallsOf(14)[0].rc);
        ASSERT_EQ(1u, CallsOf(15).size());
        EXPECT_EQ(c.rcLine, CallsOf(15)[0].rc);
        EXPECT_EQ(0, CallsOf(15)[0].nState);
    }
}

TEST_F(NativeSkin, ExpandItemIsAToolbarButtonWithTheChevron)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    // Hover wins over pressed here: both together give 2, and 3 needs pressed without hover. That
    // is the reverse of the spin and combo buttons, so the mapping cannot be shared with them.
    const struct {
        bool bHover, bPressed;
        int nState;
    } cases[] = {{false, false, 1}, {true, false, 2}, {true, true, 2}, {false, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        g_log.calls.clear();
        Canvas canvas(40, 12, RGB(1, 2, 3));
        skin.PaintMenuExpandItem(canvas.DC(), CRect(0, 0, 40, 12), c.bHover, c.bPressed);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"TOOLBAR", g_log.calls[0].strClass);
        EXPECT_EQ(1, g_log.calls[0].nPart);
        EXPECT_EQ(c.nState, g_log.calls[0].nState);
        EXPECT_EQ(CRect(1, 0, 39, 12), g_log.calls[0].rc);
        // The chevron in the button-text colour, 5 by 8 pixels turned.
        EXPECT_GT(canvas.Count(::GetSysColor(COLOR_BTNTEXT)), 6);
    }
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
}

TEST_F(NativeSkin, FailedThemedSeparatorDrawsAShadowLine)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    skin.InitSystemColorTables();
    skin.InitTranslatedColors();
    DirectionMenu menu(false);
    const CRect rc(0, 0, 40, 9);
    // The two rounds fail at different points: first the theme opens but its drawing returns an
    // error, then the theme does not open at all. Both have to end in the same line, or the menu
    // would show an empty gap.
    for (bool bOpens : {true, false}) {
        SCOPED_TRACE(bOpens);
        g_log.bOpens = bOpens;
        g_log.hrDraw = E_FAIL;
        Canvas canvas(40, 9, RGB(1, 2, 3));
        skin.PaintMenuSeparatorItem(canvas.DC(), rc, 20, false, false, &menu);
        const COLORREF clrShadow = skin.GetColor(COLOR_BTNSHADOW);
        // The line is one pixel high in the middle row of the 9, from x 3 up to and including 36,
        // which is 3 pixels free at both ends of 40. The pixels just outside it are checked too.
        // The icon width of 20 does not shift its start.
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(2, 4));
        EXPECT_EQ(clrShadow, canvas.Pixel(3, 4));
        EXPECT_EQ(clrShadow, canvas.Pixel(36, 4));
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(37, 4));
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(20, 3));
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(20, 5));
    }
    // Without a window the themed separator is not tried.
    g_log = ThemeLog();
    EXPECT_FALSE(skin.PaintThemedMenuSeparator(NULL, *CDC::FromHandle(::GetDC(NULL)), rc, 20, false));
    EXPECT_EQ(0, g_log.nOpens);
}

// ---------------------------------------------------------------- handles

TEST_F(NativeSkin, EveryThemeOpenedIsClosedButTheProgressBars)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    skin.InitSystemColorTables();
    skin.InitTranslatedColors();
    PaneCountBar bar(2);
    DirectionMenu menu(false);
    Canvas canvas(60, 30);
    CDC& dc = canvas.DC();
    const CRect rc(0, 0, 60, 30);
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"pane background", [&] { skin.PaintStatusBarPaneBackground(dc, 0, rc, &bar); }},
        {"status separator", [&] { skin.PaintStatusBarSeparator(dc, 1, rc, &bar); }},
        {"size grip", [&] { skin.PaintResizingGrip(dc, rc, &bar); }},
        {"bar separator", [&] { skin.PaintMenuSeparator(dc, rc, true, false); }},
        {"menu frame", [&] { skin.PaintMenuFrame(dc, rc, &menu); }},
        {"tear-off bar", [&] { skin.PaintMenuTearOffBar(dc, rc, false, false, &menu); }},
        {"menu separator", [&] { skin.PaintMenuSeparatorItem(dc, rc, 20, false, false, &menu); }},
        {"edit frame",
         [&] {
             CExtPaintManager::ControlFramePaintData data(NULL, rc, true, true, true, false, false);
             skin.PaintControlFrame(dc, data);
         }},
        {"spin", [&] { skin.PaintSpinButton(dc, rc, true, false, true, false, false, false, true, COLORREF(-1)); }},
        {"duration spin", [&] { skin.PaintDurationSpinButton(dc, rc, true, true, false, false); }},
        {"duration drop-down", [&] { skin.PaintDurationDropDownButton(dc, rc, true, false, false); }},
        {"duration width", [&] { skin.GetDurationSpinWidth(); }},
        {"toolbar gripper",
         [&] {
             CExtPaintManager::GripperPaintData data(NULL, CRect(0, 0, 10, 30), CRect(0, 0, 10, 30), true, false,
                                                     true);
             skin.PaintGripper(dc, data);
         }},
        {"close button",
         [&] {
             CExtPaintManager::NcAreaButtonPaintData data(NULL, CRect(0, 0, 16, 16), 1, true, false, true, true,
                                                          true, false);
             skin.PaintNcAreaButton(dc, data);
         }},
        {"caption button",
         [&] {
             CExtPaintManager::NcAreaButtonPaintData data(NULL, CRect(0, 0, 16, 16), 2, true, false, true, true,
                                                          true, false);
             skin.PaintNcAreaButton(dc, data);
         }},
    };
    // The operations run again with failing draws, because a path that returns early on an error
    // is where a close is most easily skipped.
    for (HRESULT hrDraw : {S_OK, E_FAIL}) {
        g_log.hrDraw = hrDraw;
        for (const auto& operation : operations) {
            SCOPED_TRACE(testing::Message() << operation.first << (hrDraw == S_OK ? "" : ", drawing fails"));
            // The counts are taken again for each operation, so an unclosed handle is reported
            // under the operation that caused it and does not spoil the following ones.
            const int nOpens = g_log.nOpens, nCloses = g_log.nCloses;
            operation.second();
            // Without this check an operation that never reached the theme would pass, since zero
            // opens equal zero closes.
            EXPECT_GT(g_log.nOpens, nOpens);
            EXPECT_EQ(g_log.nOpens - nOpens, g_log.nCloses - nCloses);
            EXPECT_TRUE(g_PaintManagerHolder.m_UxTheme.GetCachedTheme() == NULL);
        }
    }
    g_log.hrDraw = S_OK;
    // The progress bar has to come after the loop: it leaves its theme cached in the holder, and
    // the check for an empty cache would then fail for the operations that follow. The cached
    // theme belongs to the desktop window, although NULL is passed to the painting call.
    auto data = ProgressRecord(CRect(0, 0, 60, 14), 5, 10, false);
    skin.PaintProgressBar(dc, data.m_rcClient, NULL, (LPARAM)&data);
    EXPECT_TRUE(g_PaintManagerHolder.m_UxTheme.GetCachedTheme() != NULL);
    EXPECT_EQ(::GetDesktopWindow(), g_PaintManagerHolder.m_UxTheme.GetCachedThemeWindow());
}

// ---------------------------------------------------------------- classic fallback

TEST_F(NativeSkin, WithoutVisualStylesEveryDrawingIsTheClassicOne)
{
    // Two ways to be without visual styles: the functions are not there at all, or the system's
    // libraries are used but the common controls count as version 5. The skin has to fall back in
    // both.
    const struct {
        const char* pszName;
        CExtSystemLibrarySource source;
    } bindings[] = {
        {"absent", painttest::AbsentBindings()},
        {"common controls 5", CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(0x00050050)},
    };
    for (const auto& binding : bindings) {
        SCOPED_TRACE(binding.pszName);
        painttest::ScopedBindings scoped(binding.source);
        CExtPaintManagerNativeXP skin;
        CExtPaintManager base;
        // Both managers build their colours under the same bindings, so a differing pixel comes
        // from the drawing and not from the tables. The cast gives the list a single element type,
        // which the loop needs to deduce it.
        for (CExtPaintManager* pm : {(CExtPaintManager*)&skin, &base}) {
            pm->InitSystemColorTables();
            pm->InitTranslatedColors();
        }
        PaneCountBar bar(2);
        DirectionMenu menu(false);
        // Two pixels inside the 60 by 30 canvas, so anything drawn beyond the rectangle also shows
        // up in the comparison of the whole canvas.
        const CRect rc(2, 2, 58, 28);
        // Each entry takes the manager as a parameter, so exactly the same call with the same
        // arguments is run on the skin and on the base. A newly overridden painting method that
        // falls back to the classic look can be covered by adding one entry.
        const std::vector<std::pair<const char*, std::function<void(CExtPaintManager&, CDC&)>>> operations = {
            {"pane background", [&](CExtPaintManager& pm, CDC& dc) { pm.PaintStatusBarPaneBackground(dc, 0, rc, &bar); }},
            {"status separator", [&](CExtPaintManager& pm, CDC& dc) { pm.PaintStatusBarSeparator(dc, 1, rc, &bar); }},
            {"status pane", [&](CExtPaintManager& pm, CDC& dc) { pm.PaintStatusBarPane(dc, 1, rc, &bar); }},
            {"size grip", [&](CExtPaintManager& pm, CDC& dc) { pm.PaintResizingGrip(dc, rc, &bar); }},
            {"bar separator", [&](CExtPaintManager& pm, CDC& dc) { pm.PaintMenuSeparator(dc, rc, true, false); }},
            {"menu frame", [&](CExtPaintManager& pm, CDC& dc) { pm.PaintMenuFrame(dc, rc, &menu); }},
            {"tear-off bar",
             [&](CExtPaintManager& pm, CDC& dc) { pm.PaintMenuTearOffBar(dc, rc, true, false, &menu); }},
            {"menu separator",
             [&](CExtPaintManager& pm, CDC& dc) { pm.PaintMenuSeparatorItem(dc, rc, 20, false, false, &menu); }},
            {"edit frame",
             [&](CExtPaintManager& pm, CDC& dc) {
                 CExtPaintManager::ControlFramePaintData data(NULL, rc, true, true, true, true, false);
                 pm.PaintControlFrame(dc, data);
             }},
            {"spin",
             [&](CExtPaintManager& pm, CDC& dc) {
                 pm.PaintSpinButton(dc, rc, false, true, true, false, false, true, true, COLORREF(-1));
             }},
            {"duration spin",
             [&](CExtPaintManager& pm, CDC& dc) { pm.PaintDurationSpinButton(dc, rc, true, true, false, true); }},
            {"duration drop-down",
             [&](CExtPaintManager& pm, CDC& dc) { pm.PaintDurationDropDownButton(dc, rc, true, true, false); }},
            {"caption button",
             [&](CExtPaintManager& pm, CDC& dc) {
                 CExtPaintManager::NcAreaButtonPaintData data(NULL, CRect(4, 4, 20, 20), 2, true, false, true,
                                                              true, true, false);
                 pm.PaintNcAreaButton(dc, data);
             }},
            {"toolbar gripper",
             [&](CExtPaintManager& pm, CDC& dc) {
                 CExtPaintManager::GripperPaintData data(NULL, CRect(2, 2, 12, 28), CRect(2, 2, 12, 28), true,
                                                         false, true);
                 pm.PaintGripper(dc, data);
             }},
            {"expand item",
             [&](CExtPaintManager& pm, CDC& dc) { pm.PaintMenuExpandItem(dc, rc, true, false, &menu); }},
            {"combo button",
             [&](CExtPaintManager& pm, CDC& dc) {
                 CExtPaintManager::ComboBoxButtonPaintData data(NULL, rc, true, false, true, false);
                 pm.PaintComboBoxButton(dc, data);
             }},
            {"toolbar chevron",
             [&](CExtPaintManager& pm, CDC& dc) {
                 pm.PaintToolbarExpandButton(dc, CRect(2, 2, 16, 28), true, false, true, false, true);
             }},
            {"control bar separator",
             [&](CExtPaintManager& pm, CDC& dc) {
                 CExtPaintManager::ControlBarSeparatorPaintData data(NULL, 1, CBRS_BORDER_3D, rc);
                 pm.PaintControlBarSeparator(dc, data);
             }},
        };
        for (const auto& operation : operations) {
            SCOPED_TRACE(operation.first);
            Canvas ours(60, 30, RGB(1, 2, 3)), theirs(60, 30, RGB(1, 2, 3));
            operation.second(skin, ours.DC());
            operation.second(base, theirs.DC());
            // Differing pixels are counted and checked once, so a wrong drawing gives one failure
            // with its number of pixels instead of up to 1800 messages.
            int nDiffer = 0;
            for (int y = 0; y < 30; y++)
                for (int x = 0; x < 60; x++)
                    nDiffer += ours.Pixel(x, y) != theirs.Pixel(x, y);
            EXPECT_EQ(0, nDiffer);
        }
        // What still differs from the base.
        RECT rcBorder;
        // The spin borders, the duration spin width, the drop-down width and the text offset fall
        // back to the base's values as well. If they kept their themed values, the classic drawing
        // would be laid out for parts that are not drawn.
        EXPECT_EQ(CRect(base.GetSpinBorderRect(rcBorder, true, false, true)),
                  CRect(skin.GetSpinBorderRect(rcBorder, true, false, true)));
        EXPECT_EQ(base.GetDurationSpinWidth(), skin.GetDurationSpinWidth());
        EXPECT_EQ(base.GetDropDownButtonWidth(), skin.GetDropDownButtonWidth());
        EXPECT_EQ(base.GetPushButtonTextOffset(), skin.GetPushButtonTextOffset());
        // Without visual styles the background is the base's colour 1000; with a theme it is the
        // system's menu colour, as the next test checks.
        EXPECT_EQ(base.GetColor(1000), skin.GetControlBackgroundColor());
        EXPECT_EQ(29756, skin.GetSkinStyleId());
        int nBorderWidth = 0, nBorderHeight = 0, nCaption = 0;
        EXPECT_TRUE(skin.GetFloatingFrameMetrics(nBorderWidth, nBorderHeight, nCaption));
        EXPECT_EQ(::GetSystemMetrics(SM_CYSMCAPTION), nCaption);
        // This answer does not depend on visual styles: it is true here although nothing is
        // themed, and without a window to ask about.
        EXPECT_TRUE(skin.UseInheritedBackground(NULL));
    }
}

TEST_F(NativeSkin, ThemedAnswersOfPlainMetrics)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    CExtPaintManager base;
    EXPECT_EQ(CSize(0, 0), skin.GetPushButtonTextOffset());
    // The width follows the system's scroll bar thumb, passed through the skin's DPI scaling, so
    // the expected value is computed the same way and not written as a number.
    EXPECT_EQ(skin.ScaleDpi(::GetSystemMetrics(SM_CXHTHUMB), 0), skin.GetDropDownButtonWidth());
    EXPECT_EQ(CExtSystemColors::GetSysColor(COLOR_MENU), skin.GetControlBackgroundColor());
    RECT rcMargins;
    EXPECT_EQ(CRect(1, 1, 1, 1), CRect(skin.GetMenuMargins(rcMargins)));
    // The stand-in reads no part sizes: the fixed width.
    EXPECT_EQ(15, skin.GetDurationSpinWidth());
    // Grooves between bars vanish.
    Canvas canvas(20, 20, RGB(1, 2, 3));
    CExtPaintManager::ControlBarSeparatorPaintData data(NULL, 1, CBRS_BORDER_3D, CRect(0, 0, 20, 20));
    skin.PaintControlBarSeparator(canvas.DC(), data);
    EXPECT_EQ(20 * 20, canvas.Count(RGB(1, 2, 3)));
}

TEST_F(NativeSkin, ToolbarGripperIsTheRebarPartCentredInTheStrip)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    Canvas canvas(40, 40);
    const CRect rcStrip(2, 4, 12, 34);
    // The part is 6 by 4 and the strip 10 by 30. The vertical gripper is centred across the strip,
    // 2 + (10 - 6) / 2 = 4 to 10, and keeps the full height; the horizontal one is centred down
    // it, 4 + (30 - 4) / 2 = 17 to 21, and keeps the full width.
    const struct {
        bool bVertical;
        int nPart;
        CRect rcPart;
    } cases[] = {{true, 1, CRect(4, 4, 10, 34)}, {false, 2, CRect(2, 17, 12, 21)}};
    g_log.sizePart = {6, 4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bVertical);
        g_log.calls.clear();
        CExtPaintManager::GripperPaintData data(NULL, rcStrip, rcStrip, true, false, c.bVertical);
        skin.PaintGripper(canvas.DC(), data);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"REBAR", g_log.calls[0].strClass);
        EXPECT_EQ(c.nPart, g_log.calls[0].nPart);
        EXPECT_EQ(c.rcPart, g_log.calls[0].rc);
        // The clip is the strip itself, so a part larger than the strip cannot paint over its
        // neighbours.
        EXPECT_EQ(rcStrip, g_log.calls[0].rcClip);
    }
    // A part size that cannot be read, or no "REBAR" theme: no gripper.
    for (bool bOpens : {true, false}) {
        g_log.sizePart = {0, 0};
        g_log.bOpens = bOpens;
        // The classic gripper is not drawn in its place either: all 1600 pixels keep the fill
        // colour. This differs from the menu separator, which falls back to a plain line.
        Canvas blank(40, 40, RGB(1, 2, 3));
        CExtPaintManager::GripperPaintData data(NULL, rcStrip, rcStrip, true, false, true);
        skin.PaintGripper(blank.DC(), data);
        EXPECT_EQ(40 * 40, blank.Count(RGB(1, 2, 3)));
    }
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
}

TEST_F(NativeSkin, PlainTabStripsHaveNoGapsAndOnePixelMetrics)
{
    CExtPaintManagerNativeXP skin;
    CExtPaintManager base;
    CExtTabWnd plain, grouped;
    grouped.ModifyTabStyle(0, CExtTabWnd::tabGroupMode, false);
    CExtTabOneNoteWnd oneNote;
    for (bool bThemed : {true, false}) {
        SCOPED_TRACE(bThemed);
        painttest::ScopedBindings bindings(bThemed ? painttest::PresentBindings() : painttest::AbsentBindings());
        if (bThemed) {
            // These three answers are replaced so that the themed round does not depend on how the
            // machine running the test is set up. They are set after the bindings are in place,
            // and go with them at the end of the round.
            g_PaintManagerHolder.m_UxTheme.m_pfnIsThemeActive = &FakeYes;
            g_PaintManagerHolder.m_UxTheme.m_pfnIsAppThemed = &FakeYes;
            g_PaintManagerHolder.m_UxTheme.m_pfnGetThemeAppProperties = &FakeAppProperties;
        }
        for (CObject* pStrip : {(CObject*)&plain, (CObject*)&grouped, (CObject*)&oneNote, (CObject*)NULL}) {
            // The starting values of -1 are not valid answers for the themed strips: three outputs
            // left unwritten would add up to -3 and not to 0.
            int a = -1, b = -1, c = -1, x = -1, y = -1, z = -1;
            skin.GetTabItemSpacing(pStrip, a, b, c);
            base.GetTabItemSpacing(pStrip, x, y, z);
            const bool bGrouped = pStrip == &grouped;
            // A strip in group mode keeps the base's spacing even under a theme, while the OneNote
            // strip and a missing strip get none.
            if (bThemed && !bGrouped) {
                EXPECT_EQ(0, a + b + c);
            } else {
                EXPECT_EQ(x, a);
                EXPECT_EQ(y, b);
                EXPECT_EQ(z, c);
            }
            int nValue = -1;
            const bool bAnswered = skin.QueryTabStripMetric(0, nValue, pStrip);
            // The metric splits the strips differently from the spacing: the grouped strip gets
            // its one pixel too, and the OneNote strip is the one left out. No strip at all counts
            // as a plain one in both.
            EXPECT_EQ(bThemed && pStrip != &oneNote, bAnswered);
            if (bAnswered) {
                EXPECT_EQ(1, nValue);
            }
        }
    }
}

TEST_F(NativeSkin, ToolbarChevronPlacesItsGlyphsByTheBarsOrientation)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    const COLORREF clrGlyph = ::GetSysColor(COLOR_BTNTEXT);
    // State 2 is hover, 3 pressed and 1 neither; the button is enabled in all four rows. Both
    // orientations appear with and without hidden buttons, so the chevron is tested as present and
    // as absent for each.
    const struct {
        bool bHorizontal, bNoHidden, bHover, bPressed;
        int nState;
    } cases[] = {{true, false, true, false, 2}, {true, true, false, true, 3}, {false, false, false, false, 1},
                 {false, true, false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bHorizontal << c.bNoHidden);
        g_log.calls.clear();
        // A horizontal bar has a narrow, tall button of 14 by 40 and a vertical bar the same
        // turned on its side. The canvas is exactly as large as the button, so the glyph positions
        // below can be read as distances from its edges.
        const CRect rc = c.bHorizontal ? CRect(0, 0, 14, 40) : CRect(0, 0, 40, 14);
        Canvas canvas(rc.Width(), rc.Height(), RGB(1, 2, 3));
        skin.PaintToolbarExpandButton(canvas.DC(), rc, c.bHorizontal, c.bNoHidden, true, c.bPressed, c.bHover);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(1, g_log.calls[0].nPart);
        EXPECT_EQ(c.nState, g_log.calls[0].nState);
        // Glyph pixels: the arrow 3 px from the bottom (left), the chevron
        // 3 px from the top (right) only while buttons are hidden.
        const PaintGlyph& arrow = ExtPaintManagerGlyph(c.bHorizontal ? 0 : 4);
        const PaintGlyph& chevron = ExtPaintManagerGlyph(c.bHorizontal ? 2 : 7);
        int nArrow = 0, nChevron = 0;
        for (UINT y = 0; y < arrow.GetHeight(); y++)
            for (UINT x = 0; x < arrow.GetWidth(); x++)
                nArrow += arrow.GetAt(x, y) != 0;
        for (UINT y = 0; y < chevron.GetHeight(); y++)
            for (UINT x = 0; x < chevron.GetWidth(); x++)
                nChevron += chevron.GetAt(x, y) != 0;
        // The expected count is the sum of both glyphs' set pixels, so it holds only while the two
        // do not overlap and nothing else on the canvas uses the button-text colour. With
        // bNoHidden set, the chevron must add nothing.
        EXPECT_EQ(nArrow + (c.bNoHidden ? 0 : nChevron), canvas.Count(clrGlyph));
        if (c.bHorizontal) {
            // Centred across the 14 pixels of width, with the arrow's last row 3 pixels above the
            // bottom edge at 40. Integer division puts an odd spare pixel on the right.
            const int x0 = (14 - (int)arrow.GetWidth()) / 2, y0 = 40 - 3 - (int)arrow.GetHeight();
            for (UINT y = 0; y < arrow.GetHeight(); y++)
                for (UINT x = 0; x < arrow.GetWidth(); x++)
                    if (arrow.GetAt(x, y) != 0) {
                        EXPECT_EQ(clrGlyph, canvas.Pixel(x0 + x, y0 + y));
                    }
        } else {
            // On a vertical bar the roles of the axes swap: the arrow starts 3 pixels from the
            // left edge and is centred in the height of 14.
            const int x0 = 3, y0 = (14 - (int)arrow.GetHeight()) / 2;
            for (UINT y = 0; y < arrow.GetHeight(); y++)
                for (UINT x = 0; x < arrow.GetWidth(); x++)
                    if (arrow.GetAt(x, y) != 0) {
                        EXPECT_EQ(clrGlyph, canvas.Pixel(x0 + x, y0 + y));
                    }
        }
    }
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
}
