// The tab page container: the first page shows by itself, ids follow the
// pages, deletion picks the next selection, hidden pages and the strip's
// visibility, disabled pages, page lookups, a strip that cannot be created,
// and the notebook container's colours and page backgrounds.
#include <gtest/gtest.h>

#include "ExtPaintInheritedBackground.h"
#include "ExtPaintManager.h"
#include "ExtTabPageContainerWnd.h"
#include "../controls/WindowTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Item = CExtTabWnd::TAB_ITEM_INFO;

// Fixture of a hidden 500 x 300 popup, a container that fills its client area, and page windows
// owned by m_pages. The test keeps ownership of the CWnd objects throughout; the container is just
// handed their pointers.
class TabContainer : public testing::Test {
protected:
    void SetUp() override
    {
        // WS_POPUP without WS_VISIBLE keeps the parent off the screen. IsWindowVisible would
        // therefore answer FALSE for every window below it, so tests that need to tell shown from
        // hidden look at the window's own WS_VISIBLE style bit.
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                      CRect(0, 0, 500, 300), NULL, 0));
        ASSERT_TRUE(m_container.Create(&m_parent, CRect(0, 0, 500, 300), 0xE900));
    }
    void TearDown() override
    {
        // The container goes first, and the windows below it go with it. MFC clears m_hWnd when a
        // window dies, so the handle check in the loop skips pages that are already gone and
        // destroys the ones that are left, before the parent.
        m_container.DestroyWindow();
        for (auto& p : m_pages)
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Creates a page as a child without WS_VISIBLE, so a visible bit found later was set after the
    // insertion. The returned pointer stays valid while m_pages grows, because the vector moves
    // the unique_ptr and not the CWnd.
    CWnd* NewPage()
    {
        m_pages.push_back(std::make_unique<CWnd>());
        CWnd* pPage = m_pages.back().get();
        pPage->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 0);
        return pPage;
    }
    // Appends n pages (index -1 means at the end) titled from "Page 0"; the numbering starts again
    // with each call. A failed ASSERT returns from this helper and not from the calling test,
    // which goes on with fewer pages.
    void AddPages(int n, bool bSelect = false)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(m_container.InsertPageWindow(NewPage(), NULL, (L"Page " + std::to_wstring(i)).c_str(), -1,
                                                     bSelect));
    }
    // Reads the style bit of the page itself, which holds even though the parent is hidden.
    bool Visible(int i) { return (::GetWindowLongW(m_container.GetPageHwnd(i), GWL_STYLE) & WS_VISIBLE) != 0; }
    CWnd m_parent;
    CExtTabPageContainerWnd m_container;
    std::vector<std::unique_ptr<CWnd>> m_pages;
};

TEST_F(TabContainer, TheFirstPageShowsByItselfLaterOnesOnlyWhenAsked)
{
    ASSERT_NE(nullptr, m_container.GetTabWindow());
    // The strip has control id 256 and the page at index i has 257 + i, so the strip's id is the
    // base that the other tests count from.
    EXPECT_EQ(UINT(256), (UINT)m_container.GetTabWindow()->GetDlgCtrlID());
    AddPages(1);
    EXPECT_EQ(0, m_container.GetCurPage());
    EXPECT_TRUE(Visible(0));
    // The second page is inserted without asking for selection, and as page 0 is already current
    // it must stay hidden.
    AddPages(1);
    EXPECT_EQ(0, m_container.GetCurPage());
    EXPECT_FALSE(Visible(1));
    // With the select argument set, the new page becomes current at index 2 and page 0 loses its
    // visible bit in the same call.
    ASSERT_TRUE(m_container.InsertPageWindow(NewPage(), NULL, L"Sel", -1, true));
    EXPECT_EQ(2, m_container.GetCurPage());
    EXPECT_TRUE(Visible(2));
    EXPECT_FALSE(Visible(0));
    // A null window is refused, and the refusal leaves no item behind: the count stays at the
    // three pages inserted above.
    EXPECT_FALSE(m_container.InsertPage(NULL, NULL, L"x"));
    EXPECT_EQ(3, m_container.GetPageCount());
}

