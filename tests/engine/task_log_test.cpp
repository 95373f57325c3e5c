// The task log file and the stdio helpers under it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Stream.h"
#include "TaskLog.h"
#include "TestSupport.h"

namespace {

// The file's bytes as UTF-16LE text after its byte-order mark; fails the
// test when the mark is missing.
std::wstring ReadLog(const std::wstring& path)
{
    std::string bytes;
    EXPECT_TRUE(qlmtest::ReadFileBytes(path, bytes));
    EXPECT_GE(bytes.size(), 2u);
    EXPECT_EQ('\xFF', bytes[0]);
    EXPECT_EQ('\xFE', bytes[1]);
    EXPECT_EQ(0u, bytes.size() % 2);
    std::wstring text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return text;
}

const std::wregex kLine(LR"((Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 1-3]\d \d\d:\d\d:\d\d \d{4} - )");

TEST(OpenStream, ModesFromFlags)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"s.bin";
    FILE* stream = nullptr;
    EXPECT_EQ(2, OpenStream(stream, path, STREAM_READ | STREAM_BINARY, true));  // missing
    EXPECT_EQ(nullptr, stream);
    ASSERT_EQ(0, OpenStream(stream, path, STREAM_WRITE | STREAM_BINARY, false));
    fwrite("abc", 1, 3, stream);
    CloseStream(stream);
    EXPECT_EQ(nullptr, stream);
    ASSERT_EQ(0, OpenStream(stream, path, STREAM_APPEND | STREAM_BINARY, false));
    fwrite("de", 1, 2, stream);
    EXPECT_EQ(5, GetStreamSize(stream));
    CloseStream(stream);
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(path, bytes));
    EXPECT_EQ("abcde", bytes);
    EXPECT_EQ(2, OpenStream(stream, path, 0, true));
    EXPECT_EQ(2, OpenStream(stream, path, STREAM_BINARY, true));
}

TEST(OpenStream, SizeKeepsPositionAndNeedsAStream)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"s.bin";
    ASSERT_TRUE(qlmtest::WriteFileBytes(path, std::string(1000, 'x')));
    FILE* stream = nullptr;
    ASSERT_EQ(0, OpenStream(stream, path, STREAM_READ | STREAM_BINARY, true));
    fseek(stream, 10, SEEK_SET);
    EXPECT_EQ(1000, GetStreamSize(stream));
    EXPECT_EQ(10, ftell(stream));
    // Opening again closes the stream held first.
    ASSERT_EQ(0, OpenStream(stream, path, STREAM_READ | STREAM_BINARY, true));
    EXPECT_EQ(0, ftell(stream));
    CloseStream(stream);
    CloseStream(stream);
    EXPECT_EQ(-1, GetStreamSize(nullptr));
}

TEST(OpenStream, UnsharedDeniesOtherOpeners)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"s.bin";
    FILE* owner = nullptr;
    FILE* other = nullptr;
    ASSERT_EQ(0, OpenStream(owner, path, STREAM_WRITE | STREAM_BINARY, false));
    EXPECT_EQ(2, OpenStream(other, path, STREAM_READ | STREAM_BINARY, true));
    CloseStream(owner);
    EXPECT_EQ(0, OpenStream(other, path, STREAM_READ | STREAM_BINARY, true));
    CloseStream(other);
}

TEST(TaskLog, LinesAreUtf16WithTimeAndByteOrderMark)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"task.log";
    AppendLogLine(L"Copying C:\\a \u00e9\u20ac \xD83D\xDE00", path, 100);
    AppendLogLine(L"done", path, 100);
    const std::wstring text = ReadLog(path);
    const size_t firstEnd = text.find(L"\r\n");
    ASSERT_NE(std::wstring::npos, firstEnd);
    const std::wstring first = text.substr(0, firstEnd + 2);
    const std::wstring second = text.substr(firstEnd + 2);
    EXPECT_TRUE(std::regex_search(first, kLine)) << first.c_str();
    EXPECT_EQ(L" - Copying C:\\a \u00e9\u20ac \xD83D\xDE00\r\n", first.substr(first.find(L" - ")));
    EXPECT_EQ(L" - done\r\n", second.substr(second.find(L" - ")));
    EXPECT_EQ(std::wstring::npos, second.find(L'\xFEFF'));  // only one mark
}

TEST(TaskLog, TimeTextLooksLikeTheRuntimes)
{
    const std::wstring time = LogTimeText();
    EXPECT_EQ(24u, time.size()) << time.c_str();
    EXPECT_TRUE(std::regex_search(time + L" - ", kLine)) << time.c_str();
}

TEST(TaskLog, FileOverLimitStartsAfresh)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"big.log";
    std::string old = "\xFF\xFE";
    old += std::string(150 * 1024, 'a');
    ASSERT_TRUE(qlmtest::WriteFileBytes(path, old));
    AppendLogLine(L"fresh", path, 100);
    const std::wstring text = ReadLog(path);
    // Nothing of the old content is left: the new line follows the mark at once.
    EXPECT_TRUE(std::regex_search(text, kLine, std::regex_constants::match_continuous));
    EXPECT_LT(text.size(), 64u);
    EXPECT_EQ(L" - fresh\r\n", text.substr(text.find(L" - ")));
}

