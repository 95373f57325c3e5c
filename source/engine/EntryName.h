// Names that a listing may report but that must never become part of a path:
// they would leave the folder being synced or name a device.
#pragma once
#include <string>

// False for an empty name, a name holding '\', '/', ':', '<', '>', '"', '|',
// '?', '*' or a character below 32, the names "." and "..", and the reserved
// device names (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case,
// also with an extension or trailing blanks). A local listing may hold names
// ending in '.' or a blank: the engine names local files literally, so they
// are kept.
bool IsSafeEntryName(const std::wstring& name);
bool IsSafeEntryName(const wchar_t* name, size_t length);

// IsSafeEntryName, and also false for a name ending in '.' or a blank: a name
// from a server that Windows would change when it becomes a local file.
bool IsSafeRemoteEntryName(const std::wstring& name);
bool IsSafeRemoteEntryName(const wchar_t* name, size_t length);
