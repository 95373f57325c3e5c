// The toolkit dock bar's window (class, messages, painting) and its bar
// array: docking at a point, docking as a row at an edge, removal with
// placeholders, and the hand-over of all bars when the dock bar goes.
#include "ExtDockBar.h"

#include <windowsx.h>

#include "../controls/ExtMemoryDC.h"
#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"
#include "AfxWinConst.h"
#include "ExtChildClip.h"
#include "ExtControlBar.h"
#include "ExtCustomize.h"
#include "ExtDockBarEntry.h"
#include "ExtDynControlBar.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtWindowPrinting.h"

// Keeps control bars in rows on one side of a frame or in a floating mini frame. The shared state
// is m_arrBars: a null closes a row, index 0 holds the leading null, and other entries are bar
// pointers or bare control ids kept as placeholders, so an entry must pass IsBarEntry before it is
// used as an object. Docking enters the bar here, makes it a child window and takes it out of its
// old dock bar. RemoveControlBar clears the bar's m_pDockBar, so the new owner is set after the
// removal. On destruction DetachAllBars hands the bars to their dock site, with m_bLockedLayout
// holding back nested layout and collapsing.
IMPLEMENT_DYNCREATE(CExtDockBar, CDockBar)
IMPLEMENT_DYNCREATE(CExtDockOuterBar, CExtDockBar)

namespace {
const wchar_t kDockBarClassName[] = L"DaraVUD-DockBar";
const UINT kHideNoChange = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

// A toolkit bar that keeps its place as a placeholder when it leaves.
bool UsesFixedDocking(CControlBar* pBar)
{
    // A bar that is not a CExtControlBar counts as fixed docking too, so it can also leave a
    // placeholder.
    CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
    return pExtBar == NULL || pExtBar->IsFixedDockStyle();
}
} // namespace

// A toolkit bar that never shares its row (a menu bar).
static bool IsFullRowEntry(void* pEntry)
{
    // Nulls and placeholder ids are not objects, so they must be ruled out before the cast below.
    if (!IsBarEntry(pEntry))
        return false;
    CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, (CObject*)(CControlBar*)pEntry);
    return pExtBar != NULL && pExtBar->IsFixedDockStyle() && pExtBar->IsFullRowBar();
}

CExtDockBar::CExtDockBar(UINT nCircleNo)
    : CDockBar(FALSE), m_pDockBarOuter(NULL), m_pDockBarInner(NULL), m_rcLastInvisiblePreCalc(0, 0, 0, 0),
      m_nCircleNo(nCircleNo), m_bLockedLayout(false), m_bInNestedLayout(false), m_pWndAutoHideArea(NULL)
{
    // The object deletes itself after its window is destroyed, so it must be allocated with new
    // and not be used after that.
    m_bAutoDelete = TRUE;
    RegisterDockBarClass();
    AttachToPaintManager();
}

CExtDockBar::~CExtDockBar() { DetachFromPaintManager(); }

bool CExtDockBar::RegisterDockBarClass()
{
    WNDCLASSW wc = {};
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The constructor and PreCreateWindow both call this, so a class that is already registered
    // counts as success.
    if (::GetClassInfoW(hInst, kDockBarClassName, &wc))
        return true;
    wc = WNDCLASSW{};
    // Without CS_DBLCLKS the window would never receive WM_LBUTTONDBLCLK, which CExtDockOuterBar
    // uses to start customization.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = kDockBarClassName;
    return AfxRegisterClass(&wc) != FALSE;
}

BOOL CExtDockBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // Calls the CWnd version directly, past those of CDockBar and CControlBar. The class name is
    // set afterwards, so it replaces whatever the base put there.
    if (!RegisterDockBarClass() || !CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kDockBarClassName;
    return TRUE;
}

BOOL CExtDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CDockBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    // Collapsed to the parent's edge of its side until the first layout.
    CRect rect;
    pParentWnd->GetClientRect(&rect);
    switch (nID) {
    case AFX_IDW_DOCKBAR_TOP: rect.bottom = rect.top; break;
    case AFX_IDW_DOCKBAR_BOTTOM: rect.top = rect.bottom; break;
    case AFX_IDW_DOCKBAR_LEFT: rect.right = rect.left; break;
    case AFX_IDW_DOCKBAR_RIGHT: rect.left = rect.right; break;
    default: break;
    }
    MoveWindow(&rect, FALSE);
    const DWORD dwRtl = WS_EX_LAYOUTRTL | WS_EX_RTLREADING;
    // Child windows can inherit a mirrored layout from their parent. It is taken off here so that
    // client x coordinates run from left to right, as the docking rectangles expect.
    if (GetExStyle() & dwRtl)
        ModifyStyleEx(dwRtl, 0, SWP_FRAMECHANGED);
    return TRUE;
}

