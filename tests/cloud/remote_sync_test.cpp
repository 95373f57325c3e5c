// The sync engine with a Google Drive or a OneDrive side, each against its
// loopback stand-in: a two-way run that ends with equal sides, remote names
// Windows refuses, deletion into the trash, cancelled transfers, and a
// service whose certificate comes from another authority.
// Test peers: google_drive onedrive
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "FakeCloudService.h"
#include "FolderTree.h"
#include "LocalFileOps.h"
#include "SyncJobRunner.h"
#include "SyncTestTree.h"

using fakecloud::CFakeDrive;
using fakecloud::SItem;
using fakecloud::SRecorder;

namespace {

const uint64_t kUnixEpoch = 116444736000000000ull;

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class RemoteSyncTest : public ::testing::TestWithParam<const char*> {
protected:
    bool Google() const { return std::string(GetParam()) == "google_drive"; }

    void SetUp() override
    {
        fake = std::make_unique<CFakeDrive>(GetParam());
        ASSERT_FALSE(fake->Url().empty()) << GetParam() << " peer not running";
        sync.LeftPath = dir / L"L";
        CreateDirectoryW(sync.LeftPath.c_str(), nullptr);
        CRest* connector = nullptr;
        if (Google()) {
            fake->Make(QLM_GDRIVE_CLIENT_ID, QLM_GDRIVE_CLIENT_SECRET);
            auto* drive = new CGoogleDrive();  // the engine owns it
            drive->Initialize(QLM_GDRIVE_CLIENT_ID, QLM_GDRIVE_CLIENT_SECRET, 5491);
            drive->AccountsBase = drive->ApiBase = Utf8ToWide(fake->Url());
            connector = drive;
            sync.task.RightKind = LOCATION_GDRIVE;
        } else {
            fake->Make(QLM_ONEDRIVE_CLIENT_ID, QLM_ONEDRIVE_CLIENT_SECRET);
            auto* drive = new COneDrive();
            drive->Initialize(QLM_ONEDRIVE_CLIENT_ID, QLM_ONEDRIVE_CLIENT_SECRET, 5491);
            drive->LoginBase = drive->ApiBase = Utf8ToWide(fake->Url());
            connector = drive;
            sync.task.RightKind = LOCATION_ONEDRIVE;
        }
        connector->CaFile = fake->CaFile();
        recorder.Attach(*connector);
        std::vector<std::string> credentials = {fake->AccessToken, fake->RefreshToken, ""};
        ASSERT_EQ(0, connector->Authorize(credentials, true));
        sync.RightConnection = connector;
        folderId = fake->Seed({"{\"path\": \"Sync \\u00dcber\", \"folder\": true}"})[0];
        if (Google()) {
            sync.RightPath = L"/Sync \u00dcber";
            sync.RightFolderId = Utf8ToWide(folderId);
        } else {
            sync.RightPath = L"root:/Sync \u00dcber";
        }
    }
    std::wstring Local(const std::wstring& relative) const { return sync.LeftPath + L"\\" + relative; }
    // Seeds a file below the synced folder ("a/b.txt") with content and time.
    void PutRemote(const std::string& relative, const std::string& content, uint64_t time = kBaseTime)
    {
        fake->Seed({"{\"path\": \"" + relative + "\", \"parent\": \"" + folderId + "\", \"hex\": \"" + Hex(content) +
                    "\", \"mtime\": " + std::to_string((time - kUnixEpoch) / 10000000ull) + "}"});
    }
    // Relative path and content of every item below the synced folder, as
    // ReadTree gives them (a folder may hold equal names on Google Drive).
    std::multiset<std::pair<std::wstring, std::string>> RemoteEntries()
    {
        const auto items = fake->Items();
        std::multiset<std::pair<std::wstring, std::string>> entries;
        std::function<void(const std::string&, const std::wstring&)> walk = [&](const std::string& parent,
                                                                               const std::wstring& prefix) {
            for (const SItem& item : items) {
                if (item.Parent != parent || item.Trashed)
                    continue;
                const std::wstring path = prefix + Utf8ToWide(item.Name);
                if (item.Folder) {
                    entries.emplace(path + L"\\", "");
                    walk(item.Id, path + L"\\");
                } else {
                    entries.emplace(path, fake->Content(item.Id));
                }
            }
        };
        walk(folderId, L"");
        return entries;
    }
    qlmtest::FolderTree RemoteTree()
    {
        const auto entries = RemoteEntries();
        return qlmtest::FolderTree(entries.begin(), entries.end());
    }

    qlmtest::TempDir dir;
    std::unique_ptr<CFakeDrive> fake;
    std::string folderId;
    CJobRunner sync;
    SRecorder recorder;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Providers, RemoteSyncTest, ::testing::Values("google_drive", "onedrive"));

TEST_P(RemoteSyncTest, ATwoWaySyncMakesBothSidesEqual)
{
    Put(Local(L"left only.txt"), "left only");
    Put(Local(L"empty.txt"), "");
    Put(Local(L"n1\\n2\\Caf\x00e9 \xD83D\xDE00.txt"), "nested left");
    Put(Local(L"big.bin"), fakecloud::Pattern(4000000, 2));
    Put(Local(L"newer-left.txt"), "new left", kBaseTime + kOneHour);
    PutRemote("newer-left.txt", "old right");
    Put(Local(L"newer-right.txt"), "old left");
    PutRemote("newer-right.txt", "new right", kBaseTime + kOneHour);
    PutRemote("r1/r2/\xe6\x97\xa5\xe6\x9c\xac.txt", "nested right");
    PutRemote("right empty.txt", "");

    sync.RunAll();
    for (const auto& e : sync.Errors) ADD_FAILURE() << WideToUtf8(e);
    EXPECT_TRUE(recorder.Errors.empty()) << recorder.AllErrors();
    const auto local = qlmtest::ReadTree(sync.LeftPath);
    const auto remote = RemoteTree();
    EXPECT_EQ(local.size(), remote.size());
    EXPECT_TRUE(local == remote);
    ExpectAllEqual(sync.Items(), L"left");
    ExpectAllEqual(sync.RightItems, L"right");
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Local(L"newer-right.txt"), bytes));
    EXPECT_EQ("new right", bytes);
    EXPECT_EQ("new left", remote.count(L"newer-left.txt") ? remote.at(L"newer-left.txt") : "");
}

