// Finding auto-hide areas and the screen points of their tabs and of caption
// buttons, for tests that pin panes away and point at what they left.
#pragma once

#include "DockingTestFrame.h"
#include "ExtBarNcAreaButton.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynAutoHideSlider.h"

namespace dockingtest {

// The frame's area of a side (an AFX_IDW_DOCKBAR_ id).
inline CExtDynAutoHideArea* AreaOf(CFrameWnd* pFrame, UINT nSide)
{
    CExtDynAutoHideArea *pTop = NULL, *pBottom = NULL, *pLeft = NULL, *pRight = NULL;
    CExtDynAutoHideArea::FindFrameAreas(pFrame, &pTop, &pBottom, &pLeft, &pRight);
    return nSide == AFX_IDW_DOCKBAR_TOP      ? pTop
           : nSide == AFX_IDW_DOCKBAR_BOTTOM ? pBottom
           : nSide == AFX_IDW_DOCKBAR_LEFT   ? pLeft
                                             : pRight;
}

// The screen centre of the area's item of the bar.
inline CPoint TabCentre(CExtDynAutoHideArea* pArea, CExtControlBar* pBar)
{
    pArea->RecalcLayout();
    const int nIndex = pArea->FindItemByData((LPARAM)pBar);
    CRect rc = pArea->GetItemClientRect(nIndex);
    pArea->ClientToScreen(&rc);
    return rc.CenterPoint();
}

// The screen centre of a caption button of a bar (in the bar, or in the
// slider when the bar is auto-hidden).
inline CPoint ButtonCentre(CExtBarNcAreaButton* pButton)
{
    CWnd* pHost = pButton->GetCaptionWindow();
    CRect rcHost;
    pHost->GetWindowRect(&rcHost);
    return rcHost.TopLeft() + pButton->GetRect().CenterPoint();
}

// The bar's first caption button of a class, or null.
inline CExtBarNcAreaButton* CaptionButtonOf(CExtControlBar* pBar, CRuntimeClass* pClass)
{
    for (INT i = 0; i < pBar->NcButtonsGetCount(); i++)
        if (pBar->NcButtonsGetAt(i)->IsKindOf(pClass))
            return pBar->NcButtonsGetAt(i);
    return NULL;
}

} // namespace dockingtest
