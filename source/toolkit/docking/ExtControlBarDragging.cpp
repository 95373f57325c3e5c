// Dragging a control bar with the mouse and the docking operations a drag
// ends in: floating at a point, docking beside a bar, into a ring of a frame
// side, the docked/floating toggle, and the generic drag detection.
#include <algorithm>

#include "AfxMiniFrame.h"
#include "AfxWinThread.h"
#include "ExtControlBarDraggingState.h"
#include "ExtControlBarGlobals.h"
#include "ExtControlBarTrackedArea.h"
#include "ExtCustomize.h"
#include "ExtDWM.h"
#include "ExtDockBar.h"
#include "ExtDockSides.h"
#include "ExtDynDockMarkerDrag.h"
#include "ExtDynDockMarkerWnd.h"
#include "ExtDynTabControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtModalLoopPump.h"
#include "ExtPopupMenuWnd.h"
#include "afxres.h"
using std::max;
using std::min;

namespace {
// The modal loop in StartDragging catches this timer itself and turns each tick into a posted
// WM_MOUSEMOVE at the cursor. A resting mouse therefore still reaches DragTrackingStep, which
// drops the tick when the point has not changed. StopDragging, AbandonDrag and
// ClearDraggingStatesOf kill it by the same id.
const UINT_PTR kDragTimerId = 4100;
const UINT kDragTimerPeriod = 50;
const UINT kDragPromptId = 30057;
// Depth in pixels of the sensitive bands along a target bar's edges, used by CalcBesideTarget.
// CalcEdgeTarget takes the same value as the distance outside the frame window beyond which edges
// are not looked at.
const int kZone = 32;
// Works together with kFrameEdgeInflate: the band starts 12 pixels outside the inner edge and is
// 16 deep, so 4 pixels of it lie inside. With an inner top edge at 100 it covers y 88 to 103.
const int kFrameEdgeBand = 16;
const int kClientEdgeBand = 12;
const int kFrameEdgeInflate = 12;

// True while a drag step runs: the timers a step dispatches must not run a
// step of their own.
bool g_bDragStepGuard = false;

// The upper bound 0x108 is the one StartDragging uses to flush old keys from the queue. Keep the
// two in step, or a key that survives the flush could cancel the drag at once.
bool IsKeyboardMessage(UINT nMsg) { return nMsg >= WM_KEYFIRST && nMsg <= 0x108; }
bool IsMouseMessage(UINT nMsg)
{
    // Client and non-client messages form two separate number ranges, so both are tested. The
    // second range ends at the middle button, which leaves the non-client X button messages out.
    return (nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST) || (nMsg >= WM_NCMOUSEMOVE && nMsg <= WM_NCMBUTTONDBLCLK);
}
bool IsCtrlDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Gives the frame a bar docks into, which for a floating bar is still its dock site and not the
// mini frame around it. The parent frame is the fallback for a bar without a dock site. The result
// may be NULL and callers test it.
CFrameWnd* DockingFrameOf(CExtControlBar* pBar)
{
    if (pBar == NULL)
        return NULL;
    if (pBar->m_pDockSite != NULL)
        return pBar->m_pDockSite;
    return pBar->GetParentFrame();
}

// The idle layout flags of a frame: layout and notify at the next idle pass.
void SetFrameIdleLayout(CFrameWnd* pFrame)
{
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->m_nIdleFlags |= 0x0C;
}

// A mini frame is laid out at once, while another frame only gets its idle flags set, so several
// requests in one operation merge into a single later layout. NULL and a frame without a window
// are accepted.
void RecalcFrameNowOrLater(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pFrame->RecalcLayout(TRUE);
    else
        SetFrameIdleLayout(pFrame);
}

// The dock bar of the frame for the side id (0xE81B-0xE81E).
CExtDockBar* OuterDockBar(CFrameWnd* pFrame, UINT nSideID)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return NULL;
    // The frame may own an ordinary dock bar under this id, so the class is checked before the
    // cast. Callers get NULL in that case, the same as for a missing bar.
    CControlBar* pBar = pFrame->GetControlBar(nSideID);
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtDockBar)) ? static_cast<CExtDockBar*>(pBar) : NULL;
}

// The innermost dock bar of the side's ring chain.
CExtDockBar* InnermostDockBar(CExtDockBar* pOuter)
{
    CExtDockBar* pDockBar = pOuter;
    // Follows the chain inwards until a ring has no inner neighbour. A side with a single ring
    // returns the outer bar itself, and NULL in gives NULL out.
    while (pDockBar != NULL && pDockBar->GetInnerRing() != NULL)
        pDockBar = pDockBar->GetInnerRing();
    return pDockBar;
}

// The array also contains NULL entries, which MFC uses as row breaks, so its size alone says
// nothing about content. The test is for non-NULL only, so a place holder id stored in the array
// counts as content too.
bool DockBarHoldsAnything(CDockBar* pDockBar)
{
    if (pDockBar == NULL)
        return false;
    for (INT_PTR i = 0; i < pDockBar->m_arrBars.GetSize(); i++)
        if (pDockBar->m_arrBars[i] != NULL)
            return true;
    return false;
}

// The length of a docked bar along its row.
LONG& RowLengthOf(CExtControlBar* pBar, bool bHorz) { return bHorz ? pBar->m_sizeDockedH.cx : pBar->m_sizeDockedV.cy; }

// Despite the name a floating bar passes as well; CalcBesideTarget separates floating from docked
// ones afterwards. Hidden bars, fixed bars and bars minimized in their row are no targets.
bool IsResizableDockedTarget(CExtControlBar* pBar)
{
    return pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->IsWindowVisible() && !pBar->IsFixedMode() &&
           !pBar->IsMinimizedInRow();
}
}  // namespace

// The state that was last drawn or applied. DragTrackingStep compares the new state with it and
// uses it to erase the old outline, and GetDraggedBar takes a non-empty one as the sign that a
// drag is running.
CExtControlBar::InternalDraggingState_t& ExtDraggingShownState() { return g_ExtDraggingState[0]; }
// The state calculated for the current cursor position. It is copied into the shown state at the
// end of a step in which the two differ.
CExtControlBar::InternalDraggingState_t& ExtDraggingNewState() { return g_ExtDraggingState[1]; }

// ---- the state record ----

CExtControlBar::InternalDraggingState_t& CExtControlBar::InternalDraggingState_t::operator=(
    const InternalDraggingState_t& other)
{
    m_nFlags = other.m_nFlags;
    m_nKind = other.m_nKind;
    m_nFixedAxis = other.m_nFixedAxis;
    m_nCircleNo = other.m_nCircleNo;
    m_rcTrack = other.m_rcTrack;
    m_pExtBarSrc = other.m_pExtBarSrc;
    m_pExtBarDst = other.m_pExtBarDst;
    m_nTabIndex = other.m_nTabIndex;
    return *this;
}

// Decides whether a step has anything to redraw. The track rectangle takes part, so a floating
// outline that follows the cursor counts as a change, while m_nFixedAxis is copied by the
// assignment but not compared here.
bool CExtControlBar::InternalDraggingState_t::operator==(const InternalDraggingState_t& other) const
{
    return IsEmpty() == other.IsEmpty() && m_nKind == other.m_nKind && m_nCircleNo == other.m_nCircleNo &&
           m_rcTrack == other.m_rcTrack && m_pExtBarSrc == other.m_pExtBarSrc && m_pExtBarDst == other.m_pExtBarDst &&
           IsSplit() == other.IsSplit() && m_nTabIndex == other.m_nTabIndex;
}

void CExtControlBar::InternalDraggingState_t::SetEmpty(bool bEmpty)
{
    if (bEmpty)
        m_nFlags |= flagEmpty;
    else
        m_nFlags &= ~flagEmpty;
}

void CExtControlBar::InternalDraggingState_t::SetSplit(bool bSplit)
{
    if (bSplit)
        m_nFlags |= flagSplit;
    else
        m_nFlags &= ~flagSplit;
}

// Hands back the former target; the second parameter has no effect. The pointer is borrowed, so
// ClearDraggingStatesOf has to remove it from both states when the bar can no longer be a target.
CExtControlBar* CExtControlBar::InternalDraggingState_t::SetTarget(CExtControlBar* pBar, bool)
{
    CExtControlBar* pOld = m_pExtBarDst;
    m_pExtBarDst = pBar;
    return pOld;
}

void CExtControlBar::InternalDraggingState_t::SetTabIndexAtPoint(CPoint pt)
{
    // The index stays -1 unless the target is a tabbed container whose strip has a window. The
    // target therefore has to be set before this call.
    m_nTabIndex = -1;
    CExtDynTabControlBar* pContainer = DYNAMIC_DOWNCAST(CExtDynTabControlBar, m_pExtBarDst);
    CExtDynTabWnd* pStrip = pContainer != NULL ? pContainer->GetTabWndIfAny() : NULL;
    if (pStrip != NULL && pStrip->GetSafeHwnd() != NULL)
        m_nTabIndex = pStrip->HitTestScreenPoint(pt);
}

// Places the floating rectangle so that the spot where the bar was grabbed stays under the cursor.
// It needs m_pExtBarSrc to be set, and uses the real mini frame size for a floating bar and the
// remembered floating size for a docked one.
void CExtControlBar::InternalDraggingState_t::CalcFloatingRect(CPoint pt)
{
    CExtControlBar* pBar = m_pExtBarSrc;
    const CRect& rcCaption = pBar->m_rcCaption;
    // The smaller side is the caption's thickness whether the caption lies along the top or down
    // the side.
    const int m = min(rcCaption.Width(), rcCaption.Height());
    if (pBar->IsFloating()) {
        CFrameWnd* pMiniFrame = pBar->GetParentFrame();
        CRect rcFrame;
        pMiniFrame->GetWindowRect(&rcFrame);
        // Example: with a thickness of 20, a grab offset of (30, 5) and the cursor at (500, 300),
        // the frame starts at (450, 285). FollowCursorFloating uses the same formula for fixed
        // bars, so a change belongs in both places.
        const CPoint ptOrigin(pt.x - pBar->m_ptGrabOffsetFloating.x - m, pt.y - pBar->m_ptGrabOffsetFloating.y - m / 2);
        m_rcTrack = CRect(ptOrigin, rcFrame.Size());
    } else {
        m_rcTrack = CRect(CPoint(pt.x - pBar->m_ptGrabOffsetFloating.x, pt.y - pBar->m_ptGrabOffsetFloating.y), pBar->m_sizeFloated);
    }
}

