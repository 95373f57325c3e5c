// The tab's log writer: lines in the log pane and in the task's log file,
// always written on the tab's thread, each call's pieces in one go.
#include "FrameTab.h"

#include "FrameLogView.h"
#include "LangStrings.h"
#include "LocalFileOps.h"
#include "OwnChanges.h"
#include "TabMessages.h"
#include "Task.h"
#include "TaskLog.h"
#include "TaskRecords.h"

namespace {

const int32_t kTextDeletingFile = 61;  // "Deleting"
const int32_t kTextMovingFile = 59;    // "Moving"
const int32_t kTextStepDone = 51;      // "done"

STabLogPiece Piece(std::wstring paneText, COLORREF colour, bool bold, std::wstring fileText)
{
    STabLogPiece piece;
    piece.PaneText = std::move(paneText);
    piece.Colour = colour;
    piece.Bold = bold;
    piece.FileText = std::move(fileText);
    return piece;
}

// The system's text for the code without its line end.
std::wstring SystemErrorLine(DWORD code)
{
    std::wstring text;
    FormatSystemError(code, text);
    while (!text.empty() && text.back() == L'\n')
        text.pop_back();
    while (!text.empty() && text.back() == L'\r')
        text.pop_back();
    return text;
}

// Why the path is no folder to work on: the system's error, ERROR_DIRECTORY
// for a file (whatever the last error says), ERROR_SUCCESS for a folder.
DWORD NotAFolderError(const wchar_t* path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ::GetLastError();
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ERROR_SUCCESS : ERROR_DIRECTORY;
}

// The system says these in words of its own; anything else is "not a folder".
bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

void CFrameTab::WriteLog(const STabLogPieces& pieces)
{
    if (OnTabThread()) {
        WriteWorkerLog();
        WriteLogHere(pieces);
        return;
    }
    bool first = false, full = false;
    {
        std::lock_guard<std::mutex> lock(m_workerLogLock);
        first = m_workerLog.empty();
        m_workerLog.insert(m_workerLog.end(), pieces.begin(), pieces.end());
        full = m_workerLog.size() >= kWorkerLogLimit;
    }
    // A full message queue refuses the post: the send then waits for it.
    if (full || (first && !::PostMessageW(m_hWnd, WM_TAB_LOG_LINE, 0, 0)))
        SendToTab(WM_TAB_LOG_LINE);
}

void CFrameTab::WriteWorkerLog()
{
    // Pieces the worker queues while these are written (the panes being
    // made send messages here) come after them.
    if (m_bWritingWorkerLog)
        return;
    STabLogPieces pieces;
    {
        std::lock_guard<std::mutex> lock(m_workerLogLock);
        pieces.swap(m_workerLog);
    }
    if (pieces.empty())
        return;
    m_bWritingWorkerLog = true;
    WriteLogHere(pieces);
    m_bWritingWorkerLog = false;
}

bool CFrameTab::HasWorkerLog()
{
    std::lock_guard<std::mutex> lock(m_workerLogLock);
    return !m_workerLog.empty();
}

LRESULT CFrameTab::OnTabLogLine(WPARAM wParam, LPARAM lParam)
{
    WriteWorkerLog();
    return 0;
}

bool CFrameTab::TaskLogs() const { return m_pTask != nullptr && m_pTask->UseLog; }

void CFrameTab::WriteLogHere(const STabLogPieces& pieces)
{
    // A run on a tab never shown writes into the pane it will show.
    EnsureContent();
    std::wstring logFile;
    for (const STabLogPiece& piece : pieces) {
        if (m_pLogView != nullptr && !piece.PaneText.empty()) {
            // An error and what follows it on its line ("530" and
            // "cancelled") are set apart, as an error is from words before
            // it; after an action's dots it follows at once.
            const bool error = piece.Colour == kLogErrorColour;
            const bool sameLine = piece.PaneText[0] != L'\n';
            const bool wordBefore = m_logLastChar != L'\n' && m_logLastChar != L' ' && m_logLastChar != L'.';
            if (sameLine && (m_bLogEndsInError || (error && wordBefore)))
                m_pLogView->AppendText(L" ", piece.Colour, piece.Bold);
            m_pLogView->AppendText(piece.PaneText.c_str(), piece.Colour, piece.Bold);
            m_bLogEndsInError = error;
            m_logLastChar = piece.PaneText.back();
        }
        if (TaskLogs() && !piece.FileText.empty()) {
            // A missing log folder is made (one level); a failure only loses the line.
            const DWORD attributes = ::GetFileAttributesW(m_pTask->LogPath.c_str());
            if (!m_pTask->LogPath.empty() &&
                (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0))
                ::CreateDirectoryW(m_pTask->LogPath.c_str(), nullptr);
            logFile = TaskLogFilePath(m_pTask->LogPath, m_pTask->Name);
            AppendLogLine(piece.FileText, logFile, m_pTask->MaxLogSize);
        }
    }
    // A log file kept in a watched folder: its lines are the task's own
    // change, which must not start the task again.
    if (!logFile.empty())
        TaskEngine().OwnChanges()->Note(logFile);
}

void CFrameTab::LogText(const wchar_t* text, bool bold)
{
    const std::wstring line = text != nullptr ? text : L"";
    WriteLog({Piece(L"\n" + line, kLogPlainColour, bold, line)});
}

void CFrameTab::LogError(const wchar_t* text)
{
    const std::wstring line = text != nullptr ? text : L"";
    WriteLog({Piece(line, kLogErrorColour, true, line)});
}

void CFrameTab::LogSystemError(DWORD code)
{
    const std::wstring line = SystemErrorLine(code);
    WriteLog({Piece(line, kLogErrorColour, true, line)});
}

void CFrameTab::LogErrorLine(const std::wstring& text)
{
    WriteLog({Piece(L"\n" + text, kLogErrorColour, true, text)});
}

void CFrameTab::LogAction(int32_t textId, const wchar_t* path, const wchar_t* target, int32_t extraId)
{
    std::wstring word = GetLangString(textId);
    if (path == nullptr) {
        // Ends the current line after an action's dots.
        WriteLog({Piece(word, kLogActionColour, true, word)});
        return;
    }
    if (extraId != -1)
        word += std::wstring(L" (") + GetLangString(extraId) + L")";
    std::wstring tail = std::wstring(L" \"") + path + L"\"";
    if (target != nullptr)
        tail += std::wstring(L" ") + GetLangString(57) + L" \"" + target + L"\"";
    WriteLog({Piece(L"\n" + word, kLogActionColour, true, word + tail), Piece(tail + L"......", kLogPlainColour, false, L"")});
}

void CFrameTab::LogDeleted(const std::wstring& path)
{
    LogAction(kTextDeletingFile, path.c_str());
    LogAction(kTextStepDone);
}

void CFrameTab::LogMoved(const std::wstring& source, const std::wstring& destination)
{
    LogAction(kTextMovingFile, source.c_str(), destination.c_str());
    LogAction(kTextStepDone);
}

void CFrameTab::AppendToLogFile(const wchar_t* text)
{
    if (text != nullptr && *text != L'\0')
        WriteLog({Piece(L"", kLogPlainColour, false, text)});
}

std::wstring CFrameTab::FolderProblem(const wchar_t* path)
{
    const DWORD error = NotAFolderError(path);
    if (error == ERROR_SUCCESS)
        return std::wstring();
    return IsMissing(error) ? SystemErrorLine(error) : std::wstring(GetLangString(132));
}

std::wstring CFrameTab::FolderProblemLine(const wchar_t* which, const std::wstring& path)
{
    return std::wstring(which) + L": " + FolderProblem(path.c_str()) + L" \"" + path + L"\"";
}

void CFrameTab::ShowRunFailure(int32_t headline, const std::wstring& reason)
{
    ForgetRunPlan();
    m_wndClient.SetAlert(GetLangString(headline));
    m_wndClient.SetTexts(m_strCaption.c_str(), reason.c_str());
}

void CFrameTab::ShowSetupProblem(bool startedByUser, int32_t headline)
{
    if (m_strSetupProblem.empty())
        return;
    if (startedByUser)
        LogErrorLine(m_strSetupProblem);
    ShowRunFailure(headline, m_strSetupProblem);
}

void CFrameTab::NoteRunError(const std::wstring& text, DWORD code)
{
    if (m_bRunFailureNoted)
        return;
    m_bRunFailureNoted = true;
    // The path last, as a banner that cuts the line keeps the reason.
    const std::wstring reason = code != 0 ? SystemErrorLine(code) + L" \"" + text + L"\"" : text;
    CallOnTabThread([this, reason] { m_strRunFailure = reason; });
}

void CFrameTab::NoteRunStopped(const std::wstring& text)
{
    LogErrorLine(text);
    m_bRunFailureNoted = true;
    CallOnTabThread([this, text] { m_strRunFailure = text; });
}

bool CFrameTab::CheckFolder(const wchar_t* path, bool toLog)
{
    const DWORD error = NotAFolderError(path);
    if (error == ERROR_SUCCESS)
        return true;
    const bool missing = IsMissing(error);
    if (toLog) {
        LogText(path);
        LogText(L"...");
        if (missing)
            LogSystemError(error);
        else
            LogError(GetLangString(132));
        return false;
    }
    std::wstring message;
    if (missing)
        FormatSystemError(error, message);
    else
        message = GetLangString(132);
    message += path;
    AfxMessageBox(message.c_str(), MB_ICONERROR);
    return false;
}
