/*
 * Runs marker windows from creation through hover and fade to deletion, and manages the sets and
 * shared state of a drag. Two timers drive a visible marker: one compares the window under the
 * cursor with the marker, the other steps the layered alpha until the fade ends. A marker deletes
 * itself in PostNcDestroy, so code that may destroy one keeps the window handle and checks it
 * before touching the object again. The sets, the current target and the shared owner are
 * process-wide, and DestroyDragMarkers resets them together at the end of a drag.
 */
#include "ExtDynDockMarkerWnd.h"

#include "AfxArray.h"
#include "AfxWndClass.h"
#include "ExtControlBar.h"
#include "ExtControlBarGlobals.h"
#include "ExtDWM.h"
#include "ExtDynDockHighlightWnd.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerDockMarkers.h"
#include "ExtPaintManagerHolder.h"

IMPLEMENT_DYNAMIC(CExtDynDockMarkerWnd, CWnd)

namespace {
const wchar_t kMarkerClassName[] = L"DaraVUD-DynDockMarker";
// Set only on success, so a failed registration is tried again for the next window.
bool g_bMarkerClassRegistered = false;
HWND g_hWndCurrentTarget = NULL;
// Made on demand by GetSharedOwner and dropped by DestroyDragMarkers. It is a plain CWnd, which
// does not delete itself, so whoever destroys its window must delete the object too.
CWnd* g_pSharedOwner = NULL;

// A marker created while layered windows were off lacks this bit. The fades add it before calling
// SetAlpha, because layered attributes apply only to a window that has the style.
void SetLayeredStyle(HWND hWnd)
{
    const LONG_PTR nExStyle = ::GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
    if ((nExStyle & WS_EX_LAYERED) == 0)
        ::SetWindowLongPtrW(hWnd, GWL_EXSTYLE, nExStyle | WS_EX_LAYERED);
}
} // namespace

// ---- capabilities ----

bool CExtDynDockMarkerWnd::CanUseLayered() { return g_PaintManagerHolder.m_bLayeredWindows; }

// Fading needs the system version, the API pointer and more than 256 colours (8 bits) together.
// When one is missing, ShowMarker switches the window at once instead.
bool CExtDynDockMarkerWnd::CanChangeAlpha()
{
    return g_PaintManagerHolder.IsWin2000OrLater() && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != NULL &&
           CExtPaintManager::GetScreenColorDepth() > 8;
}

bool CExtDynDockMarkerWnd::RegisterDockMarkerClass()
{
    if (g_bMarkerClassRegistered)
        return true;
    WNDCLASSW wc = {};
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (!::GetClassInfoW(hInst, kMarkerClassName, &wc)) {
        // GetClassInfoW failed here, so the structure is cleared again before its fields are
        // filled in.
        wc = {};
        wc.style = CS_GLOBALCLASS;
        // DefWindowProcW is just the starting procedure: CreateEx hooks the new window into MFC,
        // which then routes its messages to WindowProc.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
        wc.lpszClassName = kMarkerClassName;
        if (!AfxRegisterClass(&wc))
            return false;
    }
    g_bMarkerClassRegistered = true;
    return true;
}

// ---- one marker ----

