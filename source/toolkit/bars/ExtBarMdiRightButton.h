// The bar button of the MDI system buttons at the right of a menu bar;
// push-button painting tests for it by type. The bars issue gives it its
// commands.
#pragma once
#include "ExtBarButton.h"

class CExtBarMdiRightButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarMdiRightButton)
public:
    CExtBarMdiRightButton() {}
};