// Works out what releasing the button at this point would do. Fixed bars go their own way; for the
// others a docking marker comes first, then tabbing or docking at a floating bar, then the frame
// and client edges, then docked bars. What finds no place ends as kindFloat with a floating
// rectangle.
void CExtControlBar::InternalDraggingState_t::CalcDraggingState(CPoint pt, bool bNoDock)
{
    CExtControlBar* pBar = m_pExtBarSrc;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    // For a fixed bar the calculation itself moves or docks the bar, so calling this has side
    // effects there. Resizable bars get a description of the result, which ApplyDraggingState
    // carries out.
    if (pBar->IsFixedMode()) {
        CalcFixedBarDraggingState(pt, bNoDock);
        return;
    }
    const bool bClassic = CExtControlBar::GetDockMarkerStyle() < 1;
    if (pBar->IsShowContentWhenDragging() && pBar->IsDocked() && bClassic) {
        CWnd* pDockBar = pBar->GetParent();
        CRect rcDockBar;
        if (pDockBar != NULL) {
            pDockBar->GetWindowRect(&rcDockBar);
            if (rcDockBar.PtInRect(pt))
                return;
        }
    }
    // The record is reused from step to step, so the fields are reset here. Without this a target
    // or tab index from the last cursor position could survive into a result that no longer has
    // one.
    m_rcTrack.SetRectEmpty();
    m_nKind = kindFloat;
    m_nCircleNo = 0;
    m_nTabIndex = -1;
    SetTarget(NULL);
    SetSplit(false);
    bool bRefused = false;
    // In the classic style the real mini frame stays put while an outline moves. As long as the
    // cursor is still over that frame, docking is refused, so a small movement does not dock the
    // bar into something lying beneath its own window.
    if (bClassic && !bNoDock && pBar->IsFloating() && !pBar->IsShowContentWhenDragging()) {
        CFrameWnd* pMiniFrame = pBar->GetParentFrame();
        CRect rcMini;
        if (pMiniFrame != NULL) {
            pMiniFrame->GetWindowRect(&rcMini);
            if (rcMini.PtInRect(pt))
                bRefused = true;
        }
    }
    // A marker under the cursor decides for a floating bar.
    if (!bClassic && !bNoDock && pBar->IsFloating() && ExtCalcMarkerDraggingState(*this, pt, bRefused))
        return;
    // Floating bars are tried before the frame because they lie above it. Edges come before docked
    // bars since their narrow bands overlap the bars docked there and could not be reached
    // otherwise. A refusal in the first search stops the later ones.
    if (!IsCtrlDown() && !bRefused && !bNoDock) {
        if (pBar->IsTabbedDockingAllowed())
            CalcBesideTarget(pt, true, bRefused);
        if (m_nKind == kindFloat && !bRefused) {
            bool bDone = false;
            CalcEdgeTarget(pt, bDone);
            if (!bDone && m_nKind == kindFloat && !bRefused)
                CalcBesideTarget(pt, false, bRefused);
        }
    }
    // With docking markers, closeness to a bar or an edge counts just for the tab kinds. Other
    // places are reached through a marker, so what the searches found for them is turned back into
    // floating.
    if (!bClassic && m_nKind != kindFloat && !IsTabKind())
        m_nKind = kindFloat;
    // Clearing the target here covers the searches that give up half way, such as a refused
    // floating bar, which leaves its target set. Drawing and applying can then rely on a floating
    // state having no target.
    if (m_nKind == kindFloat) {
        SetTarget(NULL);
        SetSplit(false);
        m_nCircleNo = 0;
        CalcFloatingRect(pt);
    }
}

// Looks for a bar under the cursor and picks the tab or side position by the zone the cursor is
// in. bFloatingTargets selects whether floating or docked bars are searched. CalcDraggingState
// reads m_nKind and bRefused afterwards and ignores the return value.
bool CExtControlBar::InternalDraggingState_t::CalcBesideTarget(CPoint pt, bool bFloatingTargets, bool& bRefused)
{
    CExtControlBar* pBar = m_pExtBarSrc;
    CFrameWnd* pFrame = DockingFrameOf(pBar);
    const int minW = max(8, (int)pBar->GetMinWidth());
    const int minH = max(8, (int)pBar->GetMinHeight());
    CExtControlBar* pTarget = NULL;
    // The first match in array order wins; overlapping windows are not compared by their order on
    // screen. The dock site test keeps a bar from being docked beside one that belongs to another
    // frame.
    for (INT_PTR i = 0; i < g_arrExtControlBars.GetSize(); i++) {
        CExtControlBar* pOther = g_arrExtControlBars[i];
        if (!IsResizableDockedTarget(pOther) || pOther->m_pDockSite != pFrame)
            continue;
        if (bFloatingTargets != pOther->IsFloating())
            continue;
        CRect rc;
        if (bFloatingTargets)
            pOther->GetParentFrame()->GetWindowRect(&rc);
        else if (pOther->IsDocked())
            pOther->GetWindowRect(&rc);
        else
            continue;
        if (!rc.PtInRect(pt))
            continue;
        // The dragged floating window lies under the cursor itself, so it is skipped to let the
        // bar beneath it be found. A docked bar over its own place gives kindOwnPlace, which ends
        // in no move at all.
        if (pOther == pBar) {
            if (bFloatingTargets)
                continue;
            m_nKind = kindOwnPlace;
            return true;
        }
        pTarget = pOther;
        break;
    }
    if (pTarget == NULL)
        return false;
    if (!bFloatingTargets && !pBar->IsTabbedDockingAllowed() && pTarget->m_pDockBar != NULL &&
        pTarget->m_pDockBar->IsKindOf(RUNTIME_CLASS(CExtDockBar)) &&
        static_cast<CExtDockBar*>(pTarget->m_pDockBar)->GetCircleNo() > 0)
        return false;
    if ((pBar->m_dwDockStyle & CBRS_ALIGN_ANY) == 0)
        return false;
    // R is the target's rectangle and holds the zones; for a floating target it is the whole mini
    // frame window. D is the dock bar around the target and later trims the outline to the part
    // that can really be shared.
    CRect R, D;
    if (bFloatingTargets)
        pTarget->GetParentFrame()->GetWindowRect(&R);
    else
        pTarget->GetWindowRect(&R);
    CWnd* pTargetDockBar = pTarget->GetParent();
    pTargetDockBar->GetWindowRect(&D);
    UINT nDockBarId = pTarget->m_pDockBar != NULL ? (UINT)pTarget->m_pDockBar->GetDlgCtrlID() : 0;
    if (nDockBarId == AFX_IDW_DOCKBAR_FLOAT)
        nDockBarId = AFX_IDW_DOCKBAR_TOP;
    if (!bFloatingTargets) {
        // A docked target ties the bar to the target's side, so the dragged bar must be allowed to
        // dock there. A bar without CBRS_ALIGN_LEFT cannot go beside a bar in the left dock bar.
        // An id that is none of the first three counts as right.
        const DWORD dwNeed = nDockBarId == AFX_IDW_DOCKBAR_TOP      ? CBRS_ALIGN_TOP
                             : nDockBarId == AFX_IDW_DOCKBAR_BOTTOM ? CBRS_ALIGN_BOTTOM
                             : nDockBarId == AFX_IDW_DOCKBAR_LEFT   ? CBRS_ALIGN_LEFT
                                                                    : CBRS_ALIGN_RIGHT;
        if ((pBar->m_dwDockStyle & dwNeed) == 0)
            return false;
    }
    SetTarget(pTarget);
    // A first value for the split flag. Further down it is set for the left and right of a
    // floating target, and cleared for the tab kinds and for a docked target that is alone in its
    // row.
    SetSplit(pTargetDockBar == NULL || !pTargetDockBar->IsKindOf(RUNTIME_CLASS(CExtDockBar)) || pTarget->IsFloating());
    // Both bars have to agree, for tabs as well as for docking side by side, because a class may
    // refuse partners the other one would accept.
    const bool bTab = pBar->CanTabWith(pTarget) && pTarget->CanTabWith(pBar) && pBar->IsTabbedDockingAllowed() &&
                      pTarget->IsTabbedDockingAllowed();
    const bool bBeside = pBar->CanDockBeside(pTarget) && pTarget->CanDockBeside(pBar);
    const bool bTargetVert = pTarget->IsDockedVertically();
    const bool bTargetHorz = pTarget->IsDockedHorizontally();
    const bool bShowContent = pBar->IsShowContentWhenDragging();
    // Checks that the target can be shared from top to bottom. A floating target 200 high leaves
    // 100 for each bar, so minimum heights of 60 and 80 fit and one of 120 does not. For docked
    // targets the limit is a minimum height of at most 64 for both bars.
    bool bVerticalPass = bFloatingTargets ? (R.Width() >= minW && R.Height() / 2 >= minH &&
                                             R.Height() / 2 >= (int)pTarget->GetMinHeight())
                                          : (R.Width() >= minW && pBar->GetMinHeight() <= 64 &&
                                             pTarget->GetMinHeight() <= 64);
    // A tabbed container with a visible strip: its caption zone adds a
    // tab, its strip inserts one where the cursor is.
    CExtDynTabControlBar* pTabTarget = DYNAMIC_DOWNCAST(CExtDynTabControlBar, pTarget);
    CExtDynTabWnd* pTabStrip = pTabTarget != NULL ? pTabTarget->GetTabWndIfAny() : NULL;
    CRect rcTabStrip(0, 0, 0, 0);
    if (pTabStrip != NULL && pTabStrip->GetSafeHwnd() != NULL && pTabStrip->IsWindowVisible())
        pTabStrip->GetWindowRect(&rcTabStrip);
    const bool bTabStrip = !rcTabStrip.IsRectEmpty();
    if (bVerticalPass) {
        // When tabs are possible, the first 32 pixels mean tabbing and the zone for docking above
        // moves down by the same amount. With a top edge at 100, y 100 to 131 adds a tab and 132
        // to 163 docks above. Without tabs, docking above starts at 100.
        int nUpperTop = R.top;
        if (bTab && pt.y < R.top + kZone) {
            m_nKind = bTabStrip ? kindTabContainerCaption : kindTabCaption;
            m_rcTrack = R;
        } else if (bTab && bTabStrip && rcTabStrip.PtInRect(pt)) {
            m_nKind = kindTabStrip;
            m_rcTrack = R;
            SetTabIndexAtPoint(pt);
        } else {
            if (bTab)
                nUpperTop += kZone;
            const bool bBesideAllowedHere = bFloatingTargets || !bShowContent || bTargetVert;
            // A floating bar that accepts no neighbour also hides what lies beneath it. bRefused
            // tells CalcDraggingState not to search the edges and docked bars under that window,
            // so the dragged bar floats.
            if (bFloatingTargets && !bBeside) {
                m_nKind = kindFloat;
                bRefused = true;
                return false;
            }
            // The lower zone ends at the top of a visible tab strip, so the strip stays free for
            // inserting tabs. With the target from 100 to 400 and the strip at 376, y 344 to 375
            // docks below. The outline then covers the half from 250 to 400.
            if (bBeside && bBesideAllowedHere && pt.y >= nUpperTop && pt.y < nUpperTop + kZone) {
                m_nKind = kindBesideAbove;
                m_rcTrack = CRect(R.left, R.top, R.right, R.top + R.Height() / 2);
            } else if (bBeside && bBesideAllowedHere && pt.y >= (bTabStrip ? rcTabStrip.top : R.bottom) - kZone &&
                       pt.y < (bTabStrip ? rcTabStrip.top : R.bottom)) {
                m_nKind = kindBesideBelow;
                m_rcTrack = CRect(R.left, R.bottom - R.Height() / 2, R.right, R.bottom);
            }
            // The width comes from the dock bar inside the mini frame, because the frame's borders
            // are not part of what the two bars share.
            if (bFloatingTargets && (m_nKind == kindBesideAbove || m_nKind == kindBesideBelow)) {
                m_rcTrack.left = D.left;
                m_rcTrack.right = D.right;
            }
        }
    }
    const bool bHorizontalPass = bFloatingTargets ? (R.Height() >= minH && R.Width() / 2 >= minW &&
                                                     R.Width() / 2 >= (int)pTarget->GetMinWidth())
                                                  : (R.Height() >= minH && pBar->GetMinWidth() <= 64 &&
                                                     pTarget->GetMinWidth() <= 64);
    // Runs only when the vertical pass found nothing. In a corner where the bands overlap, above
    // and below therefore win over left and right.
    if (m_nKind == kindFloat && bHorizontalPass && bBeside && (bFloatingTargets || !bShowContent || bTargetHorz)) {
        if (pt.x >= R.left && pt.x < R.left + kZone) {
            m_nKind = kindBesideLeft;
            m_rcTrack = CRect(R.left, R.top, R.left + R.Width() / 2, R.bottom);
        } else if (pt.x >= R.right - kZone && pt.x < R.right) {
            m_nKind = kindBesideRight;
            m_rcTrack = CRect(R.right - R.Width() / 2, R.top, R.right, R.bottom);
        }
        if (bFloatingTargets && m_nKind != kindFloat) {
            m_rcTrack.top = D.top;
            m_rcTrack.bottom = D.bottom;
            SetSplit(true);
        }
    }
    if (m_nKind >= kindTabCaption && m_nKind <= kindMarkerTabContainer)
        SetSplit(false);
    if (!bFloatingTargets && m_nKind != kindFloat && pTarget->IsSingleVisibleBarInRow(false, false))
        SetSplit(false);
    // A half that is smaller than the dragged bar's minimum size is no usable place, so the result
    // falls back to floating. For a docked target only the length along its row is checked.
    if (m_nKind >= kindBesideAbove && m_nKind <= kindBesideRight) {
        const bool bTooSmall = bFloatingTargets ? (m_rcTrack.Width() < minW || m_rcTrack.Height() < minH)
                                                : (bTargetHorz ? m_rcTrack.Width() < minW : m_rcTrack.Height() < minH);
        if (bTooSmall)
            m_nKind = kindFloat;
    }
    if (m_nKind == kindFloat)
        SetTarget(NULL);
    return m_nKind != kindFloat;
}

