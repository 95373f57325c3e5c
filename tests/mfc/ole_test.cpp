// OLE drag and drop through real OLE: a payload written with an archive
// travels from one window of this program to another; cancelling, a cursor
// that never leaves the start rectangle and throwing handlers end safely;
// targets register only with OLE up and forget their window when it dies.
// Test runs alone: the drags move the cursor and press mouse buttons.
// Test cases need a fresh process: the first registration case checks that
// registering fails while OLE has never been started in the program.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include "InputTestSupport.h"
#include <afxole.h>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

const CLIPFORMAT cfPayload = (CLIPFORMAT)::RegisterClipboardFormatW(L"Quillmere Test Payload");

HGLOBAL MakePayload(LPCTSTR lpszText, int nNumber)
{
    CSharedFile file;
    {
        CArchive ar(&file, CArchive::store);
        CString strText(lpszText);
        ar << strText << nNumber;
        ar.Close();
    }
    return file.Detach();
}

bool ReadPayload(CFile* pFile, CString& strText, int& nNumber)
{
    if (pFile == NULL)
        return false;
    CArchive ar(pFile, CArchive::load);
    ar >> strText >> nNumber;
    ar.Close();
    return true;
}

// A target that records what reaches it.
class CRecordingTarget : public COleDropTarget {
public:
    std::vector<std::string> events;
    CString strText;
    int nNumber = 0;
    BOOL bThrowInDragOver = FALSE;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD, CPoint) override
    {
        events.push_back("enter");
        return pDataObject->IsDataAvailable(cfPayload) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD, CPoint) override
    {
        if (events.empty() || events.back() != "over")
            events.push_back("over");
        if (bThrowInDragOver)
            AfxThrowUserException();
        return pDataObject->IsDataAvailable(cfPayload) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT, CPoint) override
    {
        events.push_back("drop");
        CFile* pFile = pDataObject->GetFileData(cfPayload);
        const bool bRead = ReadPayload(pFile, strText, nNumber);
        delete pFile;
        return bRead;
    }
    void OnDragLeave(CWnd*) override { events.push_back("leave"); }
};

// Two top-level windows side by side: the drag goes from the left to the
// right, where a recording target waits; the source offers a payload.
struct DragWindows {
    CWnd source, target;
    CPoint ptSource{100, 100};
    CPoint ptTarget{500, 100};
    CRecordingTarget dropTarget;
    COleDataSource dataSource;
    void Make()
    {
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(source.CreateEx(0, NULL, L"Source", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, NULL, NULL));
        ASSERT_TRUE(target.CreateEx(0, NULL, L"Target", WS_POPUP | WS_VISIBLE, 400, 0, 200, 200, NULL, NULL));
        mfctest::PumpPending();
        ASSERT_TRUE(dropTarget.Register(&target));
        dataSource.CacheGlobalData(cfPayload, MakePayload(L"Hello", 42));
    }
};

// Moves from a to b; with bEscape the user presses Esc before letting go.
std::thread OleDragHand(CPoint ptFrom, CPoint ptTo, bool bEscape)
{
    if (!bEscape)
        return mfctest::Hand(ptFrom, ptTo);
    return mfctest::Hand(ptFrom, ptTo, [] {
        mfctest::SendKey(VK_ESCAPE, false);
        ::Sleep(200);
        mfctest::SendKey(VK_ESCAPE, true);
        ::Sleep(100);
    });
}

void PressAt(CWnd& wnd, CPoint pt)
{
    ::SetCursorPos(pt.x, pt.y);
    mfctest::SendMouse(MOUSEEVENTF_LEFTDOWN);
    mfctest::PumpPending();
    wnd.SetCapture();
}

TEST(OleDrag, APayloadTravelsBetweenTwoWindowsAndTheTargetsEffectComesBack)
{
    DragWindows w;
    w.Make();
    CRecordingTarget& dropTarget = w.dropTarget;
    EXPECT_EQ(&dropTarget, w.target.m_pDropTarget);
    COleDataSource& dataSource = w.dataSource;

    PressAt(w.source, w.ptSource);
    std::thread hand = OleDragHand(w.ptSource, w.ptTarget, false);
    const DROPEFFECT dropEffect = dataSource.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    hand.join();
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_COPY, dropEffect);
    EXPECT_EQ((std::vector<std::string>{"enter", "over", "drop"}), dropTarget.events);
    EXPECT_STREQ(L"Hello", (LPCTSTR)dropTarget.strText);
    EXPECT_EQ(42, dropTarget.nNumber);
    dropTarget.Revoke();
    EXPECT_EQ(nullptr, w.target.m_pDropTarget);
}

