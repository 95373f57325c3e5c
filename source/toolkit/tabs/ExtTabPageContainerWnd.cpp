// The tab page container: creation of its strip, the page operations, the
// layout that gives the selected page the area the strip leaves free, page
// switching through the strip's selection and through keys.
#include "ExtTabPageContainerWnd.h"
#include <algorithm>

using std::max;
using std::min;

#include "ExtChildClip.h"
#include "ExtControlBar.h"
#include "ExtPaintManager.h"
#include "ExtWindowPrinting.h"

// Holds page windows as children and shows one at a time, with a tab strip child that keeps the
// list of pages. There is no second list: each strip item's data is the page's window handle, and
// the page's control id is kFirstPageId plus its index. Layout depends on those ids, so inserting,
// deleting and moving pages renumber them. The strip reports selection changes to
// OnTabStripSelectionChange, which places, shows and focuses the new page and hides the old one.
// The strip is made on WM_CREATE, by a posted message after subclassing, or on first use through
// GetTabWindow. Keys arrive through PreTranslateMessage and the keyboard spy.
IMPLEMENT_DYNCREATE(CExtTabPageContainerWnd, CWnd)

bool CExtTabPageContainerWnd::g_bDefaultCtrlPageUpDown = true;
bool CExtTabPageContainerWnd::g_bDefaultCtrlTab = false;
bool CExtTabPageContainerWnd::g_bDefaultAltMnemonic = true;
const wchar_t* const CExtTabPageContainerWnd::kWindowClassName = L"DaraVUD-TabPageContainer";

CExtTabPageContainerWnd::CExtTabPageContainerWnd()
{
    // The defaults are read once here, so changing them later affects only containers constructed
    // afterwards.
    if (g_bDefaultCtrlPageUpDown)
        m_nOptions |= optCtrlPageUpDown;
    if (g_bDefaultCtrlTab)
        m_nOptions |= optCtrlTab;
    if (g_bDefaultAltMnemonic)
        m_nOptions |= optAltMnemonic;
    // Registering this early lets a window of this class be made before Create is called. A
    // failure is ignored here because Create registers again and checks the result.
    RegisterWndClass();
    AttachToPaintManager();
}

CExtTabPageContainerWnd::~CExtTabPageContainerWnd()
{
    DetachFromPaintManager();
    UnregisterSpy();
}

bool CExtTabPageContainerWnd::RegisterWndClass()
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSW wc = {};
    // A class that is already registered counts as success, which makes repeated calls harmless.
    if (::GetClassInfoW(hInst, kWindowClassName, &wc))
        return true;
    // The two redraw styles invalidate the whole client area whenever the width or height changes.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    return ::RegisterClassW(&wc) != 0;
}

bool CExtTabPageContainerWnd::Create(CWnd* pParentWnd, const RECT& rc, UINT nDlgCtrlID, DWORD dwWindowStyle,
                                     CCreateContext* pContext)
{
    if (!RegisterWndClass())
        return false;
    // Must be set before CWnd::Create, because PreSubclassWindow runs during creation and would
    // otherwise post a request for the strip.
    m_nOptions |= optCreated;
    if (!CWnd::Create(kWindowClassName, NULL, dwWindowStyle, rc, pParentWnd, nDlgCtrlID, pContext))
        return false;
    // WM_CREATE has normally made the strip by now, and this call then just returns true.
    if (!CreateTabStrip()) {
        // A container without its strip is no container: nothing stays.
        DestroyWindow();
        return false;
    }
    return true;
}

void CExtTabPageContainerWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // A window attached by subclassing gets no WM_CREATE from this object, so its strip is made
    // later by message. If the strip exists by then, the message changes nothing.
    if ((m_nOptions & optCreated) == 0)
        PostMessage(kMsgDelayedCreateStrip);
}

CExtTabWnd* CExtTabPageContainerWnd::CreateTabStripObject()
{
    // Has to come from the heap, since CExtTWPC deletes itself in PostNcDestroy. That class also
    // forwards the strip's events to this container, so a replacement strip needs the same
    // forwarding.
    CExtTabWnd* pStrip = new CExtTWPC<CExtTabWnd>;
    pStrip->m_bReflectParentSizing = true;
    return pStrip;
}

