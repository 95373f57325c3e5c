// The task log file: one UTF-16LE file per task with a byte-order mark, one
// line "<time> - <text>\r\n" per event, started afresh when it grows past
// the task's limit.
#pragma once
#include <cstdint>
#include <string>

// Longest line written, in characters; a longer one is cut (and so loses
// its line end).
const uint32_t kLogLineCapacity = 4096;

// Appends one line to the log file at path. When the file is larger than
// limitKB KB it is emptied first. A line that cannot be written (the file is
// locked by another writer, the folder is missing) is dropped silently.
void AppendLogLine(const std::wstring& text, const std::wstring& path, int32_t limitKB);

// The local time as the runtime's standard time text without line end, for
// example "Thu Dec 11 09:22:56 2026".
std::wstring LogTimeText();

// The task name made into one safe file-name component: no path separators,
// no ':', no reserved characters or device names, never "." or "..".
std::wstring SafeLogFileName(const std::wstring& taskName);

// "<folder>\<safe task name>.log"; just the file name when folder is empty.
std::wstring TaskLogFilePath(const std::wstring& folder, const std::wstring& taskName);
