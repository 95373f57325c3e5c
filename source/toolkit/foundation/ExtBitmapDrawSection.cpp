// The premultiplied DIB section an image keeps between alpha drawings, and
// the one memory DC the sections are selected into to be drawn: making a DC
// and a section for every drawing costs far more than the blend itself.
#include "ExtBitmap.h"
#include "ExtPaintManager.h"
#include <atomic>

namespace {

// The memory DC of the thread that drew first, kept for the life of the
// process (plain data, so that images destroyed at exit still find it). The
// section drawn last stays selected until another one is drawn or it is
// deleted. Other threads draw through a DC of their own.
struct SectionHostDC {
    HDC hDC;
    DWORD dwThreadId;
    HBITMAP hSelected;   // the kept section selected now, or null
    HGDIOBJ hOriginal;   // the DC's own bitmap, put back before a section goes
};
SectionHostDC g_host = {NULL, 0, NULL, NULL};

std::atomic<unsigned long long> g_nLastChangeStamp(0);

// The host DC with the section selected, or null for another thread.
HDC SelectIntoHost(HBITMAP hSection)
{
    DWORD me = ::GetCurrentThreadId();
    if (g_host.hDC == NULL) {
        g_host.hDC = ::CreateCompatibleDC(NULL);
        if (g_host.hDC == NULL)
            return NULL;
        g_host.dwThreadId = me;
    }
    if (g_host.dwThreadId != me)
        return NULL;
    if (g_host.hSelected != hSection) {
        HGDIOBJ old = ::SelectObject(g_host.hDC, hSection);
        if (old == NULL)
            return NULL;
        if (g_host.hSelected == NULL)
            g_host.hOriginal = old;
        g_host.hSelected = hSection;
    }
    return g_host.hDC;
}

}  // namespace

void CExtBitmap::PixelsChanged()
{
    DropDrawSection();
    m_nChangeStamp = ++g_nLastChangeStamp;
}

void CExtBitmap::DropDrawSection()
{
    if (m_hDrawSection == NULL)
        return;
    // A bitmap selected into a DC cannot be deleted.
    if (g_host.hSelected == m_hDrawSection) {
        ::SelectObject(g_host.hDC, g_host.hOriginal);
        g_host.hSelected = NULL;
    }
    ::DeleteObject(m_hDrawSection);
    m_hDrawSection = NULL;
}

int CExtBitmap::AlphaBlendKept(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX,
                                int nSrcY, int nSrcWidth, int nSrcHeight, BYTE nAlpha)
{
    CExtPaintManager::AlphaBlendFn pfnAlphaBlend = g_PaintManagerHolder.m_pfnMsImgAlphaBlend;
    if (pfnAlphaBlend == NULL)
        return 1;
    if (m_hDrawSection == NULL) {
        if (IsPremultiplied()) {
            m_hDrawSection = CreateBitmapHandleOnDC(hDC, false);
        } else if (IsPremultiplyInPlaceEnabled()) {
            // Converted once: the image stays premultiplied.
            SetPremultipliedFlag(true);
            ConvertAlphaForm(true);
            m_hDrawSection = CreateBitmapHandleOnDC(hDC, false);
        } else {
            CExtBitmap copy(*this);
            if (copy.IsEmpty() || !copy.ConvertTo32Bit())
                return -1;
            copy.SetPremultipliedFlag(true);
            copy.ConvertAlphaForm(true);
            m_hDrawSection = copy.CreateBitmapHandleOnDC(hDC, false);
        }
        if (m_hDrawSection == NULL)
            return 1;
    }
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, nAlpha, AC_SRC_ALPHA};
    HDC hHost = SelectIntoHost(m_hDrawSection);
    if (hHost != NULL)
        return pfnAlphaBlend(hDC, nDstX, nDstY, nDstWidth, nDstHeight, hHost, nSrcX, nSrcY, nSrcWidth, nSrcHeight,
                             bf) != FALSE ? 0 : 1;
    HDC hMem = ::CreateCompatibleDC(hDC);
    if (hMem == NULL)
        return 1;
    HGDIOBJ old = ::SelectObject(hMem, m_hDrawSection);
    bool drawn = old != NULL && pfnAlphaBlend(hDC, nDstX, nDstY, nDstWidth, nDstHeight, hMem, nSrcX, nSrcY,
                                              nSrcWidth, nSrcHeight, bf) != FALSE;
    if (old != NULL)
        ::SelectObject(hMem, old);
    ::DeleteDC(hMem);
    return drawn ? 0 : 1;
}
