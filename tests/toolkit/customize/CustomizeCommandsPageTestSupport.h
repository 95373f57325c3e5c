// The Commands page shown in a plain modeless property sheet beside a
// customized frame: the frame's site lists three categories (File, Edit
// with a pop-up node, and Mixed: a category whose nodes the list must skip
// in places), vetoes one command and may record command drags instead of
// running them.
#pragma once
#include <afxwin.h>

#include "CustomizeSiteTestSupport.h"
#include "ExtCmdIcon.h"
#include "ExtCustomizeCategory.h"
#include "ExtCustomizePageCommands.h"
#include "ExtResPS.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace customizetest {

// Offsets from kCmdFirst: commands with an icon, the vetoed command, and
// an id the profile lacks.
const UINT kVetoed = kCmdFirst + 6;
const UINT kUnknown = 0x9999;

class CPageSite : public CTestSite {
public:
    struct Drag_t {
        CExtCustomizeSite::ICustomizeDropSource* pSource;
        CExtCustomizeCmdTreeNode* pNodeInitial;
        CExtCustomizeCmdTreeNode* pNode;
        CRect rcStart;
    };
    // The command whose customizability the site fails to tell (0: none).
    UINT m_nThrowFor = 0;
    // Drags are recorded, not run, while set.
    bool m_bRecordDrags = true;
    std::vector<Drag_t> m_drags;

    void SetModeForTest(bool bOn)
    {
        if (bOn)
            m_nSiteState |= stateCustomizeMode;
        else
            m_nSiteState &= BYTE(~stateCustomizeMode);
    }
    bool IsCommandIdCustomizable(const CExtCmdItem* pCmdItem) override
    {
        if (pCmdItem != NULL && pCmdItem->m_nCmdID == kVetoed)
            return false;
        if (pCmdItem != NULL && pCmdItem->m_nCmdID == m_nThrowFor)
            throw std::runtime_error("site failed");
        return CTestSite::IsCommandIdCustomizable(pCmdItem);
    }
    bool DoDragCommand(ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                       CExtCustomizeCmdTreeNode* pNode, LPCRECT pRectStartDrag) override
    {
        if (!m_bRecordDrags)
            return CTestSite::DoDragCommand(pSource, pNodeInitial, pNode, pRectStartDrag);
        m_drags.push_back({pSource, pNodeInitial, pNode, pRectStartDrag != NULL ? CRect(*pRectStartDrag) : CRect()});
        return true;
    }
    // A category of the given nodes, made as they are (ids the profile
    // lacks included).
    CExtCustomizeCmdTreeNode* AddRawCategory(LPCTSTR strName, std::initializer_list<UINT> ids)
    {
        Category_t* pCategory = FindCategory(strName, true);
        for (UINT nCmd : ids)
            pCategory->m_pRoot->AddNode(this, NewNode(nCmd), -1);
        return pCategory->m_pRoot;
    }
};

// A square icon of one colour.
inline CExtCmdIcon SolidIcon(COLORREF color, int nSize = 16)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(color, CSize(nSize, nSize));
    return icon;
}

struct CommandsPageHost {
    CSiteTestFrame* pFrame = NULL;
    CPageSite site;
    std::unique_ptr<CExtCustomizePageCommands> pPage;
    std::unique_ptr<CExtResPS> pSheet;

    // The frame, its categories and the sheet beside it; each command has
    // the status prompt "Prompt <n>"; commands 0 to 3 have icons.
    bool Create(CExtCustomizePageCommands* pPageGiven = NULL, DWORD dwOptions = kSiteOptions)
    {
        pFrame = new CSiteTestFrame;
        if (!pFrame->CreateHost(CRect(40, 60, 620, 380)) || !site.AddCommandSet(pFrame, L"Default", true) ||
            !site.EnableCustomization(pFrame, dwOptions))
            return false;
        CExtCmdProfile* pProfile = g_CmdManager->FindProfile(pFrame->m_strProfile);
        const COLORREF colors[] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200), RGB(200, 160, 0)};
        for (UINT i = 0; i < (UINT)kCommandCount; i++) {
            CExtCmdItem* pCmdItem = pProfile->GetCommand(kCmdFirst + i);
            pCmdItem->m_sTipStatus.Format(L"Prompt %u", i);
            if (i < 4)
                pProfile->AssignCommandIcon(kCmdFirst + i, SolidIcon(colors[i]));
        }
        site.RemoveAllCategories();
        const UINT fileIds[] = {kCmdFirst, kCmdFirst + 1, kCmdFirst + 2};
        site.CategoryAppendCommands(L"File", fileIds, 3);
        const UINT editIds[] = {kCmdFirst + 3, kCmdFirst + 4};
        site.CategoryAppendCommands(L"Edit", editIds, 2);
        site.AddRawCategory(L"Mixed", {kCmdFirst + 7, kUnknown, kVetoed, kCmdFirst + 8, 0, kCmdFirst + 9});
        site.AddRawCategory(L"Unknown", {kUnknown, kUnknown + 1});
        return OpenSheet(pPageGiven);
    }
    // The sheet with the page (a new one unless given), shown beside the
    // frame without activation.
    bool OpenSheet(CExtCustomizePageCommands* pPageGiven = NULL)
    {
        pPage.reset(pPageGiven != NULL ? pPageGiven : new CExtCustomizePageCommands);
        pSheet.reset(new CExtResPS(L"Customize", pFrame));
        pSheet->AddPage(pPage.get());
        if (!pSheet->Create(pFrame, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME))
            return false;
        pSheet->SetWindowPos(NULL, 640, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        PumpPending();
        return true;
    }
    void CloseSheet()
    {
        if (pSheet && pSheet->GetSafeHwnd() != NULL)
            pSheet->DestroyWindow();
        pSheet.reset();
        pPage.reset();
        PumpPending();
    }
    void Destroy()
    {
        CloseSheet();
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd())) {
            const CString strProfile = pFrame->m_strProfile;
            pFrame->DestroyWindow();
            g_CmdManager->RemoveProfile(strProfile, true);
        }
        pFrame = NULL;
        PumpPending();
    }
    ~CommandsPageHost() { Destroy(); }

    CListBox& Categories() { return pPage->GetCategoryList(); }
    CExtCustomizeCommandListBox& Commands() { return pPage->GetCommandList(); }
    CString Description()
    {
        CString str;
        pPage->GetDescription().GetWindowText(str);
        return str;
    }
    // Chooses a row as the user does: the selection, then the list's
    // notification to the page.
    void ChooseRow(CListBox& list, int nRow)
    {
        list.SetCurSel(nRow);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), LBN_SELCHANGE), (LPARAM)list.m_hWnd);
    }
    void ChooseCategory(LPCTSTR strName) { ChooseRow(Categories(), Categories().FindStringExact(-1, strName)); }
    // The command ids of the command list's rows (0 for a separator row).
    std::vector<UINT> RowIds()
    {
        std::vector<UINT> ids;
        for (int i = 0; i < Commands().GetNodeCount(); i++)
            ids.push_back(Commands().GetNodeAt(i) != NULL ? Commands().GetNodeAt(i)->GetCmdID(false) : 0);
        return ids;
    }
};

} // namespace customizetest
