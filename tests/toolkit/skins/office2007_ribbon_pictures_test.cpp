// Test runs alone: it reads the screen for pictures of the skinned ribbon.
//
// Pictures for people to look at (never compared): the harness ribbon under
// every Office 2007 and 2010 skin, wide (every group expanded) and narrow
// (groups collapsed), written to build/pictures/skins/ribbon-<class>-<width>.png.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "Office2007PaintTest.h"
#include "PngWriter.h"
#include "ribbon/RibbonTestFrame.h"

#include <string>

using namespace ribbonharness;

namespace {

bool WriteRibbonPicture(const std::wstring& name, const RECT& rcScreen)
{
    const int cx = rcScreen.right - rcScreen.left, cy = rcScreen.bottom - rcScreen.top;
    if (cx <= 0 || cy <= 0)
        return false;
    mfctest::Canvas canvas(cx, cy);
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, cx, cy, hScreen, rcScreen.left, rcScreen.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    return qlmtest::WritePngFromDC(qlmtest::PicturePath(L"skins", name), canvas.Handle(), cx, cy);
}

}  // namespace

TEST(Office2007RibbonPictures, AreWrittenForEverySkin)
{
    skintest::UseGreyFaceAt32Bits();
    for (const char* sClass : skintest::Office2007Classes()) {
        SCOPED_TRACE(sClass);
        ASSERT_NE(nullptr, skintest::InstallOffice2007(sClass));
        CRibbonTestFrame* pFrame = new CRibbonTestFrame;
        ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1000, 400)));
        const std::string strClass(sClass);
        for (int cx : {1000, 500}) {
            pFrame->SetWidth(cx);
            pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            controlstest::PumpFor(50);
            CRect rc;
            pFrame->m_wndRibbon.GetWindowRect(&rc);
            EXPECT_TRUE(WriteRibbonPicture(
                L"ribbon-" + std::wstring(strClass.begin(), strClass.end()) + L"-" + std::to_wstring(cx) + L".png",
                rc))
                << cx;
        }
        pFrame->DestroyWindow();
        g_PaintManagerHolder.InstallPaintManager(NULL);
    }
    skintest::GiveBackSystemColors();
}
