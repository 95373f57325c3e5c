// The window procedure of framework windows and the dispatch of window
// messages through message maps.
#include "AfxWnd.h"
#include "AfxException.h"
#include "AfxThreadState.h"

namespace {

// What a window procedure answers when a handler threw: creation fails,
// everything else reads as "nothing done".
LRESULT ResultAfterException(UINT nMsg)
{
    // Answering WM_CREATE with -1 makes the system destroy the window and CreateWindowEx return
    // NULL, whereas 0 would let creation go on.
    if (nMsg == WM_CREATE)
        return -1;
    return 0; // FALSE for WM_NCCREATE
}

} // namespace

WNDPROC AFXAPI AfxGetAfxWndProc() { return &AfxWndProc; }

// Entry point for messages of windows bound to a CWnd. The object is looked up in the permanent
// map; a handle with no object, as before Attach or after Detach, goes to the system default.
// Otherwise the message passes through AfxCallWndProc to the object's WindowProc, then OnWndMsg
// and the message maps.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Lets other code recognise framework windows.
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL || pWnd->m_hWnd != hWnd)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// Runs one message on pWnd while it is recorded in the thread state, where Default,
// GetCurrentMessage and the reflection helpers read it. pWnd must not be NULL.
LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Handlers often send further messages, which re-enter this function on the same thread.
    // Without this copy, and its return at the end, a Default call made after a nested SendMessage
    // would forward the inner message instead of the outer one.
    const MSG saved = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;

    LRESULT lResult;
    // Nothing may unwind through the Win32 frames that called us.
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        TRACE(_T("Exception in the handler of message 0x%04X\n"), nMsg);
        e->Delete();
        lResult = ResultAfterException(nMsg);
    } catch (...) {
        TRACE(_T("Exception in the handler of message 0x%04X\n"), nMsg);
        lResult = ResultAfterException(nMsg);
    }
    pState->m_lastSentMsg = saved;
    return lResult;
}

// ---- the creation hook ----

namespace {

// Windows the system creates on its own while a thread creates its first
// window (input method windows) must not take the pending object.
bool IsSystemHelperWindow(HWND hWnd)
{
    wchar_t name[32] = {};
    ::GetClassNameW(hWnd, name, _countof(name));
    return lstrcmpiW(name, L"IME") == 0 || _wcsnicmp(name, L"MSCTFIME", 8) == 0;
}

// Makes pWnd the object of the new window: permanent map, then our procedure
// in front of the class's. False when that failed (nothing is left bound).
bool BindNewWindow(CWnd* pWnd, HWND hWnd)
{
    try {
        if (!pWnd->Attach(hWnd))
            return false;
        pWnd->PreSubclassWindow();
        WNDPROC* ppfnSuper = pWnd->GetSuperWndProcAddr();
        WNDPROC pfnOld = (WNDPROC)::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
        // If the class already uses AfxWndProc, storing it as the super procedure would make
        // DefWindowProc call back into AfxWndProc for the same message without end.
        if (pfnOld != &AfxWndProc)
            *ppfnSuper = pfnOld;
        return true;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    if (pWnd->m_hWnd == hWnd)
        pWnd->Detach();
    return false;
}

// Runs inside CreateWindowEx, before the new window is sent WM_NCCREATE and WM_CREATE, so those
// two already reach the object's message maps.
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (code == HCBT_CREATEWND && pState->m_pWndInit != NULL) {
        HWND hWnd = (HWND)wParam;
        if (!IsSystemHelperWindow(hWnd)) {
            CWnd* pWndInit = pState->m_pWndInit;
            // Cleared before binding so that the object serves one window: a window created from
            // PreSubclassWindow, or a child created later from WM_CREATE, must not take the same
            // object.
            pState->m_pWndInit = NULL;
            if (!BindNewWindow(pWndInit, hWnd)) {
                // The creation fails rather than leave a window whose
                // messages miss its object; the object stays pending, so
                // the creator sees it never got its window.
                pState->m_pWndInit = pWndInit;
                // For HCBT_CREATEWND a nonzero answer makes the system destroy the window and the
                // creation call return NULL.
                return 1;
            }
        }
    }
    return ::CallNextHookEx(pState->m_hHookOldCbtFilter, code, wParam, lParam);
}

} // namespace

