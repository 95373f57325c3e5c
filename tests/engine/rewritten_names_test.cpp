// Names that plain Win32 path parsing rewrites (a trailing space or dot of
// the last part, a trailing dot of a folder on the way): every engine step
// acts on exactly the file that was listed, or reports an error and leaves
// everything else as it was. Each case also holds the name the parsing would
// turn it into, with other content, so acting on the wrong file shows. The
// trees are made and read from the Linux side.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "Backup.h"
#include "DirWatcher.h"
#include "LinuxTree.h"
#include "Organize.h"
#include "QueuedEngine.h"
#include "SyncRunner.h"
#include "ZipTestReader.h"

namespace {

using qlmtest::CLinuxArea;
using qlmtest::LinuxTree;
using qlmtest::SLinuxEntry;
using qlmtest::Utf8;

const int64_t kTime = 1400000000;  // 2014
const int64_t kHour = 3600;

// The rewritten name, and the name plain parsing makes of it.
struct SNameCase {
    const wchar_t* Name;
    const wchar_t* Plain;
};
const SNameCase kNames[] = {
    {L"k.txt ", L"k.txt"},            // trailing space
    {L"d.txt.", L"d.txt"},            // trailing dot
    {L"b.txt .", L"b.txt"},           // both
    {L"s.txt. . ", L"s.txt"},         // several
    {L"f.\\x.txt", L"f\\x.txt"},      // a folder on the way
    {L"g. \\y.txt ", L"g. \\y.txt"},  // both on the way and at the end
};

std::string Label(const SNameCase& c) { return "case \"" + Utf8(c.Name) + "\""; }

class RewrittenNamesTest : public ::testing::Test {
protected:
    // A sync between area\L and area\R with mirror rules.
    struct SMirror {
        CLinuxArea Area;
        CSyncRunner Sync{Area / L"L", Area / L"R"};
        SMirror()
        {
            Sync.task.RuleNewerLeft = ACTION_COPY_TO_RIGHT;
            Sync.task.RuleNewerRight = ACTION_COPY_TO_RIGHT;
            Sync.task.RuleOnlyLeft = ACTION_COPY_TO_RIGHT;
            Sync.task.RuleOnlyRight = ACTION_DELETE_RIGHT;
        }
    };
};

SSyncItem* FindItem(const SFileItemVector& items, const std::wstring& relative)
{
    const size_t slash = relative.find(L'\\');
    const std::wstring name = relative.substr(0, slash);
    for (SFileItem* item : items) {
        if (item->Name != name)
            continue;
        if (slash == std::wstring::npos)
            return static_cast<SSyncItem*>(item);
        return item->Children ? FindItem(*item->Children, relative.substr(slash + 1)) : nullptr;
    }
    return nullptr;
}

TEST_F(RewrittenNamesTest, ListedAndComparedByTheirContentWithTheRightCrc)
{
    for (const SNameCase& c : kNames) {
        SMirror m;
        m.Sync.task.CompareCRC = true;
        // Same size and time on both sides; only the CRC tells the rewritten
        // pair apart, and only when it reads the right files.
        ASSERT_TRUE(m.Area.Write({{L"L\\" + std::wstring(c.Name), "left N", false, kTime},
                                  {L"R\\" + std::wstring(c.Name), "rght N", false, kTime},
                                  {L"L\\" + std::wstring(c.Plain), "same content", false, kTime},
                                  {L"R\\" + std::wstring(c.Plain), "same content", false, kTime}}));
        m.Sync.Compare();
        SSyncItem* item = FindItem(m.Sync.Items(), c.Name);
        SSyncItem* plain = FindItem(m.Sync.Items(), c.Plain);
        ASSERT_TRUE(item && plain) << Label(c);
        EXPECT_EQ(6, item->Size) << Label(c);
        EXPECT_EQ(COMPARE_CRC_DIFFERENT, item->Result) << Label(c);
        EXPECT_EQ(COMPARE_EQUAL, plain->Result) << Label(c);
        EXPECT_TRUE(m.Sync.Errors().empty()) << Label(c);
    }
}

TEST_F(RewrittenNamesTest, CopiedDeletedAndKeptInTheOldVersionsFolderAsThemselves)
{
    for (const SNameCase& c : kNames) {
        const std::wstring name = c.Name, plain = c.Plain;
        // Copied: only on the left.
        {
            SMirror m;
            ASSERT_TRUE(m.Area.Write({{L"L\\" + name, "left only", false, kTime},
                                      {L"L\\" + plain, "plain", false, kTime},
                                      {L"R\\" + plain, "plain", false, kTime}}));
            m.Sync.RunAll();
            LinuxTree right = m.Area.Read(L"R");
            EXPECT_EQ(m.Area.Read(L"L"), right) << Label(c);
            EXPECT_EQ("left only", right[name]) << Label(c);
            EXPECT_TRUE(m.Sync.Errors().empty()) << Label(c);
        }
        // Deleted: only on the right, and the rules delete it.
        {
            SMirror m;
            m.Sync.task.DeleteType = kDeleteFinally;
            ASSERT_TRUE(m.Area.Write({{L"L\\" + plain, "plain", false, kTime},
                                      {L"R\\" + plain, "plain", false, kTime},
                                      {L"R\\" + name, "extra", false, kTime, true}}));
            m.Sync.RunAll();
            LinuxTree right = m.Area.Read(L"R");
            EXPECT_EQ(m.Area.Read(L"L"), right) << Label(c);
            EXPECT_EQ("plain", right[plain]) << Label(c);
            EXPECT_TRUE(m.Sync.Errors().empty()) << Label(c);
        }
        // Replaced, the old version moved into "~fr_old" under its own name.
        {
            SMirror m;
            m.Sync.task.MoveToOld = true;
            ASSERT_TRUE(m.Area.Write({{L"L\\" + name, "newer", false, kTime + kHour},
                                      {L"R\\" + name, "older", false, kTime},
                                      {L"L\\" + plain, "plain", false, kTime},
                                      {L"R\\" + plain, "plain", false, kTime}}));
            m.Sync.RunAll();
            LinuxTree right = m.Area.Read(L"R");
            EXPECT_EQ("newer", right[name]) << Label(c);
            EXPECT_EQ("plain", right[plain]) << Label(c);
            const size_t slash = name.rfind(L'\\');
            const std::wstring folder = slash == std::wstring::npos ? L"" : name.substr(0, slash + 1);
            const std::wstring old = folder + L"~fr_old\\" + name.substr(slash + 1);
            EXPECT_EQ("older", right[old]) << Label(c);
            const size_t plainSlash = plain.rfind(L'\\');
            const std::wstring plainFolder = plainSlash == std::wstring::npos ? L"" : plain.substr(0, plainSlash + 1);
            EXPECT_EQ(0u, right.count(plainFolder + L"~fr_old\\" + plain.substr(plainSlash + 1))) << Label(c);
            EXPECT_TRUE(m.Sync.Errors().empty()) << Label(c);
        }
    }
}

TEST_F(RewrittenNamesTest, TheRecycleBinRefusesThemWithAnErrorAndTouchesNothing)
{
    // One bin for the whole test: the shell may keep the first place it found.
    CLinuxArea home;
    ASSERT_TRUE(home.Write({{L"xdg", "", true}}));
    _putenv(("XDG_DATA_HOME=" + home.UnixPath() + "/xdg").c_str());
    size_t binned = 0;
    for (const SNameCase& c : kNames) {
        SMirror m;
        m.Sync.task.DeleteType = kDeleteToRecycleBin;
        const std::wstring ordinary = L"ordinary-" + std::to_wstring(binned) + L".txt";
        ASSERT_TRUE(m.Area.Write({{L"L\\" + std::wstring(c.Plain), "plain", false, kTime},
                                  {L"R\\" + std::wstring(c.Plain), "plain", false, kTime},
                                  {L"R\\" + std::wstring(c.Name), "extra", false, kTime},
                                  {L"R\\" + ordinary, "goes to the bin", false, kTime}}));
        const LinuxTree left = m.Area.Read(L"L");
        m.Sync.RunAll();
        LinuxTree right = m.Area.Read(L"R");
        EXPECT_EQ("extra", right[c.Name]) << Label(c);
        EXPECT_EQ("plain", right[c.Plain]) << Label(c);
        EXPECT_EQ(0u, right.count(ordinary)) << Label(c);
        EXPECT_EQ(left, m.Area.Read(L"L")) << Label(c);
        std::vector<std::wstring> expected = {L"error " + std::to_wstring(ERROR_INVALID_NAME) + L" R\\" + c.Name};
        // A folder that exists on the right only keeps what could not go.
        const std::wstring name = c.Name, plain = c.Plain;
        const std::wstring folder = name.substr(0, name.find(L'\\'));
        if (name.find(L'\\') != std::wstring::npos && folder != plain.substr(0, plain.find(L'\\')))
            expected.push_back(L"error " + std::to_wstring(ERROR_DIR_NOT_EMPTY) + L" R\\" + folder);
        EXPECT_EQ(expected, m.Sync.Errors()) << Label(c);
        const LinuxTree bin = home.Read(L"xdg\\Trash\\files");
        EXPECT_EQ("goes to the bin", bin.count(ordinary) ? bin.at(ordinary) : "") << Label(c);
        EXPECT_EQ(++binned, bin.size()) << Label(c);
    }
}

// An engine driven as its tab drives it, with every error it reports kept.
template <typename Engine>
class CWaitedEngine : public CQueuedEngine<Engine> {
public:
    ~CWaitedEngine() override { this->StopWorker(); }
    STaskJob* Job(int32_t kind, const std::wstring& path, bool asRoot = false)
    {
        auto* job = new STaskJob(kind);
        job->Path = path;
        job->AsRoot = asRoot;
        return job;
    }
    void OnError(const std::wstring& text, DWORD code) override
    {
        Errors.push_back(text + L" " + std::to_wstring(code));
    }
    std::vector<std::wstring> Errors;
};

TEST_F(RewrittenNamesTest, OrganizedAsThemselves)
{
    for (const SNameCase& c : kNames) {
        CLinuxArea area;
        CWaitedEngine<COrganize> organize;
        organize.AddRule(L"txt", 0, L"Texts", area / L"Texts");
        ASSERT_TRUE(area.Write({{L"S\\" + std::wstring(c.Name), "rewritten", false, kTime},
                                {L"S\\" + std::wstring(c.Plain), "plain", false, kTime}}));
        ASSERT_EQ(JOB_RESULT_OK, organize.Queue(organize.Job(0, area / L"S")));
        ASSERT_EQ(JOB_RESULT_OK, organize.Queue(organize.Job(kOrganizeMoveJob, area / L"S")));
        EXPECT_TRUE(organize.Errors.empty()) << Label(c);
        // Only names that end in ".txt" have the extension; the others stay,
        // unless their folder goes as a whole.
        const std::wstring name = c.Name;
        const bool moves = (name.size() > 4 && name.compare(name.size() - 4, 4, L".txt") == 0) ||
                           name.find(L'\\') != std::wstring::npos;
        LinuxTree texts = area.Read(L"Texts"), source = area.Read(L"S");
        EXPECT_EQ("plain", texts[c.Plain]) << Label(c);
        EXPECT_EQ("rewritten", (moves ? texts : source)[c.Name]) << Label(c);
        EXPECT_EQ(0u, (moves ? source : texts).count(c.Name)) << Label(c);
    }
}

TEST_F(RewrittenNamesTest, BackedUpIntoFoldersAndArchivesAsThemselves)
{
    for (const SNameCase& c : kNames) {
        for (bool compress : {false, true}) {
            CLinuxArea area;
            SBackupTask task;
            task.Compress = compress;
            CWaitedEngine<CBackup> backup;
            backup.Task = &task;
            ASSERT_TRUE(area.Write({{L"S\\" + std::wstring(c.Name), "rewritten", false, kTime},
                                    {L"S\\" + std::wstring(c.Plain), "plain", false, kTime}}));
            // One scan and one copy pass, as the backup tab runs them.
            backup.Sources = {area / L"S"};
            backup.Destinations = {area / L"D"};
            EXPECT_EQ(JOB_RESULT_OK, backup.Queue(backup.Job(0, area / L"S", true)));
            backup.TargetPath = area / L"D";
            EXPECT_EQ(JOB_RESULT_OK, backup.Queue(backup.Job(kBackupCopyJob, L"")));
            EXPECT_TRUE(backup.Errors.empty()) << Label(c);
            if (!compress) {
                LinuxTree copy = area.Read(L"D\\S");
                EXPECT_EQ("rewritten", copy[c.Name]) << Label(c);
                EXPECT_EQ("plain", copy[c.Plain]) << Label(c);
                continue;
            }
            std::map<std::string, std::string> entries;
            for (const auto& entry : qlmtest::ReadArchive(area / L"D.zip"))
                entries[entry.Name] = entry.Data;
            auto entryName = [](const std::wstring& relative) {
                std::string name = Utf8(L"S\\" + relative);
                for (char& ch : name)
                    if (ch == '\\')
                        ch = '/';
                return name;
            };
            EXPECT_EQ("rewritten", entries[entryName(c.Name)]) << Label(c);
            EXPECT_EQ("plain", entries[entryName(c.Plain)]) << Label(c);
        }
    }
}

TEST_F(RewrittenNamesTest, AWatchedFolderIsTheOneOfThatName)
{
    for (const wchar_t* folder : {L"w.", L"w ", L"w. ."}) {
        CLinuxArea area;
        ASSERT_TRUE(area.Write({{folder, "", true}, {L"w", "", true}}));
        SDirWatcher watcher;
        ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(area / folder, 1));
        // A change in the folder of the plain name first, then in the watched one.
        ASSERT_TRUE(area.Write({{L"w\\beside.txt", "beside", false, kTime}}));
        ASSERT_TRUE(area.Write({{std::wstring(folder) + L"\\inside.txt", "inside", false, kTime}}));
        std::vector<SDirEvent> events, batch;
        const std::wstring inside = area / (std::wstring(folder) + L"\\inside.txt");
        auto seen = [&](const std::wstring& path) {
            for (const SDirEvent& event : events)
                if (event.Path == path)
                    return true;
            return false;
        };
        for (DWORD start = GetTickCount(); GetTickCount() - start < 5000 && !seen(inside);) {
            watcher.RunWatchLoop(batch);
            events.insert(events.end(), batch.begin(), batch.end());
        }
        EXPECT_TRUE(seen(inside)) << Utf8(folder);
        for (const SDirEvent& event : events)
            EXPECT_EQ(std::wstring::npos, event.Path.find(L"beside")) << Utf8(folder);
    }
}

}  // namespace
