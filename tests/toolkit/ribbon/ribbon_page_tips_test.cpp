// The screen tip of a ribbon button keeps the page clear: over a group's
// button or a tab it goes below the whole page (above it when the screen
// has no room below), never over the groups; the file button, the quick
// access buttons, the overflow button and the tab row's right buttons keep
// only themselves clear. The tip shows the node's full screen tip, or its
// compact one while the bars are driven from the keyboard, measured and
// painted by the skin.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPopupScreenTipWnd.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "RibbonKeyTipFrame.h"
#include "RibbonTestFrame.h"
#include "controls/WindowTestSupport.h"

#include <functional>

using namespace ribbonharness;
using controlstest::PumpFor;

namespace {

// Gives the button's rectangle in screen coordinates. The bar keeps it in client coordinates,
// while the tests compare it with window rectangles, which are on the screen.
CRect ScreenRectOf(CExtToolControlBar& bar, CExtBarButton* pButton)
{
    CRect rc = pButton->GetRect();
    bar.ClientToScreen(&rc);
    return rc;
}

// The page's client area on the screen. It is a snapshot, so a test that moves the frame has to
// ask for it again afterwards.
CRect PageOnScreen(CExtRibbonBar& bar)
{
    CRect rc;
    bar.GetClientRect(&rc);
    bar.ClientToScreen(&rc);
    return rc;
}

// Holds one shown test frame for each test. A test calls Open or OpenWithRightButtons first,
// because Bar() and ButtonOf() read through m_pFrame, which is null until then.
class RibbonButtonTips : public testing::Test {
protected:
    CRibbonTestFrame* m_pFrame = NULL;

    void Open(const CRect& rcFrame)
    {
        m_pFrame = new CRibbonTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(rcFrame));
    }
    // With buttons at the tab row's right end.
    void OpenWithRightButtons(const CRect& rcFrame)
    {
        CRibbonKeyTipFrame* pFrame = new CRibbonKeyTipFrame;
        m_pFrame = pFrame;
        ASSERT_TRUE(pFrame->CreateKeyTipHost(true, 0, rcFrame));
    }
    // The tip is hidden while its frame still stands; then the frame is destroyed, and the short
    // pump lets leftover messages run out before the next test opens its own frame.
    void TearDown() override
    {
        Bar().m_wndScreenTip.HideTip();
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        PumpFor(10);
    }
    CRibbonTestBar& Bar() { return m_pFrame->m_wndRibbon; }
    // Goes from the command to its index in the bar and from there to the button, so the lookup
    // follows the bar's present contents.
    CExtBarButton* ButtonOf(UINT nCmdID) { return Bar().GetButton(Bar().CommandToIndex(nCmdID)); }
};

