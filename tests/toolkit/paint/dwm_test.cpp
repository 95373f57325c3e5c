// The composition bindings: the system's copy, none, and a library without
// any of their functions.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "ExtDWM.h"
#include "ExtPaintManager.h"
#include "ToolkitTestPaths.h"

namespace {

// Both folder helpers return lower case because Windows paths ignore case while std::wstring
// compares exactly. The name is cut at its last backslash, so "C:\Dir\a.dll" gives "c:\dir", with
// no trailing separator.
std::wstring LowerFolderOfModule(HMODULE hModule)
{
    wchar_t path[MAX_PATH] = {};
    const DWORD nLength = ::GetModuleFileNameW(hModule, path, MAX_PATH);
    std::wstring folder(path, nLength);
    folder = folder.substr(0, folder.find_last_of(L'\\'));
    ::CharLowerW(&folder[0]);
    return folder;
}

std::wstring LowerSystemFolder()
{
    // GetSystemDirectoryW also leaves off the trailing backslash, unless the folder is a drive's
    // root, so the result compares directly with LowerFolderOfModule.
    wchar_t path[MAX_PATH] = {};
    const UINT nLength = ::GetSystemDirectoryW(path, MAX_PATH);
    std::wstring folder(path, nLength);
    ::CharLowerW(&folder[0]);
    return folder;
}

// Every wrapper's answer when its function is missing.
void ExpectMissingAnswers(CExtDWM& dwm)
{
    HWND hWnd = ::GetDesktopWindow();
    // A marker value: finding 77 afterwards shows that a missing function leaves the caller's
    // result untouched.
    LRESULT lResult = 77;
    EXPECT_FALSE(dwm.DwmDefWindowProc(hWnd, WM_NCHITTEST, 0, 0, &lResult));
    EXPECT_EQ(77, lResult);
    const MARGINS margins = {1, 1, 1, 1};
    // The answer 1 is not S_OK, yet SUCCEEDED() accepts it because it is not negative. Only a
    // comparison with S_OK notices the missing function.
    EXPECT_EQ(1, dwm.DwmExtendFrameIntoClientArea(hWnd, &margins));
    DWORD dwValue = 2;
    EXPECT_EQ(1, dwm.DwmGetWindowAttribute(hWnd, DWMWA_NCRENDERING_ENABLED, &dwValue, sizeof(dwValue)));
    BOOL bEnabled = TRUE;
    EXPECT_EQ(1, dwm.DwmIsCompositionEnabled(&bEnabled));
    EXPECT_EQ(1, dwm.DwmSetWindowAttribute(hWnd, DWMWA_NCRENDERING_POLICY, &dwValue, sizeof(dwValue)));
    EXPECT_FALSE(dwm.IsCompositionEnabled());
}

}  // namespace

TEST(DwmPresent, BindsTheSystemFoldersCopyWhichReportsNoComposition)
{
    CExtDWM dwm(painttest::PresentBindings());
    ASSERT_TRUE(dwm.IsModuleLoaded());
    HMODULE hModule = NULL;
    // The module is looked up from the address of the bound function, which proves where the code
    // in use comes from. The reference count stays unchanged, so no FreeLibrary has to follow.
    ASSERT_TRUE(::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                     (LPCWSTR)(void*)dwm.m_pfnDwmIsCompositionEnabled, &hModule));
    EXPECT_EQ(LowerSystemFolder(), LowerFolderOfModule(hModule));
    // Wine answers S_OK with composition off.
    BOOL bEnabled = TRUE;
    // The flag starts as TRUE, so reading FALSE shows that the call really wrote it.
    EXPECT_EQ(S_OK, dwm.DwmIsCompositionEnabled(&bEnabled));
    EXPECT_FALSE(bEnabled);
    EXPECT_FALSE(dwm.IsCompositionEnabled());
    EXPECT_FALSE(g_PaintManagerHolder.m_DWM.IsCompositionEnabled());
}

