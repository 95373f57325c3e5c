// The month pick list: a topmost popup of seven months centred on the
// pressed month caption. It lives only while the left button is held; the
// picker's press runs a message loop of its own until the release (which
// commits the hovered month) or any cancelling input, and every way out
// leaves no popup, no capture and no tracked list behind.
#include "ExtDatePickerWnd.h"

#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"
#include "ExtShadowCtrl.h"
#include "ExtWndShadow.h"

#include <algorithm>

// Shows a column of months around a centre month and lets the pointer pick one while the button is
// held. TrackFromCaption creates the window, gives it the clicked month, takes the capture and
// runs the loop. Mouse moves go through TrackPointer, which records the hovered month or starts a
// timer that shifts the centre. Painting and hit testing both derive a row's month from that
// centre, so a scroll changes nothing else. On release the hovered month is read back and the
// picker moved.
IMPLEMENT_DYNAMIC(CExtDatePickerHeaderPopupWnd, CWnd)

BEGIN_MESSAGE_MAP(CExtDatePickerHeaderPopupWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

HWND CExtDatePickerHeaderPopupWnd::g_hWndTracking = NULL;

namespace {
// The painted shadow's size.
const int kShadowSize = 3;
// Month indexes count year * 12 + month - 1, so these two stand for January 100 and December 9999.
const int kFirstMonthIndex = 100 * 12;
const int kLastMonthIndex = 9999 * 12 + 11;
}  // namespace

// Measures all twelve month names with a four-digit year in the picker's font, so the widest one
// sets the width of the rows. A text of 90 by 13 gives rows of 114 by 15, and seven rows make a
// window 107 high before a painted shadow adds 3.
CExtDatePickerHeaderPopupWnd::CExtDatePickerHeaderPopupWnd(CExtDatePickerWnd* pPicker, bool bShadow)
    : m_pPicker(pPicker)
{
    m_hWndPicker = pPicker != NULL ? pPicker->GetSafeHwnd() : NULL;
    if (bShadow) {
        m_nFlags |= flagShadow;
        // Without layered windows the shadow is painted inside the popup.
        CExtShadowCtrl probe;
        if (!probe.IsAvailable())
            m_nFlags |= flagPaintedShadow;
    }
    CSize sizeMax(0, 0);
    HDC hScreen = ::GetDC(NULL);
    if (hScreen != NULL && pPicker != NULL) {
        CFont font;
        pPicker->CreateMonthNameFont(font);
        HGDIOBJ hOld = ::SelectObject(hScreen, font.GetSafeHandle());
        for (int nMonth = 1; nMonth <= 12; nMonth++) {
            CString strText;
            pPicker->GetMonthName(strText, nMonth, false);
            strText += L" 0000";
            CRect rc(0, 0, 0, 0);
            ::DrawTextW(hScreen, strText, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
            sizeMax.cx = std::max<int>(sizeMax.cx, rc.Width());
            sizeMax.cy = std::max<int>(sizeMax.cy, rc.Height());
        }
        ::SelectObject(hScreen, hOld);
    }
    if (hScreen != NULL)
        ::ReleaseDC(NULL, hScreen);
    m_sizeItem = CSize(sizeMax.cx + 24, sizeMax.cy + 2);
    const int s = HasPaintedShadow() ? kShadowSize : 0;
    m_sizeWindow = CSize(m_sizeItem.cx + 1 + s, m_nRowCount * m_sizeItem.cy + 2 + s);
}

CExtDatePickerHeaderPopupWnd::~CExtDatePickerHeaderPopupWnd()
{
    if (m_pShadowCtrl != NULL) {
        if (m_pShadowCtrl->GetSafeHwnd() != NULL)
            m_pShadowCtrl->DestroyWindow();
        delete m_pShadowCtrl;
        m_pShadowCtrl = NULL;
    }
}

bool CExtDatePickerHeaderPopupWnd::HasPaintedShadow() const
{
    return (m_nFlags & flagPaintedShadow) != 0;
}

// The picker can be destroyed while messages are pumped, so the stored pointer is compared but not
// followed until the handle is a window that MFC's permanent map still ties to that same object. A
// handle reused by another window fails the last test.
CExtDatePickerWnd* CExtDatePickerHeaderPopupWnd::GetLivePicker() const
{
    if (m_hWndPicker == NULL || !::IsWindow(m_hWndPicker)
        || CWnd::FromHandlePermanent(m_hWndPicker) != static_cast<CWnd*>(m_pPicker))
        return NULL;
    return m_pPicker;
}

void CExtDatePickerHeaderPopupWnd::SetMonthYear(int nMonth, int nYear)
{
    if (nMonth >= 1 && nMonth <= 12)
        m_nMonth = nMonth;
    if (nYear >= 100 && nYear <= 9999)
        m_nYear = nYear;
}

bool CExtDatePickerHeaderPopupWnd::GetHoveredMonthYear(int& nMonth, int& nYear) const
{
    if (m_nHoverMonth == 0 || m_nHoverYear == 0)
        return false;
    nMonth = m_nHoverMonth;
    nYear = m_nHoverYear;
    return true;
}

void CExtDatePickerHeaderPopupWnd::GetPopupSize(CSize& size, bool bWithoutPaintedShadow) const
{
    size = m_sizeWindow;
    if (bWithoutPaintedShadow && HasPaintedShadow()) {
        size.cx -= kShadowSize;
        size.cy -= kShadowSize;
    }
}

// PtInRect leaves out the right and bottom edges, so neighbouring rows do not overlap. A point
// beside the rows gives -1, as one above or below does.
int CExtDatePickerHeaderPopupWnd::RowFromPoint(const POINT& pt) const
{
    for (int r = 0; r < m_nRowCount; r++) {
        const CRect rc(0, r * m_sizeItem.cy, m_sizeItem.cx, (r + 1) * m_sizeItem.cy);
        if (rc.PtInRect(pt))
            return r;
    }
    return -1;
}

// Converts the centre to a month index, steps from the middle row and converts back. With seven
// rows around January 2024 the centre index is 24288, so row 0 is 24285, October 2023, and row 3
// is the centre itself. Rows outside the range give 0 for both values, which callers detect by the
// year.
void CExtDatePickerHeaderPopupWnd::RowMonthYear(int nRow, int& nMonth, int& nYear) const
{
    nMonth = nYear = 0;
    const int nIndex = m_nYear * 12 + (m_nMonth - 1) - m_nRowCount / 2 + nRow;
    if (m_nMonth == 0 || nIndex < kFirstMonthIndex || nIndex > kLastMonthIndex)
        return;
    nYear = nIndex / 12;
    nMonth = nIndex % 12 + 1;
}

// Scrolling speeds up with the distance outside the popup: 0 to 9 pixels give 500 ms, 25 pixels
// fall in the third step with 200 ms, and 40 or more give 50 ms.
UINT CExtDatePickerHeaderPopupWnd::PeriodForDistance(int nDistance)
{
    static const UINT kPeriods[] = {500, 300, 200, 100};
    const int nTens = nDistance / 10;
    return (nTens >= 0 && nTens < 4) ? kPeriods[nTens] : 50;
}

// Reads the live cursor position rather than a message's, so it can also be called at the release.
// The hover is cleared first and set again only for a row that holds a month; above or below the
// popup a scroll timer runs instead.
void CExtDatePickerHeaderPopupWnd::TrackPointer()
{
    if (GetSafeHwnd() == NULL)
        return;
    CPoint pt;
    if (!::GetCursorPos(&pt) || !::ScreenToClient(m_hWnd, &pt))
        return;
    if (pt.y > 0 && pt.y < m_sizeWindow.cy) {
        if ((m_nFlags & flagTimerForwardRuns) != 0)
            KillTimer(timerScrollForward);
        if ((m_nFlags & flagTimerBackRuns) != 0)
            KillTimer(timerScrollBack);
        m_nFlags &= ~(flagTimerBackRuns | flagTimerForwardRuns);
    }
    m_nHoverMonth = m_nHoverYear = 0;
    const int nRow = RowFromPoint(pt);
    if (nRow >= 0) {
        int nMonth = 0, nYear = 0;
        RowMonthYear(nRow, nMonth, nYear);
        if (nYear >= 100 && nYear <= 9999) {
            m_nHoverMonth = nMonth;
            m_nHoverYear = nYear;
        }
    } else {
        CSize size;
        GetPopupSize(size, true);
        const int H = size.cy;
        if (pt.y < 0) {
            const UINT nPeriod = PeriodForDistance(-pt.y);
            // A running timer is left alone while its period still fits. Setting it again on each
            // mouse move would restart the wait, and the list would stall as long as the pointer
            // keeps moving.
            if ((m_nFlags & flagTimerBackRuns) == 0 || m_nPeriodBack != nPeriod) {
                if ((m_nFlags & flagTimerBackRuns) != 0)
                    KillTimer(timerScrollBack);
                SetTimer(timerScrollBack, nPeriod, NULL);
                m_nFlags |= flagTimerBackRuns;
                m_nPeriodBack = nPeriod;
            }
        } else if (pt.y > 0 && pt.y >= H) {
            const UINT nPeriod = PeriodForDistance(pt.y - H);
            if ((m_nFlags & flagTimerForwardRuns) == 0 || m_nPeriodForward != nPeriod) {
                if ((m_nFlags & flagTimerForwardRuns) != 0)
                    KillTimer(timerScrollForward);
                SetTimer(timerScrollForward, nPeriod, NULL);
                m_nFlags |= flagTimerForwardRuns;
                m_nPeriodForward = nPeriod;
            }
        }
    }
    Invalidate(FALSE);
}

BOOL CExtDatePickerHeaderPopupWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.cx = m_sizeWindow.cx;
    cs.cy = m_sizeWindow.cy;
    return TRUE;
}

void CExtDatePickerHeaderPopupWnd::PostNcDestroy()
{
    // The object goes with its window, so its pointer must not be used once DestroyWindow has
    // returned.
    delete this;
}

LRESULT CExtDatePickerHeaderPopupWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_MOUSEACTIVATE:
        return (GetStyle() & WS_TABSTOP) != 0 ? MA_ACTIVATE : MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 0;
    // The client area loses a 1 pixel frame on each side, and a painted shadow takes 3 more at the
    // right and bottom. A window of 118 by 110 with that shadow leaves 113 by 105.
    case WM_NCCALCSIZE: {
        const int s = HasPaintedShadow() ? kShadowSize : 0;
        RECT* pRect = wParam ? &((NCCALCSIZE_PARAMS*)lParam)->rgrc[0] : (RECT*)lParam;
        if (pRect != NULL) {
            pRect->left += 1;
            pRect->top += 1;
            pRect->right -= 1 + s;
            pRect->bottom -= 1 + s;
        }
        return 0;
    }
    case WM_NCPAINT: {
        CRect rcWindow, rcClient;
        GetWindowRect(&rcWindow);
        GetClientRect(&rcClient);
        ClientToScreen(&rcClient);
        if (rcWindow == rcClient)
            return 0;
        rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
        rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
        HDC hDC = ::GetWindowDC(m_hWnd);
        if (hDC == NULL)
            return 0;
        {
            CDC dc;
            dc.Attach(hDC);
            // With the client area clipped out, the solid black fill below leaves just the 1 pixel
            // frame. The shadow is drawn before it so that the frame lies on top.
            dc.ExcludeClipRect(&rcClient);
            CRect rcBorder = rcClient;
            rcBorder.InflateRect(1, 1);
            if (HasPaintedShadow()) {
                CExtWndShadow shadow;
                CExtDatePickerWnd* pPicker = GetLivePicker();
                CExtPaintManager* pPM = pPicker != NULL ? pPicker->GetPaintManager() : g_PaintManagerHolder.GetPaintManager();
                const CRect rcNone(0, 0, 0, 0);
                shadow.DrawShadow(pPM, dc, rcBorder, rcNone, rcNone, kShadowSize, 75, 100, false, true);
            }
            dc.FillSolidRect(&rcBorder, RGB(0, 0, 0));
            // Detached so that the CDC does not delete a handle that has to go back through
            // ReleaseDC.
            dc.Detach();
        }
        ::ReleaseDC(m_hWnd, hDC);
        return 0;
    }
    case WM_CREATE:
        if ((m_nFlags & flagShadow) != 0 && !HasPaintedShadow()) {
            if (m_pShadowCtrl == NULL)
                m_pShadowCtrl = new CExtShadowCtrl;
            m_pShadowCtrl->CreateShadow(this, kShadowSize);
        }
        break;
    case WM_DESTROY:
        if (m_pShadowCtrl != NULL && m_pShadowCtrl->GetSafeHwnd() != NULL)
            m_pShadowCtrl->DestroyWindow();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

void CExtDatePickerHeaderPopupWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    CExtDatePickerWnd* pPicker = GetLivePicker();
    CExtPaintManager* pPM = pPicker != NULL ? pPicker->GetPaintManager() : g_PaintManagerHolder.GetPaintManager();
    {
        CExtMemoryDC dc(&dcPaint, &rcClient);
        dc.FillSolidRect(&rcClient, pPM != NULL ? pPM->GetColor(COLOR_WINDOW, this) : ::GetSysColor(COLOR_WINDOW));
        if (pPicker != NULL) {
            const int nOldMode = dc.SetBkMode(TRANSPARENT);
            const COLORREF clrText = pPM != NULL ? pPM->GetColor(COLOR_BTNTEXT, this) : ::GetSysColor(COLOR_BTNTEXT);
            const COLORREF clrOld = dc.SetTextColor(clrText);
            CFont font;
            pPicker->CreateMonthNameFont(font);
            HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), font.GetSafeHandle());
            for (int r = 0; r < m_nRowCount; r++) {
                int nMonth = 0, nYear = 0;
                RowMonthYear(r, nMonth, nYear);
                if (nYear < 100 || nYear > 9999)
                    continue;
                CString strName, strText;
                pPicker->GetMonthName(strName, nMonth, false);
                strText.Format(L"%s %d", (LPCWSTR)strName, nYear);
                CRect rcRow(0, r * m_sizeItem.cy, m_sizeItem.cx, (r + 1) * m_sizeItem.cy);
                // The match is by month and year, not by row, so a highlight belongs to its month
                // even if the list scrolls.
                const bool bHover = m_nHoverMonth != 0 && m_nHoverMonth == nMonth && m_nHoverYear == nYear;
                if (bHover)
                    dc.FillSolidRect(&rcRow, RGB(0, 0, 0));
                dc.SetTextColor(bHover ? RGB(255, 255, 255) : clrText);
                rcRow.OffsetRect(0, -1);
                ::DrawTextW(dc.GetSafeHdc(), strText, -1, &rcRow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            ::SelectObject(dc.GetSafeHdc(), hOldFont);
            dc.SetTextColor(clrOld);
            dc.SetBkMode(nOldMode);
        }
        if (pPM != NULL)
            pPM->OnBeforePaint(this, 0);
    }
}

