// Popup-menu items under the native visual-styles skin: the "MENU" parts
// and states of a themed item (gutter, row, texts, sub-menu arrow, check
// cell, system-command glyphs) through a recording stand-in theme, mirrored
// for right-to-left menus; the system-coloured item drawn over a themed one
// whose text call fails; the toolbar-style icon cell, the in-place fields,
// the separator's fallback line, and the classic item without visual
// styles.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "UnpaintedColor.h"
#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtCmdIcon.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPaintManagerSkins.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtSystemColors.h"
#include "NativeThemeRecorder.h"
#include "PngWriter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using namespace nativetest;
typedef CExtPaintManager::PAINTMENUITEMDATA ItemData;

using skintest::kUnpainted;
// Neither is a usual system colour, so pixels of them show that the system-coloured drawing ran.
const COLORREF kHighlight = RGB(20, 40, 160), kHighlightText = RGB(250, 240, 10);

// One text the skin asked the theme to draw. The string is copied, so the record stays valid after
// the caller's buffer is gone.
struct TextCall {
    std::wstring strText;
    int nPart, nState;
    DWORD dwFlags;
    CRect rc;
};
// Global because the theme function is a plain function pointer and has no object to write to.
std::vector<TextCall> g_texts;
HRESULT g_hrText = S_OK;

HRESULT WINAPI FakeDrawThemeText(HTHEME, HDC, int nPart, int nState, LPCWSTR strText, int, DWORD dwFlags, DWORD,
                                 LPCRECT pRect)
{
    // The call is logged before the answer is given, so refused texts appear in the log as well.
    // Nothing is drawn, so text pixels on the canvas can only come from GDI. The rectangle must
    // not be null, and the string is read up to its terminator.
    g_texts.push_back({strText, nPart, nState, dwFlags, *pRect});
    return g_hrText;
}

// The recording theme, with theme texts logged too.
class RecordingMenuTheme : public RecordingTheme {
public:
    // The base constructor has run by now, so this entry replaces whatever it put there. The text
    // log and its answer start afresh, which is why a test sets g_hrText after constructing this
    // object.
    RecordingMenuTheme()
    {
        g_texts.clear();
        g_hrText = S_OK;
        g_PaintManagerHolder.m_UxTheme.m_pfnDrawThemeText = &FakeDrawThemeText;
    }
};

// A popup menu over a plain window, reading right to left or not.
template <typename Base> class WindowedMenu : public Base {
public:
    // The item count is what ItemGetCount reports; no items are really inserted.
    explicit WindowedMenu(bool bRightToLeft = false, int nItems = 0) : m_bRightToLeft(bRightToLeft), m_nItems(nItems)
    {
        // A real window, so the skin has a handle to open a theme for. The handle is stored
        // directly, without attaching or subclassing. The base is a template parameter, so its
        // members are found only through this->.
        this->m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 60, NULL, NULL, NULL, NULL);
    }
    ~WindowedMenu() override
    {
        ::DestroyWindow(this->m_hWnd);
        // The base destructor runs after this one and must not find the handle of a window that is
        // already destroyed.
        this->m_hWnd = NULL;
    }
    bool IsRightToLeft() const override { return m_bRightToLeft; }
    int ItemGetCount() const override { return m_nItems; }
    bool m_bRightToLeft;
    int m_nItems;
};
typedef WindowedMenu<CExtPopupMenuWnd> TestMenu;

// Item of 180 x 22 pixels from which the expected places below are worked out. Its edges add up to
// 200, so right to left mirrors x to 200 - x.
const CRect kItem(10, 10, 190, 32);

// The "MENU" theme held open for a window, as the themed item holds it
// while its check cell is drawn.
class ExtNativeThemeScopeForTest {
public:
    // Leaves the opened theme in the shared cache, where the skin looks for it. The destructor
    // closes it, so the scope must end before opens and closes are compared.
    explicit ExtNativeThemeScopeForTest(HWND hWnd) { g_PaintManagerHolder.m_UxTheme.OpenThemeData(hWnd, L"MENU"); }
    ~ExtNativeThemeScopeForTest() { g_PaintManagerHolder.m_UxTheme.CloseCachedTheme(); }
};

// Gives the flags that nearly every test varies; the others start out false and are set on the
// returned record before it is painted.
ItemData Item(CExtPopupMenuWnd* pMenu, LPCTSTR pszText = L"&Open", bool bSelected = false, bool bEnabled = true,
              int nIconAreaWidth = 24)
{
    return ItemData(pMenu, kItem, kItem, nIconAreaWidth, pszText, NULL, NULL, false, bSelected, false, false, false,
                    bEnabled, false, false, false, 0);
}

// Matches the class as well as the number, because part numbers have a meaning only within their
// class: part 1 is also used with TOOLBAR here. Calls are copied out in the order they were made.
std::vector<ThemeCall> PartCalls(int nPart)
{
    std::vector<ThemeCall> found;
    for (const ThemeCall& call : g_log.calls)
        if (call.nPart == nPart && call.strClass == L"MENU")
            found.push_back(call);
    return found;
}

