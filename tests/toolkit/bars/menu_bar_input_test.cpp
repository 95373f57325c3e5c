// Test runs alone: drives the menu bar with SendInput (Alt, arrows, mnemonics, clicks) in the focused frame and captures the screen.
#include <gtest/gtest.h>

#include "ExtBarContentExpandButton.h"
#include "MenuBarFrameSuite.h"
#include "CanvasTestSupport.h"
#include "PngWriter.h"

#include <algorithm>
#include <vector>

using namespace menubartest;
using controlstest::KeyEvent;
using controlstest::KeyPress;
using controlstest::LeftDown;
using controlstest::LeftUp;
using controlstest::MoveTo;

namespace {

void AltPlus(WORD wVk)
{
    KeyEvent(VK_MENU, false);
    KeyPress(wVk);
    KeyEvent(VK_MENU, true);
    PumpFor(40);
}

void AltAlone()
{
    KeyEvent(VK_MENU, false);
    KeyEvent(VK_MENU, true);
    PumpFor(40);
}

void Press(WORD wVk)
{
    KeyPress(wVk);
    PumpFor(40);
}

class MenuBarInput : public MenuBarFrameSuite {};

HWND g_hWndF10Frame = NULL;

TEST_F(MenuBarInput, ClickDropsTheMenuHoverSwitchesAndAnItemDeliversOnce)
{
    const CPoint ptFile = s_pFrame->ButtonScreenRect(0).CenterPoint();
    MoveTo(ptFile);
    LeftDown(ptFile);
    LeftUp(ptFile);
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    EXPECT_EQ(0, Tracked());
    ASSERT_NE(nullptr, FindOpenItem(kCmdNew));
    // Joined to its button: from its left edge, touching it (the menu's
    // window may take in the button's own area, where it draws the joint).
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() != NULL && OpenMenu()->IsAnimationFinished(); }));
    ASSERT_NE(nullptr, OpenMenu());
    CRect rcMenu;
    ::GetWindowRect(OpenMenu()->GetSafeHwnd(), &rcMenu);
    const CRect rcFile = s_pFrame->ButtonScreenRect(0);
    EXPECT_GE(rcMenu.top, rcFile.top - 1) << rcFile.top << " " << rcMenu.top;
    EXPECT_LE(rcMenu.top, rcFile.bottom + 1) << rcFile.bottom << " " << rcMenu.top;
    EXPECT_NEAR(rcFile.left, rcMenu.left, 1) << rcFile.left << " " << rcMenu.left;
    const CPoint ptEdit = s_pFrame->ButtonScreenRect(1).CenterPoint();
    MoveTo(CPoint(ptEdit.x - 3, ptEdit.y));
    MoveTo(ptEdit);
    EXPECT_TRUE(PumpUntil([] { return Tracked() == 1 && FindOpenItem(kCmdUndo) != NULL; }));
    // Keys pressed at once, while the new menu's opening may still run,
    // are not lost: the opening ends and the key is handled.
    Press(VK_DOWN);
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() != NULL && OpenMenu()->GetCurrentItemIndex() == 0; }));
    Press(VK_RETURN);
    // A loaded machine may take longer than a few pumps to deliver it; a
    // second delivery would come right after the first.
    PumpUntil([] { return s_pFrame->CountCommands(kCmdUndo) > 0; });
    PumpFor(60);
    EXPECT_EQ(1, s_pFrame->CountCommands(kCmdUndo));
    EXPECT_EQ(1, (int)s_pFrame->m_commands.size());
    EXPECT_EQ(nullptr, OpenMenu());
    EXPECT_EQ(-1, Tracked());
    EXPECT_FALSE(Bar().IsHotItemMode());
}

TEST_F(MenuBarInput, ClickOutsideClosesTheMenu)
{
    const CPoint ptView = s_pFrame->ButtonScreenRect(2).CenterPoint();
    MoveTo(ptView);
    LeftDown(ptView);
    LeftUp(ptView);
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    const CPoint ptOutside(520, 240);
    MoveTo(ptOutside);
    LeftDown(ptOutside);
    LeftUp(ptOutside);
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL; }));
    PumpFor(40);
    EXPECT_EQ(-1, Tracked());
    EXPECT_TRUE(s_pFrame->m_commands.empty());
}