// Tests two sets of bands: those along the outer dock bars' inner edges, which dock in ring 1, and
// those inside the client area, which dock further in. m_nKind stays kindFloat when none is hit.
// bDone is set when the bar is over its own dock bar, so that no search follows.
void CExtControlBar::InternalDraggingState_t::CalcEdgeTarget(CPoint pt, bool& bDone)
{
    CExtControlBar* pBar = m_pExtBarSrc;
    CFrameWnd* pFrame = DockingFrameOf(pBar);
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    const DWORD dwDockStyle = pBar->m_dwDockStyle;
    CExtDockBar* arrOuter[4];
    for (int i = 0; i < 4; i++)
        arrOuter[i] = OuterDockBar(pFrame, kSideIds[i]);
    // Frame edges: the band along each outer dock bar's inner edge.
    if (arrOuter[0] && arrOuter[1] && arrOuter[2] && arrOuter[3]) {
        // The four inner edges together form the rectangle the outer dock bars leave free. This
        // works only with a dock bar on all four sides, so a frame that lacks one skips straight
        // to the client edges.
        CRect I(arrOuter[2]->GetInnerEdgeRect().left, arrOuter[0]->GetInnerEdgeRect().top,
                arrOuter[3]->GetInnerEdgeRect().right, arrOuter[1]->GetInnerEdgeRect().bottom);
        CRect Iz = I;
        Iz.InflateRect(kFrameEdgeInflate, kFrameEdgeInflate);
        if (!I.IsRectEmpty() && Iz.PtInRect(pt)) {
            for (int i = 0; i < 4; i++) {
                // The sides are tried in the order top, bottom, left, right and the first hit
                // returns. A corner shared by two bands goes to top or bottom, unless the bar may
                // not dock there.
                if ((dwDockStyle & kSideAligns[i]) == 0)
                    continue;
                CRect zone = Iz;
                switch (i) {
                case 0: zone.bottom = zone.top + kFrameEdgeBand; break;
                case 1: zone.top = zone.bottom - kFrameEdgeBand; break;
                case 2: zone.right = zone.left + kFrameEdgeBand; break;
                default: zone.left = zone.right - kFrameEdgeBand; break;
                }
                if (!zone.PtInRect(pt))
                    continue;
                // Adding the index relies on the kinds being numbered in the same side order as
                // kSideIds. ApplyDraggingState subtracts the same base to get the side back.
                m_nKind = kindFrameTop + i;
                m_nCircleNo = 1;
                m_rcTrack = I;
                // Top and bottom use the height from the horizontal docked size, left and right
                // the width from the vertical one. The outline thus shows the thickness the bar
                // already remembers.
                const int cy = pBar->m_sizeDockedH.cy, cx = pBar->m_sizeDockedV.cx;
                switch (i) {
                case 0: m_rcTrack.bottom = m_rcTrack.top + cy; break;
                case 1: m_rcTrack.top = m_rcTrack.bottom - cy; break;
                case 2: m_rcTrack.right = m_rcTrack.left + cx; break;
                default: m_rcTrack.left = m_rcTrack.right - cx; break;
                }
                SetSplit(true);
                return;
            }
        }
    }
    // Client-area edges.
    CRect F;
    // A cheap test first: a cursor more than 32 pixels away from the frame window cannot be in the
    // client area, which spares the layout query on such moves.
    pFrame->GetWindowRect(&F);
    CRect Fz = F;
    Fz.InflateRect(kZone, kZone);
    if (!Fz.PtInRect(pt))
        return;
    CRect Q(0, 0, 0, 0);
    // Asks the layout how much room the bars leave for the main pane, without moving windows. The
    // answer is in client coordinates and has to be converted before it is compared with the
    // cursor.
    CExtControlBar::RepositionBarsEx(pFrame, 0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &Q, NULL, TRUE);
    pFrame->ClientToScreen(&Q);
    if (Q.IsRectEmpty() || !Q.PtInRect(pt))
        return;
    // Limits the outline to three quarters of the free area so that part of the client area
    // remains. In an area 400 high, a bar with a docked height of 500 is offered 300, and
    // ApplyDraggingState later takes the height from this outline.
    const int w3 = ::MulDiv(Q.Width(), 3, 4), h3 = ::MulDiv(Q.Height(), 3, 4);
    for (int i = 0; i < 4; i++) {
        if ((dwDockStyle & kSideAligns[i]) == 0)
            continue;
        // A bar that already sits in the outer dock bar of this side is not offered the same edge
        // again. Over that dock bar it keeps its place; elsewhere the loop goes on with the next
        // side.
        if (pBar->IsShowContentWhenDragging() && pBar->IsDocked() && arrOuter[i] != NULL &&
            pBar->m_pDockBar == arrOuter[i]) {
            CRect rcOwn;
            arrOuter[i]->GetWindowRect(&rcOwn);
            if (rcOwn.PtInRect(pt)) {
                m_nKind = kindOwnPlace;
                bDone = true;
                return;
            }
            continue;
        }
        CRect zone = Q;
        switch (i) {
        case 0: zone.bottom = zone.top + kClientEdgeBand; break;
        case 1: zone.top = zone.bottom - kClientEdgeBand; break;
        case 2: zone.right = zone.left + kClientEdgeBand; break;
        default: zone.left = zone.right - kClientEdgeBand; break;
        }
        if (!zone.PtInRect(pt))
            continue;
        m_nKind = kindClientTop + i;
        m_rcTrack = Q;
        const int cy = min((int)pBar->m_sizeDockedH.cy, h3), cx = min((int)pBar->m_sizeDockedV.cx, w3);
        switch (i) {
        case 0: m_rcTrack.bottom = m_rcTrack.top + cy; break;
        case 1: m_rcTrack.top = m_rcTrack.bottom - cy; break;
        case 2: m_rcTrack.right = m_rcTrack.left + cx; break;
        default: m_rcTrack.left = m_rcTrack.right - cx; break;
        }
        // Picks the ring to dock into: the innermost one of this side, or the next one further in.
        // The ring the bar comes from counts as 0 if its dock bar is not a CExtDockBar or it has
        // none.
        CExtDockBar* pInner = InnermostDockBar(arrOuter[i]);
        const int nInnerRing = pInner != NULL ? (int)pInner->GetCircleNo() : 0;
        int nOwnRing = 0;
        if (pBar->m_pDockBar != NULL && pBar->m_pDockBar->IsKindOf(RUNTIME_CLASS(CExtDockBar)))
            nOwnRing = (int)static_cast<CExtDockBar*>(pBar->m_pDockBar)->GetCircleNo();
        bool bPerpendicularUsed = false;
        if (pInner != NULL) {
            // Left and right cross top and bottom, and the other way round. If a crossing dock bar
            // of the innermost ring holds something, the new bar needs a ring of its own to lie
            // inside it.
            const UINT nPerp[2] = {i < 2 ? (UINT)AFX_IDW_DOCKBAR_LEFT : (UINT)AFX_IDW_DOCKBAR_TOP,
                                   i < 2 ? (UINT)AFX_IDW_DOCKBAR_RIGHT : (UINT)AFX_IDW_DOCKBAR_BOTTOM};
            for (UINT nId : nPerp) {
                CExtDockBar* pPerp = CExtDockBar::FindRingDockBar(pFrame, (UINT)nInnerRing, nId, false);
                if (DockBarHoldsAnything(pPerp))
                    bPerpendicularUsed = true;
            }
        }
        m_nCircleNo = nInnerRing;
        // Example: from ring 0, an innermost ring of 2 passes the test 2 <= 0 + 2, so ring 3 is
        // used. An innermost ring of 3 fails it, and ring 3 itself is used unless a crossing side
        // is occupied.
        if (nInnerRing <= nOwnRing + 2 || bPerpendicularUsed)
            m_nCircleNo = nInnerRing + 1;
        SetSplit(true);
        return;
    }
}

// Docks or moves a fixed bar directly while the drag is still going on. There is no outline and no
// later apply step: DrawTrackedArea and ApplyDraggingState both return early for fixed bars. A
// path through here therefore has to leave the bar where it belongs.
void CExtControlBar::InternalDraggingState_t::CalcFixedBarDraggingState(CPoint pt, bool bNoDock)
{
    CExtControlBar* pBar = m_pExtBarSrc;
    CFrameWnd* pFrame = DockingFrameOf(pBar);
    m_nKind = kindFloat;
    SetTarget(NULL);
    if (pFrame == NULL) {
        FollowCursorFloating(pt);
        return;
    }
    CRect F;
    pFrame->GetWindowRect(&F);
    CRect Fz = F;
    Fz.InflateRect(2, 2);
    // The two pixels of tolerance keep a bar dockable at the very border of the frame. Farther
    // out, or with docking switched off by Ctrl, the bar just follows the cursor.
    if (bNoDock || IsCtrlDown() || !Fz.PtInRect(pt)) {
        FollowCursorFloating(pt);
        return;
    }
    // One entry for each side in the order top, bottom, left, right. It holds the area in which
    // that dock bar attracts the bar.
    struct Entry {
        CExtDockBar* pDockBar;
        bool bCurrent;
        bool bVisible;
        CRect rc;
    } entries[4];
    for (int i = 0; i < 4; i++) {
        Entry& e = entries[i];
        e.pDockBar = OuterDockBar(pFrame, kSideIds[i]);
        e.bCurrent = e.pDockBar != NULL && pBar->m_pDockBar == e.pDockBar;
        e.bVisible = e.pDockBar != NULL && e.pDockBar->IsWindowVisible();
        if (e.bVisible) {
            e.pDockBar->GetWindowRect(&e.rc);
        } else {
            // A hidden dock bar has no useful rectangle, so a line of zero thickness on the
            // frame's edge stands for it. The widening below gives it a depth, which lets a bar be
            // dropped on a side that is still empty.
            e.rc = F;
            switch (i) {
            case 0: e.rc.bottom = e.rc.top; break;
            case 1: e.rc.top = e.rc.bottom; break;
            case 2: e.rc.right = e.rc.left; break;
            default: e.rc.left = e.rc.right; break;
            }
        }
        // Each area reaches from the frame's outer edge to 12 pixels past the dock bar. With the
        // frame's top at 0, a visible top dock bar ending at 88 gives 0 to 100, and a hidden one
        // gives 0 to 12.
        switch (i) {
        case 0: e.rc.top = F.top, e.rc.bottom += kClientEdgeBand; break;
        case 1: e.rc.bottom = F.bottom, e.rc.top -= kClientEdgeBand; break;
        case 2: e.rc.left = F.left, e.rc.right += kClientEdgeBand; break;
        default: e.rc.right = F.right, e.rc.left -= kClientEdgeBand; break;
        }
    }
    // The side areas run between the top and bottom dock bars. Taking off the 12 pixels added just
    // before brings them back to the real edges, 88 in the example above. This has to wait until
    // the four entries are filled.
    for (int i = 2; i < 4; i++) {
        entries[i].rc.top = entries[0].rc.bottom - kClientEdgeBand;
        entries[i].rc.bottom = entries[1].rc.top + kClientEdgeBand;
    }
    // Makes 18 pixels, added around each area by isNear. The hidden top dock bar from the example
    // then attracts a cursor from y -18 to 29.
    const int nNear = ::MulDiv(12, 3, 2);
    auto isNear = [&](const Entry& e) {
        CRect rc = e.rc;
        rc.InflateRect(nNear, nNear);
        return e.pDockBar != NULL && rc.PtInRect(pt);
    };
    // The dock bar the bar is in gets the first try, so the bar does not jump to another side
    // where two areas overlap.
    for (int i = 0; i < 4; i++)
        if (entries[i].bCurrent && isNear(entries[i]) && TryDockFixedBar(pt, entries[i].pDockBar))
            return;
    // Visible dock bars are tried before hidden ones, so an empty side takes the bar only if no
    // dock bar in view accepts it. The current one is skipped when it is near, since it has just
    // declined.
    for (int pass = 0; pass < 2; pass++) {
        for (int i = 0; i < 4; i++) {
            const Entry& e = entries[i];
            if (e.bCurrent && isNear(e))
                continue;
            if (e.bVisible != (pass == 0) || !isNear(e))
                continue;
            if (TryDockFixedBar(pt, e.pDockBar))
                return;
        }
    }
    FollowCursorFloating(pt);
}

