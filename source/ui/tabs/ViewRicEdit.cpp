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

int CViewRicEdit::BottomScrollPos()
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    if (!m_wndRichEdit.GetScrollInfo(SB_VERT, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    return std::max(0, info.nMax + 1 - static_cast<int>(info.nPage));
}

void CViewRicEdit::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_wndRichEdit.GetSafeHwnd() == NULL)
        return;
    // The control keeps the place it shows from when its size changes (its
    // scroll bar is put back, not the text): made taller, lines above would
    // stay hidden with empty room below the last; made lower, the last
    // lines would go out of sight. A log that showed its end shows it
    // again; one scrolled back comes down only as far as its end.
    POINT shownFrom = {0, 0};
    m_wndRichEdit.SendMessage(EM_GETSCROLLPOS, 0, (LPARAM)&shownFrom);
    // (Its own bottom stops a pixel short of the one its scroll bar tells.)
    const bool showedItsEnd = shownFrom.y + 1 >= BottomScrollPos();
    m_wndRichEdit.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (showedItsEnd) {
        m_wndRichEdit.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        return;
    }
    const int bottom = BottomScrollPos();
    if (shownFrom.y > bottom) {
        shownFrom.y = bottom;
        m_wndRichEdit.SendMessage(EM_SETSCROLLPOS, 0, (LPARAM)&shownFrom);
    }
}
