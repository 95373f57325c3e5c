// The combo field's drop-down: opening and tracking its menu, the initial
// and final list sizes, the list's content and choices, and the field as
// an item of a popup menu (for instance a toolbar's overflow menu).
#include "ExtBarTextFieldButton.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtIsWindowAlive.h"
#include "ExtListBoxItemMeasure.h"
#include "ExtPaintManager.h"
#include "ExtPopupListBoxMenuWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {

// What an empty list item is measured as.
const wchar_t kEmptyItemSample[] = L"AaWwPpQqRrWwZz";

// The drop-down list's callbacks; the cookie is the button.
CExtBarTextFieldButton* FieldOf(LPVOID pCookie) { return static_cast<CExtBarTextFieldButton*>(pCookie); }

// Passes each selection event of the list to the button's matching virtual method and hands back
// its answer; an unknown event is answered with false.
bool OnFieldListSelection(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, int eSAT)
{
    switch (eSAT) {
    case CExtPopupInplaceListBox::selChanged: return FieldOf(pCookie)->OnListBoxSelChange(wndListBox);
    case CExtPopupInplaceListBox::selAccepted: return FieldOf(pCookie)->OnListBoxSelEndOK(wndListBox);
    case CExtPopupInplaceListBox::selCancelled: return FieldOf(pCookie)->OnListBoxSelEndCancel(wndListBox);
    case CExtPopupInplaceListBox::selCancelledByClosing: return FieldOf(pCookie)->OnListBoxClose(wndListBox);
    default: return false;
    }
}
bool OnFieldListInit(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie)
{
    return FieldOf(pCookie)->OnListBoxInitContent(wndListBox);
}
// The size goes back twice, through the reference and as the result, and both are the same value.
CSize OnFieldListContentSize(CSize& size, CExtPopupInplaceListBox& wndListBox, LPVOID pCookie)
{
    size = FieldOf(pCookie)->OnListBoxQuerySize(wndListBox);
    return size;
}
bool OnFieldListDrawItem(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, LPDRAWITEMSTRUCT pDIS)
{
    return FieldOf(pCookie)->OnListBoxDrawItem(wndListBox, pDIS);
}
bool OnFieldListMeasureItem(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, LPMEASUREITEMSTRUCT pMIS)
{
    return FieldOf(pCookie)->OnListBoxMeasureItem(wndListBox, pMIS);
}
}  // namespace

