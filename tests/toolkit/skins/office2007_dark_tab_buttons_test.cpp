// Tab-strip buttons of the dark editions: the glyph in the edition's light
// colour on a strip, black on a popup menu, grey when disabled, with the
// core's frame when hovered or pressed; high contrast and the light
// editions keep the core's button.
#include <gtest/gtest.h>

#include <algorithm>

#include "CanvasTestSupport.h"
#include "ExtPaintTabButtonGlyph.h"
#include "ExtPopupMenuWnd.h"
#include "ExtSystemColors.h"
#include "Office2007PaintTest.h"

namespace {

// The canvas leaves two pixels above and left of the button and four below and right of it, so
// paint that strays outside the button also shows up in the pixel comparison.
const int kTabCx = 24, kTabCy = 24;
const CRect kDarkTabButton(2, 2, 20, 20);
// Hit codes of a strip's scroll-right and close buttons.
const LONG kButtonNext = -5, kButtonClose = -7;

// Both tests start from this fixture's face colour, and the second one then sets COLOR_BTNFACE
// itself for each of its rows.
class DarkTabButtons : public skintest::GreyFaceTest {};

}  // namespace

// Each skin paints the button through its own PaintTabButton, and the same button is painted again
// by calling PaintTabButtonGlyph directly with the colours the test works out. The two pictures
// must match pixel for pixel.
TEST_F(DarkTabButtons, TheGlyphIsLightOnAStripBlackOnAMenuGreyWhenDisabled)
{
    // The test creates no window for either object. They are passed as the helper argument, and
    // the menu row differs from the enabled strip row in the helper alone.
    CExtPopupMenuWnd menu;
    CWnd strip;
    const struct {
        const char* sClass;
        COLORREF clrLight;
    } skins[] = {{"CExtPaintManagerOffice2007_R2_Obsidian", 0xFFFFFF},
                 {"CExtPaintManagerOffice2007_R3_Obsidian", 0xFFFFFF},
                 {"CExtPaintManagerOffice2007_Black", 0xFFFFFF},
                 {"CExtPaintManagerOffice2010_R2_Black", 0xDCDCDC}};
    const struct {
        const char* sCase;
        CObject* pHelper;
        bool bEnabled, bHover, bPressed;
        bool bLight;
    } cases[] = {{"on a strip", &strip, true, false, false, true},
                 {"hovered", &strip, true, true, false, true},
                 {"pressed", &strip, true, false, true, true},
                 {"on a menu", &menu, true, false, false, false},
                 {"disabled", &strip, false, false, false, false}};
    for (const auto& skin : skins) {
        auto pSkin = skintest::CreateBuiltSkin<CExtPaintManagerOffice2007_Impl>(skin.sClass);
        ASSERT_NE(nullptr, pSkin) << skin.sClass;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << skin.sClass << " " << c.sCase);
            // The disabled test comes first, so bLight counts for enabled buttons alone. On Office
            // 2010 Black the strip row gives 0xDCDCDC, the menu row 0 and the disabled row
            // 0x8D8D8D.
            const COLORREF clrGlyph = !c.bEnabled ? 0x8D8D8D : c.bLight ? skin.clrLight : RGB(0, 0, 0);
            // The frame colours are asked of the skin with the same helper the button gets, so the
            // expected frame follows the edition's own translation of these two system colours.
            const COLORREF clrHilight = pSkin->GetColor(COLOR_3DHILIGHT, c.pHelper);
            const COLORREF clrDkShadow = pSkin->GetColor(COLOR_3DDKSHADOW, c.pHelper);
            for (LONG nHitTest : {kButtonNext, kButtonClose}) {
                const auto ours = skintest::Drawn(kTabCx, kTabCy, [&](CDC& dc) {
                    pSkin->PaintTabButton(dc, kDarkTabButton, nHitTest, true, true, c.bEnabled, c.bHover, c.bPressed, false,
                                          c.pHelper);
                }, RGB(90, 90, 90));
                // A pressed button swaps the two frame colours: the dark shadow takes the place of
                // the highlight and the reverse. A hovered one keeps them in the usual order.
                const auto expected = skintest::Drawn(kTabCx, kTabCy, [&](CDC& dc) {
                    PaintTabButtonGlyph(*pSkin, dc, kDarkTabButton, nHitTest, true, c.bEnabled, c.bHover, c.bPressed,
                                        false, clrGlyph, c.bPressed ? clrDkShadow : clrHilight,
                                        c.bPressed ? clrHilight : clrDkShadow);
                }, RGB(90, 90, 90));
                EXPECT_EQ(0, skintest::DifferingPixels(ours, expected));
                // Two pictures without a glyph would also be equal, so the glyph colour must be
                // found at least once. It differs from the grey 90 handed to Drawn in each of the
                // cases.
                EXPECT_LT(0, std::count(ours.begin(), ours.end(), clrGlyph));
            }
        }
    }
}

// The skin's button is compared with the one the base class paints on the same object, for dark
// editions in high contrast and light editions on the normal face.
TEST_F(DarkTabButtons, HighContrastAndTheLightEditionsKeepTheCoresButton)
{
    CWnd strip;
    const struct {
        const char* sClass;
        bool bHighContrast;
    } cases[] = {{"CExtPaintManagerOffice2007_R2_Obsidian", true},
                 {"CExtPaintManagerOffice2010_R2_Black", true},
                 {"CExtPaintManagerOffice2007_R2_LunaBlue", false},
                 {"CExtPaintManagerOffice2010_R2_Silver", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sClass);
        // The colour is set in each row because a white face from an earlier row would otherwise
        // carry over to the light editions. It comes before the skin is created so that the skin's
        // colours are built with it.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.bHighContrast ? RGB(255, 255, 255) : RGB(212, 208, 200));
        auto pSkin = skintest::CreateBuiltSkin<CExtPaintManagerOffice2007_Impl>(c.sClass);
        ASSERT_NE(nullptr, pSkin);
        // Confirms the row's premise: the white face has to count as high contrast and the grey
        // one must not, or the comparison below would test another case.
        ASSERT_EQ(c.bHighContrast, pSkin->IsHighContrastFace());
        const auto ours = skintest::Drawn(kTabCx, kTabCy, [&](CDC& dc) {
            pSkin->PaintTabButton(dc, kDarkTabButton, kButtonClose, true, true, true, true, false, false, &strip);
        }, RGB(90, 90, 90));
        const auto core = skintest::Drawn(kTabCx, kTabCy, [&](CDC& dc) {
            // The qualified name skips virtual dispatch, so the base implementation runs on this
            // very skin. Virtual calls made inside it still reach the edition's overrides, which
            // keeps the colours of both pictures comparable.
            pSkin->CExtPaintManager::PaintTabButton(dc, kDarkTabButton, kButtonClose, true, true, true, true, false, false,
                                                    &strip);
        }, RGB(90, 90, 90));
        EXPECT_EQ(0, skintest::DifferingPixels(ours, core));
        EXPECT_LT(0, std::count(ours.begin(), ours.end(), pSkin->GetColor(COLOR_BTNTEXT, &strip)));
    }
}
