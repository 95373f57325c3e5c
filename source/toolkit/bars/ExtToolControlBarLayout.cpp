// How a toolbar answers the docking machinery's size questions and places
// its buttons: wrap flags per layout kind (docked in a row, docked at a
// side, floating), the size of the button area, and the button rectangles
// with the overflow going into the chevron. Buttons are measured again in
// every pass (once per orientation within it), through one client DC with
// the bar font selected once.
#include "ExtToolControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarContentExpandButton.h"
#include "ExtCmdManager.h"
#include "ExtDockBar.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

#include <algorithm>
#include <vector>

namespace {

// Besides serving as a very large length, this value is compared for equality in CalcLayout,
// WrapToolBar and WrapHorizontal, so "no limit" has to be passed as exactly this number.
const int kNoLimit = 32767;

// The measuring context of one layout pass: a client DC of the bar with the
// bar font selected. A nested pass reuses the outer pass's DC and only
// swaps the font when it measures in the other orientation.
class MeasureScope {
public:
    // The first scope on a bar obtains the DC and registers its state in m_pMeasureDC. Scopes
    // opened while it lives find that pointer and borrow the state, including the table of
    // measured sizes, so scopes must be nested strictly and stay on the stack.
    MeasureScope(CExtToolControlBar* pBar, bool bVertFont) : m_pBar(pBar), m_pOuter(pBar->m_pMeasureDC)
    {
        if (m_pOuter != NULL) {
            if (m_pOuter->m_bVertFont != bVertFont) {
                HFONT hFont = FontFor(bVertFont);
                if (hFont != NULL)
                    m_hOldFont = ::SelectObject(m_pOuter->m_dc.GetSafeHdc(), hFont);
            }
            return;
        }
        HFONT hFont = FontFor(bVertFont);
        // The window handle is kept because ReleaseDC needs the same one GetDC was given. For a
        // bar without a window it is NULL, and GetDC then supplies a screen DC, so measuring still
        // works.
        m_hWnd = pBar->GetSafeHwnd();
        m_state.m_dc.Attach(::GetDC(m_hWnd));
        m_state.m_bVertFont = bVertFont;
        if (hFont != NULL)
            m_hOldFont = ::SelectObject(m_state.m_dc.GetSafeHdc(), hFont);
        pBar->m_pMeasureDC = &m_state;
    }
    // A borrowing scope only puts back the font it replaced. The outermost one also releases the
    // DC and clears the bar's pointer, which ends the pass and discards its measured sizes.
    ~MeasureScope()
    {
        if (m_pOuter != NULL) {
            if (m_hOldFont != NULL)
                ::SelectObject(m_pOuter->m_dc.GetSafeHdc(), m_hOldFont);
            return;
        }
        // The old font has to go back before the DC is released. Detach takes the handle from the
        // CDC object, whose destructor would otherwise delete a DC that must be released instead.
        if (m_hOldFont != NULL)
            ::SelectObject(m_state.m_dc.GetSafeHdc(), m_hOldFont);
        ::ReleaseDC(m_hWnd, m_state.m_dc.Detach());
        m_pBar->m_pMeasureDC = NULL;
    }
    CDC& DC() { return Context().m_dc; }
    // The context of the outermost scope: what the whole pass shares.
    CExtToolControlBar::MEASURE_CONTEXT& Context() { return m_pOuter != NULL ? *m_pOuter : m_state; }

private:
    // Asks the bar first and falls back to the paint manager's normal font. The result can still
    // be NULL, in which case the DC keeps the font it already has.
    HFONT FontFor(bool bVertFont)
    {
        HFONT hFont = m_pBar->GetBarFont(bVertFont, true);
        if (hFont == NULL) {
            CExtPaintManager* pPM = m_pBar->GetPaintManager();
            if (pPM != NULL)
                hFont = (HFONT)(bVertFont ? pPM->m_FontNormalVert270 : pPM->m_FontNormal).GetSafeHandle();
        }
        return hFont;
    }
    CExtToolControlBar* m_pBar;
    // NULL in the outermost scope; in every nested one it points to the outermost scope's m_state,
    // since borrowing scopes never register themselves.
    CExtToolControlBar::MEASURE_CONTEXT* m_pOuter;
    CExtToolControlBar::MEASURE_CONTEXT m_state;
    HWND m_hWnd = NULL;
    HGDIOBJ m_hOldFont = NULL;
};

int Along(const CSize& size, bool bHorz) { return bHorz ? size.cx : size.cy; }
int Along(const CRect& rc, bool bHorz) { return bHorz ? rc.Width() : rc.Height(); }

}  // namespace

// ---- queries ----

int CExtToolControlBar::GetLayoutKind() const
{
    // The kind selects which set of wrap flags on the buttons is written and read. Wrapping and
    // placing both ask here, so a bar without a window or outside a frame uses the floating flags
    // throughout.
    if (IsOutsideFrame() || GetSafeHwnd() == NULL || IsFloating())
        return layoutKindFloating;
    return IsDockedVertically() ? layoutKindVertical : layoutKindHorizontal;
}

bool CExtToolControlBar::IsLayoutHorizontal() const
{
    return IsPanelMode() || IsFloating() || IsHorizontalBar();
}

