/*
 * Ties the page's check boxes to static options of the popup menu and toolbar classes through one
 * table, so filling the page and handling a click use the same rows. A refresh copies the options
 * into the controls. A click copies one box back into its option and then runs the follow-up its
 * row names: graying controls, closing menus or laying out the frame again. The animation combo
 * works alike outside the table, with its list index standing for the animation kind. The handlers
 * of user input do nothing until a first refresh has set m_bReady.
 */
#include "ExtCustomizePageParms.h"

#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtCustomizeQuestion.h"
#include "ExtPopupBaseWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

IMPLEMENT_DYNCREATE(CExtCustomizePageParms, CExtResPP)

BEGIN_MESSAGE_MAP(CExtCustomizePageParms, CExtResPP)
ON_REGISTERED_MESSAGE(CExtCustomizeSite::g_nMsgSyncContent, OnSyncContent)
ON_BN_CLICKED(CExtCustomizePageParms::idResetUsage, OnResetUsage)
ON_CONTROL_RANGE(BN_CLICKED, CExtCustomizePageParms::idAlwaysFullMenus, CExtCustomizePageParms::idMenuShadows,
                 OnCheckBoxClicked)
ON_CBN_SELENDOK(CExtCustomizePageParms::idAnimation, OnAnimationChosen)
END_MESSAGE_MAP()

namespace {

// What a check box changes besides its option.
enum class AfterChange { nothing, enablingRules, closeMenus, relayout };

// One row per check box. The row points at the live option instead of holding a copy, so a refresh
// shows changes made elsewhere too.
struct OptionBox {
    UINT nID;
    bool* pOption;
    // "Always show full menus" is ticked when rarely used commands are not
    // hidden.
    bool bInverted;
    AfterChange after;
};

// A row gives a box its refresh and its write-back, but its clicks arrive only if its id also lies
// in the message map's range from idAlwaysFullMenus to idMenuShadows.
const OptionBox g_optionBoxes[] = {
    {CExtCustomizePageParms::idAlwaysFullMenus, &CExtPopupMenuWnd::g_bMenuHideRarelyUsed, true,
     AfterChange::enablingRules},
    {CExtCustomizePageParms::idExpandAfterDelay, &CExtPopupMenuWnd::g_bMenuExpandAfterDelay, false,
     AfterChange::nothing},
    {CExtCustomizePageParms::idHighlightRarelyUsed, &CExtPopupMenuWnd::g_bMenuHighlightRarelyUsed, false,
     AfterChange::nothing},
    {CExtCustomizePageParms::idAnimateExpanding, &CExtPopupMenuWnd::g_bMenuExpandAnimation, false,
     AfterChange::nothing},
    {CExtCustomizePageParms::idMenuShadows, &CExtPopupMenuWnd::g_bMenuShadows, false, AfterChange::nothing},
    {CExtCustomizePageParms::idMenuScreenTips, &CExtPopupMenuWnd::g_bMenuScreenTips, false, AfterChange::nothing},
    {CExtCustomizePageParms::idShortcutsInTips, &CExtToolControlBar::ShortcutsInTipsOption, false,
     AfterChange::nothing},
    {CExtCustomizePageParms::idLargeMenuIcons, &CExtPopupMenuWnd::g_bMenuLargeIcons, false, AfterChange::closeMenus},
    {CExtCustomizePageParms::idLargeToolbarIcons, &CExtToolControlBar::LargeToolbarIconsOption, false,
     AfterChange::relayout},
    {CExtCustomizePageParms::idToolbarScreenTips, &CExtToolControlBar::ToolbarScreenTipsOption, false,
     AfterChange::enablingRules},
};

// The click range 30247 to 30258 also spans the reset button (30249) and the animation combo
// (30255), which have no row. Null tells the handler to ignore such an id.
const OptionBox* FindOptionBox(UINT nID)
{
    for (const OptionBox& box : g_optionBoxes) {
        if (box.nID == nID)
            return &box;
    }
    return NULL;
}

// Changes the control's state only when it differs.
void EnableControl(CWnd* pPage, UINT nID, bool bEnable)
{
    // An id the dialog lacks gives a null handle and is skipped.
    const HWND hWnd = ::GetDlgItem(pPage->m_hWnd, (int)nID);
    if (hWnd != NULL && (::IsWindowEnabled(hWnd) != FALSE) != bEnable)
        ::EnableWindow(hWnd, bEnable ? TRUE : FALSE);
}

} // namespace

CExtCustomizePageParms::CExtCustomizePageParms() : CExtResPP(IDD, kStringCaption) {}

void CExtCustomizePageParms::DoDataExchange(CDataExchange* pDX)
{
    CExtResPP::DoDataExchange(pDX);
    DDX_Control(pDX, idAnimateExpanding, m_checkAnimateExpanding);
    DDX_Control(pDX, idMenuShadows, m_checkMenuShadows);
    DDX_Control(pDX, idHighlightRarelyUsed, m_checkHighlightRarelyUsed);
    DDX_Control(pDX, idShortcutsInTips, m_checkShortcutsInTips);
    DDX_Control(pDX, idToolbarScreenTips, m_checkToolbarScreenTips);
    DDX_Control(pDX, idMenuScreenTips, m_checkMenuScreenTips);
    DDX_Control(pDX, idLargeMenuIcons, m_checkLargeMenuIcons);
    DDX_Control(pDX, idLargeToolbarIcons, m_checkLargeToolbarIcons);
    DDX_Control(pDX, idExpandAfterDelay, m_checkExpandAfterDelay);
    DDX_Control(pDX, idAlwaysFullMenus, m_checkAlwaysFullMenus);
    DDX_Control(pDX, idAnimation, m_comboAnimation);
}

