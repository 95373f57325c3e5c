// The painted drop shadow of a popup: darkens the pixels to the right of and
// below a rectangle inside the popup's own window, in rings that lighten
// outwards with rounded corners, and keeps what it drew so that a repaint
// only copies two small bitmaps back.
#pragma once
#include <afxwin.h>
#include "AfxGdi.h"

class CExtPaintManager;

class CExtWndShadow {
public:
    CExtWndShadow();
    virtual ~CExtWndShadow();

    // Paints the shadow of rcWndArea (DC coordinates) of the given size with
    // ring brightnesses from nBr0 (next to the rectangle) to nBr1 percent.
    // The own and partner rectangles (screen) shape the shadow of a popup
    // combined with another area. With an owner window and a visible window
    // behind, the shadow falling on that window is computed from its printed
    // image. False when painting failed; size 0 or an empty rectangle paints
    // nothing and succeeds.
    bool DrawShadow(CExtPaintManager* pPM, CDC& dc, const RECT& rcWndArea, const RECT& rcOwnerArea,
                    const RECT& rcPartnerArea, UINT nShadowSize, UINT nBr0, UINT nBr1, bool bKeepRenderedImages,
                    bool bTintWithShadowColor, HWND hWndOwner = NULL, HWND hWndBehind = NULL,
                    const RECT* prcBehind = NULL);
    // Forgets everything drawn and saved.
    void Reset();
    // A picture of what lay behind the window before it was shown (the DC's
    // coordinates; not owned): the unshaded background is taken from it
    // instead of from the DC, whose pixels are blank before the window's
    // first painting on some window systems. Null takes it from the DC.
    void SetBackgroundSource(HBITMAP hBackground) { m_hBackgroundSource = hBackground; }
    // Forgets the rendered bands but keeps the saved background.
    void DiscardRenderedImages();

    bool HasRenderedImages() const { return m_bmpRenderedRight.GetSafeHandle() != NULL; }
    bool HasSavedBackground() const { return m_bmpSavedRight.GetSafeHandle() != NULL; }
    UINT GetShadowSize() const { return m_nShadowSize; }

    // The brightness (percent) of ring i, 0 next to the rectangle.
    static int RingBrightness(int nRing, int nShadowSize, int nBr0, int nBr1);
    // The width of the dithered shadow on screens of 8 bits per pixel or less.
    static int DitheredShadowSize(int nShadowSize) { return nShadowSize < 4 ? nShadowSize : 4; }

    enum : BYTE { flagKeepRenderedImages = 0x01, flagTintWithShadowColor = 0x02 };

protected:
    bool PaintShadow(CExtPaintManager* pPM, HDC hDC, HWND hWndOwner, HWND hWndBehind, const RECT* prcBehind);
    bool PaintPixels(CExtPaintManager* pPM, HDC hDC, HWND hWndOwner, HWND hWndBehind, const RECT* prcBehind);
    bool PaintDithered(HDC hDC, HWND hWndOwner, HWND hWndBehind, const RECT* prcBehind);
    // Puts the saved backgrounds and the printed window behind into an
    // image of (w + s) x (h + s) selected into hDCImage.
    bool PrepareImage(HDC hDCImage, HWND hWndOwner, HWND hWndBehind, const RECT* prcBehind);
    // Copies the image to the DC around the rectangle and keeps the bands.
    bool FinishImage(HDC hDC, HDC hDCImage);
    void CopyBands(HDC hDC, CBitmap& bmpRight, CBitmap& bmpBottom, bool bFromDC);
    // Keeps the unshaded bands, from the background source or the DC.
    void SaveBackground(HDC hDC);

public:
    CBitmap m_bmpRenderedRight, m_bmpRenderedBottom;
    CBitmap m_bmpSavedRight, m_bmpSavedBottom;
    DWORD* m_pPixels = NULL;
    CRect m_rcWndArea;
    CRect m_rcOwnerArea, m_rcPartnerArea;
    UINT m_nShadowSize = 0;
    int m_nBr0 = 75, m_nBr1 = 100;
    BYTE m_nFlags = 0;
    CRgn m_rgnBands;
    HBITMAP m_hBackgroundSource = NULL;
};
