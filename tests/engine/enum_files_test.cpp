// The location scan: local folders walked with the file system, remote ones
// listed through a connector, into item trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Crc32.h"
#include "EnumFiles.h"
#include "TestCloud.h"
#include "TestSupport.h"
#include "UnixSide.h"

namespace {

FILETIME TimeOf(int64_t secondsSince1970)
{
    const uint64_t units = static_cast<uint64_t>(secondsSince1970) * 10000000ull + 116444736000000000ull;
    return FILETIME{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
}

void WriteFileWithTime(const std::wstring& path, const std::string& content, int64_t secondsSince1970)
{
    ASSERT_TRUE(qlmtest::WriteFileBytes(path, content));
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    const FILETIME time = TimeOf(secondsSince1970);
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
}

// A scanner that records what it reports and can make listings fail or
// report made-up entries (the seam of the local listing).
class CRecordingScan : public CEnumFiles {
public:
    ~CRecordingScan() override { StopWorker(); }

    void OnError(const std::wstring& text, DWORD code) override { Errors.emplace_back(text, code); }
    void OnNotice(const std::wstring& text) override { Notices.push_back(text); }
    bool OnItemCounted(int64_t count) override
    {
        Counts.push_back(count);
        return CountHook ? CountHook(count) : true;
    }

    std::vector<std::pair<std::wstring, DWORD>> Errors;
    std::vector<std::wstring> Notices;
    std::vector<int64_t> Counts;
    std::function<bool(int64_t)> CountHook;
    // The tab's cancel, pressed when the scan has counted so many entries.
    void CancelAtCount(int64_t at)
    {
        CountHook = [this, at](int64_t count) {
            if (count == at)
                CancelEvent().Set();
            return true;
        };
    }
    std::map<std::wstring, DWORD> FailingFolders;
    std::map<std::wstring, std::vector<WIN32_FIND_DATAW>> MadeUpEntries;  // replace the folder's listing
    std::vector<std::wstring> ListedFolders;

protected:
    DWORD ListLocalFolder(const std::wstring& folder, WalkFolderCallback callback, void* context) override
    {
        ListedFolders.push_back(folder);
        auto failing = FailingFolders.find(folder);
        if (failing != FailingFolders.end())
            return failing->second;
        auto madeUp = MadeUpEntries.find(folder);
        if (madeUp == MadeUpEntries.end())
            return CEnumFiles::ListLocalFolder(folder, callback, context);
        for (const WIN32_FIND_DATAW& data : madeUp->second)
            if (!callback(JoinLocalPath(folder, data.cFileName), data, context))
                return ERROR_CANCELLED;
        return ERROR_SUCCESS;
    }
};

SFileItem* Child(const SFileItem* folder, const std::wstring& name)
{
    if (!folder->Children)
        return nullptr;
    for (SFileItem* item : *folder->Children)
        if (item->Name == name)
            return item;
    return nullptr;
}

SFileItem* Find(const SFileItemVector& items, const std::wstring& name)
{
    for (SFileItem* item : items)
        if (item->Name == name)
            return item;
    return nullptr;
}

int64_t CountTree(const SFileItemVector* items)
{
    int64_t count = 0;
    if (items)
        for (SFileItem* item : *items) count += 1 + CountTree(item->Children);
    return count;
}

std::vector<std::wstring> Names(const SFileItemVector* items)
{
    std::vector<std::wstring> names;
    if (items)
        for (SFileItem* item : *items) names.push_back(item->Name);
    return names;
}

// The names of a folder in the order the system lists them.
std::vector<std::wstring> SystemOrder(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (wcscmp(data.cFileName, L".") && wcscmp(data.cFileName, L".."))
            names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

WIN32_FIND_DATAW Record(const std::wstring& name, DWORD attributes, uint64_t size = 0)
{
    WIN32_FIND_DATAW data;
    FillListRecord(data, name, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, size, TimeOf(1600000000));
    data.dwFileAttributes = attributes;
    return data;
}

class EnumFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // dir: a.txt (3 bytes), b.bin (5), sub\c.txt (7), sub\deep\d.txt (11), empty\, sub\Ünïcödé.txt (2)
        WriteFileWithTime(dir / L"a.txt", "aaa", 1500000000);
        WriteFileWithTime(dir / L"b.bin", "bbbbb", 1500000100);
        ASSERT_TRUE(CreateDirectoryW((dir / L"sub").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((dir / L"sub\\deep").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((dir / L"empty").c_str(), nullptr));
        WriteFileWithTime(dir / L"sub\\c.txt", "ccccccc", 1500000200);
        WriteFileWithTime(dir / L"sub\\deep\\d.txt", "ddddddddddd", 1500000300);
        WriteFileWithTime(dir / L"sub\\\u00DCn\u00EFc\u00F6d\u00E9.txt", "uu", 1500000400);
    }

    STaskJob ScanJob(const std::wstring& path, SFileItemVector& items, int32_t kind = JOB_SCAN_LEFT)
    {
        STaskJob job(kind);
        job.Path = path;
        job.Items = &items;
        return job;
    }

    qlmtest::TempDir dir;
    CRecordingScan scan;
};

TEST_F(EnumFilesTest, LocalTreeWithSizesCountsTimesAndOrder)
{
    STaskJob job = ScanJob(dir.Path(), scan.Items());
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    EXPECT_TRUE(scan.Errors.empty());

    const SFileItemVector& items = scan.Items();
    EXPECT_EQ(SystemOrder(dir.Path()), Names(&items));
    SFileItem* a = Find(items, L"a.txt");
    ASSERT_NE(nullptr, a);
    EXPECT_FALSE(a->IsFolder());
    EXPECT_EQ(3, a->Size);
    EXPECT_EQ(TimeOf(1500000000).dwLowDateTime, a->LastWrite.dwLowDateTime);
    EXPECT_EQ(TimeOf(1500000000).dwHighDateTime, a->LastWrite.dwHighDateTime);
    EXPECT_EQ(0u, a->Crc);  // not asked for

    SFileItem* sub = Find(items, L"sub");
    ASSERT_NE(nullptr, sub);
    EXPECT_TRUE(sub->IsFolder());
    EXPECT_EQ(7 + 11 + 2, sub->Size);
    EXPECT_EQ(3, sub->FileCount);  // folders are not counted
    EXPECT_EQ(SystemOrder(dir / L"sub"), Names(sub->Children));
    ASSERT_NE(nullptr, Child(sub, L"\u00DCn\u00EFc\u00F6d\u00E9.txt"));
    SFileItem* deep = Child(sub, L"deep");
    ASSERT_NE(nullptr, deep);
    EXPECT_EQ(11, deep->Size);
    EXPECT_EQ(1, deep->FileCount);

    // An empty folder has no child vector, size 0, file count 0.
    SFileItem* empty = Find(items, L"empty");
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(nullptr, empty->Children);
    EXPECT_EQ(0, empty->Size);
    EXPECT_EQ(0, empty->FileCount);

    // Every entry counted once, one by one.
    EXPECT_EQ(8, scan.ItemCount());
    ASSERT_EQ(8u, scan.Counts.size());
    for (size_t i = 0; i < scan.Counts.size(); ++i) EXPECT_EQ(static_cast<int64_t>(i + 1), scan.Counts[i]);
}

TEST_F(EnumFilesTest, CrcOfEveryLocalFileWhenAsked)
{
    STaskJob job = ScanJob(dir.Path(), scan.Items());
    job.CrcMarker = 1;
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    EXPECT_EQ(Crc32("aaa", 3), Find(scan.Items(), L"a.txt")->Crc);
    EXPECT_EQ(Crc32("ddddddddddd", 11), Child(Child(Find(scan.Items(), L"sub"), L"deep"), L"d.txt")->Crc);
}

TEST_F(EnumFilesTest, AsRootMakesOneRootItemNamedAfterTheFolder)
{
    SFileItemVector items;
    STaskJob job = ScanJob(dir / L"sub", items);
    job.AsRoot = true;
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    ASSERT_EQ(1u, items.size());
    SFileItem* root = items[0];
    EXPECT_EQ(L"sub", root->Name);
    EXPECT_TRUE(root->IsFolder());
    EXPECT_EQ(20, root->Size);
    EXPECT_EQ(3, root->FileCount);
    EXPECT_NE(0u, root->LastWrite64());  // the folder's own time
    CEnumFiles::FreeItems(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(EnumFilesTest, AsRootOfADriveRootKeepsItsWholeText)
{
    scan.MadeUpEntries[L"C:\\"] = {Record(L"x.txt", FILE_ATTRIBUTE_NORMAL, 4)};
    SFileItemVector items;
    STaskJob job = ScanJob(L"C:\\", items);
    job.AsRoot = true;
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(L"C:\\", items[0]->Name);
    EXPECT_EQ(4, items[0]->Size);
    CEnumFiles::FreeItems(items);
}

TEST_F(EnumFilesTest, UnreadableFolderIsReportedAndHeldBackNeverEmpty)
{
    const std::wstring sub = dir / L"sub";
    scan.FailingFolders[sub] = ERROR_ACCESS_DENIED;
    STaskJob job = ScanJob(dir.Path(), scan.Items());
    scan.RunJob(&job);
    // The scan goes on; the folder is an error, held back from every action.
    EXPECT_EQ(JOB_RESULT_OK, job.Result);
    ASSERT_EQ(1u, scan.Errors.size());
    EXPECT_EQ(sub, scan.Errors[0].first);
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), scan.Errors[0].second);
    SFileItem* item = Find(scan.Items(), L"sub");
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(HOLD_UNREADABLE, item->Hold);
    EXPECT_EQ(HOLD_NONE, Find(scan.Items(), L"empty")->Hold);
    EXPECT_NE(nullptr, Find(scan.Items(), L"b.bin"));
}

TEST_F(EnumFilesTest, ScannedFolderThatCannotBeListedFailsTheScan)
{
    struct SCase {
        const wchar_t* Name;
        bool Seam;
        DWORD Code;
    };
    const SCase cases[] = {
        {L"missing", false, ERROR_PATH_NOT_FOUND},
        {L"sub", true, ERROR_ACCESS_DENIED},
    };
    for (const SCase& c : cases) {
        CRecordingScan scanner;
        const std::wstring path = dir / c.Name;
        if (c.Seam)
            scanner.FailingFolders[path] = c.Code;
        STaskJob job = ScanJob(path, scanner.Items());
        scanner.RunJob(&job);
        EXPECT_EQ(JOB_RESULT_CANCELLED, job.Result) << c.Name;
        ASSERT_EQ(1u, scanner.Errors.size()) << c.Name;
        EXPECT_EQ(path, scanner.Errors[0].first);
        EXPECT_EQ(c.Code, scanner.Errors[0].second) << c.Name;
    }
}

TEST_F(EnumFilesTest, LinksToFoldersAreKeptButNeverEntered)
{
    const std::wstring sub = dir / L"sub";
    scan.MadeUpEntries[dir.Path()] = {Record(L"link", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
                                      Record(L"sub", FILE_ATTRIBUTE_DIRECTORY)};
    STaskJob job = ScanJob(dir.Path(), scan.Items());
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    SFileItem* link = Find(scan.Items(), L"link");
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(HOLD_LINK, link->Hold);
    EXPECT_EQ(nullptr, link->Children);
    EXPECT_EQ(std::count(scan.ListedFolders.begin(), scan.ListedFolders.end(), dir / L"link"), 0);
    EXPECT_EQ(std::count(scan.ListedFolders.begin(), scan.ListedFolders.end(), sub), 1);
    EXPECT_TRUE(scan.Errors.empty());
}

// A real link made from the Linux side, pointing back up its own tree.
TEST(EnumFilesLinks, LinkLoopIsKeptButNeverEntered)
{
    UnixTempDir dir;
    ASSERT_TRUE(qlmtest::WriteFileBytes(dir.Path() + L"\\a.txt", "a"));
    const std::wstring loop = dir.Path() + L"\\loop";
    ASSERT_TRUE(MakeLinuxLink(dir.UnixPath(), dir.UnixPath() + "/loop", loop));

    CRecordingScan scan;
    STaskJob job(JOB_SCAN_LEFT);
    job.Path = dir.Path();
    scan.RunJob(&job);
    EXPECT_EQ(JOB_RESULT_OK, job.Result);
    SFileItem* link = Find(scan.Items(), L"loop");
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(HOLD_LINK, link->Hold);
    EXPECT_EQ(nullptr, link->Children);
    EXPECT_EQ(2, scan.ItemCount());
    EXPECT_EQ((std::vector<std::wstring>{dir.Path()}), scan.ListedFolders);
}

TEST_F(EnumFilesTest, PathTooLongIsAnErrorAndKeptWholeNeverCut)
{
    // Nested folders until the next entry's path passes the limit.
    std::wstring folder = dir.Path();
    const std::wstring part(60, L'p');
    while (folder.size() + 1 + part.size() <= kMaxLocalPathLength) {
        folder = JoinLocalPath(folder, part);
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    }
    const std::wstring longName(kMaxLocalPathLength - folder.size(), L'n');  // one too many with the backslash
    const std::wstring longPath = JoinLocalPath(folder, longName);
    ASSERT_EQ(kMaxLocalPathLength + 1, longPath.size());
    scan.MadeUpEntries[folder] = {Record(longName, FILE_ATTRIBUTE_NORMAL, 9),
                                  Record(longName.substr(1), FILE_ATTRIBUTE_NORMAL, 1)};

    STaskJob job = ScanJob(dir.Path(), scan.Items());
    job.CrcMarker = 1;
    scan.RunJob(&job);
    EXPECT_EQ(JOB_RESULT_OK, job.Result);
    ASSERT_EQ(1u, scan.Errors.size());
    EXPECT_EQ(longPath, scan.Errors[0].first);
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE), scan.Errors[0].second);

    SFileItem* level = Find(scan.Items(), part);
    while (level && Child(level, part)) level = Child(level, part);
    ASSERT_NE(nullptr, level);
    SFileItem* tooLong = Child(level, longName);
    ASSERT_NE(nullptr, tooLong);  // in the tree under its whole name
    EXPECT_EQ(HOLD_PATH_TOO_LONG, tooLong->Hold);
    EXPECT_EQ(HOLD_NONE, Child(level, longName.substr(1))->Hold);
}

TEST_F(EnumFilesTest, CancelKeepsTheTreeAsFarAsItWasBuilt)
{
    scan.CancelAtCount(3);
    STaskJob job = ScanJob(dir.Path(), scan.Items());
    scan.RunJob(&job);
    EXPECT_EQ(JOB_RESULT_CANCELLED, job.Result);
    // Every entry counted before the stop is in the tree.
    EXPECT_GE(scan.ItemCount(), 3);
    EXPECT_EQ(scan.ItemCount(), CountTree(&scan.Items()));
    scan.ResetCancel();
}

TEST_F(EnumFilesTest, CancelStopsALargeScanEarly)
{
    for (int i = 0; i < 40; ++i) {
        const std::wstring folder = dir / (L"many" + std::to_wstring(i));
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        for (int j = 0; j < 10; ++j) ASSERT_TRUE(qlmtest::WriteFileBytes(JoinLocalPath(folder, std::to_wstring(j)), "x"));
    }
    scan.CancelAtCount(3);
    STaskJob job = ScanJob(dir.Path(), scan.Items());
    scan.RunJob(&job);
    EXPECT_EQ(JOB_RESULT_CANCELLED, job.Result);
    EXPECT_LT(scan.ItemCount(), 3 + 64 + 1);  // looked at again within 64 entries at the latest
    EXPECT_EQ(scan.ItemCount(), CountTree(&scan.Items()));
    scan.ResetCancel();
}

TEST_F(EnumFilesTest, OnItemCountedFalseStopsTheScan)
{
    scan.CountHook = [](int64_t count) { return count < 2; };
    STaskJob job = ScanJob(dir.Path(), scan.Items());
    scan.RunJob(&job);
    EXPECT_EQ(JOB_RESULT_CANCELLED, job.Result);
    EXPECT_EQ(1u, scan.Items().size());
}

TEST_F(EnumFilesTest, CounterStartsAtTheLeftScanAndRunsOnOverTheRight)
{
    SFileItemVector right;
    STaskJob left = ScanJob(dir / L"sub", scan.Items());
    scan.RunJob(&left);
    EXPECT_EQ(4, scan.ItemCount());
    STaskJob second = ScanJob(dir / L"sub", right, JOB_SCAN_COMPARE);
    scan.RunJob(&second);
    EXPECT_EQ(8, scan.ItemCount());
    STaskJob again = ScanJob(dir / L"sub\\deep", right);
    scan.RunJob(&again);
    EXPECT_EQ(1, scan.ItemCount());
    CEnumFiles::FreeItems(right);
}

TEST_F(EnumFilesTest, JobThroughTheWorkerFillsTheEngineItems)
{
    class CWorkerScan : public CRecordingScan {
    public:
        ~CWorkerScan() override { StopWorker(); }
        void FinishJob(STaskJob* job) override
        {
            Result = job->Result;
            Finished.Set();
        }
        int32_t Result = -1;
        CXEvent Finished;
    } worker;
    STaskJob* job = new STaskJob(JOB_SCAN_LEFT);
    job->Path = dir.Path();
    worker.QueueJob(QUEUE_APPEND, job);
    ASSERT_TRUE(worker.Finished.Wait(10000));
    EXPECT_EQ(JOB_RESULT_OK, worker.Result);
    EXPECT_EQ(4u, worker.Items().size());
    worker.ClearItems();
    EXPECT_TRUE(worker.Items().empty());
}

// --- remote side through a connector ---

class RemoteScanTest : public ::testing::Test {
protected:
    STaskJob RemoteJob(const std::wstring& path, CCloud* connection)
    {
        STaskJob job(JOB_SCAN_LEFT);
        job.LocationKind = 1;
        job.Path = path;
        job.Connection = connection;
        job.Items = &scan.Items();
        return job;
    }
    CTestCloud cloud;
    CRecordingScan scan;
};

TEST_F(RemoteScanTest, ListsLevelByLevelThroughTheConnector)
{
    cloud.AddFile(L"/data", L"a.txt", "aaaa", TimeOf(1500000000));
    cloud.AddFolder(L"/data", L"sub");
    cloud.AddFile(L"/data/sub", L"b.txt", "bb", TimeOf(1500000001));
    cloud.AddFolder(L"/data/sub", L"deeper");
    cloud.AddFile(L"/data/sub/deeper", L"c.txt", "c", TimeOf(1500000002));
    STaskJob job = RemoteJob(L"/data/", &cloud);
    job.CrcMarker = 1;
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    EXPECT_EQ((std::vector<std::wstring>{L"/data/", L"/data/sub/", L"/data/sub/deeper/"}), cloud.ListedFolders());
    SFileItem* a = Find(scan.Items(), L"a.txt");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(4, a->Size);
    EXPECT_EQ(0u, a->Crc);  // a remote file is never read here
    EXPECT_TRUE(a->RemoteId.empty());
    SFileItem* sub = Find(scan.Items(), L"sub");
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(3, sub->Size);
    EXPECT_EQ(2, sub->FileCount);
    ASSERT_NE(nullptr, Child(Child(sub, L"deeper"), L"c.txt"));
}

TEST_F(RemoteScanTest, EntryMarkedByIdKeepsItsIdAndIsNeverReadLocally)
{
    // A local file of the same name in the current folder must not give the
    // remote file a CRC.
    qlmtest::TempDir cwd;
    ASSERT_TRUE(qlmtest::WriteFileBytes(cwd / L"id-a", "local bytes"));
    ASSERT_TRUE(qlmtest::WriteFileBytes(cwd / L"a.txt", "local bytes"));
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(cwd.Path().c_str());

    cloud.AddFile(L"/", L"a.txt", "remote", TimeOf(1500000000), L"id-a");
    cloud.AddFolder(L"/", L"f", L"id-f");
    cloud.AddFile(L"/f", L"b.txt", "b", TimeOf(1500000000), L"id-b");
    STaskJob job = RemoteJob(L"/", &cloud);
    job.CrcMarker = 1;
    scan.RunJob(&job);
    SetCurrentDirectoryW(previous);

    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    SFileItem* a = Find(scan.Items(), L"a.txt");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(L"id-a", a->RemoteId);
    EXPECT_EQ(0u, a->Crc);
    SFileItem* f = Find(scan.Items(), L"f");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(L"id-f", f->RemoteId);
    // The sub-folder is listed by its id.
    EXPECT_EQ((std::vector<std::wstring>{L"/", L"id-f"}), cloud.ListedFolders());
    ASSERT_NE(nullptr, Child(f, L"b.txt"));
}

TEST_F(RemoteScanTest, NamesThatWouldLeaveTheFolderAreRefusedAndSkipped)
{
    const wchar_t* const refused[] = {L"..", L".", L"a/b", L"..\\..\\x", L"c:d", L"CON", L"nul.txt", L"Lpt1",
                                      L"com9.log", L"aux ", L""};
    for (const wchar_t* name : refused) {
        cloud.AddRawRecord(L"/d", name, Record(name, FILE_ATTRIBUTE_NORMAL, 1));
        cloud.AddRawRecord(L"/d", name, Record(name, FILE_ATTRIBUTE_DIRECTORY));
    }
    const wchar_t* const accepted[] = {L"ok.txt", L"CONSOLE", L"com10", L"..dots", L"a.b.c"};
    for (const wchar_t* name : accepted) cloud.AddRawRecord(L"/d", name, Record(name, FILE_ATTRIBUTE_NORMAL, 1));

    STaskJob job = RemoteJob(L"/d", &cloud);
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    std::vector<std::wstring> expected(std::begin(accepted), std::end(accepted));
    EXPECT_EQ(expected, Names(&scan.Items()));
    ASSERT_EQ(2 * (sizeof refused / sizeof refused[0]), scan.Errors.size());
    for (const auto& error : scan.Errors) EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_NAME), error.second);
    EXPECT_EQ(L"/d/a/b", scan.Errors[4].first);
    // Only the folder /d was listed: no refused folder was entered.
    EXPECT_EQ((std::vector<std::wstring>{L"/d"}), cloud.ListedFolders());
}

