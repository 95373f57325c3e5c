// Test runs alone: its top-level windows can be activated when another test program closes a window, and that activation brings thread objects the leak count would see.
// The push button through its messages: subclassing keeps the type while the
// window becomes owner drawn, check and style messages stay with the button,
// Enter and Space click, drop-down menus are tracked with the button's flags,
// tips wrap, icons are destroyed once, the printed pixels are the paint
// manager's push button, and buttons come and go without leaking.
#include <gtest/gtest.h>

#include "AfxDockBar.h"
#include "ExtButton.h"
#include "ExtToolControlBar.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerRecords.h"
#include "GdiObjectCount.h"
#include "RecordingPopupMenu.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <memory>
#include <vector>

using namespace controlstest;

namespace {

// A parent that counts the commands its children send.
class CButtonCommandParent : public CWnd {
public:
    // Keeps wParam whole, id and notification code together, along with the sender's handle, so
    // one comparison covers both words.
    std::vector<std::pair<UINT, HWND>> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Takes all commands, whatever their notification code, so a surplus notification shows up
        // in the count as well.
        if (message == WM_COMMAND) {
            m_commands.push_back({(UINT)wParam, (HWND)lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A recording menu that answers the chosen command 1234 from its own loop.
class CChoosingMenu : public menutest::CRecordingPopupMenu {
public:
    // Leaves the tracking in the shared record through the base class first, then reports the
    // choice, and deletes itself last. The object has to come from new, and no member may be
    // touched after the delete.
    bool TrackPopupMenu(UINT nTrackFlags, int x, int y, LPCRECT pRect, LPVOID pCookie, pCbPaintCombinedContent pCb,
                        UINT* pResultCmdID, bool bCookieIsObject) override
    {
        menutest::CRecordingPopupMenu::TrackPopupMenu(nTrackFlags, x, y, pRect, pCookie, pCb, pResultCmdID,
                                                      bCookieIsObject);
        // A caller that does not want the chosen command passes no pointer, and the choice is then
        // dropped.
        if (pResultCmdID != NULL)
            *pResultCmdID = 1234;
        delete this; // a menu that ran its own loop is gone when it returns
        return true;
    }
};

// Subclass procedure that answers the request for a popup menu with a CChoosingMenu. It is set on
// the parent, the window the button's menu commands go to.
LRESULT CALLBACK ChoosingSupplier(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (uMsg == CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu && wParam != 0) {
        auto* pData = reinterpret_cast<CExtPopupMenuWnd::InstantiatePopupMenuData*>(wParam);
        // Nobody frees the menu here: it deletes itself at the end of its TrackPopupMenu.
        pData->m_pResult = new CChoosingMenu;
        return 1;
    }
    // Other messages, and a request without data, go on down the subclass chain. Swallowing them
    // would cut the parent off from its own window procedure.
    return ::DefSubclassProc(hWnd, uMsg, wParam, lParam);
}

// Returns a 16 x 16 icon filled with one colour. The caller owns it and must destroy it or hand it
// to something that does.
HICON MakeIcon(COLORREF clr)
{
    HDC hScreen = ::GetDC(NULL);
    // Made for the screen and not for the memory DC: a new memory DC holds a monochrome bitmap,
    // and a bitmap compatible with it would have no colours.
    HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, 16, 16);
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hColor);
    RECT rc = {0, 0, 16, 16};
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(NULL, hScreen);
    // TRUE asks for an icon, for which the two hot spot values are ignored. CreateIconIndirect
    // copies both bitmaps, so they are deleted right afterwards. The colour bitmap had to be out
    // of its DC before this call.
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

// One button as a member, created by the test with the style it needs, in a parent that records
// commands. Most keys and clicks are given by direct calls, so no real input is needed.
class PushButton : public testing::Test {
protected:
    void SetUp() override
    {
        // The tool window style keeps the parent off the taskbar.
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent",
                                      WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 300, 200), NULL, 0));
        m_parent.ShowWindow(SW_SHOWNOACTIVATE);
        menutest::Recorded().Clear();
    }
    void TearDown() override
    {
        // A test may have destroyed the button already, as the toolbar test does; the handle is
        // then null and the call is skipped.
        if (m_button.GetSafeHwnd() != NULL)
            m_button.DestroyWindow();
        m_parent.DestroyWindow();
        PumpPending();
    }
    // The default rectangle gives a button of 100 x 30 pixels with id 100; the hit test and the
    // expected commands below count on these numbers. A failed ASSERT leaves only this helper.
    void CreateButton(LPCTSTR lpszText, DWORD dwStyle, const CRect& rc = CRect(10, 10, 110, 40))
    {
        ASSERT_TRUE(m_button.Create(lpszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwStyle, rc, &m_parent, 100));
        PumpPending();
    }
    // A key message as the thread's loop hands it to the button.
    BOOL Key(UINT message, WPARAM vk)
    {
        // The message is built by hand and never enters the queue, so the system's own key
        // handling takes no part. The result tells whether the button consumed the key.
        MSG msg = {m_button.GetSafeHwnd(), message, vk, 0, 0, {0, 0}};
        return m_button.PreTranslateMessage(&msg);
    }
    // Builds a menu with a single entry whose sub-menu holds the two commands. The button tracks
    // that sub-menu, so the tests expect two items and not the entry named Menu.
    void AttachMenu()
    {
        ASSERT_TRUE(m_button.m_menu.CreateMenu());
        CMenu sub;
        ASSERT_TRUE(sub.CreatePopupMenu());
        sub.AppendMenu(MF_STRING, 1234, L"Chosen");
        sub.AppendMenu(MF_STRING, 1235, L"Other");
        // After Detach the sub-menu belongs to m_menu and is destroyed with it; the local object
        // no longer has a handle to destroy.
        m_button.m_menu.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), L"Menu");
    }

    CButtonCommandParent m_parent;
    // Declared after the parent, so it is destructed before it.
    CExtButton m_button;
};

