/*
 * Implements a ribbon button whose gallery appears either as a child window laid over the button
 * in the ribbon row or in a popup. IsGalleryInRibbon makes that choice, and measuring, painting
 * and layout all ask it, so they stay in step. The child window is made late, from SetBar or
 * OnAfterLayout, once the bar has a window and the node has a level that needs it. Gallery
 * notifications are passed on to the ribbon page with this button added. OnTrackPopup builds the
 * popup from the button's gallery node and starts the tracking.
 */
#include "ExtRibbonButton.h"

#include "ExtMenuControlBar.h"
#include "ExtDWM.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"

IMPLEMENT_DYNCREATE(CExtRibbonButtonGallery, CExtRibbonButton)

namespace {

// Works on a saved handle, so it can be asked after a call that may have destroyed the bar object.
bool IsLiveWindow(HWND hWnd) { return hWnd != NULL && ::IsWindow(hWnd); }

// The size value above which a gallery shows in the ribbon row.
const int kLargestButtonSize = 2;
// The in-ribbon gallery's height before the scaling, and what it adds.
const int kGalleryHeight = 52;
const int kGalleryHeightExtra = 8;

}  // namespace

CExtRibbonButtonGallery::CExtRibbonButtonGallery()
{
    // Only the flags and the back pointer are set here; the window itself has to wait for a bar.
    // The pointer stays valid because the gallery is a member of this button.
    m_wndGallery.m_dwGalleryFlags |= CExtRibbonGalleryWnd::galleryInplace;
    m_wndGallery.m_pOwnerButton = this;
}

CExtRibbonButtonGallery::~CExtRibbonButtonGallery()
{
    // Done in the destructor's body, while the button and its members are still whole, because
    // destroying the window sends messages that may reach back through m_pOwnerButton.
    if (m_wndGallery.GetSafeHwnd() != NULL)
        m_wndGallery.DestroyWindow();
}

// Null when the bar is no ribbon page; the notification handlers below then drop the event.
CExtRibbonPage* CExtRibbonButtonGallery::GetNotifiedPage() { return DYNAMIC_DOWNCAST(CExtRibbonPage, GetBar()); }

// pPopup is null when the content is for the in-ribbon gallery, as CreateGalleryWnd passes it,
// which lets the page tell the two galleries apart.
void CExtRibbonButtonGallery::OnGalleryInitContent(CExtRibbonGalleryWnd& wndGallery,
                                                   CExtRibbonGalleryPopupMenuWnd* pPopup)
{
    if (CExtRibbonPage* pPage = GetNotifiedPage())
        pPage->OnGalleryInitContent(wndGallery, pPopup, this);
}

void CExtRibbonButtonGallery::OnGalleryItemInvoke(CExtRibbonGalleryWnd& wndGallery,
                                                  CExtRibbonGalleryPopupMenuWnd* pPopup, GalleryItem* pItem)
{
    if (CExtRibbonPage* pPage = GetNotifiedPage())
        pPage->OnGalleryItemInvoke(wndGallery, pPopup, this, pItem);
}

void CExtRibbonButtonGallery::OnGalleryItemInserted(CExtRibbonGalleryWnd& wndGallery,
                                                    CExtRibbonGalleryPopupMenuWnd* pPopup, GalleryItem* pItem)
{
    if (CExtRibbonPage* pPage = GetNotifiedPage())
        pPage->OnGalleryItemInserted(wndGallery, pPopup, this, pItem);
}

void CExtRibbonButtonGallery::OnGalleryItemRemoved(CExtRibbonGalleryWnd& wndGallery,
                                                   CExtRibbonGalleryPopupMenuWnd* pPopup, GalleryItem* pItem)
{
    if (CExtRibbonPage* pPage = GetNotifiedPage())
        pPage->OnGalleryItemRemoved(wndGallery, pPopup, this, pItem);
}

void CExtRibbonButtonGallery::OnGalleryGroupActivated(CExtRibbonGalleryWnd& wndGallery,
                                                      CExtRibbonGalleryPopupMenuWnd* pPopup, GalleryItem* pOld,
                                                      GalleryItem* pNew)
{
    if (CExtRibbonPage* pPage = GetNotifiedPage())
        pPage->OnGalleryGroupActivated(wndGallery, pPopup, this, pOld, pNew);
}

