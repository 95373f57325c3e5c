// The compare of a sync run: results, rules, exceptions, held-back items and
// counters, on item trees built in memory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CloudFactory.h"
#include "EnumFiles.h"
#include "SyncCompare.h"
#include "SyncDifferences.h"
#include "TextConvert.h"

namespace {

const int64_t kSecond = 10000000;
const int64_t kBase = 132000000000000000;  // a time in 2019, in 100 ns units

// One item of a tree to build: a file (size, time, CRC) or a folder.
struct SNode {
    std::wstring Name;
    bool Folder = false;
    int64_t Size = 0;
    int64_t Time = kBase;
    uint32_t Crc = 0;
    uint8_t Hold = HOLD_NONE;
    uint8_t Precision = TIME_AS_KEPT;
    std::vector<SNode> Children;
};

SNode File(const std::wstring& name, int64_t size = 1, int64_t time = kBase, uint32_t crc = 0)
{
    SNode node;
    node.Name = name;
    node.Size = size;
    node.Time = time;
    node.Crc = crc;
    return node;
}

SNode Folder(const std::wstring& name, std::vector<SNode> children = {}, uint8_t hold = HOLD_NONE)
{
    SNode node;
    node.Name = name;
    node.Folder = true;
    node.Hold = hold;
    node.Children = std::move(children);
    return node;
}

// A file as a listing gives it: its time only to the second, minute or day.
SNode Listed(SNode node, uint8_t precision)
{
    node.Precision = precision;
    return node;
}

SNode Held(SNode node, uint8_t hold)
{
    node.Hold = hold;
    return node;
}

SSyncItem* Build(const SNode& node)
{
    SSyncItem* item = new SSyncItem();
    item->Name = node.Name;
    item->Hold = node.Hold;
    item->TimePrecision = node.Precision;
    item->LastWrite = FILETIME{static_cast<DWORD>(node.Time), static_cast<DWORD>(node.Time >> 32)};
    if (!node.Folder) {
        item->Attributes = FILE_ATTRIBUTE_ARCHIVE;
        item->Size = node.Size;
        item->Crc = node.Crc;
        return item;
    }
    item->Attributes = FILE_ATTRIBUTE_DIRECTORY;
    for (const SNode& child : node.Children) {
        if (!item->Children)
            item->Children = new SFileItemVector();
        SSyncItem* built = Build(child);
        item->Children->push_back(built);
        item->Size += built->Size;
        item->FileCount += built->IsFolder() ? built->FileCount : 1;
    }
    return item;
}

class CErrorRecorder : public CEnumFiles {
public:
    ~CErrorRecorder() override { StopWorker(); }
    void OnError(const std::wstring& text, DWORD code) override { Errors.emplace_back(text, code); }
    std::vector<std::pair<std::wstring, DWORD>> Errors;
};

// Two trees, a task and the compare between them.
class CCompareRun {
public:
    CCompareRun(const std::vector<SNode>& left, const std::vector<SNode>& right)
    {
        for (const SNode& node : left) Left.push_back(Build(node));
        for (const SNode& node : right) Right.push_back(Build(node));
    }
    ~CCompareRun()
    {
        CEnumFiles::FreeItems(Left);
        CEnumFiles::FreeItems(Right);
    }

    bool Compare()
    {
        CSyncCompare compare(Task, Engine, Counters, LeftConnection, RightConnection);
        compare.AskExactTime = AskExactTime;
        return compare.Compare(Left, Right, LeftRoot, RightRoot);
    }

    // An item by its path below the root ("sub\\a.txt").
    SSyncItem* L(const std::wstring& path) { return Find(Left, path); }
    SSyncItem* R(const std::wstring& path) { return Find(Right, path); }

