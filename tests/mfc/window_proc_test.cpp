// The window procedure, the creation hook and the handle maps: creation
// messages through the map on any thread, the thread's current message,
// exceptions stopped at the window procedure, permanent objects seen from
// every thread, temporary objects freed at idle and at thread exit, and the
// restoring of the original procedure at WM_NCDESTROY.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Records the creation messages in the order they reach the map. Both handlers pass the message
// on, so the creation can still succeed.
class CCreationWatcher : public CWnd {
public:
    std::vector<UINT> seen;
    CWnd* permanentAtNcCreate = nullptr;
    LRESULT OnNcCreateMsg(WPARAM, LPARAM)
    {
        seen.push_back(WM_NCCREATE);
        // Non-null only if the creation hook has already set m_hWnd and entered the object in the
        // permanent map when WM_NCCREATE arrives, the first message checked here.
        permanentAtNcCreate = FromHandlePermanent(m_hWnd);
        // WM_NCCREATE must be answered with a nonzero value or the system abandons the creation,
        // so the default handling supplies the result.
        return Default();
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        seen.push_back(WM_CREATE);
        return CWnd::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreationWatcher, CWnd)
    ON_MESSAGE(WM_NCCREATE, OnNcCreateMsg)
    ON_WM_CREATE()
END_MESSAGE_MAP()

void CreateAndCheck()
{
    CCreationWatcher wnd;
    // The class name is NULL, so the framework has to provide a window class of its own.
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"watched", WS_POPUP, 0, 0, 40, 30, NULL, NULL));
    EXPECT_EQ((std::vector<UINT>{WM_NCCREATE, WM_CREATE}), wnd.seen);
    EXPECT_EQ(&wnd, wnd.permanentAtNcCreate);
    // The window must end up with the framework's procedure installed, whichever thread created
    // it.
    EXPECT_EQ((LONG_PTR)&AfxWndProc, ::GetWindowLongPtrW(wnd.m_hWnd, GWLP_WNDPROC));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST(CreationHook, CreationMessagesRunThroughTheMapOnTheUiThread) { CreateAndCheck(); }

TEST(CreationHook, CreationMessagesRunThroughTheMapOnAWorkerThread)
{
    // A thread started without the framework: its state appears on first use.
    HANDLE hThread = ::CreateThread(
        NULL, 0, [](LPVOID) -> DWORD {
            // A failing ASSERT in CreateAndCheck returns from that function only, so the thread
            // still ends normally and the wait below is not held up.
            CreateAndCheck();
            return 0;
        },
        NULL, 0, NULL);
    ASSERT_NE(nullptr, hThread);
    // The wait is limited to ten seconds, so a creation that hangs is reported as a failure
    // instead of blocking the whole run.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    ::CloseHandle(hThread);
}

