// Backgrounds: the walk that asks a control's window and its parents to
// paint the control's background, and the skin's own fills when none does.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtBarButton.h"
#include "ExtCustomize.h"
#include "ExtPaintInheritedBackground.h"
#include "ExtPaintManager.h"
#include "ExtToolControlBar.h"
#include "WindowTestSupport.h"

namespace {

// Differs from the canvases' own background, white or RGB(1, 2, 3), so counting it finds exactly
// what a window of the walk has painted.
const COLORREF kParentColor = RGB(10, 200, 30);

// A window that counts the background requests it hears and answers them
// as told: paint the target rectangle, refuse the walk, or stay silent.
template <class TBase>
class CRequestSpy : public TBase {
public:
    enum Answer { answerNone, answerPaint, answerRefuse, answerPaintAsOther };
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtPaintManager::g_nMsgPaintInheritedBackground) {
            // Counted before the answer is chosen, so silent and refusing windows show up in the
            // walk too.
            ++m_nRequests;
            // wParam carries the address of the sender's request object. The answer goes back
            // through that object's flags, not through the message result.
            InheritedBackgroundRequest* pRequest = (InheritedBackgroundRequest*)wParam;
            m_lParamSeen = pRequest->m_lParam;
            switch (m_answer) {
            case answerPaint:
            case answerPaintAsOther:
                pRequest->m_nFlags |= InheritedBackgroundRequest::flagPainted;
                // Only this answer names a responder itself; for a plain answerPaint the field is
                // left for Notify to fill in.
                if (m_answer == answerPaintAsOther)
                    pRequest->m_hWndResponder = m_hWndOther;
                m_rcTarget = pRequest->GetTargetRect();
                pRequest->m_pDC->FillSolidRect(&m_rcTarget, kParentColor);
                break;
            case answerRefuse:
                pRequest->m_nFlags |= InheritedBackgroundRequest::flagRefused;
                break;
            default:
                break;
            }
            // Every answer ends here without reaching TBase, so a base class that handles the
            // message itself cannot alter what the test has set.
            return 0;
        }
        return TBase::WindowProc(message, wParam, lParam);
    }
    Answer m_answer = answerNone;
    int m_nRequests = 0;
    LPARAM m_lParamSeen = 0;
    HWND m_hWndOther = NULL;
    CRect m_rcTarget;
};

typedef CRequestSpy<CWnd> CSpyWnd;

// The default look with the inherited background switched on.
class CInheritingManager : public CExtPaintManagerXP {
public:
    // The XP look answers false here, and then nobody is asked at all; the tests of the walk need
    // it switched on.
    bool IsInheritedBackgroundOn() override { return true; }
};

// A bar button that sits on the given toolbar.
class CTestBarButton : public CExtBarButton {
public:
    // The toolbar may be NULL, for a button that belongs to none.
    explicit CTestBarButton(CExtToolControlBar* pBar) : m_pBar(pBar) {}
    CExtToolControlBar* GetBar() override { return m_pBar; }
    CExtToolControlBar* m_pBar;
};

// A top-level host, a child in it and a grandchild of 40 x 20 in that.
class Backgrounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mfctest::CreateHost(m_host));
        ASSERT_TRUE(m_middle.CreateEx(0, NULL, L"middle", WS_CHILD | WS_VISIBLE, CRect(5, 5, 205, 105), &m_host, 1));
        // 42 x 22 with a one-pixel border on each side leaves a client area of 40 x 20. The
        // difference lets the tests tell a client target from a whole-window one.
        ASSERT_TRUE(m_control.CreateEx(0, NULL, L"control", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 52, 32),
                                       &m_middle, 2));
    }
    void TearDown() override
    {
        // Innermost first: destroying a parent would take its children's windows along before
        // their own turn.
        m_control.DestroyWindow();
        m_middle.DestroyWindow();
        m_host.DestroyWindow();
    }
    CSpyWnd m_host, m_middle, m_control;
};

