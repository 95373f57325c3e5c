// The duration window: what painting reads of it so far (its background
// colour) and its registered change message. The duration window issue
// completes it with its fields, spin buttons and editing.
#pragma once
#include <afxwin.h>

class CExtDurationWnd : public CWnd {
    DECLARE_DYNCREATE(CExtDurationWnd)
public:
    CExtDurationWnd() {}
    static UINT g_nMsgChangingNotification;
    // -1: the paint manager chooses the background.
    virtual COLORREF GetBkColor() const { return COLORREF(-1); }
};
