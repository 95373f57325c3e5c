// The log pane of a task tab and the tab's log writer: action lines with
// their colours and weights, the task's log file, appends far beyond the
// rich edit's default limit, line breaks, the worker's lines against what it
// sends and what the tab's thread writes, a worker that logs faster than the
// pane shows, and lines from the worker and the user-interface thread at once.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LangStrings.h"
#include "TaskLog.h"
#include "TaskRecords.h"
#include "TaskTabTestSupport.h"
#include "TestSupport.h"

namespace {

using tasktabtest::CRecordingMainFrame;
using tasktabtest::CTabHost;
using tasktabtest::CTestTaskTab;
using tasktabtest::LogFormatAt;
using tasktabtest::LogPaneText;

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kGrey = RGB(40, 40, 40);
const COLORREF kRed = RGB(255, 0, 0);

// The lines of a UTF-16LE log file without their "<time> - " prefix; false
// when the file is missing or has no byte-order mark.
bool ReadLogLines(const std::wstring& path, std::vector<std::wstring>& lines)
{
    std::string bytes;
    if (!qlmtest::ReadFileBytes(path, bytes) || bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE')
        return false;
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    memcpy(&text[0], bytes.data() + 2, text.size() * 2);
    lines.clear();
    size_t start = 0;
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
        std::wstring line = text.substr(start, end - start);
        const size_t dash = line.find(L" - ");
        lines.push_back(dash == std::wstring::npos ? line : line.substr(dash + 3));
    }
    return true;
}

class LogPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        task.Name = L"Log pane task";
        task.LogPath = logFolder.Path() + L"\\logs";
        task.UseLog = true;
        tab = new CTestTaskTab;
        tab->m_pTask = &task;
        ASSERT_TRUE(tasktabtest::OpenTab(tab, host, &mainFrame, task.Name));
        ASSERT_NE(nullptr, tab->m_pLogView);
    }
    void TearDown() override
    {
        if (tab != nullptr && ::IsWindow(tab->GetSafeHwnd()))
            tab->DestroyWindow();
        FreeLanguageTable();
    }
    std::wstring LogFile() const { return TaskLogFilePath(task.LogPath, task.Name); }
    HWND Edit() { return tab->m_pLogView->RichEdit().m_hWnd; }

    qlmtest::TempDir logFolder;
    SSyncTask task;
    CTabHost& host = tasktabtest::SharedTabHost();
    CRecordingMainFrame mainFrame;
    CTestTaskTab* tab = nullptr;  // deleted by its window
};

TEST_F(LogPane, AnActionLineWithTargetEndsWithDoneOnTheSameLine)
{
    tab->LogAction(60, L"C:\\a\\f.txt", L"D:\\b\\f.txt");
    tab->LogAction(51);
    const std::wstring expected = L"\nCopying \"C:\\a\\f.txt\" to \"D:\\b\\f.txt\"......done";
    EXPECT_EQ(expected, LogPaneText(tab));

    struct SExpect {
        const wchar_t* what;
        COLORREF colour;
        bool bold;
    } cases[] = {{L"Copying", kGrey, true}, {L" \"C:", kBlack, false}, {L" to ", kBlack, false},
                 {L"......", kBlack, false}, {L"done", kGrey, true}};
    for (const SExpect& c : cases) {
        const long pos = static_cast<long>(expected.find(c.what));
        ASSERT_NE(std::wstring::npos, static_cast<size_t>(pos)) << c.what;
        const tasktabtest::SLogFormat format = LogFormatAt(tab, pos);
        EXPECT_EQ(c.colour, format.Colour) << c.what;
        EXPECT_EQ(c.bold, format.Bold) << c.what;
        // The format holds over the whole piece.
        const tasktabtest::SLogFormat last = LogFormatAt(tab, pos + (long)wcslen(c.what) - 1);
        EXPECT_EQ(c.colour, last.Colour) << c.what;
    }

    std::vector<std::wstring> lines;
    ASSERT_TRUE(ReadLogLines(LogFile(), lines)) << "UTF-16LE with a byte-order mark";
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(L"Copying \"C:\\a\\f.txt\" to \"D:\\b\\f.txt\"", lines[0]);
    EXPECT_EQ(L"done", lines[1]);
}

