// CFrameWnd: creation and life of frames, their layout, commands, menus,
// accelerators and prompts. Bars and docking live in FrameDocking.cpp.
#include "AfxFrameWnd.h"
#include "AfxDockBar.h"
#include "AfxMiniFrame.h"
#include "AfxMenu.h"
#include "AfxThreadState.h"
#include "AfxWinApp.h"
#include "AfxWindowList.h"
#include "AfxWndClass.h"
#include "afxres.h"

// Carries a frame window from creation to its own deletion. LoadFrame and Create both go through
// CreateFrame, whose window creation leads to OnCreate, where the client is made and the bars are
// laid out. Layout runs at once in RecalcLayout or is noted in m_nIdleFlags until the idle message
// arrives. Menu selection and the text setters meet in OnSetMessageString, which keeps the prompt
// IDs in step. At the end OnDestroy takes down the dock bars, PostNcDestroy deletes the object and
// the destructor clears the pointers that bars and mini frames still hold to it.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The two ON_COMMAND_EX entries hand the command ID to OnBarCheck, so one handler serves both
// bars. Its FALSE for a missing bar lets the command travel on to other handlers.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {
// The frame list of the calling thread is named by its thread state.
const void* ThisThreadFrameList() { return AfxGetThreadState(); }
}  // namespace

void AFXAPI AfxGetThreadFrames(CPtrList& frames) { AfxWindowListCopy(ThisThreadFrameList(), frames); }

// m_nShowDelay starts at -1 because 0 is SW_HIDE, a real command that ShowControlBar may store
// there.
CFrameWnd::CFrameWnd()
    : m_bInRecalcLayout(FALSE), m_bAutoMenuEnable(TRUE), m_bHelpMode(FALSE), m_nIdleFlags(0), m_nShowDelay(-1),
      m_rectBorder(0, 0, 0, 0), m_pFloatingFrameClass(NULL), m_hMenuDefault(NULL), m_hMenuAlt(NULL),
      m_hAccelTable(NULL), m_nWindow(-1), m_nIDHelp(0), m_nIDTracking(0), m_nIDLastMessage(0),
      m_pViewActive(NULL), m_pNotifyHook(NULL), m_bMenuGoesWithWindow(FALSE)
{
    // Every frame is on its thread's list from birth, whatever its own
    // WM_CREATE handler does.
    AfxWindowListAdd(ThisThreadFrameList(), this);
}

