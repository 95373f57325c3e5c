// The page container's pages, metrics, layout, hit test, painting,
// expanding, removing and scrolling.
#include "ExtPageContainerWnd.h"
#include "ExtTabsWindowClass.h"

#include "ExtContentExpandWnd.h"
#include "ExtMemoryDC.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManager.h"
#include "ExtScrollBar.h"

#include <algorithm>

// Stacks pages, each a caption with a child window that can be opened or closed, along one axis
// and lays out, paints, hit-tests and scrolls them. A change marks the layout dirty through
// UpdateContainer; RecalcLayout then runs at once if asked to, or else at the next painting.
// RecalcLayout stores each visible page's rectangles in client coordinates with the scroll offset
// applied and moves the page windows, while hit test and painting read those rectangles. The
// container owns the page records and hooks the page windows, so a window destroyed from outside
// takes its record along. The drawing itself is left to the paint manager.
IMPLEMENT_DYNCREATE(CExtPageContainerWnd, CWnd)

namespace {
const wchar_t kPageContainerClass[] = L"DaraVUD-PageContainerWnd";
// The scroll bar's control id.
const UINT kScrollBarId = 0x7FFE;
// The expand animation: steps, and the least time per step.
const int kAnimationSteps = 4;
// Four steps make the whole exchange last at least 60 ms.
const DWORD kAnimationStepTime = 15;
// The plus and minus marks of the caption glyph table.
const int kPlusGlyph = 22;
const int kMinusGlyph = 23;
// The container whose initialisation runs (on the user-interface thread).
CExtPageContainerWnd* g_pInitializingContainer = NULL;
}  // namespace

// ---- page records ----

CExtPageContainerWnd* CExtPageContainerWnd::PAGE_ITEM_INFO::GetContainer() const
{
    const HWND hWnd = GetSafeHwnd();
    if (hWnd == NULL)
        return NULL;
    // The permanent lookup creates no temporary CWnd, and the cast gives NULL for a parent of
    // another class. The accessors below then fall back to the page's own data or to NULL.
    return DYNAMIC_DOWNCAST(CExtPageContainerWnd, CWnd::FromHandlePermanent(::GetParent(hWnd)));
}

// The container's hook may supply another icon; if it returns NULL the page's own icon is used.
// The result is a reference, so an icon supplied by a hook must outlive its use by the caller.
CExtCmdIcon& CExtPageContainerWnd::PAGE_ITEM_INFO::GetIcon()
{
    CExtPageContainerWnd* pContainer = GetContainer();
    if (pContainer != NULL)
        if (CExtCmdIcon* pIcon = pContainer->OnQueryPageIcon(this))
            return *pIcon;
    return m_icon;
}

// The pointer may lead into m_strText and must not be kept across a change of the text.
LPCTSTR CExtPageContainerWnd::PAGE_ITEM_INFO::GetText() const
{
    CExtPageContainerWnd* pContainer = GetContainer();
    return pContainer != NULL ? pContainer->OnQueryPageText(this) : (LPCTSTR)m_strText;
}

void CExtPageContainerWnd::PAGE_ITEM_INFO::SetText(LPCTSTR lpszText)
{
    CExtPageContainerWnd* pContainer = GetContainer();
    // Going through the container also marks its layout dirty, since the new text can change the
    // caption size.
    if (pContainer != NULL)
        pContainer->OnSetPageText(this, m_strText, lpszText);
    else
        m_strText = lpszText != NULL ? lpszText : L"";
}

// The font belongs to whoever supplied it, by default the paint manager, and must not be deleted
// by the caller.
HFONT CExtPageContainerWnd::PAGE_ITEM_INFO::GetFont(bool bVertical) const
{
    CExtPageContainerWnd* pContainer = GetContainer();
    if (pContainer == NULL)
        return NULL;
    CFont* pFont = pContainer->OnQueryPageFont(this, bVertical);
    return pFont != NULL ? (HFONT)pFont->GetSafeHandle() : NULL;
}

CSize CExtPageContainerWnd::PAGE_ITEM_INFO::Measure(CDC& dc, bool bHorizontal, PAGE_ITEM_INFO* pPrev)
{
    // Cleared first, so that a page without a container measures as zero instead of keeping its
    // last size.
    m_sizeCaption = CSize(0, 0);
    m_sizeText = CSize(0, 0);
    if (CExtPageContainerWnd* pContainer = GetContainer())
        pContainer->OnMeasurePageCaption(dc, bHorizontal, this, pPrev, m_sizeCaption, m_sizeText);
    m_nTextExtent = bHorizontal ? m_sizeText.cx : m_sizeText.cx;
    m_nTextHeight = m_sizeText.cy;
    return m_sizeCaption;
}

// ---- construction and creation ----

CExtPageContainerWnd::CExtPageContainerWnd() : CExtHookSink(true)
{
    // Registered already here, so that a dialog template naming the class can be loaded once the
    // object exists.
    RegisterPageContainerClass();
    AttachToPaintManager(true);
}

CExtPageContainerWnd::~CExtPageContainerWnd()
{
    DetachFromPaintManager();
    // Frees the records still left, for example those whose removal was refused in PostNcDestroy
    // or those of a container whose window is already gone.
    for (INT_PTR i = 0; i < m_arrPages.GetSize(); i++)
        delete m_arrPages[i];
    m_arrPages.RemoveAll();
    delete m_pScrollBar;
    delete m_pExpandWnd;
    delete m_pToolTip;
}

bool CExtPageContainerWnd::RegisterPageContainerClass()
{
    // No CS_DBLCLKS: a double click arrives as two single clicks.
    return RegisterToolkitWindowClass(kPageContainerClass, CS_GLOBALCLASS, ::LoadCursorW(NULL, IDC_ARROW));
}

BOOL CExtPageContainerWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterPageContainerClass())
        return FALSE;
    // A class name chosen by the caller is kept; just a missing one is replaced.
    if (cs.lpszClass == NULL)
        cs.lpszClass = kPageContainerClass;
    return CWnd::PreCreateWindow(cs);
}

BOOL CExtPageContainerWnd::Create(CWnd* pParentWnd, const RECT& rc, UINT nDlgCtrlID, DWORD dwContainerStyle,
                                  DWORD dwWindowStyle)
{
    if (!RegisterPageContainerClass())
        return FALSE;
    // Must be set before CWnd::Create, which runs PreSubclassWindow. That method would otherwise
    // overwrite the container style with the low half of the window style.
    m_nState |= stateOwnCreation;
    m_dwContainerStyle = dwContainerStyle;
    return CWnd::Create(kPageContainerClass, NULL, dwWindowStyle, rc, pParentWnd, nDlgCtrlID);
}

void CExtPageContainerWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    m_bScrollBarGuard = false;
    // A container not made by Create, such as one from a dialog template, carries its own style in
    // the low 16 bits of the window style. A style of 0x50010003 becomes container style 0x0003
    // and window style 0x50010000.
    if ((m_nState & stateOwnCreation) == 0) {
        const DWORD dwStyle = GetStyle();
        m_dwContainerStyle = dwStyle & 0xFFFF;
        ::SetWindowLongW(m_hWnd, GWL_STYLE, (LONG)(dwStyle & ~0xFFFFu));
    }
    // PreSubclassWindow returns nothing, so a failed initialisation can be reported just by an
    // exception.
    if (!InitContainer())
        AfxThrowMemoryException();
}

