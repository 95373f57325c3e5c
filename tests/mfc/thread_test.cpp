// Threads: the message loop's idle rules, idle command UI, and UI threads
// started with AfxBeginThread that run their thread-message maps.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(IdleMessages, PaintSystemTimerAndRepeatedMouseMovesKeepTheLoopQuiet)
{
    // One object serves the whole table because the answer for a mouse move depends on the
    // previous one. The order of the rows is therefore part of the test: the second move to (10,
    // 10) is quiet only because the first came just before it.
    CWinThread thread;
    MSG msg = {};
    struct Case {
        UINT message;
        POINT pt;
        BOOL idle;
    };
    const Case cases[] = {
        {WM_PAINT, {0, 0}, FALSE},
        {0x0118, {0, 0}, FALSE},
        {WM_KEYDOWN, {0, 0}, TRUE},
        {WM_MOUSEMOVE, {10, 10}, TRUE},
        {WM_MOUSEMOVE, {10, 10}, FALSE},   // same message, same place
        {WM_MOUSEMOVE, {11, 10}, TRUE},    // moved
        {WM_NCMOUSEMOVE, {11, 10}, TRUE},  // other message at the same place
        {WM_NCMOUSEMOVE, {11, 10}, FALSE},
        {WM_TIMER, {11, 10}, TRUE},
        {WM_USER, {11, 10}, TRUE},
    };
    // The last two rows keep the point (11, 10) and still expect TRUE: an unchanged position
    // silences repeated mouse moves, not other messages.
    for (const Case& c : cases) {
        msg.message = c.message;
        msg.pt = c.pt;
        EXPECT_EQ(c.idle, thread.IsIdleMessage(&msg)) << std::hex << c.message;
    }
}

// Counts WM_IDLEUPDATECMDUI.
class CIdleCounter : public CWnd {
public:
    int nUpdates = 0;
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        nUpdates++;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleCounter, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

TEST(Idle, CountZeroUpdatesTheMainWindowItsPermanentDescendantsAndRegisteredWindows)
{
    CWinThread thread;
    CIdleCounter main, child, grandChild, floating;
    ASSERT_TRUE(mfctest::CreateHost(main));
    main.ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(child.Create(NULL, L"child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &main, 1));
    ASSERT_TRUE(grandChild.Create(NULL, L"grand", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &child, 2));
    // A plain child without an object is skipped.
    HWND hPlain = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, main.m_hWnd, NULL, NULL, NULL);
    ASSERT_TRUE(mfctest::CreateHost(floating));
    floating.ShowWindow(SW_SHOWNA);
    // The thread object is not the running thread's own; the test calls its OnIdle directly. It
    // reaches main and its descendants through this pointer, and floating, which is not created
    // under main, through the registered list.
    thread.m_pMainWnd = &main;
    thread.AddIdleWindow(&floating);

    // TRUE asks for another idle call, the one with count 1 that frees temporary objects.
    EXPECT_TRUE(thread.OnIdle(0));
    EXPECT_EQ(1, main.nUpdates);
    EXPECT_EQ(1, child.nUpdates);
    EXPECT_EQ(1, grandChild.nUpdates);
    EXPECT_EQ(1, floating.nUpdates);

    // Hidden windows are not updated.
    floating.ShowWindow(SW_HIDE);
    thread.OnIdle(0);
    // The rise to 2 proves that the second pass ran, so the unchanged count of floating below
    // means it was skipped.
    EXPECT_EQ(2, main.nUpdates);
    EXPECT_EQ(1, floating.nUpdates);
    thread.RemoveIdleWindow(&floating);

    ::DestroyWindow(hPlain);
    // Locals are destroyed in reverse order, so the thread object outlives the windows. Clearing
    // the pointer, like the removal from the idle list above, leaves it with no reference to a
    // dead window.
    thread.m_pMainWnd = NULL;
    main.DestroyWindow();
    floating.DestroyWindow();
}

TEST(Idle, CountOneFreesTheTemporaryObjects)
{
    CWinThread thread;
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 5, 5, NULL, NULL, NULL, NULL);
    // No permanent CWnd is attached to this handle, so the lookup has to create a temporary
    // wrapper.
    CWnd* pTemporary = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, pTemporary);
    EXPECT_GE(AfxGetTempMapCount(afxHandleWnd), 1);
    // This deletes the wrapper, so pTemporary must not be used from here on. FALSE says that no
    // idle work is left.
    EXPECT_FALSE(thread.OnIdle(1));
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleWnd));
    // The window itself survives its temporary wrapper.
    EXPECT_TRUE(::IsWindow(hWnd));
    ::DestroyWindow(hWnd);
}

