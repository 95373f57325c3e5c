// Hook sinks: the map of subclassed windows and their chains, and the shared
// window procedure. The map serves windows of every thread, so it is kept
// under a short lock that is never held while a sink or a window procedure
// runs; dispatch walks a snapshot of the chain and checks before every call
// that the sink and the chain are still there.
#include "ExtHookSink.h"
#include "ExtHookThread.h"
#include "AfxMap.h"
#include "AfxModule.h"
#include "AfxThreadState.h"

#include <vector>

namespace {

typedef CExtHookSink::HookChains_t Chain;

// Set while the process-wide map exists; sinks destroyed after it (at exit)
// find nothing to leave.
bool g_bChainsMapAlive = false;

class HookChainsMap {
public:
    HookChainsMap() : m_map(10)
    {
        ::InitializeCriticalSection(&m_cs);
        m_map.InitHashTable(17);
        g_bChainsMapAlive = true;
    }
    // At exit every window still subclassed gets its procedure back, so a
    // late message never reaches a freed chain.
    ~HookChainsMap()
    {
        std::vector<Chain*> chains;
        {
            Lock lock(*this);
            g_bChainsMapAlive = false;
            CollectLocked(chains, 0);
            m_map.RemoveAll();
        }
        for (Chain* pChain : chains) {
            if (::IsWindow(pChain->m_hWndHooked))
                ::SetWindowLongPtrW(pChain->m_hWndHooked, GWLP_WNDPROC, (LONG_PTR)pChain->m_pWndProcPrev);
            delete pChain;
        }
        ::DeleteCriticalSection(&m_cs);
    }

    struct Lock {
        explicit Lock(HookChainsMap& map) : m_map(map) { ::EnterCriticalSection(&m_map.m_cs); }
        ~Lock() { ::LeaveCriticalSection(&m_map.m_cs); }
        HookChainsMap& m_map;
    };

    Chain* LookupLocked(HWND hWnd) const
    {
        Chain* pChain = nullptr;
        return m_map.Lookup(hWnd, pChain) ? pChain : nullptr;
    }
    // The chain of the window when it is still the one with this serial.
    Chain* LookupLocked(HWND hWnd, unsigned __int64 nSerial) const
    {
        Chain* pChain = LookupLocked(hWnd);
        return (pChain != nullptr && pChain->m_nSerial == nSerial) ? pChain : nullptr;
    }
    // Chains of one thread, or of all threads with 0.
    void CollectLocked(std::vector<Chain*>& chains, DWORD dwThreadId) const
    {
        POSITION pos = m_map.GetStartPosition();
        while (pos != NULL) {
            HWND hWnd = NULL;
            Chain* pChain = nullptr;
            m_map.GetNextAssoc(pos, hWnd, pChain);
            if (dwThreadId == 0 || pChain->m_dwThreadId == dwThreadId)
                chains.push_back(pChain);
        }
    }

    CMap<HWND, HWND, Chain*, Chain*> m_map;
    unsigned __int64 m_nNextSerial = 1;

private:
    CRITICAL_SECTION m_cs;
};

HookChainsMap& TheMap()
{
    static HookChainsMap map;
    return map;
}

INT_PTR FindSink(const CExtHookSink::HookSinkArray_t& arr, const CExtHookSink* pSink)
{
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        if (arr[i] == pSink)
            return i;
    return -1;
}

// Ends the chain with this serial when it is still in the map: the previous
// window procedure is put back and sinks that ask for it are deleted.
void EndChain(HWND hWnd, unsigned __int64 nSerial)
{
    Chain* pChain = nullptr;
    std::vector<CExtHookSink*> sinks;
    {
        HookChainsMap::Lock lock(TheMap());
        if (!g_bChainsMapAlive)
            return;
        pChain = TheMap().LookupLocked(hWnd, nSerial);
        if (pChain == nullptr)
            return;
        TheMap().m_map.RemoveKey(hWnd);
        for (INT_PTR i = 0; i < pChain->m_arrHookSinks.GetSize(); i++)
            sinks.push_back(pChain->m_arrHookSinks[i]);
        pChain->m_arrHookSinks.RemoveAll();
    }
    if (::IsWindow(hWnd))
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)pChain->m_pWndProcPrev);
    delete pChain;
    for (CExtHookSink* pSink : sinks)
        if (pSink->WantsAutoDelete())
            delete pSink;
}