// Has no recording theme of its own, since some tests run with the system's theme or with none; a
// test that wants one declares it. A test that changes more colours has to build the colour tables
// again.
class NativeMenuItems : public testing::Test {
protected:
    void SetUp() override
    {
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestScreenColorDepth(32);
        CExtSystemColors::SetTestColor(COLOR_HIGHLIGHT, kHighlight);
        CExtSystemColors::SetTestColor(COLOR_HIGHLIGHTTEXT, kHighlightText);
        // Comes after the test colours, so the tables are built from them.
        m_skin.InitSystemColorTables();
        m_skin.InitTranslatedColors();
    }
    void TearDown() override { CExtSystemColors::ResetTestValues(); }
    CExtPaintManagerNativeXP m_skin;
};

}  // namespace

// Gutter over the icon column on the icon side, the item row, and the
// text beside the column, in the item's state.
TEST_F(NativeMenuItems, ThemedItemPartsStatesAndTextPlaces)
{
    RecordingMenuTheme recording;
    // The gutter starts one pixel inside the item, 11 to 35, and reaches one pixel above and below
    // it. Text keeps 6 pixels from it, 35 + 6 = 41, and ends at 189 - 6 = 183. Without a column it
    // starts at 11 + 6 = 17. Mirrored, the gutter becomes 165 to 189 and the text 17 to 159.
    struct Row {
        const char* what;
        bool bRightToLeft, bSelected, bEnabled;
        int nIconAreaWidth;
        int nState;
        CRect rcGutter; // empty: none
        int nTextLeft, nTextRight;
    } rows[] = {
        {"normal", false, false, true, 24, 1, {11, 9, 35, 33}, 41, 183},
        {"selected", false, true, true, 24, 2, {11, 9, 35, 33}, 41, 183},
        {"disabled", false, false, false, 24, 3, {11, 9, 35, 33}, 41, 183},
        {"no icon column", false, false, true, 0, 1, {0, 0, 0, 0}, 17, 183},
        {"right to left", true, true, true, 24, 2, {165, 9, 189, 33}, 17, 159},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The logs are cleared for each row, so the counts below belong to one item.
        g_log.calls.clear();
        g_texts.clear();
        TestMenu menu(row.bRightToLeft);
        ItemData item = Item(&menu, L"&Open", row.bSelected, row.bEnabled, row.nIconAreaWidth);
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItem(canvas.DC(), item);
        const std::vector<ThemeCall> gutter = PartCalls(13), rows14 = PartCalls(14);
        // Asserted rather than expected, because the code below reads element 0.
        ASSERT_EQ(row.rcGutter.IsRectEmpty() ? 0u : 1u, gutter.size());
        if (!gutter.empty()) {
            EXPECT_EQ(row.rcGutter, gutter[0].rc);
            EXPECT_EQ(row.nState, gutter[0].nState);
        }
        ASSERT_EQ(1u, rows14.size());
        // The row part covers the same rectangle with or without an icon column and in both
        // reading directions.
        EXPECT_EQ(CRect(11, 10, 189, 32), rows14[0].rc);
        EXPECT_EQ(row.nState, rows14[0].nState);
        ASSERT_EQ(1u, g_texts.size());
        EXPECT_EQ(L"&Open", g_texts[0].strText);
        EXPECT_EQ(14, g_texts[0].nPart);
        EXPECT_EQ(row.nState, g_texts[0].nState);
        // The flags must match exactly, so an added alignment or prefix flag fails as well.
        EXPECT_EQ(DWORD(DT_SINGLELINE | (row.bRightToLeft ? DT_RIGHT | DT_RTLREADING : 0)), g_texts[0].dwFlags);
        EXPECT_EQ(row.nTextLeft, g_texts[0].rc.left);
        EXPECT_EQ(row.nTextRight, g_texts[0].rc.right);
        // The theme drew everything: no GDI highlight on top.
        EXPECT_EQ(0, canvas.Count(kHighlight));
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
        // Equal counts alone would not show a handle still sitting in the cache, so that is
        // checked too.
        EXPECT_EQ(NULL, g_PaintManagerHolder.m_UxTheme.GetCachedTheme());
    }
}

