// Test runs alone: moves the real pointer over the ribbon of the active frame and waits for the tip to show.
//
// The pointer over a ribbon button: the page takes the button as its hover
// button and shows the node's full screen tip below the page; in the
// keyboard mode (Alt) the pointer leaves the keyboard's highlight alone.
#include <gtest/gtest.h>

#include "ExtPopupScreenTipWnd.h"
#include "RibbonKeyTipFrame.h"
#include "controls/WindowTestSupport.h"

using namespace ribbonharness;
using controlstest::KeyEvent;
using controlstest::MoveTo;
using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

namespace {

class RibbonButtonHoverTip : public RibbonKeyTipSuite {
protected:
    void TearDown() override
    {
        MoveTo(kPointerRest);
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd))
            Bar().m_wndScreenTip.HideTip();
        RibbonKeyTipSuite::TearDown();
    }
    CRect ScreenRectOf(CExtBarButton* pButton)
    {
        CRect rc = pButton->GetRect();
        Bar().ClientToScreen(&rc);
        return rc;
    }
    // Onto the button's centre in two steps, as a hand moves.
    void HoverOver(CExtBarButton* pButton)
    {
        const CPoint pt = ScreenRectOf(pButton).CenterPoint();
        MoveTo(CPoint(pt.x - 4, pt.y - 2));
        PumpFor(30);
        MoveTo(pt);
        PumpFor(30);
    }
};

TEST_F(RibbonButtonHoverTip, ThePointerOverAButtonShowsItsFullScreenTipBelowThePage)
{
    CExtBarButton* pPaste = m_pFrame->ButtonOf(idPaste);
    ASSERT_NE(nullptr, pPaste);
    for (bool bFirst : {true, false}) {
        CExtCustomizeCmdScreenTip tip;
        tip.SetMainCaption(_T("Paste"));
        tip.SetMainText(bFirst ? _T("Full") : _T("Compact"));
        pPaste->GetCmdNode()->SetScreenTip(&tip, true, bFirst);
    }
    // The harness bar shows no tips of its own accord.
    Bar().SetBarStyle(Bar().GetBarStyle() | CBRS_TOOLTIPS);
    ASSERT_EQ(static_cast<CExtPopupMenuTipWnd*>(&Bar().m_wndScreenTip), Bar().GetTipWindow());
    HoverOver(pPaste);
    EXPECT_TRUE(PumpUntil([&] { return Bar().GetButton(Bar().m_nHoverButtonIndex) == pPaste; }));
    CExtPopupScreenTipWnd& wnd = Bar().m_wndScreenTip;
    ASSERT_TRUE(PumpUntil([&] { return wnd.GetSafeHwnd() != NULL && wnd.IsWindowVisible(); }, 4000));
    EXPECT_EQ(CString(_T("Full")), wnd.GetScreenTip().GetMainText());
    CRect rcTip, rcPage;
    wnd.GetWindowRect(&rcTip);
    Bar().GetWindowRect(&rcPage);
    EXPECT_GE(rcTip.top, rcPage.bottom);
}

TEST_F(RibbonButtonHoverTip, InTheKeyboardModeThePointerLeavesTheHighlightAlone)
{
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return Bar().IsHotItemMode(); }));
    const int nHot = Bar().GetHotItemIndex();
    CExtBarButton* pCut = m_pFrame->ButtonOf(idCut);
    ASSERT_NE(nullptr, pCut);
    ASSERT_NE(Bar().GetButtonIndex(pCut), nHot);
    HoverOver(pCut);
    PumpFor(100);
    EXPECT_TRUE(Bar().IsHotItemMode());
    EXPECT_EQ(nHot, Bar().GetHotItemIndex());
    EXPECT_NE(pCut, Bar().GetButton(Bar().m_nHoverButtonIndex));
}

}  // namespace
