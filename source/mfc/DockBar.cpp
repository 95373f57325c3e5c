// CDockBar: rows of docked bars, their placeholders, docking into a row and
// leaving it, and the row layout.
#include "AfxDockBar.h"
#include "AfxFrameWnd.h"
#include "AfxDC.h"
#include "AfxWndClass.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

namespace {
const UINT kNoChange = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

// A placeholder is the bar's control id, cut to 16 bits and stored in a pointer slot. No window or
// an id of 0 gives NULL, which in the array means a row break, so callers test for it before
// storing or searching.
void* PlaceHolderOf(CControlBar* pBar)
{
    const UINT nID = pBar->m_hWnd != NULL ? (UINT)(WORD)::GetDlgCtrlID(pBar->m_hWnd) : 0;
    return (void*)(UINT_PTR)nID;
}
}  // namespace

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating), m_bLayoutQuery(FALSE), m_rectLayout(0, 0, 0, 0)
{
    // Slot 0 holds a row break from the start, and NULL entries separate the rows: NULL, A, B,
    // NULL, C, NULL is two rows. Bars therefore sit at position 1 or higher, and the code below
    // treats a found position of 0 or less as absent.
    m_arrBars.Add(NULL);
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CDockBar::~CDockBar()
{
    // Bars that outlive this dock bar no longer name it.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        CControlBar* pBar = GetDockedControlBar((int)i);
        if (pBar != NULL && pBar->m_pDockBar == this)
            pBar->m_pDockBar = NULL;
    }
    m_arrBars.RemoveAll();
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    if (!AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG)) {
        PostNcDestroy();
        return FALSE;
    }
    // The window never places itself: only the frame's layout moves it.
    dwStyle &= ~CBRS_ALL;
    dwStyle |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    return CWnd::CreateEx(0, AFX_WNDCONTROLBAR_CLASS, NULL, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// ---- the array ----

CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    if (nPos < 0 || nPos >= m_arrBars.GetSize())
        return NULL;
    void* pEntry = m_arrBars[nPos];
    return pEntry == NULL || IsPlaceHolder(pEntry) ? NULL : (CControlBar*)pEntry;
}

int CDockBar::GetDockedCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (GetDockedControlBar((int)i) != NULL)
            nCount++;
    return nCount;
}

int CDockBar::GetDockedVisibleCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        CControlBar* pBar = GetDockedControlBar((int)i);
        if (pBar != NULL && pBar->IsVisible())
            nCount++;
    }
    return nCount;
}

// Compares raw slots without following pBar, so a placeholder value cast to a bar pointer can be
// looked up too. nPosExclude skips one slot, needed while a moving bar stands in the array twice.
int CDockBar::FindBar(CControlBar* pBar, int nPosExclude)
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (i != nPosExclude && m_arrBars[i] == (void*)pBar)
            return (int)i;
    return -1;
}

void CDockBar::ShowAll(BOOL bShow)
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        CControlBar* pBar = GetDockedControlBar((int)i);
        if (pBar == NULL)
            continue;
        CFrameWnd* pFrame = pBar->GetDockingFrame();
        if (pFrame != NULL)
            pFrame->ShowControlBar(pBar, bShow, TRUE);
    }
}

// Called after a removal at nPos, when the next entry has moved into that slot. Two breaks side by
// side mean the row is empty: NULL, A, NULL without A is NULL, NULL, and the one at position 1
// goes.
void CDockBar::CloseEmptyRow(int nPos)
{
    if (nPos > 0 && nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == NULL && m_arrBars[nPos] == NULL)
        m_arrBars.RemoveAt(nPos);
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar)
{
    void* pPlaceHolder = PlaceHolderOf(pBar);
    if (pPlaceHolder == NULL)
        return;
    int nPos = FindBar((CControlBar*)pPlaceHolder);
    if (nPos > 0) {
        m_arrBars.RemoveAt(nPos);
        CloseEmptyRow(nPos);
    }
}

