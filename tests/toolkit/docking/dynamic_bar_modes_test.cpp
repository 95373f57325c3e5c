// Dynamic bars in a tabbed container made for them (taken only while
// dockable, the dynamic caption buttons, the state menu of the selected
// page, auto-hiding the whole group) and as MDI documents (a maximized child
// frame unless an active child is not maximized, and back into the bar).
#include <gtest/gtest.h>

#include <afxpriv.h>
#include <AfxMDI.h>

#include "DynamicBarTestSite.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtDynamicTabbedControlBar.h"

using namespace dockingtest;

namespace {

// Two fixtures move dynamic bars between states with ChangeState, where 1 is dockable, 2 is a
// document and 3 is auto-hidden. In the first, two bars share a tabbed container whose class the
// frame picks by answering a message, and the tests read its buttons, selected page and auto-hide
// state. In the second, an MDI frame is itself the bar site, and the tests follow the content
// window as its parent changes from the bar to a child frame and back. After a state change the
// frame is laid out before results are read.
const UINT kModeIdA = 0xE800 + 0x52;
const UINT kModeIdB = 0xE800 + 0x53;
const UINT kModeIdC = 0xE800 + 0x54;

// A site frame that makes tabbed containers for dynamic bars.
class CTabbedSiteFrame : public CDynamicSiteTestFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The sender passes the address of a pointer in wParam, and the container is handed back
        // through it. Returning at once keeps the base class from handling the same request.
        if (message == CExtControlBar::g_nMsgCreateTabbedBar && wParam != 0) {
            *(CExtDynTabControlBar**)wParam = new CExtDynamicTabbedControlBar;
            return 0;
        }
        return CDynamicSiteTestFrame::WindowProc(message, wParam, lParam);
    }
};

class DynamicTabbed : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The step count is static and so shared between sliders, which is why TearDown sets it to
        // 5 again for whatever runs next.
        CExtDynAutoHideSlider::g_nAnimationSteps = 0;
        pFrame = new CTabbedSiteFrame;
        ASSERT_TRUE(pFrame->CreateSite());
        ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(pFrame));
        pA = pFrame->CreateDynamicBar(kModeIdA, L"Alpha");
        pB = pFrame->CreateDynamicBar(kModeIdB, L"Beta");
        ASSERT_NE(nullptr, pA);
        ASSERT_NE(nullptr, pB);
        pFrame->LayoutNow();
        // The test does not create the container itself. Docking pB onto pA makes one through the
        // frame's WindowProc, and the downcast below gives null if it is of another class.
        ASSERT_TRUE(pA->DockAsTab(pB, -1, NULL, true));
        pFrame->LayoutNow();
        pTabs = DYNAMIC_DOWNCAST(CExtDynamicTabbedControlBar, pA->GetTabbedContainer());
        ASSERT_NE(nullptr, pTabs);
    }
    void TearDown() override
    {
        CExtDynAutoHideSlider::g_nAnimationSteps = 5;
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }

    CTabbedSiteFrame* pFrame = NULL;
    CExtDynamicControlBar* pA = NULL;
    CExtDynamicControlBar* pB = NULL;
    CExtDynamicTabbedControlBar* pTabs = NULL;
};