// What the window sees of one message, taken when it arrives.
struct ChainSnapshot {
    HWND hWnd = NULL;
    WNDPROC pWndProcPrev = nullptr;
    unsigned __int64 nSerial = 0;
    std::vector<CExtHookSink*> sinks;
};

bool TakeSnapshot(HWND hWnd, ChainSnapshot& snapshot)
{
    HookChainsMap::Lock lock(TheMap());
    if (!g_bChainsMapAlive)
        return false;
    Chain* pChain = TheMap().LookupLocked(hWnd);
    if (pChain == nullptr)
        return false;
    snapshot.hWnd = hWnd;
    snapshot.pWndProcPrev = pChain->m_pWndProcPrev;
    snapshot.nSerial = pChain->m_nSerial;
    for (INT_PTR i = 0; i < pChain->m_arrHookSinks.GetSize(); i++)
        snapshot.sinks.push_back(pChain->m_arrHookSinks[i]);
    return true;
}

bool IsChainAlive(const ChainSnapshot& snapshot)
{
    HookChainsMap::Lock lock(TheMap());
    return g_bChainsMapAlive && TheMap().LookupLocked(snapshot.hWnd, snapshot.nSerial) != nullptr;
}

// Whether the sink is still in the chain; decided without touching the sink.
bool IsStillMember(const ChainSnapshot& snapshot, const CExtHookSink* pSink)
{
    HookChainsMap::Lock lock(TheMap());
    if (!g_bChainsMapAlive)
        return false;
    const Chain* pChain = TheMap().LookupLocked(snapshot.hWnd, snapshot.nSerial);
    return pChain != nullptr && FindSink(pChain->m_arrHookSinks, pSink) >= 0;
}

WNDPROC PreviousWndProcOf(HWND hWnd)
{
    HookChainsMap::Lock lock(TheMap());
    if (!g_bChainsMapAlive)
        return nullptr;
    const Chain* pChain = TheMap().LookupLocked(hWnd);
    return pChain != nullptr ? pChain->m_pWndProcPrev : nullptr;
}

LRESULT DispatchChain(const ChainSnapshot& snapshot, UINT nMessage, WPARAM wParam, LPARAM lParam,
                      bool& bPreviousCalled)
{
    const HWND hWnd = snapshot.hWnd;
    for (CExtHookSink* pSink : snapshot.sinks) {
        if (!IsStillMember(snapshot, pSink))
            continue;
        if (nMessage == WM_NCDESTROY) {
            pSink->OnHookedNcDestroy();
            continue;
        }
        LRESULT lResult = 0;
        if (pSink->DispatchHookedMessage(lResult, hWnd, nMessage, wParam, lParam))
            return lResult;
    }
    if (nMessage == WM_NCDESTROY)
        EndChain(hWnd, snapshot.nSerial);
    bPreviousCalled = true;
    const LRESULT lResult = ::CallWindowProcW(snapshot.pWndProcPrev, hWnd, nMessage, wParam, lParam);
    for (CExtHookSink* pSink : snapshot.sinks) {
        if (!::IsWindow(hWnd) || !IsChainAlive(snapshot))
            break;
        if (IsStillMember(snapshot, pSink))
            pSink->OnHookedMessageDone(lResult, hWnd, nMessage, wParam, lParam);
    }
    return lResult;
}

// The result the framework's own window procedure gives when a handler fails.
LRESULT SafeResultOf(UINT nMessage)
{
    if (nMessage == WM_CREATE)
        return -1;
    return 0; // FALSE for WM_NCCREATE, 0 for everything else
}

} // namespace

void ExtHookSinkEndThreadChains(DWORD dwThreadId)
{
    std::vector<std::pair<HWND, unsigned __int64>> ends;
    {
        HookChainsMap::Lock lock(TheMap());
        if (!g_bChainsMapAlive)
            return;
        std::vector<Chain*> chains;
        TheMap().CollectLocked(chains, dwThreadId);
        for (Chain* pChain : chains)
            ends.emplace_back(pChain->m_hWndHooked, pChain->m_nSerial);
    }
    for (const auto& end : ends)
        EndChain(end.first, end.second);
}

