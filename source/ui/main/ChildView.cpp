/*
 * Leaves its own background unpainted and keeps one hosted window stretched over the whole client
 * area whenever the size changes.
 */
#include "ChildView.h"

BEGIN_MESSAGE_MAP(CChildView, CWnd)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CChildView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style &= ~WS_BORDER;
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(NULL, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), NULL);
    return TRUE;
}

void CChildView::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

void CChildView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pHostedWnd != nullptr && m_pHostedWnd->GetSafeHwnd() != NULL)
        m_pHostedWnd->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER);
}

// Claiming the background is erased avoids flicker, since the hosted window paints over the area
// anyway.
BOOL CChildView::OnEraseBkgnd(CDC*) { return TRUE; }
