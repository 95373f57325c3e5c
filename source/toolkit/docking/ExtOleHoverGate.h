// OLE data dragged over a strip that stands for panes (an auto-hide area, a
// tabbed container's tabs) opens the pane under it only while the frame is
// not being customized: in customize mode, or while a command is dragged,
// the strips leave the drag alone.
#pragma once
#include <afxwin.h>

#include "ExtCustomize.h"

inline bool ExtStripTakesOleHover(HWND hWndStrip)
{
    if (hWndStrip == NULL || !::IsWindow(hWndStrip))
        return false;
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(hWndStrip);
    return pSite == NULL || (!pSite->IsCustomizeMode() && pSite->GetDraggedCommand() == NULL);
}
