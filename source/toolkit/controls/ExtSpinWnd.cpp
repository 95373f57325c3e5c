/*
 * Turns the standard up-down control into a spin that is painted by the paint manager and animates
 * its hover and press changes. WindowProc takes over painting and the frame calculation, and for
 * mouse input lets the base control act first, then updates the look bits in m_nStateFlags. Those
 * bits change through ChangeLook while the window is live, and PaintSpin reads them, so what is
 * drawn follows from them and from the control's style. A spin attached to an edit buddy also
 * takes its background, enabled state and border from that buddy.
 */
#include "ExtSpinWnd.h"

#include "ExtChildClip.h"
#include "ExtColorIds.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"

IMPLEMENT_DYNCREATE(CExtSpinWnd, CSpinButtonCtrl)

namespace {

bool HasEditClass(HWND hWnd)
{
    // The first five characters of the class name.
    TCHAR szClass[6] = {};
    ::GetClassName(hWnd, szClass, 6);
    // The comparison ignores case. A longer class name keeps its fifth character and so fails:
    // "EditBox" is read as "EditB", while "Edit" matches whole.
    return lstrcmpi(szClass, _T("EDIT")) == 0;
}

} // namespace

CExtSpinWnd::CExtSpinWnd() : CExtAnimationSingleton(true, 0, 5, 40) {}

CExtSpinWnd::~CExtSpinWnd() { ForgetAnimationClient(this); }

// An up-down control with UDS_AUTOBUDDY takes the previous window in z-order as its buddy, so the
// same neighbour is looked up here at each call and no handle is stored.
HWND CExtSpinWnd::GetAutoBuddy() const { return m_hWnd != NULL ? ::GetWindow(m_hWnd, GW_HWNDPREV) : NULL; }

// Attached means more than having a buddy: the spin must be aligned to one of its sides and the
// buddy must be an edit control. Background, border and read-only handling depend on this answer.
bool CExtSpinWnd::IsBuddyAttached() const
{
    if (m_hWnd == NULL)
        return false;
    const DWORD dwStyle = GetStyle();
    if ((dwStyle & UDS_AUTOBUDDY) == 0 || (dwStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0)
        return false;
    const HWND hWndBuddy = GetAutoBuddy();
    return hWndBuddy != NULL && HasEditClass(hWndBuddy);
}

bool CExtSpinWnd::IsSpinEnabled() const
{
    if (m_hWnd == NULL || !::IsWindowEnabled(m_hWnd))
        return false;
    // Without UDS_AUTOBUDDY the window's own state decides. With it, a disabled buddy of whatever
    // class disables the spin too, and a missing buddy doesn't.
    if ((GetStyle() & UDS_AUTOBUDDY) == 0)
        return true;
    const HWND hWndBuddy = GetAutoBuddy();
    return hWndBuddy == NULL || ::IsWindowEnabled(hWndBuddy);
}

bool CExtSpinWnd::IsBuddyReadOnly() const
{
    return IsBuddyAttached() && (::GetWindowLongW(GetAutoBuddy(), GWL_STYLE) & ES_READONLY) != 0;
}

// The left half of a horizontal spin, else the upper half. The division rounds down and
// GetSecondButtonRect starts at the same offset, so the halves meet without a gap: a height of 21
// gives rows 0 to 9 here and 10 to 20 there.
CRect CExtSpinWnd::GetFirstButtonRect() const
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd == NULL)
        return rc;
    GetClientRect(&rc);
    if ((GetStyle() & UDS_HORZ) != 0)
        rc.right = rc.left + rc.Width() / 2;
    else
        rc.bottom = rc.top + rc.Height() / 2;
    return rc;
}

CRect CExtSpinWnd::GetSecondButtonRect() const
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd == NULL)
        return rc;
    GetClientRect(&rc);
    if ((GetStyle() & UDS_HORZ) != 0)
        rc.left += rc.Width() / 2;
    else
        rc.top += rc.Height() / 2;
    return rc;
}

void CExtSpinWnd::SetBkColor(COLORREF clr)
{
    m_clrBackground = clr;
    if (m_hWnd != NULL)
        Invalidate();
}

// ---- painting ----

