// The visual-styles bindings: the system's copy, none, and a stand-in
// library that counts theme opens and closes; the one cached theme; the
// themed-controls test; the theme kind read from the current theme's name.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "CanvasTestSupport.h"
#include "ExtPaintManager.h"
#include "ExtUxTheme.h"
#include "ToolkitTestPaths.h"
#include "paint/module/ThemeStandIn.h"

#include <vssym32.h>

namespace {

std::wstring ThemeStandInPath() { return toolkittest::TestProgramFolder() + L"\\ThemeStandIn.dll"; }

// A hidden window of the system's button class.
class TestWindow {
public:
    TestWindow() : m_hWnd(::CreateWindowExW(0, L"Button", L"b", WS_POPUP, 0, 0, 40, 20, NULL, NULL, NULL, NULL)) {}
    ~TestWindow() { Destroy(); }
    // A copy would hold the same handle, and both destructors would then destroy one window.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return m_hWnd; }
    // Tests call this in mid-test to leave a theme behind whose window is gone. Clearing the
    // handle keeps the destructor from destroying the window a second time, but it also makes
    // Handle() return NULL from then on.
    void Destroy()
    {
        if (m_hWnd != NULL)
            ::DestroyWindow(m_hWnd);
        m_hWnd = NULL;
    }

private:
    HWND m_hWnd;
};

// Finds the folder of the module that contains an address, so it takes an exported function's
// pointer as well as an HMODULE, which is the module's base address. An address outside any loaded
// module gives an empty string. The result is in lower case, like SystemFolder()'s, so that the
// two compare equal whatever case the loader reports.
std::wstring FolderOf(const void* pAddress)
{
    HMODULE hModule = NULL;
    // The first flag makes the second argument an address instead of a module name. The other
    // leaves the reference count alone, so there is nothing to free here.
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              (LPCWSTR)pAddress, &hModule))
        return L"";
    wchar_t path[MAX_PATH] = {};
    const DWORD nLength = ::GetModuleFileNameW(hModule, path, MAX_PATH);
    std::wstring folder(path, nLength);
    folder = folder.substr(0, folder.find_last_of(L'\\'));
    ::CharLowerW(&folder[0]);
    return folder;
}

std::wstring SystemFolder()
{
    wchar_t path[MAX_PATH] = {};
    const UINT nLength = ::GetSystemDirectoryW(path, MAX_PATH);
    std::wstring folder(path, nLength);
    ::CharLowerW(&folder[0]);
    return folder;
}

}  // namespace

// --- The system's copy -------------------------------------------------------

