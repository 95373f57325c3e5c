// Test runs alone: clicks the toolbar's Skip button with the pointer.
// A click on the progress toolbar's Skip button reaches the task tab as one
// WM_TAB_CANCEL; a click on a label does nothing.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "ExtCmdManager.h"
#include "FrameTreeCtrl.h"
#include "TreeDialogIds.h"
#include "TreeDialogTestSupport.h"

namespace {

using controlstest::PumpFor;
using controlstest::PumpUntil;
using treetest::CHostWindow;
using treetest::COwnerRecorder;

const wchar_t kClicksProfile[] = L"ResultsPaneClicks";

// The pane reports to the recorder through m_pOwnerWnd, so the test can count WM_TAB_CANCEL
// without a real task tab.
TEST(ResultsPaneClick, TheSkipButtonAsksTheTabToSkipTheFile)
{
    CHostWindow host(1100, 320, L"Results pane");
    COwnerRecorder owner;
    ::SetForegroundWindow(host.GetSafeHwnd());
    // The profile has to be added before FindProfile can hand it to the pane.
    g_CmdManager->AddProfile(kClicksProfile, host.GetSafeHwnd());
    CFrameTreeCtrl* pPane = new CFrameTreeCtrl;
    pPane->m_pProfile = g_CmdManager->FindProfile(kClicksProfile);
    pPane->m_pOwnerWnd = &owner;
    ASSERT_TRUE(pPane->CreatePane(&host, CRect(0, 0, 1100, 320), 1200));
    pPane->ResetProgress(true, true);
    pPane->ResetProgress(true, false);
    pPane->ShowProgress(CFrameTreeCtrl::kStepCopying, L"C:\\data\\big.bin");
    PumpFor(300);

    CMyToolBar& bar = pPane->m_wndToolBar;
    // The label goes first: with the count still 0 after it, the message counted later can only
    // come from Skip. Button rectangles are relative to the toolbar, hence its handle in
    // ScreenPoint.
    const CRect rcLabel = bar.GetButtonRect(bar.CommandToIndex(ID_PROGRESS_FILE));
    controlstest::Click(controlstest::ScreenPoint(bar.GetSafeHwnd(), rcLabel.CenterPoint().x, rcLabel.CenterPoint().y));
    PumpFor(200);
    EXPECT_EQ(0u, owner.Count(WM_TAB_CANCEL));

    const CRect rcSkip = bar.GetButtonRect(bar.CommandToIndex(ID_PROGRESS_SKIP));
    // The centre of an empty rectangle would send the click to some other spot.
    ASSERT_FALSE(rcSkip.IsRectEmpty());
    controlstest::Click(controlstest::ScreenPoint(bar.GetSafeHwnd(), rcSkip.CenterPoint().x, rcSkip.CenterPoint().y));
    EXPECT_TRUE(PumpUntil([&] { return owner.Count(WM_TAB_CANCEL) > 0; }, 2000));
    // The wait above ends at the first message; pumping on lets a second one show up and break the
    // count of 1.
    PumpFor(200);
    EXPECT_EQ(1u, owner.Count(WM_TAB_CANCEL));

    // The pane points to the profile and the owner, so it goes before both.
    pPane->DestroyWindow();
    g_CmdManager->RemoveProfile(kClicksProfile);
}

}  // namespace
