// The non-client frame template as the program uses it: a frame window on
// CExtNCW<CFrameWnd> loaded from resources, with the XP skin (only the
// registered-message filter, attach and detach run) and with the test skin
// (region, window rectangle, maximised size, painting, re-applying).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "ControlsTestSkin.h"
#include "ExtNCW.h"
#include "ExtPaintManager.h"
#include "GdiObjectCount.h"
#include "ToolkitTestIds.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

using namespace controlstest;

namespace {

// A frame window whose own window procedure counts what reaches it.
class CRecordingFrameWnd : public CFrameWnd {
public:
    // Reading an id that never arrived through operator[] adds an entry of 0, so the tests can
    // compare with 0 without looking the key up first.
    std::map<UINT, int> m_seen;
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // Counted before the base call, because handling a message such as WM_CLOSE can end in
        // CFrameWnd deleting this object; the map must not be touched after that.
        m_seen[nMessage]++;
        return CFrameWnd::WindowProc(nMessage, wParam, lParam);
    }
};

// The template's window procedure sits in front of the recording one, so a message the template
// answers itself leaves no trace in m_seen. That difference is what the tests measure.
class CTestNcFrame : public CExtNCW<CRecordingFrameWnd> {
public:
    // Static, since the tests read it after the frame has deleted itself. It adds up over the
    // whole run, so each test compares with a value taken beforehand.
    static int s_nDeleted;
    int m_nPreCalls = 0;
    // Goes away with the frame, so it suits checks on a living one; after a close the static list
    // below has to be read instead.
    std::vector<UINT> m_postMessages;
    ~CTestNcFrame() override { ++s_nDeleted; }
    // Counts the call and passes it straight on with its result, so the recording does not change
    // how the frame behaves.
    bool PreWindowProc(LRESULT* pResult, UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        m_nPreCalls++;
        return CExtNcFrameImpl::PreWindowProc(pResult, nMessage, wParam, lParam);
    }
    // Post-processed messages of every instance, also of deleted ones.
    static std::vector<UINT> s_postMessages;
    void PostWindowProc(LRESULT* pResult, UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // Both lists are filled before the base class runs, so the entry exists whatever the
        // post-processing does.
        m_postMessages.push_back(nMessage);
        s_postMessages.push_back(nMessage);
        CExtNcFrameImpl::PostWindowProc(pResult, nMessage, wParam, lParam);
    }
};
int CTestNcFrame::s_nDeleted = 0;
std::vector<UINT> CTestNcFrame::s_postMessages;

// The program's main frame derives from the template directly.
class CPlainNcFrame : public CExtNCW<CFrameWnd> {
};

// A bridge that takes nothing over.
class CIdleBridge : public CExtNcFrameImpl::IExtNcFrameImplBridge {
public:
    HWND NcFrameImplBridge_GetSafeHwnd() const override { return NULL; }
    bool NcFrameImplBridge_IsCaptionInBridge() const override { return false; }
    void NcFrameImplBridge_PaintOverFrame(CDC&, const RECT&, const RECT&) override {}
    bool NcFrameImplBridge_IsDwmCaptionSupported() const override { return false; }
    void NcFrameImplBridge_PaintCaptionText(CDC&, LPCTSTR, const RECT&) override {}
    HRGN NcFrameImplBridge_GetRegionToMerge() override { return NULL; }
    HRGN NcFrameImplBridge_GetHitTestRegion() override { return NULL; }
    bool NcFrameImplBridge_OverrideCaptionButtonRect(UINT, RECT&) override { return false; }
    bool NcFrameImplBridge_OverrideHitAreaRect(UINT, bool, bool, bool, const MINMAXINFO*, const RECT*, RECT&) override
    {
        return false;
    }
    // The two rectangle adjusters return true with the rectangle as it came, while the override
    // calls return false.
    bool NcFrameImplBridge_AdjustIconRect(RECT&) override { return true; }
    bool NcFrameImplBridge_AdjustTextRect(RECT&, UINT&) override { return true; }
    void NcFrameImplBridge_OnBeforeExtendDwmFrame(const WINDOWPLACEMENT&) override {}
    void NcFrameImplBridge_OnAfterExtendDwmFrame(const WINDOWPLACEMENT&) override {}
    void NcFrameImplBridge_AdjustDwmMargins(MARGINS&) override {}
};

// GetWindowRgn copies into a region that must already exist, hence the empty one made first. It
// returns ERROR for a window without a region; a region that is set but empty gives NULLREGION and
// still counts as one.
bool HasWindowRegion(HWND hWnd)
{
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nKind = ::GetWindowRgn(hWnd, hRgn);
    ::DeleteObject(hRgn);
    return nKind != ERROR;
}

// PM_NOREMOVE leaves the message in the queue, so a later PumpPending still delivers it. The id
// serves as both ends of the filter; passing 0 would switch the filter off and match any message.
bool IsMessageQueued(HWND hWnd, UINT nMessage)
{
    MSG msg;
    return ::PeekMessageW(&msg, hWnd, nMessage, nMessage, PM_NOREMOVE) != FALSE;
}

// Passing NULL selects the XP skin. The pump in TearDown delivers what a test left in the queue,
// so the next test does not receive it.
class NcFrameOnXpSkin : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL)); }
    void TearDown() override { PumpPending(); }
};

