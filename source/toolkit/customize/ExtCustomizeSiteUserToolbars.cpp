// Toolbars the user makes: each is a command of the customized window's
// profile (its id is the bar's control id, its texts the bar's name) and a
// toolbar docked in the frame, registered with the site like the
// application's own toolbars but listed apart.
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtCustomize.h"
#include "ExtDockBar.h"
#include "ExtMenuControlBar.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {
// The style a user toolbar is created with: a child with a gripper,
// docked at the top, with tool tips and fly-by prompts.
const DWORD kUserToolbarStyle = 0x4040283C;
// The command record bit that keeps a command out of the customize lists.
const DWORD kStateNotListed = 0x80;

void SetCommandTexts(CExtCmdItem* pCmdItem, LPCTSTR strName)
{
    pCmdItem->m_sMenuText = strName;
    pCmdItem->m_sToolbarText = strName;
    pCmdItem->m_sTipTool = strName;
    pCmdItem->m_sTipStatus = strName;
}

// Gives the text for a window caption, where an ampersand would show or mark a shortcut: "&My Bar"
// becomes "My Bar". All ampersands go, doubled ones too, so "R&&D" becomes "RD". A null name gives
// an empty text.
CString WithoutAmpersands(LPCTSTR strName)
{
    CString strText = strName != NULL ? strName : L"";
    strText.Remove(L'&');
    return strText;
}
} // namespace

// Finds the frame that can hold user toolbars, along with its command profile. The customized
// window must be a live CFrameWnd, have a CExtDockOuterBar at the top and have a profile name; if
// one of these is lacking the result is null. The profile output is cleared first and set only on
// success, so a caller never sees a profile without a frame.
CFrameWnd* CExtCustomizeSite::GetUserToolbarFrame(LPCTSTR* pStrProfile)
{
    if (pStrProfile != NULL)
        *pStrProfile = NULL;
    CWnd* pWnd = GetCustomizedWindow();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return NULL;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pWnd);
    // FromHandlePermanent finds only objects already attached to the window. FromHandle could make
    // a temporary plain CWnd instead, which would fail the class test below.
    CWnd* pDockBar = CWnd::FromHandlePermanent(::GetDlgItem(pFrame->m_hWnd, AFX_IDW_DOCKBAR_TOP));
    if (pDockBar == NULL || !pDockBar->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar)))
        return NULL;
    LPCTSTR strProfile = g_CmdManager->GetProfileNameForWindow(pFrame->m_hWnd);
    if (strProfile == NULL)
        return NULL;
    if (pStrProfile != NULL)
        *pStrProfile = strProfile;
    return pFrame;
}

// Makes the command first, then the bar with the command's id, and registers the bar once its
// window exists. ApplyState calls this with a stored id and bHidden set. Null is returned when
// there is no suitable frame, the id does not fit, no command can be had or the window cannot be
// created.
CExtToolControlBar* CExtCustomizeSite::CreateUserToolbar(LPCTSTR strName, UINT nCmdID, bool bHidden,
                                                        CExtToolControlBar* pBar)
{
    LPCTSTR strProfile = NULL;
    CFrameWnd* pFrame = GetUserToolbarFrame(&strProfile);
    // A bar's control id and the user-toolbar map hold 16 bits.
    if (pFrame == NULL || nCmdID > 0xFFFF)
        return NULL;
    const CString strNameText = strName != NULL ? strName : L"";
    bool bAllocated = true;
    // When a nonzero id cannot be allocated, a command that already has it is taken over.
    // bAllocated remembers which case it was, so that a failed Create removes only a command
    // allocated here.
    CExtCmdItem* pCmdItem = g_CmdManager->AllocateCommand(strProfile, nCmdID);
    if (pCmdItem == NULL && nCmdID != 0) {
        bAllocated = false;
        pCmdItem = g_CmdManager->GetCommand(strProfile, nCmdID);
    }
    if (pCmdItem == NULL)
        return NULL;
    // The id is read back from the command because the caller may have passed 0; the bar, the map
    // and the cleanup below need the real one.
    nCmdID = pCmdItem->m_nCmdID;
    pCmdItem->SetAlwaysBasic(true);
    pCmdItem->SetStateBit(kStateNotListed, true);
    pCmdItem->Enable(true);
    SetCommandTexts(pCmdItem, strNameText);

    const bool bOwnBar = pBar == NULL;
    if (bOwnBar)
        pBar = new CExtToolControlBar;
    if (!pBar->Create(strNameText, pFrame, nCmdID, kUserToolbarStyle)) {
        // Only what this call made goes again: a bar the caller gave stays
        // the caller's.
        if (bOwnBar)
            delete pBar;
        if (bAllocated)
            g_CmdManager->RemoveCommand(strProfile, nCmdID);
        return NULL;
    }
    // From here on the bar object deletes itself when its window is destroyed, which
    // DeleteUserToolbar relies on.
    pBar->m_bAutoDelete = TRUE;
    pBar->EnableDocking(0xF000);
    pFrame->DockControlBar(pBar);
    pFrame->RecalcLayout();
    pBar->SetWindowText(WithoutAmpersands(strNameText));
    RegisterBar(pBar);
    // The map serves lookups by command id, while the list keeps the order of creation for
    // GetToolbars. DeleteUserToolbar must clear both.
    m_mapUserToolbars.SetAt(nCmdID & 0xFFFF, pBar);
    m_listUserToolbars.AddTail(pBar);
    BarRecord_t* pRecord = NULL;
    // This flag keeps the bar out of the built-in list, and FindUserToolbarRecord refuses a bar
    // without it, so renaming and deleting depend on it.
    if (m_mapBars.Lookup(pBar, pRecord) && pRecord != NULL)
        pRecord->m_dwFlags |= BarRecord_t::flagUserToolbar;
    pBar->InitContentExpandButton();
    pFrame->ShowControlBar(pBar, !bHidden, FALSE);
    pFrame->RecalcLayout();
    if (!bHidden)
        pBar->ShowWindow(SW_SHOWNA);
    if (HWND hWndForm = GetCustomizeFormHwnd()) {
        m_listToolbarsPage.AddTail(pBar);
        ::SendMessageW(hWndForm, g_nMsgSyncContent, 0, 0);
    }
    CExtControlBar::SyncOleControlContainerFlag(pFrame);
    return pBar;
}

