// The push button's messages: subclassing, the mouse state machine, the
// keyboard, clicks and the drop-down menu.
#include "ExtButton.h"

#include <afxole.h>

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {

// The character after the first single '&', upper-cased; 0 when none.
WCHAR MnemonicCharOf(const CString& strText)
{
    // Stopping one short of the end keeps the look-ahead inside the string, so a trailing '&'
    // gives no mnemonic.
    for (int i = 0; i + 1 < strText.GetLength(); ++i) {
        if (strText[i] != L'&')
            continue;
        // A doubled "&&" stands for a literal ampersand, so both characters are stepped over.
        // "A&&B&Cut" skips the pair at 1 and 2 and returns 'C'.
        if (strText[i + 1] == L'&') {
            ++i;
            continue;
        }
        // CharUpperW takes a single character in place of a pointer when the high part of the
        // argument is zero, and returns it the same way, hence the casts.
        return (WCHAR)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)strText[i + 1]);
    }
    return 0;
}

// The virtual key of an upper-case character.
UINT KeyOfChar(WCHAR ch)
{
    if (ch == 0)
        return 0;
    // For these letters and digits the virtual key code equals the character code, so no keyboard
    // layout is needed.
    if ((ch >= L'A' && ch <= L'Z') || (ch >= L'0' && ch <= L'9'))
        return ch;
    // The low byte is the key and the high byte the shift state, which is dropped. The result -1
    // means that the current layout has no key for the character.
    const SHORT vk = ::VkKeyScanW(ch);
    return vk == -1 ? 0 : (UINT)(vk & 0xFF);
}

// Reads the key as it is at the moment of the call, not as it was when the message being handled
// was queued.
bool KeyDownNow(int vk) { return (::GetAsyncKeyState(vk) & 0x8000) != 0; }

// The window and its chain of parents up to its top-level window.
bool ChainVisibleAndEnabled(HWND hWnd)
{
    // GetParent gives the owner for a window that is not a child, so the WS_CHILD test ends the
    // walk there. The top-level window is itself tested before the loop stops.
    for (; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        if (!::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd))
            return false;
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return true;
}

// Dock bar ids and the menu alignment each gives.
int AlignmentOfDockBar(UINT nDockBarId)
{
    // The result -1 tells TrackDropDownMenu to keep the alignment from m_nMenuTrackFlags.
    switch (nDockBarId) {
    case 0xE81B: // top
    case 0xE81F: // floating
        return 4;
    case 0xE81C: return 1; // left
    case 0xE81D: return 3; // right
    case 0xE81E: return 6; // bottom
    default: return -1;
    }
}

} // namespace

// ---- subclassing ----

void CExtButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    const DWORD dwStyle = GetStyle();
    // The type has to be read before the style is switched to owner-draw below, which overwrites
    // these four bits. From here on m_nButtonType is the record of what the button was created as.
    m_nButtonType = (int)(dwStyle & 0xF);
    m_bIconOnly = (dwStyle & BS_ICON) != 0;
    if (m_bIconOnly)
        m_nFocusMode = 1;
    // The system control's own procedure takes the owner-draw type and
    // answers the check state it had.
    const WNDPROC pfnSystem = (WNDPROC)::GetClassLongPtrW(m_hWnd, GCLP_WNDPROC);
    ::CallWindowProcW(pfnSystem, m_hWnd, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    // During creation the system control may not take it yet.
    const LONG_PTR nStyle = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    // Replaces the four type bits alone and leaves the other style bits as they are.
    if ((nStyle & 0xF) != BS_OWNERDRAW)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (nStyle & ~(LONG_PTR)0xF) | BS_OWNERDRAW);
    m_bDefaultButton = m_nButtonType == BS_DEFPUSHBUTTON;
    // Asks the system procedure directly, because WindowProc answers BM_GETCHECK from m_nCheck,
    // the very field being filled here.
    m_nCheck = (int)::CallWindowProcW(pfnSystem, m_hWnd, BM_GETCHECK, 0, 0);
    // Posted rather than sent, so that it is handled after this method has returned. The WM_ENABLE
    // case then stops the animation and paints the button in its enabled or disabled look.
    PostMessage(WM_ENABLE, IsButtonEnabled() ? TRUE : FALSE, 0);
    ResetAnimationState();
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    m_nMnemonicFlags &= ~mnemonicSwallowNext;
    // If the mnemonic key is already down while the button is being attached, its coming key-up
    // belongs to an earlier action. Example: Alt+N opens a page that has its own "&Next". The flag
    // makes OnMnemonicActivate use up that one key-up without a click.
    if ((m_nMnemonicFlags & mnemonicClicks) != 0) {
        CString strText;
        GetWindowText(strText);
        const UINT nKey = KeyOfChar(MnemonicCharOf(strText));
        if (nKey != 0 && KeyDownNow((int)nKey))
            m_nMnemonicFlags |= mnemonicSwallowNext;
    }
}

