/*
 * Converts COLORREF values between bytes and fractional hue, lightness and saturation, and builds
 * adjusted or mixed colours. An adjustment splits the colour, moves each component in proportion
 * and joins them again, while the mixes work on the channel bytes in integers. No state is kept
 * between calls.
 */
#include "ExtColor.h"

void ColorRGBtoHLS(COLORREF color, double* pHue, double* pSaturation, double* pLightness)
{
    int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    int maxByte = r > g ? (r > b ? r : b) : (g > b ? g : b);
    int minByte = r < g ? (r < b ? r : b) : (g < b ? g : b);
    double R = r / 255.0, G = g / 255.0, B = b / 255.0;
    double mx = maxByte / 255.0, mn = minByte / 255.0, delta = mx - mn;
    double l = (mx + mn) / 2.0, h = 0.0, s = 0.0;
    // Comparing the bytes keeps greys exact: hue and saturation stay 0 and delta is never a zero
    // divisor.
    if (maxByte != minByte) {
        s = l < 0.5 ? delta / (mx + mn) : delta / (2.0 - mx - mn);
        if (r == maxByte)
            h = (G - B) / delta;
        else if (g == maxByte)
            h = (B - R) / delta + 2.0;
        else
            h = (R - G) / delta + 4.0;
        h /= 6.0;
        // Red with more blue than green gives a negative hue; RGB(255, 0, 128) gives about -0.084,
        // which wraps to 0.916.
        if (h < 0.0)
            h += 1.0;
    }
    if (pHue) *pHue = h;
    if (pSaturation) *pSaturation = s;
    if (pLightness) *pLightness = l;
}

namespace {

double HueToValue(double m1, double m2, double t)
{
    if (t < 0.0) t += 1.0;
    if (t > 1.0) t -= 1.0;
    if (6.0 * t < 1.0) return m1 + (m2 - m1) * 6.0 * t;
    if (2.0 * t < 1.0) return m2;
    if (3.0 * t < 2.0) return m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6.0;
    return m1;
}

// Truncates instead of rounding: 0.5 gives 127.
BYTE ToByte(double v) { return (BYTE)(unsigned)(long long)(v * 255.0); }

double Move(double v, double d)
{
    // The move covers a share of the remaining distance: 0.4 with 0.5 becomes 0.7, with -0.5 it
    // becomes 0.2.
    if (d > 0.0) v += (1.0 - v) * d;
    else if (d < 0.0) v *= 1.0 + d;
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

}  // namespace

COLORREF ColorHLStoRGB(double hue, double lightness, double saturation)
{
    if (saturation == 0.0) {
        BYTE v = ToByte(lightness);
        return RGB(v, v, v);
    }
    double m2 = lightness <= 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
    double m1 = 2.0 * lightness - m2;
    return RGB(ToByte(HueToValue(m1, m2, hue + 1.0 / 3.0)), ToByte(HueToValue(m1, m2, hue)),
               ToByte(HueToValue(m1, m2, hue - 1.0 / 3.0)));
}

COLORREF ColorAdjustHLS(COLORREF color, double hue, double lightness, double saturation)
{
    double h, s, l;
    // Saturation comes before lightness here, but after it in ColorHLStoRGB.
    ColorRGBtoHLS(color, &h, &s, &l);
    return ColorHLStoRGB(Move(h, hue), Move(l, lightness), Move(s, saturation));
}

COLORREF ColorMixByWeight(COLORREF a, COLORREF b, int nWeightOfA)
{
    // The scale jumps at 100: a weight of 99 means 99 percent, 100 means 10 percent. Adding d / 2
    // rounds to the nearest value.
    int d = nWeightOfA < 100 ? 100 : 1000;
    auto mix = [&](int ca, int cb) { return (BYTE)((nWeightOfA * ca + (d - nWeightOfA) * cb + d / 2) / d); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

COLORREF ColorMixByAlpha(COLORREF a, COLORREF b, int nAlphaOfA)
{
    auto mix = [&](int ca, int cb) {
        int v = (ca * nAlphaOfA + cb * (255 - nAlphaOfA)) / 255;
        return (BYTE)(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}
