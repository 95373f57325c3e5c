// Plain colours that picture tests paint with and compare against.
#pragma once
#include <windows.h>

namespace plaincolors {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

}  // namespace plaincolors
