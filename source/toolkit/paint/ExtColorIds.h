// Colour numbers the toolkit asks the paint manager for: the system
// colour numbers, and the paint manager's own ones from 1000 on.
#pragma once
#include <windows.h>

enum : int {
    kColorWindow = COLOR_WINDOW,                // 5
    kColorWindowText = COLOR_WINDOWTEXT,        // 8
    kColorHighlight = COLOR_HIGHLIGHT,          // 13
    kColorHighlightText = COLOR_HIGHLIGHTTEXT,  // 14
    kColorFace = COLOR_3DFACE,                  // 15
    kColorGrayText = COLOR_GRAYTEXT,            // 17
    kColorButtonText = COLOR_BTNTEXT,           // 18
    kColorDialogFace = 1000,
    kColorDisabledText = 1017,
};
