// Header controls under the skins: the Office 2003 family's gradient
// background, the native skin's "HEADER" parts and states (through a
// recording stand-in for the visual-styles functions) with every handle
// closed, and the classic background and flat XP faces wherever the theme
// cannot draw.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "UnpaintedColor.h"
#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtHeaderCtrlItem.h"
#include "ExtSystemColors.h"
#include "GreyFaceColors.h"
#include "NativeThemeRecorder.h"
#include "Office2003TestSkin.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

// Comparing the ColorText forms makes a failure print those instead of bare COLORREF numbers.
#define EXPECT_COLOR(expected, actual) EXPECT_EQ(ColorText(expected), ColorText(actual))

using skintest::kUnpainted;
// Stands for a rectangle the item does not have, such as the drop part of a plain item.
const RECT kHeaderNone = {0, 0, 0, 0};

// The channels are compared one by one. The bytes are promoted to int before the subtraction, so a
// negative difference survives until abs: with a tolerance of 3, 200 against 203 passes and 200
// against 204 fails.
bool IsNearColor(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// ASSERT_EQ leaves only this function, at the first pixel that differs. A wrong picture thus gives
// one failure with its position rather than up to 2160 for a 90 by 24 canvas, and the calling test
// goes on with its next item.
void ExpectSamePixels(const Canvas& expected, const Canvas& actual, int cx, int cy)
{
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            ASSERT_EQ(ColorText(expected.Pixel(x, y)), ColorText(actual.Pixel(x, y))) << x << "," << y;
}

// One header item of a test: its rectangles and state.
struct HeaderItem {
    // The defaults make HeaderItem() an idle item of 80 by 20 without a drop part or text.
    RECT rcItem = {0, 0, 80, 20};
    RECT rcDropPart = kHeaderNone;
    // With bDropPartState set, the hover and pressed flags speak of the drop part and the item's
    // own face counts as idle; without it they speak of the item.
    bool bHover = false, bPressed = false, bDropPartState = false;
    LPCTSTR lpszText = L"";
};

// Goes through the skin's own method. The text rectangle and the empty ones must stay the same as
// in PaintFlatItem, because the tests compare the two pictures pixel by pixel.
void PaintItem(CExtPaintManager& pm, CDC& dc, const HeaderItem& item)
{
    pm.PaintHeaderCtrlItem(dc, item.rcItem, kHeaderNone, kHeaderNone, RECT{4, 2, 60, 18}, kHeaderNone, item.rcDropPart, kHeaderNone, false,
                           false, 0, 0, NULL, NULL, item.bHover, item.bPressed, item.bDropPartState, item.lpszText);
}

// The XP look's flat item, as the paint core draws it for the same skin.
void PaintFlatItem(CExtPaintManager& pm, CDC& dc, const HeaderItem& item)
{
    const ExtHeaderCtrlItem flat = {item.rcItem, kHeaderNone,     RECT{4, 2, 60, 18}, kHeaderNone, item.rcDropPart,
                                    kHeaderNone,       false,     false,              NULL,  NULL,
                                    item.bHover, item.bPressed, item.bDropPartState, item.lpszText, NULL, 0};
    ExtPaintFlatHeaderCtrlItem(&pm, dc, flat);
}

class SkinHeaderCtrl : public skintest::GreyFaceTest {};

// The Office 2003 family, each seeing visual-style kind 1.
struct OfficeSkin {
    const char* name;
    std::function<std::unique_ptr<CExtPaintManager>()> make;
};

// BuildColors runs on the finished probe before it is handed over, so a test can read GetColor at
// once to work out what it expects.
template <class Skin>
std::unique_ptr<CExtPaintManager> MakeProbe()
{
    auto p = std::make_unique<KindProbe<Skin>>(1);
    p->BuildColors();
    return p;
}

// The table holds functions, not skins, so that a test can set the system colours first and then
// make a skin that sees them.
const OfficeSkin kOfficeSkins[] = {
    {"Office 2003", &MakeProbe<CExtPaintManagerOffice2003>},
    {"Office 2003 without themes", &MakeProbe<CExtPaintManagerOffice2003NoThemes>},
    {"Studio 2005", &MakeProbe<CExtPaintManagerStudio2005>},
    {"Studio 2008", &MakeProbe<CExtPaintManagerStudio2008>},
};

}  // namespace

// ---------------------------------------------------------------- Office 2003 family

