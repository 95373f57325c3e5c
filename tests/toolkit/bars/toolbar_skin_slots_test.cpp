// What a skin decides for a toolbar: the chevron's size, how far the
// buttons move after layout (told whether the bar lies horizontally), and
// a slider's channel and thumb when the skin draws them itself.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtBarContentExpandButton.h"
#include "ExtBarSliderButton.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "RectPrinting.h"
#include "ToolbarTestFrame.h"

#include <ostream>
#include <vector>

using namespace bartest;

namespace {

// The paint test compares single pixels with these two colours, so they are plain fills and differ
// from each other: a thumb drawn in the channel's colour would fail.
const COLORREF kChannelColor = RGB(10, 200, 30), kThumbColor = RGB(220, 20, 160);

// Answers set values to the toolbar's questions and notes what it was
// asked; draws slider parts in flat colours when told to.
class CBarSlotsSkin : public CExtPaintManagerXP {
public:
    // Has to differ from the chevron's own extent, or the size check in the docking test could
    // pass without the skin being asked.
    int m_nChevronExtent = 29;
    // The two offsets differ in both components, so a bar that used the answer for the other
    // direction would put its buttons in the wrong place.
    CSize m_sizeOffsetHorz = CSize(3, 5), m_sizeOffsetVert = CSize(7, 2);
    bool m_bDrawSlider = true;
    std::vector<bool> m_chevronAsks, m_offsetAsks;
    struct SliderCall {
        CRect rc;
        bool bHorizontal, bTicksTopLeft, bTicksBottomRight, bEnabled, bPressed, bFocused, bHover;
    };
    std::vector<SliderCall> m_channels, m_thumbs;

    // Only the component along the bar is written; the one across it keeps what the caller passed
    // in, and the docking test checks that this size stays the same.
    bool GetToolbarExpandButtonSize(CSize& size, bool bHorizontal, CObject* pHelperSrc, LPARAM) override
    {
        EXPECT_TRUE(pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarContentExpandButton)));
        m_chevronAsks.push_back(bHorizontal);
        (bHorizontal ? size.cx : size.cy) = m_nChevronExtent;
        return true;
    }
    CSize GetToolbarBackgroundOffset(bool bHorizontal, CObject* pHelperSrc, LPARAM) override
    {
        EXPECT_TRUE(pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)));
        m_offsetAsks.push_back(bHorizontal);
        return bHorizontal ? m_sizeOffsetHorz : m_sizeOffsetVert;
    }
    bool PaintSliderChannel(CDC& dc, const RECT& rc, bool bHorizontal, CObject*, LPARAM) override
    {
        // Noted before Fill can decline, so a call is counted even when the skin draws nothing.
        // The flags a channel is not told about are stored as false.
        m_channels.push_back({rc, bHorizontal, false, false, false, false, false, false});
        return Fill(dc, rc, kChannelColor);
    }
    bool PaintSliderThumb(CDC& dc, const RECT& rc, bool bHorizontal, bool bTicksTopLeft, bool bTicksBottomRight,
                          bool bEnabled, bool bPressed, bool bFocused, bool bHover, CObject*, LPARAM) override
    {
        m_thumbs.push_back({rc, bHorizontal, bTicksTopLeft, bTicksBottomRight, bEnabled, bPressed, bFocused, bHover});
        return Fill(dc, rc, kThumbColor);
    }

private:
    bool Fill(CDC& dc, const RECT& rc, COLORREF clr)
    {
        // Returns before touching the canvas, so a declined part leaves no skin colour behind and
        // the slider draws it.
        if (!m_bDrawSlider)
            return false;
        CBrush brush(clr);
        ::FillRect(dc.GetSafeHdc(), &rc, (HBRUSH)brush.GetSafeHandle());
        return true;
    }
};

