// Test runs alone: it reads the screen for pictures of the ribbon.
//
// Pictures for people to look at (never compared): the harness frame under
// the XP paint manager at 1200, 900, 700, 500 and 300 pixels, written to
// build/pictures/ribbon/ribbon-<width>.png.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "RibbonTestFrame.h"

#include <string>

using namespace ribbonharness;

namespace {

// Writes a screen area to build/pictures/ribbon/<name>.
bool WriteRibbonPicture(const std::wstring& name, const RECT& rcScreen)
{
    const int cx = rcScreen.right - rcScreen.left, cy = rcScreen.bottom - rcScreen.top;
    if (cx <= 0 || cy <= 0)
        return false;
    mfctest::Canvas canvas(cx, cy);
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, cx, cy, hScreen, rcScreen.left, rcScreen.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    return qlmtest::WritePngFromDC(qlmtest::PicturePath(L"ribbon", name), canvas.Handle(), cx, cy);
}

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
        EXPECT_TRUE(WriteRibbonPicture(L"ribbon-" + std::to_wstring(cx) + L".png", rc)) << cx;
    }
    pFrame->DestroyWindow();
}

} // namespace
