/*
 * Keeps the auto-hide strips along a docking frame's sides: a strip item carries a bar's pointer
 * as its data, and icon, text and drawing are taken from that bar. AppendBar and RemoveBar change
 * the items and the bars' captionAutoHidden flag. A selection made by mouse, keyboard or dragged
 * data goes through SetCurSel to OnSelectionChanging, which drives the slider; selections made by
 * code set bits in m_nStateBits that hold it back. Create has to come first, as it stores the
 * slider and the side id that the rest reads. The areas are found by walking the frame's child
 * windows, not from a list.
 */
#include "ExtDynAutoHideArea.h"

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtDockBar.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtDynTabControlBar.h"
#include "ExtFlashingTabItem.h"
#include "ExtOleHoverGate.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"

#include <windowsx.h>

IMPLEMENT_DYNCREATE(CExtDynAutoHideArea, CExtTabWnd)

int CExtDynAutoHideArea::g_nAutoHideTabStyleOverride = -1;

// Event kind of the area's context menu.
static const SHORT kMenuEventArea = 8;

// The drop target reaches the area through this back pointer, which OnDragOver tests before using
// it.
CExtDynAutoHideArea::CExtDynAutoHideArea() { m_dropTarget.m_pArea = this; }

CExtDynAutoHideArea::~CExtDynAutoHideArea() {}

// The object frees itself once its window is gone, so it has to be allocated with new, and
// pointers to it end with the window.
void CExtDynAutoHideArea::PostNcDestroy() { delete this; }

// Takes the direct parent and looks it up in the permanent handle map, so no temporary wrapper is
// made. The result is NULL before the window exists and when the parent is not a CFrameWnd;
// callers have to test it.
CFrameWnd* CExtDynAutoHideArea::GetFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return DYNAMIC_DOWNCAST(CFrameWnd, pParent);
}

// The number is OR-ed into the low bits of the tab style in Create, so the values must keep to the
// strip's orientation values. Any id other than top, bottom and left counts as right and gives 3.
static int OrientationOfSide(UINT nDockBarID)
{
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        return 0;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return 1;
    case AFX_IDW_DOCKBAR_LEFT:
        return 2;
    default:
        return 3;
    }
}

bool CExtDynAutoHideArea::Create(CFrameWnd* pFrame, CExtDynAutoHideSlider* pSlider, UINT nDockBarID)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    // Stored before the window is created, because messages sent during creation already reach
    // this object.
    m_pWndSlider = pSlider;
    m_nSideID = nDockBarID;
    const DWORD dwTabStyle =
        DWORD(OrientationOfSide(nDockBarID)) | tabGroupMode | tabHideScrollButtonsWhenFit | tabHoverSelection;
    if (!CExtTabWnd::Create(pFrame, CRect(0, 0, 0, 0), nDockBarID, WS_CHILD | WS_VISIBLE, dwTabStyle))
        return false;
    // The area lays out in frame coordinates; the strip mirrors its items.
    if ((GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)) != 0)
        ModifyStyleEx(WS_EX_LAYOUTRTL | WS_EX_RTLREADING, 0, SWP_FRAMECHANGED);
    // The dock bar and the area share one control id. If the frame has no such dock bar, the cast
    // gives NULL and the loop binds nothing; otherwise it runs from the bar the frame returns
    // through its inner rings.
    for (CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pFrame->GetControlBar(nDockBarID));
         pDockBar != NULL; pDockBar = pDockBar->GetInnerRing())
        pDockBar->SetAutoHideArea(this);
    PlaceInZOrder();
    // Registering a drop target needs OLE initialised in the module. Without it the strip still
    // works, but dragged data does not open bars.
    if (AfxGetModuleState()->m_bOleInitialized)
        m_dropTarget.Register(this);
    return true;
}

