/*
 * Gives a window pixel scrolling on two axes, with either the window's own bars or child bar
 * controls. Scroll messages become a code per axis in ScrollByCode, wheel notches become a
 * distance in DoMouseWheelScroll, and both end in ScrollBy, which clamps the target, sets the bars
 * and then moves the content. UpdateScrollBars works the other way: it compares the total extent
 * with the client size, decides which bars are needed and gives them range and page. The bars
 * themselves hold the scroll position, so it is read back from them. Painting shifts the origin by
 * that position and calls PaintContent, which derived classes fill.
 */
#include "ExtScrollWnd.h"

#include <algorithm>
#include <climits>
#include <windowsx.h>
#include "AfxDC.h"
#include "AfxGdi.h"
#include "ExtChildClip.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtScrollBar.h"
#include "ExtToolControlBar.h"
#include "ExtWindowPrinting.h"

IMPLEMENT_DYNCREATE(CExtScrollWnd, CWnd)

BEGIN_MESSAGE_MAP(CExtScrollWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_DISPLAYCHANGE()
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
END_MESSAGE_MAP()

namespace {

// The framework's id of the view that takes what the bars leave free.
const UINT kLeftOverPaneId = 0xE900;
// The paint manager's face colour of bars and frames.
const int kColorBarFace = 1000;

// The lower bound is tested last, so it wins when the bounds cross: ClampInt(5, 0, -3) first
// becomes -3 and then 0. The wide parameters let callers add or subtract two ints before the
// result is cut to the int range.
int ClampInt(long long nValue, long long nMin, long long nMax)
{
    if (nValue > nMax)
        nValue = nMax;
    if (nValue < nMin)
        nValue = nMin;
    return (int)nValue;
}

} // namespace

CExtScrollWnd::CExtScrollWnd() { AttachToPaintManager(true); }

CExtScrollWnd::~CExtScrollWnd() { DetachFromPaintManager(); }

// Zero is the answer for a window without content: the total less the client size is then not
// positive, so CalcBarState asks for no bars. A derived class that scrolls has to override this
// together with the page and line extents, as zero steps there move nothing.
CSize& CExtScrollWnd::GetTotalExtent(CSize& size)
{
    size.cx = size.cy = 0;
    return size;
}

CSize& CExtScrollWnd::GetPageExtent(CSize& size, int)
{
    size.cx = size.cy = 0;
    return size;
}

CSize& CExtScrollWnd::GetLineExtent(CSize& size, int)
{
    size.cx = size.cy = 0;
    return size;
}

// Answers the child control that stands in for a bar, or NULL when the axis uses the window's own
// bar. The handle is tested as well, because the control object can outlive its window while the
// parent is being torn down.
CScrollBar* CExtScrollWnd::GetLiveBarCtrl(int nBar) const
{
    if (m_hWnd == NULL)
        return NULL;
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar == NULL || !::IsWindow(static_cast<CWnd*>(pBar)->GetSafeHwnd()))
        return NULL;
    return pBar;
}

// A bar control takes a range even while this window is disabled; the window's own bar takes one
// only while the window is enabled. UpdateScrollBars skips the range when this answers false.
bool CExtScrollWnd::CanSetBarRange(int nBar) const
{
    return GetLiveBarCtrl(nBar) != NULL || (m_hWnd != NULL && ::IsWindowEnabled(m_hWnd));
}

// Tells both bar controls about each other. Nothing is linked unless both exist and are
// CExtScrollBar objects, since the cast gives NULL for another class.
void CExtScrollWnd::LinkBarControls()
{
    CExtScrollBar* pBarH = DYNAMIC_DOWNCAST(CExtScrollBar, GetScrollBarCtrl(SB_HORZ));
    CExtScrollBar* pBarV = DYNAMIC_DOWNCAST(CExtScrollBar, GetScrollBarCtrl(SB_VERT));
    if (pBarH == NULL || pBarV == NULL)
        return;
    pBarH->LinkPeerBar(pBarV);
    pBarV->LinkPeerBar(pBarH);
}

// With bMove the child bars are laid out, and rcView gets back the rectangle the layout started
// from. Without it nothing moves and rcView gets the room the bars leave free, which is why
// GetViewRect uses that form. Before the window exists the input rectangle, or an empty one, is
// returned.
CRect& CExtScrollWnd::CalcViewRect(CRect& rcView, bool bMove, const RECT* pRectIn)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd)) {
        if (pRectIn != NULL)
            rcView = *pRectIn;
        else
            rcView.SetRectEmpty();
        return rcView;
    }
    if (bMove)
        LinkBarControls();
    CRect rcStart;
    if (pRectIn != NULL)
        rcStart = *pRectIn;
    else
        GetClientRect(&rcStart);
    if (bMove) {
        // The id range 0 to 0xFFFF covers the child windows in general, so docked bars and scroll
        // bar controls take their edges from the same rectangle.
        RepositionBars(0, 0xFFFF, kLeftOverPaneId, reposDefault, NULL, &rcStart, TRUE);
        rcView = rcStart;
    } else {
        RepositionBars(0, 0xFFFF, kLeftOverPaneId, reposQuery, &rcView, &rcStart, TRUE);
    }
    return rcView;
}

