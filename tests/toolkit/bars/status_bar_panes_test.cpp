// The toolkit's status bar in a frame: its panes from the indicator ids, the
// message pane's prompts, the key indicators after an idle pass, pane data
// lookups, the gripper's hit test and press, the bars menu on a right click,
// standard pane tips, its painting through the paint manager (read back
// through WM_PRINTCLIENT), the border band above the panes, a picture, and
// rounds with pane controls that leave no handles behind.
// Test runs alone: counts the thread's windows and GDI objects, which a pointer that another test moves over the bar changes (the bar makes its tip window at the first hover).
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxext.h>
#include <afxpriv.h>
#include <windowsx.h>

#include "ExtControlBar.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtPopupMenuWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtStatusControlBar.h"
#include "FrameTestSupport.h"
#include "PointerPosition.h"
#include "controls/WindowTestSupport.h"

#include <memory>
#include <vector>

namespace {

using controlstest::PrintClientCanvas;
using controlstest::PumpPending;

const UINT kOwnPaneA = 101;
const UINT kOwnPaneB = 107;
const UINT kPaneIndicators[] = {kOwnPaneA, kOwnPaneB, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
const int kIndicatorCount = 6;

// A frame that records the event kinds of the bars menus built for it and
// answers that it filled them itself (so nothing opens).
class CMenuRecordingFrame : public CFrameWnd {
public:
    std::vector<int> m_kinds;
    bool m_bFillItself = true;

protected:
    LRESULT OnConstructPopupMenu(WPARAM wParam, LPARAM)
    {
        auto* pData = reinterpret_cast<CExtControlBar::POPUP_MENU_EVENT_DATA*>(wParam);
        if (pData != NULL && !pData->m_bPostNotification)
            m_kinds.push_back((int)pData->m_nEventKind);
        return m_bFillItself ? 1 : 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuRecordingFrame, CFrameWnd)
    ON_REGISTERED_MESSAGE(CExtControlBar::g_nMsgConstructPopupMenu, OnConstructPopupMenu)
END_MESSAGE_MAP()

class StatusBarPanes : public ::testing::Test {
protected:
    static CMenuRecordingFrame* s_pFrame;
    CExtStatusControlBar* m_pBar = nullptr;

    static void SetUpTestSuite()
    {
        s_pFrame = new CMenuRecordingFrame;
        ASSERT_TRUE(s_pFrame->Create(NULL, L"Status", WS_POPUP | WS_CLIPCHILDREN | WS_THICKFRAME,
                                     CRect(40, 40, 640, 240)));
        s_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        if (s_pFrame != nullptr)
            s_pFrame->DestroyWindow();
        s_pFrame = nullptr;
        PumpPending();
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, s_pFrame);
        m_pBar = new CExtStatusControlBar;
        ASSERT_TRUE(m_pBar->Create(s_pFrame));
        ASSERT_TRUE(m_pBar->SetIndicators(kPaneIndicators, kIndicatorCount));
        s_pFrame->RecalcLayout();
        PumpPending();
    }
    void TearDown() override
    {
        if (m_pBar != nullptr) {
            m_pBar->DestroyWindow();
            delete m_pBar;
        }
        m_pBar = nullptr;
        PumpPending();
    }
    COLORREF StatusColor() { return g_PaintManagerHolder->GetColor(1000, m_pBar); }
};

CMenuRecordingFrame* StatusBarPanes::s_pFrame = nullptr;

TEST_F(StatusBarPanes, SixIndicatorsGiveSixPanesOfTheirWidths)
{
    ASSERT_EQ(6, m_pBar->GetPaneCount());
    for (int i = 0; i < kIndicatorCount; i++)
        EXPECT_EQ(kPaneIndicators[i], m_pBar->GetItemID(i)) << i;
    // Ids without a string: width 0 and no text until the program sets one.
    for (int i : {0, 1}) {
        UINT nID, nStyle;
        int cx;
        m_pBar->GetPaneInfo(i, nID, nStyle, cx);
        EXPECT_EQ(0, cx) << i;
        EXPECT_TRUE(m_pBar->GetPaneText(i).IsEmpty()) << i;
    }
    // The message pane: a quarter of the screen, and it does not stretch
    // away from the front.
    UINT nID, nStyle;
    int cx;
    m_pBar->GetPaneInfo(2, nID, nStyle, cx);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) / 4, cx);
    EXPECT_EQ(0u, nStyle & SBPS_STRETCH);
    // The indicators: their texts and the texts' widths in the bar's font.
    const wchar_t* texts[] = {L"CAP", L"NUM", L"SCRL"};
    CClientDC dc(NULL);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, (HFONT)m_pBar->SendMessage(WM_GETFONT));
    for (int i = 3; i < 6; i++) {
        EXPECT_STREQ(texts[i - 3], (LPCTSTR)m_pBar->GetPaneText(i));
        m_pBar->GetPaneInfo(i, nID, nStyle, cx);
        EXPECT_EQ(dc.GetTextExtent(texts[i - 3]).cx, cx) << i;
    }
    ::SelectObject(dc.m_hDC, hOld);
    // The program widens its own panes.
    m_pBar->SetPaneText(0, L"Jobs");
    m_pBar->SetPaneWidth(0, 250);
    m_pBar->GetPaneInfo(0, nID, nStyle, cx);
    EXPECT_EQ(250, cx);
    EXPECT_EQ(kOwnPaneA, nID);
    EXPECT_STREQ(L"Jobs", (LPCTSTR)m_pBar->GetPaneText(0));
}

