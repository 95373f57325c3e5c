// The Office 2003 skin's toolbar chevron: a tab with rounded outer corners
// at the docked bar's far end, shaded with the chevron colours, its arrow
// and hidden-buttons mark drawn with a shadow. Floating, menu and panel
// bars, disabled buttons and 8-bit screens keep the XP button.
#include "ExtPaintManagerOffice2003.h"

#include "ExtBarButton.h"
#include "ExtControlBar.h"
#include "ExtOffice2003BarLook.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerHolder.h"
#include "ExtToolControlBar.h"

namespace {

// A gradient across the bar's thickness: top to bottom on a horizontal bar,
// left to right on a vertical one (a vertical gradient is stated bottom
// colour first).
void FillAcrossBar(CDC& dc, const CRect& rc, bool bHorizontal, COLORREF clrStart, COLORREF clrEnd)
{
    if (bHorizontal)
        FillGradientRect(dc.GetSafeHdc(), rc, clrEnd, clrStart, true, 256);
    else
        FillGradientRect(dc.GetSafeHdc(), rc, clrStart, clrEnd, false, 256);
}

// The tab at the bar's far end: the button's length, the bar's thickness
// less a pixel; its inner edge is where the bar's body ends.
CRect ChevronTabRect(const RECT& rcButton, const RECT& rcBarClient, bool bHorizontal, int* pnInnerEdge)
{
    const CRect rcIn(rcButton), rcClient(rcBarClient);
    CRect rcTab;
    if (bHorizontal) {
        rcTab.SetRect(rcClient.right - rcIn.Width(), rcClient.top, rcClient.right, rcClient.bottom - 1);
        if (pnInnerEdge != NULL)
            *pnInnerEdge = rcTab.left;
    } else {
        rcTab.SetRect(rcClient.left, rcClient.bottom - rcIn.Height(), rcClient.right - 1, rcClient.bottom);
        if (pnInnerEdge != NULL)
            *pnInnerEdge = rcTab.top;
    }
    return rcTab;
}

}  // namespace

bool CExtPaintManagerOffice2003::ShowsOfficeChevron(bool bEnabled, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace() || !bEnabled || GetScreenColorDepth() <= 8 || pHelperSrc == NULL ||
        !pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton)) || !UseInheritedBackground(pHelperSrc, lParam))
        return false;
    CExtToolControlBar* pBar = static_cast<CExtBarButton*>(pHelperSrc)->GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsFloating() || office2003::IsMenuOrPanelBar(*pBar))
        return false;
    return pBar->m_pDockSite != NULL || office2003::AsksForBarLook(*pBar);
}