// A scroll tick moves the centre by one month and carries the year, December 2024 going on to
// January 2025. The centre stops at January 100 and December 9999, and rows beyond those limits
// stay blank.
void CExtDatePickerHeaderPopupWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == timerScrollBack) {
        if (!(m_nMonth == 1 && m_nYear <= 100)) {
            if (--m_nMonth < 1) {
                m_nMonth = 12;
                m_nYear--;
            }
        }
    } else if (nIDEvent == timerScrollForward) {
        if (!(m_nMonth == 12 && m_nYear > 9998)) {
            if (++m_nMonth > 12) {
                m_nMonth = 1;
                m_nYear++;
            }
        }
    } else {
        Default();
    }
    Invalidate(FALSE);
}

// ---- the gesture ----

namespace {
bool IsButtonDown(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

// The ranges take in non-client mouse buttons, the keyboard, and client button and wheel messages.
// WM_LBUTTONUP is listed too, but the loop tests for it first, so there it commits.
bool EndsGesture(UINT nMessage)
{
    switch (nMessage) {
    case WM_LBUTTONUP:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_CONTEXTMENU:
    case WM_LBUTTONDOWN:
        return true;
    default:
        return (nMessage >= 0xA1 && nMessage <= 0xA9) || (nMessage >= WM_KEYFIRST && nMessage <= 0x108)
               || (nMessage >= 0x203 && nMessage <= 0x20A);
    }
}

// Whether the picker is a plain child of a popup menu (the menu's own
// tracking then belongs to the picker's host).
bool IsPlainChildOfMenu(CExtDatePickerWnd* pPicker)
{
    const DWORD dwStyle = pPicker->GetStyle();
    if ((dwStyle & WS_CHILD) == 0 || (dwStyle & (WS_POPUP | WS_TABSTOP)) != 0)
        return false;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pPicker->GetSafeHwnd()));
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
}
}  // namespace

