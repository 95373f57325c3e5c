// Test runs alone: real OLE drags move the pointer, press the mouse button
// and use the shared drag-and-drop state.
// The redirecting drop target behind the content expand window: it registers
// for the popup, passes every callback on to the owner's target (with the
// given window or the popup), answers as a target that takes nothing once
// that target's window is gone or no longer has it, survives the owner
// hiding the popup inside a drag callback, and hands the dragged data on
// without reading it.
#include <gtest/gtest.h>

#include "ExtContentExpandWnd.h"
#include "ExtRedirectOleDropTarget.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "InputTestSupport.h"
#include "WindowTestSupport.h"

#include <afxole.h>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace controlstest;

namespace {

// Checks the forwarding of CExtRedirectOleDropTarget in two ways: by calling its callbacks
// directly on a small host window, and by running real drags on the test thread. CRecordingTarget
// sits at the receiving end and logs callbacks with the window they were given, so a test judges
// the redirection from m_events and from the effect the drag returns. The fixture registers that
// target for the owner first; a drag test then calls ShowPopup and after it DragTo, which comes
// back when the drop or the cancel is over. CTestDataObject replaces the cached data where the
// number of reads matters.
const CLIPFORMAT cfPayload = (CLIPFORMAT)::RegisterClipboardFormatW(L"Quillmere Redirect Payload");
const CLIPFORMAT cfUndeliverable = (CLIPFORMAT)::RegisterClipboardFormatW(L"Quillmere Undeliverable");
const CLIPFORMAT cfEmpty = (CLIPFORMAT)::RegisterClipboardFormatW(L"Quillmere Empty Block");
const CLIPFORMAT cfAbsurd = (CLIPFORMAT)::RegisterClipboardFormatW(L"Quillmere Absurd Size");

// pWnd is kept for pointer comparison and is not dereferenced, so an entry can still be checked
// after its window has been destroyed.
struct Event {
    std::string strName;
    CWnd* pWnd;
};

// A target that records what reaches it and answers a fixed effect.
class CRecordingTarget : public COleDropTarget {
public:
    std::vector<Event> m_events;
    // The source has to allow this effect, or the drag ends with DROPEFFECT_NONE. Both branches of
    // DragTo allow DROPEFFECT_LINK and DROPEFFECT_COPY, the two values used here.
    DROPEFFECT m_effect = DROPEFFECT_LINK;
    // Runs once, from inside OnDragOver, so a test can pull windows away while OLE and the
    // redirection are still on the call stack.
    std::function<void()> m_onFirstDragOver;
    // Runs inside OnDrop, while the data object may still be read. Left empty, the drop is just
    // recorded.
    std::function<void(COleDataObject*)> m_onDrop;
    // Set by OnDragEnter alone, and meant for comparing the pointer.
    COleDataObject* m_pLastDataObject = NULL;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD, CPoint) override
    {
        m_events.push_back({"enter", pWnd});
        m_pLastDataObject = pDataObject;
        return m_effect;
    }
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD, CPoint) override
    {
        // OLE repeats this call while the pointer rests, so a run of equal events is stored once:
        // enter, over, over, leave is logged as enter, over, leave. An "over" after a "scroll" is
        // logged again.
        if (m_events.empty() || m_events.back().strName != "over")
            m_events.push_back({"over", pWnd});
        if (m_onFirstDragOver) {
            // The action is copied out and the member cleared before the call. A nested OnDragOver
            // then finds no action to repeat, and the function being run is not the one that was
            // reset.
            std::function<void()> action = m_onFirstDragOver;
            m_onFirstDragOver = nullptr;
            action();
        }
        return m_effect;
    }
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT, CPoint) override
    {
        m_events.push_back({"drop", pWnd});
        if (m_onDrop)
            m_onDrop(pDataObject);
        // TRUE makes MFC keep the effect that OnDragOver answered, which is how m_effect gets back
        // to the source.
        return TRUE;
    }
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override
    {
        m_events.push_back({"dropex", pWnd});
        // The base answers -1, meaning not handled, for a window that is no view. MFC then calls
        // OnDrop, so one real drop is logged as "dropex" and then "drop".
        return COleDropTarget::OnDropEx(pWnd, pDataObject, dropDefault, dropList, point);
    }
    void OnDragLeave(CWnd* pWnd) override { m_events.push_back({"leave", pWnd}); }
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD, CPoint) override
    {
        if (m_events.empty() || m_events.back().strName != "scroll")
            m_events.push_back({"scroll", pWnd});
        // Without the scroll bit in the answer MFC goes on to OnDragOver, so recording the scroll
        // does not hold up the drag.
        return DROPEFFECT_NONE;
    }
    // Tells whether an event came at all; its position and how often it came are not looked at.
    bool Saw(const std::string& strName) const
    {
        for (const Event& event : m_events)
            if (event.strName == strName)
                return true;
        return false;
    }
};

