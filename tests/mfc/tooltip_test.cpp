// The shared tooltip of windows with tooltips enabled: mouse moves over a
// control add its tool, moves elsewhere remove it, texts allocated by hit
// tests reach the tip before the framework frees them.
// Test runs alone: it checks the foreground window, the focus or the capture.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <stdlib.h>
#include <wchar.h>

namespace {

// Supplies tip text in two ways. By default the hit test leaves a callback and the tip asks
// through OnNeedText; with heapText set, the hit test itself hands over an allocated string.
class CTipHost : public CWnd {
public:
    BOOL heapText = FALSE;
    UINT_PTR askedFor = 0;
    BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMTTDISPINFOW* pInfo = (NMTTDISPINFOW*)pNMHDR;
        askedFor = pNMHDR->idFrom;
        // A literal lives as long as the program, so the pointer stays valid after the handler
        // returns. The cast only satisfies the field's type.
        pInfo->lpszText = const_cast<LPWSTR>(L"From the map");
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        const INT_PTR nHit = CWnd::OnToolHitTest(point, pTI);
        if (nHit != -1 && heapText) {
            // Ownership passes to the framework, so the block must come from the C heap. Sixteen
            // zeroed characters hold the eight of the text and its terminator. A miss (-1)
            // allocates nothing, as nobody would free it.
            pTI->lpszText = (LPWSTR)calloc(16, sizeof(wchar_t));
            wcscpy(pTI->lpszText, L"Heap tip");
        }
        return nHit;
    }
};

BEGIN_MESSAGE_MAP(CTipHost, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedText)
END_MESSAGE_MAP()

MSG MouseMoveAt(HWND hWnd, int x, int y)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = WM_MOUSEMOVE;
    // MSG.pt holds screen coordinates. The host's corner is at (100, 100) and it has no border, so
    // 115, 115 is client point (15, 15), inside the button; 350, 250 is (250, 150), over the bare
    // host.
    msg.pt.x = x;
    msg.pt.y = y;
    return msg;
}

TEST(ToolTips, HitToolIsAddedToTheSharedTipAndRemovedWhenTheMouseLeaves)
{
    for (BOOL heapText : {FALSE, TRUE}) {
        CTipHost host;
        host.heapText = heapText;
        ASSERT_TRUE(host.CreateEx(0, NULL, L"tips", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, NULL, NULL));
        host.SetForegroundWindow();
        CWnd button;
        ASSERT_TRUE(button.Create(L"BUTTON", L"Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 60, 30), &host, 1001));
        host.EnableToolTips(TRUE);
        AFX_THREAD_STATE* pState = AfxGetThreadState();

        // Through the pre-translation walk, as the message loop does it.
        MSG over = MouseMoveAt(button.m_hWnd, 115, 115);
        // FALSE means that the message is not consumed: the tip is updated on the side and the
        // loop still dispatches the mouse move.
        EXPECT_FALSE(CWnd::WalkPreTranslateTree(NULL, &over));
        ASSERT_NE(nullptr, pState->m_pToolTip);
        // Only the window handle is needed, so the tip is viewed as a plain CWnd. This relies on
        // the CWnd part lying at the start of the object.
        HWND hTip = reinterpret_cast<CWnd*>(pState->m_pToolTip)->m_hWnd;
        ASSERT_NE(nullptr, hTip);
        EXPECT_EQ(host.m_hWnd, ::GetWindow(hTip, GW_OWNER));
        EXPECT_EQ(1001, pState->m_nLastHit);
        EXPECT_EQ(&host, pState->m_pLastHit);
        ASSERT_EQ(1, ::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0));

        wchar_t text[80] = {};
        TTTOOLINFOW ti = {};
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        ASSERT_TRUE(::SendMessageW(hTip, TTM_ENUMTOOLSW, 0, (LPARAM)&ti));
        EXPECT_EQ(host.m_hWnd, ti.hwnd);
        // The tool is identified by the button's window handle, whereas the last hit above holds
        // its control id, 1001.
        EXPECT_EQ((UINT_PTR)button.m_hWnd, ti.uId);
        EXPECT_TRUE(ti.uFlags & TTF_IDISHWND);
        // A callback tool asks the window with tooltips, through its map.
        ti.lpszText = text;
        ::SendMessageW(hTip, TTM_GETTEXTW, _countof(text), (LPARAM)&ti);
        EXPECT_STREQ(heapText ? L"Heap tip" : L"From the map", text);
        // With heap text the tool already has its string, so no request for one is expected.
        if (!heapText) {
            EXPECT_EQ((UINT_PTR)button.m_hWnd, host.askedFor);
        }

        // The same hit again changes nothing.
        EXPECT_FALSE(CWnd::WalkPreTranslateTree(NULL, &over));
        EXPECT_EQ(1, ::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0));

        MSG away = MouseMoveAt(host.m_hWnd, 350, 250);
        EXPECT_FALSE(CWnd::WalkPreTranslateTree(NULL, &away));
        EXPECT_EQ(-1, pState->m_nLastHit);
        EXPECT_EQ(nullptr, pState->m_pLastHit);
        EXPECT_EQ(0, ::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0));

        // A key press takes the same walk and must also come back unconsumed.
        MSG key = MouseMoveAt(button.m_hWnd, 115, 115);
        key.message = WM_KEYDOWN;
        EXPECT_FALSE(CWnd::WalkPreTranslateTree(NULL, &key));
        // Windows destroys owned windows with their owner. The second round of the loop therefore
        // has to get a new tip.
        host.DestroyWindow();
        EXPECT_FALSE(::IsWindow(hTip)) << "the tip belongs to its owner";
    }
}

TEST(ToolTips, WindowsWithoutTooltipsLeaveTheTipAlone)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, L"plain", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, NULL, NULL));
    CWnd button;
    ASSERT_TRUE(button.Create(L"BUTTON", L"Go", WS_VISIBLE, CRect(10, 10, 60, 30), &host, 1002));
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // A planted value: the reset to -1 would not show if the field already held it.
    pState->m_nLastHit = 5;
    MSG over = MouseMoveAt(button.m_hWnd, 115, 115);
    host.FilterToolTipMessage(&over);
    EXPECT_EQ(-1, pState->m_nLastHit) << "no window with tooltips above: the last hit is forgotten";
    host.DestroyWindow();
}

TEST(ToolTips, DefaultHitTestNamesTheChildUnderThePoint)
{
    CWnd host;
    // The host is never shown, so the hit test has to work on a hidden parent.
    ASSERT_TRUE(host.CreateEx(0, NULL, L"hit", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    CWnd edit;
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_VISIBLE, CRect(10, 10, 60, 30), &host, 1003));
    TTTOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    // Unlike the mouse messages, the hit test takes client coordinates. (20, 20) lies in the
    // edit's rectangle; (200, 150) lies in the host but outside it.
    EXPECT_EQ(1003, host.OnToolHitTest(CPoint(20, 20), &ti));
    EXPECT_EQ(host.m_hWnd, ti.hwnd);
    EXPECT_EQ((UINT_PTR)edit.m_hWnd, ti.uId);
    EXPECT_EQ(LPSTR_TEXTCALLBACKW, ti.lpszText);
    EXPECT_EQ(UINT(TTF_IDISHWND | TTF_NOTBUTTON | TTF_CENTERTIP), ti.uFlags) << "an edit is not a button";
    EXPECT_EQ(-1, host.OnToolHitTest(CPoint(200, 150), &ti));
    host.DestroyWindow();
}

} // namespace
