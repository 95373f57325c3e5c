// A bar button's tooltip and context-help answers, and how it puts itself
// into a popup menu (the chevron's overflow menu).
#include "ExtBarButton.h"

#include <stdlib.h>

#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtControlBar.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

// The text is allocated with malloc because MFC's tooltip code releases lpszText with free. If
// memory runs out, LPSTR_TEXTCALLBACK is returned, a marker that MFC does not free.
LPTSTR CExtBarButton::AllocTipText(const CString& strText)
{
    // The terminator is counted too: three characters of two bytes each need (3 + 1) * 2 = 8
    // bytes.
    const size_t nBytes = (size_t(strText.GetLength()) + 1) * sizeof(TCHAR);
    LPTSTR lpsz = static_cast<LPTSTR>(::malloc(nBytes));
    if (lpsz == NULL)
        return LPSTR_TEXTCALLBACK;
    ::memcpy(lpsz, (LPCTSTR)strText, nBytes);
    return lpsz;
}

// Returns the command ID when there is a tip and -1 when there is none. The initial node's screen
// tip is tried first, then the command item's tip text. pTI may be NULL, in which case only the ID
// is answered.
int CExtBarButton::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    if (!IsDisplayScreenTip())
        return -1;
    CExtToolControlBar* pBar = GetBar();
    const bool bInDropDown = IsSeparatedDropDown() && GetDropDownRect().PtInRect(point);
    // The hit test also records whether the point is over the drop-down part, on the button and on
    // its bar. Painting reads the button's flag later, so this call has an effect even when no tip
    // results.
    SetFlagBit(m_nOptionFlags, optionDropDownHot, bInDropDown);
    if (pBar != NULL) {
        if (bInDropDown)
            pBar->m_nInputFlags |= CExtToolControlBar::inputOverDropDown;
        else
            pBar->m_nInputFlags &= (BYTE)~CExtToolControlBar::inputOverDropDown;
    }
    const int nCmdID = (int)GetCmdID(true);
    if (m_pCmdNodeInitial != NULL) {
        CExtCustomizeCmdScreenTip* pScreenTip = m_pCmdNodeInitial->CmdScreenTipGet(bInDropDown);
        if (pScreenTip != NULL && !pScreenTip->IsEmpty()) {
            if (pTI != NULL) {
                // The tip was looked up for one part of the button, so the tool rectangle covers
                // that part only.
                const CRect rc = bInDropDown ? GetDropDownRect() : GetMainPartRect();
                pTI->rect = rc;
                pTI->uId = (UINT_PTR)nCmdID;
                pTI->hwnd = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
                pTI->lpszText = AllocTipText(CString(L"ScreenTip"));
            }
            return nCmdID;
        }
    }
    CExtCmdItem* pCmdItem = GetCmdItem(true);
    if (pCmdItem == NULL || pCmdItem->m_sTipTool.IsEmpty())
        return -1;
    if (pTI != NULL) {
        // Works on a copy, so the stored tip does not grow with each call. "Save" with the
        // accelerator "Ctrl+S" becomes "Save (Ctrl+S)".
        CString strText = pCmdItem->m_sTipTool;
        if (IsDisplayShortcutKeysOnScreenTip() && !pCmdItem->m_sAccelText.IsEmpty())
            strText += L" (" + pCmdItem->m_sAccelText + L")";
        pTI->rect = GetRect();
        pTI->uId = (UINT_PTR)nCmdID;
        pTI->hwnd = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
        pTI->lpszText = AllocTipText(strText);
    }
    return nCmdID;
}

// Separators give -1. A button that can open a menu gives -3, except in help mode, where it opens
// its menu and returns the result of the bar's help loop. Other buttons give their command ID, or
// -1 without a command item.
int CExtBarButton::OnHelpHitTest(CPoint point)
{
    if (IsSeparator())
        return -1;
    CExtToolControlBar* pBar = GetBar();
    if (IsAbleToTrackMenu(false)) {
        if (pBar == NULL)
            return -3;
        CFrameWnd* pDockFrame = pBar->GetDockingFrame();
        CFrameWnd* pParentFrame = pBar->GetParentFrame();
        // A floating bar sits in a mini frame, so the help mode flag is looked for one frame
        // further up.
        if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            pParentFrame = pParentFrame->GetParentFrame();
        const bool bHelp = (pDockFrame != NULL && pDockFrame->m_bHelpMode)
                           || (pParentFrame != NULL && pParentFrame->m_bHelpMode);
        if (!bHelp)
            return -3;
        // The handle is kept because tracking the popup can run code that destroys the bar. The
        // window is then tested through this copy before pBar is used again.
        const HWND hWndBar = pBar->GetSafeHwnd();
        OnTrackPopup(point, false, false);
        if (hWndBar == NULL || !::IsWindow(hWndBar))
            return -3;
        return (int)pBar->HelpModeLoop();
    }
    return GetCmdItem(false) != NULL ? (int)GetCmdID(false) : -1;
}

