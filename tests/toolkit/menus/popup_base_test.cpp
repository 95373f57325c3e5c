// The popup base: fixing the animation kind for an opening, the pixel
// effects on small images, the timed steps against a test clock, and the
// handlers every popup window shares.
#include <gtest/gtest.h>

#include <vector>

#include "AfxWndClass.h"
#include "RecordedSounds.h"
#include "ExtPopupAnimationEffects.h"
#include "ExtPopupBaseWnd.h"
#include "ExtPopupClock.h"
#include "ExtSystemColors.h"

namespace {

// Tests the popup base without waiting for real animation time: the random source, the sound
// player, the clock and the screen depth can each be replaced by test values. A small popup class
// counts its paints and runs the timer step by hand, so a test advances the clock, steps, and
// looks at the step number, the pixels or the sounds. The pixel effects are also run directly on
// 64 x 64 buffers with no window. The fixture installs the replacements before each test and
// undoes them afterwards. This value is not reset between tests, so a test that depends on a draw
// has to set it.
int g_nFixedRandom = 0;
int FixedRandom() { return g_nFixedRandom; }

// A popup that paints one solid colour and counts its paints, with final paints kept apart from
// those made into the animation's image.
class TestPopup : public CExtPopupBaseWnd {
public:
    int m_nAdjustTo = 100; // 100: leave the kind alone
    int m_nFinalPaints = 0;
    int m_nImagePaints = 0;
    COLORREF m_clrFill = RGB(200, 30, 40);
    // Runs inside PrepareAnimation and may replace the kind before it is fixed.
    void AdjustAnimationKind(int& nKind) override
    {
        if (m_nAdjustTo != 100)
            nKind = m_nAdjustTo;
    }
    void PaintPopup(CDC& dc, bool bFinal) override
    {
        (bFinal ? m_nFinalPaints : m_nImagePaints)++;
        // Far larger than the 64 x 64 window, so the fill reaches every pixel whatever DC it is
        // given; the rest is clipped.
        RECT rc = {0, 0, 4000, 4000};
        HBRUSH hBrush = ::CreateSolidBrush(m_clrFill);
        ::FillRect(dc.GetSafeHdc(), &rc, hBrush);
        ::DeleteObject(hBrush);
    }
    bool Create(bool bVisible)
    {
        // Some tests start hidden because they check showing, or need no paint on the screen.
        return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0), L"",
                        WS_POPUP | (bVisible ? WS_VISIBLE : 0), 40, 40, 64, 64, NULL, 0) != FALSE;
    }
    // Does the work of one timer tick at once, so the test clock alone decides how much time seems
    // to have passed.
    void Step() { OnAnimationTimerStep(); }
};

using menusounds::g_sounds;
using menusounds::RecordSound;

// Empties the queue and returns without waiting, so a timer has to be due before this is called.
void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

class PopupBase : public testing::Test {
protected:
    void SetUp() override
    {
        m_pfnOldRandom = CExtPopupAnimationEffects::g_pfnRandom;
        CExtPopupAnimationEffects::g_pfnRandom = &FixedRandom;
        m_pfnOldSound = CExtPopupBaseWnd::g_pfnPlayOpenSound;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = &RecordSound;
        g_sounds.clear();
        // The clock stands at 1000 until a test advances it.
        CExtPopupClock::SetTestMilliseconds(1000);
    }
    void TearDown() override
    {
        CExtPopupAnimationEffects::g_pfnRandom = m_pfnOldRandom;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = m_pfnOldSound;
        // Set to 0, not to a saved value, so every test after the first starts from no animation
        // whatever ran before it.
        CExtPopupBaseWnd::g_nDefaultAnimation = 0;
        CExtPopupClock::ResetTestMilliseconds();
        CExtSystemColors::ResetTestValues();
    }
    CExtPopupAnimationEffects::RandomFunction m_pfnOldRandom = NULL;
    CExtPopupBaseWnd::PlaySoundFunction m_pfnOldSound = NULL;
};

// One row of the table: the kind asked for, the random draw and the screen depth, then the kind
// and finished flag expected from PrepareAnimation.
struct KindCase {
    int nKind;
    int nRandom;
    int nDepth;
    int nExpected;
    bool bFinished;
};

