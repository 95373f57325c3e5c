// Test runs alone: it presses keys and holds the spin button with the real
// pointer, and reads and writes the clipboard.
//
// Editing a duration window: stepping with wrap, typing digits, the key
// table, clicking labels, clipboard copy and paste (bounded and in 64 bits),
// the spin button's auto-repeat, read-only windows and Enter in dialogs.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "ExtDurationWnd.h"
#include "ToolkitTestIds.h"
#include "controls/WindowTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace controlstest;

// A parent that records the duration window's changes and what the window
// sends or posts it.
class CEditParent : public CWnd {
public:
    std::vector<std::pair<int, DWORD>> m_changes; // changed flag, tick
    // Both lists and this counter grow for as long as the parent lives, so the fixture's SetUp has
    // to clear them before a test reads them.
    int m_nCancelModes = 0;
    std::vector<WPARAM> m_nextCtl;
    // The answer OnChanging gives to the duration window: -1 refuses the pending change, while 0
    // and 1 let it through.
    LRESULT m_lReply = 0;

protected:
    // Notes the flag and the time at once and keeps no pointer to the notification. The tick is
    // taken on arrival, which lets the spin test measure the gaps between steps.
    LRESULT OnChanging(WPARAM wParam, LPARAM)
    {
        auto* p = reinterpret_cast<CExtDurationWnd::CHANGING_NOTIFICATION*>(wParam);
        m_changes.push_back({p->m_bChanged, ::GetTickCount()});
        return m_lReply;
    }
    // WM_CANCELMODE is counted and still goes on to the base class. WM_NEXTDLGCTL is recorded and
    // ends here, so a Tab press leaves the focus where it is and a test can send several in a row.
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_CANCELMODE)
            m_nCancelModes++;
        if (nMsg == WM_NEXTDLGCTL) {
            m_nextCtl.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEditParent, CWnd)
    ON_REGISTERED_MESSAGE(CExtDurationWnd::g_nMsgChangingNotification, OnChanging)
END_MESSAGE_MAP()

// A dialog that records the commands and cancel-mode messages it gets.
class CRecordingDialog : public CDialog {
public:
    std::vector<UINT> m_commands;
    int m_nCancelModes = 0;

protected:
    // Returns TRUE without calling CDialog, because the base class would answer IDOK or IDCANCEL
    // by ending the dialog in the middle of a test.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        (void)lParam;
        return TRUE;
    }
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_CANCELMODE)
            m_nCancelModes++;
        return CDialog::WindowProc(nMsg, wParam, lParam);
    }
};

// Returns a marker text when the clipboard cannot be opened, so that failure differs from an empty
// result, which means there was no Unicode text. The text is read up to its terminator, so use
// this only on terminated data.
std::wstring ClipboardUnicodeText()
{
    std::wstring text;
    if (!::OpenClipboard(NULL))
        return L"<no clipboard>";
    if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* p = (const wchar_t*)::GlobalLock(h)) {
            text = p;
            ::GlobalUnlock(h);
        }
    }
    ::CloseClipboard();
    return text;
}

// Puts raw bytes on the clipboard in one format, with no terminator added.
void PutClipboardBytes(UINT nFormat, const void* pBytes, size_t nBytes)
{
    // A failed ASSERT leaves only this helper; the calling test runs on with the old clipboard
    // contents.
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    // The clipboard takes movable memory only. Once SetClipboardData succeeds the block belongs to
    // the system, so it is not freed here.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    void* p = ::GlobalLock(h);
    memcpy(p, pBytes, nBytes);
    ::GlobalUnlock(h);
    ::SetClipboardData(nFormat, h);
    ::CloseClipboard();
}

