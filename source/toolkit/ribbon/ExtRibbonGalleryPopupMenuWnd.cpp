/*
 * Hosts a gallery in a popup menu and ties both to the ribbon button that opened it. The gallery's
 * size is added to the menu's margins, CalcMenuSize matches gallery and items to each other, and
 * RecalcLayout then places the gallery's scroll bar. Creating the window starts the input spy and
 * marks the button as open; destroying it undoes both. The keyboard belongs either to the menu
 * items or to the gallery, as flagGalleryHasKeyboard says, and HandleKeyDown moves it between
 * them.
 */
#include "ExtRibbonGalleryPopupMenuWnd.h"

#include <algorithm>

#include "ExtCmdManager.h"
#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonGuardedCall.h"
#include "ExtRibbonPage.h"

IMPLEMENT_DYNCREATE(CExtRibbonGalleryPopupMenuWnd, CExtPopupControlMenuWnd)

namespace {

// The mouse and keyboard kinds the popup watches while it is open.
const DWORD kSpyKinds = 0x3F;

// Gives NULL when the window is gone or is not a ribbon page, so callers can pass a handle that
// has outlived its window.
CExtRibbonPage* RootPageOf(HWND hWndOwner)
{
    if (hWndOwner == NULL || !::IsWindow(hWndOwner))
        return NULL;
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, CWnd::FromHandlePermanent(hWndOwner));
    return pPage != NULL ? pPage->FindRootPage() : NULL;
}

}  // namespace

CExtRibbonGalleryPopupMenuWnd::CExtRibbonGalleryPopupMenuWnd(HWND hWndOwner, CExtRibbonButtonGallery* pOwnerButton)
    : m_hWndOwnerWnd(hWndOwner), m_pOwnerButton(pOwnerButton)
{
    // The root page's tracking index has to be set before the popup is built, since it is read
    // only here and later serves to find the button again.
    if (CExtRibbonPage* pRoot = RootPageOf(hWndOwner))
        m_nOwnerButtonIndex = pRoot->m_nTrackingButtonIndex;
}

CExtRibbonGalleryPopupMenuWnd::~CExtRibbonGalleryPopupMenuWnd() { UnregisterSpy(); }

// The button may be deleted or replaced while the popup is open, so the stored pointer is only
// compared, not followed: it counts as live while the root page still has that same pointer at the
// remembered index.
CExtRibbonButtonGallery* CExtRibbonGalleryPopupMenuWnd::GetLiveOwnerButton() const
{
    if (m_pOwnerButton == NULL || m_nOwnerButtonIndex < 0)
        return NULL;
    CExtRibbonPage* pRoot = RootPageOf(m_hWndOwnerWnd);
    if (pRoot == NULL || m_nOwnerButtonIndex >= pRoot->GetButtonsCount()
        || pRoot->GetButton(m_nOwnerButtonIndex) != m_pOwnerButton)
        return NULL;
    return m_pOwnerButton;
}

// ---- geometry ----

CRect CExtRibbonGalleryPopupMenuWnd::GetBorderMargins() const
{
    CRect rc = CExtPopupControlMenuWnd::GetBorderMargins();
    // The room for the gallery is counted as margin, to the right of the items in the file menu
    // layout and above them otherwise. With a top margin of 3 and a gallery 200 high, the items
    // start at 203.
    if (IsFileMenuLayout())
        rc.right += m_sizeChildControl.cx;
    else
        rc.top += m_sizeChildControl.cy;
    return rc;
}

CRect CExtRibbonGalleryPopupMenuWnd::CalcControlRect() const
{
    CRect rc = CExtPopupControlMenuWnd::CalcControlRect();
    if (!IsFileMenuLayout()) {
        // Moves the rectangle up by its own height into the strip that GetBorderMargins added: one
        // from 203 to 403 becomes 3 to 203.
        rc.OffsetRect(0, -rc.Height());
        return rc;
    }
    CRect rcClient(0, 0, 0, 0);
    if (m_hWnd != NULL)
        ::GetClientRect(m_hWnd, &rcClient);
    // The base margins are wanted here, without the gallery's width, as the gallery itself stands
    // in that extra part. With a client width of 500, a right margin of 3 and a gallery 300 wide,
    // it spans 197 to 497.
    const CRect rcMargins = CExtPopupControlMenuWnd::GetBorderMargins();
    const int nWidth = rc.Width();
    rc.right = rcClient.right - rcMargins.right;
    rc.left = rc.right - nWidth;
    return rc;
}

