// The two extra buttons at the bottom of a ribbon file menu: invoking one
// (by a click or by its key tip) closes the menu and tells the receiver,
// then the opener bar, which button it was; their key tips.
#include <new>

#include "ExtCustomize.h"
#include "ExtMenuCommandSound.h"
#include "ExtPopupKeyTipWnd.h"
#include "ExtPopupMenuLife.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"

namespace {

// Treats the two buttons as parallel pairs: index 0 goes with the first button's track flag and
// hit code, index 1 with the second's. A click or a fully typed key tip ends in
// InvokeRibbonFileMenuButton, which collects the notification's data before it closes the menu and
// sends it afterwards. ShowRibbonButtonKeyTips makes the key tip windows on demand, and
// MatchRibbonButtonKeyTip considers just those that are visible.
void DeleteKeyTipWnd(CExtPopupKeyTipWnd*& pWnd)
{
    CExtPopupKeyTipWnd* p = pWnd;
    pWnd = NULL;
    if (p == NULL)
        return;
    if (p->GetSafeHwnd() != NULL)
        p->DestroyWindow();
    delete p;
}

DWORD ButtonFlag(bool bFirst)
{
    return bFirst ? CExtPopupMenuWnd::trackRibbonFirstButton : CExtPopupMenuWnd::trackRibbonSecondButton;
}

int ButtonHitCode(bool bFirst)
{
    return bFirst ? CExtPopupMenuWnd::areaRibbonFirst : CExtPopupMenuWnd::areaRibbonSecond;
}

} // namespace

// The handlers get this object's address and may set m_bHandled, which keeps the bar from being
// told. SendMessage returns after the handler has run, so an object on the caller's stack is good
// enough. A bar that is also the receiver is not told twice.
bool CExtPopupMenuWnd::RibbonFileMenuButtonData::Notify()
{
    const HWND hWndReceiver = m_hWndCmdReceiver;
    const HWND hWndBar = m_hWndBar;
    if (hWndReceiver != NULL && ::IsWindow(hWndReceiver))
        ::SendMessageW(hWndReceiver, g_nMsgRibbonFileMenuButtonInvocation, (WPARAM)this, 0);
    if (!m_bHandled && hWndBar != NULL && hWndBar != hWndReceiver && ::IsWindow(hWndBar))
        ::SendMessageW(hWndBar, g_nMsgRibbonFileMenuButtonInvocation, (WPARAM)this, 0);
    return m_bHandled;
}

bool CExtPopupMenuWnd::InvokeRibbonFileMenuButton(int nHitCode)
{
    if ((nHitCode != areaRibbonFirst && nHitCode != areaRibbonSecond) || !popup_menu_life::HasWindow(this))
        return false;
    RibbonFileMenuButtonData data;
    data.m_dwButton = ButtonFlag(nHitCode == areaRibbonFirst);
    data.m_hWndCmdReceiver = GetCommandTargetHwnd();
    data.m_hWndBar = m_hWndNotifyMenuClosed;
    // The watch has to exist before the first call that can destroy the menu. Each Died test below
    // stops the method before it touches a deleted object; the answer is then true, though no
    // notification was sent.
    popup_menu_life::MenuLife life(this);
    DeselectCurrentItem(true, true, false);
    if (life.Died())
        return true;
    TakeInput();
    if (life.Died())
        return true;
    if (nHitCode == areaRibbonSecond)
        SetTrackFlags(GetTrackFlags() | trackClosed);
    DestroyWindow();
    // A menu closed without fading out leaves the site here, so that the
    // hooks do not outlive it.
    CExtPopupMenuSite& site = GetSite();
    // IsMenuAlive comes first, so that m_bFading is not read from a menu that DestroyWindow has
    // deleted.
    if (IsMenuAlive(this) && site.GetTopMenu() == this && !site.IsClosing() && !m_bFading)
        site.Reset();
    PlayCommandSound();
    data.Notify();
    return true;
}

