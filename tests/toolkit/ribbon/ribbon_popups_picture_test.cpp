// Test runs alone: it opens popups with the real pointer and reads the
// screen for a picture.
//
// A picture for people to look at (never compared): the harness under the
// XP paint manager at 500 pixels with the "Quick Styles" group's popup open
// and, over its gallery, the gallery popup opened by the gallery's third
// scroll button; written to build/pictures/ribbon/ribbon-popups.png.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtRibbonButton.h"
#include "RibbonInputTestSupport.h"
#include "ScreenPicture.h"
#include "menus/MenuTestSupport.h"

#include <string>

using namespace ribbonharness;
using namespace controlstest;
using namespace popupmenutest;

namespace {

// Opens a collapsed group's popup and then the gallery popup inside it by real clicks, and saves
// the part of the screen that holds the bar and both popups. FillGallery supplies the gallery's
// items through the bar's m_fillGallery, and WindowRectOf the rectangles that are joined into the
// saved area. The clicks depend on their order, since the gallery is looked up on the page of the
// open group popup.
typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;

void FillGallery(CExtRibbonGalleryWnd& wndGallery)
{
    Item* pGroup = wndGallery.InsertItem(NULL, L"Quick Styles", NULL, -1, false);
    pGroup->ModifyState(CExtToolBoxWnd::itemListView, 0);
    for (const wchar_t* strStyle : {L"Normal", L"No Spacing", L"Heading 1", L"Heading 2", L"Title", L"Subtitle",
                                    L"Emphasis", L"Strong", L"Quote", L"Intense Quote", L"Reference", L"Book Title"})
        wndGallery.InsertItem(pGroup, strStyle, NULL, -1, false);
    wndGallery.ExpandAllGroups(2, false, false);
    wndGallery.UpdateToolBox(true, false);
}

CRect WindowRectOf(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc;
}

TEST(RibbonPopupsPicture, IsWrittenWithAGroupsPopupAndItsGalleryPopupOpen)
{
    g_PaintManagerHolder.InstallPaintManager(new CExtPaintManagerXP);
    CCommandHandlingFrame* pFrame = new CCommandHandlingFrame;
    // Set before CreateHost, so that the filler is in place when the ribbon is created.
    pFrame->m_wndRibbon.m_fillGallery = FillGallery;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    // The frame starts 1200 wide and is narrowed here, so that the group is collapsed and a click
    // on it opens a popup.
    pFrame->SetWidth(500);
    ::SetForegroundWindow(pFrame->m_hWnd);
    PumpFor(50);
    CExtRibbonBar& bar = pFrame->m_wndRibbon;
    CExtBarButton* pGroup = FindBarButton(bar, idGroupQuick);
    ASSERT_NE(nullptr, pGroup);
    {
        QuietMenuOpening quiet;
        const CPoint pt = ButtonCentre(bar, *pGroup);
        MoveTo(pt);
        Click(pt);
        PumpUntil([] { return OpenRibbonPopup() != NULL; });
        // The result of PumpUntil is not looked at; a wait that ran out shows as NULL here.
        CExtRibbonPopupMenuWnd* pPopup = OpenRibbonPopup();
        ASSERT_NE(nullptr, pPopup);
        CExtRibbonButtonGallery* pGallery =
            DYNAMIC_DOWNCAST(CExtRibbonButtonGallery, FindBarButton(pPopup->m_wndPage, idQuickGallery));
        ASSERT_NE(nullptr, pGallery);
        CExtRibbonGalleryInplaceScrollBar& scroll = pGallery->m_wndGallery.m_wndScrollBarInplace;
        ASSERT_NE(nullptr, scroll.GetSafeHwnd());
        const CRect rcButton = scroll.GetButtonRect(CExtRibbonGalleryInplaceScrollBar::buttonPopup);
        // Without the wait, the second click could count with the first as a double click.
        WaitOutDoubleClick();
        Click(ScreenPoint(scroll.m_hWnd, rcButton.CenterPoint().x, rcButton.CenterPoint().y));
        PumpUntil([] { return OpenGalleryPopup() != NULL; });
    }
    // Both are looked up again after the second click: the group's popup must still be open
    // beneath the gallery popup.
    CExtRibbonPopupMenuWnd* pPopup = OpenRibbonPopup();
    CExtRibbonGalleryPopupMenuWnd* pGalleryPopup = OpenGalleryPopup();
    ASSERT_NE(nullptr, pPopup);
    ASSERT_NE(nullptr, pGalleryPopup);
    MoveTo(CPoint(1000, 700));
    PumpFor(150);
    CRect rc = WindowRectOf(bar);
    const CRect rcPopup = WindowRectOf(*pPopup), rcGalleryPopup = WindowRectOf(*pGalleryPopup);
    // A bar of 0 to 500 by 0 to 150 and a popup of 300 to 600 by 140 to 240 join to 0 to 600 by 0
    // to 240. The 4 pixel rim makes that -4 to 604 by -4 to 244, and the cut to the screen brings
    // the negative edges back to 0.
    rc.UnionRect(&rc, &rcPopup);
    rc.UnionRect(&rc, &rcGalleryPopup);
    rc.InflateRect(4, 4);
    const CRect rcScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    rc.IntersectRect(&rc, &rcScreen);
    EXPECT_TRUE(qlmtest::WriteScreenPicture(L"ribbon", L"ribbon-popups.png", rc));
    CloseEveryMenu();
    pFrame->DestroyWindow();
    PumpPending();
}

} // namespace