void CExtRibbonButtonGallery::OnGalleryItemSelected(CExtRibbonGalleryWnd& wndGallery,
                                                    CExtRibbonGalleryPopupMenuWnd* pPopup, GalleryItem* pOld,
                                                    GalleryItem* pNew)
{
    if (CExtRibbonPage* pPage = GetNotifiedPage())
        pPage->OnGalleryItemSelected(wndGallery, pPopup, this, pOld, pNew);
}

void CExtRibbonButtonGallery::OnGalleryItemHover(CExtRibbonGalleryWnd& wndGallery,
                                                 CExtRibbonGalleryPopupMenuWnd* pPopup, GalleryItem* pOldHot,
                                                 GalleryItem* pNewHot)
{
    if (CExtRibbonPage* pPage = GetNotifiedPage())
        pPage->OnGalleryItemHover(wndGallery, pPopup, this, pOldHot, pNewHot);
}

bool CExtRibbonButtonGallery::OnFileMenuButtonQuery(CExtPopupMenuWnd::RibbonFileMenuButtonQueryData&, CExtCmdIcon&,
                                                    CString&)
{
    return false;
}

// The flag changes before the redraw so that the button is painted in its new state. Closing also
// drops the hover, as the pointer may have left while the popup was open.
void CExtRibbonButtonGallery::SetPopupOpen(bool bOpen)
{
    if (bOpen)
        m_nGalleryButtonFlags |= galleryFlagPopupOpen;
    else
        m_nGalleryButtonFlags &= ~galleryFlagPopupOpen;
    RedrawButton(false);
    if (!bOpen)
        SetHover(false);
}

bool CExtRibbonButtonGallery::HasInRibbonLevel()
{
    CExtRibbonNodeGallery* pNode = DYNAMIC_DOWNCAST(CExtRibbonNodeGallery, GetRibbonNodeImpl());
    if (pNode == NULL)
        return false;
    const CArray<DWORD, DWORD>& arrRules = pNode->GetLevelRulesConst();
    // Each rule packs a size value into some of its bits. One value above 2 is enough: sizes of 2,
    // 1 and 120 give true because of the 120.
    for (INT_PTR i = 0; i < arrRules.GetSize(); ++i)
        if (int((arrRules[i] >> CExtRibbonNode::ruleSizeShift) & CExtRibbonNode::ruleSizeMask) > kLargestButtonSize)
            return true;
    return false;
}

// Decides between the in-ribbon gallery and a plain button. Outside a group popup it takes a
// visible button with visible parents, an outermost group that is not collapsed, and a size value
// above 2.
bool CExtRibbonButtonGallery::IsGalleryInRibbon()
{
    CExtRibbonPage* pPage = GetNotifiedPage();
    // The page of a collapsed group's popup shows the gallery window it
    // has; it is measured before its window (and so the gallery's) exists,
    // when the gallery counts as in the ribbon already if it will have one.
    if (pPage != NULL && (pPage->m_dwHostFlags & (CExtRibbonPage::hostPopup | CExtRibbonPage::hostWholeTab))
                             == CExtRibbonPage::hostPopup)
        return m_wndGallery.GetSafeHwnd() != NULL || (pPage->GetSafeHwnd() == NULL && HasInRibbonLevel());
    CExtBarButton* pOutermost = this;
    // The walk starts at the button itself. One hidden button on the way up settles the answer;
    // otherwise pOutermost ends as the topmost parent, the only one tested for being collapsed.
    for (CExtBarButton* pButton = this; pButton != NULL; pButton = pButton->GetParentButton()) {
        if (!pButton->IsVisible() || (pButton->GetStyle() & styleHidden) != 0)
            return false;
        pOutermost = pButton;
    }
    if (pOutermost != this) {
        CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, pOutermost);
        if (pGroup != NULL && pGroup->IsCollapsed())
            return false;
    }
    return GetRibbonSizeLevel() > kLargestButtonSize;
}