TEST_F(PopupBase, PrepareAnimationFixesTheKind)
{
    // Kinds 11 and -3 lie outside the range and become 0, finished at once. At 8 bits a pixel
    // effect such as 4 also becomes 0, while -1 and -2 stay. Kind 1 is a random choice: draw 13
    // gives 2 and draw 21 gives 10, but at 8 bits draw 13 ends as 0 too.
    const KindCase cases[] = {
        {11, 0, 32, 0, true},  {-3, 0, 32, 0, true},  {-1, 0, 32, -1, false}, {-2, 0, 32, -2, false},
        {0, 0, 32, 0, true},   {4, 0, 32, 4, false},  {10, 0, 32, 10, false}, {1, 0, 32, 4, false},
        {1, 1, 32, 4, false},  {1, 13, 32, 2, false}, {1, 21, 32, 10, false}, {1, 11, 32, 4, false},
        {4, 0, 8, 0, true},    {7, 0, 8, 0, true},    {-1, 0, 8, -1, false},  {-2, 0, 8, -2, false},
        {1, 13, 8, 0, true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " random " << c.nRandom << " depth " << c.nDepth);
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        g_nFixedRandom = c.nRandom;
        // Each row needs a new popup, because PrepareAnimation overwrites the kind that was set.
        TestPopup popup;
        popup.SetAnimationKind(c.nKind);
        popup.PrepareAnimation();
        EXPECT_EQ(popup.GetAnimationKind(), c.nExpected);
        EXPECT_EQ(popup.IsAnimationFinished(), c.bFinished);
        EXPECT_EQ(popup.GetAnimationStep(), 0);
    }
}

TEST_F(PopupBase, KindOneNeverSurvivesAnyDraw)
{
    // Fifty draws in a row must each turn kind 1 into a real effect from 2 to 10. The depth is not
    // set here, so the screen itself must have more than 8 bits, or the kind would fall to 0.
    for (int r = 0; r < 50; ++r) {
        g_nFixedRandom = r;
        TestPopup popup;
        popup.SetAnimationKind(1);
        popup.PrepareAnimation();
        EXPECT_GE(popup.GetAnimationKind(), 2);
        EXPECT_LE(popup.GetAnimationKind(), 10);
    }
}

TEST_F(PopupBase, AdjustHookSeesTheKindFirst)
{
    TestPopup popup;
    // The hook turns 4 into -1, and -1 is what must remain after the kind is fixed.
    popup.m_nAdjustTo = -1;
    popup.SetAnimationKind(4);
    popup.PrepareAnimation();
    EXPECT_EQ(popup.GetAnimationKind(), -1);
}

TEST_F(PopupBase, ConstructionTakesTheDefaultKind)
{
    // Has to be set before the popup is built, since the constructor reads it.
    CExtPopupBaseWnd::g_nDefaultAnimation = 4;
    TestPopup popup;
    EXPECT_EQ(popup.GetAnimationKind(), 4);
    // Building alone does not finish anything; the flag is settled later, when the animation is
    // prepared.
    EXPECT_FALSE(popup.IsAnimationFinished());
    EXPECT_EQ(popup.m_sizeContent, CSize(1, 1));
    EXPECT_EQ(popup.GetOpenSound(), 0);
}

TEST_F(PopupBase, AnimationNames)
{
    // A kind outside the named range gives an empty string, which differs from the "(none)" of
    // kind 0.
    EXPECT_EQ(CExtPopupBaseWnd::GetAnimationName(11), CString());
    EXPECT_EQ(CExtPopupBaseWnd::GetAnimationName(-1), CString());
    EXPECT_EQ(CExtPopupBaseWnd::GetAnimationName(0), CString(L"(none)"));
    EXPECT_EQ(CExtPopupBaseWnd::GetAnimationName(4), CString(L"Fade"));
    EXPECT_EQ(CExtPopupBaseWnd::GetAnimationName(10), CString(L"Holes"));
}

// CWnd itself answers FALSE when there is no window; a popup counts that as already done.
TEST_F(PopupBase, DestroyWindowWithoutWindowAnswersTrue)
{
    TestPopup popup;
    EXPECT_TRUE(popup.DestroyWindow());
}

// ---- pixel effects on 64 x 64 images ----

