#include "ExtControlBar.h"

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

IMPLEMENT_DYNAMIC(CExtControlBar, CControlBar)

int CExtControlBar::g_nDockMarkerStyleOverride = -1;

int CExtControlBar::GetDockMarkerStyle()
{
    if (g_nDockMarkerStyleOverride != -1)
        return g_nDockMarkerStyleOverride;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM != NULL ? pPM->GetDockMarkerStyle() : 0;
}
