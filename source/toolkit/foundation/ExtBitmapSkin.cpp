// The padded and nine-part painters that draw skinned frames, buttons, tabs
// and backgrounds.
#include "ExtBitmap.h"
#include "ExtPaintManager.h"

namespace {

// Paints a source rectangle of the image onto a destination by splitting both along the same
// padding into corners, edges and a centre. Corners keep their size, while edges and centre are
// stretched or, in some modes of PaintSkin, tiled. DrawPadded is a separate opaque painter with an
// extra band under the top edge; DrawSkin and AlphaBlendSkin both lead to PaintSkin and differ in
// how a piece is drawn. The variants ending in Whole use the full image as source. Both painters
// set the stretch mode of the device context for their stretched pieces and put the old one back.
bool NonEmpty(const RECT& r) { return r.left < r.right && r.top < r.bottom; }

// HALFTONE is used only when asked for and on the NT family, because older Windows does not
// support that mode; otherwise COLORONCOLOR simply drops or repeats pixels.
int StretchModeFor(bool bHalftone)
{
    return bHalftone && g_PaintManagerHolder.IsNtFamily() ? HALFTONE : COLORONCOLOR;
}

}  // namespace

// D is the destination, S the source and P the padding. Below the top padding lies a band that is
// a rows high in the destination and b rows high in the source, so it can be stretched separately
// from the corners. The sides and the centre start below that band.
bool CExtBitmap::DrawPadded(HDC hDC, const RECT& D, const RECT& S, const RECT& P, int a, int b, bool bDrawCenter,
                            bool bHalftone, DWORD dwRop) const
{
    if (IsEmpty() || hDC == NULL)
        return false;
    int oldMode = ::SetStretchBltMode(hDC, StretchModeFor(bHalftone));
    // Pieces that come out empty or inverted are skipped, for example the middle ones when D is
    // narrower than the left and right padding together.
    auto part = [&](RECT d, RECT s) {
        if (NonEmpty(d) && NonEmpty(s))
            DrawOpaqueRect(hDC, d, s, dwRop);
    };
    if (P.top > 0 || a > 0) {
        // The middle column draws top edge and band as one piece, while the outer columns draw
        // them apart. With P.top 4, a 6 and b 2, the middle stretches 6 source rows to 10, whereas
        // a corner stays at 4 rows and its band goes from 2 rows to 6.
        part({D.left + P.left, D.top, D.right - P.right, D.top + P.top + a},
             {S.left + P.left, S.top, S.right - P.right, S.top + P.top + b});
        if (P.left > 0) {
            part({D.left, D.top, D.left + P.left, D.top + P.top}, {S.left, S.top, S.left + P.left, S.top + P.top});
            if (a > 0)
                part({D.left, D.top + P.top, D.left + P.left, D.top + P.top + a},
                     {S.left, S.top + P.top, S.left + P.left, S.top + P.top + b});
        }
        if (P.right > 0) {
            part({D.right - P.right, D.top, D.right, D.top + P.top}, {S.right - P.right, S.top, S.right, S.top + P.top});
            if (a > 0)
                part({D.right - P.right, D.top + P.top, D.right, D.top + P.top + a},
                     {S.right - P.right, S.top + P.top, S.right, S.top + P.top + b});
        }
    }
    // The band does not affect the bottom edge, which is measured from the lower end of both
    // rectangles.
    if (P.bottom > 0)
        part({D.left + P.left, D.bottom - P.bottom, D.right - P.right, D.bottom},
             {S.left + P.left, S.bottom - P.bottom, S.right - P.right, S.bottom});
    if (P.left > 0) {
        // Starts at P.top + a in the destination but P.top + b in the source, directly below the
        // band, so that nothing is drawn twice or left out between them.
        part({D.left, D.top + P.top + a, D.left + P.left, D.bottom - P.bottom},
             {S.left, S.top + P.top + b, S.left + P.left, S.bottom - P.bottom});
        if (P.bottom > 0)
            part({D.left, D.bottom - P.bottom, D.left + P.left, D.bottom},
                 {S.left, S.bottom - P.bottom, S.left + P.left, S.bottom});
    }
    if (P.right > 0) {
        part({D.right - P.right, D.top + P.top + a, D.right, D.bottom - P.bottom},
             {S.right - P.right, S.top + P.top + b, S.right, S.bottom - P.bottom});
        if (P.bottom > 0)
            part({D.right - P.right, D.bottom - P.bottom, D.right, D.bottom},
                 {S.right - P.right, S.bottom - P.bottom, S.right, S.bottom});
    }
    if (bDrawCenter)
        part({D.left + P.left, D.top + P.top + a, D.right - P.right, D.bottom - P.bottom},
             {S.left + P.left, S.top + P.top + b, S.right - P.right, S.bottom - P.bottom});
    ::SetStretchBltMode(hDC, oldMode);
    return true;
}

