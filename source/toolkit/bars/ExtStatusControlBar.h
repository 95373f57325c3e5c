// The toolkit's status bar. It is always the window that passes system
// changes on for its frame: its colour, setting, display and theme change
// handlers hand the change to the paint-manager holder. The command bars
// give it its own pane painting.
#pragma once
#include <afxwin.h>
#include <afxext.h>

class CExtStatusControlBar : public CStatusBar {
    DECLARE_DYNCREATE(CExtStatusControlBar)
public:
    CExtStatusControlBar() {}

    // Bits of m_dwStatusFlags.
    enum : DWORD {
        // The bar paints the pane backgrounds of its child windows.
        statusPaintsChildPanes = 0x02,
    };
    DWORD m_dwStatusFlags = 0;

    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnDisplayChange(UINT nDepthBPP, int cxScreen, int cyScreen);
    LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
