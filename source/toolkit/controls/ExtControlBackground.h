// The background the toolkit's simple controls (buttons, check boxes, links,
// labels, group boxes) paint under their content.
#pragma once
#include "ExtChildClip.h"
#include "ExtPaintManager.h"

// Fills rc with the control's own colour when it has one; else, where the
// theme lets controls show their parent's background, asks the paint manager
// for it (keeping see-through children out); else the dialog face. Without a
// paint manager the system's face colour stands in. bOpaque skips the
// parent's background (a hovered or pressed push button paints solid).
inline void PaintControlBackground(CDC& dc, const CRect& rc, CWnd* pWnd, CExtPaintManager* pPM,
                                   COLORREF clrBackground, bool bOpaque = false)
{
    // Paint-manager colour id of the dialog face.
    const int kColorDialogFace = 1000;
    if (pPM == NULL) {
        dc.FillSolidRect(&rc, clrBackground != COLORREF(-1) ? clrBackground : ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    if (!bOpaque && pPM->UseInheritedBackground(pWnd) && clrBackground == COLORREF(-1)) {
        ExcludeChildWindowsFromClip(dc.GetSafeHdc(), pWnd->m_hWnd, &IsTransparentChildWindow);
        if (!pPM->PaintWindowBackground(true, dc, pWnd))
            dc.FillSolidRect(&rc, pPM->GetColor(kColorDialogFace, pWnd));
        return;
    }
    dc.FillSolidRect(&rc, clrBackground != COLORREF(-1) ? clrBackground : pPM->GetColor(kColorDialogFace, pWnd));
}
