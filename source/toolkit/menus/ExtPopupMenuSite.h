// The popup menus' process-wide objects that the toolkit's start-up builds:
// the menu site, the sound player holder with its start event and lock, the
// registries of live tip windows and menus and the item focus map. The
// popup-menu issue gives them their behaviour.
#pragma once
#include <afxwin.h>
#include "AfxCollections.h"
#include "AfxMap.h"
#include "AfxSync.h"
#include "AfxTypedPtr.h"
#include "ExtPopupMenuWnd.h"
#include "ExtSoundPlayer.h"

class CExtPopupMenuTipWnd;

// Holds the menu being tracked (owned) and the shared tip window (owned).
class CExtPopupMenuSite {
public:
    CExtPopupMenuSite() : m_mapMenus(10) {}
    virtual ~CExtPopupMenuSite();
    bool IsEmpty() const { return m_pTopMenu == NULL && m_mapMenus.GetCount() == 0; }
    CExtPopupMenuWnd* GetTopMenu() const { return m_pTopMenu; }
    bool IsTopMenu(const CExtPopupMenuWnd* pMenu) const { return pMenu != NULL && pMenu == m_pTopMenu; }
    // Makes the menu the top menu, closing another one first; refused
    // while the site closes its tree.
    bool Attach(CExtPopupMenuWnd* pTopMenu);
    // Destroys the tip window and closes the tracked tree, deleting the top menu.
    void Reset();
    // Leaves a menu that is being deleted, without deleting it.
    void ForgetMenu(const CExtPopupMenuWnd* pMenu)
    {
        if (m_pTopMenu == pMenu)
            m_pTopMenu = NULL;
    }
    bool IsClosing() const { return m_bClosing; }
    // A menu's open animation has ended: no menu animates any more.
    void OnMenuAnimationEnded() { m_bAnimating = false; }
    bool IsAnimating() const { return m_bAnimating; }
    // The shared tip window, made on first use.
    CExtPopupMenuTipWnd* GetTipWnd();

    bool m_bClosing = false;
    bool m_bAnimating = false;
    CExtPopupMenuWnd* m_pTopMenu = NULL; // no menu tracked
    CExtPopupMenuTipWnd* m_pWndToolTip = NULL;
    HHOOK m_hMouseHook = NULL;
    HHOOK m_hKeyboardHook = NULL;
    CMapPtrToPtr m_mapMenus;
};

extern CExtPopupMenuSite g_ExtPopupMenuSite;
extern CTypedPtrList<CPtrList, CExtPopupMenuTipWnd*> g_listExtPopupMenuTipWnds;
extern CTypedPtrList<CPtrList, CExtPopupMenuWnd*> g_listExtPopupMenus;
extern CMap<CExtPopupMenuWnd*, CExtPopupMenuWnd*, int, int> g_mapExtPopupMenuFocus;
