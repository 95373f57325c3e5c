#include "ExtToolControlBar.h"

IMPLEMENT_DYNAMIC(CExtToolControlBar, CExtControlBar)

bool CExtToolControlBar::g_bMenuTracking = false;
IMPLEMENT_DYNAMIC(CExtMenuControlBar, CExtToolControlBar)
