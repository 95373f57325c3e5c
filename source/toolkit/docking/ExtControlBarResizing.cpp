// Resizing docked panes with the mouse: the row splitter along a pane's
// inner edge changes the depth of its whole row (the inner neighbouring row
// takes the opposite change), the splitter between two panes moves length
// from one to the other. Both run a local loop holding the capture, track an
// inverted outline and commit when the button is released; any key, another
// button or a switch of applications cancels. Every way out of a loop
// releases the capture and clears the resizing state; a WM_QUIT seen by the
// loop is posted again.
#include "ExtControlBar.h"

#include "AfxDC.h"
#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtControlBarTrackedArea.h"
#include "ExtDockBar.h"
#include "ExtPopupMenuWnd.h"

#include <algorithm>
#include <vector>

namespace {
// Row resizing's limit for the cursor (screen coordinates).
CRect g_rcRowResizeClamp(-32767, -32767, 32767, 32767);

// RDW_UPDATENOW and RDW_ERASENOW make the repaint finish before RedrawWindow returns instead of
// waiting for a later WM_PAINT, and RDW_ALLCHILDREN takes the docked panes along.
const UINT kRedrawDockBar = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME;

// The casts to CExtControlBar* in the resizing code below rely on this check. A null pointer or a
// plain CControlBar gives false, because DYNAMIC_DOWNCAST yields NULL for both.
bool IsResizableBar(CControlBar* pBar)
{
    CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
    return pExtBar != NULL && !pExtBar->IsFixedMode();
}

// The bars of one row of a dock bar, given by a position in the row.
void RowAround(CDockBar* pDockBar, int nPos, std::vector<CControlBar*>& row)
{
    // m_arrBars keeps rows as runs of entries separated by nulls, with a null at index 0. FindBar
    // answers -1 for a bar it does not find, so a position of 0 or less leaves the row empty.
    row.clear();
    if (pDockBar == NULL || nPos <= 0)
        return;
    // Any position inside the row will do, since the walk goes back to its start. With {0, A, B,
    // 0, C, 0}, position 2 moves back to 1 and collects A and B.
    int nStart = nPos;
    while (nStart > 1 && pDockBar->m_arrBars[nStart - 1] != NULL)
        nStart--;
    for (int i = nStart; i < pDockBar->m_arrBars.GetSize() && pDockBar->m_arrBars[i] != NULL; i++) {
        // GetDockedControlBar returns NULL for a placeholder entry, which holds the ID of a bar
        // docked there earlier rather than a pointer. Such entries do not end the row, they are
        // only left out.
        CControlBar* pBar = pDockBar->GetDockedControlBar(i);
        if (pBar != NULL)
            row.push_back(pBar);
    }
}

// The position of the first entry of the next (or previous) row, or -1.
int NeighbourRowPos(CDockBar* pDockBar, int nPos, bool bNext)
{
    const int nSize = (int)pDockBar->m_arrBars.GetSize();
    int i = nPos;
    // With {0, A, B, 0, C, 0}, going forward from 1 stops at the null at 3 and gives 4, while
    // going forward from 4 stops at 5 and gives -1 because nothing follows the closing null.
    if (bNext) {
        while (i < nSize && pDockBar->m_arrBars[i] != NULL)
            i++;
        return i + 1 < nSize ? i + 1 : -1;
    }
    // Going back from C at 4 stops at 3 and gives 2, which is the last entry of the previous row.
    // That is enough for RowAround, which finds the row's start itself. From the first row i
    // reaches 0 and the answer is -1.
    while (i > 0 && pDockBar->m_arrBars[i] != NULL)
        i--;
    // i is the null before this row; the previous row ends there.
    return i - 1 > 0 ? i - 1 : -1;
}

// Client-area messages of the left button are not listed, so RunResizingLoop dispatches them to
// the window as usual. The non-client left button counts differently in the two modes: its release
// cancels a row drag, its press a bar drag.
bool IsCancelMessage(UINT nMsg, bool bBarResizing)
{
    switch (nMsg) {
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_CONTEXTMENU:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return true;
    case WM_NCLBUTTONUP:
        return !bBarResizing;
    case WM_NCLBUTTONDOWN:
        return bBarResizing;
    default:
        // Key releases and character messages lie in this range too, so letting go of a key that
        // was held when the drag began also cancels it.
        return nMsg >= WM_KEYFIRST && nMsg <= 0x108;
    }
}
} // namespace

