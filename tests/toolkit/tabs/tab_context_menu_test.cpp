// The context menu of a page container's strip: the item under the pointer
// is selected first; the frame is asked with event kind 16 before and after
// filling an empty menu, which is tracked (flags 0x880, at the point) only
// when the frame answered and filled it, and deleted in every other case;
// in context-help mode nothing happens at all.
#include <gtest/gtest.h>

#include "ExtControlBar.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtTabPageContainerWnd.h"
#include "../controls/RecordingPopupMenu.h"
#include "../controls/WindowTestSupport.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace controlstest;
using MenuEvent = CExtControlBar::POPUP_MENU_EVENT_DATA;

// The value just has to be recognised again in the recorded menu.
const UINT kCloseTaskCmd = 0x9C40;

// Records each construct-menu notification; answers it and fills the menu
// on the after-notification as the test asks.
class CAnsweringFrame : public CFrameWnd {
public:
    // One entry per notification in order of arrival: the event kind, and whether it was the one
    // after the menu was built.
    std::vector<std::pair<int, bool>> events;
    CWnd* pLastSource = NULL;
    bool bAnswer = false;
    // Takes effect on the after-notification, which the tests show arriving only if the first one
    // was answered; set without bAnswer it adds nothing.
    bool bFill = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The test for 0 matters if the message was not registered: 0 is WM_NULL, and its wParam
        // must not be read as a pointer.
        if (message == CExtControlBar::g_nMsgConstructPopupMenu && message != 0) {
            MenuEvent* pData = (MenuEvent*)wParam;
            events.push_back({pData->m_nEventKind, bool(pData->m_bPostNotification)});
            pLastSource = pData->m_pWndEventSrc;
            if (pData->m_bPostNotification && bFill)
                pData->m_pPopupMenu->InsertItem(kCloseTaskCmd, -1, L"Close task");
            // A result other than zero counts as an answer, before and after the filling alike.
            return bAnswer ? 1 : 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class TabContextMenu : public testing::Test {
protected:
    void SetUp() override
    {
        // Made with new and never deleted here, because CFrameWnd deletes itself once its window
        // is destroyed. After DestroyWindow in TearDown the pointer must not be used.
        m_pFrame = new CAnsweringFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, L"F", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 500, 300)));
        ASSERT_TRUE(m_area.Create(m_pFrame, CRect(0, 0, 500, 300), 0xE900));
        m_area.SetOrientation(0);
        for (int i = 0; i < 4; ++i) {
            m_pages.push_back(std::make_unique<CWnd>());
            m_pages.back()->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 0);
            ASSERT_TRUE(m_area.InsertPageWindow(m_pages.back().get(), L"Task", NULL, true));
        }
        // Gives the items their rectangles before a test works out where to click.
        m_area.RecalcLayout();
        m_pSupplier = std::make_unique<menutest::ScopedMenuSupplier>(m_pFrame->m_hWnd);
        // The record is shared between tests, so it is cleared after the set-up and counts only
        // what the test itself causes.
        menutest::Recorded().Clear();
    }
    void TearDown() override
    {
        // The supplier was given the frame's handle, so it is released while that window still
        // exists. The area and then the frame follow, and the last pump handles messages still
        // waiting before the members die.
        m_pSupplier.reset();
        m_area.DeleteAllPages(true);
        m_area.DestroyWindow();
        m_pFrame->DestroyWindow();
        PumpPending();
    }
    // Right-clicks item 2: the screen point of its centre.
    CPoint ContextMenuOnItem(int nIndex)
    {
        // The item at nIndex is clicked at its centre. WM_CONTEXTMENU carries screen coordinates,
        // hence the conversion; the converted point is returned so that a test can compare it with
        // the place where the menu was tracked.
        CExtTabWnd* pStrip = m_area.GetTabWindow();
        CPoint pt = pStrip->GetItemClientRect(nIndex).CenterPoint();
        pStrip->ClientToScreen(&pt);
        pStrip->SendMessage(WM_CONTEXTMENU, (WPARAM)pStrip->m_hWnd, MAKELPARAM(pt.x, pt.y));
        PumpPending();
        return pt;
    }
    CAnsweringFrame* m_pFrame = NULL;
    CExtTabPageContainerOneNoteWnd m_area;
    std::vector<std::unique_ptr<CWnd>> m_pages;
    std::unique_ptr<menutest::ScopedMenuSupplier> m_pSupplier;
};

