// The zoom bar's own look: a slider line with a middle tick, and round
// minus, plus and thumb buttons.
#include <algorithm>

#include "ExtChildClip.h"
#include "ExtEmptyRect.h"
#include "ExtPaintManager.h"
#include "ExtScrollBar.h"
#include "ExtSolidFill.h"
#include "ExtStatusControlBar.h"

namespace {

// Draws a zoom bar from the paint manager's colours, and supplies the background and slider line
// that the skinned painter uses too. PaintZoomBar works from back to front: background, line with
// tick, plus and minus buttons, thumb. The background comes from the first source that succeeds:
// the status bar pane under the bar, an inherited window background, or a plain fill. The buttons
// take their hot and pressed looks from the hit part and button flag in the scroll data.
typedef CExtPaintManager::PAINTSCROLLBARDATA ScrollData;

enum class Sign { none, minus, plus };

// Builds a button from a filled disc, two shaded rings and an optional sign. nPart is compared
// with the hit part, so it must be the part that rcPart belongs to.
void PaintRoundButton(CDC& dc, CExtPaintManager* pPM, const ScrollData& data, const RECT& rcPart, int nPart,
                      Sign sign)
{
    if (IsEmptyRect(rcPart) || !dc.RectVisible(&rcPart))
        return;
    // The side is made even so that the radius is exact. A part of 17 by 20 gives 16, placed 0
    // from the left and 2 from the top, with radius 8; a side of 1 becomes 0 and draws nothing.
    const int nSide = std::min(rcPart.right - rcPart.left, rcPart.bottom - rcPart.top) & ~1;
    if (nSide <= 0)
        return;
    const int x = rcPart.left + (rcPart.right - rcPart.left - nSide) / 2;
    const int y = rcPart.top + (rcPart.bottom - rcPart.top - nSide) / 2;
    // A disabled bar is neither hot nor pressed, whatever the hit part says.
    const bool bHot = data.m_bEnabled && data.m_nHitPart == nPart;
    const bool bPressed = bHot && data.m_bButtonDown;
    CObject* pHelper = data.m_pBar;
    const LPARAM lParam = data.m_lParam;

    // Two handles, because the blend brushes belong to the paint manager and only the brush
    // created here may be deleted.
    HBRUSH hBrush = NULL;
    HBRUSH hOwnBrush = NULL;
    if (bPressed)
        hBrush = (HBRUSH)pPM->m_brushBlend[6].GetSafeHandle();
    else if (bHot)
        hBrush = (HBRUSH)pPM->m_brushBlend[4].GetSafeHandle();
    else
        hBrush = hOwnBrush = ::CreateSolidBrush(pPM->GetColor(COLOR_3DFACE, pHelper, lParam));
    // The thumb's disc is one pixel wider and taller than those of the other buttons, while its
    // rings keep their size.
    const int nGrow = nPart == ScrollData::partThumb ? 1 : 0;
    HGDIOBJ hOldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    HGDIOBJ hOldBrush = ::SelectObject(dc, hBrush);
    ::Ellipse(dc, x, y, x + nSide + nGrow, y + nSide + nGrow);
    ::SelectObject(dc, hOldBrush);
    ::SelectObject(dc, hOldPen);
    // The brush has left the DC by now; GDI does not delete an object that is still selected.
    if (hOwnBrush != NULL)
        ::DeleteObject(hOwnBrush);

    const int r = nSide / 2;
    const POINT ptCenter = {x + r, y + r};
    const COLORREF clrHighlight = pPM->GetColor(COLOR_3DHIGHLIGHT, pHelper, lParam);
    const COLORREF clrShadow = pPM->GetColor(COLOR_3DSHADOW, pHelper, lParam);
    DrawShadedEllipse(dc, ptCenter, r, r, clrHighlight, pPM->GetColor(COLOR_3DDKSHADOW, pHelper, lParam));
    // Swapping light and shadow on the inner ring makes the pressed button look sunken.
    if (bPressed)
        DrawShadedEllipse(dc, ptCenter, r - 1, r - 1, clrShadow, clrHighlight);
    else
        DrawShadedEllipse(dc, ptCenter, r - 1, r - 1, clrHighlight, clrShadow);

    // Arm length of the sign. Radius 8 gives 3, so a stroke is 3 + 1 + 3 = 7 pixels long; a radius
    // of 2 or less leaves no room for a sign.
    const int s = (r - 1) / 2;
    if (s <= 0 || sign == Sign::none)
        return;
    const COLORREF clrSign = data.m_bEnabled ? pPM->GetColor(COLOR_BTNTEXT, pHelper, lParam)
                                             : pPM->GetColor(1017, pHelper, lParam);
    // Both signs share this stroke, and the plus adds the upright one.
    FillColor(dc, RECT{ptCenter.x - s, ptCenter.y, ptCenter.x + s + 1, ptCenter.y + 1}, clrSign);
    if (sign == Sign::plus)
        FillColor(dc, RECT{ptCenter.x, ptCenter.y - s, ptCenter.x + 1, ptCenter.y + s + 1}, clrSign);
}

// A bar on a status bar that paints its children's panes gets the pane's
// background, drawn in the status bar's coordinates along the bar.
bool PaintOnStatusBarPane(CDC& dc, CExtPaintManager* pPM, CWnd* pWnd, LPARAM lParam)
{
    CWnd* pParent = pWnd->GetParent();
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtStatusControlBar)))
        return false;
    CExtStatusControlBar* pStatus = static_cast<CExtStatusControlBar*>(pParent);
    if ((pStatus->m_dwStatusFlags & CExtStatusControlBar::statusPaintsChildPanes) == 0)
        return false;
    CRect rcStatus;
    pStatus->GetWindowRect(&rcStatus);
    pWnd->ScreenToClient(&rcStatus);
    // Moves the rectangle to x = 0 and the viewport back by the same amount. For a bar 200 pixels
    // into the status bar, rcStatus.left is -200 and dx is 200, so what is drawn at x = 200 lands
    // on the bar's left edge.
    const int dx = -rcStatus.left;
    rcStatus.OffsetRect(dx, 0);
    // Receives the old origin, which is put back as an absolute value at the end.
    POINT ptOrigin = {0, 0};
    ::OffsetViewportOrgEx(dc, -dx, 0, &ptOrigin);
    // The pane is found by the bar's control ID. Without a match the index is negative: the
    // background is still painted, but no separator.
    const int nPane = pStatus->CommandToIndex((UINT)pWnd->GetDlgCtrlID());
    if (!pPM->PaintStatusBarPaneBackground(dc, nPane, rcStatus, pStatus, lParam)) {
        if (!pPM->UseInheritedBackground(pStatus, lParam) || !pPM->PaintWindowBackground(true, dc, pStatus, lParam))
            FillColor(dc, rcStatus, pPM->GetColor(1000, pStatus, lParam));
    }
    if (nPane >= 0) {
        CRect rcPane;
        pStatus->GetItemRect(nPane, &rcPane);
        pPM->PaintStatusBarSeparator(dc, nPane, rcPane, pStatus, lParam);
    }
    ::SetViewportOrgEx(dc, ptOrigin.x, ptOrigin.y, NULL);
    return true;
}

} // namespace

