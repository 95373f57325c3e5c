// Test runs alone: reads the toolbar's pixels from the screen and hovers and clicks it with SendInput.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "PngWriter.h"
#include "ToolbarInputTestHost.h"

using namespace tbtracktest;
using controlstest::LeftDown;
using controlstest::LeftUp;
using controlstest::MoveTo;

namespace {

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// Compares what the bar shows on the screen with the same drawing made into an off-screen canvas.
// One frame and one docked bar serve all tests of the suite, so a test that changes a button's
// style, its hover or the bar's visibility has to put it back before it ends.
class ToolbarPaint : public ::testing::Test {
protected:
    static CHostFrame* s_pFrame;
    static CStandInToolBar* s_pBar;

    static void SetUpTestSuite()
    {
        g_CmdManager->AddProfile(kProfile);
        RegisterCommand(121, kRed);
        RegisterCommand(122, kBlue);
        RegisterCommand(123, RGB(0, 160, 0), L"Text");
        s_pFrame = new CHostFrame;
        ASSERT_TRUE(s_pFrame->CreateHost(CRect(60, 60, 660, 360)));
        g_CmdManager->AddProfileWindow(kProfile, s_pFrame->m_hWnd);
        s_pBar = new CStandInToolBar;
        // Button indices count the zero as well: 121 is button 0, the separator is button 1, 122
        // is button 2 and 123, the one with text, is button 3. The tests below use these indices.
        ASSERT_TRUE(CreateDockedBar(s_pFrame, s_pBar, {121, 0, 122, 123}));
        // No animation frames on the screen while pixels are read.
        s_pBar->EnableAnimation(false);
    }
    static void TearDownTestSuite()
    {
        CloseMenusAndTracking();
        s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        // The bar object is the fixture's to delete, after the frame's window is gone. The frame
        // is only destroyed as a window and its pointer cleared.
        delete s_pBar;
        s_pBar = NULL;
        g_CmdManager->RemoveProfile(kProfile, true);
    }
    void SetUp() override
    {
        // Parks the pointer 20 pixels from the right and 10 from the bottom edge of the frame
        // (60..660 by 60..360), so that no hover left by an earlier test gets into the pixels.
        MoveTo(CPoint(640, 350));
        PumpFor(150);
        s_pFrame->Reset();
    }

