// The helpers that the window and control tests stand on: the USER object
// counter, pixels read from a window's DC and from printed canvases, and the
// test skin's fixed answers.
#include <gtest/gtest.h>

#include "ControlsTestSkin.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

using namespace controlstest;

namespace {

// The three channels differ, so a reader that swapped red and blue would give RGB(230, 120, 10)
// and fail the comparisons.
const COLORREF kFill = RGB(10, 120, 230);

// Fills the whole client rectangle of the window into whichever DC the caller has, which lets
// painting and printing share it. The brush is deleted again, so repeated paints do not add GDI
// objects.
void FillClient(HWND hWnd, HDC hDC)
{
    HBRUSH brush = ::CreateSolidBrush(kFill);
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    ::FillRect(hDC, &rc, brush);
    ::DeleteObject(brush);
}

// A popup that fills its client area with one colour, on the screen and
// when printed.
LRESULT CALLBACK FillWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage) {
    case WM_ERASEBKGND:
        // Nonzero tells the system that the background is dealt with; WM_PAINT covers the whole
        // client area anyway.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint also validate the update region. Without them the system would
        // keep sending WM_PAINT.
        FillClient(hWnd, ::BeginPaint(hWnd, &ps));
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        // When printing, the DC comes in wParam and belongs to the sender, so there is no
        // BeginPaint and nothing to release.
        FillClient(hWnd, (HDC)wParam);
        return 0;
    default:
        return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
    }
}

// Registers the class on each call and ignores the result: later calls fail because the name is
// already taken, and the window is then created from the first registration. A popup without
// border or caption has a client area of exactly cx by cy.
HWND CreateFillWindow(int x, int y, int cx, int cy)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &FillWndProc;
    wc.hInstance = ::GetModuleHandleW(NULL);
    wc.lpszClassName = L"QlmFillWindow";
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, x, y, cx,
                             cy, NULL, NULL, wc.hInstance, NULL);
}

TEST(UserObjectCounter, CountsTheWindowsMenusAndIconsOfThisProcess)
{
    // A window that stays: the thread's first window brings helper windows
    // and shared icons with it, which would otherwise come and go.
    HWND hWndHost = CreateFillWindow(0, 0, 5, 5);
    ::DestroyWindow(CreateFillWindow(0, 0, 10, 10));
    const qlmtest::UserObjectCounts before = qlmtest::CountUserObjects();
    EXPECT_GT(before.nWindows, 0);

    HWND hWnd = CreateFillWindow(0, 0, 10, 10);
    HMENU hMenu = ::CreatePopupMenu();
    // One bit per pixel makes 4 bytes for a row of 32, times 32 rows. All ones in the AND mask and
    // zeros in the XOR mask give a fully transparent icon.
    BYTE andMask[32 * 4], xorMask[32 * 4];
    memset(andMask, 0xFF, sizeof andMask);
    memset(xorMask, 0, sizeof xorMask);
    HICON hIcon = ::CreateIcon(::GetModuleHandleW(NULL), 32, 32, 1, 1, andMask, xorMask);
    ASSERT_NE((HICON)NULL, hIcon);

    const qlmtest::UserObjectCounts during = qlmtest::CountUserObjects();
    EXPECT_EQ(before.nWindows + 1, during.nWindows);
    EXPECT_EQ(before.nMenus + 1, during.nMenus);
    EXPECT_EQ(before.nIcons + 1, during.nIcons);
    // One window, one menu and one icon were added, so the total must rise by exactly 3.
    EXPECT_EQ(before.Total() + 3, during.Total());

    ::DestroyWindow(hWnd);
    ::DestroyMenu(hMenu);
    ::DestroyIcon(hIcon);
    // The host window was already counted in the first reading, so it has to live until after this
    // comparison.
    EXPECT_EQ(before, qlmtest::CountUserObjects());
    ::DestroyWindow(hWndHost);
}