TEST_F(MenuBarInput, AltAloneHighlightsTheFirstItemAndASecondAltLeaves)
{
    AltAlone();
    EXPECT_TRUE(PumpUntil([] { return Bar().IsHotItemMode(); }));
    EXPECT_EQ(0, Bar().GetHotItemIndex());
    EXPECT_NE(0u, Bar().GetButton(0)->GetStyle() & CExtBarButton::stylePressed);
    EXPECT_EQ(nullptr, OpenMenu());
    AltAlone();
    EXPECT_FALSE(Bar().IsHotItemMode());
    EXPECT_EQ(0u, Bar().GetButton(0)->GetStyle() & CExtBarButton::stylePressed);
}

TEST_F(MenuBarInput, ArrowsMoveTheHighlightWrappingAndEnterOpens)
{
    AltAlone();
    ASSERT_TRUE(PumpUntil([] { return Bar().IsHotItemMode(); }));
    Press(VK_LEFT);
    EXPECT_EQ(3, Bar().GetHotItemIndex());
    Press(VK_RIGHT);
    EXPECT_EQ(0, Bar().GetHotItemIndex());
    Press(VK_RIGHT);
    EXPECT_EQ(1, Bar().GetHotItemIndex());
    EXPECT_EQ(0u, Bar().GetButton(0)->GetStyle() & CExtBarButton::stylePressed);
    Press(VK_RETURN);
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    EXPECT_EQ(1, Tracked());
    EXPECT_FALSE(Bar().IsHotItemMode());
    // Right at the deepest level opens the next menu, Left at the top the
    // previous one.
    Press(VK_RIGHT);
    EXPECT_TRUE(PumpUntil([] { return Tracked() == 2 && FindOpenItem(kCmdGrid) != NULL; }));
    Press(VK_LEFT);
    EXPECT_TRUE(PumpUntil([] { return Tracked() == 1 && FindOpenItem(kCmdUndo) != NULL; }));
    // Escape closes the menu back to its item in hot-item mode; a second
    // Escape leaves that mode.
    Press(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL && Bar().IsHotItemMode(); }));
    EXPECT_EQ(1, Bar().GetHotItemIndex());
    Press(VK_ESCAPE);
    EXPECT_FALSE(Bar().IsHotItemMode());
    EXPECT_EQ(nullptr, OpenMenu());
    EXPECT_TRUE(s_pFrame->m_commands.empty());
}

TEST_F(MenuBarInput, EscapeInAClickedMenuReturnsToHotItemModeAndASecondEscapeLeaves)
{
    const CPoint ptView = s_pFrame->ButtonScreenRect(2).CenterPoint();
    MoveTo(ptView);
    LeftDown(ptView);
    LeftUp(ptView);
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    EXPECT_EQ(2, Tracked());
    Press(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL && Bar().IsHotItemMode(); }));
    EXPECT_EQ(2, Bar().GetHotItemIndex());
    EXPECT_NE(0u, Bar().GetButton(2)->GetStyle() & CExtBarButton::stylePressed);
    EXPECT_EQ(-1, Tracked());
    // Down opens the highlighted item's menu again.
    Press(VK_DOWN);
    EXPECT_TRUE(PumpUntil([] { return Tracked() == 2 && FindOpenItem(kCmdGrid) != NULL; }));
    Press(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() == NULL && Bar().IsHotItemMode(); }));
    Press(VK_ESCAPE);
    EXPECT_FALSE(Bar().IsHotItemMode());
    EXPECT_EQ(0u, Bar().GetButton(2)->GetStyle() & CExtBarButton::stylePressed);
    EXPECT_TRUE(s_pFrame->m_commands.empty());
}

