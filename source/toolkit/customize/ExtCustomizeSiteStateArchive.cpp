// The site's state archive: the active trees and keys of the command sets,
// the active trees of the toolbars, the user toolbars and the menu and
// toolbar options, in one archive. A stored state comes back from the
// registry or a file, where anyone may have changed it: loading reads and
// checks all of it first and changes nothing unless every part was sound.
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtMenuControlBar.h"
#include "ExtPopupBaseWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

#include <memory>
#include <set>
#include <vector>

namespace {
const int kReservedDwords = 5;
// The fewest bytes a stored tree takes: three DWORDs, five empty strings,
// four DWORDs, one string and the child count.
const ULONGLONG kMinTreeBytes = 3 * 4 + 5 + 4 * 4 + 1 + 4;
// The menu animation kinds run from 0 to 10.
const DWORD kLastAnimationKind = 10;

// The settings the two options words carry, from bit 0 up.
bool* const kFirstOptions[] = {
    &CExtPopupMenuWnd::g_bMenuHideRarelyUsed, &CExtPopupMenuWnd::g_bMenuExpandAfterDelay,
    &CExtPopupMenuWnd::g_bMenuHighlightRarelyUsed, &CExtPopupMenuWnd::g_bMenuExpandAnimation,
    &CExtPopupMenuWnd::g_bMenuShadows,
};
bool* const kSecondOptions[] = {
    &CExtPopupMenuWnd::g_bMenuLargeIcons, &CExtToolControlBar::LargeToolbarIconsOption,
    &CExtPopupMenuWnd::g_bMenuScreenTips, &CExtToolControlBar::ToolbarScreenTipsOption,
    &CExtToolControlBar::ShortcutsInTipsOption,
};

template <size_t N>
DWORD PackOptions(bool* const (&settings)[N])
{
    DWORD dwWord = 0;
    for (size_t i = 0; i < N; i++) {
        if (*settings[i])
            dwWord |= DWORD(1) << i;
    }
    return dwWord;
}

template <size_t N>
void UnpackOptions(DWORD dwWord, bool* const (&settings)[N])
{
    for (size_t i = 0; i < N; i++)
        *settings[i] = (dwWord & (DWORD(1) << i)) != 0;
}

[[noreturn]] void RefuseState() { AfxThrowArchiveException(CArchiveException::genericException); }

typedef std::unique_ptr<CExtCustomizeCmdTreeNode> NodePtr;
} // namespace

// Everything a state archive held, read and checked, not applied yet.
struct CExtCustomizeSite::LoadedState_t {
    struct Toolbar_t {
        UINT m_nID = 0;
        CString m_strName;
        NodePtr m_pTree;
        // The application's toolbar of that id; null when the frame has
        // none (the tree was read only to stay in step).
        CExtToolControlBar* m_pBar = NULL;
    };
    std::vector<NodePtr> m_setTrees;
    std::vector<std::unique_ptr<CMapKey2Cmd>> m_setKeys;
    // Trees stay alive until the whole archive is read: the archive's
    // object map points at what it made.
    std::vector<Toolbar_t> m_builtIn;
    std::vector<Toolbar_t> m_user;
    bool m_bFirstOptions = false;
    bool m_bSecondOptions = false;
    DWORD m_dwFirstOptions = 0;
    DWORD m_dwSecondOptions = 0;
    DWORD m_dwAnimation = 0;
};

bool CExtCustomizeSite::ArchiveState(CArchive& ar, bool bThrowOnError)
{
    try {
        SetCustomizeMenuState(-2);
        if (ar.IsStoring()) {
            StoreState(ar);
        } else {
            LoadedState_t state;
            ReadState(ar, state);
            ApplyState(state);
        }
        return true;
    } catch (CException* pException) {
        if (bThrowOnError)
            throw;
        pException->Delete();
    } catch (...) {
        if (bThrowOnError)
            throw;
    }
    return false;
}