CFrameWnd::~CFrameWnd()
{
    AfxWindowListForget(this);
    // Bars still listed (members of a frame class die after the window)
    // must not reach back into this object.
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = (CControlBar*)m_listControlBars.GetNext(pos);
        // A bar may by now belong to another frame, whose pointer must stay.
        if (pBar->m_pDockSite == this)
            pBar->m_pDockSite = NULL;
    }
    m_listControlBars.RemoveAll();
    // Floating frames of this frame's bars no longer name it.
    CPtrList frames;
    AfxGetThreadFrames(frames);
    for (POSITION pos = frames.GetHeadPosition(); pos != NULL;) {
        CFrameWnd* pFrame = (CFrameWnd*)frames.GetNext(pos);
        if (pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) &&
            ((CMiniDockFrameWnd*)pFrame)->m_pDockingFrame == this)
            ((CMiniDockFrameWnd*)pFrame)->m_pDockingFrame = NULL;
    }
    // A menu attached to the window was already destroyed by Windows along with it. Only one that
    // stayed apart, such as a child frame's, is freed here.
    if (m_hMenuDefault != NULL && !m_bMenuGoesWithWindow && ::IsMenu(m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = NULL;
    if (m_hAccelTable != NULL)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

// ---- creation ----

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A caller's own class name is kept; the shared frame class is registered only when none was
    // given. The client edge below is added in both cases.
    if (cs.lpszClass == NULL) {
        if (!AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG))
            return FALSE;
        cs.lpszClass = AFX_WNDFRAMEORVIEW_CLASS;
    }
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::CreateFrame(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                            CWnd* pParentWnd, HMENU hMenu, DWORD dwExStyle, CCreateContext* pContext)
{
    // Title and menu are stored before CreateEx because OnCreate runs inside that call and may
    // need them, and because the destructor can then free the menu if creation fails.
    if (lpszWindowName != NULL)
        m_strTitle = lpszWindowName;
    if (hMenu != NULL)
        m_hMenuDefault = hMenu;
    // A child window's menu parameter is its id: frames inside other windows
    // keep their menu to themselves.
    HMENU hWindowMenu = (dwStyle & WS_CHILD) ? NULL : hMenu;
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), hWindowMenu,
                    (LPVOID)pContext);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL) {
        hMenu = ::LoadMenuW(AfxGetResourceHandle(), lpszMenuName);
        if (hMenu == NULL)
            return FALSE;
    }
    return CreateFrame(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, hMenu, dwExStyle, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // One resource ID serves as help ID, title string, menu and accelerator table. A missing
    // string gives an empty title, and a missing menu or table does not stop the frame.
    m_nIDHelp = nIDResource;
    CString strFull;
    if (strFull.LoadString(nIDResource)) {
        // Only the part before the first line feed is the title: "Editor\nDocument" gives
        // "Editor".
        int nLineFeed = strFull.Find(L'\n');
        m_strTitle = nLineFeed >= 0 ? strFull.Left(nLineFeed) : strFull;
    } else {
        m_strTitle.Empty();
    }
    HINSTANCE hInst = AfxGetResourceHandle();
    HMENU hMenu = ::LoadMenuW(hInst, MAKEINTRESOURCEW(nIDResource));
    // A table loaded earlier is kept, as LoadAccelTable refuses a second one.
    if (m_hAccelTable == NULL)
        LoadAccelTable(MAKEINTRESOURCEW(nIDResource));
    // A local copy outlives this object, which a failed creation deletes while the text may still
    // be in use.
    CString strTitle = m_strTitle;
    // On failure the object has deleted itself (and freed the menu): not
    // one member may be touched.
    if (!CreateFrame(NULL, strTitle, dwDefaultStyle, rectDefault, pParentWnd, hMenu, 0, pContext))
        return FALSE;
    // With a creation context this message is left to the caller. The two TRUE arguments reach
    // nested descendants and limit the sending to windows that have a permanent CWnd object.
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable != NULL)
        return FALSE;
    m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), lpszResourceName);
    return m_hAccelTable != NULL;
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    // No views: a client comes only from a creation context, and none is given.
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from WM_CREATE makes Windows destroy the new window, which leads on to
    // PostNcDestroy and the deletion of this object.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // lpCreateParams is the context pointer that CreateFrame passed as the last argument of
    // CreateEx.
    if (!OnCreateClient(lpcs, (CCreateContext*)lpcs->lpCreateParams))
        return -1;
    // The message pane starts with the idle prompt.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // Has to follow the client's creation, so that the client gets the space the bars leave.
    RecalcLayout();
    return 0;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 asks for the command to be worked out here: a hidden frame is shown and a minimized one
    // restored. A frame already visible at normal size keeps -1, so it is neither shown again nor
    // brought to the top.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
    }
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this) {
        // Nothing of the application stays on screen while it shuts down.
        ShowWindow(SW_HIDE);
    }
    // Must stay the last statement: destruction ends in PostNcDestroy, which deletes this object.
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // Recorded while the window still exists and can be asked for its menu; the destructor runs
    // too late for that. A menu that the program has since replaced with another compares unequal
    // and stays the destructor's to free.
    m_bMenuGoesWithWindow = m_hMenuDefault != NULL && ::GetMenu(m_hWnd) == m_hMenuDefault;
    // Floating frames and dock bars go first, each through its own
    // DestroyWindow (a dock bar may hand its bars back to this frame there).
    CPtrList bars;
    // The walk uses a copy because destroying a dock bar may change the real list.
    bars.AddTail(&m_listControlBars);
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = (CControlBar*)bars.GetNext(pos);
        // A bar destroyed by an earlier step may have left the list and been deleted, so
        // membership is checked by address before the pointer is followed.
        if (m_listControlBars.Find(pBar) == NULL || !pBar->IsDockBar() || pBar->m_hWnd == NULL)
            continue;
        CDockBar* pDockBar = (CDockBar*)pBar;
        if (pDockBar->m_bFloating) {
            CFrameWnd* pMiniFrame = pDockBar->GetParentFrame();
            // A mini frame can find its own dock bar here; without the test against this it would
            // start destroying itself again.
            if (pMiniFrame != NULL && pMiniFrame != this)
                pMiniFrame->DestroyWindow();
        } else {
            pDockBar->DestroyWindow();
        }
    }
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames are always heap objects.
    delete this;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    Default();
    // A minimized frame has no useful client area, so its bars keep their places until it is
    // restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) {}

