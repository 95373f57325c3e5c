// The frame the customize tests customize: shown, with a command profile of
// its own ("Command 0", "Command 1" …), a "&File" menu of one item, and a
// menu bar and two toolbars (three buttons and a separator, two buttons)
// docked at the top.
#pragma once

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtMenuControlBar.h"
#include "ExtToolControlBar.h"
#include "controls/WindowTestSupport.h"
#include "docking/DockingTestFrame.h"

namespace customizehost {

// The commands and bar ids a test file gives its frame.
struct HostIds {
    UINT nCmdFirst;
    UINT nCommands;
    UINT nMenuBar;
    UINT nToolBarA;
    UINT nToolBarB;
};

class CCustomizeHostFrame : public dockingtest::CDockingTestFrame {
public:
    CExtMenuControlBar m_wndMenuBar;
    CExtToolControlBar m_wndToolBarA;
    CExtToolControlBar m_wndToolBarB;
    CString m_strProfile;

    // sProfile names the profile; a number makes each frame's its own.
    bool CreateCustomizeHost(const CRect& rcScreen, const wchar_t* sProfile, const HostIds& ids)
    {
        if (!CreateTopLevel(rcScreen))
            return false;
        static int s_nProfiles = 0;
        m_strProfile.Format(L"%s%d", sProfile, ++s_nProfiles);
        if (!g_CmdManager->AddProfile(m_strProfile, m_hWnd))
            return false;
        for (UINT nCmd = ids.nCmdFirst; nCmd < ids.nCmdFirst + ids.nCommands; nCmd++) {
            CExtCmdItem cmd(nCmd);
            cmd.m_sMenuText.Format(L"Command %u", nCmd - ids.nCmdFirst);
            cmd.m_sToolbarText = cmd.m_sMenuText;
            g_CmdManager->SetCommand(m_strProfile, cmd);
        }
        HMENU hMenu = ::CreateMenu();
        HMENU hFile = ::CreatePopupMenu();
        ::AppendMenuW(hFile, MF_STRING, ids.nCmdFirst, L"&New");
        ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hFile, L"&File");
        ::SetMenu(m_hWnd, hMenu);
        const DWORD dwBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC;
        if (!m_wndMenuBar.Create(L"Menu Bar", this, ids.nMenuBar, dwBarStyle) ||
            !m_wndToolBarA.Create(L"Standard", this, ids.nToolBarA, dwBarStyle) ||
            !m_wndToolBarB.Create(L"Format", this, ids.nToolBarB, dwBarStyle))
            return false;
        const UINT idsA[] = {ids.nCmdFirst, 0, ids.nCmdFirst + 1, ids.nCmdFirst + 2};
        const UINT idsB[] = {ids.nCmdFirst + 3, ids.nCmdFirst + 4};
        if (!m_wndToolBarA.SetButtons(idsA, 4) || !m_wndToolBarB.SetButtons(idsB, 2))
            return false;
        for (CControlBar* pBar : {(CControlBar*)&m_wndMenuBar, (CControlBar*)&m_wndToolBarA,
                                  (CControlBar*)&m_wndToolBarB}) {
            pBar->EnableDocking(CBRS_ALIGN_ANY);
            DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
        }
        RecalcLayout();
        controlstest::PumpPending();
        return true;
    }
};

}  // namespace customizehost
