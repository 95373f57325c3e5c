/*
 * Turns a colour value and an image kind into a small icon. The entry function empties the icon
 * first, then either fills its normal bitmap in place (the transparent image and the pictures with
 * a bar) or has a GDI icon drawn and hands that over. When no image can be made, the icon is left
 * empty rather than with its former picture.
 */
#include "ExtCustomizeFieldItemIcon.h"
#include "ExtCmdIcon.h"
#include "ExtColorIcons.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtResourceManager.h"

namespace {

const int kItemIconSide = 16;

// "A" in the colour in a heavy Times New Roman half again the height of the
// paint manager's normal font.
HICON CreateLetterSampleIcon(COLORREF clr, CExtPaintManager* pPM)
{
    LOGFONT lf = {};
    if (pPM != NULL && pPM->m_FontNormal.GetSafeHandle() != NULL)
        pPM->m_FontNormal.GetLogFont(&lf);
    else
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // A LOGFONT height may be negative (character height), and scaling keeps the sign: -12 becomes
    // -18.
    lf.lfHeight = ::MulDiv(lf.lfHeight, 3, 2);
    lf.lfWeight = 900;
    lstrcpyn(lf.lfFaceName, _T("Times New Roman"), LF_FACESIZE);
    HFONT hFont = ::CreateFontIndirect(&lf);
    if (hFont == NULL)
        return NULL;
    HICON hIcon = CreateTextColorIcon(clr, hFont);
    ::DeleteObject(hFont);
    return hIcon;
}

// The toolkit picture with magenta made transparent and the colour bar in
// rows 12 to 15, columns 1 to 14.
void FillPictureWithColorBar(CExtCmdIcon& icon, UINT nBitmapId, COLORREF clr)
{
    CExtBitmap& bmp = icon.m_bmpNormal;
    const HINSTANCE hInstance = g_ResourceManager->FindResourceHandle(RT_BITMAP, nBitmapId);
    // A failed load may leave the bitmap half done, so it is emptied before the return.
    if (hInstance == NULL || !bmp.LoadFromResource(MAKEINTRESOURCEW(nBitmapId), RT_BITMAP, hInstance, true)) {
        bmp.Empty();
        return;
    }
    bmp.SetAlphaByColorRange(RGB(255, 0, 255), 0, 0);
    for (int y = 12; y <= 15; y++)
        for (int x = 1; x <= 14; x++)
            bmp.SetPixelColorAndAlpha(x, y, clr, 255);
    icon.OnChange();
}

} // namespace

void ExtBuildFieldItemIcon(int nKind, LONG nValue, CExtPaintManager* pPM, CExtCmdIcon& icon)
{
    icon.Empty();
    if (nValue == -1) {
        icon.m_bmpNormal.CreateFilled(RGB(0, 0, 0), CSize(kItemIconSide, kItemIconSide), 0);
        icon.OnChange();
        return;
    }
    if (pPM == NULL)
        pPM = g_PaintManagerHolder.GetPaintManager();
    // The value is used as a COLORREF from here on; -1 has been dealt with above.
    const COLORREF clr = (COLORREF)nValue;
    HICON hIcon = NULL;
    switch (nKind) {
    case kExtFieldItemImageFramed: hIcon = CreateColorFrameIcon(clr); break;
    case kExtFieldItemImageLetter: hIcon = CreateLetterSampleIcon(clr, pPM); break;
    // These two kinds write into the icon's own bitmap, so there is no icon handle to pass on and
    // they return at once.
    case kExtFieldItemImageBucket: FillPictureWithColorBar(icon, kExtFieldItemBitmapBucket, clr); return;
    case kExtFieldItemImageLetterBitmap: FillPictureWithColorBar(icon, kExtFieldItemBitmapLetter, clr); return;
    default: hIcon = CreateColorIcon(clr); break;
    }
    if (hIcon != NULL)
        icon.AssignFromIconHandle(hIcon, false);
}
