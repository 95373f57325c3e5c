// A button of a ribbon page, as far as painting asks it now. The ribbon
// issue gives it its node, layout and drawing.
#pragma once
#include "ExtBarButton.h"

class CExtRibbonButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtRibbonButton)
public:
    // The size kind of the button's current layout.
    enum : int { sizeKindLarge = 2 };

    CExtRibbonButton() {}
    // Always painted as a ribbon button.
    bool IsPaintedAsRibbonButton() override { return true; }
    // 2: the large layout with the icon above the text.
    virtual int GetRibbonSizeKind() { return 0; }
    // The margins around the icon of a large button.
    virtual void GetRibbonIconMargins(RECT& rcMargins) { ::SetRectEmpty(&rcMargins); }
};
