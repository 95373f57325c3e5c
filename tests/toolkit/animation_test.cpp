// Animation: shared timers per interval, the limit of intervals, the default
// look that animates nothing, the site's timer messages, ticks that end a
// client, the repaint limit per tick, and the first cross-fade frame.
#include <gtest/gtest.h>

#include "ExtAnimation.h"
#include "ExtPaintManager.h"

#include <memory>
#include <vector>

namespace {

// A look that animates every event with 5 steps of 40 ms.
class CFivePaintManager : public CExtPaintManager {
public:
    const CExtAnimationParameters* GetAnimationParameters(int, CObject*, const CExtAnimationClient*, LPARAM) override
    {
        return &ExtAnimationParameterSet(1);
    }
};

// Counts the WM_TIMER messages that get through to the window's own procedure; those a hooked site
// takes for itself do not show up here.
int g_nWindowTimers = 0;

LRESULT CALLBACK SiteWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_TIMER)
        g_nWindowTimers++;
    return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
}

HWND MakeSiteWindow()
{
    // The class is registered once per process, since many tests create such windows and a second
    // registration of the name would fail.
    static ATOM atom = 0;
    if (atom == 0) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &SiteWndProc;
        wc.hInstance = ::GetModuleHandleW(NULL);
        wc.lpszClassName = L"QlmAnimationSite";
        atom = ::RegisterClassW(&wc);
    }
    // The window has to be visible, because a hidden one collects no update region for
    // GetUpdateRect to report. Without caption or border its client area is the full 200 x 200.
    return ::CreateWindowExW(0, L"QlmAnimationSite", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, NULL, NULL, NULL, NULL);
}

// A site with a real window that logs the id of each killed timer. Tests declare it before its
// clients, so that the clients are destroyed first.
class CTestSite : public CExtAnimationSite {
public:
    CTestSite() : m_hWnd(MakeSiteWindow()) {}
    ~CTestSite() override { ::DestroyWindow(m_hWnd); }
    HWND GetAnimationSiteWindow() override { return m_hWnd; }
    void OnAnimationTimerKilled(UINT nTimerID) override { m_killed.push_back(nTimerID); }
    HWND m_hWnd;
    std::vector<UINT> m_killed;
};

// A client that registers with its site on construction, whose interval a test can choose and
// whose repaint requests are counted.
class CTestClient : public CExtAnimationClient {
public:
    CTestClient(CExtAnimationSite* pSite, const RECT& rc) : CExtAnimationClient(pSite, true, false, 0, 10, 20, &rc) {}
    INT GetAnimationElapseFor(INT eAPT) const override
    {
        // 0 leaves the choice to the base class, which follows the installed look; another value
        // forces an interval of its own, and so a timer of its own.
        return m_nElapse != 0 ? m_nElapse : CExtAnimationClient::GetAnimationElapseFor(eAPT);
    }
    BOOL InvalidateAnimationArea() override
    {
        m_nInvalidated++;
        // Forwarding keeps the real invalidation, which the test of the last tick reads back from
        // the window.
        return CExtAnimationClient::InvalidateAnimationArea();
    }
    // Supplies both ends of the cross-fade without painting: false selects the source image, true
    // the target.
    void FillImages(COLORREF clrSource, COLORREF clrTarget)
    {
        Fill(GetAnimationImage(false), clrSource);
        Fill(GetAnimationImage(true), clrTarget);
    }
    static void Fill(CExtBitmap& bmp, COLORREF color)
    {
        HDC hScreen = ::GetDC(NULL);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        // Made for the screen DC: a new memory DC holds a 1 x 1 monochrome bitmap, so a bitmap
        // compatible with it would lose the colours. The 10 x 10 size equals that of m_rc.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 10, 10);
        ::ReleaseDC(NULL, hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        HBRUSH hBrush = ::CreateSolidBrush(color);
        const RECT rc = {0, 0, 10, 10};
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
        bmp.CaptureFromDC(hDC, rc);
        bmp.ConvertTo32Bit();
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
    }
    INT m_nElapse = 0;
    int m_nInvalidated = 0;
};

class Animation : public ::testing::Test {
protected:
    // Each test starts with the five-step look; TearDown installs NULL, which brings back the
    // default look for whatever runs next.
    void SetUp() override { ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CFivePaintManager)); }
    void TearDown() override { g_PaintManagerHolder.InstallPaintManager(NULL); }
    const RECT m_rc = {10, 10, 20, 20};
};

