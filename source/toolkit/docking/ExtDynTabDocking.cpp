// Docking a bar as a tab of another: a tabbed container is made at the
// target's place with the target as its first page, or the bar joins the
// container the target already is or belongs to.
#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtControlBar.h"
#include "ExtDynTabControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtVisibilityHandlingPause.h"


namespace {
// A CExtMiniDockFrameWnd is laid out at once, while any other frame only gets a delayed layout. A
// null or windowless frame is skipped, so callers can pass a parent frame they have not checked.
void RecalcNowOrLater(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    if (pFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        pFrame->RecalcLayout(TRUE);
    else
        pFrame->DelayRecalcLayout();
}
} // namespace

// Three cases are tried in order. A target that is a container adopts the bar, a target that is a
// page passes the call to its container, and any other docked bar is replaced by a new container
// holding both. False means the bars were not joined. True is also returned when the new container
// is already gone again after the clean-up.
bool CExtControlBar::DockAsTab(CExtControlBar* pBar, INT nTabIndex, CFrameWnd* pFrame, bool bRecalcLayout)
{
    if (pBar == NULL || pBar == this || GetSafeHwnd() == NULL || pBar->GetSafeHwnd() == NULL)
        return false;
    if (!CanTabWith(pBar) || !pBar->CanTabWith(this) || IsFixedMode() || pBar->IsFixedMode())
        return false;
    if (pFrame == NULL)
        pFrame = m_pDockSite;
    CFrameWnd* pOtherOldFrame = pBar->GetParentFrame();
    // The handle is kept next to the pointer because moving the bar out can destroy the frame it
    // came from. IsWindow is asked about the handle before the pointer is used again.
    const HWND hWndOtherOldFrame = pOtherOldFrame != NULL ? pOtherOldFrame->GetSafeHwnd() : NULL;

    // The target is a container already: the bar joins it.
    CExtDynTabControlBar* pContainer = DYNAMIC_DOWNCAST(CExtDynTabControlBar, this);
    if (pContainer != NULL) {
        CExtVisibilityHandlingPause pause({this, pBar});
        if (pBar->IsDocked() && pBar->m_pDockSite != NULL)
            pBar->m_pDockSite->DelayRecalcLayout();
        CExtDynTabControlBar* pEmptied = DYNAMIC_DOWNCAST(CExtDynTabControlBar, pBar);
        CExtDynTabWnd* pStrip = pContainer->GetTabWndIfAny();
        const int nCountBefore = pStrip != NULL ? pStrip->GetItemCount() : 0;
        pContainer->AdoptBars(pBar, nTabIndex, false);
        if (pStrip != NULL && pStrip->GetSafeHwnd() != NULL) {
            // The drop's index counts all items; the visible count is what
            // SelectVisibleTab takes.
            const int nAbsolute = nTabIndex < 0 || nTabIndex >= nCountBefore ? pStrip->GetItemCount() - 1 : nTabIndex;
            // Hidden items in front are left out of the count. If item 0 is hidden and item 1 is
            // not, absolute index 2 becomes visible index 1.
            int nVisible = 0;
            for (int i = 0; i < nAbsolute; i++)
                if ((pStrip->GetItem(i)->GetStyle() & CExtDynTabWnd::itemHidden) == 0)
                    nVisible++;
            // A hidden item has no visible index, so it is selected by its absolute one.
            if ((pStrip->GetItem(nAbsolute)->GetStyle() & CExtDynTabWnd::itemHidden) != 0)
                pStrip->SetCurSel(nAbsolute, true, false);
            else
                pContainer->SelectVisibleTab(nVisible, true, false);
        }
        pContainer->OnRepositionSingleChild(-1, -1, false);
        CFrameWnd* pParentFrame = pContainer->GetParentFrame();
        if (pParentFrame != NULL) {
            if (bRecalcLayout)
                pParentFrame->RecalcLayout(TRUE);
            else
                pParentFrame->DelayRecalcLayout();
        }
        if (pEmptied != NULL && IsLiveExtBar(pEmptied)) {
            // Every page moved over: the dropped container goes.
            if (pEmptied->m_pDockSite != NULL) {
                POSITION pos = pEmptied->m_pDockSite->m_listControlBars.Find(pEmptied);
                if (pos != NULL)
                    pEmptied->m_pDockSite->m_listControlBars.RemoveAt(pos);
            }
            CDockBar* pEmptiedDockBar = pEmptied->m_pDockBar;
            if (pEmptiedDockBar != NULL) {
                CExtDockBar* pExtDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pEmptiedDockBar);
                if (pExtDockBar != NULL && !pExtDockBar->m_bFloating)
                    pExtDockBar->RemoveControlBar(pEmptied, -1, 0, true);
                else
                    pEmptiedDockBar->CDockBar::RemoveControlBar(pEmptied, -1, 0);
            }
            // Checked again because taking the last bar out of a floating dock bar can destroy the
            // mini frame and the windows inside it.
            if (IsLiveExtBar(pEmptied))
                pEmptied->DestroyWindow();
        } else if (IsLiveExtBar(pBar)) {
            pBar->OnRepositionSingleChild(-1, -1, true);
        }
        pause.Release();
        if (bRecalcLayout) {
            CExtDockBar::RemoveEmptyRings(pFrame);
            if (hWndOtherOldFrame != NULL && ::IsWindow(hWndOtherOldFrame) && pOtherOldFrame != pFrame)
                pOtherOldFrame->RecalcLayout(TRUE);
        }
        SyncOleControlContainerFlag(pFrame);
        if (bRecalcLayout && IsLiveExtBar(pContainer))
            pContainer->OnRepositionSingleChild(-1, -1, true);
        return true;
    }

