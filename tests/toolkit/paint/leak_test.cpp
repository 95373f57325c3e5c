// Nothing the paint manager makes is left behind: installs, system changes
// and many runs of every helper that creates GDI objects leave the process's
// GDI object count where a warm-up round left it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BarPaintTestSupport.h"
#include "BindingsTestSupport.h"
#include "ButtonPaintTestSupport.h"
#include "CanvasTestSupport.h"
#include "ExtBarButton.h"
#include "ExtChildClip.h"
#include "ExtCmdIcon.h"
#include "ExtColorIcons.h"
#include "ExtCustomize.h"
#include "ExtGlyphRegion.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManager.h"
#include "ExtPaintMarks.h"
#include "ExtPopupMenuWnd.h"
#include "ExtScrollBar.h"
#include "ExtStatusControlBar.h"
#include "ExtTabWnd.h"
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
    // The work therefore runs nRuns + 1 times, and only objects made after the warm-up can show in
    // the result. With nRuns at 200, work that keeps one object per run returns 200, while a font
    // cached once in the warm-up adds nothing.
    work();
    // The count covers the whole process, so whatever a caller built beforehand (canvas, icons,
    // windows) is already in this number and has to stay alive until the second count.
    const int before = CountGdiObjects();
    for (int i = 0; i < nRuns; ++i)
        work();
    // The difference can be negative when the runs free more than they make. Callers compare with
    // exactly 0, so freeing an object that belongs to someone else fails a test as well.
    return CountGdiObjects() - before;
}

TEST(NothingLeaks, TheCounterWorksHere)
{
    // A counter that answered 0 each time would make the differences in the other tests 0 too, and
    // they would pass without having measured anything. A process running these tests owns at
    // least some GDI objects.
    ASSERT_GT(CountGdiObjects(), 0);
}

