// The paint-manager holder's bridges, its change message, and the
// synchronised sinks' registration and broadcast.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtPmBridge.h"
#include "ExtPmSynchronizeSink.h"
#include "WindowTestSupport.h"

#include <string>
#include <vector>

namespace {

// Installs paint managers into the global holder and watches which bridges are told, in what order
// and with what effect on their windows; a second part passes saved state between sinks. Named
// bridges append to this shared list, so a test clears it just before the install it wants to
// measure. The holder outlives the tests, so the bridges, which are local objects, are detached
// before a test ends. Installing NULL gives the holder a default manager again and, like any real
// change, is announced to the listed bridges.
std::vector<std::string> g_calls;

// A bridge with a name that records each change it hears; it may answer
// with a manager of its own, have a window, or leave the list when told.
class CNamedBridge : public CExtPmBridge {
public:
    explicit CNamedBridge(const char* pszName) : m_strName(pszName) {}
    HWND GetBridgeWindow() const override { return m_hWnd; }
    CExtPaintManager* GetPaintManager() override
    {
        // A manager of its own hides the global one. The default reaction depends on this answer
        // when it decides whether the bridge's window needs a refresh.
        return m_pOwnManager != NULL ? m_pOwnManager : CExtPmBridge::GetPaintManager();
    }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override
    {
        // Recorded before the bridge does anything else, so one that leaves the list still shows
        // up for the change that made it leave.
        g_calls.push_back(m_strName);
        // The bridge removes itself while the holder is still going through its list; those after
        // it must be told all the same.
        if (m_bLeaveWhenTold)
            DetachFromPaintManager();
        // Tries a second install from inside the first. The result is kept in a field because this
        // method has no return value to report it.
        if (m_bInstallWhenTold)
            m_bNestedInstallResult = g_PaintManagerHolder.InstallPaintManager(NULL);
        // The base class does the default refresh, so it is called in all cases, also after
        // leaving the list.
        CExtPmBridge::OnPaintManagerChanged(pGlobalPM);
    }
    std::string m_strName;
    // With NULL the bridge is still told of a change but has no window to refresh.
    HWND m_hWnd = NULL;
    // Only borrowed; the test keeps the manager alive for as long as the bridge may ask for it.
    CExtPaintManager* m_pOwnManager = NULL;
    bool m_bLeaveWhenTold = false;
    bool m_bInstallWhenTold = false;
    // Starts as true, so finding false later proves both that the nested call was made and that it
    // was refused.
    bool m_bNestedInstallResult = true;
};

// A host window that counts frame recalculations.
class CCountingHost : public CWnd {
public:
    // Counts the message and still hands it on, so the window behaves as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCALCSIZE)
            ++m_nFrameRecalculations;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Creating a window sends this message too, so the count has to be reset before the step being
    // measured.
    int m_nFrameRecalculations = 0;
};

TEST(PaintManagerHolder, ChangeMessageIsRegisteredByName)
{
    // RegisterWindowMessage returns 0 on failure. Registering the same text again yields the same
    // number, so the name must match to the letter for anyone who looks the message up by it.
    EXPECT_NE(0u, g_PaintManagerHolder.m_nMsgPaintManagerChanged);
    EXPECT_EQ(::RegisterWindowMessageW(L"CExtPaintManager::CExtPaintManagerAutoPtr::m_nMsgPaintManagerChanged"),
              g_PaintManagerHolder.m_nMsgPaintManagerChanged);
}

TEST(PaintManagerHolder, InstallTellsEveryBridgeInListOrder)
{
    ASSERT_NE(nullptr, g_PaintManagerHolder.GetPaintManager());
    CNamedBridge tail("tail"), head("head"), leaving("leaving"), middle("middle");
    // True adds at the end of the list and false at the front: three appended bridges followed by
    // head give head, tail, leaving, middle.
    tail.AttachToPaintManager(true);
    leaving.AttachToPaintManager(true);
    middle.AttachToPaintManager(true);
    head.AttachToPaintManager(false);
    leaving.m_bLeaveWhenTold = true;

    g_calls.clear();
    CExtPaintManager* pCurrent = g_PaintManagerHolder.GetPaintManager();
    // The installed manager again: nothing happens.
    EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(pCurrent));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(pCurrent, g_PaintManagerHolder.GetPaintManager());

    // Handed over to the holder; the test does not delete it.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CExtPaintManager));
    // Middle comes after the bridge that left during the walk, so its presence shows that the
    // removal did not cut the walk short.
    EXPECT_EQ((std::vector<std::string>{"head", "tail", "leaving", "middle"}), g_calls);
    EXPECT_FALSE(g_PaintManagerHolder.IsBridgeListed(&leaving));

    g_calls.clear();
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_EQ((std::vector<std::string>{"head", "tail", "middle"}), g_calls);

