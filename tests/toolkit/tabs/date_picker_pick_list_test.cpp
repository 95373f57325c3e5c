// Test runs alone: drags with the real pointer through the month pick list and checks the capture.
// Test needs a quiet machine: checks that the list scrolls on timers of 50 to 200 milliseconds.
// The month pick list under a held left button: releasing on the middle row
// changes nothing, two rows below in the second month of a 3 x 1 grid moves
// both by two, the pointer above or below scrolls the list on its timers,
// the list stops at January 100, a key, the right button or the picker's
// destruction ends it without a change, and every way out leaves no popup,
// no capture and no tracked list behind.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DatePickerTestSupport.h"
#include "PngWriter.h"

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace controlstest;
using namespace datepickertest;

// The pick list's window, waited for from the helper thread.
HWND WaitForPickList(DWORD dwTimeout = 3000)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwTimeout) {
        HWND hWnd = *static_cast<HWND volatile*>(&CExtDatePickerHeaderPopupWnd::g_hWndTracking);
        if (hWnd != NULL && ::IsWindowVisible(hWnd))
            return hWnd;
        ::Sleep(10);
    }
    return NULL;
}

// The screen centre of a row of the list (client rows of equal height).
CPoint RowCenter(HWND hWndList, int nRow)
{
    CRect rcClient;
    ::GetClientRect(hWndList, &rcClient);
    const int cy = rcClient.Height() / 7;
    CPoint pt(rcClient.Width() / 2, nRow * cy + cy / 2);
    ::ClientToScreen(hWndList, &pt);
    return pt;
}

// The screen rectangle of the list's client area.
CRect ListScreenRect(HWND hWndList)
{
    CRect rc;
    ::GetClientRect(hWndList, &rc);
    ::MapWindowPoints(hWndList, NULL, (POINT*)&rc, 2);
    return rc;
}

// Moves the pointer out to a point as a hand does, in more than one move
// (the last pixel last): under Wine one injected move sent just as the list
// shows can be lost, and the list would never see the pointer leave.
void MovePointerOutTo(CPoint pt, int nFromY)
{
    SendMouseAt(0, CPoint(pt.x, pt.y + (nFromY > pt.y ? 1 : -1)));
    ::Sleep(20);
    SendMouseAt(0, pt);
}

class DatePickerPickList : public HostFrameSuite {
protected:
    std::unique_ptr<CExtDatePickerWnd> m_pPicker;
    HWND m_hWndList = NULL;

    void TearDown() override
    {
        MoveTo(CPoint(5, 5));
        if (m_pPicker && m_pPicker->GetSafeHwnd() != NULL)
            m_pPicker->DestroyWindow();
        m_pPicker.reset();
        PumpPending();
    }
    void Make(CSize sizeGrid, int nYear, int nMonth)
    {
        m_pPicker.reset(new CExtDatePickerWnd);
        CSize size;
        m_pPicker->CalcWindowSize(size, sizeGrid);
        ASSERT_TRUE(m_pPicker->Create(s_pFrame, CRect(CPoint(10, 200), size), 100, sizeGrid, sizeGrid,
                                      WS_CHILD | WS_VISIBLE));
        m_pPicker->GoToMonth(nYear, nMonth, 1, true);
        UpdateNow(s_pFrame->m_hWnd);
        s_pFrame->Clear();
    }
    // Presses on a month's caption; the hand (on its own thread) gets the
    // list's window once it shows, and must let the button go in the end.
    void Gesture(int nMonthIndex, const std::function<void(HWND)>& hand)
    {
        const CPoint pt = CenterOnScreen(*m_pPicker, m_pPicker->GetMonth(nMonthIndex)->m_rcCaption);
        MoveTo(pt);
        std::atomic<HWND> hWndSeen{NULL};
        std::thread thread([&] {
            HWND hWnd = WaitForPickList();
            hWndSeen = hWnd;
            if (hWnd != NULL)
                hand(hWnd);
            else
                SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
        });
        SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
        PumpUntil([&] { return hWndSeen.load() != NULL && !::IsWindow(hWndSeen.load()); }, 6000);
        thread.join();
        PumpFor(50);
        m_hWndList = hWndSeen;
        ASSERT_NE(HWND(NULL), m_hWndList);
        ExpectNothingLeft();
    }
    void ExpectNothingLeft()
    {
        EXPECT_FALSE(::IsWindow(m_hWndList));
        EXPECT_EQ(HWND(NULL), CExtDatePickerHeaderPopupWnd::g_hWndTracking);
        EXPECT_EQ(HWND(NULL), ::GetCapture());
    }
};

