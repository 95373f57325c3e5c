// The Office 2003 skin's members and its small answers.
#include "ExtPaintManagerOffice2003.h"

#include "ExtColor.h"
#include "ExtOffice2003BarLook.h"
#include "ExtPaintGlyph.h"
#include "ExtToolControlBar.h"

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

namespace {

// A floating toolbar other than a panel bar.
CExtToolControlBar* FloatingToolbar(CObject* pHelperSrc)
{
    CExtToolControlBar* pBar = DYNAMIC_DOWNCAST(CExtToolControlBar, pHelperSrc);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !pBar->IsFloating() || pBar->IsPanelMode())
        return NULL;
    return pBar;
}

}  // namespace

int CExtPaintManagerOffice2003::GetToolbarLeadingSpace(CObject* pHelperSrc, LPARAM lParam)
{
    // A floating toolbar's rows start at its edge, on their own band.
    if (!IsHighContrastFace() && GetScreenColorDepth() > 8 && FloatingToolbar(pHelperSrc) != NULL)
        return 0;
    return CExtPaintManagerXP::GetToolbarLeadingSpace(pHelperSrc, lParam);
}

CSize CExtPaintManagerOffice2003::GetToolbarBackgroundOffset(bool bHorizontal, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerXP::GetToolbarBackgroundOffset(bHorizontal, pHelperSrc, lParam);
    return bHorizontal ? CSize(0, -1) : CSize(0, 0);
}

bool CExtPaintManagerOffice2003::QueryBarStyleFlag(UINT nFlag, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace() || nFlag != kBarFlagRowBackgrounds)
        return CExtPaintManagerXP::QueryBarStyleFlag(nFlag, pHelperSrc, lParam);
    // Each row of a floating toolbar gets the toolbar's band.
    CExtToolControlBar* pBar = FloatingToolbar(pHelperSrc);
    return pBar != NULL && pBar->m_pDockBar != NULL && !office2003::IsMenuOrPanelBar(*pBar) &&
           GetScreenColorDepth() > 8 && (pBar->m_pDockSite != NULL || office2003::AsksForBarLook(*pBar));
}
