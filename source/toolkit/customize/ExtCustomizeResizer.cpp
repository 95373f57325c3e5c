// Resizing a field button in customize mode: the site's ResizeButton runs
// one resizer window, which tracks the dragged edge in a loop of its own,
// and stores the new width in the field's node.
#include "ExtCustomizeResizer.h"
#include "ExtCustomize.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPopupBaseWnd.h"
#include "ExtResourceManager.h"
#include <algorithm>

namespace {
// The toolkit's resize cursors.
const UINT kCursorResizeHorizontal = 30262;
const UINT kCursorResizeVertical = 30260;

// The frame follows the paint manager's resizing gripper cell.
CSize ResizingGripperSize()
{
    // Starts at zero, which CalcFrameThickness turns into its minimum.
    SIZE size = {0, 0};
    g_PaintManagerHolder->GetResizingGripperSize(&size);
    return size;
}

HCURSOR LoadToolkitCursor(UINT nId)
{
    HINSTANCE hInstance = g_ResourceManager->FindResourceHandle(RT_GROUP_CURSOR, MAKEINTRESOURCEW(nId));
    if (hInstance == NULL)
        return NULL;
    // Loaded without LR_SHARED, so the caller owns the cursor and must destroy it.
    return (HCURSOR)::LoadImageW(hInstance, MAKEINTRESOURCEW(nId), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
}

// Messages that end a resize as cancelled, left queued for the application.
bool IsCancellingMessage(UINT nMessage)
{
    // WM_LBUTTONUP lies between the last two tests and is left out on purpose of the loop: it is
    // what accepts the resize. Any key press, Escape included, cancels.
    return nMessage == WM_SYSCOLORCHANGE || nMessage == WM_SETTINGCHANGE || nMessage == WM_ACTIVATEAPP ||
           nMessage == WM_CANCELMODE || nMessage == WM_CONTEXTMENU ||
           (nMessage >= WM_NCLBUTTONDOWN && nMessage <= WM_NCMBUTTONDBLCLK) ||
           (nMessage >= WM_KEYDOWN && nMessage <= WM_KEYLAST) || nMessage == WM_LBUTTONDOWN ||
           (nMessage >= WM_LBUTTONDBLCLK && nMessage <= WM_MBUTTONDBLCLK);
}

// False means that WM_QUIT was taken off the queue.
bool PumpOneMessage()
{
    CWinThread* pThread = AfxGetThread();
    return (pThread != NULL ? pThread->PumpMessage() : AfxPumpMessage()) != FALSE;
}
}  // namespace

CExtCustomizeSite::CResizerWnd::CResizerWnd(CExtCustomizeSite* pSite, bool bHorizontal)
    : m_pSite(pSite), m_clrFrame(::GetSysColor(COLOR_BTNTEXT)),
      m_sizeFrame(CalcFrameThickness(ResizingGripperSize())), m_nFlags(bHorizontal ? flagHorizontal : 0)
{
    m_hCursor = LoadToolkitCursor(bHorizontal ? kCursorResizeHorizontal : kCursorResizeVertical);
    // Only a cursor loaded from the toolkit is owned. The system cursor used in its place is
    // shared and must not be destroyed.
    m_bOwnCursor = m_hCursor != NULL;
    if (m_hCursor == NULL)
        m_hCursor = ::LoadCursorW(NULL, bHorizontal ? IDC_SIZEWE : IDC_SIZENS);
}

CExtCustomizeSite::CResizerWnd::~CResizerWnd()
{
    // The window goes first, since its WM_SETCURSOR handler uses the cursor.
    DestroyResizer();
    if (m_bOwnCursor && m_hCursor != NULL)
        ::DestroyCursor(m_hCursor);
}

// Half the gripper less one, but at least 2 in each direction: 10 gives 4, 6 gives 2, and 0 gives
// 2.
CSize CExtCustomizeSite::CResizerWnd::CalcFrameThickness(CSize sizeGripper)
{
    return CSize(std::max(2L, sizeGripper.cx / 2 - 1), std::max(2L, sizeGripper.cy / 2 - 1));
}

// Moves only the dragged edge, which is the left or top one when nDirection is 0 or less. With
// left 100, right 150 and a minimum of 60, direction 0 sets left to 90 and direction 1 sets right
// to 160. An edge dragged past the opposite one gives a negative extent and so ends at the
// minimum.
void CExtCustomizeSite::CResizerWnd::ClampRect(CRect& rc, bool bHorizontal, int nDirection, int nMin, int nMax)
{
    const int nExtent = bHorizontal ? rc.Width() : rc.Height();
    if (nMin <= nExtent && nExtent <= nMax)
        return;
    const int nNew = nExtent < nMin ? nMin : nMax;
    if (bHorizontal) {
        if (nDirection <= 0)
            rc.left = rc.right - nNew;
        else
            rc.right = rc.left + nNew;
    } else {
        if (nDirection <= 0)
            rc.top = rc.bottom - nNew;
        else
            rc.bottom = rc.top + nNew;
    }
}

// Runs the whole drag and returns when it ends. rcItem is in the target's client coordinates and
// is changed only when the result is true. One object handles one drag at a time: a second call
// while the window exists is refused.
bool CExtCustomizeSite::CResizerWnd::DoResize(HWND hWndTarget, RECT& rcItem, int nDirection, int nMin, int nMax)
{
    POINT ptCursor;
    if (m_hWnd != NULL || hWndTarget == NULL || !::IsWindow(hWndTarget) || !::GetCursorPos(&ptCursor))
        return false;
    m_hWndTarget = hWndTarget;
    m_nDirection = nDirection;
    m_nMin = nMin;
    m_nMax = nMax;
    m_bCancelled = false;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSW wc = {};
    // The window class is registered on first use and found by later resizes.
    if (!::GetClassInfoW(hInstance, kClassName, &wc)) {
        wc = WNDCLASSW{};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInstance;
        wc.hCursor = m_hCursor;
        wc.lpszClassName = kClassName;
        if (!AfxRegisterClass(&wc))
            return false;
    }
    // The left/top and right/bottom pairs of a RECT are laid out like two POINTs, so each corner
    // is converted in place.
    CRect rc(rcItem);
    ::ClientToScreen(hWndTarget, (POINT*)&rc.left);
    ::ClientToScreen(hWndTarget, (POINT*)&rc.right);
    m_rcTrack = rc;
    if (!CreateEx(WS_EX_TOPMOST, kClassName, L"", WS_POPUP, rc, CWnd::FromHandle(hWndTarget), 0))
        return false;
    // The capture and the window go on every way out, exceptions included.
    struct EndGuard {
        CResizerWnd* pWnd;
        ~EndGuard() { pWnd->DestroyResizer(); }
    } guard{this};
    // The starting size is held to the limits too, so a field outside them changes before the
    // pointer moves.
    ClampRect(m_rcTrack, IsHorizontal(), m_nDirection, m_nMin, m_nMax);
    MoveWindow(&m_rcTrack, FALSE);
    // Reads the rectangle back from the window, so tracking starts from what the system really
    // gave it.
    UpdateWindowPos(true);
    // The moving edge keeps its distance to the pointer.
    const bool bHorizontal = IsHorizontal();
    // With the right edge at 150 and the pointer at 147 the offset is 3; moving the pointer to 160
    // puts the edge at 163.
    const int nOffset = bHorizontal ? (nDirection <= 0 ? m_rcTrack.left : m_rcTrack.right) - ptCursor.x
                                    : (nDirection <= 0 ? m_rcTrack.top : m_rcTrack.bottom) - ptCursor.y;
    // Capture brings mouse messages here even when the pointer is outside the thin frame. Losing
    // it cancels the drag through WM_CAPTURECHANGED.
    SetCapture();
    bool bAccepted = false;
    bool bEnded = false;
    while (!bEnded && m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        if (m_bCancelled)
            break;
        MSG msg;
        // Messages are only peeked at, so one that cancels the drag stays queued for the normal
        // loop.
        if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE))
            ::WaitMessage();
        while (!bEnded && ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            // The flag is tested again for each message, because one handled just before may have
            // set it.
            if (m_bCancelled || IsCancellingMessage(msg.message)) {
                bEnded = true;
                break;
            }
            if (msg.message == WM_MOUSEMOVE) {
                // Taken off the queue before the cursor is read: a move that
                // comes meanwhile is merged into a queued move, and would be
                // lost with it if the message went after the reading.
                ::PeekMessageW(&msg, msg.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
                POINT pt;
                ::GetCursorPos(&pt);
                CRect rcNew = m_rcTrack;
                if (bHorizontal) {
                    (nDirection <= 0 ? rcNew.left : rcNew.right) = nOffset + pt.x;
                } else {
                    (nDirection <= 0 ? rcNew.top : rcNew.bottom) = nOffset + pt.y;
                }
                ClampRect(rcNew, bHorizontal, m_nDirection, m_nMin, m_nMax);
                // Once the edge rests at a limit, further moves cause no repainting.
                if (rcNew != m_rcTrack) {
                    m_rcTrack = rcNew;
                    UpdateWindowPos(false);
                }
                continue;
            }
            // Releasing the button is the only end that accepts the new size.
            if (msg.message == WM_LBUTTONUP) {
                bAccepted = true;
                bEnded = true;
                break;
            }
            if (!PumpOneMessage()) {
                // The application's own loop must end too.
                ::PostQuitMessage(0);
                bEnded = true;
                break;
            }
            // A pumped message may have destroyed the window.
            if (m_hWnd == NULL || !::IsWindow(m_hWnd))
                break;
        }
    }
    // Must be settled before DestroyResizer: releasing the capture sends WM_CAPTURECHANGED, which
    // sets m_bCancelled even after an accepted drag.
    if (m_bCancelled)
        bAccepted = false;
    DestroyResizer();
    // The target may have been destroyed while the loop ran.
    if (!::IsWindow(hWndTarget))
        return false;
    RedrawTarget();
    if (!bAccepted)
        return false;
    CRect rcResult = m_rcTrack;
    ::ScreenToClient(hWndTarget, (POINT*)&rcResult.left);
    ::ScreenToClient(hWndTarget, (POINT*)&rcResult.right);
    rcItem = rcResult;
    return true;
}

