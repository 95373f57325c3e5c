// Test runs alone: it moves the focus into a slid-out pane and types a real key.
// Windows that host OLE controls carry the framework's control-container
// flag, kept in step by the docking code, and a pane's hosted control is
// offered the keys typed into it before they are dispatched: by the pane
// itself, docked or floating, and by the slider while the pane is slid out.
#include <gtest/gtest.h>

#include "AfxOle.h"
#include "DockingTestFrame.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtMiniDockFrameWnd.h"

using namespace dockingtest;

namespace {

const UINT kRelayPaneId = 0xE800 + 0x58;

// A window standing for a hosted control: it has a control site and takes
// F7 as its accelerator.
class CHostedControlWnd : public CWnd {
public:
    COleControlSite m_site;
    int m_nAccelerators = 0;
    int m_nOtherKeys = 0;
    bool Make(CWnd* pParent)
    {
        if (!CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SS_NOTIFY, CRect(0, 0, 40, 40),
                      pParent, 7))
            return false;
        m_pCtrlSite = &m_site;
        return true;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F7) {
            m_nAccelerators++;
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN)
            m_nOtherKeys++;
        return FALSE;
    }
    void PostNcDestroy() override { m_pCtrlSite = NULL; }
};

// A pane whose content (first child) is the hosted control.
class CHostingPane : public CExtControlBar {
public:
    CHostedControlWnd m_wndControl;
    bool CreatePane(CWnd* pParent)
    {
        if (!Create(L"Hosting", pParent, kRelayPaneId,
                    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC))
            return false;
        EnableDocking(CBRS_ALIGN_ANY);
        return m_wndControl.Make(this);
    }
};

bool HasContainerFlag(CWnd* pWnd) { return (pWnd->m_nFlags & WF_OLECTLCONTAINER) != 0; }

class OleControlKeyRelay : public ::testing::Test {
protected:
    void SetUp() override
    {
        pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, pFrame);
        ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(pFrame));
        ASSERT_TRUE(pane.CreatePane(pFrame));
        ASSERT_TRUE(plain.CreatePane(pFrame, kRelayPaneId + 1, L"Plain"));
        pFrame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
        pFrame->DockControlBar(&plain, AFX_IDW_DOCKBAR_RIGHT);
        pFrame->LayoutNow();
    }
    void TearDown() override
    {
        CExtDynAutoHideSlider::g_nAnimationSteps = 5;
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    CExtDynAutoHideSlider* Slider()
    {
        CExtDynAutoHideArea* pLeft = NULL;
        CExtDynAutoHideArea::FindFrameAreas(pFrame, NULL, NULL, &pLeft, NULL);
        return pLeft != NULL ? pLeft->GetSlider() : NULL;
    }

    CDockingTestFrame* pFrame = NULL;
    CHostingPane pane;
    CDockingTestPane plain;
};

TEST_F(OleControlKeyRelay, TheFlagMarksEveryWindowAboveAHostedControlAndFollowsItsSite)
{
    EXPECT_TRUE(CExtControlBar::SyncOleControlContainerFlag(pFrame));
    EXPECT_TRUE(HasContainerFlag(pFrame));
    EXPECT_TRUE(HasContainerFlag(&pane));
    EXPECT_FALSE(HasContainerFlag(&plain));
    // The control itself answers true without being a container.
    EXPECT_TRUE(CExtControlBar::SyncOleControlContainerFlag(&pane.m_wndControl));
    EXPECT_FALSE(HasContainerFlag(&pane.m_wndControl));
    EXPECT_FALSE(CExtControlBar::SyncOleControlContainerFlag(NULL));

    // Floated, the pane's mini frame is brought in step with the frame.
    pane.FloatControlBar(CPoint(300, 300));
    pFrame->LayoutNow();
    CFrameWnd* pMini = pane.GetParentFrame();
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CExtMiniDockFrameWnd, pMini));
    CExtControlBar::SyncOleControlContainerFlag(pFrame);
    EXPECT_TRUE(HasContainerFlag(pMini));

    // Without the site nothing hosts a control any more.
    pane.m_wndControl.m_pCtrlSite = NULL;
    EXPECT_FALSE(CExtControlBar::SyncOleControlContainerFlag(pFrame));
    EXPECT_FALSE(HasContainerFlag(pFrame));
    EXPECT_FALSE(HasContainerFlag(pMini));
    EXPECT_FALSE(HasContainerFlag(&pane));
}

