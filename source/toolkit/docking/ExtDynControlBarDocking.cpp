// Docking a pane beside a docked pane: a container bar takes the docked
// pane's place and holds both, the new pane on the requested side with the
// requested share of the place.
#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtControlBar.h"
#include "ExtDockDynBar.h"
#include "ExtDynControlBar.h"
#include "ExtVisibilityHandlingPause.h"

bool CExtControlBar::DockBesideInContainer(CExtControlBar* pBar, UINT nSideID, INT nPercent)
{
    if (pBar == NULL || pBar == this || GetSafeHwnd() == NULL || pBar->GetSafeHwnd() == NULL || m_pDockBar == NULL ||
        m_pDockBar->GetSafeHwnd() == NULL || m_pDockSite == NULL)
        return false;
    CDockBar* pDockBar = m_pDockBar;
    CFrameWnd* pDockSite = m_pDockSite;

    // 1. The docked pane's place.
    CRect rcScreen;
    GetWindowRect(&rcScreen);
    CRect rcPlace = rcScreen;
    pDockBar->ScreenToClient(&rcPlace);

    // 2. The split.
    CRect rcAll(CPoint(0, 0), rcScreen.Size());
    CRect rcNew = rcAll, rcOld = rcAll;
    UINT nContainerID = AFX_IDW_DOCKBAR_TOP;
    bool bNewFirst = true;
    switch (nSideID) {
    case AFX_IDW_DOCKBAR_TOP:
        rcNew.bottom = rcNew.top + ::MulDiv(rcAll.Height(), nPercent, 100);
        rcOld.top = rcNew.bottom;
        nContainerID = AFX_IDW_DOCKBAR_LEFT;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        rcNew.top = rcNew.bottom - ::MulDiv(rcAll.Height(), nPercent, 100);
        rcOld.bottom = rcNew.top;
        nContainerID = AFX_IDW_DOCKBAR_LEFT;
        bNewFirst = false;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        rcNew.right = rcNew.left + ::MulDiv(rcAll.Width(), nPercent, 100);
        rcOld.left = rcNew.right;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        rcNew.left = rcNew.right - ::MulDiv(rcAll.Width(), nPercent, 100);
        rcOld.right = rcNew.left;
        bNewFirst = false;
        break;
    default: break;
    }

    // 3. The container.
    CExtDynControlBar* pContainer = new CExtDynControlBar;
    pContainer->m_sizeDockedH = m_sizeDockedH;
    pContainer->m_sizeDockedV = m_sizeDockedV;
    DWORD dwStyle = GetStyle() | (GetBarStyle() & CBRS_ALIGN_ANY);
    dwStyle &= ~(CBRS_GRIPPER | CBRS_FLOATING);
    dwStyle |= CBRS_BORDER_ANY | CBRS_TOOLTIPS;
    pContainer->m_pDockSite = pDockSite;
    bool bCreated = false;
    try {
        bCreated = pContainer->Create(NULL, pDockSite, nContainerID, dwStyle);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    if (!bCreated) {
        // A failed creation deleted the auto-deleting object already.
        return false;
    }
    CExtDockDynBar* pInner = pContainer->GetInnerDockBar();

    // 4. Dock bars and marks.
    CExtVisibilityHandlingPause pause({this, pBar, pContainer});
    pContainer->m_pDockSite = pDockSite;
    pContainer->m_pDockBar = pDockBar;
    pContainer->EnableDocking(CBRS_ALIGN_ANY);
    const int nPos = pDockBar->FindBar(this);
    if (nPos > 0)
        pDockBar->m_arrBars[nPos] = pContainer;
    CDockBar* pOldBarDockBar = pBar->m_pDockBar;
    CFrameWnd* pOldBarFrame = pBar->GetParentFrame();
    m_pDockBar = pInner;
    pInner->m_bFloating = FALSE;
    pInner->m_dwStyle &= ~CBRS_FLOATING;
    if (pDockBar->m_bFloating)
        pDockBar->m_dwStyle |= CBRS_FLOATING;
    SetBarStyle(GetBarStyle() & ~CBRS_FLOATING);
    pBar->SetBarStyle(pBar->GetBarStyle() & ~CBRS_FLOATING);

    // 5. Windows into their new parents; the new pane leaves its dock bar.
    pContainer->SetParent(pDockBar);
    SetParent(pInner);
    // Into the inner dock bar before leaving the old one: an emptied floating
    // frame goes away with its children.
    const HWND hWndOldMini = pOldBarFrame != NULL && pOldBarFrame != pDockSite ? pOldBarFrame->GetSafeHwnd() : NULL;
    pBar->SetParent(pInner);
    // A docked dock bar the new pane left may hold a container left with one
    // pane or none (a tabbed container the pane was dragged out of).
    HWND hWndOldDocked = NULL;
    if (pOldBarDockBar != NULL && pOldBarDockBar != pInner) {
        CExtDockBar* pOldExt = DYNAMIC_DOWNCAST(CExtDockBar, pOldBarDockBar);
        if (pOldExt != NULL && !pOldExt->m_bFloating) {
            pOldExt->RemoveControlBar(pBar, -1, 0, true);
            hWndOldDocked = pOldExt->m_hWnd;
        } else {
            pOldBarDockBar->CDockBar::RemoveControlBar(pBar, -1, 0);
        }
    }
    pBar->m_pDockBar = pInner;
    if (pBar->m_pDockContext != NULL)
        pBar->m_pDockContext->m_uMRUDockID = nContainerID;

    // 6. One row: the new pane first for a split on the top or left side.
    pInner->m_arrBars.RemoveAll();
    pInner->m_arrBars.Add(NULL);
    pInner->m_arrBars.Add(bNewFirst ? (void*)pBar : (void*)this);
    pInner->m_arrBars.Add(bNewFirst ? (void*)this : (void*)pBar);
    pInner->m_arrBars.Add(NULL);

    // 7. Sizes and places.
    pBar->m_sizeDockedH = pBar->m_sizeDockedV = rcNew.Size();
    m_sizeDockedH = m_sizeDockedV = rcOld.Size();
    pBar->SetWindowPos(NULL, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    SetWindowPos(NULL, rcOld.left, rcOld.top, rcOld.Width(), rcOld.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    pContainer->m_sizeFloated = rcScreen.Size();
    pContainer->SetWindowPos(NULL, rcPlace.left, rcPlace.top, rcPlace.Width(), rcPlace.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);

    // 8. Marks off; layouts.
    pause.Release();
    if (hWndOldMini != NULL && ::IsWindow(hWndOldMini)) {
        CMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, CWnd::FromHandlePermanent(hWndOldMini));
        if (pMini != NULL && pMini->m_wndDockBar.GetDockedCount() == 0)
            pMini->DestroyWindow();
    }
    if (hWndOldDocked != NULL && ::IsWindow(hWndOldDocked)) {
        if (CExtDockBar* pOld = DYNAMIC_DOWNCAST(CExtDockBar, CWnd::FromHandlePermanent(hWndOldDocked)))
            pOld->CollapseContainers();
    }
    CExtDockBar::RemoveEmptyRings(pDockSite);
    if (IsLiveExtBar(pContainer)) {
        CFrameWnd* pParentFrame = pContainer->GetParentFrame();
        if (pParentFrame != NULL) {
            pParentFrame->RecalcLayout(TRUE);
            if (IsLiveExtBar(pContainer)) {
                pContainer->OnRepositionSingleChild(-1, -1, true);
                pContainer->CreateCaptionButtons();
                pContainer->LayoutCaptionButtons();
                if (pContainer->GetInnerDockBar() != NULL && pContainer->GetInnerDockBar()->GetSafeHwnd() != NULL)
                    pContainer->GetInnerDockBar()->RecalcNestedLayout();
            }
        }
    }
    // The OLE flag's answer says nothing about the split, which is done.
    SyncOleControlContainerFlag(pDockSite);
    return true;
}
