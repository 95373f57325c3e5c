// Test runs alone: it types Ctrl+C with SendInput and reads the clipboard.
// An edit hosted in the program's toolbar gets the editing keys before the
// frame's accelerators can turn them into commands.
#include <afxwin.h>
#include <afxpriv.h>
#include <gtest/gtest.h>

#include "MyToolBar.h"
#include "controls/WindowTestSupport.h"
#include "docking/DockingTestFrame.h"

#include <string>

namespace {

const UINT kEditId = 0x8123;

// A frame whose accelerator turns Ctrl+C into ID_EDIT_COPY.
class CCopyFrame : public dockingtest::CDockingTestFrame {
public:
    int m_nCopyCommands = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == ID_EDIT_COPY) {
            m_nCopyCommands++;
            return TRUE;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

// Pumps as the application's loop does: each message walks the
// PreTranslateMessage chain from its window up to the frame first.
void PumpThroughFrame(HWND hFrame, DWORD dwMilliseconds)
{
    const DWORD dwEnd = ::GetTickCount() + dwMilliseconds;
    while ((LONG)(::GetTickCount() - dwEnd) < 0) {
        MSG msg;
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(hFrame, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    }
}

std::wstring ClipboardText()
{
    std::wstring str;
    if (!::OpenClipboard(NULL))
        return str;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* psz = static_cast<const wchar_t*>(::GlobalLock(hData))) {
            str = psz;
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    return str;
}

void TypeCtrlC()
{
    mfctest::SendKey(VK_CONTROL, false);
    mfctest::SendKey('C', false);
    mfctest::SendKey('C', true);
    mfctest::SendKey(VK_CONTROL, true);
}

TEST(ToolbarEditKeys, CtrlCCopiesInTheHostedEditAndNeverReachesTheFrame)
{
    CCopyFrame* pFrame = new CCopyFrame;
    ASSERT_TRUE(pFrame->CreateTopLevel());
    ACCEL accel = {FCONTROL | FVIRTKEY, 'C', ID_EDIT_COPY};
    pFrame->m_hAccelTable = ::CreateAcceleratorTableW(&accel, 1);
    CMyToolBar bar;
    ASSERT_TRUE(bar.Create(NULL, pFrame, AFX_IDW_TOOLBAR,
                           WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC | CBRS_GRIPPER));
    ASSERT_TRUE(bar.InsertButton(-1, kEditId));
    CEdit* pEdit = new CEdit;
    ASSERT_TRUE(pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 120, 20), &bar, kEditId));
    ASSERT_TRUE(bar.SetButtonCtrl(0, pEdit));
    pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    pFrame->RecalcLayout();
    pFrame->SetForegroundWindow();
    PumpThroughFrame(pFrame->GetSafeHwnd(), 50);

    // The frame's own accelerator works: Ctrl+C with the focus on the frame.
    pFrame->SetFocus();
    TypeCtrlC();
    PumpThroughFrame(pFrame->GetSafeHwnd(), 200);
    EXPECT_EQ(1, pFrame->m_nCopyCommands);

    if (::OpenClipboard(NULL)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    pEdit->SetWindowText(L"hosted text");
    pEdit->SetFocus();
    pEdit->SetSel(0, -1);
    TypeCtrlC();
    PumpThroughFrame(pFrame->GetSafeHwnd(), 300);
    EXPECT_EQ(L"hosted text", ClipboardText());
    EXPECT_EQ(1, pFrame->m_nCopyCommands) << "the frame's copy command was not run";

    bar.DestroyWindow();
    pFrame->DestroyWindow();
}

}  // namespace
