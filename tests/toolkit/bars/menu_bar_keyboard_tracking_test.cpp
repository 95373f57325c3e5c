// Test runs alone: drives the menu bar with SendInput (Alt, arrows, mnemonics, clicks) in the focused frame.
// The bars' keyboard-tracking state: on while a menu opened by a key is
// tracked (and while the arrow keys move it to the neighbour's menu), off
// for a menu the mouse opened or moved to, and off again however the menu
// ends.
#include <gtest/gtest.h>

#include "MenuBarFrameSuite.h"

using namespace menubartest;
using controlstest::KeyEvent;
using controlstest::KeyPress;
using controlstest::LeftDown;
using controlstest::LeftUp;
using controlstest::MoveTo;

namespace {

const CPoint kOutside(500, 240);

void PressAndPump(WORD wVk)
{
    KeyPress(wVk);
    PumpFor(40);
}

void PressAltAlone()
{
    KeyEvent(VK_MENU, false);
    KeyEvent(VK_MENU, true);
    PumpFor(40);
}

void PressAltPlus(WORD wVk)
{
    KeyEvent(VK_MENU, false);
    KeyPress(wVk);
    KeyEvent(VK_MENU, true);
    PumpFor(40);
}

void Click(const CPoint& pt)
{
    MoveTo(pt);
    LeftDown(pt);
    LeftUp(pt);
}

bool KeyboardTracking() { return CExtToolControlBar::KeyboardMenuTracking(); }

class MenuBarKeyboardTracking : public MenuBarFrameSuite {
protected:
    void SetUp() override
    {
        MenuBarFrameSuite::SetUp();
        ASSERT_FALSE(KeyboardTracking());
    }
    static CPoint ButtonCentre(int nIndex) { return s_pFrame->ButtonScreenRect(nIndex).CenterPoint(); }
};

enum class Opening { AltMnemonic, AltThenDown, AltThenEnter };
enum class Ending { Escape, ClickOutside, CommandByEnter, CommandByClick };

struct KeyboardCase {
    const char* name;
    Opening opening;
    Ending ending;
};

TEST_F(MenuBarKeyboardTracking, AMenuOpenedByAKeyIsTrackedFromTheKeyboardUntilItEnds)
{
    const KeyboardCase cases[] = {
        {"Alt+F, Escape", Opening::AltMnemonic, Ending::Escape},
        {"Alt, Down, a click outside", Opening::AltThenDown, Ending::ClickOutside},
        {"Alt, Enter, an item chosen by Enter", Opening::AltThenEnter, Ending::CommandByEnter},
        {"Alt+F, an item clicked", Opening::AltMnemonic, Ending::CommandByClick},
    };
    for (const KeyboardCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        switch (c.opening) {
        case Opening::AltMnemonic:
            PressAltPlus('F');
            break;
        case Opening::AltThenDown:
        case Opening::AltThenEnter:
            PressAltAlone();
            ASSERT_TRUE(PumpUntil([] { return Bar().IsHotItemMode(); }));
            // Keyboard mode alone opens nothing: nothing is tracked yet.
            EXPECT_FALSE(KeyboardTracking());
            PressAndPump(c.opening == Opening::AltThenDown ? VK_DOWN : VK_RETURN);
            break;
        }
        ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL && FindOpenItem(kCmdNew) != NULL; }));
        EXPECT_EQ(0, Tracked());
        EXPECT_TRUE(KeyboardTracking());
        // Right moves to the next menu, still from the keyboard.
        PressAndPump(VK_RIGHT);
        ASSERT_TRUE(PumpUntil([] { return Tracked() == 1 && FindOpenItem(kCmdUndo) != NULL; }));
        EXPECT_TRUE(KeyboardTracking());
        switch (c.ending) {
        case Ending::Escape:
            PressAndPump(VK_ESCAPE);
            break;
        case Ending::ClickOutside:
            Click(kOutside);
            break;
        case Ending::CommandByEnter:
            PressAndPump(VK_DOWN);
            ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL && OpenMenu()->GetCurrentItemIndex() == 0; }));
            PressAndPump(VK_RETURN);
            break;
        case Ending::CommandByClick: {
            CExtPopupMenuWnd* pMenu = OpenMenu();
            ASSERT_NE(nullptr, pMenu);
            ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL && OpenMenu()->IsAnimationFinished(); }));
            int nUndo = -1;
            for (int i = 0; i < pMenu->GetItemCount() && nUndo < 0; i++) {
                if (pMenu->GetItemData(i).m_nCmdID == kCmdUndo)
                    nUndo = i;
            }
            ASSERT_GE(nUndo, 0);
            CRect rcItem = pMenu->GetItemRect(nUndo);
            pMenu->ClientToScreen(&rcItem);
            Click(rcItem.CenterPoint());
            break;
        }
        }
        EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL; }));
        PumpFor(60);
        EXPECT_FALSE(KeyboardTracking());
        EXPECT_EQ(-1, Tracked());
        const bool bCommand = c.ending == Ending::CommandByEnter || c.ending == Ending::CommandByClick;
        EXPECT_EQ(bCommand ? 1 : 0, s_pFrame->CountCommands(kCmdUndo));
        TearDown();
    }
}

TEST_F(MenuBarKeyboardTracking, AMenuTheMouseOpensOrMovesToIsNotTrackedFromTheKeyboard)
{
    Click(ButtonCentre(0));
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL && FindOpenItem(kCmdNew) != NULL; }));
    EXPECT_EQ(0, Tracked());
    EXPECT_FALSE(KeyboardTracking());
    // The arrow keys take the mouse's menu over.
    PressAndPump(VK_RIGHT);
    ASSERT_TRUE(PumpUntil([] { return Tracked() == 1 && FindOpenItem(kCmdUndo) != NULL; }));
    EXPECT_TRUE(KeyboardTracking());
    // The pointer moving onto another item gives that menu to the mouse.
    const CPoint ptView = ButtonCentre(2);
    MoveTo(CPoint(ptView.x - 3, ptView.y));
    MoveTo(ptView);
    ASSERT_TRUE(PumpUntil([] { return Tracked() == 2 && FindOpenItem(kCmdGrid) != NULL; }));
    EXPECT_FALSE(KeyboardTracking());
    Click(kOutside);
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL; }));
    EXPECT_FALSE(KeyboardTracking());
}

}  // namespace