// Counts the terminator in the size: "12" is stored as three units, not two.
void PutClipboardText(const std::wstring& text)
{
    PutClipboardBytes(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

// Holds Ctrl around the whole key press. The release must stay last, or the keys that follow would
// arrive as Ctrl combinations.
void PressWithCtrl(WORD wVk)
{
    KeyEvent(VK_CONTROL, false);
    KeyPress(wVk);
    KeyEvent(VK_CONTROL, true);
}

// One parent window serves the whole suite, while each test gets a new duration window with the
// keyboard focus. Real key and mouse input goes to the foreground window, so these tests cannot
// share the desktop with others.
class DurationEdit : public ::testing::Test {
protected:
    static CEditParent* s_pParent;
    std::unique_ptr<CExtDurationWnd> m_pWnd;

    static void SetUpTestSuite()
    {
        s_pParent = new CEditParent;
        ASSERT_TRUE(s_pParent->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)),
                                        L"Durations", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                        CRect(100, 100, 500, 300), NULL, 0));
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        s_pParent = nullptr;
    }
    // The records are cleared last, after the pending messages have run, so that notifications
    // caused by creating and focusing the window do not count as the test's own.
    void SetUp() override
    {
        ::SetForegroundWindow(s_pParent->m_hWnd);
        m_pWnd.reset(new CExtDurationWnd);
        ASSERT_TRUE(m_pWnd->Create(s_pParent, CRect(10, 10, 250, 34), 300));
        m_pWnd->SetFocus();
        PumpPending();
        s_pParent->m_changes.clear();
        s_pParent->m_nCancelModes = 0;
        s_pParent->m_nextCtl.clear();
        s_pParent->m_lReply = 0;
    }
    void TearDown() override
    {
        // Parks the pointer outside the parent, which starts at 100, 100, so the next test's
        // window does not begin with the pointer over it.
        MoveTo(CPoint(5, 5));
        if (m_pWnd != nullptr && m_pWnd->m_hWnd != NULL)
            m_pWnd->DestroyWindow();
        m_pWnd.reset();
        PumpPending();
    }
    // The kinds used here are 3 for days, 4 for hours, 5 for minutes and 6 for seconds. The
    // pointer belongs to the duration window, and Value uses it without a check, so pass only a
    // kind the window has.
    CExtDurationWnd::ITEM_INFO* Field(int nKind) { return m_pWnd->FindFieldByKind(nKind); }
    int Value(int nKind) { return Field(nKind)->m_nValue; }
    LONGLONG Seconds() { return CExtDurationWnd::GetSpanSeconds(m_pWnd->GetDuration()); }
    // Selecting a field does not bring the keyboard focus to the window, so this first checks that
    // it is there; otherwise later key presses would go elsewhere.
    void Focus(int nKind)
    {
        ASSERT_EQ(m_pWnd->m_hWnd, ::GetFocus());
        m_pWnd->SelectField(Field(nKind));
    }
    CPoint CenterOf(const CRect& rc) { return ScreenPoint(m_pWnd->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y); }
};

CEditParent* DurationEdit::s_pParent = nullptr;

TEST_F(DurationEdit, FocusSelectsTheFirstFieldAndArrowsMoveBetweenFields)
{
    EXPECT_EQ(Field(3), m_pWnd->GetFocusedField());
    KeyPress(VK_RIGHT);
    EXPECT_EQ(Field(4), m_pWnd->GetFocusedField());
    KeyPress(VK_OEM_PERIOD); // a separator key jumps to the next field
    EXPECT_EQ(Field(5), m_pWnd->GetFocusedField());
    KeyPress(VK_END);
    EXPECT_EQ(Field(6), m_pWnd->GetFocusedField());
    KeyPress(VK_RIGHT); // wraps to the start
    EXPECT_EQ(Field(3), m_pWnd->GetFocusedField());
    KeyPress(VK_LEFT); // and back to the end
    EXPECT_EQ(Field(6), m_pWnd->GetFocusedField());
    KeyPress(VK_HOME);
    EXPECT_EQ(Field(3), m_pWnd->GetFocusedField());
}

