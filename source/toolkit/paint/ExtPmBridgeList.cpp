/*
 * Keeps bare bridge pointers in notification order and passes a manager change on through
 * ForEachBridge. A bridge has to be removed before it is destroyed.
 */
#include "ExtPmBridgeList.h"

#include "ExtPmBridge.h"

#include <algorithm>

// Registering the same string yields the same message number throughout the session.
CExtPmBridgeList::CExtPmBridgeList()
    : m_nMsgPaintManagerChanged(
          ::RegisterWindowMessageW(L"CExtPaintManager::CExtPaintManagerAutoPtr::m_nMsgPaintManagerChanged"))
{
}

CExtPmBridgeList::~CExtPmBridgeList() { m_bridges.clear(); }

void CExtPmBridgeList::AddBridge(CExtPmBridge* pBridge, bool bAtTail)
{
    if (pBridge == NULL)
        return;
    // Duplicates are not filtered: a bridge added twice is notified twice and needs two removals.
    if (bAtTail)
        m_bridges.push_back(pBridge);
    else
        m_bridges.push_front(pBridge);
}

void CExtPmBridgeList::RemoveBridge(CExtPmBridge* pBridge)
{
    auto it = std::find(m_bridges.begin(), m_bridges.end(), pBridge);
    if (it != m_bridges.end())
        m_bridges.erase(it);
}

bool CExtPmBridgeList::IsBridgeListed(const CExtPmBridge* pBridge) const
{
    return std::find(m_bridges.begin(), m_bridges.end(), pBridge) != m_bridges.end();
}

void CExtPmBridgeList::NotifyPaintManagerChanged(CExtPaintManager* pManager)
{
    ForEachBridge([pManager](CExtPmBridge* pBridge) { pBridge->OnPaintManagerChanged(pManager); });
}
