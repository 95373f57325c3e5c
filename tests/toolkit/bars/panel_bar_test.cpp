// Test runs alone: it checks where the keyboard focus goes.
//
// The panel bar: its size follows its child window plus the margins, it
// keeps the child at the inner top-left corner without resizing it, and it
// passes the focus on to the child.
#include <gtest/gtest.h>

#include "ExtControlBar.h"
#include "ExtPanelControlBar.h"
#include "PngWriter.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;

namespace {

// Builds one popup frame with a docked panel bar and an edit control inside it, then checks the
// panel's size answers, child placement, focus hand-over and look. The suite creates the three
// windows once and the tests share them through static pointers, so a change one test makes to the
// child or the panel is still there for the next. SetUp turns an incomplete creation into a
// failure of each test.
const UINT kPanelId = AFX_IDW_TOOLBAR + 5;
const UINT kChildId = 1001;

class PanelBar : public ::testing::Test {
protected:
    static CFrameWnd* s_pFrame;
    static CExtPanelControlBar* s_pPanel;
    static CEdit* s_pChild;

    static void SetUpTestSuite()
    {
        s_pFrame = new CFrameWnd;
        if (!s_pFrame->Create(NULL, L"Panel Test", WS_POPUP | WS_CLIPCHILDREN, CRect(120, 100, 620, 400))) {
            delete s_pFrame;
            s_pFrame = NULL;
            return;
        }
        CExtControlBar::FrameEnableDocking(s_pFrame, CBRS_ALIGN_ANY, true);
        s_pPanel = new CExtPanelControlBar;
        // The panel object goes away with its window, so teardown clears the pointer without
        // deleting it.
        s_pPanel->m_bAutoDelete = TRUE;
        if (!s_pPanel->Create(L"Panel", s_pFrame, kPanelId,
                              WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC))
            return;
        s_pChild = new CEdit;
        s_pChild->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 20), s_pPanel, kChildId);
        s_pChild->SetWindowText(L"child");
        // The frame's docking was enabled above and the panel's is enabled here; DockControlBar
        // relies on both.
        s_pPanel->EnableDocking(CBRS_ALIGN_ANY);
        s_pFrame->DockControlBar(s_pPanel, AFX_IDW_DOCKBAR_TOP);
        s_pFrame->ShowWindow(SW_SHOWNA);
        s_pFrame->RecalcLayout();
        s_pFrame->UpdateWindow();
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        // Destroying the frame also destroys the panel and edit windows, and MFC frees the frame
        // object itself. A CEdit does not free itself, so its object is deleted afterwards, once
        // its window is gone.
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->GetSafeHwnd()))
            s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        s_pPanel = NULL;
        delete s_pChild;
        s_pChild = NULL;
    }
    void SetUp() override
    {
        ASSERT_NE(s_pFrame, nullptr);
        ASSERT_NE(s_pPanel, nullptr);
        ASSERT_TRUE(::IsWindow(s_pPanel->GetSafeHwnd()));
        ASSERT_NE(s_pChild, nullptr);
    }
};
CFrameWnd* PanelBar::s_pFrame = NULL;
CExtPanelControlBar* PanelBar::s_pPanel = NULL;
CEdit* PanelBar::s_pChild = NULL;

