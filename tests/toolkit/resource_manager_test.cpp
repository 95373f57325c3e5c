// The resource manager: where strings, menus, accelerators and buffers come
// from, the right-to-left answer, the locale chain, the state stream and its
// sinks, and the library version.
#include <gtest/gtest.h>

#include "ExtBitmap.h"
#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ResourceTestSupport.h"
#include "ToolkitTestPaths.h"
#include "WindowTestSupport.h"
#include "ToolkitTestIds.h"

#include <AfxStreamFile.h>
#include <afxcoll.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Runs CExtResourceManager against the test program's own resources and a separate resource
// module, with language selection on and off, since that switch changes where resources are
// searched and which language or locale counts. Recording subclasses and replaced function
// pointers show which languages and locales are tried, and in what order, besides the final
// answer. The later tests pass a manager's state through a stream to a holder and its registered
// sinks, and follow the dialog font from a face name into a tree of windows. Objects shared by the
// whole process are put back after use.
const WORD kGerman = 1031;
const WORD kEnglish = 1033;

// Records every buffer load the manager tries: (resource name, language).
class CRecordingManager : public CExtResourceManager {
public:
    using CExtResourceManager::CExtResourceManager;
    // Notes the attempt before forwarding it, so loads that fail are listed too. The cast to a
    // number is meaningful because the tests look up resources by integer id.
    bool LoadResourceBufferInLanguage(CExtResourceMemoryBuffer& buffer, LPCTSTR lpszType, LPCTSTR lpszName,
                                      WORD nLangId, WORD* pnLangIdOut, HINSTANCE* phModuleOut) override
    {
        m_loads.emplace_back((UINT)(UINT_PTR)lpszName, nLangId);
        return CExtResourceManager::LoadResourceBufferInLanguage(buffer, lpszType, lpszName, nLangId, pnLangIdOut,
                                                                 phModuleOut);
    }
    std::vector<std::pair<UINT, WORD>> m_loads;
};

// Keeps three outcomes apart: "<missing>" when the manager reports failure, an empty text when an
// empty string was found, and "untouched" when success is reported without anything being written.
CString Load(CExtResourceManager& manager, UINT nID, bool* pbFound = NULL)
{
    CString strText = L"untouched";
    const bool bFound = manager.LoadString(strText, nID);
    if (pbFound != NULL)
        *pbFound = bFound;
    return bFound ? strText : CString(L"<missing>");
}

