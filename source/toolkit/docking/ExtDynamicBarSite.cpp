// The toolkit's side of the dynamic bar site: finding the site of a window,
// its document container and MDI client, its lists of bars, and taking a
// bar out of everything when it goes.
#include "AfxFrameWnd.h"
#include "AfxMDI.h"
#include "AfxMiniFrame.h"

#include "ExtControlBar.h"
#include "ExtDockBar.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtDynamicControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtTabPageContainerWnd.h"

// The site comes back through the local whose address travels in WPARAM, so the message must be
// sent, not posted. A window that does not answer leaves the null, which callers read as no site
// here.
static CExtDynamicBarSite* AskForSite(HWND hWnd)
{
    CExtDynamicBarSite* pSite = NULL;
    ::SendMessageW(hWnd, CExtDynamicBarSite::g_nMsgFindDynamicBarSite, (WPARAM)&pSite, 0);
    return pSite;
}

CExtDynamicBarSite* CExtDynamicBarSite::FindBarSite(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    return FindBarSiteByHwnd(pWnd->m_hWnd);
}

// Tries the frame MFC's own relations point to, then falls back to asking the window and each of
// its parents in turn.
CExtDynamicBarSite* CExtDynamicBarSite::FindBarSiteByHwnd(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return NULL;
    // Looks only in the permanent handle map, so no temporary wrapper is made; a handle without a
    // permanent wrapper goes straight to the parent walk below.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
        CWnd* pCandidate = NULL;
        // A dynamic bar that knows its dock site uses it directly, since the parent frame of a
        // floating bar is the mini frame around it.
        if (pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            pCandidate = pWnd;
        else if (pWnd->IsKindOf(RUNTIME_CLASS(CExtDynamicControlBar)) &&
                 static_cast<CExtDynamicControlBar*>(pWnd)->m_pDockSite != NULL)
            pCandidate = static_cast<CExtDynamicControlBar*>(pWnd)->m_pDockSite;
        else
            pCandidate = pWnd->GetParentFrame();
        if (pCandidate != NULL && pCandidate->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
            pCandidate = pCandidate->GetParentFrame();
        if (pCandidate != NULL && pCandidate->GetSafeHwnd() != NULL)
            if (CExtDynamicBarSite* pSite = AskForSite(pCandidate->m_hWnd))
                return pSite;
    }
    // ::GetParent gives the owner for a popup window, so the walk also climbs from a popup to the
    // frame that owns it. The handle itself is asked first.
    for (HWND h = hWnd; h != NULL; h = ::GetParent(h))
        if (CExtDynamicBarSite* pSite = AskForSite(h))
            return pSite;
    return NULL;
}

CExtTabPageContainerWnd* CExtDynamicBarSite::GetTabPageContainer()
{
    // An undecided mode is queried first and the member read afterwards, so a query that fills it
    // in takes effect in the same call.
    if (m_nDocumentMode == modeUndecided)
        OnQueryDocumentMode();
    return m_pTabPageContainer;
}

HWND CExtDynamicBarSite::GetMdiClient()
{
    if (m_nDocumentMode == modeUndecided)
        OnQueryDocumentMode();
    return m_hWndMdiClient;
}

// Returns the active child's handle. The handle can be valid while ppChild stays null, when the
// child has no permanent CMDIChildWnd wrapper, so callers must test the two separately.
HWND CExtDynamicBarSite::GetActiveMdiChild(bool* pbMaximized, CMDIChildWnd** ppChild)
{
    // Both outputs are reset before any test, so every early return leaves false and null behind.
    if (pbMaximized != NULL)
        *pbMaximized = false;
    if (ppChild != NULL)
        *ppChild = NULL;
    HWND hWndClient = GetMdiClient();
    if (hWndClient == NULL || !::IsWindow(hWndClient))
        return NULL;
    BOOL bMaximized = FALSE;
    HWND hWndChild = (HWND)::SendMessageW(hWndClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized);
    if (hWndChild == NULL)
        return NULL;
    if (pbMaximized != NULL)
        *pbMaximized = bMaximized != FALSE;
    CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWndChild));
    if (pChild == NULL)
        return hWndChild;
    // MFC marks a child pseudo-inactive when Windows calls it active but MFC does not. A hidden
    // one counts as no active child, and the maximized answer given above is taken back.
    if (pChild->m_bPseudoInactive && (pChild->GetStyle() & WS_VISIBLE) == 0) {
        if (pbMaximized != NULL)
            *pbMaximized = false;
        return NULL;
    }
    if (ppChild != NULL)
        *ppChild = pChild;
    return hWndChild;
}