bool CExtPageContainerWnd::InitContainer()
{
    EnableToolTips(TRUE);
    // The tooltip object may remain from an earlier window of the same container; then it is
    // reused and its window created anew.
    if (m_pToolTip == NULL)
        m_pToolTip = new CToolTipCtrl;
    if (m_pToolTip->m_hWnd == NULL && !m_pToolTip->Create(this, 0))
        return false;
    m_pToolTip->Activate(TRUE);
    // While the framework still subclasses the container, no child window
    // may be created: the scroll bar comes with the first layout.
    g_pInitializingContainer = this;
    // Ends in UpdateScrollBar, which returns at once while the global variable names this
    // container.
    CheckExpandRules();
    g_pInitializingContainer = NULL;
    // Marks the layout dirty without running it, for the reason given above.
    UpdateContainer(false);
    return true;
}

void CExtPageContainerWnd::PostNcDestroy()
{
    m_bScrollBarGuard = false;
    DestroyCaptionEditor();
    if (m_pExpandWnd != NULL && m_pExpandWnd->m_hWnd != NULL)
        m_pExpandWnd->HideExpanded();
    // Windows has destroyed the page windows along with their parent by now, so just the records
    // are left to remove.
    RemoveAllPages(false, false);
    CWnd::PostNcDestroy();
}

// ---- page access ----

CExtPageContainerWnd::PAGE_ITEM_INFO* CExtPageContainerWnd::GetPageAt(int nIndex)
{
    // An index out of range gives NULL, which the callers use as their check of the index.
    return nIndex >= 0 && nIndex < GetPageCount() ? m_arrPages[nIndex] : NULL;
}

const CExtPageContainerWnd::PAGE_ITEM_INFO* CExtPageContainerWnd::GetPageAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPageCount() ? m_arrPages[nIndex] : NULL;
}

int CExtPageContainerWnd::GetPageIndex(const PAGE_ITEM_INFO* pPage) const
{
    if (pPage == NULL)
        return -1;
    for (int i = 0; i < GetPageCount(); i++)
        if (m_arrPages[i] == pPage)
            return i;
    return -1;
}

int CExtPageContainerWnd::FindPageByHwnd(HWND hWnd) const
{
    // Tested first, so that a dead handle still stored in a record is not reported as found.
    if (hWnd == NULL || !::IsWindow(hWnd))
        return -1;
    for (int i = 0; i < GetPageCount(); i++)
        if (m_arrPages[i]->GetSafeHwnd() == hWnd)
            return i;
    return -1;
}

// The start index itself is not examined and the search does not wrap around. Forward from 2
// begins at 3 and from -1 at 0; backward from -1 or from past the end begins at the last page, and
// from 0 it finds nothing. A filter that is false imposes no condition.
int CExtPageContainerWnd::FindNextPage(int nStart, bool bExpandedOnly, bool bVisibleOnly, bool bForward,
                                       bool bEnabledOnly) const
{
    const int nCount = GetPageCount();
    if (nCount == 0)
        return -1;
    auto qualifies = [&](int i) {
        const PAGE_ITEM_INFO* p = m_arrPages[i];
        return (!bExpandedOnly || p->IsExpanded()) && (!bVisibleOnly || p->IsVisible())
               && (!bEnabledOnly || p->IsEnabled());
    };
    if (bForward) {
        for (int i = nStart < 0 ? 0 : nStart + 1; i < nCount; i++)
            if (qualifies(i))
                return i;
    } else {
        for (int i = (nStart < 0 || nStart >= nCount) ? nCount - 1 : nStart - 1; i >= 0; i--)
            if (qualifies(i))
                return i;
    }
    return -1;
}

void CExtPageContainerWnd::GetPageRects(int nIndex, RECT* prcItem, RECT* prcCaption, RECT* prcPage) const
{
    // Emptied before any return, so that the caller gets defined rectangles for a bad index or a
    // hidden page as well. Each pointer may be NULL.
    for (RECT* p : {prcItem, prcCaption, prcPage})
        if (p != NULL)
            ::SetRectEmpty(p);
    const PAGE_ITEM_INFO* pPage = GetPageAt(nIndex);
    if (pPage == NULL || !pPage->IsVisible())
        return;
    if (prcItem != NULL)
        *prcItem = pPage->m_rcItem;
    if (prcCaption != NULL)
        *prcCaption = pPage->m_rcCaption;
    // A closed page's m_rcPage is parked at negative coordinates by RecalcLayout and is therefore
    // not handed out.
    if (prcPage != NULL && pPage->IsExpanded())
        *prcPage = pPage->m_rcPage;
}

void CExtPageContainerWnd::HitTestPoint(HIT_TEST_INFO& hti) const
{
    hti.m_nIndex = -1;
    hti.m_pPage = NULL;
    hti.m_dwFlags = 0;
    HitTest(hti);
}

// ---- adding, expanding and removing pages ----

int CExtPageContainerWnd::InsertPage(HWND hWndPage, LPCTSTR lpszCaption, const CExtCmdIcon* pIcon, bool bExpanded,
                                     int nIndex, bool bUpdateNow)
{
    // The container itself is refused as a page, since a window cannot be its own child.
    if (!IsLive() || hWndPage == NULL || !::IsWindow(hWndPage) || hWndPage == m_hWnd)
        return -1;
    if (::GetParent(hWndPage) != m_hWnd)
        ::SetParent(hWndPage, m_hWnd);
    PAGE_ITEM_INFO* pPage = new PAGE_ITEM_INFO;
    pPage->m_hWndPage = hWndPage;
    if (pIcon != NULL)
        pPage->m_icon = *pIcon;
    pPage->m_strText = lpszCaption != NULL ? lpszCaption : L"";
    pPage->m_nFlags = PAGE_ITEM_INFO::pageVisible | (bExpanded ? PAGE_ITEM_INFO::pageExpanded : 0);
    CRect rcWnd;
    ::GetWindowRect(hWndPage, &rcWnd);
    // Keeps the window's present size. Its length along the stacking axis becomes the length of
    // the open page, while the size across comes from the container.
    pPage->m_rcPageExtent.SetRect(0, 0, rcWnd.Width(), rcWnd.Height());
    // An index out of range appends the page.
    if (nIndex < 0 || nIndex > GetPageCount())
        nIndex = GetPageCount();
    m_arrPages.InsertAt(nIndex, pPage);
    OnHookPageWindow(pPage);
    // Can change the state just asked for. With pcsSingleExpanded the first open page in order
    // stays open, so a page inserted open behind it is closed again, while one inserted before it
    // closes the other.
    CheckExpandRules();
    UpdateContainer(bUpdateNow);
    return nIndex;
}

void CExtPageContainerWnd::OnHookPageWindow(PAGE_ITEM_INFO* pPage)
{
    const HWND hWnd = pPage != NULL ? pPage->GetSafeHwnd() : NULL;
    // Testing first keeps a window that is already hooked from being hooked twice.
    if (hWnd != NULL && !IsHookedWindow(hWnd))
        HookWindow(hWnd);
}

