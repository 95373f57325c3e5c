// The harness frame for the ribbon's keyboard tests: the harness tree with
// two buttons at the right end of the tab row ("Help", "About"), key tips
// on the file button, the tabs, the right-side buttons and the buttons of
// the "Home" and "Insert" pages, and a log of the commands that reach the
// frame (every ribbon command is enabled).
#pragma once
#include <gtest/gtest.h>

#include "ExtCustomizeCmdKeyTip.h"
#include "ExtPopupKeyTipWnd.h"
#include "RibbonTestFrame.h"

#include <map>
#include <string>
#include <vector>

namespace ribbonharness {

enum : UINT { idHelp = 41400, idAbout };

inline void SetNodeKeyTip(CExtCustomizeCmdTreeNode* pNode, LPCTSTR strKeys)
{
    pNode->SetKeyTip(new CExtCustomizeCmdKeyTip(strKeys), false, true);
}

inline CExtCustomizeCmdTreeNode* FindNode(CExtCustomizeCmdTreeNode* pRoot, UINT nCmdID)
{
    for (int i = 0; i < pRoot->GetNodeCount(); i++) {
        CExtCustomizeCmdTreeNode* pChild = pRoot->ElementAt(i);
        if (pChild->GetCmdID(false) == nCmdID)
            return pChild;
        if (CExtCustomizeCmdTreeNode* pFound = FindNode(pChild, nCmdID))
            return pFound;
    }
    return NULL;
}

class CRibbonKeyTipFrame : public CRibbonTestFrame {
public:
    std::vector<UINT> m_commands;

    // The harness tree grown as above; bRightButtons false leaves the tab
    // row's right end empty; nExtraQatb more quick access buttons (ids from
    // 41310).
    bool CreateKeyTipHost(bool bRightButtons = true, int nExtraQatb = 0, const CRect& rc = CRect(0, 0, 1200, 400))
    {
        CExtCustomizeCmdTreeNode* pRoot = m_tree.pRoot.get();
        if (bRightButtons) {
            CExtRibbonNodeRightButtonsCollection* pRight =
                AddNode<CExtRibbonNodeRightButtonsCollection>(pRoot, (CExtCustomizeCmdTreeNode*)NULL);
            SetNodeKeyTip(AddCommand(pRight, idHelp, _T("Help")), _T("Q"));
            SetNodeKeyTip(AddCommand(pRight, idAbout, _T("About")), _T("B"));
        }
        for (int i = 0; i < nExtraQatb; i++)
            AddCommand(m_tree.pQuickAccess, 41310 + i, _T("More"));
        SetNodeKeyTip(m_tree.pFile, _T("F"));
        const std::map<UINT, LPCTSTR> keyTips = {
            {idTabHome, _T("H")}, {idTabInsert, _T("N")}, {idTabView, _T("W")}, {idPaste, _T("V")},
            {idCut, _T("X")},     {idCopy, _T("C")},      {idFormatPainter, _T("FP")}, {idBold, _T("1")},
            {idFind, _T("FD")},   {idTable, _T("T")},     {idPicture, _T("P")},  {idGroupEditing, _T("ZE")},
        };
        for (const auto& keyTip : keyTips)
            if (CExtCustomizeCmdTreeNode* pNode = FindNode(pRoot, keyTip.first))
                SetNodeKeyTip(pNode, keyTip.second);
        return CreateHost(rc);
    }

    CRibbonTestBar& Bar() { return m_wndRibbon; }
    CExtBarButton* ButtonOf(UINT nCmdID) { return Bar().GetButton(Bar().CommandToIndex(nCmdID)); }
    int CountCommands(UINT nCmdID) const
    {
        int n = 0;
        for (UINT id : m_commands)
            n += id == nCmdID ? 1 : 0;
        return n;
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID >= idPaste && nID <= idAbout) {
            if (nCode == (int)CN_UPDATE_COMMAND_UI) {
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                if (pHandlerInfo == NULL)
                    m_commands.push_back(nID);
                return TRUE;
            }
        }
        return CRibbonTestFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// A key tip on the screen: its text and its window rectangle.
struct ShownKeyTip {
    std::wstring strText;
    CRect rcWindow;
    CExtBarButton* pButton = NULL;
};

// The key-tip windows of the bar's buttons that show now, by text.
inline std::map<std::wstring, ShownKeyTip> ShownKeyTips(CExtToolControlBar& bar)
{
    std::map<std::wstring, ShownKeyTip> shown;
    for (int i = 0; i < bar.GetButtonsCount(); i++) {
        CExtBarButton* pButton = bar.GetButton(i);
        CExtPopupKeyTipWnd* pTip = pButton != NULL ? DYNAMIC_DOWNCAST(CExtPopupKeyTipWnd, pButton->GetKeyTipWnd())
                                                   : NULL;
        if (pTip == NULL || pTip->GetSafeHwnd() == NULL || !pTip->IsWindowVisible())
            continue;
        ShownKeyTip tip;
        tip.strText = (LPCTSTR)pTip->GetText();
        pTip->GetWindowRect(&tip.rcWindow);
        tip.pButton = pButton;
        shown[tip.strText] = tip;
    }
    return shown;
}

inline std::vector<std::wstring> ShownKeyTipTexts(CExtToolControlBar& bar)
{
    std::vector<std::wstring> texts;
    for (const auto& tip : ShownKeyTips(bar))
        texts.push_back(tip.first);
    return texts;
}

// Alt pressed and released alone (the key-tip key), then a moment for the
// bar to show its tips.
inline void AltAlone(DWORD dwSettle = 40)
{
    controlstest::KeyEvent(VK_MENU, false);
    controlstest::KeyEvent(VK_MENU, true);
    controlstest::PumpFor(dwSettle);
}

// A real key press and a moment for its effects.
inline void Press(WORD wVk, DWORD dwSettle = 40)
{
    controlstest::KeyPress(wVk);
    controlstest::PumpFor(dwSettle);
}

// Makes the window the active, focused foreground window.
inline void Activate(HWND hWnd)
{
    ::SetForegroundWindow(hWnd);
    ::SetActiveWindow(hWnd);
    ::SetFocus(hWnd);
    controlstest::PumpFor(60);
}

// A suite of real-input cases, each on a fresh harness frame: the pointer
// parked below it and the frame active at the start; Alt released, the bar
// out of its keyboard mode and the frame gone at the end.
class RibbonKeyTipSuite : public ::testing::Test {
public:
    static inline const CPoint kPointerRest{600, 700};
    CRibbonKeyTipFrame* m_pFrame = NULL;

    void SetUp() override
    {
        controlstest::MoveTo(kPointerRest);
        m_pFrame = new CRibbonKeyTipFrame;
        ASSERT_TRUE(m_pFrame->CreateKeyTipHost(true, 0, CRect(20, 20, 1220, 420)));
        Activate(m_pFrame->m_hWnd);
    }
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_MENU) & 0x8000)
            controlstest::KeyEvent(VK_MENU, true);
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd)) {
            Bar().LeaveHotItemMode(true);
            m_pFrame->DestroyWindow();
        }
        controlstest::PumpPending();
    }
    CRibbonTestBar& Bar() { return m_pFrame->Bar(); }
};

} // namespace ribbonharness