    // The bar's own look of one button: the bar's background with the
    // button painted over it in the bar's font, drawn into a canvas.
    static std::unique_ptr<mfctest::Canvas> ExpectedBarPixels(CExtBarButton* pButton)
    {
        CRect rcClient;
        s_pBar->GetClientRect(&rcClient);
        // The canvas is as large as the bar's client area, so a point has the same coordinates
        // here and in the bar, and a button can paint itself at its own rectangle without an
        // offset.
        std::unique_ptr<mfctest::Canvas> canvas(new mfctest::Canvas(rcClient.Width(), rcClient.Height()));
        CDC* pDC = CDC::FromHandle(canvas->Handle());
        s_pBar->DoPaintBackground(pDC);
        HFONT hFont = s_pBar->GetBarFont(false, true);
        HGDIOBJ hOld = hFont != NULL ? ::SelectObject(canvas->Handle(), hFont) : NULL;
        ::SetBkMode(canvas->Handle(), TRANSPARENT);
        // NULL asks for the bare background, which the separator test uses as its starting point.
        if (pButton != NULL)
            pButton->Paint(*pDC);
        // The bar's font must not stay selected in a canvas that goes to the caller.
        if (hOld != NULL)
            ::SelectObject(canvas->Handle(), hOld);
        return canvas;
    }
    // Counts the pixels of rc, in the bar's client coordinates, that differ between screen and
    // canvas. Right and bottom edges are excluded, as usual for a RECT.
    static int CountDifferences(const CRect& rc, mfctest::Canvas& expected)
    {
        // Pending painting has to be finished before the screen is read, or the old look would be
        // compared.
        controlstest::UpdateNow(s_pFrame->m_hWnd);
        controlstest::WindowPixels screen(s_pBar->m_hWnd);
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                if (screen.Pixel(x, y) != expected.Pixel(x, y))
                    n++;
        return n;
    }
};

CHostFrame* ToolbarPaint::s_pFrame = NULL;
CStandInToolBar* ToolbarPaint::s_pBar = NULL;

TEST_F(ToolbarPaint, ButtonPixelsEqualTheButtonsOwnDrawingInEveryState)
{
    // State 0 is the plain button, 1 hovered, 2 pressed. The canvas is painted after the state is
    // set, so both sides draw the same state, and the end of the round clears hover and style for
    // the next one.
    for (int nState = 0; nState < 3; nState++) {
        SCOPED_TRACE(nState);
        CExtBarButton* pButton = s_pBar->GetButton(2);
        if (nState == 1)
            pButton->SetHover(true);
        if (nState == 2)
            s_pBar->SetButtonStyle(2, CExtBarButton::stylePressed);
        s_pBar->RedrawButton(2);
        auto expected = ExpectedBarPixels(pButton);
        CRect rc = s_pBar->GetButtonRect(2);
        EXPECT_EQ(0, CountDifferences(rc, *expected));
        pButton->SetHover(false);
        s_pBar->SetButtonStyle(2, 0);
        s_pBar->RedrawButton(2);
    }
}

TEST_F(ToolbarPaint, SeparatorIsTheSkinsLineAcrossItsRectangle)
{
    s_pBar->SetButtonStyle(1, CExtBarButton::styleSeparator);
    s_pBar->RecalcButtonsLayout();
    s_pBar->Invalidate();
    // Read after the layout was recalculated, because the style set above can change the
    // rectangle.
    const CRect rcSep = s_pBar->GetButtonRect(1);
    ASSERT_FALSE(rcSep.IsRectEmpty());
    auto expected = ExpectedBarPixels(NULL);
    CDC* pDC = CDC::FromHandle(expected->Handle());
    CRect rcLine(rcSep);
    // The line leaves two rows free at the top and two at the bottom: in a separator 22 pixels
    // high it would be 18 high.
    rcLine.DeflateRect(0, 2);
    g_PaintManagerHolder.GetPaintManager()->PaintMenuSeparator(*pDC, rcLine, true, true, s_pBar);
    EXPECT_EQ(0, CountDifferences(rcSep, *expected));
    // And the line is there: the plain background differs.
    auto plain = ExpectedBarPixels(NULL);
    // Without this count the comparison above would also pass if the paint manager drew nothing,
    // since both sides would then be plain background.
    int nDiffer = 0;
    for (int y = rcSep.top; y < rcSep.bottom; y++)
        for (int x = rcSep.left; x < rcSep.right; x++)
            if (plain->Pixel(x, y) != expected->Pixel(x, y))
                nDiffer++;
    EXPECT_GT(nDiffer, 0);
}

TEST_F(ToolbarPaint, RedrawButtonInvalidatesTheButtonAndOnePixel)
{
    // Empties the update region first, so that the rectangle read below comes from RedrawButton
    // alone.
    controlstest::UpdateNow(s_pFrame->m_hWnd);
    s_pBar->RedrawButton(0);
    CRect rcUpdate;
    ASSERT_TRUE(::GetUpdateRect(s_pBar->m_hWnd, &rcUpdate, FALSE));
    CRect rcExpected = s_pBar->GetButtonRect(0);
    rcExpected.InflateRect(1, 1);
    CRect rcClient;
    s_pBar->GetClientRect(&rcClient);
    // Windows keeps the update region inside the client area, so the expected rectangle is clipped
    // too. A button at the bar's edge would otherwise fail by the inflated pixel.
    rcExpected &= rcClient;
    EXPECT_EQ(rcExpected, rcUpdate);
    // The dragged button's marks need the gripper's 6 pixels more.
    controlstest::UpdateNow(s_pFrame->m_hWnd);
    s_pBar->m_pDragSrcButton = s_pBar->GetButton(3);
    s_pBar->RedrawButton(3);
    // The mark is needed only while RedrawButton works out its rectangle. It is cleared before any
    // painting, and before an assertion could leave it set in the shared bar.
    s_pBar->m_pDragSrcButton = NULL;
    ASSERT_TRUE(::GetUpdateRect(s_pBar->m_hWnd, &rcUpdate, FALSE));
    rcExpected = s_pBar->GetButtonRect(3);
    rcExpected.InflateRect(8, 8);
    rcExpected &= rcClient;
    EXPECT_EQ(rcExpected, rcUpdate);
    controlstest::UpdateNow(s_pFrame->m_hWnd);
}

TEST_F(ToolbarPaint, PictureOfToolbars)
{
    // A second bar docked at the left puts a vertical bar into the same picture as the horizontal
    // one. It lives on the stack, so its window is destroyed at the end of the test, before the
    // object goes.
    CStandInToolBar barLeft;
    ASSERT_TRUE(barLeft.Create(L"Left", s_pFrame, AFX_IDW_TOOLBAR + 5,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC));
    const UINT ids[] = {121, 0, 122, 123};
    ASSERT_TRUE(barLeft.SetButtons(ids, 4));
    barLeft.EnableDocking(CBRS_ALIGN_ANY);
    s_pFrame->DockControlBar(&barLeft, AFX_IDW_DOCKBAR_LEFT);
    s_pBar->SetButtonStyle(3, CExtBarButton::styleChecked | 0x2);
    s_pBar->GetButton(2)->SetHover(true);
    s_pFrame->RecalcLayout();
    controlstest::UpdateNow(s_pFrame->m_hWnd);
    CRect rc;
    s_pFrame->GetWindowRect(&rc);
    // The picture is copied from the screen by the frame's window rectangle, so it includes the
    // caption and borders. Only the writing of the file is checked, not its content.
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"bars", L"toolbar.png"), canvas.Handle(), rc.Width(),
                                        rc.Height(), 2));
    s_pBar->GetButton(2)->SetHover(false);
    s_pBar->SetButtonStyle(3, 0);
    barLeft.DestroyWindow();
    s_pFrame->RecalcLayout();
}

