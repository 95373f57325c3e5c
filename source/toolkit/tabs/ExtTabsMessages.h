// Registered messages of the date picker, page container and duration
// window, and the progress window; the tabs issue gives them their windows.
#pragma once
#include <afxwin.h>

class CExtDatePickerWnd {
public:
    static UINT g_nMsgSelectionNotification;
};

#include "ExtPageContainerWnd.h"

#include "ExtDurationWnd.h"

#include "ExtProgressWnd.h"