// The map answers membership and the list keeps the order, so the two must change together. A bar
// already held is ignored, which keeps it on the list once. The document list is separate and not
// touched here.
void CExtDynamicBarSite::AddBar(CExtDynamicControlBar* pBar)
{
    if (pBar == NULL || HoldsBar(pBar))
        return;
    m_mapBars.SetAt(pBar, pBar);
    m_listBars.AddTail(pBar);
    pBar->m_pSite = this;
}

bool CExtDynamicBarSite::HoldsBar(CExtDynamicControlBar* pBar) const
{
    void* pValue = NULL;
    return pBar != NULL && m_mapBars.Lookup(pBar, pValue);
}

bool CExtDynamicBarSite::IsOnDocumentList(CExtDynamicControlBar* pBar) const
{
    return m_listDocuments.Find(pBar) != NULL;
}

void CExtDynamicBarSite::AddToDocumentList(CExtDynamicControlBar* pBar)
{
    if (pBar != NULL && !IsOnDocumentList(pBar))
        m_listDocuments.AddTail(pBar);
}

// A bar that is not on the list is no error: leaving document mode and the destruction of the MDI
// child frame can both remove the same bar.
void CExtDynamicBarSite::RemoveFromDocumentList(CExtDynamicControlBar* pBar)
{
    if (POSITION pos = m_listDocuments.Find(pBar))
        m_listDocuments.RemoveAt(pos);
}

// GetNext moves pos on before the bar is returned, so the caller may take the returned bar off the
// list and continue. With both switches false the walk runs to the end and gives null.
CExtDynamicControlBar* CExtDynamicBarSite::EnumBars(POSITION& pos, bool bFlagged, bool bUnflagged)
{
    while (pos != NULL) {
        CExtDynamicControlBar* pBar = (CExtDynamicControlBar*)m_listBars.GetNext(pos);
        const bool bFlag = (pBar->m_nDynFlags & CExtDynamicControlBar::flagSite) != 0;
        if ((bFlag && bFlagged) || (!bFlag && bUnflagged))
            return pBar;
    }
    return NULL;
}

CExtDynamicControlBar* CExtDynamicBarSite::FindBarByHelperWindow(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    POSITION pos = m_listBars.GetHeadPosition();
    // GetHelperWindow may store a bar's first child as its content, so this search can fill that
    // cache.
    while (CExtDynamicControlBar* pBar = EnumBars(pos, true, true))
        if (pBar->GetHelperWindow() == hWnd)
            return pBar;
    return NULL;
}

// Removes the bar's entry from the dock bar's array; a row left empty is
// closed (a row's closing null goes with its last bar).
static void RemoveArrayEntry(CDockBar* pDockBar, CControlBar* pBar)
{
    if (pDockBar == NULL)
        return;
    // Entry 0 is the leading null of MFC's dock bar array, so bars start at 1.
    for (INT_PTR i = 1; i < pDockBar->m_arrBars.GetSize(); i++) {
        if (pDockBar->m_arrBars[i] != pBar)
            continue;
        // With null, A, null, B, null, removing A at 1 leaves null, null, B, null. Entries 0 and 1
        // are then both null and entry 1 goes too, giving null, B, null.
        pDockBar->m_arrBars.RemoveAt(i);
        if (i < pDockBar->m_arrBars.GetSize() && pDockBar->m_arrBars[i] == NULL && pDockBar->m_arrBars[i - 1] == NULL &&
            i + 1 < pDockBar->m_arrBars.GetSize())
            pDockBar->m_arrBars.RemoveAt(i);
        return;
    }
}

