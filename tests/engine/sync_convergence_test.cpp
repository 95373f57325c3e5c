// Seeded random trees on both sides (names ending in spaces and dots beside
// their plain forms, names that differ only in case between the sides,
// file-and-folder conflicts, read-only files, one-sided folders, and names
// that differ only in case within one folder, made from Linux), synced with
// mirror rules and with two-way rules and read back from Linux: the mirror's
// right side is then an exact copy of its left, a two-way sync leaves both
// sides equal, and no file vanished that the rules keep. Entries of one
// folder whose names differ only in case, and what has their name on the
// other side, stay exactly as they were, are reported once a compare, and a
// further run copies and deletes nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "LinuxTree.h"
#include "SyncRunner.h"

namespace {

using qlmtest::CLinuxArea;
using qlmtest::LinuxTree;
using qlmtest::SLinuxEntry;

const int64_t kConvergenceTime = 1400000000;
const int64_t kConvergenceHour = 3600;
const unsigned kSeed = 20261212;
const size_t kEntries = 2500;

class CRandomTrees {
public:
    CRandomTrees(bool mirror, unsigned seed) : m_mirror(mirror), m_random(seed) {}

    std::vector<SLinuxEntry> Entries;
    std::set<std::string> Kept;  // contents the rules must keep
    // Entries of the case pairs and of their names on the other side
    // ("L\\..." or "R\\..."; folders end in '\\'), which no run may change.
    LinuxTree Untouched;
    size_t PairGroups = 0;

    void Level(const std::wstring& left, const std::wstring& right, int depth, int count)
    {
        std::set<std::wstring> taken;
        std::vector<std::wstring> bases;
        for (int i = 0; i < count && Entries.size() < kEntries; ++i) {
            const std::wstring name = Name(taken, bases);
            const int pick = Percent();
            if (pick < 78 || depth >= 3)
                File(left + name, right + name, right + CaseSwapped(name));
            else
                Folder(left + name, right + name, right + CaseSwapped(name), depth);
        }
        if (Percent() < 25)
            CasePair(left, right);
    }

private:
    int Percent() { return std::uniform_int_distribution<int>(0, 99)(m_random); }
    std::string Content() { return "v" + std::to_string(++m_counter); }

    std::wstring Name(std::set<std::wstring>& taken, std::vector<std::wstring>& bases)
    {
        static const wchar_t* const kParts[] = {L"ab", L"Ku", L"ra", L"Ze", L"mo", L"Li", L"to", L"\u00fc"};
        static const wchar_t* const kExtensions[] = {L".txt", L".DAT", L".jpg", L""};
        static const wchar_t* const kEndings[] = {L" ", L".", L" .", L". ", L"  ", L".."};
        for (;;) {
            std::wstring base;
            if (!bases.empty() && Percent() < 30) {
                base = bases[std::uniform_int_distribution<size_t>(0, bases.size() - 1)(m_random)];
            } else {
                const int parts = 1 + Percent() % 3;
                for (int p = 0; p < parts; ++p)
                    base += kParts[Percent() % 8];
                base += kExtensions[Percent() % 4];
                bases.push_back(base);
            }
            std::wstring name = base;
            if (Percent() < 40)
                name += kEndings[Percent() % 6];
            if (taken.insert(Lower(name)).second)
                return name;
        }
    }

    static std::wstring Lower(std::wstring text)
    {
        if (!text.empty())
            CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
        return text;
    }
    static std::wstring CaseSwapped(std::wstring text)
    {
        for (wchar_t& c : text)
            c = iswupper(c) ? towlower(c) : towupper(c);
        return text;
    }

    void Add(const std::wstring& path, const std::string& content, int64_t time, bool folder = false)
    {
        Entries.push_back({path, content, folder, time, !folder && Percent() < 10});
    }
    // A few files in a folder that exists on one side only (or stands in
    // the way of a file); kept says whether the rules keep them.
    void Subtree(const std::wstring& folder, bool kept)
    {
        Add(folder, "", kConvergenceTime, true);
        const int files = Percent() % 4;
        for (int i = 0; i < files; ++i) {
            const std::string content = Content();
            Add(folder + L"\\f" + std::to_wstring(i) + (i % 2 ? L". " : L".txt"), content, kConvergenceTime);
            if (kept)
                Kept.insert(content);
        }
    }

