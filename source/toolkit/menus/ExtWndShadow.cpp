/*
 * Paints the shadow an area casts to its right and below, as two bands on a device context.
 * DrawShadow stores its arguments in members and PaintShadow does the work from them. The bands'
 * background is saved before the first shadow is painted, so a repaint starts from unshaded
 * pixels. A kept image is copied back where possible; otherwise the shadow is composed off screen,
 * by scaling pixels or by a dither pattern, between the shared steps PrepareImage and FinishImage.
 * Saved bands, clip region and kept images outlive a call, so another area needs a Reset first.
 */
#include "ExtWndShadow.h"
#include <cmath>
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtSystemColors.h"

namespace {

// A 32-bit bottom-up DIB section; null when it cannot be made.
HBITMAP MakeDibSection(HDC hDC, int cx, int cy, DWORD** ppPixels)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so callers can index the pixels as row * cx + x.
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    // The pixel memory belongs to the bitmap; the pointer handed out is valid only while the
    // bitmap lives.
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    *ppPixels = hBitmap != NULL ? static_cast<DWORD*>(pBits) : NULL;
    return hBitmap;
}

// A memory DC with a bitmap selected; everything goes when it goes.
class ImageDC {
public:
    // Takes ownership of the bitmap at once, even when no DC can be made, so a caller can pass a
    // fresh bitmap and simply return if IsValid is false.
    ImageDC(HDC hDC, HBITMAP hBitmap) : m_hDC(::CreateCompatibleDC(hDC)), m_hBitmap(hBitmap)
    {
        if (m_hDC != NULL && m_hBitmap != NULL)
            m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    // The old bitmap is selected back first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    ~ImageDC()
    {
        if (m_hDC != NULL) {
            if (m_hOld != NULL)
                ::SelectObject(m_hDC, m_hOld);
            ::DeleteDC(m_hDC);
        }
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
    }
    bool IsValid() const { return m_hDC != NULL && m_hBitmap != NULL && m_hOld != NULL; }
    HDC m_hDC;

private:
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld = NULL;
};

} // namespace

CExtWndShadow::CExtWndShadow()
{
    Reset();
}

CExtWndShadow::~CExtWndShadow()
{
    Reset();
}

// Also serves the constructor, so it must work with empty members. The background source is just
// forgotten, not deleted.
void CExtWndShadow::Reset()
{
    m_bmpRenderedRight.DeleteObject();
    m_bmpRenderedBottom.DeleteObject();
    m_bmpSavedRight.DeleteObject();
    m_bmpSavedBottom.DeleteObject();
    m_rgnBands.DeleteObject();
    m_rcWndArea.SetRectEmpty();
    m_nFlags = 0;
    m_hBackgroundSource = NULL;
}

// Makes the next paint compose the shadow again from the saved bands. Does nothing unless both
// saved bands exist too: without them the next paint would save what the DC shows then, shadow
// included.
void CExtWndShadow::DiscardRenderedImages()
{
    if (m_bmpRenderedRight.GetSafeHandle() == NULL || m_bmpRenderedBottom.GetSafeHandle() == NULL
        || m_bmpSavedRight.GetSafeHandle() == NULL || m_bmpSavedBottom.GetSafeHandle() == NULL)
        return;
    m_bmpRenderedRight.DeleteObject();
    m_bmpRenderedBottom.DeleteObject();
}

// Brightness in percent, going in equal steps from nBr0 at ring 0 towards nBr1. For size 4 and 60
// to 100, rings 0 to 3 give 60, 70, 80 and 90; nBr1 itself would be ring 4. Multiplying before
// dividing keeps the steps from rounding to zero, and the size test avoids a division by zero.
int CExtWndShadow::RingBrightness(int nRing, int nShadowSize, int nBr0, int nBr1)
{
    if (nShadowSize <= 0)
        return nBr0;
    return nBr0 + nRing * (nBr1 - nBr0) / nShadowSize;
}