// Can be called repeatedly: an existing strip with a window gives true at once, and a container
// without a window gives false and creates nothing.
bool CExtTabPageContainerWnd::CreateTabStrip()
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return false;
    if (m_pWndTab == NULL)
        m_pWndTab = CreateTabStripObject();
    if (m_pWndTab == NULL)
        return false;
    if (m_pWndTab->m_hWnd != NULL)
        return true;
    bool bCreated = false;
    // An MFC exception during creation is turned into an ordinary failure, so callers only have to
    // test the result.
    try {
        bCreated = m_pWndTab->Create(this, CRect(0, 0, 0, 0), kStripId, WS_CHILD | WS_VISIBLE, 1, NULL);
    } catch (CException* e) {
        e->Delete();
        bCreated = false;
    }
    if (!bCreated) {
        // The strip object deletes itself only after a window; one that
        // never got a window (or lost it at once) is deleted here.
        if (m_pWndTab->m_hWnd != NULL)
            m_pWndTab->DestroyWindow();
        else
            delete m_pWndTab;
        m_pWndTab = NULL;
        return false;
    }
    // The strip was created with an empty rectangle and gets its real place only from this layout.
    RecalcLayout();
    RegisterSpy(__EHSEF_KEYBOARD, true);
    return true;
}

CExtTabWnd* CExtTabPageContainerWnd::GetTabWindow()
{
    // Even a plain query may create the strip here. The result is null while the container has no
    // window or the strip cannot be made.
    CreateTabStrip();
    return m_pWndTab != NULL && m_pWndTab->m_hWnd != NULL ? m_pWndTab : NULL;
}

const CExtTabWnd* CExtTabPageContainerWnd::GetTabWindow() const
{
    // The const overload casts const away because the strip may have to be created on first use.
    return const_cast<CExtTabPageContainerWnd*>(this)->GetTabWindow();
}

// ---- pages ----

bool CExtTabPageContainerWnd::InsertPage(HWND hWndPage, const CExtCmdIcon* pIcon, LPCTSTR sCaption, int nIndex,
                                         bool bSelect)
{
    return InsertPageImpl(hWndPage, pIcon, sCaption, nIndex, bSelect, false, COLORREF(-1), COLORREF(-1));
}

bool CExtTabPageContainerWnd::InsertPageImpl(HWND hWndPage, const CExtCmdIcon* pIcon, LPCTSTR sCaption, int nIndex,
                                             bool bSelect, bool bNotebook, COLORREF clr1, COLORREF clr2)
{
    if (hWndPage == NULL || !::IsWindow(hWndPage) || m_hWnd == NULL || !CreateTabStrip())
        return false;
    const int nCount = GetPageCount();
    // An index out of range appends: with three pages, both -1 and 7 become 3.
    if (nIndex < 0 || nIndex > nCount)
        nIndex = nCount;
    // The page must be a direct child, because the layout looks for the selected page among the
    // container's children.
    if (::GetParent(hWndPage) != m_hWnd)
        ::SetParent(hWndPage, m_hWnd);
    // The first page is selected even when the caller did not ask for it.
    const bool bSelecting = bSelect || nCount == 0;
    if (bSelecting) {
        // The old page is looked up before the new item goes in, while the current index still
        // refers to it.
        if (HWND hOld = GetPageHwnd(GetCurPage()))
            ::ShowWindow(hOld, SW_HIDE);
        if ((::GetWindowLongW(hWndPage, GWL_STYLE) & WS_VISIBLE) == 0)
            ::ShowWindow(hWndPage, SW_SHOW);
    } else if ((::GetWindowLongW(hWndPage, GWL_STYLE) & WS_VISIBLE) != 0) {
        ::ShowWindow(hWndPage, SW_HIDE);
    }
    // With a strip that is not a notebook strip the downcast gives null, and the page goes in
    // without its colours.
    CExtTabOneNoteWnd* pNotebook = bNotebook ? DYNAMIC_DOWNCAST(CExtTabOneNoteWnd, m_pWndTab) : NULL;
    if (pNotebook != NULL)
        pNotebook->InsertItem(sCaption, pIcon, 0, nIndex, (LPARAM)hWndPage, clr1, clr2, false);
    else
        m_pWndTab->InsertItem(sCaption, pIcon, 0, nIndex, (LPARAM)hWndPage, false);
    // Only pages from the insertion point on have a new index. Inserting at 1 among three pages
    // gives indexes 1, 2 and 3 the ids 258, 259 and 260.
    for (int i = nIndex; i < GetPageCount(); ++i)
        if (HWND h = GetPageHwnd(i))
            ::SetWindowLongPtrW(h, GWLP_ID, kFirstPageId + i);
    // Without a selection change the layout is only marked due: the
    // container's layout below lays the strip out in its band anyway.
    if (bSelecting)
        m_pWndTab->SetCurSel(nIndex, true, true);
    else
        m_pWndTab->InvalidateLayout(false);
    RecalcLayout();
    return true;
}