TEST_F(Backgrounds, SwitchOffAsksNobody)
{
    CExtPaintManagerXP manager;
    // The host would paint if it were asked, so the zero counts below come from the switch and not
    // from silent windows.
    m_host.m_answer = CSpyWnd::answerPaint;
    EXPECT_FALSE(manager.IsInheritedBackgroundOn());
    EXPECT_FALSE(manager.CheckInheritedBackground(&m_control));
    EXPECT_FALSE(manager.UseInheritedBackground(&m_control));
    // Larger than the control, so painting beyond the target would be seen.
    mfctest::Canvas canvas(60, 40);
    EXPECT_FALSE(manager.PaintInheritedBackground(true, canvas.DC(), &m_control));
    EXPECT_EQ(0, m_control.m_nRequests + m_middle.m_nRequests + m_host.m_nRequests);
    EXPECT_EQ(0, canvas.Count(kParentColor));
    // The base look takes no part in the walk either and reports that nothing was painted.
    CExtPaintManager base;
    EXPECT_FALSE(base.PaintInheritedBackground(true, canvas.DC(), &m_control));
    EXPECT_EQ(0, m_host.m_nRequests);
}

TEST_F(Backgrounds, FirstParentThatPaintsFillsTheTarget)
{
    CInheritingManager manager;
    // True while every window is still silent: it tells that the look is to ask for a background,
    // not that somebody will paint one.
    EXPECT_TRUE(manager.UseInheritedBackground(&m_control));
    m_host.m_answer = CSpyWnd::answerPaint;
    mfctest::Canvas canvas(60, 40);
    // The 77 is an arbitrary value that has to reach the windows unchanged in the request.
    EXPECT_TRUE(manager.PaintInheritedBackground(true, canvas.DC(), &m_control, 77));
    // Asked in order: the control itself, its parent, the top-level host.
    EXPECT_EQ(1, m_control.m_nRequests);
    EXPECT_EQ(1, m_middle.m_nRequests);
    EXPECT_EQ(1, m_host.m_nRequests);
    EXPECT_EQ(77, m_host.m_lParamSeen);
    // The client area of a bordered 42 x 22 window: 40 x 20 at (0, 0).
    EXPECT_EQ(CRect(0, 0, 40, 20), m_host.m_rcTarget);
    EXPECT_EQ(40 * 20, canvas.Count(kParentColor));
    // (39, 19) is the last pixel of the 40 x 20 target and (40, 19) the first one beyond it.
    EXPECT_EQ(kParentColor, canvas.Pixel(39, 19));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(40, 19));
}

TEST_F(Backgrounds, WholeWindowTargetAndResponder)
{
    CInheritingManager manager;
    m_middle.m_answer = CSpyWnd::answerPaint;
    mfctest::Canvas canvas(60, 40);
    // With false the target is the whole window including its border, 42 x 22, still placed at (0,
    // 0).
    EXPECT_TRUE(manager.PaintInheritedBackground(false, canvas.DC(), &m_control));
    EXPECT_EQ(CRect(0, 0, 42, 22), m_middle.m_rcTarget);
    // The middle window has painted, so the walk ends there and the host is not asked.
    EXPECT_EQ(0, m_host.m_nRequests);

    InheritedBackgroundRequest request(false, &canvas.DC(), &m_control);
    EXPECT_EQ(NULL, request.m_hWndResponder);
    EXPECT_EQ(0u, request.m_nFlags);
    EXPECT_TRUE(request.Notify());
    // The middle window set only the painted flag; the walk itself recorded which window had
    // answered.
    EXPECT_EQ(m_middle.GetSafeHwnd(), request.m_hWndResponder);

    // A responder may name another window as the one that painted.
    m_middle.m_answer = CSpyWnd::answerPaintAsOther;
    m_middle.m_hWndOther = m_host.GetSafeHwnd();
    InheritedBackgroundRequest named(true, &canvas.DC(), &m_control);
    // The constructor turns its first argument into this flag; the request above, made with false,
    // started with no flags.
    EXPECT_EQ(InheritedBackgroundRequest::flagClientArea, named.m_nFlags);
    EXPECT_TRUE(named.Notify());
    // Notify keeps a responder that the window has named and does not overwrite it with the window
    // it asked.
    EXPECT_EQ(m_host.GetSafeHwnd(), named.m_hWndResponder);
}

