// Registered messages of the toolkit's windows and controls; their classes
// come with the controls issue.
#pragma once
#include <afxwin.h>

class CExtNcFrameImpl {
public:
    static UINT g_nMsgFindExtNcFrameImpl;
};

class CExtContentExpandWnd {
public:
    static UINT g_nMsgPaintItemContent;
};
