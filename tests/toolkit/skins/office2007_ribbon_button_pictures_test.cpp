// Pictures for people to look at (never compared): the ribbon's button kinds
// (a tool-group member, a small and a large button) idle, hovered, pressed
// and split with the pointer on the drop-down part, under every Office 2007
// and 2010 skin, written to build/pictures/skins/ribbon-buttons-<class>.png.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "Office2007PaintTest.h"
#include "PngWriter.h"
#include "paint/RibbonTestSupport.h"

#include <string>

TEST(Office2007RibbonButtonPictures, AreWrittenForEverySkin)
{
    skintest::UseGreyFaceAt32Bits();
    for (const char* sClass : skintest::Office2007Classes()) {
        SCOPED_TRACE(sClass);
        auto pSkin = skintest::CreateBuiltSkin<CExtPaintManagerOffice2007_Impl>(sClass);
        ASSERT_NE(nullptr, pSkin);
        mfctest::Canvas canvas(400, 160, pSkin->GetColor(COLOR_3DFACE));
        const CSize size = ribbontest::PaintRibbonButtonKinds(*pSkin, canvas.DC(), 8, 8);
        EXPECT_LT(0, size.cx);
        const std::string strClass(sClass);
        EXPECT_TRUE(qlmtest::WritePngFromDC(
            qlmtest::PicturePath(L"skins", L"ribbon-buttons-" + std::wstring(strClass.begin(), strClass.end()) +
                                               L".png"),
            canvas.Handle(), 400, 160));
    }
    skintest::GiveBackSystemColors();
}
