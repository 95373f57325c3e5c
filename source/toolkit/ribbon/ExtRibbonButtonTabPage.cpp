// The tab button of a ribbon page's tab band.
#include "ExtRibbonButton.h"

#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"

CExtRibbonButtonTabPage::CExtRibbonButtonTabPage(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle)
{
    // A tab made with command id 0 is no separator.
    ModifyStyle(0, styleSeparator);
}
