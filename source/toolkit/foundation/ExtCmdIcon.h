// CExtCmdIcon: the image of a command in menus, toolbars and buttons. A main
// image and up to three state images (disabled, hover, pressed); a missing
// disabled image is generated from the main image when first needed and
// dropped again when the paint manager or the display changes.
#pragma once
#include "ExtBitmap.h"

class CExtPaintManager;

class CExtCmdIcon {
public:
    // Flag word bits: state images that came with the icon.
    enum : DWORD {
        flagDisabledSupplied = 0x1,
        flagHoverSupplied = 0x2,
        flagPressedSupplied = 0x4,
    };
    // Paint states.
    enum : int { stateNormal = 0, stateDisabled = 1, stateHover = 2, statePressed = 3, stateHidden = 4 };

    CExtCmdIcon() {}
    CExtCmdIcon(const CExtCmdIcon& other);
    CExtCmdIcon& operator=(const CExtCmdIcon& other);
    virtual ~CExtCmdIcon();

    virtual void AssignFromCmdIcon(const CExtCmdIcon& other);
    virtual void AssignFromIconHandle(HICON hIcon, bool bKeepHandle = true, bool bSkipImageList = false);
    virtual bool AssignFromBitmapHandle(HBITMAP hBitmap, COLORREF clrTransparent = COLORREF(-1),
                                        const RECT* pPart = NULL, bool bKeepHandle = true);
    virtual bool IsEmpty() const;
    virtual void Empty();
    virtual void Serialize(CArchive& ar);
    virtual CSize GetSize() const;
    virtual void OnPaintManagerChanged(CExtPaintManager* pPM);
    virtual void DropGeneratedImages();
    virtual void OnChange();
    virtual void GenerateStateImages(CExtPaintManager* pPM);
    virtual void RegenerateStateImages(CExtPaintManager* pPM, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void OnSystemNotify(CExtPaintManager* pPM, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void OnSystemNotifyEx(CExtPaintManager* pPM, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void OnDisplayChange(CExtPaintManager* pPM, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual bool Scale(const SIZE& size);
    virtual bool AssignScaled(const CExtCmdIcon& other, const SIZE& size);
    virtual bool CreateCheckMark(CExtPaintManager* pPM, COLORREF clrMark, COLORREF clrBackground, const SIZE& size);
    virtual bool CreateSquareMark(CExtPaintManager* pPM, COLORREF clrMark, COLORREF clrBackground, const SIZE& size);
    virtual bool CreateRadioDot(CExtPaintManager* pPM, COLORREF clrMark, COLORREF clrBackground, const SIZE& size);
    virtual bool CreateBlank(CExtPaintManager* pPM, COLORREF clrBackground, const SIZE& size);
    virtual HICON CreateIconHandle(bool bMapSystemColors = false, COLORREF clrKey = COLORREF(-1)) const;
    virtual CExtBitmap& GetStateBitmap(int nState, CExtPaintManager* pPM);
    virtual void Paint(CExtPaintManager* pPM, HDC hDC, int x, int y, int cx = -1, int cy = -1,
                       int nState = stateNormal, BYTE nAlpha = 255);
    virtual void PaintEmbossed(CExtPaintManager* pPM, HDC hDC, COLORREF color, int x, int y, int cx = -1,
                               int cy = -1, BYTE nAlpha = 255);
    virtual void PaintFlat(CExtPaintManager* pPM, HDC hDC, COLORREF color, int x, int y, int cx = -1,
                           int cy = -1, BYTE nAlpha = 255);
    virtual void PaintTinted(CExtPaintManager* pPM, HDC hDC, COLORREF color, int x, int y, int cx = -1,
                             int cy = -1, BYTE nAlpha = 255);
    virtual bool CreateKeyedDibSection(HBITMAP& hBitmap, COLORREF& clrKey,
                                       CArray<COLORREF, COLORREF>* pColors = NULL, void** ppBits = NULL) const;

    void PaintInRect(CExtPaintManager* pPM, HDC hDC, const RECT& rc, int nState = stateNormal, BYTE nAlpha = 255)
    {
        Paint(pPM, hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, nState, nAlpha);
    }

    CExtBitmap m_bmpNormal;
    CExtBitmap m_bmpDisabled;
    CExtBitmap m_bmpHover;
    CExtBitmap m_bmpPressed;
    DWORD m_dwFlags = 0;

private:
    typedef void (*MarkPainter)(HDC, int, int, COLORREF);
    bool CreateMarked(CExtPaintManager* pPM, COLORREF clrMark, COLORREF clrBackground, const SIZE& size,
                      MarkPainter painter);
    // The state image behind a supplied-flag bit (1 disabled, 2 hover, 4 pressed).
    CExtBitmap* StateImage(DWORD flag);
    // False when there is nothing to paint; negative sizes become the icon's.
    bool ResolvePaintSize(HDC hDC, int& cx, int& cy) const;
    // A colour through hue, lightness and saturation and back.
    static COLORREF HlsRoundTrip(COLORREF color);
    // Draws a whole image into the icon's place.
    void PaintCopy(HDC hDC, CExtBitmap& image, int x, int y, int cx, int cy, BYTE nAlpha);

    // The flat look's grey copy of the main image, kept for the colour and
    // the main image's change stamp it was made from (a hovered icon is
    // painted over it on every repaint).
    CExtBitmap m_bmpFlat;
    COLORREF m_clrFlat = COLORREF(-1);
    ULONGLONG m_nFlatStamp = 0;
};
