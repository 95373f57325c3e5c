// The content expand window: its class, where it goes and what shape it
// takes (content with corner marks, dots and a hole; vertical and
// horizontal insertion markers), showing again and hiding with the owner's
// repaint, its font and activation answers, an owner destroyed under it,
// and popups coming and going without leaving objects behind. No test here
// reads the screen, takes the capture or moves the pointer (flag 0x2000
// throughout).
#include <gtest/gtest.h>

#include "ContentExpandTestOwner.h"
#include "ExtContentExpandWnd.h"
#include "ExtPaintManager.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <memory>

using namespace controlstest;
using namespace contentexpandtest;

namespace {

class ContentExpand : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Owner", WS_POPUP | WS_VISIBLE,
                                     CRect(100, 100, 500, 400), NULL, 0));
        UpdateNow(m_owner.GetSafeHwnd());
    }
    void TearDown() override
    {
        m_popup.HideExpanded();
        if (m_owner.GetSafeHwnd() != NULL)
            m_owner.DestroyWindow();
    }
    CRect WindowRect()
    {
        CRect rc;
        m_popup.GetWindowRect(&rc);
        return rc;
    }
    // Whether a client point of the popup lies in its window region.
    bool InRegion(int x, int y)
    {
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 0, 0);
        if (::GetWindowRgn(m_popup.GetSafeHwnd(), (HRGN)rgn.GetSafeHandle()) == ERROR)
            return false;
        return rgn.PtInRegion(x, y) != FALSE;
    }
    COwner m_owner;
    CExtContentExpandWnd m_popup;
};

TEST_F(ContentExpand, TheClassIsRegisteredOnceWithItsStyles)
{
    ASSERT_TRUE(CExtContentExpandWnd::RegisterWindowClass());
    ASSERT_TRUE(CExtContentExpandWnd::RegisterWindowClass());
    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"DaraVUD-ContentExpandWnd", &wc));
    EXPECT_EQ((UINT)(CS_GLOBALCLASS | CS_SAVEBITS | CS_DBLCLKS), wc.style);
    EXPECT_EQ(nullptr, wc.hbrBackground);
    EXPECT_EQ(::LoadCursorW(NULL, IDC_ARROW), wc.hCursor);
}

TEST_F(ContentExpand, FreshObjectsHaveTheResetValues)
{
    EXPECT_EQ(79u, m_popup.m_dwFlags);
    EXPECT_EQ(nullptr, m_popup.m_pOwner);
    EXPECT_TRUE(m_popup.m_rcWindow.IsRectNull());
    EXPECT_EQ(nullptr, m_popup.m_pDropTarget);
    m_popup.HideExpanded();
    m_popup.HideExpanded();
    EXPECT_EQ(nullptr, m_popup.GetSafeHwnd());
}

TEST_F(ContentExpand, ThePopupCoversTheItemWithoutTakingTheActivation)
{
    HWND hActive = ::GetActiveWindow();
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, kContent));
    HWND hWnd = m_popup.GetSafeHwnd();
    ASSERT_NE(nullptr, hWnd);
    WCHAR szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    EXPECT_STREQ(L"DaraVUD-ContentExpandWnd", szClass);
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    EXPECT_EQ(CRect(120, 130, 220, 150), WindowRect());
    EXPECT_EQ(CRect(120, 130, 220, 150), m_popup.m_rcWindow);
    EXPECT_EQ(CRect(0, 0, 100, 20), m_popup.m_rcContent);
    EXPECT_TRUE(::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_TRUE(::GetWindowLongW(hWnd, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(m_owner.GetSafeHwnd(), ::GetWindow(hWnd, GW_OWNER));
    EXPECT_EQ(hActive, ::GetActiveWindow());
    // The whole window is the client area.
    CRect rcClient;
    m_popup.GetClientRect(&rcClient);
    EXPECT_EQ(CSize(100, 20), rcClient.Size());
    EXPECT_EQ(HTCLIENT, (int)m_popup.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(130, 140)));
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ContentExpand, Flag0x20MakesATransparentWindow)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, kContent | 0x20));
    EXPECT_TRUE(::GetWindowLongW(m_popup.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
}

TEST_F(ContentExpand, ShowingAgainHidesTheOldPopupAndInvalidatesItsOwnerWith0x400)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, kContent | 0x400));
    HWND hOld = m_popup.GetSafeHwnd();
    UpdateNow(m_owner.GetSafeHwnd());
    m_owner.ValidateRect(NULL);
    CRect rcUpdate;
    ASSERT_FALSE(::GetUpdateRect(m_owner.GetSafeHwnd(), &rcUpdate, FALSE));
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(40, 60, 90, 80), &m_owner, kContent));
    EXPECT_FALSE(::IsWindow(hOld));
    EXPECT_TRUE(::GetUpdateRect(m_owner.GetSafeHwnd(), &rcUpdate, FALSE));
    EXPECT_EQ(CRect(140, 160, 190, 180), WindowRect());
    // Without the flag the owner is left alone.
    UpdateNow(m_owner.GetSafeHwnd());
    m_owner.ValidateRect(NULL);
    m_popup.HideExpanded();
    EXPECT_FALSE(::GetUpdateRect(m_owner.GetSafeHwnd(), &rcUpdate, FALSE));
}