// Creates a second window while its own WM_CREATE is still being handled. The creation hook must
// then tie the new handle to inner and not to the outer object, whose creation is unfinished.
class COuter : public CWnd {
public:
    CWnd inner;
    int OnCreate(LPCREATESTRUCT)
    {
        // Returning -1 from WM_CREATE makes the outer creation fail, so an inner window that could
        // not be made shows up at CreateHost.
        return inner.Create(NULL, L"inner", WS_VISIBLE, CRect(0, 0, 10, 10), this, 5) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuter, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationHook, ChildCreatedInsideOnCreateGetsItsOwnObject)
{
    COuter outer;
    ASSERT_TRUE(mfctest::CreateHost(outer));
    // The child is looked up by its control id 5, which goes through the real window tree. Its
    // handle must then lead back to the member object.
    EXPECT_EQ(&outer.inner, CWnd::FromHandlePermanent(::GetDlgItem(outer.m_hWnd, 5)));
    EXPECT_EQ(&outer, CWnd::FromHandlePermanent(outer.m_hWnd));
    outer.DestroyWindow();
    EXPECT_EQ(nullptr, outer.inner.m_hWnd) << "destroying the parent detaches the child's object";
}

// ---- the thread's current message ----

class CNested : public CWnd {
public:
    // Each field holds what GetCurrentMessage reported at one moment: in the nested handler, and
    // in the outer one after the nested call has returned.
    UINT innerSaw = 0;
    UINT outerSawAfter = 0;
    WPARAM outerParamAfter = 0;
    LRESULT OnOuter(WPARAM, LPARAM)
    {
        // SendMessage to a window of the same thread calls the window procedure directly, so
        // OnInner has finished before the next line runs.
        SendMessage(WM_APP + 2, 0, 0);
        // The message is asked for after the nested send. If the inner call left its own message
        // behind, this would give WM_APP + 2 with wParam 0 instead of WM_APP + 1 with wParam 77.
        const MSG* pMsg = GetCurrentMessage();
        outerSawAfter = pMsg->message;
        outerParamAfter = pMsg->wParam;
        return 0;
    }
    LRESULT OnInner(WPARAM, LPARAM)
    {
        innerSaw = GetCurrentMessage()->message;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNested, CWnd)
    ON_MESSAGE(WM_APP + 1, OnOuter)
    ON_MESSAGE(WM_APP + 2, OnInner)
END_MESSAGE_MAP()

TEST(WindowProcedure, CurrentMessageIsRestoredAfterANestedMessage)
{
    CNested wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    wnd.SendMessage(WM_APP + 1, 77, 0);
    EXPECT_EQ(UINT(WM_APP + 2), wnd.innerSaw);
    EXPECT_EQ(UINT(WM_APP + 1), wnd.outerSawAfter);
    EXPECT_EQ(77u, wnd.outerParamAfter);
    wnd.DestroyWindow();
}

// ---- exceptions stop at the window procedure ----

class CThrower : public CWnd {
public:
    // Selects what Throw raises: 1 a memory exception, 2 a standard C++ exception, 3 a
    // not-supported exception. With 0 the handlers run to their end, so the window can be created
    // first and made to throw later.
    int kind = 0;
    int OnCreate(LPCREATESTRUCT) { Throw(); return 0; }
    LRESULT OnPoke(WPARAM, LPARAM)
    {
        Throw();
        // A nonzero answer that can't be confused with the zero given after an exception.
        return 5;
    }
    void Throw()
    {
        if (kind == 1)
            AfxThrowMemoryException();
        if (kind == 2)
            throw std::runtime_error("handler failed");
        if (kind == 3)
            AfxThrowNotSupportedException();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrower, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_APP + 9, OnPoke)
END_MESSAGE_MAP()

TEST(WindowProcedure, ExceptionInACreateHandlerFailsTheCreation)
{
    // Here kind is set before the creation, so the exception comes out of WM_CREATE itself. Both
    // an MFC and a standard exception must end as a FALSE result with no handle left in the
    // object.
    for (int kind : {1, 2}) {
        CThrower wnd;
        wnd.kind = kind;
        EXPECT_FALSE(mfctest::CreateHost(wnd)) << kind;
        EXPECT_EQ(nullptr, wnd.m_hWnd) << kind;
    }
}

class CFailingSubclass : public CWnd {
public:
    int postNcDestroy = 0;
    // Throws while the object is being bound to its new window, which is earlier than any message
    // handler of the object.
    void PreSubclassWindow() override { AfxThrowResourceException(); }
    // Counts without deleting, because the test keeps this object on the stack and reads the
    // counter afterwards.
    void PostNcDestroy() override { ++postNcDestroy; }
};

TEST(CreationHook, ExceptionWhileBindingTheWindowFailsTheCreation)
{
    CFailingSubclass wnd;
    EXPECT_FALSE(mfctest::CreateHost(wnd));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(1, wnd.postNcDestroy) << "the creator cleans up an object that never got its window";
    // The hook is gone: the next creation on this thread is a plain one.
    CWnd next;
    // A creation hook still in place would try to bind this window to the earlier object, so a
    // plain success shows that the failure path removed it.
    EXPECT_TRUE(mfctest::CreateHost(next));
    next.DestroyWindow();
}

TEST(WindowProcedure, ExceptionInAHandlerAnswersZero)
{
    CThrower wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    // One window takes all three exceptions in turn, which also shows that it stays usable after
    // each of them.
    for (int kind : {1, 2, 3}) {
        wnd.kind = kind;
        EXPECT_EQ(0, wnd.SendMessage(WM_APP + 9)) << kind;
    }
    wnd.kind = 0;
    // With kind 0 the handler's own 5 comes back, so the zeros above came from the exceptions and
    // not from a message that missed the map.
    EXPECT_EQ(5, wnd.SendMessage(WM_APP + 9));
    wnd.DestroyWindow();
}

// ---- handle maps ----

TEST(HandleMaps, PermanentObjectIsFoundFromAnotherThread)
{
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    CWnd* seenByWorker = nullptr;
    CWnd* tempOnWorker = nullptr;
    // Starts at -1, a value no count can have, so a worker that never stored its result can't pass
    // for one with an empty map.
    INT_PTR workerTemps = -1;
    std::thread worker([&] {
        seenByWorker = CWnd::FromHandlePermanent(wnd.m_hWnd);
        // The same answer through FromHandle: no temporary is made.
        tempOnWorker = CWnd::FromHandle(wnd.m_hWnd);
        workerTemps = AfxGetTempMapCount(afxHandleWnd);
    });
    // The join comes before the results are read, so the worker's plain variables need no lock.
    worker.join();
    EXPECT_EQ(&wnd, seenByWorker);
    EXPECT_EQ(&wnd, tempOnWorker);
    EXPECT_EQ(0, workerTemps);
    wnd.DestroyWindow();
}

TEST(HandleMaps, WorkersLookUpWhileWindowsComeAndGo)
{
    // The UI thread creates and destroys windows; workers look their
    // handles up all the while and must only ever see NULL or the owner.
    const int kWindows = 8;
    CWnd windows[kWindows];
    // Each slot shares one handle between the creating thread and the workers; NULL means there is
    // no window to look up at present.
    std::atomic<HWND> handles[kWindows];
    for (auto& h : handles)
        h = NULL;
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<long> lookups{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t) {
        workers.emplace_back([&] {
            while (!stop) {
                for (int i = 0; i < kWindows; ++i) {
                    HWND h = handles[i];
                    CWnd* pFound = CWnd::FromHandlePermanent(h);
                    // NULL is a fair answer, as the window may have gone since its handle was
                    // loaded. Anything else must be the object with the same index: a handle from
                    // slot 3 may give &windows[3] but no other object.
                    if (pFound != NULL && pFound != &windows[i])
                        ++wrong;
                    ++lookups;
                }
            }
        });
    }
    // The same eight objects are used again in every round, 200 creations in all, so DestroyWindow
    // must leave each object ready for another CreateHost.
    for (int round = 0; round < 25; ++round) {
        for (int i = 0; i < kWindows; ++i) {
            ASSERT_TRUE(mfctest::CreateHost(windows[i]));
            handles[i] = windows[i].m_hWnd;
        }
        for (int i = 0; i < kWindows; ++i) {
            // The slot is cleared before the window is destroyed, so later reads don't pick up a
            // handle that is going away and whose value the system may give to a new window.
            handles[i] = NULL;
            windows[i].DestroyWindow();
        }
    }
    stop = true;
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(0, wrong.load());
    // Guards against an empty pass: with no lookups at all, wrong would be 0 as well.
    EXPECT_GT(lookups.load(), 0);
}

TEST(HandleMaps, TemporaryObjectsAreFreedAtIdleWithoutDestroyingTheWindow)
{
    // Made directly through the system, so no framework object owns this window and FromHandle has
    // to make a temporary one.
    HWND hPlain = ::CreateWindowExW(0, L"STATIC", L"plain", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hPlain);
    // Clears temporaries left over from earlier work on this thread; the exact counts of 1 and 0
    // below depend on it.
    AfxDeleteTempMaps();
    CWnd* pTemp = CWnd::FromHandle(hPlain);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hPlain, pTemp->m_hWnd);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hPlain)) << "one temporary per handle";
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hPlain));
    EXPECT_EQ(1, AfxGetTempMapCount(afxHandleWnd));

    AfxDeleteTempMaps();
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleWnd));
    EXPECT_TRUE(::IsWindow(hPlain)) << "a temporary never destroys its window";
    ::DestroyWindow(hPlain);
}

