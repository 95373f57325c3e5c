// A customize site bound to a real frame for the site's state, toolbar and
// accelerator tests: a shown frame with the toolkit's docking, its own
// command profile, a menu bar and two toolbars; a test site that makes
// plain buttons for nodes and answers the reset question without a box;
// and a text picture of everything a state archive carries, to compare the
// site's state before and after.
#pragma once
#include <afxwin.h>

#include "AfxMemFile.h"
#include "ArchiveTestSupport.h"
#include "ExtBarButton.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtMenuControlBar.h"
#include "ExtPopupBaseWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "controls/WindowTestSupport.h"
#include "CustomizeHostFrame.h"
#include "docking/DockingTestFrame.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace customizetest {

using controlstest::PumpPending;

const UINT kCmdFirst = 0x8401;
const int kCommandCount = 12;
const UINT kMenuBarId = AFX_IDW_CONTROLBAR_FIRST + 40;
const UINT kToolBarA = AFX_IDW_TOOLBAR;
const UINT kToolBarB = AFX_IDW_CONTROLBAR_FIRST + 41;
// Toolbars page, commands page, user toolbars, keyboard page, options page.
const DWORD kSiteOptions = 0x2F;

// A site that makes plain buttons for the nodes it rebuilds bars from and
// answers the reset question as told.
class CTestSite : public CExtCustomizeSite {
public:
    bool m_bConfirmAnswer = true;
    int m_nConfirmAsked = 0;
    int m_nSelectDisplayKey = 0;
    int SelectDisplayKey(CExtCmdItem* pCmdItem, const CCmdKeySet& keySet) override
    {
        (void)pCmdItem, (void)keySet;
        return m_nSelectDisplayKey;
    }
    CExtBarButton* CreateBarButton(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode) override
    {
        if (pNode == NULL)
            return NULL;
        CExtBarButton* pButton = new CExtBarButton(pBar, pNode->GetCmdID(false));
        pButton->SetCmdNodeInitial(pNode);
        pButton->SetCmdNodeActive(pNode);
        return pButton;
    }
    bool ConfirmToolbarReset(CControlBar* pBar) override
    {
        (void)pBar;
        m_nConfirmAsked++;
        return m_bConfirmAnswer;
    }
    CExtCustomizeCmdTreeNode* ToolbarRoot(bool bInitial) const
    {
        return bInitial ? m_pNodeToolbarsInitial : m_pNodeToolbarsActive;
    }
    CExtCustomizeCmdTreeNode* NewNode(UINT nCmdID, DWORD dwFlags = 0)
    {
        return CreateCmdNode(nCmdID, nCmdID, NULL, dwFlags, NULL, NULL, NULL, 0, 100, -2, 250);
    }
};

// A shown frame with its own command profile (kCommandCount commands),
// the menu bar and two toolbars (three and two buttons, a separator in
// the first).
class CSiteTestFrame : public customizehost::CCustomizeHostFrame {
public:

    bool CreateHost(const CRect& rcScreen = CRect(60, 60, 700, 420))
    {
        return CreateCustomizeHost(rcScreen, L"CustomizeStateTest", {kCmdFirst, kCommandCount, kMenuBarId, kToolBarA, kToolBarB});
    }
};

// A frame and its enabled site with one primary command set whose active
// tree holds a few commands.
struct SiteHost {
    CSiteTestFrame* pFrame = NULL;
    CTestSite site;

    // The frame may be given (a derived one); it deletes itself.
    bool Create(const CRect& rcScreen = CRect(60, 60, 700, 420), DWORD dwOptions = kSiteOptions,
                CSiteTestFrame* pFrameGiven = NULL)
    {
        pFrame = pFrameGiven != NULL ? pFrameGiven : new CSiteTestFrame;
        if (!pFrame->CreateHost(rcScreen) || !site.AddCommandSet(pFrame, L"Default", true) ||
            !site.EnableCustomization(pFrame, dwOptions))
            return false;
        CExtCustomizeCmdTreeNode* pMenu = site.CommandSetAt(0)->GetCommandTree(false);
        for (UINT nCmd : {kCmdFirst, kCmdFirst + 1, kCmdFirst + 5})
            pMenu->AddNode(&site, site.NewNode(nCmd), -1);
        PumpPending();
        return true;
    }
    void Destroy()
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        pFrame = NULL;
        PumpPending();
    }
    ~SiteHost() { Destroy(); }
};

inline std::string TreeHex(CExtCustomizeCmdTreeNode* pNode)
{
    if (pNode == NULL)
        return "none";
    return mfctest::Stored([&](CArchive& ar) { pNode->Serialize(ar); });
}

inline std::string Narrow(const CString& str)
{
    std::string out;
    for (int i = 0; i < str.GetLength(); i++)
        out += str[i] < 128 ? (char)str[i] : '?';
    return out;
}

