// Test runs alone: it turns the wheel, drags and clicks with the real
// pointer, types into the caption editor and checks the focus and capture.
//
// The page container under the user's hand: one wheel message moves 16
// pixels, dragging past an end re-anchors, the scroll bar's thumb scrolls
// while its arrows do not, Ctrl+click opens the caption editor (Enter keeps
// the new text, Escape the old), and a double click toggles twice except
// where the only open page must stay open.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "ExtPageContainerWnd.h"
#include "ExtScrollBar.h"
#include "controls/WindowTestSupport.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace controlstest;
typedef CExtPageContainerWnd::PAGE_ITEM_INFO PageInfo;

// A page window that lets the container start drag scrolling over it.
class CDraggablePage : public CWnd {
protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == CExtPageContainerWnd::g_nMsgQueryCancelResetDragCursor)
            return 1;
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

class PageContainerInput : public ::testing::Test {
protected:
    static CWnd* s_pParent;
    std::unique_ptr<CExtPageContainerWnd> m_pWnd;
    std::vector<std::unique_ptr<CDraggablePage>> m_pages;

    static void SetUpTestSuite()
    {
        s_pParent = new CWnd;
        ASSERT_TRUE(s_pParent->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)),
                                        L"Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(100, 100, 500, 400),
                                        NULL, 0));
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        s_pParent = nullptr;
    }
    void SetUp() override { ::SetForegroundWindow(s_pParent->m_hWnd); }
    void TearDown() override
    {
        MoveTo(CPoint(5, 5));
        if (m_pWnd != nullptr && m_pWnd->m_hWnd != NULL)
            m_pWnd->DestroyWindow();
        m_pWnd.reset();
        m_pages.clear();
        PumpPending();
    }
    void Make(DWORD dwStyle, int nPages, bool bExpanded, int nHeight = 80)
    {
        m_pWnd.reset(new CExtPageContainerWnd);
        ASSERT_TRUE(m_pWnd->Create(s_pParent, CRect(0, 0, 300, 240), 100, dwStyle));
        for (int i = 0; i < nPages; i++) {
            m_pages.push_back(std::make_unique<CDraggablePage>());
            ASSERT_TRUE(m_pages.back()->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), L"",
                                                 WS_CHILD, CRect(0, 0, 100, nHeight), s_pParent, 0));
            m_pWnd->InsertPage(m_pages.back()->m_hWnd, (L"Page " + std::to_wstring(i + 1)).c_str(), NULL, bExpanded);
        }
        UpdateNow(m_pWnd->m_hWnd);
        PumpFor(20);
    }
    PageInfo* Page(int i) { return m_pWnd->GetPageAt(i); }
    // Ctrl+click on a caption. The pointer is there before Ctrl goes down:
    // under Wine a pointer move takes the modifier state from the display
    // server, which never saw the injected key, and so lets Ctrl go. The
    // display server's answer to the move comes back a moment later, so
    // Ctrl goes down only once the pointer has arrived and settled.
    void CtrlClick(int i)
    {
        const CPoint pt = CaptionPoint(i);
        MoveTo(pt);
        PumpUntil([&] {
            CPoint ptNow;
            return ::GetCursorPos(&ptNow) && ptNow == pt;
        });
        PumpFor(50);
        KeyEvent(VK_CONTROL, false);
        LeftDown(pt);
        LeftUp(pt);
        KeyEvent(VK_CONTROL, true);
        PumpFor(20);
    }
    CPoint At(int x, int y) { return ScreenPoint(m_pWnd->m_hWnd, x, y); }
    CPoint CaptionPoint(int i) { return At(100, Page(i)->m_rcCaption.CenterPoint().y); }
};

CWnd* PageContainerInput::s_pParent = nullptr;

TEST_F(PageContainerInput, OneWheelMessageMovesExactlySixteenPixels)
{
    Make(0, 4, true);
    ASSERT_GT(m_pWnd->GetScrollRange(), 32);
    Wheel(At(150, 120), -WHEEL_DELTA);
    EXPECT_EQ(16, m_pWnd->GetScrollPos());
    Wheel(At(150, 120), -3 * WHEEL_DELTA);
    EXPECT_EQ(32, m_pWnd->GetScrollPos());
    Wheel(At(150, 120), 5 * WHEEL_DELTA);
    EXPECT_EQ(16, m_pWnd->GetScrollPos());
    Wheel(At(150, 120), WHEEL_DELTA);
    Wheel(At(150, 120), WHEEL_DELTA);
    EXPECT_EQ(0, m_pWnd->GetScrollPos());
}

