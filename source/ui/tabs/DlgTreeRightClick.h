// What both tree dialogs do on a right click and with their owner.
#pragma once
#include <afxwin.h>

// Hit-tests the tree at the screen position of the current message; an item
// hit is selected (caret). Returns the item, or null on empty space.
HTREEITEM SelectTreeItemAtMessagePos(HWND hTree);

// Sends the message to the owner; nothing while there is none.
void SendToTreeOwner(CWnd* pOwner, UINT message, WPARAM wParam, LPARAM lParam);