// ---- permissions and show-content queries ----

bool CExtControlBar::IsRowResizingAllowed() const { return IsBarOperationAllowed(); }
bool CExtControlBar::IsBarResizingAllowed() const { return IsBarOperationAllowed(); }

// Dock markers resize with an outline; otherwise resizing is live exactly
// when dragging shows the bar's content.
bool CExtControlBar::IsShowContentWhenRowResizing() const
{
    return GetDockMarkerStyle() < 1 && IsShowContentWhenDragging();
}
bool CExtControlBar::IsShowContentWhenBarResizing() const
{
    return GetDockMarkerStyle() < 1 && IsShowContentWhenDragging();
}

// ---- the tracked-area record ----

bool CExtControlBar::DRAW_TRACKED_AREA_DATA::NotifyFrame()
{
    if (m_pBar == NULL || m_pBar->GetSafeHwnd() == NULL)
        return false;
    CFrameWnd* pFrame = m_pBar->GetParentFrame();
    // For a bar in a floating mini frame the message goes to the frame that the mini frame belongs
    // to, not to the mini frame itself.
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    // The record is passed by address and usually lives on the caller's stack, as in
    // DrawTrackedBand. SendMessage returns only after the handler has run, so the receiver can set
    // flagDrawnByReceiver in it but must not keep the pointer.
    pFrame->SendMessage(CExtControlBar::g_nMsgDrawTrackedArea, (WPARAM)this, 0);
    return (m_nFlags & flagDrawnByReceiver) != 0;
}

// The frame gets the first chance to paint; the default inversion runs only when there is no frame
// to ask or it did not set flagDrawnByReceiver.
void CExtControlBar::DRAW_TRACKED_AREA_DATA::Draw()
{
    if (NotifyFrame())
        return;
    DrawDefault();
}

void CExtControlBar::DRAW_TRACKED_AREA_DATA::DrawDefault()
{
    // This brush is shared and owned by MFC, so it is not deleted here. PATINVERT is its own
    // inverse: painting the same rectangle a second time restores the pixels, which is how
    // outlines are erased.
    CBrush* pBrush = CDC::GetHalftoneBrush();
    if (pBrush != NULL)
        DrawWithBrush((HBRUSH)pBrush->GetSafeHandle(), PATINVERT);
}

void CExtControlBar::DRAW_TRACKED_AREA_DATA::DrawWithBrush(HBRUSH hBrush, DWORD dwRop)
{
    if (m_hDC == NULL || hBrush == NULL)
        return;
    HGDIOBJ hOld = ::SelectObject(m_hDC, hBrush);
    const CRect rc(m_rcDraw);
    // Kinds 0 and 1 fill the whole rectangle, other kinds only its border. The side strips start
    // below the top strip and stop above the bottom one, since a corner covered twice by PATINVERT
    // would cancel out. At height 100 and cy 4 they are 92 high.
    if (m_nKind == 0 || m_nKind == 1) {
        ::PatBlt(m_hDC, rc.left, rc.top, rc.Width(), rc.Height(), dwRop);
    } else {
        // A frame as thick as the system's sizing frame.
        const int cx = ::GetSystemMetrics(SM_CXFRAME), cy = ::GetSystemMetrics(SM_CYFRAME);
        ::PatBlt(m_hDC, rc.left, rc.top, rc.Width(), cy, dwRop);
        ::PatBlt(m_hDC, rc.left, rc.bottom - cy, rc.Width(), cy, dwRop);
        ::PatBlt(m_hDC, rc.left, rc.top + cy, cx, rc.Height() - 2 * cy, dwRop);
        ::PatBlt(m_hDC, rc.right - cx, rc.top + cy, cx, rc.Height() - 2 * cy, dwRop);
    }
    ::SelectObject(m_hDC, hOld);
}