// A UI thread that makes a temporary object and watches its loop's idle.
class CIdleWatchThread : public CWinThread {
    DECLARE_DYNCREATE(CIdleWatchThread)
public:
    // Static because the test reads them after the thread object is deleted. They start at -1 to
    // show when a step was never reached.
    static INT_PTR tempsBefore, tempsAfterIdle;
    HWND hPlain = NULL;
    BOOL InitInstance() override
    {
        hPlain = ::CreateWindowExW(0, L"STATIC", L"plain", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
        CWnd::FromHandle(hPlain);
        // Taken before the message loop starts. The single temporary made above should give 1.
        tempsBefore = AfxGetTempMapCount(afxHandleWnd);
        return TRUE;
    }
    BOOL OnIdle(LONG lCount) override
    {
        // The base class does the idle work first, so the count below is taken after the
        // temporaries should have been freed.
        const BOOL bMore = CWinThread::OnIdle(lCount);
        // The loop passes a rising count with each idle call. The measurement waits for the call
        // with 1, and then the loop is told to end.
        if (lCount == 1) {
            tempsAfterIdle = AfxGetTempMapCount(afxHandleWnd);
            ::PostQuitMessage(0);
        }
        return bMore;
    }
    int ExitInstance() override
    {
        ::DestroyWindow(hPlain);
        return CWinThread::ExitInstance();
    }
};
IMPLEMENT_DYNCREATE(CIdleWatchThread, CWinThread)
INT_PTR CIdleWatchThread::tempsBefore = -1;
INT_PTR CIdleWatchThread::tempsAfterIdle = -1;

TEST(HandleMaps, TemporaryObjectsAreFreedAtTheLoopsIdle)
{
    // Started suspended so that m_bAutoDelete can be changed before the thread runs. Otherwise a
    // quick thread could delete its own object, and the wait and the delete below would use freed
    // memory.
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CIdleWatchThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 10000));
    // With m_bAutoDelete off the test owns the object and deletes it, but only once the wait has
    // shown that the thread is over.
    delete pThread;
    EXPECT_EQ(1, CIdleWatchThread::tempsBefore);
    EXPECT_EQ(0, CIdleWatchThread::tempsAfterIdle);
}

