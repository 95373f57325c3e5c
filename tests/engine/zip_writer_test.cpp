// The ZIP writer: archives are read back by a small reader that follows the
// central directory and decodes entries with zlib.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TextConvert.h"
#include "ZipTestReader.h"
#include "ZipWriter.h"

namespace {

using qlmtest::ReadArchive;
using qlmtest::SReadEntry;

// Compressible text that depends on n alone. Whole lines are added until n is reached and then
// cut, so it may end within a line, and a shorter text is the start of a longer one.
std::string LineText(size_t n)
{
    std::string s;
    for (int i = 0; s.size() < n; i++) s += "line " + std::to_string(i % 977) + " of the backup\r\n";
    s.resize(n);
    return s;
}

// Bytes that hardly compress. The sequence of std::mt19937 is fixed by the standard, so the same
// seed gives the same content on every run.
std::string Random(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = (char)rng();
    return s;
}

struct SZipWriterTest : ::testing::Test {
    qlmtest::TempDir Dir;
    // Initialised from Dir, so it has to stay declared after it.
    std::wstring Archive = Dir / L"out.zip";

    // Creates an input file in the test's folder and returns its path. A failed write is recorded
    // as a test failure, but the path is returned all the same.
    std::wstring Source(const std::wstring& name, const std::string& content)
    {
        std::wstring path = Dir / name;
        EXPECT_TRUE(qlmtest::WriteFileBytes(path, content));
        return path;
    }
};

// A progress callback whose nonzero result stops the addition, which then returns ZIP_STOPPED.
int StopAtOnce(const uint64_t*, const uint64_t*, void*) { return 1; }

// Lets the addition go on and counts its calls in the int that data points to; the amount done may
// not exceed the total.
int CountCalls(const uint64_t* total, const uint64_t* done, void* data)
{
    EXPECT_LE(*done, *total);
    ++*(int*)data;
    return 0;
}

}  // namespace

TEST_F(SZipWriterTest, EmptyArchiveIsTheEndRecordAlone)
{
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    ASSERT_NE(nullptr, zip);
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Archive, bytes));
    // The record has 22 bytes: the signature and 18 zeros, since the entry counts, the size and
    // offset of the directory and the comment length are all 0.
    EXPECT_EQ(std::string("PK\x05\x06", 4) + std::string(18, '\0'), bytes);
}

TEST_F(SZipWriterTest, FilesAndFoldersReadBackExactly)
{
    // std::map sorts by name, so docs/a.txt is added first and becomes entries[1], after the
    // folder.
    std::map<std::string, std::string> contents = {
        {"docs/a.txt", LineText(200000)}, {"docs/empty.txt", ""}, {"noise.bin", Random(300000, 1)}, {"one.txt", "1"}};
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    ASSERT_NE(nullptr, zip);
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFolder(zip, L"docs"));
    int n = 0;
    for (auto& c : contents) {
        // Widening byte by byte is right only because these names are ASCII.
        std::wstring wide(c.first.begin(), c.first.end());
        // The source files have plain numbers as names: the name in the archive is given
        // separately and need not match the path on disk.
        std::wstring source = Source(std::to_wstring(n++), c.second);
        std::replace(wide.begin(), wide.end(), L'/', L'\\');  // backslashes become slashes
        EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, wide.c_str(), source.c_str(), nullptr, nullptr));
    }
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));

    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(5u, entries.size());
    EXPECT_EQ("docs/", entries[0].Name);
    EXPECT_EQ(0, entries[0].Method);
    // The upper half is a Unix mode, 0x41C0 or octal 040700: a folder open to its owner alone. The
    // low 0x10 is the Windows folder attribute.
    EXPECT_EQ(0x41C00010u, entries[0].External);
    for (size_t i = 1; i < entries.size(); i++) {
        EXPECT_EQ(contents[entries[i].Name], entries[i].Data) << entries[i].Name;
        // The empty file and the random one are deflated too: the method does not change when
        // compression gains nothing.
        EXPECT_EQ(8, entries[i].Method);
        EXPECT_EQ(2, entries[i].Flags);
        // 0x8180 is octal 100600, a regular file that its owner may read and write.
        EXPECT_EQ(0x81800000u, entries[i].External & 0xFFFF0000u);
    }
    // The 200000 bytes of docs/a.txt have to shrink below 40000, which shows that the data is
    // really compressed.
    EXPECT_LT(entries[1].CompressedSize, 200000u / 5);
}

