// The toolkit's toolbars and menu bar, as far as their registered messages
// and painting need them; the bars issue gives them their buttons and
// drawing.
#pragma once
#include <afxwin.h>

#include "ExtControlBar.h"

class CExtToolControlBar : public CExtControlBar {
    DECLARE_DYNAMIC(CExtToolControlBar)
public:
    CExtToolControlBar() {}

    static UINT g_nMsgTrackButtonMenu;
    static UINT g_nMsgContinueTrackMenu;
};

class CExtMenuControlBar : public CExtToolControlBar {
    DECLARE_DYNAMIC(CExtMenuControlBar)
public:
    CExtMenuControlBar() {}

    static UINT g_nMsgPrepareSystemMenu;
};
