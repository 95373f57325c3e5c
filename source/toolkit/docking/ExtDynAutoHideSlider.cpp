/*
 * Slides the content of an auto-hidden bar out over the frame and back again, inside a child
 * window that grows or shrinks in steps. SlideOut borrows the bar's first child window, records
 * the bar and its area by handle and installs thread hooks; SlideIn hands the child back and
 * clears that state. While the slider is out, the mouse hook drives resizing and the caption
 * buttons, and two timers watch focus and cursor to decide when to close. The hooks are static and
 * shared, and a static pointer names the slider they serve, so they must be removed before that
 * slider goes away. Borders and caption are the slider's own non-client area, sized from the
 * docking side and the bar's caption.
 */
#include "ExtDynAutoHideSlider.h"

#include "AfxFrameWnd.h"

#include "ExtBarNcAreaButton.h"
#include "ExtControlBar.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtDockBar.h"
#include "ExtDockDynBar.h"
#include "ExtDynAutoHideArea.h"
#include "ExtMemoryDC.h"
#include "ExtOnDemandToolTip.h"
#include "ExtOleControlKeyRelay.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

#include <windowsx.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CExtDynAutoHideSlider, CWnd)

const wchar_t* const CExtDynAutoHideSlider::kWindowClassName = L"DaraVUD-AutohideSlider";
// A value of zero or less here or in the step time turns animation off. With 5 steps of 10 ms a
// slide takes roughly 50 ms, or longer when painting a step overruns its share.
int CExtDynAutoHideSlider::g_nAnimationSteps = 5;
int CExtDynAutoHideSlider::g_nAnimationStepMs = 10;
// The slider that both hook procedures forward to. InstallHooks sets it and RemoveHooks clears it;
// while it is NULL the hooks pass everything on.
CExtDynAutoHideSlider* CExtDynAutoHideSlider::g_pActiveAutoHideSlider = NULL;
HHOOK CExtDynAutoHideSlider::g_hMouseHook = NULL;
HHOOK CExtDynAutoHideSlider::g_hKeyboardHook = NULL;

static bool g_bSliderClassRegistered = false;

CExtDynAutoHideSlider::CExtDynAutoHideSlider() { AttachToPaintManager(); }

CExtDynAutoHideSlider::~CExtDynAutoHideSlider()
{
    // No hook procedure may ever reach a freed slider.
    if (g_pActiveAutoHideSlider == this)
        RemoveHooks();
    DetachFromPaintManager();
}

// MFC calls this last in the window's destruction, so the slider must be allocated with new, and
// pointers to it end with its window.
void CExtDynAutoHideSlider::PostNcDestroy() { delete this; }

bool CExtDynAutoHideSlider::RegisterSliderClass()
{
    if (g_bSliderClassRegistered)
        return true;
    WNDCLASSW wc = {};
    HINSTANCE hInst = AfxGetInstanceHandle();
    // A class already registered under this name is accepted as it is, because registering the
    // name again would fail.
    if (::GetClassInfoW(hInst, kWindowClassName, &wc)) {
        g_bSliderClassRegistered = true;
        return true;
    }
    // No background brush is set: WindowProc answers WM_ERASEBKGND itself and fills the client
    // area in WM_PAINT only when there is no content to cover it.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    if (!AfxRegisterClass(&wc))
        return false;
    g_bSliderClassRegistered = true;
    return true;
}

BOOL CExtDynAutoHideSlider::PreCreateWindow(CREATESTRUCT& cs)
{
    // Returning FALSE makes MFC abandon the creation, so no window is attempted without its class.
    if (!RegisterSliderClass())
        return FALSE;
    cs.lpszClass = kWindowClassName;
    return CWnd::PreCreateWindow(cs);
}

bool CExtDynAutoHideSlider::Create(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL || !RegisterSliderClass())
        return false;
    // Without WS_CLIPCHILDREN the frame would paint its own background over the slider, which lies
    // on top of the frame's client area.
    if ((pFrame->GetStyle() & WS_CLIPCHILDREN) == 0)
        pFrame->ModifyStyle(0, WS_CLIPCHILDREN);
    // The window starts hidden and empty; SlideOut gives it a size and shows it. WS_CLIPSIBLINGS
    // matters because the slider overlaps other children of the frame.
    if (!CWnd::CreateEx(0, kWindowClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pFrame,
                        kControlId))
        return false;
    // A child of a mirrored frame inherits the mirrored layout. It is stripped here so that the
    // slider's own x coordinates run from left to right.
    if ((GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)) != 0)
        ModifyStyleEx(WS_EX_LAYOUTRTL | WS_EX_RTLREADING, 0, SWP_FRAMECHANGED);
    // The slider's own tip control is made when its first tip is added
    // (OnToolHitTest).
    EnableToolTips(TRUE);
    return true;
}

CExtPopupMenuTipWnd* CExtDynAutoHideSlider::GetTipWindow()
{
    // The tip window belongs to the bar being shown, so there is none while the slider is in.
    CExtControlBar* pBar = GetBar();
    return pBar != NULL ? pBar->GetTipWindow() : NULL;
}

CExtDynAutoHideArea* CExtDynAutoHideSlider::GetArea() const
{
    // The area is kept as a handle, not a pointer, so an area destroyed in the meantime is noticed
    // here and gives NULL. FromHandlePermanent finds only existing MFC objects and makes no
    // temporary ones.
    if (m_hWndArea == NULL || !::IsWindow(m_hWndArea))
        return NULL;
    return DYNAMIC_DOWNCAST(CExtDynAutoHideArea, CWnd::FromHandlePermanent(m_hWndArea));
}

CExtControlBar* CExtDynAutoHideSlider::GetBar() const
{
    // Same scheme as GetArea: a bar window that has gone gives NULL, which callers must expect
    // even while the slider is out.
    if (m_hWndBar == NULL || !::IsWindow(m_hWndBar))
        return NULL;
    return DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(m_hWndBar));
}

CExtDynAutoHideSlider* CExtDynAutoHideSlider::FindShowingSlider(CControlBar* pBar)
{
    CExtDynAutoHideArea* pArea = CExtDynAutoHideArea::FindAreaOfBar(pBar);
    if (pArea == NULL)
        return NULL;
    // One slider serves several bars, so it is not enough that it is out: it must be showing this
    // very bar.
    CExtDynAutoHideSlider* pSlider = pArea->GetSlider();
    if (pSlider == NULL || pSlider->GetSafeHwnd() == NULL || !pSlider->IsShown() || pSlider->m_hWndBar != pBar->m_hWnd)
        return NULL;
    return pSlider;
}

bool CExtDynAutoHideSlider::IsShownAndVisible() const
{
    // The shown flag is raised early in SlideOut, before the window appears, so the window style
    // is checked as well.
    return m_hWnd != NULL && IsShown() && (GetStyle() & WS_VISIBLE) != 0;
}

UINT CExtDynAutoHideSlider::GetEffectiveSide() const
{
    CExtDynAutoHideArea* pArea = GetArea();
    UINT nSide = pArea != NULL ? pArea->GetSideID() : AFX_IDW_DOCKBAR_LEFT;
    CWnd* pParent = GetParent();
    // In a mirrored frame left and right change places: an area with the left ID makes the slider
    // grow from the right edge. Top and bottom stay as they are, and without an area the left side
    // is assumed.
    if (pParent != NULL && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        if (nSide == AFX_IDW_DOCKBAR_LEFT)
            nSide = AFX_IDW_DOCKBAR_RIGHT;
        else if (nSide == AFX_IDW_DOCKBAR_RIGHT)
            nSide = AFX_IDW_DOCKBAR_LEFT;
    }
    return nSide;
}

