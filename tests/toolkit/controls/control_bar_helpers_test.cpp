// The control bars' static helpers that frames and dialogs use: messages and
// command-UI updates offered to child bars, the MDI client search, the
// in-place activity question, the frame-flag map and the window placement
// on live windows only; and the anchoring template's report to hosted
// ActiveX controls.
#include <gtest/gtest.h>

#include <vector>

#include "ExtControlBar.h"
#include "ExtWA.h"

namespace {

// A toolkit bar that records what is offered to it.
class CRecordingBar : public CExtControlBar {
public:
    // Counts before it decides, so refused messages are counted too. With m_nTake at its initial 0
    // the bar turns WM_KEYDOWN down; a test makes it take a message by storing that message's
    // number there.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        ++m_nOffered;
        return pMsg->message == m_nTake;
    }
    // The base class is not called, so an update leaves nothing but this record. The frame pointer
    // is kept for comparison only and is not owned.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisable) override
    {
        m_targets.push_back(pTarget);
        m_bLastDisable = bDisable != FALSE;
    }
    UINT m_nTake = 0;
    int m_nOffered = 0;
    std::vector<CFrameWnd*> m_targets;
    bool m_bLastDisable = false;
};

// googletest builds a new fixture for each test, so the bars' counters and target lists start
// empty every time.
class ControlBarHelpers : public testing::Test {
protected:
    void SetUp() override
    {
        // The frame must come from new: CFrameWnd deletes itself in PostNcDestroy once its window
        // is destroyed. That is why TearDown calls DestroyWindow and has no delete.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, L"frame", WS_POPUP, CRect(0, 0, 300, 200)));
        // The helpers are handed only the frame, so the bars have to be its child windows to be
        // found. They are plain Static windows and are not docked.
        for (CRecordingBar& bar : m_bars)
            ASSERT_TRUE(bar.CreateEx(0, L"Static", L"", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 0));
    }
    void TearDown() override
    {
        // The bars are fixture members and outlive their windows, so their windows are taken down
        // first, while the frame still exists. After the frame's DestroyWindow below, m_pFrame
        // dangles and must not be used.
        for (CRecordingBar& bar : m_bars)
            bar.DestroyWindow();
        m_pFrame->DestroyWindow();
    }
    CFrameWnd* m_pFrame = NULL;
    CRecordingBar m_bars[2];
};

TEST_F(ControlBarHelpers, MessagesAreOfferedUntilABarTakesThem)
{
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    // Neither bar takes WM_KEYDOWN yet, so the message has to travel past both and the answer is
    // FALSE.
    EXPECT_FALSE(CExtControlBar::PreTranslateMessageOfChildBars(m_pFrame, &msg));
    EXPECT_EQ(m_bars[0].m_nOffered, 1);
    EXPECT_EQ(m_bars[1].m_nOffered, 1);
    m_bars[0].m_nTake = WM_KEYDOWN;
    m_bars[1].m_nTake = WM_KEYDOWN;
    EXPECT_TRUE(CExtControlBar::PreTranslateMessageOfChildBars(m_pFrame, &msg));
    // Two offers came from the first round and one from the second, where both bars would take the
    // message and the first one asked ends the round. Checking the sum, 2 + 1 = 3, leaves open
    // which bar is asked first.
    EXPECT_EQ(m_bars[0].m_nOffered + m_bars[1].m_nOffered, 3);
    EXPECT_FALSE(CExtControlBar::PreTranslateMessageOfChildBars(NULL, &msg));
    EXPECT_FALSE(CExtControlBar::PreTranslateMessageOfChildBars(m_pFrame, NULL));
}

TEST_F(ControlBarHelpers, CommandUiUpdatesReachEveryBarWithItsFrame)
{
    CExtControlBar::UpdateCmdUIOfChildBars(m_pFrame, true);
    for (CRecordingBar& bar : m_bars) {
        ASSERT_EQ(bar.m_targets.size(), 1u);
        EXPECT_EQ(bar.m_targets[0], m_pFrame);
        EXPECT_TRUE(bar.m_bLastDisable);
    }
    CExtControlBar::UpdateCmdUIOfChildBars(m_pFrame, false);
    EXPECT_FALSE(m_bars[0].m_bLastDisable);
    CExtControlBar::UpdateCmdUIOfChildBars(NULL, true);
    // The two calls with a frame added one target each; the call with NULL must add none, so the
    // count stays at 2.
    EXPECT_EQ(m_bars[0].m_targets.size(), 2u);
}

