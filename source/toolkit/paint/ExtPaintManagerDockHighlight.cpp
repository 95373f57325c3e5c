// The skin's dock-marker answers, marker tinting and the translucent
// highlight of the area where a dragged pane would land.
#include "ExtPaintManagerDockMarkers.h"

#include "ExtColor.h"
#include "ExtPaintManagerHolder.h"
#include "ExtSystemColors.h"

namespace {

// The right and bottom edges are excluded, so rectangles that share an edge neither overlap nor
// leave a gap. A null rectangle contains no point.
bool IsInside(const RECT* prc, int x, int y)
{
    return prc != NULL && x >= prc->left && x < prc->right && y >= prc->top && y < prc->bottom;
}

bool IsInShape(int x, int y, int nWidth, int nHeight, bool bTabShape, const RECT* prcBody, const RECT* prcTab)
{
    // Bounds are tested first, so a body or tab reaching past the area is cut off and the cut
    // counts as an outer edge.
    if (x < 0 || y < 0 || x >= nWidth || y >= nHeight)
        return false;
    if (!bTabShape)
        return true;
    return IsInside(prcBody, x, y) || IsInside(prcTab, x, y);
}

// 0x00RRGGBB, the DIB order, from a COLORREF.
DWORD ToDibPixel(COLORREF clr) { return (DWORD(GetRValue(clr)) << 16) | (DWORD(GetGValue(clr)) << 8) | GetBValue(clr); }

COLORREF FromDibPixel(DWORD px) { return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF); }

}  // namespace

int ClassifyDockHighlightPoint(int x, int y, int nWidth, int nHeight, bool bTabShape, const RECT* prcBody,
                               const RECT* prcTab, int nBorderWidth)
{
    if (!IsInShape(x, y, nWidth, nHeight, bTabShape, prcBody, prcTab))
        return dockHighlightOutside;
    // A point is on the border when a point outside the shape is within the
    // border width along a row or a column; body and tab touch at the seam,
    // so the seam counts as inside.
    for (int d = 1; d <= nBorderWidth; ++d) {
        // In an area 10 wide with a border width of 2, x = 1 is border because x - 2 falls
        // outside, while x = 2 is fill because 0 is still inside. On the right, x = 8 reaches 10
        // and is border.
        if (!IsInShape(x - d, y, nWidth, nHeight, bTabShape, prcBody, prcTab) ||
            !IsInShape(x + d, y, nWidth, nHeight, bTabShape, prcBody, prcTab) ||
            !IsInShape(x, y - d, nWidth, nHeight, bTabShape, prcBody, prcTab) ||
            !IsInShape(x, y + d, nWidth, nHeight, bTabShape, prcBody, prcTab))
            return dockHighlightBorder;
    }
    // A border width of 0 or less skips the loop, so the whole shape is fill.
    return dockHighlightFill;
}

void FillDockHighlightPremultiplied(DWORD* pBottomUp, int nWidth, int nHeight, bool bTabShape,
                                    const RECT* prcBody, const RECT* prcTab, COLORREF clrFill,
                                    COLORREF clrBorder, int nBorderWidth)
{
    const DWORD kHalfAlpha = DWORD(128) << 24;
    // Premultiplied channels must not exceed their alpha, so each is halved to match alpha 128.
    // One shift halves all three, and the mask drops the bit that would slip into the next lower
    // channel. RGB(0x00, 0x40, 0xC4) gives 0x80002062.
    const DWORD pxFill = kHalfAlpha | ((ToDibPixel(clrFill) >> 1) & 0x7F7F7F);
    const DWORD pxBorder = kHalfAlpha | ((ToDibPixel(clrBorder) >> 1) & 0x7F7F7F);
    for (int y = 0; y < nHeight; ++y) {
        // Line y = 0 goes to the last stored row. Widening to size_t before multiplying keeps the
        // offset from overflowing an int.
        DWORD* pRow = pBottomUp + size_t(nHeight - 1 - y) * nWidth;
        for (int x = 0; x < nWidth; ++x) {
            switch (ClassifyDockHighlightPoint(x, y, nWidth, nHeight, bTabShape, prcBody, prcTab, nBorderWidth)) {
            case dockHighlightFill: pRow[x] = pxFill; break;
            case dockHighlightBorder: pRow[x] = pxBorder; break;
            default: pRow[x] = 0; break;
            }
        }
    }
}

