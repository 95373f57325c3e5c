// Preparing the images of the Office 2007 and 2010 skins.
#include "ExtOffice2007SkinImage.h"

#include <string.h>

namespace office2007 {

// The order of the steps matters: keying comes before premultiplying, while the key still matches
// the stored colours, and the mark is settled last. With prepKeyed | prepPremultiplied (0x6) a
// magenta pixel first gets alpha 0, then has its colours multiplied down to 0.
bool PrepareSkinImage(CExtBitmap& bmp, unsigned nPrep, COLORREF clrKey)
{
    if (bmp.IsEmpty())
        return false;
    if ((nPrep & (prep32Bit | prepKeyed)) != 0 && !bmp.ConvertTo32Bit()) {
        bmp.Empty();
        return false;
    }
    if ((nPrep & prepKeyed) != 0)
        bmp.SetAlphaByColorRange(clrKey, RGB(0, 0, 0), 0);
    // Only a 32-bit image has an alpha channel to premultiply by; a 24-bit
    // one is opaque and stays as it is.
    if ((nPrep & prepPremultiplied) != 0 && bmp.GetBitsPerPixel() == 32 && !bmp.IsPremultiplied()) {
        bmp.ConvertAlphaForm(true);
        bmp.SetPremultipliedFlag(true);
    }
    if ((nPrep & prepDivided) != 0)
        bmp.ConvertAlphaForm(false);
    if ((nPrep & prepMarked) != 0)
        bmp.SetPremultipliedFlag(true);
    if ((nPrep & prepUnmarked) != 0)
        bmp.SetPremultipliedFlag(false);
    return true;
}

bool LoadSkinImage(CExtBitmap& bmp, UINT nId, unsigned nPrep, COLORREF clrKey)
{
    bmp.Empty();
    if (!bmp.LoadFromResource(MAKEINTRESOURCEW(nId), RT_BITMAP)) {
        bmp.Empty();
        return false;
    }
    return PrepareSkinImage(bmp, nPrep, clrKey);
}

bool MakeTurnedRows(CExtBitmap& bmp, const CExtBitmap& source, int nAngle, int nRows, SIZE sizeRow)
{
    // Emptied before the source is looked at, so bmp and source must be different objects.
    bmp.Empty();
    if (source.IsEmpty())
        return false;
    if (!bmp.AssignRotated(source, nAngle, nRows, sizeRow.cx, sizeRow.cy, false, false)) {
        bmp.Empty();
        return false;
    }
    // Turning only moves pixels, so the colours stay in the source's form and the copy takes over
    // its mark.
    bmp.SetPremultipliedFlag(source.IsPremultiplied());
    return true;
}

bool MakeMirroredHalves(CExtBitmap& bmp, const CExtBitmap& source)
{
    bmp.Empty();
    if (source.IsEmpty() || source.GetBitsPerPixel() < 24 || !bmp.AssignFromBitmap(source)) {
        bmp.Empty();
        return false;
    }
    const CSize size = bmp.GetSize();
    const int nBytes = bmp.GetBitsPerPixel() / 8;
    const size_t nRowBytes = bmp.GetRowBytes();
    BYTE* pRows = bmp.GetRows();
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pRows + nRowBytes * y;
        // Column x is copied to column cx - 1 - x: at width 5, column 0 goes to 4 and 1 to 3, and
        // 2 is not touched; at width 1 nothing is copied.
        for (int x = 0; x < size.cx / 2; ++x)
            memcpy(pRow + (size.cx - 1 - x) * nBytes, pRow + x * nBytes, nBytes);
    }
    bmp.OnContentChanged();
    return true;
}

}  // namespace office2007
