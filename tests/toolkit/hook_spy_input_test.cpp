// Test runs alone: it moves the pointer and types with SendInput, which needs the pointer and the focus.
// Thread hook spies on real input: mouse moves swallowed or passed on, and
// key-up events as the spy sees them.
#include <gtest/gtest.h>

#include "ExtHookSpy.h"

#include <vector>

namespace {

// Drives thread hook spies with input made by SendInput and compares two records: what the spy was
// handed and what the window procedure counted. The fixture puts a topmost popup at 100,100, gives
// it the focus and pumps messages after each synthetic event, since the hooks run while this
// thread retrieves its messages. The counter is shared by the window procedure and the tests, so
// it is set back to zero before each part that reads it.
int g_nWindowMouseMoves = 0;

LRESULT CALLBACK InputWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_MOUSEMOVE)
        g_nWindowMouseMoves++;
    return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
}

class CMouseSpy : public CExtHookSpy {
public:
    explicit CMouseSpy(DWORD dwFlags) : CExtHookSpy(dwFlags) {}
    // The return value is the swallow switch: true keeps the move from the window. The message is
    // copied first, so a swallowed move is still on record.
    bool OnMouseMoveMessage(MSG* pMSG) override
    {
        m_moves.push_back(*pMSG);
        return m_bSwallow;
    }
    bool OnKeyMessage(MSG* pMSG) override
    {
        m_keys.push_back(*pMSG);
        return false;
    }
    std::vector<MSG> m_moves;
    std::vector<MSG> m_keys;
    bool m_bSwallow = false;
};

class HookSpyInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &InputWndProc;
        wc.hInstance = ::GetModuleHandleW(NULL);
        wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
        wc.lpszClassName = L"QlmHookSpyInputWindow";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200,
                                   NULL, NULL, wc.hInstance, NULL);
        ASSERT_NE((HWND)NULL, m_hWnd);
        ::SetForegroundWindow(m_hWnd);
        ::SetFocus(m_hWnd);
        Pump(200);
        // Showing a window under the pointer can itself produce mouse moves, so the count starts
        // after the first pump.
        g_nWindowMouseMoves = 0;
    }
    void TearDown() override { ::DestroyWindow(m_hWnd); }

    static void Pump(DWORD dwMilliseconds)
    {
        const DWORD dwEnd = ::GetTickCount() + dwMilliseconds;
        MSG msg;
        // The signed difference survives a wrap of the tick count: with an end of 5 and a current
        // tick of 0xFFFFFFFB it is 10, so the loop goes on.
        while ((int)(dwEnd - ::GetTickCount()) > 0) {
            while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::Sleep(5);
        }
    }
    static void MoveTo(int x, int y)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        // Absolute moves use a 0 to 65535 scale across the primary screen. On a screen 1920 wide,
        // x = 150 becomes 150 * 65535 / 1919 = 5122.
        input.mi.dx = (LONG)((x * 65535LL) / (::GetSystemMetrics(SM_CXSCREEN) - 1));
        input.mi.dy = (LONG)((y * 65535LL) / (::GetSystemMetrics(SM_CYSCREEN) - 1));
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        ::SendInput(1, &input, sizeof(input));
        Pump(150);
    }
    static void Key(WORD vk, bool bUp)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
        ::SendInput(1, &input, sizeof(input));
        Pump(150);
    }
    HWND m_hWnd = NULL;
};

TEST_F(HookSpyInput, MouseMovePassedOnReachesTheWindowAndSwallowedDoesNot)
{
    CMouseSpy spy(0x001);
    MoveTo(150, 150);
    MoveTo(160, 155);
    ASSERT_FALSE(spy.m_moves.empty());
    EXPECT_GT(g_nWindowMouseMoves, 0);
    const MSG& seen = spy.m_moves.back();
    EXPECT_EQ(m_hWnd, seen.hwnd);
    EXPECT_EQ((UINT)WM_MOUSEMOVE, seen.message);
    // The popup has no border, so its client origin is 100,100: 160 - 100 = 60 and 155 - 100 = 55.
    EXPECT_EQ(60, seen.pt.x); // the cursor in client coordinates
    EXPECT_EQ(55, seen.pt.y);

    spy.m_bSwallow = true;
    spy.m_moves.clear();
    g_nWindowMouseMoves = 0;
    MoveTo(170, 150);
    MoveTo(180, 160);
    EXPECT_FALSE(spy.m_moves.empty());
    EXPECT_EQ(0, g_nWindowMouseMoves);
}

TEST_F(HookSpyInput, KeyUpArrivesAsKeyUpWithTheTransitionBit)
{
    CMouseSpy spy(0x020);
    Key('Q', false);
    Key('Q', true);
    ASSERT_GE(spy.m_keys.size(), 2u);
    // Counting from the end keeps the pair right when earlier key events were recorded too.
    const MSG& down = spy.m_keys[spy.m_keys.size() - 2];
    const MSG& up = spy.m_keys.back();
    EXPECT_EQ((UINT)WM_KEYDOWN, down.message);
    EXPECT_EQ((WPARAM)'Q', down.wParam);
    // Bit 31 of lParam is the transition state: clear for a press, set for a release.
    EXPECT_EQ(0, (DWORD)down.lParam & 0x80000000u);
    EXPECT_EQ((UINT)WM_KEYUP, up.message);
    EXPECT_EQ((WPARAM)'Q', up.wParam);
    EXPECT_NE(0u, (DWORD)up.lParam & 0x80000000u);
    EXPECT_EQ(m_hWnd, up.hwnd);
}

} // namespace
