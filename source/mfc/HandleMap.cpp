// The process-wide permanent maps and the per-thread temporary maps.
#include "AfxHandleMap.h"
#include "AfxThreadState.h"
#include <unordered_map>
#include <vector>

namespace {

// Finds the C++ object that stands for a Windows handle, with a separate map per handle kind.
// Owners sit in permanent maps shared by the process under one lock; borrowed wrappers sit in maps
// hung on the thread state and need no lock. AfxFromHandle tries the permanent map, then the
// thread's temporary map, and at last makes a wrapper. A wrapper may be deleted by
// AfxDeleteTempMaps or AfxFreeTempMaps, so a pointer to it must not be kept beyond that.
typedef std::unordered_map<HANDLE, CObject*> PermanentMap;

// Built on first use and never destroyed, so late users at exit still work.
PermanentMap* PermanentMaps()
{
    // The array itself stays fixed once built, so callers may pick their map before taking the
    // lock; only the contents need guarding.
    static PermanentMap* const maps = new PermanentMap[afxHandleKinds];
    return maps;
}

// Held only around map operations, never while calling out.
SRWLOCK g_permanentLock = SRWLOCK_INIT;

} // namespace

// Declared in AfxThreadState.h, so not file-local, nor is its entry type
// (GCC warns of a file-local field type once sources compile in batches).
class CAfxTempMaps {
public:
    struct TempEntry {
        CObject* pObject;
        // Kept beside the object because cleanup walks the maps of all kinds and does not know the
        // wrapper's class.
        AFX_PFN_RELEASE_TEMPORARY pfnRelease;
    };
    std::unordered_map<HANDLE, TempEntry> maps[afxHandleKinds];
};

namespace {

typedef CAfxTempMaps::TempEntry TempEntry;

CAfxTempMaps& TempMaps()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pTempMaps == NULL)
        pState->m_pTempMaps = new CAfxTempMaps;
    return *pState->m_pTempMaps;
}

void DeleteEntries(CAfxTempMaps& temp)
{
    // Take the entries out first: a wrapper's destructor may use the maps.
    std::vector<TempEntry> doomed;
    for (auto& map : temp.maps) {
        for (auto& item : map)
            doomed.push_back(item.second);
        map.clear();
    }
    for (TempEntry& entry : doomed) {
        // Release must come before delete: it clears the borrowed handle, which the wrapper's
        // destructor would otherwise destroy.
        entry.pfnRelease(entry.pObject);
        delete entry.pObject;
    }
}

} // namespace

void AFXAPI AfxSetPermanentHandle(AFX_HANDLE_KIND kind, HANDLE h, CObject* pObject)
{
    PermanentMap& map = PermanentMaps()[kind];
    AcquireSRWLockExclusive(&g_permanentLock);
    // A second object set for the same handle replaces the first, without touching the first
    // object.
    map[h] = pObject;
    ReleaseSRWLockExclusive(&g_permanentLock);
}

void AFXAPI AfxRemovePermanentHandle(AFX_HANDLE_KIND kind, HANDLE h)
{
    PermanentMap& map = PermanentMaps()[kind];
    AcquireSRWLockExclusive(&g_permanentLock);
    map.erase(h);
    ReleaseSRWLockExclusive(&g_permanentLock);
}

CObject* AFXAPI AfxLookupPermanentHandle(AFX_HANDLE_KIND kind, HANDLE h)
{
    if (h == NULL)
        return NULL;
    PermanentMap& map = PermanentMaps()[kind];
    AcquireSRWLockShared(&g_permanentLock);
    auto found = map.find(h);
    CObject* pObject = found != map.end() ? found->second : NULL;
    ReleaseSRWLockShared(&g_permanentLock);
    return pObject;
}

CObject* AFXAPI AfxLookupTemporaryHandle(AFX_HANDLE_KIND kind, HANDLE h)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (h == NULL || pState->m_pTempMaps == NULL)
        return NULL;
    auto& map = pState->m_pTempMaps->maps[kind];
    auto found = map.find(h);
    return found != map.end() ? found->second.pObject : NULL;
}

CObject* AFXAPI AfxFromHandle(AFX_HANDLE_KIND kind, HANDLE h, AFX_PFN_NEW_TEMPORARY pfnNew,
                              AFX_PFN_RELEASE_TEMPORARY pfnRelease)
{
    if (h == NULL)
        return NULL;
    // The owner wins even if this thread made a temporary wrapper before the handle was attached.
    if (CObject* pPermanent = AfxLookupPermanentHandle(kind, h))
        return pPermanent;
    auto& map = TempMaps().maps[kind];
    auto found = map.find(h);
    if (found != map.end())
        return found->second.pObject;
    CObject* pObject = pfnNew(h);
    // Storing the wrapper makes later calls on this thread return the same pointer until the entry
    // is removed.
    map[h] = TempEntry{pObject, pfnRelease};
    return pObject;
}

void AFXAPI AfxRemoveTemporaryHandle(AFX_HANDLE_KIND kind, HANDLE h)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pTempMaps != NULL)
        pState->m_pTempMaps->maps[kind].erase(h);
}

void AFXAPI AfxRemovePermanentHandleOf(AFX_HANDLE_KIND kind, HANDLE h, CObject* pObject)
{
    PermanentMap& map = PermanentMaps()[kind];
    AcquireSRWLockExclusive(&g_permanentLock);
    auto found = map.find(h);
    // The entry may belong to another object by now. If A and then B attach the same stock handle,
    // the map holds B, and detaching A must leave B findable.
    if (found != map.end() && found->second == pObject)
        map.erase(found);
    ReleaseSRWLockExclusive(&g_permanentLock);
}

void AFXAPI AfxForgetHandle(AFX_HANDLE_KIND kind, HANDLE h, CObject* pObject)
{
    if (h == NULL)
        return;
    AfxRemovePermanentHandleOf(kind, h, pObject);

    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pTempMaps != NULL) {
        auto& temp = pState->m_pTempMaps->maps[kind];
        auto entry = temp.find(h);
        // The same test for this thread's map: a temporary wrapper that is some other object stays
        // in place.
        if (entry != temp.end() && entry->second.pObject == pObject)
            temp.erase(entry);
    }
}

void AFXAPI AfxDeleteTempMaps()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pTempMaps != NULL)
        DeleteEntries(*pState->m_pTempMaps);
}

INT_PTR AFXAPI AfxGetTempMapCount(AFX_HANDLE_KIND kind)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    return pState->m_pTempMaps != NULL ? (INT_PTR)pState->m_pTempMaps->maps[kind].size() : 0;
}

void AFXAPI AfxFreeTempMaps(AFX_THREAD_STATE* pState)
{
    if (pState->m_pTempMaps == NULL)
        return;
    // The maps are still reachable while the wrappers are destroyed, since their destructors may
    // look there; only then are the maps freed and the pointer cleared.
    DeleteEntries(*pState->m_pTempMaps);
    delete pState->m_pTempMaps;
    pState->m_pTempMaps = NULL;
}
