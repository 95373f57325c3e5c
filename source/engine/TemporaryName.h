// The names of the program's own temporary files. A transfer (a local copy,
// a download, an upload to a server, an archive being written) puts its
// content under such a name beside its target and gives it the target's name
// only once it is complete. The names are never a user's files: every scan
// leaves them out, and removes those that a broken run left behind.
#pragma once

#include <cstddef>
#include <string>

// "~qlm", eight lower-case hexadecimal digits, ".tmp": a new one each call.
std::wstring NewTemporaryName();

// Exactly the names NewTemporaryName makes (letters in the case it makes
// them); any other name, "~qlm.tmp" or "~QLM0123abcd.TMP" too, is a user's.
bool IsTemporaryName(const wchar_t* name, size_t length);
inline bool IsTemporaryName(const std::wstring& name) { return IsTemporaryName(name.data(), name.size()); }

// The name an old version of a file has on a server for the moment its new
// version takes its place (where the server never renames onto an existing
// file): "~qlm", eight hexadecimal digits, ".old". Unlike a temporary name it
// may name the only copy of that version, so scans keep it as a user's file.
std::wstring NewSetAsideName();
