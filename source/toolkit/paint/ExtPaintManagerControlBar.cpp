// Borders, separators and client areas of control bars and dock bars, the
// non-client rectangle, the toolbar's leading space, and the marks of
// customize mode (the insertion marker and the double frame).
#include "ExtPaintManager.h"

#include "ExtControlBar.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtToolControlBar.h"

namespace {

// Passing one colour for both edges of ExtFrame3d gives a uniform ring. The inside is left alone,
// so callers that want it filled do that separately.
void FrameSolid(HDC hDC, const RECT& rc, COLORREF clr) { ExtFrame3d(hDC, rc, clr, clr); }

// No bounds test is made here: GDI itself drops a pixel that falls outside the clip region.
void SetPixelIfInside(HDC hDC, int x, int y, COLORREF clr) { ::SetPixelV(hDC, x, y, clr); }

// A checkerboard 8 x 8 pattern pen for the low-colour outline; a solid pen
// when the pattern pen cannot be made, the stock black pen as the last
// resort. Owns what it made.
class OutlinePen {
public:
    // Tries the pattern pen first and falls back to a solid pen of clr. A failure of both leaves
    // m_hPen null, which Handle() covers.
    OutlinePen(COLORREF clr)
    {
        // One WORD per row, because CreateBitmap expects each row padded to 16 bits.
        static const WORD kChecker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        m_hBitmap = ::CreateBitmap(8, 8, 1, 1, kChecker);
        if (m_hBitmap != NULL) {
            // The pattern brush names the bitmap by handle, so the bitmap is kept as a member and
            // freed only together with the pen.
            LOGBRUSH lb = {BS_PATTERN, 0, (ULONG_PTR)m_hBitmap};
            // A pen with a bitmap pattern has to be geometric; cosmetic pens accept solid brushes
            // only.
            m_hPen = ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 1, &lb, 0, NULL);
        }
        if (m_hPen == NULL)
            m_hPen = ::CreatePen(PS_SOLID, 1, clr);
    }
    // The pen must no longer be selected into a DC at this point, since GDI does not delete a
    // selected pen. PaintLowColorOutline puts the old pen back before its OutlinePen goes out of
    // scope.
    ~OutlinePen()
    {
        if (m_hPen != NULL)
            ::DeleteObject(m_hPen);
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
    }
    // A copy would delete the same two handles a second time.
    OutlinePen(const OutlinePen&) = delete;
    OutlinePen& operator=(const OutlinePen&) = delete;
    // The stock pen is handed out without being stored in m_hPen, so the destructor never tries to
    // delete it.
    HGDIOBJ Handle() const { return m_hPen != NULL ? (HGDIOBJ)m_hPen : ::GetStockObject(BLACK_PEN); }

private:
    HBITMAP m_hBitmap = NULL;
    HPEN m_hPen = NULL;
};

// The outline of a docked bar on displays of 256 colours or fewer: square
// corners, or corners cut by two pixels.
void PaintLowColorOutline(HDC hDC, const CRect& rc, COLORREF clr, COLORREF clrBackground, bool bSquareCorners)
{
    OutlinePen pen(clr);
    HGDIOBJ hOldPen = ::SelectObject(hDC, pen.Handle());
    // Pattern bits draw in the text and background colours.
    COLORREF clrOldText = ::SetTextColor(hDC, clr);
    COLORREF clrOldBk = ::SetBkColor(hDC, clrBackground);
    // The corner cut in pixels; with 0 each pair of corner points falls together and the outline
    // becomes a plain rectangle.
    const int c = bSquareCorners ? 0 : 2;
    // RECT's right and bottom lie one past the last pixel, hence the -1.
    const int l = rc.left, t = rc.top, r = rc.right - 1, b = rc.bottom - 1;
    // For a rectangle 0,0,20,10 with a cut of 2 the path runs (2,0) (17,0) (19,2) (19,7) (17,9)
    // (2,9) (0,7) (0,2) and back to (2,0). The first point is repeated because Polyline does not
    // close a figure.
    const POINT points[] = {{l + c, t}, {r - c, t}, {r, t + c}, {r, b - c}, {r - c, b},
                            {l + c, b}, {l, b - c}, {l, t + c}, {l + c, t}};
    ::Polyline(hDC, points, sizeof(points) / sizeof(points[0]));
    ::SetBkColor(hDC, clrOldBk);
    ::SetTextColor(hDC, clrOldText);
    ::SelectObject(hDC, hOldPen);
}

