// The outline a marker window gets over its images when the pointer is on
// it: three sides of a framed arrow, or the hovered arm of a compass.
#include "ExtPaintManagerDockMarkers.h"

#include "ExtControlBar.h"
#include "ExtDynDockMarkerWnd.h"

namespace {

// One-pixel lines of the 88x88 compass image, per hovered arm, as
// rectangles relative to the image's top left corner.
const RECT kTopArm[] = {{29, 0, 58, 1}, {29, 0, 30, 23}, {57, 0, 58, 23}};
const RECT kBottomArm[] = {{29, 87, 58, 88}, {29, 64, 30, 88}, {57, 64, 58, 88}};
const RECT kLeftArm[] = {{0, 29, 23, 30}, {0, 57, 23, 58}, {0, 29, 1, 58}};
const RECT kRightArm[] = {{64, 29, 88, 30}, {64, 57, 88, 58}, {87, 29, 88, 58}};
// The compass centre's four corner strokes, 5 pixels wide.
const POINT kCentreStrokes[][2] = {
    {{27, 32}, {33, 26}}, {{62, 27}, {68, 33}}, {{62, 67}, {68, 61}}, {{27, 62}, {33, 68}}};

void FillLines(HDC hDC, const RECT* pLines, int nCount, int dx, int dy, COLORREF clr)
{
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    for (int i = 0; i < nCount; ++i) {
        RECT rc = pLines[i];
        ::OffsetRect(&rc, dx, dy);
        ::FillRect(hDC, &rc, hBrush);
    }
    ::DeleteObject(hBrush);
}

// Three sides of an arrow marker's rectangle, open toward the target.
void OutlineArrow(HDC hDC, const RECT& rc, int nMarkerType, COLORREF clr)
{
    const RECT rcTop = {rc.left, rc.top, rc.right, rc.top + 1};
    const RECT rcBottom = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
    const RECT rcLeft = {rc.left, rc.top, rc.left + 1, rc.bottom};
    const RECT rcRight = {rc.right - 1, rc.top, rc.right, rc.bottom};
    RECT arrSides[3];
    switch (nMarkerType) {
    case dockMarkerTop: arrSides[0] = rcTop, arrSides[1] = rcLeft, arrSides[2] = rcRight; break;
    case dockMarkerBottom: arrSides[0] = rcBottom, arrSides[1] = rcLeft, arrSides[2] = rcRight; break;
    case dockMarkerLeft: arrSides[0] = rcTop, arrSides[1] = rcBottom, arrSides[2] = rcLeft; break;
    default: arrSides[0] = rcTop, arrSides[1] = rcBottom, arrSides[2] = rcRight; break;
    }
    FillLines(hDC, arrSides, 3, 0, 0, clr);
}

void OutlineCompassPart(HDC hDC, const RECT& rc, int nHotPart, COLORREF clr)
{
    switch (nHotPart) {
    case dockMarkerTop: FillLines(hDC, kTopArm, 3, rc.left, rc.top, clr); return;
    case dockMarkerBottom: FillLines(hDC, kBottomArm, 3, rc.left, rc.top, clr); return;
    case dockMarkerLeft: FillLines(hDC, kLeftArm, 3, rc.left, rc.top, clr); return;
    case dockMarkerRight: FillLines(hDC, kRightArm, 3, rc.left, rc.top, clr); return;
    case dockMarkerTabCentre: break;
    default: return;
    }
    HPEN hPen = ::CreatePen(PS_SOLID, 5, clr);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    for (const auto& stroke : kCentreStrokes) {
        ::MoveToEx(hDC, rc.left + stroke[0].x, rc.top + stroke[0].y, NULL);
        ::LineTo(hDC, rc.left + stroke[1].x, rc.top + stroke[1].y);
    }
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
}

}  // namespace

void CExtPaintManager::PaintDockMarker(CDC& dc, const RECT& rc, int nMarkerType, bool bHot, CObject* pHelperSrc,
                                       LPARAM)
{
    // Only marker windows know their hot part and frame.
    CExtDynDockMarkerWnd* pMarkerWnd = DYNAMIC_DOWNCAST(CExtDynDockMarkerWnd, pHelperSrc);
    if (pMarkerWnd == NULL || !bHot)
        return;
    if (CExtControlBar::GetDockMarkerStyle() != dockMarkerStyleBySkin ||
        (m_nDockingStyle != 2 && m_nDockingStyle != 3))
        return;
    if (!dc.RectVisible(&rc))
        return;
    const COLORREF clr = dc.GetNearestColor(RGB(0x00, 0x60, 0xC4));
    if (nMarkerType >= dockMarkerTop && nMarkerType <= dockMarkerRight) {
        if (pMarkerWnd->HasFrameImage())
            OutlineArrow(dc.GetSafeHdc(), rc, nMarkerType, clr);
    } else if (nMarkerType == dockMarkerCentre) {
        OutlineCompassPart(dc.GetSafeHdc(), rc, pMarkerWnd->GetHotPart(), clr);
    }
}
