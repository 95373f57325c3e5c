// Drawing helpers: gradients, colour icons, monitors, printing windows into
// bitmaps, paint-message pumping, child clip exclusion, the
// themed header and text measuring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BindingsTestSupport.h"
#include "PlainColors.h"
#include "CanvasTestSupport.h"
#include "ExtGlyphRegion.h"
#include "ExtPaintMarks.h"
#include "GdiObjectCount.h"
#include "ExtChildClip.h"
#include "ExtColorIcons.h"
#include "ExtMonitorArea.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManager.h"
#include "ExtPaintMessages.h"
#include "ExtSystemColors.h"
#include "ExtTextMeasure.h"
#include "ExtThemedHeader.h"
#include "ExtWindowPrinting.h"

namespace {

using plaincolors::kWhite;

// ---- gradients ----------------------------------------------------------

struct GradientFillCall {
    // A copy of the vertices, because the pointer given to the fill function belongs to its caller
    // and need not outlive the call.
    std::vector<TRIVERTEX> vertices;
    ULONG nMode;
};
// Global because a plain WINAPI callback has no object to store its results in. SetUp empties it,
// and the first test also empties it before each call it counts.
std::vector<GradientFillCall> g_gradientCalls;

// Takes the place of GradientFill in the holder. It records the vertices and the mode, reports
// success and leaves the DC untouched, so a test can tell whether the caller drew anything besides
// this one call.
BOOL WINAPI CountingGradientFill(HDC, PTRIVERTEX pVertices, ULONG nVertices, PVOID, ULONG, ULONG nMode)
{
    g_gradientCalls.push_back({std::vector<TRIVERTEX>(pVertices, pVertices + nVertices), nMode});
    return TRUE;
}

// Swaps the holder's GradientFill and the screen depth for one test.
class GradientFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the test body can replace it. The tests also call through this copy to get
        // back to the real function.
        m_pfnSaved = g_PaintManagerHolder.m_pfnMsImgGradientFill;
        g_gradientCalls.clear();
    }
    // Runs even when an ASSERT has ended the test body early, so a replaced function pointer or a
    // test colour depth does not reach the next test.
    void TearDown() override
    {
        g_PaintManagerHolder.m_pfnMsImgGradientFill = m_pfnSaved;
        CExtSystemColors::ResetTestValues();
    }
    decltype(g_PaintManagerHolder.m_pfnMsImgGradientFill) m_pfnSaved;
};

// The expected colour of band n, counted from 0, as a weighted mean of each channel in integer
// arithmetic. Band 0 is exactly the start colour. The last band, n = bands - 1, stops one step
// short of the end colour: for kFrom to kTo in 10 bands, band 9 is RGB(180, 10, 70), not RGB(200,
// 0, 50).
COLORREF Band(COLORREF from, COLORREF to, int n, int bands)
{
    return RGB(((bands - n) * GetRValue(from) + n * GetRValue(to)) / bands,
               ((bands - n) * GetGValue(from) + n * GetGValue(to)) / bands,
               ((bands - n) * GetBValue(from) + n * GetBValue(to)) / bands);
}

// Red rises while green and blue fall, and the three ranges differ, so swapped channels or swapped
// ends give a different colour.
const COLORREF kFrom = RGB(0, 100, 250), kTo = RGB(200, 0, 50);

TEST_F(GradientFixture, OneGradientFillCallWhenBound)
{
    ASSERT_NE(nullptr, m_pfnSaved) << "msimg32's GradientFill is there under Wine";
    g_PaintManagerHolder.m_pfnMsImgGradientFill = CountingGradientFill;
    mfctest::Canvas canvas(20, 20);
    for (bool vertical : {false, true}) {
        g_gradientCalls.clear();
        // The rectangle has four different coordinates, so the vertex checks below would notice a
        // mix-up of x and y or of the two corners.
        FillGradientRect(canvas.Handle(), RECT{2, 3, 12, 13}, kFrom, kTo, vertical, 64);
        ASSERT_EQ(1u, g_gradientCalls.size()) << vertical;
        const GradientFillCall& call = g_gradientCalls[0];
        ASSERT_EQ(2u, call.vertices.size());
        EXPECT_EQ(vertical ? (ULONG)GRADIENT_FILL_RECT_V : (ULONG)GRADIENT_FILL_RECT_H, call.nMode);
        EXPECT_EQ(2, call.vertices[0].x);
        EXPECT_EQ(3, call.vertices[0].y);
        EXPECT_EQ(12, call.vertices[1].x);
        EXPECT_EQ(13, call.vertices[1].y);
        // The top-left vertex has the start colour, except for vertical
        // gradients, which start at the bottom.
        const COLORREF topLeft = vertical ? kTo : kFrom, bottomRight = vertical ? kFrom : kTo;
        // TRIVERTEX channels are 16 bits wide with the 8-bit value in the high byte: red 200 is
        // expected as 200 << 8 = 51200.
        EXPECT_EQ(GetRValue(topLeft) << 8, call.vertices[0].Red);
        EXPECT_EQ(GetGValue(topLeft) << 8, call.vertices[0].Green);
        EXPECT_EQ(GetBValue(topLeft) << 8, call.vertices[0].Blue);
        EXPECT_EQ(GetRValue(bottomRight) << 8, call.vertices[1].Red);
        EXPECT_EQ(GetBValue(bottomRight) << 8, call.vertices[1].Blue);
    }
    EXPECT_EQ(kWhite, canvas.Pixel(5, 5)); // the stand-in drew nothing

    // The real one: a vertical gradient runs from the bottom.
    g_PaintManagerHolder.m_pfnMsImgGradientFill = m_pfnSaved;
    FillGradientRect(canvas.Handle(), RECT{0, 0, 20, 20}, RGB(0, 0, 0), kWhite, true, 64);
    // Row 19 is the bottom one and must be almost black, row 0 almost white. The limits leave room
    // for GradientFill not hitting the end colours exactly on the outer rows.
    EXPECT_LT(GetRValue(canvas.Pixel(10, 19)), 20);
    EXPECT_GT(GetRValue(canvas.Pixel(10, 0)), 235);
}

