// Hook spies: each thread has its own six spy lists and its own Windows
// hooks, installed with a kind's first spy and removed with its last one or
// when the thread ends. The walks never touch a spy after a call unless it
// is still a member of the list.
#include "ExtHookSpy.h"
#include "ExtHookThread.h"
#include "ExtPaintManager.h"
#include "AfxMap.h"
#include "AfxModule.h"
#include "AfxTypedPtr.h"

#include <algorithm>
#include <vector>

namespace {

// These values index both g_kinds and a thread's m_lists, so a kind and its table row must keep
// the same position.
enum { kMouse, kKeyboard, kGetMessage, kSysMsgFilter, kCallWndProc, kCallWndProcRet, kKindCount };

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK GetMessageHookProc(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SysMsgFilterHookProc(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CallWndProcHookProc(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CallWndProcRetHookProc(int nCode, WPARAM wParam, LPARAM lParam);

// Ties the flag bits of one kind to the Windows hook that serves it.
struct KindInfo {
    DWORD dwMask;
    int idHook;
    HOOKPROC pfnHook;
};
// The masks do not overlap, so a kind bit belongs to exactly one list. Mouse has five bits, 0x01F,
// so one mouse hook serves several separately chosen event groups; the other kinds have one bit
// each.
const KindInfo g_kinds[kKindCount] = {
    {0x01F, WH_MOUSE, &MouseHookProc},
    {0x020, WH_KEYBOARD, &KeyboardHookProc},
    {0x040, WH_GETMESSAGE, &GetMessageHookProc},
    {0x080, WH_SYSMSGFILTER, &SysMsgFilterHookProc},
    {0x100, WH_CALLWNDPROC, &CallWndProcHookProc},
    {0x200, WH_CALLWNDPROCRET, &CallWndProcRetHookProc},
};

} // namespace

// Declared in ExtHookThread.h, so not file-local, nor is its list type (GCC
// warns of a file-local field type once sources compile in batches).
struct CExtHookSpyThreadLists {
    // The spies of one kind on one thread. The list gives the calling order and the set answers
    // membership by pointer; both must change together, as AddToList and RemoveFromList do.
    struct List {
        List() : m_set(10) {}
        CTypedPtrList<CPtrList, CExtHookSpy*> m_list;
        CMap<CExtHookSpy*, CExtHookSpy*, bool, bool> m_set;
        HHOOK m_hHook = NULL;
        // Set on every join or leave, and cleared when a walk begins, restarts or runs to its end.
        BYTE m_bRestart = 0;
        // Counts joins and leaves; a walk compares it across each call, so a
        // nested walk clearing the restart flag cannot hide a change.
        unsigned m_nChanges = 0;
        DWORD m_dwMask = 0;
    };
    CExtHookSpyThreadLists()
    {
        for (int i = 0; i < kKindCount; i++)
            m_lists[i].m_dwMask = g_kinds[i].dwMask;
    }
    List m_lists[kKindCount];
};

namespace {

typedef CExtHookSpyThreadLists::List HookSpyList;

// Hooks still installed at exit are taken away with the last static object.
class ThreadListsRegistry {
public:
    ThreadListsRegistry() { ::InitializeCriticalSection(&m_cs); }
    ~ThreadListsRegistry()
    {
        ::EnterCriticalSection(&m_cs);
        for (CExtHookSpyThreadLists* pLists : m_all)
            UnhookAll(pLists);
        m_all.clear();
        m_bAlive = false;
        ::LeaveCriticalSection(&m_cs);
        ::DeleteCriticalSection(&m_cs);
    }
    // Threads share this vector, so it changes only under the critical section.
    void Add(CExtHookSpyThreadLists* pLists)
    {
        ::EnterCriticalSection(&m_cs);
        if (m_bAlive)
            m_all.push_back(pLists);
        ::LeaveCriticalSection(&m_cs);
    }
    // False when the registry is already gone (process exit).
    bool Remove(CExtHookSpyThreadLists* pLists)
    {
        if (!m_bAlive)
            return false;
        ::EnterCriticalSection(&m_cs);
        m_all.erase(std::remove(m_all.begin(), m_all.end(), pLists), m_all.end());
        ::LeaveCriticalSection(&m_cs);
        return true;
    }
    static void UnhookAll(CExtHookSpyThreadLists* pLists);

private:
    CRITICAL_SECTION m_cs;
    std::vector<CExtHookSpyThreadLists*> m_all;
    bool m_bAlive = true;
};

ThreadListsRegistry& Registry()
{
    static ThreadListsRegistry registry;
    return registry;
}

} // namespace

// Clearing the handle keeps a second pass from unhooking the same hook again.
void ThreadListsRegistry::UnhookAll(CExtHookSpyThreadLists* pLists)
{
    for (HookSpyList& list : pLists->m_lists) {
        if (list.m_hHook != NULL)
            ::UnhookWindowsHookEx(list.m_hHook);
        list.m_hHook = NULL;
    }
}

void ExtHookSpyEndThread(CExtHookThreadState* pState)
{
    CExtHookSpyThreadLists* pLists = pState->m_pSpyLists;
    if (pLists == nullptr)
        return;
    // Detached first: a hook procedure or a spy that asks from now on finds no lists instead of
    // ones about to be freed.
    pState->m_pSpyLists = nullptr;
    ThreadListsRegistry::UnhookAll(pLists);
    // The lists are freed only after they have left the registry, whose destructor would otherwise
    // walk a dangling pointer.
    if (Registry().Remove(pLists))
        delete pLists;
}

namespace {

// The calling thread's lists. Without bCreate the answer can be null, so queries and removals do
// not allocate anything for a thread that has no spies.
CExtHookSpyThreadLists* ThreadLists(bool bCreate)
{
    CExtHookThreadState* pState = ExtHookGetThreadState(bCreate);
    if (pState == nullptr)
        return nullptr;
    if (pState->m_pSpyLists == nullptr && bCreate) {
        pState->m_pSpyLists = new CExtHookSpyThreadLists();
        Registry().Add(pState->m_pSpyLists);
    }
    return pState->m_pSpyLists;
}

HookSpyList* ThreadList(int nKind)
{
    CExtHookSpyThreadLists* pLists = ThreadLists(false);
    return pLists != nullptr ? &pLists->m_lists[nKind] : nullptr;
}

// Only the pointer value is looked up, so the question may be asked about a spy that was already
// destroyed. The stored bool has no meaning; the presence of the key is the answer.
bool IsInList(const HookSpyList& list, CExtHookSpy* pSpy)
{
    bool bValue = false;
    return const_cast<CMap<CExtHookSpy*, CExtHookSpy*, bool, bool>&>(list.m_set).Lookup(pSpy, bValue) != FALSE;
}

// Must follow every change of membership; otherwise a running walk would go on from a position
// whose node may be gone.
void MarkChanged(HookSpyList& list)
{
    list.m_bRestart = 1;
    list.m_nChanges++;
}

// The walk shared by the six hook procedures. pfnCall answers whether the
// spy handled the event; pfnHandled gives the procedure's result then.
template <class CallFn, class HandledFn>
LRESULT WalkSpies(int nKind, int nCode, WPARAM wParam, LPARAM lParam, CallFn pfnCall, HandledFn pfnHandled)
{
    HookSpyList* pList = ThreadList(nKind);
    if (pList == nullptr)
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    // Copied before any spy runs, because the last spy leaving during a call clears the handle in
    // the list.
    const HHOOK hHook = pList->m_hHook;
    try {
        // Spies run under the application's module state, whichever module state was current when
        // Windows called the hook.
        AFX_MANAGE_STATE(AfxGetAppModuleState());
        pList->m_bRestart = 0;
        POSITION pos = pList->m_list.GetHeadPosition();
        while (pos != NULL) {
            CExtHookSpy* pSpy = pList->m_list.GetNext(pos);
            // A spy whose flags hold no bit of this kind is passed over, even while it is in the
            // list.
            if ((pSpy->GetHookSpyFlags() & pList->m_dwMask) == 0)
                continue;
            const unsigned nChanges = pList->m_nChanges;
            // The first spy to handle the event ends the walk; the list is not touched after that.
            if (pfnCall(pSpy))
                return pfnHandled(hHook);
            // After a change the saved position may point to a removed node, so the walk starts
            // again at the head. With spies A, B and C, if B removes itself and declines, A is
            // called a second time and then C. A spy must therefore tolerate seeing the same event
            // twice.
            if (pList->m_bRestart != 0 || pList->m_nChanges != nChanges) {
                pList->m_bRestart = 0;
                pos = pList->m_list.GetHeadPosition();
            }
        }
        pList->m_bRestart = 0;
    } catch (...) {
        // A failing spy must not take the thread's input down with it.
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

// Converts only for client-area events of spies that ask for client coordinates; otherwise the
// point stays in screen coordinates.
POINT MaybeClientPoint(const CExtHookSpy* pSpy, HWND hWnd, POINT point, bool bClientArea)
{
    if (bClientArea && pSpy->IsClientCoordinates() && hWnd != NULL)
        ::ScreenToClient(hWnd, &point);
    return point;
}

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Windows also calls with HC_NOREMOVE when a message is only peeked at. Passing that on keeps
    // spies from seeing the event once for the peek and again for the removal.
    if (nCode != HC_ACTION)
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    MOUSEHOOKSTRUCTEX* pMHS = reinterpret_cast<MOUSEHOOKSTRUCTEX*>(lParam);
    const UINT nMessage = (UINT)wParam;
    // A handled event returns 1, which makes Windows discard the mouse message, and the next hook
    // is not called.
    return WalkSpies(
        kMouse, nCode, wParam, lParam,
        [&](CExtHookSpy* pSpy) {
            // The walk has only checked that some mouse bit is set, so each event group is tested
            // against its own bit here.
            const DWORD dwFlags = pSpy->GetHookSpyFlags();
            const HWND hWnd = pMHS->hwnd;
            if (nMessage == WM_MOUSEMOVE && (dwFlags & CExtHookSpy::__EHSEF_MOUSE_MOVE_WITHIN_CLIENT))
                return pSpy->OnHookMouseMove(hWnd, 0, MaybeClientPoint(pSpy, hWnd, pMHS->pt, true));
            if (nMessage == WM_NCMOUSEMOVE && (dwFlags & CExtHookSpy::__EHSEF_MOUSE_MOVE_WITHIN_NC))
                return pSpy->OnHookMouseMove(hWnd, 0, pMHS->pt);
            // The range covers press, release and double click of the left, right and middle
            // buttons. The wheel and the X buttons have higher message numbers and fall outside
            // it.
            if (nMessage >= WM_LBUTTONDOWN && nMessage <= WM_MBUTTONDBLCLK
                && (dwFlags & CExtHookSpy::__EHSEF_MOUSE_CLICK_WITHIN_CLIENT))
                return pSpy->OnHookMouseClick(hWnd, nMessage, 0, MaybeClientPoint(pSpy, hWnd, pMHS->pt, true));
            if (nMessage >= WM_NCLBUTTONDOWN && nMessage <= WM_NCMBUTTONDBLCLK
                && (dwFlags & CExtHookSpy::__EHSEF_MOUSE_CLICK_WITHIN_NC))
                return pSpy->OnHookMouseClick(hWnd, nMessage, 0, pMHS->pt);
            if (nMessage == WM_MOUSEWHEEL && (dwFlags & CExtHookSpy::__EHSEF_MOUSE_WHEEL))
                return pSpy->OnHookMouseWheel(wParam, pMHS);
            return false;
        },
        [](HHOOK) -> LRESULT { return 1; });
}

LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode != HC_ACTION)
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    return WalkSpies(
        kKeyboard, nCode, wParam, lParam,
        [&](CExtHookSpy* pSpy) {
            // The low word of lParam is the repeat count; the high word holds the scan code and
            // the key flags, which OnHookKeyboard tests for a release.
            return pSpy->OnHookKeyboard((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        },
        [](HHOOK) -> LRESULT { return 1; });
}

// The four message hooks: a spy that handles the message decides whether
// the next hook still runs.
template <class CallFn>
LRESULT WalkMessageSpies(int nKind, int nCode, WPARAM wParam, LPARAM lParam, CallFn pfnCall)
{
    bool bCallNextHook = true;
    LRESULT lResult = 0;
    return WalkSpies(
        nKind, nCode, wParam, lParam,
        [&](CExtHookSpy* pSpy) {
            // Reset before each spy, so values left by a spy that declined do not become the
            // result of a later one.
            bCallNextHook = true;
            lResult = 0;
            return pfnCall(pSpy, bCallNextHook, lResult);
        },
        [&](HHOOK hHook) -> LRESULT {
            // Handling ends the walk either way; the flag only decides whether the result comes
            // from the next hook or from the spy.
            return bCallNextHook ? ::CallNextHookEx(hHook, nCode, wParam, lParam) : lResult;
        });
}

LRESULT CALLBACK GetMessageHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return WalkMessageSpies(kGetMessage, nCode, wParam, lParam, [&](CExtHookSpy* pSpy, bool& bNext, LRESULT& r) {
        return pSpy->OnHookGetMessage(bNext, r, nCode, wParam, lParam);
    });
}

LRESULT CALLBACK SysMsgFilterHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return WalkMessageSpies(kSysMsgFilter, nCode, wParam, lParam, [&](CExtHookSpy* pSpy, bool& bNext, LRESULT& r) {
        return pSpy->OnHookSysMsgFilter(bNext, r, nCode, wParam, lParam);
    });
}

LRESULT CALLBACK CallWndProcHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return WalkMessageSpies(kCallWndProc, nCode, wParam, lParam, [&](CExtHookSpy* pSpy, bool& bNext, LRESULT& r) {
        return pSpy->OnHookCallWndProc(bNext, r, nCode, wParam != 0, reinterpret_cast<CWPSTRUCT*>(lParam));
    });
}

LRESULT CALLBACK CallWndProcRetHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return WalkMessageSpies(kCallWndProcRet, nCode, wParam, lParam,
                            [&](CExtHookSpy* pSpy, bool& bNext, LRESULT& r) {
                                return pSpy->OnHookCallWndProcRet(bNext, r, nCode, wParam != 0,
                                                                  reinterpret_cast<CWPRETSTRUCT*>(lParam));
                            });
}

// Records the requested bits that belong to this kind and joins the list if needed. A request of
// 0x021 gives the mouse list 0x001 and the keyboard list 0x020; the other lists ignore it.
void AddToList(HookSpyList& list, int nKind, CExtHookSpy* pSpy, DWORD& dwSpyFlags, DWORD dwMask, bool bAddToHead)
{
    const DWORD dwBits = dwMask & list.m_dwMask;
    if (dwBits == 0)
        return;
    dwSpyFlags |= dwBits;
    // A member that registers more bits keeps its place, even when bAddToHead is set, and does not
    // disturb a running walk.
    if (IsInList(list, pSpy))
        return;
    const bool bWasEmpty = list.m_list.IsEmpty() != FALSE;
    if (bAddToHead)
        list.m_list.AddHead(pSpy);
    else
        list.m_list.AddTail(pSpy);
    list.m_set.SetAt(pSpy, false);
    MarkChanged(list);
    // The first spy of a kind brings the hook, limited to the current thread; later spies share
    // it.
    if (bWasEmpty && list.m_hHook == NULL)
        list.m_hHook = ::SetWindowsHookExW(g_kinds[nKind].idHook, g_kinds[nKind].pfnHook, NULL,
                                           ::GetCurrentThreadId());
}

void RemoveFromList(HookSpyList& list, CExtHookSpy* pSpy, DWORD& dwSpyFlags, DWORD dwMask)
{
    const DWORD dwBits = dwMask & list.m_dwMask;
    if (dwBits == 0 || (dwSpyFlags & dwBits) == 0)
        return;
    dwSpyFlags &= ~dwBits;
    // The spy stays while another bit of this kind remains: removing 0x001 from 0x003 leaves 0x002
    // and keeps it in the mouse list.
    if ((dwSpyFlags & list.m_dwMask) != 0)
        return;
    if (!IsInList(list, pSpy))
        return;
    POSITION pos = list.m_list.Find(pSpy);
    if (pos != NULL)
        list.m_list.RemoveAt(pos);
    list.m_set.RemoveKey(pSpy);
    MarkChanged(list);
    // The last spy takes the hook away, so a thread without spies of this kind pays nothing for
    // its events.
    if (list.m_list.IsEmpty() && list.m_hHook != NULL) {
        ::UnhookWindowsHookEx(list.m_hHook);
        list.m_hHook = NULL;
    }
}

} // namespace

