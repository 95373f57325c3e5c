// Window hook sinks: chain order, handled messages, subclassing and its end,
// window destruction, sinks that leave or fail during a dispatch, and chains
// of a worker thread's windows.
#include <gtest/gtest.h>

#include "ExtHookSink.h"
#include "AfxThreadState.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sends messages to real, invisible windows and checks the exact sequence of calls that a chain of
// hook sinks makes. The window procedure, the sinks and their notices all append to one log, so
// comparing a vector proves order, repetition and absence at once. A probe passes the sinks in
// chain order and then reaches PlainWndProc, whose answer returns to the sender unless a sink
// handles the message first. Tests clear the log after hooking when the hooking notices are not
// part of what they expect. The log has no lock; the main thread waits in join while a worker
// runs.
std::vector<std::string> g_log;
// Values from WM_APP upwards are free for an application's own use, so Windows sends neither of
// these by itself.
const UINT kProbe = WM_APP + 1;
const UINT kThrow = WM_APP + 2;

LRESULT CALLBACK PlainWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == kProbe) {
        g_log.push_back("window:" + std::to_string(wParam));
        // The answer shows both that the window was reached and which wParam it got: 142 means it
        // saw 42.
        return 100 + wParam;
    }
    if (nMessage == WM_NCDESTROY) {
        // The chain must already be gone when the window sees its end.
        const bool bRestored = (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == &PlainWndProc;
        g_log.push_back(bRestored ? "window:ncdestroy(restored)" : "window:ncdestroy(hooked)");
    }
    if (nMessage == WM_COMMAND)
        g_log.push_back("window:command");
    return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
}

HWND MakeWindow()
{
    static ATOM atom = 0;
    // The class is registered once for the process. SetUp makes a window before a test can start a
    // worker thread, so the atom is already set when a worker calls this.
    if (atom == 0) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &PlainWndProc;
        wc.hInstance = ::GetModuleHandleW(NULL);
        wc.lpszClassName = L"QlmHookSinkTestWindow";
        atom = ::RegisterClassW(&wc);
    }
    return ::CreateWindowExW(0, L"QlmHookSinkTestWindow", L"", WS_POPUP, 0, 0, 50, 50, NULL, NULL,
                             ::GetModuleHandleW(NULL), NULL);
}

// A sink with a name that logs what it sees and can be told how to react.
class CLogSink : public CExtHookSink {
public:
    explicit CLogSink(const char* pszName, bool bRouting = true) : CExtHookSink(bRouting), m_strName(pszName) {}
    bool DispatchHookedMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam) override
    {
        if (nMessage == kProbe || nMessage == WM_NCDESTROY || nMessage == kThrow) {
            // A sink that is handed WM_NCDESTROY as an ordinary message leaves the mark
            // dispatch-ncdestroy. The destruction test expects only the ncdestroy notice, so this
            // entry would make it fail.
            g_log.push_back(m_strName + ":" + (nMessage == WM_NCDESTROY ? std::string("dispatch-ncdestroy")
                                                                         : std::to_string(wParam)));
            if (nMessage == kThrow && m_bThrow)
                throw std::runtime_error("sink failed");
            if (m_pUnhookOnProbe != nullptr) {
                CExtHookSink* pOther = m_pUnhookOnProbe;
                // The pointer is cleared first so that this happens for one probe only. The other
                // sink leaves before this one, and the dispatch then carries on with both gone
                // from the chain.
                m_pUnhookOnProbe = nullptr;
                pOther->HookWindow(hWnd, true);
                HookWindow(hWnd, true);
            }
            if (m_bHandle) {
                // 7 cannot be mistaken for an answer of the window, which is at least 100 for the
                // probes sent here.
                lResult = 7;
                return true;
            }
            // wParam is a reference, so the new value is what later sinks and the window receive.
            if (m_bChangeWParam)
                wParam = 42;
        }
        return CExtHookSink::DispatchHookedMessage(lResult, hWnd, nMessage, wParam, lParam);
    }
    void OnHookedMessageDone(LRESULT lResult, HWND, UINT nMessage, WPARAM, LPARAM) override
    {
        if (nMessage == kProbe)
            g_log.push_back(m_strName + ":done:" + std::to_string(lResult));
    }
    bool OnHookedCommand(LRESULT&, HWND, UINT, UINT nID, HWND) override
    {
        g_log.push_back(m_strName + ":command:" + std::to_string(nID));
        // Returning false leaves the command unhandled, so it still travels on to the window.
        return false;
    }
    void OnHookedNcDestroy() override { g_log.push_back(m_strName + ":ncdestroy"); }
    void OnWindowHooked(HWND) override { g_log.push_back(m_strName + ":hooked"); }
    void OnWindowUnhooked(HWND) override { g_log.push_back(m_strName + ":unhooked"); }

    std::string m_strName;
    bool m_bHandle = false;
    bool m_bChangeWParam = false;
    bool m_bThrow = false;
    CExtHookSink* m_pUnhookOnProbe = nullptr;
};

