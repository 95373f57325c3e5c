#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"

IMPLEMENT_DYNAMIC(CExtRibbonPage, CExtMenuControlBar)
IMPLEMENT_DYNCREATE(CExtRibbonButton, CExtBarButton)
