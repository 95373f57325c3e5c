// The paint-manager holder's list of bridges and its registered change
// message. The holder derives from it; bridges are never owned.
#pragma once
#include <afxwin.h>

#include <list>

class CExtPmBridge;
class CExtPaintManager;

class CExtPmBridgeList {
public:
    CExtPmBridgeList();
    // Empties the list; the bridges are not told.
    ~CExtPmBridgeList();
    CExtPmBridgeList(const CExtPmBridgeList&) = delete;
    CExtPmBridgeList& operator=(const CExtPmBridgeList&) = delete;

    void AddBridge(CExtPmBridge* pBridge, bool bAtTail = true);
    // Removes the first occurrence; nothing when absent.
    void RemoveBridge(CExtPmBridge* pBridge);
    bool IsBridgeListed(const CExtPmBridge* pBridge) const;

    // "CExtPaintManager::CExtPaintManagerAutoPtr::m_nMsgPaintManagerChanged"
    const UINT m_nMsgPaintManagerChanged;

protected:
    // Tells every listed bridge, from the head, of the new manager; the next
    // bridge is taken before each call, so a bridge may leave the list.
    void NotifyPaintManagerChanged(CExtPaintManager* pManager);
    // Calls f(bridge) for every listed bridge in the same way.
    template <class F>
    void ForEachBridge(F f)
    {
        for (auto it = m_bridges.begin(); it != m_bridges.end();) {
            CExtPmBridge* pBridge = *it++;
            f(pBridge);
        }
    }

private:
    std::list<CExtPmBridge*> m_bridges;
};
