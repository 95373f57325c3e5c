// Messages and Yes/No questions of customization, shown with the toolkit's
// message box: the text comes from the toolkit's string table (the English
// text when it is missing), read right to left when the resource manager's
// language is.
#pragma once
#include <afxwin.h>

// Shows the message (a format with one %s when lpszInsert is given) with the
// message-box type nType; answers the box's result.
int ExtCustomizeShowMessage(HWND hWndOwner, UINT nStringID, LPCTSTR lpszFallback, UINT nType,
                            LPCTSTR lpszInsert = NULL);

// True when the user answered Yes.
bool ExtCustomizeAskYesNo(HWND hWndOwner, UINT nStringID, LPCTSTR lpszFallback, LPCTSTR lpszInsert = NULL);
