// The menu bar's keyboard: hot-item mode (Alt or F10 pressed and released
// alone highlights the first item; arrows move the highlight; Enter, Down and
// mnemonics open menus; Escape leaves), Alt+Space for the system menu, and
// mnemonics that reach the buttons of the frame's other toolbars.
#include "ExtMenuControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarMdiDocButton.h"
#include "ExtControlBarGlobals.h"
#include "ExtCustomize.h"
#include "ExtMnemonicCharacter.h"
#include "ExtPopupMenuWnd.h"

namespace {

// GetKeyState gives the state as of the message being handled, not the physical key at this
// instant. The high bit means the key is down; the mask drops the toggle bit.
bool KeyDown(int nVirtualKey) { return (::GetKeyState(nVirtualKey) & 0x8000) != 0; }

// The combo box with the focus (or whose child has it) whose list is open.
HWND FindDroppedComboWithFocus()
{
    // The walk covers the focused window and its parent, so it finds a combo whose edit child has
    // the focus. The first combo met decides: if its list is closed the answer is NULL, without
    // looking further up.
    HWND hWnd = ::GetFocus();
    for (int nLevel = 0; hWnd != NULL && nLevel < 2; nLevel++, hWnd = ::GetParent(hWnd)) {
        wchar_t szClass[64] = {};
        ::GetClassNameW(hWnd, szClass, 63);
        if (::lstrcmpiW(szClass, L"ComboBox") != 0 && ::lstrcmpiW(szClass, L"ComboBoxEx32") != 0)
            continue;
        if (::SendMessageW(hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0)
            return hWnd;
        return NULL;
    }
    return NULL;
}

// The layout of the application's main thread, or of this thread.
HKL MainThreadKeyboardLayout()
{
    CWinThread* pThread = AfxGetApp();
    if (pThread != NULL && pThread->m_nThreadID != 0)
        return ::GetKeyboardLayout(pThread->m_nThreadID);
    return ::GetKeyboardLayout(0);
}

// Set when the bar consumed a key press: the character message that the
// message loop's TranslateMessage made of that press (WM_SYSCHAR for Alt
// plus a letter) is consumed too. Passed on, it would reach the frame's
// default procedure as the system's keyboard-menu command, which ends the
// menu the key has just opened.
bool g_bSwallowCharOfConsumedKey = false;

bool IsCharacterMessage(UINT nMessage)
{
    return nMessage == WM_CHAR || nMessage == WM_SYSCHAR || nMessage == WM_DEADCHAR || nMessage == WM_SYSDEADCHAR;
}

// Keys that move the highlight or act on it. In hot-item mode without Alt they skip the mnemonic
// search and go straight to TranslateHotItemNavigation; with Alt held they are still tried as
// mnemonics.
bool IsNavigationKey(UINT nVirtualKey)
{
    switch (nVirtualKey) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_F4:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- hot-item mode ----

void CExtMenuControlBar::SetHotItemMode(bool bOn)
{
    if (bOn)
        m_nMenuBarMode |= modeHotItem;
    else
        m_nMenuBarMode &= BYTE(~modeHotItem);
}

// Brings the pressed look of the buttons into line with m_nHotItemIndex, so callers set that index
// first. m_nPrevHotItemIndex remembers the button highlighted last time. With previous 0 and hot
// 1, button 0 loses its pressed style, button 1 gets it, and the previous index becomes 1.
void CExtMenuControlBar::UpdateHotItem(bool bRedraw)
{
    // No button is or was highlighted, so there is no look to restore; a mode still switched on is
    // ended here together with its key tips.
    if (m_nHotItemIndex < 0 && m_nPrevHotItemIndex < 0) {
        if (IsHotItemMode()) {
            SetHotItemMode(false);
            HideKeyTips();
        }
        return;
    }
    // An open drop-down list is closed before the highlight changes. Closing it notifies the
    // combo's parent, whose handler may destroy the bar, hence the check that follows.
    if (const HWND hWndCombo = FindDroppedComboWithFocus())
        ::SendMessageW(hWndCombo, CB_SHOWDROPDOWN, FALSE, 0);
    if (!IsBarWindowAlive())
        return;
    // With the mode off this is a clean-up pass: both remembered buttons lose the pressed look and
    // both indexes go back to -1.
    if (!IsHotItemMode()) {
        for (int nIndex : {m_nHotItemIndex, m_nPrevHotItemIndex}) {
            CExtBarButton* pButton = GetButton(nIndex);
            // A button whose menu is open right now keeps its pressed look, because that look
            // belongs to the menu and not to the highlight.
            if (pButton == NULL || (nIndex == m_nTrackingButtonIndex && g_bMenuTracking))
                continue;
            pButton->ModifyStyle(0, CExtBarButton::stylePressed);
            if (bRedraw)
                RedrawButton(nIndex);
        }
        m_nHotItemIndex = m_nPrevHotItemIndex = -1;
        return;
    }
    if (m_nPrevHotItemIndex == m_nHotItemIndex)
        return;
    if (CExtBarButton* pPrev = GetButton(m_nPrevHotItemIndex)) {
        pPrev->ModifyStyle(0, CExtBarButton::styleChecked | CExtBarButton::stylePressed);
        if (bRedraw)
            RedrawButton(m_nPrevHotItemIndex);
    }
    if (CExtBarButton* pHot = GetButton(m_nHotItemIndex)) {
        pHot->ModifyStyle(CExtBarButton::stylePressed, 0);
        if (bRedraw)
            RedrawButton(m_nHotItemIndex);
    }
    m_nPrevHotItemIndex = m_nHotItemIndex;
}

// Clears the mode bit before calling UpdateHotItem, which then takes its mode-off branch and
// resets both indexes to -1. A caller that needs the hot index afterwards must copy it first.
// Outside the mode nothing happens, so callers need not test for it.
void CExtMenuControlBar::LeaveHotItemMode(bool bRedraw)
{
    if (!IsHotItemMode())
        return;
    SetHotItemMode(false);
    HideKeyTips();
    UpdateHotItem(bRedraw);
}

// In hot-item mode the bar takes over mouse moves completely and the base class does not see them.
// A point outside the buttons, or on the button already hot, leaves the highlight where it is.
bool CExtMenuControlBar::HandleMouseMove(UINT nFlags, CPoint point)
{
    if (!IsHotItemMode())
        return CExtToolControlBar::HandleMouseMove(nFlags, point);
    const int nIndex = HitTestButton(point);
    if (nIndex >= 0 && nIndex != m_nHotItemIndex) {
        // With no menu open the request only moves the highlight.
        TrackButtonMenu(nIndex);
    }
    return true;
}

// ---- the key translation ----

bool CExtMenuControlBar::TranslateKeyboardMessage(MSG* pMsg)
{
    if (pMsg == NULL || !IsBarWindowAlive())
        return false;
    // The character message follows the press that made it. Reading and clearing the flag together
    // means one consumed press swallows at most one character: Alt+F opens a menu and sets the
    // flag, then its WM_SYSCHAR ends here. Without the flag the message goes through the normal
    // steps.
    if (IsCharacterMessage(pMsg->message)) {
        const bool bSwallow = g_bSwallowCharOfConsumedKey;
        g_bSwallowCharOfConsumedKey = false;
        if (bSwallow)
            return true;
    }
    const bool bKeyPress = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    // A consumed press that makes no character, such as an arrow key, leaves the flag set. The
    // next press clears it, so the character of an unrelated key is not lost.
    if (bKeyPress)
        g_bSwallowCharOfConsumedKey = false;
    // A menu a key opens (its item, a mnemonic, a key tip) is tracked from
    // the keyboard.
    CKeyboardMenuOpening keyboardOpening;
    const bool bConsumed = TranslateKeyboardMessageSteps(pMsg);
    // Only presses set the flag. A consumed release, such as the Alt release that highlights the
    // first button, makes no character message to swallow.
    if (bKeyPress && bConsumed)
        g_bSwallowCharOfConsumedKey = true;
    return bConsumed;
}

// Runs the message through a chain of filters in which the first decision wins: window and focus
// changes, customizing, Alt codes, key tips, the tap of Alt or F10, system menus, mnemonics, then
// navigation. True means the message is consumed, false lets it travel on. The order matters,
// since later steps rely on earlier ones having taken their keys.
bool CExtMenuControlBar::TranslateKeyboardMessageSteps(MSG* pMsg)
{
    if (!IsBarWindowAlive())
        return false;
    const UINT nMessage = pMsg->message;
    if (nMessage == WM_QUERYOPEN) {
        if (IsInFrame())
            ScheduleMenuBarUpdate();
        return false;
    }
    CFrameWnd* pFrame = IsInFrame() ? GetDockingFrame() : NULL;
    // A disabled frame usually means that a modal dialog is running, and the keys are then the
    // dialog's.
    if (IsInFrame() && (pFrame == NULL || !pFrame->IsWindowEnabled()))
        return false;
    // After a change of focus or activation, an Alt still held no longer counts as a tap. Marking
    // it spent keeps its release, for example after Alt+Tab, from highlighting the bar.
    if (nMessage == WM_ACTIVATE || nMessage == WM_SETFOCUS || nMessage == WM_KILLFOCUS ||
        nMessage == WM_ACTIVATEAPP) {
        m_nMenuBarOptions2 &= BYTE(~option2AltKeyUsed);
        g_bAltKeySpent = true;
        return false;
    }
    // The key and character messages have consecutive numbers, so this one range holds all of
    // them, including the system and dead-key variants.
    const bool bIsKeyMessage = nMessage >= WM_KEYDOWN && nMessage <= WM_SYSDEADCHAR;
    CExtCustomizeSite* pSite = GetCustomizeSite();
    const bool bCustomize = pSite != NULL && pSite->IsCustomizeMode();
    if (pSite != NULL) {
        if (pSite->IsCustomizeBusy())
            return false;
        // While customizing, key messages are swallowed unless a popup menu is open, because that
        // menu needs them for itself.
        if (bCustomize && bIsKeyMessage && !CExtPopupMenuWnd::IsTrackingActive())
            return true;
    }
    // While customizing, or while an OLE object is active in place, a fixed set of commands and
    // the messages that activate, restore, maximize or arrange MDI children are swallowed.
    // WM_MDICREATE and WM_MDIDESTROY lie below the range and still pass.
    if (IsMdiSupportEnabled() && (bCustomize || (pFrame != NULL && IsOleInPlaceActive(pFrame)))) {
        if (nMessage == WM_COMMAND) {
            const UINT nID = LOWORD(pMsg->wParam);
            if ((nID >= 0xE130 && nID <= 0xE135) || nID == 0xE150 || nID == 0xE151)
                return true;
        }
        if (nMessage >= WM_MDIACTIVATE && nMessage <= WM_MDIICONARRANGE)
            return true;
    }
    // Print preview and an open combo list keep their keys. The flag is tested in the Alt tap and
    // again before the mnemonics, but not before the system menus, so Alt+Space still works in
    // both cases.
    const bool bBlocked =
        (pFrame != NULL && !bCustomize && IsInPrintPreview(pFrame)) || FindDroppedComboWithFocus() != NULL;

    const bool bKeyDown = nMessage == WM_KEYDOWN || nMessage == WM_SYSKEYDOWN;
    const bool bKeyUp = nMessage == WM_KEYUP || nMessage == WM_SYSKEYUP;
    if (!bKeyDown && !bKeyUp) {
        // A high word of 0 is what a menu command carries; an accelerator carries 1. If Alt is
        // down while the command arrives, its later release must not count as a tap.
        if (nMessage == WM_COMMAND && HIWORD(pMsg->wParam) == 0) {
            g_bAltKeySpent = KeyDown(VK_MENU);
            return false;
        }
        // Consumed so that no context menu opens on top of a tracked menu, the highlight or
        // customizing.
        if (nMessage == WM_CONTEXTMENU)
            return g_bMenuTracking || IsHotItemMode() || bCustomize;
        // The range covers presses, releases and double clicks of the left, right and middle
        // buttons. WM_MOUSEMOVE lies just below it, so moving the mouse does not end the mode. The
        // click itself is not consumed and still reaches its window.
        if (nMessage >= WM_LBUTTONDOWN && nMessage <= WM_MBUTTONDBLCLK && !bCustomize)
            LeaveHotItemMode(true);
        return false;
    }

    const bool bCtrl = KeyDown(VK_CONTROL), bShift = KeyDown(VK_SHIFT);
    // Bit 29 of lParam tells whether Alt was held for this key. F10 also arrives as WM_SYSKEYDOWN
    // when pressed alone, so the message number could not tell F10 from Alt+F10.
    const bool bAlt = (pMsg->lParam & (1 << 29)) != 0;
    const UINT nVirtualKey = UINT(pMsg->wParam);

    // This release ends a character typed as Alt plus digits on the number pad. It is passed on so
    // that Windows can produce the character, and the flag is cleared for the next use of Alt.
    if (nVirtualKey == VK_MENU && bKeyUp && (m_nMenuBarOptions2 & option2AltKeyUsed) != 0) {
        m_nMenuBarOptions2 &= BYTE(~option2AltKeyUsed);
        return false;
    }
    if (bAlt && nVirtualKey != VK_MENU) {
        // With NumLock off the pad sends navigation keys instead of digits: 5 arrives as VK_CLEAR
        // and 0 as VK_INSERT. Both forms have to be recognised, or an Alt code would be taken for
        // a mnemonic.
        const bool bPadKey = nVirtualKey == VK_CLEAR || (nVirtualKey >= VK_PRIOR && nVirtualKey <= VK_DOWN) ||
                             nVirtualKey == VK_INSERT || (nVirtualKey >= VK_NUMPAD0 && nVirtualKey <= VK_NUMPAD9);
        if (bPadKey) {
            g_bAltKeySpent = true;
            m_nMenuBarOptions2 |= option2AltKeyUsed;
        } else
            m_nMenuBarOptions2 &= BYTE(~option2AltKeyUsed);
    }
    // Until Alt is released or another Alt combination clears the flag, the keys belong to the Alt
    // code being typed.
    if ((m_nMenuBarOptions2 & option2AltKeyUsed) != 0)
        return false;

    // Key tips.
    if (IsHotItemMode() && IsKeyTipsModeOn() && bKeyDown &&
        ((nVirtualKey >= 'A' && nVirtualKey <= 'Z') || (nVirtualKey >= '0' && nVirtualKey <= '9'))) {
        // Key tips come before mnemonics, and the key is consumed even if no tip matches. An
        // invoked button ends the mode; otherwise the remaining tips are filtered. The invoked
        // button may have destroyed the bar, so the window is checked before either.
        bool bInvoked = false, bMenuOpened = false;
        const int nFound = FindKeyTipButton(wchar_t(nVirtualKey), true, bInvoked, bMenuOpened);
        if (IsBarWindowAlive()) {
            if (nFound >= 0 && bInvoked)
                LeaveHotItemMode(true);
            else
                FilterKeyTips();
        }
        return true;
    }

    // Alt alone, and F10 alone, which does what a tap of Alt does (its press
    // is taken too: no control has a use for it).
    const bool bF10 = nVirtualKey == VK_F10 && !bAlt;
    // The press only arms the tap and the release performs it, because only at the release is it
    // known that no other key or command came between.
    if ((nVirtualKey == VK_MENU || bF10) && !bCtrl && !bShift && !bCustomize) {
        if (bBlocked)
            return false;
        if (IsHotItemMode()) {
            // A second tap leaves the mode, again on release; the press is consumed without
            // effect.
            if (bKeyUp)
                LeaveHotItemMode(true);
            return true;
        }
        // The press clears the spent mark, and whatever uses Alt afterwards sets it again. Alt
        // down and up leaves it clear and highlights the bar; Alt plus a letter without a button
        // sets it in TranslateMnemonic, and the release then does nothing.
        if (bKeyDown) {
            g_bAltKeySpent = false;
            return bF10;
        }
        if (g_bAltKeySpent || g_bMenuTracking || GetButtonsCount() == 0)
            return false;
        // Cancelling the current mode sends messages whose handlers may destroy the bar. The
        // handle is copied beforehand, so that the check afterwards does not touch a member of an
        // object that may be gone.
        const HWND hWndBar = m_hWnd;
        CancelModeOfFocus();
        if (!::IsWindow(hWndBar))
            return true;
        CWnd* pHost = pFrame != NULL ? static_cast<CWnd*>(pFrame) : GetParent();
        const HWND hWndHost = pHost != NULL ? pHost->GetSafeHwnd() : NULL;
        const HWND hWndForeground = ::GetForegroundWindow();
        // Matters only for a host that is itself a child window. If neither it nor its top-level
        // window is related to the foreground window, the tap is consumed without a highlight. An
        // ordinary top-level frame has no WS_CHILD style and skips the test.
        if (hWndHost != NULL && hWndHost != hWndForeground &&
            (::GetWindowLongPtrW(hWndHost, GWL_STYLE) & WS_CHILD) != 0 && !::IsChild(hWndForeground, hWndHost) &&
            !::IsChild(hWndHost, hWndForeground) && !::IsChild(FindTopLevelWindow(hWndHost), hWndForeground))
            return true;
        // The navigation handler may choose the starting button; -1 tells it that none is hot yet.
        // If its answer is no existing button, the first visible one is used, and a bar without
        // any lets the key pass.
        int nFirst = HandleKeyboardNavigation(VK_MENU, -1);
        if (GetButton(nFirst) == NULL) {
            nFirst = -1;
            for (int i = 0; i < GetButtonsCount(); i++) {
                if (GetButton(i)->IsVisibleLeaf()) {
                    nFirst = i;
                    break;
                }
            }
        }
        if (nFirst < 0)
            return false;
        TrackButtonMenu(nFirst);
        return true;
    }

    // Alt+Space and Alt+minus: the system menus.
    const bool bSpace = nVirtualKey == VK_SPACE;
    // The minus of the number pad is not among the pad keys tested above, so Alt with it is not
    // mistaken for an Alt code.
    const bool bMinus = IsMdiSupportEnabled() && (nVirtualKey == VK_SUBTRACT || nVirtualKey == VK_OEM_MINUS);
    if (bAlt && bKeyDown && (bSpace || bMinus) && IsInFrame() && !bCustomize) {
        const HWND hWndActive = ::GetActiveWindow();
        const HWND hWndFrame = pFrame != NULL ? pFrame->GetSafeHwnd() : NULL;
        // The key is taken when the frame or its top-level window is active, or when the active
        // window is not a popup. An active window with WS_POPUP, as dialogs usually have, does not
        // open the frame's menus here.
        if (hWndActive == hWndFrame || hWndActive == FindTopLevelWindow(hWndFrame) ||
            (hWndActive != NULL && (::GetWindowLongPtrW(hWndActive, GWL_STYLE) & WS_POPUP) == 0)) {
            LeaveHotItemMode(true);
            if (bSpace)
                return TrackFrameSystemMenu(NULL, true);
            if (nMessage != WM_SYSKEYDOWN)
                return true;
            int nMaximized = 0;
            // The bar stands in only for a maximized child. With no child, or one that is not
            // maximized, the key is consumed, and Alt is marked spent so that its release does not
            // highlight the bar.
            if (GetActiveMdiChild(nMaximized) == NULL || nMaximized == 0) {
                g_bAltKeySpent = true;
                return true;
            }
            // When the document button exists, its menu is opened by index 0, the first place on
            // the bar.
            if (FindMdiDocButton() != NULL) {
                CancelModeOfFocus();
                CExtBarButton::g_bMenuExpanded = false;
                CExtToolControlBar::TrackButtonMenu(0, true, false, true);
                return true;
            }
            return TrackMdiChildSystemMenu(NULL, true);
        }
    }

    if (bBlocked && !bCustomize)
        return false;

    // Mnemonics.
    if (bKeyDown && !bCustomize && (bAlt || (IsHotItemMode() && !IsNavigationKey(nVirtualKey)))) {
        // The search has three outcomes. True means a button took the key. False with bNoCharacter
        // clear means no button has that character, and the key passes on. False with it set means
        // the key makes no character at all; outside hot-item mode such a key also passes on.
        bool bNoCharacter = false;
        if (TranslateMnemonic(nVirtualKey, bAlt, bNoCharacter))
            return true;
        if (!bNoCharacter)
            return false;
        if (!IsHotItemMode())
            return false;
        if (!(bAlt && (nVirtualKey == VK_DOWN || nVirtualKey == VK_UP)))
            return true;
    }

    // Navigation in hot-item mode.
    if (bKeyDown && IsHotItemMode() && !bCustomize)
        return TranslateHotItemNavigation(nVirtualKey, bAlt, bShift);

    // Plain keys of the frame outside hot-item mode stay the frame's.
    return IsHotItemMode();
}

// Turns the key into a character and looks for its button, first on this bar and then on the other
// toolbars, where the first match wins. The match opens its menu or runs its command. bNoCharacter
// is set only when the key yields no character, which lets the caller tell that case from a failed
// search.
bool CExtMenuControlBar::TranslateMnemonic(UINT nVirtualKey, bool bAlt, bool& bNoCharacter)
{
    (void)bAlt;
    bNoCharacter = false;
    // Mnemonics are characters in captions, and the same key can give different letters under
    // different layouts, so the virtual key code alone is not enough.
    const wchar_t chr = ExtMnemonicCharacterOfKey(nVirtualKey, MainThreadKeyboardLayout());
    if (chr == 0) {
        bNoCharacter = true;
        g_bAltKeySpent = true;
        return false;
    }
    CExtToolControlBar* pFoundBar = NULL;
    int nFound = FindButtonByMnemonic(chr);
    if (nFound >= 0)
        pFoundBar = this;
    else {
        CWnd* pParent = GetParent();
        CFrameWnd* pFrame = GetDockingFrame();
        // Inside a frame, candidates come from the global list of bars and must share this bar's
        // docking frame. Under another kind of parent, such as a dialog, the visible sibling
        // windows are searched instead.
        if (m_pDockSite != NULL || (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))) {
            for (INT_PTR i = 0; i < g_arrExtControlBars.GetSize() && pFoundBar == NULL; i++) {
                CExtControlBar* pBar = g_arrExtControlBars[i];
                if (pBar == NULL || pBar == this || pBar->GetSafeHwnd() == NULL ||
                    !pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) || pBar->GetDockingFrame() != pFrame)
                    continue;
                CExtToolControlBar* pToolBar = static_cast<CExtToolControlBar*>(pBar);
                nFound = pToolBar->FindButtonByMnemonic(chr);
                if (nFound >= 0)
                    pFoundBar = pToolBar;
            }
        } else if (pParent != NULL) {
            for (HWND hWnd = ::GetWindow(pParent->GetSafeHwnd(), GW_CHILD); hWnd != NULL && pFoundBar == NULL;
                 hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
                // FromHandlePermanent returns only existing objects and creates no temporary
                // wrapper. A sibling without an object of its own gives NULL and is skipped.
                CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
                if (pWnd == NULL || pWnd == this || !pWnd->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) ||
                    !::IsWindowVisible(hWnd))
                    continue;
                CExtToolControlBar* pToolBar = static_cast<CExtToolControlBar*>(pWnd);
                nFound = pToolBar->FindButtonByMnemonic(chr);
                if (nFound >= 0)
                    pFoundBar = pToolBar;
            }
        }
    }
    if (pFoundBar == NULL) {
        g_bAltKeySpent = true;
        return false;
    }
    const HWND hWndBar = m_hWnd;
    CancelModeOfFocus();
    if (!::IsWindow(hWndBar))
        return true;
    LeaveHotItemMode(true);
    // The button is looked up only now, by index, because cancelling the mode may have changed the
    // bars. If it is gone, the key still counts as consumed.
    CExtBarButton* pButton = pFoundBar->GetButton(nFound);
    if (pButton == NULL)
        return true;
    if (pButton->IsAbleToTrackMenu()) {
        CExtBarButton::g_bMenuExpanded = false;
        // The qualified call runs the toolbar's version, which opens the menu, even when the found
        // bar is this one. The menu bar's own version may only move the highlight.
        pFoundBar->CExtToolControlBar::TrackButtonMenu(nFound, true, false,
                                                       (m_nMenuBarOptions & optionKeyboardTracking) != 0);
    } else {
        // Alt may still be down when the command runs, and its release must not highlight the bar.
        // The mark is set before the command is delivered, which may close windows; nothing here
        // touches the bar after that.
        g_bAltKeySpent = KeyDown(VK_MENU);
        pButton->OnDeliverCmd();
    }
    return true;
}