TEST(NothingLeaks, InstallingTwoHundredManagers)
{
    // With the warm-up, 201 managers go through the holder. The test deletes none of them, so a
    // count of 0 requires each replaced manager to give back its fonts, brushes and bitmaps.
    const int left = ObjectsLeftAfter(200, [] {
        // ASSERT_TRUE leaves just the lambda when it fails, which is allowed because the lambda
        // returns void. The failure is recorded and the remaining runs still go on.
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
    // This is a precondition of the loop below: the settings message is sent to the status bar, so
    // the bar has to be the window that hands system changes on to the manager.
    ASSERT_TRUE(g_PaintManagerHolder.IsSystemChangeResponder(&statusBar));
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    // Only the handle's value is kept, for the comparison at the end. By then the font behind it
    // may have been deleted, so it must not be selected or queried through this variable.
    HGDIOBJ hFirstFont = pPM->FontAt(3).GetSafeHandle();

    const int left = ObjectsLeftAfter(200, [&statusBar] {
        // SendMessage returns after the window has handled the message, so the work of each change
        // is finished before the next run and before the count. A posted message would still be
        // waiting in the queue.
        statusBar.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, (LPARAM)L"WindowMetrics");
    });
    EXPECT_EQ(left, 0);
    // The changes did arrive: the fonts were made again.
    EXPECT_EQ(g_PaintManagerHolder.GetPaintManager(), pPM);
    // A count of 0 would also come out if the messages had been ignored, so this check gives the
    // count its meaning. It reads pPM directly because the line above expects the same manager to
    // be still installed.
    EXPECT_NE(pPM->FontAt(3).GetSafeHandle(), hFirstFont);
    // The frame goes while statusBar is still in scope, so the bar's window is destroyed before
    // its C++ object is.
    pFrame->DestroyWindow();
}

TEST(NothingLeaks, EverySystemChangeOfTheManager)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    // One run makes five calls that may each rebuild resources, so 50 runs are 250 calls after the
    // warm-up. The count is taken over the whole group: a failure says that something was left,
    // and the calls have to be separated to find out which one left it.
    const int left = ObjectsLeftAfter(50, [pPM] {
        // The handlers are called directly with NULL for the window, so this test needs neither a
        // frame nor a responder. It covers the manager's side alone, while the test above covers
        // the way there through a window.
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
    // The three font calls return handles that belong to the caller, so each is deleted in the run
    // that asked for it. The two height calls hand out nothing to delete, and a screen DC or font
    // they use for measuring has to be given back inside the call.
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
    // Printed with a failing count. One loop runs the whole list, so the line of the failure alone
    // would not tell which helper left the objects.
    const char* name;
    // The canvas DC is passed in on each run. Helpers that build icons, regions or bitmaps without
    // drawing simply leave the parameter unnamed.
    std::function<void(CDC& dc)> run;
};

// Runs each helper on one canvas and reports those that leave objects.
void ExpectNoHelperLeaks(const std::vector<Helper>& helpers, int nRuns = 300)
{
    // The canvas is made before the first count and outlives the last one, so its own DC and
    // bitmap do not enter the differences. The helpers share it, which means that an object left
    // selected in this DC is still there when the next helper starts.
    mfctest::Canvas canvas(120, 80);
    for (const Helper& helper : helpers) {
        // Each helper gets a warm-up of its own, since one may load a theme or font that the
        // previous helper did not need. With one shared warm-up, such a lasting object would be
        // put down to the wrong helper.
        const int left = ObjectsLeftAfter(nRuns, [&] { helper.run(canvas.DC()); });
        // EXPECT rather than ASSERT keeps the loop going, so one test run lists all the helpers
        // that leave something behind.
        EXPECT_EQ(left, 0) << helper.name;
    }
}

// A window with a static and an edit child, to print, clip and theme.
struct WindowWithChildren {
    // This initializer runs before the constructor's body, so the frame already exists when the
    // children below are created with it as their parent.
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
    // Destroying the frame destroys its child windows too, so the static and the edit need no
    // calls of their own. Lambdas that captured the window's handle must not run after this point.
    ~WindowWithChildren() { pFrame->DestroyWindow(); }
    HWND Hwnd() const { return pFrame->GetSafeHwnd(); }
};

// The lambdas returned here outlive this function, so they capture the rectangle and the window
// handle by value. The handle is not owned: the WindowWithChildren object has to live as long as
// the vector is used.
std::vector<Helper> DrawingHelpers(const WindowWithChildren& window)
{
    const RECT rect = {4, 4, 100, 60};
    const HWND hWnd = window.Hwnd();
    return {
        {"FillGradientRect", [rect](CDC& dc) {
             // The two calls differ in direction and in the last argument, so both orientations of
             // the gradient are drawn in each run.
             FillGradientRect(dc, rect, RGB(255, 0, 0), RGB(0, 0, 255), false, 64);
             FillGradientRect(dc, rect, RGB(255, 0, 0), RGB(0, 0, 255), true, 16);
         }},
        {"FillTwoPartGradientRect", [rect](CDC& dc) {
             FillTwoPartGradientRect(dc, rect, RGB(1, 2, 3), RGB(200, 100, 50), RGB(9, 9, 9), true, 1, 3, 32);
         }},
        {"colour icons", [](CDC&) {
             // A stock font belongs to the system and is not deleted, here or in the text
             // measuring below. Using it also keeps a font of the test's own out of the run.
             HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
             // The list builds all four icons before the loop body starts, then each is destroyed
             // in turn. An icon carries bitmaps of its own, and the caller is the one who has to
             // free them.
             for (HICON hIcon : {CreateColorIcon(RGB(1, 2, 3)), CreateColorFrameIcon(RGB(1, 2, 3)),
                                 CreateLetterColorIcon(RGB(1, 2, 3), hFont, L'B'),
                                 CreateTextColorIcon(RGB(1, 2, 3), hFont)})
                 ::DestroyIcon(hIcon);
         }},
        {"CreateRegionFromGlyph", [](CDC&) {
             // The CRgn is local to the run, so its destructor deletes the region that was put
             // into it. Anything still counted afterwards was made inside CreateRegionFromGlyph.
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
             // The text holds a tab and the flags ask for tab expansion, so the measuring goes
             // through the tab handling too.
             MeasureTextRect(dc, hFont, L"tab\there", DT_SINGLELINE | DT_EXPANDTABS);
             MeasureTextWidth(dc, hFont, L"width");
         }},
        {"PrintWindowToBitmap", [hWnd](CDC& dc) {
             // The first call below names no DC and no part of the window, the second gives both,
             // so the optional arguments are covered with and without values. Each call returns a
             // bitmap that the run deletes.
             RECT source = {0, 0, 20, 20};
             ::DeleteObject(PrintWindowToBitmap(hWnd, WM_PRINT, PRF_CLIENT | PRF_CHILDREN | PRF_NONCLIENT));
             ::DeleteObject(PrintWindowToBitmap(hWnd, WM_PRINTCLIENT, PRF_CLIENT, dc, &source));
         }},
        {"PrintChildWindows", [hWnd](CDC& dc) { PrintChildWindows(hWnd, WM_PRINT, dc, PRF_CLIENT, true); }},
        {"CaptureScreenRect", [](CDC&) {
             RECT screen = {0, 0, 32, 32};
             // An output that this run does not read. Only the returned bitmap is deleted, and the
             // pixels get no separate release.
             DWORD* pPixels = nullptr;
             ::DeleteObject(CaptureScreenRect(screen, &pPixels));
         }},
        {"ExcludeChildWindowsFromClip", [hWnd](CDC&) {
             // The clip is changed on the window's own DC and not on the canvas, where a narrowed
             // clip would stay for the helpers that follow. The DC has to be released in the same
             // run, to the same window, or it would add up over the runs.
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
        // The override lasts for one pass of the loop and ends before the next pass sets its own.
        // The helper list is run inside that scope, so warm-up and counted runs see the same
        // bindings.
        painttest::ScopedBindings bindings(present ? painttest::PresentBindings() : painttest::AbsentBindings());
        ExpectNoHelperLeaks(DrawingHelpers(window));
    }
}

// A manager of its own, ready to paint, so that the installed one is left
// as it was.
std::unique_ptr<CExtPaintManager> ReadyManager(bool bXp)
{
    // The caller owns this manager and it is not handed to g_PaintManagerHolder. That is why the
    // three init steps are called by hand here: painting needs the fonts, colours and brushes they
    // set up.
    std::unique_ptr<CExtPaintManager> pm(bXp ? new CExtPaintManagerXP : new CExtPaintManager);
    pm->InitFontsAndSysColors();
    pm->InitTranslatedColors();
    pm->InitBlendBrushes();
    return pm;
}

const char* LookName(bool bXp) { return bXp ? "XP look" : "classic look"; }

// Helpers that paint every glyph or rebuild whole tables are run fewer
// times, so that the test stays quick on a loaded machine.
const int kRunsOfSlowHelpers = 60;

TEST(NothingLeaks, ColourTableBrushesAndGlyphSlots)
{
    for (bool bXp : {false, true}) {
        SCOPED_TRACE(LookName(bXp));
        std::unique_ptr<CExtPaintManager> pm = ReadyManager(bXp);
        // The lambdas take this plain pointer because std::function needs copyable callables and a
        // unique_ptr cannot be copied. The manager stays owned by pm, which outlives the helper
        // list within this pass.
        CExtPaintManager* pPM = pm.get();
        const RECT rect = {4, 4, 100, 60};
        ExpectNoHelperLeaks({
            {"InitBlendBrushes", [pPM](CDC&) { pPM->InitBlendBrushes(); }},
            {"InitTranslatedColors", [pPM](CDC&) { pPM->InitTranslatedColors(); }},
            {"CreateHalftoneBitmap", [](CDC&) {
                 ::DeleteObject(CExtPaintManager::CreateHalftoneBitmap(RGB(1, 2, 3), RGB(4, 5, 6), 1, 1, 0, 0, -1));
             }},
            {"GetBrush and GetColor", [pPM](CDC&) {
                 // The result is not deleted, unlike the fonts of GetMenuFont: the run leaves the
                 // brush to the manager. A new brush made on each call would therefore show up in
                 // the count.
                 pPM->GetBrush(1000);
                 pPM->GetColor(2005);
             }},
            {"PaintGlyphCentered and PaintGlyphPixels", [pPM, rect](CDC& dc) {
                 // Sixteen different colours, one for each palette entry. Entry 0 is RGB(0, 255,
                 // 0) and entry 15 is RGB(240, 15, 120), and the factor of 16 keeps red and green
                 // within 0 to 255.
                 COLORREF colors[16];
                 for (int c = 0; c < 16; ++c)
                     colors[c] = RGB(c * 16, 255 - c * 16, c * 8);
                 // One run paints the whole glyph table twice, centred and at a fixed point. This
                 // is why the helper uses the smaller number of runs.
                 for (int i = 0; i < EXT_ITEM_GLYPH_COUNT; ++i) {
                     pPM->PaintGlyphCentered(dc, rect, ExtItemGlyph(i), colors);
                     pPM->PaintGlyphPixels(dc, POINT{2, 2}, ExtItemGlyph(i), colors);
                 }
             }},
        },
                            kRunsOfSlowHelpers);
    }
}

CExtBitmap FilledImage(COLORREF color, int cx, int cy)
{
    CExtBitmap image;
    image.CreateFilled(color, CSize(cx, cy));
    return image;
}


// The drawing helpers of the core that every control kind below uses:
// texts, captions, panels, grips, state boxes, backgrounds, screen tips and
// disabled icons.
std::vector<Helper> CorePaintingOperations(CExtPaintManager* pPM, CWnd* pWnd, CExtCmdIcon* pIcon,
                                      CExtCustomizeCmdScreenTip* pTip)
{
    // The lambdas copy the rectangles and the pointers but not what the pointers refer to.
    // Manager, window, icon and tip belong to the caller and have to outlive the returned list.
    const RECT rect = {4, 4, 110, 60};
    const RECT small = {4, 4, 40, 24};
    return {
        {"item texts and captions", [=](CDC& dc) {
             pPM->PaintItemText(dc, rect, L"Item text");
             pPM->PaintBoldItemText(dc, rect, L"Bold item", true, false, true, false);
             pPM->PaintBoldCaption(dc, rect, L"Caption");
             pPM->PaintBoldCaptionText(dc, rect, L"Caption text");
             pPM->PaintItemHeader(dc, rect, L"Header", 0, 0, true, true);
             pPM->PaintItemIconAndText(dc, rect, L"Icon and text", pIcon, true, false, true, false, true);
             pPM->PaintItemGlyph(dc, small);
         }},
        {"panels, grips, frames and state boxes", [=](CDC& dc) {
             pPM->PaintItemPanel(dc, rect, true);
             pPM->PaintItemGrip(dc, rect, 2);
             pPM->PaintDotGrip(dc, rect, RGB(0, 0, 0), RGB(255, 255, 255), 3, 9);
             pPM->PaintFrameRect(dc, rect);
             pPM->PaintWindowColorRect(dc, small);
             // The two flags are set opposite to each other, so the box is drawn once with just
             // the first and once with just the second of them.
             for (bool bHover : {false, true})
                 pPM->PaintFramedStateBox(dc, rect, L"State", pIcon, true, bHover, !bHover, true);
             pPM->PaintDoubleFrame(dc, rect);
         }},
        {"backgrounds", [=](CDC& dc) {
             pPM->PaintDefaultBackground(false, dc, rect);
             pPM->PaintWindowBackground(true, dc, pWnd);
             pPM->PaintClientAreaBackground(dc, pWnd);
         }},
        {"screen tips", [=](CDC& dc) {
             // The measured size is dropped and the tip is painted into the fixed rectangle.
             // Measuring is here for the objects it makes, not to lay out the paint that follows.
             CSize size;
             pPM->MeasureScreenTip(size, dc, *pTip);
             pPM->PaintScreenTip(dc, rect, *pTip);
         }},
        {"MakeDisabledIcon", [=](CDC&) { pPM->MakeDisabledIcon(pIcon); }},
    };
}

TEST(NothingLeaks, CorePaintingOfBothLooks)
{
    WindowWithChildren window;
    CExtCmdIcon icon;
    // The normal image is the one picture the icon is given, so it is what MakeDisabledIcon has to
    // work from. The icon is filled before the counts start, and its own bitmap does not enter
    // them.
    icon.m_bmpNormal = FilledImage(RGB(10, 200, 30), 16, 16);
    CExtCustomizeCmdScreenTip tip;
    // The tip gets a text and an image for both its main and its secondary part, so that measuring
    // and painting meet each of them. The images are of different sizes, 8 by 8 and 6 by 6.
    tip.SetMainCaption(L"Caption");
    tip.SetMainText(L"A screen tip's text");
    tip.SetSecondaryText(L"Footer");
    tip.SetMainImage(FilledImage(RGB(1, 2, 3), 8, 8));
    tip.SetSecondaryImage(FilledImage(RGB(4, 5, 6), 6, 6));
    for (bool bXp : {false, true}) {
        SCOPED_TRACE(LookName(bXp));
        std::unique_ptr<CExtPaintManager> pm = ReadyManager(bXp);
        ExpectNoHelperLeaks(CorePaintingOperations(pm.get(), window.pFrame, &icon, &tip), kRunsOfSlowHelpers);
    }
}

// ---------------------------------------------------------------- every control kind in every state

// Paints one control kind once in each of its states and returns how many
// paints that took.
typedef std::function<int(CDC& dc)> EveryStatePainter;

// How often each control kind is painted after its warm-up round.
const int kPaintsPerKind = 500;

// A warm-up round (the first theme handle, font or memory DC makes objects
// that stay), then rounds until the kind has been painted kPaintsPerKind
// times; returns the objects left over.
int ObjectsLeftAfterPaintingEveryState(CDC& dc, const EveryStatePainter& paintEveryState)
{
    // The paints of this round are not added to nPainted, so the full number of paints is still to
    // come after it.
    paintEveryState(dc);
    const int before = CountGdiObjects();
    // Only whole rounds are run, so the total may pass kPaintsPerKind: a round of 192 paints runs
    // three times, for 576. The painter has to return a number above 0, because with 0 this loop
    // would not end.
    for (int nPainted = 0; nPainted < kPaintsPerKind;)
        nPainted += paintEveryState(dc);
    return CountGdiObjects() - before;
}

// Lets one loop counter stand for a set of flags. A loop from 0 to 2^n - 1 meets each combination
// of n flags exactly once; the state 5, for example, has bits 0 and 2 set and bit 1 clear.
bool Bit(int nState, int nBit) { return (nState & (1 << nBit)) != 0; }

// A Tahoma font of 12 pixels, turned by the given escapement.
bool MakeFont(CFont& font, int nEscapement)
{
    LOGFONT lf = {};
    // A negative height asks GDI for a character height of 12 rather than a cell height, which
    // would include the internal leading.
    lf.lfHeight = -12;
    // Escapement and orientation are in tenths of a degree, so 2700 is 270 degrees. Both get the
    // same value, which GDI expects in its compatible graphics mode.
    lf.lfEscapement = lf.lfOrientation = nEscapement;
    wcscpy(lf.lfFaceName, L"Tahoma");
    return font.CreateFontIndirect(&lf) != FALSE;
}

CExtCmdIcon SolidLeakIcon(COLORREF color)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal = FilledImage(color, 16, 16);
    return icon;
}

// Both looks, with the visual-styles bindings present and forced absent.
class PaintingLeaks : public buttontest::ModeTest {
protected:
    int LeftAfter(const EveryStatePainter& paintEveryState)
    {
        return ObjectsLeftAfterPaintingEveryState(m_canvas.DC(), paintEveryState);
    }
    // As large as the largest rectangle the tests paint, the tab strip's 200 by 140. The fixture
    // builds canvas and icon before the test body runs, so their objects are already there at the
    // first count.
    mfctest::Canvas m_canvas{200, 140};
    CExtCmdIcon m_icon = SolidLeakIcon(RGB(10, 200, 30));
};
// Each TEST_P below runs once for each mode, and pm() gives it the manager to paint with. A
// control kind that leaks in one look or without the bindings fails under that mode's name.
INSTANTIATE_TEST_SUITE_P(Modes, PaintingLeaks, testing::ValuesIn(buttontest::kAllModes), buttontest::ModeName);

TEST_P(PaintingLeaks, PushButtons)
{
    // A given font without escapement: vertical buttons make a turned copy.
    CFont font;
    // The layout table stores the raw handle of this font, so the CFont has to stay in scope until
    // the painting is over.
    ASSERT_TRUE(MakeFont(font, 0));
    struct Layout {
        bool bHorizontal, bFlat, bDropDown, bSeparated, bRightToLeft, bTinted;
        CExtCmdIcon* pIcon;
        UINT nSysCmd;
        HFONT hFont;
        int nFocusMode;
    };
    // The rows combine the options by hand, because trying all combinations on top of the 128
    // states would multiply the paints. The third row has no icon but a system command, the fourth
    // is vertical with the given font, and the fifth is vertical with no font given.
    const Layout layouts[] = {
        {true, false, false, false, false, false, &m_icon, 0, NULL, 0},
        {true, true, true, false, false, true, &m_icon, 0, NULL, 1},
        {true, true, true, true, true, false, NULL, SC_CLOSE, NULL, 0},
        {false, false, true, false, false, false, &m_icon, 0, (HFONT)font.GetSafeHandle(), 0},
        {false, true, false, false, false, true, NULL, 0, NULL, 1},
    };
    // Five layouts in 128 states make 640 paints a round. That is above kPaintsPerKind, so a
    // single counted round follows the warm-up.
    EXPECT_EQ(LeftAfter([&](CDC& dc) {
                  int nPaints = 0;
                  for (const Layout& l : layouts) {
                      const CRect rc = l.bHorizontal ? CRect(4, 4, 90, 30) : CRect(4, 4, 30, 110);
                      // Hovered, pressed, enabled, focused, default,
                      // indeterminate, drop-down part pressed.
                      for (int nState = 0; nState < 128; ++nState) {
                          // The bits are not passed in rising order: bit 5, the indeterminate
                          // state, comes between bits 1 and 2. State 36, which is bits 5 and 2, is
                          // thus an enabled, indeterminate button that is neither hovered nor
                          // pressed.
                          CExtPaintManager::PushButtonPaintData data(
                              NULL, l.bHorizontal, rc, L"Pu&sh", l.pIcon, l.bFlat, Bit(nState, 0), Bit(nState, 1),
                              Bit(nState, 5), Bit(nState, 2), true, Bit(nState, 3), Bit(nState, 4), 9, l.hFont,
                              l.bDropDown, l.nSysCmd, false);
                          // These fields are not among the constructor's arguments and are set
                          // afterwards. The tint is assigned for tinted layouts only; the others
                          // keep what the constructor put there.
                          data.m_bDropDownPressed = Bit(nState, 6);
                          data.m_bSeparatedDropDown = l.bSeparated;
                          data.m_bForceRightToLeft = l.bRightToLeft;
                          data.m_nFocusMode = l.nFocusMode;
                          if (l.bTinted)
                              data.m_clrIconTint = RGB(90, 90, 200);
                          pm().PaintPushButton(dc, data);
                          ++nPaints;
                      }
                  }
                  return nPaints;
              }),
              0);
}

TEST_P(PaintingLeaks, CheckBoxesAndRadios)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    EXPECT_EQ(LeftAfter([&](CDC& dc) {
                  int nPaints = 0;
                  // Twelve glyph states; glyph at the left or right, one
                  // line or word break, with and without text.
                  for (int nState = 0; nState < 12; ++nState)
                      for (int nVariant = 0; nVariant < 8; ++nVariant) {
                          // Twelve states fall into four groups of three: 0 to 2, 3 to 5, 6 to 8
                          // and 9 to 11. Group 2 sets the first of the three flags passed below,
                          // group 1 the second, and group 3 clears the third. State 7 gives 7 / 3
                          // = 2, so it sets the first flag.
                          const int nLook = nState / 3;
                          CExtPaintManager::CheckRadioPaintData data(
                              &host, nState, Bit(nVariant, 0), Bit(nVariant, 1), CRect(4, 4, 120, 40),
                              Bit(nVariant, 2) ? L"" : L"Ch&eck box", nLook == 2, nLook == 1, nLook != 3, true,
                              Bit(nVariant, 1) ? 16 : 8, NULL, false);
                          pm().PaintCheckBox(dc, data);
                          pm().PaintRadioButton(dc, data);
                          // Check box and radio button are painted from the same data and count as
                          // two. A round is 12 * 8 * 2 = 192 paints, so three counted rounds are
                          // needed to reach 500.
                          nPaints += 2;
                      }
                  return nPaints;
              }),
              0);
    host.DestroyWindow();
}

// A menu with its own right-to-left answer, track flags and items.
class CLeakMenu : public CExtPopupMenuWnd {
public:
    // The answers are fixed when the object is made, so the painter can ask the menu for its
    // direction, flags and items although these tests create no window for it.
    CLeakMenu(bool bRightToLeft, DWORD dwTrackFlags) : m_bRightToLeft(bRightToLeft), m_dwTrackFlags(dwTrackFlags) {}
    bool IsRightToLeft() const override { return m_bRightToLeft; }
    DWORD GetTrackFlags() const override { return m_dwTrackFlags; }
    int ItemGetCount() const override { return 3; }
    ItemPaintInfo GetItem(int) const override
    {
        ItemPaintInfo info;
        // The same 24 that the tests pass as the icon area's width to the item and separator
        // paints, so menu and paint data agree. The index is ignored and all items look alike.
        info.m_nIconAreaWidth = 24;
        return info;
    }

private:
    bool m_bRightToLeft;
    DWORD m_dwTrackFlags;
};

TEST_P(PaintingLeaks, MenuItems)
{
    CLeakMenu menu(false, 0), menuRightToLeft(true, 0);
    EXPECT_EQ(LeftAfter([&](CDC& dc) {
                  int nPaints = 0;
                  // Sub-menu with a Marlett arrow; split sub-menu with a
                  // glyph arrow and an extended text; toggle box with an
                  // in-place field; right to left with an in-place list.
                  for (int nVariant = 0; nVariant < 4; ++nVariant)
                      // Selected, checked, radio, indeterminate, enabled,
                      // rarely used, with icon.
                      for (int nState = 0; nState < 128; ++nState) {
                          const CRect rc(0, 0, 180, 24);
                          // Bits 1 and 2 are each passed twice, and some bits also drive the
                          // fields set below. Sharing them keeps a round at 4 * 128 = 512 paints,
                          // where each further independent flag would double it.
                          CExtPaintManager::PAINTMENUITEMDATA data(
                              nVariant == 3 ? &menuRightToLeft : &menu, rc, rc, 24, L"&Item", L"Ctrl+I",
                              Bit(nState, 6) ? &m_icon : NULL, nVariant != 2, Bit(nState, 0), Bit(nState, 1),
                              Bit(nState, 2), Bit(nState, 3), Bit(nState, 4), Bit(nState, 5), Bit(nState, 1),
                              Bit(nState, 2), 100);
                          data.m_bGlyphArrow = nVariant == 1;
                          // Split items occur in the two sub-menu variants only. Variant 1 in
                          // state 12, which is bits 2 and 3, is split, has a glyph arrow and an
                          // extended text, is drawn without background and gets the icon tint.
                          data.m_bSplitPopup = nVariant < 2 && Bit(nState, 3);
                          data.m_bPopupOpen = Bit(nState, 1);
                          data.m_bNoBackground = nVariant == 1 && Bit(nState, 2);
                          if (nVariant == 1)
                              data.m_pszExtendedText = L"Second line";
                          if (nVariant == 2) {
                              data.m_bHasToggle = true;
                              data.m_bToggleChecked = Bit(nState, 2);
                          }
                          // The field's rectangle, 70 to 150 across, lies inside the 180 by 24
                          // item. Variants 0 and 1 leave the in-place members as the constructor
                          // set them.
                          if (nVariant >= 2) {
                              data.m_rcInPlace = CRect(70, 3, 150, 21);
                              data.m_strInPlaceText = L"Field";
                          }
                          if (Bit(nState, 3))
                              data.m_clrIconTint = RGB(90, 90, 200);
                          // Asking for two bits at once gives an own text colour to a quarter of
                          // the states, 32 in each variant.
                          if (Bit(nState, 5) && Bit(nState, 0))
                              data.m_clrText = RGB(120, 0, 0);
                          pm().PaintMenuItem(dc, data);
                          ++nPaints;
                      }
                  return nPaints;
              }),
              0);
}

TEST_P(PaintingLeaks, MenuFramesAndAccessories)
{
    // Plain; resizable with a gripper; resizable in one direction; a
    // ribbon file menu with its bottom band; right to left.
    CLeakMenu menus[] = {{false, 0},
                         {false, 0x4000000},
                         {false, 0x4000000 | 0x8000000},
                         {false, 0x100000 | 0x200000},
                         {true, 0}};
    EXPECT_EQ(LeftAfter([&](CDC& dc) {
                  int nPaints = 0;
                  // The inner rectangle is the frame's moved in by 3 on each side, so the attached
                  // frame has a border of even width to paint.
                  const CRect rc(4, 4, 150, 30), rcFrame(2, 2, 190, 130), rcInner(5, 5, 187, 127);
                  for (CLeakMenu& menu : menus)
                      // Hovered, pressed, rarely used or vertical, no
                      // background or no fill.
                      for (int nState = 0; nState < 16; ++nState) {
                          // Bits 0 and 1 mean the same in each call, but bits 2 and 3 are read
                          // differently: rarely used and no background for a separator, for
                          // example, while the scroll button takes bit 2 alone.
                          const bool bHover = Bit(nState, 0), bPressed = Bit(nState, 1);
                          pm().PaintMenuSeparatorItem(dc, rc, 24, Bit(nState, 2), Bit(nState, 3), &menu);
                          pm().PaintMenuSeparator(dc, rc, Bit(nState, 2), Bit(nState, 3), &menu);
                          pm().PaintMenuExpandItem(dc, rc, bHover, bPressed, &menu);
                          pm().PaintMenuScrollButton(dc, bHover, bPressed, Bit(nState, 2), rc, &menu);
                          pm().PaintMenuTearOffBar(dc, rc, bHover, bPressed, &menu);
                          pm().PaintMenuResizingGripper(dc, rc, &menu);
                          CSize size;
                          pm().MeasureMenuCaption(size, dc, L"Caption", &menu);
                          pm().PaintMenuCaption(dc, rc, L"A menu caption", &menu);
                          pm().PaintMenuFrame(dc, rcFrame, &menu);
                          // The side runs from 1 to 4 with the state, so over 16 states each side
                          // comes up four times.
                          pm().PaintMenuFrameAttached(dc, rcFrame, rcInner, 1 + nState % 4, &menu);
                          // Ten calls are made but nine are counted, as measuring the caption
                          // paints nothing. Five menus in 16 states give 720 paints, which is one
                          // counted round.
                          nPaints += 9;
                      }
                  return nPaints;
              }),
              0);
}

TEST_P(PaintingLeaks, ControlBars)
{
    using namespace bartest;
    CExtControlBar pane;
    CVerticalBar verticalPane;
    CFixedBar toolbarInFrame;
    // The frame holds a pointer to the toolbar declared just before it. Locals are destroyed in
    // reverse order, so the toolbar outlives the frame that refers to it.
    CFloatingFrame frame(&toolbarInFrame);
    CInheritingToolbar inheritingToolbar;
    CExtToolControlBar toolbar;
    // The painters are given different kinds of bar and also no object at all. Loops that index
    // with nState % 6 reach the NULL entry; the loop over client areas at the end uses just the
    // first four entries.
    CObject* helpers[] = {&pane, &frame, &verticalPane, &inheritingToolbar, &toolbar, NULL};
    const UINT commands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, SC_RESTORE, SC_CONTEXTHELP, SC_MOVE};
    // A round is 128 grippers, 32 borders, 96 separators, 62 caption buttons, 96 command glyphs,
    // 64 chevrons and 16 others, together 494. That is just below 500, so two counted rounds run.
    EXPECT_EQ(LeftAfter([&](CDC& dc) {
                  int nPaints = 0;
                  // Grippers and captions: active, floating, vertical,
                  // caption, no background, right to left, own colours.
                  for (int nState = 0; nState < 128; ++nState) {
                      const bool bVertical = Bit(nState, 2);
                      const CRect rcGripper = bVertical ? CRect(2, 2, 22, 130) : CRect(2, 2, 190, 22);
                      // The text starts further in than the gripper, at 20 across or 30 down,
                      // which leaves the beginning of the bar free for the grip itself.
                      const CRect rcText = bVertical ? CRect(2, 30, 22, 130) : CRect(20, 2, 190, 22);
                      CExtPaintManager::GripperPaintData data(helpers[nState % 6], rcGripper, rcText, Bit(nState, 0),
                                                              Bit(nState, 1), bVertical, Bit(nState, 3),
                                                              L"A caption too long for its bar", Bit(nState, 5));
                      data.m_bNoBackground = Bit(nState, 4);
                      if (Bit(nState, 6)) {
                          data.m_bCustomColors = true;
                          data.m_clrCustomText = RGB(1, 1, 200);
                          data.m_clrCustomBackground = RGB(200, 1, 1);
                      }
                      pm().PaintGripper(dc, data);
                      ++nPaints;
                  }
                  // Borders: active, floating, resizable, no outline, on a
                  // low-colour display.
                  for (int nState = 0; nState < 32; ++nState) {
                      // States 16 to 31 pretend to have an 8-bit display. The unique_ptr allows
                      // the override to be left out for the other states, and it is held until the
                      // end of the pass, so it is in force during the paint below.
                      std::unique_ptr<ScopedScreenDepth> depth(Bit(nState, 4) ? new ScopedScreenDepth(8) : nullptr);
                      CExtPaintManager::ControlBarBordersPaintData data(
                          helpers[nState % 6], CRect(0, 0, 190, 130), CRect(6, 6, 184, 124), Bit(nState, 0),
                          Bit(nState, 1), Bit(nState, 2), Bit(nState, 3));
                      pm().PaintControlBarBorders(dc, data);
                      ++nPaints;
                  }
                  // Separators: kinds 0 to 2 with every set of border bits.
                  for (int nKind = 0; nKind < 3; ++nKind)
                      for (DWORD dwBorders = 0; dwBorders < 32; ++dwBorders) {
                          // The five counter bits are turned into the CBRS flags one by one. For
                          // 9, bits 0 and 3, the style is CBRS_BORDER_LEFT with
                          // CBRS_BORDER_BOTTOM; for 0 no border is set.
                          DWORD dwStyle = 0;
                          if (dwBorders & 1) dwStyle |= CBRS_BORDER_LEFT;
                          if (dwBorders & 2) dwStyle |= CBRS_BORDER_TOP;
                          if (dwBorders & 4) dwStyle |= CBRS_BORDER_RIGHT;
                          if (dwBorders & 8) dwStyle |= CBRS_BORDER_BOTTOM;
                          if (dwBorders & 16) dwStyle |= CBRS_BORDER_3D;
                          CExtPaintManager::ControlBarSeparatorPaintData data(&pane, nKind, dwStyle,
                                                                              CRect(4, 4, 100, 40));
                          pm().PaintControlBarSeparator(dc, data);
                          ++nPaints;
                      }
                  // Caption buttons: every glyph of the table and one
                  // beyond it, in turn hovered, pressed, disabled, of a
                  // resizable active bar, floating.
                  for (int nGlyph = 0; nGlyph <= 61; ++nGlyph) {
                      // The glyph number itself supplies the flags, so the table is walked once
                      // instead of 32 times. Glyph 61 gives 61 % 32 = 29, bits 0, 2, 3 and 4:
                      // hovered, not pressed and disabled. As 61 % 3 is 1, its last flag is false.
                      const int nState = nGlyph % 32;
                      CExtPaintManager::NcAreaButtonPaintData data(&pane, CRect(10, 10, 25, 24), nGlyph,
                                                                   Bit(nState, 0), Bit(nState, 1), !Bit(nState, 2),
                                                                   Bit(nState, 3), Bit(nState, 4), nGlyph % 3 == 0);
                      pm().PaintNcAreaButton(dc, data);
                      ++nPaints;
                  }
                  // System-command glyphs: selected, pressed, enabled, own
                  // colour.
                  for (UINT nCmd : commands)
                      for (int nState = 0; nState < 16; ++nState) {
                          // With bit 3 clear the colour is COLORREF(-1), which stands for no
                          // colour of its own. It cannot be mistaken for a real one, since RGB
                          // leaves the top byte at 0.
                          pm().PaintSysCommandGlyph(dc, nCmd, CRect(4, 4, 24, 24), Bit(nState, 0), Bit(nState, 1),
                                                    Bit(nState, 2), Bit(nState, 3) ? RGB(0, 90, 0) : COLORREF(-1));
                          ++nPaints;
                      }
                  // Toolbar chevrons: horizontal, no hidden buttons,
                  // enabled, pressed, hovered, transparent.
                  for (int nState = 0; nState < 64; ++nState) {
                      // Bit 0 chooses the rectangle and the horizontal flag together, so they
                      // agree: set, it gives a vertical button of 14 by 36, clear, a horizontal
                      // one of 36 by 14.
                      pm().PaintToolbarExpandButton(dc, Bit(nState, 0) ? CRect(4, 4, 18, 40) : CRect(4, 4, 40, 18),
                                                    !Bit(nState, 0), Bit(nState, 1), Bit(nState, 2), Bit(nState, 3),
                                                    Bit(nState, 4), &toolbar, 0, Bit(nState, 5));
                      ++nPaints;
                  }
                  // Insertion marks, double frames and client areas.
                  for (int nState = 0; nState < 4; ++nState) {
                      pm().PaintDragInsertMarker(dc, CRect(10, 10, 60, 40), Bit(nState, 0), Bit(nState, 1));
                      pm().PaintDoubleFrame(dc, CRect(10, 10, 60, 40));
                      pm().PaintControlBarClientArea(dc, CRect(0, 0, 100, 60), helpers[nState]);
                      pm().PaintDockBarClientArea(dc, CRect(0, 0, 100, 60), helpers[nState]);
                      nPaints += 4;
                  }
                  return nPaints;
              }),
              0);
}

// A strip whose items show a close button.
class CClosableTabStrip : public CExtTabWnd {
public:
    CExtCmdIcon* GetItemCloseButtonIcon(const TAB_ITEM_INFO*) override { return &m_closeIcon; }
    CExtCmdIcon m_closeIcon = SolidLeakIcon(RGB(200, 0, 0));
};

TEST_P(PaintingLeaks, TabStrips)
{
    CClosableTabStrip strip;
    strip.InsertItem(CExtTabWnd::TAB_ITEM_INFO::styleSelected);
    strip.InsertItem(CExtTabWnd::TAB_ITEM_INFO::styleDisabled);
    strip.InsertItem(0)->SetCloseButtonRect(CRect(70, 14, 80, 24));
    CExtBarButton barButton;
    CObject* helpers[] = {&strip, &barButton, NULL};
    // Vertical items get a font that reads across the strip, or one that
    // the item turns for the call.
    CFont fontTurned, fontFlat;
    // Both fonts are made before the counts and kept in scope through them, since the painter is
    // given plain pointers. A turned copy made for the flat font has to be gone again when the
    // paint returns.
    ASSERT_TRUE(MakeFont(fontFlat, 0));
    ASSERT_TRUE(MakeFont(fontTurned, 2700));
    // A round is 256 items, 20 client areas and borders, 224 strip buttons and 8 separators and
    // page frames. These 508 paints are enough for one counted round.
    EXPECT_EQ(LeftAfter([&](CDC& dc) {
                  int nPaints = 0;
                  // Four orientations; selected, centred text, button
                  // look, with icon, composited text, inverted vertical
                  // text; three kinds of object, in turn.
                  for (int nOrientation = 0; nOrientation < 4; ++nOrientation)
                      for (int nState = 0; nState < 64; ++nState) {
                          const bool bHorizontal = nOrientation < 2;
                          // Together with the line above this splits the counter into the four
                          // sides: 0 and 1 are horizontal, 2 and 3 vertical, and 0 and 2 are the
                          // top or left ones.
                          const bool bTopLeft = nOrientation == 0 || nOrientation == 2;
                          const CRect rcItem = bHorizontal ? CRect(20, 10, 90, 30) : CRect(10, 20, 30, 110);
                          const int nItem = nState % 3;
                          // Bit 4 does two jobs. For a vertical item it chooses between the flat
                          // and the turned font; for a horizontal one, which gets no font, it asks
                          // for composited text. The COLORREF(-1) arguments give no colours of the
                          // test's own.
                          pm().PaintTabItem(dc, CRect(0, 0, 200, 140), bTopLeft, bHorizontal, Bit(nState, 0),
                                            Bit(nState, 1), Bit(nState, 2), false, Bit(nState, 5), rcItem,
                                            CSize(40, 14), bHorizontal ? NULL : (Bit(nState, 4) ? &fontFlat : &fontTurned), L"Ta&b text",
                                            Bit(nState, 3) ? &m_icon : NULL, helpers[nItem], nItem, COLORREF(-1),
                                            COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1),
                                            bHorizontal && Bit(nState, 4));
                          ++nPaints;
                      }
                  for (DWORD dwOrientation = 0; dwOrientation < 5; ++dwOrientation)
                      for (bool bGrouped : {false, true}) {
                          pm().PaintTabClientArea(dc, CRect(0, 0, 200, 140), CRect(0, 0, 200, 30),
                                                  CRect(0, 30, 200, 34), dwOrientation, bGrouped, &strip);
                          pm().PaintTabStripBorder(dc, CRect(0, 0, 200, 140), CRect(0, 0, 200, 30),
                                                   CRect(0, 30, 200, 34), dwOrientation, bGrouped, &strip);
                          nPaints += 2;
                      }
                  // Strip buttons: every code; horizontal, enabled,
                  // hovered, pressed, without frame.
                  for (LONG nCode = -4; nCode >= -10; --nCode)
                      for (int nState = 0; nState < 32; ++nState) {
                          // Seven codes, -4 down to -10, in 32 states each make 224 paints. The
                          // horizontal flag comes from bit 0 while the rectangle stays the same 16
                          // by 16 square, which suits both directions.
                          pm().PaintTabButton(dc, CRect(4, 4, 20, 20), nCode, true, Bit(nState, 0), Bit(nState, 1),
                                              Bit(nState, 2), Bit(nState, 3), false, &strip, 0, Bit(nState, 4));
                          ++nPaints;
                      }
                  for (int nState = 0; nState < 4; ++nState) {
                      pm().PaintTabSeparator(dc, CRect(40, 4, 42, 30), Bit(nState, 0), Bit(nState, 1), &strip);
                      pm().PaintTabPageContainerFrame(dc, CRect(2, 2, 190, 130), &strip);
                      nPaints += 2;
                  }
                  return nPaints;
              }),
              0);
}