TEST_F(TabContainer, InsertingRenumbersThePagesAfterIt)
{
    AddPages(4);
    CWnd* pNew = NewPage();
    // The four pages hold ids 257 to 260. Inserting at index 2 gives the new page 257 + 2 = 259
    // and moves the former pages 2 and 3 up to 260 and 261. The strip keeps 256.
    ASSERT_TRUE(m_container.InsertPageWindow(pNew, NULL, L"New", 2));
    EXPECT_EQ(259, pNew->GetDlgCtrlID());
    EXPECT_EQ(260, ::GetDlgCtrlID(m_container.GetPageHwnd(3)));
    EXPECT_EQ(261, ::GetDlgCtrlID(m_container.GetPageHwnd(4)));
    EXPECT_EQ(256, m_container.GetTabWindow()->GetDlgCtrlID());
    EXPECT_EQ(2, m_container.FindPageByHwnd(pNew->m_hWnd));
}

TEST_F(TabContainer, DeletionSelectsThePageBeforeTheRun)
{
    // Every case starts from five pages. Deleting page 3 while page 0 is selected moves the
    // selection to 2, the page before the run, although the selected page itself survives.
    // Deleting from index 0 has no page before it, so the new first page is taken. A count of 10
    // from index 1 is cut to the 4 pages that exist. Index 7 is out of range: nothing is removed
    // and the selection stays at 1.
    struct Case {
        int nSel, nIndex, nCount, nRemoved, nSelAfter;
    } cases[] = {
        {0, 3, 1, 1, 2},
        {0, 0, 1, 1, 0},
        {2, 1, 10, 4, 0},
        {1, 7, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Empties the container left by the previous case, so that the indexes in the table always
        // refer to a fresh set of five.
        m_container.DeleteAllPages(true);
        AddPages(5);
        m_container.SetCurPage(c.nSel);
        EXPECT_EQ(c.nRemoved, m_container.DeletePages(c.nIndex, c.nCount, true)) << c.nIndex;
        EXPECT_EQ(c.nSelAfter, m_container.GetCurPage()) << c.nIndex;
        // The ids must stay without gaps after a deletion: whatever was removed, the page now at
        // index i carries 257 + i.
        for (int i = 0; i < m_container.GetPageCount(); ++i)
            EXPECT_EQ(257 + i, ::GetDlgCtrlID(m_container.GetPageHwnd(i)));
    }
    m_container.DeleteAllPages(true);
    AddPages(1);
    // Removing the last page leaves nothing to select, which the container reports as -1.
    EXPECT_EQ(1, m_container.DeletePages(0, 1, true));
    EXPECT_EQ(-1, m_container.GetCurPage());
    EXPECT_FALSE(m_container.GetTabWindow()->IsWindowVisible());
}

TEST_F(TabContainer, HiddenPagesHideTheStripAndThePageFillsTheClient)
{
    AddPages(2);
    m_container.ShowPage(1, false);
    // Hiding the second of two pages leaves no tab to show, so the strip loses its visible bit and
    // there is no current page, although both pages are still in the container.
    m_container.ShowPage(0, false);
    EXPECT_EQ(0u, m_container.GetTabWindow()->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(-1, m_container.GetCurPage());
    m_container.ShowPage(0, true);
    // The page is selected explicitly after being shown again, because the selection had dropped
    // to -1.
    m_container.SetCurPage(0);
    EXPECT_NE(0u, m_container.GetTabWindow()->GetStyle() & WS_VISIBLE);
    CRect rcPage;
    ::GetWindowRect(m_container.GetPageHwnd(0), &rcPage);
    // GetWindowRect gives screen coordinates; they are brought into the container's client area so
    // that they can be compared with its 300 pixel height. Less than 300 means that the strip has
    // taken its share.
    m_container.ScreenToClient(&rcPage);
    EXPECT_LT(rcPage.Height(), 300);
    // Without the strip option the page takes the whole client area.
    m_container.ModifyOptions(CExtTabPageContainerWnd::optShowStrip, 0);
    // Laid out here explicitly, so that the rectangle read below reflects the changed option.
    m_container.RecalcLayout();
    EXPECT_EQ(0u, m_container.GetTabWindow()->GetStyle() & WS_VISIBLE);
    ::GetWindowRect(m_container.GetPageHwnd(0), &rcPage);
    m_container.ScreenToClient(&rcPage);
    EXPECT_EQ(CRect(0, 0, 500, 300), rcPage);
}

TEST_F(TabContainer, ADisabledPageShowsADisabledTabThatCannotBeSelected)
{
    AddPages(3);
    ::EnableWindow(m_container.GetPageHwnd(2), FALSE);
    // The page was disabled through Win32 and not through the container, so the tab has to follow
    // the state of the page window.
    EXPECT_FALSE(m_container.GetTabWindow()->GetItem(2)->IsEnabled());
    // Selecting the disabled page is refused without an error, and page 0 stays current.
    m_container.SetCurPage(2);
    EXPECT_EQ(0, m_container.GetCurPage());
    ::EnableWindow(m_container.GetPageHwnd(2), TRUE);
    EXPECT_TRUE(m_container.GetTabWindow()->GetItem(2)->IsEnabled());
}

TEST_F(TabContainer, PageLookupsAndTexts)
{
    AddPages(3);
    EXPECT_TRUE(m_container.SetPageText(1, L"Renamed", true));
    EXPECT_EQ(L"Renamed", std::wstring(m_container.GetPageText(1)));
    EXPECT_EQ(m_pages[1].get(), m_container.GetPageWnd(1));
    // The handle is saved while the window lives, as the CWnd no longer has it after
    // DestroyWindow.
    const HWND hPage = m_container.GetPageHwnd(1);
    m_pages[1]->DestroyWindow();
    // The page window died without the container being asked. Lookups that promise a usable window
    // now answer null, while GetItemPageHwnd and FindPageByHwnd still work with the handle stored
    // in the item. That keeps the dead page findable, so that it can be removed by index below.
    EXPECT_EQ(nullptr, m_container.GetPageWnd(1));
    EXPECT_EQ((HWND)NULL, m_container.GetPageHwnd(1));
    EXPECT_EQ(hPage, m_container.GetItemPageHwnd(1));
    EXPECT_EQ(1, m_container.FindPageByHwnd(hPage));
    EXPECT_EQ(1, m_container.DeletePages(1, 1));
    EXPECT_EQ(2, m_container.GetPageCount());
    // An index past the end gives null.
    EXPECT_EQ(nullptr, m_container.GetPageWnd(7));
}

TEST_F(TabContainer, SelectionSwapsPagesOnlyOnTheFinalNotification)
{
    AddPages(3);
    // Goes from page 0 straight to page 2; page 1 in between must not be left visible.
    m_container.SetCurPage(2);
    EXPECT_TRUE(Visible(2));
    EXPECT_FALSE(Visible(0));
    EXPECT_FALSE(Visible(1));
    CRect rc0, rc2;
    ::GetWindowRect(m_container.GetPageHwnd(0), &rc0);
    ::GetWindowRect(m_container.GetPageHwnd(2), &rc2);
    EXPECT_EQ(rc2, rc0); // hidden pages keep the shown page's rectangle
}

TEST_F(TabContainer, TheDefaultsAreReadAtConstruction)
{
    EXPECT_NE(0, m_container.GetOptions() & CExtTabPageContainerWnd::optCtrlPageUpDown);
    EXPECT_EQ(0, m_container.GetOptions() & CExtTabPageContainerWnd::optCtrlTab);
    // The default is a static shared by all containers. It is switched on just while "later" is
    // constructed and put back at once, so other tests don't inherit it. The fixture's container
    // was constructed earlier and keeps its own options.
    CExtTabPageContainerWnd::g_bDefaultCtrlTab = true;
    CExtTabPageContainerWnd later;
    CExtTabPageContainerWnd::g_bDefaultCtrlTab = false;
    EXPECT_NE(0, later.GetOptions() & CExtTabPageContainerWnd::optCtrlTab);
    EXPECT_EQ(0, m_container.GetOptions() & CExtTabPageContainerWnd::optCtrlTab);
}

// A strip whose window is made but which cannot finish its set-up.
class CFailingStrip : public CExtTWPC<CExtTabWnd> {
public:
    // By the time this is called the strip's window exists, so the failure also exercises the
    // removal of a window already made.
    bool InitAfterCreate() override { return false; }
};
class CFailingContainer : public CExtTabPageContainerWnd {
public:
    // Puts the failing strip in place of the usual one. The test itself never deletes this object.
    CExtTabWnd* CreateTabStripObject() override { return new CFailingStrip; }
};

TEST_F(TabContainer, AStripThatCannotBeCreatedFailsTheCreationLeavingNothing)
{
    // The container is local to the lambda, so each attempt covers its destructor as well as the
    // failed Create. The handle and the spy registration are checked before that destructor runs,
    // which shows that Create cleaned up after itself.
    auto attempt = [&] {
        CFailingContainer container;
        EXPECT_FALSE(container.Create(&m_parent, CRect(0, 0, 100, 100), 77));
        EXPECT_EQ((HWND)NULL, container.GetSafeHwnd());
        EXPECT_FALSE(container.IsSpyRegistered());
    };
    // One attempt runs ahead of the counted rounds, so that things made once on first use already
    // exist and are not taken for leftovers.
    attempt();
    controlstest::ExpectRoundsLeaveNothingBehind(attempt, 1, 20);
}

TEST_F(TabContainer, ThePageCloseCallbackIsKeptForTheOwner)
{
    int nCalled = -1;
    // The lambda captures nothing, so it converts to a plain function pointer, and nCalled reaches
    // it through the context pointer. The test calls the stored pair itself: 3 can replace the -1
    // only if both came back unchanged.
    m_container.SetPageCloseCallback([](int nPage, void* pContext) { *(int*)pContext = nPage; }, &nCalled);
    ASSERT_NE(nullptr, m_container.GetPageCloseCallback());
    m_container.GetPageCloseCallback()(3, m_container.GetPageCloseContext());
    EXPECT_EQ(3, nCalled);
}

// ---- the notebook container ----

class NotebookContainer : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                      CRect(0, 0, 400, 300), NULL, 0));
        ASSERT_TRUE(m_container.Create(&m_parent, CRect(0, 0, 400, 300), 0xE900));
        // Orientation 0 puts the strip at the top; the gradient test also uses 1, the bottom.
        m_container.SetOrientation(0);
    }
    void TearDown() override
    {
        m_container.DestroyWindow();
        for (auto& p : m_pages)
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
        m_parent.DestroyWindow();
    }
    // COLORREF(-1) is no RGB value, as its high byte is set, and stands for "choose the colours
    // automatically". The insertion is checked with EXPECT because ASSERT can't be used in a
    // function that returns a value.
    CWnd* AddPage(COLORREF clr1 = COLORREF(-1), COLORREF clr2 = COLORREF(-1))
    {
        m_pages.push_back(std::make_unique<CWnd>());
        CWnd* pPage = m_pages.back().get();
        pPage->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 0);
        EXPECT_TRUE(m_container.InsertPageWindow(pPage, L"Task", NULL, true, -1, false, clr1, clr2));
        return pPage;
    }
    // Asks for the inherited background of a window into a canvas; answers
    // whether someone painted it.
    bool AskBackground(CWnd* pWnd, mfctest::Canvas& canvas)
    {
        InheritedBackgroundRequest request(true, &canvas.DC(), pWnd);
        return request.Notify();
    }
    CWnd m_parent;
    CExtTabPageContainerOneNoteWnd m_container;
    std::vector<std::unique_ptr<CWnd>> m_pages;
};