TEST_F(StatusBarPanes, TheMessagePaneStretchesOnlyInFront)
{
    CExtStatusControlBar bar;
    ASSERT_TRUE(bar.Create(s_pFrame, WS_CHILD | CBRS_BOTTOM, 0xE810));
    const UINT ids[] = {0, ID_INDICATOR_CAPS};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    EXPECT_EQ((UINT)(SBPS_STRETCH | SBPS_NOBORDERS), bar.GetPaneStyle(0) & (SBPS_STRETCH | SBPS_NOBORDERS));
    // No array: the panes exist with nothing in them.
    ASSERT_TRUE(bar.SetIndicators(NULL, 3));
    EXPECT_EQ(3, bar.GetPaneCount());
    EXPECT_EQ(0u, bar.GetItemID(1));
    bar.DestroyWindow();
}

TEST_F(StatusBarPanes, PromptsAppearInTheMessagePaneAndReadyComesBack)
{
    s_pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)L"Copies the selection");
    EXPECT_STREQ(L"Copies the selection", (LPCTSTR)m_pBar->GetPaneText(2));
    EXPECT_TRUE(m_pBar->GetPaneText(0).IsEmpty());
    s_pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_STREQ(L"Ready", (LPCTSTR)m_pBar->GetPaneText(2));
    // The docking helper for command prompts reaches the same pane.
    CExtControlBar::SetStatusBarPrompt(m_pBar, AFX_IDS_IDLEMESSAGE);
    EXPECT_STREQ(L"Ready", (LPCTSTR)m_pBar->GetPaneText(2));
}

