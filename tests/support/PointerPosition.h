// Puts the pointer where a test wants it, for certain. Wine's SetCursorPos
// moves the display's pointer only when the position Wine has on record
// changes, and the display's pointer may have moved since without that
// record knowing (input another program gave the display). Then a
// SetCursorPos to the recorded position leaves the pointer where it was, and
// a window the test shows there gets mouse moves the test did not expect. A
// first move a pixel aside changes the record, so the second one always
// moves the pointer.
#pragma once
#include <windows.h>

namespace qlmtest {

inline bool MovePointerTo(int x, int y)
{
    ::SetCursorPos(x > 0 ? x - 1 : x + 1, y);
    return ::SetCursorPos(x, y) != FALSE;
}

}  // namespace qlmtest