TEST_F(LogPane, ActionWordsTakeTheExtraTextInBrackets)
{
    tab->LogAction(61, L"C:\\x", nullptr, 68);
    EXPECT_EQ(L"\nDeleting (Right only) \"C:\\x\"......", LogPaneText(tab));
}

TEST_F(LogPane, WithoutUseLogNothingIsWrittenToDisk)
{
    task.UseLog = false;
    tab->LogText(L"first");
    tab->LogAction(60, L"C:\\a", L"C:\\b");
    tab->LogError(L"broken");
    EXPECT_EQ(L"\nfirst\nCopying \"C:\\a\" to \"C:\\b\"......broken", LogPaneText(tab));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(task.LogPath.c_str())) << "not even the folder";
}

TEST_F(LogPane, ErrorsAreRedBoldAndGoOnTheCurrentLine)
{
    tab->LogText(L"plain");
    tab->LogError(L"failed");
    tab->LogSystemError(ERROR_ACCESS_DENIED);
    const std::wstring text = LogPaneText(tab);
    ASSERT_EQ(0u, text.find(L"\nplain failed ")) << "set apart from the words around them";
    const std::wstring systemText = text.substr(wcslen(L"\nplain failed "));
    EXPECT_FALSE(systemText.empty());
    EXPECT_EQ(std::wstring::npos, systemText.find(L'\n')) << "the system text's line end is cut";
    EXPECT_EQ(kBlack, LogFormatAt(tab, 2).Colour);
    EXPECT_FALSE(LogFormatAt(tab, 2).Bold);
    const long failed = (long)text.find(L"failed");
    EXPECT_EQ(kRed, LogFormatAt(tab, failed).Colour);
    EXPECT_TRUE(LogFormatAt(tab, failed).Bold);
    EXPECT_EQ(kRed, LogFormatAt(tab, (long)text.size() - 1).Colour);

    std::vector<std::wstring> lines;
    ASSERT_TRUE(ReadLogLines(LogFile(), lines));
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(L"plain", lines[0]);
    EXPECT_EQ(L"failed", lines[1]);
    EXPECT_EQ(systemText, lines[2]);
}

// A word ending an action's line after an error stands apart from it (a
// server's refusal read "...530cancelled"); an error still follows the
// action's dots at once, and a line after it starts as ever.
TEST_F(LogPane, AWordAfterAnErrorOnItsLineStandsApart)
{
    tab->LogAction(65, L"ftp://127.0.0.1:2121/");
    tab->LogError(L"Access denied: 530");
    tab->LogAction(56);
    tab->LogText(L"next");
    tab->LogAction(60, L"C:\\a", L"C:\\b");
    tab->LogAction(51);
    const std::wstring text = LogPaneText(tab);
    EXPECT_EQ(std::wstring(L"\n") + GetLangString(65) + L" \"ftp://127.0.0.1:2121/\"......Access denied: 530 " +
                  GetLangString(56) + L"\nnext\nCopying \"C:\\a\" to \"C:\\b\"......done",
              text);
    EXPECT_EQ(kGrey, LogFormatAt(tab, (long)text.find(GetLangString(56))).Colour);

    std::vector<std::wstring> lines;
    ASSERT_TRUE(ReadLogLines(LogFile(), lines));
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ(L"Access denied: 530", lines[1]) << "the file's lines are as they were";
    EXPECT_EQ(GetLangString(56), lines[2]);
}

TEST_F(LogPane, AppendReturnsWhereTheTextBeganAndAnEmptyTextChangesNothing)
{
    CFrameLogView* view = tab->m_pLogView;
    EXPECT_EQ(0, view->AppendText(L"abc", kBlack, false));
    EXPECT_EQ(3, view->AppendText(L"\nde", kRed, true));
    EXPECT_EQ(6, view->AppendText(L"", kRed, true));
    EXPECT_EQ(6, view->TextLength());
    EXPECT_EQ(kBlack, LogFormatAt(tab, 2).Colour) << "only the new characters take the new colour";
    EXPECT_FALSE(LogFormatAt(tab, 2).Bold);
    EXPECT_EQ(kRed, LogFormatAt(tab, 4).Colour);
    EXPECT_TRUE(LogFormatAt(tab, 4).Bold);
    view->SetBold(false, 4, 6);
    EXPECT_FALSE(LogFormatAt(tab, 5).Bold);
    EXPECT_EQ(kRed, LogFormatAt(tab, 5).Colour);
}

