// The autostart value: HKCU\SOFTWARE\Microsoft\Windows\CurrentVersion\Run,
// value "Quillmere" = "\"<exe path>\" h" (the program then starts hidden).
#pragma once

// True when the value can be read.
bool IsAutoStartEnabled();
// True when the value was written.
bool EnableAutoStart();
// True when the value was deleted; false when the key cannot be opened or
// the value does not exist.
bool DisableAutoStart();

// The same writes with the registry's own result: ERROR_SUCCESS, or the
// code of the failed call (deleting a value that does not exist succeeds).
long WriteAutoStartValue();
long DeleteAutoStartValue();
