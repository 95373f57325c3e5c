// Whether a rectangle covers no pixel: no width or no height, or turned
// inside out.
#pragma once
#include <windows.h>

inline bool IsEmptyRect(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }
