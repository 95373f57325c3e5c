// The application object: start-up through AfxWinMain, names, profile
// settings under HKEY_CURRENT_USER and the framework's own strings.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "FrameworkTestIds.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

// The registry key of the running test's values: a key of its own, since
// the tests run in parallel and each deletes its key before and after.
std::wstring TestKeyName()
{
    // Only the test's own name goes in, not its suite, so two tests of the same name in different
    // suites would share a key. There is no current test info outside a running test, so this may
    // be called only from within one.
    const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return L"Quillmere Tests " + std::wstring(name, name + strlen(name));
}

// What is passed as below has to bring its own leading backslash, because it is appended as is:
// "\Profile App\Doomed" gives Software\Quillmere Tests <test name>\Profile App\Doomed.
std::wstring TestKeyPath(const wchar_t* below = L"") { return L"Software\\" + TestKeyName() + below; }

// The result is ignored on purpose: when the key does not exist the call merely fails, which is
// the normal case at the start of a test.
void DeleteTestKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, TestKeyPath().c_str()); }

// Each override appends its name to steps before doing anything else, so a test can compare the
// whole start-up sequence with an expected list.
class CRecordingApp : public CWinApp {
public:
    explicit CRecordingApp(LPCTSTR lpszName = NULL) : CWinApp(lpszName) {}
    std::vector<std::string> steps;
    BOOL bInitInstance = TRUE;

    BOOL InitApplication() override
    {
        steps.push_back("InitApplication");
        return TRUE;
    }
    BOOL InitInstance() override
    {
        steps.push_back("InitInstance");
        // FALSE here makes AfxWinMain pass over Run and go straight to ExitInstance.
        return bInitInstance;
    }
    int Run() override
    {
        steps.push_back("Run");
        // No main window: the loop ends at once with the quit code.
        return CWinApp::Run();
    }
    int ExitInstance() override
    {
        steps.push_back("ExitInstance");
        // The base class still does its clean-up, but its result is dropped. The fixed 42 cannot
        // be confused with an ordinary quit code of 0, so seeing it come out of AfxWinMain proves
        // that ExitInstance decides the exit code.
        CWinApp::ExitInstance();
        return 42;
    }
};

TEST(App, StartsInOrderAndAnswersTheExitCode)
{
    // Constructing the object registers it as the module's application. AfxWinMain finds it that
    // way, which is why no pointer to it is passed below.
    CRecordingApp app;
    // A writable array, since the command line parameter is not a pointer to const.
    WCHAR szCommandLine[] = L"h";
    EXPECT_EQ(42, AfxWinMain(::GetModuleHandleW(NULL), NULL, szCommandLine, SW_HIDE));
    EXPECT_EQ((std::vector<std::string>{"InitApplication", "InitInstance", "Run", "ExitInstance"}), app.steps);
    EXPECT_STREQ(L"h", app.m_lpCmdLine);
    EXPECT_EQ(SW_HIDE, app.m_nCmdShow);
    EXPECT_EQ(::GetModuleHandleW(NULL), app.m_hInstance);
    EXPECT_EQ(&app, AfxGetApp());
    EXPECT_EQ(&app, AfxGetThread());
}

TEST(App, FailedInitInstanceSkipsRun)
{
    CRecordingApp app;
    app.bInitInstance = FALSE;
    WCHAR szCommandLine[] = L"";
    // The exit code is 42 here too, because ExitInstance runs even after a failed InitInstance.
    EXPECT_EQ(42, AfxWinMain(::GetModuleHandleW(NULL), NULL, szCommandLine, SW_SHOW));
    EXPECT_EQ((std::vector<std::string>{"InitApplication", "InitInstance", "ExitInstance"}), app.steps);
}

