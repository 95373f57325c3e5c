// The ribbon harness frame: a shown top-level toolkit frame carrying a
// ribbon bar built from BuildRibbonTestTree(). The bar logs its gallery
// notifications and the file-menu foot buttons invoked (and swallows the
// latter, so that Exit does not close the harness). Make it with new and
// end it with DestroyWindow (the frame deletes itself).
#pragma once
#include <afxwin.h>

#include "ExtCmdManager.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonGalleryWnd.h"
#include "RibbonTestTree.h"
#include "controls/WindowTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace ribbonharness {

const UINT kRibbonBarId = AFX_IDW_CONTROLBAR_FIRST + 60;
const wchar_t kRibbonProfileName[] = L"RibbonTestProfile";

// One logged call of the bar: the operation's name, whether it came with a
// gallery popup, and the command id of the gallery button (0 without one)
// or of the file-menu button (0x400000 Options, 0x800000 Exit).
struct RibbonBarLogEntry {
    std::string strOperation;
    bool bPopup = false;
    UINT nId = 0;
};

// Fills a gallery with one list-view group, "Styles", of nRows rows
// ("Style 0", "Style 1", ...).
inline void FillStyleRows(CExtRibbonGalleryWnd& wndGallery, int nRows)
{
    CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pGroup = wndGallery.InsertItem(NULL, L"Styles", NULL, -1, false);
    pGroup->ModifyState(CExtToolBoxWnd::itemListView, 0);
    for (int i = 0; i < nRows; i++)
        wndGallery.InsertItem(pGroup, (L"Style " + std::to_wstring(i)).c_str(), NULL, -1, false);
    wndGallery.ExpandAllGroups(2, false, false);
    wndGallery.UpdateToolBox(true, false);
}

class CRibbonTestBar : public CExtRibbonBar {
public:
    std::vector<RibbonBarLogEntry> m_log;
    // A gallery item invocation throws this text when set (no exception
    // may cross a window procedure, hook or timer of the ribbon).
    bool m_bThrowOnItemInvoke = false;
    // When set, fills each gallery once its window is made (as an
    // application does on OnGalleryInitContent).
    std::function<void(CExtRibbonGalleryWnd&)> m_fillGallery;
    // The texts every field's drop-down list shows (the bar's site fills
    // them in), and the texts chosen from such a list, in order.
    std::vector<CString> m_fieldListItems;
    std::vector<CString> m_chosenFieldTexts;

    bool OnTextFieldListBoxInit(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                CListBox& wndListBox) override
    {
        if (m_fieldListItems.empty())
            return CExtRibbonBar::OnTextFieldListBoxInit(pButton, pNode, wndListBox);
        for (const CString& strItem : m_fieldListItems)
            wndListBox.AddString(strItem);
        return true;
    }
    bool OnTextFieldListBoxSelEndOK(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                    CListBox& wndListBox) override
    {
        const int nSel = wndListBox.GetSafeHwnd() != NULL ? wndListBox.GetCurSel() : -1;
        CString strText;
        if (nSel >= 0)
            wndListBox.GetText(nSel, strText);
        m_chosenFieldTexts.push_back(strText);
        return CExtRibbonBar::OnTextFieldListBoxSelEndOK(pButton, pNode, wndListBox);
    }

    int CountLogged(const std::string& strOperation) const
    {
        int n = 0;
        for (const RibbonBarLogEntry& entry : m_log)
            n += entry.strOperation == strOperation ? 1 : 0;
        return n;
    }

