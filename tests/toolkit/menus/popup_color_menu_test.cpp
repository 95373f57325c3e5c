// Test runs alone: reads the menu's pixels from the screen.
// The colour menu: its tables, grid navigation, geometry, the notifications
// it posts and the results it ends with, its painting and its leaks.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "AfxWndClass.h"
#include "RecordedSounds.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupColorMenuWnd.h"
#include "ExtPopupMenuSite.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

using Color = CExtPopupColorMenuWnd;

// One recorded notification with its raw parameters, so that a test can check the order and
// content of several after the fact.
struct Posted {
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};

// Records the colour notifications and the commands it gets.
class ColorReceiver : public CWnd {
public:
    std::vector<Posted> m_posted;
    std::vector<UINT> m_commands;

protected:
    // Notifications are recorded when they are dispatched, not when they are posted, so a test
    // must pump messages before it reads m_posted. Key, Move and Release of the fixture do that
    // before they return.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == Color::g_nMsgNotifyColorChanged || message == Color::g_nMsgNotifyColorChangedFinally ||
            message == Color::g_nMsgNotifyCustColor) {
            // wParam carries the colour and lParam the menu's cookie; the tests compare both.
            m_posted.push_back({message, wParam, lParam});
            return 0;
        }
        if (message == WM_COMMAND) {
            m_commands.push_back((UINT)wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using menusounds::g_sounds;
using menusounds::RecordSound;

// A colour menu with a table of n plain colours.
Color* MenuWithColors(int n, int nColumns)
{
    // The caller owns the menu. The table tests hold it in a unique_ptr because they never track
    // it.
    Color* pMenu = new Color;
    pMenu->RemoveAllColors();
    // The index becomes the red part, so the entries differ from each other up to 256 of them.
    // Each entry is made with new and handed over to the menu; nothing here deletes it.
    for (int i = 0; i < n; ++i)
        pMenu->AddColor(new Color::COLORREF_TABLE_ENTRY(0, RGB(i, 0, 0), L"c"));
    // The count is passed on unchecked, so that a test can hand in 0 and see how the menu corrects
    // it.
    pMenu->SetColumnCount(nColumns);
    return pMenu;
}

TEST(ColorMenuTables, ANewMenuShowsTheFortyDefaultColoursInEightColumns)
{
    Color menu;
    EXPECT_EQ(40, menu.GetColorCount());
    EXPECT_EQ(8, menu.GetColumnCount());
    // 40 colours in 8 columns fill 5 rows exactly.
    EXPECT_EQ(CSize(8, 5), menu.GetGridSize());
    EXPECT_EQ(CSize(16, 16), menu.GetCellSize());
    EXPECT_EQ(CSize(2, 2), menu.GetCellSpacing());
    // COLORREF(-1) has all bits set, while RGB() leaves the top byte 0. It can therefore never
    // equal a colour made with RGB().
    EXPECT_EQ(COLORREF(-1), menu.m_clrInitial);
    EXPECT_TRUE(menu.m_bEnableBtnColorDefault);
    EXPECT_TRUE(menu.m_bEnableBtnColorCustom);
    EXPECT_EQ(CString(L"Default Color"), menu.m_sBtnTextColorDefault);
    EXPECT_EQ(CString(L"Custom Color ..."), menu.m_sBtnTextColorCustom);
    EXPECT_EQ(-1, menu.GetCurrentColorItem());
    // A COLORREF holds blue, green, red from the high byte down, so 0x2068FF is red 0xFF, green
    // 0x68, blue 0x20: an orange.
    EXPECT_EQ(COLORREF(0x2068FF), menu.GetColorAt(9));
    EXPECT_EQ(CString(L"Orange"), menu.GetColorNameAt(9));
    EXPECT_EQ(COLORREF(0x666666), menu.GetColorAt(15));
    EXPECT_EQ(COLORREF(0xFFFFFF), menu.GetColorAt(39));
    // Both ends of the range are tried: 40 is one past the last entry. A bad index gives a null
    // entry, colour 0 and an empty name. As 0 is also the value of black, only the null entry
    // tells a bad index from a black cell.
    EXPECT_EQ(nullptr, menu.GetColorEntry(40));
    EXPECT_EQ(nullptr, menu.GetColorEntry(-1));
    EXPECT_EQ(COLORREF(0), menu.GetColorAt(40));
    EXPECT_EQ(CString(), menu.GetColorNameAt(-1));
    EXPECT_EQ(9, menu.FindColorIndex(0x2068FF));
    EXPECT_EQ(-1, menu.FindColorIndex(0x123456));
    // The position is column, then row: 9 % 8 = 1 and 9 / 8 = 1.
    EXPECT_EQ(CSize(1, 1), menu.GetCellPosition(9));
}

TEST(ColorMenuTables, AColumnCountBelowOneIsTakenAsOne)
{
    std::unique_ptr<Color> pMenu(MenuWithColors(3, 0));
    // With the count raised from 0 to 1, three colours make three rows of one cell.
    EXPECT_EQ(1, pMenu->GetColumnCount());
    EXPECT_EQ(CSize(1, 3), pMenu->GetGridSize());
    pMenu->SetColumnCount(-5);
    EXPECT_EQ(1, pMenu->GetColumnCount());
    // In a single column Down goes 1, 2 and then wraps to 0. Right stays where it is, since the
    // row holds only that cell.
    EXPECT_EQ(2, pMenu->GetNextCellIndex(1, VK_DOWN));
    EXPECT_EQ(0, pMenu->GetNextCellIndex(2, VK_DOWN));
    EXPECT_EQ(1, pMenu->GetNextCellIndex(1, VK_RIGHT));
}

TEST(ColorMenuTables, AShortTableIsOneRowAsWideAsItself)
{
    std::unique_ptr<Color> pMenu(MenuWithColors(5, 8));
    // The width is the smaller of the table and the column count, here 5 and not 8.
    EXPECT_EQ(CSize(5, 1), pMenu->GetGridSize());
    pMenu->RemoveAllColors();
    EXPECT_EQ(0, pMenu->GetColorCount());
    // Only the height is checked for an empty table.
    EXPECT_EQ(0, pMenu->GetGridSize().cy);
    // With no cells there is no cell 0 to start from, so the index stays -1, unlike the first
    // arrow in a filled table.
    EXPECT_EQ(-1, pMenu->GetNextCellIndex(-1, VK_RIGHT));
}

// count, columns, current, key, expected
using ColorNavCase = std::tuple<int, int, int, UINT, int>;
// These cases need no window: the next cell follows from the count, the columns, the current index
// and the key alone.
class ColorMenuNavigation : public ::testing::TestWithParam<ColorNavCase> {};

TEST_P(ColorMenuNavigation, ArrowsMoveThroughTheGrid)
{
    const auto [n, nCols, nCur, nKey, nExpected] = GetParam();
    // A fresh menu for each case, so no case depends on the one before.
    std::unique_ptr<Color> pMenu(MenuWithColors(n, nCols));
    EXPECT_EQ(nExpected, pMenu->GetNextCellIndex(nCur, nKey));
}

// Arrows wrap within their own row or column. In the full grid cell 33 is column 1 of the last
// row, so Down gives 1. With 13 colours the last row is cells 8 to 12: Down from 6 would need cell
// 14, so column 6 has one cell and the index stays, while Right from 12 wraps to 8. Index 40 is
// past the table and counts as no cell, so an arrow gives 0. Home is no arrow and leaves the index
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorMenuNavigation,
    ::testing::Values(
        // 40 colours in 8 columns.
        ColorNavCase{40, 8, 33, VK_DOWN, 1}, ColorNavCase{40, 8, 2, VK_UP, 34}, ColorNavCase{40, 8, 15, VK_RIGHT, 8},
        ColorNavCase{40, 8, 8, VK_LEFT, 15}, ColorNavCase{40, 8, 9, VK_DOWN, 17}, ColorNavCase{40, 8, 17, VK_UP, 9},
        ColorNavCase{40, 8, 9, VK_RIGHT, 10}, ColorNavCase{40, 8, 9, VK_LEFT, 8}, ColorNavCase{40, 8, 9, VK_HOME, 9},
        // 13 colours: rows of 8 and 5.
        ColorNavCase{13, 8, 6, VK_DOWN, 6}, ColorNavCase{13, 8, 2, VK_UP, 10}, ColorNavCase{13, 8, 4, VK_DOWN, 12},
        ColorNavCase{13, 8, 12, VK_DOWN, 4}, ColorNavCase{13, 8, 12, VK_RIGHT, 8}, ColorNavCase{13, 8, 8, VK_LEFT, 12},
        ColorNavCase{13, 8, 7, VK_UP, 7},
        // A table shorter than the columns: one row.
        ColorNavCase{5, 8, 3, VK_UP, 3}, ColorNavCase{5, 8, 3, VK_DOWN, 3}, ColorNavCase{5, 8, 4, VK_RIGHT, 0},
        ColorNavCase{5, 8, 0, VK_LEFT, 4},
        // The first arrow from nothing or a button selects cell 0.
        ColorNavCase{40, 8, -1, VK_DOWN, 0}, ColorNavCase{40, 8, Color::itemDefaultButton, VK_LEFT, 0},
        ColorNavCase{40, 8, Color::itemCustomButton, VK_UP, 0}, ColorNavCase{40, 8, 40, VK_UP, 0},
        // One colour: nothing moves.
        ColorNavCase{1, 8, 0, VK_RIGHT, 0}, ColorNavCase{1, 8, 0, VK_DOWN, 0}));

// Tests that need a tracked menu follow one path: NewMenu, settings on the menu, Track, then Key,
// Move or Release, and Ended before the result is read. Once tracking has begun, no test deletes
// the menu or touches it after it has ended. The receiver window is shared by the suite, so its
// records are cleared for each test.
class ColorMenuTracking : public ::testing::Test {
protected:
    static ColorReceiver* s_pReceiver;

    static void SetUpTestSuite()
    {
        s_pReceiver = new ColorReceiver;
        // Without WS_VISIBLE the window stays hidden and cannot cover the menu whose pixels are
        // read from the screen.
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0), L"colour receiver", WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    }
    static void TearDownTestSuite()
    {
        // Menus are closed and their remaining messages pumped while the receiver still exists,
        // because they send to its window.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        s_pReceiver->DestroyWindow();
        // CWnd does not delete itself when its window is destroyed, so the object is deleted here,
        // after DestroyWindow.
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        s_pReceiver->m_posted.clear();
        s_pReceiver->m_commands.clear();
        g_sounds.clear();
        // The sound function is one static for all menus. The old one is kept so that TearDown can
        // put it back.
        m_pfnOldSound = CExtPopupBaseWnd::g_pfnPlayOpenSound;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = &RecordSound;
    }
    void TearDown() override
    {
        // A test may finish with its menu still open. It is closed and pumped before the sound
        // function is restored, so that sounds made while closing still go to the recorder.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        CExtPopupBaseWnd::g_pfnPlayOpenSound = m_pfnOldSound;
    }

    Color* NewMenu()
    {
        Color* pMenu = new Color;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return the menu.
        EXPECT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
        // The cookie and the default colour are unusual values, so a notification that carries
        // them must have taken them from this menu.
        pMenu->m_lParamCookie = 0x77;
        pMenu->m_clrDefault = RGB(1, 2, 3);
        return pMenu;
    }
    // Starts tracking and waits until the menu has opened. Returns NULL if tracking did not start;
    // the menu is then already deleted and the caller must not use it.
    Color* Track(Color* pMenu, DWORD dwFlags = 0)
    {
        // A value that no test expects. A later 0 was thus written by the menu and is not left
        // over.
        m_nResult = 0xABCD;
        if (!pMenu->TrackPopupMenu(dwFlags | CExtPopupMenuWnd::trackReturnCommand, 200, 150, NULL, NULL, NULL,
                                   &m_nResult)) {
            delete pMenu;
            return NULL;
        }
        // Tracking is asked about first: if it has ended, the short circuit keeps pMenu from being
        // touched.
        PumpUntil([&] { return !CExtPopupMenuWnd::IsTrackingActive() || pMenu->IsAnimationFinished(); });
        PumpFor(10);
        // What the opening itself posted or played is dropped, so the tests can count
        // notifications and sounds from index 0.
        s_pReceiver->m_posted.clear();
        g_sounds.clear();
        return pMenu;
    }
    // Calls the menu's translator directly, so the test does not depend on keyboard focus. The
    // result tells whether the menu handled the key. The menu may end during the pump, so pMenu is
    // not used after it.
    static bool Key(CExtPopupMenuWnd* pMenu, UINT nChar)
    {
        bool bNoEat = false;
        const bool bHandled = pMenu->TranslateKeyboardEvent(nChar, 1, ::MapVirtualKeyW(nChar, 0), bNoEat);
        PumpPending();
        return bHandled;
    }
    // The point is in client coordinates of the menu, as CalcCellRect and the button rectangles
    // give it. The real cursor does not move.
    static void Move(CExtPopupMenuWnd* pMenu, CPoint ptClient)
    {
        bool bNoEat = false;
        pMenu->TranslateMouseMoveEvent(0, ptClient, bNoEat);
        PumpPending();
    }
    // Sends only the button-up, with no button-down before it, since the release is what chooses.
    static bool Release(CExtPopupMenuWnd* pMenu, CPoint ptClient)
    {
        bool bNoEat = false;
        const bool b = pMenu->TranslateMouseClickEvent(WM_LBUTTONUP, ptClient, bNoEat);
        PumpPending();
        return b;
    }
    // A menu ends through messages, not within the key or click call, so this pumps until tracking
    // is over. m_nResult is to be read only after it returns true.
    static bool Ended() { return PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 1000); }

    QuietMenuOpening m_quiet;
    CExtPopupBaseWnd::PlaySoundFunction m_pfnOldSound = NULL;
    // The menu gets the address of this member and writes the result through it. TearDown closes
    // open menus while the fixture still exists, so even a late write finds it.
    UINT m_nResult = 0;
};
ColorReceiver* ColorMenuTracking::s_pReceiver = NULL;