CExtHookSpy::CExtHookSpy(DWORD dwHookSpyFlags)
    : m_dwHookSpyFlags(0), m_nHookSpyOptions(0)
{
    Registry(); // outlives every spy made after it
    // Joining at the head means the newest spy is asked first.
    if (dwHookSpyFlags != 0)
        RegisterSpy(dwHookSpyFlags, true);
}

CExtHookSpy::~CExtHookSpy()
{
    // An exception leaving a destructor would end the process, so it stops here.
    try {
        UnregisterSpy(0xFFFFFFFF);
    } catch (...) {
    }
}

// Joins the lists of the calling thread for each kind bit given and adds to earlier registrations
// instead of replacing them. Zero flags withdraw the spy completely.
void CExtHookSpy::RegisterSpy(DWORD dwHookSpyFlags, bool bAddToHead)
{
    if (dwHookSpyFlags == 0) {
        UnregisterSpy(0xFFFFFFFF);
        return;
    }
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    CExtHookSpyThreadLists* pLists = ThreadLists(true);
    for (int i = 0; i < kKindCount; i++)
        AddToList(pLists->m_lists[i], i, this, m_dwHookSpyFlags, dwHookSpyFlags, bAddToHead);
    // Filter bits alone do not join any list, so they are kept only when the spy has at least one
    // kind.
    if ((m_dwHookSpyFlags & __EHSEF_ALL_KINDS) != 0)
        m_dwHookSpyFlags |= dwHookSpyFlags & __EHSEF_ALL_FILTERS;
}

