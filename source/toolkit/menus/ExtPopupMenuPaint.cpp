// Painting a popup menu through the paint manager in one off-screen pass:
// background and border (offered to the command receiver first), caption,
// resize gripper, the items of the list or the button layout (each offered
// to the receiver under the owner-draw flag), the expand, tear-off and
// scroll buttons, the left area, and last the painted shadow.
#include "ExtChildClip.h"
#include "ExtMemoryDC.h"
#include "ExtMenuPaintManager.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuCustomize.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"

namespace {

bool IsSubMenuOpen(const CExtPopupMenuWnd::MENUITEMDATA& item)
{
    // The order of the tests matters: the child pointer is checked before it is used, and the
    // window handle before its visibility is asked. A sub-menu whose window exists but is hidden
    // counts as closed.
    return item.IsPopup() && item.m_pWndChild != NULL && item.m_pWndChild->GetSafeHwnd() != NULL &&
           ::IsWindowVisible(item.m_pWndChild->GetSafeHwnd());
}

} // namespace

// Turns the item's state flags into one PAINTMENUITEMDATA and hands it to the paint manager.
// PaintItems, PaintItemsButtonLayout and PaintCombinedParentItem call it for items the receiver
// has not painted. The caller must have set m_pRectItem and m_pRectRow too, because both are
// dereferenced below.
void CExtPopupMenuWnd::DrawItemData::PaintDefault(bool bNoIcon, bool bNoText)
{
    if (m_pDC == NULL || m_pItem == NULL || m_pPopup == NULL)
        return;
    CDC& dc = *m_pDC;
    CExtPaintManager* pPM = PM();
    const MENUITEMDATA& item = *m_pItem;
    const bool bCustomize = m_pPopup->IsCustomizeMode();
    const bool bNoAccel = (m_pPopup->GetTrackFlags() & trackNoAccelTexts) != 0;
    // While customizing, items are drawn enabled whatever their real state. Otherwise either of
    // the two flags in m_nFlags2 is enough to keep a disabled item from being drawn grey.
    const bool bEnabled = bCustomize || item.IsEnabled() ||
                          (item.m_nFlags2 & (MENUITEMDATA::f2AlwaysEnabled | MENUITEMDATA::f2NoGrayed)) != 0;
    // In customize mode the highlight is kept for items with a sub-menu alone; a plain command is
    // drawn without it even when f1Hot is set.
    const bool bHot = !item.IsSeparator() && (item.m_nFlags1 & MENUITEMDATA::f1Hot) != 0 &&
                      (!bCustomize || item.IsPopup());
    const bool bChecked = !bCustomize && (item.m_nFlags2 & MENUITEMDATA::f2Checked) != 0;
    const bool bRadio = !bCustomize && (item.m_nFlags2 & MENUITEMDATA::f2Radio) != 0;
    const bool bIndeterminate = !item.IsPopup() && (item.m_nFlags2 & MENUITEMDATA::f2Indeterminate) != 0;
    // NULL stands for "not bold", so a font handle is passed just for items marked f1Bold.
    HFONT hFont = (item.m_nFlags1 & MENUITEMDATA::f1Bold) != 0 ? (HFONT)pPM->m_FontBold.GetSafeHandle() : NULL;
    const CExtCmdIcon* pIcon = bNoIcon ? NULL : item.GetIconPtr();
    CString sText = bNoText ? CString() : item.m_sItemText;
    CString sAccel = bNoText || bNoAccel ? CString() : item.m_sAccelText;
    CExtPaintManager::PAINTMENUITEMDATA data(
        m_pPopup, *m_pRectItem, *m_pRectRow, item.m_nIconAreaWidth, sText, sAccel,
        const_cast<CExtCmdIcon*>(pIcon), item.IsPopup(), bHot, bChecked, bRadio, bIndeterminate, bEnabled,
        (m_nFlags & drawRarelyUsed) != 0, (m_nFlags & drawPrevRarelyUsed) != 0, (m_nFlags & drawNextRarelyUsed) != 0,
        (int)item.GetCommandId(), hFont);
    data.m_bPopupOpen = IsSubMenuOpen(item);
    pPM->PaintMenuItem(dc, data);
}