TEST_F(SZipWriterTest, ArchiveExtensionsAreStoredWhateverTheirCase)
{
    // Only the last extension decides: "h.zip.txt" is deflated, and so is "zip", which has no dot.
    // Method 0 is stored, 8 is deflated.
    struct { const wchar_t* Name; uint16_t Method; } cases[] = {
        {L"photo.ZIP", 0}, {L"a.z", 0}, {L"b.Zoo", 0}, {L"c.arc", 0}, {L"d.LZH", 0}, {L"e.arj", 0},
        {L"f.gz", 0}, {L"g.tgz", 0}, {L"h.zip.txt", 8}, {L"zip", 8}, {L"i.7z", 8}, {L"j.gzip", 8}};
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    std::wstring source = Source(L"src", LineText(5000));
    for (auto& c : cases) EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, c.Name, source.c_str(), nullptr, nullptr));
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(sizeof cases / sizeof *cases, entries.size());
    for (size_t i = 0; i < entries.size(); i++) {
        EXPECT_EQ(cases[i].Method, entries[i].Method) << entries[i].Name;
        // Flag value 2 goes with deflated entries; stored ones have 0.
        EXPECT_EQ(cases[i].Method == 8 ? 2 : 0, entries[i].Flags) << entries[i].Name;
        EXPECT_EQ(LineText(5000), entries[i].Data);
    }
}

// Both spellings come out as "a/b/": backslashes turn into slashes and one slash ends the name.
// The writer neither merges equal names nor adds an entry for the parent "a/".
TEST_F(SZipWriterTest, FolderAddedTwiceGivesTwoEntries)
{
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFolder(zip, L"a\\b"));
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFolder(zip, L"a/b/"));
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("a/b/", entries[0].Name);
    EXPECT_EQ("a/b/", entries[1].Name);
}

TEST_F(SZipWriterTest, NonAsciiNamesAreMarkedUtf8)
{
    std::wstring source = Source(L"src", "x");
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, L"R\u00e9sum\u00e9 \u65e5\u672c.txt", source.c_str(), nullptr, nullptr));
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, L"plain.txt", source.c_str(), nullptr, nullptr));
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFolder(zip, L"\u00c4rger"));
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ("R\xc3\xa9sum\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.txt", entries[0].Name);
    // Bit 0x0800 marks a name in UTF-8, and 2 comes from deflating. The ASCII name goes without
    // the first, the stored folder without the second.
    EXPECT_EQ(0x0802, entries[0].Flags);
    EXPECT_EQ(0x0002, entries[1].Flags);
    EXPECT_EQ(0x0800, entries[2].Flags);
}