TEST_F(DynamicTabbed, TheContainerTakesOnlyDockableDynamicBarsAndAnyOtherBar)
{
    EXPECT_EQ(pTabs, pB->GetTabbedContainer());
    CExtDynamicControlBar* pC = pFrame->CreateDynamicBar(kModeIdC, L"Gamma", AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_NE(nullptr, pC);
    pFrame->LayoutNow();
    EXPECT_TRUE(pTabs->CanTabWith(pC));
    EXPECT_TRUE(pTabs->CanDockBeside(pC));
    // The state is written straight into the field instead of through ChangeState, so the bar
    // stays where it is docked and only the container's answer can change.
    pC->m_nState = CExtDynamicControlBar::stateFloating;
    EXPECT_FALSE(pTabs->CanTabWith(pC));
    EXPECT_FALSE(pTabs->CanDockBeside(pC));
    pC->m_nState = CExtDynamicControlBar::stateAutoHidden;
    EXPECT_FALSE(pTabs->CanTabWith(pC));
    pC->m_nState = CExtDynamicControlBar::stateDockable;
    CDockingTestPane plain;
    // A plain pane is not a dynamic bar and has no such state, so the container accepts it for
    // tabbing and for docking beside.
    ASSERT_TRUE(plain.CreatePane(pFrame, kModeIdC + 1, L"Plain"));
    EXPECT_TRUE(pTabs->CanTabWith(&plain));
    EXPECT_TRUE(pTabs->CanDockBeside(&plain));
    // The pane is a local object, so the frame and its child windows are destroyed while it still
    // exists. Clearing pFrame then keeps TearDown from touching the destroyed frame.
    pFrame->DestroyWindow();
    pFrame = NULL;
    PumpPending();
}

TEST_F(DynamicTabbed, TheCaptionCarriesTheDynamicButtonsAndTheMenuOfTheSelectedPage)
{
    // The count is asserted before indexing. The order is fixed as close, auto-hide, menu, and the
    // checks below rely on the menu button being at index 2.
    ASSERT_EQ(3, pTabs->NcButtonsGetCount());
    EXPECT_TRUE(pTabs->NcButtonsGetAt(0)->IsKindOf(RUNTIME_CLASS(CExtDynamicBarNcAreaButtonClose)));
    EXPECT_TRUE(pTabs->NcButtonsGetAt(1)->IsKindOf(RUNTIME_CLASS(CExtDynamicBarNcAreaButtonAutoHide)));
    EXPECT_TRUE(pTabs->NcButtonsGetAt(2)->IsKindOf(RUNTIME_CLASS(CExtDynamicBarNcAreaButtonMenu)));
    // The state-menu button shows while the selected page is a dynamic bar.
    EXPECT_EQ(pA, pTabs->GetSelectedBar());
    EXPECT_TRUE(pTabs->NcButtonsGetAt(2)->OnQueryVisibility());
    CDockingTestPane plain;
    ASSERT_TRUE(plain.CreatePane(pFrame, kModeIdC + 1, L"Plain"));
    plain.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(pTabs->DockAsTab(&plain, -1, NULL, true));
    pFrame->LayoutNow();
    // Position -1 appended the pane, so the pages are Alpha at 0, Beta at 1 and Plain at 2.
    pTabs->SelectVisibleTab(2);
    ASSERT_EQ(&plain, pTabs->GetSelectedBar());
    // The button's visibility follows the selection: it is hidden for the plain page and comes
    // back when Beta is selected.
    EXPECT_FALSE(pTabs->NcButtonsGetAt(2)->OnQueryVisibility());
    pTabs->SelectVisibleTab(1);
    EXPECT_EQ(pB, pTabs->GetSelectedBar());
    EXPECT_TRUE(pTabs->NcButtonsGetAt(2)->OnQueryVisibility());
    pFrame->DestroyWindow();
    pFrame = NULL;
    PumpPending();
}

TEST_F(DynamicTabbed, AutoHidingAPageTakesEveryPageToStateThreeAndDockableBringsThemBack)
{
    // Only pA is asked to change, yet pB must follow, because the container is pinned away as one
    // group.
    ASSERT_TRUE(pA->ChangeState(3, true));
    pFrame->LayoutNow();
    EXPECT_TRUE(pTabs->IsAutoHideMode());
    EXPECT_EQ(3, pA->GetState());
    EXPECT_EQ(3, pB->GetState());
    CExtDynAutoHideArea* pArea = CExtDynAutoHideArea::FindAreaOfBar(pA);
    ASSERT_NE(nullptr, pArea);
    // Both pages are found in the same area, which holds one item for each, two in all.
    EXPECT_EQ(pArea, CExtDynAutoHideArea::FindAreaOfBar(pB));
    EXPECT_EQ(2, pArea->GetItemCount());
    // The group is pinned away without sliding.
    EXPECT_FALSE(pArea->GetSlider()->IsShown());

    // The way back is asked of the other page, so either member of the group can bring both back.
    // The area itself remains and its item count drops from 2 to 0.
    ASSERT_TRUE(pB->ChangeState(1, true));
    pFrame->LayoutNow();
    EXPECT_FALSE(pTabs->IsAutoHideMode());
    EXPECT_FALSE(pA->IsAutoHideMode());
    EXPECT_FALSE(pB->IsAutoHideMode());
    EXPECT_EQ(1, pA->GetState());
    EXPECT_EQ(1, pB->GetState());
    EXPECT_EQ(0, pArea->GetItemCount());
}

// ---- MDI documents ----

class CMdiSiteFrame : public CMDIFrameWnd, public CExtDynamicBarSite {
public:
    // OnQueryDocumentMode copies this into the site at each query, so a test can change it after
    // the frame exists and before the state change.
    int m_nMode = modeMdi1;

    bool CreateSite()
    {
        // Create already sends messages through WindowProc, which hands out this object as the
        // site, so its frame pointer is set beforehand.
        m_pFrame = this;
        if (!Create(NULL, L"MDI Site", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(100, 80, 740, 560)))
            return false;
        if (!CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true))
            return false;
        // SW_SHOWNA shows the frame without activating it. It has to be visible, since
        // IsWindowVisible on a bar also depends on its parents.
        ShowWindow(SW_SHOWNA);
        UpdateWindow();
        return true;
    }
    int OnQueryDocumentMode() override
    {
        m_nDocumentMode = m_nMode;
        // The two names differ only in case: the left one belongs to the site, the right one is
        // the MFC frame's handle of its MDI client window.
        m_hWndMdiClient = m_hWndMDIClient;
        return m_nDocumentMode;
    }
    CMDIChildWnd* OnDynamicBarCreateDocumentFrame(CExtDynamicControlBar* pBar) override
    {
        return new CExtDynamicMDIChildWnd(pBar);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The site is the second base class, so the assignment converts this to that base's
        // address, which is what the receiver of the pointer needs.
        if (message == CExtDynamicBarSite::g_nMsgFindDynamicBarSite && wParam != 0) {
            *(CExtDynamicBarSite**)wParam = this;
            return 0;
        }
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
    CExtDynamicControlBar* CreateDynamicBar(UINT nID, LPCTSTR lpszText)
    {
        CExtDynamicControlBar* pBar = new CExtDynamicControlBar;
        // A bar whose window cannot be created is deleted here and reported as null, which SetUp
        // turns into a failure.
        if (!pBar->Create(lpszText, this, nID)) {
            delete pBar;
            return NULL;
        }
        CSelfDeletingEdit* pEdit = new CSelfDeletingEdit;
        pEdit->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), pBar, 1);
        // MFC requires docking to be enabled on the bar, as CreateSite did on the frame, before
        // DockControlBar is called.
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
        AddBar(pBar);
        pBar->OnDynamicNotify(false, 0);
        return pBar;
    }
    void LayoutNow()
    {
        RecalcLayout();
        PumpPending();
    }
};

