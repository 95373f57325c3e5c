// Bar borders and backgrounds of the native visual-styles skin, for a real
// frame with a toolbar docked at its top: the dock bar's rebar background
// continues under the docked toolbar's borders, its client area and the
// windows on it; floating bars are framed with the theme's small window
// parts; everything else lies on the face colour; without visual styles
// the classic drawing.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "UnpaintedColor.h"
#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPaintManagerSkins.h"
#include "ExtRibbonPage.h"
#include "GdiObjectCount.h"
#include "NativeThemeRecorder.h"
#include "bars/ToolbarTestFrame.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using namespace nativetest;

using skintest::kUnpainted;
const COLORREF kEdgeShadow = RGB(90, 60, 30);

// The rebar band's edge shadow colour, for the skin that asks for it.
HRESULT WINAPI EdgeShadowColor(HTHEME, int nPart, int nState, int nProp, COLORREF* pColor)
{
    if (nPart != 3 || nState != 0 || nProp != 3806)
        return E_FAIL;
    *pColor = kEdgeShadow;
    return S_OK;
}

// A window's rectangle in the client or window coordinates of another.
CRect WindowRectIn(CWnd& of, CWnd& in, bool bClientArea)
{
    CRect rc;
    of.GetWindowRect(&rc);
    if (bClientArea) {
        in.ScreenToClient(&rc);
    } else {
        CRect rcIn;
        in.GetWindowRect(&rcIn);
        rc.OffsetRect(-rcIn.TopLeft());
    }
    return rc;
}

// The bar's window and client rectangles as its non-client painting gives
// them: window coordinates.
void BarRects(CWnd& bar, CRect& rcWindow, CRect& rcClient)
{
    bar.GetWindowRect(&rcWindow);
    bar.GetClientRect(&rcClient);
    bar.ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
}

class NativeBarBackgrounds : public bartest::SharedHostTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SharedHostTest::SetUp());
        ASSERT_NE(nullptr, Bar()->m_pDockBar);
        ASSERT_TRUE(Bar()->IsFixedMode());
        m_skin.InitFontsAndSysColors();
        m_skin.InitTranslatedColors();
        g_log = ThemeLog();
    }
    CWnd& DockBar() { return *Bar()->m_pDockBar; }
    RecordingTheme m_recording;
    CExtPaintManagerNativeXP m_skin;
};

}  // namespace

// A docked toolbar's borders: the face over the ring, the dock bar's
// rebar background in the bar's window coordinates, and a frame in the
// highlight and the band's edge shadow colour when the theme gives one;
// the caller's clip region is back afterwards.
TEST_F(NativeBarBackgrounds, DockedToolbarBordersShowTheDockBarsRebar)
{
    CRect rcWindow, rcClient;
    BarRects(*Bar(), rcWindow, rcClient);
    const CRect rcRebar = WindowRectIn(DockBar(), *Bar(), false);
    for (bool bEdgeColour : {false, true}) {
        SCOPED_TRACE(bEdgeColour);
        g_log.calls.clear();
        g_PaintManagerHolder.m_UxTheme.m_pfnGetThemeColor = bEdgeColour ? &EdgeShadowColor : &FakeGetThemeColor;
        Canvas canvas(rcWindow.Width(), rcWindow.Height(), kUnpainted);
        HRGN hClip = ::CreateRectRgn(0, 0, 5, 5);
        ::SelectClipRgn(canvas.Handle(), hClip);
        CExtPaintManager::ControlBarBordersPaintData data(Bar(), rcWindow, rcClient, false, false, false);
        m_skin.PaintControlBarBorders(canvas.DC(), data);
        // The clip region is the caller's again.
        HRGN hAfter = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_EQ(1, ::GetClipRgn(canvas.Handle(), hAfter));
        EXPECT_TRUE(::EqualRgn(hAfter, hClip));
        ::DeleteObject(hAfter);
        ::SelectClipRgn(canvas.Handle(), NULL);
        ::DeleteObject(hClip);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"REBAR", g_log.calls[0].strClass);
        EXPECT_EQ(0, g_log.calls[0].nPart);
        EXPECT_EQ(0, g_log.calls[0].nState);
        EXPECT_EQ(rcRebar, g_log.calls[0].rc);
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
        // Drawn inside the clip only: the corner of the ring.
        const COLORREF clrCorner = bEdgeColour ? ::GetSysColor(COLOR_BTNHIGHLIGHT) : ::GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(ColorText(clrCorner), ColorText(canvas.Pixel(0, 0)));
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(6, 6)));
    }
    // Without a clip: the ring's face, the frame at the outer edge, the
    // client untouched.
    Canvas canvas(rcWindow.Width(), rcWindow.Height(), kUnpainted);
    CExtPaintManager::ControlBarBordersPaintData data(Bar(), rcWindow, rcClient, false, false, false);
    m_skin.PaintControlBarBorders(canvas.DC(), data);
    const int r = rcWindow.right - 1, b = rcWindow.bottom - 1;
    EXPECT_EQ(ColorText(::GetSysColor(COLOR_BTNHIGHLIGHT)), ColorText(canvas.Pixel(0, b / 2)));
    EXPECT_EQ(ColorText(::GetSysColor(COLOR_BTNHIGHLIGHT)), ColorText(canvas.Pixel(r / 2, 0)));
    EXPECT_EQ(ColorText(kEdgeShadow), ColorText(canvas.Pixel(r, b / 2)));
    EXPECT_EQ(ColorText(kEdgeShadow), ColorText(canvas.Pixel(r / 2, b)));
    if (rcClient.left > 1) {
        EXPECT_EQ(ColorText(::GetSysColor(COLOR_BTNFACE)), ColorText(canvas.Pixel(1, b / 2)));
    }
    EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(rcClient.CenterPoint().x, rcClient.CenterPoint().y)));
}

