// The ribbon bar: building from a root node (none, the same root again, a
// node that is no ribbon node, a tree without a file node), the file
// button at index 0 with id 1 after every rebuild, the node lookups, the
// right button never opening the bars menu, the file button and the quick
// access toolbar placed above and below the ribbon with the three
// alignments, and the file menu's foot buttons.
#include <gtest/gtest.h>

#include "ExtPaintManagerHolder.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"
#include "RibbonTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "controls/WindowTestSupport.h"

#include <stdexcept>
#include <vector>

using namespace ribbonharness;

namespace {

// Gives each test a fresh frame whose ribbon bar is already built from the harness tree. The tests
// read the bar through Bar() and the installed nodes through the frame's m_tree.
class RibbonBar : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CRibbonTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp failed to create the window, so both the pointer and the
        // window handle are checked first.
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        controlstest::PumpPending();
    }
    CRibbonTestBar& Bar() { return m_pFrame->m_wndRibbon; }

    // The buttons of the bar in order.
    std::vector<CExtBarButton*> Buttons()
    {
        // A snapshot of pointers in bar order. Comparing two snapshots compares button identity,
        // which is how the same-root case shows that nothing was rebuilt.
        std::vector<CExtBarButton*> buttons;
        for (int i = 0; i < Bar().GetButtonsCount(); i++)
            buttons.push_back(Bar().GetButton(i));
        return buttons;
    }

    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    void ExpectFileButtonFirst()
    {
        ASSERT_GT(Bar().GetButtonsCount(), 0);
        CExtBarButton* pFirst = Bar().GetButton(0);
        EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonFile)));
        EXPECT_EQ(1u, pFirst->GetCmdID(false));
        EXPECT_EQ(pFirst, Bar().GetFileButton());
    }

    // Constructed before SetUp creates the frame and destroyed after TearDown, so the test paint
    // manager is in place for the whole life of the window.
    RibbonTestPaintManagerScope m_pm;
    CRibbonTestFrame* m_pFrame = NULL;
};

TEST_F(RibbonBar, TheHarnessTreeGivesTheFileButtonFirstTheNodesAndTheSelectedTab)
{
    ExpectFileButtonFirst();
    EXPECT_EQ(m_pFrame->m_tree.pRoot.get(), Bar().m_pRootNode);
    EXPECT_EQ(m_pFrame->m_tree.pFile, Bar().GetFileNode());
    EXPECT_EQ(m_pFrame->m_tree.pTabs, Bar().GetTabPageCollectionNode());
    EXPECT_TRUE(Bar().HasTabPageCollection());
    EXPECT_EQ(0, Bar().GetSelectedTabIndex());
    // The selection is changed on the node and read back from the bar, which shows that the bar
    // follows its node.
    m_pFrame->m_tree.pTabs->SetSelectedPageIndex(2);
    EXPECT_EQ(2, Bar().GetSelectedTabIndex());
    // Three tabs, eight groups on "Home", three quick access buttons and
    // the overflow button last.
    EXPECT_EQ(3, (int)Bar().m_arrTabButtons.GetSize());
    // An ASSERT, because index 3 is read next: three quick access buttons take 0 to 2 and the
    // overflow button comes last.
    ASSERT_EQ(4, (int)Bar().m_arrQatbButtons.GetSize());
    EXPECT_TRUE(Bar().m_arrQatbButtons[3]->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonQuickAccessContentExpand)));
    EXPECT_EQ(Bar().m_arrQatbButtons[3], Bar().GetQatbExpandButton());
    // The bar's own site has its "Default" command set.
    EXPECT_EQ(1, Bar().GetCommandSetCount());
    // Page popups of a minimized ribbon: on at first; the setter answers
    // the previous value.
    EXPECT_TRUE(Bar().IsPagePopupOnMinimized());
    // The answers trace the stored value: true is replaced by false, false by false, then false by
    // true, so the calls return true, false, false and the flag ends on.
    EXPECT_TRUE(Bar().SetPagePopupOnMinimized(false));
    EXPECT_FALSE(Bar().SetPagePopupOnMinimized(false));
    EXPECT_FALSE(Bar().SetPagePopupOnMinimized(true));
    EXPECT_TRUE(Bar().IsPagePopupOnMinimized());
    // Tab selection goes ahead only with tabs.
    bool bAnimate = true;
    EXPECT_TRUE(Bar().OnTabPageSelecting(0, 1, bAnimate));
}

