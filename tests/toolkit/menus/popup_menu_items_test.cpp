// Popup menu items: building from Win32 menus, insertions, texts and
// access keys, finding and navigating, exporting and refreshing states.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AfxDocView.h"
#include "AfxException.h"
#include "AfxWinApp.h"
#include "AfxWndClass.h"
#include "ExtPopupMenuWnd.h"

namespace {

// An invisible window of the system's own Static class, so nothing has to be registered. It has no
// command handlers, which matters to the tests that refresh item states.
HWND MakeOwner()
{
    return ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, NULL, NULL, ::GetModuleHandleW(NULL), NULL);
}

// Every test gets a fresh owner window. The popups are locals that are filled and queried but
// never tracked, so they are gone before TearDown destroys the owner.
class MenuItems : public testing::Test {
protected:
    void SetUp() override { m_hOwner = MakeOwner(); }
    void TearDown() override { ::DestroyWindow(m_hOwner); }
    HWND m_hOwner = NULL;
};

TEST_F(MenuItems, WinMenuDropsTheSecondOfTwoSeparatorsAndKeepsALeadingOne)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 0x10, L"&Open");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0x11, L"Close");
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    ASSERT_TRUE(popup.LoadFromMenu(&menu, true, true));
    // Five entries become four items: 0 separator, 1 Open, 2 separator, 3 Close. Command 0 marks a
    // separator.
    ASSERT_EQ(popup.GetItemCount(), 4);
    EXPECT_EQ(popup.GetItemCommandId(0), 0u);
    EXPECT_EQ(popup.GetItemCommandId(1), 0x10u);
    EXPECT_EQ(popup.GetItemCommandId(2), 0u);
    EXPECT_EQ(popup.GetItemCommandId(3), 0x11u);
    // The grayed flag of the Win32 entry becomes the item's disabled state.
    EXPECT_FALSE(popup.IsItemEnabled(3));
    EXPECT_TRUE(popup.IsItemEnabled(1));
    // The leading separator is not displayed.
    EXPECT_FALSE(popup.IsItemDisplayed(0));
    EXPECT_TRUE(popup.IsItemDisplayed(2));
}

TEST_F(MenuItems, InsertAtCountAppendsAndPastItFails)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    EXPECT_TRUE(popup.InsertItem(1, 0, L"a"));
    EXPECT_TRUE(popup.InsertItem(2, 1, L"b"));
    // With two items the valid positions are 0 to 2, where 2 would append. Position 3 is refused
    // and the list stays as it was.
    EXPECT_FALSE(popup.InsertItem(3, 3, L"c"));
    ASSERT_EQ(popup.GetItemCount(), 2);
    EXPECT_EQ(popup.GetItemCommandId(1), 2u);
}

TEST_F(MenuItems, IndeterminateCheckIsKeptInTheItem)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    // The last argument is the check state; 2 is the indeterminate one.
    ASSERT_TRUE(popup.InsertItemEx(7, -1, L"Mixed", NULL, NULL, true, 2));
    EXPECT_EQ(popup.GetItemCheck(0), 2);
    // The owner has no handler for command 7, yet the refresh neither disables the item nor resets
    // its check, because the item keeps the state it was inserted with.
    popup.UpdateItemStates();
    EXPECT_EQ(popup.GetItemCheck(0), 2);
    EXPECT_TRUE(popup.IsItemEnabled(0));
}

TEST_F(MenuItems, TabSplitsTheTextAndAccessKeys)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    popup.InsertItem(1, -1, L"Plain");
    // The tab separates the label from the accelerator text. The ampersand stays in the label, and
    // the letter after it is stored in upper case as the access key.
    ASSERT_TRUE(popup.SetItemText(0, L"&save\tCtrl+S"));
    EXPECT_EQ(popup.GetItemText(0), CString(L"&save"));
    EXPECT_EQ(popup.GetItemAccelText(0), CString(L"Ctrl+S"));
    EXPECT_EQ(popup.GetItemData(0).m_cAccessKey, L'S');
    popup.SetItemText(0, L"No key");
    // Each new text recomputes the access key; without an ampersand it becomes 0 and the old S
    // does not linger.
    EXPECT_EQ(popup.GetItemData(0).m_cAccessKey, 0);
    EXPECT_FALSE(popup.SetItemText(5, L"x"));
}