TEST_F(RemoteScanTest, NamesNotUtf8AreHeldBackReportedOnceAndNeverEntered)
{
    // The readable forms a connector gives names that are not UTF-8: never
    // names a listing could pass on, and never a path.
    const wchar_t* const odd[] = {L"caf\\xE9.txt", L"..\\xFF", L"CON\\xE9"};
    for (const wchar_t* name : odd) {
        WIN32_FIND_DATAW record = Record(name, FILE_ATTRIBUTE_NORMAL, 3);
        MarkNameNotUtf8(record);
        cloud.AddRawRecord(L"/d/", name, record);
    }
    WIN32_FIND_DATAW folder = Record(L"d\\xE9j\\xE0", FILE_ATTRIBUTE_DIRECTORY);
    MarkNameNotUtf8(folder);
    cloud.AddRawRecord(L"/d/", L"d\\xE9j\\xE0", folder);
    cloud.AddRawRecord(L"/d/", L"plain.txt", Record(L"plain.txt", FILE_ATTRIBUTE_NORMAL, 5));

    STaskJob job = RemoteJob(L"/d/", &cloud);
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    EXPECT_EQ((std::vector<std::wstring>{odd[0], odd[1], odd[2], L"d\\xE9j\\xE0", L"plain.txt"}), Names(&scan.Items()));
    for (const wchar_t* name : {odd[0], odd[1], odd[2], L"d\\xE9j\\xE0", L"plain.txt"}) {
        const SFileItem* item = Find(scan.Items(), name);
        ASSERT_NE(nullptr, item) << name;
        EXPECT_EQ(name == std::wstring(L"plain.txt") ? HOLD_NONE : HOLD_NAME_NOT_UTF8, item->Hold) << name;
    }
    // The folder is never listed.
    EXPECT_EQ((std::vector<std::wstring>{L"/d/"}), cloud.ListedFolders());
    ASSERT_EQ(4u, scan.Errors.size());
    EXPECT_EQ(L"Not synced, a name that is not UTF-8: \"/d/caf\\xE9.txt\"", scan.Errors[0].first);
    EXPECT_EQ(0u, scan.Errors[0].second);
    EXPECT_EQ(L"Not synced, a name that is not UTF-8: \"/d/d\\xE9j\\xE0\"", scan.Errors[3].first);
}

