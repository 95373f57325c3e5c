/*
 * Implements a scroll window whose content is a grid of cells, where each axis scrolls in pixels,
 * in whole items, as a virtual axis of unknown length, or not at all. UpdateScrollBars is the hub
 * after creation and style changes: it asks CalcBarState which bars are needed, corrects the
 * position, sets the bars and then calls ScrollBy with a zero delta to refresh the state record.
 * Real scrolling passes through ScrollBy too, where OnScrollStateChanging can refuse it before
 * anything moves. Painting runs from PaintContent through the background to PaintItems, which
 * walks rows or columns and ends in PaintCell. The default sizes, extents and cell painter are
 * empty, so items appear once a derived class supplies them.
 */
#include "ExtScrollItemWnd.h"

#include <algorithm>
#include <climits>
#include "AfxDC.h"
#include "AfxException.h"
#include "AfxGdi.h"
#include "AfxModule.h"
#include "AfxWndClass.h"
#include "ExtPaintManager.h"
#include "ExtScrollBar.h"

IMPLEMENT_DYNCREATE(CExtScrollItemWnd, CExtScrollWnd)

BEGIN_MESSAGE_MAP(CExtScrollItemWnd, CExtScrollWnd)
END_MESSAGE_MAP()

const TCHAR* const CExtScrollItemWnd::g_szClassName = _T("DaraVUD-ScrollItemWindow");

namespace {

// CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS.
const UINT kItemWindowClassStyle = 0x400B;
// The thumb of a virtual axis: at the start, in the middle (both directions
// possible) and at the end.
const int kVirtualThumbStart = 0;
// About half of INT_MAX, the maximum that UpdateScrollBars sets for a virtual bar. The value marks
// a state and is not a count of items.
const int kVirtualThumbMiddle = 0x3FFFFFFF;
const int kVirtualThumbEnd = 0x7FFFFFFE;

// Takes 64-bit input so that callers can add or subtract two LONGs without overflow before the
// clamp. The lower bound is applied last and so wins when the bounds cross: 5 with bounds 0 and -1
// becomes -1 and then 0.
LONG ClampLong(long long nValue, long long nMin, long long nMax)
{
    if (nValue > nMax)
        nValue = nMax;
    if (nValue < nMin)
        nValue = nMin;
    return (LONG)nValue;
}

// The pixel step of the arrows on a pixel axis, one per axis, set on first
// use.
int& PixelLineStep(bool bHorz)
{
    // The steps are function statics returned by reference, so all windows of this class share
    // them, and a write through the reference would change the step for all of them.
    static int g_nStepH = 3;
    static int g_nStepV = 3;
    return bHorz ? g_nStepH : g_nStepV;
}

} // namespace

// ---- the scroll state record ----

CExtScrollItemWnd::SCROLL_STATE_DATA::SCROLL_STATE_DATA(LONG nPosH, LONG nLimitH, LONG nPageH, LONG nPosV,
                                                        LONG nLimitV, LONG nPageV, bool bHorzAtStart,
                                                        bool bHorzAtEnd, bool bVertAtStart, bool bVertAtEnd)
    : m_nPosH(nPosH), m_nLimitH(nLimitH), m_nPageH(nPageH), m_nPosV(nPosV), m_nLimitV(nLimitV), m_nPageV(nPageV)
{
    // The four booleans share one byte, which lets CompareFields test them together as a single
    // field.
    m_nFlags = BYTE((bHorzAtStart ? flagHorzAtStart : 0) | (bHorzAtEnd ? flagHorzAtEnd : 0) |
                    (bVertAtStart ? flagVertAtStart : 0) | (bVertAtEnd ? flagVertAtEnd : 0));
}

void CExtScrollItemWnd::SCROLL_STATE_DATA::AssignH(const SCROLL_STATE_DATA& other)
{
    m_nPosH = other.m_nPosH;
    m_nLimitH = other.m_nLimitH;
    m_nPageH = other.m_nPageH;
    // Clears just the two horizontal bits before merging in the other record's, so the vertical
    // flags of this record survive.
    m_nFlags = BYTE((m_nFlags & ~(flagHorzAtStart | flagHorzAtEnd)) |
                    (other.m_nFlags & (flagHorzAtStart | flagHorzAtEnd)));
}

void CExtScrollItemWnd::SCROLL_STATE_DATA::AssignV(const SCROLL_STATE_DATA& other)
{
    m_nPosV = other.m_nPosV;
    m_nLimitV = other.m_nLimitV;
    m_nPageV = other.m_nPageV;
    // The counterpart of AssignH: here the horizontal flags are the ones kept.
    m_nFlags = BYTE((m_nFlags & ~(flagVertAtStart | flagVertAtEnd)) |
                    (other.m_nFlags & (flagVertAtStart | flagVertAtEnd)));
}

void CExtScrollItemWnd::SCROLL_STATE_DATA::Assign(const SCROLL_STATE_DATA& other, bool bHorz, bool bVert)
{
    if (bHorz)
        AssignH(other);
    if (bVert)
        AssignV(other);
}

// Clears the at-start flag as well, although the position becomes 0. A record that ScrollBy builds
// at position 0 has that flag set, so a cleared record does not look like a real position at the
// start.
void CExtScrollItemWnd::SCROLL_STATE_DATA::Clear(bool bHorz, bool bVert)
{
    if (bHorz) {
        m_nPosH = m_nLimitH = m_nPageH = 0;
        m_nFlags &= BYTE(~(flagHorzAtStart | flagHorzAtEnd));
    }
    if (bVert) {
        m_nPosV = m_nLimitV = m_nPageV = 0;
        m_nFlags &= BYTE(~(flagVertAtStart | flagVertAtEnd));
    }
}

// Compares just the fields selected in nFields and stops at the first difference; with no field
// selected the result is true. The flags count as one field, so a change at either end of either
// axis fails it.
bool CExtScrollItemWnd::SCROLL_STATE_DATA::CompareFields(const SCROLL_STATE_DATA& other, UINT nFields) const
{
    if ((nFields & fieldPosH) != 0 && m_nPosH != other.m_nPosH)
        return false;
    if ((nFields & fieldLimitH) != 0 && m_nLimitH != other.m_nLimitH)
        return false;
    if ((nFields & fieldPageH) != 0 && m_nPageH != other.m_nPageH)
        return false;
    if ((nFields & fieldPosV) != 0 && m_nPosV != other.m_nPosV)
        return false;
    if ((nFields & fieldLimitV) != 0 && m_nLimitV != other.m_nLimitV)
        return false;
    if ((nFields & fieldPageV) != 0 && m_nPageV != other.m_nPageV)
        return false;
    if ((nFields & fieldFlags) != 0 && m_nFlags != other.m_nFlags)
        return false;
    return true;
}

