// The ribbon page bar, as far as painting asks it now: bar buttons on it are
// painted as ribbon buttons. The ribbon issue gives it its layout.
#pragma once
#include "ExtToolControlBar.h"

class CExtRibbonPage : public CExtMenuControlBar {
    DECLARE_DYNAMIC(CExtRibbonPage)
public:
    CExtRibbonPage() {}
};