// A data object of another program as the target sees it: one format it
// cannot deliver, an empty block, a block whose text claims an absurd size,
// and a payload. It counts every read.
class CTestDataObject : public IDataObject {
public:
    // QueryGetData has its own counter because asking for a format is not reading it: the test
    // adds up just the first two.
    int m_nGetData = 0, m_nGetDataHere = 0, m_nQueryGetData = 0;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDataObject) {
            *ppv = static_cast<IDataObject*>(this);
            // COM expects a returned interface pointer to carry its own reference, which the
            // caller gives back with Release.
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRef; }
    // Reaching zero deletes nothing, because the object is a local variable of the test. The count
    // starts at 1 for that variable.
    STDMETHODIMP_(ULONG) Release() override { return --m_nRef; }
    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        // Counted before the arguments are checked, so a refused request shows up as an attempt to
        // read too.
        m_nGetData++;
        // tymed is a bit mask. A caller that accepts TYMED_HGLOBAL | TYMED_ISTREAM passes, one
        // that accepts just TYMED_ISTREAM is refused.
        if (pFormat == NULL || pMedium == NULL || (pFormat->tymed & TYMED_HGLOBAL) == 0)
            return DV_E_TYMED;
        HGLOBAL hGlobal = NULL;
        if (pFormat->cfFormat == cfEmpty) {
            // A movable allocation of 0 bytes gives a valid handle to a discarded block, for which
            // GlobalSize returns 0. The call therefore succeeds with nothing in it.
            hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, 0);
        } else if (pFormat->cfFormat == cfAbsurd) {
            // Room for one DWORD. The value written is 4294967295 while the block holds little
            // more than 4 bytes, so a reader that took the value for a length would run far past
            // the end.
            hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
            *(DWORD*)::GlobalLock(hGlobal) = 0xFFFFFFFF;
            ::GlobalUnlock(hGlobal);
        } else {
            return DV_E_FORMATETC; // offered, but never delivered
        }
        pMedium->tymed = TYMED_HGLOBAL;
        pMedium->hGlobal = hGlobal;
        // With no release object the receiver owns the memory, and its ReleaseStgMedium frees the
        // block.
        pMedium->pUnkForRelease = NULL;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override
    {
        m_nGetDataHere++;
        return E_NOTIMPL;
    }
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override
    {
        m_nQueryGetData++;
        // Must list the same formats as GetData apart from cfUndeliverable, which is accepted here
        // and refused there.
        if (pFormat->cfFormat == cfUndeliverable || pFormat->cfFormat == cfEmpty || pFormat->cfFormat == cfAbsurd)
            return S_OK;
        return DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        // The output is cleared although the call fails, so the caller is not left with a stray
        // device pointer.
        if (pOut != NULL)
            pOut->ptd = NULL;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** ppEnum) override
    {
        // There is no enumerator, so a target finds the formats by asking for them by name.
        if (ppEnum != NULL)
            *ppEnum = NULL;
        return E_NOTIMPL;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    ULONG m_nRef = 1;
};

