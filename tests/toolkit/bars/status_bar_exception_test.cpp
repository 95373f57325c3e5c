// Test runs alone: moves the pointer's messages over the bar's panes and runs a timer of the bar.
// No exception of the status bar's handlers leaves its window procedure: a
// failing handler leaves the message unhandled, the native control's own
// procedure gets it, and the program goes on. Covered: a sent message, the
// bar's timer, its pane tips and the tooltip's notification.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxext.h>
#include <afxpriv.h>

#include "ExtStatusControlBar.h"
#include "HandlerFaults.h"
#include "controls/WindowTestSupport.h"

#include <functional>

using barstest::Fault;
using barstest::Raise;
using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

namespace {

const UINT kIndicators[] = {101, 0, ID_INDICATOR_CAPS};
const UINT_PTR kTimerId = 0x51;

// The bar's handlers of a message set fail when armed.
class CThrowingStatusBar : public CExtStatusControlBar {
public:
    UINT m_nThrowOn = 0;
    Fault m_fault = Fault::StdException;
    int m_nThrown = 0;

    // The pane tips go through the bar's tip window first.
    CExtPopupMenuTipWnd* GetScreenTipWnd() override
    {
        Fail(WM_MOUSEMOVE);
        return CExtStatusControlBar::GetScreenTipWnd();
    }

protected:
    void Fail(UINT nMessage)
    {
        if (m_nThrowOn != nMessage)
            return;
        m_nThrown++;
        Raise(m_fault);
    }
    LRESULT OnSetTextFailing(WPARAM wParam, LPARAM lParam)
    {
        Fail(WM_SETTEXT);
        return CStatusBar::OnSetText(wParam, lParam);
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        Fail(WM_TIMER);
        (void)nIDEvent;
        Default();
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        Fail(WM_NOTIFY);
        return CExtStatusControlBar::OnNotify(wParam, lParam, pResult);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingStatusBar, CExtStatusControlBar)
    ON_MESSAGE(WM_SETTEXT, OnSetTextFailing)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// The native control's own text of a part.
CString NativePartText(HWND hWndBar, int nPart)
{
    wchar_t sz[256] = {};
    const LRESULT lInfo = ::SendMessageW(hWndBar, SB_GETTEXTLENGTHW, nPart, 0);
    if (LOWORD(lInfo) >= 255)
        return L"(too long)";
    ::SendMessageW(hWndBar, SB_GETTEXTW, nPart, (LPARAM)sz);
    return sz;
}

class StatusBarExceptions : public ::testing::Test {
protected:
    static CFrameWnd* s_pFrame;
    static CThrowingStatusBar* s_pBar;

    static void SetUpTestSuite()
    {
        s_pFrame = new CFrameWnd;
        ASSERT_TRUE(s_pFrame->Create(NULL, L"Status", WS_POPUP | WS_CLIPCHILDREN | WS_THICKFRAME,
                                     CRect(40, 40, 640, 240)));
        s_pBar = new CThrowingStatusBar;
        ASSERT_TRUE(s_pBar->Create(s_pFrame));
        ASSERT_TRUE(s_pBar->SetIndicators(kIndicators, 3));
        s_pBar->SetPaneWidth(0, 120);
        // A tip on the first pane, shown by the bar's own tip window.
        CExtStatusControlBar::_ED_ data;
        data.m_strTipText = L"Jobs waiting";
        s_pBar->m_mapExtendedData.SetAt(101, data);
        s_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        s_pFrame->RecalcLayout();
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        if (s_pFrame != nullptr)
            s_pFrame->DestroyWindow();
        s_pFrame = nullptr;
        PumpPending();
        delete s_pBar;
        s_pBar = nullptr;
    }
};

CFrameWnd* StatusBarExceptions::s_pFrame = nullptr;
CThrowingStatusBar* StatusBarExceptions::s_pBar = nullptr;

struct StatusCase {
    const char* name;
    UINT nMessage;
    // Delivers the message; returns what a send answered.
    std::function<LRESULT(HWND)> deliver;
    // What the native control's procedure did with it (null: nothing to see).
    std::function<bool(HWND)> effectSeen;
};

TEST_F(StatusBarExceptions, AFailingHandlerLeavesTheMessageToTheNativeControl)
{
    static int s_nRound = 0;
    static NMTTDISPINFOW s_info = {};
    const StatusCase cases[] = {
        {"sent text goes to the first part", WM_SETTEXT,
         [](HWND h) {
             const CString str = CString(L"Native ") + wchar_t(L'0' + s_nRound);
             return ::SendMessageW(h, WM_SETTEXT, 0, (LPARAM)(LPCTSTR)str);
         },
         [](HWND h) { return NativePartText(h, 0) == CString(L"Native ") + wchar_t(L'0' + s_nRound); }},
        {"timer", WM_TIMER,
         [](HWND h) {
             ::SetTimer(h, kTimerId, 10, NULL);
             PumpUntil([] { return s_pBar->m_nThrown > 0; }, 1000);
             ::KillTimer(h, kTimerId);
             PumpFor(20);
             return LRESULT(0);
         },
         nullptr},
        {"pointer over a pane with a tip", WM_MOUSEMOVE,
         [](HWND h) {
             CRect rc;
             s_pBar->GetItemRect(0, &rc);
             return ::SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
         },
         nullptr},
        {"tooltip asks for a text", WM_NOTIFY,
         [](HWND h) {
             s_info = {};
             s_info.hdr.hwndFrom = h;
             s_info.hdr.idFrom = 101;
             s_info.hdr.code = TTN_GETDISPINFOW;
             return ::SendMessageW(h, WM_NOTIFY, 0, (LPARAM)&s_info);
         },
         nullptr},
    };
    for (Fault fault : barstest::kAllFaults) {
        for (const StatusCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", fault " << int(fault));
            s_nRound++;
            const HWND hWnd = s_pBar->m_hWnd;
            if (c.effectSeen) {
                ASSERT_FALSE(c.effectSeen(hWnd));
            }
            s_pBar->m_fault = fault;
            s_pBar->m_nThrown = 0;
            s_pBar->m_nThrowOn = c.nMessage;
            c.deliver(hWnd);
            s_pBar->m_nThrowOn = 0;
            EXPECT_GE(s_pBar->m_nThrown, 1);
            if (c.effectSeen) {
                EXPECT_TRUE(c.effectSeen(hWnd));
            }
            ASSERT_TRUE(::IsWindow(hWnd));
        }
    }
    // The bar still works: the message pane takes a prompt.
    s_pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)L"Still here");
    EXPECT_STREQ(L"Still here", (LPCTSTR)s_pBar->GetPaneText(1));
}

} // namespace
