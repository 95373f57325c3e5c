// Test runs alone: presses real keys in the focused date picker.
// The date picker's keys: the arrows move the end by a day or a week (the
// begin follows outside range mode), Shift extends a range, other keys do
// nothing, Escape and Enter outside and inside a popup menu, keys passed on
// by a hosting menu, and a host that destroys the picker in its handler.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DatePickerTestSupport.h"
#include "ExtPopupMenuWnd.h"

#include <memory>

namespace {

using namespace controlstest;
using namespace datepickertest;

using KeyInputRecord = CExtPopupControlMenuWnd::ControlInputRetranslateData;

// A popup menu window that only counts the cancel-mode messages it gets.
class CCountingMenu : public CExtPopupMenuWnd {
public:
    int m_nCancelModes = 0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_CANCELMODE) {
            m_nCancelModes++;
            return 0;
        }
        return CExtPopupMenuWnd::WindowProc(nMsg, wParam, lParam);
    }
};

COleDateTime Day(int nYear, int nMonth, int nDay) { return COleDateTime(nYear, nMonth, nDay, 0, 0, 0); }

class DatePickerKeys : public HostFrameSuite {
protected:
    std::unique_ptr<CExtDatePickerWnd> m_pPicker;

    void TearDown() override
    {
        if (m_pPicker && m_pPicker->GetSafeHwnd() != NULL)
            m_pPicker->DestroyWindow();
        m_pPicker.reset();
        s_pFrame->m_onNotify = nullptr;
        PumpPending();
    }
    void Make(DWORD dwStyle = CExtDatePickerWnd::styleDefault, CWnd* pParent = nullptr)
    {
        m_pPicker.reset(new CExtDatePickerWnd);
        ASSERT_TRUE(m_pPicker->Create(pParent != nullptr ? pParent : s_pFrame, CRect(10, 10, 300, 300), 100,
                                      CSize(1, 1), CSize(1, 1), WS_CHILD | WS_VISIBLE, dwStyle));
        m_pPicker->SetFocus();
        PumpPending();
        s_pFrame->Clear();
    }
    void ExpectSelection(const COleDateTime& dtBegin, const COleDateTime& dtEnd)
    {
        COleDateTime b, e;
        m_pPicker->GetSelection(b, e);
        EXPECT_EQ(dtBegin.m_dt, b.m_dt);
        EXPECT_EQ(dtEnd.m_dt, e.m_dt);
    }
};

TEST_F(DatePickerKeys, ArrowsMoveTheSelection)
{
    Make();
    m_pPicker->SetSelection(Day(2024, 5, 15), Day(2024, 5, 15), false, false);
    s_pFrame->Clear();
    ASSERT_EQ(m_pPicker->m_hWnd, ::GetFocus());
    KeyPress(VK_LEFT);
    ExpectSelection(Day(2024, 5, 14), Day(2024, 5, 14));
    KeyPress(VK_UP);
    ExpectSelection(Day(2024, 5, 7), Day(2024, 5, 7));
    KeyPress(VK_RIGHT);
    ExpectSelection(Day(2024, 5, 8), Day(2024, 5, 8));
    KeyPress(VK_DOWN);
    ExpectSelection(Day(2024, 5, 15), Day(2024, 5, 15));
    // Outside a menu each move ends with a final notification.
    EXPECT_EQ(4, s_pFrame->CountFinal());
    s_pFrame->Clear();
    KeyPress('A');
    KeyPress(VK_HOME);
    KeyPress(VK_ESCAPE);
    ExpectSelection(Day(2024, 5, 15), Day(2024, 5, 15));
    EXPECT_TRUE(s_pFrame->m_heard.empty());
    // Moving off the shown month brings the new month into view.
    for (int i = 0; i < 3; i++)
        KeyPress(VK_DOWN);
    COleDateTime dtCurrent;
    m_pPicker->GetCurrentDate(dtCurrent);
    EXPECT_EQ(6, dtCurrent.GetMonth());
}

TEST_F(DatePickerKeys, ShiftExtendsARangeOnlyInRangeMode)
{
    Make(CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleMultipleSelection);
    m_pPicker->SetSelection(Day(2024, 5, 15), Day(2024, 5, 15), false, false);
    KeyEvent(VK_SHIFT, false);
    KeyPress(VK_RIGHT);
    KeyPress(VK_DOWN);
    KeyEvent(VK_SHIFT, true);
    ExpectSelection(Day(2024, 5, 15), Day(2024, 5, 23));
    m_pPicker->ModifyPickerStyle(CExtDatePickerWnd::styleMultipleSelection, 0, false);
    KeyEvent(VK_SHIFT, false);
    KeyPress(VK_LEFT);
    KeyEvent(VK_SHIFT, true);
    ExpectSelection(Day(2024, 5, 14), Day(2024, 5, 14));
}