TEST_P(RemoteSyncTest, UnsafeRemoteNamesAreReportedAndNeverWrittenLocally)
{
    const std::vector<std::string> names = {"a:b", "b.", "c?", "con.txt", std::string(300, 'z')};
    for (const std::string& name : names) PutRemote("keep/" + name, "unsafe");
    if (Google()) {
        PutRemote("Twin.txt", "first");
        PutRemote("twin.TXT", "second");
    }
    Put(Local(L"local.txt"), "local");
    // A mirror to the right: what only the right has is deleted there, and
    // so are folders the scan saw empty.
    sync.task.RuleNewerRight = 1;
    sync.task.RuleOnlyRight = 4;
    sync.task.DeleteType = kDeleteFinally;
    sync.task.EmptyFolders = true;
    sync.ResetCancel();
    for (int32_t kind : {JOB_SCAN_LEFT, JOB_SCAN_COMPARE, JOB_APPLY_FIRST, JOB_APPLY_SECOND}) sync.Run(kind);

    const auto local = qlmtest::ReadTree(sync.LeftPath);
    EXPECT_EQ(1u, local.size());
    EXPECT_EQ(1u, local.count(L"local.txt"));
    std::string engine;
    for (const auto& e : sync.Errors) engine += WideToUtf8(e) + "\n";
    for (const char* name : {"a:b", "b.", "c?", "con.txt"}) {
        EXPECT_NE(std::string::npos, engine.find("123 " + WideToUtf8(sync.RightPath))) << engine;
        EXPECT_NE(std::string::npos, engine.find(std::string("/keep/") + name)) << name << "\n" << engine;
    }
    const std::string reported = recorder.AllErrors();
    EXPECT_NE(std::string::npos, reported.find(std::string(300, 'z'))) << reported;
    if (Google()) {
        // Names Windows cannot tell apart: reported once, naming both, and
        // neither is deleted by the mirror.
        EXPECT_NE(std::string::npos, engine.find("Not synced, names that differ only in case: \"/Sync \xC3\x9C" "ber/Twin.txt\" "
                                                 "and \"/Sync \xC3\x9C" "ber/twin.TXT\""))
            << engine;
        EXPECT_NE("", fake->Find("Twin.txt", folderId).Id);
        EXPECT_NE("", fake->Find("twin.TXT", folderId).Id);
    }
    // The remote folder keeps the entries the scan could not take.
    const std::string keep = fake->Find("keep", folderId).Id;
    ASSERT_NE("", keep);
    for (const std::string& name : names) EXPECT_NE("", fake->Find(name, keep).Id) << name;
    EXPECT_NE(std::string::npos, reported.find("keep")) << reported;
}