TEST_F(PageContainerInput, DraggingPastAnEndReanchorsSoReversingScrollsAtOnce)
{
    Make(0, 4, true);
    const int nRange = m_pWnd->GetScrollRange();
    ASSERT_GT(nRange, 60);
    const CPoint ptStart = At(150, Page(0)->m_rcPage.CenterPoint().y);
    MoveTo(ptStart);
    LeftDown(ptStart);
    EXPECT_EQ(m_pWnd->m_hWnd, ::GetCapture());
    MoveTo(ptStart + CSize(0, -30));
    EXPECT_EQ(30, m_pWnd->GetScrollPos());
    // Past the top: the stack stays at its start ...
    MoveTo(ptStart + CSize(0, 60));
    EXPECT_EQ(0, m_pWnd->GetScrollPos());
    MoveTo(ptStart + CSize(0, 80));
    EXPECT_EQ(0, m_pWnd->GetScrollPos());
    // ... and reversing scrolls at once.
    MoveTo(ptStart + CSize(0, 70));
    EXPECT_EQ(10, m_pWnd->GetScrollPos());
    LeftUp(ptStart + CSize(0, 70));
    EXPECT_NE(m_pWnd->m_hWnd, ::GetCapture());
    EXPECT_EQ(10, m_pWnd->GetScrollPos());
}

// The bar runs its own loop while its button is held, so the release comes
// from a helper thread: a press made with the test's pumping helpers alone
// would wait in that loop for ever.
TEST_F(PageContainerInput, TheScrollBarsThumbScrollsWhileItsArrowsDoNot)
{
    Make(0x200000, 4, true);
    CExtScrollBar* pBar = m_pWnd->GetScrollBarCtrl();
    ASSERT_NE(nullptr, pBar);
    ASSERT_NE((HWND)NULL, pBar->m_hWnd);
    ASSERT_GT(m_pWnd->GetScrollRange(), 40);
    UpdateNow(m_pWnd->m_hWnd);
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    // The lower arrow, held for a moment.
    const CPoint ptArrow(rcBar.CenterPoint().x, rcBar.bottom - 5);
    MoveTo(ptArrow);
    std::thread hand([ptArrow] {
        ::Sleep(150);
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptArrow);
    });
    LeftDown(ptArrow);
    hand.join();
    PumpFor(50);
    EXPECT_EQ(0, m_pWnd->GetScrollPos());
    // The bar shows the container's position again.
    EXPECT_EQ(0, pBar->GetScrollPos());
    // The track below the thumb.
    const CPoint ptTrack(rcBar.CenterPoint().x, rcBar.bottom - ::GetSystemMetrics(SM_CYVSCROLL) - 4);
    MoveTo(ptTrack);
    hand = std::thread([ptTrack] {
        ::Sleep(150);
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptTrack);
    });
    LeftDown(ptTrack);
    hand.join();
    PumpFor(50);
    EXPECT_EQ(0, m_pWnd->GetScrollPos());
    EXPECT_EQ(0, pBar->GetScrollPos());
    // The thumb, dragged down.
    const int nArrow = ::GetSystemMetrics(SM_CYVSCROLL);
    const CPoint ptThumb(rcBar.CenterPoint().x, rcBar.top + nArrow + 8);
    MoveTo(ptThumb);
    hand = DragOnThread(ptThumb, ptThumb + CSize(0, 40), 8, 20);
    LeftDown(ptThumb);
    hand.join();
    PumpFor(50);
    EXPECT_GT(m_pWnd->GetScrollPos(), 0);
    EXPECT_EQ(m_pWnd->GetScrollPos(), pBar->GetScrollPos());
    EXPECT_TRUE(::IsWindow(m_pWnd->m_hWnd));
}

TEST_F(PageContainerInput, CtrlClickOpensTheCaptionEditorEnterStoresEscapeKeeps)
{
    Make(0x20000, 3, false, 40);
    // The keyboard's state reaches this thread through its focused window.
    m_pWnd->SetFocus();
    CtrlClick(1);
    HWND hEditor = m_pWnd->m_hWndCaptionEditor;
    ASSERT_NE((HWND)NULL, hEditor);
    EXPECT_EQ(hEditor, ::GetFocus());
    KeyPress(VK_END);
    KeyPress('7');
    KeyPress(VK_RETURN);
    PumpFor(20);
    EXPECT_STREQ(L"Page 27", Page(1)->GetText());
    EXPECT_FALSE(::IsWindow(hEditor));
    EXPECT_EQ(m_pWnd->m_hWnd, ::GetFocus());
    // Escape keeps the old text.
    CtrlClick(2);
    hEditor = m_pWnd->m_hWndCaptionEditor;
    ASSERT_NE((HWND)NULL, hEditor);
    KeyPress(VK_END);
    KeyPress('9');
    KeyPress(VK_ESCAPE);
    PumpFor(20);
    EXPECT_STREQ(L"Page 3", Page(2)->GetText());
    EXPECT_FALSE(::IsWindow(hEditor));
    // The clicks toggled nothing.
    EXPECT_FALSE(Page(1)->IsExpanded());
}

