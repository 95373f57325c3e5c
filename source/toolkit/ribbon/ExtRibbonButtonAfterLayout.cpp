// The second layout pass of ribbon buttons: after the page has placed a
// button, the button places what it holds.
#include "ExtRibbonButton.h"

void CExtRibbonButton::OnAfterLayout(CDC& dc)
{
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (pChild != NULL && pChild->IsVisible() && (pChild->GetStyle() & styleHidden) == 0)
            AfterLayout(pChild, dc);
    }
}

void CExtRibbonButton::AfterLayout(CExtBarButton* pButton, CDC& dc)
{
    if (pButton == NULL)
        return;
    if (CExtRibbonButton* pRibbon = DYNAMIC_DOWNCAST(CExtRibbonButton, pButton)) {
        pRibbon->OnAfterLayout(dc);
        return;
    }
    for (int i = 0; i < pButton->GetChildButtonCount(); i++) {
        CExtBarButton* pChild = pButton->GetChildButton(i);
        if (pChild != NULL && pChild->IsVisible() && (pChild->GetStyle() & CExtBarButton::styleHidden) == 0)
            AfterLayout(pChild, dc);
    }
}
