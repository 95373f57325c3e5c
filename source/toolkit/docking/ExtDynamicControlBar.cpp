/*
 * Switches a bar between floating, dockable, document and auto-hidden states, and builds the menu
 * and caption buttons that ask for them. Menu commands and the close button lead to ChangeState,
 * which moves the bar and then records its state and hidden bit. For a document it is the content
 * window that moves, into a tab page or an MDI child frame as the site's mode decides, while the
 * bar's own window stays behind as the place to return to. The content handle must therefore be
 * stored while the content is still the bar's child. The site's document list is kept in step on
 * the way in and out.
 */
#include "ExtDynamicControlBar.h"

#include "AfxArchive.h"
#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtControlBarMenuEvent.h"
#include "ExtDockBar.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtDynTabControlBar.h"
#include "ExtDynamicTabbedControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtTabPageContainerWnd.h"

// The runtime class is what lets the site and the bar tell these frames from other MDI children
// before destroying or activating them.
IMPLEMENT_DYNAMIC(CExtDynamicMDIChildWnd, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CExtDynamicBarNcAreaButtonClose, CExtBarNcAreaButtonClose)
IMPLEMENT_DYNCREATE(CExtDynamicBarNcAreaButtonAutoHide, CExtBarNcAreaButtonAutoHide)
IMPLEMENT_DYNCREATE(CExtDynamicBarNcAreaButtonMenu, CExtBarNcAreaButtonMenu)

// The tabbed container whose page the bar is, or null.
static CExtDynTabControlBar* TabbedContainerOfPage(CExtControlBar* pBar)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    // A page's parent window is the dock bar inside the container, so one step up the window tree
    // is enough. The downcast passes a null parent through as null.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pBar->m_hWnd));
    CExtDockDynTabBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockDynTabBar, pParent);
    return pDockBar != NULL ? pDockBar->GetTabContainer() : NULL;
}

// The container's pages that are dynamic bars, in strip order.
static void CollectDynamicPages(CExtDynTabControlBar* pContainer,
                                CArray<CExtDynamicControlBar*, CExtDynamicControlBar*>& arrPages)
{
    // Emptied first, so a missing container or strip yields an empty array. Pages that are not
    // dynamic bars are left out, so an array index need not match the strip index.
    arrPages.RemoveAll();
    CExtDynTabWnd* pStrip = pContainer != NULL ? pContainer->GetTabWndIfAny() : NULL;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return;
    for (int i = 0; i < pStrip->GetItemCount(); i++)
        if (CExtDynamicControlBar* pPage = DYNAMIC_DOWNCAST(CExtDynamicControlBar, pStrip->GetBarAt(i, true)))
            arrPages.Add(pPage);
}

// Whose state the menu button shows: a dynamic bar itself, else the selected
// page (the first when none is) of a tabbed container when that is a dynamic
// bar; null otherwise.
static CExtDynamicControlBar* MenuTargetOf(CExtControlBar* pBar)
{
    if (CExtDynamicControlBar* pDynamic = DYNAMIC_DOWNCAST(CExtDynamicControlBar, pBar))
        return pDynamic;
    CExtDynTabControlBar* pTabbed = DYNAMIC_DOWNCAST(CExtDynTabControlBar, pBar);
    CExtDynTabWnd* pStrip = pTabbed != NULL ? pTabbed->GetTabWndIfAny() : NULL;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL || pStrip->GetItemCount() == 0)
        return NULL;
    const int nSel = pStrip->GetCurSel();
    return DYNAMIC_DOWNCAST(CExtDynamicControlBar, pStrip->GetBarAt(nSel >= 0 ? nSel : 0, true));
}

// Read when a bar is constructed; changing it later affects just the bars made afterwards, since
// each keeps its own flag.
bool CExtDynamicControlBar::g_bFrontInsertionDefault = true;

// The first page id of a tab page container.
static const UINT kFirstPageId = 257;

CExtDynamicControlBar::CExtDynamicControlBar()
{
    if (g_bFrontInsertionDefault)
        m_nDynFlags |= flagFrontInsertion;
}

CExtDynamicControlBar::~CExtDynamicControlBar() {}

// The bar deletes itself once its window is gone, so it must be allocated with new. Code that may
// destroy it keeps the handle and tests that instead of the pointer.
void CExtDynamicControlBar::PostNcDestroy() { delete this; }

CExtDynamicBarSite* CExtDynamicControlBar::GetSite()
{
    // A site once found is kept, and AddBar sets it directly. A failed search is not remembered,
    // so a bar created before its site is ready can still find it later.
    if (m_pSite == NULL)
        m_pSite = CExtDynamicBarSite::FindBarSite(this);
    return m_pSite;
}

HWND CExtDynamicControlBar::GetHelperWindow()
{
    // The first child is taken as the content and stored for good. Once the content has moved to a
    // page or child frame this field is the way back to it, so the first call must come before
    // that move. The handle is not cleared if the content dies, hence the IsWindow tests
    // elsewhere.
    if (m_hWndHelper == NULL && GetSafeHwnd() != NULL)
        m_hWndHelper = ::GetWindow(m_hWnd, GW_CHILD);
    return m_hWndHelper;
}

// Judged by where the content sits, not by m_nState. The two can differ: a hidden document has
// stateDocument while its content is back in the bar.
bool CExtDynamicControlBar::IsDocument() const
{
    return m_hWndHelper != NULL && ::IsWindow(m_hWndHelper) && m_hWnd != NULL && ::GetParent(m_hWndHelper) != m_hWnd;
}