// A selected split item whose sub-menu is closed is hot without its arrow
// cell; with the sub-menu open, across the whole item.
TEST_F(NativeMenuItems, SelectedSplitItemAndItsArrow)
{
    RecordingMenuTheme recording;
    TestMenu menu;
    for (bool bOpen : {false, true}) {
        SCOPED_TRACE(bOpen ? "sub-menu open" : "sub-menu closed");
        g_log.calls.clear();
        ItemData item = Item(&menu, L"Send", true);
        // A split item is a sub-menu item as well, so both flags are set.
        item.m_bPopup = item.m_bSplitPopup = true;
        item.m_bPopupOpen = bOpen;
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItem(canvas.DC(), item);
        const std::vector<ThemeCall> rows14 = PartCalls(14), arrows = PartCalls(16);
        ASSERT_EQ(1u, rows14.size());
        // The arrow cell takes the last 16 pixels of the row, 189 - 16 = 173, and the hot
        // background stops there while the sub-menu is closed.
        EXPECT_EQ(CRect(11, 10, bOpen ? 189 : 173, 32), rows14[0].rc);
        ASSERT_EQ(1u, arrows.size());
        // The arrow is 14 x 16 pixels from the start of its cell, and centred in height: the
        // item's middle is 21, which gives 13 to 29.
        EXPECT_EQ(CRect(173, 13, 187, 29), arrows[0].rc);
        // State 1, although the item is selected: the arrow does not take over the state of the
        // row.
        EXPECT_EQ(1, arrows[0].nState);
    }
}

// A theme that refuses the text, or the background, leaves the item to the
// system-coloured drawing over it; the theme is closed either way.
TEST_F(NativeMenuItems, ARefusedThemeCallIsDrawnAgainByGdi)
{
    RecordingMenuTheme recording;
    TestMenu menu;
    // bGdi says whether the system-coloured drawing has to appear on the canvas.
    struct Row {
        const char* what;
        HRESULT hrDraw, hrText;
        bool bGdi;
    } rows[] = {
        {"everything drawn", S_OK, S_OK, false},
        {"text refused", S_OK, E_FAIL, true},
        {"background refused", E_FAIL, S_OK, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_log.calls.clear();
        g_texts.clear();
        // The answer to background calls, kept apart from g_hrText so that each kind can be
        // refused alone.
        g_log.hrDraw = row.hrDraw;
        g_hrText = row.hrText;
        ItemData item = Item(&menu, L"Open", true);
        item.m_pszAccelText = L"Ctrl+O";
        Canvas canvas(200, 40, kUnpainted);
        ::SetTextColor(canvas.Handle(), RGB(7, 8, 9));
        ::SetBkMode(canvas.Handle(), OPAQUE);
        // Remembered to show that the font selected for painting is taken out again.
        const HGDIOBJ hFont = ::GetCurrentObject(canvas.Handle(), OBJ_FONT);
        m_skin.PaintMenuItem(canvas.DC(), item);
        // The DC as it was given.
        EXPECT_EQ(RGB(7, 8, 9), ::GetTextColor(canvas.Handle()));
        EXPECT_EQ(OPAQUE, ::GetBkMode(canvas.Handle()));
        EXPECT_EQ(hFont, ::GetCurrentObject(canvas.Handle(), OBJ_FONT));
        // The gutter is asked for in each case; a refused call is in the log too.
        EXPECT_FALSE(PartCalls(13).empty());
        // Once the background is refused, no text is sent to the theme any more.
        EXPECT_EQ(row.hrDraw == S_OK, !g_texts.empty());
        // The highlight fills the item beside the icon column; the text is
        // in the highlight's text colour.
        EXPECT_EQ(ColorText(row.bGdi ? kHighlight : kUnpainted), ColorText(canvas.Pixel(120, 12)));
        // This pixel lies left of the item, which starts at x 10, so nothing may have been painted
        // there.
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(5, 20)));
        EXPECT_EQ(row.bGdi, canvas.Count(kHighlightText) > 10);
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
        EXPECT_EQ(NULL, g_PaintManagerHolder.m_UxTheme.GetCachedTheme());
        // GetClipRgn needs an existing region to copy into. It returns 0 when the DC has no clip
        // region, so a clip set for painting must be gone again.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(0, ::GetClipRgn(canvas.Handle(), hRgn));
        ::DeleteObject(hRgn);
    }
}