// ---- clicks ----

void CExtButton::OnClick(bool bSelectAny, bool bSeparatedDropDownClicked)
{
    if (m_hWnd == NULL)
        return;
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    if (IsCheckType()) {
        const int nCheck = (int)SendMessage(BM_GETCHECK);
        int nNew;
        // Steps through the states in a ring: 0, 1, 2, 0 with three states and 0, 1, 0 with two.
        if (IsAutoCheckType())
            nNew = (nCheck + 1) % (Is3StateType() ? 3 : 2);
        else
            nNew = nCheck == 0 ? 1 : 0;
        // Goes through WindowProc, which stores the value in m_nCheck and repaints, so the parent
        // already reads the new state when WM_COMMAND arrives.
        SendMessage(BM_SETCHECK, (WPARAM)nNew);
    } else if (IsPushButtonType()) {
        // With a separated drop-down only its own part opens the menu; a click on the main part
        // falls through to WM_COMMAND.
        const bool bSeparated = (m_nStateFlags & stateSeparatedDropDown) != 0;
        if (!bSeparated || bSeparatedDropDownClicked) {
            // True means that tracking was attempted, and any chosen command is then sent from
            // there, so the button must not send its own as well.
            if (TrackDropDownMenu(bSelectAny))
                return;
            // The menu exists but could not be built. The click ends here too, without a command.
            if (HasDropDownMenu())
                return;
        }
    } else {
        return;
    }
    // The parent's handler may destroy the button, so the handle is kept in a local and no member
    // is touched after SendMessage.
    const HWND hWnd = m_hWnd;
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), (LPARAM)hWnd);
    if (::IsWindow(hWnd))
        ::InvalidateRect(hWnd, NULL, TRUE);
}

// ---- drop-down menu ----

void CExtButton::PaintForMenu(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                              int eCombineAlign)
{
    (void)eCombineAlign;
    // The cookie is the button that TrackDropDownMenu hands to TrackPopupMenu together with this
    // callback.
    CExtButton* pButton = static_cast<CExtButton*>(pCookie);
    if (pButton == NULL || pButton->GetSafeHwnd() == NULL || ::IsRectEmpty(&rcExclude))
        return;
    // The menu's DC has its origin at the menu's client corner, while PaintButton draws from 0,0.
    // With the button at 300,200 and the menu at 290,225 on the screen the origin moves by 10,-25,
    // which puts the drawing over the real button.
    POINT ptButton = {0, 0}, ptMenu = {0, 0};
    ::ClientToScreen(pButton->m_hWnd, &ptButton);
    ::ClientToScreen(wndMenu.GetSafeHwnd(), &ptMenu);
    POINT ptOld;
    ::OffsetViewportOrgEx(dc.GetSafeHdc(), ptButton.x - ptMenu.x, ptButton.y - ptMenu.y, &ptOld);
    // The former value is put back after painting, so a nested call leaves the outer one's handle
    // in place.
    const HWND hWndBefore = g_hWndPaintedForMenu;
    g_hWndPaintedForMenu = pButton->m_hWnd;
    // PaintButton is called directly, so neither the animation frame nor the memory surface of
    // PaintBuffered comes into play.
    pButton->PaintButton(dc, true, true);
    g_hWndPaintedForMenu = hWndBefore;
    ::SetViewportOrgEx(dc.GetSafeHdc(), ptOld.x, ptOld.y, NULL);
}

