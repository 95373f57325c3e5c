// A harness frame for the quick access toolbar's commands, the stored state
// and the tabs: the ribbon harness tree on a bar that keeps the context
// menus it builds (instead of tracking them) so that tests read their
// items and logs its tab changes, and helpers to read the quick access
// toolbar and to store and load the bar's state.
#pragma once
#include <afxwin.h>

#include "AfxMemFile.h"
#include "ExtCmdManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "RibbonTestFrame.h"
#include "RibbonTestTree.h"
#include "controls/WindowTestSupport.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ribbonharness {

// One row of a context menu: command id (0 for a separator) and check.
struct QatbMenuRow {
    UINT nCmdID;
    bool bChecked;
    bool operator==(const QatbMenuRow& other) const { return nCmdID == other.nCmdID && bChecked == other.bChecked; }
};

class CQatbTestBar : public CRibbonTestBar {
public:
    // The rows of the last context menu the bar built; it is tracked only
    // when asked.
    std::vector<QatbMenuRow> m_lastMenu;
    int m_nMenusBuilt = 0;
    bool m_bTrackContextMenus = false;
    // Tab changes asked for and made (old and new index), and whether the
    // bar says no to them.
    std::vector<std::pair<int, int>> m_tabsSelecting;
    std::vector<std::pair<int, int>> m_tabsSelected;
    bool m_bVetoTabs = false;

    bool OnTabPageSelecting(int nOldIndex, int nNewIndex, bool& bAnimate) override
    {
        m_tabsSelecting.push_back({nOldIndex, nNewIndex});
        return !m_bVetoTabs && CRibbonTestBar::OnTabPageSelecting(nOldIndex, nNewIndex, bAnimate);
    }
    void OnTabPageSelected(int nOldIndex, int nNewIndex) override
    {
        m_tabsSelected.push_back({nOldIndex, nNewIndex});
        CRibbonTestBar::OnTabPageSelected(nOldIndex, nNewIndex);
    }

    bool OnPrepareButtonContextMenu(CExtPopupMenuWnd* pMenu, CExtBarButton* pButton, UINT nFlags,
                                    CPoint ptScreen) override
    {
        (void)pButton, (void)nFlags, (void)ptScreen;
        Keep(*pMenu);
        return m_bTrackContextMenus;
    }
    bool OnPrepareBarContextMenu(CExtPopupMenuWnd* pMenu, UINT nFlags, CPoint ptScreen) override
    {
        (void)nFlags, (void)ptScreen;
        Keep(*pMenu);
        return m_bTrackContextMenus;
    }

private:
    void Keep(CExtPopupMenuWnd& menu)
    {
        m_nMenusBuilt++;
        m_lastMenu.clear();
        for (int i = 0; i < menu.GetItemCount(); i++) {
            const CExtPopupMenuWnd::MENUITEMDATA& item = menu.GetItemData(i);
            m_lastMenu.push_back({item.IsSeparator() ? 0u : item.m_nCmdID,
                                  (item.m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Checked) != 0});
        }
    }
};

// A quick access button as the user sees it, for comparing whole toolbars.
struct QatbEntry {
    UINT nCmdID;
    bool bHidden;
    bool bUserAdded;
    bool operator==(const QatbEntry& other) const
    {
        return nCmdID == other.nCmdID && bHidden == other.bHidden && bUserAdded == other.bUserAdded;
    }
};

inline std::ostream& operator<<(std::ostream& os, const QatbEntry& entry)
{
    return os << entry.nCmdID << (entry.bHidden ? " hidden" : "") << (entry.bUserAdded ? " user" : "");
}

// The toolbar's buttons (the overflow button left out), its place and the
// minimized state.
struct QatbSnapshot {
    std::vector<QatbEntry> entries;
    bool bAbove = true;
    bool bExpanded = true;
    bool operator==(const QatbSnapshot& other) const
    {
        return entries == other.entries && bAbove == other.bAbove && bExpanded == other.bExpanded;
    }
};

inline QatbSnapshot SnapshotOf(CExtRibbonBar& bar)
{
    QatbSnapshot snapshot;
    for (int i = 0; i < bar.GetQatbButtonCount(); i++) {
        CExtBarButton* pButton = bar.GetQatbButton(i);
        if (pButton == bar.m_pQatbExpandButton)
            continue;
        CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode(false);
        snapshot.entries.push_back({pButton->GetCmdID(false), (pButton->GetStyle() & CExtBarButton::styleHidden) != 0,
                                    pNode != NULL && (pNode->GetFlags() & CExtRibbonBar::nodeFlagUserQatb) != 0});
    }
    snapshot.bAbove = bar.IsQatbAboveRibbon();
    snapshot.bExpanded = bar.IsRibbonExpanded();
    return snapshot;
}

inline std::vector<BYTE> StoreBarState(CExtRibbonBar& bar)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (!bar.ArchiveState(ar))
            return std::vector<BYTE>();
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

inline bool LoadBarState(CExtRibbonBar& bar, std::vector<BYTE> bytes)
{
    BYTE dummy = 0;
    CMemFile file(bytes.empty() ? &dummy : bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    return bar.ArchiveState(ar);
}

class CQatbTestFrame : public CFrameWnd {
public:
    RibbonTestTree m_tree = BuildRibbonTestTree();
    CQatbTestBar m_wndRibbon;
    HWND m_hWndProfile = NULL;
    // Commands of the harness tree's buttons (ids from idPaste) reaching the
    // frame; the frame handles them, so their buttons are enabled.
    std::vector<UINT> m_commands;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_COMMAND && nID >= idPaste && nID < idFileNew) {
            if (pHandlerInfo == NULL)
                m_commands.push_back(nID);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    bool CreateHost(const CRect& rcScreen = CRect(0, 0, 1200, 400))
    {
        if (!Create(NULL, L"Ribbon Test", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rcScreen))
            return false;
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager == NULL || !pManager->AddProfile(kRibbonProfileName, m_hWnd))
            return false;
        m_hWndProfile = m_hWnd;
        if (!m_wndRibbon.Create(L"Ribbon", this, kRibbonBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP))
            return false;
        if (!m_wndRibbon.SetButtonsFromNode(m_tree.pRoot.get()))
            return false;
        ShowWindow(SW_SHOWNA);
        RecalcLayout();
        UpdateWindow();
        controlstest::PumpPending();
        return true;
    }

protected:
    void PostNcDestroy() override
    {
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager != NULL && m_hWndProfile != NULL)
            pManager->RemoveProfileWindow(m_hWndProfile, true);
        CFrameWnd::PostNcDestroy();
    }
};

} // namespace ribbonharness
