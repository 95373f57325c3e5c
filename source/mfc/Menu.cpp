// CMenu: ownership, handle maps, building and querying menus.
#include "AfxMenu.h"
#include "AfxHandleMap.h"
#include "AfxModule.h"
#include "AfxWnd.h"

// Wraps a Win32 menu handle in an object that owns it. The create and load calls go through
// AttachCreated to Attach, which records the handle in afxHandleMenu, and the destructor destroys
// whatever is still held. Detach undoes Attach and hands ownership to the caller. FromHandle can
// also supply a temporary wrapper, which must not destroy the menu it shows. The building and
// querying methods mostly pass m_hMenu straight to Win32 and return its answer.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
CObject* AFXAPI NewTemporaryMenu(HANDLE h)
{
    CMenu* pMenu = new CMenu;
    // Set directly rather than through Attach, which would enter this short-lived wrapper as the
    // permanent owner of the handle.
    pMenu->m_hMenu = (HMENU)h;
    return pMenu;
}

// Clears the handle before the wrapper goes; otherwise ~CMenu would destroy a menu that the
// wrapper never owned.
void AFXAPI ReleaseTemporaryMenu(CObject* pObject) { static_cast<CMenu*>(pObject)->m_hMenu = NULL; }
}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return static_cast<CMenu*>(AfxFromHandle(afxHandleMenu, hMenu, &NewTemporaryMenu, &ReleaseTemporaryMenu));
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // An object holds one menu at a time: a second Attach fails and leaves the first menu in
    // place.
    if (hMenu == NULL || m_hMenu != NULL)
        return FALSE;
    m_hMenu = hMenu;
    AfxSetPermanentHandle(afxHandleMenu, hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    // The map entry must go too, or later lookups of this handle would still lead to this object.
    AfxForgetHandle(afxHandleMenu, hMenu, this);
    m_hMenu = NULL;
    return hMenu;
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    // Detach runs first, as the argument, so the map has dropped the handle before Windows
    // destroys it and may reuse its value.
    return ::DestroyMenu(Detach());
}

namespace {
// Attach for a menu just made: an object that holds a menu keeps it.
BOOL AttachCreated(CMenu* pMenu, HMENU hMenu)
{
    if (hMenu == NULL)
        return FALSE;
    // Attach refuses when the object already holds a menu. Nobody else knows the new handle, so it
    // is destroyed here rather than leaked.
    if (!pMenu->Attach(hMenu)) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}
}  // namespace

BOOL CMenu::CreateMenu() { return AttachCreated(this, ::CreateMenu()); }

BOOL CMenu::CreatePopupMenu() { return AttachCreated(this, ::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEW(nIDResource)); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return AttachCreated(this, ::LoadMenuW(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName));
}

// With MF_POPUP, nIDNewItem is a submenu handle that the parent menu then destroys along with
// itself. A CMenu still holding that submenu has to Detach it, or its destructor would destroy it
// as well.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

// Win32 also destroys a submenu opened by the deleted item, unlike RemoveMenu, which leaves it
// alive for the caller to reuse or destroy.
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

// An item that opens a submenu has no command ID, and Win32 answers -1, which reads as 0xFFFFFFFF
// in a UINT.
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The length first (without the terminator), then the text.
    int nLength = ::GetMenuStringW(m_hMenu, nIDItem, NULL, 0, nFlags);
    if (nLength <= 0) {
        rString.Empty();
        return 0;
    }
    // One more than the length, for the terminator: a five-character text needs a buffer of six.
    LPTSTR buffer = rString.GetBuffer(nLength + 1);
    int nCopied = ::GetMenuStringW(m_hMenu, nIDItem, buffer, nLength + 1, nFlags);
    rString.ReleaseBuffer(nCopied);
    return nCopied;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // TPM_RETURNCMD makes the answer the chosen command rather than a BOOL.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
