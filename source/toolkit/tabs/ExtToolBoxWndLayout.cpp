// The tool box window: creation, the classic and group-mode layouts, item
// rectangles, hit testing and measuring.
#include "ExtToolBoxWnd.h"
#include "ExtPaintManager.h"
#include "ExtTabsWindowClass.h"

#include <algorithm>
#include <vector>

typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;

namespace {

const wchar_t kToolBoxClass[] = L"DaraVUD-ToolBoxWnd";

// Runs from the constructor, PreCreateWindow and Create, so it has to report success on repeated
// calls too. CS_GLOBALCLASS makes the class usable by other modules of the process.
bool RegisterToolBoxClass()
{
    return RegisterToolkitWindowClass(kToolBoxClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS,
                                      ::LoadCursorW(NULL, IDC_ARROW));
}

} // namespace

IMPLEMENT_DYNCREATE(CExtToolBoxWnd, CExtScrollWnd)

CExtToolBoxWnd::CExtToolBoxWnd() : CExtAnimationSite(true)
{
    // Registering here, with the result ignored, means the class name is already known when a
    // dialog that holds this object as a member creates its controls from a template.
    RegisterToolBoxClass();
    m_rcActiveContent.SetRectEmpty();
    m_rcLeavingContent.SetRectEmpty();
    m_rcUpButton.SetRectEmpty();
    m_rcDownButton.SetRectEmpty();
    m_rcLeavingUpButton.SetRectEmpty();
    m_rcLeavingDownButton.SetRectEmpty();
    m_pRoot = new Item(this);
    m_pRoot->m_dwState &= ~itemVisible;
}

CExtToolBoxWnd::~CExtToolBoxWnd()
{
    RemoveAnimationClients(0, -1, false);
    RemoveAllItems(false);
    delete m_pRoot;
    m_pRoot = NULL;
    m_rgnActive.DeleteObject();
    m_rgnLeaving.DeleteObject();
}

void CExtToolBoxWnd::PreSubclassWindow()
{
    CExtScrollWnd::PreSubclassWindow();
    // wndCreated is set only by Create. Without it the window was made elsewhere, for example as a
    // dialog control, so the low 16 bits of its window style are taken as the tool box style and
    // then cleared, leaving Windows no class-specific bits to interpret.
    if ((m_nWindowFlags & wndCreated) == 0) {
        const DWORD dwStyle = GetStyle();
        m_dwToolBoxStyle = dwStyle & 0xFFFF;
        ::SetWindowLongW(m_hWnd, GWL_STYLE, (LONG)(dwStyle & ~0xFFFFu));
    }
    if (!InitToolBox())
        AfxThrowMemoryException();
}

BOOL CExtToolBoxWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterToolBoxClass() || !CExtScrollWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call so that a class name chosen by the base cannot replace it.
    cs.lpszClass = kToolBoxClass;
    return TRUE;
}

BOOL CExtToolBoxWnd::Create(CWnd* pParentWnd, const RECT& rc, UINT nDlgCtrlID, DWORD dwWindowStyle,
                            DWORD dwToolBoxStyle, CCreateContext* pContext)
{
    if (!RegisterToolBoxClass())
        return FALSE;
    // The flag and the style must be stored before CWnd::Create, because MFC calls
    // PreSubclassWindow while the window is being created. Set later, the style passed in would be
    // overwritten with the low bits of the window style.
    m_nWindowFlags |= wndCreated;
    m_dwToolBoxStyle = dwToolBoxStyle;
    if (!CWnd::Create(kToolBoxClass, NULL, dwWindowStyle, rc, pParentWnd, nDlgCtrlID, pContext))
        return FALSE;
    return TRUE;
}

// Tolerates a second call: an existing tooltip or scroll bar is kept. The closing update only
// marks the layout as due, so nothing is measured until the first paint, hit test or redrawing
// update.
bool CExtToolBoxWnd::InitToolBox()
{
    EnableToolTips(TRUE);
    if (m_wndToolTip.GetSafeHwnd() == NULL && !m_wndToolTip.Create(this, 0))
        return false;
    m_wndToolTip.SendMessage(TTM_ACTIVATE, TRUE, 0);
    if (!CreateScrollBar())
        return false;
    UpdateToolBox(false, false);
    return true;
}

bool CExtToolBoxWnd::CreateScrollBar()
{
    if (m_wndScrollBar.GetSafeHwnd() != NULL)
        return true;
    m_wndScrollBar.m_nOrientationCode = 3;
    return m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, CRect(0, 0, 0, 0), this, 1)
           != FALSE;
}

