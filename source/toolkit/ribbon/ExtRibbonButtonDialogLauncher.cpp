// The dialog launcher in a ribbon group's caption.
#include "ExtRibbonButton.h"

#include "ExtPaintManager.h"
#include "ExtRibbonPage.h"

CExtRibbonButtonDialogLauncher::CExtRibbonButtonDialogLauncher(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle)
{
    // A launcher made with command id 0 is no separator.
    ModifyStyle(0, styleSeparator);
}
