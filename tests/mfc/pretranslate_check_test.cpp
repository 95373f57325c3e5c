// The pre-translation walk of a thread whose popup is owned by another
// thread's window: the permanent map is shared by all threads, but only the
// objects of this thread's windows are asked.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <atomic>
#include <thread>

namespace {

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

TEST(PreTranslateCheck, WalkAsksOnlyTheObjectsOfThisThreadsWindows)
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
    while (!done) {
        mfctest::PumpPending();
        ::Sleep(1);
    }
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

} // namespace