TEST_F(LogPane, TheLogGoesFarBeyondTheControlsDefaultLimit)
{
    const std::wstring line(999, L'x');
    for (int i = 0; i < 60; ++i)
        tab->LogText(line.c_str());
    EXPECT_EQ(60 * 1000, tab->m_pLogView->TextLength()) << "every line arrives";
    EXPECT_GT((long)::SendMessageW(Edit(), EM_GETLIMITTEXT, 0, 0), 60 * 1000);
    tab->LogText(L"last");
    EXPECT_EQ(L"\nlast", LogPaneText(tab).substr(60 * 1000));
}

TEST_F(LogPane, TheLastLineIsShownAfterEveryAppendAndTheUserCannotType)
{
    for (int i = 0; i < 40; ++i)
        tab->LogText((L"line " + std::to_wstring(i)).c_str());
    tasktabtest::PumpPending();
    ::SendMessageW(Edit(), WM_VSCROLL, SB_TOP, 0);
    ASSERT_EQ(0, (int)::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0));
    tab->LogText(L"newest");
    tasktabtest::PumpPending();
    EXPECT_GT((int)::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0), 20) << "scrolled to the bottom";

    EXPECT_NE(0, ::GetWindowLongW(Edit(), GWL_STYLE) & ES_READONLY);
    const long before = tab->m_pLogView->TextLength();
    ::SendMessageW(Edit(), WM_CHAR, L'z', 0);
    ::SendMessageW(Edit(), WM_KEYDOWN, VK_BACK, 0);
    ::SendMessageW(Edit(), WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(before, tab->m_pLogView->TextLength());
}

// A log pane made taller shows its last line at its bottom (the control
// kept its first shown line, leaving lines hidden above and room below);
// made lower again, its last line stays in sight.
TEST_F(LogPane, APaneMadeTallerOrLowerKeepsItsLastLineAtItsBottom)
{
    const HWND view = ::GetParent(Edit());
    auto resize = [&](int height) {
        ::SetWindowPos(view, nullptr, 0, 0, 400, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        tasktabtest::PumpPending();
    };
    resize(120);
    for (int i = 0; i < 60; ++i)
        tab->LogText((L"line " + std::to_wstring(i)).c_str());
    tasktabtest::PumpPending();
    // The room between the last line's bottom and the control's, and the
    // height of a line.
    auto roomBelow = [&](long& lineHeight) {
        POINTL first = {}, next = {};
        ::SendMessageW(Edit(), EM_POSFROMCHAR, (WPARAM)&first, 1);
        ::SendMessageW(Edit(), EM_POSFROMCHAR, (WPARAM)&next, (LPARAM)(wcslen(L"\nline 0") + 1));
        lineHeight = next.y - first.y;
        const int lastLine = (int)::SendMessageW(Edit(), EM_GETLINECOUNT, 0, 0) - 1;
        POINTL end = {};
        ::SendMessageW(Edit(), EM_POSFROMCHAR, (WPARAM)&end, ::SendMessageW(Edit(), EM_LINEINDEX, lastLine, 0));
        RECT client;
        ::GetClientRect(Edit(), &client);
        return client.bottom - (end.y + lineHeight);
    };
    auto firstShown = [&] { return (int)::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0); };
    ASSERT_GT(firstShown(), 40);
    for (int height : {600, 120}) {
        SCOPED_TRACE(height);
        resize(height);
        long lineHeight = 0;
        const long room = roomBelow(lineHeight);
        ASSERT_GT(lineHeight, 5);
        EXPECT_GT(room, -lineHeight / 2) << "the last line in sight";
        EXPECT_LT(room, lineHeight) << "no empty line below the last";
        EXPECT_GT(firstShown(), 0);
    }
    resize(3000);
    EXPECT_EQ(0, firstShown()) << "room for all: nothing hidden above";
}