// The bars are moved out while all windows still exist. The WM_DESTROY handler detaches again for
// the case where the parent's destruction takes this window down without a call to this method; a
// second pass finds no bars left.
BOOL CExtDockBar::DestroyWindow()
{
    DetachAllBars();
    return CControlBar::DestroyWindow();
}

// The dock site wins over the parent frame. For a dock bar inside a mini frame the two can differ.
CFrameWnd* CExtDockBar::GetDockFrame() const
{
    if (m_pDockSite != NULL)
        return m_pDockSite;
    return GetParentFrame();
}

// Needs exactly one alignment bit: CBRS_ALIGN_TOP gives AFX_IDW_DOCKBAR_TOP, while no bit or
// several together give 0.
UINT CExtDockBar::DockBarIdOfStyle(DWORD dwStyle)
{
    switch (dwStyle & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP: return AFX_IDW_DOCKBAR_TOP;
    case CBRS_ALIGN_BOTTOM: return AFX_IDW_DOCKBAR_BOTTOM;
    case CBRS_ALIGN_LEFT: return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT: return AFX_IDW_DOCKBAR_RIGHT;
    default: return 0;
    }
}

// ---- window procedure ----

void CExtDockBar::UnlinkFromRings()
{
    // A neighbour's pointer is cleared only if it still leads back here, so a ring that has been
    // relinked stays intact. The two neighbours are not joined to each other. Both pointers end as
    // NULL, which makes the second call from WM_NCDESTROY harmless.
    if (m_pDockBarInner != NULL && m_pDockBarInner->m_pDockBarOuter == this)
        m_pDockBarInner->m_pDockBarOuter = NULL;
    if (m_pDockBarOuter != NULL && m_pDockBarOuter->m_pDockBarInner == this)
        m_pDockBarOuter->m_pDockBarInner = NULL;
    m_pDockBarInner = m_pDockBarOuter = NULL;
}

LRESULT CExtDockBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_CREATE:
        EnableToolTips(TRUE);
        break;
    case WM_DESTROY:
        // WM_DESTROY reaches a parent before its children are destroyed, so this is the last
        // moment at which the bars can be moved to another parent and survive.
        DetachAllBars();
        UnlinkFromRings();
        break;
    case WM_NCDESTROY:
        UnlinkFromRings();
        break;
    case WM_CANCELMODE: {
        const LRESULT lResult = CDockBar::WindowProc(nMsg, wParam, lParam);
        CFrameWnd* pFrame = GetDockFrame();
        if (pFrame == NULL || !pFrame->m_bHelpMode)
            CExtPopupMenuWnd::CloseTrackedMenus();
        CWnd::CancelToolTips(FALSE);
        return lResult;
    }
    case WM_CONTEXTMENU:
        OnContextMenu(CWnd::FromHandle((HWND)wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    // DoPaint fills the whole client area through a memory DC; erasing first would only cause
    // flicker.
    case WM_ERASEBKGND:
        return TRUE;
    // Returning 0 leaves the proposed rectangle unchanged, so the client area covers the whole
    // window and there is no frame to paint.
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        return 0;
    case WM_SIZEPARENT:
        return OnSizeParent(wParam, lParam);
    case WM_IDLEUPDATECMDUI:
        return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        if (pDC == NULL)
            return 1;
        if (lParam & (PRF_CLIENT | PRF_ERASEBKGND)) {
            CRect rcWnd, rcClient;
            GetWindowRect(&rcWnd);
            GetClientRect(&rcClient);
            ClientToScreen(&rcClient);
            const CPoint ptOffset = rcClient.TopLeft() - rcWnd.TopLeft();
            // The painting excludes the bars from the clip and may move the
            // origin: the caller's DC gets both back, so the bars printed
            // next (or by the caller) are not clipped away.
            const int nSaved = ::SaveDC(pDC->m_hDC);
            // When the caller prints the non-client area too, its DC starts at the window corner,
            // so the client painting is shifted. With the window at x 100 and the client area at x
            // 102, the origin moves right by 2.
            if ((lParam & PRF_NONCLIENT) && (ptOffset.x != 0 || ptOffset.y != 0))
                ::OffsetViewportOrgEx(pDC->m_hDC, ptOffset.x, ptOffset.y, NULL);
            DoPaint(pDC);
            ::RestoreDC(pDC->m_hDC, nSaved);
        }
        if (lParam & PRF_CHILDREN)
            PrintChildWindows(m_hWnd, nMsg, pDC->m_hDC, (DWORD)lParam, true);
        return 1;
    }
    default:
        break;
    }
    return CDockBar::WindowProc(nMsg, wParam, lParam);
}

