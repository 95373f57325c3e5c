// CWinThread: start-up of UI threads, the message loop with its idle rules,
// and thread messages routed through the thread's message map.
#include "AfxWinThread.h"
#include "AfxWinApp.h"
#include "AfxThreadState.h"
#include "AfxHandleMap.h"
#include "AfxWinConst.h"
#include "AfxWindowList.h"
#include "AfxFrameWnd.h"
#include <process.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
// The system's caret-blink timer message.
const UINT kSystemTimerMessage = 0x0118;

BOOL IsIdleMessageByDefault(MSG* pMsg);

// Handed to a new thread; lives on the creator's stack until hStarted.
struct ThreadStartup {
    CWinThread* pThread;
    HANDLE hStarted;
    HANDLE hGo;
};

// Frees an exception that reached the thread's start routine.
void DiscardException(CException* e)
{
    if (e != NULL)
        e->Delete();
}

int RunThread(CWinThread* pThread)
{
    if (pThread->m_pfnThreadProc != NULL)
        return (int)pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    if (pThread->InitInstance())
        return pThread->Run();
    return pThread->ExitInstance();
}
}  // namespace

unsigned __stdcall AfxThreadEntry(void* pParam)
{
    ThreadStartup* pStartup = (ThreadStartup*)pParam;
    CWinThread* pThread = pStartup->pThread;
    HANDLE hGo = pStartup->hGo;
    AfxGetThreadState()->m_pCurrentWinThread = pThread;
    // Creates the message queue, so the creator may post at once.
    MSG msg;
    ::PeekMessageW(&msg, NULL, WM_USER, WM_USER, PM_NOREMOVE);
    ::SetEvent(pStartup->hStarted);
    // pStartup is gone from here on.
    ::WaitForSingleObject(hGo, INFINITE);
    ::CloseHandle(hGo);

    // An exception must not leave through the thread's start routine.
    int nResult = -1;
    try {
        nResult = RunThread(pThread);
    } catch (CException* e) {
        DiscardException(e);
    } catch (...) {
    }
    AfxGetThreadState()->m_pCurrentWinThread = NULL;
    try {
        pThread->Delete();
    } catch (CException* e) {
        DiscardException(e);
    } catch (...) {
    }
    AfxDeleteTempMaps();
    return (unsigned)nResult;
}

CWinThread::CWinThread()
{
    CommonConstruct();
}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
{
    CommonConstruct();
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

void CWinThread::CommonConstruct()
{
    m_pMainWnd = NULL;
    m_pActiveWnd = NULL;
    m_bAutoDelete = TRUE;
    m_hThread = NULL;
    m_nThreadID = 0;
    m_pfnThreadProc = NULL;
    m_pThreadParams = NULL;
}

CWinThread::~CWinThread()
{
    AfxWindowListDrop(this);
    if (m_hThread != NULL && m_hThread != ::GetCurrentThread())
        ::CloseHandle(m_hThread);
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pCurrentWinThread == this)
        pState->m_pCurrentWinThread = NULL;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    ThreadStartup startup = {this, ::CreateEventW(NULL, TRUE, FALSE, NULL), ::CreateEventW(NULL, TRUE, FALSE, NULL)};
    if (startup.hStarted == NULL || startup.hGo == NULL) {
        if (startup.hStarted != NULL)
            ::CloseHandle(startup.hStarted);
        if (startup.hGo != NULL)
            ::CloseHandle(startup.hGo);
        return FALSE;
    }
    unsigned nThreadID = 0;
    m_hThread = (HANDLE)_beginthreadex(lpSecurityAttrs, nStackSize, &AfxThreadEntry, &startup, 0, &nThreadID);
    if (m_hThread == NULL) {
        ::CloseHandle(startup.hStarted);
        ::CloseHandle(startup.hGo);
        return FALSE;
    }
    m_nThreadID = nThreadID;
    ::WaitForSingleObject(startup.hStarted, INFINITE);
    ::CloseHandle(startup.hStarted);
    // A suspended start stops the thread before it runs any of its own code.
    if (dwCreateFlags & CREATE_SUSPENDED)
        ::SuspendThread(m_hThread);
    ::SetEvent(startup.hGo);
    return TRUE;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != NULL)
        return m_pActiveWnd;
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance()
{
    return (int)AfxGetThreadState()->m_msgCur.wParam;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

int CWinThread::Run()
{
    MSG& msgCur = AfxGetThreadState()->m_msgCur;
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessageW(&msgCur, NULL, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&msgCur, NULL, 0, 0, PM_NOREMOVE));
    }
}

namespace {
// One step of a message pump: FALSE on WM_QUIT, else the message goes to
// preTranslate and, unless that consumed it, is dispatched.
template <class TPreTranslate>
BOOL GetAndDispatchMessage(TPreTranslate preTranslate)
{
    MSG& msg = AfxGetThreadState()->m_msgCur;
    if (!::GetMessageW(&msg, NULL, 0, 0))
        return FALSE;
    if (msg.message != WM_KICKIDLE && !preTranslate(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}
}  // namespace

BOOL CWinThread::PumpMessage()
{
    return GetAndDispatchMessage([this](MSG* pMsg) { return PreTranslateMessage(pMsg); });
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == NULL && DispatchThreadMessageEx(pMsg))
        return TRUE;
    CWnd* pMainWnd = AfxGetMainWnd();
    return CWnd::WalkPreTranslateTree(pMainWnd != NULL ? pMainWnd->m_hWnd : NULL, pMsg);
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) { return IsIdleMessageByDefault(pMsg); }

BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg)
{
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL ? pThread->IsIdleMessage(pMsg) : IsIdleMessageByDefault(pMsg);
}

