// The scroll bar without the user's hand: its layout strip beside a peer bar
// and with buddies, its context menu and menu commands, its painting into
// given DCs and its single repaint per state change, its orientation and
// metrics, the zoom bar's right-to-left layout, and that creating and
// destroying bars leaks nothing.
#include <gtest/gtest.h>

#include "ControlsTestSkin.h"
#include "ExtNCSBScrollContainer.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "GdiObjectCount.h"
#include "RecordingPopupMenu.h"
#include "ScrollBarTestSupport.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <memory>

using namespace controlstest;
using namespace scrollbartest;

namespace {

// The paint manager's record of a bar, filled from the bar when it is constructed: part
// rectangles, enabled state, hit part and press. The tests use it to draw the expected picture and
// to find where a part lies.
typedef CExtPaintManager::PAINTSCROLLBARDATA BarRecord;

const int kHostCx = 300, kHostCy = 200;

// The system's bar sizes depend on the user's settings, so the expected rectangles are computed
// from them at run time.
int SysW() { return ::GetSystemMetrics(SM_CXVSCROLL); }
int SysH() { return ::GetSystemMetrics(SM_CYHSCROLL); }

// A visible host (shown without activation, off the main area) with a
// recording parent procedure.
struct Host {
    CRecordingParent wnd;
    // WS_POPUP brings no border or caption, so the client area is exactly cx by cy and the layout
    // tests can calculate with the arguments. A constructor cannot use ASSERT_TRUE, which returns
    // from its function, hence EXPECT_TRUE.
    Host(int cx = kHostCx, int cy = kHostCy, DWORD dwExStyle = 0)
    {
        EXPECT_TRUE(wnd.CreateEx(WS_EX_TOOLWINDOW | dwExStyle, NULL, L"Host", WS_POPUP | WS_CLIPCHILDREN, 700, 500,
                                 cx, cy, NULL, NULL));
        ::ShowWindow(wnd.m_hWnd, SW_SHOWNOACTIVATE);
    }
    // The window may already have been destroyed by the test. Locals end in reverse order, so a
    // bar declared after its Host is destroyed first, while the parent window still exists.
    ~Host()
    {
        if (::IsWindow(wnd.m_hWnd))
            wnd.DestroyWindow();
    }
};

// The caller's style gives the orientation or the size box; visibility is added here because a
// hidden bar takes no room in the layout.
bool CreateBar(CExtScrollBar& bar, CWnd& parent, DWORD dwStyle, const RECT& rc, UINT nId = 1)
{
    return bar.Create(WS_CHILD | WS_VISIBLE | dwStyle, rc, &parent, nId) != FALSE;
}

// ---------------------------------------------------------------- layout strip

struct PeerCase {
    const char* name;
    bool bVertFirst;   // the vertical bar is created first (earlier in z-order)
    // Set on both bars: neither then keeps the corner free for the other, and the order of layout
    // alone decides which one gets it.
    bool bNoCornerLink;
};

class StripPeers : public testing::TestWithParam<PeerCase> {};

// Links the two bars in both directions and lays them out, for either order of creation. The
// corner flag must end up on the bar that is earlier in the z-order, and the rectangles show its
// effect.
TEST_P(StripPeers, OnlyTheEarlierBarLeavesTheCornerFree)
{
    const PeerCase& c = GetParam();
    Host host;
    CExtScrollBar vert, horz;
    vert.m_bNoCornerLink = horz.m_bNoCornerLink = c.bNoCornerLink;
    if (c.bVertFirst) {
        ASSERT_TRUE(CreateBar(vert, host.wnd, SBS_VERT, CRect(0, 0, 10, 10), 1));
        ASSERT_TRUE(CreateBar(horz, host.wnd, SBS_HORZ, CRect(0, 0, 10, 10), 2));
    } else {
        // The ids stay with the bars, 1 for the vertical and 2 for the horizontal, so the two
        // branches differ in nothing but the order of creation.
        ASSERT_TRUE(CreateBar(horz, host.wnd, SBS_HORZ, CRect(0, 0, 10, 10), 2));
        ASSERT_TRUE(CreateBar(vert, host.wnd, SBS_VERT, CRect(0, 0, 10, 10), 1));
    }
    // Both calls are needed because the test does not depend on which bar comes first: the call on
    // the bar whose peer follows it sets the flag, and the other one changes nothing.
    vert.LinkPeerBar(&horz);
    horz.LinkPeerBar(&vert);
    CExtScrollBar& first = c.bVertFirst ? vert : horz;
    CExtScrollBar& second = c.bVertFirst ? horz : vert;
    EXPECT_EQ(!c.bNoCornerLink, first.m_bCornerAtEnd);
    EXPECT_FALSE(first.m_bCornerAtStart);
    EXPECT_FALSE(second.m_bCornerAtStart);
    EXPECT_FALSE(second.m_bCornerAtEnd);

    // RepositionBars sends WM_SIZEPARENT to the children in z-order, and each bar takes its strip
    // from the rectangle that the ones before it left. No child has the id 0xE900, so the
    // remaining area is given to nobody.
    host.wnd.RepositionBars(0, 0xFFFF, 0xE900);
    const int w = SysW(), h = SysH();
    if (c.bNoCornerLink) {
        // The first bar takes its whole side, the second what is left.
        if (c.bVertFirst) {
            // With system bars 17 pixels thick in the 300 by 200 host, the vertical bar is (283,
            // 0, 300, 200) and the horizontal one gets what remains, (0, 183, 283, 200).
            EXPECT_EQ(CRect(kHostCx - w, 0, kHostCx, kHostCy), BarRectInParent(vert.m_hWnd));
            EXPECT_EQ(CRect(0, kHostCy - h, kHostCx - w, kHostCy), BarRectInParent(horz.m_hWnd));
        } else {
            EXPECT_EQ(CRect(0, kHostCy - h, kHostCx, kHostCy), BarRectInParent(horz.m_hWnd));
            EXPECT_EQ(CRect(kHostCx - w, 0, kHostCx, kHostCy - h), BarRectInParent(vert.m_hWnd));
        }
    } else {
        // Neither bar covers the corner square.
        EXPECT_EQ(CRect(kHostCx - w, 0, kHostCx, kHostCy - h), BarRectInParent(vert.m_hWnd));
        // With bars 17 thick the rectangles are (283, 0, 300, 183) and (0, 183, 283, 200), and the
        // square from (283, 183) stays free. The first bar stops short because of its corner flag,
        // the second because the first has already taken its strip.
        EXPECT_EQ(CRect(0, kHostCy - h, kHostCx - w, kHostCy), BarRectInParent(horz.m_hWnd));
    }
}

const PeerCase kPeerCases[] = {
    {"VerticalFirst", true, false},
    {"HorizontalFirst", false, false},
    {"VerticalFirstNoLink", true, true},
    {"HorizontalFirstNoLink", false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, StripPeers, testing::ValuesIn(kPeerCases),
                         [](const testing::TestParamInfo<PeerCase>& info) { return std::string(info.param.name); });

TEST(StripPeers, NoLinkUnlessThePeerFollowsOrWhileABarIsHidden)
{
    Host host;
    CExtScrollBar vert, horz;
    ASSERT_TRUE(CreateBar(vert, host.wnd, SBS_VERT, CRect(0, 0, 10, 10), 1));
    ASSERT_TRUE(CreateBar(horz, host.wnd, SBS_HORZ, CRect(0, 0, 10, 10), 2));
    // The flag is set by hand so that a call that changes nothing can be told from one that clears
    // it.
    horz.m_bCornerAtEnd = true;
    horz.LinkPeerBar(&vert); // vert does not follow horz: nothing changes
    EXPECT_TRUE(horz.m_bCornerAtEnd);
    horz.ShowWindow(SW_HIDE);
    // Both flags are true now, the one on horz from the step above, so the two false results prove
    // that the call clears its own bar and the peer.
    vert.m_bCornerAtEnd = true;
    vert.LinkPeerBar(&horz); // flags cleared on both, none set
    EXPECT_FALSE(vert.m_bCornerAtEnd);
    EXPECT_FALSE(horz.m_bCornerAtEnd);
}

TEST(StripPeers, FreshBarsWithEmptyRectanglesTakeOneStripEach)
{
    Host host;
    CExtScrollBar horz, vert;
    // The windows have no size, so the thickness of the strips must come from the bars' metrics
    // and not from their present rectangles.
    ASSERT_TRUE(CreateBar(horz, host.wnd, SBS_HORZ, CRect(0, 0, 0, 0), 1));
    ASSERT_TRUE(CreateBar(vert, host.wnd, SBS_VERT, CRect(0, 0, 0, 0), 2));
    // Codes 1 and 3 place the bars at the bottom and at the right.
    horz.m_nOrientationCode = 1;
    vert.m_nOrientationCode = 3;
    horz.LinkPeerBar(&vert);
    vert.LinkPeerBar(&horz);
    CRect rcFree;
    // reposQuery works out the free rectangle without moving a window. It is asked before and
    // after the real layout and must agree, (0, 0, 283, 183) with bars 17 thick, so the result may
    // not depend on the size a bar happens to have.
    host.wnd.RepositionBars(0, 0xFFFF, 0xE900, CWnd::reposQuery, &rcFree);
    EXPECT_EQ(CRect(0, 0, kHostCx - SysW(), kHostCy - SysH()), rcFree);
    host.wnd.RepositionBars(0, 0xFFFF, 0xE900);
    host.wnd.RepositionBars(0, 0xFFFF, 0xE900, CWnd::reposQuery, &rcFree);
    EXPECT_EQ(CRect(0, 0, kHostCx - SysW(), kHostCy - SysH()), rcFree);
}

TEST(StripOrientation, EachCodeTakesItsSideAndGrowsTheTotal)
{
    for (int nCode = 0; nCode < 4; nCode++) {
        Host host;
        CExtScrollBar bar;
        ASSERT_TRUE(CreateBar(bar, host.wnd, nCode <= 1 ? SBS_HORZ : SBS_VERT, CRect(0, 0, 10, 10)));
        bar.m_nOrientationCode = nCode;
        // 15 and 13 differ so that a height used in place of a width would show in the result.
        bar.m_nHorzBarHeight = 15;
        bar.m_nVertBarWidth = 13;
        // The test does the work of RepositionBars and sends its own layout record. hDWP stays
        // null, which in MFC marks a layout that measures without moving windows.
        AFX_SIZEPARENTPARAMS layout = {};
        layout.rect = CRect(0, 0, kHostCx, kHostCy);
        EXPECT_EQ(0, bar.SendMessage(WM_SIZEPARENT, 0, (LPARAM)&layout));
        // The codes take the top, the bottom, the left and the right, in the order 0 to 3. For
        // code 3 a width of 13 leaves 300 - 13 = 287. sizeTotal grows by the same thickness, and
        // the other direction stays at 0.
        const CRect expectedFree[4] = {CRect(0, 15, kHostCx, kHostCy), CRect(0, 0, kHostCx, kHostCy - 15),
                                       CRect(13, 0, kHostCx, kHostCy), CRect(0, 0, kHostCx - 13, kHostCy)};
        EXPECT_EQ(expectedFree[nCode], CRect(layout.rect)) << nCode;
        EXPECT_EQ(nCode <= 1 ? 0 : 13, layout.sizeTotal.cx) << nCode;
        EXPECT_EQ(nCode <= 1 ? 15 : 0, layout.sizeTotal.cy) << nCode;

        // Without room-taking, or hidden, it takes nothing.
        AFX_SIZEPARENTPARAMS untouched = {};
        untouched.rect = CRect(0, 0, kHostCx, kHostCy);
        bar.m_bTakeLayoutSpace = false;
        bar.SendMessage(WM_SIZEPARENT, 0, (LPARAM)&untouched);
        // Switched back on before the bar is hidden, so the second message tests hiding alone.
        // Both messages use the same record, so a strip taken by either would show.
        bar.m_bTakeLayoutSpace = true;
        bar.ShowWindow(SW_HIDE);
        bar.SendMessage(WM_SIZEPARENT, 0, (LPARAM)&untouched);
        EXPECT_EQ(CRect(0, 0, kHostCx, kHostCy), CRect(untouched.rect)) << nCode;
    }
}

// A plain child window used as a buddy.
HWND CreateBuddy(CWnd& parent, const RECT& rc)
{
    // A system control does not react to WM_SIZEPARENT, so RepositionBars leaves this window where
    // it is. If it moves, the bar has moved it.
    return ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, parent.m_hWnd, NULL, NULL, NULL);
}

struct BuddyCase {
    const char* name;
    int nHostCx;
    int nCode;          // orientation of the bar
    bool bHideStart, bHideEnd;
    // expected: the bar's rectangle, each buddy's rectangle or empty when hidden
    CRect rcBar, rcStart, rcEnd;
};

class StripBuddies : public testing::TestWithParam<BuddyCase> {};

TEST_P(StripBuddies, ArePlacedInTheStripOrHidden)
{
    const BuddyCase& c = GetParam();
    Host host(c.nHostCx, 120);
    CExtScrollBar bar;
    ASSERT_TRUE(CreateBar(bar, host.wnd, c.nCode <= 1 ? SBS_HORZ : SBS_VERT, CRect(0, 0, 10, 10)));
    bar.m_nOrientationCode = c.nCode;
    // The thickness is fixed so that the expected rectangles can be written as numbers. The length
    // of the arrows still comes from the system and decides whether a buddy has room.
    bar.m_nHorzBarHeight = 16;
    bar.m_nVertBarWidth = 16;
    // A buddy keeps its length along the bar, 40 or 30, and takes the thickness of the strip, so
    // its 10 becomes 16: the start buddy of a wide bottom bar ends at (0, 104, 40, 120).
    const CRect rcStartBefore(5, 5, 45, 15), rcEndBefore(60, 5, 90, 15); // 40 and 30 long, 10 thick
    bar.m_hWndStartBuddy = CreateBuddy(host.wnd, rcStartBefore);
    bar.m_hWndEndBuddy = CreateBuddy(host.wnd, rcEndBefore);
    bar.m_bHideStartBuddy = c.bHideStart;
    bar.m_bHideEndBuddy = c.bHideEnd;
    host.wnd.RepositionBars(0, 0xFFFF, 0xE900);
    EXPECT_EQ(c.rcBar, BarRectInParent(bar.m_hWnd));
    auto check = [](HWND hWnd, const CRect& rcExpected, const char* what) {
        // An all-zero rectangle in the table means that the buddy is expected to be hidden, in
        // which case its position is not checked.
        if (rcExpected.IsRectNull()) {
            EXPECT_FALSE(::IsWindowVisible(hWnd)) << what;
        } else {
            EXPECT_TRUE(::IsWindowVisible(hWnd)) << what;
            EXPECT_EQ(rcExpected, BarRectInParent(hWnd)) << what;
        }
    };
    check(bar.m_hWndStartBuddy, c.rcStart, "start buddy");
    check(bar.m_hWndEndBuddy, c.rcEnd, "end buddy");
}

// c = 2 * SM_CXHSCROLL (or SM_CYVSCROLL): room is needed beyond it.
const BuddyCase kBuddyCases[] = {
    // A wide bar at the bottom: both buddies fit, the bar sits between them.
    {"BottomBothFit", 300, 1, false, false, CRect(40, 104, 270, 120), CRect(0, 104, 40, 120),
     CRect(270, 104, 300, 120)},
    // A narrow one: the end buddy fits, the start buddy has no room.
    {"BottomNarrow", 80, 1, false, false, CRect(0, 104, 50, 120), CRect(), CRect(50, 104, 80, 120)},
    // Hide flags hide them and leave the strip to the bar.
    {"BottomHidden", 300, 1, true, true, CRect(0, 104, 300, 120), CRect(), CRect()},
    // A bar at the top.
    {"TopBothFit", 300, 0, false, false, CRect(40, 0, 270, 16), CRect(0, 0, 40, 16), CRect(270, 0, 300, 16)},
    // A bar at the left places no buddies: they keep their places.
    {"LeftKeepsPlaces", 300, 2, false, false, CRect(0, 0, 16, 120), CRect(5, 5, 45, 15), CRect(60, 5, 90, 15)},
};
// The narrow case shows that the end buddy is placed first. With system arrows of 17 the bar needs
// more than 34: 80 - 30 leaves 50, which is enough, but 50 - 40 leaves 10, so the start buddy is
// hidden and the bar runs from 0 to 50. Tried in the other order, the start buddy would have
// fitted with 40 left.
INSTANTIATE_TEST_SUITE_P(Cases, StripBuddies, testing::ValuesIn(kBuddyCases),
                         [](const testing::TestParamInfo<BuddyCase>& info) { return std::string(info.param.name); });

TEST(StripBuddies, VerticalBarAtTheRightPlacesThemAlongItsLength)
{
    Host host(200, 300);
    CExtScrollBar bar;
    ASSERT_TRUE(CreateBar(bar, host.wnd, SBS_VERT, CRect(0, 0, 10, 10)));
    // The orientation code is not set, so the side follows from the SBS_VERT style, which puts the
    // bar at the right: 200 - 16 = 184. The buddy's height of 40 comes off the lower end, 300 - 40
    // = 260.
    bar.m_nVertBarWidth = 16;
    bar.m_hWndEndBuddy = CreateBuddy(host.wnd, CRect(5, 5, 15, 45)); // 40 long
    host.wnd.RepositionBars(0, 0xFFFF, 0xE900);
    EXPECT_EQ(CRect(184, 260, 200, 300), BarRectInParent(bar.m_hWndEndBuddy));
    EXPECT_EQ(CRect(184, 0, 200, 260), BarRectInParent(bar.m_hWnd));
}

// ---------------------------------------------------------------- context menu

struct MenuFixture : testing::Test {
    std::unique_ptr<Host> host;
    CExtScrollBar bar;
    std::unique_ptr<menutest::ScopedMenuSupplier> supplier;
    void Make(DWORD dwStyle, const RECT& rc)
    {
        host.reset(new Host);
        ASSERT_TRUE(CreateBar(bar, host->wnd, dwStyle, rc));
        supplier.reset(new menutest::ScopedMenuSupplier(host->wnd.m_hWnd));
        menutest::Recorded().Clear();
        // Range 0 to 200, page 10 and position 50 are the starting point for the tests that set
        // nothing else; one page down from here is 60.
        SetInfo(bar, 0, 200, 10, 50);
    }
    // The order matters: the bar's window goes while its parent exists, then the supplier that was
    // bound to the host window, then the host. The recorded menus are shared between tests, so
    // they are cleared for the next one.
    void TearDown() override
    {
        if (::IsWindow(bar.m_hWnd))
            bar.DestroyWindow();
        supplier.reset();
        host.reset();
        menutest::Recorded().Clear();
    }
};

TEST_F(MenuFixture, RightClickWithTheMenuOffShowsNone)
{
    Make(SBS_VERT, CRect(0, 0, 17, 150));
    bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 60));
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.m_hWnd, MAKELPARAM(10, 10));
    // The count of requests shows that with the menu off none was even asked for, which an empty
    // list of tracks alone would not prove.
    EXPECT_EQ(0, menutest::Recorded().nRequests);
    EXPECT_TRUE(menutest::Recorded().tracks.empty());
}