TEST_F(DatePickerPickList, ReleaseOnTheMiddleRowChangesNothing)
{
    Make(CSize(1, 1), 2024, 5);
    Gesture(0, [](HWND hWndList) {
        // A picture of the open list for a person to look at.
        const CRect rc = ListScreenRect(hWndList);
        HDC hScreen = ::GetDC(NULL);
        mfctest::Canvas canvas(rc.Width() + 2, rc.Height() + 2);
        ::Sleep(100);
        ::BitBlt(canvas.Handle(), 0, 0, rc.Width() + 2, rc.Height() + 2, hScreen, rc.left - 1, rc.top - 1, SRCCOPY);
        ::ReleaseDC(NULL, hScreen);
        qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tabs", L"month-list.png"), canvas.Handle(), rc.Width() + 2,
                                rc.Height() + 2, 2);
        SendMouseAt(0, RowCenter(hWndList, 3));
        ::Sleep(50);
        SendMouseAt(MOUSEEVENTF_LEFTUP, RowCenter(hWndList, 3));
    });
    EXPECT_EQ(2024 * 12 + 4, FirstMonthIndex(*m_pPicker));
}

TEST_F(DatePickerPickList, TwoRowsBelowInTheSecondMonthMovesTheGridByTwo)
{
    Make(CSize(3, 1), 2024, 5);
    Gesture(1, [](HWND hWndList) {
        SendMouseAt(0, RowCenter(hWndList, 4));
        ::Sleep(30);
        SendMouseAt(0, RowCenter(hWndList, 5));
        ::Sleep(50);
        SendMouseAt(MOUSEEVENTF_LEFTUP, RowCenter(hWndList, 5));
    });
    EXPECT_EQ(2024 * 12 + 6, FirstMonthIndex(*m_pPicker));
    EXPECT_EQ(8, m_pPicker->GetMonth(1)->GetMonth());
}

TEST_F(DatePickerPickList, PointerAboveScrollsBackEvery200Ms)
{
    Make(CSize(1, 1), 2024, 5);
    Gesture(0, [](HWND hWndList) {
        const CRect rc = ListScreenRect(hWndList);
        MovePointerOutTo(CPoint(rc.CenterPoint().x, rc.top - 25), rc.top);
        ::Sleep(680);
        SendMouseAt(0, RowCenter(hWndList, 3));
        ::Sleep(60);
        SendMouseAt(MOUSEEVENTF_LEFTUP, RowCenter(hWndList, 3));
    });
    const int nMoved = FirstMonthIndex(*m_pPicker) - (2024 * 12 + 4);
    EXPECT_GE(nMoved, -4);
    EXPECT_LE(nMoved, -2);
}

TEST_F(DatePickerPickList, PointerFarBelowScrollsForwardEvery50Ms)
{
    Make(CSize(1, 1), 2024, 5);
    Gesture(0, [](HWND hWndList) {
        const CRect rc = ListScreenRect(hWndList);
        MovePointerOutTo(CPoint(rc.CenterPoint().x, rc.bottom + 1 + 45), rc.bottom);
        ::Sleep(500);
        SendMouseAt(0, RowCenter(hWndList, 3));
        ::Sleep(60);
        SendMouseAt(MOUSEEVENTF_LEFTUP, RowCenter(hWndList, 3));
    });
    const int nMoved = FirstMonthIndex(*m_pPicker) - (2024 * 12 + 4);
    EXPECT_GE(nMoved, 7);
    EXPECT_LE(nMoved, 11);
}