TEST_F(NcFrameOnXpSkin, TheFrameWindowProcedureSeesEachMessageOnceAndTheRegisteredOnesNever)
{
    // Frames are made with new and have no matching delete: CFrameWnd deletes itself in
    // PostNcDestroy, when its window goes. A frame on the stack would be deleted wrongly once it
    // had a window.
    CTestNcFrame* pFrame = new CTestNcFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_MENU, WS_OVERLAPPEDWINDOW));
    const HWND hWnd = pFrame->GetSafeHwnd();
    EXPECT_FALSE(pFrame->IsSkinningActive());
    EXPECT_EQ(hWnd, pFrame->GetHostHwnd());
    EXPECT_EQ((DWORD)::GetWindowLongW(hWnd, GWL_STYLE) & WS_CAPTION, pFrame->GetCachedStyle() & WS_CAPTION);

    // Creation has already sent many messages through the window procedure, so counting starts
    // afresh here.
    pFrame->m_seen.clear();
    // Each id occurs once in the list and is sent synchronously. A count of 0 would mean the
    // template swallowed it, a count of 2 that it reached the frame's procedure twice.
    const UINT script[] = {WM_APP + 1, WM_NULL, WM_APP + 2, WM_GETTEXTLENGTH, WM_USER + 77, WM_CANCELMODE};
    for (UINT nMessage : script)
        ::SendMessageW(hWnd, nMessage, 0, 0);
    for (UINT nMessage : script)
        EXPECT_EQ(1, pFrame->m_seen[nMessage]) << "message " << nMessage;

    const UINT nChanged = g_PaintManagerHolder.m_nMsgPaintManagerChanged;
    EXPECT_EQ(0, ::SendMessageW(hWnd, nChanged, 0, 0));
    // The search message carries the address of a pointer in wParam, and the frame answers by
    // writing itself there. The 0 in lParam means that no bridge comes with the question.
    CExtNcFrameImpl* pFound = NULL;
    ::SendMessageW(hWnd, CExtNcFrameImpl::g_nMsgFindExtNcFrameImpl, (WPARAM)&pFound, 0);
    // The cast matters: the CExtNcFrameImpl part of the object need not start at the same address
    // as the frame itself.
    EXPECT_EQ(static_cast<CExtNcFrameImpl*>(pFrame), pFound);
    EXPECT_EQ(0, pFrame->m_seen[nChanged]);
    EXPECT_EQ(0, pFrame->m_seen[CExtNcFrameImpl::g_nMsgFindExtNcFrameImpl]);
    // The skin declines the frame: no pre- or post-processing at all.
    EXPECT_EQ(0, pFrame->m_nPreCalls);
    EXPECT_TRUE(pFrame->m_postMessages.empty());
    pFrame->DestroyWindow();
}

TEST_F(NcFrameOnXpSkin, FindNcFrameImplWalksUpFromAGrandchildAndKeepsTheBridge)
{
    CPlainNcFrame* pFrame = new CPlainNcFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_MENU, WS_OVERLAPPEDWINDOW));
    const HWND hWnd = pFrame->GetSafeHwnd();
    HWND hChild = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hWnd, NULL, NULL, NULL);
    HWND hGrandchild =
        ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, hChild, NULL, NULL, NULL);
    // An owned popup reaches its owner through GetParent as well.
    HWND hOwned = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 20, 20, hWnd, NULL, NULL, NULL);
    // Has neither parent nor owner, so the walk upwards ends without meeting a frame.
    HWND hStranger = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 20, 20, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hGrandchild);

    CIdleBridge bridge;
    // The walk goes from the grandchild to the child and then to the frame, which answers and
    // stores the bridge passed along.
    EXPECT_EQ(static_cast<CExtNcFrameImpl*>(pFrame), CExtNcFrameImpl::FindNcFrameImpl(hGrandchild, &bridge));
    EXPECT_EQ(&bridge, pFrame->m_pBridge);
    // Leaving the bridge out is not neutral: the lookup succeeds and replaces the stored bridge
    // with null, as the next line checks.
    EXPECT_EQ(static_cast<CExtNcFrameImpl*>(pFrame), CExtNcFrameImpl::FindNcFrameImpl(hOwned));
    EXPECT_EQ(nullptr, pFrame->m_pBridge);
    EXPECT_EQ(nullptr, CExtNcFrameImpl::FindNcFrameImpl(hStranger));
    EXPECT_EQ(nullptr, CExtNcFrameImpl::FindNcFrameImpl(NULL));
    ::DestroyWindow(hStranger);
    // Destroying the frame takes its child, grandchild and owned popup along; the popup without an
    // owner had to be destroyed separately.
    pFrame->DestroyWindow();
}

TEST_F(NcFrameOnXpSkin, TheWindowKeepsNoRegionAndTheSystemFrameAcrossAnInstall)
{
    CPlainNcFrame* pFrame = new CPlainNcFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_MENU, WS_OVERLAPPEDWINDOW));
    const HWND hWnd = pFrame->GetSafeHwnd();
    pFrame->ShowWindow(SW_SHOWNORMAL);
    PumpPending();
    EXPECT_FALSE(HasWindowRegion(hWnd));

    // During an install the frame posts itself the change message and
    // re-applies when it arrives.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    // Right after the install the change is still waiting in the queue; the frame handles it in
    // the pump that follows, and then the queue holds no second one.
    EXPECT_TRUE(IsMessageQueued(hWnd, g_PaintManagerHolder.m_nMsgPaintManagerChanged));
    PumpPending();
    EXPECT_FALSE(IsMessageQueued(hWnd, g_PaintManagerHolder.m_nMsgPaintManagerChanged));
    EXPECT_FALSE(HasWindowRegion(hWnd));
    EXPECT_TRUE(::GetWindowLongW(hWnd, GWL_STYLE) & WS_CAPTION);

    // The system's window rectangle, the client edge only for the outside.
    const DWORD dwStyle = (DWORD)::GetWindowLongW(hWnd, GWL_STYLE);
    const DWORD dwExStyle = (DWORD)::GetWindowLongW(hWnd, GWL_EXSTYLE);
    // Both rectangles start as the same client area, one for the frame and one for
    // AdjustWindowRectEx. The FALSE in that call leaves the height of a menu bar out of the
    // expected result.
    RECT rc = {100, 100, 300, 200}, rcExpected = rc;
    pFrame->CalcFrameWindowRect(&rc, CWnd::adjustBorder);
    ::AdjustWindowRectEx(&rcExpected, dwStyle, FALSE, dwExStyle & ~WS_EX_CLIENTEDGE);
    EXPECT_EQ(CRect(rcExpected), CRect(rc));
    // Started again from the client area, because the calls above have enlarged both rectangles in
    // place.
    rc = rcExpected = CRect(100, 100, 300, 200);
    pFrame->CalcFrameWindowRect(&rc, CWnd::adjustOutside);
    ::AdjustWindowRectEx(&rcExpected, dwStyle, FALSE, dwExStyle);
    EXPECT_EQ(CRect(rcExpected), CRect(rc));

    // No maximised size of its own.
    MINMAXINFO mmi = {};
    // An arbitrary mark: if the frame declines, it must also leave the structure as it was, so 123
    // has to survive the call.
    mmi.ptMaxSize.x = 123;
    EXPECT_FALSE(pFrame->GetMinMaxInfo(&mmi));
    EXPECT_EQ(123, mmi.ptMaxSize.x);
    pFrame->DestroyWindow();
}

