// Animation sites: the client list, one timer per step interval, the ticks
// and the hook sink that takes the site window's animation timers.
#include "ExtAnimation.h"
#include "ExtDWM.h"
#include "AfxModule.h"

#include <vector>

// Timer ticks come in here: messages of the site's window are offered to OnAnimationHookMessage,
// and those it takes go no further. The rest go on to the base sink, including the destroy
// messages after the site has been told.
bool CExtAnimationSite::AnimationHookSink::DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage,
                                                                 WPARAM& wParam, LPARAM& lParam)
{
    // The hook can be entered while another module's MFC state is current, so the application's
    // state is set for the duration of the call.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    if (m_pAS != NULL && hWndHooked == m_pAS->GetAnimationSiteWindow()) {
        if (nMessage == WM_DESTROY || nMessage == WM_NCDESTROY) {
            CExtAnimationSite* pAS = m_pAS;
            // Detach clears the pointer and calls OnAnimationWindowUnhooked. As the pointer is put
            // back, WM_NCDESTROY can bring a second call after WM_DESTROY, so overrides must bear
            // being called twice.
            Detach();
            m_pAS = pAS; // the site pointer stays
        } else if (m_pAS->OnAnimationHookMessage(lResult, hWndHooked, nMessage, wParam, lParam)) {
            return true;
        }
    }
    return CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
}

// With bHook false nothing is hooked, yet the site is still notified, and the result tells whether
// the window was hooked before. Without a site or a window it fails with no notification.
bool CExtAnimationSite::AnimationHookSink::Attach(bool bHook)
{
    if (m_pAS == NULL)
        return false;
    HWND hWnd = m_pAS->GetAnimationSiteWindow();
    if (hWnd == NULL)
        return false;
    m_nFlags = bHook ? (m_nFlags | 0x01) : (m_nFlags & ~0x01);
    if (bHook)
        HookWindow(hWnd, false, false);
    m_pAS->OnAnimationWindowHooked();
    return IsHookedWindow(hWnd);
}

void CExtAnimationSite::AnimationHookSink::Detach()
{
    if (m_pAS == NULL)
        return;
    CExtAnimationSite* pAS = m_pAS;
    // Cleared before the callback, so that a Detach called from the override returns at once.
    m_pAS = NULL;
    pAS->OnAnimationWindowUnhooked();
}

// Setting the same site again does nothing, not even a new hook. A null site just detaches, as
// Attach then returns false.
void CExtAnimationSite::AnimationHookSink::SetSite(CExtAnimationSite* pAS, bool bHook)
{
    if (pAS == m_pAS)
        return;
    Detach();
    m_pAS = pAS;
    Attach(bHook);
}

// The window is not hooked here, because GetAnimationSiteWindow has no override yet during this
// constructor; HookAnimationWindow has to be called once the window exists.
CExtAnimationSite::CExtAnimationSite(bool bAsEnabled) : m_mapTimers(10), m_nAsFlags(bAsEnabled ? 0x01 : 0x00)
{
    AttachToPaintManager();
}

CExtAnimationSite::~CExtAnimationSite()
{
    DetachFromPaintManager();
    // Overrides of OnAnimationWindowUnhooked are gone at this point, so this class's empty version
    // is the one that runs.
    UnhookAnimationWindow();
    // The window's class is gone by now: the clients are let go without
    // asking for the window, and none keeps a pointer to this site.
    while (GetAnimationClientCount() > 0)
        ForgetAnimationClient(m_arrAnimationClients[0]);
    m_mapTimers.RemoveAll();
}

// Unlike RemoveAnimationClients this stops nothing: no timer is killed, no area invalidated and no
// step finished. It does clear the client's site pointer, so the client's destructor will not call
// back.
void CExtAnimationSite::ForgetAnimationClient(CExtAnimationClient* pAC)
{
    const INT nIndex = FindAnimationClient(pAC);
    if (nIndex >= 0)
        m_arrAnimationClients.RemoveAt(nIndex);
    m_mapRunningClients.RemoveKey(pAC);
    // A client that has since moved to another site keeps its new pointer.
    if (pAC->m_pAcAS == this)
        pAC->m_pAcAS = NULL;
}

