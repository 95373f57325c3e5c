// Key tips of menu items: the letter boxes shown over the items of a menu
// tracked with key tips, taken from the items' command tree nodes, and the
// typed keys that match them.
#include <new>

#include "ExtCustomize.h"
#include "ExtPaintManager.h"
#include "ExtPopupKeyTipWnd.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"

namespace {

// Yields NULL when the item has no command node or its node is of another class, since
// DYNAMIC_DOWNCAST gives NULL in both cases; callers take that as an item without a key tip.
CExtCustomizeCmdKeyTip* ItemKeyTip(const CExtPopupMenuWnd::MENUITEMDATA& item, bool bFirst)
{
    CExtCustomizeCmdTreeNode* pNode = DYNAMIC_DOWNCAST(CExtCustomizeCmdTreeNode, item.m_pCmdNode);
    return pNode != NULL ? pNode->CmdKeyTipGet(bFirst) : NULL;
}

// Accepts an empty slot. The slot is cleared before DestroyWindow, because destroying a window
// sends messages at once and code run by them must not find the dying object through the slot.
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

} // namespace

// nContext is the number of keys typed so far, as ShowItemKeyTips passes it. An empty result means
// no key tip, and ShowKeyTips then removes the window.
CString CExtPopupMenuWnd::MENUITEMDATA::GetKeyTipText(int nContext, bool bFirst) const
{
    CExtCustomizeCmdKeyTip* pKeyTip = ItemKeyTip(*this, bFirst);
    return pKeyTip != NULL ? pKeyTip->GetText(nContext) : CString();
}

// Screen coordinates, read from the cached row rectangle without computing it, so GetItemRect must
// have filled the cache for the current layout. With a row from 10 to 210 and an icon area of 24,
// the first tip is at x = 34 and the second at x = 210, both at the row's bottom edge.
CPoint CExtPopupMenuWnd::MENUITEMDATA::GetKeyTipPoint(bool bFirst) const
{
    CRect rcRow(m_rcCacheRow);
    if (m_pOwner != NULL && m_pOwner->GetSafeHwnd() != NULL)
        ::MapWindowPoints(m_pOwner->GetSafeHwnd(), NULL, (POINT*)&rcRow, 2);
    return bFirst ? CPoint(rcRow.left + m_nIconAreaWidth, rcRow.bottom) : CPoint(rcRow.right, rcRow.bottom);
}

// Brings both tip windows in line with the wanted state: each slot is created, updated or deleted
// as its text requires, so repeated calls are fine.
void CExtPopupMenuWnd::MENUITEMDATA::ShowKeyTips(bool bShow, int nContext, HDWP* pHDWP)
{
    for (int i = 0; i < 2; ++i) {
        const bool bFirst = i == 0;
        CExtPopupKeyTipWnd*& pWnd = m_pKeyTipWnd[i];
        const CString sText = bShow && !IsSeparator() ? GetKeyTipText(nContext, bFirst) : CString();
        if (sText.IsEmpty()) {
            DeleteKeyTipWnd(pWnd);
            continue;
        }
        if (pWnd == NULL)
            pWnd = new (std::nothrow) CExtPopupKeyTipWnd;
        // A failed allocation only leaves this tip out; the other one is still tried.
        if (pWnd == NULL)
            continue;
        // A sub-menu item without a command of its own is always usable.
        CExtCustomizeCmdTreeNode* pNode = DYNAMIC_DOWNCAST(CExtCustomizeCmdTreeNode, m_pCmdNode);
        const bool bEnabled = IsPopup() && (pNode == NULL || pNode->GetCmdID(true) == 0)
                                  ? true
                                  : (m_nFlags2 & (f2AlwaysEnabled | f2Enabled)) != 0;
        if (pWnd->ShowKeyTip(m_pOwner, GetKeyTipPoint(bFirst), sText, bEnabled, pHDWP))
            pWnd->ShowWindow(SW_SHOWNOACTIVATE);
        else
            DeleteKeyTipWnd(pWnd);
    }
}

