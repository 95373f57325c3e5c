// Test runs alone: takes its pictures from the screen, where other programs' windows would cover the menus.
// Pictures of each kind of menu, its tips, its open effects and its layered
// shadow, written to build/pictures/menus/ for a person to look at; never
// compared.
#include <gtest/gtest.h>

#include <vector>

#include "AfxWndClass.h"
#include "ExtPopupAnimationEffects.h"
#include "ExtPopupKeyTipWnd.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtScreenFacilities.h"
#include "ExtShadowCtrl.h"
#include "MenuTestSupport.h"
#include "ScreenPicture.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

// Opens real popup menus, tips and key tips on the desktop and saves what the screen then shows as
// PNG files; the checks ask only whether the windows opened and the files were written. One white
// window, shared by the whole suite, is the backdrop and the default owner of the menus. A menu
// test builds its menu, tracks it, lets it settle, may select an item and settles again, then
// copies the screen around it. The animation and shadow tests compute their pixels in memory
// instead. Teardown closes the menus before it puts the changed global hooks back.
bool WriteMenuPicture(const std::wstring& name, const RECT& rcScreen)
{
    return qlmtest::WriteScreenPicture(L"menus", name, rcScreen);
}

// A 16 x 16 icon of one colour with a dark border.
HICON MakeIcon(COLORREF clr)
{
    HDC hScreen = ::GetDC(NULL);
    // Must be made from the screen DC: a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colour.
    HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, 16, 16);
    ::ReleaseDC(NULL, hScreen);
    // Its bits start undefined, so the mask is blacked out below; a zero mask bit makes the icon
    // opaque there.
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, NULL);
    HDC hDC = ::CreateCompatibleDC(NULL);
    // The first bitmap is kept to be selected back at the end, since a bitmap should not be
    // deleted while a DC still holds it.
    HGDIOBJ hOld = ::SelectObject(hDC, hMask);
    ::PatBlt(hDC, 0, 0, 16, 16, BLACKNESS);
    ::SelectObject(hDC, hColor);
    const HBRUSH hEdge = ::CreateSolidBrush(RGB(40, 40, 40)), hFill = ::CreateSolidBrush(clr);
    // The edge brush fills all 16 x 16 pixels, then the fill brush covers the 12 x 12 inside,
    // which leaves a border two pixels wide.
    RECT rc = {0, 0, 16, 16};
    ::FillRect(hDC, &rc, hEdge);
    ::InflateRect(&rc, -2, -2);
    ::FillRect(hDC, &rc, hFill);
    ::DeleteObject(hEdge);
    ::DeleteObject(hFill);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    // The icon gets its own copies of both bitmaps, so the originals can be deleted straight
    // after.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

// Only 260 pixels high, so that the forty items of the scrolled menu cannot all fit.
const RECT kSmallMonitor = {0, 0, 800, 260};
// Stands in for the monitor query and ignores the rectangle it is asked about. Monitor and work
// area are equal, as if no taskbar took any room.
void SmallMonitor(const RECT&, RECT& rcMonitor, RECT& rcWorkArea)
{
    rcMonitor = kSmallMonitor;
    rcWorkArea = kSmallMonitor;
}