// ---- layout ----

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Moving bars or resizing the frame sends WM_SIZE, which calls back into this method. The flag
    // stops that recursion.
    if (m_bInRecalcLayout || m_hWnd == NULL)
        return;
    m_bInRecalcLayout = TRUE;
    // Pending idle requests are dropped first, since this pass fulfils them.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    if (GetStyle() & FWS_SNAPTOBARS) {
        // Measure the bars without room limits, place them, and fit the
        // frame around them.
        CRect rect(0, 0, 32767, 32767);
        // The range 0 to 0xFFFF takes in every child ID, with AFX_IDW_PANE_FIRST as the pane that
        // receives what is left. The query pass only measures and moves nothing; its result is the
        // client rectangle for the second pass, which places the bars. CalcWindowRect then adds
        // borders and caption to get the window size.
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect, &rect, FALSE);
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder, &rect, TRUE);
        CalcWindowRect(&rect);
        SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER);
    } else {
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    }
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    // Bits are only added, so an earlier request to notify survives a later one without it.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // RecalcLayout clears these bits itself; the notify bit is read as its argument beforehand.
    if (m_nIdleFlags & idleLayout)
        RecalcLayout(m_nIdleFlags & idleNotify);
    // Titles and menus are the program's own: nothing to redo for them.
    m_nIdleFlags &= ~(idleMenu | idleTitle);
    return 0;
}

// ---- commands, menus, keys ----

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands are offered to the active view first, then to this frame, then to the application.
    // The first to return TRUE ends the search.
    CCmdTarget* pView = (CCmdTarget*)m_pViewActive;
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Only keyboard messages can be accelerators, and translating one needs a live window to
    // receive the command.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || m_hWnd == NULL)
        return FALSE;
    // Read on every key: the table may have been replaced.
    HACCEL hAccel = GetDefaultAccelerator();
    return hAccel != NULL && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    Default();
    // The items of the system menu are kept by Windows and have no update handlers to ask.
    if (!bSysMenu)
        AfxUpdateMenuPopupCmdUI(this, pPopupMenu, m_bAutoMenuEnable);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVirtKey;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS:
        nVirtKey = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        nVirtKey = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        nVirtKey = VK_SCROLL;
        break;
    default:
        pCmdUI->ContinueRouting();
        return;
    }
    // The lowest bit of GetKeyState tells whether the lock is switched on, not whether the key is
    // held down.
    pCmdUI->Enable(::GetKeyState(nVirtKey) & 1);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM) { return 0; }
LRESULT CFrameWnd::OnHelpHitTest(WPARAM, LPARAM) { return 0; }

// ---- prompts ----

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString strFull;
    // An ID without a string gives an empty prompt, so old text does not linger in the bar.
    if (!strFull.LoadString(nID)) {
        rMessage.Empty();
        return;
    }
    // The text after the line feed is left out: "Opens a file\nOpen" gives "Opens a file".
    int nLineFeed = strFull.Find(L'\n');
    rMessage = nLineFeed >= 0 ? strFull.Left(nLineFeed) : strFull;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    // Both IDs are set together, so OnEnterIdle sees no difference and does not overwrite a
    // message just set by other code. This happens even when there is no message bar.
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != NULL) {
        CString strMessage;
        // Text passed in lParam wins over the ID in wParam. When both are 0 the string stays empty
        // and the bar is cleared.
        if (lParam != 0)
            strMessage = (LPCTSTR)lParam;
        else if (wParam != 0)
            GetMessageString((UINT)wParam, strMessage);
        pMessageBar->SetWindowText(strMessage);
    }
    // The sender gets the previous ID back and can restore that prompt later.
    return nIDLast;
}

// SendMessage returns only after the text has been used, so the caller's buffer need not live
// longer; a posted message would not allow that. The ID 0 marks the text as having no resource,
// and a null pointer clears the bar.
void CFrameWnd::SetMessageText(LPCTSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID); }

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    if (nFlags == 0xFFFF && hSysMenu == NULL) {
        // The menu closed.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    } else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP))) {
        // Separators and submenus have no command, and ID 0 blanks the prompt.
        m_nIDTracking = 0;
    } else if (nItemID >= 0xF000 && nItemID < 0xF1F0) {
        // System commands are 16 apart, so the shift turns them into consecutive string IDs:
        // 0xF010 gives AFX_IDS_SCFIRST + 1 and 0xF060 gives AFX_IDS_SCFIRST + 6.
        m_nIDTracking = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4);
    } else {
        m_nIDTracking = nItemID;
    }
    // Shown at once; WM_ENTERIDLE repeats it should it have been missed.
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)m_nIDTracking);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    Default();
    // The ID comparison keeps repeated idle messages from redrawing an unchanged prompt, and
    // idling in a dialog box is ignored.
    if (nWhy == MSGF_MENU && m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, (WPARAM)m_nIDTracking);
}
