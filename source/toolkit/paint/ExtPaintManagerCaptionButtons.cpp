// Caption buttons of control bars (close, pin, arrows) and the glyphs of
// system commands, in the classic look and the flat look.
#include "ExtPaintManager.h"

#include "ExtPaintGlyph.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerButtonParts.h"

namespace {

// Caption-button glyph numbers.
enum : int {
    kGlyphClose = 1,
    kGlyphMinimize = 6,
    kGlyphRestore = 7,
    kGlyphMaximize = 8,
    kGlyphHelp = 9,
    kGlyphThinClose = 16,
    kGlyphMediumClose = 21,
};

// The caption-button glyph of a system command, or null for other commands.
const PaintGlyph* FindSysCommandGlyph(UINT nSysCmd)
{
    switch (nSysCmd) {
    case SC_MINIMIZE:
        return ExtFindCaptionGlyph(kGlyphMinimize);
    case SC_MAXIMIZE:
        return ExtFindCaptionGlyph(kGlyphMaximize);
    case SC_CLOSE:
        return ExtFindCaptionGlyph(kGlyphClose);
    case SC_RESTORE:
        return ExtFindCaptionGlyph(kGlyphRestore);
    case SC_CONTEXTHELP:
        return ExtFindCaptionGlyph(kGlyphHelp);
    default:
        return NULL;
    }
}

// Odd widths and heights lose their first column or row, so that glyphs
// of odd size centre on a whole pixel.
void EvenOutOddSize(CRect& rc)
{
    if ((rc.Width() & 1) != 0)
        rc.left++;
    if ((rc.Height() & 1) != 0)
        rc.top++;
}

// The steps both looks take first: the command's glyph and its rectangle,
// moved when pressed; an explicit colour paints it at once. True when the
// look still has to paint it.
bool StartSysCommandGlyph(CExtPaintManager& pm, CDC& dc, UINT nSysCmd, const RECT& rc, bool bPressed,
                          COLORREF clrGlyph, const PaintGlyph*& pGlyph, CRect& rcGlyph)
{
    pGlyph = FindSysCommandGlyph(nSysCmd);
    if (pGlyph == NULL)
        return false;
    rcGlyph = ExtNormalizedRect(rc);
    if (bPressed) {
        const CSize offset = pm.GetPushButtonTextOffset();
        rcGlyph.OffsetRect(offset.cx, offset.cy);
    }
    if (clrGlyph != COLORREF(-1)) {
        ExtPaintGlyphCenteredInColor(pm, dc, rcGlyph, *pGlyph, clrGlyph);
        return false;
    }
    return true;
}

}  // namespace

void CExtPaintManager::PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data)
{
    if (data.m_rcButton.IsRectEmpty())
        return;
    CRect rc = ExtNormalizedRect(data.m_rcButton);
    if (!dc.RectVisible(rc))
        return;
    const bool bHot = data.m_bHover && data.m_bEnabled;
    if (data.m_nGlyph == kGlyphClose)
        data.m_nGlyph = kGlyphMediumClose;
    if (!data.m_bFloating) {
        rc.InflateRect(1, 1);
        rc.left--;
        rc.top--;
    }
    EvenOutOddSize(rc);
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    ExtFillSolid(dc, rc, GetColor(COLOR_3DFACE, pHelper, lParam));
    if (const PaintGlyph* pGlyph = ExtFindCaptionGlyph(data.m_nGlyph)) {
        CRect rcGlyph = rc;
        if (data.m_bPressed)
            rcGlyph.OffsetRect(1, 1);
        COLORREF clrGlyph = GetColor(data.m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT, pHelper, lParam);
        ExtPaintGlyphCenteredInColor(*this, dc, rcGlyph, *pGlyph, clrGlyph);
    }
    const COLORREF clrFace = GetColor(COLOR_3DFACE, pHelper, lParam);
    const COLORREF clrShadow = GetColor(COLOR_3DSHADOW, pHelper, lParam);
    const COLORREF clrHilight = GetColor(COLOR_3DHILIGHT, pHelper, lParam);
    if (data.m_bPressed && data.m_bEnabled)
        ExtFrame3d(dc, rc, clrShadow, clrHilight);
    else {
        if (bHot) {
            ExtFrame3d(dc, rc, clrFace, GetColor(COLOR_3DDKSHADOW, pHelper, lParam));
            rc.DeflateRect(1, 1);
        }
        ExtFrame3d(dc, rc, clrHilight, clrShadow);
    }
}

