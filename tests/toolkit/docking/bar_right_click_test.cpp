// Test runs alone: it moves the pointer, clicks with the right button and tracks real menus.
// Right clicks on docked bars: a pane's content keeps its own right clicks, a
// pane's caption and a toolbar open the frame's panels list (recorded), the
// real menu opens on a toolbar and its pane entry hides the pane; a floating
// toolbar's options button opens the panels list as a sub-menu; the floating
// frame's caption buttons take their clicks and show their tips; the
// frame's bar command acts on the first of two bars sharing an id.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "ExtBarNcAreaButton.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "controls/RecordingPopupMenu.h"

#include <vector>

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

// 0xE870 and 0xE871 lie between AFX_IDW_CONTROLBAR_FIRST (0xE800) and 0xE8FF, the range
// CRightClickFrame::OnCmdMsg answers. An id outside that range would go straight to the base
// class, and choosing the bar's menu entry would not reach DoFrameBarCheck there.
const UINT kClickPaneId = 0xE800 + 0x70;
const UINT kToolBarId = 0xE800 + 0x71;

// A frame that records the panels-list notifications it receives.
class CRightClickFrame : public CDockingTestFrame {
public:
    // A snapshot taken while the message is handled: the kind, whether it is the notification
    // after filling, and the entry count at that moment, or -1 when the message carries no menu.
    struct Notification {
        SHORT nKind;
        bool bAfter;
        int nItems;
    };
    std::vector<Notification> notifications;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The data is read inside the handler and only plain values are kept, so the tests can
        // look at them after the menu is gone. The message stops here and does not reach the base
        // frame.
        if (message == CExtControlBar::g_nMsgConstructPopupMenu && wParam != 0) {
            auto* pData = reinterpret_cast<CExtControlBar::POPUP_MENU_EVENT_DATA*>(wParam);
            notifications.push_back({pData->m_nEventKind, pData->m_bPostNotification,
                                     pData->m_pPopupMenu != NULL ? pData->m_pPopupMenu->ItemGetCount() : -1});
            return 0;
        }
        return CDockingTestFrame::WindowProc(message, wParam, lParam);
    }
    // As an application's frame does: a bar's id shows or hides that bar,
    // and its menu entry is checked while the bar is visible.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // MFC passes a handler info pointer when it only asks whether a handler exists; such a
        // query must not toggle a bar, so it goes to the base class.
        if (nID >= AFX_IDW_CONTROLBAR_FIRST && nID <= AFX_IDW_CONTROLBAR_FIRST + 0xFF && pHandlerInfo == NULL) {
            CControlBar* pBar = GetControlBar(nID);
            if (pBar != NULL && nCode == (int)CN_UPDATE_COMMAND_UI) {
                // For CN_UPDATE_COMMAND_UI, pExtra is the CCmdUI to fill in. MFC also sends this
                // update before it routes a menu command and drops the command if the answer is
                // disabled, so Enable matters to clicks as well as to the check mark.
                CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
                pCmdUI->Enable(TRUE);
                pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
                return TRUE;
            }
            if (pBar != NULL && nCode == CN_COMMAND)
                return CExtControlBar::DoFrameBarCheck(this, nID, true) ? TRUE : FALSE;
        }
        return CDockingTestFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// One frame, pane and toolbar serve the whole suite, so what a test leaves hidden or floating is
// seen by the next one. SetUp puts back the pane's visibility and the toolbar's docking; a test
// that changes anything else has to undo it itself.
class BarRightClick : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pFrame = new CRightClickFrame;
        // Construction order is the panels list's order: toolbar, then pane.
        pToolBar = new CDockingTestToolBar;
        pPane = new CDockingTestPane;
        ASSERT_TRUE(pFrame->CreateTopLevel(CRect(100, 80, 740, 560)));
        ASSERT_TRUE(pToolBar->CreateToolBar(pFrame, kToolBarId, 4, L"Standard"));
        ASSERT_TRUE(pPane->CreatePane(pFrame, kClickPaneId, L"Tasks"));
        pFrame->DockControlBar(pToolBar, AFX_IDW_DOCKBAR_TOP);
        pFrame->DockControlBar(pPane, AFX_IDW_DOCKBAR_LEFT);
        pFrame->LayoutNow();
        PumpFor(30);
    }
    static void TearDownTestSuite()
    {
        // The frame's window goes first and pending messages are pumped before the bars are
        // deleted, so the pane and toolbar objects outlive their windows and any message still
        // queued for them.
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        pFrame = NULL;
        PumpPending();
        delete pPane;
        delete pToolBar;
        pPane = NULL;
        pToolBar = NULL;
    }
    void SetUp() override
    {
        // The tests compare exact counts of tracks and notifications, so both records must start
        // empty.
        menutest::Recorded().Clear();
        pFrame->notifications.clear();
        if (!pPane->IsVisible())
            pFrame->ShowControlBar(pPane, TRUE, FALSE);
        // The two floating tests end with the toolbar still floating; it is docked at the top
        // again here.
        if (pToolBar->IsFloating())
            pFrame->DockControlBar(pToolBar, AFX_IDW_DOCKBAR_TOP);
        pFrame->LayoutNow();
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave a real menu open. Tracking is given up
        // to two seconds to end, so that the next test does not start inside it.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 2000);
        PumpFor(20);
    }
    static CPoint CenterOf(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc.CenterPoint();
    }
    // The pointer placed at a screen point (the handlers read the cursor).
    static void PointerAt(CPoint pt)
    {
        SendMouseAt(0, pt);
        PumpFor(20);
    }

    static CRightClickFrame* pFrame;
    static CDockingTestPane* pPane;
    static CDockingTestToolBar* pToolBar;
};