TEST_F(ColorMenuTracking, TheInitialColoursCellBecomesCurrentAndMarked)
{
    Color* pMenu = NewMenu();
    // Set before Track, because the menu looks for the cell of this colour when it opens. The
    // colour is entry 9 of the default table.
    pMenu->m_clrInitial = 0x2068FF;
    ASSERT_NE(nullptr, Track(pMenu));
    EXPECT_EQ(9, pMenu->GetInitialCellIndex());
    EXPECT_EQ(9, pMenu->GetCurrentColorItem());
    EXPECT_FALSE(pMenu->IsNothingDisplayed());
    // The colour cells are not items of the base menu: HitTest finds nothing over a cell, and only
    // HitTestColor knows it.
    EXPECT_EQ(-1, pMenu->HitTest(pMenu->CalcCellRect(3).CenterPoint()));
}

TEST_F(ColorMenuTracking, HitTestingFindsCellsAndButtons)
{
    Color* pMenu = NewMenu();
    ASSERT_NE(nullptr, Track(pMenu));
    // The two ends of the first row, the start of the second row and the last cell.
    for (int i : {0, 7, 8, 39})
        EXPECT_EQ(i, pMenu->HitTestColor(pMenu->CalcCellRect(i).CenterPoint()));
    EXPECT_EQ(Color::itemDefaultButton, pMenu->HitTestColor(pMenu->GetDefaultButtonRect().CenterPoint()));
    EXPECT_EQ(Color::itemCustomButton, pMenu->HitTestColor(pMenu->GetCustomButtonRect().CenterPoint()));
    EXPECT_EQ(-1, pMenu->HitTestColor(CPoint(1, 1)));
    // Cells lie between the two buttons, each 20 pixels from the next.
    EXPECT_LT(pMenu->GetDefaultButtonRect().bottom, pMenu->CalcCellRect(0).top);
    EXPECT_LT(pMenu->CalcCellRect(39).bottom, pMenu->GetCustomButtonRect().top);
    // The distance is the cell of 16 plus the spacing of 2 on both sides: 16 + 2 * 2 = 20.
    // CalcCellRect returns the bare cell without the spacing.
    EXPECT_EQ(20, pMenu->CalcCellRect(1).left - pMenu->CalcCellRect(0).left);
    EXPECT_EQ(20, pMenu->CalcCellRect(8).top - pMenu->CalcCellRect(0).top);
    EXPECT_EQ(CSize(16, 16), pMenu->CalcCellRect(5).Size());
}

