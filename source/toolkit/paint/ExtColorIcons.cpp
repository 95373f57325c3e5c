// Each icon is drawn twice: into a colour bitmap compatible with the screen
// (black where transparent) and into a monochrome mask (white where
// transparent).
#include "ExtColorIcons.h"

namespace {

const int kIconSize = 16;

void Fill(HDC hDC, int l, int t, int r, int b, COLORREF color)
{
    RECT rc = {l, t, r, b};
    const COLORREF clrOld = ::SetBkColor(hDC, color);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    ::SetBkColor(hDC, clrOld);
}

// Paints one of the two pictures: bMask tells which, opaque parts get
// clrOpaque (the colour, or black in the mask).
typedef void (*IconPainter)(HDC hDC, bool bMask, COLORREF color, HFONT hFont, WCHAR chLetter);

HICON MakeIcon(IconPainter painter, COLORREF color, HFONT hFont = NULL, WCHAR chLetter = 0)
{
    HICON hIcon = NULL;
    HDC hScreen = ::GetDC(NULL);
    HDC hMemDC = hScreen != NULL ? ::CreateCompatibleDC(hScreen) : NULL;
    HBITMAP hColor = hScreen != NULL ? ::CreateCompatibleBitmap(hScreen, kIconSize, kIconSize) : NULL;
    HBITMAP hMask = ::CreateBitmap(kIconSize, kIconSize, 1, 1, NULL);
    if (hMemDC != NULL && hColor != NULL && hMask != NULL) {
        HGDIOBJ hOld = ::SelectObject(hMemDC, hColor);
        Fill(hMemDC, 0, 0, kIconSize, kIconSize, RGB(0, 0, 0));
        painter(hMemDC, false, color, hFont, chLetter);
        ::SelectObject(hMemDC, hMask);
        Fill(hMemDC, 0, 0, kIconSize, kIconSize, RGB(255, 255, 255));
        painter(hMemDC, true, color, hFont, chLetter);
        ::SelectObject(hMemDC, hOld);
        ICONINFO info = {};
        info.fIcon = TRUE;
        info.hbmColor = hColor;
        info.hbmMask = hMask;
        hIcon = ::CreateIconIndirect(&info);
    }
    if (hMask != NULL)
        ::DeleteObject(hMask);
    if (hColor != NULL)
        ::DeleteObject(hColor);
    if (hMemDC != NULL)
        ::DeleteDC(hMemDC);
    if (hScreen != NULL)
        ::ReleaseDC(NULL, hScreen);
    return hIcon;
}

COLORREF Opaque(bool bMask, COLORREF color) { return bMask ? RGB(0, 0, 0) : color; }

void PaintSquare(HDC hDC, bool bMask, COLORREF color, HFONT, WCHAR)
{
    Fill(hDC, 0, 0, kIconSize, kIconSize, Opaque(bMask, color));
}

void PaintFrame(HDC hDC, bool bMask, COLORREF color, HFONT, WCHAR)
{
    Fill(hDC, 1, 2, 15, 14, Opaque(bMask, color));
    Fill(hDC, 3, 4, 13, 12, bMask ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

void PaintLetter(HDC hDC, bool bMask, COLORREF color, HFONT hFont, WCHAR chLetter)
{
    Fill(hDC, 2, 13, 14, 16, Opaque(bMask, color));
    // The letter is black in both pictures: opaque in the mask, and black
    // in the colour bitmap.
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF clrOldText = ::SetTextColor(hDC, RGB(0, 0, 0));
    RECT rcText = {0, 0, kIconSize, 12};
    WCHAR text[2] = {chLetter, 0};
    ::DrawTextW(hDC, text, 1, &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    ::SetTextColor(hDC, clrOldText);
    ::SetBkMode(hDC, nOldMode);
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
}

} // namespace

HICON CreateColorIcon(COLORREF color) { return MakeIcon(PaintSquare, color); }

HICON CreateColorFrameIcon(COLORREF color) { return MakeIcon(PaintFrame, color); }

HICON CreateLetterColorIcon(COLORREF color, HFONT hFont, WCHAR chLetter)
{
    return MakeIcon(PaintLetter, color, hFont, chLetter);
}

HICON CreateTextColorIcon(COLORREF color, HFONT hFont) { return CreateLetterColorIcon(color, hFont, L'A'); }