TEST_F(GradientFixture, BandsWithoutGradientFill)
{
    // Without the function pointer FillGradientRect has to paint solid bands itself, which makes
    // every pixel predictable with Band().
    g_PaintManagerHolder.m_pfnMsImgGradientFill = NULL;
    struct Case {
        int depth;
        int bands;
    } cases[] = {{32, 10}, {8, 2}};
    // Both cases ask for 64 steps over 10 pixels. At 32 bits this gives one band per pixel. At 8
    // bits it gives two bands: x 0 to 4 in kFrom and x 5 to 9 in Band(kFrom, kTo, 1, 2) = RGB(100,
    // 50, 150).
    for (const Case& c : cases) {
        CExtSystemColors::SetTestScreenColorDepth(c.depth);
        mfctest::Canvas canvas(14, 14);
        FillGradientRect(canvas.Handle(), RECT{2, 1, 12, 4}, kFrom, kTo, false, 64);
        // Each band is 10 / bands pixels wide, in its colour, from the left.
        for (int x = 0; x < 10; x++)
            EXPECT_EQ(Band(kFrom, kTo, x * c.bands / 10, c.bands), canvas.Pixel(2 + x, 2)) << c.depth << " x " << x;
        // Right and bottom are exclusive, as usual for a RECT: the fill covers x 2 to 11 and y 1
        // to 3, so the pixels just outside on all four sides must still be white.
        EXPECT_EQ(kWhite, canvas.Pixel(1, 2));
        EXPECT_EQ(kWhite, canvas.Pixel(12, 2));
        EXPECT_EQ(kWhite, canvas.Pixel(5, 0));
        EXPECT_EQ(kWhite, canvas.Pixel(5, 4));

        // Ten rows again, 4 to 13, so the same band counts apply. Band 0 lies on row 13, which is
        // why the loop reads 13 - y.
        FillGradientRect(canvas.Handle(), RECT{1, 4, 3, 14}, kFrom, kTo, true, 64);
        // Vertical: from the bottom up.
        for (int y = 0; y < 10; y++)
            EXPECT_EQ(Band(kFrom, kTo, y * c.bands / 10, c.bands), canvas.Pixel(1, 13 - y)) << c.depth << " y " << y;
    }
    // Fewer steps than pixels: that many bands.
    CExtSystemColors::SetTestScreenColorDepth(32);
    mfctest::Canvas canvas(10, 1);
    // Here the step count is the limit: 5 bands over 10 pixels are 2 pixels each, so pixel x
    // belongs to band x / 2.
    FillGradientRect(canvas.Handle(), RECT{0, 0, 10, 1}, kFrom, kTo, false, 5);
    for (int x = 0; x < 10; x++)
        EXPECT_EQ(Band(kFrom, kTo, x / 2, 5), canvas.Pixel(x, 0)) << x;
    // Empty and reversed rectangles, and a very narrow one at 8 bits, are safe.
    CExtSystemColors::SetTestScreenColorDepth(8);
    // Left is greater than right here, so the width is negative. The call only has to return.
    FillGradientRect(canvas.Handle(), RECT{5, 0, 2, 1}, kFrom, kTo, false, 64);
    // Both ends have the same colour, so the expected pixel does not depend on how many bands fit
    // into 3 pixels. The check on the last column shows that the bands reach the right edge.
    FillGradientRect(canvas.Handle(), RECT{0, 0, 3, 1}, kTo, kTo, false, 64);
    EXPECT_EQ(kTo, canvas.Pixel(2, 0));
}

TEST_F(GradientFixture, OverTheBindingsPresentAndAbsent)
{
    for (bool present : {true, false}) {
        painttest::ScopedBindings bindings(present ? painttest::PresentBindings() : painttest::AbsentBindings());
        // This test does not set the pointer itself. It must be there exactly when the present
        // bindings are in force, which decides whether the real function or the bands are used
        // below.
        EXPECT_EQ(present, g_PaintManagerHolder.m_pfnMsImgGradientFill != NULL) << present;
        mfctest::Canvas canvas(10, 2);
        FillGradientRect(canvas.Handle(), RECT{0, 0, 10, 2}, kFrom, kTo, false, 64);
        const COLORREF first = canvas.Pixel(0, 1);
        // One pixel of this 10-pixel gradient changes red by 20 and blue by 20, so the limit of 40
        // lets the first pixel be off by one pixel's step in those two channels together.
        EXPECT_LE(abs(GetRValue(first) - GetRValue(kFrom)) + abs(GetBValue(first) - GetBValue(kFrom)), 40) << present;
        if (!present) { // one band per pixel
            for (int x = 0; x < 10; x++)
                EXPECT_EQ(Band(kFrom, kTo, x, 10), canvas.Pixel(x, 1)) << x;
        }
        // Either way the colours run from the left to the right.
        EXPECT_GT(GetRValue(canvas.Pixel(9, 1)), GetRValue(canvas.Pixel(5, 1))) << present;
        EXPECT_GT(GetRValue(canvas.Pixel(5, 1)), GetRValue(canvas.Pixel(0, 1))) << present;
    }
}