bool CExtWndShadow::DrawShadow(CExtPaintManager* pPM, CDC& dc, const RECT& rcWndArea, const RECT& rcOwnerArea,
                               const RECT& rcPartnerArea, UINT nShadowSize, UINT nBr0, UINT nBr1,
                               bool bKeepRenderedImages, bool bTintWithShadowColor, HWND hWndOwner,
                               HWND hWndBehind, const RECT* prcBehind)
{
    m_rcWndArea = rcWndArea;
    m_rcOwnerArea = rcOwnerArea;
    m_rcPartnerArea = rcPartnerArea;
    m_nShadowSize = nShadowSize;
    m_nBr0 = int(nBr0);
    m_nBr1 = int(nBr1);
    m_nFlags = BYTE((bKeepRenderedImages ? flagKeepRenderedImages : 0)
                    | (bTintWithShadowColor ? flagTintWithShadowColor : 0));
    // Without a paint manager from the caller, the process-wide holder supplies the one asked for
    // the tint.
    if (pPM == NULL)
        pPM = g_PaintManagerHolder.GetPaintManager();
    return PaintShadow(pPM, dc.GetSafeHdc(), hWndOwner, hWndBehind, prcBehind);
}

// Moves both bands between the DC and a pair of bitmaps, in the direction bFromDC tells. Failure
// is silent, so callers check the bitmap handles afterwards.
void CExtWndShadow::CopyBands(HDC hDC, CBitmap& bmpRight, CBitmap& bmpBottom, bool bFromDC)
{
    const int s = int(m_nShadowSize), w = m_rcWndArea.Width(), h = m_rcWndArea.Height();
    // Both bands contain the bottom right corner. For an area of 100 x 50 at the origin and size
    // 4, the right band is 4 x 54 at (100, 0) and the bottom band 104 x 4 at (0, 50).
    const RECT bands[2] = {
        {m_rcWndArea.right, m_rcWndArea.top, m_rcWndArea.right + s, m_rcWndArea.bottom + s},
        {m_rcWndArea.left, m_rcWndArea.bottom, m_rcWndArea.right + s, m_rcWndArea.bottom + s},
    };
    (void)w, (void)h;
    CBitmap* bitmaps[2] = {&bmpRight, &bmpBottom};
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    if (hMemDC == NULL)
        return;
    for (int i = 0; i < 2; ++i) {
        const RECT& rc = bands[i];
        const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        // Made compatible with hDC, not hMemDC: a new memory DC holds a monochrome bitmap and
        // would yield a monochrome band. An existing bitmap is reused at its old size.
        if (bFromDC && bitmaps[i]->GetSafeHandle() == NULL)
            bitmaps[i]->Attach(::CreateCompatibleBitmap(hDC, cx, cy));
        if (bitmaps[i]->GetSafeHandle() == NULL)
            continue;
        HGDIOBJ hOld = ::SelectObject(hMemDC, *bitmaps[i]);
        if (bFromDC)
            ::BitBlt(hMemDC, 0, 0, cx, cy, hDC, rc.left, rc.top, SRCCOPY);
        else
            ::BitBlt(hDC, rc.left, rc.top, cx, cy, hMemDC, 0, 0, SRCCOPY);
        ::SelectObject(hMemDC, hOld);
    }
    ::DeleteDC(hMemDC);
}

void CExtWndShadow::SaveBackground(HDC hDC)
{
    // With a source bitmap the bands come from it rather than from the DC. It is read at the
    // area's own coordinates, so it must use the same origin as the DC.
    if (m_hBackgroundSource == NULL) {
        CopyBands(hDC, m_bmpSavedRight, m_bmpSavedBottom, true);
        return;
    }
    HDC hSourceDC = ::CreateCompatibleDC(hDC);
    if (hSourceDC == NULL)
        return;
    HGDIOBJ hOld = ::SelectObject(hSourceDC, m_hBackgroundSource);
    if (hOld != NULL) {
        CopyBands(hSourceDC, m_bmpSavedRight, m_bmpSavedBottom, true);
        ::SelectObject(hSourceDC, hOld);
    }
    ::DeleteDC(hSourceDC);
}

