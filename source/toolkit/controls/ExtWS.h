// The resizable dialog's window level: themed background and control
// colours, the size gripper in the bottom-right corner, the toolkit-drawn
// system menu and saving and restoring the window placement in the
// application profile. The second parameter is the id of the timer that
// watches the system menu.
#pragma once
#include <afxwin.h>
#include <utility>

#include "ExtWSGripper.h"

template <class T, UINT nTimerId>
class CExtWS : public T {
public:
    enum : UINT {
        wsAlive = 1,             // cleared after the window's last message
        wsSaveOnDestroy = 2,     // save the placement when the window is destroyed
        wsSystemMenuOpen = 4,    // the toolkit system menu is open (timer running)
        wsGripperShown = 8,      // the gripper is shown
        wsSubclassControls = 16, // turn plain controls into toolkit controls at initialisation
    };

    CExtWS() : m_nWsFlags(0), m_bGripperRTL(false) {}
    template <class... Args>
    explicit CExtWS(Args&&... args)
        : T(std::forward<Args>(args)...), m_nWsFlags(0), m_bGripperRTL(false)
    {
    }

    CString m_strPlacementSection;
    CString m_strPlacementEntry;
    UINT m_nWsFlags : 5;
    // -1: the paint manager's background.
    COLORREF m_clrBackground = COLORREF(-1);
    UINT m_bGripperRTL : 1;
    CExtWSGripper m_wndGripper;

    virtual COLORREF GetBkColor() const { return m_clrBackground; }
};