CExtDynDockMarkerWnd::CExtDynDockMarkerWnd(CWnd* pWndOwner, bool bOuterSet, int nMarkerType,
                                           const CExtBitmap& bmpNormal, const CExtBitmap& bmpHover, HRGN hRgn,
                                           const RECT& rcScreen, const CExtBitmap& bmpFrame, int nFrameOffsetX,
                                           int nFrameOffsetY, bool bOuter)
    : m_bOuterSet(bOuterSet),
      m_nMarkerType(nMarkerType),
      m_ptFrameOffset(nFrameOffsetX, nFrameOffsetY),
      m_rcScreen(rcScreen),
      m_bOuter(bOuter)
{
    AttachToPaintManager();
    CopyKeyed(m_bmpNormal, bmpNormal);
    CopyKeyed(m_bmpHover, bmpHover);
    CopyKeyed(m_bmpFrame, bmpFrame);
    // The docking code gives the shared owner window of a drag.
    const HWND hWndOwner = pWndOwner != NULL ? pWndOwner->GetSafeHwnd() : NULL;
    const bool bLayered = CanUseLayered();
    // The style has no WS_VISIBLE, so the marker starts hidden and appears through ShowMarker. On
    // failure the constructor returns with m_hWnd null and the hover timer is never started.
    if (!RegisterDockMarkerClass() ||
        !CreateEx(bLayered ? (WS_EX_LAYERED | WS_EX_TOPMOST) : WS_EX_TOPMOST, kMarkerClassName, L"", WS_POPUP,
                  m_rcScreen.left, m_rcScreen.top, m_rcScreen.Width(), m_rcScreen.Height(), hWndOwner, NULL)) {
        if (hRgn != NULL)
            ::DeleteObject(hRgn);
        return;
    }
    // Set after CreateEx and not before: MFC can call PostNcDestroy when creation fails, and with
    // the flag already set the object would be deleted inside its own constructor.
    m_bAutoDelete = true;
    // A layered window is not drawn until its attributes have been set once, so it gets full
    // opacity straight away.
    if (bLayered && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != NULL)
        g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
    // The system owns the region from here on.
    if (hRgn != NULL && !::SetWindowRgn(m_hWnd, hRgn, FALSE))
        ::DeleteObject(hRgn);
    ::SetTimer(m_hWnd, kHoverTimerId, kHoverTimerPeriod, NULL);
}

CExtDynDockMarkerWnd::~CExtDynDockMarkerWnd()
{
    // A highlight never outlives its marker.
    SetHovered(false);
    DetachFromPaintManager();
    // Reached by a caller's delete only when the window never existed or is
    // already gone; a live window must not outlive its object.
    if (m_hWnd != NULL) {
        // Cleared first, because PostNcDestroy would otherwise delete an object that is already
        // being destroyed.
        m_bAutoDelete = false;
        CWnd::DestroyWindow();
    }
    // Removes the marker from both sets, so neither keeps a pointer to a deleted object. The loop
    // runs backwards because RemoveAt shifts the later elements down.
    for (int nSet = 0; nSet < 2; ++nSet) {
        MarkerSet& arr = g_arrExtDockMarkers[nSet];
        for (INT_PTR i = arr.GetSize() - 1; i >= 0; --i)
            if (arr[i] == this)
                arr.RemoveAt(i);
    }
}

// Drops the highlight while the marker's window still exists. A marker destroyed along with its
// owner window does not pass through here; the destructor covers that case.
BOOL CExtDynDockMarkerWnd::DestroyWindow()
{
    SetHovered(false);
    return CWnd::DestroyWindow();
}

// An empty source leaves the cache empty, and DrawKeyed then draws nothing. This is how a marker
// without a frame image works.
void CExtDynDockMarkerWnd::CopyKeyed(CExtBitmapCache& bmpTo, const CExtBitmap& bmpFrom)
{
    bmpTo.Empty();
    if (bmpFrom.IsEmpty() || !bmpTo.AssignFromBitmap(bmpFrom) || !bmpTo.ConvertTo32Bit())
        return;
    const CSize size = bmpTo.GetSize();
    const RECT rcAll = {0, 0, size.cx, size.cy};
    bmpTo.SetAlphaByColorKeys(rcAll, 255, kDockMarkerKeyColor);
}

void CExtDynDockMarkerWnd::DrawKeyed(CExtBitmapCache& bmp, HDC hDC, int x, int y)
{
    if (bmp.IsEmpty())
        return;
    const CSize size = bmp.GetSize();
    bmp.AlphaBlendAt(hDC, x, y, size.cx, size.cy);
}

// The answer also steers the cursor checks: WM_NCHITTEST returns HTTRANSPARENT for the other
// types, so WindowFromPoint on this thread looks past them to the window below.
bool CExtDynDockMarkerWnd::IsHitTestable() const
{
    return (m_nMarkerType >= dockMarkerTop && m_nMarkerType <= dockMarkerRight) ||
           m_nMarkerType == dockMarkerTabCentre;
}

