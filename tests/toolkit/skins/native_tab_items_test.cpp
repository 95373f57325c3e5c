// Tab strips under the native visual-styles skin: the theme's tab part on
// each side of a strip (its rectangle, state and the way it is turned
// toward the page, through a stand-in theme that marks the tab's tip), the
// faint tint of a forced colour, the item sizes from the part's thickness,
// the edge line of the strip's client area, and the classic drawing of
// grouped strips and systems without visual styles.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "TabSides.h"
#include "UnpaintedColor.h"
#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtDynamicControlBar.h"
#include "ExtPaintManagerSkins.h"
#include "ExtSystemColors.h"
#include "ExtTabOneNoteWnd.h"
#include "ExtTabWnd.h"
#include "NativeThemeRecorder.h"
#include "PngWriter.h"

#include <cstdlib>
#include <string>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using namespace nativetest;

using skintest::kUnpainted;
// The stand-in paints a tab's face, and its tip (the row facing away from
// the page when the tab points up) in a colour of its own.
const COLORREF kFace = RGB(200, 220, 240);
const COLORREF kTip = RGB(250, 0, 0);

HRESULT WINAPI MarkingDraw(HTHEME hTheme, HDC hDC, int nPart, int nState, LPCRECT pRect, LPCRECT pClip)
{
    FakeDrawThemeBackground(hTheme, hDC, nPart, nState, pRect, pClip);
    HBRUSH face = ::CreateSolidBrush(kFace), tip = ::CreateSolidBrush(kTip);
    ::FillRect(hDC, pRect, face);
    const RECT rcTip = {pRect->left, pRect->top, pRect->right, pRect->top + 1};
    ::FillRect(hDC, &rcTip, tip);
    ::DeleteObject(face);
    ::DeleteObject(tip);
    return g_log.hrDraw;
}

using namespace tabsides;

// A strip whose hovered and pressed items a test chooses.
class TestStrip : public CExtTabWnd {
public:
    int GetHoverIndex() const override { return m_nHover; }
    int GetPushedIndex() const override { return m_nPushed; }
    int m_nHover = -1, m_nPushed = -1;
};

// A pane that asks for tab colours of its own.
class ColouredPane : public CExtDynamicControlBar {
public:
    ColouredPane(COLORREF clrText, COLORREF clrBk)
    {
        m_clrTabText = clrText;
        m_clrTabBk = clrBk;
    }
    bool QueryCustomTabColors(bool& bUseCustom) const override
    {
        bUseCustom = true;
        return true;
    }
};

class MdiStrip : public CExtTabWnd {
public:
    bool IsMdiTabStrip() const override { return true; }
};

class NativeTabItems : public testing::Test {
protected:
    void SetUp() override
    {
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestScreenColorDepth(32);
        m_strip.InsertItem(0);
        m_strip.InsertItem(0);
        m_strip.InsertItem(CExtTabWnd::TAB_ITEM_INFO::styleDisabled);
        m_strip.InsertItem(0);
        m_strip.SetCurSel(1);
    }
    void TearDown() override { CExtSystemColors::ResetTestValues(); }
    static CRect ItemRect(TabSide side)
    {
        return side == top || side == bottom ? CRect(30, 40, 90, 60) : CRect(40, 30, 60, 90);
    }
    void Paint(CExtPaintManager& pm, CDC& dc, TabSide side, int nIndex, CExtTabWnd* pStrip = NULL,
               COLORREF clrForcedBk = COLORREF(-1), bool bGrouped = false, LPCTSTR lpszText = NULL)
    {
        if (pStrip == NULL)
            pStrip = &m_strip;
        pm.PaintTabItem(dc, CRect(0, 0, 120, 120), side == top || side == left, side == top || side == bottom,
                        nIndex == pStrip->GetCurSel(), false, bGrouped, false, false, ItemRect(side), CSize(0, 0),
                        NULL, lpszText, NULL, pStrip, nIndex, COLORREF(-1), clrForcedBk);
    }
    CExtPaintManagerNativeXP m_skin;
    TestStrip m_strip;
};

}  // namespace