CExtHookSink::CExtHookSink(bool bEnableMessageRouting)
    : m_nHookSinkFlags(bEnableMessageRouting ? 0x01 : 0x00)
{
    TheMap(); // the map outlives every sink made after it
}

CExtHookSink::~CExtHookSink()
{
    // Leaves every chain; a window left with an empty chain stays
    // subclassed until it is destroyed.
    HookChainsMap::Lock lock(TheMap());
    if (!g_bChainsMapAlive)
        return;
    std::vector<Chain*> chains;
    TheMap().CollectLocked(chains, 0);
    for (Chain* pChain : chains) {
        const INT_PTR nIndex = FindSink(pChain->m_arrHookSinks, this);
        if (nIndex >= 0)
            pChain->m_arrHookSinks.RemoveAt(nIndex);
    }
}

LRESULT CExtHookSink::CallPreviousWndProc(WPARAM wParam, LPARAM lParam)
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return CallPreviousWndProcWithMessage(msg.message, wParam, lParam);
}

LRESULT CExtHookSink::CallPreviousWndProcWithMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = AfxGetThreadState()->m_lastSentMsg.hwnd;
    const WNDPROC pWndProcPrev = PreviousWndProcOf(hWnd);
    if (pWndProcPrev == nullptr)
        return 0;
    return ::CallWindowProcW(pWndProcPrev, hWnd, nMessage, wParam, lParam);
}

LRESULT CExtHookSink::CallPreviousWndProcDefault()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return CallPreviousWndProc(msg.wParam, msg.lParam);
}

bool CExtHookSink::DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                         LPARAM& lParam)
{
    if (!IsMessageRoutingEnabled())
        return false;
    switch (nMessage) {
    case WM_COMMAND:
        return OnHookedCommand(lResult, hWndHooked, HIWORD(wParam), LOWORD(wParam), (HWND)lParam);
    case WM_NOTIFY:
        return OnHookedNotify(lResult, hWndHooked, (int)wParam, (NMHDR*)lParam);
    case WM_PAINT:
        return OnHookedPaint(lResult, hWndHooked, wParam);
    case WM_ERASEBKGND:
        return OnHookedEraseBackground(lResult, hWndHooked, wParam);
    case WM_NCPAINT:
        return OnHookedNcPaint(lResult, hWndHooked, wParam);
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return OnHookedPrint(lResult, hWndHooked, wParam);
    default:
        return false;
    }
}

void CExtHookSink::OnHookedMessageDone(LRESULT, HWND, UINT, WPARAM, LPARAM) {}
bool CExtHookSink::OnHookedCommand(LRESULT&, HWND, UINT, UINT, HWND) { return false; }
bool CExtHookSink::OnHookedNotify(LRESULT&, HWND, int, NMHDR*) { return false; }
bool CExtHookSink::OnHookedPaint(LRESULT&, HWND, WPARAM) { return false; }
bool CExtHookSink::OnHookedEraseBackground(LRESULT&, HWND, WPARAM) { return false; }
bool CExtHookSink::OnHookedPrint(LRESULT&, HWND, WPARAM) { return false; }
bool CExtHookSink::OnHookedNcPaint(LRESULT&, HWND, WPARAM) { return false; }

