// The sync engine with a Dropbox account as its right side: a two-way run
// between a local tree and the loopback fake provider, the same run while
// the provider throttles, and a cancelled download that must leave the
// local file as it was.
// Test peers: dropbox
#include <gtest/gtest.h>

#include <map>

#include "FakeDropbox.h"
#include "FolderTree.h"
#include "LocalFileOps.h"
#include "SyncJobRunner.h"
#include "SyncTestTree.h"

using fakedropbox::SAccount;

namespace {

class DropboxSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(fakedropbox::Api().empty()) << "dropbox peer not running";
        account = SAccount::Make("\"page_size\": 3");
        auto* dropbox = new CDropBox();  // the engine owns it
        account.Connect(*dropbox);
        dropbox->Retry.FirstBackoffMs = 5;
        sync.RightConnection = dropbox;
        sync.task.RightKind = LOCATION_DROPBOX;
        sync.LeftPath = dir / L"L";
        sync.RightPath = L"/Sync \u00dcber";
        CreateDirectoryW(sync.LeftPath.c_str(), nullptr);
        CreateDirectoryW(Remote(L"").c_str(), nullptr);
    }
    std::wstring Local(const std::wstring& relative) const { return sync.LeftPath + L"\\" + relative; }
    // The fake's file behind a remote path relative to the synced folder.
    std::wstring Remote(const std::wstring& relative) const
    {
        std::wstring path = account.Root + L"\\Sync \u00dcber";
        if (!relative.empty())
            path += L"\\" + relative;
        return path;
    }

    qlmtest::TempDir dir;
    SAccount account;
    CJobRunner sync;
};

}  // namespace

TEST_F(DropboxSyncTest, ATwoWaySyncMakesTheLocalTreeAndTheAccountEqual)
{
    Put(Local(L"left only.txt"), "left only");
    Put(Local(L"n1\\n2\\Caf\x00e9 \xD83D\xDE00.txt"), "nested left");
    Put(Local(L"newer-left.txt"), "new left", kBaseTime + kOneHour);
    Put(Remote(L"newer-left.txt"), "old right");
    Put(Local(L"newer-right.txt"), "old left");
    Put(Remote(L"newer-right.txt"), "new right", kBaseTime + kOneHour);
    Put(Remote(L"r1\\r2\\\x65e5\x672c.txt"), "nested right");
    for (int i = 0; i < 7; ++i) Put(Remote(L"many\\m" + std::to_wstring(i)), std::string(i, 'm'));

    sync.ResetCancel();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    EXPECT_EQ(0, sync.Run(JOB_APPLY_FIRST));
    EXPECT_EQ(0, sync.Run(JOB_APPLY_SECOND));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));

    for (const auto& e : sync.Errors) ADD_FAILURE() << WideToUtf8(e);
    EXPECT_EQ(qlmtest::ReadTree(sync.LeftPath), qlmtest::ReadTree(Remote(L"")));
    ExpectAllEqual(sync.Items(), L"left");
    ExpectAllEqual(sync.RightItems, L"right");
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Remote(L"newer-left.txt"), bytes));
    EXPECT_EQ("new left", bytes);
    ASSERT_TRUE(qlmtest::ReadFileBytes(Local(L"newer-right.txt"), bytes));
    EXPECT_EQ("new right", bytes);
    ASSERT_TRUE(qlmtest::ReadFileBytes(Local(L"r1\\r2\\\x65e5\x672c.txt"), bytes));
    EXPECT_EQ("nested right", bytes);
}

TEST_F(DropboxSyncTest, AThrottledFirstSyncCompletes)
{
    for (int i = 0; i < 4; ++i) Put(Local(L"up" + std::to_wstring(i) + L".txt"), "left " + std::to_string(i));
    for (int i = 0; i < 7; ++i) Put(Remote(L"down\\d" + std::to_wstring(i)), std::string(i, 'd'));
    // As a first sync of a real account meets it: listing pages and
    // uploads told to wait.
    account.Control("rule", "{\"path\": \"/2/files/list_folder/continue\", \"throttle\": 0, \"count\": 2}");
    account.Control("rule", "{\"path\": \"/2/files/list_folder\", \"throttle\": 0}");
    account.Control("rule", "{\"path\": \"/2/files/upload\", \"throttle\": 0, \"count\": 3}");
    sync.RunAll();
    for (const auto& e : sync.Errors) ADD_FAILURE() << WideToUtf8(e);
    EXPECT_EQ(qlmtest::ReadTree(sync.LeftPath), qlmtest::ReadTree(Remote(L"")));
    ExpectAllEqual(sync.Items(), L"left");
    ExpectAllEqual(sync.RightItems, L"right");
}