void CExtPaintManagerOffice2003::PaintToolbarExpandButton(CDC& dc, const RECT& rcButton, bool bHorizontal,
                                                          bool bNoHiddenButtons, bool bEnabled, bool bPressed,
                                                          bool bHover, CObject* pHelperSrc, LPARAM lParam,
                                                          bool bTransparent)
{
    const CRect rc = ExtNormalizedRect(rcButton);
    if (!dc.RectVisible(&rc))
        return;
    if (!ShowsOfficeChevron(bEnabled, pHelperSrc, lParam)) {
        CExtPaintManagerXP::PaintToolbarExpandButton(dc, rcButton, bHorizontal, bNoHiddenButtons, bEnabled, bPressed,
                                                     bHover, pHelperSrc, lParam, bTransparent);
        return;
    }
    CExtToolControlBar* pBar = static_cast<CExtBarButton*>(pHelperSrc)->GetBar();
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    const CSize sizeRadius = office2003::GrownCornerRadii(GetToolbarButtonMargins(pHelperSrc, lParam), 5);
    int nInnerEdge = 0;
    const CRect rcTab = ChevronTabRect(rc, rcClient, bHorizontal, &nInnerEdge);
    // Toward the bar's body by the radius and one pixel, under the body's
    // rounded end.
    CRect rcFill(rcTab);
    if (bHorizontal)
        rcFill.left -= sizeRadius.cx + 1;
    else
        rcFill.top -= sizeRadius.cy + 1;

    // The clip: the bar's rounded client area less the rounded body that
    // ends where the tab begins. Regions are in device units.
    CRect rcClientDevice(rcClient), rcBodyDevice(rcClient);
    if (bHorizontal)
        rcBodyDevice.right = nInnerEdge;
    else
        rcBodyDevice.bottom = nInnerEdge;
    dc.LPtoDP(&rcClientDevice);
    dc.LPtoDP(&rcBodyDevice);
    CRgn rgnTab, rgnBody;
    if (!rgnTab.CreateRoundRectRgn(rcClientDevice.left, rcClientDevice.top, rcClientDevice.right,
                                   rcClientDevice.bottom, sizeRadius.cx, sizeRadius.cy) ||
        !rgnBody.CreateRoundRectRgn(rcBodyDevice.left, rcBodyDevice.top, rcBodyDevice.right, rcBodyDevice.bottom,
                                    sizeRadius.cx, sizeRadius.cy) ||
        rgnTab.CombineRgn(&rgnTab, &rgnBody, RGN_DIFF) == ERROR) {
        CExtPaintManagerXP::PaintToolbarExpandButton(dc, rcButton, bHorizontal, bNoHiddenButtons, bEnabled, bPressed,
                                                     bHover, pHelperSrc, lParam, bTransparent);
        return;
    }
    const int nSaved = dc.SaveDC();
    dc.SelectClipRgn(&rgnTab, RGN_AND);
    if (bHover || bPressed) {
        CRect rcHot(rcFill);
        rcHot.InflateRect(1, 1);
        FillAcrossBar(dc, rcHot, bHorizontal, GetColor(bPressed ? 3009 : 3006, pHelperSrc, lParam),
                      GetColor(bPressed ? 3008 : 3007, pHelperSrc, lParam));
    } else {
        const COLORREF clrStart = GetColor(3004, pHelperSrc, lParam), clrEnd = GetColor(3005, pHelperSrc, lParam);
        if (IsVisualStyleActive()) {
            FillAcrossBar(dc, rcFill, bHorizontal, clrStart, clrEnd);
        } else {
            // The shaded first three fifths of the thickness, then flat.
            CRect rcShaded(rcFill), rcFlat(rcFill);
            if (bHorizontal)
                rcShaded.bottom = rcFlat.top = rcFill.top + rcFill.Height() * 3 / 5;
            else
                rcShaded.right = rcFlat.left = rcFill.left + rcFill.Width() * 3 / 5;
            FillAcrossBar(dc, rcShaded, bHorizontal, clrStart, clrEnd);
            dc.FillSolidRect(&rcFlat, clrEnd);
        }
    }
    PaintChevronGlyphs(dc, rcTab, bHorizontal, bNoHiddenButtons, pHelperSrc, lParam);
    dc.RestoreDC(nSaved);
}

void CExtPaintManagerOffice2003::PaintChevronGlyphs(CDC& dc, const CRect& rcTab, bool bHorizontal,
                                                    bool bNoHiddenButtons, CObject* pHelperSrc, LPARAM lParam)
{
    const PaintGlyph* pArrow = bHorizontal ? m_pGlyphArrowHorz : m_pGlyphArrowVert;
    const PaintGlyph* pMark = bHorizontal ? m_pGlyphChevronHorz : m_pGlyphChevronVert;
    if (pArrow == NULL || pMark == NULL)
        return;
    // The glyphs keep three times the pressed offset, and a pixel, off the
    // tab's edges.
    const int nOffset = GetPushButtonTextOffset(pHelperSrc, lParam).cy;
    const int nGap = 3 * (nOffset > 1 ? nOffset : 1) + 1;
    const SIZE a = pArrow->GetSize(), m = pMark->GetSize();
    // On Windows 95, 98 and Me the grown corners push the glyphs along.
    const int nShift = g_PaintManagerHolder.Is95Family() ? 2 : 0;
    POINT ptArrow, ptMark;
    if (bHorizontal) {
        ptArrow = POINT{rcTab.left + (rcTab.Width() - a.cx) / 2 + 1 + nShift, rcTab.bottom - nGap - a.cy};
        ptMark = POINT{rcTab.left + (rcTab.Width() - m.cx) / 2 + 1 + nShift, rcTab.top + nGap};
    } else {
        ptArrow = POINT{rcTab.right - nGap - a.cx, rcTab.top + (rcTab.Height() - a.cy) / 2 + 1 + nShift};
        ptMark = POINT{rcTab.left + nGap, rcTab.top + (rcTab.Height() - m.cy) / 2 + 1 + nShift};
    }
    const COLORREF clrShadow = GetColor(3012, pHelperSrc, lParam), clrGlyph = GetColor(3013, pHelperSrc, lParam);
    auto PaintWithShadow = [&](POINT pt, const PaintGlyph& glyph) {
        ExtPaintGlyphInColor(*this, dc, POINT{pt.x + 1, pt.y + 1}, glyph, clrShadow);
        ExtPaintGlyphInColor(*this, dc, pt, glyph, clrGlyph);
    };
    PaintWithShadow(ptArrow, *pArrow);
    if (!bNoHiddenButtons)
        PaintWithShadow(ptMark, *pMark);
}
