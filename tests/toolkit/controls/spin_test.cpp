// Test runs alone: it moves the mouse over spins and presses their buttons, and checks the capture.
// The toolkit spin: an unattached spin keeps its whole window as client
// area, an attached one leaves a non-client band inside the edit's border;
// the buttons paint through the paint manager with the hover and pressed
// looks the mouse gives; pressing and moving out keeps the capture; a
// disabled spin shows no hover; deactivation returns the idle look; spins
// come and go without leaking. Also writes a picture of the edit controls.
#include <gtest/gtest.h>

#include "ExtEdit.h"
#include "ExtEditHotKey.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtSpinWnd.h"
#include "WindowTestSupport.h"

using namespace controlstest;

namespace {

// Exercises the toolkit's spin control on visible windows, comparing its painted pixels, state
// flags and mouse capture with what is expected. Each test starts with a bare parent window; the
// test then adds an edit, a spin or both through the fixture's helpers, and an edit has to exist
// before a spin that is to attach to it. Looks are checked by printing the spin and letting the
// paint manager draw the same button on a second canvas. Some tests move the pointer, others set
// state bits or send messages directly, so the desktop must not be disturbed meanwhile.
class Spin : public testing::Test {
protected:
    void SetUp() override
    {
        // Topmost keeps other ordinary windows from covering the parent, which matters because the
        // tests move the pointer over the spin and read pixels from the screen.
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)),
                                      L"Parent", WS_POPUP | WS_CLIPCHILDREN, CRect(40, 40, 440, 240), NULL, 0));
        m_parent.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_parent.GetSafeHwnd());
        PumpPending();
    }
    void TearDown() override
    {
        // Not every test creates both controls, so the handles are checked first. The children go
        // before the parent that owns their windows.
        if (m_spin.GetSafeHwnd() != NULL)
            m_spin.DestroyWindow();
        if (m_edit.GetSafeHwnd() != NULL)
            m_edit.DestroyWindow();
        m_parent.DestroyWindow();
        PumpPending();
    }
    // An edit with a client edge, as in dialogs.
    void CreateEdit()
    {
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 150, 34), &m_parent, 100));
        // A changed border style takes effect only once the frame is recalculated, hence
        // SWP_FRAMECHANGED.
        m_edit.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    }
    // The default rectangle gives just a size, 18 by 24; it suits spins with UDS_ALIGNRIGHT and a
    // buddy, which are moved to the buddy's edge. Unattached spins pass their own place.
    void CreateSpin(DWORD dwStyle, const CRect& rc = CRect(0, 0, 18, 24))
    {
        ASSERT_TRUE(m_spin.Create(WS_CHILD | WS_VISIBLE | dwStyle, rc, &m_parent, 101));
        // Without animation a state change shows its final look at once, so a print taken right
        // after it can be compared pixel by pixel.
        m_spin.EnableAnimation(false);
        UpdateNow(m_parent.GetSafeHwnd());
    }
    bool HasNoNonClientArea()
    {
        CRect rcWnd, rcClient;
        m_spin.GetWindowRect(&rcWnd);
        m_spin.GetClientRect(&rcClient);
        // The window rectangle is in screen coordinates and the client rectangle starts at 0,0, so
        // only their sizes can be compared.
        return rcWnd.Size() == rcClient.Size();
    }
    // The printed first button against the paint manager's spin button.
    int DifferentFirstButtonPixels(bool bEnabled, bool bPressed, bool bHover)
    {
        auto printed = PrintClientCanvas(m_spin.GetSafeHwnd());
        const CRect rc = m_spin.GetFirstButtonRect();
        // The canvas reaches from 0,0 to the button's right and bottom edges, so a pixel has the
        // same coordinates here and in the print.
        mfctest::Canvas expected(rc.right, rc.bottom, RGB(1, 2, 3));
        g_PaintManagerHolder.GetPaintManager()->PaintSpinButton(
            *CDC::FromHandle(expected.Handle()), rc, true, false, bEnabled, false, true, bPressed, bHover,
            (COLORREF)(m_spin.GetStyle() & UDS_HOTTRACK), &m_spin, 0);
        int n = 0;
        // Counts the pixels that differ inside the button only; 0 means both drawings are
        // identical there.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += printed->Pixel(x, y) != expected.Pixel(x, y);
        return n;
    }

    CWnd m_parent;
    CExtEdit m_edit;
    CExtSpinWnd m_spin;
};