TEST_F(NotebookContainer, PagesGetTheAutomaticColours)
{
    AddPage();
    AddPage();
    auto* pStrip = dynamic_cast<CExtTabOneNoteWnd*>(m_container.GetTabWindow());
    ASSERT_NE(nullptr, pStrip);
    COLORREF clrDark1 = 0;
    // Asks for the colours at index 1, with NULL for the one not needed. The second page was added
    // without colours, so its item must carry the same second colour.
    CExtTabWnd::GetNotebookItemColors(1, NULL, &clrDark1);
    EXPECT_EQ(clrDark1, dynamic_cast<CExtTabOneNoteWnd::TAB_ITEM_INFO_ONENOTE*>(pStrip->GetItem(1))->m_clr2);
    EXPECT_EQ(0, m_container.GetCurPage());
}

TEST_F(NotebookContainer, PageBackgroundsFollowTheSelectedTabsColour)
{
    CWnd* pPage0 = AddPage(RGB(250, 250, 200), RGB(200, 100, 0));
    AddPage(RGB(200, 250, 250), RGB(0, 100, 200));
    CWnd label;
    ASSERT_TRUE(label.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(5, 5, 45, 25), pPage0, 0));
    // The canvas matches the label's 40 x 20 pixels and starts in a colour that neither page uses,
    // so the pixel at its centre shows whether and by whom it was painted.
    mfctest::Canvas canvas(40, 20, RGB(1, 1, 1));
    // Mode 0: the container does not answer.
    EXPECT_FALSE(AskBackground(&label, canvas));
    m_container.m_nPageBackgroundMode = CExtTabPageContainerOneNoteWnd::bkPageColors;
    EXPECT_TRUE(AskBackground(&label, canvas));
    EXPECT_EQ(RGB(200, 100, 0), canvas.Pixel(20, 10));
    // The label remains a child of page 0, yet its background turns to page 1's second colour: the
    // selected tab decides, not the page that holds the asking window.
    m_container.SetCurPage(1);
    EXPECT_TRUE(AskBackground(&label, canvas));
    EXPECT_EQ(RGB(0, 100, 200), canvas.Pixel(20, 10));
    // The label is a local CWnd, so its window has to go before the object leaves scope.
    label.DestroyWindow();
}

