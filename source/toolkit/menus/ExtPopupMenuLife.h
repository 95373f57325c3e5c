// Code that hands a message to a receiver or opens and closes sub-menus may
// destroy the menu it runs for; these ask afterwards whether it is still there.
#pragma once

#include "ExtPopupMenuWnd.h"

namespace popup_menu_life {

inline bool HasWindow(const CExtPopupMenuWnd* pMenu)
{
    return pMenu != NULL && pMenu->m_hWnd != NULL && ::IsWindow(pMenu->m_hWnd);
}

// Notes a menu and its window; Died() answers whether either has gone since.
class MenuLife {
public:
    explicit MenuLife(const CExtPopupMenuWnd* pMenu) : m_pMenu(pMenu), m_hWnd(pMenu->m_hWnd) {}
    bool Died() const
    {
        if (!CExtPopupMenuWnd::IsMenuAlive(m_pMenu))
            return true;
        return m_hWnd != NULL && (m_pMenu->m_hWnd != m_hWnd || !::IsWindow(m_hWnd));
    }

private:
    const CExtPopupMenuWnd* m_pMenu;
    HWND m_hWnd;
};

// Offers an event to the command receiver first: true when the receiver took
// it (bNoEat then says whether it goes on) or the menu went away meanwhile.
template <class Record, class... NotifyArgs>
bool ReceiverTookOrMenuDied(Record& data, bool& bNoEat, const MenuLife& life, NotifyArgs... args)
{
    if (data.Notify(args...)) {
        bNoEat = data.IsNoEat();
        return true;
    }
    return life.Died();
}

} // namespace popup_menu_life
