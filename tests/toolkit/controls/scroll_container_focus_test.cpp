// Test runs alone: it moves the keyboard focus.
// Containers pass the focus on: a scroll container to its content (unless
// told not to), and a non-client outer container to the control it wraps.
#include <gtest/gtest.h>

#include "ExtNCSB.h"
#include "ExtScrollContainerWnd.h"
#include "WindowTestSupport.h"

using namespace controlstest;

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

}  // namespace
