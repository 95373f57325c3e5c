// The Office 2003 skin's toolbar chevron, drawn for the real chevron of a
// toolbar docked at the top (and then at the left) of a frame into a canvas
// over the bar's client area: the tab at the bar's far end with its rounded
// outer corners, running under the rounded end of the bar's body, its fill
// per state, the arrow and hidden-buttons mark with their shadows, and the
// XP button for disabled chevrons, 8-bit screens and a white face.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtBarContentExpandButton.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintGradients.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"
#include "Office2003HostTest.h"

#include <memory>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

using skintest::kUnpainted;

// The bar's geometry seen along its length and across its thickness.
struct BarAxes {
    bool bHorizontal;
    CRect rcClient;
    CRect rcTab;  // the tab without its extension under the body
    int nInner;   // where the body ends
    CPoint At(int nAlong, int nAcross) const { return bHorizontal ? CPoint(nAlong, nAcross) : CPoint(nAcross, nAlong); }
    int AlongEnd() const { return bHorizontal ? rcClient.right : rcClient.bottom; }
    int AcrossStart() const { return bHorizontal ? rcClient.top : rcClient.left; }
    int AcrossEnd() const { return bHorizontal ? rcClient.bottom : rcClient.right; }
};

class Office2003Chevron : public skintest::Office2003HostTest {
protected:
    void TearDown() override
    {
        s_pHost->DockControlBar(Bar(), AFX_IDW_DOCKBAR_TOP);
        s_pHost->LayoutNow();
        Office2003HostTest::TearDown();
    }
    static CExtBarContentExpandButton* Chevron() { return Bar()->m_pRightBtn; }
    // The tab as the bar's geometry places it.
    static BarAxes Axes()
    {
        BarAxes axes;
        axes.bHorizontal = !Bar()->IsDockedVertically();
        Bar()->GetClientRect(&axes.rcClient);
        const CRect rcButton = Chevron()->GetRect();
        const CRect& c = axes.rcClient;
        if (axes.bHorizontal) {
            axes.rcTab.SetRect(c.right - rcButton.Width(), c.top, c.right, c.bottom - 1);
            axes.nInner = axes.rcTab.left;
        } else {
            axes.rcTab.SetRect(c.left, c.bottom - rcButton.Height(), c.right - 1, c.bottom);
            axes.nInner = axes.rcTab.top;
        }
        return axes;
    }
    static std::unique_ptr<Canvas> ClientCanvas(const BarAxes& axes)
    {
        return std::make_unique<Canvas>(axes.rcClient.right, axes.rcClient.bottom, kUnpainted);
    }
    template <class Skin>
    static void Paint(Skin& skin, CDC& dc, bool bNoHidden, bool bEnabled, bool bPressed, bool bHover)
    {
        skin.PaintToolbarExpandButton(dc, Chevron()->GetRect(), !Bar()->IsDockedVertically(), bNoHidden, bEnabled,
                                      bPressed, bHover, Chevron());
    }
    // b95: as on Windows 95, 98 and Me.
    void CheckTabs(int nDockBarId, bool b95 = false);
};

// The fill the tab should have: a gradient across the bar from the first
// colour to the second over the tab (grown by one when hot), or for the
// idle classic look over its first three fifths with the second colour
// beyond.
void PaintExpectedFill(Canvas& canvas, const BarAxes& axes, int nRadius, COLORREF clrStart, COLORREF clrEnd,
                       bool bHot, bool bSplit)
{
    CRect rc(axes.rcTab);
    if (axes.bHorizontal)
        rc.left -= nRadius + 1;
    else
        rc.top -= nRadius + 1;
    if (bHot)
        rc.InflateRect(1, 1);
    CRect rcFlat(rc);
    if (bSplit) {
        if (axes.bHorizontal)
            rc.bottom = rcFlat.top = rc.top + rc.Height() * 3 / 5;
        else
            rc.right = rcFlat.left = rc.left + rc.Width() * 3 / 5;
        canvas.DC().FillSolidRect(&rcFlat, clrEnd);
    }
    if (axes.bHorizontal)
        FillGradientRect(canvas.Handle(), rc, clrEnd, clrStart, true, 256);
    else
        FillGradientRect(canvas.Handle(), rc, clrStart, clrEnd, false, 256);
}