TEST(OleDrag, EscapeCancelsAndTheTargetSeesTheDragLeave)
{
    DragWindows w;
    w.Make();
    CRecordingTarget& dropTarget = w.dropTarget;
    COleDataSource& dataSource = w.dataSource;
    PressAt(w.source, w.ptSource);
    std::thread hand = OleDragHand(w.ptSource, w.ptTarget, true);
    const DROPEFFECT dropEffect = dataSource.DoDragDrop();
    hand.join();
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, dropEffect);
    ASSERT_FALSE(dropTarget.events.empty());
    EXPECT_EQ("leave", dropTarget.events.back());
    EXPECT_EQ(dropTarget.events.end(), std::find(dropTarget.events.begin(), dropTarget.events.end(), "drop"));
}

TEST(OleDrag, NoDragStartsWhileTheCursorStaysInTheStartRectangle)
{
    DragWindows w;
    w.Make();
    CRecordingTarget& dropTarget = w.dropTarget;
    COleDataSource& dataSource = w.dataSource;
    PressAt(w.source, w.ptSource);
    COleDropSource dropSource;
    // The hand moves a little, inside the rectangle, and lets go.
    std::thread hand = OleDragHand(w.ptSource, CPoint(w.ptSource.x + 3, w.ptSource.y + 3), false);
    CRect rectStart(w.ptSource.x - 20, w.ptSource.y - 20, w.ptSource.x + 20, w.ptSource.y + 20);
    const DROPEFFECT dropEffect = dataSource.DoDragDrop(DROPEFFECT_COPY, &rectStart, &dropSource);
    hand.join();
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, dropEffect);
    EXPECT_FALSE(dropSource.m_bDragStarted);
    EXPECT_TRUE(dropTarget.events.empty());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST(OleDrag, AThrowingTargetAnswersNoEffect)
{
    DragWindows w;
    w.Make();
    CRecordingTarget& dropTarget = w.dropTarget;
    dropTarget.bThrowInDragOver = TRUE;
    COleDataSource& dataSource = w.dataSource;
    PressAt(w.source, w.ptSource);
    std::thread hand = OleDragHand(w.ptSource, w.ptTarget, false);
    const DROPEFFECT dropEffect = dataSource.DoDragDrop();
    hand.join();
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, dropEffect);
    EXPECT_NE(dropTarget.events.end(), std::find(dropTarget.events.begin(), dropTarget.events.end(), "over"));
    EXPECT_EQ(dropTarget.events.end(), std::find(dropTarget.events.begin(), dropTarget.events.end(), "drop"));
}

// A drop source whose decision throws.
class CThrowingSource : public COleDropSource {
public:
    int nCalls = 0;
    SCODE QueryContinueDrag(BOOL, DWORD) override
    {
        nCalls++;
        AfxThrowUserException();
    }
};

TEST(OleDrag, AThrowingDropSourceCancelsTheDrag)
{
    DragWindows w;
    w.Make();
    COleDataSource& dataSource = w.dataSource;
    PressAt(w.source, w.ptSource);
    CThrowingSource dropSource;
    // An empty rectangle at 0: the drag starts at once.
    CRect rectNone(0, 0, 0, 0);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, dataSource.DoDragDrop(DROPEFFECT_COPY, &rectNone, &dropSource));
    EXPECT_GE(dropSource.nCalls, 1);
    mfctest::SendMouse(MOUSEEVENTF_LEFTUP);
    ::ReleaseCapture();
}