bool CExtTabPageContainerWnd::InsertPageWindow(CWnd* pWndPage, const CExtCmdIcon* pIcon, LPCTSTR sCaption, int nIndex,
                                               bool bSelect)
{
    return InsertPage(pWndPage != NULL ? pWndPage->m_hWnd : NULL, pIcon, sCaption, nIndex, bSelect);
}

int CExtTabPageContainerWnd::GetPageCount() const
{
    const CExtTabWnd* pStrip = GetTabWindow();
    return pStrip != NULL ? pStrip->GetItemCount() : 0;
}

int CExtTabPageContainerWnd::GetCurPage() const
{
    const CExtTabWnd* pStrip = GetTabWindow();
    return pStrip != NULL ? pStrip->GetCurSel() : -1;
}

int CExtTabPageContainerWnd::SetCurPage(int nIndex)
{
    CExtTabWnd* pStrip = GetTabWindow();
    return pStrip != NULL ? pStrip->SetCurSel(nIndex, true, true) : 0;
}

// Gives the stored handle unchecked, so it may belong to a window already destroyed; GetPageHwnd
// filters those out.
HWND CExtTabPageContainerWnd::GetItemPageHwnd(int nIndex) const
{
    const CExtTabWnd* pStrip = GetTabWindow();
    return pStrip != NULL ? (HWND)pStrip->GetItemData(nIndex) : NULL;
}

HWND CExtTabPageContainerWnd::GetPageHwnd(int nIndex) const
{
    HWND hWnd = GetItemPageHwnd(nIndex);
    return hWnd != NULL && ::IsWindow(hWnd) ? hWnd : NULL;
}

CWnd* CExtTabPageContainerWnd::GetPageWnd(int nIndex) const
{
    HWND hWnd = GetPageHwnd(nIndex);
    // Finds only a CWnd already attached to the handle. A page made without MFC gives NULL here
    // although GetPageHwnd returns its handle.
    return hWnd != NULL ? CWnd::FromHandlePermanent(hWnd) : NULL;
}

CString CExtTabPageContainerWnd::GetPageText(int nIndex) const
{
    const CExtTabWnd* pStrip = GetTabWindow();
    return pStrip != NULL ? pStrip->GetItemText(nIndex) : CString();
}

bool CExtTabPageContainerWnd::SetPageText(int nIndex, LPCTSTR sText, bool bUpdate)
{
    CExtTabWnd* pStrip = GetTabWindow();
    return pStrip != NULL && pStrip->SetItemText(nIndex, sText, bUpdate);
}

int CExtTabPageContainerWnd::FindPageByHwnd(HWND hWnd, int nStart, bool bIncludeVisible, bool bIncludeHidden) const
{
    const CExtTabWnd* pStrip = GetTabWindow();
    return pStrip != NULL ? pStrip->FindItemByData((LPARAM)hWnd, nStart, bIncludeVisible, bIncludeHidden) : -1;
}

// Hiding the current page leaves nothing selected instead of moving to a neighbour, and showing a
// page does not select it.
bool CExtTabPageContainerWnd::ShowPage(int nIndex, bool bShow)
{
    CExtTabWnd* pStrip = GetTabWindow();
    CExtTabWnd::TAB_ITEM_INFO* pItem = pStrip != NULL ? pStrip->GetItem(nIndex) : NULL;
    if (pItem == NULL)
        return false;
    const bool bWasVisible = pItem->Show(bShow);
    if (!bShow) {
        if (HWND h = GetPageHwnd(nIndex))
            ::ShowWindow(h, SW_HIDE);
        if (nIndex == GetCurPage())
            SetCurPage(-1);
    }
    pStrip->InvalidateLayout(false);
    RecalcLayout();
    return bWasVisible;
}

