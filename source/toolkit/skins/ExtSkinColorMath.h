// Colour arithmetic the skins' colour set-ups share.
#pragma once
#include <windows.h>

#include "ExtColor.h"

namespace extskin {

inline COLORREF HLS(COLORREF color, double fHue, double fLightness, double fSaturation)
{
    return ColorAdjustHLS(color, fHue, fLightness, fSaturation);
}

// Each channel times n / 1000, truncated.
inline COLORREF ScaledPerMille(COLORREF color, int nRed, int nGreen, int nBlue)
{
    return RGB(GetRValue(color) * nRed / 1000, GetGValue(color) * nGreen / 1000, GetBValue(color) * nBlue / 1000);
}

}  // namespace extskin
