// Classes that the toolkit knows only by a registered message so far.
#pragma once
#include <afxwin.h>

class CExtNcFrameWatchMDIMF {
public:
    static UINT g_nMsgSurface;
};

class CExtHeaderCtrl {
public:
    static UINT g_nMsgHeaderButtonClick;
};

class CExtTreeCtrl {
public:
    static UINT g_nMsgTreeItemDelayedFocus;
};

class CExtDateTimeWnd {
public:
    static UINT g_nMsgChangingNotification;
};

class CExtColorCtrl {
public:
    static UINT g_nMsgColorChanged;
};