int CExtTabPageContainerWnd::DeletePages(int nIndex, int nCount, bool bDestroy)
{
    if (!CreateTabStrip() || nIndex < 0 || nIndex >= GetPageCount() || nCount <= 0)
        return 0;
    // Clamped to the pages that exist: with five pages, index 3 and count 10, two are removed.
    nCount = min(nCount, GetPageCount() - nIndex);
    int nRemoved = 0;
    // The index stays the same in each round because the following items slide down into the freed
    // place.
    for (int i = 0; i < nCount; ++i) {
        if (HWND h = GetPageHwnd(nIndex)) {
            ::ShowWindow(h, SW_HIDE);
            // Without bDestroy the page window stays alive as a hidden child of the container, and
            // the caller has to deal with it.
            if (bDestroy)
                ::DestroyWindow(h);
        }
        if (m_pWndTab->DeleteItems(nIndex, 1, false) > 0)
            ++nRemoved;
    }
    // Ids are renumbered before the selection changes, since the layout finds the selected page by
    // id. The selection goes to the page before the removed ones, or to the first: removing at 3
    // selects 2, removing at 0 selects 0.
    if (GetPageCount() > 0) {
        RenumberPageIds();
        SetCurPage(nIndex > 0 ? nIndex - 1 : 0);
    }
    RecalcLayout();
    if (nRemoved > 0)
        m_pWndTab->InvalidateLayout(true);
    return nRemoved;
}

int CExtTabPageContainerWnd::DeleteAllPages(bool bDestroy)
{
    int nRemoved = 0;
    // Removes from the front one page at a time, so while pages remain each round selects the new
    // first page. The loop ends when nothing more can be removed.
    while (DeletePages(0, 1, bDestroy) > 0)
        ++nRemoved;
    return nRemoved;
}

DWORD CExtTabPageContainerWnd::ModifyTabStripStyle(DWORD dwBits, bool bSet)
{
    CExtTabWnd* pStrip = GetTabWindow();
    if (pStrip == NULL)
        return 0;
    // The first argument takes the bits to clear and the second the bits to set, so one of them is
    // zero.
    const DWORD dwOld = pStrip->ModifyTabStyle(bSet ? 0 : dwBits, bSet ? dwBits : 0, true);
    RecalcLayout();
    return dwOld;
}

bool CExtTabPageContainerWnd::IsCloseButtonShown() const
{
    const CExtTabWnd* pStrip = GetTabWindow();
    return pStrip != NULL && (pStrip->GetTabStyle() & CExtTabWnd::tabShowClose) != 0;
}

void CExtTabPageContainerWnd::EnableBoldSelection(bool bEnable)
{
    if (CExtTabWnd* pStrip = GetTabWindow()) {
        pStrip->EnableBoldSelection(bEnable, false);
        RecalcLayout();
    }
}

int CExtTabPageContainerWnd::SetOrientation(int nOrientation)
{
    CExtTabWnd* pStrip = GetTabWindow();
    if (pStrip == NULL)
        return 0;
    const int nOld = pStrip->SetOrientation(nOrientation, true);
    RecalcLayout();
    // Turning the strip can leave the selected item out of view, so it is brought back after the
    // layout.
    if (pStrip->GetCurSel() >= 0)
        pStrip->EnsureVisible(pStrip->GetCurSel(), true);
    return nOld;
}

int CExtTabPageContainerWnd::GetOrientation() const
{
    const CExtTabWnd* pStrip = GetTabWindow();
    return pStrip != NULL ? pStrip->GetOrientation() : 0;
}

// ---- layout ----

void CExtTabPageContainerWnd::RepositionForPage(int nIndex)
{
    // RepositionBars lets the bars take their bands and gives what is left to the child with the
    // given id; page 2 has id 259. With no selection, -1 would yield 256, the strip's own id, so
    // the index is raised to 0.
    RepositionBars(0, 0xFFFF, kFirstPageId + (UINT)max(0, nIndex), reposDefault, NULL, NULL, TRUE);
}

