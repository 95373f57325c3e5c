// Test runs alone: it reads the screen for pictures of the ribbon.
//
// Pictures for people to look at (never compared): the harness frame under
// the XP paint manager at 1200, 900, 700, 500 and 300 pixels, written to
// build/pictures/ribbon/ribbon-<width>.png. Each picture is the bar's whole
// window. At 500 and 300 the row runs past the right edge: in this look's
// font the eight groups need about 540 pixels even all collapsed, and the
// page, out of levels to step down, places them as they are.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "RibbonTestFrame.h"
#include "ScreenPicture.h"

#include <string>

using namespace ribbonharness;

namespace {

TEST(RibbonCollapsePictures, AreWrittenForEachWidth)
{
    g_PaintManagerHolder.InstallPaintManager(new CExtPaintManagerXP);
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    for (int cx : {1200, 900, 700, 500, 300}) {
        pFrame->SetWidth(cx);
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        controlstest::PumpFor(50);
        CRect rc;
        pFrame->m_wndRibbon.GetWindowRect(&rc);
        EXPECT_TRUE(qlmtest::WriteScreenPicture(L"ribbon", L"ribbon-" + std::to_wstring(cx) + L".png", rc)) << cx;
    }
    pFrame->DestroyWindow();
}

} // namespace
