/*
 * Lets the system draw the combo box first and lays the skinned frame and button over the result.
 * WindowProc turns mouse, focus and paint messages into calls of PaintControl, which buffers a
 * full paint, and of OnHoverTimer, which repaints the frame alone through PaintFrameNow. Both
 * paths end in PaintComboFrame, which derives the look from the window's current state. m_nFlags
 * carries the button and hover state between messages, and m_dwLastPaintedState lets a paint
 * notice a change that may start an animation.
 */
#include "ExtComboBox.h"

#include "ExtChildClip.h"
#include "ExtControlBackground.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"

IMPLEMENT_DYNCREATE(CExtComboBox, CExtComboBoxBase)

namespace {

// Animation event of a state change of the frame.
const INT kFrameAnimationEvent = 1;
// Borders the system draws that the skinned frame replaces.
const DWORD kRemovedExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME;

} // namespace

// Point and rectangle are both in screen coordinates, and the window rectangle includes the edit
// part. The answer is false without a window or when the cursor position cannot be read.
bool CExtComboBox::IsCursorInside() const
{
    if (m_hWnd == NULL)
        return false;
    CPoint pt;
    if (!::GetCursorPos(&pt))
        return false;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    return rcWindow.PtInRect(pt) != FALSE;
}

const CExtAnimationParameters* CExtComboBox::GetAnimationParameters(INT eAPT) const
{
    (void)eAPT;
    // The paint manager is touched; the combo box animates with the
    // toolkit's parameters of no steps.
    const_cast<CExtComboBox*>(this)->GetPaintManager();
    return &ExtAnimationParameterSet(0);
}

void CExtComboBox::PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT)
{
    (void)pRect, (void)bRun, (void)eAPT;
    PaintControl(dc, false);
}

LRESULT CExtComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        // The flag is set before the base handles the press, so a paint during that handling
        // already sees the button as down.
        m_nFlags |= flagLButtonDown;
        break;
    case WM_LBUTTONUP: {
        // The flag is cleared after the base has handled the release. That handling can notify the
        // parent, which may destroy the window, so m_hWnd is tested before Invalidate.
        const LRESULT lResult = CExtComboBoxBase::WindowProc(message, wParam, lParam);
        m_nFlags &= ~flagLButtonDown;
        if (m_hWnd != NULL)
            Invalidate();
        return lResult;
    }
    case WM_TIMER:
        if (wParam == kTimerHover) {
            OnHoverTimer();
            return 0;
        }
        if (OnAnimationTimer((UINT)wParam))
            return 0;
        break;
    case WM_SETCURSOR:
        // Child windows pass WM_SETCURSOR up to their parent, so moving over the edit starts the
        // tracking too. Setting a timer whose id is in use replaces it, so repeated moves leave a
        // single timer running.
        if (HIWORD(lParam) == WM_MOUSEMOVE && IsCursorInside()) {
            SetTimer(kTimerHover, kHoverElapse, NULL);
            OnHoverTimer();
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT lResult = CExtComboBoxBase::WindowProc(message, wParam, lParam);
        if (m_hWnd != NULL)
            Invalidate();
        return lResult;
    }
    case WM_PAINT: {
        // Once the bits are gone the test fails, so the border is dropped once and not on each
        // paint. SWP_FRAMECHANGED is needed because the system keeps the old non-client size until
        // then.
        if ((GetExStyle() & kRemovedExStyles) != 0) {
            ModifyStyleEx(kRemovedExStyles, 0);
            SetWindowPos(NULL, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        PAINTSTRUCT ps = {};
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        if (hDC != NULL) {
            CDC dc;
            dc.Attach(hDC);
            ExcludeChildWindowsFromClip(hDC, m_hWnd);
            PaintControl(dc, false);
            // Detaching keeps the CDC destructor from deleting a handle that EndPaint still has to
            // release.
            dc.Detach();
        }
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CExtComboBoxBase::WindowProc(message, wParam, lParam);
        HDC hDC = (HDC)wParam;
        if (hDC != NULL) {
            CDC dc;
            dc.Attach(hDC);
            const int nSaved = dc.SaveDC();
            PaintControl(dc, true);
            dc.RestoreDC(nSaved);
            if ((lParam & PRF_CHILDREN) != 0) {
                for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
                     hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
                    if (!::IsWindowVisible(hChild))
                        continue;
                    CRect rcChild;
                    ::GetWindowRect(hChild, &rcChild);
                    ScreenToClient(&rcChild);
                    const int nChildSaved = dc.SaveDC();
                    // A child prints from its own 0,0, so the origin moves to its place: with an
                    // origin of 10,10 a child at 3,3 prints at 13,13. RestoreDC undoes the shift
                    // before the next child.
                    dc.SetViewportOrg(dc.GetViewportOrg() + rcChild.TopLeft());
                    ::SendMessageW(hChild, WM_PRINT, (WPARAM)hDC, lParam | PRF_NONCLIENT | PRF_CLIENT);
                    dc.RestoreDC(nChildSaved);
                }
            }
            dc.Detach();
        }
        return 1;
    }
    default:
        break;
    }
    return CExtComboBoxBase::WindowProc(message, wParam, lParam);
}