void CExtCustomizeSite::StoreState(CArchive& ar)
{
    for (int i = 0; i < kReservedDwords; i++)
        ar << DWORD(0);
    ar << DWORD(GetCommandSetCount());
    for (int i = 0; i < GetCommandSetCount(); i++) {
        CommandSet_t* pSet = m_arrCommandSets[i];
        CExtCustomizeCmdTreeNode* pTree = pSet->GetCommandTree(false);
        if (pTree == NULL)
            AfxThrowUserException();
        pTree->Serialize(ar);
        pSet->SerializeKeys(ar);
    }
    BarList_t listBuiltIn, listUser;
    GetToolbars(&listBuiltIn, &listUser);
    ar << DWORD(listBuiltIn.GetCount()) << DWORD(listUser.GetCount());
    const auto storeTree = [this, &ar](CControlBar* pBar) {
        CExtCustomizeCmdTreeNode* pTree = GetBarTrees(pBar, false);
        if (pTree == NULL)
            AfxThrowUserException();
        pTree->Serialize(ar);
    };
    for (POSITION pos = listBuiltIn.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = listBuiltIn.GetNext(pos);
        ar << DWORD(pBar->GetDlgCtrlID());
        storeTree(pBar);
    }
    CWnd* pWnd = GetCustomizedWindow();
    LPCTSTR strProfile = pWnd != NULL && pWnd->GetSafeHwnd() != NULL
                             ? g_CmdManager->GetProfileNameForWindow(pWnd->m_hWnd)
                             : NULL;
    for (POSITION pos = listUser.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = listUser.GetNext(pos);
        const UINT nID = (UINT)pBar->GetDlgCtrlID();
        CExtCmdItem* pCmdItem = strProfile != NULL ? g_CmdManager->GetCommand(strProfile, nID) : NULL;
        CString strName = pCmdItem != NULL ? pCmdItem->m_sMenuText : CString();
        if (strName.IsEmpty())
            pBar->GetWindowText(strName);
        ar << DWORD(nID) << strName;
        storeTree(pBar);
    }
    if ((m_dwOptions & optionOptionsPage) != 0) {
        if ((m_dwOptions & optionNoPersonalizedMenuOptions) == 0)
            ar << PackOptions(kFirstOptions);
        if ((m_dwOptions & optionNoOtherOptions) == 0)
            ar << PackOptions(kSecondOptions) << DWORD(CExtPopupBaseWnd::g_nDefaultAnimation);
    }
}

void CExtCustomizeSite::ReadState(CArchive& ar, LoadedState_t& state)
{
    const auto readTree = [this, &ar]() {
        NodePtr pTree(CreateCmdNode(0, 0, NULL, 0, NULL, NULL, NULL, 0, 100, -2, 250));
        if (pTree == NULL)
            AfxThrowMemoryException();
        pTree->Serialize(ar);
        return pTree;
    };
    for (int i = 0; i < kReservedDwords; i++) {
        DWORD dwReserved = 0;
        ar >> dwReserved;
    }
    DWORD dwSetCount = 0;
    ar >> dwSetCount;
    if (dwSetCount != (DWORD)GetCommandSetCount())
        RefuseState();
    for (DWORD i = 0; i < dwSetCount; i++) {
        if (m_arrCommandSets[i]->GetCommandTree(false) == NULL)
            AfxThrowUserException();
        state.m_setTrees.push_back(readTree());
        std::unique_ptr<CMapKey2Cmd> pKeys(new CMapKey2Cmd);
        pKeys->Serialize(ar);
        state.m_setKeys.push_back(std::move(pKeys));
    }

    BarList_t listBuiltIn;
    GetToolbars(&listBuiltIn, NULL);
    DWORD dwBuiltInCount = 0, dwUserCount = 0;
    ar >> dwBuiltInCount >> dwUserCount;
    ar.CheckCount(dwBuiltInCount, sizeof(DWORD) + kMinTreeBytes);
    for (DWORD i = 0; i < dwBuiltInCount; i++) {
        LoadedState_t::Toolbar_t entry;
        DWORD dwID = 0;
        ar >> dwID;
        entry.m_nID = dwID;
        for (POSITION pos = listBuiltIn.GetHeadPosition(); pos != NULL && entry.m_pBar == NULL;) {
            CControlBar* pBar = listBuiltIn.GetNext(pos);
            if ((UINT)pBar->GetDlgCtrlID() == dwID)
                entry.m_pBar = static_cast<CExtToolControlBar*>(pBar);
        }
        if (entry.m_pBar != NULL && GetBarTrees(entry.m_pBar, false) == NULL)
            AfxThrowUserException();
        entry.m_pTree = readTree();
        state.m_builtIn.push_back(std::move(entry));
    }

    ar.CheckCount(dwUserCount, sizeof(DWORD) + 1 + kMinTreeBytes);
    LPCTSTR strProfile = NULL;
    if (dwUserCount != 0 && GetUserToolbarFrame(&strProfile) == NULL)
        RefuseState();
    std::set<UINT> userIDs;
    for (DWORD i = 0; i < dwUserCount; i++) {
        LoadedState_t::Toolbar_t entry;
        DWORD dwID = 0;
        ar >> dwID;
        // The id becomes a command and a bar's control id: it must fit,
        // be a command the user may have, be given once and not take over
        // a command of the application (the user toolbars' own commands go
        // before the new ones are made).
        CExtCmdItem probe((UINT)dwID);
        if (dwID == 0 || dwID > 0xFFFF || !IsCommandIdCustomizable(&probe) || !userIDs.insert(dwID).second ||
            (g_CmdManager->GetCommand(strProfile, dwID) != NULL && !IsUserToolbarCommand(dwID)) ||
            IsApplicationBarID(dwID))
            RefuseState();
        entry.m_nID = dwID;
        ar >> entry.m_strName;
        entry.m_pTree = readTree();
        state.m_user.push_back(std::move(entry));
    }

    if ((m_dwOptions & optionOptionsPage) != 0) {
        if ((m_dwOptions & optionNoPersonalizedMenuOptions) == 0) {
            ar >> state.m_dwFirstOptions;
            state.m_bFirstOptions = true;
        }
        if ((m_dwOptions & optionNoOtherOptions) == 0) {
            ar >> state.m_dwSecondOptions >> state.m_dwAnimation;
            state.m_bSecondOptions = true;
        }
    }
}

