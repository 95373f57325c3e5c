// Folder trees written and read from the Linux side, past Wine's path
// parsing: names that end in a space or a dot are made and seen exactly as
// they are on disk, so a test can tell which file an engine really acted on.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LinuxShell.h"
#include "TestSupport.h"
#include "UnixSide.h"

namespace qlmtest {

// One entry to make: a file with its content (a folder when Folder is set),
// its last-write time in seconds since 1970 (0: now) and its read-only mark.
struct SLinuxEntry {
    std::wstring Path;  // relative, '\' between the parts
    std::string Content;
    bool Folder = false;
    int64_t Time = 0;
    bool ReadOnly = false;
};

// What is on disk: relative path -> content; folders end in '\' with no
// content, read-only files have "(ro)" after their content.
using LinuxTree = std::map<std::wstring, std::string>;

inline std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &bytes[0], size, nullptr, nullptr);
    return bytes;
}

inline std::wstring Wide(const std::string& bytes)
{
    if (bytes.empty())
        return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), nullptr, 0);
    std::wstring text(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), &text[0], size);
    return text;
}

// The Linux tree tool (linux_tree.py beside this header), started once and
// kept while it is used: starting a Python program is dear. Requests and
// answers are files in a folder of its own (its complaints go beside it).
// The tool ends when told to at the program's end, or by itself a minute
// after the last request; a tool unused for a while is replaced by a new one
// in a new folder rather than risking a request it no longer sees.
class CLinuxTreeTool {
public:
    // Sends one request (its fields) and returns the answer; a failure is
    // added to the test and gives an empty answer.
    static std::string Ask(const std::vector<std::string>& fields)
    {
        static CLinuxTreeTool tool;
        return tool.Request(fields);
    }

    ~CLinuxTreeTool()
    {
        if (m_started)
            Put({"quit"});
    }

private:
    // Well inside the tool's own minute.
    static constexpr ULONGLONG kFreshFor = 20000;
    static constexpr DWORD kAnswerWithin = 60000;

    CLinuxTreeTool() = default;

    std::string Request(const std::vector<std::string>& fields)
    {
        if (!m_started || GetTickCount64() - m_lastAnswer > kFreshFor)
            Start();
        const std::string request = Joined(fields);
        const std::wstring answerPath = m_folder + L"\\ans-" + std::to_wstring(m_requests + 1);
        if (!m_started || !Put(fields)) {
            ADD_FAILURE() << "cannot start the Linux tree tool or hand it (error " << GetLastError() << "): " << request;
            return std::string();
        }
        const DWORD start = GetTickCount();
        while (GetFileAttributesW(answerPath.c_str()) == INVALID_FILE_ATTRIBUTES &&
               GetTickCount() - start < kAnswerWithin)
            Sleep(1);
        std::string answer;
        if (!ReadFileBytes(answerPath, answer)) {
            std::string complaint;
            ReadFileBytes(m_folder + L".log", complaint);
            ADD_FAILURE() << "the Linux tree tool never answered: " << request << "\n" << complaint;
            return std::string();
        }
        DeleteFileW(answerPath.c_str());
        m_lastAnswer = GetTickCount64();
        return answer;
    }

    void Start()
    {
        const std::string folder = "/tmp/qlm-tree-" + qlmtest::ProcessTag() + "-" + std::to_string(++m_generation);
        m_folder = UnixToWindowsPath(folder);
        m_requests = 0;
        std::string tool = __FILE__;
        tool = tool.substr(0, tool.find_last_of("/\\") + 1) + "linux_tree.py";
        m_started = CreateDirectoryW(m_folder.c_str(), nullptr) &&
                    StartLinuxProgram("/usr/bin/python3 " + tool + " " + folder);
        m_lastAnswer = GetTickCount64();
    }

    // Writes the next request; its closing newline tells the tool it is whole.
    bool Put(const std::vector<std::string>& fields)
    {
        return WriteFileBytes(m_folder + L"\\req-" + std::to_wstring(++m_requests), Joined(fields) + "\n");
    }