TEST_F(PushButton, SubclassingMakesTheWindowOwnerDrawnAndKeepsItsType)
{
    CreateButton(L"Default", BS_DEFPUSHBUTTON);
    // The low four bits hold the button type. Owner draw is a type too and takes the place of
    // BS_DEFPUSHBUTTON there, so the button has to remember the original type, which GetButtonType
    // returns.
    EXPECT_EQ((DWORD)BS_OWNERDRAW, m_button.GetStyle() & 0xF);
    EXPECT_EQ(BS_DEFPUSHBUTTON, m_button.GetButtonType());
    EXPECT_TRUE(m_button.IsDefault(true));
    EXPECT_TRUE(m_button.IsDefault(false));
    EXPECT_TRUE(m_button.IsPushButtonType());
    EXPECT_FALSE(m_button.IsCheckType());
    EXPECT_EQ((LRESULT)DLGC_DEFPUSHBUTTON, m_button.SendMessage(WM_GETDLGCODE));
    // CreateButton does not ask for this style, so it was added on the way.
    EXPECT_NE(0u, m_button.GetStyle() & WS_CLIPSIBLINGS);
}

TEST_F(PushButton, CheckAndStyleMessagesNeverReachTheSystemControl)
{
    CreateButton(L"Check", BS_AUTOCHECKBOX);
    EXPECT_EQ(BS_AUTOCHECKBOX, m_button.GetButtonType());
    m_button.SendMessage(BM_SETCHECK, 2);
    EXPECT_EQ(2, m_button.m_nCheck);
    EXPECT_EQ(2, (int)m_button.SendMessage(BM_GETCHECK));
    // The class still holds the system's own procedure, since subclassing replaces only the one of
    // the single window.
    const WNDPROC pfnSystem = (WNDPROC)::GetClassLongPtrW(m_button.GetSafeHwnd(), GCLP_WNDPROC);
    // Calling that procedure directly goes past the button. It answers 0 although the button says
    // 2, so the check state never arrived at the system control.
    EXPECT_EQ(0, (int)::CallWindowProcW(pfnSystem, m_button.GetSafeHwnd(), BM_GETCHECK, 0, 0));
    // Only the low four bits of the new style count as type. 0x1230 has none of them set, so the
    // type read back is BS_PUSHBUTTON without the extra bits.
    m_button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON | 0x1230, TRUE);
    EXPECT_EQ(BS_PUSHBUTTON, m_button.GetButtonType());
    // The new style changes the remembered type but must not overwrite owner draw in the window,
    // or the system would begin to paint the button itself.
    EXPECT_EQ((DWORD)BS_OWNERDRAW, m_button.GetStyle() & 0xF);
    EXPECT_EQ((LRESULT)(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON), m_button.SendMessage(WM_GETDLGCODE));
}

