// The shell's small icons as the results trees show them. Under Wine an
// image list draws an icon with soft edges a hundred times more slowly than
// one alpha blend, and the icons were most of a results page's paint time.
// So the tree is given an empty list of the icons' size (it leaves room for
// them and draws none), and the column tree blends each row's icon from a
// strip of copies made the first time its index is handed out or drawn.
// Indices are the system image list's, and the pixels are the same it would
// draw.
#pragma once
#include <windows.h>
#include <commctrl.h>

namespace ResultIconList {

// The empty list to give the tree (made on first use, never destroyed, as
// the system list). Null when no list could be made.
HIMAGELIST RoomList();

// Copies the system list's small icon at systemIndex into the strip (once)
// and returns the index, which is the same in both. Window thread.
int Adopt(int systemIndex);

// Draws the icon with its top left corner at x, y as the system list would
// with ILD_NORMAL (adopting it first if needed). False when the system list
// has no such icon.
bool Draw(HDC hdc, int index, int x, int y);

// True when the adopted icon is blended from the strip; icons without an
// alpha channel are drawn by the system list itself (slowly, but the same).
bool IsBlended(int index);

} // namespace ResultIconList
