// The push button's window procedure and painting.
#include "ExtButton.h"

#include "AfxDockBar.h"
#include "ExtControlBackground.h"
#include "ExtControlBar.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "ExtWindowFont.h"

namespace {

// FromHandlePermanent finds only windows that already have an MFC object. A temporary wrapper
// would be a plain CWnd and could not answer IsKindOf for the real class.
bool ParentIsControlBar(HWND hWnd)
{
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(hWnd));
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CControlBar));
}

} // namespace

// Common path for WM_PAINT, DrawItem, printing and PaintOnScreen. PaintForMenu goes round it and
// calls PaintButton itself.
void CExtButton::PaintBuffered(CDC& dc, bool bTransparent, bool bCheckRightToLeft)
{
    if (m_hWnd == NULL)
        return;
    // While the animation timer runs and images exist, a frame replaces the normal drawing. If the
    // frame cannot be painted, the full painting below follows.
    if (GetClientTimerId(this) != 0 && !AreAnimationImagesEmpty() && PaintAnimationFrame(dc))
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    // Everything is drawn on a memory surface first, so the background and the button over it do
    // not flicker on the screen.
    CExtMemoryDC dcMem(&dc, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    PaintButton(dcMem, bTransparent, bCheckRightToLeft);
    ::SelectClipRgn(dcMem.GetSafeHdc(), NULL);
}

void CExtButton::PaintButton(CDC& dc, bool bTransparent, bool bCheckRightToLeft)
{
    if (m_hWnd == NULL)
        return;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CString strText;
    GetButtonText(strText);
    // Having the focus is not enough; stateDrawFocus must be set as well.
    bool bFocused = ::GetFocus() == m_hWnd && (m_nStateFlags & stateDrawFocus) != 0;
    const bool bDefault = IsDefault(true);
    const bool bEnabled = IsButtonEnabled();
    bool bFlat = IsFlat();
    // Hover is suppressed while any popup menu is tracked.
    const bool bHover = (m_nStateFlags & stateHover) != 0 && !CExtPopupMenuWnd::IsTrackingActive();
    bool bPressed = (m_nStateFlags & statePressed) != 0;

    // A plain push button on a check-box or radio type shows a glyph icon.
    bool bGlyphIcon = false;
    int nCheck = 0;
    if (IsCheckType() && (GetStyle() & BS_PUSHLIKE) != 0) {
        // A push-like check box or radio button shows its check as pressed.
        bPressed = bPressed || SendMessage(BM_GETCHECK) != 0;
    } else if (IsCheckType()) {
        nCheck = (int)SendMessage(BM_GETCHECK);
        bFocused = false;
        bFlat = true;
        // Without an icon of its own the button borrows m_icon for a glyph during this one paint.
        // With its own icon, the check is shown as a pressed look instead.
        if (m_icon.IsEmpty()) {
            const CSize sizeGlyph(24, 16);
            const COLORREF clrMark = pPM->GetColor(COLOR_BTNTEXT, this);
            const COLORREF clrBack = pPM->GetColor(COLOR_WINDOW, this);
            // These two types get a dot in the background colour when unchecked, so that it does
            // not show. The others get a square for state 2, a check mark for other non-zero
            // states and a blank for 0.
            if (m_nButtonType == 4 || m_nButtonType == 9)
                m_icon.CreateRadioDot(pPM, nCheck != 0 ? clrMark : clrBack, clrBack, sizeGlyph);
            else if (nCheck == 2)
                m_icon.CreateSquareMark(pPM, clrMark, clrBack, sizeGlyph);
            else if (nCheck != 0)
                m_icon.CreateCheckMark(pPM, clrMark, clrBack, sizeGlyph);
            else
                m_icon.CreateBlank(pPM, clrBack, sizeGlyph);
            // Makes the end of the method empty m_icon again. A return added in between would
            // leave the glyph behind, and the next paint would take it for the button's own icon
            // and show an old state.
            bGlyphIcon = true;
        } else {
            bPressed = bPressed || nCheck != 0;
        }
    }
    // Comes after the check-type branch, so inside a control bar the button is flat and without a
    // focus mark whatever its type.
    if (ParentIsControlBar(m_hWnd)) {
        bFocused = false;
        bFlat = true;
    }

    PaintControlBackground(dc, rcClient, this, pPM, m_clrBackground, bHover || bPressed);

    // The bold copy for a default button is created for this paint and deleted below. The font
    // from GetButtonFont is not deleted here.
    HFONT hFont = GetButtonFont();
    HFONT hBold = bDefault ? CreateBoldFontCopy(hFont) : NULL;
    if (hBold != NULL)
        hFont = hBold;

    // The data holds the address of m_icon, so a borrowed glyph must stay in place until
    // PaintPushButton has returned.
    CExtPaintManager::PushButtonPaintData data(this, true, rcClient, strText, &m_icon, bFlat, bHover, bPressed,
                                               false, bEnabled, (m_nStateFlags & stateDrawBorder) != 0, bFocused,
                                               bDefault, GetTextAlignment(), hFont, HasDropDownMenu(), 0,
                                               bTransparent);
    data.m_nIconAlign = GetIconAlignment();
    data.m_rcContentPadding = GetContentPadding();
    data.m_rcIconMargins = GetIconMargins();
    data.m_rcTextMargins = GetTextMargins();
    data.m_nFocusMode = m_nFocusMode;
    data.m_bSeparatedDropDown = (m_nStateFlags & stateSeparatedDropDown) != 0;
    // A press on the drop-down part sinks that part alone. A press by Space leaves m_nPressedPart
    // untouched, so with partNone the whole button sinks.
    if (m_nPressedPart == partDropDown && data.m_bPressed) {
        data.m_bDropDownPressed = true;
        data.m_bPressed = false;
    }
    // A glyph already shows the state, so the button is not marked as checked a second time.
    data.m_bChecked = (bGlyphIcon ? 0 : m_nCheck) != 0;
    data.m_clrBackground = m_clrBackground;
    data.m_clrTextDisabled = m_clrTextDisabled;
    data.m_clrTextNormal = m_clrTextNormal;
    data.m_clrTextHover = m_clrTextHover;
    data.m_clrTextPressed = m_clrTextPressed;
    // Only PaintForMenu asks for this, since it draws the button into the DC of another window.
    if (bCheckRightToLeft && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        data.m_bForceRightToLeft = true;
    data.m_bWordBreak = (GetStyle() & BS_MULTILINE) != 0;
    pPM->PaintPushButton(dc, data);

    if (hBold != NULL)
        ::DeleteObject(hBold);
    if (bGlyphIcon)
        m_icon.Empty();
}

// Reached for buttons that were created as owner-draw, whose WM_PAINT is left to the system
// control.
void CExtButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == NULL || lpDrawItemStruct->hDC == NULL)
        return;
    PaintBuffered(*CDC::FromHandle(lpDrawItemStruct->hDC), false, false);
}