COLORREF ResolveDockHighlightFill(COLORREF clr, int nMarkerLook)
{
    // The marker look is tested first, so looks 2 and 3 override even a colour the caller gave.
    if (nMarkerLook == 2 || nMarkerLook == 3)
        return RGB(0x00, 0x40, 0xC4);
    if (clr == COLORREF(-1))
        return CExtSystemColors::GetSysColor(COLOR_HIGHLIGHT);
    return clr;
}

COLORREF ResolveDockHighlightBorder(COLORREF clrBorder, int nBorderWidth)
{
    // Without a border width the -1 passes through unresolved, which is harmless because no point
    // is then classified as border.
    if (clrBorder == COLORREF(-1) && nBorderWidth > 0)
        return CExtSystemColors::GetSysColor(COLOR_ACTIVEBORDER);
    return clrBorder;
}

CExtPaintManager::DockMarkerBase* CExtPaintManager::CreateDockMarker(int nStyle)
{
    // Normalizing settles the automatic style and turns a 2008 XP style the screen can't show into
    // the skin's own, so the tests below see final numbers. The caller owns the returned object.
    nStyle = DockMarkerBase::NormalizeStyleForSystem(nStyle);
    if (nStyle == dockMarkerStyle2008XP)
        return new DockMarker2008XP(this, nStyle);
    if (nStyle == dockMarkerStyle2008Vista)
        return new DockMarker2008Vista(this, nStyle);
    // AfxThrowNotSupportedException does not return, so a skin with another docking style raises
    // an exception here and the final return only satisfies the compiler.
    switch (m_nDockingStyle) {
    case 1: return new DockMarkerBase(this, nStyle);
    case 2:
    case 3: return new DockMarkerBeta2(this, nStyle);
    default: AfxThrowNotSupportedException();
    }
    return NULL;
}

RECT CExtPaintManager::GetDockMarkerOffsets()
{
    const int n = (m_nDockingStyle == 2 || m_nDockingStyle == 3) ? 5 : 0;
    RECT rc = {n, n, n, n};
    return rc;
}

bool CExtPaintManager::IsDockMarkerTinted() { return m_nDockingStyle == 1; }

void CExtPaintManager::TintDockMarkerBitmap(int nMarkerType, CExtBitmap& bmpNormal, COLORREF clrKeyNormal,
                                            CExtBitmap& bmpHover, COLORREF clrKeyHover)
{
    if (!IsDockMarkerTinted() || nMarkerType == dockMarkerCentre)
        return;
    // Above 8 bits per pixel a lighter hover image is enough. On screens with fewer colours both
    // images lose saturation and move apart in lightness, 0.3 up against 0.15 down, to stay
    // distinguishable.
    if (GetScreenColorDepth() > 8) {
        bmpHover.AdjustHLS(clrKeyHover, 0, 0.0, 0.35, 0.0);
        return;
    }
    bmpHover.AdjustHLS(clrKeyHover, 0, 0.0, 0.3, -1.0);
    bmpNormal.AdjustHLS(clrKeyNormal, 0, 0.0, -0.15, -1.0);
}