class ToolbarSkinSlots : public SharedHostTest {
protected:
    // Runs after a failed assertion too. The skin goes first, so the bar is docked back at the top
    // and laid out without it for the next test.
    void TearDown() override
    {
        g_PaintManagerHolder.InstallPaintManager(NULL);
        Dock(AFX_IDW_DOCKBAR_TOP);
    }
    static void Dock(UINT nDockBarId)
    {
        s_pHost->DockControlBar(Bar(), nDockBarId);
        s_pHost->LayoutNow();
    }
    // The rectangles of all buttons shown in the bar, the chevron last;
    // empty for a button the chevron holds.
    static std::vector<CRect> ButtonRects()
    {
        // Hidden buttons keep an empty entry, so an index here is also the button's index in the
        // bar and two snapshots can be compared entry by entry.
        std::vector<CRect> rects;
        for (int i = 0; i < Bar()->GetButtonsCount(); ++i) {
            CExtBarButton* pButton = Bar()->GetButton(i);
            const bool bShown = pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0;
            rects.push_back(bShown ? Bar()->GetButtonRect(i) : CRect());
        }
        return rects;
    }
};

TEST_F(ToolbarSkinSlots, TheSkinSizesTheChevronAndMovesTheButtonsForTheBarsDirection)
{
    const struct {
        UINT nDockBarId;
        bool bHorizontal;
    } cases[] = {{AFX_IDW_DOCKBAR_TOP, true}, {AFX_IDW_DOCKBAR_LEFT, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nDockBarId);
        // The second round would otherwise take its "before" rectangles with the skin of the first
        // round still installed.
        g_PaintManagerHolder.InstallPaintManager(NULL);
        Dock(c.nDockBarId);
        const std::vector<CRect> before = ButtonRects();
        CExtBarContentExpandButton* pChevron = Bar()->GetContentExpandButton();
        ASSERT_NE(nullptr, pChevron);
        // The chevron's own measure, without a skin's say.
        const CSize sizeOwn = pChevron->GetRect().Size();
        EXPECT_EQ(CExtBarContentExpandButton::chevronExtent, c.bHorizontal ? sizeOwn.cx : sizeOwn.cy);

        CBarSlotsSkin* pSkin = new CBarSlotsSkin;
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pSkin));
        s_pHost->LayoutNow();
        Bar()->RecalcButtonsLayout();
        const std::vector<CRect> after = ButtonRects();
        // The loop below indexes both snapshots with the same i, and back() on an empty vector is
        // undefined, so these checks have to stop the test.
        ASSERT_EQ(before.size(), after.size());
        ASSERT_FALSE(pSkin->m_chevronAsks.empty());
        ASSERT_FALSE(pSkin->m_offsetAsks.empty());
        EXPECT_EQ(c.bHorizontal, pSkin->m_chevronAsks.back());
        EXPECT_EQ(c.bHorizontal, pSkin->m_offsetAsks.back());
        const CSize sizeOffset = c.bHorizontal ? pSkin->m_sizeOffsetHorz : pSkin->m_sizeOffsetVert;
        // Every command button shown both times lies where it lay, moved by
        // the offset.
        int nCompared = 0;
        // The chevron is left out because its own size changes. A button shown only once is
        // skipped as well, since a longer chevron leaves less room for buttons. With the bar at
        // the top, a button whose corner was at (23, 2) must now be at (26, 7).
        for (int i = 0; i < Bar()->GetButtonsCount(); ++i) {
            if (Bar()->GetButton(i) == pChevron || before[i].IsRectEmpty() || after[i].IsRectEmpty())
                continue;
            EXPECT_EQ(before[i] + CPoint(sizeOffset.cx, sizeOffset.cy), after[i]) << i;
            ++nCompared;
        }
        // Without a minimum the test would pass even if the loop had skipped every button.
        EXPECT_GE(nCompared, 3);
        const CSize sizeSkin = pChevron->GetRect().Size();
        EXPECT_EQ(pSkin->m_nChevronExtent, c.bHorizontal ? sizeSkin.cx : sizeSkin.cy);
        EXPECT_EQ(c.bHorizontal ? sizeOwn.cy : sizeOwn.cx, c.bHorizontal ? sizeSkin.cy : sizeSkin.cx);
    }
}

