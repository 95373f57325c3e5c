// Customize mode under test: a shown frame with a menu bar and two toolbars
// of its own command profile, and a site whose customize dialog is a small
// modeless dialog that runs the test's script once customize mode is on
// and its context-menu script on the first tick of the context menu's timer.
#pragma once
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtMenuControlBar.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "controls/WindowTestSupport.h"
#include "CustomizeHostFrame.h"
#include "ScreenPicture.h"
#include "docking/DockingTestFrame.h"

#include <functional>
#include <string>
#include <vector>

namespace customizemodetest {

const UINT kModeCmdFirst = 0x8401;
const UINT kModeMenuBarId = AFX_IDW_CONTROLBAR_FIRST + 42;
const UINT kModeToolBarA = AFX_IDW_TOOLBAR;
const UINT kModeToolBarB = AFX_IDW_CONTROLBAR_FIRST + 43;
const DWORD kModeOptions = 0x3F;
// Posted to the customize dialog once it exists: run the script.
const UINT kMsgRunScript = WM_APP + 71;
const UINT_PTR kTimerContextMenu = 2048;

// Writes a screen area to build/pictures/customize/<name> for a person to
// look at.
inline bool WriteCustomizePicture(const std::wstring& name, const RECT& rcScreen, int nScale = 1)
{
    return qlmtest::WriteScreenPicture(L"customize", name, rcScreen, nScale);
}

// A site whose customize dialog is a small modeless dialog.
class CModeTestSite : public CExtCustomizeSite {
public:
    // Runs inside customize mode; without one the mode is cancelled at once.
    std::function<void()> onFormShown;
    // Runs once, while the button context menu is open.
    std::function<void()> onContextMenuOpen;
    bool bMakeForm = true;
    int nFormsMade = 0;
    int nEnter = 0;
    int nLeave = 0;

    CExtBarButton* CreateBarButton(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode) override
    {
        if (pNode == NULL)
            return NULL;
        CExtBarButton* pButton = new CExtBarButton(pBar, pNode->GetCmdID(false));
        pButton->SetCmdNodeInitial(pNode);
        pButton->SetCmdNodeActive(pNode);
        return pButton;
    }
    HWND CreateCustomizeForm() override
    {
        nFormsMade++;
        if (!bMakeForm)
            return NULL;
        struct alignas(4) Template {
            DLGTEMPLATE dlg;
            WORD wMenu, wClass, wTitle;
        } tpl = {};
        tpl.dlg.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
        tpl.dlg.x = 300;
        tpl.dlg.y = 10;
        tpl.dlg.cx = 120;
        tpl.dlg.cy = 40;
        HWND hWnd = ::CreateDialogIndirectParamW(::GetModuleHandleW(NULL), &tpl.dlg,
                                                 GetCustomizedWindow()->GetSafeHwnd(), &FormProc, (LPARAM)this);
        if (hWnd != NULL)
            ::PostMessageW(hWnd, kMsgRunScript, 0, 0);
        return hWnd;
    }
    void OnCustomizeModeEnter() override
    {
        nEnter++;
        CExtCustomizeSite::OnCustomizeModeEnter();
    }
    void OnCustomizeModeLeave() override
    {
        nLeave++;
        CExtCustomizeSite::OnCustomizeModeLeave();
    }
    // The bars the customize dialog's Toolbars page would list.
    int ToolbarsPageCount() const { return (int)m_listToolbarsPage.GetCount(); }

private:
    static INT_PTR CALLBACK FormProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
    {
        if (nMessage == WM_INITDIALOG) {
            ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
            return TRUE;
        }
        CModeTestSite* pSite = (CModeTestSite*)::GetWindowLongPtrW(hWnd, DWLP_USER);
        if (pSite == NULL)
            return FALSE;
        if (nMessage == kMsgRunScript) {
            if (pSite->onFormShown) {
                std::function<void()> script = std::move(pSite->onFormShown);
                pSite->onFormShown = nullptr;
                script();
            } else {
                pSite->CancelCustomize();
            }
            return TRUE;
        }
        if (nMessage == WM_TIMER && wParam == kTimerContextMenu && pSite->onContextMenuOpen &&
            CExtPopupMenuWnd::GetTrackedMenu() != NULL) {
            std::function<void()> script = std::move(pSite->onContextMenuOpen);
            pSite->onContextMenuOpen = nullptr;
            script();
            return TRUE;
        }
        return FALSE;
    }
};

// A shown frame with its own command profile, the menu bar and two toolbars
// (three buttons and a separator, two buttons); it logs the messages and
// commands that reach it past the site's hook and never closes on WM_CLOSE.
class CModeTestFrame : public customizehost::CCustomizeHostFrame {
public:
    std::vector<std::pair<UINT, WPARAM>> m_reached;
    bool m_bLogging = false;

    bool CreateHost(const CRect& rcScreen)
    {
        return CreateCustomizeHost(rcScreen, L"CustomizeModeTest", {kModeCmdFirst, 8, kModeMenuBarId, kModeToolBarA, kModeToolBarB});
    }
    bool Reached(UINT nMessage, WPARAM wParam) const
    {
        for (const auto& entry : m_reached) {
            if (entry.first == nMessage && entry.second == wParam)
                return true;
        }
        return false;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const bool bWatched = message == WM_CLOSE || message == WM_SYSCOMMAND || message == WM_COMMAND ||
                              message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONUP;
        if (m_bLogging && bWatched) {
            m_reached.push_back({message, message == WM_COMMAND ? (WPARAM)LOWORD(wParam) : wParam});
            // The test decides when the frame ends; nothing here opens or
            // closes anything.
            return 0;
        }
        return dockingtest::CDockingTestFrame::WindowProc(message, wParam, lParam);
    }
};

}  // namespace customizemodetest
