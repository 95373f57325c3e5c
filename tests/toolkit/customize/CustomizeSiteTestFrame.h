// A shown frame with its own command profile and two toolbars, customized
// by a real site that the test can put into customize mode, and helpers to
// read the toolbars' buttons and active trees.
#pragma once
#include <afxole.h>

#include "ExtBarButton.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtToolControlBar.h"
#include "docking/DockingTestFrame.h"

#include <vector>

namespace customizeframetest {

// Eight plain commands, a date-field and a combo-field command.
const UINT kFrameCmdFirst = 0x8601;
const UINT kCmdCount = 8;
const UINT kCmdDate = kFrameCmdFirst + kCmdCount;
const UINT kCmdCombo = kCmdDate + 1;
const UINT kBarA = AFX_IDW_TOOLBAR;
const UINT kBarB = AFX_IDW_CONTROLBAR_FIRST + 42;
const DWORD kFrameOptions = 0x3F;
const DWORD kGroup = CExtCustomizeCmdTreeNode::nodeFlagGroupStart;

// The real site; the test puts it in customize mode.
class CModeSite : public CExtCustomizeSite {
public:
    void SetModeForTest(bool bOn)
    {
        if (bOn)
            m_nSiteState |= stateCustomizeMode;
        else
            m_nSiteState &= BYTE(~stateCustomizeMode);
    }
    CLIPFORMAT GetFormat() const { return m_cfCommand; }
};

class CModeSiteFrame : public dockingtest::CDockingTestFrame {
public:
    CExtToolControlBar m_wndBarA;
    CExtToolControlBar m_wndBarB;
    CString m_strProfile;

    // Bar A: 0, separator, 1, 2; bar B: 3, separator, 4, 5 (command
    // offsets from kFrameCmdFirst).
    bool CreateHost(const CRect& rcScreen)
    {
        if (!CreateTopLevel(rcScreen))
            return false;
        static int s_nProfiles = 0;
        m_strProfile.Format(L"CustomizeDragTest%d", ++s_nProfiles);
        if (!g_CmdManager->AddProfile(m_strProfile, m_hWnd))
            return false;
        for (UINT nCmd = kFrameCmdFirst; nCmd <= kCmdCombo; nCmd++) {
            CExtCmdItem cmd(nCmd);
            cmd.m_sMenuText.Format(L"Command %u", nCmd - kFrameCmdFirst);
            cmd.m_sToolbarText = cmd.m_sMenuText;
            if (nCmd == kCmdDate)
                cmd.SetKind10000400(true);
            if (nCmd == kCmdCombo)
                cmd.SetKind1400(true);
            g_CmdManager->SetCommand(m_strProfile, cmd);
        }
        const DWORD dwBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC;
        if (!m_wndBarA.Create(L"Standard", this, kBarA, dwBarStyle) ||
            !m_wndBarB.Create(L"Format", this, kBarB, dwBarStyle))
            return false;
        const UINT idsA[] = {kFrameCmdFirst, 0, kFrameCmdFirst + 1, kFrameCmdFirst + 2};
        const UINT idsB[] = {kFrameCmdFirst + 3, 0, kFrameCmdFirst + 4, kFrameCmdFirst + 5};
        if (!m_wndBarA.SetButtons(idsA, 4) || !m_wndBarB.SetButtons(idsB, 4))
            return false;
        for (CControlBar* pBar : {(CControlBar*)&m_wndBarA, (CControlBar*)&m_wndBarB}) {
            pBar->EnableDocking(CBRS_ALIGN_ANY);
            DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
        }
        RecalcLayout();
        dockingtest::PumpPending();
        return true;
    }
    void Relayout()
    {
        RecalcLayout();
        dockingtest::PumpFor(50);
    }
    // Destroys the frame (which deletes itself) and drops its profile.
    void TearDownHost()
    {
        const CString strProfile = m_strProfile;
        if (::IsWindow(GetSafeHwnd()))
            DestroyWindow();
        dockingtest::PumpPending();
        g_CmdManager->RemoveProfile(strProfile, true);
    }
};

// A button's rectangle in screen coordinates.
inline CRect ButtonScreenRect(CExtToolControlBar& bar, int nIndex)
{
    CRect rc = bar.GetButton(nIndex)->GetRect();
    bar.ClientToScreen(&rc);
    return rc;
}

// The bar's button command ids, 0 for separators, without the chevron.
inline std::vector<UINT> ButtonIds(CExtToolControlBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonsCount(); i++) {
        if (!bar.IsContentExpandButtonAt(i))
            ids.push_back(bar.GetButton(i)->IsSeparator() ? 0 : bar.GetButton(i)->GetCmdID(false));
    }
    return ids;
}

// A tree's children as command ids, each preceded by 0 when it begins a
// group, so that it reads like the bar's buttons.
inline std::vector<UINT> TreeIds(CExtCustomizeCmdTreeNode* pNode)
{
    std::vector<UINT> ids;
    for (int i = 0; pNode != NULL && i < pNode->GetNodeCount(); i++) {
        if ((pNode->ElementAt(i)->GetFlags() & kGroup) != 0)
            ids.push_back(0);
        ids.push_back(pNode->ElementAt(i)->GetCmdID(false));
    }
    return ids;
}

} // namespace customizeframetest
