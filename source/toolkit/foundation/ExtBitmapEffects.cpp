// Pixel operations and effects. They work through GetPixel and SetPixel, so
// they see straight colour and treat 16-, 24- and 32-bit images alike.
#include "ExtBitmap.h"
#include "ExtColor.h"

namespace {

// Changes an image's pixels in place, builds turned copies of it and lists its colours. The
// in-place methods clip the caller's rectangle and check the depth, then edit pixel by pixel
// through a small buffer of blue, green, red and alpha bytes, and call NotifyContentChanged after
// the loop. Those that write colour alone or alpha alone call MakeStraight first, so that one can
// change without the other having to follow. AssignRotated differs: it allocates a new block and
// copies stored bytes into it. GetColorList gets its colours from the map that CountColors fills.
bool InRange(BYTE v, BYTE low, BYTE tolerance)
{
    // The sum is an int because a BYTE would wrap: low 250 with tolerance 10 gives 260, which is
    // capped to 255, so 252 matches. The range runs upward from low, so 249 does not.
    int high = low + tolerance;
    return v >= low && v <= (high > 255 ? 255 : high);
}

// Red, green and blue of a pixel (bytes blue, green, red) within the ranges
// [colour, colour + tolerance].
bool ColorInRange(const BYTE* px, COLORREF color, COLORREF tolerance)
{
    return InRange(px[2], GetRValue(color), GetRValue(tolerance)) &&
           InRange(px[1], GetGValue(color), GetGValue(tolerance)) &&
           InRange(px[0], GetBValue(color), GetBValue(tolerance));
}

void SetColor(BYTE* px, COLORREF color)
{
    px[0] = GetBValue(color);
    px[1] = GetGValue(color);
    px[2] = GetRValue(color);
}

}  // namespace

// Returns false when there is no image or no direction is asked for, but true, with nothing
// changed, when the rectangle misses the image or the depth is 8 bits or less. With both
// directions the two passes run one after the other, which amounts to a turn by 180 degrees.
bool CExtBitmap::Flip(bool bHorizontal, bool bVertical, const RECT* pRect)
{
    if (IsEmpty() || (!bHorizontal && !bVertical))
        return false;
    RECT rc;
    if (!ClipRect(pRect, rc) || GetBitsPerPixel() <= 8)
        return true;
    BYTE a[4], b[4];
    if (bHorizontal) {
        // Pixels are swapped in pairs from the edges inward, so the loop stops at half the width;
        // going on would swap them back. A width of 5 gives 2: columns 0 and 4, then 1 and 3
        // change places, and column 2 stays.
        int half = (rc.right - rc.left) / 2;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int i = 0; i < half; ++i) {
                int x1 = rc.left + i, x2 = rc.right - 1 - i;
                GetPixel(x1, y, a);
                GetPixel(x2, y, b);
                SetPixel(x1, y, b);
                SetPixel(x2, y, a);
            }
    }
    if (bVertical) {
        int half = (rc.bottom - rc.top) / 2;
        for (int i = 0; i < half; ++i)
            for (int x = rc.left; x < rc.right; ++x) {
                int y1 = rc.top + i, y2 = rc.bottom - 1 - i;
                GetPixel(x, y1, a);
                GetPixel(x, y2, b);
                SetPixel(x, y1, b);
                SetPixel(x, y2, a);
            }
    }
    NotifyContentChanged();
    return true;
}