// Gives the record only if the bar has a window, its control id is a command of the profile and
// its record carries the user toolbar flag. The record still belongs to m_mapBars; callers must
// not keep it past DeleteUserToolbar.
CExtCustomizeSite::BarRecord_t* CExtCustomizeSite::FindUserToolbarRecord(CControlBar* pBar, LPCTSTR strProfile)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || strProfile == NULL ||
        g_CmdManager->GetCommand(strProfile, (UINT)pBar->GetDlgCtrlID()) == NULL)
        return NULL;
    BarRecord_t* pRecord = NULL;
    if (!m_mapBars.Lookup(pBar, pRecord) || pRecord == NULL || (pRecord->m_dwFlags & BarRecord_t::flagUserToolbar) == 0)
        return NULL;
    return pRecord;
}

void CExtCustomizeSite::RenameUserToolbar(CExtToolControlBar* pBar, LPCTSTR strName)
{
    CWnd* pWnd = GetCustomizedWindow();
    LPCTSTR strProfile = pWnd != NULL && pWnd->GetSafeHwnd() != NULL
                             ? g_CmdManager->GetProfileNameForWindow(pWnd->m_hWnd)
                             : NULL;
    BarRecord_t* pRecord = FindUserToolbarRecord(pBar, strProfile);
    if (pRecord == NULL)
        return;
    const CString strNameText = strName != NULL ? strName : L"";
    pRecord->m_strName = strNameText;
    pBar->SetWindowText(WithoutAmpersands(strNameText));
    // Not null here: FindUserToolbarRecord has just found a command with this id in the same
    // profile.
    CExtCmdItem* pCmdItem = g_CmdManager->GetCommand(strProfile, (UINT)pBar->GetDlgCtrlID());
    pCmdItem->Enable(true);
    SetCommandTexts(pCmdItem, strNameText);
    if (CFrameWnd* pParentFrame = pBar->GetParentFrame()) {
        pParentFrame->RecalcLayout();
        // A floating bar's caption is its frame's: paint it with the name.
        if (pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            pParentFrame->SendMessage(WM_NCPAINT);
    }
    if (HWND hWndForm = GetCustomizeFormHwnd())
        ::SendMessageW(hWndForm, g_nMsgSyncContent, 0, 0);
}

// Removes the bar's command, records and tree nodes, then takes it off its dock bar or destroys
// its floating frame. With bKeepWindow the window is left in existence. Bars that are not user
// toolbars are ignored.
void CExtCustomizeSite::DeleteUserToolbar(CExtToolControlBar* pBar, bool bKeepWindow)
{
    LPCTSTR strProfile = NULL;
    CFrameWnd* pFrame = GetUserToolbarFrame(&strProfile);
    BarRecord_t* pRecord = pFrame != NULL ? FindUserToolbarRecord(pBar, strProfile) : NULL;
    if (pRecord == NULL)
        return;
    // Taken while the window still exists, since the command, the map entry and the tree nodes are
    // all found by it.
    const UINT nCmdID = (UINT)pBar->GetDlgCtrlID();
    CExtPopupMenuWnd::CloseTrackedMenus();
    HideCustomizeMenus();
    CWnd::CancelToolTips();
    pBar->RemoveAllButtons();
    UnregisterDropTarget(static_cast<ICustomizeDropTarget*>(pBar));
    if (m_pTargetBar == pBar)
        m_pTargetBar = NULL;

    // The site forgets the bar before its window may go: a bar that deletes
    // itself with its window is gone after that.
    pFrame->RemoveControlBar(pBar);
    g_CmdManager->RemoveCommand(strProfile, nCmdID);
    m_mapUserToolbars.RemoveKey(nCmdID & 0xFFFF);
    delete pRecord;
    m_mapBars.RemoveKey(pBar);
    for (BarList_t* pList : {&m_listUserToolbars, &m_listToolbarsPage}) {
        if (POSITION pos = pList->Find(pBar))
            pList->RemoveAt(pos);
    }
    // The initial and active trees each lose the first child with the bar's id. The loop stops
    // there because removal shifts the later indexes.
    for (CExtCustomizeCmdTreeNode* pRoot : {m_pNodeToolbarsInitial, m_pNodeToolbarsActive}) {
        for (int i = 0; pRoot != NULL && i < pRoot->GetNodeCount(); i++) {
            if (pRoot->ElementAt(i)->GetCmdID(false) == nCmdID) {
                pRoot->RemoveNodes(i, 1);
                break;
            }
        }
    }

    if (pBar->IsFloating()) {
        CFrameWnd* pMiniFrame = pBar->GetParentFrame();
        // Destroying the floating frame destroys the bar inside it as well. The comparison with
        // pFrame keeps the main frame from being destroyed.
        if (!bKeepWindow && pMiniFrame != NULL && pMiniFrame != pFrame)
            pMiniFrame->DestroyWindow();
    } else {
        CDockBar* pDockBar = pBar->m_pDockBar;
        if (pDockBar != NULL) {
            if (pDockBar->IsKindOf(RUNTIME_CLASS(CExtDockBar)))
                static_cast<CExtDockBar*>(pDockBar)->RemoveControlBar(pBar, -1, 0, false);
            else
                pDockBar->RemoveControlBar(pBar);
        }
        pBar->m_pDockBar = NULL;
        pBar->m_pDockSite = NULL;
        // An auto-deleting bar is freed by this call, so pBar must not be used below; the
        // remaining steps need only pFrame.
        if (!bKeepWindow)
            pBar->DestroyWindow();
    }
    pFrame->RecalcLayout();
    if (HWND hWndForm = GetCustomizeFormHwnd())
        ::SendMessageW(hWndForm, g_nMsgSyncContent, 0, 0);
    CExtControlBar::SyncOleControlContainerFlag(pFrame);
}

// Fills either list, or both; a null pointer skips that one. Built-in bars come in the map's
// order, which is not their order of creation, and menu bars are left out. Both lists hold only
// toolbars with customizing enabled.
void CExtCustomizeSite::GetToolbars(BarList_t* pBuiltIn, BarList_t* pUser)
{
    if (pBuiltIn != NULL) {
        pBuiltIn->RemoveAll();
        for (POSITION pos = m_mapBars.GetStartPosition(); pos != NULL;) {
            CControlBar* pBar = NULL;
            BarRecord_t* pRecord = NULL;
            m_mapBars.GetNextAssoc(pos, pBar, pRecord);
            CExtToolControlBar* pToolBar = DYNAMIC_DOWNCAST(CExtToolControlBar, pBar);
            if (pToolBar == NULL || pToolBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)) || pRecord == NULL ||
                (pRecord->m_dwFlags & BarRecord_t::flagUserToolbar) != 0 ||
                (pToolBar->m_nCustomizeFlags & CExtToolControlBar::customizeEnabled) == 0)
                continue;
            pBuiltIn->AddTail(pBar);
        }
    }
    if (pUser != NULL) {
        pUser->RemoveAll();
        for (POSITION pos = m_listUserToolbars.GetHeadPosition(); pos != NULL;) {
            CControlBar* pBar = m_listUserToolbars.GetNext(pos);
            CExtToolControlBar* pToolBar = DYNAMIC_DOWNCAST(CExtToolControlBar, pBar);
            if (pToolBar != NULL && (pToolBar->m_nCustomizeFlags & CExtToolControlBar::customizeEnabled) != 0)
                pUser->AddTail(pBar);
        }
    }
}

void CExtCustomizeSite::RemoveAllUserToolbars()
{
    // Works on a copy, because DeleteUserToolbar takes each bar out of m_listUserToolbars. GetNext
    // moves the position on before the bar is deleted.
    BarList_t listUser;
    GetToolbars(NULL, &listUser);
    for (POSITION pos = listUser.GetHeadPosition(); pos != NULL;)
        DeleteUserToolbar(static_cast<CExtToolControlBar*>(listUser.GetNext(pos)), false);
}

bool CExtCustomizeSite::IsUserToolbarCommand(UINT nCmdID) { return GetUserToolbar(nCmdID) != NULL; }

CControlBar* CExtCustomizeSite::GetUserToolbar(UINT nCmdID)
{
    CControlBar* pBar = NULL;
    // Only the low 16 bits count, matching how the keys were stored: 0x18005 finds the same bar as
    // 0x8005.
    return m_mapUserToolbars.Lookup(nCmdID & 0xFFFF, pBar) ? pBar : NULL;
}
