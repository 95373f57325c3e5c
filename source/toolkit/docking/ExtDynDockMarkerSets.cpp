// Building the two marker sets of a drag: the frame-edge arrows around the
// frame's layout area, and the cross over the target under the cursor
// (a floating pane, a docked pane or container, or the view), rebuilt
// whenever that target changes.
#include "ExtDynDockMarkerWnd.h"

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"
#include "ExtControlBar.h"
#include "ExtDockBar.h"
#include "ExtDynControlBar.h"
#include "ExtDynTabControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerDockMarkers.h"
#include "ExtPaintManagerHolder.h"
#include "afxpriv.h"
#include "afxres.h"

namespace {

// The style the marker sets are built in: the bars' override, else the
// paint manager's answer.
int MarkerStyleFor(CExtPaintManager* pPM)
{
    if (CExtControlBar::g_nDockMarkerStyleOverride >= 0)
        return CExtControlBar::g_nDockMarkerStyleOverride;
    return pPM != NULL ? pPM->GetDockMarkerStyle() : 0;
}

// The window a bar under the cursor stands for as a target: its tabbed
// container, itself, or the pane found inside a container (null: none).
HWND TargetOfBar(CExtControlBar* pBar, CPoint pt)
{
    if (CExtControlBar* pTabs = pBar->GetTabbedContainer())
        return pTabs->GetSafeHwnd();
    CExtDynControlBar* pContainer = DYNAMIC_DOWNCAST(CExtDynControlBar, pBar);
    if (pContainer == NULL || pContainer->IsKindOf(RUNTIME_CLASS(CExtDynTabControlBar)))
        return pBar->GetSafeHwnd();
    CExtControlBar* pFound = pContainer->FindBarAtPoint(pt);
    return pFound != NULL ? pFound->GetSafeHwnd() : NULL;
}

bool IsSkippedAsTarget(CExtControlBar* pBar)
{
    return pBar->IsFixedMode() || pBar->IsFixedDockStyle();
}

// Floating panes of the frame under the cursor come first.
bool FindFloatingTarget(CFrameWnd* pFrame, CExtControlBar* pDragged, CPoint pt, HWND& hWndTarget)
{
    CFrameWnd* pDraggedFrame = pDragged->GetParentFrame();
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pControlBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (pControlBar == NULL || pControlBar == pDragged || pControlBar->IsDockBar())
            continue;
        CExtControlBar* pBar = DYNAMIC_DOWNCAST(CExtControlBar, pControlBar);
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || IsSkippedAsTarget(pBar) || !pBar->IsWindowVisible())
            continue;
        CFrameWnd* pBarFrame = pBar->GetParentFrame();
        if (pBarFrame == NULL || pBarFrame == pFrame || !pBarFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) ||
            !pBarFrame->IsWindowVisible() || pBarFrame == pDraggedFrame)
            continue;
        CRect rcFrame, rcBar;
        pBarFrame->GetWindowRect(&rcFrame);
        pBar->GetWindowRect(&rcBar);
        if (!rcFrame.PtInRect(pt) || !rcBar.PtInRect(pt))
            continue;
        const HWND hWnd = TargetOfBar(pBar, pt);
        if (hWnd == NULL)
            continue;
        hWndTarget = hWnd;
        return true;
    }
    return false;
}

// The frame's children from the top of the z-order: the view, or a pane of
// an inner ring.
HWND FindDockedTarget(CFrameWnd* pFrame, CPoint pt)
{
    const HWND hWndCurrent = CExtDynDockMarkerWnd::GetCurrentTarget();
    for (HWND hChild = ::GetTopWindow(pFrame->m_hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild))
            continue;
        CRect rc;
        ::GetWindowRect(hChild, &rc);
        if (!rc.PtInRect(pt))
            continue;
        if (::GetDlgCtrlID(hChild) == AFX_IDW_PANE_FIRST)
            return hChild;
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild == NULL)
            return NULL;
        if (hChild == hWndCurrent)
            return hWndCurrent;
        // Panes docked by the frame sit in its outer dock bars too, so
        // those are searched like the inner rings.
        CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pChild);
        if (pDockBar == NULL)
            return NULL;
        for (HWND hInner = ::GetWindow(hChild, GW_CHILD); hInner != NULL; hInner = ::GetWindow(hInner, GW_HWNDNEXT)) {
            if ((::GetWindowLongPtrW(hInner, GWL_STYLE) & WS_VISIBLE) == 0)
                continue;
            CRect rcInner;
            ::GetWindowRect(hInner, &rcInner);
            if (!rcInner.PtInRect(pt))
                continue;
            CWnd* pInner = CWnd::FromHandlePermanent(hInner);
            if (pInner == NULL)
                return NULL;
            if (hInner == hWndCurrent)
                return hWndCurrent;
            CExtControlBar* pBar = DYNAMIC_DOWNCAST(CExtControlBar, pInner);
            if (pBar == NULL || IsSkippedAsTarget(pBar))
                continue;
            if (const HWND hWnd = TargetOfBar(pBar, pt))
                return hWnd;
        }
        return NULL;
    }
    return NULL;
}

