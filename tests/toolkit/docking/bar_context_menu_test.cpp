// The panels list of docking context menus: bars in construction order,
// toolbars and panes in groups split by separators, bars without text or
// without the panels-menu option left out, the frame's two notifications
// (a handled first one keeps the toolkit's entries out), and the record
// the frame receives.
#include <gtest/gtest.h>

#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtDockBar.h"
#include "ExtPopupMenuWnd.h"
#include "controls/WindowTestSupport.h"

#include <memory>
#include <vector>

namespace {

// Each test puts real bars on a frame that is never shown, has CExtDockBar::FillBarsListMenu fill
// a menu that is never opened, and compares the command ids found in it. The fixture owns the
// bars, and a bar's index in its vector fixes its control id, so expected lists read as Id(n) in
// creation order. The frame logs each notification while the menu is being filled, and can claim
// the first one. The last tests skip the panels list: they build the event record by hand or ask
// for the add/remove buttons menu.
const UINT kIdFirst = 0xE900 - 0x100;

class CMenuTestBar : public CExtControlBar {
public:
    // Toolbars and panes are the same class here; only optionFixedMode, set from bFixed, tells
    // them apart. The expected separators fall where this flag changes between two listed bars.
    bool CreateBar(CWnd* pParent, UINT nID, LPCTSTR lpszText, bool bFixed)
    {
        if (!Create(lpszText, pParent, nID))
            return false;
        if (bFixed)
            m_nOptions |= optionFixedMode;
        return true;
    }
};

// A frame that records the panels-list notifications and may answer the
// first one itself.
class CMenuTestFrame : public CFrameWnd {
public:
    // Values are copied out because the event record and its menu are gone by the time a test
    // looks. The item count in particular differs between the two notifications of one fill.
    struct Notification {
        SHORT nKind;
        bool bAfter;
        UINT nMsg;
        CWnd* pWndSrc;
        int nItemsAtThatTime;
        bool bPanelsList;
    };
    std::vector<Notification> notifications;
    bool bHandleBefore = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtControlBar::g_nMsgConstructPopupMenu && wParam != 0) {
            auto* pData = reinterpret_cast<CExtControlBar::POPUP_MENU_EVENT_DATA*>(wParam);
            // The item count is read through the record's menu pointer, so a record sent to this
            // frame must carry a menu.
            notifications.push_back({pData->m_nEventKind, pData->m_bPostNotification, pData->m_nMsgID,
                                     pData->m_pWndEventSrc, pData->m_pPopupMenu->ItemGetCount(),
                                     pData->IsControlBarMenuEvent()});
            // Returning 1 claims the notification, and the inserted item is then the menu's only
            // content. An "after" notification gets 0 even when bHandleBefore is set.
            if (!pData->m_bPostNotification && bHandleBefore) {
                pData->m_pPopupMenu->InsertItemEx(ID_APP_ABOUT, -1, L"Frame's own");
                return 1;
            }
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class BarContextMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        pFrame = new CMenuTestFrame;
        ASSERT_TRUE(pFrame->Create(NULL, L"Menu Test", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 300)));
        g_CmdManager->AddProfile(L"BarContextMenuTest", pFrame->m_hWnd);
    }
    void TearDown() override
    {
        // The bars go first, while their parent frame still exists. The frame is not deleted here:
        // an MFC frame window deletes itself when its window is destroyed.
        bars.clear();
        g_CmdManager->RemoveProfile(L"BarContextMenuTest", true);
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        controlstest::PumpPending();
    }
    CMenuTestBar* AddBar(LPCTSTR lpszText, bool bFixed)
    {
        auto pBar = std::make_unique<CMenuTestBar>();
        // The id is taken before the bar is added, so the first bar gets 0xE800 and the second
        // 0xE801. Reordering these steps would break Id().
        EXPECT_TRUE(pBar->CreateBar(pFrame, kIdFirst + (UINT)bars.size(), lpszText, bFixed));
        bars.push_back(std::move(pBar));
        // The pointer stays valid until TearDown, since a growing vector moves the unique_ptr and
        // not the bar.
        return bars.back().get();
    }
    // The menu's items: command ids, separators as 0.
    std::vector<UINT> FillAndList(SHORT nKind = 1)
    {
        std::unique_ptr<CExtPopupMenuWnd> pPopup(new CExtPopupMenuWnd);
        EXPECT_TRUE(pPopup->CreateRootMenu(pFrame->m_hWnd));
        // The first bar acts as the event source, or the frame when there are no bars. Success is
        // expected even when nothing gets listed, as with locked bars.
        EXPECT_TRUE(CExtDockBar::FillBarsListMenu(pFrame, pPopup.get(), nKind, bars.empty() ? (CWnd*)pFrame
                                                                                           : bars[0].get(),
                                                  WM_RBUTTONUP, NULL));
        std::vector<UINT> ids;
        for (int i = 0; i < pPopup->ItemGetCount(); i++)
            ids.push_back(pPopup->GetItemCommandId(i));
        // The texts run parallel to the returned ids and hold only until the next call.
        texts.clear();
        for (int i = 0; i < pPopup->ItemGetCount(); i++)
            texts.push_back(pPopup->GetItemText(i));
        return ids;
    }
    UINT Id(int nBar) const { return kIdFirst + (UINT)nBar; }

    CMenuTestFrame* pFrame = NULL;
    std::vector<std::unique_ptr<CMenuTestBar>> bars;
    std::vector<CString> texts;
};