// A separator directly in front of a hidden button is skipped with it. For A, separator, hidden B,
// C the result is A, C rather than a separator left over from B's group.
bool CExtToolControlBar::IsButtonSkipped(int nIndex) const
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    if (pButton == NULL || (pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
        return true;
    if (!pButton->IsSeparator())
        return false;
    CExtBarButton* pNext = GetButtonImpl(nIndex + 1);
    return pNext != NULL && (pNext->GetStyle() & CExtBarButton::styleHidden) != 0;
}

// A docked bar wraps into several rows or columns only in customize mode; otherwise buttons that
// do not fit go to the chevron.
bool CExtToolControlBar::IsWrapToDockBarEnabled()
{
    if (IsFloating() || IsPanelMode() || IsOutsideFrame() || m_pDockSite == NULL)
        return false;
    return IsCustomizeMode();
}

HFONT CExtToolControlBar::GetBarFont(bool bVert, bool bAllowDefault)
{
    if (!bAllowDefault)
        return NULL;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return NULL;
    HFONT hFont = pPM->GetToolbarFont(this, bVert ? 1 : 0);
    if (hFont != NULL)
        return hFont;
    return (HFONT)(bVert ? pPM->m_FontNormalVert270 : pPM->m_FontNormal).GetSafeHandle();
}

// Sizes are remembered for as long as the outermost scope lives. Called with no scope open, this
// opens its own, and the remembered size is gone on return.
CSize CExtToolControlBar::MeasureButton(CExtBarButton* pButton, bool bHorz)
{
    MeasureScope scope(this, !bHorz && !IsPanelMode());
    // The chevron's size follows what it holds, which changes within a
    // pass: it is always measured.
    if (pButton == NULL || pButton == (CExtBarButton*)m_pRightBtn)
        return pButton != NULL ? pButton->CalculateLayout(scope.DC(), GetDefaultButtonSize(), bHorz) : CSize(0, 0);
    std::vector<MEASURED_BUTTON>& measured = scope.Context().m_measured;
    // The docked state, style and effective command belong to the key along with the orientation,
    // so a button changed in the middle of a pass is measured again instead of getting an outdated
    // size.
    const bool bVertDocked = (pButton->m_nStateFlags & CExtBarButton::stateVertDocked) != 0;
    const UINT nStyle = pButton->GetStyle();
    const UINT nEffectiveCmdID = pButton->GetCmdID(true);
    for (const MEASURED_BUTTON& m : measured) {
        if (m.pButton == pButton && m.bHorz == bHorz && m.bVertDocked == bVertDocked && m.nStyle == nStyle &&
            m.nEffectiveCmdID == nEffectiveCmdID) {
            // The size is also put back into the button, because a measurement in the other
            // orientation may have come between the two requests.
            pButton->SetSize(m.size);
            return m.size;
        }
    }
    const CSize size = pButton->CalculateLayout(scope.DC(), GetDefaultButtonSize(), bHorz);
    measured.push_back({pButton, bHorz, bVertDocked, nStyle, nEffectiveCmdID, size});
    return size;
}

LPCTSTR CExtToolControlBar::GetButtonsProfileName()
{
    // The profile name is looked up once per measuring pass. A separate flag marks it as known, so
    // a NULL result is remembered too and not looked up again.
    MEASURE_CONTEXT* pContext = m_pMeasureDC;
    if (pContext != NULL && pContext->m_bProfileKnown)
        return pContext->m_lpszProfile;
    HWND hWnd = GetSafeHwnd();
    LPCTSTR lpszProfile =
        (hWnd != NULL && ::IsWindow(hWnd)) ? g_CmdManager->GetProfileNameForWindow(hWnd) : NULL;
    if (pContext != NULL) {
        pContext->m_lpszProfile = lpszProfile;
        pContext->m_bProfileKnown = true;
    }
    return lpszProfile;
}

// ---- metrics and borders ----

bool CExtToolControlBar::UpdateBarMetrics()
{
    // Returns true when the paint manager supplies the bar's metrics, and false after setting the
    // built-in ones. DoCalcInsideRect and OnNcCalcSize branch on this result, so the space
    // reserved in a size matches the space taken from the window.
    CExtPaintManager* pPM = GetSafeHwnd() != NULL ? GetPaintManager() : NULL;
    if (pPM != NULL && pPM->AdjustToolbarLayout(this, 0)) {
        if ((m_dwStyle & CBRS_GRIPPER) == 0)
            m_sizeGripper = CSize(0, 0);
        if (IsFloating()) {
            m_rcGripper.SetRectEmpty();
        } else {
            CRect rcWnd;
            GetWindowRect(&rcWnd);
            // Moves the window rectangle to the origin, so the gripper is kept in window
            // coordinates. With a left border of 12 and a gripper 10 wide, a horizontal bar's
            // gripper covers x from 2 to 12, just outside the inner area.
            rcWnd.OffsetRect(-rcWnd.TopLeft());
            CRect rcInner(rcWnd.left + m_cxLeftBorder, rcWnd.top + m_cyTopBorder, rcWnd.right - m_cxRightBorder,
                          rcWnd.bottom - m_cyBottomBorder);
            if (IsHorizontalBar())
                m_rcGripper.SetRect(rcInner.left - m_sizeGripper.cx, rcInner.top, rcInner.left, rcInner.bottom);
            else
                m_rcGripper.SetRect(rcInner.left, rcInner.top - m_sizeGripper.cy, rcInner.right, rcInner.top);
        }
        return true;
    }
    m_cxLeftBorder = 1;
    m_cxRightBorder = 1;
    m_cyTopBorder = 0;
    m_cyBottomBorder = 0;
    m_sizeGripper = CSize(8, 10);
    return false;
}

CSize CExtToolControlBar::CalcNcExtents(bool bHorz)
{
    // The control bar base puts a fixed bar's borders and gripper into its
    // non-client area; these are the extents it gives them.
    if (IsFloating() || (m_pDockBar == NULL && !IsOutsideFrame()))
        return CSize(0, 0);
    CSize size(0, 0);
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM != NULL) {
        // The skin's borders are found by letting it shrink a 1000 by 1000 test rectangle: if 994
        // pixels of width remain, the borders take 6.
        RECT rc = {0, 0, 1000, 1000};
        pPM->AdjustControlBarNcRect(rc, this);
        size.cx = 1000 - (rc.right - rc.left);
        size.cy = 1000 - (rc.bottom - rc.top);
        // The skin turns its edges with the bar's current side.
        const bool bNowHorz = !IsDockedVertically();
        // The skin answered for the side the bar is on now. When the question concerns the other
        // orientation, the two extents change places.
        if (bNowHorz != bHorz)
            std::swap(size.cx, size.cy);
    }
    if ((m_dwStyle & CBRS_GRIPPER) != 0) {
        // The gripper takes width only on a horizontal bar without its caption at the top;
        // otherwise it takes height. The added 1 is reserved in both cases.
        if (bHorz && (m_nOptions & optionCaptionAtTop) == 0)
            size.cx += GetCaptionWidth() + 1;
        else
            size.cy += GetCaptionHeight() + 1;
    }
    return size;
}

