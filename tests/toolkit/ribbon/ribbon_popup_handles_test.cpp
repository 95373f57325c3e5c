// Test runs alone: it opens ribbon popups and menus with the real pointer and
// closes them with the real Esc key (only SendInput reaches their hooks).
//
// Opening and closing a ribbon popup 50 times leaves the GDI and USER
// counts where a warm-up round left them, for each kind the ribbon opens: a
// collapsed group's popup, the in-ribbon gallery's gallery popup, the
// gallery popup opened from a group's popup, the quick access context
// menus of a page button and of the bar itself, and a minimized ribbon's
// page popup. No popup object outlives its round either.
#include <gtest/gtest.h>

#include "ExtPopupMenuSite.h"
#include "ExtRibbonButton.h"
#include "GdiObjectCount.h"
#include "RibbonInputTestSupport.h"
#include "RibbonTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "UserObjectCount.h"
#include "menus/MenuTestSupport.h"

#include <functional>
#include <string>

using namespace ribbonharness;
using namespace controlstest;
using namespace popupmenutest;

namespace {

// Which of the ribbon popup, the gallery popup and a tracked menu are open
// (one bit each).
int OpenKinds()
{
    return (OpenRibbonPopup() != NULL ? 1 : 0) | (OpenGalleryPopup() != NULL ? 2 : 0) |
           (CExtPopupMenuWnd::IsTrackingActive() ? 4 : 0);
}

enum class PopupKind {
    GroupPopup,
    GalleryPopup,
    GalleryPopupInGroupPopup,
    ButtonContextMenu,
    BarContextMenu,
    MinimizedPagePopup
};

struct RoundsCase {
    const char* strName;
    PopupKind eKind;
    int cx;  // the frame's width
    UINT nGroupId = idGroupQuick;  // the collapsed group clicked
};

void PrintTo(const RoundsCase& c, std::ostream* os) { *os << c.strName; }

class RibbonPopupHandles : public testing::TestWithParam<RoundsCase> {
protected:
    void TearDown() override
    {
        MoveTo(CPoint(1000, 700));
        CloseEveryMenu();
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        PumpPending();
    }
    CRibbonTestBar& Bar() { return m_pFrame->m_wndRibbon; }

    // A click a few pixels above or below the point by turns: the
    // rounds come faster than the double-click time, and a click at the
    // same spot would be a double click. (A click moves the pointer there
    // first.)
    void ClickAt(CPoint pt, bool bRight = false)
    {
        pt.y += (m_nClicks++ % 2) == 0 ? -3 : 3;
        if (bRight)
            RightClick(pt);
        else
            Click(pt);
    }
    bool ClickGallerysPopupButton(CExtRibbonButtonGallery* pButton)
    {
        if (pButton == NULL || pButton->m_wndGallery.m_wndScrollBarInplace.GetSafeHwnd() == NULL)
            return false;
        CExtRibbonGalleryInplaceScrollBar& scroll = pButton->m_wndGallery.m_wndScrollBarInplace;
        const CRect rc = scroll.GetButtonRect(CExtRibbonGalleryInplaceScrollBar::buttonPopup);
        ClickAt(ScreenPoint(scroll.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y));
        return PumpUntil([] { return OpenGalleryPopup() != NULL; });
    }
    // Opens the case's popup; true when it is open.
    bool OpenPopup(PopupKind eKind)
    {
        QuietMenuOpening quiet;
        CExtBarButton* pGroup = FindBarButton(Bar(), GetParam().nGroupId);
        switch (eKind) {
        case PopupKind::GroupPopup:
        case PopupKind::GalleryPopupInGroupPopup: {
            if (pGroup == NULL)
                return false;
            ClickAt(ButtonCentre(Bar(), *pGroup));
            if (!PumpUntil([] { return OpenRibbonPopup() != NULL; }))
                return false;
            if (eKind == PopupKind::GroupPopup)
                return true;
            PumpFor(20);
            return ClickGallerysPopupButton(DYNAMIC_DOWNCAST(
                CExtRibbonButtonGallery, FindBarButton(OpenRibbonPopup()->m_wndPage, idQuickGallery)));
        }
        case PopupKind::GalleryPopup:
            return ClickGallerysPopupButton(
                DYNAMIC_DOWNCAST(CExtRibbonButtonGallery, FindBarButton(Bar(), idQuickGallery)));
        case PopupKind::ButtonContextMenu: {
            CExtBarButton* pPaste = FindBarButton(Bar(), idPaste);
            if (pPaste == NULL)
                return false;
            ClickAt(ButtonCentre(Bar(), *pPaste), true);
            return PumpUntil([] { return CExtPopupMenuWnd::IsTrackingActive(); });
        }
        case PopupKind::MinimizedPagePopup: {
            CExtBarButton* pTab = FindBarButton(Bar(), idTabHome);
            if (pTab == NULL)
                return false;
            ClickAt(ButtonCentre(Bar(), *pTab));
            return PumpUntil([] { return OpenRibbonPopup() != NULL; });
        }
        case PopupKind::BarContextMenu: {
            CRect rc;
            Bar().GetClientRect(&rc);
            ClickAt(ScreenPoint(Bar().m_hWnd, rc.right - 60, rc.bottom - 30), true);
            return PumpUntil([] { return CExtPopupMenuWnd::IsTrackingActive(); });
        }
        }
        return false;
    }
    // Esc until every popup and menu is gone (each Esc closes one level);
    // true when they went.
    bool CloseWithEscape()
    {
        for (int i = 0; i < 3 && OpenKinds() != 0; i++) {
            const int nOpen = OpenKinds();
            KeyPress(VK_ESCAPE);
            PumpUntil([nOpen] { return OpenKinds() != nOpen; }, 500);
        }
        return PumpUntil([] { return OpenKinds() == 0; }, 500);
    }