WNDPROC CurrentProc(HWND hWnd) { return (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC); }

class HookSinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        m_hWnd = MakeWindow();
        ASSERT_NE(m_hWnd, (HWND)NULL);
    }
    // Sinks that are locals of a test body are already destroyed here, so the window may still be
    // subclassed with an empty chain. Some tests destroy the window themselves, hence the check.
    void TearDown() override
    {
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    HWND m_hWnd = NULL;
};

TEST_F(HookSinks, HeadAndTailOrderAndTheWindowLastThenDoneInChainOrder)
{
    CLogSink a("a"), b("b"), c("c");
    ASSERT_TRUE(a.HookWindow(m_hWnd, false, false));
    // With true as the third argument the sink goes to the head, otherwise to the tail. Adding a,
    // then b at the head, then c gives b, a, c.
    ASSERT_TRUE(b.HookWindow(m_hWnd, false, true));
    ASSERT_TRUE(c.HookWindow(m_hWnd, false, false));
    g_log.clear();
    EXPECT_EQ(101, ::SendMessageW(m_hWnd, kProbe, 1, 0));
    const std::vector<std::string> expected = {"b:1", "a:1", "c:1", "window:1", "b:done:101", "a:done:101",
                                               "c:done:101"};
    EXPECT_EQ(expected, g_log);
}

TEST_F(HookSinks, HandledMessageReachesNeitherLaterSinksNorWindowNorDone)
{
    CLogSink a("a"), b("b");
    a.HookWindow(m_hWnd);
    b.HookWindow(m_hWnd);
    a.m_bHandle = true;
    g_log.clear();
    // Handling the probe also suppresses the done notice of the sink that handled it, so the log
    // holds a single entry.
    EXPECT_EQ(7, ::SendMessageW(m_hWnd, kProbe, 1, 0));
    EXPECT_EQ(std::vector<std::string>({"a:1"}), g_log);
}

TEST_F(HookSinks, ChangedWParamReachesLaterSinksAndTheWindow)
{
    CLogSink a("a"), b("b");
    a.HookWindow(m_hWnd);
    b.HookWindow(m_hWnd);
    a.m_bChangeWParam = true;
    g_log.clear();
    EXPECT_EQ(142, ::SendMessageW(m_hWnd, kProbe, 1, 0));
    EXPECT_EQ(std::vector<std::string>({"a:1", "b:42", "window:42", "a:done:142", "b:done:142"}), g_log);
}

TEST_F(HookSinks, HookingTwiceKeepsOneEntryAndTellsOnce)
{
    CLogSink a("a");
    EXPECT_TRUE(a.HookWindow(m_hWnd));
    // Asking for the head on a second call adds no entry and sends no second notice, yet still
    // answers true.
    EXPECT_TRUE(a.HookWindow(m_hWnd, false, true));
    EXPECT_EQ(std::vector<std::string>({"a:hooked"}), g_log);
    g_log.clear();
    ::SendMessageW(m_hWnd, kProbe, 3, 0);
    EXPECT_EQ(std::vector<std::string>({"a:3", "window:3", "a:done:103"}), g_log);
    CList<HWND, HWND> windows;
    a.GetHookedWindows(windows);
    ASSERT_EQ(1, windows.GetCount());
    EXPECT_EQ(m_hWnd, windows.GetHead());
}

TEST_F(HookSinks, UnhookingTheLastSinkRestoresTheProcedure)
{
    CLogSink a("a"), b("b");
    a.HookWindow(m_hWnd);
    b.HookWindow(m_hWnd);
    // One procedure serves the whole chain. It stays in place after a leaves, because b still
    // needs it, and the old one returns when b, the last sink, is unhooked.
    EXPECT_EQ(&CExtHookSink::HookChainWndProc, CurrentProc(m_hWnd));
    EXPECT_TRUE(a.HookWindow(m_hWnd, true));
    EXPECT_EQ(&CExtHookSink::HookChainWndProc, CurrentProc(m_hWnd));
    EXPECT_TRUE(b.HookWindow(m_hWnd, true));
    EXPECT_EQ(&PlainWndProc, CurrentProc(m_hWnd));
    EXPECT_FALSE(a.IsHookedWindow(m_hWnd));
    EXPECT_EQ(std::vector<std::string>({"a:hooked", "b:hooked", "a:unhooked", "b:unhooked"}), g_log);
    g_log.clear();
    ::SendMessageW(m_hWnd, kProbe, 4, 0);
    EXPECT_EQ(std::vector<std::string>({"window:4"}), g_log);
    // Removing what is not there answers true and changes nothing.
    EXPECT_TRUE(b.HookWindow(m_hWnd, true));
}