// A thread object driven on the test's own thread: counts idle calls and
// records the messages it pumps.
class CCountingThread : public CWinThread {
public:
    std::vector<LONG> idleCounts;
    std::vector<UINT> pumped;
    BOOL OnIdle(LONG lCount) override
    {
        idleCounts.push_back(lCount);
        return CWinThread::OnIdle(lCount);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Recorded before the base class sees the message, so it is listed even if the base
        // consumes it.
        pumped.push_back(pMsg->message);
        return CWinThread::PreTranslateMessage(pMsg);
    }
    // The added 100 shows in the result of Run that this override was called, while the rest is
    // still the quit code: 7 becomes 107.
    int ExitInstance() override { return 100 + CWinThread::ExitInstance(); }
};

TEST(Run, IdlesUntilBusyThenPumpsAndEndsOnQuitWithTheExitCode)
{
    CCountingThread thread;
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_USER + 1, 0, 0);
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_PAINT, 0, 0);
    ::PostQuitMessage(7);
    EXPECT_EQ(107, thread.Run());
    // Idle only once the queue is empty: messages first, then the quit
    // (posted quits come after all posted messages).
    EXPECT_EQ((std::vector<UINT>{WM_USER + 1, WM_PAINT}), thread.pumped);
    // The quit request is already waiting when Run starts, so the loop may end without idling at
    // all. If it does idle, the first count has to be 0.
    EXPECT_TRUE(thread.idleCounts.empty() || thread.idleCounts.front() == 0);
}

TEST(Run, IdleCountsRiseAndRestartAfterAnIdleMessage)
{
    // Quit from idle count 1 of the second idle phase.
    struct CQuitter : CCountingThread {
        // Counts how often idling reached count 1. The first time a message is posted to restart
        // the counting, the second time the loop is told to quit.
        int nPhase = 0;
        BOOL OnIdle(LONG lCount) override
        {
            CCountingThread::OnIdle(lCount);
            if (lCount == 1) {
                if (++nPhase == 1)
                    ::PostThreadMessageW(::GetCurrentThreadId(), WM_USER + 2, 0, 0);
                else
                    ::PostQuitMessage(0);
            }
            // Replaces the base class's answer: TRUE at count 0 and FALSE at count 1, so each
            // phase is exactly two calls long and the loop then waits for a message.
            return lCount < 1;
        }
    } quitter;
    EXPECT_EQ(100, quitter.Run());
    // Counts 0 and 1 run, the posted WM_USER + 2 is pumped and resets the count, then 0 and 1 run
    // again before the quit. The quit code 0 plus 100 gives the result above.
    EXPECT_EQ((std::vector<LONG>{0, 1, 0, 1}), quitter.idleCounts);
}

