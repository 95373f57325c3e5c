// CMiniFrameWnd (small tool-window frames) and CMiniDockFrameWnd (the
// floating frame of docked bars).
#include "AfxMiniFrame.h"
#include "AfxWinApp.h"
#include "afxres.h"

// Gives small tool windows their frame behaviour and builds on it the floating frame that holds
// docked bars. Create makes the window first and the dock bar inside it second, with
// m_bInRecalcLayout holding layout back until both exist. The style chosen there decides what
// OnNcHitTest reports for the edges, and that hit code decides whether OnNcLButtonDown starts a
// drag or a resize through the bar's dock context. RecalcLayout keeps the caption equal to the
// dock bar's text, and closing hides the bars instead of destroying the frame.
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

// ---- CMiniFrameWnd ----

CMiniFrameWnd::CMiniFrameWnd() {}
CMiniFrameWnd::~CMiniFrameWnd() {}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The base class has filled in its styles by now, so the sunken client edge has to be cleared
    // after that call, not before.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    if (lpWindowName != NULL)
        m_strTitle = lpWindowName;
    // The MFS_ bits mean nothing to Windows; WS_THICKFRAME is what draws the thick border. Whether
    // that border really resizes is settled later, in OnNcHitTest.
    if (dwStyle & (MFS_THICKFRAME | MFS_4THICKFRAME))
        dwStyle |= WS_THICKFRAME;
    dwExStyle |= WS_EX_TOOLWINDOW;
    // Win32 uses one parameter for both a child's ID and a menu handle. For a window that is not a
    // child, nID would be taken for a menu, so NULL is passed.
    HMENU hIdOrMenu = (dwStyle & WS_CHILD) ? (HMENU)(UINT_PTR)nID : NULL;
    // RECT holds edges while this call wants a size: left 10 and right 110 give a width of 100.
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), hIdOrMenu,
                          lpParam);
}

LRESULT CMiniFrameWnd::OnNcHitTest(CPoint point)
{
    LRESULT nHit = Default();
    const DWORD dwStyle = GetStyle();
    // The sizing codes form one run, from HTLEFT to HTBOTTOMRIGHT. MFS_4THICKFRAME alone gives a
    // thick border without resizing, so its edges are translated here. With MFS_MOVEFRAME, a hit
    // on HTLEFT becomes HTCAPTION, and a press there drags the frame.
    if (nHit >= HTSIZEFIRST && nHit <= HTSIZELAST && !(dwStyle & MFS_THICKFRAME)) {
        // A frame that cannot be resized: its edges move it, or do nothing.
        return (dwStyle & MFS_MOVEFRAME) ? HTCAPTION : HTBORDER;
    }
    return nHit;
}

// ---- CMiniDockFrameWnd ----

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE), m_pDockingFrame(NULL) {}

