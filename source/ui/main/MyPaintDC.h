// An off-screen drawing context of a given rectangle's size, kept between
// paints while the rectangle stays the same, so that windows draw their
// whole picture first and copy it in one transfer.
#pragma once
#include <windows.h>

class CMyPaintDC {
public:
    CMyPaintDC() = default;
    virtual ~CMyPaintDC();
    CMyPaintDC(const CMyPaintDC&) = delete;
    CMyPaintDC& operator=(const CMyPaintDC&) = delete;

    // Makes the memory context and bitmap for the rectangle when there is
    // none or the rectangle differs from the last one; true when it made
    // them, false when the existing ones are reused.
    bool Prepare(HDC target, const RECT& rect);
    void Release();

    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    RECT m_rect = {0, 0, 0, 0};
};