// Returns false when there is no menu or it could not be built, and true once tracking was
// attempted, even if it failed. OnClick relies on this to decide about WM_COMMAND.
bool CExtButton::TrackDropDownMenu(bool bSelectAny)
{
    if (!HasDropDownMenu() || m_hWnd == NULL)
        return false;
    // Without a profile the menu is still shown; only the command update here and the adopted look
    // further down are left out.
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
    if (lpszProfile != NULL)
        g_CmdManager->UpdateFromMenuHandle(lpszProfile, m_menu.GetSafeHmenu());
    CExtPopupMenuWnd* pPopup =
        CExtPopupMenuWnd::InstantiatePopupMenu(m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this);
    if (pPopup == NULL)
        return false;
    pPopup->SetLeftAreaWidth(m_nMenuLeftAreaWidth);

    // Alignment from the dock bar of the first control bar among the
    // parents; the command receiver is a floating frame's parent frame or
    // the first parent that is no control bar.
    UINT nAlign = m_nMenuTrackFlags & 0xF;
    HWND hWndCmdRecv = NULL;
    bool bAlignDecided = false;
    for (CWnd* pWnd = GetParent(); pWnd != NULL; pWnd = pWnd->GetParent()) {
        // This test has to come before the next one: a mini frame is no control bar either and
        // would otherwise be taken as the receiver itself. CDockBar derives from CControlBar, so
        // the walk passes through a dock bar up to the frame.
        if (pWnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
            CWnd* pFrame = pWnd->GetParentFrame();
            hWndCmdRecv = pFrame != NULL ? pFrame->GetSafeHwnd() : pWnd->GetSafeHwnd();
            break;
        }
        if (!pWnd->IsKindOf(RUNTIME_CLASS(CControlBar))) {
            hWndCmdRecv = pWnd->GetSafeHwnd();
            break;
        }
        // Once a dock bar with a known id has set the alignment, bars further out no longer change
        // it.
        if (!bAlignDecided) {
            CWnd* pDockBar = pWnd->GetParent();
            if (pDockBar != NULL && pDockBar->IsKindOf(RUNTIME_CLASS(CDockBar))) {
                const int n = AlignmentOfDockBar((UINT)pDockBar->GetDlgCtrlID());
                if (n >= 0) {
                    nAlign = (UINT)n;
                    bAlignDecided = true;
                }
            }
        }
    }
    if (hWndCmdRecv == NULL)
        hWndCmdRecv = ::GetParent(m_hWnd);
    // Until tracking succeeds the popup belongs to this method, so both failure paths delete it.
    if (!pPopup->UpdateFromMenu(hWndCmdRecv, &m_menu, true, true, m_bMenuNoCmdRegistration)) {
        delete pPopup;
        return false;
    }
    SetFocus();
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    // The low four bits are replaced by the alignment and the rest is kept. Flags of 0x14 on the
    // left dock bar give 0x10 | 1 | 0x20, that is 0x31.
    UINT nFlags = (m_nMenuTrackFlags & ~0xFu) | nAlign | 0x20;
    if (bSelectAny)
        nFlags |= 0x40;
    // In this mode the chosen command comes back in nResultCmd, and the button takes it over as
    // its own id.
    const bool bAdopt = (m_nStateFlags & stateAdoptMenuCommand) != 0;
    if (bAdopt)
        nFlags |= 0x280;
    UINT nResultCmd = 0;
    const HWND hWnd = m_hWnd;
    // The button's rectangle is passed as the area to exclude, and PaintForMenu draws the button
    // when the menu asks for it. On success the popup is not touched again here.
    if (!pPopup->TrackPopupMenu(nFlags, rcWnd.CenterPoint().x, rcWnd.CenterPoint().y, &rcWnd, this,
                                &CExtButton::PaintForMenu, bAdopt ? &nResultCmd : NULL, true)) {
        delete pPopup;
        return true;
    }
    if (!bAdopt)
        return true;
    // Zero means that nothing was chosen. The window is tested because it may have gone while the
    // menu was open. After the id is changed, a later click on the main part sends the adopted
    // command, since OnClick reads GetDlgCtrlID.
    if (nResultCmd != 0 && ::IsWindow(hWnd)) {
        ::SetWindowLongPtrW(hWnd, GWLP_ID, (LONG_PTR)nResultCmd);
        if (m_bAdoptCommandLook && lpszProfile != NULL) {
            CExtCmdItem* pCmd = g_CmdManager->GetCommand(lpszProfile, nResultCmd);
            if (pCmd != NULL) {
                // The menu text comes first and the toolbar text stands in when it is empty.
                CString strText = !pCmd->m_sMenuText.IsEmpty() ? pCmd->m_sMenuText : pCmd->m_sToolbarText;
                SetWindowText(strText);
            }
            CExtCmdIcon* pIcon = g_CmdManager->GetCommandIcon(lpszProfile, nResultCmd);
            if (pIcon != NULL)
                m_icon.AssignFromCmdIcon(*pIcon);
        }
        // The parent is told last, with the new id, so its handler finds the button already
        // changed. That handler may destroy the button, hence the second IsWindow test.
        CWnd* pParent = GetParent();
        if (pParent != NULL)
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(nResultCmd, 0), (LPARAM)hWnd);
        if (::IsWindow(hWnd))
            ::InvalidateRect(hWnd, NULL, TRUE);
    }
    return true;
}