namespace {
BOOL IsIdleMessageByDefault(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        AFX_THREAD_STATE* pState = AfxGetThreadState();
        if (pState->m_ptCursorLast == pMsg->pt && pMsg->message == pState->m_nMsgLast)
            return FALSE;
        pState->m_ptCursorLast = pMsg->pt;
        pState->m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != kSystemTimerMessage;
}
}  // namespace

namespace {
// The window and its permanent descendants update their command UI. With
// bEvenHidden a hidden window is updated too (a frame about to be shown).
void SendIdleUpdate(CWnd* pWnd, BOOL bEvenHidden = FALSE)
{
    HWND hWnd = pWnd->m_hWnd;
    if (hWnd == NULL || (!bEvenHidden && !::IsWindowVisible(hWnd)))
        return;
    AfxCallWndProc(pWnd, hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

// A frame outside the main window (a floating mini frame, a frame of
// another top-level window): a pending hide happens before its update, a
// pending show after it.
void IdleUpdateFrame(CFrameWnd* pFrame)
{
    const int nShowDelay = pFrame->m_nShowDelay;
    pFrame->m_nShowDelay = -1;
    if (nShowDelay == SW_HIDE)
        pFrame->ShowWindow(SW_HIDE);
    SendIdleUpdate(pFrame, nShowDelay > SW_HIDE);
    if (nShowDelay > SW_HIDE && pFrame->m_hWnd != NULL)
        pFrame->ShowWindow(nShowDelay);
}
}  // namespace

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != NULL)
            SendIdleUpdate(pMainWnd);
        // Copies: an update may add or remove windows, or destroy them.
        CPtrList others;
        AfxWindowListCopy(this, others);
        for (POSITION pos = others.GetHeadPosition(); pos != NULL;) {
            CWnd* pWnd = (CWnd*)others.GetNext(pos);
            if (pWnd != pMainWnd && AfxWindowListContains(this, pWnd))
                SendIdleUpdate(pWnd);
        }
        CPtrList frames;
        AfxGetThreadFrames(frames);
        HWND hWndMain = pMainWnd != NULL ? pMainWnd->m_hWnd : NULL;
        for (POSITION pos = frames.GetHeadPosition(); pos != NULL;) {
            CFrameWnd* pFrame = (CFrameWnd*)frames.GetNext(pos);
            CPtrList current;
            AfxGetThreadFrames(current);
            // Gone since the copy, not made yet, or reached already.
            if (current.Find(pFrame) == NULL || pFrame->m_hWnd == NULL || pFrame == pMainWnd ||
                others.Find(pFrame) != NULL || (hWndMain != NULL && ::IsChild(hWndMain, pFrame->m_hWnd)))
                continue;
            IdleUpdateFrame(pFrame);
        }
        return TRUE;
    }
    if (lCount == 1)
        AfxDeleteTempMaps();
    return FALSE;
}

void CWinThread::AddIdleWindow(CWnd* pWnd) { AfxWindowListAdd(this, pWnd); }

void CWinThread::RemoveIdleWindow(CWnd* pWnd) { AfxWindowListRemove(this, pWnd); }

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nSig != AfxSig_end; pEntry++) {
            BOOL bMatch = pEntry->nMessage == pMsg->message;
            // Registered messages: the variable is read now, it was filled at start-up.
            if (pEntry->nMessage == AFX_REGISTERED_MESSAGE_MARKER)
                bMatch = pEntry->nSig != 0 && *(UINT*)pEntry->nSig == pMsg->message;
            if (!bMatch || (pEntry->nMessage != AFX_REGISTERED_MESSAGE_MARKER && pEntry->nSig != AfxSig_vwl))
                continue;
            AfxCallMsgHandler<void, CWinThread, WPARAM, LPARAM>(this, pEntry->pfn, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    return FALSE;
}

namespace {
// Starts the thread held back, so its priority is set before it runs.
CWinThread* StartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        pThread->Delete();
        return NULL;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}
}  // namespace

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pThreadClass == NULL || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return NULL;
    CWinThread* pThread = (CWinThread*)pThreadClass->CreateObject();
    if (pThread == NULL)
        return NULL;
    return StartThread(pThread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AFXAPI AfxGetThread()
{
    CWinThread* pThread = AfxGetThreadState()->m_pCurrentWinThread;
    if (pThread != NULL)
        return pThread;
    // The application object serves the thread it was made on, even before
    // AfxWinMain (tests, start-up code).
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_nThreadID == ::GetCurrentThreadId())
        return pApp;
    return NULL;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread == NULL)
        pThread = AfxGetApp();
    return pThread != NULL ? pThread->GetMainWnd() : NULL;
}

namespace {
// The pre-translation walk of a thread without a CWinThread: its windows'
// owners may live on another thread, whose objects it must not call.
BOOL PreTranslateOnThisThread(MSG* pMsg)
{
    DWORD nThisThread = ::GetCurrentThreadId();
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL && ::GetWindowThreadProcessId(hWnd, NULL) == nThisThread;
         hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}
}  // namespace

BOOL AFXAPI AfxPumpMessage()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->PumpMessage();
    // A thread the framework did not start (a worker running a dialog).
    return GetAndDispatchMessage(PreTranslateOnThisThread);
}

void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }
