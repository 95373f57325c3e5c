// The geometry of popup menus: item measuring, the displayed items, the
// content and window sizes, the special areas, item rectangles in the list
// and button layouts, and hit testing.
#include <algorithm>

#include "ExtCmdItem.h"
#include "ExtMenuPaintManager.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"

namespace {

// These scale design pixels to the current resolution; the second argument selects the axis.
int Sx(int n) { return PM()->ScaleDpi(n, 0); }
int Sy(int n) { return PM()->ScaleDpi(n, 1); }

// Slots of m_rcSpecial. They are not the area codes that HitTest returns and GetItemRect accepts;
// GetItemRect translates one into the other.
enum { kAreaScrollUp = 0, kAreaScrollDown = 1, kAreaExpand = 2, kAreaTearOff = 3, kAreaRibbon1 = 4,
       kAreaRibbon2 = 5 };

// The height of the expand button and of each scroll button.
int SpecialButtonHeight(const CExtPopupMenuWnd* pMenu)
{
    return PM()->GetMenuCheckHeight(const_cast<CExtPopupMenuWnd*>(pMenu));
}

// Items without a command never count as rarely used, and with the global switch off no item does.
bool IsRarelyUsedCommand(const CExtPopupMenuWnd::MENUITEMDATA& item)
{
    if (!CExtPopupMenuWnd::g_bMenuHideRarelyUsed)
        return false;
    CExtCmdItem* pCmd = item.GetCmd();
    return pCmd != NULL && pCmd->IsRarelyUsed();
}

} // namespace

// Fills m_nWidth, m_nHeight and m_nIconAreaWidth from the text, then the icon, then the extras of
// the item's kind. The button style and icon-only flags must be set before the call, because they
// choose the branches. In the list layout UpdateDisplayedItems widens the result afterwards to
// align the icon columns.
void CExtPopupMenuWnd::MENUITEMDATA::MeasureItem()
{
    CExtPaintManager* pPM = PM();
    m_nIconAreaWidth = IsButtonStyle() ? 0 : Sy(16);
    if (IsSeparator()) {
        m_nWidth = 0;
        m_nHeight = pPM->GetMenuSeparatorExtent();
        return;
    }
    const CExtCmdIcon* pIcon = GetIconPtr();
    // An empty icon counts as none, so an icon-only item without a usable picture is measured by
    // its text instead of shrinking to nothing.
    if (pIcon != NULL && pIcon->IsEmpty())
        pIcon = NULL;
    const bool bButton = IsButtonStyle();
    const bool bSkipText = IsIconOnly() && pIcon != NULL;
    int W = 0, H = 0;
    if (bSkipText) {
        W = H = 0;
    } else {
        UpdateAccessKey();
        CString s = m_sItemText;
        const bool bNoAccel = bButton || IsInplaceEdit() || (m_pOwner != NULL && (m_pOwner->GetTrackFlags() & trackNoAccelTexts) != 0);
        if (!bNoAccel)
            s += m_sAccelText;
        // The access key markers take no room on screen and must not count in the width.
        s.Remove(L'&');
        // The screen's device context is used, so items can be measured before the menu has a
        // window. The old font has to be selected back before the context is released.
        HDC hDC = ::GetDC(NULL);
        CFont& font = (m_nFlags1 & f1Bold) != 0 ? pPM->m_FontBold : pPM->m_FontNormal;
        HGDIOBJ hOld = ::SelectObject(hDC, font.GetSafeHandle());
        RECT rc = {0, 0, 0, 0};
        ::DrawTextW(hDC, s, s.GetLength(), &rc, DT_CALCRECT | DT_SINGLELINE);
        W = rc.right - rc.left;
        H = rc.bottom - rc.top;
        // The second text goes below the first with a gap of 2, so the heights add up while the
        // wider text sets the width. Heights of 15 and 30 give 47, and 51 after the padding below.
        // It is measured without DT_SINGLELINE, so its line breaks count.
        if (!m_sSecondText.IsEmpty()) {
            RECT rc2 = {0, 0, 0, 0};
            ::DrawTextW(hDC, m_sSecondText, m_sSecondText.GetLength(), &rc2, DT_CALCRECT);
            W = std::max(W, (int)(rc2.right - rc2.left));
            H += rc2.bottom - rc2.top + 2;
        } else if ((m_nFlags2 & f2LargeItem) != 0) {
            H *= 2;
        }
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(NULL, hDC);
        W += 4;
        H += 4;
    }
    if ((m_nFlags1 & f1Bold) != 0)
        W += 5;
    int iw = 0, ih = 0;
    if (pIcon != NULL) {
        const CSize size = pIcon->GetSize();
        iw = Sx(size.cx);
        ih = Sy(size.cy);
        if (g_bMenuLargeIcons) {
            iw *= 2;
            ih *= 2;
        }
        // Small icons still reserve a cell of 16 by 16 scaled pixels, which keeps their texts
        // aligned with those of normal icons.
        iw = std::max(iw, Sx(16));
        ih = std::max(ih, Sy(16));
        // Slightly wide icons get a square cell: without scaling, 18 by 16 becomes 18 by 18.
        if (ih < iw && iw <= Sx(18))
            ih = iw;
        // A button carries its icon inside its own width; a list item places it in the icon
        // column, which is added to the width further down.
        if (bButton)
            W += iw + Sx(4);
        else
            m_nIconAreaWidth = std::max(m_nIconAreaWidth, Sx(iw));
        H = std::max(H, ih + Sy(4));
    }
    H = std::max(H, Sy(22));
    if (!bButton) {
        m_nIconAreaWidth = std::max(H, Sx(iw));
        // An item with a check callback needs two cells side by side in its icon area. Without
        // scaling, a cell of 22 gives 22 * 2 + 4 = 48 and, with the closing gap of 2, 50 instead
        // of 24.
        if (m_pCbItemCheck != NULL)
            m_nIconAreaWidth = m_nIconAreaWidth * 2 + Sy(4);
        m_nIconAreaWidth += Sy(2);
        W += 26;
    } else if (pIcon == NULL) {
        H -= 2;
    }
    if (IsInplaceEdit()) {
        W += m_nInplaceEditWidth;
        if (!bButton)
            W += 12 + (g_bMenuLargeIcons ? m_nIconAreaWidth : 0);
        if (!g_bMenuLargeIcons)
            H -= 2;
    } else if (bButton) {
        // Room for the drop-down part of a button that opens a sub-menu, with 3 more to set it
        // apart from a text.
        if (IsPopup())
            W += 12 + (bSkipText ? 0 : 3);
        W += 2;
        // The paint manager's value works as a minimum size here; it is not added to the measured
        // one.
        const CSize extra = pPM->GetToolbarButtonExtraSpace(m_pOwner);
        H = std::max(H, (int)extra.cy);
        W = std::max(W, (int)extra.cx);
    } else {
        // The width of a list item includes its icon area. UpdateDisplayedItems relies on this
        // when it widens both by the same amount.
        W += m_nIconAreaWidth + 16;
    }
    m_nWidth = W;
    m_nHeight = H;
}

// Doubles the icon size in MeasureItem. Items measured before a change keep their old sizes until
// they are measured again.
bool CExtPopupMenuWnd::g_bMenuLargeIcons = false;
bool CExtPopupMenuWnd::g_bMenuHighlightRarelyUsed = true;