int CExtDynamicControlBar::GetState(bool* pbVisible) const
{
    if (pbVisible == NULL)
        return m_nState;
    if (m_nState == stateAutoHidden) {
        bool bVisible = false;
        // An auto-hidden bar counts as visible when it has no child window of its own and its
        // area's slider is showing this very bar. In the other states the hidden bit answers.
        if (GetSafeHwnd() != NULL && ::GetWindow(m_hWnd, GW_CHILD) == NULL && IsAutoHideMode()) {
            CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar);
            CExtDynAutoHideArea* pArea = pDockBar != NULL ? pDockBar->GetAutoHideArea() : NULL;
            CExtDynAutoHideSlider* pSlider = pArea != NULL ? pArea->GetSlider() : NULL;
            bVisible = pSlider != NULL && pSlider->GetSafeHwnd() != NULL && pSlider->GetBar() == this &&
                       (pSlider->GetStyle() & WS_VISIBLE) != 0;
        }
        *pbVisible = bVisible;
    } else {
        *pbVisible = (m_nHiddenFlag & 0x01) == 0;
    }
    return m_nState;
}

void CExtDynamicControlBar::SetListedInPanelsMenu(bool bListed)
{
    // The arithmetic is done in int, so the result is narrowed back explicitly; the other option
    // bits are kept.
    m_nOptions = WORD(bListed ? (m_nOptions | optionInPanelsMenu) : (m_nOptions & ~optionInPanelsMenu));
}

// Acts just on a real difference. The comparison with FALSE turns the BOOL into a strict bool, as
// any non-zero value could otherwise differ from true.
void CExtDynamicControlBar::ShowIfDifferent(bool bShow)
{
    if (GetSafeHwnd() == NULL || (IsVisible() != FALSE) == bShow)
        return;
    ShowAndActivate(true);
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL)
        pParentFrame->RecalcLayout();
}

// Each case moves the windows, and the common tail then records the result. False comes back for
// an unknown state or a document without content, and in both cases nothing has been changed.
bool CExtDynamicControlBar::ChangeState(int nState, bool bShow)
{
    // A hidden auto-hide bar is kept as a hidden dockable one. The hide command on an auto-hidden
    // bar thus ends as stateDockable with bit 0 set, and the auto-hide mode is switched off.
    if (nState == stateAutoHidden && !bShow)
        nState = stateDockable;
    switch (nState) {
    case stateFloating:
        SetListedInPanelsMenu(true);
        if (IsAutoHideMode())
            SetAutoHideMode(false, false, false, true);
        // The content has to be back in the bar before the bar floats, or the mini frame would
        // show an empty bar.
        LeaveDocumentMode();
        if (!IsFloating() && m_pDockSite != NULL) {
            CPoint pt = m_ptFloatPos;
            // A negative coordinate means there is no usable stored position: with (-1, 40) the
            // bar floats at its current top left corner on the screen, with (120, 40) at that
            // point.
            if (pt.x < 0 || pt.y < 0) {
                CRect rc;
                GetWindowRect(&rc);
                pt = rc.TopLeft();
            }
            FloatControlBar(pt, CBRS_ALIGN_TOP);
        }
        ShowIfDifferent(bShow);
        break;
    case stateDockable:
        SetListedInPanelsMenu(true);
        LeaveDocumentMode();
        if (IsAutoHideMode()) {
            SetAutoHideMode(false, false, true, true);
            if (bShow)
                ShowAndActivate(false);
        } else {
            ShowIfDifferent(bShow);
        }
        break;
    case stateDocument:
        // Also stores the content handle while the content is still the bar's child, which
        // EnterDocumentMode relies on.
        if (GetHelperWindow() == NULL)
            return false;
        SetListedInPanelsMenu(false);
        if (IsAutoHideMode())
            SetAutoHideMode(false, false, false, true);
        if (GetSafeHwnd() != NULL && IsVisible()) {
            ShowAndActivate(true);
            if (CFrameWnd* pParentFrame = GetParentFrame())
                pParentFrame->RecalcLayout();
        }
        // The state is recorded first: the document mode reads it.
        m_nState = stateDocument;
        // Hiding a document brings the content home but keeps stateDocument, so OnDynamicNotify
        // leaves it alone as long as the hidden bit is set.
        if (bShow)
            EnterDocumentMode();
        else
            LeaveDocumentMode();
        break;
    case stateAutoHidden:
        SetListedInPanelsMenu(true);
        if (!IsAutoHideMode()) {
            LeaveDocumentMode();
            // Auto-hide works from a side of the main frame, so a bar that floats or sits in some
            // other frame is docked at the left first.
            if ((IsFloating() || GetParentFrame() != m_pDockSite) && m_pDockSite != NULL)
                DockControlBarInnerOuter(AFX_IDW_DOCKBAR_LEFT, false, m_pDockSite, true);
            SetAutoHideMode(true, false, true, false);
        }
        break;
    default:
        return false;
    }
    // Recorded after the moves, because the size and show messages they cause write the same
    // hidden bit in WindowProc. The other bits survive: 0x04 becomes 0x05 when hidden and 0x04
    // again when shown.
    m_nState = nState;
    m_nHiddenFlag = bShow ? (m_nHiddenFlag & ~0x01) : (m_nHiddenFlag | 0x01);
    if (nState == stateAutoHidden) {
        // The pages of a tabbed container auto-hide together.
        CArray<CExtDynamicControlBar*, CExtDynamicControlBar*> arrPages;
        // The array stays empty when the bar is not a page, so the loop then does nothing. Just
        // the state field of the neighbours changes here; their hidden bits are left alone.
        CollectDynamicPages(TabbedContainerOfPage(this), arrPages);
        for (INT_PTR i = 0; i < arrPages.GetSize(); i++)
            arrPages[i]->m_nState = stateAutoHidden;
    }
    return true;
}

// ---- documents ----

CMDIChildWnd* CExtDynamicControlBar::CreateDocumentFrame()
{
    // The site supplies the frame object. Null, from here or from the site, makes
    // EnterDocumentMode give up with the content still in the bar.
    CExtDynamicBarSite* pSite = GetSite();
    return pSite != NULL ? pSite->OnDynamicBarCreateDocumentFrame(this) : NULL;
}

