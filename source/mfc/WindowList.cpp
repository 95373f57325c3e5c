// Window lists shared by all threads: objects may die on any thread, so the
// lists live under one lock and each entry names the list it belongs to.
#include "AfxWindowList.h"
#include "AfxWnd.h"
#include <mutex>
#include <utility>
#include <vector>

namespace {
// Keeps all window lists of the process as one vector of (list, window) pairs, where a list is
// merely an address used as a key, such as a CWinThread's own. Each function takes the lock for
// its whole scan. Entries own nothing, so a dying window must be forgotten and a dying list
// dropped.
struct WindowLists {
    std::mutex lock;
    std::vector<std::pair<const void*, CWnd*>> entries;
};

WindowLists& Lists()
{
    static WindowLists* pLists = new WindowLists;  // never freed: used until the process ends
    return *pLists;
}
}  // namespace

void AFXAPI AfxWindowListAdd(const void* pList, CWnd* pWnd)
{
    if (pWnd == NULL)
        return;
    WindowLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.lock);
    // A pair is stored once, so a single remove undoes repeated adds.
    for (const auto& entry : lists.entries)
        if (entry.first == pList && entry.second == pWnd)
            return;
    lists.entries.emplace_back(pList, pWnd);
}

void AFXAPI AfxWindowListRemove(const void* pList, CWnd* pWnd)
{
    WindowLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.lock);
    for (auto it = lists.entries.begin(); it != lists.entries.end(); ++it) {
        if (it->first == pList && it->second == pWnd) {
            lists.entries.erase(it);
            return;
        }
    }
}

// Compares addresses without dereferencing pWnd, so a caller walking a copied list can ask about a
// window that may be gone.
BOOL AFXAPI AfxWindowListContains(const void* pList, CWnd* pWnd)
{
    WindowLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.lock);
    for (const auto& entry : lists.entries)
        if (entry.first == pList && entry.second == pWnd)
            return TRUE;
    return FALSE;
}

void AFXAPI AfxWindowListCopy(const void* pList, CPtrList& windows)
{
    WindowLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.lock);
    // Appends in insertion order and keeps what windows already holds. The caller walks the copy
    // without the lock, so its updates may add or remove entries.
    for (const auto& entry : lists.entries)
        if (entry.first == pList)
            windows.AddTail(entry.second);
}

void AFXAPI AfxWindowListForget(CWnd* pWnd)
{
    WindowLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.lock);
    for (auto it = lists.entries.begin(); it != lists.entries.end();)
        it = it->second == pWnd ? lists.entries.erase(it) : it + 1;
}

// Without this, a new list object at the same address would inherit the old entries.
void AFXAPI AfxWindowListDrop(const void* pList)
{
    WindowLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.lock);
    for (auto it = lists.entries.begin(); it != lists.entries.end();)
        it = it->first == pList ? lists.entries.erase(it) : it + 1;
}
