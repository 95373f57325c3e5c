#include "StoppableThread.h"

namespace {

// The answer a thread waits for. Thread-local and tagged with a ticket, so an
// answer that comes back after its send was given up is never taken for the
// answer of a later send.
thread_local ULONG_PTR t_lastTicket = 0;
thread_local ULONG_PTR t_awaitedTicket = 0;
thread_local bool t_answered = false;
thread_local LRESULT t_answer = 0;

void CALLBACK TakeAnswer(HWND, UINT, ULONG_PTR ticket, LRESULT result)
{
    if (ticket != t_awaitedTicket) return;
    t_answered = true;
    t_answer = result;
}

// How often a waiting send looks whether its window still exists.
const DWORD kWindowCheckMilliseconds = 100;

}  // namespace

CStoppableThread::~CStoppableThread() { Stop(INFINITE); }

bool CStoppableThread::Start(LPTHREAD_START_ROUTINE proc, void* context)
{
    if (m_thread) return true;
    m_stop.Reset();
    m_thread = CreateThread(nullptr, 0, proc, context, 0, nullptr);
    return m_thread != nullptr;
}

bool CStoppableThread::Stop(DWORD milliseconds)
{
    if (!m_thread) return true;
    m_stop.Set();
    if (WaitForSingleObject(m_thread, milliseconds) != WAIT_OBJECT_0) return false;
    CloseHandle(m_thread);
    m_thread = nullptr;
    return true;
}

bool CStoppableThread::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) const
{
    const ULONG_PTR ticket = ++t_lastTicket;
    t_awaitedTicket = ticket;
    t_answered = false;
    if (!SendMessageCallbackW(window, message, wParam, lParam, TakeAnswer, ticket)) return false;

    HANDLE stop = m_stop.Handle();
    while (!t_answered) {
        DWORD woken = MsgWaitForMultipleObjectsEx(1, &stop, kWindowCheckMilliseconds, QS_ALLINPUT,
                                                  MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0) break;
        MSG msg;
        // Answers to sends are handed to TakeAnswer while messages are taken.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (!t_answered && woken == WAIT_TIMEOUT && !IsWindow(window)) break;
    }
    t_awaitedTicket = 0;
    if (!t_answered) return false;
    if (result) *result = t_answer;
    return true;
}