TEST_F(PushButton, EnterClicksOnceAndSpaceDownThenUpClicksOnce)
{
    CreateButton(L"Go", BS_PUSHBUTTON);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(Key(WM_KEYUP, VK_RETURN));
    // One command after both key messages: of the pair for Enter only one clicks, and the other is
    // consumed without effect.
    ASSERT_EQ(1u, m_parent.m_commands.size());
    // The high word 0 is BN_CLICKED, so the parent sees what a native button would send.
    EXPECT_EQ(MAKEWPARAM(100, 0), m_parent.m_commands[0].first);
    EXPECT_EQ(m_button.GetSafeHwnd(), m_parent.m_commands[0].second);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_SPACE));
    // Space works in two steps. The key going down only marks the button as pressed, and the
    // command follows when the key comes up.
    EXPECT_NE(0, m_button.m_nStateFlags & CExtButton::stateKeyPress);
    EXPECT_EQ(1u, m_parent.m_commands.size());
    EXPECT_TRUE(Key(WM_KEYUP, VK_SPACE));
    EXPECT_EQ(2u, m_parent.m_commands.size());
    // Both bits have to be gone, otherwise the button would keep its pressed look after the click.
    EXPECT_EQ(0, m_button.m_nStateFlags & (CExtButton::stateKeyPress | CExtButton::statePressed));
}

TEST_F(PushButton, EnterAndSpaceOnADisabledOrHiddenButtonAreEaten)
{
    CreateButton(L"Go", BS_PUSHBUTTON);
    m_button.EnableWindow(FALSE);
    // TRUE although nothing is clicked: the key is consumed and does not travel on to the dialog's
    // default handling.
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_SPACE));
    EXPECT_TRUE(Key(WM_KEYUP, VK_SPACE));
    // Enabled again before hiding, so that the second half tests the hidden state alone.
    m_button.EnableWindow(TRUE);
    m_button.ShowWindow(SW_HIDE);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(Key(WM_KEYUP, VK_SPACE));
    EXPECT_TRUE(m_parent.m_commands.empty());
}

TEST_F(PushButton, AMnemonicKeyUpClicksOnceUnlessHeldAtSubclassing)
{
    CreateButton(L"&Run", BS_PUSHBUTTON);
    EXPECT_TRUE(m_button.IsMnemonicKey('R', true));
    EXPECT_FALSE(m_button.IsMnemonicKey('X', true));
    EXPECT_TRUE(Key(WM_KEYUP, 'R'));
    EXPECT_EQ(1u, m_parent.m_commands.size());
    // The swallow bit a held key leaves: the next activation does nothing.
    m_button.m_nMnemonicFlags |= CExtButton::mnemonicSwallowNext;
    // The swallowed key still counts as handled, but the number of commands stays at 1.
    EXPECT_TRUE(Key(WM_KEYUP, 'R'));
    EXPECT_EQ(1u, m_parent.m_commands.size());
    // The bit works once: this key clicks again and brings the count to 2.
    EXPECT_TRUE(Key(WM_KEYUP, 'R'));
    EXPECT_EQ(2u, m_parent.m_commands.size());
}

