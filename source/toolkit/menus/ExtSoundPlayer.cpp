#include "ExtSoundPlayer.h"
#include <mmsystem.h>
#include <cstring>

IMPLEMENT_DYNCREATE(CExtSoundPlayer, CObject)

namespace {

// A test's replacement of the system's PlaySound, or null.
CExtSoundPlayer::PFN_PLAY_SOUND volatile g_pfnPlaySoundReplacement = NULL;
CExtSoundPlayer::PFN_CREATE_THREAD volatile g_pfnCreateThreadReplacement = NULL;

// The request a started worker may still take. A requester that gives up
// waiting takes it back, so a worker that runs late never reads a request
// that has left its requester's stack.
CExtSoundPlayer::InternalSoundThreadParams_t* volatile g_pWaitingRequest = NULL;

CExtSoundPlayer::PFN_PLAY_SOUND SystemPlaySound()
{
    static const CExtSoundPlayer::PFN_PLAY_SOUND pfn = []() -> CExtSoundPlayer::PFN_PLAY_SOUND {
        HMODULE hWinMM = ::LoadLibraryW(L"winmm.dll");
        if (hWinMM == NULL)
            return NULL;
        return reinterpret_cast<CExtSoundPlayer::PFN_PLAY_SOUND>(
            reinterpret_cast<void*>(::GetProcAddress(hWinMM, "PlaySoundW")));
    }();
    return pfn;
}

CExtSoundPlayer::PFN_PLAY_SOUND CurrentPlaySound()
{
    CExtSoundPlayer::PFN_PLAY_SOUND pfn = g_pfnPlaySoundReplacement;
    return pfn != NULL ? pfn : SystemPlaySound();
}

HANDLE CreateWorkerThread(LPTHREAD_START_ROUTINE pfnProc, LPVOID pParameter, LPDWORD pdwThreadId)
{
    CExtSoundPlayer::PFN_CREATE_THREAD pfn = g_pfnCreateThreadReplacement;
    if (pfn != NULL)
        return pfn(NULL, 0, pfnProc, pParameter, CREATE_SUSPENDED, pdwThreadId);
    return ::CreateThread(NULL, 0, pfnProc, pParameter, CREATE_SUSPENDED, pdwThreadId);
}

} // namespace

CExtSoundPlayer::PFN_PLAY_SOUND CExtSoundPlayer::SetPlaySoundFunction(PFN_PLAY_SOUND pfn)
{
    PFN_PLAY_SOUND pfnOld = g_pfnPlaySoundReplacement;
    g_pfnPlaySoundReplacement = pfn;
    return pfnOld;
}

CExtSoundPlayer::PFN_CREATE_THREAD CExtSoundPlayer::SetCreateThreadFunction(PFN_CREATE_THREAD pfn)
{
    PFN_CREATE_THREAD pfnOld = g_pfnCreateThreadReplacement;
    g_pfnCreateThreadReplacement = pfn;
    return pfnOld;
}

void CExtSoundPlayer::PlaySound(int eSoundKind)
{
    LPCWSTR sSoundName = NULL;
    DWORD dwPlayFlags = SND_ALIAS | SND_NOWAIT | SND_NODEFAULT;
    switch (eSoundKind) {
    case soundMenuExpanded:
    case soundMenuOpened:
        sSoundName = L"MenuPopup";
        dwPlayFlags |= SND_ASYNC;
        break;
    case soundMenuCommand:
        sSoundName = L"MenuCommand";
        break;
    default:
        return;
    }
    InternalSoundThreadParams_t request(sSoundName, NULL, dwPlayFlags);
    request.PlayAsync();
}

CExtSoundPlayer::InternalSoundThreadParams_t::InternalSoundThreadParams_t(LPCWSTR sSoundName, HMODULE hModule,
                                                                          DWORD dwPlayFlags)
    : m_hModule(hModule), m_dwPlayFlags(dwPlayFlags)
{
    ::memset(m_sSoundName, 0, sizeof(m_sSoundName));
    if (sSoundName != NULL)
        ::lstrcpynW(m_sSoundName, sSoundName, int(nNameLength));
}

void CExtSoundPlayer::InternalSoundThreadParams_t::PlayAsync()
{
    g_csExtSoundStart.Lock();
    if (::WaitForSingleObject(g_ExtSoundEventInitDone, 0) == WAIT_OBJECT_0) {
        InternalSoundEventInitDone_t eventInitDone(FALSE, TRUE);
        m_pEventInitDone = &eventInitDone;
        g_pWaitingRequest = this;
        m_hThread = CreateWorkerThread(stat_ThreadProc, this, &m_dwThreadId);
        if (m_hThread != NULL) {
            ::SetThreadPriority(m_hThread, THREAD_PRIORITY_BELOW_NORMAL);
            ::ResumeThread(m_hThread);
            // Bounded: a worker that cannot start (the process is ending)
            // must not hold the interface.
            if (::WaitForSingleObject(eventInitDone, g_nWorkerStartTimeout) != WAIT_OBJECT_0) {
                if (::InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&g_pWaitingRequest), NULL,
                                                        this)
                    == this)
                    g_ExtSoundEventInitDone.SetEvent(); // the worker will not play
                else
                    ::WaitForSingleObject(eventInitDone, INFINITE); // it is copying the request now
            }
        } else {
            g_pWaitingRequest = NULL;
            g_ExtSoundEventInitDone.SetEvent();
        }
        m_pEventInitDone = NULL;
    }
    if (m_hThread != NULL) {
        ::CloseHandle(m_hThread);
        m_hThread = NULL;
    }
    g_csExtSoundStart.Unlock();
}

DWORD WINAPI CExtSoundPlayer::InternalSoundThreadParams_t::stat_ThreadProc(LPVOID pParameter)
{
    auto* pRequest = static_cast<InternalSoundThreadParams_t*>(pParameter);
    if (pRequest == NULL
        || ::InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&g_pWaitingRequest), NULL, pRequest)
               != pRequest)
        return 0; // its requester stopped waiting and gave the idle event back
    pRequest->PlaySyncWithinThread();
    return 0;
}

void CExtSoundPlayer::InternalSoundThreadParams_t::PlaySyncWithinThread()
{
    WCHAR sSoundName[nNameLength];
    ::memcpy(sSoundName, m_sSoundName, sizeof(sSoundName));
    sSoundName[nNameLength - 1] = L'\0';
    const HMODULE hModule = m_hModule;
    const DWORD dwPlayFlags = m_dwPlayFlags;
    const HANDLE hEventIdle = g_ExtSoundEventInitDone;
    if (m_pEventInitDone != NULL)
        m_pEventInitDone->SetEvent();
    // The request may be gone from here on: only the copies are used.
    try {
        if (PFN_PLAY_SOUND pfnPlaySound = CurrentPlaySound()) {
            if ((dwPlayFlags & SND_ASYNC) != 0)
                pfnPlaySound(NULL, NULL, SND_PURGE);
            pfnPlaySound(sSoundName, hModule, dwPlayFlags);
        }
    } catch (...) {
        // Nothing may leave a thread procedure; the idle event goes back.
    }
    ::SetEvent(hEventIdle);
}