// Each refused addition has to leave the archive open and intact: of all the attempts only the
// name of 259 bytes ends up as an entry.
TEST_F(SZipWriterTest, RefusesWhatTheFormatCannotHold)
{
    std::wstring source = Source(L"src", "x");
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    EXPECT_EQ(ZIP_EMPTY_NAME, ZipArchiveAddFile(zip, L"", source.c_str(), nullptr, nullptr));
    EXPECT_EQ(ZIP_EMPTY_NAME, ZipArchiveAddFolder(zip, L""));
    std::wstring longName(260, L'n');  // 260 UTF-8 bytes: one more than fits
    EXPECT_EQ(ZIP_TOO_LARGE, ZipArchiveAddFile(zip, longName.c_str(), source.c_str(), nullptr, nullptr));
    // Read directly after the call, before another system call can replace the value.
    EXPECT_EQ((DWORD)ERROR_FILENAME_EXCED_RANGE, GetLastError());
    // The limit counts encoded bytes, not characters: 130 characters alone would be well within
    // it.
    std::wstring wideName(130, L'\u00e9');  // 260 bytes in UTF-8
    EXPECT_EQ(ZIP_TOO_LARGE, ZipArchiveAddFile(zip, wideName.c_str(), source.c_str(), nullptr, nullptr));
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, std::wstring(259, L'n').c_str(), source.c_str(), nullptr, nullptr));

    // A file of 4 GiB (sparse) does not fit a 32-bit size.
    std::wstring huge = Dir / L"huge.bin";
    HANDLE h = CreateFileW(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    LARGE_INTEGER size;
    // 2^32, one more than the largest size that 32 bits can hold, 0xFFFFFFFF.
    size.QuadPart = 0x100000000LL;
    ASSERT_TRUE(SetFilePointerEx(h, size, nullptr, FILE_BEGIN) && SetEndOfFile(h));
    // The file was opened without sharing, so while this handle is open the writer could not read
    // it, and the error would be another one.
    CloseHandle(h);
    EXPECT_EQ(ZIP_TOO_LARGE, ZipArchiveAddFile(zip, L"huge.bin", huge.c_str(), nullptr, nullptr));
    EXPECT_EQ((DWORD)ERROR_FILE_TOO_LARGE, GetLastError());

    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    ASSERT_EQ(1u, ReadArchive(Archive).size());
}

TEST_F(SZipWriterTest, RefusesTheEntryPastTheSixteenBitCount)
{
    std::wstring source = Source(L"src", "x");
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    ASSERT_NE(nullptr, zip);
    // 65534 folders and the file after them make 65535 entries, the largest 16-bit count. Folders
    // need no source to read, and the assertion ends the loop at the first failure.
    for (int i = 0; i < 65534; i++) ASSERT_EQ(ZIP_OK, ZipArchiveAddFolder(zip, std::to_wstring(i).c_str())) << i;
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, L"last.txt", source.c_str(), nullptr, nullptr));
    EXPECT_EQ(ZIP_TOO_LARGE, ZipArchiveAddFolder(zip, L"one more"));
    EXPECT_EQ(ZIP_TOO_LARGE, ZipArchiveAddFile(zip, L"one more.txt", source.c_str(), nullptr, nullptr));
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(65535u, entries.size());
    // The last entry accepted has to be whole, in spite of the two refusals after it.
    EXPECT_EQ("last.txt", entries.back().Name);
    EXPECT_EQ("x", entries.back().Data);
}

TEST_F(SZipWriterTest, SourcesThatCannotBeOpenedLeaveTheArchiveUsable)
{
    std::wstring busy = Source(L"busy.txt", LineText(1000));
    std::wstring good = Source(L"good.txt", LineText(3000));
    // This handle has write access, so an opening that does not share writing fails while it is
    // open. It is closed only after the additions.
    HANDLE writer = CreateFileW(busy.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writer);
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, L"first.txt", good.c_str(), nullptr, nullptr));
    EXPECT_EQ(ZIP_CANNOT_OPEN, ZipArchiveAddFile(zip, L"busy.txt", busy.c_str(), nullptr, nullptr));
    EXPECT_EQ(ZIP_CANNOT_OPEN, ZipArchiveAddFile(zip, L"missing.txt", (Dir / L"missing").c_str(), nullptr, nullptr));
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, L"second.txt", good.c_str(), nullptr, nullptr));
    CloseHandle(writer);
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    // Two entries prove that neither failed source left a trace in the directory.
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("second.txt", entries[1].Name);
}