TEST_F(StatusBarPanes, CapsShowsOnlyWhileCapsLockIsToggledAfterAnIdlePass)
{
    BYTE keys[256];
    ASSERT_TRUE(::GetKeyboardState(keys));
    const BYTE saved = keys[VK_CAPITAL];
    for (bool bOn : {true, false, true}) {
        keys[VK_CAPITAL] = bOn ? 0x01 : 0x00;
        ASSERT_TRUE(::SetKeyboardState(keys));
        mfctest::RunIdle(s_pFrame);
        EXPECT_EQ(bOn, (m_pBar->GetPaneStyle(3) & SBPS_DISABLED) == 0) << bOn;
        // The pane keeps its text; a disabled pane paints none of it: the
        // pane shows text pixels only while enabled. (The bar is given its
        // height here: the idle pass of this bare frame lays it out flat.)
        m_pBar->SetWindowPos(NULL, 0, 0, 560, 24, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        CRect rc, rcClient;
        m_pBar->GetItemRect(3, &rc);
        m_pBar->GetClientRect(&rcClient);
        rc.top = rcClient.top;
        rc.bottom = rcClient.bottom;
        auto canvas = PrintClientCanvas(m_pBar->m_hWnd);
        const COLORREF clrText = g_PaintManagerHolder->GetColor(COLOR_BTNTEXT, m_pBar);
        int nTextPixels = 0;
        for (int y = rc.top + 2; y < rc.bottom - 2; y++)
            for (int x = rc.left + 2; x < rc.right - 2; x++)
                nTextPixels += canvas->Pixel(x, y) == clrText ? 1 : 0;
        EXPECT_EQ(bOn, nTextPixels > 0) << bOn << " pane " << rc.left << "," << rc.top << "," << rc.right << ","
                                        << rc.bottom << " text " << std::hex << clrText << " mid "
                                        << canvas->Pixel(rc.left + 6, rc.CenterPoint().y);
    }
    keys[VK_CAPITAL] = saved;
    ::SetKeyboardState(keys);
}

TEST_F(StatusBarPanes, ADisabledPaneShowsItsTextOnlyWhenAsked)
{
    m_pBar->SetPaneText(0, L"WWWW");
    m_pBar->SetPaneWidth(0, 80);
    m_pBar->SetPaneStyle(0, m_pBar->GetPaneStyle(0) | SBPS_DISABLED);
    CRect rc;
    m_pBar->GetItemRect(0, &rc);
    auto countDisabledText = [&] {
        auto canvas = PrintClientCanvas(m_pBar->m_hWnd);
        const COLORREF clr = g_PaintManagerHolder->GetColor(1017, m_pBar);
        int n = 0;
        for (int y = rc.top + 2; y < rc.bottom - 2; y++)
            for (int x = rc.left + 3; x < rc.right - 3; x++)
                n += canvas->Pixel(x, y) == clr ? 1 : 0;
        return n;
    };
    EXPECT_EQ(0, countDisabledText());
    m_pBar->m_dwStatusFlags &= ~CExtStatusControlBar::statusHideDisabledText;
    EXPECT_GT(countDisabledText(), 0);
}

TEST_F(StatusBarPanes, PaneDataFallsBackToTheBarDefaults)
{
    EXPECT_EQ((UINT)(DT_SINGLELINE | DT_VCENTER), m_pBar->GetPaneDrawTextFlags(0));
    EXPECT_EQ(2, m_pBar->GetPaneKind(0));
    EXPECT_EQ(1, m_pBar->GetPaneKind(2));
    EXPECT_EQ(2, m_pBar->GetPaneKind(99));
    EXPECT_EQ(COLORREF(-1), m_pBar->GetPaneTextColor(0, true));
    EXPECT_EQ(COLORREF(-1), m_pBar->GetPaneBkColor(0));
    EXPECT_TRUE(m_pBar->GetPaneTipText(0).IsEmpty());
    CExtStatusControlBar::_ED_ data;
    data.m_nDrawTextFlags = DT_CENTER | DT_SINGLELINE;
    data.m_nPaneKind = 1;
    data.m_clrBk = RGB(10, 200, 30);
    data.m_strTipText = L"Jobs waiting";
    m_pBar->m_mapExtendedData.SetAt(kOwnPaneA, data);
    EXPECT_EQ((UINT)(DT_CENTER | DT_SINGLELINE), m_pBar->GetPaneDrawTextFlags(0));
    EXPECT_EQ(1, m_pBar->GetPaneKind(0));
    EXPECT_EQ(RGB(10, 200, 30), m_pBar->GetPaneBkColor(0));
    EXPECT_STREQ(L"Jobs waiting", (LPCTSTR)m_pBar->GetPaneTipText(0));
    // The pane's own background is painted inside its rectangle.
    m_pBar->SetPaneWidth(0, 60);
    CRect rc;
    m_pBar->GetItemRect(0, &rc);
    auto canvas = PrintClientCanvas(m_pBar->m_hWnd);
    EXPECT_EQ(RGB(10, 200, 30), canvas->Pixel(rc.CenterPoint().x, rc.CenterPoint().y));
    // A bar without a window answers the defaults.
    CExtStatusControlBar loose;
    EXPECT_EQ((UINT)(DT_SINGLELINE | DT_VCENTER), loose.GetPaneDrawTextFlags(0));
    EXPECT_EQ(COLORREF(-1), loose.GetPaneBkColor(0));
    EXPECT_EQ(-1, loose.HitTestPane(CPoint(1, 1)));
}

TEST_F(StatusBarPanes, TheBackgroundIsThePaintManagersStatusBarColour)
{
    CRect rcClient;
    m_pBar->GetClientRect(&rcClient);
    ASSERT_GT(rcClient.Height(), 4);
    CRect rc;
    m_pBar->GetItemRect(2, &rc);
    auto canvas = PrintClientCanvas(m_pBar->m_hWnd);
    // Pane 2 is empty: its middle shows the bar's background.
    EXPECT_EQ(StatusColor(), canvas->Pixel(rc.left + 6, rc.CenterPoint().y));
    // WM_ERASEBKGND leaves the DC alone in the paint manager's mode.
    mfctest::Canvas untouched(rcClient.Width(), rcClient.Height(), RGB(1, 2, 3));
    EXPECT_TRUE(m_pBar->SendMessage(WM_ERASEBKGND, (WPARAM)untouched.Handle()) != 0);
    EXPECT_EQ(RGB(1, 2, 3), untouched.Pixel(5, 5));
}

// The band above the panes (the top border, outside the client area) is
// painted whole, in the bar's colour, after the frame has grown and moved the
// bar down, whether painted on the screen or printed: no row of it keeps
// what was there before.
TEST_F(StatusBarPanes, TheBorderBandAboveThePanesIsPaintedWhole)
{
    CRect rcWindow, rcClient;
    m_pBar->GetWindowRect(&rcWindow);
    m_pBar->GetClientRect(&rcClient);
    m_pBar->ClientToScreen(&rcClient);
    const int cyBand = rcClient.top - rcWindow.top;
    ASSERT_GE(cyBand, 2) << "the top border is outside the client area";
    const COLORREF clrLeftOver = RGB(255, 0, 255);
    CRect rcFrame;
    s_pFrame->GetWindowRect(&rcFrame);
    HDC hDC = ::GetWindowDC(m_pBar->m_hWnd);
    CDC::FromHandle(hDC)->FillSolidRect(0, 0, rcWindow.Width(), rcWindow.Height(), clrLeftOver);
    ::ReleaseDC(m_pBar->m_hWnd, hDC);
    s_pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width(), rcFrame.Height() + 30,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    m_pBar->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpPending();
    controlstest::WindowPixels screen(m_pBar->m_hWnd, true);
    auto printed = controlstest::PrintWindowCanvas(m_pBar->m_hWnd, false, clrLeftOver);
    s_pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width(), rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    const std::string strWhole(rcWindow.Width(), '#');
    for (int y = 0; y < cyBand; ++y) {
        EXPECT_EQ(strWhole, screen.Canvas().Row(y, StatusColor())) << "row " << y << " on the screen";
        EXPECT_EQ(strWhole, printed->Row(y, StatusColor())) << "row " << y << " printed";
    }
}

TEST_F(StatusBarPanes, TheGripperCornerResizesOnlyAResizableFrame)
{
    CRect rcClient;
    m_pBar->GetClientRect(&rcClient);
    m_pBar->ClientToScreen(&rcClient);
    const CPoint ptCorner(rcClient.right - 2, rcClient.bottom - 2);
    const CPoint ptMiddle(rcClient.left + 5, rcClient.top + 3);
    EXPECT_TRUE(m_pBar->IsGripperVisible());
    EXPECT_EQ(HTBOTTOMRIGHT, m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y)));
    EXPECT_EQ(HTCLIENT, m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMiddle.x, ptMiddle.y)));
    // Maximized: the corner is client area.
    s_pFrame->ModifyStyle(0, WS_MAXIMIZE);
    EXPECT_NE(HTBOTTOMRIGHT, m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y)));
    s_pFrame->ModifyStyle(WS_MAXIMIZE, 0);
    // Without a sizing frame: no gripper, and the corner is client area.
    s_pFrame->ModifyStyle(WS_THICKFRAME, 0);
    EXPECT_FALSE(m_pBar->IsGripperVisible());
    EXPECT_EQ(HTCLIENT, m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y)));
    s_pFrame->ModifyStyle(0, WS_THICKFRAME);
}