LRESULT CExtDockOuterBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED:
        return CWnd::WindowProc(nMsg, wParam, lParam);
    case WM_LBUTTONDBLCLK: {
        // With a customize site, a double click on free dock bar space
        // starts customization at once.
        if (CExtControlBar::IsInHelpMode(this))
            return 0;
        CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(m_hWnd);
        if (pSite == NULL)
            break;
        // If customization is already running, the double click is swallowed without effect.
        if (!pSite->IsCustomizeMode())
            pSite->DoCustomize(false);
        return 0;
    }
    default:
        break;
    }
    return CExtDockBar::WindowProc(nMsg, wParam, lParam);
}

// ---- painting ----

void CExtDockBar::PaintInto(CDC& dc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM != NULL)
        pPM->PaintDockBarClientArea(dc, rcClient, this);
    else
        dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
}

void CExtDockBar::DoPaint(CDC* pDC)
{
    if (pDC == NULL)
        return;
    // The docked bars are child windows that paint themselves; without the exclusion the
    // background would be copied over them.
    ExcludeChildWindowsFromClip(pDC->m_hDC, m_hWnd);
    CRect rcClient;
    GetClientRect(&rcClient);
    CExtMemoryDC dc(pDC, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    // If the memory DC could not be set up, the painting goes straight to the target DC.
    PaintInto(dc.GetSafeHdc() != NULL ? (CDC&)dc : *pDC);
}

void CExtDockBar::DrawBorders(CDC* pDC, CRect& rect)
{
    CExtPaintManager* pPM = GetPaintManager();
    if (pDC == NULL || pPM == NULL)
        return;
    CExtPaintManager::ControlBarSeparatorPaintData data(this, 0, m_dwStyle, rect);
    pPM->PaintControlBarSeparator(*pDC, data);
}

// ---- the array ----

void CExtDockBar::CloseEmptyRowAt(int nPos)
{
    // Call it with the index just removed. In null, A, null, B, null, removing B at 3 leaves nulls
    // at 2 and 3; the one at 3 goes and null, A, null remains. Index 0 is never removed, so the
    // leading null stays.
    if (nPos > 0 && nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == NULL && m_arrBars[nPos] == NULL)
        m_arrBars.RemoveAt(nPos);
}

// A placeholder counts as content, so a dock bar that holds nothing but placeholders is not empty.
bool CExtDockBar::IsEmpty() const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (m_arrBars[i] != NULL)
            return false;
    return true;
}

void CExtDockBar::ApplyDockedStyle(CControlBar* pBar)
{
    // The side and the floating state come from this dock bar, not from the bar's previous place;
    // its other style bits are kept.
    DWORD dwBarStyle = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    dwBarStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
    if (m_bFloating)
        dwBarStyle |= CBRS_FLOATING;
    pBar->SetBarStyle(dwBarStyle);
}

void CExtDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect, bool bMoveNow, bool bLeaveContainers)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    // A bar already docked here is left alone if no rectangle is given or if it would not move.
    if (pBar->m_pDockBar == this && (lpRect == NULL || rcBar == CRect(*lpRect)))
        return;

    if (m_bFloating && (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI))
        m_dwStyle |= CBRS_FLOAT_MULTI;
    m_dwStyle &= ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
    m_dwStyle |= pBar->GetBarStyle() & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
    // A floating dock bar that can hold several bars takes its caption text from the bar docked
    // last.
    if (m_dwStyle & CBRS_FLOAT_MULTI) {
        CString strText;
        pBar->GetWindowText(strText);
        SetWindowText(strText);
    }
    ApplyDockedStyle(pBar);

    CDockBar* pOldDockBar = pBar->m_pDockBar;
    bool bHidden = false;
    // A visible bar that changes dock bars is hidden during the move, so it does not flash in
    // between. bHidden makes sure that only a bar hidden here is shown again below.
    if (pOldDockBar != NULL && pOldDockBar != this && (pBar->GetStyle() & WS_VISIBLE)) {
        pBar->SetWindowPos(NULL, 0, 0, 0, 0, kHideNoChange | SWP_HIDEWINDOW);
        bHidden = true;
    }

    int nPos = -1;
    if (lpRect != NULL) {
        CRect rect(*lpRect);
        ScreenToClient(&rect);
        const CPoint ptMid(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
        nPos = Insert(pBar, rect, ptMid);
        // The left neighbour may be a bar that does not share its row. With null, M, null and nPos
        // 2, a null goes in at 2 and the new bar at 3, giving null, M, null, bar, null.
        if (nPos > 0 && IsFullRowEntry(m_arrBars[nPos - 1])) {
            m_arrBars.InsertAt(nPos, (void*)NULL);
            nPos++;
        }
        m_arrBars.InsertAt(nPos, pBar);
        // The same for the right neighbour: null, bar, M, null becomes null, bar, null, M, null.
        if (nPos + 1 < m_arrBars.GetSize() && IsFullRowEntry(m_arrBars[nPos + 1]))
            m_arrBars.InsertAt(nPos + 1, (void*)NULL);
        pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    } else {
        // The array already ends with a null, so the bar opens a new last row. From null, A, null
        // it becomes null, A, null, bar, null; the size is 5 and nPos is 3.
        m_arrBars.Add(pBar);
        m_arrBars.Add(NULL);
        nPos = (int)m_arrBars.GetSize() - 2;
        pBar->SetWindowPos(NULL, -afxData.cxBorder2, -afxData.cyBorder2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

    if (pBar->GetParent() != this) {
        CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
        CFrameWnd* pBarFrame = pBar->GetParentFrame();
        if (pExtBar != NULL && pExtBar->IsFixedMode() && pBarFrame != NULL && pBarFrame != pBar->m_pDockSite &&
            pBarFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
            // The mini frame goes first and the pending paints are dispatched at once, so the area
            // it covered is redrawn before the bar changes parent.
            pBarFrame->ShowWindow(SW_HIDE);
            MSG msg;
            while (::PeekMessageW(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
                ::DispatchMessageW(&msg);
        }
        pBar->SetParent(this);
    }

    // The array now holds the bar twice. Excluding nPos keeps the new entry: moving A behind B
    // gives null, A, B, A, null with nPos 3, and the entry at 1 is the one removed.
    if (pOldDockBar == this) {
        RemoveControlBar(pBar, nPos, 0, true);
    } else if (pOldDockBar != NULL) {
        // Only a move from a docked place to a floating one leaves a placeholder, which marks
        // where the bar can return to.
        const int nPlaceHolder = (m_bFloating && !pOldDockBar->m_bFloating) ? 1 : 0;
        CExtDockBar* pOldExt = DYNAMIC_DOWNCAST(CExtDockBar, pOldDockBar);
        if (pOldExt != NULL) {
            pOldExt->RemoveControlBar(pBar, -1, nPlaceHolder, false);
            if (!pOldExt->m_bFloating && !bLeaveContainers && !m_bLockedLayout)
                pOldExt->CollapseContainers();
        } else {
            pOldDockBar->CDockBar::RemoveControlBar(pBar, -1, nPlaceHolder);
        }
    }
    // Must follow the removal above, because RemoveControlBar sets this pointer to NULL when the
    // bar leaves and re-enters the same dock bar.
    pBar->m_pDockBar = this;

    if (bHidden)
        pBar->SetWindowPos(NULL, 0, 0, 0, 0, kHideNoChange | SWP_SHOWWINDOW);
    else if (bMoveNow && lpRect != NULL) {
        CRect rect(*lpRect);
        ScreenToClient(&rect);
        pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
    // A bar that is docked again no longer needs its reserved place, on this dock bar or on
    // another one of the frame. A floating bar keeps it.
    if (!m_bFloating)
        RemovePlaceHolder(pBar, true);

    // A full-row bar gets a row of its own.
    if (IsFullRowEntry(pBar)) {
        // The position is looked up again because the removals above can have shifted the entries.
        // Placeholders count as neighbours in the tests below.
        nPos = FindBar(pBar);
        if (nPos > 0) {
            const bool bBefore = m_arrBars[nPos - 1] != NULL;
            const bool bAfter = nPos + 1 < m_arrBars.GetSize() && m_arrBars[nPos + 1] != NULL;
            if (bBefore && bAfter) {
                // With neighbours on both sides the bar moves to a row before theirs, so that they
                // stay together. From null, A, M, B, null with nPos 2, nRowStart becomes 1 and the
                // result is null, M, null, A, B, null.
                int nRowStart = nPos;
                while (nRowStart > 0 && m_arrBars[nRowStart - 1] != NULL)
                    nRowStart--;
                m_arrBars.RemoveAt(nPos);
                m_arrBars.InsertAt(nRowStart, pBar);
                m_arrBars.InsertAt(nRowStart + 1, (void*)NULL);
            } else if (bAfter) {
                m_arrBars.InsertAt(nPos + 1, (void*)NULL);
            } else if (bBefore) {
                m_arrBars.InsertAt(nPos, (void*)NULL);
            }
        }
    }
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout();
}

// nAddPlaceHolder is 1 to leave the bar's id in its place, 0 to also drop a placeholder it has,
// and -1 to leave placeholders alone. nPosExclude is an index to skip in the search, or -1 for
// none.
BOOL CExtDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder, bool bDelayRecalcLayout)
{
    if (pBar == NULL)
        return FALSE;
    if (!UsesFixedDocking(pBar))
        nAddPlaceHolder = 0;
    const int nPos = FindBar(pBar, nPosExclude);
    if (nPos > 0) {
        const UINT nID = pBar->GetSafeHwnd() != NULL ? (UINT)(WORD)::GetDlgCtrlID(pBar->m_hWnd) : 0;
        // An id of 0 cannot be a placeholder, since it would read as the null that ends a row.
        if (nAddPlaceHolder == 1 && nID != 0) {
            void* pPlaceHolder = (void*)(UINT_PTR)nID;
            m_arrBars[nPos] = pPlaceHolder;
            for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
                // An id is kept once per dock bar. If it already stands elsewhere in the array,
                // the older placeholder stays and this entry is removed.
                if (i != nPos && m_arrBars[i] == pPlaceHolder) {
                    m_arrBars.RemoveAt(nPos);
                    CloseEmptyRowAt(nPos);
                    break;
                }
            }
        } else {
            m_arrBars.RemoveAt(nPos);
            CloseEmptyRowAt(nPos);
            if (nAddPlaceHolder != -1)
                RemovePlaceHolder(pBar, true);
        }
    }
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = NULL;
    // FALSE does not mean that nothing happened: the entry is already out of the array and
    // m_pDockBar is cleared.
    if (pBar->m_pDockContext == NULL)
        return FALSE;
    if (!m_bFloating || GetDockedVisibleCount() > 0) {
        if (bDelayRecalcLayout) {
            CFrameWnd* pFrame = GetDockingFrame();
            if (pFrame != NULL)
                pFrame->DelayRecalcLayout();
        }
        return TRUE;
    }
    CFrameWnd* pMiniFrame = GetParentFrame();
    if (pMiniFrame != NULL) {
        // A mini frame with no visible bar is hidden while hidden bars remain in it, and destroyed
        // once none is left. Destroying it takes this dock bar down as well, so members must not
        // be used after that.
        if (GetDockedCount() > 0)
            pMiniFrame->ShowWindow(SW_HIDE);
        else
            pMiniFrame->DestroyWindow();
    }
    return TRUE;
}

void CExtDockBar::RemovePlaceHolder(CControlBar* pBar, bool bSearchFrame, bool* pbRemoved)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    RemovePlaceHolder((UINT)(WORD)::GetDlgCtrlID(pBar->m_hWnd), bSearchFrame, pbRemoved);
}

void CExtDockBar::RemovePlaceHolder(UINT nID, bool bSearchFrame, bool* pbRemoved)
{
    if (nID == 0)
        return;
    void* pPlaceHolder = (void*)(UINT_PTR)nID;
    // FindBar only compares pointer values, so the id can be passed as a bar without being
    // dereferenced.
    const int nPos = FindBar((CControlBar*)pPlaceHolder);
    if (nPos > 0) {
        m_arrBars.RemoveAt(nPos);
        CloseEmptyRowAt(nPos);
        if (pbRemoved != NULL)
            *pbRemoved = true;
        return;
    }
    if (!bSearchFrame)
        return;
    CFrameWnd* pFrame = GetDockFrame();
    if (pFrame == NULL)
        return;
    // The search ends at the first dock bar that had the id, so one call removes one placeholder
    // at most. pbRemoved is only ever set to true, so the caller must start it as false.
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
        CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pBar);
        if (pDockBar == NULL || pDockBar == this)
            continue;
        bool bRemoved = false;
        pDockBar->RemovePlaceHolder(nID, false, &bRemoved);
        if (bRemoved) {
            if (pbRemoved != NULL)
                *pbRemoved = true;
            return;
        }
    }
}

