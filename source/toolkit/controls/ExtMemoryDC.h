// An off-screen drawing context over a rectangle of a target device context.
// Drawing uses the target's coordinates; the destructor copies the result to
// the target unless the drawing was dropped. The toolkit's windows and
// controls complete it with their own painting options.
#pragma once
#include <afxwin.h>
#include "AfxDC.h"
#include "AfxGdi.h"

class CExtMemoryDC : public CDC {
public:
    enum : DWORD {
        MDCOPT_MEMORY = 0x00000001,      // a memory device context
        MDCOPT_FILL_SURFACE = 0x00000002 // starts with the target's pixels under it
    };

    CExtMemoryDC(CDC* pDC, const RECT* pRect = NULL, DWORD dwOptions = MDCOPT_MEMORY | MDCOPT_FILL_SURFACE)
        : m_pDC(pDC)
    {
        if (pDC == NULL || pDC->GetSafeHdc() == NULL)
            return;
        if (pRect != NULL)
            m_rect = *pRect;
        else
            ::GetClipBox(pDC->GetSafeHdc(), &m_rect);
        const int cx = m_rect.right - m_rect.left, cy = m_rect.bottom - m_rect.top;
        if ((dwOptions & MDCOPT_MEMORY) == 0 || cx <= 0 || cy <= 0)
            return;
        HDC hDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
        m_hBitmap = ::CreateCompatibleBitmap(pDC->GetSafeHdc(), cx, cy);
        if (hDC == NULL || m_hBitmap == NULL) {
            if (hDC != NULL)
                ::DeleteDC(hDC);
            return;
        }
        Attach(hDC);
        m_hOldBitmap = (HBITMAP)::SelectObject(hDC, m_hBitmap);
        ::SetWindowOrgEx(hDC, m_rect.left, m_rect.top, NULL);
        if ((dwOptions & MDCOPT_FILL_SURFACE) != 0)
            ::BitBlt(hDC, m_rect.left, m_rect.top, cx, cy, pDC->GetSafeHdc(), m_rect.left, m_rect.top, SRCCOPY);
    }
    ~CExtMemoryDC() override { __Flush(true); }

    // Copies the drawing to the target (or drops it) and ends the context.
    void __Flush(bool bMoveImage = true)
    {
        if (m_hBitmap == NULL)
            return;
        if (bMoveImage && m_pDC != NULL)
            ::BitBlt(m_pDC->GetSafeHdc(), m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                     m_rect.bottom - m_rect.top, GetSafeHdc(), m_rect.left, m_rect.top, SRCCOPY);
        ::SelectObject(GetSafeHdc(), m_hOldBitmap);
        DeleteDC();
        ::DeleteObject(m_hBitmap);
        m_hBitmap = NULL;
    }
    bool IsMemoryDC() const { return m_hBitmap != NULL; }

private:
    CDC* m_pDC;
    RECT m_rect = {0, 0, 0, 0};
    HBITMAP m_hBitmap = NULL;
    HBITMAP m_hOldBitmap = NULL;
};