// A main window that sees its messages before they are dispatched.
class CMainWindow : public CWnd {
public:
    std::vector<UINT> preTranslated;
    int nIdleUpdates = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Window messages below WM_USER, such as paint or mouse messages, vary from run to run and
        // would make the recorded list unpredictable.
        if (pMsg->message >= WM_USER)
            preTranslated.push_back(pMsg->message);
        // The second private message is consumed here.
        return pMsg->message == WM_USER + 2;
    }
    // The counter is tested before it is raised, so WM_CLOSE is posted on the first idle update
    // only, however many follow. Closing destroys the window, and losing the main window is what
    // ends the message loop.
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        // Idle came: time to close.
        if (nIdleUpdates++ == 0)
            PostMessage(WM_CLOSE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CWindowedApp : public CWinApp {
public:
    CWindowedApp() : CWinApp(L"Windowed") {}
    // A member of the application rather than a heap object, so its recorded messages and counters
    // can still be read after the window itself is destroyed.
    CMainWindow main;
    BOOL InitInstance() override
    {
        // WS_VISIBLE matters: the idle pass sends WM_IDLEUPDATECMDUI only to a visible main
        // window, and without that message nothing would ever post WM_CLOSE.
        if (!main.CreateEx(0, NULL, L"Main", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, NULL, NULL))
            return FALSE;
        // This ties the window to the loop: idle updates go to m_pMainWnd, and its destruction
        // posts the quit message.
        m_pMainWnd = &main;
        // Both messages wait in the queue until Run starts pumping, so they reach
        // PreTranslateMessage in this order.
        main.PostMessage(WM_USER + 1);
        main.PostMessage(WM_USER + 2);
        return TRUE;
    }
};

TEST(App, RunsUntilTheMainWindowIsGone)
{
    CWindowedApp app;
    WCHAR szCommandLine[] = L"";
    // ExitInstance is not overridden here, so the result is the code carried by the quit message,
    // 0.
    EXPECT_EQ(0, AfxWinMain(::GetModuleHandleW(NULL), NULL, szCommandLine, SW_SHOW));
    EXPECT_EQ(nullptr, app.main.m_hWnd);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    // The second message is in the list although it was consumed, because it is recorded before
    // the return value is worked out.
    EXPECT_EQ((std::vector<UINT>{WM_USER + 1, WM_USER + 2}), app.main.preTranslated);
    EXPECT_GE(app.main.nIdleUpdates, 1);
}

TEST(App, NameComesFromTheTitleStringElseTheProgram)
{
    {
        // Each case has a block of its own so that one application object is gone before the next
        // registers itself. The names are checked after AfxWinInit, which fills in those the
        // constructor was not given.
        CWinApp app;
        AfxWinInit(::GetModuleHandleW(NULL), NULL, NULL, SW_SHOW);
        EXPECT_STREQ(L"Framework Test", app.m_pszAppName);
        EXPECT_STREQ(L"Framework Test", AfxGetAppName());
        EXPECT_STREQ(L"mfc_framework_tests", app.m_pszExeName);
    }
    {
        // A resource module without the title string.
        AfxSetResourceHandle(::GetModuleHandleW(L"kernel32.dll"));
        CWinApp app;
        AfxWinInit(::GetModuleHandleW(NULL), NULL, NULL, SW_SHOW);
        // Reset before the check, so the borrowed module does not remain the resource source for
        // the next block or later tests.
        AfxSetResourceHandle(NULL);
        EXPECT_STREQ(L"mfc_framework_tests", app.m_pszAppName);
    }
    {
        CWinApp app(L"Given");
        AfxWinInit(::GetModuleHandleW(NULL), NULL, NULL, SW_SHOW);
        EXPECT_STREQ(L"Given", AfxGetAppName());
    }
    // The destructors of the three local applications have withdrawn their registration.
    EXPECT_EQ(nullptr, AfxGetApp());
}

TEST(App, HasNoRecentFilesAndNoDocuments)
{
    CWinApp app(L"Plain");
    EXPECT_EQ(nullptr, app.m_pRecentFileList);
    EXPECT_EQ(nullptr, app.m_pDocManager);
    EXPECT_TRUE(app.InitInstance());
}

TEST(AppProfile, ValuesLiveUnderTheRegistryKeyAndTheApplication)
{
    // Removes what an earlier run may have left: a failed ASSERT returns from the test at once and
    // so skips the delete at its end.
    DeleteTestKey();
    CWinApp app(L"Profile App");
    app.SetRegistryKey(TestKeyName().c_str());
    EXPECT_TRUE(app.WriteProfileInt(L"ExtMsgBox", L"Answer", 7));
    EXPECT_TRUE(app.WriteProfileString(L"Placement", L"Main", L"0,1,2,3"));

    HKEY hKey = NULL;
    // Reads through the registry API instead of GetProfileInt, so a wrong path or value type
    // cannot be hidden by a reader and writer that agree with each other. It is an ASSERT because
    // the query below needs an open key.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, TestKeyPath(L"\\Profile App\\ExtMsgBox").c_str(), 0,
                                             KEY_READ, &hKey));
    DWORD dwValue = 0, cb = sizeof(dwValue), dwType = 0;
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueExW(hKey, L"Answer", NULL, &dwType, (LPBYTE)&dwValue, &cb));
    EXPECT_EQ((DWORD)REG_DWORD, dwType);
    EXPECT_EQ(7u, dwValue);
    ::RegCloseKey(hKey);

    // A missing value would give the default, -1, which reads as 0xFFFFFFFF in the unsigned result
    // and cannot pass for 7.
    EXPECT_EQ(7u, app.GetProfileInt(L"ExtMsgBox", L"Answer", -1));
    EXPECT_STREQ(L"0,1,2,3", (LPCWSTR)app.GetProfileString(L"Placement", L"Main"));
    DeleteTestKey();
}

