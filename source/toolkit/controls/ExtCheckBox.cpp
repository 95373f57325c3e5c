/*
 * Implements the click, state and paint logic that check boxes and radio buttons add to the
 * toolkit's push button. A click on a check type runs through OnClick, which advances auto styles
 * with BM_GETCHECK and BM_SETCHECK and then tells the parent through NotifyClick. PaintButton
 * condenses state flags and check value into one glyph index and hands a filled data record to the
 * paint manager. Radio buttons also clear their dialog group, and their WindowProc moves the tab
 * stop along with the check, so the uncheck messages have to come before the check message.
 */
#include "ExtCheckBox.h"

#include "ExtControlBackground.h"
#include "ExtControlBar.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtWindowFont.h"

IMPLEMENT_DYNCREATE(CExtCheckBox, CExtButton)
IMPLEMENT_DYNCREATE(CExtRadioButton, CExtCheckBox)

namespace {

// Asks the window through WM_GETDLGCODE instead of testing its class, so native radio buttons and
// CExtRadioButton, whose WindowProc answers with DLGC_RADIOBUTTON, are both recognised. A null
// handle answers false.
bool IsRadioButtonWindow(HWND hWnd)
{
    return hWnd != NULL && (::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

// Calls fn for every other item of the control's dialog group, walking
// back first, then forward; each walk ends when it returns to the control.
template <class Fn>
void ForEachGroupSibling(HWND hWnd, Fn fn)
{
    HWND hWndParent = ::GetParent(hWnd);
    if (hWndParent == NULL)
        return;
    for (BOOL bPrevious : {TRUE, FALSE}) {
        HWND hWndItem = hWnd;
        // The count caps the walk in case the group order never leads back to the starting
        // control.
        for (int nGuard = 0; nGuard < 10000; ++nGuard) {
            hWndItem = ::GetNextDlgGroupItem(hWndParent, hWndItem, bPrevious);
            if (hWndItem == NULL || hWndItem == hWnd)
                break;
            // The group order is cyclic, so an item is normally reached by both walks: from A in a
            // group A, B, C the calls are C, B, then B, C. Whatever fn does must bear being
            // repeated.
            fn(hWndItem);
        }
    }
}

} // namespace

CExtCheckBox::CExtCheckBox() { m_rcTextMargins.SetRect(1, 1, 1, 1); }

bool CExtCheckBox::OnPaintBoxPart(CDC& dc, const CRect& rcGlyph, int nStateIndex)
{
    (void)dc, (void)rcGlyph, (void)nStateIndex;
    return false;
}

UINT CExtCheckBox::GetTextAlignment() const
{
    const DWORD dwStyle = m_hWnd != NULL ? GetStyle() : 0;
    if ((dwStyle & BS_PUSHLIKE) != 0)
        return CExtButton::GetTextAlignment();
    UINT nAlign;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask, and neither bit set
    // means left. BS_VCENTER masks top and bottom in the same way, where neither bit means
    // centred. A plain style gives 0 | 8 = 8; BS_RIGHT with BS_TOP gives 2 | 4 = 6.
    switch (dwStyle & BS_CENTER) {
    case BS_RIGHT: nAlign = 2; break;
    case BS_CENTER: nAlign = 1; break;
    default: nAlign = 0; break;
    }
    switch (dwStyle & BS_VCENTER) {
    case BS_BOTTOM: nAlign |= 16; break;
    case BS_TOP: nAlign |= 4; break;
    default: nAlign |= 8; break;
    }
    return nAlign;
}

int CExtCheckBox::GetStateIndex() const
{
    int nCheck = m_nCheck;
    // A value outside the range of the kind, such as 2 on a radio button, yields index 0 even when
    // the control is disabled.
    if (IsRadioLook() ? (nCheck < 0 || nCheck > 1) : (nCheck < 0 || nCheck > 2))
        return 0;
    const bool bHover = (m_nStateFlags & stateHover) != 0 && !CExtPopupMenuWnd::IsTrackingActive();
    const bool bCaptured = (m_nStateFlags & stateCaptured) != 0;
    // The looks are 0 normal, 1 pressed, 2 hovered and 3 disabled, and disabled wins over the
    // rest. A captured button looks pressed while the pointer is over it. A checked, disabled box
    // gives 1 + 3 * 3 = 10.
    int nLook = 0;
    if (!IsButtonEnabled())
        nLook = 3;
    else if (bHover)
        nLook = bCaptured ? 1 : 2;
    else if ((m_nStateFlags & stateKeyPress) != 0)
        nLook = 1;
    else if (bCaptured)
        nLook = 2;
    return nCheck + 3 * nLook;
}

void CExtCheckBox::NotifyClick()
{
    CWnd* pParent = GetParent();
    // The parent's handler may destroy this control, so the handle is copied beforehand and the
    // repaint goes through the copy.
    const HWND hWnd = m_hWnd;
    if (pParent != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), (LPARAM)hWnd);
    if (::IsWindow(hWnd))
        ::InvalidateRect(hWnd, NULL, TRUE);
}

void CExtCheckBox::OnClick(bool bSelectAny, bool bSeparatedDropDownClicked)
{
    if (!IsCheckType()) {
        CExtButton::OnClick(bSelectAny, bSeparatedDropDownClicked);
        return;
    }
    if (m_hWnd == NULL || GetParent() == NULL)
        return;
    // Other styles keep their state here and leave it to the parent to set the check when it is
    // notified.
    if (IsAutoCheckType()) {
        const int nCheck = (int)SendMessage(BM_GETCHECK);
        // Two-state boxes go 0, 1, 0 and three-state ones 0, 1, 2, 0.
        SendMessage(BM_SETCHECK, (WPARAM)((nCheck + 1) % (Is3StateType() ? 3 : 2)));
    }
    NotifyClick();
}

void CExtCheckBox::PaintButton(CDC& dc, bool bTransparent, bool bCheckRightToLeft)
{
    if (m_hWnd == NULL)
        return;
    if ((GetStyle() & BS_PUSHLIKE) != 0) {
        CExtButton::PaintButton(dc, bTransparent, bCheckRightToLeft);
        return;
    }
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CString strText;
    GetButtonText(strText);
    CWnd* pParent = GetParent();
    const bool bParentIsBar = pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CControlBar));
    const bool bFocused = ::GetFocus() == m_hWnd && (m_nStateFlags & stateDrawFocus) != 0 && !bParentIsBar;
    const bool bCheckedOrPressed = (m_nStateFlags & statePressed) != 0 || m_nCheck != 0;
    const bool bEnabled = IsButtonEnabled();
    const bool bHover = (m_nStateFlags & stateHover) != 0 && !CExtPopupMenuWnd::IsTrackingActive();

    PaintControlBackground(dc, rcClient, this, pPM, m_clrBackground);

    HFONT hFont = GetButtonFont();
    // The bold copy belongs to this method and is deleted at the end. Without a copy the button's
    // own font is used, which must not be deleted here.
    HFONT hBold = IsDefault(true) ? CreateBoldFontCopy(hFont) : NULL;
    if (hBold != NULL)
        hFont = hBold;
    const DWORD dwStyle = GetStyle();
    const bool bGlyphRight = (dwStyle & BS_LEFTTEXT) != 0 || (GetExStyle() & WS_EX_RIGHT) != 0;
    CExtPaintManager::CheckRadioPaintData data(this, GetStateIndex(), bGlyphRight, (dwStyle & BS_MULTILINE) != 0,
                                               rcClient, strText, bHover, bCheckedOrPressed, bEnabled, bFocused,
                                               GetTextAlignment(), hFont, bTransparent);
    data.m_rcTextMargins = GetTextMargins();
    data.m_clrBackground = m_clrBackground;
    data.m_clrTextDisabled = m_clrTextDisabled;
    data.m_clrTextNormal = m_clrTextNormal;
    data.m_clrTextHover = m_clrTextHover;
    data.m_clrTextPressed = m_clrTextPressed;
    if (IsRadioLook())
        pPM->PaintRadioButton(dc, data);
    else
        pPM->PaintCheckBox(dc, data);
    OnPaintBoxPart(dc, data.m_rcGlyph, data.m_nState);
    pPM->OnBeforePaint(this);
    if (hBold != NULL)
        ::DeleteObject(hBold);
}