TEST_F(ContentExpand, HidingResetsEverything)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, kContent | 0x180));
    ::SendMessageW(m_popup.GetSafeHwnd(), WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), 0);
    HWND hWnd = m_popup.GetSafeHwnd();
    m_popup.HideExpanded();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, m_popup.m_pOwner);
    EXPECT_EQ(79u, m_popup.m_dwFlags);
    EXPECT_EQ(nullptr, m_popup.m_hFont);
    EXPECT_FALSE(m_popup.m_bCreating);
    EXPECT_TRUE(m_popup.m_rcWindow.IsRectEmpty());
    EXPECT_TRUE(m_popup.m_rcContent.IsRectEmpty());
    EXPECT_EQ(nullptr, m_popup.m_rgnDecoration.GetSafeHandle());
    EXPECT_EQ(nullptr, m_popup.m_rgnWindow.GetSafeHandle());
    EXPECT_EQ(nullptr, m_popup.m_rgnContent.GetSafeHandle());
    EXPECT_EQ(nullptr, m_popup.m_brushDecoration.GetSafeHandle());
}

TEST_F(ContentExpand, CornerMarksGrowTheWindowByTwelve)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(50, 50, 150, 80), &m_owner, kContent | 0x100));
    EXPECT_EQ(CRect(138, 138, 262, 192), WindowRect());
    EXPECT_EQ(CRect(12, 12, 112, 42), m_popup.m_rcContent);
    // The corners' bars and the content are in the region; the margin
    // between the marks is not.
    EXPECT_TRUE(InRegion(0, 0));
    EXPECT_TRUE(InRegion(123, 0));
    EXPECT_TRUE(InRegion(0, 53));
    EXPECT_TRUE(InRegion(123, 53));
    EXPECT_TRUE(InRegion(60, 25));
    EXPECT_FALSE(InRegion(60, 5));
    EXPECT_FALSE(InRegion(5, 27));
}

TEST_F(ContentExpand, DotsGrowTheWindowByTwoAndSitOnTheEdges)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(50, 50, 150, 80), &m_owner, kContent | 0x80));
    EXPECT_EQ(CRect(148, 148, 252, 182), WindowRect());
    const CRect rc = m_popup.m_rcContent;
    EXPECT_EQ(CRect(2, 2, 102, 32), rc);
    // A dot is the system's 4 x 4 ellipse around its point: one on the top
    // edge 4 from the left reaches above the content.
    EXPECT_TRUE(InRegion(rc.left + 4, rc.top - 1));
    EXPECT_FALSE(InRegion(rc.left + 8, rc.top - 1));
    // Along the bottom from the right.
    EXPECT_TRUE(InRegion(rc.right - 5, rc.bottom));
    // Along the right edge from half of (30 mod 8) = 3 below the top.
    EXPECT_TRUE(InRegion(rc.right, rc.top + 2));
}

