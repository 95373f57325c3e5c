// Test runs alone: takes the mouse capture.
// What the windows and controls use of the popup menus and of the docking
// layer now: a menu found through the window chain, its item list, tracking
// that shows nothing, the site's top menu and hover test, the shared tip
// window, and the capture mix-in.
#include <gtest/gtest.h>

#include "ExtMouseCaptureSink.h"
#include "ExtPopupMenuTipWnd.h"
#include "RecordingPopupMenu.h"

using namespace menutest;

namespace {

// A plain window of the test: popup, overlapped or child.
HWND MakeWindow(DWORD dwStyle, HWND hParent = NULL, DWORD dwExStyle = 0)
{
    // The system class Static needs no registration, so a window can be made at once. hParent
    // becomes the parent of a WS_CHILD window but the owner of a WS_POPUP one, and the walk tests
    // rest on that difference.
    return ::CreateWindowExW(dwExStyle, L"Static", L"", dwStyle, 10, 10, 100, 80, hParent, NULL,
                             ::GetModuleHandleW(NULL), NULL);
}

// The recorder and the menu site are shared by all tests, so the fixture clears the record on both
// sides of each test and closes whatever menu is still tracked.
class PopupMenuStandIns : public testing::Test {
protected:
    void SetUp() override { Recorded().Clear(); }
    void TearDown() override
    {
        // This comes first, while the windows the menus refer to still exist and before the record
        // is cleared. A test that stops early at an ASSERT may leave a menu attached to the site.
        CExtPopupMenuWnd::CloseTrackedMenus();
        // Parents are listed before their children, and destroying a parent destroys its children
        // too. Later handles in the list may therefore be dead already, hence the IsWindow check.
        for (HWND h : m_windows)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        Recorded().Clear();
    }
    // Windows made here belong to the fixture, so a test need not destroy them, even when it stops
    // halfway.
    HWND Window(DWORD dwStyle, HWND hParent = NULL)
    {
        HWND h = MakeWindow(dwStyle, hParent);
        m_windows.push_back(h);
        return h;
    }
    std::vector<HWND> m_windows;
};

TEST_F(PopupMenuStandIns, RequestWalksFromChildToParentAndFirstAnswerWins)
{
    HWND hTop = Window(WS_POPUP);
    HWND hMid = Window(WS_CHILD, hTop);
    HWND hLeaf = Window(WS_CHILD, hMid);
    // Only the top window answers. The leaf and the middle window are plain Static windows without
    // an answer, so the request has to climb two levels to get here.
    ScopedMenuSupplier supplier(hTop);
    CWnd source;
    CExtPopupMenuWnd* pMenu =
        CExtPopupMenuWnd::InstantiatePopupMenu(hLeaf, RUNTIME_CLASS(CExtPopupMenuWnd), &source, 0);
    ASSERT_NE(pMenu, nullptr);
    // The dynamic type tells who made the menu: a recording menu comes from the supplier, a plain
    // one from the runtime class passed in.
    EXPECT_NE(dynamic_cast<CRecordingPopupMenu*>(pMenu), nullptr);
    EXPECT_EQ(Recorded().nRequests, 1);
    EXPECT_EQ(Recorded().pLastQuerySrc, &source);
    // The caller owns an instantiated menu that is not being tracked, and must delete it.
    delete pMenu;
    EXPECT_EQ(Recorded().nMenusAlive, 0);
}

TEST_F(PopupMenuStandIns, WalkStopsAtAnOwnedWindowThatIsNoFrame)
{
    HWND hOwner = Window(WS_POPUP);
    // With WS_POPUP the second handle is an owner, not a parent. GetParent would return it all the
    // same, so a walk built on GetParent alone would wrongly reach the supplier.
    HWND hOwned = Window(WS_POPUP, hOwner);
    ScopedMenuSupplier supplier(hOwner);
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hOwned, RUNTIME_CLASS(CExtPopupMenuWnd));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(dynamic_cast<CRecordingPopupMenu*>(pMenu), nullptr);
    // Comparing the runtime class checks the exact class, which a dynamic_cast to the base could
    // not do.
    EXPECT_EQ(pMenu->GetRuntimeClass(), RUNTIME_CLASS(CExtPopupMenuWnd));
    EXPECT_EQ(Recorded().nRequests, 0);
    delete pMenu;
}

