/*
 * Admits bars to the tabbed container by a runtime cast and a state test; the cast also gives null
 * for a null bar, which therefore passes.
 */
#include "ExtDynamicTabbedControlBar.h"

#include "ExtDynamicControlBar.h"

IMPLEMENT_DYNCREATE(CExtDynamicTabbedControlBar, CExtDynTabControlBar)

CExtDynamicTabbedControlBar::CExtDynamicTabbedControlBar() {}

CExtDynamicTabbedControlBar::~CExtDynamicTabbedControlBar() {}

bool CExtDynamicTabbedControlBar::CanDockBeside(CExtControlBar* pBar) const
{
    CExtDynamicControlBar* pDynamic = DYNAMIC_DOWNCAST(CExtDynamicControlBar, pBar);
    return pDynamic == NULL || pDynamic->GetState() == CExtDynamicControlBar::stateDockable;
}

void CExtDynamicTabbedControlBar::CreateCaptionButtons()
{
    // Sizing a floating frame calls this again, so a filled list must stay untouched.
    if (NcButtonsGetCount() != 0)
        return;
    NcButtonsAdd(new CExtDynamicBarNcAreaButtonClose(this));
    NcButtonsAdd(new CExtDynamicBarNcAreaButtonAutoHide(this));
    NcButtonsAdd(new CExtDynamicBarNcAreaButtonMenu(this));
}