// A wrapper kind whose deletion the test can see.
std::atomic<int> g_wrappersDeleted{0};
struct CCountedWrapper : CObject {
    HANDLE h = NULL;
    // CObject has a virtual destructor, so deleting a wrapper through a CObject pointer is counted
    // too.
    ~CCountedWrapper() override { ++g_wrappersDeleted; }
};
// Called by the temporary map for a handle it doesn't know yet. It only stores the value, so the
// handle needn't belong to a real object.
CObject* AFXAPI NewCounted(HANDLE h)
{
    CCountedWrapper* p = new CCountedWrapper;
    p->h = h;
    return p;
}
// Makes the wrapper forget its handle without closing it, because a temporary object doesn't own
// what it wraps.
void AFXAPI ReleaseCounted(CObject* p) { static_cast<CCountedWrapper*>(p)->h = NULL; }

TEST(HandleMaps, TemporaryObjectsOfAThreadAreFreedWhenItEnds)
{
    g_wrappersDeleted = 0;
    HANDLE hThread = ::CreateThread(
        NULL, 0, [](LPVOID) -> DWORD {
            // Two different handle values must give two wrappers. They are never released here, so
            // their deletion depends on the cleanup at the thread's end.
            AfxFromHandle(afxHandleImageList, (HANDLE)0x1234, &NewCounted, &ReleaseCounted);
            AfxFromHandle(afxHandleImageList, (HANDLE)0x5678, &NewCounted, &ReleaseCounted);
            // The thread's exit code carries the count out, so the test can tell that two wrappers
            // existed before it checks that two were deleted.
            return (DWORD)AfxGetTempMapCount(afxHandleImageList);
        },
        NULL, 0, NULL);
    ASSERT_NE(nullptr, hThread);
    // The thread handle becomes signalled only when the thread has ended, so its cleanup has run
    // by the time the deletions are counted.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    DWORD made = 0;
    ::GetExitCodeThread(hThread, &made);
    ::CloseHandle(hThread);
    EXPECT_EQ(2u, made);
    EXPECT_EQ(2, g_wrappersDeleted.load());
    // The map is kept per thread. Zero here belongs to the test's own thread, which never made a
    // wrapper of this kind.
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleImageList)) << "other threads' temporaries are not ours";
}

