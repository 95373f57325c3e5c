// Nothing the paint manager makes is left behind: installs, system changes
// and many runs of every helper that creates GDI objects leave the process's
// GDI object count where a warm-up round left it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BindingsTestSupport.h"
#include "CanvasTestSupport.h"
#include "ExtChildClip.h"
#include "ExtColorIcons.h"
#include "ExtGlyphRegion.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManager.h"
#include "ExtPaintMarks.h"
#include "ExtStatusControlBar.h"
#include "ExtTextMeasure.h"
#include "ExtThemedHeader.h"
#include "ExtWindowPrinting.h"
#include "FrameTestSupport.h"
#include "GdiObjectCount.h"

namespace {

using qlmtest::CountGdiObjects;

// Runs the work once to warm up (the first memory DC, font and theme make
// objects of the system's that stay), counts, runs it n times and returns
// how many objects are left over.
int ObjectsLeftAfter(int nRuns, const std::function<void()>& work)
{
    work();
    const int before = CountGdiObjects();
    for (int i = 0; i < nRuns; ++i)
        work();
    return CountGdiObjects() - before;
}

TEST(NothingLeaks, TheCounterWorksHere)
{
    ASSERT_GT(CountGdiObjects(), 0);
}

TEST(NothingLeaks, InstallingTwoHundredManagers)
{
    const int left = ObjectsLeftAfter(200, [] {
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CExtPaintManagerXP));
    });
    EXPECT_EQ(left, 0);
    // The default skin is installed again for the tests after this one.
    EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
}

TEST(NothingLeaks, TwoHundredSettingChangesThroughTheResponder)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame();
    ASSERT_NE(pFrame, nullptr);
    CExtStatusControlBar statusBar;
    ASSERT_TRUE(statusBar.Create(pFrame));
    ASSERT_TRUE(g_PaintManagerHolder.IsSystemChangeResponder(&statusBar));
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    HGDIOBJ hFirstFont = pPM->FontAt(3).GetSafeHandle();

    const int left = ObjectsLeftAfter(200, [&statusBar] {
        statusBar.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, (LPARAM)L"WindowMetrics");
    });
    EXPECT_EQ(left, 0);
    // The changes did arrive: the fonts were made again.
    EXPECT_EQ(g_PaintManagerHolder.GetPaintManager(), pPM);
    EXPECT_NE(pPM->FontAt(3).GetSafeHandle(), hFirstFont);
    pFrame->DestroyWindow();
}

TEST(NothingLeaks, EverySystemChangeOfTheManager)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    const int left = ObjectsLeftAfter(50, [pPM] {
        pPM->OnSysColorChange(NULL);
        pPM->OnSettingChange(NULL, 0, NULL);
        pPM->OnDisplayChange(NULL, 32, CPoint(1280, 800));
        pPM->OnThemeChanged(NULL, 0, 0);
        pPM->InitSegoeFonts();
    });
    EXPECT_EQ(left, 0);
}

TEST(NothingLeaks, FontQueries)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    const int left = ObjectsLeftAfter(300, [pPM] {
        pPM->MeasureMenuFontHeights(true);
        pPM->GetMenuFontHeight(false);
        ::DeleteObject(pPM->GetMenuFont());
        ::DeleteObject(pPM->GetSmallCaptionFont());
        ::DeleteObject(CExtPaintManager::CreateSystemFont(true, false));
    });
    EXPECT_EQ(left, 0);
}

// A helper that makes GDI objects, run a few hundred times.
struct Helper {
    const char* name;
    std::function<void(CDC& dc)> run;
};

// Runs each helper on one canvas and reports those that leave objects.
void ExpectNoHelperLeaks(const std::vector<Helper>& helpers, int nRuns = 300)
{
    mfctest::Canvas canvas(120, 80);
    for (const Helper& helper : helpers) {
        const int left = ObjectsLeftAfter(nRuns, [&] { helper.run(canvas.DC()); });
        EXPECT_EQ(left, 0) << helper.name;
    }
}

// A window with a static and an edit child, to print, clip and theme.
struct WindowWithChildren {
    CFrameWnd* pFrame = mfctest::NewTestFrame(120, 80, WS_POPUP | WS_VISIBLE);
    HWND hStatic = NULL;
    HWND hEdit = NULL;
    WindowWithChildren()
    {
        hStatic = ::CreateWindowExW(0, L"STATIC", L"text", WS_CHILD | WS_VISIBLE, 2, 2, 40, 16, pFrame->GetSafeHwnd(),
                                    NULL, NULL, NULL);
        hEdit = ::CreateWindowExW(0, L"EDIT", L"edit", WS_CHILD | WS_VISIBLE, 2, 30, 60, 20, pFrame->GetSafeHwnd(),
                                  NULL, NULL, NULL);
    }
    ~WindowWithChildren() { pFrame->DestroyWindow(); }
    HWND Hwnd() const { return pFrame->GetSafeHwnd(); }
};

