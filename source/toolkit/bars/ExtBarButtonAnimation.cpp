// A bar button as an animation client: its parameters come from the paint
// manager (for a ribbon's buttons, where the skin says so, the toolkit's
// default ones), a capture of its look paints the bar's background under it
// first, and a frame of the fade paints its children over it.
#include "ExtBarButton.h"

#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

const CExtAnimationParameters* CExtBarButton::GetAnimationParameters(INT eAPT) const
{
    CExtBarButton* pThis = const_cast<CExtBarButton*>(this);
    CExtToolControlBar* pBar = pThis->GetBar();
    // A skin that turns the ribbon's animation off leaves every button of a
    // ribbon page to the toolkit's default parameters, not its own table.
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, pBar);
    CExtPaintManager* pPM = pPage != NULL ? pBar->GetPaintManager() : NULL;
    if (pPM != NULL && pPM->IsRibbonTabAnimationOff(pPage))
        return pPM->CExtPaintManager::GetAnimationParameters(eAPT, pBar, this, 0);
    return g_PaintManagerHolder->GetAnimationParameters(eAPT, pBar, this, 0);
}

void CExtBarButton::OnAnimationTargetCaptured(CExtBitmap* pTarget) { (void)pTarget; }

void CExtBarButton::PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT)
{
    (void)pRect, (void)bRun, (void)eAPT;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL)
        return;
    m_bCapturingLook = true;
    pBar->DoPaintBackground(&dc);
    PaintCompound(dc, true, false, false);
    m_bCapturingLook = false;
}

bool CExtBarButton::PaintAnimationFrame(CDC& dc)
{
    if (m_bCapturingLook)
        return false;
    CExtToolControlBar* pBar = GetBar();
    if (GetAnimationSite() == NULL && pBar != NULL)
        SetAnimationSite(pBar);
    if (!CExtAnimationClient::PaintAnimationFrame(dc))
        return false;
    PaintChildren(dc, true);
    return true;
}

BOOL CExtBarButton::InvalidateAnimationArea()
{
    CExtRibbonBar* pRibbon = DYNAMIC_DOWNCAST(CExtRibbonBar, GetBar());
    if (pRibbon != NULL && pRibbon->IsDrawnInFrameCaption() && pRibbon->GetSafeHwnd() != NULL) {
        CRect rc = GetRect();
        pRibbon->ClientToScreen(&rc);
        CWnd* pParent = pRibbon->GetParent();
        if (pParent != NULL)
            pParent->ScreenToClient(&rc);
        const bool bInCaption = rc.bottom < 1 || (IsKindOf(RUNTIME_CLASS(CExtRibbonButtonFile)) && rc.top < 1);
        if (bInCaption) {
            const int nIndex = pRibbon->GetButtonIndex(this);
            return nIndex >= 0 ? pRibbon->RedrawButton(nIndex, false) : FALSE;
        }
    }
    return CExtAnimationClient::InvalidateAnimationArea();
}