// Detaches document content first, then either does the bookkeeping for a bar whose window is
// already going, or undocks a live bar and destroys its window. In the second case WM_DESTROY
// calls back in here, and the HoldsBar test ends that inner call because the lists were left
// beforehand.
void CExtDynamicBarSite::RemoveBar(CExtDynamicControlBar* pBar, bool bDestroying, bool bNoRecalc)
{
    if (pBar == NULL)
        return;
    const UINT nCtrlID = pBar->GetSafeHwnd() != NULL ? (UINT)pBar->GetDlgCtrlID() : 0;
    // Step 1: the document clean-up.
    HWND hWndContent = pBar->m_hWndHelper;
    if (pBar->m_pDockSite != NULL && pBar->m_pDockBar != NULL && hWndContent != NULL && ::IsWindow(hWndContent) &&
        ::GetParent(hWndContent) != pBar->GetSafeHwnd()) {
        const int nMode = m_nDocumentMode;
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(hWndContent));
        if ((nMode == modeMdi1 || nMode == modeMdi2) && pParent != NULL &&
            pParent->IsKindOf(RUNTIME_CLASS(CExtDynamicMDIChildWnd))) {
            // The child frame hands its content back to the bar while handling WM_DESTROY, so the
            // bar's window must still exist at this point.
            pParent->DestroyWindow();
        } else if (nMode == modeTabPages && m_pTabPageContainer != NULL &&
                   m_pTabPageContainer->GetSafeHwnd() != NULL) {
            const int nPage = m_pTabPageContainer->FindPageByHwnd(hWndContent);
            if (nPage >= 0)
                m_pTabPageContainer->DeletePages(nPage, 1, true);
        }
    }
    if (!HoldsBar(pBar))
        return;
    CFrameWnd* pFrame = m_pFrame;
    auto leaveLists = [&] {
        m_mapBars.RemoveKey(pBar);
        if (POSITION pos = m_listBars.Find(pBar))
            m_listBars.RemoveAt(pos);
        RemoveFromDocumentList(pBar);
    };
    if (pBar->m_pDockBar == NULL || bDestroying) {
        // Step 2.
        leaveLists();
        if (pBar->m_pDockBar == NULL)
            return;
        CFrameWnd* pFloating = NULL;
        CFrameWnd* pDockingFrame = pBar->GetDockingFrame();
        if (pDockingFrame != NULL && pDockingFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
            pFloating = pDockingFrame;
        RemoveArrayEntry(pBar->m_pDockBar, pBar);
        // The frame keeps its own list of control bars, and the bar deletes itself after its
        // window is gone, so the frame's entry must go first.
        if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
            pFrame->RemoveControlBar(pBar);
        pBar->m_pDockSite = NULL;
        pBar->m_pDockBar = NULL;
        if (bDestroying)
            return; // the bar's window is already going
        if (pFloating != NULL && pFloating->GetSafeHwnd() != NULL)
            pFloating->DestroyWindow();
        else if (pBar->GetSafeHwnd() != NULL)
            pBar->DestroyWindow();
        return;
    }
    // Step 3: a live bar with a dock bar.
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    // Remembered before the undocking, because a floating bar is destroyed along with its mini
    // frame rather than on its own.
    CFrameWnd* pFloating = NULL;
    if (pBar->IsFloating()) {
        pFloating = pBar->GetParentFrame();
    } else {
        if (pBar->IsAutoHideMode()) {
            CExtDynAutoHideArea* pArea = CExtDynAutoHideArea::FindAreaOfBar(pBar);
            if (pArea != NULL) {
                CExtDynAutoHideSlider* pSlider = pArea->GetSlider();
                if (pSlider != NULL && pSlider->GetSafeHwnd() != NULL && pSlider->IsWindowVisible())
                    pSlider->SendMessage(WM_CANCELMODE);
                pArea->RemoveBar(pBar, true);
            }
        }
        if (CExtDockBar* pExtDock = DYNAMIC_DOWNCAST(CExtDockBar, pBar->m_pDockBar))
            pExtDock->RemoveControlBar(pBar, -1, 0, false);
        else
            pBar->m_pDockBar->RemoveControlBar(pBar, -1, 0);
    }
    pFrame->RemoveControlBar(pBar);
    pBar->m_pDockSite = NULL;
    // Needed for a floating bar, which skipped the dock bar's own removal above; for others it
    // finds nothing if the entry is already gone. It reads m_pDockBar, so that pointer is cleared
    // afterwards.
    RemoveArrayEntry(pBar->m_pDockBar, pBar);
    pBar->m_pDockBar = NULL;
    // Must come before DestroyWindow, so that the nested RemoveBar call finds the bar no longer
    // held.
    leaveLists();
    if ((pBar->m_nDynFlags & CExtDynamicControlBar::flagSite) == 0)
        OnDynamicBarRemoved(nCtrlID);
    // pBar may be deleted by either call, so it is not used below this point; the last step needs
    // just the frame.
    if (pFloating != NULL && pFloating->GetSafeHwnd() != NULL)
        pFloating->DestroyWindow();
    else if (pBar->GetSafeHwnd() != NULL)
        pBar->DestroyWindow();
    if (!bNoRecalc)
        CExtDockBar::RemoveEmptyRings(pFrame);
}