TEST_F(ContentExpand, WithAHoleOnlyTheDecorationsAreInTheRegion)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(50, 50, 150, 80), &m_owner, kContent | 0x1100));
    EXPECT_FALSE(InRegion(60, 25));
    EXPECT_TRUE(InRegion(0, 0));
    EXPECT_TRUE(InRegion(123, 53));
}

TEST_F(ContentExpand, AZeroWidthRectangleMakesAVerticalMarker)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(80, 20, 80, 120), &m_owner, kNoCapture | 0x100));
    EXPECT_TRUE(m_popup.m_bVerticalMarker);
    EXPECT_EQ(CRect(174, 108, 186, 232), WindowRect());
    // The top head's tip and stem, the bottom head's tip and stem.
    EXPECT_TRUE(InRegion(5, 10));
    EXPECT_TRUE(InRegion(5, 0));
    EXPECT_TRUE(InRegion(6, 113));
    EXPECT_TRUE(InRegion(6, 123));
    EXPECT_FALSE(InRegion(5, 60));
    EXPECT_EQ(0, m_owner.m_nRequests);
}

TEST_F(ContentExpand, AWideRectangleMakesAHorizontalMarker)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 80, 120, 80), &m_owner, kNoCapture | 0x100));
    EXPECT_FALSE(m_popup.m_bVerticalMarker);
    EXPECT_EQ(CRect(108, 174, 232, 186), WindowRect());
    EXPECT_TRUE(InRegion(10, 5));
    EXPECT_TRUE(InRegion(113, 6));
    EXPECT_FALSE(InRegion(60, 5));
}

TEST_F(ContentExpand, ADottedMarkerIsALineOfDots)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(80, 20, 80, 60), &m_owner, kNoCapture | 0x80));
    EXPECT_TRUE(m_popup.m_bVerticalMarker);
    // One pixel before the line and two after it.
    EXPECT_EQ(CRect(179, 120, 182, 160), WindowRect());
    // 40 mod 8 = 0: dots start at the top, every 8 pixels.
    EXPECT_TRUE(InRegion(0, 1));
    EXPECT_TRUE(InRegion(0, 9));
    EXPECT_FALSE(InRegion(0, 5));
}

TEST_F(ContentExpand, TheFontIsKeptAndAnswered)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, kContent));
    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    m_popup.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    EXPECT_EQ((LRESULT)hFont, m_popup.SendMessage(WM_GETFONT));
    EXPECT_EQ(hFont, m_popup.m_hFont);
}

TEST_F(ContentExpand, MouseActivationAnswersTheValueInTheFlags)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, kContent | 0x800000 | (4u << 24)));
    EXPECT_EQ(MA_NOACTIVATEANDEAT,
              (int)m_popup.SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_owner.GetSafeHwnd(), MAKELPARAM(HTCLIENT, 0)));
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, kContent | 0x800000 | (3u << 24)));
    EXPECT_EQ(MA_NOACTIVATE,
              (int)m_popup.SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_owner.GetSafeHwnd(), MAKELPARAM(HTCLIENT, 0)));
}

TEST_F(ContentExpand, AnOwnerDestroyedUnderThePopupTakesItAlong)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, kContent | 0x400));
    HWND hWnd = m_popup.GetSafeHwnd();
    m_owner.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, m_popup.GetSafeHwnd());
    m_popup.HideExpanded();
    EXPECT_EQ(nullptr, m_popup.m_pOwner);
}

TEST_F(ContentExpand, PopupsComeAndGoWithoutLeavingObjects)
{
    ExpectRoundsLeaveNothingBehind([this] {
        CExtContentExpandWnd popup;
        ASSERT_TRUE(popup.ShowExpanded(CRect(50, 50, 150, 80), &m_owner, kContent | 0x180));
        UpdateNow(popup.GetSafeHwnd());
        ASSERT_TRUE(popup.ShowExpanded(CRect(80, 20, 80, 90), &m_owner, kNoCapture | 0x180));
        UpdateNow(popup.GetSafeHwnd());
        popup.HideExpanded();
        ASSERT_TRUE(popup.ShowExpanded(CRect(20, 30, 120, 30), &m_owner, kNoCapture | 0x80));
        // The destructor hides the last one.
    });
}

} // namespace
