// Reading the header of dialog templates, classic and extended.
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
}  // namespace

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