    void File(const std::wstring& left, const std::wstring& right, const std::wstring& swapped)
    {
        const std::string a = Content(), b = Content();
        const int pick = Percent();
        if (pick < 15) {  // left only
            Add(left, a, kConvergenceTime);
            Kept.insert(a);
        } else if (pick < 30) {  // right only: the mirror deletes it
            Add(right, b, kConvergenceTime);
            if (!m_mirror)
                Kept.insert(b);
        } else if (pick < 50) {  // equal
            Add(left, a, kConvergenceTime);
            Add(right, a, kConvergenceTime);
            Kept.insert(a);
        } else if (pick < 65) {  // newer on the left
            Add(left, a, kConvergenceTime + kConvergenceHour);
            Add(right, b, kConvergenceTime);
            Kept.insert(a);
        } else if (pick < 75) {  // newer on the right: the mirror still copies the left
            Add(left, a, kConvergenceTime);
            Add(right, b, kConvergenceTime + kConvergenceHour);
            Kept.insert(m_mirror ? a : b);
        } else if (pick < 85) {  // the same file, its name in another case on the right
            const bool newer = Percent() < 50;
            Add(left, a, newer ? kConvergenceTime + kConvergenceHour : kConvergenceTime);
            Add(swapped, newer ? b : a, kConvergenceTime);
            Kept.insert(a);
        } else if (pick < 95) {  // file on the left, folder on the right: the left wins
            Add(left, a, kConvergenceTime);
            Kept.insert(a);
            Subtree(right, !m_mirror);
        } else {  // folder on the left, file on the right: the left wins
            Subtree(left, true);
            Add(right, b, kConvergenceTime);
            if (!m_mirror)
                Kept.insert(b);
        }
    }

    // Two entries of one folder whose names differ only in case (files,
    // folders, or one of each), on either side, and perhaps an entry of
    // their name on the other side. Their names begin with "pair", which no
    // other name does.
    void CasePair(const std::wstring& left, const std::wstring& right)
    {
        const bool onLeft = Percent() < 70;
        const std::wstring& here = onLeft ? left : right;
        const std::wstring& there = onLeft ? right : left;
        const std::wstring base = L"pair" + std::to_wstring(++PairGroups) + L".txt";
        const int kinds = Percent() % 3;  // 0 two files, 1 two folders, 2 a file and a folder
        AddUntouched(here + base, kinds == 1);
        AddUntouched(here + CaseSwapped(base), kinds >= 1);
        if (Percent() < 50)
            AddUntouched(there + L"PAIR" + base.substr(4), Percent() < 30);
    }
    void AddUntouched(const std::wstring& path, bool folder)
    {
        const std::string content = Content();
        if (folder) {
            Entries.push_back({path, "", true, kConvergenceTime, false});
            Entries.push_back({path + L"\\inner.txt", content, false, kConvergenceTime, false});
            Untouched[path + L"\\"] = "";
            Untouched[path + L"\\inner.txt"] = content;
        } else {
            Entries.push_back({path, content, false, kConvergenceTime + (Percent() % 3) * kConvergenceHour, false});
            Untouched[path] = content;
        }
    }

    void Folder(const std::wstring& left, const std::wstring& right, const std::wstring& swapped, int depth)
    {
        const int pick = Percent();
        if (pick < 50) {
            const std::wstring other = Percent() < 20 ? swapped : right;
            Add(left, "", kConvergenceTime, true);
            Add(other, "", kConvergenceTime, true);
            Level(left + L"\\", other + L"\\", depth + 1, 3 + Percent() % 8);
        } else if (pick < 75) {
            Subtree(left, true);
        } else {
            Subtree(right, !m_mirror);
        }
    }

    bool m_mirror;
    std::mt19937 m_random;
    int m_counter = 0;
};

// Whether a path (in lower case) lies in a case pair or in what has its
// name on the other side.
bool InCasePair(const std::wstring& lowerPath)
{
    return lowerPath.compare(0, 4, L"pair") == 0 || lowerPath.find(L"\\pair") != std::wstring::npos;
}

// The tree with paths in lower case and read-only marks left out: what two
// sides must agree on (a copy over a file keeps that file's name and marks).
// Case pairs, which stay as they were, are left out too.
LinuxTree Folded(const LinuxTree& tree)
{
    LinuxTree folded;
    for (const auto& entry : tree) {
        std::wstring path = entry.first;
        CharLowerBuffW(&path[0], static_cast<DWORD>(path.size()));
        if (InCasePair(path))
            continue;
        std::string content = entry.second;
        if (content.size() >= 4 && content.compare(content.size() - 4, 4, "(ro)") == 0)
            content.resize(content.size() - 4);
        folded[path] = content;
    }
    return folded;
}

void ExpectKept(const std::set<std::string>& kept, const LinuxTree& tree)
{
    std::set<std::string> present;
    for (const auto& entry : Folded(tree))
        present.insert(entry.second);
    size_t missing = 0;
    for (const std::string& content : kept)
        if (!present.count(content) && ++missing <= 10)
            ADD_FAILURE() << "a file the rules keep vanished: content " << content;
    EXPECT_EQ(0u, missing);
}

// The only errors are the reports of the case pairs, one for each group and
// compare.
void ExpectOnlyCasePairReports(CSyncRunner& sync, size_t expected)
{
    const std::vector<std::wstring> errors = sync.Errors();
    size_t others = 0;
    for (const std::wstring& error : errors)
        if (error.compare(0, 52, L"error 0 Not synced, names that differ only in case: ") != 0 && ++others <= 10)
            ADD_FAILURE() << qlmtest::Utf8(error) << "|";
    EXPECT_EQ(0u, others);
    EXPECT_EQ(expected, errors.size());
}

// The case pairs and what has their name on the other side, as they were made.
void ExpectCasePairsUntouched(const LinuxTree& untouched, CLinuxArea& area)
{
    LinuxTree found;
    for (const wchar_t* side : {L"L", L"R"})
        for (const auto& entry : area.Read(side)) {
            std::wstring lower = entry.first;
            CharLowerBuffW(&lower[0], static_cast<DWORD>(lower.size()));
            if (InCasePair(lower))
                found[side + (L"\\" + entry.first)] = entry.second;
        }
    EXPECT_TRUE(found == untouched) << found.size() << " entries of case pairs found, " << untouched.size()
                                    << " made";
}

// A further run copies and deletes nothing.
void ExpectSettled(CSyncRunner& sync)
{
    const size_t before = sync.Lines().size();
    sync.RunAll();
    const std::vector<std::wstring> lines = sync.Lines();
    for (size_t i = before; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].compare(0, 5, L"copy ") != 0 && lines[i].compare(0, 7, L"delete ") != 0)
            << qlmtest::Utf8(lines[i]);
}

