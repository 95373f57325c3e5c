/*
 * Keeps a label enabled without asking any command handler, and measures it on a ribbon page just
 * as on a plain toolbar.
 */
#include "ExtBarLabelButton.h"

#include "ExtToolControlBar.h"

IMPLEMENT_DYNCREATE(CExtBarLabelButton, CExtBarButton)

CExtBarLabelButton::CExtBarLabelButton(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle)
{
    // A label never animates.
    EnableAnimation(false);
}

void CExtBarLabelButton::OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex)
{
    (void)pTarget;
    (void)bDisableIfNoHandler;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL)
        return;
    UINT nStyle = pBar->GetButtonStyle(nIndex);
    // The style is written back only when the bit is set; the other bits stay as they were.
    if ((nStyle & styleDisabled) != 0)
        pBar->SetButtonStyle(nIndex, nStyle & ~styleDisabled);
}

CSize CExtBarLabelButton::MeasureRibbonButton(CDC& dc, int nLevel)
{
    (void)nLevel;
    return CalculateLayout(dc, CSize(0, 0), IsHorizontalLayout());
}