// The source window on the left, the owner on the right with its own target
// and a content expand popup over one of its items.
class RedirectDrop : public testing::Test {
protected:
    void SetUp() override
    {
        // OLE has to be initialised on this thread before a drop target can be registered or a
        // drag started.
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_source.CreateEx(0, NULL, L"Source", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, NULL, NULL));
        ASSERT_TRUE(m_owner.CreateEx(0, NULL, L"Owner", WS_POPUP | WS_VISIBLE, 400, 0, 300, 200, NULL, NULL));
        PumpPending();
        ASSERT_TRUE(m_target.Register(&m_owner));
        // The data source takes over the block. Its 16 bytes are not filled in, as the tests that
        // drag m_dataSource look at callbacks and effects and not at the content.
        m_dataSource.CacheGlobalData(cfPayload, ::GlobalAlloc(GMEM_MOVEABLE, 16));
    }
    void TearDown() override
    {
        // The popup goes first because its redirection points at m_target and m_owner. Only then
        // is the target revoked and the owner destroyed.
        m_popup.HideExpanded();
        m_target.Revoke();
        // One test destroys the owner during its drag, so the window may be gone by now.
        if (m_owner.GetSafeHwnd() != NULL)
            m_owner.DestroyWindow();
        m_source.DestroyWindow();
        PumpPending();
    }
    // The popup over the owner's item (20, 20, 220, 120): screen (420, 20)
    // to (620, 120). It takes no capture, which the drag needs.
    void ShowPopup(COleDropTarget* pTarget, CWnd* pTargetWnd)
    {
        ASSERT_TRUE(m_popup.ShowExpanded(CRect(20, 20, 220, 120), &m_owner, 0x40 | 0x2000, pTarget, pTargetWnd));
        UpdateNow(m_popup.GetSafeHwnd());
    }
    // Presses the button over the source and drags to the point, where the
    // helper lets go.
    DROPEFFECT DragTo(CPoint ptTo, IDataObject* pDataObject = NULL)
    {
        // The middle of the source window, which covers (0, 0) to (200, 200).
        const CPoint ptFrom(100, 100);
        ::SetCursorPos(ptFrom.x, ptFrom.y);
        mfctest::SendMouse(MOUSEEVENTF_LEFTDOWN);
        mfctest::PumpPending();
        m_source.SetCapture();
        // The helper thread has to be running before the drag starts: DoDragDrop keeps this thread
        // in its own loop until the button is released, so nothing here could move the pointer.
        std::thread hand = mfctest::Hand(ptFrom, ptTo);
        DROPEFFECT dropEffect = DROPEFFECT_NONE;
        if (pDataObject == NULL) {
            dropEffect = m_dataSource.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
        } else {
            // A foreign IDataObject bypasses COleDataSource and goes straight to OLE, with an MFC
            // drop source supplying the default cursor and cancel handling.
            COleDropSource dropSource;
            DWORD dwEffect = DROPEFFECT_NONE;
            ::DoDragDrop(pDataObject, dropSource.GetInterface(), DROPEFFECT_COPY | DROPEFFECT_LINK, &dwEffect);
            dropEffect = dwEffect;
        }
        // Needed on the way out, since destroying a std::thread that has not been joined ends the
        // process.
        hand.join();
        PumpPending();
        return dropEffect;
    }

    CWnd m_source, m_owner;
    CRecordingTarget m_target;
    COleDataSource m_dataSource;
    // Declared last and so destroyed first, while the target and the owner it refers to still
    // exist.
    CExtContentExpandWnd m_popup;
};

TEST_F(RedirectDrop, ThePopupRegistersARedirectionToTheGivenTarget)
{
    ShowPopup(&m_target, &m_owner);
    CExtRedirectOleDropTarget* pRedirect = m_popup.m_pDropTarget;
    ASSERT_NE(nullptr, pRedirect);
    EXPECT_EQ(pRedirect, m_popup.m_pDropTarget);
    // The popup class has a member that hides the CWnd one of the same name. MFC's registration
    // works with the CWnd member, so both have to name the same object.
    EXPECT_EQ((COleDropTarget*)pRedirect, m_popup.CWnd::m_pDropTarget);
    EXPECT_EQ(&m_target, pRedirect->m_pTargetDropTarget);
    EXPECT_EQ(&m_owner, pRedirect->m_pTargetWnd);
    EXPECT_EQ(&m_popup, pRedirect->m_pRegisteredWnd);
    EXPECT_EQ(m_popup.GetSafeHwnd(), pRedirect->m_hWnd);
    EXPECT_TRUE(pRedirect->IsTargetAvailable());
    // Once revoked, only the popup's own reference is left: hiding lets the
    // object go.
    pRedirect->Revoke();
    // Registration holds references of its own, which Revoke gives back. The remaining 1 comes
    // from the creation with new.
    EXPECT_EQ(1u, pRedirect->m_dwRef);
    m_popup.HideExpanded();
    EXPECT_EQ(nullptr, m_popup.m_pDropTarget);
    // The owner keeps its own target.
    EXPECT_EQ((COleDropTarget*)&m_target, m_owner.m_pDropTarget);
}

