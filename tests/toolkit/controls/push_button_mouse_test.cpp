// Test runs alone: the mouse is moved and pressed with SendInput.
// Push buttons, check boxes and radio buttons under the user's mouse: a
// press released outside sends nothing, coming back first sends one command;
// a split button commands from its main part and opens its menu from the
// drop-down part; a box dragged outside shows the hot look and keeps its
// state. Pictures of buttons and boxes in their states go to the pictures
// folder.
#include <gtest/gtest.h>

#include "ExtButton.h"
#include "ExtCheckBox.h"
#include "RecordingPopupMenu.h"
#include "WindowTestSupport.h"

#include <vector>

using namespace controlstest;

namespace {

// Stands in for a dialog: it keeps the ids of the clicks its children report, so that a test can
// tell no command from one and one from two.
class CMouseCommandParent : public CWnd {
public:
    std::vector<UINT> m_ids;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Clicks only: the system's owner-drawn button itself reports
        // double clicks (BN_DOUBLECLICKED) from its default handling.
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            // The low word of wParam is the control's id and the high word the notification code.
            // Returning here keeps the click from the default handling of CWnd, while other
            // notifications still go there.
            m_ids.push_back(LOWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Owns the parent and the controls that Add makes. The parent stands on the screen at a fixed
// place, since the injected mouse acts on whatever window lies under the cursor.
class ButtonMouse : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), L"Parent",
                                      WS_POPUP | WS_CLIPCHILDREN, CRect(40, 40, 440, 240), NULL, 0));
        m_parent.ShowWindow(SW_SHOW);
        // Mouse input goes to the topmost window under the cursor, so the parent is brought to the
        // front before a test moves the mouse.
        m_parent.SetForegroundWindow();
        m_parent.SetActiveWindow();
        // The record is shared by the tests, so trackings of an earlier test would otherwise be
        // counted in this one.
        menutest::Recorded().Clear();
        PumpPending();
    }
    void TearDown() override
    {
        // The point lies outside the parent, which covers (40, 40) to (440, 240). The cursor thus
        // rests on none of the buttons while they are destroyed.
        MoveTo(CPoint(600, 600));
        for (CExtButton* p : m_controls) {
            // The window goes before its object. A control whose window is already gone is only
            // deleted.
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
            delete p;
        }
        m_parent.DestroyWindow();
        PumpPending();
    }
    // Creates a control and hands it to m_controls, which owns it from then on; callers must not
    // delete the returned pointer. T has to derive from CExtButton to fit the list. EXPECT is used
    // because ASSERT returns without a value and cannot stand in a function that returns T*.
    template <class T>
    T* Add(LPCTSTR lpszText, DWORD dwStyle, const CRect& rc, UINT nId)
    {
        T* p = new T;
        EXPECT_TRUE(p->Create(lpszText, WS_CHILD | WS_VISIBLE | dwStyle, rc, &m_parent, nId));
        // Entered even if Create failed, so that TearDown still deletes the object.
        m_controls.push_back(p);
        PumpPending();
        return p;
    }

    CMouseCommandParent m_parent;
    std::vector<CExtButton*> m_controls;
};

TEST_F(ButtonMouse, ReleasedOutsideSendsNothingAndBackInsideBeforeTheReleaseSendsOne)
{
    CExtButton* p = Add<CExtButton>(L"Press", BS_PUSHBUTTON, CRect(20, 20, 140, 50), 100);
    const CPoint ptIn = ScreenPoint(p->GetSafeHwnd(), 60, 15);
    // The button is 30 pixels high, so y = 120 lies 90 pixels below its edge, yet still over the
    // parent.
    const CPoint ptOut = ScreenPoint(p->GetSafeHwnd(), 60, 120);
    MoveTo(ptIn);
    LeftDown(ptIn);
    EXPECT_NE(0, p->m_nStateFlags & CExtButton::statePressed);
    MoveTo(ptOut);
    EXPECT_EQ(0, p->m_nStateFlags & CExtButton::statePressed);
    // The button must keep the capture while the cursor is away. Otherwise the release would go to
    // the window under the cursor and the press would never end for the button.
    EXPECT_EQ(p->GetSafeHwnd(), ::GetCapture());
    LeftUp(ptOut);
    EXPECT_TRUE(m_parent.m_ids.empty());

    // The list is still empty after the first gesture, so the single command counted below can
    // only come from this second one.
    MoveTo(ptIn);
    LeftDown(ptIn);
    MoveTo(ptOut);
    MoveTo(ptIn);
    EXPECT_NE(0, p->m_nStateFlags & CExtButton::statePressed);
    LeftUp(ptIn);
    ASSERT_EQ(1u, m_parent.m_ids.size());
    EXPECT_EQ(100u, m_parent.m_ids[0]);
}