// Walks the items in order and paints those that are displayed and touch the clip region. The clip
// set up by PaintPopup keeps rows that are partly scrolled out off the borders and button bands.
void CExtPopupMenuWnd::PaintItems(CDC& dc)
{
    if (IsButtonLayout()) {
        PaintItemsButtonLayout(dc);
        return;
    }
    CExtPaintManager* pPM = PM();
    // Owner drawing is switched off while customizing, so the receiver is not asked about items
    // then.
    const bool bOwnerDraw = (GetTrackFlags() & trackOwnerDraw) != 0 && !IsCustomizeMode();
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        if (!item.IsDisplayed())
            continue;
        // Two rectangles are needed: the one asked for with true is the item itself, the one asked
        // for with false is its row. Separators, the clip test and hit tests elsewhere use the
        // row.
        const CRect rcItem = GetItemRect(i, true);
        const CRect rcRow = GetItemRect(i, false);
        if (rcItem.IsRectEmpty() || rcRow.IsRectEmpty() || !dc.RectVisible(&rcRow))
            continue;
        if (item.IsSeparator()) {
            pPM->PaintMenuSeparatorItem(dc, rcRow, item.m_nIconAreaWidth, false, false, this);
            continue;
        }
        DrawItemData data;
        data.m_pDC = &dc;
        data.m_pRectItem = &rcItem;
        data.m_pRectRow = &rcRow;
        data.m_pItem = &item;
        data.m_pPopup = this;
        data.m_nFlags = (bOwnerDraw ? DrawItemData::drawOwner : 0) | (item.IsPopup() ? DrawItemData::drawSubMenu : 0);
        // The message is sent synchronously, so the receiver can use the pointers to these local
        // variables during the call. A non-zero answer means it has painted the item and the
        // default painting is skipped.
        if (bOwnerDraw && m_hWndCmdReceiver != NULL && ::IsWindow(m_hWndCmdReceiver) &&
            ::SendMessageW(m_hWndCmdReceiver, g_nMsgPopupDrawItem, 0, (LPARAM)&data) != 0)
            continue;
        // The receiver runs its own code during the message and may close the menu. The item
        // reference and the members must not be touched after that, so the loop ends here.
        if (!IsMenuAlive(this))
            return;
        // PaintDefault reads the rarely-used bits from m_nFlags, so the field is cleared first.
        // Otherwise bits left there by the receiver would change the default look.
        data.m_nFlags = 0;
        data.PaintDefault(false, false);
    }
    if (IsCustomizeMode())
        CExtPopupMenuCustomizeEditor::PaintMenuMarks(this, dc);
}

// The variant of PaintItems for menus laid out as buttons. It asks CalcItemRect for the rectangles
// instead of GetItemRect, and separators are drawn by a different paint manager call.
void CExtPopupMenuWnd::PaintItemsButtonLayout(CDC& dc)
{
    CExtPaintManager* pPM = PM();
    // The owner-draw flag is read from the top menu here, while PaintItems reads it from the menu
    // itself. The message still goes to this menu's own receiver.
    CExtPopupMenuWnd* pTop = GetSite().GetTopMenu();
    const bool bOwnerDraw =
        pTop != NULL && (pTop->GetTrackFlags() & trackOwnerDraw) != 0 && !IsCustomizeMode();
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        // Painting changes state here: an item not yet marked as displayed is marked so and then
        // painted, where PaintItems would skip it.
        if (!item.IsDisplayed())
            item.SetFlag1(MENUITEMDATA::f1Displayed, true);
        const CRect rcItem = CalcItemRect(i, true);
        if (rcItem.IsRectEmpty() || !dc.RectVisible(&rcItem))
            continue;
        if (item.IsSeparator()) {
            pPM->PaintMenuSeparator(dc, rcItem, false, true, this);
            continue;
        }
        DrawItemData data;
        data.m_pDC = &dc;
        data.m_pRectItem = &rcItem;
        // A button has no separate row, so the item rectangle serves for both.
        data.m_pRectRow = &rcItem;
        data.m_pItem = &item;
        data.m_pPopup = this;
        data.m_nFlags = (bOwnerDraw ? DrawItemData::drawOwner : 0) | (item.IsPopup() ? DrawItemData::drawSubMenu : 0);
        if (bOwnerDraw && m_hWndCmdReceiver != NULL && ::IsWindow(m_hWndCmdReceiver) &&
            ::SendMessageW(m_hWndCmdReceiver, g_nMsgPopupDrawItem, 0, (LPARAM)&data) != 0)
            continue;
        if (!IsMenuAlive(this))
            return;
        data.m_nFlags = 0;
        // The text is dropped only if the item is icon-only and really has an icon. An icon-only
        // item without an icon keeps its text, so the button does not come out blank.
        data.PaintDefault(false, item.GetIconPtr() != NULL && item.IsIconOnly());
    }
}