TEST_F(PopupMenuStandIns, AFrameAsksItsParentFrame)
{
    // Frames are made with new because CFrameWnd deletes itself once its window is destroyed; a
    // frame on the stack would be deleted wrongly.
    CFrameWnd* pOuter = new CFrameWnd;
    ASSERT_TRUE(pOuter->Create(NULL, L"outer", WS_POPUP, CRect(0, 0, 200, 100)));
    CFrameWnd* pInner = new CFrameWnd;
    ASSERT_TRUE(pInner->Create(NULL, L"inner", WS_POPUP, CRect(0, 0, 100, 50), pOuter));
    // The inner frame is a popup owned by the outer one, the same relation that stops the walk for
    // plain windows. Here it must go on, because both are frames.
    ASSERT_EQ(pInner->GetParentFrame(), pOuter);
    {
        // The block ends the supplier while the outer window still exists.
        ScopedMenuSupplier supplier(pOuter->m_hWnd);
        CExtPopupMenuWnd* pMenu =
            CExtPopupMenuWnd::InstantiatePopupMenu(pInner->m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        EXPECT_NE(dynamic_cast<CRecordingPopupMenu*>(pMenu), nullptr);
        delete pMenu;
    }
    // Inner goes first: destroying the outer window would also destroy the window it owns, and
    // pInner would then point to a deleted object.
    pInner->DestroyWindow();
    pOuter->DestroyWindow();
}

TEST_F(PopupMenuStandIns, WithoutWindowOrAnswerTheClassIsCreated)
{
    // Without a window there is nobody to ask, so the runtime class alone decides.
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(NULL, RUNTIME_CLASS(CExtPopupMenuWnd));
    ASSERT_NE(pMenu, nullptr);
    delete pMenu;
    // A class that is no popup menu, or cannot be created, gives none.
    EXPECT_EQ(CExtPopupMenuWnd::InstantiatePopupMenu(NULL, RUNTIME_CLASS(CWnd)), nullptr);
    EXPECT_EQ(CExtPopupMenuWnd::InstantiatePopupMenu(NULL, RUNTIME_CLASS(CExtPopupBaseWnd)), nullptr);
}

TEST_F(PopupMenuStandIns, ItemsKeepIdsTextsAndSubMenus)
{
    CExtPopupMenuWnd menu;
    HWND hOwner = Window(WS_POPUP);
    ASSERT_TRUE(menu.CreatePopupMenu(hOwner));
    EXPECT_EQ(menu.GetCommandTargetHwnd(), hOwner);
    // Position -1 appends. The calls up to the insert at 0 give 0x100, 0, 0x101; that insert puts
    // 0x102 in front, and the sub-menu goes last, so the final order is 0x102, 0x100, 0, 0x101,
    // sub-menu.
    EXPECT_TRUE(menu.InsertItemExWithIconHandle(0x100, -1, L"Scroll Here", NULL, NULL));
    EXPECT_TRUE(menu.InsertItemWithIconHandle(0));
    // A tab in the text splits it: the part before becomes the item text, the part after the
    // accelerator text.
    EXPECT_TRUE(menu.InsertItemWithIconHandle(0x101, -1, L"Top\tHome"));
    EXPECT_TRUE(menu.InsertItemExWithIconHandle(0x102, 0, L"First", L"Ctrl+F", NULL, false, 3));
    // Four items exist at this point, so position 9 is refused and nothing is added; the count of
    // 5 below includes only the sub-menu on top of those four.
    EXPECT_FALSE(menu.InsertItemWithIconHandle(0x103, 9, L"Past the end"));
    // The sub-menu lives on the heap because the parent menu takes it over in InsertPopup and
    // deletes it later. It must not be deleted here.
    CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
    pSub->InsertItemWithIconHandle(0x200, -1, L"Inner");
    EXPECT_TRUE(menu.InsertPopup(pSub, -1, L"More"));
    menu.SetLeftAreaWidth(24);

    ASSERT_EQ(menu.ItemGetCount(), 5);
    EXPECT_EQ(menu.GetItemCommandId(0), 0x102u);
    EXPECT_EQ(menu.GetItemText(0), L"First");
    EXPECT_EQ(menu.GetItemAccelText(0), L"Ctrl+F");
    EXPECT_EQ(menu.GetItemCheck(0), 3);
    EXPECT_EQ(menu.GetItemCommandId(1), 0x100u);
    EXPECT_EQ(menu.GetItemCommandId(2), 0u);
    EXPECT_EQ(menu.GetItemText(3), L"Top");
    EXPECT_EQ(menu.GetItemAccelText(3), L"Home");
    EXPECT_EQ(menu.GetItemCommandId(4), CExtPopupMenuWnd::idSubMenu);
    EXPECT_EQ(menu.GetItemSubMenu(4), pSub);
    EXPECT_EQ(pSub->m_pWndParentMenu, &menu);
    // The sub-menu was never given a target of its own; it answers with that of its parent menu.
    EXPECT_EQ(pSub->GetCommandTargetHwnd(), hOwner);
    EXPECT_EQ(menu.GetLeftAreaWidth(), 24);
    // Outside the list.
    EXPECT_EQ(menu.GetItemCommandId(5), 0u);
    // Reading outside the list is allowed on both sides and gives an empty value instead of
    // failing.
    EXPECT_EQ(menu.GetItemText(-1), L"");
    EXPECT_EQ(menu.GetItemSubMenu(7), nullptr);
    // A sub-menu is no top-level menu.
    EXPECT_FALSE(pSub->CreatePopupMenu(hOwner));
    // Creating again clears the items (and deletes the sub-menu).
    EXPECT_TRUE(menu.CreatePopupMenu(hOwner));
    EXPECT_EQ(menu.ItemGetCount(), 0);
}

TEST_F(PopupMenuStandIns, IconHandlesPassToTheMenuUnlessKept)
{
    CExtPopupMenuWnd menu;
    // LoadIcon returns a shared system icon that must not be destroyed, so the test works on
    // copies that can be.
    HICON hTaken = ::CopyIcon(::LoadIconW(NULL, IDI_APPLICATION));
    HICON hKept = ::CopyIcon(::LoadIconW(NULL, IDI_APPLICATION));
    ICONINFO info;
    // GetIconInfo serves as the check that an icon handle is still alive. Each successful call
    // creates two bitmaps that the caller has to delete.
    ASSERT_TRUE(::GetIconInfo(hKept, &info));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    EXPECT_TRUE(menu.InsertItemWithIconHandle(5, -1, L"a", hTaken));
    // The last argument keeps the icon with the caller, who must still destroy it. Without it, as
    // in the insert above, the handle is used up by the call.
    EXPECT_TRUE(menu.InsertItemExWithIconHandle(6, -1, L"b", NULL, hKept, true));
    EXPECT_TRUE(::GetIconInfo(hKept, &info));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    EXPECT_TRUE(::DestroyIcon(hKept));
    // The taken one is gone already.
    EXPECT_FALSE(::GetIconInfo(hTaken, &info));
}

// A window that destroys itself when asked for a menu.
LRESULT CALLBACK DieOnMenuRequest(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // The window is gone by the time the sender gets its answer, so the sender must not use the
    // handle again without checking it.
    if (uMsg == CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu) {
        ::DestroyWindow(hWnd);
        return 0;
    }
    return ::DefSubclassProc(hWnd, uMsg, wParam, lParam);
}

TEST_F(PopupMenuStandIns, AWindowThatDiesDuringTheRequestEndsTheWalk)
{
    HWND hTop = Window(WS_POPUP);
    HWND hChild = Window(WS_CHILD, hTop);
    ScopedMenuSupplier supplier(hTop);
    ::SetWindowSubclass(hChild, DieOnMenuRequest, 1, 0);
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hChild, RUNTIME_CLASS(CExtPopupMenuWnd));
    EXPECT_FALSE(::IsWindow(hChild));
    ASSERT_NE(pMenu, nullptr);
    // The supplier on the parent was never asked: a dead window has no parent to go on to, so the
    // walk ends and the plain class is created.
    EXPECT_EQ(Recorded().nRequests, 0);
    EXPECT_EQ(pMenu->GetRuntimeClass(), RUNTIME_CLASS(CExtPopupMenuWnd));
    delete pMenu;
}

