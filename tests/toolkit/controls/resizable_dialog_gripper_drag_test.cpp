// Test runs alone: it drags the size gripper with the real pointer.
// Dragging a resizable dialog's size gripper sizes the dialog from that
// corner. The sizing loop runs on the test thread, so a helper thread moves
// and lets go; a watchdog ends a loop that does not finish and fails the test
// instead of hanging.
#include <gtest/gtest.h>

#include "ResizableDialogTestSupport.h"
#include "WindowTestSupport.h"

#include <atomic>
#include <thread>

using namespace resdlgtest;
using namespace controlstest;

namespace {

// Lets a blocked sizing loop go after a while: Escape and the button up.
class Watchdog {
public:
    explicit Watchdog(DWORD dwTimeout)
        : m_thread([this, dwTimeout] {
              const DWORD dwStart = ::GetTickCount();
              while (!m_bDone && ::GetTickCount() - dwStart < dwTimeout)
                  ::Sleep(20);
              if (m_bDone)
                  return;
              m_bFired = true;
              mfctest::SendKey(VK_ESCAPE, false);
              mfctest::SendKey(VK_ESCAPE, true);
              POINT pt;
              ::GetCursorPos(&pt);
              SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
          })
    {
    }
    ~Watchdog() { Stop(); }
    void Stop()
    {
        m_bDone = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Fired() const { return m_bFired; }

private:
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bFired{false};
    std::thread m_thread;
};

// Drags from a point by an offset: the hand moves and lets go on a helper
// thread while this thread handles the press (and any loop it starts).
bool DragBy(POINT ptFrom, int dx, int dy)
{
    MoveTo(ptFrom);
    PumpFor(50);
    const CPoint ptTo(ptFrom.x + dx, ptFrom.y + dy);
    Watchdog watchdog(8000);
    std::thread hand = DragOnThread(ptFrom, ptTo, 8, 40, nullptr, 200);
    LeftDown(ptFrom);
    PumpFor(300);
    hand.join();
    PumpFor(200);
    watchdog.Stop();
    return !watchdog.Fired();
}

} // namespace

TEST(ResizableDialogGripperDrag, DraggingTheGripperSizesTheDialogFromItsCorner)
{
    auto pDlg = MakeDialog(kSizingStyle, 200, 120);
    ASSERT_TRUE(pDlg);
    pDlg->SetWindowPos(&CWnd::wndTopMost, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    PumpFor(100);
    UpdateNow(pDlg->m_hWnd);
    CRect rcBefore;
    pDlg->GetWindowRect(&rcBefore);
    const HWND hGripper = GripperOf(pDlg->m_hWnd);
    ASSERT_TRUE(::IsWindowVisible(hGripper));
    CRect rcGripperBefore;
    ::GetWindowRect(hGripper, &rcGripperBefore);

    const CPoint ptGrip = ScreenPoint(hGripper, 12, 12);
    EXPECT_EQ(hGripper, ::WindowFromPoint(ptGrip));
    ASSERT_TRUE(DragBy(ptGrip, 60, 40)) << "the sizing loop did not end";

    CRect rcAfter;
    pDlg->GetWindowRect(&rcAfter);
    EXPECT_EQ(rcBefore.TopLeft(), rcAfter.TopLeft());
    EXPECT_EQ(rcBefore.Width() + 60, rcAfter.Width());
    EXPECT_EQ(rcBefore.Height() + 40, rcAfter.Height());
    // The gripper went along with the corner and kept its size.
    CRect rcGripperAfter;
    ::GetWindowRect(hGripper, &rcGripperAfter);
    EXPECT_EQ(rcGripperBefore.Size(), rcGripperAfter.Size());
    EXPECT_EQ(rcGripperBefore.BottomRight() + CSize(60, 40), rcGripperAfter.BottomRight());
    EXPECT_EQ(nullptr, ::GetCapture());
    pDlg->DestroyWindow();
}
