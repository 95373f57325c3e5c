// A stand-in for a task tab in the trigger tests: a hidden window that
// records the messages the scheduler and the real-time monitor send to it and
// answers them as the sync and backup tabs do:
// - WM_RUN_TASK_NOW is recorded;
// - WM_QUERY_TASK_PENDING answers the busy flag and, when idle, arms the
//   real-time delay timer for wParam milliseconds on the window's own thread;
// - WM_TIMER TIMER_REALTIME_DELAY kills the timer and sends WM_RUN_TASK_NOW
//   to the window itself.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "ProgramMessages.h"

class CTabReceiver {
public:
    struct SArrival {
        UINT Message;
        WPARAM WParam;
        DWORD ThreadId;   // the thread the window procedure ran on
        DWORD Tick;       // GetTickCount() on arrival
        long Sequence;    // order of arrival across every receiver of the process
    };
    enum class Where { OwnThread, CallingThread };

    explicit CTabReceiver(Where where = Where::OwnThread) : m_where(where)
    {
        if (where == Where::CallingThread) {
            Create();
            return;
        }
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, ready] {
            Create();
            SetEvent(ready);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        });
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
    }

    ~CTabReceiver()
    {
        if (m_where == Where::CallingThread) {
            DestroyWindow(m_window);
            return;
        }
        Thaw();
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        m_thread.join();
    }

    CTabReceiver(const CTabReceiver&) = delete;
    CTabReceiver& operator=(const CTabReceiver&) = delete;

    HWND Window() const { return m_window; }
    DWORD ThreadId() const { return m_threadId; }
    void SetBusy(bool busy) { m_busy = busy; }

    // Makes the window's thread unresponsive, as a user-interface thread stuck
    // in a long operation, until Thaw (or the receiver's end) or for at most
    // milliseconds. Returns once the thread is stuck, so that no message sent
    // afterwards gets through before.
    void Freeze(DWORD milliseconds)
    {
        m_thawed = false;
        PostMessageW(m_window, kFreezeMessage, milliseconds, 0);
        // A thread that never takes the freeze fails the test here instead
        // of holding it until ctest's time-out.
        const bool frozen = WaitUntil([this] { return m_frozen.load(); }, kFreezeTakenWithin);
        EXPECT_TRUE(frozen) << "the receiver's thread did not take the freeze";
    }
    void Thaw() { m_thawed = true; }

    // Waits until a message sent to the frozen window waits for its thread,
    // or the time is up.
    bool WaitForSendToFrozen(DWORD milliseconds) const
    {
        return WaitUntil([this] { return m_sendToFrozen.load(); }, milliseconds);
    }

    // For a receiver on the calling thread that pumps nothing: waits until a
    // message sent to it waits for this thread (without taking it in), or
    // the time is up.
    bool WaitForPendingSend(DWORD milliseconds) const { return WaitUntil(SendPendingHere, milliseconds); }

    std::vector<SArrival> Arrivals() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_arrivals;
    }

    std::vector<SArrival> Arrivals(UINT message) const
    {
        std::vector<SArrival> found;
        for (const SArrival& a : Arrivals())
            if (a.Message == message) found.push_back(a);
        return found;
    }

    size_t Count(UINT message) const { return Arrivals(message).size(); }

    // Waits until count messages of this kind have arrived, or the time is up.
    // A receiver on the calling thread pumps meanwhile.
    bool WaitFor(UINT message, size_t count, DWORD milliseconds) const
    {
        DWORD start = GetTickCount();
        for (;;) {
            if (Count(message) >= count) return true;
            if (GetTickCount() - start >= milliseconds) return false;
            Pump(10);
        }
    }

    // Lets time pass; a receiver on the calling thread pumps meanwhile.
    void Pump(DWORD milliseconds) const
    {
        DWORD start = GetTickCount();
        do {
            if (m_where == Where::CallingThread) {
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            }
            Sleep(5);
        } while (GetTickCount() - start < milliseconds);
    }

    // Delay timers this window armed itself, on its own thread.
    int TimersArmed() const { return m_timersArmed; }
    // Delay timers that fired although this window's thread never armed them
    // (someone else set a timer on it).
    int ForeignTimers() const { return m_foreignTimers; }

private:
    static constexpr UINT kFreezeMessage = WM_APP + 77;
    static constexpr DWORD kFreezeTakenWithin = 10000;
    static constexpr const wchar_t* kClassName = L"QlmTestTabReceiver";

    static std::atomic<long>& Sequence()
    {
        static std::atomic<long> sequence{0};
        return sequence;
    }

    // Waits without pumping until condition() holds or the time is up.
    template <class Condition>
    static bool WaitUntil(Condition condition, DWORD milliseconds)
    {
        const DWORD start = GetTickCount();
        while (!condition()) {
            if (GetTickCount() - start >= milliseconds) return false;
            Sleep(5);
        }
        return true;
    }

    // Whether a message sent from another thread waits for this thread.
    static bool SendPendingHere() { return (LOWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0; }

    void Create()
    {
        static std::once_flag registered;
        std::call_once(registered, [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = Procedure;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = kClassName;
            RegisterClassW(&wc);
        });
        m_threadId = GetCurrentThreadId();
        m_window = CreateWindowExW(0, kClassName, L"tab", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), this);
    }

    void Record(UINT message, WPARAM wParam)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_arrivals.push_back(SArrival{message, wParam, GetCurrentThreadId(), GetTickCount(), ++Sequence()});
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<CTabReceiver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self) return DefWindowProcW(window, message, wParam, lParam);

        switch (message) {
        case WM_RUN_TASK_NOW:
            self->Record(message, wParam);
            return 0;
        case WM_QUERY_TASK_PENDING:
            self->Record(message, wParam);
            if (self->m_busy) return 1;
            if (wParam && SetTimer(window, TIMER_REALTIME_DELAY, static_cast<UINT>(wParam), nullptr)) {
                ++self->m_timersArmed;
                self->m_ownTimerPending = true;
            }
            return 0;
        case WM_TIMER:
            if (wParam != TIMER_REALTIME_DELAY) break;
            self->Record(message, wParam);
            KillTimer(window, TIMER_REALTIME_DELAY);
            if (!self->m_ownTimerPending) ++self->m_foreignTimers;
            self->m_ownTimerPending = false;
            SendMessageW(window, WM_RUN_TASK_NOW, 0, 0);
            return 0;
        case kFreezeMessage: {
            self->m_frozen = true;
            const DWORD start = GetTickCount();
            while (!self->m_thawed && GetTickCount() - start < static_cast<DWORD>(wParam)) {
                if (SendPendingHere()) self->m_sendToFrozen = true;
                Sleep(5);
            }
            self->m_frozen = false;
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            if (self->m_where == Where::OwnThread) PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    Where m_where;
    HWND m_window = nullptr;
    DWORD m_threadId = 0;
    std::thread m_thread;
    std::atomic<bool> m_busy{false};
    std::atomic<int> m_timersArmed{0};
    std::atomic<int> m_foreignTimers{0};
    std::atomic<bool> m_thawed{true};
    std::atomic<bool> m_frozen{false};
    std::atomic<bool> m_sendToFrozen{false};
    bool m_ownTimerPending = false;  // used on the window's thread only
    mutable std::mutex m_mutex;
    std::vector<SArrival> m_arrivals;
};
