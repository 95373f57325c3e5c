// The status bar and prompts: indicator panes, key indicators at idle, the
// message pane's texts, pane stretching, and the frame's menu updates.
#include <gtest/gtest.h>
#include "FrameTestSupport.h"
#include "FrameworkTestIds.h"
#include <afxext.h>
#include <functional>
#include <string>
#include <vector>

using mfctest::RunIdle;

namespace {

// Reads what the native control displays, which can differ from the text CStatusBar keeps for the
// pane: a disabled indicator shows nothing but keeps its text.
std::wstring NativePaneText(CStatusBar& bar, int nIndex)
{
    WCHAR szText[256] = {};
    const LRESULT nLength = ::SendMessageW(bar.m_hWnd, SB_GETTEXTLENGTHW, nIndex, 0);
    // SB_GETTEXTW takes no buffer size, so the length is checked first. Only the low word is the
    // length. Up to 254 characters are read, and a longer text gives the marker instead.
    if (LOWORD(nLength) >= 255)
        return L"<too long>";
    ::SendMessageW(bar.m_hWnd, SB_GETTEXTW, nIndex, (LPARAM)szText);
    return szText;
}

// Measures with the bar's own font on a screen device context, so the expected widths follow the
// machine's fonts instead of fixed numbers.
int TextWidth(CStatusBar& bar, LPCTSTR lpszText)
{
    CClientDC dc(NULL);
    HFONT hFont = (HFONT)bar.SendMessage(WM_GETFONT);
    // WM_GETFONT returns null when the control uses the system font; the default GUI font then
    // stands in. The old font is selected back before the device context goes.
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hFont != NULL ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {};
    ::GetTextExtentPoint32W(dc.m_hDC, lpszText, (int)wcslen(lpszText), &size);
    ::SelectObject(dc.m_hDC, hOld);
    return size.cx;
}

// The message pane (ID_SEPARATOR) is at index 2 and Caps Lock at index 3; the tests below use
// those indexes directly. With the separator away from the front, no pane stretches.
const UINT kIndicators[] = {ID_TEST_PANE_FIRST, ID_TEST_PANE_SECOND, ID_SEPARATOR,
                            ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Pairs a frame with its bar. The frame is a heap object that deletes itself when its window is
// destroyed, so tests end with DestroyWindow and not delete. The bar is a member and outlives its
// window.
struct StatusFrame {
    CFrameWnd* pFrame = NULL;
    CStatusBar bar;
    // nCount must match the array behind pIds; the defaults belong together.
    void Make(const UINT* pIds = kIndicators, int nCount = 6, int cx = 600)
    {
        pFrame = mfctest::NewTestFrame(cx, 300);
        ASSERT_NE(nullptr, pFrame);
        ASSERT_TRUE(bar.Create(pFrame));
        ASSERT_TRUE(bar.SetIndicators(pIds, nCount));
        // Lays the bar out in the frame, so positions and sizes are settled before a test reads
        // them.
        pFrame->RecalcLayout();
    }
};

TEST(StatusBar, IndicatorsTakeTheirWidthsAndOnlyAFrontMessagePaneStretches)
{
    StatusFrame f;
    f.Make();
    CStatusBar& bar = f.bar;
    EXPECT_EQ(AFX_IDW_STATUS_BAR, bar.GetDlgCtrlID());
    EXPECT_EQ((DWORD)CBRS_BOTTOM, bar.GetBarStyle());
    EXPECT_EQ(6, bar.GetCount());
    // The separator's width is a quarter of the screen, for example 480 on a screen 1920 wide. The
    // key indicators are as wide as their texts.
    struct Expected {
        UINT nID;
        int cxWidth;
    } expected[] = {{ID_TEST_PANE_FIRST, 0},
                    {ID_TEST_PANE_SECOND, 0},
                    {ID_SEPARATOR, ::GetSystemMetrics(SM_CXSCREEN) / 4},
                    {ID_INDICATOR_CAPS, TextWidth(bar, L"CAP")},
                    {ID_INDICATOR_NUM, TextWidth(bar, L"NUM")},
                    {ID_INDICATOR_SCRL, TextWidth(bar, L"SCRL")}};
    for (int i = 0; i < 6; i++) {
        UINT nID, nStyle;
        int cxWidth;
        bar.GetPaneInfo(i, nID, nStyle, cxWidth);
        EXPECT_EQ(expected[i].nID, nID) << i;
        EXPECT_EQ(expected[i].cxWidth, cxWidth) << i;
        EXPECT_EQ(0u, nStyle & SBPS_STRETCH) << i;
        // The lookup by ID must lead back to the same index; an ID that is in no pane gives -1, as
        // checked after the loop.
        EXPECT_EQ(i, bar.CommandToIndex(nID)) << i;
    }
    EXPECT_EQ(-1, bar.CommandToIndex(999));
    EXPECT_STREQ(L"CAP", (LPCTSTR)bar.GetPaneText(3));
    EXPECT_GT(bar.CalcFixedLayout(TRUE, TRUE).cy, 10);
    EXPECT_EQ(32767, bar.CalcFixedLayout(TRUE, TRUE).cx);
    f.pFrame->DestroyWindow();

    // In front, the message pane loses its borders and takes the room left.
    const UINT frontIds[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    StatusFrame g;
    g.Make(frontIds, 2, 1200);
    // Compared for equality, so no further style may be set on the pane.
    EXPECT_EQ((UINT)(SBPS_NOBORDERS | SBPS_STRETCH), g.bar.GetPaneStyle(0));
    // SB_GETPARTS fills in the right edge of each part, not its width. The last edge must meet the
    // client width, and the first must lie beyond the quarter-screen width the pane would have
    // without stretching.
    int rights[2] = {};
    ::SendMessageW(g.bar.m_hWnd, SB_GETPARTS, 2, (LPARAM)rights);
    CRect rectClient;
    g.bar.GetClientRect(&rectClient);
    EXPECT_EQ(rectClient.Width(), rights[1]);
    EXPECT_GT(rights[0], ::GetSystemMetrics(SM_CXSCREEN) / 4 + 10);
    g.pFrame->DestroyWindow();
}

TEST(StatusBar, TheCapsIndicatorShowsOnlyWhileCapsLockIsOn)
{
    StatusFrame f;
    f.Make();
    f.pFrame->ShowWindow(SW_SHOWNA);
    // The full key table is saved and put back at the end, so the changed Caps Lock state does not
    // carry over to later tests on this thread.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    BYTE changed[256];
    memcpy(changed, keys, sizeof changed);
    // The low bit is the toggle state, so 1 means switched on without the key being held down.
    changed[VK_CAPITAL] = 1;
    ::SetKeyboardState(changed);
    // Key indicators are updated at idle, so the new state shows only after this call.
    RunIdle(f.pFrame);
    EXPECT_EQ(L"CAP", NativePaneText(f.bar, 3));
    EXPECT_EQ(0u, f.bar.GetPaneStyle(3) & SBPS_DISABLED);
    changed[VK_CAPITAL] = 0;
    ::SetKeyboardState(changed);
    RunIdle(f.pFrame);
    EXPECT_EQ(L"", NativePaneText(f.bar, 3));
    EXPECT_TRUE(f.bar.GetPaneStyle(3) & SBPS_DISABLED);
    // The pane keeps its text for when the key comes on again.
    EXPECT_STREQ(L"CAP", (LPCTSTR)f.bar.GetPaneText(3));
    ::SetKeyboardState(keys);
    f.pFrame->DestroyWindow();
}

// A bar that draws its panes itself shows what their texts and styles say
// only once it paints: a pane whose look changes (a key indicator turned off
// by the idle update, a new text) is repainted then, not at the next resize.
TEST(StatusBar, APaneWhoseLookChangesIsRepainted)
{
    StatusFrame f;
    f.Make();
    f.pFrame->ShowWindow(SW_SHOWNA);
    f.pFrame->UpdateWindow();
    // The rows share one bar and run in order: the second clears the disabled bit that the first
    // has set, which makes it a real change.
    struct Case {
        const char* what;
        std::function<void(CStatusBar&)> change;
        int nIndex;
    } cases[] = {
        {"turned off", [](CStatusBar& bar) { bar.SetPaneStyle(3, bar.GetPaneStyle(3) | SBPS_DISABLED); }, 3},
        {"turned on", [](CStatusBar& bar) { bar.SetPaneStyle(3, bar.GetPaneStyle(3) & ~SBPS_DISABLED); }, 3},
        {"a new text", [](CStatusBar& bar) { bar.SetPaneText(1, L"Tasks: 2"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Paints whatever is pending, so that an update region found later comes from the change
        // alone.
        f.bar.UpdateWindow();
        ASSERT_FALSE(::GetUpdateRect(f.bar.m_hWnd, NULL, FALSE)) << "the bar had a paint pending";
        c.change(f.bar);
        CRect rectPane;
        f.bar.GetItemRect(c.nIndex, &rectPane);
        ASSERT_FALSE(rectPane.IsRectEmpty());
        // GetUpdateRgn fills an existing region, so an empty one is made first.
        CRgn update;
        update.CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(f.bar.m_hWnd, (HRGN)update.m_hObject, FALSE);
        // Tests the centre of the pane, so the bar may invalidate just that pane or a larger area.
        EXPECT_TRUE(update.PtInRegion(rectPane.CenterPoint())) << "the pane is not repainted";
    }
    f.pFrame->DestroyWindow();
}

TEST(Prompts, MessageStringsGoToTheMessagePane)
{
    StatusFrame f;
    f.Make();
    CFrameWnd* pFrame = f.pFrame;
    // The frame asked for the idle prompt when it was made.
    mfctest::PumpPending();
    EXPECT_EQ(L"Ready", NativePaneText(f.bar, 2));

    // A row gives either a string ID with no text or a text with ID 0. The last row expects the
    // pane to be emptied, not left with the previous prompt.
    struct Case {
        WPARAM wParam;
        LPCTSTR lpszText;
        const wchar_t* expected;
    } cases[] = {
        {ID_TEST_OPEN, NULL, L"Opens a file"},
        {0, L"Copying 3 files", L"Copying 3 files"},
        {AFX_IDS_IDLEMESSAGE, NULL, L"Ready"},
        {ID_TEST_NOHANDLER, NULL, L""},
    };
    // WM_SETMESSAGESTRING returns the ID that was set before, so each row checks the one ahead of
    // it. After the direct text, for instance, the idle row must get 0 back.
    UINT nLast = AFX_IDS_IDLEMESSAGE;
    for (const Case& c : cases) {
        const LRESULT nPrevious = pFrame->SendMessage(WM_SETMESSAGESTRING, c.wParam, (LPARAM)c.lpszText);
        EXPECT_EQ((LRESULT)nLast, nPrevious);
        nLast = (UINT)c.wParam;
        EXPECT_EQ(std::wstring(c.expected), NativePaneText(f.bar, 2));
        CString strText;
        // The window text of the bar must follow the message pane as well.
        f.bar.GetWindowText(strText);
        EXPECT_STREQ(c.expected, (LPCTSTR)strText);
    }
    pFrame->SetMessageText(L"Direct");
    EXPECT_EQ(L"Direct", NativePaneText(f.bar, 2));
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(L"Ready", NativePaneText(f.bar, 2));
    // The other panes keep their own texts.
    EXPECT_EQ(L"", NativePaneText(f.bar, 0));

    // A frame inside this one without a status bar of its own shows nothing.
    CFrameWnd* pChild = new CFrameWnd;
    ASSERT_TRUE(pChild->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pFrame));
    EXPECT_EQ(nullptr, pChild->GetMessageBar());
    pChild->SetMessageText(L"Not shown");
    // The prompt given to the inner frame must not end up in the outer frame's pane.
    EXPECT_EQ(L"Ready", NativePaneText(f.bar, 2));

    // System commands and the menu closing.
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(SC_CLOSE, MF_SYSMENU), (LPARAM)::GetSystemMenu(pFrame->m_hWnd, FALSE));
    // Read with no message pump in between, so the prompt has to be set before SendMessage
    // returns.
    EXPECT_EQ(L"Closes the window", NativePaneText(f.bar, 2));
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(SC_RESTORE, MF_SYSMENU), (LPARAM)::GetSystemMenu(pFrame->m_hWnd, FALSE));
    EXPECT_EQ(L"Restores the window to its normal size", NativePaneText(f.bar, 2));
    // Flags of 0xFFFF with no menu handle are how Windows reports that the menu has closed; the
    // idle prompt then comes back.
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(L"Ready", NativePaneText(f.bar, 2));
    pFrame->DestroyWindow();
}

TEST(StatusBar, ASizingFrameGetsASizeGrip)
{
    // The sizing border is what makes the bar add the grip.
    CFrameWnd* pFrame = mfctest::NewTestFrame(400, 300, WS_POPUP | WS_THICKFRAME);
    ASSERT_NE(nullptr, pFrame);
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    EXPECT_TRUE(bar.GetStyle() & SBARS_SIZEGRIP);
    pFrame->DestroyWindow();
}

// A frame with update handlers for its menu.
class CMenuFrame : public CFrameWnd {
public:
    void OnOpen() {}
    void OnUpdateText(CCmdUI* pCmdUI) { pCmdUI->SetText(L"Changed"); }
    DECLARE_MESSAGE_MAP()
};

// ID_TEST_NOHANDLER has no entry, which is why it is grayed when the popup opens. ID_TEST_TEXT has
// a command handler and an update handler.
BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_OPEN, OnOpen)
    ON_COMMAND(ID_TEST_TEXT, OnOpen)
    ON_UPDATE_COMMAND_UI(ID_TEST_TEXT, OnUpdateText)
END_MESSAGE_MAP()

TEST(FrameMenus, OpeningAPopupGraysHandlerlessCommandsAndRunsUpdateHandlers)
{
    CMenuFrame* pFrame = new CMenuFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_FRAME));
    HMENU hFile = ::GetSubMenu(pFrame->m_hMenuDefault, 0);
    // Sent by hand in place of opening the menu. The high word of lParam says whether it is the
    // system menu, FALSE here.
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, MAKELPARAM(0, FALSE));
    EXPECT_FALSE(::GetMenuState(hFile, ID_TEST_OPEN, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(hFile, ID_TEST_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED);
    WCHAR szText[64] = {};
    ::GetMenuStringW(hFile, ID_TEST_TEXT, szText, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"Changed", szText);
    // The system menu is left alone.
    HMENU hSystem = ::GetSystemMenu(pFrame->m_hWnd, FALSE);
    // Taken before the message, since the test asks for no change and not for a particular state.
    const UINT nCloseState = ::GetMenuState(hSystem, SC_CLOSE, MF_BYCOMMAND);
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hSystem, MAKELPARAM(0, TRUE));
    EXPECT_EQ(nCloseState, ::GetMenuState(hSystem, SC_CLOSE, MF_BYCOMMAND));
    // Without automatic enabling nothing is grayed for lack of a handler.
    ::EnableMenuItem(hFile, ID_TEST_NOHANDLER, MF_BYCOMMAND | MF_ENABLED);
    // The first pass grayed the item, so it has been enabled again; otherwise the old gray state
    // would still be there to read.
    pFrame->m_bAutoMenuEnable = FALSE;
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, MAKELPARAM(0, FALSE));
    EXPECT_FALSE(::GetMenuState(hFile, ID_TEST_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED);
    pFrame->DestroyWindow();
}

} // namespace