// The page area of a tab page container: its client rectangle less what
// its children claim.
static CRect PageAreaOf(CExtTabPageContainerWnd* pContainer)
{
    CRect rc;
    pContainer->GetClientRect(&rc);
    CRect rcLeft(0, 0, 0, 0);
    // The query mode computes the rectangle left over for the first page id without moving any
    // window.
    pContainer->RepositionBars(0, 0xFFFF, kFirstPageId, CWnd::reposQuery, &rcLeft, &rc);
    return rcLeft;
}

// Content already outside the bar is just linked up again; otherwise it becomes a tab page or the
// view of a new MDI child frame. The bar's own window is not moved. There is no return value, so a
// caller that needs to know whether it worked has to ask IsDocument.
void CExtDynamicControlBar::EnterDocumentMode()
{
    HWND hWndContent = GetHelperWindow();
    CExtDynamicBarSite* pSite = GetSite();
    if (hWndContent == NULL || !::IsWindow(hWndContent) || pSite == NULL)
        return;
    const int nMode = pSite->OnQueryDocumentMode();
    if (::GetParent(hWndContent) != m_hWnd) {
        // Already a document: re-attach it.
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(hWndContent));
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtDynamicMDIChildWnd))) {
            CMDIChildWnd* pActive = NULL;
            pSite->GetActiveMdiChild(NULL, &pActive);
            // Activates the frame just when another child, or none, is active, so re-entering the
            // mode does not activate it twice.
            if (pActive != pParent)
                static_cast<CMDIChildWnd*>(pParent)->MDIActivate();
        }
        if (nMode == CExtDynamicBarSite::modeTabPages && pParent != NULL &&
            pParent->IsKindOf(RUNTIME_CLASS(CExtTabPageContainerWnd))) {
            CExtTabWnd* pStrip = static_cast<CExtTabPageContainerWnd*>(pParent)->GetTabWindow();
            const int nItem = pStrip != NULL ? pStrip->FindItemByData((LPARAM)hWndContent) : -1;
            // The tab item carries a pointer to its bar; it is found again through the content
            // handle, which is the item's data.
            if (CExtTabWnd::TAB_ITEM_INFO* pItem = pStrip != NULL ? pStrip->GetItem(nItem) : NULL)
                pItem->SetAttachedObject(this);
            pSite->AddToDocumentList(this);
        }
        return;
    }
    if (nMode == CExtDynamicBarSite::modeNone)
        return;
    CString strCaption;
    GetCaptionText(7, strCaption);
    if (nMode == CExtDynamicBarSite::modeTabPages) {
        CExtTabPageContainerWnd* pContainer = pSite->GetTabPageContainer();
        // Without a container nothing moves: the bar stays as it was.
        if (pContainer == NULL || pContainer->GetSafeHwnd() == NULL)
            return;
        ::ShowWindow(hWndContent, SW_HIDE);
        ::SetParent(hWndContent, pContainer->m_hWnd);
        // Measured in the container's client coordinates, which are the content's coordinates now
        // that the container is its parent.
        const CRect rcPage = PageAreaOf(pContainer);
        ::SetWindowPos(hWndContent, HWND_BOTTOM, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(),
                       SWP_NOCOPYBITS | SWP_NOACTIVATE);
        // Front insertion gives index 0. Otherwise the page count is the index after the last
        // page, so with three pages numbered 0 to 2 the new one gets 3.
        const int nIndex = (m_nDynFlags & flagFrontInsertion) != 0 ? 0 : pContainer->GetPageCount();
        CWnd* pWndContent = CWnd::FromHandle(hWndContent);
        bool bInserted;
        if (pContainer->IsKindOf(RUNTIME_CLASS(CExtTabPageContainerOneNoteWnd)))
            bInserted = static_cast<CExtTabPageContainerOneNoteWnd*>(pContainer)->InsertPageWindowIcon(
                pWndContent, &m_icon, strCaption, nIndex, true, COLORREF(-1), COLORREF(-1));
        else
            bInserted = pContainer->InsertPageWindow(pWndContent, &m_icon, strCaption, nIndex, true);
        // Undoes the move: the content returns to the bar and is shown again, as it was hidden
        // before the change of parent. The bar has not joined the document list yet.
        if (!bInserted) {
            ::SetParent(hWndContent, m_hWnd);
            ::ShowWindow(hWndContent, SW_SHOW);
            return;
        }
        if (pContainer->IsCloseButtonShown())
            pContainer->EnableCloseButton(true);
        CExtTabWnd* pStrip = pContainer->GetTabWindow();
        const int nItem = pStrip != NULL ? pStrip->FindItemByData((LPARAM)hWndContent) : -1;
        if (CExtTabWnd::TAB_ITEM_INFO* pItem = pStrip != NULL ? pStrip->GetItem(nItem) : NULL)
            pItem->SetAttachedObject(this);
        pSite->AddToDocumentList(this);
        return;
    }
    // MDI child frames.
    bool bMaximized = false;
    const HWND hWndActive = pSite->GetActiveMdiChild(&bMaximized);
    // The two styles differ in the single bit 0x01000000. A new child follows the active one: an
    // active child that is not maximized selects the first style, a maximized one or no child at
    // all the second.
    const DWORD dwStyle = (hWndActive != NULL && !bMaximized) ? 0x50CF8000u : 0x51CF8000u;
    CMDIChildWnd* pChild = CreateDocumentFrame();
    if (pChild == NULL)
        return;
    if (CExtDynamicMDIChildWnd* pDynChild = DYNAMIC_DOWNCAST(CExtDynamicMDIChildWnd, pChild)) {
        // Set before the window is created, so the frame knows its bar from its first message and
        // can return the content whenever it is destroyed.
        pDynChild->m_pBar = this;
        if (!m_icon.IsEmpty())
            pDynChild->m_icon = m_icon;
    }
    CMDIFrameWnd* pMdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pDockSite);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, NULL, NULL, NULL);
    if (pMdiFrame == NULL || !pChild->Create(lpszClass, strCaption, dwStyle, CFrameWnd::rectDefault, pMdiFrame)) {
        if (pChild->GetSafeHwnd() == NULL)
            delete pChild;
        return;
    }
    pChild->SetWindowText(strCaption);
    pChild->m_nIdleFlags |= CFrameWnd::idleTitle;
    HMENU hMenu = NULL;
    if (m_nDocumentResourceID != 0)
        hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nDocumentResourceID));
    // The document's own menu needs a resource id, its own accelerators need the id and
    // m_nOwnAccelerators. Whatever is not wanted or fails to load is taken from the main frame.
    pChild->m_hMenuShared = hMenu != NULL ? hMenu : pMdiFrame->m_hMenuDefault;
    HACCEL hAccel = NULL;
    if (m_nOwnAccelerators != 0 && m_nDocumentResourceID != 0)
        hAccel = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nDocumentResourceID));
    pChild->m_hAccelTable = hAccel != NULL ? hAccel : pMdiFrame->m_hAccelTable;
    // The content lives in the child frame as its view.
    ::SetParent(hWndContent, pChild->m_hWnd);
    ::SetWindowLongPtrW(hWndContent, GWLP_ID, AFX_IDW_PANE_FIRST);
    ::ShowWindow(hWndContent, SW_SHOW);
    // The content must have the first pane id by now, because the frame's layout stretches the
    // window with that id over the area its control bars leave free.
    pChild->RecalcLayout();
    pChild->MDIActivate();
    pSite->AddToDocumentList(this);
}