void CExtSpinWnd::PaintSpinBackground(CDC& dc, const CRect& rcClient)
{
    if (!dc.RectVisible(&rcClient))
        return;
    CExtPaintManager* pPM = GetPaintManager();
    COLORREF clr = GetBkColor();
    // COLORREF(-1) means that no colour is set. An attached spin then blends with its edit: the
    // window colour while it can be typed in, the face colour when it is disabled or read-only.
    if (clr == COLORREF(-1) && IsBuddyAttached()) {
        const bool bWritable = IsSpinEnabled() && !IsBuddyReadOnly();
        clr = pPM != NULL ? pPM->GetColor(bWritable ? kColorWindow : kColorFace, this)
                          : ::GetSysColor(bWritable ? COLOR_WINDOW : COLOR_3DFACE);
    }
    if (pPM == NULL) {
        dc.FillSolidRect(&rcClient, clr != COLORREF(-1) ? clr : ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    if (pPM->UseInheritedBackground(this)) {
        // Still unset here means that the spin is not attached, so the inherited background is
        // tried first and the dialog face colour fills in when the paint manager doesn't paint
        // one.
        if (clr == COLORREF(-1)) {
            ExcludeChildWindowsFromClip(dc.GetSafeHdc(), m_hWnd);
            if (!pPM->PaintWindowBackground(true, dc, this))
                dc.FillSolidRect(&rcClient, pPM->GetColor(kColorDialogFace, this));
        } else {
            dc.FillSolidRect(&rcClient, clr);
        }
    } else {
        dc.FillSolidRect(&rcClient, clr != COLORREF(-1) ? clr : pPM->GetColor(kColorDialogFace, this));
    }
    pPM->OnBeforePaint(this);
}

void CExtSpinWnd::PaintSpin(CDC& dc, const CRect& rcClient)
{
    if (!dc.RectVisible(&rcClient))
        return;
    // A painted animation frame replaces both the background and the buttons.
    if (PaintAnimationFrame(dc))
        return;
    PaintSpinBackground(dc, rcClient);
    CExtPaintManager* pPM = GetPaintManager();
    // Without a paint manager the spin shows its background only.
    if (pPM == NULL)
        return;
    const DWORD dwStyle = GetStyle();
    const bool bHorizontal = (dwStyle & UDS_HORZ) != 0;
    const bool bEnabled = IsSpinEnabled();
    const COLORREF clrHot = (COLORREF)(dwStyle & UDS_HOTTRACK);
    pPM->PaintSpinButton(dc, GetFirstButtonRect(), true, bHorizontal, bEnabled, false, true,
                         (m_nStateFlags & statePressedFirst) != 0, (m_nStateFlags & stateHoverFirst) != 0, clrHot,
                         this, 0);
    pPM->PaintSpinButton(dc, GetSecondButtonRect(), false, bHorizontal, bEnabled, false, true,
                         (m_nStateFlags & statePressedSecond) != 0, (m_nStateFlags & stateHoverSecond) != 0, clrHot,
                         this, 0);
}

void CExtSpinWnd::PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT)
{
    (void)pRect, (void)bRun, (void)eAPT;
    CRect rcClient;
    GetClientRect(&rcClient);
    PaintSpin(dc, rcClient);
}

void CExtSpinWnd::OnSpinPaint()
{
    // The flag is clear until the frame has been worked out for the current paint manager. This
    // has to come before the client rectangle is read, since a new frame changes that rectangle.
    if ((m_nNonClientFlags & nonClientComputed) == 0)
        SetWindowPos(NULL, 0, 0, 0, 0, kRecalcFrameFlags);
    // Constructed before the early return below, because it is what validates the update region;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!dcPaint.RectVisible(&rcClient))
        return;
    CExtMemoryDC dc(&dcPaint, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    PaintSpin(dc, rcClient);
}

LRESULT CExtSpinWnd::OnSpinNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    // Set ahead of the early returns, so that a spin without a border doesn't ask for a new frame
    // at every paint.
    m_nNonClientFlags |= nonClientComputed;
    if (!IsBuddyAttached())
        return 0;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return 0;
    const DWORD dwStyle = GetStyle();
    const DWORD dwBuddyStyle = (DWORD)::GetWindowLongW(GetAutoBuddy(), GWL_STYLE);
    RECT rcBorder = {};
    pPM->GetSpinBorderRect(rcBorder, (dwStyle & UDS_ALIGNRIGHT) != 0, (dwStyle & UDS_ALIGNLEFT) != 0,
                           (dwBuddyStyle & (WS_VSCROLL | WS_HSCROLL)) != 0);
    // Valid for both forms of the message: with wParam TRUE, lParam points to NCCALCSIZE_PARAMS,
    // whose first member is the same window rectangle.
    RECT* pRect = reinterpret_cast<RECT*>(lParam);
    pRect->top += rcBorder.top;
    pRect->right -= rcBorder.right;
    pRect->left += rcBorder.left;
    pRect->bottom -= rcBorder.bottom;
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ::OffsetRect(pRect, 3, 0);
    return 0;
}

// ---- state ----

void CExtSpinWnd::ResetAnimationState()
{
    // Images made for the old size are of no use after a resize, so the animation is stopped
    // before they are dropped and the new client rectangle is set.
    StopClientAnimation(this);
    ResetAnimationImages();
    if (m_hWnd != NULL) {
        CRect rcClient;
        GetClientRect(&rcClient);
        SetAnimationRect(rcClient);
    }
}

void CExtSpinWnd::PreSubclassWindow()
{
    CSpinButtonCtrl::PreSubclassWindow();
    // An object attached to another window must not start with the hover or press of the former
    // one.
    m_nStateFlags &= ~(stateCancelling | stateLookMask);
    ResetAnimationState();
}

void CExtSpinWnd::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    // Cleared first, so that without a window the frame is worked out at the first paint instead.
    m_nNonClientFlags &= ~nonClientComputed;
    if (m_hWnd != NULL)
        SetWindowPos(NULL, 0, 0, 0, 0, kRecalcFrameFlags);
    CExtAnimationSite::OnPaintManagerChanged(pGlobalPM);
}

