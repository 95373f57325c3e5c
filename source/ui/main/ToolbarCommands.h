// Registering the commands of the program's toolbar buttons in a toolkit
// command profile: text (by number or ready-made), tooltip and icon.
#pragma once
#include <afxwin.h>

#include <cstdint>

class CExtCmdIcon;
class CExtCmdItem;
class CExtCmdProfile;
class CMyToolBar;

// Registers the command (tooltip = the text numbered nTextId, -1 for none;
// the button text too when bShowText), gives it the bitmap nBitmapId (0:
// none) with pure green transparent as its icon, appends a button for it to
// the bar and the pair (nTextId, nBitmapId) to the bar's button table. An
// existing record of the command only fills its own empty fields. The
// scratch item is the caller's, reused between calls; the scratch bitmap and
// icon are no longer used (each bitmap's icon is made once per process and
// copied into the profile).
void AddToolbarButton(CMyToolBar& bar, int32_t nTextId, UINT nCmdId, UINT nBitmapId, CBitmap& bmpScratch,
                      CExtCmdIcon& iconScratch, CExtCmdItem& itemScratch, CExtCmdProfile* pProfile,
                      bool bShowText);

// The same registration without a button; an existing record takes over the
// non-empty texts.
void RegisterToolbarCommand(int32_t nTextId, UINT nCmdId, UINT nBitmapId, CExtCmdProfile* pProfile, bool bShowText);

// The same with a ready text (null: empty) and a ready icon (null: the
// command's icon is left alone; an empty icon clears it).
void RegisterToolbarCommandText(LPCWSTR pszText, UINT nCmdId, const CExtCmdIcon* pIcon, CExtCmdProfile* pProfile,
                                bool bShowText);