TEST(UxThemePresent, BindsTheSystemFoldersCopyAndItsTheme)
{
    CExtUxTheme theme(painttest::PresentBindings());
    ASSERT_TRUE(theme.IsModuleLoaded());
    // The address of a bound function shows which copy of the library was really loaded, which its
    // file name alone would not.
    EXPECT_EQ(SystemFolder(), FolderOf((const void*)theme.m_pfnOpenThemeData));
    EXPECT_EQ(0x00060000u, theme.GetComCtl32Version());
    // Wine's prefix comes with its light theme on.
    EXPECT_TRUE(theme.IsAppThemed());
    EXPECT_TRUE(theme.IsThemeActive());
    // 3 is STAP_ALLOW_NONCLIENT (1) plus STAP_ALLOW_CONTROLS (2).
    EXPECT_EQ(3u, theme.GetThemeAppProperties());
    EXPECT_TRUE(theme.IsControlsThemed(true));

    WCHAR strName[MAX_PATH] = {}, strColor[MAX_PATH] = {};
    EXPECT_EQ(S_OK, theme.GetCurrentThemeName(strName, MAX_PATH, strColor, MAX_PATH, NULL, 0));
    EXPECT_NE(L'\0', strName[0]);

    TestWindow window;
    HTHEME hTheme = theme.OpenThemeData(window.Handle(), L"BUTTON");
    ASSERT_NE((HTHEME)NULL, hTheme);
    // The part-size call below passes no theme handle. It works on the theme the last open left in
    // the cache, so the open has to come first.
    EXPECT_EQ(hTheme, theme.GetCachedTheme());
    SIZE size = {};
    EXPECT_EQ(S_OK, theme.GetThemePartSize(NULL, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, NULL, TS_TRUE, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(S_OK, theme.CloseCachedTheme(false));
    // S_OK is 0 too, the same answer as for an empty cache, so the return value cannot tell a
    // close from no close. The empty cache is the proof.
    EXPECT_EQ((HTHEME)NULL, theme.GetCachedTheme());
    EXPECT_EQ(0, theme.CloseCachedTheme(false)); // nothing left to close

    // The task band has no theme here, and a failed open caches nothing.
    EXPECT_EQ((HTHEME)NULL, theme.OpenThemeData(::GetDesktopWindow(), L"TASKBAND"));
    // The BUTTON theme was closed above, so a handle found here could have come from nothing but
    // the failed open.
    EXPECT_EQ((HTHEME)NULL, theme.GetCachedTheme());
}

TEST(UxThemePresent, ALibraryBesideTheProgramIsNeverLoadedForTheSystems)
{
    // The stand-in sits in the test program's folder, where a plain load by
    // name would find it first.
    EXPECT_EQ((HMODULE)NULL, ExtLoadSystemLibrary(L"ThemeStandIn.dll"));
    // A successful load hands over a module reference, which the test gives back with FreeLibrary
    // at the end.
    HMODULE hSystem = ExtLoadSystemLibrary(L"uxtheme.dll");
    ASSERT_NE((HMODULE)NULL, hSystem);
    EXPECT_EQ(SystemFolder(), FolderOf((const void*)hSystem));
    ::FreeLibrary(hSystem);
}

TEST(UxThemePresent, BackgroundRectanglesAreCopiedAndAMissingClipDoesNotClip)
{
    CExtUxTheme theme(painttest::PresentBindings());
    TestWindow window;
    ASSERT_NE((HTHEME)NULL, theme.OpenThemeData(window.Handle(), L"BUTTON"));
    const COLORREF white = RGB(255, 255, 255);
    const RECT rect = {0, 0, 40, 24};

    mfctest::Canvas unclipped(40, 24, white);
    EXPECT_EQ(S_OK, theme.DrawThemeBackgroundRects(unclipped.Handle(), BP_PUSHBUTTON, PBS_NORMAL, &rect));
    // The canvas starts with all 40 * 24 = 960 pixels white, so a smaller count means that
    // something was painted.
    EXPECT_LT(unclipped.Count(white), 40 * 24);

    mfctest::Canvas clipped(40, 24, white);
    const RECT clip = {0, 0, 20, 24};
    theme.DrawThemeBackgroundRects(clipped.Handle(), BP_PUSHBUTTON, PBS_NORMAL, &rect, &clip);
    // Column 30 lies in the button's rectangle (0 to 40) but right of the clip's edge at 20, so it
    // must stay white from top to bottom.
    for (int y = 0; y < 24; y++)
        EXPECT_EQ(white, clipped.Pixel(30, y)) << y;
    // Without this check a call that painted nothing at all would pass the clip test.
    EXPECT_LT(clipped.Count(white), 40 * 24);

    // With no rectangle given there is no area to paint, and all 960 pixels stay white.
    mfctest::Canvas noRect(40, 24, white);
    theme.DrawThemeBackgroundRects(noRect.Handle(), BP_PUSHBUTTON, PBS_NORMAL);
    EXPECT_EQ(40 * 24, noRect.Count(white));
    theme.CloseCachedTheme(false);
}

TEST(UxThemePresent, TheHolderFindsNoLunaThemeHere)
{
    painttest::ScopedBindings bindings(painttest::PresentBindings());
    // Shows that the kind of 0 below comes from a theme that is on but not recognised, and not
    // from a missing theme.
    EXPECT_TRUE(g_PaintManagerHolder.m_UxTheme.IsAppThemed());
    EXPECT_EQ(0, g_PaintManagerHolder.m_nThemeKind);
    EXPECT_FALSE(g_PaintManagerHolder.m_bTaskBandColorsValid);
}

// --- Nothing bound -----------------------------------------------------------

TEST(UxThemeAbsent, EveryWrapperAnswersItsFixedValue)
{
    CExtUxTheme theme(painttest::AbsentBindings());
    EXPECT_FALSE(theme.IsModuleLoaded());
    EXPECT_EQ(0u, theme.GetComCtl32Version());
// The function list applies this macro to each name in it, so a function added to the list is
// checked here without further work. The name is streamed into the message to tell which pointer
// was bound.
#define QLM_EXPECT_NULL(name) EXPECT_EQ(nullptr, (const void*)theme.m_pfn##name) << #name;
    QLM_UXTHEME_FUNCTIONS(QLM_EXPECT_NULL)
#undef QLM_EXPECT_NULL

    TestWindow window;
    mfctest::Canvas canvas(10, 10);
    HDC hDC = canvas.Handle();
    RECT rect = {0, 0, 10, 10};
    SIZE size = {};
    COLORREF color = 0;
    int nValue = 0;
    WCHAR buffer[MAX_PATH] = {};
    EXPECT_EQ((HTHEME)NULL, theme.OpenThemeData(window.Handle(), L"BUTTON"));
    EXPECT_EQ((HTHEME)NULL, theme.OpenThemeDataEx(window.Handle(), L"BUTTON", 0));
    // The handle is made up. With no close function bound it goes nowhere, and the wrapper answers
    // its fixed 1.
    EXPECT_EQ(1, theme.CloseThemeData((HTHEME)0x1234));
    EXPECT_EQ(0, theme.CloseCachedTheme(false));
    // The fixed answer 1 is S_FALSE, which SUCCEEDED() accepts. Code that must know whether
    // something was drawn or filled in has to compare with S_OK.
    const HRESULT results[] = {
        theme.DrawThemeBackground(hDC, 1, 1, &rect, NULL),
        theme.DrawThemeBackgroundRects(hDC, 1, 1, &rect, &rect),
        theme.DrawThemeText(hDC, 1, 1, L"x", 1, 0, 0, &rect),
        theme.DrawThemeTextEx(hDC, 1, 1, L"x", 1, 0, &rect, NULL),
        theme.DrawThemeTextExRects(hDC, 1, 1, L"x", 1, 0, rect, NULL),
        theme.GetThemePartSize(hDC, 1, 1, NULL, TS_TRUE, &size),
        theme.GetThemeTextExtent(hDC, 1, 1, L"x", 1, 0, NULL, &rect),
        theme.GetThemeColor(1, 1, TMT_TEXTCOLOR, &color),
        theme.GetThemeMetric(hDC, 1, 1, TMT_BORDERSIZE, &nValue),
        theme.GetCurrentThemeName(buffer, MAX_PATH, buffer, MAX_PATH, buffer, MAX_PATH),
    };
    // The index in a failure message is the wrapper's place in the list above: 0 is
    // DrawThemeBackground, 5 is GetThemePartSize, 9 is GetCurrentThemeName.
    for (size_t i = 0; i < sizeof(results) / sizeof(results[0]); i++)
        EXPECT_EQ(1, results[i]) << i;
    EXPECT_FALSE(theme.IsThemeActive());
    EXPECT_FALSE(theme.IsAppThemed());
    EXPECT_EQ(0u, theme.GetThemeAppProperties());
    EXPECT_FALSE(theme.IsControlsThemed(false));
    EXPECT_FALSE(theme.IsControlsThemed(true));
}

TEST(UxThemeAbsent, TheHolderIsUnthemedAndKnowsNoThemeKind)
{
    painttest::ScopedBindings bindings(painttest::AbsentBindings());
    EXPECT_FALSE(g_PaintManagerHolder.m_UxTheme.IsModuleLoaded());
    EXPECT_FALSE(g_PaintManagerHolder.m_UxTheme.IsAppThemed());
    EXPECT_EQ(0, g_PaintManagerHolder.m_nThemeKind);
    EXPECT_FALSE(g_PaintManagerHolder.m_bTaskBandColorsValid);
}

// --- The stand-in library ----------------------------------------------------

class UxThemeStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Our own reference keeps the stand-in's log alive while binders
        // come and go.
        m_hStandIn = ::LoadLibraryW(ThemeStandInPath().c_str());
        ASSERT_NE((HMODULE)NULL, m_hStandIn);
        ThemeStandInGetLogFn pfnGetLog = (ThemeStandInGetLogFn)(void*)::GetProcAddress(m_hStandIn, "ThemeStandInGetLog");
        ASSERT_NE(nullptr, (void*)pfnGetLog);
        m_pLog = pfnGetLog();
        *m_pLog = ThemeStandInLog();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the handle may still be NULL.
        // The binders are locals of the test bodies, so they are gone by now and their last closes
        // have reached the log.
        if (m_hStandIn != NULL)
            ::FreeLibrary(m_hStandIn);
    }
    CExtSystemLibrarySource StandIn() const
    {
        return CExtSystemLibrarySource::File(ThemeStandInPath().c_str()).WithComCtl32Version(0x00060000);
    }

    HMODULE m_hStandIn = NULL;
    ThemeStandInLog* m_pLog = NULL;
};

