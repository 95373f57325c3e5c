#include "ExtScrollBar.h"

IMPLEMENT_DYNCREATE(CExtScrollBar, CScrollBar)
IMPLEMENT_DYNCREATE(CExtZoomScrollBar, CExtScrollBar)

int CExtScrollBar::GetOrientationCode() const
{
    if (m_nOrientationCode != 4)
        return m_nOrientationCode;
    return OrientationCodeFromStyle(GetSafeHwnd() != NULL ? GetStyle() : 0);
}

int CExtScrollBar::OrientationCodeFromStyle(DWORD dwStyle)
{
    if ((dwStyle & 3) == (SBS_HORZ | SBS_TOPALIGN))
        return 0;
    if ((dwStyle & 5) == (SBS_HORZ | SBS_BOTTOMALIGN))
        return 1;
    if ((dwStyle & 3) == (SBS_VERT | SBS_LEFTALIGN))
        return 2;
    if ((dwStyle & 5) == (SBS_VERT | SBS_RIGHTALIGN))
        return 3;
    return (dwStyle & SBS_VERT) != 0 ? 3 : 1;
}