// nAddPlaceHolder picks what stays behind: 1 puts the placeholder in the bar's slot, 0 removes the
// bar and its placeholder, -1 removes the bar and leaves an existing placeholder alone. FALSE
// means the bar was not found or has no dock context.
BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder)
{
    int nPos = FindBar(pBar, nPosExclude);
    if (nPos <= 0)
        return FALSE;
    void* pPlaceHolder = PlaceHolderOf(pBar);
    if (nAddPlaceHolder == 1 && pPlaceHolder != NULL) {
        m_arrBars[nPos] = pPlaceHolder;
        // One placeholder per id: a second one goes again.
        for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++) {
            if (i != nPos && m_arrBars[i] == pPlaceHolder) {
                m_arrBars.RemoveAt(nPos);
                CloseEmptyRow(nPos);
                break;
            }
        }
    } else {
        m_arrBars.RemoveAt(nPos);
        CloseEmptyRow(nPos);
        if (nAddPlaceHolder != -1)
            RemovePlaceHolder(pBar);
    }
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = NULL;

    // Shutting down: the bar is going, nothing else to do.
    if (pBar->m_pDockContext == NULL)
        return FALSE;
    // A floating dock bar without visible bars has no use for its mini frame: if hidden bars
    // remain the frame is merely hidden, with no bars at all it is destroyed.
    if (m_bFloating && GetDockedVisibleCount() == 0) {
        // This object may be gone after the frame's DestroyWindow.
        CFrameWnd* pMiniFrame = GetParentFrame();
        if (pMiniFrame != NULL) {
            if (GetDockedCount() == 0)
                pMiniFrame->DestroyWindow();
            else
                pMiniFrame->ShowWindow(SW_HIDE);
        }
        return TRUE;
    }
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout();
    return TRUE;
}

