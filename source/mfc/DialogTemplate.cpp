// Reading dialog templates, classic and extended, and copying one with
// another font.
#include "AfxDialog.h"

namespace {
// Reads a template within [pStart, pLimit); every step checks that what it
// reads lies inside. Without a limit (NULL) the template is trusted.
class TemplateReader {
public:
    TemplateReader(const BYTE* pStart, const BYTE* pLimit) : m_pStart(pStart), m_pLimit(pLimit) {}
    bool Fits(const BYTE* p, SIZE_T cb) const { return m_pLimit == NULL || (p <= m_pLimit && (SIZE_T)(m_pLimit - p) >= cb); }
    // Steps over a "string or ordinal" field; NULL when it runs out.
    const WORD* SkipStringOrOrdinal(const WORD* p) const
    {
        if (p == NULL || !Fits((const BYTE*)p, sizeof(WORD)))
            return NULL;
        if (*p == 0x0000)
            return p + 1;
        if (*p == 0xFFFF)
            return Fits((const BYTE*)p, 2 * sizeof(WORD)) ? p + 2 : NULL;
        return SkipString(p);
    }
    const WORD* SkipString(const WORD* p) const
    {
        for (;;) {
            if (p == NULL || !Fits((const BYTE*)p, sizeof(WORD)))
                return NULL;
            if (*p++ == 0)
                return p;
        }
    }
    const BYTE* AlignToDword(const BYTE* p) const { return m_pStart + (((p - m_pStart) + 3) & ~(INT_PTR)3); }

private:
    const BYTE* m_pStart;
    const BYTE* m_pLimit;
};

// The parts of a template: where its font block starts (after menu, class
// and title), where its items start and where the template ends.
struct TemplateLayout {
    const BYTE* pFont;
    const BYTE* pItems;
    const BYTE* pEnd;
};

// FALSE when the template does not fit below pLimit.
BOOL LayOutWithin(LPCDLGTEMPLATE lpTemplate, const BYTE* pLimit, TemplateLayout& layout)
{
    const BYTE* pStart = (const BYTE*)lpTemplate;
    TemplateReader reader(pStart, pLimit);
    if (!reader.Fits(pStart, 2 * sizeof(WORD)))
        return FALSE;
    BOOL bEx = AfxIsDialogTemplateEx(lpTemplate);
    if (!reader.Fits(pStart, bEx ? 26 : 18))
        return FALSE;
    UINT nItems = *(const WORD UNALIGNED*)(pStart + (bEx ? 16 : 8));
    const WORD* p = (const WORD*)(pStart + (bEx ? 26 : 18));
    p = reader.SkipStringOrOrdinal(p);
    p = reader.SkipStringOrOrdinal(p);
    p = reader.SkipString(p);
    if (p == NULL)
        return FALSE;
    layout.pFont = (const BYTE*)p;
    if (AfxGetDialogTemplateStyle(lpTemplate) & DS_SETFONT) {
        if (!reader.Fits((const BYTE*)p, bEx ? 6 : 2))
            return FALSE;
        p += bEx ? 3 : 1;  // point size (and weight, italic, charset)
        p = reader.SkipString(p);
        if (p == NULL)
            return FALSE;
    }
    const BYTE* pItem = reader.AlignToDword((const BYTE*)p);
    layout.pItems = pItem;
    for (UINT i = 0; i < nItems; i++) {
        // Fixed part: 18 bytes classic, 24 extended; then class, title and
        // the creation data (its classic count includes the count word).
        if (!reader.Fits(pItem, bEx ? 24 : 18))
            return FALSE;
        const WORD* q = (const WORD*)(pItem + (bEx ? 24 : 18));
        q = reader.SkipStringOrOrdinal(q);
        q = reader.SkipStringOrOrdinal(q);
        if (q == NULL || !reader.Fits((const BYTE*)q, sizeof(WORD)))
            return FALSE;
        WORD cbExtra = *q++;
        SIZE_T cbData = bEx ? cbExtra : (cbExtra > 2 ? cbExtra - 2 : 0);
        if (!reader.Fits((const BYTE*)q, cbData))
            return FALSE;
        const BYTE* pNext = (const BYTE*)q + cbData;
        pItem = i + 1 < nItems ? reader.AlignToDword(pNext) : pNext;
    }
    if (!reader.Fits(pItem, 0))
        return FALSE;
    layout.pEnd = pItem;
    return TRUE;
}

TemplateLayout LayOut(LPCDLGTEMPLATE lpTemplate)
{
    TemplateLayout layout = {};
    LayOutWithin(lpTemplate, NULL, layout);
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
    const WORD* p = (const WORD*)LayOut(lpTemplate).pFont;
    nFontSize = *p++;
    if (bEx)
        p += 2;  // weight, then italic and charset bytes
    strFace = (LPCWSTR)p;
    return TRUE;
}

SIZE_T AFXAPI AfxGetDialogTemplateSize(LPCDLGTEMPLATE lpTemplate)
{
    TemplateLayout layout = LayOut(lpTemplate);
    return layout.pEnd - (const BYTE*)lpTemplate;
}

BOOL AFXAPI AfxIsDialogTemplateWithinSize(LPCDLGTEMPLATE lpTemplate, SIZE_T nSize)
{
    if (lpTemplate == NULL)
        return FALSE;
    TemplateLayout layout = {};
    return LayOutWithin(lpTemplate, (const BYTE*)lpTemplate + nSize, layout);
}