// A floating bar: the theme's small frame parts on the four border strips
// (only those that are not empty), active or inactive; a docked resizable
// bar only the face.
TEST_F(NativeBarBackgrounds, FloatingBarsGetTheSmallWindowFrame)
{
    const CRect rcOuter(0, 0, 100, 60);
    const struct {
        const char* what;
        CRect rcInner;
        bool bActive;
        std::vector<std::pair<int, CRect>> parts;
    } cases[] = {
        {"active",
         CRect(3, 18, 97, 57),
         true,
         {{10, CRect(0, 18, 3, 57)}, {11, CRect(97, 18, 100, 57)}, {2, CRect(0, 0, 100, 18)}, {12, CRect(0, 57, 100, 60)}}},
        {"inactive, no left and bottom strips",
         CRect(0, 18, 97, 60),
         false,
         {{11, CRect(97, 18, 100, 60)}, {2, CRect(0, 0, 100, 18)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_log.calls.clear();
        Canvas canvas(100, 60, kUnpainted);
        CExtPaintManager::ControlBarBordersPaintData data(s_pHost, rcOuter, c.rcInner, c.bActive, true, true);
        m_skin.PaintControlBarBorders(canvas.DC(), data);
        ASSERT_EQ(c.parts.size(), g_log.calls.size());
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(L"WINDOW", g_log.calls[i].strClass);
            EXPECT_EQ(c.parts[i].first, g_log.calls[i].nPart);
            EXPECT_EQ(c.parts[i].second, g_log.calls[i].rc);
            EXPECT_EQ(c.bActive ? 1 : 2, g_log.calls[i].nState);
        }
        EXPECT_EQ(ColorText(::GetSysColor(COLOR_BTNFACE)), ColorText(canvas.Pixel(98, 30)));
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(50, 30)));
    }
    g_log.calls.clear();
    Canvas canvas(100, 60, kUnpainted);
    CExtPaintManager::ControlBarBordersPaintData resizable(s_pHost, rcOuter, CRect(3, 3, 97, 57), true, false, true);
    m_skin.PaintControlBarBorders(canvas.DC(), resizable);
    EXPECT_TRUE(g_log.calls.empty());
    EXPECT_EQ(ColorText(::GetSysColor(COLOR_BTNFACE)), ColorText(canvas.Pixel(1, 1)));
}