TEST(HandleMaps, AttachDetachAndSubclassKeepOneObjectPerWindow)
{
    HWND hPlain = ::CreateWindowExW(0, L"STATIC", L"plain", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hPlain);
    // The procedure of the STATIC class, noted before the framework touches the window, so that
    // the test can recognise its return.
    const LONG_PTR classProc = ::GetWindowLongPtrW(hPlain, GWLP_WNDPROC);

    CWnd first;
    ASSERT_TRUE(first.Attach(hPlain));
    EXPECT_EQ(&first, CWnd::FromHandlePermanent(hPlain));
    CWnd second;
    // Accepting the window would give one handle two permanent objects. The refusal must also
    // leave second without a handle, so that the same object can be used again below.
    EXPECT_FALSE(second.SubclassWindow(hPlain)) << "the window already has a permanent object";
    EXPECT_EQ(nullptr, second.m_hWnd);
    // Detach hands the handle back and removes the map entry, after which the window is free for
    // another object.
    EXPECT_EQ(hPlain, first.Detach());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hPlain));

    ASSERT_TRUE(second.SubclassWindow(hPlain));
    EXPECT_EQ((LONG_PTR)&AfxWndProc, ::GetWindowLongPtrW(hPlain, GWLP_WNDPROC));
    // Undoes both halves of SubclassWindow: the class's procedure is put back and the object
    // leaves the permanent map, while the window itself lives on.
    EXPECT_EQ(hPlain, second.UnsubclassWindow());
    EXPECT_EQ(classProc, ::GetWindowLongPtrW(hPlain, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hPlain));
    ::DestroyWindow(hPlain);
}

// ---- WM_NCDESTROY and procedures installed above the framework ----

WNDPROC g_belowForeign = NULL;
// Chooses whether the foreign procedure takes itself off the window before or after the framework
// handles WM_NCDESTROY.
BOOL g_foreignRestoresFirst = FALSE;
LONG_PTR g_procAfterFramework = 0;

LRESULT CALLBACK ForeignProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_NCDESTROY) {
        // When set, the framework's procedure is on top again as it handles the message, so it can
        // restore the class's. When clear, ForeignProc is still installed and the framework must
        // leave it alone.
        if (g_foreignRestoresFirst)
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)g_belowForeign);
        LRESULT lResult = ::CallWindowProcW(g_belowForeign, hWnd, nMsg, wParam, lParam);
        // Read after the framework's part but before WM_NCDESTROY returns, while the handle is
        // still valid. The framework's object may already have deleted itself, so only the handle
        // is used.
        g_procAfterFramework = ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
        return lResult;
    }
    return ::CallWindowProcW(g_belowForeign, hWnd, nMsg, wParam, lParam);
}

class CSelfDeleting : public CWnd {
public:
    // Static, so that the count can still be read after the object is gone.
    static int deleted;
    void PostNcDestroy() override
    {
        ++deleted;
        delete this;
    }
};
int CSelfDeleting::deleted = 0;

TEST(NcDestroy, RestoresTheOriginalProcedureOnlyWhileItsOwnIsInstalled)
{
    struct Case {
        BOOL foreignRestoresFirst;
        const char* expected; // which procedure the window has after the framework's part
    };
    // With FALSE the foreign procedure is expected to stay in place; with TRUE the STATIC class's
    // own must be back.
    const Case cases[] = {{FALSE, "foreign"}, {TRUE, "class"}};
    for (const Case& c : cases) {
        HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"x", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
        ASSERT_NE(nullptr, hWnd);
        const LONG_PTR classProc = ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
        CSelfDeleting* pWnd = new CSelfDeleting;
        ASSERT_TRUE(pWnd->SubclassWindow(hWnd));
        // SetWindowLongPtrW answers the procedure it replaces. This is the one ForeignProc has to
        // call, and the next check makes sure it is the framework's.
        g_belowForeign = (WNDPROC)::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&ForeignProc);
        ASSERT_EQ((WNDPROC)&AfxWndProc, g_belowForeign);
        g_foreignRestoresFirst = c.foreignRestoresFirst;
        CSelfDeleting::deleted = 0;

        ::DestroyWindow(hWnd);
        // For the first case this is ForeignProc's address. For the second it is classProc, read
        // from this very window before it was subclassed.
        const LONG_PTR expected = strcmp(c.expected, "foreign") == 0 ? (LONG_PTR)&ForeignProc : classProc;
        EXPECT_EQ(expected, g_procAfterFramework) << c.expected;
        // From here on pWnd is dangling, so the result is read from the static counter.
        EXPECT_EQ(1, CSelfDeleting::deleted) << "PostNcDestroy runs once";
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    }
}