TEST_F(DatePickerPickList, TheListStopsAtJanuary100)
{
    Make(CSize(1, 1), 100, 2);
    Gesture(0, [](HWND hWndList) {
        // The rows before January 100 are empty and cannot be chosen.
        SendMouseAt(0, RowCenter(hWndList, 0));
        ::Sleep(40);
        const CRect rc = ListScreenRect(hWndList);
        MovePointerOutTo(CPoint(rc.CenterPoint().x, rc.top - 45), rc.top);
        ::Sleep(380);
        SendMouseAt(0, RowCenter(hWndList, 3));
        ::Sleep(60);
        SendMouseAt(MOUSEEVENTF_LEFTUP, RowCenter(hWndList, 3));
    });
    EXPECT_EQ(100 * 12, FirstMonthIndex(*m_pPicker));
}

TEST_F(DatePickerPickList, AKeyOrTheRightButtonCloseWithoutAChange)
{
    Make(CSize(1, 1), 2024, 5);
    Gesture(0, [](HWND hWndList) {
        SendMouseAt(0, RowCenter(hWndList, 5));
        ::Sleep(40);
        mfctest::SendKey(VK_ESCAPE, false);
        mfctest::SendKey(VK_ESCAPE, true);
        ::Sleep(100);
        SendMouseAt(MOUSEEVENTF_LEFTUP, RowCenter(hWndList, 5));
    });
    EXPECT_EQ(2024 * 12 + 4, FirstMonthIndex(*m_pPicker));
    Gesture(0, [](HWND hWndList) {
        SendMouseAt(0, RowCenter(hWndList, 6));
        ::Sleep(40);
        SendMouseAt(MOUSEEVENTF_RIGHTDOWN, RowCenter(hWndList, 6));
        ::Sleep(100);
        SendMouseAt(MOUSEEVENTF_RIGHTUP, RowCenter(hWndList, 6));
        SendMouseAt(MOUSEEVENTF_LEFTUP, RowCenter(hWndList, 6));
    });
    EXPECT_EQ(2024 * 12 + 4, FirstMonthIndex(*m_pPicker));
}

TEST_F(DatePickerPickList, DestroyingThePickerDuringTheGestureEndsIt)
{
    Make(CSize(1, 1), 2024, 5);
    CExtDatePickerWnd* pPicker = m_pPicker.release();
    pPicker->SetAutoDelete(true);
    static HWND s_hWndPicker;
    s_hWndPicker = pPicker->m_hWnd;
    // A timer of the frame destroys the picker while the list tracks.
    ::SetTimer(s_pFrame->m_hWnd, 77, 250, [](HWND hWnd, UINT, UINT_PTR nId, DWORD) {
        ::KillTimer(hWnd, nId);
        if (::IsWindow(s_hWndPicker))
            ::DestroyWindow(s_hWndPicker);
    });
    const CPoint pt = CenterOnScreen(*pPicker, pPicker->GetMonth(0)->m_rcCaption);
    MoveTo(pt);
    std::atomic<HWND> hWndSeen{NULL};
    std::thread thread([&] {
        HWND hWnd = WaitForPickList();
        hWndSeen = hWnd;
        if (hWnd != NULL)
            SendMouseAt(0, RowCenter(hWnd, 5));
        ::Sleep(600);
        SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
    });
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    PumpUntil([&] { return !::IsWindow(s_hWndPicker); }, 4000);
    thread.join();
    PumpFor(50);
    EXPECT_FALSE(::IsWindow(s_hWndPicker));
    m_hWndList = hWndSeen;
    ExpectNothingLeft();
}

}  // namespace