TEST_F(ColorMenuTracking, HidingTheDefaultButtonMovesTheCellsUpByItsBlock)
{
    Color* pWith = NewMenu();
    ASSERT_NE(nullptr, Track(pWith));
    // The measures are copied out now, because this menu is closed before the second one is opened
    // for comparison.
    const CRect rcButton = pWith->GetDefaultButtonRect();
    const int nTopWith = pWith->CalcCellRect(0).top;
    const int nExtent = g_PaintManagerHolder.GetPaintManager()->GetMenuSeparatorExtent();
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(20);
    Color* pWithout = NewMenu();
    pWithout->m_bEnableBtnColorDefault = false;
    ASSERT_NE(nullptr, Track(pWithout));
    EXPECT_TRUE(pWithout->GetDefaultButtonRect().IsRectEmpty());
    // The block is the button, a separator and 6 more pixels. Both tops are client coordinates, so
    // the place of the menus on the screen does not matter.
    EXPECT_EQ(nTopWith - (rcButton.Height() + nExtent + 6), pWithout->CalcCellRect(0).top);
    EXPECT_EQ(Color::itemCustomButton, pWithout->HitTestColor(pWithout->GetCustomButtonRect().CenterPoint()));
}

TEST_F(ColorMenuTracking, MovingOverCellsPostsTheirColoursAndTheMarginTheInitialOne)
{
    Color* pMenu = NewMenu();
    // Differs from the colour of cell 9 and from the default colour, so each notification below
    // shows which source it took its colour from.
    pMenu->m_clrInitial = RGB(9, 9, 9);
    ASSERT_NE(nullptr, Track(pMenu));
    Move(pMenu, pMenu->CalcCellRect(9).CenterPoint());
    EXPECT_EQ(9, pMenu->GetCurrentColorItem());
    ASSERT_EQ(1u, s_pReceiver->m_posted.size());
    EXPECT_EQ(Color::g_nMsgNotifyColorChanged, s_pReceiver->m_posted[0].nMsg);
    EXPECT_EQ(WPARAM(0x2068FF), s_pReceiver->m_posted[0].wParam);
    EXPECT_EQ(LPARAM(0x77), s_pReceiver->m_posted[0].lParam);
    // The same cell again posts nothing.
    Move(pMenu, pMenu->CalcCellRect(9).CenterPoint() + CPoint(1, 0));
    EXPECT_EQ(1u, s_pReceiver->m_posted.size());
    // The margin between cells: no item, the initial colour.
    const CRect rc9 = pMenu->CalcCellRect(9);
    // Cells are 16 wide and 20 apart, which leaves a gap of 4 pixels. The right edge of a CRect is
    // already outside it, so right + 1 is the second pixel of the gap.
    Move(pMenu, CPoint(rc9.right + 1, rc9.top + 4));
    EXPECT_EQ(-1, pMenu->GetCurrentColorItem());
    ASSERT_EQ(2u, s_pReceiver->m_posted.size());
    EXPECT_EQ(Color::g_nMsgNotifyColorChanged, s_pReceiver->m_posted[1].nMsg);
    EXPECT_EQ(WPARAM(RGB(9, 9, 9)), s_pReceiver->m_posted[1].wParam);
    // The custom button: current, but nothing posted.
    Move(pMenu, pMenu->GetCustomButtonRect().CenterPoint());
    EXPECT_EQ(Color::itemCustomButton, pMenu->GetCurrentColorItem());
    EXPECT_EQ(2u, s_pReceiver->m_posted.size());
    // The default button: the default colour.
    Move(pMenu, pMenu->GetDefaultButtonRect().CenterPoint());
    // The default button does post: m_clrDefault as NewMenu set it. Hovering alone never ended the
    // menu, as the last check shows.
    ASSERT_EQ(3u, s_pReceiver->m_posted.size());
    EXPECT_EQ(WPARAM(RGB(1, 2, 3)), s_pReceiver->m_posted[2].wParam);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(ColorMenuTracking, EnterWithoutAnItemEndsWithZeroAndPostsNothing)
{
    Color* pMenu = NewMenu();
    ASSERT_NE(nullptr, Track(pMenu));
    // Enter counts as handled even with nothing current; it ends the menu as a cancel does.
    EXPECT_TRUE(Key(pMenu, VK_RETURN));
    EXPECT_TRUE(Ended());
    EXPECT_EQ(0u, m_nResult);
    EXPECT_TRUE(s_pReceiver->m_posted.empty());
}

TEST_F(ColorMenuTracking, ArrowsThenEnterChooseACell)
{
    Color* pMenu = NewMenu();
    ASSERT_NE(nullptr, Track(pMenu));
    // The first arrow selects cell 0, Down goes to 8 and Right to 9. Each step changes the cell
    // and posts once, which makes the three notifications.
    EXPECT_TRUE(Key(pMenu, VK_RIGHT));
    EXPECT_EQ(0, pMenu->GetCurrentColorItem());
    EXPECT_TRUE(Key(pMenu, VK_DOWN));
    EXPECT_TRUE(Key(pMenu, VK_RIGHT));
    EXPECT_EQ(9, pMenu->GetCurrentColorItem());
    ASSERT_EQ(3u, s_pReceiver->m_posted.size());
    EXPECT_EQ(WPARAM(0x2068FF), s_pReceiver->m_posted[2].wParam);
    EXPECT_TRUE(Key(pMenu, VK_RETURN));
    EXPECT_TRUE(Ended());
    EXPECT_EQ(UINT(0x2068FF), m_nResult);
    // Enter adds one notification of the final kind. It carries the same colour that the menu
    // returns as its result.
    ASSERT_EQ(4u, s_pReceiver->m_posted.size());
    EXPECT_EQ(Color::g_nMsgNotifyColorChangedFinally, s_pReceiver->m_posted[3].nMsg);
    EXPECT_EQ(WPARAM(0x2068FF), s_pReceiver->m_posted[3].wParam);
    // The choice plays the command sound (closing may add its own).
    ASSERT_FALSE(g_sounds.empty());
    EXPECT_EQ(3, g_sounds[0]);
}

TEST_F(ColorMenuTracking, AnUnchangedArrowIsNotHandled)
{
    Color* pMenu = NewMenu();
    // With one colour the first Right goes from nothing to cell 0 and is handled. The second finds
    // 0 again, so it reports false and posts nothing, which leaves one notification in all.
    pMenu->RemoveAllColors();
    pMenu->AddColor(new Color::COLORREF_TABLE_ENTRY(0, RGB(5, 5, 5), L"only"));
    ASSERT_NE(nullptr, Track(pMenu));
    EXPECT_TRUE(Key(pMenu, VK_RIGHT));
    EXPECT_FALSE(Key(pMenu, VK_RIGHT));
    EXPECT_FALSE(Key(pMenu, 'Q'));
    EXPECT_EQ(1u, s_pReceiver->m_posted.size());
}

TEST_F(ColorMenuTracking, TheButtonsEndWithTheirOwnResults)
{
    Color* pMenu = NewMenu();
    ASSERT_NE(nullptr, Track(pMenu));
    EXPECT_TRUE(Release(pMenu, pMenu->GetDefaultButtonRect().CenterPoint()));
    EXPECT_TRUE(Ended());
    // The result only names the button; the default colour itself travels in the notification.
    EXPECT_EQ(Color::resultDefaultColor, m_nResult);
    ASSERT_EQ(1u, s_pReceiver->m_posted.size());
    EXPECT_EQ(Color::g_nMsgNotifyColorChangedFinally, s_pReceiver->m_posted[0].nMsg);
    EXPECT_EQ(WPARAM(RGB(1, 2, 3)), s_pReceiver->m_posted[0].wParam);

    // The first menu has ended, so the second part needs a new one. Track clears the records, and
    // counting starts at 0 again.
    pMenu = NewMenu();
    ASSERT_NE(nullptr, Track(pMenu));
    // The button is made current directly, as arrows move only among the cells.
    pMenu->SetCurrentColorItem(Color::itemCustomButton);
    EXPECT_TRUE(Key(pMenu, VK_RETURN));
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Color::resultCustomColor, m_nResult);
    ASSERT_EQ(1u, s_pReceiver->m_posted.size());
    EXPECT_EQ(Color::g_nMsgNotifyCustColor, s_pReceiver->m_posted[0].nMsg);
    // No colour is known yet when the custom button is chosen, so wParam is 0 and only the cookie
    // identifies the menu.
    EXPECT_EQ(WPARAM(0), s_pReceiver->m_posted[0].wParam);
    EXPECT_EQ(LPARAM(0x77), s_pReceiver->m_posted[0].lParam);
}