// Tests cKey as the next character after sTyped and appends it only on a match. With the tip "FA",
// typing F gives "F" and waits; A then gives "FA", the full length, and activates the item.
bool CExtPopupMenuWnd::MENUITEMDATA::MatchKeyTip(WCHAR cKey, CString& sTyped)
{
    if (!IsDisplayed() || !IsEnabled())
        return false;
    const CExtCustomizeCmdKeyTip typed(sTyped);
    for (int i = 0; i < 2; ++i) {
        CExtPopupKeyTipWnd* pWnd = m_pKeyTipWnd[i];
        CExtCustomizeCmdKeyTip* pKeyTip = ItemKeyTip(*this, i == 0);
        // Only a tip that is on screen can match, so a key cannot pick an item whose letters the
        // user does not see.
        if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !::IsWindowVisible(pWnd->GetSafeHwnd()) ||
            pKeyTip == NULL || !pKeyTip->StartsWith(typed))
            continue;
        if (pKeyTip->GetCharAt(typed.GetLength()) != cKey)
            continue;
        sTyped += cKey;
        if (sTyped.GetLength() >= pKeyTip->GetLength())
            Activate(true);
        return true;
    }
    return false;
}

bool CExtPopupMenuWnd::AreKeyTipsEnabled() const { return IsTreeFlagSet(trackKeyTips); }

void CExtPopupMenuWnd::ShowItemKeyTips(bool bShow)
{
    const bool bWorks = AreKeyTipsEnabled() && !IsCustomizeMode() && !IsHelpMode(NULL, 0, 0);
    if (!bShow || !bWorks || m_hWnd == NULL || !::IsWindow(m_hWnd)) {
        // Windows shown earlier go whatever the mode is now.
        for (int i = 0; i < GetItemCount(); ++i)
            m_arrItems[i].ShowKeyTips(false, 0, NULL);
        ShowRibbonButtonKeyTips(false, 0, NULL);
        // Hiding the tips also forgets the typed keys, so the next showing starts again from the
        // first character.
        if (bWorks)
            m_sKeyTipText.Empty();
        return;
    }
    // Batches the window moves; 64 is only a starting size, which the system enlarges when needed.
    // The handle's address is passed on because deferring a window may return a different handle.
    // If the batch cannot be created, NULL goes on instead.
    HDWP hDWP = ::BeginDeferWindowPos(64);
    const int nContext = m_sKeyTipText.GetLength();
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        // Items that are not displayed take part too, with bShow false, so that a tip left from an
        // earlier layout is removed.
        item.ShowKeyTips(item.IsDisplayed(), nContext, hDWP != NULL ? &hDWP : NULL);
    }
    ShowRibbonButtonKeyTips(true, nContext, hDWP != NULL ? &hDWP : NULL);
    if (hDWP != NULL)
        ::EndDeferWindowPos(hDWP);
    DispatchPendingPaintMessages();
    CExtPopupBaseWnd::ReapplyLayeredAlphaToAll();
}

bool CExtPopupMenuWnd::MatchKeyTip(WCHAR cKey, int& nIndex)
{
    nIndex = -1;
    // Only the menu that currently takes the input consumes keys, and only in the modes in which
    // ShowItemKeyTips shows tips.
    if (GetInputMenu() != this || !AreKeyTipsEnabled() || IsCustomizeMode() || IsHelpMode(NULL, 0, 0))
        return false;
    for (int i = 0; i < GetItemCount(); ++i) {
        // Matching may activate the item, which can close this menu: the
        // index is noted first and nothing of the menu is read afterwards.
        if (m_arrItems[i].MatchKeyTip(cKey, m_sKeyTipText)) {
            nIndex = i;
            return true;
        }
    }
    // The ribbon buttons come last, so an item with the same key tip wins.
    return MatchRibbonButtonKeyTip(cKey, nIndex);
}
