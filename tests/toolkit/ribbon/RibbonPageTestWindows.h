// Windows for ribbon page tests: a host that keeps the close and
// system-command messages it gets, and a page made in it (optionally
// popup-hosted, owned by another page).
#pragma once
#include "ExtRibbonPage.h"

#include <vector>

namespace ribbonpagetest {

// A top-level window that keeps the close and system-command messages it
// gets instead of acting on them.
class MessageLogWnd : public CWnd {
public:
    std::vector<UINT> m_closes;
    std::vector<WPARAM> m_sysCommands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            m_closes.push_back(message);
            return 0;
        }
        if (message == WM_SYSCOMMAND) {
            m_sysCommands.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Create(int x)
    {
        return CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"host",
                        WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, 40, 600, 200, NULL, NULL) != FALSE;
    }
};

// Makes the page a child of the host, 600 x 160, outside any frame.
inline bool CreatePage(CExtRibbonPage& page, CWnd& host, DWORD dwHostFlags = 0, HWND hWndOwnerPage = NULL)
{
    page.m_dwHostFlags = dwHostFlags;
    page.m_hWndOwnerPage = hWndOwnerPage;
    page.m_nOptions |= CExtControlBar::optionOutsideFrame;
    if (!page.Create(NULL, &host, 0xE810, WS_CHILD | WS_VISIBLE | 0x2034))
        return false;
    page.MoveWindow(0, 0, 600, 160);
    return true;
}

}  // namespace ribbonpagetest