TEST_F(RemoteScanTest, FailedListingFailsTheWholeScan)
{
    cloud.AddFolder(L"/", L"a");
    cloud.AddFolder(L"/a", L"b");
    cloud.AddFile(L"/", L"z.txt", "z", TimeOf(1500000000));
    cloud.FailListing(L"/a/b/");
    STaskJob job = RemoteJob(L"/", &cloud);
    scan.RunJob(&job);
    EXPECT_EQ(JOB_RESULT_CANCELLED, job.Result);
    // Items found before the stop stay in the tree.
    EXPECT_NE(nullptr, Find(scan.Items(), L"z.txt"));
}

// A store whose listings give folders' identities, as an FTP server's
// "unique" fact does, and tells a folder's own when asked.
class CIdentifiedCloud : public CTestCloud {
public:
    // A folder entry of folder with that identity (0: none).
    void AddIdentifiedFolder(const std::wstring& folder, const std::wstring& name, uint64_t identity)
    {
        WIN32_FIND_DATAW record = Record(name, FILE_ATTRIBUTE_DIRECTORY);
        SetListedFolderIdentity(record, identity);
        AddRawRecord(folder, name, record);
    }
    std::map<std::wstring, uint64_t> Own;  // by path, as the scan names it
    bool FolderIdentity(const std::wstring& folder, uint64_t& identity) override
    {
        auto found = Own.find(folder);
        if (found == Own.end())
            return false;
        identity = found->second;
        return true;
    }
};