TEST_F(SkinHeaderCtrl, OfficeBackgroundIsAGradientOfTheHeaderColour)
{
    // The rectangle is 10 pixels narrower and 10 shorter than the 40 by 50 canvas, which leaves
    // margins to show any painting outside it.
    const RECT rc = {0, 0, 30, 40};
    for (const OfficeSkin& skin : kOfficeSkins) {
        SCOPED_TRACE(skin.name);
        std::unique_ptr<CExtPaintManager> pm = skin.make();
        const COLORREF clrFace = pm->GetColor(2001);
        // The ends of the gradient come from colour 2001 with only the lightness moved, 0.05 up
        // for the top and 0.25 down for the bottom.
        const COLORREF clrTop = CExtPaintManager::AdjustColorHLS(clrFace, 0.0, 0.05, 0.0);
        const COLORREF clrBottom = CExtPaintManager::AdjustColorHLS(clrFace, 0.0, -0.25, 0.0);
        // The two ends must differ before the rows between them can show a gradient.
        ASSERT_NE(clrTop, clrBottom);
        Canvas canvas(40, 50, kUnpainted);
        pm->PaintHeaderCtrlBackground(canvas.DC(), rc);
        // One step of the gradient per row at most.
        EXPECT_TRUE(IsNearColor(clrTop, canvas.Pixel(5, 0), 3)) << ColorText(canvas.Pixel(5, 0));
        // Row 39 is the last one inside the 40 pixel high rectangle.
        EXPECT_TRUE(IsNearColor(clrBottom, canvas.Pixel(5, 39), 3)) << ColorText(canvas.Pixel(5, 39));
        // Rows darken downwards, columns are alike.
        EXPECT_GT(GetGValue(canvas.Pixel(5, 10)) + GetRValue(canvas.Pixel(5, 10)),
                  GetGValue(canvas.Pixel(5, 30)) + GetRValue(canvas.Pixel(5, 30)));
        // Columns 0 and 29 are the outermost ones inside the rectangle; column 35 and row 45,
        // checked next, lie in the margins.
        EXPECT_COLOR(canvas.Pixel(0, 20), canvas.Pixel(29, 20));
        EXPECT_COLOR(kUnpainted, canvas.Pixel(35, 20));
        EXPECT_COLOR(kUnpainted, canvas.Pixel(5, 45));
    }
}

TEST_F(SkinHeaderCtrl, OfficeWithAHighContrastFaceAndItemsAreTheXpLooks)
{
    for (COLORREF clrFace : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        // The face colour has to be set before skin.make(), since the skin builds its colours
        // there.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, clrFace);
        for (const OfficeSkin& skin : kOfficeSkins) {
            SCOPED_TRACE(testing::Message() << skin.name << " face " << ColorText(clrFace));
            std::unique_ptr<CExtPaintManager> pm = skin.make();
            // If the skin did not take the face for high contrast, the fill checked below would
            // belong to another branch.
            ASSERT_TRUE(pm->IsHighContrastFace());
            Canvas canvas(40, 30, kUnpainted);
            // The rectangle holds 30 * 20 = 600 pixels, so the exact count asks for one solid
            // colour over all of it and none of that colour beyond it.
            pm->PaintHeaderCtrlBackground(canvas.DC(), RECT{0, 0, 30, 20});
            // The XP body with a white or black face: the base fill.
            EXPECT_EQ(600, canvas.Count(pm->GetColor(1000)));
        }
    }
    // The loop above ends with a black face, so grey is put back before the skins for the items
    // are made.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(212, 208, 200));
    // Items, in every state, are the flat XP item drawn with the skin's colours.
    const HeaderItem items[] = {
        HeaderItem(),
        {{0, 0, 80, 20}, kHeaderNone, true, false, false, L"Name"},
        {{0, 0, 80, 20}, {60, 0, 80, 20}, true, true, true, L"Name"},
    };
    for (const OfficeSkin& skin : kOfficeSkins) {
        SCOPED_TRACE(skin.name);
        std::unique_ptr<CExtPaintManager> pm = skin.make();
        for (const HeaderItem& item : items) {
            // Both canvases start in the same colour, so a pixel painted by only one of the two
            // calls shows up as a difference.
            Canvas drawn(90, 24, kUnpainted), flat(90, 24, kUnpainted);
            PaintItem(*pm, drawn.DC(), item);
            PaintFlatItem(*pm, flat.DC(), item);
            ExpectSamePixels(flat, drawn, 90, 24);
        }
        // The comparison above would also hold if both pictures were blank, so the idle item is
        // checked on its own: a light top left corner, a dark corner at (79, 19), its last pixel,
        // and a middle left unfilled.
        Canvas idle(90, 24, kUnpainted);
        PaintItem(*pm, idle.DC(), HeaderItem());
        EXPECT_COLOR(pm->GetColor(COLOR_3DHIGHLIGHT), idle.Pixel(0, 0));
        EXPECT_COLOR(pm->GetColor(COLOR_3DSHADOW), idle.Pixel(79, 19));
        EXPECT_COLOR(kUnpainted, idle.Pixel(40, 10));
    }
}

