// A scroll bar painted from a skin's images: background, nine layers from
// track to gripper, each in the state of its part.
#include "ExtEmptyRect.h"
#include "ExtPaintManager.h"
#include "ExtScrollBar.h"
#include "ExtSolidFill.h"

namespace {

// Draws a scroll bar from a skin in one pass. A zoom bar first gets its background and slider
// line, then the skin's background image goes on, then the nine layers in table order, so a later
// layer covers an earlier one. For a layer the skin is asked for an image and a colour by part and
// state, where the state follows from the enabled flag, the hit part and the pressed flag. The DC
// is saved before the first drawing and restored after the last.
typedef CExtPaintManager::PAINTSCROLLBARDATA ScrollData;
typedef CExtPaintManager::SCROLLBARSKINDATA SkinData;

// Image drawing modes of the nine-part painter.
enum { modeCentered = 1, modeStretched = 2 };

// The part whose state a layer shows: glyph layers follow their button.
int StatePart(int nPart)
{
    // Hits are compared with the part returned here, so a hit on partThumb makes both the thumb
    // and its gripper hot.
    switch (nPart) {
    case ScrollData::partGlyphStart:
        return ScrollData::partArrowStart;
    case ScrollData::partGlyphEnd:
        return ScrollData::partArrowEnd;
    case ScrollData::partGripper:
        return ScrollData::partThumb;
    default:
        return nPart;
    }
}

// Relies on the glyph parts having the highest numbers. A part added behind them would also be
// centred and lose its colour fill.
bool IsGlyphLayer(int nPart) { return nPart >= ScrollData::partGlyphStart; }

} // namespace