// Whether the open menu's "&More" sub-menu (Edit's third item) is shown.
bool MoreSubMenuShown()
{
    CExtPopupMenuWnd* pMenu = OpenMenu();
    if (pMenu == NULL || pMenu->GetItemCount() < 3)
        return false;
    CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(2);
    return pSub != NULL && pSub->GetSafeHwnd() != NULL && ::IsWindowVisible(pSub->GetSafeHwnd());
}

TEST_F(MenuBarInput, EscapeInASubMenuClosesOnlyTheSubMenu)
{
    const CPoint ptEdit = s_pFrame->ButtonScreenRect(1).CenterPoint();
    MoveTo(ptEdit);
    LeftDown(ptEdit);
    LeftUp(ptEdit);
    ASSERT_TRUE(PumpUntil([] { return FindOpenItem(kCmdUndo) != NULL; }));
    MoveTo(CPoint(500, 240));
    // The access key of "&More" opens the sub-menu.
    Press('M');
    ASSERT_TRUE(PumpUntil(MoreSubMenuShown));
    Press(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return !MoreSubMenuShown(); }));
    PumpFor(60);
    EXPECT_NE(nullptr, FindOpenItem(kCmdUndo));
    EXPECT_EQ(1, Tracked());
    EXPECT_FALSE(Bar().IsHotItemMode());
    // Right opens the sub-menu again from its highlighted item; Escape
    // closes it, a second Escape the menu, back to hot-item mode.
    Press(VK_RIGHT);
    EXPECT_TRUE(PumpUntil(MoreSubMenuShown));
    Press(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return !MoreSubMenuShown(); }));
    EXPECT_EQ(1, Tracked());
    Press(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL && Bar().IsHotItemMode(); }));
    EXPECT_EQ(1, Bar().GetHotItemIndex());
    Press(VK_ESCAPE);
    EXPECT_FALSE(Bar().IsHotItemMode());
    EXPECT_TRUE(s_pFrame->m_commands.empty());
}

TEST_F(MenuBarInput, DownInHotItemModeOpensAndEscapeLeaves)
{
    AltAlone();
    ASSERT_TRUE(PumpUntil([] { return Bar().IsHotItemMode(); }));
    Press(VK_ESCAPE);
    EXPECT_FALSE(Bar().IsHotItemMode());
    AltAlone();
    ASSERT_TRUE(PumpUntil([] { return Bar().IsHotItemMode(); }));
    Press(VK_DOWN);
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    EXPECT_EQ(0, Tracked());
}

// The character that Alt+H makes (WM_SYSCHAR) must not reach the frame's
// default procedure, whose keyboard-menu command would close the menu.
TEST_F(MenuBarInput, AltWithMnemonicOpensItsMenu)
{
    KeyEvent(VK_MENU, false);
    KeyPress('H');
    const bool bOpened = PumpUntil([] { return OpenMenu() != NULL; }, 1000);
    const int nTracked = Tracked();
    const bool bAbout = FindOpenItem(kCmdAbout) != NULL;
    KeyEvent(VK_MENU, true);
    PumpFor(40);
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(3, nTracked);
    EXPECT_TRUE(bAbout);
    EXPECT_FALSE(Bar().IsHotItemMode());
}

TEST_F(MenuBarInput, AltWithTheMnemonicOfAnotherToolbarDeliversItsCommand)
{
    AltPlus('Z');
    PumpFor(60);
    EXPECT_EQ(1, s_pFrame->CountCommands(kCmdZoom));
    EXPECT_EQ(nullptr, OpenMenu());
    // No hot-item mode after Alt that was used with a key.
    EXPECT_FALSE(Bar().IsHotItemMode());
}

TEST_F(MenuBarInput, AltHeldWhileTypingNumericPadDigitsDoesNotEnterHotItemMode)
{
    KeyEvent(VK_MENU, false);
    KeyPress(VK_NUMPAD6);
    KeyPress(VK_NUMPAD5);
    KeyEvent(VK_MENU, true);
    PumpFor(60);
    EXPECT_FALSE(Bar().IsHotItemMode());
    EXPECT_EQ(nullptr, OpenMenu());
    // The next plain Alt works again.
    AltAlone();
    EXPECT_TRUE(PumpUntil([] { return Bar().IsHotItemMode(); }));
}

