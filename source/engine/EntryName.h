// Names that a listing may report but that must never become part of a path:
// they would leave the folder being synced or name a device.
#pragma once
#include <string>

// False for an empty name, a name holding '\', '/', ':', '<', '>', '"', '|',
// '?', '*' or a character below 32, a name ending in '.' or a blank, the
// names "." and "..", and the reserved device names (CON, PRN, AUX, NUL,
// COM1 to COM9, LPT1 to LPT9, in any case, also with an extension or
// trailing blanks).
bool IsSafeEntryName(const std::wstring& name);
