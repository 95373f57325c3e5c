// Whether a ribbon bar's button takes part in its layout: visible and not
// hidden by style.
#pragma once
#include "ExtBarButton.h"

inline bool IsShownButton(const CExtBarButton* pButton)
{
    return pButton != NULL && pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0;
}