TEST_F(MenuItems, GetItemDataThrowsOutsideTheItems)
{
    CExtPopupMenuWnd popup;
    bool bThrown = false;
    try {
        popup.GetItemData(0);
    } catch (CException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    // The simple getters do not throw: a bad index gives an empty text or command 0, also for a
    // negative index.
    EXPECT_EQ(popup.GetItemText(3), CString());
    EXPECT_EQ(popup.GetItemCommandId(-2), 0u);
}

TEST_F(MenuItems, ExportWritesAcceleratorsUnlessSwitchedOff)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    popup.InsertItemEx(1, -1, L"&Open", L"Ctrl+O");
    popup.InsertItem(0);
    CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
    pSub->InsertItemEx(2, -1, L"Deep", NULL);
    popup.InsertSubMenu(pSub, -1, L"More");
    auto text = [](HMENU h, int n) {
        // The zeroed buffer turns a failed read into an empty string.
        WCHAR sz[64] = {};
        ::GetMenuStringW(h, n, sz, 64, MF_BYPOSITION);
        return CString(sz);
    };
    // The argument decides whether the contents of sub-menus are exported. The caller owns the
    // handle; DestroyMenu also destroys the sub-menus attached to it, so hSub needs no call of its
    // own.
    HMENU hMenu = popup.ExportToMenu(true);
    ASSERT_NE(hMenu, (HMENU)NULL);
    EXPECT_EQ(::GetMenuItemCount(hMenu), 3);
    EXPECT_EQ(text(hMenu, 0), CString(L"&Open\tCtrl+O"));
    EXPECT_EQ(::GetMenuItemID(hMenu, 0), 1u);
    HMENU hSub = ::GetSubMenu(hMenu, 2);
    ASSERT_NE(hSub, (HMENU)NULL);
    EXPECT_EQ(::GetMenuItemCount(hSub), 1);
    ::DestroyMenu(hMenu);
    // With this flag the tab and the accelerator text are left out of the export.
    popup.SetTrackFlags(CExtPopupMenuWnd::trackNoAccelTexts);
    hMenu = popup.ExportToMenu(false);
    EXPECT_EQ(text(hMenu, 0), CString(L"&Open"));
    // A count of 0 shows that the sub-menu exists and is empty; GetMenuItemCount would return -1
    // for a missing one.
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(hMenu, 2)), 0);
    ::DestroyMenu(hMenu);
}

TEST_F(MenuItems, FindByTextNeverAnswersTheStart)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    popup.InsertItem(1, -1, L"Same");
    popup.InsertItem(2, -1, L"Other");
    popup.InsertItem(3, -1, L"Same");
    EXPECT_EQ(popup.FindItemByText(L"Same"), 0);
    // The search begins after the given index, wraps round and stops before the start. From 0 it
    // finds 2, from 2 it wraps to 0, and from 1 "Other" is not found because its only match is the
    // start itself.
    EXPECT_EQ(popup.FindItemByText(L"Same", 0), 2);
    EXPECT_EQ(popup.FindItemByText(L"Same", 2), 0);
    EXPECT_EQ(popup.FindItemByText(L"Other", 1), -1);
    // Empty and null texts match nothing.
    EXPECT_EQ(popup.FindItemByText(L""), -1);
    EXPECT_EQ(popup.FindItemByText(NULL), -1);
    EXPECT_EQ(popup.FindItemByCommandId(3), 2);
    EXPECT_EQ(popup.FindItemByCommandId(1, 0), -1);
}

TEST_F(MenuItems, AccessKeysSkipDisabledItemsAndWrap)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    popup.InsertItem(1, -1, L"&Alpha");
    popup.InsertItem(2, -1, L"&Beta");
    popup.InsertItem(3, -1, L"&apple");
    popup.SetItemEnabled(1, false);
    EXPECT_EQ(popup.FindItemByAccessKey(L'a'), 0);
    // Letter case is ignored, so both Alpha and apple answer to the key, in turn: from 0 to 2,
    // then round to 0.
    EXPECT_EQ(popup.FindItemByAccessKey(L'a', 0), 2);
    EXPECT_EQ(popup.FindItemByAccessKey(L'A', 2), 0);
    // Beta has this key but is disabled, so it is passed over.
    EXPECT_EQ(popup.FindItemByAccessKey(L'b'), -1);
    EXPECT_EQ(popup.FindItemByAccessKey(0), -1);
}

