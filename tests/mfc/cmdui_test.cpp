// Command UI: DoUpdate's rules, the default bodies for menu items and
// controls, pop-up menu updates, dialog-control updates and dropping
// disabled commands.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <vector>

namespace {

// Checks how a command update travels from a CCmdUI through a target's message map and back to a
// menu item, a control or a command about to run. CTarget logs the ids its handlers saw,
// CRecordingCmdUI logs what DoUpdate asked of the item, and CCommandWindow repeats the routing
// with real window messages. The ids below are shared by both message maps and the tests, so what
// an id does is decided by the map entries it has. Moving an id into or out of the range changes
// expected results in several tests.
enum : UINT {
    kEnabledByHandler = 200,  // update handler enables
    kDisabledByHandler = 201, // update handler disables
    kCommandOnly = 202,       // command handler, no update handler
    kNothing = 203,           // no handler at all
    kRangeFirst = 210,        // update range 210..212 disables the odd ones
    kRangeLast = 212,
    kContinue = 220,          // update handler passes the update on
    kChecked = 230,
    kRenamed = 231,
};

// Has no window, because DoUpdate and AfxIsCommandEnabled take the target directly. The order of
// updates shows which update handlers ran and when, while commands has to stay empty in the tests
// that merely ask for a state.
class CTarget : public CCmdTarget {
public:
    std::vector<UINT> commands;
    std::vector<UINT> updates;
    void OnUpdateEnabled(CCmdUI* pCmdUI) { Record(pCmdUI), pCmdUI->Enable(TRUE); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { Record(pCmdUI), pCmdUI->Enable(FALSE); }
    // One handler serves the whole range, so it has to read the id from pCmdUI: 210 % 2 is 0 and
    // enables, 211 % 2 is 1 and disables.
    void OnUpdateRange(CCmdUI* pCmdUI) { Record(pCmdUI), pCmdUI->Enable(pCmdUI->m_nID % 2 == 0); }
    // ContinueRouting marks the update as not handled, so DoUpdate goes on as if no handler
    // existed. The id is recorded all the same.
    void OnUpdateContinue(CCmdUI* pCmdUI) { Record(pCmdUI), pCmdUI->ContinueRouting(); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { Record(pCmdUI), pCmdUI->SetCheck(1); }
    void OnUpdateRenamed(CCmdUI* pCmdUI) { Record(pCmdUI), pCmdUI->SetText(L"Renamed"); }
    // A plain ON_COMMAND handler gets no id, so these three push their own constant.
    void OnCommandOnly() { commands.push_back(kCommandOnly); }
    void OnDisabled() { commands.push_back(kDisabledByHandler); }
    void OnEnabled() { commands.push_back(kEnabledByHandler); }
    void Record(CCmdUI* pCmdUI) { updates.push_back(pCmdUI->m_nID); }
    DECLARE_MESSAGE_MAP()
};

// kNothing has no entry here, which makes it the case without a handler. kDisabledByHandler and
// kEnabledByHandler have a command handler besides their update handler, so a command that ran by
// mistake would show up in commands.
BEGIN_MESSAGE_MAP(CTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(kEnabledByHandler, OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(kDisabledByHandler, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI_RANGE(kRangeFirst, kRangeLast, OnUpdateRange)
    ON_UPDATE_COMMAND_UI(kContinue, OnUpdateContinue)
    ON_UPDATE_COMMAND_UI(kChecked, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(kRenamed, OnUpdateRenamed)
    ON_COMMAND(kCommandOnly, OnCommandOnly)
    ON_COMMAND(kDisabledByHandler, OnDisabled)
    ON_COMMAND(kEnabledByHandler, OnEnabled)
END_MESSAGE_MAP()

// Records what DoUpdate asks of the item.
class CRecordingCmdUI : public CCmdUI {
public:
    int nEnableCalls = 0;
    // BOOL is an int, so -1 can stand beside TRUE and FALSE and tells "not called" from
    // Enable(FALSE).
    BOOL bEnabled = -1;
    void Enable(BOOL bOn) override
    {
        nEnableCalls++;
        bEnabled = bOn;
        // The override does not call the base Enable, so it must set this flag itself. DoUpdate
        // reads the flag to see whether a handler has decided; left FALSE, the fallback would call
        // Enable a second time and the count would be 2.
        m_bEnableChanged = TRUE;
    }
    // Empty bodies, since this object is given neither a menu nor a control to change.
    void SetCheck(int) override {}
    void SetText(LPCTSTR) override {}
};

TEST(DoUpdate, FollowsTheFrameworkRulesExactly)
{
    struct Case {
        UINT nID;
        BOOL bDisableIfNoHandler;
        // TRUE for ignored ids as well. FALSE means that no update handler settled the matter, so
        // kCommandOnly answers FALSE although its item ends up enabled.
        BOOL handled;      // DoUpdate's answer
        int nEnableCalls;  // how often Enable ran
        BOOL bEnabled;     // its last argument (-1: never called)
        BOOL commandRan;   // a command handler must never run here
    };
    const Case cases[] = {
        {0, TRUE, TRUE, 0, -1, FALSE},                      // id 0 is left alone
        {0x1FFFF, TRUE, TRUE, 0, -1, FALSE},                // low word 0xFFFF too
        {kEnabledByHandler, TRUE, TRUE, 1, TRUE, FALSE},    // handler decides
        {kDisabledByHandler, TRUE, TRUE, 1, FALSE, FALSE},
        {kCommandOnly, TRUE, FALSE, 1, TRUE, FALSE},        // command handler exists: enabled
        {kNothing, TRUE, FALSE, 1, FALSE, FALSE},           // no handler: disabled
        {kNothing, FALSE, FALSE, 0, -1, FALSE},             // not asked: untouched
        {kRangeFirst, TRUE, TRUE, 1, TRUE, FALSE},
        {kRangeFirst + 1, TRUE, TRUE, 1, FALSE, FALSE},
        {kContinue, TRUE, FALSE, 1, FALSE, FALSE},          // passed on, nobody else: disabled
    };
    for (const Case& c : cases) {
        // A fresh target and state for each row keep counts and recorded ids from leaking into the
        // next one.
        CTarget target;
        CRecordingCmdUI state;
        state.m_nID = c.nID;
        // The id is printed on failure. kNothing stands in two rows, which differ in
        // bDisableIfNoHandler, so there the expected values tell which row failed.
        EXPECT_EQ(c.handled, state.DoUpdate(&target, c.bDisableIfNoHandler)) << c.nID;
        EXPECT_EQ(c.nEnableCalls, state.nEnableCalls) << c.nID;
        EXPECT_EQ(c.bEnabled, state.bEnabled) << c.nID;
        EXPECT_EQ(c.commandRan, !target.commands.empty()) << c.nID;
    }
}

// A missing handler does not drop a command: kNothing passes here, while DoUpdate above disables
// it when asked to. Ids 201 and 211 are refused because their update handlers call Enable(FALSE).
TEST(CommandEnabled, OnlyAnUpdateHandlerThatDisablesDropsACommand)
{
    CTarget target;
    EXPECT_TRUE(AfxIsCommandEnabled(&target, kEnabledByHandler));
    EXPECT_FALSE(AfxIsCommandEnabled(&target, kDisabledByHandler));
    EXPECT_TRUE(AfxIsCommandEnabled(&target, kCommandOnly));
    EXPECT_TRUE(AfxIsCommandEnabled(&target, kNothing));
    EXPECT_FALSE(AfxIsCommandEnabled(&target, kRangeFirst + 1));
    // Asking about a command must not run it, though ids 200, 201 and 202 all have command
    // handlers.
    EXPECT_TRUE(target.commands.empty());
}

// Asks by position, so separators and pop-up items can be addressed too. The position must exist:
// for a missing one GetMenuState returns -1, which has every flag bit set.
UINT MenuState(HMENU hMenu, UINT nIndex) { return ::GetMenuState(hMenu, nIndex, MF_BYPOSITION); }

// The ids 1 and 2 differ from the positions 0 and 1, so a body that confused the two would change
// the wrong item.
TEST(CmdUIMenu, DefaultBodiesChangeTheItemByPosition)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ::AppendMenuW(menu.m_hMenu, MF_STRING, 1, L"One");
    ::AppendMenuW(menu.m_hMenu, MF_STRING | MF_CHECKED, 2, L"Two");
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndex = 0;
    state.m_nID = 1;
    state.Enable(FALSE);
    EXPECT_TRUE(state.m_bEnableChanged);
    EXPECT_TRUE(MenuState(menu.m_hMenu, 0) & MF_GRAYED);
    state.Enable(TRUE);
    EXPECT_FALSE(MenuState(menu.m_hMenu, 0) & MF_GRAYED);
    state.SetCheck(1);
    EXPECT_TRUE(MenuState(menu.m_hMenu, 0) & MF_CHECKED);
    // The radio mark is part of the item's type and the check part of its state, so both masks are
    // needed below. The item is already checked by SetCheck(1), and that must survive.
    state.SetRadio(TRUE);
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    ::GetMenuItemInfoW(menu.m_hMenu, 0, TRUE, &info);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(info.fState & MFS_CHECKED);

    // SetText keeps the item's check and grey state.
    state.m_nIndex = 1;
    // Index and id move on together; the last check reads id 2 back, so a new text must not cost
    // the item its id.
    state.m_nID = 2;
    state.Enable(FALSE);
    state.SetText(L"Second");
    WCHAR szText[32] = {};
    ::GetMenuStringW(menu.m_hMenu, 1, szText, 32, MF_BYPOSITION);
    EXPECT_STREQ(L"Second", szText);
    EXPECT_TRUE(MenuState(menu.m_hMenu, 1) & MF_CHECKED);
    EXPECT_TRUE(MenuState(menu.m_hMenu, 1) & MF_GRAYED);
    EXPECT_EQ(2u, ::GetMenuItemID(menu.m_hMenu, 1));
}

// Counts text changes of a static control.
class CTextCounter : public CWnd {
public:
    int nSetText = 0;
    // Default passes the message on to the static control, so its text really changes and a later
    // comparison sees the new one.
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        nSetText++;
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTextCounter, CWnd)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

TEST(CmdUIControl, DefaultBodiesChangeTheControl)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CButton check;
    ASSERT_TRUE(check.Create(L"Check", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 80, 20), &host, 1));
    CTextCounter label;
    ASSERT_TRUE(label.Create(L"STATIC", L"Same", WS_CHILD | WS_VISIBLE, CRect(0, 30, 80, 50), &host, 2));

    CCmdUI state;
    // With m_pOther set and m_pMenu left null, the default bodies act on the control instead of a
    // menu item.
    state.m_pOther = &check;
    state.SetCheck(1);
    EXPECT_EQ(BST_CHECKED, check.GetCheck());
    state.Enable(FALSE);
    EXPECT_FALSE(check.IsWindowEnabled());

    state.m_pOther = &label;
    // The label already shows this text, so no WM_SETTEXT may be sent. Updates repeat at idle
    // time, and rewriting an equal text would make the control flicker.
    state.SetText(L"Same");
    EXPECT_EQ(0, label.nSetText);
    state.SetText(L"Other");
    EXPECT_EQ(1, label.nSetText);
    host.DestroyWindow();
}

TEST(CmdUIPopup, EveryItemOfAPopupIsUpdatedAndHandlerlessOnesDisabled)
{
    CTarget target;
    CMenu popup, sub;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(sub.CreatePopupMenu());
    ::AppendMenuW(sub.m_hMenu, MF_STRING, kDisabledByHandler, L"In sub");
    ::AppendMenuW(popup.m_hMenu, MF_STRING, kEnabledByHandler, L"Enabled");
    ::AppendMenuW(popup.m_hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenuW(popup.m_hMenu, MF_STRING, kNothing, L"Nothing");
    ::AppendMenuW(popup.m_hMenu, MF_POPUP, (UINT_PTR)sub.m_hMenu, L"Sub");
    ::AppendMenuW(popup.m_hMenu, MF_STRING, kChecked, L"Checked");
    ::AppendMenuW(popup.m_hMenu, MF_STRING, SC_CLOSE, L"System");

    // TRUE turns on automatic enabling, which greys items without any handler. The positions are 0
    // Enabled, 1 separator, 2 Nothing, 3 Sub, 4 Checked, 5 System.
    AfxUpdateMenuPopupCmdUI(&target, &popup, TRUE);
    // The pop-up item is updated under the id of its sub-menu's first entry, hence 201 between 200
    // and 230. The separator and kNothing reach no handler and leave no trace.
    EXPECT_EQ((std::vector<UINT>{kEnabledByHandler, kDisabledByHandler, kChecked}), target.updates);
    EXPECT_FALSE(MenuState(popup.m_hMenu, 0) & MF_GRAYED);
    EXPECT_TRUE(MenuState(popup.m_hMenu, 2) & MF_GRAYED);   // no handler
    EXPECT_FALSE(MenuState(popup.m_hMenu, 3) & MF_GRAYED);  // a pop-up item itself stays
    EXPECT_TRUE(MenuState(popup.m_hMenu, 4) & MF_CHECKED);
    // SC_CLOSE is 0xF060; ids from 0xF000 up are exempt from automatic disabling.
    EXPECT_FALSE(MenuState(popup.m_hMenu, 5) & MF_GRAYED);  // system commands never
    popup.DestroyMenu();
}

// A host window whose commands and updates are routed to its own map.
class CCommandWindow : public CWnd {
public:
    std::vector<UINT> commands;
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->Enable(pCmdUI->m_nID % 2 == 0); }
    void OnDisabled() { commands.push_back(kDisabledByHandler); }
    void OnRange(UINT nID) { commands.push_back(nID); }
    // Runs when idle processing sends WM_IDLEUPDATECMDUI. TRUE disables controls that have no
    // handler.
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        UpdateDialogControls(this, TRUE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// ON_WM_INITMENUPOPUP connects the handler inherited from CWnd, which updates a pop-up's items
// before it is shown.
BEGIN_MESSAGE_MAP(CCommandWindow, CWnd)
    ON_UPDATE_COMMAND_UI(kDisabledByHandler, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI_RANGE(kRangeFirst, kRangeLast, OnUpdateRange)
    ON_COMMAND(kDisabledByHandler, OnDisabled)
    ON_COMMAND_RANGE(kRangeFirst, kRangeLast, OnRange)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

TEST(CommandRouting, MenuCommandsThatTheirUpdateDisablesAreDropped)
{
    CCommandWindow wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    // The casts give the list a single element type, which the deduction needs: kRangeFirst + 1 is
    // a UINT and no longer of the enum type.
    for (UINT nID : {(UINT)kDisabledByHandler, (UINT)kRangeFirst, (UINT)kRangeFirst + 1, (UINT)kRangeLast}) {
        // The high word of wParam is 0 for a menu and 1 for an accelerator, and lParam is 0
        // because no control sent the command.
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);  // menu
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(nID, 1), 0);  // accelerator
    }
    // 210 and 212 arrive twice, once per message. 201 and 211 are missing because their update
    // handlers disable them, although both have a command handler.
    EXPECT_EQ((std::vector<UINT>{kRangeFirst, kRangeFirst, kRangeLast, kRangeLast}), wnd.commands);
    wnd.DestroyWindow();
}

TEST(CommandRouting, OpeningAPopupRunsTheWindowsUpdateHandlers)
{
    CCommandWindow wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ::AppendMenuW(popup.m_hMenu, MF_STRING, kDisabledByHandler, L"Disabled");
    ::AppendMenuW(popup.m_hMenu, MF_STRING, kRangeFirst, L"Even");
    ::AppendMenuW(popup.m_hMenu, MF_STRING, kRangeFirst + 1, L"Odd");
    ::AppendMenuW(popup.m_hMenu, MF_STRING, kNothing, L"Nothing");
    // The high word of lParam tells whether the pop-up is the system menu.
    wnd.SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, MAKELPARAM(0, FALSE));
    EXPECT_TRUE(MenuState(popup.m_hMenu, 0) & MF_GRAYED);
    EXPECT_FALSE(MenuState(popup.m_hMenu, 1) & MF_GRAYED);
    EXPECT_TRUE(MenuState(popup.m_hMenu, 2) & MF_GRAYED);
    // Without the frames' automatic enabling, items nobody updates stay.
    EXPECT_FALSE(MenuState(popup.m_hMenu, 3) & MF_GRAYED);
    // The system menu is left to the system.
    ::EnableMenuItem(popup.m_hMenu, 0, MF_BYPOSITION | MF_ENABLED);
    // Item 0 was enabled by hand just before. Had its update handler run again, the item would be
    // grey.
    wnd.SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, MAKELPARAM(0, TRUE));
    EXPECT_FALSE(MenuState(popup.m_hMenu, 0) & MF_GRAYED);
    popup.DestroyMenu();
    wnd.DestroyWindow();
}

TEST(CommandRouting, IdleUpdatesDialogControlsThroughTheirUpdateHandlers)
{
    // The thread is not started; the test merely calls its OnIdle from the current thread.
    CWinThread thread;
    CCommandWindow wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    // Idle processing skips a main window that is not visible. SW_SHOWNA shows it without
    // activating it.
    wnd.ShowWindow(SW_SHOWNA);
    CButton disabled, odd, even, lonely, autoCheck;
    ASSERT_TRUE(disabled.Create(L"a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &wnd, kDisabledByHandler));
    ASSERT_TRUE(even.Create(L"b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &wnd, kRangeFirst));
    ASSERT_TRUE(odd.Create(L"c", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &wnd, kRangeFirst + 1));
    ASSERT_TRUE(lonely.Create(L"d", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &wnd, kNothing));
    // Id 240 has no map entry either, so this button differs from lonely by its automatic style
    // alone.
    ASSERT_TRUE(autoCheck.Create(L"e", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 10, 10), &wnd, 240));
    thread.m_pMainWnd = &wnd;
    thread.OnIdle(0);
    EXPECT_FALSE(disabled.IsWindowEnabled());
    EXPECT_TRUE(even.IsWindowEnabled());
    EXPECT_FALSE(odd.IsWindowEnabled());
    EXPECT_FALSE(lonely.IsWindowEnabled());    // no handler at all
    EXPECT_TRUE(autoCheck.IsWindowEnabled());  // needs none
    // thread is declared before wnd and outlives it, so its pointer is cleared while the window
    // still exists.
    thread.m_pMainWnd = NULL;
    wnd.DestroyWindow();
}

}  // namespace