// CalcLayout passes an empty rectangle and reads the borders back as a negative width and height.
// Borders of 3 on both sides turn 0..0 into 3..-3, a width of -6, which callers add to a given
// length or subtract from a content size.
void CExtToolControlBar::DoCalcInsideRect(CRect& rect, bool bHorz)
{
    if (UpdateBarMetrics()) {
        if (m_dwStyle & CBRS_BORDER_LEFT)
            rect.left += ::GetSystemMetrics(SM_CXBORDER) * 2;
        if (m_dwStyle & CBRS_BORDER_TOP)
            rect.top += ::GetSystemMetrics(SM_CYBORDER) * 2;
        if (m_dwStyle & CBRS_BORDER_RIGHT)
            rect.right -= ::GetSystemMetrics(SM_CXBORDER) * 2;
        if (m_dwStyle & CBRS_BORDER_BOTTOM)
            rect.bottom -= ::GetSystemMetrics(SM_CYBORDER) * 2;
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
        return;
    }
    const CSize sizeNc = CalcNcExtents(bHorz);
    // The whole extent goes on the left and top edges here, which is enough for callers that use
    // only the resulting width and height.
    rect.left += sizeNc.cx;
    rect.top += sizeNc.cy;
}

void CExtToolControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!UpdateBarMetrics() || lpncsp == NULL) {
        CExtControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
        return;
    }
    RECT& rc = lpncsp->rgrc[0];
    rc.left += m_cxLeftBorder;
    rc.top += m_cyTopBorder;
    rc.right -= m_cxRightBorder;
    rc.bottom -= m_cyBottomBorder;
    // A window smaller than its borders would give an inverted client rectangle, so the right and
    // bottom edges stop at the left and top ones.
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
}

// ---- sizing ----

CSize CExtToolControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
}

CSize CExtToolControlBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    // A docked request with no length, no commit and no remembered width is the same question as
    // the fixed layout, so the dock flag is translated into LM_HORZ and answered there.
    if (nLength == -1 && (nMode & (LM_MRUWIDTH | LM_COMMIT)) == 0 && (nMode & (LM_HORZDOCK | LM_VERTDOCK)) != 0)
        return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZDOCK) != 0);
    return CalcLayout(nMode, nLength);
}

// The length of the dock bar (or the parent's client area) the bar sits in.
static CRect DockAreaRect(CExtToolControlBar* pBar)
{
    // The dock bar's rectangle is in screen coordinates and the parent's in client coordinates, so
    // only the width and height are comparable. With neither window the result is empty.
    CRect rc(0, 0, 0, 0);
    if (pBar->m_pDockBar != NULL && pBar->m_pDockBar->GetSafeHwnd() != NULL)
        pBar->m_pDockBar->GetWindowRect(&rc);
    else if (pBar->GetParent() != NULL)
        pBar->GetParent()->GetClientRect(&rc);
    return rc;
}

