// The skinned frame's own move and size loops: they run while the left
// button drags the caption or a border, move the window with MoveWindow and
// repaint at once after every step.
#include "ExtNcFrameImplMessageParts.h"

#include <afxpriv.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "AfxWinThread.h"
#include "AfxThreadState.h"
#include "ExtDWM.h"

namespace NcFrameMessages {
namespace {

// Raises the thread above normal and the process to the high priority class
// for the loop, and puts both back on every way out.
class CPriorityBoost {
public:
    CPriorityBoost()
        : m_nThreadPriority(::GetThreadPriority(::GetCurrentThread())),
          m_nPriorityClass(::GetPriorityClass(::GetCurrentProcess()))
    {
        ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
        ::SetPriorityClass(::GetCurrentProcess(), HIGH_PRIORITY_CLASS);
    }
    ~CPriorityBoost()
    {
        ::SetThreadPriority(::GetCurrentThread(), m_nThreadPriority);
        if (m_nPriorityClass != 0)
            ::SetPriorityClass(::GetCurrentProcess(), m_nPriorityClass);
    }
    CPriorityBoost(const CPriorityBoost&) = delete;
    CPriorityBoost& operator=(const CPriorityBoost&) = delete;

private:
    int m_nThreadPriority;
    DWORD m_nPriorityClass;
};

// Messages that end a loop and stay queued for the window's own handling.
bool EndsLoop(UINT msg)
{
    return msg == WM_ACTIVATEAPP || msg == WM_CANCELMODE || msg == WM_CONTEXTMENU ||
           (msg >= WM_NCLBUTTONDOWN && msg <= WM_NCMBUTTONDBLCLK) ||
           (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) || msg == WM_CAPTURECHANGED ||
           (msg >= 0x100 && msg <= 0x108);
}

// Messages the loops drop while they run.
bool IsDroppedDuringLoop(UINT msg)
{
    return msg == WM_SIZE || msg == WM_ERASEBKGND || msg == WM_WINDOWPOSCHANGING || msg == WM_WINDOWPOSCHANGED ||
           msg == WM_NCHITTEST || msg == WM_NCMOUSEMOVE;
}

// Hands one queued message to the thread's pump. A quit message that the
// pump takes is kept (its exit code in nQuitCode) to be posted again when
// the loop ends, so that the application's loop still receives it; posting
// it at once would bring it straight back to this loop.
void PumpOneMessage(bool& bQuitTaken, int& nQuitCode)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL) {
        if (!pThread->PumpMessage()) {
            bQuitTaken = true;
            nQuitCode = (int)AfxGetThreadState()->m_msgCur.wParam;
        }
        return;
    }
    MSG msg;
    if (!::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
        return;
    if (msg.message == WM_QUIT) {
        bQuitTaken = true;
        nQuitCode = (int)msg.wParam;
        return;
    }
    ::DispatchMessageW(&msg);
}

// A screen point clamped into the parent's window rectangle for a child
// host.
POINT ClampLoopPoint(HWND hWnd, POINT pt)
{
    if ((::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
        RECT rcParent;
        HWND hParent = ::GetParent(hWnd);
        if (hParent != NULL && ::GetWindowRect(hParent, &rcParent)) {
            pt.x = std::max(rcParent.left, std::min(pt.x, rcParent.right - 1));
            pt.y = std::max(rcParent.top, std::min(pt.y, rcParent.bottom - 1));
        }
    }
    return pt;
}

// A screen rectangle in the coordinates MoveWindow takes for the host.
RECT ToMoveCoordinates(HWND hWnd, RECT rc)
{
    if ((::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        ::MapWindowPoints(NULL, ::GetParent(hWnd), (POINT*)&rc, 2);
    return rc;
}

// Asks the host about the new rectangle (WM_MOVING or WM_SIZING), moves and
// repaints it, and lets the thread's pending paints run.
void ApplyLoopStep(CExtNcFrameImpl& frame, HWND hWnd, UINT nNotify, WPARAM wEdge, RECT rc)
{
    rc = ToMoveCoordinates(hWnd, rc);
    RECT rcAsked = rc;
    if (::SendMessageW(hWnd, nNotify, wEdge, (LPARAM)&rcAsked) != 0)
        rc = rcAsked;
    if (!::IsWindow(hWnd))
        return;
    ::MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    if (!::IsWindow(hWnd))
        return;
    frame.RepaintFrame();
    DispatchPendingPaintMessages();
    ::Sleep(1);
}

// The loop both drags share. onMouseMove handles the pointer at a screen
// point for the host and answers false to end the loop; the release of the
// left button is handed to it too, so the drag ends where the button went
// up even when the last move was never seen. nLoopBit is the option bit that marks the
// loop. The frame is not touched once the host is gone.
template <class TOnMouseMove>
void RunOwnLoop(CExtNcFrameImpl& frame, HWND hWnd, BYTE nLoopBit, TOnMouseMove onMouseMove)
{
    frame.m_nOptions |= nLoopBit;
    ::SendMessageW(hWnd, WM_ENTERSIZEMOVE, 0, 0);
    if (::IsWindow(hWnd))
        ::SetCapture(hWnd);
    bool bQuitTaken = false;
    int nQuitCode = 0;
    {
        CPriorityBoost boost;
        bool bRunning = ::IsWindow(hWnd) != FALSE;
        while (bRunning) {
            // Only an empty queue is waited on: a message looked at before
            // no longer wakes WaitMessage.
            MSG msg;
            if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE))
                ::WaitMessage();
            while (bRunning && ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
                if (!::IsWindow(hWnd)) {
                    bRunning = false;
                    break;
                }
                if (IsDroppedDuringLoop(msg.message)) {
                    ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
                    continue;
                }
                if (EndsLoop(msg.message)) {
                    if (msg.message == WM_LBUTTONUP && msg.hwnd == hWnd)
                        onMouseMove(ClampLoopPoint(hWnd, msg.pt));
                    bRunning = false;
                    break;
                }
                if (msg.message == WM_MOUSEMOVE) {
                    ::PeekMessageW(&msg, msg.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
                    POINT pt;
                    if (msg.hwnd == hWnd && (!::GetCursorPos(&pt) || !onMouseMove(ClampLoopPoint(hWnd, pt))))
                        bRunning = false;
                    continue;
                }
                PumpOneMessage(bQuitTaken, nQuitCode);
            }
            if (!bRunning || !::IsWindow(hWnd))
                break;
            CWinThread* pThread = AfxGetThread();
            if (pThread != NULL) {
                for (LONG nIdle = 0; ::IsWindow(hWnd) && !::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE) &&
                                     pThread->OnIdle(nIdle);
                     ++nIdle) {
                }
            }
            bRunning = ::IsWindow(hWnd) != FALSE;
        }
    }
    if (bQuitTaken)
        ::PostQuitMessage(nQuitCode);
    if (!::IsWindow(hWnd))
        return;
    frame.m_nOptions &= ~nLoopBit;
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    if (::IsWindow(hWnd))
        ::SendMessageW(hWnd, WM_EXITSIZEMOVE, 0, 0);
}

bool CanRunLoop(HWND hWnd, bool bAllowIconic)
{
    return ::IsWindow(hWnd) && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) && !::IsZoomed(hWnd) &&
           (bAllowIconic || !::IsIconic(hWnd));
}

// Lays the frame's children out for the client size the new window
// rectangle gives, in one deferred batch: the bars through WM_SIZEPARENT,
// the main pane (the last child with its id) in what remains.
void LayoutChildrenForSize(HWND hWnd, const RECT& rcNewWindow)
{
    RECT rcWindow, rcClient;
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    rcClient.right += (rcNewWindow.right - rcNewWindow.left) - (rcWindow.right - rcWindow.left);
    rcClient.bottom += (rcNewWindow.bottom - rcNewWindow.top) - (rcWindow.bottom - rcWindow.top);
    AFX_SIZEPARENTPARAMS layout = {};
    layout.hDWP = ::BeginDeferWindowPos(8);
    layout.rect = rcClient;
    layout.bStretch = TRUE;
    HWND hPane = NULL;
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != NULL; hChild = ::GetNextWindow(hChild, GW_HWNDNEXT)) {
        UINT nID = (UINT)::GetDlgCtrlID(hChild);
        if (nID == AFX_IDW_PANE_FIRST)
            hPane = hChild;
        else if (nID < 0x10000)
            ::SendMessageW(hChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    if (hPane != NULL) {
        RECT rcPane = layout.rect;
        CWnd* pPane = CWnd::FromHandle(hPane);
        pPane->CalcWindowRect(&rcPane);
        AfxRepositionWindow(&layout, hPane, &rcPane);
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}

// One side of the rectangle follows the cursor while the size stays
// within the tracking limits; a limit sets the moving side back from the
// fixed one.
void TrackEdge(LONG& nMoving, LONG nFixed, LONG nWanted, bool bMovingIsLowSide, LONG nMin, LONG nMax)
{
    nMoving = nWanted;
    LONG nSize = bMovingIsLowSide ? nFixed - nMoving : nMoving - nFixed;
    LONG nLimit = nSize;
    if (nSize < nMin)
        nLimit = nMin;
    else if (nMax > 0 && nMax >= nMin && nSize > nMax)
        nLimit = nMax;
    if (nLimit != nSize)
        nMoving = bMovingIsLowSide ? nFixed - nLimit : nFixed + nLimit;
}

} // namespace

void RunMoveLoop(CExtNcFrameImpl& frame, LPARAM lParam)
{
    HWND hWnd = frame.GetHostHwnd();
    if (!CanRunLoop(hWnd, true))
        return;
    const POINT ptStart = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT rcStart;
    ::GetWindowRect(hWnd, &rcStart);
    bool bMoved = false;
    RunOwnLoop(frame, hWnd, 0x20, [&](POINT pt) -> bool {
        const LONG dx = pt.x - ptStart.x, dy = pt.y - ptStart.y;
        // A small jitter at the click does not move the window.
        if (!bMoved && abs(dx) < 5 && abs(dy) < 5)
            return true;
        bMoved = true;
        RECT rcNew = rcStart, rcNow;
        ::OffsetRect(&rcNew, dx, dy);
        ::GetWindowRect(hWnd, &rcNow);
        if (!::EqualRect(&rcNew, &rcNow))
            ApplyLoopStep(frame, hWnd, WM_MOVING, 0, rcNew);
        return ::IsWindow(hWnd) != FALSE;
    });
}

void RunSizeLoop(CExtNcFrameImpl& frame, UINT nHitTest, LPARAM lParam)
{
    HWND hWnd = frame.GetHostHwnd();
    if (!CanRunLoop(hWnd, false) || nHitTest < HTLEFT || nHitTest > HTBOTTOMRIGHT)
        return;
    static const WPARAM kEdges[] = {WMSZ_LEFT,    WMSZ_RIGHT,      WMSZ_TOP,         WMSZ_TOPLEFT,
                                    WMSZ_TOPRIGHT, WMSZ_BOTTOM,    WMSZ_BOTTOMLEFT, WMSZ_BOTTOMRIGHT};
    const WPARAM wEdge = kEdges[nHitTest - HTLEFT];
    const bool bLeft = nHitTest == HTLEFT || nHitTest == HTTOPLEFT || nHitTest == HTBOTTOMLEFT;
    const bool bRight = nHitTest == HTRIGHT || nHitTest == HTTOPRIGHT || nHitTest == HTBOTTOMRIGHT;
    const bool bTop = nHitTest == HTTOP || nHitTest == HTTOPLEFT || nHitTest == HTTOPRIGHT;
    const bool bBottom = nHitTest == HTBOTTOM || nHitTest == HTBOTTOMLEFT || nHitTest == HTBOTTOMRIGHT;
    // The limits the system gave last, as the window answers them now: a
    // least size the window adds after the frame's own answer counts too.
    MINMAXINFO mmi = frame.m_mmiLast;
    ::SendMessageW(hWnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    const POINT ptStart = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT rcStart;
    ::GetWindowRect(hWnd, &rcStart);
    RunOwnLoop(frame, hWnd, 0x10, [&](POINT pt) -> bool {
        const LONG dx = pt.x - ptStart.x, dy = pt.y - ptStart.y;
        RECT rcNew = rcStart, rcNow;
        if (bLeft)
            TrackEdge(rcNew.left, rcNew.right, rcStart.left + dx, true, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        if (bRight)
            TrackEdge(rcNew.right, rcNew.left, rcStart.right + dx, false, mmi.ptMinTrackSize.x,
                      mmi.ptMaxTrackSize.x);
        if (bTop)
            TrackEdge(rcNew.top, rcNew.bottom, rcStart.top + dy, true, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
        if (bBottom)
            TrackEdge(rcNew.bottom, rcNew.top, rcStart.bottom + dy, false, mmi.ptMinTrackSize.y,
                      mmi.ptMaxTrackSize.y);
        ::GetWindowRect(hWnd, &rcNow);
        if (!::EqualRect(&rcNew, &rcNow)) {
            LayoutChildrenForSize(hWnd, rcNew);
            if (::IsWindow(hWnd))
                ApplyLoopStep(frame, hWnd, WM_SIZING, wEdge, rcNew);
        }
        return ::IsWindow(hWnd) != FALSE;
    });
}

} // namespace NcFrameMessages