// ---- shared helpers ----

bool CExtControlBar::RunResizingLoop(BYTE nStateFlag)
{
    // Dispatching a message can destroy the window and the object, so the handle is kept in a
    // local. It is tested at the top of each pass, before any member is read.
    const HWND hWnd = m_hWnd;
    const bool bBar = nStateFlag == stateBarResizing;
    for (;;) {
        if (!::IsWindow(hWnd))
            break;
        // The flag is cleared by StopRowResizing or StopBarResizing, normally called from a
        // handler dispatched below. Finding it clear means the drag is already finished.
        if (!(m_nStateFlagsExt & nStateFlag))
            return true;
        if (::GetCapture() != hWnd) {
            // The capture went elsewhere: a cancel.
            bBar ? StopBarResizing(true) : StopRowResizing(true);
            return true;
        }
        MSG msg;
        // The message is only looked at here, not removed. The wait ends after 50 ms at the
        // latest, so the window, flag and capture tests above are repeated even when no message
        // arrives.
        if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            ::MsgWaitForMultipleObjectsEx(0, NULL, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        // The cancelling message stays in the queue, so the application's normal message loop
        // still receives it once the drag has ended.
        if (IsCancelMessage(msg.message, bBar)) {
            bBar ? StopBarResizing(true) : StopRowResizing(true);
            return true;
        }
        if (!::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
            continue;
        // The quit message has been removed from the queue by now, so it is posted again with its
        // exit code; otherwise the outer loop would never see it.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage((int)msg.wParam);
            if (::IsWindow(hWnd))
                bBar ? StopBarResizing(true) : StopRowResizing(true);
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // The window went away (its object with it, perhaps): nothing of the
    // bar is touched; the capture and the shared clamp are reset.
    if (!::IsWindow(hWnd)) {
        if (::GetCapture() == hWnd || ::GetCapture() == NULL)
            ::ReleaseCapture();
        g_rcRowResizeClamp.SetRect(-32767, -32767, 32767, 32767);
        return false;
    }
    // Reached after WM_QUIT with the window still alive. True tells the caller that the bar exists
    // and may broadcast the end of the drag; it does not say whether the drag was committed or
    // cancelled.
    return true;
}

// Both start methods call this before asking for permission, so tooltips and open menus close even
// if resizing is then refused. Resetting the clamp keeps limits of an earlier row drag from
// applying.
void CExtControlBar::PrepareResizing()
{
    g_rcRowResizeClamp.SetRect(-32767, -32767, 32767, 32767);
    CWnd::CancelToolTips(FALSE);
    CExtPopupMenuWnd::CloseTrackedMenus();
}

// ---- row resizing ----

void CExtControlBar::StartRowResizing()
{
    PrepareResizing();
    CFrameWnd* pFrame = GetParentFrame();
    // Limits are worked out only for a bar docked directly at an edge of its parent frame. In
    // other cases, such as a floating bar, the wide default clamp stays in force.
    if (m_pDockSite != NULL && m_pDockSite == pFrame && m_pDockBar != NULL) {
        CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar);
        const UINT nID = pDockBar != NULL ? (UINT)pDockBar->GetDlgCtrlID() : 0;
        // The four edge IDs are consecutive, in the order top, left, right, bottom, so the default
        // case of the switch below can only be the bottom dock bar.
        if (nID >= AFX_IDW_DOCKBAR_TOP && nID <= AFX_IDW_DOCKBAR_BOTTOM) {
            CRect rcBar, rcFree;
            GetClientRect(&rcBar);
            pFrame->GetClientRect(&rcFree);
            // reposQuery moves nothing; it only computes the client area left over once the bars
            // have taken their space.
            pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rcFree, &rcFree);
            ClientToScreen(&rcBar);
            pFrame->ClientToScreen(&rcFree);
            // The clamp starts as the bar's own rectangle and is stretched on its inner side to
            // the far edge of the free area. A top bar at y 100 to 200 with free space down to 700
            // lets the cursor range over 100 to 700.
            g_rcRowResizeClamp = rcBar;
            switch (nID) {
            case AFX_IDW_DOCKBAR_TOP: g_rcRowResizeClamp.bottom = rcFree.bottom; break;
            case AFX_IDW_DOCKBAR_LEFT: g_rcRowResizeClamp.right = rcFree.right; break;
            case AFX_IDW_DOCKBAR_RIGHT: g_rcRowResizeClamp.left = rcFree.left; break;
            default: g_rcRowResizeClamp.top = rcFree.top; break;
            }
        }
    }
    if (!IsRowResizingAllowed())
        return;
    const HWND hWnd = m_hWnd;
    // In these broadcasts 2 stands for row resizing and 3 for bar resizing. The flags are true,
    // false at the start, false, false for a step and false, true at the end.
    BroadcastRepositionNotify(this, 2, true, false);
    // The flag and the capture must both be set before RunResizingLoop: without the flag it
    // returns at once, and without the capture it cancels.
    m_nStateFlagsExt |= stateRowResizing;
    static_cast<CExtMouseCaptureSink*>(this)->SetCapture(m_hWnd);
    const bool bHorz = IsDockedHorizontally();
    // During a row drag m_nMetricOffset holds the proposed depth itself; during a bar drag it
    // holds old length minus new length.
    m_nMetricOffset = RowDepth(bHorz);
    if (!IsShowContentWhenRowResizing()) {
        CPoint pt;
        ::GetCursorPos(&pt);
        m_nTrackerOffset = bHorz ? pt.y : pt.x;
        DrawRowResizingOutline(false);
    }
    // The closing broadcast is sent after a cancel as well as a commit, but not once the window is
    // gone.
    if (RunResizingLoop(stateRowResizing) && ::IsWindow(hWnd))
        BroadcastRepositionNotify(this, 2, false, true);
}

void CExtControlBar::RowResizingStep()
{
    if (m_pDockSite == NULL || m_pDockBar == NULL)
        return;
    const bool bHorz = IsDockedHorizontally();
    CRect rcFrame;
    m_pDockSite->GetWindowRect(&rcFrame);
    const LONG nUpper = bHorz ? rcFrame.Height() - GetMinHeight() : rcFrame.Width() - GetMinWidth();
    if (nUpper <= 0)
        return;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ptCursor.x = std::max(g_rcRowResizeClamp.left, std::min(ptCursor.x, g_rcRowResizeClamp.right));
    ptCursor.y = std::max(g_rcRowResizeClamp.top, std::min(ptCursor.y, g_rcRowResizeClamp.bottom));
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    const CPoint pt = ptCursor - rcWnd.TopLeft();
    const CRect rcResizer(GetRowResizerRect());
    const LONG nHalf = bHorz ? rcResizer.Height() / 2 : rcResizer.Width() / 2;
    const LONG nOld = RowDepth(bHorz);
    LONG nNew;
    // The splitter lies on the inner edge, so for top and left docks the depth is the cursor's
    // distance from the window's origin plus half the splitter: 120 + 3 = 123. For bottom and
    // right docks the origin side moves: with old depth 100 and the cursor at -20, 100 + 3 + 20 =
    // 123.
    switch (m_pDockBar->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_TOP: nNew = pt.y + nHalf; break;
    case AFX_IDW_DOCKBAR_BOTTOM: nNew = nOld + nHalf - pt.y; break;
    case AFX_IDW_DOCKBAR_LEFT: nNew = pt.x + nHalf; break;
    default: nNew = nOld + nHalf - pt.x; break;
    }
    nNew = std::max(nNew, (LONG)(bHorz ? GetMinHeight() : GetMinWidth()));
    // The upper bound is applied last, so it wins if it lies below the minimum.
    nNew = std::min(nNew, nUpper);
    const bool bMoved = m_nMetricOffset != nNew;
    m_nMetricOffset = nNew;
    if (IsShowContentWhenRowResizing()) {
        if (nNew == nOld)
            return;
        std::vector<CControlBar*> row;
        RowAround(m_pDockBar, m_pDockBar->FindBar(this), row);
        // All resizable bars of the row get the same depth, because they share the edge being
        // dragged.
        for (CControlBar* p : row)
            if (IsResizableBar(p))
                ((CExtControlBar*)p)->RowDepth(bHorz) = nNew;
        m_pDockSite->RecalcLayout();
        if (CExtDockBar* pExtDock = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar))
            pExtDock->RecalcNestedLayout();
        BroadcastRepositionNotify(this, 2, false, false);
        return;
    }
    if (!bMoved && (bHorz ? ptCursor.y : ptCursor.x) == m_nTrackerOffset)
        return;
    // The outline is erased while m_nTrackerOffset still holds the old position; changing it first
    // would invert the wrong pixels and leave a trace. The broadcast runs between erase and
    // redraw, when no inverted band is on the screen.
    DrawRowResizingOutline(true);
    m_nTrackerOffset = bHorz ? ptCursor.y : ptCursor.x;
    BroadcastRepositionNotify(this, 2, false, false);
    DrawRowResizingOutline(false);
}