void CExtPopupMenuWnd::SetRibbonFileMenuButtonKeyTip(bool bFirst, LPCTSTR sKeyTip)
{
    m_sRibbonButtonKeyTip[bFirst ? 0 : 1] = sKeyTip != NULL ? sKeyTip : L"";
}

CString CExtPopupMenuWnd::GetRibbonFileMenuButtonKeyTip(bool bFirst) const
{
    return m_sRibbonButtonKeyTip[bFirst ? 0 : 1];
}

CExtPopupKeyTipWnd* CExtPopupMenuWnd::GetRibbonFileMenuButtonKeyTipWnd(bool bFirst) const
{
    return m_pRibbonButtonKeyTipWnd[bFirst ? 0 : 1];
}

void CExtPopupMenuWnd::ShowRibbonButtonKeyTips(bool bShow, int nContext, HDWP* pHDWP)
{
    for (int i = 0; i < 2; ++i) {
        const bool bFirst = i == 0;
        CExtPopupKeyTipWnd*& pWnd = m_pRibbonButtonKeyTipWnd[i];
        // Both bits are needed: a button flag without trackRibbonFileMenu gives no key tip.
        const bool bHasButton = (GetTrackFlags() & (trackRibbonFileMenu | ButtonFlag(bFirst))) ==
                                (trackRibbonFileMenu | ButtonFlag(bFirst));
        const CString sText =
            bShow && bHasButton ? CExtCustomizeCmdKeyTip(m_sRibbonButtonKeyTip[i]).GetText(nContext) : CString();
        if (sText.IsEmpty()) {
            DeleteKeyTipWnd(pWnd);
            continue;
        }
        // A window that exists already is shown again with the text and place it has.
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL) {
            pWnd->ShowWindow(SW_SHOWNOACTIVATE);
            continue;
        }
        if (pWnd == NULL)
            pWnd = new (std::nothrow) CExtPopupKeyTipWnd;
        if (pWnd == NULL)
            continue;
        CRect rcButton = GetItemRect(ButtonHitCode(bFirst));
        ::MapWindowPoints(m_hWnd, NULL, (POINT*)&rcButton, 2);
        // The tip hangs from the middle of the button's bottom edge: a button from x 100 to 180
        // with its bottom at 300 gives (140, 300) on the screen.
        const CPoint ptAnchor(rcButton.CenterPoint().x, rcButton.bottom);
        if (pWnd->ShowKeyTip(this, ptAnchor, sText, true, pHDWP))
            pWnd->ShowWindow(SW_SHOWNOACTIVATE);
        else
            DeleteKeyTipWnd(pWnd);
    }
}

// Tries the key as the next character of a visible tip. With "F" typed and the tip "FA", the key A
// makes "FA" and, as 2 characters reach the tip's length, invokes the button; the tip "FAB" would
// wait for one more key.
bool CExtPopupMenuWnd::MatchRibbonButtonKeyTip(WCHAR cKey, int& nIndex)
{
    const CExtCustomizeCmdKeyTip typed(m_sKeyTipText);
    for (int i = 0; i < 2; ++i) {
        CExtPopupKeyTipWnd* pWnd = m_pRibbonButtonKeyTipWnd[i];
        const CExtCustomizeCmdKeyTip keyTip(m_sRibbonButtonKeyTip[i]);
        if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !::IsWindowVisible(pWnd->GetSafeHwnd()) ||
            keyTip.IsEmpty() || !keyTip.StartsWith(typed) || keyTip.GetCharAt(typed.GetLength()) != cKey)
            continue;
        m_sKeyTipText += cKey;
        nIndex = ButtonHitCode(i == 0);
        if (m_sKeyTipText.GetLength() >= keyTip.GetLength())
            InvokeRibbonFileMenuButton(nIndex);
        return true;
    }
    return false;
}