    static std::string Joined(const std::vector<std::string>& fields)
    {
        std::string text;
        for (const std::string& field : fields)
            text += (text.empty() ? "" : "\t") + field;
        return text;
    }

    bool m_started = false;
    int m_generation = 0;
    int m_requests = 0;
    std::wstring m_folder;
    ULONGLONG m_lastAnswer = 0;
};

// A fresh folder below /tmp, written, read and removed by a Linux program.
class CLinuxArea {
public:
    CLinuxArea()
        : m_unixBase("/tmp/qlm-names-" + qlmtest::ProcessTag() + "-" +
                     std::to_string(GetTickCount64()) + "-" + std::to_string(s_serial++)),
          m_base(UnixToWindowsPath(m_unixBase)),
          m_path(m_base + L"\\t")
    {
        CreateDirectoryW(m_base.c_str(), nullptr);
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~CLinuxArea()
    {
        CLinuxTreeTool::Ask({"remove", UnixPath()});
        for (int i = 0; i < m_writes; ++i)
            DeleteFileW((m_base + L"\\spec-" + std::to_wstring(i) + L".txt").c_str());
        RemoveDirectoryW(m_base.c_str());
    }
    CLinuxArea(const CLinuxArea&) = delete;
    CLinuxArea& operator=(const CLinuxArea&) = delete;

    // The tree's folder as Wine names it, and a path below it.
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& relative) const { return m_path + L"\\" + relative; }
    std::string UnixPath() const { return m_unixBase + "/t"; }

    // Makes the entries below Path() (folders of files on the way too).
    bool Write(const std::vector<SLinuxEntry>& entries)
    {
        std::string spec;
        for (const SLinuxEntry& entry : entries) {
            std::string path = Utf8(entry.Path);
            for (char& c : path)
                if (c == '\\')
                    c = '/';
            spec += std::string(entry.Folder ? "D" : "F") + "\t" + path + "\t" + entry.Content + "\t" +
                    (entry.Time ? std::to_string(entry.Time) : "-") + "\t" + (entry.ReadOnly ? "1" : "0") + "\n";
        }
        const int number = m_writes++;
        if (!WriteFileBytes(m_base + L"\\spec-" + std::to_wstring(number) + L".txt", spec))
            return false;
        return CLinuxTreeTool::Ask({"write", UnixPath(), m_unixBase + "/spec-" + std::to_string(number) + ".txt"}) ==
               "ok\n";
    }

    // Everything below Path()\relative as it is on disk.
    LinuxTree Read(const std::wstring& relative = L"")
    {
        std::string root = UnixPath();
        if (!relative.empty()) {
            std::string part = Utf8(relative);
            for (char& c : part)
                if (c == '\\')
                    c = '/';
            root += "/" + part;
        }
        LinuxTree tree;
        const std::string listing = CLinuxTreeTool::Ask({"read", root});
        size_t at = 0;
        while (at < listing.size()) {
            size_t end = listing.find('\n', at);
            if (end == std::string::npos)
                end = listing.size();
            const std::string line = listing.substr(at, end - at);
            at = end + 1;
            const size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1), t3 = line.find('\t', t2 + 1);
            if (t3 == std::string::npos) {
                ADD_FAILURE() << "unexpected listing line: " << line;
                continue;
            }
            std::wstring path = Wide(line.substr(t1 + 1, t2 - t1 - 1));
            for (wchar_t& c : path)
                if (c == L'/')
                    c = L'\\';
            if (line[0] == 'D')
                tree[path + L"\\"] = "";
            else
                tree[path] = line.substr(t2 + 1, t3 - t2 - 1) + (line.substr(t3 + 1) == "1" ? "(ro)" : "");
        }
        return tree;
    }

private:
    static inline int s_serial = 0;
    std::string m_unixBase;
    std::wstring m_base;
    std::wstring m_path;
    int m_writes = 0;
};

}  // namespace qlmtest