CSize CExtRibbonGalleryPopupMenuWnd::CalcMenuSize() const
{
    // Measuring also stores the gallery's final size, although the method is const.
    // GetBorderMargins and CalcControlRect read that size, so their results change after this
    // call.
    CExtRibbonGalleryPopupMenuWnd& self = const_cast<CExtRibbonGalleryPopupMenuWnd&>(*this);
    const CRect rcMargins = GetBorderMargins();
    const CRect rcMenuMargins = CExtPopupControlMenuWnd::GetBorderMargins();
    const int nExtra = GetShadowSize();
    CSize size = CExtPopupMenuWnd::CalcMenuSize();
    if (IsFileMenuLayout()) {
        // The gallery stands as tall as the items beside it.
        const int nItemsHeight = size.cy - rcMargins.top - rcMargins.bottom - nExtra;
        // With a menu height of 410, margins of 3 and 3 and an extra of 4, the items take 400, so
        // a gallery of 300 grows to 400. A taller gallery keeps its height and the menu grows
        // below instead.
        self.m_sizeChildControl.cy = std::max((int)m_sizeChildControl.cy, nItemsHeight);
        const int nNeeded = m_sizeChildControl.cy + rcMargins.top + rcMargins.bottom + nExtra;
        size.cy = std::max((int)size.cy, nNeeded);
    } else {
        const int nNeeded = m_sizeChildControl.cx + rcMargins.left + rcMargins.right + nExtra;
        size.cx = std::max((int)size.cx, nNeeded);
        // The gallery fills the menu's width, never narrower than asked.
        const int nFill = size.cx - rcMenuMargins.left - rcMenuMargins.right - nExtra;
        // For a gallery asking for 300, with side margins of 3 and 3 and an extra of 4, a menu 200
        // wide becomes 310 and the gallery stays at 300; a menu 400 wide stretches the gallery to
        // 390. The stored width never shrinks here.
        self.m_sizeChildControl.cx = std::max((int)m_sizeChildControl.cx, nFill);
    }
    return size;
}

void CExtRibbonGalleryPopupMenuWnd::RecalcLayout()
{
    CExtPopupControlMenuWnd::RecalcLayout();
    if (m_wndGallery.GetSafeHwnd() == NULL)
        return;
    CExtScrollBar& bar = m_wndGallery.m_wndScrollBar;
    // The style bit is tested because it tells whether the bar itself is meant to show, even while
    // the popup around it is still hidden.
    if (bar.GetSafeHwnd() != NULL && (bar.GetStyle() & WS_VISIBLE) != 0) {
        CRect rcClient;
        m_wndGallery.GetClientRect(&rcClient);
        CRect rcBar;
        bar.GetWindowRect(&rcBar);
        m_wndGallery.ScreenToClient(&rcBar);
        CRect rcWanted(rcClient.right - rcBar.Width(), rcClient.top, rcClient.right, rcClient.bottom);
        // The bar is moved flush to the right edge over the full height, and only when it is not
        // there already; redrawing is off during the move and the painting follows below.
        if (rcWanted != rcBar) {
            bar.SendMessage(WM_SETREDRAW, FALSE);
            bar.MoveWindow(&rcWanted, FALSE);
            bar.SendMessage(WM_SETREDRAW, TRUE);
        }
    }
    // Comes after the bar has its place, so that the items are laid out against the final client
    // area.
    m_wndGallery.UpdateToolBox(true, false);
    if (bar.GetSafeHwnd() != NULL) {
        bar.Invalidate();
        bar.UpdateWindow();
    }
    m_wndGallery.Invalidate();
    m_wndGallery.UpdateWindow();
}

HWND CExtRibbonGalleryPopupMenuWnd::CreateHostedControl(const RECT& rc)
{
    if (m_wndGallery.GetSafeHwnd() == NULL
        && !m_wndGallery.Create(this, rc, CExtRibbonGalleryWnd::kPopupGalleryId,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                CExtRibbonGalleryWnd::kGalleryToolBoxStyle))
        return NULL;
    // Commands go to the window that owns the page's window or, if it has no owner, to its parent;
    // NULL if the page's window is gone.
    HWND hWndReceiver = NULL;
    if (m_hWndOwnerWnd != NULL && ::IsWindow(m_hWndOwnerWnd)) {
        hWndReceiver = ::GetWindow(m_hWndOwnerWnd, GW_OWNER);
        if (hWndReceiver == NULL)
            hWndReceiver = ::GetParent(m_hWndOwnerWnd);
    }
    // The receiver and the button are set before the content is requested, so the handlers that
    // fill the gallery find it fully connected.
    m_wndGallery.m_hWndCmdReceiver = hWndReceiver;
    m_wndGallery.m_pOwnerButton = m_pOwnerButton;
    if (m_pOwnerButton != NULL) {
        m_pOwnerButton->OnGalleryInitContent(m_wndGallery, this);
    } else if (CExtRibbonPage* pPage = m_wndGallery.FindNotifiedPage()) {
        pPage->OnGalleryInitContent(m_wndGallery, this, NULL);
    }
    return m_wndGallery.GetSafeHwnd();
}

