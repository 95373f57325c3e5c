// A sync run as the sync tab drives it (scan left, scan right and compare,
// apply left to right, apply right to left, then a fresh scan and compare),
// with every error and step kept as a line for the test.
#pragma once
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LinuxTree.h"
#include "QueuedEngine.h"
#include "Sync.h"
#include "SyncTestTree.h"

class CSyncRunner : public CQueuedSync {
public:
    CSyncRunner(const std::wstring& left, const std::wstring& right)
    {
        LeftPath = left;
        RightPath = right;
    }
    ~CSyncRunner() override { StopWorker(); }

    void Compare()
    {
        EXPECT_EQ(0, Run(JOB_SCAN_LEFT));
        EXPECT_EQ(0, Run(JOB_SCAN_COMPARE));
    }
    // Scan, compare, both applies, and a fresh scan and compare.
    void RunAll()
    {
        ResetCancel();
        Compare();
        EXPECT_EQ(0, Run(JOB_APPLY_FIRST));
        EXPECT_EQ(0, Run(JOB_APPLY_SECOND));
        Compare();
    }

    std::vector<std::wstring> Lines()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_lines;
    }
    std::vector<std::wstring> Errors()
    {
        std::vector<std::wstring> errors;
        for (const std::wstring& line : Lines())
            if (line.compare(0, 6, L"error ") == 0)
                errors.push_back(line);
        return errors;
    }

    STaskJob* MakeJob(int32_t kind) override
    {
        STaskJob* job = CQueuedSync::MakeJob(kind);
        if (task.CompareCRC)
            job->CrcMarker = 0;
        return job;
    }
    void OnError(const std::wstring& text, DWORD code) override
    {
        Note(L"error " + std::to_wstring(code) + L" " + Relative(text));
    }
    void OnDeleteFile(const std::wstring& path, int32_t, int phase) override
    {
        Note(L"delete " + std::to_wstring(phase) + L" " + Relative(path));
    }
    void OnCopyFile(const std::wstring& source, const std::wstring& destination, int32_t, int phase) override
    {
        Note(L"copy " + std::to_wstring(phase) + L" " + Relative(source) + L" > " + Relative(destination));
    }

private:
    // Paths below the common folder of both sides, shortened to "L\x" or "R\x".
    std::wstring Relative(const std::wstring& path) const
    {
        const size_t slash = LeftPath.find_last_of(L'\\');
        const std::wstring base = LeftPath.substr(0, slash == std::wstring::npos ? 0 : slash + 1);
        return path.compare(0, base.size(), base) == 0 ? path.substr(base.size()) : path;
    }
    void Note(const std::wstring& line)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.push_back(line);
    }

    std::mutex m_mutex;
    std::vector<std::wstring> m_lines;
};

// Every item of a tree, after a fresh compare, is equal to its counterpart;
// names for which skip says so are passed over.
template <typename Skip>
void ExpectEveryPairEqual(const SFileItemVector& items, const std::wstring& where, Skip skip)
{
    ExpectPairsEqual(items, where, [&](const SSyncItem& item) { return skip(item.Name); });
}
