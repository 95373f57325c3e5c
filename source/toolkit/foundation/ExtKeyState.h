// Whether a key is down: as of the message being handled (the thread's
// queue state), or right now (the keyboard itself).
#pragma once
#include <windows.h>

inline bool IsKeyDown(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

inline bool IsKeyDownNow(int nVirtKey) { return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0; }