// ---- geometry ----

// The caption depth of the bar and whether it runs along the top; 0 when
// the bar has no caption.
static int CaptionDepth(CExtControlBar* pBar, bool& bCaptionAtTop)
{
    bCaptionAtTop = true;
    if (pBar == NULL || !pBar->HasCaption(&bCaptionAtTop))
        return 0;
    // A caption along the top takes its height from the top inset; one along the side takes its
    // width from the left inset.
    return bCaptionAtTop ? pBar->GetCaptionHeight() : pBar->GetCaptionWidth();
}

void CExtDynAutoHideSlider::GetFrameInsets(RECT* pRect) const
{
    if (pRect == NULL)
        return;
    // The rectangle holds four margins, not coordinates. The edge that faces the middle of the
    // frame gets kInnerBorder in addition. With a left area and a top caption 18 high the result
    // is left kBorder, top kBorder + 18, right kBorder + kInnerBorder and bottom kBorder.
    CRect rc(kBorder, kBorder, kBorder, kBorder);
    CExtDynAutoHideArea* pArea = GetArea();
    switch (pArea != NULL ? pArea->GetSideID() : AFX_IDW_DOCKBAR_LEFT) {
    case AFX_IDW_DOCKBAR_TOP:
        rc.bottom += kInnerBorder;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        rc.top += kInnerBorder;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        rc.left += kInnerBorder;
        break;
    default:
        rc.right += kInnerBorder;
        break;
    }
    bool bCaptionAtTop = true;
    const int nCaption = CaptionDepth(GetBar(), bCaptionAtTop);
    if (nCaption > 0) {
        if (bCaptionAtTop)
            rc.top += nCaption;
        else
            rc.left += nCaption;
    }
    *pRect = rc;
}

void CExtDynAutoHideSlider::GetCaptionRects(RECT* pRcInner, RECT* pRcFrame, RECT* pRcCaption) const
{
    CRect rcWnd(0, 0, 0, 0);
    if (m_hWnd != NULL) {
        GetWindowRect(&rcWnd);
        // The results are relative to the window's top left corner, as non-client painting needs
        // them. Callers that compare with screen points must add the window position first.
        rcWnd.OffsetRect(-rcWnd.TopLeft());
    }
    CRect rcInner(rcWnd), rcFrame(rcWnd);
    rcInner.DeflateRect(kBorder, kBorder);
    // The frame rectangle reaches kBorder outside the window on three sides and is pulled back on
    // the inner one, so the outer line drawn along it shows only at the edge that moves.
    rcFrame.InflateRect(kBorder, kBorder);
    CExtDynAutoHideArea* pArea = GetArea();
    switch (pArea != NULL ? pArea->GetSideID() : AFX_IDW_DOCKBAR_LEFT) {
    case AFX_IDW_DOCKBAR_TOP:
        rcInner.bottom -= kInnerBorder;
        rcFrame.bottom -= kBorder;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        rcInner.top += kInnerBorder;
        rcFrame.top += kBorder;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        rcInner.left += kInnerBorder;
        rcFrame.left += kBorder;
        break;
    default:
        rcInner.right -= kInnerBorder;
        rcFrame.right -= kBorder;
        break;
    }
    if (pRcInner != NULL)
        *pRcInner = rcInner;
    if (pRcFrame != NULL)
        *pRcFrame = rcFrame;
    if (pRcCaption != NULL) {
        ::SetRectEmpty(pRcCaption);
        // Without a caption the rectangle stays empty, and callers test for that before using it.
        bool bCaptionAtTop = true;
        const int nCaption = CaptionDepth(GetBar(), bCaptionAtTop);
        if (nCaption > 0) {
            CRect rc(rcInner);
            if (bCaptionAtTop)
                rc.bottom = rc.top + nCaption;
            else
                rc.right = rc.left + nCaption;
            *pRcCaption = rc;
        }
    }
}