void CExtPaintManagerXP::PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data)
{
    if (data.m_rcButton.IsRectEmpty())
        return;
    CRect rc = ExtNormalizedRect(data.m_rcButton);
    if (!dc.RectVisible(rc))
        return;
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    const bool bHot = data.m_bHover && data.m_bEnabled;
    COLORREF clrGlyph;
    if (!data.m_bEnabled)
        clrGlyph = GetColor(COLOR_3DSHADOW, pHelper, lParam);
    else if (bHot || data.m_bPressed)
        clrGlyph = RGB(0, 0, 0);
    else if (data.m_bBarResizable && !data.m_bBarActive)
        clrGlyph = GetColor(COLOR_3DDKSHADOW, pHelper, lParam);
    else
        clrGlyph = GetColor(COLOR_HIGHLIGHTTEXT, pHelper, lParam);
    if (bHot || data.m_bPressed) {
        ExtFillSolid(dc, rc, GetColor(data.m_bPressed ? 2003 : 1001, pHelper, lParam));
        CRect rcFrame = rc;
        rcFrame.InflateRect(1, 1);
        const COLORREF clrFrame = GetColor(data.m_bBarActive ? 2003 : 2004, pHelper, lParam);
        ExtFrame3d(dc, rcFrame, clrFrame, clrFrame);
    }
    EvenOutOddSize(rc);
    int nGlyph = data.m_nGlyph;
    if (nGlyph == kGlyphClose && !data.m_bFloating && data.m_bBarResizable)
        nGlyph = kGlyphThinClose;
    if (const PaintGlyph* pGlyph = ExtFindCaptionGlyph(nGlyph))
        ExtPaintGlyphCenteredInColor(*this, dc, rc, *pGlyph, clrGlyph);
}

void CExtPaintManager::PaintSysCommandGlyph(CDC& dc, UINT nSysCmd, const RECT& rc, bool bSelected, bool bPressed,
                                            bool bEnabled, COLORREF clrGlyph)
{
    const PaintGlyph* pGlyph = NULL;
    CRect rcGlyph;
    if (!StartSysCommandGlyph(*this, dc, nSysCmd, rc, bPressed, clrGlyph, pGlyph, rcGlyph))
        return;
    if (!bEnabled) {
        // In relief: the light copy one pixel right and down, then the
        // shadow in place.
        CRect rcLight = rcGlyph;
        rcLight.OffsetRect(1, 1);
        ExtPaintGlyphCenteredInColor(*this, dc, rcLight, *pGlyph, GetColor(1006));
        ExtPaintGlyphCenteredInColor(*this, dc, rcGlyph, *pGlyph, GetColor(1009));
        return;
    }
    ExtPaintGlyphCenteredInColor(*this, dc, rcGlyph, *pGlyph, GetColor(bSelected ? 1019 : 1018));
}

void CExtPaintManagerXP::PaintSysCommandGlyph(CDC& dc, UINT nSysCmd, const RECT& rc, bool bSelected, bool bPressed,
                                              bool bEnabled, COLORREF clrGlyph)
{
    const PaintGlyph* pGlyph = NULL;
    CRect rcGlyph;
    if (!StartSysCommandGlyph(*this, dc, nSysCmd, rc, bPressed, clrGlyph, pGlyph, rcGlyph))
        return;
    if (!bEnabled) {
        ExtPaintGlyphCenteredInColor(*this, dc, rcGlyph, *pGlyph, GetColor(1020));
        return;
    }
    const COLORREF clr = GetColor(bSelected ? 1019 : 1018);
    if ((m_nXpFlags & xpRaisedIcons) != 0 && bSelected && !bPressed) {
        // Raised: a shadow in place and the glyph two pixels up and left.
        ExtPaintGlyphCenteredInColor(*this, dc, rcGlyph, *pGlyph, GetColor(COLOR_3DSHADOW));
        rcGlyph.OffsetRect(-2, -2);
    }
    ExtPaintGlyphCenteredInColor(*this, dc, rcGlyph, *pGlyph, clr);
}
