// What bar buttons and toolbars answer the ribbon: which buttons keep their
// own look on a ribbon page (and so never reach the ribbon button painting),
// the separator thickness each button gives the group layout, clearing the
// typed key-tip characters, and the process-wide query of the button whose
// menu is open.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"
#include "bars/ToolbarTestFrame.h"

#include <functional>
#include <memory>

namespace {

// Counts the push buttons handed to the ribbon button painting instead of
// drawing them.
class CCountingPaintManager : public CExtPaintManagerXP {
public:
    // PaintPushButton decides whether to forward a button here, and the test below reads that
    // decision from the count. Since nothing is drawn, the result doesn't depend on fonts or
    // colours.
    void PaintRibbonButton(CDC& dc, PushButtonPaintData& data) override
    {
        (void)dc;
        (void)data;
        m_nRibbonButtons++;
    }
    int m_nRibbonButtons = 0;
};

// A page whose separators are 5 pixels thick.
class CWideSeparatorPage : public CExtRibbonPage {
public:
    // 5 differs from the 2 pixels expected of the other rows in the table, so the number alone
    // tells whether a button asked its page for the thickness.
    int GetSeparatorExtent(CExtBarButton* pButton, bool bVert) override
    {
        (void)pButton;
        (void)bVert;
        return 5;
    }
};

// One row of the look test. make returns a new button that the caller owns, and name becomes part
// of the test's name, so it has to be unique and made of letters and digits.
struct ButtonCase {
    const char* name;
    std::function<CExtBarButton*(CExtToolControlBar*)> make;
    bool bOnRibbonPage;
    bool bOptsOut;
    bool bPaintedAsRibbonButton;
    int nSeparatorSize;
};

// Each kind is tried where its place matters. A plain bar button gets the ribbon painting only on
// a page, while a ribbon button gets it on a toolbar too. Only the ribbon button on a page takes
// the page's 5 pixels; the tab and the dialog launcher stay at 2 even there. The launcher is the
// one row that opts out, and so it isn't counted as painted.
const ButtonCase kButtonCases[] = {
    {"BarButtonOnAPage", [](CExtToolControlBar* p) { return new CExtBarButton(p, 0x701, 0); }, true, false, true,
     2},
    {"BarButtonOnAToolbar", [](CExtToolControlBar* p) { return new CExtBarButton(p, 0x701, 0); }, false, false,
     false, 2},
    {"RibbonButtonOnAPage", [](CExtToolControlBar* p) { return new CExtRibbonButton(p, 0x701, 0); }, true, false,
     true, 5},
    {"RibbonButtonOnAToolbar", [](CExtToolControlBar* p) { return new CExtRibbonButton(p, 0x701, 0); }, false,
     false, true, 2},
    {"TabOnAPage", [](CExtToolControlBar* p) { return new CExtRibbonButtonTabPage(p, 0x701, 0); }, true, false,
     true, 2},
    {"DialogLauncherOnAPage",
     [](CExtToolControlBar* p) { return new CExtRibbonButtonDialogLauncher(p, 0x701, 0); }, true, true, false, 2},
};

class RibbonButtonLook : public testing::TestWithParam<ButtonCase> {};

// Runs once for each row of kButtonCases and checks three answers of the same button: the opt-out,
// the separator size in both directions and the painting path.
TEST_P(RibbonButtonLook, OptsOutSeparatorSizeAndPushButtonPainting)
{
    const ButtonCase& c = GetParam();
    // Both bars exist for every row and pBar picks one. They are declared before the button, so
    // the button is destroyed first and its bar outlives it.
    CWideSeparatorPage page;
    CExtToolControlBar toolbar;
    CExtToolControlBar* pBar = c.bOnRibbonPage ? static_cast<CExtToolControlBar*>(&page) : &toolbar;
    std::unique_ptr<CExtBarButton> pButton(c.make(pBar));
    pButton->SetBar(pBar);
    pButton->SetRect(CRect(0, 0, 40, 22));

    EXPECT_EQ(c.bOptsOut, pButton->OptsOutOfRibbonLook());
    EXPECT_EQ(c.nSeparatorSize, pButton->GetRibbonSeparatorSize(true));
    EXPECT_EQ(c.nSeparatorSize, pButton->GetRibbonSeparatorSize(false));

    CCountingPaintManager pm;
    mfctest::Canvas canvas(40, 22);
    // The data carries the button itself, which lets the paint manager ask about its look and its
    // bar. The rectangle matches both the button and the 40 x 22 canvas.
    CExtPaintManager::PushButtonPaintData data(pButton.get(), true, CRect(0, 0, 40, 22), _T("Paste"), NULL, true,
                                               false, false, false, true, true, false, false, DT_CENTER);
    pm.PaintPushButton(canvas.DC(), data);
    // An exact count, so a button forwarded twice fails just like one that is never forwarded.
    EXPECT_EQ(c.bPaintedAsRibbonButton ? 1 : 0, pm.m_nRibbonButtons);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RibbonButtonLook, testing::ValuesIn(kButtonCases),
                         [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST(ToolbarKeyTips, ClearingTheTypedCharactersLeavesTheKeyTipMode)
{
    CExtToolControlBar bar;
    bar.SetKeyTipRecord(CExtCustomizeCmdKeyTip(_T("FH")));
    // Without this check the test could pass on a record that was empty from the start.
    ASSERT_FALSE(bar.GetKeyTipRecord().IsEmpty());
    // The mode is compared with its earlier value instead of a fixed one, as the test is only
    // about clearing leaving it alone.
    const bool bModeBefore = bar.IsKeyTipsModeOn();
    bar.ClearKeyTipChars();
    EXPECT_TRUE(bar.GetKeyTipRecord().IsEmpty());
    EXPECT_EQ(bModeBefore, bar.IsKeyTipsModeOn());
}

class TrackedMenuButton : public bartest::SharedHostTest {
protected:
    // The marked button and the menu flag are static and would leak into the next test. TearDown
    // also runs after a failed ASSERT, so they are reset in that case too.
    void TearDown() override { CExtToolControlBar::CancelAllTracking(); }
};

TEST_F(TrackedMenuButton, IsTheMarkedButtonOfALiveBarOnlyWhileAMenuIsTracked)
{
    CExtToolControlBar* pBar = Bar();
    ASSERT_GE(pBar->GetButtonsCount(), 3);
    EXPECT_FALSE(CExtToolControlBar::MenuTrackingActive());
    EXPECT_EQ(nullptr, CExtToolControlBar::TrackedMenuButton());

    // A marked button without an open menu is no tracked menu button.
    CExtToolControlBar::SetTrackingButton(pBar, 2);
    EXPECT_EQ(nullptr, CExtToolControlBar::TrackedMenuButton());

    // The flag is set by hand, so no menu window is needed. Both parts must hold for an answer:
    // the flag and a marked button.
    CExtToolControlBar::g_bMenuTracking = true;
    EXPECT_TRUE(CExtToolControlBar::MenuTrackingActive());
    EXPECT_EQ(pBar->GetButton(2), CExtToolControlBar::TrackedMenuButton());

    CExtToolControlBar::SetTrackingButton(pBar, 1);
    EXPECT_EQ(pBar->GetButton(1), CExtToolControlBar::TrackedMenuButton());

    // A menu open with no button marked (e.g. a context menu).
    CExtToolControlBar::SetTrackingButton(pBar, -1);
    EXPECT_TRUE(CExtToolControlBar::MenuTrackingActive());
    EXPECT_EQ(nullptr, CExtToolControlBar::TrackedMenuButton());

    // The flag is still true here, so marking button 2 gives CancelAllTracking both a marked
    // button and an active flag to reset.
    CExtToolControlBar::SetTrackingButton(pBar, 2);
    CExtToolControlBar::CancelAllTracking();
    EXPECT_FALSE(CExtToolControlBar::MenuTrackingActive());
    EXPECT_EQ(nullptr, CExtToolControlBar::TrackedMenuButton());
}

TEST_F(TrackedMenuButton, ABarTracksTheMenuOfItsMarkedButtonOnlyWhileAMenuIsTracked)
{
    CExtToolControlBar* pBar = Bar();
    ASSERT_GE(pBar->GetButtonsCount(), 3);
    CExtBarButton* pSecond = pBar->GetButton(1);
    CExtBarButton* pThird = pBar->GetButton(2);
    // bSecond and bThird are the answers expected for buttons 1 and 2. With nMarked 2 and the flag
    // on, only bThird is true.
    struct Case {
        const char* name;
        bool bMenuTracking;
        int nMarked;
        bool bSecond, bThird;
    };
    const Case cases[] = {
        {"marked, no menu", false, 2, false, false},
        {"marked, menu open", true, 2, false, true},
        {"another marked", true, 1, true, false},
        {"none marked (a context menu)", true, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cancelling comes first, because it would otherwise wipe the mark and the flag that the
        // row sets.
        CExtToolControlBar::CancelAllTracking();
        CExtToolControlBar::SetTrackingButton(pBar, c.nMarked);
        CExtToolControlBar::g_bMenuTracking = c.bMenuTracking;
        EXPECT_EQ(c.bSecond, pBar->IsMenuTrackedFrom(pSecond));
        EXPECT_EQ(c.bThird, pBar->IsMenuTrackedFrom(pThird));
        // Asked in the row without a marked button as well, where a bare comparison of two null
        // pointers would wrongly answer true.
        EXPECT_FALSE(pBar->IsMenuTrackedFrom(NULL));
    }
}

} // namespace