void CExtTabPageContainerWnd::RecalcLayout()
{
    // Tests the member directly instead of calling GetTabWindow, because size messages can arrive
    // before the strip exists and must not create it.
    if (m_pWndTab == NULL || m_pWndTab->m_hWnd == NULL || m_hWnd == NULL)
        return;
    const int nSel = m_pWndTab->GetCurSel();
    RepositionForPage(nSel);
    if (HWND h = GetPageHwnd(nSel))
        if ((::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) == 0)
            ::ShowWindow(h, SW_SHOW);
}

// The layout sizes only the selected page. This gives the other pages the same rectangle, so that
// they already have the right size when they are switched to.
void CExtTabPageContainerWnd::AlignPageWindows()
{
    if (m_pWndTab == NULL || m_pWndTab->m_hWnd == NULL || m_pWndTab->GetCurSel() < 0)
        return;
    RecalcLayout();
    const int nSel = m_pWndTab->GetCurSel();
    HWND hSel = GetPageHwnd(nSel);
    if (hSel == NULL)
        return;
    CRect rcSel;
    ::GetWindowRect(hSel, &rcSel);
    // MoveWindow takes a child's position in its parent's client coordinates, while GetWindowRect
    // gives screen coordinates.
    ScreenToClient(&rcSel);
    for (int i = 0; i < GetPageCount(); ++i) {
        HWND h = GetPageHwnd(i);
        if (h == NULL || i == nSel)
            continue;
        CRect rc;
        ::GetWindowRect(h, &rc);
        ScreenToClient(&rc);
        // Pages already in place are left alone, which spares them a needless move and repaint.
        if (rc != rcSel)
            ::MoveWindow(h, rcSel.left, rcSel.top, rcSel.Width(), rcSel.Height(), TRUE);
    }
}

void CExtTabPageContainerWnd::RenumberPageIds()
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (HWND h = GetPageHwnd(i))
            ::SetWindowLongPtrW(h, GWLP_ID, kFirstPageId + i);
}

void CExtTabPageContainerWnd::SyncTabStripVisibility()
{
    if (m_pWndTab == NULL || m_pWndTab->m_hWnd == NULL)
        return;
    const bool bVisible = (m_pWndTab->GetStyle() & WS_VISIBLE) != 0;
    // The strip shows only if it has an item, at least one item is visible and optShowStrip is
    // set. The window is touched only when its state has to change, as this runs before each strip
    // layout.
    if (m_pWndTab->GetItemCount() > 0 && m_pWndTab->GetVisibleItemCount() > 0 && (m_nOptions & optShowStrip) != 0) {
        if (!bVisible)
            m_pWndTab->SetWindowPos(NULL, 0, 0, 0, 0,
                                    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW |
                                        SWP_NOOWNERZORDER);
    } else if (bVisible) {
        m_pWndTab->SetWindowPos(NULL, 0, 0, 0, 0,
                                SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW | SWP_NOOWNERZORDER);
    }
}

bool CExtTabPageContainerWnd::OnTabStripSelectionChange(int nOldIndex, int nNewIndex, bool bPreliminary)
{
    // The preliminary call only asks for consent. The container agrees and changes nothing yet.
    if (bPreliminary)
        return true;
    // A new index of -1 hides no page here, which is why ShowPage hides its page itself before it
    // clears the selection.
    if (nNewIndex >= 0 && nNewIndex < GetPageCount()) {
        // The page is placed before it is shown, and the old one is hidden only afterwards, so it
        // appears at its final size and leaves no gap between the two.
        RepositionForPage(nNewIndex);
        HWND hNew = GetPageHwnd(nNewIndex);
        if (hNew != NULL)
            ::ShowWindow(hNew, SW_SHOW);
        if (nOldIndex >= 0 && nOldIndex != nNewIndex)
            if (HWND hOld = GetPageHwnd(nOldIndex))
                ::ShowWindow(hOld, SW_HIDE);
        // GetFocus sees only this thread's windows. Without the test, a switch made while another
        // program is in use could pull the focus over.
        if (::GetFocus() != NULL && hNew != NULL)
            ::SetFocus(hNew);
    }
    AlignPageWindows();
    return true;
}