    // The leaving bridge is already out. With the other three gone too, the last install has
    // nobody to tell.
    for (CNamedBridge* pBridge : {&tail, &head, &middle})
        pBridge->DetachFromPaintManager();
    // Removing a bridge that is not listed changes nothing.
    leaving.DetachFromPaintManager();
    g_calls.clear();
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_TRUE(g_calls.empty());
}

TEST(PaintManagerHolder, AnInstallFromABridgeIsRefused)
{
    // The second bridge shows that the refused install does not stop the outer one from telling
    // the rest.
    CNamedBridge installer("installer"), after("after");
    installer.m_bInstallWhenTold = true;
    installer.AttachToPaintManager();
    after.AttachToPaintManager();
    CExtPaintManager* pNew = new CExtPaintManager;
    g_calls.clear();
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pNew));
    EXPECT_FALSE(installer.m_bNestedInstallResult);
    EXPECT_EQ((std::vector<std::string>{"installer", "after"}), g_calls);
    // Had the nested NULL install gone through, a default manager would be here in place of this
    // one.
    EXPECT_EQ(pNew, g_PaintManagerHolder.GetPaintManager());
    // The new manager's default font is built when it is installed.
    EXPECT_NE(nullptr, pNew->m_FontNormal.GetSafeHandle());
    installer.DetachFromPaintManager();
    after.DetachFromPaintManager();
}

// An installed font family other than the given face; empty when none.
CString OtherInstalledFamily(LPCWSTR lpszNot)
{
    // The callback is a lambda without captures, as a plain function pointer is needed, so its
    // input and result travel in this struct through the LPARAM.
    struct SSearch {
        LPCWSTR lpszNot;
        CString strFound;
    } search = {lpszNot, CString()};
    LOGFONTW lf = {};
    // With this character set and an empty face name the enumeration covers the families of all
    // character sets.
    lf.lfCharSet = DEFAULT_CHARSET;
    HDC hDC = ::GetDC(NULL);
    ::EnumFontFamiliesExW(
        hDC, &lf,
        [](const LOGFONTW* pFont, const TEXTMETRICW*, DWORD, LPARAM lParam) -> int {
            SSearch* pSearch = (SSearch*)lParam;
            // Names starting with @ are the vertical-writing variants of a family and do not count
            // as another one. Returning 1 continues the enumeration.
            if (pFont->lfFaceName[0] == L'@' || wcscmp(pFont->lfFaceName, pSearch->lpszNot) == 0)
                return 1;
            // The first match is enough; returning 0 ends the enumeration.
            pSearch->strFound = pFont->lfFaceName;
            return 0;
        },
        (LPARAM)&search, 0);
    ::ReleaseDC(NULL, hDC);
    return search.strFound;
}

CString NormalFontFace()
{
    // Zeroed first, so the face name is an empty string if the font cannot be read.
    LOGFONTW lf = {};
    g_PaintManagerHolder->m_FontNormal.GetLogFont(&lf);
    return lf.lfFaceName;
}

TEST(PaintManagerHolder, DefaultFontIsTheMenuFontInTheDialogFace)
{
    NONCLIENTMETRICSW metrics = {};
    // The size has to be filled in before the call, which uses it to tell which layout of the
    // structure it was given.
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    // The default font is built during an install, so this one makes the font current whatever
    // earlier tests left behind.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, NormalFontFace());
    LOGFONTW lf = {};
    g_PaintManagerHolder->m_FontNormal.GetLogFont(&lf);
    EXPECT_EQ(metrics.lfMenuFont.lfHeight, lf.lfHeight);
    // A dialog face of an installed family replaces the face; an unknown
    // family does not.
    const CString strFamily = OtherInstalledFamily(metrics.lfMenuFont.lfFaceName);
    // The rest needs a second installed family, or a replaced face could not be told from the
    // menu's own.
    ASSERT_FALSE(strFamily.IsEmpty());
    // The setting alone does not touch the existing font; the install that follows builds a new
    // one from it.
    g_ResourceManager->SetDialogFontFaceName(strFamily);
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_STREQ(strFamily, NormalFontFace());
    g_ResourceManager->SetDialogFontFaceName(L"No Such Family Here");
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, NormalFontFace());
    // The resource manager is shared by the whole test program, so the override is taken back.
    g_ResourceManager->SetDialogFontFaceName(NULL);
}

