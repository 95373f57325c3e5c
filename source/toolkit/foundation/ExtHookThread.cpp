// The per-thread hook state lives in fiber-local storage: its callback runs
// on the ending thread while its windows still exist.
#include "ExtHookThread.h"
#include "ExtToolkitStartupAnchor.h"

namespace {

void WINAPI EndHookThread(void* pValue)
{
    CExtHookThreadState* pState = static_cast<CExtHookThreadState*>(pValue);
    if (pState == nullptr)
        return;
    ExtHookSinkEndThreadChains(pState->m_dwThreadId);
    ExtHookSpyEndThread(pState);
    delete pState;
}

DWORD HookStateIndex()
{
    static const DWORD index = ::FlsAlloc(&EndHookThread);
    return index;
}

} // namespace

CExtHookThreadState* ExtHookGetThreadState(bool bCreate)
{
    const DWORD index = HookStateIndex();
    CExtHookThreadState* pState = static_cast<CExtHookThreadState*>(::FlsGetValue(index));
    if (pState == nullptr && bCreate) {
        pState = new CExtHookThreadState();
        pState->m_dwThreadId = ::GetCurrentThreadId();
        ::FlsSetValue(index, pState);
    }
    return pState;
}
