// Test runs alone: it types into the message box with SendInput, moves the focus and uses the clipboard.
// The message box's keys: Enter on a focused button, F1 and the help chain,
// the copy keys and the Copy button, and the picture of some boxes.
#include <gtest/gtest.h>

#include "MsgBoxTestSupport.h"
#include "WindowTestSupport.h"

using namespace controlstest;
using namespace msgboxtest;

namespace {

// Keys injected without pumping: the box's own loop handles them.
void InjectKeyEvents(const std::vector<WORD>& keys, bool bUp)
{
    // One SendInput call carries the whole array, so the events enter the input stream in this
    // order and no other input gets between them.
    std::vector<INPUT> inputs;
    for (WORD wKey : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = wKey;
        input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
        // The Insert key of the separate block counts as an extended key; without this flag the
        // event would stand for Insert on the numeric keypad. The flag is OR-ed in, so it goes
        // with press and release alike.
        if (wKey == VK_INSERT)
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        inputs.push_back(input);
    }
    // An empty list, as InjectKeys({}, VK_RETURN) passes for its modifiers, sends nothing.
    if (!inputs.empty())
        ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// A key pressed and released with modifiers held.
void InjectKeys(const std::vector<WORD>& modifiers, WORD wVk)
{
    InjectKeyEvents(modifiers, false);
    InjectKeyEvents({wVk}, false);
    InjectKeyEvents({wVk}, true);
    // Released in reverse, as a hand would do it: Ctrl, Shift and C give Ctrl down, Shift down, C
    // down, C up, Shift up, Ctrl up.
    InjectKeyEvents(std::vector<WORD>(modifiers.rbegin(), modifiers.rend()), true);
}

// Leaves a known text behind, so that a later read tells whether a box copied anything. A failed
// ASSERT_TRUE leaves this helper only, and the calling test goes on.
void PutOnClipboard(const std::wstring& text)
{
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    // The size is in bytes with the terminator: "before" takes (6 + 1) * 2 = 14. SetClipboardData
    // needs movable memory, and once it succeeds the block belongs to the system, so it isn't
    // freed here.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(::GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_UNICODETEXT, h);
    ::CloseClipboard();
}

// Each way to fail returns its own marker text, so a failed comparison shows what went wrong.
std::wstring ClipboardWideText()
{
    std::wstring text = L"<no clipboard>";
    if (!::OpenClipboard(NULL))
        return text;
    // The handle stays the clipboard's property: the text is copied out before CloseClipboard, and
    // the handle is not freed.
    HANDLE h = ::GetClipboardData(CF_UNICODETEXT);
    if (h != NULL) {
        const wchar_t* p = (const wchar_t*)::GlobalLock(h);
        // The search for the terminator stops at the end of the block, so a block without one
        // isn't read past its end.
        text = p != NULL ? std::wstring(p, wcsnlen(p, ::GlobalSize(h) / sizeof(wchar_t))) : L"<locked>";
        ::GlobalUnlock(h);
    } else {
        text = L"<none>";
    }
    ::CloseClipboard();
    return text;
}

// Injected keys go to the focused control of the foreground window, so both are set before a test
// types. The short pumping lets the activation and focus messages be handled first.
void BringForward(CScriptedMsgBox& b, int nFocusID)
{
    ::SetForegroundWindow(b.m_hWnd);
    ::SetFocus(b.Control(nFocusID));
    PumpFor(50);
}

// The focus is moved from the default button, Yes, to No, so the answer IDNO shows that Enter
// follows the focus and not the default.
TEST(MsgBoxKeys, EnterOnAFocusedButtonAnswersThatButton)
{
    CScriptedMsgBox box(NULL, L"Which?", L"Caption", MB_YESNOCANCEL | MB_SETFOREGROUND);
    HWND hFocus = NULL, hNo = NULL;
    box.script = [&](CScriptedMsgBox& b) {
        BringForward(b, IDNO);
        // Both handles are noted while the box exists and compared after it has ended, which tells
        // a lost focus from a wrong answer.
        hFocus = ::GetFocus();
        hNo = b.Control(IDNO);
        InjectKeys({}, VK_RETURN);
    };
    EXPECT_EQ(IDNO, box.DoModal());
    EXPECT_EQ(hNo, hFocus);
}

TEST(MsgBoxKeys, EnterOnTheFocusedCopyButtonCopiesAndAnswersNothing)
{
    const wchar_t kText[] = L"Enter on Copy";
    PutOnClipboard(L"before");
    // 0x2 in the extended style adds the Copy button.
    CScriptedMsgBox box(NULL, kText, L"Caption", MB_OKCANCEL, 0, NULL, 0x2);
    bool bOpen = false;
    box.script = [&](CScriptedMsgBox& b) {
        ::SetFocus(b.Control(ID_EXT_MBB_COPY));
        EXPECT_TRUE(b.KeyDown(VK_RETURN, b.Control(ID_EXT_MBB_COPY)));
        // MFC keeps WF_CONTINUEMODAL set until EndModalLoop is called, so a set flag means that no
        // answer has been given yet.
        bOpen = (b.m_nFlags & WF_CONTINUEMODAL) != 0;
        b.ClickButton(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, box.DoModal());
    EXPECT_TRUE(bOpen);
    EXPECT_EQ(kText, ClipboardWideText());
}

// Records WM_COMMANDHELP and answers as told.
class CHelpOwner : public CWnd {
public:
    int nHelpRequests = 0;
    LRESULT nAnswer = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMANDHELP) {
            nHelpRequests++;
            // The message stops here. A nonzero result says that help was given, 0 that it was
            // not, and the test sets either through nAnswer.
            return nAnswer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Notes the help commands as they are routed through the box and passes every call on unchanged,
// so the recording doesn't alter what the box does.
class CHelpRecordingBox : public CScriptedMsgBox {
public:
    using CScriptedMsgBox::CScriptedMsgBox;
    std::vector<UINT> helpCommands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The framework also calls OnCmdMsg to update the user interface, with another code, and
        // to look up a handler, with pHandlerInfo set. Those calls are not commands being carried
        // out and are not counted.
        if (nCode == CN_COMMAND && pHandlerInfo == NULL && (nID == ID_HELP || nID == ID_DEFAULT_HELP))
            helpCommands.push_back(nID);
        return CScriptedMsgBox::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

TEST(MsgBoxKeys, F1AsksTheWindowChainForHelpThenSendsTheHelpCommand)
{
    CHelpOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
    // With answer 0 the box must go on to send ID_DEFAULT_HELP once; with answer 1 it must send no
    // help command.
    for (LRESULT nAnswer : {0, 1}) {
        owner.nAnswer = nAnswer;
        owner.nHelpRequests = 0;
        CHelpRecordingBox box(owner.m_hWnd, L"Help?", L"Caption", MB_OK, 55, NULL, 0x4000);
        box.script = [&](CScriptedMsgBox& b) {
            EXPECT_TRUE(b.KeyDown(VK_F1, b.Control(IDOK)));
            b.ClickButton(IDOK);
        };
        EXPECT_EQ(IDOK, box.DoModal());
        // Just a lower bound: asking the owner more than once in a round is accepted.
        EXPECT_GE(owner.nHelpRequests, 1) << nAnswer;
        if (nAnswer == 0)
            EXPECT_EQ(std::vector<UINT>{ID_DEFAULT_HELP}, box.helpCommands);
        else
            EXPECT_TRUE(box.helpCommands.empty());
    }
    // Without the F1 bit the key is swallowed and nothing is asked.
    owner.nHelpRequests = 0;
    // The owner still answers 1 from the last round, so its count has to show that it wasn't
    // asked; an empty command list alone would not.
    CHelpRecordingBox quiet(owner.m_hWnd, L"Help?", L"Caption", MB_OK);
    quiet.script = [&](CScriptedMsgBox& b) {
        EXPECT_TRUE(b.KeyDown(VK_F1, b.Control(IDOK)));
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, quiet.DoModal());
    EXPECT_EQ(0, owner.nHelpRequests);
    EXPECT_TRUE(quiet.helpCommands.empty());
    owner.DestroyWindow();
}

struct CopyKeyCase {
    std::vector<WORD> modifiers;
    WORD wVk;
    UINT nStyleEx;
    bool bCopies;
};

TEST(MsgBoxKeys, CopyKeysCopyTheExactMessage)
{
    // The percent signs, the ampersand, the line break and the tab must reach the clipboard
    // unchanged, neither formatted nor taken as a mnemonic.
    const wchar_t kText[] = L"100% %s %n %d &Go\nsecond line\ttab";
    // Ctrl+C and Ctrl+Insert copy, 0x20 turns Ctrl+C off, and Shift held as well makes it another
    // key.
    const CopyKeyCase cases[] = {
        {{VK_CONTROL}, 'C', 0, true},
        {{VK_CONTROL}, VK_INSERT, 0, true},
        {{VK_CONTROL}, 'C', 0x20, false},
        {{VK_CONTROL, VK_SHIFT}, 'C', 0, false},
    };
    int nCase = 0;
    for (const CopyKeyCase& c : cases) {
        PutOnClipboard(L"before");
        CScriptedMsgBox box(NULL, kText, L"Caption", MB_OKCANCEL | MB_SETFOREGROUND, 0, NULL, c.nStyleEx);
        std::wstring strCopied;
        box.script = [&](CScriptedMsgBox& b) {
            BringForward(b, IDCANCEL);
            // The modifiers go down a step before the key, so that the box
            // sees them held however the system reports the key state.
            InjectKeyEvents(c.modifiers, false);
            // Each Then step gives the box's loop a turn to handle what was injected; reading the
            // clipboard straight after the injection would still find "before".
            b.Then([&](CScriptedMsgBox& b2) {
                InjectKeyEvents({c.wVk}, false);
                InjectKeyEvents({c.wVk}, true);
                b2.Then([&](CScriptedMsgBox& b3) {
                    // A modifier left down would stay held for the whole desktop and change the
                    // keys of the next case.
                    InjectKeyEvents(std::vector<WORD>(c.modifiers.rbegin(), c.modifiers.rend()), true);
                    b3.Then([&](CScriptedMsgBox& b4) {
                        strCopied = ClipboardWideText();
                        b4.ClickButton(IDCANCEL);
                    });
                });
            }, 100);
        };
        EXPECT_EQ(IDCANCEL, box.DoModal()) << nCase;
        EXPECT_EQ(c.bCopies ? std::wstring(kText) : std::wstring(L"before"), strCopied) << nCase;
        nCase++;
    }
}

TEST(MsgBoxKeys, CopyButtonAndCopyOfAHugeTextAreWhole)
{
    std::wstring strText;
    // Each line has 24 fixed characters plus its number, 138,890 in all, and comparing the whole
    // string finds a cut at any place.
    for (int i = 0; i < 5000; i++)
        strText += L"Line " + std::to_wstring(i) + L" of a long message\n";
    CScriptedMsgBox box(NULL, strText.c_str(), L"Caption", MB_OK, 0, NULL, 0x2);
    std::wstring strCopied;
    box.script = [&](CScriptedMsgBox& b) {
        b.ClickButton(ID_EXT_MBB_COPY);
        strCopied = ClipboardWideText();
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    EXPECT_EQ(strText, strCopied);
}

TEST(MsgBoxKeys, CopyFailsCleanlyWhenTheClipboardIsHeld)
{
    CScriptedMsgBox box(NULL, L"Held", L"Caption", MB_OK);
    // Starts as true, so the last check passes only if the call really returned false.
    bool bCopied = true;
    box.script = [&](CScriptedMsgBox& b) {
        // Another window holds the clipboard open.
        CWnd other;
        // OpenClipboard fails while a different window has the clipboard open, even one of the
        // same thread.
        other.CreateEx(0, AfxRegisterWndClass(0), L"Holder", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0);
        ASSERT_TRUE(::OpenClipboard(other.m_hWnd));
        bCopied = b.CopyMessageToClipboard();
        ::CloseClipboard();
        other.DestroyWindow();
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    EXPECT_FALSE(bCopied);
}

// The boxes are nested: the left box's script runs the right one with the left as its parent, so
// both are on the screen when the picture is taken. The test checks that the picture was written,
// not what it shows.
TEST(MsgBoxPicture, SomeBoxesSideBySide)
{
    CScriptedMsgBox left(NULL, L"Do you want to save the changes made to the settings?\nThey are lost otherwise.",
                         L"Quillmere", MB_YESNOCANCEL | MB_ICONQUESTION | MB_HELP | 0x2000000 | 0x4000000, 0, NULL,
                         0x2);
    // The WM_TIMER message sent further down puts the count into the default button's caption
    // without waiting for a real second.
    left.SetTimeout(30);
    bool bWritten = false;
    left.script = [&](CScriptedMsgBox& a) {
        ::SetWindowPos(a.m_hWnd, HWND_TOPMOST, 10, 10, 0, 0, SWP_NOSIZE);
        std::wstring strLong;
        for (int i = 0; i < 40; i++)
            strLong += L"Line " + std::to_wstring(i) + L": a long report shown in the scrolling edit.\n";
        CScriptedMsgBox right(a.m_hWnd, strLong.c_str(), L"Report", MB_OK | MB_ICONINFORMATION, 0, NULL, 0x18);
        right.script = [&](CScriptedMsgBox& b) {
            CRect rcA;
            a.GetWindowRect(&rcA);
            ::SetWindowPos(b.m_hWnd, HWND_TOPMOST, rcA.right + 10, 10, 0, 0, SWP_NOSIZE);
            ::SendMessageW(a.m_hWnd, WM_TIMER, 678, 0);
            UpdateNow(a.m_hWnd);
            UpdateNow(b.m_hWnd);
            PumpFor(300);
            CRect rcB;
            b.GetWindowRect(&rcB);
            CRect rcAll;
            // Both rectangles are in screen coordinates, so the union takes in the two boxes and
            // the 10 pixels between them.
            rcAll.UnionRect(rcA, rcB);
            bWritten = WriteScreenPicture(L"message-box.png", rcAll);
            b.ClickButton(IDOK);
        };
        right.DoModal();
        // The left box is answered last, because the right one's modal loop runs inside this
        // script.
        a.ClickButton(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, left.DoModal());
    EXPECT_TRUE(bWritten);
}

} // namespace
