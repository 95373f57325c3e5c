// The toolbar's expand button (chevron): a flat push button with the
// drop-down arrow and, when buttons are hidden, the double chevron.
#include "ExtPaintManager.h"

#include "ExtPaintGlyph.h"
#include "ExtPaintManagerBarParts.h"

#include <utility>

namespace {

// Borrowed pointers. Both must be non-null before PlaceChevronGlyphs, which reads the size of
// each.
struct ChevronGlyphs {
    const PaintGlyph* pArrow;
    const PaintGlyph* pChevron;
};

// Top left corners, in the same coordinates as the button's rectangle.
struct ChevronPlaces {
    POINT ptArrow;
    POINT ptChevron;
};

// Places of the two glyphs; nNudge moves the chevron one pixel further
// right (horizontal) or down (vertical).
ChevronPlaces PlaceChevronGlyphs(const CRect& rc, bool bHorizontal, const ChevronGlyphs& glyphs, int nGap,
                                 int nNudge)
{
    const SIZE a = glyphs.pArrow->GetSize(), c = glyphs.pChevron->GetSize();
    ChevronPlaces places;
    if (bHorizontal) {
        // Horizontal bars have the chevron at the top and the arrow at the bottom. For a button 12
        // wide and 24 high at the origin, a gap of 3 and an arrow of 5 by 3, the arrow goes to x =
        // (12 - 5) / 2 = 3 and y = 24 - 3 - 3 = 18.
        places.ptArrow = POINT{rc.left + (rc.Width() - a.cx) / 2, rc.bottom - nGap - a.cy};
        places.ptChevron = POINT{rc.left + (rc.Width() - c.cx) / 2 + nNudge, rc.top + nGap};
    } else {
        // Vertical bars turn this round: the arrow sits at the left edge, the chevron at the
        // right, and the nudge acts on y.
        places.ptArrow = POINT{rc.left + nGap, rc.top + (rc.Height() - a.cy) / 2};
        places.ptChevron = POINT{rc.right - nGap - c.cx, rc.top + (rc.Height() - c.cy) / 2 + nNudge};
    }
    return places;
}

void PaintChevronButtonFace(CExtPaintManager& pm, CDC& dc, const CRect& rc, bool bEnabled, bool bPressed,
                            bool bHover, CObject* pHelperSrc, LPARAM lParam, bool bTransparent)
{
    // The arguments go by position, and hover comes before pressed here, the reverse of this
    // function's own parameters. Swapping two of these flags would still compile.
    CExtPaintManager::PushButtonPaintData data(pHelperSrc, true, rc, L"", NULL, true, bHover, bPressed, false,
                                               bEnabled, true, false, false, 9, NULL, false, 0, bTransparent);
    // Not among the constructor arguments, so it has to be set before the data goes to
    // PaintPushButton.
    data.m_lParam = lParam;
    pm.PaintPushButton(dc, data);
}

// The gap of the glyphs from the edges: three times the pressed offset
// across the bar, at least 3.
int ChevronGap(const CSize& offset, bool bHorizontal)
{
    // An offset of 2 gives a gap of 6; offsets of 1, 0 or less give 3.
    const int n = bHorizontal ? offset.cy : offset.cx;
    return 3 * (n > 1 ? n : 1);
}

}  // namespace