// Hands out the child control for the vertical bar, so the scroll calls of CWnd act on it instead
// of on a built-in window scroll bar. The caller must not delete the result.
CScrollBar* CExtToolBoxWnd::GetScrollBarCtrl(int nBar) const
{
    if (nBar != SB_VERT || m_hWnd == NULL || m_wndScrollBar.GetSafeHwnd() == NULL)
        return NULL;
    return const_cast<CExtScrollBar*>(&m_wndScrollBar);
}

void CExtToolBoxWnd::PostNcDestroy()
{
    if (m_hWndEditor != NULL) {
        DestroyItemTextEditor(m_hWndEditor);
        m_hWndEditor = NULL;
    }
    if (m_wndContentExpand.GetSafeHwnd() != NULL)
        m_wndContentExpand.HideExpanded();
    CExtScrollWnd::PostNcDestroy();
}

CSize& CExtToolBoxWnd::GetTotalExtent(CSize& size)
{
    // A zero height outside the scroll bar variant of group mode leaves nothing to scroll.
    // m_nContentHeight is the full height without the scroll offset, and is only as fresh as the
    // last layout.
    size = CSize(0, IsGroupMode() && (m_dwToolBoxStyle & tbsGroupScrollBar) != 0 ? m_nContentHeight : 0);
    return size;
}

CSize& CExtToolBoxWnd::GetPageExtent(CSize& size, int)
{
    size = CSize(0, GetViewRectNow().Height());
    return size;
}

CSize& CExtToolBoxWnd::GetLineExtent(CSize& size, int)
{
    size = CSize(0, 16);
    return size;
}

CPoint& CExtToolBoxWnd::GetScrollOrigin(CPoint& pt)
{
    // The layout already holds the scroll position.
    pt = CPoint(0, 0);
    return pt;
}

CRect CExtToolBoxWnd::GetViewRectNow()
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd != NULL)
        GetViewRect(rc);
    return rc;
}

bool CExtToolBoxWnd::IsScrollBarShowing() const
{
    // Reads the bar's own WS_VISIBLE bit, so the answer does not depend on whether the tool box or
    // its parents are shown. The bar is created with that bit set and counts as showing until a
    // layout hides it.
    return m_wndScrollBar.GetSafeHwnd() != NULL && (m_wndScrollBar.GetStyle() & WS_VISIBLE) != 0;
}

void CExtToolBoxWnd::PaintContent(CDC& dc)
{
    // The layout must come first, since the rectangles and regions handed to PaintItems are its
    // results.
    if ((m_nWindowFlags & wndLayoutDue) != 0)
        CalcLayout(false, 0);
    PaintItems(dc, GetViewRectNow(), m_rcActiveContent, m_rgnActive, m_rcLeavingContent, m_rgnLeaving);
}

void CExtToolBoxWnd::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    if (m_pRoot != NULL)
        m_pRoot->OnPaintManagerChanged(pGlobalPM);
    CExtAnimationSite::OnPaintManagerChanged(pGlobalPM);
    CExtScrollWnd::OnPaintManagerChanged(pGlobalPM);
}

DWORD CExtToolBoxWnd::ModifyToolBoxStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    const DWORD dwOld = m_dwToolBoxStyle;
    // Removal wins when a bit is in both masks: old 0x1, add 0x6, remove 0x2 gives 0x5.
    m_dwToolBoxStyle = (dwOld | dwAdd) & ~dwRemove;
    UpdateToolBox(bRedraw, false);
    return dwOld;
}

void CExtToolBoxWnd::SetGroupScrollPos(int nPos, bool bRedraw)
{
    // Clamps against the maximum found by the last layout. LayoutClassicMode clamps again, so a
    // position that became too large when the content shrank is corrected there.
    m_nActiveScrollPos = nPos < 0 ? 0 : std::min(nPos, m_nActiveScrollMax);
    UpdateToolBox(bRedraw, false);
}

bool CExtToolBoxWnd::CanScrollGroup(bool bUp) const
{
    return bUp ? m_nActiveScrollPos > 0 : m_nActiveScrollPos < m_nActiveScrollMax;
}

bool CExtToolBoxWnd::CanScrollLeavingGroup(bool bUp) const
{
    return bUp ? m_nLeavingScrollPos > 0 : m_nLeavingScrollPos < m_nLeavingScrollMax;
}

// ---- update and layout ----

void CExtToolBoxWnd::UpdateToolBox(bool bRedraw, bool bEnsureVisible)
{
    // Marked before the early return, so a hidden window or a call without redraw still gets its
    // layout later from PaintContent or HitTest. Those pass false for bEnsureVisible, so that
    // request is lost when the layout is put off.
    m_nWindowFlags |= wndLayoutDue;
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || !bRedraw || (GetStyle() & WS_VISIBLE) == 0)
        return;
    if ((m_dwToolBoxStyle & tbsGroupScrollBar) != 0 && IsGroupMode())
        UpdateScrollBars();
    CalcLayout(bEnsureVisible, 0);
    Invalidate(TRUE);
}

