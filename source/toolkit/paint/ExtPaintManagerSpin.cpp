// Spin buttons and their arrows, the duration window's buttons and the
// small push button without text.
#include "ExtPaintManager.h"

#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerEditParts.h"

namespace {

// The hot-colour argument works as a flag: set unless 0 or -1.
bool IsHotColorFlag(COLORREF clrHot) { return clrHot != 0 && clrHot != COLORREF(-1); }

}  // namespace

// Fills rcBorder with four border widths, not with a position. The side toward the buddy gets 2 if
// that has a border and 0 if not, the outer side gets 3: right-aligned beside a bordered buddy
// gives left 2, right 3. If both align flags are set, right wins; with neither, left and right
// stay 0. The returned reference is the caller's own rcBorder.
RECT& CExtPaintManager::GetSpinBorderRect(RECT& rcBorder, bool bAlignRight, bool bAlignLeft, bool bBuddyBorder)
{
    ::SetRect(&rcBorder, 0, 3, 0, 3);
    int nBuddy = bBuddyBorder ? 2 : 0;
    if (bAlignRight) {
        rcBorder.left = nBuddy;
        rcBorder.right = 3;
    } else if (bAlignLeft) {
        rcBorder.left = 3;
        rcBorder.right = nBuddy;
    }
    return rcBorder;
}

// Draws the arrow as a character of the Marlett symbol font, measured first and then centred in
// rc. Nothing is drawn if the font cannot be made.
void CExtPaintManager::PaintSpinArrow(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled,
                                      bool bPressed, bool bHover, COLORREF clrHot, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    int nSize = ExtSpinArrowGlyphSize(rc);
    LOGFONT lf = {};
    // A point size of nSize at 96 DPI, whatever the DC's resolution.
    int nTenths = ::MulDiv(nSize * 10, 96, ::GetDeviceCaps(dc, LOGPIXELSX));
    // The two resolutions cancel out. Size 8 at 96 DPI gives 80 tenths and a height of 11 pixels;
    // at 192 DPI it gives 40 tenths and again 11. The minus sign asks for character height rather
    // than cell height.
    lf.lfHeight = -::MulDiv(nTenths, ::GetDeviceCaps(dc, LOGPIXELSY), 720);
    lf.lfCharSet = SYMBOL_CHARSET;
    lstrcpyn(lf.lfFaceName, _T("Marlett"), LF_FACESIZE);
    HFONT hFont = ::CreateFontIndirect(&lf);
    if (hFont == NULL)
        return;
    ExtDcTextStateKeeper keep(dc);
    HGDIOBJ hOldFont = ::SelectObject(dc, hFont);
    TCHAR szGlyph[2] = {ExtSpinArrowChar(bUp, bHorizontal), 0};
    CRect rcMeasure(0, 0, 0, 0);
    ::DrawText(dc, szGlyph, 1, &rcMeasure, DT_CALCRECT | DT_SINGLELINE);
    CRect rcGlyph(rc.left, rc.top, rc.left + rcMeasure.Width(), rc.top + rcMeasure.Height());
    rcGlyph.OffsetRect(((rc.right - rc.left) - rcMeasure.Width()) / 2,
                       ((rc.bottom - rc.top) - rcMeasure.Height()) / 2);
    // A glyph of even width is moved one pixel right: 8 pixels in a width of 15 start at 3, then
    // at 4.
    if ((rcMeasure.Width() % 2) == 0)
        rcGlyph.OffsetRect(1, 0);
    // A pressed arrow moves by the same offset as the text of a pressed push button.
    if (bPressed)
        rcGlyph.OffsetRect(GetPushButtonTextOffset(pHelperSrc, lParam));
    ::SetBkMode(dc, TRANSPARENT);
    // clrHot only switches the hover colour on. The colour painted is the fixed dark blue, not the
    // value passed in.
    if (bEnabled) {
        ::SetTextColor(dc, (bHover && IsHotColorFlag(clrHot)) ? RGB(0, 0, 128)
                                                              : GetColor(COLOR_BTNTEXT, pHelperSrc, lParam));
        ::DrawText(dc, szGlyph, 1, &rcGlyph, DT_SINGLELINE);
    } else {
        // The disabled look is engraved: a light copy one pixel right and down, then the grey
        // glyph over it. In the reverse order the light copy would cover the glyph.
        CRect rcShade = rcGlyph;
        rcShade.OffsetRect(1, 1);
        ::SetTextColor(dc, GetColor(COLOR_WINDOW, pHelperSrc, lParam));
        ::DrawText(dc, szGlyph, 1, &rcShade, DT_SINGLELINE);
        ::SetTextColor(dc, GetColor(1017, pHelperSrc, lParam));
        ::DrawText(dc, szGlyph, 1, &rcGlyph, DT_SINGLELINE);
    }
    ::SelectObject(dc, hOldFont);
    ::DeleteObject(hFont);
}