TEST_F(UxThemeStandIn, BindsOnlyWhatTheLibraryHas)
{
    CExtUxTheme theme(StandIn());
    EXPECT_TRUE(theme.IsModuleLoaded());
    EXPECT_NE(nullptr, (void*)theme.m_pfnOpenThemeData);
    EXPECT_NE(nullptr, (void*)theme.m_pfnCloseThemeData);
    EXPECT_NE(nullptr, (void*)theme.m_pfnIsAppThemed);
    EXPECT_NE(nullptr, (void*)theme.m_pfnGetCurrentThemeName);
    // An export the library lacks leaves its pointer null, while the module still counts as
    // loaded. Each wrapper therefore has to check its own pointer, not just IsModuleLoaded().
    EXPECT_EQ(nullptr, (void*)theme.m_pfnIsThemeActive);
    EXPECT_EQ(nullptr, (void*)theme.m_pfnDrawThemeBackground);
    EXPECT_TRUE(theme.IsAppThemed());
    // Without IsThemeActive the controls are not themed.
    EXPECT_FALSE(theme.IsControlsThemed(false));
    TestWindow window;
    ASSERT_NE((HTHEME)NULL, theme.OpenThemeData(window.Handle(), L"BUTTON"));
    RECT rect = {0, 0, 4, 4};
    // A theme is cached, yet the answer is the same 1 as with no library, because the draw
    // function is not bound. The NULL device context is never used.
    EXPECT_EQ(1, theme.DrawThemeBackground(NULL, 1, 1, &rect, NULL));
}