void CExtHookSpy::UnregisterSpy(DWORD dwHookSpyFlags)
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    CExtHookSpyThreadLists* pLists = ThreadLists(false);
    // RemoveFromList clears the kind bits list by list. Once the thread's lists are gone, as after
    // ExtHookSpyEndThread, the bits are cleared directly.
    if (pLists != nullptr)
        for (int i = 0; i < kKindCount; i++)
            RemoveFromList(pLists->m_lists[i], this, m_dwHookSpyFlags, dwHookSpyFlags);
    else
        m_dwHookSpyFlags &= ~(dwHookSpyFlags & __EHSEF_ALL_KINDS);
    // Filter bits can go only when no kind is left; a request to drop just a filter from a spy
    // with a registered kind changes nothing.
    if ((m_dwHookSpyFlags & __EHSEF_ALL_KINDS) == 0)
        m_dwHookSpyFlags &= ~(dwHookSpyFlags & __EHSEF_ALL_FILTERS);
}

bool CExtHookSpy::IsSpyRegistered(DWORD dwHookSpyFlags) const
{
    if (dwHookSpyFlags == 0)
        return false;
    return IsRegisteredSpy(this);
}

// Compares pointers without touching the object, which lets RunFilterChain ask about a spy that
// deleted itself. Only the calling thread's lists count.
bool CExtHookSpy::IsRegisteredSpy(const CExtHookSpy* pSpy)
{
    if (pSpy == nullptr)
        return false;
    CExtHookSpyThreadLists* pLists = ThreadLists(false);
    if (pLists == nullptr)
        return false;
    for (const HookSpyList& list : pLists->m_lists)
        if (IsInList(list, const_cast<CExtHookSpy*>(pSpy)))
            return true;
    return false;
}

