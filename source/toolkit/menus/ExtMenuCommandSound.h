// The sound a menu plays when one of its commands is chosen, through the
// hook the program may set.
#pragma once
#include "ExtPopupBaseWnd.h"

inline void PlayCommandSound()
{
    if (CExtPopupBaseWnd::g_pfnPlayOpenSound != NULL)
        CExtPopupBaseWnd::g_pfnPlayOpenSound(3);
}