// Stores a request that the next RecalcLayout carries out and clears. Of several requests made
// before that layout the last one wins.
bool CExtPageContainerWnd::EnsurePageVisible(int nIndex, bool bUpdateNow)
{
    PAGE_ITEM_INFO* pPage = GetPageAt(nIndex);
    if (pPage == NULL || !pPage->IsVisible())
        return false;
    m_pEnsureVisiblePage = pPage;
    UpdateContainer(bUpdateNow);
    return true;
}

void CExtPageContainerWnd::CheckExpandRules()
{
    const DWORD dwStyle = GetContainerStyle();
    if ((dwStyle & pcsSingleExpanded) != 0) {
        bool bSeen = false;
        for (int i = 0; i < GetPageCount(); i++) {
            PAGE_ITEM_INFO* p = m_arrPages[i];
            if (!p->IsExpanded())
                continue;
            // The first open page in array order stays open and later ones are closed.
            if (bSeen)
                p->m_nFlags &= ~PAGE_ITEM_INFO::pageExpanded;
            bSeen = true;
        }
    }
    // Hidden pages do not count as open here. If no visible page is open, the first visible one is
    // opened.
    if ((dwStyle & pcsKeepOneExpanded) != 0 && GetPageCount() > 0 && FindNextPage(-1, true, true, true, false) < 0) {
        const int nFirst = FindNextPage(-1, false, true, true, false);
        if (nFirst >= 0)
            m_arrPages[nFirst]->m_nFlags |= PAGE_ITEM_INFO::pageExpanded;
    }
    UpdateScrollBar();
}