// Turns each frame clockwise on its own and places it at the same index in the result. Source and
// result may each hold their frames in a row or in a column. The image is emptied before the
// arguments are checked, so a false return leaves it empty.
bool CExtBitmap::AssignRotated(const CExtBitmap& source, int nAngle, int nFrameCount, int nFrameWidth,
                               int nFrameHeight, bool bSourceFramesInRow, bool bResultFramesInRow)
{
    // Empty() below would destroy the pixels before they are read, so an image rotated into itself
    // works from a copy.
    if (&source == this) {
        CExtBitmap copy(source);
        return AssignRotated(copy, nAngle, nFrameCount, nFrameWidth, nFrameHeight, bSourceFramesInRow,
                             bResultFramesInRow);
    }
    Empty();
    if (source.IsEmpty() || source.GetBitsPerPixel() < 16 || nFrameCount < 1 || nFrameWidth < 1 ||
        nFrameHeight < 1)
        return false;
    if (nAngle != 0 && nAngle != 90 && nAngle != 180 && nAngle != 270 && nAngle != 360)
        return false;
    // Every frame must lie inside the source.
    CSize srcSize = source.GetSize();
    // The products are formed in 64 bits, since a large frame count could overflow an int and slip
    // past the size checks.
    long long needW = bSourceFramesInRow ? (long long)nFrameWidth * nFrameCount : nFrameWidth;
    long long needH = bSourceFramesInRow ? nFrameHeight : (long long)nFrameHeight * nFrameCount;
    if (needW > srcSize.cx || needH > srcSize.cy)
        return false;
    // A quarter turn swaps the sides: a 3 x 2 frame becomes 2 x 3. Angles 0, 180 and 360 keep
    // them.
    bool turned = nAngle == 90 || nAngle == 270;
    int rw = turned ? nFrameHeight : nFrameWidth, rh = turned ? nFrameWidth : nFrameHeight;
    long long resultW = bResultFramesInRow ? (long long)rw * nFrameCount : rw;
    long long resultH = bResultFramesInRow ? rh : (long long)rh * nFrameCount;
    if (resultW > kMaxSide || resultH > kMaxSide)
        return false;
    Format f = BlockFormat(source.m_pHeader);
    // Only the size in the source's format is replaced. The depth stays the same, which is what
    // allows the bytes to be copied without conversion.
    f.cx = (int)resultW;
    f.cy = (int)resultH;
    BITMAPINFOHEADER* p = AllocBlock(f);
    if (p == NULL)
        return false;
    m_pHeader = p;
    const int bytes = f.bpp / 8;
    for (int k = 0; k < nFrameCount; ++k) {
        int sx0 = bSourceFramesInRow ? k * nFrameWidth : 0, sy0 = bSourceFramesInRow ? 0 : k * nFrameHeight;
        int dx0 = bResultFramesInRow ? k * rw : 0, dy0 = bResultFramesInRow ? 0 : k * rh;
        for (int y = 0; y < nFrameHeight; ++y)
            for (int x = 0; x < nFrameWidth; ++x) {
                int tx, ty;
                // For a 3 x 2 frame turned by 90, rw is 2 and rh is 3: the top left pixel (0, 0)
                // goes to (1, 0), top right, and (2, 1) goes to (0, 2), bottom left. Angles 0 and
                // 360 share the default case.
                switch (nAngle) {
                case 90: tx = rw - 1 - y, ty = x; break;
                case 180: tx = rw - 1 - x, ty = rh - 1 - y; break;
                case 270: tx = y, ty = rh - 1 - x; break;
                default: tx = x, ty = y; break;
                }
                // The stored bytes are copied, so a premultiplied image stays
                // exactly what it was.
                const BYTE* s = BlockRows(source.m_pHeader) + RowBytes(srcSize.cx, f.bpp) *
                                (size_t)(srcSize.cy - 1 - (sy0 + y)) + (size_t)(sx0 + x) * bytes;
                // Rows are stored bottom-up, so row r of the picture is stored row cy - 1 - r.
                BYTE* d = BlockRows(p) + RowBytes(f.cx, f.bpp) * (size_t)(f.cy - 1 - (dy0 + ty)) +
                          (size_t)(dx0 + tx) * bytes;
                for (int i = 0; i < bytes; ++i)
                    d[i] = s[i];
            }
    }
    NotifyContentChanged();
    return true;
}

// Without a tint (COLORREF(-1)) the three colour bytes get the same grey. With one, the pixel
// takes the tint's hue and saturation, and its grey serves as lightness; the tint's own lightness
// is not used.
void CExtBitmap::ConvertToGrayscale(COLORREF clrTint, const RECT* pRect)
{
    RECT rc;
    if (!ClipRect(pRect, rc) || GetBitsPerPixel() < 16)
        return;
    double h = 0, s = 0, l = 0;
    if (clrTint != COLORREF(-1))
        ColorRGBtoHLS(clrTint, &h, &s, &l);
    BYTE px[4];
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            if (!GetPixel(x, y, px))
                continue;
            // The weights add up to 1, and the cap catches a rounding error above 255. Pure red
            // gives 76.5, cut to 76.
            double g = px[1] * 0.59 + px[0] * 0.11 + px[2] * 0.3;
            BYTE grey = (BYTE)(g > 255.0 ? 255 : (int)g);
            if (clrTint == COLORREF(-1))
                px[0] = px[1] = px[2] = grey;
            else
                SetColor(px, ColorHLStoRGB(h, grey / 255.0, s));
            // Alpha is written back unchanged so that a premultiplied image
            // gets its colour multiplied again.
            SetPixel(x, y, px, true, true, true, IsPremultiplied());
        }
    NotifyContentChanged();
}

void CExtBitmap::SetAlphaByColorRange(COLORREF color, COLORREF clrTolerance, BYTE nAlpha, const RECT* pRect)
{
    RECT rc;
    if (GetBitsPerPixel() != 32 || !ClipRect(pRect, rc))
        return;
    // In a premultiplied image the colour bytes are scaled by the old alpha, so a new alpha alone
    // would change the colour they stand for.
    MakeStraight();
    BYTE px[4];
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (GetPixel(x, y, px) && ColorInRange(px, color, clrTolerance)) {
                px[3] = nAlpha;
                SetPixel(x, y, px, false, false, false, true);
            }
    NotifyContentChanged();
}