// Opens the drop-down and stays in the menu's loop until it closes. Every path returns UINT(-1),
// so the result does not tell whether a list was shown. The pressed and dropped state set before
// the loop is undone after it, provided the bar and the button are still there.
UINT CExtBarTextFieldButton::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !IsWindowAlive(pBar->GetSafeHwnd()))
        return UINT(-1);
    // m_bDropped also keeps a second call, made while the list is open, from opening another one.
    if (pBar->IsCustomizeMode() || IsDisabled() || !m_bComboField || IsFieldHiddenInVerticalLayout() || m_bDropped)
        return UINT(-1);
    // The handle is kept as a value because pBar may be destroyed by the calls below. After the
    // loop a live handle is not enough, since Windows can reuse it, so it must also still map to
    // the same pBar.
    const HWND hWndBar = pBar->GetSafeHwnd();
    CExtToolControlBar::CancelAllTracking();
    // Editing ends before the list opens, because both use the same text buffer. Ending it can run
    // other code, so the bar is checked again.
    CancelEditing();
    if (!IsWindowAlive(hWndBar))
        return UINT(-1);
    CWnd* pTop = pBar->GetTopLevelParent();
    if (pTop != NULL)
        pTop->SetActiveWindow();
    // A frame that is the foreground window is at the top already. Raising
    // it anyway is not free: under Wine without a window manager the raise
    // unmaps and maps the frame, which drops its input focus; from a field
    // in a popup (a ribbon popup's page) the focus then goes to the popup
    // under the pointer, the thread loses the activation and the list would
    // wait for input that never comes.
    CFrameWnd* pDockFrame = pBar->GetDockingFrame();
    if (pDockFrame != NULL && pDockFrame->GetSafeHwnd() != ::GetForegroundWindow())
        pDockFrame->BringWindowToTop();

    CExtPopupMenuWnd* pPopup = CreateDropDownMenu(false);
    if (pPopup == NULL)
        return UINT(-1);
    const CRect rcButton = GetRect();
    CRect rcExclude = CalcTextRect(rcButton);
    const CRect rcBorders = pPopup->GetBorderMargins();
    rcExclude.InflateRect(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    // With a text area ending at 100, borders of 2 and a drop-down part 12 wide, the right edge
    // goes to 102 and then to 112. The rectangle thus ends where the drop-down part does, without
    // the added border.
    rcExclude.right += g_PaintManagerHolder->GetDropDownButtonWidth(this) - rcBorders.left;
    pBar->ClientToScreen(&rcExclude);
    CPoint ptScreen = point;
    pBar->ClientToScreen(&ptScreen);

    ModifyStyle(stylePressed);
    m_bDropped = true;
    // The field shows this buffer while the list is open, so it must hold the current text before
    // the redraw.
    m_sTextEditBuffer = GetFieldText();
    RedrawButton(true);
    // Read by OnListBoxInitContent to decide whether the field's text is selected in the list.
    m_bSelectTextInList = bSelectAny;
    pPopup->m_hWndNotifyMenuClosed = hWndBar;
    m_nOptionFlags |= optionDropDownHot;
    g_pTrackedMenuButton = this;
    const UINT nFlags = GetTrackPopupFlags() | 0x880 | (bForKeyTip ? 0x8000 : 0);
    UINT nResult = 0;
    const bool bTracked = pPopup->TrackPopupMenu(nFlags, ptScreen.x, ptScreen.y, &rcExclude, NULL, NULL, &nResult);
    if (!bTracked) {
        // Cleared only if it still names this button, so that tracking begun by another button is
        // left alone.
        if (g_pTrackedMenuButton == this)
            g_pTrackedMenuButton = NULL;
    }
    // The bar or the button may be gone after the menu's loop.
    if (!IsWindowAlive(hWndBar) || CWnd::FromHandlePermanent(hWndBar) != pBar || pBar->GetButtonIndex(this) < 0
        || !IsKindOf(RUNTIME_CLASS(CExtBarTextFieldButton)))
        return UINT(-1);
    // The members are touched again only after the checks above.
    ModifyStyle(0, stylePressed);
    m_bDropped = false;
    m_nOptionFlags &= (BYTE)~optionDropDownHot;
    RedrawButton(false);
    return UINT(-1);
}