struct Images {
    // The view below points into these vectors, so they must not be resized, and a copied Images
    // would still point into the first one.
    std::vector<DWORD> background, popup, output;
    CExtPopupAnimationImages view;
    // The output starts at 0, a value in neither source image, so pixels an effect leaves alone
    // can be counted.
    Images() : background(64 * 64, 0x00102030), popup(64 * 64, 0x00F0E0D0), output(64 * 64, 0)
    {
        view.m_pBackground = background.data();
        view.m_pPopup = popup.data();
        view.m_pOutput = output.data();
        view.m_nWidth = view.m_nHeight = 64;
    }
    int Count(DWORD value) const
    {
        int n = 0;
        for (DWORD v : output)
            n += v == value;
        return n;
    }
};

TEST_F(PopupBase, FadeBlendsFromBackgroundToPopup)
{
    Images im;
    CExtPopupAnimationEffects::Fade(im.view, 0);
    EXPECT_EQ(im.Count(0x00102030), 64 * 64);
    CExtPopupAnimationEffects::Fade(im.view, 100);
    EXPECT_EQ(im.Count(0x00F0E0D0), 64 * 64);
    CExtPopupAnimationEffects::Fade(im.view, 50);
    // Halfway between the two colours each channel comes to 0x80: for red, (0xF0 + 0x10) / 2 =
    // 0x80.
    EXPECT_EQ(im.output[0], (DWORD)((0xF0 + 0x10) / 2 << 16 | (0xE0 + 0x20) / 2 << 8 | (0xD0 + 0x30) / 2));
}

TEST_F(PopupBase, GridEffectsDrawNothingBeforeTheFirstTick)
{
    for (int nKind = 7; nKind <= 10; ++nKind) {
        Images im;
        // Apply answers true even though no tick has passed and not one output pixel is written.
        EXPECT_TRUE(CExtPopupAnimationEffects::Apply(nKind, im.view, 0, 0));
        EXPECT_EQ(im.Count(0), 64 * 64) << nKind;
    }
}

TEST_F(PopupBase, HolesAtTheLastStepKeepTheEarlierFrame)
{
    Images im;
    CExtPopupAnimationEffects::CirclesOrHoles(im.view, 80, 60, true);
    // Copied, because the next call works on the same output buffer.
    const std::vector<DWORD> frame80 = im.output;
    CExtPopupAnimationEffects::CirclesOrHoles(im.view, 100, 80, true);
    // At step 100 nothing is drawn, so the frame from step 80 stays as it was.
    EXPECT_EQ(im.output, frame80);
}

TEST_F(PopupBase, CirclesGrowFromTheCellCentres)
{
    Images im;
    CExtPopupAnimationEffects::CirclesOrHoles(im.view, 20, 0, false); // radius 3.2
    EXPECT_EQ(im.output[16 * 64 + 16], 0x00F0E0D0u);
    // Cells are 32 pixels wide with centres at 16, 16. At step 20 the radius is 16 * 20 / 100 =
    // 3.2, and this pixel is 4 away, so it is still background.
    EXPECT_EQ(im.output[16 * 64 + 20], 0x00102030u);
    EXPECT_EQ(im.output[0], 0x00102030u);
    // Holes work the other way round: 16 * 80 / 100 = 12.8 is the part still showing the
    // background, and the popup is already outside it. The corner is about 22.6 from the centre.
    CExtPopupAnimationEffects::CirclesOrHoles(im.view, 20, 0, true); // hole radius 12.8
    EXPECT_EQ(im.output[16 * 64 + 16], 0x00102030u);
    EXPECT_EQ(im.output[0], 0x00F0E0D0u);
}

TEST_F(PopupBase, BoxesFillRowsAndColumnsOfEachCell)
{
    Images im;
    CExtPopupAnimationEffects::Boxes(im.view, 20, 0);
    // Row 31 of a cell: 100 - 96 < 20, the whole row shows the background.
    EXPECT_EQ(im.output[31 * 64 + 0], 0x00102030u);
    // Row 0: column 0 (0 < 20) popup, column 7 (21 >= 20) background.
    EXPECT_EQ(im.output[0], 0x00F0E0D0u);
    EXPECT_EQ(im.output[7], 0x00102030u);
    // Column 6 of the second cell: 6 * 3 = 18 is below 20, so the popup shows, and the pattern
    // starts again every 32 pixels.
    EXPECT_EQ(im.output[32 + 6], 0x00F0E0D0u);
}

