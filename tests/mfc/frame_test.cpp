// Frames: creation from resources, life and death, accelerators, layout of
// bars around the client pane, delayed layout at idle, and the frame list.
#include <gtest/gtest.h>
#include "FrameTestSupport.h"
#include "FrameworkTestIds.h"
#include <vector>

using mfctest::CTestBar;
using mfctest::RunIdle;
using mfctest::WindowRectIn;

namespace {

// A frame that records what reaches it.
class CRecordingFrame : public CFrameWnd {
public:
    // Counts destructor calls over the whole run and is not reset between tests. A test therefore
    // notes the value first and checks for a difference of one.
    static int nDeleted;
    // Has to be set before the window is created, since OnCreate is its only reader.
    BOOL bRefuseCreate = FALSE;
    std::vector<UINT> commands;
    ~CRecordingFrame() override { nDeleted++; }
    // Reached through the message map and not as a virtual function, so the base class's work is
    // done only because it is called here. Returning -1 makes the window creation fail.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (bRefuseCreate)
            return -1;
        return CFrameWnd::OnCreate(lpcs);
    }
    void OnTestCommand() { commands.push_back(ID_TEST_COMMAND); }
    void OnOtherCommand() { commands.push_back(ID_TEST_OTHER); }
    DECLARE_MESSAGE_MAP()
};
int CRecordingFrame::nDeleted = 0;

BEGIN_MESSAGE_MAP(CRecordingFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_COMMAND, OnTestCommand)
    ON_COMMAND(ID_TEST_OTHER, OnOtherCommand)
END_MESSAGE_MAP()

