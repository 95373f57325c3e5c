// Tabbed docking: a bar docked as a tab of a docked pane makes a tabbed
// container at the pane's place with its size and side, pages in order, the
// first selected, the strip at the bottom and the caption from the selected
// page; selecting another tab brings its page on top; hiding the selected
// page selects the next visible one and with one page left the strip goes;
// Ctrl+PageDown wraps past hidden pages; the strip's menu lists the pages
// without separators; a container dropped on a container hands over every
// page and goes; floating a page out of two dissolves the container.
#include <gtest/gtest.h>

#include "TwoPaneDockFixture.h"
#include "ExtDynTabControlBar.h"
#include "ExtPopupMenuWnd.h"

#include <vector>

using namespace dockingtest;

namespace {

// Drives tabbed docking through direct calls instead of the mouse. Most tests start from TabAB,
// which makes one container out of panes a and b, and then read the outcome back by separate
// routes: the strip's items, the Z order of the page windows and rectangles in frame coordinates.
// Layout is brought up to date with LayoutNow after docking or hiding, before positions or
// visibility are compared. Where a container is expected to disappear, its window handle is saved
// first and only that handle is asked about afterwards.
const UINT kTabbedIdA = 0xE800 + 0x60;
// The fixture is given only kTabbedIdA, so the strip menu test, which looks b up by this value,
// depends on b having the id 0xE861.
const UINT kTabbedIdB = 0xE800 + 0x61;
const UINT kTabbedIdC = 0xE800 + 0x62;
const UINT kIdD = 0xE800 + 0x63;

// DYNAMIC_DOWNCAST gives NULL both for a bar outside any tabbed container and for a container of
// another class, so a test asserts the pointer before following it.
CExtDynTabControlBar* TabsOf(CExtControlBar* pBar)
{
    return DYNAMIC_DOWNCAST(CExtDynTabControlBar, pBar->GetTabbedContainer());
}

// GW_CHILD is the child at the top of the Z order, so this tells which page is really in front,
// whatever the strip claims is selected. FromHandlePermanent creates no temporary object; a child
// without its own CWnd gives NULL.
CExtControlBar* TopPage(CExtDynTabControlBar* pTabs)
{
    CExtDockDynTabBar* pDocker = pTabs->GetTabDockBar();
    return DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(::GetWindow(pDocker->m_hWnd, GW_CHILD)));
}

std::vector<CExtControlBar*> StripBars(CExtDynTabControlBar* pTabs)
{
    std::vector<CExtControlBar*> bars;
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    // Index order is strip order, so one comparison with this vector checks count and order
    // together. Hidden pages are included: the container merge test finds its hidden pane d at
    // index 3.
    for (int i = 0; i < pStrip->GetItemCount(); i++)
        bars.push_back(pStrip->GetBarAt(i, false));
    return bars;
}

// Presses Ctrl+PageDown (or Up) as the strip's key translation sees it.
bool PageKey(CExtDynTabWnd* pStrip, bool bNext)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // SetKeyboardState changes the key table of the calling thread. Without putting the old table
    // back, Ctrl would still look pressed to later tests.
    BYTE saved[256];
    memcpy(saved, keys, sizeof(keys));
    // The high bit, 0x80, marks a key as down. Shift and Alt are cleared so that a key held on the
    // real keyboard cannot turn this into another combination.
    keys[VK_CONTROL] = 0x80;
    keys[VK_SHIFT] = keys[VK_MENU] = 0;
    ::SetKeyboardState(keys);
    MSG msg = {};
    msg.hwnd = pStrip->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = bNext ? VK_NEXT : VK_PRIOR;
    // The message goes straight to the strip and never through a queue, so the result depends on
    // neither focus nor a message loop.
    const bool bConsumed = pStrip->HandlePageSwitchKey(&msg);
    ::SetKeyboardState(saved);
    return bConsumed;
}

class TabbedDock : public TwoPaneDockFixture<kTabbedIdA, 230> {
protected:
    // The receiver of DockAsTab stays in place and its argument moves, so b comes to a. The index
    // -1 appends, giving the order a, b. A refused docking gives NULL, which each caller asserts
    // against.
    CExtDynTabControlBar* TabAB()
    {
        if (!a.DockAsTab(&b, -1, NULL, true))
            return NULL;
        s_pFrame->LayoutNow();
        return TabsOf(&a);
    }
};