// Decides which items are displayed, aligns the icon columns and sums up the content size, for
// this menu and its sub-menus. In the list layout the items must have been measured before; the
// button layout measures them itself. The cached item rectangles are emptied, since they depend on
// all of this.
void CExtPopupMenuWnd::UpdateDisplayedItems()
{
    if (IsButtonLayout()) {
        UpdateDisplayedItemsButtonLayout();
        return;
    }
    const int nCount = GetItemCount();
    // The common width of the icon column: the widest icon area found, but at least 22 scaled
    // pixels and the minimum item height.
    int D = Sx(22);
    for (int i = 0; i < nCount; ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        ::SetRectEmpty(&item.m_rcCacheBasic);
        ::SetRectEmpty(&item.m_rcCacheRow);
        D = std::max(D, item.m_nIconAreaWidth);
    }
    const int nMinHeight = PM()->GetMenuItemMinHeight(this);
    if (nMinHeight >= D)
        D = nMinHeight;
    for (int i = 0; i < nCount; ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        // Raises the width together with the icon area, so the text part keeps its size: width 120
        // with an icon area of 24 becomes 126 with 30. A second pass finds the areas equal and
        // adds nothing.
        if (item.IsButtonStyle() || item.m_nIconAreaWidth >= D)
            continue;
        if (!item.IsSeparator())
            item.m_nWidth += D - item.m_nIconAreaWidth;
        item.m_nIconAreaWidth = D;
    }
    m_bHasHiddenItems = false;
    m_sizeContent = CSize(0, 0);
    const bool bShowAll = m_bExpanded || (GetTrackFlags() & trackShowAll) != 0;
    int nDisplayed = 0;
    // The index of a displayed separator that no displayed item has followed yet, or -1.
    int nPendingSeparator = -1;
    for (int i = 0; i < nCount; ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        item.m_nItemIndex = i;
        bool bDisplayed = false;
        // The sub-menu goes first, because whether this item is displayed may depend on whether
        // anything in the sub-menu is.
        if (item.IsPopup() && item.m_pWndChild != NULL)
            item.m_pWndChild->UpdateDisplayedItems();
        if (bShowAll) {
            bDisplayed = true;
        } else if (item.IsSeparator()) {
            // A separator needs a displayed item before it and no other separator directly before
            // it among the displayed ones. When everything is shown, this rule does not apply.
            bDisplayed = nDisplayed > 0 && nPendingSeparator < 0;
        } else if (item.IsPopup()) {
            bDisplayed = item.IsKeptState() || (item.m_pWndChild != NULL && !item.m_pWndChild->IsNothingDisplayed());
        } else {
            // Only a command can be hidden for being rarely used; an item without one, or with a
            // check callback, stays.
            bDisplayed = item.GetCmd() == NULL || item.m_pCbItemCheck != NULL || !IsRarelyUsedCommand(item);
        }
        item.SetFlag1(MENUITEMDATA::f1Displayed, bDisplayed);
        if (bDisplayed) {
            ++nDisplayed;
            nPendingSeparator = item.IsSeparator() && !bShowAll ? i : -1;
        }
        if (item.IsDisplayed()) {
            // Each displayed item takes one pixel more than its height, the same step GetItemRect
            // uses. Heights of 22, 5 and 22 add up to 23 + 6 + 23 = 52.
            m_sizeContent.cy += item.m_nHeight + 1;
            m_sizeContent.cx = std::max(m_sizeContent.cx, (LONG)(item.m_nWidth + 2));
        } else {
            m_bHasHiddenItems = true;
        }
    }
    // A separator that ended up last is taken back along with its height. In the sequence item,
    // separator, separator, hidden item, the first separator is shown and waits, the second is
    // refused, and here the first one goes as well.
    if (nPendingSeparator >= 0) {
        MENUITEMDATA& item = m_arrItems[nPendingSeparator];
        item.SetFlag1(MENUITEMDATA::f1Displayed, false);
        if (!item.IsDisplayed())
            m_sizeContent.cy -= item.m_nHeight + 1;
    }
    // Once a resizable menu has a window, the window decides the content width and the items
    // follow it; the height still comes from the items.
    if (IsResizableMenu() && m_hWnd != NULL) {
        const CRect rcContent = GetAnimationRect();
        const CRect M = GetBorderMargins();
        m_sizeContent.cx = rcContent.Width() - M.left - M.right;
    }
    m_sizeContent.cx = std::max(m_sizeContent.cx, 80L);
}

