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

    // Option bits painting reads; the command bars set them.
    enum : BYTE {
        // With a dock site, the parents paint the bar's background: no
        // borders and no gripper background.
        optionInheritedBackground = 0x08,
    };
    BYTE m_nToolbarOptions = 0;
    // The button that tracks its menu, negative while none does.
    int m_nTrackingButtonIndex = -1;
    // True while a toolbar or menu-bar button tracks its drop-down menu.
    static bool g_bMenuTracking;
    bool HasInheritedBackground() const { return (m_nToolbarOptions & optionInheritedBackground) != 0; }
    // The font of the bar's buttons, for a vertical bar or not, for
    // measuring or painting: the paint manager's toolbar font.
    virtual HFONT GetBarFont(bool bVert, bool bMeasure);

    static UINT g_nMsgTrackButtonMenu;
    static UINT g_nMsgContinueTrackMenu;
};

class CExtMenuControlBar : public CExtToolControlBar {
    DECLARE_DYNAMIC(CExtMenuControlBar)
public:
    CExtMenuControlBar() {}

    static UINT g_nMsgPrepareSystemMenu;
    // Whether Alt was down when a mnemonic key last clicked a toolkit button.
    static bool g_bAltKeyState;
};
