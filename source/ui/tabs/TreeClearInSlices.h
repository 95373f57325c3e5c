// Emptying a tree control that may hold a hundred thousand rows without the
// thread going deaf: the items go in short slices, and messages other
// threads send are answered between slices.
#pragma once
#include <afxwin.h>

#include <vector>

// Deletes every item of the tree. Between slices of about kTreeClearSliceMs
// milliseconds only sent messages are dispatched (posted ones stay queued),
// so nothing posted to the window runs while the tree is half emptied.
// openedInOrder names the folders whose rows were made when they were first
// opened, in that order (every one an item of the tree): the rows then go
// about in the order they were made, which the tree view frees fastest.
void ClearTreeInSlices(CTreeCtrl& tree, const std::vector<HTREEITEM>& openedInOrder = {});

enum : DWORD { kTreeClearSliceMs = 30 };
