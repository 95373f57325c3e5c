/*
 * Checks the two buttons a menu bar gains while an MDI child is maximized: one for the document at
 * the front, one with the window boxes at the end. The suite shares a single MDI frame with two
 * children, and SetUp restores those children before a test runs. A test changes a child through
 * the MDI client, pumps messages until the bar has caught up, then reads the bar's buttons or
 * calls their handlers directly. Button pointers come and go with the maximized state, so they are
 * looked up again after a change.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "MenuBarTestFrame.h"
#include "PngWriter.h"

using namespace menubartest;

namespace {

class MdiDocButtons : public ::testing::Test {
protected:
    static CMdiTestFrame* s_pFrame;
    static CTestMdiChild* s_pFirst;
    static CTestMdiChild* s_pSecond;

    // A failed ASSERT here ends only this function, which is why SetUp checks the frame pointer
    // again. The last pump lets the bar take in the new children before the first test counts its
    // buttons.
    static void SetUpTestSuite()
    {
        s_pFrame = new CMdiTestFrame;
        ASSERT_TRUE(s_pFrame->CreateHost(CRect(40, 40, 640, 420)));
        s_pFirst = s_pFrame->AddChild(L"First");
        s_pSecond = s_pFrame->AddChild(L"Second");
        ASSERT_NE(s_pFirst, nullptr);
        ASSERT_NE(s_pSecond, nullptr);
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        CloseMenus();
        // An MFC frame deletes its own object once its window is destroyed, so the pointer is set
        // to NULL and not deleted. The IsWindow check covers a frame whose window was never made.
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->m_hWnd))
            s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        PumpPending();
    }
    void SetUp() override
    {
        ASSERT_NE(s_pFrame, nullptr);
        RestoreAll();
    }
    // Returns both shared children to their normal size. Only a zoomed child gets the message, and
    // the pump afterwards gives the bar time to drop its MDI buttons, so a test starts from the
    // plain row.
    static void RestoreAll()
    {
        for (CTestMdiChild* p : {s_pFirst, s_pSecond}) {
            if (p != NULL && ::IsWindow(p->m_hWnd) && ::IsZoomed(p->m_hWnd))
                ::SendMessageW(s_pFrame->m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)p->m_hWnd, 0);
        }
        PumpFor(30);
    }
    // Goes through the MDI client, as MDI requires. The bar's buttons may still be missing on
    // return, so callers wait for them with PumpUntil.
    static void Maximize(CTestMdiChild* p)
    {
        ::SendMessageW(s_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)p->m_hWnd, 0);
        PumpFor(30);
    }
    CCountingMenuBar& Bar() { return s_pFrame->m_wndMenuBar; }
    // Gives NULL while no child is maximized. Waiting conditions call it afresh, because a pointer
    // kept from earlier could outlive its button.
    CExtBarMdiRightButton* Right() { return Bar().FindMdiRightButton(); }
};

CMdiTestFrame* MdiDocButtons::s_pFrame = NULL;
CTestMdiChild* MdiDocButtons::s_pFirst = NULL;
CTestMdiChild* MdiDocButtons::s_pSecond = NULL;

TEST_F(MdiDocButtons, BarTakesMdiHandlingAndHooksTheClientAndTheActiveChild)
{
    EXPECT_TRUE(Bar().IsMdiSupportEnabled());
    EXPECT_TRUE(Bar().IsHookedWindow(s_pFrame->m_hWndMDIClient));
    // The bar shows the menu itself, so the frame must have no native menu left.
    EXPECT_EQ(NULL, ::GetMenu(s_pFrame->m_hWnd));
    const HWND hWndActive = (HWND)::SendMessageW(s_pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0);
    ASSERT_NE(hWndActive, (HWND)NULL);
    EXPECT_EQ(hWndActive, Bar().GetHookedMdiChild());
    EXPECT_TRUE(Bar().IsHookedWindow(hWndActive));
}

TEST_F(MdiDocButtons, MaximizingAddsBothButtonsAndRestoringRemovesThem)
{
    // Counted while both children are restored. With 4 plain items, for example, the maximized bar
    // must hold 6 and later go back to 4.
    const int nPlain = Bar().GetButtonsCount();
    Maximize(s_pSecond);
    ASSERT_TRUE(PumpUntil([&] { return Bar().FindMdiDocButton() != NULL; }, 1000));
    EXPECT_EQ(nPlain + 2, Bar().GetButtonsCount());
    EXPECT_TRUE(Bar().GetButton(0)->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton)));
    EXPECT_TRUE(Bar().GetButton(Bar().GetButtonsCount() - 1)->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)));
    EXPECT_EQ(s_pSecond->m_hWnd, Bar().FindMdiDocButton()->GetMdiChildHwnd());
    // The document button shares the one command allocated for the MDI buttons.
    EXPECT_NE(0u, Bar().m_nMdiButtonCmdID);
    EXPECT_EQ(Bar().m_nMdiButtonCmdID, Bar().GetButton(0)->GetCmdID(false));
    CExtMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    // Asks for the boxes in a horizontal layout. The flags tell which boxes the child's window
    // offers, and m_cxTotal is the width they need together.
    ASSERT_TRUE(Bar().GetMdiRightButtonsInfo(info, Right(), true));
    EXPECT_TRUE(info.Has(info.flagClose));
    EXPECT_TRUE(info.Has(info.flagMinimize));
    EXPECT_TRUE(info.Has(info.flagMaximize));
    EXPECT_FALSE(info.Has(info.flagHelp));
    // Three boxes and 8 pixels of spacing: a box 16 wide would give 32 + 6 + 16 + 2 = 56.
    EXPECT_EQ(2 * info.m_cxBox + 6 + info.m_cxBox + 2, info.m_cxTotal);
    // The right button stands at the far end of the row.
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    // Up to 3 pixels may stay free between the button and the bar's right edge.
    EXPECT_GE(Right()->GetRect().right, rcClient.right - 3);
    RestoreAll();
    ASSERT_TRUE(PumpUntil([&] { return Bar().FindMdiDocButton() == NULL; }, 1000));
    EXPECT_EQ(nullptr, Right());
    EXPECT_EQ(nPlain, Bar().GetButtonsCount());
}

TEST_F(MdiDocButtons, ButtonsNeverLookDisabled)
{
    Maximize(s_pSecond);
    ASSERT_TRUE(PumpUntil([&] { return Bar().FindMdiDocButton() != NULL && Right() != NULL; }, 1000));
    for (CExtBarButton* p : {(CExtBarButton*)Bar().FindMdiDocButton(), (CExtBarButton*)Right()}) {
        // The first argument adds style bits and the second removes them, the reverse of
        // CWnd::ModifyStyle. Both ways of setting the style are tried, as either could let the
        // disabled bit in.
        p->ModifyStyle(CExtBarButton::styleDisabled, 0);
        EXPECT_FALSE(p->IsDisabled());
        p->SetStyle(CExtBarButton::styleDisabled | CExtBarButton::styleChecked);
        EXPECT_FALSE(p->IsDisabled());
        // Only the disabled bit is filtered out; the checked bit set in the same call must
        // survive.
        EXPECT_EQ((UINT)CExtBarButton::styleChecked, p->GetStyle());
        p->SetStyle(0);
    }
}

TEST_F(MdiDocButtons, ChildWithoutIconStillGivesANineteenPixelSquare)
{
    Maximize(s_pSecond);
    ASSERT_TRUE(PumpUntil([&] { return Bar().FindMdiDocButton() != NULL; }, 1000));
    CExtBarMdiDocButton* pDoc = Bar().FindMdiDocButton();
    CClientDC dc(&Bar());
    const CSize size = pDoc->CalculateLayout(dc, CSize(0, 0), true);
    EXPECT_EQ(CSize(19, 19), size);
}

TEST_F(MdiDocButtons, SeveralActivationsGiveOneRebuild)
{
    // Handles what SetUp left in the queue, so that an earlier rebuild request is not counted with
    // the ones below.
    PumpPending();
    const int nBefore = Bar().m_nRebuilds;
    for (int i = 0; i < 4; i++) {
        ::SendMessageW(s_pFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)s_pFirst->m_hWnd, 0);
        ::SendMessageW(s_pFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)s_pSecond->m_hWnd, 0);
    }
    // The eight activations above are sent, not posted, and nothing is pumped between them. The
    // rebuild they ask for therefore runs here, once, and finds the second child active.
    PumpPending();
    EXPECT_EQ(nBefore + 1, Bar().m_nRebuilds);
    EXPECT_EQ(s_pSecond->m_hWnd, Bar().GetHookedMdiChild());
}

TEST_F(MdiDocButtons, ChildWithoutBoxesShowsOnlyTheCloseBoxAndDisabledCloseRemovesIt)
{
    // The style leaves out WS_MINIMIZEBOX and WS_MAXIMIZEBOX, so the close box is the only one to
    // expect.
    CTestMdiChild* pPlain = s_pFrame->AddChild(L"Plain", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                                             WS_THICKFRAME);
    ASSERT_NE(pPlain, nullptr);
    Maximize(pPlain);
    ASSERT_TRUE(PumpUntil([&] { return Right() != NULL; }, 1000));
    CExtMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    ASSERT_TRUE(Bar().GetMdiRightButtonsInfo(info, Right(), true));
    EXPECT_TRUE(info.Has(info.flagClose));
    EXPECT_FALSE(info.Has(info.flagMinimize));
    EXPECT_FALSE(info.Has(info.flagMaximize));
    EXPECT_EQ(2 + info.m_cxBox + 2, info.m_cxTotal);
    // A made-up rectangle starting at x = 100 makes the result easy to check: the 2 pixels of
    // margin put the close box at 102. Boxes that are not offered keep empty rectangles.
    info.InitLocations(CRect(100, 0, 100 + info.m_cxTotal, 22), true);
    EXPECT_FALSE(info.m_rcClose.IsRectEmpty());
    EXPECT_TRUE(info.m_rcMinimize.IsRectEmpty());
    EXPECT_EQ(102, info.m_rcClose.left);

    ::EnableMenuItem(::GetSystemMenu(pPlain->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // The state of SC_CLOSE in the child's system menu is read on each query, so the grayed item
    // shows without a rebuild.
    ASSERT_TRUE(Bar().GetMdiRightButtonsInfo(info, Right(), true));
    EXPECT_FALSE(info.Has(info.flagClose));
    CExtBarMdiDocButton* pDoc = Bar().FindMdiDocButton();
    ASSERT_NE(pDoc, nullptr);
    // The double click still counts as handled, but it must not close a child whose close command
    // is grayed. The pump would deliver a close that had only been posted.
    EXPECT_TRUE(pDoc->OnDblClick(CPoint(2, 2)));
    PumpFor(50);
    EXPECT_TRUE(::IsWindow(pPlain->m_hWnd));
    ::EnableMenuItem(::GetSystemMenu(pPlain->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    // The close box closes the child; the bar forgets its hook on it.
    const HWND hWndPlain = pPlain->m_hWnd;
    EXPECT_EQ(hWndPlain, Bar().GetHookedMdiChild());
    // The child object goes with its window, so the checks below use the saved handle and not
    // pPlain.
    pPlain->MDIDestroy();
    PumpFor(50);
    EXPECT_FALSE(::IsWindow(hWndPlain));
    EXPECT_FALSE(Bar().IsHookedWindow(hWndPlain));
    EXPECT_NE(hWndPlain, Bar().GetHookedMdiChild());
}

TEST_F(MdiDocButtons, RightButtonRestoreHidesBothButtonsAtOnce)
{
    Maximize(s_pSecond);
    ASSERT_TRUE(PumpUntil([&] { return Right() != NULL; }, 1000));
    CExtMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    ASSERT_TRUE(Bar().GetMdiRightButtonsInfo(info, Right(), Right()->IsHorizontalLayout()));
    info.InitLocations(Right()->GetRect(), Right()->IsHorizontalLayout());
    ASSERT_FALSE(info.m_rcRestore.IsRectEmpty());
    // The hit test answers with the system command of the box under the point, which ties the
    // drawn position to the action.
    EXPECT_EQ((UINT)SC_RESTORE, Right()->HitTestBox(info.m_rcRestore.CenterPoint()));
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(0xEF12, Right()->OnToolHitTest(info.m_rcRestore.CenterPoint(), &ti));
    // By MFC's convention the tip text is allocated with malloc and belongs to the caller.
    // LPSTR_TEXTCALLBACK is a marker, not memory, and must not be freed.
    if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK)
        ::free(ti.lpszText);
    // The child is restored by the time the click returns, with no pumping; the two buttons get up
    // to a second to go.
    Right()->OnClick(info.m_rcRestore.CenterPoint(), false);
    EXPECT_FALSE(::IsZoomed(s_pSecond->m_hWnd));
    ASSERT_TRUE(PumpUntil([&] { return Bar().FindMdiDocButton() == NULL && Right() == NULL; }, 1000));
}

// The bar drawn off the screen: its background, then every visible button
// in the bar's font, as its own paint does.
void PaintBarInto(CExtMenuControlBar& bar, HDC hDC, int y)
{
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    // Restoring this state at the end undoes the origin, clipping, font and background mode, so
    // the next row starts from a clean canvas. The clip is set after the origin moves and so lies
    // within this row.
    const int nSaved = ::SaveDC(hDC);
    ::SetViewportOrgEx(hDC, 0, y, NULL);
    ::IntersectClipRect(hDC, 0, 0, rcClient.Width(), rcClient.Height());
    CDC* pDC = CDC::FromHandle(hDC);
    bar.DoPaintBackground(pDC);
    HFONT hFont = bar.GetBarFont(false, true);
    if (hFont != NULL)
        ::SelectObject(hDC, hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    for (int i = 0; i < bar.GetButtonsCount(); i++) {
        CExtBarButton* pButton = bar.GetButton(i);
        if (pButton != NULL && pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0)
            pButton->Paint(*pDC);
    }
    ::RestoreDC(hDC, nSaved);
}

TEST_F(MdiDocButtons, PictureOfTheDocumentAndRightButtons)
{
    // As wide as the frame: the maximized child's buttons make the bar longer.
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    CRect rcFrame;
    s_pFrame->GetClientRect(&rcFrame);
    rcClient.right = rcFrame.Width();
    // Four spare pixels separate the rows. A bar 24 high gives rows at 0, 28 and 56 on a canvas 84
    // high.
    const int cy = rcClient.Height() + 4;
    mfctest::Canvas canvas(rcClient.Width(), cy * 3);
    // A restored child: the menu items alone.
    PaintBarInto(Bar(), canvas.Handle(), 0);
    // A maximized child with its three boxes.
    Maximize(s_pSecond);
    ASSERT_TRUE(PumpUntil([&] { return Bar().FindMdiDocButton() != NULL && Right() != NULL; }, 1000));
    PaintBarInto(Bar(), canvas.Handle(), cy);
    // A maximized child without minimize and maximize boxes: the close box
    // alone.
    CTestMdiChild* pPlain =
        s_pFrame->AddChild(L"Plain", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    ASSERT_NE(pPlain, nullptr);
    Maximize(pPlain);
    // The second child's buttons may still be on the bar, so their presence alone proves nothing.
    // The wait also requires the document button to name the new child.
    ASSERT_TRUE(PumpUntil([&] {
        return Bar().FindMdiDocButton() != NULL && Bar().FindMdiDocButton()->GetMdiChildHwnd() == pPlain->m_hWnd &&
               Right() != NULL;
    }, 1000));
    PaintBarInto(Bar(), canvas.Handle(), 2 * cy);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"bars", L"mdi-buttons.png"), canvas.Handle(),
                                        rcClient.Width(), cy * 3, 2));
    // The frame is shared, so the extra child must go before another test uses it.
    pPlain->MDIDestroy();
    PumpFor(50);
}

TEST(MdiDocButtonClass, IsCreatableWithoutABar)
{
    // CreateObject works from the runtime class alone and gives NULL for a class without dynamic
    // creation. No bar owns these two objects, so the test deletes them.
    CObject* pDoc = RUNTIME_CLASS(CExtBarMdiDocButton)->CreateObject();
    CObject* pRight = RUNTIME_CLASS(CExtBarMdiRightButton)->CreateObject();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(pRight, nullptr);
    EXPECT_TRUE(static_cast<CExtBarMdiDocButton*>(pDoc)->IsDblClickCloses());
    EXPECT_EQ(nullptr, static_cast<CExtBarMdiDocButton*>(pDoc)->GetMdiChildHwnd());
    delete pDoc;
    delete pRight;
}

} // namespace
