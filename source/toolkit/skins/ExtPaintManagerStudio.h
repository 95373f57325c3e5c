// The Studio 2005 and 2008 looks, built on the Office 2003 skin. The 2008
// skin carries one highlight image for popup-menu items per visual style.
#pragma once
#include "ExtBitmapCache.h"
#include "ExtPaintManagerOffice2003.h"

class CExtPaintManagerStudio2005 : public CExtPaintManagerOffice2003 {
    DECLARE_SERIAL(CExtPaintManagerStudio2005)
public:
    CExtPaintManagerStudio2005() {}
    ~CExtPaintManagerStudio2005() override {}
    int GetSkinStyleId() override { return 29754; }
};

class CExtPaintManagerStudio2008 : public CExtPaintManagerStudio2005 {
    DECLARE_SERIAL(CExtPaintManagerStudio2008)
public:
    // Bitmaps of the highlight images 1 to 5, in member order: Luna blue,
    // olive, silver (also the later XP styles), Royale, Vista and later.
    static const UINT kHighlightImageIds[5];
    enum : int { kHighlightImageCount = 6 };

    CExtPaintManagerStudio2008();
    ~CExtPaintManagerStudio2008() override;
    int GetSkinStyleId() override { return 29755; }

    // The highlight images; the sixth stays empty.
    CExtBitmapCache m_bmpHighlight1, m_bmpHighlight2, m_bmpHighlight3, m_bmpHighlight4, m_bmpHighlight5,
        m_bmpHighlight6;
    // The image at a position 0-5 in member order.
    CExtBitmapCache& HighlightImageAt(int nPosition);
};