// Does nothing unless a layout is due, which makes it cheap to call before using any geometry.
// m_bInLayout stops re-entry, as showing or hiding the scroll bar during a layout can send
// messages that lead back here.
void CExtToolBoxWnd::CalcLayout(bool bEnsureVisible, int nPass)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || (m_nWindowFlags & wndLayoutDue) == 0 || m_bInLayout)
        return;
    m_bInLayout = true;
    // Cleared before the work: a change reported during the layout sets the flag again, and it
    // stays set for the next paint or hit test.
    m_nWindowFlags &= ~wndLayoutDue;
    m_nTopCaptionsHeight = m_nBottomCaptionsHeight = m_nContentHeight = 0;
    m_nActiveContentHeight = m_nLeavingContentHeight = 0;
    m_nBottomCaptionsTop = 0;
    // Both layouts take the first group with itemActive while this is still NULL, so the reset is
    // needed to drop the earlier choice. The scroll positions are kept on purpose across layouts.
    m_pActiveGroup = NULL;
    m_pLeavingGroup = NULL;
    m_rcActiveContent.SetRectEmpty();
    m_rcLeavingContent.SetRectEmpty();
    m_rcUpButton.SetRectEmpty();
    m_rcDownButton.SetRectEmpty();
    m_rcLeavingUpButton.SetRectEmpty();
    m_rcLeavingDownButton.SetRectEmpty();
    // The region objects must be empty before LayoutClassicMode creates them again, since MFC
    // asserts when a handle is attached to an object that already owns one.
    m_rgnActive.DeleteObject();
    m_rgnLeaving.DeleteObject();
    if (IsGroupMode())
        LayoutGroupMode(bEnsureVisible, nPass);
    else
        LayoutClassicMode(bEnsureVisible);
    m_bInLayout = false;
}

