// Test runs alone: it drags a pane with the real pointer and keyboard.
// The outline of a classic drag as the frame is told of it: drawn while the
// pointer moves, redrawn at once (as a floating outline) when Ctrl goes down
// without a move and back when it goes up, every drawing erased again by the
// end; the status bar shows the docking prompt during the drag and the idle
// message after it.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "ExtControlBarDraggingState.h"
#include "ExtControlBarTrackedArea.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

const UINT kPaneId = 0xE800 + 0x48;
const UINT kPromptDocking = 30057;

// One outline drawing the frame was told of.
struct OutlineCall {
    DWORD dwTime;
    int nKind;
    CRect rc;
    bool bErase;
};

// A frame that records the outline drawings and the status prompts.
class COutlineFrame : public CDockingTestFrame {
public:
    std::vector<OutlineCall> calls;
    std::vector<UINT> prompts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtControlBar::g_nMsgDrawTrackedArea && wParam != 0) {
            auto* pData = reinterpret_cast<CExtControlBar::DRAW_TRACKED_AREA_DATA*>(wParam);
            calls.push_back({::GetTickCount(), pData->m_nKind, CRect(pData->m_rcDraw), pData->IsErasing()});
            return 0;
        }
        if (message == WM_SETMESSAGESTRING)
            prompts.push_back((UINT)wParam);
        return CDockingTestFrame::WindowProc(message, wParam, lParam);
    }
};

void SendKeyFromThread(WORD wVk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof input);
}

class BarDragOutline : public ::testing::Test {
protected:
    void SetUp() override
    {
        pFrame = new COutlineFrame;
        ASSERT_TRUE(pFrame->CreateTopLevel(CRect(100, 80, 740, 560)));
        ASSERT_TRUE(pane.CreatePane(pFrame, kPaneId, L"Tasks"));
        pFrame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
        pFrame->LayoutNow();
        PumpFor(30);
        pane.GetWindowRect(&rcPaneBefore);
        pFrame->calls.clear();
        pFrame->prompts.clear();
    }
    void TearDown() override
    {
        SendKeyFromThread(VK_CONTROL, true);
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(5, 5));
        PumpFor(20);
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    CPoint CaptionPoint()
    {
        CRect rcWnd;
        pane.GetWindowRect(&rcWnd);
        CRect rcCaption = pane.m_rcCaption;
        if (rcCaption.IsRectEmpty())
            rcCaption = CRect(0, 0, rcWnd.Width(), 12);
        return CPoint(rcWnd.left + rcCaption.left + 8, rcWnd.top + rcCaption.CenterPoint().y);
    }
    // The outlines drawn and not erased yet after the calls up to a time
    // (each outline is erased by drawing the same one again).
    std::vector<CRect> ShownAt(DWORD dwTime) const
    {
        std::vector<CRect> shown;
        for (const OutlineCall& call : pFrame->calls) {
            if ((LONG)(call.dwTime - dwTime) > 0)
                break;
            if (!call.bErase) {
                shown.push_back(call.rc);
                continue;
            }
            for (size_t i = 0; i < shown.size(); i++) {
                if (shown[i] == call.rc) {
                    shown.erase(shown.begin() + i);
                    break;
                }
            }
        }
        return shown;
    }

    // The last outlines on screen from a time on, before they were all
    // erased: what a key pressed at that time left drawn, however late a
    // loaded machine handled it.
    std::vector<CRect> LastShownFrom(DWORD dwTime) const
    {
        std::vector<CRect> last = ShownAt(dwTime);
        for (const OutlineCall& call : pFrame->calls) {
            if ((LONG)(call.dwTime - dwTime) <= 0)
                continue;
            std::vector<CRect> shown = ShownAt(call.dwTime);
            if (!shown.empty())
                last = shown;
        }
        return last;
    }

    COutlineFrame* pFrame = NULL;
    CDockingTestPane pane;
    CRect rcPaneBefore;
};

TEST_F(BarDragOutline, OutlineFollowsTheDragCtrlRedrawsItAtOnceAndEscapeErasesIt)
{
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    pFrame->ClientToScreen(&rcClient);
    const CPoint ptFrom = CaptionPoint();
    // The frame's right edge band: a docking outline along the right side.
    const CPoint ptTo(rcClient.right - 4, rcClient.CenterPoint().y);
    SendMouseAt(0, ptFrom);
    PumpFor(30);
    std::atomic<bool> bDone(false);
    std::atomic<DWORD> dwMoved(0), dwCtrlDown(0), dwCtrlUp(0), dwEscape(0);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptFrom);
    std::thread hand([&] {
        ::Sleep(80);
        for (int i = 1; i <= 12; i++) {
            SendMouseAt(0, CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * i / 12, ptFrom.y + (ptTo.y - ptFrom.y) * i / 12));
            ::Sleep(30);
        }
        ::Sleep(200);
        dwMoved = ::GetTickCount();
        SendKeyFromThread(VK_CONTROL, false);
        dwCtrlDown = ::GetTickCount();
        ::Sleep(250);
        SendKeyFromThread(VK_CONTROL, true);
        dwCtrlUp = ::GetTickCount();
        ::Sleep(250);
        SendKeyFromThread(VK_ESCAPE, false);
        SendKeyFromThread(VK_ESCAPE, true);
        dwEscape = ::GetTickCount();
        ::Sleep(100);
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptTo);
        ::Sleep(50);
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 6000);
    hand.join();
    PumpFor(80);

    // The docking prompt was shown while dragging, the idle message after.
    ASSERT_GE(pFrame->prompts.size(), 2u);
    EXPECT_EQ(kPromptDocking, pFrame->prompts.front());
    EXPECT_EQ((UINT)AFX_IDS_IDLEMESSAGE, pFrame->prompts.back());

    // Mid-drag, before Ctrl: one docking outline on screen.
    const std::vector<CRect> atMove = ShownAt(dwMoved);
    ASSERT_EQ(1u, atMove.size());
    // With Ctrl down (no move) a different, floating outline replaces it
    // within a few timer ticks.
    const std::vector<CRect> withCtrl = ShownAt(dwCtrlDown + 200);
    ASSERT_EQ(1u, withCtrl.size());
    EXPECT_NE(atMove[0], withCtrl[0]);
    bool bRedrawnSoon = false;
    for (const OutlineCall& call : pFrame->calls)
        if (!call.bErase && call.rc == withCtrl[0] && (LONG)(call.dwTime - dwCtrlDown) <= 150)
            bRedrawnSoon = true;
    EXPECT_TRUE(bRedrawnSoon);
    // Ctrl up: the docking outline again.
    const std::vector<CRect> afterCtrl = LastShownFrom(dwCtrlUp);
    ASSERT_EQ(1u, afterCtrl.size());
    EXPECT_EQ(atMove[0], afterCtrl[0]);
    // Escape: nothing left drawn, the pane where it was, no drag state.
    EXPECT_TRUE(ShownAt(::GetTickCount()).empty());
    for (const OutlineCall& call : pFrame->calls)
        EXPECT_EQ(2, call.nKind);
    CRect rcPane;
    pane.GetWindowRect(&rcPane);
    EXPECT_EQ(rcPaneBefore, rcPane);
    EXPECT_FALSE(pane.IsFloating());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(nullptr, CExtControlBar::GetDraggedBar());
    EXPECT_TRUE(ExtDraggingShownState().IsEmpty());
}

} // namespace