TEST(DwmAbsent, EveryWrapperAnswersItsFixedValue)
{
    CExtDWM dwm(painttest::AbsentBindings());
    EXPECT_FALSE(dwm.IsModuleLoaded());
// The function list macro applies this to its names: ## builds the member's name and # prints it
// on failure. A function added to the list is then checked without a change here.
#define QLM_EXPECT_NULL(name) EXPECT_EQ(nullptr, (const void*)dwm.m_pfn##name) << #name;
    QLM_DWM_FUNCTIONS(QLM_EXPECT_NULL)
#undef QLM_EXPECT_NULL
    ExpectMissingAnswers(dwm);
}

TEST(DwmAbsent, TheHoldersBindingAnswersAsWithoutDwmapi)
{
    // The replacement has to be in place before the global holder is read, since this test checks
    // the holder and not a local object.
    painttest::ScopedBindings bindings(painttest::AbsentBindings());
    EXPECT_FALSE(g_PaintManagerHolder.m_DWM.IsModuleLoaded());
    ExpectMissingAnswers(g_PaintManagerHolder.m_DWM);
}

TEST(DwmStandIn, ALibraryWithoutTheFunctionsBindsNone)
{
    CExtDWM dwm(CExtSystemLibrarySource::File((toolkittest::TestProgramFolder() + L"\\ThemeStandIn.dll").c_str()));
    // Loading a library and finding its functions are separate results. The wrappers must go by
    // the function pointer, because the module counts as loaded here.
    EXPECT_TRUE(dwm.IsModuleLoaded());
#define QLM_EXPECT_NULL(name) EXPECT_EQ(nullptr, (const void*)dwm.m_pfn##name) << #name;
    QLM_DWM_FUNCTIONS(QLM_EXPECT_NULL)
#undef QLM_EXPECT_NULL
    ExpectMissingAnswers(dwm);
}

TEST(DwmRebind, BindingAgainReplacesTheFunctions)
{
    CExtDWM dwm(painttest::AbsentBindings());
    // Absent, present, absent: the first change shows that Bind fills the pointers, the second
    // that it clears them instead of keeping addresses from the previous library.
    dwm.Bind(painttest::PresentBindings());
    EXPECT_TRUE(dwm.IsModuleLoaded());
    EXPECT_NE(nullptr, (void*)dwm.m_pfnDwmSetWindowAttribute);
    dwm.Bind(painttest::AbsentBindings());
    EXPECT_FALSE(dwm.IsModuleLoaded());
    EXPECT_EQ(nullptr, (void*)dwm.m_pfnDwmSetWindowAttribute);
}

// The system hands a queued quit to a filtered read as well: dispatching the
// pending paint messages gives it back, with its code, to the loop that owns
// it, whichever kinds are asked for and whether a window waits to paint.
TEST(PendingPaint, AQueuedQuitStaysQueued)
{
    const struct {
        bool bNcPaint, bEraseBk, bPaint;
        bool bInvalidWindow;
    } cases[] = {{true, true, true, true}, {true, true, true, false}, {false, false, true, true}};
    // One window for all cases: closing a shown window is slow on the test display.
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, NULL, NULL, NULL, NULL);
    ASSERT_NE(hWnd, (HWND)NULL);
    // The code rises before each quit is posted, giving 41, 42 and 43, so a quit left over from
    // one case cannot pass for the next one's. The trace shows the value before the rise: 40
    // belongs to code 41.
    int nCode = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(nCode);
        ::ValidateRect(hWnd, NULL);
        // The update region has just been emptied, so what the previous case left unpainted does
        // not count.
        if (c.bInvalidWindow)
            ::InvalidateRect(hWnd, NULL, TRUE);
        ::PostQuitMessage(++nCode);
        DispatchPendingPaintMessages(c.bNcPaint, c.bEraseBk, c.bPaint);
        MSG msg = {};
        // The filter takes the quit alone, and removing it lets the next case start without one.
        EXPECT_TRUE(::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(msg.message, (UINT)WM_QUIT);
        EXPECT_EQ(msg.wParam, (WPARAM)nCode);
        // Whatever else is queued is handled here so that it does not reach the next case.
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    ::DestroyWindow(hWnd);
}
