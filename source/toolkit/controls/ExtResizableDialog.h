// The toolkit's resizable dialog: what painting reads of it so far (the
// background colour it keeps). The resizable dialog issue completes it with
// its size gripper, anchoring and placement.
#pragma once
#include <afxwin.h>

#include "ExtResDlg.h"

class CExtResizableDialog : public CExtResDlg {
    DECLARE_DYNCREATE(CExtResizableDialog)
public:
    CExtResizableDialog() {}
    // -1: the paint manager chooses the background.
    COLORREF m_clrBackground = COLORREF(-1);
    virtual COLORREF GetBkColor() const { return m_clrBackground; }
};