TEST_F(Animation, ClientsWithOneIntervalShareATimerKilledWithTheLast)
{
    CTestSite site;
    CTestClient a(&site, m_rc), b(&site, m_rc);
    EXPECT_EQ(2, site.GetAnimationClientCount());
    ASSERT_TRUE(site.StartClientTimer(&a, 0));
    ASSERT_TRUE(site.StartClientTimer(&b, 0));
    EXPECT_EQ(8700, site.GetClientTimerId(&a));
    EXPECT_EQ(8700, site.GetClientTimerId(&b));
    EXPECT_EQ(1, site.m_mapTimers.GetCount());
    // Stopping a client moves it to its last step, 5. The timer survives because b still uses it,
    // and is killed when b stops too.
    site.StopClientAnimation(&a);
    EXPECT_TRUE(site.m_killed.empty());
    EXPECT_EQ(5, a.GetAnimationStep()); // finished
    site.StopClientAnimation(&b);
    EXPECT_EQ(std::vector<UINT>({8700}), site.m_killed);
    EXPECT_EQ(0, site.m_mapTimers.GetCount());
    EXPECT_FALSE(::KillTimer(site.m_hWnd, 8700)); // really gone

    // A second interval gets the next id.
    a.m_nElapse = 77;
    // No timer is left, so b takes 8700 again with the look's interval, and a, now at 77 ms, needs
    // a second timer: 8701.
    site.StartClientTimer(&b, 0);
    site.StartClientTimer(&a, 0);
    EXPECT_EQ(8701, site.GetClientTimerId(&a));
}

TEST_F(Animation, AThousandIntervalsAndNoMore)
{
    CTestSite site;
    std::vector<std::unique_ptr<CTestClient>> clients;
    for (int i = 0; i < 1000; i++) {
        clients.emplace_back(new CTestClient(&site, m_rc));
        // Intervals 100 to 1099 are all different, so each client needs its own timer and the ids
        // run from 8700 to 8700 + 999 = 9699.
        clients.back()->m_nElapse = 100 + i;
        ASSERT_TRUE(site.StartClientTimer(clients.back().get(), 0)) << i;
    }
    EXPECT_EQ(9699, site.GetClientTimerId(clients.back().get()));
    CTestClient extra(&site, m_rc);
    // No running timer has 5000 ms, so this client would need a 1001st one. The start is refused
    // and the next id, 9700, is never set on the window.
    extra.m_nElapse = 5000;
    EXPECT_FALSE(site.StartClientTimer(&extra, 0));
    EXPECT_EQ(1000, site.m_mapTimers.GetCount());
    EXPECT_FALSE(::KillTimer(site.m_hWnd, 9700));
    extra.m_nElapse = 100; // an interval already running is shared
    EXPECT_TRUE(site.StartClientTimer(&extra, 0));
    EXPECT_EQ(8700, site.GetClientTimerId(&extra));
}

TEST_F(Animation, DefaultLookAnimatesNothing)
{
    // Replaces the look that SetUp installed. The images are filled below, so the refusals don't
    // come from missing ones.
    g_PaintManagerHolder.InstallPaintManager(NULL);
    CTestSite site;
    CTestClient a(&site, m_rc);
    a.FillImages(RGB(0, 0, 0), RGB(255, 255, 255));
    HDC hDC = ::GetDC(site.m_hWnd);
    CDC dc;
    dc.Attach(hDC);
    EXPECT_FALSE(a.StartAnimation(&dc, &m_rc, true, 0));
    // The DC belongs to the window. Without the detach, the CDC destructor would delete a DC that
    // has to be released instead.
    dc.Detach();
    ::ReleaseDC(site.m_hWnd, hDC);
    EXPECT_FALSE(a.PaintInWindow(site.m_hWnd, m_rc, true, 0));
    EXPECT_FALSE(a.PaintNow(true, 0));
    EXPECT_FALSE(a.IsAnimationRunning(0));
    EXPECT_EQ(0, site.m_mapTimers.GetCount());
}

TEST_F(Animation, PaintInWindowCapturesAndStartsTheTimer)
{
    CTestSite site;
    CTestClient a(&site, m_rc);
    // A paint without animation captures the target image but starts no timer; the animated paint
    // that follows has both images, records event 2 and starts the timer.
    EXPECT_TRUE(a.PaintNow(false, 2));
    EXPECT_FALSE(a.GetAnimationImage(true).IsEmpty());
    EXPECT_EQ(0, site.m_mapTimers.GetCount());
    EXPECT_TRUE(a.PaintNow(true, 2));
    EXPECT_FALSE(a.GetAnimationImage(false).IsEmpty());
    EXPECT_EQ(2, a.GetAnimationEvent());
    EXPECT_EQ(8700, site.GetClientTimerId(&a));
    EXPECT_TRUE(a.IsAnimationRunning(2));
}

