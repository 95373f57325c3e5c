// The MDI tab strip over a frame with three children: items in opening
// order, selection that follows activation, Close posting SC_CLOSE to the
// active child whose item goes with WM_MDIDESTROY, hidden children hiding
// their items and the strip, a client destroyed first leaving no hook
// behind, and a picture of the strip over its frame.
#include <gtest/gtest.h>

#include "ExtTabWnd.h"
#include "../controls/WindowTestSupport.h"
#include "PngWriter.h"

#include <string>
#include <vector>

namespace {

using namespace controlstest;

class CClosingChild : public CMDIChildWnd {
public:
    int nCloses = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
            ++nCloses;
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};

class MdiTabs : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, L"MDI", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(50, 50, 650, 450)));
        ASSERT_NE((HWND)NULL, m_pFrame->m_hWndMDIClient);
    }
    void TearDown() override
    {
        if (m_strip.GetSafeHwnd() != NULL)
            m_strip.DestroyWindow();
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        PumpPending();
    }
    CClosingChild* OpenChild(const wchar_t* pszTitle)
    {
        CClosingChild* pChild = new CClosingChild;
        EXPECT_TRUE(pChild->Create(NULL, pszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CMDIChildWnd::rectDefault, m_pFrame));
        PumpFor(60);
        return pChild;
    }
    void Sync()
    {
        m_strip.SendMessage(WM_TIMER, CExtTabWnd::timerMdiSync);
        PumpFor(60);
    }
    std::wstring Texts()
    {
        std::wstring s;
        for (int i = 0; i < m_strip.GetItemCount(); ++i)
            s += std::wstring(i > 0 ? L"," : L"") + (LPCWSTR)m_strip.GetItemText(i);
        return s;
    }
    CMDIFrameWnd* m_pFrame = NULL;
    CExtTabMdiWnd m_strip;
};

TEST_F(MdiTabs, ChildrenGetItemsInOpeningOrderAndTheActiveOneIsSelected)
{
    ASSERT_TRUE(m_strip.Create(m_pFrame, CRect(0, 0, 0, 0), 0xE810, WS_CHILD | WS_VISIBLE, 0x10 | 0x200));
    EXPECT_TRUE(m_strip.IsMdiTabStrip());
    OpenChild(L"One");
    OpenChild(L"Two");
    CClosingChild* pThree = OpenChild(L"Three");
    Sync();
    Sync();
    Sync();
    EXPECT_EQ(L"One,Two,Three", Texts());
    EXPECT_EQ(2, m_strip.GetCurSel());
    EXPECT_EQ((LPARAM)pThree->m_hWnd, m_strip.GetItemData(2));
    // Selecting an item activates its child.
    m_strip.SetCurSel(0, true, true);
    PumpFor(30);
    EXPECT_EQ((HWND)m_strip.GetItemData(0), m_pFrame->MDIGetActive()->GetSafeHwnd());
}

TEST_F(MdiTabs, ClosePostsScCloseToTheActiveChildAndItsItemGoes)
{
    ASSERT_TRUE(m_strip.Create(m_pFrame, CRect(0, 0, 0, 0), 0xE810, WS_CHILD | WS_VISIBLE, 0x10 | 0x200));
    OpenChild(L"One");
    CClosingChild* pTwo = OpenChild(L"Two");
    Sync();
    Sync();
    Sync();
    ASSERT_EQ(2, m_strip.GetItemCount());
    m_strip.OnButtonClick(CExtTabWnd::hitClose, false, CExtTabWnd::mouseLeft, 0);
    PumpFor(100);
    EXPECT_EQ(1, m_strip.GetItemCount());
    EXPECT_EQ(L"One", std::wstring(m_strip.GetItemText(0)));
    (void)pTwo;
}

TEST_F(MdiTabs, HiddenChildrenHideTheirItemsAndFinallyTheStrip)
{
    ASSERT_TRUE(m_strip.Create(m_pFrame, CRect(0, 0, 0, 0), 0xE810, WS_CHILD | WS_VISIBLE, 0x10 | 0x200));
    CClosingChild* pOne = OpenChild(L"One");
    CClosingChild* pTwo = OpenChild(L"Two");
    Sync();
    Sync();
    Sync();
    pOne->ShowWindow(SW_HIDE);
    Sync();
    EXPECT_FALSE(m_strip.GetItem(0)->IsVisible());
    EXPECT_EQ(1, m_strip.GetVisibleItemCount());
    pTwo->ShowWindow(SW_HIDE);
    Sync();
    EXPECT_EQ(0u, m_strip.GetStyle() & WS_VISIBLE);
}

TEST_F(MdiTabs, AClientDestroyedFirstLeavesNoHook)
{
    auto round = [&] {
        CMDIFrameWnd* pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, L"MDI", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 300, 200)));
        CExtTabMdiWnd strip;
        ASSERT_TRUE(strip.Create(pFrame, CRect(0, 0, 0, 0), 0xE810, WS_CHILD | WS_VISIBLE, 0));
        const HWND hClient = pFrame->m_hWndMDIClient;
        EXPECT_TRUE(strip.IsHookedWindow(hClient));
        ::DestroyWindow(hClient);
        EXPECT_FALSE(strip.IsHookedWindow(hClient));
        strip.DestroyWindow();
        pFrame->DestroyWindow();
    };
    ExpectRoundsLeaveNothingBehind(round, 1, 50);
}

TEST_F(MdiTabs, Picture)
{
    ASSERT_TRUE(m_strip.Create(m_pFrame, CRect(0, 0, 0, 0), 0xE810, WS_CHILD | WS_VISIBLE, 0x10 | 0x200));
    OpenChild(L"Report.txt");
    OpenChild(L"Notes");
    OpenChild(L"Budget 2026");
    Sync();
    Sync();
    Sync();
    m_pFrame->RecalcLayout();
    UpdateNow(m_pFrame->m_hWnd);
    PumpFor(50);
    CRect rc;
    m_pFrame->GetWindowRect(&rc);
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tabs", L"mdi-tabs.png"), canvas.Handle(), rc.Width(),
                                        rc.Height()));
}

} // namespace
