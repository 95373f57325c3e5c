/*
 * Runs and draws the frame that floating bars sit in, with the system's caption and borders
 * stripped and its own painted instead. WindowProc routes the messages: sizing works out the
 * caption rectangle that painting uses, a press on the caption starts a drag, and a press on an
 * edge can enter the message loop of TrackResize, which feeds cursor points to ResizeStep until
 * EndResize clears the hit code. Timers handle late button layout, hover polling and the return of
 * a lost frame to the screen. Two CExtControlBar helpers at the end search a dock bar for its only
 * visible bar and redraw floating frames.
 */
#include "ExtMiniDockFrameWnd.h"

#include "AfxCtrlCommon.h"
#include "AfxWinThread.h"
#include "ExtBarNcAreaButton.h"
#include "ExtControlBar.h"
#include "ExtMemoryDC.h"
#include "ExtMonitorArea.h"
#include "ExtModalLoopPump.h"
#include "ExtSystemColors.h"

#include <algorithm>
using std::max;
using std::min;
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtControlBarGlobals.h"
#include "ExtCustomize.h"
#include "ExtDockBar.h"
#include "ExtDWM.h"

IMPLEMENT_DYNCREATE(CExtMiniDockFrameWnd, CMiniDockFrameWnd)

const wchar_t* const CExtMiniDockFrameWnd::kClassName = L"DaraVUD-MiniDockFrameWnd";
bool CExtMiniDockFrameWnd::g_bClassRegistered = false;
// Shared by all frames of this class: while one is inside a step, ResizeStep returns at once in
// every other one too.
bool CExtMiniDockFrameWnd::g_bInResizeStep = false;
bool CExtMiniDockFrameWnd::g_bInVerticalCorrection = false;

namespace {
// The decoration the system would draw: the frame draws its own instead.
const DWORD kDecorationStyles = WS_CAPTION | WS_THICKFRAME | MFS_4THICKFRAME;
const DWORD kDecorationExStyles = WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
const DWORD kMirrorExStyles = WS_EX_LAYOUTRTL | WS_EX_RTLREADING;
// No size, move, z-order, redraw, activation, copy bits, owner z-order or
// changing message; frame changed.
const UINT kQuietFrameChange = 0x73F;
const UINT kRefreshFrameFlags = 0x237;
// In m_ptLastResize this point means that no step has run yet, so the next ResizeStep records the
// grab offsets.
const CPoint kNoResizePoint(-32767, -32767);

// A corner answers to two of these tests: HTTOPLEFT is both a left and a top edge, so dragging it
// moves both in ResizeStep.
bool IsLeftEdge(UINT nHit) { return nHit == HTLEFT || nHit == HTTOPLEFT || nHit == HTBOTTOMLEFT; }
bool IsRightEdge(UINT nHit) { return nHit == HTRIGHT || nHit == HTTOPRIGHT || nHit == HTBOTTOMRIGHT; }
bool IsTopEdge(UINT nHit) { return nHit == HTTOP || nHit == HTTOPLEFT || nHit == HTTOPRIGHT; }
bool IsBottomEdge(UINT nHit) { return nHit == HTBOTTOM || nHit == HTBOTTOMLEFT || nHit == HTBOTTOMRIGHT; }

CExtPaintManager* PaintManager() { return g_PaintManagerHolder.GetPaintManager(); }

// Classes of later docking code (containers, tabbed containers, panel
// toolbars) are recognised by name until they exist here.
bool IsKindOfName(const CObject* pObject, const char* pszClassName)
{
    if (pObject == NULL)
        return false;
    // Walking up the base classes lets derived objects match as well, which is why callers that
    // mean only a plain container also exclude the tabbed container's name.
    for (CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != NULL; pClass = pClass->m_pBaseClass)
        if (pClass->m_lpszClassName != NULL && ::strcmp(pClass->m_lpszClassName, pszClassName) == 0)
            return true;
    return false;
}

// The flag is kept in the bar, not in the frame. NcHitTest sets and clears it, the customize timer
// clears it, and OnNcLButtonUpMessage offers a release to the buttons only while it is set.
void SetCaptionButtonHot(CExtControlBar* pBar, bool bHot)
{
    if (bHot)
        pBar->m_nCaptionState |= CExtControlBar::captionButtonHot;
    else
        pBar->m_nCaptionState &= ~CExtControlBar::captionButtonHot;
}

// A caption button's hit code, HTCLIENT when none is under the point.
UINT CaptionButtonHit(CExtControlBar* pBar, CWnd*, CPoint ptScreen)
{
    const UINT nHit = CExtControlBar::NcButtonsHitTest(pBar, ptScreen);
    return nHit == HTNOWHERE ? (UINT)HTCLIENT : nHit;
}

// Each visible child prints at its own place because the viewport origin is moved by its offset in
// the client area of hWnd. Saving and restoring the DC around each child keeps one offset from
// adding to the next.
void PrintChildWindows(HWND hWnd, HDC hDC, LPARAM lParam)
{
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild))
            continue;
        CRect rc;
        ::GetWindowRect(hChild, &rc);
        ::MapWindowPoints(NULL, hWnd, (POINT*)&rc, 2);
        const int nSaved = ::SaveDC(hDC);
        ::OffsetViewportOrgEx(hDC, rc.left, rc.top, NULL);
        ::SendMessageW(hChild, WM_PRINT, (WPARAM)hDC, lParam | PRF_CHILDREN);
        ::RestoreDC(hDC, nSaved);
    }
}
}  // namespace

CExtMiniDockFrameWnd::CExtMiniDockFrameWnd()
    : m_rcCloseButton(0, 0, 0, 0), m_rcCaption(0, 0, 0, 0), m_ptLastResize(kNoResizePoint), m_rcResizeStart(0, 0, 0, 0)
{
    AttachToPaintManager(true);
}

CExtMiniDockFrameWnd::~CExtMiniDockFrameWnd()
{
    DetachFromPaintManager();
    // The tip window may already be gone together with its owner, so the handle is tested first.
    if (m_wndToolTip.GetSafeHwnd() != NULL)
        m_wndToolTip.DestroyWindow();
}

// Registers the window class once. A class already known for this instance is accepted as it is,
// and a failed registration leaves the flag false, so the next frame tries again.
bool CExtMiniDockFrameWnd::RegisterMiniDockFrameClass()
{
    if (g_bClassRegistered)
        return true;
    HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSW wc = {};
    if (::GetClassInfoW(hInst, kClassName, &wc)) {
        g_bClassRegistered = true;
        return true;
    }
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    // The default procedure is enough here, because the framework puts its own procedure in place
    // while the window is being created.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (!::RegisterClassW(&wc))
        return false;
    g_bClassRegistered = true;
    return true;
}

BOOL CExtMiniDockFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterMiniDockFrameClass())
        return FALSE;
    cs.lpszClass = kClassName;
    if (!CMiniDockFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Set a second time in case the base has put a class of its own there. The mirroring styles go
    // as well, because the hit test and the painting count pixels from the left.
    cs.lpszClass = kClassName;
    cs.dwExStyle &= ~kMirrorExStyles;
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return TRUE;
}

BOOL CExtMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    if (!CMiniDockFrameWnd::Create(pParent, dwBarStyle))
        return FALSE;
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    m_wndDockBar.ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    m_wndDockBar.ModifyStyleEx(kMirrorExStyles, 0, SWP_FRAMECHANGED);
    RemoveDecorationStyles();
    ModifyStyleEx(kMirrorExStyles, 0, SWP_FRAMECHANGED);
    // The bar is not docked yet at this moment, so GetExtControlBar would give null; the timer
    // puts the first button layout off until after creation.
    SetTimer(kTimerLayoutButtons, 1, NULL);
    EnableToolTips(TRUE);
    // A failed tip window does not fail the frame. The other methods test its handle before using
    // it.
    if (m_wndToolTip.Create(this))
        m_wndToolTip.Activate(TRUE);
    return TRUE;
}

