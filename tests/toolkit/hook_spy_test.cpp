// Thread hook spies through the message hooks: registration and the hooks
// it installs, dispatch order, the filter chain, a spy that leaves during a
// call, the next hook, failing spies, and spies of a second thread.
#include <gtest/gtest.h>

#include "ExtHookSpy.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks which spies are called for an event, in which order, and which thread hooks exist
// meanwhile. Spies and the window procedure append to this one log, so a single comparison shows
// the whole path of a probe message, from the hook callbacks to the window. The fixture clears the
// log and makes the window; a test then registers spies, sends or posts a probe and compares the
// entries. The worker thread writes here as well, while the main thread waits in join.
std::vector<std::string> g_spyLog;
const UINT kSpyProbe = WM_APP + 11;

// A spy that logs the retrieved and sent messages it sees.
class CLogSpy : public CExtHookSpy {
public:
    CLogSpy(const char* pszName, DWORD dwFlags) : CExtHookSpy(dwFlags), m_strName(pszName) {}
    bool PreFilterHookMessage(MSG* pMSG) override { return Log("pre", pMSG); }
    // The probe is logged before the spy unregisters itself, so the log shows that the filter ran
    // and that nothing followed for this spy.
    bool FilterHookMessage(MSG* pMSG) override
    {
        if (pMSG->message == kSpyProbe && m_bLeaveInFilter) {
            Log("filter", pMSG);
            UnregisterSpy();
            return false;
        }
        return Log("filter", pMSG);
    }
    bool PostFilterHookMessage(MSG* pMSG) override { return Log("post", pMSG); }
    bool OnRetrievedMessage(MSG* pMSG) override
    {
        // The throw comes before the log call, so a failing spy leaves no entry of its own.
        if (pMSG->message == kSpyProbe && m_bThrow)
            throw std::runtime_error("spy failed");
        const bool bHandled = Log("get", pMSG);
        // wParam changes after logging: the log keeps the value that arrived, and the window gets
        // 99.
        if (bHandled && pMSG->message == kSpyProbe)
            pMSG->wParam = 99;
        return bHandled;
    }
    bool OnCallWndProcMessage(MSG* pMSG) override { return Log("call", pMSG); }
    bool OnCallWndProcRetMessage(MSG* pMSG) override { return Log("ret", pMSG); }

    // Messages other than the probe are neither logged nor handled, which keeps system traffic out
    // of the comparisons. For the probe, the result is true when m_strHandleIn names this stage,
    // so an empty string handles nothing.
    bool Log(const char* pszWhat, MSG* pMSG)
    {
        if (pMSG->message != kSpyProbe)
            return false;
        g_spyLog.push_back(m_strName + ":" + pszWhat + ":" + std::to_string(pMSG->wParam));
        return m_strHandleIn == pszWhat;
    }
    std::string m_strName;
    std::string m_strHandleIn;
    bool m_bLeaveInFilter = false;
    bool m_bThrow = false;
};

LRESULT CALLBACK SpyProbeWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == kSpyProbe) {
        g_spyLog.push_back("window:" + std::to_string(wParam));
        return 0;
    }
    return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
}

HWND MakeSpiedWindow()
{
    // The window class belongs to the process and can be registered once, so the atom is kept
    // between tests. A window made later on the worker thread uses the same class.
    static ATOM atom = 0;
    if (atom == 0) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &SpyProbeWndProc;
        wc.hInstance = ::GetModuleHandleW(NULL);
        wc.lpszClassName = L"QlmHookSpyTestWindow";
        atom = ::RegisterClassW(&wc);
    }
    return ::CreateWindowExW(0, L"QlmHookSpyTestWindow", L"", WS_POPUP, 0, 0, 50, 50, NULL, NULL,
                             ::GetModuleHandleW(NULL), NULL);
}

void PostAndPump(HWND hWnd, WPARAM wParam)
{
    ::PostMessageW(hWnd, kSpyProbe, wParam, 0);
    MSG msg;
    // Runs until the queue is empty, so the probe has passed the hooks and the window when this
    // returns.
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

class HookSpies : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_spyLog.clear();
        m_hWnd = MakeSpiedWindow();
        ASSERT_NE(m_hWnd, (HWND)NULL);
    }
    void TearDown() override { ::DestroyWindow(m_hWnd); }
    HWND m_hWnd = NULL;
};

