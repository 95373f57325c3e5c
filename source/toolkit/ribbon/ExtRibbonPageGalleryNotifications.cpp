// The ribbon page's part in galleries: the chain of popup-hosted pages up
// to the root page, and the gallery notifications that a popup-hosted page
// passes to that root page.
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonGalleryWnd.h"
#include "ExtRibbonPage.h"
#include "ExtRibbonPopupMenuWnd.h"

namespace {

// Looking the page up by handle means that a page whose window has been destroyed gives null
// instead of a stale pointer. A window of another class gives null too.
CExtRibbonPage* LivePageOf(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return NULL;
    return DYNAMIC_DOWNCAST(CExtRibbonPage, CWnd::FromHandlePermanent(hWnd));
}

}  // namespace

CExtRibbonPage* CExtRibbonPage::GetOwnerPage() const { return LivePageOf(m_hWndOwnerPage); }

// A page outside any popup is its own root. Null means that the chain is broken: an owner is gone,
// a page names itself as owner, the root has no window, or the limit was reached.
CExtRibbonPage* CExtRibbonPage::FindRootPage()
{
    CExtRibbonPage* pPage = this;
    // Each step goes one popup further out; a chain longer than the
    // thread's windows would be a loop.
    for (int nGuard = 0; nGuard < 64; ++nGuard) {
        if (!pPage->IsPopupHosted())
            return pPage->GetSafeHwnd() != NULL ? pPage : NULL;
        CExtRibbonPage* pOwner = pPage->GetOwnerPage();
        if (pOwner == NULL || pOwner == pPage)
            return NULL;
        pPage = pOwner;
    }
    return NULL;
}

// Null means that the notification ends at this page. That holds for a page outside popups, one
// whose parent is not a ribbon popup menu, and one whose root cannot be found.
CExtRibbonPage* CExtRibbonPage::GetGalleryForwardTarget()
{
    if (!IsPopupHosted() || GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonPopupMenuWnd)))
        return NULL;
    CExtRibbonPage* pRoot = FindRootPage();
    return pRoot != this ? pRoot : NULL;
}

// The gallery, popup and button are passed on unchanged, so the root page can fill a gallery shown
// in a popup as if it were its own. Without a target nothing happens.
void CExtRibbonPage::OnGalleryInitContent(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                          CExtRibbonButtonGallery* pButton)
{
    if (CExtRibbonPage* pRoot = GetGalleryForwardTarget())
        pRoot->OnGalleryInitContent(wndGallery, pPopup, pButton);
}

void CExtRibbonPage::OnGalleryItemInvoke(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                         CExtRibbonButtonGallery* pButton, GalleryItem* pItem)
{
    if (CExtRibbonPage* pRoot = GetGalleryForwardTarget()) {
        // Both handles are read before the call, because the root page's handler may run a command
        // that closes windows, and m_hWnd would then no longer lead to the host.
        const HWND hWndRoot = pRoot->GetSafeHwnd();
        const HWND hWndHost = ::GetParent(m_hWnd);
        pRoot->OnGalleryItemInvoke(wndGallery, pPopup, pButton, pItem);
        // The popup is destroyed only if it and the root page's window both outlived the handler.
        if (::IsWindow(hWndRoot) && ::IsWindow(hWndHost))
            ::DestroyWindow(hWndHost);
    } else {
        // A key other than Enter moved the selection: no choice was made.
        if (pPopup != NULL && pPopup->IsHandlingKey())
            return;
        // A gallery placed directly in a popup menu takes that popup down with it. A gallery with
        // any other parent stays open.
        if (wndGallery.GetSafeHwnd() != NULL) {
            CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(wndGallery.GetSafeHwnd()));
            if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
                pParent->DestroyWindow();
        }
    }
    // Both branches end here, so menu tracking stops whether or not the choice was passed on. Only
    // the early return for a key leaves the menus open.
    CExtToolControlBar::CancelAllTracking();
    CExtPopupMenuWnd::CloseTrackedMenus();
    CExtToolControlBar::BroadcastMenuClosed();
}

void CExtRibbonPage::OnGalleryItemInserted(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                           CExtRibbonButtonGallery* pButton, GalleryItem* pItem)
{
    if (CExtRibbonPage* pRoot = GetGalleryForwardTarget())
        pRoot->OnGalleryItemInserted(wndGallery, pPopup, pButton, pItem);
}

// The root page is called directly, so it has dealt with the item before control returns to the
// code that reported the removal.
void CExtRibbonPage::OnGalleryItemRemoved(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                          CExtRibbonButtonGallery* pButton, GalleryItem* pItem)
{
    if (CExtRibbonPage* pRoot = GetGalleryForwardTarget())
        pRoot->OnGalleryItemRemoved(wndGallery, pPopup, pButton, pItem);
}

// Both the old and the new group item go along, so the root page can compare them without keeping
// its own record.
void CExtRibbonPage::OnGalleryGroupActivated(CExtRibbonGalleryWnd& wndGallery,
                                             CExtRibbonGalleryPopupMenuWnd* pPopup, CExtRibbonButtonGallery* pButton,
                                             GalleryItem* pOld, GalleryItem* pNew)
{
    if (CExtRibbonPage* pRoot = GetGalleryForwardTarget())
        pRoot->OnGalleryGroupActivated(wndGallery, pPopup, pButton, pOld, pNew);
}

void CExtRibbonPage::OnGalleryItemSelected(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                           CExtRibbonButtonGallery* pButton, GalleryItem* pOld, GalleryItem* pNew)
{
    if (CExtRibbonPage* pRoot = GetGalleryForwardTarget())
        pRoot->OnGalleryItemSelected(wndGallery, pPopup, pButton, pOld, pNew);
}

// Hovering only informs the root page. Unlike OnGalleryItemInvoke, it closes no popup and ends no
// tracking.
void CExtRibbonPage::OnGalleryItemHover(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                        CExtRibbonButtonGallery* pButton, GalleryItem* pOldHot, GalleryItem* pNewHot)
{
    if (CExtRibbonPage* pRoot = GetGalleryForwardTarget())
        pRoot->OnGalleryItemHover(wndGallery, pPopup, pButton, pOldHot, pNewHot);
}