TEST_F(HookSinks, BadWindowsAndOtherThreadsWindowsAreRefused)
{
    CLogSink a("a");
    EXPECT_FALSE(a.HookWindow(NULL));
    // A made-up handle that belongs to no window must be refused just like NULL.
    EXPECT_FALSE(a.HookWindow((HWND)(UINT_PTR)0x7FFF1234));
    HWND hWndOther = NULL;
    std::thread worker([&] {
        hWndOther = MakeWindow();
        // A window can be hooked only from the thread that owns it. The empty log afterwards shows
        // that the refused sink got no hooked notice either.
        EXPECT_FALSE(CLogSink("w").HookWindow(m_hWnd)); // our window, their thread
    });
    worker.join();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(HookSinks, DestroyingTheWindowSendsOnlyNcDestroyAndRestoresFirst)
{
    CLogSink a("a"), b("b");
    a.HookWindow(m_hWnd);
    b.HookWindow(m_hWnd);
    g_log.clear();
    ::DestroyWindow(m_hWnd);
    // Each sink gets its notice first, then the procedure is put back, and only then does the
    // window see WM_NCDESTROY.
    EXPECT_EQ(std::vector<std::string>({"a:ncdestroy", "b:ncdestroy", "window:ncdestroy(restored)"}), g_log);
    EXPECT_FALSE(a.IsHookedWindow(m_hWnd));
    CList<HWND, HWND> windows;
    b.GetHookedWindows(windows);
    EXPECT_EQ(0, windows.GetCount());
}

TEST_F(HookSinks, DestroyedSinkLeavesTheWindowSubclassedWithAnEmptyChain)
{
    {
        CLogSink a("a");
        a.HookWindow(m_hWnd);
    }
    // Destroying a sink empties the chain but, unlike an explicit unhook, does not put the old
    // procedure back. Messages still reach the window through the empty chain, and destroying the
    // window restores the procedure.
    EXPECT_EQ(&CExtHookSink::HookChainWndProc, CurrentProc(m_hWnd));
    g_log.clear();
    EXPECT_EQ(105, ::SendMessageW(m_hWnd, kProbe, 5, 0));
    EXPECT_EQ(std::vector<std::string>({"window:5"}), g_log);
    g_log.clear();
    ::DestroyWindow(m_hWnd);
    EXPECT_EQ(std::vector<std::string>({"window:ncdestroy(restored)"}), g_log);
}

TEST_F(HookSinks, RoutingSwitchDecidesWhetherCommandsAreRouted)
{
    CLogSink routed("r", true), plain("p", false);
    routed.HookWindow(m_hWnd);
    plain.HookWindow(m_hWnd);
    g_log.clear();
    ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(77, 0), 0);
    EXPECT_EQ(std::vector<std::string>({"r:command:77", "window:command"}), g_log);
}

TEST_F(HookSinks, SinkThatUnhooksItselfAndTheNextDuringOneDispatch)
{
    CLogSink a("a"), b("b"), c("c");
    a.HookWindow(m_hWnd);
    b.HookWindow(m_hWnd);
    c.HookWindow(m_hWnd);
    a.m_pUnhookOnProbe = &b;
    g_log.clear();
    // Sink a removes b and then itself while the probe is under way. Although b was next in line
    // it is skipped, c and the window still get the message, and only c, which is still hooked,
    // hears that it is done.
    EXPECT_EQ(106, ::SendMessageW(m_hWnd, kProbe, 6, 0));
    EXPECT_EQ(std::vector<std::string>({"a:6", "b:unhooked", "a:unhooked", "c:6", "window:6", "c:done:106"}), g_log);
    // The last sink unhooking everything mid-dispatch ends the chain safely.
    c.m_pUnhookOnProbe = &c;
    g_log.clear();
    // Here c names itself, so its second unhook finds nothing to remove. The chain is empty in the
    // middle of the dispatch, but the window still answers 100 + 7 and no done notice follows.
    EXPECT_EQ(107, ::SendMessageW(m_hWnd, kProbe, 7, 0));
    EXPECT_EQ(&PlainWndProc, CurrentProc(m_hWnd));
    EXPECT_EQ(std::vector<std::string>({"c:7", "c:unhooked", "window:7"}), g_log);
}

