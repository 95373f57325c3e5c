// The button-image palette: the images a button may take instead of its
// own, one strip of 6 x 7 cells of 16 x 16 in the toolkit's resources,
// magenta where the image is transparent. Loaded once per site.
#include "ExtBitmap.h"
#include "ExtCustomize.h"
#include "ExtResourceManager.h"

namespace {
const UINT kBitmapButtonImagePalette = 30400;
const UINT kFirstPaletteImageID = 10000;
const COLORREF kPaletteTransparent = RGB(255, 0, 255);

bool LoadPalette(CExtBitmap& bmp)
{
    LPCWSTR lpszName = MAKEINTRESOURCEW(kBitmapButtonImagePalette);
    HINSTANCE hInstance = g_ResourceManager->FindResourceHandle(RT_BITMAP, lpszName);
    if (hInstance == NULL || !bmp.LoadFromResource(lpszName, RT_BITMAP, hInstance, true))
        return false;
    const CSize size = bmp.GetSize();
    for (int y = 0; y < size.cy; y++) {
        for (int x = 0; x < size.cx; x++) {
            if (bmp.GetPixelColor(x, y) == kPaletteTransparent)
                bmp.SetPixelColorAndAlpha(x, y, kPaletteTransparent, 0);
        }
    }
    return true;
}
}  // namespace

void CExtCustomizeSite::GetButtonImagePalette(UINT& nFirstImageID, CExtBitmap& bmp, CSize& sizeGrid,
                                              CSize& sizeCell, COLORREF& clrTransparent)
{
    nFirstImageID = kFirstPaletteImageID;
    sizeGrid = CSize(6, 7);
    sizeCell = CSize(16, 16);
    clrTransparent = kPaletteTransparent;
    if (m_pButtonImagePalette == NULL || m_pButtonImagePalette->IsEmpty()) {
        bmp.Empty();
        if (!LoadPalette(bmp))
            return;
        if (m_pButtonImagePalette == NULL)
            m_pButtonImagePalette = new CExtBitmap;
        *m_pButtonImagePalette = bmp;
        return;
    }
    bmp = *m_pButtonImagePalette;
}