TEST_F(Spin, AnUnattachedSpinHasNoNonClientArea)
{
    CreateSpin(UDS_ALIGNRIGHT, CRect(200, 10, 218, 34));
    EXPECT_FALSE(m_spin.IsBuddyAttached());
    EXPECT_TRUE(HasNoNonClientArea());
}

TEST_F(Spin, AnAutoBuddyThatIsNoEditLeavesTheSpinUnattached)
{
    CStatic label;
    // The label is the window just before the spin in z-order, so UDS_AUTOBUDDY finds it as the
    // candidate, and it is not an edit.
    ASSERT_TRUE(label.Create(L"Label", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &m_parent, 99));
    CreateSpin(UDS_AUTOBUDDY | UDS_ALIGNRIGHT);
    EXPECT_FALSE(m_spin.IsBuddyAttached());
    EXPECT_TRUE(HasNoNonClientArea());
    label.DestroyWindow();
}

TEST_F(Spin, ASpinNotAlignedToItsEditIsUnattached)
{
    CreateEdit();
    // UDS_AUTOBUDDY is set but no alignment style, so the edit is there to be found and only the
    // missing alignment keeps the spin unattached.
    CreateSpin(UDS_AUTOBUDDY, CRect(200, 10, 218, 34));
    EXPECT_FALSE(m_spin.IsBuddyAttached());
    EXPECT_TRUE(HasNoNonClientArea());
}

TEST_F(Spin, AnAttachedSpinLeavesTheBorderBandToTheEdit)
{
    CreateEdit();
    CreateSpin(UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT);
    ASSERT_TRUE(m_spin.IsBuddyAttached());
    CRect rcWnd, rcClient;
    m_spin.GetWindowRect(&rcWnd);
    m_spin.GetClientRect(&rcClient);
    m_spin.ClientToScreen(&rcClient);
    RECT rcBand = {};
    // The four members are used as the band's thickness on each side, not as a rectangle's
    // corners, which is why right and bottom are subtracted below.
    g_PaintManagerHolder.GetPaintManager()->GetSpinBorderRect(rcBand, true, false, false);
    EXPECT_EQ(rcWnd.left + rcBand.left, rcClient.left);
    EXPECT_EQ(rcWnd.top + rcBand.top, rcClient.top);
    EXPECT_EQ(rcWnd.right - rcBand.right, rcClient.right);
    EXPECT_EQ(rcWnd.bottom - rcBand.bottom, rcClient.bottom);

    // The band shows the edit's frame, which runs around the edit widened
    // by the spin's client width: its right column, inside the spin, equals
    // its left column on the edit.
    m_spin.SendMessage(WM_NCPAINT, 1, 0);
    CRect rcEdit, rcSpinClient;
    m_edit.GetWindowRect(&rcEdit);
    m_spin.GetClientRect(&rcSpinClient);
    // A rectangle's right edge is exclusive, so the last frame column lies one pixel before it.
    // For an edit ending at 132 and a spin client 16 wide, that is 132 + 16 - 1 = 147.
    const int xRight = rcEdit.right + rcSpinClient.Width() - 1;
    // Makes sure the sampled column lies in the band to the right of the client area; elsewhere
    // the pixel comparison would say nothing about the frame.
    ASSERT_GE(xRight, rcClient.right);
    ASSERT_LT(xRight, rcWnd.right);
    HDC hScreen = ::GetDC(NULL);
    const int y = rcWnd.top + rcWnd.Height() / 2;
    EXPECT_EQ(::GetPixel(hScreen, rcEdit.left, y), ::GetPixel(hScreen, xRight, y));
    // Compares the top row too, 5 pixels in from the edit's left edge to stay away from the
    // corner, with the middle of the spin.
    EXPECT_EQ(::GetPixel(hScreen, rcEdit.left + 5, rcEdit.top), ::GetPixel(hScreen, rcWnd.CenterPoint().x, rcEdit.top));
    ::ReleaseDC(NULL, hScreen);
}

TEST_F(Spin, TheButtonsPaintAsThePaintManagersSpinButtons)
{
    CreateSpin(UDS_ALIGNRIGHT, CRect(200, 10, 218, 34));
    EXPECT_EQ(0, DifferentFirstButtonPixels(true, false, false));
    m_spin.m_nStateFlags |= CExtSpinWnd::statePressedFirst | CExtSpinWnd::stateHoverFirst;
    EXPECT_EQ(0, DifferentFirstButtonPixels(true, true, true));
}

