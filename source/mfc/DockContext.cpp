// CDockContext: a bar's docking memory, docking toggles, and the modal
// drag and resize loops that draw XOR outlines on the screen.
#include "AfxDockBar.h"
#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"
#include "AfxDC.h"
#include <algorithm>

namespace {
// Outline thickness: thin where the bar would dock, thick where it floats.
const int kDockedOutline = 1;
const int kFloatingOutline = 3;

HBRUSH HalftoneBrush()
{
    // Made once and kept for the life of the process. Rows alternate 0x5555 and 0xAAAA, a
    // checkerboard.
    static HBRUSH hBrush = NULL;
    if (hBrush == NULL) {
        WORD pattern[8];
        for (int i = 0; i < 8; i++)
            pattern[i] = (WORD)(0x5555 << (i & 1));
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        hBrush = ::CreatePatternBrush(hBitmap);
        ::DeleteObject(hBitmap);
    }
    return hBrush;
}

// PATINVERT is an XOR, so drawing the same frame again erases it. The side strips leave out the
// corners, which a second pass would turn back.
void InvertFrame(HDC hDC, const CRect& rect, int nThickness)
{
    if (rect.IsRectEmpty())
        return;
    HGDIOBJ hOld = ::SelectObject(hDC, HalftoneBrush());
    const int cx = rect.Width(), cy = rect.Height();
    ::PatBlt(hDC, rect.left, rect.top, cx, nThickness, PATINVERT);
    ::PatBlt(hDC, rect.left, rect.bottom - nThickness, cx, nThickness, PATINVERT);
    ::PatBlt(hDC, rect.left, rect.top + nThickness, nThickness, cy - 2 * nThickness, PATINVERT);
    ::PatBlt(hDC, rect.right - nThickness, rect.top + nThickness, nThickness, cy - 2 * nThickness, PATINVERT);
    ::SelectObject(hDC, hOld);
}

// A usable size for the outline: the bar's answer, else its window's.
CSize OutlineSize(CControlBar* pBar, DWORD dwMode, CSize sizeFallback)
{
    CSize size = pBar->CalcDynamicLayout(-1, dwMode);
    // An empty or practically unbounded answer cannot serve as an outline.
    if (size.cx <= 0 || size.cy <= 0 || size.cx >= 32767 || size.cy >= 32767)
        return sizeFallback;
    return size;
}
}  // namespace

CDockContext::CDockContext(CControlBar* pBar)
    : m_pBar(pBar), m_pDockSite(pBar != NULL ? pBar->m_pDockSite : NULL), m_dwDockStyle(0), m_dwStyle(0),
      m_uMRUDockID(0), m_rectMRUDockPos(0, 0, 0, 0), m_dwMRUFloatStyle(CBRS_ALIGN_TOP), m_ptMRUFloatPos(-1, -1),
      m_sizeMRUFloat(0, 0), m_bDragging(FALSE), m_ptLast(0, 0), m_rectLast(0, 0, 0, 0), m_sizeLast(0, 0),
      m_bFlip(FALSE), m_bForceFrame(FALSE), m_nHitTest(HTNOWHERE), m_pDC(NULL)
{
}

CDockContext::~CDockContext()
{
    if (m_pDC != NULL)
        CancelLoop();
}

// ---- toggling ----

BOOL CDockContext::HasBarAndSite()
{
    if (m_pBar == NULL || m_pBar->m_hWnd == NULL)
        return FALSE;
    // The bar may have joined its frame after the context was made.
    if (m_pBar->m_pDockSite != NULL)
        m_pDockSite = m_pBar->m_pDockSite;
    return m_pDockSite != NULL;
}

void CDockContext::ToggleDocking()
{
    if (!HasBarAndSite())
        return;
    if (m_pBar->IsFloating()) {
        CDockBar* pDockBar = m_uMRUDockID != 0 ? (CDockBar*)m_pDockSite->GetControlBar(m_uMRUDockID) : NULL;
        // The sides the bar accepts and the dock bar's own side must share a bit.
        if (pDockBar == NULL || !pDockBar->IsDockBar() || !(m_pBar->m_dwDockStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY))
            return;
        if (m_rectMRUDockPos.IsRectEmpty()) {
            m_pDockSite->DockControlBar(m_pBar, pDockBar, NULL);
        } else {
            // The remembered rectangle is in the dock bar's client coordinates, while
            // CDockBar::DockControlBar converts from the screen's.
            CRect rect(m_rectMRUDockPos);
            pDockBar->ClientToScreen(&rect);
            m_pDockSite->DockControlBar(m_pBar, pDockBar, &rect);
        }
        m_pDockSite->RecalcLayout();
    } else {
        CPoint ptFloat = m_ptMRUFloatPos;
        // The initial -1, -1 means no floating place yet, so the bar floats where it stands.
        if (ptFloat.x < 0 || ptFloat.y < 0) {
            CRect rect;
            m_pBar->GetWindowRect(&rect);
            ptFloat = rect.TopLeft();
        }
        m_pDockSite->FloatControlBar(m_pBar, ptFloat, m_dwMRUFloatStyle);
    }
}