// ---- styles, class and creation ----

CExtScrollItemWnd::CExtScrollItemWnd() {}

DWORD CExtScrollItemWnd::GetItemStyle() { return m_dwItemStyle; }

DWORD CExtScrollItemWnd::ModifyItemStyle(DWORD dwAdd, DWORD dwRemove, bool bUpdate)
{
    return ModifyStyleBits(m_dwItemStyle, dwAdd, dwRemove, bUpdate);
}

DWORD CExtScrollItemWnd::GetItemStyleEx() { return m_dwItemStyleEx; }

DWORD CExtScrollItemWnd::ModifyItemStyleEx(DWORD dwAdd, DWORD dwRemove, bool bUpdate)
{
    return ModifyStyleBits(m_dwItemStyleEx, dwAdd, dwRemove, bUpdate);
}

// Shared by both style words; returns the value from before the change. With both masks 0 it
// returns at once and leaves the layout alone, even if bUpdate is set.
DWORD CExtScrollItemWnd::ModifyStyleBits(DWORD& dwStyle, DWORD dwAdd, DWORD dwRemove, bool bUpdate)
{
    const DWORD dwOld = dwStyle;
    if (dwAdd == 0 && dwRemove == 0)
        return dwOld;
    // Bits are removed first and added afterwards, so a bit in both masks ends up set: style 6
    // with add 1 and remove 3 gives 1 | 4 = 5.
    dwStyle = dwAdd | (dwStyle & ~dwRemove);
    // Before the window exists the new style is just stored; InitItemWindow lays out the bars from
    // it later.
    if (bUpdate && m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        UpdateScrollBars();
        RefreshAfterSize();
    }
    return dwOld;
}

bool CExtScrollItemWnd::RegisterItemWindowClass()
{
    static bool g_bRegistered = false;
    if (g_bRegistered)
        return true;
    HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSW wc = {};
    // A class already registered under this name for the module is accepted as it is, since
    // registering it a second time would fail.
    if (::GetClassInfoW(hInst, g_szClassName, &wc)) {
        g_bRegistered = true;
        return true;
    }
    // Starts again from a zeroed structure, so nothing the failed query may have written gets into
    // the registration.
    wc = WNDCLASSW();
    wc.style = kItemWindowClassStyle;
    // The class procedure can be the plain default one because MFC hooks each window it creates
    // and routes the messages through the message map.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    // Without a class brush the system does not erase the window; PaintBackground fills the whole
    // client area instead, which also avoids flicker.
    wc.hbrBackground = NULL;
    wc.lpszClassName = g_szClassName;
    if (!AfxRegisterClass(&wc))
        return false;
    // Set on success alone, so a failed registration is tried again on the next call.
    g_bRegistered = true;
    return true;
}

bool CExtScrollItemWnd::Create(CWnd* pParentWnd, const RECT& rcWnd, UINT nDlgCtrlID, DWORD dwItemStyle,
                               DWORD dwWindowStyle)
{
    if (!RegisterItemWindowClass())
        return false;
    // Must be set before CWnd::Create, because PreSubclassWindow runs during creation. Seeing the
    // flag, it returns early; otherwise it could replace the item style given here and would run
    // InitItemWindow a first time before the call below.
    m_bCreatedWithStyle = true;
    m_dwItemStyle = dwItemStyle;
    if (!CWnd::Create(g_szClassName, _T(""), dwWindowStyle, rcWnd, pParentWnd, nDlgCtrlID))
        return false;
    if (!InitItemWindow())
        AfxThrowMemoryException();
    return true;
}

BOOL CExtScrollItemWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterItemWindowClass() || !CExtScrollWnd::PreCreateWindow(cs))
        return FALSE;
    // Clipping keeps this window from painting over child bars and overlapping siblings.
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // Set after the base call so that this class name replaces whatever the base has chosen.
    cs.lpszClass = g_szClassName;
    return TRUE;
}

// Does the setup for windows that do not come from this class's Create, such as controls of a
// dialog template that are attached to an object afterwards.
void CExtScrollItemWnd::PreSubclassWindow()
{
    CExtScrollWnd::PreSubclassWindow();
    if (m_bCreatedWithStyle)
        return;
    if (m_bStyleFromWindowStyle) {
        // A dialog template's window style carries the item style in its
        // class-specific low word.
        m_dwItemStyle = LOWORD(GetStyle());
        // The low word now lives in m_dwItemStyle, so it is removed from the window style and its
        // bits no longer act there.
        ModifyStyle(0x0000FFFF, 0);
    }
    if (!InitItemWindow())
        AfxThrowMemoryException();
}

bool CExtScrollItemWnd::InitItemWindow()
{
    UpdateScrollBars();
    RefreshAfterSize();
    return true;
}

// ---- sizes ----

CSize& CExtScrollItemWnd::GetItemSize(CSize& size)
{
    // A size of 0 means there are no items: GetPageItemCount then returns 0, ScrollBy shifts the
    // content by 0 pixels and PaintItems returns before drawing.
    size.cx = size.cy = 0;
    return size;
}

CSize& CExtScrollItemWnd::GetTotalExtent(CSize& size)
{
    // A virtual axis has no known length and reports the largest value, so it always exceeds a
    // page. The other modes report 0 here, for which CalcBarState finds no bar necessary.
    size.cx = GetScrollMode(true) == scrollModeVirtual ? INT_MAX : 0;
    size.cy = GetScrollMode(false) == scrollModeVirtual ? INT_MAX : 0;
    return size;
}

