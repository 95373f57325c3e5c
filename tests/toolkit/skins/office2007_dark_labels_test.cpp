// Labels of check boxes and radio buttons on the dark editions (Office 2007
// Obsidian, its third release and short name, Office 2010 Black) are drawn in
// the edition's light text colour, not in the dark system text colour.
#include <gtest/gtest.h>

#include "../controls/WindowTestSupport.h"
#include "ExtBarButton.h"
#include "ExtCheckBox.h"
#include "ExtMenuControlBar.h"
#include "Office2007PaintTest.h"

namespace {

class Office2007DarkLabels : public skintest::Office2007PaintTest {};

// Pixels of the colour right of the glyph (where the label is).
int LabelPixels(const mfctest::Canvas& canvas, int cx, int cy, COLORREF clr)
{
    // Counts exact matches, so pixels blended at the edges of the letters add nothing. The canvas
    // has to be at least cx by cy; for 160 x 24 the loops read 140 x 24 = 3360 pixels.
    int n = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 20; x < cx; ++x)
            n += canvas.Pixel(x, y) == clr;
    return n;
}

}  // namespace

// Real controls are created under each installed skin and printed to a canvas, so the label passes
// through the controls' own painting.
TEST_F(Office2007DarkLabels, CheckBoxAndRadioLabelsAreLight)
{
    const struct {
        const char* sClass;
        COLORREF clrLight;
    } rows[] = {{"CExtPaintManagerOffice2007_R2_Obsidian", RGB(255, 255, 255)},
                {"CExtPaintManagerOffice2007_R3_Obsidian", RGB(255, 255, 255)},
                {"CExtPaintManagerOffice2007_Black", RGB(255, 255, 255)},
                {"CExtPaintManagerOffice2010_R2_Black", RGB(0xDC, 0xDC, 0xDC)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sClass);
        // Installed before the controls are created, so that they paint with this skin; an unknown
        // name would end the test here.
        ASSERT_NE(nullptr, skintest::InstallOffice2007(row.sClass));
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 60), NULL, 0));
        CExtCheckBox check;
        CExtRadioButton radio;
        ASSERT_TRUE(check.Create(L"Check box", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 160, 24),
                                 &parent, 14));
        ASSERT_TRUE(radio.Create(L"Radio button", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 30, 160, 54),
                                 &parent, 15));
        for (CWnd* pButton : {static_cast<CWnd*>(&check), static_cast<CWnd*>(&radio)}) {
            // Each control is printed in its own client coordinates, so the radio button's label
            // is found in the same area although it sits 30 pixels lower in the parent.
            auto canvas = controlstest::PrintClientCanvas(pButton->GetSafeHwnd());
            EXPECT_LT(10, LabelPixels(*canvas, 160, 24, row.clrLight));
            EXPECT_EQ(0, LabelPixels(*canvas, 160, 24, ::GetSysColor(COLOR_BTNTEXT)));
        }
        // Disabled, the labels are the editions' grey.
        check.EnableWindow(FALSE);
        auto disabled = controlstest::PrintClientCanvas(check.GetSafeHwnd());
        EXPECT_LT(10, LabelPixels(*disabled, 160, 24, RGB(0x8D, 0x8D, 0x8D)));
        // The windows go before the next skin is installed, the children ahead of their parent.
        check.DestroyWindow();
        radio.DestroyWindow();
        parent.DestroyWindow();
    }
}

// The colour is checked twice, once in the record after the defaults are applied and once in the
// pixels of a painted button.
TEST_F(Office2007DarkLabels, MenuBarButtonsAreLightUnlessHovered)
{
    CExtMenuControlBar menuBar;
    CExtBarButton button(&menuBar, 100);
    for (const char* name : {"CExtPaintManagerOffice2007_R2_Obsidian", "CExtPaintManagerOffice2010_R2_Black"}) {
        SCOPED_TRACE(name);
        auto* pSkin = skintest::InstallOffice2007(name);
        ASSERT_NE(nullptr, pSkin);
        const COLORREF clrLight = pSkin->IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2010_R2_Black))
                                      ? RGB(0xDC, 0xDC, 0xDC)
                                      : RGB(255, 255, 255);
        for (bool bHover : {false, true}) {
            CExtPaintManager::PushButtonPaintData data(&button, true, CRect(0, 0, 40, 22), L"File", NULL, true, bHover,
                                                       false, false, true, false, false, false, 0);
            // Copied before the next call fills in the text colour, so PaintPushButton receives a
            // record without one and has to find the light colour itself.
            CExtPaintManager::PushButtonPaintData painted = data;
            pSkin->ApplyPushButtonTextDefaults(data);
            // A hovered button keeps COLORREF(-1), meaning that no special text colour was chosen.
            EXPECT_EQ(bHover ? COLORREF(-1) : clrLight, data.m_clrTextNormal);
            // A dark background, so that the light text can be counted without matching the
            // canvas.
            mfctest::Canvas canvas(40, 22, RGB(0x53, 0x53, 0x53));
            pSkin->PaintPushButton(canvas.DC(), painted);
            // The hovered button is painted too, but its pixels are not checked.
            if (!bHover) {
                EXPECT_LT(10, canvas.Count(clrLight));
            }
        }
    }
}
