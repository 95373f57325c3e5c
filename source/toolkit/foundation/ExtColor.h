// Colour helpers on COLORREF values: RGB and hue-lightness-saturation, a
// proportional HLS adjustment and two ways of mixing colours.
#pragma once
#include <windows.h>

// Hue, saturation and lightness in [0, 1]; hue 0 and 1 are red.
void ColorRGBtoHLS(COLORREF color, double* pHue, double* pSaturation, double* pLightness);
COLORREF ColorHLStoRGB(double hue, double lightness, double saturation);
// Moves each component towards 1 (factor above 0) or 0 (below 0).
COLORREF ColorAdjustHLS(COLORREF color, double hue, double lightness, double saturation);
// A weight below 100 counts in hundredths, from 100 on in thousandths.
COLORREF ColorMixByWeight(COLORREF a, COLORREF b, int nWeightOfA);
COLORREF ColorMixByAlpha(COLORREF a, COLORREF b, int nAlphaOfA);
