// Test runs alone: it injects key combinations into a focused hot-key field.
// The hot-key field as the user presses keys: the record and the text each
// key sequence gives, the clearing keys, the default modifiers, the ignored
// keys, Tab moving the focus, a refused change keeping the old record, and
// the key names in title case.
#include <gtest/gtest.h>

#include "ExtEditHotKey.h"
#include "WindowTestSupport.h"

#include <string>
#include <vector>

using namespace controlstest;

namespace {

// The key's name as the system gives it, in title case, computed here
// independently of the field.
std::wstring SystemKeyName(WORD wVk)
{
    const UINT nScan = ::MapVirtualKeyExW(wVk, 0, ::GetKeyboardLayout(0));
    LONG lParam = (LONG)((nScan << 16) | 1);
    if (wVk >= VK_PRIOR && wVk <= VK_HELP)
        lParam |= 0x3000000;
    wchar_t sz[256] = {};
    ::GetKeyNameTextW(lParam, sz, 256);
    std::wstring name(sz);
    bool bStart = true;
    for (wchar_t& ch : name) {
        ch = bStart ? (wchar_t)towupper(ch) : (wchar_t)towlower(ch);
        bStart = iswspace(ch) != 0;
    }
    return name;
}

// A parent that records the dialog focus moves asked of it.
class CNextCtlParent : public CWnd {
public:
    std::vector<WPARAM> m_moves;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NEXTDLGCTL) {
            m_moves.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A field whose approval can be refused and that counts its notifications.
class CCountingHotKey : public CExtEditHotKeyBase {
public:
    bool m_bRefuse = false;
    int m_nChanged = 0, m_nDefined = 0;
    bool OnAccelChanging(const ACCEL&, const ACCEL&) override { return !m_bRefuse; }
    void OnAccelChanged() override { ++m_nChanged; }
    void OnAccelDefined() override { ++m_nDefined; }
};

class HotKeyEdit : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), L"Parent", WS_POPUP | WS_CLIPCHILDREN,
                                      CRect(40, 40, 400, 160), NULL, 0));
        m_parent.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 250, 34),
                                   &m_parent, 100));
        ::SetForegroundWindow(m_parent.GetSafeHwnd());
        m_field.SetFocus();
        Pump();
        ASSERT_EQ(m_field.GetSafeHwnd(), ::GetFocus());
    }
    void TearDown() override
    {
        m_field.DestroyWindow();
        m_parent.DestroyWindow();
        PumpPending();
    }
    // Dispatches the waiting messages the way an application's loop does,
    // letting the windows translate them first.
    void Pump(DWORD dwMilliseconds = 15)
    {
        const DWORD dwStart = ::GetTickCount();
        do {
            MSG msg;
            while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
                if (CWnd::WalkPreTranslateTree(m_parent.GetSafeHwnd(), &msg))
                    continue;
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
        } while (::GetTickCount() - dwStart < dwMilliseconds);
    }
    void Key(WORD wVk, bool bUp)
    {
        mfctest::SendKey(wVk, bUp);
        Pump();
    }
    void Chord(std::initializer_list<WORD> modifiers, WORD wVk)
    {
        for (WORD w : modifiers)
            Key(w, false);
        if (wVk != 0) {
            Key(wVk, false);
            Key(wVk, true);
        }
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
            Key(*it, true);
    }
    std::wstring Text()
    {
        CString str;
        m_field.GetWindowText(str);
        return std::wstring((LPCWSTR)str);
    }

    CNextCtlParent m_parent;
    CCountingHotKey m_field;
};

TEST_F(HotKeyEdit, CtrlAloneShowsItsNameAndAPlusWithNoKey)
{
    Chord({VK_CONTROL}, 0);
    EXPECT_EQ(FCONTROL, m_field.ModifiersGet());
    EXPECT_EQ(0, m_field.KeyGet());
    EXPECT_FALSE(m_field.HasKey());
    EXPECT_EQ(SystemKeyName(VK_CONTROL) + L"+", Text());
    EXPECT_EQ(1, m_field.m_nChanged);
    EXPECT_EQ(0, m_field.m_nDefined);
}

