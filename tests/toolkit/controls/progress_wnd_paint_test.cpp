// The toolkit's progress bar: what it paints (read back through
// WM_PRINTCLIENT) for empty ranges, both ends in normal and endless mode,
// blocks and the default gradient; which messages repaint it at once; a
// progress control of a dialog replaced through subclassing and deleted with
// its window; many repaints without leaks; and a picture.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DialogTemplateTestSupport.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtProgressWnd.h"
#include "ExtSubclassChildControls.h"
#include "WindowTestSupport.h"

#include <cstdlib>
#include <memory>

namespace {

using controlstest::PrintClientCanvas;
using controlstest::PumpPending;

// Counts its paintings.
class CCountingProgressWnd : public CExtProgressWnd {
public:
    // RangeAndPositionRepaintAtOnceButTheStepDoesNot sets this back to 0 before each message, so
    // the value read afterwards belongs to that message alone.
    int m_nPaints = 0;
    void OnPaintProgress(CDC& dc, const RECT& rect) override
    {
        m_nPaints++;
        CExtProgressWnd::OnPaintProgress(dc, rect);
    }
};

// Compares channel by channel, and the tolerance is inclusive: with 8, channel values 200 and 192
// still match and 200 and 191 do not. One channel out of reach is enough to fail.
bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// One visible host window serves the whole suite, while each call of Make puts a new bar into it.
// The bar is reached through m_pBar, which stays null in a test that never calls Make.
class ProgressWndPaint : public ::testing::Test {
protected:
    static CWnd* s_pHost;
    std::unique_ptr<CCountingProgressWnd> m_pBar;

    static void SetUpTestSuite()
    {
        s_pHost = new CWnd;
        ASSERT_TRUE(s_pHost->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"Host",
                                      WS_POPUP | WS_CLIPCHILDREN, CRect(30, 30, 430, 230), NULL, 0));
        // The host has to be visible, because children of a hidden window get no WM_PAINT and the
        // repaint counts would stay at 0. It is shown without activation so that the focus stays
        // where it was.
        s_pHost->ShowWindow(SW_SHOWNOACTIVATE);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        // A plain CWnd does not delete itself when its window goes, so the window is destroyed
        // first and the object is deleted afterwards.
        s_pHost->DestroyWindow();
        delete s_pHost;
        s_pHost = nullptr;
    }
    // May be called several times in one test: the reset deletes the previous bar, and its window
    // goes with it. A failed ASSERT in here leaves only this helper, not the test that called it.
    // The default rectangle makes a bar of 200 x 20 pixels.
    void Make(DWORD dwStyle, const RECT& rc = CRect(10, 10, 210, 30))
    {
        m_pBar.reset(new CCountingProgressWnd);
        ASSERT_TRUE(m_pBar->Create(WS_CHILD | WS_VISIBLE | dwStyle, rc, s_pHost, 100));
        // With this range a position reads as a percentage. The position itself is still 0, which
        // the tests of the empty bar and of the endless start rely on.
        m_pBar->SetRange32(0, 100);
        PumpPending();
    }
    void TearDown() override
    {
        // Destroying the window while the object is still complete lets its last messages reach
        // the derived class; from the CWnd destructor they would meet only the base part.
        if (m_pBar != nullptr && m_pBar->m_hWnd != NULL)
            m_pBar->DestroyWindow();
        m_pBar.reset();
    }
    // Asked anew on each call, so the expected colours follow the paint manager that is installed
    // at that moment instead of being fixed in the tests.
    CExtPaintManager* PM() { return g_PaintManagerHolder.GetPaintManager(); }
    COLORREF Background() { return PM()->GetColor(15, m_pBar.get()); }
    COLORREF Border() { return PM()->GetColor(21, m_pBar.get()); }
    // The inner rectangle inside the frame.
    CRect Inner()
    {
        CRect rc;
        m_pBar->GetClientRect(&rc);
        // DeflateRect takes the amount off both sides. Where ScaleDpi leaves 2 as 2, a client area
        // of 200 x 20 becomes (2, 2, 198, 18), that is 196 x 16. The worked numbers in the tests
        // below use this case.
        rc.DeflateRect(PM()->ScaleDpi(2, 0), PM()->ScaleDpi(2, 1));
        return rc;
    }
    // Whether a pixel shows the bar (neither background nor frame).
    static bool IsBar(COLORREF clr, COLORREF clrBk) { return clr != clrBk; }
};