// Builds the chain top, bottom, left, right, each area behind the one before it. The previous area
// must already exist when this runs, so the sides have to be created in that order; if it is
// missing, the window stays where it is.
void CExtDynAutoHideArea::PlaceInZOrder()
{
    CFrameWnd* pFrame = GetFrame();
    if (pFrame == NULL)
        return;
    HWND hWndAfter = NULL;
    switch (m_nSideID) {
    case AFX_IDW_DOCKBAR_TOP: {
        CControlBar* pRight = pFrame->GetControlBar(AFX_IDW_DOCKBAR_RIGHT);
        hWndAfter = pRight != NULL ? pRight->GetSafeHwnd() : NULL;
        break;
    }
    default: {
        // For the right side this gives the left id, so pPrev becomes pLeft; for the left side it
        // gives bottom, and for the bottom side top.
        const UINT nPrevSide = m_nSideID == AFX_IDW_DOCKBAR_BOTTOM ? AFX_IDW_DOCKBAR_TOP
                               : m_nSideID == AFX_IDW_DOCKBAR_LEFT ? AFX_IDW_DOCKBAR_BOTTOM
                                                                    : AFX_IDW_DOCKBAR_LEFT;
        CExtDynAutoHideArea *pTop = NULL, *pBottom = NULL, *pLeft = NULL, *pRight = NULL;
        FindFrameAreas(pFrame, &pTop, &pBottom, &pLeft, &pRight);
        CExtDynAutoHideArea* pPrev = nPrevSide == AFX_IDW_DOCKBAR_TOP      ? pTop
                                     : nPrevSide == AFX_IDW_DOCKBAR_BOTTOM ? pBottom
                                                                           : pLeft;
        hWndAfter = pPrev != NULL ? pPrev->m_hWnd : NULL;
        break;
    }
    }
    // A window that already follows its predecessor is left alone, which spares a needless
    // SetWindowPos.
    if (hWndAfter == NULL || ::GetWindow(hWndAfter, GW_HWNDNEXT) == m_hWnd)
        return;
    ::SetWindowPos(m_hWnd, hWndAfter, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void CExtDynAutoHideArea::UpdateStripVisibility()
{
    if (m_hWnd == NULL)
        return;
    CFrameWnd* pFrame = GetFrame();
    // An empty strip hides itself, so adding the first item or removing the last one takes effect
    // at the next layout, when OnSyncBeforeLayout calls this.
    const bool bShow = GetItemCount() > 0 && !(pFrame != NULL && CExtControlBar::IsInPrintPreview(pFrame));
    // The style bit is read instead of IsWindowVisible, which would also report false whenever the
    // frame itself is hidden.
    const bool bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow == bVisible)
        return;
    if (bShow)
        ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                       SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                           SWP_NOOWNERZORDER);
    else
        ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
}

// Any of the four out pointers may be NULL when the caller does not need that side. The others are
// cleared first, so they hold NULL on the early return and for sides without an area.
void CExtDynAutoHideArea::FindFrameAreas(CFrameWnd* pFrame, CExtDynAutoHideArea** ppTop,
                                         CExtDynAutoHideArea** ppBottom, CExtDynAutoHideArea** ppLeft,
                                         CExtDynAutoHideArea** ppRight)
{
    CExtDynAutoHideArea** outs[4] = {ppTop, ppBottom, ppLeft, ppRight};
    const UINT ids[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
    for (int i = 0; i < 4; i++)
        if (outs[i] != NULL)
            *outs[i] = NULL;
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    // Walks direct children only, in z-order; the first area found for a side wins.
    for (HWND hWnd = ::GetWindow(pFrame->m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        const UINT nID = (UINT)::GetDlgCtrlID(hWnd);
        for (int i = 0; i < 4; i++) {
            if (nID != ids[i] || outs[i] == NULL || *outs[i] != NULL)
                continue;
            // The id alone is not enough, since the side's dock bar has the same one; the class
            // check tells the two apart.
            CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
            if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CExtDynAutoHideArea)))
                *outs[i] = static_cast<CExtDynAutoHideArea*>(pWnd);
        }
    }
}

// Accepts the frame or any window inside it. A NULL or dead handle leaves pFrame NULL, and
// FindFrameAreas then clears the results.
void CExtDynAutoHideArea::FindAreasForWindow(HWND hWnd, CExtDynAutoHideArea** ppTop, CExtDynAutoHideArea** ppBottom,
                                             CExtDynAutoHideArea** ppLeft, CExtDynAutoHideArea** ppRight)
{
    CFrameWnd* pFrame = NULL;
    if (hWnd != NULL && ::IsWindow(hWnd)) {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        pFrame = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : pWnd->GetParentFrame();
        // A floating bar's parent frame is a mini frame, while the areas are children of the frame
        // that owns it, so the search moves one frame up.
        if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            pFrame = pFrame->GetParentFrame();
    }
    FindFrameAreas(pFrame, ppTop, ppBottom, ppLeft, ppRight);
}

