// A bar's caption flash shows on the tab that stands for it: an auto-hide
// area's item and a tabbed container's page item are painted in the flash
// background colour during the highlighted phase only, and each flash tick
// asks the strip to repaint.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "DockingTestFrame.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtDynTabControlBar.h"

using namespace dockingtest;

namespace {

const UINT kFlashTasksId = 0xE800 + 0x50;
const UINT kFlashLogId = 0xE800 + 0x51;
const COLORREF kFlashBk = RGB(255, 0, 255);
const COLORREF kFlashText = RGB(0, 255, 0);

CExtDynAutoHideArea* LeftArea(CFrameWnd* pFrame)
{
    CExtDynAutoHideArea* pLeft = NULL;
    CExtDynAutoHideArea::FindFrameAreas(pFrame, NULL, NULL, &pLeft, NULL);
    return pLeft;
}

// How many pixels of the flash background the strip paints inside the item.
int FlashPixelsInItem(CExtTabWnd* pStrip, int nIndex)
{
    CRect rcClient;
    pStrip->GetClientRect(&rcClient);
    mfctest::Canvas canvas(rcClient.Width(), rcClient.Height(), RGB(1, 2, 3));
    pStrip->DoPaint(&canvas.DC(), rcClient);
    const CRect rcItem = pStrip->GetItemClientRect(nIndex) & rcClient;
    int n = 0;
    for (int y = rcItem.top; y < rcItem.bottom; y++)
        for (int x = rcItem.left; x < rcItem.right; x++)
            n += canvas.Pixel(x, y) == kFlashBk;
    return n;
}

// True when the window has something to repaint; validates it.
bool TakeUpdate(CWnd* pWnd)
{
    CRect rc;
    const bool bDirty = ::GetUpdateRect(pWnd->m_hWnd, &rc, FALSE) != FALSE;
    pWnd->ValidateRect(NULL);
    return bDirty;
}

// Counts WM_NCPAINT on the window it was put in front of.
int g_nSliderNcPaints = 0;
WNDPROC g_pfnSliderProc = NULL;
LRESULT CALLBACK CountingNcPaints(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_NCPAINT)
        g_nSliderNcPaints++;
    return ::CallWindowProcW(g_pfnSliderProc, hWnd, nMsg, wParam, lParam);
}

class CaptionFlashTabs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, s_pFrame);
        ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(s_pFrame));
    }
    static void TearDownTestSuite()
    {
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->GetSafeHwnd()))
            s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        PumpPending();
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, s_pFrame);
        ASSERT_TRUE(tasks.CreatePane(s_pFrame, kFlashTasksId, L"Tasks"));
        ASSERT_TRUE(log.CreatePane(s_pFrame, kFlashLogId, L"Log"));
        s_pFrame->DockControlBar(&tasks, AFX_IDW_DOCKBAR_LEFT);
        s_pFrame->DockControlBar(&log, AFX_IDW_DOCKBAR_LEFT);
        s_pFrame->LayoutNow();
    }
    void TearDown() override
    {
        for (CExtControlBar* pBar : {(CExtControlBar*)&tasks, (CExtControlBar*)&log})
            if (pBar->GetSafeHwnd() != NULL)
                pBar->DestroyWindow();
        CExtDockBar::RemoveEmptyRings(s_pFrame);
        s_pFrame->LayoutNow();
        PumpPending();
    }

    static CDockingTestFrame* s_pFrame;
    CDockingTestPane tasks;
    CDockingTestPane log;
};

CDockingTestFrame* CaptionFlashTabs::s_pFrame = NULL;

