// Messages that carry an address are acted on only when the window's own
// thread sent them: a post of the same message, a send from a worker thread
// and a marked send to another thread's window are all told apart.
#include <gtest/gtest.h>

#include "ExtOwnThreadMessage.h"

#include <thread>

namespace {

// WM_APP and above is the range left to applications, so the system sends nothing with this
// number.
const UINT kThreadProbe = WM_APP + 7;

// What the window saw for the last probe.
struct Seen_t {
    int nCount = 0;
    bool bSentFromOwnThread = false;
    bool bOwnThreadSend = false;
};
// Written by the window procedure without a lock. The tests that involve a second thread read it
// on the window's own thread or after joining the thread that owns the window.
Seen_t g_seen;

LRESULT CALLBACK ProbeWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == kThreadProbe) {
        ++g_seen.nCount;
        // Both questions have to be asked while the message is being handled, since the answers
        // describe the delivery now in progress.
        g_seen.bSentFromOwnThread = ExtIsSentFromOwnThread();
        g_seen.bOwnThreadSend = ExtIsOwnThreadSend(nMessage, wParam, lParam);
        // A value that DefWindowProc would not give for this message, so a sender that gets 5
        // knows its message arrived here.
        return 5;
    }
    return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
}

HWND MakeProbeWindow()
{
    static ATOM atom = 0;
    // A window class can be registered only once per process under a name; the static keeps later
    // calls from trying again.
    if (atom == 0) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &ProbeWndProc;
        wc.hInstance = ::GetModuleHandleW(NULL);
        wc.lpszClassName = L"QlmOwnThreadMessageProbe";
        atom = ::RegisterClassW(&wc);
    }
    return ::CreateWindowExW(0, L"QlmOwnThreadMessageProbe", L"", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                             ::GetModuleHandleW(NULL), NULL);
}

void PumpProbes(HWND hWnd)
{
    MSG msg;
    // The filter takes only posted probes for this window and leaves other messages queued.
    while (::PeekMessageW(&msg, hWnd, kThreadProbe, kThreadProbe, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

enum class Way { markedSend, plainSend, post, workerSend, workerPost };

struct Case_t {
    const char* pszName;
    Way way;
    bool bSentFromOwnThread;
    bool bOwnThreadSend;
};

} // namespace

TEST(OwnThreadMessage, EachWayOfDeliveryIsToldApart)
{
    // The first flag alone does not tell a post from a send: a worker's post also reads true,
    // because the window's own thread dispatches it. Only the marked send sets the second flag.
    const Case_t cases[] = {
        {"marked send from the own thread", Way::markedSend, true, true},
        {"plain send from the own thread", Way::plainSend, true, false},
        {"post from the own thread", Way::post, true, false},
        {"send from a worker thread", Way::workerSend, false, false},
        {"post from a worker thread", Way::workerPost, true, false},
    };
    const HWND hWnd = MakeProbeWindow();
    ASSERT_NE(HWND(NULL), hWnd);
    int nAddress = 0;
    const WPARAM wParam = (WPARAM)&nAddress;
    for (const Case_t& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Clears the count, so that exactly one delivery can be required for each case.
        g_seen = Seen_t();
        switch (c.way) {
        case Way::markedSend: EXPECT_EQ(5, ExtSendOwnThreadMessage(hWnd, kThreadProbe, wParam, 3)); break;
        case Way::plainSend: ::SendMessageW(hWnd, kThreadProbe, wParam, 3); break;
        case Way::post: ::PostMessageW(hWnd, kThreadProbe, wParam, 3); break;
        case Way::workerSend:
        case Way::workerPost: {
            const bool bSend = c.way == Way::workerSend;
            std::thread worker([&] {
                if (bSend)
                    ::SendMessageW(hWnd, kThreadProbe, wParam, 3);
                else
                    ::PostMessageW(hWnd, kThreadProbe, wParam, 3);
            });
            // The worker's send is answered only while this thread takes
            // sent messages.
            while (g_seen.nCount == 0) {
                // Peeking lets a waiting send from the worker through to the window procedure even
                // though nothing is removed; posted probes are then taken by PumpProbes.
                MSG msg;
                ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE);
                PumpProbes(hWnd);
                ::Sleep(1);
            }
            // The worker uses this block's variables by reference, so it has to end before they go
            // out of scope.
            worker.join();
            break;
        }
        }
        // The own thread's post is still queued here and is delivered now. For the other cases
        // this would only reveal a second delivery.
        PumpProbes(hWnd);
        EXPECT_EQ(1, g_seen.nCount);
        EXPECT_EQ(c.bSentFromOwnThread, g_seen.bSentFromOwnThread);
        EXPECT_EQ(c.bOwnThreadSend, g_seen.bOwnThreadSend);
    }
    ::DestroyWindow(hWnd);
}

TEST(OwnThreadMessage, AMarkedSendCoversOnlyItsOwnValuesAndEnds)
{
    const HWND hWnd = MakeProbeWindow();
    ExtSendOwnThreadMessage(hWnd, kThreadProbe, 1, 2);
    // Recorded during the send; the same question asked after it, with the same values, has to be
    // answered with false.
    EXPECT_TRUE(g_seen.bOwnThreadSend);
    // Outside the send, and for other values, nothing is marked.
    EXPECT_FALSE(ExtIsOwnThreadSend(kThreadProbe, 1, 2));
    EXPECT_FALSE(ExtIsOwnThreadSend(kThreadProbe, 1, 3));
    ::DestroyWindow(hWnd);
}

TEST(OwnThreadMessage, AMarkedSendNeverReachesAnotherThreadsWindow)
{
    HWND hWndOther = NULL;
    HANDLE hReady = ::CreateEventW(NULL, TRUE, FALSE, NULL);
    HANDLE hDone = ::CreateEventW(NULL, TRUE, FALSE, NULL);
    g_seen = Seen_t();
    std::thread owner([&] {
        // A window belongs to the thread that creates it, so it is made, pumped and destroyed on
        // this one.
        hWndOther = MakeProbeWindow();
        ::SetEvent(hReady);
        // Returns WAIT_OBJECT_0 only for hDone; other wake-ups mean input. Pumping matters: a
        // probe that did cross over would be handled and counted instead of blocking the sender.
        while (::MsgWaitForMultipleObjects(1, &hDone, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG msg;
            while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
        }
        ::DestroyWindow(hWndOther);
    });
    ::WaitForSingleObject(hReady, INFINITE);
    // Zero instead of the probe's 5 shows that the window procedure did not answer.
    EXPECT_EQ(0, ExtSendOwnThreadMessage(hWndOther, kThreadProbe, 1, 2));
    EXPECT_EQ(0, ExtSendOwnThreadMessage(NULL, kThreadProbe, 1, 2));
    ::SetEvent(hDone);
    // Joining first makes the owner's writes to g_seen visible and final before the count is read.
    owner.join();
    EXPECT_EQ(0, g_seen.nCount);
    ::CloseHandle(hReady);
    ::CloseHandle(hDone);
}
