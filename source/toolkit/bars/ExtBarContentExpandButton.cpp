/*
 * Measures, paints and tracks the chevron button of a toolbar. The array of hidden buttons, filled
 * from outside, and the bar's chevron-options flag together decide whether a press opens anything
 * and whether the button paints as enabled. OnClick turns a press into OnTrackPopup, which builds
 * a fresh popup for each opening and deletes it on the paths that fail or leave it empty. The
 * target window may fill the menu itself or change it after the default filling. The static
 * tracking state shared with the other bar buttons is set around the tracking call and undone when
 * tracking fails.
 */
#include "ExtBarContentExpandButton.h"

#include "ExtControlBarMenuEvent.h"
#include "ExtCustomize.h"
#include "ExtDockBar.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

IMPLEMENT_DYNCREATE(CExtBarContentExpandButton, CExtBarButton)

namespace {
// The toolkit string, or the built-in English text.
CString LoadToolkitString(UINT nId, LPCTSTR sFallback)
{
    // An empty string counts as missing too, so callers get the fallback instead of a blank tip or
    // menu item.
    CString str;
    if (!g_ResourceManager->LoadString(str, nId) || str.IsEmpty())
        str = sFallback;
    return str;
}
}  // namespace

CExtBarContentExpandButton::CExtBarContentExpandButton(CExtToolControlBar* pBar) : CExtBarButton(pBar, 0, 0)
{
    SetCmdID(idChevron, false, false);
    EnableAnimation(false);
}

// Only the pointers are dropped; the buttons themselves are not deleted.
CExtBarContentExpandButton::~CExtBarContentExpandButton() { m_arrHiddenButtons.RemoveAll(); }

CSize CExtBarContentExpandButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    (void)dc;
    CSize size = sizePreCalc;
    // The paint manager may set the size itself. If it declines, only the extent along the bar
    // changes: a default of 23 x 22 becomes 11 x 22 on a horizontal bar and 23 x 11 on a vertical
    // one.
    if (!g_PaintManagerHolder->GetToolbarExpandButtonSize(size, bHorz, this))
        size = bHorz ? CSize(chevronExtent, sizePreCalc.cy) : CSize(sizePreCalc.cx, chevronExtent);
    SetSize(size);
    return size;
}

UINT CExtBarContentExpandButton::GetTrackPopupFlags()
{
    // Bit 0x10000 follows the bar's answer alone, whatever the base class returned. OnTrackPopup
    // reads it later to strip separators from the menu.
    UINT nFlags = CExtBarButton::GetTrackPopupFlags();
    CExtToolControlBar* pBar = GetBar();
    if (pBar != NULL && pBar->OnQueryChevronMenuFlag())
        nFlags |= 0x10000;
    else
        nFlags &= ~0x10000u;
    // Both bits are cleared first, so of the two only 0x20 can be set on return, and only for a
    // flat chevron.
    nFlags &= ~0x30u;
    if (g_PaintManagerHolder->IsContentExpandButtonFlat())
        nFlags |= 0x20;
    return nFlags;
}

bool CExtBarContentExpandButton::IsActive()
{
    CExtToolControlBar* pBar = GetBar();
    bool bOptions = pBar != NULL && (pBar->m_nToolbarOptions & CExtToolControlBar::optionChevronOptions) != 0;
    return bOptions || m_arrHiddenButtons.GetSize() > 0;
}

void CExtBarContentExpandButton::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren,
                                               bool bChildrenOneLevel)
{
    if (!IsPaintAble(dc) || PaintAnimationFrame(dc))
        return;
    if (bPaintParents)
        PaintParentChain(dc);
    CRect rcButton = GetRect();
    if (rcButton.IsRectEmpty())
        return;
    bool bCustomize = IsBarCustomizeMode();
    // Customize mode paints even a disabled chevron as enabled, but never as pressed or hot.
    bool bEnabled = !IsDisabled() || bCustomize;
    bool bActive = IsActive();
    bool bPressed = bActive && bEnabled && IsPressed() && !bCustomize;
    // While a menu is being tracked anywhere in the toolkit the hot look is held back.
    bool bHover = bActive && bEnabled && !bCustomize && IsHover() && !CExtToolControlBar::g_bMenuTracking &&
                  !CExtPopupMenuWnd::IsTrackingActive();
    g_PaintManagerHolder->PaintToolbarExpandButton(dc, rcButton, IsHorizontalLayout(),
                                                   m_arrHiddenButtons.GetSize() == 0, bEnabled && bActive, bPressed,
                                                   bHover, this, 0, !bHover && !bPressed);
    if (bPaintChildren)
        PaintChildren(dc, bChildrenOneLevel);
}

