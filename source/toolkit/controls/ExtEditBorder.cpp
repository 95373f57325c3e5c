// The edit's skinned border: painted by the paint manager around the
// client area (and around an attached up-down control, so that both look
// like one framed control), with hover tracking by a timer.
#include "ExtColorIds.h"
#include "ExtEdit.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtWindowPrinting.h"

namespace {

// Hover timer period.
const UINT kHoverPeriod = 100;

bool HasClassName(HWND hWnd, LPCTSTR lpszClass)
{
    // Zeroed, so a failing GetClassName leaves an empty name that matches no class. A name longer
    // than 31 characters is cut; UPDOWN_CLASS is well below that.
    TCHAR szClass[32] = {};
    ::GetClassName(hWnd, szClass, 32);
    return lstrcmpi(szClass, lpszClass) == 0;
}

// The window rectangle and the client rectangle, both relative to the
// window's top-left corner.
void WindowAndClientRects(HWND hWnd, CRect& rcWnd, CRect& rcClient)
{
    ::GetWindowRect(hWnd, &rcWnd);
    ::GetClientRect(hWnd, &rcClient);
    ::ClientToScreen(hWnd, (POINT*)&rcClient.left);
    ::ClientToScreen(hWnd, (POINT*)&rcClient.right);
    // In a mirrored window client x runs from right to left, so ClientToScreen puts the left
    // corner at the larger screen x. The swap restores left <= right, which the width and clip
    // arithmetic of the callers relies on.
    if ((::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
        std::swap(rcClient.left, rcClient.right);
    // The client rectangle has to be moved first: the next line sets rcWnd's own origin to 0,0 and
    // the offset would be lost.
    rcClient.OffsetRect(-rcWnd.left, -rcWnd.top);
    rcWnd.OffsetRect(-rcWnd.left, -rcWnd.top);
}

} // namespace

HWND ExtEditAttachedUpDown(HWND hWndEdit, bool& bAlignRight)
{
    // Set before any return, so the caller gets a defined side even with a null result.
    bAlignRight = true;
    HWND hWndNext = ::GetWindow(hWndEdit, GW_HWNDNEXT);
    if (hWndNext == NULL || !HasClassName(hWndNext, UPDOWN_CLASS))
        return NULL;
    const DWORD dwStyle = (DWORD)::GetWindowLongW(hWndNext, GWL_STYLE);
    if ((dwStyle & UDS_AUTOBUDDY) == 0)
        return NULL;
    // The right side wins when both alignment bits are set. An up-down with neither bit is not
    // placed beside the edit and counts as not attached.
    if ((dwStyle & UDS_ALIGNRIGHT) != 0)
        return hWndNext;
    if ((dwStyle & UDS_ALIGNLEFT) != 0) {
        bAlignRight = false;
        return hWndNext;
    }
    return NULL;
}

template <class T>
void CExtED<T>::PaintNcBorderRect(CDC& dc, const CRect& rcBorder)
{
    CExtPaintManager* pPM = this->GetPaintManager();
    if (pPM == NULL)
        return;
    const HWND hWnd = this->m_hWnd;
    // While a toolkit popup menu is tracked the frame is drawn unfocused, even if the edit still
    // holds the focus.
    const bool bFocus = ::GetFocus() == hWnd && !CExtPopupMenuWnd::IsTrackingActive();
    CExtPaintManager::ControlFramePaintData data(this, rcBorder, true, IsBorderHovered(),
                                                 this->IsEnabledForPainting(), bFocus, this->IsReadOnly());
    pPM->PaintControlFrame(dc, data);
}

template <class T>
void CExtED<T>::PaintNcBorder(CDC& dc)
{
    const HWND hWnd = this->m_hWnd;
    if (hWnd == NULL)
        return;
    CRect rcWnd, rcClient;
    WindowAndClientRects(hWnd, rcWnd, rcClient);
    // Equal rectangles mean that the window has no non-client area, so there is nothing to paint a
    // border on.
    if (rcWnd == rcClient)
        return;
    CExtPaintManager* pPM = this->GetPaintManager();
    if (pPM == NULL)
        return;
    const DWORD dwStyle = this->GetStyle();
    const bool bVert = (dwStyle & WS_VSCROLL) != 0, bHorz = (dwStyle & WS_HSCROLL) != 0;
    const int cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL), cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    // With both scroll bars there is a square between their ends that belongs to neither bar; it
    // gets the window colour here.
    if (bVert && bHorz) {
        CRect rcCorner(rcClient.right, rcClient.bottom, rcClient.right + cxVScroll, rcClient.bottom + cyHScroll);
        dc.FillSolidRect(&rcCorner, pPM->GetColor(kColorWindow, this));
    }
    // What the border must not touch: the client area plus the scroll bars beside it, which the
    // system paints.
    CRect rcExclude = rcClient;
    if (bVert)
        rcExclude.right += cxVScroll;
    if (bHorz)
        rcExclude.bottom += cyHScroll;
    CRect rcBorder = rcWnd;
    bool bAlignRight = true;
    const HWND hWndUpDown = ExtEditAttachedUpDown(hWnd, bAlignRight);
    CRect rcUpDownClient(0, 0, 0, 0);
    if (hWndUpDown != NULL) {
        ::GetClientRect(hWndUpDown, &rcUpDownClient);
        // The border grows over the up-down control. With an edit 100 wide and an up-down client
        // 17 wide on the right, rcBorder runs from 0 to 117; the edit's window DC shows only 0 to
        // 100, so the frame's right edge falls outside it. The exclusion grows equally, which
        // keeps the frame from being painted between the two client areas.
        if (bAlignRight) {
            rcBorder.right += rcUpDownClient.Width();
            rcExclude.right += rcUpDownClient.Width();
        } else {
            rcBorder.left -= rcUpDownClient.Width();
            rcExclude.left -= rcUpDownClient.Width();
        }
    }
    // The clip exclusion must not outlive this call: OnPrint goes on to print the child windows
    // into the same DC.
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&rcExclude);
    PaintNcBorderRect(dc, rcBorder);
    dc.RestoreDC(nSaved);

