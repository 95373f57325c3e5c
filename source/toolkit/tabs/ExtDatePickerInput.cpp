// The date picker's window procedure: hovering and pressing its buttons,
// scrolling months with an auto-repeating arrow, selecting days by click and
// drag, the keys, and the system's notifications.
#include "ExtDatePickerWnd.h"

#include "ExtCmdManager.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"

namespace {
// The arrow auto-repeat: a first wait, then a tick per month.
const UINT_PTR kArrowRepeatTimer = 1;
// Both waits are in milliseconds. The delay is a blocking Sleep in ScrollMonths, and the period is
// the interval of the timer set after it.
const DWORD kArrowRepeatDelay = 300;
const UINT kArrowRepeatPeriod = 150;

// State-change animation events.
const INT kEventHoverIn = 0;
const INT kEventHoverOut = 1;
const INT kEventPress = 2;
const INT kEventRelease = 3;

// The two states in which the pointer rests on a button without pressing it. OnHover animates a
// change only when it enters or leaves one of them.
bool IsHoverState(int nState)
{
    return nState == CExtDatePickerWnd::trackNoneHover || nState == CExtDatePickerWnd::trackTodayHover;
}

// These are the five states OnPress can enter. While one is set, OnHover leaves both the state and
// the mouse capture alone, so a press lasts until release or cancellation.
bool IsBusyState(int nState)
{
    return nState == CExtDatePickerWnd::trackPrevArrow || nState == CExtDatePickerWnd::trackNextArrow
           || nState == CExtDatePickerWnd::trackNonePressed || nState == CExtDatePickerWnd::trackTodayPressed
           || nState == CExtDatePickerWnd::trackDays;
}

// The high bit means the key is down at this moment. The low bit, which reports an earlier press,
// is masked off.
bool IsKeyHeld(int nVirtKey) { return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0; }

}  // namespace

// ---- state changes ----

void CExtDatePickerWnd::ChangeTrackingState(int nNewState, bool bAnimate, INT eAPT)
{
    // Without animation only the field changes and nothing is painted, so a caller that wants the
    // new look on screen must call Invalidate itself.
    if (!bAnimate || IsAnimationSuspended() || !IsLive()) {
        m_nTrackingState = nNewState;
        return;
    }
    // PaintNow runs on both sides of the assignment, first seeing the old state and then the new
    // one. Moving the assignment would give the animation two equal pictures.
    SuspendAnimation();
    PaintNow(false, eAPT);
    m_nTrackingState = nNewState;
    PaintNow(true, eAPT);
    ResumeAnimation();
}

void CExtDatePickerWnd::CancelTracking()
{
    // Guards against re-entry: messages handled during the repaint or the capture release below
    // can lead back here through WindowProc.
    if ((m_nStateFlags & stateCancelling) != 0)
        return;
    m_nStateFlags |= stateCancelling;
    HWND hWnd = m_hWnd;
    if (hWnd != NULL)
        ::KillTimer(hWnd, kArrowRepeatTimer);
    // Even with nothing tracked the window may still hold the capture, so it is given back here
    // without any repaint.
    if (m_nTrackingState == trackNone) {
        if (hWnd != NULL && ::GetCapture() == hWnd)
            ::ReleaseCapture();
    } else {
        // The old state selects the animation event: a pressed button plays its release, and any
        // other state plays the end of a hover.
        const int nOld = m_nTrackingState;
        ChangeTrackingState(trackNone, true,
                            (nOld == trackNonePressed || nOld == trackTodayPressed) ? kEventRelease : kEventHoverOut);
        // ChangeTrackingState may paint at once, so the window is tested again before it is used.
        if (IsLive()) {
            Invalidate();
            if (::GetCapture() == hWnd)
                ::ReleaseCapture();
        }
    }
    m_nStateFlags &= ~stateCancelling;
}

// ---- month scrolling ----

