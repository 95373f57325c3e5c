// The per-thread framework state in fiber-local storage, whose callback frees
// it when the thread ends (also for threads started with CreateThread).
#include "AfxThreadState.h"
#include "AfxHandleMap.h"
#include <new>

namespace {

void WINAPI FreeThreadState(void* pValue)
{
    AFX_THREAD_STATE* pState = static_cast<AFX_THREAD_STATE*>(pValue);
    if (pState == NULL)
        return;
    if (pState->m_hHookOldCbtFilter != NULL)
        ::UnhookWindowsHookEx(pState->m_hHookOldCbtFilter);
    AfxFreeThreadToolTip(pState);
    AfxFreeTempMaps(pState);
    delete pState;
}

DWORD StateIndex()
{
    // Thread-safe first use; the index lives as long as the process.
    static const DWORD index = ::FlsAlloc(&FreeThreadState);
    return index;
}

} // namespace

AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    const DWORD index = StateIndex();
    AFX_THREAD_STATE* pState = static_cast<AFX_THREAD_STATE*>(::FlsGetValue(index));
    if (pState == NULL) {
        pState = new AFX_THREAD_STATE();
        pState->m_lastInfo.cbSize = TTTOOLINFOW_V2_SIZE;
        pState->m_nLastHit = -1;
        pState->m_nLastStatus = -1;
        ::FlsSetValue(index, pState);
    }
    return pState;
}

void AFXAPI AfxTermThreadState()
{
    const DWORD index = StateIndex();
    void* pState = ::FlsGetValue(index);
    ::FlsSetValue(index, NULL);
    FreeThreadState(pState);
}