TEST_F(ButtonMouse, ASplitButtonCommandsFromItsMainPartAndOpensItsMenuFromTheDropDownPart)
{
    CExtButton* p = Add<CExtButton>(L"Split", BS_PUSHBUTTON, CRect(20, 20, 140, 50), 101);
    // The button's menu carries the drop-down items as its first sub-menu.
    ASSERT_TRUE(p->m_menu.CreateMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 5, L"Five");
    // Detach gives the handle to m_menu, which destroys its sub-menus with itself. Without it the
    // destructor of sub would destroy a menu that is still in use.
    p->m_menu.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), L"Menu");
    p->m_nStateFlags |= CExtButton::stateSeparatedDropDown;
    menutest::ScopedMenuSupplier supplier(m_parent.GetSafeHwnd());
    // The button is 120 pixels wide: x = 40 falls into the main part and x = 115, five pixels from
    // the right edge, into the drop-down part.
    Click(ScreenPoint(p->GetSafeHwnd(), 40, 15));
    EXPECT_EQ(1u, m_parent.m_ids.size());
    EXPECT_TRUE(menutest::Recorded().tracks.empty());
    Click(ScreenPoint(p->GetSafeHwnd(), 115, 15));
    // Still the one command of the first click: opening the menu sends none.
    EXPECT_EQ(1u, m_parent.m_ids.size());
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    CRect rcWnd;
    p->GetWindowRect(&rcWnd);
    // The menu is placed by the centre of the whole button, 60 pixels from its left edge, and not
    // by the clicked point at 115.
    EXPECT_EQ(rcWnd.CenterPoint().x, menutest::Recorded().tracks[0].pt.x);
    // A plain button with a menu opens it on every click.
    p->m_nStateFlags &= ~CExtButton::stateSeparatedDropDown;
    // The same point sent a command while the button was split; now it adds a second tracking and
    // the number of commands stays at 1.
    Click(ScreenPoint(p->GetSafeHwnd(), 40, 15));
    EXPECT_EQ(2u, menutest::Recorded().tracks.size());
    EXPECT_EQ(1u, m_parent.m_ids.size());
}

TEST_F(ButtonMouse, ABoxDraggedOutsideShowsTheHotLookAndDoesNotChangeOnRelease)
{
    CExtCheckBox* p = Add<CExtCheckBox>(L"Box", BS_AUTOCHECKBOX, CRect(20, 20, 140, 44), 102);
    const CPoint ptIn = ScreenPoint(p->GetSafeHwnd(), 30, 12);
    const CPoint ptOut = ScreenPoint(p->GetSafeHwnd(), 30, 100);
    MoveTo(ptIn);
    LeftDown(ptIn);
    // The index is the check state plus three for each step of the look. The box is unchecked, so
    // the expected value is 0 + 3 = 3 while pressed inside and 0 + 6 = 6 once dragged outside.
    EXPECT_EQ(0 + 3 * 1, p->GetStateIndex());
    MoveTo(ptOut);
    EXPECT_EQ(0 + 3 * 2, p->GetStateIndex());
    LeftUp(ptOut);
    EXPECT_EQ(0, (int)p->SendMessage(BM_GETCHECK));
    EXPECT_TRUE(m_parent.m_ids.empty());
    // A full click afterwards checks the box and sends one command, so the abandoned press has
    // left nothing behind that blocks the next one.
    Click(ptIn);
    EXPECT_EQ(1, (int)p->SendMessage(BM_GETCHECK));
    EXPECT_EQ(1u, m_parent.m_ids.size());
}

