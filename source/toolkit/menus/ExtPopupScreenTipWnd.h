#pragma once
#include "ExtPopupMenuTipWnd.h"

// A rich tip; without content it behaves as a menu tip with longer delays.
class CExtPopupScreenTipWnd : public CExtPopupMenuTipWnd {
    DECLARE_DYNCREATE(CExtPopupScreenTipWnd)
public:
    CExtPopupScreenTipWnd();
};
