// A skinned ribbon lays itself out with the skin's measures: the harness
// ribbon under Office 2007 and 2010 skins, at the standard DPI and at 144
// (where the skins' measures part from the core's), gives every expanded
// group the skin's group row less the group margins and every plain ribbon
// button the width and small height the skin measures for it.
#include <gtest/gtest.h>

#include "ExtRibbonButtonGroup.h"
#include "Office2007PaintTest.h"
#include "paint/DpiScope.h"
#include "ribbon/RibbonTestFrame.h"

#include <string>

using namespace ribbonharness;
using painttest::DpiScope;

namespace {

bool IsShown(CExtBarButton* pButton)
{
    return pButton != NULL && pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0;
}

// Checks the plain ribbon buttons under pButton against the skin's measure;
// counts those whose skin measure differs from the core's.
void CheckButtons(CExtPaintManager& skin, CDC& dc, CExtBarButton* pButton, int& nChecked, int& nOwnMeasures)
{
    for (int i = 0; i < pButton->GetChildButtonCount(); i++) {
        CExtBarButton* pChild = pButton->GetChildButton(i);
        if (!IsShown(pChild))
            continue;
        if (pChild->GetRuntimeClass() != RUNTIME_CLASS(CExtRibbonButton)) {
            CheckButtons(skin, dc, pChild, nChecked, nOwnMeasures);
            continue;
        }
        CSize size(0, 0), core(0, 0);
        skin.MeasureRibbonButton(&size, &dc, -1, pChild);
        skin.CExtPaintManager::MeasureRibbonButton(&core, &dc, -1, pChild);
        const CRect rc = pChild->GetRect();
        SCOPED_TRACE(testing::Message() << "button " << pChild->GetCmdID(false) << " level "
                                        << pChild->GetRibbonSizeLevel());
        EXPECT_EQ(size.cx, rc.Width());
        if (pChild->GetRibbonSizeLevel() < 2) {
            EXPECT_EQ(size.cy, rc.Height());
        }
        nChecked++;
        nOwnMeasures += size != core;
    }
}

}  // namespace

TEST(Office2007RibbonLayout, ASkinnedRibbonTakesTheSkinsMeasures)
{
    skintest::UseGreyFaceAt32Bits();
    const struct {
        const char* sClass;
        int nDpi;
        bool bOwnMeasures;
    } cases[] = {{"CExtPaintManagerOffice2007_R2_LunaBlue", 96, false},
                 {"CExtPaintManagerOffice2007_R2_LunaBlue", 144, true},
                 {"CExtPaintManagerOffice2007_R3_Obsidian", 144, true},
                 {"CExtPaintManagerOffice2010_R2_Blue", 144, true},
                 {"CExtPaintManagerOffice2007_R1", 144, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sClass << " at " << c.nDpi);
        DpiScope dpi(c.nDpi);
        CExtPaintManagerOffice2007_Impl* pSkin = skintest::InstallOffice2007(c.sClass);
        ASSERT_NE(nullptr, pSkin);
        CRibbonTestFrame* pFrame = new CRibbonTestFrame;
        ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 2400, 600)));
        CExtRibbonPage& page = pFrame->m_wndRibbon;
        CClientDC dc(&page);
        CRect rcMargins(0, 0, 0, 0);
        pSkin->GetRibbonGroupMargins(&rcMargins);
        int nChecked = 0, nOwnMeasures = 0;
        for (int i = 0; i < page.GetGroupButtonCount(); i++) {
            CExtRibbonButtonGroup* pGroup = page.GetGroupButton(i);
            if (!IsShown(pGroup))
                continue;
            SCOPED_TRACE(testing::Message() << "group " << i);
            EXPECT_FALSE(pGroup->IsCollapsed());
            EXPECT_EQ(pSkin->GetRibbonGroupAreaHeight(pGroup) - rcMargins.top - rcMargins.bottom,
                      pGroup->GetRect().Height());
            CheckButtons(*pSkin, dc, pGroup, nChecked, nOwnMeasures);
        }
        EXPECT_LE(6, nChecked);
        EXPECT_EQ(c.bOwnMeasures, nOwnMeasures > 0);
        pFrame->DestroyWindow();
        g_PaintManagerHolder.InstallPaintManager(NULL);
    }
    skintest::GiveBackSystemColors();
}
