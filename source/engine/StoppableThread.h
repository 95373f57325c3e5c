// The thread of the scheduler and of the real-time monitor: it sends to task
// tabs owned by the user-interface thread, yet stopping it never deadlocks.
// A send waits for its answer only until the stop event is set, so a stop
// asked for on the user-interface thread (which then pumps no messages) ends
// the thread at once instead of waiting on a send that cannot be delivered.
#pragma once
#include <windows.h>

#include "XEvent.h"

class CStoppableThread {
public:
    CStoppableThread() = default;
    // Stops the thread and waits for it as long as it takes, so that nothing
    // it uses is freed under it.
    ~CStoppableThread();
    CStoppableThread(const CStoppableThread&) = delete;
    CStoppableThread& operator=(const CStoppableThread&) = delete;

    // True from Start until a Stop has seen the thread end.
    bool IsStarted() const { return m_thread != nullptr; }

    // Clears the stop event and starts proc(context) on a new thread.
    bool Start(LPTHREAD_START_ROUTINE proc, void* context);

    // Sets the stop event and waits up to milliseconds for the thread to end;
    // true when it has ended (or never ran).
    bool Stop(DWORD milliseconds);

    // For the thread itself: whether it should end now.
    bool StopRequested() const { return m_stop.IsSet(); }
    // For the thread itself: waits up to milliseconds; true when stopped.
    bool WaitForStop(DWORD milliseconds) const { return m_stop.Wait(milliseconds); }

    // For the thread itself: sends message to window and waits for the
    // answer, pumping the thread's own messages, until it comes or the stop
    // event is set. False when the stop came first or the window is gone.
    bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr) const;

private:
    CXEvent m_stop;
    HANDLE m_thread = nullptr;
};