struct MenuCase {
    const char* name;
    DWORD dwStyle;
    // The texts of the seven commands in menu order, without the separators.
    const wchar_t* texts[7];
};

class ContextMenu : public MenuFixture, public testing::WithParamInterface<MenuCase> {};

TEST_P(ContextMenu, HoldsTheCommandsOfTheOrientationAtTheClickPoint)
{
    const MenuCase& c = GetParam();
    Make(c.dwStyle, (c.dwStyle & SBS_VERT) != 0 ? CRect(0, 0, 17, 150) : CRect(0, 0, 150, 17));
    bar.m_bContextMenu = true;
    bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(6, 7));
    // The click point is kept in client coordinates because the Scroll Here command needs it after
    // the menu has closed.
    EXPECT_EQ(CPoint(6, 7), CPoint(bar.m_ptContextMenu));
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    EXPECT_EQ(&bar, menutest::Recorded().pLastQuerySrc);
    const menutest::RecordedTrack& track = menutest::Recorded().tracks[0];
    EXPECT_EQ(0x20000500u, track.nFlags);
    EXPECT_EQ(ScreenPoint(bar.m_hWnd, 6, 7), CPoint(track.pt));
    EXPECT_EQ(bar.m_hWnd, track.hWndCmdRecv);
    // A zero stands for a separator. The text index advances only at the other ids, so item 2, id
    // 0x101, is compared with text 1.
    const UINT kIds[10] = {0x100, 0, 0x101, 0x102, 0, 0x103, 0x104, 0, 0x105, 0x106};
    ASSERT_EQ(10u, track.items.size());
    int nText = 0;
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(kIds[i], track.items[i].nCmdId) << i;
        if (kIds[i] != 0) {
            EXPECT_STREQ(c.texts[nText++], (LPCWSTR)track.items[i].sText) << i;
        }
    }
    // Tracking answered false: the bar deleted the menu.
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