    SSyncTask Task;
    CSyncCompare::ExactTimeFunction AskExactTime;
    CErrorRecorder Engine;
    SSyncCounters Counters;
    SFileItemVector Left;
    SFileItemVector Right;
    // The sides' connectors (none: local) and roots.
    CCloud* LeftConnection = nullptr;
    CCloud* RightConnection = nullptr;
    std::wstring LeftRoot = L"D:\\Data";
    std::wstring RightRoot = L"E:\\Copy";

private:
    static SSyncItem* Find(SFileItemVector& items, const std::wstring& path)
    {
        const size_t slash = path.find(L'\\');
        const std::wstring name = path.substr(0, slash);
        for (SFileItem* item : items)
            if (item->Name == name) {
                if (slash == std::wstring::npos)
                    return static_cast<SSyncItem*>(item);
                return item->Children ? Find(*item->Children, path.substr(slash + 1)) : nullptr;
            }
        return nullptr;
    }
};

void SetRules(SSyncTask& task, uint8_t newerLeft, uint8_t newerRight, uint8_t onlyLeft, uint8_t onlyRight)
{
    task.RuleNewerLeft = newerLeft;
    task.RuleNewerRight = newerRight;
    task.RuleOnlyLeft = onlyLeft;
    task.RuleOnlyRight = onlyRight;
}

// --- two files of the same name ---

struct SFilePairCase {
    const char* What;
    SNode Left;
    SNode Right;
    bool CompareCRC;
    bool VerifyCRC;
    bool Tolerate;
    int32_t Tolerance;
    int8_t Expected;
};

TEST(SyncCompareFiles, ResultsOfFilePairs)
{
    const SFilePairCase cases[] = {
        {"0.5 s apart is the same time", File(L"f", 10, kBase + kSecond / 2), File(L"f", 10, kBase), false, false,
         false, 0, COMPARE_EQUAL},
        {"0.5 s apart, left larger", File(L"f", 11, kBase), File(L"f", 10, kBase + kSecond / 2), false, false, false,
         0, COMPARE_LEFT_LARGER},
        // A server or file system that keeps whole seconds cuts a time by up
        // to a second less one unit.
        {"a second less a unit apart is the same time", File(L"f", 10, kBase + kSecond - 1), File(L"f", 10, kBase),
         false, false, false, 0, COMPARE_EQUAL},
        {"a second less a unit apart the other way", File(L"f", 10, kBase), File(L"f", 10, kBase + kSecond - 1),
         false, false, false, 0, COMPARE_EQUAL},
        {"a second less two units apart is the same time", File(L"f", 10, kBase + kSecond - 2),
         File(L"f", 10, kBase), false, false, false, 0, COMPARE_EQUAL},
        {"a whole second apart: left newer", File(L"f", 10, kBase + kSecond), File(L"f", 10, kBase), false, false,
         false, 0, COMPARE_LEFT_NEWER},
        {"a whole second apart: right newer", File(L"f", 10, kBase), File(L"f", 10, kBase + kSecond), false, false,
         false, 0, COMPARE_RIGHT_NEWER},
        {"a second less a unit apart, sizes differ", File(L"f", 11, kBase + kSecond - 1), File(L"f", 10, kBase),
         false, false, false, 0, COMPARE_LEFT_LARGER},
        // Two-second rounding (FAT) moves a time by up to two seconds less a
        // unit: within a tolerance of 2 both ways, and the tolerance's own
        // edge is within it too.
        {"2-second rounding down at its edge", File(L"f", 10, kBase + 2 * kSecond - 1), File(L"f", 10, kBase), false,
         false, true, 2, COMPARE_EQUAL},
        {"2-second rounding up at its edge", File(L"f", 10, kBase + 1), File(L"f", 10, kBase + 2 * kSecond), false,
         false, true, 2, COMPARE_EQUAL},
        {"2 s apart, the edge of a tolerance of 2", File(L"f", 10, kBase + 2 * kSecond), File(L"f", 10, kBase), false,
         false, true, 2, COMPARE_EQUAL},
        {"2 s and a unit apart, beyond a tolerance of 2", File(L"f", 10, kBase + 2 * kSecond + 1),
         File(L"f", 10, kBase), false, false, true, 2, COMPARE_LEFT_NEWER},
        {"2-second rounding without a tolerance", File(L"f", 10, kBase + 2 * kSecond - 1), File(L"f", 10, kBase),
         false, false, false, 0, COMPARE_LEFT_NEWER},
        {"1.5 s apart without tolerance: left newer", File(L"f", 10, kBase + 3 * kSecond / 2), File(L"f", 10, kBase),
         false, false, false, 2, COMPARE_LEFT_NEWER},
        {"1.5 s apart without tolerance: right newer", File(L"f", 10, kBase), File(L"f", 10, kBase + 3 * kSecond / 2),
         false, false, false, 2, COMPARE_RIGHT_NEWER},
        {"1.5 s apart within a tolerance of 2", File(L"f", 10, kBase + 3 * kSecond / 2), File(L"f", 10, kBase), false,
         false, true, 2, COMPARE_EQUAL},
        {"3 s apart beyond a tolerance of 2", File(L"f", 10, kBase), File(L"f", 10, kBase + 3 * kSecond), false, false,
         true, 2, COMPARE_RIGHT_NEWER},
        {"within the tolerance different sizes leave the times to decide", File(L"f", 12, kBase + kSecond),
         File(L"f", 10, kBase), false, false, true, 2, COMPARE_LEFT_NEWER},
        {"within the tolerance equal sizes, CRCs differ", File(L"f", 10, kBase + kSecond, 5), File(L"f", 10, kBase, 6),
         false, true, true, 2, COMPARE_CRC_DIFFERENT},
        {"same time, right larger", File(L"f", 10), File(L"f", 20), false, false, false, 0, COMPARE_RIGHT_LARGER},
        {"same time, left larger", File(L"f", 20), File(L"f", 10), false, false, false, 0, COMPARE_LEFT_LARGER},
        {"equal CRCs are equal whatever the times", File(L"f", 10, kBase, 77), File(L"f", 10, kBase + 99 * kSecond, 77),
         true, false, false, 0, COMPARE_EQUAL},
        {"CRCs not computed never make files equal", File(L"f", 10, kBase + 99 * kSecond, 0), File(L"f", 10, kBase, 0),
         true, false, false, 0, COMPARE_LEFT_NEWER},
        {"one CRC not computed never makes files equal", File(L"f", 10, kBase, 5),
         File(L"f", 10, kBase + 99 * kSecond, 0), true, false, false, 0, COMPARE_RIGHT_NEWER},
        {"same time and size, CRCs differ", File(L"f", 10, kBase, 5), File(L"f", 10, kBase, 6), true, false, false, 0,
         COMPARE_CRC_DIFFERENT},
        {"same time and size, CRCs differ, verify only", File(L"f", 10, kBase, 5), File(L"f", 10, kBase, 6), false,
         true, false, 0, COMPARE_CRC_DIFFERENT},
        {"CRCs differ but not asked for", File(L"f", 10, kBase, 5), File(L"f", 10, kBase, 6), false, false, false, 0,
         COMPARE_EQUAL},
        {"same time and size, one CRC unknown", File(L"f", 10, kBase, 5), File(L"f", 10, kBase, 0), true, false,
         false, 0, COMPARE_EQUAL},
    };
    for (const SFilePairCase& c : cases) {
        CCompareRun run({c.Left}, {c.Right});
        run.Task.CompareCRC = c.CompareCRC;
        run.Task.VerifyCRC = c.VerifyCRC;
        run.Task.TolerateTimeDiff = c.Tolerate;
        run.Task.TimeTolerance = c.Tolerance;
        ASSERT_TRUE(run.Compare()) << c.What;
        EXPECT_EQ(c.Expected, run.L(L"f")->Result) << c.What;
        EXPECT_EQ(c.Expected, run.R(L"f")->Result) << c.What;
        EXPECT_EQ(run.R(L"f"), run.L(L"f")->Match) << c.What;
        EXPECT_EQ(run.L(L"f"), run.R(L"f")->Match) << c.What;
        EXPECT_EQ(kSideLeft, run.L(L"f")->Side) << c.What;
        EXPECT_EQ(kSideRight, run.R(L"f")->Side) << c.What;
    }
}

// A side whose listing gives times to the second, minute or day: a time in
// that span is the same time; the same time with other sizes is asked to
// the second where the side can tell it. Of one second, the larger file wins;
// still a minute or a day, the pair is a conflict held back, unless the rules
// act alike whichever file is newer.
struct SListedCase {
    const char* What;
    SNode Left;
    SNode Right;
    int64_t RightExact;  // what the right side tells when asked; 0: it cannot
    int8_t Expected;
    bool Held;  // under two-way rules
};

TEST(SyncCompareFiles, TimesListedCoarselyAreTheSameAnywhereInTheirSpan)
{
    const int64_t kMinute = 60 * kSecond;
    const int64_t kHour = 60 * kMinute;
    const SListedCase cases[] = {
        {"in the listed minute, same size", File(L"f", 10, kBase + 30 * kSecond),
         Listed(File(L"f", 10, kBase), TIME_MINUTES), 0, COMPARE_EQUAL, false},
        {"in the listed minute, other size, not told", File(L"f", 11, kBase + 30 * kSecond),
         Listed(File(L"f", 10, kBase), TIME_MINUTES), 0, COMPARE_LEFT_LARGER, true},
        {"in the listed minute, other size, told newer", File(L"f", 11, kBase + 30 * kSecond),
         Listed(File(L"f", 10, kBase), TIME_MINUTES), kBase + 40 * kSecond, COMPARE_RIGHT_NEWER, false},
        {"in the listed minute, other size, told older", File(L"f", 10, kBase + 30 * kSecond),
         Listed(File(L"f", 11, kBase), TIME_MINUTES), kBase + 5 * kSecond, COMPARE_LEFT_NEWER, false},
        {"in the listed minute, other size, told the same second", File(L"f", 10, kBase + 30 * kSecond),
         Listed(File(L"f", 11, kBase), TIME_MINUTES), kBase + 30 * kSecond, COMPARE_RIGHT_LARGER, false},
        {"the next minute", File(L"f", 10, kBase + kMinute), Listed(File(L"f", 11, kBase), TIME_MINUTES), 0,
         COMPARE_LEFT_NEWER, false},
        {"a second before the listed minute", File(L"f", 10, kBase - kSecond),
         Listed(File(L"f", 11, kBase), TIME_MINUTES), 0, COMPARE_RIGHT_NEWER, false},
        {"in the listed day, same size", File(L"f", 10, kBase + 6 * kHour), Listed(File(L"f", 10, kBase), TIME_DAYS), 0,
         COMPARE_EQUAL, false},
        {"in the listed day, other size, told newer", File(L"f", 11, kBase + 6 * kHour),
         Listed(File(L"f", 10, kBase), TIME_DAYS), kBase + 12 * kHour, COMPARE_RIGHT_NEWER, false},
        {"the next day", File(L"f", 10, kBase + 24 * kHour), Listed(File(L"f", 11, kBase), TIME_DAYS), 0,
         COMPARE_LEFT_NEWER, false},
        {"listed to the second, same second, other size", File(L"f", 10, kBase + kSecond / 2),
         Listed(File(L"f", 11, kBase), TIME_SECONDS), 0, COMPARE_RIGHT_LARGER, false},
        {"listed to the second, same second, left larger", File(L"f", 12, kBase),
         Listed(File(L"f", 11, kBase), TIME_SECONDS), 0, COMPARE_LEFT_LARGER, false},
        {"in the listed day, other size, not told", File(L"f", 10, kBase + 6 * kHour),
         Listed(File(L"f", 11, kBase), TIME_DAYS), 0, COMPARE_RIGHT_LARGER, true},
        {"listed to the second, a second later", File(L"f", 10, kBase + kSecond),
         Listed(File(L"f", 11, kBase), TIME_SECONDS), 0, COMPARE_LEFT_NEWER, false},
        {"times as kept, same time, other size", File(L"f", 10, kBase), File(L"f", 11, kBase), 0,
         COMPARE_RIGHT_LARGER, false},
    };
    // Newer left, newer right: two-way, a mirror to the right, a mirror to the left.
    const uint8_t ruleSets[3][2] = {{ACTION_COPY_TO_RIGHT, ACTION_COPY_TO_LEFT},
                                    {ACTION_COPY_TO_RIGHT, ACTION_COPY_TO_RIGHT},
                                    {ACTION_COPY_TO_LEFT, ACTION_COPY_TO_LEFT}};
    for (const SListedCase& c : cases) {
        for (const uint8_t* rules : ruleSets) {
            SCOPED_TRACE(std::string(c.What) + ", rules " + std::to_string(rules[0]) + std::to_string(rules[1]));
            const bool held = c.Held && rules[0] != rules[1];
            CCompareRun run({Folder(L"d", {c.Left})}, {Folder(L"d", {c.Right})});
            SetRules(run.Task, rules[0], rules[1], ACTION_COPY_TO_RIGHT, ACTION_COPY_TO_LEFT);
            std::vector<std::wstring> asked;
            run.AskExactTime = [&](bool left, const std::wstring& folder, const std::wstring& name, FILETIME& time) {
                asked.push_back((left ? L"left " : L"right ") + folder + L" " + name);
                if (left || !c.RightExact)
                    return false;
                time = FILETIME{static_cast<DWORD>(c.RightExact), static_cast<DWORD>(c.RightExact >> 32)};
                return true;
            };
            ASSERT_TRUE(run.Compare());
            SSyncItem* left = run.L(L"d\\f");
            SSyncItem* right = run.R(L"d\\f");
            EXPECT_EQ(c.Expected, left->Result);
            EXPECT_EQ(c.Expected, right->Result);
            EXPECT_EQ(held ? HOLD_TIMES_UNSURE : HOLD_NONE, left->Hold);
            EXPECT_EQ(held ? HOLD_TIMES_UNSURE : HOLD_NONE, right->Hold);
            EXPECT_EQ(held ? 1u : 0u, run.Engine.Errors.size());
            const bool leftWins = c.Expected == COMPARE_LEFT_NEWER || c.Expected == COMPARE_LEFT_LARGER;
            uint8_t action = rules[leftWins ? 0 : 1];
            if (held)
                action = ACTION_EXCLUDED;
            else if (c.Expected == COMPARE_EQUAL)
                action = ACTION_NONE;
            EXPECT_EQ(action, left->Action);
            EXPECT_EQ(action, right->Action);
            // Only a side that listed coarser than the second is asked, and only
            // for a pair of the same time and other sizes.
            const bool asks = c.Left.Size != c.Right.Size && (c.Right.Precision == TIME_MINUTES ||
                                                             c.Right.Precision == TIME_DAYS) &&
                              (c.RightExact || c.Held);
            EXPECT_EQ(asks ? std::vector<std::wstring>{L"right \\d f"} : std::vector<std::wstring>(), asked);
        }
    }
}

// Under a time tolerance only files of the same size are equal: files of
// different sizes really differ and the newer one wins, so an older file never
// replaces a newer edit because of the tolerance.
struct SToleranceCase {
    const char* What;
    int64_t LeftLater;  // the left file's time less the right file's
    // Results with the left file of equal size, smaller and larger than the
    // right one: under a tolerance of an hour, and without a tolerance.
    int8_t Tolerated[3];
    int8_t Untolerated[3];
};

TEST(SyncCompareFiles, TimeToleranceNeverLetsAnOlderFileWin)
{
    const int64_t hour = 3600 * kSecond;
    const int8_t eq = COMPARE_EQUAL, ln = COMPARE_LEFT_NEWER, rn = COMPARE_RIGHT_NEWER, rl = COMPARE_RIGHT_LARGER,
                 ll = COMPARE_LEFT_LARGER;
    const SToleranceCase cases[] = {
        {"same time", 0, {eq, rl, ll}, {eq, rl, ll}},
        {"left 0.5 s later", kSecond / 2, {eq, rl, ll}, {eq, rl, ll}},
        {"right 0.5 s later", -kSecond / 2, {eq, rl, ll}, {eq, rl, ll}},
        {"left half an hour later", hour / 2, {eq, ln, ln}, {ln, ln, ln}},
        {"right half an hour later", -hour / 2, {eq, rn, rn}, {rn, rn, rn}},
        {"left later by the tolerance", hour, {eq, ln, ln}, {ln, ln, ln}},
        {"right later by the tolerance", -hour, {eq, rn, rn}, {rn, rn, rn}},
        {"left later beyond the tolerance", hour + kSecond, {ln, ln, ln}, {ln, ln, ln}},
        {"right later beyond the tolerance", -hour - kSecond, {rn, rn, rn}, {rn, rn, rn}},
    };
    const char* const sizeNames[3] = {"equal sizes", "left smaller", "left larger"};
    const int64_t leftSizes[3] = {13, 5, 20};  // the right file has 13 bytes
    // Two-way rules: the left file's action tells which way the copy goes.
    const std::map<int8_t, uint8_t> twoWayAction = {
        {eq, ACTION_NONE}, {ln, ACTION_COPY_TO_RIGHT}, {ll, ACTION_COPY_TO_RIGHT},
        {rn, ACTION_COPY_TO_LEFT}, {rl, ACTION_COPY_TO_LEFT}};
    for (const SToleranceCase& c : cases) {
        for (bool tolerate : {true, false}) {
            for (int size = 0; size < 3; ++size) {
                const int8_t expected = (tolerate ? c.Tolerated : c.Untolerated)[size];
                CCompareRun run({File(L"f.txt", leftSizes[size], kBase + c.LeftLater)}, {File(L"f.txt", 13, kBase)});
                SetRules(run.Task, 1, 2, 1, 2);
                run.Task.TolerateTimeDiff = tolerate;
                run.Task.TimeTolerance = 3600;
                ASSERT_TRUE(run.Compare());
                const std::string what = std::string(c.What) + (tolerate ? ", tolerated, " : ", no tolerance, ") +
                                         sizeNames[size];
                EXPECT_EQ(expected, run.L(L"f.txt")->Result) << what;
                EXPECT_EQ(expected, run.R(L"f.txt")->Result) << what;
                EXPECT_EQ(twoWayAction.at(expected), run.L(L"f.txt")->Action) << what;
                EXPECT_EQ(twoWayAction.at(expected), run.R(L"f.txt")->Action) << what;
                EXPECT_EQ(expected == eq ? 0 : 1, run.Counters.DiffCount) << what;
            }
        }
    }
}

// --- rules ---

struct SRuleCase {
    const char* What;
    uint8_t Rules[4];  // newer left, newer right, only left, only right
    uint8_t DeleteType;
    uint8_t NewerLeft[2];   // actions of the left and right file when the left one is newer
    uint8_t NewerRight[2];  // ... when the right one is newer
    uint8_t OnlyLeft;
    uint8_t OnlyRight;
};

TEST(SyncCompareRules, ActionsByTheFourRules)
{
    const SRuleCase cases[] = {
        {"two-way", {1, 2, 1, 2}, 0, {1, 1}, {2, 2}, 1, 2},
        {"one-way, no deletions", {1, 1, 1, 4}, 0, {1, 1}, {1, 1}, 1, 0},
        {"one-way, final deletions", {1, 1, 1, 4}, 2, {1, 1}, {1, 1}, 1, 4},
        {"one-way, recycle bin", {1, 1, 1, 4}, 1, {1, 1}, {1, 1}, 1, 4},
        {"delete both lonely sides, no deletions", {0, 0, 3, 4}, 0, {0, 0}, {0, 0}, 0, 0},
        {"delete both lonely sides", {0, 0, 3, 4}, 2, {0, 0}, {0, 0}, 3, 4},
        {"rules that name no action of theirs", {3, 4, 2, 1}, 2, {0, 0}, {0, 0}, 0, 0},
    };
    for (const SRuleCase& c : cases) {
        CCompareRun run({File(L"newer-left", 1, kBase + 9 * kSecond), File(L"newer-right", 1, kBase),
                         File(L"only-left")},
                        {File(L"newer-left", 1, kBase), File(L"newer-right", 1, kBase + 9 * kSecond),
                         File(L"only-right")});
        SetRules(run.Task, c.Rules[0], c.Rules[1], c.Rules[2], c.Rules[3]);
        run.Task.DeleteType = c.DeleteType;
        ASSERT_TRUE(run.Compare()) << c.What;
        EXPECT_EQ(c.NewerLeft[0], run.L(L"newer-left")->Action) << c.What;
        EXPECT_EQ(c.NewerLeft[1], run.R(L"newer-left")->Action) << c.What;
        EXPECT_EQ(c.NewerRight[0], run.L(L"newer-right")->Action) << c.What;
        EXPECT_EQ(c.NewerRight[1], run.R(L"newer-right")->Action) << c.What;
        EXPECT_EQ(c.OnlyLeft, run.L(L"only-left")->Action) << c.What;
        EXPECT_EQ(c.OnlyRight, run.R(L"only-right")->Action) << c.What;
        EXPECT_EQ(COMPARE_ONE_SIDE_ONLY, run.L(L"only-left")->Result) << c.What;
        EXPECT_EQ(COMPARE_ONE_SIDE_ONLY, run.R(L"only-right")->Result) << c.What;
    }
}

TEST(SyncCompareRules, EqualFilesAndFoldersGetNoAction)
{
    CCompareRun run({File(L"same", 5), Folder(L"both", {File(L"x", 2)})},
                    {File(L"same", 5), Folder(L"both", {File(L"x", 2)})});
    ASSERT_TRUE(run.Compare());
    EXPECT_EQ(COMPARE_EQUAL, run.L(L"same")->Result);
    EXPECT_EQ(ACTION_NONE, run.L(L"same")->Action);
    EXPECT_EQ(COMPARE_BOTH_FOLDERS, run.L(L"both")->Result);
    EXPECT_EQ(COMPARE_BOTH_FOLDERS, run.R(L"both")->Result);
    EXPECT_EQ(run.R(L"both"), run.L(L"both")->Match);
    EXPECT_EQ(COMPARE_EQUAL, run.L(L"both\\x")->Result);
    EXPECT_EQ(run.R(L"both\\x"), run.L(L"both\\x")->Match);
    EXPECT_EQ(0, run.Counters.DiffCount);
}

struct SEmptyFolderCase {
    bool EmptyFolders;
    uint8_t LeftEmpty;   // action of a left-only empty folder (two-way)
    uint8_t LeftFull;    // action of a left-only folder with a file
    uint8_t RightEmpty;  // action of a right-only empty folder (one-way, final deletions)
};

TEST(SyncCompareRules, FoldersOnOneSideOnlyWithEmptyFoldersOnAndOff)
{
    const SEmptyFolderCase cases[] = {{true, 1, 1, 4}, {false, 0, 1, 0}};
    for (const SEmptyFolderCase& c : cases) {
        for (int oneWay = 0; oneWay < 2; ++oneWay) {
            CCompareRun run({Folder(L"empty"), Folder(L"full", {File(L"a", 3)})}, {Folder(L"right-empty")});
            run.Task.EmptyFolders = c.EmptyFolders;
            if (oneWay) {
                SetRules(run.Task, 1, 1, 1, 4);
                run.Task.DeleteType = 2;
            }
            ASSERT_TRUE(run.Compare());
            EXPECT_EQ(c.LeftEmpty, run.L(L"empty")->Action) << c.EmptyFolders;
            EXPECT_EQ(c.LeftFull, run.L(L"full")->Action) << c.EmptyFolders;
            EXPECT_EQ(oneWay ? c.RightEmpty : (c.EmptyFolders ? 2 : 0), run.R(L"right-empty")->Action)
                << c.EmptyFolders << oneWay;
            EXPECT_EQ(1, run.L(L"full")->DiffCount);
            EXPECT_EQ(1, run.L(L"empty")->DiffCount);  // at least 1
            EXPECT_EQ(3, run.L(L"full")->TransferBytes);
            // Items below a folder on one side only are never compared.
            EXPECT_EQ(COMPARE_NOT_COMPARED, run.L(L"full\\a")->Result);
        }
    }
}

TEST(SyncCompareRules, FileAgainstFolderConflictsBothWays)
{
    struct SCase {
        uint8_t Rules[4];
        uint8_t FileLeft, FolderRight, FolderLeft, FileRight;
    };
    const SCase cases[] = {
        {{1, 2, 1, 2}, 1, 0, 1, 0},  // the left side wins when it is copied
        {{1, 2, 0, 2}, 0, 2, 0, 2},  // else the right side, when it is copied
        {{1, 2, 0, 0}, 0, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        CCompareRun run({File(L"x", 4), Folder(L"y", {File(L"in-y", 2)})},
                        {Folder(L"x", {File(L"in-x", 1), File(L"in-x2", 1)}), File(L"y", 3)});
        SetRules(run.Task, c.Rules[0], c.Rules[1], c.Rules[2], c.Rules[3]);
        ASSERT_TRUE(run.Compare());
        EXPECT_EQ(COMPARE_FILE_LEFT_FOLDER_RIGHT, run.L(L"x")->Result);
        EXPECT_EQ(COMPARE_FILE_LEFT_FOLDER_RIGHT, run.R(L"x")->Result);
        EXPECT_EQ(COMPARE_FOLDER_LEFT_FILE_RIGHT, run.L(L"y")->Result);
        EXPECT_EQ(COMPARE_FOLDER_LEFT_FILE_RIGHT, run.R(L"y")->Result);
        EXPECT_EQ(kSideRight, run.R(L"x")->Side);
        EXPECT_EQ(kSideRight, run.R(L"y")->Side);
        EXPECT_EQ(c.FileLeft, run.L(L"x")->Action);
        EXPECT_EQ(c.FolderRight, run.R(L"x")->Action);
        EXPECT_EQ(c.FolderLeft, run.L(L"y")->Action);
        EXPECT_EQ(c.FileRight, run.R(L"y")->Action);
        EXPECT_EQ(2, run.R(L"x")->DiffCount);  // its file count
        EXPECT_EQ(1, run.L(L"y")->DiffCount);
    }
}

// --- exceptions ---

TEST(SyncCompareExceptions, PlainPatternIsAnyCaseSubstringOfTheFullPath)
{
    CCompareRun run({Folder(L"Temp", {File(L"a.txt")}), File(L"attempt.doc"), File(L"other.txt")}, {});
    run.Task.Exceptions = {SException(L"TeMp", false)};
    ASSERT_TRUE(run.Compare());
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"Temp")->Action);         // D:\Data\Temp
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"Temp\\a.txt")->Action);  // D:\Data\Temp\a.txt
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"attempt.doc")->Action);  // D:\Data\attempt.doc
    EXPECT_EQ(ACTION_COPY_TO_RIGHT, run.L(L"other.txt")->Action);
    EXPECT_EQ(1, run.L(L"Temp")->ExcludedCount);
}