TEST_F(GradientFixture, TwoPartGradientsReadFromTheStart)
{
    // Forces the band path, so that the colours at the seam between the two parts can be compared
    // exactly.
    g_PaintManagerHolder.m_pfnMsImgGradientFill = NULL;
    const COLORREF c1 = RGB(250, 0, 0), c2 = RGB(0, 250, 0), c3 = RGB(0, 0, 250);
    mfctest::Canvas canvas(20, 20);
    // The split is given as a fraction: 1/2 of 20 pixels puts the seam at x = 10, where the second
    // part starts with pure c2. Column 19 is band 9 of 10 of that part, RGB(0, 25, 225), and not
    // quite c3.
    FillTwoPartGradientRect(canvas.Handle(), RECT{0, 0, 20, 2}, c1, c2, c3, false, 1, 2, 64);
    EXPECT_EQ(c1, canvas.Pixel(0, 0));
    EXPECT_EQ(c2, canvas.Pixel(10, 0));
    EXPECT_EQ(Band(c2, c3, 9, 10), canvas.Pixel(19, 0));
    // 3/10 of 10 rows gives rows 5 to 7 for the top part and 8 to 14 for the bottom part. Each
    // part is banded from its own bottom row upwards, so row 7 is pure c2 and row 14 pure c3,
    // while row 5 is two thirds of the way from c2 to c1: RGB(166, 83, 0).
    FillTwoPartGradientRect(canvas.Handle(), RECT{0, 5, 20, 15}, c1, c2, c3, true, 3, 10, 64);
    // Top part 3 pixels: c1 at the top down to c2, then c2 to c3 at the bottom.
    EXPECT_EQ(Band(c2, c1, 2, 3), canvas.Pixel(5, 5));
    EXPECT_EQ(c2, canvas.Pixel(5, 7));
    EXPECT_EQ(c3, canvas.Pixel(5, 14));
    EXPECT_EQ(Band(c3, c2, 6, 7), canvas.Pixel(5, 8));
}

// ---- colour icons -------------------------------------------------------

// The icon's colour and mask pictures as 16 x 16 colours.
struct IconPictures {
    // Both arrays are indexed [y][x], with row 0 at the top.
    COLORREF color[16][16];
    bool transparent[16][16];
};

// Reads both bitmaps of an icon through GetDIBits. GetIconInfo creates new bitmaps for the caller,
// so they are deleted here, while the icon itself stays with the caller.
IconPictures ReadIcon(HICON hIcon)
{
    IconPictures pictures = {};
    ICONINFO info = {};
    EXPECT_TRUE(::GetIconInfo(hIcon, &info));
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 16;
    // A negative height asks for top-down rows, so bits[0] is the top left pixel and i / 16 and i
    // % 16 are its row and column.
    bmi.bmiHeader.biHeight = -16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    DWORD bits[256];
    HDC hDC = ::GetDC(NULL);
    EXPECT_EQ(16, ::GetDIBits(hDC, info.hbmColor, 0, 16, bits, &bmi, DIB_RGB_COLORS));
    // A 32-bit DIB pixel holds blue in its lowest byte, a COLORREF holds red there, so the
    // channels are taken apart and put together again.
    for (int i = 0; i < 256; i++)
        pictures.color[i / 16][i % 16] = RGB((bits[i] >> 16) & 0xFF, (bits[i] >> 8) & 0xFF, bits[i] & 0xFF);
    bmi.bmiHeader.biHeight = -16;
    EXPECT_EQ(16, ::GetDIBits(hDC, info.hbmMask, 0, 16, bits, &bmi, DIB_RGB_COLORS));
    // The mask has one bit per pixel. Converted to 32 bits, a set bit becomes white, and a set
    // mask bit means that the screen shows through.
    for (int i = 0; i < 256; i++)
        pictures.transparent[i / 16][i % 16] = (bits[i] & 0xFFFFFF) != 0;
    ::ReleaseDC(NULL, hDC);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return pictures;
}

