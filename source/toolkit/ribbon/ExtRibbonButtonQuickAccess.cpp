// The quick access toolbar's overflow button: the ribbon bar measures and
// paints it.
#include "ExtRibbonButtonQuickAccess.h"

#include "ExtPaintManager.h"
#include "ExtRibbonBar.h"
#include "ExtResourceManager.h"

namespace {

// Null covers both a button without a bar and a bar of another class, so callers need a single
// test before they use the result.
CExtRibbonBar* RibbonBarOf(CExtBarButton& button)
{
    return DYNAMIC_DOWNCAST(CExtRibbonBar, button.GetBar());
}

} // namespace

CExtRibbonButtonQuickAccessContentExpand::CExtRibbonButtonQuickAccessContentExpand(CExtToolControlBar* pBar,
                                                                                   UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle)
{
    // The first argument adds nothing and the second takes the separator style away, so a button
    // made with the default command id 0 does not end up as a separator.
    ModifyStyle(0, styleSeparator);
}

// Both size hints are ignored. The size returned is the one the button holds after the bar's
// measuring call, so that call has to come first; without a ribbon bar, or when the measuring
// answers false, the button takes 0 by 0.
CSize CExtRibbonButtonQuickAccessContentExpand::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    (void)sizePreCalc;
    (void)bHorz;
    CExtRibbonBar* pBar = RibbonBarOf(*this);
    if (pBar == NULL || !pBar->MeasureQatbExpandButton(dc))
        return CSize(0, 0);
    return GetSize();
}

void CExtRibbonButtonQuickAccessContentExpand::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren,
                                                             bool bChildrenOneLevel)
{
    // The order matters: a drawn animation frame replaces the normal painting, and the parent
    // chain is painted before the visibility test, so a hidden button still gets its parents
    // painted when the caller asks for them.
    CExtRibbonBar* pBar = RibbonBarOf(*this);
    if (pBar == NULL || !IsPaintAble(dc) || PaintAnimationFrame(dc))
        return;
    if (bPaintParents)
        PaintParentChain(dc);
    if (!IsVisible() || (GetStyle() & styleHidden) != 0)
        return;
    pBar->PaintQatbExpandButton(dc);
    if (bPaintChildren)
        PaintChildren(dc, bChildrenOneLevel);
}

void CExtRibbonButtonQuickAccessContentExpand::OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex)
{
    (void)pTarget;
    (void)bDisableIfNoHandler;
    // The base class's update is not called here, unlike in the tab button; only the disabled
    // style is handed over for clearing.
    CExtRibbonButton::ClearStyleAfterUpdate(*this, nIndex, styleDisabled);
}

bool CExtRibbonButtonQuickAccessContentExpand::IsAbleToTrackMenu(bool bForCustomize) const
{
    (void)bForCustomize;
    // The cast only lets a const query call GetBar; the button is not changed.
    return DYNAMIC_DOWNCAST(CExtRibbonBar, const_cast<CExtRibbonButtonQuickAccessContentExpand*>(this)->GetBar()) != NULL;
}

void CExtRibbonButtonQuickAccessContentExpand::FilterQuickAccessMenu(CExtPopupMenuWnd& menu, bool bQatbAbove,
                                                                     bool bMinimized)
{
    // Runs from the last item to the first, so a removal does not shift the items still to be
    // visited. With the toolbar above the ribbon, 30515 (place below) stays and 30516 (place
    // above) goes; with it below, the reverse.
    for (int i = menu.GetItemCount() - 1; i >= 0; i--) {
        const UINT nCmdID = menu.GetItemData(i).m_nCmdID;
        const bool bKeep = nCmdID == cmdCustomizeQatb || nCmdID == cmdResetQatb || nCmdID == cmdMinimizeRibbon ||
                           (nCmdID == cmdPlaceQatbBelow && bQatbAbove) || (nCmdID == cmdPlaceQatbAbove && !bQatbAbove);
        if (!bKeep)
            menu.RemoveItem(i);
    }
    for (int i = 0; i < menu.GetItemCount(); i++) {
        CExtPopupMenuWnd::MENUITEMDATA& item = menu.GetItemData(i);
        if (item.m_nCmdID != cmdMinimizeRibbon)
            continue;
        // A check item of its own, not looked up in the command manager.
        item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Enabled, true);
        item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked, bMinimized);
        item.SetFlag3(CExtPopupMenuWnd::MENUITEMDATA::f3KeptState, true);
        if (i > 0)
            menu.InsertItem(CExtPopupMenuWnd::idSeparator, i);
        // Needed for more than speed: with Minimize at index 3, the separator takes index 3 and
        // pushes Minimize to 4, where a continued loop would find it again and insert another
        // separator, without end. The flags are set before the insertion for the same reason: the
        // item moves.
        break;
    }
}