TEST_F(UxThemeStandIn, OneWindowOpeningTheSameClassTwiceMakesOneCall)
{
    CExtUxTheme theme(StandIn());
    TestWindow window;
    HTHEME hFirst = theme.OpenThemeData(window.Handle(), L"BUTTON");
    ASSERT_NE((HTHEME)NULL, hFirst);
    EXPECT_EQ(hFirst, theme.OpenThemeData(window.Handle(), L"BUTTON"));
    // A list the cached one begins with is the same theme.
    EXPECT_EQ(hFirst, theme.OpenThemeData(window.Handle(), L"BUT"));
    // Three requests came in, and the log shows one open: the second and third were answered from
    // the cache.
    EXPECT_EQ(1, m_pLog->nOpens);
    EXPECT_EQ(0, m_pLog->nCloses);
    EXPECT_EQ(window.Handle(), theme.GetCachedThemeWindow());
}

TEST_F(UxThemeStandIn, AnotherWindowOrClassClosesTheCachedTheme)
{
    CExtUxTheme theme(StandIn());
    TestWindow first, second;
    HTHEME hFirst = theme.OpenThemeData(first.Handle(), L"BUTTON");
    HTHEME hSecond = theme.OpenThemeData(second.Handle(), L"BUTTON");
    EXPECT_NE(hFirst, hSecond);
    EXPECT_EQ(2, m_pLog->nOpens);
    EXPECT_EQ(1, m_pLog->nCloses);
    EXPECT_EQ((HANDLE)hFirst, m_pLog->hLastClosed);

    // The window stays the same and the class changes, which is enough to replace the theme: the
    // third open closes the second handle.
    HTHEME hEdit = theme.OpenThemeData(second.Handle(), L"EDIT");
    EXPECT_EQ(3, m_pLog->nOpens);
    EXPECT_EQ((HANDLE)hSecond, m_pLog->hLastClosed);
    EXPECT_EQ(hEdit, theme.GetCachedTheme());
}