void CExtPaintManager::PAINTSCROLLBARDATA::PaintZoomBackground(CDC& dc, CExtPaintManager* pPM)
{
    CWnd* pWnd = m_pBar != NULL && m_pBar->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(m_pBar) : NULL;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && PaintOnStatusBarPane(dc, pPM, pWnd, m_lParam))
        return;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pPM->UseInheritedBackground(m_pBar, m_lParam)) {
        // The children are cut out of the clip region for this one call. Restoring the DC gives
        // their area back, also when the call fails and the plain fill follows.
        const int nSaved = ::SaveDC(dc);
        ExcludeChildWindowsFromClip(dc, pWnd->GetSafeHwnd());
        const bool bPainted = pPM->PaintWindowBackground(true, dc, pWnd, m_lParam);
        ::RestoreDC(dc, nSaved);
        if (bPainted)
            return;
    }
    FillColor(dc, m_rcBar, pPM->GetColor(1000, m_pBar, m_lParam));
}

// Draws the line and tick in clrLine and a copy one pixel right and down in clrLight. A colour of
// -1 leaves its pair out.
void CExtPaintManager::PAINTSCROLLBARDATA::PaintZoomSlider(CDC& dc, int nTickShift, COLORREF clrLine,
                                                            COLORREF clrLight)
{
    const RECT& t = m_rcTrack;
    const int w = t.right - t.left, h = t.bottom - t.top;
    RECT rcLine, rcTick;
    if (m_bHorizontal) {
        // For a track of 100 by 15 at the origin and no shift, the line is on row 7 and the tick
        // at x = 50 on rows 4 to 10.
        const int y = t.top + h / 2;
        rcLine = RECT{t.left, y, t.right, y + 1};
        const int x = t.left + w / 2 + nTickShift, yTick = t.top + (h - 7) / 2;
        rcTick = RECT{x, yTick, x + 1, yTick + 7};
    } else {
        const int x = t.left + w / 2;
        rcLine = RECT{x, t.top, x + 1, t.bottom};
        // The upright bar adds one pixel to both tick positions: a track of 15 by 100 has its line
        // at x = 7 and the tick on row 51, from x = 5 to 11.
        const int xTick = t.left + (w - 7) / 2 + 1, y = t.top + h / 2 + 1 + nTickShift;
        rcTick = RECT{xTick, y, xTick + 7, y + 1};
    }
    if (clrLine != COLORREF(-1)) {
        FillColor(dc, rcLine, clrLine);
        FillColor(dc, rcTick, clrLine);
    }
    // Drawn second, so the light pair covers the dark one where they cross.
    if (clrLight != COLORREF(-1)) {
        ::OffsetRect(&rcLine, 1, 1);
        ::OffsetRect(&rcTick, 1, 1);
        FillColor(dc, rcLine, clrLight);
        FillColor(dc, rcTick, clrLight);
    }
}

// pPM is used at once and must not be null; PaintSkinned looks up a manager itself, this method
// does not.
void CExtPaintManager::PAINTSCROLLBARDATA::PaintZoomBar(CDC& dc, CExtPaintManager* pPM)
{
    PaintZoomBackground(dc, pPM);
    if (!IsEmptyRect(m_rcTrack))
        PaintZoomSlider(dc, 0, pPM->GetColor(COLOR_3DSHADOW, m_pBar, m_lParam),
                        pPM->GetColor(COLOR_3DHIGHLIGHT, m_pBar, m_lParam));
    // The thumb comes last, so it lies over the line and over a button it overlaps.
    PaintRoundButton(dc, pPM, *this, m_rcArrowEnd, partArrowEnd, Sign::plus);
    PaintRoundButton(dc, pPM, *this, m_rcArrowStart, partArrowStart, Sign::minus);
    PaintRoundButton(dc, pPM, *this, m_rcThumb, partThumb, Sign::none);
}