// A dotted frame (every second pixel) in one colour.
void PaintDottedFrame(HDC hDC, const CRect& rc, COLORREF clr)
{
    // Without this test an empty rectangle could still get pixels from one of the two loops, as
    // each loop looks at one dimension only.
    if (rc.IsRectEmpty())
        return;
    for (int x = rc.left; x < rc.right; ++x) {
        // Parity is counted from the left edge, not from the DC origin, so the pattern moves with
        // the bar. A width of 5 sets offsets 0, 2 and 4.
        if (((x - rc.left) & 1) == 0) {
            ::SetPixelV(hDC, x, rc.top, clr);
            ::SetPixelV(hDC, x, rc.bottom - 1, clr);
        }
    }
    for (int y = rc.top; y < rc.bottom; ++y) {
        // Counting restarts at the top, so both top corners are set even when an even width made
        // the row loop skip the right one.
        if (((y - rc.top) & 1) == 0) {
            ::SetPixelV(hDC, rc.left, y, clr);
            ::SetPixelV(hDC, rc.right - 1, y, clr);
        }
    }
}

}  // namespace

// The negative amounts shrink the rectangle. A horizontal 100 x 30 bar becomes 96 x 28, while a
// vertical one loses 1 pixel at the left and right and 2 at the top and bottom. The larger inset
// is thus at the ends of the bar.
void CExtPaintManager::AdjustControlBarNcRect(RECT& rc, CObject* pHelperSrc, LPARAM)
{
    // The class test must come before the cast. A null helper or another kind of object counts as
    // horizontal.
    const bool bVertical = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtControlBar)) &&
                           static_cast<CExtControlBar*>(pHelperSrc)->IsDockedVertically();
    if (bVertical)
        ::InflateRect(&rc, -1, -2);
    else
        ::InflateRect(&rc, -2, -1);
}

// The inset is 1 pixel on each side whatever the orientation, so the helper is not consulted.
void CExtPaintManagerXP::AdjustControlBarNcRect(RECT& rc, CObject*, LPARAM) { ::InflateRect(&rc, -1, -1); }

// Menu bars start flush at the edge; other bars, and a null helper, get 6 pixels.
int CExtPaintManager::GetToolbarLeadingSpace(CObject* pHelperSrc, LPARAM)
{
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
        return 0;
    return 6;
}

// Fills the border zone first and then draws the frames over it. A floating bar gets two nested
// rings, a docked one gets a single ring and only when it is resizable.
void CExtPaintManager::PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data)
{
    CRect rc = data.m_rcBar;
    // A toolbar on an inherited background gets no border at all here, whether it floats or not.
    if (rc.IsRectEmpty() || ExtIsToolbarOnInheritedBackground(data.m_pHelper))
        return;
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    ExtClipKeeper keepClip(dc);
    // Takes the client area out of the clip, so the fill of the whole bar rectangle below reaches
    // only the border.
    dc.ExcludeClipRect(data.m_rcClient);
    ExtFillSolid(dc, rc, GetColor(1000, pHelper, lParam));
    if (data.m_bFloating) {
        ExtFrame3d(dc, rc, GetColor(1000, pHelper, lParam), GetColor(1012, pHelper, lParam));
        rc.DeflateRect(1, 1);
        ExtFrame3d(dc, rc, GetColor(1006, pHelper, lParam), GetColor(1009, pHelper, lParam));
    } else if (data.m_bResizable)
        ExtFrame3d(dc, rc, GetColor(1006, pHelper, lParam), GetColor(1009, pHelper, lParam));
}

