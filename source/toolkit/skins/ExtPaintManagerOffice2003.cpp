// The Office 2003 skin's members and its small answers.
#include "ExtPaintManagerOffice2003.h"

#include "ExtColor.h"
#include "ExtPaintGlyph.h"

namespace {

// Glyph numbers of the base's glyph table: the drop-down arrow with its bar
// and the small chevron, each also turned for vertical bars.
const int kGlyphArrowWithBar = 1, kGlyphSmallChevron = 3, kGlyphArrowWithBarRight = 6,
          kGlyphSmallChevronDown = 8;

const int kMinMenuCheckHeight = 18;

}  // namespace

CExtPaintManagerOffice2003::CExtPaintManagerOffice2003()
{
    m_nStyleOptions |= styleButtonLikeCaptions | styleGroupBoxPageBorders;
    // Round toolbars, flat icons, and the chevron's glyphs in their other
    // order.
    m_nXpFlags = xpChevronOption;
    m_pGlyphArrowHorz = &ExtPaintManagerGlyph(kGlyphArrowWithBar);
    m_pGlyphChevronHorz = &ExtPaintManagerGlyph(kGlyphSmallChevron);
    m_pGlyphArrowVert = &ExtPaintManagerGlyph(kGlyphArrowWithBarRight);
    m_pGlyphChevronVert = &ExtPaintManagerGlyph(kGlyphSmallChevronDown);
    // The icon column runs from its outer edge through its middle inward.
    const int kColumns[2][3] = {{3015, 3016, 3017}, {3018, 3019, 3020}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            m_nMenuColumnIds[i][j] = kColumns[i][j];
}

CExtPaintManagerOffice2003::~CExtPaintManagerOffice2003() {}

int CExtPaintManagerOffice2003::RaiseMenuCheckHeight(int nSystemHeight)
{
    return nSystemHeight < kMinMenuCheckHeight ? kMinMenuCheckHeight : nSystemHeight;
}

int CExtPaintManagerOffice2003::GetMenuCheckHeight(CObject* pHelperSrc, LPARAM lParam)
{
    const int nHeight = CExtPaintManagerXP::GetMenuCheckHeight(pHelperSrc, lParam);
    return IsHighContrastFace() ? nHeight : RaiseMenuCheckHeight(nHeight);
}

CSize CExtPaintManagerOffice2003::GetToolbarButtonMargins(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerXP::GetToolbarButtonMargins(pHelperSrc, lParam);
    // Also the corner radii of rounded toolbars.
    return CSize(4, 4);
}

bool CExtPaintManagerOffice2003::UseInheritedBackground(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerXP::UseInheritedBackground(pHelperSrc, lParam);
    // The gradient behind bars would dither at 256 colours or fewer.
    return GetScreenColorDepth() > 8;
}

bool CExtPaintManagerOffice2003::IsContentExpandButtonFlat() { return IsHighContrastFace(); }

COLORREF CExtPaintManagerOffice2003::GetShadowColor(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerXP::GetShadowColor(pHelperSrc, lParam);
    COLORREF clrBar = 0;
    if (!IsVisualStyleActive() || !GetThemeBaseColors(&clrBar, NULL))
        return COLORREF(-1);
    return ColorAdjustHLS(clrBar, 0.0, -0.6, 0.5);
}

void CExtPaintManagerOffice2003::AdjustControlBarNcRect(RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    // Bars stand on the background gradient without a border.
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8)
        CExtPaintManagerXP::AdjustControlBarNcRect(rc, pHelperSrc, lParam);
}
