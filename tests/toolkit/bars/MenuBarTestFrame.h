// The menu-bar tests' hosts: a shown top-level frame with the toolkit's
// docking, a command profile bound to it, a Win32 test menu of four popups
// (mnemonics, an accelerator after TAB, a disabled item, a nested submenu,
// a checkable item, a "Close" item that destroys the frame) and a menu bar
// docked at the top that takes the menu over; and a small MDI frame with
// two children.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>
#include <AfxMDI.h>

#include "ExtBarButton.h"
#include "ExtBarMdiRightButton.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtMenuControlBar.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "controls/WindowTestSupport.h"

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace menubartest {

using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

enum : UINT {
    kCmdNew = 0x8201,
    kCmdOpen = 0x8202,
    kCmdSaveDisabled = 0x8203,
    kCmdClose = 0x8204,
    kCmdUndo = 0x8211,
    kCmdCut = 0x8212,
    kCmdNested = 0x8213,
    kCmdToolbar = 0x8221,
    kCmdGrid = 0x8222,
    kCmdAbout = 0x8231,
    // A plain item on the top level whose command nobody registered.
    kCmdUnregistered = 0x8241,
    // A button of a second toolbar with the mnemonic "&Zoom".
    kCmdZoom = 0x8251,
    kMenuBarId = AFX_IDW_CONTROLBAR_FIRST + 40,
    kToolBarId = AFX_IDW_TOOLBAR,
};

const wchar_t kMenuBarProfile[] = L"MenuBarTestProfile";

// "&File" "&Edit" "&View" "&Help": File has New, Open (with "Ctrl+O"), a
// disabled Save, a separator and Close; Edit has Undo, Cut and a nested
// "&More" popup; View has Toolbar and Grid (checkable through the update
// handler); Help has About.
inline HMENU CreateTestMenu(bool bWithUnregisteredItem = false)
{
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, kCmdNew, L"&New");
    ::AppendMenuW(hFile, MF_STRING, kCmdOpen, L"&Open...\tCtrl+O");
    ::AppendMenuW(hFile, MF_STRING | MF_GRAYED, kCmdSaveDisabled, L"&Save");
    ::AppendMenuW(hFile, MF_SEPARATOR, 0, NULL);
    ::AppendMenuW(hFile, MF_STRING, kCmdClose, L"&Close");
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuW(hEdit, MF_STRING, kCmdUndo, L"&Undo");
    ::AppendMenuW(hEdit, MF_STRING, kCmdCut, L"Cu&t");
    HMENU hMore = ::CreatePopupMenu();
    ::AppendMenuW(hMore, MF_STRING, kCmdNested, L"Nes&ted");
    ::AppendMenuW(hEdit, MF_POPUP, (UINT_PTR)hMore, L"&More");
    HMENU hView = ::CreatePopupMenu();
    ::AppendMenuW(hView, MF_STRING, kCmdToolbar, L"&Toolbar");
    ::AppendMenuW(hView, MF_STRING, kCmdGrid, L"&Grid");
    HMENU hHelp = ::CreatePopupMenu();
    ::AppendMenuW(hHelp, MF_STRING, kCmdAbout, L"&About");
    ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hFile, L"&File");
    ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hEdit, L"&Edit");
    ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hView, L"&View");
    ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hHelp, L"&Help");
    if (bWithUnregisteredItem)
        ::AppendMenuW(hMenu, MF_STRING, kCmdUnregistered, L"&Direct");
    return hMenu;
}

// The menu bar with a counter of its rebuilds.
class CCountingMenuBar : public CExtMenuControlBar {
public:
    int m_nRebuilds = 0;
    bool UpdateMenuBarImpl(bool bRecalcLayout = true) override
    {
        m_nRebuilds++;
        return CExtMenuControlBar::UpdateMenuBarImpl(bRecalcLayout);
    }
};

// What the frame's update handler does for a command: Enable when nEnable
// is 0 or 1, SetCheck when nCheck is 0 or 1.
struct UpdateRule {
    int nEnable = 1;
    int nCheck = -1;
};

class CMenuBarTestFrame : public CFrameWnd {
public:
    CCountingMenuBar m_wndMenuBar;
    CExtToolControlBar m_wndToolBar;
    std::vector<UINT> m_commands;
    std::vector<HWND> m_systemMenusPrepared;
    std::map<UINT, UpdateRule> m_rules;
    HWND m_hWndProfile = NULL;

