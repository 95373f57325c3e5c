/*
 * Draws windows and screen areas into 32-bit DIB sections. The two functions that answer a bitmap
 * build a BitmapCanvas on the stack, draw through its DC, flush GDI so that batched drawing has
 * reached the pixels, and then take the bitmap out with Release. An early return leaves the
 * cleanup to the canvas's destructor. PrintChildWindows makes no bitmap: it works in the caller's
 * DC, moving the viewport origin for each child and putting it back afterwards.
 */
#include "ExtWindowPrinting.h"

namespace {

HBITMAP CreateDibSection32(int cx, int cy, DWORD** ppPixels)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = cx;
    // A negative height makes the rows run top-down. At 32 bits a row has no padding, so pixel (x,
    // y) is at index y * cx + x: with cx = 10, pixel (3, 2) is DWORD 23.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (ppPixels != NULL)
        *ppPixels = hBitmap != NULL ? (DWORD*)pBits : NULL;
    return hBitmap;
}

// A memory DC over a new 32-bit bitmap, for one drawing into it.
class BitmapCanvas {
public:
    BitmapCanvas(int cx, int cy, DWORD** ppPixels) : m_hBitmap(CreateDibSection32(cx, cy, ppPixels))
    {
        HDC hScreen = ::GetDC(NULL);
        // A null DC is the one sign of failure, whether the bitmap, the screen DC or the memory DC
        // could not be had; Handle and Release both go by it.
        m_hDC = m_hBitmap != NULL && hScreen != NULL ? ::CreateCompatibleDC(hScreen) : NULL;
        if (hScreen != NULL)
            ::ReleaseDC(NULL, hScreen);
        if (m_hDC != NULL)
            m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~BitmapCanvas()
    {
        // The old bitmap goes back in first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        if (m_hDC != NULL) {
            ::SelectObject(m_hDC, m_hOld);
            ::DeleteDC(m_hDC);
        }
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
    }
    BitmapCanvas(const BitmapCanvas&) = delete;
    BitmapCanvas& operator=(const BitmapCanvas&) = delete;

    HDC Handle() const { return m_hDC; }
    // The bitmap, now the caller's; null when the canvas could not be made.
    HBITMAP Release()
    {
        if (m_hDC == NULL)
            return NULL;
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteDC(m_hDC);
        // With both handles cleared the destructor finds nothing to free, so the bitmap survives
        // the canvas.
        m_hDC = NULL;
        HBITMAP hBitmap = m_hBitmap;
        m_hBitmap = NULL;
        return hBitmap;
    }

private:
    HBITMAP m_hBitmap;
    HDC m_hDC = NULL;
    HGDIOBJ m_hOld = NULL;
};

POINT ClientOrigin(HWND hWnd)
{
    POINT origin = {0, 0};
    ::ClientToScreen(hWnd, &origin);
    return origin;
}

} // namespace

HBITMAP PrintWindowToBitmap(HWND hWnd, UINT nMessage, DWORD dwPrintFlags, HDC hSourceDC, const RECT* pSourceRect)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return NULL;
    RECT rc = {};
    if ((dwPrintFlags & PRF_NONCLIENT) != 0)
        ::GetWindowRect(hWnd, &rc);
    else
        ::GetClientRect(hWnd, &rc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return NULL;
    BitmapCanvas canvas(cx, cy, NULL);
    if (canvas.Handle() == NULL)
        return NULL;
    // The copy is unscaled and starts at the bitmap's top left corner. It must come before the
    // message, or it would cover what the window prints.
    if (hSourceDC != NULL && pSourceRect != NULL && !::IsRectEmpty(pSourceRect))
        ::BitBlt(canvas.Handle(), 0, 0, pSourceRect->right - pSourceRect->left, pSourceRect->bottom - pSourceRect->top,
                 hSourceDC, pSourceRect->left, pSourceRect->top, SRCCOPY);
    ::SendMessageW(hWnd, nMessage, (WPARAM)canvas.Handle(), (LPARAM)dwPrintFlags);
    ::GdiFlush();
    return canvas.Release();
}