// The reverse of EnterDocumentMode, and harmless to repeat: content that is already the bar's
// child ends the call at once, so ChangeState can call it without asking first. It does not touch
// m_nState.
void CExtDynamicControlBar::LeaveDocumentMode()
{
    // The stored handle is read directly: content whose handle was not stored yet has not been
    // moved out by this class either.
    HWND hWndContent = m_hWndHelper;
    if (hWndContent == NULL || !::IsWindow(hWndContent) || GetSafeHwnd() == NULL ||
        ::GetParent(hWndContent) == m_hWnd)
        return;
    CExtDynamicBarSite* pSite = GetSite();
    if (pSite == NULL)
        return;
    const int nMode = pSite->OnQueryDocumentMode();
    if (nMode == CExtDynamicBarSite::modeNone)
        return;
    pSite->RemoveFromDocumentList(this);
    if (nMode != CExtDynamicBarSite::modeTabPages) {
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(hWndContent));
        // Destroying the frame is the whole job here, since its WM_DESTROY handler moves the
        // content back and resizes it. That handler's own removal from the document list then
        // finds nothing left to do.
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtDynamicMDIChildWnd)))
            pParent->DestroyWindow();
        return;
    }
    CExtTabPageContainerWnd* pContainer = pSite->GetTabPageContainer();
    if (pContainer == NULL || pContainer->GetSafeHwnd() == NULL)
        return;
    const int nCur = pContainer->GetCurPage();
    if (nCur >= 0 && ::IsWindow(hWndContent) && pContainer->GetPageHwnd(nCur) == hWndContent) {
        ::ShowWindow(hWndContent, SW_HIDE);
        ::SetParent(hWndContent, m_hWnd);
        // By now the content belongs to the bar again, so the page is removed without its window
        // being a child of the container.
        pContainer->DeletePages(nCur, 1, false);
        CRect rc;
        // The content still has the size of the page area and is fitted to the bar before it is
        // shown.
        GetClientRect(&rc);
        ::MoveWindow(hWndContent, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
        // Layout is left to idle time, so several bars changing state in a row are laid out
        // together.
        if (CFrameWnd* pParentFrame = GetParentFrame())
            pParentFrame->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
        ::ShowWindow(hWndContent, SW_SHOW);
    }
    // The button follows the number of pages: with none left it is disabled, and EnterDocumentMode
    // enables it again with the next page.
    if (pContainer->IsCloseButtonShown())
        pContainer->EnableCloseButton(pContainer->GetPageCount() > 0);
    pContainer->Invalidate();
}

// ---- saving ----

void CExtDynamicControlBar::SerializeState(CArchive& ar)
{
    // Four DWORDs without a version mark, so the order and count here must match the reading
    // below, or whatever follows in the archive is misread.
    if (ar.IsStoring()) {
        ar << (DWORD)m_nState << (DWORD)m_nHiddenFlag << (DWORD)m_nDocumentResourceID << (DWORD)m_nOwnAccelerators;
        return;
    }
    // Read all four first: a short archive leaves the bar unchanged.
    DWORD dwState = 0, dwHidden = 0, dwResource = 0, dwAccel = 0;
    ar >> dwState;
    ar >> dwHidden;
    ar >> dwResource;
    ar >> dwAccel;
    // Checked before any field is assigned, so a bad value also leaves the bar unchanged. The test
    // needs stateFloating to be the lowest and stateAutoHidden the highest state; saved numbers
    // depend on that order.
    if ((INT)dwState < stateFloating || (INT)dwState > stateAutoHidden)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nState = (INT)dwState;
    m_nHiddenFlag = (INT)dwHidden;
    m_nDocumentResourceID = (INT)dwResource;
    m_nOwnAccelerators = (INT)dwAccel;
    // Not stored in the archive but derived from the state by the rule ChangeState follows: a
    // document is not listed, the other states are.
    SetListedInPanelsMenu(m_nState != stateDocument);
    if ((m_nHiddenFlag & 0x01) != 0 && GetSafeHwnd() != NULL)
        DelayShow(FALSE);
    if (m_nState == stateDocument)
        EnterDocumentMode();
    else
        LeaveDocumentMode();
}

// ---- the state menu ----