// Builds the drop-down for OnTrackPopup and, with bForMenu set, for PutToPopupMenu. The caller
// gets an unshown menu and has to delete it if it cannot be put to use; null means that there is
// no receiver or that creation failed.
CExtPopupMenuWnd* CExtBarTextFieldButton::CreateDropDownMenu(bool bForMenu)
{
    CWnd* pReceiver = GetFieldReceiver();
    if (pReceiver == NULL)
        return NULL;
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL) {
        // A menu supplied by the site is returned as it is: it gets none of the list callbacks
        // below and no OnFieldPopupCreated call.
        CExtPopupMenuWnd* pPopup =
            pSite->OnTextFieldCreateDropPopup(this, GetCmdNode(false), pReceiver->GetSafeHwnd(), bForMenu);
        if (pPopup != NULL)
            return pPopup;
    }
    CExtPopupListBoxMenuWnd* pPopup = DYNAMIC_DOWNCAST(
        CExtPopupListBoxMenuWnd, CExtPopupMenuWnd::InstantiatePopupMenu(
                                     pReceiver->GetSafeHwnd(), RUNTIME_CLASS(CExtPopupListBoxMenuWnd), this, 0));
    if (pPopup == NULL)
        return NULL;
    DWORD dwListBoxStyle = m_dwListBoxStyle;
    // If the site does not answer, the button's own style is restored, dropping anything the site
    // may have written to the variable.
    if (pSite == NULL || !pSite->OnTextFieldListBoxQueryStyle(this, GetCmdNode(false), dwListBoxStyle))
        dwListBoxStyle = m_dwListBoxStyle;
    pPopup->SetListBoxParameters(m_lParamCookie, dwListBoxStyle);
    // No item-click callback: a click is accepted unless the receiver
    // answers the click message with a positive value.
    pPopup->m_pCbListBoxSelection = &OnFieldListSelection;
    // The cookies are plain pointers that FieldOf casts back without a check, so the button must
    // outlive the menu.
    pPopup->m_pSelectionCookie = this;
    pPopup->m_pCbInitListBoxContent = &OnFieldListInit;
    pPopup->m_pInitListBoxCookie = this;
    pPopup->m_pCbListBoxContentSize = &OnFieldListContentSize;
    pPopup->m_pListBoxContentSizeCookie = this;
    pPopup->m_pCbListBoxItemDraw = &OnFieldListDrawItem;
    pPopup->m_pCbListBoxItemMeasure = &OnFieldListMeasureItem;
    pPopup->m_pListBoxItemCookie = this;
    // This is the initial size, reckoned from the string array before a list box exists.
    // OnListBoxQuerySize later measures the real items.
    pPopup->m_sizeChildControl = CalcDropDownSize();
    if (!pPopup->CreateRootMenu(pReceiver->GetSafeHwnd())) {
        delete pPopup;
        return NULL;
    }
    if (pSite != NULL)
        pSite->OnFieldPopupCreated(this, GetCmdNode(false), pPopup);
    return pPopup;
}

// Estimates the list's size by drawing the strings in the normal font. The site's size wins, but
// only if both its width and height are positive.
CSize CExtBarTextFieldButton::CalcDropDownSize()
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL) {
        const CSize size = pSite->MeasureFieldListBoxMenu(this, GetCmdNode(false));
        if (size.cx > 0 && size.cy > 0)
            return size;
    }
    const int nItems = (int)m_arrLbItems.GetSize();
    // Without strings there is nothing to measure, so fixed sizes apply. With the default
    // settings, width -2 and height 250, an empty list is 150 by 250.
    if ((m_dwListBoxStyle & LBS_HASSTRINGS) == 0 || nItems == 0) {
        return CSize(m_nDropDownWidth > 0 ? m_nDropDownWidth : (int)kDropDownWidthEmpty,
                     m_nDropDownHeightMax > 0 ? m_nDropDownHeightMax : (int)kDropDownHeightEmpty);
    }
    const bool bWidest = m_nDropDownWidth == kDropDownWidthWidest;
    const bool bOwnerDraw = (m_dwListBoxStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    const CSize sizeSpacing = GetListBoxItemSpacing();
    CWindowDC dc(NULL);
    CFont* pOldFont = dc.SelectObject(&g_PaintManagerHolder->m_FontNormal);
    int nHeight = 0, nWidest = 0;
    for (int i = 0; i < nItems; i++) {
        const CString& sItem = m_arrLbItems[i];
        CRect rc(0, 0, 0, 0);
        // An empty string would measure no height, so a sample stands in for it and the row still
        // counts.
        dc.DrawText(sItem.IsEmpty() ? CString(kEmptyItemSample) : sItem, &rc, DT_CALCRECT | DT_SINGLELINE);
        // The spacing is added on both sides: with the default 2 and 1, a text of 40 by 13 becomes
        // 44 by 15.
        if (bOwnerDraw)
            rc.InflateRect(sizeSpacing.cx, sizeSpacing.cy);
        nHeight += rc.Height();
        if (bWidest && rc.Width() > nWidest)
            nWidest = rc.Width();
    }
    dc.SelectObject(pOldFont);
    if (bWidest)
        nWidest += 2 * ::GetSystemMetrics(SM_CXFRAME);
    nHeight += 2;
    bool bCut = false;
    // 20 rows of 15 make 300, and 302 with the extra 2, which is cut to the default maximum of
    // 250. bCut then records that the list will scroll.
    if (nHeight > m_nDropDownHeightMax) {
        nHeight = m_nDropDownHeightMax;
        bCut = true;
    }
    // A list that scrolls, or whose style always shows the scroll bar, needs extra width so that
    // the bar does not cover the widest item.
    if (bWidest && (bCut || (m_dwListBoxStyle & LBS_DISABLENOSCROLL) != 0))
        nWidest += g_PaintManagerHolder->GetDropDownButtonWidth(this) + ::GetSystemMetrics(SM_CXFRAME);
    int nWidth = bWidest ? nWidest : 0;
    // The button mode replaces the width with the field plus its drop-down part, and a positive
    // setting is taken as it is. Only the widest-item mode uses the measured width.
    if (m_nDropDownWidth == kDropDownWidthButton)
        nWidth = GetFieldWidth() + g_PaintManagerHolder->GetDropDownButtonWidth(this);
    else if (m_nDropDownWidth > 0)
        nWidth = m_nDropDownWidth;
    return CSize(nWidth, nHeight);
}