TEST_F(SZipWriterTest, StoppedFileLeavesNoEntryAndLaterOffsetsStayRight)
{
    std::wstring big = Source(L"big.txt", LineText(2000000));
    std::wstring small = Source(L"small.txt", LineText(10000));
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    int calls = 0;
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, L"before.txt", small.c_str(), CountCalls, &calls));
    // Shows that the callback really is called; otherwise the stop below would test nothing.
    EXPECT_GT(calls, 0);
    // The file is large, so the stop comes long before its end, and the writer has to take back
    // what it began.
    EXPECT_EQ(ZIP_STOPPED, ZipArchiveAddFile(zip, L"big.txt", big.c_str(), StopAtOnce, nullptr));
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, L"after.txt", small.c_str(), nullptr, nullptr));
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    // The reader finds entries by the offsets in the central directory, so an offset that was off
    // after the stopped file would spoil the data of after.txt.
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("after.txt", entries[1].Name);
    EXPECT_EQ(LineText(10000), entries[1].Data);
}

TEST_F(SZipWriterTest, PreviousArchiveSurvivesUntilTheNewOneIsClosed)
{
    std::wstring source = Source(L"src", LineText(100));
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    ZipArchiveAddFile(zip, L"old.txt", source.c_str(), nullptr, nullptr);
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::string old;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Archive, old));

    // Opens the same path again. The old archive has to stay the same byte for byte while the new
    // one is built and after it is discarded; only a successful close replaces it.
    zip = ZipArchiveOpen(Archive.c_str());
    ZipArchiveAddFile(zip, L"new.txt", source.c_str(), nullptr, nullptr);
    std::string during;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Archive, during));
    EXPECT_EQ(old, during);
    // Ends the handle in place of a close, so a new archive has to be opened for the next part.
    ZipArchiveDiscard(zip);
    std::string after;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Archive, after));
    EXPECT_EQ(old, after);

    zip = ZipArchiveOpen(Archive.c_str());
    ZipArchiveAddFile(zip, L"new.txt", source.c_str(), nullptr, nullptr);
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("new.txt", entries[0].Name);

    // No temporary file stays behind.
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((Dir / L"*.tmp").c_str(), &fd);
    // FindFirstFileW returns this value when no name matches.
    EXPECT_EQ(INVALID_HANDLE_VALUE, find);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

TEST_F(SZipWriterTest, ArchiveInAMissingFolderCannotBeCreated)
{
    // Cleared first, so that a nonzero value afterwards comes from the failed opening and not from
    // an earlier call.
    SetLastError(0);
    EXPECT_EQ(nullptr, ZipArchiveOpen((Dir / L"missing\\out.zip").c_str()));
    EXPECT_NE(0u, GetLastError());
}

TEST_F(SZipWriterTest, AttributesTellReadOnlyAndExecutableFiles)
{
    // A minimal PE file: "MZ", at byte 60 the offset of "PE\0\0".
    std::string exe(200, '\0');
    // The offset is a little-endian 32-bit number: byte 60 holds 0x80 and the next three are zero,
    // which gives 128. The cast is needed because 128 does not fit a signed char.
    exe[0] = 'M', exe[1] = 'Z', exe[60] = (char)128;
    std::memcpy(&exe[128], "PE\0\0", 4);
    std::wstring program = Source(L"tool.exe", exe);
    std::string notExe = exe;
    // Turns "PE" into "PX". The extension and "MZ" alone then must not mark the file as
    // executable.
    notExe[129] = 'X';
    std::wstring other = Source(L"other.exe", notExe);
    std::wstring readOnly = Source(L"ro.txt", "read only");
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    ZipArchiveAddFile(zip, L"tool.exe", program.c_str(), nullptr, nullptr);
    ZipArchiveAddFile(zip, L"other.exe", other.c_str(), nullptr, nullptr);
    ZipArchiveAddFile(zip, L"ro.txt", readOnly.c_str(), nullptr, nullptr);
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    // Windows refuses to delete a read-only file, so the attribute is taken off again before the
    // folder is cleaned up.
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(3u, entries.size());
    // The upper half is the Unix mode: 0x81C0 is octal 100700 with the execute right, 0x8180 is
    // 100600, and 0x8100 is 100400 for the read-only file.
    EXPECT_EQ(0x81C0u, entries[0].External >> 16);
    EXPECT_EQ(0x8180u, entries[1].External >> 16);
    EXPECT_EQ(0x8100u, entries[2].External >> 16);
    EXPECT_EQ((uint32_t)(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), entries[2].External & 0xDF);  // archive bit aside
}