TEST_F(RibbonBar, BuildingFromANodeByCase)
{
    // bResult and bButtons are separate because success doesn't imply buttons. No node returns
    // true and a node of the wrong kind returns false, yet both leave the bar empty.
    enum Kind { kNull, kSameRoot, kNotRibbon, kNoFileNode, kOtherTree };
    struct Case {
        const char* strName;
        Kind kind;
        bool bResult;
        bool bButtons;
    };
    const Case cases[] = {
        {"no node", kNull, true, false},
        {"the installed root again", kSameRoot, true, true},
        {"a node that is no ribbon node", kNotRibbon, false, false},
        {"a tree without a file node", kNoFileNode, true, true},
        {"another harness tree", kOtherTree, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        // Each case starts from the harness tree.
        ASSERT_TRUE(Bar().SetButtonsFromNode(m_pFrame->m_tree.pRoot.get()));
        // Taken after the reset above, so it holds the buttons that the same-root case must find
        // unchanged.
        const std::vector<CExtBarButton*> before = Buttons();
        const int nGroupsBefore = (int)Bar().m_arrGroupButtons.GetSize();
        // Built for every case, used or not, and destroyed at the end of the iteration. A bar
        // built from it must therefore be given another root before that.
        RibbonTestTree other = BuildRibbonTestTree();
        CExtCustomizeCmdTreeNode plain(1234, 1234);
        CExtCustomizeCmdTreeNode* pNode = NULL;
        switch (c.kind) {
        case kNull:
            break;
        case kSameRoot:
            pNode = m_pFrame->m_tree.pRoot.get();
            break;
        case kNotRibbon:
            pNode = &plain;
            break;
        case kNoFileNode:
            // Takes the file node out of the second tree only. The pointer is then cleared so that
            // the tree record no longer refers to the removed node.
            other.pFile->RemoveSelf((CExtCustomizeSite*)NULL, true);
            other.pFile = NULL;
            pNode = other.pRoot.get();
            break;
        case kOtherTree:
            pNode = other.pRoot.get();
            break;
        }
        EXPECT_EQ(c.bResult, Bar().SetButtonsFromNode(pNode));
        // An emptied bar must have dropped everything derived from the old tree: buttons, root,
        // file button, command sets, categories, and the group and quick access lists.
        if (!c.bButtons) {
            EXPECT_EQ(0, Bar().GetButtonsCount());
            EXPECT_EQ(nullptr, Bar().m_pRootNode);
            EXPECT_EQ(nullptr, Bar().GetFileButton());
            EXPECT_EQ(0, Bar().GetCommandSetCount());
            EXPECT_EQ(0, Bar().GetCategoryCount());
            EXPECT_EQ(0, (int)Bar().m_arrGroupButtons.GetSize());
            EXPECT_EQ(0, (int)Bar().m_arrQatbButtons.GetSize());
            // Skipping the restore below is fine here: the bar has no root left that could outlive
            // its tree, and the next case installs the harness tree again.
            continue;
        }
        ExpectFileButtonFirst();
        EXPECT_EQ(pNode, Bar().m_pRootNode);
        // Installing the current root again must be a no-op, so button identity, the group count
        // and the single command set are compared with the state before the call.
        if (c.kind == kSameRoot) {
            // Nothing cleared: the same buttons and lists.
            EXPECT_EQ(before, Buttons());
            EXPECT_EQ(nGroupsBefore, (int)Bar().m_arrGroupButtons.GetSize());
            EXPECT_EQ(1, Bar().GetCommandSetCount());
        }
        if (c.kind == kNoFileNode) {
            EXPECT_EQ(nullptr, Bar().GetFileNode());
        }
        // Back to the harness tree before the other tree goes.
        ASSERT_TRUE(Bar().SetButtonsFromNode(m_pFrame->m_tree.pRoot.get()));
    }
}

// A bar that counts its context-menu offers.
class CContextMenuBar : public CRibbonTestBar {
public:
    std::vector<CExtBarButton*> m_buttonOffers;
    int m_nBarOffers = 0;
    // Notes the offer and then returns the base answer unchanged, so the bar still decides for
    // itself whether to go on to OnBarContextMenu.
    bool OnButtonContextMenu(CExtBarButton* pButton, UINT nFlags, CPoint point) override
    {
        m_buttonOffers.push_back(pButton);
        return CRibbonTestBar::OnButtonContextMenu(pButton, nFlags, point);
    }
    bool OnBarContextMenu(UINT nFlags, CPoint point) override
    {
        m_nBarOffers++;
        return CRibbonTestBar::OnBarContextMenu(nFlags, point);
    }
};

// Sends right-button messages straight to the window, with no real pointer, and counts who is
// offered the context menu.
TEST(RibbonBarInput, ARightClickOffersTheButtonThenTheBarAndNeverShowsTheBarsMenu)
{
    RibbonTestPaintManagerScope pm;
    CContextMenuBar bar;
    // The qualified call creates a bare popup window without a frame. It is visible and 600 x 160,
    // which the client points below rely on.
    ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP | WS_VISIBLE, 0, 0, 600, 160, NULL, NULL));
    RibbonTestTree tree = BuildRibbonTestTree();
    ASSERT_TRUE(bar.SetButtonsFromNode(tree.pRoot.get()));
    CExtBarButton* pFile = bar.GetFileButton();
    ASSERT_NE(nullptr, pFile);
    // Placed by hand so that the hit is known: (10, 10) lies within 5 to 45 across and 2 to 22
    // down, while (590, 150) is near the far corner of the window.
    pFile->SetRect(CRect(5, 2, 45, 22));
    struct Case {
        const char* strName;
        CPoint point;
        bool bOnButton;
    };
    const Case cases[] = {{"on the file button", CPoint(10, 10), true}, {"on no button", CPoint(590, 150), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        bar.m_buttonOffers.clear();
        bar.m_nBarOffers = 0;
        const LPARAM lParam = MAKELPARAM(c.point.x, c.point.y);
        // The message order of a right double click: press, release, double-click press, release.
        // Only one offer is expected from all four, so the second press and its release must not
        // add another.
        bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lParam);
        bar.SendMessage(WM_RBUTTONUP, 0, lParam);
        bar.SendMessage(WM_RBUTTONDBLCLK, MK_RBUTTON, lParam);
        bar.SendMessage(WM_RBUTTONUP, 0, lParam);
        // Gives a menu opened through a posted message time to appear before the check that none
        // is tracked.
        controlstest::PumpFor(50);
        EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
        if (c.bOnButton) {
            ASSERT_EQ(1u, bar.m_buttonOffers.size());
            EXPECT_EQ(pFile, bar.m_buttonOffers[0]);
        } else {
            EXPECT_TRUE(bar.m_buttonOffers.empty());
        }
        // Refused by the button (or with none), the bar is offered it.
        EXPECT_EQ(1, bar.m_nBarOffers);
    }
    // Should a case have failed and left a menu open, it is closed before the bar's window goes.
    CExtPopupMenuWnd::CloseTrackedMenus();
    bar.DestroyWindow();
}