// One step of the keyboard selection: the current item, the navigation code and the index it
// should lead to, where -1 means no item.
struct NavCase {
    int nCurrent;
    int nCode;
    int nExpected;
};

TEST_F(MenuItems, NextItemWrapsOverDisabledItemsAndSeparators)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    popup.InsertItem(1, -1, L"one");    // 0
    popup.InsertItem(0);                // 1
    popup.InsertItem(2, -1, L"two");    // 2
    popup.InsertItem(3, -1, L"three");  // 3
    popup.InsertItem(4, -1, L"four");   // 4
    popup.SetItemEnabled(3, false);
    // Only 0, 2 and 4 can be selected. Next from 0 skips the separator to 2, next from 2 skips the
    // disabled 3 to 4, and next from 4 wraps to 0. Up and down by row give the same results as
    // previous and next from item 2.
    const NavCase cases[] = {
        {-1, CExtPopupMenuWnd::navNext, 0},    {0, CExtPopupMenuWnd::navNext, 2},
        {2, CExtPopupMenuWnd::navNext, 4},     {4, CExtPopupMenuWnd::navNext, 0},
        {0, CExtPopupMenuWnd::navPrev, 4},     {4, CExtPopupMenuWnd::navPrev, 2},
        {2, CExtPopupMenuWnd::navCurrent, 2},  {2, CExtPopupMenuWnd::navReset, -1},
        {2, CExtPopupMenuWnd::navFirst, 0},    {0, CExtPopupMenuWnd::navLast, 4},
        {2, CExtPopupMenuWnd::navDownRow, 4},  {2, CExtPopupMenuWnd::navUpRow, 0},
    };
    for (const NavCase& c : cases) {
        // Set anew for every case, so the cases do not depend on each other's order.
        popup.SetCurrentItemIndex(c.nCurrent);
        EXPECT_EQ(popup.GetNextItem(c.nCode), c.nExpected) << c.nCurrent << " " << c.nCode;
    }
}

TEST_F(MenuItems, NextItemIsNoneWhenEverythingElseIsDisabled)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    popup.InsertItem(1, -1, L"one");
    popup.InsertItem(2, -1, L"two");
    popup.InsertItem(3, -1, L"three");
    popup.SetItemEnabled(0, false);
    popup.SetItemEnabled(2, false);
    popup.SetCurrentItemIndex(1);
    // Item 1 is the only enabled one and also the current one. The search does not come back to
    // its start, so the answer is -1 and not 1.
    EXPECT_EQ(popup.GetNextItem(CExtPopupMenuWnd::navNext), -1);
    EXPECT_EQ(popup.GetNextItem(CExtPopupMenuWnd::navPrev), -1);
}

// A receiver whose update handlers disable, check and rename items.
class UpdatingReceiver : public CWnd {
public:
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnUpdateRenamed(CCmdUI* pCmdUI) { pCmdUI->SetText(L"&Renamed"); }
    // Does nothing, but its map entries matter: MFC's command update disables a command that has
    // no command handler when the update handler does not set the enabled state itself.
    void OnCommandAny() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdatingReceiver, CWnd)