// Called after creation and on each WM_WINDOWPOSCHANGING, so decoration that comes back is
// stripped again. The flags suppress the changing message, which keeps the style change from
// leading straight back into this method.
void CExtMiniDockFrameWnd::RemoveDecorationStyles()
{
    if (m_hWnd == NULL)
        return;
    if (GetStyle() & kDecorationStyles)
        ModifyStyle(kDecorationStyles, 0, kQuietFrameChange);
    if (GetExStyle() & kDecorationExStyles)
        ModifyStyleEx(kDecorationExStyles, 0, kQuietFrameChange);
}

void CExtMiniDockFrameWnd::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    CExtPmBridge::OnPaintManagerChanged(pGlobalPM);
    if (m_hWnd == NULL)
        return;
    // The new manager may report other border and caption sizes, so the frame is refreshed before
    // it is repainted with its children.
    SetWindowPos(NULL, 0, 0, 0, 0, kRefreshFrameFlags);
    RedrawWindow(NULL, NULL, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

// Goes by the window tree: the frame's first child is taken as the dock bar, and that window's
// first child as the bar. With several bars docked only the first in z-order is seen. The result
// is null when a level is absent or the window does not belong to a permanent control bar object.
CControlBar* CExtMiniDockFrameWnd::GetControlBar()
{
    if (m_hWnd == NULL)
        return NULL;
    HWND hDockBar = ::GetWindow(m_hWnd, GW_CHILD);
    if (hDockBar == NULL)
        return NULL;
    HWND hBar = ::GetWindow(hDockBar, GW_CHILD);
    if (hBar == NULL)
        return NULL;
    CWnd* pWnd = CWnd::FromHandlePermanent(hBar);
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)) ? static_cast<CControlBar*>(pWnd) : NULL;
}

// Null for a plain framework bar too. Callers then fall back on m_rcCloseButton and the
// framework's own handling, so null does not mean that the frame is empty.
CExtControlBar* CExtMiniDockFrameWnd::GetExtControlBar()
{
    CControlBar* pBar = GetControlBar();
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)) ? static_cast<CExtControlBar*>(pBar) : NULL;
}

// Unlike GetExtControlBar this looks inside containers and gives a bar only when it is the single
// visible one. PaintNcArea takes the caption flash from it.
CExtControlBar* CExtMiniDockFrameWnd::FindSingleVisibleBar()
{
    if (m_hWnd == NULL)
        return NULL;
    CWnd* pChild = CWnd::FromHandlePermanent(::GetWindow(m_hWnd, GW_CHILD));
    if (pChild == NULL || !pChild->IsKindOf(RUNTIME_CLASS(CDockBar)) || pChild->GetDlgCtrlID() != AFX_IDW_DOCKBAR_FLOAT)
        return NULL;
    CExtControlBar* pFound = NULL;
    // On false, pFound may already hold the first of two bars, so it must not be returned.
    if (!CExtControlBar::FindSingleVisibleBarInDockBar(static_cast<CDockBar*>(pChild), pFound))
        return NULL;
    return pFound;
}

// The starting values hold when there is no paint manager. Window calculation, client calculation
// and hit test all take their sizes from here; if one of them used others, the hit zones would no
// longer lie on the painted borders.
void CExtMiniDockFrameWnd::GetNcMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight)
{
    nBorderWidth = 3;
    nBorderHeight = 3;
    nCaptionHeight = 17;
    if (CExtPaintManager* pPM = PaintManager())
        pPM->GetFloatingFrameMetrics(nBorderWidth, nBorderHeight, nCaptionHeight);
}

// The reverse of OnNcCalcSize. With the fallback sizes a client area of 100 x 50 becomes a window
// of 106 x 73: 3 on each side and 17 more on top.
void CExtMiniDockFrameWnd::CalcWindowRect(LPRECT lpClientRect, UINT)
{
    int bx = 0, by = 0, ch = 0;
    GetNcMetrics(bx, by, ch);
    ::InflateRect(lpClientRect, bx, by);
    lpClientRect->top -= ch;
}

void CExtMiniDockFrameWnd::OnNcCalcSize(NCCALCSIZE_PARAMS* pParams)
{
    int bx = 0, by = 0, ch = 0;
    GetNcMetrics(bx, by, ch);
    RECT& rc = pParams->rgrc[0];
    ::InflateRect(&rc, -bx, -by);
    rc.top += ch;
    // A window smaller than its own borders would get a negative client area, so it is cut to
    // nothing. With the fallback sizes a window 20 high gives top 20 and bottom 17, and bottom is
    // then set to 20.
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    if (rc.right < rc.left)
        rc.right = rc.left;
}

// Refuses first (a drag is running, or the bar may not change its dock state), then finds the edge
// or caption zone from the metrics, and last asks the bar's caption buttons, whose answer beats
// the zone.
UINT CExtMiniDockFrameWnd::NcHitTest(CPoint pt)
{
    CExtControlBar* pBar = GetExtControlBar();
    if (CExtControlBar::GetDraggedBar() != NULL)
        return HTNOWHERE;
    if (pBar != NULL && !pBar->IsDockStateToggleAllowed())
        return HTNOWHERE;
    // With this style the framework lets a frame be moved by its edges, while here the edges are
    // for sizing.
    if (GetStyle() & MFS_MOVEFRAME)
        ModifyStyle(MFS_MOVEFRAME, 0);
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    if (!rcWnd.PtInRect(pt))
        return HTNOWHERE;
    int b = 0, h = 0, c = 0;
    GetNcMetrics(b, h, c);
    UINT nHit = HTCLIENT;
    // A corner zone reaches c pixels along the edge but is only as deep as the border. With the
    // fallback sizes a point 1 below the top is HTTOPLEFT at 10 from the left and HTTOP at 30.
    if (pt.y < rcWnd.top + h) {
        nHit = HTTOP;
        if (pt.x < rcWnd.left + c)
            nHit = HTTOPLEFT;
        else if (pt.x >= rcWnd.right - c)
            nHit = HTTOPRIGHT;
    } else if (pt.y >= rcWnd.bottom - h) {
        nHit = HTBOTTOM;
        if (pt.x < rcWnd.left + c)
            nHit = HTBOTTOMLEFT;
        else if (pt.x >= rcWnd.right - c)
            nHit = HTBOTTOMRIGHT;
    } else if (pt.x < rcWnd.left + b) {
        nHit = HTLEFT;
        if (pt.y < rcWnd.top + c)
            nHit = HTTOPLEFT;
        else if (pt.y >= rcWnd.bottom - c)
            nHit = HTBOTTOMLEFT;
    } else if (pt.x >= rcWnd.right - b) {
        nHit = HTRIGHT;
        if (pt.y < rcWnd.top + c)
            nHit = HTTOPRIGHT;
        else if (pt.y >= rcWnd.bottom - c)
            nHit = HTBOTTOMRIGHT;
    } else if (pt.y < rcWnd.top + h + c) {
        // With the fallback sizes these are rows 3 to 19, between the top border and the client
        // area.
        nHit = HTCAPTION;
    }
    if (pBar == NULL)
        return nHit;
    const UINT nButtonHit = CaptionButtonHit(pBar, this, pt);
    if (nButtonHit != HTCLIENT) {
        SetCaptionButtonHot(pBar, true);
        // In customize mode a timer watches the cursor from here on and clears the hot flag once
        // the cursor has left the buttons.
        if (pBar->IsCustomizeMode())
            SetTimer(kTimerCustomizeHover, 20, NULL);
        return nButtonHit;
    }
    SetCaptionButtonHot(pBar, false);
    // A fixed-mode bar is sized in one direction at a time, so its corners turn into the plain top
    // or bottom edge. A panel bar is not sized at all: each of its edges acts as the caption.
    if (pBar->IsFixedMode()) {
        if (IsKindOfName(pBar, "CExtPanelControlBar")) {
            if (nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT)
                nHit = HTCAPTION;
        } else if (nHit == HTTOPLEFT || nHit == HTTOPRIGHT) {
            nHit = HTTOP;
        } else if (nHit == HTBOTTOMLEFT || nHit == HTBOTTOMRIGHT) {
            nHit = HTBOTTOM;
        }
    }
    // The hot flag may just have been cleared. The repaint is posted, so the hit test returns
    // before any painting is done.
    PostMessage(WM_NCPAINT);
    return nHit;
}

