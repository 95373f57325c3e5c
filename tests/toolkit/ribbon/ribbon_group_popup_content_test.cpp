// Test runs alone: it opens collapsed groups' popups and gallery popups with
// the real pointer (only SendInput reaches the popups' hooks).
//
// What a collapsed group's popup shows: the group laid out as in a wide
// ribbon, every button inside the popup (its page has no caption band);
// the in-ribbon gallery of the "Quick Styles" group at its in-ribbon size
// with its three scroll buttons; and the gallery popup opened from there
// with its scroll bar when the gallery's content is taller than the popup;
// a wheel turn over that gallery popup scrolls it and leaves the group's
// popup open.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtRibbonButton.h"
#include "RibbonInputTestSupport.h"
#include "RibbonTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "menus/MenuTestSupport.h"

#include <memory>
#include <string>
#include <vector>

using namespace ribbonharness;
using namespace controlstest;
using namespace popupmenutest;

namespace {

std::string DescribeRect(const CRect& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

// The popup page's top-level group and its visible buttons, nested ones in
// brackets after their parent.
std::string DescribeContentButton(CExtBarButton& button)
{
    std::string s = DescribeRect(button.GetRect());
    std::string strChildren;
    for (int i = 0; i < button.GetChildButtonCount(); i++) {
        CExtBarButton* pChild = button.GetChildButton(i);
        if (pChild == NULL || !pChild->IsVisible() || (pChild->GetStyle() & CExtBarButton::styleHidden) != 0)
            continue;
        strChildren += (strChildren.empty() ? "" : " ") + DescribeContentButton(*pChild);
    }
    return strChildren.empty() ? s : s + " [" + strChildren + "]";
}

CExtBarButton* TopLevelGroupOf(CExtRibbonPage& page)
{
    for (int i = 0; i < page.GetButtonsCount(); i++)
        if (page.GetButton(i)->GetParentButton() == NULL &&
            page.GetButton(i)->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)))
            return page.GetButton(i);
    return NULL;
}

// Every visible button of the page: not empty and inside the page.
void ExpectEveryButtonInside(CExtRibbonPage& page)
{
    CRect rcClient;
    page.GetClientRect(&rcClient);
    for (int i = 0; i < page.GetButtonsCount(); i++) {
        CExtBarButton* pButton = page.GetButton(i);
        if (!pButton->IsVisible() || (pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
            continue;
        const CRect rc = pButton->GetRect();
        SCOPED_TRACE(pButton->GetCmdID(false));
        EXPECT_FALSE(rc.IsRectEmpty()) << DescribeRect(rc);
        CRect rcInside;
        rcInside.IntersectRect(&rc, &rcClient);
        EXPECT_EQ(rc, rcInside) << DescribeRect(rc) << " in " << DescribeRect(rcClient);
    }
}

// The harness at 500 pixels, where every group of "Home" is collapsed (the
// last one cut at the frame's edge), with its galleries filled.
const int kWidth = 500;
class RibbonGroupPopupContent : public testing::Test {
protected:
    void Open(bool bTestMetrics)
    {
        if (bTestMetrics)
            m_pm.reset(new RibbonTestPaintManagerScope);
        else
            g_PaintManagerHolder.InstallPaintManager(new CExtPaintManagerXP);
        m_pFrame = new CCommandHandlingFrame;
        // Sixty rows: far taller than any gallery of the harness.
        m_pFrame->m_wndRibbon.m_fillGallery = [](CExtRibbonGalleryWnd& wndGallery) {
            FillStyleRows(wndGallery, 60);
        };
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(0, 0, 1200, 400)));
        m_pFrame->SetWidth(kWidth);
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        PumpFor(50);
    }
    void TearDown() override
    {
        MoveTo(CPoint(1000, 700));
        CloseEveryMenu();
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        m_pFrame = NULL;
        PumpPending();
        m_pm.reset();
    }
    CRibbonTestBar& Bar() { return m_pFrame->m_wndRibbon; }
    // Clicks the group of "Home" and answers its popup.
    CExtRibbonPopupMenuWnd* ClickGroup(UINT nGroupId)
    {
        CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, FindBarButton(Bar(), nGroupId));
        if (pGroup == NULL || !pGroup->IsCollapsed())
            return NULL;
        QuietMenuOpening quiet;
        CRect rcVisible;
        Bar().GetClientRect(&rcVisible);
        const CRect rcGroup = pGroup->GetRect();
        rcVisible.IntersectRect(&rcVisible, &rcGroup);
        const CPoint pt = ScreenPoint(Bar().m_hWnd, rcVisible.CenterPoint().x, rcVisible.CenterPoint().y);
        MoveTo(pt);
        Click(pt);
        PumpUntil([] { return OpenRibbonPopup() != NULL; });
        PumpFor(30);
        return OpenRibbonPopup();
    }
    void CloseWithEscape()
    {
        KeyPress(VK_ESCAPE);
        PumpUntil([] { return OpenRibbonPopup() == NULL; });
        WaitOutDoubleClick();
    }

    std::unique_ptr<RibbonTestPaintManagerScope> m_pm;
    CCommandHandlingFrame* m_pFrame = NULL;
};

