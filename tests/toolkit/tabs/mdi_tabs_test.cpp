// The MDI tab strip over a frame with three children: items in opening
// order, selection that follows activation, Close posting SC_CLOSE to the
// active child whose item goes with WM_MDIDESTROY, hidden children hiding
// their items and the strip, print preview hiding the strip, the context
// menu (event kind 7) after the item under the pointer was selected, frames
// leaving the strip out of their layout queries, a client destroyed first
// leaving no hook behind, and a picture of the strip over its frame.
#include <gtest/gtest.h>

#include "ExtControlBar.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtTabWnd.h"
#include "../controls/WindowTestSupport.h"
#include "PngWriter.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using namespace controlstest;

// Counts close commands and then passes them on to the base class, so the child really closes. As
// an MDI child window it is allocated with new and deletes itself when its window is destroyed.
class CClosingChild : public CMDIChildWnd {
public:
    int nCloses = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The system uses the low four bits of the command internally, so they are masked off
        // before the comparison.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
            ++nCloses;
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};

// The frame is allocated with new and deletes itself on destruction, so TearDown only destroys its
// window. The strip is a member and is destroyed first, while its frame and MDI client still
// exist.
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
    // The returned pointer is not owned by the caller and becomes invalid once the child is
    // closed.
    CClosingChild* OpenChild(const wchar_t* pszTitle)
    {
        CClosingChild* pChild = new CClosingChild;
        EXPECT_TRUE(pChild->Create(NULL, pszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CMDIChildWnd::rectDefault, m_pFrame));
        PumpFor(60);
        // The strip appends children it does not know yet in z-order, so
        // each one is taken in before the next opens: on a slow machine the
        // strip's own timer may not have come round in between.
        if (m_strip.GetSafeHwnd() != NULL)
            Sync();
        return pChild;
    }
    // Past the strip's start-up delay (a few ticks), every call syncs.
    void Sync()
    {
        // The timer message is sent directly, so the result does not hang on when the real timer
        // fires. Three in a row get past the start-up delay even on a strip that was just created.
        for (int i = 0; i < 3; ++i)
            m_strip.SendMessage(WM_TIMER, CExtTabWnd::timerMdiSync);
        PumpFor(60);
    }
    // Joins the item texts with commas in strip order, giving for example "One,Two,Three", so one
    // comparison checks number, order and captions.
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
    // Indexes start at zero, so 2 is the child opened last, which is the active one.
    EXPECT_EQ(2, m_strip.GetCurSel());
    // An item's data is the window handle of its child, which lets the tests match items with
    // windows.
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
    // The click handler is called directly, without a simulated mouse. The close command is only
    // posted, so messages must be pumped before the item can disappear.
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
    // A hidden child keeps its item: it can still be reached at index 0 but is marked invisible
    // and left out of the visible count.
    pOne->ShowWindow(SW_HIDE);
    Sync();
    EXPECT_FALSE(m_strip.GetItem(0)->IsVisible());
    EXPECT_EQ(1, m_strip.GetVisibleItemCount());
    pTwo->ShowWindow(SW_HIDE);
    Sync();
    // With no visible item left, the strip removes its own WS_VISIBLE style.
    EXPECT_EQ(0u, m_strip.GetStyle() & WS_VISIBLE);
}

TEST_F(MdiTabs, PrintPreviewHidesTheStrip)
{
    ASSERT_TRUE(m_strip.Create(m_pFrame, CRect(0, 0, 0, 0), 0xE810, WS_CHILD | WS_VISIBLE, 0x10 | 0x200));
    OpenChild(L"One");
    Sync();
    Sync();
    Sync();
    ASSERT_NE(0u, m_strip.GetStyle() & WS_VISIBLE);
    CPreviewView preview;
    // The preview view never gets a window; being the frame's active view is enough. FALSE
    // suppresses the activation notifications that would otherwise be sent to it.
    m_pFrame->SetActiveView(&preview, FALSE);
    m_strip.SyncVisibility();
    EXPECT_EQ(0u, m_strip.GetStyle() & WS_VISIBLE);
    // Reset before the test ends, because the frame would otherwise keep a pointer to a view on
    // the stack.
    m_pFrame->SetActiveView(NULL, FALSE);
    m_strip.SyncVisibility();
    EXPECT_NE(0u, m_strip.GetStyle() & WS_VISIBLE);
}

// Records the frame's construct-menu notifications and the strip's
// selection at the first one.
struct MenuNotices {
    std::vector<int> kinds;
    // Starts at a value that is neither an item index nor the usual -1 for no selection, so a
    // notification that never came cannot pass for a result.
    int nSelAtFirst = -100;
    CExtTabMdiWnd* pStrip = NULL;
};

LRESULT CALLBACK RecordMenuNotices(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR dwRef)
{
    // A registered message that has no number yet would be 0 and match WM_NULL, hence the second
    // condition.
    if (uMsg == CExtControlBar::g_nMsgConstructPopupMenu && uMsg != 0) {
        MenuNotices* pNotices = (MenuNotices*)dwRef;
        // Only the first notification records the selection, since the order of selecting and
        // asking is what matters.
        if (pNotices->kinds.empty())
            pNotices->nSelAtFirst = pNotices->pStrip->GetCurSel();
        pNotices->kinds.push_back(((CExtControlBar::POPUP_MENU_EVENT_DATA*)wParam)->m_nEventKind);
        // The message ends here and does not reach the frame.
        return 0;
    }
    return ::DefSubclassProc(hWnd, uMsg, wParam, lParam);
}