TEST_F(SZipWriterTest, DosTimeIsTheLocalLastWriteTime)
{
    std::wstring source = Source(L"src", "t");
    // The fields are year, month, day of week, day, hour, minute, second and milliseconds: 15 July
    // 2024, 13:45:30. The day of week is ignored in the conversion, so 0 will do.
    SYSTEMTIME utc = {2024, 7, 0, 15, 13, 45, 30, 0};
    FILETIME ft;
    SystemTimeToFileTime(&utc, &ft);
    HANDLE h = CreateFileW(source.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
    SYSTEMTIME local;
    // The expected value is computed in the machine's own zone, so the test does not depend on
    // which one that is.
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);

    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    ZipArchiveAddFile(zip, L"t", source.c_str(), nullptr, nullptr);
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(1u, entries.size());
    // The date fills the upper 16 bits, the time the lower, with seconds in steps of two. Where
    // local time is UTC, the date is 44 * 512 + 7 * 32 + 15 = 22767 and the time 13 * 2048 + 45 *
    // 32 + 15 = 28079. The even 30 seconds lose nothing.
    uint32_t expected = (uint32_t)((local.wYear - 1980) * 512 + local.wMonth * 32 + local.wDay) << 16 |
                        (local.wHour * 2048 + local.wMinute * 32 + local.wSecond / 2);
    EXPECT_EQ(expected, entries[0].DosTime);
}

// --- compression ahead on worker threads ---

namespace {

// One file of an archive written the same way with and without workers.
struct SAheadFile {
    std::wstring Name;
    std::string Content;
    bool Expected;  // named to the workers before the additions
    bool Added;     // added (a file expected and never added is passed by)
};

std::vector<SAheadFile> AheadFiles()
{
    std::vector<SAheadFile> files;
    // Sizes run from 0 for i = 0 to just under 300000. Files 4, 13, 22 and 31 are named to the
    // workers but never added, so 36 of the 40 go in.
    for (int i = 0; i < 40; ++i)
        files.push_back({L"dir\\text" + std::to_wstring(i) + L".txt", LineText(static_cast<size_t>(i) * 7919 % 300000), true,
                         i % 9 != 4});
    // Random bytes with just enough of a PE header to count as a program: the offset 128 at byte
    // 60 and the signature there. The entry's attributes then have to come out the same with and
    // without workers.
    std::string executable = Random(4096, 7);
    executable[0] = 'M';
    executable[1] = 'Z';
    const uint32_t at = 128;
    std::memcpy(&executable[60], &at, 4);
    std::memcpy(&executable[at], "PE\0\0", 4);
    files.push_back({L"tool.exe", executable, true, true});
    files.push_back({L"empty.txt", "", true, true});
    files.push_back({L"noise.bin", Random(700000, 4), true, true});
    files.push_back({L"photo.ZIP", Random(50000, 5), true, true});
    files.push_back({L"R\u00e9sum\u00e9.txt", LineText(12345), true, true});
    files.push_back({L"large.txt", LineText(9 << 20), true, true});  // past what workers take
    files.push_back({L"not named ahead.txt", LineText(54321), false, true});
    files.push_back({L"last.txt", LineText(1000), true, true});
    return files;
}

// Writes the files' archive: with threads > 1, workers compress ahead.
// stopAt: the addition that a progress callback stops (-1: none).
std::string WriteAheadArchive(const std::wstring& folder, const std::vector<SAheadFile>& files, unsigned threads,
                              int stopAt = -1)
{
    // The thread count in the name keeps the archives of one folder apart; tests open "ahead8.zip"
    // and "ahead4.zip" by it.
    const std::wstring path = folder + L"\\ahead" + std::to_wstring(threads) + L".zip";
    CZipWriter* zip = ZipArchiveOpen(path.c_str());
    EXPECT_NE(nullptr, zip);
    if (!zip)
        return std::string();
    ZipArchiveCompressAhead(zip, threads);
    std::vector<std::wstring> sources;
    for (const SAheadFile& file : files) {
        // Only the path is built here. The file has to exist already, written by WriteAheadSources
        // under the same number.
        std::wstring source = folder + L"\\src-" + std::to_wstring(sources.size());
        // Added for every file, expected or not, so that sources[i] always belongs to files[i].
        sources.push_back(source);
        if (file.Expected)
            ZipArchiveExpectFile(zip, file.Name.c_str(), source.c_str(), file.Content.size());
    }
    for (size_t i = 0; i < files.size(); ++i) {
        // Passing over an expected file makes the writer drop or skip what a worker may have
        // prepared for it.
        if (!files[i].Added)
            continue;
        const bool stop = static_cast<int>(i) == stopAt;
        EXPECT_EQ(stop ? ZIP_STOPPED : ZIP_OK,
                  ZipArchiveAddFile(zip, files[i].Name.c_str(), sources[i].c_str(), stop ? StopAtOnce : nullptr, nullptr))
            << i;
    }
    // Some entries came from workers, or the comparison would prove nothing.
    if (threads > 1) {
        EXPECT_GT(ZipArchiveCompressedAheadCount(zip), 0u);
    }
    EXPECT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::string bytes;
    EXPECT_TRUE(qlmtest::ReadFileBytes(path, bytes));
    return bytes;
}

// Writes the sources, and reads each once: the first read after a write
// moves a file's access time, which the entries carry, and every archive
// must see the same one.
void WriteAheadSources(const std::wstring& folder, const std::vector<SAheadFile>& files)
{
    for (size_t i = 0; i < files.size(); ++i) {
        const std::wstring path = folder + L"\\src-" + std::to_wstring(i);
        // A failed assertion leaves only this function, and the caller goes on.
        ASSERT_TRUE(qlmtest::WriteFileBytes(path, files[i].Content));
        std::string read;
        ASSERT_TRUE(qlmtest::ReadFileBytes(path, read));
    }
}

}  // namespace

