// The size gripper: a small triangular child window in the dialog's
// bottom-right corner (bottom-left in a right-to-left layout) that answers
// hit tests as that corner of the frame, so dragging it sizes the dialog.
#pragma once
#include <afxwin.h>

class CExtPaintManager;

class CExtWSGripper : public CWnd {
    DECLARE_DYNCREATE(CExtWSGripper)
public:
    // The gripper's window class and its id among the dialog's children.
    static const wchar_t* const kClassName;
    enum : UINT { kClassStyle = CS_GLOBALCLASS | CS_DBLCLKS, kControlId = 0x7FFE };
    enum : DWORD { kWindowStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN };

    CExtWSGripper() {}
    ~CExtWSGripper() override;

    // Registers the window class on first use; false when it cannot be.
    static bool RegisterGripperClass();

    virtual CExtPaintManager* GetPaintManager();
    // The background (the parents' inherited background, else the dialog
    // face) and, over a parent that is not maximised, the grip.
    virtual void PaintGripper(CDC& dc);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