bool CExtWndShadow::PaintShadow(CExtPaintManager* pPM, HDC hDC, HWND hWndOwner, HWND hWndBehind,
                                const RECT* prcBehind)
{
    // Nothing to draw counts as success, even without a DC.
    if (m_nShadowSize == 0 || m_rcWndArea.IsRectEmpty())
        return true;
    if (hDC == NULL)
        return false;
    // Without a visible window behind, both handles are dropped, which makes PrepareImage skip the
    // printing and ignore prcBehind.
    if (hWndBehind == NULL || !::IsWindowVisible(hWndBehind))
        hWndBehind = hWndOwner = NULL;
    const int s = int(m_nShadowSize);
    // Must come before any painting below, or the saved bands would contain the shadow.
    if (!HasSavedBackground())
        SaveBackground(hDC);
    // The region is needed only for a popup joined to a partner area; it limits drawing to the two
    // bands.
    if (m_rgnBands.GetSafeHandle() == NULL && !m_rcOwnerArea.IsRectEmpty() && !m_rcPartnerArea.IsRectEmpty()) {
        CRgn rgnBottom;
        if (m_rgnBands.CreateRectRgn(m_rcWndArea.right, m_rcWndArea.top, m_rcWndArea.right + s,
                                     m_rcWndArea.bottom + s)
            && rgnBottom.CreateRectRgn(m_rcWndArea.left, m_rcWndArea.bottom, m_rcWndArea.right + s,
                                       m_rcWndArea.bottom + s))
            ::CombineRgn(m_rgnBands, m_rgnBands, rgnBottom, RGN_OR);
    }
    const int nSaved = ::SaveDC(hDC);
    if (m_rgnBands.GetSafeHandle() != NULL)
        ::ExtSelectClipRgn(hDC, m_rgnBands, RGN_AND);
    bool bResult;
    // A kept image is not used over a window behind, whose contents may have changed since; that
    // window is printed anew each time.
    if (HasRenderedImages() && hWndBehind == NULL) {
        CopyBands(hDC, m_bmpRenderedRight, m_bmpRenderedBottom, false);
        bResult = true;
    } else if (CExtSystemColors::GetScreenColorDepth() > 8)
        bResult = PaintPixels(pPM, hDC, hWndOwner, hWndBehind, prcBehind);
    else
        bResult = PaintDithered(hDC, hWndOwner, hWndBehind, prcBehind);
    ::RestoreDC(hDC, nSaved);
    return bResult;
}

