// A path bar as a stop of its tab's focus order: reached with Tab, it opens
// its path for editing, as a text field takes the focus with its text
// selected; it holds the focus while the bar or its edit has it.
#pragma once
#include <afxwin.h>

#include "AfxFocusOrder.h"
#include "DlgPathOv.h"

class CPathBarFocusStop : public CWindowFocusStop {
public:
    explicit CPathBarFocusStop(CDlgPathOv& bar) : CWindowFocusStop(bar.GetSafeHwnd()), m_bar(bar) {}
    void TakeFocus() override;

private:
    CDlgPathOv& m_bar;
};