ON_UPDATE_COMMAND_UI(0x201, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(0x202, OnUpdateChecked)
ON_UPDATE_COMMAND_UI(0x203, OnUpdateRenamed)
ON_COMMAND(0x202, OnCommandAny)
ON_COMMAND(0x203, OnCommandAny)
END_MESSAGE_MAP()

TEST_F(MenuItems, StatesComeFromTheReceiversUpdateHandlers)
{
    UpdatingReceiver receiver;
    ASSERT_TRUE(receiver.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, NULL, 0));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 0x201, L"Disabled");
    menu.AppendMenu(MF_STRING, 0x202, L"Checked");
    menu.AppendMenu(MF_STRING, 0x203, L"Renamed");
    menu.AppendMenu(MF_STRING, 0x204, L"No handler");
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(receiver.m_hWnd));
    ASSERT_TRUE(popup.LoadFromMenu(&menu, true, true));
    // Items read with their own state are refreshed only when they do not
    // keep it: make them follow the receiver.
    for (int i = 0; i < popup.GetItemCount(); ++i)
        popup.GetItemData(i).SetFlag3(CExtPopupMenuWnd::MENUITEMDATA::f3KeptState, false);
    // Runs after the flags are cleared; with them set, the states read from the Win32 menu would
    // stay.
    popup.UpdateItemStates();
    EXPECT_FALSE(popup.IsItemEnabled(0));
    EXPECT_EQ(popup.GetItemCheck(1), 1);
    EXPECT_TRUE(popup.IsItemEnabled(1));
    EXPECT_EQ(popup.GetItemText(2), CString(L"&Renamed"));
    // Command 0x204 has no handler at all in the receiver, so the refresh disables it.
    EXPECT_FALSE(popup.IsItemEnabled(3));
    // This window belongs to the test and is not the fixture's owner, so TearDown would not
    // destroy it.
    receiver.DestroyWindow();
}

TEST_F(MenuItems, MenusJoinAndLeaveTheLiveList)
{
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    EXPECT_TRUE(CExtPopupMenuWnd::IsMenuAlive(pMenu));
    EXPECT_TRUE(pMenu->IsUsable());
    // Being alive and being usable differ: a closing menu is still in the list but must not be
    // used any more.
    pMenu->MarkTreeClosing();
    EXPECT_FALSE(pMenu->IsUsable());
    delete pMenu;
    // Only the address is passed, as the object is gone, so the lookup must not read through it.
    // No other menu is created in between, since it could get the same address.
    EXPECT_FALSE(CExtPopupMenuWnd::IsMenuAlive(pMenu));
}

TEST_F(MenuItems, RecentFilesExpandAtTheirPlace)
{
    CWinApp* pApp = AfxGetApp();
    std::unique_ptr<CWinApp> pOwnApp;
    if (pApp == NULL) {
        // The constructor makes the new object the current application, so AfxGetApp finds it
        // afterwards. An application that exists already is used as it is.
        pOwnApp.reset(new CWinApp(L"MenuItems"));
        pApp = AfxGetApp();
    }
    ASSERT_NE(pApp, nullptr);
    CRecentFileList* pOld = pApp->m_pRecentFileList;
    CRecentFileList list(0, L"Recent", L"File%d", 12);
    // A recent file list puts each added file at its top, so adding from 12 down to 1 leaves file1
    // first.
    for (int i = 12; i >= 1; --i) {
        CString s;
        s.Format(L"C:\\docs\\file%d.txt", i);
        list.Add(s);
    }
    pApp->m_pRecentFileList = &list;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 0x10, L"&New");
    menu.AppendMenu(MF_STRING, 0xE110, L"Recent");
    // A second entry from the recent-file range. The files are inserted once, at the first such
    // entry, and this one adds nothing.
    menu.AppendMenu(MF_STRING, 0xE111, L"Recent");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 0x11, L"E&xit");
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(m_hOwner));
    ASSERT_TRUE(popup.LoadFromMenu(&menu, true, false));
    // New, 12 files, their separator, the menu's separator, Exit.
    ASSERT_EQ(popup.GetItemCount(), 16);
    EXPECT_EQ(popup.GetItemCommandId(1), 0xE110u);
    EXPECT_EQ(popup.GetItemText(1).Left(3), CString(L"&1 "));
    // Item 0 is New, so index 10 is the tenth file. Its label marks the 0 of 10, which gives the
    // access key 0.
    EXPECT_EQ(popup.GetItemText(10).Left(4), CString(L"1&0 "));
    EXPECT_EQ(popup.GetItemData(10).m_cAccessKey, L'0');
    EXPECT_EQ(popup.GetItemCommandId(13), 0u);
    // Without the command manager the range adds nothing at all.
    CExtPopupMenuWnd plain;
    ASSERT_TRUE(plain.LoadFromMenu(&menu, true, true));
    // New, the separator and Exit remain; both entries of the range are dropped.
    EXPECT_EQ(plain.GetItemCount(), 3);
    // The application must not keep a pointer to a list that is local to this test.
    pApp->m_pRecentFileList = pOld;
}

} // namespace