TEST(AppProfile, WithoutRegistryKeyTheApplicationKeyIsUnderSoftware)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Quillmere Tests Plain");
    // SetRegistryKey is deliberately not called, so the application's name becomes the key
    // directly below Software. That key lies outside TestKeyPath, hence the separate deletes in
    // this test.
    CWinApp app(L"Quillmere Tests Plain");
    EXPECT_TRUE(app.WriteProfileInt(L"Section", L"Value", 3));
    HKEY hKey = NULL;
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Quillmere Tests Plain\\Section", 0, KEY_READ, &hKey));
    // The check above does not stop the test when it fails, so that the clean-up at the end still
    // runs; the handle may therefore be NULL here.
    if (hKey != NULL)
        ::RegCloseKey(hKey);
    // Never an INI file in the Windows folder.
    WCHAR szIni[MAX_PATH];
    ::GetWindowsDirectoryW(szIni, MAX_PATH);
    wcscat(szIni, L"\\Quillmere Tests Plain.ini");
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(szIni));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Quillmere Tests Plain");
}

TEST(AppProfile, MissingOrMistypedValuesGiveTheDefault)
{
    DeleteTestKey();
    CWinApp app(L"Profile App");
    app.SetRegistryKey(TestKeyName().c_str());
    EXPECT_EQ(5u, app.GetProfileInt(L"None", L"Missing", 5));
    EXPECT_STREQ(L"fallback", (LPCWSTR)app.GetProfileString(L"None", L"Missing", L"fallback"));
    EXPECT_STREQ(L"", (LPCWSTR)app.GetProfileString(L"None", L"Missing"));
    // A string where a number is expected, and the other way round.
    app.WriteProfileString(L"Mixed", L"Text", L"12");
    app.WriteProfileInt(L"Mixed", L"Number", 12);
    // The stored text "12" is not converted to a number: the value's type is wrong, so the default
    // 9 comes back.
    EXPECT_EQ(9u, app.GetProfileInt(L"Mixed", L"Text", 9));
    EXPECT_STREQ(L"dflt", (LPCWSTR)app.GetProfileString(L"Mixed", L"Number", L"dflt"));
    DeleteTestKey();
}