void CExtMiniDockFrameWnd::OnNcPaintMessage()
{
    CWindowDC dcWnd(this);
    CRect rcWnd, rcClient;
    GetWindowRect(&rcWnd);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // A window DC starts at the window's corner, not the client's, so both rectangles are moved
    // there.
    rcClient.OffsetRect(-rcWnd.TopLeft());
    rcWnd.OffsetRect(-rcWnd.TopLeft());
    // PaintNcArea draws over the whole window rectangle; without this clip it would paint across
    // the docked bar.
    dcWnd.ExcludeClipRect(&rcClient);
    CExtMemoryDC dc(&dcWnd, &rcWnd);
    PaintNcArea(dc);
}

void CExtMiniDockFrameWnd::OnPaintMessage()
{
    // Must be constructed before any return, since it validates the update region. Otherwise
    // WM_PAINT would come again without end.
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty() || !dcPaint.RectVisible(&rcClient))
        return;
    CExtMemoryDC dc(&dcPaint, &rcClient);
    // Visible children are cut out, so the background fills only the gaps around them.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild))
            continue;
        CRect rc;
        ::GetWindowRect(hChild, &rc);
        ScreenToClient(&rc);
        dc.ExcludeClipRect(&rc);
    }
    CExtPaintManager* pPM = PaintManager();
    if (pPM == NULL)
        return;
    // The solid fill is the fallback, used when the manager wants no inherited background or does
    // not manage to paint it.
    if (pPM->UseInheritedBackground(this) && pPM->PaintWindowBackground(true, dc, this))
        return;
    dc.FillSolidRect(&rcClient, pPM->GetColor(1000, this));
}

// Searches the global bar list for bars that sit in this frame inside a container. Bars of another
// docking frame, fixed, hidden or directly floating ones are passed over. The first bar left
// decides the result: its caption when it is alone in the frame, otherwise false with an empty
// text.
bool CExtMiniDockFrameWnd::GetContainerCaptionText(CString& strText)
{
    strText.Empty();
    // The search for the parent frame starts above this window, so this is the main frame that
    // bars hold as their m_pDockSite, not the floating one.
    CFrameWnd* pDockingFrame = GetParentFrame();
    if (pDockingFrame == NULL)
        return false;
    for (INT_PTR i = 0; i < g_arrExtControlBars.GetSize(); i++) {
        CExtControlBar* pBar = g_arrExtControlBars[i];
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->m_pDockSite != pDockingFrame)
            continue;
        if (pBar->IsFixedMode() || pBar->GetParentFrame() != this || pBar->IsFloating() || !pBar->IsVisible())
            continue;
        // Plain containers give way to the bars inside them. A tabbed container counts as a bar
        // itself, while its pages are dropped by the test of their parent below.
        if (IsKindOfName(pBar, "CExtDynControlBar") && !IsKindOfName(pBar, "CExtDynTabControlBar"))
            continue;
        CWnd* pParent = pBar->GetParent();
        if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtDockBar)) || IsKindOfName(pParent, "CExtDockDynTabBar"))
            continue;
        if (!pBar->IsSingleBarInFloatingFrame())
            return false;
        pBar->GetCaptionText(1, strText);
        return !strText.IsEmpty();
    }
    return false;
}

// Serves both WM_NCPAINT and WM_PRINT and expects a DC whose origin is the window's corner. The
// order matters: borders, then the caption, then the buttons on top of it.
void CExtMiniDockFrameWnd::PaintNcArea(CDC& dc)
{
    CExtPaintManager* pPM = PaintManager();
    if (pPM == NULL || m_hWnd == NULL)
        return;
    CExtControlBar* pBar = GetExtControlBar();
    const bool bResizable = pBar != NULL && !pBar->IsFixedMode();
    CRect rcWnd, rcClient;
    GetWindowRect(&rcWnd);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWnd.TopLeft());
    rcWnd.OffsetRect(-rcWnd.TopLeft());
    HWND hFocus = ::GetFocus();
    // Active here means that the keyboard focus is in the frame or in one of its descendants.
    const bool bActive = hFocus != NULL && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));

    CExtPaintManager::ControlBarBordersPaintData borders(this, rcWnd, rcClient, bActive, true, bResizable);
    pPM->PaintControlBarBorders(dc, borders);

    CString strCaption;
    // A plain container shows the caption of the one bar inside it. When that search fails the
    // text stays empty and the gripper is given a null text.
    if (pBar != NULL && IsKindOfName(pBar, "CExtDynControlBar") && !IsKindOfName(pBar, "CExtDynTabControlBar")) {
        GetContainerCaptionText(strCaption);
    } else if (pBar != NULL) {
        pBar->GetCaptionText(1, strCaption);
        if (strCaption.IsEmpty())
            pBar->GetCaptionText(1, strCaption);
    } else {
        GetWindowText(strCaption);
    }
    CRect rcText = m_rcCaption;
    // The text has to end before the buttons: a toolkit bar takes out its own button rectangles,
    // and for other bars the close button is the limit.
    if (pBar != NULL)
        pBar->ExcludeCaptionButtons(rcText);
    else
        rcText.right = m_rcCloseButton.left;
    rcText.DeflateRect(2, 0);

    CExtControlBar* pSingle = FindSingleVisibleBar();
    CExtResourceManager* pRM = g_ResourceManager.GetResourceManager();
    const bool bRtl = pRM != NULL && pRM->IsRightToLeft();
    CObject* pHelper = pSingle != NULL ? static_cast<CObject*>(pSingle) : static_cast<CObject*>(this);
    CExtPaintManager::GripperPaintData gripper(pHelper, m_rcCaption, rcText, bActive, true, false, true,
                                               strCaption.IsEmpty() ? NULL : (LPCTSTR)strCaption, bRtl);
    if (pSingle != NULL) {
        bool bPhase = false;
        // Own colours apply only in the highlighted phase. In the other phase the caption is drawn
        // as usual, and the change between the two is the flash.
        if (pSingle->QueryCaptionFlash(bPhase) && bPhase) {
            gripper.m_bCustomColors = true;
            gripper.m_clrCustomText = pSingle->m_clrFlashText;
            gripper.m_clrCustomBackground = pSingle->m_clrFlashBk;
        }
    }
    pPM->PaintGripper(dc, gripper);
    if (pBar != NULL)
        pBar->PaintCaptionButtons(dc);
}

void CExtMiniDockFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_hWnd == NULL || m_bInRecalcLayout)
        return;
    CMiniDockFrameWnd::RecalcLayout(bNotify);
    // Sent rather than posted, so the caption matches the new layout when the call returns.
    SendMessage(WM_NCPAINT);
}