TEST_F(DurationEdit, UpOnTwentyThreeHoursWrapsWithoutTouchingTheDays)
{
    // 255600 seconds. Up takes the hours from 23 to 0 and leaves 2 days, or 172800; Down on the
    // minutes then adds 59 x 60 = 3540, giving 176340.
    m_pWnd->SetDurationSeconds(2 * 86400 + 23 * 3600);
    Focus(4);
    KeyPress(VK_UP);
    EXPECT_EQ(2, Value(3));
    EXPECT_EQ(0, Value(4));
    // Down on minutes 00 gives 59 without changing the hours.
    Focus(5);
    KeyPress(VK_DOWN);
    EXPECT_EQ(0, Value(4));
    EXPECT_EQ(59, Value(5));
    EXPECT_EQ(2 * 86400 + 59 * 60, Seconds());
}

TEST_F(DurationEdit, WholeDurationSteppingCarriesIntoTheDays)
{
    m_pWnd->SetWholeDurationStepping(true);
    // Here a step moves the total: 82800 + 3600 = 86400, exactly one day. A minute down from there
    // is 86340, which reads 0 days 23:59.
    m_pWnd->SetDurationSeconds(23 * 3600);
    Focus(4);
    KeyPress(VK_UP);
    EXPECT_EQ(1, Value(3));
    EXPECT_EQ(0, Value(4));
    Focus(5);
    KeyPress(VK_DOWN);
    EXPECT_EQ(0, Value(3));
    EXPECT_EQ(23, Value(4));
    EXPECT_EQ(59, Value(5));
}

TEST_F(DurationEdit, DaysStopAtZeroAndAtTheMaximum)
{
    Focus(3);
    KeyPress(VK_DOWN);
    EXPECT_EQ(0, Value(3));
    // A notification at the lower stop is tolerated as long as the duration is still zero.
    EXPECT_TRUE(s_pParent->m_changes.empty() || Seconds() == 0);
    // 172900 seconds: two days (172800) fit, three (259200) do not.
    m_pWnd->SetMaxDuration(2 * 86400 + 100);
    KeyPress(VK_UP);
    KeyPress(VK_UP);
    EXPECT_EQ(2, Value(3));
    s_pParent->m_changes.clear();
    KeyPress(VK_UP); // 3 days exceed the maximum: refused without a notification
    EXPECT_EQ(2, Value(3));
    EXPECT_TRUE(s_pParent->m_changes.empty());
}

TEST_F(DurationEdit, TypedDigitsExtendTheFieldOrStartOver)
{
    Focus(4);
    KeyPress('9');
    EXPECT_EQ(9, Value(4));
    KeyPress('9'); // 99 hours are out of range: the new digit starts over
    EXPECT_EQ(9, Value(4));
    // Leaves the field and comes back, so the next digits begin a new number.
    KeyPress(VK_RIGHT);
    KeyPress(VK_LEFT);
    KeyPress(VK_NUMPAD1);
    KeyPress('2');
    EXPECT_EQ(12, Value(4));
    Focus(3);
    KeyPress('2');
    KeyPress('5');
    EXPECT_EQ(25, Value(3));
    EXPECT_EQ(25LL * 86400 + 12 * 3600, Seconds());
}

TEST_F(DurationEdit, TypingAHugeDayCountIsRefusedNotWrapped)
{
    Focus(3);
    // The first four presses build 9, 99, 999 and 9999; the last two would make 99999 and are
    // refused. Unlike the hours field, the days do not start over with the new digit.
    for (int i = 0; i < 6; i++)
        KeyPress('9');
    // 99999 days and more are beyond the maximum in seconds (a 32-bit total
    // would wrap): the last accepted value stays.
    EXPECT_EQ(9999, Value(3));
    EXPECT_EQ(9999LL * 86400, Seconds());
}

TEST_F(DurationEdit, ClickingALabelSelectsItsField)
{
    m_pWnd->SelectField(Field(6));
    // The seconds are selected first, so only the click can bring the focus to the days. An empty
    // rectangle would send that click to the wrong place, hence the check below.
    const CRect rcLabel = m_pWnd->GetItem(1)->m_rcItem; // " Days "
    ASSERT_FALSE(rcLabel.IsRectEmpty());
    Click(CenterOf(rcLabel));
    EXPECT_EQ(Field(3), m_pWnd->GetFocusedField());
    Click(CenterOf(Field(5)->m_rcItem));
    EXPECT_EQ(Field(5), m_pWnd->GetFocusedField());
}