// A scroll-bar control in a hidden host window.
template <class TBar>
struct LeakBarWindow {
    // The host is declared before the bar because the bar is created as its child. The objects are
    // destroyed in the opposite order, bar first.
    CWnd host;
    TBar bar;
    LeakBarWindow(DWORD dwStyle, const RECT& rc, bool bEnabled)
    {
        EXPECT_TRUE(mfctest::CreateHost(host));
        EXPECT_TRUE(bar.Create(WS_CHILD | dwStyle, rc, &host, 1));
        // The range is 0 to 99 with a page of 20, so the highest position a user can scroll to is
        // 99 - 20 + 1 = 80. Position 30 lies between the ends and leaves track on both sides of
        // the thumb to be painted.
        SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 30, 0};
        bar.SetScrollInfo(&si, FALSE);
        // Fixed arrow and thumb sizes make the layout independent of the metrics set on the
        // machine that runs the tests.
        bar.m_nHorzArrowWidth = bar.m_nVertArrowHeight = 17;
        bar.m_nHorzThumbMin = bar.m_nVertThumbMin = 8;
        bar.EnableWindow(bEnabled);
    }
    ~LeakBarWindow()
    {
        // The child window is destroyed before its parent, and both while their C++ objects are
        // still whole. Left to the CWnd base destructor, the destroy messages would no longer
        // reach the overrides of the derived bar.
        bar.DestroyWindow();
        host.DestroyWindow();
    }
};