// Calls PlaceFileAndQatbButtons directly and compares the rectangles with positions worked out
// from the same metrics, first above the ribbon and then below it with alignments 0, 1 and 2.
TEST(RibbonBarLayout, TheFileButtonAndQuickAccessToolbarAboveAndBelowByAlignment)
{
    RibbonTestPaintManagerScope pm;
    CExtRibbonBar bar;
    ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 600, 160, NULL, NULL));
    RibbonTestTree tree = BuildRibbonTestTree();
    ASSERT_TRUE(bar.SetButtonsFromNode(tree.pRoot.get()));
    ASSERT_EQ(4, (int)bar.m_arrQatbButtons.GetSize());
    // Hide the middle button ("Undo"): it takes no room and keeps its place.
    CExtBarButton* pHidden = bar.m_arrQatbButtons[1];
    pHidden->ModifyStyle(CExtBarButton::styleHidden, 0);
    // An arbitrary rectangle that serves as a marker. Any attempt to place the hidden button would
    // change it, and each case checks that it hasn't.
    pHidden->SetRectImpl(CRect(1, 2, 3, 4));
    CClientDC dc(&bar);
    const int q = RibbonTestMetrics::kIconOnlySide;
    // Width of the overflow button, which is narrower than the q-wide icon buttons and 22 high.
    const int e = 13;
    struct Case {
        const char* strName;
        bool bAbove;
        int nAlignment;
        // Left edges of Save, Redo and the overflow button.
        int xSave, xRedo, xExpand;
        int nBandLeftAfter;
    };
    // The file button is 16 + text wide at left 5; the band starts 5 right
    // of it. Below: the band is 600 wide, 596 with a nonzero alignment.
    CExtRibbonButtonFile* pFile = bar.GetFileButton();
    ASSERT_NE(nullptr, pFile);
    // Measured instead of written down, as the width depends on the text in the current font.
    const int nFileWidth = pFile->CalculateLayout(dc, CSize(10, 10), true).cx;
    // Left edge of what remains after the file button. A file button 40 wide would give 5 + 40 + 5
    // = 50.
    const int b = 5 + nFileWidth + 5;
    // The hidden button adds nothing, so the row is Save, Redo and the overflow button.
    const int sum = 2 * q + e;
    // Above, the buttons start at b and push the band's left edge 2 past their end. Below, they
    // leave the band at b. Alignment 1 ends the row at 598, so the 13 wide overflow button starts
    // at 585 with Redo and Save to its left: the order on screen stays the same. Alignment 2
    // starts the row at 2.
    const Case cases[] = {
        {"above", true, 0, b, b + q, b + 2 * q, b + sum + 2},
        {"below, centred", false, 0, (600 - sum) / 2, (600 - sum) / 2 + q, (600 - sum) / 2 + 2 * q, b},
        {"below, packed right in reverse", false, 1, 598 - sum, 598 - sum + q, 598 - e, b},
        {"below, from the left", false, 2, 2, 2 + q, 2 + 2 * q, b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        bar.SetQatbAboveRibbon(c.bAbove, false);
        pm.Manager().m_nQuickAccessBelowAlignment = c.nAlignment;
        // Rebuilt for each case, because the call moves the band's left edge to the space still
        // free.
        CRect rcBand(0, 0, 600, 24);
        bar.PlaceFileAndQatbButtons(dc, rcBand);
        const int nFileHeight = pFile->GetSize().cy;
        const int yFile = (24 - nFileHeight) / 2;
        EXPECT_EQ(CRect(5, yFile, 5 + nFileWidth, yFile + nFileHeight), pFile->GetRect());
        EXPECT_EQ(c.nBandLeftAfter, rcBand.left);
        // Below the ribbon the row lies in the bottom 24 pixels of the 160 high window, from 136
        // to 160, and is centred in that strip as it is in the top band.
        const int yTop = c.bAbove ? (24 - q) / 2 : 160 - 24 + (24 - q) / 2;
        EXPECT_EQ(CRect(c.xSave, yTop, c.xSave + q, yTop + q), bar.m_arrQatbButtons[0]->GetRect());
        EXPECT_EQ(CRect(c.xRedo, yTop, c.xRedo + q, yTop + q), bar.m_arrQatbButtons[2]->GetRect());
        // The overflow button has its own height: (24 - 22) / 2 puts it 1 pixel down, at y 1 above
        // or y 137 below.
        const int yExpand = c.bAbove ? (24 - 22) / 2 : 160 - 24 + (24 - 22) / 2;
        EXPECT_EQ(CRect(c.xExpand, yExpand, c.xExpand + e, yExpand + 22), bar.m_arrQatbButtons[3]->GetRect());
        EXPECT_EQ(CRect(1, 2, 3, 4), pHidden->GetRect());
        if (c.bAbove)
            EXPECT_TRUE(bar.m_rcCaptionQatb.IsRectEmpty());
        else
            EXPECT_EQ(CRect(0, 136, 600, 160), bar.m_rcCaptionQatb);
    }
    bar.DestroyWindow();
}