// A frame that keeps the non-client presses handed to it, with where the
// pointer was for the message being handled then (where a sizing that starts
// now takes its starting point from), and starts no sizing itself.
class CPressRecordingFrame : public CFrameWnd {
public:
    struct SPress {
        WPARAM nHitTest;
        CPoint ptPress;
        CPoint ptMessage;
    };
    std::vector<SPress> m_presses;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg != WM_NCLBUTTONDOWN)
            return CFrameWnd::WindowProc(nMsg, wParam, lParam);
        const DWORD dwPos = ::GetMessagePos();
        m_presses.push_back({wParam, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)),
                             CPoint(GET_X_LPARAM(dwPos), GET_Y_LPARAM(dwPos))});
        return 0;
    }
};

// A press on the grip sizes the frame from where the button went down, even
// when the pointer has moved on before the bar gets the press.
TEST(StatusBarGrip, APressOnTheGripSizesTheFrameFromWhereTheButtonWentDown)
{
    CPressRecordingFrame* pFrame = new CPressRecordingFrame;
    ASSERT_TRUE(pFrame->Create(NULL, L"Grip", WS_OVERLAPPEDWINDOW, CRect(60, 60, 560, 260)));
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CExtStatusControlBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    ASSERT_TRUE(bar.SetIndicators(kPaneIndicators, 2));
    pFrame->RecalcLayout();
    PumpPending();
    CRect rcBar;
    bar.GetWindowRect(&rcBar);
    const CPoint ptGrip(rcBar.right - 3, rcBar.bottom - 3);
    ASSERT_EQ(HTBOTTOMRIGHT, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptGrip.x, ptGrip.y)));
    // The press is queued with the pointer on the grip; the pointer moves on
    // before the bar handles it.
    ASSERT_TRUE(qlmtest::MovePointerTo(ptGrip.x, ptGrip.y));
    bar.PostMessage(WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(ptGrip.x, ptGrip.y));
    ASSERT_TRUE(qlmtest::MovePointerTo(ptGrip.x + 15, ptGrip.y + 10));
    PumpPending();
    std::vector<CPressRecordingFrame::SPress> presses = pFrame->m_presses;
    bar.DestroyWindow();
    pFrame->DestroyWindow();
    PumpPending();
    ASSERT_EQ(1u, presses.size());
    EXPECT_EQ((WPARAM)HTBOTTOMRIGHT, presses[0].nHitTest);
    EXPECT_EQ(ptGrip, presses[0].ptPress);
    EXPECT_EQ(ptGrip, presses[0].ptMessage) << "the sizing would start where the pointer had moved to";
}