BOOL CExtComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The frame shows whether the focus is inside (the edit of a simple or
    // drop-down combo box has it without the combo box seeing WM_SETFOCUS).
    if (message == WM_COMMAND && m_hWnd != NULL &&
        (HIWORD(wParam) == CBN_CLOSEUP || HIWORD(wParam) == CBN_SETFOCUS || HIWORD(wParam) == CBN_KILLFOCUS))
        Invalidate();
    return CExtComboBoxBase::OnChildNotify(message, wParam, lParam, pResult);
}

void CExtComboBox::PaintControl(CDC& dc, bool bFromPrint)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const DWORD dwStyle = GetStyle();
    // A print keeps what the system printed underneath.
    CExtMemoryDC mdc(&dc, &rcClient,
                     CExtMemoryDC::MDCOPT_MEMORY
                         | (bFromPrint ? CExtMemoryDC::MDCOPT_COPY_TARGET : CExtMemoryDC::MDCOPT_FILL_SURFACE));
    // If the memory DC has no handle, everything is painted straight into the target, unbuffered.
    CDC& dcPaint = mdc.GetSafeHdc() != NULL ? (CDC&)mdc : dc;
    if (!bFromPrint) {
        // The system's own painting first (text of a drop-down list, the
        // simple combo box's face).
        const int nSaved = dcPaint.SaveDC();
        // With a client width of 120 and a scroll bar width of 17, the system's painting is held
        // to the first 103 pixels, away from the strip at the right. RestoreDC lifts the clip
        // before the frame is painted.
        if ((dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0) {
            CRect rcClip(rcClient);
            rcClip.right -= ::GetSystemMetrics(SM_CXVSCROLL);
            dcPaint.IntersectClipRect(&rcClip);
        }
        DefWindowProc(WM_PAINT, (WPARAM)dcPaint.GetSafeHdc(), 0);
        dcPaint.RestoreDC(nSaved);
    }
    if ((dwStyle & 0x3) == CBS_SIMPLE) {
        ExcludeChildWindowsFromClip(dcPaint.GetSafeHdc(), m_hWnd);
        PaintControlBackground(dcPaint, rcClient, this, GetPaintManager(), COLORREF(-1));
    }
    PaintComboFrame(GetDroppedState() != FALSE, IsCursorInside(), dcPaint);
}

void CExtComboBox::PaintFrameNow(bool bHover)
{
    if (m_hWnd == NULL || !IsWindowVisible())
        return;
    // Painting outside WM_PAINT changes the frame at once without invalidating the window, so the
    // system's text is not redrawn.
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == NULL)
        return;
    CDC dc;
    dc.Attach(hDC);
    ExcludeChildWindowsFromClip(hDC, m_hWnd);
    PaintComboFrame(GetDroppedState() != FALSE, bHover, dc);
    dc.Detach();
    ::ReleaseDC(m_hWnd, hDC);
}

void CExtComboBox::OnHoverTimer()
{
    if (m_hWnd == NULL)
        return;
    // While the button is down hover tracking stops; a hot frame is repainted once and its flag
    // dropped, so the next mouse move after the release can show it again.
    if ((m_nFlags & flagLButtonDown) != 0) {
        KillTimer(kTimerHover);
        if ((m_nFlags & flagHotShown) != 0) {
            PaintFrameNow(IsCursorInside());
            m_nFlags &= ~flagHotShown;
        }
        return;
    }
    // flagHotShown limits the repaint to the first tick. The timer keeps running here, because no
    // message is awaited when the cursor leaves; a later tick finds it outside.
    if (IsCursorInside() || IsFocusInside()) {
        if ((m_nFlags & flagHotShown) == 0) {
            PaintFrameNow(true);
            m_nFlags |= flagHotShown;
        }
        return;
    }
    KillTimer(kTimerHover);
    if ((m_nFlags & flagHotShown) != 0) {
        PaintFrameNow(false);
        m_nFlags &= ~flagHotShown;
    }
}