// The unit of the result depends on the axis: pixels on a pixel axis, items on an item or virtual
// axis, and 0 where nothing scrolls.
CSize& CExtScrollItemWnd::GetLineExtent(CSize& size, int)
{
    for (int nAxis = 0; nAxis < 2; nAxis++) {
        const bool bHorz = nAxis == 0;
        int nStep = 0;
        switch (GetScrollMode(bHorz)) {
        case scrollModePixels:
            nStep = PixelLineStep(bHorz);
            break;
        case scrollModeItems:
        case scrollModeVirtual:
            nStep = 1;
            break;
        default:
            break;
        }
        (bHorz ? size.cx : size.cy) = nStep;
    }
    return size;
}

// Counts the whole items that fit in the view and leaves out a partly visible one. An item with a
// size counts at least once, so paging always advances: a view of 105 with items of 20 gives 5, a
// view of 10 gives 1, and an item size of 0 gives 0.
CSize& CExtScrollItemWnd::GetPageItemCount(CSize& size, int)
{
    CSize sizeItem;
    GetItemSize(sizeItem);
    CRect rcView;
    GetViewRect(rcView);
    for (int nAxis = 0; nAxis < 2; nAxis++) {
        const bool bHorz = nAxis == 0;
        const LONG nItem = bHorz ? sizeItem.cx : sizeItem.cy;
        const LONG nView = std::max<LONG>(0, bHorz ? rcView.Width() : rcView.Height());
        LONG nCount = nItem != 0 ? nView / nItem : 0;
        if (nItem == 0 || nCount == 0)
            nCount = nItem != 0 ? 1 : 0;
        (bHorz ? size.cx : size.cy) = nCount;
    }
    return size;
}

// Starts from the item counts, which item and virtual axes keep, then overwrites pixel axes with
// the view's size in pixels and unscrollable axes with 0.
CSize& CExtScrollItemWnd::GetPageExtent(CSize& size, int nDirection)
{
    GetPageItemCount(size, nDirection);
    CRect rcView;
    GetViewRect(rcView);
    for (int nAxis = 0; nAxis < 2; nAxis++) {
        const bool bHorz = nAxis == 0;
        const int nMode = GetScrollMode(bHorz);
        if (nMode == scrollModePixels)
            (bHorz ? size.cx : size.cy) = std::max<LONG>(0, bHorz ? rcView.Width() : rcView.Height());
        else if (nMode == scrollModeNone)
            (bHorz ? size.cx : size.cy) = 0;
    }
    return size;
}

// For a virtual axis this default and the next one both answer no, meaning that scrolling is
// possible both ways and the thumb stands in the middle. Axes in other modes answer yes to both.
bool CExtScrollItemWnd::IsVirtualAtStart(bool bHorz) { return GetScrollMode(bHorz) != scrollModeVirtual; }

bool CExtScrollItemWnd::IsVirtualAtEnd(bool bHorz) { return GetScrollMode(bHorz) != scrollModeVirtual; }

CRect& CExtScrollItemWnd::GetVisibleRangeOffset(CRect& rc)
{
    rc.SetRectEmpty();
    return rc;
}

// Returns item numbers in a rectangle whose right and bottom are inclusive, as the paint loops
// expect. At position 10 with a page of 5 and 100 items the range is 10 to 15, six items, so the
// partly visible last one gets painted. At position 95 it is cut to 95 to 99.
CRect& CExtScrollItemWnd::GetVisibleItemRange(CRect& rc)
{
    CPoint ptFirst;
    GetScrollPosition(ptFirst);
    CSize sizeTotal, sizePage;
    GetTotalExtent(sizeTotal);
    GetPageItemCount(sizePage, 0);
    LONG nStart[2] = {ptFirst.x, ptFirst.y}, nEnd[2] = {0, 0};
    for (int nAxis = 0; nAxis < 2; nAxis++) {
        const bool bHorz = nAxis == 0;
        const int nMode = GetScrollMode(bHorz);
        const LONG nTotal = bHorz ? sizeTotal.cx : sizeTotal.cy;
        const LONG nPage = bHorz ? sizePage.cx : sizePage.cy;
        // An axis that does not scroll shows its whole total, since there is no page to limit it.
        const LONG nCount = nMode != scrollModeNone ? std::min(nTotal, nPage) : nTotal;
        long long nLast = (long long)nStart[nAxis] + nCount;
        if (nMode == scrollModePixels || nMode == scrollModeItems)
            nLast = std::min(nLast, (long long)nTotal - 1);
        // Keeps the end from falling before the start, for instance when the position lies beyond
        // a total that has shrunk.
        nLast = std::max(nLast, (long long)nStart[nAxis]);
        nEnd[nAxis] = ClampLong(nLast, INT_MIN, INT_MAX);
        // The position of a virtual axis just places the thumb and names no item, so the range is
        // moved back to start at 0. GetVisibleRangeOffset can then shift it to the real first
        // item.
        if (nMode == scrollModeVirtual) {
            nEnd[nAxis] -= nStart[nAxis];
            nStart[nAxis] = 0;
        }
    }
    rc.SetRect(nStart[0], nStart[1], nEnd[0], nEnd[1]);
    CRect rcOffset;
    GetVisibleRangeOffset(rcOffset);
    rc.OffsetRect(rcOffset.left, rcOffset.top);
    return rc;
}

CPoint& CExtScrollItemWnd::GetScrollOrigin(CPoint& pt)
{
    GetScrollPosition(pt);
    // Item and virtual axes are painted from the first visible item at the
    // view's edge: their content is not moved by the position.
    if (GetScrollMode(true) >= scrollModeItems)
        pt.x = 0;
    if (GetScrollMode(false) >= scrollModeItems)
        pt.y = 0;
    return pt;
}

// A width of 0 marks a hidden column, which PaintItems passes over. The before and after values
// are margins inside the width, not additions to it, and either pointer may be NULL.
INT CExtScrollItemWnd::GetColumnExtent(LONG, INT* pBefore, INT* pAfter)
{
    if (pBefore != NULL)
        *pBefore = 0;
    if (pAfter != NULL)
        *pAfter = 0;
    return 0;
}

// Follows the same contract as GetColumnExtent, for the height of a row.
INT CExtScrollItemWnd::GetRowExtent(LONG, INT* pBefore, INT* pAfter)
{
    if (pBefore != NULL)
        *pBefore = 0;
    if (pAfter != NULL)
        *pAfter = 0;
    return 0;
}

