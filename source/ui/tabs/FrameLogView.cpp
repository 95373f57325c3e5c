#include "FrameLogView.h"

#include "ExtControlBar.h"

#include <algorithm>
#include <cstring>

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

long CFrameLogView::ControlTextLength() const
{
    HWND hEdit = m_wndView.m_wndRichEdit.GetSafeHwnd();
    if (hEdit == NULL)
        return 0;
    // Characters as the control counts its positions: a paragraph mark is one.
    GETTEXTLENGTHEX length = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return (long)::SendMessageW(hEdit, EM_GETTEXTLENGTHEX, (WPARAM)&length, 0);
}

long CFrameLogView::TextLength() const { return ControlTextLength() + m_nPendingLength; }

CRichEditCtrl& CFrameLogView::RichEdit()
{
    WritePending();
    return m_wndView.m_wndRichEdit;
}

long CFrameLogView::AppendText(const wchar_t* text, COLORREF colour, bool bold)
{
    const long start = TextLength();
    if (m_wndView.m_wndRichEdit.GetSafeHwnd() == NULL || text == nullptr || *text == L'\0')
        return start;
    if (m_pendingRuns.empty() || m_pendingRuns.back().Colour != colour || m_pendingRuns.back().Bold != bold)
        m_pendingRuns.push_back(SPendingRun{L"", colour, bold});
    std::wstring& run = m_pendingRuns.back().Text;
    const size_t before = run.size();
    // The control keeps "\r\n", "\r" and "\n" alike as one paragraph mark.
    // All become "\n", so that the runs joined hold as many marks as the
    // texts apart ("...\r" then "\n..." are two).
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (p[0] == L'\r')
            run += L'\n';
        else if (!(p[0] == L'\n' && p > text && p[-1] == L'\r'))
            run += p[0];
    }
    m_nPendingLength += (long)(run.size() - before);
    if (!m_bShowPending) {
        m_bShowPending = PostMessage(kMsgShowAppended) != FALSE;
        if (!m_bShowPending)
            ShowAppended();
    }
    return start;
}

void CFrameLogView::WritePending()
{
    CRichEditCtrl& edit = m_wndView.m_wndRichEdit;
    if (m_pendingRuns.empty() || edit.GetSafeHwnd() == NULL)
        return;
    // The control repaints itself at every step otherwise. ShowAppended,
    // always on its way while text is pending, turns painting back on: one
    // paint after a whole burst of lines.
    edit.SendMessage(WM_SETREDRAW, FALSE, 0);
    // The caret stays at the end between appends. Placing it costs a walk
    // through the whole text, so only when the user has moved it.
    const long end = ControlTextLength();
    long selStart = 0, selEnd = 0;
    edit.GetSel(selStart, selEnd);
    if (selStart != end || selEnd != end)
        edit.SetSel(end, end);
    for (const SPendingRun& run : m_pendingRuns) {
        // The format of the empty selection is the format of what is inserted.
        CHARFORMATW cf = {};
        cf.cbSize = sizeof(cf);
        cf.dwMask = CFM_COLOR | CFM_BOLD;
        cf.dwEffects = run.Bold ? CFE_BOLD : 0;
        cf.crTextColor = run.Colour;
        edit.SetSelectionCharFormat(cf);
        edit.ReplaceSel(run.Text.c_str(), FALSE);
        CountLines(run.Text);
    }
    m_pendingRuns.clear();
    m_nPendingLength = 0;
    DropOldLines(edit);
}

void CFrameLogView::CountLines(const std::wstring& text)
{
    size_t start = 0;
    for (size_t brk; (brk = text.find(L'\n', start)) != std::wstring::npos; start = brk + 1) {
        m_lineLengths.back() += (long)(brk - start);
        m_lineLengths.push_back(0);
    }
    m_lineLengths.back() += (long)(text.size() - start);
}

void CFrameLogView::DropOldLines(CRichEditCtrl& edit)
{
    if (m_lineLengths.size() - 1 <= kMaxLines)
        return;
    // Everything before the first break kept: whole lines with the break
    // after each, then the start of the line that break ends.
    long drop = 0;
    while (m_lineLengths.size() - 1 > kMaxLines) {
        drop += m_lineLengths.front() + 1;
        m_lineLengths.pop_front();
    }
    drop += m_lineLengths.front();
    m_lineLengths.front() = 0;
    edit.SetSel(0, drop);
    edit.ReplaceSel(L"", FALSE);
    m_nDroppedSinceRenewal += drop;
    if (m_nDroppedSinceRenewal >= kRenewAfterCharacters) {
        m_nDroppedSinceRenewal = 0;
        Renew(edit);
    }
    // The caret back at the end, where the next append expects it.
    const long end = ControlTextLength();
    edit.SetSel(end, end);
}

namespace {

DWORD CALLBACK CopyOut(DWORD_PTR cookie, LPBYTE buffer, LONG bytes, LONG* done)
{
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), bytes);
    *done = bytes;
    return 0;
}

struct SReadBack {
    const std::string& Text;
    size_t Offset;
};

DWORD CALLBACK CopyIn(DWORD_PTR cookie, LPBYTE buffer, LONG bytes, LONG* done)
{
    SReadBack& source = *reinterpret_cast<SReadBack*>(cookie);
    const size_t n = std::min(static_cast<size_t>(bytes), source.Text.size() - source.Offset);
    memcpy(buffer, source.Text.data() + source.Offset, n);
    source.Offset += n;
    *done = static_cast<LONG>(n);
    return 0;
}

}  // namespace

void CFrameLogView::Renew(CRichEditCtrl& edit)
{
    std::string rtf;
    EDITSTREAM out = {reinterpret_cast<DWORD_PTR>(&rtf), 0, CopyOut};
    edit.SendMessage(EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&out));
    if (out.dwError != 0 || rtf.empty())
        return;
    // The RTF keeps the colours and weights, but rounds the font's size to
    // half points and can lose the paragraphs' indents: the control's own
    // font and layout are given back to the whole text after.
    CHARFORMAT2W font = {};
    font.cbSize = sizeof(font);
    edit.SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&font));
    font.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET;
    // The newest paragraph's layout: the one the next lines take.
    const long end = ControlTextLength();
    edit.SetSel(end, end);
    PARAFORMAT2 layout = {};
    layout.cbSize = sizeof(layout);
    edit.SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&layout));
    layout.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_SPACEBEFORE | PFM_SPACEAFTER;
    edit.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    SReadBack source{rtf, 0};
    EDITSTREAM in = {reinterpret_cast<DWORD_PTR>(&source), 0, CopyIn};
    edit.SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&in));
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&font));
    edit.SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&layout));
}

void CFrameLogView::ShowAppended()
{
    CRichEditCtrl& edit = RichEdit();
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
    CRichEditCtrl& edit = RichEdit();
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