TEST_F(DurationEdit, PasteTakesOnlyPositiveNumbersInTheFieldsRange)
{
    Focus(5);
    for (const wchar_t* text : {L"0", L"x5", L"75", L"-5"}) {
        PutClipboardText(text);
        PressWithCtrl('V');
        EXPECT_EQ(0, Value(5)) << text;
    }
    // The field was 0 all along, so the value alone cannot show that "0" was refused; the missing
    // notification does.
    EXPECT_TRUE(s_pParent->m_changes.empty());
    // Leading blanks are skipped and reading stops after the digits.
    PutClipboardText(L"  30 minutes");
    PressWithCtrl('V');
    EXPECT_EQ(30, Value(5));
    // Shift+Insert pastes too.
    PutClipboardText(L"12");
    KeyEvent(VK_SHIFT, false);
    KeyPress(VK_INSERT);
    KeyEvent(VK_SHIFT, true);
    EXPECT_EQ(12, Value(5));
}

TEST_F(DurationEdit, AHugePastedDayCountIsRefusedNotWrapped)
{
    m_pWnd->SetDurationSeconds(3600);
    Focus(3);
    // 50000 days x 86400 wraps a 32-bit total to a small positive number.
    PutClipboardText(L"50000");
    PressWithCtrl('V');
    EXPECT_EQ(0, Value(3));
    EXPECT_EQ(3600, Seconds());
    // The largest 32-bit day count: its total in seconds fits only in 64 bits.
    PutClipboardText(L"2147483647");
    PressWithCtrl('V');
    EXPECT_EQ(3600, Seconds());
    PutClipboardText(L"7");
    PressWithCtrl('V');
    EXPECT_EQ(7, Value(3));
}

TEST_F(DurationEdit, PasteReadsNoFurtherThanTheBlock)
{
    Focus(5);
    // Digits without a terminator, in a block just as long as they are.
    const wchar_t digits[] = {L'1', L'7'};
    PutClipboardBytes(CF_UNICODETEXT, digits, sizeof digits);
    PressWithCtrl('V');
    // Wine terminates such a block itself (its last unit becomes 0); either
    // way nothing beyond the block is read.
    EXPECT_TRUE(Value(5) == 17 || Value(5) == 1) << Value(5);
    // A click on a spin button keeps the focused field and steps it.
    Click(CenterOf(m_pWnd->GetSpinUpRect()));
    EXPECT_EQ(Field(5), m_pWnd->GetFocusedField());
}

TEST_F(DurationEdit, CtrlCCopiesTheFieldAsUnicodeText)
{
    m_pWnd->SetDurationSeconds(5 * 60);
    Focus(5);
    // Known text goes in first, so a copy that did nothing cannot pass on leftovers. Minutes are
    // copied with two digits, days without padding.
    PutClipboardText(L"before");
    PressWithCtrl('C');
    EXPECT_EQ(L"05", ClipboardUnicodeText());
    Focus(3);
    KeyEvent(VK_CONTROL, false);
    KeyPress(VK_INSERT);
    KeyEvent(VK_CONTROL, true);
    EXPECT_EQ(L"0", ClipboardUnicodeText());
    // The letter key alone copies nothing.
    PutClipboardText(L"kept");
    KeyPress('C');
    EXPECT_EQ(L"kept", ClipboardUnicodeText());
}