TEST_F(ColorMenuTracking, AReleaseOverACellChoosesItAndOverNothingDoesNothing)
{
    Color* pMenu = NewMenu();
    ASSERT_NE(nullptr, Track(pMenu));
    // A release over no item is handled, yet the menu stays open.
    EXPECT_TRUE(Release(pMenu, CPoint(1, 1)));
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    bool bNoEat = false;
    // The press is not handled and chooses nothing; the release that follows at the same point
    // does.
    EXPECT_FALSE(pMenu->TranslateMouseClickEvent(WM_LBUTTONDOWN, pMenu->CalcCellRect(39).CenterPoint(), bNoEat));
    EXPECT_TRUE(Release(pMenu, pMenu->CalcCellRect(39).CenterPoint()));
    EXPECT_TRUE(Ended());
    EXPECT_EQ(UINT(0xFFFFFF), m_nResult);
}

TEST_F(ColorMenuTracking, EscAndAltEndATopLevelMenuWithZero)
{
    for (UINT nKey : {UINT(VK_ESCAPE), UINT(VK_MENU)}) {
        // Each key needs its own menu, since the pass before ended the last one.
        Color* pMenu = NewMenu();
        ASSERT_NE(nullptr, Track(pMenu));
        // Makes a cell current first, so the 0 below shows that the keys drop the selection. The
        // arrow's own notification is then cleared, so an empty list proves that closing posts
        // none.
        Key(pMenu, VK_RIGHT);
        s_pReceiver->m_posted.clear();
        EXPECT_TRUE(Key(pMenu, nKey));
        EXPECT_TRUE(Ended());
        EXPECT_EQ(0u, m_nResult);
        EXPECT_TRUE(s_pReceiver->m_posted.empty());
    }
}

