#include "ExtPopupMenuWnd.h"
#include "AfxFrameWnd.h"
#include "ExtPopupMenuSite.h"

IMPLEMENT_DYNAMIC(CExtPopupBaseWnd, CWnd)
IMPLEMENT_DYNCREATE(CExtPopupMenuWnd, CExtPopupBaseWnd)

CExtPopupMenuWnd::~CExtPopupMenuWnd()
{
    RemoveItem(-1);
    GetSite().ForgetMenu(this);
}

CExtPopupMenuSite& CExtPopupMenuWnd::GetSite()
{
    return g_ExtPopupMenuSite;
}

CExtPopupMenuWnd* CExtPopupMenuWnd::InstantiatePopupMenu(HWND hWndTrack, CRuntimeClass* pRuntimeClass,
                                                         CObject* pQuerySrc, LPARAM lParam)
{
    if (pRuntimeClass == NULL)
        pRuntimeClass = RUNTIME_CLASS(CExtPopupMenuWnd);
    for (HWND hWnd = hWndTrack; hWnd != NULL && ::IsWindow(hWnd);) {
        InstantiatePopupMenuData data = {pRuntimeClass, pQuerySrc, lParam, NULL};
        ::SendMessageW(hWnd, g_nMsgInstantiatePopupMenu, (WPARAM)&data, 0);
        if (data.m_pResult != NULL)
            return data.m_pResult;
        if (!::IsWindow(hWnd))
            break;
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
            hWnd = ::GetParent(hWnd);
            continue;
        }
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            break;
        CFrameWnd* pParentFrame = pWnd->GetParentFrame();
        hWnd = pParentFrame != NULL ? pParentFrame->GetSafeHwnd() : NULL;
    }
    CObject* pObject = pRuntimeClass->CreateObject();
    if (pObject == NULL)
        return NULL;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd))) {
        delete pObject;
        return NULL;
    }
    return static_cast<CExtPopupMenuWnd*>(pObject);
}

bool CExtPopupMenuWnd::CreatePopupMenu(HWND hWndCmdRecv)
{
    if (m_pWndParentMenu != NULL || GetSafeHwnd() != NULL)
        return false;
    RemoveItem(-1);
    m_hWndCmdReceiver = hWndCmdRecv;
    m_bTopLevel = true;
    return true;
}

// An item's text up to the first tab, and the accelerator text after it.
static void SplitItemText(const CString& sText, CString& sItemText, CString& sAccelText)
{
    const int nTab = sText.Find(L'\t');
    if (nTab < 0) {
        sItemText = sText;
        return;
    }
    sItemText = sText.Left(nTab);
    sAccelText = sText.Mid(nTab + 1);
}

bool CExtPopupMenuWnd::UpdateFromMenu(HWND hWndCmdRecv, CMenu* pBuildMenu, bool bPopupMenu, bool bTopLevel,
                                      bool bNoRefToCmdMngr)
{
    (void)bNoRefToCmdMngr; // commands are registered once the command manager takes menus
    HMENU hMenu = CMenu::SafeHmenu(pBuildMenu);
    if (hMenu == NULL || !::IsMenu(hMenu))
        return false;
    if (bPopupMenu) {
        hMenu = ::GetSubMenu(hMenu, 0);
        if (hMenu == NULL || !::IsMenu(hMenu))
            return false;
    }
    if (hWndCmdRecv != NULL)
        m_hWndCmdReceiver = hWndCmdRecv;
    m_bTopLevel = bTopLevel;
    RemoveItem(-1);
    return LoadItemsFromMenu(hMenu);
}