// Floating and docked bars take separate paths. The floating path draws three rings and returns;
// the docked path fills the zone and then lays up to three outlines over its outermost pixels,
// where a later one covers an earlier one.
void CExtPaintManagerXP::PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data)
{
    CRect rc = data.m_rcBar;
    if (rc.IsRectEmpty())
        return;
    CObject* pHelper = data.m_pHelper;
    // Unlike the base look, a floating bar keeps its border even when its toolbar shows an
    // inherited background.
    if (!data.m_bFloating && ExtIsToolbarOnInheritedBackground(pHelper))
        return;
    const LPARAM lParam = data.m_lParam;
    ExtClipKeeper keepClip(dc);
    dc.ExcludeClipRect(data.m_rcClient);
    const COLORREF clrLine = GetColor(COLOR_3DSHADOW, pHelper, lParam);
    if (data.m_bFloating) {
        const COLORREF clrBackground = GetColor(data.m_bResizable ? 2009 : 2010, pHelper, lParam);
        // Three one-pixel rings from outside in: two in the line colour, then one in the
        // background colour.
        FrameSolid(dc, rc, clrLine);
        rc.DeflateRect(1, 1);
        FrameSolid(dc, rc, clrLine);
        rc.DeflateRect(1, 1);
        FrameSolid(dc, rc, clrBackground);
        // After two deflations a bar 4 pixels wide has a width of 0, and the corner pixels would
        // land outside the inner ring.
        if (rc.Width() > 0 && rc.Height() > 0) {
            // Setting the four corners of the inner ring back to the line colour makes the opening
            // look slightly rounded.
            SetPixelIfInside(dc, rc.left, rc.top, clrLine);
            SetPixelIfInside(dc, rc.right - 1, rc.top, clrLine);
            SetPixelIfInside(dc, rc.left, rc.bottom - 1, clrLine);
            SetPixelIfInside(dc, rc.right - 1, rc.bottom - 1, clrLine);
        }
        return;
    }
    const COLORREF clrBackground = GetColor(1000, pHelper, lParam);
    ExtFillSolid(dc, rc, clrBackground);
    if (!data.m_bResizable)
        FrameSolid(dc, rc, GetColor(COLOR_3DFACE, pHelper, lParam));
    // Menu bars are excluded by name, because passing the toolbar class test alone would not keep
    // them out.
    const bool bToolbar = pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) &&
                          !pHelper->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar));
    if (bToolbar && IsHighContrastFace())
        PaintDottedFrame(dc, rc, clrLine);
    // A depth of 8 bits is 256 colours. This outline comes last so that it stays visible over the
    // face frame and the dotted frame.
    if (!data.m_bNoOutline && GetScreenColorDepth() <= 8)
        PaintLowColorOutline(dc, rc, clrLine, clrBackground, (m_nXpFlags & xpSquareToolbars) != 0);
}

// Kind 2 is drawn as a box around the separator rectangle; the other kinds go to
// PaintSeparatorLines.
void CExtPaintManager::PaintControlBarSeparator(CDC& dc, ControlBarSeparatorPaintData& data)
{
    if (!dc.RectVisible(data.m_rcSeparator))
        return;
    if (data.m_nKind == 2) {
        // The two colours are given in the opposite order to PaintControlBarBorders, so the light
        // and dark edges change places.
        ExtFrame3d(dc, data.m_rcSeparator, GetColor(1009, data.m_pHelper, data.m_lParam),
                   GetColor(1006, data.m_pHelper, data.m_lParam));
        return;
    }
    const COLORREF clr = GetColor(1000, data.m_pHelper, data.m_lParam);
    // Both line colours are the same, so the separator shows no relief.
    PaintSeparatorLines(dc, data, clr, clr);
}