// Adds the button's menu as a submenu of pPopup, in answer to g_nMsgPutToPopupMenu in WindowProc.
// It returns false when nothing was added.
bool CExtButton::OnPutToPopupMenu(CExtPopupMenuWnd* pPopup)
{
    if (pPopup == NULL || !HasDropDownMenu())
        return false;
    CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
    // The submenu reports to the same window as the menu that takes it in, not to the button's
    // parent.
    const HWND hWndCmdRecv = pPopup->GetCommandTargetHwnd();
    if (!pSub->UpdateFromMenu(hWndCmdRecv, &m_menu, true, true, false)) {
        delete pSub;
        return false;
    }
    CString strText;
    LPCTSTR lpszProfile = m_hWnd != NULL ? g_CmdManager->GetProfileNameForWindow(m_hWnd) : NULL;
    if (lpszProfile != NULL) {
        CExtCmdItem* pCmd = g_CmdManager->GetCommand(lpszProfile, (UINT)GetDlgCtrlID());
        if (pCmd != NULL)
            strText = pCmd->m_sMenuText;
    }
    // With no profile, no command or no menu text, the button's own caption labels the entry.
    if (strText.IsEmpty())
        GetButtonText(strText);
    // The submenu and the icon handle are released here only when the insertion fails; after
    // success they are left to the menu.
    HICON hIcon = m_icon.IsEmpty() ? NULL : m_icon.CreateIconHandle();
    if (!pPopup->InsertPopup(pSub, -1, strText, hIcon)) {
        if (hIcon != NULL)
            ::DestroyIcon(hIcon);
        delete pSub;
        return false;
    }
    return true;
}

// ---- mnemonics ----

bool CExtButton::IsMnemonicKey(UINT nVirtualKey, bool bCheckWindows) const
{
    if ((m_nMnemonicFlags & mnemonicClicks) == 0 || m_hWnd == NULL)
        return false;
    // Alt is not tested, so the letter matches with or without it, while Shift and Ctrl
    // combinations are left to others.
    if (KeyDownNow(VK_SHIFT) || KeyDownNow(VK_CONTROL))
        return false;
    if (bCheckWindows && !ChainVisibleAndEnabled(m_hWnd))
        return false;
    CString strText;
    GetButtonText(strText);
    const WCHAR ch = MnemonicCharOf(strText);
    // Accepts either a virtual key or a character code. For letters and digits the two are the
    // same: "&Save" gives 'S', which is also its key code.
    return ch != 0 && (KeyOfChar(ch) == nVirtualKey || (UINT)ch == nVirtualKey);
}

bool CExtButton::OnMnemonicActivate(bool bCheckWindows)
{
    // Set in PreSubclassWindow. The key counts as handled, but no click follows, and the flag
    // works only once.
    if ((m_nMnemonicFlags & mnemonicSwallowNext) != 0) {
        m_nMnemonicFlags &= ~mnemonicSwallowNext;
        return true;
    }
    if (m_hWnd == NULL || (bCheckWindows && !ChainVisibleAndEnabled(m_hWnd)))
        return false;
    // The pressed state lasts for one synchronous repaint. RDW_UPDATENOW paints before the flag is
    // cleared again, so the user sees the button go down although no mouse is involved.
    const bool bAnim = AnimationBefore(animPressed);
    m_nStateFlags |= statePressed;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    m_nStateFlags &= ~statePressed;
    const HWND hWnd = m_hWnd;
    // The second argument lets the mnemonic of a separated button open its menu in place of
    // sending the command.
    OnClick(true, (m_nMnemonicFlags & mnemonicDropDown) != 0);
    if (::IsWindow(hWnd))
        AnimationAfter(bAnim, animNone);
    else if (bAnim)
        ResumeAnimation();
    // Read only after the click, since the key may have been released while OnClick ran.
    CExtMenuControlBar::g_bAltKeyState = KeyDownNow(VK_MENU);
    return true;
}