void CExtControlBar::InternalDraggingState_t::FollowCursorFloating(CPoint pt)
{
    CExtControlBar* pBar = m_pExtBarSrc;
    m_nFixedAxis = 0;
    const CRect& rcCaption = pBar->m_rcCaption;
    const int m = min(rcCaption.Width(), rcCaption.Height());
    // The first call takes the bar out of its dock bar, which builds a mini frame; later calls
    // merely move that frame. With a caption thickness of 18 and the cursor at (400, 200), the new
    // frame starts at (382, 191).
    if (!pBar->IsFloating()) {
        pBar->m_ptFloatPos = pt - CSize(m, m / 2);
        pBar->FloatControlBar(pBar->m_ptFloatPos, CBRS_ALIGN_TOP);
        if (pBar->m_pDockContext != NULL)
            pBar->m_pDockContext->m_ptMRUFloatPos = pBar->m_ptFloatPos;
        return;
    }
    CFrameWnd* pMiniFrame = pBar->GetParentFrame();
    if (pMiniFrame == NULL)
        return;
    CRect rcFrame;
    pMiniFrame->GetWindowRect(&rcFrame);
    const CPoint ptOrigin(pt.x - m - pBar->m_ptGrabOffsetFloating.x, pt.y - m / 2 - pBar->m_ptGrabOffsetFloating.y);
    // Keeps the size and changes the position only. The new origin is stored in m_ptFloatPos as
    // well, because ToggleDocking floats a bar at that point.
    pMiniFrame->MoveWindow(ptOrigin.x, ptOrigin.y, rcFrame.Width(), rcFrame.Height(), TRUE);
    pMiniFrame->BringWindowToTop();
    pBar->m_ptFloatPos = ptOrigin;
    SetFrameIdleLayout(pMiniFrame);
}

// Shows or removes the visible hint for this state. Depending on kind and style that is an item in
// the target's tab strip, the floating window itself, or an outline drawn on the frame or the
// desktop. The caller has to pass the state that was drawn when it erases.
void CExtControlBar::InternalDraggingState_t::DrawTrackedArea(bool bErase)
{
    CExtControlBar* pBar = m_pExtBarSrc;
    if (pBar == NULL || m_nKind == kindOwnPlace || pBar->IsFixedMode())
        return;
    const bool bClassic = CExtControlBar::GetDockMarkerStyle() < 1;
    if (pBar->IsShowContentWhenDragging()) {
        if (bClassic)
            return;
    } else if (m_rcTrack.IsRectEmpty()) {
        return;
    }
    if (IsTabKind()) {
        CExtDynTabControlBar* pContainer = DYNAMIC_DOWNCAST(CExtDynTabControlBar, m_pExtBarDst);
        // The target was found in an earlier step and messages have been dispatched since, so it
        // is checked against the live bars before its strip is touched.
        if (pContainer == NULL || !IsLiveExtBar(pContainer))
            return;
        // The floating window would cover the preview in the tab strip, so it is hidden here. The
        // branch for the non-tab kinds below shows it again as soon as the cursor leaves the tab
        // area.
        if (!bClassic && pBar->IsFloating() && pBar->GetParentFrame() != NULL)
            pBar->GetParentFrame()->ShowWindow(SW_HIDE);
        CExtDynTabWnd* pStrip = pContainer->GetTabWndIfAny();
        if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
            return;
        // The insertion preview: at the tab index, or at the end.
        pStrip->RemovePreviewItems(bErase);
        // From kindTabStrip on, the cursor has chosen a position in the strip; the caption kinds
        // pass -1, which means the end.
        if (!bErase)
            pContainer->ShowDropPreview(pBar, m_nKind >= kindTabStrip ? m_nTabIndex : -1, true);
        return;
    }
    // Here the floating window takes the place of the outline. It is shown without being
    // activated, so the focus does not move during the drag.
    if (!bClassic) {
        if (pBar->IsFloating())
            pBar->GetParentFrame()->ShowWindow(SW_SHOWNA);
        return;
    }
    CFrameWnd* pFrame = DockingFrameOf(pBar);
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    // The outline is cut to the dock bar that holds the target, so it does not cover an area the
    // bar could not get. Nothing is drawn if no part is left.
    CRect rc = m_rcTrack;
    if (m_pExtBarDst != NULL && m_pExtBarDst->GetSafeHwnd() != NULL) {
        CWnd* pDstDockBar = m_pExtBarDst->GetParent();
        if (pDstDockBar != NULL) {
            CRect rcClip;
            pDstDockBar->GetWindowRect(&rcClip);
            if (rcClip.IsRectEmpty() || !rc.IntersectRect(&rc, &rcClip))
                return;
        }
    }
    // An outline thinner than its two borders plus one pixel would have no inside, so it is left
    // out.
    if (rc.Width() < 2 * ::GetSystemMetrics(SM_CXFRAME) + 1 || rc.Height() < 2 * ::GetSystemMetrics(SM_CYFRAME) + 1)
        return;
    // Outlines inside the frame go on the frame; floating ones (and targets in
    // another frame) on the desktop.
    const bool bOnFrame = (m_nKind >= kindClientTop && m_nKind <= kindFrameRight && m_pExtBarDst == NULL) ||
                          (m_pExtBarDst != NULL && DockingFrameOf(m_pExtBarDst) == pFrame);
    HWND hWnd = bOnFrame ? pFrame->m_hWnd : ::GetDesktopWindow();
    // DCX_WINDOW makes the coordinates start at the window's corner with its borders included,
    // which is why the rectangle is shifted by the frame's window origin below.
    // DCX_LOCKWINDOWUPDATE allows drawing even while updates of the window are locked. On the
    // desktop screen coordinates fit as they are.
    HDC hDC = bOnFrame ? ::GetDCEx(hWnd, NULL, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE)
                       : ::GetDCEx(hWnd, NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (hDC == NULL)
        return;
    if (bOnFrame) {
        CRect rcFrame;
        pFrame->GetWindowRect(&rcFrame);
        rc.OffsetRect(-rcFrame.TopLeft());
    }
    // A mirrored right-to-left window would flip the x coordinates of the outline. The layout is
    // set to plain left-to-right for the drawing and put back afterwards.
    const DWORD dwLayout = ::GetLayout(hDC);
    ::SetLayout(hDC, 0);
    if (::RectVisible(hDC, &rc)) {
        // The frame may draw the outline itself; else the halftone frame.
        DRAW_TRACKED_AREA_DATA data(pBar, hDC, m_nKind == kindTabCaption ? 3 : 2, rc, bErase);
        data.Draw();
    }
    ::SetLayout(hDC, dwLayout);
    ::ReleaseDC(hWnd, hDC);
}

// ---- the bar's dragging operations ----

CExtControlBar* CExtControlBar::GetDraggedBar()
{
    // StartDragging enters the bar as source but leaves this state empty, so the answer is NULL
    // until the first tracking step has copied its result. It is NULL again once StopDragging has
    // marked the states empty.
    const InternalDraggingState_t& shown = ExtDraggingShownState();
    return shown.IsEmpty() ? NULL : shown.m_pExtBarSrc;
}

bool CExtControlBar::IsTabbedDockingAllowed() const { return !IsFixedMode(); }

// The answer depends on this bar alone; the partner is not looked at. That is why CalcBesideTarget
// asks both bars.
bool CExtControlBar::CanTabWith(CExtControlBar* pBar) const
{
    (void)pBar;
    if (IsFixedMode())
        return false;
    return !(IsShowContentWhenDragging() && GetDockMarkerStyle() < 1);
}

bool CExtControlBar::CanDockBeside(CExtControlBar* pBar) const
{
    (void)pBar;
    return true;
}

bool CExtControlBar::IsShowContentWhenDragging() const { return GetDockMarkerStyle() >= 1; }

// Returns a created frame or throws, so callers use the result without a test. FloatControlBar
// resets g_pBarBeingFloated through a local destructor and so stays consistent when the exception
// passes through.
CExtMiniDockFrameWnd* CExtControlBar::CreateFloatingFrame(DWORD dwStyle)
{
    CExtMiniDockFrameWnd* pFrame = new CExtMiniDockFrameWnd;
    // A failed creation deletes the frame.
    if (!pFrame->Create(m_pDockSite, dwStyle))
        AfxThrowResourceException();
    return pFrame;
}

// Called once per drag, before stateDragging is set. The status text set here is put back by
// OnDragEnd, and the tab index stored here is used there if the drag is cancelled.
void CExtControlBar::OnDragStart()
{
    CWnd::CancelToolTips();
    CExtPopupMenuWnd::CloseTrackedMenus();
    // A page remembers where its tab stood, for a cancelled drag.
    if (CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, GetTabbedContainer()))
        if (CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny())
            pStrip->m_nDragStartIndex = pStrip->FindPageItem(this);
    // The status text goes to the owner if there is one, else to the parent. OnDragEnd chooses in
    // the same way, so the idle text reaches the same window unless the owner or parent changed
    // during the drag.
    CWnd* pTarget = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pTarget != NULL && pTarget->GetSafeHwnd() != NULL)
        pTarget->SendMessage(WM_SETMESSAGESTRING, kDragPromptId);
}

// StopDragging calls this before it applies the final state, so the bar is still in the container
// it was dragged from. The preview items are removed at this point, ahead of the real docking.
void CExtControlBar::OnDragEnd(InternalDraggingState_t&, InternalDraggingState_t& stateNew, bool bCancelled)
{
    CWnd* pTarget = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pTarget != NULL && pTarget->GetSafeHwnd() != NULL)
        pTarget->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    if (IsFixedMode())
        return;
    // A cancelled page's tab goes back where it stood and is selected.
    if (CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, GetTabbedContainer())) {
        CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
        if (pStrip != NULL && pStrip->GetSafeHwnd() != NULL) {
            // The preview has to go first: an extra item in the strip would shift the index that
            // FindBarItem returns and the tab would be moved to the wrong position.
            pStrip->RemovePreviewItems(false);
            pStrip->EndItemDragOut(!bCancelled);
            const int nNow = pStrip->FindBarItem(this);
            if (bCancelled && nNow >= 0 && pStrip->m_nDragStartIndex >= 0) {
                if (nNow != pStrip->m_nDragStartIndex)
                    pStrip->MoveItem(nNow, pStrip->m_nDragStartIndex, false);
                pStrip->SelectBar(this);
            }
        }
    }
    if (bCancelled)
        if (CExtDynTabControlBar* pDst = DYNAMIC_DOWNCAST(CExtDynTabControlBar, stateNew.m_pExtBarDst))
            if (IsLiveExtBar(pDst) && pDst->GetTabWndIfAny() != NULL && pDst->GetTabWndIfAny()->GetSafeHwnd() != NULL)
                pDst->GetTabWndIfAny()->RemovePreviewItems(true);
}