TEST(AppProfile, StoredTextWithoutTerminatorIsReadWhole)
{
    DeleteTestKey();
    CWinApp app(L"Profile App");
    app.SetRegistryKey(TestKeyName().c_str());
    // The caller owns the returned key and has to close it.
    HKEY hKey = app.GetSectionKey(L"Raw");
    ASSERT_NE(nullptr, hKey);
    const WCHAR text[] = {L'a', L'b', L'c'};
    // The size is 6 bytes, three wide characters with no terminator. A reader that took the last
    // character for the terminator would return "ab".
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(hKey, L"Unterminated", 0, REG_SZ, (const BYTE*)text, sizeof(text)));
    ::RegCloseKey(hKey);
    EXPECT_STREQ(L"abc", (LPCWSTR)app.GetProfileString(L"Raw", L"Unterminated"));
    DeleteTestKey();
}

TEST(AppProfile, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    DeleteTestKey();
    CWinApp app(L"Profile App");
    app.SetRegistryKey(TestKeyName().c_str());
    app.WriteProfileString(L"Doomed", L"One", L"1");
    app.WriteProfileString(L"Doomed", L"Two", L"2");
    EXPECT_TRUE(app.WriteProfileString(L"Doomed", L"One", NULL));
    EXPECT_STREQ(L"gone", (LPCWSTR)app.GetProfileString(L"Doomed", L"One", L"gone"));
    EXPECT_STREQ(L"2", (LPCWSTR)app.GetProfileString(L"Doomed", L"Two"));
    EXPECT_TRUE(app.WriteProfileString(L"Doomed", NULL, NULL));
    HKEY hKey = NULL;
    // Opening the key shows that the section itself is gone; GetProfileString would answer its
    // default just the same for an empty section.
    EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, TestKeyPath(L"\\Profile App\\Doomed").c_str(), 0,
                                             KEY_READ, &hKey));
    DeleteTestKey();
}