bool CExtBitmap::DrawPaddedWhole(HDC hDC, const RECT& rcDst, const RECT& rcPadding, int nExtDstTop, int nExtSrcTop,
                                 bool bDrawCenter, bool bHalftone, DWORD dwRop) const
{
    CSize size = GetSize();
    RECT src = {0, 0, size.cx, size.cy};
    return DrawPadded(hDC, rcDst, src, rcPadding, nExtDstTop, nExtSrcTop, bDrawCenter, bHalftone, dwRop);
}

// Passes false for bAlpha, so the alpha of 255 is only a filler that the opaque path does not
// read.
bool CExtBitmap::DrawSkin(HDC hDC, const RECT& rcDst, const RECT& rcSrc, const RECT& rcPadding, int nMode,
                          bool bDrawCenter, bool bHalftone, DWORD dwRop) const
{
    // Opaque drawing never changes the image.
    return const_cast<CExtBitmap*>(this)->PaintSkin(hDC, rcDst, rcSrc, rcPadding, nMode, bDrawCenter, bHalftone,
                                                     false, dwRop, 255);
}

// Here the raster operation is the filler: with bAlpha true, only nAlpha reaches the drawing call.
bool CExtBitmap::AlphaBlendSkin(HDC hDC, const RECT& rcDst, const RECT& rcSrc, const RECT& rcPadding, int nMode,
                                bool bDrawCenter, bool bHalftone, BYTE nAlpha)
{
    return PaintSkin(hDC, rcDst, rcSrc, rcPadding, nMode, bDrawCenter, bHalftone, true, SRCCOPY, nAlpha);
}

bool CExtBitmap::DrawSkinWhole(HDC hDC, const RECT& rcDst, const RECT& rcPadding, int nMode, bool bDrawCenter,
                               bool bHalftone, DWORD dwRop) const
{
    CSize size = GetSize();
    RECT src = {0, 0, size.cx, size.cy};
    return DrawSkin(hDC, rcDst, src, rcPadding, nMode, bDrawCenter, bHalftone, dwRop);
}

bool CExtBitmap::AlphaBlendSkinWhole(HDC hDC, const RECT& rcDst, const RECT& rcPadding, int nMode,
                                     bool bDrawCenter, bool bHalftone, BYTE nAlpha)
{
    CSize size = GetSize();
    RECT src = {0, 0, size.cx, size.cy};
    return AlphaBlendSkin(hDC, rcDst, src, rcPadding, nMode, bDrawCenter, bHalftone, nAlpha);
}