void CExtCustomizeSite::ApplyState(LoadedState_t& state)
{
    RemoveAllUserToolbars();
    const bool bMenuBar = m_pMenuBar != NULL && m_pMenuBar->GetSafeHwnd() != NULL;
    if (bMenuBar)
        m_pMenuBar->RemoveAllButtons();
    for (size_t i = 0; i < state.m_setTrees.size(); i++) {
        CommandSet_t* pSet = m_arrCommandSets[(INT_PTR)i];
        pSet->GetCommandTree(false)->AssignFrom(state.m_setTrees[i].get());
        pSet->ReplaceKeys(*state.m_setKeys[i]);
    }
    if (bMenuBar)
        m_pMenuBar->UpdateMenuBar(false);
    const auto rebuild = [this](CExtToolControlBar* pBar, const LoadedState_t::Toolbar_t& entry) {
        CExtCustomizeCmdTreeNode* pTree = GetBarTrees(pBar, false);
        if (pTree == NULL)
            AfxThrowUserException();
        pBar->RemoveAllButtons();
        pTree->AssignFrom(entry.m_pTree.get());
        pBar->SetButtonsFromNode(pTree, false);
    };
    for (const LoadedState_t::Toolbar_t& entry : state.m_builtIn) {
        if (entry.m_pBar != NULL)
            rebuild(entry.m_pBar, entry);
    }
    for (const LoadedState_t::Toolbar_t& entry : state.m_user) {
        CExtToolControlBar* pBar = CreateUserToolbar(entry.m_strName, entry.m_nID, true, NULL);
        if (pBar == NULL)
            RefuseState();
        rebuild(pBar, entry);
    }
    if ((m_dwOptions & optionKeyboardPage) != 0)
        UpdateAccelerators(true);
    if (state.m_bFirstOptions)
        UnpackOptions(state.m_dwFirstOptions, kFirstOptions);
    if (state.m_bSecondOptions) {
        UnpackOptions(state.m_dwSecondOptions, kSecondOptions);
        if (state.m_dwAnimation <= kLastAnimationKind)
            CExtPopupBaseWnd::g_nDefaultAnimation = (int)state.m_dwAnimation;
    }
    RecalcFrameLayout();
}

bool CExtCustomizeSite::IsApplicationBarID(UINT nID)
{
    for (POSITION pos = m_mapBars.GetStartPosition(); pos != NULL;) {
        CControlBar* pBar = NULL;
        BarRecord_t* pRecord = NULL;
        m_mapBars.GetNextAssoc(pos, pBar, pRecord);
        if (pRecord != NULL && (pRecord->m_dwFlags & BarRecord_t::flagUserToolbar) == 0 && pBar->GetSafeHwnd() != NULL &&
            (UINT)pBar->GetDlgCtrlID() == nID)
            return true;
    }
    return false;
}