TEST_F(PageContainerInput, WithoutTheEditingStyleCtrlClickOpensNoEditor)
{
    Make(0, 2, false, 40);
    m_pWnd->SetFocus();
    CtrlClick(0);
    EXPECT_EQ((HWND)NULL, m_pWnd->m_hWndCaptionEditor);
    // Horizontal stacking never edits either.
    m_pWnd->DestroyWindow();
    m_pWnd.reset(new CExtPageContainerWnd);
    ASSERT_TRUE(m_pWnd->Create(s_pParent, CRect(0, 0, 300, 240), 100, 0x20000 | 0x1));
    EXPECT_EQ((HWND)NULL, m_pWnd->OnStartCaptionEdit(NULL));
}

TEST_F(PageContainerInput, ADoubleClickTogglesTwiceExceptForTheOnlyOpenPage)
{
    Make(0, 2, false, 40);
    Click(CaptionPoint(1));
    EXPECT_TRUE(Page(1)->IsExpanded());
    Click(CaptionPoint(1));
    EXPECT_FALSE(Page(1)->IsExpanded());
    // Two quick clicks: a double click arrives as two single clicks.
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, CaptionPoint(0));
    SendMouseAt(MOUSEEVENTF_LEFTUP, CaptionPoint(0));
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, CaptionPoint(0));
    SendMouseAt(MOUSEEVENTF_LEFTUP, CaptionPoint(0));
    PumpFor(150);
    EXPECT_FALSE(Page(0)->IsExpanded());

    // The accordion: the second click would collapse the only open page.
    m_pWnd->DestroyWindow();
    m_pages.clear();
    Make(0x2 | 0x4 | 0x8, 3, false, 40);
    ASSERT_TRUE(Page(0)->IsExpanded());
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, CaptionPoint(2));
    SendMouseAt(MOUSEEVENTF_LEFTUP, CaptionPoint(2));
    PumpFor(100);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, CaptionPoint(2));
    SendMouseAt(MOUSEEVENTF_LEFTUP, CaptionPoint(2));
    PumpFor(150);
    EXPECT_TRUE(Page(2)->IsExpanded());
    EXPECT_FALSE(Page(0)->IsExpanded());
}

TEST_F(PageContainerInput, TheAccordionExchangesItsOpenPageInFourTimedSteps)
{
    Make(0x2 | 0x4 | 0x8, 3, false, 40);
    ASSERT_TRUE(Page(0)->IsExpanded());
    ASSERT_EQ(s_pParent->m_hWnd, ::GetActiveWindow());
    const DWORD dwStart = ::GetTickCount();
    EXPECT_TRUE(m_pWnd->ExpandPage(1, true));
    const DWORD dwElapsed = ::GetTickCount() - dwStart;
    // Four steps of at least 15 ms each.
    EXPECT_GE(dwElapsed, 50u);
    EXPECT_TRUE(Page(1)->IsExpanded());
    EXPECT_FALSE(Page(0)->IsExpanded());
    EXPECT_EQ(240, Page(2)->m_rcItem.bottom);
    EXPECT_EQ(40, Page(0)->m_rcPageExtent.Height());
    EXPECT_EQ(40, Page(1)->m_rcPageExtent.Height());
}

TEST_F(PageContainerInput, HoveringACaptionHighlightsItUntilThePointerLeaves)
{
    Make(0x100, 2, false, 40);
    MoveTo(CaptionPoint(0));
    PumpFor(40);
    EXPECT_EQ(Page(0), m_pWnd->m_pHoverPage);
    EXPECT_TRUE(Page(0)->IsHot());
    MoveTo(CPoint(5, 5));
    PumpFor(80);
    EXPECT_EQ(nullptr, m_pWnd->m_pHoverPage);
    EXPECT_FALSE(Page(0)->IsHot());
}

}  // namespace