TEST_F(StatusBarPanes, ARightClickBuildsTheBarsMenuOfTheFrame)
{
    s_pFrame->m_kinds.clear();
    CRect rc;
    m_pBar->GetWindowRect(&rc);
    m_pBar->SendMessage(WM_CONTEXTMENU, (WPARAM)m_pBar->m_hWnd, MAKELPARAM(rc.left + 4, rc.top + 4));
    PumpPending();
    ASSERT_EQ(1u, s_pFrame->m_kinds.size());
    EXPECT_EQ(CExtControlBar::POPUP_MENU_EVENT_DATA::kindStatusBarContextMenu, s_pFrame->m_kinds[0]);
    // The frame filled nothing: no menu is left open.
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(StatusBarPanes, PaneTipsAreStandardTooltipsOnlyWithShapeZero)
{
    // A point in pane 2, as a client point of the bar.
    CRect rc;
    m_pBar->GetItemRect(2, &rc);
    const CPoint pt = rc.CenterPoint();
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // By default the bar's own tip window is used: no standard tooltip.
    EXPECT_EQ(-1, m_pBar->OnToolHitTest(pt, &ti));
    m_pBar->m_nScreenTipShape = 0;
    if (m_pBar->HitTestPane(pt) != 2)
        GTEST_SKIP() << "another window covers the bar";
    EXPECT_EQ(0, m_pBar->OnToolHitTest(pt, &ti));
    EXPECT_EQ(m_pBar->m_hWnd, ti.hwnd);
    EXPECT_EQ(LPSTR_TEXTCALLBACKW, ti.lpszText);
    CExtStatusControlBar::_ED_ data;
    data.m_strTipText = L"Messages";
    m_pBar->m_mapExtendedData.SetAt(0, data);
    TOOLINFO ti2 = {};
    ti2.cbSize = sizeof(ti2);
    EXPECT_EQ(0, m_pBar->OnToolHitTest(pt, &ti2));
    ASSERT_NE(LPSTR_TEXTCALLBACKW, ti2.lpszText);
    ASSERT_NE(nullptr, ti2.lpszText);
    EXPECT_STREQ(L"Messages", ti2.lpszText);
    EXPECT_EQ(rc.left, ti2.rect.left);
    EXPECT_EQ(rc.right, ti2.rect.right);
    free(ti2.lpszText);
}

TEST_F(StatusBarPanes, PaneControlsSitInsideTheirPanes)
{
    m_pBar->SetPaneWidth(1, 120);
    CWnd* pEdit = new CWnd;
    ASSERT_TRUE(pEdit->CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pBar, kOwnPaneB));
    ASSERT_TRUE(m_pBar->AddPaneControl(pEdit->m_hWnd, kOwnPaneB, true));
    CRect rcPane, rcCtrl;
    m_pBar->GetItemRect(1, &rcPane);
    pEdit->GetWindowRect(&rcCtrl);
    m_pBar->ScreenToClient(&rcCtrl);
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(rcPane.left + cxEdge, rcCtrl.left);
    EXPECT_EQ(rcPane.right - cxEdge, rcCtrl.right);
    EXPECT_EQ(rcPane.top + cxEdge, rcCtrl.top);
    // Disabling the pane disables its control.
    m_pBar->SetPaneInfo(1, kOwnPaneB, SBPS_DISABLED, 120);
    EXPECT_FALSE(pEdit->IsWindowEnabled());
    m_pBar->EnablePaneControl(1, true);
    EXPECT_TRUE(pEdit->IsWindowEnabled());
    // Removing destroys it as flagged; a second removal finds nothing.
    const HWND hEdit = pEdit->m_hWnd;
    EXPECT_TRUE(m_pBar->RemovePaneControl(kOwnPaneB));
    EXPECT_FALSE(::IsWindow(hEdit));
    EXPECT_FALSE(m_pBar->RemovePaneControl(kOwnPaneB));
    EXPECT_FALSE(m_pBar->AddPaneControl(NULL, kOwnPaneB, true));
    delete pEdit;
}