TEST(ResourceManager, StringTableBlocksWithLanguageSelection)
{
    CRecordingManager manager(true, kEnglish);
    WORD nLang = 0;
    CString strText;
    ASSERT_TRUE(manager.LoadString(strText, IDS_TEST_FIVE, &nLang));
    EXPECT_STREQ(L"Five", strText);
    EXPECT_EQ(kEnglish, nLang);
    // 30005 lives in block 30005 / 16 + 1, after five entries of that block.
    ASSERT_EQ(1u, manager.m_loads.size());
    // 30005 / 16 is 1875 with remainder 5, so the block is 1876 and the string is the entry at
    // index 5. One recorded load shows that the default language was not asked once the text had
    // been found.
    EXPECT_EQ(std::make_pair(1876u, kEnglish), manager.m_loads[0]);
    EXPECT_STREQ(L"Zero", Load(manager, IDS_TEST_ZERO));
    EXPECT_STREQ(L"Three", Load(manager, 30003));
    // An empty entry of a found block is found, and empty.
    bool bFound = false;
    // Success with an empty text differs from the result without language selection, where the
    // next test finds the same id reported as missing.
    CString strEmpty = manager.LoadString(strText, 30002) ? strText : CString(L"<missing>");
    EXPECT_STREQ(L"", strEmpty);

    // A string missing in the block of the selected language comes from the
    // default language; with the default language selected it is not tried
    // twice.
    struct {
        WORD nLanguage;
        UINT nID;
        const wchar_t* pszText;
        // The languages expected in the recorded loads, in order. A list of two means the selected
        // language failed first and the default language was asked next.
        std::vector<WORD> tried;
    } cases[] = {
        {kGerman, IDS_TEST_FIVE, L"DE-marker five", {kGerman}},
        {kGerman, IDS_TEST_ENGLISH_ONLY, L"English only", {kGerman, kEnglish}},
        {kGerman, 30500, L"<missing>", {kGerman, kEnglish}},
        {kEnglish, 30500, L"<missing>", {kEnglish}},
        {kEnglish, IDS_TEST_ENGLISH_ONLY, L"English only", {kEnglish}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        SCOPED_TRACE(c.nLanguage);
        manager.SetLanguage(c.nLanguage);
        // Drops the loads of earlier cases, so that the list compared below belongs to this lookup
        // alone.
        manager.m_loads.clear();
        EXPECT_STREQ(c.pszText, Load(manager, c.nID, &bFound));
        std::vector<WORD> tried;
        for (const auto& load : manager.m_loads)
            tried.push_back(load.second);
        EXPECT_EQ(c.tried, tried);
    }
}

TEST(ResourceManager, WithoutSelectionLoadsComeFromTheCurrentResourceHandle)
{
    CRecordingManager manager;
    EXPECT_FALSE(manager.IsLanguageSelectionAllowed());
    // English is the language of a new manager even though selection is off and the language plays
    // no part in these string loads.
    EXPECT_EQ(kEnglish, manager.GetLanguage());
    bool bFound = false;
    EXPECT_STREQ(L"Five", Load(manager, IDS_TEST_FIVE, &bFound));
    // Strings take another route without selection: the overridden buffer loader is not called at
    // all.
    EXPECT_TRUE(manager.m_loads.empty());
    EXPECT_STREQ(L"Grey - 40", Load(manager, 30317));
    // The empty entry 30002 counts as missing here, because this route does not tell an empty
    // string from an absent one.
    EXPECT_STREQ(L"<missing>", Load(manager, 30002));
    {
        // While this object lives, the ids of the test program are not found. The block ends
        // before the checks below, which need the usual resource handle again.
        mfctest::ForeignResources foreign;
        EXPECT_STREQ(L"<missing>", Load(manager, IDS_TEST_FIVE, &bFound));
        EXPECT_FALSE(bFound);
        EXPECT_EQ(NULL, manager.FindResourceHandle(RT_DIALOG, IDD_TEST_CLASSIC));
        CMenu menu;
        EXPECT_FALSE(manager.LoadMenu(menu, IDR_TEST_MENU));
    }
    HRSRC hResource = NULL;
    // The return value names the module that holds the resource; the optional last argument
    // receives the resource handle within it.
    EXPECT_EQ(AfxGetResourceHandle(), manager.FindResourceHandle(RT_DIALOG, IDD_TEST_CLASSIC, NULL, &hResource));
    EXPECT_NE(nullptr, hResource);
    CExtResourceManager::CExtResourceMemoryBuffer buffer;
    ASSERT_TRUE(manager.LoadResourceBuffer(buffer, MAKEINTRESOURCE(240), MAKEINTRESOURCE(IDD_TEST_CLASSIC)));
    EXPECT_GT(buffer.GetSize(), 16u);
    // The buffer still holds the data of the successful load, so this shows that a failed load
    // empties it instead of leaving old content.
    EXPECT_FALSE(manager.LoadResourceBuffer(buffer, MAKEINTRESOURCE(240), MAKEINTRESOURCE(IDD_TEST_MISSING)));
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(ResourceManager, ListedModulesComeFirstWithSelection)
{
    const std::wstring path = toolkittest::TestResourceModulePath();
    // Maps the file for its resources only, without running any of its code.
    HMODULE hModule = ::LoadLibraryExW(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, hModule) << ::GetLastError();
    {
        // The inner block destroys the manager while the module it lists is still loaded.
        CExtResourceManager manager(true, kEnglish);
        manager.AddResourceModule(NULL);  // skipped
        manager.AddResourceModule(hModule);
        // The module and the application both have a string with this id, and the listed module
        // wins over the application's "Five".
        EXPECT_STREQ(L"Module five", Load(manager, IDS_TEST_FIVE));
        // What the module lacks comes from the application module.
        EXPECT_STREQ(L"English only", Load(manager, IDS_TEST_ENGLISH_ONLY));
        HRSRC hResource = NULL;
        // 1876 is the block of IDS_TEST_FIVE, which the module has; the dialog below is found only
        // in the application, so the search goes on to it.
        EXPECT_EQ(hModule, manager.FindResourceHandle(RT_STRING, 1876, NULL, &hResource));
        EXPECT_EQ(AfxGetResourceHandle(), manager.FindResourceHandle(RT_DIALOG, IDD_TEST_CLASSIC));
        // Without selection the listed modules are not searched.
        manager.AllowLanguageSelection(false);
        EXPECT_STREQ(L"Five", Load(manager, IDS_TEST_FIVE));
    }
    ::FreeLibrary(hModule);
}

// A global, because the manager takes a plain function pointer, which cannot carry a value of its
// own.
LANGID g_userLanguage = 0;
LANGID WINAPI FakeUserLanguage() { return g_userLanguage; }

TEST(ResourceManager, RightToLeftFollowsTheLanguageOrTheOverride)
{
    struct {
        bool bSelection;
        WORD nLanguage;
        LANGID nUserLanguage;
        // -1 leaves the decision to the language, while 0 and 1 force left-to-right and
        // right-to-left. Without selection the user's language decides and the manager's is
        // ignored; with selection it is the reverse. So {false, 0x0401, kEnglish, -1} gives false,
        // and {true, 0x0401, kEnglish, -1} gives true.
        int nOverride;
        bool bRightToLeft;
    } cases[] = {
        {false, kEnglish, 0x0401, -1, true},  {false, kEnglish, kEnglish, -1, false},
        {false, 0x0401, kEnglish, -1, false}, {false, kEnglish, 0x040D, -1, true},
        {false, kEnglish, 0x0401, 0, false},  {false, kEnglish, kEnglish, 1, true},
        {true, 0x0401, kEnglish, -1, true},   {true, 0x4001, kEnglish, -1, true},
        {true, kEnglish, 0x0401, -1, false},  {true, 0x0402, kEnglish, -1, false},
        {true, 0x0401, kEnglish, 0, false},   {true, kGerman, kEnglish, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bSelection << " " << c.nLanguage << " " << c.nUserLanguage << " "
                                          << c.nOverride);
        CExtResourceManager manager(c.bSelection, c.nLanguage);
        // Replaces the system query before the first question about direction, so the result does
        // not depend on the machine running the test.
        manager.m_localeFunctions.pGetUserDefaultLangID = FakeUserLanguage;
        g_userLanguage = c.nUserLanguage;
        // The setter returns the previous override, which is -1 for every new manager whatever is
        // being set.
        EXPECT_EQ(-1, manager.SetRightToLeftOverride(c.nOverride));
        EXPECT_EQ(c.bRightToLeft, manager.IsRightToLeft());
        // The layout is the same answer as a number: 1 is the Windows flag for right-to-left
        // layout, 0 means none.
        EXPECT_EQ(c.bRightToLeft ? 1u : 0u, manager.GetLangLayout());
    }
    // Every language of the right-to-left list, and some that are not.
    const WORD kRightToLeft[] = {0x0401, 0x040D, 0x0420, 0x0429, 0x0446, 0x0459, 0x0460, 0x0801,
                                 0x0820, 0x0860, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001,
                                 0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801, 0x3C01, 0x4001};
    CExtResourceManager selecting(true, kEnglish);
    for (WORD nLanguage : kRightToLeft) {
        selecting.SetLanguage(nLanguage);
        EXPECT_TRUE(selecting.IsRightToLeft()) << nLanguage;
    }
    // 0x4401 has the same primary language bits as 0x4001, which is in the list above, yet it is
    // not right-to-left. The full language id counts, not the primary language alone.
    for (WORD nLanguage : {0x0400, 0x0402, 0x0409, 0x040C, 0x0419, 0x0804, 0x4401, 0x0000}) {
        selecting.SetLanguage(nLanguage);
        EXPECT_FALSE(selecting.IsRightToLeft()) << nLanguage;
    }
    // The real user language, taken by Wine from the test's locale.
    CExtResourceManager manager;
    EXPECT_EQ(::GetUserDefaultLangID() == 0x0401, manager.IsRightToLeft());
}

std::vector<LCID> g_localesTried;
LCID g_workingLocale = 0;
// Stands in for the system date function. It logs each locale and fails with 0 unless the locale
// is the one chosen as working; success returns 3, the length of "ok" with its terminator. A null
// or short buffer is left alone.
int WINAPI RecordingDateFormat(LCID lcid, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR lpDateStr, int cchDate)
{
    g_localesTried.push_back(lcid);
    if (lcid != g_workingLocale)
        return 0;
    if (lpDateStr != NULL && cchDate >= 3)
        wcscpy(lpDateStr, L"ok");
    return 3;
}

TEST(ResourceManager, LocaleChainTriesTheNextLocaleOnlyAfterAFailure)
{
    struct {
        bool bSelection;
        LCID workingLocale;
        // Without selection the chain is the user default (1024), the system default (2048) and
        // finally 0; the manager's German is left out. With selection the manager's language and
        // English come before these. Locale 77 is in neither chain, so that case runs to the end
        // and returns 0.
        std::vector<LCID> tried;
        int nResult;
    } cases[] = {
        {false, 1024, {1024}, 3},
        {false, 2048, {1024, 2048}, 3},
        {false, 0, {1024, 2048, 0}, 3},
        {false, 77, {1024, 2048, 0}, 0},
        {true, kGerman, {kGerman}, 3},
        {true, 2048, {kGerman, kEnglish, 1024, 2048}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workingLocale);
        CExtResourceManager manager(c.bSelection, kGerman);
        manager.m_localeFunctions.pGetDateFormat = RecordingDateFormat;
        // The log is global and would otherwise still hold the locales of the case before.
        g_localesTried.clear();
        g_workingLocale = c.workingLocale;
        wchar_t text[16] = {0};
        // SYSTEMTIME has the day of the week as its third field, before the day of the month: 6 is
        // Saturday and 12 the day.
        SYSTEMTIME st = {2026, 12, 6, 12, 0, 0, 0, 0};
        EXPECT_EQ(c.nResult, manager.GetDateFormat(0, &st, NULL, text, 16));
        EXPECT_EQ(c.tried, g_localesTried);
    }
    // The real functions answer through the chain.
    CExtResourceManager manager;
    wchar_t text[64] = {0};
    // Only success is checked from here on, since the texts themselves depend on the locale of the
    // machine.
    EXPECT_GT(manager.GetLocaleInfo(LOCALE_SDECIMAL, text, 64), 0);
    EXPECT_GT(manager.GetNumberFormat(0, L"1234.5", NULL, text, 64), 0);
    EXPECT_GT(manager.GetCurrencyFormat(0, L"1234.5", NULL, text, 64), 0);
    SYSTEMTIME st = {2026, 12, 6, 12, 13, 14, 15, 0};
    EXPECT_GT(manager.GetTimeFormat(0, &st, NULL, text, 64), 0);
}

// The first call, with no buffer, returns the number of entries, which sizes the vector for the
// second. A null handle or an empty table gives an empty vector.
std::vector<ACCEL> AcceleratorEntries(HACCEL hAccel)
{
    std::vector<ACCEL> entries(::CopyAcceleratorTableW(hAccel, NULL, 0));
    if (!entries.empty())
        ::CopyAcceleratorTableW(hAccel, entries.data(), (int)entries.size());
    return entries;
}

TEST(ResourceManager, AcceleratorsAndMenusLoadById)
{
    // The expected entries are the same for both settings: asking for German with selection on
    // still has to end at the same accelerators and menu.
    for (bool bSelection : {false, true}) {
        SCOPED_TRACE(bSelection);
        CExtResourceManager manager(bSelection, kGerman);
        HACCEL hAccel = manager.LoadAccelerators(IDR_TEST_ACCEL);
        ASSERT_NE(nullptr, hAccel);
        const std::vector<ACCEL> entries = AcceleratorEntries(hAccel);
        ASSERT_EQ(3u, entries.size());
        struct {
            BYTE fVirt;
            WORD key;
            WORD cmd;
        } expected[] = {
            {FVIRTKEY | FCONTROL, 'N', ID_TEST_NEW},
            {FVIRTKEY, VK_F5, ID_TEST_REFRESH},
            {FVIRTKEY | FALT | FSHIFT, 'Q', ID_TEST_QUIT},
        };
        for (size_t i = 0; i < 3; ++i) {
            // Compares the key flags without the top bit, which marks the last entry in a stored
            // accelerator table and is not part of the key combination.
            EXPECT_EQ(expected[i].fVirt, entries[i].fVirt & 0x7F) << i;
            EXPECT_EQ(expected[i].key, entries[i].key) << i;
            EXPECT_EQ(expected[i].cmd, entries[i].cmd) << i;
        }
        ::DestroyAcceleratorTable(hAccel);
        EXPECT_EQ(nullptr, manager.LoadAccelerators(IDD_TEST_MISSING));

        CMenu menu;
        ASSERT_TRUE(manager.LoadMenu(menu, MAKEINTRESOURCE(IDR_TEST_MENU)));
        ASSERT_EQ(1, ::GetMenuItemCount(menu.m_hMenu));
        HMENU hFile = ::GetSubMenu(menu.m_hMenu, 0);
        ASSERT_NE(nullptr, hFile);
        EXPECT_EQ((UINT)ID_TEST_NEW, ::GetMenuItemID(hFile, 0));
        EXPECT_EQ((UINT)ID_TEST_QUIT, ::GetMenuItemID(hFile, 1));
        // Loading again replaces the menu; a missing one leaves none.
        HMENU hFirst = menu.m_hMenu;
        ASSERT_TRUE(manager.LoadMenu(menu, IDR_TEST_MENU));
        // The old menu must be destroyed, not just detached from the CMenu object; its handle was
        // saved above because the second load overwrites the member.
        EXPECT_FALSE(::IsMenu(hFirst));
        EXPECT_FALSE(manager.LoadMenu(menu, IDD_TEST_MISSING));
        // A failed load also gives up the menu held before, so the object never shows a menu other
        // than the one last asked for.
        EXPECT_EQ(nullptr, menu.m_hMenu);
    }
}

TEST(ResourceManager, BitmapsLoadFromTheResourceModule)
{
    // 103 is a fixture bitmap of the test program; 999 exists nowhere.
    CExtBitmap reference;
    // Loaded straight from the program's module, without the manager, to give an independent size
    // to compare with.
    ASSERT_TRUE(reference.LoadFromResource(MAKEINTRESOURCEW(103), RT_BITMAP, ::GetModuleHandleW(NULL)));
    for (bool bSelection : {false, true}) {
        SCOPED_TRACE(bSelection);
        CExtResourceManager manager(bSelection, kGerman);
        CExtBitmap bitmap;
        ASSERT_TRUE(manager.LoadBitmap(bitmap, 103));
        EXPECT_EQ(reference.GetSize(), bitmap.GetSize());
        ASSERT_TRUE(manager.LoadBitmap(bitmap, MAKEINTRESOURCE(103)));
        EXPECT_FALSE(manager.LoadBitmap(bitmap, 999));
        // The bitmap held a valid picture from the load before, so being empty now is the work of
        // the failed load.
        EXPECT_TRUE(bitmap.IsEmpty());
        {
            mfctest::ForeignResources foreign;
            EXPECT_FALSE(manager.LoadBitmap(bitmap, 103));
        }
    }
}

TEST(ResourceManager, BufferAllocation)
{
    CExtResourceManager::CExtResourceMemoryBuffer buffer;
    // A request for zero bytes is reported as a failure and leaves the buffer empty.
    EXPECT_FALSE(buffer.Alloc(0));
    EXPECT_TRUE(buffer.IsEmpty());
    ASSERT_TRUE(buffer.Alloc(16, true));
    EXPECT_EQ(16u, buffer.GetSize());
    // Index 15 is the last of the 16 bytes, so the zero filling asked for by the second argument
    // has to reach the end.
    EXPECT_EQ(0, buffer.GetBuffer()[15]);
    buffer.Empty();
    EXPECT_EQ(0u, buffer.GetSize());
}

// A sink that keeps the flag and language of every state it receives.
class CRecordingSink : public CExtPmSynchronizeSink {
public:
    // This sink only listens and has no state of its own to offer.
    IStream* SaveStateToStream(HGLOBAL) override { return NULL; }
    // Reads the stream into a holder of its own, so the recorded pair comes from the stream's
    // content and not from the manager that sent it. A new receiver starts with selection off,
    // which makes the flag true a sign that something was read.
    void LoadStateFromStream(IStream* pStream) override
    {
        CExtResourceManager::CExtResourceManagerAutoPtr receiver;
        receiver.LoadStateFromStream(pStream);
        m_states.emplace_back(receiver->IsLanguageSelectionAllowed(), receiver->GetLanguage());
    }
    std::vector<std::pair<bool, WORD>> m_states;
};

TEST(ResourceManager, StateStreamInstallsAManagerAndReachesSinks)
{
    CExtResourceManager::CExtResourceManagerAutoPtr holder;
    EXPECT_FALSE(holder->IsLanguageSelectionAllowed());
    EXPECT_EQ(-1, holder->GetRightToLeftOverride());
    // The arrow reaches the manager the holder currently owns, so these settings are what the
    // stream will carry.
    holder->AllowLanguageSelection(true);
    holder->SetLanguage(kGerman);

    CRecordingSink sink;
    EXPECT_FALSE(holder.RegisterSink(NULL));
    // A holder is refused as its own sink; since loading a state passes it on to the sinks, it
    // would otherwise call itself again.
    EXPECT_FALSE(holder.RegisterSink(&holder));
    // The third argument asks for the current state at once, which is why one state is recorded
    // before anything has been loaded.
    EXPECT_TRUE(holder.RegisterSink(&sink, true, true));
    // Registering a known sink again succeeds but does not add it twice, and without the third
    // argument no further state is sent.
    EXPECT_TRUE(holder.RegisterSink(&sink, true, false));
    EXPECT_EQ(1, holder.GetSinkCount());
    ASSERT_EQ(1u, sink.m_states.size());
    EXPECT_EQ(std::make_pair(true, kGerman), sink.m_states[0]);

    IStream* pStream = holder.SaveStateToStream(NULL);
    ASSERT_NE(nullptr, pStream);
    STATSTG stat = {};
    ASSERT_EQ(S_OK, pStream->Stat(&stat, STATFLAG_NONAME));
    // Class record (schema, name length, "CExtResourceManager") and 12 bytes.
    EXPECT_EQ(2u + 2u + 2u + 19u + 12u, stat.cbSize.QuadPart);

    // Installing NULL does not leave the holder empty: it gets a manager with default settings, so
    // the values checked after the load can only come from the stream.
    holder.InstallResourceManager(NULL);
    EXPECT_FALSE(holder->IsLanguageSelectionAllowed());
    sink.m_states.clear();
    // No seek is needed before this call, as the stream comes back from saving ready to be read
    // from its start.
    holder.LoadStateFromStream(pStream);
    pStream->Release();
    EXPECT_TRUE(holder->IsLanguageSelectionAllowed());
    EXPECT_EQ(kGerman, holder->GetLanguage());
    // Exactly one notice for one load, sent after the list was cleared.
    ASSERT_EQ(1u, sink.m_states.size());
    EXPECT_EQ(std::make_pair(true, kGerman), sink.m_states[0]);

    EXPECT_FALSE(holder.RegisterSink(&holder, false));
    // With false as the second argument the call removes the sink, and it returns true only if the
    // sink was registered. The sink is destroyed before the holder at the end of the test, so it
    // must not stay in the list.
    EXPECT_TRUE(holder.RegisterSink(&sink, false));
    EXPECT_FALSE(holder.RegisterSink(&sink, false));
    EXPECT_EQ(0, holder.GetSinkCount());
}

TEST(ResourceManager, StateStreamOfAnotherClassConstructsNothing)
{
    CExtResourceManager::CExtResourceManagerAutoPtr holder;
    // Kept to show later that the manager is still the same object; equal settings alone would not
    // rule out a replacement.
    CExtResourceManager* pBefore = holder.GetResourceManager();
    IStream* pStream = NULL;
    ASSERT_EQ(S_OK, ::CreateStreamOnHGlobal(NULL, TRUE, &pStream));
    {
        // An additional reference for the stream file, because pStream is still used after this
        // block and released at the end of the test.
        pStream->AddRef();
        COleStreamFile file(pStream);
        CArchive ar(&file, CArchive::store);
        // A well-formed class record of a real serializable class, so the stream is rejected for
        // naming the wrong class and not for being unreadable.
        ar.WriteClass(RUNTIME_CLASS(CStringArray));
        // Selection on, German and no override value, 12 bytes as in a genuine state. Had they
        // been accepted, the check for selection being off would fail.
        const DWORD words[3] = {1, kGerman, 0};
        ar.Write(words, sizeof(words));
        // Writes the archive's buffered bytes out to the stream before the file goes away.
        ar.Close();
    }
    LARGE_INTEGER zero = {};
    // Writing left the position at the end; without going back, the load would fail for lack of
    // data and prove nothing about the class.
    pStream->Seek(zero, STREAM_SEEK_SET, NULL);
    holder.LoadStateFromStream(pStream);
    EXPECT_EQ(pBefore, holder.GetResourceManager());
    EXPECT_FALSE(holder->IsLanguageSelectionAllowed());
    // A cut stream installs nothing either.
    ULARGE_INTEGER cut;
    // After the tag and the schema, 2 bytes each, the fifth byte lies in the middle of the name
    // length, so not even the class name can be read.
    cut.QuadPart = 5;
    pStream->SetSize(cut);
    pStream->Seek(zero, STREAM_SEEK_SET, NULL);
    holder.LoadStateFromStream(pStream);
    EXPECT_EQ(pBefore, holder.GetResourceManager());
    pStream->Release();
    holder.LoadStateFromStream(NULL);
    EXPECT_EQ(pBefore, holder.GetResourceManager());
}

HFONT FontOf(CWnd& wnd) { return (HFONT)wnd.SendMessage(WM_GETFONT); }

CString FaceOf(CFont* pFont)
{
    LOGFONTW lf = {};
    pFont->GetLogFont(&lf);
    return lf.lfFaceName;
}

TEST(ResourceManager, DialogFontFollowsTheFace)
{
    CExtResourceManager manager;
    EXPECT_EQ(nullptr, manager.GetDialogFontFaceName());
    EXPECT_EQ(nullptr, manager.GetDialogFont());
    CWnd host, child, grandChild;
    ASSERT_TRUE(mfctest::CreateHost(host));
    ASSERT_TRUE(child.Create(L"STATIC", L"child", WS_CHILD, CRect(0, 0, 40, 20), &host, 1));
    ASSERT_TRUE(grandChild.Create(L"STATIC", L"grand", WS_CHILD, CRect(0, 0, 20, 10), &child, 2));
    const HFONT hBefore = FontOf(child);
    manager.SetWindowFontRecursive(host.m_hWnd);
    // Without a face name there is no dialog font, and the call leaves the windows' fonts alone.
    EXPECT_EQ(hBefore, FontOf(child));

    manager.SetDialogFontFaceName(L"Tahoma");
    EXPECT_STREQ(L"Tahoma", manager.GetDialogFontFaceName());
    EXPECT_STREQ(L"Tahoma", manager.GetFontFaceName());
    CFont* pFont = manager.GetDialogFont();
    ASSERT_NE(nullptr, pFont);
    const HFONT hFont = (HFONT)pFont->GetSafeHandle();
    EXPECT_STREQ(L"Tahoma", FaceOf(pFont));
    // The paint manager's normal font with the face replaced.
    LOGFONTW normal = {}, dialog = {};
    // The expected height and weight are taken from the paint manager at run time, so the test
    // does not depend on the system's font settings.
    ASSERT_TRUE(g_PaintManagerHolder->m_FontNormal.GetLogFont(&normal));
    pFont->GetLogFont(&dialog);
    EXPECT_EQ(normal.lfHeight, dialog.lfHeight);
    EXPECT_EQ(normal.lfWeight, dialog.lfWeight);
    // The same face again keeps the font object.
    manager.SetDialogFontFaceName(L"Tahoma");
    // Both the object and its handle must be unchanged, since windows that were given the font
    // hold the bare handle.
    EXPECT_EQ(pFont, manager.GetDialogFont());
    EXPECT_EQ(hFont, (HFONT)manager.GetDialogFont()->GetSafeHandle());

    // Depth 1 reaches the children, not theirs (the host keeps no font).
    manager.SetWindowFontRecursive(host.m_hWnd, 1, false);
    EXPECT_EQ(hFont, FontOf(child));
    EXPECT_EQ(hBefore, FontOf(grandChild));
    // With the default arguments the depth is not limited to the children, so the grandchild,
    // still on its old font, now gets the new one.
    manager.SetWindowFontRecursive(host.m_hWnd);
    EXPECT_EQ(hFont, FontOf(grandChild));

    manager.SetDialogFontFaceName(L"Arial");
    ASSERT_NE(nullptr, manager.GetDialogFont());
    EXPECT_STREQ(L"Arial", FaceOf(manager.GetDialogFont()));
    // A face longer than a font record holds gives no font, never a cut one.
    const CString strLong(L'F', 40);
    // A font record has room for 32 characters including the terminator, so 40 do not fit. The
    // name is still stored and returned as given; only the font is refused.
    manager.SetDialogFontFaceName(strLong);
    EXPECT_STREQ(strLong, manager.GetDialogFontFaceName());
    EXPECT_EQ(nullptr, manager.GetDialogFont());
    // An empty name brings back the starting condition, in which both the face name and the font
    // are null.
    manager.SetDialogFontFaceName(L"");
    EXPECT_EQ(nullptr, manager.GetDialogFontFaceName());
    EXPECT_EQ(nullptr, manager.GetDialogFont());
    // A null window handle must be accepted without effect.
    manager.SetWindowFontRecursive(NULL);
    host.DestroyWindow();
}

TEST(ResourceManager, LibraryVersionAndToolkitLanguage)
{
    // Created by name from a stored class record, versionable schema 1.
    EXPECT_EQ(0x80000001u, RUNTIME_CLASS(CExtResourceManager)->m_wSchema);
    // Creates the object through its runtime class name, the way an archive does when it reads one
    // back. The caller owns the result and deletes it.
    CObject* pObject = CRuntimeClass::CreateObject("CExtResourceManager");
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CExtResourceManager)));
    delete pObject;

    // The short form packs the major and minor number into a byte each, 2 and 8; the long form
    // below has one byte for each of the four parts, 02 08 08 00 for 2.8.8.0.
    EXPECT_EQ(0x0208u, GetLibraryVersion(true));
    EXPECT_EQ(0x02080800u, GetLibraryVersion(false));
    EXPECT_STREQ(L"2.8.8.0", FormatLibraryVersion(_T('.')));
    EXPECT_STREQ(L"2,8,8,0", FormatLibraryVersion(_T(',')));
    // The manager behind this holder is shared by the whole process, so its language is saved here
    // and restored below to keep other tests unaffected.
    const WORD nBefore = g_ResourceManager->GetLanguage();
    SetToolkitLanguage(3082);
    EXPECT_EQ(3082, g_ResourceManager->GetLanguage());
    g_ResourceManager->SetLanguage(nBefore);
}

}  // namespace