// May be called repeatedly: the normal way out, the guard and the destructor all come here, and
// later calls find no handle. Capture is released only if this window still holds it.
void CExtCustomizeSite::CResizerWnd::DestroyResizer()
{
    if (m_hWnd != NULL && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_hWnd == NULL)
        return;
    if (::IsWindow(m_hWnd)) {
        ShowWindow(SW_HIDE);
        ::SetWindowRgn(m_hWnd, NULL, FALSE);
        DestroyWindow();
    }
    // Reached with a handle left when the window was destroyed without the wrapper being told.
    if (m_hWnd != NULL)
        Detach();
}

void CExtCustomizeSite::CResizerWnd::UpdateWindowPos(bool bReadRect)
{
    if (bReadRect)
        GetWindowRect(&m_rcTrack);
    // Hidden while its shape and place change, so no frame of the old shape shows at the new
    // place.
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
    ::SetWindowRgn(m_hWnd, NULL, FALSE);
    BuildFrameRegion();
    // The window takes a copy: the system owns a region it was given.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (hRgn != NULL && m_rgn.GetSafeHandle() != NULL)
        ::CombineRgn(hRgn, (HRGN)m_rgn.GetSafeHandle(), NULL, RGN_COPY);
    // Zero means the system did not take the region, so it still has to be deleted here.
    if (hRgn != NULL && ::SetWindowRgn(m_hWnd, hRgn, FALSE) == 0)
        ::DeleteObject(hRgn);
    SetWindowPos(&wndTopMost, m_rcTrack.left, m_rcTrack.top, m_rcTrack.Width(), m_rcTrack.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ::SetCursor(m_hCursor);
    // Painted at once, as a queued WM_PAINT would wait until no other messages are left and lag
    // behind the pointer.
    Invalidate();
    UpdateWindow();
    RedrawTarget();
}

// Cuts the inside out of the window so that the field shows through: a 60 by 20 rectangle with
// thickness 2 keeps a rim around a 56 by 16 hole. When nothing would be left inside, the region
// stays solid.
void CExtCustomizeSite::CResizerWnd::BuildFrameRegion()
{
    // A CRgn must give up its old region before it can create another.
    m_rgn.DeleteObject();
    CRect rc(0, 0, m_rcTrack.Width(), m_rcTrack.Height());
    CRect rcInner = rc;
    rcInner.DeflateRect(m_sizeFrame.cx, m_sizeFrame.cy);
    m_rgn.CreateRectRgnIndirect(&rc);
    if (!rcInner.IsRectEmpty()) {
        CRgn rgnInner;
        rgnInner.CreateRectRgnIndirect(&rcInner);
        m_rgn.CombineRgn(&m_rgn, &rgnInner, RGN_DIFF);
    }
}

void CExtCustomizeSite::CResizerWnd::RedrawTarget()
{
    if (m_hWndTarget == NULL || !::IsWindow(m_hWndTarget))
        return;
    // Only a lasting wrapper carries the window's real class; a temporary one would never pass the
    // popup test below.
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWndTarget);
    if (pWnd != NULL) {
        pWnd->UpdateWindow();
        // A popup menu showing the field paints itself at once.
        CExtPopupBaseWnd* pPopup = DYNAMIC_DOWNCAST(CExtPopupBaseWnd, pWnd);
        if (pPopup != NULL) {
            CClientDC dc(pPopup);
            pPopup->PaintPopup(dc, true);
            return;
        }
    }
    ::InvalidateRect(m_hWndTarget, NULL, TRUE);
    ::UpdateWindow(m_hWndTarget);
}

