#include "FrameLogView.h"

#include "ExtControlBar.h"

IMPLEMENT_DYNCREATE(CFrameLogView, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameLogView, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(kMsgShowAppended, OnShowAppended)
END_MESSAGE_MAP()

CFrameLogView::CFrameLogView() = default;

CFrameLogView::~CFrameLogView() = default;

BOOL CFrameLogView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.style |= WS_CLIPCHILDREN;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    return TRUE;
}

int CFrameLogView::OnCreate(LPCREATESTRUCT lpcs) { return CreateContent(lpcs); }

int CFrameLogView::CreateContent(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndView.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                          this, AFX_IDW_PANE_FIRST))
        return -1;
    return CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true) ? 0 : -1;
}

BOOL CFrameLogView::OnEraseBkgnd(CDC* pDC) { return TRUE; }

void CFrameLogView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    CFrameWnd::OnLButtonUp(nFlags, point);
}

void CFrameLogView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    CFrameWnd::OnRButtonUp(nFlags, point);
}

long CFrameLogView::TextLength() const
{
    HWND hEdit = m_wndView.m_wndRichEdit.GetSafeHwnd();
    if (hEdit == NULL)
        return 0;
    // Characters as the control counts its positions: a paragraph mark is one.
    GETTEXTLENGTHEX length = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return (long)::SendMessageW(hEdit, EM_GETTEXTLENGTHEX, (WPARAM)&length, 0);
}

long CFrameLogView::AppendText(const wchar_t* text, COLORREF colour, bool bold)
{
    CRichEditCtrl& edit = m_wndView.m_wndRichEdit;
    const long start = TextLength();
    if (edit.GetSafeHwnd() == NULL || text == nullptr || *text == L'\0')
        return start;
    // The control repaints itself at every step otherwise. Painting and
    // scrolling wait until the thread's next pass through its queue: one
    // paint after a whole burst of lines.
    if (!m_bShowPending) {
        edit.SendMessage(WM_SETREDRAW, FALSE, 0);
        m_bShowPending = PostMessage(kMsgShowAppended) != FALSE;
        if (!m_bShowPending)
            edit.SendMessage(WM_SETREDRAW, TRUE, 0);
    }
    // The caret stays at the end between appends. Placing it costs a walk
    // through the whole text, so only when the user has moved it.
    long selStart = 0, selEnd = 0;
    edit.GetSel(selStart, selEnd);
    if (selStart != start || selEnd != start)
        edit.SetSel(start, start);
    // The format of the empty selection is the format of what is inserted.
    CHARFORMATW cf = {};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_COLOR | CFM_BOLD;
    cf.dwEffects = bold ? CFE_BOLD : 0;
    cf.crTextColor = colour;
    edit.SetSelectionCharFormat(cf);
    edit.ReplaceSel(text, FALSE);
    if (!m_bShowPending)
        ShowAppended();
    return start;
}

void CFrameLogView::ShowAppended()
{
    CRichEditCtrl& edit = m_wndView.m_wndRichEdit;
    if (edit.GetSafeHwnd() == NULL)
        return;
    // The last line in view, even when the user had scrolled up.
    edit.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    edit.SendMessage(WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(edit.GetSafeHwnd(), NULL, NULL, RDW_INVALIDATE | RDW_FRAME);
}

LRESULT CFrameLogView::OnShowAppended(WPARAM wParam, LPARAM lParam)
{
    m_bShowPending = false;
    ShowAppended();
    return 0;
}

void CFrameLogView::SetBold(bool bold, long start, long end)
{
    CRichEditCtrl& edit = m_wndView.m_wndRichEdit;
    if (edit.GetSafeHwnd() == NULL)
        return;
    CHARFORMATW cf = {};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = bold ? CFE_BOLD : 0;
    edit.SetSel(start, end);
    edit.SetSelectionCharFormat(cf);
    edit.SetSel(-1, 0);
}