TEST_F(LogPane, LineBreaksCountAsTheControlCountsThem)
{
    CFrameLogView* view = tab->m_pLogView;
    EXPECT_EQ(0, view->AppendText(L"a\r\nb", kBlack, false));
    EXPECT_EQ(3, view->AppendText(L"c\r", kRed, false));
    EXPECT_EQ(5, view->AppendText(L"\nd", kRed, false)) << "a line end split over two texts is two";
    EXPECT_EQ(7, view->TextLength());
    EXPECT_EQ(L"a\nbc\n\nd", LogPaneText(tab));
    EXPECT_EQ(7, view->TextLength()) << "as the control counts";
    EXPECT_EQ(kBlack, LogFormatAt(tab, 2).Colour);
    EXPECT_EQ(kRed, LogFormatAt(tab, 3).Colour);
}

// A job on the worker that writes lines "w0", "w1", ..., then does what it
// is given and ends.
class CLinesThenDone {
public:
    CLinesThenDone(CTestTaskTab* tab, int lines, std::function<void()> then = {})
        : m_done(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        tab->WorkerBody = [this, tab, lines, then](STaskJob*) {
            for (int i = 0; i < lines; ++i)
                tab->LogText((L"w" + std::to_wstring(i)).c_str());
            if (then)
                then();
            ::SetEvent(m_done);
        };
        tab->QueueJob(QUEUE_REPLACE, new STaskJob(0));
    }
    ~CLinesThenDone() { ::CloseHandle(m_done); }
    bool Wait() { return ::WaitForSingleObject(m_done, 60000) == WAIT_OBJECT_0; }
    bool PumpUntilDone()
    {
        return tasktabtest::PumpUntil([&] { return ::WaitForSingleObject(m_done, 0) == WAIT_OBJECT_0; }, 60000);
    }

private:
    HANDLE m_done;
};

// The text from the start of its last lines kept by the pane.
std::wstring LastKeptLines(const std::wstring& text)
{
    size_t start = text.size();
    for (size_t kept = 0; kept < CFrameLogView::kMaxLines; ++kept) {
        if (start == 0 || (start = text.rfind(L'\n', start - 1)) == std::wstring::npos)
            return text;
    }
    return text.substr(start);
}

std::wstring WorkerLines(int lines)
{
    std::wstring text;
    for (int i = 0; i < lines; ++i)
        text += L"\nw" + std::to_wstring(i);
    return text;
}

// A main frame that reads the log pane when a run finishes.
class CLogReadingMainFrame : public CRecordingMainFrame {
public:
    CFrameTab* Tab = nullptr;
    std::wstring Seen;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TASK_FINISHED)
            Seen = LogPaneText(Tab);
        return CRecordingMainFrame::WindowProc(message, wParam, lParam);
    }
};

// Whatever the worker sends to the windows after its lines finds them in the
// log pane.
TEST_F(LogPane, WhatTheWorkerSendsFindsItsEarlierLinesWritten)
{
    CLogReadingMainFrame frame;
    frame.Tab = tab;
    tab->m_pMainFrame = &frame;
    // The tab outlives this frame.
    struct SRestoreFrame {
        CFrameTab* Tab;
        CWnd* Frame;
        ~SRestoreFrame() { Tab->m_pMainFrame = Frame; }
    } restore{tab, &mainFrame};
    std::wstring seenInCall;
    struct SCase {
        const char* how;
        std::function<void()> send;
        const std::wstring& seen;
    } cases[] = {
        {"a call on the tab's thread", [&] { tab->CallOnTabThread([&] { seenInCall = LogPaneText(tab); }); },
         seenInCall},
        {"a message to the main frame", [&] { tab->SendToMainFrame(WM_TASK_FINISHED); }, frame.Seen},
    };
    std::wstring before;
    for (const SCase& c : cases) {
        before = LogPaneText(tab);
        CLinesThenDone worker(tab, 300, c.send);
        ASSERT_TRUE(worker.PumpUntilDone()) << c.how;
        EXPECT_EQ(LastKeptLines(before + WorkerLines(300)), c.seen) << c.how;
    }
}

// The tab's thread has not had a pass through its messages since the
// worker's lines.
TEST_F(LogPane, TheWorkersEarlierLinesComeBeforeALineOfTheTabsThread)
{
    CLinesThenDone worker(tab, 50);
    ASSERT_TRUE(worker.Wait());
    tab->LogText(L"u");
    EXPECT_EQ(WorkerLines(50) + L"\nu", LogPaneText(tab));
}