TEST_F(RemoteScanTest, AFolderShownAgainThroughALinkIsHeldBackAndNeverEntered)
{
    for (bool rootKnown : {true, false}) {
        SCOPED_TRACE(rootKnown ? "the scanned folder's identity known" : "unknown");
        CIdentifiedCloud server;
        const uint64_t root = 7, sub = 8, real = 9, inner = 10;
        if (rootKnown)
            server.Own[L"/data/"] = root;
        server.AddFile(L"/data", L"a.txt", "a", TimeOf(1500000000));
        server.AddIdentifiedFolder(L"/data", L"loop", root);  // a link to the scanned folder
        server.AddIdentifiedFolder(L"/data", L"sub", sub);
        server.AddIdentifiedFolder(L"/data", L"alias", sub);  // two names of one folder
        server.AddIdentifiedFolder(L"/data", L"real", real);
        server.AddIdentifiedFolder(L"/data/real", L"inner", inner);
        server.AddIdentifiedFolder(L"/data/real/inner", L"back", real);  // a link to a folder above it
        server.AddIdentifiedFolder(L"/data/loop", L"loop", root);
        server.AddIdentifiedFolder(L"/data/loop", L"real", real);
        CRecordingScan identified;
        STaskJob job = RemoteJob(L"/data/", &server);
        job.Items = &identified.Items();
        identified.RunJob(&job);
        ASSERT_EQ(JOB_RESULT_OK, job.Result);
        const SFileItemVector& items = identified.Items();
        // Of two folders side by side, which is the link cannot be told.
        EXPECT_EQ(HOLD_LINK, Find(items, L"sub")->Hold);
        EXPECT_EQ(HOLD_LINK, Find(items, L"alias")->Hold);
        EXPECT_EQ(HOLD_NONE, Find(items, L"a.txt")->Hold);
        if (rootKnown) {
            EXPECT_EQ(HOLD_LINK, Find(items, L"loop")->Hold);
            // A link to a folder above it: only the link is held back.
            EXPECT_EQ(HOLD_NONE, Find(items, L"real")->Hold);
            EXPECT_EQ(HOLD_NONE, Child(Find(items, L"real"), L"inner")->Hold);
            EXPECT_EQ(HOLD_LINK, Child(Child(Find(items, L"real"), L"inner"), L"back")->Hold);
            EXPECT_EQ((std::vector<std::wstring>{L"/data/", L"/data/real/", L"/data/real/inner/"}),
                      server.ListedFolders());
            EXPECT_EQ(4u, identified.Notices.size());
        } else {
            // Entered once: what it shows again is caught there, and is
            // entered nowhere.
            EXPECT_EQ(HOLD_NONE, Find(items, L"loop")->Hold);
            EXPECT_EQ(HOLD_LINK, Child(Find(items, L"loop"), L"loop")->Hold);
            EXPECT_EQ(HOLD_LINK, Child(Find(items, L"loop"), L"real")->Hold);
            EXPECT_EQ(HOLD_LINK, Find(items, L"real")->Hold);
            EXPECT_EQ((std::vector<std::wstring>{L"/data/", L"/data/loop/"}), server.ListedFolders());
        }
    }
}