void CExtDatePickerWnd::ScrollMonths(int nMonths, bool bStartAutoRepeat)
{
    // Months are counted in one number so that steps cross year ends without special cases.
    // January 2024 is 2024 * 12 + 0 = 24288; one step back gives 24287, which splits into year
    // 2023 and remainder 11, hence December.
    const int nFirstIndex = m_dtCurrent.GetYear() * 12 + (m_dtCurrent.GetMonth() - 1);
    int nTarget = 0;
    if (m_nTrackingState == trackPrevArrow) {
        nTarget = nFirstIndex - nMonths;
        // COleDateTime begins at year 100, so a step that would land in year 99 is dropped and the
        // view stays put.
        if (nTarget / 12 < 100)
            return;
    } else if (m_nTrackingState == trackNextArrow) {
        nTarget = nFirstIndex + nMonths;
        const int nCount = m_sizeGridCurrent.cx * m_sizeGridCurrent.cy;
        // The last month of the grid, not the first, must stay within December 9999, whose index
        // is 119999. With two months showing, the first may reach 119998, since 119998 + 2 - 1 is
        // exactly the limit.
        if (nTarget + nCount - 1 > 9999 * 12 + 11)
            return;
    } else {
        return;
    }
    GoToMonth(nTarget / 12, nTarget % 12 + 1, 1, true);
    // Only a press asks for the repeat. The thread sleeps through the first wait, so a button-up
    // in that time stays queued, and OnRelease then kills the timer set here. Later steps come
    // from WM_TIMER with bStartAutoRepeat false, so they neither sleep nor set the timer again.
    if (bStartAutoRepeat && IsLive()) {
        ::Sleep(kArrowRepeatDelay);
        if (IsLive())
            ::SetTimer(m_hWnd, kArrowRepeatTimer, kArrowRepeatPeriod, NULL);
    }
}

// ---- mouse ----

bool CExtDatePickerWnd::IsCellSelectable(const MONTH_INFO::DATE_INFO* pCell) const
{
    // DayFromPoint returns NULL between cells and can also return a blank cell, so both cases are
    // refused here before the date is read.
    if (pCell == NULL || pCell->m_dt.GetStatus() == COleDateTime::null)
        return false;
    if ((m_dwPickerStyle & styleNeighbourDays) != 0)
        return true;
    // Without styleNeighbourDays a cell counts only in its own month: 29 February shown in the
    // grid of March 2024 is refused.
    return pCell->m_dt.GetYear() == pCell->m_pMonth->GetYear() && pCell->m_dt.GetMonth() == pCell->m_pMonth->GetMonth();
}

void CExtDatePickerWnd::OnHover(UINT, const CPoint& point, LRESULT& lResult, bool& bDefault)
{
    bDefault = false;
    lResult = 0;
    // When hovering may not be tracked, bDefault sends the move on to CWnd::WindowProc and the
    // state stays as it was.
    if (!CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow(), true, true, false)) {
        bDefault = true;
        return;
    }
    const int nOld = m_nTrackingState;
    // An arrow press or a day drag survives the pointer leaving its place. Hover and pressed
    // states start again from trackNone, and the hit test below may replace that.
    int nNew = (nOld == trackPrevArrow || nOld == trackNextArrow || nOld == trackDays) ? nOld : trackNone;
    const int nHit = HitTest(point);
    if (nHit == hitNoneButton)
        nNew = trackNoneHover;
    else if (nHit == hitTodayButton)
        nNew = trackTodayHover;
    HWND hWnd = m_hWnd;
    // A day drag changes the selection while the button is still down. With multiple selection
    // m_dtSelBegin stays the anchor and only the other end follows the pointer; otherwise both
    // ends move to the day under it.
    if (nOld == trackDays && m_rcMonthsArea.PtInRect(point)) {
        if (const MONTH_INFO* pMonth = MonthFromPoint(point)) {
            const MONTH_INFO::DATE_INFO* pCell = pMonth->DayFromPoint(point);
            if (IsCellSelectable(pCell) && IsDateValid(pCell->m_dt)) {
                // The date is copied out of the cell, because cells belong to a MONTH_INFO that
                // RebuildMonths deletes.
                const COleDateTime dt = pCell->m_dt;
                if ((m_dwPickerStyle & styleMultipleSelection) != 0)
                    SetSelection(m_dtSelBegin, dt, false, true);
                else
                    SetSelection(dt, dt, false, true);
                // The selection change may have destroyed the picker. The saved handle is checked
                // first, and the permanent map tells whether it still belongs to this object, so
                // no member is read before both tests pass.
                if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
                    return;
            }
        }
    }
    const bool bBusy = IsBusyState(nOld);
    if (nNew != nOld) {
        const bool bAnimate = IsHoverState(nOld) || IsHoverState(nNew);
        if (!bBusy)
            ChangeTrackingState(nNew, bAnimate, IsHoverState(nNew) ? kEventHoverIn : kEventHoverOut);
        // In a busy state this is reached only with the pointer over a button: the state is kept,
        // but a repaint is requested.
        if (bAnimate)
            Invalidate();
    }
    if (bBusy)
        return;
    // A hovered button holds the capture, so the move that leaves it arrives here even from
    // outside the window and can end the hover. Once nothing is hovered the capture is given back.
    if (nNew == trackNone) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    } else if (::GetCapture() != m_hWnd) {
        ::SetCapture(m_hWnd);
    }
}

