// Key combinations the keyboard tests use, and the accelerator tables alive
// in this process.
#pragma once
#include <afxwin.h>

#include "ExtCustomize.h"

namespace acceltest {

typedef CExtCustomizeSite::CCmdKeyInfo KeyInfo;

const KeyInfo kCtrlN(true, true, false, false, 'N');
const KeyInfo kCtrlShiftS(true, true, false, true, 'S');
const KeyInfo kF5(true, false, false, false, VK_F5);

// USER handle indexes with the generation left out are accepted for any
// generation.
inline int CountLiveAccelTables()
{
    int n = 0;
    for (UINT_PTR h = 0x20; h <= 0xFFFE; h += 2)
        n += ::CopyAcceleratorTableW((HACCEL)h, NULL, 0) > 0;
    return n;
}

inline bool IsLiveAccelTable(HACCEL hAccel) { return hAccel != NULL && ::CopyAcceleratorTableW(hAccel, NULL, 0) > 0; }

}  // namespace acceltest
