// Small pieces the Office 2007 painters share: the source rectangle of one
// state row of a skin image (never a row the image does not hold), the
// stretch mode that whole frames are drawn in, and whether a button's menu
// is open.
#pragma once
#include "ExtBarButton.h"
#include "ExtBitmap.h"
#include "ExtPaintManager.h"
#include "ExtToolControlBar.h"

namespace office2007 {

// The source rectangle of row nRow (nRowHeight high, the image's width or
// nRowWidth wide); false when the image is empty or the row does not lie
// wholly inside it, so that an empty image is never indexed.
inline bool RowSource(const CExtBitmap& bmp, int nRow, int nRowHeight, RECT& rcSrc, int nRowWidth = -1)
{
    if (bmp.IsEmpty() || nRow < 0 || nRowHeight <= 0)
        return false;
    const CSize size = bmp.GetSize();
    const int cx = nRowWidth < 0 ? size.cx : nRowWidth;
    if (cx <= 0 || cx > size.cx || (nRow + 1) * nRowHeight > size.cy)
        return false;
    ::SetRect(&rcSrc, 0, nRow * nRowHeight, cx, (nRow + 1) * nRowHeight);
    return true;
}

// The whole image as its source rectangle.
inline RECT WholeSource(const CExtBitmap& bmp)
{
    const CSize size = bmp.GetSize();
    return RECT{0, 0, size.cx, size.cy};
}

// While alive the DC stretches in HALFTONE on the NT family, else in
// COLORONCOLOR; the DC's own mode comes back at the end.
class StretchModeScope {
public:
    explicit StretchModeScope(HDC hDC) : m_hDC(hDC)
    {
        m_nOldMode = ::SetStretchBltMode(hDC, g_PaintManagerHolder.IsNtFamily() ? HALFTONE : COLORONCOLOR);
    }
    ~StretchModeScope()
    {
        if (m_nOldMode != 0)
            ::SetStretchBltMode(m_hDC, m_nOldMode);
    }
    StretchModeScope(const StretchModeScope&) = delete;
    StretchModeScope& operator=(const StretchModeScope&) = delete;

private:
    HDC m_hDC;
    int m_nOldMode;
};

// Nine-part draw modes of the skin images.
enum : int { drawCentered = 1, drawStretched = 2 };

// The button's menu is open: its bar tracks a menu from it.
inline bool IsMenuOpenFrom(CExtBarButton* pButton)
{
    CExtToolControlBar* pBar = pButton != NULL ? pButton->GetBar() : NULL;
    return pBar != NULL && pBar->m_nTrackingButtonIndex >= 0 &&
           pBar->m_nTrackingButtonIndex == pBar->GetButtonIndex(pButton);
}

}  // namespace office2007