TEST(PumpMessage, AnswersFalseOnQuitAndConsumesIt)
{
    CWinThread thread;
    ::PostQuitMessage(3);
    EXPECT_FALSE(thread.PumpMessage());
    MSG msg;
    // Looks without removing. A quit message left behind would end the loop of a later test on
    // this same thread.
    EXPECT_FALSE(::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

}  // namespace

// ---- UI threads ----

std::atomic<int> g_nLoaderObjects{0};
// Starts at -1 so that an ExitInstance that never ran cannot pass for a real code. Atomic because
// the UI thread writes it and the test's thread reads it.
std::atomic<int> g_nExitCode{-1};

// AfxBeginThread creates the object from its runtime class, which is why the class is declared
// DYNCREATE. The constructor and destructor keep a count of live objects, so a count of 0 after
// the thread has ended proves that it deleted itself.
class CTestUIThread : public CWinThread {
    DECLARE_DYNCREATE(CTestUIThread)
public:
    CTestUIThread() { g_nLoaderObjects++; }
    ~CTestUIThread() override { g_nLoaderObjects--; }
    // TRUE lets the thread go on into its message loop; FALSE would end it straight away.
    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override
    {
        g_nExitCode = CWinThread::ExitInstance();
        return g_nExitCode;
    }
    // Requests handled in the order posted; the answer goes back by event.
    static std::vector<WPARAM> s_handled;
    // The test creates and closes this event. It also guards s_handled, which has no lock: the
    // test reads the list only after waiting for the event, and OnLoad adds its entry before
    // setting it.
    static HANDLE s_hDone;
    void OnLoad(WPARAM wParam, LPARAM lParam)
    {
        s_handled.push_back(wParam);
        if (lParam != 0)
            ::SetEvent(s_hDone);
    }
    // The added 1000 shows which handler ran: a registered message with wParam 2 is recorded as
    // 1002.
    void OnRegistered(WPARAM wParam, LPARAM) { s_handled.push_back(1000 + wParam); }
    DECLARE_MESSAGE_MAP()
};

std::vector<WPARAM> CTestUIThread::s_handled;
HANDLE CTestUIThread::s_hDone = NULL;
// The system assigns this number at run time, so the message map refers to the variable rather
// than to a constant.
UINT g_nRegisteredLoad = ::RegisterWindowMessageW(L"Quillmere test load");

IMPLEMENT_DYNCREATE(CTestUIThread, CWinThread)

BEGIN_MESSAGE_MAP(CTestUIThread, CWinThread)
    ON_THREAD_MESSAGE(WM_USER + 9, OnLoad)
    ON_REGISTERED_THREAD_MESSAGE(g_nRegisteredLoad, OnRegistered)
END_MESSAGE_MAP()

namespace {

TEST(UIThread, RunsItsOwnLoopAndThreadMessageMapThenDeletesItself)
{
    CTestUIThread::s_handled.clear();
    // Has to exist before the thread starts, since OnLoad may signal it as soon as messages are
    // handled.
    CTestUIThread::s_hDone = ::CreateEventW(NULL, TRUE, FALSE, NULL);
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CTestUIThread));
    ASSERT_NE(nullptr, pThread);
    EXPECT_TRUE(pThread->IsKindOf(RUNTIME_CLASS(CTestUIThread)));
    // The caller keeps the handle: auto-deletion closes it with the object.
    HANDLE hThread = NULL;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &hThread, 0, FALSE,
                                  DUPLICATE_SAME_ACCESS));
    // Copied, like the handle, because the object is gone once the loop ends.
    DWORD nThreadID = pThread->m_nThreadID;
    // Posting right after the start works: the queue already exists.
    EXPECT_TRUE(pThread->PostThreadMessage(WM_USER + 9, 1, 0));
    EXPECT_TRUE(::PostThreadMessageW(nThreadID, g_nRegisteredLoad, 2, 0));
    // Only this last request has a non-zero lParam and signals the event. Messages posted to one
    // thread keep their order, so by then the two before it are handled and the list reads 1,
    // 1002, 3.
    EXPECT_TRUE(::PostThreadMessageW(nThreadID, WM_USER + 9, 3, 1));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(CTestUIThread::s_hDone, 5000));
    EXPECT_EQ((std::vector<WPARAM>{1, 1002, 3}), CTestUIThread::s_handled);

    // The wParam of the quit message travels through ExitInstance into the thread's exit code, so
    // 5 must show up in both places below.
    EXPECT_TRUE(::PostThreadMessageW(nThreadID, WM_QUIT, 5, 0));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 5000));
    DWORD dwExit = 0;
    ::GetExitCodeThread(hThread, &dwExit);
    EXPECT_EQ(5u, dwExit);
    EXPECT_EQ(5, g_nExitCode.load());
    EXPECT_EQ(0, g_nLoaderObjects.load());
    ::CloseHandle(hThread);
    ::CloseHandle(CTestUIThread::s_hDone);
}

}  // namespace

class CThrowingThread : public CWinThread {
    DECLARE_DYNCREATE(CThrowingThread)
public:
    // The throw never returns, so no return value is needed.
    BOOL InitInstance() override { AfxThrowMemoryException(); }
};
IMPLEMENT_DYNCREATE(CThrowingThread, CWinThread)

namespace {

TEST(UIThread, AnExceptionInTheThreadEndsOnlyThatThread)
{
    // Started suspended so that auto-deletion can be switched off before the thread can end.
    // Otherwise the object and its handle might vanish before the wait.
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CThrowingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 5000));
    DWORD dwExit = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExit);
    // -1 is the exit code expected of a thread ended by an exception; reaching this line shows
    // that the process survived.
    EXPECT_EQ((DWORD)-1, dwExit);
    delete pThread;
}