// ---- mouse ----

void CExtButton::BeginPress(const CPoint& ptClient)
{
    (void)ptClient;
    const int nPart = GetCursorPart();
    if (nPart == partNone)
        return;
    const bool bAnim = AnimationBefore(animPressed);
    // The pressed part is kept until release. stateCaptured marks the press as still going on,
    // while statePressed may drop and return as the cursor leaves the part and comes back.
    m_nPressedPart = nPart;
    m_nStateFlags |= stateHover | statePressed | stateCaptured;
    if (CExtMouseCaptureSink::GetCapture() != m_hWnd)
        CExtMouseCaptureSink::SetCapture(m_hWnd);
    AnimationAfter(bAnim, animPressed);
    Invalidate();
}

void CExtButton::OnButtonMouseMove(UINT nFlags, CPoint point)
{
    (void)point;
    const int nPart = GetCursorPart();
    const bool bCaptured = (m_nStateFlags & stateCaptured) != 0;
    // During a press only the part where it began counts as inside, so sliding from the drop-down
    // part to the main part lifts the pressed look.
    const bool bInside = bCaptured ? (nPart != partNone && nPart == m_nPressedPart) : nPart != partNone;
    HWND hWndActive = ::GetActiveWindow();
    if (bInside && CExtPopupMenuWnd::CanTrackHover(m_hWnd, hWndActive)) {
        // Capture is taken for mere hovering too. Without it no mouse move would arrive after the
        // cursor has left, and the hover look would stay.
        if (CExtMouseCaptureSink::GetCapture() != m_hWnd)
            CExtMouseCaptureSink::SetCapture(m_hWnd);
        if ((m_nStateFlags & stateHover) == 0) {
            const bool bAnim = AnimationBefore(animNone);
            m_nStateFlags |= stateHover;
            // Coming back onto the pressed part with the button still held restores the pressed
            // look.
            const bool bPressed = (nFlags & MK_LBUTTON) != 0 && bCaptured;
            if (bPressed)
                m_nStateFlags |= statePressed;
            AnimationAfter(bAnim, bPressed ? animPressed : animNone);
        }
    } else {
        // During a press the capture is kept, so that the release reaches this button even when it
        // happens outside.
        if (!bCaptured && CExtMouseCaptureSink::GetCapture() == m_hWnd)
            CExtMouseCaptureSink::ReleaseCapture();
        const bool bWasPressed = (m_nStateFlags & statePressed) != 0;
        if ((m_nStateFlags & (stateHover | statePressed)) != 0) {
            const bool bAnim = AnimationBefore(animNormal);
            m_nStateFlags &= ~(stateHover | statePressed);
            AnimationAfter(bAnim, bWasPressed ? animReleased : animNormal);
        }
    }
    if (m_hWnd == NULL)
        return;
    Invalidate();
    // Only tips of a non-zero style are shown here; style zero uses the tooltip control fed by
    // PreTranslateMessage.
    if (m_nTipStyle != 0 && m_bTipsActive && !m_strTipText.IsEmpty() && !CExtPopupMenuWnd::IsTrackingActive()) {
        CRect rcWnd;
        GetWindowRect(&rcWnd);
        ShowTip(GetTipWnd(), rcWnd);
    }
}

void CExtButton::OnButtonLButtonDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = m_hWnd;
    // The system control's handling can notify other windows, so the handle is checked before
    // members are used again.
    CButton::WindowProc(message, wParam, lParam);
    if (!::IsWindow(hWnd))
        return;
    // A button in an inactive MDI child brings that child to the front first, so the command that
    // follows meets the right active window.
    if (message == WM_LBUTTONDOWN && IsButtonEnabled()) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
            CMDIFrameWnd* pMdiFrame = static_cast<CMDIChildWnd*>(pFrame)->GetMDIFrame();
            if (pMdiFrame != NULL && pMdiFrame->MDIGetActive() != pFrame)
                static_cast<CMDIChildWnd*>(pFrame)->MDIActivate();
        }
    }
    if (::IsWindow(hWnd))
        BeginPress(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
}