// Checks the rectangle twice for each kind of button: as CalcTipExcludeRect computes it, and as
// the tip window holds it after ShowBarTip.
TEST_F(RibbonButtonTips, GroupButtonsAndTabsKeepThePageClearTheTabRowsOwnButtonsOnlyThemselves)
{
    OpenWithRightButtons(CRect(0, 0, 1200, 400));
    const CRect rcPage = PageOnScreen(Bar());
    struct Case {
        const char* name;
        std::function<CExtBarButton*()> button;
        // True when the tip must clear the page's whole height, false when the bar is to give an
        // empty rectangle.
        bool bPageHigh;
    };
    // The buttons are given as functions, so each is looked up when its case runs, under that
    // case's trace name.
    const Case cases[] = {
        {"a group's large button", [&] { return ButtonOf(idPaste); }, true},
        {"a group's small button", [&] { return ButtonOf(idCut); }, true},
        {"a tab", [&] { return ButtonOf(idTabInsert); }, true},
        {"a quick access button", [&] { return ButtonOf(idQuickUndo); }, false},
        {"the file button", [&] { return ButtonOf(1); }, false},
        {"the quick access overflow button", [&] { return (CExtBarButton*)Bar().m_pQatbExpandButton; }, false},
        {"a button at the tab row's right end", [&] { return ButtonOf(idHelp); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExtBarButton* pButton = c.button();
        ASSERT_NE(nullptr, pButton);
        const CRect rcButton = ScreenRectOf(Bar(), pButton);
        ASSERT_FALSE(rcButton.IsRectEmpty());
        // The rectangle to keep clear has the button's left and right but the page's top and
        // bottom. A button from 50 to 90 across, on a page from 30 to 180 down, would give (50,
        // 30, 90, 180).
        const CRect rcExpected =
            c.bPageHigh ? CRect(rcButton.left, rcPage.top, rcButton.right, rcPage.bottom) : CRect(0, 0, 0, 0);
        EXPECT_EQ(rcExpected, Bar().CalcTipExcludeRect(rcButton, pButton));
        Bar().ShowBarTip(&Bar().m_wndScreenTip, rcButton, false, pButton);
        EXPECT_EQ(rcExpected, Bar().m_wndScreenTip.GetExcludeRect());
        if (c.bPageHigh) {
            CRect rcTip;
            Bar().m_wndScreenTip.GetWindowRect(&rcTip);
            // For the group buttons this is a lower limit only: the tip may start further down, as
            // long as it does not overlap the page.
            EXPECT_GE(rcTip.top, rcPage.bottom);
            // Below a tab the tip would cover the groups: it moves to the
            // page's bottom edge.
            if (pButton == ButtonOf(idTabInsert)) {
                EXPECT_EQ(rcPage.bottom, rcTip.top);
            }
        }
        // Hidden before the next case, so that each tip is placed afresh and not left where the
        // last button put it.
        Bar().m_wndScreenTip.HideTip();
    }
    // No rectangle, nothing to keep clear.
    EXPECT_EQ(CRect(0, 0, 0, 0), Bar().CalcTipExcludeRect(CRect(0, 0, 0, 0), ButtonOf(idPaste)));
}

TEST_F(RibbonButtonTips, WithoutRoomBelowThePageTheTipGoesAboveIt)
{
    // The work area leaves out the taskbar, so its bottom is the lowest edge a tip can use on the
    // primary monitor.
    const CRect rcWork = [] {
        CRect rc;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
        return rc;
    }();
    // The first position only gets the frame created and laid out; the bar's height, needed for
    // the final position, is not known before that.
    Open(CRect(0, rcWork.bottom - 400, 1200, rcWork.bottom));
    // The bar is as high as its bands; the page's bottom goes to the
    // screen's bottom edge.
    CRect rcBar;
    Bar().GetWindowRect(&rcBar);
    // With a work area ending at 1040 and a bar 150 high, the frame's top goes to 1040 - 150 - 2 =
    // 888. The frame keeps its 400 pixels of height, so its lower part may hang below the work
    // area.
    m_pFrame->SetWindowPos(NULL, 0, rcWork.bottom - rcBar.Height() - 2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    controlstest::PumpPending();
    // Read after the move and the pump: rectangles taken earlier would still describe the frame's
    // first place on the screen.
    const CRect rcPage = PageOnScreen(Bar());
    CExtBarButton* pPaste = ButtonOf(idPaste);
    const CRect rcButton = ScreenRectOf(Bar(), pPaste);
    Bar().ShowBarTip(&Bar().m_wndScreenTip, rcButton, false, pPaste);
    CRect rcTip;
    Bar().m_wndScreenTip.GetWindowRect(&rcTip);
    // An exact match: the tip's bottom edge touches the page's top edge, with neither a gap nor an
    // overlap.
    EXPECT_EQ(rcPage.top, rcTip.bottom);
}

// The two inputs fall back differently. The mouse takes the full tip and, without one, the compact
// tip; the keyboard takes the compact tip or none, and then the plain text shows even though a
// full tip exists.
TEST_F(RibbonButtonTips, TheKeyboardGetsTheNodesCompactScreenTipTheMouseItsFullOne)
{
    Open(CRect(0, 0, 1200, 400));
    CExtBarButton* pPaste = ButtonOf(idPaste);
    ASSERT_NE(nullptr, pPaste);
    CExtCustomizeCmdTreeNode* pNode = pPaste->GetCmdNode();
    ASSERT_NE(nullptr, pNode);
    const CRect rcButton = ScreenRectOf(Bar(), pPaste);
    struct Case {
        const char* name;
        bool bFull;
        bool bCompact;
        bool bKeyboard;
        const TCHAR* mainText; // null: no screen tip, the button's text shows plain
    };
    const Case cases[] = {
        {"both tips, the mouse", true, true, false, _T("Full")},
        {"both tips, the keyboard", true, true, true, _T("Compact")},
        {"only the compact tip, the mouse", false, true, false, _T("Compact")},
        {"only the full tip, the keyboard", true, false, true, NULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass sets the full tip, the second the compact one. An absent tip is set to
        // null explicitly, because the node lives through all the cases and would otherwise keep
        // the tip of the case before.
        for (bool bFirst : {true, false}) {
            const bool bPresent = bFirst ? c.bFull : c.bCompact;
            CExtCustomizeCmdScreenTip tip;
            tip.SetMainCaption(_T("Paste"));
            tip.SetMainText(bFirst ? _T("Full") : _T("Compact"));
            pNode->SetScreenTip(bPresent ? &tip : NULL, true, bFirst);
        }
        // The hover path, as the bar's tooltip handling takes it.
        CExtToolControlBar::g_bKeyboardMenuTracking = c.bKeyboard;
        // The call below passes a rectangle and a text but no button, so the hover index is what
        // tells the bar whose tip is wanted.
        Bar().m_nHoverButtonIndex = Bar().GetButtonIndex(pPaste);
        Bar().SetupPopupMenuTracking(&Bar().m_wndScreenTip, rcButton, _T("Paste"));
        CExtToolControlBar::g_bKeyboardMenuTracking = false;
        Bar().m_nHoverButtonIndex = -1;
        CExtPopupScreenTipWnd& wnd = Bar().m_wndScreenTip;
        EXPECT_TRUE(wnd.IsTipVisible());
        if (c.mainText != NULL) {
            EXPECT_TRUE(wnd.HasScreenTipContent());
            EXPECT_EQ(CString(_T("Paste")), wnd.GetScreenTip().GetMainCaption());
            EXPECT_EQ(CString(c.mainText), wnd.GetScreenTip().GetMainText());
        } else {
            // The caption is the same word as the plain text, so the content check is what tells a
            // screen tip from plain text here.
            EXPECT_FALSE(wnd.HasScreenTipContent());
            EXPECT_EQ(CString(_T("Paste")), wnd.GetText());
        }
        wnd.HideTip();
    }
}

// Compares the shown window with the skin's own measurement of the same content, so the test holds
// for whatever fonts and scaling are in use.
TEST(RibbonScreenTip, TheWindowTakesTheSizeTheSkinMeasuresForItsContent)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, NULL, NULL));
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(nullptr, pPM);
    CExtPopupScreenTipWnd wnd;
    const CRect rcItem(120, 110, 160, 150);
    // Shows the tip, reads the window's size, then measures the content with a device context of
    // that same window before hiding it. Measuring works on a copy, so the caller's tip stays as
    // it was for the next step.
    auto shownSize = [&](const CExtCustomizeCmdScreenTip& tip, CSize& sizeMeasured) {
        wnd.SetScreenTip(tip);
        EXPECT_TRUE(wnd.ShowTip(&owner, rcItem, true));
        CRect rcWindow;
        wnd.GetWindowRect(&rcWindow);
        CClientDC dc(&wnd);
        CExtCustomizeCmdScreenTip measured(tip);
        pPM->MeasureScreenTip(sizeMeasured, dc, measured, &wnd);
        wnd.HideTip();
        return rcWindow.Size();
    };
    CExtCustomizeCmdScreenTip tip;
    tip.SetMainCaption(_T("Paste (Ctrl+V)"));
    tip.SetMainText(_T("Adds the clipboard's contents."));
    CSize sizeMainMeasured;
    const CSize sizeMain = shownSize(tip, sizeMainMeasured);
    // The shadow adds its size once to the width and once to the height: content measured at 200
    // by 60 with a shadow of 4 makes a window of 204 by 64.
    const int d = wnd.GetEffectiveShadowSize();
    EXPECT_EQ(CSize(sizeMainMeasured.cx + d, sizeMainMeasured.cy + d), sizeMain);
    tip.SetSecondaryCaption(_T("More"));
    tip.SetSecondaryText(_T("Press F1 for help."));
    CSize sizeBothMeasured;
    const CSize sizeBoth = shownSize(tip, sizeBothMeasured);
    EXPECT_EQ(CSize(sizeBothMeasured.cx + d, sizeBothMeasured.cy + d), sizeBoth);
    // Guards against a skin that measures the first section alone: the window and the measurement
    // would then still agree with each other.
    EXPECT_GT(sizeBoth.cy, sizeMain.cy);
    // Without content the plain text decides again.
    wnd.SetScreenTip(CExtCustomizeCmdScreenTip());
    // One letter is sure to be narrower than the caption and text before it, so a window that kept
    // its old size or content fails the width check.
    wnd.SetText(_T("P"));
    ASSERT_TRUE(wnd.ShowTip(&owner, rcItem, true));
    CRect rcPlain;
    wnd.GetWindowRect(&rcPlain);
    EXPECT_LT(rcPlain.Width(), sizeMain.cx);
    wnd.HideTip();
    wnd.DestroyWindow();
    owner.DestroyWindow();
}

// Uses the tip window by itself, without a ribbon, to show that the placement rule belongs to the
// window and not to the bar.
TEST(RibbonScreenTip, ShownAtOnceItStandsOffTheRectangleToKeepClear)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, NULL, NULL));
    CExtPopupScreenTipWnd tip;
    tip.SetText(L"Paste (Ctrl+V)");
    const CRect rcItem(120, 110, 160, 150);
    // Reaches from above the item down to 300, while the item ends at 150. A tip placed just below
    // the item would overlap it, so the tip has to start at 300.
    const CRect rcClear(120, 100, 160, 300);
    tip.SetExcludeRect(rcClear);
    ASSERT_TRUE(tip.ShowTip(&owner, rcItem, true));
    EXPECT_TRUE(tip.IsWindowVisible());
    CRect rcTip;
    tip.GetWindowRect(&rcTip);
    EXPECT_EQ(rcClear.bottom, rcTip.top);
    // Nothing to keep clear: the tip stays just below the item (or the
    // cursor in it).
    tip.HideTip();
    // The window keeps its rectangle from one showing to the next, so the empty one has to be set
    // to lift the limit.
    tip.SetExcludeRect(CRect(0, 0, 0, 0));
    ASSERT_TRUE(tip.ShowTip(&owner, rcItem, true));
    tip.GetWindowRect(&rcTip);
    EXPECT_GE(rcTip.top, rcItem.bottom);
    // A top edge from 150 up to but not including 300 proves that the old rectangle no longer
    // counts, while leaving room for the cursor's height.
    EXPECT_LT(rcTip.top, rcClear.bottom);
    tip.HideTip();
    tip.DestroyWindow();
    owner.DestroyWindow();
}

}  // namespace
