// Test runs alone: Alt, key-tip letters, Escape and clicks come through SendInput to the active ribbon frame.
//
// The bars' keyboard tracking on a ribbon: the file menu opened by its key
// tip is tracked from the keyboard until Escape or a click ends it, the one
// a click opens is not; the same for the quick access menu, which a key
// handling opens from the keyboard and the mouse does not.
#include <gtest/gtest.h>

#include "ExtPopupMenuSite.h"
#include "RibbonInputTestSupport.h"
#include "RibbonKeyTipFrame.h"
// After the ribbon bar, which their headers need first.
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonQuickAccess.h"

using namespace ribbonharness;
using controlstest::KeyEvent;
using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

namespace {

bool KeyboardTracking() { return CExtToolControlBar::KeyboardMenuTracking(); }

CExtPopupMenuWnd* OpenMenu()
{
    return CExtPopupMenuWnd::IsTrackingActive() ? CExtPopupMenuWnd::GetSite().GetTopMenu() : NULL;
}

CPoint ScreenCentreOf(CExtToolControlBar& bar, CExtBarButton* pButton)
{
    CRect rc = pButton->GetRect();
    bar.ClientToScreen(&rc);
    return rc.CenterPoint();
}

class RibbonKeyboardTracking : public RibbonKeyTipSuite {
protected:
    void SetUp() override
    {
        RibbonKeyTipSuite::SetUp();
        ASSERT_FALSE(KeyboardTracking());
    }
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_MENU) & 0x8000)
            KeyEvent(VK_MENU, true);
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(30);
        CExtToolControlBar::CancelAllTracking();
        RibbonKeyTipSuite::TearDown();
    }
    void ClickAt(const CPoint& pt)
    {
        PumpFor(::GetDoubleClickTime() + 50);
        controlstest::Click(pt);
        PumpFor(100);
    }
};

TEST_F(RibbonKeyboardTracking, TheFileMenuOpenedByItsKeyTipIsTrackedFromTheKeyboardUntilItEnds)
{
    struct Case {
        const char* name;
        bool bEscape;
    };
    const Case cases[] = {{"Escape", true}, {"a click outside", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Activate(m_pFrame->m_hWnd);
        AltAlone();
        ASSERT_TRUE(PumpUntil([&] { return Bar().IsKeyTipsModeOn(); }));
        Press('F');
        ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
        EXPECT_EQ(static_cast<CExtBarButton*>(Bar().GetFileButton()), CExtToolControlBar::TrackedMenuButton());
        EXPECT_TRUE(KeyboardTracking());
        if (c.bEscape)
            Press(VK_ESCAPE);
        else
            ClickAt(CPoint(600, 700));
        EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL; }));
        PumpFor(60);
        EXPECT_FALSE(KeyboardTracking());
        Bar().LeaveHotItemMode(true);
    }
}

TEST_F(RibbonKeyboardTracking, TheFileMenuAClickOpensIsNotTrackedFromTheKeyboard)
{
    ClickAt(ScreenCentreOf(Bar(), Bar().GetFileButton()));
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    EXPECT_FALSE(KeyboardTracking());
    Press(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL; }));
    EXPECT_FALSE(KeyboardTracking());
}

TEST_F(RibbonKeyboardTracking, TheQuickAccessMenuOpenedWhileAKeyIsHandledIsTrackedFromTheKeyboard)
{
    CExtBarButton* pOverflow = Bar().m_pQatbExpandButton;
    ASSERT_NE(nullptr, pOverflow);
    for (bool bKeyboard : {true, false}) {
        SCOPED_TRACE(bKeyboard ? "from the keyboard" : "by the mouse");
        const CPoint pt = pOverflow->GetRect().CenterPoint();
        if (bKeyboard) {
            CExtToolControlBar::CKeyboardMenuOpening keyboardOpening;
            pOverflow->OnTrackPopup(pt, true, false);
        } else {
            pOverflow->OnTrackPopup(pt, false, false);
        }
        ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
        // On a ribbon the menu shows all its items either way.
        EXPECT_NE(0u, OpenMenu()->GetTrackFlags() & CExtPopupMenuWnd::trackShowAll);
        EXPECT_EQ(bKeyboard, KeyboardTracking());
        CExtPopupMenuWnd::CloseTrackedMenus();
        EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL; }));
        PumpFor(30);
        EXPECT_FALSE(KeyboardTracking());
    }
}

TEST_F(RibbonKeyboardTracking, AThrowWhileAKeyIsHandledLeavesTheStateAsTheMenusAre)
{
    CExtBarButton* pOverflow = Bar().m_pQatbExpandButton;
    ASSERT_NE(nullptr, pOverflow);
    for (bool bOpenFirst : {false, true}) {
        SCOPED_TRACE(bOpenFirst ? "thrown after the menu opened" : "thrown before any menu opened");
        try {
            CExtToolControlBar::CKeyboardMenuOpening keyboardOpening;
            if (bOpenFirst)
                pOverflow->OnTrackPopup(pOverflow->GetRect().CenterPoint(), true, false);
            throw 1;
        } catch (int) {
        }
        EXPECT_EQ(bOpenFirst, OpenMenu() != NULL);
        EXPECT_EQ(bOpenFirst, KeyboardTracking());
        CExtPopupMenuWnd::CloseTrackedMenus();
        EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL; }));
        PumpFor(30);
        EXPECT_FALSE(KeyboardTracking());
    }
}

}  // namespace