auto kSkipCasePairs = [](const std::wstring& name) { return _wcsnicmp(name.c_str(), L"pair", 4) == 0; };

TEST(SyncConvergenceTest, AMirrorMakesTheRightAnExactCopyOfTheLeft)
{
    RecordProperty("seed", static_cast<int>(kSeed));
    CRandomTrees trees(true, kSeed);
    trees.Level(L"L\\", L"R\\", 0, 400);
    CLinuxArea area;
    ASSERT_TRUE(area.Write(trees.Entries));
    CSyncRunner sync(area / L"L", area / L"R");
    sync.task.RuleNewerLeft = ACTION_COPY_TO_RIGHT;
    sync.task.RuleNewerRight = ACTION_COPY_TO_RIGHT;
    sync.task.RuleOnlyLeft = ACTION_COPY_TO_RIGHT;
    sync.task.RuleOnlyRight = ACTION_DELETE_RIGHT;
    sync.task.DeleteType = kDeleteFinally;
    sync.task.EmptyFolders = true;
    const LinuxTree leftBefore = area.Read(L"L");
    ASSERT_GT(leftBefore.size(), 500u);

    ASSERT_GT(trees.PairGroups, 10u);
    sync.RunAll();

    ExpectOnlyCasePairReports(sync, 2 * trees.PairGroups);
    const LinuxTree left = area.Read(L"L"), right = area.Read(L"R");
    EXPECT_TRUE(left == leftBefore) << "the left side changed";
    EXPECT_TRUE(Folded(left) == Folded(right)) << "the right side is no copy of the left";
    ExpectKept(trees.Kept, right);
    ExpectCasePairsUntouched(trees.Untouched, area);
    ExpectEveryPairEqual(sync.Items(), L"L", kSkipCasePairs);
    ExpectEveryPairEqual(sync.RightItems, L"R", kSkipCasePairs);
    ExpectSettled(sync);
    ExpectOnlyCasePairReports(sync, 4 * trees.PairGroups);
}

TEST(SyncConvergenceTest, TwoWaySyncsLeaveBothSidesEqualAndLoseNothing)
{
    RecordProperty("seed", static_cast<int>(kSeed + 1));
    CRandomTrees trees(false, kSeed + 1);
    trees.Level(L"L\\", L"R\\", 0, 400);
    CLinuxArea area;
    ASSERT_TRUE(area.Write(trees.Entries));
    CSyncRunner sync(area / L"L", area / L"R");
    sync.task.EmptyFolders = true;

    // What a conflict moved out of the way is one-sided after the first run
    // and copied over by the second.
    ASSERT_GT(trees.PairGroups, 10u);
    sync.RunAll();
    sync.RunAll();

    ExpectOnlyCasePairReports(sync, 4 * trees.PairGroups);
    const LinuxTree left = area.Read(L"L"), right = area.Read(L"R");
    EXPECT_TRUE(Folded(left) == Folded(right)) << "the two sides differ";
    ExpectKept(trees.Kept, left);
    ExpectCasePairsUntouched(trees.Untouched, area);
    ExpectEveryPairEqual(sync.Items(), L"L", kSkipCasePairs);
    ExpectEveryPairEqual(sync.RightItems, L"R", kSkipCasePairs);
    ExpectSettled(sync);
    ExpectOnlyCasePairReports(sync, 6 * trees.PairGroups);
}

}  // namespace