// Pixels equal to clrKey1 become fully transparent, those equal to clrKey2 opaque, and others get
// nAlpha; if both keys are the same colour, the first wins. With both keys at COLORREF(-1) the
// whole rectangle gets nAlpha.
void CExtBitmap::SetAlphaByColorKeys(const RECT& rect, BYTE nAlpha, COLORREF clrKey1, COLORREF clrKey2)
{
    RECT rc;
    if (GetBitsPerPixel() != 32 || !ClipRect(&rect, rc))
        return;
    MakeStraight();
    bool noKeys = clrKey1 == COLORREF(-1) && clrKey2 == COLORREF(-1);
    BYTE px[4];
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            BYTE a = nAlpha;
            if (!noKeys) {
                COLORREF c = GetPixelColor(x, y);
                if (c == clrKey1)
                    a = 0;
                else if (c == clrKey2)
                    a = 255;
            }
            px[3] = a;
            // The colour bytes of px are never filled here, so the colour flags must stay false.
            SetPixel(x, y, px, false, false, false, true);
        }
    NotifyContentChanged();
}

// Gives pixels the hue and saturation of color and keeps their own lightness, so shading survives.
// Unlike the range test in AdjustHLS, clrExcluded must match exactly.
bool CExtBitmap::ColorizeHue(COLORREF clrExcluded, COLORREF color, const RECT* pRect)
{
    RECT rc;
    if (GetBitsPerPixel() < 16 || !ClipRect(pRect, rc))
        return false;
    MakeStraight();
    double H, S, L;
    ColorRGBtoHLS(color, &H, &S, &L);
    BYTE px[4];
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            if (!GetPixel(x, y, px))
                continue;
            COLORREF c = RGB(px[2], px[1], px[0]);
            if (clrExcluded != COLORREF(-1) && c == clrExcluded)
                continue;
            double h, s, l;
            ColorRGBtoHLS(c, &h, &s, &l);
            SetColor(px, ColorHLStoRGB(H, l, S));
            SetPixel(x, y, px, true, true, true, false);
        }
    NotifyContentChanged();
    return true;
}

// A positive factor moves alpha towards opaque by that share of the distance left, a negative one
// scales it down. Fully transparent pixels are skipped, so they stay invisible even with a
// positive factor.
bool CExtBitmap::AdjustAlpha(double dFactor, const RECT* pRect)
{
    RECT rc;
    if (GetBitsPerPixel() < 16 || !ClipRect(pRect, rc))
        return false;
    if (dFactor == 0.0)
        return true;
    MakeStraight();
    BYTE px[4];
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            if (!GetPixel(x, y, px) || px[3] == 0)
                continue;
            double a = px[3] / 255.0;
            // Alpha 100 becomes 177 with factor 0.5 (100 plus half of 155, cut) and alpha 101
            // becomes 50 with -0.5. The clamp below matters for factors outside -1 to 1, whose
            // result would wrap in the BYTE.
            a = dFactor > 0.0 ? a + (1.0 - a) * dFactor : a * (1.0 + dFactor);
            a = a < 0.0 ? 0.0 : (a > 1.0 ? 1.0 : a);
            BYTE na = (BYTE)(int)(a * 255.0);
            if (na != px[3]) {
                px[3] = na;
                SetPixel(x, y, px, false, false, false, true);
            }
        }
    NotifyContentChanged();
    return true;
}

bool CExtBitmap::AdjustHLS(COLORREF clrExcluded, COLORREF clrTolerance, double dHue, double dLightness,
                           double dSaturation, const RECT* pRect)
{
    RECT rc;
    if (GetBitsPerPixel() < 16 || !ClipRect(pRect, rc))
        return false;
    // With no change asked for, the method leaves before MakeStraight, so the image keeps its
    // stored form.
    if (dHue == 0.0 && dLightness == 0.0 && dSaturation == 0.0)
        return true;
    MakeStraight();
    BYTE px[4];
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            if (!GetPixel(x, y, px))
                continue;
            // The excluded range starts at clrExcluded and runs upward by clrTolerance in each
            // channel; a zero tolerance excludes the exact colour.
            if (clrExcluded != COLORREF(-1) && ColorInRange(px, clrExcluded, clrTolerance))
                continue;
            SetColor(px, ColorAdjustHLS(RGB(px[2], px[1], px[0]), dHue, dLightness, dSaturation));
            SetPixel(x, y, px, true, true, true, false);
        }
    NotifyContentChanged();
    return true;
}

// Fills the map with the number of pixels per colour. The return value is the bit depth, not the
// number of colours, and 0 for an empty image.
int CExtBitmap::CountColors(CMap<COLORREF, COLORREF, DWORD, DWORD>& map) const
{
    map.RemoveAll();
    if (IsEmpty())
        return 0;
    CSize size = GetSize();
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            ++map[GetPixelColor(x, y)];
    return GetBitsPerPixel();
}

// Lists each colour once, in the map's order rather than the order of the pixels, and passes on
// the bit depth from CountColors.
int CExtBitmap::GetColorList(CArray<COLORREF, COLORREF>& list) const
{
    list.RemoveAll();
    CMap<COLORREF, COLORREF, DWORD, DWORD> map;
    int bpp = CountColors(map);
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        COLORREF c;
        DWORD n;
        map.GetNextAssoc(pos, c, n);
        list.Add(c);
    }
    return bpp;
}