// Sizes the list from its real items, each measured through the parent window, and keeps it within
// the work area of the parent's monitor. The site may give the size instead.
CSize CExtBarTextFieldButton::OnListBoxQuerySize(CListBox& wndListBox)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    CSize sizeSite(0, 0);
    if (pSite != NULL && pSite->MeasureTextFieldListBox(this, GetCmdNode(false), wndListBox, sizeSite))
        return sizeSite;
    CWnd* pParent = wndListBox.GetParent();
    if (pParent == NULL) {
        CRect rc;
        wndListBox.GetWindowRect(&rc);
        return rc.Size();
    }
    // The structure starts zeroed, so if the monitor query fails the available sizes are not
    // positive and the limits below are skipped.
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromWindow(pParent->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    int nAvailWidth = mi.rcWork.right - mi.rcWork.left;
    int nAvailHeight = mi.rcWork.bottom - mi.rcWork.top;
    CExtPopupMenuWnd* pMenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, pParent);
    if (pMenu != NULL) {
        const CRect rcBorders = pMenu->GetBorderMargins();
        const int nShadow = pMenu->GetShadowSize();
        // The list lies inside the menu, so the menu's borders and shadow come off the space
        // available to it.
        nAvailWidth -= rcBorders.left + rcBorders.right + nShadow;
        nAvailHeight -= rcBorders.top + rcBorders.bottom + nShadow;
    }
    const int nCount = wndListBox.GetCount();
    int nWidest = 0, nHeight = 0;
    for (int i = 0; i < nCount; i++) {
        MEASUREITEMSTRUCT mis;
        if (!ExtMeasureListBoxItem(wndListBox, pParent, i, mis))
            continue;
        if ((int)mis.itemWidth > nWidest)
            nWidest = (int)mis.itemWidth;
        // Adding stops once the space is filled, which also keeps long lists from overflowing the
        // sum. With 100 available and rows of 30 it stops at 120, and the limit below cuts that to
        // 100.
        if (nAvailHeight > 0 && nHeight < nAvailHeight)
            nHeight += (int)mis.itemHeight;
    }
    // The minimum of 10 keeps an empty list visible: with a scroll bar 17 wide it becomes 27 by
    // 10.
    CSize size(std::max(nWidest, 10) + ::GetSystemMetrics(SM_CXVSCROLL), std::max(nHeight, 10));
    if (nAvailWidth > 0 && size.cx > nAvailWidth)
        size.cx = nAvailWidth;
    if (nAvailHeight > 0 && size.cy > nAvailHeight)
        size.cy = nAvailHeight;
    // Applied last, so in this mode the button's width replaces both the measured width and the
    // work area limit.
    if (m_nDropDownWidth == kDropDownWidthButton)
        size.cx = GetRect().Width();
    return size;
}

