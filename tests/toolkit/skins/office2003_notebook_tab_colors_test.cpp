// The Office 2003 skin's notebook-style tab colours under each visual-style
// kind.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtSystemColors.h"
#include "ExtTabWnd.h"
#include "GreyFaceColors.h"
#include "Office2003TestSkin.h"

#include <cstdlib>

namespace {

using skintest::KindProbe;

// Checks three colour queries of the Office 2003 skin for notebook-style tabs: the colours of a
// tab item, those of its border, and the gradient painted behind the tabs. Each test sets the
// system colours or screen depth it needs, constructs a skin probe for one visual-style kind,
// calls BuildColors and then compares results. Expected values are fixed colours, entries of the
// same skin's colour table, or the output of the XP skin under the same settings.
class Office2003NotebookTabs : public skintest::GreyFaceTest {};

// A tab strip attached at a chosen side: 0 top, 1 bottom, 2 left, 3 right.
class OrientedTabs : public CExtTabWnd {
public:
    explicit OrientedTabs(int nOrientation) : m_nOrientation(nOrientation) {}
    // Answers from the stored value, so the tests can choose a side without ever creating the
    // window.
    int GetOrientation() const override { return m_nOrientation; }
    int m_nOrientation;
};

// Below 0x1000000 a colour, from there a system colour index + 0x1000000.
const COLORREF kSys = 0x1000000;

}  // namespace

TEST_F(Office2003NotebookTabs, ItemColoursByStateAndKind)
{
    // Hover counts only while the item is enabled: the hovered but disabled row of kind 3 expects
    // the window fill, with 1017 for the text. Hovered enabled rows expect the same colour for
    // fill and border, and kind 5 expects what kind 1 does.
    struct Row {
        int nKind;
        bool bSelected, bHover, bEnabled;
        COLORREF fill, border, light, dark, text;
    } rows[] = {
        {1, false, true, true, 0x800000, 0x800000, 0xEDF9FF, 0xC2EEFF, 0x000000},
        {5, true, true, true, 0x800000, 0x800000, 0xEDF9FF, 0xC2EEFF, 0x000000},
        {2, false, true, true, 0x385D3F, 0x385D3F, 0xEDF9FF, 0xC2EEFF, 0x000000},
        {3, false, true, true, 0x6F4B4B, 0x6F4B4B, 0xEDF9FF, 0xC2EEFF, 0x000000},
        {0, false, true, true, 0x800000, 0x800000, 0xF4E9E9, 0xD9B3B3, 0x800000},
        {1, false, false, true, kSys + COLOR_WINDOW, 0x9A3500, kSys + 15, kSys + 15, kSys + 18},
        {2, true, false, true, kSys + COLOR_WINDOW, 0x6B7760, kSys + 15, kSys + 15, kSys + 18},
        {3, false, true, false, kSys + COLOR_WINDOW, 0x927476, kSys + 15, kSys + 15, kSys + 1017},
        {0, false, false, true, kSys + 15, kSys + 16, kSys + 15, kSys + 15, kSys + 18},
        {0, true, false, true, kSys + COLOR_WINDOW, kSys + 16, kSys + 15, kSys + 15, kSys + 18},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.nKind << " selected " << row.bSelected << " hover "
                                        << row.bHover << " enabled " << row.bEnabled);
        KindProbe<CExtPaintManagerOffice2003> skin(row.nKind);
        skin.BuildColors();
        // Tells the two encodings apart: 0x9A3500 is below kSys and is compared as it stands,
        // while kSys + 15 becomes GetColor(15). A COLORREF made of three colour bytes ends at
        // 0xFFFFFF, so the ranges can't overlap.
        auto expected = [&](COLORREF clr) { return clr >= kSys ? skin.GetColor(int(clr - kSys)) : clr; };
        // Starts at 1 rather than 0 because black is an expected text colour; an output left
        // unwritten would otherwise match it.
        COLORREF fill = 1, border = 1, light = 1, dark = 1, text = 1;
        skin.GetOneNoteTabItemColors(row.bSelected, row.bHover, row.bEnabled, fill, border, light, dark, text);
        EXPECT_EQ(expected(row.fill), fill);
        EXPECT_EQ(expected(row.border), border);
        EXPECT_EQ(expected(row.light), light);
        EXPECT_EQ(expected(row.dark), dark);
        EXPECT_EQ(expected(row.text), text);
    }
}