// Returns true only when a release over a month has moved the picker; a failed creation, a cancel
// or a release outside the rows gives false.
bool CExtDatePickerHeaderPopupWnd::TrackFromCaption(CExtDatePickerWnd* pPicker, CExtDatePickerWnd::MONTH_INFO* pMonth)
{
    if (pPicker == NULL || pMonth == NULL || pPicker->GetSafeHwnd() == NULL)
        return false;
    HWND hWndPicker = pPicker->GetSafeHwnd();
    // Month, year and grid position are copied now, so that the commit does not depend on pMonth
    // after messages have been dispatched.
    const int nClickedMonth = pMonth->GetMonth(), nClickedYear = pMonth->GetYear();
    CSize sizeGrid;
    pPicker->GetMonthGrid(NULL, NULL, &sizeGrid);
    const int nGridIndex = pMonth->GetRow() * sizeGrid.cx + pMonth->GetColumn();

    CExtDatePickerHeaderPopupWnd* pPopup =
        new CExtDatePickerHeaderPopupWnd(pPicker, (pPicker->GetPickerStyle() & CExtDatePickerWnd::stylePickListShadow) != 0);
    CSize sizeFull, sizeBare;
    pPopup->GetPopupSize(sizeFull, false);
    pPopup->GetPopupSize(sizeBare, true);
    CRect rcHeader = pMonth->m_rcHeader;
    pPicker->ClientToScreen(&rcHeader);
    const CPoint ptCenter = rcHeader.CenterPoint();
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS);
    // Centred by the size without the shadow, which keeps the middle row over the caption even
    // when the window extends further at the right and bottom.
    if (!pPopup->CreateEx(WS_EX_TOPMOST | WS_EX_WINDOWEDGE, lpszClass, L"", WS_POPUP, ptCenter.x - sizeBare.cx / 2,
                          ptCenter.y - sizeBare.cy / 2, sizeFull.cx, sizeFull.cy, hWndPicker, NULL)) {
        delete pPopup;
        return false;
    }
    HWND hWndPopup = pPopup->GetSafeHwnd();
    pPopup->SetMonthYear(nClickedMonth, nClickedYear);
    pPopup->SetWindowPos(NULL, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pPopup->SetCapture();
    g_hWndTracking = hWndPopup;

    bool bCommit = false;
    try {
        CWinThread* pThread = AfxGetThread();
        while (::IsWindow(hWndPopup)) {
            if (!::IsWindow(hWndPicker))
                break;
            MSG msg;
            // Peeking leaves the message queued, so it can be judged before it is dispatched, and
            // one that ends the gesture stays in the queue. With nothing queued the loop sleeps in
            // WaitMessage instead of spinning.
            if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
                if (!::WaitMessage())
                    break;
                continue;
            }
            if (msg.message == WM_MOUSEMOVE) {
                pPopup->TrackPointer();
            } else if (msg.message == WM_LBUTTONUP) {
                bCommit = true;
                break;
            } else if (EndsGesture(msg.message)
                       || (msg.message == WM_CAPTURECHANGED && (HWND)msg.lParam != hWndPopup)) {
                break;
            }
            // The state is tested as well as the message, because the capture or a button can
            // change without a queued message telling of it.
            if (::GetCapture() != hWndPopup || !IsButtonDown(VK_LBUTTON) || IsButtonDown(VK_MBUTTON)
                || IsButtonDown(VK_RBUTTON))
                break;
            // An active menu ends the gesture unless the picker sits in a menu itself, where
            // active tracking is expected.
            if (CExtPopupMenuWnd::IsTrackingActive() && !IsPlainChildOfMenu(pPicker))
                break;
            const BOOL bPumped = pThread != NULL ? pThread->PumpMessage() : AfxPumpMessage();
            if (!bPumped)
                break;
        }
    } catch (...) {
        // An exception counts as a cancel and is not passed on, so the cleanup below still runs.
        bCommit = false;
    }

    bool bMoved = false;
    // If the window is already gone, the popup object has deleted itself, so in that case only the
    // handle may be used.
    if (::IsWindow(hWndPopup)) {
        if (::GetCapture() == hWndPopup)
            ::ReleaseCapture();
        CExtDatePickerWnd* pLivePicker = pPopup->GetLivePicker();
        if (bCommit && pLivePicker != NULL) {
            // Takes the position once more, since the pointer or the scrolled months may have
            // changed after the last mouse move.
            pPopup->TrackPointer();
            int nMonth = 0, nYear = 0;
            if (pPopup->GetHoveredMonthYear(nMonth, nYear)) {
                // Puts the chosen month into the grid cell whose caption was pressed. For March
                // 2025 at grid index 5, 24302 - 5 is 24297, so the grid starts at October 2024.
                const int nFirst = nYear * 12 + (nMonth - 1) - nGridIndex;
                pLivePicker->GoToMonth(nFirst / 12, nFirst % 12 + 1, 1, true);
                bMoved = true;
            }
        }
        ::DestroyWindow(hWndPopup);
    } else if (::GetCapture() == hWndPopup) {
        ::ReleaseCapture();
    }
    CExtPopupMenuWnd::PumpPendingMessages(false);
    g_hWndTracking = NULL;
    return bMoved;
}
