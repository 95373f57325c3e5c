// What the toolkit's hooks keep per thread, and the clean-up that runs when
// a thread ends, so that no subclassed window or Windows hook outlives it.
#pragma once
#include <windows.h>

struct CExtHookSpyThreadLists;

struct CExtHookThreadState {
    DWORD m_dwThreadId = 0;
    // The thread's six spy lists, made on its first registration.
    CExtHookSpyThreadLists* m_pSpyLists = nullptr;
};

// The calling thread's state; with bCreate false, null when it has none yet.
// Making it arms the clean-up that runs when the thread ends.
CExtHookThreadState* ExtHookGetThreadState(bool bCreate);

// Ends every chain of windows of the given thread (thread end).
void ExtHookSinkEndThreadChains(DWORD dwThreadId);
// Unhooks and empties the spy lists of a thread that is ending.
void ExtHookSpyEndThread(CExtHookThreadState* pState);
