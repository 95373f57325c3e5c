// The engine's critical sections (created with a spin count of 4000) and a
// scope guard that leaves the section when the scope ends.
#pragma once
#include <windows.h>

class CXCriticalSection {
public:
    explicit CXCriticalSection(DWORD spinCount = 4000) { InitializeCriticalSectionAndSpinCount(&m_section, spinCount); }
    ~CXCriticalSection() { DeleteCriticalSection(&m_section); }
    CXCriticalSection(const CXCriticalSection&) = delete;
    CXCriticalSection& operator=(const CXCriticalSection&) = delete;

    void Enter() { EnterCriticalSection(&m_section); }
    void Leave() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

// Enters the section on construction; leaves it at the end of the scope, or
// earlier through UnlockSection.
class CXSectionLock {
public:
    explicit CXSectionLock(CXCriticalSection& section) : m_section(&section) { m_section->Enter(); }
    ~CXSectionLock() { Unlock(); }
    CXSectionLock(const CXSectionLock&) = delete;
    CXSectionLock& operator=(const CXSectionLock&) = delete;

    void Unlock()
    {
        if (m_section) {
            m_section->Leave();
            m_section = nullptr;
        }
    }

private:
    CXCriticalSection* m_section;
};

inline void UnlockSection(CXSectionLock& lock) { lock.Unlock(); }