    // The target is a page: its container takes the bar.
    if (DYNAMIC_DOWNCAST(CExtDockDynTabBar, m_pDockBar) != NULL) {
        // A container dropped on one of its own pages is refused, as it would have to adopt
        // itself.
        CExtControlBar* pTabContainer = GetTabbedContainer();
        if (pTabContainer == NULL || pTabContainer == pBar)
            return false;
        return pTabContainer->DockAsTab(pBar, nTabIndex, pFrame, bRecalcLayout);
    }

    // A new container at the target's place.
    CFrameWnd* pDockSite = m_pDockSite;
    CDockBar* pFormerDockBar = m_pDockBar;
    if (pDockSite == NULL || pDockSite->GetSafeHwnd() == NULL || pFormerDockBar == NULL ||
        pFormerDockBar->GetSafeHwnd() == NULL)
        return false;
    DWORD dwStyle = (GetStyle() & ~1u) | (GetBarStyle() & CBRS_ALIGN_ANY) | CBRS_GRIPPER | CBRS_BORDER_ANY |
                    CBRS_TOOLTIPS;
    const UINT nID = (UINT)pFormerDockBar->GetDlgCtrlID();
    CExtDynTabControlBar* pNew = NULL;
    // The frame may put a container object of its own into pNew. The message is sent, not posted,
    // so the local's address stays valid while it is handled.
    pDockSite->SendMessage(g_nMsgCreateTabbedBar, (WPARAM)&pNew, 0);
    if (pNew == NULL)
        pNew = new CExtDynTabControlBar;
    pNew->m_pDockSite = pDockSite;
    bool bCreated = false;
    try {
        bCreated = pNew->Create(NULL, pDockSite, nID, dwStyle);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    if (!bCreated)
        return false; // a failed creation deleted the auto-deleting object
    CExtDockDynTabBar* pInner = pNew->GetTabDockBar();
    if (pInner == NULL) {
        pNew->DestroyWindow();
        return false;
    }
    CDockBar* pOtherOldDockBar = pBar->m_pDockBar;
    const HWND hWndOtherOldDockBar = pOtherOldDockBar != NULL ? pOtherOldDockBar->GetSafeHwnd() : NULL;

    pNew->m_pDockSite = pDockSite;
    pNew->m_pDockBar = pFormerDockBar;
    pNew->EnableDocking(CBRS_ALIGN_ANY);
    // CDockBar keeps a NULL in slot 0, so a real bar is found at 1 or higher and -1 means absent.
    // [NULL, target, NULL] becomes [NULL, pNew, NULL], which leaves the rows as they were.
    const int nPos = pFormerDockBar->FindBar(this);
    if (nPos > 0)
        pFormerDockBar->m_arrBars[nPos] = pNew;
    if (pFormerDockBar->m_bFloating)
        pFormerDockBar->m_dwStyle |= CBRS_FLOATING;
    // From here the target counts as docked inside the container, so it and the inner dock bar
    // lose the floating flag. If the place floats, the outer dock bar keeps it.
    m_pDockBar = pInner;
    pInner->m_bFloating = FALSE;
    pInner->m_dwStyle &= ~CBRS_FLOATING;
    SetBarStyle(GetBarStyle() & ~CBRS_FLOATING);

    CExtVisibilityHandlingPause pause({this, pNew, pBar});
    // Measured before the windows change parents. A target at screen (100, 260) in a dock bar
    // whose client area starts at (100, 200) puts the container at (0, 60).
    CRect rcTarget;
    GetWindowRect(&rcTarget);
    CRect rcPlace = rcTarget;
    pFormerDockBar->ScreenToClient(&rcPlace);
    pNew->SetParent(pFormerDockBar);
    SetParent(pInner);
    pInner->m_arrBars.Add(this);
    pInner->m_arrBars.Add(NULL);
    pNew->m_sizeDockedH = m_sizeDockedH;
    pNew->m_sizeDockedV = m_sizeDockedV;
    pNew->m_sizeFloated = m_sizeFloated;
    pNew->SetWindowPos(NULL, rcPlace.left, rcPlace.top, rcPlace.Width(), rcPlace.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(NULL, 0, 0, rcTarget.Width(), rcTarget.Height(), SWP_NOZORDER | SWP_NOACTIVATE);

    CExtDynTabWnd* pStrip = pNew->GetTabWndIfAny();
    // The target goes in first and becomes tab 0, then the dropped bar is appended. nTabIndex
    // plays no part in this case.
    pStrip->InsertBarTab(this, -1, false, false);
    pNew->AdoptBars(pBar, -1, false);

    pause.Release();
    // The old dock bar may have gone with its last bar, so it is looked up again by its handle.
    if (hWndOtherOldDockBar != NULL && ::IsWindow(hWndOtherOldDockBar)) {
        CExtDockBar* pOld = DYNAMIC_DOWNCAST(CExtDockBar, CWnd::FromHandlePermanent(hWndOtherOldDockBar));
        if (pOld != NULL)
            pOld->CollapseContainers();
    }
    if (CExtDockBar* pAny = DYNAMIC_DOWNCAST(CExtDockBar, pDockSite->GetControlBar(AFX_IDW_DOCKBAR_TOP))) {
        pAny->RemovePlaceHolder(this, true);
        if (IsLiveExtBar(pBar))
            pAny->RemovePlaceHolder(pBar, true);
    }
    CExtDockBar::RemoveEmptyRings(pDockSite);
    // The clean-up above can destroy the new container. The docking itself was carried out, so
    // this still counts as success.
    if (!IsLiveExtBar(pNew))
        return true;
    CSize size;
    pNew->OnRepositionSingleChild(-1, -1, false);
    if (pNew->GetTabDockBar() != NULL) {
        pNew->GetTabDockBar()->SetFullRelayout(true);
        pNew->GetTabDockBar()->LayoutPages(size, true);
    }
    pNew->SelectVisibleTab(0, true, false);
    CExtControlBar* pOuterContainer = pNew->GetContainerBar();
    if (pOuterContainer != NULL)
        pOuterContainer->OnRepositionSingleChild(-1, -1, true);

    CFrameWnd* pParentFrame = pNew->GetParentFrame();
    const bool bInMiniFrame = pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
    // A floating container is laid out even when bRecalcLayout is false, a docked one only on
    // request.
    if (bInMiniFrame || bRecalcLayout) {
        pNew->CreateCaptionButtons();
        pNew->LayoutCaptionButtons();
        RecalcNowOrLater(pParentFrame);
        if (bInMiniFrame)
            RecalcNowOrLater(pDockSite);
        if (bRecalcLayout && hWndOtherOldFrame != NULL && ::IsWindow(hWndOtherOldFrame) &&
            pOtherOldFrame != pParentFrame)
            pOtherOldFrame->RecalcLayout(TRUE);
    }
    if (bRecalcLayout && pDockSite->GetSafeHwnd() != NULL)
        pDockSite->RecalcLayout(TRUE);
    SyncOleControlContainerFlag(pDockSite);
    return true;
}