TEST_F(Spin, PressingTheFirstButtonAndMovingOutKeepsTheCaptureAndThePressedLook)
{
    CreateSpin(UDS_ALIGNRIGHT, CRect(200, 10, 218, 34));
    const CRect rcFirst = m_spin.GetFirstButtonRect();
    const CPoint ptIn = ScreenPoint(m_spin.GetSafeHwnd(), rcFirst.CenterPoint().x, rcFirst.CenterPoint().y);
    // Client x -40 is 160 in the parent, as the spin starts at 200: off the spin but still over
    // the parent.
    const CPoint ptOut = ScreenPoint(m_spin.GetSafeHwnd(), -40, rcFirst.CenterPoint().y);
    MoveTo(ptIn);
    LeftDown(ptIn);
    EXPECT_EQ(m_spin.GetSafeHwnd(), ::GetCapture());
    EXPECT_NE(0, m_spin.m_nStateFlags & CExtSpinWnd::statePressedFirst);
    EXPECT_EQ(0, DifferentFirstButtonPixels(true, true, true));
    MoveTo(ptOut);
    EXPECT_EQ(m_spin.GetSafeHwnd(), ::GetCapture());
    EXPECT_NE(0, m_spin.m_nStateFlags & CExtSpinWnd::statePressedFirst);
    // Outside the button the pressed look stays while the hover look goes, so only the last
    // argument differs from the check before the move.
    EXPECT_EQ(0, DifferentFirstButtonPixels(true, true, false));
    LeftUp(ptOut);
    EXPECT_EQ(0, m_spin.m_nStateFlags & CExtSpinWnd::stateLookMask);
    EXPECT_NE(m_spin.GetSafeHwnd(), ::GetCapture());
}

TEST_F(Spin, HoveringAButtonShowsItsHoverLookUntilThePointerLeaves)
{
    CreateSpin(UDS_ALIGNRIGHT, CRect(200, 10, 218, 34));
    const CRect rcSecond = m_spin.GetSecondButtonRect();
    MoveTo(ScreenPoint(m_spin.GetSafeHwnd(), rcSecond.CenterPoint().x, rcSecond.CenterPoint().y));
    // Equality over the whole look mask also proves that no pressed bit and no hover on the first
    // button is set.
    EXPECT_EQ(CExtSpinWnd::stateHoverSecond, m_spin.m_nStateFlags & CExtSpinWnd::stateLookMask);
    MoveTo(ScreenPoint(m_spin.GetSafeHwnd(), -40, -5));
    EXPECT_EQ(0, m_spin.m_nStateFlags & CExtSpinWnd::stateLookMask);
    EXPECT_NE(m_spin.GetSafeHwnd(), ::GetCapture());
}

TEST_F(Spin, ADisabledSpinShowsNoHover)
{
    CreateSpin(UDS_ALIGNRIGHT, CRect(200, 10, 218, 34));
    m_spin.EnableWindow(FALSE);
    const CRect rcFirst = m_spin.GetFirstButtonRect();
    MoveTo(ScreenPoint(m_spin.GetSafeHwnd(), rcFirst.CenterPoint().x, rcFirst.CenterPoint().y));
    EXPECT_EQ(0, m_spin.m_nStateFlags & CExtSpinWnd::stateLookMask);
    // Even with the state bits set, the buttons paint disabled and plain.
    m_spin.m_nStateFlags |= CExtSpinWnd::stateHoverFirst;
    EXPECT_EQ(0, DifferentFirstButtonPixels(false, false, false));
    // Calls the handler directly with a point inside the first button, so the refusal comes from
    // the disabled state and not from a missed hit.
    EXPECT_FALSE(m_spin.OnMouseMoveSpin(rcFirst.CenterPoint()));
}

TEST_F(Spin, ADisabledAutoBuddyDisablesTheSpin)
{
    CreateEdit();
    CreateSpin(UDS_AUTOBUDDY | UDS_ALIGNRIGHT);
    EXPECT_TRUE(m_spin.IsSpinEnabled());
    // Only the edit is disabled; the spin's own window is left alone, so its state must follow
    // from its buddy.
    m_edit.EnableWindow(FALSE);
    EXPECT_FALSE(m_spin.IsSpinEnabled());
    EXPECT_EQ(0, DifferentFirstButtonPixels(false, false, false));
}