// Displays every item as a button and measures it, then adds up the rows. Returns the content
// height, which is also stored in m_sizeContent.
int CExtPopupMenuWnd::UpdateDisplayedItemsButtonLayout()
{
    m_bHasHiddenItems = false;
    m_sizeContent = CSize(0, 0);
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        ::SetRectEmpty(&item.m_rcCacheBasic);
        ::SetRectEmpty(&item.m_rcCacheRow);
        // The flags come before MeasureItem, which reads them to choose between button and list
        // measures and to leave out the text.
        item.SetFlag1(MENUITEMDATA::f1ButtonStyle, true);
        item.SetFlag3(MENUITEMDATA::f3IconOnly, item.m_sItemText.IsEmpty());
        item.SetFlag1(MENUITEMDATA::f1Displayed, true);
        item.m_nItemIndex = i;
        item.MeasureItem();
        if (item.IsPopup() && item.m_pWndChild != NULL)
            item.m_pWndChild->UpdateDisplayedItems();
    }
    const CRect M = GetBorderMargins();
    // r is the width of the current row, R the widest row so far, h the height of the current row
    // and nTotal the height of the finished rows. Buttons of 30x22 and 40x22, a row break, then
    // 50x24 give R = 32 + 42 = 74, nTotal = 22 and h = 24, so the content height is 22 + 24 + 3 =
    // 49.
    int r = 0, R = 0, h = 0, nTotal = 0;
    for (int i = 0; i < nCount; ++i) {
        const MENUITEMDATA& item = m_arrItems[i];
        if (!item.IsDisplayed())
            continue;
        r += item.m_nWidth + 2;
        R = std::max(R, r);
        h = std::max(h, item.m_nHeight);
        if (IsRowEndAfter(i) || item.IsSeparator()) {
            nTotal += h;
            r = h = 0;
            if (item.IsSeparator())
                nTotal += PM()->GetMenuSeparatorExtent() + 3;
        }
    }
    m_sizeContent.cx = std::max(20L, (LONG)(M.left + M.right + std::max(r, R) + 3));
    m_sizeContent.cy = std::max(10L, (LONG)(nTotal + h + 3));
    return m_sizeContent.cy;
}

// Sets the row break flags for the items nFirst to nLast of a button layout; a negative nFirst
// means the start, an nLast out of range the last item. The widths must have been measured. With
// bCompute false the old breaks are only cleared, and a range of fewer than two items is left
// untouched.
void CExtPopupMenuWnd::CalcRowBreaks(bool bCompute, int nFirst, int nLast)
{
    if (!IsButtonLayout())
        return;
    const int nCount = GetItemCount();
    if (nFirst < 0)
        nFirst = 0;
    if (nLast < 0 || nLast >= nCount)
        nLast = nCount - 1;
    if (nLast - nFirst + 1 < 2)
        return;
    for (int i = nFirst; i <= nLast; ++i)
        m_arrItems[i].SetFlag1(MENUITEMDATA::f1RowBreak, false);
    if (!bCompute)
        return;
    int nSum = 0;
    for (int i = nFirst; i <= nLast; ++i)
        if (!m_arrItems[i].IsSeparator())
            nSum += m_arrItems[i].m_nWidth + 6;
    if (nSum < 150)
        return;
    // A row is closed once it has reached a quarter of the total width, but at least 150. Ten
    // items of width 54 count 60 each, so the total is 600 and the limit 150. A row holds 120
    // after two items, takes a third to reach 180, and the fourth starts a new row: the breaks
    // come after the items 2, 5 and 8.
    const int nLimit = std::max(150, ::MulDiv(nSum, 25, 100));
    int g = 0;
    for (int i = nFirst; i <= nLast; ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        // A separator ends the row by itself, so counting starts again after it.
        if (item.IsSeparator()) {
            g = 0;
            continue;
        }
        const int w = item.m_nWidth + 6;
        if (g < nLimit) {
            g += w;
        } else {
            // The break belongs to the last item of the finished row, not to the first of the next
            // one; IsRowEndAfter reads it that way.
            if (i > nFirst)
                m_arrItems[i - 1].SetFlag1(MENUITEMDATA::f1RowBreak, true);
            g = w;
        }
    }
}

// A row ends at an item with the break flag and also before a separator, which needs no flag. An
// index out of range gives false.
bool CExtPopupMenuWnd::IsRowEndAfter(int nIndex) const
{
    if (!IsButtonLayout() || nIndex < 0 || nIndex >= GetItemCount())
        return false;
    if (nIndex + 1 < GetItemCount() && m_arrItems[nIndex + 1].IsSeparator())
        return true;
    return (m_arrItems[nIndex].m_nFlags1 & MENUITEMDATA::f1RowBreak) != 0;
}