TEST_F(RedirectDrop, CallbacksReachTheTargetWithTheGivenWindowOrThePopup)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, L"Host", WS_POPUP, 0, 300, 50, 50, NULL, NULL));
    COleDataObject data;
    for (CWnd* pTargetWnd : {(CWnd*)&m_owner, (CWnd*)NULL}) {
        m_target.m_events.clear();
        // The object is reference counted, so it is created with new and let go through
        // InternalRelease, not with delete.
        CExtRedirectOleDropTarget* pRedirect = new CExtRedirectOleDropTarget(&m_target, pTargetWnd, &host);
        CWnd* pExpected = pTargetWnd != NULL ? pTargetWnd : &host;
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_LINK, pRedirect->OnDragEnter(&host, &data, 0, CPoint(1, 2)));
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_LINK, pRedirect->OnDragOver(&host, &data, 0, CPoint(1, 2)));
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pRedirect->OnDragScroll(&host, 0, CPoint(1, 2)));
        EXPECT_EQ((DROPEFFECT)-1, pRedirect->OnDropEx(&host, &data, DROPEFFECT_LINK, DROPEFFECT_LINK, CPoint(1, 2)));
        EXPECT_TRUE(pRedirect->OnDrop(&host, &data, DROPEFFECT_LINK, CPoint(1, 2)));
        pRedirect->OnDragLeave(&host);
        // Six different callbacks, called once each, so the merging of repeated events hides
        // nothing: enter, over, scroll, dropex, drop, leave.
        ASSERT_EQ(6u, m_target.m_events.size());
        for (const Event& event : m_target.m_events)
            EXPECT_EQ(pExpected, event.pWnd) << event.strName;
        EXPECT_EQ(&data, m_target.m_pLastDataObject);
        // The registration is undone first, so that InternalRelease then drops the last reference.
        pRedirect->Revoke();
        pRedirect->InternalRelease();
    }
    host.DestroyWindow();
}

TEST_F(RedirectDrop, ATargetNoLongerRegisteredOrWithoutItsWindowIsNotCalled)
{
    CWnd host, third;
    ASSERT_TRUE(host.CreateEx(0, NULL, L"Host", WS_POPUP, 0, 300, 50, 50, NULL, NULL));
    ASSERT_TRUE(third.CreateEx(0, NULL, L"Third", WS_POPUP, 100, 300, 50, 50, NULL, NULL));
    COleDataObject data;
    CExtRedirectOleDropTarget* pRedirect = new CExtRedirectOleDropTarget(&m_target, &m_owner, &host);
    m_target.Revoke();
    // Captures by reference, so after pRedirect is assigned a new object below, the same checks
    // run against that one.
    auto expectNothingTaken = [&] {
        EXPECT_FALSE(pRedirect->IsTargetAvailable());
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pRedirect->OnDragEnter(&host, &data, 0, CPoint(1, 2)));
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pRedirect->OnDragOver(&host, &data, 0, CPoint(1, 2)));
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pRedirect->OnDragScroll(&host, 0, CPoint(1, 2)));
        // A -1 sends MFC on to OnDrop, so that one has to refuse as well, which the next check
        // covers.
        EXPECT_EQ((DROPEFFECT)-1, pRedirect->OnDropEx(&host, &data, DROPEFFECT_LINK, DROPEFFECT_LINK, CPoint(1, 2)));
        EXPECT_FALSE(pRedirect->OnDrop(&host, &data, DROPEFFECT_LINK, CPoint(1, 2)));
        pRedirect->OnDragLeave(&host);
        // OnDragLeave returns nothing, so the empty log is what shows that it was not passed on.
        // The log is not cleared during this test and has to stay empty through all three rounds.
        EXPECT_TRUE(m_target.m_events.empty());
    };
    expectNothingTaken();
    // Registered again, but for another window than the redirection knew.
    ASSERT_TRUE(m_target.Register(&third));
    expectNothingTaken();
    m_target.Revoke();
    pRedirect->Revoke();
    pRedirect->InternalRelease();

    // The target's window destroyed.
    ASSERT_TRUE(m_target.Register(&third));
    // With no target window given, the target still counts as available, because it is registered
    // for a living window.
    pRedirect = new CExtRedirectOleDropTarget(&m_target, NULL, &host);
    EXPECT_TRUE(pRedirect->IsTargetAvailable());
    // MFC revokes a window's drop target as the window is destroyed, so m_target loses its
    // registration without a call from here.
    third.DestroyWindow();
    expectNothingTaken();
    pRedirect->Revoke();
    pRedirect->InternalRelease();
    host.DestroyWindow();
}

