// A toolbar button that picks a colour, as far as ribbon painting asks it
// now: its ribbon margins follow those of ribbon buttons. The command bars
// give it its colour menu and drawing.
#pragma once
#include "ExtBarButton.h"

class CExtBarColorButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarColorButton)
public:
    CExtBarColorButton() {}
};