TEST_P(RemoteSyncTest, DeletionsFollowTheDeleteType)
{
    for (const uint8_t type : {kDeleteToRecycleBin, kDeleteFinally}) {
        SCOPED_TRACE(int(type));
        const std::string name = "lonely-" + std::to_string(type) + ".txt";
        PutRemote(name, "lonely");
        sync.task.RuleOnlyRight = 4;
        sync.task.DeleteType = type;
        sync.RunAll();
        const SItem item = fake->Find(name, folderId);
        if (Google() && type == kDeleteToRecycleBin) {
            EXPECT_TRUE(item.Trashed);
            EXPECT_TRUE(fake->Requests("/drive/v3/files/" + item.Id, "DELETE").empty());
        } else {
            EXPECT_EQ("", item.Id);  // OneDrive's delete keeps it in its own recycle bin
        }
        EXPECT_TRUE(qlmtest::ReadTree(sync.LeftPath).empty());
    }
}

TEST_P(RemoteSyncTest, ACancelledDownloadLeavesTheOldLocalFileAndNoTemporaryFile)
{
    Put(Local(L"big.bin"), "old local content");
    PutRemote("big.bin", fakecloud::Pattern(6 * 1024 * 1024, 7), kBaseTime + kOneHour);
    fake->Slow(Google() ? "/drive/v2/files/" : "/download/", 0.02);
    sync.CancelAfterBytes = 1;
    sync.ResetCancel();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    EXPECT_EQ(0, sync.Run(JOB_APPLY_FIRST));
    EXPECT_EQ(1, sync.Run(JOB_APPLY_SECOND));
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Local(L"big.bin"), bytes));
    EXPECT_EQ("old local content", bytes);
    const auto tree = qlmtest::ReadTree(sync.LeftPath);
    ASSERT_EQ(1u, tree.size());
    EXPECT_EQ(L"big.bin", tree.begin()->first);
}

TEST_P(RemoteSyncTest, ACancelledUploadLeavesNothingHalfMade)
{
    Put(Local(L"big.bin"), fakecloud::Pattern(6 * 1024 * 1024, 8));
    if (!Google())
        static_cast<COneDrive*>(sync.RightConnection)->UploadChunkSize = 320 * 1024;
    fake->Slow("/upload/", 0.02);
    sync.CancelAfterBytes = 1;
    sync.ResetCancel();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    EXPECT_EQ(1, sync.Run(JOB_APPLY_FIRST));
    EXPECT_EQ("", fake->Find("big.bin", folderId).Id);
}

TEST_P(RemoteSyncTest, AServiceCertifiedByAnotherAuthorityIsRefused)
{
    PutRemote("never listed.txt", "x");
    static_cast<CRest*>(sync.RightConnection)->CaFile = fake->OtherCaFile();
    fake->ClearLog();
    sync.ResetCancel();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    sync.Run(JOB_SCAN_COMPARE);
    EXPECT_TRUE(sync.RightItems.empty());
    ASSERT_FALSE(recorder.Errors.empty());
    EXPECT_EQ(L"XI2 60", recorder.Errors[0]);
    EXPECT_TRUE(fake->Log().empty());
}