// ---- radio button ----

void CExtRadioButton::UncheckRadioButtonsInGroup()
{
    if (m_hWnd == NULL)
        return;
    ForEachGroupSibling(m_hWnd, [](HWND hWndItem) {
        if (IsRadioButtonWindow(hWndItem) && ::SendMessageW(hWndItem, BM_GETCHECK, 0, 0) != 0)
            ::SendMessageW(hWndItem, BM_SETCHECK, 0, 0);
    });
}

void CExtRadioButton::OnClick(bool bSelectAny, bool bSeparatedDropDownClicked)
{
    if (!IsCheckType()) {
        CExtCheckBox::OnClick(bSelectAny, bSeparatedDropDownClicked);
        return;
    }
    if (m_hWnd == NULL || GetParent() == NULL)
        return;
    // A button that is already checked stays as it is, yet the parent is still notified below.
    if (IsAutoCheckType() && SendMessage(BM_GETCHECK) == 0) {
        UncheckRadioButtonsInGroup();
        SendMessage(BM_SETCHECK, 1);
    }
    NotifyClick();
}

LRESULT CExtRadioButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    // A hidden or disabled control takes the plain path at the end, which leaves the tab stops to
    // the base class.
    if (message == BM_SETCHECK && m_hWnd != NULL && IsWindowEnabled() && IsWindowVisible()) {
        const LRESULT lResult = CExtCheckBox::WindowProc(message, wParam, lParam);
        const HWND hWnd = m_hWnd;
        // Unchecked radio buttons lose WS_TABSTOP, so that Tab enters the group at the checked
        // one.
        ForEachGroupSibling(hWnd, [](HWND hWndItem) {
            if (IsRadioButtonWindow(hWndItem) && ::SendMessageW(hWndItem, BM_GETCHECK, 0, 0) == 0) {
                const LONG_PTR nStyle = ::GetWindowLongPtrW(hWndItem, GWL_STYLE);
                if ((nStyle & WS_TABSTOP) != 0)
                    ::SetWindowLongPtrW(hWndItem, GWL_STYLE, nStyle & ~(LONG_PTR)WS_TABSTOP);
            }
        });
        const LONG_PTR nStyle = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
        ::SetWindowLongPtrW(hWnd, GWL_STYLE,
                            wParam != 0 ? (nStyle | WS_TABSTOP) : (nStyle & ~(LONG_PTR)WS_TABSTOP));
        return lResult;
    }
    return CExtCheckBox::WindowProc(message, wParam, lParam);
}