// Measured once and then kept. The kept size is returned without a look at the text, so
// m_sizeCaptionKept must be cleared when the caption changes. An empty caption gives a zero size.
CSize CExtPopupMenuWnd::GetMenuCaptionSize() const
{
    if (m_sizeCaptionKept.cx >= 1 && m_sizeCaptionKept.cy >= 1)
        return m_sizeCaptionKept;
    CSize size(0, 0);
    if (!m_sMenuCaption.IsEmpty()) {
        HDC hDC = ::GetDC(NULL);
        {
            CDC dc;
            dc.Attach(hDC);
            PM()->MeasureMenuCaption(size, dc, m_sMenuCaption, const_cast<CExtPopupMenuWnd*>(this));
            // The context comes from GetDC and must go back through ReleaseDC; without Detach the
            // CDC destructor would delete it first.
            dc.Detach();
        }
        ::ReleaseDC(NULL, hDC);
    }
    m_sizeCaptionKept = size;
    return size;
}

int CExtPopupMenuWnd::GetTearOffCaptionHeight() const
{
    // Room for three lines of the paint manager's tear-off bar.
    return Sy(9);
}

// The four members are the widths of the borders, not the corners of a rectangle, so Width() and
// Height() of the result mean nothing. The top includes the caption and the bottom the resizing
// gripper.
CRect CExtPopupMenuWnd::GetBorderMargins() const
{
    RECT rc = {0, 0, 0, 0};
    PM()->GetMenuMargins(rc, const_cast<CExtPopupMenuWnd*>(this));
    const CSize caption = GetMenuCaptionSize();
    if (caption.cx > 0 && caption.cy > 0)
        rc.top += caption.cy;
    int nGripperWidth = 0, nGripperHeight = 0;
    PM()->GetMenuResizingGripperSize(nGripperWidth, nGripperHeight, const_cast<CExtPopupMenuWnd*>(this));
    rc.bottom += nGripperHeight;
    return CRect(rc);
}

// The part of the window that holds the menu proper, in client coordinates. The layout and hit
// testing start from it, so they must not use the client rectangle directly.
CRect CExtPopupMenuWnd::GetAnimationRect() const
{
    // A frame joined to its opener lies inside a larger window.
    if (m_hWnd != NULL && m_bAttachedFrame && !m_rcWindowClient.IsRectEmpty())
        return m_rcWindowClient;
    CRect rc(0, 0, 0, 0);
    if (m_hWnd != NULL)
        ::GetClientRect(m_hWnd, &rc);
    // The shadow lies along the right and bottom edges, so only these two sides move in.
    const int S = GetShadowSize();
    rc.right -= S;
    rc.bottom -= S;
    return rc;
}

// The window size for the current content, shadow included. It uses m_sizeContent and
// m_bHasHiddenItems, so UpdateDisplayedItems has to run first.
CSize CExtPopupMenuWnd::CalcMenuSize() const
{
    const CRect M = GetBorderMargins();
    const int S = GetShadowSize();
    int w = m_sizeContent.cx + M.left + M.right + S + m_nLeftAreaWidth;
    int h = m_sizeContent.cy + M.top + M.bottom + S;
    if (m_bHasHiddenItems)
        h += SpecialButtonHeight(this);
    // Keeps a menu with little or no content larger than its own shadow: a shadow of 4 gives at
    // least 18 in both directions before the extra rows below.
    w = std::max(w, 2 * S + 10);
    h = std::max(h, 2 * S + 10);
    h += 1;
    bool bAnyDisplayed = false;
    for (int i = 0; i < GetItemCount() && !bAnyDisplayed; ++i)
        bAnyDisplayed = m_arrItems[i].IsDisplayed();
    if (!bAnyDisplayed)
        h += 1;
    return CSize(w, h);
}

