/*
 * Pairs a memory context with a bitmap that Prepare builds for a rectangle and Release tears down,
 * on a change of rectangle or on destruction.
 */
#include "MyPaintDC.h"

CMyPaintDC::~CMyPaintDC() { Release(); }

void CMyPaintDC::Release()
{
    if (m_hDC == nullptr)
        return;
    // GDI does not delete a bitmap that a context still holds, so the first one goes back in.
    SelectObject(m_hDC, m_hOldBitmap);
    DeleteObject(m_hBitmap);
    DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_hOldBitmap = nullptr;
}

bool CMyPaintDC::Prepare(HDC target, const RECT& rect)
{
    if (m_hDC != nullptr && (rect.left != m_rect.left || rect.top != m_rect.top || rect.right != m_rect.right ||
                             rect.bottom != m_rect.bottom))
        Release();
    if (m_hDC != nullptr)
        return false;
    m_rect = rect;
    m_hDC = CreateCompatibleDC(target);
    m_hBitmap = CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top);
    m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
    return true;
}
