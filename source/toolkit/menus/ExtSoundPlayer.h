// Menu sounds: the user's "MenuPopup" and "MenuCommand" system sounds,
// played on a short-lived worker thread so that the interface never waits
// for a sound. At most one worker is busy at a time; a request made while
// one is busy is dropped.
#pragma once
#include <afxwin.h>
#include "AfxSync.h"

// The member below is the player's own operation, not the system macro.
#ifdef PlaySound
#undef PlaySound
#endif

class CExtSoundPlayer : public CObject {
    DECLARE_DYNCREATE(CExtSoundPlayer)
public:
    CExtSoundPlayer() {}
    ~CExtSoundPlayer() override {}
    void Serialize(CArchive& ar) override { (void)ar; }

    // Sound kinds. Kinds 1 and 2 are stored by an opening menu and played
    // when its animation ends; kind 3 is played at once. Others play nothing.
    enum : int {
        soundNone = 0,
        soundMenuExpanded = 1,
        soundMenuOpened = 2,
        soundMenuCommand = 3,
    };
    // Never blocks for the duration of a sound.
    virtual void PlaySound(int eSoundKind);

    // The system's wide PlaySound, bound from winmm at run time; tests put
    // a recording function in its place. Null restores the system's.
    typedef BOOL(WINAPI* PFN_PLAY_SOUND)(LPCWSTR pszSound, HMODULE hModule, DWORD dwFlags);
    static PFN_PLAY_SOUND SetPlaySoundFunction(PFN_PLAY_SOUND pfn);
    // How the worker thread is created (suspended); CreateThread unless a
    // test replaces it. Null restores CreateThread.
    typedef HANDLE(WINAPI* PFN_CREATE_THREAD)(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD,
                                              LPDWORD);
    static PFN_CREATE_THREAD SetCreateThreadFunction(PFN_CREATE_THREAD pfn);
    // How long a requester waits for its worker to copy the request.
    static constexpr DWORD g_nWorkerStartTimeout = 1000;

    // The process-wide holder; it makes its player when built.
    class CExtSoundPlayerAutoPtr {
    public:
        CExtSoundPlayerAutoPtr() : m_pPlayer(new CExtSoundPlayer) {}
        ~CExtSoundPlayerAutoPtr() { delete m_pPlayer; }
        CExtSoundPlayerAutoPtr(const CExtSoundPlayerAutoPtr&) = delete;
        CExtSoundPlayerAutoPtr& operator=(const CExtSoundPlayerAutoPtr&) = delete;
        CExtSoundPlayer* operator->() { return m_pPlayer; }
        CExtSoundPlayer* GetPlayer() const { return m_pPlayer; }

    private:
        CExtSoundPlayer* m_pPlayer;
    };

    // The default construction makes the process-wide idle event (signalled,
    // automatic reset: signalled means no worker is busy); a request's
    // init-done event is made not signalled with manual reset.
    class InternalSoundEventInitDone_t : public CEvent {
    public:
        InternalSoundEventInitDone_t() : CEvent(TRUE, FALSE) {}
        InternalSoundEventInitDone_t(BOOL bInitiallyOwn, BOOL bManualReset) : CEvent(bInitiallyOwn, bManualReset) {}
    };

    // One request; it lives on the requester's stack.
    struct InternalSoundThreadParams_t {
        enum : size_t { nNameLength = 1024 };
        InternalSoundEventInitDone_t* m_pEventInitDone = NULL;
        WCHAR m_sSoundName[nNameLength];
        HMODULE m_hModule = NULL;
        DWORD m_dwPlayFlags = 0;
        HANDLE m_hThread = NULL;
        DWORD m_dwThreadId = 0;

        InternalSoundThreadParams_t(LPCWSTR sSoundName, HMODULE hModule, DWORD dwPlayFlags);
        // Starts a worker for the request unless one is busy.
        void PlayAsync();
        static DWORD WINAPI stat_ThreadProc(LPVOID pParameter);
        // The worker's body: copies the request, signals init-done, plays.
        void PlaySyncWithinThread();
    };
};

extern CExtSoundPlayer::CExtSoundPlayerAutoPtr g_SoundPlayerHolder;
// The idle event and the request lock.
extern CExtSoundPlayer::InternalSoundEventInitDone_t g_ExtSoundEventInitDone;
extern CCriticalSection g_csExtSoundStart;