TEST_F(HotKeyEdit, CtrlShiftF5ComposesItsTextInOrder)
{
    Chord({VK_SHIFT, VK_CONTROL}, VK_F5);
    EXPECT_EQ(FVIRTKEY | FCONTROL | FSHIFT, m_field.ModifiersGet());
    EXPECT_EQ(VK_F5, m_field.KeyGet());
    EXPECT_EQ(SystemKeyName(VK_CONTROL) + L"+" + SystemKeyName(VK_SHIFT) + L"+" + SystemKeyName(VK_F5), Text());
    EXPECT_GE(m_field.m_nDefined, 1);
}

TEST_F(HotKeyEdit, EscClearsTheFieldAndShiftEscIsCaptured)
{
    Chord({VK_CONTROL}, 'K');
    ASSERT_EQ('K', m_field.KeyGet());
    Chord({}, VK_ESCAPE);
    EXPECT_TRUE(m_field.IsEmpty());
    EXPECT_EQ(L"", Text());
    Chord({VK_SHIFT}, VK_ESCAPE);
    EXPECT_EQ(FVIRTKEY | FSHIFT, m_field.ModifiersGet());
    EXPECT_EQ(VK_ESCAPE, m_field.KeyGet());
    EXPECT_EQ(SystemKeyName(VK_SHIFT) + L"+" + SystemKeyName(VK_ESCAPE), Text());
    Chord({}, VK_BACK);
    EXPECT_TRUE(m_field.IsEmpty());
    Chord({VK_MENU}, 'K');
    Chord({}, VK_DELETE);
    EXPECT_TRUE(m_field.IsEmpty());
}

TEST_F(HotKeyEdit, DefaultModifiersApplyToKeysThatNeedThem)
{
    m_field.SetDefaultModifiers(FCONTROL | 0x01 | 0x80);
    EXPECT_EQ(FCONTROL, m_field.DefaultModifiersGet());
    Chord({}, VK_F5);
    EXPECT_EQ(FVIRTKEY, m_field.ModifiersGet());
    EXPECT_EQ(VK_F5, m_field.KeyGet());
    EXPECT_EQ(SystemKeyName(VK_F5), Text());
    Chord({}, 'A');
    EXPECT_EQ(FVIRTKEY | FCONTROL, m_field.ModifiersGet());
    EXPECT_EQ('A', m_field.KeyGet());
    EXPECT_EQ(SystemKeyName(VK_CONTROL) + L"+" + SystemKeyName('A'), Text());
    // A key typed with a modifier keeps its own.
    Chord({VK_SHIFT}, 'B');
    EXPECT_EQ(FVIRTKEY | FSHIFT, m_field.ModifiersGet());
}

TEST_F(HotKeyEdit, PausePrintAndNumLockChangeNothing)
{
    Chord({VK_CONTROL}, 'Z');
    const std::wstring before = Text();
    const int nChanged = m_field.m_nChanged;
    for (WORD wVk : {(WORD)VK_PAUSE, (WORD)VK_PRINT, (WORD)VK_NUMLOCK}) {
        Chord({}, wVk);
        EXPECT_EQ('Z', m_field.KeyGet()) << wVk;
        EXPECT_EQ(FVIRTKEY | FCONTROL, m_field.ModifiersGet()) << wVk;
        EXPECT_EQ(before, Text()) << wVk;
    }
    // Num Lock was pressed once: press it again to leave it as it was.
    Chord({}, VK_NUMLOCK);
    EXPECT_EQ(nChanged, m_field.m_nChanged);
}