void CExtTabPageContainerWnd::OnTabStripItemMoved(int nFrom, int nTo)
{
    (void)nFrom;
    (void)nTo;
    // A moved item changes the indexes of the pages around it, so their ids have to follow or the
    // layout would pick the wrong page.
    RenumberPageIds();
}

CExtDynamicBarSite* CExtTabPageContainerWnd::FindDocumentBarSite()
{
    if (m_hWnd == NULL || (GetStyle() & (WS_CHILD | WS_VISIBLE)) != (WS_CHILD | WS_VISIBLE) ||
        GetDlgCtrlID() != AFX_IDW_PANE_FIRST)
        return NULL;
    CWnd* pParent = GetParent();
    // MDI and mini frames derive from CFrameWnd and pass the first test, so they are refused
    // separately.
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ||
        pParent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) || pParent->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return NULL;
    CExtDynamicBarSite* pSite = CExtDynamicBarSite::FindBarSite(this);
    if (pSite == NULL || pSite->GetTabPageContainer() != this)
        return NULL;
    return pSite;
}

bool CExtTabPageContainerWnd::OnTabStripButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags)
{
    // The document pages of a dynamic bar site hand their strip buttons to
    // the site.
    if (CExtDynamicBarSite* pSite = FindDocumentBarSite())
        return pSite->OnTabPageContainerClickedButton(nHitCode, bPress, nMouseButton, nFlags);
    return true;
}

void CExtTabPageContainerWnd::OnTabStripItemCloseClick(int nIndex)
{
    // An item's close button closes a site's document page as the strip's
    // Close button would.
    CExtDynamicBarSite* pSite = FindDocumentBarSite();
    HWND hWndPage = GetPageHwnd(nIndex);
    // Without a site, or for a page the site does not know as a bar, the click does nothing.
    if (pSite == NULL || hWndPage == NULL || pSite->FindBarByHelperWindow(hWndPage) == NULL)
        return;
    // The button call below carries no page index, so the page to close is made the current one
    // first.
    if (GetCurPage() != nIndex)
        SetCurPage(nIndex);
    pSite->OnTabPageContainerClickedButton(CExtTabWnd::hitClose, false, CExtTabWnd::mouseLeft, 0);
}

HFONT CExtTabPageContainerWnd::OnQueryFont()
{
    // Looks for a font in order: the container's own from WM_SETFONT, the parent's, then two stock
    // fonts.
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    if (hFont == NULL && GetParent() != NULL)
        hFont = (HFONT)GetParent()->SendMessage(WM_GETFONT);
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(SYSTEM_FONT);
    return hFont;
}

void CExtTabPageContainerWnd::PaintBackground(CDC& dc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Children are cut out of the clip region first, so the fill does not draw over the strip or
    // the page and cause flicker.
    ExcludeChildWindowsFromClip(dc.GetSafeHdc(), m_hWnd);
    CExtPaintManager* pPM = GetPaintManager();
    // The solid fill below also serves as the fallback when the inherited background could not be
    // painted.
    if (pPM->UseInheritedBackground(this) && pPM->PaintWindowBackground(true, dc, this))
        return;
    dc.FillSolidRect(&rcClient, pPM->GetColor(1000, this));
}

// ---- keys ----

bool CExtTabPageContainerWnd::IsCtrlSwitchKey(UINT nVirtKey, bool& bForward) const
{
    // The high bit of GetKeyState means the key is down.
    const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool bAlt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    // Page Up and Page Down need Ctrl alone, while with Ctrl+Tab the Shift key reverses the
    // direction. bForward is left untouched when the result is false.
    if ((m_nOptions & optCtrlPageUpDown) != 0 && (nVirtKey == VK_PRIOR || nVirtKey == VK_NEXT) && bCtrl && !bShift &&
        !bAlt) {
        bForward = nVirtKey == VK_NEXT;
        return true;
    }
    if ((m_nOptions & optCtrlTab) != 0 && nVirtKey == VK_TAB && bCtrl && !bAlt) {
        bForward = !bShift;
        return true;
    }
    return false;
}

