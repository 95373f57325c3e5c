// Test runs alone: it tracks ribbon popups and turns the wheel, clicks and
// types with the real mouse and keyboard (only SendInput reaches the
// thread's hooks).
//
// The ribbon popup hosts a popup-hosted page whose root is the page it was
// opened from; a wheel turn or a click on another window closes it, a wheel
// turn over another open toolkit menu does not, and Esc closes it.
#include <gtest/gtest.h>

#include "ExtPaintManagerHolder.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPopupMenuWnd.h"
#include "menus/MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace popupmenutest;
using namespace controlstest;

namespace {

// Opens a ribbon popup from a page in a plain host window and checks which page it belongs to and
// what real input does to it. SetUp builds the host, the owner page and a second top-level window;
// Open tracks the popup and keeps both its pointer and its window handle. The input tests then
// turn the wheel, click or type, pump messages and ask PopupOpen. The last test tracks nothing: it
// loads a command tree into menus and examines the items built from it.
class RibbonPopup : public ::testing::Test {
protected:
    CWnd m_host;
    CExtRibbonPage m_ownerPage;
    CWnd m_other;
    CExtRibbonPopupMenuWnd* m_pPopup = NULL;
    HWND m_hWndPopup = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"host",
                                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 600, 400, NULL, NULL));
        m_ownerPage.m_nOptions |= CExtControlBar::optionOutsideFrame;
        ASSERT_TRUE(m_ownerPage.Create(NULL, &m_host, 0xE810, WS_CHILD | WS_VISIBLE | 0x2034));
        m_ownerPage.MoveWindow(0, 0, 600, 120);
        // The host spans x 40 to 640 and this window 700 to 900, so a point in one is never over
        // the other.
        ASSERT_TRUE(m_other.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"other",
                                     WS_POPUP | WS_VISIBLE, 700, 40, 200, 200, NULL, NULL));
        ::SetForegroundWindow(m_host.m_hWnd);
        PumpFor(30);
    }
    void TearDown() override
    {
        // (5, 5) lies outside both windows, which start at 40, 40. Menus are closed before the
        // windows go, because an open popup was created with the owner page's handle.
        MoveTo(CPoint(5, 5));
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        m_other.DestroyWindow();
        m_ownerPage.DestroyWindow();
        m_host.DestroyWindow();
    }
    void Open()
    {
        QuietMenuOpening quiet;
        m_pPopup = new CExtRibbonPopupMenuWnd(m_ownerPage.m_hWnd, NULL, NULL);
        m_pPopup->m_sizeChildControl = CSize(300, 90);
        ASSERT_TRUE(m_pPopup->CreatePopupMenu(m_host.m_hWnd));
        // When tracking does not start, the popup is deleted here and the pointer cleared; after a
        // successful start the fixture never deletes it.
        if (!m_pPopup->TrackPopupMenu(0x400, 100, 200)) {
            delete m_pPopup;
            m_pPopup = NULL;
            FAIL() << "the popup did not open";
        }
        PumpFor(50);
        // The handle is kept apart from the object, so PopupOpen can ask about the window after a
        // close without touching m_pPopup.
        m_hWndPopup = m_pPopup->GetSafeHwnd();
        ASSERT_TRUE(::IsWindow(m_hWndPopup));
    }
    bool PopupOpen() { return m_hWndPopup != NULL && ::IsWindow(m_hWndPopup); }
    CPoint OtherPoint() { return ScreenPoint(m_other.m_hWnd, 50, 50); }
};

TEST_F(RibbonPopup, HostsAPopupHostedPageWhoseRootIsTheOwnerPage)
{
    Open();
    CExtRibbonPage& page = m_pPopup->m_wndPage;
    ASSERT_NE(nullptr, page.GetSafeHwnd());
    EXPECT_EQ(m_hWndPopup, ::GetParent(page.GetSafeHwnd()));
    EXPECT_TRUE(page.IsPopupHosted());
    EXPECT_EQ(&m_ownerPage, page.GetOwnerPage());
    EXPECT_EQ(&m_ownerPage, page.FindRootPage());
    EXPECT_EQ(&m_ownerPage, m_ownerPage.FindRootPage());
    EXPECT_EQ(CRect(g_PaintManagerHolder->GetRibbonPopupMenuMargins(&page)), m_pPopup->GetBorderMargins());
    CRect rcPage;
    page.GetWindowRect(&rcPage);
    // The page gets exactly the size set in Open; the border margins come on top of it.
    EXPECT_EQ(CSize(300, 90), rcPage.Size());
}