TEST_F(PopupBase, NoiseShowsAboutEightOfTwentyPixelsPerFrame)
{
    // Puts the real random source back, since a fixed draw would give every pixel the same number.
    CExtPopupAnimationEffects::g_pfnRandom = m_pfnOldRandom;
    Images im;
    CExtPopupAnimationEffects::Noise(im.view, 20, 0);
    const int nShown = im.Count(0x00F0E0D0);
    // Eight in twenty is 40 percent, about 1638 of 4096 pixels; the bounds of 1228 and 2048 leave
    // room for chance.
    EXPECT_GT(nShown, 64 * 64 * 30 / 100);
    EXPECT_LT(nShown, 64 * 64 * 50 / 100);
    // Runs on the output of the first frame, and more of the popup must show than before.
    CExtPopupAnimationEffects::Noise(im.view, 40, 20);
    EXPECT_GT(im.Count(0x00F0E0D0), nShown);
}

// ---- stepping and the window handlers ----

TEST_F(PopupBase, FadeOpeningEndsOnTheSixthTickAndPlaysItsSound)
{
    TestPopup popup;
    ASSERT_TRUE(popup.Create(true));
    popup.SetAnimationKind(4);
    popup.SetOpenSound(3);
    popup.BeginOpenAnimation();
    // The opening stamps the clock, and later steps are measured from that time.
    EXPECT_EQ(CExtPopupBaseWnd::g_nLastAnimationTick, 1000);
    // Five ticks of 30 milliseconds move on by 20 each. Reaching 100 is not yet the end; that
    // takes the sixth tick.
    const int steps[] = {20, 40, 60, 80, 100};
    for (int nStep : steps) {
        CExtPopupClock::AdvanceTestMilliseconds(30);
        popup.Step();
        EXPECT_EQ(popup.GetAnimationStep(), nStep);
        EXPECT_FALSE(popup.IsAnimationFinished());
        EXPECT_TRUE(g_sounds.empty());
    }
    CExtPopupClock::AdvanceTestMilliseconds(30);
    popup.Step();
    EXPECT_TRUE(popup.IsAnimationFinished());
    // Exactly one sound, played at the end, and the stored number is then cleared so it cannot
    // play again.
    EXPECT_EQ(g_sounds, std::vector<int>{3});
    EXPECT_EQ(popup.GetOpenSound(), 0);
    // The end also returns the kind to the default and frees the popup image, which leaves the
    // object ready for another opening.
    EXPECT_EQ(popup.GetAnimationKind(), CExtPopupBaseWnd::g_nDefaultAnimation);
    EXPECT_EQ(popup.m_bmpPopup.GetSafeHandle(), (HGDIOBJ)NULL);
    popup.DestroyWindow();
}

TEST_F(PopupBase, StepsMoveByTwentyUntilPastTheEnd)
{
    // The popup has no window here, so the steps must also work without one.
    TestPopup popup;
    popup.SetAnimationKind(3);
    popup.BeginOpenAnimation();
    // With the clock standing, each step still moves on by twenty.
    popup.Step();
    EXPECT_EQ(popup.GetAnimationStep(), 20);
    popup.Step();
    EXPECT_EQ(popup.GetAnimationStep(), 40);
    popup.Step();
    EXPECT_EQ(popup.GetAnimationStep(), 60);
    popup.Step();
    EXPECT_EQ(popup.GetAnimationStep(), 80);
    popup.Step();
    EXPECT_EQ(popup.GetAnimationStep(), 100);
    popup.Step();
    // The step after 100 lands on 101, not 120, and being past 100 is what ends the animation.
    EXPECT_EQ(popup.GetAnimationStep(), 101);
    EXPECT_TRUE(popup.IsAnimationFinished());
}

TEST_F(PopupBase, OneFrameKindFinishesAtTheFirstStep)
{
    TestPopup popup;
    popup.SetAnimationKind(-1);
    popup.BeginOpenAnimation();
    // Kind -1 is still unfinished after the opening begins; the first step ends it, with no run of
    // twenties.
    EXPECT_FALSE(popup.IsAnimationFinished());
    popup.Step();
    EXPECT_TRUE(popup.IsAnimationFinished());
}