TEST_F(Backgrounds, RefusingWindowStopsTheWalk)
{
    CInheritingManager manager;
    m_host.m_answer = CSpyWnd::answerPaint;
    // The refusal comes before the host in the walk, so the host's willingness to paint no longer
    // counts.
    m_middle.m_answer = CSpyWnd::answerRefuse;
    mfctest::Canvas canvas(60, 40);
    EXPECT_FALSE(manager.PaintInheritedBackground(true, canvas.DC(), &m_control));
    EXPECT_EQ(1, m_middle.m_nRequests);
    EXPECT_EQ(0, m_host.m_nRequests);
    EXPECT_EQ(0, canvas.Count(kParentColor));

    // A window that paints and refuses at once has not painted.
    m_middle.m_answer = CSpyWnd::answerNone;
    m_control.m_answer = CSpyWnd::answerRefuse;
    InheritedBackgroundRequest request(true, &canvas.DC(), &m_control);
    // Sets the request up as if it had been painted already. The refusal then has to clear both
    // the painted flag and the responder, or a caller would take the background as done.
    request.m_nFlags |= InheritedBackgroundRequest::flagPainted;
    request.m_hWndResponder = m_host.GetSafeHwnd();
    EXPECT_FALSE(request.Notify());
    EXPECT_EQ(0u, request.m_nFlags & InheritedBackgroundRequest::flagPainted);
    EXPECT_EQ(NULL, request.m_hWndResponder);
}

TEST_F(Backgrounds, WalkEndsAtTheTopLevelWindow)
{
    CInheritingManager manager;
    mfctest::Canvas canvas(60, 40);
    EXPECT_FALSE(manager.PaintInheritedBackground(true, canvas.DC(), &m_control));
    // All three windows were asked once and none painted, hence the false result.
    EXPECT_EQ(1, m_host.m_nRequests);
    // Asked for the host itself, only the host hears.
    EXPECT_FALSE(manager.PaintInheritedBackground(true, canvas.DC(), &m_host));
    // The second walk starts at the host and goes only upwards: its count rises to 2 while the
    // middle window stays at 1.
    EXPECT_EQ(2, m_host.m_nRequests);
    EXPECT_EQ(1, m_middle.m_nRequests);
}

TEST_F(Backgrounds, ObjectsWithoutWindowOrDcAskNobody)
{
    CInheritingManager manager;
    // Again a host that would paint, so a walk started by mistake would show in its count.
    m_host.m_answer = CSpyWnd::answerPaint;
    mfctest::Canvas canvas(60, 40);
    CExtCustomizeCmdScreenTip plain;
    CWnd noHandle;
    // A bar button has no window of its own and is reached through its toolbar; without one there
    // is nowhere to start.
    CTestBarButton looseButton(NULL);
    EXPECT_FALSE(manager.PaintInheritedBackground(true, canvas.DC(), NULL));
    EXPECT_FALSE(manager.PaintInheritedBackground(true, canvas.DC(), &plain));
    EXPECT_FALSE(manager.PaintInheritedBackground(true, canvas.DC(), &noHandle));
    EXPECT_FALSE(manager.PaintInheritedBackground(true, canvas.DC(), &looseButton));
    // A CDC without a handle: the control is valid this time, but with nothing to paint on no
    // window is asked.
    CDC noDC;
    EXPECT_FALSE(manager.PaintInheritedBackground(true, noDC, &m_control));
    EXPECT_EQ(0, m_host.m_nRequests);

    InheritedBackgroundRequest withoutWindow(true, &canvas.DC(), NULL);
    EXPECT_FALSE(withoutWindow.Notify());
    // Without a window the target is an empty rectangle, so a fill with it would touch nothing.
    EXPECT_EQ(CRect(0, 0, 0, 0), withoutWindow.GetTargetRect());
}