// Places the special areas from the current window size, the hidden items state and the tracking
// flags. It has to run again whenever one of these changes, because HitTest and GetItemRect read
// the stored rectangles.
void CExtPopupMenuWnd::RecalcLayout()
{
    const CRect Rc = GetAnimationRect();
    const CRect M = GetBorderMargins();
    const int E = SpecialButtonHeight(this);
    const int L = m_nLeftAreaWidth;
    const int T = HasTearOffCaption() ? GetTearOffCaptionHeight() : 0;
    // Areas that are absent keep no stale rectangles.
    for (CRect& rc : m_rcSpecial)
        rc.SetRectEmpty();
    if (m_bHasHiddenItems) {
        CRect& rc = m_rcSpecial[kAreaExpand];
        rc.SetRect(Rc.left + M.left + L, Rc.bottom - M.bottom - E, Rc.right - M.right, Rc.bottom - M.bottom);
        rc.OffsetRect(0, -1);
    }
    if (m_bScrollable) {
        CRect& rcUp = m_rcSpecial[kAreaScrollUp];
        CRect& rcDown = m_rcSpecial[kAreaScrollDown];
        rcUp.SetRect(Rc.left + M.left + L + 1, Rc.top + M.top, Rc.right - M.right - 1, Rc.top + M.top + E);
        // The upper scroll button starts below the tear-off bar, whose height T is zero when there
        // is none.
        rcUp.OffsetRect(0, 1 + T);
        rcDown.SetRect(Rc.left + M.left + L + 1, Rc.bottom - M.bottom - E, Rc.right - M.right - 1,
                       Rc.bottom - M.bottom);
        // The lower button stays at the bottom edge, above the expand button.
        rcDown.OffsetRect(0, -1 - (m_bHasHiddenItems ? E : 0));
    }
    if ((GetTrackFlags() & trackRibbonFileMenu) != 0) {
        // The extra buttons share the bottom band, the second at its right
        // end, each as wide as the receiver says (else 50).
        CRect rcBand(Rc.left, Rc.bottom - M.bottom, Rc.right - 7, Rc.bottom);
        rcBand.DeflateRect(0, 3);
        // The order matters, since the buttons are placed from right to left. With a band ending
        // at 293 and widths of 50, the second button covers 243 to 293 and the first 188 to 238,
        // after a gap of 5.
        const DWORD buttons[2] = {trackRibbonSecondButton, trackRibbonFirstButton};
        for (DWORD dwButton : buttons) {
            if ((GetTrackFlags() & dwButton) == 0)
                continue;
            RibbonFileMenuButtonQueryData query;
            query.m_pPopup = this;
            query.m_dwButton = dwButton;
            // SendMessage returns only after the receiver has answered, so the query may live on
            // the stack; the receiver must not keep its address.
            if (m_hWndCmdReceiver != NULL && ::IsWindow(m_hWndCmdReceiver))
                ::SendMessageW(m_hWndCmdReceiver, g_nMsgRibbonFileMenuButtonQuery, (WPARAM)&query, 0);
            const int nWidth = (query.m_nFlags & RibbonFileMenuButtonQueryData::flagHandled) != 0 ? query.m_nWidth : 50;
            m_rcSpecial[dwButton == trackRibbonSecondButton ? kAreaRibbon2 : kAreaRibbon1]
                .SetRect(rcBand.right - nWidth, rcBand.top, rcBand.right, rcBand.bottom);
            rcBand.right -= nWidth + 5;
        }
    }
    if (HasTearOffCaption() && T > 0) {
        CRect& rc = m_rcSpecial[kAreaTearOff];
        rc.SetRect(Rc.left + M.left + L + 1, Rc.top + M.top, Rc.right - M.right - 1, Rc.top + M.top + T);
        rc.OffsetRect(0, 1);
    }
}

// The lowest scroll position: zero or negative, as scrolling down moves the items up. HitTest
// offers the lower scroll button only while the position is above this value.
int CExtPopupMenuWnd::GetMinScrollPos() const
{
    const CRect Rc = GetAnimationRect();
    const CRect M = GetBorderMargins();
    int e = GetShadowSize() + m_sizeContent.cy + M.top + M.bottom - Rc.Height();
    e = std::max(e, 0);
    if (m_bHasHiddenItems)
        e += SpecialButtonHeight(this);
    if (HasTearOffCaption())
        e += GetTearOffCaptionHeight();
    return -e;
}

