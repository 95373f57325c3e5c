// Icons of the Studio 2008 and native-theme tab items: the icon lies in a
// box one pixel inside the item's content, centred across the strip; it
// stays at the box's start beside a shown text (and, in Studio 2008, for an
// item of a grouped strip that is not group-active), is centred in the box
// when the strip centres its texts, and otherwise moves along by half the
// free length; an icon longer than its box is left out. On every side of a
// strip, with the themed tab part and with Studio 2008's flat tabs.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "TabSides.h"
#include "UnpaintedColor.h"
#include "CanvasTestSupport.h"
#include "ExtCmdIcon.h"
#include "ExtPaintManagerSkins.h"
#include "ExtSystemColors.h"
#include "ExtTabWnd.h"
#include "NativeThemeRecorder.h"
#include "Office2003TestSkin.h"

#include <memory>
#include <string>

namespace {

using mfctest::Canvas;

using skintest::kUnpainted;
const COLORREF kIcon = RGB(0, 200, 100);

using namespace tabsides;
enum Painter { native, studio2008Themed, studio2008Flat };
const char* const kPainterNames[] = {"native theme", "Studio 2008 themed", "Studio 2008 flat"};

// The smallest rectangle holding every pixel of the colour; empty when
// there is none.
CRect Bounds(const Canvas& canvas, int cx, int cy, COLORREF clr)
{
    CRect rc(cx, cy, 0, 0);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (canvas.Pixel(x, y) == clr) {
                rc.left = std::min<LONG>(rc.left, x);
                rc.top = std::min<LONG>(rc.top, y);
                rc.right = std::max<LONG>(rc.right, x + 1);
                rc.bottom = std::max<LONG>(rc.bottom, y + 1);
            }
    return rc.IsRectEmpty() ? CRect() : rc;
}

class FlatTabItemIcons : public testing::Test {
protected:
    void SetUp() override
    {
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestScreenColorDepth(32);
        for (int i = 0; i < 3; ++i)
            m_strip.InsertItem(NULL, NULL, 0, -1, 0, false);
        m_strip.SetCurSel(2);
    }
    void TearDown() override { CExtSystemColors::ResetTestValues(); }
    CExtTabWnd m_strip;
};

}  // namespace