TEST_F(Office2003NotebookTabs, BorderColoursByStateAndKind)
{
    // All four colours are indices for GetColor here, with no fixed values. Unselected tabs differ
    // by kind in the light colour, 22 for kind 0 and 20 for kind 1, while selected ones expect the
    // same four in both.
    struct Row {
        int nKind;
        bool bSelected, bEnabled;
        int border, light, bk, text;
    } rows[] = {
        {0, false, true, 16, 22, 22, 18}, {0, true, true, 16, 5, 5, 8},  {1, false, true, 16, 20, 22, 18},
        {1, true, true, 16, 5, 5, 8},     {3, false, false, 16, 20, 22, 1017},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.nKind << " selected " << row.bSelected);
        KindProbe<CExtPaintManagerOffice2003> skin(row.nKind);
        skin.BuildColors();
        COLORREF border = 1, light = 1, bk = 1, text = 1;
        skin.GetOneNoteTabBorderColors(row.bSelected, false, row.bEnabled, border, light, bk, text);
        EXPECT_EQ(skin.GetColor(row.border), border);
        EXPECT_EQ(skin.GetColor(row.light), light);
        EXPECT_EQ(skin.GetColor(row.bk), bk);
        EXPECT_EQ(skin.GetColor(row.text), text);
    }
}

TEST_F(Office2003NotebookTabs, AWhiteFaceGivesTheXPColours)
{
    // Has to precede both BuildColors calls, so that the two skins derive their colours from the
    // same white face.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    KindProbe<CExtPaintManagerXP> xp(1);
    xp.BuildColors();
    COLORREF a[5], b[5];
    // The same state as the first row of the item table, where the grey face gives fixed colours
    // such as 0x800000.
    skin.GetOneNoteTabItemColors(false, true, true, a[0], a[1], a[2], a[3], a[4]);
    xp.GetOneNoteTabItemColors(false, true, true, b[0], b[1], b[2], b[3], b[4]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b[i], a[i]) << i;
}

TEST_F(Office2003NotebookTabs, AreaGradientRunsFromTheAttachedSideTowardTheItems)
{
    KindProbe<CExtPaintManagerOffice2003> skin(5);
    skin.BuildColors();
    const COLORREF edge = skin.GetColor(COLOR_3DLIGHT), items = skin.GetColor(COLOR_BTNHIGHLIGHT);
    // With equal end colours a flat fill or a reversed gradient would pass the checks below.
    ASSERT_NE(edge, items);
    // On the 40 by 40 canvas 0 and 39 are the outermost pixels, and 20 keeps the other coordinate
    // near the middle. For orientation 1 the edge colour is thus expected at y 39 and the items'
    // colour at y 0.
    struct Row {
        int nOrientation;  // -1: no tab strip asks, a top strip then
        POINT ptEdge, ptItems;
    } rows[] = {{-1, {20, 0}, {20, 39}}, {0, {20, 0}, {20, 39}}, {1, {20, 39}, {20, 0}},
                {2, {0, 20}, {39, 20}},  {3, {39, 20}, {0, 20}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nOrientation);
        OrientedTabs tabs(row.nOrientation);
        mfctest::Canvas canvas(40, 40, RGB(1, 2, 3));
        skin.PaintOneNoteTabAreaBackground(canvas.DC(), CRect(0, 0, 40, 40), row.nOrientation < 0 ? NULL : &tabs);
        // Allows 4 steps per channel, since the outermost pixels of a gradient need not hold its
        // exact end colours.
        auto isClose = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) <= 4 && std::abs(GetGValue(a) - GetGValue(b)) <= 4 &&
                   std::abs(GetBValue(a) - GetBValue(b)) <= 4;
        };
        EXPECT_TRUE(isClose(edge, canvas.Pixel(row.ptEdge.x, row.ptEdge.y)));
        EXPECT_TRUE(isClose(items, canvas.Pixel(row.ptItems.x, row.ptItems.y)));
    }
    // At 256 colours a plain face.
    CExtSystemColors::SetTestScreenColorDepth(8);
    // The skin is not rebuilt after the depth changes, so painting itself has to follow the
    // current depth. All 10 * 10 pixels must be the face colour, which leaves no room for a
    // gradient or for the canvas's initial colour.
    mfctest::Canvas canvas(10, 10, RGB(1, 2, 3));
    skin.PaintOneNoteTabAreaBackground(canvas.DC(), CRect(0, 0, 10, 10));
    EXPECT_EQ(100, canvas.Count(skin.GetColor(COLOR_BTNFACE)));
}
