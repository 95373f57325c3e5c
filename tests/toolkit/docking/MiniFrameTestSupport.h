// A shown docking frame with a pane docked on the left and a toolbar on top,
// and the floating-frame queries the mini frame tests ask.
#pragma once

#include "DockingTestFrame.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

namespace dockingtest {

const UINT kPaneId = 0xE900 - 0x50;
const UINT kToolBarId = 0xE900 - 0x51;

// SetUp stops at its first failed ASSERT, yet gtest still runs TearDown, so pFrame may be NULL
// there.
class MiniFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        pFrame = NewTopLevelFrame();
        ASSERT_NE(nullptr, pFrame);
        ASSERT_TRUE(pane.CreatePane(pFrame, kPaneId, L"Tasks"));
        ASSERT_TRUE(toolBar.CreateToolBar(pFrame, kToolBarId, 6, L"Standard"));
        pFrame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
        pFrame->DockControlBar(&toolBar, AFX_IDW_DOCKBAR_TOP);
        pFrame->LayoutNow();
        CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
        ASSERT_NE(nullptr, pPM);
        // Replaces the starting 3, 3 and 17 with the current paint manager's sizes, so tests can
        // work out points on a mini frame's border or caption.
        pPM->GetFloatingFrameMetrics(nBorderX, nBorderY, nCaption);
    }
    void TearDown() override
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        // Handles what the destruction queued while the pane and toolbar members still exist; they
        // are destructed after TearDown.
        PumpPending();
    }
    // GetParentFrame finds the nearest frame above the bar: a docked bar reaches the main frame,
    // fails the class check and gives NULL.
    CExtMiniDockFrameWnd* MiniFrameOf(CControlBar& bar)
    {
        CFrameWnd* pParentFrame = bar.GetParentFrame();
        return pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))
                   ? static_cast<CExtMiniDockFrameWnd*>(pParentFrame)
                   : NULL;
    }
    CExtMiniDockFrameWnd* FloatPane(CPoint pt = CPoint(400, 200))
    {
        pane.FloatControlBar(pt);
        PumpFor(30);
        return MiniFrameOf(pane);
    }
    // The point is in screen coordinates, 16 bits each: x = -5 travels as 0xFFFB and stays
    // negative only if read back as signed.
    UINT HitAt(CWnd* pWnd, int x, int y)
    {
        return (UINT)pWnd->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y));
    }
    int CountMiniFrames()
    {
        int n = 0;
        // Each search resumes after the previous match; the thread check leaves out mini frames of
        // other processes. Hidden ones count too.
        for (HWND h = ::FindWindowExW(NULL, NULL, CExtMiniDockFrameWnd::kClassName, NULL); h != NULL;
             h = ::FindWindowExW(NULL, h, CExtMiniDockFrameWnd::kClassName, NULL))
            if (::GetWindowThreadProcessId(h, NULL) == ::GetCurrentThreadId())
                n++;
        return n;
    }

    CDockingTestFrame* pFrame = NULL;
    CDockingTestPane pane;
    CDockingTestToolBar toolBar;
    int nBorderX = 3, nBorderY = 3, nCaption = 17;
};

} // namespace dockingtest