// Null when the thread has no lists, when the hook id is not in g_kinds, or when that kind has no
// hook installed.
HHOOK CExtHookSpy::GetThreadHook(int idHook)
{
    CExtHookSpyThreadLists* pLists = ThreadLists(false);
    if (pLists == nullptr)
        return NULL;
    for (int i = 0; i < kKindCount; i++)
        if (g_kinds[i].idHook == idHook)
            return pLists->m_lists[i].m_hHook;
    return NULL;
}

// Runs pre-filter, filter, event handler and post-filter in that order; the first to answer true
// ends the chain as handled. All get the same MSG, so a change made by one stage is seen by the
// next.
bool CExtHookSpy::RunFilterChain(MSG& msg, bool (CExtHookSpy::*pfnEvent)(MSG*))
{
    // Only the list membership is consulted after a call, never the object,
    // until it is known to be registered still.
    if ((m_dwHookSpyFlags & __EHSEF_PRE_FILTERING) != 0) {
        if (PreFilterHookMessage(&msg))
            return true;
        // A spy that left during the call counts as not having handled the event, so the walk goes
        // on to the others.
        if (!IsRegisteredSpy(this))
            return false;
    }
    if ((m_dwHookSpyFlags & __EHSEF_FILTERING) != 0) {
        if (FilterHookMessage(&msg))
            return true;
        if (!IsRegisteredSpy(this))
            return false;
    }
    if ((this->*pfnEvent)(&msg))
        return true;
    // Membership has to be tested first: reading the flags of a destroyed spy would touch freed
    // memory.
    if (IsRegisteredSpy(this) && (m_dwHookSpyFlags & __EHSEF_POST_FILTERING) != 0)
        return PostFilterHookMessage(&msg);
    return false;
}