TEST_F(TabContextMenu, WithNobodyAnsweringTheItemIsSelectedAndNoMenuShows)
{
    ASSERT_EQ(0, m_area.GetCurPage());
    ContextMenuOnItem(2);
    EXPECT_EQ(2, m_area.GetCurPage());
    // Without an answer the second notification is not sent. The menu object had been requested by
    // then, so one request is counted and none may be left alive.
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{16, false}}), m_pFrame->events);
    // The event's source is the strip, not the container around it.
    EXPECT_EQ(m_area.GetTabWindow(), m_pFrame->pLastSource);
    EXPECT_TRUE(menutest::Recorded().tracks.empty());
    EXPECT_EQ(1, menutest::Recorded().nRequests);
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST_F(TabContextMenu, AFrameThatFillsTheMenuGetsItTrackedAtThePoint)
{
    m_pFrame->bAnswer = true;
    m_pFrame->bFill = true;
    const CPoint pt = ContextMenuOnItem(3);
    EXPECT_EQ(3, m_area.GetCurPage());
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{16, false}, {16, true}}), m_pFrame->events);
    // An assertion, because the next line reads the first entry.
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    const menutest::RecordedTrack& track = menutest::Recorded().tracks[0];
    EXPECT_EQ(0x880u, track.nFlags);
    EXPECT_EQ(pt.x, track.pt.x);
    EXPECT_EQ(pt.y, track.pt.y);
    // Commands chosen in the menu go to the frame, although the strip received the click.
    EXPECT_EQ(m_pFrame->m_hWnd, track.hWndCmdRecv);
    ASSERT_EQ(1u, track.items.size());
    EXPECT_EQ(kCloseTaskCmd, track.items[0].nCmdId);
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST_F(TabContextMenu, AnAnsweredMenuLeftEmptyIsDeletedUnshown)
{
    // bFill stays off: both notifications arrive, but the menu has no items and is dropped without
    // being tracked.
    m_pFrame->bAnswer = true;
    ContextMenuOnItem(1);
    EXPECT_EQ(1, m_area.GetCurPage());
    EXPECT_EQ(2u, m_pFrame->events.size());
    EXPECT_TRUE(menutest::Recorded().tracks.empty());
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST_F(TabContextMenu, InContextHelpModeNothingHappens)
{
    m_pFrame->bAnswer = true;
    m_pFrame->bFill = true;
    // The frame would answer and fill, so the silence below is due to help mode alone. The flag is
    // cleared again before the checks.
    m_pFrame->m_bHelpMode = TRUE;
    ContextMenuOnItem(2);
    m_pFrame->m_bHelpMode = FALSE;
    EXPECT_EQ(0, m_area.GetCurPage());
    EXPECT_TRUE(m_pFrame->events.empty());
    EXPECT_EQ(0, menutest::Recorded().nRequests);
}

TEST_F(TabContextMenu, APointBesideTheItemsSelectsNothingButStillAsks)
{
    CExtTabWnd* pStrip = m_area.GetTabWindow();
    CRect rcClient;
    pStrip->GetClientRect(&rcClient);
    CPoint pt(rcClient.right - 30, rcClient.top + 3);
    // Indexes of items start at 0 and all other hit codes are negative. The assertion confirms
    // that the spot, 30 pixels from the right edge, is beside the four tabs. HitTest takes client
    // coordinates, so it comes before the conversion to the screen.
    ASSERT_LT(pStrip->HitTest(pt), 0);
    pStrip->ClientToScreen(&pt);
    pStrip->SendMessage(WM_CONTEXTMENU, (WPARAM)pStrip->m_hWnd, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(0, m_area.GetCurPage());
    EXPECT_EQ(1u, m_pFrame->events.size());
}

} // namespace
