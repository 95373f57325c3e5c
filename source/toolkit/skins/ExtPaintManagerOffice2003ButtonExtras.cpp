// The Office 2003 skin's look of a toolbar button whose menu is open: the
// button turns into the menu's lit tab, shaded from the top (and framed on
// a vertical bar, where the menu opens at its side).
#include "ExtPaintManagerOffice2003.h"

#include "ExtBarButton.h"
#include "ExtBarColorButton.h"
#include "ExtControlBar.h"
#include "ExtMenuControlBar.h"
#include "ExtPaintGradients.h"
#include "ExtToolControlBar.h"

#include <algorithm>

namespace {

// A gradient from the top colour down to the bottom one (a vertical
// gradient is stated bottom colour first).
void FillTopDown(CDC& dc, const CRect& rc, COLORREF clrTop, COLORREF clrBottom)
{
    FillGradientRect(dc.GetSafeHdc(), rc, clrBottom, clrTop, true, 256);
}

}  // namespace

void CExtPaintManagerOffice2003::PaintToolbarButtonExtras(CDC& dc, const RECT& rcArg, CObject* pHelperSrc,
                                                          LPARAM lParam)
{
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8 || pHelperSrc == NULL ||
        !pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton)))
        return;
    CExtBarButton* pButton = static_cast<CExtBarButton*>(pHelperSrc);
    CExtToolControlBar* pBar = pButton->GetBar();
    const CRect rc(rcArg);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    const bool bVertical = pBar->IsDockedVertically();
    // The shaded length: the button's thickness across the bar, at least 21.
    const int nShaded = std::max(bVertical ? rc.Width() : rc.Height(), 21);
    const COLORREF clrTop = GetColor(3043, pHelperSrc, lParam), clrBottom = GetColor(3044, pHelperSrc, lParam);
    if (bVertical) {
        CRect rcInside(rc);
        rcInside.DeflateRect(1, 1);
        CRect rcShaded(rcInside), rcRest(rcInside);
        rcShaded.bottom = rcRest.top = std::min(rcInside.bottom, rcInside.top + nShaded);
        FillTopDown(dc, rcShaded, clrTop, clrBottom);
        if (!rcRest.IsRectEmpty())
            dc.FillSolidRect(&rcRest, clrBottom);
        // A colour button keeps its own outline.
        if (!pButton->IsKindOf(RUNTIME_CLASS(CExtBarColorButton))) {
            const COLORREF clrFrame = GetColor(2008, pHelperSrc, lParam);
            dc.Draw3dRect(&rc, clrFrame, clrFrame);
        }
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar))) {
        // The menu-bar item keeps its bottom row, where the menu joins it.
        const CRect rcInside(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
        dc.FillSolidRect(&rcInside, GetColor(2001, pHelperSrc, lParam));
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(rcInside.left, rcInside.top, rcInside.right, rcInside.bottom - 1);
        FillTopDown(dc, CRect(rcInside.left, rcInside.top, rcInside.right, rcInside.top + nShaded), clrTop, clrBottom);
        dc.RestoreDC(nSaved);
        return;
    }
    CRect rcInside(rc);
    rcInside.DeflateRect(1, 1);
    FillTopDown(dc, rcInside, clrTop, clrBottom);
}
