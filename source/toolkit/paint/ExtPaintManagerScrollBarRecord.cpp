/*
 * Takes a snapshot of a scroll bar for painting and hit testing. The constructor reads
 * orientation, client area, enabled state and scroll values from the window, lets
 * ComputeScrollBarGeometry turn them into part rectangles and stores the result. Hit tests then
 * work on those stored rectangles alone, so a bar that is resized or scrolled afterwards needs a
 * new record. Points and rectangles are in the bar's client coordinates.
 */
#include "ExtEmptyRect.h"
#include "ExtPaintManager.h"
#include "ExtScrollBar.h"

namespace {

const RECT kEmpty = {0, 0, 0, 0};

} // namespace

// All rectangles start empty, so a record left early by the checks below paints nothing and hits
// nothing. The hit part is taken from the caller unchecked.
CExtPaintManager::PAINTSCROLLBARDATA::PAINTSCROLLBARDATA(CExtScrollBar* pBar, bool bButtonDown, int nHitPart,
                                                         LPARAM lParam)
    : m_bHorizontal(false), m_bEnabled(false), m_bButtonDown(bButtonDown), m_bAlternateSkin(true),
      m_nHitPart(nHitPart), m_rcBar(kEmpty), m_rcPageBefore(kEmpty), m_rcPageAfter(kEmpty),
      m_rcArrowStart(kEmpty), m_rcArrowEnd(kEmpty), m_rcThumb(kEmpty), m_rcTrack(kEmpty), m_pBar(pBar),
      m_lParam(lParam), m_scrollInfo()
{
    if (pBar == NULL)
        return;
    const int nOrientation = pBar->GetOrientationCode();
    if (nOrientation < 0 || nOrientation > 3)
        return;
    // Codes 0 and 1 are horizontal, 2 and 3 vertical.
    m_bHorizontal = nOrientation <= 1;
    HWND hWnd = pBar->GetSafeHwnd();
    if (hWnd != NULL)
        ::GetClientRect(hWnd, &m_rcBar);

    ScrollBarGeometryInput input;
    input.rcBar = m_rcBar;
    input.bHorizontal = m_bHorizontal;
    // A disabled or windowless bar keeps a zeroed m_scrollInfo, which goes into the geometry
    // together with bEnabled false.
    if (hWnd != NULL && ::IsWindowEnabled(hWnd)) {
        m_bEnabled = true;
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
        if (!::GetScrollInfo(hWnd, SB_CTL, &si)) {
            // Starts again from zeros so that nothing from the failed call remains; the page size
            // then stays 0 and the track position equals the position.
            si = SCROLLINFO();
            si.cbSize = sizeof(si);
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
            ::GetScrollRange(hWnd, SB_CTL, &si.nMin, &si.nMax);
            si.nPos = si.nTrackPos = ::GetScrollPos(hWnd, SB_CTL);
        }
        m_scrollInfo = si;
    }
    input.scrollInfo = m_scrollInfo;
    input.bEnabled = m_bEnabled;
    input.nArrowExtent = m_bHorizontal ? pBar->m_nHorzArrowWidth : pBar->m_nVertArrowHeight;
    input.nThumbMin = m_bHorizontal ? pBar->m_nHorzThumbMin : pBar->m_nVertThumbMin;
    if (IsZoomBar()) {
        // A slider's thumb has a fixed length; a skin gives it with its
        // images, measured in the state where some part is hot.
        CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
        SCROLLBARSKINDATA* pSkin = pPM != NULL ? pPM->GetScrollBarSkinData(m_bHorizontal, pBar, lParam, false) : NULL;
        if (pSkin != NULL) {
            const int nAxis = m_bHorizontal ? 0 : 1;
            const CSize sizeArrow =
                pSkin->GetPartImage(SCROLLBARSKINDATA::stateBarHovered, partArrowStart).GetSize();
            const CSize sizeThumb = pSkin->GetPartImage(SCROLLBARSKINDATA::stateBarHovered, partThumb).GetSize();
            // The arrow's extent is measured along the bar: image width when horizontal, height
            // when vertical.
            input.nArrowExtent = pPM->ScaleDpi(m_bHorizontal ? sizeArrow.cx : sizeArrow.cy, nAxis);
            input.nThumbMin = m_bHorizontal ? sizeThumb.cx : sizeThumb.cy;
            input.nFixedThumb = pPM->ScaleDpi(input.nThumbMin, nAxis);
        } else {
            // Without a skin the bar's own minimum thumb length becomes the fixed length.
            input.nFixedThumb = input.nThumbMin;
        }
    }
    // Has to come last, since the zoom branch may replace the arrow and thumb sizes.
    const ScrollBarGeometry g = ComputeScrollBarGeometry(input);
    m_rcArrowStart = g.rcArrowStart;
    m_rcArrowEnd = g.rcArrowEnd;
    m_rcThumb = g.rcThumb;
    m_rcPageBefore = g.rcPageBefore;
    m_rcPageAfter = g.rcPageAfter;
    m_rcTrack = g.rcTrack;
}

bool CExtPaintManager::PAINTSCROLLBARDATA::IsZoomBar() const
{
    // Goes by runtime class, so classes derived from CExtZoomScrollBar count too.
    return m_pBar != NULL && m_pBar->IsKindOf(RUNTIME_CLASS(CExtZoomScrollBar));
}

int CExtPaintManager::PAINTSCROLLBARDATA::HitTest(const POINT& pt) const
{
    if (IsEmptyRect(m_rcBar))
        return partNone;
    // The first match in part order wins. PtInRect leaves out the right and bottom edges: an arrow
    // spanning 0 to 17 contains 16 but not 17, so touching parts never both match.
    for (int nPart = partArrowStart; nPart <= partPageAfter; ++nPart) {
        const RECT rc = GetPartRect(nPart);
        if (!IsEmptyRect(rc) && ::PtInRect(&rc, pt))
            return nPart;
    }
    return partNone;
}

// Overwrites the previous hit part; a caller that wants to compare the two must keep the old value
// first.
int CExtPaintManager::PAINTSCROLLBARDATA::UpdateHitTest(const POINT& pt)
{
    m_nHitPart = HitTest(pt);
    return m_nHitPart;
}

RECT CExtPaintManager::PAINTSCROLLBARDATA::GetPartRect(int nPart) const
{
    switch (nPart) {
    case partArrowStart:
        return m_rcArrowStart;
    case partArrowEnd:
        return m_rcArrowEnd;
    case partThumb:
        return m_rcThumb;
    case partPageBefore:
        return m_rcPageBefore;
    case partPageAfter:
        return m_rcPageAfter;
    default:
        // partNone ends up here, so GetHitPartRect gives an empty rectangle when nothing is hit.
        return kEmpty;
    }
}

RECT CExtPaintManager::PAINTSCROLLBARDATA::GetHitPartRect() const { return GetPartRect(m_nHitPart); }