// Takes an item index or one of the area codes, and gives an empty rectangle for whatever is
// absent or not displayed. List rectangles are computed on first use and cached in the item. They
// contain the scroll position of that moment, so the caches must be emptied when it changes.
CRect CExtPopupMenuWnd::GetItemRect(int nIndex, bool bInner) const
{
    CRect rcEmpty(0, 0, 0, 0);
    if (nIndex >= 0 && nIndex < GetItemCount() && IsButtonLayout())
        return CalcItemRect(nIndex, bInner);
    switch (nIndex) {
    case areaRibbonFirst:
        return m_rcSpecial[kAreaRibbon1];
    case areaRibbonSecond:
        return m_rcSpecial[kAreaRibbon2];
    case areaScrollUp:
        return m_bScrollable ? m_rcSpecial[kAreaScrollUp] : rcEmpty;
    case areaScrollDown:
        return m_bScrollable ? m_rcSpecial[kAreaScrollDown] : rcEmpty;
    case areaExpand:
    case areaTearOff: {
        const bool bPresent = nIndex == areaExpand ? m_bHasHiddenItems : HasTearOffCaption();
        if (!bPresent)
            return rcEmpty;
        CRect rc = m_rcSpecial[nIndex == areaExpand ? kAreaExpand : kAreaTearOff];
        if (bInner)
            rc.DeflateRect(1, 0);
        return rc;
    }
    default:
        break;
    }
    if (nIndex < 0 || nIndex >= GetItemCount())
        return rcEmpty;
    const MENUITEMDATA& item = m_arrItems[nIndex];
    if (!item.IsDisplayed())
        return rcEmpty;
    // The inner and the full row rectangle have separate caches; an empty one means not computed
    // yet.
    const RECT& rcCached = bInner ? item.m_rcCacheBasic : item.m_rcCacheRow;
    if (!::IsRectEmpty(&rcCached))
        return CRect(rcCached);
    const CRect M = GetBorderMargins();
    const CRect Rc = GetAnimationRect();
    CRect rc;
    rc.left = M.left;
    rc.right = item.IsButtonStyle() ? M.left + item.m_nWidth + 2 : M.left + m_sizeContent.cx;
    if (bInner)
        rc.DeflateRect(1, 0);
    // With a top margin of 3, no scrolling and heights of 22, 5 and 22, the third item starts at 3
    // + 1 + 23 + 6 = 33, before the offsets of the window and the tear-off bar.
    int nTop = M.top + m_nScrollPos + 1;
    int nLastDisplayed = -1;
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_arrItems[i].IsDisplayed())
            nLastDisplayed = i;
    for (int i = 0; i < nIndex; ++i)
        if (m_arrItems[i].IsDisplayed())
            nTop += m_arrItems[i].m_nHeight + 1;
    rc.top = nTop;
    // The full row includes the one-pixel gap to the next item, so that rows join without a seam.
    // The last displayed item has no gap after it, and the inner rectangle leaves it out.
    rc.bottom = bInner || nIndex == nLastDisplayed ? nTop + item.m_nHeight : nTop + item.m_nHeight + 1;
    rc.OffsetRect(Rc.left + m_nLeftAreaWidth, Rc.top);
    if (HasTearOffCaption())
        rc.OffsetRect(0, GetTearOffCaptionHeight());
    MENUITEMDATA& cached = const_cast<MENUITEMDATA&>(item);
    (bInner ? cached.m_rcCacheBasic : cached.m_rcCacheRow) = rc;
    return rc;
}

