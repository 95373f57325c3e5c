// A frame customized by a real site whose option flags a test may change,
// and a modeless property sheet beside it holding the customize pages under
// test; helpers that drive the pages' controls as the user's clicks would
// (WM_COMMAND notifications) and read them back.
#pragma once
#include <afxwin.h>

#include "CustomizeSiteTestSupport.h"
#include "DialogControls.h"
#include "ExtCustomizePageKeyboard.h"
#include "ExtCustomizePageParms.h"
#include "ExtResPS.h"

#include <initializer_list>
#include <vector>

namespace customizepagetest {

using customizetest::kCmdFirst;
using customizetest::PumpPending;

// A site that records the customize-menu states and relayouts asked of it.
class CPageTestSite : public customizetest::CTestSite {
public:
    std::vector<int> m_menuStates;
    int m_nRelayouts = 0;
    void SetOptionsForTest(DWORD dwOptions) { m_dwOptions = dwOptions; }
    void SetCustomizeMenuState(int nState) override
    {
        m_menuStates.push_back(nState);
        customizetest::CTestSite::SetCustomizeMenuState(nState);
    }
    void RecalcFrameLayout() override
    {
        m_nRelayouts++;
        customizetest::CTestSite::RecalcFrameLayout();
    }
};

// The frame with its enabled site (one primary command set "Default") and
// the sheet with the pages; the frame deletes itself.
struct PageHost {
    customizetest::CSiteTestFrame* pFrame = NULL;
    CPageTestSite site;
    CExtResPS sheet{L"Customize"};

    // The frame may be given (a derived one).
    bool Create(std::initializer_list<CPropertyPage*> pages, DWORD dwOptions = customizetest::kSiteOptions,
                customizetest::CSiteTestFrame* pFrameGiven = NULL)
    {
        if (!CreateFrameAndSite(dwOptions, pFrameGiven))
            return false;
        for (CPropertyPage* pPage : pages)
            sheet.AddPage(pPage);
        if (!sheet.Create(pFrame, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE))
            return false;
        sheet.SetWindowPos(NULL, 660, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpPending();
        return true;
    }
    // Only the frame and its site, without the sheet.
    bool CreateFrameAndSite(DWORD dwOptions = customizetest::kSiteOptions,
                            customizetest::CSiteTestFrame* pFrameGiven = NULL)
    {
        pFrame = pFrameGiven != NULL ? pFrameGiven : new customizetest::CSiteTestFrame;
        return pFrame->CreateHost(CRect(40, 40, 640, 400)) && site.AddCommandSet(pFrame, L"Default", true) &&
               site.EnableCustomization(pFrame, dwOptions);
    }
    void Destroy()
    {
        if (::IsWindow(sheet.GetSafeHwnd()))
            sheet.DestroyWindow();
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        pFrame = NULL;
        PumpPending();
    }
    ~PageHost() { Destroy(); }
    CString Profile() const { return pFrame->m_strProfile; }
};


// The pages with the user's answers to their questions given by the test
// and their inner controls in reach.
class CTestOptionsPage : public CExtCustomizePageParms {
public:
    bool m_bAnswer = false;
    int m_nAsked = 0;
    bool ConfirmResetUsage() override
    {
        m_nAsked++;
        return m_bAnswer;
    }
    void RunEnablingRules() { ApplyEnablingRules(); }
};

class CTestKeyboardPage : public CExtCustomizePageKeyboard {
public:
    bool m_bAnswer = false;
    int m_nAsked = 0;
    bool ConfirmResetKeys() override
    {
        m_nAsked++;
        return m_bAnswer;
    }
    // Puts a combination into the field as its key handling does.
    void TypeCombination(const CExtCustomizeSite::CCmdKeyInfo& key)
    {
        ACCEL accel = {};
        key.ToAccel(accel);
        m_wndHotKey.m_dataAccel.fVirt = accel.fVirt;
        m_wndHotKey.m_dataAccel.key = accel.key;
        m_wndHotKey.ShowKeyText();
        m_wndHotKey.OnAccelChanged();
    }
    // A key pressed without modifiers in the focused field.
    bool PressKeyInField(WORD nVirtualKey)
    {
        m_wndHotKey.SetFocus();
        if (::GetFocus() != m_wndHotKey.m_hWnd)
            return false;
        MSG msg = {m_wndHotKey.m_hWnd, WM_KEYDOWN, nVirtualKey, 0, 0, {}};
        m_wndHotKey.PreTranslateMessage(&msg);
        return true;
    }
    const ACCEL& FieldAccel() const { return m_wndHotKey.m_dataAccel; }
    bool FieldHasKey() const { return m_wndHotKey.HasKey(); }
    CExtCustomizeCommandListBox& Commands() { return m_wndCommands; }
};

// A command the frame's profile does not have.
const UINT kUnknownCmd = 0x7F10;

inline CString Prompt(UINT nCmd)
{
    CString strPrompt;
    strPrompt.Format(L"Does thing %u", nCmd - kCmdFirst);
    return strPrompt;
}

// Gives the first six commands descriptions and the site two categories:
// "Editing" with commands 0 to 3 and, after the first, a command the
// profile lacks; "Unknown" with two such commands only.
inline bool AddTestCategories(PageHost& host)
{
    CPageTestSite& site = host.site;
    for (UINT nCmd = kCmdFirst; nCmd < kCmdFirst + 6; nCmd++)
        g_CmdManager->GetCommand(host.Profile(), nCmd)->m_sTipStatus = Prompt(nCmd);
    if (site.FindCategory(L"Editing", true) == NULL || site.FindCategory(L"Unknown", true) == NULL)
        return false;
    CExtCustomizeCmdTreeNode* pEditing = site.GetCategoryTreeByName(L"Editing");
    for (UINT nCmd : {kCmdFirst, kUnknownCmd, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst + 3})
        pEditing->AddNode(&site, site.NewNode(nCmd), -1);
    CExtCustomizeCmdTreeNode* pUnknown = site.GetCategoryTreeByName(L"Unknown");
    for (UINT nCmd : {kUnknownCmd, kUnknownCmd + 1})
        pUnknown->AddNode(&site, site.NewNode(nCmd), -1);
    return true;
}

using dialogcontrols::Click;
using dialogcontrols::Control;
using dialogcontrols::IsEnabled;
using dialogcontrols::IsShown;
using dialogcontrols::Notify;
using dialogcontrols::Text;

inline bool IsChecked(CWnd& page, UINT nID)
{
    return ::SendMessageW(Control(page, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
// Ticks or clears a check box and tells the page, as a click does.
inline void SetCheckAndClick(CWnd& page, UINT nID, bool bTicked)
{
    ::SendMessageW(Control(page, nID), BM_SETCHECK, bTicked ? BST_CHECKED : BST_UNCHECKED, 0);
    Click(page, nID);
}
// Chooses the combo or list item and sends the selection notification.
inline void ChooseComboItem(CWnd& page, UINT nID, int nItem)
{
    ::SendMessageW(Control(page, nID), CB_SETCURSEL, (WPARAM)nItem, 0);
    Notify(page, nID, CBN_SELENDOK);
}
inline void ChooseListRow(CWnd& page, UINT nID, int nRow)
{
    ::SendMessageW(Control(page, nID), LB_SETCURSEL, (WPARAM)nRow, 0);
    Notify(page, nID, LBN_SELCHANGE);
}
inline void SyncPage(CWnd& page) { page.SendMessage(CExtCustomizeSite::g_nMsgSyncContent, 0, 0); }

} // namespace customizepagetest