// Stacks captions and the items of expanded groups in one column, with m_nContentHeight as the
// running pen position. Each caption and row is followed by a one pixel gap, and each expanded
// group adds one more pixel. nPass is 0 for a first run and 1 for a repeat, which limits the
// repeats.
void CExtToolBoxWnd::LayoutGroupMode(bool bEnsureVisible, int nPass)
{
    (void)nPass;
    const bool bBarStyle = (m_dwToolBoxStyle & tbsGroupScrollBar) != 0;
    // The bar has to be hidden before the view rectangle is read below, because the width for
    // wrapping comes from it.
    if (!bBarStyle && IsScrollBarShowing()) {
        m_wndScrollBar.ShowWindow(SW_HIDE);
        CRect rcIgnored;
        CalcViewRect(rcIgnored, true);
    }
    CRect rcView = GetViewRectNow();
    const int nWidth = rcView.Width();
    const bool bShowing = IsScrollBarShowing();
    // Scrolling is built into the stored tops: with the bar at 40, the first caption gets top -40.
    // That is why GetScrollOrigin reports zero; a second offset would move the items twice.
    // m_nContentHeight leaves y0 out, so the scroll range does not change with the position.
    const int y0 = bBarStyle && bShowing ? -GetBarScrollPos(SB_VERT) : 0;
    CClientDC dc(this);
    Item* pSelected = NULL;
    for (Item* pGroup = m_pRoot->GetRelatedItem(relFirstChild, 0, false); pGroup != NULL; pGroup = pGroup->m_pNext) {
        pGroup->m_nLeft = pGroup->m_nTop = 0;
        pGroup->m_dwState &= ~(itemOpenGroup | itemAfterOpenGroup);
        // Recorded before the visibility test, so a hidden group can be the active one here, while
        // LayoutClassicMode considers visible groups only.
        if ((pGroup->m_dwState & itemActive) != 0 && m_pActiveGroup == NULL)
            m_pActiveGroup = pGroup;
        if (!pGroup->IsItemVisible())
            continue;
        const CSize size = pGroup->Measure(dc);
        pGroup->m_nTop = y0 + m_nContentHeight;
        m_nContentHeight += size.cy + 1;
        if ((pGroup->m_dwState & itemExpanded) == 0)
            continue;
        const bool bList = (pGroup->m_dwState & itemListView) != 0;
        int x = 0, nRowHeight = 0, nInRow = 0;
        Item* pPrevVisible = NULL;
        for (Item* p = pGroup->m_pFirstChild; p != NULL; p = p->m_pNext) {
            p->m_nLeft = p->m_nTop = 0;
            p->m_dwState &= ~itemRowEnd;
            if (!p->IsItemVisible())
                continue;
            const CSize sizeItem = p->Measure(dc);
            if (bList) {
                p->m_nTop = y0 + m_nContentHeight;
                m_nContentHeight += sizeItem.cy + 1;
            } else {
                p->m_nLeft = x;
                // The nInRow test keeps an item wider than the view on a row of its own instead of
                // leaving an empty row above it.
                if (x + sizeItem.cx > nWidth && nInRow > 0) {
                    // Only a row that is followed by another gets its last visible item marked.
                    // The final row has no itemRowEnd, so code that walks a row must also stop at
                    // the end of the list.
                    if (pPrevVisible != NULL)
                        pPrevVisible->m_dwState |= itemRowEnd;
                    p->m_nLeft = 0;
                    m_nContentHeight += nRowHeight + 1;
                    p->m_nTop = y0 + m_nContentHeight;
                    x = sizeItem.cx;
                    nRowHeight = sizeItem.cy;
                    nInRow = 1;
                } else {
                    p->m_nTop = y0 + m_nContentHeight;
                    x += sizeItem.cx;
                    nRowHeight = std::max(nRowHeight, (int)sizeItem.cy);
                    nInRow++;
                }
            }
            pPrevVisible = p;
            if (bEnsureVisible && pGroup == m_pActiveGroup && (p->m_dwState & itemSelected) != 0)
                pSelected = p;
        }
        // Closes the last row of icons. For a list view nRowHeight is still 0, as each item has
        // already moved the height on.
        if (nRowHeight != 0)
            m_nContentHeight += nRowHeight + 1;
        m_nContentHeight += 1;
    }
    if (!bBarStyle)
        return;
    // The bar follows the content: when its showing changes, the width
    // changes, and the layout runs once more.
    const bool bWasShowing = IsScrollBarShowing();
    UpdateScrollBars();
    // One repeat at most: if the new width made the bar change again, an unlimited rerun could
    // switch it on and off forever.
    if (IsScrollBarShowing() != bWasShowing && nPass == 0) {
        if (!IsScrollBarShowing())
            SetBarScrollPos(SB_VERT, 0, false);
        // Both flags must be reset or the nested CalcLayout returns at once. m_bInLayout is then
        // set again, as the outer CalcLayout is still running. The return skips the code below
        // because the nested run has handled bEnsureVisible with the new positions.
        m_nWindowFlags |= wndLayoutDue;
        m_bInLayout = false;
        CalcLayout(bEnsureVisible, 1);
        m_bInLayout = true;
        return;
    }
    if (pSelected != NULL && IsScrollBarShowing()) {
        const CRect rcItem = GetItemRect(pSelected);
        const CRect rcNow = GetViewRectNow();
        const bool bAbove = rcItem.top < rcNow.top, bBelow = rcItem.bottom > rcNow.bottom;
        // An item that sticks out at both edges is taller than the view, so no scrolling would
        // show it whole and the position stays. Otherwise the overhang is added to the position:
        // view bottom 200, item bottom 250, position 30 gives 80.
        if (bAbove != bBelow) {
            const int nPos = GetBarScrollPos(SB_VERT);
            const int nNew = nPos + (bBelow ? rcItem.bottom - rcNow.bottom : 0) + (bAbove ? rcItem.top - rcNow.top : 0);
            if (nNew != nPos) {
                SetBarScrollPos(SB_VERT, nNew, true);
                // The tops contain the old scroll offset, so they must be computed again. Passing
                // false keeps the nested run from scrolling once more.
                m_nWindowFlags |= wndLayoutDue;
                m_bInLayout = false;
                CalcLayout(false, 1);
                m_bInLayout = true;
            }
        }
    }
}

// Lays out the items of one open group for classic mode and returns their height with gaps. The
// tops count from the start of the group's content; LayoutClassicMode moves them into place once
// the captions are fixed. For width 100 and three 40 by 20 icons, two fit, the second gets
// itemRowEnd, the third starts a row at top 21, and the result is 42.
int CExtToolBoxWnd::PlaceGroupRows(Item* pGroup, CDC& dc, int nWidth)
{
    int nHeight = 0;
    const bool bList = (pGroup->m_dwState & itemListView) != 0;
    int x = 0, nRowHeight = 0, nInRow = 0;
    Item* pPrevVisible = NULL;
    for (Item* p = pGroup->m_pFirstChild; p != NULL; p = p->m_pNext) {
        if (!p->IsItemVisible())
            continue;
        p->m_nLeft = p->m_nTop = 0;
        p->m_dwState &= ~itemRowEnd;
        const CSize size = p->Measure(dc);
        if (bList) {
            p->m_nTop = nHeight;
            nHeight += size.cy + 1;
            pPrevVisible = p;
            continue;
        }
        p->m_nLeft = x;
        if (x + size.cx > nWidth && nInRow > 0) {
            nHeight += nRowHeight + 1;
            if (pPrevVisible != NULL)
                pPrevVisible->m_dwState |= itemRowEnd;
            p->m_nLeft = 0;
            x = 0;
            nRowHeight = 0;
            nInRow = 0;
        }
        p->m_nTop = nHeight;
        x += size.cx;
        nRowHeight = std::max(nRowHeight, (int)size.cy);
        nInRow++;
        pPrevVisible = p;
    }
    if (nRowHeight != 0)
        nHeight += nRowHeight + 1;
    // These marks make GetItemRect shorten both captions, leaving room at the right for the scroll
    // buttons. During a switch this runs for the active and the leaving group, so two pairs can be
    // marked.
    pGroup->m_dwState |= itemOpenGroup;
    for (Item* p = pGroup->m_pNext; p != NULL; p = p->m_pNext)
        if (p->IsItemVisible()) {
            p->m_dwState |= itemAfterOpenGroup;
            break;
        }
    return nHeight;
}

