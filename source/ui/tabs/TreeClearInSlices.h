// Emptying a tree control that may hold a hundred thousand rows without the
// thread going deaf: the items go folder by folder in short slices, and
// messages other threads send are answered between slices.
#pragma once
#include <afxwin.h>

// Deletes every item of the tree. Between slices of about kTreeClearSliceMs
// milliseconds only sent messages are dispatched (posted ones stay queued),
// so nothing posted to the window runs while the tree is half emptied.
void ClearTreeInSlices(CTreeCtrl& tree);

enum : DWORD { kTreeClearSliceMs = 30 };
