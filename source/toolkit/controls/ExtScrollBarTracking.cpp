// The scroll bar's press-and-track loop: auto-repeat of arrows and page
// areas on timers, thumb dragging, and the end of a press.
#include <algorithm>
#include <cstdlib>

#include "AfxThreadState.h"
#include "AfxWinThread.h"
#include "ExtDWM.h"
#include "ExtKeyState.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtScrollBar.h"

namespace {

typedef CExtPaintManager::PAINTSCROLLBARDATA BarRecord;

// Reads where the cursor is now, not where a queued message saw it, so a loop that lags behind
// catches up at once.
POINT CursorInClient(HWND hWnd)
{
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    ::ScreenToClient(hWnd, &pt);
    return pt;
}

// Whether the bar sits inside a tracked popup menu: its parents are walked
// while they are child windows.
bool IsInsidePopupMenu(HWND hWndBar)
{
    HWND hWnd = hWndBar;
    while (hWnd != NULL && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
        hWnd = ::GetParent(hWnd);
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
            return true;
    }
    return false;
}

} // namespace

// Runs a nested message loop from the press to its end and returns only then. The point in
// msgPress must be in client coordinates, since it is hit-tested directly and later compared with
// CursorInClient. Any call that reaches the parent can destroy the bar, hence the repeated tests
// of the saved handle before members are used again.
void CExtScrollBar::TrackPress(const MSG& msgPress)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    const HWND hWnd = m_hWnd;
    CExtPopupMenuTipWnd* pTipWnd = GetTipWnd();
    BarRecord press(this);
    press.m_bAlternateSkin = m_bUseAlternateSkin;
    const int nPart = press.UpdateHitTest(msgPress.pt);
    // A press outside the parts or on a disabled bar never enters the loop, so no capture or timer
    // has to be undone.
    if (nPart < 0 || !press.m_bEnabled) {
        HideTip();
        ::SendMessageW(hWnd, WM_CANCELMODE, 0, 0);
        RepaintNow();
        return;
    }
    if (!m_bPopupMode)
        ActivateTopParent();
    if (!::IsWindow(hWnd))
        return;
    Animated(animPress, [this, nPart] {
        if (m_bHookSpyMode)
            UnregisterSpy(0xFFFFFFFF);
        m_nHotPart = nPart;
        m_nTrackState = BYTE((m_nTrackState | trackPressed | trackHover) & ~trackOutside);
    });
    RepaintNow();
    UpdatePartTip(pTipWnd, nPart, true);

    // A thumb drag is always computed from this start position and the press point, so rounding
    // does not add up over many small moves.
    const int nStartPos = press.m_scrollInfo.nPos;
    int nPos = nStartPos;
    m_nTrackPos = nStartPos;
    m_nTrackState = BYTE(m_nTrackState | trackPosValid);
    RECT rcPressed = press.GetHitPartRect();
    const HWND hWndParent = ::GetParent(hWnd);
    const bool bHorz = press.m_bHorizontal;
    const bool bVirtualParent = IsVirtualItemParent();
    const bool bSwapped = ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
    // With swapped mouse buttons the button that pressed the bar is the physical right one, so the
    // key to watch is exchanged too.
    const int nPrimary = bSwapped ? VK_RBUTTON : VK_LBUTTON;
    const int nSecondary = bSwapped ? VK_LBUTTON : VK_RBUTTON;

    const bool bDecrement = nPart == BarRecord::partArrowStart || nPart == BarRecord::partPageBefore;
    int nStep = 0;
    if (nPart == BarRecord::partArrowStart || nPart == BarRecord::partArrowEnd) {
        nStep = GetLineStep();
        // This overwrites nStep only if the parent is a scroll window; otherwise the bar's own
        // line step stands.
        GetParentStep(false, bDecrement ? -1 : 1, nStep);
    } else if (nPart == BarRecord::partPageBefore || nPart == BarRecord::partPageAfter) {
        nStep = (int)press.m_scrollInfo.nPage;
        GetParentStep(true, bDecrement ? -1 : 1, nStep);
    }
    // The thumb keeps a step of 0, which later means that no repeat timer is started.
    if (nPart != BarRecord::partThumb && nStep < 1)
        nStep = GetLineStep();

    // Worked out once before the loop: a bar inside the tracked menu may go on while that menu is
    // open, but for any other bar an open menu ends the press.
    const bool bInMenu = CExtPopupMenuWnd::IsTrackingActive() && IsInsidePopupMenu(hWnd);

    SCROLLINFO si = press.m_scrollInfo;
    // The last position is the one that shows the final page. A range of 0 to 100 with a page of
    // 10 gives nMaxPos 91 and nExtent 91, and a step larger than the extent is cut down to it.
    int nMaxPos = si.nMax - (int)si.nPage + 1;
    int nExtent = si.nMax - si.nMin - (int)si.nPage + 1;
    nStep = std::min(nStep, nExtent);
    const int nTravelStart = bHorz ? press.m_rcArrowStart.right : press.m_rcArrowStart.bottom;
    const int nTravelEnd = bHorz ? press.m_rcArrowEnd.left : press.m_rcArrowEnd.top;
    const int nThumbLength =
        bHorz ? press.m_rcThumb.right - press.m_rcThumb.left : press.m_rcThumb.bottom - press.m_rcThumb.top;

    CaptureMouse();
    // The first step is posted as a timer message so that it takes the same path as the repeats:
    // one step at once, the next after 400 ms, then one every 100 ms.
    if (nStep != 0)
        ::PostMessageW(hWnd, WM_TIMER, timerRepeatStart, 0);

    bool bCommit = true;
    POINT ptCursor = msgPress.pt;

    auto buttonsOk = [&]() {
        if (!IsKeyDownNow(nPrimary) || IsKeyDown(VK_MBUTTON) || IsKeyDownNow(nSecondary))
            return false;
        if (CExtPopupMenuWnd::IsTrackingActive() && !bInMenu)
            return false;
        return true;
    };
    // A fresh record's information, the limits from it, and the look of a
    // cursor off or back on the pressed part.
    auto refresh = [&]() {
        BarRecord fresh(this);
        si = fresh.m_scrollInfo;
        nMaxPos = si.nMax - (int)si.nPage + 1;
        nExtent = si.nMax - si.nMin - (int)si.nPage + 1;
        nStep = std::min(nStep, nExtent);
        const bool bOther = press.HitTest(ptCursor) != nPart;
        if (((m_nTrackState & trackOutside) != 0) != bOther) {
            Animated(animRelease, [this, bOther] {
                m_nTrackState = bOther ? BYTE(m_nTrackState | trackOutside) : BYTE(m_nTrackState & ~trackOutside);
            });
            RepaintNow();
        }
    };

    while (::IsWindow(hWnd)) {
        MSG msg;
        // Messages are only looked at first. Each branch then decides whether to remove the
        // message, let the pump dispatch it, or leave it queued.
        if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            // Even a peek that finds nothing delivers messages sent from other threads, so the bar
            // may be gone by now.
            if (!::IsWindow(hWnd))
                return;
            ::WaitMessage();
            continue;
        }
        bool bOwnStep = false;   // a repeat step: taken out of the queue here
        bool bThumbMoved = false; // a thumb move: taken out of the queue here
        bool bEnd = false;
        const UINT nMsg = msg.message;
        if (nMsg == WM_MOUSEMOVE && nPart == BarRecord::partThumb) {
            if (!buttonsOk())
                break;
            ::PeekMessageW(&msg, msg.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
            ptCursor = CursorInClient(hWnd);
            bThumbMoved = true;
        } else if (nMsg == WM_MOUSEMOVE && nStep == 0) {
            // dispatched below
        } else if (nMsg == WM_TIMER || nMsg == WM_MOUSEMOVE) {
            if (!buttonsOk())
                break;
            if (nMsg == WM_TIMER && msg.hwnd == hWnd
                && (msg.wParam == timerRepeatStart || msg.wParam == timerRepeatDelay || msg.wParam == timerRepeat)) {
                const UINT_PTR nTimer = msg.wParam;
                ::PeekMessageW(&msg, hWnd, WM_TIMER, WM_TIMER, PM_REMOVE);
                if (nTimer == timerRepeatStart) {
                    ::SetTimer(hWnd, timerRepeatDelay, 400, NULL);
                } else if (nTimer == timerRepeatDelay) {
                    ::KillTimer(hWnd, timerRepeatDelay);
                    // The content under the bar is brought up to date before
                    // fast repeating starts.
                    DispatchPendingPaintMessages();
                    ::SetTimer(hWnd, timerRepeat, 100, NULL);
                }
                ptCursor = CursorInClient(hWnd);
                bOwnStep = true;
            }
        } else if (nMsg == WM_CAPTURECHANGED) {
            // Losing the capture to another window ends the press; a change that names the bar
            // itself does not.
            bEnd = (HWND)msg.lParam != hWnd;
        } else if (nMsg == WM_ACTIVATEAPP || nMsg == WM_CANCELMODE || nMsg == WM_KEYDOWN || nMsg == WM_KEYUP
                   || (nMsg >= WM_LBUTTONUP && nMsg <= WM_MBUTTONDBLCLK)) {
            // The message that ends the press was only peeked at, so it stays queued and is
            // handled normally once this method has returned.
            bEnd = true;
        } else if (!buttonsOk()) {
            break;
        }
        if (bEnd)
            break;

        if (bOwnStep) {
            bool bPaused = !::PtInRect(&rcPressed, ptCursor);
            if (!bPaused && (nPart == BarRecord::partPageBefore || nPart == BarRecord::partPageAfter)) {
                // The thumb moves toward the cursor with each page, so a fresh record is needed.
                // Paging pauses once the thumb has reached the cursor and does not run past it.
                BarRecord fresh(this);
                const RECT rcPart = fresh.GetPartRect(nPart);
                if (fresh.HitTest(ptCursor) != nPart || !::PtInRect(&rcPart, ptCursor))
                    bPaused = true;
                else if (nPart == BarRecord::partPageBefore)
                    bPaused = bHorz ? ptCursor.x >= fresh.m_rcThumb.left : ptCursor.y >= fresh.m_rcThumb.top;
                else
                    bPaused = bHorz ? ptCursor.x <= fresh.m_rcThumb.right : ptCursor.y <= fresh.m_rcThumb.bottom;
            }
            if (bPaused) {
                // A pause leaves the timer running, so the repeat resumes without a new press when
                // the cursor returns; refresh then clears the flag.
                if ((m_nTrackState & trackOutside) == 0) {
                    m_nTrackState = BYTE(m_nTrackState | trackOutside);
                    ::InvalidateRect(hWnd, NULL, TRUE);
                }
                HideTip();
                continue;
            }
            // The last step may be shorter than the others: from 88 with a step of 10 and a limit
            // of 91 the bar goes to 91.
            nPos = bDecrement ? std::max(nPos - nStep, si.nMin) : std::min(nPos + nStep, nMaxPos);
            if ((m_bNotifyUnchanged || nPos != GetPosition(true)) && hWndParent != NULL
                && ::IsWindow(hWndParent)) {
                if (nPart != BarRecord::partThumb) {
                    if (m_bSendLineAndPageCodes) {
                        // Indexed by part number. The same codes serve horizontal bars because
                        // Windows gives the left and right codes the same values as up and down.
                        static const WORD kCodes[6] = {0, SB_LINEUP, SB_LINEDOWN, 0, SB_PAGEUP, SB_PAGEDOWN};
                        ::SendMessageW(hWndParent, bHorz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(kCodes[nPart], 0),
                                       (LPARAM)hWnd);
                    }
                    if (!::IsWindow(hWnd))
                        return;
                    // A virtual parent that has been sent the code is left to set the position
                    // itself, so neither this step nor the end of the press may overwrite it.
                    if (bVirtualParent && m_bSendLineAndPageCodes)
                        bCommit = false;
                    else
                        SetPosition(nPos, true, true, true);
                } else if (bVirtualParent) {
                    bCommit = false;
                } else {
                    SetPosition(nPos, true, true, true);
                }
                if (!::IsWindow(hWnd))
                    return;
                UpdatePartTip(pTipWnd, m_nHotPart, true);
            }
            refresh();
        } else if (!bThumbMoved) {
            // In popup mode mouse and timer messages are removed without being dispatched, so
            // other windows do not react to them during the press.
            if (m_bPopupMode && (nMsg == WM_TIMER || (nMsg >= WM_MOUSEFIRST && nMsg <= WM_MBUTTONDBLCLK))) {
                ::PeekMessageW(&msg, msg.hwnd, nMsg, nMsg, PM_REMOVE);
            } else if (nMsg == WM_QUIT) {
                // Left in the queue: the thread's own loop ends on it.
                break;
            } else if (!AfxPumpMessage()) {
                // The pump took a quit that arrived meanwhile: it is posted
                // again so that the program still ends.
                ::PostQuitMessage((int)AfxGetThreadState()->m_msgCur.wParam);
                break;
            }
        }
        if (!::IsWindow(hWnd))
            return;
        // Nothing is left to scroll, for instance after the parent has enlarged the page to cover
        // the whole range.
        if (nExtent == 0)
            break;
        if (bThumbMoved) {
            const int nDelta = bHorz ? ptCursor.x - msgPress.pt.x : ptCursor.y - msgPress.pt.y;
            // The thumb can travel the gap between the arrows less its own length. With arrow
            // edges at 17 and 183 and a thumb of 26 that is 140 pixels; for an extent of 91, a
            // drag of 28 pixels shifts the position by 18.
            const int nTravel = (nTravelEnd - nTravelStart) - nThumbLength;
            if (nTravel <= 0)
                break;
            // Limiting the drag to the travel keeps the shift within the extent however far the
            // cursor leaves the bar.
            const int nAbs = std::min(std::abs(nDelta), nTravel);
            const int nShift = ::MulDiv(nExtent, nAbs, nTravel);
            nPos = nDelta < 0 ? std::max(nStartPos - nShift, si.nMin) : std::min(nStartPos + nShift, nMaxPos);
            if (bVirtualParent) {
                bCommit = false;
            } else if (m_bNotifyUnchanged || nPos != GetPosition(true)) {
                SetPosition(nPos, true, true, true);
                if (!::IsWindow(hWnd))
                    return;
                UpdatePartTip(pTipWnd, m_nHotPart, true);
                bCommit = true;
            }
            refresh();
        }
    }
    if (!::IsWindow(hWnd))
        return;

    if (nStep != 0) {
        ::KillTimer(hWnd, timerRepeatDelay);
        ::KillTimer(hWnd, timerRepeat);
    }
    // If animation was already suspended by someone else, it is neither captured nor resumed here,
    // so that outer suspension stays in force.
    const bool bBlocked = IsAnimationSuspended();
    if (!bBlocked) {
        SuspendAnimation();
        if (GetAnimationImage(true).IsEmpty())
            CaptureLook(false, animRelease);
    }
    // While the button was down SetPosition got true as its second argument; the final position is
    // passed once more with false.
    if (bCommit)
        SetPosition(nPos, false, true, true);
    if (!::IsWindow(hWnd))
        return;
    m_nHotPart = -1;
    m_nTrackState = BYTE(m_nTrackState & ~(trackPressed | trackOutside | trackHover));
    if (!bBlocked) {
        POINT ptScreen = {0, 0};
        ::GetCursorPos(&ptScreen);
        // The hot part is looked up again only if the cursor is over this bar and no other window
        // covers it; otherwise it stays -1.
        if (::WindowFromPoint(ptScreen) == hWnd) {
            BarRecord now(this);
            m_nHotPart = now.HitTest(CursorInClient(hWnd));
        }
        // The closing look must be captured after the pressed state has been cleared, or the
        // release would have no change to animate.
        CaptureLook(true, animRelease);
        ResumeAnimation();
    }
    RepaintNow();
    m_nTrackPos = -1;
    m_nTrackState = BYTE(m_nTrackState & ~trackPosValid);
    ReleaseMouse();
    UpdatePartTip(pTipWnd, m_nHotPart, false);
    // The parent may destroy (and so delete) the bar on the last code.
    if (m_bHookSpyMode)
        RegisterSpy(kHookSpyMask, true);
    NotifyParent(SB_ENDSCROLL);
}