TEST_F(PopupMenuStandIns, UpdateFromMenuLoadsTheFirstSubMenu)
{
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    CMenu inner;
    ASSERT_TRUE(inner.CreatePopupMenu());
    inner.AppendMenu(MF_STRING, 0x300, L"&Deep");
    popup.AppendMenu(MF_STRING | MF_CHECKED, 0x10, L"&Open\tCtrl+O");
    // Two separators in a row become one item, so the five entries appended here load as four.
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_SEPARATOR);
    // Detach hands the handle over to the menu it is appended to, which destroys it along with
    // itself. Otherwise the CMenu destructor would destroy it a second time.
    popup.AppendMenu(MF_POPUP, (UINT_PTR)inner.Detach(), L"&Recent");
    popup.AppendMenu(MF_STRING, 0x11, L"E&xit");
    bar.AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(), L"&File");

    HWND hOwner = Window(WS_POPUP);
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.UpdateFromMenu(hOwner, &bar, true, true, true));
    ASSERT_EQ(menu.ItemGetCount(), 4);
    EXPECT_EQ(menu.GetItemCommandId(0), 0x10u);
    // The ampersand stays in the text; only the tab part is cut off.
    EXPECT_EQ(menu.GetItemText(0), L"&Open");
    EXPECT_EQ(menu.GetItemAccelText(0), L"Ctrl+O");
    EXPECT_EQ(menu.GetItemCheck(0), 1);
    EXPECT_EQ(menu.GetItemCommandId(1), 0u);
    EXPECT_EQ(menu.GetItemCommandId(2), CExtPopupMenuWnd::idSubMenu);
    CExtPopupMenuWnd* pSub = menu.GetItemSubMenu(2);
    ASSERT_NE(pSub, nullptr);
    ASSERT_EQ(pSub->ItemGetCount(), 1);
    EXPECT_EQ(pSub->GetItemCommandId(0), 0x300u);
    EXPECT_EQ(pSub->GetCommandTargetHwnd(), hOwner);
    EXPECT_EQ(menu.GetItemText(3), L"E&xit");

    // The bar itself, and a handle that is no menu.
    CExtPopupMenuWnd whole;
    // With false as the third argument the bar's own entries are loaded, here the single File
    // popup, instead of the contents of its first sub-menu.
    EXPECT_TRUE(whole.UpdateFromMenu(hOwner, &bar, false));
    EXPECT_EQ(whole.ItemGetCount(), 1);
    CMenu none;
    EXPECT_FALSE(whole.UpdateFromMenu(hOwner, &none));
    EXPECT_FALSE(whole.UpdateFromMenu(hOwner, NULL));
}

