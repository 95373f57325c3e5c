// The off-screen drawing context through which toolkit windows paint without
// flicker: built over a rectangle of a target device context, it hands out a
// memory DC with a bitmap of that rectangle, in which the caller draws with
// the target's own coordinates, and copies the result to the target when it
// is flushed or destroyed. Printing targets are drawn on directly, so that
// printing reaches the printer. Header-only: the foundation's animation
// code paints through it as well.
#pragma once
#include <afxwin.h>
#include "AfxDC.h"
#include "AfxGdi.h"
#include <utility>

class CExtMemoryDC : public CDC {
public:
    enum : DWORD {
        // An off-screen memory DC (otherwise the drawing goes straight to the
        // target).
        MDCOPT_MEMORY = 0x00000001,
        // Starts filled with the target's background colour.
        MDCOPT_FILL_SURFACE = 0x00000002,
        // A monochrome bitmap.
        MDCOPT_MONOCHROME = 0x00000004,
        // A 32-bit DIB section whose pixels the caller reaches through
        // GetDibBits.
        MDCOPT_DIB_SECTION = 0x00000008,
        // Keeps the memory DC's own layout, mapping mode and origin.
        MDCOPT_NO_COORDINATE_COPY = 0x00000010,
        // Starts with a copy of the target's pixels (wins over the fill).
        MDCOPT_COPY_TARGET = 0x00000020,
        // The DIB section gets a negative width.
        MDCOPT_DIB_NEGATIVE_WIDTH = 0x00000040,
        // The DIB section is stored top-down.
        MDCOPT_DIB_TOP_DOWN = 0x00000080,
        // A memory DC compatible with the screen, even over a printing target.
        MDCOPT_SCREEN_COMPATIBLE = 0x00000100,
    };

    CExtMemoryDC(CDC* pDC, const RECT* pRect = NULL, DWORD dwOptions = MDCOPT_MEMORY | MDCOPT_FILL_SURFACE)
    {
        if (pDC != NULL && pDC->GetSafeHdc() != NULL)
            Create(pDC, pRect, dwOptions);
    }
    ~CExtMemoryDC() override
    {
        Flush(true);
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
        m_hBitmap = NULL;
        // CDC's destructor deletes the memory DC this object created.
    }
    CExtMemoryDC(const CExtMemoryDC&) = delete;
    CExtMemoryDC& operator=(const CExtMemoryDC&) = delete;

    // Sets the context up over the target; false when it could not (the
    // object then draws nowhere).
    bool Create(CDC* pDC, const RECT* pRect = NULL, DWORD dwOptions = MDCOPT_MEMORY | MDCOPT_FILL_SURFACE)
    {
        if (pDC == NULL || pDC->GetSafeHdc() == NULL || m_pDC != NULL || m_hDC != NULL)
            return false;
        m_pDC = pDC;
        m_hOldBitmap = NULL;
        if ((dwOptions & MDCOPT_MEMORY) == 0)
            m_bMemoryMode = false;
        else if ((dwOptions & MDCOPT_SCREEN_COMPATIBLE) != 0)
            m_bMemoryMode = true;
        else
            m_bMemoryMode = !pDC->IsPrinting();

        if (pRect != NULL)
            m_rect = *pRect;
        else
            ::GetClipBox(pDC->GetSafeHdc(), &m_rect);

        if (!m_bMemoryMode) {
            // Borrowed, not owned: the target keeps its handles and its map
            // entry; Flush gives them back.
            m_hDC = pDC->m_hDC;
            m_hAttribDC = pDC->m_hAttribDC;
            m_bPrinting = pDC->m_bPrinting;
        } else {
            const bool bCopyCoordinates = (dwOptions & MDCOPT_NO_COORDINATE_COPY) == 0;
            HDC hMemory =
                ::CreateCompatibleDC((dwOptions & MDCOPT_SCREEN_COMPATIBLE) != 0 ? NULL : pDC->GetSafeHdc());
            if (hMemory == NULL)
                return false;
            Attach(hMemory);
            DWORD dwLayout = ::GetLayout(pDC->GetSafeHdc());
            if (dwLayout == GDI_ERROR)
                dwLayout = 0;
            if (bCopyCoordinates) {
                ::SetLayout(hMemory, dwLayout);
                ::LPtoDP(pDC->GetSafeHdc(), (POINT*)&m_rect, 2);
                NormalizeRect(m_rect);
            }
            if (!CreateSurface(pDC, dwOptions))
                return false;
            m_hOldBitmap = (HBITMAP)::SelectObject(hMemory, m_hBitmap);
            if (bCopyCoordinates) {
                ::SetMapMode(hMemory, ::GetMapMode(pDC->GetSafeHdc()));
                ::DPtoLP(pDC->GetSafeHdc(), (POINT*)&m_rect, 2);
                NormalizeRect(m_rect);
                ::SetWindowOrgEx(hMemory, m_rect.left, m_rect.top, NULL);
            }
        }

        const int cx = m_rect.right - m_rect.left, cy = m_rect.bottom - m_rect.top;
        if ((dwOptions & MDCOPT_COPY_TARGET) != 0)
            ::BitBlt(m_hDC, m_rect.left, m_rect.top, cx, cy, pDC->GetSafeHdc(), m_rect.left, m_rect.top, SRCCOPY);
        else if ((dwOptions & MDCOPT_FILL_SURFACE) != 0)
            FillBackground(::GetBkColor(pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : pDC->m_hDC));
        return true;
    }

