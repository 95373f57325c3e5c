// A shown host frame for date pickers driven by real input, a parent that
// records the picker's notifications and its cancel-mode messages, and a
// picker that notes when its current month changes.
#pragma once
#include <afxwin.h>
#include <gtest/gtest.h>

#include "ExtDatePickerWnd.h"
#include "controls/WindowTestSupport.h"

#include <functional>
#include <vector>

namespace datepickertest {

class CRecordingParent : public CWnd {
public:
    struct Heard {
        COleDateTime dtBegin;
        COleDateTime dtEnd;
        bool bFinal;
        bool bCloseHost;
        LPARAM lCookie;
    };
    std::vector<Heard> m_heard;
    int m_nCancelModes = 0;
    // Runs inside the notification handler (a host may destroy the picker).
    std::function<void(const CExtDatePickerWnd::SELECTION_EVENT_DATA&)> m_onNotify;

    int CountFinal() const
    {
        int n = 0;
        for (const Heard& h : m_heard)
            n += h.bFinal;
        return n;
    }
    void Clear()
    {
        m_heard.clear();
        m_nCancelModes = 0;
    }

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == CExtDatePickerWnd::g_nMsgSelectionNotification) {
            const auto* p = reinterpret_cast<const CExtDatePickerWnd::SELECTION_EVENT_DATA*>(wParam);
            m_heard.push_back({p->m_dtBegin, p->m_dtEnd, p->m_bFinal, p->m_bCloseHost, lParam});
            if (m_onNotify)
                m_onNotify(*p);
            return 0;
        }
        if (nMsg == WM_CANCELMODE)
            m_nCancelModes++;
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

// A picker that notes the tick of every change of its current month.
class CTimedPicker : public CExtDatePickerWnd {
public:
    std::vector<DWORD> m_ticks;
    void SetCurrentDate(const COleDateTime& dt, bool bRepaint = true) override
    {
        COleDateTime dtBefore;
        GetCurrentDate(dtBefore);
        CExtDatePickerWnd::SetCurrentDate(dt, bRepaint);
        COleDateTime dtAfter;
        GetCurrentDate(dtAfter);
        if (dtAfter.m_dt != dtBefore.m_dt)
            m_ticks.push_back(::GetTickCount());
    }
};

// Creates the shown, active host frame at a fixed place.
inline bool CreateHostFrame(CRecordingParent& frame, const CRect& rc = CRect(40, 40, 760, 620))
{
    if (!frame.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                        L"Date picker host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rc, NULL, 0))
        return false;
    ::SetForegroundWindow(frame.m_hWnd);
    ::SetActiveWindow(frame.m_hWnd);
    controlstest::PumpPending();
    return true;
}

// A suite whose cases share one shown host frame, made once for the suite.
class HostFrameSuite : public ::testing::Test {
protected:
    static inline CRecordingParent* s_pFrame = nullptr;

    static void SetUpTestSuite()
    {
        s_pFrame = new CRecordingParent;
        ASSERT_TRUE(CreateHostFrame(*s_pFrame));
    }
    static void TearDownTestSuite()
    {
        s_pFrame->DestroyWindow();
        delete s_pFrame;
        s_pFrame = nullptr;
    }
};

// The screen point at the centre of a client rectangle of the picker.
inline CPoint CenterOnScreen(const CWnd& wnd, const RECT& rc)
{
    const CPoint pt = CRect(rc).CenterPoint();
    return controlstest::ScreenPoint(wnd.m_hWnd, pt.x, pt.y);
}

// The cell of a day in the picker's month at the index, or null.
inline const CExtDatePickerWnd::MONTH_INFO::DATE_INFO* FindCell(const CExtDatePickerWnd& picker, int nMonthIndex,
                                                                 int nYear, int nMonth, int nDay)
{
    const auto* pMonth = picker.GetMonth(nMonthIndex);
    for (int i = 0; i < 42; i++) {
        const auto* pCell = pMonth->GetCell(i);
        if (pCell->m_dt.GetStatus() == COleDateTime::valid && pCell->m_dt.GetYear() == nYear
            && pCell->m_dt.GetMonth() == nMonth && pCell->m_dt.GetDay() == nDay)
            return pCell;
    }
    return nullptr;
}

// The first month shown, as year x 12 + month - 1.
inline int FirstMonthIndex(const CExtDatePickerWnd& picker)
{
    COleDateTime dt;
    picker.GetCurrentDate(dt);
    return dt.GetYear() * 12 + dt.GetMonth() - 1;
}

}  // namespace datepickertest
