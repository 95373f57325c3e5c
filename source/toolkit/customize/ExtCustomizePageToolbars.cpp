/*
 * Lists the site's bars with check marks and turns the page's buttons into calls on the site. The
 * sync message rebuilds the combo and the list from the site and ends in OnToolbarSelChange, which
 * records the selected bar, its name and its kind and enables the buttons to match. The button
 * handlers act on that recorded bar, not on the list's selection, so code that changes the list or
 * selects a row must call OnToolbarSelChange afterwards. Rename and Delete look the bar up again
 * after their dialog or site call, because it may have gone meanwhile.
 */
#include "ExtCustomizePageToolbars.h"

#include "AfxDataExchange.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtCustomize.h"
#include "ExtCustomizeDlgToolbarName.h"
#include "ExtCustomizeQuestion.h"
#include "ExtToolControlBar.h"

IMPLEMENT_DYNCREATE(CExtCustomizePageToolbars, CExtResPP)

BEGIN_MESSAGE_MAP(CExtCustomizePageToolbars, CExtResPP)
    ON_REGISTERED_MESSAGE(CExtCustomizeSite::g_nMsgSyncContent, OnSyncContent)
    ON_LBN_SELCHANGE(idToolbarList, OnToolbarSelChange)
    ON_BN_CLICKED(idNew, OnNewToolbar)
    ON_BN_CLICKED(idRename, OnRenameToolbar)
    ON_BN_CLICKED(idDelete, OnDeleteToolbar)
    ON_BN_CLICKED(idReset, OnResetToolbar)
    ON_CBN_SELENDOK(idCommandSet, OnCommandSetChosen)
END_MESSAGE_MAP()

CExtCustomizePageToolbars::CExtCustomizePageToolbars() : CExtResPP(IDD, kStringCaption) {}

void CExtCustomizePageToolbars::DoDataExchange(CDataExchange* pDX)
{
    CExtResPP::DoDataExchange(pDX);
    DDX_Control(pDX, idReset, m_btnReset);
    DDX_Control(pDX, idRename, m_btnRename);
    DDX_Control(pDX, idDelete, m_btnDelete);
    DDX_Control(pDX, idNew, m_btnNew);
    DDX_Control(pDX, idCommandSet, m_comboCommandSet);
    DDX_Control(pDX, idToolbarList, m_wndToolbarList);
}

CExtCustomizeSite* CExtCustomizePageToolbars::GetSite() { return CExtCustomizeSite::FindSiteForWindow(m_hWnd); }

BOOL CExtCustomizePageToolbars::OnInitDialog()
{
    CExtResPP::OnInitDialog();
    CExtCustomizeSite* pSite = GetSite();
    const DWORD dwOptions = pSite != NULL ? pSite->GetCustomizeOptions() : 0;
    if ((dwOptions & CExtCustomizeSite::optionUserToolbars) == 0) {
        // Reset alone takes New's place.
        m_btnRename.ShowWindow(SW_HIDE);
        m_btnDelete.ShowWindow(SW_HIDE);
        m_btnNew.ShowWindow(SW_HIDE);
        // A hidden window keeps its rectangle, so New's place can still be read. GetWindowRect
        // answers screen coordinates while MoveWindow expects the parent's, hence the conversion.
        CRect rcNew;
        m_btnNew.GetWindowRect(&rcNew);
        ScreenToClient(&rcNew);
        m_btnReset.MoveWindow(&rcNew, TRUE);
    }
    // Independent of the test above: with neither option set, all four buttons are hidden.
    if ((dwOptions & CExtCustomizeSite::optionCommandsPage) == 0)
        m_btnReset.ShowWindow(SW_HIDE);
    SendMessage(CExtCustomizeSite::g_nMsgSyncContent, 0, 0);
    return TRUE;
}

