// The caption band of a frame a ribbon bar integrates into. Skins paint it
// from everything the ribbon gives; callers that only have the band's
// rectangle go through the short form, which reads the rest off the bar.
#include "ExtPaintManager.h"

#include "ExtNcFrameImpl.h"
#include "ExtRibbonBar.h"

namespace {

// The first ancestor of the window (or the window) that is no child.
CWnd* TopLevelOf(CWnd* pWnd)
{
    HWND hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    while (hWnd != NULL && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        hWnd = ::GetParent(hWnd);
    return hWnd != NULL ? CWnd::FromHandle(hWnd) : NULL;
}

}  // namespace

void CExtPaintManager::PaintNcFrameCaption(CDC& dc, const RECT& rcCaption, bool bActive, const CWnd* pWnd,
                                           LPARAM lParam)
{
    CWnd* pHelper = const_cast<CWnd*>(pWnd);
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pHelper);
    int nQatbRight = 0;
    bool bComposited = false;
    if (pBar != NULL) {
        if (pBar->IsQatbAboveRibbon() && !pBar->m_rcCaptionQatb.IsRectEmpty())
            nQatbRight = pBar->m_rcCaptionQatb.right;
        bComposited = pBar->m_pNcFrameImpl != NULL && pBar->m_pNcFrameImpl->IsDwmCaptionBridged();
    }
    CString strTitle;
    if (bComposited && !::IsRectEmpty(&rcCaption))
        if (CWnd* pTopLevel = TopLevelOf(pBar))
            pTopLevel->GetWindowText(strTitle);
    PaintNcFrameCaption(dc, bActive, nQatbRight, bComposited, strTitle.IsEmpty() ? NULL : &rcCaption,
                        strTitle.IsEmpty() ? NULL : (LPCTSTR)strTitle, pHelper, lParam);
}

void CExtPaintManager::PaintNcFrameCaption(CDC&, bool, int, bool, const RECT*, LPCTSTR, CWnd*, LPARAM) {}