TEST_F(OleControlKeyRelay, ThePaneOffersKeysToTheHostedControlUnderTheFocus)
{
    for (bool bFloating : {false, true}) {
        SCOPED_TRACE(bFloating);
        if (bFloating) {
            pane.FloatControlBar(CPoint(300, 300));
            pFrame->LayoutNow();
            ASSERT_TRUE(pane.IsFloating());
        }
        CExtControlBar::SyncOleControlContainerFlag(pFrame);
        ASSERT_TRUE(HasContainerFlag(&pane));
        pane.m_wndControl.m_nAccelerators = pane.m_wndControl.m_nOtherKeys = 0;
        ::SetForegroundWindow(pane.GetParentFrame()->m_hWnd);
        pane.m_wndControl.SetFocus();
        PumpFor(30);
        ASSERT_EQ(pane.m_wndControl.m_hWnd, ::GetFocus());
        struct Case {
            UINT nMessage;
            WPARAM wKey;
            BOOL bTaken;
            int nAccelerators, nOtherKeys;
        } cases[] = {
            {WM_KEYDOWN, VK_F7, TRUE, 1, 0},   // the control's accelerator
            {WM_KEYDOWN, VK_F8, FALSE, 1, 1},  // offered, not taken
            {WM_MOUSEMOVE, 0, FALSE, 1, 1},    // not a key: not offered
        };
        for (const Case& c : cases) {
            MSG msg = {pane.m_wndControl.m_hWnd, c.nMessage, c.wKey, 1, 0, {}};
            EXPECT_EQ(c.bTaken, pane.PreTranslateMessage(&msg)) << c.wKey;
            EXPECT_EQ(c.nAccelerators, pane.m_wndControl.m_nAccelerators);
            EXPECT_EQ(c.nOtherKeys, pane.m_wndControl.m_nOtherKeys);
        }
        // The focus outside the pane: nothing is offered.
        plain.m_wndEdit.SetFocus();
        MSG msg = {plain.m_wndEdit.m_hWnd, WM_KEYDOWN, VK_F7, 1, 0, {}};
        pane.PreTranslateMessage(&msg);
        EXPECT_EQ(1, pane.m_wndControl.m_nAccelerators);
        // A pane without the flag offers nothing.
        pane.m_wndControl.SetFocus();
        static_cast<CWnd&>(pane).m_nFlags &= ~WF_OLECTLCONTAINER;
        msg = MSG{pane.m_wndControl.m_hWnd, WM_KEYDOWN, VK_F7, 1, 0, {}};
        EXPECT_FALSE(pane.PreTranslateMessage(&msg));
        EXPECT_EQ(1, pane.m_wndControl.m_nAccelerators);
    }
}

TEST_F(OleControlKeyRelay, TheSliderOffersKeysToTheHostedControlUnderTheFocus)
{
    CExtDynAutoHideSlider::g_nAnimationSteps = 0;
    ASSERT_TRUE(pane.SetAutoHideMode(true, false, true, true));
    pFrame->LayoutNow();
    CExtDynAutoHideSlider* pSlider = Slider();
    ASSERT_NE(nullptr, pSlider);
    pSlider->Slide(&pane, true, false);
    ASSERT_TRUE(pSlider->IsShown());
    ASSERT_EQ(pSlider->m_hWnd, ::GetParent(pane.m_wndControl.m_hWnd));
    // The slide-out brought the flag of the slider (now hosting) in step.
    EXPECT_TRUE(HasContainerFlag(pSlider));

    ::SetForegroundWindow(pFrame->m_hWnd);
    pane.m_wndControl.SetFocus();
    PumpFor(30);
    ASSERT_EQ(pane.m_wndControl.m_hWnd, ::GetFocus());
    MSG msg = {pane.m_wndControl.m_hWnd, WM_KEYDOWN, VK_F7, 1, 0, {}};
    EXPECT_TRUE(pSlider->PreTranslateMessage(&msg));
    EXPECT_EQ(1, pane.m_wndControl.m_nAccelerators);
    // A key the control does not take goes on.
    msg.wParam = VK_F8;
    EXPECT_FALSE(pSlider->PreTranslateMessage(&msg));
    EXPECT_EQ(1, pane.m_wndControl.m_nOtherKeys);
    // Not a keyboard message: not offered.
    msg.message = WM_MOUSEMOVE;
    msg.wParam = 0;
    EXPECT_FALSE(pSlider->PreTranslateMessage(&msg));

    // A real key typed into the control: offered once, and taken.
    controlstest::KeyPress(VK_F7);
    PumpUntil([&] { return pane.m_wndControl.m_nAccelerators >= 2; }, 1000);
    PumpFor(30);
    EXPECT_EQ(2, pane.m_wndControl.m_nAccelerators);

    // A slider without the flag offers nothing.
    static_cast<CWnd*>(pSlider)->m_nFlags &= ~WF_OLECTLCONTAINER;
    msg = MSG{pane.m_wndControl.m_hWnd, WM_KEYDOWN, VK_F7, 1, 0, {}};
    pSlider->PreTranslateMessage(&msg);
    EXPECT_EQ(2, pane.m_wndControl.m_nAccelerators);
    pSlider->Slide(&pane, false, false);
}

} // namespace
