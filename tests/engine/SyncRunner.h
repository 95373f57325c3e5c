// A sync run as the sync tab drives it (scan left, scan right and compare,
// apply left to right, apply right to left, then a fresh scan and compare),
// with every error and step kept as a line for the test.
#pragma once
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LinuxTree.h"
#include "Sync.h"

class CSyncRunner : public CSync {
public:
    CSyncRunner(const std::wstring& left, const std::wstring& right)
    {
        Task = &task;
        LeftPath = left;
        RightPath = right;
    }
    ~CSyncRunner() override { StopWorker(); }

    SSyncTask task;

    int32_t Run(int32_t kind)
    {
        const bool left = kind == JOB_SCAN_LEFT || kind == JOB_APPLY_FIRST;
        auto* job = new STaskJob(kind);
        job->Path = left ? LeftPath : RightPath;
        job->Items = left ? &Items() : &RightItems;
        job->LocationKind = LOCATION_LOCAL;
        if (task.CompareCRC)
            job->CrcMarker = 0;
        ResetEvent(m_finished);
        QueueJob(QUEUE_APPEND, job);
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_finished, 100000));
        return m_lastResult;
    }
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

    void FinishJob(STaskJob* job) override
    {
        CSync::FinishJob(job);
        m_lastResult = job->Result;
        SetEvent(m_finished);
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

    HANDLE m_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    int32_t m_lastResult = -1;
    std::mutex m_mutex;
    std::vector<std::wstring> m_lines;
};

// Every item of a tree, after a fresh compare, is equal to its counterpart;
// names for which skip says so are passed over.
template <typename Skip>
void ExpectEveryPairEqual(const SFileItemVector& items, const std::wstring& where, Skip skip)
{
    for (SFileItem* base : items) {
        auto* item = static_cast<SSyncItem*>(base);
        if (skip(item->Name))
            continue;
        EXPECT_TRUE(item->Result == COMPARE_EQUAL || item->Result == COMPARE_BOTH_FOLDERS)
            << "result " << int(item->Result) << " of " << qlmtest::Utf8(where + L"\\" + item->Name) << "|";
        if (item->Children)
            ExpectEveryPairEqual(*item->Children, where + L"\\" + item->Name, skip);
    }
}
