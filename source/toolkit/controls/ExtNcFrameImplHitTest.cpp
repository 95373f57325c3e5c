// The skinned frame's non-client size and hit testing.
#include "ExtNcFrameImplMessageParts.h"

#include "ExtControlBar.h"
#include "ExtPaintManager.h"

namespace NcFrameMessages {
namespace {

// The MDI client child of the host loses its border, and of its edge
// styles it keeps exactly the client edge.
void NormaliseMdiClientEdges(HWND hWnd)
{
    // A host without an MDI client window is left alone.
    HWND hMdiClient = CExtControlBar::FindMdiClientWindow(hWnd);
    if (hMdiClient == NULL || !::IsWindow(hMdiClient))
        return;
    LONG_PTR nStyle = ::GetWindowLongPtrW(hMdiClient, GWL_STYLE);
    if ((nStyle & WS_BORDER) != 0)
        ::SetWindowLongPtrW(hMdiClient, GWL_STYLE, nStyle & ~WS_BORDER);
    // A client window with both a static and a client edge ends with the client edge alone; one
    // with no edge style gets none. Styles that already fit are not written again, which avoids
    // needless style-change messages.
    const LONG_PTR nEdges = WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
    LONG_PTR nExStyle = ::GetWindowLongPtrW(hMdiClient, GWL_EXSTYLE);
    if ((nExStyle & nEdges) != 0 && (nExStyle & nEdges) != WS_EX_CLIENTEDGE)
        ::SetWindowLongPtrW(hMdiClient, GWL_EXSTYLE, (nExStyle & ~nEdges) | WS_EX_CLIENTEDGE);
}

// Invalidates the caption button's area in the bridge window and keeps it
// as the bridge's hover area (the old one invalidated when it differs).
void InvalidateBridgeButton(CExtNcFrameImpl& frame, HWND hWnd, const RECT& rcButtonInWindow)
{
    HWND hBridge = GetBridgeHwnd(frame);
    if (hBridge == NULL)
        return;
    // The rectangle goes from window to screen coordinates by adding the window's origin, then to
    // the bridge's client coordinates, the form m_rcBridgeHot is kept in.
    RECT rcWindow, rc = rcButtonInWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    ::OffsetRect(&rc, rcWindow.left, rcWindow.top);
    ::MapWindowPoints(NULL, hBridge, (POINT*)&rc, 2);
    ::InvalidateRect(hBridge, &rc, TRUE);
    if (!::EqualRect(&rc, &frame.m_rcBridgeHot)) {
        // This must run before the assignment, since it invalidates whatever m_rcBridgeHot holds
        // at that moment.
        frame.InvalidateBridgeHotArea();
        frame.m_rcBridgeHot = rc;
    }
}

// Hit test of a frame whose caption the composition draws with a bridge.
bool HitTestBridgedCaption(HWND hWnd, LRESULT* pResult)
{
    POINT pt;
    RECT rcWindow;
    if (!::GetCursorPos(&pt) || !::GetWindowRect(hWnd, &rcWindow))
        return false;
    const int cyFrame = ::GetSystemMetrics(SM_CYFRAME), cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    // The sizing strip is tested before the caption band because both start at the window's top.
    // With a frame of 4 and a caption of 20, rows 0 to 3 give HTTOP and rows 4 to 23 give
    // HTCAPTION; a zoomed window extends the band to row 27.
    RECT rcTop = {rcWindow.left, rcWindow.top, rcWindow.right, rcWindow.top + cyFrame};
    if (::PtInRect(&rcTop, pt)) {
        *pResult = HTTOP;
        return true;
    }
    int cyBand = cyFrame + ::GetSystemMetrics(SM_CYCAPTION);
    if (::IsZoomed(hWnd))
        cyBand += cyFrame;
    RECT rcCaption = {rcWindow.left + cxFrame, rcWindow.top, rcWindow.right - cxFrame, rcWindow.top + cyBand};
    if (::PtInRect(&rcCaption, pt)) {
        *pResult = HTCAPTION;
        return true;
    }
    return false;
}

// Clears the re-entrancy guard of the hit test on every way out.
class CHitTestGuard {
public:
    // The guard holds a plain flag, not a count, so guards must not nest: the inner one would
    // clear the flag too early. PreNcHitTest tests the flag before it creates one.
    explicit CHitTestGuard(CExtNcFrameImpl& frame) : m_frame(frame) { m_frame.m_bInNcHitTest = true; }
    ~CHitTestGuard() { m_frame.m_bInNcHitTest = false; }
    // A copy's destructor would clear the flag while the original guard is still in use.
    CHitTestGuard(const CHitTestGuard&) = delete;
    CHitTestGuard& operator=(const CHitTestGuard&) = delete;

private:
    CExtNcFrameImpl& m_frame;
};

} // namespace

// Returning false leaves the client size to the next handler. Returning true with a result of 0
// makes the rectangle in lParam, as adjusted here, the client area.
bool PreNcCalcSize(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM, LPARAM lParam)
{
    HWND hWnd = frame.GetHostHwnd();
    if (hWnd == NULL || ::IsIconic(hWnd))
        return false;
    NormaliseMdiClientEdges(hWnd);
    // The bit is stateCaptionActive: a maximised MDI child with an active caption keeps the
    // default client size.
    if (IsMdiChildFrame(hWnd) && ::IsZoomed(hWnd) && (frame.m_nState & 0x02) != 0)
        return false;
    const bool bBridgeCaption = IsBridgeCaption(frame);
    // The bit is runtimeCreated. A caption drawn by the bridge changes the client area only after
    // the host is created and while the frame is not locked.
    if (bBridgeCaption && ((frame.m_nRuntime & 0x02) == 0 || frame.IsFrameLocked()))
        return false;
    const bool bDwm = frame.IsDwmMode();
    const bool bBridged = bDwm && frame.IsDwmCaptionBridged();
    if (bDwm && !bBridgeCaption) {
        if (!bBridged) {
            // The bit is runtimeDwmFrameExtended. Zero margins take back an earlier extension of
            // the composition frame, so the bit is cleared with them.
            frame.m_nRuntime &= ~0x08;
            MARGINS margins = {0, 0, 0, 0};
            g_PaintManagerHolder.m_DWM.DwmExtendFrameIntoClientArea(hWnd, &margins);
        }
        return false;
    }
    // The cast holds for both forms of WM_NCCALCSIZE: lParam points either to a RECT or to an
    // NCCALCSIZE_PARAMS, whose first member is the proposed window rectangle.
    RECT* prc = (RECT*)lParam;
    MARGINS margins = {0, 0, 0, 0};
    if (prc != NULL && !frame.IsFrameLocked()) {
        // The top is left alone, so the client area reaches the window's upper edge and the
        // composition frame is extended down over it instead. With a frame of 4 and a caption of
        // 20, a window from 100 to 500 gets a client from 104 to 496 and a top margin of 24, or 28
        // when zoomed.
        if (bBridged) {
            const int cxFrame = ::GetSystemMetrics(SM_CXFRAME), cyFrame = ::GetSystemMetrics(SM_CYFRAME);
            prc->left += cxFrame;
            prc->right -= cxFrame;
            prc->bottom -= cyFrame;
            margins.cyTopHeight = cyFrame + ::GetSystemMetrics(SM_CYCAPTION) + (::IsZoomed(hWnd) ? cyFrame : 0);
        } else if (!frame.QueryDwmMode()) {
            RECT rcBorders = {}, rcBordersAndCaption = {};
            CExtPaintManager* pPM = frame.GetPaintManager();
            if (pPM != NULL)
                pPM->GetNcFrameBorderRects(rcBorders, rcBordersAndCaption, frame.GetHostWindow());
            prc->left += rcBordersAndCaption.left;
            prc->right -= rcBordersAndCaption.right;
            prc->bottom -= rcBordersAndCaption.bottom;
            // With the caption in the bridge, the top border is not taken off; the caption metric
            // is subtracted from the top instead.
            if (!bBridgeCaption)
                prc->top += rcBordersAndCaption.top;
            else if (pPM != NULL)
                prc->top -= pPM->NcFrameGetCaptionMetric(frame.IsActiveCaption(), frame.GetHostWindow());
        } else {
            RECT rcMargins = {};
            frame.GetDwmFrameMargins(&rcMargins);
            if (!::IsRectEmpty(&rcMargins)) {
                prc->left += rcMargins.left;
                prc->top += rcMargins.top;
                prc->right -= rcMargins.right;
                prc->bottom -= rcMargins.bottom;
            }
        }
    }
    if (bDwm) {
        WINDOWPLACEMENT wp = {};
        frame.GetPlacement(&wp);
        if (bBridged && frame.m_pBridge != NULL) {
            // The bridge is told first, then may change the margins, and only then is the frame
            // extended; OnAfterExtendDwmFrame gets the same placement.
            frame.m_pBridge->NcFrameImplBridge_OnBeforeExtendDwmFrame(wp);
            frame.m_pBridge->NcFrameImplBridge_AdjustDwmMargins(margins);
        }
        g_PaintManagerHolder.m_DWM.DwmExtendFrameIntoClientArea(hWnd, &margins);
        if (bBridged && frame.m_pBridge != NULL)
            frame.m_pBridge->NcFrameImplBridge_OnAfterExtendDwmFrame(wp);
        // Sets runtimeDwmFrameExtended, which the composition branch above clears again when the
        // caption is not bridged.
        frame.m_nRuntime |= 0x08;
    }
    *pResult = 0;
    return true;
}

bool PreNcHitTest(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam)
{
    HWND hWnd = frame.GetHostHwnd();
    if (hWnd == NULL)
        return false;
    if (frame.IsSkinningActive() && frame.IsDwmCaptionBridged()) {
        LRESULT lResult = 0;
        // The composition manager is asked first because it hit-tests the caption buttons it draws
        // itself. Our own bands would otherwise report them as HTCAPTION.
        if (g_PaintManagerHolder.m_DWM.DwmDefWindowProc(hWnd, WM_NCHITTEST, wParam, lParam, &lResult)) {
            *pResult = lResult;
            return true;
        }
        if (HitTestBridgedCaption(hWnd, pResult))
            return true;
    }
    if (frame.IsDwmMode() || frame.QueryDwmMode())
        return false;
    // Steps below, such as the style change, can make the host receive another hit test before
    // this one ends. The inner one is answered with HTNOWHERE, so it cannot recurse.
    if (frame.m_bInNcHitTest) {
        *pResult = HTNOWHERE;
        return true;
    }
    CHitTestGuard guard(frame);
    // The skinned test works from the current cursor position, not from the point in lParam.
    POINT ptWindow, ptScreen;
    GetCursorPositions(hWnd, ptWindow, ptScreen);

    if (frame.m_pBridge != NULL) {
        // The region is ours to delete, so the answer is taken from it first and the region is
        // freed on either outcome.
        HRGN hRgn = frame.m_pBridge->NcFrameImplBridge_GetHitTestRegion();
        const bool bInside = hRgn != NULL && ::PtInRegion(hRgn, ptWindow.x, ptWindow.y);
        if (hRgn != NULL)
            ::DeleteObject(hRgn);
        if (bInside) {
            ::SetCursor(::LoadCursorW(NULL, IDC_SIZENWSE));
            *pResult = HTTOPLEFT;
            return true;
        }
    }

    // A caption button answers the caption to the system, so that it
    // neither draws nor tracks the button itself; the frame keeps the code.
    static const struct {
        UINT nCmd;
        UINT nHitTest;
    } kButtons[] = {{SC_CLOSE, HTCLOSE}, {SC_MINIMIZE, HTMINBUTTON}, {SC_MAXIMIZE, HTMAXBUTTON},
                    {SC_CONTEXTHELP, HTHELP}};
    for (const auto& button : kButtons) {
        RECT rc = frame.GetCaptionButtonRect(button.nCmd);
        if (::IsRectEmpty(&rc) || !::PtInRect(&rc, ptWindow))
            continue;
        frame.m_nLastHitTest = (int)button.nHitTest;
        // The packed value has the layout of a WM_SETCURSOR lParam: hit-test code in the low word,
        // mouse message in the high word.
        frame.RefreshCursor(ptScreen, MAKELPARAM(button.nHitTest, WM_MOUSEMOVE), false);
        InvalidateBridgeButton(frame, hWnd, rc);
        *pResult = HTCAPTION;
        return true;
    }

    // Without WS_CAPTION the system draws no caption of its own over the
    // skin; a system command or a capture change puts it back.
    ModifyHostStyle(hWnd, WS_CAPTION, 0);
    ::Sleep(1);
    RECT rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    // The first match wins, so the order matters: corners come before the edges they overlap, and
    // the caption comes last so that sizing borders and the system menu area are found first.
    static const UINT kAreas[] = {HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT, HTTOP,
                                  HTBOTTOM,  HTLEFT,     HTRIGHT,      HTSYSMENU,     HTCAPTION};
    const bool bActive = frame.IsActiveCaption(), bZoomed = ::IsZoomed(hWnd) != FALSE;
    for (UINT nArea : kAreas) {
        // Window coordinates are requested (bScreen is false) because the point compared below is
        // window-relative.
        RECT rc = frame.GetHitAreaRect(nArea, false, bActive, bZoomed, &frame.m_mmiLast, &rcWindow);
        if (::IsRectEmpty(&rc) || !::PtInRect(&rc, ptWindow))
            continue;
        frame.m_nLastHitTest = (int)nArea;
        frame.RefreshCursor(ptScreen, MAKELPARAM(nArea, WM_MOUSEMOVE), true);
        *pResult = nArea;
        return true;
    }
    *pResult = HTCLIENT;
    return true;
}

} // namespace NcFrameMessages