// With several monitors this is the whole virtual screen, whose left or top can be negative: a
// left of -1920 and a width of 3840 give -1920 to 1920. With a single monitor it is the work area,
// which leaves out the taskbar.
CRect CExtMiniDockFrameWnd::GetScreenLimits() const
{
    if (::GetSystemMetrics(SM_CMONITORS) > 1)
        return CRect(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                     ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    return CRect(MonitorArea::GetForWnd(this).m_rcWorkArea);
}

// A frame that fits the limits and touches them gets its caption rectangle and buttons laid out
// here. An oversized or off-screen one is only passed to the base, and the timer then brings it
// back, which leads to another WM_SIZE if its size changes.
void CExtMiniDockFrameWnd::OnSizeMessage(UINT nType, int cx, int cy)
{
    const CRect rcLimits = GetScreenLimits();
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    CRect rcTouch;
    const bool bFits = rcLimits.IsRectEmpty() || (rcLimits.Width() >= cx && rcLimits.Height() >= cy);
    if (bFits && (rcLimits.IsRectEmpty() || rcTouch.IntersectRect(&rcWnd, &rcLimits))) {
        CMiniDockFrameWnd::WindowProc(WM_SIZE, nType, MAKELPARAM(cx, cy));
        if (CExtPaintManager* pPM = PaintManager()) {
            RECT rc = {};
            if (pPM->GetFloatingFrameCaptionRect(rc, this))
                m_rcCaption = rc;
        }
        // Used only without a toolkit bar. With a caption from 0 to 200 and a small button width
        // of 17 the rectangle runs from 183 to 197, with 2 pixels free above and below.
        m_rcCloseButton.SetRect(m_rcCaption.right - ::GetSystemMetrics(SM_CXSMSIZE), m_rcCaption.top + 2,
                                m_rcCaption.right - 3, m_rcCaption.bottom - 2);
        if (CExtControlBar* pBar = GetExtControlBar()) {
            // The buttons must exist before they can be laid out. This runs at each sizing, so an
            // override has to leave a filled list alone.
            pBar->CreateCaptionButtons();
            pBar->LayoutCaptionButtons();
        }
        // While the mouse is captured, as in a resize, the caption is painted at once so that it
        // keeps up with the edge.
        if (::GetCapture() == m_hWnd)
            SendMessage(WM_NCPAINT);
        DispatchPendingPaintMessages();
        return;
    }
    CMiniDockFrameWnd::WindowProc(WM_SIZE, nType, MAKELPARAM(cx, cy));
    // The timer handler sets the flag around its own MoveWindow calls, so its correction cannot
    // start the timer again.
    if (!m_bSelfAdjusting)
        SetTimer(kTimerStayOnScreen, 1, NULL);
}

// Brings back a floating frame that was moved wholly above the work area or so low that its
// caption no longer fits; only the top is changed. With a work area from 0 to 1040 and a caption
// of 17, a top of 1030 becomes 1023.
void CExtMiniDockFrameWnd::OnWindowPosChangedMessage(const WINDOWPOS* pWP)
{
    if (IsResizing() || g_bInVerticalCorrection || pWP == NULL || (pWP->flags & SWP_NOMOVE))
        return;
    CExtControlBar* pBar = GetExtControlBar();
    if (pBar == NULL || !pBar->IsFloating())
        return;
    int b = 0, h = 0, c = 0;
    GetNcMetrics(b, h, c);
    const CRect rcWork(MonitorArea::GetForWnd(this).m_rcWorkArea);
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    int nTop = rcWnd.top;
    if (rcWnd.bottom < rcWork.top)
        nTop = rcWork.top;
    else if (rcWnd.top + c > rcWork.bottom)
        nTop = max((int)rcWork.top, (int)rcWork.bottom - c);
    if (nTop == rcWnd.top)
        return;
    // SetWindowPos sends WM_WINDOWPOSCHANGED again before it returns; the flag stops that nested
    // call at its first test.
    g_bInVerticalCorrection = true;
    SetWindowPos(NULL, rcWnd.left, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    g_bInVerticalCorrection = false;
    pBar->LayoutCaptionButtons();
    PostMessage(WM_NCPAINT);
    DispatchPendingPaintMessages();
}

void CExtMiniDockFrameWnd::OnTimerMessage(UINT_PTR nId)
{
    switch (nId) {
    case kTimerLayoutButtons: {
        // Killed at once, so each SetTimer leads to one layout. Creation, resize steps and
        // settings changes ask for it this way.
        KillTimer(kTimerLayoutButtons);
        if (CExtControlBar* pBar = GetExtControlBar()) {
            if (pBar->IsFixedMode()) {
                CRect rcWnd;
                GetWindowRect(&rcWnd);
                pBar->m_sizeFloated = rcWnd.Size();
            }
            pBar->LayoutCaptionButtons();
        }
        if (IsWindowVisible())
            PostMessage(WM_NCPAINT);
        break;
    }
    case kTimerCloseHover: {
        // The frame gets no mouse message once the cursor has left it, so the position is polled.
        // When the cursor is off the close button, UpdateCaptionHover stops the timer.
        CPoint pt;
        if (::GetCursorPos(&pt))
            UpdateCaptionHover(pt, false);
        break;
    }
    case kTimerCustomizeHover: {
        CExtControlBar* pBar = GetExtControlBar();
        if (pBar == NULL) {
            KillTimer(kTimerCustomizeHover);
            break;
        }
        if (CExtControlBar::GetDraggedBar() == NULL) {
            CPoint pt;
            ::GetCursorPos(&pt);
            if (CaptionButtonHit(pBar, this, pt) == HTCLIENT) {
                PostMessage(WM_NCPAINT);
                SetCaptionButtonHot(pBar, false);
            }
        }
        // The timer lasts only while a button is hot and no bar is being dragged. NcHitTest starts
        // it again at the next hit on a button in customize mode.
        if ((pBar->m_nCaptionState & CExtControlBar::captionButtonHot) == 0 || CExtControlBar::GetDraggedBar() != NULL)
            KillTimer(kTimerCustomizeHover);
        break;
    }
    case kTimerStayOnScreen: {
        KillTimer(kTimerStayOnScreen);
        const CRect rcLimits = GetScreenLimits();
        CRect rcWnd;
        GetWindowRect(&rcWnd);
        // Shrinks first, because an oversized frame could not be placed within the limits by
        // moving alone.
        if (!rcLimits.IsRectEmpty() && (rcLimits.Width() < rcWnd.Width() || rcLimits.Height() < rcWnd.Height())) {
            rcWnd.right = rcWnd.left + min(rcWnd.Width(), rcLimits.Width());
            rcWnd.bottom = rcWnd.top + min(rcWnd.Height(), rcLimits.Height());
            m_bSelfAdjusting = true;
            MoveWindow(&rcWnd, TRUE);
            m_bSelfAdjusting = false;
            PostMessage(WM_NCPAINT);
        }
        // Read again, since the size may just have changed.
        GetWindowRect(&rcWnd);
        CRect rcMoved = rcWnd;
        // Each test is for a frame wholly beyond one side; one that still shows in part stays
        // where it is. With limits from 0 to 1920 a frame at 2000 to 2200 goes to 1720 to 1920.
        if (rcWnd.right <= rcLimits.left)
            rcMoved = CRect(rcLimits.left, rcWnd.top, rcLimits.left + rcWnd.Width(), rcWnd.bottom);
        if (rcWnd.bottom <= rcLimits.top)
            rcMoved = CRect(rcWnd.left, rcLimits.top, rcWnd.right, rcLimits.top + rcWnd.Height());
        if (rcWnd.left >= rcLimits.right)
            rcMoved = CRect(rcLimits.right - rcWnd.Width(), rcWnd.top, rcLimits.right, rcWnd.bottom);
        if (rcWnd.top >= rcLimits.bottom)
            rcMoved = CRect(rcWnd.left, rcLimits.bottom - rcWnd.Height(), rcWnd.right, rcLimits.bottom);
        if (rcMoved != rcWnd) {
            m_bSelfAdjusting = true;
            MoveWindow(&rcMoved, TRUE);
            m_bSelfAdjusting = false;
            PostMessage(WM_NCPAINT);
        }
        break;
    }
    default:
        break;
    }
}

void CExtMiniDockFrameWnd::UpdateCaptionHover(CPoint ptScreen, bool bShowTip)
{
    if (CExtControlBar* pBar = GetExtControlBar()) {
        // Toolkit bars keep their caption-button state themselves; the
        // frame shows the tip of the button under the point.
        CExtBarNcAreaButton* pButton = NULL;
        CExtControlBar::NcButtonsHitTest(pBar, ptScreen, &pButton);
        if (bShowTip && pButton != NULL)
            pButton->ShowTip(pBar->GetTipWindow(), ptScreen);
        return;
    }
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    // The close button rectangle is in window coordinates, so the screen point is moved there
    // first.
    const CPoint ptWnd(ptScreen.x - rcWnd.left, ptScreen.y - rcWnd.top);
    const bool bHot = m_rcCloseButton.PtInRect(ptWnd) != FALSE;
    // Repaints only when the state changes; otherwise each mouse move over the caption would
    // redraw it.
    if (bHot != m_bCloseButtonHot) {
        m_bCloseButtonHot = bHot;
        PostMessage(WM_NCPAINT);
    }
    if (m_bCloseButtonHot)
        SetTimer(kTimerCloseHover, 20, NULL);
    else
        KillTimer(kTimerCloseHover);
}

// Asks the docked bar for its tool and enters the text in this frame's own tip control under id 1,
// in place of the previous one. The result is -1 on every path, so the framework shows no tip of
// its own for the point.
INT_PTR CExtMiniDockFrameWnd::OnToolHitTest(CPoint point, TOOLINFO*) const
{
    CExtMiniDockFrameWnd* pThis = const_cast<CExtMiniDockFrameWnd*>(this);
    CControlBar* pBar = pThis->GetControlBar();
    if (pBar == NULL || !(pBar->m_dwStyle & CBRS_TOOLTIPS) || m_wndToolTip.GetSafeHwnd() == NULL)
        return -1;
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    CPoint ptBar = point;
    ClientToScreen(&ptBar);
    pBar->ScreenToClient(&ptBar);
    const INT_PTR nHit = pBar->OnToolHitTest(ptBar, &ti);
    if (nHit >= 0 && ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK) {
        TOOLINFO tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hWnd;
        tool.uId = 1;
        tool.rect = ti.rect;
        tool.lpszText = ti.lpszText;
        ::SendMessageW(m_wndToolTip.m_hWnd, TTM_DELTOOLW, 0, (LPARAM)&tool);
        ::SendMessageW(m_wndToolTip.m_hWnd, TTM_ADDTOOLW, 0, (LPARAM)&tool);
    }
    // By the framework's convention the text is heap memory that the caller frees. The tip control
    // has its own copy by now, and the callback marker is not a pointer to free.
    if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK)
        ::free(ti.lpszText);
    return -1;
}

BOOL CExtMiniDockFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The tool is added without subclassing, so the tip control learns of mouse messages only
    // through this relay.
    if (m_wndToolTip.GetSafeHwnd() != NULL && pMsg != NULL)
        ::SendMessageW(m_wndToolTip.m_hWnd, TTM_RELAYEVENT, 0, (LPARAM)pMsg);
    return CMiniDockFrameWnd::PreTranslateMessage(pMsg);
}