void CExtButton::OnButtonLButtonUp(CPoint point)
{
    (void)point;
    const int nPart = GetCursorPart();
    const int nPressedPart = m_nPressedPart;
    const bool bWasPressed = (m_nStateFlags & statePressed) != 0;
    const bool bWasCaptured = (m_nStateFlags & stateCaptured) != 0;
    // A click needs a press that began here and a release over the same part. The values are taken
    // before the state is cleared below.
    const bool bClick = bWasPressed && bWasCaptured && nPart != partNone && nPart == nPressedPart;
    const bool bAnim = AnimationBefore((bWasPressed || bWasCaptured) ? animReleased : animNormal);
    m_nPressedPart = partNone;
    // The flags are cleared before the capture is released. Otherwise WM_CAPTURECHANGED would find
    // them set and send WM_CANCELMODE in the middle of the release.
    m_nStateFlags &= ~(stateHover | statePressed | stateCaptured);
    if (CExtMouseCaptureSink::GetCapture() == m_hWnd)
        CExtMouseCaptureSink::ReleaseCapture();
    AnimationAfter(bAnim, (bWasPressed || bWasCaptured) ? animReleased : animNormal);
    if (m_hWnd == NULL)
        return;
    Invalidate();
    // The click comes last, because the parent's handler or the menu may destroy the button.
    if (bClick && IsButtonEnabled() && IsWindowVisible())
        OnClick(false, nPressedPart == partDropDown && (m_nStateFlags & stateSeparatedDropDown) != 0);
}

void CExtButton::OnButtonCancelMode()
{
    // Ends a press by mouse or key without a click. Loss of capture, loss of focus and
    // deactivation of the application all arrive here through WM_CANCELMODE.
    const bool bAnim = AnimationBefore((m_nStateFlags & statePressed) != 0 ? animReleased : animNormal);
    const bool bWasPressed = (m_nStateFlags & statePressed) != 0;
    m_nStateFlags &= ~(stateHover | statePressed | stateCaptured | stateKeyPress);
    m_nPressedPart = partNone;
    if (CExtMouseCaptureSink::GetCapture() == m_hWnd)
        CExtMouseCaptureSink::ReleaseCapture();
    AnimationAfter(bAnim, bWasPressed ? animReleased : animNormal);
    if (m_hWnd != NULL)
        Invalidate();
}

// ---- keyboard ----

BOOL CExtButton::PreTranslateMessage(MSG* pMsg)
{
    if (!CExtPopupMenuWnd::IsTrackingActive() && m_nTipStyle == 0 && m_hWnd != NULL) {
        EnsureToolTip();
        if (m_wndToolTip.GetSafeHwnd() != NULL)
            m_wndToolTip.RelayEvent(pMsg);
    }
    // Return and Space are taken here, before a parent dialog can use them for its default button.
    if (pMsg->hwnd == m_hWnd && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP)
        && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_SPACE)) {
        if (!IsButtonEnabled() || !IsWindowVisible())
            return TRUE;
        // Return clicks as soon as it goes down, and its key-up is swallowed. Space presses on the
        // way down and clicks on the way up.
        if (pMsg->wParam == VK_RETURN) {
            if (pMsg->message == WM_KEYDOWN)
                OnClick(true, false);
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN) {
            // A held key repeats WM_KEYDOWN, and this test lets only the first one start the
            // press. stateKeyPress then makes WindowProc ignore mouse moves and the left button
            // until the key is released.
            if ((m_nStateFlags & stateCaptured) == 0) {
                const bool bAnim = AnimationBefore(animPressed);
                m_nStateFlags |= statePressed | stateCaptured | stateKeyPress;
                AnimationAfter(bAnim, animPressed);
                Invalidate();
            }
            return TRUE;
        }
        const bool bAnim = AnimationBefore(animReleased);
        // Cleared before OnClick, so that mouse messages are no longer ignored while a menu or a
        // handler of the parent runs.
        m_nStateFlags &= ~(stateHover | statePressed | stateCaptured | stateKeyPress);
        AnimationAfter(bAnim, animReleased);
        const HWND hWnd = m_hWnd;
        OnClick(true, false);
        if (::IsWindow(hWnd))
            ::InvalidateRect(hWnd, NULL, TRUE);
        return TRUE;
    }
    // Mnemonics act on key-up, with WM_SYSKEYUP covering Alt. The order matters:
    // OnMnemonicActivate clicks, so it may run only after the key has matched.
    if ((m_nMnemonicFlags & mnemonicClicks) != 0 && (pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP)
        && IsMnemonicKey((UINT)pMsg->wParam, true) && OnMnemonicActivate(true))
        return TRUE;
    return CButton::PreTranslateMessage(pMsg);
}