TEST_F(Spin, DeactivatingTheApplicationReturnsTheIdleLook)
{
    CreateSpin(UDS_ALIGNRIGHT, CRect(200, 10, 218, 34));
    m_spin.SetCapture();
    m_spin.m_nStateFlags |= CExtSpinWnd::statePressedFirst | CExtSpinWnd::stateHoverFirst;
    // SendMessage returns after the handler has run, so the flags and the capture can be checked
    // without pumping.
    m_spin.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(0, m_spin.m_nStateFlags & (CExtSpinWnd::stateLookMask | CExtSpinWnd::stateCancelling));
    EXPECT_NE(m_spin.GetSafeHwnd(), ::GetCapture());
    EXPECT_EQ(0, DifferentFirstButtonPixels(true, false, false));
}

TEST_F(Spin, AnotherWindowTakingTheCaptureCancelsThePress)
{
    CreateSpin(UDS_ALIGNRIGHT, CRect(200, 10, 218, 34));
    m_spin.SetCapture();
    m_spin.m_nStateFlags |= CExtSpinWnd::statePressedSecond;
    // Windows sends WM_CAPTURECHANGED to the window losing the capture within this call, so the
    // pressed bit must be gone when it returns.
    m_parent.SetCapture();
    EXPECT_EQ(0, m_spin.m_nStateFlags & CExtSpinWnd::stateLookMask);
    ::ReleaseCapture();
}

TEST_F(Spin, TwoHundredAttachedSpinsComeAndGoWithoutLeaking)
{
    auto round = [this]() {
        // Each round uses its own heap objects instead of the fixture's members, so construction,
        // painting and destruction are all repeated in full.
        CExtEdit* pEdit = new CExtEdit;
        ASSERT_TRUE(pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 150, 34), &m_parent, 102));
        pEdit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        CExtSpinWnd* pSpin = new CExtSpinWnd;
        ASSERT_TRUE(pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
                                  CRect(0, 0, 18, 24), &m_parent, 103));
        pSpin->SetRange(0, 10);
        pSpin->SetPos(5);
        pSpin->UpdateWindow();
        // A wParam of 1 asks for the whole frame to be painted, which takes the round through the
        // non-client painting as well.
        pSpin->SendMessage(WM_NCPAINT, 1, 0);
        auto printed = PrintClientCanvas(pSpin->GetSafeHwnd());
        pSpin->DestroyWindow();
        delete pSpin;
        pEdit->DestroyWindow();
        delete pEdit;
        // Handles messages still queued after the windows are gone, so they don't carry over into
        // the next round.
        PumpPending();
    };
    ExpectRoundsLeaveNothingBehind(round);
}

TEST_F(Spin, PictureOfTheEditControls)
{
    m_parent.SetWindowPos(NULL, 0, 0, 260, 130, SWP_NOMOVE | SWP_NOZORDER);
    CreateEdit();
    m_edit.SetWindowText(L"Edit text");
    // The spin attaches to the edit just before it in z-order.
    ASSERT_TRUE(m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
                              CRect(0, 0, 18, 24), &m_parent, 101));
    CExtEdit cue;
    ASSERT_TRUE(cue.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 44, 150, 68), &m_parent, 104));
    cue.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    cue.SetCueText(L"Cue text");
    CExtEditHotKeyBase hotKey;
    ASSERT_TRUE(hotKey.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 78, 150, 102), &m_parent, 105));
    hotKey.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    // The key is put straight into the accelerator data as Ctrl+Shift+F5; ShowKeyText must follow
    // to bring it into the control's text.
    hotKey.m_dataAccel.fVirt = FVIRTKEY | FCONTROL | FSHIFT;
    hotKey.m_dataAccel.key = VK_F5;
    hotKey.ShowKeyText();
    m_spin.SetRange(0, 100);
    m_spin.SetPos(42);
    ::RedrawWindow(m_parent.GetSafeHwnd(), NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    UpdateNow(m_parent.GetSafeHwnd());
    m_edit.RedrawEditWindow();
    // Gives paints that are still queued time to finish before the picture is taken.
    PumpFor(100);
    EXPECT_TRUE(WriteWindowPicture(L"edit.png", m_parent.GetSafeHwnd(), 2));
    // These two controls are locals that TearDown doesn't know of, so their windows are destroyed
    // before the objects go out of scope.
    hotKey.DestroyWindow();
    cue.DestroyWindow();
}

} // namespace