TEST_F(NotebookContainer, GradientsRunFromColourTwoAtTheStripToColourOneOpposite)
{
    for (int nOrientation : {0, 1}) {
        m_container.DeleteAllPages(true);
        m_container.SetOrientation(nOrientation);
        // White as colour 1 and black as colour 2 let one channel tell the direction of the
        // gradient.
        CWnd* pPage = AddPage(RGB(255, 255, 255), RGB(0, 0, 0));
        m_container.m_nPageBackgroundMode =
            CExtTabPageContainerOneNoteWnd::bkPageColors | CExtTabPageContainerOneNoteWnd::bkGradient;
        CRect rcPage;
        pPage->GetClientRect(&rcPage);
        mfctest::Canvas canvas(rcPage.Width(), rcPage.Height(), RGB(1, 2, 3));
        ASSERT_TRUE(AskBackground(pPage, canvas));
        // Samples one row inside either edge. In a page 270 pixels high a straight ramp gives
        // about 1 at one end and 254 at the other, so the limits of 40 and 215 leave room for
        // rounding and banding.
        const COLORREF top = canvas.Pixel(rcPage.Width() / 2, 1);
        const COLORREF bottom = canvas.Pixel(rcPage.Width() / 2, rcPage.Height() - 2);
        if (nOrientation == 0) {
            EXPECT_LT(GetRValue(top), 40) << "colour 2 near a top strip";
            EXPECT_GT(GetRValue(bottom), 215);
        } else {
            EXPECT_GT(GetRValue(top), 215);
            EXPECT_LT(GetRValue(bottom), 40) << "colour 2 near a bottom strip";
        }
    }
}

