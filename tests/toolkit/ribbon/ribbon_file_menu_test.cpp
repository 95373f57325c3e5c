// The file menu: the file button opens a gallery popup filled from the
// ribbon bar's file node with the file menu's foot buttons; none opens for
// a tree without a file node, while another bar menu is tracked, or at a
// point the bar resolves to the caption's own areas. Opening and closing
// the file menu and the quick access menu leaves no handles behind.
// Test runs alone: the menus it opens close when another program on the
// desktop takes the activation.
#include <gtest/gtest.h>

#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "RibbonTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "controls/WindowTestSupport.h"

using namespace ribbonharness;

namespace {

// A harness bar that resolves points to the caption's own areas when told.
class CResolvingBar : public CRibbonTestBar {
public:
    bool m_bUnresolved = false;
    void ResolveClientPoint(CPoint& point) const override
    {
        if (m_bUnresolved)
            point = CPoint(0x7FFF, 0x7FFF);
        else
            CRibbonTestBar::ResolveClientPoint(point);
    }
};

void CloseAll()
{
    CExtPopupMenuWnd::CloseTrackedMenus();
    controlstest::PumpFor(50);
    CExtToolControlBar::CancelAllTracking();
}

TEST(RibbonFileMenu, TheFileButtonOpensTheFileNodesItemsWithTheFootButtonsOrNothingByCase)
{
    RibbonTestPaintManagerScope pm;
    struct Case {
        const char* strName;
        bool bFileNode, bUnresolved, bOpens;
    };
    const Case cases[] = {
        {"the harness tree", true, false, true},
        {"a point on the caption's own areas", true, true, false},
        {"a tree without a file node", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        CResolvingBar bar;
        ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP | WS_VISIBLE, 0, 0, 600, 160, NULL, NULL));
        RibbonTestTree tree = BuildRibbonTestTree();
        if (!c.bFileNode) {
            tree.pFile->RemoveSelf((CExtCustomizeSite*)NULL, true);
            tree.pFile = NULL;
        }
        ASSERT_TRUE(bar.SetButtonsFromNode(tree.pRoot.get()));
        CExtRibbonButtonFile* pFile = bar.GetFileButton();
        ASSERT_NE(nullptr, pFile);
        pFile->SetRect(CRect(5, 2, 45, 22));
        bar.m_bUnresolved = c.bUnresolved;
        EXPECT_EQ(UINT(-1), pFile->OnTrackPopup(CPoint(5, 22), false, false));
        controlstest::PumpFor(50);
        EXPECT_EQ(c.bOpens, CExtPopupMenuWnd::IsTrackingActive());
        if (c.bOpens) {
            CExtRibbonGalleryPopupMenuWnd* pMenu =
                DYNAMIC_DOWNCAST(CExtRibbonGalleryPopupMenuWnd, CExtPopupMenuWnd::GetSite().GetTopMenu());
            ASSERT_NE(nullptr, pMenu);
            ASSERT_EQ(4, pMenu->GetItemCount());
            const UINT ids[4] = {idFileNew, idFileOpen, idFileSave, idFileExit};
            for (int i = 0; i < 4; i++)
                EXPECT_EQ(ids[i], pMenu->GetItemData(i).m_nCmdID);
            // The file menu's layout with both foot buttons.
            const UINT nFlags = pMenu->GetTrackFlags();
            EXPECT_NE(0u, nFlags & CExtPopupMenuWnd::trackRibbonFirstButton);
            EXPECT_NE(0u, nFlags & CExtPopupMenuWnd::trackRibbonSecondButton);
            EXPECT_EQ((CExtBarButton*)pFile, CExtBarButton::g_pTrackedMenuButton);
            // A second press while it is open opens nothing more.
            pFile->OnTrackPopup(CPoint(5, 22), false, false);
            EXPECT_EQ(pMenu, CExtPopupMenuWnd::GetSite().GetTopMenu());
        }
        CloseAll();
        EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
        bar.DestroyWindow();
    }
}

TEST(RibbonFileMenu, OpeningAndClosingTheFileAndQuickAccessMenus50TimesLeavesNoHandles)
{
    RibbonTestPaintManagerScope pm;
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    CRibbonTestBar& bar = pFrame->m_wndRibbon;
    CExtBarButton* buttons[2] = {bar.GetFileButton(), bar.GetQatbExpandButton()};
    for (CExtBarButton* pButton : buttons) {
        ASSERT_NE(nullptr, pButton);
        ASSERT_FALSE(pButton->GetRect().IsRectEmpty());
    }
    const auto round = [&] {
        for (CExtBarButton* pButton : buttons) {
            pButton->OnTrackPopup(pButton->GetRect().CenterPoint(), false, false);
            controlstest::PumpPending();
            ASSERT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
            CloseAll();
            controlstest::PumpPending();
        }
    };
    round();
    controlstest::PumpFor(100);
    const int nGdiBefore = qlmtest::CountGdiObjects();
    const qlmtest::UserObjectCounts userBefore = qlmtest::CountUserObjects();
    const int nRounds = 50;
    for (int i = 0; i < nRounds; i++)
        round();
    controlstest::PumpFor(100);
    // Growth against the rounds: a window or two may be ended late by Wine.
    EXPECT_LT(qlmtest::CountGdiObjects() - nGdiBefore, nRounds / 10);
    EXPECT_LT(qlmtest::CountUserObjects().Total() - userBefore.Total(), nRounds / 10);
    pFrame->DestroyWindow();
    controlstest::PumpPending();
}

} // namespace

namespace {

// A bar that paints the file button in its caption when told.
class CCaptionPaintingBar : public CRibbonTestBar {
public:
    bool m_bInCaption = false;
    int m_nAsked = 0;
    bool PaintFileButtonInCaption(CDC& dc) override
    {
        m_nAsked++;
        return m_bInCaption || CRibbonTestBar::PaintFileButtonInCaption(dc);
    }
};

TEST(RibbonFileMenu, TheFileButtonIsPaintedByTheCaptionOrAsAButtonWithItsText)
{
    RibbonTestPaintManagerScope pm;
    CCaptionPaintingBar bar;
    ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 600, 160, NULL, NULL));
    RibbonTestTree tree = BuildRibbonTestTree();
    ASSERT_TRUE(bar.SetButtonsFromNode(tree.pRoot.get()));
    CExtRibbonButtonFile* pFile = bar.GetFileButton();
    ASSERT_NE(nullptr, pFile);
    pFile->SetRect(CRect(4, 4, 60, 28));
    for (bool bInCaption : {true, false}) {
        SCOPED_TRACE(bInCaption ? "in the caption" : "on the bar");
        bar.m_bInCaption = bInCaption;
        bar.m_nAsked = 0;
        CClientDC dcScreen(&bar);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 64, 32));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 64, 32, RGB(1, 2, 3));
        pFile->PaintCompound(dc, false, true, false);
        int nChanged = 0;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 64; x++)
                nChanged += dc.GetPixel(x, y) != RGB(1, 2, 3) ? 1 : 0;
        dc.SelectObject(pOld);
        EXPECT_EQ(1, bar.m_nAsked);
        if (bInCaption)
            EXPECT_EQ(0, nChanged);
        else
            EXPECT_GT(nChanged, 0);
    }
    bar.DestroyWindow();
}

} // namespace
