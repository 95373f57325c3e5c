// The skinned frame's message pre- and post-processing: what the frame does
// with each message of its window before and after the window's own
// procedure. Hit testing, caption buttons, the own loops and system
// commands have files of their own.
#include "ExtNcFrameImplMessageParts.h"

#include <afxpriv.h>

#include "AfxMDI.h"
#include "AfxMiniFrame.h"
#include "ExtDWM.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtWindowPrinting.h"

namespace NcFrameMessages {

HWND GetBridgeHwnd(CExtNcFrameImpl& frame)
{
    if (frame.m_pBridge == NULL)
        return NULL;
    HWND hBridge = frame.m_pBridge->NcFrameImplBridge_GetSafeHwnd();
    // The bridge may still hold a handle whose window is gone, so the handle is tested here and
    // callers need only compare the result with null.
    return hBridge != NULL && ::IsWindow(hBridge) ? hBridge : NULL;
}

bool IsBridgeCaption(CExtNcFrameImpl& frame)
{
    return frame.m_pBridge != NULL && frame.m_pBridge->NcFrameImplBridge_IsCaptionInBridge();
}

LRESULT CallHostDefault(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // FromHandlePermanent finds only windows the framework has attached and creates no temporary
    // wrapper. DefWindowProc is virtual, so a class with its own default, such as an MDI child
    // frame, is served by that one. Calling the system's procedure directly would bypass it.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd))
        return pWnd->DefWindowProc(msg, wParam, lParam);
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

bool IsMdiChildFrame(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A host the framework does not know gives null here and counts as not being an MDI child.
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
}

bool AreDwmMarginsEmpty(CExtNcFrameImpl& frame)
{
    RECT rc = {};
    frame.GetDwmFrameMargins(&rc);
    return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0;
}

void ModifyHostStyle(HWND hWnd, LONG_PTR nRemove, LONG_PTR nAdd)
{
    const LONG_PTR nStyle = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
    // Bits are removed before others are added, so a bit in both masks ends up set. PreSetText
    // uses the two halves as a pair: it removes WS_CAPTION with nAdd 0, then adds the saved bits
    // with nRemove 0.
    const LONG_PTR nNew = (nStyle & ~nRemove) | nAdd;
    // An unchanged style is not written: a write sends WM_STYLECHANGED, on which PreWindowProc
    // empties the hit area cache.
    if (nNew != nStyle)
        ::SetWindowLongPtrW(hWnd, GWL_STYLE, nNew);
}

bool GetCursorPositions(HWND hWnd, POINT& ptWindow, POINT& ptScreen)
{
    RECT rcWindow;
    if (!::GetCursorPos(&ptScreen) || !::GetWindowRect(hWnd, &rcWindow)) {
        // Both points are overwritten even when only the window rectangle failed, so a caller that
        // ignores the result never mixes a real point with a marker.
        ptWindow.x = ptWindow.y = ptScreen.x = ptScreen.y = -32767;
        return false;
    }
    // The origin is the window's corner, not the client area's: a cursor at (130, 45) over a
    // window at (100, 20) gives (30, 25).
    ptWindow.x = ptScreen.x - rcWindow.left;
    ptWindow.y = ptScreen.y - rcWindow.top;
    return true;
}

namespace {

// Redraws the bridge window at once (invalidate, erase, all children,
// update, erase now).
void RedrawBridgeNow(CExtNcFrameImpl& frame)
{
    if (HWND hBridge = GetBridgeHwnd(frame))
        ::RedrawWindow(hBridge, NULL, NULL,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

void UpdateBridge(CExtNcFrameImpl& frame)
{
    // Milder than RedrawBridgeNow: the bridge window is invalidated and painted at once, but its
    // children are not asked to redraw.
    if (HWND hBridge = GetBridgeHwnd(frame)) {
        ::InvalidateRect(hBridge, NULL, TRUE);
        ::UpdateWindow(hBridge);
    }
}

// The MDI client is told its own size again, so that it lays out its
// children for the frame's new state.
void ResizeMdiClient(HWND hMdiClient)
{
    if (hMdiClient == NULL || !::IsWindow(hMdiClient))
        return;
    // A client rectangle starts at (0, 0), so right and bottom are the width and height that
    // WM_SIZE carries. The size itself does not change; the message alone makes the MDI client
    // arrange its children again.
    RECT rc;
    ::GetClientRect(hMdiClient, &rc);
    ::SendMessageW(hMdiClient, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
}

// Removes a region without touching the frame's region flag logic.
void RemoveRegion(CExtNcFrameImpl& frame, HWND hWnd, bool bRedraw)
{
    // SetWindowRgn sends the window position messages before it returns. With this bit set
    // PostWindowPosChanging leaves at once; without it, that function would build a region again
    // in the middle of the removal.
    frame.m_nState |= CExtNcFrameImpl::stateSettingRegion;
    ::SetWindowRgn(hWnd, NULL, bRedraw ? TRUE : FALSE);
    frame.m_nState &= ~CExtNcFrameImpl::stateSettingRegion;
}

void SetCaptionIconFrom(CExtNcFrameImpl& frame, HICON hIcon)
{
    frame.m_iconCaption.Empty();
    frame.m_iconCaption.AssignFromIconHandle(hIcon, false);
    const CSize size = frame.m_iconCaption.GetSize();
    // The caption icon is kept at 16 by 16: a 32 by 32 icon is scaled down, one that already fits
    // is left as it is, and an empty one is not scaled.
    if (!frame.m_iconCaption.IsEmpty() && (size.cx != 16 || size.cy != 16))
        frame.m_iconCaption.Scale(CSize(16, 16));
}

// A maximised window is placed once as restored over the new work area
// and then given its placement back, so that it fills the new area.
void RefitMaximisedToWorkArea(CExtNcFrameImpl& frame, HWND hWnd)
{
    WINDOWPLACEMENT wp = {};
    if (!frame.GetPlacement(&wp) || wp.showCmd != SW_SHOWMAXIMIZED)
        return;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (!::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    // The work is done on a copy, because wp still holds the user's own restored rectangle. The
    // second SetPlacement brings back both that rectangle and the maximised state; their order
    // must stay.
    WINDOWPLACEMENT wpWork = wp;
    wpWork.showCmd = SW_SHOWNORMAL;
    wpWork.rcNormalPosition = mi.rcWork;
    frame.SetPlacement(&wpWork);
    frame.SetPlacement(&wp);
}

bool PreInitDialog(CExtNcFrameImpl& frame, HWND hWnd)
{
    frame.ApplyDwmAttributes();
    if (!frame.IsSkinningActive() || frame.IsDwmMode())
        return false;
    CExtPaintManager* pPM = frame.GetPaintManager();
    const int nMetric = pPM != NULL ? pPM->NcFrameGetCaptionMetric(true, frame.GetHostWindow()) : 0;
    const int nSystem = ::GetSystemMetrics(SM_CYCAPTION);
    WINDOWPLACEMENT wp = {};
    // A metric of 0 means there is no paint manager to ask, and a dialog that starts minimised or
    // maximised keeps its size.
    if (nMetric > 0 && nMetric != nSystem && frame.GetPlacement(&wp) &&
        (wp.showCmd == SW_SHOWNORMAL || wp.showCmd == SW_RESTORE)) {
        // The height grows by the difference between the two captions, so a taller one does not
        // eat into the dialog's content: a metric of 30 against a system caption of 23 adds 7
        // pixels. A smaller metric shrinks the window in the same way.
        wp.rcNormalPosition.bottom += nMetric - nSystem;
        ::SetWindowPos(hWnd, NULL, 0, 0, wp.rcNormalPosition.right - wp.rcNormalPosition.left,
                       wp.rcNormalPosition.bottom - wp.rcNormalPosition.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOOWNERZORDER);
    }
    frame.SetupWindowRegion(NULL);
    // False lets the dialog's own WM_INITDIALOG handling run after this.
    return false;
}

void PreSettingChange(CExtNcFrameImpl& frame, HWND hWnd, WPARAM wParam)
{
    frame.EmptyHitAreaCache();
    if (frame.IsSkinningActive() && !frame.IsDwmMode() && wParam == SPI_SETWORKAREA)
        RefitMaximisedToWorkArea(frame, hWnd);
}

void PreActivate(CExtNcFrameImpl& frame, HWND hWnd, WPARAM wParam)
{
    // Only the low word holds the activation state; the high word tells whether the window is
    // minimised, so testing the whole wParam would take a minimised, inactive window for an active
    // one.
    bool bActive = LOWORD(wParam) != WA_INACTIVE;
    if (!bActive) {
        // Still drawn active while the host or one of its floating mini
        // frames is the active window.
        HWND hActive = ::GetActiveWindow();
        CWnd* pActive = hActive != NULL ? CWnd::FromHandlePermanent(hActive) : NULL;
        bActive = hActive == hWnd || (pActive != NULL && pActive->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)));
    }
    if (bActive)
        frame.m_nState |= CExtNcFrameImpl::stateCaptionActive;
    else
        frame.m_nState &= ~CExtNcFrameImpl::stateCaptionActive;
    // A disabled host, or composition with all margins zero, gets no new window region; there only
    // a caption living in the bridge is redrawn.
    if (!::IsWindowEnabled(hWnd) || (frame.QueryDwmMode() && AreDwmMarginsEmpty(frame))) {
        if (frame.IsDwmCaptionBridged())
            RedrawBridgeNow(frame);
    } else {
        frame.RefreshRegionFlag();
        frame.SetupWindowRegion(NULL);
    }
    frame.RepaintFrame();
    UpdateBridge(frame);
}

bool PreSetText(CExtNcFrameImpl& frame, HWND hWnd, LRESULT* pResult, WPARAM wParam, LPARAM lParam)
{
    if (!frame.IsSkinningActive())
        return false;
    // In this mode the text message goes on to the window as usual, and only the bridge is marked
    // for repainting.
    if (frame.IsDwmMode()) {
        frame.InvalidateBridge();
        return false;
    }
    // Without WS_CAPTION the system draws no caption with the new text.
    const LONG_PTR nCaption = ::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CAPTION;
    ModifyHostStyle(hWnd, WS_CAPTION, 0);
    *pResult = CallHostDefault(hWnd, WM_SETTEXT, wParam, lParam);
    // The default handling can run other code that destroys the window, so neither the style nor
    // the frame is touched after that.
    if (!::IsWindow(hWnd))
        return true;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Only those found set before are put back,
    // so a window with just a border does not gain a caption here.
    ModifyHostStyle(hWnd, 0, nCaption);
    frame.RepaintFrame();
    frame.InvalidateBridge();
    // The default procedure has already stored the text, so the message is reported as consumed.
    return true;
}

void PreActivateApp(CExtNcFrameImpl& frame, WPARAM wParam)
{
    // Only the loss of activation is handled here. A gain leaves the bit alone, and PreActivate
    // sets it when WM_ACTIVATE arrives.
    if (wParam == 0)
        frame.m_nState &= ~CExtNcFrameImpl::stateCaptionActive;
    if (frame.IsSkinningActive() && !frame.IsDwmMode())
        frame.InvalidateBridge();
    // The frame is repainted unless composition is on with all margins zero; in that case only a
    // bridged caption needs drawing, the bridge first and then the frame.
    if (!frame.QueryDwmMode() || !AreDwmMarginsEmpty(frame)) {
        frame.RepaintFrame();
    } else if (frame.IsDwmCaptionBridged()) {
        RedrawBridgeNow(frame);
        frame.RepaintFrame();
    }
}

bool PreGetMinMaxInfo(CExtNcFrameImpl& frame, HWND hWnd, LRESULT* pResult, WPARAM wParam, LPARAM lParam)
{
    const BYTE nLoopsRunning = CExtNcFrameImpl::optionSizeLoopRunning | CExtNcFrameImpl::optionMoveLoopRunning;
    // While a loop bit is set, the message passes on untouched and m_mmiLast keeps its values,
    // even though each MoveWindow of a loop can bring this message again.
    if ((frame.m_nOptions & nLoopsRunning) != 0 || !frame.IsSkinningActive() || lParam == 0)
        return false;
    *pResult = CallHostDefault(hWnd, WM_GETMINMAXINFO, wParam, lParam);
    // The default procedure has filled the structure by now, so the frame adjusts finished system
    // values.
    MINMAXINFO* pMMI = (MINMAXINFO*)lParam;
    const bool bTaken = frame.GetMinMaxInfo(pMMI);
    // Saved whether or not the frame took the message, because RunSizeLoop starts from this copy
    // when it asks the window for its tracking limits. On false the window's own procedure
    // continues with the adjusted structure.
    frame.m_mmiLast = *pMMI;
    return bTaken;
}

bool PreNcPaint(CExtNcFrameImpl& frame, HWND hWnd, LRESULT* pResult)
{
    if (frame.IsDwmMode() || frame.QueryDwmMode())
        return false;
    if (IsMdiChildFrame(hWnd)) {
        // WM_ACTIVATE goes to top-level windows, so an MDI child cannot learn its state from
        // PreActivate. Its parent, the MDI client, is asked at each paint instead.
        const HWND hActive = (HWND)::SendMessageW(::GetParent(hWnd), WM_MDIGETACTIVE, 0, 0);
        if (hActive == hWnd)
            frame.m_nState |= CExtNcFrameImpl::stateCaptionActive;
        else
            frame.m_nState &= ~CExtNcFrameImpl::stateCaptionActive;
    }
    if (HDC hDC = ::GetWindowDC(hWnd)) {
        CDC dc;
        dc.Attach(hDC);
        frame.PaintNcArea(dc, false);
        // The CDC must give up the handle before it goes out of scope, since its destructor would
        // delete the DC, while one from GetWindowDC has to be returned with ReleaseDC.
        dc.Detach();
        ::ReleaseDC(hWnd, hDC);
    }
    *pResult = 0;
    // Consumed even when no DC was available, so the system does not paint its own frame in place
    // of the skinned one.
    return true;
}

bool PreNcActivate(CExtNcFrameImpl& frame, HWND hWnd, LRESULT* pResult, WPARAM wParam, LPARAM lParam)
{
    if (!frame.IsSkinningActive())
        return false;
    const bool bDwm = frame.IsDwmMode();
    if (!bDwm && frame.m_pBridge != NULL)
        frame.InvalidateBridge();
    // A bridged caption is redrawn at once in its new state, and the message still goes on to the
    // window.
    if (frame.IsDwmCaptionBridged()) {
        RedrawBridgeNow(frame);
        frame.RepaintFrame();
        return false;
    }
    if (bDwm)
        return false;
    if (IsMdiChildFrame(hWnd)) {
        // The system's own caption drawing stays invisible.
        ::SendMessageW(hWnd, WM_SETREDRAW, FALSE, 0);
        // The default procedure has to run for the MDI child's activation state, but it would also
        // draw the caption. Drawing is therefore off during the call, and because switching it on
        // again paints nothing by itself, a full redraw follows.
        CallHostDefault(hWnd, WM_NCACTIVATE, wParam, lParam);
        if (!::IsWindow(hWnd))
            return true;
        ::SendMessageW(hWnd, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    }
    frame.RepaintFrame();
    *pResult = TRUE;
    // The first WM_NCACTIVATE is let through to the window's own procedure after the repaint;
    // later ones are consumed with TRUE, which lets the activation change go ahead.
    if ((frame.m_nRuntime & CExtNcFrameImpl::runtimeFirstNcActivateDone) == 0) {
        frame.m_nRuntime |= CExtNcFrameImpl::runtimeFirstNcActivateDone;
        return false;
    }
    return true;
}

bool PreNcLButtonDblClk(CExtNcFrameImpl& frame, HWND hWnd, LRESULT* pResult, WPARAM wParam, LPARAM lParam)
{
    if (frame.IsDwmCaptionBridged() || frame.QueryDwmMode())
        return false;
    if (wParam == HTCAPTION) {
        const UINT nCmd = ::IsZoomed(hWnd) ? SC_RESTORE : SC_MAXIMIZE;
        // The double click is consumed even when the command is not available, so the system
        // cannot maximise or restore the window on its own.
        if (frame.IsSysCommandAvailable(nCmd))
            ::SendMessageW(hWnd, WM_SYSCOMMAND, nCmd, lParam);
        *pResult = 0;
        return true;
    }
    if (wParam == HTSYSMENU) {
        // A double click on the system menu area closes the window, by way of WM_SYSCOMMAND so
        // that the usual command handling applies.
        if (frame.IsSysCommandAvailable(SC_CLOSE)) {
            ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            // The frame object is gone with a destroyed window.
            if (::IsWindow(hWnd))
                frame.RepaintFrame();
        }
        *pResult = 0;
        return true;
    }
    return false;
}

// Queued non-client paints of an MDI child are replaced by an activation
// change drawn in one go.
void RenotifyMdiActivation(HWND hChild, BOOL bActive)
{
    // Either handle of WM_MDIACTIVATE can be null, for example when the first child is activated
    // and none loses the activation.
    if (hChild == NULL || !::IsWindow(hChild))
        return;
    MSG msg;
    // The activation change below is posted rather than sent, so PreNcActivate draws it only after
    // the current MDI message has been dealt with.
    while (::PeekMessageW(&msg, hChild, WM_NCPAINT, WM_NCPAINT, PM_REMOVE)) {
    }
    ::PostMessageW(hChild, WM_NCACTIVATE, bActive, 0);
}

void PreMdiChange(CExtNcFrameImpl& frame, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!frame.IsSkinningActive() || frame.IsDwmMode())
        return;
    ResizeMdiClient(::GetParent(hWnd));
    frame.SetupWindowRegion(NULL);
    if (msg == WM_MDIACTIVATE && IsMdiChildFrame(hWnd)) {
        // For a child window, wParam names the one losing the activation and lParam the one
        // gaining it.
        RenotifyMdiActivation((HWND)wParam, FALSE);
        RenotifyMdiActivation((HWND)lParam, TRUE);
    }
}

// ---- post-processing ----

void PostWindowPosChanging(CExtNcFrameImpl& frame, HWND hWnd, LPARAM lParam)
{
    // The region bit stops recursion: setting a region sends this same message again. The null
    // test protects the read of the WINDOWPOS below.
    if (!frame.IsSkinningActive() || frame.IsDwmMode() || frame.QueryDwmMode() ||
        (frame.m_nState & CExtNcFrameImpl::stateSettingRegion) != 0 || lParam == 0)
        return;
    const WINDOWPOS* pPos = (const WINDOWPOS*)lParam;
    // The bit lives from here until PostWindowPosChanged clears it, and marks a position change
    // that does not recalculate the non-client area.
    if ((pPos->flags & SWP_FRAMECHANGED) == 0)
        frame.m_nState |= CExtNcFrameImpl::stateSizedWithoutFrameChange;
    else
        frame.m_nState &= ~CExtNcFrameImpl::stateSizedWithoutFrameChange;
    // A maximised MDI child has its region removed. Otherwise the region is built from pPos,
    // because the window still has its old position and size at this point.
    if (IsMdiChildFrame(hWnd) && ::IsZoomed(hWnd))
        RemoveRegion(frame, hWnd, false);
    else
        frame.SetupWindowRegion(pPos);
}

void PostWindowPosChanged(CExtNcFrameImpl& frame, HWND hWnd)
{
    if (!frame.IsSkinningActive() || frame.IsDwmMode())
        return;
    frame.m_nState &= ~CExtNcFrameImpl::stateSizedWithoutFrameChange;
    if (IsMdiChildFrame(hWnd) && ::IsZoomed(hWnd))
        ResizeMdiClient(::GetParent(hWnd));
    // The window is tested again because resizing the MDI client sends messages that can run other
    // code.
    if ((frame.m_nRuntime & CExtNcFrameImpl::runtimeMdiSysCommandPending) != 0 && ::IsWindow(hWnd)) {
        frame.RepaintFrame();
        UpdateBridge(frame);
    }
}

// With the caption inside the bridge window, the caption band is the bridge
// window's own picture.
void PostNcPaintBridgeCaption(CExtNcFrameImpl& frame, HWND hWnd)
{
    HWND hBridge = GetBridgeHwnd(frame);
    if (hBridge == NULL || !frame.IsDwmCaptionBridged())
        return;
    HDC hDC = ::GetWindowDC(hWnd);
    if (hDC == NULL)
        return;
    // A window DC counts from the window's corner, so both rectangles are moved there. A window at
    // (100, 100)-(500, 400) with its client area at (108, 130)-(492, 392) gives (0, 0)-(400, 300)
    // and (8, 30)-(392, 292). The client rectangle must be shifted first, since shifting rcWindow
    // sets its left and top to 0.
    RECT rcWindow, rcClient;
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, NULL, (POINT*)&rcClient, 2);
    ::OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
    ::OffsetRect(&rcWindow, -rcWindow.left, -rcWindow.top);
    {
        CDC dcWindow;
        dcWindow.Attach(hDC);
        // The client area is cut out of the clip, so the black fill and the bridge's picture reach
        // only the frame around it.
        dcWindow.ExcludeClipRect(&rcClient);
        {
            // The inner scope ends this memory DC while dcWindow still holds its handle; it draws
            // through dcWindow, so Detach must come afterwards.
            CExtMemoryDC dc(&dcWindow, &rcWindow, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
            dc.FillSolidRect(&rcWindow, RGB(0, 0, 0));
            CExtPaintManager* pPM = frame.GetPaintManager();
            const int nMetric =
                pPM != NULL ? pPM->NcFrameGetCaptionMetric(frame.IsActiveCaption(), frame.GetHostWindow()) : 0;
            // Places the bridge's picture inside the frame border and makes up for the caption
            // heights: with a frame of 4 by 4, a system caption of 23 and a metric of 30, the
            // shift is (4, -3).
            const POINT ptShift = {::GetSystemMetrics(SM_CXFRAME),
                                   ::GetSystemMetrics(SM_CYCAPTION) - nMetric + ::GetSystemMetrics(SM_CYFRAME)};
            // The old origin is put back before the memory DC ends, so the shift applies to the
            // bridge's picture alone.
            POINT ptOld;
            ::OffsetViewportOrgEx(dc.GetSafeHdc(), ptShift.x, ptShift.y, &ptOld);
            ::SendMessageW(hBridge, WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
            ::SetViewportOrgEx(dc.GetSafeHdc(), ptOld.x, ptOld.y, NULL);
        }
        dcWindow.Detach();
    }
    ::ReleaseDC(hWnd, hDC);
}

void PostPrint(CExtNcFrameImpl& frame, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HDC hDC = (HDC)wParam;
    if (hDC == NULL)
        return;
    if ((lParam & PRF_NONCLIENT) != 0 && frame.IsSkinningActive() && !frame.IsDwmMode()) {
        RECT rcWindow;
        ::GetWindowRect(hWnd, &rcWindow);
        ::OffsetRect(&rcWindow, -rcWindow.left, -rcWindow.top);
        // The DC belongs to whoever sent the print message, so its clipping is restored afterwards
        // and the CDC is detached instead of deleting it.
        const int nSaved = ::SaveDC(hDC);
        ::IntersectClipRect(hDC, rcWindow.left, rcWindow.top, rcWindow.right, rcWindow.bottom);
        CDC dc;
        dc.Attach(hDC);
        frame.PaintNcArea(dc, false);
        dc.Detach();
        ::RestoreDC(hDC, nSaved);
    }
    // Children are printed after the frame, and only if the window survived the painting above.
    if ((lParam & PRF_CHILDREN) != 0 && ::IsWindow(hWnd))
        PrintChildWindows(hWnd, msg, hDC, (DWORD)lParam, false);
}

void PostCompositionChanged(CExtNcFrameImpl& frame, HWND hWnd)
{
    frame.m_bridgeNC.OnPaintManagerChanged(frame.GetPaintManager());
    if (!::IsWindow(hWnd))
        return;
    // DYNAMIC_DOWNCAST gives null for a host that is not a frame window, such as a dialog, and
    // then no layout is done.
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd)))
        pFrame->RecalcLayout();
    // A null window means the desktop, so with composition switched off every window on the screen
    // is asked to repaint, not just this one.
    if (GetBridgeHwnd(frame) != NULL && !::IsZoomed(hWnd) && !g_PaintManagerHolder.m_DWM.IsCompositionEnabled())
        ::RedrawWindow(NULL, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

} // namespace
} // namespace NcFrameMessages

bool CExtNcFrameImpl::PreWindowProc(LRESULT* pResult, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    using namespace NcFrameMessages;
    m_nState &= ~statePreProcessMark;
    HWND hWnd = GetHostHwnd();
    // The handlers below write through pResult without testing it, so a null pointer has to stop
    // here.
    if (hWnd == NULL || !::IsWindow(hWnd) || pResult == NULL)
        return false;
    switch (nMessage) {
    case WM_INITDIALOG:
        return PreInitDialog(*this, hWnd);
    case WM_CREATE:
        EmptyHitAreaCache();
        ApplyDwmAttributes();
        if (IsSkinningActive())
            RecalcFrame();
        return false;
    case WM_DESTROY:
    case WM_NCDESTROY:
        // Undoes what PostWindowProc set on WM_CREATE. Both destroy messages come through here,
        // and clearing the bits twice changes nothing.
        m_nRuntime &= ~(runtimeCreated | runtimeDwmFrameExtended);
        // The destroy messages carry no work area code in wParam, so this call only empties the
        // hit area cache.
        PreSettingChange(*this, hWnd, wParam);
        return false;
    case WM_SETTINGCHANGE:
        PreSettingChange(*this, hWnd, wParam);
        return false;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
        // A locked frame keeps its size and non-client rectangle.
        if (IsSkinningActive() && !IsDwmMode() && IsFrameLocked()) {
            *pResult = 0;
            return true;
        }
        return false;
    case WM_ACTIVATE:
        PreActivate(*this, hWnd, wParam);
        return false;
    case WM_SETTEXT:
        return PreSetText(*this, hWnd, pResult, wParam, lParam);
    case WM_ACTIVATEAPP:
        PreActivateApp(*this, wParam);
        return false;
    case WM_GETMINMAXINFO:
        return PreGetMinMaxInfo(*this, hWnd, pResult, wParam, lParam);
    case WM_STYLECHANGED:
        EmptyHitAreaCache();
        return false;
    case WM_SETICON:
        // The large icon is ignored, and a null handle keeps the caption icon already loaded. The
        // message goes on either way, so the window stores its icon as usual.
        if (wParam == ICON_SMALL && lParam != 0)
            SetCaptionIconFrom(*this, (HICON)lParam);
        return false;
    case WM_NCCALCSIZE:
        return PreNcCalcSize(*this, pResult, wParam, lParam);
    case WM_NCHITTEST:
        return PreNcHitTest(*this, pResult, wParam, lParam);
    case WM_NCPAINT:
        return PreNcPaint(*this, hWnd, pResult);
    case WM_NCACTIVATE:
        return PreNcActivate(*this, hWnd, pResult, wParam, lParam);
    case WM_NCMOUSEMOVE:
        return PreNcMouseMove(*this, pResult, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return PreNcLButtonDown(*this, pResult, wParam, lParam);
    case WM_NCLBUTTONUP:
        // The frame tracks its buttons itself; the system gets no release.
        *pResult = 0;
        return true;
    case WM_NCLBUTTONDBLCLK:
        return PreNcLButtonDblClk(*this, hWnd, pResult, wParam, lParam);
    case 0xAE: // the theme engine's caption drawing request
    case 0xAF: // and its frame drawing request
        if (IsSkinningActive() && !IsDwmMode()) {
            *pResult = 0;
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
        return PreMouseMove(*this, pResult, wParam, lParam);
    case WM_LBUTTONDOWN:
        return PreLButtonDown(*this, pResult, wParam, lParam);
    case WM_LBUTTONUP:
        return PreLButtonUp(*this, pResult, wParam, lParam);
    case WM_SYSCOMMAND:
        return PreSysCommand(*this, pResult, wParam, lParam);
    case WM_MDIACTIVATE:
    case WM_MDIRESTORE:
    case WM_MDIMAXIMIZE:
        // This runs before the window's own MDI handling, which still follows because the message
        // is not consumed.
        PreMdiChange(*this, hWnd, nMessage, wParam, lParam);
        return false;
    default:
        return false;
    }
}

void CExtNcFrameImpl::PostWindowProc(LRESULT*, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    using namespace NcFrameMessages;
    HWND hWnd = GetHostHwnd();
    // The window's own procedure may have destroyed the host, in which case there is nothing left
    // to finish.
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    switch (nMessage) {
    case WM_NCLBUTTONDBLCLK:
        if (!IsDwmMode())
            m_nState &= ~statePreProcessMark;
        break;
    case WM_CREATE:
        // Set only after the window's own WM_CREATE handling has run, so the bit is still clear
        // during it.
        m_nRuntime |= runtimeCreated;
        break;
    case WM_SIZE:
        if (!IsSkinningActive())
            break;
        // A new size moves the caption buttons, so the hovered and pressed commands and the cached
        // areas no longer match; 0 stands for no command.
        m_nHoverCmd = m_nPressedCmd = 0;
        EmptyHitAreaCache();
        // For a right-to-left window the region is built once more from its actual size, after the
        // bit kept for the position change is cleared.
        if (!IsDwmMode() && (::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) {
            m_nState &= ~stateSizedWithoutFrameChange;
            SetupWindowRegion(NULL);
        }
        break;
    case WM_WINDOWPOSCHANGING:
        PostWindowPosChanging(*this, hWnd, lParam);
        break;
    case WM_WINDOWPOSCHANGED:
        PostWindowPosChanged(*this, hWnd);
        break;
    case WM_NCPAINT:
        PostNcPaintBridgeCaption(*this, hWnd);
        break;
    case WM_SYSCOMMAND:
        PostSysCommand(*this, wParam, lParam);
        break;
    case WM_CAPTURECHANGED:
        // lParam is the window that receives the capture, null on a plain release. Once the
        // capture is anywhere but at the host, both caption bits are set again; if they are
        // already there, ModifyHostStyle writes nothing.
        if (IsSkinningActive() && !IsDwmMode() && (HWND)lParam != hWnd)
            ModifyHostStyle(hWnd, 0, WS_CAPTION);
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        PostPrint(*this, hWnd, nMessage, wParam, lParam);
        break;
    case WM_DWMCOMPOSITIONCHANGED:
        PostCompositionChanged(*this, hWnd);
        break;
    default:
        break;
    }
}