CRect& CExtScrollWnd::GetViewRect(CRect& rcView) { return CalcViewRect(rcView, false, NULL); }

bool CExtScrollWnd::IsBarHiddenWhenUnneeded(bool) { return true; }

// A bar control counts by its enabled state, even if it is hidden; the window's own bar counts by
// its style bit, which ShowScrollBar sets and clears. ScrollBy and the wheel rely on this answer
// to leave an axis alone.
bool CExtScrollWnd::IsAxisScrollable(bool bHorz)
{
    if (m_hWnd == NULL)
        return false;
    if (CScrollBar* pBar = GetLiveBarCtrl(bHorz ? SB_HORZ : SB_VERT))
        return static_cast<CWnd*>(pBar)->IsWindowEnabled() ? true : false;
    return (GetStyle() & (bHorz ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

// Switches one axis, or both with SB_BOTH, on or off. A disabled window never gets live bars,
// whatever bEnable says. The loop relies on SB_HORZ and SB_VERT being 0 and 1.
void CExtScrollWnd::EnableBars(int nBar, bool bEnable)
{
    if (m_hWnd == NULL)
        return;
    const bool bEffective = bEnable && IsWindowEnabled();
    for (int nAxis = SB_HORZ; nAxis <= SB_VERT; nAxis++) {
        if (nBar != nAxis && nBar != SB_BOTH)
            continue;
        const bool bHorz = nAxis == SB_HORZ;
        // The axis goes back to 0 before its bar is switched off. Afterwards a hidden bar has lost
        // its style bit and GetBarScrollPos answers 0, so the distance by which the content has to
        // move back could no longer be worked out.
        if (!bEffective) {
            CPoint ptPos;
            GetScrollPosition(ptPos);
            if ((bHorz ? ptPos.x : ptPos.y) != 0) {
                if (bHorz)
                    ptPos.x = 0;
                else
                    ptPos.y = 0;
                MoveToPosition(ptPos);
            }
        }
        if (CScrollBar* pBarCtrl = GetLiveBarCtrl(nAxis)) {
            CWnd* pBar = static_cast<CWnd*>(pBarCtrl);
            // The control stands in for the window's own bar.
            if ((GetStyle() & (bHorz ? WS_HSCROLL : WS_VSCROLL)) != 0)
                ::ShowScrollBar(m_hWnd, nAxis, FALSE);
            const bool bEnabled = pBar->IsWindowEnabled() ? true : false;
            // The control is touched only when its state changes, so repeated updates cause no
            // flicker. A bar that hides when unneeded follows the state; one that stays is merely
            // greyed, and shown if it was hidden when it becomes needed.
            if (bEnabled != bEffective) {
                pBar->EnableWindow(bEffective ? TRUE : FALSE);
                if (IsBarHiddenWhenUnneeded(bHorz))
                    pBar->ShowWindow(bEffective ? SW_SHOW : SW_HIDE);
                else if (bEffective && !pBar->IsWindowVisible())
                    pBar->ShowWindow(SW_SHOW);
            }
        } else if (IsBarHiddenWhenUnneeded(bHorz)) {
            ::ShowScrollBar(m_hWnd, nAxis, bEffective ? TRUE : FALSE);
        } else {
            ::EnableScrollBar(m_hWnd, nAxis, bEffective ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        }
    }
    LinkBarControls();
}

bool CExtScrollWnd::SetBarScrollInfo(int nBar, SCROLLINFO* pInfo, bool bRedraw)
{
    if (m_hWnd == NULL || pInfo == NULL)
        return false;
    return SetScrollInfo(nBar, pInfo, bRedraw ? TRUE : FALSE) ? true : false;
}

void CExtScrollWnd::SetBarScrollRange(int nBar, int nMin, int nMax, bool bRedraw)
{
    if (m_hWnd != NULL)
        SetScrollRange(nBar, nMin, nMax, bRedraw ? TRUE : FALSE);
}

bool CExtScrollWnd::IsThumbTrackingLive(bool) { return true; }

// The highest position relative to the minimum, not the range's maximum. For a range of 0 to 999
// and a page of 200 it is 999 - 200 - 0 + 1 = 800, where the last page ends exactly at the last
// position. ScrollBy uses it as its upper bound.
int CExtScrollWnd::GetBarScrollLimit(int nBar)
{
    if (m_hWnd == NULL)
        return 0;
    if (m_bUse32BitScrollInfo) {
        SCROLLINFO info = {};
        if (GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE)) {
            // A bar without a page ends at nMax, as the system clamps it. A
            // page beyond the signed range (Wine stores 2^31 for a range of
            // 2^31 positions, as a virtual axis has) counts as one position.
            const long long nPage = info.nPage > 0 && info.nPage <= (UINT)INT_MAX ? (long long)info.nPage : 1;
            return ClampInt((long long)info.nMax - nPage - info.nMin + 1, INT_MIN, INT_MAX);
        }
    }
    return GetScrollLimit(nBar);
}

// Each pointer may be NULL, and the values asked for are zeroed first, so a caller without a
// window reads zeros. The fallback at the end knows no page and no separate track position: the
// page stays 0 and the track position repeats the current one.
void CExtScrollWnd::GetBarScrollInfo(int nBar, int* pMin, int* pMax, int* pPage, int* pPos, int* pTrackPos)
{
    for (int* p : {pMin, pMax, pPage, pPos, pTrackPos}) {
        if (p != NULL)
            *p = 0;
    }
    if (m_hWnd == NULL)
        return;
    if (m_bUse32BitScrollInfo) {
        SCROLLINFO info = {};
        if (GetScrollInfo(nBar, &info, SIF_ALL)) {
            if (pMin != NULL)
                *pMin = info.nMin;
            if (pMax != NULL)
                *pMax = info.nMax;
            if (pPage != NULL)
                *pPage = (int)info.nPage;
            if (pPos != NULL)
                *pPos = info.nPos;
            if (pTrackPos != NULL)
                *pTrackPos = info.nTrackPos;
            return;
        }
    }
    int nMin = 0, nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    const int nPos = GetScrollPos(nBar);
    if (pMin != NULL)
        *pMin = nMin;
    if (pMax != NULL)
        *pMax = nMax;
    if (pPos != NULL)
        *pPos = nPos;
    if (pTrackPos != NULL)
        *pTrackPos = nPos;
}

// With bTrack the answer is where the thumb is being dragged, which can differ from the position
// set so far.
int CExtScrollWnd::GetBarScrollPos(int nBar, bool bTrack)
{
    if (m_hWnd == NULL)
        return 0;
    // An axis with neither a control nor its style bit counts as unscrolled, even if the system
    // still remembers a position for the hidden bar.
    if (GetLiveBarCtrl(nBar) == NULL && (GetStyle() & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) == 0)
        return 0;
    if (m_bUse32BitScrollInfo) {
        SCROLLINFO info = {};
        if (GetScrollInfo(nBar, &info, SIF_POS | SIF_TRACKPOS))
            return bTrack ? info.nTrackPos : info.nPos;
    }
    return GetScrollPos(nBar);
}

void CExtScrollWnd::SetBarScrollPos(int nBar, int nPos, bool bRedraw)
{
    if (m_hWnd == NULL)
        return;
    if (m_bUse32BitScrollInfo) {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_POS;
        info.nPos = nPos;
        if (SetScrollInfo(nBar, &info, bRedraw ? TRUE : FALSE))
            return;
    }
    SetScrollPos(nBar, nPos, bRedraw ? TRUE : FALSE);
}

CPoint& CExtScrollWnd::GetScrollPosition(CPoint& pt)
{
    pt.x = GetBarScrollPos(SB_HORZ);
    pt.y = GetBarScrollPos(SB_VERT);
    return pt;
}

CPoint& CExtScrollWnd::GetScrollOrigin(CPoint& pt) { return GetScrollPosition(pt); }

// Sets both positions and shifts the content by old minus new, so going from 0 to 48 moves it by
// -48, towards the start. pt is not clamped here. ScrollContent runs even for a zero distance, so
// its invalidate and update options still take effect.
void CExtScrollWnd::MoveToPosition(CPoint pt)
{
    if (m_hWnd == NULL)
        return;
    const int nOldX = GetBarScrollPos(SB_HORZ);
    SetBarScrollPos(SB_HORZ, pt.x, true);
    const int nOldY = GetBarScrollPos(SB_VERT);
    SetBarScrollPos(SB_VERT, pt.y, true);
    ScrollContent(nOldX - pt.x, nOldY - pt.y, NULL, NULL);
}

// Decides which bars are needed and how far each axis can scroll. With bInsideClient a bar takes
// room from the client, so each needed bar lengthens the other axis. With 17-pixel bars, a 100 x
// 100 client and a 95 x 200 total, the range starts as -5 and 100; the vertical bar makes the
// first 12, so the horizontal bar is needed too and the second grows to 117.
void CExtScrollWnd::CalcBarState(CSize sizeClient, bool& bNeedH, bool& bNeedV, CSize& sizeRange, CPoint& ptMove,
                                 bool bInsideClient)
{
    CSize sizeBars;
    GetSystemBarSizes(sizeBars);
    CSize sizeTotal;
    GetTotalExtent(sizeTotal);
    sizeRange = sizeTotal - sizeClient;
    GetScrollPosition(ptMove);
    bNeedH = sizeRange.cx > 0;
    if (!bNeedH)
        ptMove.x = 0;
    else if (bInsideClient)
        sizeRange.cy += sizeBars.cy;
    bNeedV = sizeRange.cy > 0;
    if (!bNeedV) {
        ptMove.y = 0;
    } else {
        if (bInsideClient)
            sizeRange.cx += sizeBars.cx;
        // The vertical bar's room can make the horizontal one needed.
        if (!bNeedH && sizeRange.cx > 0) {
            bNeedH = true;
            sizeRange.cy += sizeBars.cy;
        }
    }
    // A position beyond the new range is pulled back, as happens when the window grows or the
    // content shrinks. In the example above a vertical position of 150 becomes 117.
    if (sizeRange.cx > 0 && ptMove.x > sizeRange.cx)
        ptMove.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMove.y > sizeRange.cy)
        ptMove.y = sizeRange.cy;
}

CSize& CExtScrollWnd::GetSystemBarSizes(CSize& sizeBars)
{
    sizeBars.cx = sizeBars.cy = 0;
    if (m_hWnd == NULL)
        return sizeBars;
    const DWORD dwStyle = GetStyle();
    if (GetScrollBarCtrl(SB_HORZ) == NULL) {
        sizeBars.cx = ::GetSystemMetrics(SM_CXVSCROLL) + 1;
        if ((dwStyle & WS_BORDER) != 0)
            sizeBars.cx--;
    }
    if (GetScrollBarCtrl(SB_VERT) == NULL) {
        sizeBars.cy = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
        if ((dwStyle & WS_BORDER) != 0)
            sizeBars.cy--;
    }
    return sizeBars;
}

// The client size as it would be with no system bars showing: the free view plus the room of the
// bars now visible. CalcBarState needs this starting point, otherwise a bar already on screen
// would be subtracted twice.
bool CExtScrollWnd::CalcFullClientSize(CSize& size, CSize& sizeBars)
{
    CRect rcView;
    GetViewRect(rcView);
    size = rcView.Size();
    GetSystemBarSizes(sizeBars);
    if (sizeBars.cx != 0 && IsAxisScrollable(false))
        size.cx += sizeBars.cx;
    if (sizeBars.cy != 0 && IsAxisScrollable(true))
        size.cy += sizeBars.cy;
    return true;
}

// The system's setting for scrolling by pages, WHEEL_PAGESCROLL, is the largest unsigned value and
// becomes -1 through this cast, which is the value DoMouseWheelScroll tests for.
int CExtScrollWnd::GetWheelLines() { return (int)g_PaintManagerHolder.GetWheelScrollLines(); }

bool CExtScrollWnd::DoMouseWheelScroll(UINT nFlags, short zDelta, CPoint point)
{
    (void)point;
    if (m_hWnd == NULL)
        return false;
    if (CExtPopupMenuWnd::IsTrackingActive()) {
        // Only a window inside the tracked menu scrolls then.
        CExtPopupMenuWnd* pTopMenu = CExtPopupMenuWnd::GetSite().GetTopMenu();
        HWND hWndMenu = pTopMenu != NULL ? pTopMenu->GetSafeHwnd() : NULL;
        if (hWndMenu == NULL || !::IsChild(hWndMenu, m_hWnd))
            return false;
    } else if ((nFlags & MK_CONTROL) != 0 || CExtToolControlBar::g_bMenuTracking) {
        return false;
    }
    const bool bScrollH = IsAxisScrollable(true), bScrollV = IsAxisScrollable(false);
    if (!bScrollH && !bScrollV)
        return false;
    const int nLines = GetWheelLines();
    const bool bShift = (nFlags & MK_SHIFT) != 0;
    // The wheel scrolls vertically without Shift and horizontally with it. A window that scrolls
    // only horizontally therefore ignores the wheel unless Shift is held, and the false answer
    // lets the message go on elsewhere.
    const bool bHorz = !bScrollV || bShift;
    if (bHorz && !(bScrollH && bShift))
        return false;
    // A turn towards the user has a negative zDelta and must raise the position, hence the sign.
    // With 3 lines per notch, -120 gives 3, and with a line of 16 pixels that is 48 below.
    // High-resolution wheels send smaller steps, which MulDiv scales and rounds.
    int nDelta = ::MulDiv(-zDelta, nLines, WHEEL_DELTA);
    CSize sizePage;
    if (nDelta == -1 || nLines == -1) {
        // One page per notch.
        GetPageExtent(sizePage, -1);
        // The page size carries no direction, so the sign is taken from the wheel again.
        nDelta = bHorz ? sizePage.cx : sizePage.cy;
        if (zDelta > 0)
            nDelta = -nDelta;
    } else {
        CSize sizeLine;
        GetLineExtent(sizeLine, +1);
        GetPageExtent(sizePage, +1);
        nDelta *= bHorz ? sizeLine.cx : sizeLine.cy;
        const int nPage = bHorz ? sizePage.cx : sizePage.cy;
        // Downward movement stops at one page; upward is not limited.
        if (nDelta >= nPage)
            nDelta = nPage;
    }
    const bool bScrolled = ScrollBy(bHorz ? CSize(nDelta, 0) : CSize(0, nDelta), true);
    if (bScrolled) {
        InvalidateView(m_bEraseOnScroll);
        if (m_bUpdateOnScroll)
            UpdateNow();
    }
    return bScrolled;
}

// Changes nValue, which comes in as the current position, to the target for one scroll code. The
// result is not limited here; ScrollBy does that. Unknown codes, including the 0xFF that stands
// for an idle axis, leave it unchanged. An override that answers false makes ScrollByCode give up
// both axes.
bool CExtScrollWnd::CalcCodePosition(int nAxis, UINT nCode, int nPos, long long& nValue)
{
    const bool bHorz = nAxis == SB_HORZ;
    CSize size;
    switch (nCode) {
    case SB_LINEUP:
        GetLineExtent(size, -1);
        nValue -= bHorz ? size.cx : size.cy;
        break;
    case SB_LINEDOWN:
        GetLineExtent(size, +1);
        nValue += bHorz ? size.cx : size.cy;
        break;
    case SB_PAGEUP:
        GetPageExtent(size, -1);
        nValue -= bHorz ? size.cx : size.cy;
        break;
    case SB_PAGEDOWN:
        GetPageExtent(size, +1);
        nValue += bHorz ? size.cx : size.cy;
        break;
    case SB_THUMBTRACK:
        if (!IsThumbTrackingLive(bHorz))
            break;
        // Live tracking scrolls as the final position does.
        [[fallthrough]];
    case SB_THUMBPOSITION:
        // The position in a scroll message has only 16 bits, so with 32-bit scroll info the track
        // position is read from the bar instead; otherwise long content could not be reached by
        // dragging.
        nValue = m_bUse32BitScrollInfo ? GetBarScrollPos(nAxis, true) : nPos;
        break;
    case SB_TOP:
        nValue = 0;
        break;
    case SB_BOTTOM:
        // Stands for the end of any range: ScrollBy cuts the resulting distance to the bar's
        // limit.
        nValue = INT_MAX;
        break;
    default:
        break;
    }
    return true;
}

// The low byte of nCodes is the horizontal code and the next byte the vertical one, so one call
// can scroll both axes. SB_LINEDOWN, which is 1, arrives as 0xFF01 for the horizontal bar and
// 0x01FF for the vertical one. Without bDoScroll it only tells whether anything would move.
bool CExtScrollWnd::ScrollByCode(UINT nCodes, int nPos, bool bDoScroll)
{
    CPoint ptOld;
    GetScrollPosition(ptOld);
    long long nNew[2] = {ptOld.x, ptOld.y};
    for (int nAxis = SB_HORZ; nAxis <= SB_VERT; nAxis++) {
        const UINT nCode = nAxis == SB_HORZ ? (nCodes & 0xFF) : ((nCodes >> 8) & 0xFF);
        if (!CalcCodePosition(nAxis, nCode, nPos, nNew[nAxis]))
            return false;
    }
    const CSize sizeDelta(ClampInt(nNew[0] - ptOld.x, INT_MIN, INT_MAX), ClampInt(nNew[1] - ptOld.y, INT_MIN, INT_MAX));
    const bool bScrolled = ScrollBy(sizeDelta, bDoScroll);
    if (bScrolled && bDoScroll && m_bUpdateOnScroll)
        UpdateNow();
    return bScrolled;
}

// The step that scroll codes and the wheel share. An axis that cannot scroll loses its distance,
// and the target is held between 0 and the bar's limit: from 780 with a limit of 800, a distance
// of 50 ends at 800. False means that nothing would move, so callers can skip repainting; without
// bDoScroll it is a pure query.
bool CExtScrollWnd::ScrollBy(CSize sizeDelta, bool bDoScroll)
{
    if (!IsAxisScrollable(false))
        sizeDelta.cy = 0;
    if (!IsAxisScrollable(true))
        sizeDelta.cx = 0;
    CPoint ptOld;
    GetScrollPosition(ptOld);
    const CPoint ptNew(ClampInt((long long)ptOld.x + sizeDelta.cx, 0, (long long)std::max(0, GetBarScrollLimit(SB_HORZ))),
                       ClampInt((long long)ptOld.y + sizeDelta.cy, 0, (long long)std::max(0, GetBarScrollLimit(SB_VERT))));
    if (ptNew == ptOld)
        return false;
    if (!bDoScroll)
        return true;
    // The positions first, so that a repaint during the content move already
    // paints at the new position.
    if (ptNew.x != ptOld.x)
        SetBarScrollPos(SB_HORZ, ptNew.x, true);
    if (ptNew.y != ptOld.y)
        SetBarScrollPos(SB_VERT, ptNew.y, true);
    ScrollContent(ptOld.x - ptNew.x, ptOld.y - ptNew.y, NULL, NULL);
    return true;
}

// Finds the size the bars are worked out for. A parent that answers WM_RECALCPARENT supplies the
// rectangle itself, and bInsideClient is then false, so CalcBarState does not count the bars' room
// against the content. Otherwise the full client size is used. A false answer makes
// UpdateScrollBars stop.
bool CExtScrollWnd::CalcBarsClientSize(CSize& sizeClient, CSize& sizeBars, bool& bInsideClient)
{
    bInsideClient = true;
    CRect rcParent(0, 0, 0, 0);
    CWnd* pParent = GetParent();
    if (pParent != NULL && pParent->SendMessage(WM_RECALCPARENT, 0, (LPARAM)(LPRECT)&rcParent) != 0) {
        sizeClient = rcParent.Size();
        GetSystemBarSizes(sizeBars);
        bInsideClient = false;
        return true;
    }
    if (CalcFullClientSize(sizeClient, sizeBars))
        return true;
    CRect rcView;
    if (!GetViewRect(rcView).IsRectEmpty()) {
        EnableBars(SB_BOTH, false);
        CalcViewRect(rcView, true);
    }
    return false;
}

void CExtScrollWnd::UpdateScrollBars()
{
    // Showing or hiding a bar changes the client area and sends WM_SIZE, whose handler calls this
    // function again. The depth count ends that recursion.
    if (m_hWnd == NULL || m_nUpdateDepth > 1)
        return;
    const UpdateDepthGuard guard(m_nUpdateDepth);
    CSize sizeClient, sizeBars;
    bool bInsideClient = true;
    if (!CalcBarsClientSize(sizeClient, sizeBars, bInsideClient))
        return;
    bool bNeedH = false, bNeedV = false;
    CSize sizeRange;
    CPoint ptMove;
    CalcBarState(sizeClient, bNeedH, bNeedV, sizeRange, ptMove, bInsideClient);
    // A horizontal bar costs height and a vertical one width. What remains is the visible page set
    // below.
    if (bNeedH)
        sizeClient.cy -= sizeBars.cy;
    if (bNeedV)
        sizeClient.cx -= sizeBars.cx;
    MoveToPosition(ptMove);

    CSize sizeTotal;
    GetTotalExtent(sizeTotal);
    for (int nAxis = SB_HORZ; nAxis <= SB_VERT; nAxis++) {
        const bool bHorz = nAxis == SB_HORZ;
        const bool bNeeded = bHorz ? bNeedH : bNeedV;
        EnableBars(nAxis, bNeeded);
        if (!bNeeded || !CanSetBarRange(nAxis))
            continue;
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        // The maximum is the last position, so it is one less than the total, and the page is the
        // visible part. For a total of 200 and a visible height of 83 the limit in
        // GetBarScrollLimit is 199 - 83 + 1 = 117, the same as CalcBarState's range.
        info.nMax = (bHorz ? sizeTotal.cx : sizeTotal.cy) - 1;
        info.nPage = (UINT)std::max<LONG>(0, bHorz ? sizeClient.cx : sizeClient.cy);
        if (!SetBarScrollInfo(nAxis, &info, true))
            SetBarScrollRange(nAxis, 0, bHorz ? sizeRange.cx : sizeRange.cy, true);
    }
    CRect rcView;
    CalcViewRect(rcView, true);
}

// dx and dy are the movement of the content, the opposite of the change in position. The three
// options act one after the other: move the pixels, mark the view for repainting, repaint at once.
// The new position must already be set, as a repaint here reads it from the bars.
void CExtScrollWnd::ScrollContent(int dx, int dy, const RECT* pRectScroll, const RECT* pRectClip)
{
    if (m_hWnd == NULL)
        return;
    if (m_bScrollWindowContent)
        ScrollWindow(dx, dy, pRectScroll, pRectClip);
    if (m_bInvalidateOnScroll)
        InvalidateView(m_bEraseOnScroll);
    if (m_bUpdateOnScroll)
        UpdateNow();
}

// pt is in client coordinates, that is relative to what is shown now. The position moves just far
// enough to bring it to the nearer edge: with a client height of 100, a pt.y of 130 adds 30 and a
// pt.y of -20 takes off 20. A point already in view changes nothing.
void CExtScrollWnd::EnsurePointVisible(CPoint pt)
{
    const bool bScrollH = IsAxisScrollable(true), bScrollV = IsAxisScrollable(false);
    if (!bScrollH && !bScrollV)
        return;
    CPoint ptPos;
    GetScrollPosition(ptPos);
    CPoint ptNew = ptPos;
    CRect rcClient;
    GetClientRect(&rcClient);
    CSize sizeTotal;
    GetTotalExtent(sizeTotal);
    if (bScrollH) {
        if (pt.x < 0)
            ptNew.x += pt.x;
        else if (pt.x > rcClient.Width())
            ptNew.x += pt.x - rcClient.Width();
        ptNew.x = ClampInt(ptNew.x, 0, std::max<LONG>(0, sizeTotal.cx));
    }
    if (bScrollV) {
        if (pt.y < 0)
            ptNew.y += pt.y;
        else if (pt.y > rcClient.Height())
            ptNew.y += pt.y - rcClient.Height();
        ptNew.y = ClampInt(ptNew.y, 0, std::max<LONG>(0, sizeTotal.cy));
    }
    if (ptNew != ptPos)
        MoveToPosition(ptNew);
}

// Marks the client area without the visible bar controls, so that scrolling does not make them
// flicker. If a region cannot be created the whole client is marked instead, which repaints more
// but misses nothing.
void CExtScrollWnd::InvalidateView(bool bErase)
{
    if (m_hWnd == NULL || !IsWindowVisible())
        return;
    CWnd* pBars[2] = {};
    int nVisible = 0;
    for (int nAxis = SB_HORZ; nAxis <= SB_VERT; nAxis++) {
        CWnd* pBar = static_cast<CWnd*>(GetLiveBarCtrl(nAxis));
        if (pBar != NULL && (pBar->GetStyle() & WS_VISIBLE) != 0)
            pBars[nVisible++] = pBar;
    }
    if (nVisible == 0) {
        Invalidate(bErase ? TRUE : FALSE);
        return;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    CRgn rgn;
    if (!rgn.CreateRectRgnIndirect(&rcClient)) {
        Invalidate(bErase ? TRUE : FALSE);
        return;
    }
    for (int i = 0; i < nVisible; i++) {
        CRect rcBar;
        pBars[i]->GetWindowRect(&rcBar);
        ScreenToClient(&rcBar);
        CRgn rgnBar;
        if (!rgnBar.CreateRectRgnIndirect(&rcBar)) {
            Invalidate(bErase ? TRUE : FALSE);
            return;
        }
        rgn.CombineRgn(&rgn, &rgnBar, RGN_DIFF);
    }
    InvalidateRgn(&rgn, bErase ? TRUE : FALSE);
}

void CExtScrollWnd::UpdateNow()
{
    if (m_hWnd != NULL)
        UpdateWindow();
}

void CExtScrollWnd::RefreshAfterSize()
{
    if (m_bInvalidateAfterSize)
        InvalidateView(m_bEraseAfterSize);
    if (m_bUpdateAfterSize)
        UpdateNow();
}

void CExtScrollWnd::PaintContent(CDC&) {}

// Fills the square between the two bars. The paint manager's inherited background comes first
// where it is in use; if it paints nothing, the bar face colour is used. Without a memory DC it
// paints straight to dc.
void CExtScrollWnd::PaintCorner(CDC& dc, const CRect& rcCorner)
{
    CExtMemoryDC dcMem(&dc, &rcCorner);
    CDC& dcTarget = dcMem.GetSafeHdc() != NULL ? static_cast<CDC&>(dcMem) : dc;
    CExtPaintManager* pPM = GetPaintManager();
    bool bPainted = false;
    if (pPM->UseInheritedBackground(this))
        bPainted = pPM->PaintWindowBackground(true, dcTarget, this);
    if (!bPainted)
        dcTarget.FillSolidRect(&rcCorner, pPM->GetColor(kColorBarFace, this));
}

// The columns of the vertical bar crossed with the rows of the horizontal one, in client
// coordinates. With the bars at x 183 to 200 and y 83 to 100 the corner is 183, 83, 200, 100. It
// is empty unless both are visible controls, so the system's own bars give no corner to paint.
CRect CExtScrollWnd::GetCornerRect() const
{
    CRect rcCorner(0, 0, 0, 0);
    CWnd* pBarH = static_cast<CWnd*>(GetLiveBarCtrl(SB_HORZ));
    CWnd* pBarV = static_cast<CWnd*>(GetLiveBarCtrl(SB_VERT));
    if (pBarH == NULL || pBarV == NULL || (pBarH->GetStyle() & WS_VISIBLE) == 0 ||
        (pBarV->GetStyle() & WS_VISIBLE) == 0)
        return rcCorner;
    CRect rcH, rcV;
    pBarH->GetWindowRect(&rcH);
    pBarV->GetWindowRect(&rcV);
    ScreenToClient(&rcH);
    ScreenToClient(&rcV);
    rcCorner.SetRect(rcV.left, rcH.top, rcV.right, rcH.bottom);
    return rcCorner;
}

void CExtScrollWnd::PaintAll(CDC& dc, CPoint ptOrigin, const CRect& rcCorner)
{
    // Moves the origin so that content coordinates can be used: at position 40 the content's row
    // 40 lands on the view's first row. The origin is restored before the corner is painted, as
    // the corner is in client coordinates and must not scroll.
    const CPoint ptOldViewport = dc.OffsetViewportOrg(-ptOrigin.x, -ptOrigin.y);
    PaintContent(dc);
    dc.SetViewportOrg(ptOldViewport);
    if (!rcCorner.IsRectEmpty() && dc.RectVisible(&rcCorner))
        PaintCorner(dc, rcCorner);
}

void CExtScrollWnd::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    CExtPmBridge::OnPaintManagerChanged(pGlobalPM);
    if (m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        CRect rcView;
        CalcViewRect(rcView, true);
    }
}

// Windows may send the wheel to the focus window rather than the one under the pointer. A message
// on its way to a child also passes through here, so the window scrolls if the pointer is directly
// over it. TRUE stops the message from being dispatched as well, which would scroll twice.
BOOL CExtScrollWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEWHEEL && m_hWnd != NULL &&
        CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow(), true, true, true)) {
        const CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        if (::WindowFromPoint(pt) == m_hWnd &&
            DoMouseWheelScroll(GET_KEYSTATE_WPARAM(pMsg->wParam), GET_WHEEL_DELTA_WPARAM(pMsg->wParam), pt))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CExtScrollWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PRINT || message == WM_PRINTCLIENT) {
        HDC hDC = (HDC)wParam;
        if (hDC != NULL) {
            CDC* pDC = CDC::FromHandle(hDC);
            if ((lParam & (PRF_CLIENT | PRF_ERASEBKGND)) != 0) {
                PaintContent(*pDC);
                const CRect rcCorner = GetCornerRect();
                if (!rcCorner.IsRectEmpty() && pDC->RectVisible(&rcCorner))
                    PaintCorner(*pDC, rcCorner);
            }
            // Each child is printed once, with its own children.
            if ((lParam & PRF_CHILDREN) != 0)
                PrintChildWindows(m_hWnd, message, hDC, (DWORD)lParam & ~PRF_CHILDREN, true);
        }
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// The bars are laid out for the new size first, then their need is worked out. If that switched an
// axis on or off, the room has changed and a second pass settles range and page. A minimised
// window is left alone, so its position survives.
void CExtScrollWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED)
        return;
    const bool bScrollH = IsAxisScrollable(true), bScrollV = IsAxisScrollable(false);
    CRect rcView;
    CalcViewRect(rcView, true);
    UpdateScrollBars();
    if (bScrollH != IsAxisScrollable(true) || bScrollV != IsAxisScrollable(false))
        UpdateScrollBars();
    RefreshAfterSize();
}

