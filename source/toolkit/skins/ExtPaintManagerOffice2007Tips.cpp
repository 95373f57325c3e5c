// The Office 2007 skins' tip and screen-tip windows: corners cut off their
// region, a gradient inside the skin's tip frame, and their text colours.
#include "ExtPaintManagerOffice2007.h"

#include "ExtPaintGradients.h"
#include "ExtPopupMenuTipWnd.h"

// Changes the caller's region in place by subtracting single pixels; the handle stays the caller's
// and is not applied to the window here.
void CExtPaintManagerOffice2007_Impl::AdjustTipWindowRegion(CWnd* pTipWnd, HRGN hRgn, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::AdjustTipWindowRegion(pTipWnd, hRgn, lParam);
        return;
    }
    if (!m_bTipRoundedRegion || hRgn == NULL)
        return;
    CRect rc;
    if (::GetRgnBox(hRgn, &rc) == NULLREGION)
        return;
    // A menu tip window reports its own shadow size; for other windows, and for no window at all,
    // the skin's general value is used. The class check is what makes the cast valid.
    const int nShadow = pTipWnd != NULL && pTipWnd->IsKindOf(RUNTIME_CLASS(CExtPopupMenuTipWnd))
                            ? static_cast<CExtPopupMenuTipWnd*>(pTipWnd)->GetEffectiveShadowSize()
                            : GetTipWindowShadowSize();
    // lParam: the tip casts a layered shadow of its own.
    const bool bLayeredShadow = lParam != 0;
    // The corners belong to the tip's body, not to its shadow. A 100 by 40 box at the origin with
    // a shadow of 4 leaves 96 by 36, so the pixels cut are (0,0), (95,0) and (0,35).
    rc.right -= nShadow;
    rc.bottom -= nShadow;
    // A shadow as large as the box leaves no body to trim.
    if (rc.IsRectEmpty())
        return;
    POINT corners[4] = {{rc.left, rc.top}, {rc.right - 1, rc.top}, {rc.left, rc.bottom - 1}};
    int nCorners = 3;
    // A shadow covers the bottom-right corner.
    if (nShadow == 0 && !bLayeredShadow)
        corners[nCorners++] = {rc.right - 1, rc.bottom - 1};
    for (int i = 0; i < nCorners; ++i) {
        // Region rectangles exclude their right and bottom edges, so adding 1 gives exactly one
        // pixel. A corner whose region cannot be created is skipped and the others are still cut.
        HRGN hCorner = ::CreateRectRgn(corners[i].x, corners[i].y, corners[i].x + 1, corners[i].y + 1);
        if (hCorner == NULL)
            continue;
        ::CombineRgn(hRgn, hRgn, hCorner, RGN_DIFF);
        ::DeleteObject(hCorner);
    }
}

void CExtPaintManagerOffice2007_Impl::PaintTipFrameAndGradient(CDC& dc, const RECT& rcTip)
{
    CRect rcInside(rcTip);
    rcInside.DeflateRect(m_rcTipFrameInset.left, m_rcTipFrameInset.top, m_rcTipFrameInset.right,
                         m_rcTipFrameInset.bottom);
    // A tip no larger than the frame's insets gets no gradient, only the frame.
    if (!rcInside.IsRectEmpty())
        FillGradientRect(dc.GetSafeHdc(), rcInside, m_clrTipGradientBottom, m_clrTipGradientTop, true, 256);
    // The frame is blended over the full tip rectangle, so it has to follow the gradient; in
    // reverse order the gradient would cover any frame pixels reaching inside the insets.
    m_bmpTipFrame.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcTip, m_rcTipFramePadding, 2, true, true, 255);
}

bool CExtPaintManagerOffice2007_Impl::PaintTipBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc,
                                                         LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::PaintTipBackground(dc, rc, pHelperSrc, lParam);
    PaintTipFrameAndGradient(dc, rc);
    return true;
}

void CExtPaintManagerOffice2007_Impl::PaintScreenTipBackground(CDC& dc, const RECT& rc,
                                                               CExtCustomizeCmdScreenTip& tip, CObject* pHelperSrc,
                                                               LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintScreenTipBackground(dc, rc, tip, pHelperSrc, lParam);
        return;
    }
    // Screen tips share the plain tip's look; the tip object matters only to the base class in
    // high contrast.
    PaintTipFrameAndGradient(dc, rc);
}

HFONT CExtPaintManagerOffice2007_Impl::GetTipFont(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetTipFont(pHelperSrc, lParam);
    // Tips keep their own font.
    return NULL;
}

COLORREF CExtPaintManagerOffice2007_Impl::GetTipTextColor(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetTipTextColor(pHelperSrc, lParam);
    return m_clrTipText;
}

COLORREF CExtPaintManagerOffice2007_Impl::GetScreenTipTextColor(bool bCaption, bool bFirstSection,
                                                                CExtCustomizeCmdScreenTip& tip,
                                                                CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetScreenTipTextColor(bCaption, bFirstSection, tip, pHelperSrc, lParam);
    // Captions and all sections get one colour, shared with the text of collapsed ribbon groups,
    // so changing that member recolours both.
    return m_clrRibbonGroupCollapsedText;
}