bool CExtHookSpy::OnHookMouseWheel(WPARAM wParamMessage, MOUSEHOOKSTRUCTEX* pMHS)
{
    (void)wParamMessage;
    if (!g_PaintManagerHolder.IsWin2000OrLater() || pMHS == nullptr)
        return false;
    MSG msg = {};
    msg.hwnd = pMHS->hwnd;
    msg.message = WM_MOUSEWHEEL;
    // The high word of mouseData is the wheel movement and lands in the high word of wParam, as in
    // a real WM_MOUSEWHEEL; 120 gives 0x00780000. The key-state word stays 0.
    msg.wParam = (WPARAM)(pMHS->mouseData & 0xFFFF0000u);
    msg.lParam = MAKELPARAM(pMHS->pt.x, pMHS->pt.y);
    return RunFilterChain(msg, &CExtHookSpy::OnMouseWheelMessage);
}

bool CExtHookSpy::OnHookMouseMove(HWND hWnd, UINT nFlags, POINT point)
{
    (void)point;
    POINT ptCursor;
    // The point passed in is not used; the current cursor position is read and converted to client
    // coordinates instead.
    if (hWnd == NULL || !::IsWindow(hWnd) || !::GetCursorPos(&ptCursor))
        return false;
    ::ScreenToClient(hWnd, &ptCursor);
    MSG msg = {};
    msg.hwnd = hWnd;
    // Moves over the non-client area are reported with this message as well.
    msg.message = WM_MOUSEMOVE;
    msg.wParam = nFlags;
    msg.lParam = MAKELPARAM(ptCursor.x, ptCursor.y);
    msg.pt = ptCursor;
    return RunFilterChain(msg, &CExtHookSpy::OnMouseMoveMessage);
}