TEST(HookSpyRegistration, MouseHookStaysWhileAnyMouseBitIsLeft)
{
    // No mouse hook may be left on this thread from an earlier test, or the later checks would
    // prove nothing.
    EXPECT_EQ((HHOOK)NULL, CExtHookSpy::GetThreadHook(WH_MOUSE));
    CExtHookSpy spy(0x003);
    EXPECT_NE((HHOOK)NULL, CExtHookSpy::GetThreadHook(WH_MOUSE));
    EXPECT_EQ(0x003u, spy.GetHookSpyFlags());
    // 0x003 without 0x001 leaves 0x002, still a mouse bit, so the hook has to stay.
    spy.UnregisterSpy(0x001);
    EXPECT_EQ(0x002u, spy.GetHookSpyFlags());
    EXPECT_NE((HHOOK)NULL, CExtHookSpy::GetThreadHook(WH_MOUSE));
    EXPECT_TRUE(spy.IsSpyRegistered());
    spy.UnregisterSpy(0x002);
    EXPECT_EQ((HHOOK)NULL, CExtHookSpy::GetThreadHook(WH_MOUSE));
    EXPECT_FALSE(spy.IsSpyRegistered());
}

TEST(HookSpyRegistration, FilterBitsFollowTheKindBitsAndMaskZeroUnregisters)
{
    struct Case {
        DWORD dwRegister;
        DWORD dwUnregister;
        DWORD dwFlagsAfter;
        bool bRegistered;
    };
    // In the second row 0x40000120 loses 0x100 and keeps 0x020, a kind bit, so the filter bit
    // 0x40000000 stays as well. In the last row the mask clears every bit.
    const Case cases[] = {
        {0x40000120, 0x00000000, 0x40000120, true},  // nothing taken away
        {0x40000120, 0x00000100, 0x40000020, true},  // kind left: filters stay
        {0x40000120, 0x40000120, 0x00000000, false}, // all gone
        {0x60000000, 0x00000000, 0x00000000, false}, // filters alone register nothing
        {0x80000040, 0xFFFFFFFF, 0x00000000, false},
    };
    for (const Case& c : cases) {
        CExtHookSpy spy;
        spy.RegisterSpy(c.dwRegister);
        // A zero mask makes no call, so those rows test registration alone.
        if (c.dwUnregister != 0)
            spy.UnregisterSpy(c.dwUnregister);
        EXPECT_EQ(c.dwFlagsAfter, spy.GetHookSpyFlags()) << std::hex << c.dwRegister << " " << c.dwUnregister;
        EXPECT_EQ(c.bRegistered, spy.IsSpyRegistered()) << std::hex << c.dwRegister;
        // Asking about no flags gives false even in the rows where the spy is registered.
        EXPECT_FALSE(spy.IsSpyRegistered(0));
    }
    CExtHookSpy spy(0x040);
    // Registering with zero takes away the 0x040 registration, and with it the hook that had no
    // other user.
    spy.RegisterSpy(0);
    EXPECT_FALSE(spy.IsSpyRegistered());
    EXPECT_EQ((HHOOK)NULL, CExtHookSpy::GetThreadHook(WH_GETMESSAGE));
}

TEST_F(HookSpies, NewerSpySeesEventsFirstAndTheFilterChainRunsInOrder)
{
    CLogSpy older("old", 0x040);
    CLogSpy newer("new", 0xE0000040);
    PostAndPump(m_hWnd, 1);
    // The three high bits add the pre, filter and post calls around the newer spy's get call; the
    // older spy has 0x040 alone and logs one entry.
    EXPECT_EQ(std::vector<std::string>({"new:pre:1", "new:filter:1", "new:get:1", "new:post:1", "old:get:1",
                                        "window:1"}),
              g_spyLog);
    // A spy added at the tail comes after the others.
    CLogSpy tail("tail", 0);
    tail.RegisterSpy(0x040, false);
    g_spyLog.clear();
    PostAndPump(m_hWnd, 2);
    // Four entries from the newer spy, one each from the older spy, the tail spy and the window
    // make seven, which puts old at index 4 and tail at 5.
    ASSERT_EQ(7u, g_spyLog.size());
    EXPECT_EQ("old:get:2", g_spyLog[4]);
    EXPECT_EQ("tail:get:2", g_spyLog[5]);
}

TEST_F(HookSpies, HandledGetMessageStopsTheNextHookButTheChangedMessageArrives)
{
    static int s_nNextHookCalls = 0;
    // The hook procedure is a lambda without captures, so the counter has to be static; it is
    // reset here in case the test runs again in the same process.
    s_nNextHookCalls = 0;
    // Installed first, so it runs after the spies' hook.
    HHOOK hHookOther = ::SetWindowsHookExW(
        WH_GETMESSAGE,
        [](int nCode, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
            if (nCode == HC_ACTION && pMsg->message == kSpyProbe)
                s_nNextHookCalls++;
            return ::CallNextHookEx(NULL, nCode, wParam, lParam);
        },
        NULL, ::GetCurrentThreadId());
    ASSERT_NE((HHOOK)NULL, hHookOther);
    {
        CLogSpy second("second", 0x040);
        CLogSpy first("first", 0x040);
        PostAndPump(m_hWnd, 3);
        // No spy handled probe 3, so the event went on to the other hook once.
        EXPECT_EQ(1, s_nNextHookCalls);
        first.m_strHandleIn = "get";
        g_spyLog.clear();
        PostAndPump(m_hWnd, 4);
        // The count stays at 1: a handled event is not passed to the next hook.
        EXPECT_EQ(1, s_nNextHookCalls);
        // The second spy is skipped too, while the window still receives the message with the
        // changed wParam.
        EXPECT_EQ(std::vector<std::string>({"first:get:4", "window:99"}), g_spyLog);
    }
    ::UnhookWindowsHookEx(hHookOther);
}