const MenuCase kMenuCases[] = {
    {"Vertical",
     SBS_VERT,
     {L"Scroll Here", L"Top", L"Bottom", L"Page Up", L"Page Down", L"Scroll Up", L"Scroll Down"}},
    {"Horizontal",
     SBS_HORZ,
     {L"Scroll Here", L"Left Edge", L"Right Edge", L"Page Left", L"Page Right", L"Scroll Left", L"Scroll Right"}},
};
INSTANTIATE_TEST_SUITE_P(Orientations, ContextMenu, testing::ValuesIn(kMenuCases),
                         [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, NoMenuForSizeBoxesWhileAMenuTracksOrOverADropDownList)
{
    Make(SBS_VERT, CRect(0, 0, 17, 150));
    bar.m_bContextMenu = true;
    // Another menu is tracking.
    menutest::Recorded().bStayTracking = true;
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.m_hWnd, MAKELPARAM(10, 10));
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    ASSERT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.m_hWnd, MAKELPARAM(10, 10));
    EXPECT_EQ(1u, menutest::Recorded().tracks.size());
    // The menu must be closed before the size box is tried. While it is tracked every further menu
    // is refused, and the size box check would then prove nothing.
    CExtPopupMenuWnd::CloseTrackedMenus();
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    menutest::Recorded().bStayTracking = false;

    // A size box.
    CExtScrollBar box;
    ASSERT_TRUE(CreateBar(box, host->wnd, SBS_SIZEBOX, CRect(20, 0, 37, 17), 3));
    box.m_bContextMenu = true;
    box.SendMessage(WM_CONTEXTMENU, (WPARAM)box.m_hWnd, MAKELPARAM(10, 10));
    // The one track is still that of the first menu, so the size box has added none.
    EXPECT_EQ(1u, menutest::Recorded().tracks.size());
}