// Left and top are inclusive, right and bottom exclusive, as in a RECT.
bool Inside(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

TEST(ColorIcons, MasksAndColours)
{
    const COLORREF color = RGB(30, 160, 90);
    {
        HICON hIcon = CreateColorIcon(color);
        ASSERT_NE(nullptr, hIcon);
        const IconPictures p = ReadIcon(hIcon);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                // The plain colour icon is opaque and filled right up to its edges.
                EXPECT_FALSE(p.transparent[y][x]) << x << "," << y;
                EXPECT_EQ(color, p.color[y][x]) << x << "," << y;
            }
        ::DestroyIcon(hIcon);
    }
    {
        HICON hIcon = CreateColorFrameIcon(color);
        ASSERT_NE(nullptr, hIcon);
        const IconPictures p = ReadIcon(hIcon);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                // The outer box covers columns 1 to 14 and rows 2 to 13, the hole columns 3 to 12
                // and rows 4 to 11, which leaves a frame two pixels thick on every side.
                const bool frame = Inside(x, y, 1, 2, 15, 14) && !Inside(x, y, 3, 4, 13, 12);
                EXPECT_EQ(!frame, p.transparent[y][x]) << x << "," << y;
                // Transparent pixels must be black in the colour bitmap as well: the colour is
                // combined with the screen by XOR where the mask is set, so another value would
                // alter the background.
                EXPECT_EQ(frame ? color : RGB(0, 0, 0), p.color[y][x]) << x << "," << y;
            }
        ::DestroyIcon(hIcon);
    }
    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    for (bool letterA : {true, false}) {
        // The first function takes no letter, the second is given one. Both must keep to the same
        // layout, so they share the checks below.
        HICON hIcon = letterA ? CreateTextColorIcon(color, hFont) : CreateLetterColorIcon(color, hFont, L'W');
        ASSERT_NE(nullptr, hIcon);
        const IconPictures p = ReadIcon(hIcon);
        int letterPixels = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                // The bar is 12 pixels wide and 3 high, at the bottom of the icon. The letter may
                // use rows 0 to 11, so row 12 stays empty as a gap, and so do the corners beside
                // the bar.
                if (Inside(x, y, 2, 13, 14, 16)) { // the bar
                    EXPECT_FALSE(p.transparent[y][x]) << x << "," << y;
                    EXPECT_EQ(color, p.color[y][x]) << x << "," << y;
                } else if (!Inside(x, y, 0, 0, 16, 12)) {
                    EXPECT_TRUE(p.transparent[y][x]) << x << "," << y;
                } else if (!p.transparent[y][x]) { // the letter, in black
                    EXPECT_EQ(RGB(0, 0, 0), p.color[y][x]) << x << "," << y;
                    letterPixels++;
                }
            }
        // An icon without a letter would pass the loop above, since empty pixels are allowed
        // there. It would pass the centring check below too: left 16 and right -1 give abs(16 -
        // 16) = 0.
        EXPECT_GT(letterPixels, 8) << letterA;
        // The letter is centred: as many letter columns left of the middle as right.
        int left = 16, right = -1;
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 16; x++)
                if (!p.transparent[y][x]) {
                    left = x < left ? x : left;
                    right = x > right ? x : right;
                }
        // 15 - right is the number of free columns on the right. A letter in columns 4 to 12 has 4
        // free on the left and 3 on the right, a difference of 1, which is within the limit.
        EXPECT_LE(abs(left - (15 - right)), 2) << letterA;
        ::DestroyIcon(hIcon);
    }
}

// ---- monitors -----------------------------------------------------------

TEST(Monitors, AreasOfTheOneScreen)
{
    const MonitorArea desktop = MonitorArea::GetForDesktop();
    EXPECT_TRUE(desktop.m_bPrimary);
    RECT screen = {};
    ::GetWindowRect(::GetDesktopWindow(), &screen);
    // Holds because the test runs with a single screen, where the desktop window and the primary
    // monitor have the same rectangle.
    EXPECT_TRUE(::EqualRect(&screen, &desktop.m_rcMonitor));
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(::EqualRect(&work, &desktop.m_rcWorkArea));

    const MonitorArea byPoint = MonitorArea::GetForPoint(POINT{10, 10});
    EXPECT_TRUE(byPoint.m_bPrimary);
    EXPECT_TRUE(::PtInRect(&byPoint.m_rcMonitor, POINT{10, 10}));
    // Far off the screen: the nearest monitor.
    const MonitorArea byRect = MonitorArea::GetForRect(RECT{-5000, -5000, -4990, -4990});
    // With one screen every lookup must end at the same monitor, so the result for the point
    // serves as the reference for the other lookups.
    EXPECT_TRUE(::EqualRect(&byPoint.m_rcMonitor, &byRect.m_rcMonitor));
    EXPECT_TRUE(::EqualRect(&byPoint.m_rcWorkArea, &byRect.m_rcWorkArea));
    // A missing window still gives a usable monitor instead of empty rectangles.
    const MonitorArea none = MonitorArea::GetForWnd(NULL);
    EXPECT_TRUE(::EqualRect(&byPoint.m_rcMonitor, &none.m_rcMonitor));

    // The window is not shown. Its position alone is enough to find the monitor.
    HWND hWnd = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 30, 30, 50, 40, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    const MonitorArea byWindow = MonitorArea::GetForWindow(hWnd);
    EXPECT_TRUE(::EqualRect(&byPoint.m_rcMonitor, &byWindow.m_rcMonitor));
    ::DestroyWindow(hWnd);
}

// ---- windows painting themselves ---------------------------------------

const COLORREF kParentFrame = RGB(0, 160, 0), kParentClient = RGB(200, 0, 0), kChildColor = RGB(0, 0, 200);

// FillRect takes the brush as an argument, so the brush is not selected into the DC and can be
// deleted at once. The fill respects the DC's clip region, which the clip tests further down
// depend on.
void FillDC(HDC hDC, const RECT& rc, COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(hDC, &rc, brush);
    ::DeleteObject(brush);
}

// A parent that prints its frame, its client area and its children; a
// child that fills itself. WM_PAINT paints like WM_PRINTCLIENT and counts.
int g_paintCount = 0;

