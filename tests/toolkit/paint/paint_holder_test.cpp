// The paint-manager holder: version flags and description, DPI and display
// flags, the optional system functions, theme detection, installs and the
// wheel setting.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "ExtCmdIcon.h"
#include "ExtCmdManager.h"
#include "ExtCmdProfile.h"
#include "ExtPaintManager.h"
#include "ExtPmBridge.h"
#include "ToolkitTestPaths.h"
#include "paint/module/ThemeStandIn.h"

#include <cwctype>
#include <string>
#include <vector>

namespace {

// The alias names the type of g_PaintManagerHolder, the one object the whole process shares. A
// test that changes its bindings, DPI, flags or installed manager has to undo that, because later
// tests read the same object.
typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

OSVERSIONINFOW Version(DWORD dwPlatform, DWORD dwMajor, DWORD dwMinor, DWORD dwBuild, LPCWSTR lpszServicePack)
{
    OSVERSIONINFOW vi = {};
    vi.dwOSVersionInfoSize = sizeof(vi);
    vi.dwPlatformId = dwPlatform;
    vi.dwMajorVersion = dwMajor;
    vi.dwMinorVersion = dwMinor;
    vi.dwBuildNumber = dwBuild;
    // lstrcpynW copies at most 127 characters and adds a terminator, 128 being the length of
    // szCSDVersion. This helper therefore can't build an unterminated text; a test that needs one
    // has to overwrite the array itself.
    lstrcpynW(vi.szCSDVersion, lpszServicePack, 128);
    return vi;
}

TEST(PaintHolderVersion, FlagsAndDescriptionOfEachSystem)
{
    const DWORD NT = VER_PLATFORM_WIN32_NT, W9X = VER_PLATFORM_WIN32_WINDOWS, W32S = VER_PLATFORM_WIN32s;
    struct Row {
        OSVERSIONINFOW vi;
        BYTE nPlatform;
        BYTE nVersion;
        // The text is the system name, " v.", major.minor, the build in brackets, a space and the
        // service pack. The separators stay when a part is empty: without a service pack the text
        // ends in a space, and 5.2, which gets no name, starts with one. The pack " A" brings its
        // own space, hence two in a row.
        const wchar_t* pszDescription;
    } rows[] = {
        {Version(NT, 5, 1, 2600, L"Service Pack 3"), 0x20, 0x0F, L"Windows XP v.5.1 (build 2600) Service Pack 3"},
        {Version(W9X, 4, 0, 950, L""), 0x06, 0x00, L"Windows 95 v.4.0 (build 950) "},
        {Version(W9X, 4, 10, 1998, L" A"), 0x1A, 0x00, L"Windows 98 v.4.10 (build 1998)  A"},
        {Version(W9X, 5, 0, 1, L""), 0x12, 0x00, L"Windows 98 or later v.5.0 (build 1) "},
        {Version(NT, 4, 0, 1381, L"Service Pack 6"), 0x60, 0x02, L"Windows NT v.4.0 (build 1381) Service Pack 6"},
        {Version(NT, 3, 51, 1057, L""), 0x20, 0x00, L"Windows NT v.3.51 (build 1057) "},
        {Version(NT, 5, 0, 2195, L""), 0xA0, 0x06, L"Windows 2000 v.5.0 (build 2195) "},
        {Version(NT, 5, 2, 3790, L"Service Pack 2"), 0x20, 0x0E, L" v.5.2 (build 3790) Service Pack 2"},
        {Version(NT, 6, 0, 6002, L"Service Pack 2"), 0x20, 0x3E, L"Windows Vista v.6.0 (build 6002) Service Pack 2"},
        {Version(NT, 6, 1, 7601, L"Service Pack 1"), 0x20, 0xEE, L"Windows 7 v.6.1 (build 7601) Service Pack 1"},
        {Version(NT, 10, 0, 19045, L""), 0x20, 0x2E, L"Windows NT v.10.0 (build 19045) "},
        {Version(W32S, 3, 10, 0, L""), 0x01, 0x00, L"Win32s v.3.10 (build 0) "},
    };
    for (const Row& row : rows) {
        // Names the version in a failure message, since the comparisons below look alike for all
        // rows.
        SCOPED_TRACE(testing::Message() << row.vi.dwMajorVersion << "." << row.vi.dwMinorVersion);
        const Holder::VersionFacts facts = Holder::DescribeVersion(row.vi);
        EXPECT_EQ(row.nPlatform, facts.nPlatformFlags);
        EXPECT_EQ(row.nVersion, facts.nVersionFlags);
        EXPECT_STREQ(row.pszDescription, facts.strDescription);
    }
}

TEST(PaintHolderVersion, AServicePackTextWithoutTerminatorIsCutAtItsEnd)
{
    OSVERSIONINFOW vi = Version(VER_PLATFORM_WIN32_NT, 6, 1, 7601, L"");
    // Overwrites all 128 elements, the terminator included, so that DescribeVersion has to stop at
    // the array's length and not at a zero.
    for (WCHAR& ch : vi.szCSDVersion)
        ch = L'x';
    const CString strDescription = Holder::DescribeVersion(vi).strDescription;
    // The expected text is the usual prefix followed by exactly 128 letters: one fewer would mean
    // a lost character, one more a read past the array.
    EXPECT_EQ(std::wstring(L"Windows 7 v.6.1 (build 7601) ") + std::wstring(128, L'x'),
              std::wstring((LPCWSTR)strDescription));
}

TEST(PaintHolderVersion, TheHolderDescribesTheRunningSystem)
{
    OSVERSIONINFOW vi = {};
    // GetVersionExW fails unless the structure's size is filled in before the call.
    vi.dwOSVersionInfoSize = sizeof(vi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ASSERT_TRUE(::GetVersionExW(&vi));
#pragma GCC diagnostic pop
    // The holder's stored facts are compared with a fresh DescribeVersion of the same system, so
    // this part holds on any version. The family checks after it are fixed and need Vista or
    // later.
    const Holder::VersionFacts facts = Holder::DescribeVersion(vi);
    EXPECT_EQ(facts.nPlatformFlags, g_PaintManagerHolder.m_nPlatformFlags);
    EXPECT_EQ(facts.nVersionFlags, g_PaintManagerHolder.m_nVersionFlags);
    EXPECT_STREQ(facts.strDescription, g_PaintManagerHolder.GetSystemDescription());
    EXPECT_TRUE(g_PaintManagerHolder.IsNtFamily());
    EXPECT_TRUE(g_PaintManagerHolder.IsWin2000OrLater());
    EXPECT_TRUE(g_PaintManagerHolder.IsWinXPOrLater());
    EXPECT_TRUE(g_PaintManagerHolder.IsWinVistaOrLater());
    EXPECT_FALSE(g_PaintManagerHolder.Is95Family());
    EXPECT_FALSE(g_PaintManagerHolder.IsNT4());
    // Windows 2000 or later: the skinned non-client scroll bars are on.
    EXPECT_TRUE(g_PaintManagerHolder.IsNcScrollBarsOn());
}

// Puts the holder's DPI and display flags back when a test ends.
class PaintHolderDpi : public testing::Test {
protected:
    void SetUp() override
    {
        m_nDpiX = g_PaintManagerHolder.GetDpiX();
        m_nDpiY = g_PaintManagerHolder.GetDpiY();
        m_nFlags = g_PaintManagerHolder.GetDisplayFlags();
    }
    void TearDown() override
    {
        g_PaintManagerHolder.SetDpi(m_nDpiX, m_nDpiY);
        // SetDisplayFlags drops undefined bits, but the saved value came from GetDisplayFlags, so
        // it goes back unchanged.
        g_PaintManagerHolder.SetDisplayFlags(m_nFlags);
    }
    int m_nDpiX = 0, m_nDpiY = 0;
    BYTE m_nFlags = 0;
};

TEST_F(PaintHolderDpi, MeasuredAtStartAndSettable)
{
    // The screen's own device context gives the values that the holder is expected to have
    // measured. The comparison holds only while no earlier test has left other DPI values behind,
    // which is why the fixture restores them.
    HDC hDC = ::GetDC(NULL);
    const int nDpiX = ::GetDeviceCaps(hDC, LOGPIXELSX), nDpiY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(NULL, hDC);
    EXPECT_EQ(nDpiX, g_PaintManagerHolder.GetDpiX());
    EXPECT_EQ(nDpiY, g_PaintManagerHolder.GetDpiY());
    EXPECT_EQ((nDpiX + nDpiY) / 2, g_PaintManagerHolder.GetDpiMean());
    EXPECT_EQ(0x0F, g_PaintManagerHolder.GetDisplayFlags());

    // The mean is truncated.
    g_PaintManagerHolder.SetDpi(120, 145);
    EXPECT_EQ(120, g_PaintManagerHolder.GetDpiX());
    EXPECT_EQ(145, g_PaintManagerHolder.GetDpiY());
    // (120 + 145) / 2 is 132.5, and the integer division drops the half.
    EXPECT_EQ(132, g_PaintManagerHolder.GetDpiMean());
}

TEST_F(PaintHolderDpi, ScalingFlagPerAxis)
{
    struct Row {
        BYTE nFlags;
        // The index is the axis plus one, so that -1 fits. Axes -1 and 3 lie outside the valid
        // range 0 to 2 and must give false whatever the flags are. Axis n answers to bit 1 << n:
        // 0x0C switches on axis 2 through 0x04, while its 0x08 belongs to no axis.
        bool bAxis[5];  // axes -1, 0, 1, 2, 3
    } rows[] = {
        {0x0F, {false, true, true, true, false}},
        {0x00, {false, false, false, false, false}},
        {0x01, {false, true, false, false, false}},
        {0x02, {false, false, true, false, false}},
        {0x0C, {false, false, false, true, false}},
    };
    for (const Row& row : rows) {
        g_PaintManagerHolder.SetDisplayFlags(row.nFlags);
        for (int nAxis = -1; nAxis <= 3; ++nAxis)
            EXPECT_EQ(row.bAxis[nAxis + 1], g_PaintManagerHolder.IsDpiScalingOn(nAxis))
                << "flags " << int(row.nFlags) << " axis " << nAxis;
    }
    // Only the four defined bits are kept.
    g_PaintManagerHolder.SetDisplayFlags(0xF7);
    // 0xF7 & 0x0F is 0x07. The bit missing from it, 0x08, is the one that IsNcScrollBarsOn reads,
    // so the scroll bars are off although the three axis bits are set.
    EXPECT_EQ(0x07, g_PaintManagerHolder.GetDisplayFlags());
    EXPECT_FALSE(g_PaintManagerHolder.IsNcScrollBarsOn());
}

// Paths are compared in lower case because Windows ignores case in file names and the system may
// report the same folder in different spellings. The buffer starts zeroed, so a failed call yields
// an empty string and the comparison fails cleanly.
std::wstring LowerModulePath(HMODULE hModule)
{
    WCHAR szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(hModule, szPath, MAX_PATH);
    std::wstring path(szPath);
    for (wchar_t& ch : path)
        ch = (wchar_t)std::towlower(ch);
    return path;
}

TEST(PaintHolderSystem, OptionalFunctionsOfMsImg32AndUser32)
{
    Holder& h = g_PaintManagerHolder;
    // The function pointers are cast to void* so that they can be compared with nullptr and with
    // GetProcAddress results of another type.
    EXPECT_NE(nullptr, (void*)h.m_pfnMsImgGradientFill);
    EXPECT_NE(nullptr, (void*)h.m_pfnMsImgAlphaBlend);
    EXPECT_NE(nullptr, (void*)h.m_pfnMsImgTransparentBlt);
    // Wine's msimg32 has neither.
    EXPECT_EQ(nullptr, (void*)h.m_pfnMsImgAlphaDIBBlend);
    EXPECT_EQ(nullptr, (void*)h.m_pfnMsImgTransparentDIBits);
    EXPECT_NE(nullptr, (void*)h.m_pfnAnimateWindow);
    EXPECT_NE(nullptr, (void*)h.m_pfnSetLayeredWindowAttributes);
    EXPECT_NE(nullptr, (void*)h.m_pfnUpdateLayeredWindow);
    EXPECT_NE(nullptr, (void*)h.m_pfnPrintWindow);
    // Not null is not enough here: the pointer must be the export of the user32 that the process
    // has loaded.
    EXPECT_EQ((void*)::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "PrintWindow"), (void*)h.m_pfnPrintWindow);
    // 32 bits per pixel on Windows 2000 or later with UpdateLayeredWindow.
    EXPECT_TRUE(h.m_bLayeredWindows);

    // msimg32 is the system folder's copy.
    HMODULE hMsImg32 = ::GetModuleHandleW(L"msimg32.dll");
    // GetModuleHandleW finds only modules that are already loaded and loads nothing itself, so a
    // null result means msimg32 was never brought in.
    ASSERT_NE(nullptr, hMsImg32);
    EXPECT_EQ((void*)::GetProcAddress(hMsImg32, "AlphaBlend"), (void*)h.m_pfnMsImgAlphaBlend);
    WCHAR szSystem[MAX_PATH] = {};
    ::GetSystemDirectoryW(szSystem, MAX_PATH);
    std::wstring system(szSystem);
    for (wchar_t& ch : system)
        ch = (wchar_t)std::towlower(ch);
    // Comparing the full path tells the system folder's copy from one of the same name in the
    // program's folder or elsewhere on the search path.
    EXPECT_EQ(system + L"\\msimg32.dll", LowerModulePath(hMsImg32));
}

TEST(PaintHolderSystem, RebindingOverNothingAndBack)
{
    Holder& h = g_PaintManagerHolder;
    {
        // The replacement bindings last as long as this object. Its destructor rebinds the holder
        // at the end of the block, and the checks after the block depend on that.
        painttest::ScopedBindings absent(painttest::AbsentBindings());
        EXPECT_EQ(nullptr, (void*)h.m_pfnMsImgGradientFill);
        EXPECT_EQ(nullptr, (void*)h.m_pfnMsImgAlphaBlend);
        EXPECT_EQ(nullptr, (void*)h.m_pfnMsImgTransparentBlt);
        EXPECT_FALSE(h.m_UxTheme.IsModuleLoaded());
        EXPECT_FALSE(h.m_DWM.IsModuleLoaded());
        // Without a theme module the kind must fall back to themeNone and not keep what an earlier
        // detection found.
        EXPECT_EQ(Holder::themeNone, h.m_nThemeKind);
        EXPECT_FALSE(h.m_bTaskBandColorsValid);
        // user32's functions stay: the process always has user32.
        EXPECT_NE(nullptr, (void*)h.m_pfnPrintWindow);
    }
    EXPECT_NE(nullptr, (void*)h.m_pfnMsImgGradientFill);
    EXPECT_NE(nullptr, (void*)h.m_pfnMsImgAlphaBlend);
    EXPECT_TRUE(h.m_UxTheme.IsModuleLoaded());
}

TEST(PaintHolderTheme, WinesLightThemeIsNoKnownKindAndHasNoTaskBand)
{
    painttest::ScopedBindings present(painttest::PresentBindings());
    Holder& h = g_PaintManagerHolder;
    // Both fields get values that detection would not produce here. If DetectThemeName merely left
    // them alone on failure, the checks below would see 99 and true.
    h.m_nThemeKind = 99;
    h.m_bTaskBandColorsValid = true;
    h.DetectThemeName();
    EXPECT_EQ(Holder::themeNone, h.m_nThemeKind);
    // Wine has no TASKBAND class: the colours stay invalid.
    EXPECT_FALSE(h.m_bTaskBandColorsValid);
    // The detection leaves no theme open.
    EXPECT_EQ(nullptr, h.m_UxTheme.GetCachedTheme());
}

TEST(PaintHolderTheme, LunaInOliveIsKindTwoAndTheTaskBandIsAskedOfTheDesktop)
{
    const std::wstring path = toolkittest::TestProgramFolder() + L"\\ThemeStandIn.dll";
    // The test holds its own reference to the module. Loading the same path again yields the same
    // module, so the holder's calls write to the log read here, and pLog stays valid until the
    // FreeLibrary at the end, after the bindings are back.
    HMODULE hStandIn = ::LoadLibraryW(path.c_str());
    ASSERT_NE(nullptr, hStandIn);
    ThemeStandInGetLogFn pfnGetLog = (ThemeStandInGetLogFn)(void*)::GetProcAddress(hStandIn, "ThemeStandInGetLog");
    ASSERT_NE(nullptr, pfnGetLog);
    ThemeStandInLog* pLog = pfnGetLog();
    {
        painttest::ScopedBindings standIn(CExtSystemLibrarySource::File(path.c_str()));
        Holder& h = g_PaintManagerHolder;
        *pLog = ThemeStandInLog();
        // The log is cleared after the bindings are in place, so the single open and close counted
        // below belong to this call and not to the rebinding.
        h.DetectThemeName();
        EXPECT_EQ(Holder::themeLunaOlive, h.m_nThemeKind);
        EXPECT_EQ(1, pLog->nOpens);
        EXPECT_EQ(::GetDesktopWindow(), pLog->hLastOpenWindow);
        EXPECT_STREQ(L"TASKBAND", pLog->strLastClassList);
        // The stand-in has no theme colours: the task band stays invalid,
        // and the theme it opened is closed again.
        EXPECT_FALSE(h.m_bTaskBandColorsValid);
        EXPECT_EQ(1, pLog->nCloses);
        EXPECT_EQ(pLog->hLastOpened, pLog->hLastClosed);
    }
    // No detection is called here by hand: going back to the normal bindings must itself replace
    // the olive kind.
    EXPECT_EQ(Holder::themeNone, g_PaintManagerHolder.m_nThemeKind);
    ::FreeLibrary(hStandIn);
}

// ---- installs ----

std::vector<std::string> g_events;

// A skin that records its set-up steps and its destruction.
class CCountingSkin : public CExtPaintManagerXP {
public:
    // The name becomes the prefix of each event, so that two skins alive in one test can be told
    // apart in g_events.
    explicit CCountingSkin(const char* pszName = "skin") : m_strName(pszName) {}
    // The destructor event is how the tests see when the holder deletes a manager it owns.
    ~CCountingSkin() override { g_events.push_back(m_strName + ":deleted"); }
    void InitFontsAndSysColors() override
    {
        // The step is recorded before the base class runs, and the base call is kept so that the
        // skin is really set up and usable once installed.
        g_events.push_back(m_strName + ":fonts");
        CExtPaintManagerXP::InitFontsAndSysColors();
    }
    void InitTranslatedColors() override
    {
        g_events.push_back(m_strName + ":translated");
        CExtPaintManagerXP::InitTranslatedColors();
    }
    void InitBlendBrushes() override
    {
        g_events.push_back(m_strName + ":brushes");
        CExtPaintManagerXP::InitBlendBrushes();
    }
    std::string m_strName;
};

// A bridge that records what it hears, and may try to install a manager
// of its own meanwhile.
class CInstallingBridge : public CExtPmBridge {
public:
    HWND GetBridgeWindow() const override { return NULL; }
    // Runs inside the holder's own InstallPaintManager call, which makes it the place to observe
    // the running flag and to try a second install before the first has returned.
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override
    {
        g_events.push_back("bridge");
        m_bInstallRunning = g_PaintManagerHolder.IsInstallRunning();
        if (m_pToInstall != NULL)
            m_bNestedResult = g_PaintManagerHolder.InstallPaintManager(m_pToInstall);
        CExtPmBridge::OnPaintManagerChanged(pGlobalPM);
    }
    // Not owned by the bridge. After a refused install the pointer still belongs to the test,
    // which must delete it.
    CExtPaintManager* m_pToInstall = NULL;
    // Starts as true, so that only a refusal that really happened can turn it to false.
    bool m_bNestedResult = true;
    bool m_bInstallRunning = false;
};

TEST(PaintHolderInstall, SetUpStepsInOrderAndTheOldManagerGoesFirst)
{
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CCountingSkin("old")));
    CInstallingBridge bridge;
    bridge.AttachToPaintManager();
    // Drops the events of installing the old skin; the list compared below then covers the second
    // install alone.
    g_events.clear();
    CCountingSkin* pNew = new CCountingSkin("new");
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pNew));
    // The old manager is gone before the first set-up step of the new one, and bridges hear of the
    // change only once the new one is fully set up.
    EXPECT_EQ((std::vector<std::string>{"old:deleted", "new:fonts", "new:translated", "new:brushes", "bridge"}),
              g_events);
    EXPECT_TRUE(bridge.m_bInstallRunning);
    EXPECT_FALSE(g_PaintManagerHolder.IsInstallRunning());
    EXPECT_EQ(pNew, g_PaintManagerHolder.GetPaintManager());

    // The installed manager again: nothing runs again.
    g_events.clear();
    // Installing the current manager must succeed without the usual deletion, which would destroy
    // the very object being installed.
    EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(pNew));
    EXPECT_TRUE(g_PaintManagerHolder.EnsureInstalled());
    EXPECT_TRUE(g_events.empty());

    // Detached before the next install, otherwise a "bridge" event would join the list. The bridge
    // is also a local object and must not stay registered after the test.
    bridge.DetachFromPaintManager();
    g_events.clear();
    // NULL deletes the current manager; the GetPaintManager call below then supplies the XP skin.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_EQ(std::vector<std::string>{"new:deleted"}, g_events);
    EXPECT_TRUE(g_PaintManagerHolder.GetPaintManager()->IsKindOf(RUNTIME_CLASS(CExtPaintManagerXP)));
}

