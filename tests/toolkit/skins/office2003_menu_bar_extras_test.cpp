// The Office 2003 skin's look of a menu-bar item whose menu is open, on a
// real menu bar docked at the top of a frame: the item is face-coloured
// inside its outline and shaded from the top, but keeps its bottom row in
// the face colour, where the menu joins it; the outline is not drawn. The
// menu's frame joins any menu-bar item (its border open there) when the
// popup reports the junction, else it is a closed frame.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtPopupMenuWnd.h"
#include "GreyFaceColors.h"
#include "Office2003TestSkin.h"
#include "bars/MenuBarTestFrame.h"

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

using skintest::kUnpainted;

class Office2003MenuBarExtras : public skintest::GreyFaceTest {
protected:
    void SetUp() override
    {
        GreyFaceTest::SetUp();
        m_pHost = new menubartest::CMenuBarTestFrame;
        ASSERT_TRUE(m_pHost->CreateHost(CRect(60, 60, 660, 300)));
    }
    void TearDown() override
    {
        if (m_pHost != NULL && m_pHost->GetSafeHwnd() != NULL)
            m_pHost->DestroyWindow();  // the frame deletes itself
        menubartest::PumpPending();
        GreyFaceTest::TearDown();
    }
    menubartest::CMenuBarTestFrame* m_pHost = NULL;
};

TEST_F(Office2003MenuBarExtras, TheOpenItemIsShadedFromTheTopAndKeepsItsBottomRow)
{
    CExtMenuControlBar& bar = m_pHost->m_wndMenuBar;
    ASSERT_GT(bar.GetButtonsCount(), 0);
    const CRect rc = bar.GetButtonRect(0);
    ASSERT_GT(rc.Height(), 6);
    // The canvas holds the client area and the whole item (an item may
    // reach past the client's bottom).
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    rcClient.UnionRect(&rcClient, &rc);
    rcClient.InflateRect(0, 0, 2, 2);
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    Canvas canvas(rcClient.right, rcClient.bottom, kUnpainted);
    skin.PaintToolbarButtonExtras(canvas.DC(), rc, bar.GetButton(0));
    const COLORREF clrFace = skin.GetColor(2001);
    // The gradient starts at the top row inside.
    EXPECT_EQ(ColorText(skin.GetColor(3043)), ColorText(canvas.Pixel(rc.left + 2, rc.top + 1)));
    EXPECT_NE(ColorText(clrFace), ColorText(canvas.Pixel(rc.left + 2, rc.top + 1)));
    // The bottom row inside is the face, over the whole width.
    for (int x = rc.left + 1; x < rc.right - 1; ++x)
        ASSERT_EQ(ColorText(clrFace), ColorText(canvas.Pixel(x, rc.bottom - 2))) << "x " << x;
    // The outline row and columns are left alone.
    for (CPoint pt : {CPoint(rc.left, rc.top + 3), CPoint(rc.right - 1, rc.top + 3), CPoint(rc.left + 2, rc.top),
                      CPoint(rc.left + 2, rc.bottom - 1)})
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
    // Outside the item nothing is drawn.
    int nOutside = 0;
    for (int y = 0; y < rcClient.bottom; ++y)
        for (int x = 0; x < rcClient.right; ++x)
            nOutside += !rc.PtInRect(CPoint(x, y)) && canvas.Pixel(x, y) != kUnpainted;
    EXPECT_EQ(0, nOutside);
}

TEST_F(Office2003MenuBarExtras, TheMenuJoinsTheItemWhenThePopupReportsTheJunction)
{
    CExtMenuControlBar& bar = m_pHost->m_wndMenuBar;
    ASSERT_GT(bar.GetButtonsCount(), 0);
    bar.m_nTrackingButtonIndex = 0;
    CExtPopupMenuWnd popup;
    popup.m_pCbPaintCombinedCookie = &bar;
    popup.m_bCookieIsObject = true;
    const CRect rcFrame(0, 30, 200, 150), rcButton(10, 20, 40, 31);
    for (bool bCombined : {true, false}) {
        SCOPED_TRACE(bCombined ? "joined" : "framed");
        popup.m_nCombineFlags = bCombined ? CExtPopupMenuWnd::combinePainted : 0;
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        Canvas canvas(220, 170, kUnpainted);
        skin.PaintMenuFrameAttached(canvas.DC(), rcFrame, rcButton, 1, &popup);
        const COLORREF clrBorder = skin.GetColor(2008);
        // The frame grows one pixel toward the item, face 2001 when joined.
        EXPECT_EQ(ColorText(clrBorder), ColorText(canvas.Pixel(100, rcFrame.top - 1)));
        EXPECT_EQ(ColorText(skin.GetColor(bCombined ? 2001 : 2000)), ColorText(canvas.Pixel(100, 100)));
        // Under the item the joined border stays open.
        EXPECT_EQ(ColorText(bCombined ? kUnpainted : clrBorder), ColorText(canvas.Pixel(25, rcFrame.top - 1)));
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(25, 25)));
    }
    bar.m_nTrackingButtonIndex = -1;
}

} // namespace