TEST_F(TabbedDock, DockingAsATabMakesAContainerAtTheTargetsPlace)
{
    // Rectangle, dock bar and index are read before docking, because afterwards a lives inside the
    // container and no longer has a place of its own to compare with.
    const CRect rcA = RectInFrame(&a, s_pFrame);
    CDockBar* pLeft = a.m_pDockBar;
    const int nPos = pLeft->FindBar(&a);
    CExtDynTabControlBar* pTabs = TabAB();
    ASSERT_NE(nullptr, pTabs);
    EXPECT_EQ(pTabs, TabsOf(&b));
    EXPECT_EQ(pLeft, pTabs->m_pDockBar);
    EXPECT_EQ(nPos, pLeft->FindBar(pTabs));
    EXPECT_EQ(rcA, RectInFrame(pTabs, s_pFrame));
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_LEFT, (UINT)pTabs->GetDlgCtrlID());
    // Pages A then B, A selected and on top, the strip along the bottom.
    EXPECT_EQ((std::vector<CExtControlBar*>{&a, &b}), StripBars(pTabs));
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    EXPECT_EQ(0, pStrip->GetCurSel());
    EXPECT_EQ(&a, TopPage(pTabs));
    EXPECT_TRUE(pStrip->IsWindowVisible());
    const CRect rcStrip = RectInFrame(pStrip, s_pFrame);
    CRect rcClient;
    // The client rectangle goes through screen coordinates into those of the frame, the system in
    // which RectInFrame answers.
    pTabs->GetClientRect(&rcClient);
    pTabs->ClientToScreen(&rcClient);
    s_pFrame->ScreenToClient(&rcClient);
    EXPECT_EQ(rcClient.bottom, rcStrip.bottom);
    EXPECT_EQ(rcClient.left, rcStrip.left);
    EXPECT_EQ(rcClient.right, rcStrip.right);
    // Both pages fill the area above the strip.
    const CRect rcPages(rcClient.left, rcClient.top, rcClient.right, rcStrip.top);
    EXPECT_EQ(rcPages, RectInFrame(&a, s_pFrame));
    // The page that is not selected has the full page rectangle too and simply lies underneath, so
    // bringing it forward needs no resizing.
    EXPECT_EQ(rcPages, RectInFrame(&b, s_pFrame));
    // The caption is A's.
    CString strCaption;
    pTabs->GetCaptionText(0, strCaption);
    EXPECT_EQ(CString(L"Alpha"), strCaption);
    EXPECT_TRUE(pTabs->HasCaption());
    WriteDockingPicture(L"tabbed-container.png", s_pFrame);
}

TEST_F(TabbedDock, SelectingATabBringsItsPageOnTopAndChangesTheCaption)
{
    CExtDynTabControlBar* pTabs = TabAB();
    ASSERT_NE(nullptr, pTabs);
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    // No LayoutNow follows: the page order, the caption and the window text must all be right as
    // soon as SetCurSel returns.
    pStrip->SetCurSel(1, true, true);
    EXPECT_EQ(&b, TopPage(pTabs));
    CString strCaption;
    pTabs->GetCaptionText(0, strCaption);
    EXPECT_EQ(CString(L"Beta"), strCaption);
    CString strText;
    pTabs->GetWindowText(strText);
    EXPECT_EQ(CString(L"Beta"), strText);
}

TEST_F(TabbedDock, HidingTheSelectedPageSelectsTheNextAndOnePageLeftHidesTheStrip)
{
    ASSERT_TRUE(c.CreatePane(s_pFrame, kTabbedIdC, L"Gamma"));
    s_pFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_BOTTOM);
    CExtDynTabControlBar* pTabs = TabAB();
    ASSERT_NE(nullptr, pTabs);
    // The container itself can be the target, not just a pane. The added page c becomes the
    // selected one, index 2, whereas the first docking left the target a selected.
    ASSERT_TRUE(pTabs->DockAsTab(&c, -1, NULL, true));
    s_pFrame->LayoutNow();
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    EXPECT_EQ((std::vector<CExtControlBar*>{&a, &b, &c}), StripBars(pTabs));
    EXPECT_EQ(2, pStrip->GetCurSel());
    s_pFrame->ShowControlBar(&c, FALSE, FALSE);
    s_pFrame->LayoutNow();
    // Either remaining page may take over the selection. The test accepts index 0 or 1 and works
    // out from nSel which pane to hide next and which one must remain.
    EXPECT_NE(2, pStrip->GetCurSel());
    EXPECT_GE(pStrip->GetCurSel(), 0);
    // Hiding sets a style bit and removes no item, so the indexes of the other pages stay valid.
    EXPECT_NE(0u, pStrip->GetItem(2)->GetStyle() & CExtDynTabWnd::itemHidden);
    EXPECT_TRUE(pStrip->IsWindowVisible());
    const int nSel = pStrip->GetCurSel();
    CExtControlBar* pOther = nSel == 0 ? (CExtControlBar*)&b : (CExtControlBar*)&a;
    s_pFrame->ShowControlBar(pOther, FALSE, FALSE);
    s_pFrame->LayoutNow();
    EXPECT_FALSE(pStrip->IsWindowVisible());
    // The one visible page fills the container.
    CExtControlBar* pLeft = nSel == 0 ? (CExtControlBar*)&a : (CExtControlBar*)&b;
    EXPECT_EQ(RectInFrame(pTabs->GetTabDockBar(), s_pFrame), RectInFrame(pLeft, s_pFrame));
    CRect rcClient;
    pTabs->GetClientRect(&rcClient);
    // Only sizes are compared here, since rcClient is still in the container's own coordinates.
    EXPECT_EQ(rcClient.Size(), RectInFrame(pLeft, s_pFrame).Size());
}