TEST_F(MenuBarInput, AltSpacePreparesAndOpensTheSystemMenu)
{
    s_pFrame->m_systemMenusPrepared.clear();
    AltPlus(VK_SPACE);
    PumpFor(60);
    ASSERT_EQ(1u, s_pFrame->m_systemMenusPrepared.size());
    EXPECT_EQ(s_pFrame->m_hWnd, s_pFrame->m_systemMenusPrepared[0]);
    EXPECT_NE(nullptr, OpenMenu());
    EXPECT_NE(0, Bar().m_nMenuBarMode & CExtMenuControlBar::modeSystemMenuTracked);
    CloseMenus();
}

TEST_F(MenuBarInput, ResizeLeavesHotItemModeAndClosesTheMenu)
{
    AltAlone();
    ASSERT_TRUE(PumpUntil([] { return Bar().IsHotItemMode(); }));
    s_pFrame->SetWindowPos(NULL, 0, 0, 530, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(30);
    EXPECT_FALSE(Bar().IsHotItemMode());
    Bar().CExtToolControlBar::TrackButtonMenu(1, true, false, true);
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    s_pFrame->SetWindowPos(NULL, 0, 0, 520, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL; }));
    EXPECT_EQ(-1, Tracked());
}

// What F10 brings to the frame, recorded by thread hooks: the key and menu
// messages, and whether a native menu showed (a native menu's modal loop
// sends WM_ENTERIDLE; the record then closes that menu).
struct F10Record {
    std::vector<CString> events;
    bool bNativeMenuShown = false;
};
F10Record* g_pF10Record = NULL;

bool IsNativeMenuShown()
{
    const HWND hWnd = ::FindWindowW(L"#32768", NULL);
    return hWnd != NULL && ::IsWindowVisible(hWnd);
}

void RecordF10Message(HWND hWnd, UINT nMessage, WPARAM wParam, bool bPosted)
{
    if (g_pF10Record == NULL || hWnd == NULL || (hWnd != g_hWndF10Frame && !::IsChild(g_hWndF10Frame, hWnd)))
        return;
    const wchar_t* pszName = NULL;
    switch (nMessage) {
    case WM_KEYDOWN: pszName = L"WM_KEYDOWN"; break;
    case WM_KEYUP: pszName = L"WM_KEYUP"; break;
    case WM_SYSKEYDOWN: pszName = L"WM_SYSKEYDOWN"; break;
    case WM_SYSKEYUP: pszName = L"WM_SYSKEYUP"; break;
    case WM_SYSCOMMAND: pszName = L"WM_SYSCOMMAND"; break;
    case WM_ENTERMENULOOP: pszName = L"WM_ENTERMENULOOP"; break;
    case WM_EXITMENULOOP: pszName = L"WM_EXITMENULOOP"; break;
    case WM_INITMENU: pszName = L"WM_INITMENU"; break;
    case WM_INITMENUPOPUP: pszName = L"WM_INITMENUPOPUP"; break;
    case WM_ENTERIDLE: pszName = L"WM_ENTERIDLE"; break;
    default: return;
    }
    if ((nMessage == WM_KEYDOWN || nMessage == WM_KEYUP || nMessage == WM_SYSKEYDOWN || nMessage == WM_SYSKEYUP) &&
        wParam != VK_F10)
        return;
    CString str;
    str.Format(L"%s%s(%#llx)", bPosted ? L"posted " : L"", pszName, (unsigned long long)wParam);
    if (g_pF10Record->events.empty() || g_pF10Record->events.back() != str || nMessage != WM_ENTERIDLE)
        g_pF10Record->events.push_back(str);
    if (nMessage == WM_ENTERIDLE || nMessage == WM_INITMENUPOPUP) {
        if (IsNativeMenuShown())
            g_pF10Record->bNativeMenuShown = true;
        if (nMessage == WM_ENTERIDLE)
            ::EndMenu();
    }
}