// Works in a fixed order: measure the captions, lay out the open groups' rows, share out the free
// height, place the captions, move the items below them, then place buttons and adjust scrolling.
// While a switch runs, the active and leaving contents divide the height by m_nSwitchPercent.
// Relies on CalcLayout having cleared the group pointers and heights.
void CExtToolBoxWnd::LayoutClassicMode(bool bEnsureVisible)
{
    if (IsScrollBarShowing()) {
        m_wndScrollBar.ShowWindow(SW_HIDE);
        CRect rcIgnored;
        CalcViewRect(rcIgnored, true);
    }
    const CRect rcView = GetViewRectNow();
    const int H = rcView.Height(), W = rcView.Width();
    CClientDC dc(this);
    bool bLeavingAbove = false;
    std::vector<Item*> groups;
    for (Item* g = m_pRoot->m_pFirstChild; g != NULL; g = g->m_pNext) {
        if (!g->IsItemVisible())
            continue;
        groups.push_back(g);
        g->m_nLeft = g->m_nTop = 0;
        g->m_dwState &= ~(itemOpenGroup | itemAfterOpenGroup);
        const CSize size = g->Measure(dc);
        // The active group's own caption counts with the top stack; captions after it form the
        // bottom stack.
        if ((g->m_dwState & itemActive) != 0 && m_pActiveGroup == NULL) {
            m_pActiveGroup = g;
            m_nTopCaptionsHeight += size.cy + 1;
        } else if (m_pActiveGroup == NULL) {
            m_nTopCaptionsHeight += size.cy + 1;
        } else {
            m_nBottomCaptionsHeight += size.cy + 1;
        }
        if ((g->m_dwState & itemLeaving) != 0 && m_pLeavingGroup == NULL) {
            m_pLeavingGroup = g;
            // The active group has not been met yet, so the leaving one is above it. This decides
            // below which captions slide and in which direction.
            bLeavingAbove = m_pActiveGroup == NULL;
        }
    }
    if (m_pActiveGroup == NULL) {
        // No open group: every caption is stacked at the top.
        m_nTopCaptionsHeight += m_nBottomCaptionsHeight;
        m_nBottomCaptionsHeight = 0;
    }
    if (m_pActiveGroup != NULL)
        m_nActiveContentHeight = PlaceGroupRows(m_pActiveGroup, dc, W);
    // A group that is both active and leaving is treated as active only. Placing it twice would
    // also shift its items twice further down.
    if (m_pLeavingGroup != NULL && m_pLeavingGroup != m_pActiveGroup)
        m_nLeavingContentHeight = PlaceGroupRows(m_pLeavingGroup, dc, W);
    else
        m_pLeavingGroup = NULL;

    // The height of the selected item's row, which must fit.
    int S = 0;
    if (m_pActiveGroup != NULL) {
        if (Item* pSel = m_pActiveGroup->GetSelectedChild()) {
            if ((m_pActiveGroup->m_dwState & itemListView) != 0) {
                S = pSel->m_size.cy;
            } else {
                // An icon row can hold items of different heights, so the tallest visible one
                // counts. The walk ends at itemRowEnd or, in the final row, at the last child.
                for (Item* p = pSel->GetRelatedItem(relRowFirst, 0, false);; p = p->m_pNext) {
                    if (p->IsItemVisible())
                        S = std::max(S, (int)p->m_size.cy);
                    if ((p->m_dwState & itemRowEnd) != 0 || p->m_pNext == NULL)
                        break;
                }
            }
            S += 2;
        }
    }
    // With H 300, captions of 63 above and 42 below and S 22, the bottom stack starts at 258 and A
    // is 195. With H 100 they become 85 and 22: the bottom captions are pushed out of the view so
    // that the selected row keeps its height. In both cases the top stack plus A equals the start
    // of the bottom stack.
    m_nBottomCaptionsTop = std::max(H - m_nBottomCaptionsHeight, S + m_nTopCaptionsHeight);
    const int A = std::max(S, H - m_nBottomCaptionsHeight - m_nTopCaptionsHeight);
    // A sliver under 4 pixels counts as no content: it gets no region, and HitTest finds no items
    // in it.
    auto emptySmall = [](CRect& rc) {
        if (rc.Width() < 4 || rc.Height() < 4)
            rc.SetRectEmpty();
    };
    std::vector<int> offsets(groups.size(), 0);
    auto indexOf = [&groups](Item* g) {
        return (int)(std::find(groups.begin(), groups.end(), g) - groups.begin());
    };
    if (m_pActiveGroup != NULL && m_pLeavingGroup == NULL) {
        // The visible part is A - 2 high, hence the + 2. Content of 300 with A 195 shows 193 and
        // can scroll by 107.
        m_nActiveScrollMax = std::max(0, m_nActiveContentHeight - A + 2);
        if (A > 0) {
            m_rcActiveContent.SetRect(0, m_nTopCaptionsHeight, W, m_nTopCaptionsHeight + A - 2);
            emptySmall(m_rcActiveContent);
        }
    } else if (m_pActiveGroup != NULL) {
        const int nPercent = std::max(0, std::min(100, m_nSwitchPercent));
        // h is the share the active group has reached and r what remains for the leaving one. With
        // A 200 at 25 percent, h is 50 and r is 150.
        const int h = ::MulDiv(A, nPercent, 100), r = A - h;
        const int nActive = indexOf(m_pActiveGroup), nLeaving = indexOf(m_pLeavingGroup);
        if (!bLeavingAbove) {
            // The leaving group is below, so the captions after the active one, up to and
            // including the leaving one, move up by r. With a top stack of 63, A 200 and r 150,
            // the first of them goes from 263 to 113, just under the active share. The gap this
            // opens below the leaving caption is r high.
            for (int i = nActive + 1; i <= nLeaving && i < (int)groups.size(); i++)
                offsets[i] = -r;
            m_nActiveScrollMax = std::max(0, m_nActiveContentHeight - h + 2);
            if (h > 0) {
                m_rcActiveContent.SetRect(0, m_nTopCaptionsHeight, W, m_nTopCaptionsHeight + h - 2);
                emptySmall(m_rcActiveContent);
            }
        } else {
            // The mirrored case: captions after the leaving one, down to the active one, move down
            // by r, which opens the gap for the leaving content above them.
            for (int i = nLeaving + 1; i <= nActive && i < (int)groups.size(); i++)
                offsets[i] = r;
            m_nActiveScrollMax = std::max(0, m_nActiveContentHeight - r + 2);
            if (r > 0) {
                m_rcActiveContent.SetRect(0, m_nTopCaptionsHeight + r, W, m_nTopCaptionsHeight + A - 2);
                emptySmall(m_rcActiveContent);
            }
        }
        m_nLeavingScrollMax = std::max(0, m_nLeavingContentHeight - r + 2);
        // Only the size is known here; the caption loop below moves the rectangle under the
        // leaving caption once its top is set.
        m_rcLeavingContent.SetRect(0, 0, W, r);
        emptySmall(m_rcLeavingContent);
    }
    // Content or window size may have changed since the positions were stored, so they are brought
    // back into the new range.
    m_nActiveScrollPos = std::max(0, std::min(m_nActiveScrollPos, m_nActiveScrollMax));
    m_nLeavingScrollPos = std::max(0, std::min(m_nLeavingScrollPos, m_nLeavingScrollMax));

    // Final placement of the captions, then of the open groups' items.
    int y = 0;
    for (size_t i = 0; i < groups.size(); i++) {
        Item* g = groups[i];
        // The slide offset goes into the top only, not into y, so it does not spread to the
        // captions that should stay still.
        g->m_nTop = y + offsets[i];
        if (g == m_pActiveGroup)
            y = m_nBottomCaptionsTop;
        else
            y += g->m_size.cy + 1;
        if (g == m_pLeavingGroup && !m_rcLeavingContent.IsRectEmpty())
            m_rcLeavingContent.OffsetRect(0, g->m_nTop + g->m_size.cy + 1);
    }
    Item* arrOpen[2] = {m_pActiveGroup, m_pLeavingGroup};
    for (Item* g : arrOpen) {
        if (g == NULL)
            continue;
        // Turns the group-relative tops from PlaceGroupRows into view positions. The scroll
        // position is not included, unlike in group mode; GetItemRect subtracts it.
        const int yItems = g->m_nTop + g->m_size.cy + 1;
        for (Item* p = g->m_pFirstChild; p != NULL; p = p->m_pNext)
            if (p->IsItemVisible())
                p->m_nTop += yItems;
    }

    // The scroll buttons at the right end of the captions around the open
    // content.
    auto placeButtons = [&](Item* g, CRect& rcUp, CRect& rcDown) {
        if (g == NULL)
            return;
        // The up button sits on the open group's caption and the down button on the next one. With
        // no next group the down button goes to the bottom of the view, over the content area. A
        // caption 20 high gives a button 21 wide.
        const int nSide = g->m_size.cy + 1;
        rcUp.SetRect(rcView.right - nSide, g->m_nTop, rcView.right, g->m_nTop + g->m_size.cy);
        Item* pNext = g->GetRelatedItem(relSibling, 1, true);
        if (pNext != NULL) {
            rcDown.SetRect(rcView.right - pNext->m_size.cy - 1, pNext->m_nTop, rcView.right,
                           pNext->m_nTop + pNext->m_size.cy);
        } else {
            rcDown = rcUp;
            rcDown.OffsetRect(0, rcView.bottom - 1 - rcUp.bottom);
        }
    };
    placeButtons(m_pActiveGroup, m_rcUpButton, m_rcDownButton);
    placeButtons(m_pLeavingGroup, m_rcLeavingUpButton, m_rcLeavingDownButton);

    // Skipped during a switch, when the content height is still changing. GetItemRect already
    // includes the current scroll position, so each overhang can be added to or taken from it
    // directly.
    if (bEnsureVisible && m_pLeavingGroup == NULL && m_nActiveScrollMax > 0 && m_pActiveGroup != NULL) {
        Item* pSel = m_pActiveGroup->GetSelectedChild();
        if (pSel != NULL && pSel->IsItemVisible()) {
            CRect rcItem = GetItemRect(pSel);
            // Extends the rectangle to the tallest item of the row. S holds 2 extra pixels, so for
            // a row height of 24 the bottom becomes top + 24.
            if (S > 0)
                rcItem.bottom = rcItem.top - 2 + S;
            if (rcItem.bottom > m_rcActiveContent.bottom)
                m_nActiveScrollPos += rcItem.bottom - m_rcActiveContent.bottom;
            if (rcItem.top < m_rcActiveContent.top)
                m_nActiveScrollPos -= m_rcActiveContent.top - rcItem.top;
            // When the content area is barely as high as the item, the item's offset within the
            // content becomes the scroll position, which puts it at the upper edge.
            if (m_nActiveContentHeight > 0 && m_rcActiveContent.Height() <= pSel->m_size.cy + 2)
                m_nActiveScrollPos = pSel->m_nTop - (m_pActiveGroup->m_nTop + m_pActiveGroup->m_size.cy + 1);
            m_nActiveScrollPos = std::max(0, std::min(m_nActiveScrollPos, m_nActiveScrollMax));
        }
    }
    // Made last, from the final rectangles. An empty rectangle leaves the region without a handle.
    if (!m_rcActiveContent.IsRectEmpty())
        m_rgnActive.CreateRectRgnIndirect(&m_rcActiveContent);
    if (!m_rcLeavingContent.IsRectEmpty())
        m_rgnLeaving.CreateRectRgnIndirect(&m_rcLeavingContent);
}

