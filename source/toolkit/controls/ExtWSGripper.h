// The size gripper: a small triangular child window in the dialog's
// bottom-right corner (bottom-left in a right-to-left layout) that answers
// hit tests as that corner of the frame, so dragging it sizes the dialog.
#pragma once
#include <afxwin.h>

class CExtPaintManager;

class CExtWSGripper : public CWnd {
    DECLARE_DYNCREATE(CExtWSGripper)
public:
    CExtWSGripper() {}
};