CWnd* ProgressWndPaint::s_pHost = nullptr;

TEST_F(ProgressWndPaint, TheWindowHasNoNonClientArea)
{
    Make(PBS_SMOOTH | WS_BORDER);
    CRect rcWindow, rcClient;
    m_pBar->GetWindowRect(&rcWindow);
    m_pBar->GetClientRect(&rcClient);
    // Only the sizes can be compared, since one rectangle is in screen and the other in client
    // coordinates. WS_BORDER would normally take a pixel from each side of the client area; equal
    // sizes show that it does not here.
    EXPECT_EQ(rcWindow.Size(), rcClient.Size());
}

TEST_F(ProgressWndPaint, AnEmptyRangeDrawsFrameAndBackgroundOnly)
{
    // A range from 5 to 5 has a span of 0, so the filled share cannot be had by dividing by the
    // span. Both modes have to cope with that.
    for (bool bEndless : {false, true}) {
        // A new bar for each pass keeps the endless option and the range of one pass out of the
        // next.
        Make(PBS_SMOOTH);
        if (bEndless)
            m_pBar->m_nProgressOptions |= CExtProgressWnd::progressEndless;
        m_pBar->SetRange32(5, 5);
        m_pBar->SetPos(5);
        auto canvas = PrintClientCanvas(m_pBar->m_hWnd);
        EXPECT_EQ(Border(), canvas->Pixel(0, 0));
        const CRect rc = Inner();
        // The whole middle row is scanned, with rc.right itself excluded. ASSERT ends the test at
        // the first wrong pixel instead of reporting almost two hundred.
        for (int x = rc.left; x < rc.right; x++)
            ASSERT_EQ(Background(), canvas->Pixel(x, rc.CenterPoint().y)) << x << " endless " << bEndless;
    }
}

TEST_F(ProgressWndPaint, NormalModeFillsFromNothingToTheWholeInside)
{
    Make(PBS_SMOOTH);
    const CRect rc = Inner();
    const int y = rc.CenterPoint().y;
    auto empty = PrintClientCanvas(m_pBar->m_hWnd);
    for (int x = rc.left; x < rc.right; x++)
        ASSERT_EQ(Background(), empty->Pixel(x, y)) << x;
    m_pBar->SetPos(100);
    auto full = PrintClientCanvas(m_pBar->m_hWnd);
    for (int x = rc.left; x < rc.right; x++)
        ASSERT_TRUE(IsBar(full->Pixel(x, y), Background())) << x;
    m_pBar->SetPos(50);
    auto half = PrintClientCanvas(m_pBar->m_hWnd);
    // With an inner width of 196 the filled part is MulDiv(196, 50, 100) = 98 pixels, so xEnd is 2
    // + 98 = 100. Pixel 99 is the last of the bar and pixel 100 is background again.
    const int xEnd = rc.left + ::MulDiv(rc.Width(), 50, 100);
    EXPECT_TRUE(IsBar(half->Pixel(xEnd - 1, y), Background()));
    EXPECT_EQ(Background(), half->Pixel(xEnd, y));
    // A vertical bar grows from the bottom.
    Make(PBS_SMOOTH | PBS_VERTICAL, CRect(10, 10, 30, 110));
    m_pBar->SetPos(25);
    const CRect rcV = Inner();
    auto vert = PrintClientCanvas(m_pBar->m_hWnd);
    // The bar of 20 x 100 has an inside from 2 to 98, 96 pixels high. A quarter is 24, so yTop is
    // 98 - 24 = 74: row 74 still shows the bar and row 73 does not.
    const int yTop = rcV.bottom - ::MulDiv(rcV.Height(), 25, 100);
    EXPECT_TRUE(IsBar(vert->Pixel(rcV.CenterPoint().x, yTop), Background()));
    EXPECT_EQ(Background(), vert->Pixel(rcV.CenterPoint().x, yTop - 1));
}

