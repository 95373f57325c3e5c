// The Office 2007 skins' check-box and radio-button glyphs from their state
// images, control-bar caption buttons, and spin buttons and slider thumbs
// drawn as push buttons. A white or black face, or a missing image, draws
// as the skin below does.
#include "ExtPaintManagerOffice2007.h"

#include "ExtBarNcAreaButton.h"
#include "ExtControlBar.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerButtonParts.h"

namespace {

// The rows of the check-box image by state (check + 3 x look): unchecked,
// checked, indeterminate, each normal, hovered, pressed, disabled.
const int kCheckBoxRowOfState[12] = {0, 4, 8, 2, 6, 10, 1, 5, 9, 3, 7, 11};
// The radio image has no indeterminate rows.
int RadioRowOfState(int nState)
{
    // States 2, 5, 8 and 11 are the indeterminate ones; like numbers out of range, they take row
    // 0.
    if (nState < 0 || nState >= 12 || nState % 3 == 2)
        return 0;
    // What is left uses only rows 0 to 7, so the radio image must keep its rows in the order of
    // the check-box image. State 4, which is check 1 with look 1, gives row 6.
    return kCheckBoxRowOfState[nState];
}

// Side of one square glyph in image pixels. The size methods scale it for the screen, while
// PaintGlyphRow cuts the image by the unscaled number, so it must match the images themselves.
enum : int { kGlyphRowSize = 13 };

// Caption glyph numbers: the close glyph and its thinner form for bars
// docked in a resizable pane.
enum : int { kGlyphClose = 1, kGlyphThinClose = 16 };

}  // namespace

// The result goes out twice, through the reference and as the return value. Width and height are
// scaled separately, so they may differ where the two axes scale differently.
CSize CExtPaintManagerOffice2007_Impl::GetCheckBoxGlyphSize(CSize& size, CDC& dc, CheckRadioPaintData& data)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetCheckBoxGlyphSize(size, dc, data);
    size = CSize(ScaleDpi(kGlyphRowSize, 0), ScaleDpi(kGlyphRowSize, 1));
    return size;
}

// Starts from the same 13 pixels as the check box, because PaintGlyphRow cuts both images into
// cells of that one size.
CSize CExtPaintManagerOffice2007_Impl::GetRadioButtonGlyphSize(CSize& size, CDC& dc, CheckRadioPaintData& data)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRadioButtonGlyphSize(size, dc, data);
    size = CSize(ScaleDpi(kGlyphRowSize, 0), ScaleDpi(kGlyphRowSize, 1));
    return size;
}

// Draws one cell of a state image, scaled to the glyph rectangle. It returns false before drawing
// anything if the image lacks the row, and the callers then use the Office 2003 glyph.
bool CExtPaintManagerOffice2007_Impl::PaintGlyphRow(CDC& dc, CExtBitmap& bmp, const CheckRadioPaintData& data,
                                                    int nRow)
{
    const CSize size = bmp.GetSize();
    // Row 7 needs an image at least 104 pixels high; a lower one would be read past its end.
    if (bmp.IsEmpty() || (nRow + 1) * kGlyphRowSize > size.cy)
        return false;
    // Row 6, for example, is the cell from (0, 78) to (13, 91).
    const CRect rcRow(0, nRow * kGlyphRowSize, kGlyphRowSize, (nRow + 1) * kGlyphRowSize);
    bmp.AlphaBlendSkin(dc.GetSafeHdc(), data.m_rcGlyph, rcRow, CRect(0, 0, 0, 0), 2, true, true, 255);
    return true;
}

void CExtPaintManagerOffice2007_Impl::PaintCheckBoxGlyph(CDC& dc, CheckRadioPaintData& data)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintCheckBoxGlyph(dc, data);
        return;
    }
    // This return stands before the fallback, so without a rectangle or an asking object not even
    // the Office 2003 glyph is drawn.
    if (data.m_rcGlyph.IsRectEmpty() || data.m_pHelper == NULL)
        return;
    // The range test keeps a state outside 0 to 11 from reading past the table; it shows as row 0.
    const int nRow = data.m_nState >= 0 && data.m_nState < 12 ? kCheckBoxRowOfState[data.m_nState] : 0;
    if (!PaintGlyphRow(dc, m_bmpCheckBox, data, nRow))
        CExtPaintManagerOffice2003::PaintCheckBoxGlyph(dc, data);
}

void CExtPaintManagerOffice2007_Impl::PaintRadioButtonGlyph(CDC& dc, CheckRadioPaintData& data)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintRadioButtonGlyph(dc, data);
        return;
    }
    if (data.m_rcGlyph.IsRectEmpty() || data.m_pHelper == NULL)
        return;
    // RadioRowOfState does its own range test, so the state can be passed on unchecked.
    if (!PaintGlyphRow(dc, m_bmpRadioButton, data, RadioRowOfState(data.m_nState)))
        CExtPaintManagerOffice2003::PaintRadioButtonGlyph(dc, data);
}