void CExtDatePickerWnd::OnPress(const CPoint& point)
{
    if ((GetStyle() & WS_TABSTOP) != 0)
        SetFocus();
    HWND hWnd = m_hWnd;
    if (!::IsWindow(hWnd))
        return;
    // Stays trackNone for whatever cannot be pressed, such as a day name or an unselectable cell;
    // the press then ends below with the capture released.
    int nEnter = trackNone;
    MONTH_INFO* pMonth = NULL;
    const MONTH_INFO::DATE_INFO* pCell = NULL;
    switch (HitTest(point)) {
    case hitNoneButton:
        nEnter = trackNonePressed;
        break;
    case hitTodayButton:
        nEnter = trackTodayPressed;
        break;
    case hitMonthsArea:
        pMonth = MonthFromPoint(point);
        if (pMonth == NULL)
            break;
        // The picker's own test reports the months as one area, so the month is asked which of its
        // parts was hit.
        switch (pMonth->HitTest(point)) {
        case hitPrevArrow:
            nEnter = trackPrevArrow;
            break;
        case hitNextArrow:
            nEnter = trackNextArrow;
            break;
        // The pick list takes over the mouse, so the capture is dropped first and no tracking
        // state is entered.
        case hitCaption:
            if (::GetCapture() == hWnd)
                ::ReleaseCapture();
            TrackMonthPickList(pMonth);
            return;
        case hitDays:
            pCell = pMonth->DayFromPoint(point);
            if (IsCellSelectable(pCell))
                nEnter = trackDays;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    if (nEnter == trackNone) {
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        return;
    }
    ::SetCapture(hWnd);
    const bool bAnimate = nEnter == trackNonePressed || nEnter == trackTodayPressed;
    ChangeTrackingState(nEnter, bAnimate, kEventPress);
    Invalidate();
    // The state must already be set here, because ScrollMonths takes its direction from
    // m_nTrackingState and does nothing in any non-arrow state.
    if (nEnter == trackPrevArrow || nEnter == trackNextArrow) {
        ScrollMonths(1, true);
    } else if (nEnter == trackDays && IsDateValid(pCell->m_dt)) {
        const COleDateTime dt = pCell->m_dt;
        SetSelection(dt, dt, false, true);
    }
}

void CExtDatePickerWnd::OnRelease(const CPoint& point)
{
    HWND hWnd = m_hWnd;
    // Saved early because ReleaseCapture below sends WM_CAPTURECHANGED, whose handler calls
    // CancelTracking and resets the member to trackNone.
    const int nState = m_nTrackingState;
    const int nHit = HitTest(point);
    // Stays null unless a day drag ends on a selectable, valid day. It is worked out before
    // tracking ends and tested again at the bottom.
    COleDateTime dtDay;
    dtDay.SetStatus(COleDateTime::null);
    if (nState == trackDays && nHit == hitMonthsArea) {
        if (const MONTH_INFO* pMonth = MonthFromPoint(point)) {
            const MONTH_INFO::DATE_INFO* pCell = pMonth->DayFromPoint(point);
            if (IsCellSelectable(pCell) && IsDateValid(pCell->m_dt))
                dtDay = pCell->m_dt;
        }
    }
    // Tracking ends before the host hears of the result: a host may close or
    // destroy the picker from its handler.
    ::KillTimer(hWnd, kArrowRepeatTimer);
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
        return;
    if (m_nTrackingState != trackNone) {
        ChangeTrackingState(trackNone, nState == trackNonePressed || nState == trackTodayPressed, kEventRelease);
        Invalidate();
    }

    // A button acts only when the mouse is released over the same button it was pressed on;
    // sliding off it first cancels the click. None selects a pair of null dates.
    if (nState == trackNonePressed && nHit == hitNoneButton) {
        COleDateTime dtNull;
        dtNull.SetStatus(COleDateTime::null);
        SetSelection(dtNull, dtNull, false, true);
        if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
            return;
        SendNotification(true, true);
    } else if (nState == trackTodayPressed && nHit == hitTodayButton) {
        COleDateTime dtToday;
        GetTodayDate(dtToday);
        SetCurrentDate(dtToday, false);
        // The current date is read back, so the selection gets what the picker now holds. It is
        // selected only if it can be made visible, while the notification goes out either way.
        COleDateTime dt;
        GetCurrentDate(dt);
        if (EnsureVisible(dt, false)) {
            SetSelection(dt, dt, false, false);
            if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
                return;
        }
        Invalidate();
        SendNotification(true, true);
    } else if (nState == trackDays && dtDay.GetStatus() == COleDateTime::valid) {
        // The drag ends with the range from the anchor to the day of release. Here the host is
        // told after the view and the selection are both final.
        EnsureVisible(dtDay, false);
        SetSelection(m_dtSelBegin, dtDay, false, false);
        if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
            return;
        Invalidate();
        SendNotification(true, true);
    }
}

void CExtDatePickerWnd::TrackMonthPickList(MONTH_INFO* pMonth)
{
    CExtDatePickerHeaderPopupWnd::TrackFromCaption(this, pMonth);
}

// ---- keys ----

void CExtDatePickerWnd::HandleKey(UINT nChar, UINT, UINT)
{
    if (!IsLive())
        return;
    bool bInMenu = IsInPopupMenu();
    COleDateTime dtBegin, dtEnd;
    GetSelection(dtBegin, dtEnd);
    const COleDateTime dtNow = COleDateTime::GetCurrentTime();
    // In a popup each missing end is filled with the current time by itself. Elsewhere that
    // happens only if both ends are missing, so with nothing selected the Right key moves to
    // tomorrow.
    if (bInMenu) {
        if (dtBegin.GetStatus() == COleDateTime::null)
            dtBegin = dtNow;
        if (dtEnd.GetStatus() == COleDateTime::null)
            dtEnd = dtNow;
    } else if (dtBegin.GetStatus() == COleDateTime::null && dtEnd.GetStatus() == COleDateTime::null) {
        dtBegin = dtEnd = dtNow;
    }
    // Shift extends the selection only by itself; with Ctrl or Alt also down, the arrows move it
    // as a whole.
    const bool bRange = (m_dwPickerStyle & styleMultipleSelection) != 0 && IsKeyHeld(VK_SHIFT)
                        && !IsKeyHeld(VK_CONTROL) && !IsKeyHeld(VK_MENU);
    HWND hWndParent = ::GetParent(m_hWnd);
    switch (nChar) {
    case VK_TAB:
        // WM_NEXTDLGCTL with lParam 0 moves the focus relative to the current control: wParam 1
        // goes back, 0 goes forward.
        if ((GetStyle() & WS_TABSTOP) != 0 && hWndParent != NULL)
            ::SendMessageW(hWndParent, WM_NEXTDLGCTL, IsKeyHeld(VK_SHIFT) ? 1 : 0, 0);
        return;
    case VK_RETURN:
        if (m_pHostPair != NULL)
            GetSelection(m_pHostPair[0], m_pHostPair[1]);
        else
            bInMenu = false;
        // Posted rather than sent, so the parent handles the cancel after this key has been dealt
        // with.
        if (hWndParent != NULL)
            ::PostMessageW(hWndParent, WM_CANCELMODE, 0, 0);
        break;
    case VK_ESCAPE:
        if (!bInMenu)
            return;
        if (hWndParent != NULL)
            ::PostMessageW(hWndParent, WM_CANCELMODE, 0, 0);
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        // Left and Right step a day, Up and Down a week. From the 10th, Down selects the 17th
        // alone, while Shift with Down in a multiple-selection picker gives the 10th to the 17th.
        const int nDays = nChar == VK_LEFT ? -1 : nChar == VK_UP ? -7 : nChar == VK_RIGHT ? 1 : 7;
        dtEnd = dtEnd + COleDateTimeSpan(double(nDays));
        if (!bRange)
            dtBegin = dtEnd;
        break;
    }
    default:
        return;
    }
    // A step to a date the picker does not allow is dropped whole, leaving selection, view and
    // host untouched.
    if (!IsDateValid(dtEnd))
        return;
    HWND hWnd = m_hWnd;
    SetSelection(dtBegin, dtEnd, false, false);
    if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
        return;
    EnsureVisible(dtEnd, false);
    Invalidate();
    SendNotification(!bInMenu, true);
}

// ---- window procedure ----

LRESULT CExtDatePickerWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // An id of zero would match WM_NULL, so it is ruled out.
    if (nMsg == CExtPopupControlMenuWnd::g_nMsgControlInputRetranslate && nMsg != 0) {
        using Record = CExtPopupControlMenuWnd::ControlInputRetranslateData;
        Record* pRecord = (Record*)wParam;
        if (pRecord == NULL || pRecord->m_eRTT != Record::kindKey)
            return 0;
        // Read out before the key is handled, since that may close the popup; the record is not
        // touched afterwards.
        BYTE* pbPassOn = pRecord->m_pbNoEat;
        HandleKey(pRecord->m_nChar, pRecord->m_nRepCnt, pRecord->m_nFlags);
        if (pbPassOn != NULL)
            *pbPassOn = 0;
        return 1;
    }
    switch (nMsg) {
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CRect rcClient;
        GetClientRect(&rcClient);
        if (CDC* pDC = CDC::FromHandle((HDC)wParam))
            PaintPicker(*pDC, rcClient);
        return 1;
    }
    case WM_ERASEBKGND:
        return 0;
    case WM_PAINT: {
        // Constructed even for an empty client area, because BeginPaint is what validates the
        // region; without it WM_PAINT would keep coming.
        CPaintDC dcPaint(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (!rcClient.IsRectEmpty()) {
            CExtMemoryDC dc(&dcPaint, &rcClient);
            PaintPicker(dc, rcClient);
            if (CExtPaintManager* pPM = GetPaintManager())
                pPM->OnBeforePaint(this, 0);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as a press of its own, so quick clicks on an arrow
    // lose no step.
    case WM_LBUTTONDBLCLK:
        // The casts to short keep the sign: with the capture held, a point left of or above the
        // client area is negative, and 0xFFFB must read as -5, not 65531.
        OnPress(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_LBUTTONUP:
        OnRelease(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_MOUSEMOVE: {
        LRESULT lResult = 0;
        bool bDefault = false;
        OnHover((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)), lResult, bDefault);
        if (!bDefault)
            return lResult;
        break;
    }
    case WM_CANCELMODE: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        CancelTracking();
        return lResult;
    }
    case WM_CAPTURECHANGED: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        // Setting the capture again on the window that already has it also sends this message. The
        // GetCapture test keeps such a call from ending the tracking.
        if (m_nTrackingState != trackNone && ::GetCapture() != m_hWnd)
            CancelTracking();
        return lResult;
    }
    case WM_GETDLGCODE:
        // Asks a dialog to hand over Tab, Enter and the arrows too, which is why HandleKey moves
        // the focus on Tab itself.
        if ((GetStyle() & WS_TABSTOP) != 0)
            return DLGC_WANTALLKEYS;
        break;
    case WM_KEYDOWN:
        HandleKey((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SIZE: {
        // Animation pictures belong to the old size, so they are dropped and the new rectangle is
        // set before the picker is updated.
        StopClientAnimation(this);
        ResetAnimationImages();
        CRect rcClient;
        GetClientRect(&rcClient);
        SetAnimationRect(rcClient);
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        UpdatePicker(true, true, true);
        return lResult;
    }
    case WM_KILLFOCUS: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        if ((GetStyle() & WS_TABSTOP) != 0)
            CancelTracking();
        return lResult;
    }
    case WM_TIMECHANGE: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        UpdatePicker(true, true, true);
        return lResult;
    }
    case WM_ACTIVATEAPP: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        if (!wParam)
            CancelTracking();
        return lResult;
    }
    case WM_MOUSEACTIVATE:
        // A picker that is no tab stop takes the click without activating its window.
        if ((GetStyle() & WS_TABSTOP) == 0)
            return MA_NOACTIVATE;
        break;
    case WM_SETFONT:
        m_hFont = (HFONT)wParam;
        UpdatePicker(true, true, LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return (LRESULT)m_hFont;
    case WM_TIMER:
        // A tick that arrives after tracking has ended stops the timer. The id still goes through
        // OnAnimationTimer before it is swallowed.
        if (wParam == kArrowRepeatTimer) {
            if (m_nTrackingState != trackNone)
                ScrollMonths(1, false);
            else
                KillTimer(kArrowRepeatTimer);
        }
        if (OnAnimationTimer((UINT)wParam))
            return 0;
        if (wParam == kArrowRepeatTimer)
            return 0;
        break;
    case WM_SYSCOLORCHANGE: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        g_PaintManagerHolder.OnSysColorChange(this);
        g_CmdManager.OnSysColorChange(GetPaintManager(), this);
        UpdatePicker(true, true, true);
        return lResult;
    }
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED: {
        // Fonts, scaling or theme may have changed, so the metrics are measured again before the
        // update lays the months out with them.
        RecalcMetrics();
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        UpdatePicker(true, true, false);
        return lResult;
    }
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}