TEST_F(ProgressWndPaint, EndlessModeMovesAThirdOfTheBarFromStartToEnd)
{
    Make(PBS_SMOOTH);
    // Setting the member repaints nothing by itself. That is enough here, because
    // PrintClientCanvas has the bar painted afresh.
    m_pBar->m_nProgressOptions |= CExtProgressWnd::progressEndless;
    const CRect rc = Inner();
    const int y = rc.CenterPoint().y;
    // MulDiv rounds to the nearest: 196 / 3 gives 65. At position 0 the moving part covers pixels
    // 2 to 66, and pixel 67 is background.
    const int k = ::MulDiv(rc.Width(), 1, 3);
    auto atStart = PrintClientCanvas(m_pBar->m_hWnd);
    EXPECT_TRUE(IsBar(atStart->Pixel(rc.left, y), Background()));
    EXPECT_TRUE(IsBar(atStart->Pixel(rc.left + k - 1, y), Background()));
    EXPECT_EQ(Background(), atStart->Pixel(rc.left + k, y));
    m_pBar->SetPos(100);
    auto atEnd = PrintClientCanvas(m_pBar->m_hWnd);
    // At the far end the part lies against the right edge: 198 - 65 = 133, so pixel 132 is
    // background and 133 to 197 are bar. The part keeps its full width at both ends and does not
    // slide out of the frame.
    EXPECT_EQ(Background(), atEnd->Pixel(rc.right - k - 1, y));
    EXPECT_TRUE(IsBar(atEnd->Pixel(rc.right - k, y), Background()));
    EXPECT_TRUE(IsBar(atEnd->Pixel(rc.right - 1, y), Background()));
}

TEST_F(ProgressWndPaint, BlocksAreSevenTenthsOfTheHeightAndTheLastIsWhole)
{
    // Leaving out PBS_SMOOTH is what selects the blocks.
    Make(0);
    const CRect rc = Inner();
    const int y = rc.CenterPoint().y;
    // An inner height of 16 gives MulDiv(16, 7, 10) = 11. With a gap of 2 the blocks start every
    // 13 pixels: 2 to 12, 15 to 25 and 28 to 38.
    const int cxBlock = ::MulDiv(rc.Height(), 7, 10);
    const int nGap = PM()->ScaleDpi(2, 0);
    // The filled part ends one pixel into the third block: that block is
    // drawn whole.
    const int xEnd = rc.left + 2 * (cxBlock + nGap) + 1;
    // Position p with rc.left + w * p / 1000 == xEnd.
    m_pBar->SetRange32(0, rc.Width());
    // The range equals the inner width, so one position is one pixel. In the example xEnd is 2 +
    // 26 + 1 = 29 and the position 27, which fills up to and including pixel 28, the first pixel
    // of the third block.
    m_pBar->SetPos(xEnd - rc.left);
    auto canvas = PrintClientCanvas(m_pBar->m_hWnd);
    EXPECT_TRUE(IsBar(canvas->Pixel(rc.left, y), Background()));
    EXPECT_EQ(Background(), canvas->Pixel(rc.left + cxBlock, y)); // the gap
    const int xThird = rc.left + 2 * (cxBlock + nGap);
    // Pixel 38 lies well past the filled part and is painted only because a block once begun is
    // completed.
    EXPECT_TRUE(IsBar(canvas->Pixel(xThird + cxBlock - 1, y), Background()));
    EXPECT_EQ(Background(), canvas->Pixel(xThird + cxBlock, y));
    // Pixel 42 would belong to a fourth block, which would start at 41. Background here shows that
    // the drawing stops after the third one.
    EXPECT_EQ(Background(), canvas->Pixel(xThird + cxBlock + nGap + 1, y));
}