TEST_F(NcFrameOnXpSkin, CloseDestroysAndDeletesTheFrameOnce)
{
    // Taken before the frame exists, so that exactly one more deletion can be required afterwards.
    const int nDeletedBefore = CTestNcFrame::s_nDeleted;
    CTestNcFrame* pFrame = new CTestNcFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_MENU, WS_OVERLAPPEDWINDOW));
    const HWND hWnd = pFrame->GetSafeHwnd();
    // Window handle and bridge address are fetched while the frame lives. After WM_CLOSE, pFrame
    // points to a deleted object, and the bridge address serves just as the value to look for in
    // the list.
    CExtPmBridge* pBridge = &pFrame->m_bridgeNC;
    EXPECT_TRUE(g_PaintManagerHolder.IsBridgeListed(pBridge));
    ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nDeletedBefore + 1, CTestNcFrame::s_nDeleted);
    EXPECT_FALSE(g_PaintManagerHolder.IsBridgeListed(pBridge));
}

TEST_F(NcFrameOnXpSkin, AttachGivesTheMdiClientOnlyTheClientEdge)
{
    HWND hWnd = ::CreateWindowExW(0, L"Static", L"Host", WS_POPUP | WS_CAPTION, 0, 0, 300, 200, NULL, NULL, NULL,
                                  NULL);
    ASSERT_NE(nullptr, hWnd);
    // The MDIClient class expects this structure as its creation parameter; idFirstChild is the id
    // from which MDI children are numbered.
    CLIENTCREATESTRUCT ccs = {};
    ccs.idFirstChild = 0xFF00;
    HWND hMdiClient = ::CreateWindowExW(WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME, L"MDIClient", NULL,
                                        WS_CHILD | WS_BORDER | WS_VISIBLE, 0, 0, 200, 100, hWnd, NULL, NULL, &ccs);
    ASSERT_NE(nullptr, hMdiClient);
    // Makes sure the border and the dialog frame are really there before attaching, so that their
    // absence later is due to the attach.
    ASSERT_TRUE(::GetWindowLongW(hMdiClient, GWL_STYLE) & WS_BORDER);
    ASSERT_TRUE(::GetWindowLongW(hMdiClient, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    CExtNCW<CWnd> wnd;
    // Subclassing an existing window also runs the attach step, which finds the MDI client among
    // the children already present. That is why the client is created first.
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_FALSE(::GetWindowLongW(hMdiClient, GWL_STYLE) & WS_BORDER);
    // The mask picks out three edge styles, and equality with one of them says two things at once:
    // the client edge was added, and the static edge and dialog frame were removed.
    EXPECT_EQ((LONG)WS_EX_CLIENTEDGE, ::GetWindowLongW(hMdiClient, GWL_EXSTYLE) &
                                          (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME));
    // CWnd, unlike CFrameWnd, does not delete itself, so the object can live on the stack,
    // provided its window goes first.
    wnd.DestroyWindow();
}

TEST_F(NcFrameOnXpSkin, PlacementHelpersRefuseMissingWindowsAndFrames)
{
    WINDOWPLACEMENT wp = {};
    EXPECT_FALSE(CExtNcFrameImpl::SafeGetWindowPlacement(NULL, &wp));
    // An arbitrary non-null value, to show that a handle is checked for being a window and not
    // merely for null.
    EXPECT_FALSE(CExtNcFrameImpl::SafeSetWindowPlacement((HWND)0x1234, &wp));
    EXPECT_FALSE(CExtNcFrameImpl::GetPlacementOf(nullptr, wp));
    EXPECT_FALSE(CExtNcFrameImpl::SetPlacementOf(nullptr, &wp));
    // A frame on the stack is possible here because it never gets a window, so PostNcDestroy,
    // which would delete it, does not run.
    CPlainNcFrame frame;
    EXPECT_FALSE(frame.GetPlacement(&wp));
    // The structure began zeroed; its length is filled in although the placement was refused.
    EXPECT_EQ(sizeof(WINDOWPLACEMENT), wp.length);
    EXPECT_FALSE(frame.IsSkinningActive());
    EXPECT_FALSE(frame.IsSysCommandAvailable(SC_CLOSE));
    EXPECT_EQ(nullptr, frame.GetHostWindow());
    const RECT rcClose = frame.GetCaptionButtonRect(SC_CLOSE);
    EXPECT_TRUE(::IsRectEmpty(&rcClose));
    // The lock is kept in the object and needs no window. RecalcFrame reports false for this
    // frame, which has none.
    frame.LockFrame(true);
    EXPECT_TRUE(frame.IsFrameLocked());
    EXPECT_FALSE(frame.RecalcFrame());
    frame.LockFrame(false);
    EXPECT_FALSE(frame.IsFrameLocked());
}

// ---- the test skin ----

class NcFrameOnTestSkin : public testing::Test {
protected:
    void SetUp() override
    {
        // The fixture keeps the raw pointer to read what the skin recorded and does not delete it.
        // Nothing here uses it once TearDown has installed NULL.
        m_pSkin = new CControlsTestSkin;
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(m_pSkin));
        PumpPending();
    }
    void TearDown() override
    {
        // Messages still queued are handled while the test skin is installed. The second pump then
        // delivers the change messages that the install itself posted.
        PumpPending();
        g_PaintManagerHolder.InstallPaintManager(NULL);
        PumpPending();
    }
    // Makes a visible frame with its queue drained, so tests start from a settled window. Returns
    // NULL if creation fails; MFC has then deleted the object already, so the caller has nothing
    // to free.
    CPlainNcFrame* CreateFrame(const RECT& rc, DWORD dwStyle = WS_OVERLAPPEDWINDOW)
    {
        CPlainNcFrame* pFrame = new CPlainNcFrame;
        if (!pFrame->Create(NULL, L"Skinned", dwStyle, rc))
            return NULL;
        // Shown without being activated, so the test does not take the focus from other windows.
        pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        PumpPending();
        return pFrame;
    }
    CControlsTestSkin* m_pSkin = NULL;
};

TEST_F(NcFrameOnTestSkin, TheRegionIsTheSkinsAndTheWindowRectangleGrowsByItsFrame)
{
    CPlainNcFrame* pFrame = CreateFrame(CRect(40, 40, 340, 240));
    ASSERT_NE(nullptr, pFrame);
    const HWND hWnd = pFrame->GetSafeHwnd();
    EXPECT_TRUE(pFrame->IsSkinningActive());
    EXPECT_FALSE(pFrame->IsDwmMode());
    pFrame->SetupWindowRegion(NULL);
    EXPECT_TRUE(pFrame->m_nState & CExtNcFrameImpl::stateRegionSet);
    // SetWindowRgn hands a region over to the system, so the test asks for a copy in a region of
    // its own and deletes that copy itself.
    HRGN hActual = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(hWnd, hActual));
    CRect rcWnd;
    ::GetWindowRect(hWnd, &rcWnd);
    // Window regions are measured from the window's top left corner, so the skin is asked with a
    // rectangle starting at 0,0 and not with the screen position.
    HRGN hExpected = m_pSkin->NcFrameGetRegion(CRect(0, 0, rcWnd.Width(), rcWnd.Height()), pFrame);
    EXPECT_TRUE(::EqualRgn(hActual, hExpected));
    ::DeleteObject(hActual);
    ::DeleteObject(hExpected);

    RECT rc = {100, 100, 300, 200};
    pFrame->CalcFrameWindowRect(&rc);
    const int b = CControlsTestSkin::kBorder;
    // The 200 by 100 client area becomes 200 + 2b wide and 100 + 2b + kCaption high: the caption
    // adds to the top side, the border to all four.
    EXPECT_EQ(CRect(100 - b, 100 - b - CControlsTestSkin::kCaption, 300 + b, 200 + b), CRect(rc));

    // A locked frame keeps its region as it is.
    ::SetWindowRgn(hWnd, NULL, FALSE);
    // The region was just removed behind the frame's back, and an unlocked SetupWindowRegion would
    // set it again. Its continued absence shows that the call did nothing.
    pFrame->LockFrame(true);
    pFrame->SetupWindowRegion(NULL);
    EXPECT_FALSE(HasWindowRegion(hWnd));
    pFrame->LockFrame(false);
    pFrame->DestroyWindow();
}