TEST_F(DurationEdit, ReadOnlyIgnoresEditsButCopiesAndPassesDialogKeys)
{
    m_pWnd->SetDurationSeconds(7 * 60);
    Focus(5);
    // Set only after the minutes are selected: the checks below need that field to stay focused
    // through every refused edit.
    m_pWnd->SetReadOnly(true);
    KeyPress('3');
    KeyPress(VK_UP);
    KeyPress(VK_HOME);
    PutClipboardText(L"20");
    PressWithCtrl('V');
    Wheel(CenterOf(Field(5)->m_rcItem), WHEEL_DELTA);
    Click(CenterOf(m_pWnd->GetSpinUpRect()));
    EXPECT_EQ(7, Value(5));
    EXPECT_EQ(Field(5), m_pWnd->GetFocusedField());
    PressWithCtrl('C');
    EXPECT_EQ(L"07", ClipboardUnicodeText());
    KeyPress(VK_TAB);
    ASSERT_EQ(1u, s_pParent->m_nextCtl.size());
    // 0 asks for the next control; with Shift held, 1 asks for the previous one.
    EXPECT_EQ(0u, s_pParent->m_nextCtl[0]);
    KeyEvent(VK_SHIFT, false);
    KeyPress(VK_TAB);
    KeyEvent(VK_SHIFT, true);
    ASSERT_EQ(2u, s_pParent->m_nextCtl.size());
    EXPECT_EQ(1u, s_pParent->m_nextCtl[1]);
    KeyPress(VK_ESCAPE);
    KeyPress(VK_RETURN);
    PumpFor(20);
    // One from Escape and one from Enter.
    EXPECT_EQ(2, s_pParent->m_nCancelModes);
}

TEST_F(DurationEdit, TheWheelStepsTheFocusedFieldOncePerMessage)
{
    Focus(6);
    // Three notches in one message still make one step.
    Wheel(CenterOf(Field(6)->m_rcItem), 3 * WHEEL_DELTA);
    EXPECT_EQ(1, Value(6));
    Wheel(CenterOf(Field(6)->m_rcItem), -WHEEL_DELTA);
    Wheel(CenterOf(Field(6)->m_rcItem), -WHEEL_DELTA);
    // Two separate messages make two steps: 1 to 0, then 0 wraps to 59.
    EXPECT_EQ(59, Value(6));
}

TEST_F(DurationEdit, ARefusingTargetKeepsTheValue)
{
    Focus(6);
    s_pParent->m_lReply = -1;
    KeyPress(VK_UP);
    EXPECT_EQ(0, Value(6));
    s_pParent->m_lReply = 1;
    KeyPress(VK_UP);
    EXPECT_EQ(1, Value(6));
}

TEST_F(DurationEdit, TheHeldUpperSpinStepsAtOnceThenAfterHalfASecondThenEveryTenth)
{
    Focus(6);
    const CPoint pt = CenterOf(m_pWnd->GetSpinUpRect());
    MoveTo(pt);
    const DWORD dwStart = ::GetTickCount();
    LeftDown(pt);
    // Long enough for steps near 0, 500, 600 and 700 ms. The test asks for only three, which
    // leaves room for a late timer.
    PumpFor(780);
    LeftUp(pt);
    PumpFor(150);
    std::vector<DWORD> steps;
    for (auto& c : s_pParent->m_changes)
        if (c.first == 1)
            steps.push_back(c.second - dwStart);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_LE(steps[0], 100u);
    EXPECT_GE(steps[1], 440u);
    EXPECT_LE(steps[1], 620u);
    EXPECT_GE(steps[2] - steps[1], 60u);
    EXPECT_LE(steps[2] - steps[1], 200u);
    // Nothing more after the release.
    const size_t nAfterRelease = s_pParent->m_changes.size();
    PumpFor(250);
    EXPECT_EQ(nAfterRelease, s_pParent->m_changes.size());
    // The field started at 0, so its value equals the number of accepted steps.
    EXPECT_EQ((int)steps.size(), Value(6));
    // Released over the button: hot, no longer pressed.
    EXPECT_EQ(5, m_pWnd->m_nMouseState);
    EXPECT_EQ(0, m_pWnd->m_nAutoRepeat);
}