// A plain pattern holding '*' or '?' takes them as wildcards over the whole
// name or the whole path, in any case ("*.tmp" left everything in: no local
// name holds a '*'); what it matched as a substring it still matches.
TEST(SyncCompareExceptions, StarAndQuestionMarkInAPlainPatternAreWildcards)
{
    struct SCase {
        const wchar_t* Pattern;
        std::vector<const wchar_t*> Excluded;
        std::vector<const wchar_t*> Kept;
    };
    const SCase cases[] = {
        {L"*.tmp", {L"draft.tmp", L"X.TMP", L"sub\\cache.tmp", L"dir.tmp"},
         {L"x.tmpl", L"tmp.txt", L"sub", L"sub\\keep.txt", L"a*b.txt"}},
        {L"report?.txt", {L"report1.txt", L"Report2.TXT"}, {L"report10.txt", L"report.txt", L"x.tmp.txt"}},
        {L"*\\sub\\*", {L"sub\\cache.tmp", L"sub\\keep.txt"}, {L"sub", L"draft.tmp"}},
        {L"d:\\data\\dra*", {L"draft.tmp"}, {L"dir.tmp", L"sub\\cache.tmp"}},
        // A server's name holding the characters themselves still matches.
        {L"a*b", {L"a*b.txt"}, {L"draft.tmp"}},
        {L"x.tmp?", {L"x.tmpl", L"x.tmp?.txt"}, {L"X.TMP"}},
    };
    for (const SCase& c : cases) {
        CCompareRun run({File(L"draft.tmp"), File(L"X.TMP"), File(L"x.tmpl"), File(L"tmp.txt"), File(L"a*b.txt"),
                         File(L"x.tmp?.txt"), File(L"report1.txt"), File(L"Report2.TXT"), File(L"report10.txt"),
                         File(L"report.txt"), File(L"x.tmp.txt"), Folder(L"dir.tmp", {File(L"in")}),
                         Folder(L"sub", {File(L"cache.tmp"), File(L"keep.txt")})},
                        {});
        run.Task.Exceptions = {SException(c.Pattern, false)};
        ASSERT_TRUE(run.Compare());
        for (const wchar_t* path : c.Excluded)
            EXPECT_EQ(ACTION_EXCLUDED, run.L(path)->Action) << WideToUtf8(c.Pattern) << " " << WideToUtf8(path);
        for (const wchar_t* path : c.Kept)
            EXPECT_NE(ACTION_EXCLUDED, run.L(path)->Action) << WideToUtf8(c.Pattern) << " " << WideToUtf8(path);
    }
}

