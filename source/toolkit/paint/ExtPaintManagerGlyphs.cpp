// The paint manager's glyph operations: glyphs painted pixel by pixel at a
// point or centred in a rectangle, and the tool box's expand images.
#include "ExtPaintManager.h"
#include "ExtCmdIcon.h"
#include "ExtPaintGlyph.h"
#include "ExtToolBoxExpandImages.h"

void CExtPaintManager::LoadToolBoxExpandGlyph(CExtCmdIcon& icon, bool bExpanded, bool bLarge)
{
    icon.Empty();
    const std::vector<BYTE> data = ToolBoxExpandImageData(bExpanded, bLarge);
    CExtBitmap& image = icon.m_bmpNormal;
    if (!image.LoadFromBuffer(data.data(), (UINT)data.size(), true))
        return;
    if (!bLarge) {
        image.SetAlphaByColorRange(RGB(255, 0, 255), 0, 0);
        return;
    }
    // The large image's corners are faded to round it off.
    const SIZE size = image.GetSize();
    const POINT corners[4] = {{0, 0}, {size.cx - 1, 0}, {0, size.cy - 1}, {size.cx - 1, size.cy - 1}};
    for (const POINT& corner : corners)
        image.SetAlphaByColorKeys(RECT{corner.x, corner.y, corner.x + 1, corner.y + 1}, 32);
}

void CExtPaintManager::PaintGlyphPixels(CDC& dc, POINT ptTopLeft, const PaintGlyph& glyph, const COLORREF* pColors)
{
    const UINT w = glyph.GetWidth(), h = glyph.GetHeight();
    if (w == 0 || h == 0 || glyph.GetPattern() == NULL || pColors == NULL)
        return;
    RECT rc = {ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + (int)w, ptTopLeft.y + (int)h};
    HDC hDC = dc.GetSafeHdc();
    if (!::RectVisible(hDC, &rc))
        return;
    const UINT nColors = glyph.GetColorCount();
    for (UINT y = 0; y < h; y++) {
        for (UINT x = 0; x < w; x++) {
            const UINT nIndex = glyph.GetColorIndexAt(x, y);
            // Indexes past the glyph's colour count would read past the
            // caller's colours.
            if (nIndex != 0 && nIndex < nColors)
                ::SetPixel(hDC, ptTopLeft.x + (int)x, ptTopLeft.y + (int)y, pColors[nIndex]);
        }
    }
}

void CExtPaintManager::PaintGlyphCentered(CDC& dc, const RECT& rc, const PaintGlyph& glyph, const COLORREF* pColors)
{
    RECT rcArea = rc;
    if (rcArea.left > rcArea.right) {
        rcArea.left = rc.right;
        rcArea.right = rc.left;
    }
    if (rcArea.top > rcArea.bottom) {
        rcArea.top = rc.bottom;
        rcArea.bottom = rc.top;
    }
    const int cx = rcArea.right - rcArea.left, cy = rcArea.bottom - rcArea.top;
    const int gx = (int)glyph.GetWidth(), gy = (int)glyph.GetHeight();
    if (cx <= 0 || cy <= 0 || cx < gx || cy < gy)
        return;
    PaintGlyphPixels(dc, POINT{rcArea.left + (cx - gx) / 2, rcArea.top + (cy - gy) / 2}, glyph, pColors);
}
