// Construction and destruction of the paint manager and the XP skin, the
// wide palette and the two images.
#include "ExtPaintManager.h"
#include "ExtCmdIcon.h"
#include "ExtCmdManager.h"
#include "ExtAnimation.h"
#include "ExtPaintGlyph.h"

namespace {

// Red in 7 levels (k * 255 / 6, truncated) outermost, then green and blue in
// 6 levels of 51 each: 7 * 6 * 6 = 252 entries.
void CreateWidePalette(CPalette& palette)
{
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[CExtPaintManager::kPaletteEntryCount - 1];
    } buffer = {};
    LOGPALETTE& lp = buffer.header;
    lp.palVersion = 0x300;
    lp.palNumEntries = CExtPaintManager::kPaletteEntryCount;
    PALETTEENTRY* pEntries = lp.palPalEntry;
    int n = 0;
    for (int r = 0; r < 7; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                pEntries[n].peRed = BYTE(r * 255 / 6);
                pEntries[n].peGreen = BYTE(g * 51);
                pEntries[n].peBlue = BYTE(b * 51);
                pEntries[n].peFlags = 0;
                ++n;
            }
    palette.CreatePalette(&lp);
}

// A missing resource leaves the image empty; nothing paints it then.
void LoadPlaceholderImage(CExtBitmap& bmp, UINT nResourceId)
{
    if (!bmp.LoadFromResource(MAKEINTRESOURCEW(nResourceId), RT_BITMAP))
        return;
    if (!bmp.ConvertTo32Bit())
        return;
    // Magenta becomes fully transparent.
    bmp.SetAlphaByColorRange(RGB(255, 0, 255), RGB(0, 0, 0), 0);
}

}  // namespace

// Colours, fonts and brushes stay empty here: the holder builds them when it
// installs the manager.
CExtPaintManager::CExtPaintManager()
    : m_mapColorTranslate(10), m_nMenuTextFormat(DT_SINGLELINE), m_bPreferTahoma(false),
      m_bInheritedBackground(false), m_nStyleValue(3), m_nStyleOptions(0)
{
    CreateWidePalette(m_PaletteWide);
    LoadPlaceholderImage(m_bmpImage1, IDB_PAINT_MANAGER_IMAGE_1);
    LoadPlaceholderImage(m_bmpImage2, IDB_PAINT_MANAGER_IMAGE_2);
}

// The members go in reverse order of declaration: images, fonts last to
// first, blend brushes last to first, palette, map, tables.
CExtPaintManager::~CExtPaintManager()
{
    m_colors.RemoveAll();
    m_brushes.RemoveAll();
}

void CExtPaintManager::Serialize(CArchive&) {}

CExtPaintManagerXP::CExtPaintManagerXP()
    : m_nXpFlags(xpRaisedIcons | xpSquareToolbars), m_pGlyphArrowHorz(&ExtPaintManagerGlyph(0)),
      m_pGlyphArrowVert(&ExtPaintManagerGlyph(4)), m_pGlyphChevronHorz(&ExtPaintManagerGlyph(2)),
      m_pGlyphChevronVert(&ExtPaintManagerGlyph(7))
{
    m_nStyleOptions |= styleFlatDisabledText;
}

CExtPaintManagerXP::~CExtPaintManagerXP() {}

bool CExtPaintManager::MakeDisabledIcon(CExtCmdIcon* pIcon)
{
    if (pIcon == NULL || (pIcon->m_dwFlags & CExtCmdIcon::flagDisabledSupplied) != 0)
        return false;
    CExtBitmap& disabled = pIcon->m_bmpDisabled;
    if (!disabled.AssignFromBitmap(pIcon->m_bmpNormal) || !disabled.ConvertTo32Bit())
        return false;
    disabled.ConvertToGrayscale();
    disabled.AdjustAlpha(-0.75);
    return true;
}


const CExtAnimationParameters* CExtPaintManager::GetAnimationParameters(int, CObject*, const CExtAnimationClient*,
                                                                        LPARAM)
{
    return &ExtAnimationParameterSet(0);
}