    void OnGalleryInitContent(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                              CExtRibbonButtonGallery* pButton) override
    {
        Log("OnGalleryInitContent", pPopup, pButton);
        if (m_fillGallery)
            m_fillGallery(wndGallery);
        CExtRibbonBar::OnGalleryInitContent(wndGallery, pPopup, pButton);
    }
    void OnGalleryItemInvoke(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                             CExtRibbonButtonGallery* pButton, GalleryItem* pItem) override
    {
        Log("OnGalleryItemInvoke", pPopup, pButton);
        if (m_bThrowOnItemInvoke)
            throw std::string("item invocation failed");
        CExtRibbonBar::OnGalleryItemInvoke(wndGallery, pPopup, pButton, pItem);
    }
    void OnGalleryItemInserted(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                               CExtRibbonButtonGallery* pButton, GalleryItem* pItem) override
    {
        Log("OnGalleryItemInserted", pPopup, pButton);
        CExtRibbonBar::OnGalleryItemInserted(wndGallery, pPopup, pButton, pItem);
    }
    void OnGalleryItemRemoved(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                              CExtRibbonButtonGallery* pButton, GalleryItem* pItem) override
    {
        Log("OnGalleryItemRemoved", pPopup, pButton);
        CExtRibbonBar::OnGalleryItemRemoved(wndGallery, pPopup, pButton, pItem);
    }
    void OnGalleryGroupActivated(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                 CExtRibbonButtonGallery* pButton, GalleryItem* pOld, GalleryItem* pNew) override
    {
        Log("OnGalleryGroupActivated", pPopup, pButton);
        CExtRibbonBar::OnGalleryGroupActivated(wndGallery, pPopup, pButton, pOld, pNew);
    }
    void OnGalleryItemSelected(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                               CExtRibbonButtonGallery* pButton, GalleryItem* pOld, GalleryItem* pNew) override
    {
        Log("OnGalleryItemSelected", pPopup, pButton);
        CExtRibbonBar::OnGalleryItemSelected(wndGallery, pPopup, pButton, pOld, pNew);
    }
    void OnGalleryItemHover(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                            CExtRibbonButtonGallery* pButton, GalleryItem* pOldHot, GalleryItem* pNewHot) override
    {
        Log("OnGalleryItemHover", pPopup, pButton);
        CExtRibbonBar::OnGalleryItemHover(wndGallery, pPopup, pButton, pOldHot, pNewHot);
    }
    void OnFileMenuButtonInvocation(FileMenuButtonRecord* pRecord) override
    {
        RibbonBarLogEntry entry;
        entry.strOperation = "OnFileMenuButtonInvocation";
        entry.nId = pRecord != NULL ? pRecord->m_dwButton : 0;
        m_log.push_back(entry);
    }

private:
    void Log(const char* strOperation, CExtRibbonGalleryPopupMenuWnd* pPopup, CExtRibbonButtonGallery* pButton)
    {
        RibbonBarLogEntry entry;
        entry.strOperation = strOperation;
        entry.bPopup = pPopup != NULL;
        entry.nId = pButton != NULL ? pButton->GetCmdID(false) : 0;
        m_log.push_back(entry);
    }
};

// The tree is declared before the bar: the bar's buttons refer to its
// nodes and go first.
class CRibbonTestFrame : public CFrameWnd {
public:
    RibbonTestTree m_tree = BuildRibbonTestTree();
    CRibbonTestBar m_wndRibbon;
    HWND m_hWndProfile = NULL;

    // A shown popup frame (no caption) with a command profile and the
    // ribbon bar at the top built from the harness tree.
    bool CreateHost(const CRect& rcScreen = CRect(0, 0, 1200, 400))
    {
        if (!Create(NULL, L"Ribbon Test", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rcScreen))
            return false;
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager == NULL || !pManager->AddProfile(kRibbonProfileName, m_hWnd))
            return false;
        m_hWndProfile = m_hWnd;
        if (!m_wndRibbon.Create(L"Ribbon", this, kRibbonBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP))
            return false;
        if (!m_wndRibbon.SetButtonsFromNode(m_tree.pRoot.get()))
            return false;
        ShowWindow(SW_SHOWNA);
        RecalcLayout();
        UpdateWindow();
        controlstest::PumpPending();
        return true;
    }

    // A real resize of the frame to the width (height kept), pumped until
    // the layout has run.
    void SetWidth(int cx)
    {
        CRect rc;
        GetWindowRect(&rc);
        SetWindowPos(NULL, 0, 0, cx, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RecalcLayout();
        controlstest::PumpPending();
    }

protected:
    void PostNcDestroy() override
    {
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager != NULL && m_hWndProfile != NULL)
            pManager->RemoveProfileWindow(m_hWndProfile, true);
        CFrameWnd::PostNcDestroy();
    }
};

} // namespace ribbonharness
