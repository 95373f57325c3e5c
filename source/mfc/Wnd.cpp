// CWnd's life cycle: handle maps, attaching and subclassing, creation and
// destruction.
#include "AfxWnd.h"
#include "AfxHandleMap.h"
#include "AfxModule.h"
#include "AfxThreadState.h"
#include "AfxWinThread.h"
#include "AfxWndClass.h"
#include "AfxWindowList.h"
#include "AfxOle.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const AUX_DATA afxData = {2, 2};

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// CWnd's own map: the handlers whose default behaviour is more than the
// window procedure's default.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::CWnd()
    : m_hWnd(NULL), m_nFlags(0), m_pCtrlSite(NULL), m_hWndOwner(NULL), m_nModalResult(0), m_pfnSuper(NULL),
      m_pDropTarget(NULL)
{
}

CWnd::CWnd(HWND hWnd)
    : m_hWnd(hWnd), m_nFlags(0), m_pCtrlSite(NULL), m_hWndOwner(NULL), m_nModalResult(0), m_pfnSuper(NULL),
      m_pDropTarget(NULL)
{
}

CWnd::~CWnd()
{
    // Idle and frame lists never hand out a dead object.
    AfxWindowListForget(this);
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pWndInit == this)
        pState->m_pWndInit = NULL;
    if (pState->m_pLastHit == this) {
        pState->m_pLastHit = NULL;
        pState->m_nLastHit = -1;
    }
    if (m_hWnd != NULL && this != &wndTop && this != &wndBottom && this != &wndTopMost && this != &wndNoTopMost) {
        // An object destroyed with its window still alive takes the window
        // with it (only this class's part of the object is left now).
        if (FromHandlePermanent(m_hWnd) == this)
            ::DestroyWindow(m_hWnd);
        if (m_hWnd != NULL)
            Detach();
    }
}

// ---- handle maps ----

CObject* AFXAPI CWnd::NewTemporary(HANDLE h)
{
    CWnd* pWnd = new CWnd;
    pWnd->m_hWnd = (HWND)h;
    return pWnd;
}

void AFXAPI CWnd::ReleaseTemporary(CObject* pObject) { static_cast<CWnd*>(pObject)->m_hWnd = NULL; }

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    return static_cast<CWnd*>(AfxFromHandle(afxHandleWnd, hWnd, &NewTemporary, &ReleaseTemporary));
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    return static_cast<CWnd*>(AfxLookupPermanentHandle(afxHandleWnd, hWnd));
}

void PASCAL CWnd::DeleteTempMap() { AfxDeleteTempMaps(); }

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == NULL || m_hWnd != NULL)
        return FALSE;
    // A window has at most one permanent object.
    CObject* pOther = AfxLookupPermanentHandle(afxHandleWnd, hWndNew);
    if (pOther != NULL && pOther != this)
        return FALSE;
    AfxSetPermanentHandle(afxHandleWnd, hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    // A detached temporary stays in its thread's map and is deleted at idle
    // like the others: nobody else owns it.
    HWND hWnd = m_hWnd;
    if (hWnd != NULL)
        AfxRemovePermanentHandleOf(afxHandleWnd, hWnd, this);
    m_hWnd = NULL;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    WNDPROC pfnOld = (WNDPROC)::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    if (pfnOld == NULL) {
        // Not a window this thread may subclass.
        Detach();
        return FALSE;
    }
    if (pfnOld != &AfxWndProc)
        *ppfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    return hWndControl != NULL && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    if (m_hWnd != NULL && *ppfnSuper != NULL) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*ppfnSuper);
        *ppfnSuper = NULL;
    }
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// ---- creation ----

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL) {
        // The framework's default class, registered on first need.
        if (!AfxDeferRegisterClass(AFX_WND_REG))
            return FALSE;
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!AfxUnhookWindowCreate()) {
        // The window never reached the hook: no WM_NCDESTROY will clean up.
        PostNcDestroy();
    }
    return hWnd != NULL;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    const bool bPermanent = FromHandlePermanent(m_hWnd) == this;
    const BOOL bResult = ::DestroyWindow(m_hWnd);
    // A permanent object may have deleted itself in PostNcDestroy; a
    // temporary one only lets go of the handle.
    if (!bPermanent)
        m_hWnd = NULL;
    return bResult;
}

void CWnd::OnNcDestroy()
{
    // The thread's main window going away ends the thread's message loop.
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL) {
        if (pThread->m_pMainWnd == this) {
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = NULL;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = NULL;
    }

    // The target and the window forget each other.
    if (m_pDropTarget != NULL) {
        COleDropTarget* pDropTarget = m_pDropTarget;
        pDropTarget->Revoke();
        m_pDropTarget = NULL;
    }
    RemoveOwnToolTips();

    Default();

    // Put the original procedure back only while ours is installed: other
    // subclassers above us have already restored theirs or will do so.
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    if (*ppfnSuper != NULL) {
        WNDPROC pfnCurrent = (WNDPROC)::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
        if (pfnCurrent == &AfxWndProc)
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*ppfnSuper);
        *ppfnSuper = NULL;
    }
    Detach();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}