// Ends a drag that cannot go on: the outline goes, the bar stays where it is,
// the capture, the timer and both states are released. Used when the bar's
// window vanished, an exception came through, or WM_QUIT arrived.
static void AbandonDrag(CExtControlBar* pBar, HWND hWndBar)
{
    CExtControlBar::InternalDraggingState_t& shown = ExtDraggingShownState();
    CExtControlBar::InternalDraggingState_t& fresh = ExtDraggingNewState();
    // StopDragging goes first because it removes the markers and the outline and ends the drag in
    // the normal way. A further exception is swallowed, as this is already the path for a failed
    // drag and the releases below still have to run.
    if (::IsWindow(hWndBar) && pBar != NULL) {
        try {
            pBar->StopDragging(true);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    if (::IsWindow(hWndBar)) {
        ::KillTimer(hWndBar, kDragTimerId);
        if (::GetCapture() == hWndBar)
            ::ReleaseCapture();
    } else if (::GetCapture() != NULL && CWnd::FromHandlePermanent(::GetCapture()) == NULL) {
        // The bar is gone; a capture left on a dead window's thread goes too.
    }
    // The bar is touched only while its window exists, because the object may have gone together
    // with the window. StartDragging passes NULL in that case, and the handle is enough for the
    // checks.
    if (pBar != NULL && ::IsWindow(hWndBar))
        pBar->m_nStateFlagsExt &= ~(CExtControlBar::stateDragging | CExtControlBar::stateDragDetecting);
    // Nothing may point at the bar any more: both states start over.
    shown = CExtControlBar::InternalDraggingState_t();
    fresh = CExtControlBar::InternalDraggingState_t();
    g_bDragStepGuard = false;
    CExtControlBar::g_pBarBeingFloated = NULL;
}

// Removes the pointers to a bar that the drag machinery keeps outside the bar. The bar itself must
// still be a valid object, since its flags are changed at the end.
void CExtControlBar::ClearDraggingStatesOf(CExtControlBar* pBar)
{
    InternalDraggingState_t& shown = ExtDraggingShownState();
    InternalDraggingState_t& fresh = ExtDraggingNewState();
    const bool bDragged = shown.m_pExtBarSrc == pBar || fresh.m_pExtBarSrc == pBar;
    // If the bar is the one being dragged, the whole drag ends here without applying anything. The
    // cleared stateDragging below also makes the loop in StartDragging stop.
    if (bDragged) {
        shown = InternalDraggingState_t();
        fresh = InternalDraggingState_t();
        g_bDragStepGuard = false;
        if (pBar->GetSafeHwnd() != NULL) {
            ::KillTimer(pBar->m_hWnd, kDragTimerId);
            if (::GetCapture() == pBar->m_hWnd)
                ::ReleaseCapture();
        }
    } else {
        // A bar that is just the target does not end the drag. The target becomes NULL, which
        // DockBesideBar and the tab branch of ApplyDraggingState answer with false.
        if (shown.m_pExtBarDst == pBar)
            shown.SetTarget(NULL);
        if (fresh.m_pExtBarDst == pBar)
            fresh.SetTarget(NULL);
    }
    if (g_pBarBeingFloated == pBar)
        g_pBarBeingFloated = NULL;
    pBar->m_nStateFlagsExt &= ~(CExtControlBar::stateDragging | CExtControlBar::stateDragDetecting);
}

// Runs the whole drag and returns when it is over. A first loop waits until the mouse has moved
// far enough, a second one tracks it until release or cancel. Both dispatch messages, so the bar's
// window can vanish inside; the saved handle is tested with IsWindow before members are used
// again.
void CExtControlBar::StartDragging(CPoint ptScreen, CPoint ptGrabOffset, CSize sizeDragDetect)
{
    bool bLocked = false;
    CFrameWnd* pFrame = DockingFrameOf(this);
    if (pFrame != NULL && LookupFrameFlag(pFrame->m_hWnd, bLocked) && bLocked)
        return;
    // A second drag cannot start while one is running, because the two states are global and
    // shared by the bars.
    if (!IsDraggingAllowed() || GetSafeHwnd() == NULL || GetDraggedBar() != NULL)
        return;
    if (IsCustomizeMode())
        GetCustomizeSite()->DropCurrentSelection();
    const HWND hWndBar = m_hWnd;
    MSG msg;
    // Throws away key messages typed before the drag. Left in the queue, they would end the
    // detection or cancel the drag, since both loops treat most keys as a cancel.
    while (::PeekMessageW(&msg, NULL, WM_KEYFIRST, 0x108, PM_REMOVE)) {
    }
    CExtMouseCaptureSink::SetCapture(hWndBar);
    m_nStateFlagsExt |= stateDragDetecting;
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    GetCursorForPoint(ptClient);

    bool bStart = true;
    // A size of zero in either direction skips the detection and starts the drag at once.
    if (sizeDragDetect.cx > 0 && sizeDragDetect.cy > 0) {
        bStart = false;
        bool bEnd = false;
        if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE))
            ::WaitMessage();
        // The threshold is measured from where the cursor is now and not from ptScreen, which the
        // caller may have taken earlier.
        CPoint ptStart;
        ::GetCursorPos(&ptStart);
        while (!bStart && !bEnd) {
            if (!::IsWindow(hWndBar)) {
                bEnd = true;
                break;
            }
            int nQuitCode = 0;
            // A quit request ends the detection, and is posted again so that the application's own
            // loop sees it too. The flag and the capture are released first, because nothing else
            // would do it on this way out.
            if (ExtTakeQuitMessage(nQuitCode)) {
                if (::IsWindow(hWndBar)) {
                    m_nStateFlagsExt &= ~stateDragDetecting;
                    if (::GetCapture() == hWndBar)
                        ::ReleaseCapture();
                }
                ::PostQuitMessage(nQuitCode);
                return;
            }
            // Messages are looked at without being removed. One that ends the detection, such as
            // the button release of a plain click, stays in the queue and is delivered normally
            // after this method returns.
            if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
                ::WaitMessage();
                continue;
            }
            if (msg.message == WM_LBUTTONUP && msg.hwnd == hWndBar) {
                // A click: the focus goes to the content.
                HWND hChild = ::GetWindow(hWndBar, GW_CHILD);
                if (hChild != NULL && QueryFocusChangingEnabled(m_pDockSite != NULL ? m_pDockSite : GetParent(),
                                                                this, hChild))
                    ::SetFocus(hChild);
                bEnd = true;
                break;
            }
            if (msg.message == WM_ACTIVATEAPP || msg.message == WM_CANCELMODE || msg.message == WM_CONTEXTMENU) {
                bEnd = true;
                break;
            }
            if (msg.message == WM_CAPTURECHANGED) {
                // A capture change that names the bar itself as the new owner is harmless and is
                // dropped. Any other one means the mouse now belongs to another window, so the
                // detection ends.
                if ((HWND)msg.lParam == hWndBar && msg.hwnd == hWndBar) {
                    ::PeekMessageW(&msg, msg.hwnd, WM_CAPTURECHANGED, WM_CAPTURECHANGED, PM_REMOVE);
                    continue;
                }
                bEnd = true;
                break;
            }
            if (msg.message == WM_MOUSEMOVE && msg.hwnd == hWndBar) {
                CPoint pt;
                ::GetCursorPos(&pt);
                // One direction is enough. With a size of 4 by 4, a move of (3, 3) does not start
                // the drag but (4, 0) does. ptScreen takes the present position so that the first
                // tracking step starts from there.
                if (abs(pt.x - ptStart.x) >= sizeDragDetect.cx || abs(pt.y - ptStart.y) >= sizeDragDetect.cy) {
                    ptScreen = pt;
                    bStart = true;
                    break;
                }
                ::PeekMessageW(&msg, msg.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
                continue;
            }
            // Ctrl is swallowed because during a drag it means floating without docking, so a user
            // may hold it from the start. Other key messages end the detection below.
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_CONTROL) {
                ::PeekMessageW(&msg, msg.hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
                continue;
            }
            if (IsKeyboardMessage(msg.message) || IsMouseMessage(msg.message)) {
                bEnd = true;
                break;
            }
            if (msg.message == WM_QUIT) {
                ::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE);
                if (::IsWindow(hWndBar)) {
                    m_nStateFlagsExt &= ~stateDragDetecting;
                    if (::GetCapture() == hWndBar)
                        ::ReleaseCapture();
                }
                ::PostQuitMessage((int)msg.wParam);
                return;
            }
            nQuitCode = 0;
            if (!ExtPumpOneLoopMessage(nQuitCode)) {
                if (::IsWindow(hWndBar)) {
                    m_nStateFlagsExt &= ~stateDragDetecting;
                    if (::GetCapture() == hWndBar)
                        ::ReleaseCapture();
                }
                ::PostQuitMessage(nQuitCode);
                return;
            }
        }
        if (!bStart) {
            if (::IsWindow(hWndBar)) {
                m_nStateFlagsExt &= ~stateDragDetecting;
                if (::GetCapture() == hWndBar)
                    ::ReleaseCapture();
            }
            return;
        }
    }

    // The capture is taken again since messages handled during the detection may have moved it.
    // DragTrackingStep does nothing without it.
    CExtMouseCaptureSink::SetCapture(hWndBar);
    GetCursorForPoint(ptClient);
    m_nStateFlagsExt &= ~stateDragDetecting;
    InternalDraggingState_t& shown = ExtDraggingShownState();
    InternalDraggingState_t& fresh = ExtDraggingNewState();
    // Both states start from scratch with this bar as source, but only the new one is marked as
    // filled. The shown one stays empty, which tells the first step that there is no outline to
    // erase.
    shown = InternalDraggingState_t();
    fresh = InternalDraggingState_t();
    shown.m_pExtBarSrc = this;
    fresh.m_pExtBarSrc = this;
    fresh.SetEmpty(false);
    // A value the cursor is unlikely to have, so that the first step is not dropped as a repeated
    // position.
    m_ptLastDrag = CPoint(-1, -1);
    bool bQuit = false;
    int nQuitCode = 0;
    try {
        BroadcastRepositionNotify(this, 1, true, false);
        OnDragStart();
        m_nStateFlagsExt |= stateDragging;
        const int m = min(m_rcCaption.Width(), m_rcCaption.Height());
        // The default grab point lies in the caption, one thickness from its left and half a
        // thickness down. A caption of 200 by 18 gives (18, 9). Without a usable caption, half the
        // height of a small system caption serves for both directions.
        const CPoint ptGrab = m > 2 ? CPoint(m, m / 2)
                                    : CPoint(::GetSystemMetrics(SM_CYSMCAPTION) / 2,
                                             ::GetSystemMetrics(SM_CYSMCAPTION) / 2);
        m_ptGrabOffsetFloating = m_ptGrabOffsetDockedH = m_ptGrabOffsetDockedV = ptGrab;
        // The caller's offset replaces only the one for the bar's present placement. The other two
        // keep the default, because a point measured in one shape need not exist in another.
        if (ptGrabOffset != CPoint(0, 0)) {
            if (IsFloating())
                m_ptGrabOffsetFloating = ptGrabOffset;
            else if (IsDockedVertically())
                m_ptGrabOffsetDockedV = ptGrabOffset;
            else
                m_ptGrabOffsetDockedH = ptGrabOffset;
        }
        DragTrackingStep(ptScreen, IsCtrlDown());
        if (::IsWindow(hWndBar)) {
            // With docking markers the first step applies nothing, as the shown state was still
            // empty then. A bar that is to float is therefore floated here, before its markers are
            // created.
            if (IsFixedMode() || GetDockMarkerStyle() < 1)
                BroadcastRepositionNotify(this, 1, false, false);
            else if (fresh.m_nKind == InternalDraggingState_t::kindFloat && !fresh.IsEmpty())
                ApplyDraggingState(fresh, false);
            if (::IsWindow(hWndBar) && !IsFixedMode() && GetDockMarkerStyle() >= 1)
                ExtCreateDragMarkers(this);
            ::SetTimer(hWndBar, kDragTimerId, kDragTimerPeriod, NULL);
        }
        // Runs until StopDragging or ClearDraggingStatesOf clears the flag or the window is gone.
        // Code called from here ends the drag through that flag.
        while (::IsWindow(hWndBar) && (m_nStateFlagsExt & stateDragging) != 0) {
            if (ExtTakeQuitMessage(nQuitCode)) {
                bQuit = true;
                break;
            }
            if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE))
                ::WaitMessage();
            while (::IsWindow(hWndBar) && (m_nStateFlagsExt & stateDragging) != 0 &&
                   ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
                const UINT nMsg = msg.message;
                // The drag timer's tick is taken out of the queue and replaced by a mouse move at
                // the cursor, in the bar's client coordinates. The move then follows the same path
                // as a real one.
                if (nMsg == WM_TIMER && msg.hwnd == hWndBar && msg.wParam == kDragTimerId) {
                    ::PeekMessageW(&msg, hWndBar, WM_TIMER, WM_TIMER, PM_REMOVE);
                    CPoint pt;
                    ::GetCursorPos(&pt);
                    ::ScreenToClient(hWndBar, &pt);
                    ::PostMessageW(hWndBar, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
                    continue;
                }
                if (nMsg == WM_MOUSEMOVE) {
                    MSG last = msg;
                    // Collects the waiting moves and uses the latest one, since each step may
                    // redraw or lay out windows and would fall behind the mouse otherwise.
                    while (::PeekMessageW(&msg, NULL, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
                        last = msg;
                    // The casts to short keep positions left of or above the window negative:
                    // 0xFFF6 becomes -10 and not 65526. The point is relative to the window that
                    // got the message, hence the mapping below for other windows.
                    CPoint pt((short)LOWORD(last.lParam), (short)HIWORD(last.lParam));
                    if (last.hwnd != hWndBar && last.hwnd != NULL)
                        ::MapWindowPoints(last.hwnd, hWndBar, &pt, 1);
                    ::ClientToScreen(hWndBar, &pt);
                    DragTrackingStep(pt, (last.wParam & MK_CONTROL) != 0 || IsCtrlDown());
                    if (::IsWindow(hWndBar))
                        BroadcastRepositionNotify(this, 1, false, false);
                    continue;
                }
                if (IsKeyboardMessage(nMsg)) {
                    ::PeekMessageW(&msg, NULL, nMsg, nMsg, PM_REMOVE);
                    if (g_bDragStepGuard)
                        continue;
                    // Ctrl changes the result without moving the mouse. The stored position is
                    // shifted by one pixel, say from (300, 200) to (299, 200), because
                    // DragTrackingStep would otherwise drop the posted move as a repeat.
                    if ((nMsg == WM_KEYDOWN || nMsg == WM_KEYUP) && msg.wParam == VK_CONTROL) {
                        CPoint pt;
                        ::GetCursorPos(&pt);
                        if (pt == m_ptLastDrag)
                            m_ptLastDrag.x--;
                        ::ScreenToClient(hWndBar, &pt);
                        ::PostMessageW(hWndBar, WM_MOUSEMOVE, nMsg == WM_KEYDOWN ? 0x11 : 0, MAKELPARAM(pt.x, pt.y));
                        continue;
                    }
                    // Other key messages cancel the drag, releases included and not just Escape.
                    // That is why the queue was cleared of old keys at the start.
                    StopDragging(true);
                    break;
                }
                if (nMsg == WM_ACTIVATEAPP || nMsg == WM_CANCELMODE || nMsg == WM_CONTEXTMENU ||
                    nMsg == WM_NCLBUTTONUP || nMsg == WM_NCRBUTTONDOWN || nMsg == WM_NCRBUTTONUP ||
                    nMsg == WM_NCMBUTTONDOWN || nMsg == WM_NCMBUTTONUP || nMsg == WM_RBUTTONDOWN ||
                    nMsg == WM_MBUTTONDOWN || nMsg == WM_MBUTTONUP) {
                    StopDragging(true);
                    break;
                }
                if (nMsg == WM_LBUTTONUP) {
                    // The release commits the drag (whichever window it reached).
                    ::PeekMessageW(&msg, msg.hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);
                    StopDragging(false);
                    break;
                }
                // Catches an end of the drag that came without a message of its own, such as a
                // capture taken by another window. It stands after the WM_LBUTTONUP branch so that
                // a normal release commits the drag before the button is seen as up.
                const bool bLeftDown = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
                const bool bOtherDown =
                    (::GetKeyState(VK_RBUTTON) & 0x8000) != 0 || (::GetKeyState(VK_MBUTTON) & 0x8000) != 0;
                if (::GetCapture() != hWndBar || !bLeftDown || bOtherDown) {
                    StopDragging(true);
                    break;
                }
                if (nMsg == WM_QUIT) {
                    ::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE);
                    bQuit = true;
                    nQuitCode = (int)msg.wParam;
                    break;
                }
                // Everything else is handled as in a normal message loop, so the application keeps
                // painting and working. False means a quit; the flag is needed because break
                // leaves only the inner loop.
                if (!ExtPumpOneLoopMessage(nQuitCode)) {
                    bQuit = true;
                    break;
                }
            }
            if (bQuit)
                break;
        }
    } catch (CException* e) {
        e->Delete();
        AbandonDrag(this, hWndBar);
    } catch (...) {
        AbandonDrag(this, hWndBar);
    }
    // Covers the ends that did not pass through a normal StopDragging: quit, a destroyed window,
    // or a loop left with the flag still set.
    if (bQuit || !::IsWindow(hWndBar) || (::IsWindow(hWndBar) && (m_nStateFlagsExt & stateDragging) != 0))
        AbandonDrag(::IsWindow(hWndBar) ? this : NULL, hWndBar);
    if (::IsWindow(hWndBar)) {
        ::KillTimer(hWndBar, kDragTimerId);
        BroadcastRepositionNotify(this, 1, false, true);
    }
    // The quit request was taken from the queue above. It is posted again after the cleanup, so
    // that the outer message loop ends as well.
    if (bQuit)
        ::PostQuitMessage(nQuitCode);
}