// Counts the paints of a window (through a subclass).
struct PaintCounter {
    HWND hWnd;
    int nPaints = 0;
    // The object's address is passed as the reference data, so the counter must not be copied or
    // moved while it is attached. The procedure and the id 7 together name the subclass, and
    // removal has to give the same pair.
    explicit PaintCounter(HWND h) : hWnd(h) { ::SetWindowSubclass(hWnd, &Proc, 7, (DWORD_PTR)this); }
    // Detaches while the window still lives, so that no later message reaches a counter that is
    // gone.
    ~PaintCounter()
    {
        if (::IsWindow(hWnd))
            ::RemoveWindowSubclass(hWnd, &Proc, 7);
    }
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR ref)
    {
        if (m == WM_PAINT)
            reinterpret_cast<PaintCounter*>(ref)->nPaints++;
        // The paint is passed on after it is counted, because a window that never validates its
        // area would be sent WM_PAINT again and again.
        return ::DefSubclassProc(h, m, w, l);
    }
};

// The bar of a non-client container over a host control.
struct NcBar {
    CExtNCSB_ScrollContainer* pContainer = NULL;
    CExtScrollBar* pBar = NULL;
    NcBar(HWND hWndHost, CWnd* pParent)
    {
        pContainer = new CExtNCSB_ScrollContainer(hWndHost, CExtNCSB_ScrollContainer::kindVertBar);
        // The container deletes itself together with its window. When Create fails there is no
        // window to start that, so it is deleted here and both pointers stay null for the test to
        // check.
        if (!pContainer->Create(pParent)) {
            delete pContainer;
            pContainer = NULL;
            return;
        }
        // The bar belongs to the container and ends with it, so this pointer is borrowed and must
        // not be deleted.
        pBar = pContainer->GetScrollBar();
    }
    ~NcBar()
    {
        if (pContainer != NULL && ::IsWindow(pContainer->m_hWnd))
            pContainer->DestroyWindow(); // deletes itself and its bar
    }
};

TEST_F(MenuFixture, NoMenuOverTheDropDownListOfAComboBoxButOverOtherHosts)
{
    Make(SBS_VERT, CRect(0, 0, 17, 150));
    // CBS_SIMPLE keeps the list open all the time, so there is a visible combo box list without
    // having to drop it down.
    HWND hCombo = ::CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_SIMPLE, 40, 10, 120, 150,
                                    host->wnd.m_hWnd, NULL, NULL, NULL);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(hCombo, &info));
    WCHAR szClass[32] = L"";
    ::GetClassNameW(info.hwndList, szClass, 32);
    // Confirms that the first container really sits over a combo box's list; over a plain list box
    // the menu is expected to open, as the second container shows.
    ASSERT_EQ(0, ::lstrcmpiW(szClass, L"ComboLBox"));
    HWND hList = ::CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 170, 10, 100, 150,
                                   host->wnd.m_hWnd, NULL, NULL, NULL);
    {
        NcBar overCombo(info.hwndList, CWnd::FromHandle(hCombo));
        ASSERT_NE(nullptr, overCombo.pBar);
        overCombo.pBar->m_bContextMenu = true;
        SetInfo(*overCombo.pBar, 0, 100, 10, 0);
        overCombo.pBar->SendMessage(WM_CONTEXTMENU, (WPARAM)overCombo.pBar->m_hWnd, MAKELPARAM(10, 10));
        EXPECT_TRUE(menutest::Recorded().tracks.empty());
    }
    NcBar overList(hList, &host->wnd);
    ASSERT_NE(nullptr, overList.pBar);
    overList.pBar->m_bContextMenu = true;
    SetInfo(*overList.pBar, 0, 100, 10, 0);
    overList.pBar->SendMessage(WM_CONTEXTMENU, (WPARAM)overList.pBar->m_hWnd, MAKELPARAM(10, 10));
    EXPECT_EQ(1u, menutest::Recorded().tracks.size());

    // A command repaints the host at once, not the container.
    UpdateNow(host->wnd.m_hWnd);
    // Pending painting has just been done, so the counter starts with a clean window and sees the
    // repaint caused by the command alone.
    PaintCounter paints(hList);
    overList.pBar->SendMessage(WM_COMMAND, 0x104, 0);
    EXPECT_EQ(10, Pos(*overList.pBar));
    // No messages are pumped between the command and this check, so the host must have been
    // painted before SendMessage returned.
    EXPECT_EQ(1, paints.nPaints);
}