TEST_F(MdiTabs, ARightClickSelectsTheItemBeforeTheFrameIsAskedForTheMenu)
{
    ASSERT_TRUE(m_strip.Create(m_pFrame, CRect(0, 0, 0, 0), 0xE810, WS_CHILD | WS_VISIBLE, 0x10 | 0x200));
    OpenChild(L"One");
    OpenChild(L"Two");
    Sync();
    Sync();
    Sync();
    // The strip was created with an empty rectangle. The layout pass gives it its real size, which
    // the item rectangle used for the click depends on.
    m_pFrame->RecalcLayout();
    PumpFor(30);
    // The second item must be selected beforehand, or the right click on the first would have
    // nothing to change.
    ASSERT_EQ(1, m_strip.GetCurSel());
    MenuNotices notices;
    notices.pStrip = &m_strip;
    ::SetWindowSubclass(m_pFrame->m_hWnd, &RecordMenuNotices, 7, (DWORD_PTR)&notices);
    CPoint pt = m_strip.GetItemClientRect(0).CenterPoint();
    // WM_CONTEXTMENU carries screen coordinates, while the item rectangle is in client
    // coordinates.
    m_strip.ClientToScreen(&pt);
    m_strip.SendMessage(WM_CONTEXTMENU, (WPARAM)m_strip.m_hWnd, MAKELPARAM(pt.x, pt.y));
    PumpFor(30);
    ::RemoveWindowSubclass(m_pFrame->m_hWnd, &RecordMenuNotices, 7);
    // Exactly one notification, of kind 7, is expected; a second one would make the list longer
    // and fail the comparison.
    EXPECT_EQ(std::vector<int>{7}, notices.kinds);
    EXPECT_EQ(0, notices.nSelAtFirst);
    EXPECT_EQ((HWND)m_strip.GetItemData(0), m_pFrame->MDIGetActive()->GetSafeHwnd());
}

TEST_F(MdiTabs, AFramesLayoutQueryLeavesTheStripOut)
{
    ASSERT_TRUE(m_strip.Create(m_pFrame, CRect(0, 0, 0, 0), 0xE810, WS_CHILD | WS_VISIBLE, 0x10 | 0x200));
    CRect rcParam(0, 0, 0, 0);
    // The first argument is what separates the cases: 1 is a pass that only calculates, 0 one that
    // places windows. The strip excludes itself only when it is 1 and the parent is a frame.
    CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA query(1, m_pFrame, 0, 0xFFFF, 0xE900, &rcParam, NULL, true);
    m_strip.SendMessage(CExtControlBar::g_nMsgQueryRepositionCalcEffect, (WPARAM)&query, 0);
    EXPECT_TRUE(query.IsExcludedFromCalc());
    // Not in a layout pass that places windows, and not for a parent that
    // is no frame.
    CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA place(0, m_pFrame, 0, 0xFFFF, 0xE900, &rcParam, NULL, true);
    m_strip.SendMessage(CExtControlBar::g_nMsgQueryRepositionCalcEffect, (WPARAM)&place, 0);
    EXPECT_FALSE(place.IsExcludedFromCalc());
    // The MDI client is a window but not a frame, so the strip must stay in that calculation.
    CWnd* pClient = CWnd::FromHandle(m_pFrame->m_hWndMDIClient);
    CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA other(1, pClient, 0, 0xFFFF, 0xE900, &rcParam, NULL, true);
    m_strip.SendMessage(CExtControlBar::g_nMsgQueryRepositionCalcEffect, (WPARAM)&other, 0);
    EXPECT_FALSE(other.IsExcludedFromCalc());
    // A plain strip takes part.
    CExtTabWnd plain;
    ASSERT_TRUE(plain.Create(m_pFrame, CRect(0, 0, 100, 30), 0xE811, WS_CHILD, 0));
    CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA mine(1, m_pFrame, 0, 0xFFFF, 0xE900, &rcParam, NULL, true);
    plain.SendMessage(CExtControlBar::g_nMsgQueryRepositionCalcEffect, (WPARAM)&mine, 0);
    EXPECT_FALSE(mine.IsExcludedFromCalc());
    plain.DestroyWindow();
}

TEST_F(MdiTabs, AClientDestroyedFirstLeavesNoHook)
{
    auto round = [&] {
        CMDIFrameWnd* pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, L"MDI", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 300, 200)));
        CExtTabMdiWnd strip;
        ASSERT_TRUE(strip.Create(pFrame, CRect(0, 0, 0, 0), 0xE810, WS_CHILD | WS_VISIBLE, 0));
        // The handle is saved because the hook is looked up by it again after the window has been
        // destroyed.
        const HWND hClient = pFrame->m_hWndMDIClient;
        EXPECT_TRUE(strip.IsHookedWindow(hClient));
        ::DestroyWindow(hClient);
        EXPECT_FALSE(strip.IsHookedWindow(hClient));
        // The strip lives on the stack, so its window is destroyed before the frame and before the
        // object goes out of scope.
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
    // The shot is taken from the screen, so the rectangle must be in screen coordinates. Layout
    // and painting are completed first, or the copy could show an unfinished frame.
    m_pFrame->GetWindowRect(&rc);
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tabs", L"mdi-tabs.png"), canvas.Handle(), rc.Width(),
                                        rc.Height()));
}

} // namespace