bool CExtRibbonButtonGallery::IsInplaceGalleryVisible() const
{
    // Reads the gallery's own style bit, so the answer does not change when the bar around it is
    // hidden.
    return m_wndGallery.GetSafeHwnd() != NULL && (m_wndGallery.GetStyle() & WS_VISIBLE) != 0;
}

// May be called repeatedly: an existing window ends it at once, and each unmet condition just
// leaves the creation to a later call.
void CExtRibbonButtonGallery::CreateGalleryWnd()
{
    if (m_wndGallery.GetSafeHwnd() != NULL)
        return;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    // A gallery that no level shows in the ribbon needs no window.
    if (!HasInRibbonLevel())
        return;
    // Created empty and without WS_VISIBLE; OnAfterLayout gives it its place and shows it.
    if (!m_wndGallery.Create(pBar, CRect(0, 0, 0, 0), GetCmdID(false), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             CExtRibbonGalleryWnd::kGalleryToolBoxStyle))
        return;
    CWnd* pReceiver = pBar->GetOwner();
    if (pReceiver == NULL)
        pReceiver = pBar->GetParent();
    m_wndGallery.m_hWndCmdReceiver = pReceiver != NULL ? pReceiver->GetSafeHwnd() : NULL;
    // Reached only after a successful creation, so the page is asked to fill the gallery once for
    // each window made.
    OnGalleryInitContent(m_wndGallery, NULL);
}

void CExtRibbonButtonGallery::SetBar(CExtToolControlBar* pBar)
{
    // The base call comes first because CreateGalleryWnd asks GetBar. A button whose command id is
    // still 0 is left for OnAfterLayout, since the id becomes the child window's id.
    CExtRibbonButton::SetBar(pBar);
    if (GetCmdID(false) != 0)
        CreateGalleryWnd();
}

void CExtRibbonButtonGallery::RedrawButton(bool bUpdateNow)
{
    // A showing in-ribbon gallery repaints itself over the button.
    if (IsInplaceGalleryVisible()) {
        m_wndGallery.Invalidate(FALSE);
        if (bUpdateNow)
            m_wndGallery.UpdateWindow();
        return;
    }
    CExtRibbonButton::RedrawButton(bUpdateNow);
}

bool CExtRibbonButtonGallery::IsPressed() const
{
    // Keeps the button drawn as pressed for as long as its popup is open.
    return IsPopupOpen() || CExtRibbonButton::IsPressed();
}

// True in any state; OnTrackPopup does the real checks on the bar, the disabled state and the
// node.
bool CExtRibbonButtonGallery::IsAbleToTrackMenu(bool) const { return true; }

CSize CExtRibbonButtonGallery::CalculateLayout(CDC& dc, CSize, bool)
{
    return MeasureRibbonButton(dc, RibbonILV_Effective());
}

CSize CExtRibbonButtonGallery::MeasureRibbonButton(CDC& dc, int nLevel)
{
    if (!IsGalleryInRibbon())
        return CExtRibbonButton::MeasureRibbonButton(dc, nLevel);
    // For an in-ribbon gallery the size value is itself the width before scaling, and nLevel is
    // not used. At a scaling of one and a half, a value of 120 gives a width of 180, and the
    // height becomes 78 plus an unscaled 8, so 86. Without a paint manager the values are used as
    // they are.
    const int nValue = GetRibbonSizeLevel();
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const int nWidth = pPM != NULL ? pPM->ScaleDpi(nValue, 0) : nValue;
    const int nHeight = (pPM != NULL ? pPM->ScaleDpi(kGalleryHeight, 1) : kGalleryHeight) + kGalleryHeightExtra;
    return CSize(nWidth, nHeight);
}

void CExtRibbonButtonGallery::Paint(CDC& dc)
{
    // The child window draws in this place, so the button paints nothing beneath it.
    if (IsGalleryInRibbon())
        return;
    CExtRibbonButton::Paint(dc);
}