// ---- life ----

BOOL CExtRibbonGalleryPopupMenuWnd::DestroyWindow()
{
    UnregisterSpy();
    if (m_hWnd != NULL)
        if (CExtRibbonButtonGallery* pButton = GetLiveOwnerButton())
            pButton->SetPopupOpen(false);
    // With the pointer cleared, the WM_DESTROY that follows finds no live button and does not
    // report the closing a second time.
    m_pOwnerButton = NULL;
    return CExtPopupControlMenuWnd::DestroyWindow();
}

LRESULT CExtRibbonGalleryPopupMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const LRESULT lResult = CExtPopupControlMenuWnd::WindowProc(message, wParam, lParam);
        // A result of -1 means that creation failed, so neither the spy nor the button's open flag
        // is set.
        if (lResult != -1) {
            RegisterSpy(kSpyKinds);
            if (CExtRibbonButtonGallery* pButton = GetLiveOwnerButton())
                pButton->SetPopupOpen(true);
        }
        return lResult;
    }
    // Covers a window destroyed without a call to DestroyWindow, for example together with its
    // owner. It runs before the base handling, while m_hWnd is still valid for the command
    // manager.
    if (message == WM_DESTROY) {
        if (CExtRibbonButtonGallery* pButton = GetLiveOwnerButton())
            pButton->SetPopupOpen(false);
        UnregisterSpy();
        g_CmdManager->RemoveProfileWindow(m_hWnd);
    }
    return CExtPopupControlMenuWnd::WindowProc(message, wParam, lParam);
}

// ---- mouse ----

bool CExtRibbonGalleryPopupMenuWnd::IsOverGallery(CPoint ptClient) const
{
    if (m_hWnd == NULL || m_wndGallery.GetSafeHwnd() == NULL)
        return false;
    POINT ptScreen = ptClient;
    ::ClientToScreen(m_hWnd, &ptScreen);
    // Asks for the window really under the point, so another window lying over the gallery does
    // not count, while the gallery's children, such as its scroll bar, do.
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    const HWND hWndGallery = m_wndGallery.GetSafeHwnd();
    return hWndUnder == hWndGallery || ::IsChild(hWndGallery, hWndUnder);
}

bool CExtRibbonGalleryPopupMenuWnd::TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat)
{
    if (IsOverGallery(point)) {
        bNoEat = true;
        return false;
    }
    // Names CExtPopupMenuWnd directly, so whatever CExtPopupControlMenuWnd does with the event is
    // passed over.
    return CExtPopupMenuWnd::TranslateMouseMoveEvent(nFlags, point, bNoEat);
}

bool CExtRibbonGalleryPopupMenuWnd::TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat)
{
    if (IsOverGallery(point)) {
        bNoEat = true;
        return false;
    }
    return CExtPopupMenuWnd::TranslateMouseClickEvent(nMessage, point, bNoEat);
}

bool CExtRibbonGalleryPopupMenuWnd::TranslateMouseWheelEvent(WPARAM, LPARAM, bool& bNoEat)
{
    // The spy's wheel handler scrolls the gallery.
    bNoEat = true;
    return false;
}

bool CExtRibbonGalleryPopupMenuWnd::OnHookMouseWheel(WPARAM wParamMessage, MOUSEHOOKSTRUCTEX* pMHS)
{
    (void)wParamMessage;
    // Mouse input of each kind the hooks see clears this flag and HandleKeyDown sets it, so it
    // tells whether the latest input came from the keyboard.
    m_nGalleryPopupFlags &= ~flagHandlingKey;
    if (pMHS == NULL || m_wndGallery.GetSafeHwnd() == NULL)
        return false;
    // The high word is signed: 120 is one notch forward, and 0xFF88 is -120, one notch back.
    const short nDelta = (short)HIWORD(pMHS->mouseData);
    // Past the gallery's refusal of scroll requests.
    if (!m_wndGallery.CExtScrollWnd::DoMouseWheelScroll(0, nDelta, CPoint(pMHS->pt)))
        return false;
    m_wndGallery.UpdateToolBox(true, false);
    return true;
}

