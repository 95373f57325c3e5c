// Test runs alone: takes a picture of the date-picker menu from the screen.
// Control-hosting menus: no open animation, size and layout around the
// control, the records the control gets, Esc, the wheel while resizing, and
// the date-picker menu with its calendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AfxWndClass.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupControlMenuWnd.h"
#include "ExtPopupMenuSite.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

using Record = CExtPopupControlMenuWnd::ControlInputRetranslateData;

// A plain control that records the input records it gets.
class RecordingControl : public CWnd {
public:
    // Copies of the records in the order they came; they stay readable after the message that
    // brought them has returned.
    std::vector<Record> m_records;
    // The answer to each record. It lets a test see whether the menu passes the control's answer
    // on to its own caller.
    bool m_bHandle = true;
    CSize m_sizeOwn = CSize(0, 0); // a size it takes itself when created

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtPopupControlMenuWnd::g_nMsgControlInputRetranslate) {
            // wParam is a pointer to the sender's record, so the record itself is copied and not
            // the pointer.
            m_records.push_back(*reinterpret_cast<Record*>(wParam));
            return m_bHandle ? 1 : 0;
        }
        // The control changes its size while it is still being created. When CreateHostedControl
        // returns, the menu thus finds a size other than the one it asked for. The message then
        // goes on to CWnd as usual.
        if (message == WM_CREATE && m_sizeOwn.cx > 0)
            ::SetWindowPos(m_hWnd, NULL, 0, 0, m_sizeOwn.cx, m_sizeOwn.cy, SWP_NOMOVE | SWP_NOZORDER);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The control deletes itself with its window. Nobody else may delete it, and pointers to it
    // are good only while that window exists.
    void PostNcDestroy() override { delete this; }
};

// Hosts a RecordingControl and opens up the menu's resizing flag, so that a test can set that
// state without dragging anything.
class TestControlMenu : public CExtPopupControlMenuWnd {
public:
    // Not owned. Set while the menu creates its control, so it is NULL until then.
    RecordingControl* m_pControl = NULL;
    // Handed to the control at its creation, so it has an effect only if set before the menu is
    // tracked. 0 means that the control keeps the size it is given.
    CSize m_sizeOwn = CSize(0, 0);
    void SetResizing(bool b) { m_bResizing = b; }

    HWND CreateHostedControl(const RECT& rc) override
    {
        m_pControl = new RecordingControl;
        m_pControl->m_sizeOwn = m_sizeOwn;
        // Without WS_VISIBLE the control starts hidden; the menu shows it, which a test below
        // checks.
        if (!m_pControl->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"", WS_CHILD,
                                  CRect(rc), this, 100)) {
            // There is no delete here: when CreateEx fails, MFC calls PostNcDestroy, and that has
            // already deleted the control.
            m_pControl = NULL;
            return NULL;
        }
        return m_pControl->m_hWnd;
    }
};

// Gives the same access to the resizing flag for the date-picker menu, whose answer to the wheel
// differs.
class TestDateMenu : public CExtPopupDatePickerMenuWnd {
public:
    void SetResizing(bool b) { m_bResizing = b; }
};

