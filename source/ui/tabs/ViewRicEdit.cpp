#include "ViewRicEdit.h"

#include <algorithm>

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
    if (m_wndRichEdit.GetSafeHwnd() == NULL)
        return;
    m_wndRichEdit.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The control keeps the place it shows from when it grows (its scroll
    // bar is put back, not the text): lines above would stay hidden with
    // empty room below the last. The text comes down until its last line
    // is at the bottom, or all of it shows.
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    int bottom = 0;
    if (m_wndRichEdit.GetScrollInfo(SB_VERT, &info, SIF_RANGE | SIF_PAGE))
        bottom = std::max(0, info.nMax + 1 - static_cast<int>(info.nPage));
    POINT shownFrom = {0, 0};
    m_wndRichEdit.SendMessage(EM_GETSCROLLPOS, 0, (LPARAM)&shownFrom);
    if (shownFrom.y > bottom) {
        shownFrom.y = bottom;
        m_wndRichEdit.SendMessage(EM_SETSCROLLPOS, 0, (LPARAM)&shownFrom);
    }
}
