#include "ViewRicEdit.h"

BEGIN_MESSAGE_MAP(CViewRicEdit, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CViewRicEdit::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                          ES_READONLY | ES_WANTRETURN;
    if (!m_wndRichEdit.Create(dwStyle, CRect(0, 0, 0, 0), this, kRichEditId))
        return -1;

    // The control keeps the character format; the font object is not needed after.
    CFont font;
    font.CreateFont(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Segoe UI");
    m_wndRichEdit.SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), TRUE);
    font.DeleteObject();

    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof(pf);
    pf.dwMask = PFM_OFFSETINDENT | PFM_RIGHTINDENT | PFM_SPACEBEFORE | PFM_SPACEAFTER;
    pf.dxStartIndent = 50;
    pf.dxRightIndent = 100;
    pf.dySpaceBefore = 40;
    pf.dySpaceAfter = 10;
    m_wndRichEdit.SetParaFormat(pf);

    m_wndRichEdit.ShowWindow(SW_SHOW);
    m_wndRichEdit.SetBackgroundColor(FALSE, RGB(233, 233, 233));
    m_wndRichEdit.LimitText(kTextLimit);
    return 0;
}

void CViewRicEdit::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_wndRichEdit.GetSafeHwnd() != NULL)
        m_wndRichEdit.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