// ---- geometry ----

CRect CExtToolBoxWnd::GetItemRect(const Item* pItem)
{
    CRect rc(0, 0, 0, 0);
    if (pItem == NULL || pItem->m_pParent == NULL || m_hWnd == NULL)
        return rc;
    const CRect rcView = GetViewRectNow();
    const int nWidth = rcView.Width();
    const int T = pItem->m_nTop;
    const CSize size = pItem->m_size;
    if (pItem->IsGroup()) {
        rc.SetRect(0, T, nWidth, T + size.cy);
        // Keeps the caption clear of the scroll button and 2 pixels of space. The width comes from
        // the active group's up button, also for captions beside the leaving group.
        if (!IsGroupMode() && (pItem->m_dwState & (itemOpenGroup | itemAfterOpenGroup)) != 0)
            rc.right -= m_rcUpButton.Width() + 2;
        return rc;
    }
    const Item* pGroup = pItem->m_pParent;
    const bool bShown = IsGroupMode() ? (pGroup->m_dwState & itemExpanded) != 0
                                      : (pGroup->m_dwState & (itemActive | itemLeaving)) != 0;
    if (!bShown)
        return rc;
    if ((pGroup->m_dwState & itemListView) != 0)
        rc.SetRect(0, T, nWidth, T + size.cy);
    else
        rc.SetRect(pItem->m_nLeft, T, pItem->m_nLeft + size.cx, T + size.cy);
    if (!IsGroupMode()) {
        if (pGroup == m_pActiveGroup)
            rc.OffsetRect(0, -m_nActiveScrollPos);
        else if (pGroup == m_pLeavingGroup)
            rc.OffsetRect(0, -m_nLeavingScrollPos);
    }
    return rc;
}

