// CMDIFrameWnd and CMDIChildWnd: the MDI client, activation, the shared
// menus, and commands routed to the active child first.
#include "AfxMDI.h"
#include "AfxMenu.h"
#include "AfxWinApp.h"
#include "afxres.h"

// Runs an MDI frame, its client window and the child frames inside it. The frame creates the
// client, and children are created, activated and destroyed by messages to that client, which
// keeps track of the active one. MDIGetActive turns the client's answer into an object, and
// command routing, accelerators and GetActiveFrame build on it. A child swaps the frame's menu
// when it is activated and marks itself inactive when hidden, so a hidden child receives no
// commands from the frame.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

// ---- CMDIFrameWnd ----

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(NULL) {}

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The client window carries the sunken edge.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) { return CreateClient(lpcs, NULL); }

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu != NULL ? pWindowMenu->m_hMenu : NULL;
    // The client numbers its children upwards from this ID, so the IDs after it must stay free for
    // them.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // MDIS_ALLCHILDSTYLES makes the client accept the window styles a child asks for instead of a
    // restricted set.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", NULL,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                                            MDIS_ALLCHILDSTYLES,
                                        0, 0, 0, 0, m_hWnd, (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST,
                                        AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != NULL;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The MDI default procedure needs the client as well as the frame; until CreateClient has
    // stored it, NULL is passed.
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, nMsg, wParam, lParam);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    HWND hWndActive = m_hWndMDIClient != NULL
                          ? (HWND)::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized)
                          : NULL;
    CMDIChildWnd* pActive = (CMDIChildWnd*)AfxOwnThreadPermanent(hWndActive);
    // The cast above is unchecked, so another kind of window object is dropped here before any
    // child member is read.
    if (pActive != NULL && !pActive->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        pActive = NULL;
    // A hidden child that is still the client's active one counts as none.
    if (pActive != NULL && pActive->m_bPseudoInactive) {
        pActive = NULL;
        bMaximized = FALSE;
    }
    // The flag is written even when there is no active child, and is then FALSE, so callers need
    // not initialise it.
    if (pbMaximized != NULL)
        *pbMaximized = pActive != NULL && bMaximized;
    return pActive;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    if (pWndActivate != NULL && m_hWndMDIClient != NULL)
        ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->m_hWnd, 0);
}

