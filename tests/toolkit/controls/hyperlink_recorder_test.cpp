// Hyperlinks through the real shell, without a browser: the targets are a
// copy of this test program acting as a recorder (started with the recorder
// variable set, it writes its command line to the file the variable names and
// ends before any test runs). A "file:///" URL of the recorder reaches it
// after the ".htm" handler and the Internet Shortcut fail, and the link turns
// visited; a ".lnk" shortcut made by the test goes to ShellExecute alone and
// the link stays unvisited. The recorder's name in the URL and the
// shortcut's arguments are not ASCII, and arrive whole.
#include <gtest/gtest.h>

#include "ExtHyperLinkButton.h"
#include "WindowTestSupport.h"

#include <objbase.h>
#include <shlobj.h>

#include <string>

using namespace controlstest;

namespace {

const wchar_t kRecorderVariable[] = L"QLM_LINK_RECORDER_OUT";

// The recorder: runs before the tests when the variable is set.
struct RecorderMode {
    RecorderMode()
    {
        wchar_t szOut[MAX_PATH * 2] = {};
        if (::GetEnvironmentVariableW(kRecorderVariable, szOut, MAX_PATH * 2) == 0)
            return;
        const wchar_t* pszLine = ::GetCommandLineW();
        HANDLE hFile = ::CreateFileW(szOut, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        if (hFile != INVALID_HANDLE_VALUE) {
            DWORD cbWritten = 0;
            ::WriteFile(hFile, pszLine, (DWORD)(wcslen(pszLine) * sizeof(wchar_t)), &cbWritten, NULL);
            ::CloseHandle(hFile);
        }
        ::ExitProcess(0);
    }
} g_recorderMode;

class HyperLinkRecorder : public testing::Test {
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        wchar_t szTemp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szTemp);
        wchar_t szDir[64];
        swprintf(szDir, 64, L"qlm-links-%lu", ::GetCurrentProcessId());
        m_dir = std::wstring(szTemp) + szDir;
        ::CreateDirectoryW(m_dir.c_str(), NULL);
        m_recorder = m_dir + L"\\Rek\x00F6rder-\x03A9\x03BB.exe";
        m_out = m_dir + L"\\out.txt";
        wchar_t szSelf[MAX_PATH * 2] = {};
        ::GetModuleFileNameW(NULL, szSelf, MAX_PATH * 2);
        ASSERT_TRUE(::CopyFileW(szSelf, m_recorder.c_str(), FALSE));
        ::SetEnvironmentVariableW(kRecorderVariable, m_out.c_str());

        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                      CRect(0, 0, 300, 100), NULL, 0));
        ASSERT_TRUE(m_link.Create(L"Link", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 200, 40), &m_parent,
                                  100));
        m_link.m_nLinkFlags |= CExtHyperLinkButton::linkShowVisited;
    }
    void TearDown() override
    {
        m_link.DestroyWindow();
        m_parent.DestroyWindow();
        ::SetEnvironmentVariableW(kRecorderVariable, NULL);
        // The recorder may still be ending.
        for (int i = 0; i < 50 && !::DeleteFileW(m_recorder.c_str()); i++)
            ::Sleep(100);
        for (int i = 0; i < 50 && !m_plainRecorder.empty() && !::DeleteFileW(m_plainRecorder.c_str()); i++)
            ::Sleep(100);
        ::DeleteFileW(m_out.c_str());
        ::DeleteFileW(m_shortcut.c_str());
        ::RemoveDirectoryW(m_dir.c_str());
        ::CoUninitialize();
    }
    // The command line the recorder wrote, once it has.
    std::wstring Recorded()
    {
        std::wstring text;
        PumpUntil(
            [&] {
                HANDLE hFile = ::CreateFileW(m_out.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0,
                                             NULL);
                if (hFile == INVALID_HANDLE_VALUE)
                    return false;
                const DWORD cb = ::GetFileSize(hFile, NULL);
                text.assign(cb / sizeof(wchar_t), L'\0');
                DWORD cbRead = 0;
                if (cb != 0)
                    ::ReadFile(hFile, &text[0], cb, &cbRead, NULL);
                ::CloseHandle(hFile);
                return cb != 0;
            },
            15000);
        return text;
    }
    // "file:///C:/dir/name.exe" for a path.
    static std::wstring FileUrl(std::wstring path)
    {
        for (wchar_t& c : path)
            if (c == L'\\')
                c = L'/';
        return L"file:///" + path;
    }
    bool Visited() const { return (m_link.m_nLinkFlags & CExtHyperLinkButton::linkVisited) != 0; }

    CWnd m_parent;
    CExtHyperLinkButton m_link;
    std::wstring m_dir, m_recorder, m_plainRecorder, m_out, m_shortcut;
};

TEST_F(HyperLinkRecorder, FileUrlReachesTheRecorderAndTurnsTheLinkVisited)
{
    m_link.m_strURL = FileUrl(m_recorder).c_str();
    EXPECT_FALSE(Visited());
    m_link.OnClick(false, false);
    const std::wstring line = Recorded();
    EXPECT_NE(std::wstring::npos, line.find(L"Rek\x00F6rder-\x03A9\x03BB.exe")) << "recorded: " << line.size();
    EXPECT_TRUE(Visited());
}

TEST_F(HyperLinkRecorder, ShortcutGoesToTheShellAloneAndStaysUnvisited)
{
    m_shortcut = m_dir + L"\\Verkn\x00FCpfung.lnk";
    IShellLinkW* pLink = NULL;
    ASSERT_TRUE(SUCCEEDED(
        ::CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void**)&pLink)));
    // Wine's shell finds no program for a shortcut whose target path is not
    // ASCII (it answers 31), so the shortcut names a plain-named copy.
    m_plainRecorder = m_dir + L"\\recorder.exe";
    ASSERT_TRUE(::CopyFileW(m_recorder.c_str(), m_plainRecorder.c_str(), FALSE));
    pLink->SetPath(m_plainRecorder.c_str());
    pLink->SetArguments(L"from-shortcut \x00E9t\x00E9");
    IPersistFile* pFile = NULL;
    ASSERT_TRUE(SUCCEEDED(pLink->QueryInterface(IID_IPersistFile, (void**)&pFile)));
    EXPECT_TRUE(SUCCEEDED(pFile->Save(m_shortcut.c_str(), TRUE)));
    pFile->Release();
    pLink->Release();

    m_link.m_strURL = m_shortcut.c_str();
    m_link.OnClick(false, false);
    const std::wstring line = Recorded();
    EXPECT_NE(std::wstring::npos, line.find(L"recorder.exe"));
    EXPECT_NE(std::wstring::npos, line.find(L"from-shortcut \x00E9t\x00E9"));
    EXPECT_FALSE(Visited());
}

} // namespace