CSize CExtToolControlBar::CalcLayout(DWORD dwMode, int nLength)
{
    // The overflow flag is cleared only by the outer call. The repeated call below runs with
    // layoutInCalc set and has to keep the overflow state its caller has just recorded.
    if ((m_nLayoutFlags & layoutInCalc) == 0)
        m_nLayoutFlags &= BYTE(~layoutOverflow);
    const bool bHorzRequest = (dwMode & LM_HORZ) != 0;
    CSize sizeResult = GetDefaultButtonSize();
    if (GetButtonsCount() > 0) {
        MeasureScope scope(this, !bHorzRequest && !IsPanelMode());
        // The chevron is measured first as though it held buttons. Once placing has shown that it
        // holds none, it is marked empty and the size is calculated again further down.
        if (m_pRightBtn != NULL)
            m_pRightBtn->m_bEmptyContent = false;
        int nWrapLength = bHorzRequest ? kNoLimit : 0;
        bool bColumns = false;
        if ((m_dwStyle & CBRS_SIZE_DYNAMIC) != 0) {
            if ((dwMode & LM_MRUWIDTH) != 0) {
                nWrapLength = (int)m_nMRUWidth;
            } else if ((dwMode & LM_HORZDOCK) != 0) {
                nWrapLength = kNoLimit;
            } else if ((dwMode & LM_VERTDOCK) != 0) {
                nWrapLength = 0;
            } else if (nLength == -1) {
                if (IsFloating())
                    nWrapLength = (int)m_nMRUWidth;
            } else {
                CRect rcInside(0, 0, 0, 0);
                DoCalcInsideRect(rcInside, true);
                // LM_LENGTHY says that nLength is a height, so wrapping is asked to fit a height
                // instead of a width. The inside rectangle's extents are negative, so adding them
                // takes the borders off: 100 with borders of 6 leaves 94.
                if ((dwMode & LM_LENGTHY) != 0) {
                    nWrapLength = nLength + rcInside.Height();
                    bColumns = true;
                } else {
                    nWrapLength = nLength + rcInside.Width();
                }
            }
        }
        const bool bCustomizeWrap = IsWrapToDockBarEnabled();
        if (bCustomizeWrap && !bHorzRequest && !IsPanelMode()) {
            nWrapLength = DockAreaRect(this).Height();
            bColumns = true;
        }
        WrapToolBar(nWrapLength, bColumns);
        sizeResult = CalcSize(!bHorzRequest);
        if (bCustomizeWrap && (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0 && !IsPanelMode()) {
            int nSlack = 6;
            if (m_pRightBtn != NULL && m_pRightBtn->IsVisible())
                nSlack += Along(m_pRightBtn->GetSize(), bHorzRequest);
            const int nAvailable = Along(DockAreaRect(this).Size(), IsHorizontalBar());
            // In customize mode the bar has to stay inside its dock area with room for the
            // chevron. With 800 available, a 12 pixel chevron gives a slack of 18; a bar of 790
            // would need 808, so the fitted length becomes 782.
            int nFitted = Along(sizeResult, IsHorizontalBar()) + nSlack > nAvailable ? nAvailable - nSlack
                                                                                       : nWrapLength;
            nFitted = std::max(nFitted, 1);
            if (nFitted != nWrapLength && (m_nLayoutFlags & layoutInCalc) == 0) {
                // The calculation is repeated once with the fitted length. layoutInCalc prevents a
                // further repeat and must be cleared again after the inner call.
                m_nLayoutFlags |= layoutOverflow | layoutInCalc;
                sizeResult = CalcLayout(dwMode, nFitted);
                if (nWrapLength != kNoLimit)
                    RecalcButtonsLayout();
                m_nLayoutFlags &= BYTE(~layoutInCalc);
                // The inner call has already accounted for the borders and stored the docked size,
                // so going on from here would add the borders a second time.
                return sizeResult;
            }
        }
        // Placing has to come before the next test, because it fills the chevron's list that the
        // test reads.
        if (nWrapLength != kNoLimit)
            RecalcButtonsLayout();
        if (m_pRightBtn != NULL && m_pRightBtn->m_arrHiddenButtons.GetSize() == 0) {
            m_pRightBtn->m_bEmptyContent = true;
            sizeResult = CalcSize(!bHorzRequest);
        }
        // The width is stored before the borders are added, in the same measure as the wrap
        // length, so a later LM_MRUWIDTH request can use it directly.
        if ((dwMode & LM_COMMIT) != 0 && bHorzRequest && (m_dwStyle & (CBRS_FLOATING | CBRS_SIZE_DYNAMIC)) != 0)
            m_nMRUWidth = (UINT)sizeResult.cx;
    }
    CRect rcInside(0, 0, 0, 0);
    DoCalcInsideRect(rcInside, bHorzRequest);
    sizeResult.cx -= rcInside.Width();
    sizeResult.cy -= rcInside.Height();
    if (IsFloating()) {
        m_sizeFloated = sizeResult;
        // Only the remembered floating width is raised to two default buttons; the size returned
        // to the caller is not.
        m_sizeFloated.cx = std::max((LONG)m_sizeFloated.cx, (LONG)(2 * GetDefaultButtonSize().cx));
    } else if (bHorzRequest) {
        m_sizeDockedH = sizeResult;
    } else {
        m_sizeDockedV = sizeResult;
    }
    // A bar without a dock site gets 4 extra pixels across its length. They are added after the
    // sizes are stored, so the remembered docked sizes do not contain them.
    if (m_pDockSite == NULL) {
        if (bHorzRequest)
            sizeResult.cy += 4;
        else
            sizeResult.cx += 4;
    }
    return sizeResult;
}

// Sets the wrap flags for a wanted length: nLength is a width, or with bVertical a height. Panel
// bars are left alone because their wrap flags are an input to the layout, not a result of it.
void CExtToolControlBar::WrapToolBar(int nLength, bool bVertical)
{
    if (IsPanelMode() || GetButtonsCount() == 0)
        return;
    const CSize sizeDefault = GetDefaultButtonSize();
    const bool bFloating = IsFloating();
    const bool bCustomizeWrap = IsWrapToDockBarEnabled();
    if (!bFloating && !bCustomizeWrap) {
        if (!bVertical)
            WrapHorizontal(nLength, kNoLimit);
        else
            WrapHorizontal(kNoLimit, nLength);
        return;
    }
    if (bCustomizeWrap) {
        if (!bVertical) {
            WrapHorizontal(nLength, kNoLimit);
            return;
        }
        int nHeight = std::max(nLength - (int)sizeDefault.cy, (int)sizeDefault.cy);
        WrapVertical(nHeight);
        const int nStep = sizeDefault.cy / 2;
        // Shorter columns mean a shorter bar, so the column height shrinks by half a button at a
        // time until the measured height fits or another step would take it below 1.
        while (CalcSize(true).cy > nLength && nHeight - nStep >= 1) {
            nHeight -= nStep;
            WrapVertical(nHeight);
        }
        return;
    }
    const int nHalf = sizeDefault.cx / 2;
    if (!bVertical) {
        // The smallest width that keeps the number of rows of nLength.
        int nLong = nLength, nShort = nHalf;
        const int nRows = WrapHorizontal(nLong);
        // Bisects between a length that gives the wanted rows and one that does not. From 200 and
        // 11 the first try is 105; if that needs more rows, the next is (200 + 105) / 2 = 152.
        if (WrapHorizontal(nShort) != nRows && nShort < nLong) {
            do {
                const int nMiddle = (nLong + nShort) / 2;
                if (WrapHorizontal(nMiddle) == nRows) {
                    nLong = nMiddle;
                } else if (nShort == nMiddle) {
                    // The two limits are now neighbours and the last try used the one with the
                    // wrong number of rows. Wrapping again with nLong restores the right flags.
                    WrapHorizontal(nLong);
                    break;
                } else {
                    nShort = nMiddle;
                }
            } while (nShort < nLong);
        }
        // The width the rows really occupy replaces the one found by the search, so the flags
        // finally belong to the size CalcSize reports.
        WrapHorizontal(CalcSize(false).cx);
        return;
    }
    // Floating, given a height: widen by half a button until it fits.
    CRect rcWork(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromWindow(GetSafeHwnd(), MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfoW(hMonitor, &mi))
        rcWork = mi.rcWork;
    int nWidth = nHalf;
    CSize size(0, 0);
    do {
        WrapHorizontal(nWidth);
        size = CalcSize(false);
        // Stops once the width has passed the work area by half a button, since widening further
        // may never reach the wanted height. The flags of the last attempt remain.
        if (nWidth > rcWork.Width() + nHalf)
            return;
        nWidth += nHalf;
    } while (size.cy > nLength);
    WrapHorizontal(nLength >= kNoLimit ? kNoLimit : size.cx);
}

// Marks the last button of each row with the wrap flag of the current layout kind and returns the
// number of rows. The chevron ends the walk and never belongs to a row.
int CExtToolControlBar::WrapHorizontal(int nWidth, int nHeight)
{
    const int nCount = GetButtonsCount();
    if (nCount == 0)
        return 0;
    const bool bPanel = IsPanelMode();
    const bool bAllowWrap = IsFloating() || nHeight == kNoLimit || IsWrapToDockBarEnabled();
    const bool bMeasureHorz = IsLayoutHorizontal();
    if (!bAllowWrap && IsHorizontalBar() && !bPanel && m_pRightBtn != NULL)
        nWidth -= MeasureButton(m_pRightBtn, true).cx;
    const int nKind = GetLayoutKind();
    MeasureScope scope(this, !bMeasureHorz);
    int nRows = 1, nRowLength = 0;
    CExtBarButton* pPrev = NULL;
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = m_buttons[i];
        if (pButton == (CExtBarButton*)m_pRightBtn)
            break;
        // Old flags are cleared before the skip test, so a hidden button does not keep a row end
        // from an earlier layout. Panel bars keep their flags, and the loop only counts their
        // rows.
        if (!bPanel)
            pButton->SetWrap(nKind, false);
        if (IsButtonSkipped(i))
            continue;
        CSize size = MeasureButton(pButton, bMeasureHorz);
        if (pButton->IsSeparator() && nRowLength == 0)
            size = CSize(0, 0);
        if (bPanel) {
            if (pPrev != NULL && pPrev->IsWrap(nKind)) {
                nRows++;
                nRowLength = 0;
            }
        } else if (bAllowWrap && pPrev != NULL && !pButton->IsSeparator() && nRowLength + size.cx > nWidth) {
            pPrev->SetWrap(nKind, true);
            nRows++;
            nRowLength = 0;
        }
        pPrev = pButton;
        nRowLength += size.cx;
    }
    return nRows;
}

// The counterpart of WrapHorizontal for customize columns: a wrap flag here ends a column. The
// chevron's height is set aside first, so the columns leave room for it.
void CExtToolControlBar::WrapVertical(int nHeight)
{
    const int nCount = GetButtonsCount();
    if (nCount == 0)
        return;
    MeasureScope scope(this, true);
    if (m_pRightBtn != NULL)
        nHeight -= MeasureButton(m_pRightBtn, false).cy;
    const int nKind = GetLayoutKind();
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(&rcClient);
    int nColumnLength = rcClient.top;
    CExtBarButton* pPrev = NULL;
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = m_buttons[i];
        if (pButton == (CExtBarButton*)m_pRightBtn)
            break;
        pButton->SetWrap(nKind, false);
        if (IsButtonSkipped(i))
            continue;
        CSize size = MeasureButton(pButton, false);
        if (pButton->IsSeparator() && nColumnLength == 0)
            size = CSize(0, 0);
        if (pPrev != NULL && !pButton->IsSeparator() && nColumnLength + size.cy > nHeight) {
            pPrev->SetWrap(nKind, true);
            nColumnLength = 0;
        }
        pPrev = pButton;
        nColumnLength += size.cy;
    }
}