CExtPopupMenuWnd* CExtRibbonButtonQuickAccessContentExpand::LoadQuickAccessMenu(HWND hWndBar, CObject* pOwner)
{
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hWndBar, RUNTIME_CLASS(CExtPopupMenuWnd), pOwner);
    if (pMenu == NULL)
        return NULL;
    // Stays false when the load throws, so a refused load and a thrown one share the cleanup
    // below.
    bool bLoaded = false;
    try {
        bLoaded = pMenu->LoadMenuResource(hWndBar, menuQuickAccess, true, true);
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    if (!bLoaded) {
        delete pMenu;
        return NULL;
    }
    // The caller owns the menu from here until it is tracked.
    return pMenu;
}

// Returns UINT(-1) on success and failure alike, so the result tells a caller nothing about
// whether the menu opened.
UINT CExtRibbonButtonQuickAccessContentExpand::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    CExtRibbonBar* pBar = RibbonBarOf(*this);
    // The qualified call asks the toolbar base class for its customize state, even if the ribbon
    // bar has a version of its own.
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->CExtToolControlBar::IsCustomizeMode() || !IsAbleToTrackMenu())
        return UINT(-1);
    // Its menu is open already: the bar looks at the pointer again while
    // that menu closes (Escape, a click), and this must not open a new one.
    if (pBar->IsMenuTrackedFrom(this))
        return UINT(-1);
    // Kept as a plain handle because tracking can end the bar's window; the handle can still be
    // tested then, without touching the bar object.
    const HWND hWndBar = pBar->GetSafeHwnd();
    CRect rcScreen = GetRect();
    pBar->ClientToScreen(&rcScreen);
    CPoint ptScreen = point;
    pBar->ClientToScreen(&ptScreen);
    UINT nTrackFlags = GetRibbonPopupTrackFlags() | 0x100900;
    if (bSelectAny)
        nTrackFlags |= 0x40;
    // Driven from the keyboard, the menu shows all its items.
    if (CExtToolControlBar::KeyboardMenuTracking())
        nTrackFlags |= 0x100;
    if (bForKeyTip)
        nTrackFlags |= 0x8000;
    // Off while the menu is being built; it is set again only once tracking has succeeded.
    CExtToolControlBar::g_bMenuTracking = false;
    CExtPopupMenuWnd* pPopup = LoadQuickAccessMenu(hWndBar, this);
    if (pPopup == NULL) {
        CExtToolControlBar::CancelAllTracking();
        return UINT(-1);
    }
    CString strCaption;
    if (g_ResourceManager->LoadString(strCaption, stringQuickAccessCaption) && !strCaption.IsEmpty())
        pPopup->SetMenuCaption(strCaption);
    // The menu's last argument means minimized, hence the negated expanded state.
    FilterQuickAccessMenu(*pPopup, pBar->IsQatbAboveRibbon(), !pBar->IsRibbonExpanded());
    // The skin may move the menu off the button.
    POINT ptOffset = {0, 0};
    {
        // The inner block gives the device context back before the menu is tracked.
        CClientDC dcBar(pBar);
        g_PaintManagerHolder->GetRibbonQatbMenuOffset(&ptOffset, &dcBar, this);
    }
    ptScreen.Offset(ptOffset);
    // Only the left and bottom edges follow the offset. With an offset of (2, 3), a button
    // spanning 100 to 120 across and 10 to 30 down gives a rectangle from 102 to 120 and 10 to 33.
    rcScreen.left += ptOffset.x;
    rcScreen.bottom += ptOffset.y;
    pPopup->m_hWndNotifyMenuClosed = hWndBar;
    // Set before tracking starts, so code that runs during the tracking call can see which button
    // the menu belongs to; a failed start clears it below.
    g_pTrackedMenuButton = this;
    const bool bTracked = pPopup->TrackPopupMenu(nTrackFlags, ptScreen.x, ptScreen.y, &rcScreen, pBar,
                                                 &CExtToolControlBar::OnPaintCombinedArea, NULL, true);
    // Once the window is gone the bar and this button may be gone too, so nothing of either is
    // touched after this test fails.
    if (!::IsWindow(hWndBar))
        return UINT(-1);
    if (bTracked) {
        CExtToolControlBar::g_bMenuTracking = true;
        CExtToolControlBar::SetTrackingButton(pBar, pBar->GetButtonIndex(this));
    } else {
        g_pTrackedMenuButton = NULL;
        CExtToolControlBar::CancelAllTracking();
    }
    return UINT(-1);
}
