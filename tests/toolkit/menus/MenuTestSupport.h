// What the popup-menu test fixtures share: menus that open at once and
// silently, and a receiver window that records the commands it gets.
#pragma once

#include <vector>

#include "ExtPopupMenuWnd.h"

namespace popupmenutest {

// While it lives, menus open without animation and without their sound;
// afterwards the settings it found come back.
class QuietMenuOpening {
public:
    QuietMenuOpening()
        : m_nOldAnimation(CExtPopupBaseWnd::g_nDefaultAnimation), m_pfnOldSound(CExtPopupBaseWnd::g_pfnPlayOpenSound)
    {
        CExtPopupBaseWnd::g_nDefaultAnimation = 0;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = NULL;
    }
    ~QuietMenuOpening()
    {
        CExtPopupBaseWnd::g_nDefaultAnimation = m_nOldAnimation;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = m_pfnOldSound;
    }
    QuietMenuOpening(const QuietMenuOpening&) = delete;
    QuietMenuOpening& operator=(const QuietMenuOpening&) = delete;

private:
    const int m_nOldAnimation;
    const CExtPopupBaseWnd::PlaySoundFunction m_pfnOldSound;
};

// A plain window that records the ids of the commands sent to it.
class CCommandRecorderWnd : public CWnd {
public:
    std::vector<UINT> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            m_commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace popupmenutest
