// A file on one side and a folder of the same name on the other: whichever
// the rules copy replaces the other, by the task's delete type (0 renames
// the obstacle out of the way, 1 sends its files to the recycle bin, 2
// deletes it), at the top and one level down, with the folder empty or
// holding files and a sub-folder. Afterwards every pair compares equal and
// nothing outside the conflict changed. Trees are made and read from Linux.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LinuxTree.h"
#include "SyncRunner.h"

namespace {

using qlmtest::CLinuxArea;
using qlmtest::LinuxTree;
using qlmtest::SLinuxEntry;

const int64_t kFileTime = 1400000000;

struct SConflictCase {
    bool FileOnLeft;  // else the folder is on the left
    bool LeftWins;    // mirror rules to the right, else to the left
    bool Nested;      // the folder holds files and a sub-folder
};

std::string CaseLabel(const SConflictCase& c, uint8_t deleteType)
{
    return std::string(c.FileOnLeft ? "file left" : "folder left") + (c.LeftWins ? ", left wins" : ", right wins") +
           (c.Nested ? ", nested" : ", empty") + ", delete type " + std::to_string(deleteType);
}

// The conflict named name (a path below a side): the file, or the folder.
void AddConflictSide(std::vector<SLinuxEntry>& entries, const std::wstring& side, const std::wstring& name,
                     bool file, bool nested)
{
    const std::string tag = qlmtest::Utf8(name);
    if (file) {
        entries.push_back({side + name, "file " + tag, false, kFileTime});
        return;
    }
    entries.push_back({side + name, "", true, kFileTime});
    if (nested) {
        entries.push_back({side + name + L"\\" + name.substr(name.rfind(L'\\') + 1) + L"i.txt", "inner " + tag, false,
                           kFileTime});
        entries.push_back({side + name + L"\\sub\\deep.txt", "deep " + tag, false, kFileTime});
    }
}

// The entries of tree at or below one of the paths (inside), or at or below
// none of them; with asPrefix, paths that merely start with one of them.
LinuxTree Select(const LinuxTree& tree, const std::vector<std::wstring>& paths, bool inside, bool asPrefix = false)
{
    LinuxTree selected;
    for (const auto& entry : tree) {
        bool under = false;
        for (const std::wstring& path : paths) {
            const std::wstring start = asPrefix ? path : path + L"\\";
            under = under || entry.first == path || entry.first.compare(0, start.size(), start) == 0;
        }
        if (under == inside)
            selected.insert(entry);
    }
    return selected;
}

std::vector<std::string> Contents(const LinuxTree& tree)
{
    std::vector<std::string> contents;
    for (const auto& entry : tree)
        if (!entry.second.empty())
            contents.push_back(entry.second);
    std::sort(contents.begin(), contents.end());
    return contents;
}

void RunConflictCases(uint8_t deleteType)
{
    CLinuxArea home;  // the recycle bin of the whole test (the shell needs its folder)
    ASSERT_TRUE(home.Write({{L"xdg", "", true}}));
    _putenv(("XDG_DATA_HOME=" + home.UnixPath() + "/xdg").c_str());
    const std::vector<std::wstring> conflicts = {L"x", L"c\\y"};
    for (bool fileOnLeft : {true, false})
        for (bool leftWins : {true, false})
            for (bool nested : {false, true}) {
                const SConflictCase c = {fileOnLeft, leftWins, nested};
                const std::string label = CaseLabel(c, deleteType);
                CLinuxArea area;
                CSyncRunner sync(area / L"L", area / L"R");
                sync.task.DeleteType = deleteType;
                if (leftWins) {
                    sync.task.RuleNewerRight = ACTION_COPY_TO_RIGHT;
                    sync.task.RuleOnlyRight = ACTION_DELETE_RIGHT;
                } else {
                    sync.task.RuleNewerLeft = ACTION_COPY_TO_LEFT;
                    sync.task.RuleOnlyLeft = ACTION_DELETE_LEFT;
                }
                std::vector<SLinuxEntry> entries = {{L"L\\keep.txt", "kept", false, kFileTime},
                                                    {L"R\\keep.txt", "kept", false, kFileTime},
                                                    {L"L\\c\\other.txt", "other", false, kFileTime},
                                                    {L"R\\c\\other.txt", "other", false, kFileTime}};
                for (const std::wstring& name : conflicts) {
                    AddConflictSide(entries, L"L\\", name, fileOnLeft, nested);
                    AddConflictSide(entries, L"R\\", name, !fileOnLeft, nested);
                }
                ASSERT_TRUE(area.Write(entries)) << label;
                const std::wstring winner = leftWins ? L"L" : L"R", loser = leftWins ? L"R" : L"L";
                const LinuxTree winnerBefore = area.Read(winner), loserBefore = area.Read(loser);
                const LinuxTree binBefore = home.Read(L"xdg\\Trash\\files");

                sync.RunAll();

                EXPECT_TRUE(sync.Errors().empty()) << label << ": " << qlmtest::Utf8(sync.Errors().front());
                const LinuxTree winnerAfter = area.Read(winner), loserAfter = area.Read(loser);
                EXPECT_EQ(winnerBefore, winnerAfter) << label;
                // What was in the way, and where it went.
                std::vector<std::wstring> renamedPrefixes;
                for (const std::wstring& name : conflicts)
                    renamedPrefixes.push_back(name + L"_");
                const LinuxTree obstacles = Select(loserBefore, conflicts, true);
                const LinuxTree renamed = Select(loserAfter, renamedPrefixes, true, true);
                EXPECT_EQ(Select(winnerAfter, conflicts, true), Select(loserAfter, conflicts, true)) << label;
                EXPECT_EQ(Select(loserBefore, conflicts, false),
                          Select(Select(loserAfter, conflicts, false), renamedPrefixes, false, true))
                    << label;
                LinuxTree binAfter = home.Read(L"xdg\\Trash\\files");
                for (const auto& entry : binBefore)
                    binAfter.erase(entry.first);
                EXPECT_EQ(deleteType == kDeleteNone ? Contents(obstacles) : std::vector<std::string>(),
                          Contents(renamed))
                    << label;
                EXPECT_EQ(deleteType == kDeleteToRecycleBin ? Contents(obstacles) : std::vector<std::string>(),
                          Contents(binAfter))
                    << label;
                // Only the obstacles renamed out of the way are left unpaired.
                auto renamedName = [](const std::wstring& name) {
                    return name.compare(0, 2, L"x_") == 0 || name.compare(0, 2, L"y_") == 0;
                };
                ExpectEveryPairEqual(sync.Items(), L"L", renamedName);
                ExpectEveryPairEqual(sync.RightItems, L"R", renamedName);
            }
}

TEST(SyncConflictTest, DeleteTypeZeroRenamesWhatIsInTheWay) { RunConflictCases(kDeleteNone); }

TEST(SyncConflictTest, DeleteTypeOneSendsWhatIsInTheWayToTheRecycleBin) { RunConflictCases(kDeleteToRecycleBin); }

TEST(SyncConflictTest, DeleteTypeTwoDeletesWhatIsInTheWay) { RunConflictCases(kDeleteFinally); }

}  // namespace