LRESULT CExtCustomizePageToolbars::OnSyncContent(WPARAM wParam, LPARAM lParam)
{
    CExtCustomizeSite* pSite = GetSite();
    // The chosen set is remembered by name, since ResetContent drops the selection and the sets
    // may have changed or moved since the last refresh.
    CString strChosenSet;
    if (m_comboCommandSet.GetCount() > 0) {
        const int nChosen = m_comboCommandSet.GetCurSel();
        if (nChosen >= 0)
            m_comboCommandSet.GetLBText(nChosen, strChosenSet);
    }
    m_comboCommandSet.ResetContent();
    m_wndToolbarList.ResetContent();
    const int nSets = pSite != NULL ? pSite->GetCommandSetCount() : 0;
    // Combo index i must stay command set index i, because OnCommandSetChosen passes the index
    // straight to CommandSetAt. A sorting combo would break this.
    for (int i = 0; i < nSets; i++)
        m_comboCommandSet.AddString(pSite->CommandSetAt(i)->GetName());
    if (nSets > 0) {
        // The search covers the whole list. If the remembered set is gone, or none was chosen yet,
        // the negative result leads to the site's current set, or to the first one when there is
        // no current set.
        int nSelect = strChosenSet.IsEmpty() ? CB_ERR : m_comboCommandSet.FindStringExact(-1, strChosenSet);
        if (nSelect < 0) {
            CExtCustomizeSite::CommandSet_t* pCurrent = pSite->GetCurrentCommandSet();
            nSelect = pCurrent != NULL ? pSite->GetCommandSetIndex(pCurrent) : 0;
        }
        m_comboCommandSet.SetCurSel(nSelect);
    }
    // With fewer than two sets there is nothing to choose, so the label and the combo are hidden.
    // OnCommandSetChosen relies on this by testing the combo's visible style.
    const int nShowMenu = nSets > 1 ? SW_SHOW : SW_HIDE;
    if (CWnd* pLabel = GetDlgItem(idShowMenuLabel))
        pLabel->ShowWindow(nShowMenu);
    m_comboCommandSet.ShowWindow(nShowMenu);
    if (pSite != NULL) {
        const CExtCustomizeSite::BarList_t& listBars = pSite->GetToolbarsPageList();
        for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;) {
            // Bars of other classes give null here and get no row.
            CExtControlBar* pBar = DYNAMIC_DOWNCAST(CExtControlBar, listBars.GetNext(pos));
            if (pBar != NULL)
                pBar->AddToCustomizeToolbarsList(&m_wndToolbarList);
        }
    }
    // Unlike the combo, the list does not keep its selection over a refresh but returns to the
    // first row.
    if (m_wndToolbarList.GetCount() > 0)
        m_wndToolbarList.SetCurSel(0);
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::SendMessageW(hChild, CExtCustomizeSite::g_nMsgSyncContent, wParam, lParam);
    // SetCurSel sends no selection notice, so the recorded bar and the buttons are brought up to
    // date by hand.
    OnToolbarSelChange();
    return 1;
}

void CExtCustomizePageToolbars::OnToolbarSelChange()
{
    // Cleared first, so that a row that cannot be used leaves no pointer to an earlier bar behind.
    m_pSelectedToolbar = NULL;
    m_strSelectedName.Empty();
    m_dwSelectedIsUserToolbar = 0;
    CExtCustomizeSite* pSite = GetSite();
    CExtToolControlBar* pBar = DYNAMIC_DOWNCAST(CExtToolControlBar, m_wndToolbarList.GetToolbarAt(
                                                                          m_wndToolbarList.GetCurSel()));
    bool bUserToolbar = false;
    CString strName;
    // The tests run left to right: GetBarInfo is asked only about a bar the site still knows, and
    // the name and kind count only when it succeeds.
    const bool bUsable = pBar != NULL && pSite != NULL && pSite->IsRegisteredBar(pBar) &&
                         pSite->GetBarInfo(pBar, NULL, NULL, &strName, &bUserToolbar);
    if (bUsable) {
        m_pSelectedToolbar = pBar;
        m_strSelectedName = strName;
        m_dwSelectedIsUserToolbar = bUserToolbar ? 1 : 0;
    }
    // A user toolbar can be renamed and deleted, an application toolbar only reset. With no usable
    // bar all three buttons are gray, while New stays available.
    m_btnRename.EnableWindow(bUsable && bUserToolbar);
    m_btnDelete.EnableWindow(bUsable && bUserToolbar);
    m_btnReset.EnableWindow(bUsable && !bUserToolbar);
    m_btnNew.EnableWindow(TRUE);
}

void CExtCustomizePageToolbars::OnNewToolbar()
{
    CExtCustomizeDlgToolbarName dlg(CExtCustomizeDlgToolbarName::IDD_NEW_TOOLBAR, this);
    if (dlg.DoModal() != IDOK)
        return;
    CExtCustomizeSite* pSite = GetSite();
    CExtToolControlBar* pBar = pSite != NULL ? pSite->CreateUserToolbar(dlg.m_strToolbarName, 0, false, NULL) : NULL;
    // A missing site and a failed creation both end here, with the list untouched.
    if (pBar == NULL)
        return;
    pBar->AddToCustomizeToolbarsList(&m_wndToolbarList);
    for (int i = 0; i < m_wndToolbarList.GetCount(); i++)
        m_wndToolbarList.ApplyCheck(i);
    // The new bar is taken to be the last row, which holds only while rows are appended and not
    // sorted.
    m_wndToolbarList.SetCurSel(m_wndToolbarList.GetCount() - 1);
    OnToolbarSelChange();
}