TEST_F(NcFrameOnTestSkin, MessagesArePostProcessedOnceAndNotAfterTheyDestroyTheWindow)
{
    const int nDeletedBefore = CTestNcFrame::s_nDeleted;
    CTestNcFrame* pFrame = new CTestNcFrame;
    ASSERT_TRUE(pFrame->Create(NULL, L"Skinned", WS_OVERLAPPEDWINDOW, CRect(40, 40, 340, 240)));
    const HWND hWnd = pFrame->GetSafeHwnd();
    ASSERT_TRUE(pFrame->IsSkinningActive());
    // Cleared after creation, whose own messages would otherwise stand in both records.
    pFrame->m_seen.clear();
    CTestNcFrame::s_postMessages.clear();
    ::SendMessageW(hWnd, WM_APP + 5, 0, 0);
    EXPECT_EQ(1, pFrame->m_seen[WM_APP + 5]);
    // Comparing with a list of one element rules out a second post-processing as well as any extra
    // message caused by the first.
    EXPECT_EQ(std::vector<UINT>{WM_APP + 5}, CTestNcFrame::s_postMessages);

    CTestNcFrame::s_postMessages.clear();
    ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nDeletedBefore + 1, CTestNcFrame::s_nDeleted);
    // The frame is deleted by now, so its own list is gone; the static one is still readable.
    const std::vector<UINT>& post = CTestNcFrame::s_postMessages;
    // Messages sent in the course of closing may be in the list, so it is searched for the two
    // that must be missing and not required to be empty.
    EXPECT_EQ(post.end(), std::find(post.begin(), post.end(), (UINT)WM_CLOSE));
    EXPECT_EQ(post.end(), std::find(post.begin(), post.end(), (UINT)WM_NCDESTROY));
}

TEST_F(NcFrameOnTestSkin, TheMaximisedFrameLeavesTheAutoHideTaskbarsPixelFree)
{
    CPlainNcFrame* pFrame = CreateFrame(CRect(40, 40, 340, 240));
    ASSERT_NE(nullptr, pFrame);
    MINMAXINFO mmi = {};
    ASSERT_TRUE(pFrame->GetMinMaxInfo(&mmi));
    RECT rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    EXPECT_EQ(0, mmi.ptMaxPosition.x);
    EXPECT_EQ(0, mmi.ptMaxPosition.y);
    EXPECT_EQ(rcWork.right - rcWork.left, mmi.ptMaxSize.x);
    // Wine reports an auto-hide, always-on-top taskbar at the bottom.
    EXPECT_EQ(rcWork.bottom - rcWork.top - 2, mmi.ptMaxSize.y);
    // The limit for sizing by hand stays the full screen; the deduction applies to the maximised
    // size.
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), mmi.ptMaxTrackSize.x);
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), mmi.ptMaxTrackSize.y);
    pFrame->DestroyWindow();

    // A child host keeps what it was given.
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CPlainNcFrame* pChild = new CPlainNcFrame;
    ASSERT_TRUE(pChild->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &host));
    MINMAXINFO mmiChild = {};
    // A mark again: the call reports success for a child, yet the 77 must come back unchanged.
    mmiChild.ptMaxSize.y = 77;
    EXPECT_TRUE(pChild->GetMinMaxInfo(&mmiChild));
    EXPECT_EQ(77, mmiChild.ptMaxSize.y);
    // Destroying the host destroys the child frame too, and that deletes itself, so pChild needs
    // no call of its own.
    host.DestroyWindow();
}

TEST_F(NcFrameOnTestSkin, PaintNcAreaGivesEachCaptionButtonItsState)
{
    CPlainNcFrame* pFrame = CreateFrame(CRect(40, 40, 340, 240));
    ASSERT_NE(nullptr, pFrame);
    const HWND hWnd = pFrame->GetSafeHwnd();
    CRect rcWnd;
    ::GetWindowRect(hWnd, &rcWnd);
    // As large as the whole window, so window coordinates can be used directly as canvas pixels.
    mfctest::Canvas canvas(rcWnd.Width(), rcWnd.Height());
    // FromHandle wraps the canvas's DC without owning it; the DC remains the canvas's to release.
    CDC* pDC = CDC::FromHandle(canvas.Handle());

    // The hover is set directly in the field, so no mouse has to be moved. The painting derives
    // the button states from this field and from m_nPressedCmd.
    pFrame->m_nHoverCmd = SC_CLOSE;
    pFrame->PaintNcArea(*pDC, true);
    // A reference into the skin, so every later PaintNcArea shows up in it without fetching it
    // again.
    const CControlsTestSkin::LastFramePaint& last = m_pSkin->m_lastFramePaint;
    ASSERT_GT(last.nCalls, 0);
    EXPECT_EQ(CRect(0, 0, rcWnd.Width(), rcWnd.Height()), last.rcWnd);
    EXPECT_EQ(CControlsTestSkin::ButtonRect(rcWnd.Width(), 0), last.rcClose);
    EXPECT_EQ(CRect(pFrame->m_rcClose), last.rcClose);
    // The states seen in this test are 0 for unavailable, 1 for normal, 2 for hovered and 3 for
    // pressed.
    EXPECT_EQ(2, last.nCloseState);
    EXPECT_EQ(0, last.nHelpState);  // no help button without WS_EX_CONTEXTHELP
    EXPECT_STREQ(L"Skinned", (LPCTSTR)last.strText);
    // A copy, in contrast to last, so the position stays fixed over the following paints.
    const CRect rcClose = last.rcClose;
    EXPECT_EQ(CControlsTestSkin::ButtonColor(2), canvas.Pixel(rcClose.CenterPoint().x, rcClose.CenterPoint().y));

    // Pressed wins; a hovered button shows no hover while another is pressed.
    pFrame->m_nPressedCmd = SC_MINIMIZE;
    pFrame->m_nHoverCmd = SC_CLOSE;
    pFrame->PaintNcArea(*pDC, true);
    EXPECT_EQ(3, last.nMinimizeState);
    EXPECT_EQ(1, last.nCloseState);
    EXPECT_EQ(CControlsTestSkin::ButtonColor(1), canvas.Pixel(rcClose.CenterPoint().x, rcClose.CenterPoint().y));

    // Without a minimize box the button is unavailable.
    pFrame->m_nPressedCmd = pFrame->m_nHoverCmd = 0;
    pFrame->ModifyStyle(WS_MINIMIZEBOX, 0);
    pFrame->PaintNcArea(*pDC, true);
    EXPECT_EQ(0, last.nMinimizeState);
    pFrame->DestroyWindow();
}