// A true result ends the whole walk over the columns, not just this one, because PaintColumn hands
// it to PaintItems as the stop flag.
bool CExtScrollItemWnd::SkipColumn(CDC&, LONG, LONG, const CRect&) { return false; }

// Ends the walk over the rows in the same way, through PaintRow.
bool CExtScrollItemWnd::SkipRow(CDC&, LONG, LONG, const CRect&) { return false; }

bool CExtScrollItemWnd::IsBarHiddenWhenUnneeded(bool bHorz)
{
    return (GetItemStyle() & (bHorz ? styleHorzKeepBar : styleVertKeepBar)) == 0;
}

bool CExtScrollItemWnd::IsThumbTrackingLive(bool bHorz)
{
    if ((GetItemStyle() & (bHorz ? styleHorzNoThumbTracking : styleVertNoThumbTracking)) != 0)
        return false;
    if (GetScrollMode(bHorz) != scrollModeVirtual)
        return true;
    // A virtual axis tracks live just when a skinned bar control is attached. If the axis uses the
    // window's own bar or another kind of control, the cast gives NULL and the thumb acts on
    // release.
    CExtScrollBar* pBar = DYNAMIC_DOWNCAST(CExtScrollBar, GetLiveBarCtrl(bHorz ? SB_HORZ : SB_VERT));
    return pBar != NULL && pBar->m_bSkinned;
}

// ---- bars and scrolling ----

void CExtScrollItemWnd::CalcBarState(CSize sizeClient, bool& bNeedH, bool& bNeedV, CSize& sizeRange,
                                     CPoint& ptMove, bool bInsideClient)
{
    // Works in four steps: compare the total with the client size, add the room that one bar takes
    // from the other axis, cancel bars whose content fits after all, and settle the target
    // position by mode. On item axes UpdateScrollBars passes the client size in items, so both
    // sides of each comparison have the same unit.
    const int nModeH = GetScrollMode(true), nModeV = GetScrollMode(false);
    const bool bScrollH = IsAxisScrollable(true), bScrollV = IsAxisScrollable(false);
    CSize sizeBars;
    GetSystemBarSizes(sizeBars);
    CSize sizeTotal;
    GetTotalExtent(sizeTotal);
    // The range is negative when the content is smaller than the client; the amount left over
    // matters below, where a bar's thickness may use it up.
    sizeRange.cx = ClampLong((long long)sizeTotal.cx - sizeClient.cx, INT_MIN, INT_MAX);
    sizeRange.cy = ClampLong((long long)sizeTotal.cy - sizeClient.cy, INT_MIN, INT_MAX);
    CPoint ptPos;
    GetScrollPosition(ptPos);
    ptMove = ptPos;
    // Only pixel axes make room for the other axis's system bar.
    const bool bGrowH = bInsideClient && nModeH == scrollModePixels && bScrollV;
    const bool bGrowV = bInsideClient && nModeV == scrollModePixels && bScrollH;
    // One bar can force the other. With a client of 100 x 100, a total of 110 x 90, bars of 17 and
    // two pixel axes, the ranges are 10 and -10. The horizontal bar raises the vertical range to
    // 7, so a vertical bar is wanted too, and that raises the horizontal range to 27. The fit test
    // further down can still cancel either.
    bNeedH = sizeRange.cx > 0;
    if (!bNeedH)
        ptMove.x = 0;
    else if (bGrowV)
        sizeRange.cy += sizeBars.cy;
    bNeedV = sizeRange.cy > 0;
    if (!bNeedV) {
        ptMove.y = 0;
    } else {
        if (bGrowH)
            sizeRange.cx += sizeBars.cx;
        // The same effect the other way round: for a total of 90 x 110 the vertical bar turns the
        // horizontal range from -10 into 7, and the new horizontal bar then adds its 17 to the
        // vertical range of 10.
        if (!bNeedH && sizeRange.cx > 0) {
            bNeedH = true;
            if (bGrowV)
                sizeRange.cy += sizeBars.cy;
        }
    }
    if (bNeedH || bNeedV) {
        CSize sizePage;
        GetPageExtent(sizePage, 0);
        CRect rcView;
        GetViewRect(rcView);
        for (int nAxis = 0; nAxis < 2; nAxis++) {
            const bool bHorz = nAxis == 0;
            bool& bNeed = bHorz ? bNeedH : bNeedV;
            if (!bNeed)
                continue;
            const LONG nPage = bHorz ? sizePage.cx : sizePage.cy;
            // On a pixel axis the bar thickness is added back to the view, so that content which
            // fits without bars counts as fitting. With a view of 83 and a bar of 17, a total of
            // 100 meets the threshold of 100 and the bar is dropped.
            long long nThreshold = nPage;
            if ((bHorz ? nModeH : nModeV) == scrollModePixels) {
                long long nView = bHorz ? rcView.Width() : rcView.Height();
                if (bHorz ? bScrollH : bScrollV)
                    nView += bHorz ? sizeBars.cx : sizeBars.cy;
                nThreshold = std::max(nThreshold, nView);
            }
            if ((long long)(bHorz ? sizeTotal.cx : sizeTotal.cy) <= nThreshold) {
                bNeed = false;
                (bHorz ? ptMove.x : ptMove.y) = 0;
            }
        }
    }
    for (int nAxis = 0; nAxis < 2; nAxis++) {
        const bool bHorz = nAxis == 0;
        const int nMode = bHorz ? nModeH : nModeV;
        bool& bNeed = bHorz ? bNeedH : bNeedV;
        LONG& nMove = bHorz ? ptMove.x : ptMove.y;
        const LONG nRange = bHorz ? sizeRange.cx : sizeRange.cy;
        // An axis without scrolling is forced back to 0, whatever the steps above have found.
        if (nMode == scrollModeNone) {
            bNeed = false;
            nMove = 0;
        } else if (nMode == scrollModePixels) {
            // Pulls the position back when the range has become shorter than it, for example after
            // the window has grown.
            if (nRange > 0 && nMove > nRange)
                nMove = nRange;
        } else if (bNeed) {
            // Item positions are not clamped to a pixel range.
            nMove = bHorz ? ptPos.x : ptPos.y;
        }
    }
}