class ControlReceiver : public CWnd {
public:
    // Filled together with m_initCookies: the same index in both belongs to one message.
    std::vector<WPARAM> m_inits;
    std::vector<LPARAM> m_initCookies;
    int m_nSelections = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtPopupInplaceDatePicker::g_nMsgPopupDatePickerInitContent) {
            m_inits.push_back(wParam);
            m_initCookies.push_back(lParam);
            return 0;
        }
        if (message == CExtDatePickerWnd::g_nMsgSelectionNotification) {
            ++m_nSelections;
            // Neither 0 nor 1, so a test can tell that this reply came back through the menu and
            // was not made by the menu itself.
            return 7;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Globals, because the callback is a plain function and cannot reach the fixture. SetUp resets
// both.
int g_nSelectionCallbacks = 0;
bool g_bSelectionCallbackTakes = false;
// Counts each call, even one it declines. It takes the notification only if the test asked for
// that and the cookie is the 0x55 the test gave the menu.
bool SelectionCallback(LPVOID, LPVOID pCookie)
{
    ++g_nSelectionCallbacks;
    return g_bSelectionCallbackTakes && pCookie == (LPVOID)0x55;
}

// The receiver lives for the whole suite and its counters are reset for each test. Tests make a
// menu with new and open it with Track; from then on they leave its deletion to the menu classes.
class ControlMenus : public ::testing::Test {
protected:
    static ControlReceiver* s_pReceiver;

    static void SetUpTestSuite()
    {
        s_pReceiver = new ControlReceiver;
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0), L"control receiver", WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    }
    static void TearDownTestSuite()
    {
        // The menus go first, because the receiver is the window they send to.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        s_pReceiver->DestroyWindow();
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        s_pReceiver->m_inits.clear();
        s_pReceiver->m_initCookies.clear();
        s_pReceiver->m_nSelections = 0;
        g_nSelectionCallbacks = 0;
        g_bSelectionCallbackTakes = false;
    }
    void TearDown() override
    {
        // Closes what a test left open, so the next test does not start with a tracked menu.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
    }
    // Keeps the exact menu type, so the members of the test menus stay reachable. The receiver's
    // records are not cleared here, because the date-picker test checks what was sent during
    // opening. NULL means that the menu did not open and is already deleted.
    template <class Menu>
    Menu* Track(Menu* pMenu, UINT* pResult = NULL)
    {
        if (!pMenu->TrackPopupMenu(CExtPopupMenuWnd::trackReturnCommand, 200, 150, NULL, NULL, NULL, pResult)) {
            delete pMenu;
            return NULL;
        }
        // As soon as tracking has ended the second condition is not evaluated, so a menu that is
        // gone is not asked for its state.
        PumpUntil([&] { return !CExtPopupMenuWnd::IsTrackingActive() || pMenu->IsAnimationFinished(); });
        PumpFor(10);
        return pMenu;
    }
    TestControlMenu* NewMenu()
    {
        TestControlMenu* pMenu = new TestControlMenu;
        EXPECT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
        return pMenu;
    }
    // Returns whether the menu handled the key and, if asked, hands out the menu's bNoEat. After
    // the pump only local values are used, since the key may have ended the menu.
    static bool Key(CExtPopupMenuWnd* pMenu, UINT nChar, bool* pNoEat = NULL)
    {
        bool bNoEat = false;
        const bool bHandled = pMenu->TranslateKeyboardEvent(nChar, 1, ::MapVirtualKeyW(nChar, 0), bNoEat);
        PumpPending();
        if (pNoEat != NULL)
            *pNoEat = bNoEat;
        return bHandled;
    }

    QuietMenuOpening m_quiet;
};
ControlReceiver* ControlMenus::s_pReceiver = NULL;

// Whatever the global kind, the control menu opens with the one-frame
// opening (kind -1): its first timer tick shows the finished image, so no
// animated step is ever painted. A plain menu keeps the global kind.
TEST_F(ControlMenus, AControlMenuNeverAnimatesItsOpening)
{
    // The default kind is shared by all menus; the old value is put back at the end of the test.
    const int nOld = CExtPopupBaseWnd::g_nDefaultAnimation;
    for (int nGlobalKind : {CExtPopupBaseWnd::animSlide, CExtPopupBaseWnd::animFade, CExtPopupBaseWnd::animRoll}) {
        CExtPopupBaseWnd::g_nDefaultAnimation = nGlobalKind;
        TestControlMenu* pMenu = NewMenu();
        // Opened without the Track helper, which would wait for the end of the animation and so
        // hide the steps this test watches.
        const bool bTracked = pMenu->TrackPopupMenu(0, 200, 150);
        ASSERT_TRUE(bTracked) << nGlobalKind;
        EXPECT_EQ(int(CExtPopupBaseWnd::animOneFrame), pMenu->GetAnimationKind()) << nGlobalKind;
        int nLargestStep = 0;
        // The step is read before the check for the end, so the state at the last look is counted
        // too. A largest step of 0 means that no animated step was seen up to the end.
        EXPECT_TRUE(PumpUntil([&] {
            nLargestStep = std::max(nLargestStep, pMenu->GetAnimationStep());
            return pMenu->IsAnimationFinished();
        })) << nGlobalKind;
        EXPECT_EQ(0, nLargestStep) << nGlobalKind;
        EXPECT_FALSE(CExtPopupMenuWnd::GetSite().IsAnimating()) << nGlobalKind;
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(10);

        // The counter-check: a plain menu opened under the same setting reports the global kind,
        // so the setting was really in force.
        CExtPopupMenuWnd* pPlain = new CExtPopupMenuWnd;
        ASSERT_TRUE(pPlain->CreateRootMenu(s_pReceiver->m_hWnd));
        ASSERT_TRUE(pPlain->InsertItem(0x8100, -1, L"Plain"));
        ASSERT_TRUE(pPlain->TrackPopupMenu(0, 200, 150)) << nGlobalKind;
        EXPECT_EQ(nGlobalKind, pPlain->GetAnimationKind()) << nGlobalKind;
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(10);
    }
    CExtPopupBaseWnd::g_nDefaultAnimation = nOld;
}