    // A shown popup frame (no caption) with the profile, docking, the test
    // menu (or none) and, with bBar, the menu bar docked at the top and a
    // toolbar with a "&Zoom" button below it.
    bool CreateHost(const CRect& rcScreen, bool bWithMenu = true, bool bBar = true, DWORD dwStyle = WS_POPUP,
                    bool bWithUnregisteredItem = false)
    {
        if (!Create(NULL, L"Menu Bar Test", dwStyle | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rcScreen))
            return Fail(1000000 + (m_hWnd != NULL ? 1000 : 0) + (::IsWindow(m_hWnd) ? 100 : 0));
        if (!RegisterProfile())
            return Fail(2);
        if (bWithMenu && !::SetMenu(m_hWnd, CreateTestMenu(bWithUnregisteredItem)))
            return Fail(3);
        if (!CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true))
            return Fail(4);
        if (bBar && !CreateBars())
            return Fail(5);
        ShowWindow(SW_SHOWNA);
        RecalcLayout();
        UpdateWindow();
        PumpPending();
        return true;
    }

    bool Fail(int nStep)
    {
        std::printf("host creation failed at step %d\n", nStep);
        return false;
    }

    bool CreateBars()
    {
        if (!m_wndMenuBar.Create(L"Menu Bar", this, kMenuBarId,
                                 WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                     CBRS_SIZE_DYNAMIC))
            return Fail(6);
        m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndMenuBar, AFX_IDW_DOCKBAR_TOP);
        if (!m_wndToolBar.Create(L"Tools", this, kToolBarId,
                                 WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC))
            return false;
        const UINT ids[] = {kCmdZoom};
        if (!m_wndToolBar.SetButtons(ids, 1))
            return false;
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
        return true;
    }

    bool RegisterProfile()
    {
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager == NULL || !pManager->AddProfile(kMenuBarProfile, m_hWnd))
            return false;
        m_hWndProfile = m_hWnd;
        CExtCmdItem zoom(kCmdZoom);
        zoom.m_sMenuText = L"&Zoom";
        zoom.m_sToolbarText = L"&Zoom";
        zoom.m_sTipStatus = L"Zooms";
        pManager->SetCommand(kMenuBarProfile, zoom);
        return true;
    }

    // One idle pass: the bars' command updates.
    void RunIdle()
    {
        PumpPending();
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        PumpPending();
    }

    int CountCommands(UINT nCmdID) const
    {
        int n = 0;
        for (UINT id : m_commands)
            n += id == nCmdID ? 1 : 0;
        return n;
    }

    // The menu bar's button rectangle in screen coordinates.
    CRect ButtonScreenRect(int nIndex)
    {
        CRect rc = m_wndMenuBar.GetButtonRect(nIndex);
        m_wndMenuBar.ClientToScreen(&rc);
        return rc;
    }

protected:
    void OnCommandRange(UINT nID)
    {
        m_commands.push_back(nID);
        if (nID == kCmdClose)
            DestroyWindow();
    }
    void OnUpdateRange(CCmdUI* pCmdUI)
    {
        const auto it = m_rules.find(pCmdUI->m_nID);
        const UpdateRule rule = it != m_rules.end() ? it->second : UpdateRule();
        if (rule.nEnable == 0 || rule.nEnable == 1)
            pCmdUI->Enable(rule.nEnable == 1);
        if (rule.nCheck >= 0)
            pCmdUI->SetCheck(rule.nCheck);
    }
    LRESULT OnPrepareSystemMenu(WPARAM wParam, LPARAM lParam)
    {
        (void)wParam;
        m_systemMenusPrepared.push_back((HWND)lParam);
        return 0;
    }
    void PostNcDestroy() override
    {
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager != NULL && m_hWndProfile != NULL)
            pManager->RemoveProfileWindow(m_hWndProfile, true);
        CFrameWnd::PostNcDestroy();
    }
    DECLARE_MESSAGE_MAP()
};


// Closes any open menu and forgets every tracking state.
inline void CloseMenus()
{
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(30);
    CExtToolControlBar::CancelAllTracking();
    PumpFor(20);
}

// The open top-level popup menu, or null.
inline CExtPopupMenuWnd* OpenMenu()
{
    if (!CExtPopupMenuWnd::IsTrackingActive())
        return NULL;
    return CExtPopupMenuWnd::GetSite().GetTopMenu();
}

// The item of the open menu with the command, or null.
inline CExtPopupMenuWnd::MENUITEMDATA* FindOpenItem(UINT nCmdID)
{
    CExtPopupMenuWnd* pMenu = OpenMenu();
    if (pMenu == NULL)
        return NULL;
    for (int i = 0; i < pMenu->GetItemCount(); i++) {
        if (pMenu->GetItemData(i).m_nCmdID == nCmdID)
            return &pMenu->GetItemData(i);
    }
    return NULL;
}

// ---- the MDI host ----

class CTestMdiChild : public CMDIChildWnd {
public:
    DECLARE_DYNCREATE(CTestMdiChild)
};

class CMdiTestFrame : public CMDIFrameWnd {
public:
    CCountingMenuBar m_wndMenuBar;
    HWND m_hWndProfile = NULL;

    // With bBar false the frame gets no menu bar (a test makes its own).
    bool CreateHost(const CRect& rcScreen, bool bBar = true)
    {
        HMENU hMenu = CreateTestMenu();
        if (!Create(NULL, L"MDI Menu Bar Test", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rcScreen))
            return false;
        ::SetMenu(m_hWnd, hMenu);
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager == NULL || !pManager->AddProfile(L"MdiMenuBarTestProfile", m_hWnd))
            return false;
        m_hWndProfile = m_hWnd;
        if (!CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true))
            return false;
        if (bBar && !DockMenuBar(m_wndMenuBar))
            return false;
        ShowWindow(SW_SHOWNA);
        RecalcLayout();
        PumpPending();
        return true;
    }

    // Creates the menu bar docked at the top.
    bool DockMenuBar(CExtMenuControlBar& bar)
    {
        if (!bar.Create(L"Menu Bar", this, kMenuBarId,
                        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC))
            return false;
        bar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        return true;
    }

    // A new child with the style; null on failure.
    CTestMdiChild* AddChild(const wchar_t* pszTitle,
                            DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)
    {
        CTestMdiChild* pChild = new CTestMdiChild;
        if (!pChild->Create(NULL, pszTitle, dwStyle, CRect(10, 10, 200, 150), this)) {
            return NULL;
        }
        PumpPending();
        return pChild;
    }

protected:
    void PostNcDestroy() override
    {
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager != NULL && m_hWndProfile != NULL)
            pManager->RemoveProfileWindow(m_hWndProfile, true);
        CMDIFrameWnd::PostNcDestroy();
    }
};

} // namespace menubartest