// Items are matched by pointer. A tabbed container with pages is not found by its own pointer,
// because AppendBar stores the pages; GetItemBarOf gives the bar to look for.
CExtDynAutoHideArea* CExtDynAutoHideArea::FindAreaOfBar(CControlBar* pBar, int* pnIndex)
{
    if (pnIndex != NULL)
        *pnIndex = -1;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    CExtDynAutoHideArea* areas[4] = {};
    FindAreasForWindow(pBar->m_hWnd, &areas[0], &areas[1], &areas[2], &areas[3]);
    // Falls back to the bar's dock site only if its window leads to no area at all.
    if (areas[0] == NULL && areas[1] == NULL && areas[2] == NULL && areas[3] == NULL && pBar->m_pDockSite != NULL)
        FindFrameAreas(pBar->m_pDockSite, &areas[0], &areas[1], &areas[2], &areas[3]);
    for (CExtDynAutoHideArea* pArea : areas) {
        if (pArea == NULL)
            continue;
        const int nIndex = pArea->FindItemByData((LPARAM)pBar, -1, true, true);
        if (nIndex >= 0) {
            if (pnIndex != NULL)
                *pnIndex = nIndex;
            return pArea;
        }
    }
    return NULL;
}

// ---- items ----

CExtCmdIcon* CExtDynAutoHideArea::OnGetItemIcon(TAB_ITEM_INFO* pItem)
{
    if (pItem == NULL)
        return NULL;
    CExtControlBar* pBar = (CExtControlBar*)pItem->GetData();
    if (pBar == NULL || m_hWnd == NULL)
        return NULL;
    // The icon is looked up on request by the bar's control id, used as a command id in the
    // strip's command profile. Items are inserted without an icon of their own, so NULL here means
    // none.
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
    if (lpszProfile == NULL)
        return NULL;
    return g_CmdManager->GetCommandIcon(lpszProfile, (UINT)pBar->GetDlgCtrlID());
}

// Items are inserted with no text, so a changed caption shows without updating the item. A bar
// without a window yields an empty string.
CString CExtDynAutoHideArea::OnGetItemText(const TAB_ITEM_INFO* pItem) const
{
    CString strText;
    if (pItem == NULL)
        return strText;
    CExtControlBar* pBar = (CExtControlBar*)pItem->GetData();
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->GetCaptionText(2, strText);
    return strText;
}

void CExtDynAutoHideArea::OnItemInserted(int nIndex, TAB_ITEM_INFO* pItem)
{
    CExtTabWnd::OnItemInserted(nIndex, pItem);
    InvalidateLayout(false);
}

// Widens the margins at the ends of a horizontal strip so that its tabs keep clear of the corners;
// vertical strips return early with only the edge set to 0.
void CExtDynAutoHideArea::QueryItemSpacing(int& nStart, int& nEnd, int& nEdge)
{
    CExtTabWnd::QueryItemSpacing(nStart, nEnd, nEdge);
    nEdge = 0;
    if (!IsHorizontal())
        return;
    CFrameWnd* pFrame = GetFrame();
    if (pFrame == NULL)
        return;
    // The corners belong to the vertical areas.
    CExtDynAutoHideArea *pLeft = NULL, *pRight = NULL;
    FindFrameAreas(pFrame, NULL, NULL, &pLeft, &pRight);
    CRect rc;
    GetWindowRect(&rc);
    // The strip's own height serves as the corner's size. With a height of 24 and items in the
    // left area only, nStart grows by 24 and nEnd stays.
    const int nThickness = rc.Height();
    CExtDockBar* pDockLeft = DYNAMIC_DOWNCAST(CExtDockBar, pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
    CExtDockBar* pDockRight = DYNAMIC_DOWNCAST(CExtDockBar, pFrame->GetControlBar(AFX_IDW_DOCKBAR_RIGHT));
    // An empty vertical area takes no corner. Its dock bar must also exist and be ring 0.
    if (pLeft != NULL && pLeft->GetItemCount() > 0 && pDockLeft != NULL && pDockLeft->GetCircleNo() == 0)
        nStart += nThickness;
    if (pRight != NULL && pRight->GetItemCount() > 0 && pDockRight != NULL && pDockRight->GetCircleNo() == 0)
        nEnd += nThickness;
}

void CExtDynAutoHideArea::DrawItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                                   bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode,
                                   bool bInGroupActive, bool bInvertedVerticalText, const CRect& rcItem,
                                   CSize sizeTextMeasured, CFont* pFont, const CString& sText, CExtCmdIcon* pIcon)
{
    CExtControlBar* pBar = pItem != NULL ? reinterpret_cast<CExtControlBar*>(pItem->GetData()) : NULL;
    // The flashing helper is asked first; when it returns true the normal drawing is skipped,
    // otherwise it would paint over the result.
    if (ExtDrawFlashingTabItem(*this, pBar, dc, rcItemArea, nIndex, pItem, bTopLeft, bHorizontal, bCenteredText,
                               bGroupMode, bInGroupActive, bInvertedVerticalText, rcItem, sizeTextMeasured, pFont,
                               sText, pIcon))
        return;
    CExtTabWnd::DrawItem(dc, rcItemArea, nIndex, pItem, bTopLeft, bHorizontal, bSelected, bCenteredText, bGroupMode,
                         bInGroupActive, bInvertedVerticalText, rcItem, sizeTextMeasured, pFont, sText, pIcon);
}