// A child that counts the initial update.
class CInitialUpdateCounter : public CWnd {
public:
    int nInitialUpdates = 0;
    LRESULT OnInitialUpdate(WPARAM, LPARAM)
    {
        nInitialUpdates++;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInitialUpdateCounter, CWnd)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
END_MESSAGE_MAP()

// A frame whose OnCreate makes a permanent child before the initial update.
class CFrameWithChild : public CRecordingFrame {
public:
    // A member, so it lives exactly as long as the frame object and needs no delete.
    CInitialUpdateCounter child;
    // The base runs first, and its refusal is passed on before a child is made. The child has to
    // exist by the time LoadFrame sends the initial update to the frame's descendants, or it would
    // count nothing.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CRecordingFrame::OnCreate(lpcs) == -1)
            return -1;
        return child.Create(NULL, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 1) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFrameWithChild, CRecordingFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Posts a key press to the window and lets the pump run it through
// PreTranslateMessage, as the program's message loop does.
void PressKeyThroughPump(HWND hWnd, UINT nVirtKey)
{
    ::PostMessageW(hWnd, WM_KEYDOWN, nVirtKey, 1);
    MSG msg;
    // Drains the thread's whole queue, not just the key posted above, and returns once the queue
    // is empty.
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        // A message taken here, such as an accelerator key, must not be dispatched as well.
        if (CWnd::WalkPreTranslateTree(hWnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

TEST(FrameCreation, LoadFrameTakesTitleMenuAndKeysFromTheResources)
{
    // Allocated with new because a frame deletes itself when its window is destroyed.
    CFrameWithChild* pFrame = new CFrameWithChild;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    EXPECT_STREQ(L"Test Frame", (LPCTSTR)strTitle);
    EXPECT_STREQ(L"Test Frame", (LPCTSTR)pFrame->GetTitle());
    ASSERT_NE(nullptr, pFrame->m_hMenuDefault);
    EXPECT_EQ(pFrame->m_hMenuDefault, ::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ((UINT)ID_TEST_OPEN, ::GetMenuItemID(::GetSubMenu(pFrame->m_hMenuDefault, 0), 0));
    EXPECT_NE(nullptr, pFrame->m_hAccelTable);
    // The style passed to LoadFrame does not ask for the sunken edge; the frame adds it by itself.
    EXPECT_TRUE(pFrame->GetExStyle() & WS_EX_CLIENTEDGE);
    // One initial update for the child that OnCreate made, not one for each stage of loading.
    EXPECT_EQ(1, pFrame->child.nInitialUpdates);
    EXPECT_TRUE(pFrame->m_bAutoMenuEnable);
    EXPECT_FALSE(pFrame->m_bHelpMode);
    EXPECT_EQ(nullptr, pFrame->GetActiveView());
    EXPECT_EQ(nullptr, pFrame->GetActiveDocument());
    EXPECT_EQ(pFrame, pFrame->GetActiveFrame());
    EXPECT_LE(pFrame->m_nWindow, 0);

    // A key of the table runs its command; a replaced table acts on the next key.
    PressKeyThroughPump(pFrame->m_hWnd, VK_F5);
    EXPECT_EQ(std::vector<UINT>{ID_TEST_COMMAND}, pFrame->commands);
    ::DestroyAcceleratorTable(pFrame->m_hAccelTable);
    // The handle is replaced in the public member, with the old table destroyed just before, so no
    // key may be pumped between the two lines.
    pFrame->m_hAccelTable = ::LoadAcceleratorsW(::GetModuleHandleW(NULL), MAKEINTRESOURCEW(IDR_TEST_FRAME_ALT));
    PressKeyThroughPump(pFrame->m_hWnd, VK_F5);
    PressKeyThroughPump(pFrame->m_hWnd, VK_F6);
    // Two keys were pressed but only one entry was added, so F5 no longer runs the first table's
    // command.
    EXPECT_EQ((std::vector<UINT>{ID_TEST_COMMAND, ID_TEST_OTHER}), pFrame->commands);

    // The title stays as it is at idle (no document retitles it).
    pFrame->ShowWindow(SW_SHOWNA);
    // The flags are set by hand to request the work; the idle pass must do it and clear both bits,
    // as checked below.
    pFrame->m_nIdleFlags |= CFrameWnd::idleTitle | CFrameWnd::idleMenu;
    RunIdle(pFrame);
    pFrame->GetWindowText(strTitle);
    EXPECT_STREQ(L"Test Frame", (LPCTSTR)strTitle);
    EXPECT_EQ(pFrame->m_hMenuDefault, ::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ(0u, pFrame->m_nIdleFlags & (CFrameWnd::idleTitle | CFrameWnd::idleMenu));

    // Read before DestroyWindow, which deletes the object; pFrame must not be used after that
    // call.
    const int nDeletedBefore = CRecordingFrame::nDeleted;
    pFrame->DestroyWindow();
    EXPECT_EQ(nDeletedBefore + 1, CRecordingFrame::nDeleted);
}

TEST(FrameCreation, ARefusingOnCreateGivesFalseAndTheObjectIsDeletedOnce)
{
    CWinApp app;
    const int nDeletedBefore = CRecordingFrame::nDeleted;
    CRecordingFrame* pFrame = new CRecordingFrame;
    pFrame->bRefuseCreate = TRUE;
    // Set before the window exists, so that the failed creation has a main window pointer to
    // clear.
    app.m_pMainWnd = pFrame;
    EXPECT_FALSE(pFrame->LoadFrame(IDR_TEST_FRAME));
    // The framework has already deleted the object although creation failed. A delete here would
    // be the second one.
    EXPECT_EQ(nDeletedBefore + 1, CRecordingFrame::nDeleted);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    // The quit the dying main window posted.
    MSG msg;
    // Left in the queue, the quit message would end the message loop of a later test on this
    // thread.
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
    }
}

TEST(FrameCreation, AChildFrameShownMaximisedFillsItsParent)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CFrameWnd* pFrame = new CFrameWnd;
    // An empty rectangle, so whatever size is found below comes from maximising.
    ASSERT_TRUE(pFrame->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), &host));
    EXPECT_TRUE(pFrame->IsFrameWnd());
    pFrame->ActivateFrame(SW_SHOWMAXIMIZED);
    CRect rectHost;
    host.GetClientRect(&rectHost);
    // The sunken edge lies outside the client area; the frame covers the rest.
    CRect rectWindow = WindowRectIn(pFrame, &host);
    // Inequalities, because a maximised window may reach beyond its parent's client area on each
    // side.
    EXPECT_LE(rectWindow.left, 0);
    EXPECT_LE(rectWindow.top, 0);
    EXPECT_GE(rectWindow.right, rectHost.right);
    EXPECT_GE(rectWindow.bottom, rectHost.bottom);
    // IsWindowVisible also wants visible ancestors, so the frame is only held to it when the host
    // is visible.
    EXPECT_TRUE(pFrame->IsWindowVisible() || !host.IsWindowVisible());
    // Destroying the host destroys the child frame's window too, and with it the frame object.
    host.DestroyWindow();
}

// The application closes through its main frame.
class CClosingApp : public CWinApp {
public:
    CRecordingFrame* pFrame = NULL;
    BOOL bWasVisible = FALSE;
    // The frame becomes the main window only once it has loaded. The close is posted and not sent,
    // so it waits until the message loop runs after this function has returned. Visibility is
    // noted here because the frame is gone by the time the test can look.
    BOOL InitInstance() override
    {
        pFrame = new CRecordingFrame;
        if (!pFrame->LoadFrame(IDR_TEST_FRAME))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->ActivateFrame(SW_SHOWNORMAL);
        bWasVisible = pFrame->IsWindowVisible();
        pFrame->PostMessage(WM_CLOSE);
        return TRUE;
    }
};

TEST(FrameLife, CloseOfTheMainFrameDestroysAndDeletesItAndEndsTheLoop)
{
    CClosingApp app;
    const int nDeletedBefore = CRecordingFrame::nDeleted;
    // A writable array, since the parameter is a non-const string pointer.
    WCHAR szCommandLine[] = L"";
    // Runs the whole life of the application: InitInstance, the loop, the posted close and the
    // exit. It returns only because the death of the main frame posts a quit.
    EXPECT_EQ(0, AfxWinMain(::GetModuleHandleW(NULL), NULL, szCommandLine, SW_SHOWNORMAL));
    EXPECT_TRUE(app.bWasVisible);
    EXPECT_EQ(nDeletedBefore + 1, CRecordingFrame::nDeleted);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

TEST(FrameLife, AFrameLeavesTheFrameListWhenItDiesAndIdleTouchesNothingOfIt)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame();
    ASSERT_NE(nullptr, pFrame);
    CPtrList frames;
    AfxGetThreadFrames(frames);
    EXPECT_NE(nullptr, frames.Find(pFrame));
    pFrame->DestroyWindow();  // deleted in PostNcDestroy
    // Emptied before each new collection, so a pointer from the previous one cannot be found by
    // mistake.
    frames.RemoveAll();
    AfxGetThreadFrames(frames);
    // Find compares pointer values only, so looking for the dead frame does not touch its memory.
    EXPECT_EQ(nullptr, frames.Find(pFrame));
    RunIdle(NULL);

    // A frame that never got a window is listed from birth and leaves with its object.
    CFrameWnd* pUnborn = new CFrameWnd;
    frames.RemoveAll();
    AfxGetThreadFrames(frames);
    EXPECT_NE(nullptr, frames.Find(pUnborn));
    // Without a window there is no PostNcDestroy to delete the object, so here delete is the right
    // way.
    delete pUnborn;
    frames.RemoveAll();
    AfxGetThreadFrames(frames);
    EXPECT_EQ(nullptr, frames.Find(pUnborn));

    // An idle window that is deleted without being removed is forgotten too.
    CWinThread thread;
    CWnd* pIdle = new CWnd;
    ASSERT_TRUE(mfctest::CreateHost(*pIdle));
    thread.AddIdleWindow(pIdle);
    // Deleted on purpose while still registered as an idle window; the idle call below would
    // otherwise reach a dead object.
    delete pIdle;
    thread.OnIdle(0);
}

// ---- layout ----

struct LayoutFrame {
    // The frame deletes itself, while the bars and the pane are members. Each test therefore
    // destroys the frame before this struct goes out of scope.
    CFrameWnd* pFrame = NULL;
    CTestBar top, bottom, left;
    CWnd pane;
    CRect rectClient;

    // A failed ASSERT only leaves this function, not the test that called it, so the test would
    // carry on with an incomplete frame.
    void Make()
    {
        pFrame = mfctest::NewTestFrame();
        ASSERT_NE(nullptr, pFrame);
        // Creation order is z-order: the top bar takes its strip first.
        ASSERT_TRUE(top.Create(pFrame, WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR));
        ASSERT_TRUE(bottom.Create(pFrame, WS_VISIBLE | CBRS_ALIGN_BOTTOM, AFX_IDW_STATUS_BAR));
        // Differs from the other bars' 20, so that the left strip can be told apart in the
        // expected rectangles.
        left.cyThickness = 30;
        ASSERT_TRUE(left.Create(pFrame, WS_VISIBLE | CBRS_ALIGN_LEFT, AFX_IDW_TOOLBAR + 5));
        // The 1 by 1 size is a placeholder; the id marks this window as the one that gets the
        // space left over by the bars.
        ASSERT_TRUE(pane.Create(NULL, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), pFrame, AFX_IDW_PANE_FIRST));
        pFrame->GetClientRect(&rectClient);
    }
};

TEST(FrameLayout, BarsTakeTheirStripsInZOrderAndThePaneGetsTheRest)
{
    LayoutFrame f;
    f.Make();
    CFrameWnd* pFrame = f.pFrame;
    // The pane is a plain window and is not counted among the bars.
    EXPECT_EQ(3, pFrame->m_listControlBars.GetCount());
    EXPECT_EQ(&f.top, pFrame->m_listControlBars.GetHead());
    EXPECT_EQ(&f.top, pFrame->GetControlBar(AFX_IDW_TOOLBAR));
    EXPECT_EQ(nullptr, pFrame->GetControlBar(0));
    EXPECT_EQ(pFrame, f.top.m_pDockSite);
    pFrame->RecalcLayout();
    const CRect& rc = f.rectClient;
    EXPECT_EQ(CRect(0, 0, rc.right, 20), WindowRectIn(&f.top, pFrame));
    EXPECT_EQ(CRect(0, rc.bottom - 20, rc.right, rc.bottom), WindowRectIn(&f.bottom, pFrame));
    // The left bar comes after the top and bottom bars, so it only gets the height between their
    // strips: from 20 to bottom - 20. The pane then starts at x = 30, behind it.
    EXPECT_EQ(CRect(0, 20, 30, rc.bottom - 20), WindowRectIn(&f.left, pFrame));
    EXPECT_EQ(CRect(30, 20, rc.right, rc.bottom - 20), WindowRectIn(&f.pane, pFrame));
    pFrame->DestroyWindow();
}

TEST(FrameLayout, AChildWithoutAPermanentObjectTakesNoPart)
{
    LayoutFrame f;
    f.Make();
    // The id lies among those of control bars and the window is raised to the top, so neither id
    // nor z-order keeps it out of the layout. What it lacks is a CWnd object of its own.
    HWND hPlain = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 5, 5, 7, 7, f.pFrame->m_hWnd,
                                    (HMENU)(UINT_PTR)(AFX_IDW_TOOLBAR + 9), NULL, NULL);
    ::SetWindowPos(hPlain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    f.pFrame->RecalcLayout();
    CRect rectPlain = WindowRectIn(CWnd::FromHandle(hPlain), f.pFrame);
    // Unmoved: 5 + 7 = 12 on both axes. The top bar still starts at 0, so no strip was set aside
    // either.
    EXPECT_EQ(CRect(5, 5, 12, 12), rectPlain);
    EXPECT_EQ(CRect(0, 0, f.rectClient.right, 20), WindowRectIn(&f.top, f.pFrame));
    f.pFrame->DestroyWindow();
}

TEST(FrameLayout, DelayedLayoutWaitsForIdleAndTheGuardStopsIt)
{
    LayoutFrame f;
    f.Make();
    CFrameWnd* pFrame = f.pFrame;
    // Gives the bar its strip of 20 first, so that the delayed change to 25 can be seen.
    pFrame->RecalcLayout();
    pFrame->ShowWindow(SW_SHOWNA);
    f.top.cyThickness = 25;
    pFrame->DelayRecalcLayout();
    EXPECT_EQ((UINT)(CFrameWnd::idleLayout | CFrameWnd::idleNotify), pFrame->m_nIdleFlags);
    // The thickness is already 25, but nothing has moved: the request only set flags.
    EXPECT_EQ(CRect(0, 0, f.rectClient.right, 20), WindowRectIn(&f.top, pFrame));
    RunIdle(pFrame);
    EXPECT_EQ(CRect(0, 0, f.rectClient.right, 25), WindowRectIn(&f.top, pFrame));
    EXPECT_EQ(0u, pFrame->m_nIdleFlags);

    // Bar code that lays out by itself sets the guard: nothing moves.
    f.top.cyThickness = 30;
    pFrame->m_bInRecalcLayout = TRUE;
    pFrame->RecalcLayout();
    EXPECT_EQ(CRect(0, 0, f.rectClient.right, 25), WindowRectIn(&f.top, pFrame));
    // The guard has to be cleared by whoever set it; while it is set, each call to RecalcLayout
    // leaves the windows alone.
    pFrame->m_bInRecalcLayout = FALSE;
    pFrame->RecalcLayout();
    EXPECT_EQ(CRect(0, 0, f.rectClient.right, 30), WindowRectIn(&f.top, pFrame));
    pFrame->DestroyWindow();
}

TEST(FrameLayout, ASnappingFrameFitsItselfAroundItsBars)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame(400, 300, WS_POPUP | FWS_SNAPTOBARS);
    ASSERT_NE(nullptr, pFrame);
    CTestBar top, bottom;
    // Different lengths and thicknesses, so the expected size shows which bar each number came
    // from.
    top.cxLength = 120;
    bottom.cxLength = 80;
    bottom.cyThickness = 15;
    ASSERT_TRUE(top.Create(pFrame, WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(bottom.Create(pFrame, WS_VISIBLE | CBRS_ALIGN_BOTTOM, AFX_IDW_STATUS_BAR));
    // Like mini frames (and the program's frames), without the sunken edge.
    pFrame->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    pFrame->RecalcLayout();
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    // The width is the longer bar's, 120 and not 80; the height is the sum 20 + 15 = 35. The
    // initial 400 by 300 leaves no trace.
    EXPECT_EQ(CRect(0, 0, 120, 35), rectClient);
    EXPECT_EQ(CRect(0, 0, 120, 20), WindowRectIn(&top, pFrame));
    // The bottom bar is placed in the fitted frame, not the initial one, and is stretched from 80
    // to the full 120.
    EXPECT_EQ(CRect(0, 20, 120, 35), WindowRectIn(&bottom, pFrame));
    pFrame->DestroyWindow();
}

TEST(FrameLayout, BarsCommandsShowHideAndCheckTheFirstBarWithTheId)
{
    LayoutFrame f;
    f.Make();
    CFrameWnd* pFrame = f.pFrame;
    pFrame->ShowWindow(SW_SHOWNA);
    // A second bar shares the id: the first in list order answers.
    CTestBar second;
    ASSERT_TRUE(second.Create(pFrame, WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR));
    EXPECT_EQ(&f.top, pFrame->GetControlBar(AFX_IDW_TOOLBAR));
    // The command toggles: this one hides the bar, and the same command below shows it again.
    // Being sent, it is finished before the next line checks.
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(f.top.IsWindowVisible());
    // The second bar with the same id is left as it was.
    EXPECT_TRUE(second.IsWindowVisible());
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(f.top.IsWindowVisible());
    pFrame->DestroyWindow();
}

TEST(FrameKeys, KeyIndicatorsFollowTheToggleState)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame();
    ASSERT_NE(nullptr, pFrame);
    BYTE keys[256];
    ::GetKeyboardState(keys);
    struct Case {
        UINT nID;
        int nVirtKey;
    } cases[] = {{ID_INDICATOR_CAPS, VK_CAPITAL}, {ID_INDICATOR_NUM, VK_NUMLOCK}, {ID_INDICATOR_SCRL, VK_SCROLL}};
    for (const Case& c : cases) {
        for (BYTE bToggled : {(BYTE)1, (BYTE)0}) {
            BYTE changed[256];
            // Starts from the saved state each time, so exactly one key differs from it.
            memcpy(changed, keys, sizeof changed);
            // The low bit of a key's state is its toggle: 1 means on, 0 off. The high bit, for a
            // key held down, stays clear.
            changed[c.nVirtKey] = bToggled;
            ::SetKeyboardState(changed);
            // The indicator counts as enabled exactly while its key is toggled on. Both sides are
            // turned into bool first, since a BOOL may hold other values than 1.
            EXPECT_EQ(bToggled != 0, AfxIsCommandEnabled(pFrame, c.nID) != FALSE) << c.nID;
        }
    }
    ::SetKeyboardState(keys);
    pFrame->DestroyWindow();
}

} // namespace
