/*
 * Builds the region of a shape image's key-coloured pixels once, keeps it in the caller's CRgn and
 * hands out a fresh copy on each call, so deleting or giving away a copy leaves the kept region
 * intact.
 */
#include "ExtOffice2007FrameShape.h"

namespace office2007 {

namespace {

// The image's rectangle minus its pixels that are not clrKey.
HRGN CreateKeyColourRegion(const CExtBitmap& bmpShape, COLORREF clrKey, bool bMirror)
{
    const CSize size = bmpShape.GetSize();
    HRGN hOthers = bmpShape.CreateRegion(bMirror, clrKey);
    if (hOthers == NULL)
        return NULL;
    HRGN hRgn = ::CreateRectRgn(0, 0, size.cx, size.cy);
    if (hRgn != NULL && ::CombineRgn(hRgn, hRgn, hOthers, RGN_DIFF) == ERROR) {
        ::DeleteObject(hRgn);
        hRgn = NULL;
    }
    ::DeleteObject(hOthers);
    return hRgn;
}

}  // namespace

HRGN CopyKeptShapeRegion(CRgn& rgnKept, const CExtBitmap& bmpShape, COLORREF clrKey, bool bMirror)
{
    // A region already kept is copied whatever clrKey and bMirror say, so each combination of
    // image, colour and mirroring needs its own rgnKept.
    if (rgnKept.GetSafeHandle() == NULL) {
        if (bmpShape.IsEmpty())
            return NULL;
        HRGN hRgn = CreateKeyColourRegion(bmpShape, clrKey, bMirror);
        if (hRgn == NULL)
            return NULL;
        rgnKept.Attach(hRgn);
    }
    HRGN hCopy = ::CreateRectRgn(0, 0, 0, 0);
    if (hCopy != NULL && ::CombineRgn(hCopy, (HRGN)rgnKept.GetSafeHandle(), NULL, RGN_COPY) == ERROR) {
        ::DeleteObject(hCopy);
        hCopy = NULL;
    }
    return hCopy;
}

}  // namespace office2007