    RibbonTestPaintManagerScope m_pm;
    CCommandHandlingFrame* m_pFrame = NULL;
    int m_nClicks = 0;
};

TEST_P(RibbonPopupHandles, FiftyOpenAndCloseRoundsLeaveTheHandleCountsFlat)
{
    const RoundsCase& c = GetParam();
    m_pFrame = new CCommandHandlingFrame;
    m_pFrame->m_wndRibbon.m_fillGallery = [](CExtRibbonGalleryWnd& wndGallery) {
        FillStyleRows(wndGallery, 20);
    };
    ASSERT_TRUE(m_pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    m_pFrame->SetWidth(c.cx);
    if (c.eKind == PopupKind::MinimizedPagePopup)
        Bar().SetRibbonExpanded(false, true);
    ::SetForegroundWindow(m_pFrame->m_hWnd);
    PumpFor(50);

    int nFailedOpen = 0, nFailedClose = 0;
    const auto round = [&] {
        if (!OpenPopup(c.eKind))
            nFailedOpen++;
        if (!CloseWithEscape()) {
            nFailedClose++;
            CloseEveryMenu();
        }
    };
    round();
    PumpFor(100);
    ASSERT_EQ(0, nFailedOpen);
    ASSERT_EQ(0, nFailedClose);
    const int nGdiBefore = qlmtest::CountGdiObjects();
    const qlmtest::UserObjectCounts userBefore = qlmtest::CountUserObjects();
    const INT_PTR nMenusBefore = g_listExtPopupMenus.GetCount();
    const int nRounds = 50;
    for (int i = 0; i < nRounds; i++)
        round();
    PumpFor(100);
    EXPECT_EQ(0, nFailedOpen);
    EXPECT_EQ(0, nFailedClose);
    // Growth against the rounds: a window or two may be ended late by Wine.
    EXPECT_LT(qlmtest::CountGdiObjects() - nGdiBefore, nRounds / 10);
    EXPECT_LT(qlmtest::CountUserObjects().Total() - userBefore.Total(), nRounds / 10);
    EXPECT_EQ(nMenusBefore, g_listExtPopupMenus.GetCount()) << "popup objects left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RibbonPopupHandles,
    testing::Values(RoundsCase{"ACollapsedGroupsPopup", PopupKind::GroupPopup, 500, idGroupClipboard},
                    RoundsCase{"ACollapsedGallerysGroupPopup", PopupKind::GroupPopup, 500},
                    RoundsCase{"TheInRibbonGallerysGalleryPopup", PopupKind::GalleryPopup, 1200},
                    RoundsCase{"TheGalleryPopupOfAGroupsPopup", PopupKind::GalleryPopupInGroupPopup, 500},
                    RoundsCase{"AButtonsContextMenu", PopupKind::ButtonContextMenu, 1200},
                    RoundsCase{"TheBarsContextMenu", PopupKind::BarContextMenu, 1200},
                    RoundsCase{"AMinimizedRibbonsPagePopup", PopupKind::MinimizedPagePopup, 1200}),
    [](const testing::TestParamInfo<RoundsCase>& info) { return std::string(info.param.strName); });

}  // namespace