struct ZipAheadTest : SZipWriterTest {
    // Files is already filled here, because members are initialised before the framework calls
    // SetUp. All archives of a test read the same sources, so their bytes can be compared.
    void SetUp() override { WriteAheadSources(Dir.Path(), Files); }
    std::vector<SAheadFile> Files = AheadFiles();
};

// Stored, executable, empty, large and non-ASCII files, files passed by and
// files never named ahead: the archive is the one a single thread writes.
TEST_F(ZipAheadTest, ManyThreadsWriteTheSameBytesAsOne)
{
    const std::string single = WriteAheadArchive(Dir.Path(), Files, 1);
    ASSERT_FALSE(single.empty());
    for (unsigned threads : {2u, 4u, 8u}) {
        SCOPED_TRACE(threads);
        // EXPECT_EQ would print both archives in full on a mismatch.
        EXPECT_TRUE(single == WriteAheadArchive(Dir.Path(), Files, threads));
    }
    // The archives are equal by now, so reading back one of them is enough to check the contents.
    std::vector<SReadEntry> entries = ReadArchive(Dir / L"ahead8.zip");
    // Counts added files only: those passed by have no entry, so the index in Files runs ahead of
    // the one in entries.
    size_t next = 0;
    for (const SAheadFile& file : Files) {
        if (!file.Added)
            continue;
        ASSERT_LT(next, entries.size());
        EXPECT_EQ(file.Content, entries[next++].Data);
    }
    EXPECT_EQ(next, entries.size());
}

