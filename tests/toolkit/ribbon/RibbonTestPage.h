// A ribbon page for layout tests. It logs the layout calls it makes of its
// own virtual operations (top-level ApplyGroupLevel and ApplyLevelStep,
// CalcGroupsRowSize with the measured width, PlaceGroups), makes plain
// ribbon buttons for command nodes as the ribbon's site does, and can hold
// its layout back while a test resizes it. RibbonTestPageHost shows one in
// a top-level window of its own.
#pragma once
#include <afxwin.h>

#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "controls/WindowTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace ribbonharness {

class CRibbonTestPage : public CExtRibbonPage {
public:
    std::vector<std::string> m_log;
    // While set, RecalcButtonsLayout does nothing (a test resizes the page
    // without the layout the resize would run).
    bool m_bHoldLayout = false;

    // The text of a button's command node (the name the log uses).
    static std::string NameOf(CExtBarButton* pButton)
    {
        CExtCustomizeCmdTreeNode* pNode = pButton != NULL ? pButton->GetCmdNode() : NULL;
        if (pNode == NULL)
            return "?";
        const CString strText = pNode->GetTextInToolbar(NULL, true);
        std::string strName;
        for (int i = 0; i < strText.GetLength(); i++)
            strName += (char)strText[i];
        return strName;
    }
    void ClearLog() { m_log.clear(); }

    CExtBarButton* CreateBarButtonForNode(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNodeInitial,
                                          CExtCustomizeCmdTreeNode* pNodeActive) override
    {
        if (!pNodeActive->IsKindOf(RUNTIME_CLASS(CExtRibbonNode)))
            return CExtRibbonPage::CreateBarButtonForNode(pBar, pNodeInitial, pNodeActive);
        CExtRibbonButton* pButton = new CExtRibbonButton(pBar, pNodeActive->GetCmdID(false));
        pButton->SetCmdNodeInitial(pNodeInitial);
        pButton->SetCmdNodeActive(pNodeActive);
        if ((pNodeActive->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagHidden) != 0)
            pButton->ModifyStyle(CExtBarButton::styleHidden);
        return pButton;
    }
    void RecalcButtonsLayout() override
    {
        if (!m_bHoldLayout)
            CExtRibbonPage::RecalcButtonsLayout();
    }
    int ApplyGroupLevel(CExtBarButton* pButton, int nLevel, bool bAllowCollapse) override
    {
        const int nChanges = CExtRibbonPage::ApplyGroupLevel(pButton, nLevel, bAllowCollapse);
        if (pButton != NULL && pButton->GetParentButtonImpl() == NULL)
            Log(NameOf(pButton) + " " + std::to_string(nLevel) + (bAllowCollapse ? " c" : "") + " =" +
                std::to_string(nChanges));
        return nChanges;
    }
    int ApplyLevelStep(CExtBarButton* pParent, int nLevel, int nMaxCount, bool bRaise, bool bCollapse) override
    {
        const int nChanged = CExtRibbonPage::ApplyLevelStep(pParent, nLevel, nMaxCount, bRaise, bCollapse);
        if (pParent == NULL)
            Log("step " + std::to_string(nLevel) + (bRaise ? " r" : "") + (bCollapse ? " c" : "") + " =" +
                std::to_string(nChanged));
        return nChanged;
    }
    CSize CalcGroupsRowSize(CDC& dc, CPoint ptOrigin, bool bPlace, int* pnCount = NULL) override
    {
        const CSize size = CExtRibbonPage::CalcGroupsRowSize(dc, ptOrigin, bPlace, pnCount);
        Log("measure " + std::to_string(size.cx));
        return size;
    }
    void PlaceGroups(CDC& dc, const CRect& rcGroups) override
    {
        Log("place");
        CExtRibbonPage::PlaceGroups(dc, rcGroups);
    }

private:
    void Log(const std::string& strEntry) { m_log.push_back(strEntry); }
};

// A shown top-level window at (40, 40) whose client area is a test page of
// the given size, the page laid out outside any frame.
class RibbonTestPageHost {
public:
    CWnd m_host;
    CRibbonTestPage m_page;

    bool Create(int cx, int cy = 120)
    {
        if (!m_host.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"ribbon page host",
                             WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, cx, cy, NULL, NULL))
            return false;
        m_page.m_nOptions |= CExtControlBar::optionOutsideFrame;
        if (!m_page.Create(NULL, &m_host, 0xE810, WS_CHILD | WS_VISIBLE | 0x2034))
            return false;
        m_page.MoveWindow(0, 0, cx, cy);
        controlstest::PumpPending();
        return true;
    }
    ~RibbonTestPageHost()
    {
        if (m_page.GetSafeHwnd() != NULL)
            m_page.DestroyWindow();
        if (m_host.GetSafeHwnd() != NULL)
            m_host.DestroyWindow();
    }
    // The buttons of each child node of the root, then a layout from a
    // reset cache.
    bool Build(CExtRibbonNode& root)
    {
        for (int i = 0; i < root.GetNodeCount(); i++) {
            CExtRibbonNode* pChild = DYNAMIC_DOWNCAST(CExtRibbonNode, root.ElementAt(i));
            if (pChild == NULL || !pChild->CreateButtons(&m_page, NULL, true))
                return false;
        }
        m_page.RecalcLevelRange();
        m_page.InvalidateGroupLayout();
        return true;
    }
    // Resizes the host and the page; with bHold the page's layout does not
    // run and its reset stays undone (as if only the width had changed).
    void SetWidth(int cx, bool bHold = false)
    {
        CRect rc;
        m_page.GetClientRect(&rc);
        m_page.m_bHoldLayout = bHold;
        m_host.SetWindowPos(NULL, 0, 0, cx, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_page.MoveWindow(0, 0, cx, rc.Height());
        m_page.m_bHoldLayout = false;
        if (bHold)
            m_page.SetResetPending(false);
        controlstest::PumpPending();
    }
    // The page's top-level group and its button by command id.
    CExtBarButton* Button(UINT nCmdId)
    {
        for (int i = 0; i < m_page.GetButtonsCount(); i++) {
            if (m_page.GetButton(i)->GetCmdID(false) == nCmdId)
                return m_page.GetButton(i);
        }
        return NULL;
    }
};

} // namespace ribbonharness