BOOL CExtRadioButton::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && GetParent() != NULL
        && (pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP || pMsg->wParam == VK_RIGHT
            || pMsg->wParam == VK_DOWN)) {
        const BOOL bPrevious = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP;
        const HWND hWndParent = ::GetParent(m_hWnd);
        HWND hWndItem = m_hWnd;
        HWND hWndFound = NULL;
        // Looks in the arrow's direction for the next visible, enabled radio button and passes
        // over other group items.
        for (int nGuard = 0; nGuard < 10000; ++nGuard) {
            hWndItem = ::GetNextDlgGroupItem(hWndParent, hWndItem, bPrevious);
            if (hWndItem == NULL || hWndItem == m_hWnd)
                break;
            if (IsRadioButtonWindow(hWndItem) && ::IsWindowVisible(hWndItem) && ::IsWindowEnabled(hWndItem)) {
                hWndFound = hWndItem;
                break;
            }
        }
        if (hWndFound != NULL && ::SendMessageW(hWndFound, BM_GETCHECK, 0, 0) == 0) {
            // The group walk leaves out the control it starts from, hence the separate message to
            // this one. Checking the neighbour comes last so that the tab stop ends up there.
            UncheckRadioButtonsInGroup();
            SendMessage(BM_SETCHECK, 0);
            ::SendMessageW(hWndFound, BM_SETCHECK, 1, 0);
            ::SetFocus(hWndFound);
            ::SendMessageW(hWndParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hWndFound), 0), (LPARAM)hWndFound);
            return TRUE;
        }
    }
    return CExtCheckBox::PreTranslateMessage(pMsg);
}