TEST_F(PushButton, APlainButtonWithAMenuTracksItOnEveryClickWithItsFlagsAndCentre)
{
    CreateButton(L"Menu", BS_PUSHBUTTON);
    AttachMenu();
    menutest::ScopedMenuSupplier supplier(m_parent.GetSafeHwnd());
    // Any value that is easy to recognise will do; it has to arrive unchanged in the recorded
    // tracking.
    m_button.m_nMenuLeftAreaWidth = 7;
    // The second argument says whether the drop-down part was meant. Both calls pass false and
    // still open the menu, because the button is not split. They differ in the first argument,
    // which adds 0x40 to the flags of the second tracking.
    m_button.OnClick(false, false);
    m_button.OnClick(true, false);
    ASSERT_EQ(2u, menutest::Recorded().tracks.size());
    CRect rcWnd;
    m_button.GetWindowRect(&rcWnd);
    const auto& track = menutest::Recorded().tracks[0];
    EXPECT_EQ(4u | 0x20u, track.nFlags);
    EXPECT_EQ(rcWnd.CenterPoint().x, track.pt.x);
    EXPECT_EQ(rcWnd.CenterPoint().y, track.pt.y);
    EXPECT_EQ(7, track.nLeftAreaWidth);
    EXPECT_EQ(m_parent.GetSafeHwnd(), track.hWndCmdRecv);
    ASSERT_EQ(2u, track.items.size());
    EXPECT_EQ(1234u, track.items[0].nCmdId);
    EXPECT_EQ(4u | 0x20u | 0x40u, menutest::Recorded().tracks[1].nFlags);
    EXPECT_TRUE(m_parent.m_commands.empty());
    // The record also counts the menus still in existence, so 0 means that both were deleted after
    // their tracking.
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST_F(PushButton, InAToolbarDockedAtTheLeftTheMenuIsAlignedOneAndTheFrameGetsTheCommands)
{
    // The windows are nested as parent, dock bar, toolbar and button. CBRS_LEFT on the dock bar is
    // what makes this a bar docked at the left.
    CDockBar dockBar;
    ASSERT_TRUE(dockBar.Create(&m_parent, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0xE81C));
    CExtToolControlBar toolBar;
    ASSERT_TRUE(toolBar.CreateEx(0, AfxRegisterWndClass(0), L"Bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 150),
                                 &dockBar, 0xE800));
    // Created directly, since CreateButton would put the button into m_parent and not into the
    // toolbar.
    ASSERT_TRUE(m_button.Create(L"Menu", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(2, 2, 50, 30), &toolBar, 100));
    AttachMenu();
    m_button.m_nMenuTrackFlags = 4 | 0x100;
    menutest::ScopedMenuSupplier supplier(m_parent.GetSafeHwnd());
    m_button.OnClick(false, false);
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    // Of the flags 4 | 0x100 the alignment 4 is replaced by 1, 0x100 is kept, and 0x20 is added as
    // for a button outside a toolbar.
    EXPECT_EQ(1u | 0x100u | 0x20u, menutest::Recorded().tracks[0].nFlags);
    // The receiver is the outermost window, not the toolbar that is the button's direct parent.
    EXPECT_EQ(m_parent.GetSafeHwnd(), menutest::Recorded().tracks[0].hWndCmdRecv);
    // Destroyed from the inside out. The two bars are local and end with this function, so their
    // child must not be left for TearDown.
    m_button.DestroyWindow();
    toolBar.DestroyWindow();
    dockBar.DestroyWindow();
}

TEST_F(PushButton, ASplitButtonCommandsFromItsMainPartAndTracksFromItsDropDownPart)
{
    CreateButton(L"Split", BS_PUSHBUTTON);
    AttachMenu();
    m_button.m_nStateFlags |= CExtButton::stateSeparatedDropDown;
    menutest::ScopedMenuSupplier supplier(m_parent.GetSafeHwnd());
    m_button.OnClick(false, false);
    EXPECT_EQ(1u, m_parent.m_commands.size());
    EXPECT_TRUE(menutest::Recorded().tracks.empty());
    m_button.OnClick(false, true);
    EXPECT_EQ(1u, m_parent.m_commands.size());
    EXPECT_EQ(1u, menutest::Recorded().tracks.size());
    // With a button 100 pixels wide, x = 88 is still the main part and x = 95 the drop-down part.
    // x = 100 is already outside, because the right edge of a rectangle does not belong to it.
    EXPECT_EQ(CExtButton::partDropDown, m_button.HitTestPart(CPoint(95, 10)));
    EXPECT_EQ(CExtButton::partMain, m_button.HitTestPart(CPoint(88, 10)));
    EXPECT_EQ(CExtButton::partNone, m_button.HitTestPart(CPoint(100, 10)));
}

TEST_F(PushButton, WithAdoptCommandTheChosenCommandBecomesTheIdAndIsSent)
{
    CreateButton(L"Adopt", BS_PUSHBUTTON);
    AttachMenu();
    // This makes the button wait for the chosen command instead of leaving it to the menu, which
    // is why the test needs a menu that gives an answer.
    m_button.SetAdoptMenuCommand(true);
    ::SetWindowSubclass(m_parent.GetSafeHwnd(), &ChoosingSupplier, 7, 0);
    m_button.OnClick(false, false);
    ::RemoveWindowSubclass(m_parent.GetSafeHwnd(), &ChoosingSupplier, 7);
    // The supplier is removed before this line, so a failing ASSERT cannot leave it on the parent.
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    // The usual 4 | 0x20 with 0x280 added, which the trackings without adoption do not carry.
    EXPECT_EQ(4u | 0x20u | 0x280u, menutest::Recorded().tracks[0].nFlags);
    // The id was 100 before the click. It changes before the command is recorded, which therefore
    // carries 1234 as well.
    EXPECT_EQ(1234, m_button.GetDlgCtrlID());
    ASSERT_EQ(1u, m_parent.m_commands.size());
    EXPECT_EQ(MAKEWPARAM(1234, 0), m_parent.m_commands[0].first);
}

TEST_F(PushButton, ATipWithACarriageReturnWrapsAt250Pixels)
{
    CreateButton(L"Tip", BS_PUSHBUTTON);
    m_button.m_nTipStyle = 0;
    m_button.SetTipText(L"One line", true);
    ASSERT_NE((HWND)NULL, m_button.m_wndToolTip.GetSafeHwnd());
    // -1 is the tooltip's answer when no maximum width is set; the text then stays on one line.
    EXPECT_EQ(-1, (int)m_button.m_wndToolTip.SendMessage(TTM_GETMAXTIPWIDTH));
    m_button.SetTipText(L"Two\r\nlines", true);
    // A tooltip breaks its text into lines only when it has a maximum width, so the width has to
    // be set for the line break to show.
    EXPECT_EQ(250, (int)m_button.m_wndToolTip.SendMessage(TTM_GETMAXTIPWIDTH));
    // The second text replaces the first one of the same tool and adds no other.
    EXPECT_EQ(1, m_button.m_wndToolTip.GetToolCount());
    EXPECT_TRUE(m_button.m_bTipsActive);
}

TEST_F(PushButton, TheSameIconHandleGivenTwiceIsDestroyedOnce)
{
    CreateButton(L"Icon", BS_PUSHBUTTON);
    // Counted before the icon is made, so that the final comparison covers both icons of this
    // test.
    const int nIconsBefore = qlmtest::CountUserObjects().nIcons;
    HICON hIcon = MakeIcon(RGB(200, 0, 0));
    // The same handle serves as normal and as hover icon. The button takes it over, so the test
    // must not destroy it, and the button has to notice that the two are one.
    m_button.SetIcon(hIcon, hIcon);
    EXPECT_FALSE(m_button.m_icon.IsEmpty());
    EXPECT_NE(0u, m_button.m_icon.m_dwFlags & CExtCmdIcon::flagHoverSupplied);
    // Another icon made now may get the freed handle back: it must live.
    HICON hOther = MakeIcon(RGB(0, 200, 0));
    ICONINFO info = {};
    // Succeeds only for an icon that still exists. It also hands out copies of both bitmaps, which
    // the caller has to delete.
    EXPECT_TRUE(::GetIconInfo(hOther, &info));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(hOther);
    // The button still holds its icon, yet the count is back at its start, so it keeps no icon
    // handle of its own.
    EXPECT_EQ(nIconsBefore, qlmtest::CountUserObjects().nIcons);
}

// One look of the button: the style to create it with, the state to force on it, and the name
// under which it is reported.
struct PaintCase {
    const char* name;
    DWORD dwStyle;
    BYTE nStateFlags;
    // 0 means that no part is pressed. For partDropDown the test also attaches a menu and splits
    // the button.
    int nPressedPart;
    bool bDisabled;
    bool bFocus;
};

class PushButtonPixels : public PushButton, public testing::WithParamInterface<PaintCase> {};

// The printed button equals the paint manager's push button drawn with the
// record the state asks for, over the face colour.
TEST_P(PushButtonPixels, PrintedPixelsEqualThePaintManagersPushButton)
{
    const PaintCase& c = GetParam();
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    CreateButton(L"Button", c.dwStyle);
    if (c.nPressedPart == CExtButton::partDropDown) {
        AttachMenu();
        m_button.m_nStateFlags |= CExtButton::stateSeparatedDropDown;
    }
    m_button.m_nStateFlags |= c.nStateFlags;
    m_button.m_nPressedPart = c.nPressedPart;
    if (c.bDisabled)
        m_button.EnableWindow(FALSE);
    if (c.bFocus) {
        // SetFocus needs an active window above the button to have the wanted effect, so the
        // parent is activated first.
        m_parent.SetActiveWindow();
        m_button.SetFocus();
        m_button.m_nStateFlags |= c.nStateFlags; // focus changes cancel transient states
        m_button.m_nPressedPart = c.nPressedPart;
    }
    PumpPending();
    // Read from the system and not taken from the case, so the expected picture follows the focus
    // the button really has.
    const bool bFocused = ::GetFocus() == m_button.GetSafeHwnd();
    auto printed = PrintClientCanvas(m_button.GetSafeHwnd());

    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CRect rc;
    m_button.GetClientRect(&rc);
    // The canvas starts out in the face colour, because the paint manager need not cover each
    // pixel, for instance at the corners.
    mfctest::Canvas expected(rc.Width(), rc.Height(), pPM->GetColor(1000, &m_button));
    HFONT hFont = m_button.GetButtonFont();
    LOGFONTW lf = {};
    ::GetObjectW(hFont, sizeof lf, &lf);
    HFONT hBold = NULL;
    // A default button is drawn in bold. A font of weight 400 is raised to 700, while one that is
    // bold already is used as it is.
    if ((c.dwStyle & 0xF) == BS_DEFPUSHBUTTON && lf.lfWeight < FW_BOLD) {
        lf.lfWeight = FW_BOLD;
        // Only this font belongs to the test. hBold stays NULL otherwise, and the button's own
        // font is not deleted.
        hBold = ::CreateFontIndirectW(&lf);
        hFont = hBold;
    }
    const bool bHover = (c.nStateFlags & CExtButton::stateHover) != 0;
    const bool bPressed = (c.nStateFlags & CExtButton::statePressed) != 0;
    // The text must be the one given to CreateButton, and the values here and below must match
    // what the button puts into its own record. A changed default in the button shows up as
    // different pixels in this test.
    CExtPaintManager::PushButtonPaintData data(&m_button, true, rc, L"Button", &m_button.m_icon, false, bHover,
                                               bPressed, false, !c.bDisabled, true, bFocused,
                                               (c.dwStyle & 0xF) == BS_DEFPUSHBUTTON, 1 | 8, hFont,
                                               c.nPressedPart == CExtButton::partDropDown, 0, false);
    data.m_nIconAlign = 8;
    data.m_rcContentPadding = CRect(1, 1, 1, 1);
    data.m_rcIconMargins = CRect(3, 3, 3, 3);
    data.m_rcTextMargins = CRect(3, 3, 3, 3);
    data.m_nFocusMode = 0;
    data.m_bSeparatedDropDown = c.nPressedPart == CExtButton::partDropDown;
    // The record is built with the press on the main part. If the drop-down part is pressed, the
    // press is moved there, so that just one of the two parts is drawn sunken.
    if (c.nPressedPart == CExtButton::partDropDown && bPressed) {
        data.m_bDropDownPressed = true;
        data.m_bPressed = false;
    }
    // The record refers to the font, so the bold one may be deleted only after this call.
    pPM->PaintPushButton(expected.DC(), data);
    if (hBold != NULL)
        ::DeleteObject(hBold);

    // All differing pixels are counted instead of stopping at the first. The total tells a shifted
    // line of text from a wrong background.
    int nDifferent = 0;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x)
            nDifferent += printed->Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(0, nDifferent) << c.name;
}