// ---- dragging ----

void CDockContext::StartDrag(CPoint pt)
{
    if (!HasBarAndSite())
        return;
    m_bDragging = TRUE;
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    // A floating bar counts as lying horizontally, whatever its orientation bits.
    const BOOL bHorzNow = (m_pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_pBar->m_dwStyle & CBRS_FLOATING);
    const CSize sizeNow = rect.Size();
    // Swapped sides stand in for the orientation the bar is not in, should it give no usable size.
    const CSize sizeTurned(sizeNow.cy, sizeNow.cx);
    const CSize sizeHorz = OutlineSize(m_pBar, LM_HORZ | LM_HORZDOCK, bHorzNow ? sizeNow : sizeTurned);
    const CSize sizeVert = OutlineSize(m_pBar, LM_VERTDOCK, bHorzNow ? sizeTurned : sizeNow);
    const CSize sizeFloat = OutlineSize(m_pBar, LM_HORZ | LM_MRUWIDTH, sizeHorz);
    // The outlines keep the cursor where it grabbed the bar.
    const CPoint ptGrab(std::min<LONG>(pt.x - rect.left, sizeHorz.cx - 1),
                        std::min<LONG>(pt.y - rect.top, sizeHorz.cy - 1));
    // The grab point is held inside the outline: a bar caught 150 from its left with a horizontal
    // outline 100 wide uses 99, so the cursor stays on the last column.
    m_rectDragHorz = CRect(CPoint(pt.x - ptGrab.x, pt.y - ptGrab.y), sizeHorz);
    // Turned on its side, the bar swaps the two grab offsets.
    m_rectDragVert = CRect(CPoint(pt.x - std::min<LONG>(ptGrab.y, sizeVert.cx - 1),
                                  pt.y - std::min<LONG>(ptGrab.x, sizeVert.cy - 1)),
                           sizeVert);
    m_rectFrameDragHorz = CRect(m_rectDragHorz.TopLeft(), sizeFloat);
    m_rectFrameDragVert = m_rectFrameDragHorz;
    m_ptLast = pt;
    // Needed before Track, whose first outline depends on it.
    m_dwStyle = CanDock();
    if (Track())
        EndDrag();
    m_bDragging = FALSE;
}

// Returns the side of the dock bar under the outline, or 0 for floating, which a held Ctrl key
// forces.
DWORD CDockContext::CanDock()
{
    if (::GetKeyState(VK_CONTROL) < 0)
        return 0;
    CDockBar* pDockBar = GetDockBar(0);
    return pDockBar != NULL ? pDockBar->m_dwStyle & CBRS_ALIGN_ANY : 0;
}

CDockBar* CDockContext::GetDockBar(DWORD)
{
    if (m_pDockSite == NULL)
        return NULL;
    // The first matching dock bar in the site's list wins. It must be a visible, non-floating one
    // on a side the bar accepts, and must meet the outline for its own direction.
    for (POSITION pos = m_pDockSite->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = (CControlBar*)m_pDockSite->m_listControlBars.GetNext(pos);
        if (!pBar->IsDockBar() || ((CDockBar*)pBar)->m_bFloating || pBar->m_hWnd == NULL || !pBar->IsWindowVisible())
            continue;
        const DWORD dwAlign = pBar->m_dwStyle & CBRS_ALIGN_ANY;
        if (!(m_dwDockStyle & dwAlign))
            continue;
        CRect rectDock;
        pBar->GetWindowRect(&rectDock);
        // An empty side has no width: it still catches an outline at its edge.
        if (rectDock.Width() == 0)
            rectDock.InflateRect(4, 0);
        if (rectDock.Height() == 0)
            rectDock.InflateRect(0, 4);
        const CRect& rectOutline = (dwAlign & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
        CRect rectMeet;
        if (rectMeet.IntersectRect(&rectDock, &rectOutline))
            return (CDockBar*)pBar;
    }
    return NULL;
}

void CDockContext::Move(CPoint pt)
{
    // The step since the last point moves all four outlines together, so changing from one to
    // another keeps them under the cursor.
    const CPoint ptOffset(pt.x - m_ptLast.x, pt.y - m_ptLast.y);
    m_rectDragHorz.OffsetRect(ptOffset);
    m_rectDragVert.OffsetRect(ptOffset);
    m_rectFrameDragHorz.OffsetRect(ptOffset);
    m_rectFrameDragVert.OffsetRect(ptOffset);
    m_ptLast = pt;
    m_dwStyle = CanDock();
    DrawFocusRect();
}

void CDockContext::EndDrag()
{
    if (m_dwStyle != 0) {
        // Looked up again from the final outline; if no dock bar is found, the bar floats below.
        CDockBar* pDockBar = GetDockBar(m_dwStyle);
        if (pDockBar != NULL) {
            CRect rect = (m_dwStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
            m_pDockSite->DockControlBar(m_pBar, pDockBar, &rect);
            m_pDockSite->RecalcLayout();
            return;
        }
    }
    const DWORD dwFloatStyle = CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI);
    m_pDockSite->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft(), dwFloatStyle);
}