// Each foot button is queried twice: once with an empty icon and text, which the bar must fill in,
// and once with both given.
TEST(RibbonBarFileMenu, TheFootButtonsAreOptionsAndExitMeasuredWithRoomAround)
{
    RibbonTestPaintManagerScope pm;
    CExtRibbonBar bar;
    ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 600, 160, NULL, NULL));
    struct Case {
        DWORD dwButton;
        LPCTSTR strText;
    };
    const Case cases[] = {{CExtRibbonPage::fileMenuOptions, _T("Options")}, {CExtRibbonPage::fileMenuExit, _T("Exit")}};
    CClientDC dc(&bar);
    // The expected width is measured with this DC, so it needs the font the bar uses for its own
    // measuring. The old font is selected back before the DC goes.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), bar.GetBarFont(false, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwButton);
        CExtPopupMenuWnd::RibbonFileMenuButtonQueryData query;
        query.m_dwButton = c.dwButton;
        CExtCmdIcon icon;
        CString strText;
        // m_dwButton says which button is meant. The answer comes back through the icon, the text,
        // and the flags and width of the query.
        bar.OnFileMenuButtonQuery(&query, icon, strText);
        EXPECT_EQ(CString(c.strText), strText);
        EXPECT_NE(0, query.m_nFlags & CExtPopupMenuWnd::RibbonFileMenuButtonQueryData::flagHandled);
        CRect rcText(0, 0, 0, 0);
        ::DrawText(dc.GetSafeHdc(), c.strText, -1, &rcText, DT_SINGLELINE | DT_CALCRECT);
        // The 16 x 16 image from the bitmap of the button's id, its magenta
        // background transparent; image, text, 10 pixels of room and 5
        // between image and text.
        ASSERT_FALSE(icon.IsEmpty());
        EXPECT_EQ(CSize(16, 16), icon.GetSize());
        // Two sample pixels: the corner belongs to the background and must have alpha 0, while (4,
        // 7) lies on the drawing and must be opaque.
        BYTE nAlpha = 0;
        icon.m_bmpNormal.GetPixelColor(0, 0, &nAlpha);
        EXPECT_EQ(0, nAlpha);
        icon.m_bmpNormal.GetPixelColor(4, 7, &nAlpha);
        EXPECT_EQ(255, nAlpha);
        // A text 40 pixels wide, for example, gives 16 + 40 + 10 + 5 = 71.
        EXPECT_EQ(16 + rcText.Width() + 10 + 5, query.m_nWidth);
        // An image or a text given already is kept.
        CExtPopupMenuWnd::RibbonFileMenuButtonQueryData again;
        again.m_dwButton = c.dwButton;
        CExtCmdIcon given;
        // 20 x 20 differs from the bar's own 16 x 16 image, so a replaced icon would show in its
        // size.
        given.m_bmpNormal.CreateFilled(RGB(1, 2, 3), CSize(20, 20));
        CString strGiven = _T("Mine");
        bar.OnFileMenuButtonQuery(&again, given, strGiven);
        EXPECT_EQ(CSize(20, 20), given.GetSize());
        EXPECT_EQ(CString(_T("Mine")), strGiven);
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    bar.DestroyWindow();
}

} // namespace