TEST_F(NcFrameOnTestSkin, PaintNcAreaLeavesTheClientAloneAndPaintsLeftToRightOnAMirroredDC)
{
    CPlainNcFrame* pFrame = CreateFrame(CRect(40, 40, 340, 240));
    ASSERT_NE(nullptr, pFrame);
    const HWND hWnd = pFrame->GetSafeHwnd();
    CRect rcWnd, rcClient;
    ::GetWindowRect(hWnd, &rcWnd);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, NULL, (POINT*)&rcClient, 2);
    // The client rectangle was mapped to the screen and is now moved by the window's origin, which
    // gives window coordinates, the ones the canvas uses. With the window at 40,40 a client corner
    // at 44,60 becomes 4,20.
    rcClient.OffsetRect(-rcWnd.left, -rcWnd.top);
    // An empty client area would leave no point at which to check that it stays unpainted.
    ASSERT_FALSE(rcClient.IsRectEmpty());

    // White ground makes a pixel that was not painted recognisable.
    mfctest::Canvas canvas(rcWnd.Width(), rcWnd.Height(), RGB(255, 255, 255));
    ::SetLayout(canvas.Handle(), LAYOUT_RTL);
    pFrame->PaintNcArea(*CDC::FromHandle(canvas.Handle()), false);
    // The painting must leave the DC's layout as it found it. The test itself then removes the
    // mirroring and the clipping, so that the pixels are read from the left and over the whole
    // canvas.
    EXPECT_EQ((DWORD)LAYOUT_RTL, ::GetLayout(canvas.Handle()));
    ::SetLayout(canvas.Handle(), 0);
    ::SelectClipRgn(canvas.Handle(), NULL);
    const CPoint ptClient = rcClient.CenterPoint();
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(ptClient.x, ptClient.y));
    // The position for an unmirrored window of this width; if the mirroring had affected the
    // painting, the button would be found on the opposite side.
    const CRect rcClose = CControlsTestSkin::ButtonRect(rcWnd.Width(), 0);
    EXPECT_EQ(CControlsTestSkin::ButtonColor(1), canvas.Pixel(rcClose.CenterPoint().x, rcClose.CenterPoint().y));
    // One pixel in from the left edge at half height lies in the side border, clear of the
    // caption.
    EXPECT_EQ(CControlsTestSkin::FrameColor(pFrame->IsActiveCaption()), canvas.Pixel(1, rcWnd.Height() / 2));
    pFrame->DestroyWindow();
}

TEST_F(NcFrameOnTestSkin, AChangeOutsideAnInstallReappliesTheFrameAtOnce)
{
    CPlainNcFrame* pFrame = CreateFrame(CRect(40, 40, 340, 240));
    ASSERT_NE(nullptr, pFrame);
    const HWND hWnd = pFrame->GetSafeHwnd();
    ::SetWindowRgn(hWnd, NULL, FALSE);
    // Called directly, with no install running, so the frame re-applies within the call: nothing
    // is queued, and the region removed just before is back without a pump.
    pFrame->m_bridgeNC.OnPaintManagerChanged(g_PaintManagerHolder.GetPaintManager());
    EXPECT_FALSE(IsMessageQueued(hWnd, g_PaintManagerHolder.m_nMsgPaintManagerChanged));
    EXPECT_TRUE(HasWindowRegion(hWnd));
    EXPECT_TRUE(pFrame->m_nRuntime & CExtNcFrameImpl::runtimeCreated);
    // The flag marks a re-apply in progress and has to be cleared by the time the call returns.
    EXPECT_FALSE(pFrame->m_nState & CExtNcFrameImpl::stateReapplying);

    // Suppressed re-applying leaves the frame alone.
    ::SetWindowRgn(hWnd, NULL, FALSE);
    // Set by hand; with it the same notification that restored the region above has no effect.
    pFrame->m_nState |= CExtNcFrameImpl::stateReapplySuppressed;
    pFrame->m_bridgeNC.OnPaintManagerChanged(g_PaintManagerHolder.GetPaintManager());
    EXPECT_FALSE(HasWindowRegion(hWnd));
    pFrame->m_nState &= ~CExtNcFrameImpl::stateReapplySuppressed;
    pFrame->DestroyWindow();
}