// One step of the drag: calculate the state at the point, and if it differs from the shown one,
// erase the old hint, draw the new one and in the marker style move the bar itself. Requires the
// capture and does nothing when called from inside another step.
void CExtControlBar::DragTrackingStep(CPoint ptScreen, bool bNoDock)
{
    if (GetSafeHwnd() == NULL || ::GetCapture() != m_hWnd || g_bDragStepGuard)
        return;
    if (ptScreen == m_ptLastDrag)
        return;
    m_ptLastDrag = ptScreen;
    g_bDragStepGuard = true;
    const HWND hWndBar = m_hWnd;
    // The destructor lowers the guard on the early return and on an exception too. A guard left up
    // would block the steps that follow.
    struct GuardReset {
        ~GuardReset() { g_bDragStepGuard = false; }
    } guardReset;
    InternalDraggingState_t& shown = ExtDraggingShownState();
    InternalDraggingState_t& fresh = ExtDraggingNewState();
    fresh.m_pExtBarSrc = this;
    fresh.SetEmpty(false);
    fresh.CalcDraggingState(ptScreen, bNoDock);
    // The calculation can already have docked or floated a fixed bar and run its handlers, so the
    // window may no longer exist.
    if (!::IsWindow(hWndBar))
        return;
    if (fresh == shown) {
        ExtUpdateDragMarkers(this, fresh, bNoDock, true);
        DispatchPendingPaintMessages();
    } else {
        // Waiting paint messages are handled around the erasing and before the drawing. A window
        // that repainted later would wipe out part of the outline or leave remains of the old one.
        const bool bEraseShown = !shown.IsEmpty();
        if (bEraseShown) {
            DispatchPendingPaintMessages();
            shown.DrawTrackedArea(true);
            DispatchPendingPaintMessages();
        }
        if (!fresh.IsEmpty()) {
            DispatchPendingPaintMessages();
            fresh.DrawTrackedArea(false);
        }
        if (IsShowContentWhenDragging())
            ExtUpdateDragMarkers(this, fresh, bNoDock, false);
        // In the marker style the bar follows the cursor during the drag. Tab kinds are left to
        // the preview until the release, and the first step is left to StartDragging, which
        // applies it before it creates the markers.
        if (IsShowContentWhenDragging() && !fresh.IsTabKind() && !shown.IsEmpty() && !IsFixedMode())
            ApplyDraggingState(fresh, false);
        shown = fresh;
    }
    // Timers of the thread (marker animations) run now.
    MSG msg;
    // The guard is still up here, so a handler that comes back to DragTrackingStep returns at
    // once. GetMessageW gives zero for a quit, which ends the loop without dispatching.
    while (::PeekMessageW(&msg, NULL, WM_TIMER, WM_TIMER, PM_NOREMOVE)) {
        if (!::GetMessageW(&msg, NULL, WM_TIMER, WM_TIMER))
            break;
        ::DispatchMessageW(&msg);
    }
    // A timer handler may have taken the capture. Without getting it back, the loop in
    // StartDragging would cancel the drag at the next message.
    if (::IsWindow(hWndBar) && ::GetCapture() != hWndBar && (m_nStateFlagsExt & stateDragging) != 0)
        CExtMouseCaptureSink::SetCapture(hWndBar);
}

// Ends the drag, either committing or cancelling it. The markers are removed even if no drag is
// running, and a second call does nothing more because the flag is already cleared.
void CExtControlBar::StopDragging(bool bCancel)
{
    CExtDynDockMarkerWnd::DestroyDragMarkers();
    if ((m_nStateFlagsExt & stateDragging) == 0)
        return;
    // Cleared before anything else is done, since the calls below dispatch messages and could lead
    // back here. It is also what makes the loop in StartDragging end.
    m_nStateFlagsExt &= ~stateDragging;
    m_ptLastDrag = CPoint(-1, -1);
    InternalDraggingState_t& shown = ExtDraggingShownState();
    InternalDraggingState_t& fresh = ExtDraggingNewState();
    const bool bSame = shown == fresh;
    const bool bClassic = GetDockMarkerStyle() < 1;
    // The marker style has no cancel at this point: the bar has been moving along already, so the
    // last calculated state is applied whatever ended the drag.
    if (!bClassic)
        bCancel = false;
    const HWND hWndBar = m_hWnd;
    // Whatever happens while the state is applied, both states end empty.
    InternalDraggingState_t stateToApply = fresh;
    // Copies are needed because the global states are marked empty before OnDragEnd and the
    // docking run. Code called from there then sees no drag in progress.
    InternalDraggingState_t stateShown = shown;
    if (!fresh.IsEmpty()) {
        if (!fresh.IsTabKind())
            DispatchPendingPaintMessages();
        // The shown outline is the one on screen.
        if (!shown.IsEmpty())
            shown.DrawTrackedArea(true);
        shown.SetEmpty(true);
        fresh.SetEmpty(true);
        OnDragEnd(stateShown, stateToApply, bCancel);
        const bool bAppliedLive = IsShowContentWhenDragging() && bClassic && (stateShown.IsEmpty() || bSame);
        if (!bCancel && !bAppliedLive) {
            // If docking fails, the exception stops here and the bar stays where it got to. The
            // capture, the timer and the states are still released below.
            try {
                ApplyDraggingState(stateToApply, true);
            } catch (CException* e) {
                e->Delete();
            } catch (...) {
            }
        }
    }
    shown = InternalDraggingState_t();
    fresh = InternalDraggingState_t();
    // Docking may have destroyed the window, so it is checked before the timer and the capture are
    // given back.
    if (::IsWindow(hWndBar)) {
        ::KillTimer(hWndBar, kDragTimerId);
        if (::GetCapture() == hWndBar)
            ::ReleaseCapture();
        if (IsFloating() && !IsShowContentWhenDragging())
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        if (bCancel)
            SetFrameIdleLayout(DockingFrameOf(this));
    }
}