CRightClickFrame* BarRightClick::pFrame = NULL;
CDockingTestPane* BarRightClick::pPane = NULL;
CDockingTestToolBar* BarRightClick::pToolBar = NULL;

TEST_F(BarRightClick, APanesContentKeepsItsRightClicks)
{
    // The supplier is tied to this window and lasts until the end of the test; the test of the
    // real menu declares none.
    menutest::ScopedMenuSupplier supplier(pPane->m_hWnd);
    CRect rcClient;
    pPane->GetClientRect(&rcClient);
    pPane->ClientToScreen(&rcClient);
    PointerAt(rcClient.CenterPoint());
    CPoint ptClient = rcClient.CenterPoint();
    // WM_RBUTTONUP carries client coordinates while WM_CONTEXTMENU carries screen coordinates, so
    // the same point is sent in two forms.
    pPane->ScreenToClient(&ptClient);
    pPane->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    pPane->SendMessage(WM_CONTEXTMENU, (WPARAM)pPane->m_hWnd, MAKELPARAM(rcClient.CenterPoint().x, rcClient.CenterPoint().y));
    PumpFor(20);
    EXPECT_TRUE(menutest::Recorded().tracks.empty());
    EXPECT_TRUE(pFrame->notifications.empty());
}

TEST_F(BarRightClick, APanesCaptionListsThePanels)
{
    menutest::ScopedMenuSupplier supplier(pPane->m_hWnd);
    CRect rcWnd;
    pPane->GetWindowRect(&rcWnd);
    // m_rcCaption is measured from the pane's window corner, so the window position is added to
    // get the screen point that WM_NCRBUTTONUP expects.
    const CPoint ptCaption(rcWnd.left + pPane->m_rcCaption.left + 6, rcWnd.top + pPane->m_rcCaption.CenterPoint().y);
    PointerAt(ptCaption);
    pPane->SendMessage(WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(ptCaption.x, ptCaption.y));
    PumpFor(20);
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    const menutest::RecordedTrack& track = menutest::Recorded().tracks[0];
    EXPECT_EQ(0x800u, track.nFlags);
    EXPECT_EQ(pFrame->m_hWnd, track.hWndCmdRecv);
    // The list follows construction order: the toolbar, an entry with id 0, then the pane.
    ASSERT_EQ(3u, track.items.size());
    EXPECT_EQ(kToolBarId, track.items[0].nCmdId);
    EXPECT_EQ(0u, track.items[1].nCmdId);
    EXPECT_EQ(kClickPaneId, track.items[2].nCmdId);
    ASSERT_EQ(2u, pFrame->notifications.size());
    EXPECT_EQ(CExtControlBar::POPUP_MENU_EVENT_DATA::kindControlBarNcContextMenu, pFrame->notifications[0].nKind);
    // The context-menu message outside the client area takes the same way.
    menutest::Recorded().tracks.clear();
    // Only the tracks were cleared, so a count of one belongs to this message alone; the
    // notifications of the first click are still in the record.
    pPane->SendMessage(WM_CONTEXTMENU, (WPARAM)pPane->m_hWnd, MAKELPARAM(ptCaption.x, ptCaption.y));
    PumpFor(20);
    EXPECT_EQ(1u, menutest::Recorded().tracks.size());
}