// Skin data with an image for every part and state, a background and
// insets, painted with two alpha values.
void FillEverySkinPart(CExtPaintManager::SCROLLBARSKINDATA& skin)
{
    for (int nState = 0; nState < 5; ++nState)
        for (int nPart = 0; nPart < 9; ++nPart) {
            // The tables are flat, with nine parts for each state: state 2, part 4 is entry 22,
            // and the last entry is 4 * 9 + 8 = 44. The colours follow the same two numbers, so no
            // two entries get the same image.
            const int nEntry = nState * 9 + nPart;
            skin.m_images[nEntry].AssignFromBitmap(FilledImage(RGB(nState * 40, nPart * 20, 90), 6, 6));
            // An inset of 1 on each side leaves a middle of 4 by 4 in the 6 by 6 image, so borders
            // and middle both have pixels to draw.
            skin.m_insets[nEntry] = RECT{1, 1, 1, 1};
            // Part 4 is the one that gets a colour; the others get COLORREF(-1), so entries with
            // and without a colour are both met.
            skin.m_colors[nEntry] = nPart == 4 ? RGB(40, 40, 40) : COLORREF(-1);
        }
    skin.m_bmpBackground.AssignFromBitmap(FilledImage(RGB(9, 9, 9), 8, 8));
    skin.m_rcBackgroundInsets = RECT{2, 2, 2, 2};
    skin.m_rcPartMargins = RECT{0, 2, 0, 2};
    skin.m_clrZoomLine = RGB(1, 1, 1);
    skin.m_clrZoomLineLight = RGB(250, 250, 250);
    skin.m_clrZoomLineDisabled = RGB(2, 2, 2);
    skin.m_clrZoomLineLightDisabled = RGB(200, 200, 200);
}

