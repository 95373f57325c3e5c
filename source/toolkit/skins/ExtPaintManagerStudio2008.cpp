// The Studio 2008 skin's highlight images, loaded once at construction.
#include "ExtPaintManagerStudio.h"

// Note that the silver image comes before the Royale one.
const UINT CExtPaintManagerStudio2008::kHighlightImageIds[5] = {30616, 30617, 30619, 30618, 30620};

CExtPaintManagerStudio2008::CExtPaintManagerStudio2008()
{
    for (int i = 0; i < 5; ++i) {
        CExtBitmapCache& bmp = HighlightImageAt(i);
        // A missing or broken bitmap leaves the image empty: that style
        // then gets no highlight.
        if (!bmp.LoadFromResource(MAKEINTRESOURCEW(kHighlightImageIds[i]), RT_BITMAP) || !bmp.ConvertTo32Bit())
            continue;
        bmp.SetAlphaByColorRange(RGB(255, 0, 255), RGB(0, 0, 0), 0);
    }
}

CExtPaintManagerStudio2008::~CExtPaintManagerStudio2008()
{
    // Released last to first.
    for (int i = kHighlightImageCount - 1; i >= 0; --i)
        HighlightImageAt(i).Empty();
}

CExtBitmapCache& CExtPaintManagerStudio2008::HighlightImageAt(int nPosition)
{
    CExtBitmapCache* images[kHighlightImageCount] = {&m_bmpHighlight1, &m_bmpHighlight2, &m_bmpHighlight3,
                                                     &m_bmpHighlight4, &m_bmpHighlight5, &m_bmpHighlight6};
    return *images[nPosition < 0 || nPosition >= kHighlightImageCount ? kHighlightImageCount - 1 : nPosition];
}
