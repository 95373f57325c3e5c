// Test runs alone: it reads the screen, moves the pointer, clicks and checks
// the mouse capture.
// The content expand window on the screen: what it paints (the owner's item,
// the face colour when the owner paints nothing, red shapes, the owner
// through the hole), the capture it takes or leaves, and mouse messages
// handed to the owner at the pointer's place, with the owner's result and
// the popup staying or hiding by the flags.
#include <gtest/gtest.h>

#include "ContentExpandTestOwner.h"
#include "ExtContentExpandWnd.h"
#include "ExtPaintManager.h"
#include "WindowTestSupport.h"

#include <vector>

using namespace controlstest;
using namespace contentexpandtest;

namespace {

// An owner that records the mouse messages it gets and answers 77.
class CMouseOwner : public CWnd {
public:
    std::vector<std::pair<UINT, CPoint>> m_messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONUP) {
            m_messages.push_back({message, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))});
            return 77;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

const COLORREF kRed = RGB(255, 0, 0);

// An owner that paints, in a topmost window, with a popup over it.
class ContentExpandScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0), L"Owner",
                                     WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), NULL, 0));
        UpdateNow(m_owner.GetSafeHwnd());
    }
    void TearDown() override
    {
        m_popup.HideExpanded();
        m_owner.DestroyWindow();
        PumpPending();
    }
    // A screen pixel of the popup's client area after it painted.
    COLORREF PopupPixel(int x, int y)
    {
        UpdateNow(m_popup.GetSafeHwnd());
        PumpFor(50);
        CPoint pt(x, y);
        m_popup.ClientToScreen(&pt);
        HDC hScreen = ::GetDC(NULL);
        const COLORREF clr = ::GetPixel(hScreen, pt.x, pt.y);
        ::ReleaseDC(NULL, hScreen);
        return clr;
    }
    COwner m_owner;
    CExtContentExpandWnd m_popup;
};

TEST_F(ContentExpandScreen, WithAHoleOnlyTheDecorationsRemainAndTheOwnerShowsThrough)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(50, 50, 150, 80), &m_owner, kContent | 0x1100));
    // The owner is not asked for its item; its own pixels show.
    UpdateNow(m_popup.GetSafeHwnd());
    EXPECT_EQ(0, m_owner.m_nRequests);
    EXPECT_EQ(kRed, PopupPixel(1, 1));
    EXPECT_EQ(kOwnerFill, PopupPixel(60, 25));
}


TEST_F(ContentExpandScreen, TheOwnerPaintsTheItemIntoThePopup)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(50, 50, 150, 80), &m_owner, kContent | 0x100));
    EXPECT_EQ(kItemFill, PopupPixel(60, 25));
    EXPECT_GE(m_owner.m_nRequests, 1);
    EXPECT_EQ(CRect(12, 12, 112, 42), m_owner.m_rcRequested);
    EXPECT_EQ(kRed, PopupPixel(1, 1));
}


TEST_F(ContentExpandScreen, AnOwnerThatDoesNotPaintGetsTheFaceColour)
{
    m_owner.m_bPaintsItem = false;
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(50, 50, 150, 80), &m_owner, kContent));
    const COLORREF clrFace = m_popup.GetPaintManager()->GetColor(15, &m_popup);
    EXPECT_EQ(clrFace, PopupPixel(50, 15));
    EXPECT_EQ(clrFace, PopupPixel(0, 0));
    EXPECT_GE(m_owner.m_nRequests, 1);
}


TEST_F(ContentExpandScreen, MarkersAreRed)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(80, 20, 80, 120), &m_owner, kNoCapture | 0x100));
    EXPECT_EQ(kRed, PopupPixel(5, 6));
    EXPECT_EQ(kRed, PopupPixel(6, 118));
}

TEST_F(ContentExpandScreen, APictureOfTheShapes)
{
    m_owner.MoveWindow(100, 100, 400, 300);
    UpdateNow(m_owner.GetSafeHwnd());
    CExtContentExpandWnd corners, dots, vertical, horizontal, dottedLine;
    ASSERT_TRUE(corners.ShowExpanded(CRect(30, 30, 180, 60), &m_owner, kContent | 0x100));
    ASSERT_TRUE(dots.ShowExpanded(CRect(30, 110, 180, 140), &m_owner, kContent | 0x80));
    ASSERT_TRUE(vertical.ShowExpanded(CRect(250, 30, 250, 150), &m_owner, kNoCapture | 0x100));
    ASSERT_TRUE(horizontal.ShowExpanded(CRect(30, 200, 200, 200), &m_owner, kNoCapture | 0x100));
    ASSERT_TRUE(dottedLine.ShowExpanded(CRect(320, 30, 320, 250), &m_owner, kNoCapture | 0x80));
    m_popup.ShowExpanded(CRect(220, 200, 360, 240), &m_owner, kContent | 0x1180);
    PumpFor(200);
    EXPECT_TRUE(WriteScreenPicture(L"content-expand.png", CRect(100, 100, 500, 400), 2));
}


class ContentExpandInput : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Owner", WS_POPUP | WS_VISIBLE,
                                     CRect(100, 100, 500, 400), NULL, 0));
        PumpPending();
    }
    void TearDown() override
    {
        m_popup.HideExpanded();
        m_owner.DestroyWindow();
        PumpPending();
    }
    CMouseOwner m_owner;
    CExtContentExpandWnd m_popup;
};

TEST_F(ContentExpandInput, TheDefaultFlagsTakeTheCaptureAnd0x2000DoesNot)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner));
    EXPECT_EQ(m_popup.GetSafeHwnd(), ::GetCapture());
    m_popup.HideExpanded();
    EXPECT_EQ(nullptr, ::GetCapture());
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, 79 | 0x2000));
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ContentExpandInput, AClickForwardedWithTheDefaultFlagsReachesTheOwnerAtTheSamePointAndHides)
{
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner));
    HWND hPopup = m_popup.GetSafeHwnd();
    const CPoint ptScreen(170, 140);
    LeftDown(ptScreen);
    LeftUp(ptScreen);
    ASSERT_FALSE(m_owner.m_messages.empty());
    EXPECT_EQ((UINT)WM_LBUTTONDOWN, m_owner.m_messages[0].first);
    EXPECT_EQ(CPoint(70, 40), m_owner.m_messages[0].second);
    EXPECT_EQ(nullptr, m_popup.GetSafeHwnd());
    EXPECT_EQ(nullptr, m_popup.m_pOwner);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_NE(hPopup, ::GetCapture());
}

TEST_F(ContentExpandInput, TheOwnersResultComesBackAndThePopupStaysWhenAsked)
{
    const DWORD dwFlags = 0x40 | 0x2000 | 0x1 | 0x100000 | 0x200000;
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, dwFlags));
    ::SetCursorPos(150, 135);
    EXPECT_EQ(77, (int)m_popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 5)));
    ASSERT_EQ(1u, m_owner.m_messages.size());
    EXPECT_EQ(CPoint(50, 35), m_owner.m_messages[0].second);
    EXPECT_TRUE(::IsWindowVisible(m_popup.GetSafeHwnd()));
    // Messages without their flag are not handed on.
    m_popup.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 5));
    EXPECT_EQ(1u, m_owner.m_messages.size());
    // Without 0x100000 the answer is 0, and without 0x200000 the popup goes.
    ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 30, 120, 50), &m_owner, 0x40 | 0x2000 | 0x4));
    EXPECT_EQ(0, (int)m_popup.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 5)));
    EXPECT_EQ(2u, m_owner.m_messages.size());
    EXPECT_EQ(nullptr, m_popup.GetSafeHwnd());
}

} // namespace
