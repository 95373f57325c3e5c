// Test runs alone: shows the task settings dialog, presses real keys in its
// pages with the focus on their controls and takes pictures of the screen.
#include "SettingsDialogTestSupport.h"

#include <memory>

#include "PngWriter.h"
#include "WindowTestSupport.h"

using namespace settingstest;

namespace {

// Dispatches what is waiting through the framework's pump, whose
// pre-translation walk is the one a modal dialog's loop runs.
void PumpThroughFramework(DWORD dwMilliseconds = 100)
{
    DWORD dwEnd = ::GetTickCount() + dwMilliseconds;
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            AfxPumpMessage();
        ::Sleep(5);
    } while ((LONG)(::GetTickCount() - dwEnd) < 0);
}

void WritePicture(const std::wstring& name, HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpThroughFramework(60);
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    HDC hScreen = ::GetDC(nullptr);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(nullptr, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"ui", name), canvas.Handle(), rc.Width(), rc.Height()));
}

void PressKey(HWND hFocus, WORD wVk)
{
    ::SetFocus(hFocus);
    PumpThroughFramework(20);
    controlstest::KeyPress(wVk);
    PumpThroughFramework(60);
}

}  // namespace

// One shown dialog for the whole sync-task part: hiding a shown captioned
// window is slow without a window manager.
TEST(SettingsShown, SyncDialogKeysAndPictures)
{
    SSyncTask task;
    task.Name = L"Photos";
    task.LeftPath = L"C:\\Photos";
    task.RightPath = L"E:\\Photos";
    task.TaskKind = TASK_SYNC_CUSTOM;
    task.DeleteType = 1;
    task.TolerateTimeDiff = true;
    task.TimeTolerance = 3725;
    task.Trigger = TRIGGER_SCHEDULED;
    task.Schedule.Add(1, SDurInter(9, 17, 0, 30, 3600));
    task.Schedule.Add(-1, SDurInter(20, 22, 0, 0, 600));
    task.Exceptions.emplace_back(L"*.tmp", false);
    task.Exceptions.emplace_back(L"^Thumbs\\.db$", true);
    task.UseLog = true;
    task.CmdBefore = L"net use P: \\\\nas\\photos";
    OpenedSettings opened(&task, false, true);
    ASSERT_TRUE(opened.bCreated);
    CDlgTaskSettings& dlg = opened.dlg;
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    PumpThroughFramework(100);

    // Enter in the pattern edit closes nothing (it adds).
    dlg.SelectPage(&dlg.m_dlgExceptions);
    PressKey(Item(dlg.m_dlgExceptions, IDC_EXCEPTIONS_PATTERN), VK_RETURN);
    EXPECT_FALSE(opened.Ended());

    struct {
        CTaskSettingsPage* pPage;
        const wchar_t* pszName;
    } pictures[] = {{&dlg.m_dlgActions, L"settings-general.png"},  {&dlg.m_dlgRules, L"settings-rules.png"},
                    {&dlg.m_dlgExceptions, L"settings-exceptions.png"}, {&dlg.m_dlgTimes, L"settings-times.png"},
                    {&dlg.m_dlgComparison, L"settings-advanced.png"}, {&dlg.m_dlgCommands, L"settings-commands.png"},
                    {&dlg.m_dlgLogging, L"settings-logging.png"}};
    for (const auto& picture : pictures) {
        ASSERT_TRUE(dlg.SelectPage(picture.pPage));
        WritePicture(picture.pszName, dlg.m_hWnd);
    }

    // The title label: white text on dark blue.
    CRect rcTitle;
    dlg.m_wndTitle.GetClientRect(&rcTitle);
    EXPECT_EQ(RGB(39, 64, 139), controlstest::ScreenPixel(dlg.m_wndTitle.m_hWnd, rcTitle.right - 2, 2));

    opened.PressOK();
    EXPECT_TRUE(opened.Ended());
    EXPECT_EQ(2u, task.Exceptions.size());
}

TEST(SettingsShown, BackupGeneralPicture)
{
    SBackupTask task;
    task.Name = L"Nightly backup";
    task.Compress = true;
    task.NewFolders = true;
    OpenedSettings opened(&task);
    ASSERT_TRUE(opened.bCreated);
    opened.dlg.ShowWindow(SW_SHOW);
    PumpThroughFramework(100);
    WritePicture(L"settings-general-backup.png", opened.dlg.m_hWnd);
}