TEST_F(RibbonPopup, FindingTheRootFailsWhenAnOwnerIsGone)
{
    // This page is never created as a window: the host flag and the owner's handle are enough for
    // FindRootPage to search by.
    CExtRibbonPage lost;
    lost.m_dwHostFlags = CExtRibbonPage::hostPopup;
    lost.m_hWndOwnerPage = NULL;
    EXPECT_EQ(nullptr, lost.FindRootPage());
    lost.m_hWndOwnerPage = m_other.m_hWnd;  // a window, but no page
    EXPECT_EQ(nullptr, lost.FindRootPage());
    lost.m_hWndOwnerPage = m_ownerPage.m_hWnd;
    EXPECT_EQ(&m_ownerPage, lost.FindRootPage());
}

TEST_F(RibbonPopup, AWheelTurnOverAnotherWindowClosesIt)
{
    Open();
    MoveTo(OtherPoint());
    Wheel(OtherPoint(), -WHEEL_DELTA);
    PumpFor(50);
    EXPECT_FALSE(PopupOpen());
}

// The counterpart of the test before: the same wheel turn, but with the pointer at the centre of
// the popup's page.
TEST_F(RibbonPopup, AWheelTurnOverItsOwnPageLeavesItOpen)
{
    Open();
    CRect rcPage;
    m_pPopup->m_wndPage.GetWindowRect(&rcPage);
    const CPoint pt = rcPage.CenterPoint();
    MoveTo(pt);
    Wheel(pt, -WHEEL_DELTA);
    PumpFor(50);
    EXPECT_TRUE(PopupOpen());
}

TEST_F(RibbonPopup, AClickOnAnotherWindowClosesIt)
{
    Open();
    Click(OtherPoint());
    PumpFor(50);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(RibbonPopup, EscapeClosesIt)
{
    Open();
    KeyPress(VK_ESCAPE);
    PumpFor(50);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(RibbonPopup, AGalleryNodeInAMenuOfAPageOpensAGalleryPopupAsItsSubMenu)
{
    CExtCustomizeCmdTreeNode root;
    root.InsertNode(NULL, new CExtCustomizeCmdTreeNode(701, 701, NULL, 0, NULL, L"Plain"));
    CExtRibbonNodeGallery* pGalleryNode = new CExtRibbonNodeGallery(702, NULL, 0, NULL, L"Styles");
    pGalleryNode->m_sizePopup = CSize(250, 120);
    root.InsertNode(NULL, pGalleryNode);
    struct Case { HWND hWndReceiver; bool bGallery; };
    // One tree is loaded for two receivers: with the ribbon page the gallery node becomes a
    // submenu, with the plain window it stays an ordinary item.
    const Case cases[] = {{m_ownerPage.m_hWnd, true}, {m_other.m_hWnd, false}};
    for (const Case& c : cases) {
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        ASSERT_TRUE(pMenu->CreatePopupMenu(c.hWndReceiver));
        ASSERT_TRUE(pMenu->LoadFromCmdTreeNode(c.hWndReceiver, &root));
        ASSERT_EQ(2, pMenu->GetItemCount());
        EXPECT_FALSE(pMenu->GetItemData(0).IsPopup());
        const CExtPopupMenuWnd::MENUITEMDATA& item = pMenu->GetItemData(1);
        EXPECT_EQ(c.bGallery, item.IsPopup());
        auto* pPopup = DYNAMIC_DOWNCAST(CExtRibbonGalleryPopupMenuWnd, item.m_pWndChild);
        EXPECT_EQ(c.bGallery, pPopup != nullptr);
        if (pPopup != nullptr) {
            EXPECT_EQ(m_ownerPage.m_hWnd, pPopup->m_hWndOwnerWnd);
            EXPECT_EQ(nullptr, pPopup->m_pOwnerButton);
            EXPECT_EQ(pMenu, pPopup->m_pWndParentMenu);
            RECT rcMargins = {0, 0, 0, 0};
            g_PaintManagerHolder->GetMenuMargins(rcMargins, pPopup);
            // The node's width is that of the items alone. With a 17 pixel scroll bar and margins
            // of 2 on either side, 250 becomes 250 + 17 + 4 = 271.
            EXPECT_EQ(250 + ::GetSystemMetrics(SM_CXVSCROLL) + rcMargins.left + rcMargins.right,
                      pPopup->m_sizeChildControl.cx);
        }
        // The menu was never tracked, so the test deletes it itself, after the last look at its
        // items. The tree is declared outside the loop and outlives both menus.
        delete pMenu;
    }
}

}  // namespace
