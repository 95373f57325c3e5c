// Windows of two threads side by side: the permanent map is shared by all
// threads, but the walks that call objects directly (pre-translation, idle
// updates to permanent descendants) only call the objects of this thread's
// windows; another thread's objects run on their own thread.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <atomic>
#include <thread>

namespace {

// Pumps this thread's queue until done() holds.
template <class TDone>
void PumpUntil(TDone done)
{
    while (!done()) {
        mfctest::PumpPending();
        ::Sleep(1);
    }
}

// Makes a window with create() on a worker thread, runs check() here while
// it lives, then lets the worker destroy it. This thread pumps meanwhile:
// a child's creation and destruction talk to its parent. FALSE when create()
// failed.
template <class TCreate, class TCheck>
bool WithWindowOfAnotherThread(CWnd& wnd, TCreate create, TCheck check)
{
    std::atomic<int> step{0};
    std::thread worker([&] {
        if (!create()) {
            step = -1;
            return;
        }
        step = 1;
        while (step == 1)
            ::Sleep(1);
        wnd.DestroyWindow();
        step = 3;
    });
    PumpUntil([&] { return step != 0; });
    const bool bCreated = step == 1;
    if (bCreated) {
        check();
        step = 2;
        PumpUntil([&] { return step == 3; });
    }
    worker.join();
    return bCreated;
}

class CWatchingWnd : public CWnd {
public:
    std::atomic<DWORD> calledOnThread{0};
    std::atomic<int> calls{0};
    BOOL PreTranslateMessage(MSG*) override
    {
        calledOnThread = ::GetCurrentThreadId();
        ++calls;
        return FALSE;
    }
};

TEST(CrossThreadCheck, PreTranslateWalkAsksOnlyTheObjectsOfThisThreadsWindows)
{
    CWatchingWnd owner;
    ASSERT_TRUE(mfctest::CreateHost(owner));

    std::atomic<bool> done{false};
    BOOL bWalked = TRUE;
    int popupCalls = 0;
    bool bCreated = false;
    std::thread worker([&] {
        CWatchingWnd popup;
        bCreated = popup.CreateEx(0, NULL, L"owned", WS_POPUP, 0, 0, 50, 50, owner.m_hWnd, NULL) != FALSE;
        if (bCreated) {
            MSG msg = {};
            msg.hwnd = popup.m_hWnd;
            msg.message = WM_KEYDOWN;
            msg.wParam = VK_F5;
            bWalked = CWnd::WalkPreTranslateTree(NULL, &msg);
            popupCalls = popup.calls;
            popup.DestroyWindow();
        }
        done = true;
    });
    // The owner's thread keeps pumping: the popup's creation talks to it.
    PumpUntil([&] { return done.load(); });
    worker.join();

    ASSERT_TRUE(bCreated);
    EXPECT_FALSE(bWalked);
    EXPECT_EQ(1, popupCalls) << "the popup's own object is asked";
    EXPECT_EQ(0, owner.calls.load()) << "the owner belongs to another thread; its object was called on thread "
                                     << owner.calledOnThread.load();

    // On the owner's own thread the walk still reaches it.
    MSG msg = {};
    msg.hwnd = owner.m_hWnd;
    msg.message = WM_KEYDOWN;
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(NULL, &msg));
    EXPECT_EQ(1, owner.calls.load());
    owner.DestroyWindow();
}

class CIdleCounter : public CWnd {
public:
    std::atomic<int> updates{0};
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++updates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleCounter, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

TEST(CrossThreadCheck, DirectCallsToPermanentDescendantsStayOnThisThread)
{
    CWnd parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CIdleCounter mine;
    ASSERT_TRUE(mine.Create(NULL, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));

    // A child window made by another thread inside this thread's window.
    CIdleCounter foreign;
    int foreignUpdates = -1;
    ASSERT_TRUE(WithWindowOfAnotherThread(
        foreign,
        [&] { return foreign.Create(NULL, L"", WS_CHILD | WS_VISIBLE, CRect(0, 20, 10, 30), &parent, 2) != FALSE; },
        [&] {
            parent.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            foreignUpdates = foreign.updates;
        }));
    EXPECT_EQ(1, mine.updates.load());
    EXPECT_EQ(0, foreignUpdates) << "another thread's object must not run on this thread";
    parent.DestroyWindow();
}

class CClickTaker : public CWnd {
public:
    std::atomic<int> clicks{0};
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClickTaker, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CClickParent : public CWnd {
public:
    int clicks = 0;
    void OnChildClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClickParent, CWnd)
    ON_BN_CLICKED(2, OnChildClicked)
END_MESSAGE_MAP()

TEST(CrossThreadCheck, NotificationsOfAnotherThreadsChildAreNotReflectedToItsObject)
{
    CClickParent parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CClickTaker foreign;
    int foreignClicks = -1;
    ASSERT_TRUE(WithWindowOfAnotherThread(
        foreign,
        [&] {
            return foreign.Create(L"BUTTON", L"Go", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 40, 20), &parent, 2) != FALSE;
        },
        [&] {
            parent.SendMessage(WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), (LPARAM)foreign.m_hWnd);
            foreignClicks = foreign.clicks;
        }));
    EXPECT_EQ(0, foreignClicks) << "another thread's object must not run on this thread";
    EXPECT_EQ(1, parent.clicks) << "the parent's own map takes the notification";
    parent.DestroyWindow();
}

} // namespace