TEST_F(ControlBarHelpers, MdiClientIsFoundByItsClassName)
{
    EXPECT_EQ(CExtControlBar::FindMdiClientWindow(m_pFrame->m_hWnd), (HWND)NULL);
    // The system's MDIClient class expects this structure as its creation parameter. It names no
    // window menu and gives 0xFF00 as the first child window's identifier.
    CLIENTCREATESTRUCT ccs = {NULL, 0xFF00};
    HWND hClient = ::CreateWindowExW(0, L"MDIClient", L"", WS_CHILD, 0, 0, 100, 100, m_pFrame->m_hWnd, NULL,
                                     ::GetModuleHandleW(NULL), &ccs);
    ASSERT_NE(hClient, (HWND)NULL);
    EXPECT_EQ(CExtControlBar::FindMdiClientWindow(m_pFrame->m_hWnd), hClient);
    EXPECT_EQ(CExtControlBar::FindMdiClientWindow(NULL), (HWND)NULL);
    ::DestroyWindow(hClient);
}

TEST_F(ControlBarHelpers, NoInPlaceActivityWithoutAnOleView)
{
    EXPECT_FALSE(CExtControlBar::IsOleInPlaceActive(m_pFrame));
    EXPECT_FALSE(CExtControlBar::IsOleInPlaceActive(NULL));
    // This frame may live on the stack because it never gets a window, so PostNcDestroy never runs
    // to delete it. It covers a valid object whose handle is still NULL.
    CFrameWnd unborn;
    EXPECT_FALSE(CExtControlBar::IsOleInPlaceActive(&unborn));
}

TEST_F(ControlBarHelpers, FrameFlagsAreNeverFound)
{
    bool bFlag = true;
    // Only the return value is checked, for a live window and for NULL; the test makes no claim
    // about bFlag afterwards.
    EXPECT_FALSE(CExtControlBar::LookupFrameFlag(m_pFrame->m_hWnd, bFlag));
    EXPECT_FALSE(CExtControlBar::LookupFrameFlag(NULL, bFlag));
}

TEST_F(ControlBarHelpers, PlacementOnlyOfLiveWindows)
{
    WINDOWPLACEMENT wp = {};
    ASSERT_TRUE(CExtControlBar::SafeGetWindowPlacement(m_pFrame->m_hWnd, &wp));
    // The structure went in with length 0, and the caller need not fill it. 44 is its size: three
    // 4-byte fields, two 8-byte points and a 16-byte rectangle, 12 + 16 + 16.
    EXPECT_EQ(wp.length, 44u);
    EXPECT_EQ(CRect(wp.rcNormalPosition), CRect(0, 0, 300, 200));
    wp.rcNormalPosition = CRect(10, 20, 210, 120);
    wp.showCmd = SW_HIDE; // a shown window is slow to destroy under Wine
    EXPECT_TRUE(CExtControlBar::SafeSetWindowPlacement(m_pFrame->m_hWnd, &wp));
    CRect rc;
    m_pFrame->GetWindowRect(&rc);
    // WINDOWPLACEMENT uses workspace coordinates for a window without WS_EX_TOOLWINDOW, while
    // GetWindowRect answers in screen coordinates. The two agree only where no taskbar or docked
    // bar occupies the top or left edge of the screen.
    EXPECT_EQ(rc, CRect(10, 20, 210, 120));
    // Creating and destroying a real window gives a handle that is not NULL but no longer names a
    // window, which a mere NULL check would let through.
    HWND hDead = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    ::DestroyWindow(hDead);
    EXPECT_FALSE(CExtControlBar::SafeGetWindowPlacement(hDead, &wp));
    EXPECT_FALSE(CExtControlBar::SafeSetWindowPlacement(hDead, &wp));
    EXPECT_FALSE(CExtControlBar::SafeGetWindowPlacement(m_pFrame->m_hWnd, NULL));
}

// ---- the anchoring template's report to a hosted ActiveX control ----