// Fills the list from m_arrLbItems unless the site reports that it has done so.
bool CExtBarTextFieldButton::OnListBoxInitContent(CListBox& wndListBox)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL && pSite->OnTextFieldListBoxInit(this, GetCmdNode(false), wndListBox))
        return true;
    // In an owner-drawn list without this style AddString would store the string's address as item
    // data instead of copying the text, so no strings are added.
    if ((wndListBox.GetStyle() & LBS_HASSTRINGS) == 0)
        return true;
    for (INT_PTR i = 0; i < m_arrLbItems.GetSize(); i++)
        wndListBox.AddString(m_arrLbItems[i]);
    if (m_bSelectTextInList && wndListBox.GetCount() > 0) {
        const CString sText = GetFieldText();
        // The search starts at the top and matches the beginning of an item regardless of case:
        // the text "ari" selects "Arial" if no earlier item begins with it.
        if (!sText.IsEmpty())
            wndListBox.SelectString(-1, sText);
    }
    return true;
}

bool CExtBarTextFieldButton::OnListBoxSelChange(CListBox& wndListBox)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL && pSite->OnTextFieldListBoxSelChange(this, GetCmdNode(false), wndListBox))
        return true;
    const int nSel = wndListBox.GetCurSel();
    if ((wndListBox.GetStyle() & LBS_HASSTRINGS) != 0 && wndListBox.GetCount() > 0 && nSel >= 0) {
        // Moving through the list changes only the buffer, which the field shows while dropped.
        // The field's own text waits for OnListBoxSelEndOK, so a cancelled list leaves it as it
        // was.
        wndListBox.GetText(nSel, m_sTextEditBuffer);
        RedrawButton(true);
    }
    return false;
}

bool CExtBarTextFieldButton::OnListBoxSelEndOK(CListBox& wndListBox)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL && pSite->OnTextFieldListBoxSelEndOK(this, GetCmdNode(false), wndListBox))
        return true;
    // The handle is kept because SetFieldText below may run code that closes the list; the redraw
    // is then skipped.
    const HWND hWndList = wndListBox.GetSafeHwnd();
    if (!IsWindowAlive(hWndList) || (wndListBox.GetStyle() & LBS_HASSTRINGS) == 0 || wndListBox.GetCount() <= 0)
        return false;
    const int nSel = wndListBox.GetCurSel();
    if (nSel < 0)
        return false;
    wndListBox.GetText(nSel, m_sTextEditBuffer);
    // The choice goes through the same verification as typed text. Its result is not used here,
    // and the method returns false whether or not the text was accepted.
    SetFieldText(m_sTextEditBuffer, true);
    if (IsWindowAlive(hWndList))
        RedrawButton(false);
    return false;
}

bool CExtBarTextFieldButton::OnListBoxSelEndCancel(CListBox& wndListBox)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL && pSite->OnTextFieldListBoxSelEndCancel(this, GetCmdNode(false), wndListBox))
        return true;
    // No text has to be restored, since OnListBoxSelChange wrote only to the buffer.
    RedrawButton(false);
    return false;
}

bool CExtBarTextFieldButton::OnListBoxClose(CListBox& wndListBox)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    return pSite != NULL && pSite->OnTextFieldListBoxClose(this, GetCmdNode(false), wndListBox);
}

bool CExtBarTextFieldButton::OnListBoxDrawItem(CListBox& wndListBox, LPDRAWITEMSTRUCT pDIS)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL && pSite->OnTextFieldListBoxItemDraw(this, GetCmdNode(false), wndListBox, pDIS))
        return true;
    return CExtPopupInplaceListBox::DefaultDrawItem(wndListBox, pDIS, GetListBoxItemSpacing());
}