void CExtControlBar::StopRowResizing(bool bCancel)
{
    if (!(m_nStateFlagsExt & stateRowResizing))
        return;
    // The flag is cleared before the capture is released, because ReleaseCapture sends
    // WM_CAPTURECHANGED at once. A nested call to this method from there finds the flag clear and
    // returns.
    m_nStateFlagsExt &= ~stateRowResizing;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    g_rcRowResizeClamp.SetRect(-32767, -32767, 32767, 32767);
    // Live steps have already written the depths and laid out the frame, so there is nothing to
    // commit. A cancel keeps the last depth reached.
    if (IsShowContentWhenRowResizing())
        return;
    DrawRowResizingOutline(true);
    const bool bHorz = IsDockedHorizontally();
    if (!bCancel && m_pDockBar != NULL && m_nMetricOffset != RowDepth(bHorz)) {
        const int nPos = m_pDockBar->FindBar(this);
        std::vector<CControlBar*> row;
        RowAround(m_pDockBar, nPos, row);
        LONG nFirstOld = -1;
        for (CControlBar* p : row) {
            if (!IsResizableBar(p))
                continue;
            CExtControlBar* pExt = (CExtControlBar*)p;
            // The old depth must be read before it is overwritten below, as the neighbour's change
            // is computed from it. -1 means that no resizable bar has been met yet.
            if (nFirstOld < 0)
                nFirstOld = pExt->RowDepth(bHorz);
            pExt->RowDepth(bHorz) = m_nMetricOffset;
        }
        // The inner neighbouring row takes the opposite change.
        const UINT nID = (UINT)m_pDockBar->GetDlgCtrlID();
        // Rows are stored from top to bottom and from left to right, so the row nearer the frame's
        // centre is the next one in top and left docks and the previous one in the others.
        const bool bInnerIsNext = nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_LEFT;
        const int nNeighbour = NeighbourRowPos(m_pDockBar, nPos, bInnerIsNext);
        if (nNeighbour > 0 && nFirstOld >= 0) {
            // Growing from 100 to 130 gives -30, so a neighbouring row of depth 80 becomes 50 and
            // the two rows together keep their total.
            const LONG nDiff = nFirstOld - m_nMetricOffset;
            RowAround(m_pDockBar, nNeighbour, row);
            for (CControlBar* p : row)
                if (IsResizableBar(p))
                    ((CExtControlBar*)p)->RowDepth(bHorz) += nDiff;
        }
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
    }
    if (m_pDockBar != NULL && m_pDockBar->GetSafeHwnd() != NULL)
        m_pDockBar->RedrawWindow(NULL, NULL, kRedrawDockBar);
}

