/*
 * Paints a one-line title in layers within OnPaint: the brush over the whole client area, the
 * covered part of the picture on top, the text last. Brush, picture and font are each optional; a
 * missing one is skipped, and without a font the text uses the one already in the device context.
 */
#include "StaticTitle.h"

BEGIN_MESSAGE_MAP(CStaticTitle, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CStaticTitle::~CStaticTitle()
{
    // The brush is a raw handle the label owns, while m_font frees itself.
    if (m_hBackgroundBrush != nullptr)
        ::DeleteObject(m_hBackgroundBrush);
}

void CStaticTitle::CreateFontAndBrush()
{
    // An existing font marks the look as made, so a repeated call leaves the brush alone too.
    if (m_font.GetSafeHandle() != NULL)
        return;
    if (m_hBackgroundBrush != nullptr)
        ::DeleteObject(m_hBackgroundBrush);
    m_hBackgroundBrush = ::CreateSolidBrush(RGB(39, 64, 139));
    m_font.CreateFont(16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Segoe UI");
}

// Claims the background as erased, since OnPaint fills it; erasing here as well would flicker.
BOOL CStaticTitle::OnEraseBkgnd(CDC*) { return TRUE; }

void CStaticTitle::PaintPicture(CDC& dc, const CRect& rcClient)
{
    if (m_hWndPicture == NULL || !::IsWindow(m_hWndPicture))
        return;
    HBITMAP hBitmap = (HBITMAP)::SendMessageW(m_hWndPicture, STM_GETIMAGE, IMAGE_BITMAP, 0);
    BITMAP info = {};
    if (hBitmap == NULL || ::GetObjectW(hBitmap, sizeof info, &info) == 0)
        return;
    // The static draws its picture from its corner: where that lies here.
    POINT ptPicture = {0, 0};
    ::MapWindowPoints(m_hWndPicture, m_hWnd, &ptPicture, 1);
    // With the picture's corner at (-20, -10) and a title lying wholly inside it, the copy starts
    // at bitmap position (20, 10).
    CRect rcCovered;
    if (!rcCovered.IntersectRect(rcClient, CRect(ptPicture, CSize(info.bmWidth, info.bmHeight))))
        return;
    HDC hMemory = ::CreateCompatibleDC(dc.GetSafeHdc());
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    ::BitBlt(dc.GetSafeHdc(), rcCovered.left, rcCovered.top, rcCovered.Width(), rcCovered.Height(), hMemory,
             rcCovered.left - ptPicture.x, rcCovered.top - ptPicture.y, SRCCOPY);
    ::SelectObject(hMemory, hOld);
    ::DeleteDC(hMemory);
}

void CStaticTitle::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_hBackgroundBrush != nullptr)
        ::FillRect(dc.GetSafeHdc(), &rcClient, m_hBackgroundBrush);
    PaintPicture(dc, rcClient);
    // Keeps the text from painting a box of background colour over the picture.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_clrText);
    HGDIOBJ hOldFont = NULL;
    if (m_font.GetSafeHandle() != NULL)
        hOldFont = ::SelectObject(dc.GetSafeHdc(), m_font.GetSafeHandle());
    CString strText;
    GetWindowText(strText);
    CRect rcText = rcClient;
    rcText.left += 5;
    dc.DrawText(strText, &rcText,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS);
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
}
