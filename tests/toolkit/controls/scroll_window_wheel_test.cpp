// Test runs alone: the wheel is turned through SendInput over windows that hold the focus.
// The mouse wheel of a scroll window as the user turns it: lines up to a
// page downwards, Shift for the horizontal axis, Ctrl for nothing, and the
// pre-translation that lets a window scroll while one of its children has
// the focus.
#include <gtest/gtest.h>

#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ScrollWndTestSupport.h"
#include "WindowTestSupport.h"

#include <memory>

using namespace controlstest;
using namespace scrollwndtest;

namespace {

// Dispatches waiting messages after offering each to the windows'
// pre-translation, as the program's message loop does.
void PumpTranslatedMessages() { mfctest::PumpPendingPreTranslated(); }

// Turns the wheel at the pointer's place without pumping.
void WheelWithoutPump(int nDelta)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = (DWORD)nDelta;
    ::SendInput(1, &input, sizeof input);
}

class ScrollWindowWheel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, NULL, L"ScrollWindowWheel", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                                    500, 400, NULL, NULL));
        m_host.SetForegroundWindow();
        m_wnd.m_sizeTotal = CSize(1000, 1000);
        m_wnd.m_sizeLine = CSize(20, 20);
        m_wnd.m_sizePage = CSize(50, 50);
        m_wnd.m_nWheelLines = 3;
        ASSERT_TRUE(m_wnd.Create(&m_host, CRect(10, 10, 310, 210)));
        m_wnd.UpdateScrollBars();
        m_wnd.MoveToPosition(CPoint(100, 100));
        PumpPending();
        m_ptOver = ScreenPoint(m_wnd, 100, 100);
        MoveTo(m_ptOver);
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        m_host.DestroyWindow();
        PumpPending();
    }
    CWnd m_host;
    CTestScrollWnd m_wnd;
    CPoint m_ptOver;
};

TEST_F(ScrollWindowWheel, ANotchScrollsFiftyDownAndSixtyUp)
{
    m_wnd.SetFocus();
    Wheel(m_ptOver, -WHEEL_DELTA);
    PumpFor(30);
    EXPECT_EQ(150, m_wnd.VertPos());
    Wheel(m_ptOver, WHEEL_DELTA);
    PumpFor(30);
    EXPECT_EQ(90, m_wnd.VertPos());
    EXPECT_EQ(100, m_wnd.HorzPos());
}

TEST_F(ScrollWindowWheel, ShiftScrollsHorizontallyAndCtrlDoesNothing)
{
    m_wnd.SetFocus();
    KeyEvent(VK_SHIFT, false);
    Wheel(m_ptOver, -WHEEL_DELTA);
    PumpFor(30);
    KeyEvent(VK_SHIFT, true);
    EXPECT_EQ(150, m_wnd.HorzPos());
    EXPECT_EQ(100, m_wnd.VertPos());

    KeyEvent(VK_CONTROL, false);
    Wheel(m_ptOver, -WHEEL_DELTA);
    PumpFor(30);
    KeyEvent(VK_CONTROL, true);
    EXPECT_EQ(150, m_wnd.HorzPos());
    EXPECT_EQ(100, m_wnd.VertPos());
}

TEST_F(ScrollWindowWheel, AMenuTrackingElsewhereStopsTheWheel)
{
    m_wnd.SetFocus();
    CExtPopupMenuWnd menu;
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    CExtPopupMenuWnd* pOldTop = site.m_pTopMenu;
    site.m_pTopMenu = &menu;
    Wheel(m_ptOver, -WHEEL_DELTA);
    PumpFor(30);
    site.m_pTopMenu = pOldTop;
    EXPECT_EQ(100, m_wnd.VertPos());
    Wheel(m_ptOver, -WHEEL_DELTA);
    PumpFor(30);
    EXPECT_EQ(150, m_wnd.VertPos());
}

TEST_F(ScrollWindowWheel, AWindowUnderThePointerScrollsWhileItsChildHasTheFocus)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(200, 150, 290, 190), &m_wnd, 7));
    edit.SetFocus();
    PumpPending();
    ASSERT_EQ(edit.m_hWnd, ::GetFocus());
    WheelWithoutPump(-WHEEL_DELTA);
    const DWORD dwStart = ::GetTickCount();
    while (m_wnd.VertPos() == 100 && ::GetTickCount() - dwStart < 1000) {
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        PumpTranslatedMessages();
    }
    EXPECT_EQ(150, m_wnd.VertPos());
    edit.DestroyWindow();
}

} // namespace