bool CExtRibbonGalleryPopupMenuWnd::OnHookMouseMove(HWND, UINT, POINT)
{
    m_nGalleryPopupFlags &= ~flagHandlingKey;
    return false;
}

bool CExtRibbonGalleryPopupMenuWnd::OnHookMouseClick(HWND, UINT, UINT, POINT)
{
    m_nGalleryPopupFlags &= ~flagHandlingKey;
    return false;
}

// ---- keyboard ----

bool CExtRibbonGalleryPopupMenuWnd::TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat)
{
    if (GalleryHasKeyboard()) {
        const bool bLetterOrDigit = (nChar >= 'A' && nChar <= 'Z') || (nChar >= '0' && nChar <= '9');
        // Key tips get letters and digits before the gallery does, so a matching key still reaches
        // its command while the gallery has the keyboard.
        if (bLetterOrDigit && AreKeyTipsEnabled()) {
            int nIndex = -1;
            if (MatchKeyTip(WCHAR(nChar), nIndex))
                return true;
        }
        // Escape stays with the menu; other keys are left unhandled here with bNoEat set.
        if (nChar != VK_ESCAPE) {
            bNoEat = true;
            return false;
        }
        return CExtPopupMenuWnd::TranslateKeyboardEvent(nChar, nRepCnt, nFlags, bNoEat);
    }
    if (HandleKeyDown(nChar, (nFlags & KF_UP) != 0))
        return true;
    return CExtPopupMenuWnd::TranslateKeyboardEvent(nChar, nRepCnt, nFlags, bNoEat);
}

bool CExtRibbonGalleryPopupMenuWnd::OnHookKeyboard(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    bool bHandled = false;
    // If the handler fails, the spy is removed so that later keys do not run into the same failure
    // through it, and this key counts as handled.
    if (!RibbonGuardedCall([&] { bHandled = HandleKeyDown(nChar, (nFlags & KF_UP) != 0); })) {
        UnregisterSpy();
        return true;
    }
    return bHandled;
}

// Goes down two levels, from the root to the first or last group and then to the item at the same
// end of it. A group without such an item is returned itself, and an empty gallery gives NULL.
CExtToolBoxWnd::TOOLBOX_ITEM_DATA* CExtRibbonGalleryPopupMenuWnd::GalleryEndItem(bool bLast) const
{
    CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pRoot = m_wndGallery.GetRootItem();
    if (pRoot == NULL)
        return NULL;
    typedef CExtToolBoxWnd Box;
    CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pGroup =
        pRoot->GetRelatedItem(bLast ? Box::relLastChild : Box::relFirstChild, 0, true);
    if (pGroup == NULL)
        return NULL;
    CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pItem =
        pGroup->GetRelatedItem(bLast ? Box::relLastChild : Box::relFirstChild, 0, true);
    return pItem != NULL ? pItem : pGroup;
}

void CExtRibbonGalleryPopupMenuWnd::GiveKeyboardToGallery(bool bAtLastItem)
{
    // The menu's selection is dropped first so that items and gallery do not both show one. The
    // keyboard moves over even when the gallery is empty and nothing can be selected.
    DeselectCurrentItem(true, true, false);
    m_nGalleryPopupFlags |= flagGalleryHasKeyboard;
    if (CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pItem = GalleryEndItem(bAtLastItem))
        m_wndGallery.SelectItem(pItem, true, true);
    m_wndGallery.Invalidate();
    m_wndGallery.UpdateWindow();
}

void CExtRibbonGalleryPopupMenuWnd::GiveKeyboardToItems(bool bUp)
{
    m_nGalleryPopupFlags &= ~flagGalleryHasKeyboard;
    ClearGallerySelection();
    int nStart = GetCurrentItemIndex();
    if (nStart < 0)
        nStart = GetNextItem(navFirst);
    int nIndex = nStart;
    if (bUp && nStart >= 0) {
        // The previous item is looked up from the current index, so that has to be set first. With
        // no current item, Down selects the first item, while Up steps back from it and, where the
        // menu wraps, lands on the last.
        SetCurrentItemIndex(nStart);
        nIndex = GetNextItem(navPrev);
    }
    if (nIndex >= 0)
        SelectItem(nIndex, false, true);
    m_wndGallery.Invalidate();
}