void CExtRibbonButtonGallery::OnAfterLayout(CDC& dc)
{
    (void)dc;
    // Second chance for a gallery that SetBar could not create, for want of a bar window or a
    // command id.
    CreateGalleryWnd();
    if (m_wndGallery.GetSafeHwnd() == NULL)
        return;
    const bool bShow = IsGalleryInRibbon();
    const bool bShown = (m_wndGallery.GetStyle() & WS_VISIBLE) != 0;
    // ShowWindow is called only on a real change, and SW_SHOWNA leaves the activation where it is.
    // The move below is done for a hidden gallery too.
    if (bShow != bShown)
        m_wndGallery.ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    const CRect rc = GetRect();
    m_wndGallery.MoveWindow(&rc, TRUE);
}

CPoint CExtRibbonButtonGallery::CalcKeyTipPosition()
{
    CExtRibbonGalleryInplaceScrollBar& bar = m_wndGallery.m_wndScrollBarInplace;
    // With the gallery showing, the key tip goes to the lower right corner of its popup button;
    // when that scroll bar is missing or hidden, the plain button's position is used.
    if (!IsInplaceGalleryVisible() || bar.GetSafeHwnd() == NULL || (bar.GetStyle() & WS_VISIBLE) == 0)
        return CExtRibbonButton::CalcKeyTipPosition();
    CRect rc = bar.GetButtonRect(CExtRibbonGalleryInplaceScrollBar::buttonPopup);
    bar.ClientToScreen(&rc);
    return CPoint(rc.right, rc.bottom);
}

bool CExtRibbonButtonGallery::OnKeyTipInvoke(bool& bMenuOpened)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return false;
    const HWND hWndBar = pBar->GetSafeHwnd();
    // Ends the key tip display before the popup opens. This may destroy the bar's window, hence
    // the handle saved above and the test below.
    if (CExtMenuControlBar* pMenuBar = DYNAMIC_DOWNCAST(CExtMenuControlBar, pBar))
        pMenuBar->LeaveHotItemMode(true);
    else
        pBar->HideKeyTips();
    if (!IsLiveWindow(hWndBar))
        return true;
    pBar->UpdateWindow();
    // Set before the tracking and kept even if no popup comes up, because OnTrackPopup returns
    // UINT(-1) on each of its paths and so reports nothing.
    bMenuOpened = true;
    // This value in both coordinates is a marker, not a position: it asks OnTrackPopup to place
    // the popup by the button's own rectangle.
    OnTrackPopup(CPoint(kCoverGalleryPoint, kCoverGalleryPoint), false, true);
    return true;
}