// Follows the same split by kind as the base, but the box has a single shadow colour instead of
// two edge colours.
void CExtPaintManagerXP::PaintControlBarSeparator(CDC& dc, ControlBarSeparatorPaintData& data)
{
    if (!dc.RectVisible(data.m_rcSeparator))
        return;
    if (data.m_nKind == 2) {
        FrameSolid(dc, data.m_rcSeparator, GetColor(COLOR_3DSHADOW, data.m_pHelper, data.m_lParam));
        return;
    }
    const COLORREF clr = GetColor(1000, data.m_pHelper, data.m_lParam);
    PaintSeparatorLines(dc, data, clr, clr);
}

// The inherited background is tried only for toolbars that ask for it. When it reports that
// nothing was painted, the solid fill takes over, so the area does not keep stale pixels.
void CExtPaintManager::PaintControlBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return;
    const bool bToolbarInherits = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) &&
                                  static_cast<CExtToolControlBar*>(pHelperSrc)->HasInheritedBackground();
    if (bToolbarInherits && PaintInheritedBackground(true, dc, pHelperSrc, lParam))
        return;
    ExtFillSolid(dc, rc, GetColor(1000, pHelperSrc, lParam));
}

void CExtPaintManager::PaintDockBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return;
    // Here the background is tried for whatever helper is given, without the toolbar test used for
    // control bars.
    if (PaintInheritedBackground(true, dc, pHelperSrc, lParam))
        return;
    ExtFillSolid(dc, rc, GetColor(1000, pHelperSrc, lParam));
}

// Draws a bar with widened ends at the start or end edge of the item. The ends reach 2 pixels
// beyond that edge, so erasing the marker takes a larger area than the item itself.
void CExtPaintManager::PaintDragInsertMarker(CDC& dc, const RECT& rcItem, bool bAtStart, bool bVertical)
{
    CRect rc = ExtNormalizedRect(rcItem);
    const COLORREF clr = GetColor(COLOR_BTNTEXT);
    if (bVertical) {
        rc.InflateRect(0, 1);
        // For an item from x 10 to 40 the column starts at 10 at the start or at 38 at the end,
        // which keeps its two pixels inside the item.
        const int x = bAtStart ? rc.left : rc.right - 2;
        // A 2-pixel column ended by a 6- and a 4-pixel row at each end.
        ExtFillSolid(dc, CRect(x, rc.top, x + 2, rc.bottom), clr);
        ExtFillSolid(dc, CRect(x - 2, rc.top, x + 4, rc.top + 1), clr);
        ExtFillSolid(dc, CRect(x - 1, rc.top + 1, x + 3, rc.top + 2), clr);
        ExtFillSolid(dc, CRect(x - 2, rc.bottom - 1, x + 4, rc.bottom), clr);
        ExtFillSolid(dc, CRect(x - 1, rc.bottom - 2, x + 3, rc.bottom - 1), clr);
        return;
    }
    rc.InflateRect(1, 0);
    // At the end the bar starts 3 pixels above the bottom: with a bottom of 42 it fills rows 39
    // and 40, and its end caps span rows 37 to 42.
    const int y = bAtStart ? rc.top : rc.bottom - 3;
    ExtFillSolid(dc, CRect(rc.left, y, rc.right, y + 2), clr);
    ExtFillSolid(dc, CRect(rc.left, y - 2, rc.left + 1, y + 4), clr);
    ExtFillSolid(dc, CRect(rc.left + 1, y - 1, rc.left + 2, y + 3), clr);
    ExtFillSolid(dc, CRect(rc.right - 1, y - 2, rc.right, y + 4), clr);
    ExtFillSolid(dc, CRect(rc.right - 2, y - 1, rc.right - 1, y + 3), clr);
}

// Two nested one-pixel rings form a 2-pixel frame that lies wholly inside the normalized
// rectangle; the item's content is not touched.
void CExtPaintManager::PaintDoubleFrame(CDC& dc, const RECT& rcItem)
{
    CRect rc = ExtNormalizedRect(rcItem);
    if (!dc.RectVisible(rc))
        return;
    const COLORREF clr = GetColor(COLOR_BTNTEXT);
    FrameSolid(dc, rc, clr);
    rc.DeflateRect(1, 1);
    FrameSolid(dc, rc, clr);
}
