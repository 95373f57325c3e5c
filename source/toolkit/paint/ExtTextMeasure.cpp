/*
 * Measures text by having DrawText calculate its rectangle without painting; a null DC or text
 * measures as empty.
 */
#include "ExtTextMeasure.h"

RECT MeasureTextRect(HDC hDC, HFONT hFont, LPCWSTR strText, UINT nFormat)
{
    RECT rc = {0, 0, 0, 0};
    if (hDC == NULL || strText == NULL)
        return rc;
    nFormat |= DT_CALCRECT;
    if (::wcschr(strText, L'\t') != NULL)
        nFormat |= DT_EXPANDTABS;
    // Without a font the DC's current one measures; a font selected here is swapped out again
    // before returning.
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
    ::DrawTextW(hDC, strText, -1, &rc, nFormat);
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
    ::OffsetRect(&rc, -rc.left, -rc.top);
    return rc;
}

int MeasureTextWidth(HDC hDC, HFONT hFont, LPCWSTR strText)
{
    const RECT rc = MeasureTextRect(hDC, hFont, strText, DT_CALCRECT | DT_SINGLELINE);
    return rc.right - rc.left;
}