TEST_F(DropboxSyncTest, ACancelledDownloadLeavesTheOldLocalFileAndNoTemporaryFile)
{
    Put(Local(L"big.bin"), "old local content");
    std::string large(6 * 1024 * 1024, 'L');
    Put(Remote(L"big.bin"), large, kBaseTime + kOneHour);
    sync.CancelAfterBytes = 1;

    sync.ResetCancel();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    EXPECT_EQ(0, sync.Run(JOB_APPLY_FIRST));
    EXPECT_EQ(1, sync.Run(JOB_APPLY_SECOND));  // cancelled

    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Local(L"big.bin"), bytes));
    EXPECT_EQ("old local content", bytes);
    const auto tree = qlmtest::ReadTree(sync.LeftPath);
    ASSERT_EQ(1u, tree.size());
    EXPECT_EQ(L"big.bin", tree.begin()->first);
    EXPECT_TRUE(sync.Errors.empty());
}

namespace {

// Every error of a run is a report of names that differ only in case, and
// there are reports of each compare's groups.
void ExpectOnlyCaseReports(const std::vector<std::wstring>& errors, size_t expected)
{
    for (const std::wstring& e : errors)
        EXPECT_EQ(0u, e.find(L"0 Not synced, names that differ only in case: \"")) << WideToUtf8(e);
    EXPECT_EQ(expected, errors.size());
}

}  // namespace

// Names that differ only in case, in a folder that can hold both (made from
// Linux), are never put into one Dropbox file: neither goes over the other,
// the account's file of their name stays as it was, each group is reported
// once a compare, and a second run does the same and nothing else.
TEST_F(DropboxSyncTest, NamesThatDifferOnlyInCaseAreReportedAndNeitherIsCopied)
{
    PutFromLinux(sync.LeftPath, L"Report.txt", "upper", kBaseTime + kOneHour);
    PutFromLinux(sync.LeftPath, L"report.txt", "lower");
    PutFromLinux(sync.LeftPath, L"Dir\\a.txt", "in Dir");
    PutFromLinux(sync.LeftPath, L"dir\\b.txt", "in dir");
    PutFromLinux(sync.LeftPath, L"New\\x.txt", "x");
    PutFromLinux(sync.LeftPath, L"New\\X.TXT", "X");
    PutFromLinux(sync.LeftPath, L"New\\y.txt", "y");
    Put(Local(L"plain.txt"), "plain");
    Put(Remote(L"REPORT.TXT"), "the account's");
    const qlmtest::FolderTree localBefore = qlmtest::ReadTree(sync.LeftPath);
    ASSERT_EQ(11u, localBefore.size());

    sync.RunAll();
    ExpectOnlyCaseReports(sync.Errors, 3 * 2);
    const qlmtest::FolderTree expected = {{L"REPORT.TXT", "the account's"}, {L"plain.txt", "plain"},
                                          {L"New\\", ""},                   {L"New\\y.txt", "y"}};
    EXPECT_EQ(expected, qlmtest::ReadTree(Remote(L"")));
    EXPECT_EQ(localBefore, qlmtest::ReadTree(sync.LeftPath));
    ExpectAllEqual(sync.Items(), L"left");
    ExpectAllEqual(sync.RightItems, L"right");

    sync.Errors.clear();
    sync.RunAll();
    ExpectOnlyCaseReports(sync.Errors, 3 * 2);
    EXPECT_EQ(expected, qlmtest::ReadTree(Remote(L"")));
    EXPECT_EQ(localBefore, qlmtest::ReadTree(sync.LeftPath));
}

// A file whose name differs only in case from the account's is that file:
// the newer content replaces it, and it keeps its name.
TEST_F(DropboxSyncTest, AFileNamedInAnotherCaseIsReplacedAndKeepsItsName)
{
    Put(Local(L"notes.txt"), "new", kBaseTime + kOneHour);
    Put(Remote(L"Notes.txt"), "old");
    sync.RunAll();
    for (const auto& e : sync.Errors) ADD_FAILURE() << WideToUtf8(e);
    EXPECT_EQ((qlmtest::FolderTree{{L"Notes.txt", "new"}}), qlmtest::ReadTree(Remote(L"")));
    EXPECT_EQ((qlmtest::FolderTree{{L"notes.txt", "new"}}), qlmtest::ReadTree(sync.LeftPath));
    ExpectAllEqual(sync.Items(), L"left");
}