// The system-coloured item's layout: texts beside the icon column, the
// accelerator 16 pixels before the arrow cell, both sides swapped right to
// left; an extended text under the main one; disabled right-to-left text
// in relief.
TEST_F(NativeMenuItems, SystemColouredItemLayout)
{
    RecordingMenuTheme recording;
    // Must follow the construction of the recording theme, which resets the answer to S_OK. With
    // texts refused, the items come from the system-coloured drawing.
    g_hrText = E_FAIL;
    CExtSystemColors::SetTestColor(COLOR_3DHILIGHT, RGB(240, 200, 200));
    CExtSystemColors::SetTestColor(COLOR_3DSHADOW, RGB(100, 60, 60));
    // SetUp built the tables before these two colours were set, so they are built again.
    m_skin.InitSystemColorTables();
    // The extent of the pixels of one colour.
    auto extent = [](const Canvas& canvas, COLORREF clr, int cx, int cy) {
        // Starts inside out, so the first match sets all four edges. Right and bottom are
        // exclusive: a single pixel at (41, 15) gives (41, 15, 42, 16). Without a match the
        // rectangle stays inside out.
        CRect rc(cx, cy, -1, -1);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                if (canvas.Pixel(x, y) == clr) {
                    // The explicit LONG is needed because the edges are LONG and the loop counters
                    // int, from which std::min could not deduce one type.
                    rc.left = std::min<LONG>(rc.left, x), rc.top = std::min<LONG>(rc.top, y);
                    rc.right = std::max<LONG>(rc.right, x + 1), rc.bottom = std::max<LONG>(rc.bottom, y + 1);
                }
        return rc;
    };
    for (bool bRightToLeft : {false, true}) {
        SCOPED_TRACE(bRightToLeft ? "right to left" : "left to right");
        TestMenu menu(bRightToLeft);
        ItemData item = Item(&menu, L"Open", true);
        item.m_pszAccelText = L"Ctrl+O";
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItem(canvas.DC(), item);
        // The extent spans the main text and the accelerator together, so left to right its left
        // edge belongs to the text and its right edge to the accelerator; right to left it is the
        // other way round.
        const CRect rcText = extent(canvas, kHighlightText, 200, 40);
        // Texts within (41, 183) left to right, (17, 159) right to left.
        EXPECT_GE(rcText.left, bRightToLeft ? 17 + 16 : 41);
        // Up to 3 pixels are allowed between the text rectangle and the first ink of a glyph. Left
        // to right the text starts at 41 to 44, and right to left the accelerator starts at 33 to
        // 36.
        EXPECT_LE(rcText.left, bRightToLeft ? 17 + 16 + 3 : 41 + 3);
        EXPECT_LE(rcText.right, bRightToLeft ? 159 : 183 - 16);
        // Left to right the accelerator ends between 164 and 167, which is 183 less the gap of 16.
        // Right to left the main text ends between 156 and 159.
        EXPECT_GE(rcText.right, bRightToLeft ? 159 - 3 : 183 - 16 - 3);
        // The sampled pixel lies in the icon column, x 20 or its mirror 180. Without an icon the
        // highlight covers the column as well.
        EXPECT_EQ(ColorText(kHighlight), ColorText(canvas.Pixel(bRightToLeft ? 180 : 20, 12)));
    }
    {
        SCOPED_TRACE("extended text");
        TestMenu menu;
        // Fifty pixels high instead of 22, to leave room for two lines of text.
        ItemData item(&menu, CRect(10, 10, 190, 60), CRect(10, 10, 190, 60), 24, L"Open", NULL, NULL, false, true,
                      false, false, false, true, false, false, false, 0);
        item.m_pszExtendedText = L"Opens a file";
        Canvas canvas(200, 70, kUnpainted);
        m_skin.PaintMenuItem(canvas.DC(), item);
        const CRect rcText = extent(canvas, kHighlightText, 200, 70);
        EXPECT_LE(rcText.top, 18);
        EXPECT_GE(rcText.bottom, 36);
        // The extended text starts under the main text's line.
        item.m_pszExtendedText = L" ";
        // A blank as the extended text leaves no ink, so this canvas shows where the main line
        // stands alone.
        Canvas mainOnly(200, 70, kUnpainted);
        m_skin.PaintMenuItem(mainOnly.DC(), item);
        item.m_pszText = L"";
        item.m_pszExtendedText = L"Opens a file";
        Canvas extendedOnly(200, 70, kUnpainted);
        m_skin.PaintMenuItem(extendedOnly.DC(), item);
        // Each line is measured on its own canvas, because both are drawn in the same colour and
        // one picture could not tell them apart.
        const CRect rcMain = extent(mainOnly, kHighlightText, 200, 70),
                    rcExtended = extent(extendedOnly, kHighlightText, 200, 70);
        EXPECT_LE(rcMain.top, 18);
        // An overlap of up to 3 pixels is accepted; the p of the main text hangs below its
        // baseline.
        EXPECT_GE(rcExtended.top, rcMain.bottom - 3);
    }
    {
        SCOPED_TRACE("disabled, right to left");
        TestMenu menu(true);
        ItemData item = Item(&menu, L"Open", false, false);
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItem(canvas.DC(), item);
        // Both colours of the relief have to appear; a text in one flat colour would lack one of
        // them.
        EXPECT_GT(canvas.Count(RGB(240, 200, 200)), 5);
        EXPECT_GT(canvas.Count(RGB(100, 60, 60)), 5);
    }
}