// Callback that SelectItem gives to ShowMenuWindow when it opens a sub-menu. It paints the
// parent's item again inside the sub-menu's window, over the area where the two are joined, so
// that they look like one shape. The cookie is the item's index in the parent, and rcExclude is in
// screen coordinates.
void CExtPopupMenuWnd::PaintCombinedParentItem(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                                               int eCombineAlign)
{
    (void)eCombineAlign;
    CExtPopupMenuWnd* pSub = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, const_cast<CWnd*>(&wndMenu));
    if (pSub == NULL || pSub->GetSafeHwnd() == NULL || ::IsRectEmpty(&rcExclude))
        return;
    CExtPopupMenuWnd* pParent = pSub->m_pWndParentMenu;
    const int nIndex = (int)(INT_PTR)pCookie;
    // The parent's item list may be shorter now than when the sub-menu was opened, so the stored
    // index is checked against the present count.
    if (pParent == NULL || nIndex < 0 || nIndex >= pParent->GetItemCount())
        return;
    CRect rcArea = rcExclude;
    ::MapWindowPoints(NULL, pSub->GetSafeHwnd(), (POINT*)&rcArea, 2);
    CRect rcItem = pParent->GetItemRect(nIndex, true);
    // Moves the item from the parent's coordinates to the sub-menu's without changing its size.
    // With the item at (4, 40) and the area at (-150, 2), the offset is (-154, -38), which puts
    // the item's corner at (-150, 2).
    rcItem.OffsetRect(rcArea.left - rcItem.left, rcArea.top - rcItem.top);
    const HDC hDC = dc.GetSafeHdc();
    const int nSaved = ::SaveDC(hDC);
    // The sub-menu's own content is cut out of the clip, so an item that reaches beyond the joined
    // area cannot paint over it.
    const CRect Rc = pSub->GetAnimationRect();
    ::ExcludeClipRect(hDC, Rc.left, Rc.top, Rc.right, Rc.bottom);
    MENUITEMDATA& item = pParent->m_arrItems[nIndex];
    CExtPopupMenuWnd* pTop = GetSite().GetTopMenu();
    DrawItemData data;
    data.m_pDC = &dc;
    data.m_pRectItem = &rcItem;
    data.m_pRectRow = &rcItem;
    data.m_pItem = &item;
    // The sub-menu is passed as the popup, not the parent that owns the item. PaintDefault
    // therefore takes customize mode and the accelerator flag from the sub-menu.
    data.m_pPopup = pSub;
    data.m_nFlags = (item.IsPopup() ? DrawItemData::drawSubMenu : 0) |
                    (pTop != NULL && (pTop->GetTrackFlags() & trackOwnerDraw) != 0 ? DrawItemData::drawOwner : 0);
    const HWND hWndRecv = pSub->GetCommandTargetHwnd();
    const bool bDone = (data.m_nFlags & DrawItemData::drawOwner) != 0 && hWndRecv != NULL &&
                       ::IsWindow(hWndRecv) && ::SendMessageW(hWndRecv, g_nMsgPopupDrawItem, 0, (LPARAM)&data) != 0;
    // The receiver may have closed the parent while handling the message. Since item refers into
    // the parent's array, the parent is checked before the default painting reads it.
    if (!bDone && IsMenuAlive(pParent)) {
        const bool bButtons = pParent->IsButtonLayout();
        data.m_nFlags = 0;
        data.PaintDefault(false, bButtons && item.GetIconPtr() != NULL && item.IsIconOnly());
    }
    ::RestoreDC(hDC, nSaved);
}