void CExtRibbonGalleryPopupMenuWnd::ClearGallerySelection()
{
    CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pRoot = m_wndGallery.GetRootItem();
    if (pRoot == NULL)
        return;
    for (CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pGroup = pRoot->m_pFirstChild; pGroup != NULL; pGroup = pGroup->m_pNext) {
        // The state bits are cleared directly, without going through SelectItem, so the caller has
        // to repaint the gallery.
        pGroup->m_dwState &= ~CExtToolBoxWnd::itemSelected;
        for (CExtToolBoxWnd::TOOLBOX_ITEM_DATA* p = pGroup->m_pFirstChild; p != NULL; p = p->m_pNext)
            p->m_dwState &= ~CExtToolBoxWnd::itemSelected;
    }
}

CExtToolBoxWnd::TOOLBOX_ITEM_DATA* CExtRibbonGalleryPopupMenuWnd::GallerySelectedItem() const
{
    CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pRoot = m_wndGallery.GetRootItem();
    if (pRoot == NULL)
        return NULL;
    for (CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pGroup = pRoot->m_pFirstChild; pGroup != NULL; pGroup = pGroup->m_pNext)
        for (CExtToolBoxWnd::TOOLBOX_ITEM_DATA* p = pGroup->m_pFirstChild; p != NULL; p = p->m_pNext)
            if ((p->m_dwState & CExtToolBoxWnd::itemSelected) != 0 && p->IsItemVisible())
                return p;
    return NULL;
}

void CExtRibbonGalleryPopupMenuWnd::InvokeGalleryItem(CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pItem)
{
    if (m_pOwnerButton != NULL)
        m_pOwnerButton->OnGalleryItemInvoke(m_wndGallery, this, pItem);
    else if (CExtRibbonPage* pPage = m_wndGallery.FindNotifiedPage())
        pPage->OnGalleryItemInvoke(m_wndGallery, this, NULL, pItem);
}

bool CExtRibbonGalleryPopupMenuWnd::HandleKeyDown(UINT nChar, bool bKeyUp)
{
    // Key releases are ignored, and so are keys while another menu, such as an open submenu, has
    // the input.
    if (bKeyUp || m_hWnd == NULL || GetInputMenu() != this)
        return false;
    m_nGalleryPopupFlags |= flagHandlingKey;
    if (!GalleryHasKeyboard()) {
        if (nChar == VK_UP || nChar == VK_DOWN) {
            const int nCur = GetCurrentItemIndex();
            // With nothing selected in an ordinary popup the arrow is left to the menu; in the
            // file menu layout it goes straight to the gallery.
            if (nCur < 0 && !IsFileMenuLayout())
                return false;
            // Past the first or the last item, where the menu would wrap,
            // the keyboard moves into the gallery.
            const bool bDown = nChar == VK_DOWN;
            const int nNext = GetNextItem(bDown ? navNext : navPrev);
            // With items 0 to 4, Down from 4 gives 0, which is not above 4, so it wraps; Down from
            // 2 gives 3 and stays in the menu. Equality counts as wrapping because a single item
            // leads back to itself.
            const bool bWraps = nCur < 0 || nNext < 0 || (bDown ? nNext <= nCur : nNext >= nCur);
            if (!bWraps)
                return false;
            GiveKeyboardToGallery(!bDown);
            return true;
        }
        bool bNoEat = false;
        const bool bHandled = CExtPopupMenuWnd::TranslateKeyboardEvent(nChar, 1, 0, bNoEat);
        // The menu's handling may have closed the popup, so the window is checked before the
        // gallery is given the keyboard for a key the menu did not want.
        if (!bHandled && m_hWnd != NULL && ::IsWindow(m_hWnd))
            m_nGalleryPopupFlags |= flagGalleryHasKeyboard;
        return bHandled;
    }
    // The gallery moves within its own items first; an arrow it turns down reaches the switch
    // below and leads back to the menu items.
    if (m_wndGallery.GetSafeHwnd() != NULL && m_wndGallery.OnNavigationKey(nChar))
        return true;
    switch (nChar) {
    case VK_RETURN: {
        CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pItem = GallerySelectedItem();
        // An item whose LParam is 0 is not invoked, but Return is still consumed.
        if (pItem != NULL && pItem->GetLParam() != 0) {
            // Cleared before the call, because invoking an item may close the popup; no member is
            // touched afterwards.
            m_nGalleryPopupFlags &= ~flagHandlingKey;
            InvokeGalleryItem(pItem);
        }
        return true;
    }
    case VK_UP:
    case VK_DOWN:
        GiveKeyboardToItems(nChar == VK_UP);
        return true;
    default:
        return false;
    }
}
