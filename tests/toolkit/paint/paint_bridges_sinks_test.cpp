// Bridges hear of installs; sinks and state streams carry the installed
// manager to other holders; a stored class that is not a paint manager is
// never constructed.
#include <gtest/gtest.h>

#include "AfxMemFile.h"
#include "AfxStreamFile.h"
#include "ExtPaintManager.h"
#include "ExtPmBridge.h"
#include "ExtPmSynchronizeSink.h"
#include "WindowTestSupport.h"

#include <string>
#include <vector>

namespace {

typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

// Shared by every bridge and test here, in the order of the calls, so a test clears it right
// before the install it checks.
std::vector<std::string> g_told;

// A window that counts frame recalculations and paints.
class CCountingWnd : public CWnd {
public:
    // Counts and then forwards, so the base class still does the real work. Without the default
    // WM_PAINT handling the update region would stay invalid and the window would be sent paint
    // after paint.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCALCSIZE)
            ++m_nCalcSize;
        if (message == WM_PAINT)
            ++m_nPaint;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int m_nCalcSize = 0;
    int m_nPaint = 0;
};

class CTestBridge : public CExtPmBridge {
public:
    explicit CTestBridge(const char* pszName) : m_strName(pszName) {}
    HWND GetBridgeWindow() const override { return m_hWnd; }
    // With m_pOwnManager set, the bridge answers a manager other than the installed one. Left
    // NULL, it falls back on the base class.
    CExtPaintManager* GetPaintManager() override
    {
        return m_pOwnManager != NULL ? m_pOwnManager : CExtPmBridge::GetPaintManager();
    }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override
    {
        // The name goes in before any detaching, so a bridge that removes itself still leaves its
        // record.
        g_told.push_back(m_strName);
        // Runs while the holder is still going through its bridges, which makes the list change in
        // the middle of a notification.
        if (m_pToRemove != NULL)
            m_pToRemove->DetachFromPaintManager();
        CExtPmBridge::OnPaintManagerChanged(pGlobalPM);
    }
    std::string m_strName;
    // Not owned. It may point to the bridge itself.
    CExtPmBridge* m_pToRemove = NULL;
    HWND m_hWnd = NULL;
    CExtPaintManager* m_pOwnManager = NULL;
};

TEST(PaintBridges, AnInstallReframesAndRepaintsTheBridgedWindow)
{
    ASSERT_NE(nullptr, g_PaintManagerHolder.GetPaintManager());
    CCountingWnd bridged, ownManager, windowlessPeer;
    for (CCountingWnd* pWnd : {&bridged, &ownManager})
        ASSERT_TRUE(pWnd->CreateEx(0, NULL, L"bridged", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, NULL, NULL));
    // Handles the messages left over from creating the windows, so they can't be counted as
    // effects of the install.
    mfctest::PumpPending();
    CExtPaintManager anotherManager;
    CTestBridge global("global"), own("own"), windowless("windowless");
    global.m_hWnd = bridged.m_hWnd;
    own.m_hWnd = ownManager.m_hWnd;
    // This manager is handed to the bridge but never installed, so the bridge's answer differs
    // from the holder's manager before and after the install.
    own.m_pOwnManager = &anotherManager;
    for (CTestBridge* pBridge : {&global, &own, &windowless})
        pBridge->AttachToPaintManager();
    // Creating a window already sends WM_NCCALCSIZE, so counting starts again from zero here.
    for (CCountingWnd* pWnd : {&bridged, &ownManager})
        pWnd->m_nCalcSize = pWnd->m_nPaint = 0;

    g_told.clear();
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    // The bridge without a window and the one with its own manager are told as well. What differs
    // is the effect on their windows.
    EXPECT_EQ((std::vector<std::string>{"global", "own", "windowless"}), g_told);
    // Read before any pumping: the frame is recalculated during the install itself, exactly once,
    // while the repaint is only pending as an update region.
    EXPECT_EQ(1, bridged.m_nCalcSize);
    CRect rcUpdate;
    EXPECT_TRUE(::GetUpdateRect(bridged.m_hWnd, &rcUpdate, FALSE));
    mfctest::PumpPending();
    // A lower bound, since the system may ask for further paints of a visible window.
    EXPECT_GE(bridged.m_nPaint, 1);
    // The bridge that answers another manager gets nothing.
    EXPECT_EQ(0, ownManager.m_nCalcSize);
    EXPECT_EQ(0, ownManager.m_nPaint);

    // The bridges are locals, so they leave the global holder's list before they go out of scope.
    for (CTestBridge* pBridge : {&global, &own, &windowless})
        pBridge->DetachFromPaintManager();
    bridged.DestroyWindow();
    ownManager.DestroyWindow();
}

TEST(PaintBridges, HeadOrTailAsAsked)
{
    CTestBridge a("a"), b("b"), c("c"), d("d");
    // True adds at the tail, false at the head. The list grows as a, then b a, then b a c, then d
    // b a c, which is the order expected below.
    a.AttachToPaintManager(true);
    b.AttachToPaintManager(false);
    c.AttachToPaintManager(true);
    d.AttachToPaintManager(false);
    g_told.clear();
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_EQ((std::vector<std::string>{"d", "b", "a", "c"}), g_told);
    for (CTestBridge* pBridge : {&a, &b, &c, &d})
        pBridge->DetachFromPaintManager();
    EXPECT_FALSE(g_PaintManagerHolder.IsBridgeListed(&a));
}

TEST(PaintBridges, ABridgeRemovedByAnEarlierReactionIsNotTold)
{
    CTestBridge first("first"), removedLater("removed"), self("self"), last("last");
    // The list is first, removed, self, last. The reaction of first takes out the next entry, and
    // self takes out itself, yet the walk must still reach last.
    first.m_pToRemove = &removedLater;
    self.m_pToRemove = &self;
    for (CTestBridge* pBridge : {&first, &removedLater, &self, &last})
        pBridge->AttachToPaintManager();
    g_told.clear();
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_EQ((std::vector<std::string>{"first", "self", "last"}), g_told);
    EXPECT_FALSE(g_PaintManagerHolder.IsBridgeListed(&self));
    // The other two bridges already left the list during the install.
    first.DetachFromPaintManager();
    last.DetachFromPaintManager();
}

// A sink that keeps the class name of every state it receives.
class CRecordingSink : public CExtPmSynchronizeSink {
public:
    IStream* SaveStateToStream(HGLOBAL) override { return NULL; }
    void LoadStateFromStream(IStream* pStream) override
    {
        // Notes whether the holder was in the middle of a load when this state arrived. An
        // ordinary install can deliver a state too.
        m_bHolderApplying.push_back(g_PaintManagerHolder.IsApplyingState());
        STATSTG stat = {};
        pStream->Stat(&stat, STATFLAG_NONAME);
        // The file releases the stream when it closes, so this extra reference keeps the caller's
        // own one intact.
        pStream->AddRef();
        COleStreamFile file(pStream);
        CArchive ar(&file, CArchive::load);
        try {
            // Reads just the class record and looks up the runtime class. No object is created.
            m_classes.push_back(ar.ReadClass()->m_lpszClassName);
        } catch (CException* e) {
            e->Delete();
            m_classes.push_back("?");
        }
        // A state that comes back while one is applied is not applied again.
        if (m_bEcho) {
            // The archive has read ahead in the stream, so it is rewound to let the holder see the
            // state from its start.
            LARGE_INTEGER zero = {};
            pStream->Seek(zero, STREAM_SEEK_SET, NULL);
            CExtPaintManager* pBefore = g_PaintManagerHolder.GetPaintManager();
            // Calls back into the holder from within its own notification. Comparing the manager
            // before and after shows whether this nested load took effect.
            g_PaintManagerHolder.LoadStateFromStream(pStream);
            m_bEchoChanged = pBefore != g_PaintManagerHolder.GetPaintManager();
        }
    }
    std::vector<std::string> m_classes;
    std::vector<bool> m_bHolderApplying;
    bool m_bEcho = false;
    bool m_bEchoChanged = false;
};

TEST(PaintSinks, RegisteredOnceAndRemovingAnUnknownSinkFails)
{
    CRecordingSink sink, unknown;
    Holder& h = g_PaintManagerHolder;
    // The holder is global, so counts are compared with this starting value instead of zero.
    const int nBefore = h.GetSinkCount();
    EXPECT_FALSE(h.RegisterSink(NULL, true, false));
    // The holder can itself be passed as a sink, but it refuses to be registered with itself.
    EXPECT_FALSE(h.RegisterSink(&h, true, false));
    EXPECT_TRUE(h.RegisterSink(&sink, true, false));
    // Registering again succeeds without a second entry, so the count rises by one and a single
    // removal is enough.
    EXPECT_TRUE(h.RegisterSink(&sink, true, false));
    EXPECT_EQ(nBefore + 1, h.GetSinkCount());
    EXPECT_TRUE(sink.m_classes.empty());
    EXPECT_FALSE(h.RegisterSink(&unknown, false));
    EXPECT_TRUE(h.RegisterSink(&sink, false));
    EXPECT_FALSE(h.RegisterSink(&sink, false));
    EXPECT_EQ(nBefore, h.GetSinkCount());

    // Sent at once when asked: the installed manager's class.
    ASSERT_TRUE(h.InstallPaintManager(NULL));
    EXPECT_TRUE(h.RegisterSink(&sink, true, true));
    EXPECT_EQ(std::vector<std::string>{"CExtPaintManagerXP"}, sink.m_classes);
    // Every install reaches it once.
    ASSERT_TRUE(h.InstallPaintManager(new CExtPaintManager));
    EXPECT_EQ((std::vector<std::string>{"CExtPaintManagerXP", "CExtPaintManager"}), sink.m_classes);
    // Removed before the default manager is put back, so that last install isn't sent to the sink.
    EXPECT_TRUE(h.RegisterSink(&sink, false));
    ASSERT_TRUE(h.InstallPaintManager(NULL));
}

TEST(PaintStateStreams, SaveThenLoadInstallsAFreshManagerAndReachesASink)
{
    Holder& h = g_PaintManagerHolder;
    ASSERT_TRUE(h.InstallPaintManager(NULL));
    IStream* pStream = h.SaveStateToStream(NULL);
    ASSERT_NE(nullptr, pStream);
    // A different class is installed after saving, so the load has a visible change to make.
    ASSERT_TRUE(h.InstallPaintManager(new CExtPaintManager));
    CExtPaintManager* pBase = h.GetPaintManager();

    CRecordingSink sink;
    sink.m_bEcho = true;
    ASSERT_TRUE(h.RegisterSink(&sink, true, false));
    EXPECT_FALSE(h.IsApplyingState());
    // The load installs a CExtPaintManagerXP and passes the state to the sink, which sends it
    // straight back. The holder is still applying, so the echo changes nothing and the sink
    // records one class, not two.
    h.LoadStateFromStream(pStream);
    pStream->Release();
    EXPECT_FALSE(h.IsApplyingState());
    CExtPaintManager* pLoaded = h.GetPaintManager();
    EXPECT_EQ(RUNTIME_CLASS(CExtPaintManagerXP), pLoaded->GetRuntimeClass());
    EXPECT_NE(pBase, pLoaded);
    EXPECT_EQ(std::vector<std::string>{"CExtPaintManagerXP"}, sink.m_classes);
    EXPECT_EQ(std::vector<bool>{true}, sink.m_bHolderApplying);
    EXPECT_FALSE(sink.m_bEchoChanged);
    EXPECT_TRUE(h.RegisterSink(&sink, false));

    // A stream on a given HGLOBAL stays the caller's.
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(nullptr, hGlobal);
    IStream* pOnGlobal = h.SaveStateToStream(hGlobal);
    ASSERT_NE(nullptr, pOnGlobal);
    pOnGlobal->Release();
    // The block began with size zero, so a positive size after the release shows that the state
    // was written into it and that the stream did not free it.
    EXPECT_GT(::GlobalSize(hGlobal), 0u);
    ::GlobalFree(hGlobal);
    h.LoadStateFromStream(NULL);
    EXPECT_EQ(pLoaded, h.GetPaintManager());
}

// A serialisable class that is not a paint manager, counting constructions.
class CNotAManager : public CObject {
    // Makes the class known to archives by name, so a load can find it and has to turn it down for
    // its type. Creating an object through it would run the counting constructor.
    DECLARE_SERIAL(CNotAManager)
public:
    CNotAManager() { ++s_nConstructed; }
    static int s_nConstructed;
};
int CNotAManager::s_nConstructed = 0;
IMPLEMENT_SERIAL(CNotAManager, CObject, VERSIONABLE_SCHEMA | 1)

// A stream holding only the class record, as a saved state begins.
IStream* StreamNamingClass(CRuntimeClass* pClass, bool bLeadingWord = false)
{
    IStream* pStream = NULL;
    if (FAILED(::CreateStreamOnHGlobal(NULL, TRUE, &pStream)))
        return NULL;
    // One reference is for the file, which releases it on closing, and one is for the caller, who
    // must release the returned stream.
    pStream->AddRef();
    {
        COleStreamFile file(pStream);
        CArchive ar(&file, CArchive::store);
        if (bLeadingWord)
            ar << DWORD(0);
        ar.WriteClass(pClass);
        // Flushes the archive's buffer into the stream before the rewind below.
        ar.Close();
    }
    LARGE_INTEGER zero = {};
    pStream->Seek(zero, STREAM_SEEK_SET, NULL);
    return pStream;
}

TEST(PaintStateStreams, AStreamNamingAnotherClassConstructsNothing)
{
    Holder& h = g_PaintManagerHolder;
    CExtPaintManager* pInstalled = h.GetPaintManager();
    CNotAManager::s_nConstructed = 0;
    IStream* pStream = StreamNamingClass(RUNTIME_CLASS(CNotAManager));
    ASSERT_NE(nullptr, pStream);
    h.LoadStateFromStream(pStream);
    pStream->Release();
    EXPECT_EQ(0, CNotAManager::s_nConstructed);
    EXPECT_EQ(pInstalled, h.GetPaintManager());
    // A refused load must clear the applying state too, or later loads would be taken for echoes.
    EXPECT_FALSE(h.IsApplyingState());
}

TEST(PaintStateStreams, SerializePaintManagerRoundTripAndRefusals)
{
    Holder& h = g_PaintManagerHolder;
    ASSERT_TRUE(h.InstallPaintManager(NULL));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(h.SerializePaintManager(ar));
        ar.Close();
    }
    ASSERT_TRUE(h.InstallPaintManager(new CExtPaintManager));
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        // The same call saves or loads depending on the archive's direction.
        EXPECT_TRUE(h.SerializePaintManager(ar));
    }
    EXPECT_EQ(RUNTIME_CLASS(CExtPaintManagerXP), h.GetPaintManager()->GetRuntimeClass());

    // Another class: false, or the exception when asked for.
    CExtPaintManager* pInstalled = h.GetPaintManager();
    CNotAManager::s_nConstructed = 0;
    CMemFile other;
    {
        CArchive ar(&other, CArchive::store);
        ar << DWORD(0);
        ar.WriteClass(RUNTIME_CLASS(CNotAManager));
        ar.Close();
    }
    other.SeekToBegin();
    {
        CArchive ar(&other, CArchive::load);
        EXPECT_FALSE(h.SerializePaintManager(ar, false));
    }
    // The first attempt moved the file position, so the same bytes are rewound for the second.
    other.SeekToBegin();
    {
        CArchive ar(&other, CArchive::load);
        bool bThrown = false;
        try {
            h.SerializePaintManager(ar, true);
        } catch (CArchiveException* e) {
            bThrown = true;
            // MFC exceptions are thrown as pointers, and the handler that ends one must delete it.
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
    }
    // Covers both refusals, since the counter was last reset before the first of them.
    EXPECT_EQ(0, CNotAManager::s_nConstructed);
    EXPECT_EQ(pInstalled, h.GetPaintManager());
}

}  // namespace
