#include "ExtRibbonButton.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonPage.h"

IMPLEMENT_DYNAMIC(CExtRibbonPage, CExtMenuControlBar)
IMPLEMENT_DYNCREATE(CExtRibbonButton, CExtBarButton)
IMPLEMENT_DYNAMIC(CExtRibbonGalleryPopupMenuWnd, CExtPopupMenuWnd)