// Mode 0 draws nothing and mode 1 centres the source unscaled. Mode 3 tiles the top, bottom and
// centre along x, mode 4 tiles the left, right and centre along y, and mode 5 does both. Any other
// value stretches those pieces.
bool CExtBitmap::PaintSkin(HDC hDC, const RECT& D, const RECT& S, const RECT& P, int nMode, bool bDrawCenter,
                           bool bHalftone, bool bAlpha, DWORD dwRop, BYTE nAlpha)
{
    // Tested before the image and the device context, so mode 0 succeeds even when either is
    // missing.
    if (nMode == 0)
        return true;
    if (IsEmpty() || hDC == NULL)
        return false;
    auto draw = [&](const RECT& d, const RECT& s) {
        if (bAlpha)
            AlphaBlendRect(hDC, d, s, nAlpha);
        else
            DrawOpaqueRect(hDC, d, s, dwRop);
    };
    auto visible = [&](const RECT& d) { return ::RectVisible(hDC, &d) != FALSE; };
    if (nMode == 1) {
        int sw = S.right - S.left, sh = S.bottom - S.top;
        // The padding plays no part here. A source 40 wide in a destination 100 wide starts 30 in;
        // one 140 wide starts 20 before the left edge and overhangs equally on both sides.
        int left = D.left + (D.right - D.left - sw) / 2, top = D.top + (D.bottom - D.top - sh) / 2;
        RECT d = {left, top, left + sw, top + sh};
        if (visible(d))
            draw(d, S);
        return true;
    }
    int oldMode = ::SetStretchBltMode(hDC, StretchModeFor(bHalftone));
    // One piece, tiled along x and/or y: the last tile of a row or column is
    // cut at the destination's end and its source shortened from its far end.
    auto tiled = [&](const RECT& d, const RECT& s, bool alongX, bool alongY) {
        int sw = s.right - s.left, sh = s.bottom - s.top;
        // Besides having nothing to show, a source size of 0 would make the step 0 and the loops
        // below would never end.
        if (sw <= 0 || sh <= 0 || !NonEmpty(d))
            return;
        // A direction that is not tiled gets a step as long as the whole destination, so its loop
        // runs once and the piece is stretched that way.
        int stepX = alongX ? sw : d.right - d.left, stepY = alongY ? sh : d.bottom - d.top;
        for (int y = d.top; y < d.bottom; y += stepY) {
            int h = d.bottom - y < stepY ? d.bottom - y : stepY;
            for (int x = d.left; x < d.right; x += stepX) {
                // A destination 25 wide with a source 10 wide gives tiles of 10, 10 and 5, the
                // last one showing only the first 5 source columns.
                int w = d.right - x < stepX ? d.right - x : stepX;
                RECT td = {x, y, x + w, y + h};
                RECT ts = {s.left, s.top, alongX ? s.left + w : s.right, alongY ? s.top + h : s.bottom};
                // Tiles outside the clipping area are skipped, which saves many calls when a small
                // part of a large window is repainted.
                if (visible(td))
                    draw(td, ts);
            }
        }
    };
    // Sends a piece to the tiling loop or draws it with a single call. The corners pass false
    // twice, so they are never tiled.
    auto piece = [&](const RECT& d, const RECT& s, bool alongX, bool alongY) {
        if (alongX || alongY)
            tiled(d, s, alongX, alongY);
        else if (NonEmpty(d) && NonEmpty(s) && visible(d))
            draw(d, s);
    };
    // Edges tile only along their length; their thickness comes from the padding and is the same
    // in source and destination.
    const bool tileTopBottom = nMode == 3 || nMode == 5, tileLeftRight = nMode == 4 || nMode == 5;
    // A corner exists only if both paddings that meet in it are positive; otherwise the
    // neighbouring edge reaches right to the border.
    if (P.left > 0 && P.top > 0)
        piece({D.left, D.top, D.left + P.left, D.top + P.top}, {S.left, S.top, S.left + P.left, S.top + P.top}, false,
              false);
    if (P.top > 0)
        piece({D.left + P.left, D.top, D.right - P.right, D.top + P.top},
              {S.left + P.left, S.top, S.right - P.right, S.top + P.top}, tileTopBottom, false);
    if (P.right > 0 && P.top > 0)
        piece({D.right - P.right, D.top, D.right, D.top + P.top}, {S.right - P.right, S.top, S.right, S.top + P.top},
              false, false);
    if (P.left > 0)
        piece({D.left, D.top + P.top, D.left + P.left, D.bottom - P.bottom},
              {S.left, S.top + P.top, S.left + P.left, S.bottom - P.bottom}, false, tileLeftRight);
    if (P.right > 0)
        piece({D.right - P.right, D.top + P.top, D.right, D.bottom - P.bottom},
              {S.right - P.right, S.top + P.top, S.right, S.bottom - P.bottom}, false, tileLeftRight);
    if (P.left > 0 && P.bottom > 0)
        piece({D.left, D.bottom - P.bottom, D.left + P.left, D.bottom},
              {S.left, S.bottom - P.bottom, S.left + P.left, S.bottom}, false, false);
    if (P.bottom > 0)
        piece({D.left + P.left, D.bottom - P.bottom, D.right - P.right, D.bottom},
              {S.left + P.left, S.bottom - P.bottom, S.right - P.right, S.bottom}, tileTopBottom, false);
    if (P.right > 0 && P.bottom > 0)
        piece({D.right - P.right, D.bottom - P.bottom, D.right, D.bottom},
              {S.right - P.right, S.bottom - P.bottom, S.right, S.bottom}, false, false);
    if (bDrawCenter) {
        RECT d = {D.left + P.left, D.top + P.top, D.right - P.right, D.bottom - P.bottom};
        RECT s = {S.left + P.left, S.top + P.top, S.right - P.right, S.bottom - P.bottom};
        // In mode 3 the centre repeats along x but is stretched along y, and mode 4 does the
        // reverse, so it lines up with the tiled edges.
        piece(d, s, nMode == 3 || nMode == 5, nMode == 4 || nMode == 5);
    }
    ::SetStretchBltMode(hDC, oldMode);
    return true;
}