// Client areas: the docked toolbar's shows the dock bar's rebar in its
// client coordinates; a bar that is not docked the face; a dock bar its
// own rebar, or the classic fill where the rebar cannot be drawn.
TEST_F(NativeBarBackgrounds, ClientAreasOfToolbarsAndDockBars)
{
    CRect rcBar;
    Bar()->GetClientRect(&rcBar);
    {
        Canvas canvas(rcBar.Width(), rcBar.Height(), kUnpainted);
        m_skin.PaintControlBarClientArea(canvas.DC(), rcBar, Bar());
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"REBAR", g_log.calls[0].strClass);
        EXPECT_EQ(0, g_log.calls[0].nPart);
        EXPECT_EQ(WindowRectIn(DockBar(), *Bar(), true), g_log.calls[0].rc);
    }
    {
        // Not a control bar: the face.
        g_log.calls.clear();
        Canvas canvas(40, 20, kUnpainted);
        m_skin.PaintControlBarClientArea(canvas.DC(), CRect(0, 0, 40, 20), s_pHost);
        EXPECT_TRUE(g_log.calls.empty());
        EXPECT_EQ(40 * 20, canvas.Count(::GetSysColor(COLOR_BTNFACE)));
    }
    CRect rcDock;
    DockBar().GetClientRect(&rcDock);
    for (HRESULT hrDraw : {S_OK, E_FAIL}) {
        SCOPED_TRACE(hrDraw == S_OK ? "drawn" : "refused");
        g_log.calls.clear();
        g_log.hrDraw = hrDraw;
        Canvas canvas(rcDock.Width(), rcDock.Height(), kUnpainted), classic(rcDock.Width(), rcDock.Height(), kUnpainted);
        m_skin.PaintDockBarClientArea(canvas.DC(), rcDock, &DockBar());
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"REBAR", g_log.calls[0].strClass);
        EXPECT_EQ(0, g_log.calls[0].nPart);
        EXPECT_EQ(rcDock, g_log.calls[0].rc);
        m_skin.CExtPaintManager::PaintDockBarClientArea(classic.DC(), rcDock, &DockBar());
        if (hrDraw == S_OK) {
            EXPECT_EQ(rcDock.Width() * rcDock.Height(), canvas.Count(kUnpainted));
        } else {
            EXPECT_EQ(ColorText(classic.Pixel(2, 2)), ColorText(canvas.Pixel(2, 2)));
        }
    }
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
}

