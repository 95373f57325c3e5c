// The diagonal size grip of status bars, sizing grippers and resizable
// popups.
#include "ExtPaintManager.h"

// Draws three diagonal ridges into the bottom right corner of rc with two pens made for the call,
// which are deleted only after the old pen is back in the DC.
void CExtPaintManager::PaintResizingGrip(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (rc.right < rc.left || rc.bottom < rc.top || !dc.RectVisible(&rc))
        return;
    HPEN hDark = ::CreatePen(PS_SOLID, 1, GetColor(COLOR_3DSHADOW, pHelperSrc, lParam));
    HPEN hLight = ::CreatePen(PS_SOLID, 1, GetColor(COLOR_WINDOW, pHelperSrc, lParam));
    HGDIOBJ hOldPen = ::SelectObject(dc, hDark);
    POINT ptOld;
    ::MoveToEx(dc, 0, 0, &ptOld);
    // A ridge is two dark lines and a light one: offsets 0 and 1 dark, 2 light, 3 left as a gap,
    // then again from 4 and 8.
    for (int k = 0; k <= 8; k += 4) {
        for (int j = k; j <= k + 2; ++j) {
            ::SelectObject(dc, j == k + 2 ? hLight : hDark);
            ::MoveToEx(dc, rc.right - 2 - j, rc.bottom - 1, NULL);
            ::LineTo(dc, rc.right, rc.bottom - 3 - j);
        }
    }
    ::MoveToEx(dc, ptOld.x, ptOld.y, NULL);
    ::SelectObject(dc, hOldPen);
    ::DeleteObject(hDark);
    ::DeleteObject(hLight);
}
