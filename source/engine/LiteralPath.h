// The one place where paths become the form the file system takes without
// rewriting them. A plain path loses a trailing space or dot of its last part
// and a single trailing dot of its other parts, so "k.txt " would open
// "k.txt": every engine call that touches a local file goes through
// LiteralPath, so the name a listing reported is the name acted on.
#pragma once
#include <string>

// path as "\\?\C:\..." (a share as "\\?\UNC\server\share\..."), with '/'
// turned into '\', runs of separators and "." parts dropped and ".." parts
// resolved by the text alone; the parts themselves stay exactly as they are.
// A relative path is taken from the current folder. A path that is already
// in this form, or a device path ("\\.\"), is returned unchanged; an empty
// path stays empty.
std::wstring LiteralPath(const std::wstring& path);

// True when the system's plain path parsing leaves every part of path as it
// is, so a call that takes only plain paths names the same file: no part
// ends in a space or a dot (other than "." and ".."), and there is no
// wildcard ('*', '?').
bool PlainPathIsFaithful(const std::wstring& path);
