// Files written for sync tests and the check that a fresh compare finds both
// sides equal.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "LinuxShell.h"
#include "LocalFileOps.h"
#include "Sync.h"
#include "TestSupport.h"
#include "TextConvert.h"
#include "WineDrive.h"

const uint64_t kBaseTime = 130000000000000000ull;  // 2012, whole seconds
const uint64_t kOneHour = 36000000000ull;

// Writes a file (creating its folders) with the given time.
inline void Put(const std::wstring& path, const std::string& content, uint64_t time = kBaseTime)
{
    CreateFolderTree(path.substr(0, path.rfind(L'\\')));
    ASSERT_TRUE(qlmtest::WriteFileBytes(path, content)) << WideToUtf8(path);
    ASSERT_TRUE(qlmtest::SetLastWriteTime(path, time));
}

// Writes root\relative (creating its folders) from Linux, past Windows'
// lookup that ignores case: beside a name that differs only in case it
// makes a second entry, as a folder shared with Linux can hold.
inline void PutFromLinux(const std::wstring& root, const std::wstring& relative, const std::string& content,
                         uint64_t time = kBaseTime)
{
    std::string path = qlmtest::UnixPathOf(root) + "/" + WideToUtf8(relative);
    for (char& c : path)
        c = c == '\\' ? '/' : c;
    const std::string quoted = qlmtest::ShellQuote(path);
    const uint64_t seconds = (time - 116444736000000000ull) / 10000000ull;
    ASSERT_TRUE(qlmtest::RunLinuxShell("mkdir -p \"$(dirname " + quoted + ")\" && printf %s " +
                                       qlmtest::ShellQuote(content) + " > " + quoted + " && touch -d @" +
                                       std::to_string(seconds) + " " + quoted))
        << path;
}

// Every item below, after a fresh compare, is equal to its counterpart;
// items for which skip(item) says so are passed over with their children.
template <typename Skip>
void ExpectPairsEqual(const SFileItemVector& items, const std::wstring& where, Skip skip)
{
    for (SFileItem* base : items) {
        auto* item = static_cast<SSyncItem*>(base);
        if (skip(*item))
            continue;
        EXPECT_TRUE(item->Result == COMPARE_EQUAL || item->Result == COMPARE_BOTH_FOLDERS)
            << "result " << int(item->Result) << " of " << WideToUtf8(where + L"\\" + item->Name);
        if (item->Children)
            ExpectPairsEqual(*item->Children, where + L"\\" + item->Name, skip);
    }
}

// The same for whole trees; held-back items (links, names another entry
// shares) and their counterparts are never synced.
inline void ExpectAllEqual(const SFileItemVector& items, const std::wstring& where)
{
    ExpectPairsEqual(items, where, [](const SSyncItem& item) {
        return item.IsExcluded() && (item.Hold != HOLD_NONE || (item.Match && item.Match->Hold != HOLD_NONE));
    });
}