// Can be entered again while it runs, because moving the position or enabling bars may change the
// layout. Calls made while the depth exceeds 1 return at once, which bounds the recursion at the
// end.
void CExtScrollItemWnd::UpdateScrollBars()
{
    if (m_hWnd == NULL || m_nUpdateDepth > 1)
        return;
    const UpdateDepthGuard guard(m_nUpdateDepth);
    CSize sizeClient, sizeBars;
    bool bInsideClient = true;
    if (!CalcBarsClientSize(sizeClient, sizeBars, bInsideClient))
        return;
    const int nModeH = GetScrollMode(true), nModeV = GetScrollMode(false);
    // On item axes the pixel size is replaced by the last visible item number minus the first, 5
    // for items 10 to 15, so that CalcBarState compares items with items.
    if (nModeH == scrollModeItems || nModeV == scrollModeItems) {
        CRect rcRange;
        GetVisibleItemRange(rcRange);
        if (nModeH == scrollModeItems)
            sizeClient.cx = rcRange.Width();
        if (nModeV == scrollModeItems)
            sizeClient.cy = rcRange.Height();
    }
    const bool bScrollH = IsAxisScrollable(true), bScrollV = IsAxisScrollable(false);
    bool bNeedH = false, bNeedV = false;
    CSize sizeRange;
    CPoint ptMove;
    CalcBarState(sizeClient, bNeedH, bNeedV, sizeRange, ptMove, bInsideClient);
    CPoint ptPos;
    // The position is corrected before the bars get their new range, so they are not set up around
    // a position that no longer fits.
    if (ptMove != GetScrollPosition(ptPos))
        MoveToPosition(ptMove);
    // A horizontal bar costs height and a vertical bar costs width, hence the crossed axes. The
    // reduced sizes become the page sizes of the pixel bars below.
    if (bNeedH && nModeH == scrollModePixels)
        sizeClient.cy -= sizeBars.cy;
    if (bNeedV && nModeV == scrollModePixels)
        sizeClient.cx -= sizeBars.cx;

    CSize sizeTotal, sizePage;
    GetTotalExtent(sizeTotal);
    // A negative total stands for an unbounded axis from here on.
    if (sizeTotal.cx < 0)
        sizeTotal.cx = INT_MAX;
    if (sizeTotal.cy < 0)
        sizeTotal.cy = INT_MAX;
    GetPageExtent(sizePage, 0);
    for (int nAxis = SB_HORZ; nAxis <= SB_VERT; nAxis++) {
        const bool bHorz = nAxis == SB_HORZ;
        const LONG nTotal = bHorz ? sizeTotal.cx : sizeTotal.cy;
        const LONG nPage = std::max<LONG>(0, bHorz ? sizePage.cx : sizePage.cy);
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        // The position is not in the mask, so pixel and item bars keep theirs; the virtual case
        // adds it.
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        const bool bCanSet = CanSetBarRange(nAxis);
        switch (bHorz ? nModeH : nModeV) {
        case scrollModePixels: {
            const bool bNeeded = bHorz ? bNeedH : bNeedV;
            EnableBars(nAxis, bNeeded);
            if (!bNeeded || !bCanSet)
                break;
            info.nPage = (UINT)std::max<LONG>(0, bHorz ? sizeClient.cx : sizeClient.cy);
            info.nMax = nTotal - 1;
            if (bScrollH && bScrollV)
                info.nMax += bHorz ? sizeBars.cx : sizeBars.cy;
            // The plain range call has no page size, so the fallback passes the range from which
            // the client size has already been subtracted.
            if (!SetBarScrollInfo(nAxis, &info, true))
                SetBarScrollRange(nAxis, 0, bHorz ? sizeRange.cx : sizeRange.cy, true);
            break;
        }
        case scrollModeItems:
            // A bar is enabled when the total exceeds one page; 10 items on a page of 10 need
            // none.
            if (nPage < nTotal) {
                EnableBars(nAxis, true);
                if (!bCanSet)
                    break;
                info.nPage = (UINT)nPage;
                // The range is inclusive, and Windows limits the position to the maximum minus the
                // page plus 1. For 50 items and a page of 10 the maximum is 49 and the last
                // position 40, which shows items 40 to 49.
                info.nMax = nTotal - 1;
                if (!SetBarScrollInfo(nAxis, &info, true))
                    SetBarScrollRange(nAxis, 0, nTotal, true);
            } else {
                EnableBars(nAxis, false);
            }
            break;
        case scrollModeVirtual: {
            const bool bAtStart = IsVirtualAtStart(bHorz), bAtEnd = IsVirtualAtEnd(bHorz);
            // Being at both ends means there is nowhere to go, so the bar is switched off.
            if (bAtStart && bAtEnd) {
                EnableBars(nAxis, false);
                break;
            }
            // The thumb of a virtual bar shows one of three states instead of a real position, so
            // it is set again on each update.
            info.fMask |= SIF_POS;
            info.nPos = bAtStart ? kVirtualThumbStart : (bAtEnd ? kVirtualThumbEnd : kVirtualThumbMiddle);
            EnableBars(nAxis, true);
            if (!bCanSet)
                break;
            info.nPage = (UINT)nPage;
            info.nMax = INT_MAX;
            if (!SetBarScrollInfo(nAxis, &info, true))
                SetBarScrollRange(nAxis, 0, nTotal, true);
            break;
        }
        default:
            EnableBars(nAxis, false);
            break;
        }
    }
    // Nothing moves here; the call records the new limits and page sizes in m_scrollState and lets
    // OnScrollStateChanging see them.
    ScrollBy(CSize(0, 0), false);
    CRect rcView;
    CalcViewRect(rcView, true);
    // The figures above rest on which axes were scrollable at the start. If setting the bars has
    // changed that, the calculation is run again.
    if (bScrollH != IsAxisScrollable(true) || bScrollV != IsAxisScrollable(false)) {
        UpdateScrollBars();
    } else if ((IsAxisScrollable(true) && GetLiveBarCtrl(SB_HORZ) == NULL) ||
               (IsAxisScrollable(false) && GetLiveBarCtrl(SB_VERT) == NULL)) {
        // The window's own bars are drawn in the non-client area.
        SendMessage(WM_NCPAINT, 1, 0);
    }
}