// Where the server gives no identities, a folder whose listing (names,
// kinds, file sizes, times) is that of a folder above it is that folder
// again: held back as a link, its entries dropped, never entered; reported.
TEST_F(RemoteScanTest, WithoutIdentitiesAFolderListingAsOneAboveItIsThatFolderAgain)
{
    // /data holds a.txt, sub and two links to itself; sub holds a link back.
    for (const wchar_t* folder : {L"/data", L"/data/one", L"/data/two", L"/data/sub/back"}) {
        cloud.AddFile(folder, L"a.txt", "aaaa", TimeOf(1500000000));
        cloud.AddFolder(folder, L"one");
        cloud.AddFolder(folder, L"sub");
        cloud.AddFolder(folder, L"two");
    }
    cloud.AddFile(L"/data/sub", L"b.txt", "bb", TimeOf(1500000001));
    cloud.AddFolder(L"/data/sub", L"back");
    STaskJob job = RemoteJob(L"/data/", &cloud);
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    EXPECT_EQ((std::vector<std::wstring>{L"/data/", L"/data/one/", L"/data/sub/", L"/data/sub/back/", L"/data/two/"}),
              cloud.ListedFolders());
    for (const wchar_t* link : {L"one", L"two"}) {
        SFileItem* folder = Find(scan.Items(), link);
        ASSERT_NE(nullptr, folder) << link;
        EXPECT_EQ(HOLD_LINK, folder->Hold) << link;
        EXPECT_EQ(nullptr, folder->Children) << link;
        EXPECT_EQ(0, folder->FileCount) << link;
    }
    SFileItem* sub = Find(scan.Items(), L"sub");
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(HOLD_NONE, sub->Hold);  // a folder of its own, with a link in it
    EXPECT_EQ(HOLD_LINK, Child(sub, L"back")->Hold);
    EXPECT_EQ(HOLD_NONE, Child(sub, L"b.txt")->Hold);
    // What the links show is not counted again.
    EXPECT_EQ(1, sub->FileCount);
    ASSERT_EQ(3u, scan.Notices.size());
    EXPECT_EQ(L"Not synced, a folder the server shows again through a link: \"/data/one\" lists as the folder "
              L"\"/data\" above it",
              scan.Notices[0]);
    EXPECT_NE(std::wstring::npos, scan.Notices[1].find(L"\"/data/sub/back\""));
}