std::vector<Helper> DrawingHelpers(const WindowWithChildren& window)
{
    const RECT rect = {4, 4, 100, 60};
    const HWND hWnd = window.Hwnd();
    return {
        {"FillGradientRect", [rect](CDC& dc) {
             FillGradientRect(dc, rect, RGB(255, 0, 0), RGB(0, 0, 255), false, 64);
             FillGradientRect(dc, rect, RGB(255, 0, 0), RGB(0, 0, 255), true, 16);
         }},
        {"FillTwoPartGradientRect", [rect](CDC& dc) {
             FillTwoPartGradientRect(dc, rect, RGB(1, 2, 3), RGB(200, 100, 50), RGB(9, 9, 9), true, 1, 3, 32);
         }},
        {"colour icons", [](CDC&) {
             HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
             for (HICON hIcon : {CreateColorIcon(RGB(1, 2, 3)), CreateColorFrameIcon(RGB(1, 2, 3)),
                                 CreateLetterColorIcon(RGB(1, 2, 3), hFont, L'B'),
                                 CreateTextColorIcon(RGB(1, 2, 3), hFont)})
                 ::DestroyIcon(hIcon);
         }},
        {"CreateRegionFromGlyph", [](CDC&) {
             CRgn region;
             GlyphPixelExtent inside, outside;
             CreateRegionFromGlyph(ExtItemGlyph(EXT_ITEM_GLYPH_ARROW_DOWN), region, IsTransparentGlyphPixel, NULL,
                                   &inside, &outside);
         }},
        {"marks, dotted and side lines, shaded ellipse", [rect](CDC& dc) {
             DrawCheckMarkPixels(dc, 2, 2, RGB(0, 0, 0));
             DrawRadioDot(dc, 12, 2, RGB(0, 0, 0));
             DrawSquareMark(dc, 22, 2, RGB(0, 0, 0));
             DrawDottedHLine(dc, 3, 90, 20, RGB(0, 0, 0));
             DrawDottedVLine(dc, 30, 3, 70, RGB(0, 0, 0));
             RECT inner = {10, 10, 50, 50};
             FillRectWithSideLine(dc, rect, inner, sideLineLeft, false, RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3));
             DrawShadedEllipse(dc, POINT{60, 40}, 20, 15, RGB(255, 255, 255), RGB(0, 0, 0));
         }},
        {"MeasureTextRect and MeasureTextWidth", [](CDC& dc) {
             HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
             MeasureTextRect(dc, hFont, L"tab\there", DT_SINGLELINE | DT_EXPANDTABS);
             MeasureTextWidth(dc, hFont, L"width");
         }},
        {"PrintWindowToBitmap", [hWnd](CDC& dc) {
             RECT source = {0, 0, 20, 20};
             ::DeleteObject(PrintWindowToBitmap(hWnd, WM_PRINT, PRF_CLIENT | PRF_CHILDREN | PRF_NONCLIENT));
             ::DeleteObject(PrintWindowToBitmap(hWnd, WM_PRINTCLIENT, PRF_CLIENT, dc, &source));
         }},
        {"PrintChildWindows", [hWnd](CDC& dc) { PrintChildWindows(hWnd, WM_PRINT, dc, PRF_CLIENT, true); }},
        {"CaptureScreenRect", [](CDC&) {
             RECT screen = {0, 0, 32, 32};
             DWORD* pPixels = nullptr;
             ::DeleteObject(CaptureScreenRect(screen, &pPixels));
         }},
        {"ExcludeChildWindowsFromClip", [hWnd](CDC&) {
             HDC hDC = ::GetDC(hWnd);
             ExcludeChildWindowsFromClip(hDC, hWnd, IsTransparentChildWindow);
             ExcludeChildWindowsFromClip(hDC, hWnd);
             ::ReleaseDC(hWnd, hDC);
         }},
        {"PaintThemedHeaderBackground", [hWnd, rect](CDC& dc) {
             PaintThemedHeaderBackground(dc, rect, hWnd, false, false, false);
             PaintThemedHeaderBackground(dc, rect, hWnd, true, true, false);
         }},
    };
}

TEST(NothingLeaks, DrawingHelpersWithTheBindingsPresentAndAbsent)
{
    WindowWithChildren window;
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "bindings present" : "bindings absent");
        painttest::ScopedBindings bindings(present ? painttest::PresentBindings() : painttest::AbsentBindings());
        ExpectNoHelperLeaks(DrawingHelpers(window));
    }
}

TEST(NothingLeaks, ColourTableBrushesAndGlyphSlots)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    const RECT rect = {4, 4, 100, 60};
    ExpectNoHelperLeaks({
        {"InitBlendBrushes", [pPM](CDC&) { pPM->InitBlendBrushes(); }},
        {"InitTranslatedColors", [pPM](CDC&) { pPM->InitTranslatedColors(); }},
        {"CreateHalftoneBitmap", [](CDC&) {
             ::DeleteObject(CExtPaintManager::CreateHalftoneBitmap(RGB(1, 2, 3), RGB(4, 5, 6), 1, 1, 0, 0, -1));
         }},
        {"GetBrush and GetColor", [pPM](CDC&) {
             pPM->GetBrush(1000);
             pPM->GetColor(2005);
         }},
        {"PaintGlyphCentered and PaintGlyphPixels", [pPM, rect](CDC& dc) {
             COLORREF colors[16];
             for (int c = 0; c < 16; ++c)
                 colors[c] = RGB(c * 16, 255 - c * 16, c * 8);
             for (int i = 0; i < EXT_ITEM_GLYPH_COUNT; ++i) {
                 pPM->PaintGlyphCentered(dc, rect, ExtItemGlyph(i), colors);
                 pPM->PaintGlyphPixels(dc, POINT{2, 2}, ExtItemGlyph(i), colors);
             }
         }},
    });
}

}  // namespace