int CExtTabPageContainerWnd::NextShownPage(int nFrom, bool bForward) const
{
    const CExtTabWnd* pStrip = GetTabWindow();
    const int nCount = GetPageCount();
    if (pStrip == NULL)
        return -1;
    int n = nFrom;
    // The step wraps at both ends: with four pages, forward from 3 gives 0 and backward from 0
    // gives 3. Starting from -1 the walk never meets nFrom again, so the visit count is what ends
    // it.
    for (int nVisited = 0; nVisited < nCount; ++nVisited) {
        n = bForward ? (n + 1 >= nCount ? 0 : n + 1) : (n - 1 < 0 ? nCount - 1 : n - 1);
        if (n == nFrom)
            break;
        const CExtTabWnd::TAB_ITEM_INFO* pItem = pStrip->GetItem(n);
        if (pItem != NULL && pItem->IsVisible() && pItem->IsEnabled())
            return n;
    }
    return -1;
}

bool CExtTabPageContainerWnd::SelectNextPage(bool bForward)
{
    CExtTabWnd* pStrip = GetTabWindow();
    if (pStrip == NULL || GetPageCount() < 2)
        return false;
    HWND hFocus = ::GetFocus();
    // The focus may be on the container itself or on anything inside it; elsewhere the switch is
    // refused.
    if (hFocus == NULL || (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus)))
        return false;
    const int s = pStrip->GetCurSel();
    const int n = NextShownPage(s, bForward);
    if (n >= 0) {
        pStrip->SetCurSel(n, true, true);
        return true;
    }
    // No other page can be selected, so the current one is selected again and the call still
    // counts as done. With no selection there is nothing to repeat.
    if (s < 0)
        return false;
    pStrip->SetCurSel(s, true, true);
    return true;
}