TEST_F(FlatTabItemIcons, IconPlacesOnEverySide)
{
    // Items 30,40-90,60 across a horizontal strip and 40,30-60,90 along a
    // vertical one; the middle item, not selected. Content rectangles once
    // the background step has moved the item: top 32,44-88,60 (moved down
    // by 2), bottom 32,42-88,58, left 44,32-60,88 (moved right by 2),
    // right 42,32-58,88; Studio 2008's flat item of a grouped top strip
    // points down and is 3 shorter: 32,42-88,55.
    struct Row {
        const char* what;
        Painter painter;
        TabSide side;
        CSize sizeIcon;
        LPCTSTR text;
        bool bCentered, bGrouped, bGroupActive;
        CPoint ptIcon; // where the icon's top-left corner lands; x < 0: not painted
    } rows[] = {
        {"beside a text, centred across", native, top, {12, 10}, L"Tab", false, false, false, {33, 47}},
        {"as tall as the content: one pixel in", native, top, {16, 16}, L"Tab", false, false, false, {33, 45}},
        {"alone: half the free length along", native, top, {12, 10}, NULL, false, false, false, {55, 47}},
        {"alone in a centring strip", native, top, {12, 10}, NULL, true, false, false, {54, 48}},
        {"longer than its box", native, top, {55, 10}, L"Tab", false, false, false, {-1, -1}},
        {"bottom strip", native, bottom, {12, 10}, L"Tab", false, false, false, {33, 45}},
        {"left strip beside a text", native, left, {10, 12}, L"Tab", false, false, false, {47, 33}},
        {"left strip alone", native, left, {10, 12}, NULL, false, false, false, {47, 55}},
        {"right strip", native, right, {10, 12}, L"Tab", false, false, false, {45, 33}},
        {"beside a text", studio2008Themed, top, {12, 10}, L"Tab", false, false, false, {33, 47}},
        {"left strip alone, centring", studio2008Themed, left, {10, 12}, NULL, true, false, false, {48, 54}},
        {"beside a text", studio2008Flat, top, {12, 10}, L"Tab", false, false, false, {33, 47}},
        {"grouped, not group-active: at the start", studio2008Flat, top, {12, 10}, NULL, true, true, false, {33, 43}},
        {"grouped, group-active: centred", studio2008Flat, top, {12, 10}, NULL, true, true, true, {54, 43}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(kPainterNames[row.painter]) + ", " + kTabSideNames[row.side] + ": " + row.what);
        std::unique_ptr<nativetest::RecordingTheme> pThemed;
        std::unique_ptr<painttest::ScopedBindings> pAbsent;
        if (row.painter == studio2008Flat)
            pAbsent.reset(new painttest::ScopedBindings(painttest::AbsentBindings()));
        else
            pThemed.reset(new nativetest::RecordingTheme);
        std::unique_ptr<CExtPaintManager> pSkin;
        if (row.painter == native)
            pSkin.reset(new CExtPaintManagerNativeXP);
        else
            pSkin.reset(new skintest::KindProbe<CExtPaintManagerStudio2008>(1));
        pSkin->InitSystemColorTables();
        pSkin->InitTranslatedColors();
        CExtCmdIcon icon;
        icon.m_bmpNormal.CreateFilled(kIcon, row.sizeIcon);
        const bool bHorizontal = row.side == top || row.side == bottom;
        const CRect rcItem = bHorizontal ? CRect(30, 40, 90, 60) : CRect(40, 30, 60, 90);
        Canvas canvas(120, 120, kUnpainted);
        pSkin->PaintTabItem(canvas.DC(), CRect(0, 0, 120, 120), row.side == top || row.side == left, bHorizontal,
                            false, row.bCentered, row.bGrouped, row.bGroupActive, false, rcItem, CSize(0, 0), NULL,
                            row.text, &icon, &m_strip, 1);
        const CRect rcExpected = row.ptIcon.x < 0 ? CRect() : CRect(row.ptIcon, row.sizeIcon);
        EXPECT_EQ(rcExpected, Bounds(canvas, 120, 120, kIcon));
        EXPECT_EQ(rcExpected.Width() * rcExpected.Height(), canvas.Count(kIcon));
    }
}

// The text starts three pixels past the icon, whatever the icon's place
// across the strip.
TEST_F(FlatTabItemIcons, TextStartsPastTheIcon)
{
    nativetest::RecordingTheme themed;
    CExtPaintManagerNativeXP skin;
    skin.InitSystemColorTables();
    skin.InitTranslatedColors();
    const COLORREF kText = RGB(250, 0, 250);
    for (CSize sizeIcon : {CSize(0, 0), CSize(12, 10)}) {
        SCOPED_TRACE(sizeIcon.cx);
        CExtCmdIcon icon;
        if (sizeIcon.cx > 0)
            icon.m_bmpNormal.CreateFilled(kIcon, sizeIcon);
        Canvas canvas(120, 120, kUnpainted);
        skin.PaintTabItem(canvas.DC(), CRect(0, 0, 120, 120), true, true, false, false, false, false, false,
                          CRect(30, 40, 90, 60), CSize(0, 0), NULL, L"Wide", &icon, &m_strip, 1, kText);
        // Content 32,44-88,60: the text's first column lies just past it,
        // or past the icon and its gap of 3.
        const CRect rcText = Bounds(canvas, 120, 120, kText);
        ASSERT_FALSE(rcText.IsRectEmpty());
        const int nStart = 32 + (sizeIcon.cx > 0 ? sizeIcon.cx + 3 : 0);
        EXPECT_GE(rcText.left, nStart);
        EXPECT_LE(rcText.left, nStart + 2);
    }
}