// Puts the unshaded background into the image, whose origin is the area's top left corner. The
// saved bands replace what was copied from the DC, which may already show a shadow that would
// otherwise be darkened again. The window behind, if any, is then printed on top.
bool CExtWndShadow::PrepareImage(HDC hDCImage, HWND hWndOwner, HWND hWndBehind, const RECT* prcBehind)
{
    const int w = m_rcWndArea.Width(), h = m_rcWndArea.Height(), s = int(m_nShadowSize);
    if (HasSavedBackground()) {
        HDC hMemDC = ::CreateCompatibleDC(hDCImage);
        if (hMemDC == NULL)
            return false;
        HGDIOBJ hOld = ::SelectObject(hMemDC, m_bmpSavedRight);
        ::BitBlt(hDCImage, w, 0, s, h + s, hMemDC, 0, 0, SRCCOPY);
        ::SelectObject(hMemDC, m_bmpSavedBottom);
        ::BitBlt(hDCImage, 0, h, w + s, s, hMemDC, 0, 0, SRCCOPY);
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
    }
    if (hWndOwner == NULL || hWndBehind == NULL)
        return true;
    // Both positions are compared in screen coordinates. If the window behind starts at x 100 and
    // the area at x 130, it is drawn at x -30 of the image, and the part outside is cut off.
    POINT ptTopLeft = {m_rcWndArea.left, m_rcWndArea.top};
    ::ClientToScreen(hWndOwner, &ptTopLeft);
    RECT rcBehind;
    if (prcBehind != NULL)
        rcBehind = *prcBehind;
    else
        ::GetWindowRect(hWndBehind, &rcBehind);
    const int cx = rcBehind.right - rcBehind.left, cy = rcBehind.bottom - rcBehind.top;
    if (cx <= 0 || cy <= 0)
        return false;
    DWORD* pPrinted = NULL;
    ImageDC printed(hDCImage, MakeDibSection(hDCImage, cx, cy, &pPrinted));
    if (!printed.IsValid())
        return false;
    ::SendMessageW(hWndBehind, WM_PRINT, WPARAM(printed.m_hDC),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    ::BitBlt(hDCImage, rcBehind.left - ptTopLeft.x, rcBehind.top - ptTopLeft.y, cx, cy, printed.m_hDC, 0, 0,
             SRCCOPY);
    return true;
}

bool CExtWndShadow::FinishImage(HDC hDC, HDC hDCImage)
{
    const int s = int(m_nShadowSize);
    // The area itself is clipped out, so the full rectangle can be copied without painting over
    // the popup.
    const int nSaved = ::SaveDC(hDC);
    ::ExcludeClipRect(hDC, m_rcWndArea.left, m_rcWndArea.top, m_rcWndArea.right, m_rcWndArea.bottom);
    if (m_rgnBands.GetSafeHandle() != NULL)
        ::ExtSelectClipRgn(hDC, m_rgnBands, RGN_AND);
    ::BitBlt(hDC, m_rcWndArea.left, m_rcWndArea.top, m_rcWndArea.Width() + s, m_rcWndArea.Height() + s, hDCImage,
             0, 0, SRCCOPY);
    ::RestoreDC(hDC, nSaved);
    if ((m_nFlags & flagKeepRenderedImages) == 0)
        return true;
    // CopyBands fills existing bitmaps without resizing them, so the old ones go first. The
    // finished bands are then read back from the DC, and false means they could not be kept
    // although the shadow was painted.
    m_bmpRenderedRight.DeleteObject();
    m_bmpRenderedBottom.DeleteObject();
    CopyBands(hDC, m_bmpRenderedRight, m_bmpRenderedBottom, true);
    return HasRenderedImages() && m_bmpRenderedBottom.GetSafeHandle() != NULL;
}

bool CExtWndShadow::PaintPixels(CExtPaintManager* pPM, HDC hDC, HWND hWndOwner, HWND hWndBehind,
                                const RECT* prcBehind)
{
    const int w = m_rcWndArea.Width(), h = m_rcWndArea.Height(), s = int(m_nShadowSize);
    const int cx = w + s, cy = h + s;
    DWORD* pPixels = NULL;
    ImageDC image(hDC, MakeDibSection(hDC, cx, cy, &pPixels));
    if (!image.IsValid())
        return false;
    ::BitBlt(image.m_hDC, 0, 0, cx, cy, hDC, m_rcWndArea.left, m_rcWndArea.top, SRCCOPY);
    if (!PrepareImage(image.m_hDC, hWndOwner, hWndBehind, prcBehind))
        return false;
    ::GdiFlush();
    // The flush above completes GDI's batched drawing before the pixels are accessed directly. The
    // member is cleared again before the image, and the pixels with it, is destroyed.
    m_pPixels = pPixels;

    COLORREF clrTint = COLORREF(-1);
    if ((m_nFlags & flagTintWithShadowColor) != 0 && pPM != NULL)
        clrTint = pPM->GetShadowColor();
    // Scales one pixel in place to p percent, ignoring points outside the image. Shading a pixel
    // twice would darken it twice, so bands and corners must not overlap.
    auto shade = [&](int x, int y, int p) {
        if (x < 0 || y < 0 || x >= cx || y >= cy)
            return;
        // The rows are stored bottom-up: with cy 10, y 0 is row 9 in memory.
        BYTE* pPixel = reinterpret_cast<BYTE*>(&pPixels[(cy - 1 - y) * cx + x]);
        if (clrTint == COLORREF(-1)) {
            for (int c = 0; c < 3; ++c)
                pPixel[c] = BYTE(pPixel[c] * p / 100);
        } else {
            const int tint[3] = {GetBValue(clrTint), GetGValue(clrTint), GetRValue(clrTint)};
            for (int c = 0; c < 3; ++c) {
                // The tint lifts the factor per channel, in the pixel's blue, green, red order.
                // With p 60, a tint of 0 keeps 60, 128 gives 80 and 255 gives 100, which leaves
                // the channel unchanged.
                int nFactor = p + ::MulDiv(100 - p, tint[c], 255);
                if (nFactor > 100)
                    nFactor = 100;
                pPixel[c] = BYTE(pPixel[c] * nFactor / 100);
            }
        }
        pPixel[3] = 0;
    };

    // How a popup drawn together with another area shapes its shadow.
    bool bRightExtended = false, bRightRaised = false, bRightDiagonal = false, bBottomDiagonal = false,
         bBottomExtended = false, bBottomRaised = false, bRightNotched = false;
    int nBottomOffset = 0, nNotch = 0;
    const CRect& O = m_rcOwnerArea;
    const CRect& P = m_rcPartnerArea;
    if (!O.IsRectEmpty() && !P.IsRectEmpty()) {
        // With equal right edges, an owner starting higher has its right band run on to the
        // image's bottom; otherwise the band starts higher up, without the rounded end.
        if (O.right == P.right) {
            if (O.top < P.top)
                bRightExtended = true;
            else
                bRightRaised = true;
        } else {
            bool bDone = false;
            if (O.left == P.left) {
                // The partner lies above and reaches further right, so the right band starts at
                // the top, one pixel lower with each ring.
                if (P.bottom >= O.top - 1 && P.top < O.top && P.right >= O.right) {
                    bRightDiagonal = bDone = true;
                } else if (O.bottom >= P.top - 1 && O.top < P.top && O.right >= P.right) {
                    bBottomDiagonal = bDone = true;
                    // The partner lies below and is narrower, so the bottom band starts beyond its
                    // right edge. With both right edges at 200 and P.right 80, ring 0 starts at x
                    // 81 and ring 1 at 82.
                    nBottomOffset = m_rcWndArea.right - O.right + P.right;
                }
            }
            if (!bDone) {
                if (O.bottom == P.bottom) {
                    if (O.left < P.left)
                        bBottomExtended = true;
                    else
                        bBottomRaised = true;
                } else if (O.right == P.left + 1) {
                    // The two share one pixel column, the partner on the right. Ring i leaves out
                    // i rows from nNotch on: none for ring 0, three for ring 3.
                    bRightNotched = true;
                    nNotch = m_rcWndArea.top - O.top + P.bottom;
                } else if (O.left == P.right - 1) {
                    bBottomDiagonal = true;
                    nBottomOffset = 0;
                }
            }
        }
    }

    // Ring i is one pixel line of each band, i pixels away from the area. With size 4 and width
    // 100, the plain bottom band covers x 9 to 99, its rounded end x 5 to 8, and x 0 to 4 stay
    // unshaded.
    for (int i = 0; i < s; ++i) {
        const int p = RingBrightness(i, s, m_nBr0, m_nBr1);
        const int nBottomStart = bBottomDiagonal ? nBottomOffset + i + 1 : (bBottomRaised ? s + 1 : 2 * s + 1);
        const int nBottomEnd = bBottomExtended ? w + s - 1 : w - 1;
        for (int x = nBottomStart; x <= nBottomEnd; ++x)
            shade(x, h + i, p);
        const int nRightStart = bRightDiagonal ? i + 1 : (bRightRaised ? s + 1 : 2 * s + 1);
        const int nRightEnd = bRightExtended ? h + s - 1 : h - 1;
        for (int y = nRightStart; y <= nRightEnd; ++y) {
            if (bRightNotched && y >= nNotch && y < nNotch + i)
                continue;
            shade(w + i, y, p);
        }
        for (int k = 0; k < s; ++k) {
            // Corners fade by distance from their inner point, cut off beyond the size. For size
            // 4, i 3 and k 2 give 13, within 16, and the root rounds down to 3, the brightness of
            // ring 3; i 3 and k 3 give 18 and are skipped.
            const int nDistance2 = i * i + k * k;
            if (nDistance2 > s * s)
                continue;
            const int pc = m_nBr0 + int(std::floor(std::sqrt(double(nDistance2)))) * (m_nBr1 - m_nBr0) / s;
            if (!bRightExtended && !bBottomExtended)
                shade(w + i, h + k, pc);
            if (!bBottomDiagonal && !bBottomRaised)
                shade(2 * s - i, h + k, pc);
            if (!bRightDiagonal && !bRightRaised)
                shade(w + i, 2 * s - k, pc);
        }
    }
    const bool bResult = FinishImage(hDC, image.m_hDC);
    m_pPixels = NULL;
    return bResult;
}

// The variant for screens of at most 8 bits per pixel: a pattern blackens some pixels, and
// brightness range and tint are not used.
bool CExtWndShadow::PaintDithered(HDC hDC, HWND hWndOwner, HWND hWndBehind, const RECT* prcBehind)
{
    const int w = m_rcWndArea.Width(), h = m_rcWndArea.Height(), s = int(m_nShadowSize);
    const int t = DitheredShadowSize(s);
    ImageDC image(hDC, ::CreateCompatibleBitmap(hDC, w + s, h + s));
    if (!image.IsValid())
        return false;
    ::BitBlt(image.m_hDC, 0, 0, w + s, h + s, hDC, m_rcWndArea.left, m_rcWndArea.top, SRCCOPY);
    if (!PrepareImage(image.m_hDC, hWndOwner, hWndBehind, prcBehind))
        return false;
    // CreateBitmap expects each monochrome row padded to 16 bits, hence one WORD for eight pixels.
    static const WORD pattern[8] = {0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF, 0xAA, 0xFF};
    HBITMAP hPattern = ::CreateBitmap(8, 8, 1, 1, pattern);
    HBRUSH hBrush = hPattern != NULL ? ::CreatePatternBrush(hPattern) : NULL;
    if (hBrush == NULL) {
        if (hPattern != NULL)
            ::DeleteObject(hPattern);
        return false;
    }
    ::SetTextColor(image.m_hDC, RGB(0, 0, 0));
    ::SetBkColor(image.m_hDC, RGB(255, 255, 255));
    HGDIOBJ hOldBrush = ::SelectObject(image.m_hDC, hBrush);
    // Zero bits of the pattern take the text colour and one bits the background colour, so the AND
    // turns pixels black or leaves them. The strips do not overlap: with w 100, h 50 and t 2, the
    // bottom one covers x 2 to 101 and y 50 to 51, the right one x 100 to 101 and y 2 to 49.
    const DWORD dwDestAndPattern = 0xA000C9;
    ::PatBlt(image.m_hDC, t, h, w, t, dwDestAndPattern);
    ::PatBlt(image.m_hDC, w, t, t, h - t, dwDestAndPattern);
    ::SelectObject(image.m_hDC, hOldBrush);
    ::DeleteObject(hBrush);
    ::DeleteObject(hPattern);
    return FinishImage(hDC, image.m_hDC);
}