TEST(PaintHolderInstall, AnInstallFromABridgesReactionIsRefusedAndBothManagersLive)
{
    CInstallingBridge bridge;
    CCountingSkin* pNested = new CCountingSkin("nested");
    // Has to be set before the outer install, as the bridge makes its attempt during that
    // install's notification.
    bridge.m_pToInstall = pNested;
    bridge.AttachToPaintManager();
    CCountingSkin* pOuter = new CCountingSkin("outer");
    g_events.clear();
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pOuter));
    // Has to come before the final InstallPaintManager(NULL): a bridge still attached could offer
    // the nested skin again after it was deleted.
    bridge.DetachFromPaintManager();
    EXPECT_FALSE(bridge.m_bNestedResult);
    EXPECT_EQ(pOuter, g_PaintManagerHolder.GetPaintManager());
    // The refused manager was neither set up nor deleted: it is still ours.
    for (const std::string& event : g_events)
        EXPECT_EQ(std::string::npos, event.find("nested")) << event;
    // The holder takes ownership only of a manager it accepts, so this is the one deletion of the
    // nested skin.
    delete pNested;
    EXPECT_EQ("nested:deleted", g_events.back());
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
}

TEST(PaintHolderInstall, GeneratedCommandIconImagesGoSuppliedOnesStay)
{
    ASSERT_NE(nullptr, g_PaintManagerHolder.GetPaintManager());
    g_CmdManager->AddProfile(L"holder-icons");
    CExtCmdProfile* pProfile = g_CmdManager->FindProfile(L"holder-icons");
    ASSERT_NE(nullptr, pProfile);
    // Builds a command whose icon has just a normal image. The icon is handed to the profile and
    // not deleted here; the returned pointer serves to look at it later and is good only while the
    // profile exists.
    auto MakeIcon = [&](UINT nCmdID) {
        pProfile->AllocateCommand(nCmdID);
        CExtCmdIcon* pIcon = new CExtCmdIcon;
        HDC hDC = ::GetDC(NULL);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, 4, 4);
        ::ReleaseDC(NULL, hDC);
        EXPECT_TRUE(pIcon->AssignFromBitmapHandle(hBitmap, COLORREF(-1), NULL, false));
        ::DeleteObject(hBitmap);
        EXPECT_TRUE(pProfile->SetCommandIcon(nCmdID, pIcon, true));
        return pIcon;
    };
    CExtCmdIcon* pGenerated = MakeIcon(401);
    CExtCmdIcon* pSupplied = MakeIcon(402);
    ASSERT_TRUE(g_PaintManagerHolder->MakeDisabledIcon(pGenerated));
    ASSERT_TRUE(pSupplied->m_bmpDisabled.AssignFromBitmap(pSupplied->m_bmpNormal));
    // Both icons now have a disabled image, and this flag is what marks one as supplied. Without
    // it the install below would take the copy for a generated image and drop it.
    pSupplied->m_dwFlags |= CExtCmdIcon::flagDisabledSupplied;
    ASSERT_FALSE(pGenerated->m_bmpDisabled.IsEmpty());

    // Generated images depend on the manager that made them, so changing the manager empties them.
    // Normal images and supplied ones are kept.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_TRUE(pGenerated->m_bmpDisabled.IsEmpty());
    EXPECT_FALSE(pSupplied->m_bmpDisabled.IsEmpty());
    EXPECT_FALSE(pGenerated->m_bmpNormal.IsEmpty());
    // The command manager is shared too, so the profile must not outlive the test.
    EXPECT_TRUE(g_CmdManager->RemoveProfile(L"holder-icons"));
}

