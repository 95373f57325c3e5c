/*
 * Registers the ribbon classes with MFC's runtime type system, and holds two small accessors of
 * the page and the button.
 */
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"

#include "ExtPaintManager.h"

// The second name must be the real base: DYNAMIC_DOWNCAST climbs this chain.
IMPLEMENT_DYNCREATE(CExtRibbonPage, CExtMenuControlBar)
IMPLEMENT_DYNCREATE(CExtRibbonButton, CExtBarButton)
IMPLEMENT_DYNCREATE(CExtRibbonButtonGroup, CExtRibbonButton)
IMPLEMENT_DYNCREATE(CExtRibbonButtonToolGroup, CExtRibbonButtonGroup)
IMPLEMENT_DYNCREATE(CExtRibbonButtonTabPage, CExtBarButton)
IMPLEMENT_DYNCREATE(CExtRibbonButtonDialogLauncher, CExtBarButton)
IMPLEMENT_DYNCREATE(CExtRibbonButtonFile, CExtRibbonButtonGallery)
IMPLEMENT_DYNCREATE(CExtRibbonButtonQuickAccessContentExpand, CExtBarButton)

HFONT CExtRibbonPage::GetBarFont(bool, bool)
{
    // The font still belongs to the paint manager.
    return (HFONT)g_PaintManagerHolder->m_FontAuxiliary0.GetSafeHandle();
}

CExtRibbonPage* CExtRibbonButton::GetRibbonPage()
{
    return DYNAMIC_DOWNCAST(CExtRibbonPage, GetBar());
}