bool CExtHookSpy::OnHookMouseClick(HWND hWnd, UINT nMessage, UINT nFlags, POINT point)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = nMessage;
    msg.wParam = nFlags;
    msg.lParam = MAKELPARAM(point.x, point.y);
    msg.pt = point;
    if (hWnd != NULL)
        ::ScreenToClient(hWnd, &msg.pt);
    return RunFilterChain(msg, &CExtHookSpy::OnMouseClickMessage);
}

bool CExtHookSpy::OnHookKeyboard(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    MSG msg = {};
    // The keyboard hook names no window, so the one with the focus is recorded; it can be null.
    msg.hwnd = ::GetFocus();
    // Bit 15 of the high word is bit 31 of the original lParam, which is set when the key is
    // released.
    msg.message = (nFlags & 0x8000) != 0 ? WM_KEYUP : WM_KEYDOWN;
    msg.wParam = nChar;
    msg.lParam = MAKELPARAM(LOWORD(nRepCnt), nFlags);
    return RunFilterChain(msg, &CExtHookSpy::OnKeyMessage);
}

bool CExtHookSpy::OnHookGetMessage(bool& bCallNextHook, LRESULT& lResult, int nCode, WPARAM wParam, LPARAM lParam)
{
    (void)lResult;
    // Only messages leaving the queue count; one peeked at with PM_NOREMOVE would come round again
    // when it is removed.
    if (nCode != HC_ACTION || wParam != PM_REMOVE || lParam == 0)
        return false;
    // The filters work on the thread's own message, not on a copy, so their changes reach the code
    // that retrieves it.
    if (!RunFilterChain(*reinterpret_cast<MSG*>(lParam), &CExtHookSpy::OnRetrievedMessage))
        return false;
    // Ends the hook chain with the 0 that WalkMessageSpies put in lResult. The thread still
    // receives the message, because this kind of hook can alter a message but not withhold it.
    bCallNextHook = false;
    return true;
}