void PrintChildWindows(HWND hWnd, UINT nMessage, HDC hDC, DWORD dwPrintFlags, bool bRecursive)
{
    if (hWnd == NULL || hDC == NULL)
        return;
    const bool bNonClient = (dwPrintFlags & PRF_NONCLIENT) != 0;
    // Positions are taken in screen coordinates and only their differences are used, so the DC's
    // own starting origin does not matter.
    const POINT ptParent = ClientOrigin(hWnd);
    POINT ptWalkOld = {};
    if (bNonClient) {
        // The DC starts at the parent's window corner: move it to the client
        // area for the whole walk.
        RECT rcWindow = {};
        ::GetWindowRect(hWnd, &rcWindow);
        ::OffsetViewportOrgEx(hDC, ptParent.x - rcWindow.left, ptParent.y - rcWindow.top, &ptWalkOld);
    }
    // Bottom of the z-order first, so that children on top are printed on top.
    HWND hChild = ::GetWindow(hWnd, GW_CHILD);
    hChild = hChild != NULL ? ::GetWindow(hChild, GW_HWNDLAST) : NULL;
    for (; hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDPREV)) {
        // This tests the child's own style bit, not IsWindowVisible, so children still print when
        // an ancestor is hidden. A child without the bit is skipped together with its descendants.
        if ((::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        POINT ptChild = {};
        if (bNonClient) {
            RECT rcChild = {};
            ::GetWindowRect(hChild, &rcChild);
            ptChild.x = rcChild.left;
            ptChild.y = rcChild.top;
        } else {
            ptChild = ClientOrigin(hChild);
        }
        // With the parent's client area at (100, 200) and the child at (130, 250), the origin
        // moves by (30, 50). The recursive call expects the DC at the child's origin, which is
        // where this leaves it, and undoes its own shift before returning.
        POINT ptOld = {};
        ::OffsetViewportOrgEx(hDC, ptChild.x - ptParent.x, ptChild.y - ptParent.y, &ptOld);
        ::SendMessageW(hChild, nMessage, (WPARAM)hDC, (LPARAM)dwPrintFlags);
        if (bRecursive)
            PrintChildWindows(hChild, nMessage, hDC, dwPrintFlags, true);
        ::SetViewportOrgEx(hDC, ptOld.x, ptOld.y, NULL);
    }
    if (bNonClient)
        ::SetViewportOrgEx(hDC, ptWalkOld.x, ptWalkOld.y, NULL);
}

HBITMAP CaptureScreenRect(const RECT& rect, DWORD** ppPixels)
{
    // Cleared before the first check, so that every failing return leaves the caller a null
    // pointer.
    if (ppPixels != NULL)
        *ppPixels = NULL;
    const int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    if (cx <= 0 || cy <= 0)
        return NULL;
    DWORD* pPixels = NULL;
    BitmapCanvas canvas(cx, cy, &pPixels);
    HWND hDesktop = ::GetDesktopWindow();
    HDC hScreen = ::GetWindowDC(hDesktop);
    if (canvas.Handle() == NULL || hScreen == NULL) {
        if (hScreen != NULL)
            ::ReleaseDC(hDesktop, hScreen);
        return NULL;
    }
    ::BitBlt(canvas.Handle(), 0, 0, cx, cy, hScreen, rect.left, rect.top, SRCCOPY);
    ::ReleaseDC(hDesktop, hScreen);
    ::GdiFlush();
    HBITMAP hBitmap = canvas.Release();
    // Release hands over the bitmap without moving its memory, so the pointer stays good until the
    // caller deletes the bitmap.
    if (ppPixels != NULL && hBitmap != NULL)
        *ppPixels = pPixels;
    return hBitmap;
}