TEST_F(StatusBarPanes, PictureOfSixPanesPromptIndicatorsAndGripper)
{
    m_pBar->SetPaneText(0, L"3 jobs");
    m_pBar->SetPaneWidth(0, 90);
    m_pBar->SetPaneText(1, L"Idle");
    m_pBar->SetPaneWidth(1, 60);
    CRect rcClient;
    m_pBar->GetClientRect(&rcClient);
    const int cx = rcClient.Width(), cy = rcClient.Height();
    mfctest::Canvas picture(cx, cy * 3 + 4, RGB(255, 255, 255));
    BYTE keys[256];
    ::GetKeyboardState(keys);
    const BYTE saved[3] = {keys[VK_CAPITAL], keys[VK_NUMLOCK], keys[VK_SCROLL]};
    const wchar_t* prompts[3] = {L"Ready", L"Copies the selection to the clipboard", L"Ready"};
    for (int row = 0; row < 3; row++) {
        keys[VK_CAPITAL] = keys[VK_NUMLOCK] = keys[VK_SCROLL] = row == 1 ? 0x01 : 0x00;
        ::SetKeyboardState(keys);
        mfctest::RunIdle(s_pFrame);
        s_pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)prompts[row]);
        if (row == 2)
            m_pBar->m_dwStatusFlags |= CExtStatusControlBar::statusPaneSeparators;
        auto canvas = PrintClientCanvas(m_pBar->m_hWnd);
        ::BitBlt(picture.Handle(), 0, row * (cy + 2), cx, cy, canvas->Handle(), 0, 0, SRCCOPY);
    }
    keys[VK_CAPITAL] = saved[0];
    keys[VK_NUMLOCK] = saved[1];
    keys[VK_SCROLL] = saved[2];
    ::SetKeyboardState(keys);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"bars", L"status-bar.png"), picture.Handle(), cx,
                                        cy * 3 + 4, 2));
}

TEST_F(StatusBarPanes, StatusBarsWithPaneControlsLeaveNoHandlesBehind)
{
    // Away from the bar: a hover would make the bar's tip window meanwhile.
    qlmtest::MovePointerTo(1279, 799);
    controlstest::ExpectRoundsLeaveNothingBehind(
        [] {
            CExtStatusControlBar bar;
            ASSERT_TRUE(bar.Create(s_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE811));
            ASSERT_TRUE(bar.SetIndicators(kPaneIndicators, kIndicatorCount));
            bar.SetPaneWidth(0, 80);
            bar.SetPaneWidth(1, 80);
            HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"x", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, bar.m_hWnd,
                                           (HMENU)(UINT_PTR)kOwnPaneA, NULL, NULL);
            HWND hStatic = ::CreateWindowExW(0, L"STATIC", L"y", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, bar.m_hWnd,
                                             (HMENU)(UINT_PTR)kOwnPaneB, NULL, NULL);
            bar.AddPaneControl(hEdit, kOwnPaneA, true);
            bar.AddPaneControl(hStatic, kOwnPaneB, false);
            bar.SetWindowPos(NULL, 0, 0, 500, 22, SWP_NOZORDER | SWP_NOACTIVATE);
            PrintClientCanvas(bar.m_hWnd);
            bar.DestroyWindow();
            PumpPending();
        },
        1, 50);
}

} // namespace
