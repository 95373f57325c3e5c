// The page container's pages and layout without input: inserting at the
// start, middle and end, the accordion in fill mode (one page always open,
// the exchange animated in four steps), independent pages, removal runs,
// page windows destroyed behind the container's back, the style taken from
// the window style, the empty container, and rounds that leave no handles.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "ExtPageContainerWnd.h"
#include "controls/WindowTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace controlstest;
typedef CExtPageContainerWnd::PAGE_ITEM_INFO PageInfo;
typedef CExtPageContainerWnd::HIT_TEST_INFO HitInfo;

// Each test builds its own container and page windows under one parent that the whole suite
// shares. TearDown must therefore leave the parent without children, or one test's windows would
// carry over into the next.
class PageContainerModel : public ::testing::Test {
protected:
    static CWnd* s_pParent;
    std::unique_ptr<CExtPageContainerWnd> m_pWnd;
    // Page windows in the order they were created, which is not the order of the pages. A handle
    // keeps its place here when pages are inserted before it or removed, so m_pages[2] can belong
    // to page 1.
    std::vector<HWND> m_pages;

    static void SetUpTestSuite()
    {
        s_pParent = new CWnd;
        ASSERT_TRUE(s_pParent->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"Pages",
                                        WS_POPUP | WS_CLIPCHILDREN, CRect(30, 30, 430, 330), NULL, 0));
        // IsWindowVisible is true only if every ancestor is visible too, so the parent has to be
        // shown for the page visibility checks. It is not activated, which is why the animated
        // exchange is left to the input tests.
        s_pParent->ShowWindow(SW_SHOWNOACTIVATE);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        s_pParent = nullptr;
    }
    void TearDown() override
    {
        // The window is destroyed while its C++ object still exists; only then may the object be
        // released.
        if (m_pWnd != nullptr && m_pWnd->m_hWnd != NULL)
            m_pWnd->DestroyWindow();
        m_pWnd.reset();
        // Page windows can outlive the container, for example after a removal that keeps them,
        // while others are already gone. Hence the check before each is destroyed.
        for (HWND h : m_pages)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        m_pages.clear();
        PumpPending();
    }
    // Replaces the container object, so a test that calls this twice destroys the first window
    // beforehand. The default size of 300 by 240 is where the 300 and 240 in the expectations come
    // from.
    void Make(DWORD dwStyle, const CRect& rc = CRect(0, 0, 300, 240))
    {
        m_pWnd.reset(new CExtPageContainerWnd);
        ASSERT_TRUE(m_pWnd->Create(s_pParent, rc, 100, dwStyle));
    }
    // The window starts as a child of the shared parent; inserting it as a page moves it under the
    // container. Its height here becomes the page's extent.
    HWND NewPageWindow(int nHeight = 60)
    {
        HWND h = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_WHITERECT, 0, 0, 100, nHeight, s_pParent->m_hWnd,
                                   NULL, NULL, NULL);
        m_pages.push_back(h);
        return h;
    }
    // Returns the index the page really got. An nIndex of -1 appends, and so does one past the
    // end.
    int Add(const std::wstring& caption, bool bExpanded = false, int nIndex = -1, int nHeight = 60)
    {
        return m_pWnd->InsertPage(NewPageWindow(nHeight), caption.c_str(), NULL, bExpanded, nIndex);
    }
    PageInfo* Page(int i) { return m_pWnd->GetPageAt(i); }
    int ExpandedCount()
    {
        int n = 0;
        for (int i = 0; i < m_pWnd->GetPageCount(); i++)
            n += Page(i)->IsExpanded() ? 1 : 0;
        return n;
    }
    CRect WindowRectInContainer(HWND h)
    {
        // The page records hold rectangles in the container's client coordinates, while
        // GetWindowRect answers in screen coordinates, so the result is converted before the two
        // are compared.
        CRect rc;
        ::GetWindowRect(h, &rc);
        m_pWnd->ScreenToClient(&rc);
        return rc;
    }
};

CWnd* PageContainerModel::s_pParent = nullptr;