// Turns a scroll code into a target position. nValue holds the starting position on entry and the
// target on return; a false result means that nothing is to be scrolled.
bool CExtScrollItemWnd::CalcCodePosition(int nAxis, UINT nCode, int nPos, long long& nValue)
{
    const bool bHorz = nAxis == SB_HORZ;
    const bool bVirtual = GetScrollMode(bHorz) == scrollModeVirtual;
    switch (nCode) {
    // SB_PAGERIGHT has the same value, so this case serves both axes.
    case SB_PAGEDOWN: {
        CSize size;
        GetPageExtent(size, +1);
        if (!bVirtual) {
            // While a page area of a skinned bar is held, pages follow
            // the bar's own track position.
            CExtScrollBar* pBar = DYNAMIC_DOWNCAST(CExtScrollBar, GetLiveBarCtrl(nAxis));
            if (pBar != NULL && pBar->GetCaptureWnd() == pBar->m_hWnd)
                nValue = GetBarScrollPos(nAxis, true);
        }
        nValue += bHorz ? size.cx : size.cy;
        // The sum is 64 bits wide and is capped here, so paging on from a virtual position near
        // INT_MAX cannot wrap round to a negative one.
        if (bVirtual && nValue > INT_MAX)
            nValue = INT_MAX;
        return true;
    }
    case SB_THUMBTRACK:
        // A thumb that does not track live scrolls nothing, not even the
        // other axis.
        if (!IsThumbTrackingLive(bHorz))
            return false;
        // Live tracking scrolls as the final position does.
        [[fallthrough]];
    case SB_THUMBPOSITION: {
        // Scroll messages carry just 16 bits of the thumb position, so 70000 would arrive as 4464.
        // In 32-bit mode the track position is therefore read from the bar itself.
        const int nThumb = m_bUse32BitScrollInfo ? GetBarScrollPos(nAxis, true) : nPos;
        // On a virtual axis the thumb at 0 goes to the start, else to the end.
        if (bVirtual)
            nValue = nThumb == 0 ? 0 : INT_MAX;
        else
            nValue = nThumb;
        return true;
    }
    default:
        return CExtScrollWnd::CalcCodePosition(nAxis, nCode, nPos, nValue);
    }
}

// Clamps the wanted position, offers the new state to UpdateScrollState and then moves the bars
// and the content. False means that the change was refused and nothing has moved. With bDoScroll
// false, or when the position stays the same, just the state record is brought up to date.
bool CExtScrollItemWnd::ScrollBy(CSize sizeDelta, bool bDoScroll)
{
    if (!IsAxisScrollable(false))
        sizeDelta.cy = 0;
    if (!IsAxisScrollable(true))
        sizeDelta.cx = 0;
    CPoint ptOld;
    GetScrollPosition(ptOld);
    const LONG nLimitH = GetBarScrollLimit(SB_HORZ), nLimitV = GetBarScrollLimit(SB_VERT);
    // A negative limit is treated as 0, so an axis with no range stays at position 0.
    const CPoint ptNew(ClampLong((long long)ptOld.x + sizeDelta.cx, 0, std::max<LONG>(0, nLimitH)),
                       ClampLong((long long)ptOld.y + sizeDelta.cy, 0, std::max<LONG>(0, nLimitV)));
    CSize sizePage;
    GetPageExtent(sizePage, 0);
    // Position 0 with a limit of 0 counts as the start but not as the end, which is why the end
    // flags also require a limit above 0.
    if (!UpdateScrollState(ptNew.x, ptOld.x, nLimitH, sizePage.cx, ptNew.y, ptOld.y, nLimitV, sizePage.cy,
                           ptNew.x == 0, ptNew.x == nLimitH && nLimitH > 0, ptNew.y == 0,
                           ptNew.y == nLimitV && nLimitV > 0))
        return false;
    if (ptNew == ptOld || !bDoScroll)
        return true;
    // The positions first, so that a repaint during the content move already
    // paints at the new position.
    if (ptNew.x != ptOld.x)
        SetBarScrollPos(SB_HORZ, ptNew.x, true);
    if (ptNew.y != ptOld.y)
        SetBarScrollPos(SB_VERT, ptNew.y, true);
    CSize sizeItem;
    GetItemSize(sizeItem);
    // The content moves against the position, and the item size turns items into pixels: going
    // from 10 to 13 with items 20 high shifts it by -60.
    ScrollContent(ClampLong((long long)(ptOld.x - ptNew.x) * sizeItem.cx, INT_MIN, INT_MAX),
                  ClampLong((long long)(ptOld.y - ptNew.y) * sizeItem.cy, INT_MIN, INT_MAX), NULL, NULL);
    return true;
}

bool CExtScrollItemWnd::UpdateScrollState(LONG nPosH, LONG, LONG nLimitH, LONG nPageH, LONG nPosV, LONG,
                                          LONG nLimitV, LONG nPageV, bool bHorzAtStart, bool bHorzAtEnd,
                                          bool bVertAtStart, bool bVertAtEnd)
{
    // Short of the limit, the partly visible row at the bottom counts as part of the page: a page
    // of 5 at position 10 of 95 is recorded as 6. At the limit it stays 5.
    if (GetScrollMode(false) >= scrollModeItems && nPosV < nLimitV && IsAxisScrollable(false))
        nPageV++;
    const SCROLL_STATE_DATA ssdNew(nPosH, nLimitH, nPageH, nPosV, nLimitV, nPageV, bHorzAtStart, bHorzAtEnd,
                                   bVertAtStart, bVertAtEnd);
    if (ssdNew == m_scrollState)
        return true;
    // The hook runs before the record is replaced, so it receives both states, and a refusal
    // leaves the old one in place.
    if (!OnScrollStateChanging(ssdNew, m_scrollState))
        return false;
    m_scrollState = ssdNew;
    return true;
}

// The default accepts each change. A false result makes ScrollBy return before it touches the bars
// or the content.
bool CExtScrollItemWnd::OnScrollStateChanging(const SCROLL_STATE_DATA&, const SCROLL_STATE_DATA&) { return true; }