TEST_F(NotebookContainer, WithoutPagesTheRequestIsNotAnswered)
{
    m_container.m_nPageBackgroundMode = CExtTabPageContainerOneNoteWnd::bkPageColors;
    CWnd child;
    // With no page to hold it, the asking window is a direct child of the container.
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), &m_container, 0));
    mfctest::Canvas canvas(10, 10, RGB(1, 1, 1));
    InheritedBackgroundRequest request(true, &canvas.DC(), &child);
    // Sent straight to the container instead of through Notify, so that no other window can answer
    // in its place. Both the result of 0 and the flag left clear are checked.
    EXPECT_EQ(0, m_container.SendMessage(CExtPaintManager::g_nMsgPaintInheritedBackground, (WPARAM)&request, 0));
    EXPECT_EQ(0u, request.m_nFlags & InheritedBackgroundRequest::flagPainted);
    child.DestroyWindow();
}

// Every operation the program and the skins call exists under its name.
TEST_F(TabContainer, TheOperationsTheProgramCallsExist)
{
    // The body is compiled although it is not called, so a renamed method or an argument list that
    // no longer fits breaks the build. What the calls do is not checked here.
    auto calls = [](CExtTabPageContainerOneNoteWnd& area) {
        area.GetPageCount();
        area.GetCurPage();
        area.SetCurPage(0);
        area.ShowPage(0, true);
        area.GetPageText(0);
        area.DeletePages(0, 1, true);
        area.DeleteAllPages(true);
        area.InsertPageWindow(NULL, L"", NULL, true, -1, false, COLORREF(-1), COLORREF(-1));
        area.SetOrientation(0);
        area.EnableBoldSelection(true);
        area.EnableCloseButtonShown(true);
        area.EnableCloseButton(true);
        area.OnTabStripButtonClick(-7, false, 1, 0);
        area.FindPageByHwnd(NULL, -1, true);
        area.SetPageText(0, L"", true);
        area.GetPageWnd(0);
        area.SetPageCloseCallback(NULL, NULL);
        bool b = CExtTabPageContainerWnd::g_bDefaultCtrlTab;
        (void)b;
        CExtTabWnd* pStrip = area.GetTabWindow();
        pStrip->GetTabStyle();
        pStrip->GetOrientation();
        pStrip->GetItemAreaRect();
        pStrip->GetFrameRect();
        pStrip->GetSelectedItem();
        pStrip->IsNotebookStyle();
        pStrip->IsMdiTabStrip();
        pStrip->GetHoverIndex();
        pStrip->GetPushedIndex();
        CExtTabWnd::TAB_ITEM_INFO* pItem = pStrip->GetItem(0);
        pItem->IsEnabled();
        pItem->GetCloseButtonRect();
        pItem->GetAttachedObject();
    };
    (void)calls; // compiled, never run
    SUCCEED();
}

} // namespace