// ---- bar resizing ----

void CExtControlBar::StartBarResizing()
{
    PrepareResizing();
    if (!IsBarResizingAllowed())
        return;
    const HWND hWnd = m_hWnd;
    BroadcastRepositionNotify(this, 3, true, false);
    m_nStateFlagsExt |= stateBarResizing;
    static_cast<CExtMouseCaptureSink*>(this)->SetCapture(m_hWnd);
    m_nMetricOffset = 0;
    if (!IsShowContentWhenBarResizing()) {
        CPoint pt;
        ::GetCursorPos(&pt);
        m_nTrackerOffset = IsDockedHorizontally() ? pt.x : pt.y;
        DrawBarResizingOutline(false);
    }
    if (RunResizingLoop(stateBarResizing) && ::IsWindow(hWnd))
        BroadcastRepositionNotify(this, 3, false, true);
}

void CExtControlBar::BarResizingStep()
{
    if (m_pDockBar == NULL)
        return;
    const bool bHorz = IsDockedHorizontally();
    // This flag tells which of the two splitters is being dragged. It is read again for drawing
    // and on commit, so it must not change during a drag.
    const bool bNear = (m_nCaptionState & captionNearResizing) != 0;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    const CPoint pt = ptCursor - rcWnd.TopLeft();
    const CRect rcNear(GetNearBarResizerRect()), rcFar(GetFarBarResizerRect());
    const LONG nOld = RowLength(bHorz);
    const LONG nMin = MinRowLength(bHorz);
    LONG nNew;
    // Half the splitter's width is added so that its middle follows the cursor. From a length of
    // 200, the far splitter at 210 gives 210 + 3 = 213, and the near one at -10 gives 200 + 10 + 3
    // = 213.
    if (bHorz)
        nNew = bNear ? nOld - pt.x + rcNear.Width() / 2 : pt.x + rcFar.Width() / 2;
    else
        nNew = bNear ? nOld - pt.y + rcNear.Height() / 2 : pt.y + rcFar.Height() / 2;
    nNew = std::max(nNew, nMin);
    // Positive when the bar shrinks, so this is the amount the neighbour gains: 200 to 213 gives
    // -13.
    m_nMetricOffset = nOld - nNew;
    if (m_nMetricOffset == 0 && IsShowContentWhenBarResizing())
        return;

    std::vector<CControlBar*> row;
    RowAround(m_pDockBar, m_pDockBar->FindBar(this), row);
    if (IsShowContentWhenBarResizing()) {
        CExtControlBar* pNeighbour = NULL;
        const auto it = std::find(row.begin(), row.end(), (CControlBar*)this);
        if (bNear) {
            for (auto r = std::make_reverse_iterator(it); r != row.rend() && pNeighbour == NULL; ++r)
                if (IsResizableBar(*r) && (*r)->IsVisible())
                    pNeighbour = (CExtControlBar*)*r;
        } else if (it != row.end()) {
            for (auto f = it + 1; f != row.end() && pNeighbour == NULL; ++f)
                if (IsResizableBar(*f) && (*f)->IsVisible())
                    pNeighbour = (CExtControlBar*)*f;
        }
        RowLength(bHorz) = nNew;
        if (pNeighbour != NULL) {
            LONG& rLen = pNeighbour->RowLength(bHorz);
            rLen += m_nMetricOffset;
            const LONG nNeighbourMin = pNeighbour->MinRowLength(bHorz);
            // What the neighbour cannot give is taken back from this bar, keeping their sum. With
            // lengths 200 and 100, a request for 260 leaves the neighbour 40; if its minimum is
            // 70, the missing 30 are returned and the result is 230 and 70.
            if (rLen < nNeighbourMin) {
                RowLength(bHorz) -= nNeighbourMin - rLen;
                rLen = nNeighbourMin;
            }
        }
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        BroadcastRepositionNotify(this, 3, false, false);
        if (CExtDockBar* pExtDock = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar))
            pExtDock->RecalcNestedLayout();
        return;
    }
    // The outline's limits along the row (screen coordinates).
    CRect rcDock;
    m_pDockBar->GetWindowRect(&rcDock);
    // A resizable bar counts with its minimum, since it can be squeezed that far; any other bar
    // counts with its present window size.
    auto measure = [bHorz](CControlBar* p) -> LONG {
        if (IsResizableBar(p))
            return ((CExtControlBar*)p)->MinRowLength(bHorz);
        CRect rc;
        p->GetWindowRect(&rc);
        return bHorz ? rc.Width() : rc.Height();
    };
    LONG nLow, nHigh;
    if (!bNear) {
        LONG nAfter = 0;
        bool bAfter = false;
        for (CControlBar* p : row) {
            if (bAfter && p->IsVisible())
                nAfter += measure(p);
            if (p == this)
                bAfter = true;
        }
        // With the bar's left edge at 100 and a minimum of 50, the outline cannot go below 150. If
        // the dock bar ends at 800 and the visible bars behind need 150, it cannot pass 650.
        nLow = (bHorz ? rcWnd.left : rcWnd.top) + nMin;
        nHigh = (bHorz ? rcDock.right : rcDock.bottom) - nAfter;
    } else {
        LONG nBefore = 0;
        for (CControlBar* p : row) {
            if (p->IsVisible())
                nBefore += measure(p);
            if (p == this)
                break;
        }
        nLow = (bHorz ? rcDock.left : rcDock.top) + nBefore;
        nHigh = (bHorz ? rcWnd.right : rcWnd.bottom) - nMin;
    }
    DrawBarResizingOutline(true);
    LONG nPos = bHorz ? ptCursor.x : ptCursor.y;
    nPos = std::max(nPos, nLow);
    nPos = std::min(nPos, nHigh);
    // Only the outline's position is limited here. m_nMetricOffset keeps the length that follows
    // from the cursor, and StopBarResizing checks it against the neighbour's minimum.
    m_nTrackerOffset = nPos;
    BroadcastRepositionNotify(this, 3, false, false);
    DrawBarResizingOutline(false);
}

