/*
 * Draws an image through the system alpha blend from a ready premultiplied section, and leaves the
 * drawing to the base class whenever that is not possible. The section is built by the first alpha
 * drawing that finds none, then reused. Replacing the pixels, emptying the image or a content
 * change notice discards it through DropCache, and the next alpha drawing builds it again.
 */
#include "ExtBitmapCache.h"
#include "ExtPaintManager.h"

CExtBitmapCache::CExtBitmapCache(const CExtBitmap& other) { CExtBitmap::AssignFromBitmap(other, false); }

CExtBitmapCache::CExtBitmapCache(const CExtBitmapCache& other) : CExtBitmap()
{
    // Only the image is copied. Sharing the other object's handle would make both destructors
    // delete the same section.
    CExtBitmap::AssignFromBitmap(other, false);
}

CExtBitmapCache& CExtBitmapCache::operator=(const CExtBitmap& other)
{
    if (this != &other)
        AssignFromBitmap(other, false);
    return *this;
}

CExtBitmapCache::~CExtBitmapCache() { Empty(); }

void CExtBitmapCache::DropCache()
{
    if (m_hCached != NULL) {
        ::DeleteObject(m_hCached);
        m_hCached = NULL;
    }
}

bool CExtBitmapCache::AssignFromBitmap(const CExtBitmap& source, bool bThrow)
{
    // Without this test, assigning an image to itself would empty the source before it is copied.
    if (&source == this)
        return true;
    DropCache();
    Empty();
    return CExtBitmap::AssignFromBitmap(source, bThrow);
}

void CExtBitmapCache::Empty()
{
    DropCache();
    CExtBitmap::Empty();
}

bool CExtBitmapCache::IsEmpty() const { return CExtBitmap::IsEmpty(); }

void CExtBitmapCache::OnContentChanged()
{
    DropCache();
    CExtBitmap::OnContentChanged();
}

void CExtBitmapCache::BuildCache()
{
    DropCache();
    // In these cases m_hCached stays null, which sends AlphaBlendStretch to the base class.
    if (g_PaintManagerHolder.m_pfnMsImgAlphaBlend == NULL || IsEmpty() || GetBitsPerPixel() != 32 ||
        GetAlphaMask() == 0)
        return;
    if (IsPremultiplied()) {
        m_hCached = CreateBitmapHandle(false);
    } else if (IsPremultiplyInPlaceEnabled()) {
        SetPremultipliedFlag(true);
        ConvertAlphaForm(true);
        m_hCached = CreateBitmapHandle(false);
    } else {
        // The conversion runs on a temporary copy, so this image keeps its straight colours.
        CExtBitmap copy(*this);
        copy.SetPremultipliedFlag(true);
        copy.ConvertAlphaForm(true);
        m_hCached = copy.CreateBitmapHandle(false);
    }
}

int CExtBitmapCache::AlphaBlendStretch(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX,
                                       int nSrcY, int nSrcWidth, int nSrcHeight, BYTE nAlpha)
{
    if (IsEmpty() || hDC == NULL)
        return -1;
    if (m_hCached == NULL)
        BuildCache();
    CExtPaintManager::AlphaBlendFn pfnAlphaBlend = g_PaintManagerHolder.m_pfnMsImgAlphaBlend;
    if (pfnAlphaBlend != NULL && m_hCached != NULL && (::GetLayout(hDC) & LAYOUT_RTL) == 0) {
        // A memory DC like the screen's, without asking for a screen DC (a
        // round trip to the window server at every drawing).
        HDC hMem = ::CreateCompatibleDC(NULL);
        if (hMem != NULL) {
            // The section must leave the memory DC after the blend, because GDI does not delete a
            // bitmap that is still selected and DropCache would fail.
            HGDIOBJ old = ::SelectObject(hMem, m_hCached);
            BLENDFUNCTION bf = {AC_SRC_OVER, 0, nAlpha, AC_SRC_ALPHA};
            BOOL drawn = pfnAlphaBlend(hDC, nDstX, nDstY, nDstWidth, nDstHeight, hMem, nSrcX, nSrcY, nSrcWidth,
                                       nSrcHeight, bf);
            ::SelectObject(hMem, old);
            ::DeleteDC(hMem);
            if (drawn)
                return 0;
        }
    }
    return CExtBitmap::AlphaBlendStretch(hDC, nDstX, nDstY, nDstWidth, nDstHeight, nSrcX, nSrcY, nSrcWidth,
                                         nSrcHeight, nAlpha);
}
