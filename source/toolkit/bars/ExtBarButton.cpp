#include "ExtBarButton.h"

#include "ExtRibbonPage.h"

IMPLEMENT_DYNCREATE(CExtBarButton, CObject)

bool CExtBarButton::IsPaintedAsRibbonButton()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtRibbonPage));
}
