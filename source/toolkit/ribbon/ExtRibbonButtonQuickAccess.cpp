// The quick access toolbar's overflow button.
#include "ExtRibbonButtonQuickAccess.h"

CExtRibbonButtonQuickAccessContentExpand::CExtRibbonButtonQuickAccessContentExpand(CExtToolControlBar* pBar,
                                                                                   UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle)
{
    ModifyStyle(0, styleSeparator);
}

CSize CExtRibbonButtonQuickAccessContentExpand::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    (void)dc;
    (void)sizePreCalc;
    (void)bHorz;
    // The ribbon bar gives it its size when it lays the toolbar out.
    return CSize(0, 0);
}

void CExtRibbonButtonQuickAccessContentExpand::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren,
                                                             bool bChildrenOneLevel)
{
    (void)dc;
    (void)bPaintParents;
    (void)bPaintChildren;
    (void)bChildrenOneLevel;
    // The ribbon bar paints it with the toolbar.
}

void CExtRibbonButtonQuickAccessContentExpand::OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex)
{
    (void)pTarget;
    (void)bDisableIfNoHandler;
    CExtRibbonButton::ClearStyleAfterUpdate(*this, nIndex, styleDisabled);
}
