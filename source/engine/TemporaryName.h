// The names of the program's own files beside a user's: temporary files and
// set-aside copies. A transfer (a local copy, a download, an upload to a
// server, an archive being written) puts its content under a temporary name
// beside its target and gives it the target's name only once it is complete.
// Where a server never renames onto an existing file, the old version of the
// target waits under a set-aside name until the new one is in place. Where
// the program makes them, neither is ever a user's file: every scan leaves
// them out and clears up those that a broken run left behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// "~qlm", eight lower-case hexadecimal digits, ".tmp": a new one each call.
std::wstring NewTemporaryName();

// Exactly the names NewTemporaryName makes (letters in the case it makes
// them); any other name, "~qlm.tmp" or "~QLM0123abcd.TMP" too, is a user's.
bool IsTemporaryName(const wchar_t* name, size_t length);
inline bool IsTemporaryName(const std::wstring& name) { return IsTemporaryName(name.data(), name.size()); }

// The name the old version of the file ownName has on a server for the
// moment its new version takes its place: "~qlm", eight hexadecimal digits,
// ".old.", then ownName, so that a run broken in that moment can put the old
// version back under its own name. Without ownName (one too long to fit a
// name beside it) the name ends after ".old": the copy then stays where it
// is, for the user to see.
std::wstring NewSetAsideName(const std::wstring& ownName);

// Exactly the names NewSetAsideName makes; ownName receives the part that
// names the file (empty when the name carries none).
bool IsSetAsideName(const wchar_t* name, size_t length, std::wstring* ownName = nullptr);
inline bool IsSetAsideName(const std::wstring& name, std::wstring* ownName = nullptr)
{
    return IsSetAsideName(name.data(), name.size(), ownName);
}

// What a scan makes of a file's name on a side of the location kind:
// temporary files exist on local folders and on SFTP and FTP servers,
// set-aside copies on the servers only (the cloud services take a file under
// its own name); anywhere else every such name is a user's.
enum class EOwnFile { None, Temporary, SetAside };
EOwnFile OwnFileOf(uint8_t locationKind, const wchar_t* name, size_t length);