TEST_F(BarRightClick, AToolbarListsThePanels)
{
    menutest::ScopedMenuSupplier supplier(pToolBar->m_hWnd);
    const CPoint pt = CenterOf(pToolBar);
    PointerAt(pt);
    CPoint ptClient = pt;
    pToolBar->ScreenToClient(&ptClient);
    pToolBar->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    PumpFor(20);
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    EXPECT_EQ(3u, menutest::Recorded().tracks[0].items.size());
    ASSERT_FALSE(pFrame->notifications.empty());
    EXPECT_EQ(CExtControlBar::POPUP_MENU_EVENT_DATA::kindControlBarContextMenu, pFrame->notifications[0].nKind);
    // No menu object may be left over once the track has been recorded and the messages pumped.
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST_F(BarRightClick, TheRealPanelsMenuOpensOnAToolbarAndItsPaneEntryHidesThePane)
{
    ASSERT_TRUE(pPane->IsVisible());
    const CPoint pt = CenterOf(pToolBar);
    controlstest::RightClick(pt);
    ASSERT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::IsTrackingActive(); }, 2000));
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::GetSite().GetTopMenu();
    ASSERT_NE(nullptr, pMenu);
    // The entry is looked up by command id, not by position; -1 means it was not found and stops
    // the test before it is used as an index.
    int nPaneItem = -1;
    for (int i = 0; i < pMenu->ItemGetCount(); i++)
        if (pMenu->GetItemCommandId(i) == kClickPaneId)
            nPaneItem = i;
    ASSERT_GE(nPaneItem, 0);
    // A click on the pane's entry.
    CRect rcItem(pMenu->GetItemData(nPaneItem).m_rcCacheRow);
    // The cached row is in the menu's client coordinates, and the real pointer needs screen
    // coordinates.
    pMenu->ClientToScreen(&rcItem);
    ASSERT_FALSE(rcItem.IsRectEmpty());
    controlstest::MoveTo(rcItem.CenterPoint());
    PumpFor(60);
    controlstest::Click(rcItem.CenterPoint());
    // The chosen command reaches the frame's OnCmdMsg, where DoFrameBarCheck hides the pane. The
    // pane stays hidden until the next SetUp shows it.
    EXPECT_TRUE(PumpUntil([] { return !pPane->IsVisible(); }, 2000));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(pToolBar->IsVisible());
}