// A file stopped while its worker's result goes out leaves no entry, and
// what follows lands where a single thread puts it.
TEST_F(ZipAheadTest, StoppedFileLeavesTheSameArchiveAsOnOneThread)
{
    // File 3 is one of those added, since 3 % 9 is not 4; a file passed by could not be stopped.
    const int stopAt = 3;  // 3 * 7919 bytes of text: compressed ahead
    const std::string single = WriteAheadArchive(Dir.Path(), Files, 1, stopAt);
    EXPECT_TRUE(single == WriteAheadArchive(Dir.Path(), Files, 4, stopAt));
    const size_t added = std::count_if(Files.begin(), Files.end(), [](const SAheadFile& f) { return f.Added; });
    // 36 texts and the 8 other files make 44 additions; without the stopped one, 43 entries
    // remain.
    EXPECT_EQ(added - 1, ReadArchive(Dir / L"ahead4.zip").size());
}

// A file that changed after its worker read it goes in as it is when added.
TEST_F(SZipWriterTest, FileChangedAfterItsCompressionAheadIsAddedAsItIsNow)
{
    std::vector<std::wstring> sources;
    for (int i = 0; i < 6; ++i) sources.push_back(Source(L"f" + std::to_wstring(i), LineText(100000 + i)));
    CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
    ASSERT_NE(nullptr, zip);
    ZipArchiveCompressAhead(zip, 4);
    auto name = [](size_t i) { return L"f" + std::to_wstring(i); };
    // The size named is exact for file 0 only; the others hold up to five bytes more.
    for (size_t i = 0; i < sources.size(); ++i) ZipArchiveExpectFile(zip, name(i).c_str(), sources[i].c_str(), 100000);
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, name(0).c_str(), sources[0].c_str(), nullptr, nullptr));
    // This only gives the workers time. The result expected is the same if a worker has not
    // reached the last file yet.
    Sleep(300);  // the workers have had the others in hand
    const std::string changed = LineText(100000 + 5) + "more";
    ASSERT_TRUE(qlmtest::WriteFileBytes(sources[5], changed));
    // The content has grown by four bytes and the write time is set to a fixed value, so both
    // differ from what a worker may have seen.
    ASSERT_TRUE(qlmtest::SetLastWriteTime(sources[5], 130000000000000000ull));
    for (size_t i = 1; i < sources.size(); ++i)
        EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, name(i).c_str(), sources[i].c_str(), nullptr, nullptr));
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
    std::vector<SReadEntry> entries = ReadArchive(Archive);
    ASSERT_EQ(6u, entries.size());
    EXPECT_EQ(changed, entries[5].Data);
}

// Closing or abandoning an archive with files still named ahead keeps only
// what was added, and leaves no temporary file behind.
TEST_F(SZipWriterTest, CloseAndDiscardWithFilesStillAheadEndCleanly)
{
    std::wstring source = Source(L"text.txt", LineText(400000));
    // The order matters: the first round leaves out.zip in place, and the discard in the second
    // must not remove it, as the list at the end shows.
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        CZipWriter* zip = ZipArchiveOpen(Archive.c_str());
        ASSERT_NE(nullptr, zip);
        ZipArchiveCompressAhead(zip, 4);
        // Fifty names share one source and only copy0 is added, so 49 are still outstanding when
        // the archive ends.
        for (int i = 0; i < 50; ++i)
            ZipArchiveExpectFile(zip, (L"copy" + std::to_wstring(i)).c_str(), source.c_str(), 400000);
        EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(zip, L"copy0", source.c_str(), nullptr, nullptr));
        if (keep) {
            ASSERT_EQ(ZIP_OK, ZipArchiveClose(zip));
            std::vector<SReadEntry> entries = ReadArchive(Archive);
            ASSERT_EQ(1u, entries.size());
            EXPECT_EQ(LineText(400000), entries[0].Data);
        } else {
            ZipArchiveDiscard(zip);
        }
    }
    // The kept archive and the source; no temporary file of either archive.
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((Dir / L"*").c_str(), &data);
    ASSERT_NE(INVALID_HANDLE_VALUE, find);
    std::vector<std::wstring> names;
    do {
        // Skips "." and "..", along with any other name that starts with a dot.
        if (data.cFileName[0] != L'.')
            names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::wstring>{L"out.zip", L"text.txt"}), names);
}