class MenuPictures : public ::testing::Test {
protected:
    static CWnd* s_pReceiver;
    static void SetUpTestSuite()
    {
        s_pReceiver = new CWnd;
        // Covers the top left 900 x 700 pixels of the screen, so the menus opened near 40, 40 lie
        // over plain white.
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(NULL, IDC_ARROW),
                                                     (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                              L"receiver", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, NULL, NULL);
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        // Menus go first, because they were created for the receiver window that is destroyed
        // next.
        CExtPopupMenuWnd::CloseTrackedMenus();
        s_pReceiver->DestroyWindow();
        // A plain CWnd does not delete itself when its window is destroyed, so the object has to
        // be freed here.
        delete s_pReceiver;
    }
    void SetUp() override
    {
        m_pfnOldBounds = CExtPopupMenuWnd::g_pfnGetMonitorBounds;
        // Parks the pointer in the bottom right corner of the receiver, where it should not hover
        // over a menu and change its selection.
        MoveTo(CPoint(890, 690));
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        // Put back only once the menus are closed and their messages have run, so that no menu
        // sees the bounds change while it is open.
        CExtPopupMenuWnd::g_pfnGetMonitorBounds = m_pfnOldBounds;
        CExtPopupMenuWnd::g_bMenuHideRarelyUsed = false;
    }
    static CExtPopupMenuWnd* NewMenu(HWND hWnd = NULL)
    {
        // Without an owner of its own the menu belongs to the shared receiver; only the system
        // menu test passes another window.
        if (hWnd == NULL)
            hWnd = s_pReceiver->m_hWnd;
        CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        pMenu->CreatePopupMenu(hWnd);
        return pMenu;
    }
    // The menu's window with room for its shadow.
    static CRect ShotRect(CExtPopupMenuWnd* pMenu, int nMargin = 8)
    {
        CRect rc;
        ::GetWindowRect(pMenu->GetSafeHwnd(), &rc);
        // Grows the rectangle on all four sides: a window at 40, 40 to 240, 200 gives a shot from
        // 32, 32 to 248, 208.
        rc.InflateRect(nMargin, nMargin);
        return rc;
    }
    // Call this after each change that should be in the picture. The shot copies the screen, so a
    // repaint still waiting would leave the old state in it.
    static void Settle()
    {
        PumpFor(80);
        DispatchPendingPaintMessagesForTest();
    }
    // Has no invalidate flag, so it only brings forward paints that are already due.
    static void DispatchPendingPaintMessagesForTest()
    {
        ::RedrawWindow(NULL, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpFor(20);
    }

    // Built and destroyed with the fixture object, which gtest makes anew for each test, so it
    // spans SetUp and TearDown too.
    QuietMenuOpening m_quiet;
    CExtPopupMenuWnd::GetMonitorBoundsFunction m_pfnOldBounds = NULL;
};

CWnd* MenuPictures::s_pReceiver = NULL;

TEST_F(MenuPictures, PopupMenu)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    pMenu->InsertItemEx(101, -1, L"&New", L"Ctrl+N", MakeIcon(RGB(60, 140, 230)));
    pMenu->InsertItemEx(102, -1, L"&Open...", L"Ctrl+O", MakeIcon(RGB(230, 180, 40)));
    pMenu->InsertItemEx(103, -1, L"&Save", L"Ctrl+S", MakeIcon(RGB(60, 180, 90)));
    pMenu->InsertItem(0);
    pMenu->InsertItemEx(104, -1, L"&Word wrap", NULL, NULL, true, 1);
    pMenu->InsertItemEx(105, -1, L"&Large view", NULL, NULL, true, 2);
    pMenu->InsertItem(0);
    pMenu->InsertItemEx(106, -1, L"&Disabled command", L"F5");
    // Indexes count the entries with id 0 as well: 0 to 2 are the icon items, 3 and 6 have id 0, 4
    // and 5 are the two views, and 7 is the disabled command.
    pMenu->SetItemEnabled(7, false);
    pMenu->InsertItemEx(107, -1, L"E&xit", L"Alt+F4");
    ASSERT_TRUE(pMenu->TrackPopupMenu(0x2000000, 40, 40));
    Settle();
    pMenu->SelectItem(1, false);
    // A second wait, so that the selection is painted before the shot.
    Settle();
    EXPECT_TRUE(WriteMenuPicture(L"popup-menu.png", ShotRect(pMenu)));
}

TEST_F(MenuPictures, Cascade)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    pMenu->InsertItemEx(101, -1, L"&First");
    CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
    // The submenu is made directly and not by NewMenu, so it has to be given its receiver here.
    pSub->SetCommandReceiver(s_pReceiver->m_hWnd);
    pSub->InsertItemEx(201, -1, L"Sub &one", NULL, MakeIcon(RGB(200, 60, 60)));
    pSub->InsertItemEx(202, -1, L"Sub &two");
    pMenu->InsertSubMenu(pSub, -1, L"&Recent");
    pMenu->InsertItemEx(102, -1, L"&Last");
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 40, 40));
    Settle();
    // Index 1 is the submenu entry, between First and Last. Here the second argument is true,
    // unlike in the tests that only highlight an item.
    pMenu->SelectItem(1, true);
    Settle();
    CRect rc = ShotRect(pMenu);
    // The shot grows to hold both windows. If the submenu has no window, the picture shows the
    // main menu alone.
    if (pSub->GetSafeHwnd() != NULL)
        rc.UnionRect(rc, ShotRect(pSub));
    EXPECT_TRUE(WriteMenuPicture(L"cascade.png", rc));
}

TEST_F(MenuPictures, ScrolledMenu)
{
    // Has to be in place before the menu is tracked, which is when it needs the bounds; TearDown
    // restores the old function.
    CExtPopupMenuWnd::g_pfnGetMonitorBounds = &SmallMonitor;
    CExtPopupMenuWnd* pMenu = NewMenu();
    for (int i = 0; i < 40; ++i) {
        CString s;
        s.Format(L"Item %d", i);
        pMenu->InsertItemEx(300 + i, -1, s);
    }
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 40, 0));
    Settle();
    // An item from the middle of the forty, away from both ends of the list.
    pMenu->SelectItem(20, false);
    Settle();
    EXPECT_TRUE(WriteMenuPicture(L"scrolled-menu.png", ShotRect(pMenu)));
}