// Uses a different solid colour for each area, so that one pixel of a printed bitmap tells which
// window painted it and which part of the window it was.
LRESULT CALLBACK PainterProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The test parents are popups without an owner, for which GetParent returns NULL.
    const bool parent = ::GetParent(hWnd) == NULL;
    switch (msg) {
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        HDC hDC = (HDC)wParam;
        RECT rcWindow, rcClient;
        ::GetWindowRect(hWnd, &rcWindow);
        ::GetClientRect(hWnd, &rcClient);
        POINT origin = {0, 0};
        // With the frame included, the DC's origin is the corner of the window instead of the
        // client area. The client rectangle is therefore moved by the distance between the two
        // corners, which is (1, 1) for the one-pixel border. Without PRF_NONCLIENT the origin
        // stays at (0, 0).
        if (msg == WM_PRINT && (lParam & PRF_NONCLIENT) != 0) {
            RECT all = {0, 0, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top};
            FillDC(hDC, all, parent ? kParentFrame : kChildColor);
            ::ClientToScreen(hWnd, &origin);
            origin.x -= rcWindow.left;
            origin.y -= rcWindow.top;
        }
        ::OffsetRect(&rcClient, origin.x, origin.y);
        FillDC(hDC, rcClient, parent ? kParentClient : kChildColor);
        // Must come after the client area is filled, or the fill would cover the children. The
        // message and its flags are passed on, so each child comes back into this procedure with
        // its own handle.
        if (parent)
            PrintChildWindows(hWnd, msg, hDC, (DWORD)lParam, true);
        return 0;
    }
    case WM_PAINT: {
        g_paintCount++;
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region. Without it the system would keep producing
        // WM_PAINT for this window and a message loop would not run dry.
        HDC hDC = ::BeginPaint(hWnd, &ps);
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        FillDC(hDC, rc, parent ? kParentClient : kChildColor);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    // Reports the background as erased, so that DefWindowProc does no erasing of its own and the
    // colours come from the handlers above.
    case WM_ERASEBKGND:
        return 1;
    }
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

const wchar_t* PainterClass()
{
    // A class name can be registered once per process, while several tests create these windows.
    // The static initialiser runs on the first call only, and later calls reuse the result.
    static ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = PainterProc;
        wc.hInstance = ::GetModuleHandleW(NULL);
        wc.lpszClassName = L"QlmGlyphsPainter";
        wc.hCursor = ::LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
        return ::RegisterClassW(&wc);
    }();
    EXPECT_NE(0, atom);
    return L"QlmGlyphsPainter";
}

// A parent of 60 x 40 client pixels with a one-pixel border, and a visible
// child of 20 x 10 at (10, 10); a hidden child at (40, 20).
struct PaintingFamily {
    // Destroying the parent destroys both children, so the destructor needs only that one handle.
    HWND parent, child, hidden;
    // The extra style is for the parent. By default it is not shown, which is enough for printing;
    // the paint-message test passes WS_VISIBLE, because hidden windows get no WM_PAINT.
    PaintingFamily(DWORD extraStyle = 0)
    {
        RECT rc = {0, 0, 60, 40};
        ::AdjustWindowRectEx(&rc, WS_POPUP | WS_BORDER, FALSE, 0);
        // The sizes come from AdjustWindowRectEx: 60 x 40 client pixels with the border make a
        // window of 62 x 42.
        parent = ::CreateWindowExW(0, PainterClass(), L"", WS_POPUP | WS_BORDER | extraStyle, 100, 100,
                                   rc.right - rc.left, rc.bottom - rc.top, NULL, NULL, NULL, NULL);
        child = ::CreateWindowExW(0, PainterClass(), L"", WS_CHILD | WS_VISIBLE, 10, 10, 20, 10, parent, NULL, NULL,
                                  NULL);
        hidden = ::CreateWindowExW(0, PainterClass(), L"", WS_CHILD, 40, 20, 10, 10, parent, NULL, NULL, NULL);
    }
    ~PaintingFamily() { ::DestroyWindow(parent); }
};

TEST(WindowPrinting, WindowWithAPaintingChild)
{
    PaintingFamily family;
    ASSERT_NE(nullptr, family.child);
    // Client area only.
    HBITMAP hBitmap = PrintWindowToBitmap(family.parent, WM_PRINTCLIENT, PRF_CLIENT | PRF_CHILDREN);
    ASSERT_NE(nullptr, hBitmap);
    SIZE size;
    // BitmapPixel also reports the bitmap's size, which must be that of the client area here.
    EXPECT_EQ(kParentClient, mfctest::BitmapPixel(hBitmap, 0, 0, &size));
    EXPECT_EQ(60, size.cx);
    EXPECT_EQ(40, size.cy);
    // The child covers x 10 to 29 and y 10 to 19. The four checks take its first and last pixel
    // and the neighbours just past its right and bottom edges.
    EXPECT_EQ(kChildColor, mfctest::BitmapPixel(hBitmap, 10, 10));
    EXPECT_EQ(kChildColor, mfctest::BitmapPixel(hBitmap, 29, 19));
    EXPECT_EQ(kParentClient, mfctest::BitmapPixel(hBitmap, 30, 19));
    EXPECT_EQ(kParentClient, mfctest::BitmapPixel(hBitmap, 29, 20));
    EXPECT_EQ(kParentClient, mfctest::BitmapPixel(hBitmap, 45, 25)); // the hidden child is not printed
    ::DeleteObject(hBitmap);

    // The whole window: the frame, then everything one pixel further in.
    hBitmap = PrintWindowToBitmap(family.parent, WM_PRINT, PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN);
    ASSERT_NE(nullptr, hBitmap);
    EXPECT_EQ(kParentFrame, mfctest::BitmapPixel(hBitmap, 0, 0, &size));
    EXPECT_EQ(62, size.cx);
    EXPECT_EQ(42, size.cy);
    EXPECT_EQ(kParentClient, mfctest::BitmapPixel(hBitmap, 1, 1));
    EXPECT_EQ(kParentClient, mfctest::BitmapPixel(hBitmap, 10, 10));
    // Everything in the client area has moved by the border: the child now covers x 11 to 30 and y
    // 11 to 20, and (10, 10) belongs to the parent.
    EXPECT_EQ(kChildColor, mfctest::BitmapPixel(hBitmap, 11, 11));
    EXPECT_EQ(kChildColor, mfctest::BitmapPixel(hBitmap, 30, 20));
    EXPECT_EQ(kParentClient, mfctest::BitmapPixel(hBitmap, 31, 21));
    ::DeleteObject(hBitmap);
}