namespace {

// A page that gives every button the same margins and notes the bar's
// command pass-through while a button's command is delivered.
class CNotingPage : public CExtRibbonPage {
public:
    // Four different values, so margins with two sides swapped would not compare equal.
    CRect m_rcMargins = CRect(7, 1, 9, 3);
    std::vector<bool> m_passThrough;
    CRect GetButtonMargins(CExtBarButton* pButton) override
    {
        (void)pButton;
        return m_rcMargins;
    }
    bool OnDeliverButtonCmd(CExtBarButton* pButton) override
    {
        // Read before the base class runs, while the delivery is still under way. The test
        // compares it with the state after the delivery.
        m_passThrough.push_back(IsFrameCommandPassThrough());
        return CExtRibbonPage::OnDeliverButtonCmd(pButton);
    }
};

// Compares buttons that have a page with buttons that have none. The latter must fall back to zero
// margins and a zero separator alpha.
TEST(RibbonBarButtons, MarginsSeparatorAlphaAndCommandPassThroughComeFromThePage)
{
    RibbonTestPaintManagerScope pm;
    CNotingPage page;
    ASSERT_TRUE(page.CWnd::CreateEx(0, NULL, L"page", WS_POPUP, 0, 0, 300, 120, NULL, NULL));
    CExtRibbonButton button(&page, 100);
    EXPECT_EQ(CRect(7, 1, 9, 3), button.GetRibbonMargins());
    CExtRibbonButton loose(NULL, 100);
    EXPECT_EQ(CRect(0, 0, 0, 0), loose.GetRibbonMargins());

    CExtRibbonButtonTabPage tab(&page, 41000);
    // Both ends of the byte range and a value between them, to show that the page's alpha comes
    // through unscaled.
    for (BYTE nAlpha : {0, 85, 255}) {
        page.m_nTabSeparatorAlpha = nAlpha;
        EXPECT_EQ((int)nAlpha, tab.GetTabSeparatorAlpha());
    }
    CExtRibbonButtonTabPage looseTab(NULL, 41000);
    EXPECT_EQ(0, looseTab.GetTabSeparatorAlpha());

    // The page gets a tab button of its own for the delivery. The tab declared above was only
    // constructed with the page and was never inserted into it.
    ASSERT_TRUE(page.InsertButtonObject(0, new CExtRibbonButtonTabPage(&page, 41000), false));
    page.GetButton(0)->OnDeliverCmd();
    ASSERT_EQ(1u, page.m_passThrough.size());
    EXPECT_TRUE(page.m_passThrough[0]);
    // Pass-through is on only during the delivery: true when the page noted it, false again once
    // OnDeliverCmd has returned.
    EXPECT_FALSE(page.IsFrameCommandPassThrough());
    page.DestroyWindow();
}

} // namespace

namespace {

// A bar whose context-menu offer throws.
class CThrowingBar : public CExtRibbonBar {
public:
    int m_nOffers = 0;
    bool OnBarContextMenu(UINT nFlags, CPoint point) override
    {
        (void)nFlags;
        (void)point;
        // Counted before the throw, so an offer that fails is still seen by the test.
        m_nOffers++;
        throw std::runtime_error("context menu failed");
    }
};

// No node is installed, so the bar has no buttons and each right click goes to the bar's own
// offer, which throws.
TEST(RibbonBarInput, AThrowingContextMenuOfferDoesNotCrossTheWindowProcedure)
{
    RibbonTestPaintManagerScope pm;
    CThrowingBar bar;
    ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP | WS_VISIBLE, 0, 0, 600, 160, NULL, NULL));
    // Repeated to show that the bar recovers: a state left behind by the first exception could
    // swallow later clicks, and the count would stay below 3.
    for (int i = 0; i < 3; i++) {
        bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(590, 150));
        bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(590, 150));
    }
    EXPECT_EQ(3, bar.m_nOffers);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    // The window must survive the exceptions as well, with no menu tracked.
    EXPECT_TRUE(::IsWindow(bar.GetSafeHwnd()));
    bar.DestroyWindow();
}

} // namespace