TEST(SyncCompareExceptions, RegularExpressionMatchesTheWholeNameOrPathCaseSensitive)
{
    CCompareRun run({File(L"x.tmp"), File(L"x.tmp.txt"), File(L"X.TMP"), Folder(L"dir.tmp", {File(L"in")}),
                     Folder(L"sub", {File(L"deep.tmp"), File(L"deep.txt")})},
                    {});
    // Both sides tell case apart (SFTP servers): x.tmp and X.TMP are two files.
    std::unique_ptr<CCloud> left(CreateCloudConnector(LOCATION_SFTP, L"known_hosts"));
    std::unique_ptr<CCloud> right(CreateCloudConnector(LOCATION_SFTP, L"known_hosts"));
    run.LeftConnection = left.get();
    run.RightConnection = right.get();
    run.Task.Exceptions = {SException(L".*\\.tmp", true)};
    ASSERT_TRUE(run.Compare());
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"x.tmp")->Action);
    EXPECT_EQ(ACTION_COPY_TO_RIGHT, run.L(L"x.tmp.txt")->Action);
    EXPECT_EQ(ACTION_COPY_TO_RIGHT, run.L(L"X.TMP")->Action);
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"dir.tmp")->Action);
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"sub\\deep.tmp")->Action);
    EXPECT_NE(ACTION_EXCLUDED, run.L(L"sub\\deep.txt")->Action);

    // A pattern for the whole path.
    CCompareRun byPath({File(L"a.txt"), Folder(L"s", {File(L"a.txt")})}, {});
    byPath.Task.Exceptions = {SException(L"D:\\\\Data\\\\s\\\\a\\.txt", true)};
    ASSERT_TRUE(byPath.Compare());
    EXPECT_EQ(ACTION_COPY_TO_RIGHT, byPath.L(L"a.txt")->Action);
    EXPECT_EQ(ACTION_EXCLUDED, byPath.L(L"s\\a.txt")->Action);
}

TEST(SyncCompareExceptions, InvalidRegexIsReportedOnceAndTheOthersStillApply)
{
    std::vector<SNode> many;
    for (int i = 0; i < 50; ++i) many.push_back(File(L"f" + std::to_wstring(i)));
    many.push_back(File(L"skip-me"));
    many.push_back(File(L"x.log"));
    CCompareRun run(many, many);
    run.Task.Exceptions = {SException(L"([", true), SException(L"skip", false), SException(L".*\\.log", true)};
    ASSERT_TRUE(run.Compare());
    ASSERT_EQ(1u, run.Engine.Errors.size());
    EXPECT_EQ(L"Invalid Regex: ([", run.Engine.Errors[0].first);
    EXPECT_EQ(0u, run.Engine.Errors[0].second);
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"skip-me")->Action);
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"x.log")->Action);
    EXPECT_EQ(ACTION_NONE, run.L(L"f1")->Action);
}

TEST(SyncCompareExceptions, ExcludedItemKeepsItsCounterpartOutOfEveryAction)
{
    struct SCase {
        const char* What;
        SException Exception;
    };
    // A pattern that only the left path matches, one that only the right
    // path matches, and one that matches both.
    const SCase cases[] = {
        {"left path", SException(L"d:\\data\\keep", false)},
        {"right path", SException(L"e:\\copy\\keep", false)},
        {"both", SException(L"keep", false)},
    };
    for (const SCase& c : cases) {
        CCompareRun run({File(L"keep.txt", 5, kBase + 9 * kSecond), Folder(L"keep-dir", {File(L"a", 1)})},
                        {File(L"keep.txt", 5, kBase), Folder(L"keep-dir", {File(L"b", 1)})});
        SetRules(run.Task, 1, 1, 1, 4);
        run.Task.DeleteType = 2;
        run.Task.Exceptions = {c.Exception};
        ASSERT_TRUE(run.Compare()) << c.What;
        for (SSyncItem* item : {run.L(L"keep.txt"), run.R(L"keep.txt"), run.L(L"keep-dir"), run.R(L"keep-dir"),
                                run.L(L"keep-dir\\a"), run.R(L"keep-dir\\b")})
            EXPECT_EQ(ACTION_EXCLUDED, item->Action) << c.What << " " << std::string(item->Name.begin(), item->Name.end());
        EXPECT_EQ(run.R(L"keep.txt"), run.L(L"keep.txt")->Match) << c.What;
        EXPECT_EQ(run.R(L"keep-dir"), run.L(L"keep-dir")->Match) << c.What;
    }
}