void CExtPaintManager::PaintToolbarExpandButton(CDC& dc, const RECT& rcButton, bool bHorizontal,
                                                bool bNoHiddenButtons, bool bEnabled, bool bPressed, bool bHover,
                                                CObject* pHelperSrc, LPARAM lParam, bool bTransparent)
{
    CRect rc = ExtNormalizedRect(rcButton);
    if (!dc.RectVisible(rc))
        return;
    // The face goes first, since the glyphs are painted on top of it.
    PaintChevronButtonFace(*this, dc, rc, bEnabled, bPressed, bHover, pHelperSrc, lParam, bTransparent);
    const ChevronGlyphs glyphs = {&ExtPaintManagerGlyph(bHorizontal ? 0 : 4),
                                  &ExtPaintManagerGlyph(bHorizontal ? 2 : 7)};
    // Fetched even when the button is not pressed, because the gap depends on it. The resting
    // places are thus the same in both states, and pressing only adds the offset.
    const CSize offset = GetPushButtonTextOffset(pHelperSrc, lParam);
    ChevronPlaces places = PlaceChevronGlyphs(rc, bHorizontal, glyphs, ChevronGap(offset, bHorizontal), 0);
    if (bPressed) {
        places.ptArrow.x += offset.cx;
        places.ptArrow.y += offset.cy;
        places.ptChevron.x += offset.cx;
        places.ptChevron.y += offset.cy;
    }
    // The light copy, one pixel right and down, must be painted before the dark one, which then
    // covers it except along its lower right edges. The chevron is left out here even when buttons
    // are hidden.
    if (!bEnabled) {
        // Only the arrow, in relief.
        POINT ptLight = {places.ptArrow.x + 1, places.ptArrow.y + 1};
        ExtPaintGlyphInColor(*this, dc, ptLight, *glyphs.pArrow, GetColor(COLOR_3DHILIGHT, pHelperSrc, lParam));
        ExtPaintGlyphInColor(*this, dc, places.ptArrow, *glyphs.pArrow,
                             GetColor(COLOR_3DSHADOW, pHelperSrc, lParam));
        return;
    }
    const COLORREF clr = GetColor(1015, pHelperSrc, lParam);
    ExtPaintGlyphInColor(*this, dc, places.ptArrow, *glyphs.pArrow, clr);
    if (!bNoHiddenButtons)
        ExtPaintGlyphInColor(*this, dc, places.ptChevron, *glyphs.pChevron, clr);
}

void CExtPaintManagerXP::PaintToolbarExpandButton(CDC& dc, const RECT& rcButton, bool bHorizontal,
                                                  bool bNoHiddenButtons, bool bEnabled, bool bPressed, bool bHover,
                                                  CObject* pHelperSrc, LPARAM lParam, bool bTransparent)
{
    CRect rc = ExtNormalizedRect(rcButton);
    if (!dc.RectVisible(rc))
        return;
    PaintChevronButtonFace(*this, dc, rc, bEnabled, bPressed, bHover, pHelperSrc, lParam, bTransparent);
    const ChevronGlyphs glyphs = {bHorizontal ? m_pGlyphArrowHorz : m_pGlyphArrowVert,
                                  bHorizontal ? m_pGlyphChevronHorz : m_pGlyphChevronVert};
    // Tested before any size is read. If either glyph is missing, the button shows only its face,
    // even where the chevron would not have been drawn.
    if (glyphs.pArrow == NULL || glyphs.pChevron == NULL)
        return;
    const CSize offset = GetPushButtonTextOffset(pHelperSrc, lParam);
    // The nudge of 1 shifts the chevron off the computed centre: for a width of 12 and a chevron 8
    // wide, x is (12 - 8) / 2 + 1 = 3.
    ChevronPlaces places = PlaceChevronGlyphs(rc, bHorizontal, glyphs, ChevronGap(offset, bHorizontal), 1);
    // Only the corners change places; each glyph keeps its own shape. On a horizontal bar, corners
    // of (3, 18) for the arrow and (3, 3) for the chevron put the arrow at (3, 3). The pressed
    // offset is added afterwards, alike to both.
    if ((m_nXpFlags & xpChevronOption) != 0)
        std::swap(places.ptArrow, places.ptChevron);
    if (bPressed) {
        places.ptArrow.x += offset.cx;
        places.ptArrow.y += offset.cy;
        places.ptChevron.x += offset.cx;
        places.ptChevron.y += offset.cy;
    }
    // Unlike the base class, this paints a single arrow in the shadow colour, without a light copy
    // behind it.
    if (!bEnabled) {
        ExtPaintGlyphInColor(*this, dc, places.ptArrow, *glyphs.pArrow,
                             GetColor(COLOR_3DSHADOW, pHelperSrc, lParam));
        return;
    }
    const COLORREF clr = GetColor(1015, pHelperSrc, lParam);
    ExtPaintGlyphInColor(*this, dc, places.ptArrow, *glyphs.pArrow, clr);
    // Without hidden buttons the arrow stands alone, but still at the place it has beside a
    // chevron, so it does not jump when buttons become hidden.
    if (!bNoHiddenButtons)
        ExtPaintGlyphInColor(*this, dc, places.ptChevron, *glyphs.pChevron, clr);
}