TEST_F(ControlMenus, TheMenuWrapsTheControlAndPlacesIt)
{
    TestControlMenu* pMenu = Track(NewMenu());
    ASSERT_NE(nullptr, pMenu);
    ASSERT_NE(nullptr, pMenu->m_pControl);
    EXPECT_EQ(pMenu->m_pControl->m_hWnd, pMenu->GetChildControl());
    EXPECT_TRUE(pMenu->m_pControl->IsWindowVisible());
    const CRect M = pMenu->GetBorderMargins();
    const int S = pMenu->GetShadowSize();
    CRect rcClient;
    pMenu->GetClientRect(&rcClient);
    // The control's default size is 150 by 100. Margins count on both sides, but the shadow is
    // added only once in each direction.
    EXPECT_EQ(CSize(150 + M.left + M.right + S, 100 + M.top + M.bottom + S), rcClient.Size());
    CRect rcControl;
    pMenu->m_pControl->GetWindowRect(&rcControl);
    // CalcControlRect is in client coordinates, so the screen rectangle is converted before the
    // two are compared.
    pMenu->ScreenToClient(&rcControl);
    EXPECT_EQ(pMenu->CalcControlRect(), rcControl);
    EXPECT_EQ(CSize(150, 100), rcControl.Size());
    EXPECT_FALSE(pMenu->IsNothingDisplayed());
}

TEST_F(ControlMenus, AControlThatTakesAnotherSizeReplacesTheMenu)
{
    TestControlMenu* pMenu = NewMenu();
    // Must be set before Track, which creates the control. The control then makes itself 230 by
    // 140, and the menu takes over that size and lays itself out again around it.
    pMenu->m_sizeOwn = CSize(230, 140);
    ASSERT_NE(nullptr, Track(pMenu));
    EXPECT_EQ(CSize(230, 140), pMenu->m_sizeChildControl);
    const CRect M = pMenu->GetBorderMargins();
    const int S = pMenu->GetShadowSize();
    CRect rcClient;
    pMenu->GetClientRect(&rcClient);
    EXPECT_EQ(CSize(230 + M.left + M.right + S, 140 + M.top + M.bottom + S), rcClient.Size());
    CRect rcControl;
    pMenu->m_pControl->GetWindowRect(&rcControl);
    EXPECT_EQ(CSize(230, 140), rcControl.Size());
}

TEST_F(ControlMenus, KeysGoToTheControlAsRecords)
{
    TestControlMenu* pMenu = Track(NewMenu());
    ASSERT_NE(nullptr, pMenu);
    // Handled because the control answered 1; the record names the key, the repeat count and the
    // menu it came from.
    EXPECT_TRUE(Key(pMenu, VK_DOWN));
    ASSERT_EQ(1u, pMenu->m_pControl->m_records.size());
    const Record& r = pMenu->m_pControl->m_records[0];
    EXPECT_EQ(Record::kindKey, r.m_eRTT);
    EXPECT_EQ(UINT(VK_DOWN), r.m_nChar);
    EXPECT_EQ(1u, r.m_nRepCnt);
    EXPECT_EQ(pMenu, r.m_pMenu);
    // Now the control answers 0 and Key returns false: the menu passes the control's answer on.
    pMenu->m_pControl->m_bHandle = false;
    EXPECT_FALSE(Key(pMenu, 'A'));
    // A mouse move reaches the control in its own coordinates.
    pMenu->m_pControl->m_records.clear();
    pMenu->m_pControl->m_bHandle = true;
    const CRect rcControl = pMenu->CalcControlRect();
    bool bNoEat = false;
    // The point given is in the menu's client coordinates. The menu subtracts the control's
    // corner, so the record holds (5, 6).
    pMenu->TranslateMouseMoveEvent(0, rcControl.TopLeft() + CPoint(5, 6), bNoEat);
    ASSERT_FALSE(pMenu->m_pControl->m_records.empty());
    EXPECT_EQ(Record::kindMouseMove, pMenu->m_pControl->m_records[0].m_eRTT);
    EXPECT_EQ(CPoint(5, 6), CPoint(pMenu->m_pControl->m_records[0].m_point));
}

