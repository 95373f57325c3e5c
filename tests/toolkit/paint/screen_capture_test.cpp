// Test runs alone: it reads the shared screen, which other tests' windows may cover.
// Screen capture: the pixels a shown window put on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtWindowPrinting.h"

namespace {

// COLORREF keeps red in the low byte, so these two colours swap places if red and blue are mixed
// up.
const COLORREF kCaptureParent = RGB(200, 0, 0), kCaptureChild = RGB(0, 0, 200);

LRESULT CALLBACK FillingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Nonzero reports the background as erased; WM_PAINT fills the whole client area itself.
    if (msg == WM_ERASEBKGND)
        return 1;
    if (msg != WM_PAINT)
        return ::DefWindowProcW(hWnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(hWnd, &ps);
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    // The popup has no owner, so GetParent gives NULL for it and one procedure can serve both
    // windows.
    HBRUSH brush = ::CreateSolidBrush(::GetParent(hWnd) == NULL ? kCaptureParent : kCaptureChild);
    ::FillRect(hDC, &rc, brush);
    ::DeleteObject(brush);
    ::EndPaint(hWnd, &ps);
    return 0;
}

const wchar_t* FillingClass()
{
    // The static runs the registration once; registering the same class name again would fail and
    // return 0.
    static ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = FillingProc;
        wc.hInstance = ::GetModuleHandleW(NULL);
        wc.lpszClassName = L"QlmCaptureFiller";
        return ::RegisterClassW(&wc);
    }();
    EXPECT_NE(0, atom);
    return L"QlmCaptureFiller";
}

TEST(ScreenCapture, EmptyRectanglesGiveNothing)
{
    // A non-null start value proves that the call resets the pointer.
    DWORD* pixels = (DWORD*)1;
    EXPECT_EQ(nullptr, CaptureScreenRect(RECT{10, 10, 10, 20}, &pixels));
    EXPECT_EQ(nullptr, pixels);
    EXPECT_EQ(nullptr, CaptureScreenRect(RECT{10, 10, 5, 20}, NULL));
}

TEST(ScreenCapture, PixelsOfAShownWindow)
{
    // A parent of 60 x 40 pixels with a child of 20 x 10 at (10, 10).
    HWND parent = ::CreateWindowExW(WS_EX_TOPMOST, FillingClass(), L"", WS_POPUP | WS_VISIBLE, 100, 100, 60, 40,
                                    NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, parent);
    HWND child = ::CreateWindowExW(0, FillingClass(), L"", WS_CHILD | WS_VISIBLE, 10, 10, 20, 10, parent, NULL, NULL,
                                   NULL);
    ::RedrawWindow(parent, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::GdiFlush();
    RECT rcChild;
    ::GetWindowRect(child, &rcChild);
    // A 10 x 10 square around the child's top left corner: indexes 0 to 4 lie on the parent, and
    // (5, 5) is the child's first pixel.
    RECT rc = {rcChild.left - 5, rcChild.top - 5, rcChild.left + 5, rcChild.top + 5};
    DWORD* pixels = NULL;
    HBITMAP hBitmap = CaptureScreenRect(rc, &pixels);
    ASSERT_NE(nullptr, hBitmap);
    ASSERT_NE(nullptr, pixels);
    SIZE size;
    EXPECT_EQ(kCaptureParent, mfctest::BitmapPixel(hBitmap, 0, 0, &size));
    EXPECT_EQ(10, size.cx);
    EXPECT_EQ(10, size.cy);
    EXPECT_EQ(kCaptureChild, mfctest::BitmapPixel(hBitmap, 5, 5));
    // Index 55 is row 5, column 5 counted from the top; in a bottom-up buffer it would be image
    // row 4, which is parent.
    EXPECT_EQ((DWORD)kCaptureChild >> 16, pixels[5 * 10 + 5] & 0xFF);  // blue in the low byte
    ::DeleteObject(hBitmap);
    ::DestroyWindow(parent);
}

}  // namespace