// ---- adding and removing bars ----

void CExtDynAutoHideArea::SelectByCode(int nIndex)
{
    // The item is selected and at once deselected, so the strip ends without a current item. The
    // bits must stay set across both calls, or OnSelectionChanging would slide the bar out.
    m_nStateBits |= selectionByCode | selectionByCodeOuter;
    SetCurSel(nIndex, true, false);
    SetCurSel(-1, false, false);
    m_nStateBits &= BYTE(~(selectionByCode | selectionByCodeOuter));
}

// The pages of a tabbed container in strip order (preview items left out);
// empty for any other bar.
static int CollectTabbedPages(CExtControlBar* pBar, CArray<CExtControlBar*, CExtControlBar*>& arrPages)
{
    // A result of 0 covers a plain bar, a container without a strip and one without usable pages;
    // callers then treat the bar as a single item.
    arrPages.RemoveAll();
    CExtDynTabControlBar* pTabbed = DYNAMIC_DOWNCAST(CExtDynTabControlBar, pBar);
    CExtDynTabWnd* pStrip = pTabbed != NULL ? pTabbed->GetTabWndIfAny() : NULL;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return 0;
    for (int i = 0; i < pStrip->GetItemCount(); i++) {
        CExtControlBar* pPage = pStrip->GetBarAt(i, true);
        if (pPage != NULL && pPage->GetSafeHwnd() != NULL)
            arrPages.Add(pPage);
    }
    return (int)arrPages.GetSize();
}

CExtControlBar* CExtDynAutoHideArea::GetItemBarOf(CExtControlBar* pBar)
{
    CArray<CExtControlBar*, CExtControlBar*> arrPages;
    if (CollectTabbedPages(pBar, arrPages) == 0)
        return pBar;
    // A non-zero page count proves that the bar is a CExtDynTabControlBar, so the static cast
    // holds.
    return static_cast<CExtDynTabControlBar*>(pBar)->GetSelectedBar();
}

// Inserts the items, marks the group's active one through SelectByCode, then lays out and slides.
// With bNoShow it stops before the layout, which is then left to the caller.
void CExtDynAutoHideArea::AppendBar(CExtControlBar* pBar, bool bNoShow)
{
    if (pBar == NULL || m_hWnd == NULL)
        return;
    CExtCmdIcon* pIcon = NULL;
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
    if (lpszProfile != NULL)
        pIcon = g_CmdManager->GetCommandIcon(lpszProfile, (UINT)pBar->GetDlgCtrlID());
    const bool bHasIcon = pIcon != NULL && !pIcon->IsEmpty();
    int nSelectItem = -1;
    CArray<CExtControlBar*, CExtControlBar*> arrPages;
    if (CollectTabbedPages(pBar, arrPages) > 0) {
        // A tabbed container is one group: one item per page, the selected
        // page's item standing for the group.
        CExtControlBar* pSelected = static_cast<CExtDynTabControlBar*>(pBar)->GetSelectedBar();
        for (INT_PTR i = 0; i < arrPages.GetSize(); i++) {
            CExtControlBar* pPage = arrPages[i];
            // Only the first page starts a group; the items after it belong to it up to the next
            // group start. RemoveBar walks back to this mark to find a page's place.
            DWORD dwStyle = i == 0 ? (DWORD)TAB_ITEM_INFO::styleGroupStart : 0;
            // A page whose tab is hidden still gets an item, so the group keeps one item per page.
            if (!pPage->IsTabItemShown())
                dwStyle |= TAB_ITEM_INFO::styleHidden;
            if (!bHasIcon)
                dwStyle |= styleTextAlways;
            pPage->m_nCaptionState |= CExtControlBar::captionAutoHidden;
            InsertItem(NULL, NULL, dwStyle, -1, (LPARAM)pPage, false);
            // Index -1 appends, so the item just inserted is the last one.
            if (pPage == pSelected)
                nSelectItem = GetItemCount() - 1;
        }
    } else {
        DWORD dwStyle = TAB_ITEM_INFO::styleGroupStart;
        if (!bHasIcon)
            dwStyle |= styleTextAlways;
        pBar->m_nCaptionState |= CExtControlBar::captionAutoHidden;
        InsertItem(NULL, NULL, dwStyle, -1, (LPARAM)pBar, false);
        nSelectItem = GetItemCount() - 1;
    }
    if (nSelectItem >= 0)
        SelectByCode(nSelectItem);
    // With no selected page in the container there is nothing to slide out, so this ends the same
    // way as bNoShow.
    if (bNoShow || nSelectItem < 0)
        return;
    CFrameWnd* pFrame = GetFrame();
    // The layout comes before the slide, because a strip that has just received its first item is
    // still hidden until then.
    if (pFrame != NULL)
        pFrame->RecalcLayout(TRUE);
    CExtControlBar* pShown = (CExtControlBar*)GetItemData(nSelectItem);
    if (m_pWndSlider != NULL && m_pWndSlider->GetSafeHwnd() != NULL && pShown != NULL)
        m_pWndSlider->Slide(pShown, true, false);
}