TEST_F(ControlMenus, EscEndsATopLevelMenuWithZero)
{
    // Any value but 0, so that the 0 below must come from the menu.
    UINT nResult = 99;
    TestControlMenu* pMenu = Track(NewMenu(), &nResult);
    ASSERT_NE(nullptr, pMenu);
    bool bNoEat = true;
    // The control is set to answer that it handles its records, and still Esc ends the menu.
    EXPECT_TRUE(Key(pMenu, VK_ESCAPE, &bNoEat));
    EXPECT_FALSE(bNoEat);
    EXPECT_TRUE(PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 1000));
    EXPECT_EQ(0u, nResult);
}

TEST_F(ControlMenus, EscInASubMenuReturnsToTheParentItemWithoutReopening)
{
    CExtPopupMenuWnd* pParent = new CExtPopupMenuWnd;
    ASSERT_TRUE(pParent->CreateRootMenu(s_pReceiver->m_hWnd));
    pParent->InsertItemEx(101, -1, L"&First");
    TestControlMenu* pSub = new TestControlMenu;
    // The submenu is handed to the parent and is not deleted by the test. It becomes item 1, after
    // "First" at index 0.
    ASSERT_TRUE(pParent->InsertSubMenu(pSub, -1, L"&Control"));
    ASSERT_NE(nullptr, Track(pParent));
    pParent->SelectItem(1, true, true);
    // The submenu opens through messages, so the test waits for its window first and only then for
    // the end of its opening.
    ASSERT_TRUE(PumpUntil([&] { return pSub->GetSafeHwnd() != NULL && pSub->IsAnimationFinished(); }, 1000));
    // Gives the input to the submenu, so that the last check can show that Esc gave it back to the
    // parent.
    pSub->TakeInput();
    EXPECT_TRUE(Key(pSub, VK_ESCAPE));
    PumpFor(20);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    // The parent's item is current again, but the submenu has no window, so selecting the item did
    // not open it anew.
    EXPECT_EQ(1, pParent->GetCurrentItemIndex());
    EXPECT_EQ(NULL, pSub->GetSafeHwnd());
    EXPECT_EQ(pParent, CExtPopupMenuWnd::GetInputMenu());
}

TEST_F(ControlMenus, AWheelTurnWhileResizingIsEatenButPassesOverADatePickerMenu)
{
    TestControlMenu* pMenu = Track(NewMenu());
    ASSERT_NE(nullptr, pMenu);
    pMenu->SetResizing(true);
    // Starts as the opposite of the expected value, so the menu itself must have written the
    // false. The checks on the date-picker menu below do the same.
    bool bNoEat = true;
    EXPECT_TRUE(pMenu->TranslateMouseWheelEvent(WM_MOUSEWHEEL, 0, bNoEat));
    EXPECT_FALSE(bNoEat);
    // While resizing, the turn is used up by the menu and the control hears nothing of it.
    EXPECT_TRUE(pMenu->m_pControl->m_records.empty());
    pMenu->SetResizing(false);
    // Otherwise the wheel goes to the control.
    MOUSEHOOKSTRUCTEX hook = {};
    // The hook structure holds the wheel distance in the high word of mouseData, so MAKELONG takes
    // it as its second argument.
    hook.mouseData = MAKELONG(0, WHEEL_DELTA);
    EXPECT_TRUE(pMenu->TranslateMouseWheelEvent(WM_MOUSEWHEEL, (LPARAM)&hook, bNoEat));
    ASSERT_EQ(1u, pMenu->m_pControl->m_records.size());
    EXPECT_EQ(Record::kindMouseWheel, pMenu->m_pControl->m_records[0].m_eRTT);
    // The control gets the same hook pointer that the menu was given. It is compared only and not
    // read through.
    EXPECT_EQ(LPARAM(&hook), pMenu->m_pControl->m_records[0].m_lParamHook);
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(20);

    TestDateMenu* pDate = new TestDateMenu;
    ASSERT_TRUE(pDate->CreateRootMenu(s_pReceiver->m_hWnd));
    ASSERT_NE(nullptr, Track(pDate));
    pDate->SetResizing(true);
    bNoEat = false;
    // The opposite of the plain control menu in the same state: not handled, and bNoEat is set so
    // that the turn passes on.
    EXPECT_FALSE(pDate->TranslateMouseWheelEvent(WM_MOUSEWHEEL, 0, bNoEat));
    EXPECT_TRUE(bNoEat);
    pDate->SetResizing(false);
    bNoEat = true;
    EXPECT_TRUE(pDate->TranslateMouseWheelEvent(WM_MOUSEWHEEL, 0, bNoEat));
    EXPECT_FALSE(bNoEat);
}