TEST_F(Animation, SiteTimersAreTakenAndForeignOnesReachTheWindow)
{
    CTestSite site;
    CTestClient a(&site, m_rc);
    a.FillImages(RGB(0, 0, 0), RGB(255, 255, 255));
    // The hook lets the site see the window's messages first. WM_TIMER is sent directly and the
    // test pumps no messages, so exactly one tick is counted: the step becomes 1.
    ASSERT_TRUE(site.HookAnimationWindow(true));
    ASSERT_TRUE(site.StartClientTimer(&a, 0));
    // The counter is global, so it is cleared before use. Timer 5 is not the site's and raises it
    // to 1; after unhooking, even 8700 reaches the window and raises it to 2.
    g_nWindowTimers = 0;
    ::SendMessageW(site.m_hWnd, WM_TIMER, 8700, 0);
    EXPECT_EQ(0, g_nWindowTimers);
    EXPECT_EQ(1, a.GetAnimationStep());
    ::SendMessageW(site.m_hWnd, WM_TIMER, 5, 0);
    EXPECT_EQ(1, g_nWindowTimers);
    site.UnhookAnimationWindow();
    ::SendMessageW(site.m_hWnd, WM_TIMER, 8700, 0);
    EXPECT_EQ(2, g_nWindowTimers);
}

TEST_F(Animation, TheTickThatReachesTheCountStopsAndInvalidates)
{
    CTestSite site;
    CTestClient a(&site, m_rc);
    a.FillImages(RGB(0, 0, 0), RGB(255, 255, 255));
    ASSERT_TRUE(site.StartClientTimer(&a, 0));
    // With 5 steps, four ticks advance the client and leave its timer running; the fifth reaches
    // the count and ends the animation. The update region is emptied in between, so that only the
    // last tick's invalidation is measured.
    for (int i = 1; i <= 4; i++) {
        ASSERT_TRUE(site.OnAnimationTimer(8700));
        EXPECT_EQ(i, a.GetAnimationStep());
        EXPECT_EQ(8700, site.GetClientTimerId(&a));
    }
    ::ValidateRect(site.m_hWnd, NULL);
    ASSERT_TRUE(site.OnAnimationTimer(8700));
    EXPECT_EQ(0, site.GetClientTimerId(&a));
    EXPECT_EQ(5, a.GetAnimationStep());
    EXPECT_EQ(std::vector<UINT>({8700}), site.m_killed);
    RECT rcUpdate;
    ASSERT_TRUE(::GetUpdateRect(site.m_hWnd, &rcUpdate, FALSE));
    // Just the client's own rectangle is invalidated, not the whole window.
    EXPECT_TRUE(::EqualRect(&rcUpdate, &m_rc));
    EXPECT_FALSE(site.OnAnimationTimer(8700)); // no longer ours
}

TEST_F(Animation, AtMostElevenClientsRepaintedPerTick)
{
    CTestSite site;
    std::vector<std::unique_ptr<CTestClient>> clients;
    // All 15 clients share timer 8700, so a single tick has to deal with every one of them.
    for (int i = 0; i < 15; i++) {
        clients.emplace_back(new CTestClient(&site, m_rc));
        clients.back()->FillImages(RGB(0, 0, 0), RGB(255, 255, 255));
        site.StartClientTimer(clients.back().get(), 0);
    }
    site.OnAnimationTimer(8700);
    int nInvalidated = 0, nStopped = 0;
    for (auto& pClient : clients) {
        nInvalidated += pClient->m_nInvalidated;
        nStopped += site.GetClientTimerId(pClient.get()) == 0 ? 1 : 0;
    }
    // 11 repainted and 4 stopped make up the 15: clients 14 down to 4 keep running, clients 3 to 0
    // are stopped.
    EXPECT_EQ(11, nInvalidated);
    EXPECT_EQ(4, nStopped);
    // From the last client backwards: the first four were stopped.
    EXPECT_EQ(0, site.GetClientTimerId(clients[0].get()));
    EXPECT_EQ(8700, site.GetClientTimerId(clients[14].get()));
}

