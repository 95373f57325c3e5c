// Windows and drawing under the test display: a real window is created and
// text drawn into a memory DC is read back pixel by pixel.
#include <gtest/gtest.h>
#include <windows.h>

// Creates a top-level window and checks its title, then draws black text into a white 32-bit
// bitmap through a memory DC and counts the changed pixels straight from the bitmap's memory.
TEST(WindowsAndDrawing, CreatesWindowAndDrawsTextIntoMemoryDc)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"Quillmere", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
    wchar_t title[32] = {};
    GetWindowTextW(window, title, 32);
    EXPECT_STREQ(L"Quillmere", title);

    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 120;
    // A negative height makes the bitmap top-down, so row 0 comes first and pixel (x, y) is at x +
    // y * 120.
    info.bmiHeader.biHeight = -40;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, bitmap);
    HGDIOBJ old = SelectObject(memory, bitmap);

    RECT all = {0, 0, 120, 40};
    FillRect(memory, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetTextColor(memory, RGB(0, 0, 0));
    SetBkMode(memory, TRANSPARENT);
    TextOutW(memory, 4, 4, L"Sync", 4);
    // GDI may batch drawing calls, so they are flushed before the bits are read directly.
    GdiFlush();

    int dark = 0;
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < 120 * 40; ++i)
        if ((pixels[i] & 0xFFFFFF) != 0xFFFFFF) ++dark;
    EXPECT_GT(dark, 20) << "the text left no pixels";
    EXPECT_EQ(0xFFFFFFu, pixels[119 + 39 * 120] & 0xFFFFFF) << "drawing spilled outside the text";

    // A bitmap should not be deleted while selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    DestroyWindow(window);
}