// The last argument gives the direction, zero for next and nonzero for previous; a zero wParam
// starts from the active child.
void CMDIFrameWnd::MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, FALSE); }
void CMDIFrameWnd::MDIPrev() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, TRUE); }

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    // Without an active child the frame stands in for itself, so the result is not NULL.
    return pActive != NULL ? (CFrameWnd*)pActive : (CFrameWnd*)this;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Only keyboard messages can match an accelerator, so the rest leave before the client is
    // asked for its active child.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // The active child's own keys were its own to take (it sees the key
    // first on its way up); then the MDI system keys, then this frame's.
    if (m_hWndMDIClient != NULL && MDIGetActive() != NULL && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    HACCEL hAccel = GetDefaultAccelerator();
    // The translated command goes to this frame's window, even when a child has the focus;
    // OnCmdMsg then offers it to the child.
    return hAccel != NULL && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != NULL && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CMDIChildWnd ----

CMDIChildWnd::CMDIChildWnd() : m_hMenuShared(NULL), m_bPseudoInactive(FALSE) {}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.style |= WS_CHILD;
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a given parent the main window is used, provided it is an MDI frame.
    if (pParentWnd == NULL) {
        CWnd* pMainWnd = AfxGetMainWnd();
        pParentWnd = pMainWnd != NULL && pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? (CMDIFrameWnd*)pMainWnd
                                                                                       : NULL;
    }
    if (pParentWnd == NULL || pParentWnd->m_hWndMDIClient == NULL) {
        // No window exists that could trigger this cleanup later, so it is called by hand. It may
        // delete the object, hence no member is touched between it and the return.
        PostNcDestroy();
        return FALSE;
    }
    if (lpszWindowName != NULL)
        m_strTitle = lpszWindowName;
    CREATESTRUCT cs = {};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Filled from cs and not from the arguments, because PreCreateWindow may have changed the
    // class, style or position.
    MDICREATESTRUCTW mcs = {};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // Maximizing and showing wait until creation is complete; cs.style keeps both bits for the
    // tests below.
    mcs.style = cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = (LPARAM)cs.lpCreateParams;
    // The hook ties the window about to be created to this object. It must stay directly around
    // the create message, so that no other window picks it up.
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == NULL)
        return FALSE;
    // Maximized before it is shown, so the child does not first appear at its normal size.
    if (cs.style & WS_MAXIMIZE)
        MDIMaximize();
    if (cs.style & WS_VISIBLE) {
        ::ShowWindow(hWnd, SW_SHOW);
        MDIActivate();
    }
    return TRUE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The child default procedure handles the MDI side of sizing, maximizing and the system menu,
    // which plain DefWindowProc lacks.
    return ::DefMDIChildProcW(m_hWnd, nMsg, wParam, lParam);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // A child's parent is the client, and the client's parent is the frame, so two steps up are
    // needed.
    HWND hWndClient = ::GetParent(m_hWnd);
    CWnd* pFrame = hWndClient != NULL ? AfxOwnThreadPermanent(::GetParent(hWndClient)) : NULL;
    return pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? (CMDIFrameWnd*)pFrame : NULL;
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIDestroy() { ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIMaximize() { ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIRestore() { ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0); }

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    // The client destroys its children; this object is gone afterwards.
    MDIDestroy();
    return TRUE;
}

CWnd* CMDIChildWnd::GetMessageBar()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The child uses the status bar of its frame and falls back to its own lookup when it has no
    // MDI frame.
    return pFrame != NULL ? pFrame->GetMessageBar() : CFrameWnd::GetMessageBar();
}

LRESULT CMDIChildWnd::OnMDIActivate(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = Default();
    // Both the child losing activation and the one gaining it get this message, with the gaining
    // window in lParam. Going from A to B, A sees B's handle and leaves the menu alone, while B
    // sees its own and sets its menu.
    const BOOL bActivate = (HWND)lParam == m_hWnd;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (bActivate) {
        m_bPseudoInactive = FALSE;
        // The frame shows this child's menu (the menu bar watches for it).
        HMENU hMenu = m_hMenuShared != NULL ? m_hMenuShared : (pFrame != NULL ? pFrame->m_hMenuDefault : NULL);
        // With neither a shared menu nor a frame default, the menu on display stays as it is.
        if (pFrame != NULL && hMenu != NULL) {
            ::SendMessageW(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenu, 0);
            ::DrawMenuBar(pFrame->m_hWnd);
        }
    } else if (lParam == 0 && pFrame != NULL && pFrame->m_hMenuDefault != NULL) {
        // The last child went: the frame's own menu again.
        ::SendMessageW(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)pFrame->m_hMenuDefault, 0);
        ::DrawMenuBar(pFrame->m_hWnd);
    }
    return lResult;
}

void CMDIChildWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // Default handling comes first, so the flags tested below include any change it made.
    Default();
    if (lpwndpos->flags & SWP_SHOWWINDOW) {
        m_bPseudoInactive = FALSE;
    } else if (lpwndpos->flags & SWP_HIDEWINDOW) {
        HWND hWndClient = ::GetParent(m_hWnd);
        // Asks the client directly, as only the child it regards as active needs the mark. The
        // flag is set before the hiding takes place, so MDIGetActive already reports no child
        // during it.
        if ((HWND)::SendMessageW(hWndClient, WM_MDIGETACTIVE, 0, 0) == m_hWnd)
            m_bPseudoInactive = TRUE;
    }
}