// ---------------------------------------------------------------- menu commands

struct StripCommandCase {
    const char* name;
    UINT nCmd;
    int nStartPos;
    int nLineStep;
    bool bMenuOn;
    int nExpectedPos;
};

class MenuCommands : public MenuFixture, public testing::WithParamInterface<StripCommandCase> {};

TEST_P(MenuCommands, MoveThePosition)
{
    const StripCommandCase& c = GetParam();
    // A vertical bar 217 high, arrows 17 high, range 0..200, page 10.
    Make(SBS_VERT, CRect(0, 0, 17, 217));
    bar.m_nHorzBarHeight = 17;
    bar.m_bContextMenu = c.bMenuOn;
    bar.m_nLineStep = c.nLineStep;
    // The point lies 108 - 17 = 91 pixels down a track of 217 - 2 * 17 = 183. In whole numbers 91
    // * 200 / 183 is 99, the position expected for ScrollHere.
    bar.m_ptContextMenu = CPoint(8, 108);
    SetInfo(bar, 0, 200, 10, c.nStartPos);
    bar.SendMessage(WM_COMMAND, c.nCmd, 0);
    EXPECT_EQ(c.nExpectedPos, Pos(bar));
    // Without m_bAlwaysNotify the parent hears nothing.
    EXPECT_TRUE(host->wnd.notes.empty());
}

// The last position is 200 - 10 + 1 = 191, because the range counts both of its ends. PageUp from
// 5 would reach -5 and stops at 0. The last case sends a valid page down and stays at 50, since
// the commands are obeyed only while m_bContextMenu is on.
const StripCommandCase kCommandCases[] = {
    {"ScrollHere", 0x100, 50, 1, true, 99},
    {"Top", 0x101, 50, 1, true, 0},
    {"BottomStopsAtTheLastPage", 0x102, 50, 1, true, 191},
    {"PageUp", 0x103, 50, 1, true, 40},
    {"PageUpAtTheStart", 0x103, 5, 1, true, 0},
    {"PageDown", 0x104, 50, 1, true, 60},
    {"ScrollUp", 0x105, 50, 1, true, 49},
    {"ScrollUpByTheLineStep", 0x105, 50, 5, true, 45},
    {"ScrollUpStepZeroCountsAsOne", 0x105, 50, 0, true, 49},
    {"ScrollDown", 0x106, 50, 1, true, 51},
    {"ScrollDownByTheLineStep", 0x106, 50, 7, true, 57},
    {"MenuOffDoesNothing", 0x104, 50, 1, false, 50},
};
INSTANTIATE_TEST_SUITE_P(Cases, MenuCommands, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<StripCommandCase>& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, CommandsNotifyOnlyWithAlwaysNotifyAndNeverWhenEverythingIsVisible)
{
    Make(SBS_HORZ, CRect(0, 0, 217, 17));
    bar.m_bContextMenu = true;
    bar.m_bAlwaysNotify = true;
    bar.SendMessage(WM_COMMAND, 0x104, 0);
    EXPECT_EQ(60, Pos(bar));
    ASSERT_EQ(1u, host->wnd.notes.size());
    EXPECT_EQ((UINT)WM_HSCROLL, host->wnd.notes[0].nMessage);
    // The page command is reported as SB_THUMBPOSITION and not as a page code, with the new
    // position in the message, so the parent can take it over directly. No SB_ENDSCROLL follows,
    // as the count of one shows.
    EXPECT_EQ(SB_THUMBPOSITION, host->wnd.notes[0].nCode);
    EXPECT_EQ(60, host->wnd.notes[0].nPos);

    // A page at least as large as the range: nothing moves.
    SetInfo(bar, 0, 200, 200, 0);
    // A page of 200 in the range 0 to 200 would leave position 1 by the usual sum, 200 - 200 + 1.
    // The bar still counts everything as visible, so the line down neither moves it nor notifies
    // the parent.
    bar.SendMessage(WM_COMMAND, 0x106, 0);
    EXPECT_EQ(0, Pos(bar));
    EXPECT_EQ(1u, host->wnd.notes.size());
}

// ---------------------------------------------------------------- painting

struct StripStateCase {
    const char* name;
    int nHotPart;
    BYTE nTrackState;
    bool bEnabled;
};

class ScrollBarPrint : public testing::TestWithParam<StripStateCase> {};

// What the bar prints equals the paint manager's drawing of the record built
// for the bar with the expected hit part and press.
TEST_P(ScrollBarPrint, EqualsThePaintManagersDrawingOfTheRecord)
{
    const StripStateCase& c = GetParam();
    for (DWORD dwStyle : {DWORD(SBS_VERT), DWORD(SBS_HORZ)}) {
        Host host;
        CExtScrollBar bar;
        const CRect rc = dwStyle == SBS_VERT ? CRect(0, 0, 17, 160) : CRect(0, 0, 160, 17);
        ASSERT_TRUE(CreateBar(bar, host.wnd, dwStyle, rc));
        SetInfo(bar, 0, 100, 20, 30);
        bar.EnableWindow(c.bEnabled);
        bar.m_nHotPart = c.nHotPart;
        bar.m_nTrackState = c.nTrackState;
        std::unique_ptr<mfctest::Canvas> printed = PrintClientCanvas(bar.m_hWnd);

        // The fill is a colour that a skin is unlikely to use, so that pixels the paint manager
        // leaves out stand out.
        mfctest::Canvas expected(rc.Width(), rc.Height(), RGB(1, 2, 3));
        BarRecord data(&bar);
        // A disabled bar must be drawn without a hot part or a press even when its members hold
        // them, as in the Disabled case with part 2, so the record is then left as it was built.
        if (data.m_bEnabled) {
            data.m_nHitPart = c.nHotPart;
            // Bit 0x01 must be set and bit 0x02 clear for the part to be drawn pressed. 0x15 has
            // the first without the second and counts as pressed, 0x17 has both and does not, and
            // 0x04 has neither.
            data.m_bButtonDown = (c.nTrackState & 0x01) != 0 && (c.nTrackState & 0x02) == 0;
        }
        g_PaintManagerHolder->PaintScrollBar(expected.DC(), data);
        int nDiff = 0;
        for (int y = 0; y < rc.Height(); y++)
            for (int x = 0; x < rc.Width(); x++)
                nDiff += printed->Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(0, nDiff) << c.name << " style " << dwStyle;

        // WM_PRINT paints the same.
        mfctest::Canvas viaPrint(rc.Width(), rc.Height(), RGB(1, 2, 3));
        EXPECT_EQ(1, bar.SendMessage(WM_PRINT, (WPARAM)viaPrint.Handle(), PRF_CLIENT));
        // One pixel in the middle is compared, (8, 80) for the vertical bar, since the full
        // comparison has already been made above.
        EXPECT_EQ(printed->Pixel(rc.Width() / 2, rc.Height() / 2), viaPrint.Pixel(rc.Width() / 2, rc.Height() / 2));
        // The state was set by hand with no real press behind it, so it is cleared before the bar
        // is destroyed.
        bar.m_nTrackState = 0;
    }
}

