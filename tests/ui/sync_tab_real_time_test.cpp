// A real-time sync task left running, on the real folder monitor and the real
// tab: a run that fails the same way every time (a destination another
// program holds open, a server file the account cannot read) is not run
// again by itself, nor is a run whose log file lies in the watched folder; a
// run the user stops starts nothing until the next change; what another
// process changes during a run, a file the run itself wrote too, is synced
// by a run after it.
// Test peers: sftp
#include <winsock2.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "CloudFactory.h"
#include "HeldFile.h"
#include "RealTimeMonitor.h"
#include "RemotePeers.h"
#include "SyncTabTestSupport.h"

namespace {

using namespace synctabtest;
using namespace qlmtest::peers;

// How long a task is left alone after its change for the runs to be counted:
// a run that started itself again every delay would run a dozen times.
const DWORD kQuietMs = 30000;
// A change, one run, and a second one at most (a change the first run's
// start may have come too late to see).
const size_t kMostRunsForOneChange = 2;

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A sync tab whose run can be held until the gate opens or the run is
// cancelled: in the copy of one file (by its name), or in the scan that
// follows the run's copies (everything written, the run still working).
class CHeldSync : public CFrameSync {
public:
    enum class EWhere { InTheCopyOf, AfterTheCopies };
    CHeldSync(EWhere where, const std::wstring& name = L"")
        : m_where(where), m_name(L"\\" + name), m_gate(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_arrived(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~CHeldSync() override
    {
        StopAndJoinWorker();
        ::CloseHandle(m_gate);
        ::CloseHandle(m_arrived);
    }
    void OpenGate() { ::SetEvent(m_gate); }
    bool Arrived() const { return ::WaitForSingleObject(m_arrived, 0) == WAIT_OBJECT_0; }

    void OnCopyFile(const std::wstring& source, const std::wstring& destination, int32_t direction,
                    int phase) override
    {
        if (phase == 0)
            m_inTheCopy = destination.size() >= m_name.size() &&
                          destination.compare(destination.size() - m_name.size(), m_name.size(), m_name) == 0;
        else
            m_copied = true;
        CFrameSync::OnCopyFile(source, destination, direction, phase);
    }
    void OnCopyProgress(const int64_t* total, const int64_t* done) override
    {
        CFrameSync::OnCopyProgress(total, done);
        if (m_where == EWhere::InTheCopyOf && m_inTheCopy)
            Hold();
    }
    bool OnItemCounted(int64_t count) override
    {
        if (m_where == EWhere::AfterTheCopies && m_copied)
            Hold();
        return CFrameSync::OnItemCounted(count);
    }

private:
    void Hold()
    {
        if (Arrived())
            return;  // once
        ::SetEvent(m_arrived);
        HANDLE handles[3] = {m_gate, CancelEvent().Handle(), SkipEvent().Handle()};
        ::WaitForMultipleObjects(3, handles, FALSE, 60000);
    }

    const EWhere m_where;
    const std::wstring m_name;
    HANDLE m_gate;
    HANDLE m_arrived;
    volatile bool m_inTheCopy = false;
    volatile bool m_copied = false;
};

class SyncTabRealTime : public SyncTabTest {
protected:
    void TearDown() override
    {
        monitor.RemoveTask(task);
        EXPECT_TRUE(monitor.Stop());
        SyncTabTest::TearDown();
    }
    // Opens the tab as a real-time task (one second's delay) that the
    // monitor watches.
    void Watch(CFrameSync* pTab = nullptr)
    {
        task.Trigger = TRIGGER_REAL_TIME;
        task.RealTimeDelay = 1;
        Open(pTab);
        monitor.UpdateTask(task, hWnd);
        PumpFor(300);
    }
    size_t Runs() const { return mainFrame.Count(WM_TASK_STARTED); }
    // Pumps until the condition holds and no run is under way.
    bool SettledWhen(const std::function<bool()>& condition, DWORD timeout = 60000)
    {
        return PumpUntil([&] { return condition() && !tab->m_bBusy && tab->QueuedJobCount() == 0; }, timeout);
    }
    // The runs started from now on while the task is left alone.
    size_t RunsWhileLeftAlone(DWORD milliseconds = kQuietMs)
    {
        const size_t before = Runs();
        PumpFor(milliseconds);
        return Runs() - before;
    }

    CRealTimeMonitor monitor;
};

}  // namespace

TEST_F(SyncTabRealTime, ADestinationAnotherProgramHoldsOpenFailsOneRunNotEveryDelay)
{
    Put(Left() + L"\\x.txt", "newer left", kNewer);
    Put(Right() + L"\\x.txt", "older right");
    {
        qlmtest::CHeldFile held(Right() + L"\\x.txt");
        ASSERT_TRUE(held.IsHeld());
        Watch();
        Put(Left() + L"\\new.txt", "the one change");
        ASSERT_TRUE(SettledWhen([&] { return Exists(Right() + L"\\new.txt"); })) << "the change started no run";
        EXPECT_FALSE(Alert().empty()) << "the held file is an error of the run";
        const size_t first = Runs();
        EXPECT_LE(first + RunsWhileLeftAlone(), kMostRunsForOneChange) << "the failing run started itself again";
    }
    // The other program has let the file go: that is no change of the
    // folder, and nothing runs by itself.
    EXPECT_EQ(0u, RunsWhileLeftAlone(4000));
    // The next change does, and the file gets through.
    Put(Left() + L"\\next.txt", "the next change");
    ASSERT_TRUE(SettledWhen([&] { return Exists(Right() + L"\\next.txt"); }));
    std::string content;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Right() + L"\\x.txt", content));
    EXPECT_EQ("newer left", content);
}