// Each path returns true, so in hot-item mode no press that gets here reaches the frame. A key
// either opens or clicks the hot button, leaves the mode, or yields a new index that is wrapped
// and then shown by UpdateHotItem.
bool CExtMenuControlBar::TranslateHotItemNavigation(UINT nVirtualKey, bool bAlt, bool bShift)
{
    if (nVirtualKey == VK_TAB || nVirtualKey == VK_RETURN || nVirtualKey == VK_ESCAPE || nVirtualKey == VK_SPACE ||
        (nVirtualKey >= VK_LEFT && nVirtualKey <= VK_DOWN) || (nVirtualKey >= VK_F1 && nVirtualKey <= VK_F24))
        HideKeyTips();
    if (bAlt && (nVirtualKey == VK_DOWN || nVirtualKey == VK_UP))
        nVirtualKey = VK_F4;
    const int nCount = GetButtonsCount();
    // The handler gets the key first. An index of 0 or more from it skips the switch, so even
    // Enter then only moves the highlight.
    int nNew = HandleKeyboardNavigation(int(nVirtualKey), m_nHotItemIndex);
    if (nNew < 0) {
        // Tab moves like Right and Shift+Tab like Left.
        if (nVirtualKey == VK_TAB)
            nVirtualKey = bShift ? VK_LEFT : VK_RIGHT;
        switch (nVirtualKey) {
        case VK_RETURN:
        case VK_SPACE:
        case VK_UP:
        case VK_DOWN:
        case VK_F4: {
            if (CExtPopupMenuWnd::IsTrackingActive())
                return true;
            // The index is copied because LeaveHotItemMode resets the member to -1 before the menu
            // is opened.
            const int nHot = m_nHotItemIndex;
            CExtBarButton* pButton = GetButton(nHot);
            const HWND hWndBar = m_hWnd;
            if (pButton != NULL && pButton->IsAbleToTrackMenu()) {
                CancelModeOfFocus();
                if (!::IsWindow(hWndBar))
                    return true;
                LeaveHotItemMode(true);
                CExtBarButton::g_bMenuExpanded = false;
                CExtToolControlBar::TrackButtonMenu(nHot, true, false,
                                                    (m_nMenuBarOptions & optionKeyboardTracking) != 0);
                return true;
            }
            // The hot button has no menu. Enter and Space click it at its centre unless it is
            // disabled; the other keys of this case just leave the mode.
            LeaveHotItemMode(true);
            if (pButton != NULL && (nVirtualKey == VK_RETURN || nVirtualKey == VK_SPACE) && !pButton->IsDisabled())
                pButton->OnClick(pButton->GetRect().CenterPoint(), false);
            return true;
        }
        case VK_ESCAPE:
            LeaveHotItemMode(true);
            return true;
        case VK_LEFT:
        case VK_RIGHT:
            nNew = GetNextVisibleButtonIndex(m_nHotItemIndex, nVirtualKey == VK_RIGHT, true);
            break;
        // A key without a meaning here is consumed and the highlight stays.
        default:
            UpdateHotItem(true);
            return true;
        }
    }
    // Without this return, the wrap below would make -1 the hot index of an empty bar.
    if (nCount == 0)
        return true;
    // Wraps at both ends: with five buttons, -1 becomes 4 and 5 becomes 0.
    if (nNew < 0)
        nNew = nCount - 1;
    else if (nNew >= nCount)
        nNew = 0;
    m_nHotItemIndex = nNew;
    UpdateHotItem(true);
    return true;
}