// Writes the archives that tests/engine/zip_reader_check.py gives to Python's
// zipfile, unzip and 7z: into $QLM_ZIP_CHECK_DIR when set, else a temporary folder.
TEST(ZipWriterForReaders, WritesArchivesForIndependentReaders)
{
    qlmtest::TempDir temp;
    std::string dir = qlmtest::GetEnv("QLM_ZIP_CHECK_DIR");
    // The variable holds a Unix path, which has to be converted for the Windows file calls.
    std::wstring out = dir.empty() ? temp.Path() : qlmtest::UnixToWindowsPath(dir);
    std::wstring src = out + L"\\src";
    // Fails if the folder is there from an earlier run, which changes nothing for the files
    // written below.
    CreateDirectoryW(src.c_str(), nullptr);
    // One file for each way an entry can differ: deflated text, no data, noise, two stored by
    // their extension, and a name that needs UTF-8.
    struct { const wchar_t* Name; std::string Content; } files[] = {
        {L"text.txt", LineText(300000)},
        {L"empty.txt", ""},
        {L"noise.bin", Random(200000, 2)},
        {L"photo.ZIP", Random(5000, 3)},
        {L"archive.tgz", LineText(4000)},
        {L"R\u00e9sum\u00e9 \u65e5\u672c.txt", "non-ASCII name\n"},
    };
    CZipWriter* mixed = ZipArchiveOpen((out + L"\\mixed.zip").c_str());
    ASSERT_NE(nullptr, mixed);
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFolder(mixed, L"folder"));
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFolder(mixed, L"folder\\sub\\"));
    for (auto& f : files) {
        std::wstring path = src + L"\\" + f.Name;
        ASSERT_TRUE(qlmtest::WriteFileBytes(path, f.Content));
        EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(mixed, (std::wstring(L"folder\\") + f.Name).c_str(), path.c_str(), nullptr, nullptr));
    }
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(mixed));

    CZipWriter* empty = ZipArchiveOpen((out + L"\\empty.zip").c_str());
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(empty));

    CZipWriter* small = ZipArchiveOpen((out + L"\\small.zip").c_str());
    // Reads the text.txt written for the mixed archive, so this part has to come after that loop.
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFile(small, L"text.txt", (src + L"\\text.txt").c_str(), nullptr, nullptr));
    EXPECT_EQ(ZIP_OK, ZipArchiveAddFolder(small, L"dir"));
    ASSERT_EQ(ZIP_OK, ZipArchiveClose(small));
}

// Writes the archive of the files above with one and with four threads for
// tests/engine/zip_reader_check.py, and "ahead.txt": each entry's name and
// source file, one per line (UTF-8, a tab between).
TEST(ZipWriterForReaders, WritesArchivesOnOneAndManyThreads)
{
    qlmtest::TempDir temp;
    std::string dir = qlmtest::GetEnv("QLM_ZIP_CHECK_DIR");
    std::wstring out = dir.empty() ? temp.Path() : qlmtest::UnixToWindowsPath(dir);
    std::vector<SAheadFile> files = AheadFiles();
    WriteAheadSources(out, files);
    std::string manifest;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].Added) {
            std::wstring name = files[i].Name;
            // Entries carry slashes, so the manifest has to as well: "dir\text0.txt" is listed as
            // "dir/text0.txt".
            std::replace(name.begin(), name.end(), L'\\', L'/');
            // The number is the place in the full list, as in WriteAheadSources, not the place in
            // the archive: file 4 is passed by, and dir/text5.txt still belongs to src-5.
            manifest += WideToUtf8(name) + "\tsrc-" + std::to_string(i) + "\n";
        }
    }
    ASSERT_TRUE(qlmtest::WriteFileBytes(out + L"\\ahead.txt", manifest));
    // Leaves ahead1.zip in the folder, and the next line ahead4.zip; an empty result would mean
    // that the archive was not written or could not be read back.
    EXPECT_FALSE(WriteAheadArchive(out, files, 1).empty());
    EXPECT_FALSE(WriteAheadArchive(out, files, 4).empty());
}
