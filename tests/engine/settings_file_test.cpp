// Writes a settings file with known content for an independent reader
// (tests/engine/settings_file_reader.py, run through CTest with Python's
// sqlite3 module). Without QLM_SETTINGS_READER_DIR the case is skipped.
#include <gtest/gtest.h>

#include "TaskStore.h"
#include "TestSupport.h"

namespace {

// Each store call is checked here only for success; the values in the file are left to the reader,
// so changed literals must be matched there.
TEST(SettingsFileForReader, WritesKnownFile)
{
    const std::string folder = qlmtest::GetEnv("QLM_SETTINGS_READER_DIR");
    if (folder.empty()) GTEST_SKIP() << "run by settings_file_reader.py";

    CTaskStore store(qlmtest::UnixToWindowsPath(folder + "/settings.dat"));
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store.Load(labels));
    ASSERT_TRUE(store.AddLabel(L"Home", 0));
    ASSERT_TRUE(store.AddLabel(L"Bob's \"work\"", 1));

    auto sync = std::make_unique<SSyncTask>();
    // The quote, semicolon and comment marker would end the statement early if the name were
    // pasted into SQL text.
    sync->Name = L"Bob's \"files\"; DROP TABLE a;--";
    sync->LeftPath = L"C:\\Daten\\\u00e9t\u00e9";
    sync->RightPath = L"sftp://localhost/home/bob";
    sync->RightKind = LOCATION_SFTP;
    sync->RightCred1 = "bob";
    sync->RightCred2 = "Reader-Visible-Secret-42";
    sync->Label = L"Home";
    sync->LastRun = 1765500000;
    sync->Trigger = TRIGGER_SCHEDULED;
    sync->TaskKind = TASK_SYNC_ONE_WAY;
    sync->RuleOnlyRight = 4;
    sync->DeleteType = kDeleteToRecycleBin;
    // A negative number shows whether the sign survives storage.
    sync->TimeTolerance = -5;
    sync->UseLog = true;
    sync->LogPath = L"D:\\Logs \u65e5\u672c";
    // U+1F600 lies outside the basic plane and takes a surrogate pair in UTF-16, four bytes in
    // UTF-8.
    sync->Exceptions = {SException(L"*.tmp", false), SException(L"^.*\\.bak$ \U0001F600", true)};
    sync->Schedule.Add(kEveryDay, SDurInter(-1, -1, -1, -1, 60));
    sync->Schedule.Add(1, SDurInter(9, 17, 0, 30, 3600));
    // InsertTask needs the object, so it runs before the move on the next line leaves sync null.
    ASSERT_TRUE(store.InsertTask(*sync));
    store.Tasks.push_back(std::move(sync));

    auto backup = std::make_unique<SBackupTask>();
    backup->Name = L"Backup";
    backup->Compress = true;
    ASSERT_TRUE(store.InsertTask(*backup));
    store.Tasks.push_back(std::move(backup));

    store.Clock24h = true;
    store.Disp = 32822;
    ASSERT_TRUE(store.SaveSettings());
    ASSERT_TRUE(store.SaveLanguage(1031));
    // The apostrophe carries the quoting check into the recent lists as well.
    store.RecentLeft = {L"C:\\one", L"C:\\two's"};
    store.RecentBackup2 = {L"E:\\backup"};
    ASSERT_TRUE(store.SaveRecentLists());
}

}  // namespace