TEST_F(ProgressWndPaint, TheDefaultGradientRunsFromAQuarterDarkerToAQuarterLighterAgain)
{
    Make(PBS_SMOOTH, CRect(10, 10, 110, 70));
    m_pBar->m_clrProgressBarFrom = RGB(40, 120, 200);
    m_pBar->SetPos(100);
    const COLORREF c1 = CExtPaintManager::AdjustColorHLS(RGB(40, 120, 200), 0, -0.25, 0);
    // The second colour is derived from the already darkened c1 and not from the bar's own colour,
    // so the expectation has to chain the two calls in this order.
    const COLORREF c2 = CExtPaintManager::AdjustColorHLS(c1, 0, 0.25, 0);
    // With equal colours the two comparisons below could not tell the ends of the gradient apart.
    ASSERT_NE(c1, c2);
    const CRect rc = Inner();
    auto canvas = PrintClientCanvas(m_pBar->m_hWnd);
    // Vertical gradient: the first colour at the bottom, the second at the top.
    EXPECT_TRUE(Near(c1, canvas->Pixel(rc.CenterPoint().x, rc.bottom - 1), 8)) << std::hex
        << canvas->Pixel(rc.CenterPoint().x, rc.bottom - 1) << " " << c1;
    EXPECT_TRUE(Near(c2, canvas->Pixel(rc.CenterPoint().x, rc.top), 8)) << std::hex
        << canvas->Pixel(rc.CenterPoint().x, rc.top) << " " << c2;
    // Without luminance changes and one colour the bar is solid.
    m_pBar->m_lfLuminanceFrom = m_pBar->m_lfLuminanceTo = 0;
    auto solid = PrintClientCanvas(m_pBar->m_hWnd);
    // A solid fill has no steps in between, so the comparison is exact here, whereas the gradient
    // needed a tolerance of 8 per channel.
    EXPECT_EQ(RGB(40, 120, 200), solid->Pixel(rc.CenterPoint().x, rc.top));
    EXPECT_EQ(RGB(40, 120, 200), solid->Pixel(rc.CenterPoint().x, rc.bottom - 1));
}

TEST_F(ProgressWndPaint, RangeAndPositionRepaintAtOnceButTheStepDoesNot)
{
    Make(PBS_SMOOTH);
    PumpPending();
    // The cases run in this order on one bar and build on each other: the position goes to 30,
    // then 35, then by the control's default step of 10 to 45, which still lies inside the range 0
    // to 50 set next. A new case has to fit the state its predecessors leave.
    struct Case {
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
        bool bRepaints;
    } cases[] = {
        {PBM_SETPOS, 30, 0, true},       {PBM_DELTAPOS, 5, 0, true},       {PBM_STEPIT, 0, 0, true},
        {PBM_SETRANGE, 0, MAKELPARAM(0, 50), true}, {PBM_SETRANGE32, 0, 200, true}, {PBM_SETSTEP, 7, 0, false},
    };
    for (const Case& c : cases) {
        // Paintings still owed to the previous case are done before the counter is set to 0.
        PumpPending();
        m_pBar->m_nPaints = 0;
        // SendMessage returns once the message is handled, and nothing is pumped before the
        // checks. A painting counted below therefore took place inside the message.
        m_pBar->SendMessage(c.nMsg, c.wParam, c.lParam);
        // The native control may repaint on its own as well: what counts is
        // that nothing is left to paint afterwards.
        if (c.bRepaints) {
            EXPECT_GE(m_pBar->m_nPaints, 1) << std::hex << c.nMsg;
            // GetUpdateRect returns zero when the update region is empty, so FALSE means that no
            // WM_PAINT is owed any more.
            EXPECT_FALSE(::GetUpdateRect(m_pBar->m_hWnd, NULL, FALSE)) << std::hex << c.nMsg;
        } else {
            EXPECT_EQ(0, m_pBar->m_nPaints) << std::hex << c.nMsg;
        }
    }
}