TEST_F(LogPane, TheWorkersLastLinesReachTheLogFileWhenTheTabClosesAtOnce)
{
    CLinesThenDone worker(tab, 50);
    ASSERT_TRUE(worker.Wait());
    tab->DestroyWindow();
    tab = nullptr;  // deleted with its window
    std::vector<std::wstring> lines;
    ASSERT_TRUE(ReadLogLines(LogFile(), lines));
    ASSERT_EQ(50u, lines.size());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(L"w" + std::to_wstring(i), lines[i]);
}

// A worker that logs without pause while the tab's thread answers nothing
// waits once its queue is full: the lines waiting for the pane stay bounded
// whatever the worker's pace.
TEST_F(LogPane, AWorkerLoggingFasterThanThePaneShowsWaitsForTheTab)
{
    task.UseLog = false;
    std::atomic<int> logged{0};
    HANDLE started = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    tab->WorkerBody = [&](STaskJob*) {
        ::SetEvent(started);
        while (!tab->IsCancelled()) {
            tab->LogText(L"line");
            ++logged;
        }
    };
    tab->QueueJob(QUEUE_REPLACE, new STaskJob(0));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(started, 10000));
    ::Sleep(300);  // neither posted nor sent messages are answered meanwhile
    EXPECT_LE(logged.load(), (int)CFrameTab::kWorkerLogLimit);
    tab->StopAndJoinWorker();
    EXPECT_GT(tab->m_pLogView->TextLength(), 0);
    ::CloseHandle(started);
}

// Lines from the worker and from the user-interface thread at the same time:
// each thread's lines arrive in its order, each with its own colours, and
// the log keeps the last of them.
TEST_F(LogPane, LinesFromTheWorkerAndTheUserInterfaceThreadAtOnce)
{
    task.UseLog = false;
    const int kEach = 25000;
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    tab->WorkerBody = [&](STaskJob*) {
        for (int i = 0; i < kEach; ++i)
            tab->LogText((L"w" + std::to_wstring(i)).c_str());
        ::SetEvent(done);
    };
    tab->QueueJob(QUEUE_REPLACE, new STaskJob(0));
    for (int i = 0; i < kEach; ++i) {
        STabLogPiece piece;
        piece.PaneText = L"\nu" + std::to_wstring(i);
        piece.Colour = kRed;
        piece.Bold = true;
        tab->WriteLog({piece});
        if (i % 100 == 0)
            tasktabtest::PumpPending();
    }
    ASSERT_TRUE(tasktabtest::PumpUntil([&] { return ::WaitForSingleObject(done, 0) == WAIT_OBJECT_0; }, 600000));
    ::CloseHandle(done);

    const std::wstring text = LogPaneText(tab);
    // The numbers the next line of each thread must have (from its first
    // line kept on).
    int nextWorker = -1, nextUser = -1;
    size_t start = 0;
    int checked = 0;
    std::wstring line;
    while (start < text.size()) {
        ASSERT_EQ(L'\n', text[start]);
        size_t end = text.find(L'\n', start + 1);
        if (end == std::wstring::npos)
            end = text.size();
        line = text.substr(start + 1, end - start - 1);
        const bool worker = !line.empty() && line[0] == L'w';
        int& next = worker ? nextWorker : nextUser;
        if (next < 0)
            next = _wtoi(line.c_str() + 1);
        ASSERT_EQ((worker ? L"w" : L"u") + std::to_wstring(next), line);
        ++next;
        // Colours of every 97th line, read back from the control.
        if (++checked % 97 == 0) {
            const long pos = static_cast<long>(start + 1);
            const tasktabtest::SLogFormat first = LogFormatAt(tab, pos), last = LogFormatAt(tab, (long)end - 1);
            EXPECT_EQ(worker ? kBlack : kRed, first.Colour) << line;
            EXPECT_EQ(!worker, first.Bold) << line;
            EXPECT_EQ(worker ? kBlack : kRed, last.Colour) << line;
        }
        start = end;
    }
    EXPECT_EQ((int)CFrameLogView::kMaxLines, checked) << "the last lines are kept";
    EXPECT_TRUE(line == L"w" + std::to_wstring(kEach - 1) || line == L"u" + std::to_wstring(kEach - 1)) << line;
    EXPECT_TRUE(nextWorker == kEach || nextWorker == -1) << "each thread's lines run to its last";
    EXPECT_TRUE(nextUser == kEach || nextUser == -1);
}