// Puts the slider away if it shows the bar, then removes the items and clears the flags, and last
// gives the bar its place back. For a container it calls itself once for each page except the kept
// one.
void CExtDynAutoHideArea::RemoveBar(CExtControlBar* pBar, bool bLeaveHidden)
{
    if (pBar == NULL)
        return;
    CArray<CExtControlBar*, CExtControlBar*> arrPages;
    CollectTabbedPages(pBar, arrPages);
    // Has to happen while the items still exist. A container counts as shown when the slider holds
    // any of its pages; the slide back is not animated.
    if (m_pWndSlider != NULL && m_pWndSlider->GetSafeHwnd() != NULL && m_pWndSlider->IsShown()) {
        CExtControlBar* pShown = m_pWndSlider->GetBar();
        bool bOurs = pShown == pBar;
        for (INT_PTR i = 0; i < arrPages.GetSize() && !bOurs; i++)
            bOurs = arrPages[i] == pShown;
        if (bOurs)
            m_pWndSlider->Slide(pShown, false, false);
    }
    // This is the bar's dock site, not the strip's parent. Without one the items are still
    // removed, but nothing is shown or laid out.
    CFrameWnd* pFrame = pBar->m_pDockSite;
    if (arrPages.GetSize() > 0) {
        // The page whose item stood for the group is kept for last; its place
        // in the group tells which page the container selects again.
        CExtControlBar* pKept = NULL;
        int nKeptPos = 0;
        // Going backwards matters: when the active page is reached, the items before it are still
        // in place, so its position can be counted. With pages A, B, C at items 3, 4, 5 and B
        // active, C goes first, B gives 4 - 3 = 1 and is kept, then A goes.
        for (INT_PTR i = arrPages.GetSize() - 1; i >= 0; i--) {
            CExtControlBar* pPage = arrPages[i];
            const int nIndex = FindItemByData((LPARAM)pPage, -1, true, true);
            TAB_ITEM_INFO* pItem = nIndex >= 0 ? GetItem(nIndex) : NULL;
            if (pKept == NULL && pItem != NULL && pItem->IsGroupActive()) {
                pKept = pPage;
                int nGroupStart = nIndex;
                while (nGroupStart > 0 && !GetItem(nGroupStart)->IsGroupStart())
                    nGroupStart--;
                nKeptPos = nIndex - nGroupStart;
                continue;
            }
            RemoveBar(pPage, bLeaveHidden);
        }
        pBar->m_nCaptionState &= BYTE(~CExtControlBar::captionAutoHidden);
        if (pKept != NULL) {
            pKept->m_nCaptionState &= BYTE(~CExtControlBar::captionAutoHidden);
            // Looked up again, since removing the pages before it has shifted the item: in the
            // example from 4 to 3.
            const int nIndex = FindItemByData((LPARAM)pKept, -1, true, true);
            if (nIndex >= 0) {
                // The current item is deselected before it is deleted, so the selection does not
                // refer to a removed item; the bit marks this as a change made by code.
                if (GetCurSel() == nIndex) {
                    m_nStateBits |= selectionByCode;
                    SetCurSel(-1, false, false);
                    m_nStateBits &= BYTE(~selectionByCode);
                }
                DeleteItems(nIndex, 1, false);
            }
        }
        if (pFrame == NULL)
            return;
        if (!bLeaveHidden) {
            // Room in the row is made before anything is shown. The kept page is shown with its
            // layout delayed and the container without delay, so one layout covers both; the tab
            // is selected after that.
            pBar->MakeRoomInRow();
            if (pKept != NULL)
                pFrame->ShowControlBar(pKept, TRUE, TRUE);
            pFrame->ShowControlBar(pBar, TRUE, FALSE);
            if (pKept != NULL)
                static_cast<CExtDynTabControlBar*>(pBar)->SelectVisibleTab(nKeptPos);
        } else {
            pFrame->ShowControlBar(pBar, TRUE, TRUE);
            pFrame->DelayRecalcLayout(TRUE);
        }
        return;
    }
    pBar->m_nCaptionState &= BYTE(~CExtControlBar::captionAutoHidden);
    const int nIndex = FindItemByData((LPARAM)pBar, -1, true, true);
    if (nIndex >= 0) {
        // Same rule as for the kept page: deselect by code, then delete.
        if (GetCurSel() == nIndex) {
            m_nStateBits |= selectionByCode;
            SetCurSel(-1, false, false);
            m_nStateBits &= BYTE(~selectionByCode);
        }
        DeleteItems(nIndex, 1, false);
    }
    if (!bLeaveHidden) {
        // A page gets its room from its container.
        if (DYNAMIC_DOWNCAST(CExtDockDynTabBar, pBar->m_pDockBar) == NULL)
            pBar->MakeRoomInRow();
        if (pFrame != NULL)
            pFrame->ShowControlBar(pBar, TRUE, TRUE);
    } else if (pFrame != NULL) {
        // The bar stays hidden, but the strip has lost an item, so a layout is still requested for
        // later.
        pFrame->DelayRecalcLayout(TRUE);
    }
}