// What an exception leaves out stays as it is: no count above it takes it
// for a difference. A folder on one side only counts the files it brings,
// and at least itself, which the run makes.
TEST(SyncCompareExceptions, WhatAnExceptionLeavesOutIsNoDifference)
{
    CCompareRun run({File(L"a.txt"), File(L"b.tmp"),
                     Folder(L"sub", {File(L"same", 1), File(L"c.tmp", 5, kBase + 9 * kSecond)}),
                     Folder(L"new", {File(L"e.txt"), File(L"f.tmp"), Folder(L"x.tmp", {File(L"in", 1)})}),
                     Folder(L"bare", {File(L"h.tmp")}), Folder(L"only.tmp", {File(L"g", 1)})},
                    {Folder(L"sub", {File(L"same", 1), File(L"c.tmp", 5, kBase), File(L"d.tmp")}),
                     File(L"r.tmp")});
    run.Task.Exceptions = {SException(L".tmp", false)};
    ASSERT_TRUE(run.Compare());
    EXPECT_EQ(0, run.L(L"sub")->DiffCount);
    EXPECT_EQ(0, run.R(L"sub")->DiffCount);
    EXPECT_EQ(1, run.L(L"new")->DiffCount) << "e.txt";
    EXPECT_EQ(2, run.L(L"new")->ExcludedCount);
    EXPECT_EQ(1, run.L(L"bare")->DiffCount) << "the folder itself";
    EXPECT_EQ(ACTION_COPY_TO_RIGHT, run.L(L"bare")->Action);
    EXPECT_EQ(0, run.L(L"only.tmp")->DiffCount);
    // a.txt, new and bare.
    EXPECT_EQ(3, run.Counters.DiffCount);
}

// --- what the scan held back ---

TEST(SyncCompareHeldBack, UnreadableFolderKeepsTheOtherSideUntouched)
{
    for (int heldSide = 0; heldSide < 2; ++heldSide) {
        const SNode readable = Folder(L"sub", {File(L"a", 1), Folder(L"deeper", {File(L"b", 2)})});
        const SNode unreadable = Folder(L"sub", {}, HOLD_UNREADABLE);
        CCompareRun run({heldSide ? unreadable : readable}, {heldSide ? readable : unreadable});
        SetRules(run.Task, 1, 1, 1, 4);  // one-way with deletions: never delete what could not be seen
        run.Task.DeleteType = 2;
        ASSERT_TRUE(run.Compare());
        SFileItemVector& other = heldSide ? run.Right : run.Left;
        SSyncItem* folder = static_cast<SSyncItem*>(other[0]);
        EXPECT_EQ(ACTION_EXCLUDED, folder->Action) << heldSide;
        for (SFileItem* child : *folder->Children) {
            EXPECT_EQ(ACTION_EXCLUDED, static_cast<SSyncItem*>(child)->Action) << heldSide;
            EXPECT_NE(COMPARE_ONE_SIDE_ONLY, static_cast<SSyncItem*>(child)->Result) << heldSide;
        }
        EXPECT_EQ(ACTION_EXCLUDED, static_cast<SSyncItem*>(folder->Children->at(1)->Children->at(0))->Action);
        EXPECT_EQ(ACTION_EXCLUDED, run.L(L"sub")->Action);
        EXPECT_EQ(ACTION_EXCLUDED, run.R(L"sub")->Action);
        // Not synced: a difference the view shows, counted once for the pair.
        EXPECT_EQ(run.L(L"sub")->DiffCount, run.Counters.DiffCount) << heldSide;
        EXPECT_LT(0, run.Counters.DiffCount) << heldSide;
        EXPECT_EQ(0, run.R(L"sub")->DiffCount) << heldSide;
    }
}

// A held-back item is never synced: every count above it says there is a
// difference left, once, whichever side held it back.
TEST(SyncCompareHeldBack, HeldBackItemsCountAsDifferencesOnEveryFolderAbove)
{
    struct SCase {
        const char* What;
        std::vector<SNode> Left, Right;
        int64_t Differences;  // at the top, in "deep" and in "deep\\deeper" (left folders)
    };
    const SNode longLeft = Held(File(L"long", 5, kBase + 9 * kSecond), HOLD_PATH_TOO_LONG);
    const SCase cases[] = {
        {"left only", {Folder(L"deep", {Folder(L"deeper", {longLeft})})}, {Folder(L"deep", {Folder(L"deeper")})}, 1},
        {"right only",
         {Folder(L"deep", {Folder(L"deeper")})},
         {Folder(L"deep", {Folder(L"deeper", {Held(File(L"long", 4, kBase), HOLD_PATH_TOO_LONG)})})},
         1},
        {"pair held on the left",
         {Folder(L"deep", {Folder(L"deeper", {longLeft})})},
         {Folder(L"deep", {Folder(L"deeper", {File(L"long", 4, kBase)})})},
         1},
        {"pair held on the right",
         {Folder(L"deep", {Folder(L"deeper", {File(L"long", 5, kBase + 9 * kSecond)})})},
         {Folder(L"deep", {Folder(L"deeper", {Held(File(L"long", 4, kBase), HOLD_PATH_TOO_LONG)})})},
         1},
        {"equal pair", {Folder(L"deep", {Folder(L"deeper", {Held(File(L"long", 4, kBase), HOLD_PATH_TOO_LONG)})})},
         {Folder(L"deep", {Folder(L"deeper", {File(L"long", 4, kBase)})})},
         0},
    };
    for (const SCase& c : cases) {
        CCompareRun run(c.Left, c.Right);
        ASSERT_TRUE(run.Compare()) << c.What;
        EXPECT_EQ(c.Differences, run.Counters.DiffCount) << c.What;
        EXPECT_EQ(c.Differences, run.L(L"deep")->DiffCount) << c.What;
        EXPECT_EQ(c.Differences, run.L(L"deep\\deeper")->DiffCount) << c.What;
        EXPECT_EQ(ACTION_EXCLUDED, (run.L(L"deep\\deeper\\long") ? run.L(L"deep\\deeper\\long")
                                                                    : run.R(L"deep\\deeper\\long"))->Action)
            << c.What;
    }
}

// Inside a folder on one side only, what the scan held back is a
// difference left undone even where an exception names it: the folder
// counts it, as a folder of both sides does.
TEST(SyncCompareHeldBack, AHeldItemInsideALonelyFolderIsADifferenceWhateverAnExceptionSays)
{
    CCompareRun run({Folder(L"new", {Held(File(L"a.tmp", 5), HOLD_PATH_TOO_LONG), File(L"b.txt"), File(L"c.tmp")})}, {});
    run.Task.Exceptions = {SException(L".tmp", false)};
    ASSERT_TRUE(run.Compare());
    EXPECT_EQ(1, run.L(L"new")->ExcludedCount) << "c.tmp alone is left out";
    EXPECT_EQ(2, run.L(L"new")->DiffCount) << "a.tmp and b.txt";
    EXPECT_EQ(2, run.Counters.DiffCount);
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"new\\a.tmp")->Action) << "and never acted on";
}

TEST(SyncCompareHeldBack, LinksTooLongPathsAndHeldItemsInsideLonelyFolders)
{
    CCompareRun run({Folder(L"link", {}, HOLD_LINK), Held(File(L"long", 5, kBase + 9 * kSecond), HOLD_PATH_TOO_LONG),
                     File(L"plain", 1)},
                    {File(L"long", 4, kBase), Folder(L"only-right", {File(L"x", 1), Folder(L"u", {}, HOLD_UNREADABLE)})});
    SetRules(run.Task, 1, 1, 1, 4);
    run.Task.DeleteType = 2;
    ASSERT_TRUE(run.Compare());
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"link")->Action);  // never created on the other side
    EXPECT_EQ(ACTION_EXCLUDED, run.L(L"long")->Action);
    EXPECT_EQ(ACTION_EXCLUDED, run.R(L"long")->Action);  // never overwritten
    EXPECT_EQ(ACTION_COPY_TO_RIGHT, run.L(L"plain")->Action);
    EXPECT_EQ(ACTION_DELETE_RIGHT, run.R(L"only-right")->Action);
    EXPECT_EQ(ACTION_EXCLUDED, run.R(L"only-right\\u")->Action);  // the apply passes over it
}

// --- the name index against the plain linear search ---