TEST_F(PanelBar, AsksForTheChildPlusMarginsPlusTwo)
{
    EXPECT_EQ(CSize(100, 20), s_pPanel->GetChildSize());
    EXPECT_EQ(CRect(5, 5, 5, 5), s_pPanel->GetMargins());
    EXPECT_TRUE(s_pPanel->IsDockedHorizontally());
    // Docked layout adds 2 to each dimension: 100 + 5 + 5 + 2 = 112 wide, 20 + 5 + 5 + 2 = 32
    // high. The docked width, floating and minimal sizes below leave the 2 out, giving 110 by 30.
    EXPECT_EQ(CSize(112, 32), s_pPanel->CalcFixedLayout(FALSE, TRUE));
    EXPECT_EQ(CSize(112, 32), s_pPanel->CalcLayout(LM_HORZ | LM_HORZDOCK));
    EXPECT_EQ(110, s_pPanel->CalcHorzDockedWidth());
    EXPECT_EQ(CSize(110, 30), s_pPanel->CalcFloatingSize());
    EXPECT_EQ(CSize(110, 30), s_pPanel->CalcMinimalSize(true));
    // Panel mode: no chevron, no customization, never vertical.
    EXPECT_TRUE(s_pPanel->IsPanelMode());
    EXPECT_EQ(nullptr, s_pPanel->GetContentExpandButton());
    EXPECT_FALSE(s_pPanel->SetCustomizeSite(NULL));
    EXPECT_EQ(nullptr, s_pPanel->GetCustomizeSite());
    EXPECT_FALSE(s_pPanel->IsWrapToDockBarEnabled());
    // Out of the customize dialog's toolbars list, unlike a toolbar.
    EXPECT_EQ(0, s_pPanel->m_nFlashFlags & CExtControlBar::flashCustomizable);
    CExtToolControlBar toolbar;
    EXPECT_NE(0, toolbar.m_nFlashFlags & CExtControlBar::flashCustomizable);
}

TEST_F(PanelBar, WithoutChildOnlyTheMarginsCount)
{
    CExtPanelControlBar empty;
    EXPECT_EQ(CSize(0, 0), empty.GetChildSize());
    CSize size;
    empty.GetPanelSize(size, CExtPanelControlBar::dockKindFloating);
    // No window is needed for this: a child size of 0 plus margins of 5 on both sides gives 10 by
    // 10.
    EXPECT_EQ(CSize(10, 10), size);
}

TEST_F(PanelBar, ResizingMovesTheChildBackButNeverResizesIt)
{
    // Puts the child off its corner first, so that the check below can pass only if the resize
    // brings it back.
    s_pChild->MoveWindow(30, 17, 100, 20);
    CRect rcPanel;
    s_pPanel->GetWindowRect(&rcPanel);
    s_pFrame->ScreenToClient(&rcPanel);
    s_pPanel->SetWindowPos(NULL, 0, 0, rcPanel.Width() + 40, rcPanel.Height() + 10,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    CRect rcChild;
    s_pChild->GetWindowRect(&rcChild);
    s_pPanel->ScreenToClient(&rcChild);
    // The corner is at the margins (5, 5); the unchanged 100 by 20 size puts the right edge at 105
    // and the bottom at 25.
    EXPECT_EQ(CRect(5, 5, 105, 25), rcChild);
    // A layout pass by the frame must leave the child in the same place too.
    s_pFrame->RecalcLayout();
    PumpPending();
    s_pChild->GetWindowRect(&rcChild);
    s_pPanel->ScreenToClient(&rcChild);
    EXPECT_EQ(CRect(5, 5, 105, 25), rcChild);
}

TEST_F(PanelBar, FocusGoesToTheChild)
{
    // The frame is activated first because keyboard focus belongs to the active window.
    s_pFrame->SetForegroundWindow();
    s_pFrame->SetActiveWindow();
    s_pPanel->SetFocus();
    PumpPending();
    EXPECT_EQ(s_pChild->GetSafeHwnd(), ::GetFocus());
}

TEST_F(PanelBar, Picture)
{
    // RDW_UPDATENOW paints before the call returns, so the screen copy below does not pick up
    // stale content.
    s_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
    CRect rc;
    s_pFrame->GetWindowRect(&rc);
    rc.bottom = rc.top + 80;
    const int cx = rc.Width(), cy = rc.Height();
    mfctest::Canvas canvas(cx, cy);
    // A screen DC takes screen coordinates, matching the window rectangle, and also copies
    // anything covering the frame.
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"bars", L"panel-bar.png"), canvas.Handle(), cx, cy, 2));
}

} // namespace