// Names that differ only in case, in a local folder that can hold both (made
// from Linux), never go into one item of the service; on Google Drive,
// which lets a folder hold both, and equal names too, a local file is never
// paired with one of two items it cannot be told apart from. All of them
// stay as they were, each group is reported once a compare, and a second
// run does the same and nothing else.
TEST_P(RemoteSyncTest, NamesOneSideCannotTellApartAreReportedAndNeitherIsCopied)
{
    PutFromLinux(sync.LeftPath, L"Report.txt", "upper", kBaseTime + kOneHour);
    PutFromLinux(sync.LeftPath, L"report.txt", "lower");
    PutFromLinux(sync.LeftPath, L"Dir\\a.txt", "in Dir");
    PutFromLinux(sync.LeftPath, L"dir\\b.txt", "in dir");
    Put(Local(L"plain.txt"), "plain");
    PutRemote("REPORT.TXT", "the service's");
    size_t groups = 2;
    if (Google()) {
        PutRemote("Twin.txt", "t1");
        PutRemote("twin.txt", "t2");
        Put(Local(L"TWIN.TXT"), "local twin", kBaseTime + kOneHour);
        PutRemote("Same.txt", "s1");
        PutRemote("Same.txt", "s2");
        Put(Local(L"Same.txt"), "local same", kBaseTime + kOneHour);
        groups = 4;
    }
    const qlmtest::FolderTree localBefore = qlmtest::ReadTree(sync.LeftPath);
    auto expected = RemoteEntries();
    expected.emplace(L"plain.txt", "plain");

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        sync.Errors.clear();
        sync.RunAll();
        for (const std::wstring& e : sync.Errors)
            EXPECT_EQ(0u, e.find(L"0 Not synced, ")) << WideToUtf8(e);
        EXPECT_EQ(groups * 2, sync.Errors.size());
        EXPECT_TRUE(recorder.Errors.empty()) << recorder.AllErrors();
        EXPECT_EQ(localBefore, qlmtest::ReadTree(sync.LeftPath));
        EXPECT_TRUE(expected == RemoteEntries());
        ExpectAllEqual(sync.Items(), L"left");
        ExpectAllEqual(sync.RightItems, L"right");
    }
}

// A file whose name differs only in case from the service's is that file:
// the newer content replaces it, and it keeps its name (Google Drive's
// update never renames it).
TEST_P(RemoteSyncTest, AFileNamedInAnotherCaseIsReplacedAndKeepsItsName)
{
    Put(Local(L"notes.txt"), "new", kBaseTime + kOneHour);
    PutRemote("Notes.txt", "old");
    sync.RunAll();
    for (const auto& e : sync.Errors) ADD_FAILURE() << WideToUtf8(e);
    EXPECT_EQ((qlmtest::FolderTree{{L"Notes.txt", "new"}}), RemoteTree());
    EXPECT_EQ((qlmtest::FolderTree{{L"notes.txt", "new"}}), qlmtest::ReadTree(sync.LeftPath));
    ExpectAllEqual(sync.Items(), L"left");
}

// The synced folder deleted on the service since the compare (the program
// deletes only empty folders): the sync stops before its first step, and
// the folder is not made again.
TEST_P(RemoteSyncTest, AFolderDeletedSinceTheCompareIsNeverMadeAgain)
{
    Put(Local(L"left only.txt"), "left only");
    Put(Local(L"sub\\deep.txt"), "left only, in a folder");
    sync.ResetCancel();
    ASSERT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    ASSERT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    const std::wstring id = Utf8ToWide(folderId);
    ASSERT_EQ(CLOUD_OK, sync.RightConnection->Delete(id.c_str(), sync.RightPath, true, false));
    const size_t itemsLeft = fake->Items().size();
    fake->ClearLog();

    EXPECT_EQ(JOB_RESULT_FAILED, sync.Run(JOB_APPLY_FIRST));
    EXPECT_EQ(itemsLeft, fake->Items().size()) << "nothing made on the service";
    for (const fakecloud::SRequest& request : fake->Log())
        EXPECT_EQ("GET", request.Method) << request.Path;
    EXPECT_EQ((qlmtest::FolderTree{{L"left only.txt", "left only"}, {L"sub\\", ""}, {L"sub\\deep.txt", "left only, in a folder"}}),
              qlmtest::ReadTree(sync.LeftPath));
    ASSERT_FALSE(sync.Errors.empty());
    EXPECT_NE(std::wstring::npos, sync.Errors.back().find(L"cannot be listed now")) << WideToUtf8(sync.Errors.back());
}