void CExtDockBar::RemoveAllPlaceHolders(bool bSearchFrame)
{
    CArray<UINT, UINT> arrIds;
    // The ids are collected first because each removal shifts the entries behind it and can also
    // close a row.
    for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++)
        if (IsPlaceHolder(m_arrBars[i]))
            arrIds.Add((UINT)(UINT_PTR)m_arrBars[i]);
    for (INT_PTR i = 0; i < arrIds.GetSize(); i++)
        RemovePlaceHolder(arrIds[i], bSearchFrame);
}

void CExtDockBar::DockControlBarAtEdge(CControlBar* pBar, bool bInner)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    const UINT nID = (UINT)GetDlgCtrlID();
    // Rows are counted from the left or top, so at the right and bottom sides the first row is the
    // one nearest the middle of the frame.
    const bool bAtFront = bInner && (nID == AFX_IDW_DOCKBAR_RIGHT || nID == AFX_IDW_DOCKBAR_BOTTOM);
    auto insertAtFront = [this, pBar]() {
        // The bar becomes a row of its own in front. From null, A, null it goes to null, bar, A,
        // null and then null, bar, null, A, null; an empty dock bar ends as null, bar, null.
        m_arrBars.InsertAt(1, pBar);
        if (!(m_arrBars.GetSize() > 2 && m_arrBars[2] == NULL))
            m_arrBars.InsertAt(2, (void*)NULL);
    };
    if (pBar->m_pDockBar == this) {
        const int nPos = FindBar(pBar);
        if (nPos == 1)
            return;
        if (nPos > 0) {
            m_arrBars.RemoveAt(nPos);
            CloseEmptyRowAt(nPos);
        }
        if (bAtFront) {
            insertAtFront();
        } else {
            // A new last row: the bar goes before the closing null.
            m_arrBars.Add(pBar);
            m_arrBars.Add(NULL);
        }
    } else {
        pBar->SetWindowPos(NULL, 0, 0, 0, 0, kHideNoChange | SWP_HIDEWINDOW);
        pBar->SetParent(this);
        ApplyDockedStyle(pBar);
        if (pBar->GetStyle() & WS_VISIBLE)
            pBar->SetWindowPos(NULL, 0, 0, 0, 0, kHideNoChange | SWP_HIDEWINDOW);
        CDockBar* pOldDockBar = pBar->m_pDockBar;
        if (pOldDockBar != NULL) {
            CExtDockBar* pOldExt = DYNAMIC_DOWNCAST(CExtDockBar, pOldDockBar);
            if (pOldDockBar->m_bFloating || pOldExt == NULL) {
                pOldDockBar->CDockBar::RemoveControlBar(pBar, -1, 0);
            } else {
                pOldExt->RemoveControlBar(pBar, -1, 0, true);
                pOldExt->CollapseContainers();
            }
        }
        if (bAtFront) {
            insertAtFront();
        } else {
            // Joins the last existing row; an empty dock bar gets null, bar, null.
            m_arrBars.Add(NULL);
            // With null, A, null the added null makes nInsert 3. The bar goes in there, the null
            // at 2 that separated it from A is removed, and null, A, bar, null is left. In an
            // empty dock bar nInsert is 1, and the test keeps the leading null at 0.
            const INT_PTR nInsert = m_arrBars.GetSize() - 1;
            m_arrBars.InsertAt(nInsert, pBar);
            if (nInsert - 1 > 0 && m_arrBars[nInsert - 1] == NULL)
                m_arrBars.RemoveAt(nInsert - 1);
        }
        pBar->m_pDockBar = this;
        // MFC uses this id to choose the side when a floating bar is docked again by a double
        // click.
        if (pBar->m_pDockContext != NULL)
            pBar->m_pDockContext->m_uMRUDockID = nID;
        // The bar ends up visible even if it was hidden before the call, unlike in DockControlBar.
        pBar->SetWindowPos(NULL, 0, 0, 0, 0, kHideNoChange | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    }
    if (!m_bLockedLayout)
        RemoveEmptyRings(GetDockFrame());
}