TEST(PaintHolderInstall, FirstUseInstallsTheXpSkin)
{
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(nullptr, pPM);
    // Compares the exact runtime class, where IsKindOf would also accept a derived skin that has a
    // runtime class of its own.
    EXPECT_EQ(RUNTIME_CLASS(CExtPaintManagerXP), pPM->GetRuntimeClass());
    EXPECT_EQ(pPM, g_PaintManagerHolder.operator->());
}

// ---- wheel ----

TEST(PaintHolderWheel, ClampRaisesZeroAndOneToTwo)
{
    // Only the lower end is clamped. The largest UINT passes unchanged, which also shows that the
    // value is not treated as signed, where it would be -1 and be raised to 2.
    const UINT rows[][2] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {100, 100}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const auto& row : rows)
        EXPECT_EQ(row[1], Holder::ClampWheelScrollLines(row[0])) << row[0];
}

TEST(PaintHolderWheel, TheSystemSettingClamped)
{
    UINT nLines = 0;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0));
    EXPECT_EQ(Holder::ClampWheelScrollLines(nLines), g_PaintManagerHolder.GetWheelScrollLines());
    // Asked a second time, because a repeated call must give the same answer as the first.
    EXPECT_EQ(Holder::ClampWheelScrollLines(nLines), g_PaintManagerHolder.GetWheelScrollLines());
}

}  // namespace
