// Test runs alone: it injects keys into a focused edit and uses the clipboard.
// The edit's keys as the user types them: Alt with numeric-pad digits
// composes a character, the clipboard keys copy and cut (a read-only edit
// copies on Ctrl+X and ignores typed characters), Ctrl+Shift+C is no copy,
// paste is offered only with text on the clipboard, and the cue text hides
// while the edit has the focus.
#include <gtest/gtest.h>

#include "AfxCmdUI.h"
#include "ExtEdit.h"
#include "WindowTestSupport.h"

using namespace controlstest;

namespace {

// Stands in for a menu item in an update query: the edit's handler calls Enable on it, and the
// override only stores the answer, so no menu has to exist.
class CRecordingCmdUI : public CCmdUI {
public:
    // Stays -1 if nobody calls Enable, which keeps "not answered" apart from disabled (0) and
    // enabled (1).
    int m_nEnabled = -1;
    void Enable(BOOL bOn = TRUE) override { m_nEnabled = bOn ? 1 : 0; }
};

// Replaces the whole clipboard content. NULL puts nothing back after the emptying, which gives a
// test a clipboard without text.
void SetClipboardText(const wchar_t* pszText)
{
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    if (pszText != NULL) {
        // The terminator is part of the data: "before" has 6 characters, so room for 7 is
        // allocated.
        const size_t cb = (wcslen(pszText) + 1) * sizeof(wchar_t);
        // The clipboard takes only movable memory, hence the lock around the copy.
        HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, cb);
        ::memcpy(::GlobalLock(hMem), pszText, cb);
        ::GlobalUnlock(hMem);
        // Once SetClipboardData succeeds the system owns the block, so it is freed here only on
        // failure.
        if (::SetClipboardData(CF_UNICODETEXT, hMem) == NULL)
            ::GlobalFree(hMem);
    }
    ::CloseClipboard();
}

// Gives an empty string both when the clipboard cannot be opened and when it holds no Unicode
// text.
CString ClipboardText()
{
    CString strText;
    if (!::OpenClipboard(NULL))
        return strText;
    HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
    if (hData != NULL) {
        // The text is copied into the string before the unlock and the close, because the handle
        // belongs to the clipboard and may not be used afterwards.
        strText = (LPCWSTR)::GlobalLock(hData);
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return strText;
}

// Injected keys go to whichever window has the focus, so each test gets a shown, foreground parent
// and a newly created edit that really holds the focus.
class EditKeys : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), L"Parent", WS_POPUP | WS_CLIPCHILDREN,
                                      CRect(40, 40, 400, 160), NULL, 0));
        m_parent.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 200, 34),
                                  &m_parent, 100));
        ::SetForegroundWindow(m_parent.GetSafeHwnd());
        m_edit.SetFocus();
        // Lets the activation and focus messages arrive. If the edit still lacks the focus, the
        // assertion below keeps the test body from running and typing elsewhere.
        PumpFor(50);
        ASSERT_EQ(m_edit.GetSafeHwnd(), ::GetFocus());
    }
    void TearDown() override
    {
        m_edit.DestroyWindow();
        m_parent.DestroyWindow();
        // Handles what is still queued, so that it does not reach the next test.
        PumpPending();
    }
    CString Text()
    {
        CString str;
        m_edit.GetWindowText(str);
        return str;
    }
    // Modifiers held around a key press.
    void Chord(std::initializer_list<WORD> modifiers, WORD wVk)
    {
        // Chord({VK_SHIFT}, VK_DELETE) becomes Shift down, Delete down, Delete up, Shift up; the
        // second argument of KeyEvent is true for a release.
        for (WORD w : modifiers)
            KeyEvent(w, false);
        KeyEvent(wVk, false);
        KeyEvent(wVk, true);
        // Each modifier is released again, last one first; one left down would change the meaning
        // of the keys that follow.
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
            KeyEvent(*it, true);
        // Injected keys arrive through the message queue, so the result can be checked only after
        // pumping.
        PumpFor(30);
    }

    CWnd m_parent;
    CExtEdit m_edit;
};

