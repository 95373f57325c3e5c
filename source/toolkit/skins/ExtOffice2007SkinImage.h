// Preparing the images of the Office 2007 and 2010 skins: loading a bitmap
// resource of the toolkit, making its colour key transparent, premultiplying
// its colours for alpha blending, and making the turned and mirrored copies
// an edition derives from a loaded image. A bitmap that is missing, or a
// step that fails, leaves the image empty; nothing is reported, since the
// painters fall back to the Office 2003 drawing for an empty image.
#pragma once
#include "ExtBitmap.h"

namespace office2007 {

// How an image is prepared after it is loaded.
enum : unsigned {
    // Only loaded, as stored.
    prepStored = 0,
    // Converted to 32 bits per pixel.
    prep32Bit = 0x1,
    // 32 bits with the key colour made fully transparent.
    prepKeyed = 0x2,
    // Colour channels multiplied by alpha, and the image marked so.
    prepPremultiplied = 0x4,
    // Only marked as premultiplied: the bitmap is stored that way.
    prepMarked = 0x8,
    // Colour channels divided by alpha (a bitmap stored premultiplied made
    // straight); not marked.
    prepDivided = 0x10,
    // The premultiplied mark taken off last (after prepPremultiplied: the
    // colours multiplied, the image not marked).
    prepUnmarked = 0x20,
};

// Loads bitmap resource nId into bmp and prepares it; false (and bmp empty)
// when the resource is missing or a step fails.
bool LoadSkinImage(CExtBitmap& bmp, UINT nId, unsigned nPrep, COLORREF clrKey = RGB(255, 0, 255));

// Makes bmp transparent where it has the key colour (converting it to 32
// bits first) and, when asked, premultiplies it.
bool PrepareSkinImage(CExtBitmap& bmp, unsigned nPrep, COLORREF clrKey = RGB(255, 0, 255));

// bmp becomes the source turned by nAngle degrees (90, 180, 270), row by
// row: nRows rows of sizeRow stacked from the top, turned each in place and
// stacked again. Empty when the source is empty or too small for the rows.
bool MakeTurnedRows(CExtBitmap& bmp, const CExtBitmap& source, int nAngle, int nRows, SIZE sizeRow);

// bmp becomes a copy of the source whose right half is, row by row, the
// mirror image of its left half; with an odd width the middle column stays.
bool MakeMirroredHalves(CExtBitmap& bmp, const CExtBitmap& source);

}  // namespace office2007