TEST(NcDestroy, SelfDeletingObjectIsDeletedOnceThroughDestroyWindow)
{
    CSelfDeleting::deleted = 0;
    CSelfDeleting* pWnd = new CSelfDeleting;
    ASSERT_TRUE(mfctest::CreateHost(*pWnd));
    HWND hWnd = pWnd->m_hWnd;
    // The object deletes itself during this call, so DestroyWindow must produce its result without
    // touching any member afterwards.
    EXPECT_TRUE(pWnd->DestroyWindow());
    EXPECT_EQ(1, CSelfDeleting::deleted);
    EXPECT_FALSE(::IsWindow(hWnd));
}

// A UI thread whose main window closes ends its loop; other windows don't.
class CClosingWnd : public CWnd {
public:
    // Atomic because the window thread counts up while the test thread resets and reads it.
    static std::atomic<int> destroyed;
    void PostNcDestroy() override
    {
        ++destroyed;
        delete this;
    }
};
std::atomic<int> CClosingWnd::destroyed{0};

class CMainWindowThread : public CWinThread {
    DECLARE_DYNCREATE(CMainWindowThread)
public:
    BOOL InitInstance() override
    {
        CClosingWnd* pOther = new CClosingWnd;
        CClosingWnd* pMain = new CClosingWnd;
        if (!mfctest::CreateHost(*pOther) || !mfctest::CreateHost(*pMain))
            return FALSE;
        // Marks pMain as the window whose end stops the loop. pOther is destroyed after this is
        // set, so the framework has to tell the two apart.
        m_pMainWnd = pMain;
        pOther->DestroyWindow();
        // Posted rather than sent, so WM_CLOSE waits in the queue until InitInstance has returned
        // and the loop is running.
        pMain->PostMessage(WM_CLOSE);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CMainWindowThread, CWinThread)

TEST(NcDestroy, ClosingTheMainWindowEndsTheUiThread)
{
    CClosingWnd::destroyed = 0;
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CMainWindowThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 10000)) << "the loop did not end";
    // Two ends are expected: pOther inside InitInstance, and pMain when the loop handles WM_CLOSE.
    EXPECT_EQ(2, CClosingWnd::destroyed.load()) << "the other window's end must not stop the loop early";
    // The main window's object has deleted itself, so the thread must have dropped its pointer to
    // it.
    EXPECT_EQ(nullptr, pThread->m_pMainWnd);
    delete pThread;
}

TEST(ThreadState, EachThreadHasItsOwn)
{
    AFX_THREAD_STATE* pMine = AfxGetThreadState();
    EXPECT_EQ(pMine, AfxGetThreadState());
    AFX_THREAD_STATE* pOther = nullptr;
    // The worker only passes its pointer out. Its state may be freed when it ends, so the test
    // compares the address and never looks through it.
    std::thread worker([&] { pOther = AfxGetThreadState(); });
    worker.join();
    EXPECT_NE(nullptr, pOther);
    EXPECT_NE(pMine, pOther);
    EXPECT_EQ(TTTOOLINFOW_V2_SIZE, (int)pMine->m_lastInfo.cbSize);
    // With 64-bit pointers the structure up to lParam takes 4 + 4 + 8 + 8 + 16 + 8 + 8 + 8 = 64
    // bytes. The newer member after lParam is left out, so older versions of the common controls
    // accept the size.
    EXPECT_EQ(64, TTTOOLINFOW_V2_SIZE);
}

} // namespace