// The first bar of the floating dock bar (placeholders skipped).
static CControlBar* FirstDockedBar(CDockBar& dockBar)
{
    // Entry 0 is the null row mark that a dock bar's array begins with, so the search starts at 1.
    for (int i = 1; i < dockBar.m_arrBars.GetSize(); i++)
        if (CControlBar* pBar = dockBar.GetDockedControlBar(i))
            return pBar;
    return NULL;
}

void CExtMiniDockFrameWnd::OnNcLButtonDownMessage(UINT nHitTest, CPoint ptScreen)
{
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(m_hWnd);
    if (pSite != NULL && pSite->IsCustomizeMode())
        pSite->DropCurrentSelection();
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    // Swallowed, because the close button lies in the caption and the press would otherwise start
    // a drag below.
    if (m_rcCloseButton.PtInRect(CPoint(ptScreen.x - rcWnd.left, ptScreen.y - rcWnd.top)) && GetExtControlBar() == NULL)
        return;
    CExtControlBar* pBar = GetExtControlBar();
    if (nHitTest == HTCAPTION) {
        ActivateTopParent();
        if (pBar == NULL || !pBar->IsCustomizeMode())
            BringWindowToTop();
        // Such a frame can hold several bars, so its caption moves the whole frame and not one
        // bar; the base does that.
        if (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) {
            CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(ptScreen.x, ptScreen.y));
            return;
        }
        // Without a toolkit bar, or with a fixed bar that does not show its content while dragged,
        // the framework's dock context runs the drag.
        if (pBar == NULL || (pBar->IsFixedMode() && !pBar->IsShowContentWhenDragging())) {
            CControlBar* pFirst = FirstDockedBar(m_wndDockBar);
            if (pFirst != NULL && pFirst->m_pDockContext != NULL)
                pFirst->m_pDockContext->StartDrag(ptScreen);
            return;
        }
        const CRect& rcCaption = pBar->m_rcCaption;
        const int m = min(rcCaption.Width(), rcCaption.Height());
        // The grab offset is the press point in the window less m and m / 2. With m = 17 a press
        // at 60, 12 gives 43, 4.
        pBar->StartDragging(ptScreen, CPoint(ptScreen.x - rcWnd.left - m, ptScreen.y - rcWnd.top - m / 2), CSize(1, 1));
        return;
    }
    if (nHitTest == HTSIZE || nHitTest == HTMINBUTTON || nHitTest == HTMAXBUTTON)
        return;
    if (nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT) {
        ActivateTopParent();
        CControlBar* pFirst = FirstDockedBar(m_wndDockBar);
        if (pFirst == NULL || !pFirst->IsKindOf(RUNTIME_CLASS(CExtControlBar))) {
            CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(ptScreen.x, ptScreen.y));
            return;
        }
        CExtControlBar* pExtFirst = static_cast<CExtControlBar*>(pFirst);
        // A bar that is not fixed is always resized live. A fixed one is only if it shows its
        // content while dragged; the rest go to the framework's dock context.
        if (pExtFirst->IsShowContentWhenDragging() || !pExtFirst->IsFixedMode())
            TrackResize(nHitTest, ptScreen);
        else if (pExtFirst->m_pDockContext != NULL)
            pExtFirst->m_pDockContext->StartResize((int)nHitTest, ptScreen);
        return;
    }
    CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(ptScreen.x, ptScreen.y));
}