// A link that leads above the scanned folder shows it again by its own
// name: the folder is found first among what the link shows, and the link
// is held back whole (nothing beside the scanned folder is listed further).
TEST_F(RemoteScanTest, WithoutIdentitiesALinkAboveTheScannedFolderIsHeldBackWhole)
{
    for (const wchar_t* top : {L"/top", L"/top/data/up"}) {
        cloud.AddFolder(top, L"aside");
        cloud.AddFolder(top, L"data");
        cloud.AddFile(top, L"top.txt", "t", TimeOf(1500000000));
    }
    for (const wchar_t* data : {L"/top/data", L"/top/data/up/data"}) {
        cloud.AddFile(data, L"plain.txt", "plain", TimeOf(1500000001));
        cloud.AddFolder(data, L"up");
    }
    cloud.AddFile(L"/top/data/up/aside", L"x.txt", "x", TimeOf(1500000002));
    STaskJob job = RemoteJob(L"/top/data/", &cloud);
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    EXPECT_EQ((std::vector<std::wstring>{L"/top/data/", L"/top/data/up/", L"/top/data/up/data/"}),
              cloud.ListedFolders());
    SFileItem* up = Find(scan.Items(), L"up");
    ASSERT_NE(nullptr, up);
    EXPECT_EQ(HOLD_LINK, up->Hold);
    EXPECT_EQ(HOLD_LINK, Child(up, L"data")->Hold);
    ASSERT_EQ(2u, scan.Notices.size());
    EXPECT_NE(std::wstring::npos, scan.Notices[0].find(L"\"/top/data/up/data\""));
    EXPECT_NE(std::wstring::npos, scan.Notices[1].find(L"\"/top/data/up\""));
}