// ---------------------------------------------------------------- native skin

TEST_F(SkinHeaderCtrl, NativeBackgroundIsTheHeaderThemesRightPart)
{
    nativetest::RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    Canvas canvas(40, 30, kUnpainted);
    skin.PaintHeaderCtrlBackground(canvas.DC(), RECT{0, 0, 30, 20});
    // An assertion, because calls[0] is read next and must exist.
    ASSERT_EQ(1u, nativetest::g_log.calls.size());
    const nativetest::ThemeCall& call = nativetest::g_log.calls[0];
    EXPECT_EQ(L"HEADER", call.strClass);
    EXPECT_EQ(3, call.nPart);
    EXPECT_EQ(1, call.nState);
    EXPECT_EQ(CRect(0, 0, 30, 20), call.rc);
    EXPECT_EQ(1, nativetest::g_log.nOpens);
    EXPECT_EQ(1, nativetest::g_log.nCloses);
    // Nothing of the classic fill under the theme's part.
    EXPECT_EQ(0, canvas.Count(skin.GetColor(1000)));
}

TEST_F(SkinHeaderCtrl, NativeItemFacesUseTheItemPartInTheirStates)
{
    nativetest::RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    // The face and the drop part share the edge at 60 and together make up the whole item, 60 + 20
    // = 80 pixels wide.
    const CRect rcFace(0, 0, 60, 20), rcDrop(60, 0, 80, 20), rcWhole(0, 0, 80, 20);
    // The expected faces stand in drawing order, the item's before the drop part's. State 1 is
    // idle, 2 hovered and 3 pressed, and pressed wins when both flags are set. For example, hover
    // with bDropPartState set gives {rcFace, 1} and {rcDrop, 2}: the highlight moves to the drop
    // part.
    const struct {
        const char* what;
        HeaderItem item;
        std::vector<std::pair<CRect, int>> faces;  // rectangle and state
    } cases[] = {
        {"idle", {rcWhole, kHeaderNone, false, false, false, L""}, {{rcWhole, 1}}},
        {"hovered", {rcWhole, kHeaderNone, true, false, false, L""}, {{rcWhole, 2}}},
        {"pressed", {rcWhole, kHeaderNone, false, true, false, L""}, {{rcWhole, 3}}},
        {"hovered and pressed", {rcWhole, kHeaderNone, true, true, false, L""}, {{rcWhole, 3}}},
        {"with a drop part, idle", {rcWhole, rcDrop, false, false, false, L""}, {{rcFace, 1}, {rcDrop, 1}}},
        {"item hovered beside its drop part", {rcWhole, rcDrop, true, false, false, L""}, {{rcFace, 2}, {rcDrop, 1}}},
        {"drop part hovered", {rcWhole, rcDrop, true, false, true, L""}, {{rcFace, 1}, {rcDrop, 2}}},
        {"drop part pressed", {rcWhole, rcDrop, true, true, true, L""}, {{rcFace, 1}, {rcDrop, 3}}},
        {"item pressed beside its drop part", {rcWhole, rcDrop, false, true, false, L""}, {{rcFace, 3}, {rcDrop, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh log per case keeps the calls and the open and close counts from adding up, so
        // the counts of 1 below belong to this item alone.
        nativetest::g_log = nativetest::ThemeLog();
        Canvas canvas(90, 24, kUnpainted);
        PaintItem(skin, canvas.DC(), c.item);
        // The sizes must agree before the loop indexes both lists with the same i.
        ASSERT_EQ(c.faces.size(), nativetest::g_log.calls.size());
        for (size_t i = 0; i < c.faces.size(); ++i) {
            const nativetest::ThemeCall& call = nativetest::g_log.calls[i];
            EXPECT_EQ(L"HEADER", call.strClass);
            EXPECT_EQ(1, call.nPart);
            EXPECT_EQ(c.faces[i].first, call.rc);
            EXPECT_EQ(c.faces[i].second, call.nState);
        }
        // One theme for the whole item, closed when it returns.
        EXPECT_EQ(1, nativetest::g_log.nOpens);
        EXPECT_EQ(1, nativetest::g_log.nCloses);
        // The stand-in draws nothing: no flat face was drawn under it.
        EXPECT_EQ(90 * 24, canvas.Count(kUnpainted));
    }
    // The text on a themed face is the XP look's, in colour 1015.
    nativetest::g_log = nativetest::ThemeLog();
    Canvas text(90, 24, kUnpainted);
    // The recorder leaves the face blank, so pixels in colour 1015 come from the text. One is
    // enough, as the number depends on the font.
    PaintItem(skin, text.DC(), HeaderItem{rcWhole, kHeaderNone, false, false, false, L"Name"});
    EXPECT_GT(text.Count(skin.GetColor(1015)), 0);
}

TEST_F(SkinHeaderCtrl, NativeFallsBackWhereTheThemeCannotDraw)
{
    const HeaderItem items[] = {
        HeaderItem(),
        {{0, 0, 80, 20}, kHeaderNone, true, false, false, L"Name"},
        {{0, 0, 80, 20}, kHeaderNone, false, true, false, L""},
        {{0, 0, 80, 20}, {60, 0, 80, 20}, true, true, true, L"Name"},
    };
    // The three ways to have no theme: it opens but drawing returns E_FAIL, it does not open, or
    // the functions are not bound at all.
    enum class Kind { DrawFails, OpenFails, Unbound };
    for (Kind kind : {Kind::DrawFails, Kind::OpenFails, Kind::Unbound}) {
        SCOPED_TRACE(int(kind));
        std::unique_ptr<nativetest::RecordingTheme> pRecording;
        std::unique_ptr<painttest::ScopedBindings> pUnbound;
        // Just one of the two holders is filled, and it lives to the end of the loop's body, so
        // the set-up is in force for all the painting of its kind.
        if (kind == Kind::Unbound) {
            pUnbound = std::make_unique<painttest::ScopedBindings>(painttest::AbsentBindings());
        } else {
            pRecording = std::make_unique<nativetest::RecordingTheme>();
            nativetest::g_log.hrDraw = kind == Kind::DrawFails ? E_FAIL : S_OK;
            nativetest::g_log.bOpens = kind != Kind::OpenFails;
        }
        CExtPaintManagerNativeXP skin;
        Canvas background(40, 30, kUnpainted);
        skin.PaintHeaderCtrlBackground(background.DC(), RECT{0, 0, 30, 20});
        // The classic background covers the full 30 by 20 rectangle, 600 pixels, although the
        // theme was tried first or was absent.
        EXPECT_EQ(600, background.Count(skin.GetColor(1000)));
        for (const HeaderItem& item : items) {
            Canvas drawn(90, 24, kUnpainted), flat(90, 24, kUnpainted);
            PaintItem(skin, drawn.DC(), item);
            PaintFlatItem(skin, flat.DC(), item);
            ExpectSamePixels(flat, drawn, 90, 24);
            // Something was drawn: the flat face's frame or fill.
            EXPECT_LT(drawn.Count(kUnpainted), 90 * 24);
        }
        // Only the recorder counts opens and closes, so the unbound round has nothing to compare.
        // A handle that was opened has to be closed even when drawing with it failed.
        if (pRecording) {
            EXPECT_EQ(nativetest::g_log.nOpens, nativetest::g_log.nCloses);
        }
    }
}

TEST_F(SkinHeaderCtrl, NativeUnderTheSystemsThemePaintsAndKeepsTheDc)
{
    // This test paints with the system's real theme functions, not the recorder, so it can check
    // only what holds for any theme.
    painttest::ScopedBindings bindings(painttest::PresentBindings());
    CExtPaintManagerNativeXP skin;
    // Whether controls are themed depends on the machine, so the test is skipped rather than
    // failed where they are not.
    if (!g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true))
        GTEST_SKIP() << "controls are not themed here";
    Canvas canvas(120, 30, kUnpainted);
    skin.PaintHeaderCtrlBackground(canvas.DC(), RECT{0, 0, 120, 24});
    // The item lies over the left 80 columns of the 24 pixel high background. The canvas is 30
    // high, which leaves 120 * 6 = 720 pixels untouched.
    PaintItem(skin, canvas.DC(), HeaderItem{{0, 0, 80, 24}, {60, 0, 80, 24}, true, false, false, L"Name"});
    // Everything above the six rows left alone is painted.
    EXPECT_EQ(120 * 6, canvas.Count(kUnpainted));
    // GetClipRgn needs an existing region to copy into. It returns 0 when the DC has no clip
    // region, so 0 here shows that the painting left none selected.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(0, ::GetClipRgn(canvas.Handle(), hRgn));
    ::DeleteObject(hRgn);
}