TEST_F(BarContextMenu, ToolbarsAndPanesFormGroupsInConstructionOrder)
{
    AddBar(L"Standard", true);
    AddBar(L"Tasks", false);
    AddBar(L"Formatting", true);
    AddBar(L"Log", false);
    // Groups are runs of neighbours, not one group per kind: Formatting does not join Standard.
    // Four alternating bars give three separators, seven items in all, with the bars at even
    // indexes.
    const std::vector<UINT> expected = {Id(0), 0, Id(1), 0, Id(2), 0, Id(3)};
    EXPECT_EQ(expected, FillAndList());
    ASSERT_EQ(7u, texts.size());
    EXPECT_EQ(CString(L"Standard"), texts[0]);
    EXPECT_EQ(CString(L"Tasks"), texts[2]);
    EXPECT_EQ(CString(L"Log"), texts[6]);
}

TEST_F(BarContextMenu, BarsOfOneKindShareAGroup)
{
    AddBar(L"One", true);
    AddBar(L"Two", true);
    AddBar(L"Pane A", false);
    AddBar(L"Pane B", false);
    const std::vector<UINT> expected = {Id(0), Id(1), 0, Id(2), Id(3)};
    EXPECT_EQ(expected, FillAndList());
}

TEST_F(BarContextMenu, BarsWithoutTextAddNothingAndNoSeparator)
{
    AddBar(L"", true);
    AddBar(L"Tasks", false);
    AddBar(L"", true);
    AddBar(L"Log", false);
    // The textless toolbar between Tasks and Log must not count as a change of kind, so the two
    // panes stay in one group.
    const std::vector<UINT> expected = {Id(1), Id(3)};
    EXPECT_EQ(expected, FillAndList());
}

TEST_F(BarContextMenu, BarsWithoutThePanelsOptionAreNotListed)
{
    AddBar(L"Standard", true);
    CMenuTestBar* pUnlisted = AddBar(L"Unlisted", false);
    pUnlisted->m_nOptions &= ~CExtControlBar::optionInPanelsMenu;
    AddBar(L"Log", false);
    // Log keeps Id(2) because the unlisted bar still takes up an index.
    const std::vector<UINT> expected = {Id(0), 0, Id(2)};
    EXPECT_EQ(expected, FillAndList());
}

TEST_F(BarContextMenu, NoLeadingDoubleOrTrailingSeparators)
{
    AddBar(L"", false);
    AddBar(L"Standard", true);
    AddBar(L"Tasks", false);
    AddBar(L"Formatting", true);
    CMenuTestBar* pLast = AddBar(L"Unlisted", false);
    pLast->m_nOptions &= ~CExtControlBar::optionInPanelsMenu;
    const std::vector<UINT> ids = FillAndList();
    // Stops the test here on an empty list, where front() and back() would be undefined.
    ASSERT_FALSE(ids.empty());
    EXPECT_NE(0u, ids.front());
    EXPECT_NE(0u, ids.back());
    for (size_t i = 1; i < ids.size(); i++)
        EXPECT_FALSE(ids[i] == 0 && ids[i - 1] == 0) << i;
}

TEST_F(BarContextMenu, LockedBarsListNothingAndTheMenuHasNoSeparators)
{
    AddBar(L"Standard", true);
    AddBar(L"Tasks", false);
    CExtControlBar::g_bLockAllBars = true;
    const std::vector<UINT> ids = FillAndList();
    // The lock is a static flag that outlives the fixture, so it is reset before the result is
    // checked; otherwise later tests would get empty lists.
    CExtControlBar::g_bLockAllBars = false;
    EXPECT_TRUE(ids.empty());
}

