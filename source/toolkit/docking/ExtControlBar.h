// The control bars' classes as far as the toolkit's start-up needs them.
// The docking issue gives them their framework bases and behaviour.
#pragma once
#include <afxwin.h>

class CExtControlBar {
public:
    static UINT g_nMsgQueryFocusChangingEnabled;
    static UINT g_nMsgQueryRepositionCalcEffect;
    static UINT g_nMsgQueryIcon;
    static UINT g_nMsgPutToPopupMenu;
    static UINT g_nMsgConstructPopupMenu;
    static UINT g_nMsgCreateTabbedBar;
    static UINT g_nMsgDrawTrackedArea;
    static UINT g_nMsgCustomNcAreaQuery;
};

class CExtDynamicBarSite {
public:
    static UINT g_nMsgFindDynamicBarSite;
};

// Creatable by name; a record until the control bar lands.
class CExtDynamicControlBar : public CObject {
    DECLARE_SERIAL(CExtDynamicControlBar)
public:
    CExtDynamicControlBar() {}
};
