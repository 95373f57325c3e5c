// A window's placement kept in the application profile as the text
// "left,top,right,bottom,show state,flags" of its normal position.
#pragma once
#include <afxwin.h>

// Writes the window's placement under the section and entry; false when
// either name is null or empty or the handle is no window.
bool SavePlacementToProfile(HWND hWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry);
// Applies the placement found under the section and entry (show state
// SW_HIDE when bHidden) and redraws the window, also when the text is not
// usable. False on the same argument checks and when the profile has no
// text there.
bool LoadPlacementFromProfile(HWND hWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry, bool bHidden);

// The profile text of a placement.
CString FormatPlacementText(const WINDOWPLACEMENT& wp);
// Reads a profile text, which the user may have edited: exactly six decimal
// numbers that fit in 32 bits, separated by commas, a non-empty rectangle
// and a show state of 0 to 11. False (nothing written) for anything else.
bool ParsePlacementText(LPCTSTR lpszText, RECT& rcNormal, UINT& nShowCmd, UINT& nFlags);
// Moves a rectangle that lies on no monitor into the work area of the
// nearest monitor (shrunk to it when larger); others are left as they are.
void BringRectOntoMonitor(RECT& rc);