// ---- choosing a tab ----

bool CExtDynAutoHideArea::OnSelectionChanging(int nOldIndex, int nNewIndex, bool bPreliminary)
{
    // False is returned only when the base class refuses the change; every later exit accepts it,
    // whether or not something slides.
    if (!CExtTabWnd::OnSelectionChanging(nOldIndex, nNewIndex, bPreliminary))
        return false;
    CExtDynAutoHideSlider* pSlider = m_pWndSlider;
    const bool bSliderLive = pSlider != NULL && pSlider->GetSafeHwnd() != NULL;
    // Choosing the current tab again does nothing while its bar is out, but slides it out again
    // once the slider is hidden.
    if (nOldIndex == nNewIndex && bSliderLive && (pSlider->GetStyle() & WS_VISIBLE) != 0)
        return true;
    // Deselecting (a negative index) and selections made by code stop here and leave the slider as
    // it is.
    if ((m_nStateBits & selectionByCode) != 0 || nNewIndex < 0)
        return true;
    // The preliminary call retracts the bar that is out; the final call then brings out the new
    // one.
    if (bPreliminary) {
        if (bSliderLive && pSlider->IsShown())
            pSlider->Slide(pSlider->GetBar(), false, false);
        return true;
    }
    if (GetVisibleItemCount() == 0)
        return true;
    CExtControlBar* pBar = (CExtControlBar*)GetItemData(nNewIndex);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsCustomizeMode() || !bSliderLive)
        return true;
    // Bit 0x01 suppresses a single animation. It is read and cleared here, so the next slide
    // animates again.
    const bool bAnimate = (m_nNoAnimationOnce & 0x01) == 0;
    m_nNoAnimationOnce &= BYTE(~0x01);
    pSlider->Slide(pBar, true, bAnimate);
    return true;
}

// Returns true when the key is used up, even if no other tab qualifies; false means that there is
// no current tab to start from.
bool CExtDynAutoHideArea::SwitchByKeyboard(bool bForward)
{
    const int nCount = GetItemCount();
    const int nSel = GetCurSel();
    if (GetVisibleItemCount() == 0 || nSel < 0 || nCount == 0)
        return false;
    int nChosen = -1;
    // Steps round the strip and stops short of the current item. With 4 items, backwards from 0
    // gives (0 - 1 + 4) % 4 = 3, and forwards from 3 gives 4 % 4 = 0; adding nCount keeps the
    // operand from going negative.
    for (int nStep = 1; nStep < nCount; nStep++) {
        const int i = bForward ? (nSel + nStep) % nCount : (nSel - nStep + nCount) % nCount;
        TAB_ITEM_INFO* pItem = GetItem(i);
        if (pItem == NULL || !pItem->IsVisible() || (pItem->GetStyle() & styleSkipKeyboard) != 0)
            continue;
        CExtControlBar* pBar = (CExtControlBar*)pItem->GetData();
        // A page of an auto-hidden container lies in its hidden container.
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsWindowVisible())
            continue;
        nChosen = i;
        break;
    }
    if (nChosen < 0)
        return true;
    CWnd::CancelToolTips();
    // Must be set before SetCurSel, because OnSelectionChanging reads it during that call.
    m_nNoAnimationOnce |= 0x01;
    SetCurSel(nChosen, true, true);
    CExtControlBar* pBar = (CExtControlBar*)GetItemData(nChosen);
    if (m_pWndSlider == NULL || m_pWndSlider->GetSafeHwnd() == NULL || pBar == NULL)
        return true;
    HWND hWndContent = ::GetWindow(m_pWndSlider->m_hWnd, GW_CHILD);
    // The focus moves only if the slider really holds the chosen bar, as the change may have been
    // refused, and its first child is visible, enabled and allowed to take the focus.
    if (m_pWndSlider->GetBar() == pBar && hWndContent != NULL && ::IsWindowVisible(hWndContent) &&
        ::IsWindowEnabled(hWndContent) &&
        CExtControlBar::QueryFocusChangingEnabled(GetFrame(), this, hWndContent))
        ::SetFocus(hWndContent);
    return true;
}

