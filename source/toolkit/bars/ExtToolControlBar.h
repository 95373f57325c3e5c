// Registered messages of the toolkit's toolbars and menu bar; the bars
// issue gives them their classes.
#pragma once
#include <afxwin.h>

class CExtToolControlBar {
public:
    static UINT g_nMsgTrackButtonMenu;
    static UINT g_nMsgContinueTrackMenu;
};

class CExtMenuControlBar : public CExtToolControlBar {
public:
    static UINT g_nMsgPrepareSystemMenu;
};