TEST_F(Animation, FirstFrameDrawsTheTargetAtOneFifth)
{
    CTestSite site;
    CTestClient a(&site, m_rc);
    a.FillImages(RGB(0, 0, 0), RGB(255, 255, 255));
    ASSERT_TRUE(site.StartClientTimer(&a, 0));
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 40;
    // A negative height puts the top row first, so pixel (x, y) is element y * 40 + x.
    bi.bmiHeader.biHeight = -40;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    CDC dc;
    dc.Attach(hDC);
    EXPECT_TRUE(a.PaintAnimationFrame(dc));
    dc.Detach();
    ::GdiFlush();
    // Pixel (15, 15) lies inside m_rc. GDI may batch its drawing, so the flush has to come before
    // the bits are read.
    const DWORD pixel = static_cast<DWORD*>(pBits)[15 * 40 + 15];
    // No tick has come yet, but the first frame already counts as step 1 of 5: from black to white
    // that is 255 / 5 = 51, with 1 allowed for rounding.
    EXPECT_NEAR(51, (int)(pixel & 0xFF), 1);
    EXPECT_NEAR(51, (int)((pixel >> 8) & 0xFF), 1);
    EXPECT_EQ(0u, static_cast<DWORD*>(pBits)[0] & 0xFFFFFF); // outside the rectangle
    a.SuspendAnimation();
    EXPECT_FALSE(a.PaintAnimationFrame(dc));
    a.ResumeAnimation();
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

// One object serves as site and client, and its constructor already registers it as client 0. The
// casts pick the base subobject to compare, as the two bases have different addresses.
TEST_F(Animation, SingletonIsItsOwnFirstClient)
{
    class CSingle : public CExtAnimationSingleton {
    public:
        CSingle() : CExtAnimationSingleton(true, 0, 3, 30) { m_hWnd = MakeSiteWindow(); }
        ~CSingle() override { ::DestroyWindow(m_hWnd); }
        HWND GetAnimationSiteWindow() override { return m_hWnd; }
        HWND m_hWnd;
    };
    CSingle single;
    EXPECT_EQ(1, single.GetAnimationClientCount());
    EXPECT_EQ(static_cast<CExtAnimationClient*>(&single), single.GetAnimationClient(0));
    EXPECT_EQ(static_cast<CExtAnimationSite*>(&single), single.CExtAnimationClient::GetAnimationSite());
    EXPECT_TRUE(single.StartClientTimer(&single, 0));
}

} // namespace

#include "ExtDWM.h"
#include "ExtMemoryDC.h"

namespace {

// A 20 x 20 white 32-bit section selected into a memory DC.
struct WhiteSurface {
    WhiteSurface()
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = 20;
        bi.bmiHeader.biHeight = -20;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        hDC = ::CreateCompatibleDC(NULL);
        hBitmap = ::CreateDIBSection(hDC, &bi, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
        hOld = ::SelectObject(hDC, hBitmap);
        // 20 x 20 = 400 pixels; the unused top byte stays 0, and the tests mask it out.
        for (int i = 0; i < 400; i++)
            pBits[i] = 0xFFFFFF;
        dc.Attach(hDC);
    }
    ~WhiteSurface()
    {
        // Detached first, so that the CDC member, destroyed after this body, does not delete the
        // DC a second time.
        dc.Detach();
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
    }
    // Draws through a memory DC that covers (5,5)-(15,15) and blackens its upper left quarter.
    // When mem goes out of scope its content is copied to the target, unless the flush with false
    // has dropped it.
    void Paint(CDC& target, bool bKeep)
    {
        const RECT rc = {5, 5, 15, 15};
        CExtMemoryDC mem(&target, &rc);
        ASSERT_TRUE(mem.IsMemoryDC());
        const RECT rcFill = {5, 5, 10, 10};
        ::FillRect(mem.GetSafeHdc(), &rcFill, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        if (!bKeep)
            mem.__Flush(false);
    }
    HDC hDC;
    HBITMAP hBitmap;
    HGDIOBJ hOld;
    DWORD* pBits = NULL;
    CDC dc;
};

TEST(MemoryDC, DrawsInTargetCoordinatesAndCanBeDropped)
{
    WhiteSurface dropped;
    dropped.Paint(dropped.dc, false);
    ::GdiFlush();
    // Pixel (6, 6) lies in the black quarter, so white here shows that the drawing never arrived.
    EXPECT_EQ(0xFFFFFFu, dropped.pBits[6 * 20 + 6] & 0xFFFFFF);

    WhiteSurface kept;
    kept.Paint(kept.dc, true);
    ::GdiFlush();
    EXPECT_EQ(0u, kept.pBits[6 * 20 + 6] & 0xFFFFFF);       // drawn where asked
    // Pixel (12, 12) is inside the memory DC's area but was not drawn on; without the pre-fill,
    // the copy back would overwrite the white.
    EXPECT_EQ(0xFFFFFFu, kept.pBits[12 * 20 + 12] & 0xFFFFFF); // pre-filled from the target
    EXPECT_EQ(0xFFFFFFu, kept.pBits[2 * 20 + 2] & 0xFFFFFF);   // outside untouched
}

TEST(MemoryDC, NoCompositionUnderThisDesktopAndPendingPaintsDispatch)
{
    EXPECT_FALSE(g_PaintManagerHolder.m_DWM.IsCompositionEnabled()); // Wine has no desktop composition
    HWND hWnd = MakeSiteWindow();
    ::InvalidateRect(hWnd, NULL, TRUE);
    // The default window procedure answers WM_PAINT by validating the window, so an empty update
    // region proves that the message was dispatched.
    DispatchPendingPaintMessages();
    RECT rc;
    EXPECT_FALSE(::GetUpdateRect(hWnd, &rc, FALSE));
    ::DestroyWindow(hWnd);
}

} // namespace
