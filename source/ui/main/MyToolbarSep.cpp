#include "MyToolbarSep.h"

#include "ProgramPens.h"

CMyToolbarSep::CMyToolbarSep(CExtToolControlBar* pBar) : CExtBarButton(pBar, kCommandId, CExtBarButton::styleDisabled) {}

void CMyToolbarSep::PaintCompound(CDC& dc, bool, bool, bool)
{
    // Left and right meet in the middle; 4 pixels off at top and bottom.
    CRect rc = GetRect();
    const int nHalf = rc.Width() / 2;
    rc.DeflateRect(nHalf, 4);
    CPen* pOldPen = dc.SelectObject(&LightGreyPen());
    dc.MoveTo(rc.right - 2, rc.top + 1);
    dc.LineTo(rc.right - 2, rc.bottom);
    dc.SelectObject(&WhitePen());
    dc.MoveTo(rc.right - 1, rc.top);
    dc.LineTo(rc.right - 1, rc.bottom);
    dc.SelectObject(pOldPen);
}