TEST_F(RibbonGroupPopupContent, EachGroupShowsItsButtonsLaidOutInsideThePopup)
{
    Open(true);
    const struct {
        UINT nGroupId;
        std::string strLayout;
    } cases[] = {
        {idGroupClipboard, "3,2,111,68 [5,4,45,70 45,4,85,26 45,26,91,48 45,48,109,70]"},
        {idGroupFont, "3,2,79,68 [5,9,27,31 27,9,49,31 49,9,77,31 5,38,27,60 27,38,49,60 49,38,71,60]"},
        {idGroupStyles, "3,2,111,68 [5,25,109,46]"},
        {idGroupParagraph, "3,2,83,68 [5,10,69,32 5,38,81,60]"},
        {idGroupQuick, "3,2,307,68 [5,5,305,65]"},
        {idGroupShapes, "3,2,51,68 [5,4,49,70]"},
        {idGroupNote, "3,2,56,68 [5,26,54,45]"},
        {idGroupEditing, "3,2,71,68 [5,4,51,26 5,26,69,48 5,48,63,70]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nGroupId);
        CExtRibbonPopupMenuWnd* pPopup = ClickGroup(c.nGroupId);
        ASSERT_NE(nullptr, pPopup);
        CExtRibbonPage& page = pPopup->m_wndPage;
        CExtBarButton* pGroup = TopLevelGroupOf(page);
        ASSERT_NE(nullptr, pGroup);
        EXPECT_EQ(c.strLayout, DescribeContentButton(*pGroup));
        ExpectEveryButtonInside(page);
        CloseWithEscape();
    }
}

TEST_F(RibbonGroupPopupContent, UnderTheXpLookEveryButtonLiesInsideThePopup)
{
    Open(false);
    int nOpened = 0;
    for (UINT nGroupId : {idGroupClipboard, idGroupFont, idGroupStyles, idGroupParagraph, idGroupQuick, idGroupShapes,
                          idGroupNote, idGroupEditing}) {
        SCOPED_TRACE(nGroupId);
        CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, FindBarButton(Bar(), nGroupId));
        ASSERT_NE(nullptr, pGroup);
        if (!pGroup->IsCollapsed())
            continue;
        CExtRibbonPopupMenuWnd* pPopup = ClickGroup(nGroupId);
        ASSERT_NE(nullptr, pPopup);
        ExpectEveryButtonInside(pPopup->m_wndPage);
        CloseWithEscape();
        nOpened++;
    }
    // The XP look's texts are wider: most groups are collapsed by then.
    EXPECT_LE(4, nOpened);
}

