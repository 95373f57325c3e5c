// The twelve blend brushes: colours half-way between two 3-D colours, solid
// on deep screens and as halftone patterns up to 256 colours.
#include "ExtPaintManager.h"
#include "ExtSystemColors.h"

namespace {

// A fraction of the way from one colour to another. {0, 0} selects plain halving and leaves the
// denominator unused.
struct Mix {
    int nNumerator;  // 0: halve, truncating
    int nDenominator;
};

COLORREF Between(COLORREF from, COLORREF to, Mix mix)
{
    auto channel = [&](int a, int b) {
        return (BYTE)(mix.nNumerator == 0 ? a + (b - a) / 2 : a + ::MulDiv(b - a, mix.nNumerator, mix.nDenominator));
    };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

struct Colors3D {
    COLORREF face, highlight, shadow, darkShadow;
};

// Takes the bitmap over: it is deleted whether or not the brush could be made. A null bitmap gives
// a null brush.
HBRUSH CreatePatternBrushOf(HBITMAP hBitmap)
{
    if (hBitmap == NULL)
        return NULL;
    // The brush keeps its own copy of the pattern.
    HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
    ::DeleteObject(hBitmap);
    return hBrush;
}

// Brush k of the table: k even from the manager's own colours, k odd from
// the system's.
HBRUSH CreateBlendBrush(int k, const Colors3D& c, bool bDeep)
{
    const COLORREF NONE = COLORREF(-1);
    switch (k / 2) {
    case 0:
        return bDeep ? ::CreateSolidBrush(Between(c.face, c.highlight, {0, 0}))
                     : CreatePatternBrushOf(CExtPaintManager::CreateHalftoneBitmap(c.face, c.highlight, 1, 1, 0, 0, NONE));
    case 1:
        return bDeep ? ::CreateSolidBrush(Between(c.shadow, c.face, {0, 0}))
                     : CreatePatternBrushOf(CExtPaintManager::CreateHalftoneBitmap(c.shadow, c.face, 1, 1, 0, 0, NONE));
    case 2:
        // Plain masks of 1 spare only the pixels with even x and even y, so the pattern is one
        // quarter face and three quarters highlight.
        return bDeep ? ::CreateSolidBrush(Between(c.face, c.highlight, {3, 5}))
                     : CreatePatternBrushOf(
                           CExtPaintManager::CreateHalftoneBitmap(c.face, c.highlight, 1, 1, 1, 1, c.highlight));
    case 3:
        return bDeep ? ::CreateSolidBrush(Between(c.shadow, c.face, {2, 5}))
                     : CreatePatternBrushOf(CExtPaintManager::CreateHalftoneBitmap(c.shadow, c.face, 1, 1, 1, 1, NONE));
    case 4:
        // Plain masks of 2 spare a 2 x 2 checkerboard in each 4 x 4 block: 2 pixels of face to 14
        // of highlight.
        return bDeep ? ::CreateSolidBrush(Between(c.face, c.highlight, {4, 5}))
                     : CreatePatternBrushOf(
                           CExtPaintManager::CreateHalftoneBitmap(c.face, c.highlight, 1, 1, 2, 2, c.highlight));
    default:
        return bDeep
                   ? ::CreateSolidBrush(Between(c.shadow, c.face, {1, 5}))
                   : CreatePatternBrushOf(CExtPaintManager::CreateHalftoneBitmap(c.darkShadow, c.shadow, 1, 1, 0, 0, NONE));
    }
}

}  // namespace

// The plain masks win over the others. With masks of 1 and plain masks of 0, (0, 0) and (1, 1) get
// the first colour and (1, 0) and (0, 1) the second, a checkerboard. The caller owns the returned
// bitmap.
HBITMAP CExtPaintManager::CreateHalftoneBitmap(COLORREF clrA, COLORREF clrB, int nMaskX, int nMaskY, int nPlainMaskX,
                                               int nPlainMaskY, COLORREF clrPlain)
{
    const COLORREF a = clrA == COLORREF(-1) ? CExtSystemColors::GetSysColor(COLOR_BTNFACE) : clrA;
    const COLORREF b = clrB == COLORREF(-1) ? CExtSystemColors::GetSysColor(COLOR_BTNHIGHLIGHT) : clrB;
    const COLORREF plain = clrPlain == COLORREF(-1) ? a : clrPlain;

    HDC hScreen = ::GetDC(NULL);
    if (hScreen == NULL)
        return NULL;
    HDC hMemDC = ::CreateCompatibleDC(hScreen);
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with that would lose the colours.
    HBITMAP hBitmap = hMemDC != NULL ? ::CreateCompatibleBitmap(hScreen, 16, 16) : NULL;
    ::ReleaseDC(NULL, hScreen);
    if (hBitmap == NULL) {
        if (hMemDC != NULL)
            ::DeleteDC(hMemDC);
        return NULL;
    }
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            COLORREF pixel;
            if ((x & nPlainMaskX) != 0 || (y & nPlainMaskY) != 0)
                pixel = plain;
            else if ((y & nMaskY) != 0)
                pixel = (x & nMaskX) != 0 ? a : b;
            else
                pixel = (x & nMaskX) != 0 ? b : a;
            ::SetPixel(hMemDC, x, y, pixel);
        }
    }
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    return hBitmap;
}

void CExtPaintManager::InitBlendBrushes()
{
    const Colors3D own = {GetColor(COLOR_BTNFACE, this), GetColor(COLOR_BTNHIGHLIGHT, this),
                          GetColor(COLOR_BTNSHADOW, this), GetColor(COLOR_3DDKSHADOW, this)};
    const Colors3D system = {CExtSystemColors::GetSysColor(COLOR_BTNFACE),
                             CExtSystemColors::GetSysColor(COLOR_BTNHIGHLIGHT),
                             CExtSystemColors::GetSysColor(COLOR_BTNSHADOW),
                             CExtSystemColors::GetSysColor(COLOR_3DDKSHADOW)};
    const bool bDeep = GetScreenColorDepth() > 8;
    for (int k = 0; k < kBlendBrushCount; ++k) {
        // Attach needs an empty object, so the brush of an earlier call goes first. If creation
        // fails, the entry stays without a handle.
        m_brushBlend[k].DeleteObject();
        HBRUSH hBrush = CreateBlendBrush(k, (k % 2) == 0 ? own : system, bDeep);
        if (hBrush != NULL)
            m_brushBlend[k].Attach(hBrush);
    }
}