// ---- resizing ----

void CDockContext::StartResize(int nHitTest, CPoint pt)
{
    if (m_pBar == NULL || m_pBar->m_hWnd == NULL || !m_pBar->IsFloating() ||
        !(m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC))
        return;
    CFrameWnd* pMiniFrame = m_pBar->GetDockingFrame();
    if (pMiniFrame == NULL)
        return;
    // FALSE sends mouse moves in Track to Stretch and makes DrawFocusRect use the frame outline.
    m_bDragging = FALSE;
    m_nHitTest = nHitTest;
    m_ptLast = pt;
    pMiniFrame->GetWindowRect(&m_rectFrameDragHorz);
    // The frame's starting rectangle, left alone until the resize ends.
    m_rectFrameBorders = m_rectFrameDragHorz;
    if (Track())
        EndResize();
}

void CDockContext::Stretch(CPoint pt)
{
    // Works from the starting rectangle and, unlike Move, leaves m_ptLast at the first point, so
    // each offset is the total one and the bar's rounding does not add up.
    CRect rect = m_rectFrameBorders;
    const int dx = pt.x - m_ptLast.x, dy = pt.y - m_ptLast.y;
    switch (m_nHitTest) {
    case HTLEFT:
        rect.left += dx;
        break;
    case HTRIGHT:
        rect.right += dx;
        break;
    case HTTOP:
        rect.top += dy;
        break;
    case HTBOTTOM:
        rect.bottom += dy;
        break;
    default:
        return;
    }
    const BOOL bLengthY = m_nHitTest == HTTOP || m_nHitTest == HTBOTTOM;
    const int nLength = bLengthY ? rect.Height() : rect.Width();
    // Without LM_COMMIT this asks for the size; EndResize commits it.
    CSize size = m_pBar->CalcDynamicLayout(std::max(nLength, 0), LM_HORZ | (bLengthY ? LM_LENGTHY : 0));
    if (size.cx > 0 && size.cy > 0) {
        // The frame's borders stay around the bar's new size.
        const int cxFrame = m_rectFrameBorders.Width(), cyFrame = m_rectFrameBorders.Height();
        CRect rectBar;
        m_pBar->GetWindowRect(&rectBar);
        // A frame 210 wide around a bar 200 wide adds 10, so an answer of 120 gives an outline of
        // 130.
        const int cxExtra = cxFrame - rectBar.Width(), cyExtra = cyFrame - rectBar.Height();
        // The edge opposite the dragged one stays put.
        if (m_nHitTest == HTLEFT)
            rect.left = rect.right - (size.cx + cxExtra);
        else
            rect.right = rect.left + size.cx + cxExtra;
        if (m_nHitTest == HTTOP)
            rect.top = rect.bottom - (size.cy + cyExtra);
        else
            rect.bottom = rect.top + size.cy + cyExtra;
    }
    m_rectFrameDragHorz = rect;
    DrawFocusRect();
}

