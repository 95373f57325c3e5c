// A frame's own focus order: Tab and Shift+Tab step through the stops in the
// order given (not the order the windows were made in), wrap around, pass
// over what cannot take the focus, and reach parts of a window that draw
// the focus themselves.
#include <gtest/gtest.h>

#include "AfxFocusOrder.h"
#include "WindowTestSupport.h"

#include <memory>
#include <vector>

namespace {

// A stop at a part of a window: the window takes the focus, the part
// remembers that it shows it.
class CPartStop : public CFocusStop {
public:
    CPartStop(HWND hWnd, int& nShownPart, int nPart, bool& bAvailable)
        : m_hWnd(hWnd), m_nShownPart(nShownPart), m_nPart(nPart), m_bAvailable(bAvailable)
    {
    }
    bool CanTakeFocus() const override { return m_bAvailable; }
    bool HoldsFocus(HWND hWndFocus) const override { return hWndFocus == m_hWnd && m_nShownPart == m_nPart; }
    void TakeFocus() override
    {
        ::SetFocus(m_hWnd);
        m_nShownPart = m_nPart;
    }

private:
    HWND m_hWnd;
    int& m_nShownPart;
    int m_nPart;
    bool& m_bAvailable;
};

// The shift key as the thread reads it while a key message is handled.
void HoldShift(bool bDown)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

class FocusOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                  400, 300, NULL, NULL));
        ::SetForegroundWindow(host.m_hWnd);
        // Made in another order than they are walked: first the panel with
        // its field, then the two buttons.
        ASSERT_TRUE(panel.CreateEx(WS_EX_CONTROLPARENT, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE,
                                   CRect(0, 100, 400, 200), &host, 1));
        ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 30), &panel, 2));
        ASSERT_TRUE(first.Create(L"First", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 80, 24), &host, 3));
        ASSERT_TRUE(last.Create(L"Last", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(100, 0, 180, 24), &host, 4));
        ASSERT_TRUE(outside.CreateEx(0, AfxRegisterWndClass(0), L"Outside", WS_POPUP | WS_VISIBLE, 500, 0, 100, 100,
                                     NULL, NULL));
        order.AddWindow(first.m_hWnd);
        order.AddWindow(field.m_hWnd, panel.m_hWnd);
        order.Add(std::unique_ptr<CFocusStop>(new CPartStop(host.m_hWnd, nShownPart, 1, bPartAvailable)));
        order.AddWindow(last.m_hWnd);
        HoldShift(false);
    }
    void TearDown() override
    {
        HoldShift(false);
        outside.DestroyWindow();
        host.DestroyWindow();
    }
    // Tab (Shift+Tab) pressed on the window that has the focus; whether the
    // order took it.
    bool PressTab(bool bShift, HWND hWnd = NULL)
    {
        HoldShift(bShift);
        MSG msg = {};
        msg.hwnd = hWnd != NULL ? hWnd : ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_TAB;
        const bool bTaken = order.TranslateTabKey(host.m_hWnd, &msg);
        HoldShift(false);
        return bTaken;
    }

    CWnd host, panel, outside;
    CEdit field;
    CButton first, last;
    CFocusOrder order;
    int nShownPart = 0;
    bool bPartAvailable = true;
};

TEST_F(FocusOrder, TabAndShiftTabWalkTheStopsInTheirOrderAndWrapAround)
{
    first.SetFocus();
    ASSERT_EQ(first.m_hWnd, ::GetFocus());
    EXPECT_EQ(0, order.FocusedStop());
    const HWND forward[] = {field.m_hWnd, host.m_hWnd, last.m_hWnd, first.m_hWnd};
    for (HWND hWnd : forward) {
        EXPECT_TRUE(PressTab(false));
        EXPECT_EQ(hWnd, ::GetFocus());
    }
    EXPECT_EQ(1, nShownPart) << "the part showed the focus on its way";
    const HWND backward[] = {last.m_hWnd, host.m_hWnd, field.m_hWnd, first.m_hWnd};
    for (HWND hWnd : backward) {
        EXPECT_TRUE(PressTab(true));
        EXPECT_EQ(hWnd, ::GetFocus());
    }
}

TEST_F(FocusOrder, StopsThatCannotTakeTheFocusArePassedOver)
{
    first.SetFocus();
    // Hidden, inside a disabled window, and a part that says no.
    last.ShowWindow(SW_HIDE);
    panel.EnableWindow(FALSE);
    bPartAvailable = false;
    EXPECT_TRUE(PressTab(false)) << "taken even when no other stop can have the focus";
    EXPECT_EQ(first.m_hWnd, ::GetFocus());
    panel.EnableWindow(TRUE);
    EXPECT_TRUE(PressTab(true));
    EXPECT_EQ(field.m_hWnd, ::GetFocus()) << "backwards from the first, past the hidden last";
    bPartAvailable = true;
    EXPECT_TRUE(PressTab(false));
    EXPECT_EQ(host.m_hWnd, ::GetFocus());
    EXPECT_EQ(2, order.FocusedStop());
}

TEST_F(FocusOrder, FromOutsideEveryStopTabGoesToTheFirstAndShiftTabToTheLast)
{
    host.SetFocus();
    nShownPart = 0;  // the host has the focus, but not as the part's stop
    ASSERT_EQ(-1, order.FocusedStop());
    EXPECT_TRUE(PressTab(false));
    EXPECT_EQ(first.m_hWnd, ::GetFocus());
    host.SetFocus();
    nShownPart = 0;
    EXPECT_TRUE(PressTab(true));
    EXPECT_EQ(last.m_hWnd, ::GetFocus());
}

TEST_F(FocusOrder, OnlyAPlainTabOnAWindowInsideTheRootIsTaken)
{
    first.SetFocus();
    MSG msg = {};
    msg.hwnd = first.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    for (int nHeld : {VK_CONTROL, VK_MENU}) {
        keys[nHeld] = 0x80;
        ::SetKeyboardState(keys);
        EXPECT_FALSE(order.TranslateTabKey(host.m_hWnd, &msg)) << "held key " << nHeld;
        keys[nHeld] = 0;
        ::SetKeyboardState(keys);
    }
    EXPECT_FALSE(PressTab(false, outside.m_hWnd)) << "a window outside the root";
    msg.message = WM_CHAR;
    msg.wParam = L'\t';
    EXPECT_FALSE(order.TranslateTabKey(host.m_hWnd, &msg));
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_FALSE(order.TranslateTabKey(host.m_hWnd, &msg));
    EXPECT_EQ(first.m_hWnd, ::GetFocus());
    CFocusOrder empty;
    msg.wParam = VK_TAB;
    EXPECT_FALSE(empty.TranslateTabKey(host.m_hWnd, &msg)) << "a window without stops keeps its Tab";
}

}  // namespace