void CExtDockBar::DetachAllBars()
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    m_bLockedLayout = true;
    // Runs backwards so that removals do not disturb the indexes still to come, and stops short of
    // the first and last entries. From null, A, null, B, null only two nulls remain.
    for (INT_PTR i = m_arrBars.GetSize() - 2; i >= 1; i--) {
        void* pEntry = m_arrBars[i];
        if (IsBarEntry(pEntry)) {
            CControlBar* pBar = (CControlBar*)pEntry;
            if (pBar->m_pDockBar == this)
                pBar->m_pDockBar = NULL;
            // A child window is destroyed with its parent, so a bar must become a child of its
            // dock site to outlive this one. Bars already there are not touched.
            CFrameWnd* pSite = pBar->m_pDockSite;
            if (pSite != NULL && pSite->GetSafeHwnd() != NULL && pBar->GetSafeHwnd() != NULL &&
                ::GetParent(pBar->m_hWnd) != pSite->m_hWnd)
                pBar->SetParent(pSite);
        }
        m_arrBars.RemoveAt(i);
    }
    m_bLockedLayout = false;
}

// The container bars docked here: visible, resizable and not of fixed
// docking; their inner dock bars.
static void CollectNestedDockBars(CDockBar* pDockBar, CArray<HWND, HWND>& arrInner)
{
    for (INT_PTR i = 1; i < pDockBar->m_arrBars.GetSize(); i++) {
        void* pEntry = pDockBar->m_arrBars[i];
        if (!IsBarEntry(pEntry))
            continue;
        CExtDynControlBar* pContainer = DYNAMIC_DOWNCAST(CExtDynControlBar, (CObject*)(CControlBar*)pEntry);
        // Visibility is not tested here; RecalcNestedLayout checks it for itself.
        if (pContainer == NULL || pContainer->GetSafeHwnd() == NULL || pContainer->IsFixedMode() ||
            pContainer->IsFixedDockStyle())
            continue;
        CExtDockDynBar* pInner = pContainer->GetInnerDockBar();
        if (pInner != NULL && pInner->GetSafeHwnd() != NULL)
            arrInner.Add(pInner->m_hWnd);
    }
}