bool CExtBarTextFieldButton::OnListBoxMeasureItem(CListBox& wndListBox, LPMEASUREITEMSTRUCT pMIS)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL && pSite->OnTextFieldListBoxItemMeasure(this, GetCmdNode(false), wndListBox, pMIS))
        return true;
    return CExtPopupInplaceListBox::DefaultMeasureItem(wndListBox, pMIS, GetListBoxItemSpacing());
}

// CalcDropDownSize, the item drawing and the item measuring all take their spacing from here, so
// they agree. The site's value counts only if both parts are positive; 0 by 5 is refused and gives
// 2 by 1.
CSize CExtBarTextFieldButton::GetListBoxItemSpacing()
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL) {
        const CSize size = pSite->QueryTextFieldSpacing(this, GetCmdNode(false));
        if (size.cx > 0 && size.cy > 0)
            return size;
    }
    return CSize(2, 1);
}

// Appends the field to a popup menu: a combo field with a parent node as a submenu holding its
// drop-down, others as a command item. False means that nothing was added.
bool CExtBarTextFieldButton::PutToPopupMenu(CExtPopupMenuWnd* pPopup)
{
    if (pPopup == NULL)
        return false;
    CancelEditing();
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !IsWindowAlive(pBar->GetSafeHwnd()))
        return false;
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    CExtCustomizeCmdTreeNode* pParentNode = pNode != NULL ? pNode->GetParentNode() : NULL;
    // Without a node (or a node without a parent) the field becomes a
    // plain command item.
    if (m_bComboField && pParentNode != NULL) {
        CExtPopupMenuWnd* pDropDown = CreateDropDownMenu(true);
        if (pDropDown == NULL)
            return false;
        CString sText;
        CExtCmdItem* pCmdItem = GetCmdItem(true);
        if (pCmdItem != NULL) {
            sText = pCmdItem->m_sMenuText;
            if (sText.IsEmpty())
                sText = pCmdItem->m_sToolbarText;
        }
        CExtCmdIcon& icon = GetIconOrEmpty();
        // CreateIconHandle yields a handle that must be destroyed here if the insertion fails,
        // together with the drop-down. After a successful insertion neither is released here.
        HICON hIcon = icon.IsEmpty() ? NULL : icon.CreateIconHandle();
        if (!pPopup->InsertSubMenu(pDropDown, -1, sText, hIcon)) {
            if (hIcon != NULL)
                ::DestroyIcon(hIcon);
            delete pDropDown;
            return false;
        }
        // Position -1 appends, so the new item is the last one. Inserting anything in between
        // would attach the node to the wrong item, here and in the set-up below.
        pPopup->GetItemData(pPopup->GetItemCount() - 1).m_pCmdNode = pNode;
    } else if (!pPopup->InsertItemWithIconHandle(GetCmdID(true), -1, NULL, NULL, NULL))
        return false;
    // The item is set up from the node: a field node makes it an item with
    // an edit part (a combo's then with the node's drop-down). A combo
    // whose node is no field node keeps its own drop-down: set up from that
    // node it would become a command item and lose it.
    const bool bFieldNode = pNode != NULL && (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagTextField) != 0;
    // The set-up needs the parent node for the item's index and the dock site for its window.
    // Without either, the item stays as it was inserted.
    if (pParentNode != NULL && pBar->m_pDockSite != NULL && (!m_bComboField || bFieldNode)) {
        CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(pPopup->GetItemCount() - 1);
        item.InitFromCmdTreeNode(pBar->m_pDockSite->GetSafeHwnd(), pNode, pParentNode->GetNodeIndex(pNode), pPopup);
    }
    pPopup->UpdateDisplayedItems();
    return true;
}