TEST_F(PopupMenuStandIns, TrackingShowsNothingAndAnswersFalse)
{
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(NULL, RUNTIME_CLASS(CExtPopupMenuWnd));
    ASSERT_TRUE(pMenu->CreatePopupMenu(NULL));
    pMenu->InsertItemWithIconHandle(1, -1, L"x");
    // A start value other than 0 shows that the call itself writes the result.
    UINT nCmd = 77;
    EXPECT_FALSE(pMenu->TrackPopupMenu(0x20000500, 10, 10, NULL, NULL, NULL, &nCmd));
    EXPECT_EQ(nCmd, 0u);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(pMenu->GetSafeHwnd(), (HWND)NULL);
    // Tracking answered false, so the menu still belongs to the caller.
    delete pMenu;
}

TEST_F(PopupMenuStandIns, RecordingMenuRecordsTheTrackAndCanStayTracking)
{
    HWND hOwner = Window(WS_POPUP);
    ScopedMenuSupplier supplier(hOwner);
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hOwner, RUNTIME_CLASS(CExtPopupMenuWnd));
    ASSERT_TRUE(pMenu->CreatePopupMenu(hOwner));
    pMenu->InsertItemExWithIconHandle(0x105, -1, L"Scroll Up", NULL, NULL);
    EXPECT_FALSE(pMenu->TrackPopupMenu(0x20000500, 30, 40));
    // The record must outlive the menu, so it is read only after the delete.
    delete pMenu;
    ASSERT_EQ(Recorded().tracks.size(), 1u);
    EXPECT_EQ(Recorded().tracks[0].nFlags, 0x20000500u);
    EXPECT_EQ(Recorded().tracks[0].pt.x, 30);
    EXPECT_EQ(Recorded().tracks[0].pt.y, 40);
    // No receiver was passed to TrackPopupMenu; the recorded one is the window given to
    // CreatePopupMenu.
    EXPECT_EQ(Recorded().tracks[0].hWndCmdRecv, hOwner);
    ASSERT_EQ(Recorded().tracks[0].items.size(), 1u);
    EXPECT_EQ(Recorded().tracks[0].items[0].sText, L"Scroll Up");

    // Staying: the site owns it until the menus are closed.
    Recorded().bStayTracking = true;
    pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hOwner, RUNTIME_CLASS(CExtPopupMenuWnd));
    // True means that the menu stays open and now belongs to the site. It is deleted by
    // CloseTrackedMenus, not here.
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 1, 2));
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().GetTopMenu(), pMenu);
    EXPECT_EQ(Recorded().nMenusAlive, 1);
    CExtPopupMenuWnd::CloseTrackedMenus();
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(Recorded().nMenusAlive, 0);
    CExtPopupMenuWnd::CloseTrackedMenus(); // nothing open: nothing happens
}