bool CExtDynamicControlBar::AppendToMenu(CExtPopupMenuWnd* pPopup, int nPos)
{
    // The command id is the bar's own control id, so choosing the item names the bar. A null popup
    // gives false.
    return pPopup != NULL && pPopup->InsertItemWithIconHandle((UINT)GetDlgCtrlID(), nPos, NULL, NULL);
}

// The item text of a menu resource item, cleaned for the state menu.
static CString CleanMenuText(HMENU hMenu, UINT nPos)
{
    wchar_t szText[1024] = {};
    ::GetMenuStringW(hMenu, nPos, szText, 1024, MF_BYPOSITION);
    CString strText(szText);
    strText.Remove(L'\n');
    strText.Remove(L'\r');
    strText.Trim();
    // The shortcut after the tab is cut off: "Hide", tab, "Shift+Esc" gives "Hide". The second
    // trim removes blanks that stood before the tab. A tab at the very start is gone already, as
    // the first trim takes it for white space.
    const int nTab = strText.Find(L'\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);
    strText.Trim();
    return strText;
}

// Loads the state menu into an empty popup or appends it to a filled one, then sets each item from
// the bar's current state. On false the popup still belongs to the caller, and it may already have
// been given a separator.
bool CExtDynamicControlBar::BuildStateMenu(CExtPopupMenuWnd* pPopup, HWND hWndOwner)
{
    CExtDynamicBarSite* pSite = GetSite();
    if (pSite == NULL || pPopup == NULL)
        return false;
    const int nMode = pSite->OnQueryDocumentMode();
    if (nMode == CExtDynamicBarSite::modeNone)
        return false;
    int nStart = 0;
    if (pPopup->ItemGetCount() == 0) {
        if (!pPopup->LoadMenuResource(hWndOwner, IDR_STATE_MENU))
            return false;
    } else {
        const int nLast = pPopup->ItemGetCount() - 1;
        // The separator sets the state items apart from what is already there, unless the popup
        // ends in one.
        if (pPopup->GetItemCommandId(nLast) != CExtPopupMenuWnd::idSeparator)
            pPopup->InsertItem(CExtPopupMenuWnd::idSeparator);
        CMenu menu;
        if (!g_ResourceManager->LoadMenu(menu, IDR_STATE_MENU))
            return false;
        HMENU hPopupRes = ::GetSubMenu(menu.GetSafeHmenu(), 0);
        if (hPopupRes == NULL)
            return false;
        // Marks where the new items begin, so the pass that checks and enables items leaves the
        // caller's earlier ones alone. It stays 0 when the whole menu was loaded here.
        nStart = pPopup->ItemGetCount();
        const int nCount = ::GetMenuItemCount(hPopupRes);
        for (int i = 0; i < nCount; i++) {
            const UINT nID = ::GetMenuItemID(hPopupRes, i);
            // GetMenuItemID gives 0 for a separator and -1 for a submenu, so just plain commands
            // are copied over.
            if (nID == 0 || nID == UINT(-1) || (INT)nID <= 0)
                continue;
            pPopup->InsertItemExWithIconHandle(nID, -1, CleanMenuText(hPopupRes, (UINT)i), NULL, NULL, false, 0,
                                               hWndOwner);
        }
    }
    // Runs from 0 and not from nStart, so items that were in the popup before and fall in this id
    // range get the radio look as well.
    for (int i = 0; i < pPopup->ItemGetCount(); i++) {
        const UINT nID = pPopup->GetItemCommandId(i);
        if (nID >= 0xF000 && nID <= 0xF1EF)
            pPopup->GetItemData(i).SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Radio, true);
    }
    const int nState = m_nState;
    // While auto-hidden, the dockable, floating and document items are disabled, so the user first
    // has to leave auto-hide.
    const bool bToggleAllowed = IsDockStateToggleAllowed() && nState != stateAutoHidden;
    for (int i = nStart; i < pPopup->ItemGetCount(); i++) {
        const UINT nID = pPopup->GetItemCommandId(i);
        if (nID == CExtPopupMenuWnd::idSeparator || nID == CExtPopupMenuWnd::idSubMenu)
            continue;
        CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(i);
        switch (nID) {
        case ID_STATE_DOCKABLE:
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked, nState == stateDockable);
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Enabled, bToggleAllowed);
            break;
        case ID_STATE_FLOATING:
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked, nState == stateFloating);
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Enabled, bToggleAllowed);
            break;
        case ID_STATE_TABBED_DOCUMENT:
        case ID_STATE_MDI_DOCUMENT: {
            // The resource holds both document items and one is dropped: modeMdi1 keeps the MDI
            // item, the other modes keep the tabbed one. WindowProc treats the two commands alike.
            const bool bDrop = (nID == ID_STATE_TABBED_DOCUMENT && nMode == CExtDynamicBarSite::modeMdi1) ||
                               (nID == ID_STATE_MDI_DOCUMENT && nMode != CExtDynamicBarSite::modeMdi1);
            if (bDrop) {
                pPopup->RemoveItem(i);
                // The next item slides into the freed place: after removing item 2 the old item 3
                // is number 2, and the step back makes the loop look at 2 again. The item
                // reference must not be used after the removal.
                i--;
                break;
            }
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked, nState == stateDocument);
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Enabled, bToggleAllowed);
            break;
        }
        case ID_STATE_AUTO_HIDE:
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked, nState == stateAutoHidden);
            // A dockable bar must sit directly in its dock site's frame for this item; one held by
            // a mini frame cannot auto-hide from the menu.
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Enabled, (nState == stateAutoHidden || (nState == stateDockable && GetParentFrame() == m_pDockSite)) &&
                        IsAutoHideAllowed());
            break;
        case ID_STATE_HIDE:
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked, false);
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Enabled, IsClosingAllowed());
            break;
        default:
            // A command of the resource that has no case here is shown unchecked and disabled.
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked, false);
            item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Enabled, false);
            break;
        }
    }
    if (!IsClosingAllowed()) {
        // Searches again after each removal, as the popup may hold more than one close item and
        // the indexes shift. It covers the whole popup, including items put in before the state
        // menu.
        for (int nFound = pPopup->FindItemByCommandId(SC_CLOSE); nFound >= 0;
             nFound = pPopup->FindItemByCommandId(SC_CLOSE)) {
            pPopup->RemoveItem(nFound);
            // The separator above the removed item goes with it, so none is left dangling; its
            // index is lower and has not shifted.
            if (nFound > 0 && pPopup->GetItemCommandId(nFound - 1) == CExtPopupMenuWnd::idSeparator)
                pPopup->RemoveItem(nFound - 1);
        }
    }
    return true;
}