TEST(UserObjectCounter, EnumeratedWindowsAreTheWindowsEveryHandleIndexFinds)
{
    HWND hWndHost = CreateFillWindow(0, 0, 5, 5);
    HWND hWndChild = ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 2, 2, hWndHost, NULL, NULL, NULL);
    ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 1, 1, hWndChild, NULL, NULL, NULL);
    // A message-only window is not among the top-level windows that EnumWindows reports, so a
    // count resting on that alone would miss it.
    HWND hWndMessage = ::CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    HWND hWndHidden = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    const int nWalked = qlmtest::CountProcessWindowsByHandleWalk();
    // The five are the host, its child, the grandchild, the message-only window and the hidden
    // popup. It is a lower bound because the process may own other windows.
    EXPECT_GE(nWalked, 5);
    EXPECT_EQ(nWalked, qlmtest::CountProcessWindows());
    ::DestroyWindow(hWndHidden);
    ::DestroyWindow(hWndMessage);
    ::DestroyWindow(hWndHost);
    // Destroying the host took the child and grandchild with it; the two ways of counting must
    // agree again after the removals.
    EXPECT_EQ(qlmtest::CountProcessWindowsByHandleWalk(), qlmtest::CountProcessWindows());
}

TEST(UserObjectCounter, LeavesNoGdiObjectBehind)
{
    const int nGdi = qlmtest::CountGdiObjects();
    // The result is dropped on purpose: only what the counting itself does to the number of GDI
    // objects matters here.
    qlmtest::CountUserObjects();
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
}

TEST(WindowPixelReading, ReadsThePaintedClientFromTheScreenAndFromPrintedCanvases)
{
    HWND hWnd = CreateFillWindow(40, 40, 30, 20);
    ASSERT_NE((HWND)NULL, hWnd);
    UpdateNow(hWnd);

    WindowPixels screen(hWnd);
    EXPECT_EQ(kFill, screen.Pixel(0, 0));
    // The last pixel of a 30 by 20 client area, so together with (0, 0) opposite corners are
    // checked.
    EXPECT_EQ(kFill, screen.Pixel(29, 19));
    EXPECT_EQ(kFill, ScreenPixel(hWnd, 15, 10));

    std::unique_ptr<mfctest::Canvas> client = PrintClientCanvas(hWnd);
    EXPECT_EQ(kFill, client->Pixel(3, 3));
    ::DestroyWindow(hWnd);
}

TEST(WindowPixelReading, WritesAScreenAreaAsAPicture)
{
    HWND hWnd = CreateFillWindow(40, 40, 30, 20);
    UpdateNow(hWnd);
    EXPECT_TRUE(WriteWindowPicture(L"test-support.png", hWnd));
    ::DestroyWindow(hWnd);
    // The folder and file name must match where WriteWindowPicture puts its output. Only the
    // file's existence is checked, not its content, and it is deleted afterwards.
    const std::wstring path = qlmtest::PicturePath(L"controls", L"test-support.png");
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path.c_str()));
    ::DeleteFileW(path.c_str());
}

TEST(PumpUntil, AnswersTheConditionWhenTheTimeIsUp)
{
    int n = 0;
    // The condition is false twice and true on the third call, so it has to be asked repeatedly.
    // The second case never comes true and must end by its limit of 30.
    EXPECT_TRUE(PumpUntil([&] { return ++n >= 3; }));
    EXPECT_FALSE(PumpUntil([] { return false; }, 30));
}