// Returns the group or item at the point, or NULL. Brings a pending layout up to date first, so
// callers need not do so.
Item* CExtToolBoxWnd::HitTest(CPoint pt)
{
    if (m_hWnd == NULL)
        return NULL;
    if ((m_nWindowFlags & wndLayoutDue) != 0)
        CalcLayout(false, 0);
    // Tested first, because the buttons can lie over item rectangles; a point on one of them
    // belongs to no item.
    if (m_rcDownButton.PtInRect(pt) || m_rcUpButton.PtInRect(pt))
        return NULL;
    for (Item* g = m_pRoot->m_pFirstChild; g != NULL; g = g->m_pNext) {
        if (!g->IsItemVisible())
            continue;
        if (GetItemRect(g).PtInRect(pt))
            return g;
        if (IsGroupMode() && (g->m_dwState & itemExpanded) != 0) {
            for (Item* p = g->m_pFirstChild; p != NULL; p = p->m_pNext)
                if (p->IsItemVisible() && GetItemRect(p).PtInRect(pt))
                    return p;
        }
    }
    // The test against the content area is needed because item rectangles are not clipped. Items
    // of the leaving group are not hit during a switch.
    if (!IsGroupMode() && m_pActiveGroup != NULL && m_rcActiveContent.PtInRect(pt)) {
        for (Item* p = m_pActiveGroup->m_pFirstChild; p != NULL; p = p->m_pNext)
            if (p->IsItemVisible() && GetItemRect(p).PtInRect(pt))
                return p;
    }
    return NULL;
}