TEST_F(ButtonMouse, PicturesOfButtonsAndBoxes)
{
    Add<CExtButton>(L"Normal", BS_PUSHBUTTON, CRect(10, 10, 120, 40), 1);
    Add<CExtButton>(L"Default", BS_DEFPUSHBUTTON, CRect(130, 10, 240, 40), 2);
    CExtButton* pDisabled = Add<CExtButton>(L"Disabled", BS_PUSHBUTTON, CRect(250, 10, 360, 40), 3);
    pDisabled->EnableWindow(FALSE);
    CExtButton* pHover = Add<CExtButton>(L"Hovered", BS_PUSHBUTTON, CRect(10, 50, 120, 80), 4);
    // There is only one cursor, so the hovered and pressed looks are set directly in the flags
    // instead of being brought about with the mouse.
    pHover->m_nStateFlags |= CExtButton::stateHover;
    CExtButton* pPressed = Add<CExtButton>(L"Pressed", BS_PUSHBUTTON, CRect(130, 50, 240, 80), 5);
    pPressed->m_nStateFlags |= CExtButton::stateHover | CExtButton::statePressed;
    CExtButton* pSplit = Add<CExtButton>(L"Split", BS_PUSHBUTTON, CRect(250, 50, 360, 80), 6);
    pSplit->m_menu.CreatePopupMenu();
    pSplit->m_menu.AppendMenu(MF_STRING, 1, L"One");
    pSplit->m_nStateFlags |= CExtButton::stateSeparatedDropDown;
    UpdateNow(m_parent.GetSafeHwnd());
    PumpFor(100);
    // Mouse messages of the pump may have ended the set states: set them
    // again and paint at once.
    pHover->m_nStateFlags |= CExtButton::stateHover;
    pPressed->m_nStateFlags |= CExtButton::stateHover | CExtButton::statePressed;
    pPressed->m_nPressedPart = CExtButton::partMain;
    // RDW_UPDATENOW paints before the call returns, so no message can change the flags between
    // setting them and painting.
    pHover->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    pPressed->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // Spans both rows of three buttons in client coordinates. It is converted next because the
    // picture is taken from the screen.
    CRect rcPush(10, 10, 360, 80);
    m_parent.ClientToScreen(&rcPush);
    rcPush.InflateRect(4, 4);
    EXPECT_TRUE(WriteScreenPicture(L"push-button.png", rcPush, 2));

    for (CExtButton* p : m_controls) {
        p->DestroyWindow();
        delete p;
    }
    // The objects are deleted already; without this TearDown would delete them a second time. The
    // ids and the places are then free for the boxes.
    m_controls.clear();
    Add<CExtCheckBox>(L"Unchecked", BS_AUTO3STATE, CRect(10, 10, 130, 30), 1);
    Add<CExtCheckBox>(L"Checked", BS_AUTO3STATE, CRect(10, 35, 130, 55), 2)->SendMessage(BM_SETCHECK, 1);
    // Check state 2 is the indeterminate one, which is why these boxes are made with
    // BS_AUTO3STATE.
    Add<CExtCheckBox>(L"Indeterminate", BS_AUTO3STATE, CRect(10, 60, 130, 80), 3)->SendMessage(BM_SETCHECK, 2);
    CExtCheckBox* pOff = Add<CExtCheckBox>(L"Disabled", BS_AUTOCHECKBOX, CRect(10, 85, 130, 105), 4);
    pOff->SendMessage(BM_SETCHECK, 1);
    pOff->EnableWindow(FALSE);
    // WS_GROUP starts the group and the second radio button, without it, belongs to the same one.
    // Only one of the two is checked.
    Add<CExtRadioButton>(L"Radio one", BS_AUTORADIOBUTTON | WS_GROUP, CRect(150, 10, 270, 30), 5)
        ->SendMessage(BM_SETCHECK, 1);
    Add<CExtRadioButton>(L"Radio two", BS_AUTORADIOBUTTON, CRect(150, 35, 270, 55), 6);
    Add<CExtCheckBox>(L"Push-like", BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(150, 60, 270, 90), 7)
        ->SendMessage(BM_SETCHECK, 1);
    UpdateNow(m_parent.GetSafeHwnd());
    PumpFor(100);
    CRect rcBoxes(10, 10, 270, 105);
    m_parent.ClientToScreen(&rcBoxes);
    rcBoxes.InflateRect(4, 4);
    EXPECT_TRUE(WriteScreenPicture(L"check-radio.png", rcBoxes, 2));
}

} // namespace