// Shared by both bar messages. A bar control gets the chance to handle the message itself first.
// The window's own bar arrives without a control, and GetSafeHwnd accepts a null pointer, so both
// handles are NULL and match; messages from some other scroll bar among the children do not match
// and are ignored.
void CExtScrollWnd::HandleScrollMessage(bool bHorz, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HWND hWndBar = static_cast<CWnd*>(pScrollBar)->GetSafeHwnd();
    if (hWndBar != NULL && ReflectLastMsg(hWndBar))
        return;
    HWND hWndAxisBar = static_cast<CWnd*>(GetScrollBarCtrl(bHorz ? SB_HORZ : SB_VERT))->GetSafeHwnd();
    if (hWndBar != hWndAxisBar || nSBCode == SB_ENDSCROLL)
        return;
    const UINT nCodes = bHorz ? (0xFF00 | (nSBCode & 0xFF)) : (((nSBCode & 0xFF) << 8) | 0xFF);
    ScrollByCode(nCodes, (int)nPos, true);
}

void CExtScrollWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HandleScrollMessage(true, nSBCode, nPos, pScrollBar);
}

void CExtScrollWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HandleScrollMessage(false, nSBCode, nPos, pScrollBar);
}

BOOL CExtScrollWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return DoMouseWheelScroll(nFlags, zDelta, pt) ? TRUE : FALSE;
}

