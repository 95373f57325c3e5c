// CExtBitmapCache: an image that keeps, between drawings, the premultiplied
// DIB section the system AlphaBlend draws from. Any change drops it.
#pragma once
#include "ExtBitmap.h"

class CExtBitmapCache : public CExtBitmap {
public:
    CExtBitmapCache() {}
    CExtBitmapCache(const CExtBitmap& other);
    CExtBitmapCache(const CExtBitmapCache& other);
    CExtBitmapCache& operator=(const CExtBitmap& other);
    ~CExtBitmapCache() override;

    bool AssignFromBitmap(const CExtBitmap& source, bool bThrow = false) override;
    void Empty() override;
    bool IsEmpty() const override;
    int AlphaBlendStretch(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX, int nSrcY,
                          int nSrcWidth, int nSrcHeight, BYTE nAlpha = 255) override;
    void OnContentChanged() override;

    // (Re)makes the cached section.
    void BuildCache();
    bool HasCachedSection() const { return m_hCached != NULL; }

private:
    void DropCache();

    HBITMAP m_hCached = NULL;
};