CRect CExtDynAutoHideSlider::CalcBounds(CFrameWnd* pFrame) const
{
    CRect rcW;
    // Starts with the whole client area and cuts away what stands on each side. In a client area
    // 800 wide, with a left bar ending at x = 120 and a right bar starting at 700, the slider may
    // use 120 to 700, a width of 580.
    pFrame->GetClientRect(&rcW);
    CExtDynAutoHideArea *pTop = NULL, *pBottom = NULL, *pLeft = NULL, *pRight = NULL;
    CExtDynAutoHideArea::FindFrameAreas(pFrame, &pTop, &pBottom, &pLeft, &pRight);
    CExtDynAutoHideArea* areas[4] = {pTop, pBottom, pLeft, pRight};
    const UINT ids[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
    const bool bRTL = (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRect rcBounds(rcW);
    for (int i = 0; i < 4; i++) {
        CWnd* pWnd = NULL;
        // Only one window counts for each side: the auto-hide area if it is visible, otherwise the
        // frame's dock bar. A side with neither leaves the bounds alone.
        if (areas[i] != NULL && (areas[i]->GetStyle() & WS_VISIBLE) != 0)
            pWnd = areas[i];
        else {
            CControlBar* pDock = pFrame->GetControlBar(ids[i]);
            if (pDock != NULL && pDock->GetSafeHwnd() != NULL && (pDock->GetStyle() & WS_VISIBLE) != 0)
                pWnd = pDock;
        }
        if (pWnd == NULL)
            continue;
        CRect rc;
        pWnd->GetWindowRect(&rc);
        pFrame->ScreenToClient(&rc);
        // Mapping through a mirrored frame can swap left and right, and the comparisons below rely
        // on left being the smaller one.
        rc.NormalizeRect();
        UINT nSide = ids[i];
        if (bRTL && nSide == AFX_IDW_DOCKBAR_LEFT)
            nSide = AFX_IDW_DOCKBAR_RIGHT;
        else if (bRTL && nSide == AFX_IDW_DOCKBAR_RIGHT)
            nSide = AFX_IDW_DOCKBAR_LEFT;
        switch (nSide) {
        case AFX_IDW_DOCKBAR_TOP:
            rcBounds.top = std::max<LONG>(rcBounds.top, rc.bottom);
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            rcBounds.bottom = std::min<LONG>(rcBounds.bottom, rc.top);
            break;
        case AFX_IDW_DOCKBAR_LEFT:
            rcBounds.left = std::max<LONG>(rcBounds.left, rc.right);
            break;
        default:
            rcBounds.right = std::min<LONG>(rcBounds.right, rc.left);
            break;
        }
    }
    CRect rcSpace;
    // An empty result tells SlideOut that there is no room; any other result is at least
    // kMinExtent in both directions.
    if (!rcSpace.IntersectRect(&rcBounds, &rcW) || rcSpace.Width() < kMinExtent || rcSpace.Height() < kMinExtent)
        return CRect(0, 0, 0, 0);
    return rcSpace;
}

CRect CExtDynAutoHideSlider::CutToExtent(const CRect& rcFull, int nExtent) const
{
    // The docked edge stays where it is and the opposite one is moved. For a full rectangle from x
    // = 120 to 700 and an extent of 200, a slider on the left covers 120 to 320 and one on the
    // right covers 500 to 700.
    CRect rc(rcFull);
    switch (GetEffectiveSide()) {
    case AFX_IDW_DOCKBAR_TOP:
        rc.bottom = rc.top + nExtent;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        rc.top = rc.bottom - nExtent;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        rc.right = rc.left + nExtent;
        break;
    default:
        rc.left = rc.right - nExtent;
        break;
    }
    return rc;
}

// During a slide the content keeps its full size and stays anchored at the
// moving edge.
void CExtDynAutoHideSlider::PlaceContentAnchored(HWND hWndContent, const CRect& rcSlider, UINT nFlags)
{
    if (hWndContent == NULL)
        return;
    CRect rcIns;
    GetFrameInsets(&rcIns);
    // The client size is worked out from the step's rectangle and the insets, and held at zero
    // because the first steps are smaller than the borders and caption.
    const int cxClient = std::max<int>(0, rcSlider.Width() - rcIns.left - rcIns.right);
    const int cyClient = std::max<int>(0, rcSlider.Height() - rcIns.top - rcIns.bottom);
    int x = 0, y = 0;
    switch (GetEffectiveSide()) {
    case AFX_IDW_DOCKBAR_TOP:
        // The offset is negative while the slider is smaller than its content. With content 200
        // high and 50 of client height y is -150, so the lowest 50 rows show at the moving edge.
        y = cyClient - m_nContentHeight;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        x = cxClient - m_nContentWidth;
        break;
    // On the bottom and right sides the moving edge is the top or left one, where content placed
    // at the origin already lies.
    default:
        break;
    }
    ::SetWindowPos(hWndContent, HWND_BOTTOM, x, y, m_nContentWidth, m_nContentHeight, nFlags);
}

void CExtDynAutoHideSlider::RedrawStep()
{
    // Paints the slider and its children at once instead of waiting for the message loop, which
    // does not run during a slide.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME);
    MSG msg;
    // Parts of other windows uncovered by the step are painted here. Only WM_PAINT is taken from
    // the queue, so posted input and timer messages wait until the slide is over.
    while (::PeekMessageW(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

void CExtDynAutoHideSlider::PaceStep(DWORD dwStart)
{
    // Unsigned subtraction stays right when the tick count wraps around. With a step time of 10
    // ms, 4 ms of work leaves 6 ms to sleep, and 12 ms of work leaves none.
    const DWORD dwSpent = ::GetTickCount() - dwStart;
    if (dwSpent < (DWORD)g_nAnimationStepMs)
        ::Sleep((DWORD)g_nAnimationStepMs - dwSpent);
}

void CExtDynAutoHideSlider::ResetBarCaption(CExtControlBar* pBar)
{
    if (pBar == NULL)
        return;
    // Called at both ends of a slide, so that a bar does not keep an active caption or a
    // highlighted button from its previous showing.
    pBar->m_nCaptionState &= BYTE(~CExtControlBar::captionActive);
    for (INT i = 0; i < pBar->NcButtonsGetCount(); i++)
        pBar->NcButtonsGetAt(i)->ClearHoverAndPressed();
}

// ---- sliding ----

void CExtDynAutoHideSlider::Slide(CExtControlBar* pBar, bool bShow, bool bAnimate)
{
    if (m_hWnd == NULL)
        return;
    // Sliding in takes no bar: SlideIn works on the one recorded by the last SlideOut, so pBar may
    // be NULL in that case.
    if (bShow)
        SlideOut(pBar, bAnimate);
    else
        SlideIn(bAnimate);
}

void CExtDynAutoHideSlider::SlideOut(CExtControlBar* pBar, bool bAnimate)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    if (CExtPopupMenuTipWnd* pTip = pBar->GetTipWindow())
        if (pTip->GetSafeHwnd() != NULL)
            pTip->ShowWindow(SW_HIDE);
    const bool bAnimation = bAnimate && g_nAnimationSteps > 0 && g_nAnimationStepMs > 0;
    CExtPopupMenuWnd::CloseTrackedMenus();
    CWnd::CancelToolTips();
    // The same bar is already out, so only tips and menus have been closed and the slider is left
    // alone.
    if (IsShown() && m_hWndBar == pBar->m_hWnd)
        return;
    // Another bar is out. It has to get its content back before the recorded handles are
    // overwritten with those of the new bar.
    if (IsShown())
        SlideIn(bAnimation);
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pBar->m_pDockBar);
    CExtDynAutoHideArea* pArea = pDockBar != NULL ? pDockBar->GetAutoHideArea() : NULL;
    if (pFrame == NULL || pArea == NULL || pArea->GetSafeHwnd() == NULL)
        return;
    const CRect rcSpace = CalcBounds(pFrame);
    if (rcSpace.IsRectEmpty())
        return;
    const UINT nSide = pArea->GetSideID();
    // The choice between the two docked sizes follows the area's own side. Mirroring is left out
    // because it never turns a horizontal side into a vertical one.
    const bool bHorzSide = nSide == AFX_IDW_DOCKBAR_TOP || nSide == AFX_IDW_DOCKBAR_BOTTOM;
    // A page of a container slides out at the container's size.
    CExtControlBar* pSizeBar = pBar;
    if (CExtDockDynBar* pInner = DYNAMIC_DOWNCAST(CExtDockDynBar, pBar->m_pDockBar))
        if (CExtControlBar* pContainer = pInner->GetContainer())
            pSizeBar = pContainer;
    CSize size = bHorzSide ? pSizeBar->m_sizeDockedH : pSizeBar->m_sizeDockedV;
    // The docked size is raised to kMinExtent first and then cut to the space, so the space wins:
    // a saved width of 900 in a space 580 wide becomes 580.
    size.cx = std::min<LONG>(std::max<LONG>(size.cx, kMinExtent), rcSpace.Width());
    size.cy = std::min<LONG>(std::max<LONG>(size.cy, kMinExtent), rcSpace.Height());
    if (size.cx < kMinExtent || size.cy < kMinExtent)
        return;
    // These members must be set before any geometry is computed: GetEffectiveSide, GetFrameInsets
    // and CutToExtent find the side and the caption through the two handles.
    m_nFlags |= flagShown;
    m_rcBounds = rcSpace;
    m_hWndBar = pBar->m_hWnd;
    m_hWndArea = pArea->m_hWnd;
    // A size stored by dragging the slider's edge (OnHookMouseMove) replaces the docked size in
    // the direction of the slide. A negative value means that none is stored.
    if (bHorzSide && pBar->GetAutoHideHeight() >= 0)
        size.cy = pBar->GetAutoHideHeight();
    if (!bHorzSide && pBar->GetAutoHideWidth() >= 0)
        size.cx = pBar->GetAutoHideWidth();
    const UINT nEffSide = GetEffectiveSide();
    const bool bAlongY = nEffSide == AFX_IDW_DOCKBAR_TOP || nEffSide == AFX_IDW_DOCKBAR_BOTTOM;
    // The extent is the size in the direction of the slide; the other dimension always fills the
    // available space.
    const int nFullExtent = bAlongY ? size.cy : size.cx;
    const CRect rcFinal = CutToExtent(rcSpace, nFullExtent);
    CRect rcIns;
    GetFrameInsets(&rcIns);
    m_nContentWidth = std::max<int>(0, rcFinal.Width() - rcIns.left - rcIns.right);
    m_nContentHeight = std::max<int>(0, rcFinal.Height() - rcIns.top - rcIns.bottom);
    // The bar's first child window is taken as its content. It becomes a child of the slider until
    // SlideIn gives it back; the bar itself is not moved.
    HWND hWndContent = ::GetWindow(pBar->m_hWnd, GW_CHILD);
    if (hWndContent != NULL) {
        ::SetParent(hWndContent, m_hWnd);
        CExtControlBar::SyncOleControlContainerFlag(pFrame);
        ::SetWindowPos(hWndContent, HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED |
                           SWP_NOOWNERZORDER);
    }
    // The first placement needs SWP_FRAMECHANGED so that Windows asks for the non-client size
    // again, since side and caption may differ from the last showing. Without animation the final
    // placement has to do it.
    bool bPlaced = false;
    if (bAnimation) {
        // While this flag is set WM_SIZE leaves the content alone, hit testing reports no resize
        // edge, and the watch timer and WM_CANCELMODE do nothing.
        m_nFlags |= flagAnimating;
        for (int k = 0; k < g_nAnimationSteps && ::IsWindow(m_hWnd); k++) {
            const DWORD dwStart = ::GetTickCount();
            // The divisor is one more than the number of steps, so the loop stops short of the
            // full size. For an extent of 240 and 5 steps the sizes are 0, 40, 80, 120 and 160;
            // the placement after the loop goes to 240.
            const CRect rcStep = CutToExtent(rcSpace, ::MulDiv(nFullExtent, k, g_nAnimationSteps + 1));
            ::SetWindowPos(m_hWnd, HWND_TOP, rcStep.left, rcStep.top, rcStep.Width(), rcStep.Height(),
                           SWP_NOCOPYBITS | SWP_SHOWWINDOW | (bPlaced ? 0 : SWP_FRAMECHANGED));
            bPlaced = true;
            PlaceContentAnchored(hWndContent, rcStep, SWP_NOCOPYBITS | SWP_SHOWWINDOW);
            RedrawStep();
            PaceStep(dwStart);
        }
        m_nFlags &= BYTE(~flagAnimating);
        if (!::IsWindow(m_hWnd))
            return;
    }
    // The content goes to the origin before the slider takes its final size. With the animating
    // flag cleared, the WM_SIZE caused by that placement then fits the content to the real client
    // area.
    if (hWndContent != NULL) {
        ::SetWindowPos(hWndContent, HWND_BOTTOM, 0, 0, m_nContentWidth, m_nContentHeight,
                       SWP_NOCOPYBITS | SWP_SHOWWINDOW);
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, rcFinal.left, rcFinal.top, rcFinal.Width(), rcFinal.Height(),
                   SWP_NOCOPYBITS | SWP_SHOWWINDOW | (bPlaced ? 0 : SWP_FRAMECHANGED));
    RedrawStep();
    // The area's selection mirrors the slider.
    const int nIndex = pArea->FindItemByData((LPARAM)pBar, -1, true, true);
    // The area is touched only if its selection differs. selectionByCode is raised just for the
    // call, marking the change as coming from the slider.
    if (nIndex >= 0 && pArea->GetCurSel() != nIndex) {
        pArea->m_nStateBits |= CExtDynAutoHideArea::selectionByCode;
        pArea->SetCurSel(nIndex, true, true);
        pArea->m_nStateBits &= BYTE(~CExtDynAutoHideArea::selectionByCode);
    }
    // The hooks are installed only after the slide, so this slider handles no hooked input while
    // it is still moving.
    InstallHooks();
    ResetBarCaption(pBar);
    // From here on the watch timer looks after focus and closing.
    SetTimer(timerWatch, kWatchPeriod, NULL);
}

void CExtDynAutoHideSlider::SlideIn(bool bAnimate)
{
    if (!IsShown())
        return;
    const bool bAnimation = bAnimate && g_nAnimationSteps > 0 && g_nAnimationStepMs > 0;
    CExtControlBar* pBar = GetBar();
    // The tab is deselected before the slide starts. This area is found through the bar; the
    // recorded area handle is used for a second reset near the end.
    if (CExtDynAutoHideArea* pArea = CExtDynAutoHideArea::FindAreaOfBar(pBar)) {
        pArea->m_nStateBits |= CExtDynAutoHideArea::selectionByCode;
        pArea->SetCurSel(-1, false, false);
        pArea->m_nStateBits &= BYTE(~CExtDynAutoHideArea::selectionByCode);
    }
    // The hooks go before the animation, so that clicks and keys are not routed to a slider that
    // is leaving.
    if (g_pActiveAutoHideSlider == this)
        RemoveHooks();
    HWND hWndContent = ::GetWindow(m_hWnd, GW_CHILD);
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    // A slider whose window is not visible skips the animation and goes straight to the cleanup.
    if (bAnimation && pFrame != NULL && (GetStyle() & WS_VISIBLE) != 0) {
        m_nFlags |= flagAnimating;
        CRect rcCurrent;
        // The slide starts from the present rectangle, not from the size computed in SlideOut,
        // because the user may have resized the slider.
        GetWindowRect(&rcCurrent);
        pFrame->ScreenToClient(&rcCurrent);
        const UINT nEffSide = GetEffectiveSide();
        const bool bAlongY = nEffSide == AFX_IDW_DOCKBAR_TOP || nEffSide == AFX_IDW_DOCKBAR_BOTTOM;
        const int nFullExtent = bAlongY ? rcCurrent.Height() : rcCurrent.Width();
        for (int k = 0; k < g_nAnimationSteps && ::IsWindow(m_hWnd); k++) {
            const DWORD dwStart = ::GetTickCount();
            // The steps of SlideOut in reverse: for an extent of 240 and 5 steps the sizes are
            // 160, 120, 80, 40 and 0.
            const CRect rcStep =
                CutToExtent(rcCurrent, ::MulDiv(nFullExtent, g_nAnimationSteps - 1 - k, g_nAnimationSteps + 1));
            ::SetWindowPos(m_hWnd, NULL, rcStep.left, rcStep.top, rcStep.Width(), rcStep.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
            PlaceContentAnchored(hWndContent, rcStep, SWP_NOZORDER | SWP_NOACTIVATE);
            RedrawStep();
            PaceStep(dwStart);
        }
        m_nFlags &= BYTE(~flagAnimating);
        if (!::IsWindow(m_hWnd))
            return;
    }
    ResetBarCaption(pBar);
    // Both timers stop and the armed flag is dropped, so the next showing starts its close delay
    // afresh.
    KillTimer(timerWatch);
    KillTimer(timerClose);
    m_nFlags &= BYTE(~flagCloseArmed);
    bool bFocusWasInside = false;
    if (hWndContent != NULL && pBar != NULL && pBar->GetSafeHwnd() != NULL) {
        // The focus has to be read before the content leaves the slider, since afterwards it would
        // no longer count as a child of this window.
        HWND hWndFocus = ::GetFocus();
        bFocusWasInside = hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
        ::SetParent(hWndContent, pBar->m_hWnd);
        CExtControlBar::SyncOleControlContainerFlag(pFrame);
        // The content is fitted to the bar's own client area, because it still has the size it had
        // in the slider.
        CRect rcBarClient;
        pBar->GetClientRect(&rcBarClient);
        ::SetWindowPos(hWndContent, HWND_BOTTOM, rcBarClient.left, rcBarClient.top, rcBarClient.Width(),
                       rcBarClient.Height(), SWP_NOCOPYBITS | SWP_SHOWWINDOW);
    }
    ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    if (CExtDynAutoHideArea* pArea = GetArea()) {
        pArea->m_nStateBits |= CExtDynAutoHideArea::selectionByCode;
        pArea->SetCurSel(-1, false, true);
        pArea->m_nStateBits &= BYTE(~CExtDynAutoHideArea::selectionByCode);
    }
    // The handles are cleared only now: everything above, down to the last use of GetArea, still
    // needs them.
    m_nFlags &= BYTE(~(flagShown | flagFocusInside | flagCloseArmed));
    m_hWndArea = NULL;
    m_hWndBar = NULL;
    m_nResizeState = kResizeIdle;
    // These buttons belong to the bar that has just left, so no pointer to them may remain for the
    // next bar.
    m_pBtnHover = m_pBtnLastTip = m_pBtnPressed = NULL;
    m_rcBounds.SetRectEmpty();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // If the focus was in the content it would now sit in a hidden bar, so the frame takes it,
    // provided that focus changes are allowed.
    if (bFocusWasInside && pFrame != NULL && CExtControlBar::QueryFocusChangingEnabled(pFrame, this, pFrame->m_hWnd))
        pFrame->SetFocus();
}

// ---- hooks ----

void CExtDynAutoHideSlider::InstallHooks()
{
    // The pointer is set first, so a hook finds its slider from the first message on.
    g_pActiveAutoHideSlider = this;
    const DWORD dwThread = ::GetCurrentThreadId();
    // One hook of each kind serves all sliders and covers this thread only. A hook that could not
    // be set stays NULL, so the next slide-out tries again.
    if (g_hMouseHook == NULL)
        g_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, MouseHookProc, NULL, dwThread);
    if (g_hKeyboardHook == NULL)
        g_hKeyboardHook = ::SetWindowsHookExW(WH_KEYBOARD, KeyboardHookProc, NULL, dwThread);
}

void CExtDynAutoHideSlider::RemoveHooks()
{
    // The hooks are shared, so callers first check that this slider is the active one; otherwise
    // they would take the hooks from another slider.
    if (g_hMouseHook != NULL)
        ::UnhookWindowsHookEx(g_hMouseHook);
    if (g_hKeyboardHook != NULL)
        ::UnhookWindowsHookEx(g_hKeyboardHook);
    g_hMouseHook = g_hKeyboardHook = NULL;
    if (g_pActiveAutoHideSlider == this)
        g_pActiveAutoHideSlider = NULL;
}

LRESULT CALLBACK CExtDynAutoHideSlider::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CExtDynAutoHideSlider* pSlider = g_pActiveAutoHideSlider;
    // Only HC_ACTION is handled. A message that was merely peeked at arrives with another code and
    // would otherwise be handled twice, once now and once when it is removed from the queue.
    if (nCode != HC_ACTION || pSlider == NULL || !pSlider->IsShownAndVisible())
        return ::CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
    CPoint ptScreen;
    // Without a cursor position the message is passed on: swallowing it
    // would take the mouse from the whole thread.
    if (!::GetCursorPos(&ptScreen))
        return ::CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
    // The message is handled where it happened: by the time a queued press
    // is read the cursor may already be elsewhere.
    if (const MOUSEHOOKSTRUCT* pHook = (const MOUSEHOOKSTRUCT*)lParam)
        ptScreen = pHook->pt;
    bool bConsumed = false;
    // An exception must not travel through Windows' own hook code, so all of them stop here and
    // the message counts as not consumed.
    try {
        switch (wParam) {
        // Client and non-client messages are treated alike, since the caption and its buttons lie
        // in the non-client area and the content in the client area.
        case WM_NCMOUSEMOVE:
        case WM_MOUSEMOVE:
            bConsumed = pSlider->OnHookMouseMove(ptScreen);
            break;
        case WM_NCLBUTTONDOWN:
        case WM_LBUTTONDOWN:
            bConsumed = pSlider->OnHookMouseButton(0, true, ptScreen);
            break;
        case WM_NCLBUTTONUP:
        case WM_LBUTTONUP:
            bConsumed = pSlider->OnHookMouseButton(0, false, ptScreen);
            break;
        case WM_NCRBUTTONDOWN:
        case WM_RBUTTONDOWN:
            bConsumed = pSlider->OnHookMouseButton(1, true, ptScreen);
            break;
        case WM_NCRBUTTONUP:
        case WM_RBUTTONUP:
            bConsumed = pSlider->OnHookMouseButton(1, false, ptScreen);
            break;
        case WM_NCMBUTTONDOWN:
        case WM_MBUTTONDOWN:
            bConsumed = pSlider->OnHookMouseButton(2, true, ptScreen);
            break;
        case WM_NCMBUTTONUP:
        case WM_MBUTTONUP:
            bConsumed = pSlider->OnHookMouseButton(2, false, ptScreen);
            break;
        default:
            break;
        }
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // A nonzero result makes Windows discard the message, so the window under the cursor does not
    // get it.
    if (bConsumed)
        return 1;
    return ::CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CExtDynAutoHideSlider::KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CExtDynAutoHideSlider* pSlider = g_pActiveAutoHideSlider;
    if (nCode != HC_ACTION || pSlider == NULL || !pSlider->IsShownAndVisible())
        return ::CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
    MSG msg = {};
    // The message is addressed to the slider whichever window has the focus, so its translation
    // also works while the focus is in the content or elsewhere in the frame.
    msg.hwnd = pSlider->m_hWnd;
    // Bit 31 of lParam is the transition state: set when the key is being released, clear when it
    // is pressed or repeating.
    msg.message = (lParam & 0x80000000) != 0 ? WM_KEYUP : WM_KEYDOWN;
    msg.wParam = wParam;
    msg.lParam = lParam;
    BOOL bHandled = FALSE;
    try {
        bHandled = pSlider->PreTranslateMessage(&msg);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    if (bHandled)
        return 1;
    return ::CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
}

BOOL CExtDynAutoHideSlider::PreTranslateMessage(MSG* pMsg)
{
    // The area is asked first and can end the translation; then come the slider's own tip, OLE
    // controls in the content and MFC's default handling.
    CExtDynAutoHideArea* pArea = GetArea();
    if (pArea != NULL && pArea->PreTranslateMessage(pMsg))
        return TRUE;
    CExtControlBar* pBar = GetBar();
    // The slider's tip control is fed only when the bar has no tip window of its own, so that two
    // tips do not compete.
    if (m_wndToolTip.GetSafeHwnd() != NULL && (pBar == NULL || pBar->GetTipWindow() == NULL))
        m_wndToolTip.RelayEvent(pMsg);
    if (ExtRelayKeyToOleControls(this, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

bool CExtDynAutoHideSlider::IsPointInSlider(CPoint ptScreen) const
{
    CRect rc;
    GetWindowRect(&rc);
    if (!rc.PtInRect(ptScreen))
        return false;
    // The rectangle alone is not enough, because a popup or another window may cover the slider.
    // The window found must be the slider or one of its descendants.
    HWND hWndUnder = ::WindowFromPoint(ptScreen);
    return hWndUnder == m_hWnd || ::IsChild(m_hWnd, hWndUnder);
}

bool CExtDynAutoHideSlider::OnHookMouseMove(CPoint ptScreen)
{
    // Without a resize in progress a move only updates the highlighted button and is passed on, so
    // the content still gets its mouse moves.
    if (m_nResizeState == kResizeIdle) {
        TrackCaptionButtonHover(ptScreen);
        return false;
    }
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    CExtControlBar* pBar = GetBar();
    // During a resize each move is swallowed, even if nothing can be sized or the edge does not
    // change.
    if (pFrame == NULL || pBar == NULL)
        return true;
    CPoint pt(ptScreen);
    pFrame->ScreenToClient(&pt);
    CRect rc;
    GetWindowRect(&rc);
    pFrame->ScreenToClient(&rc);
    const CRect rcOld(rc);
    // Only the dragged edge moves. It is held kMinExtent away from both ends of the bounds: with
    // bounds from 120 to 700 a right edge stays between 120 + kMinExtent and 700 - kMinExtent. If
    // those limits cross, the upper one wins.
    switch (m_nResizeState) {
    case HTBOTTOM:
        rc.bottom = std::min<LONG>(std::max<LONG>(pt.y, m_rcBounds.top + kMinExtent), m_rcBounds.bottom - kMinExtent);
        break;
    case HTTOP:
        rc.top = std::min<LONG>(std::max<LONG>(pt.y, m_rcBounds.top + kMinExtent), m_rcBounds.bottom - kMinExtent);
        break;
    case HTRIGHT:
        rc.right = std::min<LONG>(std::max<LONG>(pt.x, m_rcBounds.left + kMinExtent), m_rcBounds.right - kMinExtent);
        break;
    default:
        rc.left = std::min<LONG>(std::max<LONG>(pt.x, m_rcBounds.left + kMinExtent), m_rcBounds.right - kMinExtent);
        break;
    }
    if (rc == rcOld)
        return true;
    // The new size is stored in the bar itself, where the next SlideOut finds it.
    if (m_nResizeState == HTLEFT || m_nResizeState == HTRIGHT)
        pBar->SetAutoHideWidth(rc.Width());
    else
        pBar->SetAutoHideHeight(rc.Height());
    ::SetWindowPos(m_hWnd, NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                   SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOOWNERZORDER);
    RedrawStep();
    return true;
}

bool CExtDynAutoHideSlider::OnHookMouseButton(int nButton, bool bDown, CPoint ptScreen)
{
    // Buttons are numbered 0 for left, 1 for right and 2 for middle. True means that the hook
    // swallows the message; without a visible slider, a bar and an area nothing is taken.
    CExtControlBar* pBar = GetBar();
    if (!IsShownAndVisible() || pBar == NULL || GetArea() == NULL)
        return false;
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    if (nButton == 0 && bDown) {
        // A press on the inner edge starts a resize. The hit code doubles as the resize state and
        // tells OnHookMouseMove which edge to move; the capture keeps moves coming when the cursor
        // leaves the slider.
        if (m_nResizeState == kResizeIdle && IsPointInSlider(ptScreen)) {
            const LRESULT nHit = OnNcHitTestImpl(ptScreen);
            if (nHit == HTLEFT || nHit == HTRIGHT || nHit == HTTOP || nHit == HTBOTTOM) {
                m_nResizeState = (int)nHit;
                SetCapture();
                return true;
            }
        }
        if (!IsPointInSlider(ptScreen))
            return false;
        CRect rcCaption;
        GetCaptionRects(NULL, NULL, &rcCaption);
        // GetCaptionRects works relative to the window, so the result is shifted to screen
        // coordinates before it is compared with the point.
        rcCaption.OffsetRect(rcWnd.TopLeft());
        const bool bInCaption = !rcCaption.IsRectEmpty() && rcCaption.PtInRect(ptScreen);
        if (bInCaption) {
            HWND hWndContent = ::GetWindow(m_hWnd, GW_CHILD);
            // A click on the caption puts the focus into the content, or on the slider itself if
            // there is no content.
            HWND hWndTarget = hWndContent != NULL ? hWndContent : m_hWnd;
            if (CExtControlBar::QueryFocusChangingEnabled(pFrame, this, hWndTarget))
                ::SetFocus(hWndTarget);
        }
        SendMessage(WM_NCPAINT);
        CExtBarNcAreaButton* pButton = NULL;
        CExtControlBar::NcButtonsHitTest(pBar, ptScreen, &pButton);
        // The pressed button is remembered because a click counts only if the release hits the
        // same one.
        m_pBtnPressed = pButton;
        if (pButton != NULL) {
            pButton->ModifyState(0, CExtBarNcAreaButton::statePressed);
            SendMessage(WM_NCPAINT);
        }
        // Presses on the caption or a button end here, while a press inside the content is passed
        // on so that it works as usual.
        return pButton != NULL || bInCaption;
    }
    if (nButton == 0) {
        if (m_nResizeState != kResizeIdle) {
            // Releasing the button ends the resize, and the release is swallowed as the press was.
            m_nResizeState = kResizeIdle;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            return true;
        }
        if (!rcWnd.PtInRect(ptScreen)) {
            m_pBtnPressed = NULL;
            return false;
        }
        if (m_pBtnPressed == NULL)
            return false;
        CExtBarNcAreaButton* pButton = NULL;
        CExtControlBar::NcButtonsHitTest(pBar, ptScreen, &pButton);
        // Releasing over another button, or over none, cancels the click: the pressed look is
        // removed and no button acts.
        if (pButton != m_pBtnPressed) {
            m_pBtnPressed->ClearHoverAndPressed();
            m_pBtnPressed = NULL;
            SendMessage(WM_NCPAINT);
            return false;
        }
        // The pointer is cleared and pButton carries on, since the slide-in below may reset the
        // slider's state before the button is called.
        m_pBtnPressed = NULL;
        const CPoint ptWindow = ptScreen - rcWnd.TopLeft();
        const bool bHidesSlider = pButton->HidesSliderOnClick();
        // The caption buttons act on the bar as seen in the slider: the
        // point is taken before the slide-in moves the caption away.
        if (bHidesSlider)
            Slide(pBar, false, false);
        pButton->ClearHoverAndPressed();
        pButton->OnNcAreaClicked(ptWindow);
        return true;
    }
    // Right and middle buttons.
    if (!rcWnd.PtInRect(ptScreen) || nButton == 2) {
        if (m_pBtnPressed != NULL)
            m_pBtnPressed->ClearHoverAndPressed();
        m_pBtnPressed = NULL;
        return false;
    }
    // A right click moves the focus inside if it is not there yet, but is still passed on, because
    // Windows builds the context menu message from it.
    HWND hWndFocus = ::GetFocus();
    if (!(hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus)))) {
        HWND hWndContent = ::GetWindow(m_hWnd, GW_CHILD);
        HWND hWndTarget = hWndContent != NULL ? hWndContent : m_hWnd;
        if (CExtControlBar::QueryFocusChangingEnabled(pFrame, this, hWndTarget))
            ::SetFocus(hWndTarget);
    }
    return false;
}

void CExtDynAutoHideSlider::TrackCaptionButtonHover(CPoint ptScreen)
{
    // While a menu is open the highlight stays as it was.
    if (CExtPopupMenuWnd::IsTrackingActive())
        return;
    CExtControlBar* pBar = GetBar();
    if (pBar == NULL)
        return;
    CExtBarNcAreaButton* pButton = NULL;
    // During other tracking, or with the cursor outside, pButton stays NULL, and the code below
    // then removes the present highlight.
    if (IsShown() && !CExtToolControlBar::g_bMenuTracking && CExtControlBar::GetDraggedBar() == NULL &&
        IsPointInSlider(ptScreen))
        CExtControlBar::NcButtonsHitTest(pBar, ptScreen, &pButton);
    // Most moves do not change the button under the cursor; leaving early spares a repaint of the
    // caption for each of them.
    if (pButton == m_pBtnHover)
        return;
    if (m_pBtnHover != NULL)
        m_pBtnHover->ModifyState(CExtBarNcAreaButton::stateHover | CExtBarNcAreaButton::statePressed, 0);
    m_pBtnHover = pButton;
    if (pButton != NULL)
        pButton->ModifyState(0, CExtBarNcAreaButton::stateHover);
    SendMessage(WM_NCPAINT);
}

INT_PTR CExtDynAutoHideSlider::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Always answers -1, so MFC's own tip mechanism shows nothing. The tip goes into the slider's
    // own control as a side effect, and only when the bar has no tip window.
    CExtControlBar* pBar = GetBar();
    if (pBar == NULL || (pBar->GetBarStyle() & CBRS_TOOLTIPS) == 0 || !IsShown() ||
        CExtToolControlBar::g_bMenuTracking || CExtPopupMenuWnd::IsTrackingActive() ||
        CExtControlBar::GetDraggedBar() != NULL || pBar->GetTipWindow() != NULL)
        return -1;
    CPoint ptScreen(point);
    ClientToScreen(&ptScreen);
    CExtBarNcAreaButton* pButton = NULL;
    CExtControlBar::NcButtonsHitTest(pBar, ptScreen, &pButton);
    if (pButton == NULL)
        return -1;
    // A tip is prepared only when the cursor reaches a different button from last time; SlideIn
    // forgets the last one.
    if (pButton != m_pBtnLastTip) {
        CExtDynAutoHideSlider* pThis = const_cast<CExtDynAutoHideSlider*>(this);
        pThis->m_pBtnLastTip = pButton;
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        if (pButton->OnToolHitTest(point, &ti) != 1 && ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK &&
            ExtEnsureToolTip(pThis->m_wndToolTip, pThis)) {
            CRect rc(pButton->GetRect());
            pThis->m_wndToolTip.AddTool(pThis, ti.lpszText, &rc, 1);
        }
        // The text was allocated by the button and belongs to the caller, so it is freed here
        // whether or not a tip was added. The callback marker is not a real pointer and must not
        // be freed.
        if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK)
            ::free(ti.lpszText);
    }
    return -1;
}

// ---- timers and closing ----

bool CExtDynAutoHideSlider::IsCursorOverSliderOrArea() const
{
    CPoint pt;
    // An unknown cursor position counts as being inside, so that the slider does not close on a
    // failed call.
    if (!::GetCursorPos(&pt))
        return true;
    CRect rc;
    GetWindowRect(&rc);
    if (rc.PtInRect(pt))
        return true;
    CExtDynAutoHideArea* pArea = GetArea();
    if (pArea == NULL)
        return false;
    pArea->GetWindowRect(&rc);
    // The area is widened by kAreaMargin, which gives the cursor some slack on its way between tab
    // and slider.
    rc.InflateRect(kAreaMargin, kAreaMargin);
    return rc.PtInRect(pt) != FALSE;
}

void CExtDynAutoHideSlider::OnTimerTick(UINT_PTR nId)
{
    if (nId == timerWatch) {
        // The watch timer ends itself once the slider is no longer visible.
        if (!IsShownAndVisible()) {
            KillTimer(timerWatch);
            return;
        }
        // The tick is skipped but the timer keeps running, so watching resumes after the drag or
        // slide.
        if (m_nResizeState != kResizeIdle || IsAnimating())
            return;
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
        CExtControlBar* pBar = GetBar();
        // Dragging a bar, print preview and customizing all need the slider out of the way, and
        // WM_CANCELMODE closes it without animation.
        if (CExtControlBar::GetDraggedBar() != NULL || (pFrame != NULL && CExtControlBar::IsInPrintPreview(pFrame)) ||
            (pBar != NULL && pBar->IsCustomizeMode())) {
            SendMessage(WM_CANCELMODE);
            return;
        }
        HWND hWndFocus = ::GetFocus();
        const bool bFocusInside = hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
        // A change of focus is handled alone: the caption is switched and repainted, and closing
        // is considered on the next tick at the earliest.
        if (bFocusInside != IsFocusInside()) {
            m_nFlags = BYTE(bFocusInside ? (m_nFlags | flagFocusInside) : (m_nFlags & ~flagFocusInside));
            if (pBar != NULL)
                pBar->m_nCaptionState = BYTE(bFocusInside ? (pBar->m_nCaptionState | CExtControlBar::captionActive)
                                                          : (pBar->m_nCaptionState & ~CExtControlBar::captionActive));
            SendMessage(WM_NCPAINT);
            return;
        }
        if (bFocusInside || IsCloseArmed())
            return;
        if (IsCursorOverSliderOrArea())
            return;
        // Leaving does not close the slider at once. It arms a second timer, and the flag keeps
        // later ticks from restarting that delay.
        m_nFlags |= flagCloseArmed;
        SetTimer(timerClose, kCloseDelay, NULL);
        return;
    }
    if (nId == timerClose) {
        // The timer is left running here, so the question is asked again after each delay until
        // the menu has closed.
        if (CExtToolControlBar::g_bMenuTracking || CExtPopupMenuWnd::IsTrackingActive())
            return;
        m_nFlags &= BYTE(~flagCloseArmed);
        KillTimer(timerClose);
        // The cursor may have returned during the delay, in which case the slider stays and the
        // watch timer can arm it again.
        if (IsShownAndVisible() && !IsCursorOverSliderOrArea())
            Slide(GetBar(), false, true);
    }
}

void CExtDynAutoHideSlider::OnCancelModeImpl()
{
    // A request during a slide or a resize is ignored, since the slide-in would change the window
    // those operations are working on.
    if (IsShown() && !IsAnimating() && m_nResizeState == kResizeIdle)
        Slide(GetBar(), false, false);
}

// ---- non-client area ----

LRESULT CExtDynAutoHideSlider::OnNcHitTestImpl(CPoint ptScreen)
{
    // During a resize the answer stays the edge being dragged, wherever the cursor is, which also
    // keeps the sizing cursor.
    if (m_nResizeState != kResizeIdle)
        return m_nResizeState;
    if (!IsShown() || IsAnimating())
        return HTCLIENT;
    CRect rc;
    GetWindowRect(&rc);
    CExtDynAutoHideArea* pArea = GetArea();
    // Only the edge facing the middle of the frame can be dragged: the bottom one for a top area,
    // the right one for a left area. Without an area no edge matches.
    switch (pArea != NULL ? pArea->GetSideID() : 0) {
    case AFX_IDW_DOCKBAR_TOP:
        if (ptScreen.y >= rc.bottom - kResizeEdge && ptScreen.y < rc.bottom)
            return HTBOTTOM;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        if (ptScreen.x >= rc.right - kResizeEdge && ptScreen.x < rc.right)
            return HTRIGHT;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        if (ptScreen.x >= rc.left && ptScreen.x < rc.left + kResizeEdge)
            return HTLEFT;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        if (ptScreen.y >= rc.top && ptScreen.y < rc.top + kResizeEdge)
            return HTTOP;
        break;
    default:
        break;
    }
    // The caption is reported as client area too, so Windows does not start its own caption
    // handling; the mouse hook deals with it.
    return HTCLIENT;
}

void CExtDynAutoHideSlider::OnNcPaintImpl()
{
    CWindowDC dcWindow(this);
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // The client rectangle is moved into window coordinates first, because the next line sets the
    // window's own offset to zero.
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    if (rcWindow.IsRectEmpty())
        return;
    // Keeps the background below from covering the content.
    dcWindow.ExcludeClipRect(&rcClient);
    CExtPaintManager* pPM = GetPaintManager();
    CExtMemoryDC dc(&dcWindow, &rcWindow, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    // Without a paint manager, or if it declines to paint, the system's face colour fills the
    // frame.
    if (pPM == NULL || !pPM->UseInheritedBackground(this) || !pPM->PaintWindowBackground(false, dc, this))
        dc.FillSolidRect(&rcWindow, ::GetSysColor(COLOR_3DFACE));
    CRect rcInner, rcFrame, rcCaption;
    GetCaptionRects(&rcInner, &rcFrame, &rcCaption);
    dc.Draw3dRect(&rcFrame, ::GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_3DDKSHADOW));
    rcFrame.DeflateRect(1, 1);
    dc.Draw3dRect(&rcFrame, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
    CExtControlBar* pBar = GetBar();
    if (pBar == NULL || pPM == NULL || rcCaption.IsRectEmpty())
        return;
    // The buttons are placed before the text rectangle is reduced by them, so the text does not
    // run under a button.
    pBar->LayoutCaptionButtons();
    bool bCaptionAtTop = true;
    pBar->HasCaption(&bCaptionAtTop);
    const bool bVertical = pBar->IsDockedHorizontally() && !bCaptionAtTop;
    CRect rcText(rcCaption);
    if (bVertical) {
        rcText.DeflateRect(0, 2);
        rcText.OffsetRect(-2, 0);
    } else {
        rcText.DeflateRect(2, 0);
    }
    pBar->ExcludeCaptionButtons(rcText);
    CString strText;
    pBar->GetCaptionText(0, strText);
    CRgn rgnClip;
    // Caption painting is clipped to the caption rectangle, so long text or a large button cannot
    // spill onto the borders.
    rgnClip.CreateRectRgnIndirect(&rcCaption);
    dc.SelectClipRgn(&rgnClip);
    CExtPaintManager::GripperPaintData data(pBar, rcCaption, rcText, IsFocusInside(), false, bVertical, true,
                                            strText.IsEmpty() ? NULL : (LPCTSTR)strText);
    bool bHighlighted = false;
    if (pBar->QueryCaptionFlash(bHighlighted)) {
        data.m_bCustomColors = bHighlighted;
        data.m_clrCustomText = pBar->m_clrFlashText;
        data.m_clrCustomBackground = pBar->m_clrFlashBk;
    }
    pPM->PaintGripper(dc, data);
    pBar->PaintCaptionButtons(dc);
    dc.SelectClipRgn(NULL);
}

void CExtDynAutoHideSlider::OnContextMenuImpl(CPoint ptScreen)
{
    CExtControlBar* pBar = GetBar();
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    if (pBar == NULL || pFrame == NULL || pBar->IsCustomizeMode() || CExtControlBar::IsInHelpMode(this))
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // Only the caption and borders have this menu. A click in the client area is left to the
    // content.
    if (rcClient.PtInRect(ptScreen))
        return;
    CExtPopupMenuWnd* pPopup = CExtPopupMenuWnd::InstantiatePopupMenu(m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this);
    if (pPopup == NULL)
        return;
    if (!pPopup->CreatePopupMenu(pFrame->m_hWnd)) {
        delete pPopup;
        return;
    }
    CExtDockBar::FillBarsListMenu(pFrame, pPopup, CExtControlBar::POPUP_MENU_EVENT_DATA::kindAutoHideSliderContextMenu,
                                  pBar, WM_CONTEXTMENU, NULL);
    // The menu is deleted here only if it could not be tracked or has no items; once tracking has
    // started it must not be touched.
    if (pPopup->ItemGetCount() == 0 ||
        !pPopup->TrackPopupMenu(0x800, ptScreen.x, ptScreen.y, NULL, this, NULL, NULL, true))
        delete pPopup;
}

LRESULT CExtDynAutoHideSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids flicker during a slide.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even when nothing is drawn, because they validate the
        // window. Otherwise the WM_PAINT loop in RedrawStep would not end.
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        if (::GetWindow(m_hWnd, GW_CHILD) == NULL && hDC != NULL) {
            CRect rc;
            GetClientRect(&rc);
            CDC* pDC = CDC::FromHandle(hDC);
            CExtPaintManager* pPM = GetPaintManager();
            if (pPM == NULL || !pPM->PaintWindowBackground(true, *pDC, this))
                pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_3DFACE));
        }
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_NCCALCSIZE: {
        // For both forms of this message lParam starts with the window rectangle, which is reduced
        // in place to the client rectangle.
        RECT* pRect = (RECT*)lParam;
        if (pRect == NULL)
            return 0;
        CRect rcIns;
        GetFrameInsets(&rcIns);
        bool bCaptionAtTop = true;
        // With a caption one more pixel is kept between it and the content. GetFrameInsets does
        // not count it; the WM_SIZE handler makes up for it by measuring the real client area.
        if (CaptionDepth(GetBar(), bCaptionAtTop) > 0) {
            if (bCaptionAtTop)
                rcIns.top += 1;
            else
                rcIns.left += 1;
        }
        pRect->left += rcIns.left;
        pRect->top += rcIns.top;
        pRect->right -= rcIns.right;
        pRect->bottom -= rcIns.bottom;
        // Early steps are smaller than the insets. With insets of 3 on the left and 5 on the
        // right, a window 6 wide would run from 3 to 1, so right is set to 3 and the width is 0.
        if (pRect->right < pRect->left)
            pRect->right = pRect->left;
        if (pRect->bottom < pRect->top)
            pRect->bottom = pRect->top;
        return 0;
    }
    case WM_NCPAINT:
        OnNcPaintImpl();
        return 0;
    case WM_NCHITTEST:
        // The macros keep the sign, which matters on monitors to the left of or above the primary
        // one, where screen coordinates are negative.
        return OnNcHitTestImpl(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    case WM_SETCURSOR: {
        const UINT nHit = LOWORD(lParam);
        LPCTSTR idc = (nHit == HTLEFT || nHit == HTRIGHT) ? IDC_SIZEWE
                      : (nHit == HTTOP || nHit == HTBOTTOM) ? IDC_SIZENS
                                                           : NULL;
        if (idc != NULL) {
            ::SetCursor(::LoadCursor(NULL, idc));
            return TRUE;
        }
        break;
    }
    case WM_CONTEXTMENU: {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // Windows sends -1 when the menu is called from the keyboard; the cursor position then
        // stands in for the missing point.
        if (lParam == -1)
            ::GetCursorPos(&pt);
        OnContextMenuImpl(pt);
        return 0;
    }
    case WM_CANCELMODE: {
        // The default handling runs first and its result is kept, since the slide-in gives back
        // the content and resets the state.
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        OnCancelModeImpl();
        return lResult;
    }
    case WM_CLOSE:
        // Swallowed, because the default handling would destroy the slider, which has to last for
        // further slides.
        return 0;
    case WM_DESTROY: {
        HWND hWndContent = ::GetWindow(m_hWnd, GW_CHILD);
        // The tip control may be among the children and must not be mistaken for the content.
        while (hWndContent != NULL && hWndContent == m_wndToolTip.GetSafeHwnd())
            hWndContent = ::GetWindow(hWndContent, GW_HWNDNEXT);
        KillTimer(timerWatch);
        KillTimer(timerClose);
        if (g_pActiveAutoHideSlider == this)
            RemoveHooks();
        // Content still in the slider at this point is destroyed along with it and does not go
        // back to its bar.
        if (hWndContent != NULL)
            ::DestroyWindow(hWndContent);
        m_nFlags = 0;
        m_hWndBar = m_hWndArea = NULL;
        break;
    }
    case WM_TIMER:
        OnTimerTick((UINT_PTR)wParam);
        return 0;
    case WM_SETFOCUS:
        if (IsShownAndVisible()) {
            // The slider does not keep the focus for itself but hands it to the content when there
            // is some and focus changes are allowed.
            HWND hWndContent = ::GetWindow(m_hWnd, GW_CHILD);
            CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
            if (hWndContent != NULL && CExtControlBar::QueryFocusChangingEnabled(pFrame, this, hWndContent))
                ::SetFocus(hWndContent);
        }
        return 0;
    case WM_SIZE:
        // Outside a slide the content follows the client area, as it must during a resize. During
        // a slide it keeps its full size and PlaceContentAnchored positions it.
        if (IsShown() && !IsAnimating()) {
            CRect rc;
            GetClientRect(&rc);
            m_nContentWidth = rc.Width();
            m_nContentHeight = rc.Height();
            HWND hWndContent = ::GetWindow(m_hWnd, GW_CHILD);
            if (hWndContent != NULL)
                ::MoveWindow(hWndContent, 0, 0, rc.Width(), rc.Height(), TRUE);
        }
        break;
    case WM_SIZEPARENT:
        // MFC sends this to the frame's children while laying out bars. Answering without claiming
        // space lets the slider lie over the layout instead of taking part in it.
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
