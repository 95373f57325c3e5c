#include "ExtTabWnd.h"

IMPLEMENT_DYNCREATE(CExtTabWnd, CWnd)
IMPLEMENT_DYNCREATE(CExtTabMdiWnd, CExtTabWnd)

CExtTabWnd::~CExtTabWnd()
{
    for (int i = 0; i < GetItemCount(); ++i)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
}

CExtTabWnd::TAB_ITEM_INFO* CExtTabWnd::InsertItem(DWORD dwStyle)
{
    TAB_ITEM_INFO* pItem = new TAB_ITEM_INFO(this, dwStyle);
    m_arrItems.Add(pItem);
    return pItem;
}

DWORD CExtTabWnd::ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, bool)
{
    DWORD dwOld = m_dwTabStyle;
    m_dwTabStyle = dwAdd | (m_dwTabStyle & ~dwRemove);
    return dwOld;
}

DWORD CExtTabWnd::ModifyTabStyleEx(DWORD dwRemove, DWORD dwAdd, bool)
{
    DWORD dwOld = m_dwTabStyleEx;
    m_dwTabStyleEx = dwAdd | (m_dwTabStyleEx & ~dwRemove);
    return dwOld;
}

// Items get close buttons with the tabs issue's strip; until then none.
CExtCmdIcon* CExtTabWnd::GetItemCloseButtonIcon(const TAB_ITEM_INFO*) { return NULL; }

int CExtTabWnd::GetItemCloseButtonState(const TAB_ITEM_INFO*) { return 0; }