TEST_F(RedirectDrop, ARealDropOnThePopupIsTheTargetsWithItsEffectUnchanged)
{
    ShowPopup(&m_target, &m_owner);
    // The middle of the popup: halfway from 420 to 620 and from 20 to 120.
    const DROPEFFECT dropEffect = DragTo(CPoint(520, 70));
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_LINK, dropEffect);
    EXPECT_TRUE(m_target.Saw("enter"));
    EXPECT_TRUE(m_target.Saw("drop"));
    for (const Event& event : m_target.m_events)
        EXPECT_EQ(&m_owner, event.pWnd) << event.strName;
}

TEST_F(RedirectDrop, WithoutATargetWindowTheTargetSeesThePopup)
{
    ShowPopup(&m_target, NULL);
    // Differs from the default DROPEFFECT_LINK, so the result must come from what the target
    // answers and not from a fixed value.
    m_target.m_effect = DROPEFFECT_COPY;
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_COPY, DragTo(CPoint(520, 70)));
    ASSERT_TRUE(m_target.Saw("drop"));
    for (const Event& event : m_target.m_events)
        EXPECT_EQ((CWnd*)&m_popup, event.pWnd) << event.strName;
}

TEST_F(RedirectDrop, TheOwnerHidingThePopupInsideDragOverNeitherCrashesNorEndsTheDrag)
{
    ShowPopup(&m_target, &m_owner);
    // Kept beforehand, because the popup object gives no handle once it is hidden.
    HWND hPopup = m_popup.GetSafeHwnd();
    m_target.m_onFirstDragOver = [this] { m_popup.HideExpanded(); };
    const DROPEFFECT dropEffect = DragTo(CPoint(520, 70));
    EXPECT_FALSE(::IsWindow(hPopup));
    // The drag went on over the owner, whose own registration took the drop.
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_LINK, dropEffect);
    EXPECT_TRUE(m_target.Saw("drop"));
}

TEST_F(RedirectDrop, ATargetWindowDestroyedDuringTheDragGivesNoDrop)
{
    // The target belongs to a third window, which goes away mid-drag while
    // the popup stays.
    CWnd* pThird = new CWnd;
    ASSERT_TRUE(pThird->CreateEx(0, NULL, L"Third", WS_POPUP, 0, 300, 50, 50, NULL, NULL));
    // A drop target serves one window at a time, so it has to leave the owner before it can be
    // registered for the third window.
    m_target.Revoke();
    ASSERT_TRUE(m_target.Register(pThird));
    // The window handed to the target is the owner, which lives on. What ends the target's
    // availability is the loss of pThird, where it is registered.
    ShowPopup(&m_target, &m_owner);
    m_target.m_onFirstDragOver = [pThird] { pThird->DestroyWindow(); };
    const DROPEFFECT dropEffect = DragTo(CPoint(520, 70));
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, dropEffect);
    EXPECT_FALSE(m_target.Saw("drop"));
    EXPECT_TRUE(::IsWindow(m_popup.GetSafeHwnd()));
    // DestroyWindow ends the window but leaves a plain CWnd object allocated.
    delete pThird;
}