// The eleven menu and toolbar settings an archive may carry.
inline std::string OptionsText()
{
    const bool settings[] = {
        CExtPopupMenuWnd::g_bMenuHideRarelyUsed,   CExtPopupMenuWnd::g_bMenuExpandAfterDelay,
        CExtPopupMenuWnd::g_bMenuHighlightRarelyUsed, CExtPopupMenuWnd::g_bMenuExpandAnimation,
        CExtPopupMenuWnd::g_bMenuShadows,          CExtPopupMenuWnd::g_bMenuLargeIcons,
        CExtToolControlBar::LargeToolbarIconsOption,  CExtPopupMenuWnd::g_bMenuScreenTips,
        CExtToolControlBar::ToolbarScreenTipsOption,  CExtToolControlBar::ShortcutsInTipsOption,
    };
    std::string text = "options ";
    for (bool b : settings)
        text += b ? '1' : '0';
    return text + " animation " + std::to_string(CExtPopupBaseWnd::g_nDefaultAnimation) + "\n";
}

// Sets the ten switches from the bits of a pattern and the animation kind.
inline void SetOptions(unsigned nPattern, int nAnimation)
{
    bool* const settings[] = {
        &CExtPopupMenuWnd::g_bMenuHideRarelyUsed,   &CExtPopupMenuWnd::g_bMenuExpandAfterDelay,
        &CExtPopupMenuWnd::g_bMenuHighlightRarelyUsed, &CExtPopupMenuWnd::g_bMenuExpandAnimation,
        &CExtPopupMenuWnd::g_bMenuShadows,          &CExtPopupMenuWnd::g_bMenuLargeIcons,
        &CExtToolControlBar::LargeToolbarIconsOption,  &CExtPopupMenuWnd::g_bMenuScreenTips,
        &CExtToolControlBar::ToolbarScreenTipsOption,  &CExtToolControlBar::ShortcutsInTipsOption,
    };
    for (int i = 0; i < 10; i++)
        *settings[i] = (nPattern & (1u << i)) != 0;
    CExtPopupBaseWnd::g_nDefaultAnimation = nAnimation;
}

// Everything a state archive carries, as text: each set's active tree and
// keys, each application toolbar's active tree and button count, the user
// toolbars (with their objects and windows when asked) and the options.
inline std::string StateText(CExtCustomizeSite& site, bool bWithHandles)
{
    std::string text;
    for (int i = 0; i < site.GetCommandSetCount(); i++) {
        CExtCustomizeSite::CommandSet_t* pSet = site.CommandSetAt(i);
        text += "set " + TreeHex(pSet->GetCommandTree(false)) + "\n keys";
        std::map<DWORD, UINT> keys;
        CExtCustomizeSite::CMapKey2Cmd& map = pSet->GetKey2CmdMap(false);
        for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
            DWORD dwKey = 0;
            UINT nCmd = 0;
            map.GetNextAssoc(pos, dwKey, nCmd);
            keys[dwKey] = nCmd;
        }
        for (const auto& entry : keys)
            text += " " + std::to_string(entry.first) + "=" + std::to_string(entry.second);
        text += "\n";
    }
    CExtCustomizeSite::BarList_t listBuiltIn, listUser;
    site.GetToolbars(&listBuiltIn, &listUser);
    std::map<int, std::string> builtIn;
    for (POSITION pos = listBuiltIn.GetHeadPosition(); pos != NULL;) {
        CExtToolControlBar* pBar = static_cast<CExtToolControlBar*>(listBuiltIn.GetNext(pos));
        builtIn[pBar->GetDlgCtrlID()] = TreeHex(site.GetBarTrees(pBar, false)) + " buttons " +
                                        std::to_string(pBar->GetButtonsCount());
    }
    for (const auto& entry : builtIn)
        text += "bar " + std::to_string(entry.first) + " " + entry.second + "\n";
    for (POSITION pos = listUser.GetHeadPosition(); pos != NULL;) {
        CExtToolControlBar* pBar = static_cast<CExtToolControlBar*>(listUser.GetNext(pos));
        CString strText;
        pBar->GetWindowText(strText);
        text += "user " + std::to_string(pBar->GetDlgCtrlID()) + " '" + Narrow(strText) + "' " +
                TreeHex(site.GetBarTrees(pBar, false)) + " docked " +
                std::to_string(pBar->m_pDockBar != NULL && !pBar->IsFloating());
        if (bWithHandles)
            text += " " + std::to_string((UINT_PTR)pBar) + " " + std::to_string((UINT_PTR)pBar->m_hWnd) + " " +
                    std::to_string(::IsWindow(pBar->m_hWnd));
        text += "\n";
    }
    return text + OptionsText();
}

// The state stored by the site into bytes, and loaded from bytes.
inline std::vector<BYTE> StoreState(CExtCustomizeSite& site)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(site.ArchiveState(ar, false));
    }
    const std::string hex = mfctest::FileHex(file);
    return mfctest::Bytes(hex);
}

inline bool LoadState(CExtCustomizeSite& site, const std::vector<BYTE>& bytes)
{
    std::vector<BYTE> buffer = bytes;
    buffer.push_back(0); // never a zero-sized buffer
    CMemFile file(buffer.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    return site.ArchiveState(ar, false);
}

} // namespace customizetest