UINT CExtRibbonButtonGallery::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    (void)bForKeyTip;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !IsLiveWindow(pBar->GetSafeHwnd()) || pBar->OnQueryMenuTrackingVeto())
        return UINT(-1);
    if (IsDisabled() && !IsAbleToTrackMenuWhenDisabled())
        return UINT(-1);
    CExtRibbonNodeGallery* pNode = DYNAMIC_DOWNCAST(CExtRibbonNodeGallery, GetRibbonNodeImpl());
    if (pNode == NULL || !IsAbleToTrackMenu(false))
        return UINT(-1);
    const HWND hWndBar = pBar->GetSafeHwnd();
    if (pBar->IsMenuTrackedFrom(this))
        return UINT(-1);
    const int nSelf = pBar->GetButtonIndex(this);
    // The flag is carried across the cancel call, so its earlier value still holds while the new
    // popup is built.
    const bool bMenuTracking = CExtToolControlBar::g_bMenuTracking;
    CExtToolControlBar::CancelAllTracking();
    CExtToolControlBar::g_bMenuTracking = bMenuTracking;
    if (!IsLiveWindow(hWndBar))
        return UINT(-1);

    // Over a showing in-ribbon gallery the popup covers it; elsewhere it
    // opens at the point beside the button.
    const bool bCover = point.x == kCoverGalleryPoint && point.y == kCoverGalleryPoint
                        && GetRibbonSizeLevel() > kLargestButtonSize && IsInplaceGalleryVisible();
    CRect rcButtonScreen = GetRect();
    pBar->ClientToScreen(&rcButtonScreen);
    // Still in client coordinates. For a button with left 10, top 5 and bottom 65, covering starts
    // at (10, 5), the marker without a showing gallery gives (10, 65), and any other point is used
    // as passed.
    CPoint ptScreen = bCover ? GetRect().TopLeft() : point;
    if (!bCover && point.x == kCoverGalleryPoint && point.y == kCoverGalleryPoint)
        ptScreen = CPoint(GetRect().left, GetRect().bottom);
    pBar->ClientToScreen(&ptScreen);

    CExtToolControlBar::SetTrackingButton(pBar, nSelf);
    // Owned here until tracking: the failure branch below must delete it, but after TrackPopupMenu
    // it is no longer deleted here.
    CExtRibbonGalleryPopupMenuWnd* pPopup = new CExtRibbonGalleryPopupMenuWnd(hWndBar, this);
    pPopup->m_sizeChildControl = pNode->m_sizePopup;
    pPopup->m_sizeChildControlMin = pNode->m_sizePopupMin;
    pPopup->m_sizeChildControlMax = pNode->m_sizePopupMax;
    RECT rcMargins = {0, 0, 0, 0};
    if (CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->GetMenuMargins(rcMargins, pPopup);
    if (bCover) {
        // The popup is moved out by its margins and widened by them, so its content lies exactly
        // over the button. For a button 200 wide at x 10 with side margins of 3, the popup starts
        // at 7 and its size is set to 206. Beside the button, the node's width grows by a vertical
        // scroll bar instead.
        pPopup->m_sizeChildControl.cx = GetRect().Width();
        ptScreen.Offset(-rcMargins.left, -rcMargins.top);
    } else {
        pPopup->m_sizeChildControl.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    }
    pPopup->m_sizeChildControl.cx += rcMargins.left + rcMargins.right;

    CWnd* pTarget = GetCmdTargetWnd();
    const HWND hWndTarget = pTarget != NULL ? pTarget->GetSafeHwnd() : hWndBar;
    if (!pPopup->CreatePopupMenu(hWndTarget) || !pPopup->LoadFromCmdTreeNode(hWndTarget, pNode, true)) {
        delete pPopup;
        // Takes back the tracking button set before the popup was made.
        CExtToolControlBar::SetTrackingButton(NULL, -1);
        CExtToolControlBar::CancelAllTracking();
        return UINT(-1);
    }
    pPopup->SetCommandReceiver(hWndBar);
    // Comes after the width changes above, so the limits apply to the final size.
    pPopup->ApplyControlSizeLimits();
    // The popup's gallery now names this button as its owner, as the in-ribbon one does from the
    // constructor on.
    pPopup->m_wndGallery.m_pOwnerButton = this;
    DispatchPendingPaintMessages();
    if (IsSeparatedDropDown())
        m_nOptionFlags |= optionDropDownHot;
    g_pTrackedMenuButton = this;

    UINT nTrackFlags = GetRibbonPopupTrackFlags() | pNode->m_dwPopupTrackFlags | 0x108900;
    if (bSelectAny)
        nTrackFlags |= 0x40;
    pPopup->m_hWndNotifyMenuClosed = hWndBar;
    // When covering, no button rectangle is passed, as the popup is meant to lie on top of it.
    // Otherwise the rectangle and the bar go along, so the popup can be placed around the button
    // and drawn joined to it.
    const bool bTracked = bCover ? pPopup->TrackPopupMenu(nTrackFlags, ptScreen.x, ptScreen.y, NULL, NULL, NULL, NULL,
                                                          false)
                                 : pPopup->TrackPopupMenu(nTrackFlags, ptScreen.x, ptScreen.y, &rcButtonScreen, pBar,
                                                          &CExtToolControlBar::OnPaintCombinedArea, NULL, true);
    // The window's end may have taken this button with it, so no member is touched past a failed
    // test.
    if (!IsLiveWindow(hWndBar))
        return UINT(-1);
    if (bTracked) {
        CExtToolControlBar::g_bMenuTracking = true;
        // The index is looked up again, since the bar's buttons may have changed while the popup
        // opened.
        CExtToolControlBar::SetTrackingButton(pBar, pBar->GetButtonIndex(this));
    } else {
        g_pTrackedMenuButton = NULL;
        CExtToolControlBar::CancelAllTracking();
    }
    return UINT(-1);
}