void CExtMiniDockFrameWnd::OnNcLButtonUpMessage(UINT nHitTest, CPoint ptScreen)
{
    if (IsResizing()) {
        EndResize();
        return;
    }
    if (CExtControlBar::GetDraggedBar() != NULL)
        return;
    CExtControlBar* pBar = GetExtControlBar();
    // The hot flag comes from the last hit test. Buttons act on release, and the base does not see
    // such a release even when no button takes it.
    if (pBar != NULL && (pBar->m_nCaptionState & CExtControlBar::captionButtonHot) != 0) {
        // The buttons sit in this frame's caption: the first visible one
        // that takes the click at the point (window coordinates) ends it.
        CRect rcWnd;
        GetWindowRect(&rcWnd);
        const CPoint ptWnd(ptScreen.x - rcWnd.left, ptScreen.y - rcWnd.top);
        for (INT i = 0; i < pBar->NcButtonsGetCount(); i++) {
            CExtBarNcAreaButton* pButton = pBar->NcButtonsGetAt(i);
            // Ends at the first taker, so nothing of the bar is used after a click that may have
            // closed it.
            if (pButton->OnQueryVisibility() && pButton->OnNcAreaClicked(ptWnd))
                break;
        }
        return;
    }
    CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONUP, nHitTest, MAKELPARAM(ptScreen.x, ptScreen.y));
}