LRESULT CExtButton::OnPrint(WPARAM wParam)
{
    HDC hDC = (HDC)wParam;
    if (hDC != NULL)
        PaintBuffered(*CDC::FromHandle(hDC), false, false);
    return 1;
}

// Paints at once instead of waiting for WM_PAINT; the WM_ENABLE case uses it.
void CExtButton::PaintOnScreen()
{
    if (m_hWnd == NULL)
        return;
    CClientDC dc(this);
    PaintBuffered(dc, false, false);
}

// TrackDropDownMenu names the button as the menu's window, so the menu's notifications come here.
// They are passed on to the parent, and its answer is returned in lResult, or 0 when there is no
// parent.
bool CExtButton::ForwardPopupMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    if (message != CExtPopupMenuWnd::g_nMsgPrepareMenu && message != CExtPopupMenuWnd::g_nMsgPrepareOneMenuLevel
        && message != CExtPopupMenuWnd::g_nMsgPopupNext && message != CExtPopupMenuWnd::g_nMsgPopupPrev
        && message != CExtPopupMenuWnd::g_nMsgNotifyMenuExpanded
        && message != CExtPopupMenuWnd::g_nMsgNotifyMenuClosed && message != CExtPopupMenuWnd::g_nMsgPopupDrawItem
        && message != CExtPopupMenuWnd::g_nMsgPopupDrawLeftArea)
        return false;
    HWND hWndParent = ::GetParent(m_hWnd);
    lResult = hWndParent != NULL ? ::SendMessageW(hWndParent, message, wParam, lParam) : 0;
    return true;
}

LRESULT CExtButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The new text may have another mnemonic, so a key-up still waiting to be swallowed no longer
    // applies.
    if (message == WM_SETTEXT)
        m_nMnemonicFlags &= ~mnemonicSwallowNext;
    const LRESULT lResult = CButton::DefWindowProc(message, wParam, lParam);
    // The system control may draw itself while handling these messages, so the button is
    // invalidated afterwards to bring back its own look.
    switch (message) {
    case WM_SETTEXT:
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case BM_CLICK:
    case BM_SETIMAGE:
        if (m_hWnd != NULL)
            ::InvalidateRect(m_hWnd, NULL, TRUE);
        break;
    default:
        break;
    }
    return lResult;
}

