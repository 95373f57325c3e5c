// MDI: the frame's client window, children made through it, the active
// child, the shared menu announced at activation, the hidden-but-active
// state, and children deleting themselves.
#include <gtest/gtest.h>
#include "FrameTestSupport.h"
#include "FrameworkTestIds.h"
#include <vector>

namespace {

// A frame that sees the menus the client asks it to show.
class CWatchingMDIFrame : public CMDIFrameWnd {
public:
    std::vector<HMENU> menusSet;
    std::vector<UINT> commands;
    void OnFrameCommand() { commands.push_back(ID_TEST_OPEN); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatchingMDIFrame, CMDIFrameWnd)
    ON_COMMAND(ID_TEST_OPEN, OnFrameCommand)
END_MESSAGE_MAP()

class CCountedChild : public CMDIChildWnd {
public:
    static int nDeleted;
    std::vector<UINT> commands;
    ~CCountedChild() override { nDeleted++; }
    void OnChildCommand() { commands.push_back(ID_TEST_COMMAND); }
    DECLARE_MESSAGE_MAP()
};
int CCountedChild::nDeleted = 0;

BEGIN_MESSAGE_MAP(CCountedChild, CMDIChildWnd)
    ON_COMMAND(ID_TEST_COMMAND, OnChildCommand)
END_MESSAGE_MAP()

// The client watches WM_MDISETMENU on its way to the system.
WNDPROC pfnClientProc = NULL;
std::vector<HMENU>* pMenusSet = NULL;
LRESULT CALLBACK WatchClient(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_MDISETMENU && pMenusSet != NULL)
        pMenusSet->push_back((HMENU)wParam);
    return ::CallWindowProcW(pfnClientProc, hWnd, nMsg, wParam, lParam);
}

TEST(MDI, ChildrenActivationSharedMenusAndTheHiddenActiveChild)
{
    CWatchingMDIFrame* pFrame = new CWatchingMDIFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_FRAME));
    pFrame->ShowWindow(SW_SHOWNA);
    ASSERT_NE(nullptr, pFrame->m_hWndMDIClient);
    EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(pFrame->m_hWndMDIClient));
    WCHAR szClass[32] = {};
    ::GetClassNameW(pFrame->m_hWndMDIClient, szClass, 32);
    EXPECT_STREQ(L"MDIClient", szClass);
    pfnClientProc = (WNDPROC)::SetWindowLongPtrW(pFrame->m_hWndMDIClient, GWLP_WNDPROC, (LONG_PTR)&WatchClient);
    pMenusSet = &pFrame->menusSet;
    // The client is the frame's pane: it fills the client area.
    pFrame->RecalcLayout();
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    EXPECT_EQ(rectClient, mfctest::WindowRectIn(CWnd::FromHandle(pFrame->m_hWndMDIClient), pFrame));

    EXPECT_EQ(nullptr, pFrame->MDIGetActive());
    EXPECT_EQ(pFrame, pFrame->GetActiveFrame());

    HMENU hShared = ::CreateMenu();
    ::AppendMenuW(hShared, MF_STRING, ID_TEST_COMMAND, L"Child");
    const int nDeletedBefore = CCountedChild::nDeleted;
    CCountedChild* pFirst = new CCountedChild;
    pFirst->m_hMenuShared = hShared;
    ASSERT_TRUE(pFirst->Create(NULL, L"First", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CMDIChildWnd::rectDefault,
                               pFrame));
    EXPECT_EQ(pFrame, pFirst->GetMDIFrame());
    EXPECT_EQ(pFirst, pFrame->MDIGetActive());
    EXPECT_EQ(pFirst, pFrame->GetActiveFrame());
    ASSERT_FALSE(pFrame->menusSet.empty());
    EXPECT_EQ(hShared, pFrame->menusSet.back());
    EXPECT_EQ(hShared, ::GetMenu(pFrame->m_hWnd));

    // A second child without a menu of its own brings the frame's menu back.
    CCountedChild* pSecond = new CCountedChild;
    ASSERT_TRUE(pSecond->Create(NULL, L"Second", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                CMDIChildWnd::rectDefault, pFrame));
    EXPECT_EQ(pSecond, pFrame->MDIGetActive());
    EXPECT_EQ(pFrame->m_hMenuDefault, pFrame->menusSet.back());

    // Commands reach the active child first, then the frame.
    pFrame->SendMessage(WM_COMMAND, ID_TEST_COMMAND);
    pFrame->SendMessage(WM_COMMAND, ID_TEST_OPEN);
    EXPECT_EQ(std::vector<UINT>{ID_TEST_COMMAND}, pSecond->commands);
    EXPECT_EQ(std::vector<UINT>{ID_TEST_OPEN}, pFrame->commands);

    pFrame->MDIActivate(pFirst);
    EXPECT_EQ(pFirst, pFrame->MDIGetActive());
    EXPECT_EQ(hShared, pFrame->menusSet.back());

    BOOL bMaximized = TRUE;
    pFrame->MDIGetActive(&bMaximized);
    EXPECT_FALSE(bMaximized);
    pFirst->MDIMaximize();
    EXPECT_EQ(pFirst, pFrame->MDIGetActive(&bMaximized));
    EXPECT_TRUE(bMaximized);
    pFirst->MDIRestore();

    // Hidden while still the client's active child: counted as not active.
    pFirst->ShowWindow(SW_HIDE);
    if ((HWND)::SendMessageW(pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0) == pFirst->m_hWnd) {
        EXPECT_TRUE(pFirst->m_bPseudoInactive);
        EXPECT_EQ(nullptr, pFrame->MDIGetActive(&bMaximized));
        EXPECT_FALSE(bMaximized);
        EXPECT_EQ(pFrame, pFrame->GetActiveFrame());
    }
    pFirst->ShowWindow(SW_SHOW);
    EXPECT_FALSE(pFirst->m_bPseudoInactive);

    // The children's messages go to the frame's status bar.
    EXPECT_EQ(pFrame->GetMessageBar(), pFirst->GetMessageBar());

    // Children delete themselves when destroyed.
    pFirst->DestroyWindow();
    EXPECT_EQ(nDeletedBefore + 1, CCountedChild::nDeleted);
    EXPECT_EQ(pSecond, pFrame->MDIGetActive());
    pMenusSet = NULL;
    pFrame->DestroyWindow();
    EXPECT_EQ(nDeletedBefore + 2, CCountedChild::nDeleted);
    ::DestroyMenu(hShared);
}

} // namespace