TEST_F(PopupBase, FadeFramesShowTheBlendOnScreen)
{
    TestPopup popup;
    ASSERT_TRUE(popup.Create(true));
    popup.SetAnimationKind(4);
    popup.BeginOpenAnimation();
    ::RedrawWindow(popup.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(popup.m_nImagePaints, 1);
    ASSERT_NE(popup.m_pPopupPixels, nullptr);
    // The pixels hold red in the high byte, the reverse of a COLORREF, so RGB(200, 30, 40) reads
    // as 0xC81E28. The top byte is masked off as it carries no colour.
    EXPECT_EQ(popup.m_pPopupPixels[0] & 0xFFFFFF, 0x00C81E28u);
    // Depends on what the screen showed under the popup, so it is read from the popup and not
    // assumed.
    const DWORD bg = popup.m_pBackgroundPixels[0] & 0xFFFFFF;
    CExtPopupClock::AdvanceTestMilliseconds(30);
    popup.Step(); // step 20, painted at once
    const DWORD out = popup.m_pOutputPixels[0];
    // A fifth popup and four fifths background: over white, red is (200 * 20 + 255 * 80) / 100 =
    // 244.
    EXPECT_EQ((out >> 16) & 0xFF, (0xC8 * 20 + ((bg >> 16) & 0xFF) * 80) / 100);
    EXPECT_EQ(popup.m_nImagePaints, 1); // the popup is drawn once per opening
    popup.DestroyWindow();
}

TEST_F(PopupBase, PrintPaintsTheFinalPopupIntoTheGivenDC)
{
    TestPopup popup;
    ASSERT_TRUE(popup.Create(false));
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, 8, 8);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBmp);
    // Printing works on a hidden window, because it paints into the DC passed in wParam.
    EXPECT_EQ(::SendMessageW(popup.m_hWnd, WM_PRINT, (WPARAM)hDC, PRF_CLIENT), 0);
    EXPECT_EQ(popup.m_nFinalPaints, 1);
    EXPECT_EQ(::GetPixel(hDC, 2, 2), RGB(200, 30, 40));
    // With no DC in wParam the message is still answered with 0, but nothing is painted, so the
    // count stays at 1.
    EXPECT_EQ(::SendMessageW(popup.m_hWnd, WM_PRINTCLIENT, 0, 0), 0);
    EXPECT_EQ(popup.m_nFinalPaints, 1);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBmp);
    ::DeleteDC(hDC);
    popup.DestroyWindow();
}

TEST_F(PopupBase, ShowTimerShowsWithoutActivating)
{
    TestPopup popup;
    ASSERT_TRUE(popup.Create(false));
    HWND hActive = ::GetActiveWindow();
    ::SetTimer(popup.m_hWnd, CExtPopupBaseWnd::timerShowNoActivate, 1, NULL);
    ::Sleep(20);
    // The timer is due by now, so this one pass delivers it and the window appears.
    Pump();
    EXPECT_TRUE(::IsWindowVisible(popup.m_hWnd));
    EXPECT_EQ(::GetActiveWindow(), hActive);
    // Sent by hand, with no such timer running; the base class must take it quietly and answer 0.
    EXPECT_EQ(::SendMessageW(popup.m_hWnd, WM_TIMER, CExtPopupBaseWnd::timerTipHideCheck, 0), 0);
    popup.DestroyWindow();
}

TEST_F(PopupBase, DelayedRepaintPaintsFinal)
{
    TestPopup popup;
    ASSERT_TRUE(popup.Create(true));
    // Lets the paints caused by creating the window finish, so they do not count as the delayed
    // one.
    Pump();
    const int nBefore = popup.m_nFinalPaints;
    popup.RepaintDelayed();
    Pump();
    EXPECT_EQ(popup.m_nFinalPaints, nBefore + 1);
    popup.DestroyWindow();
}

TEST_F(PopupBase, FontMessagesAndMouseActivation)
{
    TestPopup popup;
    ASSERT_TRUE(popup.Create(false));
    // A stock font, so the test has nothing to delete.
    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    EXPECT_EQ(::SendMessageW(popup.m_hWnd, WM_SETFONT, (WPARAM)hFont, 0), 0);
    EXPECT_EQ((HFONT)::SendMessageW(popup.m_hWnd, WM_GETFONT, 0, 0), hFont);
    // The low word is the hit test and the high word the mouse message. The answer keeps the popup
    // inactive and discards the click.
    EXPECT_EQ(::SendMessageW(popup.m_hWnd, WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATEANDEAT);
    // Answering 1 tells Windows that no erasing is left to do, so the background is not wiped
    // before the popup paints.
    EXPECT_EQ(::SendMessageW(popup.m_hWnd, WM_ERASEBKGND, 0, 0), 1);
    popup.DestroyWindow();
}

} // namespace
