// The input, painting and tip tests' host: a shown frame without caption
// (no window manager needed) with the toolkit's docking, a status bar whose
// first pane shows prompts, a command profile with solid 16 x 16 icons, and
// a spy in the frame's command routing that records every command and every
// command-UI update of the ids 100 to 199 and answers the updates from a
// table (ids outside that range have no handler).
#pragma once
#include <afxwin.h>
#include <afxext.h>
#include <afxpriv.h>

#include "ExtBarButton.h"
#include "ExtBarContentExpandButton.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "controls/WindowTestSupport.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace tbtracktest {

using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

const wchar_t kProfile[] = L"ToolbarInputTest";

// Commands with a handler in the frame.
inline bool IsHandledId(UINT nID) { return nID >= 100 && nID < 200; }

class CHostFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;
    std::vector<UINT> m_updates;
    // Enable answers (absent: enabled) and check answers (absent: no check).
    std::map<UINT, bool> m_enable;
    std::map<UINT, int> m_check;
    std::function<void(UINT)> m_onCommand;
    int m_nRecalcLayouts = 0;
    CStatusBar m_wndStatus;

    bool CreateHost(const CRect& rcScreen)
    {
        if (!Create(NULL, L"Toolbar Test", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rcScreen))
            return false;
        if (!m_wndStatus.Create(this))
            return false;
        static const UINT indicators[] = {0};
        m_wndStatus.SetIndicators(indicators, 1);
        if (!CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true))
            return false;
        // Bars of an inactive window ignore the mouse.
        ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_hWnd);
        ::SetActiveWindow(m_hWnd);
        UpdateWindow();
        return true;
    }
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        ++m_nRecalcLayouts;
        CFrameWnd::RecalcLayout(bNotify);
    }
    CString PromptText()
    {
        CString s;
        m_wndStatus.GetPaneText(0, s);
        return s;
    }
    void Reset()
    {
        m_commands.clear();
        m_updates.clear();
        m_enable.clear();
        m_check.clear();
        m_onCommand = nullptr;
    }

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (IsHandledId(nID)) {
            if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra != NULL) {
                CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
                m_updates.push_back(nID);
                auto itEnable = m_enable.find(nID);
                pCmdUI->Enable(itEnable == m_enable.end() || itEnable->second);
                auto itCheck = m_check.find(nID);
                if (itCheck != m_check.end())
                    pCmdUI->SetCheck(itCheck->second);
                return TRUE;
            }
            if (nCode == int(CN_COMMAND)) {
                if (pHandlerInfo != NULL)
                    return TRUE;
                m_commands.push_back(nID);
                if (m_onCommand)
                    m_onCommand(nID);
                return TRUE;
            }
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// A button that reacts to the bar's calls the way a bar button does, in
// the few steps these tests need: hover look and capture on entering (and
// opening its menu instead while another button's menu is open), the
// command on release, its menu opened on press (a second press closes
// it), a split button's main part acting as a plain button, a prompt on
// press, its tip text and its help id. The bar under test is the toolkit's
// own; only the button side is stood in for.
class CStandInButton : public CExtBarButton {
public:
    CStandInButton(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle) : CExtBarButton(pBar, nCmdID, nStyle) {}
    bool IsSeparatedDropDown() override { return m_bSplit; }
    CRect GetDropDownRect() override
    {
        CRect rc = GetRect();
        if (m_bSplit)
            rc.left = rc.right - 11;
        return rc;
    }
    CRect GetMainPartRect() override
    {
        CRect rc = GetRect();
        if (m_bSplit)
            rc.right -= 11;
        return rc;
    }
    bool IsAbleToTrackMenu(bool bForCustomize = false) const override
    {
        (void)bForCustomize;
        return m_hMenu != NULL;
    }
    CSize CalculateLayout(CDC&, CSize sizePreCalc, bool) override
    {
        m_size = IsSeparator() ? CSize(6, sizePreCalc.cy) : CSize(m_bSplit ? 34 : 23, 22);
        return m_size;
    }
    void OnHover(CPoint point, bool bOn, bool& bHandled) override
    {
        bHandled = false;
        CExtToolControlBar* pBar = GetBar();
        if (!bOn)
            return;
        SetHover(true);
        pBar->RedrawButton(pBar->GetButtonIndex(this));
        if (CExtToolControlBar::g_bMenuTracking) {
            if (IsAbleToTrackMenu())
                OnTrackPopup(point, false, false);
            return;
        }
        CExtControlBar::SetStatusBarPrompt(pBar->GetOwner(), GetCmdID(true));
        pBar->CExtMouseCaptureSink::SetCapture(pBar->m_hWnd);
    }
    void OnClick(CPoint point, bool bDown) override
    {
        const bool bInDropDown = m_bSplit && GetDropDownRect().PtInRect(point);
        if (IsDisabled())
            return;
        CExtToolControlBar* pBar = GetBar();
        if (!bDown) {
            if (IsAbleToTrackMenu() && (!m_bSplit || bInDropDown))
                return;
            pBar->GetOwner()->SendMessage(WM_COMMAND, GetCmdID(true), 0);
            return;
        }
        const bool bWasOpen = g_pTrackedMenuButton == this && CExtPopupMenuWnd::IsTrackingActive();
        CExtToolControlBar::CancelAllTracking();
        if (!IsAbleToTrackMenu() || (m_bSplit && !bInDropDown)) {
            CExtControlBar::SetStatusBarPrompt(pBar->GetOwner(), GetCmdID(false));
            return;
        }
        if (bWasOpen) {
            CExtPopupMenuWnd::CloseTrackedMenus();
            g_pTrackedMenuButton = NULL;
            return;
        }
        OnTrackPopup(point, false, false);
    }
    UINT OnTrackPopup(CPoint point, bool, bool) override
    {
        CExtToolControlBar* pBar = GetBar();
        if (!IsAbleToTrackMenu() || (CExtToolControlBar::g_bMenuTracking &&
                                     pBar->m_nTrackingButtonIndex == pBar->GetButtonIndex(this)))
            return UINT(-1);
        CExtToolControlBar::CancelAllTracking();
        CExtPopupMenuWnd* pPopup = new CExtPopupMenuWnd;
        if (!pPopup->CreatePopupMenu(pBar->GetOwner()->m_hWnd)) {
            delete pPopup;
            return UINT(-1);
        }
        for (int i = 0; i < ::GetMenuItemCount(m_hMenu); i++)
            pPopup->InsertItem(::GetMenuItemID(m_hMenu, i), -1, L"Item");
        CRect rc = GetRect();
        pBar->ClientToScreen(&rc);
        pBar->ClientToScreen(&point);
        const int nIndex = pBar->GetButtonIndex(this);
        CExtToolControlBar::SetTrackingButton(pBar, nIndex);
        g_pTrackedMenuButton = this;
        if (pPopup->TrackPopupMenu(0x800 | 0x20 | 4, rc.left, rc.bottom, &rc, pBar,
                                   &CExtToolControlBar::OnPaintCombinedArea, NULL, true)) {
            CExtToolControlBar::g_bMenuTracking = true;
            CExtToolControlBar::SetTrackingButton(pBar, nIndex);
        } else {
            g_pTrackedMenuButton = NULL;
            CExtToolControlBar::CancelAllTracking();
        }
        return UINT(-1);
    }
    int OnToolHitTest(CPoint, TOOLINFO* pTI) override
    {
        if (!IsDisplayScreenTip() || m_strTip.IsEmpty())
            return -1;
        if (pTI != NULL) {
            pTI->rect = GetRect();
            pTI->uId = GetCmdID(true);
            pTI->lpszText = ::_wcsdup(m_strTip);
        }
        return int(GetCmdID(true));
    }
    bool IsDisplayScreenTip() override { return GetBar()->IsShowTooltips(); }
    int OnHelpHitTest(CPoint) override { return IsSeparator() ? -1 : int(GetCmdID(false)); }
    void OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex) override
    {
        if (IsSeparator())
            return;
        CExtToolControlBar::CExtToolControlBarCmdUI state;
        state.m_pOther = GetBar();
        state.m_nID = GetCmdID(true);
        state.m_nIndex = nIndex;
        state.m_nIndexMax = GetBar()->GetButtonsCount();
        // The bar's owner routes the update (the frame for a docked bar).
        (void)pTarget;
        state.DoUpdate(GetBar()->GetOwner(), bDisableIfNoHandler);
    }
    bool OnDblClick(CPoint) override { return false; }

    bool m_bSplit = false;
    CString m_strTip;
};

