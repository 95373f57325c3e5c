// Reading dialog templates, classic and extended, and copying one with
// another font.
#include "AfxDialog.h"

namespace {
// Steps over a "string or ordinal" field of a template header.
const WORD* SkipStringOrOrdinal(const WORD* p)
{
    if (*p == 0x0000)
        return p + 1;
    if (*p == 0xFFFF)
        return p + 2;
    while (*p != 0)
        p++;
    return p + 1;
}
const WORD* SkipString(const WORD* p)
{
    while (*p != 0)
        p++;
    return p + 1;
}

const BYTE* AlignToDword(const BYTE* pStart, const BYTE* p)
{
    return pStart + (((p - pStart) + 3) & ~(INT_PTR)3);
}

// The parts of a template: where its font block starts (after menu, class
// and title), where its items start and where the template ends.
struct TemplateLayout {
    const BYTE* pFont;
    const BYTE* pItems;
    const BYTE* pEnd;
};

TemplateLayout LayOut(LPCDLGTEMPLATE lpTemplate)
{
    const BYTE* pStart = (const BYTE*)lpTemplate;
    BOOL bEx = AfxIsDialogTemplateEx(lpTemplate);
    UINT nItems = *(const WORD UNALIGNED*)(pStart + (bEx ? 16 : 8));
    const WORD* p = (const WORD*)(pStart + (bEx ? 26 : 18));
    p = SkipStringOrOrdinal(p);
    p = SkipStringOrOrdinal(p);
    p = SkipString(p);
    TemplateLayout layout;
    layout.pFont = (const BYTE*)p;
    if (AfxGetDialogTemplateStyle(lpTemplate) & DS_SETFONT) {
        p += bEx ? 3 : 1;  // point size (and weight, italic, charset)
        p = SkipString(p);
    }
    const BYTE* pItem = AlignToDword(pStart, (const BYTE*)p);
    layout.pItems = pItem;
    for (UINT i = 0; i < nItems; i++) {
        // Fixed part: 18 bytes classic, 24 extended; then class, title and
        // the creation data (its classic count includes the count word).
        const WORD* q = (const WORD*)(pItem + (bEx ? 24 : 18));
        q = SkipStringOrOrdinal(q);
        q = SkipStringOrOrdinal(q);
        WORD cbExtra = *q++;
        const BYTE* pNext = (const BYTE*)q + (bEx ? cbExtra : (cbExtra > 2 ? cbExtra - 2 : 0));
        pItem = i + 1 < nItems ? AlignToDword(pStart, pNext) : pNext;
    }
    layout.pEnd = pItem;
    return layout;
}
}  // namespace

HGLOBAL AFXAPI AfxCopyDialogTemplateWithFont(LPCDLGTEMPLATE lpTemplate, LPCWSTR lpszFace, WORD nFontSize)
{
    BOOL bEx = AfxIsDialogTemplateEx(lpTemplate);
    TemplateLayout layout = LayOut(lpTemplate);
    const BYTE* pStart = (const BYTE*)lpTemplate;
    SIZE_T cbHeader = layout.pFont - pStart;
    SIZE_T cbFace = (wcslen(lpszFace) + 1) * sizeof(WCHAR);
    SIZE_T cbFont = (bEx ? 6 : 2) + cbFace;
    SIZE_T cbItems = layout.pEnd - layout.pItems;
    SIZE_T cbNewHeader = (cbHeader + cbFont + 3) & ~(SIZE_T)3;
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cbNewHeader + cbItems);
    if (hCopy == NULL)
        return NULL;
    BYTE* pCopy = (BYTE*)::GlobalLock(hCopy);
    memcpy(pCopy, pStart, cbHeader);
    *(DWORD UNALIGNED*)(pCopy + (bEx ? 12 : 0)) |= DS_SETFONT;
    BYTE* pFont = pCopy + cbHeader;
    *(WORD UNALIGNED*)pFont = nFontSize;
    if (bEx) {
        // Weight, italic and charset as the original had them, if it had a font.
        BOOL bHadFont = AfxGetDialogTemplateStyle(lpTemplate) & DS_SETFONT;
        *(WORD UNALIGNED*)(pFont + 2) = bHadFont ? *(const WORD UNALIGNED*)(layout.pFont + 2) : (WORD)FW_NORMAL;
        pFont[4] = bHadFont ? layout.pFont[4] : 0;
        pFont[5] = bHadFont ? layout.pFont[5] : DEFAULT_CHARSET;
    }
    memcpy(pFont + (bEx ? 6 : 2), lpszFace, cbFace);
    memcpy(pCopy + cbNewHeader, layout.pItems, cbItems);
    ::GlobalUnlock(hCopy);
    return hCopy;
}

BOOL AFXAPI AfxGetSystemDialogFont(CString& strFace, WORD& nFontSize)
{
    LOGFONTW font = {};
    if (!::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font))
        return FALSE;
    HDC hDC = ::GetDC(NULL);
    int nPixelsPerInch = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(NULL, hDC);
    int nHeight = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    strFace = font.lfFaceName;
    nFontSize = (WORD)::MulDiv(nHeight, 72, nPixelsPerInch > 0 ? nPixelsPerInch : 96);
    return TRUE;
}

BOOL AFXAPI AfxIsDialogTemplateEx(LPCDLGTEMPLATE lpTemplate)
{
    return ((const WORD*)lpTemplate)[1] == 0xFFFF;
}

DWORD AFXAPI AfxGetDialogTemplateStyle(LPCDLGTEMPLATE lpTemplate)
{
    const BYTE* p = (const BYTE*)lpTemplate;
    return *(const DWORD UNALIGNED*)(p + (AfxIsDialogTemplateEx(lpTemplate) ? 12 : 0));
}

DWORD AFXAPI AfxGetDialogTemplateExStyle(LPCDLGTEMPLATE lpTemplate)
{
    const BYTE* p = (const BYTE*)lpTemplate;
    return *(const DWORD UNALIGNED*)(p + (AfxIsDialogTemplateEx(lpTemplate) ? 8 : 4));
}

BOOL AFXAPI AfxGetDialogTemplateFont(LPCDLGTEMPLATE lpTemplate, CString& strFace, WORD& nFontSize)
{
    if (!(AfxGetDialogTemplateStyle(lpTemplate) & DS_SETFONT))
        return FALSE;
    BOOL bEx = AfxIsDialogTemplateEx(lpTemplate);
    // The fixed part: 18 bytes classic, 26 extended; then menu, class, title.
    const WORD* p = (const WORD*)((const BYTE*)lpTemplate + (bEx ? 26 : 18));
    p = SkipStringOrOrdinal(p);
    p = SkipStringOrOrdinal(p);
    while (*p != 0)
        p++;
    p++;
    nFontSize = *p++;
    if (bEx)
        p += 2;  // weight, then italic and charset bytes
    strFace = (LPCWSTR)p;
    return TRUE;
}