// The check background and mark of the themed item, in the icon cell that
// a right-to-left menu mirrors, and the separate check box at the item's
// leading edge.
TEST_F(NativeMenuItems, ThemedCheckCells)
{
    RecordingMenuTheme recording;
    // The mark is 16 x 16, centred in the 24 pixel column: 22 - 8 = 14 to 30. The background is 2
    // pixels larger on each side, 12 to 32. The separate box starts at the row's edge, 11 to 31.
    // Mirroring turns 12 to 32 into 168 to 188. Background state is 2 when enabled and 1 when
    // disabled; marks 1 and 2 are checks, 3 and 4 radio marks.
    struct Row {
        const char* what;
        bool bRightToLeft, bChecked, bRadio, bIndeterminate, bEnabled, bToggle;
        int nBackState, nMarkState; // -1: none
        CRect rcBack, rcMark;
    } rows[] = {
        {"checked", false, true, false, false, true, false, 2, 1, {12, 11, 32, 31}, {14, 13, 30, 29}},
        {"checked, disabled", false, true, false, false, false, false, 1, 2, {12, 11, 32, 31}, {14, 13, 30, 29}},
        {"radio", false, false, true, false, true, false, 2, 3, {12, 11, 32, 31}, {14, 13, 30, 29}},
        {"radio, disabled", false, false, true, false, false, false, 1, 4, {12, 11, 32, 31}, {14, 13, 30, 29}},
        {"indeterminate", false, true, false, true, true, false, 2, -1, {12, 11, 32, 31}, {}},
        {"checked, right to left", true, true, false, false, true, false, 2, 1, {168, 11, 188, 31}, {170, 13, 186, 29}},
        {"check box", false, false, false, false, true, true, 2, -1, {11, 11, 31, 31}, {}},
        {"check box, right to left", true, false, false, false, true, true, 2, -1, {169, 11, 189, 31}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_log.calls.clear();
        TestMenu menu(row.bRightToLeft);
        ItemData item = Item(&menu, L"Bold", false, row.bEnabled);
        item.m_bChecked = row.bChecked;
        item.m_bRadio = row.bRadio;
        item.m_bIndeterminate = row.bIndeterminate;
        // The box exists and is checked together; the item's own check flags stay off in those
        // rows.
        item.m_bHasToggle = item.m_bToggleChecked = row.bToggle;
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItem(canvas.DC(), item);
        const std::vector<ThemeCall> backs = PartCalls(12), marks = PartCalls(11);
        ASSERT_EQ(1u, backs.size());
        EXPECT_EQ(row.rcBack, backs[0].rc);
        EXPECT_EQ(row.nBackState, backs[0].nState);
        // Indeterminate items and separate check boxes expect a background but no mark part.
        ASSERT_EQ(row.nMarkState == -1 ? 0u : 1u, marks.size());
        if (!marks.empty()) {
            EXPECT_EQ(row.rcMark, marks[0].rc);
            EXPECT_EQ(row.nMarkState, marks[0].nState);
        }
        // The indeterminate mark is no theme part, so it is looked for on the canvas, in the
        // skin's colour 1018.
        if (row.bIndeterminate) {
            EXPECT_GT(canvas.Count(m_skin.GetColor(1018)), 4);
        }
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    }
}

// Icons in both icon cells: a box of the icon's size (narrow icons made
// square) centred in the column, the hot background behind a selected
// enabled icon, and the icon itself at the box's corner.
TEST_F(NativeMenuItems, IconCells)
{
    RecordingMenuTheme recording;
    const COLORREF kIcon = RGB(0, 128, 0);
    // A 16 x 10 icon gets a 16 x 16 box, while one of 20 x 12 keeps its size: centred on (22, 21)
    // it spans 12 to 32 and 15 to 27. A checked item with an icon shows the icon on the same
    // background as a hot one.
    struct Row {
        const char* what;
        bool bToolbarStyle;
        CSize size;
        bool bSelected, bEnabled, bChecked;
        int nPart, nState; // 0: no background
        CRect rcBox;
    } rows[] = {
        {"menu style, hot", false, {16, 16}, true, true, false, 12, 2, {14, 13, 30, 29}},
        {"menu style, checked", false, {16, 16}, true, true, true, 12, 2, {14, 13, 30, 29}},
        {"menu style, disabled", false, {16, 16}, true, false, false, 0, 0, {14, 13, 30, 29}},
        {"menu style, narrow icon made square", false, {16, 10}, true, true, false, 12, 2, {14, 13, 30, 29}},
        {"menu style, wide icon", false, {20, 12}, true, true, false, 12, 2, {12, 15, 32, 27}},
        {"toolbar style, hot", true, {16, 16}, true, true, false, 1, 2, {14, 13, 30, 29}},
        {"toolbar style, checked", true, {16, 16}, false, true, true, 1, 5, {14, 13, 30, 29}},
        {"toolbar style, not selected", true, {16, 16}, false, true, false, 0, 0, {14, 13, 30, 29}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_log.calls.clear();
        CExtCmdIcon icon;
        // One solid colour, so the icon's pixels can be counted exactly.
        icon.m_bmpNormal.CreateFilled(kIcon, row.size);
        TestMenu menu;
        ItemData item = Item(&menu, L"Save", row.bSelected, row.bEnabled);
        item.m_pIcon = &icon;
        item.m_bChecked = row.bChecked;
        Canvas canvas(200, 40, kUnpainted);
        if (row.bToolbarStyle)
            m_skin.PaintMenuItemIcon(canvas.DC(), item);
        else {
            // The themed check cell works with a theme that is already open, so it is held here;
            // the toolbar-style call above needs no such scope.
            ExtNativeThemeScopeForTest held(menu.GetSafeHwnd());
            // Returns true for the disabled icon too, even though no theme part is drawn for it.
            EXPECT_TRUE(m_skin.PaintThemedMenuCheck(menu.GetSafeHwnd(), canvas.DC(), item));
        }
        // Counts the calls of any class, so a mark drawn over a checked icon would fail here.
        ASSERT_EQ(row.nPart == 0 ? 0u : 1u, g_log.calls.size());
        if (row.nPart != 0) {
            EXPECT_EQ(row.nPart, g_log.calls[0].nPart);
            EXPECT_EQ(row.nState, g_log.calls[0].nState);
            CRect rcBack = row.rcBox;
            // The box of 14 to 30 and 13 to 29 becomes a background of 12 to 32 and 11 to 31.
            rcBack.InflateRect(2, 2);
            EXPECT_EQ(rcBack, g_log.calls[0].rc);
        }
        // The icon at the box's top-left corner, in its own size.
        const bool bShown = row.bEnabled;
        EXPECT_EQ(bShown, canvas.Pixel(row.rcBox.left, row.rcBox.top) == kIcon);
        // The exact area shows that the icon is not stretched to its box: 16 x 10 must give 160
        // pixels, not 256. A disabled icon must not show its normal colour at all.
        EXPECT_EQ(bShown ? row.size.cx * row.size.cy : 0, canvas.Count(kIcon));
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    }
}

// The command id alone selects the glyph, as the rows all carry the same text. Close, maximize,
// minimize and restore use parts 17 to 20, in state 1 when enabled and 2 when disabled, and a
// command such as SC_MOVE gets none.
TEST_F(NativeMenuItems, SystemCommandGlyphsAreThemeParts)
{
    RecordingMenuTheme recording;
    TestMenu menu;
    const struct {
        UINT nCmd;
        bool bEnabled;
        int nPart, nState; // 0: no part
    } rows[] = {{SC_CLOSE, true, 17, 1},    {SC_MAXIMIZE, true, 18, 1}, {SC_MINIMIZE, false, 19, 2},
                {SC_RESTORE, true, 20, 1}, {SC_MOVE, true, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nCmd);
        g_log.calls.clear();
        ItemData item = Item(&menu, L"Close", false, row.bEnabled);
        item.m_nCmdId = row.nCmd;
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItem(canvas.DC(), item);
        // Counted so that a missing glyph and one drawn twice both fail; the checks inside the
        // loop would not run at all for a missing one.
        int nFound = 0;
        for (const ThemeCall& call : g_log.calls)
            if (call.nPart >= 17 && call.nPart <= 20) {
                ++nFound;
                EXPECT_EQ(row.nPart, call.nPart);
                EXPECT_EQ(row.nState, call.nState);
                // The same 16 x 16 cell that a check mark takes.
                EXPECT_EQ(CRect(14, 13, 30, 29), call.rc);
            }
        EXPECT_EQ(row.nPart == 0 ? 0 : 1, nFound);
    }
}

// The toolbar-style icon cell the system-coloured item uses: the toolbar
// button part behind marks and hot icons, mirrored right to left.
TEST_F(NativeMenuItems, ToolbarStyleIconCells)
{
    RecordingMenuTheme recording;
    CExtSystemColors::SetTestColor(COLOR_BTNTEXT, RGB(30, 160, 30));
    // The button-text colour was set after SetUp, so the tables are built again.
    m_skin.InitSystemColorTables();
    // State 5 is checked, 6 checked and selected, 3 indeterminate. The boxes are those of the
    // themed item: 12 to 32 in the column, 11 to 31 for the separate check box, and their mirror
    // images.
    struct Row {
        const char* what;
        bool bRightToLeft, bSelected, bChecked, bIndeterminate, bToggle;
        int nState;
        CRect rc;
    } rows[] = {
        {"checked", false, false, true, false, false, 5, {12, 11, 32, 31}},
        {"checked, selected", false, true, true, false, false, 6, {12, 11, 32, 31}},
        {"indeterminate", false, false, true, true, false, 3, {12, 11, 32, 31}},
        {"checked, right to left", true, false, true, false, false, 5, {168, 11, 188, 31}},
        {"check box, selected", false, true, false, false, true, 6, {11, 11, 31, 31}},
        {"check box, right to left", true, false, false, false, true, 5, {169, 11, 189, 31}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_log.calls.clear();
        TestMenu menu(row.bRightToLeft);
        ItemData item = Item(&menu, L"Bold", row.bSelected);
        item.m_bChecked = row.bChecked;
        item.m_bIndeterminate = row.bIndeterminate;
        item.m_bHasToggle = item.m_bToggleChecked = row.bToggle;
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItemIcon(canvas.DC(), item);
        // A single call in all: the mark itself is not asked of the theme and is looked for on the
        // canvas instead.
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"TOOLBAR", g_log.calls[0].strClass);
        EXPECT_EQ(1, g_log.calls[0].nPart);
        EXPECT_EQ(row.nState, g_log.calls[0].nState);
        EXPECT_EQ(row.rc, g_log.calls[0].rc);
        // The mark in the button-text colour, inside the box.
        EXPECT_GT(canvas.Count(RGB(30, 160, 30)), 4);
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    }
}

TEST_F(NativeMenuItems, InPlaceFields)
{
    RecordingMenuTheme recording;
    g_log.sizePart = {17, 21};
    CExtSystemColors::SetTestColor(COLOR_WINDOW, RGB(250, 250, 240));
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(180, 170, 160));
    m_skin.InitSystemColorTables();
    TestMenu menu;
    // Asked of the skin rather than written as a number, so the expected frame follows whatever
    // width the skin uses.
    const int nDropDown = m_skin.GetDropDownButtonWidth(&menu);
    // Builds an item with a field of 90 x 18 pixels at (60, 12); the popup flag is what makes it a
    // drop-down.
    auto field = [&](bool bEnabled, bool bDropDown, bool bSelected) {
        ItemData item = Item(&menu, L"Find", bSelected, bEnabled);
        item.m_rcInPlace.SetRect(60, 12, 150, 30);
        item.m_bPopup = bDropDown;
        return item;
    };
    // Frame: the field grown by 2, 2, 1, 2 (and the drop-down's width).
    {
        g_log.calls.clear();
        ItemData item = field(true, false, true);
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItemInPlaceControl(canvas.DC(), item);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"EDIT", g_log.calls[0].strClass);
        EXPECT_EQ(2, g_log.calls[0].nState);
        // The grown field is (58, 10, 151, 32), and the edit part is drawn 3 pixels inside it: 58
        // + 3 = 61 and 151 - 3 = 148. The corner checked next lies outside the part, so its window
        // colour comes from the fill.
        EXPECT_EQ(CRect(61, 13, 148, 29), g_log.calls[0].rc);
        EXPECT_EQ(ColorText(RGB(250, 250, 240)), ColorText(canvas.Pixel(58, 10)));
    }
    {
        g_log.calls.clear();
        ItemData item = field(true, true, false);
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItemInPlaceControl(canvas.DC(), item);
        ASSERT_EQ(2u, g_log.calls.size());
        EXPECT_EQ(L"COMBOBOX", g_log.calls[0].strClass);
        // The drop-down's frame takes the whole grown field, widened on the right by the button,
        // without the inset of the edit part.
        EXPECT_EQ(CRect(58, 10, 151 + nDropDown, 32), g_log.calls[0].rc);
        // The second call is the button, in state 1 because this item is not selected.
        EXPECT_EQ(1, g_log.calls[1].nState);
    }
    // Disabled: the face, a one-pixel window-coloured frame inside it, no
    // theme.
    for (bool bDropDown : {false, true}) {
        SCOPED_TRACE(bDropDown ? "drop-down" : "edit");
        g_log.calls.clear();
        ItemData item = field(false, bDropDown, false);
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuItemInPlaceControl(canvas.DC(), item);
        EXPECT_TRUE(g_log.calls.empty());
        // Three pixels on the diagonal: the face at the grown field's corner, the window-coloured
        // line at the field's own corner, and the face again one pixel further in.
        EXPECT_EQ(ColorText(RGB(180, 170, 160)), ColorText(canvas.Pixel(58, 10)));
        EXPECT_EQ(ColorText(RGB(250, 250, 240)), ColorText(canvas.Pixel(60, 12)));
        EXPECT_EQ(ColorText(RGB(180, 170, 160)), ColorText(canvas.Pixel(61, 13)));
    }
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
}

