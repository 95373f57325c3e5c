// The Office 2003 skin's window backgrounds, for child windows of a real
// frame and of a toolbar docked at its top: a window in the frame and the
// frame's outer dock bar continue the frame's background gradient, a window
// on the toolbar the toolbar's band; 8-bit screens paint nothing (the dock
// bar the XP way) and a white face is the XP answer.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtDockBar.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"
#include "Office2003HostTest.h"

#include <cstdio>
#include <string>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

using skintest::kUnpainted;

// Expected pictures come from the skin's own painting calls, or those of its base class, on a
// second canvas, so the tests compare pixels instead of holding fixed colours. The frame in
// s_pHost and the toolbar from Bar() are used by several tests, so a test that moves the toolbar
// has to put it back.
class Office2003WindowBackground : public skintest::Office2003HostTest {};

// The window's client origin in another window's client coordinates.
CPoint OriginIn(CWnd& wnd, CWnd& in)
{
    // Going through screen coordinates works for two windows however they are nested. A borderless
    // child created at (3, 1) in its parent gives (3, 1).
    CPoint pt(0, 0);
    wnd.ClientToScreen(&pt);
    in.ScreenToClient(&pt);
    return pt;
}

}  // namespace

TEST_F(Office2003WindowBackground, ChildrenContinueTheBackgroundOfWhatTheySitIn)
{
    struct Case {
        const char* what;
        bool bOnToolbar;
        int nKind;
    } cases[] = {
        {"in the frame, themed", false, 1},
        {"in the frame, classic", false, 0},
        {"on the toolbar, themed", true, 1},
        {"on the toolbar, classic", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KindProbe<CExtPaintManagerOffice2003> skin(c.nKind);
        // The colours have to be built before anything is painted, as this skin is only
        // constructed and never installed.
        skin.BuildColors();
        CWnd* pParent = c.bOnToolbar ? static_cast<CWnd*>(Bar()) : static_cast<CWnd*>(s_pHost);
        CRect rcParent;
        pParent->GetClientRect(&rcParent);
        CStatic child;
        // The child starts 3 pixels right of and 1 below the parent's corner and ends 1 above its
        // bottom. A gradient that started at the child's own corner, or was stretched to its
        // height, would thus differ from the parent's.
        const CRect rcChild(rcParent.left + 3, rcParent.top + 1, rcParent.left + 43, rcParent.bottom - 1);
        ASSERT_TRUE(child.Create(L"", WS_CHILD, rcChild, pParent));
        // What the parent's own client area shows there.
        Canvas parent(rcParent.Width(), rcParent.Height(), kUnpainted);
        // The two parents have different backgrounds: the toolbar shows its own band, the frame
        // the default background. Each is painted over the parent's full client area, so that the
        // child's part can be looked up in it.
        if (c.bOnToolbar)
            skin.PaintToolbarGradient(parent.DC(), rcParent, true, Bar());
        else
            skin.PaintDefaultBackground(false, parent.DC(), rcParent);
        Canvas canvas(rcChild.Width(), rcChild.Height(), kUnpainted);
        EXPECT_TRUE(skin.PaintWindowBackground(true, canvas.DC(), &child));
        const CPoint origin = OriginIn(child, *pParent);
        int nDifferent = 0;
        // Differences are counted instead of checked one by one, so a wrong gradient gives a
        // single failure that shows the colours at the child's corner.
        for (int y = 0; y < rcChild.Height(); ++y)
            for (int x = 0; x < rcChild.Width(); ++x)
                nDifferent += canvas.Pixel(x, y) != parent.Pixel(origin.x + x, origin.y + y);
        EXPECT_EQ(0, nDifferent) << ColorText(canvas.Pixel(0, 0)) << " against "
                                 << ColorText(parent.Pixel(origin.x, origin.y));
        child.DestroyWindow();
    }
}

TEST_F(Office2003WindowBackground, EightBitsPaintNothingAndAWhiteFaceIsTheXPAnswer)
{
    CStatic child;
    ASSERT_TRUE(child.Create(L"", WS_CHILD, CRect(2, 2, 30, 12), Bar()));
    {
        // The depth is set before the colours are built, so that they are made for the 8-bit
        // screen.
        CExtSystemColors::SetTestScreenColorDepth(8);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        Canvas canvas(28, 10, kUnpainted);
        // A result of false tells the caller that nothing was painted, and all 280 pixels must
        // still have the canvas's first colour.
        EXPECT_FALSE(skin.PaintWindowBackground(true, canvas.DC(), &child));
        EXPECT_EQ(28 * 10, canvas.Count(kUnpainted));
    }
    {
        // The depth goes back to 32 first, so that the white face alone decides the outcome here.
        CExtSystemColors::SetTestScreenColorDepth(32);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        Canvas ours(28, 10, kUnpainted), theirs(28, 10, kUnpainted);
        const bool bOurs = skin.PaintWindowBackground(true, ours.DC(), &child);
        // The qualified call passes by the override and runs the XP painting on the same object,
        // with the same colours. Both the result and the pixels have to agree.
        const bool bTheirs = skin.CExtPaintManagerXP::PaintWindowBackground(true, theirs.DC(), &child);
        EXPECT_EQ(bTheirs, bOurs);
        for (int y = 0; y < 10; ++y)
            EXPECT_EQ(theirs.Row(y, kUnpainted), ours.Row(y, kUnpainted));
    }
    child.DestroyWindow();
}

TEST_F(Office2003WindowBackground, OuterDockBarsContinueTheFramesGradient)
{
    CWnd* pDockBar = s_pHost->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pDockBar);
    ASSERT_TRUE(pDockBar->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar)));
    CRect rcFrame, rcDock;
    s_pHost->GetClientRect(&rcFrame);
    pDockBar->GetClientRect(&rcDock);
    // With an empty rectangle the pixel loops below would compare nothing and the test would pass.
    ASSERT_FALSE(rcDock.IsRectEmpty());
    for (int nDepth : {32, 8}) {
        SCOPED_TRACE(nDepth);
        CExtSystemColors::SetTestScreenColorDepth(nDepth);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        Canvas frame(rcFrame.Width(), rcFrame.Height(), kUnpainted), ours(rcDock.Width(), rcDock.Height(), kUnpainted),
            theirs(rcDock.Width(), rcDock.Height(), kUnpainted);
        skin.PaintDefaultBackground(false, frame.DC(), rcFrame);
        skin.PaintDockBarClientArea(ours.DC(), rcDock, pDockBar);
        skin.CExtPaintManagerXP::PaintDockBarClientArea(theirs.DC(), rcDock, pDockBar);
        const CPoint origin = OriginIn(*pDockBar, *s_pHost);
        int nDifferent = 0;
        for (int y = 0; y < rcDock.Height(); ++y)
            for (int x = 0; x < rcDock.Width(); ++x) {
                // At 32 bits the dock bar must match the frame's gradient at the place where it
                // lies, so its origin in the frame is added. At 8 bits the XP picture was painted
                // in the dock bar's own coordinates and needs no offset.
                const COLORREF expected =
                    nDepth > 8 ? frame.Pixel(origin.x + x, origin.y + y) : theirs.Pixel(x, y);
                nDifferent += ours.Pixel(x, y) != expected;
            }
        EXPECT_EQ(0, nDifferent);
    }
}