TEST_F(TabbedDock, CtrlPageDownWrapsAndSkipsHiddenPages)
{
    ASSERT_TRUE(c.CreatePane(s_pFrame, kTabbedIdC, L"Gamma"));
    s_pFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_BOTTOM);
    CExtDynTabControlBar* pTabs = TabAB();
    ASSERT_NE(nullptr, pTabs);
    ASSERT_TRUE(pTabs->DockAsTab(&c, -1, NULL, true));
    s_pFrame->LayoutNow();
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    // From the last of three pages, index 2, the next one is 0. With b at index 1 hidden, going
    // forward from 0 lands on 2 and going back from 2 lands on 0.
    pStrip->SetCurSel(2, true, true);
    EXPECT_TRUE(PageKey(pStrip, true));
    EXPECT_EQ(0, pStrip->GetCurSel());
    s_pFrame->ShowControlBar(&b, FALSE, FALSE);
    s_pFrame->LayoutNow();
    pStrip->SetCurSel(0, true, true);
    EXPECT_TRUE(PageKey(pStrip, true));
    EXPECT_EQ(2, pStrip->GetCurSel());
    EXPECT_TRUE(PageKey(pStrip, false));
    EXPECT_EQ(0, pStrip->GetCurSel());
    // Consumed even when no other page qualifies.
    s_pFrame->ShowControlBar(&c, FALSE, FALSE);
    s_pFrame->LayoutNow();
    EXPECT_TRUE(PageKey(pStrip, true));
    EXPECT_EQ(0, pStrip->GetCurSel());
}

TEST_F(TabbedDock, TheStripMenuListsOnePerPageWithoutSeparators)
{
    CExtDynTabControlBar* pTabs = TabAB();
    ASSERT_NE(nullptr, pTabs);
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    CExtPopupMenuWnd* pPopup = new CExtPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreatePopupMenu(s_pFrame->m_hWnd));
    pStrip->FillStripMenu(pPopup);
    ASSERT_EQ(2, pPopup->ItemGetCount());
    // The lookup answers with a menu position, so 0 and 1 also prove that the menu follows the
    // strip's order.
    EXPECT_EQ(0, pPopup->FindItemByCommandId(kTabbedIdA));
    EXPECT_EQ(1, pPopup->FindItemByCommandId(kTabbedIdB));
    delete pPopup;
}

TEST_F(TabbedDock, AContainerDroppedOnAContainerHandsOverItsPagesInOrderAndGoes)
{
    ASSERT_TRUE(c.CreatePane(s_pFrame, kTabbedIdC, L"Gamma"));
    ASSERT_TRUE(d.CreatePane(s_pFrame, kIdD, L"Delta"));
    s_pFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_BOTTOM);
    s_pFrame->DockControlBar(&d, AFX_IDW_DOCKBAR_BOTTOM);
    s_pFrame->LayoutNow();
    CExtDynTabControlBar* pTabs = TabAB();
    ASSERT_NE(nullptr, pTabs);
    ASSERT_TRUE(c.DockAsTab(&d, -1, NULL, true));
    s_pFrame->LayoutNow();
    CExtDynTabControlBar* pOther = TabsOf(&c);
    ASSERT_NE(nullptr, pOther);
    ASSERT_NE(pTabs, pOther);
    // The merge destroys this window, so pOther must not be followed afterwards; the plain handle
    // can still be passed to ::IsWindow.
    const HWND hWndOther = pOther->m_hWnd;
    // Pane d is hidden before the merge so that the hand-over has to carry a hidden page as well
    // as a visible one.
    s_pFrame->ShowControlBar(&d, FALSE, FALSE);
    s_pFrame->LayoutNow();
    ASSERT_TRUE(pTabs->DockAsTab(pOther, -1, NULL, true));
    s_pFrame->LayoutNow();
    EXPECT_FALSE(::IsWindow(hWndOther));
    EXPECT_EQ((std::vector<CExtControlBar*>{&a, &b, &c, &d}), StripBars(pTabs));
    // The hidden page keeps its hidden item.
    EXPECT_NE(0u, pTabs->GetTabWndIfAny()->GetItem(3)->GetStyle() & CExtDynTabWnd::itemHidden);
    EXPECT_EQ(pTabs, TabsOf(&d));
}