TEST_F(CaptionFlashTabs, AnAutoHiddenBarsItemTakesTheFlashColoursInTheHighlightedPhaseOnly)
{
    ASSERT_TRUE(tasks.SetAutoHideMode(true, false, true, true));
    ASSERT_TRUE(log.SetAutoHideMode(true, false, true, true));
    s_pFrame->LayoutNow();
    CExtDynAutoHideArea* pArea = LeftArea(s_pFrame);
    ASSERT_NE(nullptr, pArea);
    ASSERT_EQ(2, pArea->GetItemCount());
    const int nTasks = 0;
    ASSERT_EQ(&tasks, reinterpret_cast<CExtControlBar*>(pArea->GetItem(nTasks)->GetData()));
    pArea->UpdateWindow();
    EXPECT_EQ(0, FlashPixelsInItem(pArea, nTasks));

    // A long period: the test drives the ticks itself.
    ASSERT_TRUE(tasks.FlashCaption(2, 60000, kFlashText, kFlashBk));
    pArea->ValidateRect(NULL);
    tasks.OnDelayedTimer();
    EXPECT_TRUE(TakeUpdate(pArea));
    const int nItemPixels = pArea->GetItemClientRect(nTasks).Width() * pArea->GetItemClientRect(nTasks).Height();
    EXPECT_GT(FlashPixelsInItem(pArea, nTasks), nItemPixels / 3);
    // The other item keeps its look.
    EXPECT_EQ(0, FlashPixelsInItem(pArea, 1));

    tasks.OnDelayedTimer();
    EXPECT_TRUE(TakeUpdate(pArea));
    EXPECT_EQ(0, FlashPixelsInItem(pArea, nTasks));
    tasks.FlashCaption(0, 0);
}

TEST_F(CaptionFlashTabs, TheSliderRepaintsItsCaptionWhileItShowsTheFlashingBar)
{
    CExtDynAutoHideSlider::g_nAnimationSteps = 0;
    ASSERT_TRUE(tasks.SetAutoHideMode(true, false, true, true));
    s_pFrame->LayoutNow();
    CExtDynAutoHideArea* pArea = LeftArea(s_pFrame);
    ASSERT_NE(nullptr, pArea);
    CExtDynAutoHideSlider* pSlider = pArea->GetSlider();
    pSlider->Slide(&tasks, true, false);
    CExtDynAutoHideSlider::g_nAnimationSteps = 5;
    ASSERT_TRUE(pSlider->IsShown());
    ASSERT_TRUE(tasks.FlashCaption(1, 60000, kFlashText, kFlashBk));
    // The slider's caption, painted on WM_NCPAINT, shows the flash on the
    // screen; here: each tick reaches the slider while it shows the bar.
    g_nSliderNcPaints = 0;
    g_pfnSliderProc = (WNDPROC)::SetWindowLongPtrW(pSlider->m_hWnd, GWLP_WNDPROC, (LONG_PTR)CountingNcPaints);
    tasks.OnDelayedTimer();
    EXPECT_EQ(1, g_nSliderNcPaints);
    tasks.OnDelayedTimer();
    EXPECT_EQ(2, g_nSliderNcPaints);
    ::SetWindowLongPtrW(pSlider->m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_pfnSliderProc);
    pSlider->Slide(&tasks, false, false);
}

TEST_F(CaptionFlashTabs, APagesTabTakesTheFlashColoursAndTheStripRepaintsAtEachTick)
{
    // Log becomes a page beside Tasks.
    ASSERT_TRUE(tasks.DockAsTab(&log, -1, NULL, true));
    s_pFrame->LayoutNow();
    CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, tasks.GetTabbedContainer());
    ASSERT_NE(nullptr, pTabs);
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    ASSERT_NE(nullptr, pStrip);
    pStrip->InvalidateLayout(true);
    pStrip->UpdateWindow();
    const int nLog = pStrip->FindBarItem(&log);
    ASSERT_GE(nLog, 0);
    EXPECT_EQ(0, FlashPixelsInItem(pStrip, nLog));

    ASSERT_TRUE(log.FlashCaption(1, 60000, kFlashText, kFlashBk));
    pStrip->ValidateRect(NULL);
    log.OnDelayedTimer();
    EXPECT_TRUE(TakeUpdate(pStrip));
    EXPECT_GT(FlashPixelsInItem(pStrip, nLog), 20);
    EXPECT_EQ(0, FlashPixelsInItem(pStrip, 1 - nLog));
    log.OnDelayedTimer();
    EXPECT_TRUE(TakeUpdate(pStrip));
    EXPECT_EQ(0, FlashPixelsInItem(pStrip, nLog));
}

} // namespace