// Every pixel of the glyph is in the glyph colour, and every pixel of its
// shadow (one right and down) that the glyph leaves is in the shadow
// colour, within the tab's region.
void CheckGlyph(const Canvas& canvas, const PaintGlyph& glyph, CPoint pt, COLORREF clrGlyph, COLORREF clrShadow,
                HRGN hTab)
{
    const int cx = (int)glyph.GetWidth(), cy = (int)glyph.GetHeight();
    auto IsSet = [&](int x, int y) { return x >= 0 && y >= 0 && x < cx && y < cy && glyph.GetAt(x, y) != 0; };
    for (int y = 0; y <= cy; ++y) {
        for (int x = 0; x <= cx; ++x) {
            // The tab's rounded clip may cut a glyph.
            if (!::PtInRegion(hTab, pt.x + x, pt.y + y))
                continue;
            const COLORREF actual = canvas.Pixel(pt.x + x, pt.y + y);
            if (IsSet(x, y)) {
                ASSERT_EQ(ColorText(clrGlyph), ColorText(actual)) << "glyph " << x << "," << y;
            } else if (IsSet(x - 1, y - 1)) {
                ASSERT_EQ(ColorText(clrShadow), ColorText(actual)) << "shadow " << x << "," << y;
            }
        }
    }
}

void Office2003Chevron::CheckTabs(int nDockBarId, bool b95)
{
    s_pHost->DockControlBar(Bar(), nDockBarId);
    s_pHost->LayoutNow();
    ASSERT_TRUE(Bar()->IsDocked());
    ASSERT_NE(Chevron(), nullptr);
    ASSERT_FALSE(Chevron()->GetRect().IsRectEmpty());
    const BarAxes axes = Axes();
    const BYTE nOldPlatform = g_PaintManagerHolder.m_nPlatformFlags;
    struct RestorePlatform {
        BYTE n;
        ~RestorePlatform() { g_PaintManagerHolder.m_nPlatformFlags = n; }
    } restorePlatform{nOldPlatform};
    if (b95)
        g_PaintManagerHolder.m_nPlatformFlags =
            CExtPaintManager::CExtPaintManagerAutoPtr::platform95Family | CExtPaintManager::CExtPaintManagerAutoPtr::platformWin98;
    // Corners of 1 to 5 grow by 3 there, and the glyphs move 2 along.
    const int nGrowth = b95 ? 3 : 0, nShift = b95 ? 2 : 0;
    struct Case {
        const char* what;
        int nKind;
        bool bHover, bPressed, bNoHidden;
        int nStartId, nEndId;
        bool bSplit;  // the classic idle look
    } cases[] = {
        {"themed idle", 1, false, false, false, 3004, 3005, false},
        {"themed idle, nothing hidden", 1, false, false, true, 3004, 3005, false},
        {"themed hovered", 1, true, false, false, 3006, 3007, false},
        {"themed pressed", 3, true, true, false, 3009, 3008, false},
        {"pressed only", 2, false, true, false, 3009, 3008, false},
        {"classic idle", 0, false, false, false, 3004, 3005, true},
        {"classic hovered", 0, true, false, true, 3006, 3007, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KindProbe<CExtPaintManagerOffice2003> skin(c.nKind);
        skin.BuildColors();
        auto canvas = ClientCanvas(axes), expected = ClientCanvas(axes);
        Paint(skin, canvas->DC(), c.bNoHidden, true, c.bPressed, c.bHover);
        HRGN hClip = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(0, ::GetClipRgn(canvas->Handle(), hClip)) << "the DC keeps no clip region";
        ::DeleteObject(hClip);
        const int nRadius = axes.bHorizontal ? skin.GetToolbarButtonMargins(Chevron()).cx
                                             : skin.GetToolbarButtonMargins(Chevron()).cy;
        ASSERT_EQ(4, nRadius);
        PaintExpectedFill(*expected, axes, nRadius + nGrowth, skin.GetColor(c.nStartId), skin.GetColor(c.nEndId),
                          c.bHover || c.bPressed, c.bSplit);
        auto Expect = [&](CPoint pt, COLORREF clr, const char* where) {
            EXPECT_EQ(ColorText(clr), ColorText(canvas->Pixel(pt.x, pt.y))) << where << " " << pt.x << "," << pt.y;
        };
        // The far end's outer corner is cut; the body itself is left alone,
        // but the tab runs under its rounded end.
        Expect(axes.At(axes.AlongEnd() - 1, axes.AcrossStart()), kUnpainted, "far corner");
        const int nMiddle = (axes.AcrossStart() + axes.AcrossEnd()) / 2;
        Expect(axes.At(axes.nInner - 2, nMiddle), kUnpainted, "body");
        const CPoint ptUnder = axes.At(axes.nInner - 1, axes.AcrossStart());
        Expect(ptUnder, expected->Pixel(ptUnder.x, ptUnder.y), "under the body's corner");
        // The tab's inner edge across the bar, clear of the glyphs.
        for (int n = axes.AcrossStart(); n < axes.AcrossEnd() - 2; ++n) {
            const CPoint pt = axes.At(axes.nInner, n);
            ASSERT_EQ(ColorText(expected->Pixel(pt.x, pt.y)), ColorText(canvas->Pixel(pt.x, pt.y))) << "across " << n;
        }
        // The glyphs: three times the pressed offset and a pixel off the
        // tab's edges, centred one pixel past the middle.
        const PaintGlyph& arrow = axes.bHorizontal ? *skin.m_pGlyphArrowHorz : *skin.m_pGlyphArrowVert;
        const PaintGlyph& mark = axes.bHorizontal ? *skin.m_pGlyphChevronHorz : *skin.m_pGlyphChevronVert;
        const int nOffset = skin.GetPushButtonTextOffset(Chevron()).cy;
        const int nGap = 3 * (nOffset > 1 ? nOffset : 1) + 1;
        const CRect& t = axes.rcTab;
        const CSize a = arrow.GetSize(), m = mark.GetSize();
        const CPoint ptArrow = axes.bHorizontal
                                   ? CPoint(t.left + (t.Width() - a.cx) / 2 + 1 + nShift, t.bottom - nGap - a.cy)
                                   : CPoint(t.right - nGap - a.cx, t.top + (t.Height() - a.cy) / 2 + 1 + nShift);
        const CPoint ptMark = axes.bHorizontal ? CPoint(t.left + (t.Width() - m.cx) / 2 + 1 + nShift, t.top + nGap)
                                               : CPoint(t.left + nGap, t.top + (t.Height() - m.cy) / 2 + 1 + nShift);
        const COLORREF clrGlyph = skin.GetColor(3013), clrShadow = skin.GetColor(3012);
        // The tab's region: the client's rounded rectangle less the body's.
        const int r = nRadius + nGrowth;
        const CRect& rcC = axes.rcClient;
        HRGN hTab = ::CreateRoundRectRgn(rcC.left, rcC.top, rcC.right, rcC.bottom, r, r);
        HRGN hBody = axes.bHorizontal ? ::CreateRoundRectRgn(rcC.left, rcC.top, axes.nInner, rcC.bottom, r, r)
                                      : ::CreateRoundRectRgn(rcC.left, rcC.top, rcC.right, axes.nInner, r, r);
        ::CombineRgn(hTab, hTab, hBody, RGN_DIFF);
        ::DeleteObject(hBody);
        std::unique_ptr<void, decltype(&::DeleteObject)> tabHolder(hTab, &::DeleteObject);
        ASSERT_NO_FATAL_FAILURE(CheckGlyph(*canvas, arrow, ptArrow, clrGlyph, clrShadow, hTab));
        if (!c.bNoHidden) {
            ASSERT_NO_FATAL_FAILURE(CheckGlyph(*canvas, mark, ptMark, clrGlyph, clrShadow, hTab));
        } else {
            // No mark: its place shows the fill.
            for (int y = 0; y < m.cy; ++y)
                for (int x = 0; x < m.cx; ++x)
                    if (::PtInRegion(hTab, ptMark.x + x, ptMark.y + y)) {
                        ASSERT_EQ(ColorText(expected->Pixel(ptMark.x + x, ptMark.y + y)),
                                  ColorText(canvas->Pixel(ptMark.x + x, ptMark.y + y)));
                    }
        }
    }
}

}  // namespace

TEST_F(Office2003Chevron, TopDockedBarShowsTheRoundedTab) { CheckTabs(AFX_IDW_DOCKBAR_TOP); }

TEST_F(Office2003Chevron, LeftDockedBarShowsTheRoundedTab) { CheckTabs(AFX_IDW_DOCKBAR_LEFT); }

TEST_F(Office2003Chevron, Windows9xGrowsTheCornersAndMovesTheGlyphs)
{
    CheckTabs(AFX_IDW_DOCKBAR_TOP, true);
    CheckTabs(AFX_IDW_DOCKBAR_LEFT, true);
}

TEST_F(Office2003Chevron, DisabledChevronsEightBitsAndAWhiteFaceKeepTheXPButton)
{
    struct Case {
        const char* what;
        COLORREF face;
        int nDepth;
        bool bEnabled;
    } cases[] = {
        {"disabled", RGB(212, 208, 200), 32, false},
        {"8 bits", RGB(212, 208, 200), 8, true},
        {"white face", RGB(255, 255, 255), 32, true},
    };
    const BarAxes axes = Axes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.face);
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        for (bool bHover : {false, true}) {
            auto ours = ClientCanvas(axes), theirs = ClientCanvas(axes);
            Paint(skin, ours->DC(), false, c.bEnabled, false, bHover);
            skin.CExtPaintManagerXP::PaintToolbarExpandButton(theirs->DC(), Chevron()->GetRect(), true, false,
                                                              c.bEnabled, false, bHover, Chevron());
            int nDifferent = 0;
            for (int y = 0; y < axes.rcClient.bottom; ++y)
                for (int x = 0; x < axes.rcClient.right; ++x)
                    nDifferent += ours->Pixel(x, y) != theirs->Pixel(x, y);
            EXPECT_EQ(0, nDifferent) << "hover " << bHover;
        }
    }
}

TEST_F(Office2003Chevron, FloatingBarKeepsTheXPButton)
{
    // Painted where the chevron stood while docked.
    const CRect rcButton = Chevron()->GetRect();
    ASSERT_FALSE(rcButton.IsRectEmpty());
    s_pHost->FloatControlBar(Bar(), CPoint(300, 300));
    bartest::PumpPending();
    ASSERT_TRUE(Bar()->IsFloating());
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    const int cx = rcButton.right + 2, cy = rcButton.bottom + 2;
    Canvas ours(cx, cy, kUnpainted), theirs(cx, cy, kUnpainted);
    skin.PaintToolbarExpandButton(ours.DC(), rcButton, true, false, true, false, true, Chevron());
    skin.CExtPaintManagerXP::PaintToolbarExpandButton(theirs.DC(), rcButton, true, false, true, false, true,
                                                      Chevron());
    int nDifferent = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            nDifferent += ours.Pixel(x, y) != theirs.Pixel(x, y);
    EXPECT_EQ(0, nDifferent);
    EXPECT_LT(ours.Count(kUnpainted), cx * cy) << "the XP button was painted";
}