class DynamicMdi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // There is no matching delete because an MFC frame window deletes itself when its window
        // is destroyed.
        pFrame = new CMdiSiteFrame;
        ASSERT_TRUE(pFrame->CreateSite());
        pBar = pFrame->CreateDynamicBar(kModeIdA, L"Alpha");
        ASSERT_NE(nullptr, pBar);
        pFrame->LayoutNow();
    }
    void TearDown() override
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    // The handle is read anew on each call. Its parent window tells whether the content is in the
    // bar or in a child frame.
    HWND Content() const { return pBar->m_hWndHelper; }

    CMdiSiteFrame* pFrame = NULL;
    CExtDynamicControlBar* pBar = NULL;
};

TEST_F(DynamicMdi, ADocumentBecomesAMaximizedChildFrameAndComesBack)
{
    ASSERT_NE(nullptr, Content());
    ASSERT_TRUE(pBar->ChangeState(2, true));
    pFrame->LayoutNow();
    // FromHandlePermanent returns only an existing MFC object and makes no temporary wrapper, so
    // the downcast tests the real class of the parent.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(Content()));
    ASSERT_NE(nullptr, pParent);
    CExtDynamicMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CExtDynamicMDIChildWnd, pParent);
    ASSERT_NE(nullptr, pChild);
    // MDI children are parented to the client window, not to the frame itself.
    EXPECT_EQ(pFrame->m_hWndMDIClient, ::GetParent(pChild->m_hWnd));
    // Starting from FALSE means that a TRUE below can only have come from MDIGetActive.
    BOOL bMaximized = FALSE;
    EXPECT_EQ(pChild, pFrame->MDIGetActive(&bMaximized));
    EXPECT_TRUE(bMaximized);
    EXPECT_TRUE(pFrame->IsOnDocumentList(pBar));
    EXPECT_EQ(2, pBar->GetState());
    // While the content is in the child frame, the emptied bar is hidden, and it must show again
    // after the return to state 1.
    EXPECT_FALSE(pBar->IsWindowVisible());
    wchar_t szText[64] = {};
    ::GetWindowTextW(pChild->m_hWnd, szText, 64);
    EXPECT_STREQ(L"Alpha", szText);

    // Dockable again: the child frame goes, the content returns to the bar.
    const HWND hWndChild = pChild->m_hWnd;
    // The child's handle was saved above because pChild must not be used once its window is gone.
    ASSERT_TRUE(pBar->ChangeState(1, true));
    pFrame->LayoutNow();
    EXPECT_FALSE(::IsWindow(hWndChild));
    ASSERT_TRUE(::IsWindow(Content()));
    EXPECT_EQ(pBar->m_hWnd, ::GetParent(Content()));
    EXPECT_FALSE(pFrame->IsOnDocumentList(pBar));
    EXPECT_EQ(1, pBar->GetState());
    EXPECT_TRUE(pBar->IsWindowVisible());
}