// The digits add up as 6 * 10 + 5 = 65, the code of "A". Comparing the whole text also catches a
// second insertion, which would give "AA".
TEST_F(EditKeys, AltWithNumericPadSixAndFiveInsertsAOnce)
{
    KeyEvent(VK_MENU, false);
    KeyPress(VK_NUMPAD6);
    KeyPress(VK_NUMPAD5);
    KeyEvent(VK_MENU, true);
    PumpFor(30);
    EXPECT_EQ(CString(L"A"), Text());
    EXPECT_FALSE(m_edit.IsComposing());
}

// 9 * 10 + 7 = 97 is the code of "a".
TEST_F(EditKeys, AltWithTopRowDigitsComposesToo)
{
    KeyEvent(VK_MENU, false);
    KeyPress('9');
    KeyPress('7');
    KeyEvent(VK_MENU, true);
    PumpFor(30);
    EXPECT_EQ(CString(L"a"), Text());
}

// The composed value is 0, which stands for no character, so releasing Alt must leave the edit
// empty.
TEST_F(EditKeys, AltWithZeroAloneInsertsNothing)
{
    KeyEvent(VK_MENU, false);
    KeyPress(VK_NUMPAD0);
    KeyEvent(VK_MENU, true);
    PumpFor(30);
    EXPECT_EQ(CString(L""), Text());
}

TEST_F(EditKeys, AnotherKeyEndsTheComposition)
{
    KeyEvent(VK_MENU, false);
    KeyPress(VK_NUMPAD6);
    EXPECT_TRUE(m_edit.IsComposing());
    // Q drops the 6 collected so far, so the later release of Alt has nothing to insert.
    KeyPress('Q');
    EXPECT_FALSE(m_edit.IsComposing());
    KeyEvent(VK_MENU, true);
    PumpFor(30);
    EXPECT_EQ(CString(L""), Text());
}

TEST_F(EditKeys, WithoutTheOptionAltDigitsComposeNothing)
{
    // Clears this one option and keeps the others; the edit belongs to this test's fixture object,
    // so nothing needs restoring.
    m_edit.m_nEditOptions &= ~CExtEditBase::optionAltDigits;
    KeyEvent(VK_MENU, false);
    KeyPress(VK_NUMPAD6);
    KeyPress(VK_NUMPAD5);
    KeyEvent(VK_MENU, true);
    PumpFor(30);
    EXPECT_EQ(CString(L""), Text());
}

TEST_F(EditKeys, CtrlCCopiesAndCtrlXCuts)
{
    // A marker text: if the copy did not happen, "before" would still be found below.
    SetClipboardText(L"before");
    m_edit.SetWindowText(L"hello world");
    m_edit.SetSel(0, 5);
    Chord({VK_CONTROL}, 'C');
    EXPECT_EQ(CString(L"hello"), ClipboardText());
    EXPECT_EQ(CString(L"hello world"), Text());
    // Characters 5 to 10, the blank and "world", are selected; the end position 11 is exclusive.
    m_edit.SetSel(5, 11);
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(CString(L" world"), ClipboardText());
    EXPECT_EQ(CString(L"hello"), Text());
}

// The key-downs alone (no typed control characters, which the system edit
// answers itself) while the modifiers are really held.
TEST_F(EditKeys, CtrlShiftCIsNotCopy)
{
    SetClipboardText(L"before");
    m_edit.SetWindowText(L"hello");
    m_edit.SetSel(0, 5);
    KeyEvent(VK_CONTROL, false);
    KeyEvent(VK_SHIFT, false);
    m_edit.SendMessage(WM_KEYDOWN, 'C', 0x002E0001);
    m_edit.SendMessage(WM_KEYUP, 'C', 0xC02E0001);
    // Only Shift goes up. Ctrl stays down for the second half, so Shift is the sole difference
    // between the two key-downs.
    KeyEvent(VK_SHIFT, true);
    EXPECT_EQ(CString(L"before"), ClipboardText());
    // Ctrl alone with the same key-down copies.
    m_edit.SendMessage(WM_KEYDOWN, 'C', 0x002E0001);
    m_edit.SendMessage(WM_KEYUP, 'C', 0xC02E0001);
    KeyEvent(VK_CONTROL, true);
    EXPECT_EQ(CString(L"hello"), ClipboardText());
}

