// Tab items of the Studio 2005 skin: the sloped document-tab look (docking
// style 2) and the rectangular look with cut corners (styles 1 and 3, the
// latter leaving unselected items as separators), then icon, text and close
// button through the toolkit's item content painter.
#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynTabControlBar.h"
#include "ExtDynamicControlBar.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerStudio.h"
#include "ExtStudioSelectedTabFace.h"
#include "ExtStudioTabItemContext.h"
#include "ExtTabWnd.h"

namespace {

using studiotabs::ItemContext;
using studiotabs::ReadItemContext;

// The values index the first dimension of kSloped, kRectangular and kSeparator, and nAcross in
// PaintTabItem, so their order must match the order of those rows.
enum Side { sideTop, sideBottom, sideLeft, sideRight };

// Points of a shape given as offsets from the item's edges.
struct EdgePoint {
    // False measures from the left edge. The flag picks only the edge; dx is added as it stands,
    // so a negative value moves left from either edge.
    bool bRight;
    int dx;
    bool bBottom;
    int dy;
};
// For an item of (100, 0, 180, 24), {R, 6, B, 0} gives (186, 24), six pixels past the right edge.
// Offsets may lead outside the item, which is how sloped tabs overlap their neighbours.
CPoint At(const CRect& rc, const EdgePoint& p)
{
    return CPoint((p.bRight ? rc.right : rc.left) + p.dx, (p.bBottom ? rc.bottom : rc.top) + p.dy);
}
// Shorthand for the two flags of EdgePoint: L and R fill bRight, T and B fill bBottom. They keep
// each table row readable as edge, offset, edge, offset.
const bool L = false, R = true, T = false, B = true;

// The sloped look's outline E, fill region F and inner line H per side.
const EdgePoint kSloped[4][3][10] = {
    {{{R, 6, B, 0}, {R, 0, T, 6}, {R, -5, T, 1}, {R, -6, T, 1}, {R, -7, T, 0}, {L, 7, T, 0}, {L, 6, T, 1}, {L, 5, T, 1}, {L, 0, T, 6}, {L, -6, B, 0}},
     {{R, 5, B, 1}, {R, -1, T, 7}, {R, -4, T, 3}, {R, -5, T, 3}, {R, -6, T, 2}, {L, 7, T, 2}, {L, 6, T, 3}, {L, 5, T, 3}, {L, 1, T, 7}, {L, -5, B, 1}},
     {{R, 5, B, 0}, {R, -1, T, 6}, {R, -5, T, 2}, {R, -6, T, 2}, {R, -7, T, 1}, {L, 7, T, 1}, {L, 6, T, 2}, {L, 5, T, 2}, {L, 1, T, 6}, {L, -5, B, 0}}},
    {{{R, 6, T, 0}, {R, 0, B, -6}, {R, -5, B, -1}, {R, -6, B, -1}, {R, -7, B, 0}, {L, 7, B, 0}, {L, 6, B, -1}, {L, 5, B, -1}, {L, 0, B, -6}, {L, -6, T, 0}},
     {{R, 5, T, 0}, {R, -2, B, -5}, {R, -5, B, -2}, {R, -6, B, -2}, {R, -7, B, -1}, {L, 7, B, -1}, {L, 6, B, -2}, {L, 5, B, -2}, {L, 2, B, -6}, {L, -5, T, 0}},
     {{R, 5, T, 0}, {R, -1, B, -6}, {R, -5, B, -2}, {R, -6, B, -2}, {R, -7, B, -1}, {L, 7, B, -1}, {L, 6, B, -2}, {L, 5, B, -2}, {L, 1, B, -6}, {L, -5, T, 0}}},
    {{{R, 0, B, 6}, {L, 6, B, 0}, {L, 1, B, -5}, {L, 1, B, -6}, {L, 0, B, -7}, {L, 0, T, 7}, {L, 1, T, 6}, {L, 1, T, 5}, {L, 6, T, 0}, {R, 0, T, -6}},
     {{R, 1, B, 5}, {L, 6, B, -2}, {L, 3, B, -5}, {L, 3, B, -6}, {L, 2, B, -7}, {L, 2, T, 7}, {L, 3, T, 6}, {L, 3, T, 5}, {L, 6, T, 2}, {R, 1, T, -5}},
     {{R, 0, B, 5}, {L, 6, B, -1}, {L, 2, B, -5}, {L, 2, B, -6}, {L, 1, B, -7}, {L, 1, T, 7}, {L, 2, T, 6}, {L, 2, T, 5}, {L, 6, T, 1}, {R, 0, T, -5}}},
    {{{L, 0, B, 6}, {R, -6, B, 0}, {R, -1, B, -5}, {R, -1, B, -6}, {R, 0, B, -7}, {R, 0, T, 7}, {R, -1, T, 6}, {R, -1, T, 5}, {R, -6, T, 0}, {L, 0, T, -6}},
     {{L, 0, B, 5}, {R, -5, B, -2}, {R, -2, B, -5}, {R, -2, B, -6}, {R, -1, B, -7}, {R, -1, T, 7}, {R, -2, T, 6}, {R, -2, T, 5}, {R, -5, T, 2}, {L, 0, T, -5}},
     {{L, 0, B, 5}, {R, -6, B, -1}, {R, -2, B, -5}, {R, -2, B, -6}, {R, -1, B, -7}, {R, -1, T, 7}, {R, -2, T, 6}, {R, -2, T, 5}, {R, -6, T, 1}, {L, 0, T, -5}}},
};

// The rectangular look's outline O and fill region G per side.
const EdgePoint kRectangular[4][2][6] = {
    {{{L, 0, B, -1}, {L, 0, T, 2}, {L, 2, T, 0}, {R, -2, T, 0}, {R, 0, T, 2}, {R, 0, B, 0}},
     {{L, 1, B, 1}, {L, 1, T, 2}, {L, 2, T, 1}, {R, -1, T, 1}, {R, 0, T, 2}, {R, 0, B, 1}}},
    {{{L, 0, T, 0}, {L, 0, B, -3}, {L, 2, B, -1}, {R, -2, B, -1}, {R, 0, B, -3}, {R, 0, T, -1}},
     {{L, 1, T, -1}, {L, 1, B, -3}, {L, 2, B, -1}, {R, -2, B, -1}, {R, 0, B, -3}, {R, 0, T, -1}}},
    {{{R, -1, T, 0}, {L, 2, T, 0}, {L, 0, T, 2}, {L, 0, B, -2}, {L, 2, B, 0}, {R, 0, B, 0}},
     {{R, 1, T, 1}, {L, 2, T, 1}, {L, 1, T, 2}, {L, 1, B, -2}, {L, 2, B, 0}, {R, 1, B, 0}}},
    {{{L, 0, T, 0}, {R, -3, T, 0}, {R, -1, T, 2}, {R, -1, B, -2}, {R, -3, B, 0}, {L, -1, B, 0}},
     {{L, -1, T, 1}, {R, -3, T, 0}, {R, -1, T, 2}, {R, -1, B, -2}, {R, -3, B, 0}, {L, -1, B, 0}}},
};
// The separator line of an unselected item in docking style 3.
const EdgePoint kSeparator[4][2] = {
    {{R, 0, T, 3}, {R, 0, B, -2}},
    {{R, 0, B, -4}, {R, 0, T, 1}},
    {{L, 3, B, 0}, {R, -2, B, 0}},
    {{R, -4, B, 0}, {L, 1, B, 0}},
};

// A one-pixel solid line from a to b, b itself left out.
void Line(CDC& dc, CPoint a, CPoint b, COLORREF clr)
{
    // The old pen has to go back into the DC before this one is destroyed at the end of the
    // function, as GDI does not delete a pen that is still selected.
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(a);
    dc.LineTo(b);
    dc.SelectObject(pOld);
}

// nFirst and nLast are point indexes, so nLast - nFirst segments are drawn. Each segment starts on
// the pixel the one before left out; only the pixel at pts[nLast] stays unpainted, and callers
// that need it must draw it themselves.
void Polyline(CDC& dc, const CPoint* pts, int nFirst, int nLast, COLORREF clr)
{
    for (int i = nFirst; i < nLast; ++i)
        Line(dc, pts[i], pts[i + 1], clr);
}

// Narrows the DC's clip to the polygon.
void ClipToPolygon(CDC& dc, const CPoint* pts, int nCount)
{
    // The DC takes a copy of the region, so the local one may go. RGN_AND keeps whatever clip the
    // caller had set, and the result stays in force until PaintTabItem restores the DC. If the
    // region can't be created the clip is left as it was.
    CRgn rgn;
    if (rgn.CreatePolygonRgn(const_cast<CPoint*>(pts), nCount, ALTERNATE))
        dc.SelectClipRgn(&rgn, RGN_AND);
}

// Unlike ClipToPolygon this leaves the clip alone and selects nothing into the DC, so what is
// drawn later is not confined to the polygon.
void FillPolygon(CDC& dc, const CPoint* pts, int nCount, COLORREF clr)
{
    CRgn rgn;
    CBrush brush(clr);
    if (rgn.CreatePolygonRgn(const_cast<CPoint*>(pts), nCount, ALTERNATE))
        ::FillRgn(dc.GetSafeHdc(), (HRGN)rgn.GetSafeHandle(), (HBRUSH)brush.GetSafeHandle());
}

// Moves a point along the strip: x for top and bottom, y for the sides.
void MoveAlong(CPoint& pt, bool bHorizontal, int n) { (bHorizontal ? pt.x : pt.y) += n; }

}  // namespace

