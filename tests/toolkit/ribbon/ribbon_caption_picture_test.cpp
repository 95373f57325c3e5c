// Test runs alone: it takes a picture of the screen.
// The picture of the ribbon in a skinned frame's caption with the quick
// access toolbar above and below.
#include <gtest/gtest.h>

#include "ExtPopupMenuWnd.h"
#include "RibbonCaptionFrame.h"
#include "ScreenPicture.h"

using namespace ribbonharness;
using namespace controlstest;

namespace {

class RibbonCaptionPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
        g_PaintManagerHolder.InstallPaintManager(new CCaptionSkin);
    }
    // Tracked menus are closed before the frames are destroyed, and pending messages are handled
    // before the skin is replaced.
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        for (CSkinnedRibbonFrame* pFrame : m_frames)
            if (pFrame->GetSafeHwnd() != NULL)
                pFrame->DestroyWindow();
        PumpPending();
        g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)m_pPrevious->CreateObject());
    }
    // The frame is recorded before its window is created, so TearDown also meets one whose
    // creation failed and skips it for want of a handle. The caller gets NULL in that case.
    CSkinnedRibbonFrame* MakeFrame(const CRect& rcScreen)
    {
        CSkinnedRibbonFrame* pFrame = new CSkinnedRibbonFrame;
        m_frames.push_back(pFrame);
        return pFrame->CreateHost(rcScreen) ? pFrame : NULL;
    }

    CRuntimeClass* m_pPrevious = NULL;
    std::vector<CSkinnedRibbonFrame*> m_frames;
};

TEST_F(RibbonCaptionPicture, PictureOfTheCaptionWithTheToolbarAboveAndBelow)
{
    CSkinnedRibbonFrame* pAbove = MakeFrame(CRect(0, 0, 900, 300));
    // Ten pixels below the first frame, which ends at 300; both fit the 900 by 610 picture taken
    // at the end.
    CSkinnedRibbonFrame* pBelow = MakeFrame(CRect(0, 310, 900, 610));
    ASSERT_NE(nullptr, pAbove);
    ASSERT_NE(nullptr, pBelow);
    pBelow->m_wndRibbon.SetQatbAboveRibbon(false);
    for (CSkinnedRibbonFrame* pFrame : {pAbove, pBelow}) {
        pFrame->SetWindowText(L"Quillmere - caption");
        pFrame->RecalcLayout();
        // RDW_UPDATENOW paints the frame, its non-client area and its children before the call
        // returns, rather than leaving that to later messages.
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // Lets messages still under way be handled before the screen is copied.
    PumpFor(100);
    EXPECT_FALSE(pAbove->m_wndRibbon.m_rcCaptionQatb.IsRectEmpty());
    EXPECT_FALSE(pBelow->m_wndRibbon.IsQatbAboveRibbon());
    EXPECT_TRUE(qlmtest::WriteScreenPicture(L"ribbon", L"caption.png", CRect(0, 0, 900, 610)));
}

} // namespace