TEST(PaintManagerHolder, DefaultReactionRefreshesOnlyAWindowOfTheNewManager)
{
    ASSERT_NE(nullptr, g_PaintManagerHolder.GetPaintManager());
    CCountingHost ownWindow, otherManagerWindow;
    ASSERT_TRUE(ownWindow.CreateEx(0, NULL, L"Own", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    ASSERT_TRUE(otherManagerWindow.CreateEx(0, NULL, L"Other", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    // Never installed, only returned by one bridge. Declared before the bridges, it is also
    // destroyed after them.
    CExtPaintManager ownManager;
    CNamedBridge usesGlobal("global"), usesOwn("own"), windowless("windowless");
    usesGlobal.m_hWnd = ownWindow.m_hWnd;
    usesOwn.m_hWnd = otherManagerWindow.m_hWnd;
    usesOwn.m_pOwnManager = &ownManager;
    for (CNamedBridge* pBridge : {&usesGlobal, &usesOwn, &windowless})
        pBridge->AttachToPaintManager();
    // Drops the frame calculations caused by creating the windows.
    ownWindow.m_nFrameRecalculations = 0;
    otherManagerWindow.m_nFrameRecalculations = 0;

    g_calls.clear();
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    // All three bridges hear of the change; what differs is the refresh. One window is
    // recalculated once, the window with its own manager not at all, and the third bridge has
    // none.
    EXPECT_EQ(3u, g_calls.size());
    EXPECT_EQ(1, ownWindow.m_nFrameRecalculations);
    EXPECT_EQ(0, otherManagerWindow.m_nFrameRecalculations);

    for (CNamedBridge* pBridge : {&usesGlobal, &usesOwn, &windowless})
        pBridge->DetachFromPaintManager();
    ownWindow.DestroyWindow();
    otherManagerWindow.DestroyWindow();
}

// A sink with a numbered state: it hands out a stream holding its number
// and records every number it receives.
class CNumberSink : public CExtPmSynchronizeSink {
public:
    explicit CNumberSink(DWORD dwNumber) : m_dwNumber(dwNumber) {}
    // Given NULL, the stream allocates its own memory and frees it on the last release; a handle
    // from the caller is left for the caller to free. The returned stream carries a reference that
    // the receiver must release.
    IStream* SaveStateToStream(HGLOBAL hGlobal) override
    {
        IStream* pStream = NULL;
        if (FAILED(::CreateStreamOnHGlobal(hGlobal, hGlobal == NULL, &pStream)))
            return NULL;
        pStream->Write(&m_dwNumber, sizeof(m_dwNumber), NULL);
        LARGE_INTEGER zero = {};
        // Writing leaves the position behind the number, so without this a reader would start at
        // the end and get nothing.
        pStream->Seek(zero, STREAM_SEEK_SET, NULL);
        return pStream;
    }
    void LoadStateFromStream(IStream* pStream) override
    {
        DWORD dwNumber = 0;
        ULONG nRead = 0;
        pStream->Read(&dwNumber, sizeof(dwNumber), &nRead);
        // A short read is recorded as 0, which none of the sinks uses as its number, so a failed
        // transfer is visible in the list.
        m_received.push_back(nRead == sizeof(dwNumber) ? dwNumber : 0);
    }
    DWORD m_dwNumber;
    std::vector<DWORD> m_received;
};

TEST(SynchronizeSink, RegistrationAndBroadcast)
{
    CNumberSink source(7), first(1), second(2);
    EXPECT_EQ(::GetCurrentThreadId(), source.GetOwnerThreadId());
    EXPECT_FALSE(source.IsApplyingState());
    EXPECT_TRUE(source.IsSameSink(&source));
    EXPECT_FALSE(source.IsSameSink(&first));
    // -1 stands for not found, since 0 is a valid position.
    EXPECT_EQ(-1, source.FindSink(NULL));

    // The last argument asks for the current state to be sent at once. NULL and the sink itself
    // are refused whatever it says.
    EXPECT_FALSE(source.RegisterSink(NULL, true, true));
    EXPECT_FALSE(source.RegisterSink(&source, true, true));
    EXPECT_TRUE(source.RegisterSink(&first, true, true));
    // Registering a listed sink again succeeds but adds no second entry, as the count of 2 below
    // confirms.
    EXPECT_TRUE(source.RegisterSink(&first, true, false));
    EXPECT_TRUE(source.RegisterSink(&second, true, false));
    EXPECT_EQ(2, source.GetSinkCount());
    EXPECT_EQ(0, source.FindSink(&first));
    EXPECT_EQ(1, source.FindSink(&second));
    // Only the first registration asked for the state, so first has one 7 and second has nothing
    // yet.
    EXPECT_EQ(std::vector<DWORD>{7}, first.m_received);
    EXPECT_TRUE(second.m_received.empty());

    // One saved state, rewound for each sink.
    source.BroadcastState(NULL);
    // If the stream were not rewound between sinks, the second would read no bytes and record 0
    // instead of 7.
    EXPECT_EQ((std::vector<DWORD>{7, 7}), first.m_received);
    EXPECT_EQ(std::vector<DWORD>{7}, second.m_received);

    // False as the second argument removes a sink. Removing one that is not listed, such as the
    // source itself, reports false.
    EXPECT_FALSE(source.RegisterSink(&source, false));
    EXPECT_TRUE(source.RegisterSink(&first, false));
    EXPECT_FALSE(source.RegisterSink(&first, false));
    // Removing the first entry moves this one from position 1 to 0.
    EXPECT_EQ(0, source.FindSink(&second));
    // Removing NULL empties the whole list, whereas adding NULL was refused above.
    EXPECT_TRUE(source.RegisterSink(NULL, false));
    EXPECT_EQ(0, source.GetSinkCount());
}

}  // namespace
