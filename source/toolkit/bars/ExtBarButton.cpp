#include "ExtBarButton.h"

#include "ExtPaintManager.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"

IMPLEMENT_DYNCREATE(CExtBarButton, CObject)

bool CExtBarButton::IsPaintedAsRibbonButton()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtRibbonPage));
}

int CExtBarButton::GetRibbonSizeLevel()
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    if (pNode == NULL)
        return 2;
    if (pNode->IsInQuickAccessOrRightButtons())
        return 0;
    return pNode->GetSizeLevelForLayout(GetRibbonLayoutLevel());
}

CRect CExtBarButton::GetRibbonMargins()
{
    RECT rcMargins = {0, 0, 0, 0};
    g_PaintManagerHolder->GetRibbonButtonMargins(&rcMargins, this);
    return CRect(rcMargins);
}