// Arms the hook for the next window this thread creates. Call it just before CreateWindowEx and
// pair it with AfxUnhookWindowCreate, whose result says whether a window took pWnd.
void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hHookOldCbtFilter == NULL) {
        pState->m_hHookOldCbtFilter = ::SetWindowsHookExW(WH_CBT, &CbtFilterHook, NULL, ::GetCurrentThreadId());
        if (pState->m_hHookOldCbtFilter == NULL)
            AfxThrowMemoryException();
    }
    // Set last, so a failed hook installation throws without leaving pWnd pending.
    pState->m_pWndInit = pWnd;
}

// Removes the hook and reports on the creation: an object still pending means no window was bound
// to it, and the answer is FALSE. A call with neither hook nor pending object returns TRUE.
BOOL AFXAPI AfxUnhookWindowCreate()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hHookOldCbtFilter != NULL) {
        ::UnhookWindowsHookEx(pState->m_hHookOldCbtFilter);
        pState->m_hHookOldCbtFilter = NULL;
    }
    if (pState->m_pWndInit != NULL) {
        pState->m_pWndInit = NULL;
        return FALSE;
    }
    return TRUE;
}

// ---- dispatch through the maps ----

LRESULT AFXAPI AfxInvokeWndMsgEntry(CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry, UINT nMsg, WPARAM wParam,
                                    LPARAM lParam)
{
    const AFX_PMSG pfn = pEntry->pfn;
    // In a registered-message entry nSig holds the address of the UINT with the message number, as
    // AfxDispatchWndMsg reads it, so this test must come before the switch on nSig.
    if (pEntry->nMessage == AFX_REGISTERED_MESSAGE_MARKER)
        return AfxCallMsgHandler<LRESULT, CWnd, WPARAM, LPARAM>(pWnd, pfn, wParam, lParam);

    const UINT lo = LOWORD(lParam), hi = HIWORD(lParam);
    switch (pEntry->nSig) {
    case AfxSig_lwl:
        return AfxCallMsgHandler<LRESULT, CWnd, WPARAM, LPARAM>(pWnd, pfn, wParam, lParam);
    case AfxSig_vwl:
        AfxCallMsgHandler<void, CWnd, WPARAM, LPARAM>(pWnd, pfn, wParam, lParam);
        return 0;
    case AfxSig_vv:
        AfxCallMsgHandler<void, CWnd>(pWnd, pfn);
        return 0;
    case AfxSig_bv:
        return AfxCallMsgHandler<BOOL, CWnd>(pWnd, pfn);
    case AfxSig_uv:
        return AfxCallMsgHandler<UINT, CWnd>(pWnd, pfn);
    case AfxSig_is:
        return AfxCallMsgHandler<int, CWnd, void*>(pWnd, pfn, (void*)lParam);
    case AfxSig_vs:
        AfxCallMsgHandler<void, CWnd, void*>(pWnd, pfn, (void*)lParam);
        return 0;
    case AfxSig_vwii:
        // The halves stay unsigned here: a width of 40000 arrives as 40000, where the cast through
        // short in AfxSig_vii would give -25536.
        AfxCallMsgHandler<void, CWnd, UINT, int, int>(pWnd, pfn, (UINT)wParam, (int)lo, (int)hi);
        return 0;
    case AfxSig_vii:
        // Coordinates can be negative, so each half is sign-extended: 0xFFF6 arrives as -10 and
        // not as 65526.
        AfxCallMsgHandler<void, CWnd, int, int>(pWnd, pfn, (int)(short)lo, (int)(short)hi);
        return 0;
    case AfxSig_vbu:
        AfxCallMsgHandler<void, CWnd, BOOL, UINT>(pWnd, pfn, (BOOL)wParam, (UINT)lParam);
        return 0;
    case AfxSig_vb:
        AfxCallMsgHandler<void, CWnd, BOOL>(pWnd, pfn, (BOOL)wParam);
        return 0;
    case AfxSig_bb:
        return AfxCallMsgHandler<BOOL, CWnd, BOOL>(pWnd, pfn, (BOOL)wParam);
    case AfxSig_vbh:
        AfxCallMsgHandler<void, CWnd, BOOL, DWORD>(pWnd, pfn, (BOOL)wParam, (DWORD)lParam);
        return 0;
    case AfxSig_vwWb:
        AfxCallMsgHandler<void, CWnd, UINT, CWnd*, BOOL>(pWnd, pfn, (UINT)LOWORD(wParam),
                                                          CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam));
        return 0;
    case AfxSig_iWww:
        return AfxCallMsgHandler<int, CWnd, CWnd*, UINT, UINT>(pWnd, pfn, CWnd::FromHandle((HWND)wParam), lo, hi);
    case AfxSig_bWww:
        return AfxCallMsgHandler<BOOL, CWnd, CWnd*, UINT, UINT>(pWnd, pfn, CWnd::FromHandle((HWND)wParam), lo, hi);
    case AfxSig_vbs:
        AfxCallMsgHandler<void, CWnd, BOOL, void*>(pWnd, pfn, (BOOL)wParam, (void*)lParam);
        return 0;
    case AfxSig_lp:
        return AfxCallMsgHandler<LRESULT, CWnd, CPoint>(pWnd, pfn, CPoint(lParam));
    case AfxSig_vwp:
        AfxCallMsgHandler<void, CWnd, UINT, CPoint>(pWnd, pfn, (UINT)wParam, CPoint(lParam));
        return 0;
    case AfxSig_bwsp:
        // The high word is signed: one wheel notch towards the user is 0xFF88, which becomes -120.
        return AfxCallMsgHandler<BOOL, CWnd, UINT, short, CPoint>(pWnd, pfn, (UINT)LOWORD(wParam),
                                                                   (short)HIWORD(wParam), CPoint(lParam));
    case AfxSig_vwww:
        AfxCallMsgHandler<void, CWnd, UINT, UINT, UINT>(pWnd, pfn, (UINT)wParam, lo, hi);
        return 0;
    case AfxSig_vW:
        AfxCallMsgHandler<void, CWnd, CWnd*>(pWnd, pfn, CWnd::FromHandle((HWND)wParam));
        return 0;
    case AfxSig_vWl:
        AfxCallMsgHandler<void, CWnd, CWnd*>(pWnd, pfn, CWnd::FromHandle((HWND)lParam));
        return 0;
    case AfxSig_vWp:
        AfxCallMsgHandler<void, CWnd, CWnd*, CPoint>(pWnd, pfn, CWnd::FromHandle((HWND)wParam), CPoint(lParam));
        return 0;
    case AfxSig_vt:
        AfxCallMsgHandler<void, CWnd, UINT_PTR>(pWnd, pfn, (UINT_PTR)wParam);
        return 0;
    case AfxSig_vws:
        AfxCallMsgHandler<void, CWnd, UINT, LPCTSTR>(pWnd, pfn, (UINT)wParam, (LPCTSTR)lParam);
        return 0;
    case AfxSig_vwl_u:
        AfxCallMsgHandler<void, CWnd, UINT, LPARAM>(pWnd, pfn, (UINT)wParam, lParam);
        return 0;
    case AfxSig_bwl:
        return AfxCallMsgHandler<BOOL, CWnd, UINT, DWORD_PTR>(pWnd, pfn, (UINT)wParam, (DWORD_PTR)lParam);
    case AfxSig_vwwX:
        // A scroll bar control's object, or NULL for the window's own bars.
        AfxCallMsgHandler<void, CWnd, UINT, UINT, CScrollBar*>(
            pWnd, pfn, (UINT)LOWORD(wParam), (UINT)HIWORD(wParam),
            reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam)));
        return 0;
    case AfxSig_vww:
        AfxCallMsgHandler<void, CWnd, UINT, UINT>(pWnd, pfn, (UINT)LOWORD(wParam), (UINT)HIWORD(wParam));
        return 0;
    case AfxSig_vwwh:
        AfxCallMsgHandler<void, CWnd, UINT, UINT, HMENU>(pWnd, pfn, (UINT)LOWORD(wParam), (UINT)HIWORD(wParam),
                                                          (HMENU)lParam);
        return 0;
    case AfxSig_vwW:
        AfxCallMsgHandler<void, CWnd, UINT, CWnd*>(pWnd, pfn, (UINT)wParam, CWnd::FromHandle((HWND)lParam));
        return 0;
    case AfxSig_vis:
        AfxCallMsgHandler<void, CWnd, int, void*>(pWnd, pfn, (int)wParam, (void*)lParam);
        return 0;
    case AfxSig_iis:
        return AfxCallMsgHandler<int, CWnd, int, void*>(pWnd, pfn, (int)wParam, (void*)lParam);
    default:
        // Signatures with device contexts and menus are handled there; one unknown to both
        // switches ends with 0.
        return AfxInvokeGdiWndMsgEntry(pWnd, pEntry, nMsg, wParam, lParam);
    }
}

