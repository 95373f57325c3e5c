// A Yes/No question of the customize dialog's pages, asked with the
// toolkit's message box: the text comes from the toolkit's string table
// (the English text when it is missing), read right to left when the
// resource manager's language is.
#pragma once
#include <afxwin.h>

// True when the user answered Yes.
bool ExtCustomizeAskYesNo(HWND hWndOwner, UINT nStringID, LPCTSTR lpszFallback);