void CExtMiniDockFrameWnd::OnNcLButtonDblClkMessage(UINT nHitTest, CPoint ptScreen)
{
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    CExtControlBar* pBar = GetExtControlBar();
    if (nHitTest == HTCAPTION && pBar == NULL && m_rcCloseButton.PtInRect(CPoint(ptScreen.x - rcWnd.left, ptScreen.y - rcWnd.top)))
        return;
    if (pBar == NULL) {
        CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONDBLCLK, nHitTest, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    // The same permission rules the hit test, so a bar that may not change its dock state stays
    // where it is.
    if (!pBar->IsDockStateToggleAllowed())
        return;
    // The frame may be gone afterwards.
    pBar->ToggleDocking();
}

void CExtMiniDockFrameWnd::OnNcRButtonDownMessage(UINT nHitTest, CPoint ptScreen)
{
    // A right press ends a running resize and opens no menu. The size reached so far is kept,
    // since nothing goes back to the start rectangle.
    if (IsResizing()) {
        EndResize();
        return;
    }
    CExtControlBar* pBar = GetExtControlBar();
    if (pBar == NULL || nHitTest != HTCAPTION) {
        CMiniDockFrameWnd::WindowProc(WM_NCRBUTTONDOWN, nHitTest, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    pBar->TrackFloatingFrameContextMenu(this);
}

// Runs its own message loop and returns only when the resize is over. The steps and dispatched
// messages can destroy the bar or this frame, so both window handles are kept in locals and tested
// with IsWindow before the objects are used again.
void CExtMiniDockFrameWnd::TrackResize(UINT nHitTest, CPoint pt)
{
    CExtPopupMenuWnd::CloseTrackedMenus();
    CWnd::CancelToolTips();
    CExtControlBar* pBar = GetExtControlBar();
    if (pBar == NULL || !pBar->IsDockStateToggleAllowed())
        return;
    if (pBar->IsFixedMode() && !pBar->IsShowContentWhenDragging()) {
        if (pBar->m_pDockContext != NULL)
            pBar->m_pDockContext->StartResize((int)nHitTest, pt);
        return;
    }
    if (nHitTest < HTLEFT || nHitTest > HTBOTTOMRIGHT)
        return;
    m_ptLastResize = kNoResizePoint;
    m_nResizeGrabX = m_nResizeGrabY = 0;
    m_nResizingHitTest = nHitTest;
    // With this style the framework's layout fits the frame to its bars, which would work against
    // the dragged edge. EndResize puts it back.
    if (!pBar->IsFixedMode())
        ModifyStyle(FWS_SNAPTOBARS, 0);
    BringWindowToTop();
    // With the capture, mouse messages reach this frame even when the cursor is outside it. Losing
    // the capture ends the resize.
    CExtMouseCaptureSink::SetCapture(m_hWnd);
    GetWindowRect(&m_rcResizeStart);
    const HWND hWndBar = pBar->m_hWnd;
    const HWND hWndSelf = m_hWnd;
    pBar->OnRepositionNotify(pBar, 4, true, false);
    // The first step takes the press point only to record the grab offsets; the edges come out
    // where they already are unless a minimum or limit applies.
    ResizeStep(pt);
    if (::IsWindow(hWndBar))
        pBar->OnRepositionNotify(pBar, 4, false, false);
    // A quit met in this loop is remembered and posted again at the end, so the outer loop still
    // gets it after the resize has been wound up.
    bool bQuit = false;
    int nQuitCode = 0;
    // The handle test has to stand before m_nResizingHitTest, because the member belongs to an
    // object that may be gone.
    while (!bQuit && ::IsWindow(hWndSelf) && m_nResizingHitTest != 0) {
        MSG msg;
        if (ExtTakeQuitMessage(nQuitCode)) {
            bQuit = true;
            break;
        }
        if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE))
            ::WaitMessage();
        while (::IsWindow(hWndSelf) && m_nResizingHitTest != 0 && ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            // Messages are only peeked at so far, so a key or command that ends the resize stays
            // in the queue and is handled afterwards.
            if (msg.message == WM_ACTIVATEAPP || (msg.message >= WM_KEYFIRST && msg.message <= 0x108) ||
                msg.message == WM_COMMAND) {
                EndResize();
                break;
            }
            if (msg.message == WM_MOUSEMOVE) {
                // Drains the waiting moves and then uses the cursor's present position, so a slow
                // layout does not trail behind through old points.
                while (::PeekMessageW(&msg, NULL, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
                }
                CPoint ptCursor;
                ::GetCursorPos(&ptCursor);
                ResizeStep(ptCursor);
                if (::IsWindow(hWndBar))
                    pBar->OnRepositionNotify(pBar, 4, false, false);
                continue;
            }
            if (::GetCapture() != hWndSelf) {
                EndResize();
                break;
            }
            if (msg.message == WM_QUIT) {
                ::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE);
                bQuit = true;
                nQuitCode = (int)msg.wParam;
                break;
            }
            // Other messages are dispatched as usual. The button release gets to WindowProc this
            // way, where EndResize clears the hit code and both loops stop.
            if (!ExtPumpOneLoopMessage(nQuitCode)) {
                bQuit = true;
                break;
            }
        }
    }
    // Every way out leaves no resize running and no capture held.
    if (::IsWindow(hWndSelf))
        EndResize();
    else
        g_bInResizeStep = false;
    if (::IsWindow(hWndBar))
        pBar->OnRepositionNotify(pBar, 4, false, true);
    if (bQuit)
        ::PostQuitMessage(nQuitCode);
}

void CExtMiniDockFrameWnd::EndResize()
{
    m_ptLastResize = kNoResizePoint;
    m_nResizeGrabX = m_nResizeGrabY = 0;
    if (m_nResizingHitTest == 0)
        return;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // its handler would call this method again. A zero code also makes repeated calls harmless.
    m_nResizingHitTest = 0;
    if (m_hWnd != NULL && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CExtControlBar* pBar = m_hWnd != NULL ? GetExtControlBar() : NULL;
    if (pBar != NULL && !pBar->IsFixedMode())
        ModifyStyle(0, FWS_SNAPTOBARS);
}

// Places the dragged edges from the cursor, enforces the minimum and then commits in one of two
// ways: a free bar takes the size as it is, while a fixed bar is asked which size it can really
// have. A repeated point does nothing.
void CExtMiniDockFrameWnd::ResizeStep(CPoint pt)
{
    if (g_bInResizeStep || pt == m_ptLastResize || m_hWnd == NULL)
        return;
    CExtControlBar* pBar = GetExtControlBar();
    if (pBar == NULL)
        return;
    // The moves and layouts below send messages that can lead back here. The flag is cleared only
    // at the end, so no return may be added in between.
    g_bInResizeStep = true;
    const UINT nHit = m_nResizingHitTest;
    CRect rcWnd, rcClient;
    GetWindowRect(&rcWnd);
    GetClientRect(&rcClient);
    const bool bFixed = pBar->IsFixedMode();
    if (m_ptLastResize == kNoResizePoint && nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT) {
        // Each grabbed edge keeps its distance from the cursor (toolbars too).
        if (IsLeftEdge(nHit))
            m_nResizeGrabX = rcWnd.left - pt.x;
        if (IsRightEdge(nHit))
            m_nResizeGrabX = rcWnd.right - pt.x;
        if (IsTopEdge(nHit))
            m_nResizeGrabY = rcWnd.top - pt.y;
        if (IsBottomEdge(nHit))
            m_nResizeGrabY = rcWnd.bottom - pt.y;
    }
    m_ptLastResize = pt;
    // A right edge at 300 grabbed at 298 gives an offset of 2, so a cursor at 350 puts the edge at
    // 352.
    int x = pt.x + m_nResizeGrabX;
    int y = pt.y + m_nResizeGrabY;
    int nMinW = max(rcWnd.Width() - rcClient.Width(), pBar->GetMinWidth());
    int nMinH = max(rcWnd.Height() - rcClient.Height(), pBar->GetMinHeight());
    if (!bFixed) {
        // The floating minimum holds before the edges are placed, so that a
        // dragged edge stops at it and the opposite edge stays.
        nMinW = max(nMinW, (int)pBar->GetMinFloatingSize().cx);
        nMinH = max(nMinH, (int)pBar->GetMinFloatingSize().cy);
    }
    UINT nEdges = nHit;
    bool bMirrored = false;
    // A fixed bar is calculated by its right or bottom edge only, so a left or top drag is
    // mirrored. For a frame from 100 to 300 whose left edge is dragged to 80, x becomes 320: the
    // width grows by the same 20, and the frame is moved back further down.
    if (bFixed) {
        if (IsLeftEdge(nEdges) && !IsTopEdge(nEdges) && !IsBottomEdge(nEdges)) {
            nEdges = HTRIGHT;
            x = rcWnd.left + rcWnd.right - x;
            bMirrored = true;
        } else if (IsTopEdge(nEdges)) {
            nEdges = HTBOTTOM;
            y = rcWnd.top + rcWnd.bottom - y;
            bMirrored = true;
        } else if (IsBottomEdge(nEdges)) {
            nEdges = HTBOTTOM;
        }
    }
    CRect rcNew = rcWnd;
    if (IsLeftEdge(nEdges))
        rcNew.left = min(x, (int)rcWnd.right);
    if (IsRightEdge(nEdges))
        rcNew.right = max(x, (int)rcWnd.left);
    if (IsTopEdge(nEdges))
        rcNew.top = min(y, (int)rcWnd.bottom);
    if (IsBottomEdge(nEdges))
        rcNew.bottom = max(y, (int)rcWnd.top);
    // The minimum pushes out the right or bottom edge; when the left or top one is dragged, the
    // frame then slides back. From 100 to 300 with a minimum of 80, a left edge at 250 gives 250
    // to 330 and then 220 to 300.
    if (rcNew.Width() < nMinW)
        rcNew.right = rcNew.left + nMinW;
    if (rcNew.Height() < nMinH)
        rcNew.bottom = rcNew.top + nMinH;
    if (IsLeftEdge(nEdges) && rcNew.right > rcWnd.right)
        rcNew.OffsetRect(rcWnd.right - rcNew.right, 0);
    if (IsTopEdge(nEdges) && rcNew.bottom > rcWnd.bottom)
        rcNew.OffsetRect(0, rcWnd.bottom - rcNew.bottom);
    if (!bFixed) {
        const CSize sizeMinFloat = pBar->GetMinFloatingSize();
        int cx = max(rcNew.Width(), (int)sizeMinFloat.cx);
        int cy = max(rcNew.Height(), (int)sizeMinFloat.cy);
        const CRect rcLimits = GetScreenLimits();
        // Applied after the minimum, so the screen limit wins when the two conflict.
        if (!rcLimits.IsRectEmpty()) {
            cx = min(cx, rcLimits.Width());
            cy = min(cy, rcLimits.Height());
        }
        // Changed by the frame's difference instead of being set, so the gap between the bar's
        // floated size and the frame's size is kept.
        pBar->m_sizeFloated.cx += cx - rcWnd.Width();
        pBar->m_sizeFloated.cy += cy - rcWnd.Height();
        MoveWindow(rcNew.left, rcNew.top, cx, cy, TRUE);
        RecalcLayout(TRUE);
        SetTimer(kTimerLayoutButtons, 1, NULL);
    } else {
        int bx = 0, by = 0, ch = 0;
        GetNcMetrics(bx, by, ch);
        const int nNcW = rcWnd.Width() - rcClient.Width();
        const int nNcH = rcWnd.Height() - rcClient.Height();
        // The bar answers with the size its content takes for the wanted length. A left or right
        // drag gives a width; otherwise LM_LENGTHY marks the length as a height.
        CSize sizeNew;
        if (IsLeftEdge(nEdges) || IsRightEdge(nEdges))
            sizeNew = pBar->CalcDynamicLayout(rcNew.Width() - nNcW, LM_COMMIT | LM_HORZ);
        else
            sizeNew = pBar->CalcDynamicLayout(rcNew.Height() - nNcH - by, LM_COMMIT | LM_LENGTHY | LM_HORZ);
        if (sizeNew != pBar->m_sizeFloated)
            pBar->m_sizeFloated = sizeNew;
        // Built from the bar's answer and not from the cursor, so the frame jumps between the
        // sizes the bar can take.
        CRect rcFrame(rcNew.TopLeft(), CSize(sizeNew.cx + nNcW, sizeNew.cy + nNcH));
        if (bMirrored) {
            // The frame keeps its start edges on the far sides.
            rcFrame.OffsetRect(m_rcResizeStart.right - rcFrame.right, 0);
            if (nHit == HTTOP || IsTopEdge(nHit))
                rcFrame.OffsetRect(0, m_rcResizeStart.bottom - rcFrame.bottom);
            // A new width can also change the bar's height. In a left drag the top stays and the
            // bottom follows.
            if (IsLeftEdge(nHit) && !IsTopEdge(nHit))
                rcFrame.top = rcWnd.top, rcFrame.bottom = rcWnd.top + sizeNew.cy + nNcH;
        }
        pBar->m_ptFloatPos = rcFrame.TopLeft();
        MoveWindow(&rcFrame, TRUE);
        PostMessage(WM_NCPAINT);
        RecalcLayout(TRUE);
        pBar->RedrawWindow(NULL, NULL, 0x385);
    }
    g_bInResizeStep = false;
}

void CExtMiniDockFrameWnd::OnSystemSettingsChanged()
{
    // Border and caption sizes can depend on the settings, so the frame is refreshed before its
    // content is laid out; the buttons follow by timer.
    SetWindowPos(NULL, 0, 0, 0, 0, kRefreshFrameFlags);
    RecalcLayout(TRUE);
    if (GetExtControlBar() != NULL)
        SetTimer(kTimerLayoutButtons, 1, NULL);
}

LRESULT CExtMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts keep the sign: left of or above the primary monitor screen coordinates are
    // negative, and -10 would otherwise read as 65526.
    const CPoint ptMsg((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (message) {
    case WM_NCCALCSIZE:
        OnNcCalcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return NcHitTest(ptMsg);
    case WM_NCPAINT:
        OnNcPaintMessage();
        return 0;
    case WM_PAINT:
        OnPaintMessage();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, because OnPaintMessage fills it; erasing first would
        // flicker.
        return 1;
    case WM_NCACTIVATE: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        if (CExtControlBar* pBar = GetExtControlBar())
            pBar->OnFrameNcActivate(wParam != FALSE);
        if (IsWindowVisible()) {
            // Posted, so the caption is drawn after the activation is over and shows where the
            // focus ended up.
            PostMessage(WM_NCPAINT);
            if (wParam) {
                if (CExtControlBar* pBar = GetExtControlBar())
                    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            }
        }
        return lResult;
    }
    case WM_NCMOUSEMOVE:
        if (!IsResizing()) {
            const LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
            UpdateCaptionHover(ptMsg, true);
            return lResult;
        }
        return 0;
    case WM_NCLBUTTONDOWN:
        OnNcLButtonDownMessage((UINT)wParam, ptMsg);
        return 0;
    case WM_NCLBUTTONUP:
        OnNcLButtonUpMessage((UINT)wParam, ptMsg);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        OnNcLButtonDblClkMessage((UINT)wParam, ptMsg);
        return 0;
    case WM_NCRBUTTONDOWN:
        OnNcRButtonDownMessage((UINT)wParam, ptMsg);
        return 0;
    case WM_MOUSEMOVE:
        // Under capture, moves arrive as client messages, while ResizeStep works in screen
        // coordinates.
        if (IsResizing()) {
            CPoint pt = ptMsg;
            ClientToScreen(&pt);
            ResizeStep(pt);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
        // For the same reason the release that ends a resize comes as WM_LBUTTONUP and not as the
        // non-client message.
        if (IsResizing()) {
            EndResize();
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture; if it is this frame, the resize goes on.
        if (IsResizing() && (HWND)lParam != m_hWnd) {
            EndResize();
            return 0;
        }
        break;
    case WM_CANCELMODE: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        CExtPopupMenuWnd::CloseTrackedMenus();
        CWnd::CancelToolTips();
        EndResize();
        return lResult;
    }
    case WM_TIMER:
        // Only the frame's own timers are taken; others go on to the base.
        if (wParam == kTimerLayoutButtons || wParam == kTimerCloseHover || wParam == kTimerCustomizeHover ||
            wParam == kTimerStayOnScreen) {
            OnTimerMessage(wParam);
            return 0;
        }
        break;
    case WM_SIZE:
        OnSizeMessage((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_WINDOWPOSCHANGING: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        RemoveDecorationStyles();
        return lResult;
    }
    case WM_WINDOWPOSCHANGED: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        OnWindowPosChangedMessage(reinterpret_cast<const WINDOWPOS*>(lParam));
        return lResult;
    }
    case WM_GETMINMAXINFO: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        MINMAXINFO* pMMI = reinterpret_cast<MINMAXINFO*>(lParam);
        const CRect rcWork(MonitorArea::GetForWnd(this).m_rcWorkArea);
        // Lowers the largest size to the monitor's work area but does not raise it. An empty work
        // area is ignored, as it would allow no size at all.
        if (pMMI != NULL && !rcWork.IsRectEmpty()) {
            pMMI->ptMaxTrackSize.x = min(pMMI->ptMaxTrackSize.x, (LONG)rcWork.Width());
            pMMI->ptMaxTrackSize.y = min(pMMI->ptMaxTrackSize.y, (LONG)rcWork.Height());
        }
        return lResult;
    }
    case WM_THEMECHANGED: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        // The holder hears of the change before the frame measures itself again, so the new
        // metrics come from an informed holder.
        g_PaintManagerHolder.OnThemeChanged(this, wParam, lParam);
        OnSystemSettingsChanged();
        return lResult;
    }
    case WM_SETTINGCHANGE: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        OnSystemSettingsChanged();
        return lResult;
    }
    case WM_DISPLAYCHANGE:
    case WM_SYSCOLORCHANGE: {
        if (message == WM_DISPLAYCHANGE)
            CExtSystemColors::OnDisplayChange();
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        Invalidate(TRUE);
        return lResult;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        if (pDC == NULL)
            return 1;
        if (lParam & PRF_NONCLIENT)
            PaintNcArea(*pDC);
        if (lParam & PRF_CLIENT) {
            CRect rcWnd, rcClient;
            GetWindowRect(&rcWnd);
            GetClientRect(&rcClient);
            ClientToScreen(&rcClient);
            const int nSaved = pDC->SaveDC();
            // When the non-client area is printed too, the DC's origin is the window's corner, so
            // the children move by the client offset, 3 and 20 with the fallback sizes. Otherwise
            // the client area starts at the origin.
            if (lParam & PRF_NONCLIENT)
                pDC->OffsetViewportOrg(rcClient.left - rcWnd.left, rcClient.top - rcWnd.top);
            PrintChildWindows(m_hWnd, pDC->GetSafeHdc(), lParam);
            pDC->RestoreDC(nSaved);
        }
        return 1;
    }
    default:
        break;
    }
    return CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
}

