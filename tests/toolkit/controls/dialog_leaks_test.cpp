// Test program of its own: it gives its program Wine's per-program setting, keyed by the program's file name.
// Test runs alone: its dialogs and message boxes are shown and take the activation.
// 200 rounds of shown and closed resizable dialogs and message boxes leave
// the GDI and USER counts and the paint-manager bridges where a warm-up round
// left them.
//
// Under Wine with Xvfb and no window manager, hiding a top-level window that
// Wine's X11 driver treats as managed (captioned or activated) waits two
// seconds for a window manager that never answers. Each test therefore runs
// its body in a child process of this program for which the driver's
// per-program setting "Managed" is "N": the windows and the toolkit code are
// the same, only the wait is gone.
#include <gtest/gtest.h>

#include "MsgBoxTestSupport.h"
#include "ResizableDialogTestSupport.h"
#include "WindowTestSupport.h"

#include <commctrl.h>

#include <string>

using namespace controlstest;

namespace {

const wchar_t kChildVariable[] = L"QLM_DIALOG_LEAKS_CHILD";

bool InChildProcess() { return ::GetEnvironmentVariableW(kChildVariable, NULL, 0) != 0; }

std::wstring ProgramPath()
{
    wchar_t szPath[MAX_PATH * 2] = {};
    ::GetModuleFileNameW(NULL, szPath, MAX_PATH * 2);
    return szPath;
}

std::wstring DriverKeyPath(std::wstring* pProgramKey)
{
    const std::wstring path = ProgramPath();
    const size_t nSlash = path.find_last_of(L"\\/");
    *pProgramKey = L"Software\\Wine\\AppDefaults\\" + path.substr(nSlash == std::wstring::npos ? 0 : nSlash + 1);
    return *pProgramKey + L"\\X11 Driver";
}

// Runs the current test alone in a child process with unmanaged windows;
// answers the child's exit code (0 when its test passed).
DWORD RunCurrentTestInUnmanagedChild()
{
    const testing::TestInfo* pInfo = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(pInfo->test_suite_name()) + "." + pInfo->name();

    std::wstring programKey;
    const std::wstring driverKey = DriverKeyPath(&programKey);
    HKEY hKey = NULL;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, driverKey.c_str(), 0, NULL, 0, KEY_SET_VALUE, NULL, &hKey, NULL) !=
        ERROR_SUCCESS)
        return 0xFFFF0001;
    const wchar_t szNo[] = L"N";
    ::RegSetValueExW(hKey, L"Managed", 0, REG_SZ, (const BYTE*)szNo, sizeof szNo);
    ::RegCloseKey(hKey);

    std::wstring commandLine = L"\"" + ProgramPath() + L"\" --gtest_filter=" + std::wstring(name.begin(), name.end());
    ::SetEnvironmentVariableW(kChildVariable, L"1");
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    DWORD dwExitCode = 0xFFFF0002;
    if (::CreateProcessW(NULL, &commandLine[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi)) {
        if (::WaitForSingleObject(pi.hProcess, 300000) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(pi.hProcess, &dwExitCode);
        else {
            ::TerminateProcess(pi.hProcess, 0xFFFF0003);
            dwExitCode = 0xFFFF0003;
        }
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    ::SetEnvironmentVariableW(kChildVariable, NULL);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, driverKey.c_str());
    ::RegDeleteKeyW(HKEY_CURRENT_USER, programKey.c_str());
    return dwExitCode;
}

// The body runs in the child; the parent only checks the child's result.
#define RUN_IN_UNMANAGED_CHILD()                                                                                       \
    if (!InChildProcess()) {                                                                                           \
        EXPECT_EQ(0u, RunCurrentTestInUnmanagedChild());                                                               \
        return;                                                                                                        \
    }

// A resizable dialog in its busiest form: a sizing frame with the gripper,
// and one plain control of each kind the dialog turns into a toolkit control.
dlgtest::DialogTemplate BusyDialogTemplate()
{
    dlgtest::DialogTemplate tpl(resdlgtest::kSizingStyle, 220, 160);
    tpl.Add(L"Static", L"Label", WS_CHILD | WS_VISIBLE | SS_LEFT, 100, 7, 7, 80, 10)
        .Add(L"Edit", L"Edit", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 101, 7, 20, 80, 12)
        .Add(L"msctls_updown32", L"", WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 102, 0, 0, 10, 12)
        .Add(L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 103, 7, 36, 80, 60)
        .Add(L"Button", L"&Push", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 104, 100, 7, 50, 14)
        .Add(L"Button", L"&Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 105, 100, 24, 60, 10)
        .Add(L"Button", L"&Radio", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_TABSTOP, 106, 100, 36, 60, 10)
        .Add(L"Button", L"Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 107, 5, 60, 200, 60)
        .Add(L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 108, 7, 130, 120, 10);
    return tpl;
}

TEST(DialogLeaks, ShownResizableDialogsLeaveNothingBehind)
{
    RUN_IN_UNMANAGED_CHILD();
    ::InitCommonControls();
    dlgtest::DialogTemplate tpl = BusyDialogTemplate();
    int nShown = 0;
    const DWORD dwStart = ::GetTickCount();
    ExpectRoundsLeaveNothingBehind([&] {
        CExtResizableDialog* pDlg = new CExtResizableDialog;
        pDlg->m_nWsFlags |= CExtResizableDialog::wsSubclassControls;
        ASSERT_TRUE(pDlg->CreateIndirect(tpl.Get(), NULL));
        pDlg->ShowWindow(SW_SHOW);
        UpdateNow(pDlg->m_hWnd);
        if (::IsWindowVisible(resdlgtest::GripperOf(pDlg->m_hWnd)) &&
            CWnd::FromHandlePermanent(::GetDlgItem(pDlg->m_hWnd, 103)) != NULL)
            nShown++;
        pDlg->DestroyWindow();
        delete pDlg;
        PumpPending();
    });
    EXPECT_EQ(201, nShown);
    printf("resizable dialog rounds took %lu ms\n", ::GetTickCount() - dwStart);
}

TEST(DialogLeaks, ShownAndClosedMessageBoxesLeaveNothingBehind)
{
    RUN_IN_UNMANAGED_CHILD();
    CExtBitmap image;
    image.AssignFromIcon(::LoadIconW(NULL, IDI_WARNING));
    int nShown = 0;
    const DWORD dwStart = ::GetTickCount();
    ExpectRoundsLeaveNothingBehind([&] {
        msgboxtest::CScriptedMsgBox box(NULL, L"A busy box\nwith two lines", L"Caption",
                                        MB_YESNOCANCEL | MB_HELP | 0x1000000 | 0x4000000, 0, L"leaks",
                                        0x2 | 0x8 | 0x10);
        box.SetTimeout(30, false);
        box.m_bitmapIcon.AssignFromBitmap(image);
        // The click comes from a timer, after the box has been shown.
        box.script = [&](msgboxtest::CScriptedMsgBox& b) {
            b.Then([&](msgboxtest::CScriptedMsgBox& shown) {
                if (shown.IsWindowVisible())
                    nShown++;
                shown.ClickButton(IDCANCEL);
            }, 1);
        };
        EXPECT_EQ(IDCANCEL, box.DoModal());
    });
    EXPECT_EQ(201, nShown);
    printf("message box rounds took %lu ms\n", ::GetTickCount() - dwStart);
}

} // namespace