// ---- overrides ----

void CExtDynamicControlBar::OnDynamicNotify(bool bFlag, LPARAM lValue)
{
    (void)lValue;
    if (bFlag)
        return;
    // Stores the content handle while the content is still the bar's child, before the next step
    // can move it away.
    GetHelperWindow();
    // Completes a bar that was given the document state before it had any content, as a restored
    // one can be; EnterDocumentMode returned without effect then. A hidden document is left in the
    // bar.
    if (m_nState == stateDocument && (m_nHiddenFlag & 0x01) == 0)
        EnterDocumentMode();
}

void CExtDynamicControlBar::DragTrackingStep(CPoint ptScreen, bool bNoDock)
{
    // A floating dynamic bar never docks while dragged.
    CExtControlBar::DragTrackingStep(ptScreen, m_nState == stateFloating ? true : bNoDock);
}

// Both sides must be dockable if the other bar is a dynamic one. A bar of another kind has no such
// state and is accepted.
bool CExtDynamicControlBar::CanDockBeside(CExtControlBar* pBar) const
{
    if (m_nState != stateDockable)
        return false;
    CExtDynamicControlBar* pDyn = DYNAMIC_DOWNCAST(CExtDynamicControlBar, pBar);
    return pDyn == NULL || pDyn->m_nState == stateDockable;
}

void CExtDynamicControlBar::GetCaptionText(INT nPurpose, CString& strText) const
{
    // The bar's own text, when set, is used for each purpose alike, including the caption that
    // EnterDocumentMode gives to a tab or child frame.
    if (!m_strCaptionText.IsEmpty()) {
        strText = m_strCaptionText;
        return;
    }
    CExtControlBar::GetCaptionText(nPurpose, strText);
}

void CExtDynamicControlBar::CreateCaptionButtons()
{
    // Makes repeated calls harmless: buttons that exist already, whoever added them, are not
    // doubled.
    if (NcButtonsGetCount() != 0)
        return;
    NcButtonsAdd(new CExtDynamicBarNcAreaButtonClose(this));
    NcButtonsAdd(new CExtDynamicBarNcAreaButtonAutoHide(this));
    NcButtonsAdd(new CExtDynamicBarNcAreaButtonMenu(this));
}

void CExtDynamicControlBar::OnNcAreaButtonClickDone(CExtBarNcAreaButton* pButton, CPoint point)
{
    CExtControlBar::OnNcAreaButtonClickDone(pButton, point);
    if (pButton == NULL || !pButton->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButtonClose)) || GetHideExtraFlag())
        return;
    // The dynamic close button has already hidden the bar through ChangeState when it reports
    // here, so the hidden bit is set and this does nothing. It hides the bar when another close
    // button reported the click.
    if ((m_nState == stateFloating || m_nState == stateDockable) && (m_nHiddenFlag & 0x01) == 0)
        ChangeState(m_nState, false);
}

void CExtDynamicControlBar::RepaintFlashingCaption()
{
    CExtControlBar::RepaintFlashingCaption();
    if (GetSafeHwnd() == NULL || m_nState != stateDocument || !IsDocument())
        return;
    // A visible floating frame already shows the flash in its caption.
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL && pParentFrame->IsWindowVisible() &&
        pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        return;
    // A document's flash shows on its tab: the strip is repainted at once.
    CExtTabPageContainerWnd* pContainer =
        DYNAMIC_DOWNCAST(CExtTabPageContainerWnd, CWnd::FromHandlePermanent(::GetParent(m_hWndHelper)));
    CExtTabWnd* pStrip = pContainer != NULL ? pContainer->GetTabWindow() : NULL;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return;
    pStrip->Invalidate();
    pStrip->UpdateWindow();
}

void CExtDynamicControlBar::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    // State images made from the icon are made again in the new colours.
    m_icon.DropGeneratedImages();
    CExtControlBar::OnPaintManagerChanged(pGlobalPM);
}

// Keeps the site and the hidden bit in step with the window, and turns the state menu's commands
// into ChangeState calls.
LRESULT CExtDynamicControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY: {
        CExtDynamicBarSite* pSite = GetSite();
        // The destroying flag limits RemoveBar to bookkeeping, so it does not try to destroy the
        // window a second time.
        if (pSite != NULL)
            pSite->RemoveBar(this, true, false);
        return 0;
    }
    case WM_SIZE:
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGED: {
        bool bFlag = false;
        // Just the success of the lookup matters, its value is not used. While the frame has such
        // an entry the hidden bit keeps its value, whatever happens to the window.
        if (!CExtControlBar::LookupFrameFlag(m_pDockSite != NULL ? m_pDockSite->GetSafeHwnd() : NULL, bFlag)) {
            // WM_SHOWWINDOW arrives before the style bit changes, so the coming state is read from
            // wParam; for the other two messages the style is up to date.
            const bool bVisible = message == WM_SHOWWINDOW ? wParam != 0 : (GetStyle() & WS_VISIBLE) != 0;
            if (bVisible)
                m_nHiddenFlag &= ~0x01;
            else if (m_nState == stateFloating || m_nState == stateDockable)
                m_nHiddenFlag |= 0x01;
        }
        break;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ID_STATE_DOCKABLE:
            ChangeState(stateDockable, true);
            return 0;
        case ID_STATE_FLOATING:
            ChangeState(stateFloating, true);
            return 0;
        // Both commands ask for the same state; whether a tab page or a child frame results is
        // decided by the site's mode.
        case ID_STATE_TABBED_DOCUMENT:
        case ID_STATE_MDI_DOCUMENT:
            ChangeState(stateDocument, true);
            return 0;
        case ID_STATE_AUTO_HIDE:
            ChangeState(stateAutoHidden, true);
            return 0;
        case ID_STATE_HIDE:
            ChangeState(m_nState, false);
            return 0;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return CExtControlBar::WindowProc(message, wParam, lParam);
}