// Declines without running the filter chain; a spy of this kind has to override the method to see
// anything.
bool CExtHookSpy::OnHookSysMsgFilter(bool&, LRESULT&, int, WPARAM, LPARAM) { return false; }

namespace {

// The message record of a window-procedure hook's structure.
template <class WndProcStruct>
MSG MessageOf(const WndProcStruct& s)
{
    // Both hook structures share these four field names. Time and cursor position are not in them
    // and stay 0.
    MSG msg = {};
    msg.hwnd = s.hwnd;
    msg.message = s.message;
    msg.wParam = s.wParam;
    msg.lParam = s.lParam;
    return msg;
}

} // namespace

bool CExtHookSpy::OnHookCallWndProc(bool&, LRESULT&, int nCode, bool, CWPSTRUCT* pCWPS)
{
    if (nCode != HC_ACTION || pCWPS == nullptr)
        return false;
    // The filters get a copy, so changing it does not affect the message being sent. The next-hook
    // flag stays true, so handling stops the other spies but not the next hook.
    MSG msg = MessageOf(*pCWPS);
    return RunFilterChain(msg, &CExtHookSpy::OnCallWndProcMessage);
}

bool CExtHookSpy::OnHookCallWndProcRet(bool&, LRESULT&, int nCode, bool, CWPRETSTRUCT* pCWPRS)
{
    if (nCode != HC_ACTION || pCWPRS == nullptr)
        return false;
    // The window procedure's result is not carried into the MSG; a spy that needs it must override
    // this method and read the structure.
    MSG msg = MessageOf(*pCWPRS);
    return RunFilterChain(msg, &CExtHookSpy::OnCallWndProcRetMessage);
}
