// 16 x 16 icons that show a colour, for colour pickers. The caller owns
// (and destroys) the icon; null when it cannot be made.
#pragma once
#include <windows.h>

// The whole square in the colour.
HICON CreateColorIcon(COLORREF color);
// A frame in the colour between (1, 2, 15, 14) and (3, 4, 13, 12); the
// rest is transparent.
HICON CreateColorFrameIcon(COLORREF color);
// The letter in black, centred on one line in (0, 0, 16, 12) in the font,
// over a bar in the colour at (2, 13, 14, 16); the rest is transparent.
HICON CreateLetterColorIcon(COLORREF color, HFONT hFont, WCHAR chLetter);
// The same with the letter "A".
HICON CreateTextColorIcon(COLORREF color, HFONT hFont);