LRESULT CExtButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // Has to come first, so that the parent sees the menu messages before any handling of the
    // button's own.
    if (m_hWnd != NULL && ForwardPopupMenuMessage(message, wParam, lParam, lResult))
        return lResult;
    if (message == CExtToolControlBar::g_nMsgContinueTrackMenu) {
        // lParam is passed on as the request to select an item when the menu opens.
        TrackDropDownMenu(lParam != 0);
        return 1;
    }
    if (message == CExtControlBar::g_nMsgPutToPopupMenu)
        return OnPutToPopupMenu(reinterpret_cast<CExtPopupMenuWnd*>(wParam)) ? 1 : 0;
    switch (message) {
    // Kept from the system control, which could otherwise redraw itself when the focus and
    // mnemonic cues change.
    case WM_UPDATEUISTATE:
        return 0;
    // The system control is owner-draw by now and keeps no check state, so m_nCheck holds the only
    // one.
    case BM_GETCHECK:
        return m_nCheck;
    case BM_SETCHECK:
        m_nCheck = (int)wParam;
        Invalidate();
        return 0;
    // Dialogs send this to move the default button. Only the type is recorded, and the message is
    // not passed on, so the window itself stays owner-draw.
    case BM_SETSTYLE:
        m_nButtonType = (int)(wParam & 0xF);
        Invalidate();
        return 0;
    // Answers from the recorded type, because the window's real style says owner-draw. The dialog
    // manager needs these codes to move the default mark between push buttons.
    case WM_GETDLGCODE:
        if (m_nButtonType == BS_DEFPUSHBUTTON)
            return DLGC_DEFPUSHBUTTON;
        if (IsCheckType())
            return DLGC_BUTTON;
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case WM_TIMER: {
        LRESULT lTimer = 0;
        if (OnAnimationHookMessage(lTimer, m_hWnd, message, wParam, lParam))
            return 0;
        break;
    }
    // Claims the erasing as done; the painting fills the whole client area itself, and a separate
    // erase would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        // Tests the recorded type, not the window style, which is owner-draw for each button after
        // PreSubclassWindow. Only buttons created with these types take the system's route.
        if (m_nButtonType == BS_OWNERDRAW || m_nButtonType == BS_USERBUTTON)
            break;
        CPaintDC dc(this);
        PaintBuffered(dc, false, false);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return OnPrint(wParam);
    case WM_SETCURSOR:
        if (m_hCursor != NULL) {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if ((m_nStateFlags & stateKeyPress) != 0)
            return 0;
        // While a toolbar is in menu tracking, moving onto another button opens that button's menu
        // without a click.
        if (CExtToolControlBar::g_bMenuTracking && GetToolbarParent() != NULL) {
            TrackDropDownMenu(false);
            return 0;
        }
        // The casts to short keep the sign, since captured moves can lie left of or above the
        // button: 0xFFFB becomes -5, not 65531.
        OnButtonMouseMove((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so the second of two quick clicks is not lost.
    case WM_LBUTTONDBLCLK:
        if ((m_nStateFlags & stateKeyPress) != 0)
            return 0;
        OnButtonLButtonDown(message, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        if ((m_nStateFlags & stateKeyPress) != 0)
            return 0;
        OnButtonLButtonUp(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_CANCELMODE:
        CButton::WindowProc(message, wParam, lParam);
        OnButtonCancelMode();
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. OnButtonCancelMode clears these flags
        // before it releases the capture, so the message that follows does not start another
        // round.
        if ((HWND)lParam != m_hWnd && (m_nStateFlags & (stateHover | statePressed | stateCaptured)) != 0)
            SendMessage(WM_CANCELMODE);
        return 0;
    case WM_KILLFOCUS:
        lResult = CButton::WindowProc(message, wParam, lParam);
        // A press still held by mouse or by Space ends here without a click.
        if (m_hWnd != NULL)
            SendMessage(WM_CANCELMODE);
        return lResult;
    case WM_ACTIVATEAPP:
        lResult = CButton::WindowProc(message, wParam, lParam);
        if (wParam == FALSE && m_hWnd != NULL)
            SendMessage(WM_CANCELMODE);
        return lResult;
    case WM_ENABLE:
        lResult = CButton::WindowProc(message, wParam, lParam);
        // Stopped before painting, so that no frame of the former state is drawn in place of the
        // new look.
        StopClientAnimation(this);
        if (m_hWnd != NULL)
            PaintOnScreen();
        return lResult;
    case WM_SIZE:
        lResult = CButton::WindowProc(message, wParam, lParam);
        ResetAnimationState();
        if (m_hWnd != NULL)
            Invalidate();
        return lResult;
    case WM_NOTIFY: {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // Raises the tooltip to the top when it appears, without moving, sizing or activating it.
        if (pHdr != NULL && pHdr->code == TTN_SHOW && pHdr->hwndFrom == m_wndToolTip.GetSafeHwnd()) {
            ::SetWindowPos(pHdr->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}
