// Test runs alone: it presses and drags with the system's mouse pointer, and takes a picture from the screen.
// The user's hand on a list box's skinned scroll bar: dragging the thumb
// scrolls the list, and a click on the end arrow of a popup list's bar
// scrolls it without activating anything. And a picture of list boxes and
// edits with skinned bars, with and without insets.
#include <gtest/gtest.h>

#include "ExtNCSB.h"
#include "WindowTestSupport.h"

using namespace controlstest;

namespace {

class NcScrollBarsInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nOldFlags = g_PaintManagerHolder.GetDisplayFlags();
        g_PaintManagerHolder.SetDisplayFlags(BYTE(m_nOldFlags | 0x08));
        ASSERT_TRUE(m_host.CreateEx(0, NULL, L"NcScrollBarsInput", WS_POPUP | WS_CLIPCHILDREN, 60, 60, 400, 300,
                                    NULL, NULL));
        // Shown without activation: hiding an active popup costs Wine two
        // seconds.
        m_host.SetWindowPos(NULL, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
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

TEST_F(NcScrollBarsInput, DraggingTheSkinnedThumbScrollsTheList)
{
    CExtNCSB<CListBox> list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | LBS_DISABLENOSCROLL,
                            CRect(10, 10, 210, 210), &m_host, 100));
    list.SetRedraw(FALSE);
    for (int i = 0; i < 300; i++)
        list.AddString(L"Item");
    list.SetRedraw(TRUE);
    list.UpdateWindow();
    PumpPending();
    ASSERT_NE((void*)NULL, list.m_pWndNcV);
    CExtScrollBar* pBar = list.m_pWndNcV->GetScrollBar();
    ASSERT_NE((void*)NULL, pBar);
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    // The thumb starts right below the top arrow.
    const CPoint ptThumb(rcBar.CenterPoint().x, rcBar.top + ::GetSystemMetrics(SM_CYVSCROLL) + 3);
    const CPoint ptEnd(ptThumb.x, ptThumb.y + 60);
    MoveTo(ptThumb);
    std::thread hand = DragOnThread(ptThumb, ptEnd, 6, 30);
    LeftDown(ptThumb);
    hand.join();
    PumpFor(50);
    list.UpdateWindow();
    PumpPending();
    const int nTop = list.GetTopIndex();
    EXPECT_GT(nTop, 0);
    EXPECT_EQ(nTop, pBar->GetScrollPos());
    EXPECT_EQ(list.GetScrollPos(SB_VERT), pBar->GetScrollPos());
}

TEST_F(NcScrollBarsInput, TheEndArrowOfAPopupListsBarScrollsWithoutActivating)
{
    CExtNCSB<CListBox> list;
    ASSERT_TRUE(list.CreateEx(0, L"LISTBOX", NULL,
                              WS_POPUP | WS_BORDER | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | LBS_DISABLENOSCROLL,
                              CRect(500, 100, 660, 260), &m_host, 0));
    for (int i = 0; i < 100; i++)
        list.AddString(L"Popup item");
    list.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    list.UpdateWindow();
    PumpPending();
    ASSERT_NE((void*)NULL, list.m_pWndNcV);
    CExtScrollBar* pBar = list.m_pWndNcV->GetScrollBar();
    const HWND hWndActive = ::GetActiveWindow();
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    const CPoint ptArrow(rcBar.CenterPoint().x, rcBar.bottom - ::GetSystemMetrics(SM_CYVSCROLL) / 2);
    MoveTo(ptArrow);
    // Released well before the first repeat (400 ms).
    std::thread hand = DragOnThread(ptArrow, ptArrow, 1, 20);
    LeftDown(ptArrow);
    hand.join();
    PumpFor(50);
    list.UpdateWindow();
    PumpPending();
    EXPECT_EQ(hWndActive, ::GetActiveWindow());
    EXPECT_EQ(1, list.GetTopIndex());
    EXPECT_EQ(1, pBar->GetScrollPos());
    list.DestroyWindow();
}

// Read from the screen, so no other test's window may cover it.
TEST_F(NcScrollBarsInput, Picture)
{
    m_host.SetWindowPos(NULL, 40, 40, 520, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    CExtNCSB<CListBox> list1, list2;
    CExtNCSB<CEdit> edit1, edit2;
    list2.m_rcNcInsets = CRect(2, 2, 2, 2);
    edit2.m_rcNcInsets = CRect(0, 0, 0, 0);
    const DWORD dwList = WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | LBS_DISABLENOSCROLL;
    ASSERT_TRUE(list1.Create(dwList | WS_HSCROLL | WS_BORDER, CRect(10, 10, 250, 180), &m_host, 100));
    ASSERT_TRUE(list2.Create(dwList, CRect(270, 10, 510, 180), &m_host, 101));
    for (CListBox* pList : {(CListBox*)&list1, (CListBox*)&list2}) {
        pList->SetRedraw(FALSE);
        for (int i = 0; i < 300; i++) {
            CString s;
            s.Format(L"Item %d", i);
            pList->AddString(s);
        }
        pList->SetRedraw(TRUE);
    }
    list1.SendMessage(LB_SETHORIZONTALEXTENT, 600);
    list2.SetTopIndex(150);
    const DWORD dwEdit = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE;
    ASSERT_TRUE(edit1.Create(dwEdit | WS_BORDER, CRect(10, 200, 250, 390), &m_host, 102));
    ASSERT_TRUE(edit2.Create(dwEdit, CRect(270, 200, 510, 390), &m_host, 103));
    CString text;
    for (int i = 0; i < 40; i++)
        text += L"A line of the edit that is long enough to scroll sideways\r\n";
    edit1.SetWindowText(text);
    edit2.SetWindowText(text);
    edit2.EnableWindow(FALSE);
    for (CWnd* p : {(CWnd*)&list1, (CWnd*)&list2, (CWnd*)&edit1, (CWnd*)&edit2})
        p->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    m_host.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(100);
    EXPECT_TRUE(WriteWindowPicture(L"nc-scroll-bars.png", m_host.m_hWnd));
}

}  // namespace