// Where the themed separator fails: a shadow line narrowed by 3, or across
// the whole menu in a ribbon gallery's popup.
TEST_F(NativeMenuItems, SeparatorFallbackLines)
{
    RecordingMenuTheme recording;
    // Each part is refused, so the separator has to be drawn by the fallback.
    g_log.hrDraw = E_FAIL;
    CExtSystemColors::SetTestColor(COLOR_BTNSHADOW, RGB(90, 91, 92));
    m_skin.InitSystemColorTables();
    TestMenu menu;
    WindowedMenu<CExtRibbonGalleryPopupMenuWnd> gallery(false, 3), emptyGallery(false, 0);
    // The item runs from 10 to 150, so the narrowed line is 13 to 147. The gallery's line goes by
    // the window, 200 wide, less one pixel at each end. A gallery without items gets the line of a
    // plain menu.
    const struct {
        const char* what;
        CExtPopupMenuWnd* pMenu;
        int nLeft, nRight;
    } rows[] = {{"menu", &menu, 13, 147}, {"gallery", &gallery, 1, 199}, {"empty gallery", &emptyGallery, 13, 147}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintMenuSeparatorItem(canvas.DC(), CRect(10, 10, 150, 20), 24, false, false, row.pMenu);
        // Row 15 is compared as a string with # for a shadow pixel: for the menu 13 dots, 134
        // marks and 53 dots. A gap or a shifted end shows at once in the failure text.
        EXPECT_EQ(std::string(row.nLeft, '.') + std::string(row.nRight - row.nLeft, '#') +
                      std::string(200 - row.nRight, '.'),
                  canvas.Row(15, RGB(90, 91, 92)));
    }
}

