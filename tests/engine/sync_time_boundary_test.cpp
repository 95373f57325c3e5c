// Files whose times lie at the edges of the compare's time rules, synced to a
// local folder, an SFTP server and an FTP server (both keep whole seconds):
// after a sync and a fresh compare every pair is equal, and another run
// copies nothing.
// Test peers: sftp ftp
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RemoteSyncFixture.h"

namespace {

const int64_t kUnitsPerSecond = 10000000;

struct STimeCase {
    const char* What;
    int64_t LeftUnits;    // the left file's time past kBaseTime, an even second
    bool RightHasIt;      // the right side holds the same content already...
    int64_t RightSeconds; // ...at this whole second past kBaseTime
    bool Tolerance2;      // the task tolerates two seconds (a FAT drive)
};

const STimeCase kCases[] = {
    {"a whole second", 0, false, 0, false},
    {"the last unit of a second", kUnitsPerSecond - 1, false, 0, false},
    {"the unit before it", kUnitsPerSecond - 2, false, 0, false},
    {"the last unit of a second beside a whole-second copy", kUnitsPerSecond - 1, true, 0, false},
    {"2-second rounding down at its edge", 2 * kUnitsPerSecond - 1, true, 0, true},
    {"2-second rounding up at its edge", 1, true, 2, true},
    {"2 s apart, the edge of the tolerance", 2 * kUnitsPerSecond, true, 0, true},
};

using SyncTimeBoundaryTest = RemoteSyncFixture;

// Copies that ran to their end.
size_t CopiesDone(CRecordingSync& sync)
{
    size_t copies = 0;
    for (const auto& line : sync.Log()) copies += line.compare(0, 5, L"copy ") == 0 && line.find(L" 1 ") == 7;
    return copies;
}

}  // namespace

TEST_F(SyncTimeBoundaryTest, PairsAtTheEdgesOfTheTimeRulesEndEqualAndStayUntouched)
{
    std::vector<SServer> sides = {SServer()};  // first a local folder on the right
    sides[0].Name = "local";
    for (const SServer& server : MainServers()) sides.push_back(server);
    int round = 0;
    for (const SServer& side : sides) {
        const bool local = side.Name == "local";
        for (const STimeCase& c : kCases) {
            SCOPED_TRACE(side.Name + ": " + c.What);
            qlmtest::RemoveTree(left);
            const std::string content = "content " + std::to_string(++round);
            Put(L(L"f.txt"), content, kBaseTime + c.LeftUnits);

            std::unique_ptr<CRemoteSync> sync;
            std::string folder;
            const std::wstring right = dir / (L"R" + std::to_wstring(round));
            if (local) {
                sync = std::make_unique<CRemoteSync>(dir.Path(), dir / L"known_hosts");
                sync->LeftPath = left;
                sync->RightPath = right;
                CreateDirectoryW(right.c_str(), nullptr);
                if (c.RightHasIt)
                    Put(right + L"\\f.txt", content, kBaseTime + c.RightSeconds * kUnitsPerSecond);
            } else {
                folder = MakeFolder(side, "times" + std::to_string(round));
                sync = Between(side, folder);
                if (c.RightHasIt)
                    ServerFile(side, folder, "f.txt", content, Seconds(0) + c.RightSeconds);
            }
            sync->task.TolerateTimeDiff = c.Tolerance2;
            sync->task.TimeTolerance = c.Tolerance2 ? 2 : 0;

            sync->RunAll();
            EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
            EXPECT_EQ(c.RightHasIt ? 0u : 1u, CopiesDone(*sync)) << Lines(*sync);
            ExpectAllEqual(sync->Items(), L"left");
            ExpectAllEqual(sync->RightItems, L"right");
            EXPECT_EQ(content, Read(L(L"f.txt")));
            EXPECT_EQ(content, local ? Read(right + L"\\f.txt") : ServerRead(side, folder, "f.txt"));

            sync->ClearLog();
            sync->RunAll();
            EXPECT_EQ(0u, Copies(*sync)) << Lines(*sync);
            EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
        }
    }
}
