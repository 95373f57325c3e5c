// The toolbar's keyboard focus: one button at a time shows it while the bar's
// window has the focus, so that a window's focus order (Tab, Shift+Tab) can
// stop at buttons that are drawn inside the bar and are no windows of their
// own; Space and Enter press that button as a click would.
#include "ExtToolControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarButtonFocusStop.h"
#include "ExtPopupMenuWnd.h"

bool CExtToolControlBar::CanFocusButton(int nIndex) const
{
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton == NULL || GetSafeHwnd() == NULL || !::IsWindowVisible(m_hWnd) || IsContentExpandButtonAt(nIndex))
        return false;
    // A button hosting a control (a path field) is reached through the
    // control itself.
    if (pButton->GetCtrl() != NULL)
        return false;
    // A disabled button is passed over, also one whose menu a click would
    // still open: it looks unavailable.
    return pButton->IsVisibleLeaf() && !pButton->GetRect().IsRectEmpty() && !pButton->IsDisabled();
}

bool CExtToolControlBar::SetKeyboardFocusButton(int nIndex)
{
    if (!CanFocusButton(nIndex))
        return false;
    const int nOld = m_nKeyboardFocusButton;
    m_nKeyboardFocusButton = nIndex;
    if (::GetFocus() != m_hWnd)
        SetFocus();
    if (nOld >= 0 && nOld != nIndex)
        RedrawButton(nOld);
    RedrawButton(nIndex);
    return ::GetFocus() == m_hWnd;
}

int CExtToolControlBar::GetKeyboardFocusButton() const
{
    if (GetSafeHwnd() == NULL || ::GetFocus() != m_hWnd)
        return -1;
    return m_nKeyboardFocusButton;
}

bool CExtToolControlBar::IsKeyboardFocusButton(const CExtBarButton* pButton) const
{
    return pButton != NULL && GetKeyboardFocusButton() >= 0 && GetButton(m_nKeyboardFocusButton) == pButton;
}

bool CExtToolControlBar::OnKeyboardFocusKey(UINT nVirtualKey)
{
    const int nIndex = GetKeyboardFocusButton();
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton == NULL || CExtPopupMenuWnd::IsTrackingActive())
        return false;
    const bool bMenuKey = nVirtualKey == VK_DOWN || nVirtualKey == VK_F4;
    if (!bMenuKey && nVirtualKey != VK_SPACE && nVirtualKey != VK_RETURN)
        return false;
    if (pButton->IsAbleToTrackMenu()) {
        // Opened from the keyboard: its first item chosen, and the menu's
        // keys move among its items.
        CExtBarButton::g_bMenuExpanded = false;
        CKeyboardMenuOpening keyboard;
        TrackButtonMenu(nIndex, true, false, false);
        return true;
    }
    if (bMenuKey || pButton->IsDisabled())
        return false;
    pButton->OnDeliverCmd();
    return true;
}

bool CExtBarButtonFocusStop::CanTakeFocus() const
{
    return CWindowFocusStop::IsWindowUsable(m_bar.GetSafeHwnd()) && m_bar.CanFocusButton(m_bar.CommandToIndex(m_nCmdID));
}

bool CExtBarButtonFocusStop::HoldsFocus(HWND hWndFocus) const
{
    const int nIndex = m_bar.GetKeyboardFocusButton();
    return nIndex >= 0 && hWndFocus == m_bar.GetSafeHwnd() && nIndex == m_bar.CommandToIndex(m_nCmdID);
}

void CExtBarButtonFocusStop::TakeFocus() { m_bar.SetKeyboardFocusButton(m_bar.CommandToIndex(m_nCmdID)); }