TEST_F(SyncTabRealTime, ALogFileInTheWatchedFolderStartsNoRun)
{
    task.UseLog = true;
    task.LogPath = Left() + L"\\logs";
    Watch();
    Put(Left() + L"\\new.txt", "the one change");
    ASSERT_TRUE(SettledWhen([&] { return Exists(Right() + L"\\new.txt"); })) << "the change started no run";
    ASSERT_TRUE(Exists(Left() + L"\\logs\\Docs.log")) << "the run logged";
    EXPECT_LE(Runs() + RunsWhileLeftAlone(10000), kMostRunsForOneChange) << "the run's log lines started runs";
}

TEST_F(SyncTabRealTime, ARunTheUserStopsStartsNothingUntilTheNextChange)
{
    Put(Left() + L"\\large.bin", std::string(12 * 1024 * 1024, 'x'));
    auto* gated = new CHeldSync(CHeldSync::EWhere::InTheCopyOf, L"large.bin");
    Watch(gated);
    Put(Left() + L"\\first.txt", "first");
    ASSERT_TRUE(PumpUntil([&] { return gated->Arrived(); }, 30000)) << "the change started no run";
    // Someone changes a file while the run copies; the user stops the run.
    PutFromLinux(Left(), L"during.txt", "changed during the run");
    PumpFor(1500);
    Press(ID_SYNC_APPLY);
    ASSERT_TRUE(SettledWhen([] { return true; }));
    EXPECT_EQ(0u, RunsWhileLeftAlone(8000)) << "the stopped run started another";
    EXPECT_FALSE(Exists(Right() + L"\\during.txt"));

    Put(Left() + L"\\next.txt", "the next change");
    ASSERT_TRUE(SettledWhen([&] { return Exists(Right() + L"\\next.txt"); }, 90000));
    EXPECT_EQ(qlmtest::ReadTree(Left()), qlmtest::ReadTree(Right())) << "the next run synced everything";
}

TEST_F(SyncTabRealTime, AFileAnotherProcessChangesAfterTheRunWroteItIsSyncedByARunAfterIt)
{
    Put(Left() + L"\\a.txt", "from the left");
    auto* gated = new CHeldSync(CHeldSync::EWhere::AfterTheCopies);
    Watch(gated);
    Put(Left() + L"\\new.txt", "the change");
    ASSERT_TRUE(PumpUntil([&] { return gated->Arrived(); }, 30000)) << "the change started no run";
    // The run has written a.txt and works on.
    ASSERT_TRUE(Exists(Right() + L"\\a.txt"));
    PutFromLinux(Right(), L"a.txt", "changed on the right during the run, after the run wrote it", kNewer + kOneHour);
    PumpFor(1500);
    gated->OpenGate();
    ASSERT_TRUE(SettledWhen([&] {
        std::string content;
        return qlmtest::ReadFileBytes(Left() + L"\\a.txt", content) && content.find("during the run") != std::string::npos;
    }, 90000)) << "the other process's change was never synced";
    EXPECT_EQ(qlmtest::ReadTree(Left()), qlmtest::ReadTree(Right()));
    EXPECT_EQ(0u, RunsWhileLeftAlone(5000)) << "the runs went on";
}

TEST_F(SyncTabRealTime, ADownloadTheServerRefusesFailsOneRunNotEveryDelay)
{
    if (qlmtest::PeerValue("sftp", "PORT").empty())
        GTEST_SKIP() << "the loopback SFTP server is not running";
    SServer server;
    for (const SServer& candidate : Servers(false))
        if (candidate.Name == "sftp")
            server = candidate;
    const std::string folder = MakeFolder(server, "real-time");
    const std::string unixFolder = server.UnixRoot + "/" + folder;
    ASSERT_TRUE(qlmtest::RunLinuxShell("cd " + qlmtest::ShellQuote(unixFolder) +
                                       " && echo plain > plain.txt && echo secret > locked.txt"
                                       " && chown qlmtest: plain.txt locked.txt && chmod 000 locked.txt"));
    task.RightKind = LOCATION_SFTP;
    task.RightCred1 = server.User;
    task.RightCred2 = server.Password;
    task.RightPath = Url(server, folder);
    auto* sync = new CFrameSync;
    const std::wstring knownHosts = work.Path() + L"\\known_hosts";
    sync->ConnectorFactory = [knownHosts](uint8_t kind) { return CreateCloudConnector(kind, knownHosts); };
    Watch(sync);

    Put(Left() + L"\\new.txt", "the one change");
    ASSERT_TRUE(SettledWhen([&] { return UnixNames(unixFolder).count("new.txt") != 0; })) << "the change started no run";
    EXPECT_TRUE(Exists(Left() + L"\\plain.txt"));
    EXPECT_FALSE(Exists(Left() + L"\\locked.txt"));
    EXPECT_FALSE(Alert().empty()) << "the refused download is an error of the run";
    EXPECT_LE(Runs() + RunsWhileLeftAlone(), kMostRunsForOneChange) << "the failing run started itself again";
    qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(unixFolder));
}
