// The regions an Office 2007 skin hands to a skinned frame from its frame
// shape image. The frame cuts the first one out of its window region (it
// adds the region's bounding box and then takes the region away) and
// answers a top-left sizing hit inside the second, so each region holds the
// image's pixels of one marking colour: magenta for the corners the window
// loses, green for the sizing spot.
#pragma once
#include "ExtBitmap.h"

namespace office2007 {

// A copy, for the caller to own, of the region of the shape's pixels in
// clrKey, in the image's own coordinates (mirrored across its width when
// asked). The region is built once into rgnKept and reused. Null when the
// shape is empty or a region cannot be made.
HRGN CopyKeptShapeRegion(CRgn& rgnKept, const CExtBitmap& bmpShape, COLORREF clrKey, bool bMirror);

}  // namespace office2007