TEST_F(RibbonGroupPopupContent, TheQuickStylesGalleryShowsWithItsThreeScrollButtons)
{
    for (bool bTestMetrics : {true, false}) {
        SCOPED_TRACE(bTestMetrics ? "test metrics" : "XP");
        Open(bTestMetrics);
        CExtRibbonPopupMenuWnd* pPopup = ClickGroup(idGroupQuick);
        ASSERT_NE(nullptr, pPopup);
        CExtRibbonButtonGallery* pButton =
            DYNAMIC_DOWNCAST(CExtRibbonButtonGallery, FindBarButton(pPopup->m_wndPage, idQuickGallery));
        ASSERT_NE(nullptr, pButton);
        CExtRibbonGalleryWnd& wndGallery = pButton->m_wndGallery;
        ASSERT_NE(nullptr, wndGallery.GetSafeHwnd());
        EXPECT_TRUE(wndGallery.IsWindowVisible());
        // The in-ribbon size: 300 wide (the rule's value), 52 + 8 high.
        EXPECT_EQ(CSize(300, 60), pButton->GetRect().Size());
        CRect rcGallery;
        wndGallery.GetWindowRect(&rcGallery);
        pPopup->m_wndPage.ScreenToClient(&rcGallery);
        EXPECT_EQ(pButton->GetRect(), rcGallery);

        CExtRibbonGalleryInplaceScrollBar& bar = wndGallery.m_wndScrollBarInplace;
        ASSERT_NE(nullptr, bar.GetSafeHwnd());
        EXPECT_TRUE(bar.IsWindowVisible());
        for (int nButton = 0; nButton < 3; nButton++)
            EXPECT_FALSE(bar.GetButtonRect(nButton).IsRectEmpty()) << nButton;
        // Its down button scrolls the gallery.
        const int nPosition = bar.GetScrollPos();
        const CRect rcDown = bar.GetButtonRect(CExtRibbonGalleryInplaceScrollBar::buttonDown);
        Click(ScreenPoint(bar.m_hWnd, rcDown.CenterPoint().x, rcDown.CenterPoint().y));
        PumpUntil([&] { return bar.GetScrollPos() != nPosition; });
        EXPECT_LT(nPosition, bar.GetScrollPos());
        CloseWithEscape();
        TearDown();
    }
}

TEST_F(RibbonGroupPopupContent, TheGalleryPopupOpenedFromThereShowsItsScrollBar)
{
    Open(true);
    CExtRibbonPopupMenuWnd* pPopup = ClickGroup(idGroupQuick);
    ASSERT_NE(nullptr, pPopup);
    CExtRibbonButtonGallery* pButton =
        DYNAMIC_DOWNCAST(CExtRibbonButtonGallery, FindBarButton(pPopup->m_wndPage, idQuickGallery));
    ASSERT_NE(nullptr, pButton);
    CExtRibbonGalleryInplaceScrollBar& bar = pButton->m_wndGallery.m_wndScrollBarInplace;
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    const CRect rcPopupButton = bar.GetButtonRect(CExtRibbonGalleryInplaceScrollBar::buttonPopup);
    {
        QuietMenuOpening quiet;
        Click(ScreenPoint(bar.m_hWnd, rcPopupButton.CenterPoint().x, rcPopupButton.CenterPoint().y));
        PumpUntil([] { return OpenGalleryPopup() != NULL; });
    }
    CExtRibbonGalleryPopupMenuWnd* pGalleryPopup = OpenGalleryPopup();
    ASSERT_NE(nullptr, pGalleryPopup);
    EXPECT_NE(nullptr, OpenRibbonPopup()) << "the group's popup stays open under it";
    CExtRibbonGalleryWnd& wndGallery = pGalleryPopup->m_wndGallery;
    CExtScrollBar& barGallery = wndGallery.m_wndScrollBar;
    ASSERT_NE(nullptr, barGallery.GetSafeHwnd());
    EXPECT_TRUE(barGallery.IsWindowVisible());
    // At the right edge of the gallery, over its whole height.
    CRect rcClient, rcBar;
    wndGallery.GetClientRect(&rcClient);
    barGallery.GetWindowRect(&rcBar);
    wndGallery.ScreenToClient(&rcBar);
    EXPECT_EQ(rcClient.right, rcBar.right);
    EXPECT_EQ(rcClient.top, rcBar.top);
    EXPECT_EQ(rcClient.bottom, rcBar.bottom);
    EXPECT_GT(rcBar.Width(), 0);
    // The wheel over the gallery scrolls it.
    const int nPosition = barGallery.GetScrollPos();
    CRect rcGallery;
    wndGallery.GetWindowRect(&rcGallery);
    Wheel(rcGallery.CenterPoint(), -WHEEL_DELTA);
    PumpUntil([&] { return barGallery.GetScrollPos() != nPosition; });
    EXPECT_LT(nPosition, barGallery.GetScrollPos());
    // A wheel turn over another toolkit menu leaves the group's popup open.
    PumpFor(50);
    EXPECT_EQ(pPopup, OpenRibbonPopup());
    EXPECT_EQ(pGalleryPopup, OpenGalleryPopup());
}

}  // namespace
