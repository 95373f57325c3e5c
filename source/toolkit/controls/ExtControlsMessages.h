// Registered messages of the toolkit's windows and controls; their classes
// come with the controls issue.
#pragma once
#include <afxwin.h>

#include "ExtNcFrameImpl.h"

class CExtContentExpandWnd {
public:
    static UINT g_nMsgPaintItemContent;
};