LRESULT CALLBACK F10SentHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION) {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        RecordF10Message(p->hwnd, p->message, p->wParam, false);
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

LRESULT CALLBACK F10PostedHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* p = reinterpret_cast<const MSG*>(lParam);
        RecordF10Message(p->hwnd, p->message, p->wParam, true);
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// F10 alone does what a tap of Alt does: the first item is highlighted, no
// menu drops. The frame's messages around it are recorded (printed); no
// native menu comes back onto the frame, none opens, the frame lives.
TEST_F(MenuBarInput, FunctionKeyTenHighlightsTheFirstItemAndLeavesNoNativeMenu)
{
    g_hWndF10Frame = s_pFrame->m_hWnd;
    const HHOOK hSent = ::SetWindowsHookExW(WH_CALLWNDPROC, F10SentHook, NULL, ::GetCurrentThreadId());
    const HHOOK hPosted = ::SetWindowsHookExW(WH_GETMESSAGE, F10PostedHook, NULL, ::GetCurrentThreadId());
    ASSERT_NE(hSent, (HHOOK)NULL);
    ASSERT_NE(hPosted, (HHOOK)NULL);
    for (int nRound = 1; nRound <= 3; nRound++) {
        F10Record record;
        g_pF10Record = &record;
        Press(VK_F10);
        PumpFor(150);
        const bool bHot = Bar().IsHotItemMode();
        const bool bOpen = OpenMenu() != NULL;
        const int nHotIndex = Bar().GetHotItemIndex();
        GUITHREADINFO gti = {};
        gti.cbSize = sizeof(gti);
        ::GetGUIThreadInfo(::GetCurrentThreadId(), &gti);
        const bool bNativeOpenNow = IsNativeMenuShown();
        CString strEvents;
        for (const CString& str : record.events)
            strEvents += L" " + str;
        std::printf("F10 round %d: hot-item mode %d (item %d), toolkit menu open %d, native menu shown %d, native menu "
                    "open after the key %d, menu-mode flags %#lx, frame menu %p, frame messages:%ls\n",
                    nRound, bHot ? 1 : 0, nHotIndex, bOpen ? 1 : 0, record.bNativeMenuShown ? 1 : 0,
                    bNativeOpenNow ? 1 : 0, (unsigned long)(gti.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE |
                                                                          GUI_SYSTEMMENUMODE)),
                    (void*)::GetMenu(s_pFrame->m_hWnd), (LPCWSTR)strEvents);
        EXPECT_EQ(NULL, ::GetMenu(s_pFrame->m_hWnd));
        EXPECT_TRUE(bHot);
        EXPECT_EQ(0, nHotIndex);
        EXPECT_FALSE(bOpen);
        EXPECT_FALSE(record.bNativeMenuShown);
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        PumpFor(60);
        g_pF10Record = NULL;
        EXPECT_FALSE(IsNativeMenuShown());
        EXPECT_EQ(nullptr, OpenMenu());
        EXPECT_FALSE(Bar().IsHotItemMode());
        EXPECT_TRUE(::IsWindow(s_pFrame->m_hWnd));
    }
    ::UnhookWindowsHookEx(hSent);
    ::UnhookWindowsHookEx(hPosted);
    // The bar still answers Alt afterwards.
    AltAlone();
    EXPECT_TRUE(PumpUntil([] { return Bar().IsHotItemMode(); }));
}