void CExtBarContentExpandButton::OnHover(CPoint point, bool bOn, bool& bHandled)
{
    // Cleared before the customize check, so a hover ignored in that mode is reported as not
    // handled.
    bHandled = false;
    if (IsBarCustomizeMode())
        return;
    CExtBarButton::OnHover(point, bOn, bHandled);
}

void CExtBarContentExpandButton::OnClick(CPoint point, bool bDown)
{
    // Only the press acts; the release is ignored, so one click cannot open the menu and close it
    // again.
    if (IsBarCustomizeMode() || !bDown)
        return;
    // Reset before OnTrackPopup, which would otherwise add 0x100 to the flags because of an
    // earlier expanded menu.
    CExtBarButton::g_bMenuExpanded = false;
    if (CExtBarButton::g_pTrackedMenuButton == this) {
        // A second press on the open chevron closes its menu.
        CExtPopupMenuWnd::CloseTrackedMenus();
        CExtBarButton::g_pTrackedMenuButton = NULL;
        return;
    }
    OnTrackPopup(point, false, false);
}

int CExtBarContentExpandButton::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    (void)point;
    // The point is not tested: with a TOOLINFO each call counts as a hit, and the id returned is
    // the one stored in uId.
    if (pTI == NULL)
        return -1;
    CExtToolControlBar* pBar = GetBar();
    CRect rcButton = GetRect();
    ::CopyRect(&pTI->rect, &rcButton);
    pTI->uId = AFX_IDS_IDLEMESSAGE;
    pTI->hwnd = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
    pTI->lpszText = AllocTipText(LoadToolkitString(idsToolbarOptions, _T("Where are buttons?")));
    return AFX_IDS_IDLEMESSAGE;
}