// A button whose release throws, as a failing command handler would.
class CThrowingButton : public CStandInButton {
public:
    CThrowingButton(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle) : CStandInButton(pBar, nCmdID, nStyle) {}
    void OnClick(CPoint point, bool bDown) override
    {
        if (!bDown)
            throw std::runtime_error("failing button");
        CStandInButton::OnClick(point, bDown);
    }
};

// A toolbar of stand-in buttons.
class CStandInToolBar : public CExtToolControlBar {
public:
    CExtBarButton* OnCreateBarCommandBtn(UINT nCmdID, UINT nStyle = 0) override
    {
        return new CStandInButton(this, nCmdID, nStyle);
    }
};

// A toolbar that records the button's style just before each command-UI
// update of one button; the command 199 gets a throwing button.
class CRecordingToolBar : public CStandInToolBar {
public:
    std::vector<UINT> m_stylesBeforeUpdate;
    CExtBarButton* OnCreateBarCommandBtn(UINT nCmdID, UINT nStyle = 0) override
    {
        if (nCmdID == 199)
            return new CThrowingButton(this, nCmdID, nStyle);
        return CStandInToolBar::OnCreateBarCommandBtn(nCmdID, nStyle);
    }
    void UpdateButtonCmdUI(int nIndex) override
    {
        m_stylesBeforeUpdate.push_back(GetButtonStyle(nIndex));
        CStandInToolBar::UpdateButtonCmdUI(nIndex);
    }
};