// Carries out what a state describes. With bFinal false, during the drag, marker kinds merely
// highlight the marker; with true they dock the bar. Returns false for an empty state, a fixed
// bar, an unknown kind or a target that is missing or refuses.
bool CExtControlBar::ApplyDraggingState(InternalDraggingState_t& state, bool bFinal)
{
    CExtDynDockMarkerWnd::UnhoverAll(false);
    DispatchPendingPaintMessages();
    if (state.IsEmpty() || IsFixedMode())
        return false;
    CFrameWnd* pFrame = DockingFrameOf(this);
    const int nKind = state.m_nKind;
    // The subtractions turn the kind into an index for kSides and rely on the marker groups
    // starting at 14, 18 and 22 in the order top, bottom, left, right. Kind 16 gives 16 - 14 = 2,
    // the left side. Renumbering the kinds means changing these numbers as well.
    if (bFinal && nKind >= InternalDraggingState_t::kindMarkerFrameTop && nKind <= InternalDraggingState_t::kindMarkerTab) {
        static const UINT kSides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                       AFX_IDW_DOCKBAR_RIGHT};
        if (nKind <= InternalDraggingState_t::kindMarkerFrameRight)
            DockControlBarInnerOuter(kSides[nKind - 14], false, pFrame, true);
        else if (nKind <= InternalDraggingState_t::kindMarkerClientRight)
            DockControlBarInnerOuter(kSides[nKind - 18], true, pFrame, true);
        else if (nKind <= InternalDraggingState_t::kindMarkerBarRight)
            DockBesideBar(50, state.m_pExtBarDst, kSides[nKind - 22], true);
        else if (state.m_pExtBarDst != NULL)
            state.m_pExtBarDst->DockAsTab(this, 0, NULL, true);
        return true;
    }
    if (!bFinal && nKind >= InternalDraggingState_t::kindMarkerFrameTop && nKind <= InternalDraggingState_t::kindMarkerTab) {
        ExtHighlightMarkerAtCursor(nKind);
        return true;
    }
    switch (nKind) {
    case InternalDraggingState_t::kindFloat: {
        // The room a docked bar leaves in its row goes to a visible neighbour, searched in one
        // direction and then in the other. A neighbour 200 long next to a bar of 150 grows to 350.
        // This has to come before FloatControlBar, after which the bar is no longer in the row.
        if (IsDocked()) {
            const bool bHorz = IsDockedHorizontally();
            CExtControlBar* pNeighbour = static_cast<CExtControlBar*>(FindNeighbourBarInRow(true, true, true));
            if (pNeighbour == NULL || !pNeighbour->IsWindowVisible())
                pNeighbour = static_cast<CExtControlBar*>(FindNeighbourBarInRow(false, true, true));
            if (pNeighbour != NULL && pNeighbour->IsWindowVisible()) {
                CRect rcWnd;
                GetWindowRect(&rcWnd);
                RowLengthOf(pNeighbour, bHorz) += bHorz ? rcWnd.Width() : rcWnd.Height();
            }
        }
        const CPoint ptFloat = state.m_rcTrack.TopLeft();
        FloatControlBar(ptFloat, CBRS_ALIGN_TOP);
        if (m_pDockContext != NULL)
            m_pDockContext->m_ptMRUFloatPos = ptFloat;
        if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL && !IsShowContentWhenDragging())
            pFrame->RecalcLayout(TRUE);
        return true;
    }
    case InternalDraggingState_t::kindBesideAbove:
    case InternalDraggingState_t::kindBesideBelow:
    case InternalDraggingState_t::kindBesideLeft:
    case InternalDraggingState_t::kindBesideRight: {
        static const UINT kSides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                       AFX_IDW_DOCKBAR_RIGHT};
        // Kinds 1 to 4 map to top, bottom, left and right, and the two bars share the place half
        // and half.
        return DockBesideBar(50, state.m_pExtBarDst, kSides[nKind - 1], true);
    }
    case InternalDraggingState_t::kindClientTop:
    case InternalDraggingState_t::kindClientBottom:
    case InternalDraggingState_t::kindClientLeft:
    case InternalDraggingState_t::kindClientRight:
    case InternalDraggingState_t::kindFrameTop:
    case InternalDraggingState_t::kindFrameBottom:
    case InternalDraggingState_t::kindFrameLeft:
    case InternalDraggingState_t::kindFrameRight: {
        // Client kinds start at 5 and frame kinds at 9, both in the side order of kSideIds. Kind
        // 11 gives 11 - 9 = 2, the left side.
        const bool bClient = nKind <= InternalDraggingState_t::kindClientRight;
        const int nSide = (nKind - (bClient ? 5 : 9));
        const bool bHorzSide = nSide < 2;
        // A client edge outline may have been cut to three quarters of the free area, so the bar
        // takes its thickness from it. Frame edge outlines were made from the docked size itself
        // and change nothing.
        if (bClient) {
            if (bHorzSide)
                m_sizeDockedH.cy = state.m_rcTrack.Height();
            else
                m_sizeDockedV.cx = state.m_rcTrack.Width();
        }
        // Read before docking, because afterwards the parent frame is the new one. The old frame
        // has to be laid out as well when the bar came from another window.
        CFrameWnd* pOldFrame = GetParentFrame();
        const bool bFromDockBar = m_pDockBar != NULL;
        CExtDockBar* pDockBar = OuterDockBar(pFrame, kSideIds[nSide]);
        const UINT nRing = bClient ? (UINT)state.m_nCircleNo : 1u;
        if (nRing != 0 && pFrame != NULL)
            pDockBar = CExtDockBar::FindRingDockBar(pFrame, nRing, kSideIds[nSide], true);
        if (pDockBar == NULL)
            return false;
        pDockBar->DockControlBarAtEdge(this, bClient);
        if (bFromDockBar) {
            if (pFrame != NULL)
                pFrame->RecalcLayout(TRUE);
            if (pOldFrame != pFrame)
                RecalcFrameNowOrLater(pOldFrame);
        }
        // 0x37 is the set of flags that ToggleDocking writes out by name: no move, no resize, no
        // change of order or activation, just a new calculation of the non-client area.
        if (GetSafeHwnd() != NULL)
            SetWindowPos(NULL, 0, 0, 0, 0, 0x37);
        return true;
    }
    case InternalDraggingState_t::kindOwnPlace:
        SetFrameIdleLayout(pFrame);
        return true;
    case InternalDraggingState_t::kindTabCaption:
    case InternalDraggingState_t::kindTabContainerCaption:
    case InternalDraggingState_t::kindTabStrip:
    case InternalDraggingState_t::kindMarkerTabContainer:
        if (state.m_pExtBarDst == NULL)
            return false;
        return state.m_pExtBarDst->DockAsTab(this, nKind >= InternalDraggingState_t::kindTabStrip ? state.m_nTabIndex : -1,
                                            NULL, true);
    default:
        return false;
    }
}

// Puts the bar into a mini frame of its own at the given screen point. Needs a dock site and does
// nothing without one. The old dock bar, its containers and the frames involved are tidied up and
// laid out afterwards.
void CExtControlBar::FloatControlBar(CPoint ptScreen, DWORD dwAlignStyle)
{
    if (GetSafeHwnd() == NULL || m_pDockSite == NULL)
        return;
    struct FloatedReset {
        ~FloatedReset() { g_pBarBeingFloated = NULL; }
    } floatedReset;
    // Marks the bar while it changes windows. The local object above clears the mark on each way
    // out, including an exception from CreateFloatingFrame.
    g_pBarBeingFloated = this;
    CDockBar* pOldDockBar = m_pDockBar;
    // A bar that is alone in its mini frame already floats, so the frame is moved and no new one
    // is made.
    if (pOldDockBar != NULL && pOldDockBar->m_bFloating && pOldDockBar->GetDockedCount() == 1) {
        CFrameWnd* pMiniFrame = pOldDockBar->GetParentFrame();
        if (pMiniFrame != NULL) {
            CRect rcBar;
            GetWindowRect(&rcBar);
            CRect rcPos(ptScreen, rcBar.Size());
            // The rectangle is passed by address, so the receiver can correct the position before
            // it is used. What is stored as the floating position is the corrected one.
            pMiniFrame->SendMessage(CExtPopupMenuWnd::g_nMsgCustomFloatPos, (WPARAM)pMiniFrame->m_hWnd,
                                    (LPARAM)&rcPos);
            pMiniFrame->SetWindowPos(NULL, rcPos.left, rcPos.top, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
            m_ptFloatPos = rcPos.TopLeft();
        }
        return;
    }
    // A page leaves its tabbed container first.
    if (CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, GetTabbedContainer()))
        pTabs->RemoveBarTab(this);
    // Same rule as in MFC: a bar with dynamic size keeps that style when floating, and a vertical
    // alignment is replaced by top.
    if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        dwAlignStyle |= CBRS_SIZE_DYNAMIC;
        if (dwAlignStyle & CBRS_ORIENT_VERT) {
            dwAlignStyle &= ~CBRS_ALIGN_ANY;
            dwAlignStyle |= CBRS_ALIGN_TOP;
        }
    }
    CFrameWnd* pOldFrame = GetParentFrame();
    if (m_pDockContext != NULL && pOldDockBar != NULL && !pOldDockBar->m_bFloating) {
        // The framework's toggle docks the bar back where it was.
        CRect rcInDockBar;
        GetWindowRect(&rcInDockBar);
        pOldDockBar->ScreenToClient(&rcInDockBar);
        // Has to happen before the bar is docked into the mini frame, because the id and the
        // rectangle describe the old dock bar. The rectangle is in that dock bar's client
        // coordinates.
        m_pDockContext->m_uMRUDockID = (UINT)pOldDockBar->GetDlgCtrlID();
        m_pDockContext->m_rectMRUDockPos = rcInDockBar;
    }
    CExtMiniDockFrameWnd* pMiniFrame = CreateFloatingFrame(dwAlignStyle);
    pMiniFrame->SetWindowPos(NULL, ptScreen.x, ptScreen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (pMiniFrame->GetOwner() == NULL)
        pMiniFrame->SetOwner(m_pDockSite);
    // The handle is kept because the old dock bar may be destroyed when the bar leaves it. Below,
    // IsWindow and the lookup by handle decide whether it can still be used.
    const HWND hWndOldDockBar = pOldDockBar != NULL ? pOldDockBar->GetSafeHwnd() : NULL;
    // Suspends the bar's sizing during the move, when it passes through sizes that are not its
    // final one. The flag must be cleared right after.
    m_nStateFlagsExt |= stateSuspendSizing;
    pMiniFrame->m_wndDockBar.DockControlBar(this);
    m_nStateFlagsExt &= ~stateSuspendSizing;
    // A container the bar left dissolves when one pane or none is left; a
    // resizable pane keeps no place there.
    if (hWndOldDockBar != NULL && ::IsWindow(hWndOldDockBar)) {
        CExtDockDynBar* pOldInner = DYNAMIC_DOWNCAST(CExtDockDynBar, CWnd::FromHandlePermanent(hWndOldDockBar));
        if (pOldInner != NULL && !pOldInner->m_bFloating) {
            if (!IsFixedDockStyle())
                pOldInner->RemovePlaceHolder(this, false);
            pOldInner->CollapseContainers();
        }
    }
    pMiniFrame->RecalcLayout(TRUE);
    // A hidden bar gets its mini frame too, but the frame stays hidden with it.
    if (GetStyle() & WS_VISIBLE) {
        pMiniFrame->ShowWindow(SW_SHOWNA);
        pMiniFrame->UpdateWindow();
    }
    m_ptFloatPos = ptScreen;
    if (m_pDockContext != NULL) {
        m_pDockContext->m_ptMRUFloatPos = ptScreen;
        m_pDockContext->m_dwMRUFloatStyle = dwAlignStyle;
    }
    if (pOldFrame != NULL && pOldFrame != m_pDockSite)
        RecalcFrameNowOrLater(pOldFrame);
    if (!IsFixedMode()) {
        if (CExtDockBar* pAny = OuterDockBar(m_pDockSite, AFX_IDW_DOCKBAR_TOP))
            pAny->RemovePlaceHolder(this, true);
    }
    if (m_pDockSite->GetSafeHwnd() != NULL)
        m_pDockSite->RecalcLayout(TRUE);
    if (GetSafeHwnd() != NULL)
        OnRepositionSingleChild(-1, -1, true);
    SyncOleControlContainerFlag(m_pDockSite);
}