TEST_F(UxThemeStandIn, ADestroyedWindowsThemeIsStillClosed)
{
    CExtUxTheme theme(StandIn());
    TestWindow gone, other;
    HTHEME hGone = theme.OpenThemeData(gone.Handle(), L"BUTTON");
    ASSERT_NE((HTHEME)NULL, hGone);
    // The window goes while its theme is still cached. The next open, for another window, must
    // close that theme all the same, or the handle would leak.
    gone.Destroy();
    theme.OpenThemeData(other.Handle(), L"BUTTON");
    EXPECT_EQ(1, m_pLog->nCloses);
    EXPECT_EQ((HANDLE)hGone, m_pLog->hLastClosed);

    // Closed directly as well, and by the keep-less close of the cache.
    TestWindow third;
    HTHEME hThird = theme.OpenThemeData(third.Handle(), L"BUTTON");
    third.Destroy();
    EXPECT_EQ(S_OK, theme.CloseCachedTheme(false));
    EXPECT_EQ((HANDLE)hThird, m_pLog->hLastClosed);
    // Closing a NULL handle gives 1 even with the library bound, the same answer as without one.
    EXPECT_EQ(1, theme.CloseThemeData(NULL));
}

TEST_F(UxThemeStandIn, ADeadWindowIsNeverAnsweredFromTheCache)
{
    CExtUxTheme theme(StandIn());
    TestWindow window;
    // Kept apart because Destroy() clears the window's own copy, and the second open needs the old
    // handle value.
    HWND hWnd = window.Handle();
    theme.OpenThemeData(hWnd, L"BUTTON");
    window.Destroy();
    theme.OpenThemeData(hWnd, L"BUTTON");
    // Window and class match the cached pair exactly, so a comparison of the two alone would give
    // one open. Windows can hand a dead window's handle value to a new window, hence the fresh
    // open and the close of the old theme.
    EXPECT_EQ(2, m_pLog->nOpens);
    EXPECT_EQ(1, m_pLog->nCloses);
}

TEST_F(UxThemeStandIn, AnEmptyClassListOpensTheWindowsClassName)
{
    CExtUxTheme theme(StandIn());
    TestWindow window;
    WCHAR strClass[MAX_PATH] = {};
    ::GetClassNameW(window.Handle(), strClass, MAX_PATH);
    const LPCWSTR lists[] = {L"", NULL};
    for (LPCWSTR strList : lists) {
        // Empties the cache so that the second pass, with NULL, cannot be answered by the theme
        // the first pass opened for the same window.
        theme.CloseCachedTheme(false);
        // Cleared so that the class name found afterwards must come from this pass's open.
        m_pLog->strLastClassList[0] = L'\0';
        ASSERT_NE((HTHEME)NULL, theme.OpenThemeData(window.Handle(), strList));
        EXPECT_STREQ(strClass, m_pLog->strLastClassList);
        EXPECT_EQ(window.Handle(), m_pLog->hLastOpenWindow);
    }
}