BOOL CExtDynAutoHideArea::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+Page Up goes back and Ctrl+Page Down goes forward, with Shift and Alt both up. Without
    // a visible item or a current tab the key goes on to the base class.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
        (::GetKeyState(VK_CONTROL) & 0x8000) != 0 && (::GetKeyState(VK_SHIFT) & 0x8000) == 0 &&
        (::GetKeyState(VK_MENU) & 0x8000) == 0) {
        if (GetVisibleItemCount() > 0 && GetCurSel() >= 0)
            return SwitchByKeyboard(pMsg->wParam == VK_NEXT) ? TRUE : FALSE;
    }
    return CExtTabWnd::PreTranslateMessage(pMsg);
}

// ---- messages ----

void CExtDynAutoHideArea::OnAreaMovedOrSized()
{
    // WM_SIZE and WM_WINDOWPOSCHANGED can both arrive for one change; comparing with the stored
    // rectangle makes the second one do nothing.
    CRect rc;
    GetWindowRect(&rc);
    if (rc == m_rcLastWnd)
        return;
    m_rcLastWnd = rc;
    // A bar that is out no longer fits the moved strip, so the slider is told to cancel. The
    // message is posted so that it is handled after the current move, and a slider being animated
    // or resized is left alone.
    if (m_pWndSlider != NULL && m_pWndSlider->GetSafeHwnd() != NULL && m_pWndSlider->IsShown() &&
        !m_pWndSlider->IsAnimating() && m_pWndSlider->GetResizeState() == CExtDynAutoHideSlider::kResizeIdle)
        m_pWndSlider->PostMessage(WM_CANCELMODE);
}

void CExtDynAutoHideArea::PushDockBarInnerEdge()
{
    // Called after the base class has handled WM_SIZEPARENT. A hidden strip takes no band, so the
    // dock bar's edge must not move; inner rings are left out below as well.
    if ((GetStyle() & WS_VISIBLE) == 0)
        return;
    CFrameWnd* pFrame = GetFrame();
    if (pFrame == NULL)
        return;
    CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pFrame->GetControlBar(m_nSideID));
    if (pDockBar == NULL || pDockBar->GetCircleNo() != 0)
        return;
    CRect rc;
    GetWindowRect(&rc);
    UINT nSide = m_nSideID;
    // GetWindowRect and the edge are taken in screen terms, while a mirrored frame shows its left
    // dock bar on the right, so the two vertical sides change places.
    if ((pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        if (nSide == AFX_IDW_DOCKBAR_LEFT)
            nSide = AFX_IDW_DOCKBAR_RIGHT;
        else if (nSide == AFX_IDW_DOCKBAR_RIGHT)
            nSide = AFX_IDW_DOCKBAR_LEFT;
    }
    CRect& rcEdge = pDockBar->m_rcLastInvisiblePreCalc;
    // The edge moves inwards by the strip's thickness. With a strip 24 wide, a right edge of 100
    // becomes 124 on the left side, and a left edge of 700 becomes 676 on the right side.
    switch (nSide) {
    case AFX_IDW_DOCKBAR_TOP:
        rcEdge.bottom += rc.Height();
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        rcEdge.right += rc.Width();
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        rcEdge.left -= rc.Width();
        break;
    default:
        rcEdge.top -= rc.Height();
        break;
    }
}

