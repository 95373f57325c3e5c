// Test runs alone: it reads the screen for pictures of the skinned ribbon.
//
// Pictures for people to look at (never compared): the harness ribbon under
// every Office 2007 and 2010 skin, wide (every group expanded) and narrow
// (groups collapsed), written to build/pictures/skins/ribbon-<class>-<width>.png.
#include <gtest/gtest.h>

#include "Office2007PaintTest.h"
#include "ScreenPicture.h"
#include "ribbon/RibbonTestFrame.h"

#include <string>

using namespace ribbonharness;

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
            const std::wstring name =
                L"ribbon-" + std::wstring(strClass.begin(), strClass.end()) + L"-" + std::to_wstring(cx) + L".png";
            EXPECT_TRUE(qlmtest::WriteScreenPicture(L"skins", name, rc)) << cx;
        }
        pFrame->DestroyWindow();
        g_PaintManagerHolder.InstallPaintManager(NULL);
    }
    skintest::GiveBackSystemColors();
}