TEST_F(UxThemeStandIn, KeepingTheCacheClosesNothingAndDirectClosesForgetIt)
{
    CExtUxTheme theme(StandIn());
    TestWindow window;
    HTHEME hTheme = theme.OpenThemeData(window.Handle(), L"BUTTON");
    // With true the call leaves the theme open and cached, and answers 0.
    EXPECT_EQ(0, theme.CloseCachedTheme(true));
    EXPECT_EQ(0, m_pLog->nCloses);
    EXPECT_EQ(hTheme, theme.GetCachedTheme());

    // A caller that closes the handle itself: the cache never answers the
    // closed handle again, and nothing is closed twice.
    EXPECT_EQ(S_OK, theme.CloseThemeData(hTheme));
    EXPECT_EQ((HTHEME)NULL, theme.GetCachedTheme());
    HTHEME hAgain = theme.OpenThemeData(window.Handle(), L"BUTTON");
    EXPECT_NE(hTheme, hAgain);
    EXPECT_EQ(2, m_pLog->nOpens);
    // The one close is the direct one. Had the cache kept the closed handle, the second open would
    // have been answered with it or would have closed it again.
    EXPECT_EQ(1, m_pLog->nCloses);
}

TEST_F(UxThemeStandIn, DestructionClosesTheCachedTheme)
{
    TestWindow window;
    HTHEME hTheme = NULL;
    {
        // The inner scope ends the binder's life while the window and the log are still there to
        // check against.
        CExtUxTheme theme(StandIn());
        hTheme = theme.OpenThemeData(window.Handle(), L"BUTTON");
    }
    EXPECT_EQ(1, m_pLog->nCloses);
    EXPECT_EQ((HANDLE)hTheme, m_pLog->hLastClosed);
}

TEST_F(UxThemeStandIn, LunaInOliveGivesThemeKindTwo)
{
    {
        painttest::ScopedBindings bindings(StandIn());
        EXPECT_EQ(2, g_PaintManagerHolder.m_nThemeKind);
        // The stand-in opens every class, but reads no task-band colour.
        EXPECT_FALSE(g_PaintManagerHolder.m_bTaskBandColorsValid);
        // Whatever the detection opened is closed again.
        EXPECT_EQ((HTHEME)NULL, g_PaintManagerHolder.m_UxTheme.GetCachedTheme());
        // Compared with each other and not with a fixed number, so the test holds however many
        // themes the detection tries.
        EXPECT_EQ(m_pLog->nOpens, m_pLog->nCloses);
    }
    // The kind must go with the scoped bindings; a 2 left over here would pass into later tests.
    EXPECT_EQ(0, g_PaintManagerHolder.m_nThemeKind);
}

// --- Themed controls ---------------------------------------------------------

struct ControlsThemedCase {
    // The high word is the major version and the low word the minor: 0x00050051 is 5.81,
    // 0x0006000A is 6.10. A 0 stands below every real version.
    DWORD dwComCtl32Version;
    bool bNeedCommonControls6;
    bool bExpected;
};

