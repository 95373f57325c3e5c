// The dialog launcher in a ribbon group's caption.
#include "ExtRibbonButton.h"

#include "ExtPaintManager.h"
#include "ExtRibbonPage.h"

// Measures, shows and paints the small caption button through the paint manager. IsVisible
// combines the paint manager's answer, the page's caption rules and the base state, and
// PaintCompound asks it again before drawing. CalculateLayout stores what MeasureRibbonButton
// reports, so both give the same size.
CExtRibbonButtonDialogLauncher::CExtRibbonButtonDialogLauncher(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle)
{
    // A launcher made with command id 0 is no separator.
    ModifyStyle(0, styleSeparator);
}

bool CExtRibbonButtonDialogLauncher::IsVisible() const
{
    CExtRibbonButtonDialogLauncher* pThis = const_cast<CExtRibbonButtonDialogLauncher*>(this);
    if (!g_PaintManagerHolder->IsRibbonDialogLauncherVisible(pThis))
        return false;
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, pThis->GetBar());
    if (pPage == NULL)
        return false;
    CExtBarButton* pParent = pThis->GetParentButtonImpl();
    // Only a launcher directly inside a group depends on the caption; with another parent or none,
    // the base answer decides.
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)) &&
        (!pPage->HasGroupCaption(pParent) || pPage->HidesGroupCaptionsInPopup(pParent)))
        return false;
    return CExtBarButton::IsVisible();
}

CSize CExtRibbonButtonDialogLauncher::MeasureRibbonButton(CDC& dc, int nLevel)
{
    (void)dc;
    (void)nLevel;
    // Starts at zero, so the launcher takes no room if the paint manager leaves the size alone.
    SIZE size = {0, 0};
    g_PaintManagerHolder->GetRibbonDialogLauncherSize(&size, this);
    return CSize(size);
}

CSize CExtRibbonButtonDialogLauncher::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    (void)sizePreCalc;
    (void)bHorz;
    // MeasureRibbonButton ignores the level here, so -1 has no effect on the result.
    const CSize size = MeasureRibbonButton(dc, -1);
    SetSize(size);
    return size;
}

void CExtRibbonButtonDialogLauncher::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren,
                                                   bool bChildrenOneLevel)
{
    if (!IsPaintAble(dc) || PaintAnimationFrame(dc))
        return;
    // Parents are painted before the visibility test, so a hidden launcher still gets its
    // background drawn when asked.
    if (bPaintParents)
        PaintParentChain(dc);
    // A launcher its group could not place stays hidden.
    if (!IsVisible())
        return;
    g_PaintManagerHolder->PaintRibbonDialogLauncher(dc, this);
    if (bPaintChildren)
        PaintChildren(dc, bChildrenOneLevel);
}
