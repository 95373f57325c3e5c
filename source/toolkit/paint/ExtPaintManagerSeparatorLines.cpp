// The lines of a status-bar or dock-bar separator: one outer line per side
// its border bits name, and with the 3-D bit an inner line beside each.
#include "ExtPaintManager.h"

#include <afxext.h>
#include <algorithm>

namespace {

// A fill given by origin and extent, where a negative extent reaches back
// from the origin.
void FillExtent(HDC hDC, int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rc = {std::min(x, x + cx), std::min(y, y + cy), std::max(x, x + cx), std::max(y, y + cy)};
    COLORREF clrOld = ::SetBkColor(hDC, clr);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    ::SetBkColor(hDC, clrOld);
}

} // namespace

void CExtPaintManager::PaintSeparatorLines(CDC& dc, const ControlBarSeparatorPaintData& data, COLORREF clrInner,
                                           COLORREF clrOuter)
{
    const DWORD dwStyle = data.m_dwBorderStyle;
    if ((dwStyle & CBRS_BORDER_ANY) == 0 || dc.GetSafeHdc() == NULL)
        return;
    const RECT& r = data.m_rcSeparator;
    // The framework doubles the system border.
    const int b = ::GetSystemMetrics(SM_CYBORDER) * 2;
    const int y0 = r.top + ((dwStyle & CBRS_BORDER_TOP) != 0 ? b : 0);
    const int nLength = r.bottom - ((dwStyle & CBRS_BORDER_BOTTOM) != 0 ? b : 0) - y0;
    const bool b3d = (dwStyle & CBRS_BORDER_3D) != 0;
    const int k = b3d ? -1 : 0;
    if ((dwStyle & CBRS_BORDER_LEFT) != 0)
        FillExtent(dc, 0, y0, 1, nLength, clrOuter);
    if ((dwStyle & CBRS_BORDER_TOP) != 0)
        FillExtent(dc, 0, 0, r.right, 1, clrOuter);
    if ((dwStyle & CBRS_BORDER_RIGHT) != 0)
        FillExtent(dc, r.right + k, y0, -1, nLength, clrOuter);
    if ((dwStyle & CBRS_BORDER_BOTTOM) != 0)
        FillExtent(dc, 0, r.bottom + k, r.right, -1, clrOuter);
    if (!b3d)
        return;
    if ((dwStyle & CBRS_BORDER_LEFT) != 0)
        FillExtent(dc, 1, y0, 1, nLength, clrInner);
    if ((dwStyle & CBRS_BORDER_TOP) != 0)
        FillExtent(dc, 0, 1, r.right, 1, clrInner);
    if ((dwStyle & CBRS_BORDER_RIGHT) != 0)
        FillExtent(dc, r.right, y0, -1, nLength, clrInner);
    if ((dwStyle & CBRS_BORDER_BOTTOM) != 0)
        FillExtent(dc, 0, r.bottom, r.right, -1, clrInner);
}