// Returns false with the DC untouched when there is no skin, no DC, an empty bar or no visible
// part of it. nAlpha reaches the layer images only, not the backgrounds or the colour fills.
bool CExtPaintManager::PAINTSCROLLBARDATA::PaintSkinned(CDC& dc, CExtPaintManager* pPM, SCROLLBARSKINDATA* pSkin,
                                                         BYTE nAlpha)
{
    if (pSkin == NULL || dc.GetSafeHdc() == NULL || IsEmptyRect(m_rcBar) || !dc.RectVisible(&m_rcBar))
        return false;
    const int nSaved = ::SaveDC(dc);
    const bool bZoom = IsZoomBar();
    if (bZoom) {
        if (pPM == NULL)
            pPM = g_PaintManagerHolder.GetPaintManager();
        if (pPM != NULL) {
            PaintZoomBackground(dc, pPM);
            // The size is read for one fixed state, so the tick does not move when the thumb's
            // state changes.
            const CSize sizeThumb =
                pSkin->GetPartImage(SCROLLBARSKINDATA::stateBarHovered, partThumb).GetSize();
            // Half the thumb's length less 2: a thumb image 12 pixels long moves the tick by 4.
            const int nShift = (m_bHorizontal ? sizeThumb.cx : sizeThumb.cy) / 2 - 2;
            if (!IsEmptyRect(m_rcTrack)) {
                if (m_bEnabled)
                    PaintZoomSlider(dc, nShift, pSkin->m_clrZoomLine, pSkin->m_clrZoomLineLight);
                else
                    PaintZoomSlider(dc, nShift, pSkin->m_clrZoomLineDisabled, pSkin->m_clrZoomLineLightDisabled);
            }
        }
    }
    if (!pSkin->m_bmpBackground.IsEmpty())
        pSkin->m_bmpBackground.DrawSkinWhole(dc, m_rcBar, pSkin->m_rcBackgroundInsets, modeStretched);

    // This state goes to the parts that are not hit themselves. A hit anywhere from partArrowStart
    // to partPageAfter lifts the whole bar to stateBarHovered.
    int nBaseState = SCROLLBARSKINDATA::stateNormal;
    if (!m_bEnabled)
        nBaseState = SCROLLBARSKINDATA::stateDisabled;
    else if (m_nHitPart >= partArrowStart && m_nHitPart <= partPageAfter)
        nBaseState = SCROLLBARSKINDATA::stateBarHovered;

    // Buttons and thumb sit inside the part margins: across the bar on both
    // sides, and at the bar's ends for the arrows.
    const RECT& m = pSkin->m_rcPartMargins;
    // Copies, because the members must keep their full size: the gripper test below still measures
    // m_rcThumb.
    RECT rcStart = m_rcArrowStart, rcEnd = m_rcArrowEnd, rcThumb = m_rcThumb;
    if (m_bHorizontal) {
        for (RECT* p : {&rcStart, &rcEnd, &rcThumb}) {
            p->top += m.top;
            p->bottom -= m.bottom;
        }
        rcStart.left += m.left;
        rcEnd.right -= m.right;
    } else {
        for (RECT* p : {&rcStart, &rcEnd, &rcThumb}) {
            p->left += m.left;
            p->right -= m.right;
        }
        rcStart.top += m.top;
        rcEnd.bottom -= m.bottom;
    }
    struct Layer {
        int nPart;
        RECT rc;
    };
    // The order is the stacking order. Glyphs and gripper reuse the rectangle of their button, so
    // they must come after it.
    const Layer layers[] = {
        {partTrack, m_rcTrack},     {partPageBefore, m_rcPageBefore}, {partPageAfter, m_rcPageAfter},
        {partArrowStart, rcStart},  {partArrowEnd, rcEnd},             {partThumb, rcThumb},
        {partGlyphStart, rcStart},  {partGlyphEnd, rcEnd},             {partGripper, rcThumb},
    };
    // Both axes must have scaling on and lie above 96 DPI, otherwise neither is scaled.
    const bool bScaleZoomImages = bZoom && pPM != NULL && g_PaintManagerHolder.IsDpiScalingOn(0) &&
                                  g_PaintManagerHolder.IsDpiScalingOn(1) && g_PaintManagerHolder.GetDpiX() > 96 &&
                                  g_PaintManagerHolder.GetDpiY() > 96;
    bool bResult = false;
    for (const Layer& layer : layers) {
        if (IsEmptyRect(layer.rc))
            continue;
        const int nStatePart = StatePart(layer.nPart);
        int nState = nBaseState;
        if (m_bEnabled && m_nHitPart == nStatePart)
            nState = m_bButtonDown ? SCROLLBARSKINDATA::statePressed : SCROLLBARSKINDATA::stateHot;
        RECT rcInsets = {0, 0, 0, 0};
        COLORREF clr = COLORREF(-1);
        CExtBitmapCache& image = pSkin->GetPartImage(nState, layer.nPart, &rcInsets, &clr);
        // The preset -1 means no colour. A glyph layer is not filled, since the fill would cover
        // the button image just drawn in the same rectangle.
        if (clr != COLORREF(-1) && !IsGlyphLayer(layer.nPart))
            FillColor(dc, layer.rc, clr);
        if (image.IsEmpty())
            continue;
        const bool bButton = layer.nPart >= partArrowStart && layer.nPart <= partThumb && layer.nPart != partTrack;
        const bool bCentered = IsGlyphLayer(layer.nPart) || (bZoom && bButton);
        const CSize size = image.GetSize();
        RECT rcDst = layer.rc;
        int nMode = bCentered ? modeCentered : modeStretched;
        // Outside a zoom bar a glyph must be strictly smaller than its area less the insets. With
        // 11 pixels and insets of 2 on both sides, 7 remain, so a glyph 7 wide is left out.
        if (bCentered && !bZoom) {
            const int cx = layer.rc.right - layer.rc.left, cy = layer.rc.bottom - layer.rc.top;
            if (!(size.cx < cx - rcInsets.left - rcInsets.right && size.cy < cy - rcInsets.top - rcInsets.bottom))
                continue;
        }
        // The gripper needs 4 spare pixels along the bar: a thumb of 20 takes one of up to 16.
        if (layer.nPart == partGripper && !IsEmptyRect(m_rcThumb)) {
            const int nThumb = m_bHorizontal ? m_rcThumb.right - m_rcThumb.left : m_rcThumb.bottom - m_rcThumb.top;
            const int nGripper = m_bHorizontal ? size.cx : size.cy;
            if (nGripper > nThumb - 4)
                continue;
        }
        if (bZoom && bScaleZoomImages && bButton) {
            // Scaled with the screen, a little less than fully.
            const CSize sizeScaled(pPM->ScaleDpi(size.cx, 0) * 7 / 8, pPM->ScaleDpi(size.cy, 1) * 7 / 8);
            if (sizeScaled != size) {
                // The centre is half the unscaled image away from the layer's corner. If 16 scales
                // to 24, 24 * 7 / 8 is 21, and the image runs from 8 - 10 = -2 to 19.
                const POINT ptCenter = {layer.rc.left + size.cx / 2, layer.rc.top + size.cy / 2};
                rcDst = RECT{ptCenter.x - sizeScaled.cx / 2, ptCenter.y - sizeScaled.cy / 2,
                             ptCenter.x - sizeScaled.cx / 2 + sizeScaled.cx,
                             ptCenter.y - sizeScaled.cy / 2 + sizeScaled.cy};
                nMode = modeStretched;
            }
        }
        bResult = image.AlphaBlendSkinWhole(dc, rcDst, rcInsets, nMode, true, true, nAlpha);
    }
    ::RestoreDC(dc, nSaved);
    return bResult;
}
