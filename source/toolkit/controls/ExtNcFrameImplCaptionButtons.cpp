// The skinned frame's caption buttons: hover and press tracking with the
// mouse captured, their tips, and the button-down that starts the own move
// and size loops.
#include "ExtNcFrameImplMessageParts.h"

#include <windowsx.h>

#include "ExtPaintManager.h"
#include "ExtPopupMenuTipWnd.h"

// ---- the frame's helpers ----

void CExtNcFrameImpl::RepaintFrame()
{
    // The message is sent, not posted, so the host has handled it before this returns. Callers
    // therefore change m_nHoverCmd or m_nPressedCmd first and call this afterwards.
    HWND hWnd = GetHostHwnd();
    if (hWnd != NULL && ::IsWindow(hWnd))
        ::SendMessageW(hWnd, WM_NCPAINT, 0, 0);
}

void CExtNcFrameImpl::InvalidateBridge()
{
    HWND hBridge = NcFrameMessages::GetBridgeHwnd(*this);
    if (hBridge != NULL)
        ::InvalidateRect(hBridge, NULL, TRUE);
}

void CExtNcFrameImpl::InvalidateBridgeHotArea()
{
    HWND hBridge = NcFrameMessages::GetBridgeHwnd(*this);
    // Four sides of -1 stand for no hot area, the value PreLButtonUp writes after a click. A
    // rectangle with just some sides at -1 still counts as an area.
    if (hBridge == NULL || (m_rcBridgeHot.left == -1 && m_rcBridgeHot.top == -1 && m_rcBridgeHot.right == -1 &&
                            m_rcBridgeHot.bottom == -1))
        return;
    ::InvalidateRect(hBridge, &m_rcBridgeHot, TRUE);
}

UINT CExtNcFrameImpl::CaptionButtonFromPoint(POINT ptWnd)
{
    // The first match wins, so close takes a point that two rectangles share. SC_RESTORE is not in
    // the list: a restore button is reported as SC_MAXIMIZE or SC_MINIMIZE, and PreLButtonUp turns
    // that into SC_RESTORE when the window's state calls for it.
    static const UINT kOrder[] = {SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE, SC_CONTEXTHELP};
    for (UINT nCmd : kOrder) {
        RECT rc = GetCaptionButtonRect(nCmd);
        if (!::IsRectEmpty(&rc) && ::PtInRect(&rc, ptWnd))
            return nCmd;
    }
    return 0;
}

void CExtNcFrameImpl::UpdateCaptionButtonTip()
{
    HWND hWnd = GetHostHwnd();
    LPCTSTR lpszTip = m_nHoverCmd != 0 ? GetCaptionButtonTip(m_nHoverCmd) : NULL;
    if (hWnd == NULL || !::IsWindow(hWnd) || lpszTip == NULL || *lpszTip == 0) {
        m_wndTip.Hide();
        return;
    }
    // The button rectangle is window-relative and the tip needs screen coordinates. A button at
    // left 300 in a window whose left is 100 gives a tip rectangle starting at 400.
    RECT rc = GetCaptionButtonRect(m_nHoverCmd), rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    ::OffsetRect(&rc, rcWindow.left, rcWindow.top);
    m_wndTip.SetText(lpszTip);
    m_wndTip.Show(CWnd::FromHandle(hWnd), rc);
}