// TRUE for WM_INITDIALOG leaves the initial focus to the system; FALSE for the rest leaves the
// messages to the dialog's default handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT nMsg, WPARAM, LPARAM) { return nMsg == WM_INITDIALOG ? TRUE : FALSE; }

TEST_F(ProgressWndPaint, ADialogsProgressControlIsReplacedAndDeletedWithIt)
{
    dlgtest::DialogTemplate tpl(WS_POPUP, 120, 60);
    tpl.Add(PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 200, 10, 10, 100, 12);
    // Taken before the dialog exists. Other windows may own bridges already, so only the
    // difference from this number is checked.
    const size_t nBridges = controlstest::CountPaintBridges();
    HWND hDlg = ::CreateDialogIndirectW(::GetModuleHandleW(NULL), tpl.Get(), NULL, PlainDialogProc);
    ASSERT_NE(nullptr, hDlg);
    SubclassChildControls(hDlg);
    HWND hProgress = ::GetDlgItem(hDlg, 200);
    // Looks only into the permanent handle map and makes no temporary object. A result other than
    // null therefore proves that an object was attached to the native control.
    CWnd* pWnd = CWnd::FromHandlePermanent(hProgress);
    ASSERT_NE(nullptr, pWnd);
    EXPECT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CExtProgressWnd)));
    EXPECT_EQ(nBridges + 1, controlstest::CountPaintBridges());
    ::DestroyWindow(hDlg);
    // From here on pWnd must not be used: the object went with its window, as the count below
    // confirms. The test never owned it and deletes nothing.
    PumpPending();
    EXPECT_EQ(nBridges, controlstest::CountPaintBridges());
}

TEST_F(ProgressWndPaint, FiveHundredRepaintsLeaveNoHandles)
{
    Make(0);
    m_pBar->m_nProgressOptions |= CExtProgressWnd::progressEndless;
    int nPos = 0;
    controlstest::ExpectRoundsLeaveNothingBehind(
        [&] {
            // 7 and 101 have no common factor, so the positions run through all values from 0 to
            // 100 before one repeats: 7, 14, up to 98, then 4.
            nPos = (nPos + 7) % 101;
            // A change of position repaints at once, so the round needs no pumping of its own to
            // get its painting.
            m_pBar->SetPos(nPos);
        },
        1, 500);
}

TEST_F(ProgressWndPaint, PictureOfNormalEndlessAndBlockBars)
{
    const int cx = 220, cyRow = 24;
    mfctest::Canvas picture(cx, cyRow * 4, RGB(255, 255, 255));
    struct Row {
        DWORD dwStyle;
        bool bEndless;
        int nPos;
    } rows[] = {{PBS_SMOOTH, false, 60}, {PBS_SMOOTH, true, 40}, {0, false, 70}, {0, true, 80}};
    for (int i = 0; i < 4; i++) {
        // Each bar is 20 pixels high in a row of 24, and the copy below starts 2 pixels into the
        // row. The bars begin at 2, 26, 50 and 74, with a white strip above and below each.
        Make(rows[i].dwStyle, CRect(0, 0, cx, cyRow - 4));
        if (rows[i].bEndless)
            m_pBar->m_nProgressOptions |= CExtProgressWnd::progressEndless;
        m_pBar->SetPos(rows[i].nPos);
        auto canvas = PrintClientCanvas(m_pBar->m_hWnd);
        ::BitBlt(picture.Handle(), 0, i * cyRow + 2, cx, cyRow - 4, canvas->Handle(), 0, 0, SRCCOPY);
    }
    // Only the writing of the file is checked; the look of the bars is left to whoever opens the
    // picture.
    EXPECT_TRUE(
        qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tabs", L"progress.png"), picture.Handle(), cx, cyRow * 4, 2));
}

} // namespace