TEST_F(PageContainerModel, TheWindowClassHasNoDoubleClicks)
{
    // Creating a container first makes sure that the window class is registered when it is looked
    // up below.
    Make(0);
    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"DaraVUD-PageContainerWnd", &wc));
    // The whole style is compared, so CS_DBLCLKS must be absent. Without it Windows sends the
    // second press of a double click as an ordinary button press, which lets each press toggle a
    // page.
    EXPECT_EQ((UINT)CS_GLOBALCLASS, wc.style);
    EXPECT_EQ(nullptr, wc.hbrBackground);
}

TEST_F(PageContainerModel, AWindowStyleWithoutLowBitsGivesContainerStyleZero)
{
    auto* pWnd = new CExtPageContainerWnd;
    m_pWnd.reset(pWnd);
    // The qualified call goes past the container's own Create with its style argument, so the
    // container style can only come from the window style.
    ASSERT_TRUE(pWnd->CWnd::Create(L"DaraVUD-PageContainerWnd", NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200),
                                   s_pParent, 101));
    EXPECT_EQ(0u, pWnd->GetContainerStyle());
    // The low word of a window style becomes the container style and leaves
    // the window style.
    CExtPageContainerWnd other;
    ASSERT_TRUE(other.CWnd::Create(L"DaraVUD-PageContainerWnd", NULL, WS_CHILD | 0x2 | 0x8, CRect(0, 0, 50, 50),
                                   s_pParent, 102));
    // 0x2 | 0x8 is 0xA. The bits are moved and not copied: the low word of the window style reads
    // 0 afterwards.
    EXPECT_EQ(0xAu, other.GetContainerStyle());
    EXPECT_EQ(0u, other.GetStyle() & 0xFFFF);
    other.DestroyWindow();
}

TEST_F(PageContainerModel, AnEmptyContainerHitsNothingAndDoesNotScroll)
{
    Make(0);
    UpdateNow(m_pWnd->m_hWnd);
    EXPECT_EQ(0, m_pWnd->GetScrollPos());
    EXPECT_EQ(0, m_pWnd->GetScrollRange());
    // A point near the corner, the centre, and the last pixel inside the 300 by 240 client area.
    for (CPoint pt : {CPoint(5, 5), CPoint(150, 120), CPoint(299, 239)}) {
        HitInfo hti;
        hti.m_pt = pt;
        m_pWnd->HitTestPoint(hti);
        EXPECT_EQ(0u, hti.m_dwFlags);
        EXPECT_EQ(-1, hti.m_nIndex);
    }
    // With a range of 0 the 30 pixels are cut to nothing; the removal and the search below
    // likewise answer 0 and -1 instead of failing.
    m_pWnd->ScrollBy(30, true);
    EXPECT_EQ(0, m_pWnd->GetScrollPos());
    EXPECT_EQ(0, m_pWnd->RemovePages(0, 3));
    EXPECT_EQ(-1, m_pWnd->FindNextPage(-1, false, false, true, false));
}

TEST_F(PageContainerModel, PagesGoInAtTheStartTheMiddleAndTheEnd)
{
    Make(0);
    // The stack grows as B; A B; A B D; A B C D; A B C D E. The -1 and the 99 both append, and 99
    // comes back as the real index 4.
    EXPECT_EQ(0, Add(L"B"));
    EXPECT_EQ(0, Add(L"A", false, 0));
    EXPECT_EQ(2, Add(L"D", false, -1));
    EXPECT_EQ(2, Add(L"C", false, 2));
    EXPECT_EQ(4, Add(L"E", false, 99));
    const wchar_t* order[] = {L"A", L"B", L"C", L"D", L"E"};
    ASSERT_EQ(5, m_pWnd->GetPageCount());
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(order[i], Page(i)->GetText()) << i;
        // Insertion has changed the parent from the shared window to the container.
        EXPECT_EQ(m_pWnd->m_hWnd, ::GetParent(Page(i)->GetSafeHwnd()));
        EXPECT_TRUE(Page(i)->IsVisible());
        EXPECT_EQ(m_pWnd.get(), Page(i)->GetContainer());
        EXPECT_EQ(i, m_pWnd->FindPageByHwnd(Page(i)->GetSafeHwnd()));
    }
    EXPECT_EQ(60, Page(0)->m_rcPageExtent.Height());
    // The painters read a page's icon and caption fonts through its record.
    EXPECT_TRUE(Page(0)->GetIcon().IsEmpty());
    EXPECT_NE((HFONT)NULL, Page(0)->GetFont(false));
    EXPECT_NE((HFONT)NULL, Page(0)->GetFont(true));
}

