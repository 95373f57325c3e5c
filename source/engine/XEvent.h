// Owner of one event handle; the handle is closed with the owner.
#pragma once
#include <windows.h>

#include <atomic>

class CXEvent {
public:
    // An event whose state this object keeps as well: for events tested very
    // often (the cancel and skip events, once per item and per copied
    // chunk). Under Wine every look at an event is a round trip to its
    // server; a kept state answers without one. Such an event must be set
    // and reset through this object only; its handle still serves to wait.
    enum EKeptState { kKeptState };

    // The engine's events are manual-reset and start unsignalled.
    explicit CXEvent(bool manualReset = true, bool initialState = false, const wchar_t* name = nullptr)
        : m_handle(CreateEventW(nullptr, manualReset, initialState, name))
    {
    }
    // A manual-reset, unnamed event that starts unsignalled and keeps its state.
    explicit CXEvent(EKeptState) : m_handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_keepsState(true) {}
    ~CXEvent()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    CXEvent(const CXEvent&) = delete;
    CXEvent& operator=(const CXEvent&) = delete;

    HANDLE Handle() const { return m_handle; }
    operator HANDLE() const { return m_handle; }
    bool Set()
    {
        if (!m_keepsState)
            return SetEvent(m_handle) != FALSE;
        // The kept state leads: whoever wakes on the handle finds it set.
        AcquireSRWLockExclusive(&m_lock);
        m_state.store(true, std::memory_order_release);
        const bool done = SetEvent(m_handle) != FALSE;
        if (!done)
            m_state.store(false, std::memory_order_release);
        ReleaseSRWLockExclusive(&m_lock);
        return done;
    }
    bool Reset()
    {
        if (!m_keepsState)
            return ResetEvent(m_handle) != FALSE;
        // Under the lock the kept state and the event's agree: an event that
        // is not set needs no call to reset it.
        AcquireSRWLockExclusive(&m_lock);
        bool done = true;
        if (m_state.load(std::memory_order_relaxed)) {
            m_state.store(false, std::memory_order_release);
            done = ResetEvent(m_handle) != FALSE;
        }
        ReleaseSRWLockExclusive(&m_lock);
        return done;
    }
    bool IsSet() const
    {
        if (m_keepsState)
            return m_state.load(std::memory_order_acquire);
        return WaitForSingleObject(m_handle, 0) == WAIT_OBJECT_0;
    }
    bool Wait(DWORD milliseconds = INFINITE) const
    {
        return WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0;
    }

private:
    HANDLE m_handle;
    const bool m_keepsState = false;
    std::atomic<bool> m_state{false};
    SRWLOCK m_lock = SRWLOCK_INIT;
};