// Works in a fixed order: settle the colours, choose the side, build the outline points from the
// tables, draw the lines, fill the inside, then hand a content rectangle to PaintTabItemContent.
// In the sloped look the points are also adjusted for the item's place relative to the selection
// and the strip's ends. The sloped look takes its selection from the strip, while the rectangular
// look goes by bSelected.
void CExtPaintManagerStudio2005::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorizontal,
                                              bool bSelected, bool bCenteredText, bool bGroupedMode,
                                              bool bInGroupActive, bool bInvertedVerticalText,
                                              const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont,
                                              LPCTSTR lpszText, CExtCmdIcon* pIcon, CObject* pHelperSrc,
                                              LPARAM lParam, COLORREF clrForceText, COLORREF clrForceTabBk,
                                              COLORREF clrForceTabBorderLT, COLORREF clrForceTabBorderRB,
                                              COLORREF clrForceTabSeparator, bool bCompositedText)
{
    // An unknown docking style draws the XP item rather than failing the
    // strip's paint.
    if (IsHighContrastFace() || (m_nDockingStyle < 1 || m_nDockingStyle > 3)) {
        CExtPaintManagerOffice2003::PaintTabItem(dc, rcTabItemsArea, bTopLeft, bHorizontal, bSelected, bCenteredText,
                                                 bGroupedMode, bInGroupActive, bInvertedVerticalText, rcEntireItem,
                                                 sizeTextMeasured, pFont, lpszText, pIcon, pHelperSrc, lParam,
                                                 clrForceText, clrForceTabBk, clrForceTabBorderLT,
                                                 clrForceTabBorderRB, clrForceTabSeparator, bCompositedText);
        // Nothing has been saved on the DC yet, so this path needs no RestoreDC.
        return;
    }
    const ItemContext c = ReadItemContext(pHelperSrc, lParam);
    // A pane's own colours win over those the caller passed. This must come before the colours
    // below are worked out, since they test the same two variables against -1, the mark for a
    // colour that is not forced.
    if (c.bPaneColors) {
        clrForceText = c.clrPaneText;
        clrForceTabBk = c.clrPaneBk;
    }
    // The selected item doesn't count as first or last merely by its place in a group, only by its
    // place in the whole strip. With five items, index 4 is last whether selected or not.
    const bool bFirst = c.bStrip && (c.nIndex == 0 || (c.bFirstInGroup && c.nIndex != c.nSelection));
    const bool bLast = c.bStrip && (c.nIndex == c.nCount - 1 || (c.bLastInGroup && c.nIndex != c.nSelection));
    const bool bCurrent = c.bStrip && c.nIndex == c.nSelection && !bGroupedMode;

    // The first lookup names the painter itself as the source, the second passes the item's helper
    // and parameter on, so that GetColor can take the item into account.
    auto own = [&](int nId) { return GetColor(nId, this, 0); };
    auto item = [&](int nId) { return GetColor(nId, pHelperSrc, lParam); };
    const COLORREF clrText = clrForceText != COLORREF(-1) ? clrForceText : item(c.bEnabled ? COLOR_BTNTEXT : 1017);
    // A forced background makes this and clrBk2 equal, which turns the gradients below into one
    // flat colour.
    const COLORREF clrBk1 = clrForceTabBk != COLORREF(-1) ? clrForceTabBk : own(COLOR_BTNHIGHLIGHT);
    const COLORREF clrBk2 = clrForceTabBk != COLORREF(-1) ? clrForceTabBk : own(COLOR_3DLIGHT);
    // Despite being taken from a border colour, this is used as the fill of a selected item in
    // docking style 1. The lines of the rectangular look use COLOR_BTNSHADOW directly.
    const COLORREF clrLight = clrForceTabBorderLT != COLORREF(-1)
                                  ? clrForceTabBorderLT
                                  : item(bGroupedMode ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    // Used for the outline of the sloped look.
    const COLORREF clrDark = clrForceTabBorderRB != COLORREF(-1) ? clrForceTabBorderRB : item(COLOR_BTNSHADOW);
    // With an override, fill() returns the forced background for each fill, even that of the
    // selected item. Without one, a forced background still reaches the gradients through clrBk1
    // and clrBk2, but not the flat fills.
    const bool bOverride = clrForceTabBk != COLORREF(-1) && (c.bPaneColors || c.bOverrideSource);
    auto fill = [&](COLORREF clr) { return bOverride ? clrForceTabBk : clr; };

    // Group mode turns the shape round: a horizontal item with bTopLeft set is drawn as sideTop
    // normally and as sideBottom in group mode.
    const Side side = bHorizontal ? (bTopLeft != bGroupedMode ? sideTop : sideBottom)
                                  : (bTopLeft != bGroupedMode ? sideLeft : sideRight);
    const bool bAlongX = side == sideTop || side == sideBottom;
    const CRect rc(rcEntireItem);
    const CRect rcArea(rcTabItemsArea);
    // Gradients are used only above 8 bits per pixel; at or below that, unselected items get a
    // flat COLOR_BTNFACE.
    const bool bDeepScreen = GetScreenColorDepth() > 8;
    // Pens, regions and the narrowed clip live for this item only.
    const int nSavedDC = dc.SaveDC();
    CRect rcContent;

    if (m_nDockingStyle == 2) {
        // In all three arrays points 0 to 4 run along the item's far end (right or bottom) and 5
        // to 9 along its near end (left or top), with 0 and 9 at the open base. For (100, 0, 180,
        // 24) on top, E[0] is (186, 24), E[4] is (173, 0), E[5] is (107, 0) and E[9] is (94, 24).
        // The adjustments below rely on this numbering.
        CPoint E[10], F[10], H[10];
        for (int i = 0; i < 10; ++i) {
            E[i] = At(rc, kSloped[side][0][i]);
            F[i] = At(rc, kSloped[side][1][i]);
            H[i] = At(rc, kSloped[side][2][i]);
        }
        const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
        // Items before the selection lose their overhang at the far end: with a right edge of 180,
        // E[0] goes from x 186 to 174. The last item of the strip, or of a group, keeps it. The
        // selected item outside group mode takes neither this branch nor the next, so both its
        // slopes stay whole and it looks to be in front.
        if (c.nIndex < c.nSelection && !bGroupedMode && !bLast) {
            // The slope toward the selection turns inward.
            switch (side) {
            case sideTop: E[0] = F[0] = CPoint(r - 6, b), H[0] = CPoint(r - 1, t + 7); break;
            case sideBottom: E[0] = F[0] = CPoint(r - 6, t), F[1] = CPoint(r, b - 7), H[0] = CPoint(r - 1, b - 7); break;
            case sideLeft: E[0] = CPoint(r, b - 6), F[0] = CPoint(r + 1, b - 7), F[1] = CPoint(l + 7, b - 1), H[0] = CPoint(r, b - 5); break;
            case sideRight: E[0] = CPoint(l, b - 6), F[0] = CPoint(l, b - 7), F[1] = CPoint(r - 7, b - 1), H[0] = CPoint(l, b - 5); break;
            }
        } else if ((c.nIndex > c.nSelection || bGroupedMode) && !bFirst && !c.bFirstInGroup) {
            // The mirror case, for items after the selection and those in group mode: the near end
            // is cut, so with a left edge of 100, E[9] goes from x 94 to 106. An item that opens
            // the strip or its group keeps its full slope.
            switch (side) {
            case sideTop: E[9] = CPoint(l + 6, b), F[8] = H[9] = CPoint(l + 1, t + 7), F[9] = CPoint(l + 7, b); break;
            case sideBottom: E[9] = CPoint(l + 6, t), F[8] = H[9] = CPoint(l + 1, b - 7), F[9] = CPoint(l + 7, t); break;
            case sideLeft: E[9] = CPoint(r, t + 6), F[8] = CPoint(l + 7, t + 1), F[9] = CPoint(r + 1, t + 7), H[9] = CPoint(r, t + 7); break;
            case sideRight: E[9] = CPoint(l, t + 6), F[8] = CPoint(r - 7, t + 1), F[9] = H[9] = CPoint(l, t + 7); break;
            }
        }
        // The whole near end moves 6 pixels inward, because the table's overhang would start
        // before the strip. Points 5 to 8 are set outright, and the rest are shifted after the
        // switch.
        if (c.bStrip && c.nIndex == 0) {
            // The first item starts flush with the strip.
            switch (side) {
            case sideTop:
            case sideBottom: {
                // Rows counted from the item's edge at the strip's side.
                const bool bTop = side == sideTop;
                // One set of points serves both sides: y(6) is t + 6 on top and b - 6 at the
                // bottom.
                auto y = [&](int n) { return bTop ? t + n : b - n; };
                E[5] = CPoint(l + 13, y(0)), E[6] = CPoint(l + 12, y(1)), E[7] = CPoint(l + 11, y(1)), E[8] = CPoint(l + 6, y(6));
                // The rows of F are written out because they don't mirror: 2 from the top but 1
                // from the bottom. A GDI region leaves out its right and bottom edge pixels, so
                // the boundary there sits one further out.
                F[5] = CPoint(l + 13, bTop ? t + 2 : b - 1), F[6] = CPoint(l + 12, bTop ? t + 3 : b - 2), F[7] = CPoint(l + 11, bTop ? t + 3 : b - 2);
                H[5] = CPoint(l + 13, y(1)), H[6] = CPoint(l + 12, y(2)), H[7] = CPoint(l + 11, y(2)), H[8] = CPoint(l + 7, y(6));
                break;
            }
            case sideLeft:
                E[5] = CPoint(l, t + 13), E[6] = CPoint(l + 1, t + 12), E[7] = CPoint(l + 1, t + 11), E[8] = CPoint(l + 6, t + 6);
                F[5] = CPoint(l + 2, t + 13), F[6] = CPoint(l + 3, t + 12), F[7] = CPoint(l + 3, t + 11);
                H[5] = CPoint(l + 1, t + 13), H[6] = CPoint(l + 2, t + 12), H[7] = CPoint(l + 2, t + 11), H[8] = CPoint(l + 6, t + 7);
                break;
            case sideRight:
                E[5] = CPoint(r, t + 13), E[6] = CPoint(r - 1, t + 12), E[7] = CPoint(r - 1, t + 11), E[8] = CPoint(r - 6, t + 6);
                F[5] = CPoint(r - 1, t + 13), F[6] = CPoint(r - 2, t + 12), F[7] = CPoint(r - 2, t + 11);
                H[5] = CPoint(r - 1, t + 13), H[6] = CPoint(r - 2, t + 12), H[7] = CPoint(r - 2, t + 11), H[8] = CPoint(r - 6, t + 7);
                break;
            }
            // These still hold their table positions and need the same 6 pixels. E[9] ends exactly
            // on the item's edge, for example x 94 becomes 100.
            for (CPoint* pt : {&E[9], &F[8], &F[9], &H[9]})
                MoveAlong(*pt, bAlongX, 6);
        } else if (c.bStrip && c.nIndex == c.nCount - 1) {
            // The last item ends 6 pixels early.
            for (CPoint* pt : {&E[0], &F[0], &F[1], &F[2], &F[3], &F[4], &H[0]})
                MoveAlong(*pt, bAlongX, -6);
            // A strip with a single item never gets here, since index 0 took the branch above. The
            // remaining points are set from the far end, with the same 6 pixel shift as the loop
            // before.
            const int nEnd = bAlongX ? r : b;
            // Indexed by side: the coordinate of E[1] across the strip, a row for the first two
            // entries and a column for the other two.
            const int nAcross[4] = {t + 6, b - 6, l + 6, r - 6};
            E[1] = bAlongX ? CPoint(r - 6, nAcross[side]) : CPoint(nAcross[side], b - 6);
            // The table's offsets plus 6: 5, 6, 7 become 11, 12, 13 for E, and 1, 5, 6, 7 become
            // 7, 11, 12, 13 for H. With r at 180, E[2].x moves from 175 to 169.
            const int nE[3] = {11, 12, 13}, nH[4] = {7, 11, 12, 13};
            for (int i = 0; i < 3; ++i)
                (bAlongX ? E[2 + i].x : E[2 + i].y) = nEnd - nE[i];
            for (int i = 0; i < 4; ++i)
                (bAlongX ? H[1 + i].x : H[1 + i].y) = nEnd - nH[i];
        }

        // The lines must be drawn before the clip is narrowed to F, which lies inside them and
        // would cut them off.
        Polyline(dc, E, 0, 9, clrDark);
        // The last segment is drawn again from its other end, because the polyline leaves out the
        // pixel at E[9].
        Line(dc, E[9], E[8], clrDark);
        // The two inner polylines share the segment from nSplit - 1 to nSplit, and the second one
        // wins. With 5 that is the long edge from H[4] to H[5], which so gets the selected face
        // colour; with 6 the long edge keeps COLOR_BTNFACE.
        const int nSplit = bGroupedMode && bTopLeft ? 6 : 5;
        Polyline(dc, H, 0, nSplit, bCurrent ? kStudioSelectedTabFace : own(COLOR_BTNFACE));
        Polyline(dc, H, nSplit - 1, 9, kStudioSelectedTabFace);
        // These pixels lie outside F, so this too has to precede the clipping. The extra -1 on the
        // end point makes up for the end pixel that Line leaves out: on top, from x 186 to 93
        // paints 186 down to 94.
        if (bCurrent) {
            // Erases the strip's border under the selected item.
            switch (side) {
                case sideTop:
                    Line(dc, CPoint(E[0].x, E[0].y + 1), CPoint(E[9].x - 1, E[9].y + 1), kStudioSelectedTabFace);
                    break;
                case sideBottom:
                    Line(dc, CPoint(E[0].x, E[0].y - 1), CPoint(E[9].x - 1, E[9].y - 1), kStudioSelectedTabFace);
                    break;
                case sideLeft:
                    Line(dc, CPoint(H[0].x + 1, H[0].y + 1), CPoint(H[9].x + 1, H[9].y - 2), kStudioSelectedTabFace);
                    break;
                case sideRight:
                    Line(dc, CPoint(E[0].x - 1, E[0].y), CPoint(E[9].x - 1, E[9].y - 1), kStudioSelectedTabFace);
                    break;
            }
        }
        // The clip lasts until RestoreDC, so the icon, text and close button of a sloped item are
        // confined to F as well.
        ClipToPolygon(dc, F, 10);
        // The fills cover the whole tab area and let the clip cut out the item. A gradient thus
        // depends on the position in the strip, not on the item's own size, and neighbours match.
        if (bCurrent || !bDeepScreen)
            dc.FillSolidRect(&rcArea, fill(bCurrent ? kStudioSelectedTabFace : own(COLOR_BTNFACE)));
        else {
            // Outside group mode, items with bTopLeft set run from clrBk1 at the top or left edge
            // to clrBk2; all others run the opposite way.
            const COLORREF clrNear = fill(bTopLeft && !bGroupedMode ? clrBk1 : clrBk2);
            const COLORREF clrFar = fill(bTopLeft && !bGroupedMode ? clrBk2 : clrBk1);
            // From the top edge down, or from the left edge across.
            if (bHorizontal)
                FillGradientRect(dc, rcArea, clrFar, clrNear, true, 256);
            else
                FillGradientRect(dc, rcArea, clrNear, clrFar, false, 256);
        }
        rcContent = bHorizontal ? CRect(rc.left + 3, rc.top + 2, rc.right - 1, rc.bottom - 2)
                                : CRect(rc.left + 2, rc.top + 3, rc.right - 2, rc.bottom - 1);
        // The first item's shape starts 6 pixels later, so its content must too. DeflateRect takes
        // the amount from both ends: a span of 3 to 79 becomes 9 to 73.
        if (c.bStrip && c.nIndex == 0) {
            if (bHorizontal)
                rcContent.DeflateRect(6, 0);
            else
                rcContent.DeflateRect(0, 6);
        }
    } else {
        // The six points leave the side between the last and the first open, where the item meets
        // its bar.
        CPoint O[6], G[6];
        for (int i = 0; i < 6; ++i) {
            O[i] = At(rc, kRectangular[side][0][i]);
            G[i] = At(rc, kRectangular[side][1][i]);
        }
        // A pane with its own colours is drawn as selected even when it is not, so that those
        // colours show; group mode never shows a selected item.
        const bool bShownSelected = (bSelected || c.bPaneColors) && !bGroupedMode;
        if (m_nDockingStyle == 3 && !bShownSelected) {
            // The separator sits between items, so the last one has none: five items give at most
            // four lines. No fill follows for these items, and the strip's background shows
            // through.
            if (c.bStrip && c.nIndex < c.nCount - 1)
                Line(dc, At(rc, kSeparator[side][0]), At(rc, kSeparator[side][1]), own(COLOR_BTNSHADOW));
        } else
            Polyline(dc, O, 0, 5, own(COLOR_BTNSHADOW));
        if (m_nDockingStyle == 3) {
            if (bShownSelected)
                FillPolygon(dc, G, 6, fill(kStudioSelectedTabFace));
        } else if (!bShownSelected && bDeepScreen) {
            // Only this branch of the rectangular look narrows the clip; the flat fills use the
            // polygon directly.
            ClipToPolygon(dc, G, 6);
            // From the bottom edge up, or from the left edge across.
            FillGradientRect(dc, rcArea, fill(clrBk1), fill(clrBk2), bHorizontal, 256);
        } else
            FillPolygon(dc, G, 6, fill(bShownSelected ? clrLight : own(COLOR_BTNFACE)));
        // On the bottom and right sides the outline runs one pixel inside the rectangle, at bottom
        // - 1 or right - 1, so the content gives up that pixel to keep its distance.
        CRect rcInner = rc;
        if (side == sideBottom)
            rcInner.bottom--;
        if (side == sideRight)
            rcInner.right--;
        rcContent.SetRect(rcInner.left + 3, rcInner.top + (bHorizontal ? 2 : 3), rcInner.right - 2,
                          rcInner.bottom - 2);
    }

    // Icon, text and close button inside the content rectangle (the
    // content painter keeps two pixels of border inside the rectangle it
    // is given, and draws no border without border colours).
    CRect rcContentItem = rcContent;
    // For a top item of (0, 0, 80, 24) in the rectangular look, (3, 2, 78, 22) grows to (1, 0, 80,
    // 24).
    rcContentItem.InflateRect(2, 2);
    const bool bDrawIcon = pIcon != NULL && !pIcon->IsEmpty() && !c.bNoIcons;
    const bool bBarButton = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton));
    // The background is already painted, so the text colour is the only real colour passed on.
    PaintTabItemContent(dc, bTopLeft, bHorizontal, false, bCenteredText, bGroupedMode, bInGroupActive,
                        bInvertedVerticalText, rcContentItem, sizeTextMeasured, pFont, lpszText, c.bEnabled,
                        bDrawIcon, pIcon, clrText, COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1),
                        bCompositedText, c.pIconClose, c.nCloseState, c.rcClose, c.bNoPrefix, !bBarButton,
                        pHelperSrc, lParam);
    // Undoes the clip and the other DC changes made since SaveDC. Any new return between the two
    // calls would leave the caller's DC clipped to this item.
    dc.RestoreDC(nSavedDC);
}