TEST(WindowPrinting, SourceBackgroundAndFailures)
{
    // A window that prints nothing keeps the background copied from the source.
    HWND hWnd = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 8, 6, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    mfctest::Canvas source(20, 20, RGB(1, 2, 3));
    ::SetPixel(source.Handle(), 5, 5, RGB(9, 9, 9));
    // As large as the 8 x 6 window, but away from the source's corner. The marked pixel (5, 5)
    // must arrive at (0, 0), and the bitmap's last pixel (7, 5) comes from (12, 10).
    const RECT rcSource = {5, 5, 13, 11};
    // WM_NULL makes the window draw nothing, so the bitmap shows just what was put there before
    // the message was sent.
    HBITMAP hBitmap = PrintWindowToBitmap(hWnd, WM_NULL, PRF_CLIENT, source.Handle(), &rcSource);
    ASSERT_NE(nullptr, hBitmap);
    EXPECT_EQ(RGB(9, 9, 9), mfctest::BitmapPixel(hBitmap, 0, 0));
    EXPECT_EQ(RGB(1, 2, 3), mfctest::BitmapPixel(hBitmap, 7, 5));
    ::DeleteObject(hBitmap);
    ::DestroyWindow(hWnd);
    // The handle was destroyed on the line before. A dead handle and NULL must both give no
    // bitmap.
    EXPECT_EQ(nullptr, PrintWindowToBitmap(hWnd, WM_PRINTCLIENT, PRF_CLIENT));
    EXPECT_EQ(nullptr, PrintWindowToBitmap(NULL, WM_PRINTCLIENT, PRF_CLIENT));
}

// ---- paint messages -----------------------------------------------------

TEST(PaintMessages, WaitingPaintsOfOneWindow)
{
    // The window is made last, so it is on top: Wine hands out the waiting
    // WM_PAINT of the topmost window first and none of another window
    // before it.
    PaintingFamily other(WS_VISIBLE);
    PaintingFamily family(WS_VISIBLE);
    ::UpdateWindow(family.parent);
    ::UpdateWindow(other.parent);
    MSG msg;
    // Empties the queue of everything that creating and showing the windows has caused, so that
    // the counts below start from known invalidations.
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    g_paintCount = 0;
    ::InvalidateRect(family.parent, NULL, FALSE);
    ::InvalidateRect(other.parent, NULL, FALSE);
    // With these flags nothing may be dispatched, although paints are waiting. They must also stay
    // pending, because the next call has to find both of them.
    EXPECT_EQ(0u, DispatchWindowPaintMessages(family.parent, true, true, false));
    EXPECT_EQ(0, g_paintCount);
    // The window and its child, which the parent's invalidation reaches
    // (the parent does not clip its children).
    EXPECT_EQ(2u, DispatchWindowPaintMessages(family.parent));
    EXPECT_EQ(2, g_paintCount);
    EXPECT_FALSE(::GetUpdateRect(family.child, NULL, FALSE));
    EXPECT_EQ(0u, DispatchWindowPaintMessages(family.parent));
    EXPECT_EQ(2, g_paintCount); // the other window still waits
    // The other window's paint is neither dispatched nor discarded: its update region is still
    // there.
    EXPECT_TRUE(::GetUpdateRect(other.parent, NULL, FALSE));
    EXPECT_EQ(0u, DispatchWindowPaintMessages(NULL));
    ::ValidateRect(other.parent, NULL);
}

// ---- clip exclusion -----------------------------------------------------