TEST_F(ColorMenuTracking, TheWheelNeverScrollsTheMenu)
{
    Color* pMenu = NewMenu();
    ASSERT_NE(nullptr, Track(pMenu));
    bool bNoEat = false;
    // True with bNoEat false means that the menu takes the turn and does not let it pass on. The
    // hook data is 0, so the menu must answer without reading it.
    EXPECT_TRUE(pMenu->TranslateMouseWheelEvent(WM_MOUSEWHEEL, 0, bNoEat));
    EXPECT_FALSE(bNoEat);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(ColorMenuTracking, CellsShowTheirColoursAndTheInitialCellIsDrawnPressed)
{
    Color* pMenu = NewMenu();
    pMenu->m_clrInitial = 0x2068FF;
    ASSERT_NE(nullptr, Track(pMenu));
    // Moves the current cell from 9 to 10, so that the initial and the current cell are different
    // ones and both marks can be checked.
    Key(pMenu, VK_RIGHT);
    EXPECT_EQ(10, pMenu->GetCurrentColorItem());
    // The window must be painted before its pixels are read from the screen.
    UpdateNow(pMenu->m_hWnd);
    PumpFor(30);
    for (int i : {0, 9, 13, 26, 39}) {
        const CPoint pt = pMenu->CalcCellRect(i).CenterPoint();
        EXPECT_EQ(pMenu->GetColorAt(i), ScreenPixel(pMenu->m_hWnd, pt.x, pt.y)) << i;
    }
    // The cell frames are drawn in the dark shadow colour.
    const CRect rc3 = pMenu->CalcCellRect(3);
    const COLORREF clrFrame = g_PaintManagerHolder.GetPaintManager()->GetColor(COLOR_3DDKSHADOW, pMenu);
    // The frame lies 2 pixels inside the cell and top + 8 is half its height, so this point is on
    // the left side of the frame. At left + 1, read below, the point is just outside the frame,
    // where the background or the button shows.
    EXPECT_EQ(clrFrame, ScreenPixel(pMenu->m_hWnd, rc3.left + 2, rc3.top + 8));
    // Around the initial cell (and the current one) the button is drawn;
    // around a plain cell the menu's background shows.
    const CRect rc9 = pMenu->CalcCellRect(9), rc10 = pMenu->CalcCellRect(10);
    const COLORREF clrPlain = ScreenPixel(pMenu->m_hWnd, rc3.left + 1, rc3.top + 8);
    EXPECT_NE(clrPlain, ScreenPixel(pMenu->m_hWnd, rc9.left + 1, rc9.top + 8));
    EXPECT_NE(clrPlain, ScreenPixel(pMenu->m_hWnd, rc10.left + 1, rc10.top + 8));
}

TEST_F(ColorMenuTracking, ColourMenusChosenFromLeaveNothingBehind)
{
    ExpectRoundsLeaveNothingBehind(
        [&] {
            Color* pMenu = NewMenu();
            // Inside the lambda ASSERT leaves only the current round, not the whole test.
            ASSERT_NE(nullptr, Track(pMenu));
            Key(pMenu, VK_RIGHT);
            Key(pMenu, VK_RETURN);
            Ended();
            PumpPending();
        },
        2, 200);
    // Right selects cell 0 and Enter returns its colour, which is 0. This 0 is thus a chosen
    // colour.
    EXPECT_EQ(UINT(0), m_nResult);
}

TEST_F(ColorMenuTracking, Picture)
{
    // The default table with its initial cell, and the basic table.
    Color* pMenu = NewMenu();
    pMenu->m_clrInitial = 0x2068FF;
    ASSERT_NE(nullptr, Track(pMenu));
    Key(pMenu, VK_RIGHT);
    UpdateNow(pMenu->m_hWnd);
    PumpFor(30);
    CRect rcFirst;
    pMenu->GetWindowRect(&rcFirst);
    // Room for two menus of the first one's width with 20 pixels between them: a menu 200 wide
    // gives a canvas of 420.
    mfctest::Canvas canvas(rcFirst.Width() * 2 + 20, rcFirst.Height());
    ::PatBlt(canvas.Handle(), 0, 0, rcFirst.Width() * 2 + 20, rcFirst.Height(), WHITENESS);
    // The DC of the whole screen, since GetWindowRect gives screen coordinates. The first menu
    // must be copied before it is closed, as the picture comes from the screen.
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rcFirst.Width(), rcFirst.Height(), hScreen, rcFirst.left, rcFirst.top, SRCCOPY);
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(20);
    pMenu = NewMenu();
    pMenu->RemoveAllColors();
    // The menu gets a heap copy of each entry, not the address of one in the static table.
    for (const auto& entry : Color::g_colors16)
        pMenu->AddColor(new Color::COLORREF_TABLE_ENTRY(entry));
    pMenu->SetColumnCount(8);
    ASSERT_NE(nullptr, Track(pMenu));
    UpdateNow(pMenu->m_hWnd);
    PumpFor(30);
    // The canvas is only as high as the first menu, so the copy of the second is cut off at that
    // height.
    CRect rcSecond;
    pMenu->GetWindowRect(&rcSecond);
    ::BitBlt(canvas.Handle(), rcFirst.Width() + 20, 0, rcSecond.Width(), std::min(rcSecond.Height(), rcFirst.Height()),
             hScreen, rcSecond.left, rcSecond.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"menus", L"colour-menu.png"), canvas.Handle(),
                                        rcFirst.Width() * 2 + 20, rcFirst.Height()));
}

} // namespace
