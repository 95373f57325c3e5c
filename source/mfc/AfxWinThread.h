// CWinThread: a thread with its own message loop, idle processing and
// thread-message map; AfxBeginThread starts one.
#pragma once
#include "AfxWnd.h"
#include "AfxCollections.h"
#include "AfxModule.h"

typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    // Starts the thread; returns once its message queue exists, so messages
    // may be posted to it right away.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
    operator HANDLE() const { return m_hThread; }
    int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
    }

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    // Gets and dispatches one message; FALSE (the quit consumed) on WM_QUIT.
    virtual BOOL PumpMessage();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Count 0 updates the command UI of the main window, its descendants and
    // the registered frames; count 1 frees the temporary handle objects.
    // Returns TRUE while more idle work is wanted.
    virtual BOOL OnIdle(LONG lCount);
    // FALSE for messages that must not restart idle processing: WM_PAINT,
    // the system timer and mouse moves that repeat the last position.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // Runs a message posted to the thread (hwnd NULL) through the thread's
    // message map; FALSE when no ON_THREAD_MESSAGE entry takes it.
    virtual BOOL DispatchThreadMessageEx(MSG* pMsg);
    // Deletes the object when m_bAutoDelete is set.
    virtual void Delete();

    // Windows that take part in idle command UI without being descendants of
    // the main window. An object leaves the list by itself when it dies, by
    // any path. Frames need no entry: the idle pass reaches every frame of
    // the calling thread.
    void AddIdleWindow(CWnd* pWnd);
    void RemoveIdleWindow(CWnd* pWnd);

    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    // An auto-deleting thread object deletes itself when its thread ends,
    // and its destructor closes m_hThread: never read m_hThread (nor wait on
    // it) from an object that may have ended. To wait for a thread, start it
    // suspended, set m_bAutoDelete to FALSE, resume it; at the end post the
    // quit, wait on m_hThread (end it by force only after the timeout) and
    // then delete the object, whose destructor alone closes the handle.
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;
    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;

private:
    friend unsigned __stdcall AfxThreadEntry(void* pParam);
    void CommonConstruct();
};

// Creates an object of a CWinThread class and runs it on a new thread:
// InitInstance, then Run when it answered TRUE.
CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                                  UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// A worker thread running pfnThreadProc(pParam).
CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                  int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                  DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

// The calling thread's CWinThread: the application on its thread, NULL on
// threads the framework did not start.
CWinThread* AFXAPI AfxGetThread();
// The calling thread's main window; on a thread without a CWinThread (a
// dialog run by a worker) the application's main window.
CWnd* AFXAPI AfxGetMainWnd();
// The idle rule of the calling thread (its CWinThread's, else the default).
BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg);
// One PumpMessage step for loops that run on threads without a CWinThread.
BOOL AFXAPI AfxPumpMessage();
void AFXAPI AfxPostQuitMessage(int nExitCode);
