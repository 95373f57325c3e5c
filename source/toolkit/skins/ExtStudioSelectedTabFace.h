// The plain white the Studio skins draw a selected tab item and its edge
// lines in.
#pragma once
#include <windows.h>

const COLORREF kStudioSelectedTabFace = RGB(252, 252, 254);