TEST_F(MenuBarInput, NarrowedBarPutsTheLastItemsIntoTheChevronAsSubMenus)
{
    CRect rcFrame;
    s_pFrame->GetWindowRect(&rcFrame);
    Bar().m_nMenuBarOptions &= BYTE(~CExtMenuControlBar::optionNoChevron);
    Bar().UpdateMenuBar(true);
    s_pFrame->SetWindowPos(NULL, 0, 0, 150, rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    s_pFrame->RecalcLayout();
    PumpFor(60);
    CExtBarContentExpandButton* pChevron = Bar().GetContentExpandButton();
    ASSERT_NE(nullptr, pChevron);
    std::vector<CString> hidden;
    for (INT_PTR i = 0; i < pChevron->m_arrHiddenButtons.GetSize(); i++) {
        CExtBarButton* pButton = pChevron->m_arrHiddenButtons[i];
        if (!pButton->IsSeparator())
            hidden.push_back(pButton->GetText());
    }
    ASSERT_FALSE(hidden.empty());
    // The last item is hidden first.
    EXPECT_EQ(CString(L"&Help"), hidden.back());
    const CPoint ptChevron = s_pFrame->ButtonScreenRect(Bar().GetButtonIndex(pChevron)).CenterPoint();
    MoveTo(ptChevron);
    LeftDown(ptChevron);
    LeftUp(ptChevron);
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    CExtPopupMenuWnd* pMenu = OpenMenu();
    // Every hidden item is a sub-menu of the chevron's menu, in bar order,
    // holding its own items.
    std::vector<CString> listed;
    int nHelp = -1;
    for (int i = 0; i < pMenu->GetItemCount(); i++) {
        if (pMenu->GetItemSubMenu(i) == NULL)
            continue;
        listed.push_back(pMenu->GetItemText(i));
        if (pMenu->GetItemText(i) == L"&Help")
            nHelp = i;
    }
    // (Items of the chevron's own may follow.)
    ASSERT_GE(listed.size(), hidden.size());
    EXPECT_TRUE(std::equal(hidden.begin(), hidden.end(), listed.begin()));
    ASSERT_GE(nHelp, 0);
    CExtPopupMenuWnd* pHelp = pMenu->GetItemSubMenu(nHelp);
    bool bAbout = false;
    for (int i = 0; i < pHelp->GetItemCount(); i++)
        bAbout = bAbout || pHelp->GetItemData(i).m_nCmdID == kCmdAbout;
    EXPECT_TRUE(bAbout);
    CloseMenus();
    s_pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width(), rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Bar().m_nMenuBarOptions |= CExtMenuControlBar::optionNoChevron;
    Bar().UpdateMenuBar(true);
    s_pFrame->RecalcLayout();
    PumpFor(40);
}

TEST_F(MenuBarInput, AltDoesNothingWhileAFocusedComboBoxIsDroppedDown)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(300, 100, 420, 220), s_pFrame,
                             501));
    combo.AddString(L"One");
    combo.AddString(L"Two");
    combo.SetFocus();
    combo.ShowDropDown(TRUE);
    PumpFor(40);
    ASSERT_NE(FALSE, combo.GetDroppedState());
    // The keys reach the combo box's list, not the frame: the bar is asked
    // directly, as the frame's hook would.
    MSG down = {s_pFrame->m_hWnd, WM_SYSKEYDOWN, VK_MENU, 0x20000001, 0, {0, 0}};
    MSG up = {s_pFrame->m_hWnd, WM_KEYUP, VK_MENU, LPARAM(0xC0000001), 0, {0, 0}};
    CExtMenuControlBar::g_bAltKeySpent = false;
    EXPECT_FALSE(Bar().TranslateKeyboardMessage(&down));
    EXPECT_FALSE(Bar().TranslateKeyboardMessage(&up));
    EXPECT_FALSE(Bar().IsHotItemMode());
    EXPECT_EQ(nullptr, OpenMenu());
    combo.ShowDropDown(FALSE);
    combo.DestroyWindow();
    PumpFor(20);
}

// A menu drawn joined to its button paints the join on the button's side
// only: its items stay on the menu (the join once covered them).
TEST_F(MenuBarInput, ADroppedMenuJoinedToItsButtonShowsItsItems)
{
    Bar().LeaveHotItemMode(true);
    Bar().CExtToolControlBar::TrackButtonMenu(0, true, false, true);
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL && OpenMenu()->IsAnimationFinished(); }));
    CExtPopupMenuWnd* pMenu = OpenMenu();
    CRect rcClient;
    pMenu->GetClientRect(&rcClient);
    mfctest::Canvas canvas(rcClient.Width(), rcClient.Height());
    pMenu->SendMessage(WM_PRINT, (WPARAM)canvas.Handle(), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    const CRect rcItem = pMenu->GetItemRect(0, true);
    int nDark = 0;
    for (int y = rcItem.top; y < rcItem.bottom; y++) {
        for (int x = rcItem.left; x < rcItem.right; x++) {
            const COLORREF clr = ::GetPixel(canvas.Handle(), x, y);
            nDark += GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 240 ? 1 : 0;
        }
    }
    EXPECT_LT(10, nDark) << "the first item's text is not on the menu";
    CloseMenus();
}

TEST_F(MenuBarInput, PictureOfIdleHotDroppedAndChevron)
{
    const CRect rcFrame = [] {
        CRect rc;
        s_pFrame->GetWindowRect(&rc);
        return rc;
    }();
    const int cx = rcFrame.Width(), cy = 150;
    mfctest::Canvas canvas(cx, cy * 4);
    // The frame's area of the screen (a narrowed frame: its own width, the
    // rest left white).
    auto Grab = [&](int nRow) {
        controlstest::UpdateNow(s_pFrame->m_hWnd);
        PumpFor(80);
        CRect rcNow;
        s_pFrame->GetWindowRect(&rcNow);
        const int cxNow = std::max(std::min(cx, rcNow.Width()), 1);
        const CRect rcRow(0, nRow * cy, cx, (nRow + 1) * cy);
        ::FillRect(canvas.Handle(), &rcRow, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        HDC hScreen = ::GetDC(NULL);
        ::BitBlt(canvas.Handle(), 0, nRow * cy, cxNow, cy, hScreen, rcFrame.left, rcFrame.top, SRCCOPY);
        ::ReleaseDC(NULL, hScreen);
    };
    Grab(0);
    AltAlone();
    PumpUntil([] { return Bar().IsHotItemMode(); });
    Grab(1);
    Bar().LeaveHotItemMode(true);
    Bar().CExtToolControlBar::TrackButtonMenu(0, true, false, true);
    PumpUntil([] { return OpenMenu() != NULL && OpenMenu()->IsAnimationFinished(); });
    Grab(2);
    CloseMenus();
    // The chevron: a bar with a chevron, narrowed.
    Bar().m_nMenuBarOptions &= BYTE(~CExtMenuControlBar::optionNoChevron);
    Bar().UpdateMenuBar(true);
    s_pFrame->SetWindowPos(NULL, 0, 0, 150, rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    s_pFrame->RecalcLayout();
    PumpFor(60);
    CExtBarContentExpandButton* pChevron = Bar().GetContentExpandButton();
    EXPECT_NE(nullptr, pChevron);
    Grab(3);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"bars", L"menu-bar.png"), canvas.Handle(), cx, cy * 4));
    s_pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width(), rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Bar().m_nMenuBarOptions |= CExtMenuControlBar::optionNoChevron;
    Bar().UpdateMenuBar(true);
    PumpFor(40);
}

// The "Close" item chosen from the dropped menu destroys the frame, bar
// and all, while the bar tracks: the tracking ends without the bar being
// touched again.
TEST(MenuBarClose, ChoosingCloseFromTheMenuEndsTrackingWithTheFrame)
{
    CMenuBarTestFrame* pFrame = new CMenuBarTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(60, 300, 460, 440), true, true, WS_POPUP | WS_SYSMENU));
    const HWND hWndFrame = pFrame->m_hWnd;
    ::SetForegroundWindow(hWndFrame);
    ::SetFocus(hWndFrame);
    PumpFor(60);
    const CPoint ptFile = pFrame->ButtonScreenRect(0).CenterPoint();
    MoveTo(ptFile);
    LeftDown(ptFile);
    LeftUp(ptFile);
    ASSERT_TRUE(PumpUntil([] { return FindOpenItem(kCmdClose) != NULL; }));
    MoveTo(CPoint(500, 500));
    PumpFor(60);
    // The access key of "&Close".
    Press('C');
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWndFrame); }));
    PumpFor(60);
    EXPECT_EQ(nullptr, OpenMenu());
    EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
    if (::IsWindow(hWndFrame))
        ::DestroyWindow(hWndFrame);
}

} // namespace