TEST_P(PaintingLeaks, ScrollBars)
{
    LeakBarWindow<CExtScrollBar> horizontal(SBS_HORZ, CRect(0, 0, 190, 17), true);
    LeakBarWindow<CExtScrollBar> vertical(SBS_VERT, CRect(0, 0, 17, 130), true);
    LeakBarWindow<CExtScrollBar> disabled(SBS_HORZ, CRect(0, 0, 190, 17), false);
    LeakBarWindow<CExtZoomScrollBar> zoom(SBS_HORZ, CRect(0, 0, 120, 20), true);
    LeakBarWindow<CExtZoomScrollBar> zoomDisabled(SBS_VERT, CRect(0, 0, 20, 120), false);
    CExtScrollBar* bars[] = {&horizontal.bar, &vertical.bar, &disabled.bar, &zoom.bar, &zoomDisabled.bar};
    CExtPaintManager::SCROLLBARSKINDATA skin;
    // The skin is filled before the painting starts, so its images are part of the first count and
    // are not taken for leftovers.
    FillEverySkinPart(skin);
    // Seven hit parts with the button up and down make 14 paints for each of five bars, and two
    // bars are painted 14 times more from the skin. That is 98 a round, so six counted rounds, 588
    // paints, are needed.
    EXPECT_EQ(LeftAfter([&](CDC& dc) {
                  int nPaints = 0;
                  // Each bar with every hit part, the button up and down,
                  // in its own look; an ordinary and a zoom bar also from
                  // the skin data (blending without the system's help is
                  // slow, so not every bar).
                  for (CExtScrollBar* pBar : bars)
                      for (int nHitPart = -1; nHitPart <= 5; ++nHitPart)
                          for (bool bButtonDown : {false, true}) {
                              CExtPaintManager::PAINTSCROLLBARDATA data(pBar, bButtonDown, nHitPart, 0);
                              pm().PaintScrollBar(dc, data);
                              ++nPaints;
                              if (pBar == &horizontal.bar || pBar == &zoom.bar) {
                                  // An alpha of 255 is fully opaque and 128 about half, so the
                                  // skin is drawn with and without real blending.
                                  data.PaintSkinned(dc, &pm(), &skin, bButtonDown ? 128 : 255);
                                  ++nPaints;
                              }
                          }
                  return nPaints;
              }),
              0);
}