const StripStateCase kStateCases[] = {
    {"Normal", -1, 0, true},
    {"HoverEndArrow", 2, 0x04, true},
    {"PressedThumb", 3, 0x15, true},
    {"PressedPageOutside", 5, 0x17, true},
    {"Disabled", 2, 0x04, false},
};
INSTANTIATE_TEST_SUITE_P(States, ScrollBarPrint, testing::ValuesIn(kStateCases),
                         [](const testing::TestParamInfo<StripStateCase>& info) { return std::string(info.param.name); });

// Counts the paints that reach the bar.
class CPaintCountingBar : public CExtScrollBar {
public:
    int nPaints = 0;
    int nErases = 0;

protected:
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // The counting comes before the bar's own handling, so a message is counted whatever the
        // bar then does with it.
        if (nMessage == WM_PAINT)
            nPaints++;
        if (nMessage == WM_ERASEBKGND)
            nErases++;
        return CExtScrollBar::WindowProc(nMessage, wParam, lParam);
    }
};

TEST(ScrollBarRepaint, EachStateChangingMessageRepaintsOnce)
{
    Host host;
    CPaintCountingBar bar;
    ASSERT_TRUE(CreateBar(bar, host.wnd, SBS_HORZ, CRect(0, 0, 160, 17)));
    SetInfo(bar, 0, 100, 10, 0);
    UpdateNow(host.wnd.m_hWnd);
    struct Step {
        const char* name;
        // The functions hold references to the bar and to si, so they may run only inside this
        // test.
        std::function<void()> send;
    };
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    // Position is the one field asked for, so the SBM_SETSCROLLINFO step leaves range and page as
    // the earlier steps set them.
    si.fMask = SIF_POS;
    si.nPos = 40;
    const Step steps[] = {
        {"SBM_SETPOS", [&] { bar.SendMessage(SBM_SETPOS, 20, TRUE); }},
        {"SBM_SETRANGE", [&] { bar.SendMessage(SBM_SETRANGE, 0, 120); }},
        {"SBM_SETRANGEREDRAW", [&] { bar.SendMessage(SBM_SETRANGEREDRAW, 0, 110); }},
        {"SBM_ENABLE_ARROWS", [&] { bar.SendMessage(SBM_ENABLE_ARROWS, ESB_ENABLE_BOTH, 0); }},
        {"SBM_SETSCROLLINFO", [&] { bar.SendMessage(SBM_SETSCROLLINFO, TRUE, (LPARAM)&si); }},
        {"SetScrollInfo", [&] { SetInfo(bar, 0, 100, 10, 55); }},
    };
    for (const Step& step : steps) {
        bar.nPaints = 0;
        step.send();
        EXPECT_TRUE(::IsWindowVisible(bar.m_hWnd)) << step.name;
        UpdateNow(host.wnd.m_hWnd);
        // Covers paints made during the message as well as the one flushed by UpdateNow. Zero
        // would mean a bar that still shows its old state, two that the bar was drawn twice for
        // one change.
        EXPECT_EQ(1, bar.nPaints) << step.name;
    }
    EXPECT_EQ(55, Pos(bar));
    // The skinned bar never asks for its background to be erased.
    bar.nErases = 0;
    bar.Invalidate(TRUE);
    UpdateNow(host.wnd.m_hWnd);
    EXPECT_EQ(1, bar.nPaints > 0 ? 1 : 0);
    // A nonzero answer tells Windows that the background is dealt with, so it does not fill it
    // before the bar paints.
    EXPECT_EQ(1, bar.SendMessage(WM_ERASEBKGND, 0, 0));
}

TEST(ScrollBarRepaint, TrackPositionIsTheBarsOwnWhileValid)
{
    Host host;
    CExtScrollBar bar;
    ASSERT_TRUE(CreateBar(bar, host.wnd, SBS_VERT, CRect(0, 0, 17, 160)));
    SetInfo(bar, 0, 100, 10, 30);
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_TRACKPOS | SIF_POS;
    ASSERT_TRUE(::GetScrollInfo(bar.m_hWnd, SB_CTL, &si));
    // While the bar's own track position is not marked valid, the answer is the ordinary position,
    // 30.
    EXPECT_EQ(30, si.nTrackPos);
    bar.m_nTrackPos = 64;
    // With this flag set the value 64 is reported as the track position, while nPos stays 30. The
    // member alone, without the flag, has no effect on the answer.
    bar.m_nTrackState = CExtScrollBar::trackPosValid;
    ASSERT_TRUE(::GetScrollInfo(bar.m_hWnd, SB_CTL, &si));
    EXPECT_EQ(64, si.nTrackPos);
    EXPECT_EQ(30, si.nPos);
    EXPECT_EQ(64, bar.GetPosition(true));
    EXPECT_EQ(30, bar.GetPosition(false));
    // The thumb of a fresh record follows the track position.
    BarRecord atTrack(&bar);
    // The order matters: a record takes the bar's state when it is built. The first one has its
    // thumb at 64, and the second, built with the flag cleared, has it at 30.
    bar.m_nTrackState = 0;
    BarRecord atPos(&bar);
    EXPECT_GT(atTrack.m_rcThumb.top, atPos.m_rcThumb.top);
}

TEST(ScrollBarPosition, SetPositionNotifiesThumbChangesOrEveryChangeWithAlwaysNotify)
{
    Host host;
    CExtScrollBar bar;
    ASSERT_TRUE(CreateBar(bar, host.wnd, SBS_HORZ, CRect(0, 0, 160, 17)));
    SetInfo(bar, 0, 100, 10, 0);
    // The last argument asks for a notification, but no part is hot and m_bAlwaysNotify is off, so
    // the change stays silent.
    bar.SetPosition(20, false, true, true);
    EXPECT_EQ(20, Pos(bar));
    EXPECT_EQ(20, bar.m_nTrackPos);
    EXPECT_TRUE(host.wnd.notes.empty());
    // Part 3 is the thumb. With it hot, the second argument of SetPosition chooses the code: true
    // gives SB_THUMBTRACK, false SB_THUMBPOSITION.
    bar.m_nHotPart = 3;
    bar.SetPosition(25, true, true, true);
    bar.SetPosition(26, false, true, true);
    ASSERT_EQ(2u, host.wnd.notes.size());
    EXPECT_EQ(SB_THUMBTRACK, host.wnd.notes[0].nCode);
    EXPECT_EQ(25, host.wnd.notes[0].nPos);
    EXPECT_EQ(SB_THUMBPOSITION, host.wnd.notes[1].nCode);
    EXPECT_EQ(26, host.wnd.notes[1].nPos);
    // A disabled bar, or notify off, says nothing.
    bar.SetPosition(30, false, true, false);
    bar.EnableWindow(FALSE);
    bar.SetPosition(31, false, true, true);
    EXPECT_EQ(2u, host.wnd.notes.size());
    bar.EnableWindow(TRUE);
    // With no hot part, the notification that follows can only be due to m_bAlwaysNotify.
    bar.m_nHotPart = -1;
    bar.m_bAlwaysNotify = true;
    bar.SetPosition(40, false, true, true);
    ASSERT_EQ(3u, host.wnd.notes.size());
    EXPECT_EQ(SB_THUMBPOSITION, host.wnd.notes[2].nCode);
}

