// CFrameWnd's control bars: the bar list, dock bars on the sides, floating
// frames, showing and hiding bars, and the bar commands of the View menu.
#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"
#include "AfxException.h"
#include "afxres.h"

namespace {
// The four sides in the order their dock bars are made and laid out.
const struct {
    UINT nID;
    DWORD dwStyle;
} kDockBars[4] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};
}  // namespace

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (pBar != NULL && m_listControlBars.Find(pBar) == NULL)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != NULL)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return NULL;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = (CControlBar*)m_listControlBars.GetNext(pos);
        if (pBar->m_hWnd != NULL && (UINT)::GetDlgCtrlID(pBar->m_hWnd) == nID)
            return pBar;
    }
    return NULL;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    if (m_pFloatingFrameClass == NULL)
        m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    for (const auto& side : kDockBars) {
        if (!(dwDockStyle & side.dwStyle & CBRS_ALIGN_ANY) || GetControlBar(side.nID) != NULL)
            continue;
        CDockBar* pDockBar = new CDockBar;
        pDockBar->m_bAutoDelete = TRUE;
        // A failed creation has deleted the auto-deleting object.
        if (!pDockBar->Create(this, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | side.dwStyle,
                              side.nID))
            AfxThrowResourceException();
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* pDockBar = nDockBarID == 0 ? NULL : (CDockBar*)GetControlBar(nDockBarID);
    if (nDockBarID != 0 && (pDockBar == NULL || !pDockBar->IsDockBar()))
        return;
    DockControlBar(pBar, pDockBar, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pBar == NULL)
        return;
    if (pDockBar == NULL) {
        // The side whose alignment is the bar's own; nothing when the bar
        // names no single side or the frame has no dock bar there.
        const DWORD dwAlign = pBar->m_dwStyle & CBRS_ALIGN_ANY;
        for (const auto& side : kDockBars) {
            if ((side.dwStyle & CBRS_ALIGN_ANY) == dwAlign) {
                pDockBar = (CDockBar*)GetControlBar(side.nID);
                break;
            }
        }
        if (pDockBar == NULL || !pDockBar->IsDockBar())
            return;
    }
    pDockBar->DockControlBar(pBar, lpRect);
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    CRuntimeClass* pClass = m_pFloatingFrameClass != NULL ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CMiniDockFrameWnd* pFrame = (CMiniDockFrameWnd*)pClass->CreateObject();
    if (pFrame == NULL)
        AfxThrowMemoryException();
    // A failed creation has deleted the frame.
    if (!pFrame->Create(this, dwStyle))
        AfxThrowResourceException();
    return pFrame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == NULL)
        return;
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    if (pOldDockBar != NULL && pOldDockBar->m_bFloating && pOldDockBar->GetDockedCount() == 1 &&
        (pOldDockBar->m_dwStyle & dwStyle & CBRS_ALIGN_ANY) != 0) {
        // Alone in a floating frame of a fitting kind: the frame just moves.
        CFrameWnd* pMiniFrame = pOldDockBar->GetParentFrame();
        if (pMiniFrame != NULL) {
            pMiniFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            pMiniFrame->RecalcLayout(TRUE);
            pMiniFrame->UpdateWindow();
        }
    } else {
        if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) {
            dwStyle |= CBRS_SIZE_DYNAMIC;
            if (dwStyle & CBRS_ORIENT_VERT) {
                dwStyle &= ~CBRS_ALIGN_ANY;
                dwStyle |= CBRS_ALIGN_TOP;
            }
        }
        CMiniDockFrameWnd* pMiniFrame = CreateFloatingFrame(dwStyle);
        pMiniFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pMiniFrame->m_wndDockBar.DockControlBar(pBar);
        pMiniFrame->RecalcLayout(TRUE);
        if (pBar->GetStyle() & WS_VISIBLE) {
            pMiniFrame->ShowWindow(SW_SHOWNA);
            pMiniFrame->UpdateWindow();
        }
    }
    if (pBar->m_pDockContext != NULL) {
        pBar->m_pDockContext->m_ptMRUFloatPos = point;
        pBar->m_pDockContext->m_dwMRUFloatStyle = dwStyle;
    }
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == NULL)
        return;
    // The frame that lays the bar out: its mini frame when it floats.
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    if (pFrame == NULL)
        pFrame = this;
    if (bDelay) {
        pBar->DelayShow(bShow);
        pFrame->DelayRecalcLayout();
    } else {
        pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                           SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                               (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // Clears a pending change that would contradict this one.
        pBar->DelayShow(bShow);
        if (bShow || !pBar->IsFloating())
            pFrame->RecalcLayout(FALSE);
    }
    // A floating frame is shown while any of its bars is.
    CDockBar* pDockBar = pBar->m_pDockBar;
    if (pDockBar == NULL || !pDockBar->m_bFloating)
        return;
    const int nVisible = pDockBar->GetDockedVisibleCount();
    if (bShow ? nVisible != 1 : nVisible != 0)
        return;
    const int nCmdShow = bShow ? SW_SHOWNA : SW_HIDE;
    if (bDelay)
        pFrame->m_nShowDelay = nCmdShow;
    else
        pFrame->ShowWindow(nCmdShow);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == NULL)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == NULL) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}