void CExtPaintManager::PaintDockHighlight(COLORREF* pPixels, int nWidth, int nHeight, bool bTabShape, bool,
                                          const RECT* prcBody, const RECT* prcTab, COLORREF clr,
                                          COLORREF clrBorder, int nBorderWidth)
{
    if (pPixels == NULL || nWidth <= 0 || nHeight <= 0)
        return;
    const COLORREF clrFill = ResolveDockHighlightFill(clr, m_nDockingStyle);
    clrBorder = ResolveDockHighlightBorder(clrBorder, nBorderWidth);
    DWORD* pBottomUp = reinterpret_cast<DWORD*>(pPixels);
    // With so few colours blending gives way to a pattern: alternate pixels take the shadow
    // colour, and border and fill look alike.
    const bool bCheckerboard = GetScreenColorDepth() < 9;
    const DWORD pxChecker = ToDibPixel(GetColor(COLOR_BTNSHADOW));
    for (int y = 0; y < nHeight; ++y) {
        const int nRow = nHeight - 1 - y;
        DWORD* pRow = pBottomUp + size_t(nRow) * nWidth;
        for (int x = 0; x < nWidth; ++x) {
            const int nKind =
                ClassifyDockHighlightPoint(x, y, nWidth, nHeight, bTabShape, prcBody, prcTab, nBorderWidth);
            if (nKind == dockHighlightOutside)
                continue;
            DWORD& px = pRow[x];
            if (bCheckerboard) {
                // The buffer's row and column of differing parity.
                if (((x ^ nRow) & 1) != 0)
                    px = (px & 0xFF000000) | pxChecker;
                continue;
            }
            // The pixels are in DIB order despite the parameter's type, so red and blue are
            // swapped before mixing. Averaging white with RGB(0x00, 0x40, 0xC4) gives (127, 159,
            // 225), which is then lightened; the pixel's top byte is kept.
            const COLORREF clrOwn = FromDibPixel(px);
            const COLORREF clrWith = nKind == dockHighlightBorder ? clrBorder : clrFill;
            const COLORREF clrMix = RGB((GetRValue(clrOwn) + GetRValue(clrWith)) / 2,
                                        (GetGValue(clrOwn) + GetGValue(clrWith)) / 2,
                                        (GetBValue(clrOwn) + GetBValue(clrWith)) / 2);
            px = (px & 0xFF000000) | ToDibPixel(ColorAdjustHLS(clrMix, 0.0, 0.1, 0.0));
        }
    }
}

bool CExtPaintManager::CreateDockHighlightBitmap(HWND hWndLayered, int nWidth, int nHeight, bool bTabShape, bool,
                                                 const RECT* prcBody, const RECT* prcTab, COLORREF clr,
                                                 COLORREF clrBorder, int nBorderWidth)
{
    // Without UpdateLayeredWindow the docking code paints the fallback.
    if (g_PaintManagerHolder.m_pfnUpdateLayeredWindow == NULL || hWndLayered == NULL || nWidth <= 0 ||
        nHeight <= 0)
        return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    // A positive height makes the DIB bottom-up, the row order FillDockHighlightPremultiplied
    // writes.
    info.bmiHeader.biHeight = nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    DWORD* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
    if (hBitmap == NULL)
        return false;
    HDC hScreen = ::GetDC(NULL);
    HDC hMemDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    FillDockHighlightPremultiplied(pBits, nWidth, nHeight, bTabShape, prcBody, prcTab,
                                   ResolveDockHighlightFill(clr, m_nDockingStyle),
                                   ResolveDockHighlightBorder(clrBorder, nBorderWidth), nBorderWidth);
    RECT rcWnd = {};
    ::GetWindowRect(hWndLayered, &rcWnd);
    POINT ptDst = {rcWnd.left, rcWnd.top}, ptSrc = {0, 0};
    SIZE size = {nWidth, nHeight};
    // A constant alpha of 255 leaves the per-pixel alpha in charge, and AC_SRC_ALPHA expects the
    // premultiplied colours written above.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const BOOL bShown = g_PaintManagerHolder.m_pfnUpdateLayeredWindow(hWndLayered, hScreen, &ptDst, &size, hMemDC,
                                                                      &ptSrc, 0, &blend, ULW_ALPHA);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::ReleaseDC(NULL, hScreen);
    ::DeleteObject(hBitmap);
    return bShown != FALSE;
}