TEST_F(ToolbarPaint, FiftyRoundsLeaveNoHandlesBehind)
{
    // One round is a bar's whole life: create, dock, paint, click a plain button, open and close a
    // menu, resize the frame, destroy. An assertion that fails in the lambda leaves only that
    // round.
    const auto round = [] {
        CStandInToolBar* pBar = new CStandInToolBar;
        ASSERT_TRUE(CreateDockedBar(s_pFrame, pBar, {121, 0, 122, 123}, AFX_IDW_TOOLBAR + 7));
        pBar->SetButtonMenu(2, MakeTwoItemMenu(151, 152));
        s_pFrame->RecalcLayout();
        controlstest::UpdateNow(s_pFrame->m_hWnd);
        // Taken after the layout and update above, since the clicks need the buttons' final
        // places.
        const CPoint ptPlain = ButtonCenter(pBar, 0), ptMenu = ButtonCenter(pBar, 2);
        MoveTo(ptPlain);
        LeftDown(ptPlain);
        LeftUp(ptPlain);
        MoveTo(ptMenu);
        LeftDown(ptMenu);
        LeftUp(ptMenu);
        PumpUntil([] { return CExtPopupMenuWnd::IsTrackingActive(); }, 500);
        CloseMenusAndTracking();
        // SWP_NOMOVE makes the zero position ignored. The width goes from 600 to 500 and back to
        // 600, which lays the new bar out twice and leaves the frame at its created size.
        s_pFrame->SetWindowPos(NULL, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        s_pFrame->RecalcLayout();
        controlstest::UpdateNow(s_pFrame->m_hWnd);
        s_pFrame->SetWindowPos(NULL, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        MoveTo(CPoint(640, 350));
        pBar->DestroyWindow();
        delete pBar;
        s_pFrame->RecalcLayout();
        PumpFor(20);
    };
    // The shared bar stays out of the way while the rounds dock their own, and is shown again
    // afterwards.
    s_pBar->ShowWindow(SW_HIDE);
    controlstest::ExpectRoundsLeaveNothingBehind(round, 1, 50);
    s_pBar->ShowWindow(SW_SHOW);
    s_pFrame->RecalcLayout();
}

} // namespace