// The last argument turns the case name into a part of the test's name. Names therefore have to be
// unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, PushButtonPixels,
    testing::Values(PaintCase{"normal", BS_PUSHBUTTON, 0, 0, false, false},
                    PaintCase{"default", BS_DEFPUSHBUTTON, 0, 0, false, false},
                    PaintCase{"disabled", BS_PUSHBUTTON, 0, 0, true, false},
                    PaintCase{"hovered", BS_PUSHBUTTON, CExtButton::stateHover, 0, false, false},
                    PaintCase{"pressed", BS_PUSHBUTTON, CExtButton::stateHover | CExtButton::statePressed, 1, false,
                              false},
                    PaintCase{"focused", BS_PUSHBUTTON, 0, 0, false, true},
                    PaintCase{"dropDownPressed", BS_PUSHBUTTON, CExtButton::stateHover | CExtButton::statePressed, 2,
                              false, false}),
    [](const testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

TEST_F(PushButton, TwoHundredBusyButtonsComeAndGoWithoutLeaking)
{
    // Each round takes a button through creation, icons, menu, tip, cursor, painting and
    // destruction. The ASSERT inside leaves only the lambda, which works because it returns
    // nothing.
    auto round = [this]() {
        CExtButton* pButton = new CExtButton;
        ASSERT_TRUE(pButton->Create(L"&Busy", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40),
                                    &m_parent, 101));
        // Four different icons are made in each round and not destroyed here, since the button
        // takes them over. One it forgot would show up once per round.
        pButton->SetIcon(MakeIcon(RGB(1, 2, 3)), MakeIcon(RGB(4, 5, 6)), MakeIcon(RGB(7, 8, 9)),
                         MakeIcon(RGB(10, 11, 12)));
        pButton->m_menu.CreatePopupMenu();
        pButton->m_menu.AppendMenu(MF_STRING, 1, L"One");
        pButton->m_nTipStyle = 0;
        pButton->SetTipText(L"Tip\r\ntext", true);
        // IDC_HAND is a small resource number dressed up as a pointer, so the cast to int loses
        // nothing.
        pButton->SetCursor((int)(UINT_PTR)IDC_HAND);
        // Paints within the round, so that what the painting allocates is part of the count.
        pButton->UpdateWindow();
        pButton->DestroyWindow();
        delete pButton;
        // Messages still queued for the destroyed windows are worked off before the next round or
        // the final count.
        PumpPending();
    };
    ExpectRoundsLeaveNothingBehind(round);
}

} // namespace