// Finds the slot for a bar dropped at rect and returns it; the caller puts the bar in. Rows are
// walked by their summed depth until ptMid lies before a row's far edge; within the row the bar
// goes after the last one that starts before it. May add a break for a new row.
int CDockBar::Insert(CControlBar*, CRect rect, CPoint ptMid)
{
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    int nPosInsertAfter = 0;
    int nRowDepth = 0;
    int nTotalDepth = 0;
    for (int nPos = 0; nPos < m_arrBars.GetSize(); nPos++) {
        CControlBar* pBarDocked = GetDockedControlBar(nPos);
        if (pBarDocked != NULL && pBarDocked->m_hWnd != NULL && pBarDocked->IsVisible()) {
            CRect rectBar;
            pBarDocked->GetWindowRect(&rectBar);
            ScreenToClient(&rectBar);
            nRowDepth = std::max(nRowDepth, bHorz ? (int)rectBar.Height() : (int)rectBar.Width() - 1);
            if (bHorz ? rect.left > rectBar.left : rect.top > rectBar.top)
                nPosInsertAfter = nPos;
        } else if (m_arrBars[nPos] == NULL) {
            // A row ends here.
            nTotalDepth += nRowDepth - afxData.cyBorder2;
            nRowDepth = 0;
            if ((bHorz ? ptMid.y : ptMid.x) < nTotalDepth) {
                // At the opening break the midpoint lies before the first row. An extra break
                // makes a new one: NULL, A, NULL becomes NULL, NULL, A, NULL, and the bar goes in
                // at 1.
                if (nPos == 0)
                    m_arrBars.InsertAt(nPosInsertAfter + 1, (void*)NULL);
                return nPosInsertAfter + 1;
            }
            nPosInsertAfter = nPos;
        }
    }
    // Below every row: a new last row.
    m_arrBars.InsertAt(nPosInsertAfter + 1, (void*)NULL);
    return nPosInsertAfter + 1;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pBar->m_pDockBar == this && (lpRect == NULL || rectBar == CRect(*lpRect)))
        return;

    if (m_bFloating && (pBar->m_dwStyle & CBRS_FLOAT_MULTI))
        m_dwStyle |= CBRS_FLOAT_MULTI;
    m_dwStyle &= ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
    m_dwStyle |= pBar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);

    // The bar takes its side from this dock bar, so alignment and floating bits are cleared before
    // the new ones go in.
    DWORD dwBarStyle = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    dwBarStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
    if (m_bFloating)
        dwBarStyle |= CBRS_FLOATING;
    pBar->SetBarStyle(dwBarStyle);

    // Hidden while it moves.
    const BOOL bShow = (pBar->GetStyle() & WS_VISIBLE) != 0;
    if (bShow)
        pBar->SetWindowPos(NULL, 0, 0, 0, 0, kNoChange | SWP_HIDEWINDOW);

    // Back to its placeholder in this dock bar when it left one here; else
    // where the rectangle points, else a new last row.
    int nPos = -1;
    void* pPlaceHolder = PlaceHolderOf(pBar);
    int nPlaceHolder = pPlaceHolder != NULL ? FindBar((CControlBar*)pPlaceHolder) : -1;
    if (nPlaceHolder > 0 && pBar->m_pDockBar != this) {
        nPos = nPlaceHolder;
        m_arrBars[nPos] = pBar;
    }
    if (lpRect != NULL) {
        CRect rect(*lpRect);
        ScreenToClient(&rect);
        if (nPos < 0) {
            nPos = Insert(pBar, rect, rect.CenterPoint());
            m_arrBars.InsertAt(nPos, pBar);
        }
        pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    } else {
        if (nPos < 0) {
            // The bar and a closing break: from NULL, A, NULL (size 3) the array grows to 5 and
            // the bar is at 5 - 2 = 3.
            m_arrBars.Add(pBar);
            m_arrBars.Add(NULL);
            nPos = (int)m_arrBars.GetSize() - 2;
        }
        pBar->SetWindowPos(NULL, -afxData.cxBorder2, -afxData.cyBorder2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

    if (pBar->GetParent() != this)
        pBar->SetParent(this);

    // The old slot goes after the new one is filled. Within this dock bar the array now names the
    // bar twice, and nPos protects the new entry. From another dock bar, the removal may destroy
    // that one's mini frame, so the window must have changed parent by now. RemoveControlBar also
    // clears m_pDockBar, which is why it is set afterwards.
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    if (pOldDockBar == this) {
        RemoveControlBar(pBar, nPos);
    } else if (pOldDockBar != NULL) {
        // Leaving a docked place for a floating one keeps the place.
        pOldDockBar->RemoveControlBar(pBar, -1, (m_bFloating && !pOldDockBar->m_bFloating) ? 1 : 0);
    }
    pBar->m_pDockBar = this;
    if (pBar->m_pDockContext != NULL && !m_bFloating)
        pBar->m_pDockContext->m_uMRUDockID = (UINT)GetDlgCtrlID();

    if (bShow)
        pBar->SetWindowPos(NULL, 0, 0, 0, 0, kNoChange | SWP_SHOWWINDOW);
    if (!m_bFloating)
        RemovePlaceHolder(pBar);
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout();
}

// ---- layout ----

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize sizeFixed = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CSize sizeMax;
    // OnSizeParent supplies the space during a layout pass; otherwise the frame's client area
    // limits the rows.
    if (!m_rectLayout.IsRectEmpty()) {
        sizeMax = m_rectLayout.Size();
    } else {
        CRect rectFrame(0, 0, 0, 0);
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL)
            pFrame->GetClientRect(&rectFrame);
        sizeMax = rectFrame.Size();
    }

    AFX_SIZEPARENTPARAMS layout = {};
    layout.hDWP = m_bLayoutQuery ? NULL : ::BeginDeferWindowPos((int)m_arrBars.GetSize());
    // Positions start one border outside, and each bar and row steps back by a border, so that
    // neighbouring edges overlap.
    CPoint pt(-afxData.cxBorder2, -afxData.cyBorder2);
    int nRowDepth = 0;
    BOOL bWrapped = FALSE;
    for (int nPos = 0; nPos < m_arrBars.GetSize(); nPos++) {
        CControlBar* pBar = GetDockedControlBar(nPos);
        if (pBar != NULL && pBar->m_hWnd != NULL) {
            if (pBar->IsVisible()) {
                const CSize sizeBar = pBar->CalcDynamicLayout(-1, AfxBarLayoutMode(pBar->m_dwStyle, FALSE));
                CRect rect(pt, sizeBar);
                CRect rectBar;
                pBar->GetWindowRect(&rectBar);
                ScreenToClient(&rectBar);
                // A reference into rect: after each OffsetRect below, rLead is the shifted start.
                LONG& rLead = bHorz ? rect.left : rect.top;
                const LONG nLeadBar = bHorz ? rectBar.left : rectBar.top;
                const LONG nMax = bHorz ? sizeMax.cx : sizeMax.cy;
                const int nBorder = bHorz ? afxData.cxBorder2 : afxData.cyBorder2;
                const LONG nLength = bHorz ? rect.Width() : rect.Height();
                // A docked bar keeps a place further along its row.
                if (!m_bFloating && nLeadBar > rLead)
                    bHorz ? rect.OffsetRect(nLeadBar - rLead, 0) : rect.OffsetRect(0, nLeadBar - rLead);
                // Running off the end: pulled back as far as the row allows.
                if (!m_bFloating && rLead + nLength > nMax) {
                    // With a maximum of 500, a border of 2 and a bar 200 long at 400, the start
                    // becomes 500 - 198 = 302, unless the bars before it already reach further.
                    LONG nLead = std::max(nMax - (nLength - nBorder), bHorz ? pt.x : pt.y);
                    bHorz ? rect.OffsetRect(nLead - rLead, 0) : rect.OffsetRect(0, nLead - rLead);
                }
                if (bWrapped) {
                    bWrapped = FALSE;
                    LONG nLead = -nBorder;
                    bHorz ? rect.OffsetRect(nLead - rLead, 0) : rect.OffsetRect(0, nLead - rLead);
                } else if (rLead >= nMax - nBorder && nPos > 0 && m_arrBars[nPos - 1] != NULL) {
                    // Starts beyond the end: the bar wraps to a new row.
                    m_arrBars.InsertAt(nPos, (void*)NULL);
                    // The new break now holds this slot and the bar is one further on. Clearing
                    // pBar lets the row end below handle the break; the next turn meets the bar
                    // again and, through bWrapped, sets it at the row's start. The break stays in
                    // the array, even after a query.
                    bWrapped = TRUE;
                    pBar = NULL;
                }
                if (!bWrapped) {
                    if (rect != rectBar) {
                        // Remembered in this dock bar's client coordinates, for ToggleDocking to
                        // return to.
                        if (!m_bLayoutQuery && !(pBar->m_dwStyle & CBRS_FLOATING) && pBar->m_pDockContext != NULL)
                            pBar->m_pDockContext->m_rectMRUDockPos = rect;
                        AfxRepositionWindow(&layout, pBar->m_hWnd, &rect);
                    }
                    if (bHorz) {
                        pt.x = rect.left + sizeBar.cx - nBorder;
                        nRowDepth = std::max(nRowDepth, (int)sizeBar.cy);
                    } else {
                        pt.y = rect.top + sizeBar.cy - nBorder;
                        nRowDepth = std::max(nRowDepth, (int)sizeBar.cx);
                    }
                    if (!m_bLayoutQuery && !(pBar->m_dwStyle & CBRS_FLOATING) && pBar->m_pDockContext != NULL)
                        pBar->m_pDockContext->m_uMRUDockID = (UINT)GetDlgCtrlID();
                }
            }
            if (pBar != NULL)
                pBar->RecalcDelayShow(&layout);
        }
        // Rows without a visible bar have depth 0 and take no space, nor does the opening break.
        if (pBar == NULL && m_arrBars[nPos] == NULL && nRowDepth != 0) {
            // The row ends: the next starts below (or beside) it.
            if (bHorz) {
                // Two rows 26 and 24 deep with a border of 2: pt.y goes from -2 to 22, then to 44.
                pt.y += nRowDepth - afxData.cyBorder2;
                sizeFixed.cx = std::max(sizeFixed.cx, pt.x);
                sizeFixed.cy = std::max(sizeFixed.cy, pt.y);
                pt.x = -afxData.cxBorder2;
            } else {
                pt.x += nRowDepth - afxData.cxBorder2;
                sizeFixed.cx = std::max(sizeFixed.cx, pt.x);
                sizeFixed.cy = std::max(sizeFixed.cy, pt.y);
                pt.y = -afxData.cyBorder2;
            }
            nRowDepth = 0;
        }
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);

    // The dock bar's own borders.
    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, bHorz);
    // Insetting an empty rectangle leaves left above right, so left minus right is the total
    // border: insets of 1 and 1 give 1 - (-1) = 2. A stretched direction is left out, and a size
    // of 0 stays 0.
    if ((!bStretch || !bHorz) && sizeFixed.cx != 0)
        sizeFixed.cx += rectInside.left - rectInside.right;
    if ((!bStretch || bHorz) && sizeFixed.cy != 0)
        sizeFixed.cy += rectInside.top - rectInside.bottom;
    return sizeFixed;
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    // Both members feed CalcFixedLayout for the length of the base call. They are put back so that
    // a call outside this pass falls back to the frame's client area.
    const BOOL bLayoutQuery = m_bLayoutQuery;
    const CRect rectLayout = m_rectLayout;
    m_bLayoutQuery = lpLayout->hDWP == NULL;
    m_rectLayout = lpLayout->rect;
    LRESULT lResult = CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = bLayoutQuery;
    m_rectLayout = rectLayout;
    return lResult;
}

void CDockBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}
