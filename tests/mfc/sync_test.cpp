// Critical sections and events: modes, names, failure and late users at exit.
#include <afxmt.h>
#include <gtest/gtest.h>
#include "ExceptionTestSupport.h"
#include <new>
#include <thread>

namespace {
// Built at static-initialisation time like the toolkit's own globals.
CEvent g_startedSignalled(TRUE, FALSE);
CCriticalSection g_staticLock;

// Asks the kernel for the handle's flags and throws them away: only success counts, because the
// call fails for a value that is not open in this process. Windows can hand out a closed value
// again, so ask right after the close, before anything else opens a handle.
bool HandleIsOpen(HANDLE h)
{
    DWORD flags = 0;
    return GetHandleInformation(h, &flags) != FALSE;
}
}  // namespace

TEST(CriticalSection, HasNoSpinCount)
{
    CCriticalSection lock;
    // The high byte of SpinCount can hold flag bits, so the mask keeps the low 24 bits, which are
    // the count. 4000 fits well inside them and passes unchanged.
    EXPECT_EQ(0u, lock.m_sect.SpinCount & 0x00FFFFFF);
    // The field does tell: a lock made with a spin count shows it.
    CRITICAL_SECTION spinning;
    InitializeCriticalSectionAndSpinCount(&spinning, 4000);
    EXPECT_EQ(4000u, spinning.SpinCount & 0x00FFFFFF);
    DeleteCriticalSection(&spinning);
}

TEST(CriticalSection, ExcludesOtherThreads)
{
    for (CCriticalSection* lock : {&g_staticLock, new CCriticalSection}) {
        ASSERT_TRUE(lock->Lock());
        // Starts as true, so the check passes only if the thread really ran and wrote false.
        bool otherEntered = true;
        // The attempt needs another thread because a critical section is recursive: its owner
        // could enter again. The Try form returns at once, where a blocking entry would deadlock
        // with the join below.
        std::thread([&] {
            otherEntered = TryEnterCriticalSection(*lock) != FALSE;
            if (otherEntered)
                LeaveCriticalSection(*lock);
        }).join();
        EXPECT_FALSE(otherEntered);
        EXPECT_TRUE(lock->Unlock());

        std::thread([&] {
            otherEntered = lock->Lock(INFINITE) != FALSE;
            lock->Unlock();
        }).join();
        EXPECT_TRUE(otherEntered);
        if (lock != &g_staticLock)
            delete lock;
    }
}

TEST(Event, ModesAndInitialState)
{
    // The two wait fields are the expected results of two zero-timeout waits in a row. An
    // auto-reset event that starts signalled gives true, then false, because the first wait
    // consumes the signal; a manual-reset one gives true twice.
    struct Case {
        const char* name;
        BOOL initiallySignalled;
        BOOL manualReset;
        bool firstWait;
        bool secondWait;
    } cases[] = {
        {"auto, not signalled", FALSE, FALSE, false, false},
        {"auto, signalled", TRUE, FALSE, true, false},
        {"manual, not signalled", FALSE, TRUE, false, false},
        {"manual, signalled", TRUE, TRUE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor takes the initial state first and the reset mode second, the reverse of
        // CreateEvent.
        CEvent e(c.initiallySignalled, c.manualReset);
        ASSERT_NE(nullptr, e.m_hObject);
        EXPECT_EQ(e.m_hObject, (HANDLE)e);
        EXPECT_EQ(c.firstWait, e.Lock(0) != FALSE);
        EXPECT_EQ(c.secondWait, e.Lock(0) != FALSE);

        EXPECT_TRUE(e.SetEvent());
        EXPECT_TRUE(e.Lock(0));
        // The wait before this one succeeds in both modes; only this second one tells them apart.
        EXPECT_EQ(c.manualReset != FALSE, e.Lock(0) != FALSE);
        EXPECT_TRUE(e.ResetEvent());
        EXPECT_FALSE(e.Lock(0));
        // Without waiters a pulse leaves the event not signalled.
        EXPECT_TRUE(e.PulseEvent());
        EXPECT_FALSE(e.Lock(0));
        EXPECT_TRUE(e.Unlock());
    }
    // The toolkit's start-up form: signalled, auto-reset, unnamed.
    EXPECT_TRUE(g_startedSignalled.Lock(0));
    EXPECT_FALSE(g_startedSignalled.Lock(0));
    // Puts back the signal consumed above, so a repeated run in the same process starts from the
    // same state.
    g_startedSignalled.SetEvent();
}

TEST(Event, WakesAWaitingThread)
{
    CEvent ready(FALSE, TRUE);
    CEvent done;
    std::thread worker([&] {
        // The five-second limits turn a lost wake-up into a failed check instead of a hang.
        if (ready.Lock(5000))
            done.SetEvent();
    });
    EXPECT_FALSE(done.Lock(50));
    ready.SetEvent();
    EXPECT_TRUE(done.Lock(5000));
    worker.join();
}

TEST(Event, NamesShareOneObject)
{
    wchar_t name[64];
    // The process id keeps test processes running side by side from sharing the object.
    wsprintfW(name, L"qlm-event-test-%lu", GetCurrentProcessId());
    CEvent first(FALSE, TRUE, name);
    CEvent second(FALSE, TRUE, name);
    first.SetEvent();
    EXPECT_TRUE(second.Lock(0));
}

TEST(Event, FailureThrowsResourceException)
{
    wchar_t name[64];
    wsprintfW(name, L"qlm-mutex-not-event-%lu", GetCurrentProcessId());
    // Mutexes and events share one namespace, so an event cannot be created under this name while
    // the mutex is open. The mutex handle therefore has to outlive the attempt.
    HANDLE mutex = CreateMutexW(NULL, FALSE, name);
    ASSERT_NE(nullptr, mutex);
    EXPECT_EQ(RUNTIME_CLASS(CResourceException), mfctest::ThrownKind([&] { CEvent clash(FALSE, FALSE, name); }));
    CloseHandle(mutex);
}

TEST(Event, StaticEventOutlivesItsDestructorForLateUsers)
{
    // A global event destroyed at exit while a worker still signals it: the
    // handle must stay the event's, never closed (and possibly reused).
    alignas(CEvent) static unsigned char storage[sizeof(CEvent)];
    // Placement into a static buffer puts the object in the module's static memory, like a real
    // global, yet lets the test choose when the destructor runs. The runtime does not destroy the
    // buffer's contents, so it runs just once.
    CEvent* global = new (storage) CEvent(FALSE, TRUE);
    HANDLE handle = global->m_hObject;
    global->~CEvent();
    EXPECT_TRUE(HandleIsOpen(handle));
    std::thread lateWorker([&] { EXPECT_TRUE(::SetEvent(handle)); });
    lateWorker.join();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(handle, 0));
}

TEST(Event, StackAndHeapEventsCloseTheirHandle)
{
    HANDLE handle = NULL;
    {
        CEvent local;
        handle = local.m_hObject;
        EXPECT_TRUE(HandleIsOpen(handle));
    }
    EXPECT_FALSE(HandleIsOpen(handle));

    CEvent* heap = new CEvent(TRUE, TRUE);
    handle = heap->m_hObject;
    delete heap;
    EXPECT_FALSE(HandleIsOpen(handle));
}

TEST(Event, SyncClassesHaveRecords)
{
    CEvent e;
    CCriticalSection cs;
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CEvent)));
    EXPECT_TRUE(cs.IsKindOf(RUNTIME_CLASS(CCriticalSection)));
    EXPECT_STREQ("CEvent", RUNTIME_CLASS(CEvent)->m_lpszClassName);
}