TEST_F(HotKeyEdit, TabAndShiftTabMoveTheFocusAndCtrlTabIsConsumed)
{
    Chord({}, VK_TAB);
    Chord({VK_SHIFT}, VK_TAB);
    ASSERT_EQ(2u, m_parent.m_moves.size());
    EXPECT_EQ(0u, m_parent.m_moves[0]);
    EXPECT_EQ(1u, m_parent.m_moves[1]);
    // Shift alone was captured; Tab itself never is.
    EXPECT_EQ(0, m_field.KeyGet());
    m_parent.m_moves.clear();
    Chord({VK_CONTROL}, VK_TAB);
    EXPECT_TRUE(m_parent.m_moves.empty());
    EXPECT_EQ(0, m_field.KeyGet());
    // With the Tab option, Tab is a key like any other.
    m_field.AllowTabKeySet(true);
    Chord({VK_CONTROL}, VK_TAB);
    EXPECT_EQ(VK_TAB, m_field.KeyGet());
    EXPECT_TRUE(m_parent.m_moves.empty());
}

TEST_F(HotKeyEdit, ARefusedChangeKeepsTheOldRecord)
{
    Chord({VK_CONTROL}, 'Q');
    m_field.m_bRefuse = true;
    const int nChanged = m_field.m_nChanged;
    Chord({VK_MENU}, 'W');
    EXPECT_EQ('Q', m_field.KeyGet());
    EXPECT_EQ(FVIRTKEY | FCONTROL, m_field.ModifiersGet());
    EXPECT_EQ(SystemKeyName(VK_CONTROL) + L"+" + SystemKeyName('Q'), Text());
    EXPECT_EQ(nChanged, m_field.m_nChanged);
}

TEST_F(HotKeyEdit, EditingMessagesAndRightClicksAreConsumed)
{
    Chord({VK_CONTROL}, 'E');
    const std::wstring before = Text();
    m_field.SendMessage(WM_CHAR, 'x', 1);
    m_field.SendMessage(WM_CLEAR);
    m_field.SendMessage(WM_CUT);
    m_field.SendMessage(WM_PASTE);
    EXPECT_EQ(before, Text());
    m_parent.SetFocus();
    Pump();
    m_field.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(m_field.GetSafeHwnd(), ::GetFocus());
    m_field.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
}

TEST_F(HotKeyEdit, KeyNamesAreInTitleCaseWithTheSuffix)
{
    const HKL hLayout = ::GetKeyboardLayout(0);
    EXPECT_EQ(SystemKeyName(VK_NEXT) + L"-",
              std::wstring((LPCWSTR)CExtEditHotKeyBase::GetKeyName(hLayout, VK_NEXT, L"-")));
    EXPECT_EQ(SystemKeyName(VK_F12), std::wstring((LPCWSTR)CExtEditHotKeyBase::GetKeyName(hLayout, VK_F12)));
    // Without title case the system's own spelling stays.
    const CString strRaw = CExtEditHotKeyBase::GetKeyName(hLayout, VK_CONTROL, NULL, false);
    EXPECT_EQ(0, _wcsicmp(SystemKeyName(VK_CONTROL).c_str(), strRaw));
    // A key without a name gives the empty text, suffix or not.
    EXPECT_TRUE(CExtEditHotKeyBase::GetKeyName(hLayout, 0xFF, L"+").IsEmpty());
}

TEST_F(HotKeyEdit, TheEmptyRecordShowsTheEmptyText)
{
    m_field.ClearKey();
    EXPECT_EQ(L"", Text());
    EXPECT_TRUE(m_field.IsEmpty());
    EXPECT_TRUE(m_field.GetKeyText().IsEmpty());
}

} // namespace

TEST_F(HotKeyEdit, TwoHundredFieldsComeAndGoWithoutLeaking)
{
    auto round = [this]() {
        CCountingHotKey* pField = new CCountingHotKey;
        ASSERT_TRUE(pField->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 40, 250, 64),
                                   &m_parent, 101));
        pField->SetDefaultModifiers(FCONTROL);
        pField->SetFocus();
        mfctest::SendKey(VK_F5, false);
        mfctest::SendKey(VK_F5, true);
        PumpFor(10);
        pField->UpdateWindow();
        pField->DestroyWindow();
        delete pField;
        PumpPending();
    };
    ExpectRoundsLeaveNothingBehind(round);
}