// Walks the buttons with the wrap flags already set and returns the space they need without moving
// them. WrapToolBar has to run first, and with the same layout kind. In customize mode it can also
// set the overflow flag.
CSize CExtToolControlBar::CalcSize(bool bVertical)
{
    const CSize sizeDefault = GetDefaultButtonSize();
    const int nCount = GetButtonsCount();
    if (nCount == 0)
        return sizeDefault;
    CExtPaintManager* pPM = GetPaintManager();
    const int nGap = pPM != NULL ? pPM->GetToolbarLeadingSpace(this) : 6;
    const bool bPanel = IsPanelMode();
    const bool bCustomizeWrap = IsWrapToDockBarEnabled();
    const bool bFloating = IsFloating();
    const bool bColumns = bCustomizeWrap && bVertical && !bPanel;
    const bool bMeasureHorz = !(bVertical && !bPanel);
    const int nKind = GetLayoutKind();
    MeasureScope scope(this, !bMeasureHorz);
    int nThickness = bColumns ? sizeDefault.cx : sizeDefault.cy;
    int X = 0, Y = 0, x = 0, y = 0, nLines = 1;
    for (int i = 0; i < nCount; i++) {
        if (IsButtonSkipped(i))
            continue;
        CExtBarButton* pButton = m_buttons[i];
        CSize size = MeasureButton(pButton, bMeasureHorz);
        if (pButton == (CExtBarButton*)m_pRightBtn) {
            if (bFloating && !bCustomizeWrap)
                break;
            // In customize mode the chevron adds its length to the finished rows or columns and
            // ends the walk. On an ordinary docked bar it falls through and is counted like the
            // other buttons.
            if (bCustomizeWrap) {
                if (bVertical)
                    Y += size.cy;
                else
                    X += size.cx;
                if (nLines > 1 && !bPanel)
                    m_nLayoutFlags |= layoutOverflow;
                break;
            }
        }
        const bool bWrap = pButton->IsWrap(nKind);
        if (bColumns) {
            if (pButton->IsSeparator() && (y == 0 || bWrap))
                size = CSize(0, 0);
            X = std::max(X, x + (int)size.cx);
            y += size.cy;
            Y = std::max(Y, y);
            if (bWrap) {
                // The next column starts after the width of the button that ended this one, but at
                // least one default button, plus the gap.
                x += std::max((int)size.cx, nThickness) + nGap;
                nThickness = sizeDefault.cx;
                nLines++;
                y = 0;
            }
            continue;
        }
        // In an ordinary docked column each button is its own line, so x returns to 0 every time.
        // Without this exception the test for x being 0 would take every separator's height away.
        const bool bDockedColumn = bVertical && !bCustomizeWrap && !bPanel;
        if (pButton->IsSeparator() && (x == 0 || bWrap) && !bDockedColumn)
            size = CSize(0, 0);
        x += size.cx;
        X = std::max(X, x);
        Y = std::max(Y, y + (int)size.cy);
        if (!bVertical || bPanel) {
            if (bWrap) {
                x = 0;
                y += std::max((int)size.cy, nThickness) + nGap;
                nThickness = sizeDefault.cy;
                nLines++;
            }
        } else if (!bCustomizeWrap) {
            x = 0;
            y += size.cy;
        }
    }
    // However few buttons are shown, the area stays at least one default button in size. The
    // trailing space is added on top of that.
    X = std::max(X, (int)sizeDefault.cx);
    Y = std::max(Y, (int)sizeDefault.cy);
    if (bVertical)
        Y += nGap;
    else
        X += nGap / 2;
    if (bFloating) {
        X++;
        Y++;
    }
    return CSize(X, Y);
}

