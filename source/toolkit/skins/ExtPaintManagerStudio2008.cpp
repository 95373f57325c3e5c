// The Studio 2008 skin: its colour sets, the highlight images of selected
// menu items and the edge lines of the menu's icon column.
#include "ExtPaintManagerStudio.h"

#include "ExtColor.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerMenuParts.h"
#include "ExtTabWnd.h"

namespace {

typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

// Loads a highlight image made with magenta for its see-through pixels; a
// missing or broken bitmap leaves the image empty (that style then gets no
// highlight).
void LoadHighlightImage(CExtBitmapCache& bmp, UINT nId)
{
    bmp.Empty();
    if (!bmp.LoadFromResource(MAKEINTRESOURCEW(nId), RT_BITMAP) || !bmp.ConvertTo32Bit()) {
        bmp.Empty();
        return;
    }
    bmp.SetAlphaByColorRange(RGB(255, 0, 255), RGB(0, 0, 0), 0);
}

// The icon column's shades and edge lines per visual style.
struct KindColors {
    COLORREF clr3015, clr3016, clr3017, clr5000, clr5001;
};
const KindColors kKindColors[] = {
    {0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xB8C2C5, 0xFFFFFF}, // Luna blue
    {0xEFF6F7, 0xE5F0F2, 0xD6E6E9, 0xB8C2C5, 0xFFFFFF}, // Luna olive
    {0xF2E9E8, 0xE3D8D8, 0xD3C1C1, 0x8F6D6E, 0xFFFFFF}, // Luna silver
    {0xF8F6F7, 0xF2F0F1, 0xF2F0F1, 0xC4C1C1, 0xFFFFFF}, // Royale
    {0xF8F5F3, 0xFAECE9, 0xE7D9D5, 0xBEABAA, 0xFCFCFC}, // later systems
};

}  // namespace

// Note that the silver image comes before the Royale one.
const UINT CExtPaintManagerStudio2008::kHighlightImageIds[5] = {30616, 30617, 30619, 30618, 30620};

CExtPaintManagerStudio2008::CExtPaintManagerStudio2008()
{
    for (int i = 0; i < 5; ++i)
        LoadHighlightImage(HighlightImageAt(i), kHighlightImageIds[i]);
}

CExtPaintManagerStudio2008::~CExtPaintManagerStudio2008()
{
    // Released last to first.
    for (int i = kHighlightImageCount - 1; i >= 0; --i)
        HighlightImageAt(i).Empty();
}

CExtBitmapCache& CExtPaintManagerStudio2008::HighlightImageAt(int nPosition)
{
    CExtBitmapCache* images[kHighlightImageCount] = {&m_bmpHighlight1, &m_bmpHighlight2, &m_bmpHighlight3,
                                                     &m_bmpHighlight4, &m_bmpHighlight5, &m_bmpHighlight6};
    return *images[nPosition < 0 || nPosition >= kHighlightImageCount ? kHighlightImageCount - 1 : nPosition];
}

int CExtPaintManagerStudio2008::SelectedItemImagePosition() const
{
    if (g_PaintManagerHolder.IsWinVistaOrLater())
        return 4;
    switch (GetVisualStyleKind()) {
    case Holder::themeLunaBlue:
        return 0;
    case Holder::themeLunaOlive:
        return 1;
    case Holder::themeRoyale:
        return 3;
    case Holder::themeNone:
        return 5;
    default:
        return 2;
    }
}

void CExtPaintManagerStudio2008::InitTranslatedColors()
{
    CExtPaintManagerStudio2005::InitTranslatedColors();
    // Reloaded each time, so the tint below always starts from the stored
    // image and follows the present highlight colour.
    LoadHighlightImage(m_bmpHighlight6, kPlainHighlightImageId);
    if (IsHighContrastFace())
        return;
    if (GetScreenColorDepth() <= 8) {
        MapAsId(5000, COLOR_BTNSHADOW);
        MapAsId(5001, COLOR_WINDOW);
        return;
    }
    const int nKind = GetVisualStyleKind();
    InitKindColors(nKind);
    if (g_PaintManagerHolder.IsWinVistaOrLater() || nKind != Holder::themeNone) {
        MapAsId(1019, COLOR_WINDOWTEXT);
        return;
    }
    MapAsId(1019, COLOR_HIGHLIGHTTEXT);
    // The plain image takes the highlight colour and keeps its shape.
    const COLORREF clrHighlight = GetColor(COLOR_HIGHLIGHT, this);
    const CSize size = m_bmpHighlight6.GetSize();
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            BYTE nAlpha = 0;
            m_bmpHighlight6.GetPixelColor(x, y, &nAlpha);
            m_bmpHighlight6.SetPixelColorAndAlpha(x, y, clrHighlight, nAlpha);
        }
}