TEST(UxThemeControls, ThemedControlsNeedTheThemeAndWhenAskedCommonControls6)
{
    // When common controls 6 are asked for, 6.0 and 6.10 pass while 5.81, 5.0 and 0 fail. When
    // they are not, the version plays no part, and even 0 gives themed controls.
    const ControlsThemedCase cases[] = {
        {0x00060000, true, true},  {0x00060000, false, true}, {0x0006000A, true, true},
        {0x00050051, true, false}, {0x00050000, true, false}, {0x00050000, false, true},
        {0, true, false},          {0, false, true},
    };
    for (const ControlsThemedCase& c : cases) {
        // Binds the real theme library and replaces just the version, so the theme is the same in
        // each case and the version alone decides.
        CExtUxTheme theme(CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(c.dwComCtl32Version));
        EXPECT_EQ(c.bExpected, theme.IsControlsThemed(c.bNeedCommonControls6))
            << std::hex << c.dwComCtl32Version << " " << c.bNeedCommonControls6;
    }
    CExtUxTheme absent(painttest::AbsentBindings());
    EXPECT_FALSE(absent.IsControlsThemed(false));
}

TEST(UxThemeControls, AnApplicationThatKeepsItsControlsUnthemedHasNoThemedControls)
{
    CExtUxTheme theme(painttest::PresentBindings());
    ASSERT_NE(nullptr, (void*)theme.m_pfnSetThemeAppProperties);
    const DWORD dwSaved = theme.GetThemeAppProperties();
    // Drops the STAP_ALLOW_CONTROLS bit for the whole process, not just for this binder.
    theme.m_pfnSetThemeAppProperties(STAP_ALLOW_NONCLIENT);
    const DWORD dwNow = theme.GetThemeAppProperties();
    const bool bThemed = theme.IsControlsThemed(false);
    // Put back before any check or skip can leave the test, since the later tests in this process
    // need themed controls. That is why the answers are stored first and judged afterwards.
    theme.m_pfnSetThemeAppProperties(dwSaved);
    if (dwNow != STAP_ALLOW_NONCLIENT)
        GTEST_SKIP() << "this system keeps its application properties";
    EXPECT_FALSE(bThemed);
    EXPECT_TRUE(theme.IsControlsThemed(false));
}

TEST(UxThemeControls, TheProgramsOwnBindingReadsTheLoadedCommonControls)
{
    // Wine's common controls 6 answer 5.81; Windows's answer 6.x.
    const DWORD dwVersion = ExtReadComCtl32Version();
    // Only the major version is checked, so both 5.81 and 6.x pass.
    EXPECT_GE(HIWORD(dwVersion), 5u);
    CExtUxTheme theme;
    // A binder made without a source takes its version from the loaded library, where the other
    // tests state one.
    EXPECT_EQ(dwVersion, theme.GetComCtl32Version());
}

// --- The visual-style kind the skins read ------------------------------------

TEST(UxThemeVisualStyle, KindAndActiveFollowTheBindings)
{
    struct Case {
        const char* strName;
        CExtSystemLibrarySource source;
        int nKind;
        bool bXpActive;
    };
    const Case cases[] = {
        // Wine reports Windows 7 without composition, themed, no Luna.
        {"present", painttest::PresentBindings(), 5, true},
        {"absent", painttest::AbsentBindings(), 0, false},
        {"stand-in", CExtSystemLibrarySource::File(ThemeStandInPath().c_str()), 2, true},
    };
    for (const Case& c : cases) {
        // The bindings are replaced before the manager is fetched and stay in force until the end
        // of the pass, so each case is asked under its own source.
        painttest::ScopedBindings bindings(c.source);
        CExtPaintManager* pManager = g_PaintManagerHolder.GetPaintManager();
        ASSERT_NE(nullptr, pManager);
        ASSERT_TRUE(pManager->IsKindOf(RUNTIME_CLASS(CExtPaintManagerXP)));
        // The kind and the active flag are separate answers: 5 and 2 are both active, and just the
        // case without a library is not.
        EXPECT_EQ(c.nKind, pManager->GetVisualStyleKind()) << c.strName;
        EXPECT_EQ(c.bXpActive, pManager->IsVisualStyleActive()) << c.strName;
        // The classic base never draws themed.
        EXPECT_FALSE(pManager->CExtPaintManager::IsVisualStyleActive()) << c.strName;
    }
}