void CExtControlBar::ToggleDocking()
{
    if (GetSafeHwnd() == NULL)
        return;
    // Creating the floating frame can throw. The exception ends here, so a failed toggle does not
    // reach the caller.
    try {
        if (IsFixedMode()) {
            // Fixed bars use the framework's own toggle, which works with the dock bar id,
            // rectangle and floating position that FloatControlBar stores in m_pDockContext.
            if (m_pDockContext != NULL) {
                m_pDockContext->ToggleDocking();
                SetFrameIdleLayout(DockingFrameOf(this));
                if (GetSafeHwnd() != NULL)
                    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                                       SWP_FRAMECHANGED);
            }
            return;
        }
        if (IsFloating())
            return;
        if (m_pDockBar == NULL || m_pDockBar->m_bFloating)
            return;
        FloatControlBar(m_ptFloatPos, CBRS_ALIGN_TOP);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

// Docks the bar at the edge of a given ring of one side. Ring 0 stands for the frame's own outer
// dock bar. A NULL frame means the bar's dock site, and false means there was no such frame,
// window or dock bar.
bool CExtControlBar::DockIntoRing(UINT nSideID, UINT nRing, CFrameWnd* pFrame, bool bRecalcLayout)
{
    if (pFrame == NULL)
        pFrame = m_pDockSite;
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL || GetSafeHwnd() == NULL)
        return false;
    CExtDockBar* pDockBar = nRing == 0 ? OuterDockBar(pFrame, nSideID)
                                       : CExtDockBar::FindRingDockBar(pFrame, nRing, nSideID, true);
    if (pDockBar == NULL)
        return false;
    pDockBar->DockControlBarAtEdge(this, true);
    if (bRecalcLayout)
        pFrame->RecalcLayout(TRUE);
    SyncOleControlContainerFlag(pFrame);
    return true;
}

bool CExtControlBar::DockControlBarInnerOuter(UINT nSideID, bool bNewInnerRing, CFrameWnd* pFrame, bool bRecalcLayout)
{
    if (pFrame == NULL)
        pFrame = m_pDockSite;
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    // Hides the floating window before docking so that it is not seen standing over the frame
    // while the layout changes.
    if (IsFloating() && GetParentFrame() != NULL)
        GetParentFrame()->ShowWindow(SW_HIDE);
    // Ring 1 is the place next to the frame. A new inner ring gets the number after the innermost
    // one: if that is 2, the bar goes into ring 3.
    UINT nRing = 1;
    if (bNewInnerRing) {
        CExtDockBar* pOuter = OuterDockBar(pFrame, nSideID);
        CExtDockBar* pInner = InnermostDockBar(pOuter);
        nRing = pInner != NULL ? pInner->GetCircleNo() + 1 : 1;
    }
    return DockIntoRing(nSideID, nRing, pFrame, bRecalcLayout);
}

// Splits the place of the target bar and gives nPercent to the docking call. Docking a bar beside
// itself, or with either window missing, is refused with false. A failure inside also comes back
// as false and not as an exception.
bool CExtControlBar::DockBesideBar(INT nPercent, CExtControlBar* pBarTarget, UINT nSideID, bool bRecalcLayout)
{
    if (pBarTarget == NULL || pBarTarget == this || pBarTarget->GetSafeHwnd() == NULL || GetSafeHwnd() == NULL)
        return false;
    if (IsFloating() && GetDraggedBar() == this && GetDockMarkerStyle() >= 1 && GetParentFrame() != NULL)
        GetParentFrame()->ShowWindow(SW_HIDE);
    // A page splits the place of its whole tabbed container.
    CExtControlBar* pSplit = pBarTarget->GetTabbedContainer();
    if (pSplit == NULL)
        pSplit = pBarTarget;
    CFrameWnd* pOldFrame = GetParentFrame();
    // The old mini frame can be destroyed when its last bar leaves. The handle is saved so that
    // the pointer is used only after IsWindow has confirmed the window.
    const HWND hWndOldFrame = pOldFrame != NULL ? pOldFrame->GetSafeHwnd() : NULL;
    bool bResult = false;
    try {
        bResult = pSplit->DockBesideInContainer(this, nSideID, nPercent);
    } catch (CException* e) {
        e->Delete();
        bResult = false;
    } catch (...) {
        bResult = false;
    }
    if (!bResult)
        return false;
    // Up to three frames can be affected: the one with the target, the one the bar left and the
    // dock site. The comparisons keep the target's frame from being laid out again for the other
    // two.
    if (bRecalcLayout) {
        CFrameWnd* pTargetFrame = pSplit->GetSafeHwnd() != NULL ? pSplit->GetParentFrame() : NULL;
        if (pTargetFrame != NULL && pTargetFrame->GetSafeHwnd() != NULL)
            pTargetFrame->RecalcLayout(TRUE);
        if (hWndOldFrame != NULL && ::IsWindow(hWndOldFrame) && pOldFrame != pTargetFrame)
            pOldFrame->RecalcLayout(TRUE);
        if (m_pDockSite != NULL && m_pDockSite != pTargetFrame && m_pDockSite->GetSafeHwnd() != NULL)
            m_pDockSite->RecalcLayout(TRUE);
    }
    SyncOleControlContainerFlag(m_pDockSite);
    return true;
}

// Docks pBar relative to this bar; it is pBar that moves. The placement is translated into one of
// the four beside kinds and then runs through ApplyDraggingState like the end of a drag.
bool CExtControlBar::DockBarRelative(CExtControlBar* pBar, bool bBesideInRow, bool bBefore, CFrameWnd* pFrame,
                                     bool bRecalcLayout)
{
    if (pBar == NULL || pBar == this || GetSafeHwnd() == NULL)
        return false;
    const UINT nId = m_pDockBar != NULL ? (UINT)m_pDockBar->GetDlgCtrlID() : 0;
    int nKind = 0;
    // Kinds 1 to 4 mean above, below, left and right. In the row, before means left or above.
    // Across rows it means the side towards the middle of the frame: below in the top dock bar,
    // above in the bottom one, right in the left one. An id that is none of these three is treated
    // as the right side.
    if (nId == AFX_IDW_DOCKBAR_TOP)
        nKind = bBesideInRow ? (bBefore ? 3 : 4) : (bBefore ? 2 : 1);
    else if (nId == AFX_IDW_DOCKBAR_BOTTOM)
        nKind = bBesideInRow ? (bBefore ? 3 : 4) : (bBefore ? 1 : 2);
    else if (nId == AFX_IDW_DOCKBAR_LEFT)
        nKind = bBesideInRow ? (bBefore ? 1 : 2) : (bBefore ? 4 : 3);
    else
        nKind = bBesideInRow ? (bBefore ? 1 : 2) : (bBefore ? 3 : 4);
    // A local state is used, so the two global ones and a drag that may be running are not
    // disturbed.
    InternalDraggingState_t state;
    state.SetEmpty(false);
    state.m_pExtBarSrc = pBar;
    state.m_pExtBarDst = this;
    state.m_nKind = nKind;
    GetWindowRect(&state.m_rcTrack);
    const bool bResult = pBar->ApplyDraggingState(state, true);
    if (pFrame == NULL)
        pFrame = m_pDockSite;
    if (bRecalcLayout && pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->RecalcLayout(TRUE);
    else
        SetFrameIdleLayout(pFrame);
    SyncOleControlContainerFlag(pFrame);
    return bResult;
}

// ---- drag detection ----

bool CExtControlBar::DoDragDetect(CWnd* pWnd, CPoint ptClient, UINT nTerminatingMessage)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return false;
    CPoint ptScreen = ptClient;
    pWnd->ClientToScreen(&ptScreen);
    // A reported drag is accepted only if the cursor has really left the starting point. If it is
    // back on that point the detection runs again, until the button is released or the window is
    // gone.
    for (;;) {
        if (!DoDragDetectImpl(pWnd, ptScreen, nTerminatingMessage))
            return false;
        CPoint ptCursor;
        if (::GetCursorPos(&ptCursor) && ptCursor != ptScreen)
            return true;
        if (pWnd->GetSafeHwnd() == NULL || !::IsWindow(pWnd->m_hWnd))
            return false;
    }
}

bool CExtControlBar::DoDragDetectImpl(CWnd* pWnd, CPoint ptScreen, UINT nTerminatingMessage)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return false;
    const HWND hWnd = pWnd->m_hWnd;
    const int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
    // PtInRect leaves out the right and bottom edges. With a system distance of 4 and a start at
    // 100, the points 96 to 103 are inside, so 95 or 104 starts the drag.
    const CRect rcDrag(ptScreen.x - cx, ptScreen.y - cy, ptScreen.x + cx, ptScreen.y + cy);
    ::SetCapture(hWnd);
    // Gives the capture back only if this window still has it, so that a capture taken by another
    // window in the meantime is not disturbed.
    auto release = [&]() {
        if (::IsWindow(hWnd) && ::GetCapture() == hWnd)
            ::ReleaseCapture();
    };
    for (;;) {
        if (!::IsWindow(hWnd))
            return false;
        MSG msg;
        // Mouse messages are looked for just in this window, the two cancelling messages in the
        // whole thread. Other messages are not handled here and stay in the queue.
        if (!::PeekMessageW(&msg, hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) &&
            !::PeekMessageW(&msg, NULL, WM_CANCELMODE, WM_CANCELMODE, PM_NOREMOVE) &&
            !::PeekMessageW(&msg, NULL, WM_ACTIVATEAPP, WM_ACTIVATEAPP, PM_NOREMOVE)) {
            // A quit request is posted again after the capture is released, so that the
            // application's loop can end.
            if (::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {
                release();
                ::PostQuitMessage((int)msg.wParam);
                return false;
            }
            ::WaitMessage();
            continue;
        }
        // These messages are left in the queue, so the window still gets its button release after
        // the detection has failed.
        if (msg.message == nTerminatingMessage || msg.message == WM_CANCELMODE || msg.message == WM_ACTIVATEAPP) {
            release();
            return false;
        }
        ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
        // Mouse messages that did not end the detection have been removed above. A move is judged
        // by its own position in the message and not by the present cursor.
        if (msg.message == WM_MOUSEMOVE) {
            CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            ::ClientToScreen(msg.hwnd, &pt);
            if (!rcDrag.PtInRect(pt)) {
                release();
                return true;
            }
        }
    }
}