TEST(OleData, EachReaderGetsItsOwnCopyAndTheFileOwnsWhatItReads)
{
    ASSERT_TRUE(AfxOleInit());
    COleDataSource dataSource;
    dataSource.CacheGlobalData(cfPayload, MakePayload(L"Copy", 7));
    LPDATAOBJECT lpDataObject = dataSource.GetInterface();
    FORMATETC formatEtc = {cfPayload, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM first = {}, second = {};
    ASSERT_EQ(S_OK, lpDataObject->GetData(&formatEtc, &first));
    ASSERT_EQ(S_OK, lpDataObject->GetData(&formatEtc, &second));
    EXPECT_NE(first.hGlobal, second.hGlobal);
    ::ReleaseStgMedium(&first);
    ::ReleaseStgMedium(&second);
    FORMATETC other = {CF_TEXT, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(DV_E_FORMATETC, lpDataObject->QueryGetData(&other));
    IEnumFORMATETC* pEnum = NULL;
    ASSERT_EQ(S_OK, lpDataObject->EnumFormatEtc(DATADIR_GET, &pEnum));
    FORMATETC listed = {};
    ULONG nFetched = 0;
    EXPECT_EQ(S_OK, pEnum->Next(1, &listed, &nFetched));
    EXPECT_EQ(cfPayload, listed.cfFormat);
    EXPECT_EQ(S_FALSE, pEnum->Next(1, &listed, &nFetched));
    pEnum->Release();

    COleDataObject dataObject;
    lpDataObject->AddRef();
    dataObject.Attach(lpDataObject);
    EXPECT_TRUE(dataObject.IsDataAvailable(cfPayload));
    EXPECT_FALSE(dataObject.IsDataAvailable(CF_TEXT));
    EXPECT_EQ(nullptr, dataObject.GetFileData(CF_TEXT));
    CFile* pFile = dataObject.GetFileData(cfPayload);
    CString strText;
    int nNumber = 0;
    EXPECT_TRUE(ReadPayload(pFile, strText, nNumber));
    delete pFile;
    EXPECT_STREQ(L"Copy", (LPCTSTR)strText);
    EXPECT_EQ(7, nNumber);
    HGLOBAL hGlobal = dataObject.GetGlobalData(cfPayload);
    ASSERT_NE(nullptr, hGlobal);
    ::GlobalFree(hGlobal);
    dataObject.Release();
    // Only the creator's reference is left.
    EXPECT_EQ(1u, dataSource.m_dwRef);
}

TEST(OleTarget, RegisteringNeedsOleAWindowAndOneTargetPerWindow)
{
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    COleDropTarget dropTarget;
    // OLE is not up in this program yet.
    EXPECT_FALSE(dropTarget.Register(&wnd));
    EXPECT_EQ(nullptr, wnd.m_pDropTarget);
    ASSERT_TRUE(AfxOleInit());
    CWnd noWindow;
    EXPECT_FALSE(dropTarget.Register(&noWindow));
    EXPECT_TRUE(dropTarget.Register(&wnd));
    COleDropTarget second;
    EXPECT_FALSE(second.Register(&wnd));
    EXPECT_FALSE(dropTarget.Register(&wnd));
    wnd.DestroyWindow();
}

TEST(OleTarget, DestroyingTheWindowRevokesItsTarget)
{
    ASSERT_TRUE(AfxOleInit());
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    COleDropTarget dropTarget;
    ASSERT_TRUE(dropTarget.Register(&wnd));
    wnd.DestroyWindow();
    EXPECT_EQ(nullptr, wnd.m_pDropTarget);
    EXPECT_EQ(nullptr, dropTarget.m_hWnd);
    // The target is free for another window, and only the creator holds it.
    CWnd other;
    ASSERT_TRUE(mfctest::CreateHost(other));
    EXPECT_TRUE(dropTarget.Register(&other));
    other.DestroyWindow();
    EXPECT_EQ(1u, dropTarget.m_dwRef);

    // A target deleted while registered revokes itself.
    CWnd third;
    ASSERT_TRUE(mfctest::CreateHost(third));
    COleDropTarget* pTarget = new COleDropTarget;
    ASSERT_TRUE(pTarget->Register(&third));
    delete pTarget;
    EXPECT_EQ(nullptr, third.m_pDropTarget);
    EXPECT_EQ(DRAGDROP_E_NOTREGISTERED, ::RevokeDragDrop(third.m_hWnd));
    third.DestroyWindow();
}

} // namespace
