// Whether a bar button is a ribbon tool group (a row of small buttons
// measured and painted as one).
#pragma once
#include "ExtBarButton.h"
#include "ExtRibbonButtonGroup.h"

inline bool IsRibbonToolGroup(CExtBarButton* pButton)
{
    return pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonToolGroup));
}
