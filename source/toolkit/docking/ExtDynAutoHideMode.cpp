// Switching a bar into and out of auto-hide mode, and giving a frame its
// four auto-hide areas and its slider.
#include "AfxFrameWnd.h"

#include "ExtBarNcAreaButton.h"
#include "ExtControlBar.h"
#include "ExtDockBar.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtDynTabControlBar.h"
#include "ExtDynamicControlBar.h"
#include "ExtDockDynBar.h"

bool CExtControlBar::FrameInjectAutoHideAreas(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    // The four areas share this one slider, so it has to exist before the first of them is created
    // with its pointer.
    CExtDynAutoHideSlider* pSlider = new CExtDynAutoHideSlider;
    if (!pSlider->Create(pFrame)) {
        if (pSlider->GetSafeHwnd() == NULL)
            delete pSlider;
        return false;
    }
    const UINT ids[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
    for (UINT nID : ids) {
        CExtDynAutoHideArea* pArea = new CExtDynAutoHideArea;
        if (!pArea->Create(pFrame, pSlider, nID)) {
            if (pArea->GetSafeHwnd() == NULL)
                delete pArea;
            return false;
        }
    }
    // The layout is left to the frame's idle processing, so a true result means that the areas
    // exist, not that they have been laid out.
    pFrame->DelayRecalcLayout(TRUE);
    return true;
}

// The outermost dock bar of the side the dock bar belongs to.
static CDockBar* OutermostDockBar(CDockBar* pDockBar)
{
    CExtDockBar* pExt = DYNAMIC_DOWNCAST(CExtDockBar, pDockBar);
    // Rings are climbed outward until one has no outer ring. A plain CDockBar, or NULL, has no
    // rings and comes back unchanged.
    while (pExt != NULL && pExt->GetOuterRing() != NULL)
        pExt = pExt->GetOuterRing();
    return pExt != NULL ? pExt : pDockBar;
}

bool CExtControlBar::SetAutoHideMode(bool bOn, bool bReserved, bool bRecalcLayout, bool bNoShow)
{
    // A floating bar is refused in both directions. A fixed bar passes only when asked to leave a
    // mode it is not in, and the next test then answers true without changing anything.
    if ((IsFixedMode() && (bOn || IsAutoHideMode())) || IsFloating())
        return false;
    if (IsAutoHideMode() == bOn)
        return true;
    // A page of a tabbed container does not switch alone: the whole container switches in its
    // place, and bNoShow is forced to true when turning on.
    if (CExtControlBar* pContainer = GetTabbedContainer()) {
        if (pContainer != this) {
            pContainer->m_nRowLengthToRestore = 0;
            return pContainer->SetAutoHideMode(bOn, bReserved, bRecalcLayout, bOn ? true : bNoShow);
        }
    }
    CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar);
    CExtDynAutoHideArea* pArea = pDockBar != NULL ? pDockBar->GetAutoHideArea() : NULL;
    if (pArea == NULL || pArea->GetSafeHwnd() == NULL)
        return false;
    CFrameWnd* pFrame = m_pDockSite;
    if (bOn) {
        if (IsVisible() && pFrame != NULL) {
            pFrame->ShowControlBar(this, FALSE, TRUE);
            pFrame->DelayRecalcLayout(TRUE);
        }
        pArea->AppendBar(this, bNoShow);
        // The item to mark is looked up in the outermost ring's area, which need not be the area
        // of the bar's own dock bar.
        CExtDockBar* pOuter = DYNAMIC_DOWNCAST(CExtDockBar, OutermostDockBar(m_pDockBar));
        CExtDynAutoHideArea* pOuterArea = pOuter != NULL ? pOuter->GetAutoHideArea() : pArea;
        CExtControlBar* pItemBar = CExtDynAutoHideArea::GetItemBarOf(this);
        if (pOuterArea != NULL && pItemBar != NULL) {
            const int nIndex = pOuterArea->FindItemByData((LPARAM)pItemBar, -1, true, true);
            if (CExtTabWnd::TAB_ITEM_INFO* pItem = pOuterArea->GetItem(nIndex))
                pItem->ModifyStyle(0, CExtTabWnd::TAB_ITEM_INFO::styleGroupActive);
        }
    } else {
        if (pFrame != NULL)
            pFrame->DelayRecalcLayout(TRUE);
        // The pages are collected before RemoveBar so that the loop below does not depend on what
        // that call leaves of the tab strip; each pointer is tested again before use.
        CArray<CExtControlBar*, CExtControlBar*> arrPages;
        if (CExtDynTabControlBar* pTabbed = DYNAMIC_DOWNCAST(CExtDynTabControlBar, this))
            if (CExtDynTabWnd* pStrip = pTabbed->GetTabWndIfAny())
                for (int i = 0; i < pStrip->GetItemCount(); i++)
                    if (CExtControlBar* pPage = pStrip->GetBarAt(i, true))
                        arrPages.Add(pPage);
        pArea->RemoveBar(this, bNoShow);
        // WM_CANCELMODE makes the slider slide in without animation, unless it is already
        // animating or being resized.
        if (bNoShow && pArea->GetSlider() != NULL && pArea->GetSlider()->GetSafeHwnd() != NULL)
            pArea->GetSlider()->SendMessage(WM_CANCELMODE);
        for (INT_PTR i = 0; i < arrPages.GetSize(); i++) {
            CExtControlBar* pPage = arrPages[i];
            if (!IsLiveExtBar(pPage))
                continue;
            if (bNoShow && pFrame != NULL && pPage->IsVisible())
                pFrame->ShowControlBar(pPage, FALSE, TRUE);
            if (CExtDynamicControlBar* pDynamic = DYNAMIC_DOWNCAST(CExtDynamicControlBar, pPage))
                pDynamic->ChangeState(1, !bNoShow);
        }
    }
    m_nCaptionState = BYTE(bOn ? (m_nCaptionState | captionAutoHidden) : (m_nCaptionState & ~captionAutoHidden));
    SyncOleControlContainerFlag(pFrame);
    if (bRecalcLayout && pFrame != NULL && pFrame->GetSafeHwnd() != NULL) {
        // The visibility handler must see the bar as docked, and must not
        // start a layout of its own.
        m_nCaptionState &= BYTE(~captionAutoHidden);
        // MFC's RecalcLayout does nothing while m_bInRecalcLayout is set, which drops a layout
        // requested by the handler. The old value is put back instead of FALSE, so a call from
        // inside a running layout stays marked as such.
        const BOOL bWasInLayout = pFrame->m_bInRecalcLayout;
        pFrame->m_bInRecalcLayout = TRUE;
        OnVisibilityChanged();
        pFrame->m_bInRecalcLayout = bWasInLayout;
        // The flag returns before the real layout below, which has to see the bar in its new mode.
        if (bOn)
            m_nCaptionState |= captionAutoHidden;
        pFrame->RecalcLayout(TRUE);
        if (!IsAutoHideMode() && GetSafeHwnd() != NULL) {
            LayoutCaptionButtons();
            PostMessage(WM_NCPAINT);
            PostMessage(WM_TIMER, 4101);
        }
        MSG msg;
        // Windows keeps reporting WM_PAINT until the window's update region is validated, so this
        // loop ends once each waiting window of the thread has painted itself.
        while (::PeekMessageW(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    return true;
}
