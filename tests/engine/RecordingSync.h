// The sync tab's recording stand-in for engine tests that run whole syncs on
// real folders, and small helpers around it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "LocalFileOps.h"
#include "QueuedEngine.h"
#include "Sync.h"
#include "SyncTestTree.h"
#include "TestSupport.h"

using qlmtest::ReadFileBytes;
using qlmtest::WriteFileBytes;

inline std::string Read(const std::wstring& path)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return "<missing>";
    return bytes;
}

inline bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Every entry below folder, as paths relative to it (folders end in '\').
inline std::vector<std::wstring> Paths(const std::wstring& folder)
{
    std::vector<std::wstring> paths;
    for (const auto& entry : qlmtest::ReadTree(folder))
        paths.push_back(entry.first);
    return paths;
}

// The sync tab's stand-in: runs jobs one at a time as the tab queues them and
// notes every callback as a line of text, paths relative to the test folder.
class CRecordingSync : public CQueuedSync {
public:
    explicit CRecordingSync(const std::wstring& base) : m_base(base) {}
    ~CRecordingSync() override { StopWorker(); }

    // Scan and compare, then apply both directions.
    void RunOnce()
    {
        ResetCancel();
        EXPECT_EQ(0, Run(JOB_SCAN_LEFT));
        EXPECT_EQ(0, Run(JOB_SCAN_COMPARE));
        EXPECT_EQ(0, Run(JOB_APPLY_FIRST));
        EXPECT_EQ(0, Run(JOB_APPLY_SECOND));
    }
    // A whole run: RunOnce and a fresh scan and compare.
    void RunAll()
    {
        RunOnce();
        EXPECT_EQ(0, Run(JOB_SCAN_LEFT));
        EXPECT_EQ(0, Run(JOB_SCAN_COMPARE));
    }

    std::vector<std::wstring> Log()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_log;
    }
    void ClearLog()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_log.clear();
    }
    bool Logged(const std::wstring& line)
    {
        auto log = Log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // A line that starts with start and holds part somewhere.
    bool LoggedWith(const std::wstring& start, const std::wstring& part)
    {
        for (const auto& line : Log())
            if (line.compare(0, start.size(), start) == 0 && line.find(part) != std::wstring::npos)
                return true;
        return false;
    }
    size_t Errors()
    {
        size_t count = 0;
        for (const auto& line : Log())
            count += line.compare(0, 6, L"error ") == 0;
        return count;
    }

    // During the copy of a file whose name contains this text, the first
    // progress report after some bytes sets the skip or the cancel event.
    std::wstring SkipDuring;
    std::wstring CancelDuring;
    // The same at the start of the transfer (for connectors that report
    // progress only once, at the end).
    std::wstring SkipAtStart;
    // Called once, on the worker thread, from the first progress report of
    // a copy whose source contains BreakDuring that lies between its first
    // and its last byte: the copy cannot have ended yet.
    std::wstring BreakDuring;
    std::function<void()> Break;
    // Called once, on the worker thread, when that copy begins.
    std::function<void()> BeforeBreak;

    void OnError(const std::wstring& text, DWORD code) override
    {
        Note(L"error " + std::to_wstring(code) + L" " + Relative(text));
    }
    void OnCreateFolder(const std::wstring& path, int phase, CCloud*) override
    {
        Note(L"create " + std::to_wstring(phase) + L" " + Relative(path));
    }
    void OnDeleteFolder(const std::wstring& path, int32_t direction, int phase) override
    {
        Note(L"rmdir " + std::to_wstring(direction) + L" " + std::to_wstring(phase) + L" " + Relative(path));
    }
    void OnDeleteFile(const std::wstring& path, int32_t direction, int phase) override
    {
        Note(L"delete " + std::to_wstring(direction) + L" " + std::to_wstring(phase) + L" " + Relative(path));
    }
    void OnCopyProgress(const int64_t* total, const int64_t* done) override
    {
        if (*done == 0)
            return;
        if (!SkipDuring.empty() && m_copying.find(SkipDuring) != std::wstring::npos)
            SkipEvent().Set();
        if (!CancelDuring.empty() && m_copying.find(CancelDuring) != std::wstring::npos)
            CancelEvent().Set();
        if (Break && !BreakDuring.empty() && m_copying.find(BreakDuring) != std::wstring::npos && *done < *total) {
            const std::function<void()> once = std::move(Break);
            Break = nullptr;
            once();
        }
    }
    void OnCopyFile(const std::wstring& source, const std::wstring& destination, int32_t direction,
                    int phase) override
    {
        m_copying = source;
        if (phase == 0 && !SkipAtStart.empty() && source.find(SkipAtStart) != std::wstring::npos)
            SkipEvent().Set();
        if (phase == 0 && BeforeBreak && !BreakDuring.empty() && source.find(BreakDuring) != std::wstring::npos) {
            const std::function<void()> once = std::move(BeforeBreak);
            BeforeBreak = nullptr;
            once();
        }
        Note(L"copy " + std::to_wstring(direction) + L" " + std::to_wstring(phase) + L" " + Relative(source) +
             L" > " + Relative(destination));
    }
    void OnMoveFile(const std::wstring& source, const std::wstring& destination, int32_t direction,
                    int phase) override
    {
        Note(L"move " + std::to_wstring(direction) + L" " + std::to_wstring(phase) + L" " + Relative(source) +
             L" > " + Relative(destination));
    }
    void OnRenameFile(const std::wstring& path, int32_t direction, int phase) override
    {
        Note(L"renamefile " + std::to_wstring(direction) + L" " + std::to_wstring(phase) + L" " + Relative(path));
    }
    void OnRenameFolder(const std::wstring& path, int32_t direction, int phase) override
    {
        Note(L"renamefolder " + std::to_wstring(direction) + L" " + std::to_wstring(phase) + L" " + Relative(path));
    }
    void OnSkipped(const std::wstring& path) override { Note(L"skipped " + Relative(path)); }

    // Listing a local folder whose path ends with this text fails.
    std::wstring UnreadableFolder;

protected:
    DWORD ListLocalFolder(const std::wstring& folder, WalkFolderCallback callback, void* context) override
    {
        if (!UnreadableFolder.empty() && folder.size() >= UnreadableFolder.size() &&
            folder.compare(folder.size() - UnreadableFolder.size(), UnreadableFolder.size(), UnreadableFolder) == 0)
            return ERROR_ACCESS_DENIED;
        return CSync::ListLocalFolder(folder, callback, context);
    }

    std::wstring Relative(const std::wstring& path) const
    {
        return path.compare(0, m_base.size(), m_base) == 0 ? path.substr(m_base.size() + 1) : path;
    }
    void Note(const std::wstring& line)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_log.push_back(line);
    }

private:
    std::wstring m_base;
    std::mutex m_mutex;
    std::vector<std::wstring> m_log;
    std::wstring m_copying;
};

