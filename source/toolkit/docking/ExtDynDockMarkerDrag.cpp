/*
 * Connects a pane drag with the dock markers: the marker under the pointer becomes a dragging
 * state, and that state decides which markers are moved, shown, hidden or hovered.
 * ExtCalcMarkerDraggingState writes the kind and target, and ExtUpdateDragMarkers acts on the
 * kind. The range tests on kinds depend on the order of the State enumerators.
 */
#include "ExtDynDockMarkerDrag.h"

#include "ExtDynDockMarkerWnd.h"
#include "ExtDynTabControlBar.h"

namespace {
typedef CExtControlBar::InternalDraggingState_t State;

// Prefers the dock site, since a floating pane's parent frame is only its mini frame.
CFrameWnd* DockingFrameOf(CExtControlBar* pBar)
{
    if (pBar == NULL)
        return NULL;
    return pBar->m_pDockSite != NULL ? pBar->m_pDockSite : pBar->GetParentFrame();
}

bool IsMarkerStyle() { return CExtControlBar::GetDockMarkerStyle() >= 1; }

CExtDynDockMarkerWnd* MarkerAtCursor()
{
    CPoint pt;
    if (!::GetCursorPos(&pt))
        return NULL;
    return CExtDynDockMarkerWnd::FromHandleIfMarker(::WindowFromPoint(pt));
}
} // namespace

// False with bRefused untouched means no usable marker is at the point, so the caller must
// initialise the flag. A refusal also answers false, but sets bRefused and turns the kind into
// kindFloat.
bool ExtCalcMarkerDraggingState(State& state, CPoint ptScreen, bool& bRefused)
{
    CExtDynDockMarkerWnd* pMarker = CExtDynDockMarkerWnd::FromHandleIfMarker(::WindowFromPoint(ptScreen));
    if (pMarker == NULL || !pMarker->IsHitTestable())
        return false;
    CExtControlBar* pBar = state.m_pExtBarSrc;
    int nKind = pMarker->GetDraggingKind();
    const HWND hWndTarget = pMarker->GetTargetHwnd();
    if (hWndTarget != NULL && !::IsWindow(hWndTarget)) {
        state.m_nKind = State::kindFloat;
        bRefused = true;
        return false;
    }
    CExtControlBar* pTarget = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(hWndTarget));
    if (nKind == State::kindMarkerTab) {
        CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, pTarget);
        // A tab container with a visible strip takes the pane as a tab, and only the dragged pane
        // is asked. With a hidden strip the kind stays kindMarkerTab; other targets need the
        // consent of both sides.
        if (pTabs != NULL && pBar->CanTabWith(pTabs)) {
            CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
            if (pStrip != NULL && pStrip->GetSafeHwnd() != NULL && pStrip->IsWindowVisible()) {
                nKind = State::kindMarkerTabContainer;
                CRect rcStrip;
                pStrip->GetWindowRect(&rcStrip);
                state.SetTarget(pTabs);
                // A point just inside the strip's left end, at mid-height, picks the index: a
                // strip from (100, 50) to (400, 70) gives (102, 60).
                state.SetTabIndexAtPoint(CPoint(rcStrip.left + 2, rcStrip.CenterPoint().y));
            }
        } else if (pTarget == NULL || !pTarget->CanTabWith(pBar) || !pBar->CanTabWith(pTarget)) {
            state.m_nKind = State::kindFloat;
            bRefused = true;
            return false;
        }
    } else if (nKind >= State::kindMarkerBarTop && nKind <= State::kindMarkerBarRight) {
        if (pTarget == NULL || !pTarget->CanDockBeside(pBar) || !pBar->CanDockBeside(pTarget)) {
            state.m_nKind = State::kindFloat;
            bRefused = true;
            return false;
        }
    }
    if (nKind == State::kindFloat)
        return false;
    state.m_nKind = nKind;
    // Kinds outside this range leave the target alone; the tab container case has set its own
    // above.
    if (nKind >= State::kindMarkerBarTop && nKind <= State::kindMarkerTab)
        state.SetTarget(pTarget);
    return true;
}

void ExtCreateDragMarkers(CExtControlBar* pBar)
{
    CFrameWnd* pFrame = DockingFrameOf(pBar);
    CExtDynDockMarkerWnd::CreateFrameEdgeMarkers(pFrame, false);
    CExtDynDockMarkerWnd::UpdateTargetMarkers(pFrame, false);
}

// When docking is barred and the state is unchanged, all markers are hidden whatever the style.
void ExtUpdateDragMarkers(CExtControlBar* pBar, const State& state, bool bNoDock, bool bSameState)
{
    const bool bMarkers = IsMarkerStyle();
    const bool bTabKind = state.m_nKind >= State::kindTabContainerCaption && state.m_nKind <= State::kindMarkerTabContainer;
    if (bSameState && bNoDock) {
        CExtDynDockMarkerWnd::ShowAllMarkers(false);
        return;
    }
    if (bTabKind) {
        if (bMarkers)
            CExtDynDockMarkerWnd::UnhoverAll(false);
        // For kindMarkerTabContainer the markers stay, because the drop was chosen through one of
        // them.
        if (state.m_nKind != State::kindMarkerTabContainer)
            CExtDynDockMarkerWnd::ShowAllMarkers(false);
        return;
    }
    if (!bMarkers || pBar->IsFixedMode())
        return;
    // On the change to a centre-marker drop the markers are left as they are.
    if (!bSameState && state.m_nKind == State::kindMarkerTab)
        return;
    CExtDynDockMarkerWnd::UpdateTargetMarkers(DockingFrameOf(pBar), false);
    if (!bNoDock)
        CExtDynDockMarkerWnd::ShowAllMarkers(true);
}

void ExtHighlightMarkerAtCursor(int nKind)
{
    CExtDynDockMarkerWnd* pMarker = MarkerAtCursor();
    // The kinds must agree, so a marker whose drop was refused, and became kindFloat, is not
    // hovered.
    if (pMarker != NULL && pMarker->IsHitTestable() && pMarker->GetDraggingKind() == nKind)
        pMarker->SetHovered(true);
}