// Collects into pFound across nested dock bars, so the outermost caller must pass it in as null.
// True means that one visible toolkit bar was found; false covers both none and a second one.
bool CExtControlBar::FindSingleVisibleBarInDockBar(CDockBar* pDockBar, CExtControlBar*& pFound)
{
    if (pDockBar == NULL)
        return pFound != NULL;
    for (INT_PTR i = 0; i < pDockBar->m_arrBars.GetSize(); i++) {
        void* pEntry = pDockBar->m_arrBars[i];
        // The array also holds null row marks and placeholders, which are control ids in place of
        // pointers and must not be cast to a bar.
        if (pEntry == NULL || CDockBar::IsPlaceHolder(pEntry))
            continue;
        CControlBar* pBar = static_cast<CControlBar*>(pEntry);
        if (pBar->GetSafeHwnd() == NULL || !pBar->IsVisible() || !pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)))
            continue;
        CExtControlBar* pExtBar = static_cast<CExtControlBar*>(pBar);
        if (IsKindOfName(pExtBar, "CExtDynControlBar")) {
            // Containers arrive with their own dock bar; their bars count.
            CWnd* pInner = CWnd::FromHandlePermanent(::GetWindow(pExtBar->m_hWnd, GW_CHILD));
            if (pInner != NULL && pInner->IsKindOf(RUNTIME_CLASS(CDockBar)) &&
                !FindSingleVisibleBarInDockBar(static_cast<CDockBar*>(pInner), pFound))
                return false;
            continue;
        }
        // Meeting the same bar twice does not count as a second one.
        if (pFound != NULL && pFound != pExtBar)
            return false;
        pFound = pExtBar;
    }
    return pFound != NULL;
}

// Works in two passes: it first collects the mini frames that hold this frame's bars and then lays
// them out. A layout during the walk could change the list being walked.
void CExtControlBar::RedrawFloatingFrames(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    CArray<CFrameWnd*, CFrameWnd*> arrFrames;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->m_pDockSite == NULL || pBar->IsDockBar())
            continue;
        CFrameWnd* pParentFrame = pBar->GetParentFrame();
        if (pParentFrame == NULL || pParentFrame == pFrame || !pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            continue;
        // Several bars can float in one mini frame; this search enters it once, so it is not
        // redrawn for each bar.
        bool bKnown = false;
        for (INT_PTR i = 0; i < arrFrames.GetSize() && !bKnown; i++)
            bKnown = arrFrames[i] == pParentFrame;
        if (!bKnown)
            arrFrames.Add(pParentFrame);
    }
    for (INT_PTR i = 0; i < arrFrames.GetSize(); i++) {
        arrFrames[i]->RecalcLayout(TRUE);
        arrFrames[i]->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
}