bool CExtPopupMenuWnd::LoadItemsFromMenu(HMENU hMenu)
{
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STATE | MIIM_STRING;
        if (!::GetMenuItemInfoW(hMenu, (UINT)i, TRUE, &mii))
            return false;
        MENUITEMDATA item;
        if ((mii.fType & MFT_SEPARATOR) != 0) {
            // A separator right after another one is dropped.
            if (m_arrItems.GetSize() > 0 && m_arrItems[m_arrItems.GetSize() - 1].m_nCmdId == idSeparator)
                continue;
            InsertItemRecord(-1, item);
            continue;
        }
        CString sText;
        if (mii.cch > 0) {
            MENUITEMINFOW miiText = {};
            miiText.cbSize = sizeof(miiText);
            miiText.fMask = MIIM_STRING;
            miiText.cch = mii.cch + 1;
            miiText.dwTypeData = sText.GetBuffer((int)miiText.cch);
            ::GetMenuItemInfoW(hMenu, (UINT)i, TRUE, &miiText);
            sText.ReleaseBuffer();
        }
        SplitItemText(sText, item.m_sText, item.m_sAccelText);
        if (mii.hSubMenu != NULL) {
            CExtPopupMenuWnd* pSub =
                InstantiatePopupMenu(m_hWndCmdReceiver, RUNTIME_CLASS(CExtPopupMenuWnd), this);
            if (pSub == NULL)
                return false;
            pSub->m_pWndParentMenu = this;
            pSub->m_hWndCmdReceiver = m_hWndCmdReceiver;
            item.m_nCmdId = idSubMenu;
            item.m_pSubMenu = pSub;
            InsertItemRecord(-1, item);
            if (!pSub->LoadItemsFromMenu(mii.hSubMenu))
                return false;
            continue;
        }
        item.m_nCmdId = mii.wID;
        if ((mii.fState & MFS_CHECKED) != 0)
            item.m_nCheck = (mii.fType & MFT_RADIOCHECK) != 0 ? 3 : 1;
        InsertItemRecord(-1, item);
    }
    return true;
}

bool CExtPopupMenuWnd::InsertItemRecord(int nPos, const MENUITEMDATA& item)
{
    INT_PTR nCount = m_arrItems.GetSize();
    if (nPos > nCount)
        return false;
    if (nPos < 0)
        m_arrItems.Add(item);
    else
        m_arrItems.InsertAt(nPos, item);
    return true;
}

bool CExtPopupMenuWnd::InsertItemWithIconHandle(UINT nCmdId, int nPos, LPCTSTR sText, HICON hIcon,
                                                HWND hWndCmdRecv)
{
    (void)hWndCmdRecv; // every item's commands go to the menu's receiver
    if (hIcon != NULL)
        ::DestroyIcon(hIcon);
    MENUITEMDATA item;
    item.m_nCmdId = nCmdId;
    if (nCmdId != idSeparator && sText != NULL)
        SplitItemText(sText, item.m_sText, item.m_sAccelText);
    return InsertItemRecord(nPos, item);
}

bool CExtPopupMenuWnd::InsertItemExWithIconHandle(UINT nCmdId, int nPos, LPCTSTR sItemText, LPCTSTR sAccelText,
                                                  HICON hIcon, bool bKeepIconHandle, int nCheck, HWND hWndCmdRecv)
{
    (void)hWndCmdRecv;
    if (hIcon != NULL && !bKeepIconHandle)
        ::DestroyIcon(hIcon);
    MENUITEMDATA item;
    item.m_nCmdId = nCmdId;
    if (sItemText != NULL)
        item.m_sText = sItemText;
    if (sAccelText != NULL)
        item.m_sAccelText = sAccelText;
    item.m_nCheck = (nCheck >= 1 && nCheck <= 3) ? nCheck : 0;
    return InsertItemRecord(nPos, item);
}

bool CExtPopupMenuWnd::InsertPopup(CExtPopupMenuWnd* pSubMenu, int nPos, LPCTSTR sText, HICON hIcon)
{
    if (pSubMenu == NULL || pSubMenu == this || nPos > m_arrItems.GetSize())
        return false;
    if (hIcon != NULL)
        ::DestroyIcon(hIcon);
    MENUITEMDATA item;
    item.m_nCmdId = idSubMenu;
    if (sText != NULL)
        item.m_sText = sText;
    item.m_pSubMenu = pSubMenu;
    pSubMenu->m_pWndParentMenu = this;
    pSubMenu->m_bTopLevel = false;
    if (pSubMenu->m_hWndCmdReceiver == NULL)
        pSubMenu->m_hWndCmdReceiver = m_hWndCmdReceiver;
    GetSite().ForgetMenu(pSubMenu);
    return InsertItemRecord(nPos, item);
}