// Changes the flag only; fades already running go on to their end.
void CExtAnimationSite::EnableAnimation(bool bOn)
{
    m_nAsFlags = bOn ? (m_nAsFlags | 0x01) : (m_nAsFlags & ~0x01);
}

CExtAnimationClient* CExtAnimationSite::GetAnimationClient(INT nIndex)
{
    if (nIndex < 0 || nIndex >= GetAnimationClientCount())
        return NULL;
    return m_arrAnimationClients[nIndex];
}

// An index equal to the count appends. The client's own site pointer is not set here: its
// constructor and SetAnimationSite do that, and without it IsHeldBySite stays false and the client
// cannot start.
bool CExtAnimationSite::InsertAnimationClient(INT nIndex, CExtAnimationClient* pAC)
{
    if (pAC == NULL || nIndex < 0 || nIndex > GetAnimationClientCount() || FindAnimationClient(pAC) >= 0)
        return false;
    m_arrAnimationClients.InsertAt(nIndex, pAC);
    return true;
}

INT CExtAnimationSite::FindAnimationClient(const CExtAnimationClient* pAC) const
{
    if (pAC == NULL)
        return -1;
    for (INT i = 0; i < (INT)m_arrAnimationClients.GetSize(); i++)
        if (m_arrAnimationClients[i] == pAC)
            return i;
    return -1;
}

INT CExtAnimationSite::RemoveAnimationClients(INT nIndex, INT nCount, bool bDelete)
{
    const INT nTotal = GetAnimationClientCount();
    if (nCount == 0 || nIndex < 0 || nIndex >= nTotal)
        return 0;
    // A negative count means up to the end, and a larger one is cut: with 5 clients, index 3 and
    // count 10, two are removed.
    if (nCount < 0 || nIndex + nCount > nTotal)
        nCount = nTotal - nIndex;
    // The pointers are copied because they are needed after the array has let them go.
    std::vector<CExtAnimationClient*> removed;
    for (INT i = 0; i < nCount; i++)
        removed.push_back(m_arrAnimationClients[nIndex + i]);
    for (CExtAnimationClient* pAC : removed)
        StopClientAnimation(pAC);
    m_arrAnimationClients.RemoveAt(nIndex, nCount);
    // Deletion comes after the removal from the list, since a client's destructor asks its site to
    // remove it again; by then it is not found and that call does nothing.
    for (CExtAnimationClient* pAC : removed)
        if (bDelete)
            delete pAC;
    return nCount;
}

bool CExtAnimationSite::RemoveAnimationClient(CExtAnimationClient* pAC, bool bDelete)
{
    const INT nIndex = FindAnimationClient(pAC);
    return nIndex >= 0 && RemoveAnimationClients(nIndex, 1, bDelete) == 1;
}

WORD CExtAnimationSite::GetClientTimerId(const CExtAnimationClient* pAC) const
{
    WORD nTimerID = 0;
    return m_mapRunningClients.Lookup(const_cast<CExtAnimationClient*>(pAC), nTimerID) ? nTimerID : 0;
}