void CExtComboBox::PaintComboFrame(bool bDropped, bool bHover, CDC& dc)
{
    if (m_hWnd == NULL || PaintAnimationFrame(dc))
        return;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const bool bEnabled = IsWindowEnabled() != FALSE;
    const bool bFocusInside = IsFocusInside();
    bool bPressed = bDropped || GetDroppedState();
    // The order of these tests sets their priority: a tracked popup menu turns hover off, focus
    // inside turns it back on, and a disabled window loses both hover and pressed looks.
    if (CExtPopupMenuWnd::IsTrackingActive())
        bHover = false;
    if (bFocusInside)
        bHover = true;
    if (!bEnabled)
        bPressed = bHover = false;
    const DWORD dwStyle = GetStyle();
    if ((dwStyle & 0x3) != CBS_SIMPLE) {
        const bool bButtonAtLeft = (GetExStyle() & WS_EX_LEFTSCROLLBAR) != 0;
        // With a thumb width of 17 the button takes 19 pixels, so in a client 120 wide it runs
        // from 101 to 120, or from 0 to 19 when WS_EX_LEFTSCROLLBAR is set.
        const int nButtonWidth = ::GetSystemMetrics(SM_CXHTHUMB) + 2;
        CRect rcButton(rcClient);
        if (bButtonAtLeft)
            rcButton.right = rcButton.left + nButtonWidth;
        else
            rcButton.left = rcButton.right - nButtonWidth;
        const COLORREF clrBack = GetBkColor() != COLORREF(-1)
                                     ? GetBkColor()
                                     : pPM->GetColor(bEnabled ? COLOR_WINDOW : COLOR_3DFACE, this);
        dc.FillSolidRect(&rcButton, clrBack);
        CExtComboEditCtrlHook* pEdit = GetEditHook();
        if (!bEnabled && (dwStyle & 0x3) == CBS_DROPDOWN && pEdit != NULL) {
            CRect rcEdit;
            pEdit->GetWindowRect(&rcEdit);
            ScreenToClient(&rcEdit);
            // Growing by one pixel puts the frame just outside the disabled edit, where it covers
            // the line around it with the background colour.
            rcEdit.InflateRect(1, 1);
            CBrush brush;
            brush.CreateSolidBrush(clrBack);
            dc.FrameRect(&rcEdit, &brush);
            brush.DeleteObject();
        }
        CExtPaintManager::ComboBoxButtonPaintData data(this, rcClient, bHover, bPressed, bEnabled, bButtonAtLeft);
        pPM->PaintComboBoxButton(dc, data);
        // The bits combine into one word to compare: button down with the cursor over gives 0x03,
        // and focus inside makes it 0x07.
        DWORD dwState = 0;
        if ((m_nFlags & flagLButtonDown) != 0)
            dwState |= stateButtonDown;
        if (IsCursorInside())
            dwState |= stateCursorOver;
        if (bFocusInside)
            dwState |= stateFocusInside;
        if (bPressed)
            dwState |= stateDropped;
        if (dwState != m_dwLastPaintedState) {
            if (CExtAnimationClient::IsAnimationEnabled() && GetAnimationStepCountFor(kFrameAnimationEvent) > 0) {
                // The first change only fills both images from the frame just painted, since there
                // is nothing yet to animate from; later changes start the animation.
                if (GetAnimationImage(false).IsEmpty()) {
                    GetAnimationImage(false).CaptureFromDC(dc.GetSafeHdc(), rcClient);
                    GetAnimationImage(true).CaptureFromDC(dc.GetSafeHdc(), rcClient);
                } else {
                    StartAnimation(&dc, &rcClient, true, kFrameAnimationEvent);
                }
            }
            m_dwLastPaintedState = dwState;
        }
        return;
    }
    // A simple combo box: the list's surroundings and a frame around the edit.
    if (m_hWndPopupListBox != NULL && ::IsWindow(m_hWndPopupListBox)) {
        CRect rcList;
        ::GetWindowRect(m_hWndPopupListBox, &rcList);
        ScreenToClient(&rcList);
        rcList.InflateRect(3, 3, 3, 2);
        dc.FillSolidRect(&rcList, pPM->GetColor(COLOR_WINDOW, this));
    }
    CExtComboEditCtrlHook* pEdit = GetEditHook();
    if (pEdit != NULL) {
        CRect rcEdit;
        // The edit's client area goes through screen coordinates into those of the combo box, so
        // the frame is measured from the text area without the edit's own border.
        pEdit->GetClientRect(&rcEdit);
        pEdit->ClientToScreen(&rcEdit);
        ScreenToClient(&rcEdit);
        rcEdit.InflateRect(3, 3);
        HWND hWndFocus = ::GetFocus();
        const bool bFocused = hWndFocus != NULL
                              && (hWndFocus == pEdit->m_hWnd || hWndFocus == m_hWndPopupListBox);
        CExtPaintManager::ControlFramePaintData data(pEdit, rcEdit, true, false, bEnabled, bFocused,
                                                     (pEdit->GetStyle() & ES_READONLY) != 0);
        pPM->PaintControlFrame(dc, data);
    }
}