    // Ends the context: copies the drawing to the target (when bCopyBack
    // is true and it was drawn off-screen) and forgets the target. The
    // destructor flushes with a copy.
    void Flush(bool bCopyBack = true)
    {
        if (m_pDC == NULL)
            return;
        if (m_bMemoryMode) {
            if (bCopyBack && m_hDC != NULL && m_hOldBitmap != NULL)
                ::BitBlt(m_pDC->GetSafeHdc(), m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                         m_rect.bottom - m_rect.top, m_hDC, m_rect.left, m_rect.top, SRCCOPY);
            if (m_hDC != NULL && m_hOldBitmap != NULL)
                ::SelectObject(m_hDC, m_hOldBitmap);
        } else {
            m_hDC = NULL;
            m_hAttribDC = NULL;
            m_bPrinting = FALSE;
        }
        m_pDC = NULL;
        m_hOldBitmap = NULL;
        ::SetRectEmpty(&m_rect);
        m_bMemoryMode = false;
        m_pDibBits = NULL;
    }
    // The older name of Flush.
    void __Flush(bool bCopyBack = true) { Flush(bCopyBack); }

    // True while the drawing goes into an own bitmap (not into the target).
    bool IsMemoryDC() const { return m_bMemoryMode && m_hOldBitmap != NULL; }
    // The first pixel of the 32-bit DIB section (MDCOPT_DIB_SECTION), else
    // null.
    DWORD* GetDibBits() const { return m_pDibBits; }
    // The painted rectangle in the target's logical units; empty once
    // flushed.
    const RECT& GetRect() const { return m_rect; }

private:
    static void NormalizeRect(RECT& rc)
    {
        if (rc.left > rc.right)
            std::swap(rc.left, rc.right);
        if (rc.top > rc.bottom)
            std::swap(rc.top, rc.bottom);
    }
    // Fills the painted area with a colour. The own bitmap is filled whole in
    // device units: a mirrored DC's logical rectangle can miss its last
    // column.
    void FillBackground(COLORREF clr)
    {
        if (!m_bMemoryMode) {
            FillSolidRect(&m_rect, clr);
            return;
        }
        BITMAP bm = {};
        if (m_hBitmap == NULL || ::GetObjectW(m_hBitmap, sizeof bm, &bm) == 0)
            return;
        const int nSaved = ::SaveDC(m_hDC);
        ::SetLayout(m_hDC, 0);
        ::SetMapMode(m_hDC, MM_TEXT);
        ::SetWindowOrgEx(m_hDC, 0, 0, NULL);
        ::SetViewportOrgEx(m_hDC, 0, 0, NULL);
        ::SelectClipRgn(m_hDC, NULL);
        RECT rcAll = {0, 0, bm.bmWidth, bm.bmHeight};
        FillSolidRect(&rcAll, clr);
        ::RestoreDC(m_hDC, nSaved);
    }
    // The bitmap of the rectangle's size (device units); false when it cannot
    // be made, and then nothing reaches the target.
    bool CreateSurface(CDC* pDC, DWORD dwOptions)
    {
        const int cx = m_rect.right - m_rect.left, cy = m_rect.bottom - m_rect.top;
        if (cx <= 0 || cy <= 0)
            return false;
        if ((dwOptions & MDCOPT_MONOCHROME) != 0) {
            m_hBitmap = ::CreateBitmap(cx, cy, 1, 1, NULL);
        } else if ((dwOptions & MDCOPT_DIB_SECTION) != 0) {
            BITMAPINFOHEADER header = {};
            header.biSize = sizeof(header);
            header.biWidth = (dwOptions & MDCOPT_DIB_NEGATIVE_WIDTH) != 0 ? -cx : cx;
            header.biHeight = (dwOptions & MDCOPT_DIB_TOP_DOWN) != 0 ? -cy : cy;
            header.biPlanes = 1;
            header.biBitCount = 32;
            header.biCompression = BI_RGB;
            header.biSizeImage = (DWORD)cx * (DWORD)cy;
            void* pBits = NULL;
            m_hBitmap = ::CreateDIBSection(pDC->GetSafeHdc(), (const BITMAPINFO*)&header, DIB_RGB_COLORS, &pBits,
                                           NULL, 0);
            if (m_hBitmap != NULL && pBits == NULL) {
                ::DeleteObject(m_hBitmap);
                m_hBitmap = NULL;
            }
            m_pDibBits = (DWORD*)pBits;
        } else {
            // A memory DC starts with a one-pixel monochrome bitmap, so the
            // screen's own DC stands in for it.
            HDC hScreen = (dwOptions & MDCOPT_SCREEN_COMPATIBLE) != 0 ? ::GetDC(NULL) : NULL;
            m_hBitmap = ::CreateCompatibleBitmap(hScreen != NULL ? hScreen : pDC->GetSafeHdc(), cx, cy);
            if (hScreen != NULL)
                ::ReleaseDC(NULL, hScreen);
        }
        if (m_hBitmap == NULL)
            m_pDibBits = NULL;
        return m_hBitmap != NULL;
    }

    CDC* m_pDC = NULL;            // the target, not owned; null when not created or flushed
    HBITMAP m_hBitmap = NULL;     // the off-screen bitmap, owned
    HBITMAP m_hOldBitmap = NULL;  // what the bitmap replaced in the memory DC
    RECT m_rect = {0, 0, 0, 0};   // the painted area, the target's logical units
    bool m_bMemoryMode = false;   // an own memory DC; otherwise the target's handles are borrowed
    DWORD* m_pDibBits = NULL;     // the DIB section's first pixel
};
