// The native visual-styles skin on the ribbon: the group area two pixels
// higher above 96 dpi and the groups' bottom margin two more under a visual
// style (themed or not); the page on the tab control's pane (opened for the
// desktop, not in popup menus, only for a themed application), the extra
// background on the rebar's, tabs as themed tab items that leave two
// pixels at both ends; a page's client area from a parent that paints
// backgrounds, and windows on a page taking the look of what the page
// stands on; without themed controls the classic ribbon, pixel for pixel.
#include <gtest/gtest.h>

#include "../controls/PaintingParent.h"
#include "UnpaintedColor.h"
#include "BindingsTestSupport.h"
#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtPaintManagerSkins.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonPage.h"
#include "ExtSystemColors.h"
#include "ExtToolControlBar.h"
#include "NativeThemeRecorder.h"
#include "paint/DpiScope.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using namespace nativetest;

using skintest::kUnpainted;

// The native skin seeing a chosen visual-style kind, and taking
// backgrounds from parents that paint them when a test says so.
class RibbonNative : public CExtPaintManagerNativeXP {
public:
    int GetVisualStyleKind() const override { return m_nKind; }
    bool CheckInheritedBackground(CObject*, LPARAM) override { return m_bInherit; }
    int m_nKind = 1;
    bool m_bInherit = false;
};

// The window each theme was opened for.
std::vector<HWND> g_openedFor;
HTHEME WINAPI OpenNotingTheWindow(HWND hWnd, LPCWSTR strClassList)
{
    g_openedFor.push_back(hWnd);
    return FakeOpenThemeData(hWnd, strClassList);
}
BOOL WINAPI FakeNo() { return FALSE; }

// The recording stand-in, noting the windows themes are opened for.
class NotingTheme {
public:
    NotingTheme()
    {
        g_openedFor.clear();
        g_PaintManagerHolder.m_UxTheme.m_pfnOpenThemeData = &OpenNotingTheWindow;
    }

private:
    RecordingTheme m_recording;
};

// A top-level window to put pages, bars and windows in.
class Host : public CWnd {
public:
    Host()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0);
    }
    ~Host() override { DestroyWindow(); }
};

// Runs a check with the themed stand-in and without visual styles.
void ForThemedAndNot(const std::function<void()>& check)
{
    {
        SCOPED_TRACE("themed");
        RecordingTheme recording;
        check();
    }
    SCOPED_TRACE("no visual styles");
    painttest::ScopedBindings absent(painttest::AbsentBindings());
    check();
}

class NativeRibbon : public testing::Test {
protected:
    void SetUp() override
    {
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestScreenColorDepth(32);
        for (CExtPaintManager* pm : {(CExtPaintManager*)&m_skin, &m_base}) {
            pm->InitFontsAndSysColors();
            pm->InitTranslatedColors();
        }
    }
    void TearDown() override { CExtSystemColors::ResetTestValues(); }
    RibbonNative m_skin;
    CExtPaintManager m_base;
};

}  // namespace

// ---------------------------------------------------------------- metrics

TEST_F(NativeRibbon, GroupAreaIsTwoPixelsHigherAboveNinetySixDpi)
{
    ForThemedAndNot([&] {
        for (int nDpi : {96, 120, 144}) {
            SCOPED_TRACE(nDpi);
            painttest::DpiScope dpi(nDpi);
            EXPECT_EQ(m_base.GetRibbonGroupAreaHeight() + (nDpi > 96 ? 2 : 0), m_skin.GetRibbonGroupAreaHeight());
        }
    });
}

TEST_F(NativeRibbon, GroupsKeepTwoMorePixelsBelowUnderAVisualStyle)
{
    ForThemedAndNot([&] {
        RECT rcBase;
        m_base.GetRibbonGroupMargins(&rcBase);
        for (int nKind = 0; nKind <= 6; ++nKind) {
            SCOPED_TRACE(nKind);
            m_skin.m_nKind = nKind;
            CRect rcExpected(rcBase);
            rcExpected.bottom += nKind == 0 ? 0 : 2;
            RECT rc;
            m_skin.GetRibbonGroupMargins(&rc);
            EXPECT_EQ(rcExpected, CRect(rc));
        }
    });
}

// ---------------------------------------------------------------- page and backgrounds