TEST_F(DatePickerKeys, EnterOutsideAMenuCancelsTwice)
{
    Make();
    m_pPicker->SetSelection(Day(2024, 5, 15), Day(2024, 5, 15), false, false);
    s_pFrame->Clear();
    COleDateTime pair[2];
    pair[0].SetStatus(COleDateTime::null);
    pair[1].SetStatus(COleDateTime::null);
    m_pPicker->SetHostDatePair(pair);
    KeyPress(VK_RETURN);
    PumpPending();
    EXPECT_EQ(Day(2024, 5, 15).m_dt, pair[0].m_dt);
    EXPECT_EQ(Day(2024, 5, 15).m_dt, pair[1].m_dt);
    ASSERT_EQ(1, s_pFrame->CountFinal());
    EXPECT_TRUE(s_pFrame->m_heard.back().bCloseHost);
    // One posted by Enter, one sent by the final notification.
    EXPECT_EQ(2, s_pFrame->m_nCancelModes);
}

TEST_F(DatePickerKeys, InAMenuKeysSendNonFinalNotifications)
{
    CCountingMenu* pMenu = new CCountingMenu;
    ASSERT_TRUE(pMenu->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(400, 100, 700, 400), s_pFrame, 0));
    Make(CExtDatePickerWnd::styleDefault, pMenu);
    ASSERT_TRUE(m_pPicker->IsInPopupMenu());
    // The menu window is the notification target; record through an
    // explicit window instead.
    m_pPicker->SetNotificationWindow(s_pFrame->m_hWnd);
    // Nothing selected: Right selects tomorrow.
    BYTE bPassOn = 1;
    KeyInputRecord record = {KeyInputRecord::kindKey, 0, {0, 0}, &bPassOn, VK_RIGHT, 1, 0, 0, nullptr};
    EXPECT_EQ(1, m_pPicker->SendMessage(CExtPopupControlMenuWnd::g_nMsgControlInputRetranslate, (WPARAM)&record, 0));
    EXPECT_EQ(0, bPassOn);
    const COleDateTime dtTomorrow = COleDateTime::GetCurrentTime() + COleDateTimeSpan(1.0);
    const COleDateTime dtExpected = Day(dtTomorrow.GetYear(), dtTomorrow.GetMonth(), dtTomorrow.GetDay());
    ExpectSelection(dtExpected, dtExpected);
    EXPECT_FALSE(s_pFrame->m_heard.empty());
    EXPECT_EQ(0, s_pFrame->CountFinal());
    // Other record kinds are not the picker's.
    KeyInputRecord move = {KeyInputRecord::kindMouseMove, WM_MOUSEMOVE, {1, 1}, &bPassOn, 0, 0, 0, 0, nullptr};
    bPassOn = 1;
    EXPECT_EQ(0, m_pPicker->SendMessage(CExtPopupControlMenuWnd::g_nMsgControlInputRetranslate, (WPARAM)&move, 0));
    EXPECT_EQ(1, bPassOn);
    // Escape in a menu cancels the menu; the selection stays a day.
    s_pFrame->Clear();
    record.m_nChar = VK_ESCAPE;
    bPassOn = 1;
    EXPECT_EQ(1, m_pPicker->SendMessage(CExtPopupControlMenuWnd::g_nMsgControlInputRetranslate, (WPARAM)&record, 0));
    PumpPending();
    EXPECT_EQ(1, pMenu->m_nCancelModes);
    EXPECT_EQ(0, s_pFrame->CountFinal());
    m_pPicker->DestroyWindow();
    pMenu->DestroyWindow();
    PumpPending();
    delete pMenu;
}

TEST_F(DatePickerKeys, AHostThatDestroysThePickerEndsTheHandling)
{
    Make();
    m_pPicker->SetSelection(Day(2024, 5, 15), Day(2024, 5, 15), false, false);
    s_pFrame->Clear();
    CExtDatePickerWnd* pPicker = m_pPicker.release();
    pPicker->SetAutoDelete(true);
    HWND hWnd = pPicker->m_hWnd;
    s_pFrame->m_onNotify = [hWnd](const CExtDatePickerWnd::SELECTION_EVENT_DATA&) {
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    };
    KeyPress(VK_RIGHT);
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(1u, s_pFrame->m_heard.size());
}

}  // namespace
