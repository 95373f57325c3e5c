// The context menu of a strip inside a page container or an MDI frame: the
// item under the pointer is selected first, then the frame is asked to fill
// an empty menu, which is shown only when it holds items afterwards.
#include "ExtTabWnd.h"

#include "ExtControlBar.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"

namespace {

// The caller waits for the menu, whose items the receiver may draw.
const UINT kContextMenuTrackFlags = CExtPopupMenuWnd::trackWaitResult | CExtPopupMenuWnd::trackOwnerDraw;

// Deletes a menu that the menu machinery did not take.
void DiscardUntrackedMenu(CExtPopupMenuWnd* pMenu)
{
    if (CExtPopupMenuWnd::IsMenuAlive(pMenu) && pMenu->GetSafeHwnd() == NULL)
        delete pMenu;
}

} // namespace

bool CExtTabWnd::IsInCustomizeMode() const
{
    if (m_hWnd == NULL)
        return false;
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(m_hWnd);
    return pSite != NULL && pSite->IsCustomizeMode();
}

void CExtTabWnd::TrackStripContextMenu(HWND hWndOwner, SHORT nEventKind, LPARAM lParam, bool bDispatchLayoutMessages)
{
    if (IsInCustomizeMode() || CExtControlBar::IsInHelpMode(this))
        return;
    const HWND hWndOwn = m_hWnd;
    const CPoint ptScreen((short)LOWORD(lParam), (short)HIWORD(lParam));
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    const int nHit = HitTest(ptClient);
    if (nHit >= 0)
        SetCurSel(nHit, true, true);
    if (!::IsWindow(hWndOwn))
        return;

    CExtPopupMenuWnd* pMenu =
        CExtPopupMenuWnd::InstantiatePopupMenu(hWndOwn, RUNTIME_CLASS(CExtPopupMenuWnd), this, 0);
    if (pMenu == NULL)
        return;
    if (!pMenu->CreatePopupMenu(hWndOwner)) {
        DiscardUntrackedMenu(pMenu);
        return;
    }
    bool bTracked = false, bAttempted = false;
    try {
        CExtControlBar::POPUP_MENU_EVENT_DATA data(nEventKind, pMenu, this, ptScreen, WM_CONTEXTMENU, NULL);
        if (!data.NotifyTarget(false) || !::IsWindow(hWndOwn)) {
            DiscardUntrackedMenu(pMenu);
            return;
        }
        data.NotifyTarget(true);
        if (pMenu->ItemGetCount() == 0 || !::IsWindow(hWndOwn)) {
            DiscardUntrackedMenu(pMenu);
            return;
        }
        if (hWndOwner != NULL && ::IsWindow(hWndOwner))
            ::SetFocus(hWndOwner);
        if (bDispatchLayoutMessages) {
            MSG msg;
            while (::PeekMessageW(&msg, NULL, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, PM_REMOVE))
                ::DispatchMessageW(&msg);
            while (::PeekMessageW(&msg, NULL, WM_SIZE, WM_SIZE, PM_REMOVE))
                ::DispatchMessageW(&msg);
        }
        if (!::IsWindow(hWndOwn)) {
            DiscardUntrackedMenu(pMenu);
            return;
        }
        bAttempted = true;
        bTracked = pMenu->TrackPopupMenu(kContextMenuTrackFlags, ptScreen.x, ptScreen.y, NULL, this, NULL, NULL,
                                         true);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    if (!bTracked)
        DiscardUntrackedMenu(pMenu);
    if (bAttempted && ::IsWindow(hWndOwn)) {
        Invalidate();
        UpdateWindow();
    }
}