void CDockContext::EndResize()
{
    const BOOL bLengthY = m_nHitTest == HTTOP || m_nHitTest == HTBOTTOM;
    CRect rectBar;
    m_pBar->GetWindowRect(&rectBar);
    // Takes the borders off again: an outline of 130 with 10 extra gives the bar 120.
    const int nExtra = bLengthY ? m_rectFrameBorders.Height() - rectBar.Height()
                                : m_rectFrameBorders.Width() - rectBar.Width();
    const int nLength = (bLengthY ? m_rectFrameDragHorz.Height() : m_rectFrameDragHorz.Width()) - nExtra;
    m_pBar->CalcDynamicLayout(std::max(nLength, 0), LM_COMMIT | LM_HORZ | (bLengthY ? LM_LENGTHY : 0));
    CFrameWnd* pMiniFrame = m_pBar->GetDockingFrame();
    if (pMiniFrame == NULL)
        return;
    // Edges on the left or top keep the opposite edge in place.
    pMiniFrame->RecalcLayout();
    // The frame's real size is known after the recalculation, so the corner is worked out from it
    // and not from the outline.
    CRect rectNow;
    pMiniFrame->GetWindowRect(&rectNow);
    CPoint ptTopLeft = rectNow.TopLeft();
    if (m_nHitTest == HTLEFT)
        ptTopLeft.x = m_rectFrameBorders.right - rectNow.Width();
    if (m_nHitTest == HTTOP)
        ptTopLeft.y = m_rectFrameBorders.bottom - rectNow.Height();
    pMiniFrame->SetWindowPos(NULL, ptTopLeft.x, ptTopLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- the loop ----

void CDockContext::DrawFocusRect(BOOL bRemoveRect)
{
    if (m_pDC == NULL)
        return;
    CRect rect;
    CSize size;
    if (bRemoveRect) {
        rect.SetRectEmpty();
        size = CSize(0, 0);
    } else if (!m_bDragging || m_dwStyle == 0) {
        rect = m_rectFrameDragHorz;
        size = CSize(kFloatingOutline, kFloatingOutline);
    } else {
        rect = (m_dwStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
        size = CSize(kDockedOutline, kDockedOutline);
    }
    // An unchanged outline is left as it is; erasing and redrawing it would flicker.
    if (rect == m_rectLast && size == m_sizeLast)
        return;
    // The first XOR erases the old outline, the second draws the new. At the start m_rectLast is
    // empty and InvertFrame returns at once.
    InvertFrame(m_pDC->m_hDC, m_rectLast, m_sizeLast.cx);
    InvertFrame(m_pDC->m_hDC, rect, size.cx);
    m_rectLast = rect;
    m_sizeLast = size;
}

// Erases the outline while the DC still exists, then gives the DC and capture back. A second call
// finds m_pDC NULL and skips the drawing.
void CDockContext::CancelLoop()
{
    DrawFocusRect(TRUE);
    // Detach first: the handle came from GetDCEx and must be released, not deleted by the CDC
    // destructor.
    if (m_pDC != NULL) {
        ::ReleaseDC(::GetDesktopWindow(), m_pDC->Detach());
        delete m_pDC;
        m_pDC = NULL;
    }
    if (m_pBar != NULL && m_pBar->m_hWnd != NULL && ::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
}

// Runs its own message loop for drag and resize until the button goes up, which returns TRUE and
// lets the caller apply the result. Escape, the right button, WM_CANCELMODE, lost capture or a
// quit return FALSE, and the caller then applies nothing.
BOOL CDockContext::Track()
{
    if (::GetCapture() != NULL && ::GetCapture() != m_pBar->m_hWnd)
        return FALSE;
    m_pBar->SetCapture();
    HWND hWndCapture = m_pBar->m_hWnd;
    m_pDC = new CDC;
    // DCX_LOCKWINDOWUPDATE allows drawing even in windows locked by LockWindowUpdate.
    m_pDC->Attach(::GetDCEx(::GetDesktopWindow(), NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE));
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    DrawFocusRect();

    BOOL bDone = FALSE;
    while (!bDone && ::GetCapture() == hWndCapture) {
        MSG msg;
        if (!::GetMessageW(&msg, NULL, 0, 0)) {
            // The quit belongs to the loop outside.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        switch (msg.message) {
        case WM_LBUTTONUP:
            // The outline must be gone before EndDrag or EndResize moves windows, or a later XOR
            // would leave marks.
            CancelLoop();
            return TRUE;
        case WM_MOUSEMOVE: {
            // The casts keep the sign: with the capture held, the cursor can be left of or above
            // the window.
            CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            ::ClientToScreen(msg.hwnd, &pt);
            if (m_bDragging)
                Move(pt);
            else
                Stretch(pt);
            break;
        }
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (msg.wParam == VK_ESCAPE) {
                bDone = TRUE;
            } else if (msg.wParam == VK_CONTROL && m_bDragging) {
                // Pressing or releasing Ctrl switches between docked and floating outline without
                // a mouse move.
                m_dwStyle = CanDock();
                DrawFocusRect();
            }
            break;
        case WM_RBUTTONDOWN:
        case WM_CANCELMODE:
            bDone = TRUE;
            break;
        // Everything else is dispatched, so painting and timers go on during the loop.
        default:
            ::DispatchMessageW(&msg);
            break;
        }
    }
    CancelLoop();
    return FALSE;
}