TEST_F(BarContextMenu, FrameIsToldBeforeAndAfterWithTheRecord)
{
    AddBar(L"Standard", true);
    AddBar(L"Tasks", false);
    FillAndList(2);
    ASSERT_EQ(2u, pFrame->notifications.size());
    EXPECT_FALSE(pFrame->notifications[0].bAfter);
    EXPECT_TRUE(pFrame->notifications[1].bAfter);
    EXPECT_EQ(2, pFrame->notifications[0].nKind);
    EXPECT_EQ((UINT)WM_RBUTTONUP, pFrame->notifications[0].nMsg);
    EXPECT_EQ(bars[0].get(), pFrame->notifications[0].pWndSrc);
    EXPECT_EQ(0, pFrame->notifications[0].nItemsAtThatTime);
    // Three items: Standard, a separator and Tasks.
    EXPECT_EQ(3, pFrame->notifications[1].nItemsAtThatTime);
    EXPECT_TRUE(pFrame->notifications[0].bPanelsList);
}

TEST_F(BarContextMenu, HandledBeforeNotificationKeepsTheToolkitEntriesOut)
{
    AddBar(L"Standard", true);
    AddBar(L"Tasks", false);
    pFrame->bHandleBefore = true;
    const std::vector<UINT> expected = {(UINT)ID_APP_ABOUT};
    EXPECT_EQ(expected, FillAndList());
    // Claiming the first notification does not suppress the second.
    ASSERT_EQ(2u, pFrame->notifications.size());
    EXPECT_TRUE(pFrame->notifications[1].bAfter);
}

TEST_F(BarContextMenu, EventKindsOfThePanelsList)
{
    struct Case {
        SHORT nKind;
        bool bPanels;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, false},
                 {8, false}, {9, false}, {10, false}, {11, true}, {12, false}, {13, false}, {14, true},
                 {15, false}, {16, false}, {-1, false}, {17, false}};
    for (const Case& c : cases) {
        CExtControlBar::POPUP_MENU_EVENT_DATA data(c.nKind, NULL, NULL, CPoint(5, 6), WM_CONTEXTMENU, NULL);
        EXPECT_EQ(c.bPanels, data.IsControlBarMenuEvent()) << c.nKind;
        EXPECT_EQ(CPoint(5, 6), data.m_ptScreen);
    }
    // A negative point takes the cursor.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // The cursor is read just before the record is built; the pointer must not move in between or
    // the comparison fails.
    CExtControlBar::POPUP_MENU_EVENT_DATA data(0, NULL, NULL, CPoint(-1, -1), WM_CONTEXTMENU, NULL);
    EXPECT_EQ(ptCursor, data.m_ptScreen);
    // Without a source there is nobody to tell.
    EXPECT_FALSE(data.NotifyTarget(false));
    EXPECT_EQ(nullptr, data.m_pWndInitialTarget);
}

TEST_F(BarContextMenu, NotificationGoesToTheBarsDockSite)
{
    CMenuTestBar* pBar = AddBar(L"Tasks", false);
    CExtControlBar::POPUP_MENU_EVENT_DATA data(1, NULL, pBar, CPoint(1, 1), WM_RBUTTONUP, NULL);
    std::unique_ptr<CExtPopupMenuWnd> pPopup(new CExtPopupMenuWnd);
    // The frame's handler counts this menu's items, so the record needs one even though it stays
    // empty.
    data.m_pPopupMenu = pPopup.get();
    // False matches the frame's answer of 0 to an "after" notification; delivery itself is proved
    // by the target and the log below.
    EXPECT_FALSE(data.NotifyTarget(true));
    EXPECT_EQ(pFrame, data.m_pWndInitialTarget);
    ASSERT_EQ(1u, pFrame->notifications.size());
    EXPECT_TRUE(pFrame->notifications[0].bAfter);
}

TEST_F(BarContextMenu, AddRemoveButtonsIsOnlyForToolbars)
{
    CMenuTestBar* pPane = AddBar(L"Tasks", false);
    std::unique_ptr<CExtPopupMenuWnd> pPopup(new CExtPopupMenuWnd);
    EXPECT_FALSE(CExtDockBar::FillAddRemoveButtonsMenu(pPopup.get(), pPane));
    EXPECT_EQ(0, pPopup->ItemGetCount());
}

} // namespace
