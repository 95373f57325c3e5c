// Menu sounds through a recording stand-in of the system's PlaySound: which
// name and flags each kind requests, on which thread, and how the one-worker
// rule drops, purges and recovers. No sound is ever played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtPopupMenuSite.h"
#include "ExtSoundPlayer.h"

#include <mmsystem.h>

namespace {

struct PlayedSound {
    std::wstring sName; // empty for a purge
    // Kept apart from sName because a null name and an empty string both leave sName empty.
    bool bNull = false;
    DWORD dwFlags = 0;
    DWORD dwThreadId = 0;
    int nPriority = 0;
};

// The recording stand-in. It can hold sounds without SND_ASYNC until released.
struct SoundRecorder {
    // Guards played, which workers append to while a test reads it. The events and the settings
    // below are used without it.
    CRITICAL_SECTION cs;
    std::vector<PlayedSound> played;
    // Manual-reset and signalled from the start, so a synchronous sound returns at once unless a
    // test resets the event first.
    HANDLE hRelease = ::CreateEventW(NULL, TRUE, TRUE, NULL);
    // Set after a synchronous sound has been recorded and just before it blocks. A test that has
    // waited for it knows the worker is inside the call and its entry is in played.
    HANDLE hEntered = ::CreateEventW(NULL, TRUE, FALSE, NULL);
    LONG nThreadsCreated = 0;
    bool bFailThreadCreation = false;
    DWORD dwStartDelay = 0; // a worker that starts late
    SoundRecorder() { ::InitializeCriticalSection(&cs); }
    // Hands out a copy made under the lock, so a test can walk the result while a worker is still
    // adding entries.
    std::vector<PlayedSound> Played()
    {
        ::EnterCriticalSection(&cs);
        std::vector<PlayedSound> copy = played;
        ::LeaveCriticalSection(&cs);
        return copy;
    }
};
// Global because the replacement functions are plain function pointers and get no context
// argument.
SoundRecorder g_recorder;

BOOL WINAPI RecordingPlaySound(LPCWSTR pszSound, HMODULE, DWORD dwFlags)
{
    PlayedSound sound;
    sound.bNull = pszSound == NULL;
    sound.sName = pszSound != NULL ? pszSound : L"";
    sound.dwFlags = dwFlags;
    sound.dwThreadId = ::GetCurrentThreadId();
    sound.nPriority = ::GetThreadPriority(::GetCurrentThread());
    ::EnterCriticalSection(&g_recorder.cs);
    g_recorder.played.push_back(sound);
    ::LeaveCriticalSection(&g_recorder.cs);
    // Only a named sound without SND_ASYNC blocks. Flags 0x12002 lack that bit and wait for
    // hRelease, while 0x12003 and a purge, whose name is null, return immediately.
    if (pszSound != NULL && (dwFlags & SND_ASYNC) == 0) {
        ::SetEvent(g_recorder.hEntered);
        ::WaitForSingleObject(g_recorder.hRelease, INFINITE);
    }
    return TRUE;
}

// Carries the real thread function and its argument through the one pointer a thread receives. It
// is allocated by CountingCreateThread and freed by the new thread.
struct DelayedStart {
    LPTHREAD_START_ROUTINE pfn;
    LPVOID pParameter;
    DWORD dwDelay;
};

DWORD WINAPI DelayedThreadProc(LPVOID p)
{
    // Copied to the stack first, so the heap block can be freed before the sleep and the fields
    // are still there afterwards.
    DelayedStart start = *static_cast<DelayedStart*>(p);
    delete static_cast<DelayedStart*>(p);
    ::Sleep(start.dwDelay);
    // The real function runs on this same thread, so the handle and id the player got from thread
    // creation stay valid for it.
    return start.pfn(start.pParameter);
}

HANDLE WINAPI CountingCreateThread(LPSECURITY_ATTRIBUTES psa, SIZE_T nStack, LPTHREAD_START_ROUTINE pfn,
                                   LPVOID pParameter, DWORD dwFlags, LPDWORD pdwId)
{
    ::InterlockedIncrement(&g_recorder.nThreadsCreated);
    // The attempt has already been counted, so nThreadsCreated is 1 even when no thread comes into
    // being.
    if (g_recorder.bFailThreadCreation) {
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    // The delay is copied into the block, so a test may set dwStartDelay back to 0 without waking
    // a worker that is already sleeping.
    if (g_recorder.dwStartDelay != 0)
        return ::CreateThread(psa, nStack, DelayedThreadProc, new DelayedStart{pfn, pParameter, g_recorder.dwStartDelay},
                              dwFlags, pdwId);
    return ::CreateThread(psa, nStack, pfn, pParameter, dwFlags, pdwId);
}

// True once no worker is busy (the idle event is signalled; it is given back).
bool WaitUntilIdle(DWORD dwTimeout = 3000)
{
    // After a timeout nothing has been taken, so the event is left alone.
    if (::WaitForSingleObject(g_ExtSoundEventInitDone, dwTimeout) != WAIT_OBJECT_0)
        return false;
    // Without this the test itself would keep the idle signal, and the next PlaySound would be
    // treated as if a sound were still playing.
    g_ExtSoundEventInitDone.SetEvent();
    return true;
}

// The player is shared by the whole process, so each test swaps in the two replacement functions,
// resets the recorder and starts from an idle player. TearDown puts the previous functions back.
class SoundPlayer : public testing::Test {
protected:
    void SetUp() override
    {
        m_pfnOldPlay = CExtSoundPlayer::SetPlaySoundFunction(RecordingPlaySound);
        m_pfnOldCreate = CExtSoundPlayer::SetCreateThreadFunction(CountingCreateThread);
        ::EnterCriticalSection(&g_recorder.cs);
        g_recorder.played.clear();
        ::LeaveCriticalSection(&g_recorder.cs);
        ::SetEvent(g_recorder.hRelease);
        ::ResetEvent(g_recorder.hEntered);
        g_recorder.nThreadsCreated = 0;
        g_recorder.bFailThreadCreation = false;
        g_recorder.dwStartDelay = 0;
        // A request made while a worker is busy is dropped, so a test must not begin before the
        // player is idle.
        ASSERT_TRUE(WaitUntilIdle());
    }
    void TearDown() override
    {
        ::SetEvent(g_recorder.hRelease);
        // hRelease is set first because a test that stopped at a failed ASSERT may have left it
        // reset. The worker would then stay blocked and this wait would run its full 3000 ms.
        EXPECT_TRUE(WaitUntilIdle());
        // Restored only after the wait, so that a worker from this test does not reach the
        // system's PlaySound halfway through its request.
        CExtSoundPlayer::SetPlaySoundFunction(m_pfnOldPlay);
        CExtSoundPlayer::SetCreateThreadFunction(m_pfnOldCreate);
    }
    CExtSoundPlayer* Player() { return g_SoundPlayerHolder.GetPlayer(); }
    CExtSoundPlayer::PFN_PLAY_SOUND m_pfnOldPlay = NULL;
    CExtSoundPlayer::PFN_CREATE_THREAD m_pfnOldCreate = NULL;
};

TEST_F(SoundPlayer, HolderMakesADynamicallyCreatablePlayer)
{
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(Player()->IsKindOf(RUNTIME_CLASS(CExtSoundPlayer)));
    EXPECT_STREQ(RUNTIME_CLASS(CExtSoundPlayer)->m_lpszClassName, "CExtSoundPlayer");
    // CreateObject gives null for a class without dynamic creation. The caller owns the object and
    // deletes it.
    CObject* pCreated = RUNTIME_CLASS(CExtSoundPlayer)->CreateObject();
    ASSERT_NE(pCreated, nullptr);
    EXPECT_TRUE(pCreated->IsKindOf(RUNTIME_CLASS(CExtSoundPlayer)));
    delete pCreated;
}

TEST_F(SoundPlayer, RequestCopiesTheNameIntoAZeroFilledBuffer)
{
    CExtSoundPlayer::InternalSoundThreadParams_t request(L"MenuPopup", NULL, 0x12003);
    EXPECT_STREQ(request.m_sSoundName, L"MenuPopup");
    // The name has nine characters, so index 9 is the terminator. Index 1023 shows that the rest
    // of the buffer is zero too.
    EXPECT_EQ(request.m_sSoundName[9], L'\0');
    EXPECT_EQ(request.m_sSoundName[1023], L'\0');
    EXPECT_EQ(request.m_dwPlayFlags, 0x12003u);
    EXPECT_EQ(request.m_pEventInitDone, nullptr);
    EXPECT_EQ(request.m_hThread, nullptr);
    EXPECT_EQ(request.m_dwThreadId, 0u);
    std::wstring sLong(2000, L'x');
    CExtSoundPlayer::InternalSoundThreadParams_t longRequest(sLong.c_str(), NULL, 0);
    // Of the 2000 characters 1023 are kept, which leaves index 1023 for the terminator.
    EXPECT_EQ(std::wstring(longRequest.m_sSoundName).size(), 1023u);
}

struct SoundKindCase {
    int nKind;
    const wchar_t* sName; // null: nothing played
    DWORD dwFlags;
};

// Takes SetUp and TearDown from SoundPlayer, so every parameter starts with an empty recorder.
class SoundKinds : public SoundPlayer, public testing::WithParamInterface<SoundKindCase> {};

TEST_P(SoundKinds, KindChoosesNameAndFlagsOnABelowNormalWorker)
{
    const SoundKindCase& c = GetParam();
    Player()->PlaySound(c.nKind);
    ASSERT_TRUE(WaitUntilIdle());
    std::vector<PlayedSound> played = g_recorder.Played();
    if (c.sName == NULL) {
        EXPECT_TRUE(played.empty());
        // A kind without a sound is turned away before a thread is created, not inside the worker.
        EXPECT_EQ(g_recorder.nThreadsCreated, 0);
        return;
    }
    EXPECT_EQ(g_recorder.nThreadsCreated, 1);
    const bool bAsync = (c.dwFlags & SND_ASYNC) != 0;
    // Asynchronous kinds make two calls, the purge and then the sound. The command sound makes
    // one.
    ASSERT_EQ(played.size(), bAsync ? 2u : 1u);
    if (bAsync) { // an asynchronous sound first stops the one still playing
        EXPECT_TRUE(played[0].bNull);
        EXPECT_EQ(played[0].dwFlags, DWORD(SND_PURGE));
    }
    // The sound itself is the last entry in both cases, with or without a purge before it.
    const PlayedSound& sound = played.back();
    EXPECT_EQ(sound.sName, c.sName);
    EXPECT_EQ(sound.dwFlags, c.dwFlags);
    EXPECT_NE(sound.dwThreadId, ::GetCurrentThreadId());
    EXPECT_EQ(sound.nPriority, THREAD_PRIORITY_BELOW_NORMAL);
}

// 0, -1, 4 and 100 lie outside the valid kinds 1 to 3 and stay silent. Kinds 1 and 2 share a name
// and flags, and only kind 3 is synchronous.
INSTANTIATE_TEST_SUITE_P(AllKinds, SoundKinds,
                         testing::Values(SoundKindCase{0, NULL, 0}, SoundKindCase{-1, NULL, 0}, SoundKindCase{4, NULL, 0},
                                         SoundKindCase{100, NULL, 0}, SoundKindCase{1, L"MenuPopup", 0x12003},
                                         SoundKindCase{2, L"MenuPopup", 0x12003}, SoundKindCase{3, L"MenuCommand", 0x12002}));

TEST_F(SoundPlayer, CommandSoundStillPlayingDropsTheNextRequest)
{
    ::ResetEvent(g_recorder.hRelease);
    Player()->PlaySound(CExtSoundPlayer::soundMenuCommand);
    // Makes sure the first sound is really blocking the worker before the next requests are made.
    ASSERT_EQ(::WaitForSingleObject(g_recorder.hEntered, 3000), WAIT_OBJECT_0);
    Player()->PlaySound(CExtSoundPlayer::soundMenuCommand);
    Player()->PlaySound(CExtSoundPlayer::soundMenuOpened);
    // Both later requests were dropped before creating a thread, whichever kind they asked for.
    EXPECT_EQ(g_recorder.nThreadsCreated, 1);
    EXPECT_EQ(g_recorder.Played().size(), 1u);
    ::SetEvent(g_recorder.hRelease);
    ASSERT_TRUE(WaitUntilIdle());
    // Once it has finished the next one plays.
    Player()->PlaySound(CExtSoundPlayer::soundMenuCommand);
    ASSERT_TRUE(WaitUntilIdle());
    // The first sound and the one after the release make two. The dropped requests were not queued
    // for later.
    EXPECT_EQ(g_recorder.Played().size(), 2u);
}

TEST_F(SoundPlayer, SecondPopupSoundPurgesTheFirst)
{
    Player()->PlaySound(CExtSoundPlayer::soundMenuOpened);
    ASSERT_TRUE(WaitUntilIdle());
    Player()->PlaySound(CExtSoundPlayer::soundMenuOpened);
    ASSERT_TRUE(WaitUntilIdle());
    std::vector<PlayedSound> played = g_recorder.Played();
    ASSERT_EQ(played.size(), 4u);
    // Entries come in pairs: i = 0 checks the purge at 0 and the sound at 1, i = 1 those at 2 and
    // 3.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(played[2 * i].bNull);
        EXPECT_EQ(played[2 * i].dwFlags, DWORD(SND_PURGE));
        EXPECT_EQ(played[2 * i + 1].sName, L"MenuPopup");
    }
    EXPECT_NE(played[1].dwThreadId, played[3].dwThreadId);
}

TEST_F(SoundPlayer, FailedThreadCreationPlaysNothingAndKeepsThePlayerUsable)
{
    g_recorder.bFailThreadCreation = true;
    Player()->PlaySound(CExtSoundPlayer::soundMenuCommand);
    EXPECT_EQ(g_recorder.nThreadsCreated, 1);
    EXPECT_TRUE(g_recorder.Played().empty());
    g_recorder.bFailThreadCreation = false;
    // This plays only if the failed attempt gave the idle signal back; otherwise it would be
    // dropped like a request during a playing sound.
    Player()->PlaySound(CExtSoundPlayer::soundMenuCommand);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(g_recorder.Played().size(), 1u);
    EXPECT_EQ(g_recorder.Played()[0].sName, L"MenuCommand");
}

TEST_F(SoundPlayer, RequesterWaitsBoundedForAWorkerThatDoesNotStart)
{
    // The worker sleeps 700 ms longer than the requester is willing to wait.
    g_recorder.dwStartDelay = CExtSoundPlayer::g_nWorkerStartTimeout + 700;
    const DWORD dwStart = ::GetTickCount();
    Player()->PlaySound(CExtSoundPlayer::soundMenuCommand);
    const DWORD dwWaited = ::GetTickCount() - dwStart;
    // The 50 ms allow for the coarse steps of GetTickCount.
    EXPECT_GE(dwWaited + 50, CExtSoundPlayer::g_nWorkerStartTimeout);
    // 600 is below the extra 700 ms of sleep, so passing means PlaySound returned before the
    // worker had started.
    EXPECT_LT(dwWaited, CExtSoundPlayer::g_nWorkerStartTimeout + 600);
    // The idle event came back at once; the late worker plays nothing.
    g_recorder.dwStartDelay = 0;
    ::Sleep(1000);
    // About 700 ms of the worker's sleep were left when PlaySound gave up, so after 1000 ms it has
    // woken and has had its chance to play.
    EXPECT_TRUE(g_recorder.Played().empty());
    Player()->PlaySound(CExtSoundPlayer::soundMenuCommand);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(g_recorder.Played().size(), 1u);
}

TEST_F(SoundPlayer, ManyRequestersFromSeveralThreadsLeaveThePlayerIdle)
{
    // Captures nothing, so it converts to a thread function. Each of the four threads makes 20
    // requests, cycling through kinds 1, 2 and 3.
    auto proc = [](LPVOID p) -> DWORD {
        for (int i = 0; i < 20; ++i)
            static_cast<CExtSoundPlayer*>(p)->PlaySound(1 + i % 3);
        return 0;
    };
    HANDLE threads[4];
    for (HANDLE& h : threads)
        h = ::CreateThread(NULL, 0, proc, Player(), 0, NULL);
    ASSERT_EQ(::WaitForMultipleObjects(4, threads, TRUE, 20000), WAIT_OBJECT_0);
    for (HANDLE h : threads)
        ::CloseHandle(h);
    ASSERT_TRUE(WaitUntilIdle());
    // How many of the 80 requests find the player idle depends on timing, so only one played sound
    // is certain.
    EXPECT_GE(g_recorder.Played().size(), 1u);
}

// Runs in a child process only: exits while a command sound holds the worker.
TEST(SoundPlayerChild, ExitsWhileTheWorkerPlays)
{
    // The variable is set only around the start of the child, so an ordinary run of all tests
    // skips this one.
    if (::GetEnvironmentVariableW(L"QLM_SOUND_CHILD", NULL, 0) == 0)
        GTEST_SKIP() << "runs as a child process of ChildProcessEndsCleanlyWhileASoundPlays";
    CExtSoundPlayer::SetPlaySoundFunction(RecordingPlaySound);
    ::ResetEvent(g_recorder.hRelease);
    g_SoundPlayerHolder->PlaySound(CExtSoundPlayer::soundMenuCommand);
    // Returns with hRelease still reset, so the process has to exit while its worker is blocked
    // inside the sound.
    ASSERT_EQ(::WaitForSingleObject(g_recorder.hEntered, 3000), WAIT_OBJECT_0);
}

TEST_F(SoundPlayer, ChildProcessEndsCleanlyWhileASoundPlays)
{
    WCHAR sExe[MAX_PATH];
    ASSERT_NE(::GetModuleFileNameW(NULL, sExe, MAX_PATH), 0u);
    // The quotes keep a path with spaces in one piece, and the filter limits the child to the test
    // above.
    std::wstring sCmd = std::wstring(L"\"") + sExe + L"\" --gtest_filter=SoundPlayerChild.*";
    ::SetEnvironmentVariableW(L"QLM_SOUND_CHILD", L"1");
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = NULL;
    PROCESS_INFORMATION pi = {};
    // The null environment lets the child inherit the variable just set. CreateProcessW may write
    // to the command line, so it gets the string's own buffer.
    BOOL bStarted = ::CreateProcessW(sExe, &sCmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
    ::SetEnvironmentVariableW(L"QLM_SOUND_CHILD", NULL);
    // Checked only after the variable is removed, so a failure here does not leave it set for
    // later tests.
    ASSERT_TRUE(bStarted);
    ASSERT_EQ(::WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    // Starts as a failure, so the test cannot pass if the exit code is not obtained.
    DWORD dwExit = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    EXPECT_EQ(dwExit, 0u);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}

} // namespace