// Sets an absolute position; a negative coordinate keeps the current one on that axis. Without
// bApply the bars stay as they are, and just the state record and its hook see the new position.
bool CExtScrollItemWnd::SetItemScrollPos(LONG x, LONG y, bool bApply)
{
    LONG nPos[2] = {0, 0}, nLimit[2] = {0, 0};
    const LONG nWanted[2] = {x, y};
    for (int nAxis = SB_HORZ; nAxis <= SB_VERT; nAxis++) {
        // When nothing is applied, an axis that cannot scroll is recorded with position and limit
        // 0.
        if (!bApply && !IsAxisScrollable(nAxis == SB_HORZ))
            continue;
        const LONG nCurrent = GetBarScrollPos(nAxis);
        nLimit[nAxis] = GetBarScrollLimit(nAxis);
        nPos[nAxis] = nWanted[nAxis] < 0 ? nCurrent : ClampLong(nWanted[nAxis], 0, std::max<LONG>(0, nLimit[nAxis]));
        if (bApply && nPos[nAxis] != nCurrent)
            SetBarScrollPos(nAxis, nPos[nAxis], false);
    }
    CSize sizePage;
    GetPageExtent(sizePage, 0);
    // The new state is measured against an empty record, so OnScrollStateChanging is told even if
    // the position equals the previous one. If the hook refuses, the record stays cleared.
    m_scrollState.Clear();
    const bool bResult =
        UpdateScrollState(nPos[0], nPos[0], nLimit[0], std::max<LONG>(0, sizePage.cx), nPos[1], nPos[1], nLimit[1],
                          std::max<LONG>(0, sizePage.cy), nPos[0] == 0, nPos[0] == nLimit[0] && nLimit[0] > 0,
                          nPos[1] == 0, nPos[1] == nLimit[1] && nLimit[1] > 0);
    if (bApply) {
        UpdateScrollBars();
        RefreshAfterSize();
    }
    return bResult;
}

// ---- painting ----

void CExtScrollItemWnd::PaintContent(CDC& dc)
{
    const bool bFocused = HasFocus();
    PaintBackground(dc, bFocused);
    PaintItems(dc, bFocused);
}

void CExtScrollItemWnd::PaintBackground(CDC& dc, bool)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!dc.RectVisible(&rcClient))
        return;
    CRect rcView;
    GetViewRect(rcView);
    // The whole client is filled first and the view is painted over it, so the button face colour
    // remains just in the margin around the view.
    if (rcView != rcClient)
        dc.FillSolidRect(&rcClient, GetItemColor(COLOR_BTNFACE));
    if (dc.RectVisible(&rcView))
        dc.FillSolidRect(&rcView, GetItemColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
}

void CExtScrollItemWnd::PaintItems(CDC& dc, bool bFocused)
{
    CRect rcView;
    GetViewRect(rcView);
    if (!dc.RectVisible(&rcView))
        return;
    CRect rcRange;
    GetVisibleItemRange(rcRange);
    CSize sizeItem;
    GetItemSize(sizeItem);
    // The range is inclusive, so equal edges still mean one item and just a reversed range is
    // empty.
    if (rcRange.left > rcRange.right || rcRange.top > rcRange.bottom || sizeItem.cx <= 0 || sizeItem.cy <= 0)
        return;
    const int nModeH = GetScrollMode(true), nModeV = GetScrollMode(false);
    const bool bItemsH = nModeH >= scrollModeItems, bItemsV = nModeV >= scrollModeItems;
    if (!bItemsH && !bItemsV)
        return;
    // The style matters just when both axes scroll by items or are virtual. With one such axis the
    // walk follows that axis in either case: columns for the horizontal one, rows for the vertical
    // one.
    const bool bWalkColumns = (GetItemStyle() & styleWalkColumns) != 0 ? bItemsH : !bItemsV;

    // The clip region, colours and font set below are undone together by RestoreDC, so the caller
    // gets its device context back unchanged.
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(&rcView);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetItemColor(COLOR_BTNTEXT));
    if (CFont* pFont = GetItemFont())
        dc.SelectObject(pFont);
    bool bStop = false;
    if (bWalkColumns) {
        LONG x = rcView.left, nVisible = 0;
        for (LONG nCol = rcRange.left; nCol <= rcRange.right && !bStop; nCol++) {
            INT nBefore = 0, nAfter = 0;
            const INT nWidth = GetColumnExtent(nCol, &nBefore, &nAfter);
            // A hidden column takes no room and no visible number. With column 5 hidden, columns
            // 4, 5 and 6 give visible numbers 0 for column 4 and 1 for column 6.
            if (nWidth == 0)
                continue;
            const CRect rcColumn(x, rcView.top, x + nWidth, rcView.bottom);
            // The margins are cut from the inner rectangle alone; the outer one still spans the
            // full width, so neighbouring columns meet without a gap.
            const CRect rcInner(x + nBefore, rcView.top, x + nWidth - nAfter, rcView.bottom);
            PaintColumn(dc, rcColumn, rcInner, nCol, nVisible, rcRange, bStop, bFocused);
            x += nWidth;
            nVisible++;
        }
    } else {
        LONG y = rcView.top, nVisible = 0;
        for (LONG nRow = rcRange.top; nRow <= rcRange.bottom && !bStop; nRow++) {
            INT nBefore = 0, nAfter = 0;
            const INT nHeight = GetRowExtent(nRow, &nBefore, &nAfter);
            if (nHeight == 0)
                continue;
            const CRect rcRow(rcView.left, y, rcView.right, y + nHeight);
            const CRect rcInner(rcView.left, y + nBefore, rcView.right, y + nHeight - nAfter);
            PaintRow(dc, rcRow, rcInner, nRow, nVisible, rcRange, bStop, bFocused);
            y += nHeight;
            nVisible++;
        }
    }
    dc.RestoreDC(nSaved);
}