// The part's rectangle and state on each side: drawn straight for a top
// strip, otherwise into a bitmap turned so that the tab points up; the
// selection grows over its neighbours except at the strip's first item.
TEST_F(NativeTabItems, ThemedPartRectanglesAndStatesOnEverySide)
{
    RecordingTheme recording;
    struct Row {
        TabSide side;
        int nIndex;
        int nState;
        CRect rcPart; // where the part lands on the canvas
    } rows[] = {
        {top, 0, 1, {30, 42, 90, 62}},     {top, 1, 3, {28, 40, 92, 64}},    {top, 2, 4, {30, 42, 90, 62}},
        {bottom, 0, 1, {30, 40, 90, 60}},  {bottom, 1, 3, {28, 38, 92, 62}}, {left, 0, 1, {42, 30, 62, 90}},
        {left, 1, 3, {40, 28, 64, 92}},    {right, 0, 1, {40, 30, 60, 90}},  {right, 1, 3, {38, 28, 62, 92}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(kTabSideNames[row.side]) + " item " + std::to_string(row.nIndex));
        g_log.calls.clear();
        Canvas canvas(120, 120, kUnpainted);
        Paint(m_skin, canvas.DC(), row.side, row.nIndex);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"TAB", g_log.calls[0].strClass);
        EXPECT_EQ(1, g_log.calls[0].nPart);
        EXPECT_EQ(row.nState, g_log.calls[0].nState);
        const CRect& rc = row.rcPart;
        // Top strips draw on the canvas; the others into a turned copy.
        const bool bTurnedAcross = row.side == left || row.side == right;
        const CRect rcExpected = row.side == top ? rc
                                                 : CRect(0, 0, bTurnedAcross ? rc.Height() : rc.Width(),
                                                         bTurnedAcross ? rc.Width() : rc.Height());
        EXPECT_EQ(rcExpected, g_log.calls[0].rc);
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    }
    // The first item, selected, does not grow past the strip's start.
    m_strip.SetCurSel(0);
    g_log.calls.clear();
    Canvas canvas(120, 120, kUnpainted);
    Paint(m_skin, canvas.DC(), top, 0);
    ASSERT_EQ(1u, g_log.calls.size());
    EXPECT_EQ(CRect(30, 40, 92, 64), g_log.calls[0].rc);
}

TEST_F(NativeTabItems, HoveredAndPressedStates)
{
    RecordingTheme recording;
    m_strip.m_nHover = 0;
    m_strip.m_nPushed = 3;
    const struct {
        int nIndex, nState;
    } rows[] = {{0, 2}, {3, 5}, {1, 3}, {2, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nIndex);
        g_log.calls.clear();
        Canvas canvas(120, 120, kUnpainted);
        Paint(m_skin, canvas.DC(), top, row.nIndex);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(row.nState, g_log.calls[0].nState);
    }
}

