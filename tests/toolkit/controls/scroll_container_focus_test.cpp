// Test runs alone: it moves the keyboard focus, and takes a picture from the screen.
// Containers pass the focus on: a scroll container to its content (unless
// told not to), and a non-client outer container to the control it wraps.
// And a picture of a scroll window beside scroll containers.
#include <gtest/gtest.h>

#include "ExtNCSB.h"
#include "ExtScrollContainerWnd.h"
#include "ScrollContainerTestSupport.h"
#include "WindowTestSupport.h"

using namespace controlstest;
using namespace scrollcontainertest;

namespace {

class ContainerFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nOldFlags = g_PaintManagerHolder.GetDisplayFlags();
        g_PaintManagerHolder.SetDisplayFlags(BYTE(m_nOldFlags | 0x08));
        ASSERT_TRUE(m_host.CreateEx(0, NULL, L"ContainerFocus", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 400,
                                    300, NULL, NULL));
        m_host.SetForegroundWindow();
        PumpPending();
    }
    void TearDown() override
    {
        if (m_host.GetSafeHwnd() != NULL)
            m_host.DestroyWindow();
        PumpPending();
        g_PaintManagerHolder.SetDisplayFlags(m_nOldFlags);
    }
    BYTE m_nOldFlags = 0;
    CWnd m_host;
};

TEST_F(ContainerFocus, ContainersPassTheFocusToWhatTheyHold)
{
    CExtScrollContainerWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_host, CRect(10, 10, 200, 150), 200));
    CEdit content;
    ASSERT_TRUE(content.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 400, 300), &wnd, 201));
    wnd.UpdateScrollBars();
    wnd.SetFocus();
    PumpPending();
    EXPECT_EQ(content.m_hWnd, ::GetFocus());

    m_host.SetFocus();
    wnd.m_bFocusToContent = false;
    wnd.SetFocus();
    PumpPending();
    EXPECT_EQ(wnd.m_hWnd, ::GetFocus());

    const HWND hWndList = ::CreateWindowExW(0, L"LISTBOX", NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, 220, 10, 150,
                                            150, m_host.m_hWnd, (HMENU)300, AfxGetInstanceHandle(), NULL);
    CExtNCSB<CListBox> list(false, true);
    ASSERT_TRUE(list.SubclassWindow(hWndList));
    ASSERT_NE((void*)NULL, list.m_pWndNcOuter);
    ::SetFocus(list.m_hWndNcOuter);
    PumpPending();
    EXPECT_EQ(list.m_hWnd, ::GetFocus());
    list.DestroyWindow();
}

// Read from the screen, so no other test's window may cover it.
TEST_F(ContainerFocus, Picture)
{
    m_host.SetWindowPos(NULL, 40, 40, 700, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    CGridScrollWnd scroll;
    ASSERT_TRUE(scroll.Create(&m_host, CRect(10, 10, 330, 240)));
    scroll.ScrollBy(CSize(120, 260));

    CExtScrollContainerWnd wnd;
    CContentWnd content;
    ASSERT_TRUE(wnd.Create(&m_host, CRect(350, 10, 670, 240), 200));
    ASSERT_TRUE(content.Create(&wnd, CSize(800, 600)));
    wnd.UpdateScrollBars();
    wnd.ScrollBy(CSize(210, 95));

    CExtScrollContainerWnd narrow;
    CContentWnd narrowContent;
    narrowContent.m_clrFill = RGB(210, 240, 210);
    ASSERT_TRUE(narrow.Create(&m_host, CRect(10, 260, 330, 410), 202));
    ASSERT_TRUE(narrowContent.Create(&narrow, CSize(120, 500)));
    narrow.UpdateScrollBars();
    m_host.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(100);
    EXPECT_TRUE(WriteWindowPicture(L"scroll-window.png", m_host.m_hWnd));
}

}  // namespace
