// The Office 2007 skins' scroll-bar skins: which of the eight a scroll bar
// gets, and the sizes of zoom scroll bars taken from the top zoom skin.
#include "ExtPaintManagerOffice2007.h"

#include "ExtScrollBar.h"

namespace {

// Zoom skins by the bar's place: top, bottom, left, right.
const int kZoomSkinOfPlace[4] = {1, 3, 0, 2};
enum : int { kZoomTopSkin = 1, kZoomLeftSkin = 0 };
// The plain skins: horizontal and vertical, with the alternate flag, then
// without it.
enum : int { kPlainAlternateSkin = 4, kPlainSkin = 6 };
// The arrow and thumb images of a zoom skin that give its sizes.
enum : int { kZoomArrowImage = 20, kZoomThumbImage = 21 };

// A skin the edition has not filled draws nothing: the bar keeps its own
// look instead.
bool IsSkinFilled(const CExtPaintManager::SCROLLBARSKINDATA& skin)
{
    if (!skin.m_bmpBackground.IsEmpty())
        return true;
    for (const CExtBitmapCache& bmp : skin.m_images)
        if (!bmp.IsEmpty())
            return true;
    return false;
}

}  // namespace

CExtPaintManager::SCROLLBARSKINDATA* CExtPaintManagerOffice2007_Impl::GetScrollBarSkinData(bool bHorizontal,
                                                                                           CObject* pHelperSrc,
                                                                                           LPARAM lParam,
                                                                                           bool bAlternate)
{
    if (IsHighContrastFace())
        return NULL;
    (void)lParam;
    int nSkin = (bAlternate ? kPlainAlternateSkin : kPlainSkin) + (bHorizontal ? 0 : 1);
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtZoomScrollBar))) {
        const int nPlace = static_cast<CExtZoomScrollBar*>(pHelperSrc)->GetOrientationCode();
        nSkin = nPlace >= 0 && nPlace < 4 ? kZoomSkinOfPlace[nPlace] : bHorizontal ? kZoomTopSkin : kZoomLeftSkin;
    }
    return IsSkinFilled(m_scrollBarSkin[nSkin]) ? &m_scrollBarSkin[nSkin] : NULL;
}

bool CExtPaintManagerOffice2007_Impl::GetZoomScrollBarMetrics(int* pnHorzBarHeight, int* pnVertBarWidth,
                                                              int* pnHorzArrowWidth, int* pnVertArrowHeight,
                                                              int* pnMinHorzThumb, int* pnMinVertThumb,
                                                              CObject* pHelperSrc, LPARAM lParam)
{
    (void)lParam;
    if (IsHighContrastFace() || pnHorzBarHeight == NULL || pnVertBarWidth == NULL || pnHorzArrowWidth == NULL ||
        pnVertArrowHeight == NULL || pnMinHorzThumb == NULL || pnMinVertThumb == NULL || pHelperSrc == NULL ||
        !pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtZoomScrollBar)))
        return false;
    const SCROLLBARSKINDATA& skin = m_scrollBarSkin[kZoomTopSkin];
    const CSize sizeArrow = skin.m_images[kZoomArrowImage].GetSize();
    const CSize sizeThumb = skin.m_images[kZoomThumbImage].GetSize();
    // Each raw size with what it adds; the first one missing ends it.
    struct Out {
        int* pValue;
        int nRaw, nAdded;
    } outs[6] = {{pnHorzBarHeight, sizeArrow.cy, 2}, {pnVertBarWidth, sizeArrow.cx, 2},
                 {pnHorzArrowWidth, sizeArrow.cx, 0}, {pnVertArrowHeight, sizeArrow.cy, 0},
                 {pnMinHorzThumb, sizeThumb.cx, 0}, {pnMinVertThumb, sizeThumb.cy, 0}};
    for (const Out& out : outs) {
        if (out.nRaw < 1) {
            *out.pValue = out.nRaw;
            return false;
        }
        *out.pValue = out.nRaw + out.nAdded;
    }
    return true;
}

void CExtPaintManagerOffice2007_R1::LoadScrollBarSkins()
{
    // Zoom bars: end arrow, start arrow and thumb strips of three state
    // rows, turned for the dock side of entries 0 to 3.
    const UINT kDockSides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                AFX_IDW_DOCKBAR_RIGHT};
    for (int i = 0; i < 4; ++i)
        m_scrollBarSkin[i].LoadZoomSkin(29253, 29256, 29250, 0xECE2DE, 0xCBAFA3, 0xE7DAD5, 0xD7C2B9, kDockSides[i],
                                        false);
    // Plain bars: horizontal 4 and 6, vertical 5 and 7; 4 and 5 with the
    // caller's alternate flag, which picks the first pair of tracks.
    for (int i = kPlainAlternateSkin; i < kScrollBarSkinCount; ++i) {
        const bool bHorizontal = i % 2 == 0;
        const bool bAlternate = i < kPlainSkin;
        const RECT rcButtonInsets = bHorizontal ? RECT{5, 3, 5, 3} : RECT{3, 5, 3, 5};
        const RECT rcTrackInsets = bHorizontal ? RECT{0, 2, 0, 2} : RECT{2, 0, 2, 0};
        const RECT rcPartMargins = {1, 1, 1, 1};
        m_scrollBarSkin[i].LoadBarSkin(bHorizontal ? 29076 : 29077, 17, bHorizontal ? 29074 : 29075, &rcButtonInsets,
                                       COLORREF(-1), COLORREF(-1), 29081, 29080, 29079, 29078, bHorizontal,
                                       bAlternate ? 29082 : 29084, bAlternate ? 29083 : 29085, &rcTrackInsets,
                                       &rcPartMargins);
    }
}