// The compare of names, results and matches done the plain way: a linear
// search of the other side's level for every item (no rules, no exceptions).
class CLinearReference {
public:
    void Compare(SFileItemVector& left, SFileItemVector& right)
    {
        Level(&left, &right, kSideLeft);
        Level(&right, &left, kSideRight);
    }

private:
    static void Level(SFileItemVector* items, SFileItemVector* others, uint8_t side)
    {
        if (!items)
            return;
        for (SFileItem* raw : *items) {
            SSyncItem* item = static_cast<SSyncItem*>(raw);
            Item(item, others, side);
            if (item->Result == COMPARE_BOTH_FOLDERS)
                Level(item->Children, item->Match->Children, side);
        }
    }
    static void Item(SSyncItem* item, SFileItemVector* others, uint8_t side)
    {
        const uint8_t otherSide = side == kSideLeft ? kSideRight : kSideLeft;
        item->Side = side;
        if (!item->IsFolder() && item->Result != COMPARE_NOT_COMPARED)
            return;
        SSyncItem* other = nullptr;
        if (others)
            for (SFileItem* candidate : *others)
                if (CompareStringOrdinal(candidate->Name.c_str(), -1, item->Name.c_str(), -1, TRUE) == CSTR_EQUAL) {
                    other = static_cast<SSyncItem*>(candidate);
                    break;
                }
        if (!other) {
            item->Result = COMPARE_ONE_SIDE_ONLY;
        } else if (item->IsFolder() && other->IsFolder()) {
            item->Result = other->Result = COMPARE_BOTH_FOLDERS;
            other->Side = otherSide;
            item->Match = other;
            other->Match = item;
        } else if (!item->IsFolder() && other->IsFolder()) {
            other->Result = item->Result = COMPARE_FILE_LEFT_FOLDER_RIGHT;
            other->Side = otherSide;
            item->Match = other;  // a conflict's two sides know each other
            other->Match = item;
        } else if (item->IsFolder()) {
            if (other->Result != COMPARE_NOT_COMPARED)
                return;
            other->Result = item->Result = COMPARE_FOLDER_LEFT_FILE_RIGHT;
            other->Side = otherSide;
            item->Match = other;
            other->Match = item;
        } else {
            other->Side = otherSide;
            const uint64_t a = item->LastWrite64(), b = other->LastWrite64();
            int8_t result = COMPARE_EQUAL;
            if (b < a)
                result = COMPARE_LEFT_NEWER;
            else if (b > a)
                result = COMPARE_RIGHT_NEWER;
            else if (b == a && other->Size != item->Size)
                result = other->Size > item->Size ? COMPARE_RIGHT_LARGER : COMPARE_LEFT_LARGER;
            item->Result = other->Result = result;
            item->Match = other;
            other->Match = item;
        }
    }
};

// Every item's place in its tree ("L/0/2"), so that two copies of a tree can
// be compared item by item.
void NamePlaces(SFileItemVector* items, const std::wstring& place, std::map<const SFileItem*, std::wstring>& places)
{
    if (!items)
        return;
    for (size_t i = 0; i < items->size(); ++i) {
        places[(*items)[i]] = place + L"/" + std::to_wstring(i);
        NamePlaces((*items)[i]->Children, place + L"/" + std::to_wstring(i), places);
    }
}

bool HeldForItsName(const SSyncItem* item)
{
    return item && (item->Hold == HOLD_CASE_PAIR || item->Hold == HOLD_SAME_NAME);
}

// Items whose name another item of their folder shares (any case), and
// their counterparts, are held back with everything below them; the linear
// search, which pairs them all the same, is asked only about the others.
void ExpectSameCompare(SFileItemVector* ours, SFileItemVector* reference,
                       std::map<const SFileItem*, std::wstring>& places, int round)
{
    if (!ours)
        return;
    for (size_t i = 0; i < ours->size(); ++i) {
        const SSyncItem* a = static_cast<SSyncItem*>((*ours)[i]);
        const SSyncItem* b = static_cast<SSyncItem*>((*reference)[i]);
        size_t sameName = 0;
        for (SFileItem* sibling : *ours)
            sameName += ToUpperText(sibling->Name) == ToUpperText(a->Name) ? 1 : 0;
        EXPECT_EQ(sameName > 1, HeldForItsName(a)) << round << " " << places[a];
        if (HeldForItsName(a) || HeldForItsName(a->Match)) {
            EXPECT_EQ(ACTION_EXCLUDED, a->Action) << round << " " << places[a];
            continue;
        }
        EXPECT_EQ(b->Result, a->Result) << round << " " << places[a];
        EXPECT_EQ(b->Side, a->Side) << round << " " << places[a];
        EXPECT_EQ(places[b->Match], places[a->Match]) << round << " " << places[a];
        ExpectSameCompare(a->Children, b->Children, places, round);
    }
}

// Names that differ only in case, files and folders mixed. Drawn from the
// first seven names, most levels hold two items of one name; drawn from all,
// many levels hold none, also below levels that do.
std::vector<SNode> RandomLevel(std::mt19937& random, int depth, int nameCount)
{
    const wchar_t* const names[] = {L"a", L"A", L"b", L"B", L"\u00E9", L"\u00C9", L"c", L"d", L"e", L"f",
                                    L"g", L"h", L"i", L"j", L"k", L"l", L"m", L"n", L"o", L"p"};
    std::vector<SNode> level;
    const int count = random() % 7;
    for (int i = 0; i < count; ++i) {
        const std::wstring name = names[random() % nameCount];
        if (depth < 3 && random() % 3 == 0)
            level.push_back(Folder(name, RandomLevel(random, depth + 1, nameCount)));
        else
            level.push_back(File(name, random() % 3, kBase + (random() % 3) * kSecond));
    }
    return level;
}

void ExpectSameAsTheLinearSearch(const std::vector<SNode>& left, const std::vector<SNode>& right, int round)
{
    CCompareRun ours(left, right);
    CCompareRun reference(left, right);
    ASSERT_TRUE(ours.Compare());
    CLinearReference().Compare(reference.Left, reference.Right);
    std::map<const SFileItem*, std::wstring> places;
    places[nullptr] = L"none";
    NamePlaces(&ours.Left, L"L", places);
    NamePlaces(&ours.Right, L"R", places);
    NamePlaces(&reference.Left, L"L", places);
    NamePlaces(&reference.Right, L"R", places);
    ExpectSameCompare(&ours.Left, &reference.Left, places, round);
    ExpectSameCompare(&ours.Right, &reference.Right, places, round);
}

TEST(SyncCompareIndex, SameResultsAndMatchesAsTheLinearSearch)
{
    // Two folders of one name on one side: both are held back with the
    // other side's folder, and nothing below them is compared.
    ExpectSameAsTheLinearSearch({Folder(L"x", {Folder(L"s", {File(L"f")})}), Folder(L"X", {Folder(L"s", {File(L"g")})})},
                                {Folder(L"x", {Folder(L"s", {File(L"f"), File(L"g")})})}, -1);
    ExpectSameAsTheLinearSearch({Folder(L"x", {Folder(L"s", {File(L"f"), File(L"g")})})},
                                {Folder(L"x", {Folder(L"s", {File(L"f")})}), Folder(L"X", {Folder(L"s", {File(L"g")})})}, -2);
    std::mt19937 random(12345);
    for (int round = 0; round < 600; ++round) {
        const int nameCount = round < 300 ? 7 : 20;
        const std::vector<SNode> left = RandomLevel(random, 0, nameCount);
        const std::vector<SNode> right = RandomLevel(random, 0, nameCount);
        ExpectSameAsTheLinearSearch(left, right, round);
    }
}

// --- counters and cancel ---

TEST(SyncCompareCounters, DifferencesBytesAndTotals)
{
    CCompareRun run({File(L"a", 10, kBase + 9 * kSecond), File(L"b", 5), Folder(L"sub", {File(L"c", 3), File(L"same", 7)})},
                    {File(L"a", 4, kBase), File(L"r", 6), Folder(L"sub", {File(L"same", 7), File(L"d", 2)})});
    ASSERT_TRUE(run.Compare());
    // a (newer), b (left only), r (right only), sub\c (left only), sub\d (right only)
    EXPECT_EQ(5, run.Counters.DiffCount);
    EXPECT_EQ(2, run.L(L"sub")->DiffCount);  // c, and d counted on the left folder of the pair as well
    EXPECT_EQ((10 - 4) + 5 + 3, run.Counters.BytesToRight);
    EXPECT_EQ(6 + 2, run.Counters.BytesToLeft);
    EXPECT_EQ(10 + 5 + 10, run.Counters.LeftTotal);
    EXPECT_EQ(4 + 6 + 9, run.Counters.RightTotal);
}

// A random tree level for the counts: files and folders, some of whose
// names an exception (".tmp") leaves out, and some held back by the scan.
std::vector<SNode> CountedLevel(std::mt19937& random, int depth)
{
    const wchar_t* const names[] = {L"a", L"b", L"c.tmp", L"d", L"e", L"f.tmp", L"g", L"h"};
    std::vector<SNode> level;
    std::set<std::wstring> taken;
    const int count = random() % 6;
    for (int i = 0; i < count; ++i) {
        const std::wstring name = names[random() % 8];
        if (!taken.insert(name).second)
            continue;
        SNode node = depth < 3 && random() % 3 == 0 ? Folder(name, CountedLevel(random, depth + 1))
                                                    : File(name, random() % 3, kBase + (random() % 3) * kSecond);
        if (random() % 20 == 0)
            node.Hold = node.Folder ? HOLD_UNREADABLE : HOLD_PATH_TOO_LONG;
        level.push_back(node);
    }
    return level;
}

