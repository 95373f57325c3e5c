// The paint-manager holder's list of bridges and its registered change
// message. The holder derives from it; bridges are never owned.
#pragma once
#include <afxwin.h>

#include <list>
#include <vector>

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
    // Tells every listed bridge, from the head, of the new manager.
    void NotifyPaintManagerChanged(CExtPaintManager* pManager);
    // Calls f(bridge) for the bridges listed when the walk starts, from the
    // head. A reaction may remove any bridge (itself or another, for
    // example by destroying a window): a bridge no longer listed when its
    // turn comes is skipped.
    template <class F>
    void ForEachBridge(F f)
    {
        const std::vector<CExtPmBridge*> bridges(m_bridges.begin(), m_bridges.end());
        for (CExtPmBridge* pBridge : bridges) {
            if (IsBridgeListed(pBridge))
                f(pBridge);
        }
    }

private:
    std::list<CExtPmBridge*> m_bridges;
};