// The order matters: PaintNow runs once while the old bits are in place and once after the new
// ones are set, with animation suspended in between. Bits outside stateLookMask are kept.
void CExtSpinWnd::ChangeLook(BYTE nNewLookBits, INT eAPT)
{
    const bool bAnimate = m_hWnd != NULL && CExtAnimationClient::IsAnimationEnabled()
                          && !CExtAnimationClient::IsAnimationSuspended();
    if (bAnimate) {
        SuspendAnimation();
        PaintNow(false, eAPT);
    }
    m_nStateFlags = BYTE((m_nStateFlags & ~stateLookMask) | (nNewLookBits & stateLookMask));
    if (bAnimate) {
        PaintNow(true, eAPT);
        ResumeAnimation();
    }
    if (m_hWnd != NULL)
        Invalidate();
}

bool CExtSpinWnd::OnMouseMoveSpin(CPoint point)
{
    if (m_hWnd == NULL || CExtPopupMenuWnd::IsTrackingActive())
        return false;
    if (!CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow(), true, true, true))
        return false;
    const bool bInFirst = GetFirstButtonRect().PtInRect(point) != FALSE;
    const bool bInSecond = !bInFirst && GetSecondButtonRect().PtInRect(point) != FALSE;
    const bool bPressed = (m_nStateFlags & (statePressedFirst | statePressedSecond)) != 0;
    // Capture is held during mere hovering, so that the move which leaves the spin still arrives
    // here and can clear the hover. A pressed button keeps the capture outside as well.
    if (bInFirst || bInSecond) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
    } else if (!bPressed && ::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
    BYTE nLook = BYTE(m_nStateFlags & (statePressedFirst | statePressedSecond));
    if (bInFirst)
        nLook |= stateHoverFirst;
    if (bInSecond)
        nLook |= stateHoverSecond;
    // Pressed bits were copied unchanged, so comparing the hover bits is enough, and moves within
    // one button start no new animation.
    if ((nLook & (stateHoverFirst | stateHoverSecond)) != (m_nStateFlags & (stateHoverFirst | stateHoverSecond)))
        ChangeLook(nLook, (bInFirst || bInSecond) ? animHover : animLeave);
    return true;
}