// Without visual styles, or with common controls older than 6, every item
// is the classic one pixel for pixel.
TEST_F(NativeMenuItems, MissingStylesGiveTheClassicItem)
{
    // Set up after the fixture's test colours, so both painters start from the same ones.
    CExtPaintManager base;
    base.InitSystemColorTables();
    base.InitTranslatedColors();
    TestMenu menu;
    // Called once for each painter, so they share no record. The items are a selected one with an
    // accelerator, a checked one, a disabled sub-menu and one with a field.
    auto records = [&]() {
        std::vector<ItemData> items;
        items.push_back(Item(&menu, L"&Open", true));
        items.back().m_pszAccelText = L"Ctrl+O";
        items.push_back(Item(&menu, L"Bold", false));
        items.back().m_bChecked = true;
        items.push_back(Item(&menu, L"Send", false, false));
        items.back().m_bPopup = true;
        items.push_back(Item(&menu, L"Find", true));
        items.back().m_rcInPlace.SetRect(60, 12, 150, 30);
        return items;
    };
    // The version keeps its major number in the high word, so 0x00050000 is 5.0.
    for (const CExtSystemLibrarySource& source :
         {CExtSystemLibrarySource::Nothing(), CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(0x00050000)}) {
        // m_skin was built before these bindings, so it has to notice while painting that styles
        // are missing.
        painttest::ScopedBindings bindings(source);
        ASSERT_FALSE(g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true));
        std::vector<ItemData> ours = records(), theirs = records();
        for (size_t i = 0; i < ours.size(); ++i) {
            SCOPED_TRACE(i);
            Canvas a(200, 40, kUnpainted), b(200, 40, kUnpainted);
            m_skin.PaintMenuItem(a.DC(), ours[i]);
            base.PaintMenuItem(b.DC(), theirs[i]);
            // Compares the whole canvas and stops at the first pixel that differs, which keeps the
            // output short.
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 200; ++x)
                    ASSERT_EQ(ColorText(b.Pixel(x, y)), ColorText(a.Pixel(x, y))) << x << "," << y;
        }
    }
}