// ---- the MDI child frame ----

LRESULT CExtDynamicMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && m_pBar != NULL && ::IsWindow(m_pBar->GetSafeHwnd())) {
        // The content goes back to the bar before the frame's children go.
        HWND hWndContent = m_pBar->m_hWndHelper;
        // The parent test leaves content alone that has already moved on, for example back into
        // the bar.
        if (hWndContent != NULL && ::IsWindow(hWndContent) && ::GetParent(hWndContent) == m_hWnd) {
            ::ShowWindow(hWndContent, SW_HIDE);
            ::SetParent(hWndContent, m_pBar->m_hWnd);
            CRect rc;
            m_pBar->GetClientRect(&rc);
            ::MoveWindow(hWndContent, rc.left, rc.top, rc.Width(), rc.Height(), FALSE);
            ::ShowWindow(hWndContent, SW_SHOW);
        }
        // Covers a frame closed by the user, where LeaveDocumentMode has not run and the bar is
        // still on the list.
        if (CExtDynamicBarSite* pSite = m_pBar->GetSite())
            pSite->RemoveFromDocumentList(m_pBar);
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

// ---- caption buttons ----

bool CExtDynamicBarNcAreaButtonClose::OnNcAreaClicked(CPoint ptWindow)
{
    if (m_pBar == NULL || !GetRect().PtInRect(ptWindow))
        return false;
    ClearHoverAndPressed();
    // The bar and its handle are copied first, because the calls below can destroy the bar. The
    // handle is tested after each of them before the pointer is used again.
    CExtControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar->GetSafeHwnd();
    CExtBarNcAreaButtonClose::OnNcAreaClicked(ptWindow);
    if (!::IsWindow(hWndBar) || pBar->OnNcAreaButtonClick(this, ptWindow) || !::IsWindow(hWndBar))
        return true;
    if (CExtDynamicControlBar* pDyn = DYNAMIC_DOWNCAST(CExtDynamicControlBar, pBar)) {
        // Closing hides the bar but keeps its state, so it can come back the way it was; an
        // auto-hidden bar is the exception and turns dockable.
        pDyn->ChangeState(pDyn->GetState(), false);
        if (::IsWindow(hWndBar))
            pDyn->OnNcAreaButtonClickDone(this, ptWindow);
    }
    return true;
}

bool CExtDynamicBarNcAreaButtonAutoHide::OnNcAreaClicked(CPoint ptWindow)
{
    if (m_pBar == NULL)
        return false;
    if (m_pBar->OnNcAreaButtonClick(this, ptWindow))
        return true;
    CExtControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar->GetSafeHwnd();
    // The base class does the switching. Comparing the mode before and after shows whether it
    // really happened, as the click may have missed or been refused.
    const bool bWas = pBar->IsAutoHideMode();
    const bool bAnswer = CExtBarNcAreaButtonAutoHide::OnNcAreaClicked(ptWindow);
    if (!::IsWindow(hWndBar))
        return bAnswer;
    if (pBar->IsAutoHideMode() != bWas) {
        ClearHoverAndPressed();
        // The state fields follow the new auto-hide flag: every dynamic page
        // of a tabbed container, or the dynamic bar itself.
        CArray<CExtDynamicControlBar*, CExtDynamicControlBar*> arrBars;
        CExtDynTabControlBar* pTabbed = DYNAMIC_DOWNCAST(CExtDynTabControlBar, pBar);
        if (pTabbed == NULL)
            pTabbed = TabbedContainerOfPage(pBar);
        if (pTabbed != NULL)
            CollectDynamicPages(pTabbed, arrBars);
        else if (CExtDynamicControlBar* pDyn = DYNAMIC_DOWNCAST(CExtDynamicControlBar, pBar))
            arrBars.Add(pDyn);
        for (INT_PTR i = 0; i < arrBars.GetSize(); i++) {
            CExtDynamicControlBar* pDyn = arrBars[i];
            // Documents keep their state. The other bars take theirs from the mode they now have,
            // one by one, so the field agrees with the window even if a page did not follow.
            if (pDyn->m_nState != CExtDynamicControlBar::stateDocument)
                pDyn->m_nState = pDyn->IsAutoHideMode() ? CExtDynamicControlBar::stateAutoHidden
                                                        : CExtDynamicControlBar::stateDockable;
        }
        pBar->OnNcAreaButtonClickDone(this, ptWindow);
    }
    return bAnswer;
}

bool CExtDynamicBarNcAreaButtonMenu::OnQueryVisibility()
{
    if (m_pBar == NULL)
        return false;
    bool bVisible = true;
    // The bar is asked first, and if it answers, its answer is final; the tests below serve just
    // as the default.
    if (m_pBar->OnNcAreaButtonQueryVisibility(bVisible, this))
        return bVisible;
    if (!m_pBar->IsKindOf(RUNTIME_CLASS(CExtDynamicControlBar))) {
        // A tabbed container shows the button for the sake of its selected page, so it hides it
        // while that page is not a dynamic bar.
        CExtDynamicTabbedControlBar* pTabbed = DYNAMIC_DOWNCAST(CExtDynamicTabbedControlBar, m_pBar);
        if (pTabbed == NULL || DYNAMIC_DOWNCAST(CExtDynamicControlBar, pTabbed->GetSelectedBar()) == NULL)
            return false;
    }
    if (!m_pBar->IsMenuButtonAllowed() || IsBarFixedMode())
        return false;
    return CExtBarNcAreaButton::OnQueryVisibility();
}

// Builds the popup, lets listeners change it, moves the focus and tracks the menu. The popup
// belongs to this method until tracking succeeds, so each earlier way out deletes it.
bool CExtDynamicBarNcAreaButtonMenu::OnNcAreaClicked(CPoint ptWindow)
{
    if (m_pBar == NULL)
        return false;
    ClearHoverAndPressed();
    if (m_pBar->OnNcAreaButtonClick(this, ptWindow))
        return true;
    // In a tabbed container the target is the selected page, whose state the menu shows, while
    // pBar stays the bar whose caption was clicked and gets the click notices.
    CExtDynamicControlBar* pTarget = MenuTargetOf(m_pBar);
    if (pTarget == NULL)
        return true;
    CExtControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar->GetSafeHwnd();
    if (pTarget->IsCustomizeMode()) {
        pBar->OnNcAreaButtonClickDone(this, ptWindow);
        return true;
    }
    if (CExtControlBar::IsInHelpMode(pBar))
        return true;
    if (!GetRect().PtInRect(ptWindow)) {
        if (::IsWindow(hWndBar))
            pBar->OnNcAreaButtonClickDone(this, ptWindow);
        return false;
    }
    CExtPopupMenuWnd* pPopup = CExtPopupMenuWnd::InstantiatePopupMenu(hWndBar, RUNTIME_CLASS(CExtPopupMenuWnd), this);
    if (pPopup == NULL || !pPopup->CreatePopupMenu(pTarget->m_hWnd)) {
        delete pPopup;
        if (::IsWindow(hWndBar))
            pBar->OnNcAreaButtonClickDone(this, ptWindow);
        return false;
    }
    CPoint ptCursor(0, 0);
    ::GetCursorPos(&ptCursor);
    CExtControlBar::POPUP_MENU_EVENT_DATA before(CExtControlBar::POPUP_MENU_EVENT_DATA::kindDynamicBarMenuButton,
                                                 pPopup, pBar, ptCursor, WM_NCLBUTTONDOWN, this);
    // A listener that answers true has filled the popup itself, and the standard state menu is
    // skipped. The second notice is sent either way, so items can still be added or removed.
    if (!before.NotifyTarget(false)) {
        if (!pTarget->BuildStateMenu(pPopup, pTarget->m_hWnd)) {
            delete pPopup;
            pBar->OnNcAreaButtonClickDone(this, ptWindow);
            return false;
        }
    }
    CExtControlBar::POPUP_MENU_EVENT_DATA after(CExtControlBar::POPUP_MENU_EVENT_DATA::kindDynamicBarMenuButton,
                                                pPopup, pBar, ptCursor, WM_NCLBUTTONDOWN, this);
    after.NotifyTarget(true);
    // Tested after both notices, since a listener may have taken out the last item.
    if (pPopup->ItemGetCount() == 0) {
        delete pPopup;
        pBar->OnNcAreaButtonClickDone(this, ptWindow);
        return false;
    }
    CWnd* pCaptionWnd = GetCaptionWindow();
    CRect rcExclude(GetRect());
    rcExclude.InflateRect(1, 1);
    // The button's rectangle is relative to the caption window, but the menu needs screen
    // coordinates. A button at (180, 4)-(194, 18) grows to (179, 3)-(195, 19); with the window at
    // (500, 300) it becomes (679, 303)-(695, 319), centred on (687, 311).
    if (pCaptionWnd != NULL) {
        CRect rcHost;
        pCaptionWnd->GetWindowRect(&rcHost);
        rcExclude.OffsetRect(rcHost.TopLeft());
    }
    ModifyState(0, stateHover | statePressed);
    if (pTarget->IsAutoHideMode()) {
        CExtDynAutoHideArea* pArea = CExtDynAutoHideArea::FindAreaOfBar(pTarget);
        if (pArea == NULL) {
            delete pPopup;
            return true;
        }
        CExtDynAutoHideSlider* pSlider = pArea->GetSlider();
        // For an auto-hidden bar the slider is the window that takes the focus, provided the focus
        // query does not refuse it.
        if (pSlider != NULL && pSlider->GetSafeHwnd() != NULL &&
            CExtControlBar::QueryFocusChangingEnabled(pTarget->m_pDockSite, pTarget, pSlider->m_hWnd)) {
            pSlider->SetFocus();
            pSlider->PostMessage(WM_NCPAINT);
        }
    } else {
        const HWND hWndTarget = pTarget->m_hWnd;
        if (CExtControlBar::QueryFocusChangingEnabled(pTarget->m_pDockSite, pTarget, hWndTarget))
            pTarget->SetFocus();
        pTarget->m_nCaptionState |= CExtControlBar::captionActive;
        pTarget->PostMessage(WM_NCPAINT);
        // Lets the focus change and the caption repaint happen before the menu opens. Any handler
        // may run meanwhile and destroy either bar, so both handles are tested before going on.
        CExtPopupMenuWnd::PumpPendingMessages();
        if (!::IsWindow(hWndTarget) || !::IsWindow(hWndBar)) {
            delete pPopup;
            return true;
        }
    }
    const bool bTracked = pPopup->TrackPopupMenu(0x804, rcExclude.CenterPoint().x, rcExclude.CenterPoint().y,
                                                 &rcExclude, this, CExtBarNcAreaButton::DrawCombinedArea, NULL, true);
    // A popup that was tracked is no longer this method's to delete.
    if (!bTracked)
        delete pPopup;
    // The bar may have been destroyed while the menu was up, for instance by a chosen command.
    if (::IsWindow(hWndBar))
        pBar->OnNcAreaButtonClickDone(this, ptWindow);
    return bTracked;
}