void CExtControlBar::StopBarResizing(bool bCancel)
{
    if (!(m_nStateFlagsExt & stateBarResizing))
        return;
    // As in row resizing, the flag goes first so that a nested call during ReleaseCapture does
    // nothing.
    m_nStateFlagsExt &= ~stateBarResizing;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (IsShowContentWhenBarResizing())
        return;
    DrawBarResizingOutline(true);
    if (bCancel || m_nMetricOffset == 0 || m_pDockBar == NULL)
        return;
    const bool bHorz = IsDockedHorizontally();
    const bool bNear = (m_nCaptionState & captionNearResizing) != 0;
    std::vector<CControlBar*> row;
    RowAround(m_pDockBar, m_pDockBar->FindBar(this), row);
    std::vector<CExtControlBar*> resizable;
    for (CControlBar* p : row)
        if (IsResizableBar(p))
            resizable.push_back((CExtControlBar*)p);
    // Reversing the list for the near splitter makes the bar that gives or takes length the one
    // after this in both directions, so one piece of code serves both.
    if (bNear)
        std::reverse(resizable.begin(), resizable.end());
    const auto it = std::find(resizable.begin(), resizable.end(), this);
    if (it != resizable.end() && it + 1 != resizable.end()) {
        CExtControlBar* pNext = *(it + 1);
        LONG& rLen = pNext->RowLength(bHorz);
        rLen += m_nMetricOffset;
        const LONG nNextMin = pNext->MinRowLength(bHorz);
        if (rLen < nNextMin) {
            // The subtraction of m_nMetricOffset is still to come, so only the shortfall is
            // applied here. With 200 and 100, an offset of -60 and a neighbour minimum of 70, this
            // bar goes to 170 and then, after the subtraction, to 230.
            RowLength(bHorz) += rLen - nNextMin;
            rLen = nNextMin;
        }
    }
    RowLength(bHorz) -= m_nMetricOffset;
    RowLength(bHorz) = std::max(RowLength(bHorz), MinRowLength(bHorz));
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
}