bool CExtPopupMenuWnd::RemoveItem(int nIndex)
{
    if (nIndex < 0) {
        while (m_arrItems.GetSize() > 0)
            RemoveItem((int)m_arrItems.GetSize() - 1);
        return true;
    }
    if (nIndex >= m_arrItems.GetSize())
        return false;
    CExtPopupMenuWnd* pSub = m_arrItems[nIndex].m_pSubMenu;
    m_arrItems.RemoveAt(nIndex);
    delete pSub;
    return true;
}

const CExtPopupMenuWnd::MENUITEMDATA* CExtPopupMenuWnd::ItemAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrItems.GetSize() ? &m_arrItems[nIndex] : NULL;
}

UINT CExtPopupMenuWnd::GetItemCommandId(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL ? p->m_nCmdId : 0;
}

CString CExtPopupMenuWnd::GetItemText(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL ? p->m_sText : CString();
}

CString CExtPopupMenuWnd::GetItemAccelText(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL ? p->m_sAccelText : CString();
}

CExtPopupMenuWnd* CExtPopupMenuWnd::GetItemSubMenu(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL ? p->m_pSubMenu : NULL;
}

int CExtPopupMenuWnd::GetItemCheck(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL ? p->m_nCheck : 0;
}

bool CExtPopupMenuWnd::TrackPopupMenu(UINT nTrackFlags, int x, int y, LPCRECT pRectExclude,
                                      LPVOID pCbPaintCombinedCookie,
                                      pCbPaintCombinedContent pCbPaintCombinedContent, UINT* pResultCmdID,
                                      bool bCookieIsObject)
{
    (void)nTrackFlags, (void)x, (void)y, (void)pRectExclude, (void)pCbPaintCombinedCookie;
    (void)pCbPaintCombinedContent, (void)bCookieIsObject;
    if (pResultCmdID != NULL)
        *pResultCmdID = 0;
    return false;
}

bool CExtPopupMenuWnd::IsTrackingActive()
{
    return GetSite().GetTopMenu() != NULL;
}

void CExtPopupMenuWnd::CloseTrackedMenus()
{
    CExtPopupMenuSite& site = GetSite();
    if (site.GetTopMenu() != NULL && !site.IsClosing())
        site.Reset();
}

static bool IsVisibleOrPopup(HWND hWnd)
{
    return (::GetWindowLongW(hWnd, GWL_STYLE) & (WS_VISIBLE | WS_POPUP)) != 0;
}

bool CExtPopupMenuWnd::CanTrackHover(HWND hWnd, HWND hWndTop, bool bCheckEnabled, bool bCheckVisible,
                                     bool bNoMenuTracking)
{
    if (hWnd == NULL || hWndTop == NULL || !::IsWindow(hWnd) || !::IsWindow(hWndTop))
        return false;
    if (bCheckEnabled && (!::IsWindowEnabled(hWnd) || !::IsWindowEnabled(hWndTop)))
        return false;
    if (bCheckVisible && ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) == 0 ||
                          (::GetWindowLongW(hWndTop, GWL_STYLE) & WS_VISIBLE) == 0))
        return false;
    if (bNoMenuTracking && IsTrackingActive())
        return false;
    for (HWND hAncestor = ::GetParent(hWnd); hAncestor != NULL; hAncestor = ::GetParent(hAncestor)) {
        if (!IsVisibleOrPopup(hAncestor))
            continue;
        for (HWND hTop = hWndTop; hTop != NULL; hTop = ::GetParent(hTop))
            if (hTop == hAncestor && IsVisibleOrPopup(hTop))
                return true;
    }
    return false;
}