TEST_F(PageContainerModel, StackedCaptionsAndAnOpenPageAreLaidOutInOrder)
{
    Make(0);
    Add(L"One", true);
    Add(L"Two");
    UpdateNow(m_pWnd->m_hWnd);
    const PageInfo* p0 = Page(0);
    const PageInfo* p1 = Page(1);
    EXPECT_EQ(0, p0->m_rcCaption.top);
    EXPECT_GE(p0->m_rcCaption.Height(), 19);
    EXPECT_EQ(300, p0->m_rcCaption.right);
    // The page starts one spacing under its caption, the next caption one
    // border line after the page.
    EXPECT_EQ(p0->m_rcCaption.bottom + 1, p0->m_rcPage.top);
    EXPECT_EQ(60, p0->m_rcPage.Height());
    EXPECT_EQ(p0->m_rcPage.bottom + 1, p0->m_rcItem.bottom);
    EXPECT_EQ(p0->m_rcItem.bottom, p1->m_rcCaption.top);
    // Compares the rectangle in the record with where the window really is; a layout that worked
    // out the numbers but moved no window would fail here.
    EXPECT_EQ(p0->m_rcPage, WindowRectInContainer(p0->GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowVisible(p0->GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(p1->GetSafeHwnd()));
    // A closed page's rectangle is parked wholly to the left of the client area, so no point
    // inside the container can fall on it.
    EXPECT_LE(p1->m_rcPage.right, -1);
    HitInfo hti;
    hti.m_pt = CPoint(100, p0->m_rcCaption.CenterPoint().y);
    m_pWnd->HitTestPoint(hti);
    EXPECT_EQ((DWORD)CExtPageContainerWnd::hitCaption, hti.m_dwFlags);
    EXPECT_EQ(0, hti.m_nIndex);
    hti.m_pt = p0->m_rcPage.CenterPoint();
    m_pWnd->HitTestPoint(hti);
    EXPECT_EQ((DWORD)CExtPageContainerWnd::hitPageWindow, hti.m_dwFlags);
}

TEST_F(PageContainerModel, FillModeKeepsOnePageOpenAndStretchesIt)
{
    Make(0x2 | 0x4 | 0x8);
    Add(L"One");
    Add(L"Two");
    Add(L"Three");
    UpdateNow(m_pWnd->m_hWnd);
    // No page was added as expanded, so the container opened one by itself to keep its rule of one
    // open page.
    EXPECT_TRUE(Page(0)->IsExpanded());
    EXPECT_EQ(1, ExpandedCount());
    // The captions after the open page end at the bottom edge.
    EXPECT_EQ(240, Page(2)->m_rcItem.bottom);
    // One border line after every entry.
    EXPECT_EQ(Page(1)->m_rcItem.bottom + 1, Page(2)->m_rcItem.top);
    EXPECT_EQ(Page(0)->m_rcItem.bottom + 1, Page(1)->m_rcItem.top);
    // The stack is stretched to exactly the client height, so nothing is left to scroll.
    EXPECT_EQ(0, m_pWnd->GetScrollRange());
    // Collapsing the only open page is refused.
    EXPECT_FALSE(m_pWnd->ExpandPage(0, false));
    EXPECT_TRUE(Page(0)->IsExpanded());
    // Another page takes the place of the open one (the animated exchange
    // needs an active window: see the input tests).
    EXPECT_TRUE(m_pWnd->ExpandPage(2, true));
    EXPECT_EQ(1, ExpandedCount());
    EXPECT_TRUE(Page(2)->IsExpanded());
    EXPECT_EQ(240, Page(2)->m_rcItem.bottom);
    // Stretching changes the page's place on the screen but not its stored extent, which stays at
    // the 60 it was created with.
    EXPECT_EQ(60, Page(0)->m_rcPageExtent.Height());
}

TEST_F(PageContainerModel, SingleExpandedAloneCollapsesHiddenPagesToo)
{
    Make(0x2);
    Add(L"One", true);
    Add(L"Two");
    Add(L"Three");
    // A plain assignment replaces all the flags, which is how the page loses its visible state
    // while being marked open.
    Page(1)->m_nFlags = PageInfo::pageExpanded; // hidden and open
    EXPECT_TRUE(m_pWnd->ExpandPage(2, true));
    // Opening page 2 closes both others, the hidden one included; a hidden page left open could
    // come back as a second open page when shown.
    EXPECT_FALSE(Page(0)->IsExpanded());
    EXPECT_FALSE(Page(1)->IsExpanded());
    EXPECT_TRUE(Page(2)->IsExpanded());
    // A hidden page cannot be expanded.
    EXPECT_FALSE(m_pWnd->ExpandPage(1, true));
}

TEST_F(PageContainerModel, RemovingARunPastTheEndRemovesEveryPage)
{
    Make(0);
    for (int i = 0; i < 4; i++)
        Add(L"P" + std::to_wstring(i), true);
    // Passing false leaves the request pending, with a pointer to page 3 kept in the container.
    // That page is then removed, so the pointer has to be cleared along with it.
    m_pWnd->EnsurePageVisible(3, false);
    // Only pages 2 and 3 exist from index 2 on, so the 7 is cut to 2, and the number really
    // removed is returned. The last argument decides whether the page windows are destroyed.
    EXPECT_EQ(2, m_pWnd->RemovePages(2, 7, true));
    EXPECT_EQ(2, m_pWnd->GetPageCount());
    EXPECT_EQ(nullptr, m_pWnd->m_pEnsureVisiblePage);
    EXPECT_FALSE(::IsWindow(m_pages[3]));
    EXPECT_EQ(2, m_pWnd->RemovePages(0, m_pWnd->GetPageCount() + 5, false));
    EXPECT_EQ(0, m_pWnd->GetPageCount());
    // Windows not destroyed stay, unhooked.
    EXPECT_TRUE(::IsWindow(m_pages[0]));
    EXPECT_FALSE(m_pWnd->IsHookedWindow(m_pages[0]));
}

TEST_F(PageContainerModel, APageWindowDestroyedBehindTheContainersBackLeavesTheOthersMoving)
{
    Make(0);
    Add(L"One", true);
    Add(L"Two", true);
    Add(L"Three", true);
    UpdateNow(m_pWnd->m_hWnd);
    ::DestroyWindow(m_pages[1]);
    // Nothing but the window was destroyed, with no call to the container, and its page is already
    // gone from the count.
    EXPECT_EQ(2, m_pWnd->GetPageCount());
    EXPECT_STREQ(L"Three", Page(1)->GetText());
    m_pWnd->UpdateContainer(true);
    // The third page moved up into the room of the second.
    EXPECT_EQ(Page(0)->m_rcItem.bottom, Page(1)->m_rcCaption.top);
    // The window created third is still m_pages[2], though its page has moved from index 2 to 1.
    EXPECT_EQ(Page(1)->m_rcPage, WindowRectInContainer(m_pages[2]));
    // Closing page 0 moves the remaining page up once more, which shows that its window still
    // follows the layout after the loss of its neighbour.
    m_pWnd->ExpandPage(0, false);
    EXPECT_EQ(Page(1)->m_rcPage, WindowRectInContainer(m_pages[2]));
}

TEST_F(PageContainerModel, ScrollingStaysWithinTheRange)
{
    Make(0);
    for (int i = 0; i < 4; i++)
        Add(L"P" + std::to_wstring(i), true, -1, 80);
    UpdateNow(m_pWnd->m_hWnd);
    const int nRange = m_pWnd->GetScrollRange();
    // Four pages of 80 make 320, and four captions of at least 19 add 76. That is 396 or more in a
    // client height of 240, so the range is at least 156.
    EXPECT_GT(nRange, 100);
    m_pWnd->ScrollBy(40, true);
    EXPECT_EQ(40, m_pWnd->GetScrollPos());
    // Scrolling shifts the stored rectangles themselves, so they stay in client coordinates and
    // the first caption now starts 40 pixels above the top edge.
    EXPECT_EQ(-40, Page(0)->m_rcCaption.top);
    // A step far too large stops at the range, where the last entry ends exactly at the bottom
    // edge, 240. The step back stops at 0 in the same way.
    m_pWnd->ScrollBy(10000, true);
    EXPECT_EQ(nRange, m_pWnd->GetScrollPos());
    EXPECT_EQ(240, Page(3)->m_rcItem.bottom);
    m_pWnd->ScrollBy(-10000, true);
    EXPECT_EQ(0, m_pWnd->GetScrollPos());
    // Bringing the last page into view scrolls just far enough.
    EXPECT_TRUE(m_pWnd->EnsurePageVisible(3, true));
    EXPECT_EQ(nRange, m_pWnd->GetScrollPos());
}

TEST_F(PageContainerModel, PaintingShowsTheCaptionsThroughThePaintManager)
{
    Make(0x20 | 0x1000);
    Add(L"One", true, -1, 50);
    Add(L"Two");
    UpdateNow(m_pWnd->m_hWnd);
    // PRF_CLIENT alone leaves child windows out, so the canvas holds what the container itself
    // paints.
    auto canvas = PrintClientCanvas(m_pWnd->m_hWnd, PRF_CLIENT);
    // The caption is painted (not the canvas's fill colour) and the page
    // window's area is left to the page (printed with PRF_CHILDREN only).
    const CPoint ptCaption = Page(1)->m_rcCaption.CenterPoint();
    EXPECT_NE(RGB(1, 2, 3), canvas->Pixel(ptCaption.x, ptCaption.y));
    const CRect rcPage = Page(0)->m_rcPage;
    EXPECT_GT(rcPage.Height(), 40);
}

TEST_F(PageContainerModel, PictureOfStackedAndFillMode)
{
    const int cx = 300, cy = 240;
    // Room for two pictures of 300 pixels with a gap of 8 between them, 608 in all; the second is
    // copied to x = 308.
    mfctest::Canvas picture(cx * 2 + 8, cy, RGB(255, 255, 255));
    Make(0x20 | 0x1000 | 0x100);
    Add(L"Stacked one", true, -1, 50);
    Add(L"Stacked two");
    Add(L"Stacked three", true, -1, 40);
    // The flag is set by hand because no pointer is involved, and or-ed in so that the page keeps
    // its other flags.
    Page(1)->m_nFlags |= PageInfo::pageHot; // one caption hovered
    UpdateNow(m_pWnd->m_hWnd);
    {
        auto canvas = PrintClientCanvas(m_pWnd->m_hWnd, PRF_CLIENT | PRF_CHILDREN);
        ::BitBlt(picture.Handle(), 0, 0, cx, cy, canvas->Handle(), 0, 0, SRCCOPY);
    }
    // Make releases the old container object, so its window has to be destroyed first. The handles
    // of the first set remain in m_pages, and TearDown skips those that are no longer windows.
    m_pWnd->DestroyWindow();
    Make(0x2 | 0x4 | 0x8 | 0x2000);
    Add(L"Fill one");
    Add(L"Fill two");
    Add(L"Fill three");
    UpdateNow(m_pWnd->m_hWnd);
    {
        auto canvas = PrintClientCanvas(m_pWnd->m_hWnd, PRF_CLIENT | PRF_CHILDREN);
        ::BitBlt(picture.Handle(), cx + 8, 0, cx, cy, canvas->Handle(), 0, 0, SRCCOPY);
    }
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tabs", L"page-container.png"), picture.Handle(),
                                        cx * 2 + 8, cy, 1));
}