// Puts the client on the timer of its interval and creates that timer if no other client has it. A
// client that joins a running timer may get its first tick sooner than a full interval.
bool CExtAnimationSite::StartClientTimer(CExtAnimationClient* pAC, INT eAPT)
{
    if (pAC == NULL)
        return false;
    // Must come before the new event is set: the stop finds the old timer's entry through the
    // interval of the old event.
    StopClientAnimation(pAC);
    pAC->SetAnimationEvent(eAPT);
    HWND hWnd = GetAnimationSiteWindow();
    if (hWnd == NULL)
        return false;
    // Intervals are keyed as 16-bit values, so they must not exceed 65535 ms.
    const WORD nElapse = (WORD)pAC->GetAnimationElapseFor(eAPT);
    WORD nTimerID = 0;
    if (!m_mapTimers.Lookup(nElapse, nTimerID)) {
        // The lowest id no interval uses.
        UINT nCandidate = GetFirstAnimationTimerId();
        // If 40 ms holds 8700, a new interval of 20 ms gets 8701; once 8700 is released, the next
        // new interval takes it again. With the range used up the start fails and the client stays
        // stopped.
        for (;; nCandidate++) {
            if (nCandidate > GetLastAnimationTimerId())
                return false;
            bool bUsed = false;
            POSITION pos = m_mapTimers.GetStartPosition();
            while (pos != NULL && !bUsed) {
                WORD nKey = 0, nValue = 0;
                m_mapTimers.GetNextAssoc(pos, nKey, nValue);
                bUsed = nValue == nCandidate;
            }
            if (!bUsed)
                break;
        }
        nTimerID = (WORD)nCandidate;
        m_mapTimers.SetAt(nElapse, nTimerID);
        ::SetTimer(hWnd, nTimerID, nElapse, NULL);
    }
    m_mapRunningClients.SetAt(pAC, nTimerID);
    pAC->RewindAnimation(eAPT);
    return true;
}

// Takes the client off its timer, repaints its area so that the last blend disappears, and marks
// the fade as finished. A client that is not running is left untouched, its step included.
void CExtAnimationSite::StopClientAnimation(CExtAnimationClient* pAC)
{
    WORD nTimerID = 0;
    if (pAC == NULL || !m_mapRunningClients.Lookup(pAC, nTimerID))
        return;
    // The client goes first, so the search below finds only others that use the same timer.
    m_mapRunningClients.RemoveKey(pAC);
    bool bShared = false;
    POSITION pos = m_mapRunningClients.GetStartPosition();
    while (pos != NULL && !bShared) {
        CExtAnimationClient* pOther = NULL;
        WORD nOtherID = 0;
        m_mapRunningClients.GetNextAssoc(pos, pOther, nOtherID);
        bShared = nOtherID == nTimerID;
    }
    HWND hWnd = GetAnimationSiteWindow();
    if (!bShared) {
        // The entry is found through the interval, which is read afresh, so a client's interval
        // and event must not change while it runs.
        m_mapTimers.RemoveKey((WORD)pAC->GetAnimationElapseFor(pAC->GetAnimationEvent()));
        if (hWnd != NULL)
            ::KillTimer(hWnd, nTimerID);
    }
    if (hWnd != NULL) {
        const CRect rc = pAC->GetAnimationRect();
        ::InvalidateRect(hWnd, &rc, TRUE);
    }
    pAC->FinishAnimation(pAC->GetAnimationEvent());
    // Reported last, when both maps and the client's step are already up to date.
    if (!bShared)
        OnAnimationTimerKilled(nTimerID);
}

bool CExtAnimationSite::OnAnimationHookMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam,
                                               LPARAM& lParam)
{
    (void)lParam;
    // Timers with ids that are not in the map are left for the window itself.
    if (nMessage != WM_TIMER || hWnd != GetAnimationSiteWindow() || !OnAnimationTimer((UINT)wParam))
        return false;
    lResult = 0;
    return true;
}