// ---------------------------------------------------------------- orientation, metrics, layout direction

TEST(ScrollBarMetrics, SystemMetricsOrTheSkinsZoomMetrics)
{
    Host host;
    CExtScrollBar bar;
    ASSERT_TRUE(CreateBar(bar, host.wnd, SBS_HORZ, CRect(0, 0, 160, 17)));
    EXPECT_EQ(::GetSystemMetrics(SM_CYHSCROLL), bar.m_nHorzBarHeight);
    EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), bar.m_nVertBarWidth);
    EXPECT_EQ(::GetSystemMetrics(SM_CXHSCROLL), bar.m_nHorzArrowWidth);
    EXPECT_EQ(::GetSystemMetrics(SM_CYVSCROLL), bar.m_nVertArrowHeight);
    EXPECT_EQ(9, bar.m_nHorzThumbMin);
    EXPECT_EQ(9, bar.m_nVertThumbMin);

    // The test skin answers for zoom bars; the bars learn of the install.
    CExtZoomScrollBar zoom;
    ASSERT_TRUE(CreateBar(zoom, host.wnd, SBS_HORZ, CRect(0, 20, 160, 37), 2));
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CControlsTestSkin));
    EXPECT_EQ(CControlsTestSkin::kZoomHorzBarHeight, zoom.m_nHorzBarHeight);
    EXPECT_EQ(CControlsTestSkin::kZoomHorzArrowWidth, zoom.m_nHorzArrowWidth);
    EXPECT_EQ(CControlsTestSkin::kZoomMinVertThumb, zoom.m_nVertThumbMin);
    // The plain bar learned of the new skin too but keeps the system's minimum, because the skin's
    // zoom metrics are for the zoom bar.
    EXPECT_EQ(9, bar.m_nHorzThumbMin);
    // Not skinned: always the system's.
    zoom.m_bSkinned = false;
    // The metrics are stored in the bar, so they are read again after m_bSkinned has changed.
    zoom.SyncMetrics();
    EXPECT_EQ(9, zoom.m_nHorzThumbMin);
    // The holder is shared by the whole program, so the test skin must be replaced before the next
    // test draws.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CExtPaintManagerXP));
}

TEST(ScrollBarLayoutDirection, AZoomBarKeepsRightToLeftWhereAPlainBarLosesIt)
{
    Host host(kHostCx, kHostCy, WS_EX_LAYOUTRTL);
    HWND hPlain = ::CreateWindowExW(WS_EX_LAYOUTRTL, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 150,
                                    17, host.wnd.m_hWnd, NULL, NULL, NULL);
    HWND hZoom = ::CreateWindowExW(WS_EX_LAYOUTRTL, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 20, 150,
                                   17, host.wnd.m_hWnd, NULL, NULL, NULL);
    // The style must be on the control before it is subclassed, or the plain bar would seem to
    // have removed something that was never there.
    ASSERT_NE((DWORD)0, (DWORD)::GetWindowLongW(hPlain, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    CExtScrollBar plain;
    CExtZoomScrollBar zoom;
    ASSERT_TRUE(plain.SubclassWindow(hPlain));
    ASSERT_TRUE(zoom.SubclassWindow(hZoom));
    EXPECT_EQ(0u, plain.GetExStyle() & WS_EX_LAYOUTRTL);
    EXPECT_EQ((DWORD)WS_EX_LAYOUTRTL, zoom.GetExStyle() & WS_EX_LAYOUTRTL);
}

TEST(ScrollBarSubclassing, StartsIdleAndNotSkinnedBarsLeaveMessagesToTheSystem)
{
    Host host;
    CExtScrollBar bar;
    // Leftover values from before the window exists; attaching the window has to reset all three
    // to the idle state.
    bar.m_nHotPart = 4;
    bar.m_nTrackState = 0x1F;
    bar.m_nTrackPos = 12;
    ASSERT_TRUE(CreateBar(bar, host.wnd, SBS_HORZ, CRect(0, 0, 160, 17)));
    EXPECT_EQ(-1, bar.m_nHotPart);
    EXPECT_EQ(0, bar.m_nTrackState);
    EXPECT_EQ(-1, bar.m_nTrackPos);
    // The screen point 0, 0 lies outside the bar, since the host is at 700, 500. A skinned bar
    // answers HTCLIENT all the same.
    EXPECT_EQ(HTCLIENT, bar.SendMessage(WM_NCHITTEST, 0, 0));
    EXPECT_EQ(MA_ACTIVATE, bar.SendMessage(WM_MOUSEACTIVATE, (WPARAM)host.wnd.m_hWnd, 0));
    bar.m_nMouseActivateResult = MA_NOACTIVATE;
    EXPECT_EQ(MA_NOACTIVATE, bar.SendMessage(WM_MOUSEACTIVATE, (WPARAM)host.wnd.m_hWnd, 0));
    EXPECT_EQ(0, bar.SendMessage(WM_UPDATEUISTATE, 0, 0));

    // Not skinned: the system control answers.
    CExtScrollBar plain;
    plain.m_bSkinned = false;
    plain.m_bBufferedSystemPaint = false;
    ASSERT_TRUE(CreateBar(plain, host.wnd, SBS_HORZ, CRect(0, 20, 160, 37), 2));
    EXPECT_FALSE(plain.IsStateChangingMessage(SBM_SETPOS));
    EXPECT_TRUE(bar.IsStateChangingMessage(SBM_SETPOS));
    EXPECT_FALSE(bar.IsStateChangingMessage(SBM_GETPOS));
    // The point is far outside the bar, where a skinned bar would still say HTCLIENT. An answer
    // equal to DefWindowProcW's shows that the bar's own handler stayed out.
    EXPECT_EQ(::DefWindowProcW(plain.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(-5000, -5000)),
              plain.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(-5000, -5000)));
}

TEST(ScrollBarLife, ListsItsBridgeForItsLifetime)
{
    CExtScrollBar* pBar = new CExtScrollBar;
    EXPECT_TRUE(g_PaintManagerHolder.IsBridgeListed(pBar));
    // The pointer is converted while the bar exists, because converting it to a base class after
    // the delete would be undefined.
    const CExtPmBridge* pBridge = static_cast<CExtAnimationSite*>(pBar);
    delete pBar;
    EXPECT_FALSE(g_PaintManagerHolder.IsBridgeListed(pBridge));
}

TEST(ScrollBarAutoDelete, DeletesItselfAfterItsWindowWhenAsked)
{
    Host host;
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it. The count must also outlive the bar.
    static int s_nDeleted = 0;
    class CCountedBar : public CExtScrollBar {
    public:
        ~CCountedBar() override { s_nDeleted++; }
    };
    CCountedBar* pBar = new CCountedBar;
    pBar->m_bAutoDelete = true;
    ASSERT_TRUE(CreateBar(*pBar, host.wnd, SBS_HORZ, CRect(0, 0, 160, 17)));
    pBar->DestroyWindow();
    // pBar is no longer valid once DestroyWindow has returned, so the check reads the counter and
    // not the object.
    EXPECT_EQ(1, s_nDeleted);
}

// ---------------------------------------------------------------- part tips

struct TipCase {
    const char* name;
    int nOrientationCode; // 4: from the style
    DWORD dwStyle;
    // The parts are 1 and 2 for the start and end arrows, 3 for the thumb, 4 and 5 for the page
    // areas before and after it, and -1 for none.
    int nPart;
    bool bPressed;
    bool bTipsWhilePressed;
    const wchar_t* text; // null: no tip
    int nTipStyle;
};

class ScrollBarTips : public testing::TestWithParam<TipCase> {};

TEST_P(ScrollBarTips, TheSharedTipShowsThePartsTextOverItsRectangle)
{
    const TipCase& c = GetParam();
    Host host;
    CExtScrollBar bar;
    ASSERT_TRUE(CreateBar(bar, host.wnd, c.dwStyle, (c.dwStyle & SBS_VERT) ? CRect(5, 5, 22, 165) : CRect(5, 5, 165, 22)));
    SetInfo(bar, 0, 100, 20, 30);
    bar.m_nOrientationCode = c.nOrientationCode;
    bar.m_bTipsWhilePressed = c.bTipsWhilePressed;
    bar.m_strTipArrowStart = L"start";
    bar.m_strTipArrowEnd = L"end";
    bar.m_strTipThumb = L"thumb";
    bar.m_strTipPageBefore = L"before";
    bar.m_strTipPageAfter = L"";
    // Without m_bShowTips the bar has no tip window. With it the bar hands out the one that
    // belongs to the menu site, so it must not be destroyed here.
    EXPECT_EQ(NULL, bar.GetTipWnd());
    bar.m_bShowTips = true;
    CExtPopupMenuTipWnd* pTip = bar.GetTipWnd();
    ASSERT_NE(nullptr, pTip);
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().GetTipWnd(), pTip);
    // The tip window is shared and may still be showing from an earlier case, so it is hidden
    // first; otherwise the cases that expect no tip could fail for no fault of their own.
    pTip->Hide();
    bar.UpdatePartTip(pTip, c.nPart, c.bPressed);
    if (c.text == nullptr) {
        EXPECT_FALSE(pTip->IsTipVisible());
        return;
    }
    ASSERT_TRUE(pTip->IsTipVisible());
    EXPECT_STREQ(c.text, (LPCWSTR)pTip->GetText());
    EXPECT_EQ(c.nTipStyle, pTip->GetTipStyle());
    EXPECT_EQ(bar.m_hWnd, pTip->GetOwnerHwnd());
    BarRecord data(&bar);
    CRect rcPart = data.GetPartRect(c.nPart);
    // The record's rectangles are in client coordinates, while the tip keeps its item rectangle in
    // screen coordinates.
    bar.ClientToScreen(&rcPart);
    EXPECT_EQ(rcPart, CRect(pTip->GetItemRect()));
    // Hiding the bar, a size change or tips turned off hide it.
    bar.ShowWindow(SW_HIDE);
    EXPECT_FALSE(pTip->IsTipVisible());
}

