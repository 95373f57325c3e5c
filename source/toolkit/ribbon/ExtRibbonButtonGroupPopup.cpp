// A collapsed group opens its content in a ribbon popup: a popup-hosted
// page built from a copy of the group's node, laid out at the highest
// level, under the group button.
#include "ExtRibbonButtonGroup.h"

#include <memory>

#include "ExtCustomizeArchiveObjects.h"
#include "ExtDWM.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuSite.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {

// Track flags every group popup adds to the button's ribbon track flags.
const UINT kGroupPopupTrackFlags = 0x188100;

// The group popup owns the node tree its page was built from, so the
// copy lives exactly as long as the buttons that show it; and it keeps the
// group's popup-open state for its own life. Once tracked, nothing else
// holds it: it deletes itself with its window.
class CGroupContentPopup : public CExtRibbonPopupMenuWnd {
public:
    CGroupContentPopup(HWND hWndOwnerPage, CExtRibbonButtonGroup* pGroup, CExtRibbonNode* pContent)
        : CExtRibbonPopupMenuWnd(hWndOwnerPage, pGroup, NULL), m_pContent(pContent)
    {
    }
    ~CGroupContentPopup() override
    {
        // The buttons point at the nodes: they go first.
        m_wndPage.RemoveAllButtons();
    }
    CExtRibbonNode& Content() { return *m_pContent; }
    // From now on the window's end deletes the popup; false when the
    // window is already gone (the caller deletes it).
    bool DeleteWithWindow()
    {
        if (m_hWnd == NULL || !::IsWindow(m_hWnd))
            return false;
        m_bDeleteWithWindow = true;
        return true;
    }
    BOOL DestroyWindow() override
    {
        SetSourceOpen(false);
        return CExtRibbonPopupMenuWnd::DestroyWindow();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            SetSourceOpen(false);
        const LRESULT lResult = CExtRibbonPopupMenuWnd::WindowProc(message, wParam, lParam);
        if (message == WM_CREATE && lResult != -1)
            SetSourceOpen(true);
        return lResult;
    }
    void PostNcDestroy() override
    {
        CExtRibbonPopupMenuWnd::PostNcDestroy();
        // A fading menu is deleted by the fade's end.
        if (!m_bDeleteWithWindow || GetSite().m_listFadingMenus.Find(this) != NULL)
            return;
        // Inside the menu's window procedure: it deletes the popup as it
        // unwinds.
        if (m_nWndProcDepth > 0)
            m_bDeletePending = true;
        else
            delete this;
    }

private:
    void SetSourceOpen(bool bOpen)
    {
        if (m_hWnd == NULL || !IsSourceButtonLive())
            return;
        if (CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, m_pSourceButton))
            if (pGroup->IsPopupOpen() != bOpen)
                pGroup->SetPopupOpen(bOpen);
    }
    std::unique_ptr<CExtRibbonNode> m_pContent;
    bool m_bDeleteWithWindow = false;
};

// A popup holding a copy of the group's node with the page's buttons made
// from it; null when the copy or a button cannot be made.
CGroupContentPopup* CreateContentPopup(CExtRibbonButtonGroup& group, HWND hWndOwnerPage)
{
    try {
        CExtCustomizeCmdTreeNode* pGroupNode = group.GetCmdNodeImpl(false);
        if (pGroupNode == NULL)
            return NULL;
        std::unique_ptr<CObject> pClone(ExtCustomizeCloneObject(pGroupNode));
        CExtCustomizeCmdTreeNode* pCopy = DYNAMIC_DOWNCAST(CExtCustomizeCmdTreeNode, pClone.get());
        if (pCopy == NULL)
            return NULL;
        std::unique_ptr<CExtRibbonNode> pContent(new CExtRibbonNode);
        pContent->InsertNode(NULL, pCopy);
        pClone.release();
        std::unique_ptr<CGroupContentPopup> pPopup(new CGroupContentPopup(hWndOwnerPage, &group, pContent.release()));
        if (!pPopup->Content().CreateButtons(&pPopup->m_wndPage, NULL, false) || pPopup->m_wndPage.GetButtonsCount() == 0)
            return NULL;
        return pPopup.release();
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    return NULL;
}

int FirstVisibleLeafIndex(CExtRibbonPage& page)
{
    for (int i = 0; i < page.GetButtonsCount(); i++) {
        CExtBarButton* pButton = page.GetButton(i);
        if (pButton != NULL && pButton->IsVisibleLeaf())
            return i;
    }
    return -1;
}

}  // namespace