void CExtPaintManagerStudio2008::InitKindColors(int nKind)
{
    if (nKind < 1 || nKind > 6) {
        MapAsId(5000, COLOR_BTNSHADOW);
        MapAsId(5001, COLOR_WINDOW);
        return;
    }
    const KindColors& set = kKindColors[nKind >= 5 ? 4 : nKind - 1];
    MapNew(3015, set.clr3015);
    MapNew(3016, set.clr3016);
    MapNew(3017, set.clr3017);
    MapNew(5000, set.clr5000);
    MapNew(5001, set.clr5001);
    for (int i = 0; i < 3; ++i)
        MapNew(3018 + i, ColorAdjustHLS(GetColor(3015 + i, this), 0.0, -0.1, 0.0));
    if (nKind < 5)
        return;
    const struct {
        int nId;
        COLORREF clr;
    } kLaterSystems[] = {{3004, 0xDACAC3}, {3005, 0xFAECE9}, {3000, 0xFCF7F4}, {3001, 0xFAECE9},
                         {3039, 0xFDFAFA}, {3040, 0xF1E3DF}, {3041, 0xDBCBC4}, {3042, 0xCEBEB5}};
    for (const auto& fixed : kLaterSystems)
        MapNew(fixed.nId, fixed.clr);
}

void CExtPaintManagerStudio2008::GetTabItemSpacing(CObject* pHelperSrc, int& nFirst, int& nSecond, int& nThird)
{
    const CExtTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CExtTabWnd, pHelperSrc);
    const bool bGrouped = pTabWnd != NULL && (pTabWnd->GetTabStyle() & CExtTabWnd::tabGroupMode) != 0;
    nFirst = 0;
    nSecond = 0;
    nThird = !g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true) && !bGrouped ? 2 : 0;
}

int CExtPaintManagerStudio2008::GetMenuItemMinHeight(CObject*, LPARAM) { return 28; }

bool CExtPaintManagerStudio2008::UsesStudio2008DockMarkers() const
{
    return g_PaintManagerHolder.IsWin2000OrLater() && GetScreenColorDepth() >= 24 && !IsHighContrastFace();
}

int CExtPaintManagerStudio2008::GetDockMarkerStyle()
{
    return UsesStudio2008DockMarkers() ? 4 : CExtPaintManagerStudio2005::GetDockMarkerStyle();
}

BYTE CExtPaintManagerStudio2008::GetDockMarkerAlpha(bool bHot)
{
    // Markers the pointer is not over are translucent.
    return UsesStudio2008DockMarkers() && !bHot ? 144 : 255;
}

bool CExtPaintManagerStudio2008::IsDockMarkerTinted()
{
    return UsesStudio2008DockMarkers() ? false : CExtPaintManagerStudio2005::IsDockMarkerTinted();
}

void CExtPaintManagerStudio2008::TintDockMarkerBitmap(int nMarkerType, CExtBitmap& bmpNormal, COLORREF clrKeyNormal,
                                                      CExtBitmap& bmpHover, COLORREF clrKeyHover)
{
    // The 2008 marker images keep their own colours.
    if (!UsesStudio2008DockMarkers())
        CExtPaintManagerStudio2005::TintDockMarkerBitmap(nMarkerType, bmpNormal, clrKeyNormal, bmpHover, clrKeyHover);
}

void CExtPaintManagerStudio2008::PaintMenuItemAfterBackground(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (IsHighContrastFace() || data.m_nIconAreaWidth <= 0)
        return;
    const bool bRightToLeft = ExtIsMenuRightToLeft(data);
    const CRect& rcBackground = data.m_rcBackground;
    const int nRight = rcBackground.left + data.m_nIconAreaWidth;
    // The inner line at the column's last pixel, the outer one just past it.
    const CRect rcInner = ExtMirrorIn(CRect(nRight - 1, rcBackground.top, nRight, rcBackground.bottom), rcBackground,
                                      bRightToLeft);
    const CRect rcOuter = ExtMirrorIn(CRect(nRight, rcBackground.top, nRight + 1, rcBackground.bottom), rcBackground,
                                      bRightToLeft);
    ExtFillSolid(dc, rcInner, GetColor(5000, data.m_pHelper, data.m_lParam));
    ExtFillSolid(dc, rcOuter, GetColor(5001, data.m_pHelper, data.m_lParam));
}

bool CExtPaintManagerStudio2008::PaintMenuItemSelection(CDC& dc, PAINTMENUITEMDATA& data, const RECT& rcSelection)
{
    if (IsHighContrastFace() || !data.m_bSelected)
        return false;
    // An empty image draws nothing: that item simply has no highlight.
    CExtBitmapCache& bmp = HighlightImageAt(SelectedItemImagePosition());
    if (!bmp.IsEmpty())
        bmp.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcSelection, CRect(3, 3, 3, 3), 2, true, true, 255);
    return true;
}
