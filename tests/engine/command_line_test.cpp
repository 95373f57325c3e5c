// The command-before and command-after runner.
#include <gtest/gtest.h>

#include <string>

#include "CommandLine.h"
#include "TestSupport.h"
#include "XEvent.h"

namespace {

// Cuts command strings into program and parameters, then starts real commands and checks whether
// the runner waits, stops waiting or returns at once. The splitting cases are rows of a table,
// each run through SplitCommandLine. The runner cases let cmd write a marker file into a temporary
// folder and read it back, so the file's presence and content show what ran and when. The cancel
// case measures elapsed time instead.
TEST(SplitCommandLine, LeadingTokenIsTheProgram)
{
    struct {
        const wchar_t* line;
        const wchar_t* program;
        const wchar_t* parameters;
    } cases[] = {
        {L"backup.cmd /full", L"backup.cmd", L"/full"},
        {L"backup.cmd", L"backup.cmd", L""},
        {L"\"C:\\Program Files\\Tool\\tool.exe\" -x", L"C:\\Program Files\\Tool\\tool.exe", L"-x"},
        {L"\"C:\\Program Files\\tool.exe\"", L"C:\\Program Files\\tool.exe", L""},
        {L"cmd /c \"mount X: && echo ok\"", L"cmd", L"/c \"mount X: && echo ok\""},
        {L"tool.exe \"a b\" \"c\"", L"tool.exe", L"\"a b\" \"c\""},
        {L"  spaced.exe   a  b", L"spaced.exe", L"a  b"},
        {L"\"unclosed program -x", L"unclosed program -x", L""},
        {L"\"\" -x", L"", L"-x"},
        {L"", L"", L""},
        {L"   ", L"", L""},
        {L"tab\tseparated", L"tab", L"separated"},
    };
    for (const auto& c : cases) {
        // Both outputs start as "old", so a row that expects an empty string passes only if the
        // function really overwrites it, even for an empty line.
        std::wstring program = L"old", parameters = L"old";
        SplitCommandLine(c.line, program, parameters);
        EXPECT_EQ(std::wstring(c.program), program) << c.line;
        EXPECT_EQ(std::wstring(c.parameters), parameters) << c.line;
    }
}

TEST(ExecuteCommandLine, NothingToRun)
{
    EXPECT_FALSE(ExecuteCommandLine(L""));
    EXPECT_FALSE(ExecuteCommandLine(L"  "));
    // This line splits into an empty program and the parameters -x, so parameters alone must not
    // start anything.
    EXPECT_FALSE(ExecuteCommandLine(L"\"\" -x"));
    EXPECT_FALSE(ExecuteCommandLine(L"Z:\\no\\such\\program-qlm.exe", true));
}

TEST(ExecuteCommandLine, WaitsForTheCommandBefore)
{
    qlmtest::TempDir dir;
    const std::wstring marker = dir / L"done.txt";
    // The command keeps busy a while before it writes the marker: a runner
    // that did not wait would return before the file exists.
    const std::wstring line =
        L"cmd /c \"(for /l %i in (1,1,4000) do @rem) & echo done> \"" + marker + L"\"\"";
    ASSERT_TRUE(ExecuteCommandLine(line, true));
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(marker, bytes));
    // The > follows the word without a space, so the file holds just the word and the CR LF that
    // echo adds.
    EXPECT_EQ("done\r\n", bytes);
}

TEST(ExecuteCommandLine, QuotedProgramWithParameters)
{
    qlmtest::TempDir dir;
    const std::wstring marker = dir / L"quoted.txt";
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    // After /c, cmd drops the outermost pair of quotes and keeps the inner pair around the marker
    // path, hence the two quotes at the end.
    const std::wstring line =
        L"\"" + std::wstring(system) + L"\\cmd.exe\" /c \"echo quoted> \"" + marker + L"\"\"";
    ASSERT_TRUE(ExecuteCommandLine(line, true));
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(marker, bytes));
    EXPECT_EQ("quoted\r\n", bytes);
}

TEST(ExecuteCommandLine, CancelEventEndsTheWait)
{
    CXEvent cancel;
    // The event has to be set by another thread, because the call under test blocks this one.
    HANDLE timer = CreateThread(
        nullptr, 0,
        [](void* event) -> DWORD {
            Sleep(300);
            SetEvent(static_cast<HANDLE>(event));
            return 0;
        },
        cancel.Handle(), 0, nullptr);
    const DWORD start = GetTickCount();
    // A command that takes far longer than the test waits.
    ASSERT_TRUE(ExecuteCommandLine(L"cmd /c \"for /l %i in (1,1,150000) do @rem\"", true, cancel.Handle()));
    const DWORD elapsed = GetTickCount() - start;
    // The event is set after about 300 ms; the limit of 3000 leaves room for a slow machine.
    EXPECT_LT(elapsed, 3000u);
    EXPECT_TRUE(cancel.IsSet());
    WaitForSingleObject(timer, INFINITE);
    CloseHandle(timer);
}

TEST(ExecuteCommandLine, WithoutWaitReturnsAtOnce)
{
    qlmtest::TempDir dir;
    const std::wstring marker = dir / L"later.txt";
    ASSERT_TRUE(ExecuteCommandLine(L"cmd /c \"echo later> \"" + marker + L"\"\""));
    // The command-after runs on its own; give it time to finish.
    for (int i = 0; i < 200 && GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(25);
    // The file exists as soon as cmd opens the redirection, so this pause lets cmd write and close
    // it before dir goes out of scope.
    Sleep(100);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(marker.c_str()));
}

}  // namespace