void CExtPopupMenuWnd::DrawMenuCaption(CDC& dc, const RECT& rc)
{
    const CSize size = GetMenuCaptionSize();
    // A menu without a caption reports an empty size, and nothing is drawn for it.
    if (size.cx <= 0 || size.cy <= 0 || ::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return;
    PM()->PaintMenuCaption(dc, rc, GetMenuCaption(), this);
}

// The receiver paints the extra buttons of a ribbon file menu, in the order
// they were measured (the second, then the first).
static void PaintRibbonFileMenuButtons(CExtPopupMenuWnd* pMenu, CDC& dc)
{
    using Query = CExtPopupMenuWnd::RibbonFileMenuButtonQueryData;
    const HWND hWndReceiver = pMenu->GetCommandTargetHwnd();
    if (hWndReceiver == NULL || !::IsWindow(hWndReceiver))
        return;
    ::SelectClipRgn(dc.GetSafeHdc(), NULL);
    const DWORD buttons[2] = {CExtPopupMenuWnd::trackRibbonSecondButton, CExtPopupMenuWnd::trackRibbonFirstButton};
    // A button takes part if its tracking flag is set and its rectangle is not empty. The query is
    // built anew for each button, so flags from the first do not carry over to the second.
    for (DWORD dwButton : buttons) {
        if ((pMenu->GetTrackFlags() & dwButton) == 0)
            continue;
        const int nHitCode = dwButton == CExtPopupMenuWnd::trackRibbonFirstButton ? CExtPopupMenuWnd::areaRibbonFirst
                                                                                   : CExtPopupMenuWnd::areaRibbonSecond;
        const CRect rcButton = pMenu->GetItemRect(nHitCode);
        if (rcButton.IsRectEmpty())
            continue;
        Query query;
        query.m_pPopup = pMenu;
        query.m_dwButton = dwButton;
        query.m_pDC = &dc;
        query.m_nWidth = rcButton.Width();
        query.m_rcButton = rcButton;
        // The hit code doubles as the current index while the mouse is on the button, so one
        // comparison tells whether it is hovered.
        const bool bHover = pMenu->GetCurrentItemIndex() == nHitCode;
        if (bHover)
            query.m_nFlags |= Query::flagHover;
        // GetKeyState returns a negative value while the key is down. The button counts as pressed
        // only under the mouse, so a press that started elsewhere does not light it up.
        if (bHover && ::GetKeyState(VK_LBUTTON) < 0)
            query.m_nFlags |= Query::flagPressed;
        ::SendMessageW(hWndReceiver, CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery, (WPARAM)&query, 0);
        // Both the menu and the receiver can go away during the message, and the next round would
        // use both.
        if (!CExtPopupMenuWnd::IsMenuAlive(pMenu) || !::IsWindow(hWndReceiver))
            return;
    }
}

// With bFinal the content is drawn into a buffer and the shadow and joined area are added on the
// target afterwards. Without it everything goes straight to dcTarget and those last two steps are
// left out. Messages to the receiver are sent in between, so the menu's life is tested after them.
void CExtPopupMenuWnd::PaintPopup(CDC& dcTarget, bool bFinal)
{
    if (m_hWnd != NULL)
        ExcludeChildWindowsFromClip(dcTarget.GetSafeHdc(), m_hWnd);
    CExtPaintManager* pPM = PM();
    const CRect Rc = GetAnimationRect();
    const CRect M = GetBorderMargins();
    CRect K(0, 0, 0, 0);
    if (m_hWnd != NULL)
        ::GetClientRect(m_hWnd, &K);
    const CSize sizeCaption = GetMenuCaptionSize();
    const bool bCaption = sizeCaption.cx > 0 && sizeCaption.cy > 0;
    // The handle is copied now because IsWindow has to be asked about this very window after the
    // receiver has been called.
    const HWND hWndSelf = m_hWnd;
    // The paint manager's hook sees the target (phase 0) and the buffer
    // (phase 1): a skin may shape the menu's corners there.
    auto paintExtras = [&](CDC& dcPhase, LPARAM nPhase) {
        CExtPaintManager::PAINTMENUITEMDATA data;
        data.m_pHelper = this;
        data.m_lParam = nPhase;
        pPM->PaintMenuItemExtras(dcPhase, data);
    };
    paintExtras(dcTarget, 0);
    {
        // The whole content goes to the screen in one copy.
        CRect rcBuffer = Rc;
        // The caption lies above the content rectangle, so the buffer grows upwards by its height.
        // With Rc.top at 30 and a caption of 20 the buffer starts at 10.
        if (bCaption)
            rcBuffer.top -= sizeCaption.cy;
        CExtMemoryDC dcBuffer(bFinal ? &dcTarget : NULL, &rcBuffer,
                              CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        // If no buffer could be made, painting goes on directly on the target. The test below
        // compares addresses so that phase 1 of the hook runs for a real buffer alone.
        CDC& dc = bFinal && dcBuffer.GetSafeHdc() != NULL ? static_cast<CDC&>(dcBuffer) : dcTarget;
        if (&dc != &dcTarget)
            paintExtras(dc, 1);
        const HDC hDC = dc.GetSafeHdc();
        // Saved so that the font and the clip changes made below can be undone in one call at the
        // end of the block.
        const int nSaved = ::SaveDC(hDC);
        ::SelectObject(hDC, pPM->m_FontNormal.GetSafeHandle());
        // The receiver reports through m_nFlags what it has painted. Background and border are
        // separate bits, so it can take over one and leave the other to the paint manager.
        DrawBackgroundData bk;
        bk.m_pDC = &dc;
        bk.m_rc = Rc;
        bk.m_pPopup = this;
        if (m_hWndCmdReceiver != NULL && ::IsWindow(m_hWndCmdReceiver))
            ::SendMessageW(m_hWndCmdReceiver, g_nMsgPopupDrawBackground, 0, (LPARAM)&bk);
        if (!IsMenuAlive(this))
            return;
        if ((bk.m_nFlags & DrawBackgroundData::bkPainted) == 0) {
            bool bDone = false;
            if (IsButtonLayout() && (GetTrackFlags() & trackButtonLayoutWindowBackground) != 0) {
                ::IntersectClipRect(hDC, Rc.left, Rc.top, Rc.right, Rc.bottom);
                // The paint manager may decline by returning false, for example when it has no
                // themed background, and a solid brush fills the rectangle instead. The clip keeps
                // its painting inside the content and is lifted again afterwards.
                bDone = pPM->PaintWindowBackground(true, dc, this);
                if (!bDone) {
                    const HBRUSH hBrush = ::CreateSolidBrush(pPM->GetColor(1000, this));
                    ::FillRect(hDC, &Rc, hBrush);
                    ::DeleteObject(hBrush);
                }
                ::SelectClipRgn(hDC, NULL);
            } else {
                const HBRUSH hBrush = ::CreateSolidBrush(pPM->GetControlBackgroundColor(this));
                ::FillRect(hDC, &Rc, hBrush);
                ::DeleteObject(hBrush);
            }
        }
        if ((bk.m_nFlags & DrawBackgroundData::borderPainted) == 0)
            pPM->PaintMenuFrame(dc, Rc, this);
        // The caption's bottom edge sits on the inner top of the border. With Rc.top 30, M.top 2
        // and a height of 20, it runs from 12 to 32.
        if (bCaption)
            DrawMenuCaption(dc, CRect(Rc.left + M.left, Rc.top + M.top - sizeCaption.cy, Rc.right - M.right,
                                      Rc.top + M.top));
        if ((GetTrackFlags() & trackResizable) != 0) {
            const CRect rcGripper = GetResizingGripperRect();
            if (!rcGripper.IsRectEmpty())
                pPM->PaintMenuResizingGripper(dc, rcGripper, this);
        }
        // Items never paint over the bands of the buttons and margins.
        auto excludeBand = [&](const CRect& rc, int nGrow) {
            if (!rc.IsRectEmpty())
                ::ExcludeClipRect(hDC, K.left, rc.top - nGrow, K.right, rc.bottom + nGrow);
        };
        // Each band is cut out under the same condition under which its button is painted further
        // down. If the conditions drift apart, items show through a button or an empty strip is
        // left. Index 2 is the expand button and 3 the tear-off bar.
        if (m_bHasHiddenItems)
            excludeBand(m_rcSpecial[2], 0);
        if (HasTearOffCaption())
            excludeBand(m_rcSpecial[3], 0);
        // The scroll position runs from 0 at the top down to GetMinScrollPos(). With a minimum of
        // -120, position 0 shows only the second button, -60 shows both, and -120 only the first.
        if (m_bScrollable && m_nScrollPos != 0)
            excludeBand(m_rcSpecial[0], 1);
        if (m_bScrollable && m_nScrollPos > GetMinScrollPos())
            excludeBand(m_rcSpecial[1], 1);
        ::ExcludeClipRect(hDC, K.left, K.top, K.right, Rc.top + M.top);
        ::ExcludeClipRect(hDC, K.left, Rc.bottom - M.bottom, K.right, K.bottom);
        PaintItems(dc);
        // Item painting sends messages to the receiver, so both the object and its window are
        // checked before members are used again.
        if (!IsMenuAlive(this) || !::IsWindow(hWndSelf))
            return;
        ::SelectClipRgn(hDC, NULL);
        POINT ptCursor = {0, 0};
        ::GetCursorPos(&ptCursor);
        if (m_hWnd != NULL)
            ::ScreenToClient(m_hWnd, &ptCursor);
        // The tear-off bar is tested against this real position, so it can stay highlighted during
        // a tear-off while the other buttons see a point far off the screen.
        const CPoint ptCursorReal = ptCursor;
        // Nothing is hot under the cursor while a menu is being torn off.
        if (g_pTearOffNotification != NULL)
            ptCursor = CPoint(-32767, -32767);
        if (m_bHasHiddenItems) {
            const bool bHover = m_rcSpecial[2].PtInRect(ptCursor) != FALSE;
            pPM->PaintMenuExpandItem(dc, m_rcSpecial[2], bHover, bHover, this);
        }
        if (HasTearOffCaption() && !m_rcSpecial[3].IsRectEmpty()) {
            const bool bHover = !IsCustomizeMode() && m_rcSpecial[3].PtInRect(ptCursorReal) != FALSE;
            pPM->PaintMenuTearOffBar(dc, m_rcSpecial[3], bHover, bHover, this);
        }
        if (m_bScrollable && m_nScrollPos != 0)
            pPM->PaintMenuScrollButton(dc, m_rcSpecial[0].PtInRect(ptCursor) != FALSE, false, true, m_rcSpecial[0],
                                       this);
        if (m_bScrollable && m_nScrollPos > GetMinScrollPos())
            pPM->PaintMenuScrollButton(dc, m_rcSpecial[1].PtInRect(ptCursor) != FALSE, false, false,
                                       m_rcSpecial[1], this);
        // The left area has no default painting here; it is left to the receiver. The rectangle
        // lies inside the border and spans the full inner height.
        if (m_nLeftAreaWidth > 0) {
            DrawLeftAreaData left;
            left.m_pDC = &dc;
            left.m_rc = CRect(Rc.left + M.left, Rc.top + M.top, Rc.left + M.left + m_nLeftAreaWidth,
                              Rc.bottom - M.bottom);
            left.m_pPopup = this;
            if (m_hWndCmdReceiver != NULL && ::IsWindow(m_hWndCmdReceiver))
                ::SendMessageW(m_hWndCmdReceiver, g_nMsgPopupDrawLeftArea, 0, (LPARAM)&left);
            if (!IsMenuAlive(this))
                return;
        }
        if ((m_nCombineFlags & combineHasArea) != 0 && m_hWnd != NULL) {
            CRect rcArea = m_rcExcludeArea;
            ::MapWindowPoints(NULL, m_hWnd, (POINT*)&rcArea, 2);
            pPM->PaintMenuFrameAttached(dc, rcArea, Rc, m_nCombineSide, this);
            if (m_pCbPaintCombinedContent != NULL) {
                ::SelectClipRgn(hDC, NULL);
                // The callback gets the joined area in screen coordinates, not the mapped copy,
                // because it does its own mapping to the menu window, as PaintCombinedParentItem
                // does.
                m_pCbPaintCombinedContent(m_pCbPaintCombinedCookie, dc, *this, m_rcExcludeArea, m_nCombineSide);
            }
        }
        if ((GetTrackFlags() & trackRibbonFileMenu) != 0) {
            PaintRibbonFileMenuButtons(this, dc);
            if (!IsMenuAlive(this) || !::IsWindow(hWndSelf))
                return;
        }
        ::RestoreDC(hDC, nSaved);
    }
    // The painted shadow, once the opening has ended.
    if (bFinal && UsePaintedShadow() && IsAnimationFinished() && m_hWnd != NULL) {
        // The shadow lies outside the content, so it is painted on the target after the buffer's
        // block has closed. A size of 0 means no shadow.
        const int S = GetShadowSize();
        if (S > 0) {
            const HDC hDC = dcTarget.GetSafeHdc();
            const int nSaved = ::SaveDC(hDC);
            ::SelectClipRgn(hDC, NULL);
            // The shadow object is given both views of the menu: Rc in client coordinates and
            // rcOwner in screen coordinates.
            CRect rcOwner = Rc;
            ::MapWindowPoints(m_hWnd, NULL, (POINT*)&rcOwner, 2);
            // Stays empty when the menu is not joined to an opener.
            CRect rcPartner(0, 0, 0, 0);
            // While a menu is torn off, the shadow falls on its floating bar.
            const RECT* prcBehind = NULL;
            const HWND hWndBehind = TEAROFFNOTIFICATON::GetShadowBehind(prcBehind);
            const HBITMAP hBehind = HBITMAP(m_bmpBackgroundCapture.GetSafeHandle());
            if ((m_nCombineFlags & combineHasArea) != 0) {
                rcPartner = m_rcExcludeArea;
                CRect rcArea = m_rcExcludeArea;
                ::MapWindowPoints(NULL, m_hWnd, (POINT*)&rcArea, 2);
                // The opener's area casts its own shadow beside the menu
                // (the menu's root only), and the menu's shadow keeps off it.
                if (m_pWndParentMenu == NULL) {
                    // A nested save: the content is excluded for the opener's shadow alone, and
                    // the clip is put back before the menu's own shadow is drawn.
                    const int nSavedArea = ::SaveDC(hDC);
                    ::ExcludeClipRect(hDC, Rc.left, Rc.top, Rc.right, Rc.bottom);
                    m_ShadowCMBA.SetBackgroundSource(hBehind);
                    m_ShadowCMBA.DrawShadow(pPM, dcTarget, rcArea, m_rcExcludeArea, rcOwner, (UINT)S, 75, 100, true,
                                            false, m_hWnd, hWndBehind, prcBehind);
                    ::RestoreDC(hDC, nSavedArea);
                }
                ::ExcludeClipRect(hDC, rcArea.left, rcArea.top, rcArea.right, rcArea.bottom);
            }
            m_ShadowMain.SetBackgroundSource(hBehind);
            m_ShadowMain.DrawShadow(pPM, dcTarget, Rc, rcOwner, rcPartner, (UINT)S, 75, 100, true, false, m_hWnd,
                                    hWndBehind, prcBehind);
            ::RestoreDC(hDC, nSaved);
        }
    }
    // The buffer holds the content rectangle only: the opener's area joined
    // to the menu is painted on the target itself, through a buffer of its
    // own (the opener draws its item there in the menu's colours).
    if (bFinal && (m_nCombineFlags & combineHasArea) != 0 && m_hWnd != NULL && IsMenuAlive(this)) {
        // The clip set at the start of PaintPopup is lifted for this step and restored afterwards.
        const HDC hDC = dcTarget.GetSafeHdc();
        const int nSaved = ::SaveDC(hDC);
        ::SelectClipRgn(hDC, NULL);
        CRect rcArea = m_rcExcludeArea;
        ::MapWindowPoints(NULL, m_hWnd, (POINT*)&rcArea, 2);
        {
            CExtMemoryDC dcArea(&dcTarget, &rcArea, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
            // If this buffer cannot be created the joined area is skipped, with no fallback to
            // painting on the target.
            if (dcArea.GetSafeHdc() != NULL) {
                ::SelectObject(dcArea.GetSafeHdc(), pPM->m_FontNormal.GetSafeHandle());
                pPM->PaintMenuFrameAttached(dcArea, rcArea, Rc, m_nCombineSide, this);
                if (m_pCbPaintCombinedContent != NULL)
                    m_pCbPaintCombinedContent(m_pCbPaintCombinedCookie, dcArea, *this, m_rcExcludeArea,
                                              m_nCombineSide);
            }
        }
        ::RestoreDC(hDC, nSaved);
    }
}