CMiniDockFrameWnd::~CMiniDockFrameWnd() {}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    // Stays NULL when the parent is missing or is not a frame; the code below and OnClose both
    // allow for that.
    CFrameWnd* pDockingFrame = pParent != NULL && pParent->IsFrameWnd() ? (CFrameWnd*)pParent : NULL;
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE | MFS_BLOCKSYSMENU | FWS_SNAPTOBARS;
    // Bars that can change shape get real sizing edges. Others get edges that look the same but
    // move the frame, by way of OnNcHitTest.
    dwStyle |= (dwBarStyle & CBRS_SIZE_DYNAMIC) ? MFS_THICKFRAME : (MFS_MOVEFRAME | MFS_4THICKFRAME);
    m_pDockingFrame = pDockingFrame;
    // No layout until the dock bar exists.
    m_bInRecalcLayout = TRUE;
    // On failure the object is already gone.
    if (!CMiniFrameWnd::CreateEx(0, NULL, L"", dwStyle, CRect(0, 0, 0, 0), pParent, 0))
        return FALSE;
    // The dock bar lives in this window but belongs to the docking frame's list.
    m_wndDockBar.m_pDockSite = pDockingFrame;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | dwBarStyle, AFX_IDW_DOCKBAR_FLOAT)) {
        // Reset before DestroyWindow, because the object may not survive that call.
        m_bInRecalcLayout = FALSE;
        DestroyWindow();
        return FALSE;
    }
    if (pDockingFrame != NULL)
        m_wndDockBar.SetOwner(pDockingFrame);
    m_bInRecalcLayout = FALSE;
    // Catches up on the layout that the flag suppressed during creation.
    RecalcLayout();
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL bNotify)
{
    // The flag stops layouts asked for while Create is still running.
    if (m_bInRecalcLayout || m_hWnd == NULL)
        return;
    CMiniFrameWnd::RecalcLayout(bNotify);
    if (m_wndDockBar.m_hWnd == NULL)
        return;
    // The caption names the bar (a frame of several bars keeps its text).
    if (!(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) {
        // Takes the text of the first bar that has a window. A slot may yield NULL, so the loop
        // cannot simply use entry 0.
        for (int i = 0; i < m_wndDockBar.m_arrBars.GetSize(); i++) {
            CControlBar* pBar = m_wndDockBar.GetDockedControlBar(i);
            if (pBar != NULL && pBar->m_hWnd != NULL) {
                CString strBar;
                pBar->GetWindowText(strBar);
                m_wndDockBar.SetWindowText(strBar);
                break;
            }
        }
    }
    CString strDock, strMine;
    m_wndDockBar.GetWindowText(strDock);
    GetWindowText(strMine);
    // Setting a caption sends messages and repaints, so it is done only when the text has changed.
    if (strDock != strMine)
        SetWindowText(strDock);
}

namespace {
CControlBar* FirstBar(CDockBar& dockBar)
{
    for (int i = 0; i < dockBar.m_arrBars.GetSize(); i++) {
        CControlBar* pBar = dockBar.GetDockedControlBar(i);
        if (pBar != NULL)
            return pBar;
    }
    return NULL;
}
}  // namespace

void CMiniDockFrameWnd::OnClose()
{
    // The bars only hide; the last one hidden hides this frame.
    CPtrArray bars;
    // The bars are collected first because hiding them may alter m_arrBars while it is being
    // walked.
    for (int i = 0; i < m_wndDockBar.m_arrBars.GetSize(); i++) {
        CControlBar* pBar = m_wndDockBar.GetDockedControlBar(i);
        if (pBar != NULL)
            bars.Add(pBar);
    }
    CFrameWnd* pFrame = m_pDockingFrame != NULL ? m_pDockingFrame : this;
    for (INT_PTR i = 0; i < bars.GetSize(); i++)
        pFrame->ShowControlBar((CControlBar*)bars[i], FALSE, FALSE);
    // Covers the cases where hiding the bars did not hide the frame, such as a dock bar that holds
    // none.
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CControlBar* pBar = FirstBar(m_wndDockBar);
    // Dragging through a bar's dock context applies to a frame that stands for a single bar. A
    // CBRS_FLOAT_MULTI frame falls through to Default and moves as an ordinary window.
    if (pBar != NULL && pBar->m_pDockContext != NULL && !(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) {
        if (nHitTest == HTCAPTION) {
            ActivateTopParent();
            pBar->m_pDockContext->StartDrag(point);
            // Returns without Default, so that the system's own move loop does not start on the
            // same press.
            return;
        }
        if (nHitTest >= HTSIZEFIRST && nHitTest <= HTSIZELAST && (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)) {
            ActivateTopParent();
            // The hit code tells the dock context which edge or corner was caught, for example
            // HTRIGHT.
            pBar->m_pDockContext->StartResize((int)nHitTest, point);
            return;
        }
    }
    Default();
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    CControlBar* pBar = FirstBar(m_wndDockBar);
    // Default would treat a double click on the caption as maximise or restore, so it is reached
    // only when there is no single bar to dock.
    if (nHitTest == HTCAPTION && pBar != NULL && pBar->m_pDockContext != NULL &&
        !(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) {
        // This frame may be gone afterwards.
        pBar->m_pDockContext->ToggleDocking();
        return;
    }
    Default();
}