bool CExtHookSink::HookWindow(HWND hWnd, bool bRemove, bool bAddToHead)
{
    if (hWnd == NULL)
        return false;
    if (!bRemove) {
        // Only the window's own thread may subclass it and run its chain.
        if (!::IsWindow(hWnd) || ::GetWindowThreadProcessId(hWnd, NULL) != ::GetCurrentThreadId())
            return false;
        ExtHookGetThreadState(true); // its chains end with the thread
        {
            HookChainsMap::Lock lock(TheMap());
            if (!g_bChainsMapAlive)
                return false;
            Chain* pChain = TheMap().LookupLocked(hWnd);
            if (pChain == nullptr) {
                pChain = new Chain();
                pChain->m_hWndHooked = hWnd;
                pChain->m_dwThreadId = ::GetCurrentThreadId();
                pChain->m_nSerial = TheMap().m_nNextSerial++;
                pChain->m_pWndProcPrev =
                    (WNDPROC)::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&CExtHookSink::HookChainWndProc);
                TheMap().m_map.SetAt(hWnd, pChain);
            } else if (FindSink(pChain->m_arrHookSinks, this) >= 0) {
                return true;
            }
            if (bAddToHead)
                pChain->m_arrHookSinks.InsertAt(0, this);
            else
                pChain->m_arrHookSinks.Add(this);
        }
        OnWindowHooked(hWnd);
        return true;
    }

    if (!IsHookedWindow(hWnd))
        return true;
    OnWindowUnhooked(hWnd);
    unsigned __int64 nSerial = 0;
    bool bEmpty = false;
    {
        HookChainsMap::Lock lock(TheMap());
        if (!g_bChainsMapAlive)
            return true;
        Chain* pChain = TheMap().LookupLocked(hWnd);
        const INT_PTR nIndex = pChain != nullptr ? FindSink(pChain->m_arrHookSinks, this) : -1;
        if (nIndex < 0)
            return true; // it left during OnWindowUnhooked
        pChain->m_arrHookSinks.RemoveAt(nIndex);
        bEmpty = pChain->m_arrHookSinks.GetSize() == 0;
        nSerial = pChain->m_nSerial;
    }
    const bool bDelete = WantsAutoDelete();
    if (bEmpty)
        EndChain(hWnd, nSerial);
    if (bDelete)
        delete this;
    return true;
}

void CExtHookSink::RemoveAllWindowHooks()
{
    CList<HWND, HWND> windows;
    GetHookedWindows(windows);
    POSITION pos = windows.GetHeadPosition();
    while (pos != NULL)
        HookWindow(windows.GetNext(pos), true, false);
}

bool CExtHookSink::IsHookedWindow(HWND hWnd) const
{
    HookChainsMap::Lock lock(TheMap());
    if (!g_bChainsMapAlive)
        return false;
    const Chain* pChain = TheMap().LookupLocked(hWnd);
    return pChain != nullptr && FindSink(pChain->m_arrHookSinks, this) >= 0;
}

void CExtHookSink::GetHookedWindows(CList<HWND, HWND>& listHookedWindows) const
{
    listHookedWindows.RemoveAll();
    HookChainsMap::Lock lock(TheMap());
    if (!g_bChainsMapAlive)
        return;
    std::vector<Chain*> chains;
    TheMap().CollectLocked(chains, 0);
    for (const Chain* pChain : chains)
        if (FindSink(pChain->m_arrHookSinks, this) >= 0)
            listHookedWindows.AddTail(pChain->m_hWndHooked);
}

LRESULT CALLBACK CExtHookSink::HookChainWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    const MSG msgSaved = pThreadState->m_lastSentMsg;
    pThreadState->m_lastSentMsg.hwnd = hWnd;
    pThreadState->m_lastSentMsg.message = nMessage;
    pThreadState->m_lastSentMsg.wParam = wParam;
    pThreadState->m_lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    ChainSnapshot snapshot;
    bool bPreviousCalled = false;
    // No exception may leave a window procedure: a failing sink gives the
    // framework's safe result, and a destroyed window still loses its chain
    // and still sees WM_NCDESTROY.
    try {
        AFX_MANAGE_STATE(AfxGetAppModuleState());
        if (TakeSnapshot(hWnd, snapshot))
            lResult = DispatchChain(snapshot, nMessage, wParam, lParam, bPreviousCalled);
    } catch (...) {
        lResult = SafeResultOf(nMessage);
        if (nMessage == WM_NCDESTROY && snapshot.hWnd != NULL) {
            EndChain(hWnd, snapshot.nSerial);
            if (!bPreviousCalled) {
                try {
                    ::CallWindowProcW(snapshot.pWndProcPrev, hWnd, nMessage, wParam, lParam);
                } catch (...) {
                }
            }
        }
    }
    try {
        if (snapshot.hWnd != NULL && (nMessage == WM_NCDESTROY || !::IsWindow(hWnd)))
            EndChain(hWnd, snapshot.nSerial);
    } catch (...) {
    }
    pThreadState->m_lastSentMsg = msgSaved;
    return lResult;
}
