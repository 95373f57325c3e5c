// Per-thread framework state. It is created on first use on any thread (UI
// threads, workers started with CreateThread, the test runner's threads) and
// freed when that thread ends.
#pragma once
#include "AfxDefs.h"
#include "AfxGeometry.h"
#include <commctrl.h>

class CWnd;
class CWinThread;
class CToolTipCtrl;
class CAfxTempMaps;

struct AFX_THREAD_STATE {
    // The message being dispatched by the innermost window procedure. The
    // toolkit saves and restores all six fields directly.
    MSG m_lastSentMsg;
    // The last message the thread's pump took, for idle detection.
    MSG m_msgCur;
    CPoint m_ptCursorLast;
    UINT m_nMsgLast;

    // The thread's CWinThread; NULL on threads the framework did not start.
    CWinThread* m_pCurrentWinThread;

    // Creation hook: the object waiting for its window, and the CBT hook.
    CWnd* m_pWndInit;
    HHOOK m_hHookOldCbtFilter;

    // Temporary wrappers made by FromHandle on this thread.
    CAfxTempMaps* m_pTempMaps;

    // Shared tooltip of the windows that enabled tooltips, and the last hit.
    CToolTipCtrl* m_pToolTip;
    CWnd* m_pLastHit;
    INT_PTR m_nLastHit;
    TTTOOLINFOW m_lastInfo;
    INT_PTR m_nLastStatus;

    // The popup menu being tracked, for OnInitMenuPopup.
    HMENU m_hTrackingMenu;
};
typedef AFX_THREAD_STATE _AFX_THREAD_STATE;

// The calling thread's state, created on first use.
AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
// Deletes the thread's shared tooltip (at thread exit).
void AFXAPI AfxFreeThreadToolTip(AFX_THREAD_STATE* pState);
// Frees the calling thread's state now (it is also freed at thread exit).
void AFXAPI AfxTermThreadState();
