// The Office 2003 skin's look of a toolbar button whose menu is open, for
// the buttons of a real toolbar docked at the top (and at the left) of a
// frame: the button shaded as the menu's tab, and the menu's frame where it
// joins the button (open toward a button that carries its menu, a corner
// mark beside a plain button without the visual styles, nothing with them),
// and the XP frame for 8-bit screens and floating toolbars.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtBarContentExpandButton.h"
#include "ExtPaintGradients.h"
#include "ExtPopupMenuWnd.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"
#include "Office2003HostTest.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

using skintest::kUnpainted;

class Office2003OpenMenu : public skintest::Office2003HostTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Office2003HostTest::SetUp());
        m_popup.m_pCbPaintCombinedCookie = Bar();
        m_popup.m_bCookieIsObject = true;
    }
    void TearDown() override
    {
        Bar()->m_nTrackingButtonIndex = -1;
        s_pHost->DockControlBar(Bar(), AFX_IDW_DOCKBAR_TOP);
        s_pHost->LayoutNow();
        Office2003HostTest::TearDown();
    }
    static std::unique_ptr<Canvas> ClientCanvas()
    {
        CRect rc;
        Bar()->GetClientRect(&rc);
        return std::make_unique<Canvas>(rc.right, rc.bottom, kUnpainted);
    }
    static int ChevronIndex() { return Bar()->GetButtonIndex(Bar()->m_pRightBtn); }
    static int Differences(const Canvas& a, const Canvas& b, int cx, int cy)
    {
        int n = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                n += a.Pixel(x, y) != b.Pixel(x, y);
        return n;
    }
    // The menu's frame and the button it drops from (a menu below it).
    const CRect m_rcFrame = CRect(0, 30, 200, 150);
    const CRect m_rcButton = CRect(10, 20, 40, 31);
    CExtPopupMenuWnd m_popup;
};

// The button's look: a gradient from 3043 at the top to 3044, over the
// shaded length (its thickness across the bar, at least 21) of the inside;
// a vertical bar's button fills on with 3044 and gets a frame in 2008.
void PaintExpectedExtras(CExtPaintManager& skin, Canvas& canvas, const CRect& rc, bool bVertical)
{
    CRect rcInside(rc);
    rcInside.DeflateRect(1, 1);
    const COLORREF clrTop = skin.GetColor(3043), clrBottom = skin.GetColor(3044);
    if (!bVertical) {
        FillGradientRect(canvas.Handle(), rcInside, clrBottom, clrTop, true, 256);
        return;
    }
    const int nShaded = std::max(rc.Width(), 21);
    CRect rcShaded(rcInside), rcRest(rcInside);
    rcShaded.bottom = rcRest.top = std::min(rcInside.bottom, rcInside.top + nShaded);
    FillGradientRect(canvas.Handle(), rcShaded, clrBottom, clrTop, true, 256);
    if (!rcRest.IsRectEmpty())
        canvas.DC().FillSolidRect(&rcRest, clrBottom);
    canvas.DC().Draw3dRect(&rc, skin.GetColor(2008), skin.GetColor(2008));
}

}  // namespace

TEST_F(Office2003OpenMenu, ButtonIsShadedAsTheMenusTab)
{
    for (int nDockBar : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT}) {
        s_pHost->DockControlBar(Bar(), nDockBar);
        s_pHost->LayoutNow();
        const bool bVertical = Bar()->IsDockedVertically();
        SCOPED_TRACE(bVertical ? "vertical" : "horizontal");
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        CExtBarButton* pButton = Bar()->GetButton(2);
        const CRect rc = pButton->GetRect();
        auto canvas = ClientCanvas(), expected = ClientCanvas();
        CRect rcClient;
        Bar()->GetClientRect(&rcClient);
        skin.PaintToolbarButtonExtras(canvas->DC(), rc, pButton);
        PaintExpectedExtras(skin, *expected, rc, bVertical);
        EXPECT_EQ(0, Differences(*canvas, *expected, rcClient.right, rcClient.bottom));
        // The ends of the gradient are the Part's colours.
        EXPECT_EQ(ColorText(skin.GetColor(3043)), ColorText(canvas->Pixel(rc.left + 2, rc.top + 1)));
        if (bVertical)
            EXPECT_EQ(ColorText(skin.GetColor(2008)), ColorText(canvas->Pixel(rc.left, rc.top + 3)));
        else
            EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas->Pixel(rc.left, rc.top + 3)));
    }
}

TEST_F(Office2003OpenMenu, ButtonExtrasNeedADeepScreenAndAnOrdinaryFace)
{
    const struct {
        const char* what;
        COLORREF face;
        int nDepth;
    } rows[] = {{"8 bits", RGB(212, 208, 200), 8}, {"white face", RGB(255, 255, 255), 32}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, row.face);
        CExtSystemColors::SetTestScreenColorDepth(row.nDepth);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        auto canvas = ClientCanvas();
        CRect rcClient;
        Bar()->GetClientRect(&rcClient);
        skin.PaintToolbarButtonExtras(canvas->DC(), Bar()->GetButton(2)->GetRect(), Bar()->GetButton(2));
        EXPECT_EQ(rcClient.right * rcClient.bottom, canvas->Count(kUnpainted));
    }
}