TEST_F(Backgrounds, BarButtonAsksThroughItsToolbar)
{
    CRequestSpy<CExtToolControlBar> bar;
    // A direct child of the host, so the walk is bar, then host, and skips the middle window.
    ASSERT_TRUE(bar.CreateEx(0, NULL, L"bar", WS_CHILD | WS_VISIBLE, CRect(0, 120, 100, 146), &m_host, 3));
    CTestBarButton button(&bar);
    m_host.m_answer = CSpyWnd::answerPaint;
    CInheritingManager manager;
    mfctest::Canvas canvas(120, 40);
    EXPECT_TRUE(manager.PaintInheritedBackground(true, canvas.DC(), &button));
    EXPECT_EQ(1, bar.m_nRequests);
    EXPECT_EQ(1, m_host.m_nRequests);
    // The toolbar's client area: its borders and gripper lie outside it.
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    EXPECT_FALSE(rcClient.IsRectEmpty());
    // The target is measured from the toolbar, not from the button that asked.
    EXPECT_EQ(rcClient, m_host.m_rcTarget);
    bar.DestroyWindow();
}

TEST_F(Backgrounds, WindowBackgroundFallsBackToTheFaceColour)
{
    CInheritingManager inheriting;
    CExtPaintManagerXP& installed = *(CExtPaintManagerXP*)g_PaintManagerHolder.GetPaintManager();
    // The cast above is unchecked; this makes sure that the installed look really is the XP one
    // before its colours are compared.
    ASSERT_TRUE(installed.IsKindOf(RUNTIME_CLASS(CExtPaintManagerXP)));
    COLORREF face = installed.GetColor(1000);
    // Colours come from the installed look; a fresh one is built the same.
    inheriting.InitFontsAndSysColors();
    inheriting.InitTranslatedColors();
    // The fills below are counted in this colour, so both looks have to agree on it first.
    ASSERT_EQ(face, inheriting.GetColor(1000));
    struct Case {
        bool bClientArea;
        CRect rcFilled;
    } cases[] = {{true, CRect(0, 0, 40, 20)}, {false, CRect(0, 0, 42, 22)}};
    for (const Case& c : cases) {
        mfctest::Canvas canvas(60, 40, RGB(1, 2, 3));
        EXPECT_TRUE(inheriting.PaintWindowBackground(c.bClientArea, canvas.DC(), &m_control));
        // 40 * 20 = 800 pixels for the client area and 42 * 22 = 924 for the whole window;
        // together with the two corner pixels this fixes the size and the place of the fill.
        EXPECT_EQ(c.rcFilled.Width() * c.rcFilled.Height(), canvas.Count(face)) << c.bClientArea;
        EXPECT_EQ(face, canvas.Pixel(c.rcFilled.right - 1, c.rcFilled.bottom - 1));
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(c.rcFilled.right, c.rcFilled.bottom - 1));
    }
    // A parent that paints leaves no room for the face colour.
    m_host.m_answer = CSpyWnd::answerPaint;
    mfctest::Canvas canvas(60, 40, RGB(1, 2, 3));
    EXPECT_TRUE(inheriting.PaintWindowBackground(true, canvas.DC(), &m_control));
    EXPECT_EQ(40 * 20, canvas.Count(kParentColor));
    // The face colour is only the fallback. Filling it as well would paint over the parent's
    // background.
    EXPECT_EQ(0, canvas.Count(face));
}

TEST_F(Backgrounds, DefaultAndClientAreaFills)
{
    CExtPaintManager* pm = g_PaintManagerHolder.GetPaintManager();
    mfctest::Canvas canvas(60, 40, RGB(1, 2, 3));
    EXPECT_TRUE(pm->PaintDefaultBackground(false, canvas.DC(), CRect(2, 3, 12, 8)));
    // 10 x 5 pixels; right and bottom are exclusive, so (11, 7) is the last one filled.
    EXPECT_EQ(50, canvas.Count(pm->GetColor(1000)));
    EXPECT_EQ(pm->GetColor(1000), canvas.Pixel(11, 7));

    mfctest::Canvas client(60, 40, RGB(1, 2, 3));
    EXPECT_TRUE(pm->PaintClientAreaBackground(client.DC(), &m_control));
    // Compared with the system's own face colour, and only inside the 40 x 20 client area: (40,
    // 19) keeps the canvas colour.
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), client.Pixel(39, 19));
    EXPECT_EQ(RGB(1, 2, 3), client.Pixel(40, 19));
    EXPECT_EQ(NULL, pm->GetDialogBackgroundHandle());
}

}  // namespace