TEST(ChildClip, TransparentChildrenStayInTheClip)
{
    HWND parent = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 100, 40, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, parent);
    // The children stand 10 pixels apart and are 8 wide, so x + 4 and y 14 fall in the middle of
    // each one, with a gap of parent between neighbours.
    struct Child {
        const wchar_t* cls;
        DWORD style;
        int x;
        bool keptAsTransparent;
    } children[] = {
        {L"Static", 0, 0, true},
        {L"Edit", 0, 10, false},
        {L"Button", BS_PUSHBUTTON, 20, true},
        {L"Button", BS_AUTOCHECKBOX, 30, true},
        {L"Button", 0x0C /* split button */, 40, false},
        {L"Button", BS_OWNERDRAW, 50, false},
        {L"msctls_trackbar32", 0, 60, true},
        {L"ListBox", 0, 70, false},
    };
    for (const Child& c : children)
        ASSERT_NE(nullptr, ::CreateWindowExW(0, c.cls, L"", WS_CHILD | WS_VISIBLE | c.style, c.x, 10, 8, 8, parent,
                                             NULL, NULL, NULL))
            << c.x;
    // Hidden: never excluded.
    ::CreateWindowExW(0, L"Edit", L"", WS_CHILD, 80, 10, 8, 8, parent, NULL, NULL, NULL);

    const COLORREF fill = RGB(40, 50, 60);
    // IsTransparentChildWindow depends on this flag, so the test sets it for each part and puts
    // the old value back at the end.
    const bool savedFlag = g_PaintManagerHolder.m_bTaskBandColorsValid;
    g_PaintManagerHolder.m_bTaskBandColorsValid = false;
    {
        mfctest::Canvas canvas(100, 40);
        // A child for which the filter returns true stays in the clip. The others are cut out, so
        // the fill cannot reach them and their pixels remain the canvas's white.
        ExcludeChildWindowsFromClip(canvas.Handle(), parent, IsTransparentChildWindow);
        FillDC(canvas.Handle(), RECT{0, 0, 100, 40}, fill);
        for (const Child& c : children)
            EXPECT_EQ(c.keptAsTransparent, canvas.Pixel(c.x + 4, 14) == fill) << c.x;
        // The middle of the hidden edit control, followed by a spot of the parent without any
        // child.
        EXPECT_EQ(fill, canvas.Pixel(84, 14));
        EXPECT_EQ(fill, canvas.Pixel(5, 5));
        ::SelectClipRgn(canvas.Handle(), NULL);
    }
    {
        // Without a filter every visible child is excluded.
        mfctest::Canvas canvas(100, 40);
        ExcludeChildWindowsFromClip(canvas.Handle(), parent);
        FillDC(canvas.Handle(), RECT{0, 0, 100, 40}, fill);
        for (const Child& c : children)
            EXPECT_EQ(kWhite, canvas.Pixel(c.x + 4, 14)) << c.x;
        EXPECT_EQ(fill, canvas.Pixel(84, 14));
    }
    // With the theme's task-band colours known, self-painting buttons count
    // as transparent too.
    g_PaintManagerHolder.m_bTaskBandColorsValid = true;
    for (const Child& c : children) {
        // ChildWindowFromPoint returns the parent itself when no child is at the point, hence the
        // check on the next line.
        HWND hChild = ::ChildWindowFromPoint(parent, POINT{c.x + 4, 14});
        ASSERT_NE(parent, hChild);
        // With the flag set, the split button and the owner-drawn one change to transparent. The
        // edit and the list box keep their answer.
        const bool button = lstrcmpW(c.cls, L"Button") == 0;
        EXPECT_EQ(c.keptAsTransparent || button, IsTransparentChildWindow(hChild)) << c.x;
    }
    g_PaintManagerHolder.m_bTaskBandColorsValid = savedFlag;
    EXPECT_FALSE(IsTransparentChildWindow(NULL));
    ::DestroyWindow(parent);
}

// ---- text ---------------------------------------------------------------

TEST(TextMeasure, TabsAreExpanded)
{
    mfctest::Canvas canvas(10, 10);
    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ hOld = ::SelectObject(canvas.Handle(), hFont);
    // DT_CALCRECT makes DrawTextW compute the rectangle without drawing, which gives the reference
    // values from the system itself.
    auto drawText = [&](const wchar_t* text, UINT format) {
        RECT rc = {0, 0, 0, 0};
        ::DrawTextW(canvas.Handle(), text, -1, &rc, format | DT_CALCRECT);
        return rc;
    };
    const RECT expanded = drawText(L"a\tb", DT_SINGLELINE | DT_EXPANDTABS);
    const RECT plain = drawText(L"ab", DT_SINGLELINE);
    ::SelectObject(canvas.Handle(), (HGDIOBJ)::GetStockObject(SYSTEM_FONT));

    // The format leaves out DT_EXPANDTABS, and the DC holds the system font at this point. The
    // result can match only if the function adds tab expansion itself and measures with the font
    // it is given.
    const RECT measured = MeasureTextRect(canvas.Handle(), hFont, L"a\tb", DT_SINGLELINE);
    EXPECT_EQ(0, measured.left);
    EXPECT_EQ(0, measured.top);
    EXPECT_EQ(expanded.right - expanded.left, measured.right);
    EXPECT_EQ(expanded.bottom - expanded.top, measured.bottom);
    // Shows that the tab takes up room: the text is more than 10 pixels wider than the same
    // letters without it.
    EXPECT_GT(measured.right, plain.right - plain.left + 10);
    // The DC's font is back.
    EXPECT_EQ(::GetStockObject(SYSTEM_FONT), ::GetCurrentObject(canvas.Handle(), OBJ_FONT));

    // Two lines without a tab: the height of two lines, the width of the longer.
    ::SelectObject(canvas.Handle(), hFont);
    const RECT twoLines = drawText(L"ab\nabcd", 0);
    const RECT longer = drawText(L"abcd", DT_SINGLELINE);
    ::SelectObject(canvas.Handle(), (HGDIOBJ)::GetStockObject(SYSTEM_FONT));
    const RECT measuredLines = MeasureTextRect(canvas.Handle(), hFont, L"ab\nabcd", 0);
    EXPECT_EQ(twoLines.bottom - twoLines.top, measuredLines.bottom);
    EXPECT_EQ(longer.right - longer.left, measuredLines.right);
    // The width function must agree with the rectangle for a single line, and an empty text has no
    // width.
    EXPECT_EQ(longer.right - longer.left, MeasureTextWidth(canvas.Handle(), hFont, L"abcd"));
    EXPECT_EQ(0, MeasureTextWidth(canvas.Handle(), hFont, L""));
    ::SelectObject(canvas.Handle(), hOld);
}