// Works from back to front: the fill and frame of a hovered or pressed button, then the glyph in
// the colour of its state. A button at rest gets the glyph alone.
void CExtPaintManagerOffice2007_Impl::PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data)
{
    CObject* pHelper = data.m_pHelper;
    // The class test guards the unchecked cast to CExtBarNcAreaButton further down. The fallback
    // goes straight to the XP painter, past the Office 2003 class.
    if (IsHighContrastFace() || pHelper == NULL || !pHelper->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButton))) {
        CExtPaintManagerXP::PaintNcAreaButton(dc, data);
        return;
    }
    CRect rc = ExtNormalizedRect(data.m_rcButton);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    const LPARAM lParam = data.m_lParam;
    CExtControlBar* pBar = static_cast<CExtBarNcAreaButton*>(pHelper)->GetBar();
    // The glyph colours come in pairs: a fixed-mode bar's, then another's.
    const int nPair = pBar != NULL && pBar->IsFixedMode() ? 0 : 1;
    const bool bHot = data.m_bHover && data.m_bEnabled;
    // The state picks the pair and nPair the entry in it, so the table needs eight colours.
    // Disabled wins over pressed and pressed over hovered: a pressed button on a bar that is not
    // in fixed mode takes entry 2 + 1 = 3.
    int nColor = 6;
    if (!data.m_bEnabled)
        nColor = 0;
    else if (data.m_bPressed)
        nColor = 2;
    else if (bHot)
        nColor = 4;
    const COLORREF clrGlyph = m_clrBarNcGlyph[nColor + nPair];
    if (bHot || (data.m_bPressed && data.m_bEnabled)) {
        ExtFillSolid(dc, rc, GetColor(data.m_bPressed ? 2003 : 1001, pHelper, lParam));
        CRect rcFrame(rc);
        // The frame lies one pixel outside the button's rectangle, around the fill and not on it.
        rcFrame.InflateRect(1, 1);
        const COLORREF clrFrame = GetColor(data.m_bBarActive ? 2003 : 2004, pHelper, lParam);
        ExtFrame3d(dc, rcFrame, clrFrame, clrFrame);
    }
    // An odd size loses a pixel at its left or top, so the glyph sits on
    // whole pixels in the middle.
    if (rc.Width() % 2 != 0)
        ++rc.left;
    if (rc.Height() % 2 != 0)
        ++rc.top;
    int nGlyph = data.m_nGlyph;
    if (nGlyph == kGlyphClose && data.m_bBarResizable && !data.m_bFloating)
        nGlyph = kGlyphThinClose;
    // A glyph number that is not found draws no glyph; a fill and frame already painted stay.
    if (const PaintGlyph* pGlyph = ExtFindCaptionGlyph(nGlyph))
        ExtPaintGlyphCenteredInColor(*this, dc, rc, *pGlyph, clrGlyph);
}

// The face is painted as a push button and the arrow goes on top of it, so the order of the two
// calls matters.
void CExtPaintManagerOffice2007_Impl::PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal,
                                                      bool bEnabled, bool bFlat, bool bHotBorder, bool bPressed,
                                                      bool bHover, COLORREF clrHot, CObject* pHelperSrc,
                                                      LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintSpinButton(dc, rc, bUp, bHorizontal, bEnabled, bFlat, bHotBorder, bPressed,
                                                    bHover, clrHot, pHelperSrc, lParam);
        return;
    }
    if (!dc.RectVisible(&rc))
        return;
    PushButtonPaintData pb(pHelperSrc, true, rc, _T(""), NULL, bFlat, bHover, bPressed, false, bEnabled, true, false,
                           false, ExtAlign::Center | ExtAlign::Middle);
    // The constructor call does not take lParam, so it has to be set before painting for the
    // push-button code to see it.
    pb.m_lParam = lParam;
    PaintPushButton(dc, pb);
    PaintSpinArrow(dc, rc, bUp, bHorizontal, bEnabled, bPressed, bHover, clrHot, pHelperSrc, lParam);
}

// The tick flags reach only the Office 2003 painter. Here the thumb is a push button of the same
// shape whichever side the ticks are on.
bool CExtPaintManagerOffice2007_Impl::PaintSliderThumb(CDC& dc, const RECT& rcThumb, bool bHorizontal,
                                                       bool bTicksTopLeft, bool bTicksBottomRight, bool bEnabled,
                                                       bool bPressed, bool bFocused, bool bHover,
                                                       CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::PaintSliderThumb(dc, rcThumb, bHorizontal, bTicksTopLeft,
                                                            bTicksBottomRight, bEnabled, bPressed, bFocused, bHover,
                                                            pHelperSrc, lParam);
    // False here means that nothing was drawn, unlike the true after painting.
    if (!dc.RectVisible(&rcThumb))
        return false;
    PushButtonPaintData pb(pHelperSrc, bHorizontal, rcThumb, _T(""), NULL, true, bHover, bPressed, false, bEnabled,
                           true, bFocused, false, ExtAlign::Center | ExtAlign::Middle);
    pb.m_lParam = lParam;
    PaintPushButton(dc, pb);
    return true;
}