// The button layout counterpart of GetItemRect: it walks the items before nIndex row by row, with
// the same steps that UpdateDisplayedItemsButtonLayout uses for the size. A change to the spacing
// must be made in both.
CRect CExtPopupMenuWnd::CalcItemRect(int nIndex, bool bInner) const
{
    (void)bInner;
    // This does not recurse: GetItemRect calls back only for a valid item index, and handles the
    // area codes itself.
    if (nIndex < 0 || nIndex >= GetItemCount())
        return GetItemRect(nIndex, bInner);
    const MENUITEMDATA& item = m_arrItems[nIndex];
    if (!item.IsDisplayed())
        return CRect(0, 0, 0, 0);
    if (!::IsRectEmpty(&item.m_rcCacheBasic))
        return CRect(item.m_rcCacheBasic);
    const CRect M = GetBorderMargins();
    const CRect Rc = GetAnimationRect();
    const int T = HasTearOffCaption() ? GetTearOffCaptionHeight() : 0;
    const int nSepExtent = PM()->GetMenuSeparatorExtent();
    int x = M.left + 2, y = M.top + m_nScrollPos, h = 0;
    int nRowFirst = 0;
    for (int i = 0; i < nIndex; ++i) {
        const MENUITEMDATA& before = m_arrItems[i];
        if (!before.IsDisplayed())
            continue;
        h = std::max(h, before.m_nHeight);
        if (!IsRowEndAfter(i) && !before.IsSeparator()) {
            x += before.m_nWidth + 2;
        } else {
            y += h;
            h = 0;
            if (before.IsSeparator())
                y += nSepExtent + 3;
            x = M.left + 2;
            // Remembers where the row of the wanted item begins, for the height search below.
            nRowFirst = i + 1;
        }
    }
    CRect rc;
    if (item.IsSeparator()) {
        rc.SetRect(Rc.left + m_nLeftAreaWidth + M.left + 2, y + 3, Rc.right - M.left - 2, y + 3 + nSepExtent + 3);
        rc.OffsetRect(0, T);
        return rc;
    }
    rc.SetRect(x, y + 2, x + item.m_nWidth + 2, y + 2 + item.m_nHeight);
    // The height of the whole row, including the items after this one, is needed to centre the
    // item: height 22 in a row of 30 moves down by 4.
    int nRowHeight = 0;
    for (int i = nRowFirst; i < GetItemCount(); ++i) {
        const MENUITEMDATA& inRow = m_arrItems[i];
        if (inRow.IsSeparator())
            break;
        if (inRow.IsDisplayed())
            nRowHeight = std::max(nRowHeight, inRow.m_nHeight);
        if (IsRowEndAfter(i))
            break;
    }
    if (nRowHeight > 0)
        rc.OffsetRect(0, (nRowHeight - item.m_nHeight) / 2);
    rc.OffsetRect(Rc.left + m_nLeftAreaWidth, Rc.top + T);
    MENUITEMDATA& cached = const_cast<MENUITEMDATA&>(item);
    // Buttons have no separate inner rectangle, so both caches get the same one.
    cached.m_rcCacheBasic = cached.m_rcCacheRow = rc;
    return rc;
}

// Returns an item index, an area code or -1. The special areas are tested before the items,
// because the rectangles of scrolled items can reach under them.
int CExtPopupMenuWnd::HitTest(const POINT& ptClient) const
{
    if (m_hWnd == NULL)
        return -1;
    const CRect Rc = GetAnimationRect();
    if (!Rc.PtInRect(ptClient))
        return -1;
    if ((GetTrackFlags() & (trackRibbonFileMenu | trackRibbonSecondButton)) ==
            (trackRibbonFileMenu | trackRibbonSecondButton) &&
        m_rcSpecial[kAreaRibbon2].PtInRect(ptClient))
        return areaRibbonSecond;
    if ((GetTrackFlags() & (trackRibbonFileMenu | trackRibbonFirstButton)) ==
            (trackRibbonFileMenu | trackRibbonFirstButton) &&
        m_rcSpecial[kAreaRibbon1].PtInRect(ptClient))
        return areaRibbonFirst;
    // A scroll button counts only while there is something to scroll to in its direction;
    // otherwise the point is tested against what follows.
    if (m_bScrollable && m_nScrollPos != 0 && m_rcSpecial[kAreaScrollUp].PtInRect(ptClient))
        return areaScrollUp;
    if (m_bScrollable && m_nScrollPos > GetMinScrollPos() && m_rcSpecial[kAreaScrollDown].PtInRect(ptClient))
        return areaScrollDown;
    if (m_bHasHiddenItems && m_rcSpecial[kAreaExpand].PtInRect(ptClient))
        return areaExpand;
    // While customizing or in help mode the tear-off bar answers -1 at once, so the point does not
    // fall through to an item below it.
    if (HasTearOffCaption() && m_rcSpecial[kAreaTearOff].PtInRect(ptClient))
        return IsCustomizeMode() || IsHelpMode(NULL, 0, 0) ? -1 : areaTearOff;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!m_arrItems[i].IsDisplayed())
            continue;
        // The inner rectangles are used, so in the list layout the one-pixel gap between two items
        // hits neither.
        if (GetItemRect(i, true).PtInRect(ptClient))
            return i;
    }
    return -1;
}
