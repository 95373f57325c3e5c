// The file button's painting and its file menu: a gallery popup filled
// from the ribbon bar's file node under the button, with the node's sizes
// and the two foot buttons' key tips.
#include "ExtRibbonButton.h"

#include "ExtNcFrameImpl.h"
#include "ExtPaintManager.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonNodes.h"

// Opens the file menu as a gallery popup and paints the button. OnTrackPopup first turns down
// states in which no menu may open, then ends other tracking, fills a popup from the bar's file
// node, gives it the node's sizes and key tips and tracks it. The static tracking state must match
// the outcome on the way out. UINT(-1) is returned on every path, so the result does not tell
// whether a menu opened. PaintCompound offers the painting to the ribbon bar first and falls back
// to the bar button's.
UINT CExtRibbonButtonFile::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    (void)bForKeyTip;
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, GetBar());
    // The qualified call asks the tool bar's own customize mode and bypasses an override in a
    // derived bar.
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->CExtToolControlBar::IsCustomizeMode())
        return UINT(-1);
    if (IsDisabled() && !IsAbleToTrackMenuWhenDisabled())
        return UINT(-1);
    if (!ResolvePoint(point))
        return UINT(-1);
    CExtRibbonNodeFile* pNode = pBar->GetFileNode();
    if (pNode == NULL || !IsAbleToTrackMenu(false) || CExtToolControlBar::g_bMenuTracking)
        return UINT(-1);
    // Cancelling other tracking can run code that destroys the bar, so the handle is kept aside
    // and tested before pBar is used again.
    const HWND hWndBar = pBar->GetSafeHwnd();
    CExtToolControlBar::CancelAllTracking();
    CExtToolControlBar::g_bMenuTracking = false;
    if (!::IsWindow(hWndBar))
        return UINT(-1);
    CRect rcScreen = GetRect();
    pBar->ClientToScreen(&rcScreen);
    CPoint ptScreen = point;
    pBar->ClientToScreen(&ptScreen);
    CExtToolControlBar::SetTrackingButton(pBar, pBar->GetButtonIndex(this));

    CExtRibbonGalleryPopupMenuWnd* pPopup = new CExtRibbonGalleryPopupMenuWnd(hWndBar, this);
    // The file menu's gallery stands beside its items, which have the
    // keyboard first.
    pPopup->m_nGalleryPopupFlags = BYTE((pPopup->m_nGalleryPopupFlags | CExtRibbonGalleryPopupMenuWnd::flagFileMenuLayout) &
                                        ~CExtRibbonGalleryPopupMenuWnd::flagGalleryHasKeyboard);
    CWnd* pTarget = GetCmdTargetWnd();
    const HWND hWndTarget = pTarget != NULL ? pTarget->GetSafeHwnd() : hWndBar;
    if (!pPopup->CreatePopupMenu(hWndTarget) || !pPopup->LoadFromCmdTreeNode(hWndTarget, pNode, true)) {
        // The popup has not been tracked yet and still belongs to this method, so it is deleted
        // here and the tracking button set above is taken back.
        delete pPopup;
        CExtToolControlBar::SetTrackingButton(NULL, -1);
        CExtToolControlBar::CancelAllTracking();
        return UINT(-1);
    }
    pPopup->m_sizeChildControl = pNode->m_sizePopup;
    pPopup->m_sizeChildControlMin = pNode->m_sizePopupMin;
    pPopup->m_sizeChildControlMax = pNode->m_sizePopupMax;
    // The limits are applied only after all three sizes have been copied from the node.
    pPopup->ApplyControlSizeLimits();
    // The first key tip goes to the foot button selected by true, the second to the one selected
    // by false.
    for (int i = 0; i < 2; i++)
        pPopup->SetRibbonFileMenuButtonKeyTip(i == 0, pNode->m_keyTipFileMenu[i].GetText());
    pPopup->m_wndGallery.m_pOwnerButton = this;
    // In a skinned frame's caption the menu covers the lower part of the
    // button the skin draws there.
    if (pBar->m_pNcFrameImpl != NULL && pBar->m_pNcFrameImpl->IsSkinningActive() && pBar->IsInFrameCaption())
        rcScreen.bottom -= g_PaintManagerHolder->GetRibbonFileButtonHeight(this);
    DispatchPendingPaintMessages();
    // Set before tracking starts and taken back below if the popup could not be tracked.
    g_pTrackedMenuButton = this;

    UINT nTrackFlags = GetRibbonPopupTrackFlags() | pNode->m_dwPopupTrackFlags | 0x108900;
    if (bSelectAny)
        nTrackFlags |= 0x40;
    pPopup->m_hWndNotifyMenuClosed = hWndBar;
    const bool bTracked = pPopup->TrackPopupMenu(nTrackFlags, ptScreen.x, ptScreen.y, &rcScreen, pBar,
                                                 &CExtToolControlBar::OnPaintCombinedArea, NULL, true);
    // The bar's window may be gone after tracking, and this button with it, so neither is touched
    // from here on.
    if (!::IsWindow(hWndBar))
        return UINT(-1);
    if (bTracked) {
        CExtToolControlBar::g_bMenuTracking = true;
    } else {
        g_pTrackedMenuButton = NULL;
        CExtToolControlBar::CancelAllTracking();
    }
    return UINT(-1);
}

void CExtRibbonButtonFile::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel)
{
    if (!BeginRibbonPaint(dc, bPaintParents))
        return;
    if (!IsVisible() || (GetStyle() & styleHidden) != 0)
        return;
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, GetBar());
    // When the bar has drawn the button in the caption, the bar button painting and the children
    // are skipped.
    if (pBar != NULL && pBar->PaintFileButtonInCaption(dc))
        return;
    CExtBarButton::PaintCompound(dc, false, false, false);
    if (bPaintChildren)
        PaintChildren(dc, bChildrenOneLevel);
}