// Classic look: face fill, a frame chosen by state, then the arrow. A flat button without
// bHotBorder gets no frame in any state.
void CExtPaintManager::PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled,
                                       bool bFlat, bool bHotBorder, bool bPressed, bool bHover, COLORREF clrHot,
                                       CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    // Clearing both flags here keeps a disabled button from getting a pressed or hover frame or a
    // shifted arrow.
    if (!bEnabled)
        bPressed = bHover = false;
    ExtFillSolid(dc, rc, GetColor(COLOR_3DFACE, pHelperSrc, lParam));
    if (bPressed) {
        if (!bFlat || bHotBorder)
            ExtFrame3d(dc, rc, GetColor(1010, pHelperSrc, lParam), GetColor(1007, pHelperSrc, lParam));
    } else if (!bFlat) {
        // A raised button under the pointer gets a second frame one pixel further in; at rest it
        // has one.
        if (bHover) {
            ExtFrame3d(dc, rc, GetColor(1009, pHelperSrc, lParam), GetColor(1012, pHelperSrc, lParam));
            CRect rcInner = rc;
            rcInner.DeflateRect(1, 1);
            ExtFrame3d(dc, rcInner, GetColor(1006, pHelperSrc, lParam), GetColor(1009, pHelperSrc, lParam));
        } else {
            ExtFrame3d(dc, rc, GetColor(1006, pHelperSrc, lParam), GetColor(1009, pHelperSrc, lParam));
        }
    } else if (bHover && bHotBorder) {
        ExtFrame3d(dc, rc, GetColor(1006, pHelperSrc, lParam), GetColor(1009, pHelperSrc, lParam));
    }
    PaintSpinArrow(dc, rc, bUp, bHorizontal, bEnabled, bPressed, bHover, clrHot, pHelperSrc, lParam);
}

// Differs from the classic look in that the state shows in the fill colour, and the frame has one
// colour on all four sides.
void CExtPaintManagerXP::PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled,
                                         bool bFlat, bool bHotBorder, bool bPressed, bool bHover, COLORREF clrHot,
                                         CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    if (!bEnabled)
        bPressed = bHover = false;
    // Pressed wins over hover: 2003 is used whenever the button is down, and 1001 only for hover
    // alone.
    int nFill = bFlat ? 1000 : COLOR_3DFACE;
    if (bHover)
        nFill = bPressed ? 2003 : 1001;
    else if (bPressed)
        nFill = 2003;
    ExtFillSolid(dc, rc, GetColor(nFill, pHelperSrc, lParam));
    int nBorder = (bHover || bPressed || bFlat) ? 2004 : COLOR_3DSHADOW;
    // A raised button is always framed, a flat one only while hovered or pressed and only with
    // bHotBorder.
    if (!bFlat || (bHotBorder && (bPressed || bHover))) {
        COLORREF clrBorder = GetColor(nBorder, pHelperSrc, lParam);
        ExtFrame3d(dc, rc, clrBorder, clrBorder);
    }
    PaintSpinArrow(dc, rc, bUp, bHorizontal, bEnabled, bPressed, bHover, clrHot, pHelperSrc, lParam);
}

// Returns false if rc lies outside the clip region and nothing was painted, true otherwise.
bool CExtPaintManager::PaintSpinButtonBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return false;
    ExtFillSolid(dc, rc, GetColor(1000, pHelperSrc, lParam));
    COLORREF clr = GetColor(1009, pHelperSrc, lParam);
    ExtFrame3d(dc, rc, clr, clr);
    return true;
}

// Describes a push button with empty text and no icon and leaves the drawing to PaintPushButton.
// The unnamed flags have no effect.
bool CExtPaintManager::PaintSimplePushButton(CDC& dc, const RECT& rc, bool bHorizontal, bool, bool, bool bEnabled,
                                             bool bPressed, bool, bool bHover, CObject* pHelperSrc)
{
    if (!dc.RectVisible(&rc))
        return false;
    PushButtonPaintData pb(pHelperSrc, bHorizontal, rc, _T(""), NULL, false, bHover, bPressed, false, bEnabled,
                           false, false, false, ExtAlign::Middle);
    PaintPushButton(dc, pb);
    return true;
}

// A raised, upright spin button. The colour -1 keeps the hover text colour of PaintSpinArrow
// switched off.
void CExtPaintManager::PaintDurationSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bEnabled, bool bPressed,
                                               bool bHover, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    PaintSpinButton(dc, rc, bUp, false, bEnabled, false, false, bPressed, bHover, COLORREF(-1), pHelperSrc, lParam);
}

// The same button with bUp false, which gives the down arrow.
void CExtPaintManager::PaintDurationDropDownButton(CDC& dc, const RECT& rc, bool bEnabled, bool bPressed,
                                                   bool bHover, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    PaintSpinButton(dc, rc, false, false, bEnabled, false, false, bPressed, bHover, COLORREF(-1), pHelperSrc,
                    lParam);
}