bool CExtControlBar::IsFarBarResizerActive() const
{
    if (m_pDockBar == NULL || !IsVisible())
        return false;
    const bool bHorz = IsDockedHorizontally();
    std::vector<CControlBar*> row;
    RowAround(m_pDockBar, m_pDockBar->FindBar(const_cast<CExtControlBar*>(this)), row);
    CExtControlBar* pSelf = const_cast<CExtControlBar*>(this);
    CExtControlBar* pNeighbour = NULL;
    bool bAfter = false;
    for (CControlBar* p : row) {
        if (p == this) {
            bAfter = true;
            continue;
        }
        if (bAfter && IsResizableBar(p) && p->IsVisible()) {
            pNeighbour = (CExtControlBar*)p;
            break;
        }
    }
    const bool bSelfAtMin = pSelf->RowLength(bHorz) <= MinRowLength(bHorz);
    // With no resizable bar behind it, the splitter is active while this bar can still shrink.
    // With one, it is inactive only when both are at their minimum, since otherwise length can
    // move in at least one direction.
    if (pNeighbour == NULL)
        return !bSelfAtMin;
    return !(bSelfAtMin && pNeighbour->RowLength(bHorz) <= pNeighbour->MinRowLength(bHorz));
}

bool CExtControlBar::IsNearBarResizerActive() const { return IsFarBarResizerActive(); }

