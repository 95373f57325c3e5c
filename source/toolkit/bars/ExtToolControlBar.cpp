#include "ExtToolControlBar.h"

#include "ExtPaintManager.h"

IMPLEMENT_DYNAMIC(CExtToolControlBar, CExtControlBar)

HFONT CExtToolControlBar::GetBarFont(bool, bool)
{
    return g_PaintManagerHolder->GetToolbarFont(this);
}

bool CExtToolControlBar::g_bMenuTracking = false;
bool CExtMenuControlBar::g_bAltKeyState = false;
IMPLEMENT_DYNAMIC(CExtMenuControlBar, CExtToolControlBar)