// A bar the dragged bar can neither tab with nor dock beside (both ways)
// gets no markers.
bool AcceptsDraggedBar(CExtControlBar* pTarget, CExtControlBar* pDragged)
{
    if (pTarget->CanTabWith(pDragged) && pDragged->CanTabWith(pTarget))
        return true;
    return pTarget->CanDockBeside(pDragged) && pDragged->CanDockBeside(pTarget);
}

} // namespace

void CExtDynDockMarkerWnd::CreateFrameEdgeMarkers(CFrameWnd* pFrame, bool bShow, CExtPaintManager* pPM)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    if (pPM == NULL)
        pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM == NULL)
        return;
    CRect R;
    pFrame->GetClientRect(&R);
    // Every child that takes room outside the inner rings takes it out of R.
    for (HWND hChild = ::GetTopWindow(pFrame->m_hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hChild) == AFX_IDW_PANE_FIRST)
            continue;
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild == NULL)
            continue;
        if (CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pChild))
            if (pDockBar->GetCircleNo() != 0)
                break;
        CRect rcParam = R;
        CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA data(1, pFrame, 0, 0xFFFF, AFX_IDW_PANE_FIRST, &rcParam,
                                                               &R, false);
        pChild->SendMessage(CExtControlBar::g_nMsgQueryRepositionCalcEffect, (WPARAM)&data, 0);
        if (data.IsExcludedFromCalc())
            continue;
        AFX_SIZEPARENTPARAMS layout = {};
        layout.hDWP = NULL;
        layout.rect = R;
        pChild->SendMessage(WM_SIZEPARENT, 0, (LPARAM)&layout);
        R = layout.rect;
    }
    pFrame->ClientToScreen(&R);
    const int nStyle = MarkerStyleFor(pPM);
    DestroyAllMarkers(FrameEdgeSet(), true);
    if (GetSharedOwner(true) == NULL)
        return;
    pPM->CreateDockMarkerWindows(true, dockMarkerEdgeArrows, R, FrameEdgeSet(), nStyle, GetSharedOwner(false));
    ShowMarkers(FrameEdgeSet(), bShow, false);
}

void CExtDynDockMarkerWnd::UpdateTargetMarkers(CFrameWnd* pFrame, bool bShow, CExtPaintManager* pPM)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    if (pPM == NULL)
        pPM = g_PaintManagerHolder.GetPaintManager();
    HWND hWndNew = NULL;
    CPoint pt;
    if (::GetCursorPos(&pt)) {
        CExtControlBar* pDragged = CExtControlBar::GetDraggedBar();
        if (pDragged == NULL || FromHandleIfMarker(::WindowFromPoint(pt)) != NULL)
            return;
        if (!FindFloatingTarget(pFrame, pDragged, pt, hWndNew))
            hWndNew = FindDockedTarget(pFrame, pt);
    }
    if (GetCurrentTarget() != NULL && !::IsWindow(GetCurrentTarget()))
        SetCurrentTarget(NULL);
    if (hWndNew == GetCurrentTarget()) {
        if (hWndNew == NULL)
            DestroyAllMarkers(TargetSet(), true);
        return;
    }
    DestroyAllMarkers(TargetSet(), true);
    CExtControlBar* pTargetBar = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(hWndNew));
    if (pTargetBar != NULL && !IsSkippedAsTarget(pTargetBar)) {
        CExtControlBar* pDragged = CExtControlBar::GetDraggedBar();
        if (pDragged == NULL || !AcceptsDraggedBar(pTargetBar, pDragged)) {
            SetCurrentTarget(NULL);
            return;
        }
    }
    SetCurrentTarget(hWndNew);
    if (hWndNew == NULL || pPM == NULL)
        return;
    CRect R;
    ::GetWindowRect(hWndNew, &R);
    if (GetSharedOwner(true) == NULL)
        return;
    pPM->CreateDockMarkerWindows(false, pTargetBar != NULL ? dockMarkerCompassWithTabs : dockMarkerCompass, R,
                                 TargetSet(), MarkerStyleFor(pPM), GetSharedOwner(false));
    for (INT_PTR i = 0; i < TargetSet().GetSize(); ++i)
        if (TargetSet()[i] != NULL)
            TargetSet()[i]->SetTargetHwnd(hWndNew);
    ShowMarkers(TargetSet(), bShow, true);
}