// The font belongs to the paint manager, so callers must not delete it. On NULL, MeasureItem keeps
// the font already selected in the DC.
CFont* CExtToolBoxWnd::GetItemFont(Item* pItem)
{
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    if (pPM == NULL || pItem == NULL)
        return NULL;
    const bool bBold = pItem->IsGroup() ? (m_dwToolBoxStyle & tbsBoldCaptions) != 0
                                        : (m_dwToolBoxStyle & tbsBoldItems) != 0;
    return bBold ? &pPM->m_FontBold : &pPM->m_FontNormal;
}

// Computes the size the layouts use. A list item with a 16 by 16 icon at unscaled DPI and text of
// 50 by 14 gets width 22 + 50 + 2 + 3 = 77 and height 16 + 2 = 18, before any extra for the flat
// or button styles.
CSize CExtToolBoxWnd::MeasureItem(Item* pItem, CDC& dc)
{
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    const bool bCaption = pItem->IsGroup();
    CExtCmdIcon& icon = pItem->GetIcon();
    const bool bIcon = !icon.IsEmpty();
    // Without an icon the 16 by 16 size only sets a minimum height; the width then counts just the
    // 6 pixels of padding.
    CSize sizeIcon = bIcon ? icon.GetSize() : CSize(16, 16);
    if (pPM != NULL) {
        sizeIcon.cx = pPM->ScaleDpi(sizeIcon.cx, 0);
        sizeIcon.cy = pPM->ScaleDpi(sizeIcon.cy, 1);
    }
    sizeIcon.cy = std::max((int)sizeIcon.cy, bCaption ? 15 : 16);
    const int nBase = bIcon ? sizeIcon.cx + 6 : 6;
    // Captions take no room and cannot be hit, though the layouts still add their one pixel gap
    // for each.
    if (bCaption && (m_dwToolBoxStyle & tbsNoCaptions) != 0)
        return CSize(0, 0);
    if (bCaption || pItem->IsListViewItem()) {
        CSize sizeText(0, 0);
        LPCTSTR lpszText = pItem->GetText();
        if (lpszText != NULL && *lpszText != 0) {
            CFont* pFont = GetItemFont(pItem);
            CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
            CRect rcText(0, 0, 0, 0);
            dc.DrawText(lpszText, -1, &rcText, DT_CALCRECT | DT_SINGLELINE);
            if (pOld != NULL)
                dc.SelectObject(pOld);
            sizeText = rcText.Size();
        }
        const int nTall = std::max((int)sizeText.cy, (int)sizeIcon.cy);
        int nWidth = nBase + sizeText.cx + 2;
        if (bIcon && sizeText.cx > 0)
            nWidth += 3;
        // Reserves a square for the expand sign, as high as the caption's content but at least 16
        // wide.
        if (bCaption && (m_dwToolBoxStyle & tbsExpandSigns) != 0)
            nWidth += std::max(16, nTall);
        if ((m_dwToolBoxStyle & (tbsFlatCaptions | tbsButtonLook)) != 0)
            nWidth += 4;
        return CSize(nWidth, nTall + 2);
    }
    const CSize sizeMargins = GetItemMargins();
    // Items outside a list view are measured without text. With a 16 by 16 icon and margins of 3
    // this gives 28 by 24.
    return CSize(nBase + 2 * sizeMargins.cx, sizeIcon.cy + 2 * sizeMargins.cy + 2);
}
