// Owner of one event handle; the handle is closed with the owner.
#pragma once
#include <windows.h>

class CXEvent {
public:
    // The engine's events are manual-reset and start unsignalled.
    explicit CXEvent(bool manualReset = true, bool initialState = false, const wchar_t* name = nullptr)
        : m_handle(CreateEventW(nullptr, manualReset, initialState, name))
    {
    }
    ~CXEvent()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    CXEvent(const CXEvent&) = delete;
    CXEvent& operator=(const CXEvent&) = delete;

    HANDLE Handle() const { return m_handle; }
    operator HANDLE() const { return m_handle; }
    bool Set() { return SetEvent(m_handle) != FALSE; }
    bool Reset() { return ResetEvent(m_handle) != FALSE; }
    bool IsSet() const { return WaitForSingleObject(m_handle, 0) == WAIT_OBJECT_0; }
    bool Wait(DWORD milliseconds = INFINITE) const
    {
        return WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0;
    }

private:
    HANDLE m_handle;
};