// Tries four forms in turn: the embedded control adds itself, a submenu, a button-like item
// carrying the button's state, and a plain command item. A failed insertion returns false without
// trying the next form.
bool CExtBarButton::PutToPopupMenu(CExtPopupMenuWnd* pPopup)
{
    if (pPopup == NULL)
        return false;
    // A nonzero reply means the control has dealt with the menu itself; zero falls through to the
    // forms below.
    if (m_pCtrl != NULL && m_pCtrl->GetSafeHwnd() != NULL
        && ::SendMessageW(m_pCtrl->GetSafeHwnd(), CExtControlBar::g_nMsgPutToPopupMenu, (WPARAM)pPopup, 0) != 0)
        return true;
    CExtToolControlBar* pBar = GetBar();
    CWnd* pReceiver = GetCmdTargetWnd();
    const HWND hWndReceiver = pReceiver != NULL ? pReceiver->GetSafeHwnd() : NULL;
    const bool bButtonLayout = (pPopup->GetTrackFlags() & 0x10000) != 0;
    CExtCmdItem* pCmdItem = GetCmdItem(true);
    if (IsAbleToTrackMenu(false)) {
        if (!pPopup->InsertItem(UINT(-1), -1, GetCommandName(pCmdItem), NULL, hWndReceiver))
            return false;
        // The new item is found as the last one, which relies on position -1 appending.
        const int nItem = pPopup->GetItemCount() - 1;
        CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(nItem);
        item.m_iconPopup = GetIconOrEmpty();
        CExtPopupMenuWnd* pSub = item.m_pWndChild;
        if (pSub != NULL) {
            // The active command node takes precedence; m_hMenu is used only when there is no
            // node.
            if (m_pCmdNodeActive != NULL) {
                pSub->LoadFromCmdTreeNode(hWndReceiver, m_pCmdNodeActive, false);
                item.m_pCmdNode = m_pCmdNodeActive;
                const CString strNodeText = m_pCmdNodeActive->GetTextInToolbar(pCmdItem, true);
                // An empty node text leaves the command name given at insertion.
                if (!strNodeText.IsEmpty())
                    item.m_sItemText = strNodeText;
            } else if (m_hMenu != NULL) {
                CMenu menu;
                menu.Attach(m_hMenu);
                pSub->UpdateFromMenu(hWndReceiver, &menu, IsMenuPopupStyle(), false);
                // Detached because the CMenu destructor would otherwise destroy the menu handle,
                // which the button still holds.
                menu.Detach();
            }
        }
        if (bButtonLayout)
            item.m_nFlags3 |= 0x8;
        return true;
    }
    // Separators skip this form and reach the plain insertion at the end, even in a menu with
    // button layout.
    if (bButtonLayout && !IsSeparator()) {
        const CString strText = GetText();
        const int nCheck = (GetStyle() & styleChecked) != 0 ? 1 : 0;
        CWnd* pItemReceiver = pBar != NULL ? (pBar->GetOwner() != NULL ? pBar->GetOwner() : pBar->GetParent()) : NULL;
        if (!pPopup->InsertItemEx(GetCmdID(true), -1, strText.IsEmpty() ? NULL : (LPCTSTR)strText, NULL, NULL, true,
                                  nCheck, pItemReceiver != NULL ? pItemReceiver->GetSafeHwnd() : NULL))
            return false;
        CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(pPopup->GetItemCount() - 1);
        item.m_iconPopup = GetIconOrEmpty();
        // Enabled and checked states are copied as they are at this moment.
        item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Enabled, IsEnabled());
        if (pCmdItem != NULL && !pCmdItem->m_sTipTool.IsEmpty())
            item.m_sTipText = pCmdItem->m_sTipTool;
        item.m_pCmdNode = m_pCmdNodeActive;
        return true;
    }
    if (!pPopup->InsertItem(GetCmdID(true), -1, NULL, NULL, hWndReceiver))
        return false;
    if (m_pCmdNodeActive != NULL)
        pPopup->GetItemData(pPopup->GetItemCount() - 1).m_pCmdNode = m_pCmdNodeActive;
    return true;
}
