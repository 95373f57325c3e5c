/*
 * Ties a check list to the control bars it names, moving visibility both ways between mark and
 * bar. AddToolbar stores the bar's pointer as item data, and SyncCheck then copies the bar's
 * visibility into the mark; kMsgSyncChecks repeats that for the whole list. In the other
 * direction, a click or key goes to the base class first, and ApplyAllChecks then sends a command
 * for the items whose mark differs from their bar. The list deletes no bar, so a listed pointer
 * has to stay valid.
 */
#include "ExtCustomizeToolbarsListBox.h"

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtCustomize.h"

IMPLEMENT_DYNCREATE(CExtCustomizeToolbarsListBox, CExtCheckListWnd)

namespace {
CString WithoutAmpersands(CString strText)
{
    strText.Remove(L'&');
    return strText;
}

// The command of the bar's control id in the profile of the bar's window.
CExtCmdItem* FindBarCommand(CControlBar* pBar)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    LPCTSTR strProfile = g_CmdManager->GetProfileNameForWindow(pBar->GetSafeHwnd());
    return strProfile != NULL ? g_CmdManager->GetCommand(strProfile, (UINT)pBar->GetDlgCtrlID()) : NULL;
}
} // namespace

CExtCustomizeToolbarsListBox::CExtCustomizeToolbarsListBox() { m_bPaintManagerBoxes = false; }

CString CExtCustomizeToolbarsListBox::MakeToolbarName(CControlBar* pBar, LPCTSTR lpszText)
{
    CString strName = WithoutAmpersands(lpszText != NULL ? lpszText : L"");
    // Tested after '&' is removed, so a text of just "&" also falls through to the command's
    // display text.
    if (strName.IsEmpty()) {
        if (CExtCmdItem* pCmdItem = FindBarCommand(pBar))
            strName = WithoutAmpersands(pCmdItem->GetDisplayText());
    }
    if (strName.IsEmpty() && pBar != NULL && pBar->GetSafeHwnd() != NULL) {
        CString strWindowText;
        pBar->GetWindowText(strWindowText);
        strName = WithoutAmpersands(strWindowText);
    }
    return strName;
}

int CExtCustomizeToolbarsListBox::AddToolbar(CControlBar* pBar, LPCTSTR lpszText)
{
    if (pBar == NULL || m_hWnd == NULL)
        return -1;
    // Adding a listed bar again makes no second item: the old name stays and only the mark is
    // refreshed.
    int nIndex = FindToolbar(pBar);
    if (nIndex < 0) {
        nIndex = AddString(MakeToolbarName(pBar, lpszText));
        if (nIndex < 0)
            return -1;
        // Has to come before SyncCheck, which reads the bar back from the item data.
        SetItemData(nIndex, (DWORD_PTR)pBar);
    }
    SyncCheck(nIndex);
    return nIndex;
}

CControlBar* CExtCustomizeToolbarsListBox::GetToolbarAt(int nIndex)
{
    if (m_hWnd == NULL || nIndex < 0 || nIndex >= GetCount())
        return NULL;
    return (CControlBar*)GetItemData(nIndex);
}

int CExtCustomizeToolbarsListBox::FindToolbar(CControlBar* pBar)
{
    if (m_hWnd == NULL)
        return -1;
    for (int i = 0; i < GetCount(); i++) {
        if (GetToolbarAt(i) == pBar)
            return i;
    }
    return -1;
}

void CExtCustomizeToolbarsListBox::SyncCheck(int nIndex)
{
    CControlBar* pBar = GetToolbarAt(nIndex);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    const int nVisible = pBar->IsVisible() ? 1 : 0;
    if (GetCheck(nIndex) == nVisible)
        return;
    SetCheck(nIndex, nVisible);
    Invalidate();
}

void CExtCustomizeToolbarsListBox::ApplyCheck(int nIndex)
{
    CControlBar* pBar = GetToolbarAt(nIndex);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    // Within a customize site the command goes to the window being customized, otherwise to the
    // frame the bar docks in.
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(m_hWnd);
    CWnd* pFrame = pSite != NULL ? pSite->GetCustomizedWindow() : (CWnd*)pBar->m_pDockSite;
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    // The frame's own idea of the bar's state where it has one (the update
    // handler of the bar's command), else the bar's visibility.
    bool bShown = pBar->IsVisible() != FALSE;
    CExtCmdItem* pCmdItem = FindBarCommand(pBar);
    if (pCmdItem != NULL && pCmdItem->UpdateState(pFrame, 0))
        bShown = pCmdItem->IsChecked() || pCmdItem->IsRadio();
    // The command carries only the bar's id, not the wanted state, so it is sent only on a
    // difference. Mark 1 with a hidden bar sends it; mark 1 with a shown bar returns here.
    if (bShown == (GetCheck(nIndex) != 0))
        return;
    // Kept because the command can destroy the bar: afterwards the handle is tested before pBar is
    // used, and the permanent map lookup rejects a handle that now belongs to another object.
    const HWND hWndBar = pBar->GetSafeHwnd();
    pFrame->SendMessage(WM_COMMAND, (WPARAM)(UINT)pBar->GetDlgCtrlID(), 0);
    // The frame's command may have taken the bar away.
    if (!::IsWindow(hWndBar) || CWnd::FromHandlePermanent(hWndBar) != pBar)
        return;
    ::SendMessageW(hWndBar, WM_CANCELMODE, 0, 0);
    CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
    if (pExtBar != NULL && pExtBar->IsVisible() && pExtBar->IsFloating()) {
        // Forget the hover of the floating caption's buttons.
        CExtControlBar::NcButtonsHitTest(pExtBar, CPoint(0, 0));
        if (CFrameWnd* pMiniFrame = pExtBar->GetParentFrame())
            pMiniFrame->SendMessage(WM_NCPAINT);
    }
}

CRect CExtCustomizeToolbarsListBox::GetCheckMargins(int nIndex)
{
    return IsValidIndex(nIndex) ? CRect(0, 0, 2, 0) : CRect(0, 0, 0, 0);
}

void CExtCustomizeToolbarsListBox::SyncAllChecks()
{
    for (int i = 0; m_hWnd != NULL && i < GetCount(); i++)
        SyncCheck(i);
}

void CExtCustomizeToolbarsListBox::ApplyAllChecks()
{
    // A command sent by ApplyCheck can close this window too, so the loop tests a local copy of
    // the handle before it reads the count again.
    const HWND hWnd = m_hWnd;
    for (int i = 0; ::IsWindow(hWnd) && i < GetCount(); i++)
        ApplyCheck(i);
}

LRESULT CExtCustomizeToolbarsListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN: {
        // The base class runs first because it changes the marks that ApplyAllChecks compares with
        // the bars.
        const LRESULT lResult = CExtCheckListWnd::WindowProc(message, wParam, lParam);
        ApplyAllChecks();
        return lResult;
    }
    case kMsgSyncChecks:
        SyncAllChecks();
        return 0;
    default:
        return CExtCheckListWnd::WindowProc(message, wParam, lParam);
    }
}