// The tab's tip ends up on the side away from the page: the top row for
// a top strip, the bottom row for a bottom one, the outer column for the
// side strips; the rest of the item shows the face, nothing outside it.
TEST_F(NativeTabItems, TurnedTabsPointAwayFromTheirPage)
{
    RecordingTheme recording;
    g_PaintManagerHolder.m_UxTheme.m_pfnDrawThemeBackground = &MarkingDraw;
    const struct {
        TabSide side;
        CRect rc; // the unselected item's part on the canvas
    } rows[] = {
        {top, {30, 42, 90, 62}}, {bottom, {30, 40, 90, 60}}, {left, {42, 30, 62, 90}}, {right, {40, 30, 60, 90}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(kTabSideNames[row.side]);
        Canvas canvas(120, 120, kUnpainted);
        Paint(m_skin, canvas.DC(), row.side, 0);
        const CRect& rc = row.rc;
        const bool bAlongX = row.side == top || row.side == bottom;
        const int nTipLine = row.side == top ? rc.top : row.side == bottom ? rc.bottom - 1
                                                       : row.side == left ? rc.left
                                                                          : rc.right - 1;
        const int nLength = bAlongX ? rc.Width() : rc.Height();
        EXPECT_EQ(nLength, canvas.Count(kTip));
        for (int i = 0; i < nLength; ++i) {
            const CPoint pt = bAlongX ? CPoint(rc.left + i, nTipLine) : CPoint(nTipLine, rc.top + i);
            ASSERT_EQ(ColorText(kTip), ColorText(canvas.Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
        }
        EXPECT_EQ(rc.Width() * rc.Height() - nLength, canvas.Count(kFace));
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(0, ::GetClipRgn(canvas.Handle(), hRgn));
        ::DeleteObject(hRgn);
    }
}

// A forced colour of a document strip's item: the part in that hue at a
// quarter over the background (alpha 64); other strips ignore it.
TEST_F(NativeTabItems, ForcedColourOfADocumentStripIsAFaintTint)
{
    RecordingTheme recording;
    g_PaintManagerHolder.m_UxTheme.m_pfnDrawThemeBackground = &MarkingDraw;
    MdiStrip mdi;
    for (int i = 0; i < 3; ++i)
        mdi.InsertItem(0);
    mdi.SetCurSel(0);
    const COLORREF clrForced = RGB(30, 30, 200);
    for (TabSide side : {top, bottom, right}) {
        SCOPED_TRACE(kTabSideNames[side]);
        Canvas tinted(120, 120, kUnpainted), plain(120, 120, kUnpainted);
        Paint(m_skin, tinted.DC(), side, 1, &mdi, clrForced);
        Paint(m_skin, plain.DC(), side, 1, &m_strip, clrForced);
        const CPoint centre = ItemRect(side).CenterPoint();
        EXPECT_EQ(ColorText(kFace), ColorText(plain.Pixel(centre.x, centre.y)));
        const COLORREF clr = tinted.Pixel(centre.x, centre.y);
        EXPECT_NE(ColorText(kUnpainted), ColorText(clr));
        // A quarter of the tinted face at most over the background.
        for (int shift : {0, 8, 16}) {
            const int nBack = (kUnpainted >> shift) & 0xFF, nOurs = (clr >> shift) & 0xFF;
            EXPECT_LE(std::abs(nOurs - nBack), 65) << ColorText(clr);
        }
        EXPECT_GT(GetBValue(clr), GetRValue(clr)) << ColorText(clr);
    }
}

// Grouped strips, and systems without visual styles or with common
// controls older than 6, get the classic item pixel for pixel.
TEST_F(NativeTabItems, GroupedStripsAndMissingStylesDrawTheClassicItem)
{
    CExtPaintManager base;
    auto same = [&](bool bGrouped, TabSide side) {
        Canvas ours(120, 120, kUnpainted), theirs(120, 120, kUnpainted);
        Paint(m_skin, ours.DC(), side, 1, NULL, COLORREF(-1), bGrouped, L"Tab");
        Paint(base, theirs.DC(), side, 1, NULL, COLORREF(-1), bGrouped, L"Tab");
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(ColorText(theirs.Pixel(x, y)), ColorText(ours.Pixel(x, y))) << x << "," << y;
    };
    {
        RecordingTheme recording;
        for (TabSide side : {top, left}) {
            SCOPED_TRACE(kTabSideNames[side]);
            same(true, side);
        }
        EXPECT_EQ(0, g_log.nOpens);
    }
    for (const CExtSystemLibrarySource& source :
         {CExtSystemLibrarySource::Nothing(), CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(0x00050000)}) {
        painttest::ScopedBindings bindings(source);
        ASSERT_FALSE(g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true));
        for (TabSide side : {top, bottom, left, right}) {
            SCOPED_TRACE(kTabSideNames[side]);
            same(false, side);
        }
    }
}

// Without a tab theme the item has no background but its text, in the
// button-text colour, or grey when disabled.
TEST_F(NativeTabItems, TextColoursWithoutTheTabTheme)
{
    RecordingTheme recording;
    g_log.bOpens = false;
    CExtSystemColors::SetTestColor(COLOR_BTNTEXT, RGB(10, 120, 10));
    CExtSystemColors::SetTestColor(COLOR_GRAYTEXT, RGB(120, 10, 120));
    m_skin.InitSystemColorTables();
    for (int nIndex : {0, 2}) {
        SCOPED_TRACE(nIndex);
        Canvas canvas(120, 120, kUnpainted);
        ::SetTextColor(canvas.Handle(), RGB(7, 8, 9));
        ::SetBkMode(canvas.Handle(), OPAQUE);
        const HGDIOBJ hFont = ::GetCurrentObject(canvas.Handle(), OBJ_FONT);
        Paint(m_skin, canvas.DC(), top, nIndex, NULL, COLORREF(-1), false, L"Mm");
        // The DC as it was given.
        EXPECT_EQ(RGB(7, 8, 9), ::GetTextColor(canvas.Handle()));
        EXPECT_EQ(OPAQUE, ::GetBkMode(canvas.Handle()));
        EXPECT_EQ(hFont, ::GetCurrentObject(canvas.Handle(), OBJ_FONT));
        EXPECT_GT(canvas.Count(nIndex == 0 ? RGB(10, 120, 10) : RGB(120, 10, 120)), 5);
        EXPECT_EQ(0, canvas.Count(nIndex == 0 ? RGB(120, 10, 120) : RGB(10, 120, 10)));
    }
    EXPECT_TRUE(g_log.calls.empty());
}

// A pane's own tab colours make its item a selected one in the pane's
// faint hue with the pane's text colour, but only where the tab theme
// opens.
TEST_F(NativeTabItems, PaneColoursWhereTheTabThemeOpens)
{
    RecordingTheme recording;
    g_PaintManagerHolder.m_UxTheme.m_pfnDrawThemeBackground = &MarkingDraw;
    const COLORREF clrPaneText = RGB(10, 140, 10), clrPaneBk = RGB(30, 30, 200);
    CExtSystemColors::SetTestColor(COLOR_BTNTEXT, RGB(120, 10, 120));
    m_skin.InitSystemColorTables();
    ColouredPane pane(clrPaneText, clrPaneBk);
    m_strip.GetItem(0)->SetAttachedObject(&pane);
    for (bool bOpens : {true, false}) {
        SCOPED_TRACE(bOpens ? "theme opens" : "no tab theme");
        g_log.bOpens = bOpens;
        g_log.calls.clear();
        Canvas canvas(120, 120, kUnpainted);
        Paint(m_skin, canvas.DC(), top, 0, NULL, COLORREF(-1), false, L"Mm");
        EXPECT_EQ(bOpens, canvas.Count(clrPaneText) > 5);
        EXPECT_EQ(!bOpens, canvas.Count(RGB(120, 10, 120)) > 5);
        if (!bOpens) {
            EXPECT_TRUE(g_log.calls.empty());
            continue;
        }
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(3, g_log.calls[0].nState);
        EXPECT_EQ(0, canvas.Count(kFace));
        const COLORREF clr = canvas.Pixel(35, 55);
        EXPECT_GT(GetBValue(clr), GetRValue(clr)) << ColorText(clr);
        EXPECT_LE(std::abs(int(GetBValue(clr)) - int(GetBValue(kUnpainted))), 65) << ColorText(clr);
    }
    m_strip.GetItem(0)->SetAttachedObject(NULL);
}

TEST_F(NativeTabItems, ItemSizesFollowThePartsThickness)
{
    Canvas canvas(4, 4);
    CExtTabWnd vertical, grouped;
    vertical.ModifyTabStyle(0, 2);
    ASSERT_TRUE(vertical.IsVertical());
    grouped.ModifyTabStyle(0, CExtTabWnd::tabGroupMode);
    struct Row {
        const char* what;
        CExtTabWnd* pStrip;
        SIZE sizePart;
        CSize sizeExpected;
    } rows[] = {
        {"horizontal", &m_strip, {60, 21}, {54, 21}},
        {"vertical", &vertical, {60, 21}, {21, 34}},
        {"size unreadable", &m_strip, {0, 0}, {54, 18}},
        {"grouped", &grouped, {60, 21}, {50, 30}},
    };
    {
        RecordingTheme recording;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            g_log.sizePart = row.sizePart;
            CSize size(50, 30);
            m_skin.AdjustTabItemSize(row.pStrip, NULL, canvas.DC(), size);
            EXPECT_EQ(row.sizeExpected, size);
        }
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    }
    painttest::ScopedBindings absent(CExtSystemLibrarySource::Nothing());
    CSize size(50, 30);
    m_skin.AdjustTabItemSize(&m_strip, NULL, canvas.DC(), size);
    EXPECT_EQ(CSize(50, 30), size);
}

// The client area's edge line faces the items on each side; where the
// edit border colour cannot be read it is the classic shadow colour.
TEST_F(NativeTabItems, ClientAreaEdgeLineFacesTheItems)
{
    RecordingTheme recording;
    CExtSystemColors::SetTestColor(COLOR_BTNSHADOW, RGB(90, 91, 92));
    m_skin.InitSystemColorTables();
    const CRect rcNear(20, 20, 100, 100);
    const struct {
        DWORD dwOrientation;
        CRect rcLine;
    } rows[] = {{0, {20, 20, 100, 21}}, {1, {20, 99, 100, 100}}, {2, {20, 20, 21, 100}}, {3, {99, 20, 100, 100}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dwOrientation);
        Canvas canvas(120, 120, kUnpainted);
        m_skin.PaintTabClientArea(canvas.DC(), CRect(0, 0, 120, 120), CRect(0, 0, 0, 0), rcNear,
                                  row.dwOrientation, false, &m_strip);
        EXPECT_EQ(row.rcLine.Width() * row.rcLine.Height(), canvas.Count(RGB(90, 91, 92)));
        EXPECT_EQ(ColorText(RGB(90, 91, 92)), ColorText(canvas.Pixel(row.rcLine.left, row.rcLine.top)));
        EXPECT_EQ(ColorText(RGB(90, 91, 92)), ColorText(canvas.Pixel(row.rcLine.right - 1, row.rcLine.bottom - 1)));
    }
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    // Grouped strips keep the classic client area.
    CExtPaintManager base;
    Canvas ours(120, 120, kUnpainted), theirs(120, 120, kUnpainted);
    m_skin.PaintTabClientArea(ours.DC(), CRect(0, 0, 120, 120), CRect(0, 0, 0, 0), rcNear, 0, true, &m_strip);
    base.PaintTabClientArea(theirs.DC(), CRect(0, 0, 120, 120), CRect(0, 0, 0, 0), rcNear, 0, true, &m_strip);
    EXPECT_EQ(ours.Count(base.GetColor(COLOR_BTNFACE)), theirs.Count(base.GetColor(COLOR_BTNFACE)));
    EXPECT_EQ(ColorText(theirs.Pixel(50, 50)), ColorText(ours.Pixel(50, 50)));
}

// With Wine's own visual style the edge line takes the edit fields' border
// colour when the theme gives one.
TEST_F(NativeTabItems, ClientAreaEdgeLineInTheEditBorderColour)
{
    painttest::ScopedBindings themed(painttest::PresentBindings());
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    ASSERT_TRUE(theme.IsControlsThemed(true));
    COLORREF clrExpected = m_skin.GetColor(COLOR_BTNSHADOW);
    if (theme.OpenThemeData(NULL, L"EDIT") != NULL) {
        COLORREF clr = 0;
        if (theme.GetThemeColor(1, 0, 3801, &clr) == S_OK)
            clrExpected = clr;
        theme.CloseCachedTheme();
    }
    Canvas canvas(120, 120, kUnpainted);
    m_skin.PaintTabClientArea(canvas.DC(), CRect(0, 0, 120, 120), CRect(0, 0, 0, 0), CRect(20, 20, 100, 100), 1,
                              false, &m_strip);
    EXPECT_EQ(std::string(20, '.') + std::string(80, '#') + std::string(20, '.'), canvas.Row(99, clrExpected));
    EXPECT_EQ(NULL, theme.GetCachedTheme());
}

// Themed strips have no separator line of their own; a OneNote-style strip
// and unthemed systems keep the classic one.
TEST_F(NativeTabItems, SeparatorsOnlyWithoutThemedTabs)
{
    CExtPaintManager base;
    CExtTabOneNoteWnd notebook;
    const CRect rc(50, 20, 52, 60);
    auto paint = [&](CExtPaintManager& pm, CExtTabWnd* pStrip) {
        Canvas canvas(120, 120, kUnpainted);
        pm.PaintTabSeparator(canvas.DC(), rc, true, false, pStrip);
        return canvas.Count(kUnpainted);
    };
    {
        RecordingTheme recording;
        EXPECT_EQ(120 * 120, paint(m_skin, &m_strip));
        EXPECT_EQ(paint(base, &notebook), paint(m_skin, &notebook));
        EXPECT_LT(paint(m_skin, &notebook), 120 * 120);
    }
    painttest::ScopedBindings absent(CExtSystemLibrarySource::Nothing());
    EXPECT_EQ(paint(base, &m_strip), paint(m_skin, &m_strip));
}

// For a person to look at: a strip of three items on each side, drawn
// with Wine's own visual style, the middle one selected.
TEST_F(NativeTabItems, PictureOfTheSides)
{
    painttest::ScopedBindings themed(painttest::PresentBindings());
    ASSERT_TRUE(g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true));
    Canvas picture(4 * 130, 130, RGB(255, 255, 255));
    CExtTabWnd strip;
    for (int i = 0; i < 3; ++i)
        strip.InsertItem(0);
    strip.SetCurSel(1);
    for (TabSide side : {top, bottom, left, right}) {
        const bool bAlongX = side == top || side == bottom;
        const int x0 = 130 * side + 5;
        for (int i : {0, 2, 1}) {
            const CRect rcItem = bAlongX ? CRect(x0 + 5 + 38 * i, side == top ? 20 : 90, x0 + 43 + 38 * i,
                                                 side == top ? 40 : 110)
                                         : CRect(side == left ? x0 + 5 : x0 + 95, 10 + 36 * i,
                                                 side == left ? x0 + 25 : x0 + 115, 46 + 36 * i);
            m_skin.PaintTabItem(picture.DC(), CRect(x0, 0, x0 + 120, 130), side == top || side == left, bAlongX,
                                i == 1, false, false, false, false, rcItem, CSize(0, 0), NULL, NULL, NULL, &strip,
                                i);
        }
    }
    EXPECT_LT(picture.Count(RGB(255, 255, 255)), 4 * 130 * 130);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"skins", L"native_tab_sides.png"), picture.Handle(),
                                        4 * 130, 130, 2));
}