// A sink that deletes itself when it leaves a chain.
class CAutoDeleteSink : public CLogSink {
public:
    CAutoDeleteSink(bool* pDeleted) : CLogSink("auto"), m_pDeleted(pDeleted) {}
    ~CAutoDeleteSink() override { *m_pDeleted = true; }
    bool WantsAutoDelete() override { return true; }
    // Points to a flag owned by the test, since the sink cannot be asked once it has deleted
    // itself. The flag must outlive the sink.
    bool* m_pDeleted;
};

TEST_F(HookSinks, AutoDeleteSinksGoWithTheirChain)
{
    bool bUnhookedDeleted = false, bDestroyedDeleted = false;
    // These sinks must come from new because they delete themselves. After the unhook below,
    // pFirst no longer points to an object.
    CAutoDeleteSink* pFirst = new CAutoDeleteSink(&bUnhookedDeleted);
    pFirst->HookWindow(m_hWnd);
    pFirst->HookWindow(m_hWnd, true);
    EXPECT_TRUE(bUnhookedDeleted);
    (new CAutoDeleteSink(&bDestroyedDeleted))->HookWindow(m_hWnd);
    ::DestroyWindow(m_hWnd);
    EXPECT_TRUE(bDestroyedDeleted);
}

TEST_F(HookSinks, ThrowingSinkGivesTheSafeResultAndRestoresTheLastSentMessage)
{
    CLogSink a("a");
    a.HookWindow(m_hWnd);
    a.m_bThrow = true;
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Recognisable values stand in for an outer message. Dispatching replaces them for its
    // duration, and they must be back even when a sink leaves by an exception; the sender then
    // gets 0.
    pState->m_lastSentMsg.hwnd = (HWND)(UINT_PTR)0x1234;
    pState->m_lastSentMsg.message = 0x4321;
    pState->m_lastSentMsg.wParam = 9;
    pState->m_lastSentMsg.lParam = 10;
    EXPECT_EQ(0, ::SendMessageW(m_hWnd, kThrow, 1, 0));
    EXPECT_EQ((HWND)(UINT_PTR)0x1234, pState->m_lastSentMsg.hwnd);
    EXPECT_EQ(0x4321u, pState->m_lastSentMsg.message);
    EXPECT_EQ(9u, pState->m_lastSentMsg.wParam);
    EXPECT_EQ(10, pState->m_lastSentMsg.lParam);
    // The chain still works afterwards.
    g_log.clear();
    EXPECT_EQ(108, ::SendMessageW(m_hWnd, kProbe, 8, 0));
}

// Sees the message currently being dispatched and calls the window's own
// procedure from inside the chain.
class CPreviousCaller : public CExtHookSink {
public:
    bool DispatchHookedMessage(LRESULT& lResult, HWND, UINT nMessage, WPARAM& wParam, LPARAM&) override
    {
        // The sink passes over wParam 50, the value it uses for its own inner call, so that call
        // could not be handled here a second time.
        if (nMessage != kProbe || wParam == 50)
            return false;
        const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
        m_seen = msg.message;
        // The first call keeps the current message but sends wParam 50, giving 150. The second
        // repeats the message with its own wParam 2, giving 102. The factor 1000 keeps both
        // answers readable in one result, 102150.
        lResult = CallPreviousWndProc(50, 0) + CallPreviousWndProcDefault() * 1000;
        return true;
    }
    UINT m_seen = 0;
};

TEST_F(HookSinks, CallPreviousWndProcUsesTheCurrentMessage)
{
    CPreviousCaller sink;
    sink.HookWindow(m_hWnd);
    EXPECT_EQ(150 + 102 * 1000, ::SendMessageW(m_hWnd, kProbe, 2, 0));
    EXPECT_EQ(kProbe, sink.m_seen);
}

TEST_F(HookSinks, WorkerThreadThatEndsWithAHookedWindowLeavesNoEntry)
{
    CLogSink a("a");
    HWND hWndWorker = NULL;
    std::thread worker([&] {
        hWndWorker = MakeWindow();
        // The sink was made on the main thread but the window belongs to the worker, so hooking is
        // allowed here: the calling thread counts, not the one that created the sink.
        EXPECT_TRUE(a.HookWindow(hWndWorker));
        EXPECT_TRUE(a.IsHookedWindow(hWndWorker));
    });
    worker.join();
    // The worker never destroys its window; Windows does so when the thread ends. The sink
    // outlives it and must not keep an entry, so the old handle serves purely as a lookup key.
    EXPECT_FALSE(a.IsHookedWindow(hWndWorker));
    CList<HWND, HWND> windows;
    a.GetHookedWindows(windows);
    EXPECT_EQ(0, windows.GetCount());
}

} // namespace