namespace studiotabs {

// Recognises two kinds of source, a tab strip and a bar button. For anything else, null included,
// both casts give null and the context keeps its initial values.
ItemContext ReadItemContext(CObject* pHelperSrc, LPARAM lParam)
{
    ItemContext c;
    if (CExtTabWnd* pStrip = DYNAMIC_DOWNCAST(CExtTabWnd, pHelperSrc)) {
        c.bStrip = true;
        // For a strip, lParam carries the item's index.
        c.nIndex = (int)lParam;
        c.nSelection = pStrip->GetCurSel();
        c.nCount = pStrip->GetItemCount();
        c.bNoPrefix = (pStrip->GetTabStyleEx() & CExtTabWnd::tabExNoMnemonics) != 0;
        c.bNoIcons = (pStrip->GetTabStyle() & CExtTabWnd::tabNoIcons) != 0;
        c.bHover = pStrip->GetHoverIndex() == c.nIndex;
        c.bPressed = pStrip->GetPushedIndex() == c.nIndex;
        c.bOverrideSource = pStrip->IsKindOf(RUNTIME_CLASS(CExtDynTabWnd)) ||
                            pStrip->IsKindOf(RUNTIME_CLASS(CExtDynAutoHideArea)) || pStrip->IsMdiTabStrip();
        // Without an item at that index the fields set here keep their initial values, while the
        // strip's own fields are already filled in.
        if (CExtTabWnd::TAB_ITEM_INFO* pItem = pStrip->GetItem(c.nIndex)) {
            c.bEnabled = pItem->IsEnabled();
            c.pIconClose = pStrip->GetItemCloseButtonIcon(pItem);
            c.nCloseState = pStrip->GetItemCloseButtonState(pItem);
            c.rcClose = pItem->GetCloseButtonRect();
            // Group ends are looked up only in group mode; elsewhere bFirstInGroup and
            // bLastInGroup are left untouched.
            if ((pStrip->GetTabStyle() & CExtTabWnd::tabGroupMode) != 0) {
                c.bFirstInGroup = pItem->GetFirstInGroup() == pItem;
                c.bLastInGroup = pItem->GetLastInGroup() == pItem;
            }
            const CExtDynamicControlBar* pBar = DYNAMIC_DOWNCAST(CExtDynamicControlBar, pItem->GetAttachedObject());
            bool bUseCustom = false;
            // Both the return value and the flag must agree before the pane's colours are taken.
            // The order matters, as the call is what fills in bUseCustom.
            if (pBar != NULL && pBar->QueryCustomTabColors(bUseCustom) && bUseCustom) {
                c.bPaneColors = true;
                c.clrPaneText = pBar->m_clrTabText;
                c.clrPaneBk = pBar->m_clrTabBk;
            }
        }
    } else if (CExtBarButton* pButton = DYNAMIC_DOWNCAST(CExtBarButton, pHelperSrc)) {
        // bStrip is not set for a button, so the first, last and current tests in PaintTabItem all
        // come out false.
        c.bEnabled = pButton->IsEnabled();
        c.bHover = pButton->IsHover();
        c.bPressed = pButton->IsPressed();
    }
    return c;
}

}  // namespace studiotabs