TEST_F(Office2003OpenMenu, PlainButtonGetsACornerMarkWithoutStyles)
{
    Bar()->m_nTrackingButtonIndex = 0;
    ASSERT_EQ(RUNTIME_CLASS(CExtBarButton), Bar()->GetButton(0)->GetRuntimeClass());
    for (int nSide = 1; nSide <= 4; ++nSide) {
        SCOPED_TRACE(nSide);
        {
            // With the visual styles the menu keeps its own frame.
            KindProbe<CExtPaintManagerOffice2003> skin(1);
            skin.BuildColors();
            Canvas canvas(220, 170, kUnpainted);
            skin.PaintMenuFrameAttached(canvas.DC(), m_rcFrame, m_rcButton, nSide, &m_popup);
            EXPECT_EQ(220 * 170, canvas.Count(kUnpainted));
        }
        KindProbe<CExtPaintManagerOffice2003> skin(0);
        skin.BuildColors();
        Canvas canvas(220, 170, kUnpainted);
        skin.PaintMenuFrameAttached(canvas.DC(), m_rcFrame, m_rcButton, nSide, &m_popup);
        const CSize m = skin.GetToolbarButtonMargins(&m_popup);
        const CRect& r = m_rcButton;
        std::vector<CRect> marks;
        switch (nSide) {
        case 1: marks = {CRect(CPoint(r.right - m.cx - 2, r.bottom - m.cy - 1), CSize(m.cx + 2, m.cy))}; break;
        case 2:
            marks = {CRect(CPoint(r.right - m.cx - 2, r.top + 1), CSize(m.cx + 2, m.cy)),
                     CRect(CPoint(r.right - m.cx, r.bottom - m.cy - 1), CSize(m.cx, m.cy))};
            break;
        case 3: marks = {CRect(CPoint(r.right - m.cx, r.bottom - m.cy - 1), CSize(m.cx, m.cy))}; break;
        case 4: marks = {CRect(CPoint(r.right - m.cx - 2, r.bottom - m.cy), CSize(m.cx + 1, m.cy))}; break;
        }
        const COLORREF clrMark = skin.GetColor(3008);
        int nArea = 0;
        for (const CRect& rc : marks) {
            nArea += rc.Width() * rc.Height();
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x)
                    ASSERT_EQ(ColorText(clrMark), ColorText(canvas.Pixel(x, y))) << x << "," << y;
        }
        EXPECT_EQ(nArea, canvas.Count(clrMark));
        EXPECT_EQ(220 * 170 - nArea, canvas.Count(kUnpainted));
    }
}

TEST_F(Office2003OpenMenu, MenuFrameJoinsItsButton)
{
    // The chevron is no plain button; with a menu of its own and a popup
    // that reports the junction it is joined, else only framed.
    Bar()->m_nTrackingButtonIndex = ChevronIndex();
    CExtBarButton* pChevron = Bar()->m_pRightBtn;
    const struct {
        const char* what;
        bool bMenu, bCombined, bOwner;
        bool bJoined;
    } rows[] = {
        {"framed", false, true, true, false},
        {"menu, not combined", true, false, true, false},
        {"joined", true, true, true, true},
        {"no owner bar", false, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        HMENU hMenu = row.bMenu ? ::CreatePopupMenu() : NULL;
        pChevron->SetMenu(hMenu, true, true);
        m_popup.m_nCombineFlags = row.bCombined ? CExtPopupMenuWnd::combinePainted : 0;
        m_popup.m_pCbPaintCombinedCookie = row.bOwner ? Bar() : NULL;
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        Canvas canvas(220, 170, kUnpainted);
        skin.PaintMenuFrameAttached(canvas.DC(), m_rcFrame, m_rcButton, 1, &m_popup);
        pChevron->SetMenu(NULL, true, true);
        const COLORREF clrBorder = skin.GetColor(2008);
        const COLORREF clrFace = skin.GetColor(row.bJoined ? 2001 : 2000);
        // The frame grows by one toward the button.
        EXPECT_EQ(ColorText(clrBorder), ColorText(canvas.Pixel(100, m_rcFrame.top - 1)));
        EXPECT_EQ(ColorText(clrBorder), ColorText(canvas.Pixel(0, 100)));
        EXPECT_EQ(ColorText(clrBorder), ColorText(canvas.Pixel(199, 100)));
        EXPECT_EQ(ColorText(clrFace), ColorText(canvas.Pixel(100, 100)));
        // Where the button is, the joined border stays open.
        EXPECT_EQ(ColorText(row.bJoined ? kUnpainted : clrBorder), ColorText(canvas.Pixel(25, m_rcFrame.top - 1)));
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(25, 25)));
    }
}

TEST_F(Office2003OpenMenu, EightBitsAndFloatingBarsKeepTheXPFrame)
{
    Bar()->m_nTrackingButtonIndex = ChevronIndex();
    auto Compare = [&](const char* what) {
        SCOPED_TRACE(what);
        KindProbe<CExtPaintManagerOffice2003> skin(0);
        skin.BuildColors();
        Canvas ours(220, 170, kUnpainted), theirs(220, 170, kUnpainted);
        skin.PaintMenuFrameAttached(ours.DC(), m_rcFrame, m_rcButton, 4, &m_popup);
        skin.CExtPaintManagerXP::PaintMenuFrameAttached(theirs.DC(), m_rcFrame, m_rcButton, 4, &m_popup);
        EXPECT_EQ(0, Differences(ours, theirs, 220, 170));
        EXPECT_LT(ours.Count(kUnpainted), 220 * 170);
    };
    CExtSystemColors::SetTestScreenColorDepth(8);
    Compare("8 bits");
    CExtSystemColors::SetTestScreenColorDepth(32);
    s_pHost->FloatControlBar(Bar(), CPoint(300, 300));
    bartest::PumpPending();
    ASSERT_TRUE(Bar()->IsFloating());
    Compare("floating");
}