// Builds the kind from a base and the marker type, so the ranges do not overlap. With arrow types
// 0 to 3, a marker without a target gives 14 to 17, one on the view 18 to 21 and one on a bar 22
// to 25; the tab centre of a bar gives 26. For example, arrow type 2 on a bar is 22 + 2 = 24.
// Changing a base or the order of the types changes what a drop means.
int CExtDynDockMarkerWnd::GetDraggingKind() const
{
    const bool bArrow = m_nMarkerType >= dockMarkerTop && m_nMarkerType <= dockMarkerRight;
    if (!bArrow && m_nMarkerType != dockMarkerTabCentre)
        return 0;
    if (m_hWndTarget == NULL)
        return bArrow ? 14 + m_nMarkerType : 0;
    // A target that is not a CExtControlBar in MFC's permanent map counts as the view, which has
    // arrows but no tab centre.
    const bool bBar = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(m_hWndTarget)) != NULL;
    if (m_nMarkerType == dockMarkerTabCentre)
        return bBar ? 26 : 0;
    return (bBar ? 22 : 18) + m_nMarkerType;
}

void CExtDynDockMarkerWnd::SetHotState(int nHotState, int nHotPart)
{
    // An unchanged state causes no repaint, so this can be called at every step of a drag.
    if (m_nHotState == nHotState && m_nHotPart == nHotPart)
        return;
    m_nHotState = nHotState;
    m_nHotPart = nHotPart;
    if (m_hWnd != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void CExtDynDockMarkerWnd::PaintMarker(CDC& dc)
{
    CRect rcClient(0, 0, m_rcScreen.Width(), m_rcScreen.Height());
    // The frame goes first because the arrow lies over it at the offset. Hot states 0 and 2 both
    // draw the normal image.
    DrawKeyed(m_bmpFrame, dc.GetSafeHdc(), 0, 0);
    const bool bHot = m_nHotState == 1;
    DrawKeyed(bHot ? m_bmpHover : m_bmpNormal, dc.GetSafeHdc(), m_ptFrameOffset.x, m_ptFrameOffset.y);
    // A centre plate outlines the arm the cursor is over.
    const bool bOutlined = bHot || (m_nMarkerType == dockMarkerCentre && m_hWndHotSide != NULL);
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintDockMarker(dc, rcClient, m_nMarkerType, bOutlined, this, 0);
}

void CExtDynDockMarkerWnd::SetAlpha(BYTE nAlpha)
{
    if (m_hWnd != NULL && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != NULL)
        g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(m_hWnd, 0, nAlpha, LWA_ALPHA);
}

bool CExtDynDockMarkerWnd::ShowMarker(bool bShow, bool bAnimate)
{
    CExtPaintManager* pPM = GetPaintManager();
    // Docking style 1 shows and hides its markers at once, even when a fade is asked for and alpha
    // can be changed.
    const bool bLookFades = pPM == NULL || pPM->m_nDockingStyle != 1;
    if (bAnimate && CanChangeAlpha() && bLookFades) {
        StartFade(bShow);
        return true;
    }
    if (m_hWnd == NULL)
        return true;
    // A marker shown at once is at full opacity.
    if (IsFading()) {
        ::KillTimer(m_hWnd, kFadeTimerId);
        m_nFlags &= ~flagFading;
    }
    const bool bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bVisible && !bShow) {
        ShowWindow(SW_HIDE);
    } else if (!bVisible && bShow) {
        // An earlier fade-out left the alpha at 0, and the window would be shown but invisible
        // without this.
        if ((GetExStyle() & WS_EX_LAYERED) != 0)
            SetAlpha(255);
        m_nFadePercent = 100;
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (bShow)
        m_nFlags |= flagFadeShown;
    else
        m_nFlags &= ~flagFadeShown;
    return true;
}

// Starts a fade from a known end: a running fade is first completed, then the window is set to 100
// percent for hiding or 0 for showing. Nothing starts when the window is already in the wanted
// state.
void CExtDynDockMarkerWnd::StartFade(bool bShow)
{
    if (m_hWnd == NULL)
        return;
    // Kept in a local because FinishFade can destroy the window and delete this object when a
    // destroy was pending. The check after it uses the handle and the pointer value, not the
    // members.
    const HWND hWnd = m_hWnd;
    if (IsFading()) {
        FinishFade();
        if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
            return;
    }
    const bool bAlpha = CanChangeAlpha();
    if ((GetStyle() & WS_VISIBLE) != 0) {
        if (bShow)
            return;
        if (bAlpha) {
            SetLayeredStyle(m_hWnd);
            m_nFadePercent = 100;
            SetAlpha(255);
            DispatchPendingPaintMessages();
        }
    } else {
        if (!bShow)
            return;
        if (bAlpha) {
            SetLayeredStyle(m_hWnd);
            // The alpha goes to 0 before the window is shown, so it does not flash at full opacity
            // ahead of the first step.
            m_nFadePercent = 0;
            SetAlpha(0);
            ShowWindow(SW_SHOWNOACTIVATE);
            DispatchPendingPaintMessages();
        }
    }
    // Dispatching paint messages runs other code, which may have destroyed the window.
    if (!::IsWindow(hWnd))
        return;
    if (bShow)
        m_nFlags |= flagFadeShown;
    else
        m_nFlags &= ~flagFadeShown;
    // A new fade cancels a pending destroy. DestroyAllMarkers therefore sets that flag after its
    // fade has started, not before.
    m_nFlags &= ~flagDestroyPending;
    m_nFlags |= flagFading;
    ::SetTimer(m_hWnd, kFadeTimerId, kFadeTimerPeriod, NULL);
    OnFadeTick();
}

void CExtDynDockMarkerWnd::OnFadeTick()
{
    if (m_hWnd == NULL || !IsFading())
        return;
    const bool bShow = (m_nFlags & flagFadeShown) != 0;
    // The end is tested before the step, so the last alpha value stays for one tick. A fade-in
    // goes 25, 50, 75, 100 and finishes on the fifth call. FinishFade may delete this object,
    // hence the immediate return.
    if ((m_nFadePercent <= 0 && !bShow) || (m_nFadePercent >= 100 && bShow)) {
        FinishFade();
        return;
    }
    m_nFadePercent += bShow ? 25 : -25;
    if (CanChangeAlpha()) {
        CExtPaintManager* pPM = GetPaintManager();
        const int nFull = pPM != NULL ? pPM->GetDockMarkerAlpha(false) : 255;
        const int nPercent = m_nFadePercent < 0 ? 0 : (m_nFadePercent > 100 ? 100 : m_nFadePercent);
        // With a full alpha of 255 the four steps of a fade-in give 63, 127, 191 and 255. The full
        // value is the unhovered alpha that SetHovered(false) also sets, so the marker does not
        // jump in brightness afterwards.
        SetAlpha(BYTE(nFull * nPercent / 100));
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CExtDynDockMarkerWnd::FinishFade()
{
    if (m_hWnd == NULL)
        return;
    ::KillTimer(m_hWnd, kFadeTimerId);
    const bool bShow = (m_nFlags & flagFadeShown) != 0;
    const bool bVisible = (GetStyle() & WS_VISIBLE) != 0;
    // Brings the window to the state the fade was heading for, even when it is cut short halfway.
    if (bVisible && !bShow)
        ShowWindow(SW_HIDE);
    else if (!bVisible && bShow)
        ShowWindow(SW_SHOWNOACTIVATE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    m_nFlags &= ~flagFading;
    // Must stay last: destroying the window deletes this object through PostNcDestroy.
    if ((m_nFlags & flagDestroyPending) != 0)
        DestroyWindow();
}

bool CExtDynDockMarkerWnd::SetHovered(bool bOn)
{
    // During a fade the alpha belongs to the fade steps, so hovering leaves it alone.
    if (m_hWnd != NULL && (GetExStyle() & WS_EX_LAYERED) != 0 && CanUseLayered() && !IsFading()) {
        CExtPaintManager* pPM = GetPaintManager();
        SetAlpha(pPM != NULL ? pPM->GetDockMarkerAlpha(bOn) : 255);
    }
    if (m_pHighlight != NULL) {
        CExtDynDockHighlightWnd* pGoing = m_pHighlight;
        // Cleared before the window is destroyed, so a nested call does not find the highlight
        // that is going.
        m_pHighlight = NULL;
        if (pGoing->GetSafeHwnd() != NULL)
            pGoing->DestroyWindow();
        delete pGoing;
    }
    if (!bOn)
        return true;
    // One highlight at a time: the other markers of both sets lose theirs before this one makes
    // its own. An existing highlight of this marker was removed above, so hovering twice rebuilds
    // it.
    UnhoverAllExcept(this, true);
    m_pHighlight = new CExtDynDockHighlightWnd(this);
    if (m_pHighlight->GetSafeHwnd() == NULL) {
        SetHovered(false);
        return false;
    }
    return true;
}

void CExtDynDockMarkerWnd::OnHoverTick()
{
    if (m_hWnd == NULL)
        return;
    if (m_hWndTarget != NULL && !::IsWindow(m_hWndTarget)) {
        // The target went: its markers fade out and the drag looks again.
        ShowMarkers(TargetSet(), false, true);
        if (CExtControlBar* pBar = CExtControlBar::GetDraggedBar()) {
            if (pBar->GetSafeHwnd() != NULL) {
                CPoint pt(0, 0);
                ::GetCursorPos(&pt);
                // WM_MOUSEMOVE carries client coordinates, while GetCursorPos gives screen ones.
                // The message is posted, so the drag handles it after this tick has returned.
                pBar->ScreenToClient(&pt);
                const WPARAM wFlags = (::GetKeyState(VK_CONTROL) & 0x8000) != 0 ? (MK_LBUTTON | MK_CONTROL) : 0;
                pBar->PostMessage(WM_MOUSEMOVE, wFlags, MAKELPARAM(pt.x, pt.y));
            }
        }
        return;
    }
    CPoint pt;
    // 1 means the cursor is on this very window, 2 means it is elsewhere. The state starts at 0,
    // so the first tick always counts as a change.
    const int nHover = (::GetCursorPos(&pt) && ::WindowFromPoint(pt) == m_hWnd) ? 1 : 2;
    if (nHover == m_nHotState)
        return;
    m_nHotState = nHover;
    const HWND hWnd = m_hWnd;
    // Leaving removes the highlight, but entering does not make one here; the tick just switches
    // the image.
    if (nHover != 1)
        SetHovered(false);
    if (!::IsWindow(hWnd))
        return;
    // Side arrows and the tab centre report to the centre plate of their target, which outlines
    // the matching arm. Frame-edge markers have no plate, and the plate does not report to itself.
    if (!m_bOuter && m_nMarkerType != dockMarkerCentre) {
        CExtDynDockMarkerWnd* pPlate = FindMarker(m_hWndTarget, dockMarkerCentre, false);
        // A marker being left clears the plate only while the plate still names it. If the cursor
        // moves from the left arrow to the top one and the top arrow's timer fires first, the left
        // arrow's later tick must not wipe the new entry.
        if (pPlate != NULL && pPlate->GetSafeHwnd() != NULL &&
            (nHover == 1 || pPlate->m_hWndHotSide == m_hWnd)) {
            pPlate->m_hWndHotSide = nHover == 1 ? m_hWnd : NULL;
            pPlate->m_nHotPart = nHover == 1 ? m_nMarkerType : -1;
            pPlate->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CExtDynDockMarkerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE:
        // The whole window is client area.
        return 0;
    case WM_MOUSEACTIVATE:
        // Keeps the activation where it is during the drag and discards the click.
        return MA_NOACTIVATEANDEAT;
    case WM_NCHITTEST:
        // A marker the pointer cannot dock on (a cross's background) lets
        // the pointer through to the arrow it may lie over.
        if (!IsHitTestable())
            return HTTRANSPARENT;
        break;
    case WM_ERASEBKGND:
        // Claims the erase as done, since WM_PAINT draws the whole client area through a memory DC
        // and a separate erase would flicker.
        return 1;
    case WM_TIMER:
        // The hover timer runs from creation on, so a hidden marker ignores its ticks.
        if (wParam == kHoverTimerId) {
            if ((GetStyle() & WS_VISIBLE) != 0)
                OnHoverTick();
            return 0;
        }
        if (wParam == kFadeTimerId) {
            // The marker may be deleted when this returns, so no member is used afterwards.
            OnFadeTick();
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = BeginPaint(&ps);
        // The block ends the life of dcMem before EndPaint, while pDC is still valid. Without a
        // memory DC the marker is painted directly.
        if (pDC != NULL) {
            CRect rcClient;
            GetClientRect(&rcClient);
            CExtMemoryDC dcMem(pDC, &rcClient);
            PaintMarker(dcMem.IsMemoryDC() ? static_cast<CDC&>(dcMem) : *pDC);
        }
        EndPaint(&ps);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
        CWnd::WindowProc(message, wParam, lParam);
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            PaintMarker(*pDC);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CExtDynDockMarkerWnd::PostNcDestroy()
{
    // False while creation is under way and when the destructor itself destroys the window; in
    // both cases someone else is responsible for the object.
    if (m_bAutoDelete)
        delete this;
}

// ---- the sets ----

CExtDynDockMarkerWnd::MarkerSet& CExtDynDockMarkerWnd::FrameEdgeSet() { return g_arrExtDockMarkers[0]; }
CExtDynDockMarkerWnd::MarkerSet& CExtDynDockMarkerWnd::TargetSet() { return g_arrExtDockMarkers[1]; }
HWND CExtDynDockMarkerWnd::GetCurrentTarget() { return g_hWndCurrentTarget; }
void CExtDynDockMarkerWnd::SetCurrentTarget(HWND hWndTarget) { g_hWndCurrentTarget = hWndTarget; }

CWnd* CExtDynDockMarkerWnd::GetSharedOwner(bool bCreate)
{
    // The window may have been destroyed from outside while the object stayed. The leftover is
    // deleted, and with bCreate a new owner is made.
    if (g_pSharedOwner != NULL && !::IsWindow(g_pSharedOwner->GetSafeHwnd())) {
        delete g_pSharedOwner;
        g_pSharedOwner = NULL;
    }
    if (g_pSharedOwner != NULL || !bCreate)
        return g_pSharedOwner;
    if (!RegisterDockMarkerClass())
        return NULL;
    CWnd* pOwner = new CWnd;
    if (!pOwner->CreateEx(WS_EX_TOPMOST, kMarkerClassName, L"", WS_POPUP, 0, 0, 0, 0, ::GetDesktopWindow(), NULL)) {
        delete pOwner;
        return NULL;
    }
    g_pSharedOwner = pOwner;
    return g_pSharedOwner;
}

CExtDynDockMarkerWnd* CExtDynDockMarkerWnd::FromHandleIfMarker(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CExtDynDockMarkerWnd, CWnd::FromHandlePermanent(hWnd));
}

void CExtDynDockMarkerWnd::ShowMarkers(MarkerSet& arrMarkers, bool bShow, bool bAnimate)
{
    // Showing or fading may destroy a marker: work on a copy and re-check.
    MarkerSet arrCopy;
    arrCopy.Append(arrMarkers);
    CArray<HWND, HWND> arrHandles;
    for (INT_PTR i = 0; i < arrCopy.GetSize(); ++i)
        arrHandles.Add(arrCopy[i] != NULL ? arrCopy[i]->GetSafeHwnd() : NULL);
    for (INT_PTR i = 0; i < arrCopy.GetSize(); ++i) {
        // The stored handle is tested before the object, because arrCopy[i] may already be
        // deleted. Comparing it with the permanent map's entry also catches a handle reused by
        // another window.
        const HWND hWnd = arrHandles[i];
        if (hWnd == NULL || !::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != arrCopy[i])
            continue;
        const bool bVisible = (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
        // A marker still fading toward the other end counts as that end.
        const bool bHeading = arrCopy[i]->IsFading() ? (arrCopy[i]->m_nFlags & flagFadeShown) != 0 : bVisible;
        // A marker halfway through fading in counts as shown, so a request to hide it goes
        // through, while a second request to show it does not restart the fade.
        if (bShow != bHeading)
            arrCopy[i]->ShowMarker(bShow, bAnimate);
    }
    DispatchPendingPaintMessages(true, true, true);
}

void CExtDynDockMarkerWnd::ShowAllMarkers(bool bShow)
{
    ShowMarkers(FrameEdgeSet(), bShow, false);
    ShowMarkers(TargetSet(), bShow, true);
}

void CExtDynDockMarkerWnd::DestroyAllMarkers(MarkerSet& arrMarkers, bool bAnimate)
{
    ShowMarkers(arrMarkers, false, bAnimate);
    // Each window of a set may own the next ones, and destroying an owner
    // destroys (and so deletes) what it owns: the handles are taken first and
    // the windows go from the last to the first, each only while its handle
    // still belongs to its object.
    const INT_PTR nCount = arrMarkers.GetSize();
    CArray<HWND, HWND> arrHandles;
    arrHandles.SetSize(nCount);
    for (INT_PTR i = 0; i < nCount; ++i)
        arrHandles[i] = arrMarkers[i] != NULL ? arrMarkers[i]->GetSafeHwnd() : NULL;
    MarkerSet arrGoing;
    arrGoing.Append(arrMarkers);
    // Emptied before the windows go, so FindMarker no longer returns a marker on its way out. The
    // loops below work on arrGoing.
    arrMarkers.RemoveAll();
    // A marker that fades out first leaves the owner chain of its set, so
    // that the others going now do not take it with them.
    CWnd* pSharedOwner = GetSharedOwner(false);
    for (INT_PTR i = 0; i < nCount; ++i) {
        const HWND hWnd = arrHandles[i];
        if (pSharedOwner != NULL && hWnd != NULL && ::IsWindow(hWnd) &&
            CWnd::FromHandlePermanent(hWnd) == arrGoing[i] && arrGoing[i]->IsFading())
            ::SetWindowLongPtrW(hWnd, GWLP_HWNDPARENT, (LONG_PTR)pSharedOwner->GetSafeHwnd());
    }
    for (INT_PTR i = nCount - 1; i >= 0; --i) {
        const HWND hWnd = arrHandles[i];
        if (hWnd == NULL || !::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != arrGoing[i])
            continue;
        // The hide above left a marker either fading or already hidden. A fading one is destroyed
        // by FinishFade at the end of its fade, the others right here.
        if (arrGoing[i]->IsFading())
            arrGoing[i]->m_nFlags |= flagDestroyPending;
        else
            arrGoing[i]->DestroyWindow();
    }
}

void CExtDynDockMarkerWnd::DestroyDragMarkers()
{
    DestroyAllMarkers(FrameEdgeSet(), false);
    DestroyAllMarkers(TargetSet(), false);
    // The owner takes any marker still fading and any highlight with it.
    if (CWnd* pOwner = GetSharedOwner(false)) {
        // Cleared before the window is destroyed, so code running during the destruction does not
        // get the dying owner back.
        g_pSharedOwner = NULL;
        if (pOwner->GetSafeHwnd() != NULL)
            pOwner->DestroyWindow();
        delete pOwner;
    }
    // Without this reset, a new drag that begins over the same target would find the target
    // unchanged and build no markers for it.
    g_hWndCurrentTarget = NULL;
}

void CExtDynDockMarkerWnd::UnhoverOthers(MarkerSet& arrMarkers, CExtDynDockMarkerWnd* pExcept, bool bDispatch)
{
    MarkerSet arrCopy;
    arrCopy.Append(arrMarkers);
    // Markers without a highlight are skipped, which also leaves their alpha untouched.
    for (INT_PTR i = 0; i < arrCopy.GetSize(); ++i)
        if (arrCopy[i] != pExcept && arrCopy[i] != NULL && arrCopy[i]->m_pHighlight != NULL)
            arrCopy[i]->SetHovered(false);
    if (bDispatch)
        DispatchPendingPaintMessages();
}

void CExtDynDockMarkerWnd::UnhoverAllExcept(CExtDynDockMarkerWnd* pExcept, bool bDispatch)
{
    // Paint messages are held back for both sets and dispatched once at the end, when the
    // highlights are gone from both.
    UnhoverOthers(FrameEdgeSet(), pExcept, false);
    UnhoverOthers(TargetSet(), pExcept, false);
    if (bDispatch)
        DispatchPendingPaintMessages();
}

void CExtDynDockMarkerWnd::UnhoverAll(bool bDispatch) { UnhoverAllExcept(NULL, bDispatch); }

CExtDynDockMarkerWnd* CExtDynDockMarkerWnd::FindMarker(HWND hWndTarget, int nMarkerType, bool bOuter)
{
    MarkerSet& arr = bOuter ? FrameEdgeSet() : TargetSet();
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        CExtDynDockMarkerWnd* pMarker = arr[i];
        if (pMarker == NULL || pMarker->m_nMarkerType != nMarkerType || pMarker->m_bOuter != bOuter)
            continue;
        // A null hWndTarget matches a marker of any target, and the first one of the right type is
        // returned.
        if (hWndTarget != NULL && pMarker->m_hWndTarget != hWndTarget)
            continue;
        return pMarker;
    }
    return NULL;
}
