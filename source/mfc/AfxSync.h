// Synchronisation objects: a critical section and an event.
#pragma once
#include "AfxObject.h"

// A plain critical section, created without a spin count. It needs no other
// layer global, so static objects of any translation unit may hold one.
class CCriticalSection : public CObject {
    DECLARE_DYNAMIC(CCriticalSection)
public:
    CCriticalSection();
    ~CCriticalSection() override;

    BOOL Lock();
    // Critical sections wait without a time-out; the argument is accepted
    // for callers written against the general lock form.
    BOOL Lock(DWORD dwTimeout);
    BOOL Unlock();
    operator CRITICAL_SECTION*() { return &m_sect; }

    CRITICAL_SECTION m_sect;
};

// A Windows event object. The constructor throws CResourceException when
// the system cannot create it.
class CEvent : public CObject {
    DECLARE_DYNAMIC(CEvent)
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = NULL,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = NULL);
    // An event with static storage keeps its handle open: at process exit a
    // worker may still signal a global event after its destructor has run.
    // Events on the stack or the heap close their handle.
    ~CEvent() override;

    BOOL SetEvent();
    BOOL ResetEvent();
    BOOL PulseEvent();
    // TRUE when the event was signalled within the time-out.
    BOOL Lock(DWORD dwTimeout = INFINITE);
    BOOL Unlock() { return TRUE; }
    operator HANDLE() const { return m_hObject; }

    HANDLE m_hObject;
};
