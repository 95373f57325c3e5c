// The quick access overflow button: its size and the quick access menu it
// opens (toolkit menu 30510), whose items follow the bar's state: the
// placement that applies, Minimize checked exactly while minimized with a
// separator before it; read from the built menu before tracking, then
// opened for real on the harness frame.
// Test runs alone: the menu it opens closes when another program on the
// desktop takes the activation.
#include <gtest/gtest.h>

#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "RibbonTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "controls/WindowTestSupport.h"

#include <vector>

using namespace ribbonharness;

namespace {

// Shared by the tests below for the menu id, the static filter and the button type itself.
typedef CExtRibbonButtonQuickAccessContentExpand Expand;

struct ItemRow {
    UINT nCmdID;
    bool bChecked;
};

// Reads the menu's items in order into plain rows, so a whole menu compares in one assertion. A
// separator takes a row too: the expected lists below show it as command 0, unchecked. Only the
// f2Checked bit of m_nFlags2 is kept; other flags and the item texts are ignored.
std::vector<ItemRow> ItemsOf(CExtPopupMenuWnd& menu)
{
    std::vector<ItemRow> rows;
    for (int i = 0; i < menu.GetItemCount(); i++) {
        const CExtPopupMenuWnd::MENUITEMDATA& item = menu.GetItemData(i);
        rows.push_back({item.m_nCmdID, (item.m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Checked) != 0});
    }
    return rows;
}

// Must stay in the same namespace as ItemRow: std::vector's comparison finds it through the
// argument type, and EXPECT_EQ on two row lists depends on that.
bool operator==(const ItemRow& a, const ItemRow& b) { return a.nCmdID == b.nCmdID && a.bChecked == b.bChecked; }

// Lets a failed EXPECT_EQ print rows as, say, "30522 checked" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const ItemRow& row)
{
    return os << row.nCmdID << (row.bChecked ? " checked" : "");
}

TEST(RibbonQuickAccessButton, ItsItemsFollowThePlacementAndTheMinimizedState)
{
    // Only lends its handle to LoadMenuResource as the receiver; it is created without WS_VISIBLE
    // and stays hidden.
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"receiver", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    struct Case {
        bool bAbove, bMinimized;
        std::vector<ItemRow> items;
    };
    // Both flags in all four combinations. The placement picks the third row, 30515 when above and
    // 30516 when below; the minimized state changes nothing but the check on 30522.
    const Case cases[] = {
        {true, false, {{30513, false}, {30514, false}, {30515, false}, {0, false}, {30522, false}}},
        {true, true, {{30513, false}, {30514, false}, {30515, false}, {0, false}, {30522, true}}},
        {false, false, {{30513, false}, {30514, false}, {30516, false}, {0, false}, {30522, false}}},
        {false, true, {{30513, false}, {30514, false}, {30516, false}, {0, false}, {30522, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "above " << c.bAbove << " minimized " << c.bMinimized);
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        ASSERT_TRUE(pMenu->LoadMenuResource(wnd.GetSafeHwnd(), Expand::menuQuickAccess, true, true));
        // Checked before filtering, so an item added to or lost from the resource fails here and
        // not as a puzzling row mismatch. The filter then leaves five rows, separator included.
        ASSERT_EQ(7, pMenu->GetItemCount());
        Expand::FilterQuickAccessMenu(*pMenu, c.bAbove, c.bMinimized);
        EXPECT_EQ(c.items, ItemsOf(*pMenu));
        // The menu was never tracked, so the test still owns it and deletes it.
        delete pMenu;
    }
    // Minimize alone is first and gets no separator.
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    pMenu->InsertItem(30511, -1, L"Add");
    pMenu->InsertItem(30522, -1, L"Minimize");
    // 30511 is dropped, which leaves 30522 at the front. A separator there would show as a second
    // row.
    Expand::FilterQuickAccessMenu(*pMenu, true, true);
    EXPECT_EQ(std::vector<ItemRow>({{30522, true}}), ItemsOf(*pMenu));
    delete pMenu;
    wnd.DestroyWindow();
}

TEST(RibbonQuickAccessButton, TheOverflowButtonIsMeasuredByTheBarAndHasNoRoomOffIt)
{
    RibbonTestPaintManagerScope pm;
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    Expand* pExpand = pFrame->m_wndRibbon.GetQatbExpandButton();
    ASSERT_NE(nullptr, pExpand);
    CClientDC dc(&pFrame->m_wndRibbon);
    // The width comes out as 13 although 23 is offered, while the height of 22 is kept.
    EXPECT_EQ(CSize(13, 22), pExpand->CalculateLayout(dc, CSize(23, 22), true));
    EXPECT_TRUE(pExpand->IsAbleToTrackMenu());
    CExtToolControlBar toolbar;
    // The same button type on a plain toolbar that is no ribbon bar: it takes no space, refuses to
    // track, and OnTrackPopup answers UINT(-1) without opening a menu. It is declared after the
    // toolbar, so it is destroyed first.
    Expand offBar(&toolbar);
    EXPECT_EQ(CSize(0, 0), offBar.CalculateLayout(dc, CSize(23, 22), true));
    EXPECT_FALSE(offBar.IsAbleToTrackMenu());
    EXPECT_EQ(UINT(-1), offBar.OnTrackPopup(CPoint(0, 0), false, false));
    pFrame->DestroyWindow();
    controlstest::PumpPending();
}

TEST(RibbonQuickAccessButton, TheOverflowButtonOpensTheMenuWithTheCaption)
{
    RibbonTestPaintManagerScope pm;
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    CRibbonTestBar& bar = pFrame->m_wndRibbon;
    Expand* pExpand = bar.GetQatbExpandButton();
    ASSERT_NE(nullptr, pExpand);
    // Calls the button directly, without the pointer; messages must then be pumped before the
    // menu's state is read.
    pExpand->OnTrackPopup(pExpand->GetRect().CenterPoint(), false, false);
    controlstest::PumpFor(50);
    ASSERT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::GetSite().GetTopMenu();
    ASSERT_NE(nullptr, pMenu);
    EXPECT_EQ(CString(L"Customize Quick Access Toolbar"), pMenu->GetMenuCaption());
    // Five, as in the filtered lists above, shows that the opened menu went through the filter.
    EXPECT_EQ(5, pMenu->GetItemCount());
    EXPECT_EQ((CExtBarButton*)pExpand, CExtBarButton::g_pTrackedMenuButton);
    // Closing, pumping and then cancelling the bar's tracking leaves no menu state behind for the
    // next test, since that state is static.
    CExtPopupMenuWnd::CloseTrackedMenus();
    controlstest::PumpFor(50);
    CExtToolControlBar::CancelAllTracking();
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    pFrame->DestroyWindow();
    controlstest::PumpPending();
}

TEST(RibbonQuickAccessButton, TheMenuMovesByTheOffsetThePaintManagerGives)
{
    RibbonTestPaintManagerScope pm;
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    Expand* pExpand = pFrame->m_wndRibbon.GetQatbExpandButton();
    ASSERT_NE(nullptr, pExpand);
    // The menu's top-left corner on the screen with each offset.
    auto menuCorner = [&](POINT ptOffset) {
        // Set before the menu opens, because the position is settled during opening.
        pm.Manager().m_ptQuickAccessMenuOffset = ptOffset;
        pExpand->OnTrackPopup(pExpand->GetRect().CenterPoint(), false, false);
        controlstest::PumpFor(50);
        // Stays at (0, 0) when no menu window appears, which the ASSERT_NE below turns into a
        // failure.
        CRect rcMenu(0, 0, 0, 0);
        CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::GetSite().GetTopMenu();
        if (pMenu != NULL && pMenu->GetSafeHwnd() != NULL)
            pMenu->GetWindowRect(&rcMenu);
        // Each call closes its own menu, so the second measurement starts from the same state as
        // the first.
        CExtPopupMenuWnd::CloseTrackedMenus();
        controlstest::PumpFor(50);
        CExtToolControlBar::CancelAllTracking();
        return rcMenu.TopLeft();
    };
    const CPoint ptPlain = menuCorner(POINT{0, 0});
    ASSERT_NE(CPoint(0, 0), ptPlain);
    // Compared with the plain corner, so the test needs no fixed screen position: a corner at
    // (200, 150) would have to move to (240, 180).
    EXPECT_EQ(ptPlain + CPoint(40, 30), menuCorner(POINT{40, 30}));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    pFrame->DestroyWindow();
    controlstest::PumpPending();
}

} // namespace
