// The system colours and the screen's colour depth as the paint manager reads
// them. Tests substitute values here instead of recolouring the whole test
// display with SetSysColors.
#pragma once
#include <windows.h>

class CExtSystemColors {
public:
    // GetSysColor(nIndex), or the value a test set for that index.
    static COLORREF GetSysColor(int nIndex);
    // Bits per pixel of a window DC of the desktop, or the depth a test set.
    // Measured once, and again after OnDisplayChange.
    static int GetScreenColorDepth();
    // The display mode changed (WM_DISPLAYCHANGE): the depth may be another.
    static void OnDisplayChange();

    // Test entry points; every value stays until reset.
    static void SetTestColor(int nIndex, COLORREF color);
    static void SetTestScreenColorDepth(int nBitsPerPixel);
    static void ResetTestValues();
};