TEST_F(PopupMenuStandIns, ANewTopMenuClosesTheOldOne)
{
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    CRecordingPopupMenu* pFirst = new CRecordingPopupMenu;
    CRecordingPopupMenu* pSecond = new CRecordingPopupMenu;
    EXPECT_TRUE(site.Attach(pFirst));
    // Attaching the current top menu again succeeds and must not delete it: both menus are still
    // alive.
    EXPECT_TRUE(site.Attach(pFirst));
    EXPECT_EQ(Recorded().nMenusAlive, 2);
    // The site deletes the menu it held, so the count drops from 2 to 1 and pFirst is no longer
    // valid.
    EXPECT_TRUE(site.Attach(pSecond));
    EXPECT_EQ(Recorded().nMenusAlive, 1);
    EXPECT_EQ(site.GetTopMenu(), pSecond);
    // A top menu deleted by its owner leaves the site.
    delete pSecond;
    EXPECT_EQ(site.GetTopMenu(), nullptr);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

// The hover test, as a table over a frame with a child and a grandchild.
struct HoverCase {
    const char* name;
    int nWnd;    // 0 frame, 1 child, 2 grandchild, 3 other frame
    int nTop;    // the same numbers
    // Hides window 1, whichever window the row tests.
    bool bHideChild;
    // Disables the tested window nWnd itself.
    bool bDisable;
    bool bTracking;
    bool bExpected;
};

TEST_F(PopupMenuStandIns, CanTrackHoverTable)
{
    const HoverCase cases[] = {
        {"child of the active frame", 1, 0, false, false, false, true},
        {"grandchild of the active frame", 2, 0, false, false, false, true},
        {"grandchild with its parent as top", 2, 1, false, false, false, true},
        {"the frame itself", 0, 0, false, false, false, false},
        {"another frame is active", 1, 3, false, false, false, false},
        {"hidden child", 1, 0, true, false, false, false},
        {"disabled window", 2, 0, false, true, false, false},
        {"a menu is tracked", 1, 0, false, false, true, false},
    };
    // Made once: visible top-level windows are slow to come and go.
    HWND hWnds[4];
    hWnds[0] = Window(WS_POPUP | WS_VISIBLE);
    hWnds[1] = Window(WS_CHILD | WS_VISIBLE, hWnds[0]);
    hWnds[2] = Window(WS_CHILD | WS_VISIBLE, hWnds[1]);
    hWnds[3] = Window(WS_POPUP | WS_VISIBLE);
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bHideChild)
            ::ShowWindow(hWnds[1], SW_HIDE);
        if (c.bDisable)
            ::EnableWindow(hWnds[c.nWnd], FALSE);
        // The site owns this menu; the close after the check deletes it.
        if (c.bTracking)
            CExtPopupMenuWnd::GetSite().Attach(new CRecordingPopupMenu);
        EXPECT_EQ(CExtPopupMenuWnd::CanTrackHover(hWnds[c.nWnd], hWnds[c.nTop], true, true, true), c.bExpected);
        // Undoes all three changes whether or not the row made them, since the next row uses the
        // same windows.
        CExtPopupMenuWnd::CloseTrackedMenus();
        ::ShowWindow(hWnds[1], SW_SHOWNA);
        ::EnableWindow(hWnds[c.nWnd], TRUE);
    }
    // Tests switched off by the caller.
    HWND hFrame = hWnds[0];
    // Made without WS_VISIBLE, so it fails the visibility test. Turning off the fourth argument
    // alone lets it pass, and turning off the fifth as well lets it pass while a menu is tracked.
    HWND hChild = Window(WS_CHILD, hFrame);
    EXPECT_FALSE(CExtPopupMenuWnd::CanTrackHover(hChild, hFrame, true, true, true));
    EXPECT_TRUE(CExtPopupMenuWnd::CanTrackHover(hChild, hFrame, true, false, true));
    CExtPopupMenuWnd::GetSite().Attach(new CRecordingPopupMenu);
    EXPECT_TRUE(CExtPopupMenuWnd::CanTrackHover(hChild, hFrame, true, false, false));
    CExtPopupMenuWnd::CloseTrackedMenus();
    // A missing window or top window is refused even with all tests switched off.
    EXPECT_FALSE(CExtPopupMenuWnd::CanTrackHover(NULL, hFrame, false, false, false));
    EXPECT_FALSE(CExtPopupMenuWnd::CanTrackHover(hChild, NULL, false, false, false));
}