TEST(TaskLog, FileAtLimitIsKept)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"edge.log";
    ASSERT_TRUE(qlmtest::WriteFileBytes(path, std::string(1024, 'a')));
    AppendLogLine(L"next", path, 1);
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(path, bytes));
    EXPECT_GT(bytes.size(), 1024u);
    EXPECT_EQ(std::string(1024, 'a'), bytes.substr(0, 1024));
}

TEST(TaskLog, LimitZeroEmptiesBeforeEveryLine)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"zero.log";
    AppendLogLine(L"one", path, 0);
    AppendLogLine(L"two", path, 0);
    const std::wstring text = ReadLog(path);
    EXPECT_EQ(std::wstring::npos, text.find(L"one"));
    EXPECT_EQ(L" - two\r\n", text.substr(text.find(L" - ")));
}

TEST(TaskLog, LongLineIsCutAndLosesItsEnd)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"long.log";
    AppendLogLine(std::wstring(5000, L'x'), path, 100);
    const std::wstring text = ReadLog(path);
    EXPECT_EQ(kLogLineCapacity - 1, text.size());
    EXPECT_EQ(L'x', text.back());
}

TEST(TaskLog, TextIsNotAFormat)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"fmt.log";
    AppendLogLine(L"100% %s %n %d", path, 100);
    const std::wstring text = ReadLog(path);
    EXPECT_EQ(L" - 100% %s %n %d\r\n", text.substr(text.find(L" - ")));
}

TEST(TaskLog, LockedFileDropsTheLine)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"locked.log";
    AppendLogLine(L"first", path, 100);
    FILE* holder = nullptr;
    ASSERT_EQ(0, OpenStream(holder, path, STREAM_APPEND | STREAM_BINARY, false));
    AppendLogLine(L"dropped", path, 100);
    CloseStream(holder);
    EXPECT_EQ(std::wstring::npos, ReadLog(path).find(L"dropped"));
    // A missing folder drops the line too, without creating anything.
    AppendLogLine(L"x", dir / L"missing\\a.log", 100);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((dir / L"missing").c_str()));
}

TEST(TaskLogName, TaskNameBecomesOneSafeComponent)
{
    struct {
        const wchar_t* task;
        const wchar_t* file;
    } cases[] = {
        {L"Photos", L"Photos"},
        {L"My Backup (daily)", L"My Backup (daily)"},
        {L"..\\..\\Windows\\evil", L".._.._Windows_evil"},
        {L"../x", L".._x"},
        {L"..", L"_"},
        {L".", L"_"},
        {L"", L"_"},
        {L"C:\\temp\\x", L"C__temp_x"},
        {L"a:b*c?d\"e<f>g|h/i", L"a_b_c_d_e_f_g_h_i"},
        {L"name. . ", L"name"},
        {L"CON", L"_CON"},
        {L"nul", L"_nul"},
        {L"com1.txt", L"_com1.txt"},
        {L"LPT9", L"_LPT9"},
        {L"CONSOLE", L"CONSOLE"},
        {L"line\nbreak\ttab", L"line_break_tab"},
        {L"caf\u00e9 \xD83D\xDE00", L"caf\u00e9 \xD83D\xDE00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.file), SafeLogFileName(c.task)) << c.task;
    EXPECT_EQ(200u, SafeLogFileName(std::wstring(300, L'a')).size());
}

TEST(TaskLogName, PathStaysInTheLogFolder)
{
    EXPECT_EQ(L"C:\\Logs\\Photos.log", TaskLogFilePath(L"C:\\Logs", L"Photos"));
    EXPECT_EQ(L"C:\\Logs\\Photos.log", TaskLogFilePath(L"C:\\Logs\\", L"Photos"));
    EXPECT_EQ(L"C:\\Logs\\.._evil.log", TaskLogFilePath(L"C:\\Logs", L"..\\evil"));
    EXPECT_EQ(L"Photos.log", TaskLogFilePath(L"", L"Photos"));
}

TEST(TaskLogName, HostileNameWritesInsideTheFolder)
{
    qlmtest::TempDir dir;
    CreateDirectoryW((dir / L"logs").c_str(), nullptr);
    const std::wstring path = TaskLogFilePath(dir / L"logs", L"..\\escaped");
    AppendLogLine(L"x", path, 100);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((dir / L"logs\\.._escaped.log").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((dir / L"escaped.log").c_str()));
}

}  // namespace

namespace {

// Writes a log for the independent check of task_log_check.py; runs only
// when that script names the folder.
TEST(TaskLogExport, WritesLogForIndependentReader)
{
    const std::string folder = qlmtest::GetEnv("QLM_LOG_EXPORT_DIR");
    if (folder.empty())
        GTEST_SKIP() << "run by task_log_check.py";
    const std::wstring path = TaskLogFilePath(qlmtest::UnixToWindowsPath(folder), L"Photos: \u00e9t\u00e9/2026");
    AppendLogLine(L"Copying C:\\Photos\\caf\u00e9 \xD83D\xDE00.jpg", path, 100);
    AppendLogLine(L"done", path, 100);
    AppendLogLine(L"100% %s", path, 100);
}

}  // namespace