// Paints the slider straight into a canvas, once with a skin that fills the parts and once with
// one that declines. The skin must be asked with the same rectangles both times; only the pixels
// may differ.
TEST_F(ToolbarSkinSlots, ASliderLetsTheSkinDrawItsChannelAndThumbOrDrawsThemItself)
{
    CExtToolControlBar* pBar = Bar();
    CExtBarSliderButton* pSlider = new CExtBarSliderButton(pBar, kCmdFirst + 9, 0, 1000, 500, 0, 12, 12, 80, 80);
    ASSERT_TRUE(pBar->InsertButtonObject(0, pSlider, true));
    s_pHost->LayoutNow();
    for (bool bSkinDraws : {true, false}) {
        SCOPED_TRACE(bSkinDraws);
        CBarSlotsSkin* pSkin = new CBarSlotsSkin;
        pSkin->m_bDrawSlider = bSkinDraws;
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pSkin));
        s_pHost->LayoutNow();
        // The layout may already have painted the bar through the skin. Clearing here leaves just
        // the calls of the one PaintCompound below to be counted.
        pSkin->m_channels.clear();
        pSkin->m_thumbs.clear();
        CRect rcClient;
        pBar->GetClientRect(&rcClient);
        // As large as the bar's client area, so the slider's part rectangles serve directly as
        // pixel positions.
        mfctest::Canvas canvas(rcClient.Width(), rcClient.Height());
        pSlider->PaintCompound(canvas.DC(), false, false, false);

        const CRect rcChannel = pSlider->GetPartRect(CExtBarSliderButton::partChannel);
        const CRect rcThumb = pSlider->GetPartRect(CExtBarSliderButton::partThumb);
        ASSERT_FALSE(rcThumb.IsRectEmpty());
        ASSERT_EQ(1u, pSkin->m_channels.size());
        ASSERT_EQ(1u, pSkin->m_thumbs.size());
        EXPECT_EQ(rcChannel, pSkin->m_channels[0].rc);
        EXPECT_TRUE(pSkin->m_channels[0].bHorizontal);
        const CBarSlotsSkin::SliderCall& thumb = pSkin->m_thumbs[0];
        EXPECT_EQ(rcThumb, thumb.rc);
        EXPECT_TRUE(thumb.bHorizontal);
        // No ticks to point at: a square thumb; the slider takes no focus.
        EXPECT_TRUE(thumb.bTicksTopLeft && thumb.bTicksBottomRight);
        EXPECT_TRUE(thumb.bEnabled);
        EXPECT_FALSE(thumb.bPressed || thumb.bFocused || thumb.bHover);

        // The skin's colours show only where the skin drew; otherwise the
        // slider's own channel and push-button thumb.
        const CPoint ptThumb = rcThumb.CenterPoint();
        // One pixel in from the channel's left end. It has to lie outside the thumb, which would
        // otherwise cover the channel's colour at that point.
        const CPoint ptChannel(rcChannel.left + 1, rcChannel.CenterPoint().y);
        ASSERT_FALSE(rcThumb.PtInRect(ptChannel));
        // Checks both ways: the colour must be there when the skin draws and must be absent when
        // it declines.
        EXPECT_EQ(bSkinDraws, canvas.Pixel(ptThumb.x, ptThumb.y) == kThumbColor);
        EXPECT_EQ(bSkinDraws, canvas.Pixel(ptChannel.x, ptChannel.y) == kChannelColor);
    }
    // The host is shared by the tests of this fixture, so the added slider has to go again. Its
    // index is looked up rather than assumed to be 0.
    pBar->RemoveButton(pBar->GetButtonIndex(pSlider), true);
    PumpPending();
}

} // namespace