// Calls the entry's handler directly, without looking at nSig; the caller must make sure it takes
// no arguments and returns nothing.
void AFXAPI AfxInvokeOnPaint(CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry)
{
    AfxCallMsgHandler<void, CWnd>(pWnd, pEntry->pfn);
}

// Hands over the caller's CDC object itself, where the route through AfxSig_bD would look one up
// from the handle in wParam.
BOOL AFXAPI AfxInvokeOnEraseBkgnd(CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry, CDC* pDC)
{
    return AfxCallMsgHandler<BOOL, CWnd, CDC*>(pWnd, pEntry->pfn, pDC);
}

// Searches the map pMap first, then its base maps in turn, and stops at the first entry found, so
// a base class's handler for the same message is not called from here. TRUE means an entry was
// run, whatever its handler answered; on FALSE *pResult is left alone.
BOOL AFXAPI AfxDispatchWndMsg(CWnd* pWnd, const AFX_MSGMAP* pMap, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT* pResult)
{
    for (; pMap != NULL; pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
        const AFX_MSGMAP_ENTRY* pEntry = NULL;
        if (message < AFX_REGISTERED_MESSAGE_MARKER) {
            pEntry = AfxFindMessageEntry(pMap->lpEntries, message, 0, 0);
        } else {
            // Registered messages: the number is read now, not at static init.
            for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p) {
                // The marker test guards the dereference: in other entries nSig is a plain
                // signature code and not an address.
                if (p->nMessage == AFX_REGISTERED_MESSAGE_MARKER && *(const UINT*)p->nSig == message) {
                    pEntry = p;
                    break;
                }
            }
        }
        if (pEntry != NULL) {
            *pResult = AfxInvokeWndMsgEntry(pWnd, pEntry, message, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

// ---- CWnd's part ----

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // m_pfnSuper is the procedure BindNewWindow replaced, for instance a system control's own. It
    // must go through CallWindowProcW, as the value may be a handle for ANSI/Unicode conversion
    // and not a plain address.
    if (m_pfnSuper != NULL)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Gives the message being handled to the default procedure with its recorded parameters, so
// changes a handler made to its own arguments have no effect.
LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// Time and position are filled in here because AfxCallWndProc sets only the first four fields. The
// result points into the thread state, so copy it if it is needed after other messages have been
// sent.
const MSG* PASCAL CWnd::GetCurrentMessage()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_lastSentMsg.time = ::GetMessageTime();
    const DWORD pos = ::GetMessagePos();
    // Screen coordinates are negative on a monitor left of or above the primary one, hence the
    // sign extension.
    pState->m_lastSentMsg.pt.x = (short)LOWORD(pos);
    pState->m_lastSentMsg.pt.y = (short)HIWORD(pos);
    return &pState->m_lastSentMsg;
}

// Chooses the route for one message: commands and notifications go to OnCommand and OnNotify,
// colour messages through a two-step lookup, and the rest through the maps and then, if no entry
// takes them, to the child control they concern. FALSE tells WindowProc to run the default
// procedure.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled;
    if (message == WM_COMMAND) {
        bHandled = OnCommand(wParam, lParam);
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        // OnNotify reads the header without a check of its own, so a NULL header or sender must
        // stop here.
        bHandled = pNMHDR != NULL && pNMHDR->hwndFrom != NULL && OnNotify(wParam, lParam, &lResult);
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // An entry for the exact colour message first; otherwise all colour
        // messages meet in one WM_CTLCOLOR entry.
        bHandled = AfxDispatchWndMsg(this, GetMessageMap(), message, wParam, lParam, &lResult) ||
                   AfxDispatchCtlColor(this, message, wParam, lParam, &lResult);
    } else {
        bHandled = AfxDispatchWndMsg(this, GetMessageMap(), message, wParam, lParam, &lResult);
        if (!bHandled)
            bHandled = ReflectFromParent(message, wParam, lParam, &lResult);
    }
    if (bHandled && pResult != NULL)
        *pResult = lResult;
    return bHandled;
}