TEST_F(NcFrameOnTestSkin, DisplayAndThemeChangesReapplyTheFrameOfTopLevelHostsOnly)
{
    CPlainNcFrame* pFrame = CreateFrame(CRect(40, 40, 340, 240));
    ASSERT_NE(nullptr, pFrame);
    const HWND hWnd = pFrame->GetSafeHwnd();
    ::SetWindowRgn(hWnd, NULL, FALSE);
    // The region was taken away beforehand, so its return is the sign that the frame was
    // re-applied. The same trick is used for the theme change and the child.
    pFrame->m_bridgeNC.OnDisplayChange(m_pSkin, NULL, 24, CPoint(1280, 800));
    EXPECT_TRUE(HasWindowRegion(hWnd));
    ::SetWindowRgn(hWnd, NULL, FALSE);
    pFrame->m_bridgeNC.OnThemeChanged(m_pSkin, NULL, 0, 0);
    EXPECT_TRUE(HasWindowRegion(hWnd));
    pFrame->DestroyWindow();

    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CExtNCW<CWnd> child;
    ASSERT_TRUE(child.Create(NULL, L"", WS_CHILD | WS_VISIBLE | WS_CAPTION, CRect(0, 0, 100, 80), &host, 1));
    ::SetWindowRgn(child.m_hWnd, NULL, FALSE);
    child.m_bridgeNC.OnDisplayChange(m_pSkin, NULL, 24, CPoint(1280, 800));
    // A child host ignores the display change, so the region stays removed.
    EXPECT_FALSE(HasWindowRegion(child.m_hWnd));
    child.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(NcFrameOnTestSkin, AttachSetsTheOptionsByWindowKindAndDetachForgetsTheBridgeAndIcon)
{
    CPlainNcFrame* pFrame = CreateFrame(CRect(40, 40, 340, 240));
    ASSERT_NE(nullptr, pFrame);
    // A top-level window may use composition: its own loops wait for the
    // first non-client click outside composition mode.
    EXPECT_EQ(CExtNcFrameImpl::optionEnabled | CExtNcFrameImpl::optionUseDwm, pFrame->m_nOptions);
    pFrame->DestroyWindow();

    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CExtNCW<CWnd> child;
    ASSERT_TRUE(child.Create(NULL, L"", WS_CHILD | WS_VISIBLE | WS_CAPTION, CRect(0, 0, 100, 80), &host, 1));
    // The reverse of the top-level case: no composition, and the frame's own loops for sizing and
    // moving from the start.
    EXPECT_EQ(CExtNcFrameImpl::optionEnabled | CExtNcFrameImpl::optionOwnSizeLoop | CExtNcFrameImpl::optionOwnMoveLoop,
              child.m_nOptions);
    CIdleBridge bridge;
    // A child window is skipped by the search; asked directly it answers.
    EXPECT_EQ(nullptr, CExtNcFrameImpl::FindNcFrameImpl(child.m_hWnd, &bridge));
    // The search came to nothing, so the bridge passed to it must not have been stored either.
    EXPECT_EQ(nullptr, child.m_pBridge);
    CExtNcFrameImpl* pFound = NULL;
    ::SendMessageW(child.m_hWnd, CExtNcFrameImpl::g_nMsgFindExtNcFrameImpl, (WPARAM)&pFound, (LPARAM)&bridge);
    EXPECT_EQ(static_cast<CExtNcFrameImpl*>(&child), pFound);
    EXPECT_EQ(&bridge, child.m_pBridge);
    // A shared system icon, which must not be destroyed; that is why there is no clean-up for it.
    HICON hIcon = ::LoadIconW(NULL, IDI_APPLICATION);
    ::SendMessageW(child.m_hWnd, WM_SETICON, ICON_BIG, (LPARAM)hIcon);
    CExtCmdIcon icon;
    child.GetCaptionIcon(icon);
    EXPECT_FALSE(icon.IsEmpty());
    EXPECT_EQ(CSize(16, 16), icon.GetSize());
    // The icon handed out is also kept in the frame at the same 16 by 16 size, which gives the
    // detach below something to forget.
    EXPECT_EQ(CSize(16, 16), child.m_iconCaption.GetSize());
    // Pretends that a move loop is running when the window goes, to see that detaching ends that
    // state.
    child.m_nOptions |= CExtNcFrameImpl::optionMoveLoopRunning;
    child.DestroyWindow();
    EXPECT_EQ(nullptr, child.m_pBridge);
    EXPECT_TRUE(child.m_iconCaption.IsEmpty());
    EXPECT_FALSE(child.m_nOptions & CExtNcFrameImpl::optionMoveLoopRunning);
    // The value -32767 stands for no remembered cursor position.
    EXPECT_EQ(-32767, child.m_ptLastCursor.x);
    host.DestroyWindow();
}

TEST_F(NcFrameOnTestSkin, HitAreasAreCachedAndMovedToTheScreenByTheWindowOrigin)
{
    CPlainNcFrame* pFrame = CreateFrame(CRect(40, 50, 340, 250));
    ASSERT_NE(nullptr, pFrame);
    const int b = CControlsTestSkin::kBorder;
    // In window coordinates for the 300 by 200 window: between the side borders, starting below
    // the top border and kCaption high.
    const CRect rcCaption(b, b, 300 - b, b + CControlsTestSkin::kCaption);
    // Creation and showing may have filled the cache, so it is emptied to make the next call
    // compute the area.
    pFrame->EmptyHitAreaCache();
    // Fresh with the screen flag, then cached: the same screen rectangle.
    EXPECT_EQ(CRect(rcCaption) + CPoint(40, 50), CRect(pFrame->GetHitAreaRect(HTCAPTION, true, true, false)));
    RECT rcCached;
    ASSERT_TRUE(pFrame->LookupHitAreaRect(HTCAPTION, rcCached));
    // The cache holds window coordinates although the screen was asked for. The origin is added on
    // the way out; if the shifted rectangle were stored, the second call would return it shifted
    // twice.
    EXPECT_EQ(rcCaption, CRect(rcCached));
    EXPECT_EQ(CRect(rcCaption) + CPoint(40, 50), CRect(pFrame->GetHitAreaRect(HTCAPTION, true, true, false)));
    const RECT rcOther = {100, 200, 400, 400};
    // A rectangle passed in replaces the window's own position: the cached area moves by 100,200
    // and not by 40,50.
    EXPECT_EQ(CRect(rcCaption) + CPoint(100, 200),
              CRect(pFrame->GetHitAreaRect(HTCAPTION, true, true, false, NULL, &rcOther)));
    EXPECT_EQ(rcCaption, CRect(pFrame->GetHitAreaRect(HTCAPTION, false, true, false)));
    pFrame->EmptyHitAreaCache();
    EXPECT_FALSE(pFrame->LookupHitAreaRect(HTCAPTION, rcCached));

    // Caption buttons come from the layout; restore shares the maximize
    // button of a window that is not minimised.
    EXPECT_EQ(CControlsTestSkin::ButtonRect(300, 0), CRect(pFrame->GetCaptionButtonRect(SC_CLOSE)));
    EXPECT_EQ(CControlsTestSkin::ButtonRect(300, 1), CRect(pFrame->GetCaptionButtonRect(SC_RESTORE)));
    EXPECT_EQ(CControlsTestSkin::ButtonRect(300, 2), CRect(pFrame->GetCaptionButtonRect(SC_MINIMIZE)));
    // A system command without a caption button gives an empty rectangle.
    EXPECT_TRUE(CRect(pFrame->GetCaptionButtonRect(SC_MOVE)).IsRectEmpty());
    pFrame->DestroyWindow();
}

// Composition reported on through the holder's bound functions, which are
// replaced for the scope (Wine's composition is off); attribute calls are
// recorded.
class ScopedFakeComposition {
public:
    struct Attribute {
        HWND hWnd;
        DWORD dwAttribute;
        DWORD dwValue;
    };
    // The replacement functions are lambdas without captures, as a plain function pointer demands,
    // so they cannot reach the object and record in this shared list.
    static std::vector<Attribute>& Attributes()
    {
        static std::vector<Attribute> attributes;
        return attributes;
    }
    ScopedFakeComposition()
        : m_pfnEnabled(g_PaintManagerHolder.m_DWM.m_pfnDwmIsCompositionEnabled),
          m_pfnSet(g_PaintManagerHolder.m_DWM.m_pfnDwmSetWindowAttribute)
    {
        // The list outlives each scope, so entries of an earlier one are dropped first.
        Attributes().clear();
        g_PaintManagerHolder.m_DWM.m_pfnDwmIsCompositionEnabled = [](BOOL* pb) -> HRESULT {
            *pb = TRUE;
            return S_OK;
        };
        g_PaintManagerHolder.m_DWM.m_pfnDwmSetWindowAttribute = [](HWND hWnd, DWORD dwAttribute, LPCVOID pv,
                                                                   DWORD cb) -> HRESULT {
            // The value is copied at once, since pv need only be valid during the call. An
            // attribute that is not four bytes long is recorded as 0xFFFFFFFF.
            Attributes().push_back({hWnd, dwAttribute, cb == 4 ? *(const DWORD*)pv : 0xFFFFFFFF});
            return S_OK;
        };
    }
    // A destructor puts the real functions back, so this also happens when a failed ASSERT leaves
    // the test early.
    ~ScopedFakeComposition()
    {
        g_PaintManagerHolder.m_DWM.m_pfnDwmIsCompositionEnabled = m_pfnEnabled;
        g_PaintManagerHolder.m_DWM.m_pfnDwmSetWindowAttribute = m_pfnSet;
    }

private:
    // decltype does not evaluate its operand, so these two lines take just the function types and
    // do not themselves make the program import the functions.
    decltype(&::DwmIsCompositionEnabled) m_pfnEnabled;
    decltype(&::DwmSetWindowAttribute) m_pfnSet;
};

// A bridge with a visible window of its own that supports a bridged caption.
class CCaptionBridge : public CIdleBridge {
public:
    HWND m_hWnd = NULL;
    HWND NcFrameImplBridge_GetSafeHwnd() const override { return m_hWnd; }
    bool NcFrameImplBridge_IsDwmCaptionSupported() const override { return true; }
};

TEST_F(NcFrameOnTestSkin, InCompositionModeTheSystemDrawsTheFrameWithoutARegion)
{
    CPlainNcFrame* pFrame = CreateFrame(CRect(40, 40, 340, 240));
    ASSERT_NE(nullptr, pFrame);
    const HWND hWnd = pFrame->GetSafeHwnd();
    // The frame is destroyed before the skip, because GTEST_SKIP returns from the test at once.
    if (!g_PaintManagerHolder.m_DWM.IsModuleLoaded()) {
        pFrame->DestroyWindow();
        GTEST_SKIP() << "no composition library to bind";
    }
    pFrame->SetupWindowRegion(NULL);
    // A region must be there to begin with, or its absence in composition mode would prove
    // nothing.
    ASSERT_TRUE(HasWindowRegion(hWnd));
    {
        // Confined to the inner block, so the real functions are back before the frame is
        // destroyed.
        ScopedFakeComposition composition;
        EXPECT_TRUE(pFrame->IsDwmMode());
        EXPECT_TRUE(pFrame->QueryDwmMode());
        EXPECT_FALSE(pFrame->UsesPlacementForSizing());
        EXPECT_TRUE(pFrame->RefreshRegionFlag());
        pFrame->SetupWindowRegion(NULL);
        EXPECT_FALSE(HasWindowRegion(hWnd));
        MINMAXINFO mmi = {};
        // The call succeeds but leaves the 55 alone, unlike the skinned case, where the frame
        // works out the maximised size.
        mmi.ptMaxSize.y = 55;
        EXPECT_TRUE(pFrame->GetMinMaxInfo(&mmi));
        EXPECT_EQ(55, mmi.ptMaxSize.y);
        RECT rc = {100, 100, 300, 200}, rcExpected = rc;
        pFrame->CalcFrameWindowRect(&rc);
        ::AdjustWindowRectEx(&rcExpected, (DWORD)::GetWindowLongW(hWnd, GWL_STYLE), FALSE,
                             (DWORD)::GetWindowLongW(hWnd, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
        EXPECT_EQ(CRect(rcExpected), CRect(rc));

        // Attributes only with a bridged caption.
        pFrame->ApplyDwmAttributes();
        EXPECT_TRUE(ScopedFakeComposition::Attributes().empty());
        CCaptionBridge bridge;
        bridge.m_hWnd = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, hWnd, NULL, NULL,
                                          NULL);
        // Set directly in the field, without a search. The supported caption and the visible child
        // window together make the caption count as bridged.
        pFrame->m_pBridge = &bridge;
        EXPECT_TRUE(pFrame->IsDwmCaptionBridged());
        pFrame->ApplyDwmAttributes();
        // An ASSERT, because the following lines index the list and must not run on a shorter one.
        ASSERT_EQ(2u, ScopedFakeComposition::Attributes().size());
        EXPECT_EQ((DWORD)DWMWA_NCRENDERING_POLICY, ScopedFakeComposition::Attributes()[0].dwAttribute);
        EXPECT_EQ((DWORD)DWMNCRP_ENABLED, ScopedFakeComposition::Attributes()[0].dwValue);
        EXPECT_EQ((DWORD)DWMWA_ALLOW_NCPAINT, ScopedFakeComposition::Attributes()[1].dwAttribute);
        EXPECT_EQ(1u, ScopedFakeComposition::Attributes()[1].dwValue);
        EXPECT_EQ(hWnd, ScopedFakeComposition::Attributes()[1].hWnd);
        // The bridge is a local of this block while the frame lives on, so the pointer has to be
        // cleared before the block ends.
        pFrame->m_pBridge = NULL;

        // Without the frame's composition option the frame skins itself.
        pFrame->m_nOptions &= ~CExtNcFrameImpl::optionUseDwm;
        EXPECT_FALSE(pFrame->IsDwmMode());
    }
    pFrame->DestroyWindow();
}

TEST_F(NcFrameOnTestSkin, RefreshCursorResendsOnlyAChangedPointOrHitTest)
{
    CTestNcFrame* pFrame = new CTestNcFrame;
    ASSERT_TRUE(pFrame->Create(NULL, L"Skinned", WS_OVERLAPPEDWINDOW, CRect(40, 40, 340, 240)));
    const POINT pt = {60, 60};
    // Creation may have sent WM_SETCURSOR, so the count starts at 0. The frame is not shown in
    // this test, which the last step relies on.
    pFrame->m_seen.clear();
    pFrame->RefreshCursor(pt, HTCAPTION, false);
    pFrame->RefreshCursor(pt, HTCAPTION, false);
    // Two equal calls give one message: the second finds the same point and hit test remembered.
    EXPECT_EQ(1, pFrame->m_seen[WM_SETCURSOR]);
    EXPECT_EQ(HTCAPTION, pFrame->m_lastCursorLParam);
    pFrame->RefreshCursor(pt, HTLEFT, false);
    // Same point, but the hit test changed from HTCAPTION to HTLEFT, so the message goes out
    // again.
    EXPECT_EQ(2, pFrame->m_seen[WM_SETCURSOR]);
    // The hidden frame is not the window under the point: memory cleared.
    pFrame->RefreshCursor(pt, HTLEFT, true);
    EXPECT_EQ(2, pFrame->m_seen[WM_SETCURSOR]);
    EXPECT_EQ(-32767, pFrame->m_ptLastCursor.x);
    EXPECT_EQ(0, pFrame->m_lastCursorLParam);
    pFrame->DestroyWindow();
}

// The thread's disabled "Static" popups: the cover windows.
int CountCoverWindows()
{
    int nCount = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            // Starts empty, so that a failed GetClassNameW cannot match the comparison below.
            wchar_t szClass[32] = L"";
            ::GetClassNameW(hWnd, szClass, 32);
            const LONG lStyle = ::GetWindowLongW(hWnd, GWL_STYLE);
            // The disabled style separates covers from the enabled Static popups the tests create
            // as hosts. Class names are compared without regard to case, as the system does.
            if (::lstrcmpiW(szClass, L"Static") == 0 && (lStyle & WS_POPUP) != 0 && (lStyle & WS_DISABLED) != 0)
                ++*reinterpret_cast<int*>(lParam);
            // TRUE keeps the enumeration going, so several covers would all be counted.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

// A window whose posted WM_SIZE with wParam 77 destroys it.
class CDyingWnd : public CWnd {
public:
    // Stays at -1 until the fatal message arrives, so no message and no covers can be told apart.
    int m_nCoversAtDeath = -1;
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_SIZE && wParam == 77) {
            // Counted before the window is destroyed, to catch the state at the moment the host
            // dies. The object itself survives, since CWnd does not delete itself, and the test
            // reads the field later.
            m_nCoversAtDeath = CountCoverWindows();
            DestroyWindow();
            return 0;
        }
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

TEST_F(NcFrameOnTestSkin, TheCoverWindowGoesAlsoWhenTheHostDiesWhileTheFrameIsReapplied)
{
    // Attached to a window that is already visible, so the frame covers it
    // while re-applying.
    HWND hWnd = ::CreateWindowExW(0, L"Static", L"Host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 60, 60, 200, 120, NULL,
                                  NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    PumpPending();
    CExtNCW<CDyingWnd> wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_TRUE(wnd.GetCachedStyle() & WS_VISIBLE);
    PumpPending();

    // The attach and its pump have left no cover, so what is counted afterwards comes from the
    // calls below.
    EXPECT_EQ(0, CountCoverWindows());
    wnd.m_bridgeNC.ReapplyFrame();
    EXPECT_EQ(0, CountCoverWindows());
    EXPECT_TRUE(::IsWindow(hWnd));
    // The normal course first: the host survives, has its region, and the cover is gone.
    EXPECT_TRUE(HasWindowRegion(hWnd));

    // The host dies while its queued size message is handled.
    ::PostMessageW(hWnd, WM_SIZE, 77, 0);
    // The message was posted, not sent, and the test does not pump in between, so it is the
    // re-apply that delivers it and has its host destroyed in the middle of its work.
    wnd.m_bridgeNC.ReapplyFrame();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(1, wnd.m_nCoversAtDeath);  // the cover was up then
    EXPECT_EQ(0, CountCoverWindows());
}

// ---- nothing leaks ----

// Wine waits about 2 s for the X server when a visible captioned top-level
// window goes, so the rounds keep their frames hidden and ask for the frame
// painting and the region themselves.
void CreateAndCloseFrames(int nRounds)
{
    for (int i = 0; i < nRounds; i++) {
        CPlainNcFrame* pFrame = new CPlainNcFrame;
        // A failed ASSERT returns from this helper alone, not from the test that called it.
        ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_MENU, WS_OVERLAPPEDWINDOW));
        const HWND hWnd = pFrame->GetSafeHwnd();
        ::SetWindowTextW(hWnd, L"Leak round");
        ::SendMessageW(hWnd, WM_NCPAINT, 1, 0);
        // The WM_NCPAINT above carries 1 in wParam, which asks for the whole frame to be painted.
        // Region and painting are then requested directly, since a hidden window would not trigger
        // them.
        pFrame->SetupWindowRegion(NULL);
        CWindowDC dc(pFrame);
        pFrame->PaintNcArea(dc, false);
        // Fetched before the close, which deletes the frame along with its bridge.
        CExtPmBridge* pBridge = &pFrame->m_bridgeNC;
        ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
        ASSERT_FALSE(::IsWindow(hWnd));
        ASSERT_FALSE(g_PaintManagerHolder.IsBridgeListed(pBridge));
        // Drains the queue in each round, so leftovers of one frame do not carry over into the
        // next.
        PumpPending();
    }
}

void CheckFramesLeaveNothing(CExtPaintManager* pManager)
{
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pManager));
    // Messages posted by the install are delivered before the rounds start, so they are not
    // mistaken for something a round left behind.
    PumpPending();
    ExpectRoundsLeaveNothingBehind([] { CreateAndCloseFrames(1); }, 2);
    // Done after the rounds have been compared, so that changing the skin does not enter into the
    // counts.
    g_PaintManagerHolder.InstallPaintManager(NULL);
    PumpPending();
}

TEST(NcFrameLeaks, FramesOnTheXpSkinLeaveNoObjectsBehind) { CheckFramesLeaveNothing(NULL); }

// Plain tests without a fixture: the helper installs the given skin and returns to NULL by itself.
TEST(NcFrameLeaks, SkinnedFramesLeaveNoObjectsBehind) { CheckFramesLeaveNothing(new CControlsTestSkin); }

} // namespace