// For a person to look at: items of a popup menu under Wine's own visual
// style: plain, selected with its accelerator, checked, disabled, a
// separator and a sub-menu.
TEST_F(NativeMenuItems, PictureOfAMenu)
{
    painttest::ScopedBindings themed(painttest::PresentBindings());
    // Without a theme the picture would show the classic look, so the test stops here instead.
    ASSERT_TRUE(g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true));
    // Built again because SetUp did this before the system's theme was bound. The highlight
    // colours set there still apply.
    m_skin.InitSystemColorTables();
    m_skin.InitTranslatedColors();
    TestMenu menu;
    Canvas picture(200, 150, ::GetSysColor(COLOR_MENU));
    // The frame goes first, since the items are painted over its inside.
    m_skin.PaintMenuFrame(picture.DC(), CRect(0, 0, 200, 150), &menu);
    int y = 3;
    // Each call takes the next 22 pixels and moves y on, so the order of the calls is the order on
    // the picture: 3, 25, 47 and 69, then the separator at 91 and the last item at 100.
    auto next = [&](LPCTSTR pszText, bool bSelected, bool bEnabled) {
        ItemData item(&menu, CRect(3, y, 197, y + 22), CRect(3, y, 197, y + 22), 24, pszText, NULL, NULL, false,
                      bSelected, false, false, false, bEnabled, false, false, false, 0);
        y += 22;
        return item;
    };
    ItemData plain = next(L"&New", false, true);
    ItemData selected = next(L"&Open", true, true);
    selected.m_pszAccelText = L"Ctrl+O";
    ItemData checked = next(L"&Bold", false, true);
    checked.m_bChecked = true;
    ItemData disabled = next(L"&Paste", false, false);
    // Painted only after the accelerator and check flag have been set on the records.
    for (ItemData* pItem : {&plain, &selected, &checked, &disabled})
        m_skin.PaintMenuItem(picture.DC(), *pItem);
    m_skin.PaintMenuSeparatorItem(picture.DC(), CRect(3, y, 197, y + 9), 24, false, false, &menu);
    y += 9;
    ItemData sub = next(L"&Recent", false, true);
    sub.m_bPopup = true;
    m_skin.PaintMenuItem(picture.DC(), sub);
    // A loose check that the menu's background colour is still visible somewhere; the rest is left
    // to the person who looks at the picture.
    EXPECT_GT(picture.Count(::GetSysColor(COLOR_MENU)), 0);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"skins", L"native_menu_items.png"), picture.Handle(),
                                        200, 150, 2));
}