void CExtCustomizePageToolbars::OnRenameToolbar()
{
    CExtToolControlBar* pBar = m_pSelectedToolbar;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    LPCTSTR strProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
    // The bar's control id serves as its command id in the profile. Without a command item the bar
    // cannot be renamed here.
    CExtCmdItem* pCmdItem = strProfile != NULL ? g_CmdManager->GetCommand(strProfile, (UINT)pBar->GetDlgCtrlID())
                                               : NULL;
    if (pCmdItem == NULL)
        return;
    CExtCustomizeDlgToolbarName dlg(CExtCustomizeDlgToolbarName::IDD_RENAME_TOOLBAR, this);
    dlg.m_strToolbarName = pCmdItem->m_sMenuText;
    // The command's menu text comes first, since it may hold an ampersand; the window title stands
    // in when it is empty.
    if (dlg.m_strToolbarName.IsEmpty())
        pBar->GetWindowText(dlg.m_strToolbarName);
    if (dlg.DoModal() != IDOK)
        return;
    // The dialog ran a loop of its own: the bar may be gone.
    const int nIndex = m_wndToolbarList.FindToolbar(pBar);
    // The bar is looked up by address. The second test catches a selection that changed while the
    // dialog was open, as a refresh would do.
    if (nIndex < 0 || m_pSelectedToolbar != pBar)
        return;
    CString strListed = dlg.m_strToolbarName;
    // The list shows the name without mnemonic marks, while the site gets the text as typed: "My
    // &Bar" is listed as "My Bar".
    strListed.Remove(L'&');
    // A list box cannot change a row's text in place, so the row is deleted and inserted again at
    // the same index. Its bar pointer and check mark would be lost with it and are put back.
    m_wndToolbarList.SetRedraw(FALSE);
    const int nCheck = m_wndToolbarList.GetCheck(nIndex);
    m_wndToolbarList.DeleteString(nIndex);
    m_wndToolbarList.InsertString(nIndex, strListed);
    // Cast to the base class before the integer, because the two pointers may differ in value. The
    // item data must be read back as a CControlBar pointer.
    m_wndToolbarList.SetItemData(nIndex, (DWORD_PTR)(CControlBar*)pBar);
    m_wndToolbarList.SetCheck(nIndex, nCheck);
    m_wndToolbarList.SetCurSel(nIndex);
    m_wndToolbarList.SetRedraw(TRUE);
    // Turning redraw on again does not repaint what changed while it was off.
    m_wndToolbarList.Invalidate();
    if (CExtCustomizeSite* pSite = GetSite())
        pSite->RenameUserToolbar(pBar, dlg.m_strToolbarName);
    // Looked up afresh after the site's call instead of reusing nIndex, in case the rows have
    // changed. The call below then records the new name.
    m_wndToolbarList.SetCurSel(m_wndToolbarList.FindToolbar(pBar));
    OnToolbarSelChange();
    m_wndToolbarList.SendMessage(CExtCustomizeToolbarsListBox::kMsgSyncChecks, 0, 0);
}

bool CExtCustomizePageToolbars::ConfirmToolbarDelete(CExtToolControlBar* pBar)
{
    CString strBarText;
    pBar->GetWindowText(strBarText);
    // The title is an insert and not part of the format, so a percent sign in it is shown as it
    // stands.
    return ExtCustomizeAskYesNo(m_hWnd, kStringConfirmDelete, L"Are you sure you want to delete the '%s' toolbar?",
                                strBarText);
}

void CExtCustomizePageToolbars::OnDeleteToolbar()
{
    CExtToolControlBar* pBar = m_pSelectedToolbar;
    CExtCustomizeSite* pSite = GetSite();
    // The question comes last in the chain, so the user is asked only when there is a bar and a
    // site to act on.
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pSite == NULL || !ConfirmToolbarDelete(pBar))
        return;
    pSite->DeleteUserToolbar(pBar, false);
    // The row goes only once the site let the bar go (a refusal keeps
    // both); the bar object itself may be gone, only its address is
    // compared.
    if (pSite->IsRegisteredBar(pBar))
        return;
    const int nIndex = m_wndToolbarList.FindToolbar(pBar);
    if (nIndex >= 0)
        m_wndToolbarList.DeleteString(nIndex);
    m_pSelectedToolbar = NULL;
    // The selection falls back to the first row. With an empty list OnToolbarSelChange finds no
    // bar and grays all buttons but New.
    if (m_wndToolbarList.GetCount() > 0)
        m_wndToolbarList.SetCurSel(0);
    OnToolbarSelChange();
}

void CExtCustomizePageToolbars::OnResetToolbar()
{
    CExtToolControlBar* pBar = m_pSelectedToolbar;
    CExtCustomizeSite* pSite = GetSite();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pSite == NULL)
        return;
    // Here the site asks the question itself; the page overrides nothing, unlike with Delete.
    if (pSite->ConfirmToolbarReset(pBar))
        pSite->ResetToolbar(pBar, true);
}

void CExtCustomizePageToolbars::OnCommandSetChosen()
{
    CExtCustomizeSite* pSite = GetSite();
    // Tests the combo's own style and not whether it can be seen on screen, so a hidden parent
    // makes no difference.
    if (pSite == NULL || pSite->GetCommandSetCount() == 0 || (m_comboCommandSet.GetStyle() & WS_VISIBLE) == 0)
        return;
    const int nChosen = m_comboCommandSet.GetCurSel();
    if (nChosen < 0)
        return;
    CExtCustomizeSite::CommandSet_t* pSet = pSite->CommandSetAt(nChosen);
    // Choosing the current set again changes nothing, which spares the site a needless switch.
    if (pSet != NULL && pSet != pSite->GetCurrentCommandSet())
        pSite->SetCurrentCommandSet(pSet);
}