TEST_F(ControlMenus, TheDatePickerMenuIsExactlyThePickerPlusShadowAndLeftArea)
{
    TestDateMenu* pMenu = new TestDateMenu;
    ASSERT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
    // The left area and the cookie are set before Track, because the menu creates the picker and
    // reports it while opening.
    pMenu->SetLeftAreaWidth(12);
    pMenu->m_lParamCookie = 0x99;
    ASSERT_NE(nullptr, Track(pMenu));
    EXPECT_EQ(CRect(0, 0, 0, 0), pMenu->GetBorderMargins());
    const HWND hWndPicker = pMenu->GetChildControl();
    ASSERT_NE(HWND(NULL), hWndPicker);
    EXPECT_EQ(0x7FFE, ::GetDlgCtrlID(hWndPicker));
    CRect rcPicker, rcClient;
    ::GetWindowRect(hWndPicker, &rcPicker);
    pMenu->GetClientRect(&rcClient);
    const int S = pMenu->GetShadowSize();
    // The shadow widens both directions, but the left area only the width. With no margins,
    // nothing else lies around the picker.
    EXPECT_EQ(CSize(rcPicker.Width() + S + 12, rcPicker.Height() + S), rcClient.Size());
    EXPECT_EQ(pMenu->m_sizeChildControl, rcPicker.Size());
    // The receiver heard of the new picker with the cookie.
    ASSERT_EQ(1u, s_pReceiver->m_inits.size());
    // The permanent handle map yields the CWnd the picker was created with and not a temporary
    // wrapper, so the pointers can be compared.
    EXPECT_EQ(WPARAM(CWnd::FromHandlePermanent(hWndPicker)), s_pReceiver->m_inits[0]);
    EXPECT_EQ(LPARAM(0x99), s_pReceiver->m_initCookies[0]);
    // A click on the picker must not activate it, or the active window would change while the menu
    // is open.
    EXPECT_EQ(MA_NOACTIVATE, ::SendMessageW(hWndPicker, WM_MOUSEACTIVATE, (WPARAM)pMenu->m_hWnd, 0));
}

TEST_F(ControlMenus, SelectionNotificationsGoToTheCallbackThenTheReceiver)
{
    TestDateMenu* pMenu = new TestDateMenu;
    ASSERT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
    pMenu->m_pCbDatePickerSelection = &SelectionCallback;
    pMenu->m_pDatePickerSelectionCookie = (LPVOID)0x55;
    ASSERT_NE(nullptr, Track(pMenu));
    // Only its address is passed, in place of a real notification record; neither the callback nor
    // the receiver reads it.
    int nRecord = 0;
    // The callback is asked first and declines, so the receiver gets the message and its 7 comes
    // back as the result.
    EXPECT_EQ(7, pMenu->SendMessage(CExtDatePickerWnd::g_nMsgSelectionNotification, (WPARAM)&nRecord, 0));
    EXPECT_EQ(1, g_nSelectionCallbacks);
    EXPECT_EQ(1, s_pReceiver->m_nSelections);
    g_bSelectionCallbackTakes = true;
    // Now the callback takes it: the menu answers 1 and the receiver's count stays at 1.
    EXPECT_EQ(1, pMenu->SendMessage(CExtDatePickerWnd::g_nMsgSelectionNotification, (WPARAM)&nRecord, 0));
    EXPECT_EQ(2, g_nSelectionCallbacks);
    EXPECT_EQ(1, s_pReceiver->m_nSelections);
}

TEST_F(ControlMenus, DatePickerMenusLeaveNothingBehind)
{
    ExpectRoundsLeaveNothingBehind(
        [&] {
            TestDateMenu* pMenu = new TestDateMenu;
            ASSERT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
            ASSERT_NE(nullptr, Track(pMenu));
            // The keys go to the calendar, so its own key handling is part of what must leave
            // nothing behind.
            Key(pMenu, VK_RIGHT);
            Key(pMenu, VK_RETURN);
            // Closes the menu whether or not Enter has already ended it, so each round finishes
            // with no menu open.
            CExtPopupMenuWnd::CloseTrackedMenus();
            PumpFor(5);
        },
        2, 200);
}

TEST_F(ControlMenus, Picture)
{
    TestDateMenu* pMenu = new TestDateMenu;
    ASSERT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
    ASSERT_NE(nullptr, Track(pMenu));
    // Brings the calendar's painting up to date before the screen is copied.
    UpdateNow(pMenu->m_hWnd);
    PumpFor(50);
    CRect rc;
    pMenu->GetWindowRect(&rc);
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    // The menu is copied from the screen and not painted into the canvas, so the picture shows
    // what a user sees, shadow included.
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"menus", L"control-menu.png"), canvas.Handle(),
                                        rc.Width(), rc.Height()));
}

} // namespace