// A floating toolbar's rows get their own band: no leading space, and a
// window on the toolbar shows the rows' gradient (the skin installed, as
// the toolbar asks the installed skin whether its rows are collected).
TEST_F(Office2003WindowBackground, ChildrenOfAFloatingToolbarShowItsRows)
{
    auto* pSkin = new KindProbe<CExtPaintManagerOffice2003>(1);
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pSkin));
    // The destructor also runs when a failed ASSERT leaves the test early, so the toolbar is
    // docked again for the tests that follow. The child window below is declared later and
    // therefore goes first.
    struct Restore {
        ~Restore()
        {
            g_PaintManagerHolder.InstallPaintManager(NULL);
            s_pHost->DockControlBar(Bar(), AFX_IDW_DOCKBAR_TOP);
            s_pHost->LayoutNow();
        }
    } restore;
    const UINT kRows = CExtPaintManagerOffice2003::kBarFlagRowBackgrounds;
    EXPECT_FALSE(pSkin->QueryBarStyleFlag(kRows, Bar())) << "docked";
    EXPECT_EQ(6, pSkin->GetToolbarLeadingSpace(Bar())) << "docked";
    s_pHost->FloatControlBar(Bar(), CPoint(300, 300));
    // Messages left by the floating are handled before the state and the rows are looked at.
    bartest::PumpPending();
    ASSERT_TRUE(Bar()->IsFloating());
    EXPECT_TRUE(pSkin->QueryBarStyleFlag(kRows, Bar()));
    EXPECT_EQ(0, pSkin->GetToolbarLeadingSpace(Bar()));
    // Panel mode outweighs floating: the bar gets its docked answers back, no row bands and a
    // leading space of 6. The flag is cleared again for the checks below.
    Bar()->m_nToolbarOptions |= CExtToolControlBar::optionPanelMode;
    EXPECT_FALSE(pSkin->QueryBarStyleFlag(kRows, Bar())) << "panel bar";
    EXPECT_EQ(6, pSkin->GetToolbarLeadingSpace(Bar())) << "panel bar";
    Bar()->m_nToolbarOptions &= ~CExtToolControlBar::optionPanelMode;
    // The colours are not rebuilt here, so the answer has to follow the screen depth at the time
    // of the question.
    CExtSystemColors::SetTestScreenColorDepth(8);
    EXPECT_FALSE(pSkin->QueryBarStyleFlag(kRows, Bar())) << "8 bits";
    CExtSystemColors::SetTestScreenColorDepth(32);

    CRect rcBar;
    Bar()->GetClientRect(&rcBar);
    CWnd child;
    // The child covers the toolbar's whole client area, so both share one origin and the pixels
    // can be compared without an offset.
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD, rcBar, Bar(), 0x4324));
    CExtToolControlBar::ROW_LAYOUT_DATA rows;
    ASSERT_TRUE(rows.AttachToWindow(child.GetSafeHwnd()));
    // At least one row is needed, both for the painting to show anything and for rows[0] at the
    // end.
    ASSERT_GE(rows.GetSize(), 1);
    rows.RectsToClient();
    Canvas canvas(rcBar.Width(), rcBar.Height(), kUnpainted), expected(rcBar.Width(), rcBar.Height(), kUnpainted);
    EXPECT_TRUE(pSkin->PaintWindowBackground(true, canvas.DC(), &child));
    // Each row gets a gradient of its own. Where no row lies, this canvas stays unpainted, and the
    // child's picture must be unpainted there too.
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        pSkin->PaintToolbarGradient(expected.DC(), rows[i], true, Bar());
    child.DestroyWindow();
    int nDifferent = 0;
    for (int y = 0; y < rcBar.Height(); ++y)
        for (int x = 0; x < rcBar.Width(); ++x)
            nDifferent += canvas.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(0, nDifferent);
    // Two untouched canvases would also be equal, so the middle of the first row must really have
    // been painted.
    const CPoint ptRow = rows[0].CenterPoint();
    EXPECT_NE(ColorText(kUnpainted), ColorText(canvas.Pixel(ptRow.x, ptRow.y)));
}