// TRUE tells Windows that the background is done. With m_bNoEraseBackground set, painting
// therefore has to cover the whole area, or old pixels stay visible.
BOOL CExtScrollWnd::OnEraseBkgnd(CDC* pDC)
{
    if (m_bNoEraseBackground)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CExtScrollWnd::OnPaint()
{
    CPaintDC dc(this);
    ExcludeChildWindowsFromClip(dc.GetSafeHdc(), m_hWnd);
    const CRect rcCorner = GetCornerRect();
    CPoint ptOrigin;
    GetScrollOrigin(ptOrigin);
    // The buffer covers the whole client or just the area to repaint. If its DC cannot be created,
    // painting falls through to the direct way below, so the window is never left blank for that
    // reason.
    if (m_bBufferedPaint) {
        CRect rcBuffer;
        if (m_bBufferWholeClient)
            GetClientRect(&rcBuffer);
        else
            rcBuffer = dc.m_ps.rcPaint;
        CExtMemoryDC dcMem(&dc, &rcBuffer, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        if (dcMem.GetSafeHdc() != NULL) {
            PaintAll(dcMem, ptOrigin, rcCorner);
            return;
        }
    }
    PaintAll(dc, ptOrigin, rcCorner);
}

// Enabling works out the bars afresh, as range and need may have changed meanwhile. Disabling
// switches both off, which also takes the position back to 0. The frame is redrawn too because the
// window's own bars lie outside the client area.
void CExtScrollWnd::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    if (bEnable)
        UpdateScrollBars();
    else
        EnableBars(SB_BOTH, false);
    CRect rcView;
    CalcViewRect(rcView, true);
    RedrawWindow(NULL, NULL,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
}

// Keeps just the handle, which WM_GETFONT answers again. By the rules of WM_SETFONT the sender
// still owns the font and must keep it alive while the window uses it. The low word of lParam asks
// for a repaint.
LRESULT CExtScrollWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = (HFONT)wParam;
    CRect rcView;
    CalcViewRect(rcView, true);
    if (LOWORD(lParam) != 0)
        Invalidate();
    return 0;
}

LRESULT CExtScrollWnd::OnGetFont(WPARAM, LPARAM) { return (LRESULT)m_hFont; }

void CExtScrollWnd::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    Invalidate();
}

// A system setting can change the size of scroll bars, so the child bars are laid out again before
// the repaint.
void CExtScrollWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    CRect rcView;
    CalcViewRect(rcView, true);
    Invalidate();
}

void CExtScrollWnd::OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen)
{
    CWnd::OnDisplayChange(nImageDepth, cxScreen, cyScreen);
    Invalidate();
}

LRESULT CExtScrollWnd::OnThemeChanged(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    CRect rcView;
    CalcViewRect(rcView, true);
    Invalidate();
    return lResult;
}
