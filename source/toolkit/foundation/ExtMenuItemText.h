// Reading a Win32 menu item together with its whole text. GetMenuItemInfo
// cuts a text at the buffer it is given, so the length is asked for first.
#pragma once
#include <afxwin.h>

// Reads the item at the position with the fields of fMask and, for a text
// item, its text (empty for separators, bitmaps and owner-drawn items).
// False when the item cannot be read.
bool ExtReadMenuItemWithText(HMENU hMenu, int nPos, UINT fMask, MENUITEMINFOW& mii, CString& strText);