// Registers a command with texts and a solid icon of the colour.
inline void RegisterCommand(UINT nID, COLORREF clrIcon, LPCTSTR lpszToolbarText = L"", LPCTSTR lpszTip = L"",
                            LPCTSTR lpszAccel = L"", LPCTSTR lpszPrompt = L"")
{
    CExtCmdItem* pCmd = g_CmdManager->GetCommand(kProfile, nID);
    if (pCmd == NULL)
        pCmd = g_CmdManager->AllocateCommand(kProfile, nID);
    if (pCmd == NULL)
        return;
    pCmd->m_sToolbarText = lpszToolbarText;
    pCmd->m_sMenuText = lpszToolbarText;
    pCmd->m_sTipTool = lpszTip;
    pCmd->m_sAccelText = lpszAccel;
    pCmd->m_sTipStatus = lpszPrompt;
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(clrIcon, CSize(16, 16));
    g_CmdManager->SetCommandIcon(kProfile, nID, icon);
}

// Creates the bar docked at the top of the frame with the ids (0 = separator).
inline bool CreateDockedBar(CHostFrame* pFrame, CExtToolControlBar* pBar, const std::vector<UINT>& ids,
                            UINT nBarID = AFX_IDW_TOOLBAR)
{
    if (!pBar->Create(L"Toolbar", pFrame, nBarID,
                      WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                          CBRS_SIZE_DYNAMIC))
        return false;
    if (!pBar->SetButtons(ids.empty() ? NULL : ids.data(), (int)ids.size()))
        return false;
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    pFrame->RecalcLayout();
    PumpPending();
    controlstest::UpdateNow(pFrame->m_hWnd);
    return true;
}

// The screen point at the centre of a button (or at an offset from its
// top-left corner).
inline CPoint ButtonCenter(CExtToolControlBar* pBar, int nIndex)
{
    CPoint pt = pBar->GetButtonRect(nIndex).CenterPoint();
    pBar->ClientToScreen(&pt);
    return pt;
}
inline CPoint ButtonPoint(CExtToolControlBar* pBar, int nIndex, int dx, int dy)
{
    CRect rc = pBar->GetButtonRect(nIndex);
    CPoint pt(rc.left + dx, rc.top + dy);
    pBar->ClientToScreen(&pt);
    return pt;
}

// A plain popup menu with two commands.
inline HMENU MakeTwoItemMenu(UINT nFirst, UINT nSecond)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, nFirst, L"First");
    ::AppendMenuW(hMenu, MF_STRING, nSecond, L"Second");
    return hMenu;
}

// Closes any open menu and forgets every tracking state.
inline void CloseMenusAndTracking()
{
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(30);
    CExtToolControlBar::CancelAllTracking();
    PumpFor(20);
}

} // namespace tbtracktest
