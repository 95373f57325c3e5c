// The backup tab over random trees (seeded; QLM_TEST_SEED replaces the
// seeds): two sources into a destination that already holds older copies,
// files of its own and excluded names, and into an empty one. Afterwards each
// destination holds every file of the sources that no exception excludes,
// with the source's content, and everything else it held before, unchanged.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BackupTabTestSupport.h"

namespace {

using backuptabtest::BackupTabTest;
using qlmtest::FolderTree;

// One source's tree: folders (some empty) and files, some of them named to
// match the task's exception.
class CRandomTree {
public:
    explicit CRandomTree(std::mt19937& random) : m_random(random) {}

    FolderTree Make()
    {
        FolderTree tree;
        AddLevel(tree, L"", 0);
        return tree;
    }

private:
    void AddLevel(FolderTree& tree, const std::wstring& folder, int depth)
    {
        const int entries = 1 + static_cast<int>(m_random() % 5);
        for (int i = 0; i < entries; ++i) {
            const std::wstring prefix = folder.empty() ? L"" : folder + L"\\";
            const unsigned kind = m_random() % 6;
            if (kind == 0 && depth < 3) {
                const std::wstring sub = prefix + L"d" + std::to_wstring(m_next++);
                tree[sub + L"\\"] = "";
                AddLevel(tree, sub, depth + 1);
            } else if (kind == 1) {
                tree[prefix + L"n" + std::to_wstring(m_next++) + L"-skip.tmp"] = Content();
            } else {
                tree[prefix + L"n" + std::to_wstring(m_next++) + L".txt"] = Content();
            }
        }
    }
    std::string Content()
    {
        std::string content(m_random() % 5000, ' ');
        for (char& c : content)
            c = static_cast<char>('a' + m_random() % 26);
        return content;
    }

    std::mt19937& m_random;
    int m_next = 0;
};

bool IsExcluded(const std::wstring& path) { return path.find(L"-skip") != std::wstring::npos; }

bool IsFolder(const std::wstring& path) { return !path.empty() && path.back() == L'\\'; }

FolderTree FilesOf(const FolderTree& tree)
{
    FolderTree files;
    for (const auto& entry : tree)
        if (!IsFolder(entry.first))
            files.insert(entry);
    return files;
}

std::vector<unsigned> Seeds()
{
    const std::string fixed = qlmtest::GetEnv("QLM_TEST_SEED");
    if (!fixed.empty())
        return {static_cast<unsigned>(std::strtoul(fixed.c_str(), nullptr, 10))};
    return {3601u, 3602u};
}

class BackupTabEndState : public BackupTabTest {};

TEST_F(BackupTabEndState, DestinationsHoldTheSourcesOverWhatTheyHeld)
{
    for (const unsigned seed : Seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const std::wstring round = L"r" + std::to_wstring(seed);
        MakeFolder(round);
        const std::wstring names[2] = {L"alpha", L"beta"};
        FolderTree sources[2];
        std::wstring sourcePaths[2];
        for (int s = 0; s < 2; ++s) {
            CRandomTree maker(random);
            sources[s] = maker.Make();
            sourcePaths[s] = MakeFolder(round + L"\\" + names[s], sources[s]);
        }

        // The first destination holds older copies of some source files
        // (excluded ones too) and files of its own.
        FolderTree before;
        int own = 0;
        for (int s = 0; s < 2; ++s) {
            for (const auto& entry : sources[s]) {
                const std::wstring path = names[s] + L"\\" + entry.first;
                if (IsFolder(entry.first) || random() % 2 == 0)
                    continue;
                before[path] = "older " + std::to_string(random());
                if (random() % 3 == 0)
                    before[path.substr(0, path.rfind(L'\\')) + L"\\own" + std::to_wstring(own++) + L".keep"] = "own";
            }
        }
        before[L"top-level.keep"] = "own";
        const std::wstring dst1 = MakeFolder(round + L"\\dst1", before);
        const std::wstring dst2 = MakeFolder(round + L"\\dst2");

        // What the backup brings, and that over what the first one held.
        FolderTree backedUp;
        for (int s = 0; s < 2; ++s)
            for (const auto& entry : sources[s])
                if (!IsFolder(entry.first) && !IsExcluded(entry.first))
                    backedUp[names[s] + L"\\" + entry.first] = entry.second;
        FolderTree expected = FilesOf(qlmtest::ReadTree(dst1));
        for (const auto& entry : backedUp)
            expected[entry.first] = entry.second;

        task.LeftPath = sourcePaths[0] + L" | " + sourcePaths[1];
        task.RightPath = dst1 + L" | " + dst2;
        task.Exceptions = {SException(L"-skip", false)};
        ASSERT_NE(nullptr, Open());
        ASSERT_TRUE(Scan());
        ASSERT_TRUE(BackUp());
        Close();

        EXPECT_EQ(expected, FilesOf(qlmtest::ReadTree(dst1)));
        EXPECT_EQ(backedUp, FilesOf(qlmtest::ReadTree(dst2)));
        // The sources are as they were.
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(sources[s], qlmtest::ReadTree(sourcePaths[s]));
        mainFrame.Messages.clear();
    }
}

}  // namespace