    if (hWndUpDown == NULL)
        return;
    // The same frame on the up-down control's window DC, over a rectangle
    // that reaches across the edit, so one border encloses both windows.
    CRect rcEditScreen, rcUpDownScreen;
    ::GetWindowRect(hWnd, &rcEditScreen);
    ::GetWindowRect(hWndUpDown, &rcUpDownScreen);
    CRect rcFrame = rcBorder;
    // Moves the frame into the up-down control's window coordinates. With the edit at screen x 200
    // and the up-down at 300, the 0 to 117 border becomes -100 to 17, so only its right end shows
    // in this DC.
    rcFrame.OffsetRect(rcEditScreen.left - rcUpDownScreen.left, rcEditScreen.top - rcUpDownScreen.top);
    CRect rcUpDownWnd(0, 0, rcUpDownScreen.Width(), rcUpDownScreen.Height());
    CRect rcUpDownInner, rcDummy;
    WindowAndClientRects(hWndUpDown, rcDummy, rcUpDownInner);
    if ((::GetWindowLongW(hWndUpDown, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
        rcUpDownInner.OffsetRect(-3, 0);
    HDC hUpDownDC = ::GetWindowDC(hWndUpDown);
    if (hUpDownDC == NULL)
        return;
    {
        CDC dcUpDown;
        dcUpDown.Attach(hUpDownDC);
        // Keeps the buttons that the up-down control draws in its client area; only the strip
        // around them is painted below.
        dcUpDown.ExcludeClipRect(&rcUpDownInner);
        const bool bPlain = this->IsReadOnly() || !this->IsEnabledForPainting();
        // The fill has to come before the frame, which it would otherwise cover. A read-only or
        // disabled edit takes the dialog face colour.
        dcUpDown.FillSolidRect(&rcUpDownWnd, pPM->GetColor(bPlain ? kColorDialogFace : kColorWindow, this));
        PaintNcBorderRect(dcUpDown, rcFrame);
        // Without Detach the CDC destructor would delete a DC that has to go back through
        // ReleaseDC.
        dcUpDown.Detach();
    }
    ::ReleaseDC(hWndUpDown, hUpDownDC);
}

// The header declares this instantiation extern and the member bodies are only here, so the other
// sources link against this one. A CExtED over another base would need its own instantiation in
// this file.
template class CExtED<CExtEditBase>;

// ---- CExtEdit ----

void CExtEdit::OnHoverTimer()
{
    if (m_hWnd == NULL || !IsWindowVisible())
        return;
    POINT pt;
    if (!::GetCursorPos(&pt))
        return;
    // Kept to redraw only when the hover state flips; otherwise the frame would be repainted at
    // every timer tick while the mouse rests on the edit.
    const BYTE nOld = m_nHoverFlags;
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    if (rcWnd.PtInRect(pt)) {
        // Another window over that point leaves the bit as it is.
        if (::WindowFromPoint(pt) == m_hWnd)
            m_nHoverFlags |= hoverMouseOver;
    } else {
        // The timer lives only while the mouse is inside the window rectangle. Leaving it produces
        // no message that this class handles, so the polling notices it, within about 100 ms, and
        // then stops itself; the next WM_SETCURSOR starts it again.
        KillTimer(kHoverTimerId);
        m_nHoverFlags &= ~hoverMouseOver;
    }
    if (nOld != m_nHoverFlags)
        RedrawEditWindow();
}

LRESULT CExtEdit::OnPrint(UINT message, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwAsked = (DWORD)lParam;
    // The default handling prints only the client area with its background. Its non-client part is
    // masked out because the skinned border is painted below, and PRF_CHECKVISIBLE is dropped so
    // that a hidden edit prints too.
    const LPARAM lDefault = (lParam | PRF_CLIENT | PRF_ERASEBKGND) & ~(LPARAM)(PRF_CHECKVISIBLE | PRF_NONCLIENT);
    CExtEditBase::WindowProc(message, wParam, lDefault);
    HDC hDC = (HDC)wParam;
    if (hDC == NULL || m_hWnd == NULL || (dwAsked & (PRF_NONCLIENT | PRF_CHILDREN)) == 0)
        return 1;
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    rcWnd.OffsetRect(-rcWnd.left, -rcWnd.top);
    CDC dcTarget;
    dcTarget.Attach(hDC);
    {
        // The inner block ends the memory DC while dcTarget still holds the caller's DC.
        CExtMemoryDC dc(&dcTarget, &rcWnd, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_COPY_TARGET);
        if ((dwAsked & PRF_NONCLIENT) != 0)
            PaintNcBorder(dc);
        if ((dwAsked & PRF_CHILDREN) != 0)
            PrintChildWindows(m_hWnd, message, dc.GetSafeHdc(), dwAsked, true);
    }
    // The DC belongs to the sender of the message; the CDC destructor would delete it if it were
    // still attached.
    dcTarget.Detach();
    return 1;
}

LRESULT CExtEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The default handling runs first, then the whole frame is redrawn at once, because
        // PaintNcBorderRect chooses the focused look from the current focus.
        const LRESULT lResult = CExtED<CExtEditBase>::WindowProc(message, wParam, lParam);
        RedrawEditWindow();
        return lResult;
    }
    case WM_SETCURSOR:
        if (HIWORD(lParam) == WM_MOUSEMOVE) {
            const DWORD dwPos = ::GetMessagePos();
            // The casts to short keep the sign: on a monitor left of the primary one a low word of
            // 0xFFF6 means x = -10, not 65526.
            const POINT pt = {(short)LOWORD(dwPos), (short)HIWORD(dwPos)};
            CRect rcWnd;
            GetWindowRect(&rcWnd);
            if (rcWnd.PtInRect(pt)) {
                SetTimer(kHoverTimerId, kHoverPeriod, NULL);
                // Called directly so the hover look appears at once instead of after the first
                // timer period.
                OnHoverTimer();
            }
        }
        break;
    case WM_TIMER:
        if (wParam == kHoverTimerId) {
            OnHoverTimer();
            return 0;
        }
        break;
    case WM_NCPAINT: {
        // The system paints the scroll bars.
        if ((GetStyle() & (WS_VSCROLL | WS_HSCROLL)) != 0)
            CExtED<CExtEditBase>::WindowProc(message, wParam, lParam);
        HDC hDC = ::GetWindowDC(m_hWnd);
        // Without a window DC the message goes to the base class for the default frame painting.
        if (hDC == NULL)
            break;
        CDC dc;
        dc.Attach(hDC);
        PaintNcBorder(dc);
        dc.Detach();
        ::ReleaseDC(m_hWnd, hDC);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return OnPrint(message, wParam, lParam);
    default:
        break;
    }
    return CExtED<CExtEditBase>::WindowProc(message, wParam, lParam);
}