TEST_F(PageContainerModel, RoundsOfContainersWithPagesLeaveNoHandlesBehind)
{
    ExpectRoundsLeaveNothingBehind(
        [&] {
            // The container lives and dies within the round, so whatever it creates must be
            // released by the end of the round.
            CExtPageContainerWnd wnd;
            ASSERT_TRUE(wnd.Create(s_pParent, CRect(0, 0, 200, 200), 100, 0));
            std::vector<HWND> windows;
            for (int i = 0; i < 20; i++) {
                HWND h = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 50, 30, s_pParent->m_hWnd, NULL, NULL,
                                           NULL);
                windows.push_back(h);
                // Even indexes go in open and odd ones closed, ten of each. Windows 3 and 7,
                // destroyed below while still in the container, are therefore closed pages.
                wnd.InsertPage(h, L"Page", NULL, i % 2 == 0, -1, false);
            }
            ::DestroyWindow(windows[3]);
            ::DestroyWindow(windows[7]);
            wnd.UpdateContainer(true);
            wnd.DestroyWindow();
            // Destroying the container takes its child windows with it, so only page windows that
            // still exist are destroyed here.
            for (HWND h : windows)
                if (::IsWindow(h))
                    ::DestroyWindow(h);
        },
        1, 100);
}

}  // namespace
