// Messages a ribbon page answers for itself: a burst of posted paint-manager
// changes gives one reaction that starts the next layout afresh; the right
// button in a page shown inside a ribbon popup opens the ribbon bar's
// context menu for the bar's button with the same command, else the bar's
// own, and nothing for a command the bar does not show; a page outside a
// popup opens nothing.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"
#include "RibbonPageTestWindows.h"
#include "controls/WindowTestSupport.h"

#include <string>
#include <vector>

using namespace ribbonpagetest;
using controlstest::PumpFor;

namespace {

class CountingPage : public CExtRibbonPage {
public:
    int m_nChanges = 0;
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override
    {
        m_nChanges++;
        CExtRibbonPage::OnPaintManagerChanged(pGlobalPM);
    }
};

TEST(RibbonPagePaintManagerChange, APostedBurstGivesOneReactionAndAFreshLayout)
{
    MessageLogWnd host;
    ASSERT_TRUE(host.Create(40));
    CountingPage page;
    ASSERT_TRUE(CreatePage(page, host));
    PumpFor(20);
    page.m_nChanges = 0;
    page.SetResetPending(false);
    const UINT nMsg = g_PaintManagerHolder.m_nMsgPaintManagerChanged;
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(::PostMessage(page.m_hWnd, nMsg, 0, 0));
    PumpFor(50);
    EXPECT_EQ(1, page.m_nChanges);
    EXPECT_TRUE(page.IsResetPending());
    // Sent, it answers 0.
    page.SetResetPending(false);
    EXPECT_EQ(0, ::SendMessage(page.m_hWnd, nMsg, 0, 0));
    EXPECT_EQ(2, page.m_nChanges);
    EXPECT_TRUE(page.IsResetPending());
    page.DestroyWindow();
    host.DestroyWindow();
}

// A ribbon bar that notes its context menus; its button menu declines when
// asked.
class ContextMenuBar : public CExtRibbonBar {
public:
    std::vector<std::string> m_log;
    std::vector<CPoint> m_points;
    bool m_bButtonMenuAccepts = true;
    bool OnButtonContextMenu(CExtBarButton* pButton, UINT nFlags, CPoint point) override
    {
        m_log.push_back("button " + std::to_string(pButton->GetCmdID(false)) + " flags " + std::to_string(nFlags));
        m_points.push_back(point);
        return m_bButtonMenuAccepts;
    }
    bool OnBarContextMenu(UINT nFlags, CPoint point) override
    {
        m_log.push_back("bar flags " + std::to_string(nFlags));
        m_points.push_back(point);
        return true;
    }
};

enum : UINT { idShared = 0x7B0, idPageOnly = 0x7B1 };

// The bar at (300, 300) with one button of the shared command; a page in a
// popup host at (40, 40) owned by the bar, with a button of the shared
// command at (10, 10, 60, 60) and one the bar does not show at
// (100, 10, 150, 60).
class RibbonPopupPageRightButton : public testing::Test {
protected:
    ContextMenuBar m_bar;
    MessageLogWnd m_popupHost;
    CExtRibbonPage m_page;

    void SetUp() override
    {
        ASSERT_TRUE(m_bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP | WS_VISIBLE, 300, 300, 400, 120, NULL, NULL));
        ASSERT_TRUE(m_bar.InsertButtonObject(-1, new CExtRibbonButton(&m_bar, idShared), false));
        ASSERT_TRUE(m_popupHost.Create(40));
        ASSERT_TRUE(CreatePage(m_page, m_popupHost, CExtRibbonPage::hostPopup, m_bar.m_hWnd));
        AddButton(idShared, CRect(10, 10, 60, 60));
        AddButton(idPageOnly, CRect(100, 10, 150, 60));
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        m_popupHost.DestroyWindow();
        m_bar.DestroyWindow();
        PumpFor(10);
    }
    void AddButton(UINT nCmdID, const CRect& rc)
    {
        CExtRibbonButton* pButton = new CExtRibbonButton(&m_page, nCmdID);
        ASSERT_TRUE(m_page.InsertButtonObject(-1, pButton, false));
        pButton->SetRect(rc);
    }
    // The press's point in the bar's client coordinates.
    CPoint InBar(CPoint ptPage)
    {
        ::MapWindowPoints(m_page.m_hWnd, m_bar.m_hWnd, &ptPage, 1);
        return ptPage;
    }
};

TEST_F(RibbonPopupPageRightButton, OpensTheBarsMenusByTheCommandUnderThePoint)
{
    struct Case {
        const char* name;
        CPoint pt;
        bool bButtonMenuAccepts;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"the bar's button menu", CPoint(20, 20), true, {"button 1968 flags 2"}},
        {"declined, the bar's menu", CPoint(20, 20), false, {"button 1968 flags 2", "bar flags 2"}},
        {"a command the bar does not show", CPoint(120, 20), true, {}},
        {"over no button, the bar's menu", CPoint(300, 100), true, {"bar flags 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_bar.m_log.clear();
        m_bar.m_points.clear();
        m_bar.m_bButtonMenuAccepts = c.bButtonMenuAccepts;
        EXPECT_EQ(0, ::SendMessage(m_page.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(c.pt.x, c.pt.y)));
        EXPECT_EQ(c.log, m_bar.m_log);
        for (const CPoint& pt : m_bar.m_points)
            EXPECT_EQ(InBar(c.pt), pt);
    }
}

TEST_F(RibbonPopupPageRightButton, APageOutsideAPopupOrWithoutARibbonBarOpensNothing)
{
    m_page.m_dwHostFlags = 0;
    m_page.m_hWndOwnerPage = NULL;
    ::SendMessage(m_page.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
    EXPECT_TRUE(m_bar.m_log.empty());
    // Owned by a plain page: no ribbon bar to ask.
    MessageLogWnd plainHost;
    ASSERT_TRUE(plainHost.Create(200));
    CExtRibbonPage plainPage;
    ASSERT_TRUE(CreatePage(plainPage, plainHost));
    m_page.m_dwHostFlags = CExtRibbonPage::hostPopup;
    m_page.m_hWndOwnerPage = plainPage.m_hWnd;
    ::SendMessage(m_page.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
    EXPECT_TRUE(m_bar.m_log.empty());
    plainPage.DestroyWindow();
    plainHost.DestroyWindow();
}

}  // namespace