// The other side of a level: most items again, some changed, some gone,
// some files made folders and folders files, and some new.
std::vector<SNode> OtherSide(std::mt19937& random, const std::vector<SNode>& level, int depth)
{
    std::vector<SNode> other;
    for (const SNode& node : level) {
        const int roll = random() % 20;
        if (roll < 3)
            continue;
        SNode copy = node;
        copy.Hold = random() % 20 == 0 ? (copy.Folder ? HOLD_UNREADABLE : HOLD_PATH_TOO_LONG) : HOLD_NONE;
        if (roll == 3)
            copy = node.Folder ? File(node.Name) : Folder(node.Name, CountedLevel(random, depth + 1));
        else if (node.Folder)
            copy.Children = OtherSide(random, node.Children, depth + 1);
        else if (roll < 8)
            copy.Time = kBase + (random() % 3) * kSecond, copy.Size = random() % 3;
        other.push_back(copy);
    }
    if (random() % 4 == 0) {
        std::set<std::wstring> taken;
        for (const SNode& node : other) taken.insert(node.Name);
        for (SNode& node : CountedLevel(random, depth))
            if (taken.insert(node.Name).second)
                other.push_back(node);
    }
    return other;
}

// The folders the compare counted (not those inside a folder it did not
// look into, on one side only or against a file), by their path.
void CountedFolders(SFileItemVector* items, const std::wstring& path, std::map<std::wstring, int64_t>& counts)
{
    if (!items)
        return;
    for (SFileItem* raw : *items) {
        const SSyncItem* item = static_cast<SSyncItem*>(raw);
        if (!item->IsFolder() || item->Result == COMPARE_NOT_COMPARED)
            continue;
        counts[path + item->Name.str()] = item->DiffCount;
        if (item->Result == COMPARE_BOTH_FOLDERS)
            CountedFolders(item->Children, path + item->Name.str() + L"\\", counts);
    }
}

// Counted again from the items, as after a change in the results, the
// differences are the compare's, folder by folder and in all: pairs, folders
// on one side, files against folders, exceptions, items held back.
TEST(SyncCompareCounters, CountedAgainFromTheItemsTheDifferencesAreTheCompares)
{
    std::mt19937 random(87);
    for (int round = 0; round < 1500; ++round) {
        const std::vector<SNode> left = CountedLevel(random, 0);
        CCompareRun run(left, OtherSide(random, left, 0));
        SetRules(run.Task, 1 + random() % 2, 1 + random() % 2, random() % 2 ? 1 : 3, random() % 2 ? 2 : 4);
        run.Task.DeleteType = random() % 2;
        run.Task.EmptyFolders = random() % 2 == 0;
        if (round % 3 != 0)
            run.Task.Exceptions = {SException(L".tmp", false)};
        ASSERT_TRUE(run.Compare());
        std::map<std::wstring, int64_t> compared;
        CountedFolders(&run.Left, L"L\\", compared);
        CountedFolders(&run.Right, L"R\\", compared);
        const int64_t total = run.Counters.DiffCount;

        RecountDifferences(run.Left, run.Right, run.Counters);
        std::map<std::wstring, int64_t> recounted;
        CountedFolders(&run.Left, L"L\\", recounted);
        CountedFolders(&run.Right, L"R\\", recounted);
        EXPECT_EQ(total, run.Counters.DiffCount) << round;
        EXPECT_EQ(compared, recounted) << round;
        if (HasFailure())
            return;
    }
}

TEST(SyncCompareCounters, CancelStopsTheCompare)
{
    CCompareRun run({File(L"a"), File(L"b")}, {File(L"a")});
    run.Engine.CancelEvent().Set();
    EXPECT_FALSE(run.Compare());
    EXPECT_EQ(COMPARE_NOT_COMPARED, run.L(L"a")->Result);
}

}  // namespace

// Names pair up exactly when ToUpperText maps them to the same text, whether
// plain ASCII or not, among many names of one folder (several slots of the
// name index taken, names that differ only in the last character).
TEST(SyncCompareNames, PairsNamesThatDifferOnlyInCase)
{
    struct SNamePair {
        const wchar_t* Left;
        const wchar_t* Right;
    };
    const SNamePair pairs[] = {
        {L"Report.TXT", L"report.txt"}, {L"a", L"A"},           {L"ab", L"ba"},
        {L"\x00C4pfel", L"\x00E4PFEL"}, {L"stra\x00DF" L"e", L"STRA\x00DF" L"E"},
        {L"\x0131x", L"Ix"},            {L"\x03A3igma", L"\x03C3IGMA"}, {L"x-1", L"X-2"},
        {L"", L""},
    };
    std::vector<SNode> left, right;
    for (int i = 0; i < 200; ++i) {  // fillers around the pairs
        left.push_back(File(L"filler " + std::to_wstring(i)));
        right.push_back(File(L"FILLER " + std::to_wstring(i)));
    }
    for (const SNamePair& pair : pairs) {
        left.push_back(File(std::wstring(L"p ") + pair.Left));
        right.push_back(File(std::wstring(L"P ") + pair.Right));
    }
    CCompareRun run(left, right);
    ASSERT_TRUE(run.Compare());
    for (const SNamePair& pair : pairs) {
        const std::wstring l = std::wstring(L"p ") + pair.Left, r = std::wstring(L"P ") + pair.Right;
        const bool same = ToUpperText(l) == ToUpperText(r);
        EXPECT_EQ(same ? run.R(r) : nullptr, run.L(l)->Match) << l << L" / " << r;
    }
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(run.R(L"FILLER " + std::to_wstring(i)), run.L(L"filler " + std::to_wstring(i))->Match);
}

// --- names one side cannot tell apart ---

namespace {

// How each kind of location tells names apart, as its documentation says:
// Windows folders, Dropbox and OneDrive ignore case; SFTP and FTP servers
// and Google Drive do not (Drive even lets a folder hold equal names).
struct SKindNames {
    uint8_t Kind;
    const char* Name;
    bool CaseSensitive;
    const wchar_t* Root;
};
const SKindNames kKindNames[] = {
    {LOCATION_LOCAL, "local", false, L"D:\\Data"},    {LOCATION_SFTP, "SFTP", true, L"/srv/data"},
    {LOCATION_FTP, "FTP", true, L"/pub/data"},        {LOCATION_GDRIVE, "Google Drive", true, L"/Data"},
    {LOCATION_DROPBOX, "Dropbox", false, L"/Data"},   {LOCATION_ONEDRIVE, "OneDrive", false, L"root:/Data"},
};

const wchar_t kNoKnownHosts[] = L"C:\\nonexistent\\known_hosts";

// A run's sides of those kinds: their connectors (owned here), roots and
// the task's location kinds.
struct SSideConnectors {
    SSideConnectors(CCompareRun& run, const SKindNames& left, const SKindNames& right)
        : Left(CreateCloudConnector(left.Kind, kNoKnownHosts)), Right(CreateCloudConnector(right.Kind, kNoKnownHosts))
    {
        run.LeftConnection = Left.get();
        run.RightConnection = Right.get();
        run.LeftRoot = left.Root;
        run.RightRoot = right.Root;
        run.Task.LeftKind = left.Kind;
        run.Task.RightKind = right.Kind;
    }
    std::unique_ptr<CCloud> Left;
    std::unique_ptr<CCloud> Right;
};

struct SNameRuleCase {
    const char* What;
    std::vector<SNode> Left;
    std::vector<SNode> Right;
    // Items ("L\\a", "R\\b\\c") held back when a side ignores case, and
    // when both tell case apart.
    std::set<std::wstring> HeldFolding;
    std::set<std::wstring> HeldExact;
    // Reports (one for each group of names) in either case.
    size_t ReportsFolding;
    size_t ReportsExact;
};

template <typename Visit>
void EachItem(SFileItemVector* items, const std::wstring& prefix, Visit visit)
{
    if (!items)
        return;
    for (SFileItem* raw : *items) {
        const std::wstring path = prefix + L"\\" + raw->Name.str();
        visit(path, static_cast<SSyncItem*>(raw));
        EachItem(raw->Children, path, visit);
    }
}

}  // namespace