// ---- outlines ----

void CExtControlBar::DrawTrackedBand(const CRect& rcScreen, bool bErase)
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL || rcScreen.IsRectEmpty())
        return;
    CRect rcFrameWnd;
    pFrame->GetWindowRect(&rcFrameWnd);
    CRect rc = rcScreen;
    // A DC taken with DCX_WINDOW has its origin at the window's top left corner, so screen
    // coordinates are shifted by the frame's position.
    rc.OffsetRect(-rcFrameWnd.left, -rcFrameWnd.top);
    // DCX_CLIPCHILDREN is left out so that the band shows over the frame's child windows, and
    // DCX_LOCKWINDOWUPDATE allows drawing even while LockWindowUpdate is in force.
    HDC hDC = ::GetDCEx(pFrame->m_hWnd, NULL, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    if (hDC == NULL)
        return;
    // In a mirrored, right-to-left frame the DC would flip x coordinates. The layout is switched
    // off while drawing, as the rectangle counts from the physical left edge, and put back
    // afterwards.
    const DWORD dwLayout = ::GetLayout(hDC);
    ::SetLayout(hDC, 0);
    DRAW_TRACKED_AREA_DATA data(this, hDC, 0, rc, bErase);
    data.Draw();
    ::SetLayout(hDC, dwLayout);
    ::ReleaseDC(pFrame->m_hWnd, hDC);
}

void CExtControlBar::DrawRowResizingOutline(bool bErase)
{
    if (m_pDockBar == NULL)
        return;
    CRect rcDock;
    // The band runs along the whole dock bar, as the drag changes an entire row. With the tracker
    // at 300 and a splitter 6 thick it covers 297 to 303; a thickness of 0 is raised to 1 so that
    // something is visible.
    m_pDockBar->GetWindowRect(&rcDock);
    if (rcDock.IsRectEmpty())
        return;
    const bool bHorz = IsDockedHorizontally();
    const CRect rcResizer(GetRowResizerRect());
    const LONG nThick = bHorz ? rcResizer.Height() : rcResizer.Width();
    const LONG nHalf = nThick / 2;
    if (bHorz) {
        rcDock.top = m_nTrackerOffset - nHalf;
        rcDock.bottom = rcDock.top + std::max(nThick, 1L);
    } else {
        rcDock.left = m_nTrackerOffset - nHalf;
        rcDock.right = rcDock.left + std::max(nThick, 1L);
    }
    DrawTrackedBand(rcDock, bErase);
}

void CExtControlBar::DrawBarResizingOutline(bool bErase)
{
    // The band crosses only this pane. Its place depends on the window rectangle, the tracker
    // position and the chosen splitter, so an erase removes the earlier band only if none of them
    // changed in between.
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    const bool bHorz = IsDockedHorizontally();
    const bool bNear = (m_nCaptionState & captionNearResizing) != 0;
    const CRect rcResizer(bNear ? GetNearBarResizerRect() : GetFarBarResizerRect());
    const LONG nThick = std::max((LONG)(bHorz ? rcResizer.Width() : rcResizer.Height()), 1L);
    if (bHorz) {
        rcWnd.left = m_nTrackerOffset - nThick / 2;
        rcWnd.right = rcWnd.left + nThick;
    } else {
        rcWnd.top = m_nTrackerOffset - nThick / 2;
        rcWnd.bottom = rcWnd.top + nThick;
    }
    DrawTrackedBand(rcWnd, bErase);
}