BOOL CExtCustomizePageParms::OnInitDialog()
{
    CExtResPP::OnInitDialog();
    // Sent, not posted: the controls are filled and m_bReady is set before the enabling rules run.
    SendMessage(CExtCustomizeSite::g_nMsgSyncContent, 0, 0);
    ApplyEnablingRules();
    return TRUE;
}

LRESULT CExtCustomizePageParms::OnSyncContent(WPARAM wParam, LPARAM lParam)
{
    m_bReady = false;
    for (const OptionBox& box : g_optionBoxes) {
        // The unequal sign works as an exclusive or: a plain row shows its option, an inverted row
        // the opposite. With g_bMenuHideRarelyUsed true, "Always show full menus" gives true !=
        // true and is left unticked.
        const bool bTicked = *box.pOption != box.bInverted;
        SendDlgItemMessage((int)box.nID, BM_SETCHECK, bTicked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    if (m_comboAnimation.GetSafeHwnd() != NULL) {
        m_comboAnimation.ResetContent();
        // The kind doubles as the list index, here and in OnAnimationChosen. That holds only while
        // animNone is 0, the kinds are consecutive and the combo does not sort its strings.
        for (int nKind = CExtPopupBaseWnd::animNone; nKind <= CExtPopupBaseWnd::animHoles; nKind++)
            m_comboAnimation.AddString(CExtPopupBaseWnd::GetAnimationName(nKind));
        m_comboAnimation.SetCurSel(CExtPopupBaseWnd::g_nDefaultAnimation);
    }
    m_bReady = true;
    // Direct children get the same message with the same parameters, so a control that handles it
    // refreshes along with the page.
    for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
        ::SendMessageW(hWndChild, CExtCustomizeSite::g_nMsgSyncContent, wParam, lParam);
    return 1;
}

// Reads the stored options, not the ticks, so an option must be written before this is called.
// Without a site the flags count as 0 and neither group is locked. Apart from the three boxes that
// depend on another option, controls are only ever disabled here, never enabled again.
void CExtCustomizePageParms::ApplyEnablingRules()
{
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(m_hWnd);
    const DWORD dwOptions = pSite != NULL ? pSite->GetCustomizeOptions() : 0;
    if ((dwOptions & CExtCustomizeSite::optionNoPersonalizedMenuOptions) != 0) {
        for (UINT nID : {idAlwaysFullMenus, idExpandAfterDelay, idAnimateExpanding, idHighlightRarelyUsed,
                         idMenuShadows, idResetUsage})
            EnableControl(this, nID, false);
    } else {
        // Expansion only means something while rarely used commands hide.
        for (UINT nID : {idExpandAfterDelay, idAnimateExpanding})
            EnableControl(this, nID, CExtPopupMenuWnd::g_bMenuHideRarelyUsed);
    }
    if ((dwOptions & CExtCustomizeSite::optionNoOtherOptions) != 0) {
        for (UINT nID : {idLargeMenuIcons, idLargeToolbarIcons, idMenuScreenTips, idToolbarScreenTips,
                         idShortcutsInTips, idAnimation})
            EnableControl(this, nID, false);
    } else {
        EnableControl(this, idShortcutsInTips, CExtToolControlBar::ToolbarScreenTipsOption);
    }
}

void CExtCustomizePageParms::OnCheckBoxClicked(UINT nID)
{
    const OptionBox* pBox = FindOptionBox(nID);
    if (!m_bReady || pBox == NULL)
        return;
    // The refresh's test in reverse: ticking "Always show full menus" gives true != true, so false
    // is stored and rarely used commands are no longer hidden.
    const bool bTicked = SendDlgItemMessage((int)nID, BM_GETCHECK, 0, 0) != 0;
    *pBox->pOption = bTicked != pBox->bInverted;
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(m_hWnd);
    switch (pBox->after) {
    case AfterChange::nothing:
        break;
    // The option already has its new value here, which the rules need in order to gray or enable
    // the dependent boxes.
    case AfterChange::enablingRules:
        ApplyEnablingRules();
        break;
    // A relayout does all that closeMenus does and then lays out the frame, so the menu state is
    // changed before any bar moves. Without a site the option is still stored.
    case AfterChange::closeMenus:
    case AfterChange::relayout:
        if (pSite != NULL) {
            pSite->SetCustomizeMenuState(-2);
            if (pBox->after == AfterChange::relayout)
                pSite->RecalcFrameLayout();
        }
        break;
    }
}

void CExtCustomizePageParms::OnAnimationChosen()
{
    if (!m_bReady)
        return;
    const int nKind = m_comboAnimation.GetCurSel();
    // With nothing selected GetCurSel answers a negative value, and the default animation stays as
    // it was.
    if (nKind >= 0)
        CExtPopupBaseWnd::g_nDefaultAnimation = nKind;
}

bool CExtCustomizePageParms::ConfirmResetUsage()
{
    return ExtCustomizeAskYesNo(m_hWnd, kStringResetUsage,
                                L"This will delete the record of the commands you've used in this application and "
                                L"restore the default set of visible commands to the menus and toolbars. It will not "
                                L"undo any explicit customizations. Are you sure you want to do this?");
}

void CExtCustomizePageParms::OnResetUsage()
{
    // Readiness is tested first, so no question appears while the page is being filled.
    if (!m_bReady || !ConfirmResetUsage())
        return;
    // Usage counts are kept per command profile, found through the page's window. Without a
    // profile nothing is reset, even after a Yes.
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
    if (lpszProfile != NULL)
        g_CmdManager->ResetUsageStatistics(lpszProfile);
}
