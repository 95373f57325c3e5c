// What the ribbon page answers the toolbar and the menu bar it is built
// on: no borders or gripper, keyboard moves among small buttons, hover
// inside popups, and the MDI child's buttons among its right-side buttons.
#include "ExtRibbonPage.h"

#include "AfxFrameWnd.h"
#include "ExtBarMdiRightButton.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPopupBaseWnd.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonGroup.h"

namespace {

// SetWindowPos flags of a floating frame's refresh: frame changed, nothing
// moved, sized or activated.
const UINT kFrameChangedRefresh = 0x237;

} // namespace

// The four borders and the gripper are all set to zero, so the bar code this page is built on
// reserves no strip around it. This agrees with WM_NCCALCSIZE in WindowProc, which leaves the
// whole window as client area.
bool CExtRibbonPage::CalcBorders()
{
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 0;
    m_cyBottomBorder = 0;
    m_sizeGripper = CSize(0, 0);
    m_rcGripper.SetRectEmpty();
    return true;
}

// The key itself plays no part. A ribbon button of size 0 or 1 counts as in line; one of size 2
// counts only when its parent button is a tool group. A null candidate gives false.
bool CExtRibbonPage::IsKeyNavigationInLine(CExtBarButton* pCandidate, int nVirtualKey) const
{
    (void)nVirtualKey;
    if (pCandidate == NULL)
        return false;
    if (pCandidate->IsKindOf(RUNTIME_CLASS(CExtRibbonButton)) && pCandidate->GetRibbonSize() < 2)
        return true;
    CExtBarButton* pParent = pCandidate->GetParentButton();
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonToolGroup));
}

// A button index of 0 or more in m_nTrackingButtonIndex means this page is tracking a button
// itself, so hover is refused. The permanent handle map is used because a temporary CWnd would not
// carry the parent's real class for the IsKindOf test.
bool CExtRibbonPage::OnQueryHoverWhileMenuTracking() const
{
    if (GetSafeHwnd() == NULL || m_nTrackingButtonIndex >= 0)
        return false;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtPopupBaseWnd));
}

// False comes back only when the last right-side button is not the MDI one. A page without an MDI
// frame has nothing to update and still returns true.
bool CExtRibbonPage::UpdateMdiDocButtons(bool bRecalcLayout)
{
    CFrameWnd* pFrame = GetSafeHwnd() != NULL ? GetDockingFrame() : NULL;
    if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        if (bRecalcLayout && pFrame != NULL)
            pFrame->RecalcLayout();
        return true;
    }
    const int nRightCount = GetRightButtonCount();
    CExtBarMdiRightButton* pButton =
        nRightCount > 0 ? DYNAMIC_DOWNCAST(CExtBarMdiRightButton, GetRightButton(nRightCount - 1)) : NULL;
    if (pButton == NULL)
        return false;
    int nMaximized = 0;
    const HWND hWndChild = GetActiveMdiChild(nMaximized);
    if (hWndChild != NULL && nMaximized != 0) {
        pButton->ModifyStyle(0, CExtBarButton::styleHidden);
        pButton->SetVisible(true);
    } else {
        pButton->ModifyStyle(CExtBarButton::styleHidden, 0);
        pButton->SetVisible(false);
    }
    // The child is handed over in both branches, so the button also learns of a child that is not
    // maximized, or of none.
    pButton->SetMdiChildWnd(hWndChild);
    if (bRecalcLayout)
        pFrame->RecalcLayout();
    return true;
}

// Without a window there is nothing to lay out, and that counts as success. Otherwise the MDI
// state is brought up to date first, because its outcome decides whether the layout must run.
bool CExtRibbonPage::UpdateMenuBarImpl(bool bRecalcLayout)
{
    if (GetSafeHwnd() == NULL)
        return true;
    if (IsMdiSupportEnabled()) {
        CFrameWnd* pFrame = GetDockingFrame();
        if (pFrame == NULL || !IsOleInPlaceActive(pFrame)) {
            // False keeps UpdateMdiDocButtons from laying out the frame, as the single
            // RecalcLayout below does it. Its true result forces that layout even when the caller
            // asked for none.
            if (UpdateMdiDocButtons(false))
                bRecalcLayout = true;
        }
        OnActiveMdiChildChanged();
    }
    if (!bRecalcLayout)
        return true;
    Invalidate();
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL)
        pParentFrame->RecalcLayout();
    UpdateWindow();
    if (m_pDockSite != NULL && pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        pParentFrame->SetWindowPos(NULL, 0, 0, 0, 0, kFrameChangedRefresh);
    return true;
}