TEST_F(HookSpies, SpyThatLeavesInItsFilterGetsNothingMoreForThatEvent)
{
    CLogSpy other("other", 0x040);
    CLogSpy leaver("leaver", 0xE0000040);
    leaver.m_bLeaveInFilter = true;
    PostAndPump(m_hWnd, 5);
    // The leaver has the get and post bits as well, but neither call follows once it has
    // unregistered. The other spy and the window are still served.
    EXPECT_EQ(std::vector<std::string>({"leaver:pre:5", "leaver:filter:5", "other:get:5", "window:5"}), g_spyLog);
    EXPECT_FALSE(leaver.IsSpyRegistered());
    EXPECT_EQ(0u, leaver.GetHookSpyFlags());
}

// Deletes itself from inside its own handler.
class CSelfDeletingSpy : public CExtHookSpy {
public:
    CSelfDeletingSpy() : CExtHookSpy(0x40000040) {}
    bool FilterHookMessage(MSG* pMSG) override
    {
        if (pMSG->message == kSpyProbe) {
            g_spyLog.push_back("self:filter");
            // Needs a spy made with new. After this line no member may be touched; the constant
            // returned below reads none.
            delete this;
        }
        return false;
    }
};

TEST_F(HookSpies, SpyThatDeletesItselfDuringTheWalkIsNotTouchedAgain)
{
    CLogSpy other("other", 0x040);
    // No pointer is kept, because the spy frees itself when the probe reaches its filter.
    new CSelfDeletingSpy();
    PostAndPump(m_hWnd, 6);
    EXPECT_EQ(std::vector<std::string>({"self:filter", "other:get:6", "window:6"}), g_spyLog);
}

TEST_F(HookSpies, ThrowingSpyDoesNotEndTheProcessAndTheMessageArrives)
{
    CLogSpy thrower("thrower", 0x040);
    thrower.m_bThrow = true;
    PostAndPump(m_hWnd, 7);
    EXPECT_EQ(std::vector<std::string>({"window:7"}), g_spyLog);
}

TEST_F(HookSpies, WindowProcedureSpiesSeeSentMessagesBeforeAndAfter)
{
    CLogSpy spy("spy", 0x300);
    ::SendMessageW(m_hWnd, kSpyProbe, 8, 0);
    // The call entry comes before the window procedure has run and the ret entry after it.
    // SendMessageW returns when all three are logged, so no pump is needed.
    EXPECT_EQ(std::vector<std::string>({"spy:call:8", "window:8", "spy:ret:8"}), g_spyLog);
}

TEST_F(HookSpies, SecondThreadHasItsOwnListsAndHooks)
{
    CLogSpy mine("main", 0x040);
    const HHOOK hHookMine = CExtHookSpy::GetThreadHook(WH_GETMESSAGE);
    HHOOK hHookWorker = NULL;
    std::vector<std::string> workerLog;
    std::thread worker([&] {
        HWND hWnd = MakeSpiedWindow();
        // Hooks are looked up for the calling thread: the main thread has one at this point, the
        // worker has none until it registers a spy.
        EXPECT_EQ((HHOOK)NULL, CExtHookSpy::GetThreadHook(WH_GETMESSAGE));
        EXPECT_FALSE(mine.IsSpyRegistered()); // another thread's lists
        CLogSpy* pSpy = new CLogSpy("worker", 0x040);
        hHookWorker = CExtHookSpy::GetThreadHook(WH_GETMESSAGE);
        PostAndPump(hWnd, 9);
        // Copied inside the worker so that the main thread can compare the entries after the join,
        // apart from its own.
        workerLog = g_spyLog;
        ::DestroyWindow(hWnd);
        (void)pSpy; // still registered when the thread ends
    });
    worker.join();
    EXPECT_EQ(std::vector<std::string>({"worker:get:9", "window:9"}), workerLog);
    EXPECT_NE((HHOOK)NULL, hHookWorker);
    EXPECT_NE(hHookMine, hHookWorker);
    // The worker's end must leave the main thread's hook in place; the probe below shows that it
    // still works.
    EXPECT_EQ(hHookMine, CExtHookSpy::GetThreadHook(WH_GETMESSAGE));
    // The ended thread's hook is gone.
    EXPECT_FALSE(::UnhookWindowsHookEx(hHookWorker));
    g_spyLog.clear();
    PostAndPump(m_hWnd, 10);
    EXPECT_EQ(std::vector<std::string>({"main:get:10", "window:10"}), g_spyLog);
}

} // namespace