TEST(FrameworkResources, StringsTheFrameworkShows)
{
    struct Case {
        UINT nID;
        const wchar_t* text;
    };
    const Case cases[] = {
        {AFX_IDS_IDLEMESSAGE, L"Ready"},
        {ID_INDICATOR_CAPS, L"CAP"},
        {ID_INDICATOR_NUM, L"NUM"},
        {ID_INDICATOR_SCRL, L"SCRL"},
        {AFX_IDP_PARSE_INT, L"Please enter an integer."},
    };
    for (const Case& c : cases) {
        CString text;
        EXPECT_TRUE(text.LoadString(c.nID)) << c.nID;
        EXPECT_STREQ(c.text, (LPCWSTR)text) << c.nID;
    }
    // The numbers are pinned as well as the texts, since compiled resources hold numbers and not
    // names.
    EXPECT_EQ(0xE001, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(59137, ID_INDICATOR_CAPS);
    EXPECT_EQ(59139, ID_INDICATOR_SCRL);
    EXPECT_EQ(57664, ID_APP_ABOUT);
    EXPECT_EQ(0xE146, ID_HELP);
    EXPECT_EQ(0xE147, ID_DEFAULT_HELP);
}

TEST(FrameworkResources, ContextHelpCursor)
{
    HCURSOR hCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(AFX_IDC_CONTEXTHELP));
    ASSERT_NE(nullptr, hCursor);
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(hCursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(0u, info.xHotspot);
    EXPECT_EQ(0u, info.yHotspot);
    // GetIconInfo hands out copies of the bitmaps that the caller must delete. The colour bitmap
    // is NULL for a monochrome cursor.
    if (info.hbmMask != NULL)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
}

TEST(FrameworkResources, SystemCommandPromptsEndWithTheirTip)
{
    for (UINT nID : {AFX_IDS_SCSIZE, AFX_IDS_SCMOVE, AFX_IDS_SCMINIMIZE, AFX_IDS_SCMAXIMIZE, AFX_IDS_SCNEXTWINDOW,
                     AFX_IDS_SCPREVWINDOW, AFX_IDS_SCCLOSE, AFX_IDS_SCRESTORE, AFX_IDS_SCTASKLIST}) {
        CString text;
        ASSERT_TRUE(text.LoadString(nID)) << nID;
        // The text has the form prompt, line break, tip, and both sides must be non-empty. "Ab\nC"
        // has its break at 2 with length 4, and 2 < 3 passes; "Ab\n" has length 3, and 2 < 2
        // fails. With no break the result is -1 and the first check fails.
        int nBreak = text.ReverseFind(L'\n');
        EXPECT_GT(nBreak, 0) << nID;
        EXPECT_LT(nBreak, text.GetLength() - 1) << nID;
    }
}

TEST(Ole, InitialisationIsRecordedForTheModule)
{
    EXPECT_TRUE(AfxOleInit());
    EXPECT_TRUE(AfxGetModuleState()->m_bOleInitialized);
    ::OleUninitialize();
}

TEST(WaitCursor, NestsAndRestoresTheCursor)
{
    // CWaitCursor works through the current application object, so one has to exist before the
    // first wait cursor.
    CWinApp app(L"Cursor App");
    HCURSOR hArrow = ::LoadCursorW(NULL, IDC_ARROW);
    HCURSOR hWait = ::LoadCursorW(NULL, IDC_WAIT);
    ::SetCursor(hArrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(hWait, ::GetCursor());
        {
            CWaitCursor inner;
            ::SetCursor(hArrow);
            // Puts the hourglass back after other code has changed the cursor, without adding
            // another nesting level.
            inner.Restore();
            EXPECT_EQ(hWait, ::GetCursor());
        }
        // Ending the inner one lowers the nesting from 2 to 1, so the wait cursor stays. Only the
        // outer one's end, from 1 to 0, brings back the arrow that was set before it.
        EXPECT_EQ(hWait, ::GetCursor());
    }
    EXPECT_EQ(hArrow, ::GetCursor());
    app.BeginWaitCursor();
    EXPECT_EQ(hWait, ::GetCursor());
    app.EndWaitCursor();
    EXPECT_EQ(hArrow, ::GetCursor());
}

TEST(WindowClasses, SameArgumentsGiveTheSameRegisteredClass)
{
    HCURSOR hArrow = ::LoadCursorW(NULL, IDC_ARROW);
    LPCTSTR pszFirst = AfxRegisterWndClass(CS_DBLCLKS, hArrow);
    LPCTSTR pszSecond = AfxRegisterWndClass(CS_DBLCLKS, hArrow);
    LPCTSTR pszOther = AfxRegisterWndClass(CS_SAVEBITS);
    // The names are compared after all three calls, so each returned string has to stay intact
    // when further classes are registered.
    EXPECT_STREQ(pszFirst, pszSecond);
    EXPECT_STRNE(pszFirst, pszOther);
    WNDCLASSW wc;
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), pszFirst, &wc));
    EXPECT_EQ((UINT)CS_DBLCLKS, wc.style);
    EXPECT_EQ(hArrow, wc.hCursor);

    WNDCLASSW global = {};
    global.style = CS_GLOBALCLASS;
    global.lpfnWndProc = ::DefWindowProcW;
    global.hInstance = AfxGetInstanceHandle();
    global.lpszClassName = L"DaraVUD-Test";
    EXPECT_TRUE(AfxRegisterClass(&global));
    // Already registered counts as success.
    EXPECT_TRUE(AfxRegisterClass(&global));

    // Succeeds only if every class group asked for is registered. The two lookups below check one
    // class of the framework's own and one of the common controls; the latter does not belong to
    // this module, hence the NULL instance.
    EXPECT_TRUE(AfxDeferRegisterClass(AFX_WND_REG | AFX_WNDFRAMEORVIEW_REG | AFX_WNDCOMMCTLS_REG));
    EXPECT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), AFX_WNDFRAMEORVIEW_CLASS, &wc));
    EXPECT_TRUE(::GetClassInfoW(NULL, WC_TREEVIEWW, &wc));
}

}  // namespace