void CExtDynAutoHideArea::OnAreaContextMenu(CPoint ptScreen)
{
    CFrameWnd* pFrame = GetFrame();
    if (pFrame == NULL || IsInCustomizeMode() || CExtControlBar::IsInHelpMode(this))
        return;
    // No menu while the slider is moving or a hover selection is pending, since the bar that is
    // out is about to change.
    if ((m_pWndSlider != NULL && m_pWndSlider->GetSafeHwnd() != NULL && m_pWndSlider->IsAnimating()) ||
        GetDelayedSelectItem() >= 0)
        return;
    CExtPopupMenuWnd* pPopup = CExtPopupMenuWnd::InstantiatePopupMenu(m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this);
    if (pPopup == NULL)
        return;
    // Until TrackPopupMenu succeeds the popup belongs to this method, so each early exit from here
    // on deletes it.
    if (!pPopup->CreatePopupMenu(pFrame->m_hWnd)) {
        delete pPopup;
        return;
    }
    CExtControlBar::POPUP_MENU_EVENT_DATA before(kMenuEventArea, pPopup, this, ptScreen, WM_CONTEXTMENU, NULL);
    // The target may fill the menu itself; returning true skips the default entries. The second
    // notification follows in both cases and can still change the result.
    const bool bFilledByFrame = before.NotifyTarget(false);
    if (!bFilledByFrame) {
        for (int i = 0; i < GetItemCount(); i++) {
            TAB_ITEM_INFO* pItem = GetItem(i);
            CExtControlBar* pBar = (CExtControlBar*)pItem->GetData();
            if (pBar == NULL || pBar->GetSafeHwnd() == NULL ||
                (pBar->m_nOptions & CExtControlBar::optionInPanelsMenu) == 0)
                continue;
            // The separator is added only below existing entries, so the first group does not open
            // the menu with one.
            if (pItem->IsGroupStart() && pPopup->ItemGetCount() > 0)
                pPopup->InsertItem(CExtPopupMenuWnd::idSeparator);
            pPopup->InsertItem((UINT)pBar->GetDlgCtrlID());
        }
    }
    CExtControlBar::POPUP_MENU_EVENT_DATA after(kMenuEventArea, pPopup, this, ptScreen, WM_CONTEXTMENU, NULL);
    after.NotifyTarget(true);
    // With no entries after both notifications, no menu is shown.
    if (pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return;
    }
    if (CExtControlBar::QueryFocusChangingEnabled(pFrame, this, pFrame->m_hWnd))
        pFrame->SetFocus();
    if (!pPopup->TrackPopupMenu(0x800, ptScreen.x, ptScreen.y, NULL, this, NULL, NULL, true))
        delete pPopup;
}

LRESULT CExtDynAutoHideArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // Passed round the tab strip straight to the system, whose handling of the button release
        // sends the WM_CONTEXTMENU treated below.
        return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    case WM_CONTEXTMENU: {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // An lParam of -1 means the menu was asked for from the keyboard, so the cursor position
        // is used.
        if (lParam == -1)
            ::GetCursorPos(&pt);
        OnAreaContextMenu(pt);
        return 0;
    }
    case WM_PAINT: {
        // The style is settled at paint time, so a new paint manager or override takes effect at
        // the next repaint. The layout is invalidated only when the flag really changes; otherwise
        // each paint would ask for another layout.
        int nStyle = g_nAutoHideTabStyleOverride;
        if (nStyle == -1) {
            CExtPaintManager* pPM = GetPaintManager();
            nStyle = pPM != NULL ? pPM->GetAutoHideTabStyle() : 0;
        }
        const bool bFull = nStyle == 1;
        if (((GetTabStyle() & tabGroupFullLength) != 0) != bFull) {
            m_dwTabStyle = bFull ? (m_dwTabStyle | tabGroupFullLength) : (m_dwTabStyle & ~DWORD(tabGroupFullLength));
            InvalidateLayout(false);
        }
        break;
    }
    case WM_SIZEPARENT: {
        const LRESULT lResult = CExtTabWnd::WindowProc(message, wParam, lParam);
        PushDockBarInnerEdge();
        return lResult;
    }
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: {
        const LRESULT lResult = CExtTabWnd::WindowProc(message, wParam, lParam);
        // The base handler may have ended with the window destroyed, so the handle is tested
        // again.
        if (m_hWnd != NULL)
            OnAreaMovedOrSized();
        return lResult;
    }
    default:
        break;
    }
    return CExtTabWnd::WindowProc(message, wParam, lParam);
}

// ---- OLE drag over the area ----

DROPEFFECT CExtDynAutoHideArea::CDynDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject,
                                                            DWORD dwKeyState, CPoint point)
{
    // Entering counts as the first move, so a tab reacts without waiting for the pointer to move
    // again.
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CExtDynAutoHideArea::CDynDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    if (m_pArea == NULL || !ExtStripTakesOleHover(m_pArea->GetSafeHwnd()))
        return DROPEFFECT_NONE;
    const int nHit = m_pArea->HitTest(point);
    // This is called repeatedly during a drag; skipping the current tab avoids selecting it again
    // each time. Empty space (a negative hit) changes nothing.
    if (nHit >= 0 && nHit != m_pArea->GetCurSel())
        m_pArea->SetCurSel(nHit, true, true);
    return DROPEFFECT_NONE;
}