// Windows: one on the docked toolbar shows the dock bar's rebar (client
// or window coordinates), one in the frame the face over the frame's
// client area mapped into it; where the rebar cannot be drawn, the face.
TEST_F(NativeBarBackgrounds, WindowsShowWhatTheySitOn)
{
    CRect rcBarClient;
    Bar()->GetClientRect(&rcBarClient);
    CStatic onBar, inFrame;
    ASSERT_TRUE(onBar.Create(L"", WS_CHILD, CRect(3, 1, 33, rcBarClient.bottom - 1), Bar()));
    ASSERT_TRUE(inFrame.Create(L"", WS_CHILD, CRect(10, 200, 60, 230), s_pHost));
    const struct {
        const char* what;
        CWnd* pWnd;
        bool bClientArea;
        HRESULT hrDraw;
        bool bRebar;
    } cases[] = {
        {"on the toolbar, client", &onBar, true, S_OK, true},
        {"on the toolbar, window", &onBar, false, S_OK, true},
        {"on the toolbar, rebar refused", &onBar, true, E_FAIL, false},
        {"in the frame", &inFrame, true, S_OK, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_log.calls.clear();
        g_log.hrDraw = c.hrDraw;
        CRect rcWnd;
        c.pWnd->GetClientRect(&rcWnd);
        Canvas canvas(rcWnd.Width(), rcWnd.Height(), kUnpainted);
        EXPECT_TRUE(m_skin.PaintWindowBackground(c.bClientArea, canvas.DC(), c.pWnd));
        if (c.pWnd == &onBar) {
            ASSERT_EQ(1u, g_log.calls.size());
            EXPECT_EQ(L"REBAR", g_log.calls[0].strClass);
            EXPECT_EQ(0, g_log.calls[0].nPart);
            EXPECT_EQ(WindowRectIn(DockBar(), *c.pWnd, c.bClientArea), g_log.calls[0].rc);
        } else {
            EXPECT_TRUE(g_log.calls.empty());
        }
        const int nFace = canvas.Count(::GetSysColor(COLOR_BTNFACE));
        if (c.bRebar) {
            EXPECT_EQ(0, nFace);
        } else {
            EXPECT_EQ(rcWnd.Width() * rcWnd.Height(), nFace);
        }
    }
    onBar.DestroyWindow();
    inFrame.DestroyWindow();
}

// A toolbar made in an ordinary window (no dock site) lends its look to
// the windows on it only with its bar-look option: then they show the face
// over the toolbar's area only; otherwise the walk goes on to the frame,
// whose whole client area is face. A ribbon page in a frame paints no
// borders of its own.
TEST_F(NativeBarBackgrounds, ToolbarsInOrdinaryWindowsAndRibbonPages)
{
    CStatic panel;
    ASSERT_TRUE(panel.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 150, 210, 230), s_pHost));
    CExtToolControlBar toolbar;
    ASSERT_TRUE(toolbar.Create(L"Plain", &panel, 0x7001, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_EQ(nullptr, toolbar.m_pDockSite);
    toolbar.SetWindowPos(NULL, 0, 0, 100, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcToolbar;
    toolbar.GetClientRect(&rcToolbar);
    // Wider than the toolbar's client area.
    CStatic onBar;
    ASSERT_TRUE(onBar.Create(L"", WS_CHILD, CRect(2, 2, 150, 12), &toolbar));
    const int nInside = std::min<int>(rcToolbar.right, 150) - 2;
    for (bool bBarLook : {false, true}) {
        SCOPED_TRACE(bBarLook);
        toolbar.m_nToolbarOptions = bBarLook ? (toolbar.m_nToolbarOptions | CExtToolControlBar::optionRibbonBar)
                                             : (toolbar.m_nToolbarOptions & ~CExtToolControlBar::optionRibbonBar);
        g_log.calls.clear();
        Canvas canvas(148, 10, kUnpainted);
        EXPECT_TRUE(m_skin.PaintWindowBackground(true, canvas.DC(), &onBar));
        EXPECT_TRUE(g_log.calls.empty());
        const int nFace = canvas.Count(::GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ((bBarLook ? nInside : 148) * 10, nFace);
    }
    onBar.DestroyWindow();
    toolbar.DestroyWindow();
    panel.DestroyWindow();

    CExtRibbonPage page;
    page.m_pDockSite = s_pHost;
    Canvas canvas(100, 60, kUnpainted);
    CExtPaintManager::ControlBarBordersPaintData data(&page, CRect(0, 0, 100, 60), CRect(3, 3, 97, 57), true, false,
                                                      false);
    m_skin.PaintControlBarBorders(canvas.DC(), data);
    page.m_pDockSite = NULL;
    EXPECT_EQ(100 * 60, canvas.Count(kUnpainted));
    EXPECT_TRUE(g_log.calls.empty());
}

// A skin that paints toolbar rows, as skins built on this one may.
class RowSkin : public CExtPaintManagerNativeXP {
public:
    bool QueryBarStyleFlag(UINT nFlag, CObject* = NULL, LPARAM = 0) override { return nFlag == 0; }
    void PaintToolbarRowBackground(CDC& dc, const RECT& rcRow, CObject* = NULL, LPARAM = 0) override
    {
        m_rows.push_back(rcRow);
        dc.FillSolidRect(&rcRow, RGB(0, 200, 0));
    }
    std::vector<CRect> m_rows;
};

// A window on a floating toolbar whose skin paints the toolbar's rows
// shows those rows, in its own client coordinates, and nothing else.
TEST_F(NativeBarBackgrounds, WindowsOnAFloatingToolbarShowItsRows)
{
    RowSkin* pSkin = new RowSkin;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pSkin));
    s_pHost->FloatControlBar(Bar(), CPoint(200, 200));
    bartest::PumpPending();
    ASSERT_TRUE(Bar()->IsFloating());
    CRect rcBar;
    Bar()->GetClientRect(&rcBar);
    CStatic onBar;
    ASSERT_TRUE(onBar.Create(L"", WS_CHILD, CRect(1, 1, rcBar.right - 1, rcBar.bottom - 1), Bar()));
    CExtToolControlBar::ROW_LAYOUT_DATA expected;
    ASSERT_TRUE(expected.AttachToWindow(onBar.GetSafeHwnd()));
    expected.RectsToClient();
    ASSERT_GE(expected.GetSize(), 1);
    Canvas canvas(rcBar.Width() - 2, rcBar.Height() - 2, kUnpainted);
    pSkin->m_rows.clear();
    g_log.calls.clear();
    EXPECT_TRUE(pSkin->PaintWindowBackground(true, canvas.DC(), &onBar));
    EXPECT_TRUE(g_log.calls.empty());
    ASSERT_EQ((size_t)expected.GetSize(), pSkin->m_rows.size());
    for (INT_PTR i = 0; i < expected.GetSize(); ++i)
        EXPECT_EQ(expected[i], pSkin->m_rows[(size_t)i]) << i;
    EXPECT_EQ(0, canvas.Count(::GetSysColor(COLOR_BTNFACE)));
    EXPECT_GT(canvas.Count(RGB(0, 200, 0)), 0);
    onBar.DestroyWindow();
    s_pHost->DockControlBar(Bar(), AFX_IDW_DOCKBAR_TOP);
    s_pHost->LayoutNow();
    EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CExtPaintManagerXP));
}