BOOL CExtTabPageContainerWnd::PreTranslateMessage(MSG* pMsg)
{
    bool bForward = true;
    if (pMsg->message == WM_KEYDOWN && IsCtrlSwitchKey((UINT)pMsg->wParam, bForward)) {
        // The key is consumed even if no switch took place, so the page never receives a
        // page-switching combination.
        SelectNextPage(bForward);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

bool CExtTabPageContainerWnd::OnKeyMessage(MSG* pMsg)
{
    // The hook callback runs under a Win32 frame: nothing may cross it.
    try {
        // An exception counts as a key not handled, and the message goes on.
        return OnHookSpyKeyMsg(pMsg);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return false;
}

bool CExtTabPageContainerWnd::OnHookSpyKeyMsg(MSG* pMsg)
{
    if (pMsg == NULL || m_hWnd == NULL || !::IsWindow(m_hWnd) || (GetStyle() & WS_VISIBLE) == 0)
        return false;
    HWND hFocus = pMsg->hwnd;
    // IsChild is false for the container's own handle, so keys sent to the container itself are
    // not taken here, unlike in SelectNextPage.
    if (hFocus == NULL || !::IsChild(m_hWnd, hFocus))
        return false;
    bool bForward = true;
    if (pMsg->message == WM_KEYDOWN && IsCtrlSwitchKey((UINT)pMsg->wParam, bForward)) {
        SelectNextPage(bForward);
        return true;
    }
    // The range covers the key and character messages, including the WM_SYSKEYDOWN that Alt
    // combinations produce.
    if (pMsg->message < WM_KEYDOWN || pMsg->message > WM_SYSDEADCHAR || (m_nOptions & optAltMnemonic) == 0)
        return false;
    const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool bAlt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    CExtTabWnd* pStrip = GetTabWindow();
    // Only Alt on its own asks for a mnemonic. AltGr counts as Ctrl with Alt and is left to the
    // page for typing characters.
    if (bShift || bCtrl || !bAlt || pStrip == NULL)
        return false;
    BYTE keys[256] = {};
    if (!::GetKeyboardState(keys))
        return false;
    // The character a mnemonic means is the one the key makes without Alt.
    keys[VK_MENU] = keys[VK_LMENU] = keys[VK_RMENU] = 0;
    const UINT nVirtKey = (UINT)pMsg->wParam;
    const UINT nScan = ::MapVirtualKeyW(nVirtKey, MAPVK_VK_TO_VSC);
    // A dead key or a ligature gives more than one unit: a real buffer, and
    // only a single character counts.
    WCHAR buffer[8] = {};
    // The thread's current keyboard layout decides the character, so the same key can match
    // different mnemonics under different layouts.
    const int nResult = ::ToUnicodeEx(nVirtKey, nScan, keys, buffer, 8, 1, ::GetKeyboardLayout(0));
    if (nResult != 1)
        return false;
    const int nCur = GetCurPage();
    const int nFound = pStrip->FindItemByMnemonic(buffer[0], nCur, true);
    // When the match is the current page the key is not consumed, and the page may still use it.
    if (nFound < 0 || nFound == nCur)
        return false;
    SetCurPage(nFound);
    return true;
}

// ---- messages ----

LRESULT CExtTabPageContainerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        // Answering -1 to WM_CREATE makes the window creation fail, so a container does not come
        // up without its strip.
        return CreateTabStrip() ? lResult : -1;
    }
    case kMsgDelayedCreateStrip:
        CreateTabStrip();
        return 0;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        // The message still goes on to the base class, because the default handling of
        // WM_WINDOWPOSCHANGED is what sends WM_SIZE.
        RecalcLayout();
        break;
    case WM_PAINT: {
        // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT.
        CPaintDC dc(this);
        PaintBackground(dc);
        return 1;
    }
    case WM_ERASEBKGND:
        // Nothing is erased here, since PaintBackground fills the whole free area during WM_PAINT.
        return 0;
    case WM_CLOSE:
        // The default handling would destroy the window, so a container that is a child ignores
        // the request.
        if ((GetStyle() & WS_CHILD) != 0)
            return 0;
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        if (pDC == NULL)
            return 1;
        CRect rcWnd, rcClient;
        GetWindowRect(&rcWnd);
        GetClientRect(&rcClient);
        ClientToScreen(&rcClient);
        // The client area's offset within the window: a window at (100, 100) whose client area
        // starts at (102, 102) gives (2, 2).
        const CPoint ptOffset = rcClient.TopLeft() - rcWnd.TopLeft();
        if ((lParam & PRF_NONCLIENT) != 0 && message == WM_PRINT) {
            const int nSaved = pDC->SaveDC();
            CRect rcClientInWnd(ptOffset, rcClient.Size());
            // The client area is cut out so that the frame painting cannot cover it. SaveDC and
            // RestoreDC undo the clip for the steps that follow.
            pDC->ExcludeClipRect(&rcClientInWnd);
            CRect rcAll(0, 0, rcWnd.Width(), rcWnd.Height());
            GetPaintManager()->PaintTabPageContainerFrame(*pDC, rcAll, this);
            pDC->RestoreDC(nSaved);
        }
        if ((lParam & (PRF_CLIENT | PRF_ERASEBKGND)) != 0) {
            // The client part is shifted only when the frame is printed into the same context;
            // otherwise it starts at the context's origin.
            const bool bShift = (lParam & PRF_NONCLIENT) != 0 && message == WM_PRINT;
            const int nSaved = pDC->SaveDC();
            if (bShift)
                pDC->OffsetViewportOrg(ptOffset.x, ptOffset.y);
            PaintBackground(*pDC);
            pDC->RestoreDC(nSaved);
        }
        // Children come last so that they lie over the background.
        if ((lParam & PRF_CHILDREN) != 0)
            PrintChildWindows(m_hWnd, message, pDC->GetSafeHdc(), (DWORD)lParam, true);
        return 1;
    }
    case WM_DESTROY:
        UnregisterSpy();
        // Only the pointer is dropped. The strip's window is destroyed along with its parent, and
        // the object then deletes itself, so a delete here would free it twice.
        m_pWndTab = NULL;
        break;
    case WM_SETFOCUS: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // The container does not keep the focus while it has a current page, so typing goes to
        // that page.
        if (HWND h = GetPageHwnd(GetCurPage()))
            ::SetFocus(h);
        return lResult;
    }
    case WM_SETFONT:
        // Only the handle is kept and it is never deleted here, so the font has to outlive its
        // use. A null handle makes OnQueryFont fall back to the parent's font.
        m_hFont = (HFONT)wParam;
        RecalcLayout();
        if (lParam != 0)
            Invalidate();
        return 0;
    case WM_GETFONT:
        return (LRESULT)m_hFont;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