// Works in two ways: an animated exchange when one open page gives way to another in fill mode,
// and a plain change of the flags otherwise. OnQueryPageExpand can refuse both. False means that
// the request was refused or that the window was destroyed during the animation.
bool CExtPageContainerWnd::ExpandPage(int nIndex, bool bExpand, bool bEnsureVisible, bool bUpdateNow)
{
    DestroyCaptionEditor();
    PAGE_ITEM_INFO* pPage = GetPageAt(nIndex);
    if (pPage == NULL || !pPage->IsVisible() || !OnQueryPageExpand(nIndex, bExpand))
        return false;
    const DWORD dwStyle = GetContainerStyle();
    const bool bHorizontal = IsHorizontal();

    // The animated exchange of the one open page in fill mode.
    int nExpandedVisible = 0;
    // Ends up as the last open page found and is used just when the count is exactly one.
    PAGE_ITEM_INFO* pOld = NULL;
    for (int i = 0; i < GetPageCount(); i++)
        if (m_arrPages[i]->IsVisible() && m_arrPages[i]->IsExpanded()) {
            nExpandedVisible++;
            pOld = m_arrPages[i];
        }
    // The layout must be clean, because the frame of the animation is taken from the stored
    // m_rcPage of the old page.
    if ((m_nState & stateLayoutDirty) == 0 && bUpdateNow && bExpand && GetPageCount() > 0
        && (dwStyle & pcsKeepOneExpanded) != 0 && IsFillMode() && (dwStyle & pcsNoAnimation) == 0 && CanTrackHover()
        && !pPage->m_rcItem.IsRectEmpty() && nExpandedVisible == 1 && pOld != pPage && !OnQueryAnimationDisabled()) {
        pPage->m_nFlags |= PAGE_ITEM_INFO::pageExpanded;
        // Both pages are open during the animation. This flag keeps RecalcLayout from choosing a
        // fill page and stretching it, so that the extents set below decide the sizes.
        m_nState |= stateAnimating;
        // The steps overwrite both extents, so the real sizes are kept and put back afterwards.
        const CRect rcNewExtent = pPage->m_rcPageExtent;
        const CRect rcOldExtent = pOld->m_rcPageExtent;
        CRect rcFrame = pOld->m_rcPage;
        rcFrame.OffsetRect(-rcFrame.left, -rcFrame.top);
        const int nDistance = bHorizontal ? rcFrame.Width() + m_rcPageBorders.right - m_nSpacing
                                          : rcFrame.Height() + m_rcPageBorders.bottom - m_nSpacing;
        const HWND hWnd = m_hWnd;
        LARGE_INTEGER frequency = {}, start = {}, now = {};
        ::QueryPerformanceFrequency(&frequency);
        for (int nStep = 1; nStep <= kAnimationSteps; nStep++) {
            ::QueryPerformanceCounter(&start);
            // Grows with the square of the step: a distance of 250 gives 10, 40, 90 and 160. The
            // rest is covered by the normal fill layout after the loop.
            const int nMoved = ::MulDiv(nDistance, nStep * nStep, 25);
            CRect rcNew = rcFrame, rcOld = rcFrame;
            if (bHorizontal) {
                rcNew.right = rcNew.left + nMoved;
                rcOld.right = rcOld.left + nDistance - nMoved;
            } else {
                rcNew.bottom = rcNew.top + nMoved;
                rcOld.bottom = rcOld.top + nDistance - nMoved;
            }
            pPage->m_rcPageExtent = rcNew;
            pOld->m_rcPageExtent = rcOld;
            UpdateContainer(true);
            // UpdateContainer paints at once and may run foreign code that destroys the container.
            // The handle is tested from a local copy, and no member may be touched after a
            // failure.
            if (!::IsWindow(hWnd))
                return false;
            // Each step lasts at least its time, whatever the tick's granularity.
            for (;;) {
                ::QueryPerformanceCounter(&now);
                // A frequency of zero counts as a full step, so that the wait ends.
                const LONGLONG nElapsedMs =
                    frequency.QuadPart > 0 ? (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart : kAnimationStepTime;
                if (nElapsedMs >= (LONGLONG)kAnimationStepTime)
                    break;
                ::Sleep((DWORD)(kAnimationStepTime - nElapsedMs));
            }
        }
        pPage->m_rcPageExtent = rcNewExtent;
        pOld->m_rcPageExtent = rcOldExtent;
        // Closed before the last layout, which then finds the new page as the fill page and
        // stretches it. The old page gets no OnPageExpanded call of its own.
        pOld->m_nFlags &= ~PAGE_ITEM_INFO::pageExpanded;
        m_nState &= ~stateAnimating;
        OnPageExpanded(nIndex, bExpand);
        UpdateContainer(true);
        return true;
    }

    if ((dwStyle & pcsSingleExpanded) != 0 && bExpand) {
        for (int i = 0; i < GetPageCount(); i++)
            if (i != nIndex)
                m_arrPages[i]->m_nFlags &= ~PAGE_ITEM_INFO::pageExpanded;
    }
    // The last open page may not be closed. The request is refused, but the page is still brought
    // into view when asked. Unlike in CheckExpandRules, hidden open pages are counted.
    if ((dwStyle & pcsKeepOneExpanded) != 0 && !bExpand) {
        int nExpanded = 0;
        for (int i = 0; i < GetPageCount(); i++)
            if (m_arrPages[i]->IsExpanded())
                nExpanded++;
        if (nExpanded == 0 || (nExpanded == 1 && pPage->IsExpanded())) {
            if (bEnsureVisible)
                EnsurePageVisible(nIndex, bUpdateNow);
            return false;
        }
    }
    if (pPage->IsExpanded() != bExpand) {
        if (bExpand)
            pPage->m_nFlags |= PAGE_ITEM_INFO::pageExpanded;
        else
            pPage->m_nFlags &= ~PAGE_ITEM_INFO::pageExpanded;
        // Just stores the request, since the UpdateContainer below runs the layout for both
        // changes at once.
        if (bEnsureVisible)
            EnsurePageVisible(nIndex, false);
        OnPageExpanded(nIndex, bExpand);
        UpdateContainer(bUpdateNow);
    } else {
        // Asking for the state the page already has still scrolls it into view, notifies the hook
        // and returns true.
        if (bEnsureVisible)
            EnsurePageVisible(nIndex, bUpdateNow);
        OnPageExpanded(nIndex, bExpand);
    }
    return true;
}

// Deletes the record but leaves the window alone. The three pointers that may refer to it are
// cleared first, so that none is left dangling.
void CExtPageContainerWnd::DropPage(int nIndex)
{
    PAGE_ITEM_INFO* pPage = GetPageAt(nIndex);
    if (pPage == NULL)
        return;
    if (m_pEnsureVisiblePage == pPage)
        m_pEnsureVisiblePage = NULL;
    if (m_pHoverPage == pPage)
        m_pHoverPage = NULL;
    if (m_pPressedPage == pPage)
        m_pPressedPage = NULL;
    m_arrPages.RemoveAt(nIndex);
    delete pPage;
}

int CExtPageContainerWnd::RemovePages(int nIndex, int nCount, bool bDestroyWindows, bool bUpdateNow)
{
    int nRemoved = 0;
    if (GetPageCount() > 0 && nIndex >= 0 && nIndex < GetPageCount() && nCount > 0) {
        CancelTracking();
        // A count past the end is cut: index 2 and count 100 among 5 pages give 4 as the last
        // index.
        int nLast = nIndex + nCount - 1;
        if (nLast >= GetPageCount() || nLast < nIndex)
            nLast = GetPageCount() - 1;
        // Runs backwards, so that a removal does not shift the indexes still to be visited.
        for (int i = nLast; i >= nIndex; i--) {
            // The hooks and the destruction of windows can run code that shortens the array, hence
            // the new test of the index. A page whose removal is refused stays and is not counted.
            if (i >= GetPageCount() || !OnQueryPageRemove(i, bDestroyWindows))
                continue;
            PAGE_ITEM_INFO* pPage = m_arrPages[i];
            if (m_pEnsureVisiblePage == pPage)
                m_pEnsureVisiblePage = NULL;
            if (m_pHoverPage == pPage)
                m_pHoverPage = NULL;
            if (m_pPressedPage == pPage)
                m_pPressedPage = NULL;
            // Taken out of the array before unhooking and destroying the window. If those steps
            // lead to OnWindowUnhooked, it finds no record and cannot delete this one a second
            // time.
            m_arrPages.RemoveAt(i);
            const HWND hWnd = pPage->GetSafeHwnd();
            if (hWnd != NULL && IsHookedWindow(hWnd))
                HookWindow(hWnd, true);
            if (bDestroyWindows && hWnd != NULL && ::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
            // The record is still valid during this call, but its window may already be destroyed.
            // The index is the one the page had before.
            OnPageRemoved(i, bDestroyWindows, pPage);
            delete pPage;
            nRemoved++;
        }
    }
    UpdateContainer(bUpdateNow);
    return nRemoved;
}

void CExtPageContainerWnd::RemoveAllPages(bool bDestroyWindows, bool bUpdateNow)
{
    RemovePages(0, GetPageCount(), bDestroyWindows, bUpdateNow);
}

void CExtPageContainerWnd::OnWindowUnhooked(HWND hWnd)
{
    // A page window destroyed behind the container's back: its record goes,
    // so that its dead handle never stops the other pages from moving.
    for (int i = 0; i < GetPageCount(); i++)
        if (m_arrPages[i]->m_hWndPage == hWnd) {
            DropPage(i);
            // Set directly, so that the layout waits for the next painting and does not move
            // windows in the middle of a destruction.
            m_nState |= stateLayoutDirty;
            if (IsLive())
                Invalidate();
            // The array has changed, so the loop must not go on.
            break;
        }
}

// ---- metrics and layout ----

void CExtPageContainerWnd::UpdateContainer(bool bUpdateNow)
{
    // Without bUpdateNow nothing else happens: no repaint is requested, and the new layout waits
    // for the next painting or update.
    m_nState |= stateLayoutDirty;
    if (bUpdateNow && IsLive()) {
        RecalcLayout();
        // Comes after the layout, which computes the scroll range and the rectangle that the bar
        // shows.
        UpdateScrollBar();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
        UpdateWindow();
    }
}

void CExtPageContainerWnd::OnQueryMetrics(CDC& dc, CRect& rcBorders, int& nMarginFirst, int& nMarginSecond,
                                          int& nSpacing, int& nScrollAreaThickness, bool bHorizontal)
{
    (void)dc;
    const DWORD dwStyle = GetContainerStyle();
    // With page borders a page has a frame of 6 on each side and its caption is drawn in by 4
    // more. Without them one pixel on the far side remains, which separates a page from the next.
    if ((dwStyle & pcsPageBorders) != 0) {
        rcBorders.SetRect(6, 6, 6, 6);
        nMarginFirst = nMarginSecond = 4;
    } else {
        nMarginFirst = nMarginSecond = 0;
        rcBorders.SetRect(0, 0, bHorizontal ? 1 : 0, bHorizontal ? 0 : 1);
    }
    nSpacing = 1;
    // Fill mode fits the pages to the client and needs no scrolling. Otherwise the real scroll bar
    // takes precedence over the painted area when both styles are set.
    if (IsFillMode())
        nScrollAreaThickness = 0;
    else if ((dwStyle & pcsScrollBar) != 0)
        nScrollAreaThickness = ::GetSystemMetrics(bHorizontal ? SM_CYHSCROLL : SM_CXVSCROLL);
    else if ((dwStyle & pcsScrollArea) != 0)
        nScrollAreaThickness = 6;
    else
        nScrollAreaThickness = 0;
}

void CExtPageContainerWnd::OnMeasurePageCaption(CDC& dc, bool bHorizontal, PAGE_ITEM_INFO* pPage,
                                                PAGE_ITEM_INFO* pPrev, CSize& sizeCaption, CSize& sizeText)
{
    (void)pPrev;
    CSize text(0, 0);
    const CString strText = pPage->GetText();
    if (!strText.IsEmpty()) {
        // The normal font is used for both orientations, so cx is the length of the text line even
        // where the caption stands upright.
        CFont* pFont = OnQueryPageFont(pPage, false);
        CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
        CRect rc(0, 0, 0, 0);
        dc.DrawText(strText, &rc, DT_CALCRECT | DT_SINGLELINE);
        if (pOld != NULL)
            dc.SelectObject(pOld);
        text = rc.Size();
    }
    sizeText = text;
    CSize mark(0, 0);
    if ((GetContainerStyle() & pcsExpandGlyphs) != 0)
        if (const PaintGlyph* pGlyph = OnQueryExpandGlyph(pPage, pPage->IsExpanded()))
            mark = pGlyph->GetSize();
    const CExtCmdIcon& icon = pPage->GetIcon();
    const CSize sizeIcon = icon.IsEmpty() ? CSize(0, 0) : icon.GetSize();
    CSize size;
    // A text of 50 by 13, a mark of 9 by 9 and an icon of 16 by 16 give a width of 50 + 4 + 11 +
    // 18 + 4 = 87 and a height of 16 + 4 = 20. HitTest places mark and icon with the same insets
    // and gaps, so the two must be changed together.
    if (!bHorizontal) {
        size.cx = text.cx + 4 + (mark.cx > 0 ? mark.cx + 2 : 0);
        size.cy = std::max(text.cy, mark.cy);
        if (!icon.IsEmpty()) {
            size.cx += sizeIcon.cx + 2;
            size.cy = std::max(size.cy, sizeIcon.cy);
        }
        size.cy = std::max<LONG>(size.cy, 15);
        size.cx += 4;
        size.cy += 4;
    } else {
        // The upright caption swaps the axes after enlarging the text. The same text becomes 60 by
        // 15, and the caption 15 raised to 16 by the icon, plus 4, by 60 + 4 + 11 + 18 + 4, so 20
        // by 97.
        sizeText.cx += 10;
        sizeText.cy += 2;
        size.cy = sizeText.cx + 4 + (mark.cy > 0 ? mark.cy + 2 : 0);
        size.cx = std::max(mark.cx, sizeText.cy);
        if (!icon.IsEmpty()) {
            size.cy += sizeIcon.cy + 2;
            size.cx = std::max(size.cx, sizeIcon.cx);
        }
        size.cx = std::max<LONG>(size.cx, 15) + 4;
        size.cy += 4;
    }
    sizeCaption = size;
}

// First places the pages one after the other without scrolling, then settles scroll position or
// fill mode, and last applies the offset and moves the windows in one batch. Does nothing when the
// layout is clean or already running.
void CExtPageContainerWnd::RecalcLayout()
{
    if ((m_nState & stateLayoutDirty) == 0 || (m_nState & stateInLayout) != 0 || !IsLive())
        return;
    m_nState |= stateInLayout;
    // Cleared at the start, so that a change made by a hook during the layout marks it dirty again
    // and is not lost.
    m_nState &= ~stateLayoutDirty;
    const bool bHorizontal = IsHorizontal();
    const bool bFill = IsFillMode();
    m_nScrollRange = 0;
    if (bFill)
        m_nScrollPos = 0;
    m_rcScrollArea.SetRectEmpty();

    CRect rcClient;
    GetClientRect(&rcClient);
    CClientDC dc(this);
    int nScrollThickness = 0;
    OnQueryMetrics(dc, m_rcPageBorders, m_nCaptionMarginFirst, m_nCaptionMarginSecond, m_nSpacing, nScrollThickness,
                   bHorizontal);
    const CRect& b = m_rcPageBorders;
    int nFarAcross = bHorizontal ? rcClient.bottom - nScrollThickness : rcClient.right - nScrollThickness;
    const int nNearAcross = bHorizontal ? rcClient.top : rcClient.left;
    const int nMinAcross = bHorizontal ? 2 + (b.bottom - b.top) : 2 + (b.right - b.left);
    // A client narrower than the scroll strip would give a negative width. With 10 pixels and a
    // strip of 17 the far edge moves from -7 to 2.
    if (nFarAcross - nNearAcross < nMinAcross)
        nFarAcross = nNearAcross + nMinAcross;
    const int W = bHorizontal ? (nFarAcross - rcClient.top) + b.top - b.bottom
                              : (nFarAcross - rcClient.left) + b.left - b.right;
    if (nScrollThickness > 0) {
        if (bHorizontal)
            m_rcScrollArea.SetRect(rcClient.left, nFarAcross, rcClient.right, nFarAcross + nScrollThickness);
        else
            m_rcScrollArea.SetRect(nFarAcross, rcClient.top, nFarAcross + nScrollThickness, rcClient.bottom);
    }

    std::vector<HWND> toHide;
    // The running position along the stacking axis, not yet scrolled.
    int pos = 0;
    PAGE_ITEM_INFO* pPrev = NULL;
    PAGE_ITEM_INFO* pFillPage = NULL;
    for (int i = 0; i < GetPageCount(); i++) {
        PAGE_ITEM_INFO* p = m_arrPages[i];
        if (!p->IsVisible())
            continue;
        CSize sizeCaption = p->Measure(dc, bHorizontal, pPrev);
        int nCaptionExtent = bHorizontal ? sizeCaption.cx : sizeCaption.cy;
        const int nMinCaption = bHorizontal ? b.left : b.top;
        // A caption is at least as long along the axis as the near border, so that the frame has
        // room for it. The measured size is raised too, because the rectangle below is built from
        // it.
        if (nCaptionExtent < nMinCaption) {
            nCaptionExtent = nMinCaption;
            if (bHorizontal)
                p->m_sizeCaption.cx = nCaptionExtent;
            else
                p->m_sizeCaption.cy = nCaptionExtent;
        }
        CRect rcPage = p->m_rcPageExtent;
        rcPage.OffsetRect(-rcPage.left, -rcPage.top);
        int nExtra = 0;
        if (p->IsExpanded()) {
            if (!bHorizontal) {
                rcPage.right = rcPage.left + W;
                // An open page adds its length and the spacing. With borders of 6, a caption of 20
                // and a page of 100 the caption is 0 to 20, the page 21 to 121 and the item ends
                // at 127, where the next one starts.
                nExtra = rcPage.Height() + m_nSpacing;
                rcPage.OffsetRect(0, m_nSpacing);
                rcPage.left += b.left;
                rcPage.right -= b.right;
            } else {
                rcPage.bottom = rcPage.top + W;
                nExtra = rcPage.Width() + m_nSpacing;
                rcPage.OffsetRect(m_nSpacing, 0);
                rcPage.top += b.top;
                rcPage.bottom -= b.bottom;
            }
        }
        CRect rcCaption(0, 0, p->m_sizeCaption.cx, p->m_sizeCaption.cy);
        CRect rcItem;
        if (!bHorizontal) {
            rcCaption.right = W;
            rcCaption.left += m_nCaptionMarginFirst;
            rcCaption.right -= m_nCaptionMarginSecond;
            rcCaption.OffsetRect(0, pos);
            // Copied for its extent along the axis; across, the item takes the full width,
            // including the margins beside the caption.
            rcItem = rcCaption;
            rcItem.left = rcClient.left;
            rcItem.right = nFarAcross;
            rcCaption.left += b.left;
            rcCaption.right -= b.right;
        } else {
            rcCaption.bottom = W;
            rcCaption.top += m_nCaptionMarginSecond;
            rcCaption.bottom -= m_nCaptionMarginFirst;
            rcCaption.OffsetRect(pos, 0);
            rcItem = rcCaption;
            rcItem.top = rcClient.top;
            rcItem.bottom = nFarAcross;
            rcCaption.top += b.top;
            rcCaption.bottom -= b.bottom;
        }
        if (p->IsExpanded()) {
            if (!bHorizontal) {
                rcPage.OffsetRect(0, rcCaption.bottom);
                rcItem.bottom = rcPage.bottom + b.bottom;
            } else {
                rcPage.OffsetRect(rcCaption.right, 0);
                rcItem.right = rcPage.right + b.right;
            }
            // If several pages are open, the last visible one becomes the fill page.
            if (bFill && (m_nState & stateAnimating) == 0)
                pFillPage = p;
        } else {
            // Parks a closed page's rectangle above and left of the client: 200 by 100 ends up at
            // -201 to -1 and -101 to -1, where no point can hit it.
            rcPage.OffsetRect(-1 - rcPage.right, -1 - rcPage.bottom);
        }
        p->m_rcCaption = rcCaption;
        p->m_rcItem = rcItem;
        p->m_rcPage = rcPage;
        // A closed page also leaves the far border as a gap before the next one.
        pos += nCaptionExtent + nExtra + (bHorizontal ? b.right : b.bottom);
        pPrev = p;
    }

    const int nClientAlong = bHorizontal ? rcClient.Width() : rcClient.Height();
    if (!bFill) {
        // Pages 500 long in a client of 300 give a range of 200. An old position beyond it, left
        // from longer pages, is pulled back.
        m_nScrollRange = std::max(0, pos - nClientAlong);
        if (m_nScrollPos > m_nScrollRange)
            m_nScrollPos = m_nScrollRange;
        if (m_nScrollPos < 0)
            m_nScrollPos = 0;
    }
    if (m_pEnsureVisiblePage != NULL) {
        CRect rc = m_pEnsureVisiblePage->m_rcItem;
        const int nNear = bHorizontal ? rcClient.left : rcClient.top;
        const int nFar = bHorizontal ? rcClient.right : rcClient.bottom;
        int nItemNear = (bHorizontal ? rc.left : rc.top) - m_nScrollPos;
        int nItemFar = (bHorizontal ? rc.right : rc.bottom) - m_nScrollPos;
        // The far edge is brought in first and the near edge after it, so a page longer than the
        // client shows its start. In a client of 300 an item from 250 to 650 first asks for
        // position 350 and then goes back to 250.
        if (nItemFar > nFar) {
            const int nExcess = nItemFar - nFar;
            m_nScrollPos += nExcess;
            nItemNear -= nExcess;
        }
        if (nItemNear < nNear)
            m_nScrollPos -= nNear - nItemNear;
        // The range is 0 in fill mode, so that a request has no effect there.
        m_nScrollPos = std::max(0, std::min(m_nScrollPos, m_nScrollRange));
        m_pEnsureVisiblePage = NULL;
    }
    // The pages behind the fill page are pushed to the far edge, and the fill page takes the space
    // left. In a client of 300, two closed captions of 20 with gaps of 1 move to 280 and 259, and
    // the fill page's item ends at 258.
    if (bFill && GetPageCount() > 0 && pFillPage != NULL) {
        m_nScrollPos = m_nScrollRange = 0;
        int nEdge = bHorizontal ? rcClient.right : rcClient.bottom;
        const int nFillIndex = GetPageIndex(pFillPage);
        // Starts with the last page, because each one needs the edge left by the page behind it.
        for (int i = GetPageCount() - 1; i > nFillIndex; i--) {
            PAGE_ITEM_INFO* p = m_arrPages[i];
            if (!p->IsVisible())
                continue;
            const int nItemFar = bHorizontal ? p->m_rcItem.right : p->m_rcItem.bottom;
            const int nShift = nEdge - nItemFar;
            const int nExtent = bHorizontal ? p->m_rcItem.Width() : p->m_rcItem.Height();
            const CSize shift = bHorizontal ? CSize(nShift, 0) : CSize(0, nShift);
            p->m_rcCaption.OffsetRect(shift);
            p->m_rcItem.OffsetRect(shift);
            if (p->IsExpanded())
                p->m_rcPage.OffsetRect(shift);
            nEdge -= nExtent + (bHorizontal ? b.right : b.bottom);
        }
        const int nItemFar = bHorizontal ? pFillPage->m_rcItem.right : pFillPage->m_rcItem.bottom;
        // Negative when the pages need more room than the client has; the fill page then shrinks.
        const int nDelta = nEdge - nItemFar;
        if (bHorizontal) {
            pFillPage->m_rcItem.right += nDelta;
            pFillPage->m_rcPage.right += nDelta;
        } else {
            pFillPage->m_rcItem.bottom += nDelta;
            pFillPage->m_rcPage.bottom += nDelta;
        }
    }
    // From here on the rectangles are turned into client coordinates, so hit test and painting
    // need no offset of their own.
    const CSize scroll = bHorizontal ? CSize(-m_nScrollPos, 0) : CSize(0, -m_nScrollPos);
    struct Move {
        HWND hWnd;
        CRect rc;
    };
    std::vector<Move> toMove;
    for (int i = 0; i < GetPageCount(); i++) {
        PAGE_ITEM_INFO* p = m_arrPages[i];
        const HWND hWnd = p->GetSafeHwnd();
        if (!p->IsVisible()) {
            // Reads the style bit, because IsWindowVisible would also report a window as hidden
            // when just a parent is hidden.
            if (hWnd != NULL && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0)
                toHide.push_back(hWnd);
            continue;
        }
        p->m_rcCaption.OffsetRect(scroll);
        p->m_rcItem.OffsetRect(scroll);
        if (p->IsExpanded())
            p->m_rcPage.OffsetRect(scroll);
        // Dead handles are skipped: one would make the whole batch fail.
        if (hWnd == NULL)
            continue;
        const bool bVisible = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
        if (p->IsExpanded()) {
            CRect rcNow;
            ::GetWindowRect(hWnd, &rcNow);
            ScreenToClient(&rcNow);
            // Windows already shown in the right place are left out, which avoids needless moves
            // and repaints.
            if (!bVisible || rcNow != p->m_rcPage)
                toMove.push_back({hWnd, p->m_rcPage});
        } else if (bVisible) {
            toHide.push_back(hWnd);
        }
    }
    if (!toHide.empty() || !toMove.empty()) {
        HDWP hDwp = ::BeginDeferWindowPos((int)(toHide.size() + toMove.size()));
        // DeferWindowPos may return another handle, so the result replaces the old one. After NULL
        // the batch is lost: the remaining calls and EndDeferWindowPos are skipped.
        for (HWND hWnd : toHide)
            if (hDwp != NULL)
                hDwp = ::DeferWindowPos(hDwp, hWnd, NULL, 0, 0, 0, 0,
                                        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW
                                            | SWP_NOOWNERZORDER);
        for (const Move& m : toMove)
            if (hDwp != NULL)
                hDwp = ::DeferWindowPos(hDwp, m.hWnd, NULL, m.rc.left, m.rc.top, m.rc.Width(), m.rc.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
        if (hDwp != NULL)
            ::EndDeferWindowPos(hDwp);
    }
    // Cleared after the windows have moved, since moving them sends messages that could ask for a
    // layout again.
    m_nState &= ~stateInLayout;
}

// ---- hit test ----

void CExtPageContainerWnd::HitTest(HIT_TEST_INFO& hti) const
{
    hti.m_nIndex = -1;
    hti.m_pPage = NULL;
    hti.m_dwFlags = 0;
    // The result stays empty for a hidden container and for points outside the client.
    if (!IsLive() || (GetStyle() & WS_VISIBLE) == 0)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty() || !rcClient.PtInRect(hti.m_pt))
        return;
    const DWORD dwStyle = GetContainerStyle();
    // Tested before the pages and reported without a page index.
    if (!IsFillMode() && (dwStyle & (pcsScrollArea | pcsScrollBar)) != 0 && !m_rcScrollArea.IsRectEmpty()
        && m_rcScrollArea.PtInRect(hti.m_pt)) {
        hti.m_dwFlags = hitScrollArea;
        return;
    }
    const bool bHorizontal = IsHorizontal();
    const CRect& b = m_rcPageBorders;
    for (int i = 0; i < GetPageCount(); i++) {
        PAGE_ITEM_INFO* p = m_arrPages[i];
        if (!p->IsVisible() || !p->m_rcItem.PtInRect(hti.m_pt))
            continue;
        hti.m_nIndex = i;
        hti.m_pPage = p;
        // Without a more exact match below, the caption as a whole stays the result.
        if (p->m_rcCaption.PtInRect(hti.m_pt)) {
            hti.m_dwFlags = hitCaption;
            CRect rc = p->m_rcCaption;
            // Together with the next step this leaves 4 pixels at each end of the text line and 2
            // across it, the room OnMeasurePageCaption adds.
            rc.DeflateRect(2, 2);
            if (bHorizontal)
                rc.DeflateRect(0, 2);
            else
                rc.DeflateRect(2, 0);
            if ((dwStyle & pcsExpandGlyphs) != 0) {
                const PaintGlyph* pGlyph = OnQueryExpandGlyph(p, p->IsExpanded());
                const CSize size = pGlyph != NULL ? CSize(pGlyph->GetSize()) : CSize(0, 0);
                if (size.cx > 0 && size.cy > 0) {
                    CRect rcMark;
                    if (!bHorizontal) {
                        // In a rectangle from 4, 2 to 96, 18 a mark of 9 by 9 lies at 4, 5 to 13,
                        // 14, and the content continues at 15.
                        rcMark.SetRect(rc.left, rc.top + (rc.Height() - size.cy) / 2, rc.left + size.cx, 0);
                        rcMark.bottom = rcMark.top + size.cy;
                        rc.left = rcMark.right + 2;
                    } else {
                        // An upright caption is filled from the bottom upwards, so the mark sits
                        // at the lower end and the icon above it.
                        rcMark.SetRect(rc.left + (rc.Width() - size.cx) / 2, rc.bottom - size.cy, 0, rc.bottom);
                        rcMark.right = rcMark.left + size.cx;
                        rc.bottom = rcMark.top - 2;
                    }
                    if (rcMark.PtInRect(hti.m_pt)) {
                        hti.m_dwFlags = hitCaptionGlyph;
                        return;
                    }
                }
            }
            const CExtCmdIcon& icon = p->GetIcon();
            const CSize sizeIcon = icon.IsEmpty() ? CSize(0, 0) : icon.GetSize();
            // Placed in what the mark has left, so the mark must be taken off the rectangle first.
            if (sizeIcon.cx > 0 && sizeIcon.cy > 0) {
                CRect rcIcon;
                if (!bHorizontal)
                    rcIcon.SetRect(rc.left, rc.top + (rc.Height() - sizeIcon.cy) / 2, rc.left + sizeIcon.cx,
                                   rc.top + (rc.Height() - sizeIcon.cy) / 2 + sizeIcon.cy);
                else
                    rcIcon.SetRect(rc.left + (rc.Width() - sizeIcon.cx) / 2, rc.bottom - sizeIcon.cy,
                                   rc.left + (rc.Width() - sizeIcon.cx) / 2 + sizeIcon.cx, rc.bottom);
                if (rcIcon.PtInRect(hti.m_pt))
                    hti.m_dwFlags = hitCaptionIcon;
            }
            return;
        }
        // A closed item is as long as its caption, so just the margins beside the caption can get
        // here. Both margins are reported as the same border.
        if (!p->IsExpanded()) {
            hti.m_dwFlags = bHorizontal ? hitBorderLeft : hitBorderTop;
            return;
        }
        const CRect& ri = p->m_rcItem;
        const CPoint& pt = hti.m_pt;
        if (!bHorizontal) {
            // The border reaches down as far as the caption, so the margins beside the caption
            // count as top border. A caption of 20 with borders of 6 gives 20.
            const int nTop = std::max<int>(p->m_rcCaption.Height(), b.top);
            if (nTop > 0 && pt.y < ri.top + nTop) {
                hti.m_dwFlags = hitBorderTop;
                return;
            }
            if (b.left > 0 && pt.x < ri.left + b.left) {
                hti.m_dwFlags = hitBorderLeft;
                return;
            }
        } else {
            const int nLeft = std::max<int>(p->m_rcCaption.Width(), b.left);
            if (nLeft > 0 && pt.x < ri.left + nLeft) {
                hti.m_dwFlags = hitBorderLeft;
                return;
            }
            if (b.top > 0 && pt.y < ri.top + b.top) {
                hti.m_dwFlags = hitBorderTop;
                return;
            }
        }
        if (b.right > 0 && pt.x >= ri.right - b.right) {
            hti.m_dwFlags = hitBorderRight;
            return;
        }
        if (b.bottom > 0 && pt.y >= ri.bottom - b.bottom) {
            hti.m_dwFlags = hitBorderBottom;
            return;
        }
        // Also covers the spacing between caption and page window, for which there is no flag of
        // its own.
        hti.m_dwFlags = hitPageWindow;
        return;
    }
}

// ---- painting ----

CExtCmdIcon* CExtPageContainerWnd::OnQueryPageIcon(const PAGE_ITEM_INFO* pPage) const
{
    // GetIcon returns a changeable reference, hence the cast.
    return const_cast<CExtCmdIcon*>(&pPage->m_icon);
}

LPCTSTR CExtPageContainerWnd::OnQueryPageText(const PAGE_ITEM_INFO* pPage) const { return pPage->m_strText; }

void CExtPageContainerWnd::OnSetPageText(PAGE_ITEM_INFO* pPage, CString& strTextMember, LPCTSTR lpszNewText)
{
    (void)pPage;
    strTextMember = lpszNewText != NULL ? lpszNewText : L"";
    // The text decides the caption size, so the layout is marked dirty; nothing is repainted at
    // once.
    UpdateContainer(false);
}

// Gives pointers to the paint manager's fonts, which the caller must neither delete nor keep
// beyond its life. The upright font follows the direction set by pcsTextOtherWay.
CFont* CExtPageContainerWnd::OnQueryPageFont(const PAGE_ITEM_INFO* pPage, bool bVertical) const
{
    (void)pPage;
    CExtPaintManager* pPM = const_cast<CExtPageContainerWnd*>(this)->GetPaintManager();
    if (pPM == NULL)
        return NULL;
    if (!bVertical)
        return &pPM->m_FontNormal;
    return (GetContainerStyle() & pcsTextOtherWay) != 0 ? &pPM->m_FontNormalVert270 : &pPM->m_FontNormalVert90;
}

const PaintGlyph* CExtPageContainerWnd::OnQueryExpandGlyph(const PAGE_ITEM_INFO* pPage, bool bExpanded) const
{
    (void)pPage;
    // The mark shows what a click would do: minus for an open page, plus for a closed one. This
    // default does not return NULL, but the callers allow an override to.
    return &ExtCaptionGlyph(bExpanded ? kMinusGlyph : kPlusGlyph);
}

void CExtPageContainerWnd::OnPaintBackground(CDC& dc, const CRect& rc)
{
    // Here and in the painting methods below, nothing is drawn without a paint manager.
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintPageContainerBackground(dc, rc, this, 0);
}

void CExtPageContainerWnd::OnPaintPageFrame(CDC& dc, PAGE_ITEM_INFO* pPage, const CRect& rcItem,
                                            const CRect& rcCaption, const CRect& rcPage)
{
    (void)rcItem;
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintPageContainerCaption(dc, pPage, rcPage, rcCaption, this, 0);
}

void CExtPageContainerWnd::OnPaintPageExtra(CDC& dc, PAGE_ITEM_INFO* pPage, const CRect& rcItem,
                                            const CRect& rcCaption, const CRect& rcPage)
{
    (void)pPage, (void)rcCaption, (void)rcPage;
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintPageContainerExtra(dc, rcItem, this, 0);
}

void CExtPageContainerWnd::OnPaintPageCaptionBackground(CDC& dc, PAGE_ITEM_INFO* pPage, const CRect& rcCaption)
{
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintPageContainerItemImage(dc, pPage, rcCaption, this, 0);
}

void CExtPageContainerWnd::OnPaintPageCaption(CDC& dc, PAGE_ITEM_INFO* pPage, const CRect& rcCaption)
{
    // A copy, so that rcCaption stays as it is whatever happens to the rectangle passed on.
    CRect rc = rcCaption;
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintPageContainerItem(dc, pPage, &rc, this, 0);
}

void CExtPageContainerWnd::OnPaintScrollAreaBackground(CDC& dc, const CRect& rcScrollArea, int nPos, int nRange)
{
    (void)nPos, (void)nRange;
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintPageContainerItemFrame(dc, rcScrollArea, this, 0);
}

// Position and range are in pixels; a range of 0 means that all pages fit.
void CExtPageContainerWnd::OnPaintScrollAreaThumb(CDC& dc, const CRect& rcScrollArea, int nPos, int nRange)
{
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintPageContainerScrollBar(dc, rcScrollArea, nPos, nRange, this, 0);
}

void CExtPageContainerWnd::OnPaintEntire(CDC& dc, const CRect& rcClip)
{
    if (!dc.RectVisible(&rcClip))
        return;
    OnPaintBackground(dc, rcClip);
    for (int i = 0; i < GetPageCount(); i++) {
        PAGE_ITEM_INFO* p = m_arrPages[i];
        if (!p->IsVisible() || p->m_rcItem.IsRectEmpty() || !dc.RectVisible(&p->m_rcItem))
            continue;
        // The order matters: the frame lies at the bottom, then the extra part and the caption
        // background, and the caption's content comes last so that nothing covers it.
        OnPaintPageFrame(dc, p, p->m_rcItem, p->m_rcCaption, p->m_rcPage);
        OnPaintPageExtra(dc, p, p->m_rcItem, p->m_rcCaption, p->m_rcPage);
        OnPaintPageCaptionBackground(dc, p, p->m_rcCaption);
        OnPaintPageCaption(dc, p, p->m_rcCaption);
    }
    // The rectangle is also set when a real scroll bar is used; the bar is then a child window,
    // which PaintContainer has cut out.
    if (!m_rcScrollArea.IsRectEmpty()) {
        OnPaintScrollAreaBackground(dc, m_rcScrollArea, m_nScrollPos, m_nScrollRange);
        OnPaintScrollAreaThumb(dc, m_rcScrollArea, m_nScrollPos, m_nScrollRange);
    }
}

void CExtPageContainerWnd::PaintContainer(CDC& dc, const CRect& rcPaint)
{
    // Carries out a layout that was put off. It must come before the child windows are cut out
    // below, because it moves them.
    RecalcLayout();
    const int nSaved = dc.SaveDC();
    // The page windows paint themselves: the background never covers them.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if ((::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        CRect rc;
        ::GetWindowRect(hChild, &rc);
        ScreenToClient(&rc);
        dc.ExcludeClipRect(&rc);
    }
    {
        // The inner block ends dcMem before RestoreDC, while the clipping that spares the child
        // windows is still in force.
        CExtMemoryDC dcMem(&dc, &rcPaint, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        OnPaintEntire(dcMem, rcPaint);
    }
    dc.RestoreDC(nSaved);
}

void CExtPageContainerWnd::OnPaint()
{
    // Needed for an empty client too, since it validates the update region.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.IsRectEmpty())
        PaintContainer(dc, rcClient);
}

// ---- scrolling ----

void CExtPageContainerWnd::ScrollBy(int nDelta, bool bUpdateNow)
{
    int nPos = m_nScrollPos + nDelta;
    // With a range of 200 and a position of 180, a step of 50 ends at 200. A step that changes
    // nothing returns below without a repaint.
    if (nPos > m_nScrollRange)
        nPos = m_nScrollRange;
    if (nPos < 0)
        nPos = 0;
    if (nPos == m_nScrollPos)
        return;
    m_nScrollPos = nPos;
    // Called here because UpdateContainer leaves the bar alone when bUpdateNow is false.
    UpdateScrollBar();
    UpdateContainer(bUpdateNow);
}

void CExtPageContainerWnd::UpdateScrollBar()
{
    // The guard stops calls that come back in while the bar is being created or moved. Each way
    // out after it is set must clear it again.
    if (!IsLive() || m_bScrollBarGuard || g_pInitializingContainer == this)
        return;
    const bool bWanted = !IsFillMode() && (GetContainerStyle() & pcsScrollBar) != 0;
    // Just the bar's window goes; the object is kept and gets a new window when the bar is wanted
    // again.
    if (!bWanted) {
        if (m_pScrollBar != NULL && m_pScrollBar->m_hWnd != NULL)
            m_pScrollBar->DestroyWindow();
        return;
    }
    m_bScrollBarGuard = true;
    const bool bHorizontal = IsHorizontal();
    const DWORD dwOrientation = bHorizontal ? SBS_HORZ : SBS_VERT;
    // The orientation is fixed at creation, so a bar of the other kind is destroyed and made anew.
    // SBS_HORZ is 0, so comparing the one bit is enough.
    if (m_pScrollBar != NULL && m_pScrollBar->m_hWnd != NULL && (m_pScrollBar->GetStyle() & SBS_VERT) != dwOrientation)
        m_pScrollBar->DestroyWindow();
    if (m_pScrollBar == NULL)
        m_pScrollBar = new CExtScrollBar;
    if (m_pScrollBar->m_hWnd == NULL) {
        m_pScrollBar->m_bAlwaysNotify = true;
        if (!m_pScrollBar->Create(dwOrientation | WS_CHILD | WS_VISIBLE, m_rcScrollArea, this, kScrollBarId)) {
            m_bScrollBarGuard = false;
            return;
        }
    } else {
        CRect rc;
        m_pScrollBar->GetWindowRect(&rc);
        ScreenToClient(&rc);
        if (rc != m_rcScrollArea)
            m_pScrollBar->MoveWindow(&m_rcScrollArea, TRUE);
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nPage = bHorizontal ? rcClient.Width() : rcClient.Height();
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // Windows lets a bar reach nMax - nPage + 1. A range of 200 and a page of 300 give nMax 499
    // and so 200 as the last position, equal to the range.
    si.nMax = m_nScrollRange - 1 + nPage;
    si.nPage = (UINT)nPage;
    si.nPos = m_nScrollPos;
    m_pScrollBar->SetScrollInfo(&si, TRUE);
    // With nothing to scroll the bar stays in its place but is disabled, in line with
    // SIF_DISABLENOSCROLL.
    m_pScrollBar->EnableWindow(m_nScrollRange > 0);
    m_bScrollBarGuard = false;
}