bool CExtSpinWnd::OnMouseClickSpin(CPoint point, bool bButtonDown, int nMouseButton)
{
    if (nMouseButton != 1 || m_hWnd == NULL)
        return false;
    const bool bInFirst = GetFirstButtonRect().PtInRect(point) != FALSE;
    const bool bInSecond = !bInFirst && GetSecondButtonRect().PtInRect(point) != FALSE;
    // Built from nothing, so a release drops the pressed bits: press and release over the first
    // button goes from hover plus pressed to hover alone, and a release outside ends at 0.
    BYTE nLook = 0;
    if (bInFirst)
        nLook |= stateHoverFirst | (bButtonDown ? statePressedFirst : 0);
    if (bInSecond)
        nLook |= stateHoverSecond | (bButtonDown ? statePressedSecond : 0);
    if (bInFirst || bInSecond || bButtonDown) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
    } else if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
    if (nLook != (m_nStateFlags & stateLookMask))
        ChangeLook(nLook, (nLook & (statePressedFirst | statePressedSecond)) != 0 ? animPressed : animReleased);
    return true;
}

void CExtSpinWnd::OnSpinCancelMode()
{
    if ((m_nStateFlags & stateCancelling) != 0)
        return;
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns; while this bit is set, the handler
    // of that message doesn't start a second cancel.
    m_nStateFlags |= stateCancelling;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if ((m_nStateFlags & stateLookMask) != 0) {
        const bool bWasPressed = (m_nStateFlags & (statePressedFirst | statePressedSecond)) != 0;
        ChangeLook(0, bWasPressed ? animReleased : animLeave);
    }
    m_nStateFlags &= ~stateCancelling;
}

LRESULT CExtSpinWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnSpinPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (pDC != NULL)
            PaintSpin(*pDC, rcClient);
        return 1;
    }
    case WM_UPDATEUISTATE:
        return 0;
    case WM_NCCALCSIZE:
        return OnSpinNcCalcSize(wParam, lParam);
    case WM_NCPAINT:
        // The attached buddy's border encloses the spin.
        if (IsBuddyAttached())
            ::SendMessageW(GetAutoBuddy(), WM_NCPAINT, 1, 0);
        return 0;
    // Timers that the animation doesn't claim must reach the base control, which uses its own to
    // repeat the step while a button is held.
    case WM_TIMER: {
        LRESULT lTimer = 0;
        if (OnAnimationHookMessage(lTimer, m_hWnd, message, wParam, lParam))
            return 0;
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        const LRESULT lResult = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        // With the capture held, the point can lie left of or above the client area, so the words
        // are read as signed: 0xFFFB is -5, not 65531. The handle is tested because the base call
        // can run handlers that destroy the window.
        if (m_hWnd != NULL)
            OnMouseClickSpin(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)), message == WM_LBUTTONDOWN, 1);
        return lResult;
    }
    case WM_MOUSEMOVE: {
        const LRESULT lResult = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        if (m_hWnd != NULL)
            OnMouseMoveSpin(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return lResult;
    }
    case WM_CANCELMODE: {
        const LRESULT lResult = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        if (m_hWnd != NULL)
            OnSpinCancelMode();
        return lResult;
    }
    case WM_CAPTURECHANGED: {
        const LRESULT lResult = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        // lParam is the window that gains the capture. It is null after a plain release, which
        // needs no cancel.
        if ((m_nStateFlags & stateCancelling) == 0 && lParam != 0 && (HWND)lParam != m_hWnd && m_hWnd != NULL)
            SendMessage(WM_CANCELMODE);
        return lResult;
    }
    case WM_ACTIVATEAPP: {
        const LRESULT lResult = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        if (wParam == FALSE && m_hWnd != NULL)
            SendMessage(WM_CANCELMODE);
        return lResult;
    }
    case WM_SIZE: {
        const LRESULT lResult = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        ResetAnimationState();
        return lResult;
    }
    case WM_ENABLE:
    case WM_SETTEXT: {
        const LRESULT lResult = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        if (m_hWnd != NULL) {
            Invalidate();
            UpdateWindow();
        }
        return lResult;
    }
    default:
        break;
    }
    return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
}