TEST(ControlsTestSkin, AnswersWhatTheXpSkinLeavesOff)
{
    ScopedTestSkin skin;
    CExtPaintManager* pm = g_PaintManagerHolder.GetPaintManager();
    // The skin installed must be the very object held by the scope, otherwise the answers below
    // would come from another paint manager.
    ASSERT_EQ(&*skin, pm);
    EXPECT_TRUE(pm->NcFrameIsSupported(NULL));
    EXPECT_TRUE(pm->IsInheritedBackgroundOn());
    EXPECT_EQ(CControlsTestSkin::kCaption, pm->NcFrameGetCaptionMetric(true, NULL));
    RECT rcBorders, rcInsets;
    pm->GetNcFrameBorderRects(rcBorders, rcInsets, NULL);
    EXPECT_EQ(CRect(4, 4, 4, 4), CRect(rcBorders));
    // These rectangles hold the widths of the four sides, not positions. The top inset of 28 is
    // the border of 4 plus a caption of 24.
    EXPECT_EQ(CRect(4, 28, 4, 4), CRect(rcInsets));

    const CExtAnimationParameters* pParameters = pm->GetAnimationParameters(0, NULL, NULL);
    ASSERT_NE(nullptr, pParameters);
    EXPECT_EQ(5, pParameters->AnimationClient_StepCountGet());
    EXPECT_EQ(40, pParameters->AnimationClient_TimerElapseGet());

    CExtZoomScrollBar zoom;
    CExtScrollBar plain;
    int values[6] = {};
    // The same call is refused for a plain scroll bar and answered for a zoom bar, so the type of
    // the bar decides. The first and the last of the six values are then compared.
    EXPECT_FALSE(pm->GetZoomScrollBarMetrics(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5],
                                             &plain));
    EXPECT_TRUE(pm->GetZoomScrollBarMetrics(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5],
                                            &zoom));
    EXPECT_EQ(CControlsTestSkin::kZoomHorzBarHeight, values[0]);
    EXPECT_EQ(CControlsTestSkin::kZoomMinVertThumb, values[5]);
}

TEST(ControlsTestSkin, LaysOutTheCaptionAndRegionOfAWindow)
{
    ScopedTestSkin skin;
    HWND hWnd = CreateFillWindow(0, 0, 200, 100);
    // FromHandle does not take ownership, so the window is destroyed through its handle at the
    // end.
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    RECT rcIcon, rcText, rcHelp, rcMin, rcMax, rcClose;
    skin->GetNcFrameButtonRects(NULL, L"", 0, rcIcon, rcText, rcHelp, rcMin, rcMax, rcClose, pWnd, NULL);
    // In a window 200 wide, the close button ends at 194, which is 2 inside the right border of 4.
    // Each button is 20 wide with a gap of 2, so the left edges step by 22: 174, 152, 130.
    EXPECT_EQ(CRect(174, 7, 194, 25), CRect(rcClose));
    EXPECT_EQ(CRect(152, 7, 172, 25), CRect(rcMax));
    EXPECT_EQ(CRect(130, 7, 150, 25), CRect(rcMin));
    EXPECT_TRUE(::IsRectEmpty(&rcHelp));
    // The right border is the last 4 columns, and its rows 4 to 96 leave the corners out. The
    // caption area below spans the width between the side borders.
    EXPECT_EQ(CRect(196, 4, 200, 96), CRect(skin->GetNcFrameHitAreaRect(HTRIGHT, false, true, false, NULL, pWnd, NULL)));
    EXPECT_EQ(CRect(4, 4, 196, 28), CRect(skin->GetNcFrameHitAreaRect(HTCAPTION, false, true, false, NULL, pWnd, NULL)));

    // The top corners are cut and the bottom left one is square: (0, 0) and (199, 2) lie outside,
    // while (3, 0) and (0, 99) lie inside. The caller deletes the region.
    HRGN hRgn = skin->NcFrameGetRegion(CRect(0, 0, 200, 100), pWnd);
    EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
    EXPECT_FALSE(::PtInRegion(hRgn, 199, 2));
    EXPECT_TRUE(::PtInRegion(hRgn, 3, 0));
    EXPECT_TRUE(::PtInRegion(hRgn, 0, 99));
    ::DeleteObject(hRgn);
    ::DestroyWindow(hWnd);
}

} // namespace