TEST_F(PopupMenuStandIns, SharedTipRemembersWhomItShowsFor)
{
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    CExtPopupMenuTipWnd* pTip = site.GetTipWnd();
    ASSERT_NE(pTip, nullptr);
    // The tip is made on the first request and the same object is returned afterwards.
    EXPECT_EQ(site.GetTipWnd(), pTip);
    EXPECT_EQ(pTip->GetTipStyle(), 1);
    EXPECT_EQ(pTip->GetTipShadowSize(), -1);
    // Blanks and tabs are trimmed from both ends of the text.
    pTip->SetText(L"  Label tip \t");
    EXPECT_EQ(pTip->GetText(), L"Label tip");
    pTip->SetText(NULL);
    EXPECT_EQ(pTip->GetText(), L"");
    pTip->SetTipStyle(4);
    pTip->SetTipShadowSize(0);
    EXPECT_EQ(pTip->GetTipShadowSize(), 0);

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    // The rectangle is given with its corners swapped, left 50 and right 10, top 60 and bottom 20.
    // It is stored normalized as 10, 20, 50, 60.
    EXPECT_TRUE(pTip->Show(&owner, CRect(50, 60, 10, 20)));
    EXPECT_TRUE(pTip->IsTipVisible());
    EXPECT_EQ(pTip->GetOwnerHwnd(), owner.m_hWnd);
    EXPECT_EQ(CRect(pTip->GetItemRect()), CRect(10, 20, 50, 60));
    // The tip has its own window now, made for the owner.
    EXPECT_NE(pTip->GetSafeHwnd(), (HWND)NULL);
    pTip->Hide();
    EXPECT_FALSE(pTip->IsTipVisible());
    EXPECT_EQ(pTip->GetOwnerHwnd(), (HWND)NULL);
    EXPECT_TRUE(CRect(pTip->GetItemRect()).IsRectEmpty());
    // Style 0 hides; a style without a shape shows nothing.
    pTip->SetTipStyle(0);
    // Show answers true here although nothing is visible, so its result alone does not tell
    // whether the tip is on screen.
    EXPECT_TRUE(pTip->Show(&owner, CRect(0, 0, 5, 5)));
    EXPECT_FALSE(pTip->IsTipVisible());
    pTip->SetTipStyle(7);
    EXPECT_FALSE(pTip->Show(&owner, CRect(0, 0, 5, 5)));
    EXPECT_FALSE(pTip->IsTipVisible());
    // The CWnd is on the stack, so its window is destroyed before the object goes out of scope.
    owner.DestroyWindow();
    // The menus' reset destroys the shared tip; the next request makes a new one.
    site.Attach(new CRecordingPopupMenu);
    CExtPopupMenuWnd::CloseTrackedMenus();
    // Read from the member, because GetTipWnd would make a new tip at once. pTip is dangling from
    // here on.
    EXPECT_EQ(site.m_pWndToolTip, nullptr);
    EXPECT_NE(site.GetTipWnd(), nullptr);
}

// A sink that watches the captures taken through it.
class CountingSink : public CExtMouseCaptureSink {
public:
    void SetCapture(HWND hWnd) override
    {
        ++m_nCaptures;
        // The qualified call takes the real capture; an unqualified one would call this override
        // again without end.
        CExtMouseCaptureSink::SetCapture(hWnd);
    }
    int m_nCaptures = 0;
};

TEST_F(PopupMenuStandIns, CaptureGoesThroughTheSink)
{
    HWND hWnd = Window(WS_POPUP | WS_VISIBLE);
    CountingSink sink;
    // Calling through the base reference shows that SetCapture is virtual and reaches the
    // override. GetCapture and ReleaseCapture are called on the class and need no sink object.
    CExtMouseCaptureSink& base = sink;
    base.SetCapture(hWnd);
    EXPECT_EQ(sink.m_nCaptures, 1);
    EXPECT_EQ(CExtMouseCaptureSink::GetCapture(), hWnd);
    CExtMouseCaptureSink::ReleaseCapture();
    EXPECT_EQ(CExtMouseCaptureSink::GetCapture(), (HWND)NULL);
}

}  // namespace