CSize CExtRibbonButtonGroup::CalcPopupContentSize(CExtRibbonPage& page, CDC& dc)
{
    page.ApplyLevelTree(NULL, 10, false, false, false);
    // The measuring also lays the group out: a popup-hosted page does not
    // adapt its row, so its placement keeps the edges this gave the group.
    CSize size(page.CalcGroupsRowSize(dc, CPoint(0, 0), true).cx, page.GetGroupsRowHeight(NULL));
    // No skin of the toolkit keeps group captions in the popup.
    CExtRibbonPage* pOwnerPage = GetRibbonPage();
    if (pOwnerPage != NULL && (pOwnerPage->m_dwHostFlags & CExtRibbonPage::hostWholeTab) == 0)
        size.cy -= GetPageCaptionHeight();
    return size;
}

UINT CExtRibbonButtonGroup::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    CExtToolControlBar* pBar = GetBar();
    const HWND hWndBar = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
    if (GetRibbonPage() == NULL || hWndBar == NULL || !::IsWindow(hWndBar))
        return UINT(-1);
    if (pBar->IsCustomizeMode() || (IsDisabled() && !IsAbleToTrackMenuWhenDisabled()))
        return UINT(-1);
    if (GetCtrl() != NULL && GetCtrl()->GetSafeHwnd() != NULL)
        return CExtRibbonButton::OnTrackPopup(point, bSelectAny, bForKeyTip);
    if (!IsCollapsed())
        return UINT(-1);
    if (pBar->IsMenuTrackedFrom(this))
        return UINT(-1);
    const int nSelf = pBar->GetButtonIndex(this);
    CExtToolControlBar::CancelAllTracking();
    if (!::IsWindow(hWndBar))
        return UINT(-1);
    CRect rcScreen = GetRect();
    pBar->ClientToScreen(&rcScreen);
    const UINT nTrackFlags = GetRibbonPopupTrackFlags() | kGroupPopupTrackFlags;
    CExtToolControlBar::SetTrackingButton(pBar, nSelf);

    const auto fail = [this]() {
        g_pTrackedMenuButton = NULL;
        CExtToolControlBar::CancelAllTracking();
        if (IsPopupOpen())
            SetPopupOpen(false);
        return UINT(-1);
    };
    CWnd* pCmdTarget = GetCmdTargetWnd();
    const HWND hWndCmdTarget = pCmdTarget != NULL ? pCmdTarget->GetSafeHwnd() : hWndBar;
    CGroupContentPopup* pPopup = CreateContentPopup(*this, hWndBar);
    if (pPopup == NULL)
        return fail();
    if (!pPopup->CreatePopupMenu(hWndCmdTarget)) {
        delete pPopup;
        return fail();
    }
    CExtRibbonPage& inner = pPopup->m_wndPage;
    {
        CClientDC dc(pBar);
        pPopup->m_sizeChildControl = CalcPopupContentSize(inner, dc);
    }
    if (bSelectAny)
        inner.SetHotItemIndex(FirstVisibleLeafIndex(inner));

    DispatchPendingPaintMessages();
    g_pTrackedMenuButton = this;
    const bool bTracked = pPopup->TrackPopupMenu(nTrackFlags, rcScreen.left, rcScreen.bottom, &rcScreen);
    // Closed again while it opened: its window's end has run already.
    const bool bOpen = bTracked && pPopup->DeleteWithWindow();
    if (!bOpen)
        delete pPopup;
    if (!::IsWindow(hWndBar))
        return UINT(-1);
    if (!bOpen)
        return fail();
    if (pBar->IsKeyTipsModeOn()) {
        CExtToolControlBar::SetTrackingButton(pBar, -1);
        pBar->Invalidate();
        pBar->UpdateWindow();
        pBar->SetKeyTipsMode(false);
        // Opened by its key tip: the popup's key tips show at once, so the
        // next letter has something to match.
        pPopup->EnterKeyboardMode(true);
    } else if (bSelectAny) {
        pPopup->EnterKeyboardMode(false);
        inner.UpdateHotItem(true);
    } else
        CExtToolControlBar::g_bMenuTracking = true;
    return UINT(-1);
}
