// CWnd: thin members over the window handle (painting, input, timers, text,
// scrolling and dialog items). They only use m_hWnd, so any thread may call
// them.
#include "AfxWnd.h"
#include "AfxWinApp.h"

// ---- painting ----

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, NULL, bErase); }
// A NULL rectangle marks the whole client area.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
// Paints at once by sending WM_PAINT past the message queue, and does nothing if the update region
// is empty.
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
// Turning redraw back on does not repaint what changed meanwhile; the caller has to invalidate the
// window.
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessageW(m_hWnd, WM_SETREDRAW, bRedraw, 0); }

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

// ---- input and timers ----

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    // With a NULL callback the ticks arrive as WM_TIMER messages. Reusing an id on the same window
    // replaces the earlier timer.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

// WM_TIMER messages already in the queue are not removed, so one more tick may follow.
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
// Returns the window that had the capture before, as SetFocus and SetActiveWindow do for their
// states.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* PASCAL CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

// ---- text ----

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }

// nMaxCount includes the terminating null, so a buffer of 10 holds at most 9 characters.
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLen = ::GetWindowTextLengthW(m_hWnd);
    // The buffer has room for nLen characters plus the terminator, hence nLen + 1 as the count.
    const int nGot = ::GetWindowTextW(m_hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
    // The reported length may exceed the real one, so the string is cut to what was copied: nLen
    // 10 and nGot 8 leave 8 characters.
    rString.ReleaseBuffer(nGot);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

// ---- scrolling: a sibling scroll bar control may stand in for a bar ----

namespace {

// Picks the window a scroll call must address and rewrites nBar to match, so callers must run this
// before they pass nBar on.
HWND ScrollTarget(const CWnd* pWnd, int& nBar)
{
    if (nBar != SB_CTL) {
        if (CScrollBar* pBar = pWnd->GetScrollBarCtrl(nBar)) {
            nBar = SB_CTL;
            return CWnd::AfxSafeHwnd(reinterpret_cast<CWnd*>(pBar));
        }
    }
    return pWnd->m_hWnd;
}

} // namespace

CScrollBar* CWnd::GetScrollBarCtrl(int) const { return NULL; }

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // The caller's mask is overwritten by nMask; SetScrollInfo, by contrast, uses the fMask the
    // caller has filled in.
    lpScrollInfo->fMask = nMask;
    HWND hWnd = ScrollTarget(this, nBar);
    return ::GetScrollInfo(hWnd, nBar, lpScrollInfo);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    HWND hWnd = ScrollTarget(this, nBar);
    ::SetScrollInfo(hWnd, nBar, lpScrollInfo, bRedraw);
    // ::SetScrollInfo returns the thumb position rather than a success flag, so its result is not
    // passed on.
    return TRUE;
}

int CWnd::GetScrollPos(int nBar) const
{
    HWND hWnd = ScrollTarget(this, nBar);
    return ::GetScrollPos(hWnd, nBar);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    HWND hWnd = ScrollTarget(this, nBar);
    // Returns the previous position, where 0 can be either a real position or a failure.
    return ::SetScrollPos(hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    HWND hWnd = ScrollTarget(this, nBar);
    ::GetScrollRange(hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    HWND hWnd = ScrollTarget(this, nBar);
    ::SetScrollRange(hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

// The largest position the thumb can reach: the range's end less the page.
int CWnd::GetScrollLimit(int nBar)
{
    int nMin = 0, nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    SCROLLINFO info = {};
    // A range of 0 to 99 with a page of 10 gives 99 - 9 = 90. A page of 0 or 1, or a failed query,
    // leaves the range's end unchanged.
    if (GetScrollInfo(nBar, &info, SIF_PAGE) && info.nPage > 1)
        nMax -= (int)info.nPage - 1;
    return nMax;
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    HWND hWnd = ScrollTarget(this, nSBFlags);
    return ::EnableScrollBar(hWnd, nSBFlags, nArrowFlags);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    // ScrollTarget changes its argument through an int reference, so the unsigned parameter needs
    // an int copy.
    int nWhich = (int)nBar;
    HWND hWnd = ScrollTarget(this, nWhich);
    ::ShowScrollBar(hWnd, nWhich, bShow);
}

// ---- dialog items ----

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    // The ids must be consecutive; the first checked button in the range wins.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++) {
        if (::IsDlgButtonChecked(m_hWnd, nID))
            return nID;
    }
    // 0 stands for no checked button, so it should not serve as a button id in the group.
    return 0;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return (int)::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Cleared first so that a missing item leaves an empty string, not the caller's old text,
    // along with the 0 result.
    rString.Empty();
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem == NULL)
        return 0;
    const int nLen = ::GetWindowTextLengthW(hItem);
    const int nGot = ::GetWindowTextW(hItem, rString.GetBufferSetLength(nLen), nLen + 1);
    rString.ReleaseBuffer(nGot);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    // A result of 0 is ambiguous: lpTrans, when given, tells a real zero from text that could not
    // be converted.
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // The application's name as it is now: a program may replace
    // m_pszAppName after start-up (the module keeps only a copy of the pointer).
    if (lpszCaption == NULL)
        lpszCaption = AfxGetAppName();
    // A window not yet created has a NULL handle, which gives a message box without an owner.
    return ::MessageBoxW(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

void CWnd::ActivateTopParent()
{
    // A click into a window (a floating bar, say) that is not inside the
    // foreground window brings its top-level window to the front instead.
    HWND hForeground = ::GetForegroundWindow();
    // Nothing to do if this window is the foreground window or lies inside it at any depth. With
    // no foreground window at all, activation goes ahead.
    if (hForeground != NULL && (hForeground == m_hWnd || ::IsChild(hForeground, m_hWnd)))
        return;
    if (CWnd* pTopLevel = GetTopLevelParent())
        pTopLevel->SetForegroundWindow();
}
