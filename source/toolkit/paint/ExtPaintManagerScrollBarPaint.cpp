// The scroll bar's looks without skin data: the visual style's "SCROLLBAR"
// parts, classic frame controls, and the zoom bar's slider with round
// buttons.
#include <vssym32.h>

#include "ExtChildClip.h"
#include "ExtEmptyRect.h"
#include "ExtPaintManager.h"
#include "ExtScrollBar.h"

namespace {

typedef CExtPaintManager::PAINTSCROLLBARDATA ScrollData;

// Style option bit: classic bars show hover (no look of ours sets it).
const BYTE kHoverSensitiveScrollBars = 0x01;

// Skips parts that are empty or lie wholly outside the DC's clip region.
bool IsPaintable(CDC& dc, const RECT& rc) { return !IsEmptyRect(rc) && dc.RectVisible(&rc); }

// Keeps the caller's DC state (objects, colours, modes, clip) across a paint.
class SavedDC {
public:
    // SaveDC returns 0 when it fails, and the destructor then restores nothing. Restoring to the
    // saved level also drops any deeper levels still on the DC's stack.
    explicit SavedDC(CDC& dc) : m_hDC(dc.GetSafeHdc()), m_nSaved(::SaveDC(m_hDC)) {}
    ~SavedDC()
    {
        if (m_nSaved != 0)
            ::RestoreDC(m_hDC, m_nSaved);
    }
    // A copy would restore the same saved level a second time.
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

// The bar as a window, or NULL while it has no HWND; PaintThemed then opens the theme for the
// desktop window instead.
CWnd* BarWindow(const ScrollData& data)
{
    if (data.m_pBar == NULL || !data.m_pBar->IsKindOf(RUNTIME_CLASS(CWnd)))
        return NULL;
    CWnd* pWnd = static_cast<CWnd*>(data.m_pBar);
    return pWnd->GetSafeHwnd() != NULL ? pWnd : NULL;
}

// Themed state of an arrow button: four states per direction, then one
// hover state per direction.
int ArrowState(const ScrollData& data, int nPart, bool bHoverStates)
{
    const bool bStart = nPart == ScrollData::partArrowStart;
    // Base of the direction's four states: up 1, down 5, left 9, right 13.
    const int nBase = bStart ? (data.m_bHorizontal ? ABS_LEFTNORMAL : ABS_UPNORMAL)
                             : (data.m_bHorizontal ? ABS_RIGHTNORMAL : ABS_DOWNNORMAL);
    // Each group of four runs normal, hot, pressed, disabled: a disabled right arrow is 13 + 3 =
    // 16, a pressed down arrow 5 + 2 = 7.
    if (!data.m_bEnabled)
        return nBase + 3;
    if (data.m_nHitPart == nPart)
        return nBase + (data.m_bButtonDown ? 2 : 1);
    // The hit is on another part of the bar. These states exist only from Windows Vista on; before
    // that the caller passes false and the arrow stays normal.
    if (data.m_nHitPart != ScrollData::partNone && bHoverStates)
        return bStart ? (data.m_bHorizontal ? ABS_LEFTHOVER : ABS_UPHOVER)
                      : (data.m_bHorizontal ? ABS_RIGHTHOVER : ABS_DOWNHOVER);
    return nBase;
}

int PartState(const ScrollData& data, int nPart)
{
    if (!data.m_bEnabled)
        return SCRBS_DISABLED;
    if (data.m_nHitPart == nPart)
        return data.m_bButtonDown ? SCRBS_PRESSED : SCRBS_HOT;
    return SCRBS_NORMAL;
}

// Returns false only before anything is drawn, so Paint can still fall back to PaintClassic.
bool PaintThemed(CDC& dc, const ScrollData& data)
{
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    if (!theme.IsControlsThemed(true))
        return false;
    CWnd* pWnd = BarWindow(data);
    if (theme.OpenThemeData(pWnd != NULL ? pWnd->GetSafeHwnd() : ::GetDesktopWindow(), VSCLASS_SCROLLBAR) == NULL)
        return false;
    const bool bHoverStates = g_PaintManagerHolder.IsWinVistaOrLater();
    const bool bHorz = data.m_bHorizontal;
    auto draw = [&](const RECT& rc, int nPart, int nState) {
        // The rectangle serves as both bounds and clip, so a part cannot draw over its neighbours.
        if (IsPaintable(dc, rc))
            theme.DrawThemeBackground(dc, nPart, nState, &rc, &rc);
    };
    draw(data.m_rcArrowStart, SBP_ARROWBTN, ArrowState(data, ScrollData::partArrowStart, bHoverStates));
    draw(data.m_rcArrowEnd, SBP_ARROWBTN, ArrowState(data, ScrollData::partArrowEnd, bHoverStates));
    draw(data.m_rcPageAfter, bHorz ? SBP_LOWERTRACKHORZ : SBP_LOWERTRACKVERT,
         PartState(data, ScrollData::partPageAfter));
    draw(data.m_rcPageBefore, bHorz ? SBP_UPPERTRACKHORZ : SBP_UPPERTRACKVERT,
         PartState(data, ScrollData::partPageBefore));
    // A disabled bar shows no thumb. The gripper goes second because it lies on top of the thumb.
    if (data.m_bEnabled) {
        draw(data.m_rcThumb, bHorz ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, PartState(data, ScrollData::partThumb));
        draw(data.m_rcThumb, bHorz ? SBP_GRIPPERHORZ : SBP_GRIPPERVERT, 0);
    }
    theme.CloseCachedTheme();
    return true;
}

void PaintClassic(CDC& dc, const ScrollData& data, CExtPaintManager* pPM)
{
    const bool bHoverSensitive = (pPM->m_nStyleOptions & kHoverSensitiveScrollBars) != 0;
    // The range test needs the part numbers from partArrowStart to partPageAfter to stay in one
    // run, as the loop in HitTest does.
    const bool bSomePartHit = data.m_nHitPart >= ScrollData::partArrowStart &&
                              data.m_nHitPart <= ScrollData::partPageAfter;
    // Flags shared by the arrows and the thumb: 0 gives the raised look, and flat is used only
    // with the hover option while no part is hit.
    UINT nBase = 0;
    if (!data.m_bEnabled)
        nBase = DFCS_INACTIVE;
    else if (!bSomePartHit && bHoverSensitive)
        nBase = DFCS_FLAT;
    auto arrow = [&](const RECT& rcArrow, int nPart, UINT nDirection) {
        if (!IsPaintable(dc, rcArrow))
            return;
        UINT nFlags = nDirection | nBase;
        if (data.m_bEnabled && data.m_bButtonDown && data.m_nHitPart == nPart)
            nFlags |= DFCS_FLAT | DFCS_PUSHED;
        // DrawFrameControl takes a non-const rectangle, hence the copy.
        RECT rc = rcArrow;
        ::DrawFrameControl(dc, &rc, DFC_SCROLL, nFlags);
    };
    arrow(data.m_rcArrowStart, ScrollData::partArrowStart, data.m_bHorizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP);
    arrow(data.m_rcArrowEnd, ScrollData::partArrowEnd, data.m_bHorizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN);
    if (!data.m_bEnabled)
        return;
    // Only the page area that is hit gets a fill, with brush 11 while pressed and brush 3 for
    // hover; the other keeps the background that Paint laid down.
    for (int nPart = ScrollData::partPageBefore; nPart <= ScrollData::partPageAfter; ++nPart) {
        const RECT rcPage = data.GetPartRect(nPart);
        if (data.m_nHitPart != nPart || !IsPaintable(dc, rcPage) || !(data.m_bButtonDown || bHoverSensitive))
            continue;
        ::FillRect(dc, &rcPage, (HBRUSH)pPM->m_brushBlend[data.m_bButtonDown ? 11 : 3].GetSafeHandle());
    }
    if (IsPaintable(dc, data.m_rcThumb)) {
        // Without the hover option the thumb stays raised even while it is held down. With it, the
        // pressed flags replace nBase altogether.
        UINT nFlags = DFCS_BUTTONPUSH | nBase;
        if (data.m_bButtonDown && bHoverSensitive && data.m_nHitPart == ScrollData::partThumb)
            nFlags = DFCS_FLAT | DFCS_PUSHED | DFCS_BUTTONPUSH;
        RECT rc = data.m_rcThumb;
        ::DrawFrameControl(dc, &rc, DFC_BUTTON, nFlags);
    }
}

} // namespace

void CExtPaintManager::PaintScrollBar(CDC& dc, PAINTSCROLLBARDATA& data) { data.Paint(dc, this); }

void CExtPaintManager::PAINTSCROLLBARDATA::Paint(CDC& dc, CExtPaintManager* pPM)
{
    if (pPM == NULL || dc.GetSafeHdc() == NULL || !IsPaintable(dc, m_rcBar))
        return;
    // Skin data takes precedence over all the looks below, zoom bars included.
    SCROLLBARSKINDATA* pSkin = pPM->GetScrollBarSkinData(m_bHorizontal, m_pBar, m_lParam, m_bAlternateSkin);
    if (pSkin != NULL) {
        PaintSkinned(dc, pPM, pSkin, 255);
        return;
    }
    // Stays ahead of the branches, so that its destructor undoes DC changes on the early zoom bar
    // return as well as at the end.
    SavedDC saved(dc);
    if (IsZoomBar()) {
        PaintZoomBar(dc, pPM);
        return;
    }
    ::FillRect(dc, &m_rcBar, (HBRUSH)pPM->m_brushBlend[1].GetSafeHandle());
    // The fill above shows through wherever the chosen look draws nothing, such as a page area
    // that is not hit in the classic look.
    if (!PaintThemed(dc, *this))
        PaintClassic(dc, *this, pPM);
}
