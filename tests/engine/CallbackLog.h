// The lines that a recording stand-in for a task tab keeps, one per callback
// of its engine ("copy done <source> -> <destination>", "error <path> <code>"),
// written on the worker thread and read by the test.
#pragma once
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

class CCallbackLog {
public:
    void Add(const std::wstring& line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    }
    // "<what> <text>" before a step, "<what> done <text>" after it.
    void Record(const wchar_t* what, const std::wstring& text, bool done)
    {
        Add(std::wstring(what) + (done ? L" done " : L" ") + text);
    }

    // "<what> <source> -> <destination>", or with "done" after the step.
    void RecordPair(const wchar_t* what, const wchar_t* source, const wchar_t* destination, bool done)
    {
        Record(what, std::wstring(source) + L" -> " + destination, done);
    }
    void RecordSkipped(const wchar_t* path) { Add(L"skipped " + std::wstring(path)); }
    void RecordError(const std::wstring& text, DWORD code) { Add(L"error " + text + L" " + std::to_wstring(code)); }

    std::vector<std::wstring> Lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    bool HasLine(const std::wstring& line)
    {
        for (const std::wstring& l : Lines())
            if (l == line)
                return true;
        return false;
    }
    size_t CountLines(const std::wstring& prefix)
    {
        size_t n = 0;
        for (const std::wstring& l : Lines())
            n += l.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    // Whether the last step begun concerns a file of this name
    // ("... \<name> -> ...").
    bool Busy(const std::wstring& name)
    {
        std::vector<std::wstring> lines = Lines();
        return !lines.empty() && lines.back().find(L"\\" + name + L" -> ") != std::wstring::npos;
    }

private:
    std::mutex m_mutex;
    std::vector<std::wstring> m_lines;
};