// pParam is the address of a variable on the test's stack, so the test must wait for the thread
// before it returns. The result becomes the exit code.
UINT AFX_CDECL WorkerProc(LPVOID pParam)
{
    *(CWinThread**)pParam = AfxGetThread();
    return 7;
}

TEST(Threads, AWorkerFunctionRunsOnItsOwnThreadObject)
{
    CWinThread* pSeen = NULL;
    CWinThread* pThread = AfxBeginThread(WorkerProc, &pSeen, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 5000));
    DWORD dwExit = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExit);
    EXPECT_EQ(7u, dwExit);
    EXPECT_EQ(pThread, pSeen);
    delete pThread;
}

TEST(Threads, ForeignThreadsHaveNoThreadObjectButSeeTheMainWindow)
{
    CWinApp app(L"Threads App");
    CWnd main;
    ASSERT_TRUE(mfctest::CreateHost(main));
    app.m_pMainWnd = &main;
    EXPECT_EQ(&app, AfxGetThread());
    EXPECT_EQ(&main, AfxGetMainWnd());
    // Each variable starts with the opposite of its expected value, so both checks fail if the
    // worker writes nothing.
    CWinThread* pSeenThread = &app;
    CWnd* pSeenMain = NULL;
    // A std::thread is not started through AfxBeginThread and so has no CWinThread of its own. The
    // main window can still be found through the application object.
    std::thread worker([&] {
        pSeenThread = AfxGetThread();
        pSeenMain = AfxGetMainWnd();
    });
    worker.join();
    EXPECT_EQ(nullptr, pSeenThread);
    EXPECT_EQ(&main, pSeenMain);
    app.m_pMainWnd = NULL;
    main.DestroyWindow();
}

}  // namespace

namespace {

// A thread object that others wait for: started suspended, not deleting
// itself, resumed; waited on through m_hThread; then deleted, which alone
// closes the handle.
class CLoaderThread : public CWinThread {
    DECLARE_DYNCREATE(CLoaderThread)
public:
    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override
    {
        // The base result is dropped and a fixed 5 returned. As the test quits the thread with 0,
        // an exit code of 5 can only come from here.
        CWinThread::ExitInstance();
        return 5;
    }
};
IMPLEMENT_DYNCREATE(CLoaderThread, CWinThread)

BOOL IsOpenHandle(HANDLE h)
{
    DWORD dwFlags = 0;
    return ::GetHandleInformation(h, &dwFlags);
}

TEST(ThreadWait, AThreadThatEndsWithinTheWaitIsWaitedOnAndClosedOnce)
{
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CLoaderThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    // Posted before the thread is known to have reached its loop. The post must succeed and the
    // message must not be lost, or the wait below runs out.
    ASSERT_TRUE(pThread->PostThreadMessage(WM_QUIT, 0, 0));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 10000));
    DWORD dwExitCode = 0;
    EXPECT_TRUE(::GetExitCodeThread(pThread->m_hThread, &dwExitCode));
    EXPECT_EQ(5u, dwExitCode);
    // The value is saved because deleting the object closes the handle and takes the member with
    // it.
    HANDLE hThread = pThread->m_hThread;
    EXPECT_TRUE(IsOpenHandle(hThread));
    delete pThread;
    EXPECT_FALSE(IsOpenHandle(hThread));
}

UINT AFX_CDECL BlockedWorker(LPVOID pParam)
{
    // A blocking call that never returns by itself.
    ::WaitForSingleObject((HANDLE)pParam, INFINITE);
    return 0;
}

TEST(ThreadWait, AThreadStuckInABlockingCallIsEndedByForceAfterTheTimeout)
{
    // Never signalled, so the worker cannot leave its wait. It is closed only after the thread is
    // gone.
    HANDLE hNever = ::CreateEventW(NULL, TRUE, FALSE, NULL);
    CWinThread* pThread =
        AfxBeginThread(BlockedWorker, hNever, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    // The worker runs no message loop, so this request goes unheard, which is why the wait below
    // times out.
    pThread->PostThreadMessage(WM_QUIT, 0, 0);
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, ::WaitForSingleObject(pThread->m_hThread, 300));
    EXPECT_TRUE(::TerminateThread(pThread->m_hThread, 1));
    // TerminateThread only starts the ending and may return before the thread is gone, so the
    // object is deleted only after this second wait.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 10000));
    HANDLE hThread = pThread->m_hThread;
    delete pThread;
    EXPECT_FALSE(IsOpenHandle(hThread));
    ::CloseHandle(hNever);
}

}  // namespace