// Advances the clients on this timer by one step. With 5 steps of 40 ms, ticks 1 to 4 each
// invalidate the area, and the fifth brings the step to 5 and stops the client, after about 200
// ms.
bool CExtAnimationSite::OnAnimationTimer(UINT nTimerID)
{
    if (GetAnimationSiteWindow() == NULL)
        return false;
    bool bOurs = false;
    POSITION pos = m_mapTimers.GetStartPosition();
    while (pos != NULL && !bOurs) {
        WORD nKey = 0, nValue = 0;
        m_mapTimers.GetNextAssoc(pos, nKey, nValue);
        bOurs = nValue == (WORD)nTimerID;
    }
    if (!bOurs)
        return false;
    int nInvalidated = 0;
    // Going from the end keeps the remaining indexes valid if a client leaves the list while it is
    // being stopped.
    for (INT i = GetAnimationClientCount() - 1; i >= 0; i--) {
        CExtAnimationClient* pAC = GetAnimationClient(i);
        const WORD nClientTimer = GetClientTimerId(pAC);
        if (nClientTimer == 0)
            continue;
        const INT eAPT = pAC->GetAnimationEvent();
        // A client that no longer counts as running, for instance disabled or without images,
        // falls through to the stop whichever timer ticked.
        if (pAC->IsAnimationRunning(eAPT)) {
            if (nClientTimer != (WORD)nTimerID)
                continue;
            pAC->SetAnimationStep(pAC->GetAnimationStep() + 1);
            // The counter lets 11 clients go on in one tick; a further one that is due is stopped
            // and goes straight to its final look.
            if (pAC->IsAnimationRunning(eAPT) && nInvalidated <= 10) {
                pAC->InvalidateAnimationArea();
                nInvalidated++;
                continue;
            }
        }
        StopClientAnimation(pAC);
    }
    return true;
}

// An earlier site is detached first. Without a window the sink is left with no site, so the call
// has to be repeated when the window exists.
bool CExtAnimationSite::HookAnimationWindow(bool bHook)
{
    m_sink.Detach();
    if (GetAnimationSiteWindow() == NULL)
        return false;
    m_sink.m_pAS = this;
    return m_sink.Attach(bHook);
}

void CExtAnimationSite::UnhookAnimationWindow()
{
    m_sink.Detach();
}

// Lets a fade move on while the caller keeps the thread busy: waiting timer messages are
// dispatched first, then mouse moves and button messages. They go straight to the window procedure
// without pre-translation.
void CExtAnimationSite::DispatchPendingAnimation()
{
    if (!IsAnimationEnabled())
        return;
    HWND hWnd = GetAnimationSiteWindow();
    if (hWnd == NULL)
        return;
    bool bDispatched = false;
    MSG msg;
    while (::PeekMessageW(&msg, hWnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        ::DispatchMessageW(&msg);
        bDispatched = true;
    }
    while (::PeekMessageW(&msg, hWnd, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
        ::DispatchMessageW(&msg);
        bDispatched = true;
    }
    // Ticks only invalidate, so the new frames become visible when the paint messages are handled
    // too.
    if (bDispatched)
        DispatchPendingPaintMessages();
}

// Images drawn under the former paint manager must not fade into the new look, so each client is
// stopped and loses both.
void CExtAnimationSite::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    for (INT i = 0; i < GetAnimationClientCount(); i++) {
        CExtAnimationClient* pAC = GetAnimationClient(i);
        StopClientAnimation(pAC);
        pAC->GetAnimationImage(false).Empty();
        pAC->GetAnimationImage(true).Empty();
    }
    CExtPmBridge::OnPaintManagerChanged(pGlobalPM);
}

CExtAnimationSingleton::CExtAnimationSingleton(bool bAsEnabled, INT nAcStepNumber, INT nAcStepCount,
                                               INT nAcTimerElapse, const RECT* pAcRcAnimationTarget)
    : CExtAnimationSite(bAsEnabled),
      CExtAnimationClient(NULL, bAsEnabled, false, nAcStepNumber, nAcStepCount, nAcTimerElapse, pAcRcAnimationTarget)
{
    // The client base was built without a site, and adding a client does not set its pointer, so
    // it is set here before the object is listed.
    m_pAcAS = this;
    AddAnimationClient(this);
}

CExtAnimationSingleton::~CExtAnimationSingleton()
{
    // The client base is destroyed before the site base and would ask its site to remove it. For a
    // running client that leads to GetAnimationSiteWindow, whose override is already gone;
    // clearing the pointer here prevents the call.
    ForgetAnimationClient(this);
}