TEST_F(NativeRibbon, PageLiesOnTheTabPaneOfATheme)
{
    NotingTheme theme;
    Host host;
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.CWnd::CreateEx(0, NULL, L"menu", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
    CExtRibbonPage inWindow, inMenu;
    ASSERT_TRUE(inWindow.CWnd::CreateEx(0, NULL, L"page", WS_CHILD, 0, 0, 200, 80, host.GetSafeHwnd(), NULL));
    ASSERT_TRUE(inMenu.CWnd::CreateEx(0, NULL, L"page", WS_CHILD, 0, 0, 200, 80, menu.GetSafeHwnd(), NULL));
    const struct {
        const char* what;
        CExtRibbonPage* pPage;
        bool bDrawn;
    } rows[] = {{"no page", NULL, true}, {"page in a window", &inWindow, true}, {"page in a popup menu", &inMenu, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        g_log.calls.clear();
        g_openedFor.clear();
        Canvas canvas(120, 80, kUnpainted);
        m_skin.PaintRibbonPage(canvas.DC(), CRect(10, 10, 110, 70), row.pPage);
        ASSERT_EQ(row.bDrawn ? 1u : 0u, g_log.calls.size());
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
        if (!row.bDrawn) {
            EXPECT_EQ(120 * 80, canvas.Count(kUnpainted));
            continue;
        }
        EXPECT_EQ(L"TAB", g_log.calls[0].strClass);
        EXPECT_EQ(9, g_log.calls[0].nPart);
        EXPECT_EQ(0, g_log.calls[0].nState);
        EXPECT_EQ(CRect(12, 10, 108, 70), g_log.calls[0].rc);
        EXPECT_EQ(std::vector<HWND>{::GetDesktopWindow()}, g_openedFor);
    }
    // An application without themes, and an empty page, get nothing.
    g_log.calls.clear();
    g_PaintManagerHolder.m_UxTheme.m_pfnIsAppThemed = &FakeNo;
    Canvas unthemed(120, 80, kUnpainted);
    m_skin.PaintRibbonPage(unthemed.DC(), CRect(10, 10, 110, 70), &inWindow);
    EXPECT_TRUE(g_log.calls.empty());
    EXPECT_EQ(120 * 80, unthemed.Count(kUnpainted));
    g_PaintManagerHolder.m_UxTheme.m_pfnIsAppThemed = &FakeYes;
    const int nOpens = g_log.nOpens;
    m_skin.PaintRibbonPage(unthemed.DC(), CRect(10, 10, 10, 70), &inWindow);
    EXPECT_EQ(nOpens, g_log.nOpens);
    inWindow.DestroyWindow();
    inMenu.DestroyWindow();
    menu.CWnd::DestroyWindow();
}

TEST_F(NativeRibbon, ExtraBackgroundIsTheRebarsForTheRequestingWindow)
{
    NotingTheme theme;
    Host host;
    for (CWnd* pWnd : {(CWnd*)NULL, (CWnd*)&host}) {
        SCOPED_TRACE(pWnd == NULL ? "no window" : "window");
        g_log.calls.clear();
        g_openedFor.clear();
        Canvas canvas(100, 50, kUnpainted);
        m_skin.PaintRibbonBackgroundExtra(canvas.DC(), CRect(5, 6, 90, 40), pWnd);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"REBAR", g_log.calls[0].strClass);
        EXPECT_EQ(0, g_log.calls[0].nPart);
        EXPECT_EQ(0, g_log.calls[0].nState);
        EXPECT_EQ(CRect(5, 6, 90, 40), g_log.calls[0].rc);
        EXPECT_EQ(std::vector<HWND>{pWnd != NULL ? pWnd->GetSafeHwnd() : NULL}, g_openedFor);
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    }
}

// A page whose parent paints backgrounds shows the parent's; any other
// bar, and a page without that parent's help, shows the face.
TEST_F(NativeRibbon, PageClientAreaFromAParentThatPaintsBackgrounds)
{
    RecordingTheme recording;
    controlstest::CPaintingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
    CExtRibbonPage page;
    ASSERT_TRUE(page.CWnd::CreateEx(0, NULL, L"page", WS_CHILD | WS_VISIBLE, 0, 0, 200, 80, parent.GetSafeHwnd(),
                                    NULL));
    CExtToolControlBar toolbar;
    ASSERT_TRUE(toolbar.Create(L"Plain", &parent, 0x7001, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    const struct {
        const char* what;
        CObject* pBar;
        bool bInherit;
        COLORREF clrShown;
    } rows[] = {
        {"page", &page, true, controlstest::kParentFill},
        {"page, backgrounds not inherited", &page, false, clrFace},
        {"toolbar", &toolbar, true, clrFace},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_skin.m_bInherit = row.bInherit;
        g_log.calls.clear();
        Canvas canvas(100, 40, kUnpainted);
        m_skin.PaintControlBarClientArea(canvas.DC(), CRect(0, 0, 100, 40), row.pBar);
        EXPECT_EQ(100 * 40, canvas.Count(row.clrShown));
        EXPECT_TRUE(g_log.calls.empty());
    }
    toolbar.DestroyWindow();
    page.DestroyWindow();
    parent.DestroyWindow();
}

// A toolbar in an ordinary window lends its look to a window on it (the
// face over the toolbar only); a ribbon page with the same option is passed
// over and the window shows the face of the whole host.
TEST_F(NativeRibbon, WindowsOnAPageTakeTheLookOfWhatThePageStandsOn)
{
    RecordingTheme recording;
    Host host;
    CStatic panel;
    ASSERT_TRUE(panel.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 100, 210, 180), &host));
    CExtRibbonPage page;
    ASSERT_TRUE(page.CWnd::CreateEx(0, NULL, L"page", WS_CHILD | WS_VISIBLE, 0, 0, 100, 30, panel.GetSafeHwnd(), NULL));
    CExtToolControlBar toolbar;
    ASSERT_TRUE(toolbar.Create(L"Plain", &panel, 0x7001, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    toolbar.SetWindowPos(NULL, 0, 0, 100, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    for (CExtToolControlBar* pBar : {(CExtToolControlBar*)&toolbar, (CExtToolControlBar*)&page}) {
        const bool bPage = pBar == &page;
        SCOPED_TRACE(bPage ? "page" : "toolbar");
        pBar->m_nToolbarOptions |= CExtToolControlBar::optionRibbonBar;
        CRect rcBar;
        pBar->GetClientRect(&rcBar);
        // Wider than the bar's client area.
        CStatic onBar;
        ASSERT_TRUE(onBar.Create(L"", WS_CHILD, CRect(2, 2, 150, 12), pBar));
        Canvas canvas(148, 10, kUnpainted);
        EXPECT_TRUE(m_skin.PaintWindowBackground(true, canvas.DC(), &onBar));
        const int nInside = std::min<int>(rcBar.right, 150) - 2;
        EXPECT_EQ((bPage ? 148 : nInside) * 10, canvas.Count(clrFace));
        onBar.DestroyWindow();
    }
    toolbar.DestroyWindow();
    page.DestroyWindow();
    panel.DestroyWindow();
}

// ---------------------------------------------------------------- tabs

// Every tab leaves two pixels at its top and bottom before the themed tab
// item grows a selected one toward the page; with a high-contrast face the
// classic ribbon tab (a selected one keeps its bottom) is handed on.
TEST_F(NativeRibbon, TabsAreThemedTabItemsShortenedAtBothEnds)
{
    RecordingTheme recording;
    const HFONT hFont = (HFONT)m_skin.m_FontNormal.GetSafeHandle();
    const CRect rcBand(0, 0, 200, 40), rcTab(10, 4, 80, 30);
    const struct {
        const char* what;
        bool bWhiteFace, bSelected;
        int nState;
        CRect rcPart;
    } rows[] = {
        // Tab 10,6-80,28; a top item moves down by 2, a selected one grows
        // by 2 along the strip and toward both ends.
        {"not selected", false, false, 1, {10, 8, 80, 30}},
        {"selected", false, true, 3, {8, 6, 82, 32}},
        // Tab 10,6-80,30 when selected.
        {"selected, white face", true, true, 3, {8, 6, 82, 34}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.bWhiteFace)
            CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
        m_skin.InitSystemColorTables();
        m_skin.InitTranslatedColors();
        g_log.calls.clear();
        Canvas canvas(200, 40, kUnpainted);
        m_skin.PaintRibbonTabPage(canvas.DC(), rcBand, row.bSelected, rcTab, hFont, L"Home", NULL, NULL);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"TAB", g_log.calls[0].strClass);
        EXPECT_EQ(1, g_log.calls[0].nPart);
        EXPECT_EQ(row.nState, g_log.calls[0].nState);
        EXPECT_EQ(row.rcPart, g_log.calls[0].rc);
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    }
    // A tab outside the DC's clip draws nothing.
    g_log.calls.clear();
    Canvas clipped(200, 40, kUnpainted);
    clipped.DC().IntersectClipRect(CRect(100, 0, 200, 40));
    m_skin.PaintRibbonTabPage(clipped.DC(), rcBand, true, rcTab, hFont, L"Home", NULL, NULL);
    EXPECT_TRUE(g_log.calls.empty());
}

// With the system's own visual style: the page's pane stays two pixels
// inside the page at the left and right, the rebar and the tabs draw, and
// no theme stays open.
TEST_F(NativeRibbon, WithTheSystemsTheme)
{
    painttest::ScopedBindings themed(CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(0x00060000));
    ASSERT_TRUE(g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true));
    Canvas page(120, 80, kUnpainted);
    m_skin.PaintRibbonPage(page.DC(), CRect(10, 10, 110, 70), NULL);
    for (int x : {9, 10, 11, 108, 109, 110})
        EXPECT_EQ(ColorText(kUnpainted), ColorText(page.Pixel(x, 40))) << x;
    EXPECT_NE(ColorText(kUnpainted), ColorText(page.Pixel(60, 40)));
    Canvas extra(100, 50, kUnpainted);
    m_skin.PaintRibbonBackgroundExtra(extra.DC(), CRect(5, 6, 90, 40));
    EXPECT_EQ(100 * 50 - 85 * 34, extra.Count(kUnpainted));
    Canvas tab(200, 40, kUnpainted);
    m_skin.PaintRibbonTabPage(tab.DC(), CRect(0, 0, 200, 40), true, CRect(10, 4, 80, 30),
                              (HFONT)m_skin.m_FontNormal.GetSafeHandle(), L"Home", NULL, NULL);
    EXPECT_LT(tab.Count(kUnpainted), 200 * 40);
    EXPECT_TRUE(g_PaintManagerHolder.m_UxTheme.GetCachedTheme() == NULL);
}

// ---------------------------------------------------------------- classic fallback

TEST_F(NativeRibbon, WithoutThemedControlsTheClassicRibbon)
{
    ForEachUnthemedSetUp([](CExtPaintManagerNativeXP& skin, CExtPaintManager& base) {
        const HFONT hFont = (HFONT)base.m_FontNormal.GetSafeHandle();
        const std::vector<std::pair<const char*, std::function<void(CExtPaintManager&, CDC&)>>> operations = {
            {"page", [](CExtPaintManager& pm, CDC& dc) { pm.PaintRibbonPage(dc, CRect(4, 4, 116, 56), NULL); }},
            {"extra background",
             [](CExtPaintManager& pm, CDC& dc) { pm.PaintRibbonBackgroundExtra(dc, CRect(4, 4, 116, 56)); }},
            {"selected tab",
             [&](CExtPaintManager& pm, CDC& dc) {
                 pm.PaintRibbonTabPage(dc, CRect(0, 0, 120, 30), true, CRect(10, 4, 80, 30), hFont, L"Home", NULL,
                                       NULL);
             }},
            {"tab",
             [&](CExtPaintManager& pm, CDC& dc) {
                 pm.PaintRibbonTabPage(dc, CRect(0, 0, 120, 30), false, CRect(10, 4, 80, 30), hFont, L"Home", NULL,
                                       NULL);
             }},
        };
        for (const auto& operation : operations) {
            SCOPED_TRACE(operation.first);
            Canvas ours(120, 60, kUnpainted), theirs(120, 60, kUnpainted);
            operation.second(skin, ours.DC());
            operation.second(base, theirs.DC());
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 120; ++x)
                    ASSERT_EQ(ColorText(theirs.Pixel(x, y)), ColorText(ours.Pixel(x, y))) << x << "," << y;
        }
    });
}
