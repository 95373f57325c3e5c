// What both tree dialogs do on a right click, on the keys that ask for the
// context menu, and with their owner.
#pragma once
#include <afxwin.h>

// WM_TREE_RCLICK's wParam: how the menu was asked for. From the keyboard
// (the menu key, Shift+F10) it opens at the selected row, not at the pointer.
enum : WPARAM { kTreeMenuByClick = 0, kTreeMenuByKey = 1 };

// Hit-tests the tree at the screen position of the current message; an item
// hit is selected (caret). Returns the item, or null on empty space.
HTREEITEM SelectTreeItemAtMessagePos(HWND hTree);

// The menu key or Shift+F10 pressed in the tree: the selected item is
// scrolled into view and the owner hears WM_TREE_RCLICK with it and
// kTreeMenuByKey. The key's release is taken too (the window's default
// handling would act on it once more). True when the message was taken.
bool TranslateTreeMenuKey(HWND hTree, const MSG* pMsg, CWnd* pOwner);

// Where a tree's context menu opens, in screen coordinates: at the pointer
// after a click, under the start of the item's text after a key.
POINT TreeMenuPoint(HWND hTree, HTREEITEM hItem, WPARAM how);

// Sends the message to the owner; nothing while there is none.
void SendToTreeOwner(CWnd* pOwner, UINT message, WPARAM wParam, LPARAM lParam);