// Folders that repeat one above in part (folders only, or other times) are
// entered once: a second repeat below is held back. Folders of their own
// whose listings differ from every folder above, however alike, are synced.
TEST_F(RemoteScanTest, WithoutIdentitiesARepeatedFolderIsEnteredOnceAndOwnFoldersAlikeStay)
{
    // x/x/x/x... with nothing else: as a folder linked into itself shows
    // itself when its time changes between two listings.
    cloud.AddFolder(L"/", L"x");
    cloud.AddFolder(L"/x", L"x");
    cloud.AddFolder(L"/x/x", L"x");
    cloud.AddFolder(L"/x/x/x", L"x");
    // backup/2025 holds the same files as backup; empty folders beside it.
    for (const wchar_t* backup : {L"/backup", L"/backup/2025"}) {
        cloud.AddFile(backup, L"f1.txt", "one", TimeOf(1500000000));
        cloud.AddFile(backup, L"f2.txt", "two", TimeOf(1500000001));
    }
    cloud.AddFolder(L"/backup", L"2025");
    cloud.AddFolder(L"/", L"backup");
    cloud.AddFolder(L"/", L"empty1");
    cloud.AddFolder(L"/", L"empty2");
    cloud.AddFolder(L"/empty2", L"empty2");
    STaskJob job = RemoteJob(L"/", &cloud);
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    SFileItem* x = Find(scan.Items(), L"x");
    ASSERT_NE(nullptr, x);
    EXPECT_EQ(HOLD_NONE, x->Hold);
    EXPECT_EQ(HOLD_NONE, Child(x, L"x")->Hold);
    EXPECT_EQ(HOLD_LINK, Child(Child(x, L"x"), L"x")->Hold);
    EXPECT_EQ(1u, scan.Notices.size());
    SFileItem* backup = Find(scan.Items(), L"backup");
    ASSERT_NE(nullptr, backup);
    EXPECT_EQ(4, backup->FileCount);
    EXPECT_EQ(HOLD_NONE, Child(backup, L"2025")->Hold);
    EXPECT_EQ(HOLD_NONE, Find(scan.Items(), L"empty1")->Hold);
    EXPECT_EQ(HOLD_NONE, Child(Find(scan.Items(), L"empty2"), L"empty2")->Hold);
}