// One object that plays the control (IOleObject, IOleInPlaceObject) and,
// through its client site, the container's in-place site; it records the
// calls and counts references.
class CFakeControl : public IOleObject, public IOleInPlaceObject, public IOleClientSite, public IOleInPlaceSite {
public:
    // Starts at 1 for the test's own reference. The object lives on the stack, so Release only
    // counts down and deletes nothing; a balanced caller brings the count back to 1.
    LONG m_nRefs = 1;
    SIZEL m_sizeExtent = {0, 0};
    DWORD m_dwAspect = 0;
    RECT m_rcPos = {}, m_rcClip = {}, m_rcPosChange = {};
    int m_nSetExtent = 0, m_nSetRects = 0, m_nPosChange = 0;
    // When false, QueryInterface refuses IOleInPlaceObject and still answers for the other
    // interfaces.
    bool m_bInPlace = true;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = NULL;
        // IUnknown is reached through several bases, so one of them has to be named; always using
        // IOleObject keeps the object's COM identity the same. Each cast matters because every
        // interface has its own table pointer inside the object.
        if (riid == IID_IUnknown || riid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (riid == IID_IOleInPlaceObject && m_bInPlace)
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else if (riid == IID_IOleClientSite)
            *ppv = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleInPlaceSite)
            *ppv = static_cast<IOleInPlaceSite*>(this);
        if (*ppv == NULL)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nRefs; }
    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite*) override { return E_NOTIMPL; }
    // Hands out this same object as the site, with a reference the caller must release. From that
    // site a caller can query IOleInPlaceSite and so reach OnPosRectChange.
    STDMETHODIMP GetClientSite(IOleClientSite** ppSite) override
    {
        AddRef();
        *ppSite = static_cast<IOleClientSite*>(this);
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP Close(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override { return E_NOTIMPL; }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return E_NOTIMPL; }
    STDMETHODIMP IsUpToDate() override { return E_NOTIMPL; }
    STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    // Copies the size, as the pointer is only good during the call. The counter lets a test tell
    // no call from a call with zeros.
    STDMETHODIMP SetExtent(DWORD dwAspect, SIZEL* pSize) override
    {
        ++m_nSetExtent;
        m_dwAspect = dwAspect;
        m_sizeExtent = *pSize;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
    // IOleWindow (both in-place interfaces)
    STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // IOleInPlaceObject
    STDMETHODIMP InPlaceDeactivate() override { return E_NOTIMPL; }
    STDMETHODIMP UIDeactivate() override { return E_NOTIMPL; }
    STDMETHODIMP SetObjectRects(LPCRECT pPos, LPCRECT pClip) override
    {
        ++m_nSetRects;
        m_rcPos = *pPos;
        m_rcClip = *pClip;
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOTIMPL; }
    STDMETHODIMP ShowObject() override { return E_NOTIMPL; }
    STDMETHODIMP OnShowWindow(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return E_NOTIMPL; }
    STDMETHODIMP OnInPlaceActivate() override { return E_NOTIMPL; }
    STDMETHODIMP OnUIActivate() override { return E_NOTIMPL; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, LPRECT, LPRECT,
                                  LPOLEINPLACEFRAMEINFO) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP OnInPlaceDeactivate() override { return E_NOTIMPL; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    // Records only and does not call SetObjectRects in return, as a real container might, so
    // m_nSetRects counts just the calls made by the function under test.
    STDMETHODIMP OnPosRectChange(LPCRECT pRect) override
    {
        ++m_nPosChange;
        m_rcPosChange = *pRect;
        return S_OK;
    }
};

TEST(AnchoredActiveX, ControlLearnsItsExtentAndRectangles)
{
    HWND hParent = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 300, 200, NULL, NULL, NULL, NULL);
    // At (10, 20) and 96 x 48 in size, the child spans (10, 20, 106, 68) in the parent's client
    // area, the rectangle expected below. The borderless parent's whole 300 x 200 client area is
    // the expected clip.
    HWND hChild = ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 10, 20, 96, 48, hParent, NULL, NULL, NULL);
    CFakeControl control;
    ExtWaUpdateActiveXControl(static_cast<IOleObject*>(&control), hChild, hParent);
    EXPECT_EQ(control.m_nSetExtent, 1);
    EXPECT_EQ(control.m_dwAspect, (DWORD)DVASPECT_CONTENT);
    HDC hDC = ::GetDC(hChild);
    // Extents are in HIMETRIC, 2540 units to the inch. At 96 dots per inch the child's 96 x 48
    // pixels give 2540 x 1270; reading the resolution from the window keeps the test valid at
    // other settings.
    const int nLogX = ::GetDeviceCaps(hDC, LOGPIXELSX), nLogY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(hChild, hDC);
    EXPECT_EQ(control.m_sizeExtent.cx, ::MulDiv(96, 2540, nLogX));
    EXPECT_EQ(control.m_sizeExtent.cy, ::MulDiv(48, 2540, nLogY));
    EXPECT_EQ(control.m_nSetRects, 1);
    EXPECT_EQ(CRect(control.m_rcPos), CRect(10, 20, 106, 68));
    EXPECT_EQ(CRect(control.m_rcClip), CRect(0, 0, 300, 200));
    EXPECT_EQ(control.m_nPosChange, 1);
    EXPECT_EQ(CRect(control.m_rcPosChange), CRect(10, 20, 106, 68));
    EXPECT_EQ(control.m_nRefs, 1); // every interface obtained was released

    // A control that cannot be placed in place is left alone.
    control.m_bInPlace = false;
    ExtWaUpdateActiveXControl(static_cast<IOleObject*>(&control), hChild, hParent);
    // The counter runs on from the first call, so 1 means the second call set no extent. The
    // reference count shows that whatever was obtained before the refusal was released too.
    EXPECT_EQ(control.m_nSetExtent, 1);
    EXPECT_EQ(control.m_nRefs, 1);
    // Nothing can be recorded without a control; the call only has to return. Destroying the
    // parent afterwards destroys the child with it.
    ExtWaUpdateActiveXControl(NULL, hChild, hParent);
    ::DestroyWindow(hParent);
}

TEST(AnchoredActiveX, FrameworkSitesCarryNoControlYet)
{
    // No window and no control site is ever created for this object, so it must give the same
    // answer as a NULL pointer.
    CWnd wnd;
    EXPECT_EQ(ExtWaControlOfSite(&wnd), nullptr);
    EXPECT_EQ(ExtWaControlOfSite(NULL), nullptr);
}

}  // namespace