namespace NcFrameMessages {
namespace {

// Where a caption button must be found in the system's coordinates: the
// cursor relative to the window.
UINT HoveredButton(CExtNcFrameImpl& frame, HWND hWnd)
{
    POINT ptWindow, ptScreen;
    // The cursor is read now instead of from the message, so client and non-client handlers can
    // share this despite their different lParam coordinates. A failed read counts as no button.
    if (!GetCursorPositions(hWnd, ptWindow, ptScreen))
        return 0;
    return frame.CaptionButtonFromPoint(ptWindow);
}

void ActivateHost(HWND hWnd)
{
    // Activation sends messages to the host, whose handlers may destroy it, so callers test
    // IsWindow again before they go on.
    if (::GetActiveWindow() != hWnd)
        ::SetActiveWindow(hWnd);
}

} // namespace

bool PreNcMouseMove(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam)
{
    HWND hWnd = frame.GetHostHwnd();
    if (hWnd == NULL || !frame.IsSkinningActive())
        return false;
    frame.InvalidateBridgeHotArea();
    // Over a caption drawn by the bridge window, the bridge hovers itself.
    HWND hBridge = GetBridgeHwnd(frame);
    if (hBridge != NULL && frame.IsDwmCaptionBridged() && (wParam == HTCAPTION || wParam == HTSYSMENU)) {
        // WM_NCMOUSEMOVE carries screen coordinates while WM_MOUSEMOVE expects client ones, hence
        // the conversion to the bridge window.
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(hBridge, &pt);
        *pResult = ::SendMessageW(hBridge, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        return true;
    }
    if (frame.QueryDwmMode())
        return false;
    // An empty close rectangle means the layout is out of date; SetupWindowRegion empties it
    // whenever it rebuilds the region.
    if (::IsRectEmpty(&frame.m_rcClose))
        frame.RecalcCaptionLayout();
    POINT ptWindow, ptScreen;
    GetCursorPositions(hWnd, ptWindow, ptScreen);
    ::PostMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    const UINT nHover = frame.CaptionButtonFromPoint(ptWindow);
    *pResult = 0;
    // A move that stays on the same button ends here, which saves a repaint for every mouse step
    // inside it.
    if (nHover == frame.m_nHoverCmd)
        return true;
    frame.m_nHoverCmd = nHover;
    frame.RepaintFrame();
    // The capture brings the moves that leave the button.
    if (nHover != 0 && ::GetCapture() != hWnd)
        ::SetCapture(hWnd);
    frame.UpdateCaptionButtonTip();
    return true;
}

// Once PreNcMouseMove has taken the capture, moves over the caption arrive as WM_MOUSEMOVE, so
// hover tracking continues here.
bool PreMouseMove(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM, LPARAM)
{
    HWND hWnd = frame.GetHostHwnd();
    if (hWnd == NULL)
        return false;
    frame.InvalidateBridgeHotArea();
    // With neither a hovered nor a pressed button, this is an ordinary client move and goes on to
    // the host.
    if (frame.QueryDwmMode() || (frame.m_nHoverCmd == 0 && frame.m_nPressedCmd == 0))
        return false;
    const UINT nHover = HoveredButton(frame, hWnd);
    *pResult = 0;
    if (nHover == frame.m_nHoverCmd)
        return true;
    frame.m_nHoverCmd = nHover;
    frame.RepaintFrame();
    // The capture is kept while a button is pressed, even with the cursor off it, so that the
    // button-up still reaches PreLButtonUp. It is released once both commands are 0.
    if (frame.m_nHoverCmd != 0 || frame.m_nPressedCmd != 0) {
        frame.UpdateCaptionButtonTip();
    } else {
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        frame.m_wndTip.Hide();
    }
    return true;
}

bool PreNcLButtonDown(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam)
{
    HWND hWnd = frame.GetHostHwnd();
    if (hWnd == NULL || !frame.IsSkinningActive() || frame.IsDwmCaptionBridged() || frame.QueryDwmMode())
        return false;
    const BYTE nLoops = CExtNcFrameImpl::optionOwnSizeLoop | CExtNcFrameImpl::optionOwnMoveLoop;
    // Both loops are switched on only when neither is. Options of 0x01 become 0x0D, while 0x05
    // stays as it is and leaves moving to the host's default handling.
    if ((frame.m_nOptions & nLoops) == 0)
        frame.m_nOptions |= nLoops;
    if ((frame.m_nOptions & nLoops) != 0)
        ActivateHost(hWnd);
    if (!::IsWindow(hWnd))
        return true;
    // PreNcHitTest answers HTCAPTION for a caption button, so wParam cannot tell which one was
    // hit; the cursor position decides.
    frame.m_nPressedCmd = HoveredButton(frame, hWnd);
    if (frame.m_nPressedCmd != 0) {
        frame.InvalidateBridgeHotArea();
        frame.RepaintFrame();
        ::SetCapture(hWnd);
    }
    *pResult = 0;
    const UINT nHitTest = (UINT)wParam;
    if (nHitTest == HTSYSMENU)
        return true;
    if (nHitTest == HTCAPTION && (frame.m_nOptions & CExtNcFrameImpl::optionOwnMoveLoop) != 0) {
        RunMoveLoop(frame, lParam);
        return true;
    }
    // The eight sizing codes are consecutive, from HTLEFT (10) to HTBOTTOMRIGHT (17), so one range
    // test covers all edges and corners.
    if (nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT &&
        (frame.m_nOptions & CExtNcFrameImpl::optionOwnSizeLoop) != 0) {
        RunSizeLoop(frame, nHitTest, lParam);
        return true;
    }
    *pResult = CallHostDefault(hWnd, WM_NCLBUTTONDOWN, wParam, lParam);
    return true;
}

// A hovered button holds the capture, and under capture a press comes as WM_LBUTTONDOWN instead of
// WM_NCLBUTTONDOWN. The press is recorded here, but the result is false on every path, so the host
// still gets the message.
bool PreLButtonDown(CExtNcFrameImpl& frame, LRESULT*, WPARAM, LPARAM)
{
    HWND hWnd = frame.GetHostHwnd();
    if (hWnd == NULL || frame.QueryDwmMode())
        return false;
    // The parent of an MDI child is the MDI client window, which is the one that carries out
    // WM_MDIACTIVATE.
    if (IsMdiChildFrame(hWnd))
        ::SendMessageW(::GetParent(hWnd), WM_MDIACTIVATE, (WPARAM)hWnd, 0);
    if (!::IsWindow(hWnd))
        return false;
    frame.RecalcCaptionLayout();
    frame.m_rcClose = frame.GetCaptionButtonRect(SC_CLOSE);
    frame.m_rcMaximize = frame.GetCaptionButtonRect(SC_MAXIMIZE);
    frame.m_rcMinimize = frame.GetCaptionButtonRect(SC_MINIMIZE);
    frame.m_rcHelp = frame.GetCaptionButtonRect(SC_CONTEXTHELP);
    frame.m_nPressedCmd = HoveredButton(frame, hWnd);
    if (frame.m_nPressedCmd != 0) {
        ActivateHost(hWnd);
        if (!::IsWindow(hWnd))
            return false;
        frame.RepaintFrame();
        frame.InvalidateBridgeHotArea();
        ::SetCapture(hWnd);
    }
    return false;
}

bool PreLButtonUp(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM, LPARAM)
{
    HWND hWnd = frame.GetHostHwnd();
    if (hWnd == NULL)
        return false;
    frame.InvalidateBridgeHotArea();
    ::SetRect(&frame.m_rcBridgeHot, -1, -1, -1, -1);
    frame.m_nLastHitTest = -1;
    if (frame.QueryDwmMode() || frame.m_nPressedCmd == 0)
        return false;
    // The pressed command is kept in two forms: nPressed finds the button's rectangle, nCmd is
    // what runs. A press on the maximize button of a zoomed window gives SC_MAXIMIZE and
    // SC_RESTORE.
    const UINT nPressed = frame.m_nPressedCmd;
    UINT nCmd = nPressed;
    if (nCmd == SC_MAXIMIZE && ::IsZoomed(hWnd))
        nCmd = SC_RESTORE;
    else if (nCmd == SC_MINIMIZE && ::IsIconic(hWnd))
        nCmd = SC_RESTORE;
    // The state is cleared before ReleaseCapture, because that call sends WM_CAPTURECHANGED at
    // once and its handlers should find no button in use.
    frame.m_nHoverCmd = frame.m_nPressedCmd = 0;
    frame.m_wndTip.Hide();
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    frame.RepaintFrame();
    *pResult = 0;
    if (!::IsWindow(hWnd))
        return true;
    // The command runs only when the button is let go over the button.
    POINT ptWindow, ptScreen;
    GetCursorPositions(hWnd, ptWindow, ptScreen);
    RECT rcButton = frame.GetCaptionButtonRect(nPressed);
    if (!::PtInRect(&rcButton, ptWindow))
        return true;
    bool bAvailable = frame.IsSysCommandAvailable(nCmd);
    // Maximize and restore share one button, so it counts as available when either command is. The
    // command sent stays nCmd.
    if (!bAvailable && (nCmd == SC_MAXIMIZE || nCmd == SC_RESTORE))
        bAvailable = frame.IsSysCommandAvailable(nCmd == SC_MAXIMIZE ? SC_RESTORE : SC_MAXIMIZE);
    if (!bAvailable)
        return true;
    ::SendMessageW(hWnd, WM_SYSCOMMAND, nCmd, 0);
    // The host may refuse to close, for instance after a prompt, and is then still there to be
    // repainted.
    if (nCmd == SC_CLOSE && ::IsWindow(hWnd))
        frame.RepaintFrame();
    return true;
}

} // namespace NcFrameMessages