// With the system's own visual styles the pieces fit together: a window
// on the toolbar and the toolbar's client area continue, pixel for pixel,
// the rebar that the dock bar paints.
TEST_F(NativeBarBackgrounds, WithTheSystemsThemeTheRebarContinuesAcrossThePieces)
{
    painttest::ScopedBindings bindings(painttest::PresentBindings());
    CExtPaintManagerNativeXP skin;
    skin.InitFontsAndSysColors();
    skin.InitTranslatedColors();
    CRect rcDock, rcBar;
    DockBar().GetClientRect(&rcDock);
    Bar()->GetClientRect(&rcBar);
    CStatic onBar;
    ASSERT_TRUE(onBar.Create(L"", WS_CHILD, CRect(3, 1, 33, rcBar.bottom - 1), Bar()));
    Canvas dock(rcDock.Width(), rcDock.Height(), kUnpainted);
    skin.PaintDockBarClientArea(dock.DC(), rcDock, &DockBar());
    auto origin = [&](CWnd& wnd) {
        CPoint pt(0, 0);
        wnd.ClientToScreen(&pt);
        DockBar().ScreenToClient(&pt);
        return pt;
    };
    struct Piece {
        const char* what;
        std::function<void(CDC&)> paint;
        CWnd* pWnd;
        CSize size;
    } pieces[] = {
        {"toolbar client area", [&](CDC& dc) { skin.PaintControlBarClientArea(dc, rcBar, Bar()); }, Bar(),
         rcBar.Size()},
        {"window on the toolbar", [&](CDC& dc) { skin.PaintWindowBackground(true, dc, &onBar); }, &onBar,
         CSize(30, rcBar.bottom - 2)},
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.what);
        Canvas canvas(piece.size.cx, piece.size.cy, kUnpainted);
        piece.paint(canvas.DC());
        const CPoint pt = origin(*piece.pWnd);
        int nDifferent = 0;
        for (int y = 0; y < piece.size.cy; ++y)
            for (int x = 0; x < piece.size.cx; ++x)
                nDifferent += canvas.Pixel(x, y) != dock.Pixel(pt.x + x, pt.y + y);
        EXPECT_EQ(0, nDifferent) << ColorText(canvas.Pixel(0, 0)) << " against "
                                 << ColorText(dock.Pixel(pt.x, pt.y));
    }
    onBar.DestroyWindow();
}