TEST_F(TabbedDock, FloatingOneOfTwoPagesDissolvesTheContainer)
{
    const CRect rcA = RectInFrame(&a, s_pFrame);
    CExtDynTabControlBar* pTabs = TabAB();
    ASSERT_NE(nullptr, pTabs);
    const HWND hWndTabs = pTabs->m_hWnd;
    CDockBar* pLeft = pTabs->m_pDockBar;
    // Floating takes b out of the container, which leaves a single page and ends it. A hidden page
    // still belongs to its container, which is why hiding merely removes the strip.
    b.FloatControlBar(CPoint(420, 300), CBRS_ALIGN_TOP);
    s_pFrame->LayoutNow();
    EXPECT_FALSE(::IsWindow(hWndTabs));
    EXPECT_TRUE(b.IsFloating());
    EXPECT_EQ(pLeft, a.m_pDockBar);
    EXPECT_EQ(nullptr, a.GetTabbedContainer());
    EXPECT_EQ(rcA, RectInFrame(&a, s_pFrame));
}

TEST_F(TabbedDock, DoubleClickingATabFloatsItsPage)
{
    CExtDynTabControlBar* pTabs = TabAB();
    ASSERT_NE(nullptr, pTabs);
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    // The click point is taken from the item rectangle, so the layout is refreshed before that
    // rectangle is read.
    pStrip->InvalidateLayout(true);
    const CRect rcItem = pStrip->GetItemClientRect(1);
    const HWND hWndTabs = pTabs->m_hWnd;
    // Mouse messages carry client coordinates, so the rectangle is not converted to the screen.
    // SendMessage returns after the strip has handled the double click; from here on pTabs and
    // pStrip are left alone.
    pStrip->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rcItem.CenterPoint().x, rcItem.CenterPoint().y));
    s_pFrame->LayoutNow();
    EXPECT_TRUE(b.IsFloating());
    EXPECT_FALSE(::IsWindow(hWndTabs));
    EXPECT_FALSE(a.IsFloating());
}

TEST_F(TabbedDock, ABarCannotTabWithItself)
{
    CDockBar* pLeft = a.m_pDockBar;
    // A refusal must come before anything is moved, so a keeps its dock bar and gets no container.
    EXPECT_FALSE(a.DockAsTab(&a, -1, NULL, true));
    EXPECT_EQ(pLeft, a.m_pDockBar);
    EXPECT_EQ(nullptr, a.GetTabbedContainer());
}

} // namespace

namespace {

// This is the container's own account of its pages, as opposed to StripBars, which reads the
// strip. An empty array has a NULL data pointer and size 0, which makes an empty vector.
std::vector<CExtControlBar*> PagesInOrder(CExtDynTabControlBar* pTabs)
{
    CArray<CExtControlBar*, CExtControlBar*> arrPages;
    pTabs->GetPagesInOrder(arrPages);
    return std::vector<CExtControlBar*>(arrPages.GetData(), arrPages.GetData() + arrPages.GetSize());
}

TEST_F(TabbedDock, TheContainerTellsItsPagesInStripOrderAndItsSelectedPage)
{
    ASSERT_TRUE(c.CreatePane(s_pFrame, kTabbedIdC, L"Gamma"));
    s_pFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_BOTTOM);
    CExtDynTabControlBar* pTabs = TabAB();
    ASSERT_NE(nullptr, pTabs);
    // Index 1 inserts between the existing pages: a, b becomes a, c, b.
    ASSERT_TRUE(pTabs->DockAsTab(&c, 1, NULL, true));
    s_pFrame->LayoutNow();
    EXPECT_EQ((std::vector<CExtControlBar*>{&a, &c, &b}), PagesInOrder(pTabs));
    EXPECT_EQ(&c, pTabs->GetSelectedBar());
    // A hidden page is still a page; a drop preview is not.
    s_pFrame->ShowControlBar(&b, FALSE, FALSE);
    s_pFrame->LayoutNow();
    ASSERT_TRUE(d.CreatePane(s_pFrame, kIdD, L"Delta"));
    s_pFrame->DockControlBar(&d, AFX_IDW_DOCKBAR_TOP);
    s_pFrame->LayoutNow();
    // The preview is a strip item asked for at index 0 while d is still docked at the top, so the
    // page list must come out unchanged.
    pTabs->ShowDropPreview(&d, 0);
    EXPECT_TRUE(pTabs->GetTabWndIfAny()->HasPreviewItems());
    EXPECT_EQ((std::vector<CExtControlBar*>{&a, &c, &b}), PagesInOrder(pTabs));
    // The preview has to go before the selection, so that index 0 means pane a again.
    pTabs->GetTabWndIfAny()->RemovePreviewItems();
    pTabs->SelectVisibleTab(0);
    EXPECT_EQ(&a, pTabs->GetSelectedBar());
}

} // namespace