TEST_F(BarRightClick, TheFloatingToolbarsOptionsButtonListsThePanelsInASubMenu)
{
    pToolBar->FloatControlBar(CPoint(300, 300), CBRS_ALIGN_TOP);
    pFrame->LayoutNow();
    PumpFor(40);
    ASSERT_TRUE(pToolBar->IsFloating());
    CExtBarNcAreaButton* pOptions = NULL;
    for (INT i = 0; i < pToolBar->NcButtonsGetCount(); i++)
        if (pToolBar->NcButtonsGetAt(i)->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButtonMenu)))
            pOptions = pToolBar->NcButtonsGetAt(i);
    ASSERT_NE(nullptr, pOptions);
    ASSERT_TRUE(pOptions->OnQueryVisibility());
    ASSERT_FALSE(pOptions->GetRect().IsRectEmpty());
    menutest::ScopedMenuSupplier supplier(pToolBar->m_hWnd);
    // The handler is called directly with a point from the button's own rectangle, so neither a
    // conversion to screen coordinates nor the real pointer is needed.
    pOptions->OnNcAreaClicked(pOptions->GetRect().CenterPoint());
    PumpFor(20);
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    const menutest::RecordedTrack& track = menutest::Recorded().tracks[0];
    EXPECT_EQ(0x824u, track.nFlags);
    // The options menu itself holds just the sub-menu entry; the panels inside it are seen only
    // through the entry count in the notifications.
    ASSERT_EQ(1u, track.items.size());
    EXPECT_EQ(CExtPopupMenuWnd::idSubMenu, track.items[0].nCmdId);
    EXPECT_FALSE(track.items[0].sText.IsEmpty());
    // Options menu before, panels sub-menu before and after (three entries),
    // options menu after.
    ASSERT_EQ(4u, pFrame->notifications.size());
    EXPECT_EQ(CExtControlBar::POPUP_MENU_EVENT_DATA::kindOptionsButtonMenu, pFrame->notifications[0].nKind);
    EXPECT_EQ(CExtControlBar::POPUP_MENU_EVENT_DATA::kindOptionsButtonPanelsMenu, pFrame->notifications[2].nKind);
    EXPECT_TRUE(pFrame->notifications[2].bAfter);
    // The same three entries as in the caption's list: toolbar, id 0, pane.
    EXPECT_EQ(3, pFrame->notifications[2].nItems);
    EXPECT_TRUE(pFrame->notifications[3].bAfter);
    EXPECT_EQ(CExtControlBar::POPUP_MENU_EVENT_DATA::kindOptionsButtonMenu, pFrame->notifications[3].nKind);
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST_F(BarRightClick, TheFloatingFramesCaptionButtonsTakeClicksAndShowTips)
{
    pToolBar->FloatControlBar(CPoint(320, 320), CBRS_ALIGN_TOP);
    pFrame->LayoutNow();
    PumpFor(40);
    ASSERT_TRUE(pToolBar->IsFloating());
    CFrameWnd* pMiniFrame = pToolBar->GetParentFrame();
    ASSERT_TRUE(pMiniFrame != NULL && pMiniFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)));
    CExtBarNcAreaButton* pClose = NULL;
    for (INT i = 0; i < pToolBar->NcButtonsGetCount(); i++)
        if (pToolBar->NcButtonsGetAt(i)->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButtonClose)))
            pClose = pToolBar->NcButtonsGetAt(i);
    ASSERT_NE(nullptr, pClose);
    CRect rcFrame;
    pMiniFrame->GetWindowRect(&rcFrame);
    CRect rcClose = pClose->GetRect();
    // The toolbar owns the button, but its rectangle is measured from the floating frame's window
    // corner. With the frame at (320, 320), a button at (100, 4) would lie at (420, 324) on
    // screen.
    rcClose.OffsetRect(rcFrame.TopLeft());
    ASSERT_FALSE(rcClose.IsRectEmpty());
    // Hovering the button shows its tip.
    SendMouseAt(0, CPoint(rcClose.left + 1, rcClose.top + 1));
    PumpFor(20);
    // Two different points inside the button guarantee at least one real move over it, wherever
    // the pointer stood before.
    SendMouseAt(0, rcClose.CenterPoint());
    PumpFor(80);
    CExtPopupMenuTipWnd* pTip = pToolBar->GetTipWindow();
    ASSERT_NE(nullptr, pTip);
    // The tip object can exist before its window does, so the handle is checked before visibility
    // is asked.
    EXPECT_TRUE(PumpUntil([&] { return pTip->GetSafeHwnd() != NULL && pTip->IsWindowVisible(); }, 1500));
    EXPECT_EQ((LRESULT)HTMINBUTTON,
              pMiniFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rcClose.CenterPoint().x, rcClose.CenterPoint().y)));
    // Its click hides the toolbar with its floating frame.
    controlstest::Click(rcClose.CenterPoint());
    EXPECT_TRUE(PumpUntil([] { return !pToolBar->IsVisible(); }, 2000));
    // SetUp restores only the pane's visibility, so the toolbar hidden by this click must be shown
    // again here or later tests would find it missing.
    pFrame->ShowControlBar(pToolBar, TRUE, FALSE);
    PumpFor(20);
}

TEST_F(BarRightClick, TheFramesBarCommandActsOnTheFirstOfTwoBarsSharingAnId)
{
    // Both panes live on the stack and use one id inside the range OnCmdMsg answers; the one
    // created first is expected to be found first.
    CDockingTestPane first, second;
    ASSERT_TRUE(first.CreatePane(pFrame, 0xE805, L"First"));
    ASSERT_TRUE(second.CreatePane(pFrame, 0xE805, L"Second"));
    pFrame->DockControlBar(&first, AFX_IDW_DOCKBAR_RIGHT);
    pFrame->DockControlBar(&second, AFX_IDW_DOCKBAR_BOTTOM);
    pFrame->LayoutNow();
    ASSERT_TRUE(first.IsVisible() && second.IsVisible());
    EXPECT_TRUE(CExtControlBar::DoFrameBarCheck(pFrame, 0xE805, true));
    PumpFor(20);
    EXPECT_FALSE(first.IsVisible());
    EXPECT_TRUE(second.IsVisible());
    // A WM_COMMAND with a zero lParam is handled as a menu command, so this second toggle goes
    // through the frame's OnCmdMsg instead of calling DoFrameBarCheck directly. It shows the first
    // pane again and leaves the second alone.
    pFrame->SendMessage(WM_COMMAND, 0xE805, 0);
    PumpFor(20);
    EXPECT_TRUE(first.IsVisible());
    EXPECT_TRUE(second.IsVisible());
    // The windows must go before the local pane objects do, and the shared frame must not keep two
    // extra bars that would lengthen the panels list other tests count.
    first.DestroyWindow();
    second.DestroyWindow();
    pFrame->LayoutNow();
}

} // namespace