// Paints the cells of one row from left to right and returns whether at least one of them reported
// painting. bStop tells PaintItems to end the whole walk.
bool CExtScrollItemWnd::PaintRow(CDC& dc, const CRect& rcRow, const CRect& rcRowInner, LONG nRowNo,
                                 LONG nVisibleRowNo, const CRect& rcVisibleRange, bool& bStop, bool bFocused)
{
    bStop = SkipRow(dc, nRowNo, nVisibleRowNo, rcRow);
    if (bStop || rcRow.IsRectEmpty() || dc.GetSafeHdc() == NULL || !dc.RectVisible(&rcRow))
        return false;
    CRect rcView;
    GetViewRect(rcView);
    bool bPainted = false;
    LONG x = rcView.left, nVisible = 0;
    for (LONG nCol = rcVisibleRange.left; nCol <= rcVisibleRange.right; nCol++) {
        INT nBefore = 0, nAfter = 0;
        const INT nWidth = GetColumnExtent(nCol, &nBefore, &nAfter);
        const CRect rcCell(x, rcRow.top, x + nWidth, rcRow.bottom);
        // Moves on before the visibility test, so cells outside the view still take their width
        // and the later ones land in the right place.
        x += nWidth;
        if (rcCell.right <= rcView.left || rcCell.left >= rcView.right || nWidth <= 0)
            continue;
        const CRect rcInner(rcCell.left + nBefore, rcRowInner.top, rcCell.right - nAfter, rcRowInner.bottom);
        bool bCellStop = false;
        if (PaintCell(dc, rcCell, rcInner, nCol, nRowNo, nVisible, nVisibleRowNo, rcVisibleRange, bCellStop,
                      bFocused))
            bPainted = true;
        nVisible++;
        // The cell's stop flag ends this row and is not passed up, so PaintItems goes on with the
        // next row.
        if (bCellStop || bStop)
            break;
    }
    return bPainted;
}

// Mirrors PaintRow with the axes exchanged: the column is fixed and the rows run from top to
// bottom.
bool CExtScrollItemWnd::PaintColumn(CDC& dc, const CRect& rcColumn, const CRect& rcColumnInner, LONG nColNo,
                                    LONG nVisibleColNo, const CRect& rcVisibleRange, bool& bStop, bool bFocused)
{
    bStop = SkipColumn(dc, nColNo, nVisibleColNo, rcColumn);
    if (bStop || rcColumn.IsRectEmpty() || dc.GetSafeHdc() == NULL || !dc.RectVisible(&rcColumn))
        return false;
    CRect rcView;
    GetViewRect(rcView);
    bool bPainted = false;
    LONG y = rcView.top, nVisible = 0;
    for (LONG nRow = rcVisibleRange.top; nRow <= rcVisibleRange.bottom; nRow++) {
        INT nBefore = 0, nAfter = 0;
        const INT nHeight = GetRowExtent(nRow, &nBefore, &nAfter);
        const CRect rcCell(rcColumn.left, y, rcColumn.right, y + nHeight);
        y += nHeight;
        if (rcCell.bottom <= rcView.top || rcCell.top >= rcView.bottom || nHeight <= 0)
            continue;
        const CRect rcInner(rcColumnInner.left, rcCell.top + nBefore, rcColumnInner.right, rcCell.bottom - nAfter);
        bool bCellStop = false;
        // The numbers keep the order column before row, as in PaintRow, so PaintCell need not know
        // which way the walk goes.
        if (PaintCell(dc, rcCell, rcInner, nColNo, nRow, nVisibleColNo, nVisible, rcVisibleRange, bCellStop,
                      bFocused))
            bPainted = true;
        nVisible++;
        if (bCellStop || bStop)
            break;
    }
    return bPainted;
}

// Draws nothing and leaves the stop flag alone; the false result tells the caller that no cell was
// painted.
bool CExtScrollItemWnd::PaintCell(CDC&, const CRect&, const CRect&, LONG, LONG, LONG, LONG, const CRect&, bool&,
                                  bool)
{
    return false;
}

bool CExtScrollItemWnd::HasFocus()
{
    if (m_hWnd == NULL)
        return false;
    HWND hWndFocus = ::GetFocus();
    // Focus in a descendant counts as well, so the items still look focused while a child control
    // has the keyboard.
    return hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
}

void CExtScrollItemWnd::PaintFocusRect(CDC& dc, const CRect& rcFocus)
{
    // The dotted pattern is drawn by XOR with the current colours, so fixed black and white make
    // it independent of what the cell painter has set. Drawing the same rectangle again removes
    // it.
    const COLORREF clrTextOld = dc.SetTextColor(RGB(255, 255, 255));
    const COLORREF clrBkOld = dc.SetBkColor(RGB(0, 0, 0));
    dc.DrawFocusRect(&rcFocus);
    dc.SetBkColor(clrBkOld);
    dc.SetTextColor(clrTextOld);
}

COLORREF CExtScrollItemWnd::GetShadowColor() { return GetItemColor(COLOR_BTNSHADOW); }

COLORREF CExtScrollItemWnd::GetWindowColor() { return GetItemColor(COLOR_WINDOW); }

// One extended style bit switches between the plain system colours and those of the paint manager;
// the painting code here takes its colours through this method so that both cases work.
COLORREF CExtScrollItemWnd::GetItemColor(int nSysColorIndex)
{
    if ((GetItemStyleEx() & styleExPaintManagerColors) == 0)
        return ::GetSysColor(nSysColorIndex);
    return GetPaintManager()->GetColor(nSysColorIndex, this);
}

CBrush* CExtScrollItemWnd::GetItemBrush(int nKind)
{
    // The brushes lie in pairs, the even one for paint manager colours and the odd one for system
    // colours. Kind 2 selects pair 2, so it yields brush 4 with manager colours and brush 5
    // without. Unknown kinds fall back to pair 4.
    int nPair = 4; // brushes 8 and 9
    switch (nKind) {
    case 1:
        nPair = 0;
        break;
    case -1:
        nPair = 1;
        break;
    case 2:
        nPair = 2;
        break;
    case -2:
        nPair = 3;
        break;
    case -3:
        nPair = 5;
        break;
    default:
        break;
    }
    const bool bManagerColors = (GetItemStyleEx() & styleExPaintManagerColors) != 0;
    // The pointer leads into the paint manager's own array, so the caller must not delete the
    // brush.
    return &GetPaintManager()->m_brushBlend[nPair * 2 + (bManagerColors ? 0 : 1)];
}

CFont* CExtScrollItemWnd::GetItemFont()
{
    if (m_hWnd != NULL) {
        // FromHandle may return a temporary wrapper that MFC discards during idle time, so the
        // pointer should be used at once and not stored. Without a window or a window font, the
        // paint manager's normal font is used.
        if (HFONT hFont = (HFONT)SendMessage(WM_GETFONT))
            return CFont::FromHandle(hFont);
    }
    return &GetPaintManager()->m_FontNormal;
}