// A tab left running logs every run for days: the pane keeps its last
// lines, whole and with their colours, and drops the older ones, however
// the lines come (one by one, or many in one go).
TEST_F(LogPane, TheLogKeepsItsLastLines)
{
    task.UseLog = false;
    const int kLimit = (int)CFrameLogView::kMaxLines;
    // Enough dropped for the control to be renewed on the way.
    const int kLines = kLimit + 4321;
    struct SCase {
        const char* how;
        bool oneGo;
    } cases[] = {{"line by line", false}, {"in one go", true}};
    // The font and layout a line has before any is dropped.
    tab->WriteLog({STabLogPiece{L"\nfirst", kBlack, false}});
    tasktabtest::PumpPending();
    const tasktabtest::SLogFormat fresh = LogFormatAt(tab, 1);
    for (const SCase& c : cases) {
        std::wstring expected;
        STabLogPieces pieces;
        for (int i = 0; i < kLines; ++i) {
            const bool error = i % 10 == 3;
            const std::wstring text = L"\nline " + std::to_wstring(i);
            STabLogPiece piece;
            piece.PaneText = text;
            piece.Colour = error ? kRed : kBlack;
            piece.Bold = error;
            if (c.oneGo) {
                pieces.push_back(piece);
            } else {
                tab->WriteLog({piece});
                if (i % 500 == 0)
                    tasktabtest::PumpPending();
            }
            if (i >= kLines - kLimit)
                expected += text;
        }
        // "done" ends a line without beginning one.
        STabLogPiece done;
        done.PaneText = L"......done";
        done.Colour = kGrey;
        done.Bold = true;
        pieces.push_back(done);
        expected += done.PaneText;
        tab->WriteLog(c.oneGo ? pieces : STabLogPieces{done});
        tasktabtest::PumpPending();
        const std::wstring text = LogPaneText(tab);
        ASSERT_EQ(expected, text) << c.how;
        EXPECT_EQ((long)expected.size(), tab->m_pLogView->TextLength()) << c.how;
        // The colours stay with their characters.
        for (int i : {kLines - kLimit, kLines - kLimit + 3, kLines - 7, kLines - 1}) {
            const long pos = (long)text.find(L"\nline " + std::to_wstring(i)) + 1;
            const bool error = i % 10 == 3;
            EXPECT_EQ(error ? kRed : kBlack, LogFormatAt(tab, pos).Colour) << c.how << " " << i;
            EXPECT_EQ(error, LogFormatAt(tab, pos).Bold) << c.how << " " << i;
        }
        EXPECT_EQ(kGrey, LogFormatAt(tab, (long)text.size() - 1).Colour) << c.how;
        // The font and the layout of the lines stay as they were, kept
        // lines and the newest alike.
        for (long pos : {1L, (long)text.size() - 1}) {
            const tasktabtest::SLogFormat now = LogFormatAt(tab, pos);
            EXPECT_EQ(fresh.Face, now.Face) << c.how << " " << pos;
            EXPECT_EQ(fresh.Height, now.Height) << c.how << " " << pos;
            EXPECT_EQ(fresh.StartIndent, now.StartIndent) << c.how << " " << pos;
            EXPECT_EQ(fresh.RightIndent, now.RightIndent) << c.how << " " << pos;
            EXPECT_EQ(fresh.SpaceBefore, now.SpaceBefore) << c.how << " " << pos;
            EXPECT_EQ(fresh.SpaceAfter, now.SpaceAfter) << c.how << " " << pos;
        }
        // The next line goes on at the end, and the oldest one goes.
        EXPECT_EQ((long)text.size(), tab->m_pLogView->AppendText(L"\nnext", kBlack, false)) << c.how;
        EXPECT_EQ(text.substr(text.find(L'\n', 1)) + L"\nnext", LogPaneText(tab)) << c.how;
    }
}

}  // namespace

