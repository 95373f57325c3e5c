// The window procedure at the edges of a window's life: a throwing
// WM_NCCREATE handler fails the creation, the creation hook leaves other
// hooks of the thread working, and a map's own WM_NCDESTROY handler still
// ends in PostNcDestroy.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// WM_NCCREATE is routed with ON_MESSAGE, so the handler gets the raw parameters and its LRESULT
// would be the answer to the message. It never gets that far: kind 1 throws an MFC exception, and
// any other value throws a standard C++ one. The two need separate catching, because MFC throws a
// pointer to a CException and the other is an object.
class CNcCreateThrower : public CWnd {
public:
    int kind = 0;
    LRESULT OnNcCreateMsg(WPARAM, LPARAM)
    {
        if (kind == 1)
            AfxThrowMemoryException();
        throw std::runtime_error("no");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNcCreateThrower, CWnd)
    ON_MESSAGE(WM_NCCREATE, OnNcCreateMsg)
END_MESSAGE_MAP()

TEST(WindowProcCheck, ExceptionInTheNonClientCreationFailsTheCreation)
{
    for (int kind : {1, 2}) {
        CNcCreateThrower wnd;
        wnd.kind = kind;
        // The exception has to turn into a FALSE result here. If it escaped, the test would end
        // with an uncaught exception instead of a failed expectation.
        EXPECT_FALSE(mfctest::CreateHost(wnd)) << kind;
        // The object lives on the stack, so a handle left in it would outlast the failed creation.
        EXPECT_EQ(nullptr, wnd.m_hWnd) << kind;
    }
}

// Another WH_CBT hook of the same thread, installed before the framework's.
std::vector<HWND> g_createdSeenByOtherHook;
HHOOK g_otherHook = NULL;

LRESULT CALLBACK OtherCbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    // With HCBT_CREATEWND, wParam is the handle of the window being created. It is recorded before
    // the call is passed on, whatever the later hooks answer.
    if (code == HCBT_CREATEWND)
        g_createdSeenByOtherHook.push_back((HWND)wParam);
    return ::CallNextHookEx(g_otherHook, code, wParam, lParam);
}

TEST(WindowProcCheck, CreationHookPassesCreationsOnToOtherHooks)
{
    g_createdSeenByOtherHook.clear();
    // The hook installed last is called first. The framework's creation hook therefore runs ahead
    // of this one, which sees the window only if that hook calls the next in the chain.
    g_otherHook = ::SetWindowsHookExW(WH_CBT, &OtherCbtHook, NULL, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, g_otherHook);
    CWnd wnd;
    // The result is kept and checked only after the hook is removed, because a failing ASSERT
    // returns from the test at once and would leave the hook on the thread.
    const BOOL bCreated = mfctest::CreateHost(wnd);
    ::UnhookWindowsHookEx(g_otherHook);
    ASSERT_TRUE(bCreated);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    // The list is searched rather than compared whole, so further windows created on the way do no
    // harm.
    EXPECT_NE(g_createdSeenByOtherHook.end(),
              std::find(g_createdSeenByOtherHook.begin(), g_createdSeenByOtherHook.end(), wnd.m_hWnd));
    wnd.DestroyWindow();
}

class CNcDestroyWatcher : public CWnd {
public:
    std::vector<int>* pEvents = nullptr;
    void OnNcDestroy()
    {
        // The event goes in before the base call, since pEvents is a member and the object no
        // longer exists when that call returns.
        pEvents->push_back(1);
        CWnd::OnNcDestroy(); // deletes this object through PostNcDestroy
    }
    void PostNcDestroy() override
    {
        pEvents->push_back(3);
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNcDestroyWatcher, CWnd)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST(WindowProcCheck, OwnNonClientDestroyHandlerEndsInPostNcDestroy)
{
    std::vector<int> events;
    // PostNcDestroy ends in delete this, so the object must come from new.
    CNcDestroyWatcher* pWnd = new CNcDestroyWatcher;
    pWnd->pEvents = &events;
    ASSERT_TRUE(mfctest::CreateHost(*pWnd));
    // The handle is copied while the object is alive; after DestroyWindow pWnd dangles and only
    // hWnd and events may be used.
    HWND hWnd = pWnd->m_hWnd;
    ::DestroyWindow(hWnd);
    EXPECT_EQ((std::vector<int>{1, 3}), events) << "the map's handler, then PostNcDestroy once";
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

class CMessageReader : public CWnd {
public:
    MSG seen = {};
    LRESULT OnPoke(WPARAM, LPARAM)
    {
        // The whole structure is copied, because the pointer leads to the thread's current
        // message, which later messages replace.
        seen = *GetCurrentMessage();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMessageReader, CWnd)
    ON_MESSAGE(WM_APP + 5, OnPoke)
END_MESSAGE_MAP()

TEST(WindowProcCheck, CurrentMessageCarriesTheTimeAndPositionOfTheQueuedMessage)
{
    CMessageReader wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    ::Sleep(20); // a time of its own for the posted message
    // A posted message goes through the queue, where the system stamps it with a time and cursor
    // position. The test compares those stamps with what the handler saw.
    ASSERT_TRUE(wnd.PostMessage(WM_APP + 5, 3, 4));
    MSG msg = {};
    // The filter takes just this message for this window and leaves everything else in the queue.
    ASSERT_TRUE(::GetMessageW(&msg, wnd.m_hWnd, WM_APP + 5, WM_APP + 5));
    ::DispatchMessageW(&msg);
    EXPECT_EQ(wnd.m_hWnd, wnd.seen.hwnd);
    EXPECT_EQ(UINT(WM_APP + 5), wnd.seen.message);
    EXPECT_EQ(3u, wnd.seen.wParam);
    EXPECT_EQ(4, wnd.seen.lParam);
    EXPECT_EQ(msg.time, wnd.seen.time);
    EXPECT_EQ(msg.pt.x, wnd.seen.pt.x);
    EXPECT_EQ(msg.pt.y, wnd.seen.pt.y);
    wnd.DestroyWindow();
}

} // namespace