LRESULT CExtCustomizeSite::CResizerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dcPaint(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        CExtMemoryDC dc(&dcPaint, &rcClient);
        dc.FillSolidRect(&rcClient, m_clrFrame);
        return 0;
    }
    // Returning 0 leaves the whole window as client area, so WM_PAINT covers the frame by itself.
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(m_hCursor);
        return 1;
    // Reported as erased, since WM_PAINT fills the full client area.
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture; any window but this one ends the drag as
        // cancelled.
        if ((HWND)lParam != m_hWnd)
            m_bCancelled = true;
        break;
    case WM_CANCELMODE:
        m_bCancelled = true;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Changes the node's text width by as much as the drag changed the button. The answer is true only
// when the drag was accepted with a different width; a cancelled drag and an unchanged width both
// give false and leave the node alone.
bool CExtCustomizeSite::ResizeButton(int nDirection, CWnd* pWndOwner, CExtBarButton* pButton,
                                     CExtCustomizeCmdTreeNode* pNode, int nMin, int nMax, const RECT& rcItem)
{
    (void)pButton;
    // m_pResizingNode marks a drag in progress. The drag pumps messages, so a nested call could
    // arrive and is refused.
    if (m_pResizingNode != NULL || pNode == NULL)
        return false;
    m_pResizingNode = pNode;
    CRect rc(rcItem);
    bool bAccepted = false;
    {
        // Declared before the resizer and therefore destroyed after it: the window is gone before
        // the mark is cleared, also when an exception leaves the block.
        struct ResizingGuard {
            CExtCustomizeCmdTreeNode*& pNode;
            ~ResizingGuard() { pNode = NULL; }
        } guard{m_pResizingNode};
        CResizerWnd wndResizer(this, true);
        bAccepted = wndResizer.DoResize(pWndOwner != NULL ? pWndOwner->GetSafeHwnd() : NULL, rc, nDirection, nMin,
                                        nMax);
    }
    if (!bAccepted)
        return false;
    const int nDelta = rc.Width() - (rcItem.right - rcItem.left);
    if (nDelta == 0)
        return false;
    // The difference is applied because the button and its text field may differ in width: a
    // button dragged from 100 to 120 turns a text width of 80 into 100, then held between nMin and
    // nMax.
    const int nWidth = std::min(std::max(pNode->GetTextFieldWidth() + nDelta, nMin), nMax);
    pNode->SetTextFieldWidth(nWidth);
    return true;
}

bool CExtCustomizeSite::ResizeButton(int nEdge, CWnd* pBar, CExtBarButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                     const RECT& rcButton)
{
    int nMin = 0;
    int nMax = 0;
    // The limits depend on the node; the caller's edge is passed on as the direction, so 0 or less
    // drags the left side.
    GetFieldResizeLimits(pNode, nMin, nMax);
    return ResizeButton(nEdge, pBar, pButton, pNode, nMin, nMax, rcButton);
}