TEST_P(PaintingLeaks, HeaderItems)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    // Background and item in 64 states make 128 paints a round, so four counted rounds run and
    // reach 512.
    EXPECT_EQ(LeftAfter([&](CDC& dc) {
                  int nPaints = 0;
                  // Hovered, pressed, state of the drop part, sort arrow,
                  // ascending, with drop part.
                  for (int nState = 0; nState < 64; ++nState) {
                      const CRect rcItem(0, 0, 150, 24);
                      // An empty rectangle is how the paint call is told that there is no drop
                      // part. The rectangle for the part's content is passed below in either case.
                      const CRect rcDrop = Bit(nState, 5) ? CRect(130, 0, 150, 24) : CRect(0, 0, 0, 0);
                      // The background covers the full 200 by 24 and so has to be painted before
                      // the item, which would otherwise be painted over.
                      pm().PaintHeaderCtrlBackground(dc, CRect(0, 0, 200, 24), &host);
                      // Icon, text and sort arrow lie side by side, at 3 to 19, 22 to 100 and 104
                      // to 116, and the drop part starts at 130. None of them overlaps another, so
                      // each one is really drawn to the canvas.
                      pm().PaintHeaderCtrlItem(dc, rcItem, rcItem, CRect(3, 4, 19, 20), CRect(22, 2, 100, 22),
                                               CRect(104, 6, 116, 18), rcDrop, CRect(132, 4, 148, 20),
                                               Bit(nState, 3), Bit(nState, 4), 0, 0, &m_icon, &m_icon,
                                               Bit(nState, 0), Bit(nState, 1), Bit(nState, 2), L"Header item",
                                               &host);
                      nPaints += 2;
                  }
                  return nPaints;
              }),
              0);
    host.DestroyWindow();
}

}  // namespace