// The tip style follows the stored orientation code and not the side the bar takes: a horizontal
// bar with code 1 expects 6, the same bar with code 4, which leaves the side to the style, expects
// 4.
const TipCase kTipCases[] = {
    {"StartArrow", 4, SBS_VERT, 1, false, false, L"start", 4},
    {"EndArrowAtTheBottom", 1, SBS_HORZ, 2, false, false, L"end", 6},
    {"BottomFromTheStyleIsStill4", 4, SBS_HORZ, 2, false, false, L"end", 4},
    {"Thumb", 3, SBS_VERT, 3, false, false, L"thumb", 4},
    {"PageBefore", 4, SBS_VERT, 4, false, false, L"before", 4},
    {"EmptyTextShowsNone", 4, SBS_VERT, 5, false, false, nullptr, 0},
    {"NoPart", 4, SBS_VERT, -1, false, false, nullptr, 0},
    {"PressedWithoutTipsWhilePressed", 4, SBS_VERT, 3, true, false, nullptr, 0},
    {"PressedWithTipsWhilePressed", 4, SBS_VERT, 3, true, true, L"thumb", 4},
};
INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarTips, testing::ValuesIn(kTipCases),
                         [](const testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- leaks

TEST(ScrollBarLeaks, CreatingAndDestroyingBarsLeavesNoObjects)
{
    Host host;
    menutest::ScopedMenuSupplier supplier(host.wnd.m_hWnd);
    auto round = [&] {
        CExtScrollBar bar;
        bar.m_bShowTips = true;
        bar.m_bContextMenu = true;
        bar.m_strTipThumb = L"Thumb";
        CreateBar(bar, host.wnd, SBS_VERT, CRect(0, 0, 17, 120));
        SetInfo(bar, 0, 100, 10, 20);
        // Opens the context menu, which the recording menu does not track, so the making and
        // deleting of a menu is part of each round.
        bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 60));
        CExtZoomScrollBar zoom;
        CreateBar(zoom, host.wnd, SBS_HORZ, CRect(20, 0, 160, 17), 2);
        SetInfo(zoom, 0, 100, 10, 40);
        UpdateNow(host.wnd.m_hWnd);
        std::unique_ptr<mfctest::Canvas> canvas = PrintClientCanvas(bar.m_hWnd);
        zoom.DestroyWindow();
        bar.DestroyWindow();
    };
    // One round runs before the counting, so that objects made once and then kept, such as the
    // shared tip window, are already in the base numbers.
    round();
    const size_t nBridges = CountPaintBridges();
    const int nGdi = qlmtest::CountGdiObjects();
    const qlmtest::UserObjectCounts users = qlmtest::CountUserObjects();
    // Over 200 rounds a leak of one object per round grows to a difference of 200, and the counts
    // must match exactly.
    for (int i = 0; i < 200; i++)
        round();
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
    EXPECT_EQ(users.Total(), qlmtest::CountUserObjects().Total());
    EXPECT_EQ(nBridges, CountPaintBridges());
    menutest::Recorded().Clear();
}

} // namespace