// The least useful length is the chevron plus the shortest shown button plus the window's
// non-client part. A panel cannot push buttons into the chevron, so it asks for its full fixed
// size.
CSize CExtToolControlBar::CalcMinimalSize(bool bHorz)
{
    if (IsPanelMode())
        return CalcFixedLayout(FALSE, bHorz);
    MeasureScope scope(this, !bHorz);
    CSize size(0, 0);
    if (m_pRightBtn != NULL)
        size = MeasureButton(m_pRightBtn, bHorz);
    int nSmallest = -1;
    for (int i = 0; i < GetButtonsCount(); i++) {
        CExtBarButton* pButton = m_buttons[i];
        if (pButton == (CExtBarButton*)m_pRightBtn || pButton->IsSeparator() ||
            (pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
            continue;
        const int nLength = Along(MeasureButton(pButton, bHorz), bHorz);
        if (nSmallest < 0 || nLength < nSmallest)
            nSmallest = nLength;
    }
    if (nSmallest > 0)
        (bHorz ? size.cx : size.cy) += nSmallest;
    if (GetSafeHwnd() != NULL) {
        CRect rcWnd, rcClient;
        GetWindowRect(&rcWnd);
        GetClientRect(&rcClient);
        (bHorz ? size.cx : size.cy) += bHorz ? rcWnd.Width() - rcClient.Width() : rcWnd.Height() - rcClient.Height();
    }
    return size;
}

// ---- placing ----

void CExtToolControlBar::RecalcButtonsLayout()
{
    // Positions and visibility are worked out in local arrays first, then adjusted for overflow,
    // direction and centring, and given to the buttons near the end. The chevron's list is written
    // last. Nothing is placed without a window, because the client area sets the limits.
    const int nCount = GetButtonsCount();
    if (GetSafeHwnd() == NULL || nCount == 0)
        return;
    CExtPaintManager* pPM = GetPaintManager();
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect R(rcClient);
    const bool bPanel = IsPanelMode();
    const bool bFloating = IsFloating();
    const bool bHorz = IsLayoutHorizontal();
    const bool bCustomizeWrap = IsWrapToDockBarEnabled();
    const int nKind = GetLayoutKind();
    const int nSkin = pPM != NULL ? pPM->GetSkinStyleId() : 0;
    const bool bPlainSkin = nSkin == CExtPaintManager::SKIN_STYLE_BASE || nSkin == CExtPaintManager::SKIN_STYLE_XP;
    if (bCustomizeWrap && !bFloating) {
        const int nShift = bPlainSkin ? 1 : 2;
        if (bHorz)
            R.OffsetRect(0, nShift);
        else
            R.OffsetRect(-nShift, 0);
    }
    MeasureScope scope(this, !bHorz && !bPanel);
    // Placing measures afresh: a bar may refresh its buttons' texts and
    // icons just before it places them.
    scope.Context().m_measured.clear();
    const CSize sizeDefault = GetDefaultButtonSize();
    const int nGap = pPM != NULL ? pPM->GetToolbarLeadingSpace(this) : 6;

    // The chevron takes the far end of a docked bar.
    int N = nCount;
    CExtBarContentExpandButton* pChevron = IsContentExpandButtonAt(nCount - 1) ? m_pRightBtn : NULL;
    if (pChevron != NULL) {
        N--;
        pChevron->m_arrHiddenButtons.RemoveAll();
        pChevron->m_bEmptyContent = true;
        const CSize sizeChevron = MeasureButton(pChevron, bHorz);
        // Floating and panel bars do not use the chevron. It is made invisible but still gets a
        // rectangle of its own size in the corner.
        if (bFloating || bPanel) {
            pChevron->SetVisible(false);
            pChevron->SetRect(CRect(R.TopLeft(), sizeChevron));
            if (N == 0)
                return;
        } else {
            CRect rc = bHorz ? CRect(R.right - sizeChevron.cx, R.top, R.right, R.bottom)
                             : CRect(R.left, R.bottom - sizeChevron.cy, R.right, R.bottom);
            if (bCustomizeWrap && (bPlainSkin || nSkin == 29769)) {
                const int nBack = nSkin == 29769 ? 2 : 1;
                if (bHorz)
                    rc.OffsetRect(0, -nBack);
                else
                    rc.OffsetRect(nBack, 0);
            }
            pChevron->SetVisible(true);
            pChevron->SetRect(rc);
            const CSize sizeMargins = pPM != NULL ? pPM->GetToolbarButtonMargins(this) : CSize(0, 0);
            // Everything after this treats the reduced R as the end of the bar. A width of 300
            // with a 12 pixel chevron and a margin of 2 leaves 286 for buttons.
            if (bHorz)
                R.right -= sizeChevron.cx + sizeMargins.cx;
            else
                R.bottom -= sizeChevron.cy + sizeMargins.cy;
        }
    }

    // Placement along the rows (or customize columns).
    std::vector<CRect> rects((size_t)N, CRect(0, 0, 0, 0));
    std::vector<char> visible((size_t)N, 0);
    CArray<CExtBarButton*, CExtBarButton*> arrHidden;
    const bool bCustomizeColumns = bCustomizeWrap && !bHorz;
    const bool bRowsWrap = bFloating || bCustomizeWrap || bPanel;
    // Customize columns are filled from the right edge towards the left, so there x is the right
    // side of the current column instead of the left side of the next button.
    int x = bCustomizeColumns ? R.right : R.left;
    int y = R.top;
    int nThickness = bCustomizeColumns ? sizeDefault.cx : sizeDefault.cy;
    int nLastPlaced = -1;
    bool bSomethingHidden = false;
    // The buttons that went into the chevron; listed in bar order below.
    std::vector<char> overflowed((size_t)N, 0);
    // The nearest button before nIndex that is still placed, -1 without one.
    auto PrevVisible = [&](int nIndex) {
        for (int k = nIndex - 1; k >= 0; k--) {
            if (visible[k])
                return k;
        }
        return -1;
    };
    // Calls fn(nFirst, nLast) for each row: a row ends at the last button
    // or, when rows wrap, at a button with the wrap flag.
    auto ForEachRow = [&](auto fn) {
        int nRowStart = 0;
        for (int t = 0; t < N; t++) {
            if (t == N - 1 || (bRowsWrap && m_buttons[t]->IsWrap(nKind))) {
                fn(nRowStart, t);
                nRowStart = t + 1;
            }
        }
    };
    for (int t = 0; t < N; t++) {
        CExtBarButton* pButton = m_buttons[t];
        if (IsButtonSkipped(t))
            continue;
        // This has to precede measuring, since the docked state is part of what MeasureButton uses
        // to recognise a remembered size.
        pButton->SetVertDocked(!bHorz && !bPanel);
        // A separator with nothing placed before it, or directly after another one, gets no place.
        // It stays unmarked in the visible array and is made invisible later.
        if (pButton->IsSeparator() && (nLastPlaced < 0 || m_buttons[nLastPlaced]->IsSeparator()))
            continue;
        const CSize size = MeasureButton(pButton, bHorz);
        rects[t] = bCustomizeColumns ? CRect(x - size.cx, y, x, y + size.cy) : CRect(x, y, x + size.cx, y + size.cy);
        visible[t] = 1;
        nLastPlaced = t;
        nThickness = std::max(nThickness, (int)(bCustomizeColumns ? size.cx : size.cy));
        if (bRowsWrap && pButton->IsWrap(nKind)) {
            if (bCustomizeColumns) {
                y = R.top;
                x -= nThickness + nGap;
                nThickness = sizeDefault.cx;
            } else {
                x = R.left;
                y += nThickness + nGap;
                nThickness = sizeDefault.cy;
            }
            continue;
        }
        int& nPen = bHorz ? x : y;
        nPen += Along(size, bHorz);
        if (bCustomizeWrap)
            continue;
        const int nEdge = bHorz ? R.right : R.bottom;
        while (nPen > nEdge && visible[t]) {
            const int nExcess = nPen - nEdge;
            const int nCurrent = Along(rects[t], bHorz);
            // Hiding the new button is the yardstick, and an earlier one is chosen only if it is
            // no longer than the excess and leaves less of it. With the edge at 100, the pen at
            // 110 and a new button of 24, the yardstick is -14; no earlier button can leave less
            // than 0, so the new one goes and the pen returns to 86.
            int nBest = -1, nBestRest = nExcess - nCurrent;
            for (int j = t - 1; j >= 0; j--) {
                if (!visible[j] || m_buttons[j]->IsSeparator())
                    continue;
                const int nSize = Along(rects[j], bHorz);
                if (nSize > nExcess)
                    continue;
                const int nRest = nExcess - nSize;
                if (nRest < nBestRest) {
                    nBest = j;
                    nBestRest = nRest;
                }
            }
            if (!bFloating)
                bSomethingHidden = true;
            if (nBest < 0) {
                visible[t] = 0;
                nPen -= nCurrent;
                // A separator that does not fit just disappears; only real buttons are recorded
                // for the chevron.
                if (!pButton->IsSeparator())
                    overflowed[t] = 1;
                // The next separator is judged against what is still placed, so two separators do
                // not meet around a button that was dropped.
                nLastPlaced = PrevVisible(t);
                break;
            }
            int nFreed = Along(rects[nBest], bHorz);
            visible[nBest] = 0;
            overflowed[nBest] = 1;
            const int nPrev = PrevVisible(nBest);
            int nNext = -1;
            for (int k = nBest + 1; k <= t; k++) {
                if (visible[k]) {
                    nNext = k;
                    break;
                }
            }
            int nFrom = nBest;
            // Taking out a button that stood alone between two separators would leave them side by
            // side, so the first one goes too and its length is freed as well.
            if (nPrev >= 0 && nNext >= 0 && m_buttons[nPrev]->IsSeparator() && m_buttons[nNext]->IsSeparator()) {
                visible[nPrev] = 0;
                nFreed += Along(rects[nPrev], bHorz);
                nFrom = nPrev;
            }
            // Everything after the gap moves back by the freed length, and the pen with it, so the
            // loop's next test sees the new end of the row.
            for (int k = nFrom + 1; k <= t; k++) {
                if (visible[k])
                    rects[k].OffsetRect(bHorz ? -nFreed : 0, bHorz ? 0 : -nFreed);
            }
            nPen -= nFreed;
        }
    }

    for (int t = 0; t < N; t++) {
        if (overflowed[t])
            arrHidden.Add(m_buttons[t]);
    }

    // No dangling separators at either end of what stays visible.
    if (bSomethingHidden) {
        // Removing separators at the front leaves a gap, so their length is collected and the rest
        // moved back by it. Removing those at the far end needs no shift.
        int nLeadFreed = 0;
        for (int t = 0; t < N; t++) {
            if (!visible[t])
                continue;
            if (!m_buttons[t]->IsSeparator())
                break;
            visible[t] = 0;
            nLeadFreed += Along(rects[t], bHorz);
        }
        for (int t = N - 1; t >= 0; t--) {
            if (!visible[t])
                continue;
            if (!m_buttons[t]->IsSeparator())
                break;
            visible[t] = 0;
        }
        if (nLeadFreed != 0) {
            for (int t = 0; t < N; t++) {
                if (visible[t])
                    rects[t].OffsetRect(bHorz ? -nLeadFreed : 0, bHorz ? 0 : -nLeadFreed);
            }
        }
    }

    // Rows of a right-to-left bar end 7 pixels before the right edge.
    const bool bRowsHorizontal = (bHorz || bFloating || bPanel) && !bCustomizeColumns;
    if (bRowsHorizontal && IsRightToLeftLayout()) {
        ForEachRow([&](int nFirst, int nLast) {
            int nRowWidth = 0;
            for (int k = nFirst; k <= nLast; k++) {
                if (visible[k])
                    nRowWidth += rects[k].Width();
            }
            // The row moves as a block and its buttons keep their left-to-right order. With 300
            // available and a row of 200, the shift is 300 - 7 - 200 = 93.
            const int nShift = R.Width() - 7 - nRowWidth;
            for (int k = nFirst; k <= nLast; k++) {
                if (visible[k])
                    rects[k].OffsetRect(nShift, 0);
            }
        });
    }

    // Apply row by row: separators span the row, buttons are centred in it.
    int nRows = 0;
    ForEachRow([&](int nFirst, int nLast) {
        nRows++;
        int nRowThickness = 0;
        for (int k = nFirst; k <= nLast; k++) {
            if (visible[k])
                nRowThickness = std::max(nRowThickness, bRowsHorizontal ? rects[k].Height() : rects[k].Width());
        }
        for (int k = nFirst; k <= nLast; k++) {
            CExtBarButton* pButton = m_buttons[k];
            pButton->SetVisible(visible[k] != 0);
            if (!visible[k])
                continue;
            CRect& rc = rects[k];
            if (pButton->IsSeparator()) {
                if (bRowsHorizontal)
                    rc.bottom = rc.top + nRowThickness;
                else
                    rc.left = rc.right - nRowThickness;
            } else if (bRowsHorizontal) {
                // In a row 30 high a button of 22 moves down by 4. Columns centre with a negative
                // shift because customize columns are lined up at their right edges.
                rc.OffsetRect(0, (nRowThickness - rc.Height()) / 2);
            } else {
                rc.OffsetRect(-(nRowThickness - rc.Width()) / 2, 0);
            }
            if (bFloating)
                rc.OffsetRect(2, 1);
        }
    });
    // A single docked row is centred across the whole client area. The shift is calculated from
    // the present position, so it replaces the centring within the row done above.
    if (nRows == 1) {
        if (!bPanel && !bFloating && !bCustomizeWrap) {
            for (int t = 0; t < N; t++) {
                if (!visible[t])
                    continue;
                CRect& rc = rects[t];
                if (bHorz)
                    rc.OffsetRect(0, rcClient.top + (rcClient.Height() - rc.Height()) / 2 - rc.top);
                else
                    rc.OffsetRect(rcClient.left + (rcClient.Width() - rc.Width()) / 2 - rc.left, 0);
            }
        }
    }
    if (!bPanel && (nRows > 1 || bFloating || bCustomizeWrap)) {
        ForEachRow([&](int nFirst, int nLast) {
            // Separators are stretched once more to the real outer edges of their row or column,
            // after the buttons in it were centred. A row with a separator to stretch has at least
            // that one visible item, so the starting extremes are never applied.
            int nLow = INT_MAX, nHigh = INT_MIN;
            for (int k = nFirst; k <= nLast; k++) {
                if (!visible[k])
                    continue;
                nLow = std::min(nLow, (int)(bRowsHorizontal ? rects[k].top : rects[k].left));
                nHigh = std::max(nHigh, (int)(bRowsHorizontal ? rects[k].bottom : rects[k].right));
            }
            for (int k = nFirst; k <= nLast; k++) {
                if (!visible[k] || !m_buttons[k]->IsSeparator())
                    continue;
                if (bRowsHorizontal)
                    rects[k].top = nLow, rects[k].bottom = nHigh;
                else
                    rects[k].left = nLow, rects[k].right = nHigh;
            }
        });
    }
    // Only shown buttons get a new rectangle. The others keep their previous one, so a rectangle
    // means nothing without checking visibility.
    for (int t = 0; t < N; t++) {
        if (visible[t])
            m_buttons[t]->SetRect(rects[t]);
    }

    // The chevron's list, its state, and leading separators.
    if (pChevron != NULL) {
        if (!bPanel) {
            for (INT_PTR k = arrHidden.GetSize() - 1; k >= 0; k--) {
                if ((arrHidden[k]->GetStyle() & CExtBarButton::styleHidden) != 0)
                    arrHidden.RemoveAt(k);
            }
        }
        // Outside a frame the chevron stays in place and its disabled state follows whether there
        // is anything in its list.
        if (IsOutsideFrame()) {
            if (arrHidden.GetSize() == 0)
                pChevron->ModifyStyle(CExtBarButton::styleDisabled, 0);
            else
                pChevron->ModifyStyle(0, CExtBarButton::styleDisabled);
        }
    }
    if (!bPanel) {
        // Hides separators in front of the first shown button, passing over buttons that went into
        // the chevron. This changes the style and not just the visibility, so IsButtonSkipped
        // leaves them out of later passes while the style remains.
        for (int t = 0; t < N; t++) {
            CExtBarButton* pButton = m_buttons[t];
            if ((pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
                continue;
            if (!pButton->IsSeparator()) {
                if (visible[t])
                    break;
                continue;
            }
            pButton->ModifyStyle(CExtBarButton::styleHidden, 0);
            pButton->SetVisible(false);
        }
    }
    if (!bFloating) {
        // Puts a separator back between two chevron entries that had one between them on the bar,
        // at most one for each pair. Hidden buttons 5 and 8 with a separator at 6 become 5, 6, 8.
        // The extra step of k moves past the inserted entry.
        if (!bCustomizeWrap && !bPanel && arrHidden.GetSize() >= 2) {
            for (INT_PTR k = 0; k + 1 < arrHidden.GetSize(); k++) {
                const int nFirst = GetButtonIndex(arrHidden[k]);
                const int nSecond = GetButtonIndex(arrHidden[k + 1]);
                for (int s = nFirst + 1; s < nSecond; s++) {
                    if (m_buttons[s]->IsSeparator()) {
                        arrHidden.InsertAt(k + 1, m_buttons[s]);
                        k++;
                        break;
                    }
                }
            }
        }
        CSize sizeOffset = pPM != NULL ? pPM->GetToolbarBackgroundOffset(bHorz, this) : CSize(0, 0);
        if (bPanel)
            (bHorz ? sizeOffset.cy : sizeOffset.cx) += 2;
        if (sizeOffset != CSize(0, 0)) {
            // The skin's offset is applied last, on top of the rectangles just set. The loop stops
            // at N, so a chevron at the end keeps its own position.
            for (int t = 0; t < N; t++) {
                CExtBarButton* pButton = m_buttons[t];
                if (!pButton->IsVisible() || (pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
                    continue;
                CRect rc = pButton->GetRect();
                rc.OffsetRect(sizeOffset);
                pButton->SetRect(rc);
            }
        }
    }
    if (pChevron != NULL) {
        // The list and the empty mark are set together, because CalcLayout reads the list right
        // after placing to decide whether the chevron needs room.
        pChevron->m_arrHiddenButtons.Copy(arrHidden);
        pChevron->m_bEmptyContent = arrHidden.GetSize() == 0;
    }
}

// ---- when layout runs ----

void CExtToolControlBar::OnSize(UINT nType, int cx, int cy)
{
    CExtControlBar::OnSize(nType, cx, cy);
    // While this bar is being dragged, only its own buttons are placed again; otherwise a size
    // change lays out the whole frame.
    if (GetDraggedBar() == this)
        RecalcButtonsLayout();
    else
        RecalcFrameLayout();
}

void CExtToolControlBar::RecalcFrameLayout()
{
    // The base class goes first because it may change the bar's size, and the buttons are placed
    // in the client area that results.
    CExtControlBar::RecalcFrameLayout();
    if (GetSafeHwnd() == NULL)
        return;
    RecalcButtonsLayout();
    Invalidate();
    if (IsOutsideFrame())
        UpdateWindow();
}

DWORD CExtToolControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    // CControlBar is called by name, so an override in CExtControlBar would not run here. A
    // visible docked bar then places its buttons again, as a frame layout may come without a size
    // message.
    const DWORD dwStyle = CControlBar::RecalcDelayShow(lpLayout);
    if (GetSafeHwnd() != NULL && (GetStyle() & WS_VISIBLE) != 0 && !IsFloating())
        RecalcButtonsLayout();
    return dwStyle;
}
