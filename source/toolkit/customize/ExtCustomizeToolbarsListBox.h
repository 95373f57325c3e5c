// The customize dialog's check list of toolbars, as far as the bars need it:
// a bar that takes part in customization adds itself to the list through
// AddToolbar. The customize dialog's Toolbars page completes the class (item
// texts, check marks following the bars' visibility, applying a check).
#pragma once
#include <afxwin.h>

#include "ExtCheckListWnd.h"

class CExtCustomizeToolbarsListBox : public CExtCheckListWnd {
public:
    // Adds the bar (or finds it when listed already) and answers its item
    // index; an empty or null text lets the list name the bar itself.
    virtual int AddToolbar(CControlBar* pBar, LPCTSTR lpszText) = 0;
};