TEST_F(MenuPictures, TruncatedMenu)
{
    CExtPopupMenuWnd::g_bMenuHideRarelyUsed = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    pMenu->InsertItemEx(101, -1, L"&Often used");
    pMenu->InsertItemEx(102, -1, L"&Rarely used");
    pMenu->InsertItemEx(103, -1, L"&Also often used");
    // Indexes 0 and 2 are forced to show. Index 1 is left out, so it is the one that may be hidden
    // while the global flag is set.
    pMenu->SetItemForcedDisplay(0);
    pMenu->SetItemForcedDisplay(2);
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 40, 40));
    Settle();
    EXPECT_TRUE(WriteMenuPicture(L"truncated-menu.png", ShotRect(pMenu)));
}

TEST_F(MenuPictures, ButtonLayoutMenu)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    const COLORREF colors[] = {RGB(230, 60, 60), RGB(230, 150, 40), RGB(220, 220, 50), RGB(80, 190, 80),
                               RGB(50, 170, 200), RGB(60, 90, 220), RGB(150, 70, 210), RGB(120, 120, 120),
                               RGB(40, 40, 40), RGB(200, 120, 160)};
    // The bound must match the number of colours above, since the index also picks the icon
    // colour.
    for (int i = 0; i < 10; ++i) {
        CString s;
        s.Format(L"B%d", i);
        pMenu->InsertItemEx(400 + i, -1, s, NULL, MakeIcon(colors[i]));
    }
    ASSERT_TRUE(pMenu->TrackPopupMenu(0x10000, 40, 40));
    Settle();
    EXPECT_TRUE(WriteMenuPicture(L"button-layout-menu.png", ShotRect(pMenu)));
}

TEST_F(MenuPictures, SystemMenu)
{
    CWnd target;
    // The styles give the window a system menu, both boxes and a sizing frame, so that each
    // command in the list below applies to such a window. It stays hidden.
    ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), L"target",
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME, 600, 400,
                                100, 100, NULL, NULL));
    CExtPopupMenuWnd* pMenu = NewMenu(target.m_hWnd);
    // The 0 before SC_CLOSE makes an entry without a command, and it gets no text below.
    const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
    for (UINT nId : ids)
        pMenu->InsertItemEx(nId, -1, nId == 0 ? NULL : L"?");
    ASSERT_TRUE(pMenu->TrackPopupMenu(0x40000000, 40, 40));
    Settle();
    EXPECT_TRUE(WriteMenuPicture(L"system-menu.png", ShotRect(pMenu)));
    // The menu is closed here and not left to TearDown, because its owner is a local window that
    // is destroyed before this test returns.
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(20);
    target.DestroyWindow();
}

TEST_F(MenuPictures, Tips)
{
    const wchar_t* texts[] = {L"Balloon with icon", L"Balloon", L"Below, with icon", L"Below",
                              L"Above, with icon", L"Above"};
    // Each tip shows while the pointer is over its item; its window is
    // copied into one picture at its place on the screen.
    mfctest::Canvas canvas(720, 560);
    HDC hScreen = ::GetDC(NULL);
    // Skips a window that is missing or hidden, which leaves its place on the canvas as it was.
    auto copyWindow = [&](HWND hWnd) {
        CRect rc;
        if (hWnd == NULL || !::IsWindowVisible(hWnd) || !::GetWindowRect(hWnd, &rc))
            return;
        ::BitBlt(canvas.Handle(), rc.left, rc.top, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    };
    for (int i = 0; i < 6; ++i) {
        CExtPopupMenuTipWnd tip;
        // Styles run from 1 to 6 in the order of the texts, so text 0 belongs to style 1.
        tip.SetTipStyle(i + 1);
        tip.SetText(texts[i]);
        // Three columns and two rows: for i = 4, x is 60 + 1 * 220 = 280 and y is 120 + 1 * 200 =
        // 320.
        const int x = 60 + (i % 3) * 220, y = 120 + (i / 3) * 200;
        const CRect rcItem(x, y, x + 80, y + 20);
        // The pointer has to be over the item before the tip is shown, and it moves on with each
        // round.
        MoveTo(rcItem.CenterPoint());
        EXPECT_TRUE(tip.ShowTip(s_pReceiver, rcItem, true));
        PumpFor(40);
        copyWindow(tip.GetSafeHwnd());
        // Gone before the next round, so that no copy can catch the tip before it.
        tip.DestroyWindow();
    }
    CExtPopupKeyTipWnd keyTip, disabledKeyTip;
    // At y = 520, below both rows of tips and still inside the canvas. The two key tips stand 80
    // pixels apart, so they can be up together.
    EXPECT_TRUE(keyTip.ShowKeyTip(s_pReceiver, CPoint(120, 520), L"F"));
    EXPECT_TRUE(disabledKeyTip.ShowKeyTip(s_pReceiver, CPoint(200, 520), L"X", false));
    PumpFor(40);
    copyWindow(keyTip.GetSafeHwnd());
    copyWindow(disabledKeyTip.GetSafeHwnd());
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"menus", L"tips.png"), canvas.Handle(), 720, 560));
    keyTip.DestroyWindow();
    disabledKeyTip.DestroyWindow();
}