// The bound on depth counts every nested folder, whatever its name: a
// folder below 64 folders is held back, so that no set of links whose
// listings keep changing can make the scan grow without end.
TEST_F(RemoteScanTest, WithoutIdentitiesAFolderBelowSixtyFourFoldersIsHeldBack)
{
    std::wstring path;
    for (int depth = 1; depth <= 70; ++depth) {
        const std::wstring name = L"level" + std::to_wstring(depth);
        cloud.AddFolder(path.empty() ? L"/" : path, name);
        path += L"/" + name;
        cloud.AddFile(path, L"f" + std::to_wstring(depth) + L".txt", "f", TimeOf(1500000000 + depth));
    }
    STaskJob job = RemoteJob(L"/", &cloud);
    scan.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    EXPECT_EQ(65u, cloud.ListedFolders().size());
    SFileItem* folder = Find(scan.Items(), L"level1");
    for (int depth = 2; depth <= 65 && folder; ++depth) {
        ASSERT_EQ(HOLD_NONE, folder->Hold) << depth;
        folder = Child(folder, L"level" + std::to_wstring(depth));
    }
    ASSERT_NE(nullptr, folder);
    EXPECT_EQ(HOLD_LINK, folder->Hold);
    ASSERT_EQ(1u, scan.Notices.size());
    EXPECT_NE(std::wstring::npos, scan.Notices[0].find(L"below 64 folders"));
}

TEST_F(RemoteScanTest, NoConnectionFailsTheScan)
{
    STaskJob job = RemoteJob(L"/", nullptr);
    scan.RunJob(&job);
    EXPECT_EQ(JOB_RESULT_CANCELLED, job.Result);
    EXPECT_TRUE(scan.Items().empty());
}

}  // namespace