// Without visual styles (and with common controls 5) every one of these
// is the classic drawing, pixel for pixel.
TEST_F(NativeBarBackgrounds, WithoutVisualStylesTheClassicDrawing)
{
    CStatic onBar;
    ASSERT_TRUE(onBar.Create(L"", WS_CHILD, CRect(3, 1, 33, 15), Bar()));
    CRect rcWindow, rcClient, rcDock;
    BarRects(*Bar(), rcWindow, rcClient);
    DockBar().GetClientRect(&rcDock);
    ForEachUnthemedSetUp([&](CExtPaintManagerNativeXP& skin, CExtPaintManager& base) {
        const struct {
            const char* what;
            CSize size;
            std::function<void(CExtPaintManager&, CDC&)> paint;
        } drawings[] = {
            {"docked borders", rcWindow.Size(),
             [&](CExtPaintManager& pm, CDC& dc) {
                 CExtPaintManager::ControlBarBordersPaintData data(Bar(), rcWindow, rcClient, false, false, false);
                 pm.PaintControlBarBorders(dc, data);
             }},
            {"floating borders", CSize(100, 60),
             [&](CExtPaintManager& pm, CDC& dc) {
                 CExtPaintManager::ControlBarBordersPaintData data(s_pHost, CRect(0, 0, 100, 60),
                                                                   CRect(3, 18, 97, 57), true, true, true);
                 pm.PaintControlBarBorders(dc, data);
             }},
            {"toolbar client area", rcClient.Size(),
             [&](CExtPaintManager& pm, CDC& dc) {
                 pm.PaintControlBarClientArea(dc, CRect(CPoint(0, 0), rcClient.Size()), Bar());
             }},
            {"dock bar", rcDock.Size(),
             [&](CExtPaintManager& pm, CDC& dc) { pm.PaintDockBarClientArea(dc, rcDock, &DockBar()); }},
            {"window on the toolbar", CSize(30, 14),
             [&](CExtPaintManager& pm, CDC& dc) { pm.PaintWindowBackground(true, dc, &onBar); }},
        };
        for (const auto& d : drawings) {
            SCOPED_TRACE(d.what);
            Canvas ours(d.size.cx, d.size.cy, kUnpainted), theirs(d.size.cx, d.size.cy, kUnpainted);
            d.paint(skin, ours.DC());
            d.paint(base, theirs.DC());
            int nDifferent = 0;
            for (int y = 0; y < d.size.cy; ++y)
                for (int x = 0; x < d.size.cx; ++x)
                    nDifferent += ours.Pixel(x, y) != theirs.Pixel(x, y);
            EXPECT_EQ(0, nDifferent);
        }
    });
    onBar.DestroyWindow();
}

// Painting every one of these many times, themed and not, leaves the GDI
// object count where it was.
TEST_F(NativeBarBackgrounds, PaintingLeavesNoObjectsBehind)
{
    CStatic onBar;
    ASSERT_TRUE(onBar.Create(L"", WS_CHILD, CRect(3, 1, 33, 15), Bar()));
    CRect rcWindow, rcClient, rcDock;
    BarRects(*Bar(), rcWindow, rcClient);
    DockBar().GetClientRect(&rcDock);
    Canvas canvas(400, 100, kUnpainted);
    for (bool bPresent : {true, false}) {
        SCOPED_TRACE(bPresent);
        painttest::ScopedBindings bindings(bPresent ? painttest::PresentBindings() : painttest::AbsentBindings());
        CExtPaintManagerNativeXP skin;
        skin.InitFontsAndSysColors();
        skin.InitTranslatedColors();
        auto round = [&]() {
            CExtPaintManager::ControlBarBordersPaintData docked(Bar(), rcWindow, rcClient, true, false, false);
            skin.PaintControlBarBorders(canvas.DC(), docked);
            CExtPaintManager::ControlBarBordersPaintData floating(s_pHost, CRect(0, 0, 100, 60), CRect(3, 18, 97, 57),
                                                                  true, true, true);
            skin.PaintControlBarBorders(canvas.DC(), floating);
            skin.PaintControlBarClientArea(canvas.DC(), rcClient, Bar());
            skin.PaintDockBarClientArea(canvas.DC(), rcDock, &DockBar());
            skin.PaintWindowBackground(true, canvas.DC(), &onBar);
            skin.PaintWindowBackground(false, canvas.DC(), &onBar);
        };
        round();
        const int nBefore = qlmtest::CountGdiObjects();
        for (int i = 0; i < 200; ++i)
            round();
        EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
        EXPECT_TRUE(g_PaintManagerHolder.m_UxTheme.GetCachedTheme() == NULL);
    }
    onBar.DestroyWindow();
}