void CExtDockBar::RecalcNestedLayout()
{
    // m_bInNestedLayout stops a layout that is triggered from within this one from starting over.
    if (m_bLockedLayout || m_bInNestedLayout || GetSafeHwnd() == NULL)
        return;
    m_bInNestedLayout = true;
    CArray<HWND, HWND> arrInner;
    CollectNestedDockBars(this, arrInner);
    for (INT_PTR i = 0; i < arrInner.GetSize(); i++) {
        // The handle is resolved anew at each step; if its dock bar has gone in the meantime, the
        // lookup gives NULL and the entry is skipped.
        CExtDockBar* pInner = DYNAMIC_DOWNCAST(CExtDockBar, CWnd::FromHandlePermanent(arrInner[i]));
        CWnd* pContainer = pInner != NULL ? pInner->GetParent() : NULL;
        if (pInner != NULL && pContainer != NULL && pContainer->IsWindowVisible())
            pInner->RecalcNestedLayout();
    }
    if (::IsWindow(m_hWnd))
        m_bInNestedLayout = false;
}

void CExtDockBar::CollapseContainers()
{
    if (m_bLockedLayout || GetSafeHwnd() == NULL)
        return;
    // Handles: a container that dissolves destroys its inner dock bar.
    CArray<HWND, HWND> arrInner;
    CollectNestedDockBars(this, arrInner);
    for (INT_PTR i = 0; i < arrInner.GetSize(); i++) {
        CExtDockBar* pInner = DYNAMIC_DOWNCAST(CExtDockBar, CWnd::FromHandlePermanent(arrInner[i]));
        if (pInner != NULL)
            pInner->CollapseContainers();
    }
}