// ---- themed header ------------------------------------------------------

TEST(ThemedHeader, DrawnOnlyWithThemedControls)
{
    const COLORREF back = RGB(1, 2, 3);
    HWND hWnd = ::CreateWindowExW(0, L"SysHeader32", L"", WS_POPUP, 0, 0, 60, 20, NULL, NULL, NULL, NULL);
    for (bool present : {true, false}) {
        painttest::ScopedBindings bindings(present ? painttest::PresentBindings() : painttest::AbsentBindings());
        // The window is optional: NULL must give the same answer as a real header control.
        for (HWND window : {hWnd, (HWND)NULL}) {
            mfctest::Canvas canvas(60, 20, back);
            EXPECT_EQ(present, PaintThemedHeaderBackground(canvas.Handle(), RECT{0, 0, 60, 20}, window, false, false,
                                                           false))
                << present;
            // When drawn, the header must replace more than half of the 1200 background pixels.
            // When the function returns false, at least half of them must be left.
            EXPECT_EQ(present, canvas.Count(back) < 60 * 20 / 2) << present;
            // The theme is not kept open after drawing.
            EXPECT_EQ(nullptr, g_PaintManagerHolder.m_UxTheme.GetCachedTheme());
        }
        // The pressed item looks different from the plain background.
        mfctest::Canvas plain(60, 20, back), pressed(60, 20, back);
        PaintThemedHeaderBackground(plain.Handle(), RECT{0, 0, 60, 20}, hWnd, false, false, false);
        PaintThemedHeaderBackground(pressed.Handle(), RECT{0, 0, 60, 20}, hWnd, true, false, true);
        int differences = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 60; x++)
                differences += plain.Pixel(x, y) != pressed.Pixel(x, y);
        EXPECT_EQ(present, differences > 0) << present;
    }
    ::DestroyWindow(hWnd);
}

// ---- nothing leaks ------------------------------------------------------

// One round of every helper that makes GDI objects.
void RunEveryHelper(HWND hWnd)
{
    mfctest::Canvas canvas(40, 40);
    // Saved and restored by hand, since this function is called from a plain TEST without the
    // gradient fixture's TearDown.
    const auto saved = g_PaintManagerHolder.m_pfnMsImgGradientFill;
    g_PaintManagerHolder.m_pfnMsImgGradientFill = NULL;
    CExtSystemColors::SetTestScreenColorDepth(8);
    // With no function pointer and a depth of 8 bits, these two calls go through the band path.
    // The single fill further down uses whatever the holder had before.
    FillGradientRect(canvas.Handle(), RECT{0, 0, 40, 10}, kFrom, kTo, false, 64);
    FillTwoPartGradientRect(canvas.Handle(), RECT{0, 10, 40, 20}, kFrom, kTo, kFrom, true, 1, 2, 64);
    CExtSystemColors::ResetTestValues();
    g_PaintManagerHolder.m_pfnMsImgGradientFill = saved;
    FillGradientRect(canvas.Handle(), RECT{0, 0, 40, 10}, kFrom, kTo, true, 64);
    DrawRadioDot(canvas.Handle(), 2, 2, kFrom);
    DrawSquareMark(canvas.Handle(), 12, 2, kFrom);
    // The icons belong to the caller, so each one is destroyed here. Otherwise the round itself
    // would raise the object count.
    for (HICON hIcon : {CreateColorIcon(kFrom), CreateColorFrameIcon(kFrom),
                        CreateTextColorIcon(kFrom, (HFONT)::GetStockObject(DEFAULT_GUI_FONT))}) {
        EXPECT_NE(nullptr, hIcon);
        ::DestroyIcon(hIcon);
    }
    CRgn region;
    CreateRegionFromGlyph(ExtItemGlyph(EXT_ITEM_GLYPH_ARROW_DOWN), region);
    // The same region object is filled a second time, so a handle left behind by replacing the
    // first region would show up in the count.
    CreateRegionFromGlyph(ExtItemGlyph(EXT_ITEM_GLYPH_ITEM), region);
    const RECT rcSource = {0, 0, 5, 5};
    ::DeleteObject(
        PrintWindowToBitmap(hWnd, WM_PRINT, PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN, canvas.Handle(), &rcSource));
    ::DeleteObject(CaptureScreenRect(RECT{0, 0, 8, 8}));
    // Done after the drawing helpers, because it shrinks the clip region of the canvas that they
    // paint on.
    ExcludeChildWindowsFromClip(canvas.Handle(), hWnd, IsTransparentChildWindow);
    MeasureTextRect(canvas.Handle(), (HFONT)::GetStockObject(DEFAULT_GUI_FONT), L"a\tb", 0);
    PaintThemedHeaderBackground(canvas.Handle(), RECT{0, 0, 40, 10}, hWnd, true, true, false);
}

TEST(HelpersLeakNothing, HundredsOfRuns)
{
    PaintingFamily family;
    RunEveryHelper(family.parent); // warm-up: Wine makes objects of its own once
    const int objects = qlmtest::CountGdiObjects();
    // A counter that does not work and returns 0 would make the comparison at the end pass as 0 ==
    // 0.
    ASSERT_GT(objects, 0);
    // Losing a single object per round would raise the count by 300, so even the smallest steady
    // leak breaks the exact comparison below.
    for (int i = 0; i < 300; i++)
        RunEveryHelper(family.parent);
    EXPECT_EQ(objects, qlmtest::CountGdiObjects());
}

} // namespace
