#pragma once
#include "ExtPopupMenuTipWnd.h"

// A key tip: a small letter box centred on a point, shown at once, half
// transparent when its command is disabled.
class CExtPopupKeyTipWnd : public CExtPopupMenuTipWnd {
    DECLARE_DYNCREATE(CExtPopupKeyTipWnd)
public:
    CExtPopupKeyTipWnd();
    virtual bool ShowKeyTip(CWnd* pWndOwner, const POINT& ptCentre, LPCTSTR sText, bool bEnabled = true,
                            HDWP* pHDWP = NULL);
};