// One rule for every pair of location kinds: names are paired without
// regard to case unless both sides tell case apart; entries of one folder
// whose names are then equal are held back with everything of their name
// on the other side, and each group is reported once, naming every path.
TEST(SyncCompareNameRules, NamesOneSideCannotTellApartAreHeldBackAndReportedOnce)
{
    const SNameRuleCase cases[] = {
        {"a case pair on the left, one of the name on the right",
         {File(L"Report.txt", 5, kBase + 3600 * kSecond), File(L"report.txt", 6)}, {File(L"REPORT.TXT", 7)},
         {L"L\\Report.txt", L"L\\report.txt", L"R\\REPORT.TXT"}, {}, 1, 0},
        {"a case pair on the right", {File(L"notes")}, {File(L"Notes"), File(L"NOTES")},
         {L"L\\notes", L"R\\Notes", L"R\\NOTES"}, {}, 1, 0},
        {"folders and what is in them",
         {Folder(L"Dir", {File(L"a")}), Folder(L"dir", {File(L"b")})}, {Folder(L"DIR", {File(L"c")})},
         {L"L\\Dir", L"L\\Dir\\a", L"L\\dir", L"L\\dir\\b", L"R\\DIR", L"R\\DIR\\c"}, {}, 1, 0},
        {"a file and a folder", {File(L"Doc"), Folder(L"doc", {File(L"x")})}, {},
         {L"L\\Doc", L"L\\doc", L"L\\doc\\x"}, {}, 1, 0},
        {"equal names, whatever the rule", {File(L"x.txt")}, {File(L"x.txt", 2), File(L"x.txt", 3)},
         {L"L\\x.txt", L"R\\x.txt"}, {L"L\\x.txt", L"R\\x.txt"}, 1, 1},
        {"a pair inside a folder on one side only", {Folder(L"only", {File(L"p"), File(L"P"), File(L"q")})}, {},
         {L"L\\only\\p", L"L\\only\\P"}, {}, 1, 0},
        {"three names of one group", {File(L"ab"), File(L"AB"), File(L"Ab")}, {},
         {L"L\\ab", L"L\\AB", L"L\\Ab"}, {}, 1, 0},
    };
    const std::wstring knownHosts = L"C:\\nonexistent\\known_hosts";
    for (const SKindNames& left : kKindNames) {
        for (const SKindNames& right : kKindNames) {
            const bool folding = !left.CaseSensitive || !right.CaseSensitive;
            for (const SNameRuleCase& c : cases) {
                SCOPED_TRACE(std::string(left.Name) + " to " + right.Name + ": " + c.What);
                CCompareRun run(c.Left, c.Right);
                const SSideConnectors connectors(run, left, right);
                ASSERT_TRUE(run.Compare());

                const std::set<std::wstring>& held = folding ? c.HeldFolding : c.HeldExact;
                auto check = [&](const std::wstring& path, SSyncItem* item) {
                    const bool expected = held.count(path) > 0;
                    EXPECT_EQ(expected, item->IsExcluded()) << path;
                };
                EachItem(&run.Left, L"L", check);
                EachItem(&run.Right, L"R", check);
                ASSERT_EQ(folding ? c.ReportsFolding : c.ReportsExact, run.Engine.Errors.size());
                for (const auto& report : run.Engine.Errors) {
                    EXPECT_EQ(0u, report.second);
                    // Every held entry of the reporting side is named, with its side's root.
                    size_t named = 0;
                    for (const std::wstring& path : held) {
                        const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
                        named += report.first.find(L"/" + name + L"\"") != std::wstring::npos ||
                                         report.first.find(L"\\" + name + L"\"") != std::wstring::npos
                                     ? 1
                                     : 0;
                    }
                    EXPECT_GE(named, 2u) << report.first;
                    EXPECT_TRUE(report.first.find(left.Root) != std::wstring::npos ||
                                report.first.find(right.Root) != std::wstring::npos)
                        << report.first;
                }
            }
            // Names that differ only in case between the sides are one item
            // where a side ignores case: the newer one is copied over the other.
            CCompareRun run({File(L"Notes.txt", 5, kBase + kSecond * 60)}, {File(L"notes.txt")});
            std::unique_ptr<CCloud> leftConnector(CreateCloudConnector(left.Kind, knownHosts));
            std::unique_ptr<CCloud> rightConnector(CreateCloudConnector(right.Kind, knownHosts));
            run.LeftConnection = leftConnector.get();
            run.RightConnection = rightConnector.get();
            ASSERT_TRUE(run.Compare());
            EXPECT_EQ(folding ? run.R(L"notes.txt") : nullptr, run.L(L"Notes.txt")->Match)
                << left.Name << " to " << right.Name;
            EXPECT_EQ(ACTION_COPY_TO_RIGHT, run.L(L"Notes.txt")->Action);
            EXPECT_EQ(folding ? ACTION_COPY_TO_RIGHT : ACTION_COPY_TO_LEFT, run.R(L"notes.txt")->Action);
        }
    }
}

// The report names every path in full; the results view tells why each
// item is held back.
TEST(SyncCompareNameRules, TheReportNamesEveryPath)
{
    CCompareRun run({Folder(L"sub", {File(L"Report.txt"), File(L"report.txt")})},
                    {File(L"x"), File(L"x"), File(L"X")});
    ASSERT_TRUE(run.Compare());
    ASSERT_EQ(2u, run.Engine.Errors.size());
    EXPECT_EQ(L"Not synced, names that differ only in case: \"D:\\Data\\sub\\Report.txt\" and "
              L"\"D:\\Data\\sub\\report.txt\"",
              run.Engine.Errors[0].first);
    EXPECT_EQ(L"Not synced, names that differ only in case: \"E:\\Copy\\x\", \"E:\\Copy\\x\" and "
              L"\"E:\\Copy\\X\"",
              run.Engine.Errors[1].first);
    EXPECT_EQ(ACTION_COPY_TO_RIGHT, run.L(L"sub")->Action);
    EXPECT_EQ(HOLD_CASE_PAIR, run.L(L"sub\\Report.txt")->Hold);
    EXPECT_EQ(HOLD_CASE_PAIR, run.R(L"x")->Hold);

    CCompareRun equal({File(L"x")}, {File(L"x"), File(L"x")});
    ASSERT_TRUE(equal.Compare());
    ASSERT_EQ(1u, equal.Engine.Errors.size());
    EXPECT_EQ(L"Not synced, equal names: \"E:\\Copy\\x\" and \"E:\\Copy\\x\"", equal.Engine.Errors[0].first);
    EXPECT_EQ(HOLD_SAME_NAME, equal.R(L"x")->Hold);
    EXPECT_EQ(HOLD_NONE, equal.L(L"x")->Hold);
    EXPECT_TRUE(equal.L(L"x")->IsExcluded());
}

// A file whose name the other side's scan takes for the program's own (a
// set-aside copy on a server, a temporary file on a server or a local folder)
// would be cleared up there once copied: it is held back on its side, never
// deleted there either, and reported once with its side's path.
TEST(SyncCompareNameRules, NamesTheOtherSideKeepsForTheProgramsOwnFilesAreHeldBack)
{
    const auto server = [](uint8_t kind) { return kind == LOCATION_SFTP || kind == LOCATION_FTP; };
    for (const SKindNames& left : kKindNames) {
        for (const SKindNames& right : kKindNames) {
            SCOPED_TRACE(std::string(left.Name) + " to " + right.Name);
            CCompareRun run({File(L"~qlm0123abcd.old.report.txt"), File(L"report.txt"), File(L"~qlm0123abcd.tmp"),
                             Folder(L"d", {File(L"~qlm89abcdef.old.gone.txt"), File(L"x")}),
                             Folder(L"~qlm01234567.old.f", {File(L"y")}), File(L"~qlm0123ABCD.old.a")},
                            {File(L"~qlm76543210.old.r.txt"), File(L"report.txt")});
            const SSideConnectors connectors(run, left, right);
            // Mirrors from either side that delete: a held file is still kept.
            SetRules(run.Task, ACTION_COPY_TO_RIGHT, ACTION_COPY_TO_RIGHT, ACTION_DELETE_LEFT, ACTION_DELETE_RIGHT);
            ASSERT_TRUE(run.Compare());

            const std::set<std::wstring> held = {
                server(right.Kind) ? L"L\\~qlm0123abcd.old.report.txt" : L"",
                server(right.Kind) ? L"L\\d\\~qlm89abcdef.old.gone.txt" : L"",
                server(right.Kind) || right.Kind == LOCATION_LOCAL ? L"L\\~qlm0123abcd.tmp" : L"",
                server(left.Kind) ? L"R\\~qlm76543210.old.r.txt" : L"",
            };
            auto check = [&](const std::wstring& path, SSyncItem* item) {
                EXPECT_EQ(held.count(path) > 0 ? HOLD_RESERVED_NAME : HOLD_NONE, item->Hold) << path;
                EXPECT_EQ(held.count(path) > 0, item->IsExcluded()) << path;
            };
            EachItem(&run.Left, L"L", check);
            EachItem(&run.Right, L"R", check);
            // Each named once, with its side's root.
            const std::wstring start = L"Not synced, a name the other side keeps for the program's own files: \"";
            size_t reports = 0;
            for (const std::wstring& path : held) {
                if (path.empty())
                    continue;
                ++reports;
                const std::wstring end = path.substr(path.find_last_of(L'\\') + 1) + L"\"";
                const std::wstring root = path[0] == L'L' ? left.Root : right.Root;
                size_t found = 0;
                for (const auto& error : run.Engine.Errors)
                    found += error.second == 0 && error.first.compare(0, start.size(), start) == 0 &&
                             error.first.find(root) == start.size() && error.first.size() >= end.size() &&
                             error.first.compare(error.first.size() - end.size(), end.size(), end) == 0;
                EXPECT_EQ(1u, found) << WideToUtf8(path);
            }
            EXPECT_EQ(reports, run.Engine.Errors.size());
        }
    }
}

// A file and a folder of one name are put right only between two local
// sides: elsewhere the compare gives them no action the apply would not do.
TEST(SyncCompareNameRules, FileAndFolderConflictsGetActionsOnlyBetweenLocalSides)
{
    for (const SKindNames& right : kKindNames) {
        SCOPED_TRACE(right.Name);
        CCompareRun run({File(L"x"), Folder(L"y", {File(L"in")})}, {Folder(L"x", {File(L"in")}), File(L"y")});
        std::unique_ptr<CCloud> connector(CreateCloudConnector(right.Kind, L"known_hosts"));
        run.RightConnection = connector.get();
        ASSERT_TRUE(run.Compare());
        const uint8_t expected = right.Kind == LOCATION_LOCAL ? ACTION_COPY_TO_RIGHT : ACTION_NONE;
        EXPECT_EQ(expected, run.L(L"x")->Action);
        EXPECT_EQ(expected, run.L(L"y")->Action);
        EXPECT_EQ(ACTION_NONE, run.R(L"x")->Action);
        EXPECT_EQ(ACTION_NONE, run.R(L"y")->Action);
        EXPECT_EQ(COMPARE_FILE_LEFT_FOLDER_RIGHT, run.L(L"x")->Result);
    }
}