TEST_F(EditKeys, AReadOnlyEditCopiesOnCtrlXAndIgnoresTypedCharacters)
{
    SetClipboardText(L"before");
    m_edit.SetWindowText(L"fixed");
    m_edit.SetReadOnly(TRUE);
    m_edit.SetSel(0, 5);
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(CString(L"fixed"), ClipboardText());
    EXPECT_EQ(CString(L"fixed"), Text());
    // With an empty selection at the end, an accepted key would show up as "fixedQ".
    m_edit.SetSel(5, 5);
    KeyPress('Q');
    PumpFor(30);
    // A character message sent directly must be ignored as well, not only one that comes from a
    // key press.
    m_edit.SendMessage(WM_CHAR, 'R', 1);
    EXPECT_EQ(CString(L"fixed"), Text());
    // Shift+Delete copies as well; Ctrl+V pastes nothing.
    SetClipboardText(L"pasted");
    m_edit.SetSel(0, 2);
    Chord({VK_SHIFT}, VK_DELETE);
    EXPECT_EQ(CString(L"fi"), ClipboardText());
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(CString(L"fixed"), Text());
}

TEST_F(EditKeys, CtrlVAndShiftInsertPaste)
{
    SetClipboardText(L"pasted");
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(CString(L"pasted"), Text());
    // Everything is selected so that the second paste replaces the text instead of doubling it.
    m_edit.SetSel(0, -1);
    Chord({VK_SHIFT}, VK_INSERT);
    EXPECT_EQ(CString(L"pasted"), Text());
}

TEST_F(EditKeys, PasteIsOfferedOnlyWithTextOnTheClipboard)
{
    // Asks the edit for the state of its paste command; a new recorder per call keeps an earlier
    // answer from being read again.
    auto pasteState = [this]() {
        CRecordingCmdUI ui;
        ui.m_nID = 0xE125;
        m_edit.OnCmdMsg(0xE125, (int)CN_UPDATE_COMMAND_UI, &ui, NULL);
        return ui.m_nEnabled;
    };
    SetClipboardText(NULL);
    EXPECT_EQ(0, pasteState());
    SetClipboardText(L"text");
    EXPECT_EQ(1, pasteState());
    m_edit.SetReadOnly(TRUE);
    EXPECT_EQ(0, pasteState());
    m_edit.SetReadOnly(FALSE);
    // The edit is writable again and still empty, so the pasted text is its whole content.
    EXPECT_TRUE(m_edit.OnCmdMsg(0xE125, (int)CN_COMMAND, NULL, NULL));
    EXPECT_EQ(CString(L"text"), Text());
}

TEST_F(EditKeys, TheCueTextHidesWhileTheEditHasTheFocus)
{
    // The twin has the same style, size and cue text but not the focus, so it shows what the
    // focused edit must hide.
    CExtEdit twin;
    ASSERT_TRUE(twin.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 50, 200, 74), &m_parent,
                            101));
    m_edit.SetCueText(L"Type here");
    twin.SetCueText(L"Type here");
    ::HideCaret(NULL);
    m_edit.Invalidate();
    twin.Invalidate();
    UpdateNow(m_parent.GetSafeHwnd());
    ::HideCaret(m_edit.GetSafeHwnd());
    ASSERT_EQ(m_edit.GetSafeHwnd(), ::GetFocus());
    WindowPixels focused(m_edit.GetSafeHwnd()), unfocused(twin.GetSafeHwnd());
    CRect rc;
    m_edit.GetClientRect(&rc);
    // A pixel near the top edge, away from any text, gives the background colour against which
    // both edits are measured.
    const COLORREF clrBack = focused.Pixel(rc.Width() / 2, 1);
    int nInkFocused = 0, nInkUnfocused = 0;
    // Inside the border the edit draws in its client area.
    for (int y = 2; y < rc.Height() - 2; ++y)
        for (int x = 4; x < rc.Width() - 4; ++x) {
            // Each comparison adds 1 for a pixel that is not background.
            nInkFocused += focused.Pixel(x, y) != clrBack;
            nInkUnfocused += unfocused.Pixel(x, y) != clrBack;
        }
    EXPECT_EQ(0, nInkFocused);
    EXPECT_GT(nInkUnfocused, 10);
    twin.DestroyWindow();
}

} // namespace