TEST_F(DurationEdit, HoverMakesASpinHalfHotAndLeavingEndsIt)
{
    MoveTo(CenterOf(m_pWnd->GetSpinDownRect()));
    PumpFor(30);
    // The states seen here are 7 over the lower button, 5 over the upper one, 1 elsewhere in the
    // window and 0 outside it.
    EXPECT_EQ(7, m_pWnd->m_nMouseState);
    MoveTo(CenterOf(m_pWnd->GetSpinUpRect()));
    PumpFor(30);
    EXPECT_EQ(5, m_pWnd->m_nMouseState);
    MoveTo(CenterOf(Field(4)->m_rcItem));
    PumpFor(30);
    EXPECT_EQ(1, m_pWnd->m_nMouseState);
    MoveTo(CPoint(5, 5));
    PumpFor(30);
    EXPECT_EQ(0, m_pWnd->m_nMouseState);
    EXPECT_NE(m_pWnd->m_hWnd, ::GetCapture());
}

TEST_F(DurationEdit, EnterInATopLevelDialogPostsTheDefaultButtonsCommand)
{
    CRecordingDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_EXTENDED, NULL));
    // No caption: hiding a captioned window is slow here.
    dlg.ModifyStyle(WS_CAPTION | WS_SYSMENU, 0);
    dlg.SetWindowPos(NULL, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    dlg.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(dlg.m_hWnd);
    CExtDurationWnd wnd;
    ASSERT_TRUE(wnd.Create(&dlg, CRect(5, 5, 200, 29), 400));
    wnd.SetFocus();
    PumpPending();
    // Drops commands recorded while the dialog was set up, so that the counts below cover only the
    // two keys.
    dlg.m_commands.clear();
    KeyPress(VK_RETURN);
    PumpFor(20);
    ASSERT_EQ(1u, dlg.m_commands.size());
    EXPECT_EQ((UINT)IDOK, dlg.m_commands[0]);
    EXPECT_EQ(1, dlg.m_nCancelModes);
    KeyPress(VK_ESCAPE);
    PumpFor(20);
    ASSERT_EQ(2u, dlg.m_commands.size());
    EXPECT_EQ((UINT)IDCANCEL, dlg.m_commands[1]);
    wnd.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(DurationEdit, EnterInAChildDialogOnlyCancelsTheMode)
{
    CRecordingDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_EXTENDED, s_pParent));
    // The style must change before SetParent, which does not turn a popup into a child by itself.
    dlg.ModifyStyle(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_CHILD);
    dlg.SetParent(s_pParent);
    dlg.SetWindowPos(NULL, 0, 40, 300, 150, SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    CExtDurationWnd wnd;
    ASSERT_TRUE(wnd.Create(&dlg, CRect(5, 5, 200, 29), 400));
    wnd.SetFocus();
    PumpPending();
    dlg.m_commands.clear();
    KeyPress(VK_RETURN);
    PumpFor(20);
    EXPECT_TRUE(dlg.m_commands.empty());
    EXPECT_EQ(1, dlg.m_nCancelModes);
    wnd.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(DurationEdit, RoundsOfWindowsWithCopyAndPasteLeaveNoHandlesBehind)
{
    ExpectRoundsLeaveNothingBehind(
        [&] {
            CExtDurationWnd wnd;
            ASSERT_TRUE(wnd.Create(s_pParent, CRect(10, 40, 250, 64), 301));
            // 3725 seconds are 1:02:05, so the minutes are copied as "02" and the seconds go from
            // 5 to 2.
            wnd.SetDurationSeconds(3725);
            wnd.SelectField(wnd.FindFieldByKind(5));
            EXPECT_TRUE(wnd.CopyFocusedField());
            wnd.SelectField(wnd.FindFieldByKind(6));
            EXPECT_TRUE(wnd.PasteIntoFocusedField());
            EXPECT_EQ(2, wnd.FindFieldByKind(6)->m_nValue);
            wnd.DestroyWindow();
        },
        1, 100);
    // The clipboard still holds one live block: the last copy.
    ASSERT_TRUE(::OpenClipboard(NULL));
    // The handle stays the clipboard's own; it is only inspected here and must not be freed.
    HANDLE h = ::GetClipboardData(CF_UNICODETEXT);
    EXPECT_NE((HANDLE)NULL, h);
    EXPECT_GT(::GlobalSize(h), 0u);
    ::CloseClipboard();
}

}  // namespace
