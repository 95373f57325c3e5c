// A memory DC over a 32-bit top-down DIB section, whose pixels the tests
// read straight from the bits.
#pragma once
#include <afx.h>
#include <AfxDC.h>
#include <gtest/gtest.h>

#include <vector>

namespace mfctest {

class Canvas {
public:
    Canvas(int cx, int cy, COLORREF fill = RGB(255, 255, 255)) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = cx;
        info.bmiHeader.biHeight = -cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_hBitmap = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, (void**)&m_pBits, NULL, 0);
        m_hDC = ::CreateCompatibleDC(NULL);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        RECT all = {0, 0, cx, cy};
        HBRUSH brush = ::CreateSolidBrush(fill);
        ::FillRect(m_hDC, &all, brush);
        ::DeleteObject(brush);
        m_dc.Attach(m_hDC);
    }
    ~Canvas()
    {
        m_dc.Detach();
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteDC(m_hDC);
        ::DeleteObject(m_hBitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Handle() const { return m_hDC; }
    // A permanent CDC over the canvas for the canvas's whole life.
    CDC& DC() { return m_dc; }
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        DWORD bgra = m_pBits[y * m_cx + x];
        return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    }
    // The pixel with its alpha, 0xAARRGGBB.
    DWORD Argb(int x, int y) const
    {
        ::GdiFlush();
        return m_pBits[y * m_cx + x];
    }
    // Pixels of one colour inside the canvas.
    int Count(COLORREF color) const
    {
        int n = 0;
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                n += Pixel(x, y) == color;
        return n;
    }
    // One character per pixel of a row: '#' for color, '.' otherwise.
    std::string Row(int y, COLORREF color) const
    {
        std::string row;
        for (int x = 0; x < m_cx; ++x)
            row += Pixel(x, y) == color ? '#' : '.';
        return row;
    }

private:
    int m_cx, m_cy;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap;
    HDC m_hDC;
    HGDIOBJ m_hOld;
    CDC m_dc;
};

// A bitmap's pixel at (x, y), read through a 32-bit copy of its bits; its
// size in *pSize.
inline COLORREF BitmapPixel(HBITMAP hBitmap, int x, int y, SIZE* pSize = NULL)
{
    DIBSECTION dib = {};
    EXPECT_EQ((int)sizeof(dib), ::GetObjectW(hBitmap, sizeof(dib), &dib));
    if (pSize != NULL)
        *pSize = SIZE{dib.dsBm.bmWidth, dib.dsBm.bmHeight};
    EXPECT_EQ(32, dib.dsBm.bmBitsPixel);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = dib.dsBm.bmWidth;
    bmi.bmiHeader.biHeight = -dib.dsBm.bmHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bits((size_t)dib.dsBm.bmWidth * dib.dsBm.bmHeight);
    HDC hDC = ::GetDC(NULL);
    EXPECT_EQ(dib.dsBm.bmHeight, ::GetDIBits(hDC, hBitmap, 0, dib.dsBm.bmHeight, bits.data(), &bmi, DIB_RGB_COLORS));
    ::ReleaseDC(NULL, hDC);
    const DWORD bgra = bits[(size_t)y * dib.dsBm.bmWidth + x];
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

// How many pixels of the rectangle differ between two canvases.
inline int Differences(const Canvas& a, const Canvas& b, const RECT& rc)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

// The same for the canvases' top left cx by cy pixels.
inline int Differences(const Canvas& a, const Canvas& b, int cx, int cy) { return Differences(a, b, RECT{0, 0, cx, cy}); }

}  // namespace mfctest