UINT CExtBarContentExpandButton::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    // The result is UINT(-1) on every path, so it does not tell a caller whether the menu opened.
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsCustomizeMode() || IsDisabled())
        return UINT(-1);
    if (pBar->IsMenuTrackedFrom(this))
        return UINT(-1);
    const int nIndex = pBar->GetButtonIndex(this);
    // Saved before CancelAllTracking and put back after it, so that call does not change the flag
    // seen while the popup is built.
    bool bMenuTracking = CExtToolControlBar::g_bMenuTracking;
    bool bOptions = (pBar->m_nToolbarOptions & CExtToolControlBar::optionChevronOptions) != 0;
    if (!bOptions && m_arrHiddenButtons.GetSize() == 0)
        return UINT(-1);
    CExtToolControlBar::CancelAllTracking();
    CExtToolControlBar::g_bMenuTracking = bMenuTracking;
    if (pBar->IsFloating()) {
        HWND hWndTop = CExtControlBar::FindTopLevelWindow(pBar->GetSafeHwnd());
        if (hWndTop != NULL)
            ::SetActiveWindow(hWndTop);
        CFrameWnd* pFrame = pBar->GetParentFrame();
        if (pFrame != NULL)
            pFrame->BringWindowToTop();
    }
    HWND hWndBar = pBar->GetSafeHwnd();
    bool bRibbon = IsOnRibbonPage();
    // 0x100900 already contains 0x800; a ribbon page therefore adds 0x100 and 0x100000 to the
    // common bit.
    UINT nFlags = GetTrackPopupFlags() | (bRibbon ? 0x100900 : 0x800);
    CExtPopupMenuWnd* pPopup = OnCreatePopupMenu();
    if (pPopup == NULL)
        return UINT(-1);
    // The chosen buttons' commands go to the bar's command target.
    CWnd* pTarget = GetCmdTargetWnd();
    // Until tracking succeeds the popup belongs to this method, so each early return from here on
    // has to delete it.
    if (!pPopup->CreatePopupMenu(pTarget != NULL ? pTarget->GetSafeHwnd() : hWndBar)) {
        delete pPopup;
        return UINT(-1);
    }
    pPopup->SetTrackFlags(nFlags);

    CExtControlBar::POPUP_MENU_EVENT_DATA dataMenu(CExtControlBar::POPUP_MENU_EVENT_DATA::kindChevronMenu, pPopup,
                                                   pBar, CPoint(-1, -1), WM_NCLBUTTONDOWN, this);
    bool bInFrame = !pBar->IsOutsideFrame() && bOptions;
    // A true answer means the target has taken over the filling, and the hidden buttons are not
    // added. The second call, with true, comes after the default items and lets it adjust the
    // result.
    if (!dataMenu.NotifyTarget(false)) {
        int nAdded = 0;
        for (INT_PTR i = 0; i < m_arrHiddenButtons.GetSize(); i++) {
            CExtBarButton* pHidden = m_arrHiddenButtons[i];
            // Only a separator in first place is skipped: separator, A, separator, B starts the
            // menu with A and keeps the second separator.
            if (pHidden == NULL || (i == 0 && pHidden->IsSeparator()))
                continue;
            // The growth of the menu is counted because PutToPopupMenu's result is no measure: a
            // label returns true without adding an item, and the MDI document button adds two.
            int nBefore = pPopup->GetItemCount();
            pHidden->PutToPopupMenu(pPopup);
            nAdded += pPopup->GetItemCount() - nBefore;
        }
        if ((nFlags & 0x10000) != 0) {
            // Runs backwards so that a removal does not shift the items still to be looked at.
            for (int i = pPopup->GetItemCount() - 1; i >= 0; i--) {
                if (pPopup->GetItemData(i).IsSeparator())
                    pPopup->RemoveItem(i);
            }
        }
        // Added after the stripping above, so this separator before the panels item stays even
        // when bit 0x10000 is set.
        if (nAdded > 0 && bInFrame)
            pPopup->InsertItem(CExtPopupMenuWnd::idSeparator, -1);
    }
    CFrameWnd* pDockingFrame = pBar->GetDockingFrame();
    if (bInFrame && pDockingFrame != NULL) {
        CString strPanels = LoadToolkitString(idsShowHidePanels, _T("&Show/hide panels"));
        CExtControlBar::POPUP_MENU_EVENT_DATA dataPanels(CExtControlBar::POPUP_MENU_EVENT_DATA::kindChevronPanelsItem,
                                                         pPopup, pBar, CPoint(-1, -1), WM_NCLBUTTONDOWN, this);
        if (!dataPanels.NotifyTarget(false)) {
            CExtPopupMenuWnd* pPanels = new CExtPopupMenuWnd;
            pPanels->CreatePopupMenu(pDockingFrame->GetSafeHwnd());
            // The submenu is inserted first and filled afterwards; if no bars were listed its item
            // is taken out again. When the insertion fails the submenu is still owned here and is
            // deleted.
            if (pPopup->InsertPopup(pPanels, -1, strPanels)) {
                int nItem = pPopup->GetItemCount() - 1;
                CExtDockBar::FillBarsListMenu(pDockingFrame, pPanels,
                                              CExtControlBar::POPUP_MENU_EVENT_DATA::kindChevronPanelsMenu, pBar,
                                              WM_NCLBUTTONDOWN, this);
                if (pPanels->GetItemCount() == 0)
                    pPopup->RemoveItem(nItem);
            } else {
                delete pPanels;
            }
        }
        dataPanels.NotifyTarget(true);
    }
    if ((pBar->m_nCustomizeFlags & CExtToolControlBar::customizeEnabled) != 0 && pBar->GetCustomizeSite() != NULL)
        CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pBar);
    dataMenu.NotifyTarget(true);

    // Tested only after the last notification, since the target may have added or removed items
    // there.
    if (pPopup->GetItemCount() == 0) {
        delete pPopup;
        return UINT(-1);
    }
    // The button rectangle and the point are in the bar's client coordinates, while the tracking
    // call gets screen coordinates.
    CRect rcButton = GetRect();
    pBar->ClientToScreen(&rcButton);
    pBar->ClientToScreen(&point);
    // These bits come after SetTrackFlags, so they reach the popup only through the TrackPopupMenu
    // call.
    if (bSelectAny)
        nFlags |= 0x40;
    if (CExtBarButton::g_bMenuExpanded)
        nFlags |= 0x100;
    if (bForKeyTip)
        nFlags |= 0x8000;
    CExtToolControlBar::SetTrackingButton(pBar, nIndex);
    pPopup->m_hWndNotifyMenuClosed = hWndBar;
    if (IsSeparatedDropDown())
        m_nOptionFlags |= optionDropDownHot;
    // Set before tracking begins, because OnClick compares it to recognise a second press. The
    // failure branch clears it again.
    CExtBarButton::g_pTrackedMenuButton = this;
    if (pPopup->TrackPopupMenu(nFlags, point.x, point.y, &rcButton, pBar, &CExtToolControlBar::OnPaintCombinedArea,
                               NULL, true)) {
        CExtCustomizeSite* pSite = pBar->GetCustomizeSite();
        if (pSite != NULL)
            pSite->SetMenuTrackingBar(pBar);
        CExtToolControlBar::g_bMenuTracking = true;
        CExtToolControlBar::SetTrackingButton(pBar, nIndex);
    } else {
        delete pPopup;
        CExtBarButton::g_pTrackedMenuButton = NULL;
        CExtToolControlBar::CancelAllTracking();
    }
    return UINT(-1);
}