TEST_F(MenuPictures, Animations)
{
    const int kSize = 64;
    std::vector<DWORD> background(kSize * kSize), popup(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // A checkerboard of 8 x 8 squares: the one at 0, 0 is grey and the one at x = 8 is
            // white.
            background[y * kSize + x] = ((x / 8 + y / 8) % 2) ? 0x00FFFFFF : 0x00C0C0C0;
            // Red grows by 2 per column, from 0x20 to 0x20 + 126 = 0x9E, so it never spills out of
            // its byte.
            popup[y * kSize + x] = 0x00205090 + (DWORD)(x * 2) * 0x10000;
        }
    const int kinds[] = {4, 7, 8, 9, 10};
    const int nKinds = (int)(sizeof kinds / sizeof kinds[0]);
    // Five tiles of 64 pixels, each with a gap of 4, make 5 * 68 = 340 columns; the gaps keep the
    // white the picture starts with.
    const int cxAll = nKinds * (kSize + 4);
    std::vector<DWORD> all(cxAll * kSize, 0x00FFFFFF);
    for (int k = 0; k < nKinds; ++k) {
        std::vector<DWORD> output = background;
        CExtPopupAnimationImages images;
        images.m_pBackground = background.data();
        images.m_pPopup = popup.data();
        images.m_pOutput = output.data();
        images.m_nWidth = kSize;
        images.m_nHeight = kSize;
        // Runs steps 10, 30 and 50 with 0, 10 and 30 as the step before. The output carries over
        // between them, so the tile shows the result of all three.
        for (int nStep = 10; nStep <= 50; nStep += 20)
            EXPECT_TRUE(CExtPopupAnimationEffects::Apply(kinds[k], images, nStep, nStep - 20 < 0 ? 0 : nStep - 20));
        // The images are bottom-up; the picture is top-down.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                all[y * cxAll + k * (kSize + 4) + x] = output[(kSize - 1 - y) * kSize + x];
    }
    EXPECT_TRUE(qlmtest::WritePng(qlmtest::PicturePath(L"menus", L"animations.png"), all.data(), cxAll, kSize, cxAll, 2));
}

TEST_F(MenuPictures, LayeredShadow)
{
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 100, 100, 120,
                               80, NULL, NULL));
    CExtShadowCtrl shadow;
    // The picture is the window's image, whatever this screen shows of it.
    CExtScreenFacilities::SetTestAnswers(true, true);
    // Resets the answers on every way out of the test, including the early returns made by the
    // assertions and the skip.
    struct ResetAnswers {
        ~ResetAnswers() { CExtScreenFacilities::ResetTestAnswers(); }
    } resetAnswers;
    if (!shadow.IsAvailable()) {
        popup.DestroyWindow();
        GTEST_SKIP() << "no layered windows";
    }
    ASSERT_TRUE(shadow.CreateShadow(&popup, 6));
    BITMAP bm = {};
    ASSERT_NE(shadow.m_bmpLayered.GetSafeHandle(), (HGDIOBJ)NULL);
    ::GetObjectW((HBITMAP)shadow.m_bmpLayered.GetSafeHandle(), sizeof bm, &bm);
    ASSERT_GT(bm.bmWidth, 0);
    // The premultiplied image over white, as a compositor would show it.
    const int cx = bm.bmWidth, cy = bm.bmHeight;
    std::vector<DWORD> pixels(cx * cy);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    // A negative height asks for the rows from the top down, the order in which the picture is
    // written.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC hDC = ::CreateCompatibleDC(NULL);
    ::GetDIBits(hDC, (HBITMAP)shadow.m_bmpLayered.GetSafeHandle(), 0, cy, pixels.data(), &info, DIB_RGB_COLORS);
    ::DeleteDC(hDC);
    for (DWORD& p : pixels) {
        const DWORD a = p >> 24;
        // Over white, a premultiplied channel c becomes c + 255 - a. Alpha 0 gives 255, pure
        // white; black at alpha 128 gives 127. As c is at most a, the sum stays within a byte.
        auto over = [&](int nShift) { return (DWORD)(((p >> nShift) & 0xFF) + (255 - a)) & 0xFF; };
        p = (over(16) << 16) | (over(8) << 8) | over(0);
    }
    EXPECT_TRUE(qlmtest::WritePng(qlmtest::PicturePath(L"menus", L"layered-shadow.png"), pixels.data(), cx, cy, cx, 2));
    // The shadow goes before the window it was created for.
    shadow.DestroyWindow();
    popup.DestroyWindow();
}

} // namespace