TEST_F(DynamicMdi, BesideAnActiveChildThatIsNotMaximizedTheNewChildIsNotMaximizedEither)
{
    CMDIChildWnd* pOther = new CMDIChildWnd;
    // The style has no WS_MAXIMIZE, so this child opens at normal size and becomes the active one
    // the new child is compared with.
    ASSERT_TRUE(pOther->Create(NULL, L"Other", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CMDIChildWnd::rectDefault, pFrame));
    PumpPending();
    // The flag starts as TRUE here, so the FALSE asserted below must have been written by the
    // call.
    BOOL bMaximized = TRUE;
    ASSERT_EQ(pOther, pFrame->MDIGetActive(&bMaximized));
    ASSERT_FALSE(bMaximized);
    ASSERT_TRUE(pBar->ChangeState(2, true));
    pFrame->LayoutNow();
    CExtDynamicMDIChildWnd* pChild =
        DYNAMIC_DOWNCAST(CExtDynamicMDIChildWnd, CWnd::FromHandlePermanent(::GetParent(Content())));
    ASSERT_NE(nullptr, pChild);
    EXPECT_EQ(pChild, pFrame->MDIGetActive(&bMaximized));
    EXPECT_FALSE(bMaximized);
    // The child's own style bits confirm the frame's answer independently.
    EXPECT_EQ(0u, pChild->GetStyle() & WS_MAXIMIZE);
}

TEST_F(DynamicMdi, ModeTwoAlsoMakesChildFrames)
{
    pFrame->m_nMode = CExtDynamicBarSite::modeMdi2;
    ASSERT_TRUE(pBar->ChangeState(2, true));
    pFrame->LayoutNow();
    // The downcast gives null if the content was moved to a parent of another class.
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CExtDynamicMDIChildWnd, CWnd::FromHandlePermanent(::GetParent(Content()))));
    ASSERT_TRUE(pBar->ChangeState(1, true));
    pFrame->LayoutNow();
    EXPECT_EQ(pBar->m_hWnd, ::GetParent(Content()));
}

} // namespace
