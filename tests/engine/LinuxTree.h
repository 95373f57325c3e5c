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
        Tool("remove " + UnixPath());
        for (int i = 0; i <= m_calls; ++i)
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
        const std::wstring specPath = m_base + L"\\spec-" + std::to_wstring(m_calls) + L".txt";
        if (!WriteFileBytes(specPath, spec))
            return false;
        return Tool("write " + UnixPath() + " " + m_unixBase + "/spec-" + std::to_string(m_calls) + ".txt") ==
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
        const std::string listing = Tool("read '" + root + "'");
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
    // Runs the Linux tool and waits for its answer.
    std::string Tool(const std::string& arguments)
    {
        const std::string done = "done-" + std::to_string(++m_calls);
        const std::wstring donePath = m_base + L"\\" + Wide(done);
        // Through a shell script of its own, which also keeps the tool's
        // complaints beside the tree for a failing test.
        std::string tool = __FILE__;  // the tool lies beside this header
        tool = tool.substr(0, tool.find_last_of("/\\") + 1) + "linux_tree.py";
        const std::string script = "exec /usr/bin/python3 '" + tool + "' " + arguments + " '" + m_unixBase + "/" +
                                   done + "' >'" + m_unixBase + "/" + done + ".log' 2>&1\n";
        if (!WriteFileBytes(m_base + L"\\" + Wide(done) + L".sh", script) ||
            !StartLinuxProgram("/bin/sh " + m_unixBase + "/" + done + ".sh")) {
            ADD_FAILURE() << "cannot start the Linux tree tool";
            return std::string();
        }
        for (int i = 0; i < 6000 && GetFileAttributesW(donePath.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(10);
        std::string answer, log;
        if (!ReadFileBytes(donePath, answer)) {
            ReadFileBytes(donePath + L".log", log);
            ADD_FAILURE() << "the Linux tree tool never answered: " << arguments << "\n" << log;
        }
        for (const wchar_t* end : {L"", L".sh", L".log"})
            DeleteFileW((donePath + end).c_str());
        return answer;
    }

    static inline int s_serial = 0;
    std::string m_unixBase;
    std::wstring m_base;
    std::wstring m_path;
    int m_calls = 0;
};

}  // namespace qlmtest