TEST_F(RedirectDrop, TheOwnerDestroyedDuringTheDragGivesNoDrop)
{
    // The popup goes with its owner while the redirection's callback runs.
    ShowPopup(&m_target, &m_owner);
    HWND hPopup = m_popup.GetSafeHwnd();
    // The popup's window is destroyed along with its owner, while the call that came through its
    // redirection has not returned yet.
    m_target.m_onFirstDragOver = [this] { m_owner.DestroyWindow(); };
    const DROPEFFECT dropEffect = DragTo(CPoint(520, 70));
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, dropEffect);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_FALSE(m_target.Saw("drop"));
    EXPECT_EQ(nullptr, m_popup.m_pDropTarget);
}

TEST_F(RedirectDrop, PopupsWithRedirectionsComeAndGoWithoutLeavingObjects)
{
    // One round covers both ways out, hiding and destroying, and shows the same popup object
    // twice, so the second showing has to register afresh. A failing ASSERT leaves just the
    // lambda, not the test.
    ExpectRoundsLeaveNothingBehind([this] {
        CExtContentExpandWnd popup;
        ASSERT_TRUE(popup.ShowExpanded(CRect(20, 20, 220, 120), &m_owner, 0x40 | 0x2000, &m_target, &m_owner));
        ASSERT_NE(nullptr, popup.m_pDropTarget);
        popup.HideExpanded();
        ASSERT_TRUE(popup.ShowExpanded(CRect(20, 20, 220, 120), &m_owner, 0x40 | 0x2000, &m_target, NULL));
        // Destroying the window lets the redirection go as well.
        popup.DestroyWindow();
        EXPECT_EQ(nullptr, popup.m_pDropTarget);
    });
    EXPECT_EQ((COleDropTarget*)&m_target, m_owner.m_pDropTarget);
}

TEST_F(RedirectDrop, DataFromAnotherProgramReachesTheTargetUnread)
{
    ShowPopup(&m_target, &m_owner);
    CTestDataObject dataObject;
    IDataObject* pSeen = NULL;
    // The starting values are ones the checks below reject, so the test also fails if the drop
    // callback does not run: -1 is not 0, true is not false, 99 is not 0.
    int nGetDataBeforeDrop = -1;
    bool bUndeliverableRead = true;
    SIZE_T nEmptySize = 99, nAbsurdSize = 0;
    DWORD dwAbsurdClaim = 0;
    m_target.m_onDrop = [&](COleDataObject* pDataObject) {
        // Compared later with the source's own address, to show that the target got that very
        // object and no copy or wrapper.
        pSeen = pDataObject->m_lpDataObject;
        nGetDataBeforeDrop = dataObject.m_nGetData + dataObject.m_nGetDataHere;
        // What the target reads is what the source gives.
        HGLOBAL hUndeliverable = pDataObject->GetGlobalData(cfUndeliverable);
        bUndeliverableRead = hUndeliverable != NULL;
        if (hUndeliverable != NULL)
            ::GlobalFree(hUndeliverable);
        STGMEDIUM medium = {};
        if (pDataObject->GetData(cfEmpty, &medium)) {
            nEmptySize = ::GlobalSize(medium.hGlobal);
            ::ReleaseStgMedium(&medium);
        }
        // Reset so that the second request does not start with the handle released above.
        medium = STGMEDIUM{};
        if (pDataObject->GetData(cfAbsurd, &medium)) {
            nAbsurdSize = ::GlobalSize(medium.hGlobal);
            dwAbsurdClaim = *(DWORD*)::GlobalLock(medium.hGlobal);
            ::GlobalUnlock(medium.hGlobal);
            ::ReleaseStgMedium(&medium);
        }
    };
    const DROPEFFECT dropEffect = DragTo(CPoint(520, 70), &dataObject);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_LINK, dropEffect);
    ASSERT_TRUE(m_target.Saw("drop"));
    EXPECT_EQ(static_cast<IDataObject*>(&dataObject), pSeen);
    // Neither the popup nor the redirection read anything before the target.
    EXPECT_EQ(0, nGetDataBeforeDrop);
    EXPECT_FALSE(bUndeliverableRead);
    EXPECT_EQ(0u, nEmptySize);
    // At least and not equal, because the heap may round a block up.
    EXPECT_GE(nAbsurdSize, sizeof(DWORD));
    EXPECT_EQ(0xFFFFFFFFu, dwAbsurdClaim);
}

} // namespace
