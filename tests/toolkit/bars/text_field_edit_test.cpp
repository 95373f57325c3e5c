// Test runs alone: it types into a field's in-place edit with real keys,
// clicks elsewhere with the real pointer, checks the focus and reads and
// writes the clipboard.
//
// Editing a toolbar text field in place: typing and Enter commit, Esc and a
// click elsewhere cancel (the click still reaches its window), a refused
// character changes nothing, the clipboard keys, a combo's Down key commits
// and opens its drop-down, a menu opening anywhere ends editing, a quit
// request ends it and stays queued, an exception inside the loop only
// cancels it, the loop waits instead of spinning, the edit's 2-pixel frame,
// and the context menu's Cut, Copy and Paste with a clipboard text that
// lacks its terminator.
#include <gtest/gtest.h>

#include "ExtBarDateFieldButton.h"
#include "ExtBarTextFieldButton.h"
#include "ExtBarTextFieldButtonEdit.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPaintManager.h"
#include "ExtPopupListBoxMenuWnd.h"
#include "ExtPopupMenuWnd.h"
#include "PngWriter.h"
#include "TextFieldTestSite.h"
#include "ToolbarTestFrame.h"

#include <functional>
#include <stdexcept>
#include <vector>

using namespace bartest;
using namespace controlstest;
using namespace fieldtest;

namespace {

// Makes the clipboard command handler callable from the tests, which pass the text, the selection
// and the read-only flag themselves instead of going through a menu.
class CTestField : public CExtBarTextFieldButton {
public:
    using CExtBarTextFieldButton::CExtBarTextFieldButton;
    void RunClipboardCommand(UINT nCmdID, const CString& sText, int nStart, int nEnd, bool bReadOnly)
    {
        DoClipboardCommand(nCmdID, sText, nStart, nEnd, bReadOnly);
    }
};

// ---- a script of steps run by a thread timer while editing loops ----

std::vector<std::function<void()>> g_steps;
// Counts the steps already started, not those finished, because RunNextStep raises it before the
// call. StopScript leaves it alone, so a test can still read how far its script got.
size_t g_nNextStep = 0;
UINT_PTR g_nScriptTimer = 0;

// The timer belongs to no window, so its ticks are dispatched by whichever loop pumps this thread:
// the editing loop, a menu's loop or PumpUntil. One step runs per tick, which gives the loop time
// to handle the keys of one step before the next step looks at the result.
void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_nNextStep < g_steps.size()) {
        // The index moves on before the call because a step may itself pump messages. A tick
        // arriving in there then runs the following step and not the same one again.
        const size_t n = g_nNextStep++;
        g_steps[n]();
        return;
    }
    // The script is done: whatever still edits is cancelled.
    if (CExtBarTextFieldButton::g_pEditingButton != NULL) {
        // This repeats on each further tick until editing has ended, so a test whose script fails
        // to end the edit does not hang. The message is posted, so the editing loop meets it in
        // its own queue.
        CWnd* pEdit = CExtBarTextFieldButton::g_pEditingButton->GetCtrl();
        if (pEdit != NULL && ::IsWindow(pEdit->GetSafeHwnd()))
            ::PostMessage(pEdit->GetSafeHwnd(), WM_CANCELMODE, 0, 0);
    }
}

// Call this before StartEditing, which returns only when editing is over. The steps mostly capture
// locals of the test by reference, so they must not run after the test body is left. Stop a
// running script first, since the id of its timer is overwritten here.
void StartScript(std::vector<std::function<void()>> steps, UINT nPeriod = 60)
{
    g_steps = std::move(steps);
    g_nNextStep = 0;
    // Without a window SetTimer ignores the id passed in and returns a new one, which is the id
    // KillTimer needs.
    g_nScriptTimer = ::SetTimer(NULL, 0, nPeriod, RunNextStep);
}

// May be called again after the script was stopped, as TearDown does. It must not be called from a
// step, because clearing the list destroys the function that is running.
void StopScript()
{
    if (g_nScriptTimer != 0)
        ::KillTimer(NULL, g_nScriptTimer);
    g_nScriptTimer = 0;
    g_steps.clear();
}

// Real keys, without pumping (the editing loop pumps).
void SendKey(WORD wVk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}
void PressKey(WORD wVk)
{
    SendKey(wVk, false);
    SendKey(wVk, true);
}
// The modifier is held down around the whole key press, so the receiver sees it as pressed when
// the key arrives.
void PressWith(WORD wModifier, WORD wVk)
{
    SendKey(wModifier, false);
    PressKey(wVk);
    SendKey(wModifier, true);
}
// Works for letters and digits only, whose virtual key codes equal their upper-case character
// codes: 'n' is sent as key 0x4E. No Shift is sent, so the edit receives lower-case letters.
void Type(const wchar_t* sText)
{
    for (const wchar_t* p = sText; *p != 0; p++)
        PressKey((WORD)::towupper(*p));
}

// Stores exactly the given bytes and adds no terminator, which lets tests offer a text that lacks
// one. A failing assertion leaves only this helper; the calling test goes on.
void PutClipboardBlock(const void* pData, SIZE_T nBytes, UINT nFormat)
{
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    // SetClipboardData requires a block allocated as moveable.
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    ASSERT_NE(nullptr, hData);
    memcpy(::GlobalLock(hData), pData, nBytes);
    ::GlobalUnlock(hData);
    // Once this succeeds the clipboard owns the block, so it is not freed here.
    ASSERT_NE(nullptr, ::SetClipboardData(nFormat, hData));
    ::CloseClipboard();
}
void PutClipboardText(const wchar_t* sText)
{
    // The terminator is counted in: "seed" takes 5 characters, 10 bytes.
    PutClipboardBlock(sText, (wcslen(sText) + 1) * sizeof(wchar_t), CF_UNICODETEXT);
}
// Gives an empty string when the clipboard cannot be opened or holds no Unicode text.
CString ClipboardText()
{
    CString s;
    if (::OpenClipboard(NULL)) {
        HANDLE h = ::GetClipboardData(CF_UNICODETEXT);
        const wchar_t* p = h != NULL ? (const wchar_t*)::GlobalLock(h) : NULL;
        if (p != NULL) {
            // The search for the terminator is bounded by the size of the block, so a text without
            // one is not read past its end.
            s = CString(p, (int)wcsnlen(p, ::GlobalSize(h) / sizeof(wchar_t)));
            ::GlobalUnlock(h);
        }
        ::CloseClipboard();
    }
    return s;
}

// The host window is shared by the tests of the suite, while each test gets a fresh field at index
// 0 of its toolbar. A typical test starts a script, calls StartEditing, which blocks while the
// steps run inside its loop, and checks the results afterwards.
class TextFieldEdit : public SharedHostTest {
protected:
    static void SetUpTestSuite()
    {
        s_pHost = NewToolbarHost(CRect(60, 60, 760, 300));
        if (s_pHost != NULL)
            ShowAsAnActivatedWindow(s_pHost->GetSafeHwnd());
    }
    // Opening a drop-down brings the field's frame to the top, activated.
    // Under Wine (no window manager on the test display) a captionless
    // popup window like this host is first shown as an unmanaged window
    // and becomes a managed one the first time it is placed with
    // activation: Wine then unmaps and maps it again, the window loses the
    // keyboard focus and Wine gives the foreground to the desktop, so no
    // key would reach the menu that opens. A program's frame has a caption
    // and is managed from the start; the host is made managed here once.
    static void ShowAsAnActivatedWindow(HWND hWnd)
    {
        ::SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        PumpFor(100);
        ::SetForegroundWindow(hWnd);
        ::SetActiveWindow(hWnd);
        ::SetFocus(hWnd);
        // The wait is limited and its result is not checked here; a display that refuses the
        // foreground shows up later as missing keys.
        PumpUntil([hWnd] { return ::GetForegroundWindow() == hWnd; }, 2000);
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SharedHostTest::SetUp());
        ::SetForegroundWindow(s_pHost->GetSafeHwnd());
        // Inserting at index 0 moves the host's own buttons up by one, so its first command button
        // is found at index 1.
        m_pField = new CTestField(false, 140, Bar(), kCmdFirst + 3);
        ASSERT_TRUE(Bar()->InsertButtonObject(0, m_pField, false));
        s_pHost->LayoutNow();
        // The starting text that the cancel tests expect to find again.
        m_pField->SetFieldText(L"old");
        Bar()->SetCustomizeSite(&m_site);
    }
    void TearDown() override
    {
        // The script stops first: the locals its steps refer to are gone by now, and the pumping
        // below would otherwise run a step that is still due.
        StopScript();
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(30);
        // The site is a member of the fixture and dies with it, while the toolbar lives on in the
        // shared host, so the pointer must be taken back.
        Bar()->SetCustomizeSite(NULL);
        // Editing ends before the button is removed, so that no edit outlives its field.
        m_pField->CancelEditing();
        Bar()->RemoveButton(Bar()->GetButtonIndex(m_pField), false);
        s_pHost->LayoutNow();
    }
    // NULL while the field is not being edited. The steps ask for it afresh each time, as the edit
    // exists only during editing.
    HWND EditWindow() const
    {
        CWnd* pCtrl = m_pField->GetCtrl();
        return pCtrl != NULL ? pCtrl->GetSafeHwnd() : NULL;
    }
    // Reads up to 254 characters and gives an empty string when there is no edit window, because
    // the buffer starts zeroed.
    CString EditText() const
    {
        wchar_t sz[256] = {};
        ::GetWindowTextW(EditWindow(), sz, 255);
        return sz;
    }
    // The centre of a toolbar button in screen coordinates, as the real pointer needs it. Index 0
    // is the field under test.
    CPoint TextPointOnScreen(int nIndex = 0) const
    {
        CPoint pt = Bar()->GetButtonRect(nIndex).CenterPoint();
        Bar()->ClientToScreen(&pt);
        return pt;
    }

    CRecordingFieldSite m_site;
    // A test that needs another kind of field removes this one and stores its replacement here, so
    // that TearDown finds the button that is really in the bar.
    CTestField* m_pField = NULL;
};

TEST_F(TextFieldEdit, TypingReplacesTheSelectedTextAndEnterCommits)
{
    bool bEditingSeen = false, bFocused = false;
    CString sSeen;
    // Typing and reading the text are separate steps because the keys are only queued by
    // SendInput; the edit has them after the loop has pumped.
    StartScript({[&] {
                     bEditingSeen = CExtBarTextFieldButton::g_pEditingButton == m_pField;
                     // The second condition matters: without an edit window and without focus both
                     // sides would be NULL and compare equal.
                     bFocused = ::GetFocus() == EditWindow() && EditWindow() != NULL;
                     Type(L"new");
                 },
                 [&] { sSeen = EditText(); },
                 [&] { PressKey(VK_RETURN); }});
    // Returns only when the script's Enter has ended the editing, so everything seen during it was
    // recorded by the steps.
    m_pField->StartEditing();
    EXPECT_TRUE(bEditingSeen);
    EXPECT_TRUE(bFocused);
    EXPECT_EQ(CString(L"new"), sSeen);
    EXPECT_EQ(CString(L"new"), m_pField->GetFieldText());
    EXPECT_EQ(nullptr, CExtBarTextFieldButton::g_pEditingButton);
    EXPECT_EQ(nullptr, m_pField->GetCtrl());
    EXPECT_TRUE(m_pField->GetEditBuffer().IsEmpty());
}

TEST_F(TextFieldEdit, EscapeCancelsAndLeavesTheText)
{
    // The typed "zz" would reach the field's text only by a commit, so "old" must still be there
    // after Esc.
    StartScript({[&] { Type(L"zz"); }, [&] { PressKey(VK_ESCAPE); }});
    m_pField->StartEditing();
    EXPECT_EQ(CString(L"old"), m_pField->GetFieldText());
    EXPECT_EQ(nullptr, m_pField->GetCtrl());
}

TEST_F(TextFieldEdit, ARefusedCharacterLeavesTheTextAndTheCaret)
{
    m_site.m_cRefused = L'x';
    CString sAfter;
    int nStart = -1, nEnd = -1;
    // After "ab" the caret stands at 2 and Left moves it to 1. The refused x must leave the text
    // "ab" and an empty selection at 1, so both ends read 1; an accepted one would give "axb" and
    // 2.
    StartScript({[&] { Type(L"ab"); },
                 [&] { PressKey(VK_LEFT); },
                 [&] { Type(L"x"); },
                 [&] {
                     sAfter = EditText();
                     DWORD dwStart = 0, dwEnd = 0;
                     ::SendMessage(EditWindow(), EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
                     nStart = (int)dwStart;
                     nEnd = (int)dwEnd;
                 },
                 [&] { PressKey(VK_RETURN); }});
    m_pField->StartEditing();
    EXPECT_EQ(CString(L"ab"), sAfter);
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(1, nEnd);
    EXPECT_EQ(CString(L"ab"), m_pField->GetFieldText());
}

TEST_F(TextFieldEdit, AClickElsewhereCancelsAndStillReachesItsWindow)
{
    // Button 1 is an ordinary command button of the host.
    const CPoint ptOther = TextPointOnScreen(1);
    // The click goes through the real pointer, so it must both end the loop and arrive at the
    // button beneath it.
    StartScript({[&] { Type(L"zz"); }, [&] { Click(ptOther); }});
    m_pField->StartEditing();
    EXPECT_EQ(CString(L"old"), m_pField->GetFieldText());
    EXPECT_EQ(nullptr, m_pField->GetCtrl());
    EXPECT_TRUE(PumpUntil([] { return !s_pHost->m_commands.empty(); }, 1500));
    // Exactly one command: the click must be neither lost nor delivered twice.
    ASSERT_EQ(1u, s_pHost->m_commands.size());
    EXPECT_EQ(UINT(kCmdFirst), s_pHost->m_commands[0]);
}

TEST_F(TextFieldEdit, AClickOnTheTextStartsEditing)
{
    bool bEditingSeen = false;
    StartScript({[&] { bEditingSeen = CExtBarTextFieldButton::g_pEditingButton == m_pField; },
                 [&] { PressKey(VK_ESCAPE); }});
    Click(TextPointOnScreen(0));
    // Waiting for the step count as well keeps this from succeeding at once, before the click has
    // started any editing.
    PumpUntil([&] { return g_nNextStep >= 2 && CExtBarTextFieldButton::g_pEditingButton == NULL; }, 2000);
    EXPECT_TRUE(bEditingSeen);
}

TEST_F(TextFieldEdit, ClipboardKeysCopyPasteCutAndSelectAll)
{
    // A known starting content, so a copy that does nothing would show "seed" and not a leftover
    // "old".
    PutClipboardText(L"seed");
    CString sAfterPaste, sAfterCut, sCopied;
    // Editing starts with the whole text selected, so Ctrl+Insert copies "old" and Shift+Insert
    // then replaces all of it by "pasted". Ctrl+A selects that again for Shift+Delete, which
    // leaves the edit empty.
    StartScript({[&] { PressWith(VK_CONTROL, VK_INSERT); },
                 [&] { sCopied = ClipboardText(); },
                 [&] { PutClipboardText(L"pasted"); },
                 [&] { PressWith(VK_SHIFT, VK_INSERT); },
                 [&] { sAfterPaste = EditText(); },
                 [&] { PressWith(VK_CONTROL, 'A'); },
                 [&] { PressWith(VK_SHIFT, VK_DELETE); },
                 [&] { sAfterCut = EditText(); },
                 [&] { PressKey(VK_ESCAPE); }});
    m_pField->StartEditing();
    EXPECT_EQ(CString(L"old"), sCopied);
    EXPECT_EQ(CString(L"pasted"), sAfterPaste);
    EXPECT_EQ(CString(), sAfterCut);
    EXPECT_EQ(CString(L"pasted"), ClipboardText());
}

// The characters of the clipboard's block of the format up to its first
// terminator, never past its size: what the clipboard really holds.
// (Wine hands a block without terminator back with its last character
// turned into one.)
CString ClipboardBlockText(UINT nFormat)
{
    CString s;
    if (!::OpenClipboard(NULL))
        return s;
    HANDLE h = ::GetClipboardData(nFormat);
    const SIZE_T nBytes = h != NULL ? ::GlobalSize(h) : 0;
    const void* p = h != NULL ? ::GlobalLock(h) : NULL;
    if (p != NULL && nFormat == CF_UNICODETEXT) {
        s = CString((const wchar_t*)p, (int)wcsnlen((const wchar_t*)p, nBytes / sizeof(wchar_t)));
    } else if (p != NULL) {
        // Each byte is widened through unsigned char, so values from 0x80 up do not turn into
        // negative characters.
        for (SIZE_T i = 0; i < nBytes && ((const char*)p)[i] != 0; i++)
            s += (wchar_t)(unsigned char)((const char*)p)[i];
    }
    if (p != NULL)
        ::GlobalUnlock(h);
    ::CloseClipboard();
    return s;
}

TEST_F(TextFieldEdit, APastedTextWithoutTerminatorInsertsOnlyItsCharacters)
{
    // An array and not a string literal, because a literal would bring its own terminator.
    const wchar_t chars[6] = {L'b', L'o', L'u', L'n', L'd', L'!'};
    CString sAfterPaste, sHeld;
    StartScript({[&] {
                     PutClipboardBlock(chars, sizeof(chars), CF_UNICODETEXT);
                     // Read back before the paste, so the pasted text is compared with what the
                     // clipboard hands out and not with what was put in.
                     sHeld = ClipboardBlockText(CF_UNICODETEXT);
                 },
                 [&] { PressWith(VK_CONTROL, 'V'); },
                 [&] { sAfterPaste = EditText(); },
                 [&] { PressKey(VK_ESCAPE); }});
    m_pField->StartEditing();
    // The whole block at most, and nothing from beyond it.
    EXPECT_EQ(0, CString(L"bound!").Find(sHeld));
    // Six characters when the block comes back unchanged, five when its last one was turned into a
    // terminator.
    EXPECT_GE(sHeld.GetLength(), 5);
    EXPECT_STREQ((LPCWSTR)sHeld, (LPCWSTR)sAfterPaste);
}

TEST_F(TextFieldEdit, OpeningAPopupMenuEndsEditing)
{
    // The empty steps buy time. With five steps in all, the cancel at the script's end needs the
    // count to reach 5, so a count of 4 or less shows that the menu ended the editing.
    StartScript({[&] {
                     CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
                     pMenu->CreatePopupMenu(s_pHost->GetSafeHwnd());
                     pMenu->InsertItem(kCmdFirst + 5);
                     // Only a menu that failed to open is deleted here; one that is being tracked
                     // is left to the closing call below.
                     if (!pMenu->TrackPopupMenu(0, 300, 200))
                         delete pMenu;
                 },
                 [] {}, [] {}, [] {}, [] {}});
    m_pField->StartEditing();
    EXPECT_EQ(nullptr, m_pField->GetCtrl());
    EXPECT_LE(g_nNextStep, 4u); // ended by the menu, not by the script's end
    // Editing has ended but the menu may still be open, and it must not stay so for the next test.
    CExtPopupMenuWnd::CloseTrackedMenus();
}

TEST_F(TextFieldEdit, AQuitRequestEndsEditingAndStaysQueued)
{
    StartScript({[] { ::PostQuitMessage(5); }});
    m_pField->StartEditing();
    EXPECT_EQ(nullptr, m_pField->GetCtrl());
    MSG msg;
    // Finding the message proves it was put back for the outer loop. Removing it also keeps it
    // from ending the loops of later tests.
    ASSERT_TRUE(::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(WPARAM(5), msg.wParam);
}

// A window whose pre-translation throws on one message. The editing loop
// pre-translates in its own frame, so the exception reaches the loop.
class CThrowingWnd : public CWnd {
public:
    static const UINT kThrowMessage = WM_APP + 77;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == kThrowMessage)
            throw std::runtime_error("pre-translation failed");
        // Other messages take the normal route, so the window disturbs the loop only at the chosen
        // moment.
        return CWnd::PreTranslateMessage(pMsg);
    }
};

TEST_F(TextFieldEdit, AnExceptionInsideTheLoopCancelsEditingAndNothingElse)
{
    CThrowingWnd wnd;
    // Created without WS_VISIBLE: it only has to be a target for a posted message. Posting
    // matters, since a sent message would skip the queue and its pre-translation.
    ASSERT_TRUE(wnd.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 4, 4), s_pHost, 0x7F01));
    StartScript({[&] { Type(L"zz"); },
                 [&] { ::PostMessage(wnd.GetSafeHwnd(), CThrowingWnd::kThrowMessage, 0, 0); }});
    m_pField->StartEditing();
    // Stops the first script before the second one starts, as its timer would otherwise keep
    // ticking with its id lost.
    StopScript();
    EXPECT_EQ(nullptr, m_pField->GetCtrl());
    EXPECT_EQ(CString(L"old"), m_pField->GetFieldText()) << "cancelled, not committed";
    EXPECT_EQ(nullptr, ::GetCapture());
    // The field goes on working.
    StartScript({[&] { Type(L"new"); }, [&] { PressKey(VK_RETURN); }});
    m_pField->StartEditing();
    EXPECT_EQ(CString(L"new"), m_pField->GetFieldText());
    wnd.DestroyWindow();
}

// Kernel plus user time of the calling thread in units of 100 nanoseconds. Waiting costs none of
// it, so a loop that spins shows up as a high value.
ULONGLONG ThreadCpuTime()
{
    FILETIME ftCreate, ftExit, ftKernel, ftUser;
    ::GetThreadTimes(::GetCurrentThread(), &ftCreate, &ftExit, &ftKernel, &ftUser);
    auto Ticks = [](const FILETIME& ft) { return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime; };
    return Ticks(ftKernel) + Ticks(ftUser);
}

TEST_F(TextFieldEdit, TheLoopWaitsInsteadOfSpinning)
{
    ULONGLONG nCpuStart = 0, nCpuEnd = 0;
    DWORD dwStart = 0, dwEnd = 0;
    // At 250 ms a tick the four empty steps put five periods, about 1250 ms, between the first and
    // the last measurement. The check for more than 900 ms allows for coarse timing, and the limit
    // of 4000000 units is 0.4 seconds of CPU time.
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        nCpuStart = ThreadCpuTime();
        dwStart = ::GetTickCount();
    });
    for (int i = 0; i < 4; i++)
        steps.push_back([] {});
    steps.push_back([&] {
        nCpuEnd = ThreadCpuTime();
        dwEnd = ::GetTickCount();
        PressKey(VK_ESCAPE);
    });
    StartScript(std::move(steps), 250);
    m_pField->StartEditing();
    ASSERT_GT(dwEnd - dwStart, 900u);
    // 100-ns units: well under half the idle second.
    EXPECT_LT(nCpuEnd - nCpuStart, 4000000ull);
}

TEST_F(TextFieldEdit, TheEditHasATwoPixelFrameLeftTopAndBottomInTheWindowColour)
{
    CRect rcWnd, rcClient;
    COLORREF clrLeft = 0, clrTop = 0;
    StartScript({[&] {
                     ::GetWindowRect(EditWindow(), &rcWnd);
                     ::GetClientRect(EditWindow(), &rcClient);
                     ::MapWindowPoints(EditWindow(), NULL, (POINT*)&rcClient, 2);
                     // The frame lies outside the client area, so the pixels are read through a
                     // window DC, whose origin is the window's top left corner.
                     HDC hdc = ::GetWindowDC(EditWindow());
                     clrLeft = ::GetPixel(hdc, 0, rcWnd.Height() / 2);
                     // Row 1 is the second row of the frame, so a frame of a single pixel would
                     // not pass by its outer row alone.
                     clrTop = ::GetPixel(hdc, rcWnd.Width() / 2, 1);
                     ::ReleaseDC(EditWindow(), hdc);
                 },
                 [&] { PressKey(VK_ESCAPE); }});
    m_pField->StartEditing();
    EXPECT_EQ(2, rcClient.left - rcWnd.left);
    EXPECT_EQ(2, rcClient.top - rcWnd.top);
    EXPECT_EQ(2, rcWnd.bottom - rcClient.bottom);
    // The right side has no frame, so the client area reaches the window's edge there.
    EXPECT_EQ(0, rcWnd.right - rcClient.right);
    const COLORREF clrWindow = g_PaintManagerHolder->GetColor(COLOR_WINDOW);
    EXPECT_EQ(clrWindow, clrLeft);
    EXPECT_EQ(clrWindow, clrTop);
    // It lies over the text rectangle.
    CRect rcText = m_pField->CalcTextRect(m_pField->GetRect());
    // The text rectangle is in the toolbar's client coordinates, the edit's rectangle in screen
    // coordinates.
    Bar()->ClientToScreen(&rcText);
    EXPECT_EQ(rcText, rcWnd);
}

// Supplies a one-item menu as the drop-down and counts the requests, so a test can tell that the
// field asked exactly once.
class CDropDownSite : public CRecordingFieldSite {
public:
    int m_nMenus = 0;
    CExtPopupMenuWnd* OnTextFieldCreateDropPopup(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                 HWND hWndCmdRecv, bool bForMenu) override
    {
        (void)pButton, (void)pNode, (void)bForMenu;
        m_nMenus++;
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        pMenu->CreatePopupMenu(hWndCmdRecv);
        pMenu->InsertItem(kCmdFirst + 6);
        return pMenu;
    }
};

TEST_F(TextFieldEdit, DownInAComboFieldCommitsAndOpensTheDropDown)
{
    CDropDownSite site;
    Bar()->SetCustomizeSite(&site);
    Bar()->RemoveButton(Bar()->GetButtonIndex(m_pField), false);
    // The first argument makes this field a combo with a drop-down; the plain field of the fixture
    // is built with false.
    m_pField = new CTestField(true, 140, Bar(), kCmdFirst + 3);
    ASSERT_TRUE(Bar()->InsertButtonObject(0, m_pField, false));
    s_pHost->LayoutNow();
    bool bDropped = false, bPressed = false;
    StartScript({[&] { Type(L"ab"); },
                 [&] { PressKey(VK_DOWN); },
                 [&] {
                     // Recorded while the menu is open, since both the dropped state and the
                     // pressed style are expected to be gone once it closes.
                     bDropped = m_pField->IsDropped() && CExtPopupMenuWnd::IsTrackingActive();
                     bPressed = (m_pField->GetStyle() & CExtBarButton::stylePressed) != 0;
                     CExtPopupMenuWnd::CloseTrackedMenus();
                 }});
    m_pField->StartEditing();
    // StartEditing returns when Down has committed the text, and the third step may still be due,
    // so messages are pumped until it has run and the field has closed up.
    PumpUntil([] { return g_nNextStep >= 3; }, 2000);
    PumpUntil([&] { return !m_pField->IsDropped(); }, 2000);
    EXPECT_EQ(1, site.m_nMenus);
    EXPECT_TRUE(bDropped);
    EXPECT_TRUE(bPressed);
    EXPECT_EQ(CString(L"ab"), m_pField->GetFieldText());
    EXPECT_FALSE(m_pField->IsDropped());
    EXPECT_EQ(0u, m_pField->GetStyle() & CExtBarButton::stylePressed);
    // The local site is destroyed at the end of this test, before TearDown runs, so the toolbar
    // must stop pointing to it here.
    Bar()->SetCustomizeSite(&m_site);
}

// The toolkit's own drop-downs, without a site that supplies one.
class ToolkitDropDowns : public TextFieldEdit {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TextFieldEdit::SetUp());
        // With no site to ask, the field falls back on the drop-down the toolkit builds itself.
        Bar()->SetCustomizeSite(NULL);
        // The script's keys go to the foreground window's thread.
        ASSERT_TRUE(PumpUntil([] { return ::GetForegroundWindow() == s_pHost->GetSafeHwnd(); }, 2000));
    }
    // Replaces the plain field by a combo with three items.
    void MakeCombo()
    {
        Bar()->RemoveButton(Bar()->GetButtonIndex(m_pField), false);
        m_pField = new CTestField(true, 140, Bar(), kCmdFirst + 3);
        ASSERT_TRUE(Bar()->InsertButtonObject(0, m_pField, false));
        for (LPCTSTR sItem : {L"alpha", L"beta", L"gamma"})
            m_pField->m_arrLbItems.Add(sItem);
        s_pHost->LayoutNow();
    }
    // Waits until the last step has started and no menu is open, then stops the timer. Call it
    // before the locals used by the steps go out of scope.
    void WaitForTheScript(size_t nSteps)
    {
        PumpUntil([&] { return g_nNextStep >= nSteps && !CExtPopupMenuWnd::IsTrackingActive(); }, 4000);
        StopScript();
    }
};

TEST_F(ToolkitDropDowns, AComboOpensItsListAndTheAcceptedItemBecomesTheText)
{
    ASSERT_NO_FATAL_FAILURE(MakeCombo());
    struct Case {
        bool bFromKeyboard; // Down in the edit, else a click on the drop-down button
        int nSelectedAtOpening;
        LPCTSTR sChosen; // after one more Down and Enter
    };
    // Both rounds start from "beta". Opened by the keyboard, the list has index 1 selected and one
    // Down leads to "gamma"; opened by a click it has no selection, -1, and the same Down leads to
    // "alpha".
    for (const Case& c : {Case{true, 1, L"gamma"}, Case{false, -1, L"alpha"}}) {
        // Set again in each round, because the previous one left its chosen item as the text.
        m_pField->SetFieldText(L"beta");
        bool bListMenu = false;
        // The selection starts at -2 because -1 is a real answer, meaning that nothing is
        // selected.
        int nCount = 0, nSelected = -2;
        // Looks at the menu being tracked. The cast gives NULL when it is not a list menu, and the
        // flag then stays false.
        auto look = [&] {
            auto* pMenu = DYNAMIC_DOWNCAST(CExtPopupListBoxMenuWnd, CExtPopupMenuWnd::GetTrackedMenu());
            bListMenu = pMenu != NULL && pMenu->GetListBox() != NULL;
            if (bListMenu) {
                nCount = pMenu->GetListBox()->GetCount();
                nSelected = pMenu->GetListBox()->GetCurSel();
            }
        };
        std::vector<std::function<void()>> steps = {look, [] { PressKey(VK_DOWN); }, [] { PressKey(VK_RETURN); }};
        if (c.bFromKeyboard)
            steps.insert(steps.begin(), [] { PressKey(VK_DOWN); });
        // Taken before the steps are moved into the script, after which this vector can no longer
        // be relied on for the count.
        const size_t nSteps = steps.size();
        StartScript(std::move(steps), 150);
        if (c.bFromKeyboard)
            m_pField->StartEditing();
        else
            m_pField->OnTrackPopup(m_pField->CalcDropDownButtonRect(m_pField->GetRect()).CenterPoint(), false, false);
        WaitForTheScript(nSteps);
        EXPECT_TRUE(bListMenu) << c.bFromKeyboard;
        EXPECT_EQ(3, nCount) << c.bFromKeyboard;
        EXPECT_EQ(c.nSelectedAtOpening, nSelected) << c.bFromKeyboard;
        EXPECT_EQ(CString(c.sChosen), m_pField->GetFieldText()) << c.bFromKeyboard;
        EXPECT_FALSE(m_pField->IsDropped());
        EXPECT_EQ(0u, m_pField->GetStyle() & CExtBarButton::stylePressed);
    }
}

TEST_F(ToolkitDropDowns, EscClosesTheListAndKeepsTheText)
{
    ASSERT_NO_FATAL_FAILURE(MakeCombo());
    m_pField->SetFieldText(L"beta");
    CString sShownWhileOpen;
    // Opened by a click the list has no selection, so one Down selects its first item, "alpha".
    // Esc must then drop that and keep "beta".
    StartScript({[] { PressKey(VK_DOWN); }, [&] { sShownWhileOpen = m_pField->GetEditBuffer(); },
                 [] { PressKey(VK_ESCAPE); }},
                150);
    m_pField->OnTrackPopup(m_pField->CalcDropDownButtonRect(m_pField->GetRect()).CenterPoint(), false, false);
    WaitForTheScript(3);
    // The button showed the list's selection while the list was open.
    EXPECT_EQ(CString(L"alpha"), sShownWhileOpen);
    EXPECT_EQ(CString(L"beta"), m_pField->GetFieldText());
    EXPECT_FALSE(m_pField->IsDropped());
}

TEST_F(ToolkitDropDowns, ADateFieldOpensADatePickerMenu)
{
    CExtBarDateFieldButton* pDate = new CExtBarDateFieldButton(110, Bar(), kCmdFirst + 5);
    ASSERT_TRUE(Bar()->InsertButtonObject(1, pDate, false));
    s_pHost->LayoutNow();
    pDate->SetFieldText(L"2026-12-14");
    bool bPicker = false, bDropped = false;
    StartScript({[&] {
                     auto* pMenu = DYNAMIC_DOWNCAST(CExtPopupDatePickerMenuWnd, CExtPopupMenuWnd::GetTrackedMenu());
                     // A menu of the right class is not enough; its child control must exist and
                     // be visible.
                     bPicker = pMenu != NULL && pMenu->GetChildControl() != NULL
                               && ::IsWindowVisible(pMenu->GetChildControl());
                     bDropped = pDate->IsDropped();
                 },
                 [] { PressKey(VK_ESCAPE); }},
                150);
    pDate->OnTrackPopup(pDate->CalcDropDownButtonRect(pDate->GetRect()).CenterPoint(), false, false);
    WaitForTheScript(2);
    EXPECT_TRUE(bPicker);
    EXPECT_TRUE(bDropped);
    EXPECT_FALSE(pDate->IsDropped());
    EXPECT_EQ(CString(L"2026-12-14"), pDate->GetFieldText());
    // TearDown removes only the fixture's own field, so this extra button has to leave the shared
    // toolbar here.
    Bar()->RemoveButton(Bar()->GetButtonIndex(pDate), false);
}

TEST_F(TextFieldEdit, ContextMenuCommandsActOnTheSelectionOrTheWholeText)
{
    // Without editing Copy takes the whole text, Paste replaces it and Cut
    // does nothing.
    PutClipboardText(L"x");
    // 0xE122 is Copy, 0xE125 Paste and 0xE123 Cut. The two numbers after the text are the start
    // and end of the selection, here 0 to 3 for the whole of "old".
    m_pField->RunClipboardCommand(0xE122, L"old", 0, 3, false);
    EXPECT_EQ(CString(L"old"), ClipboardText());
    PutClipboardText(L"fresh");
    m_pField->RunClipboardCommand(0xE125, L"old", 0, 3, false);
    EXPECT_EQ(CString(L"fresh"), m_pField->GetFieldText());
    m_pField->RunClipboardCommand(0xE123, L"fresh", 0, 5, false);
    EXPECT_EQ(CString(L"fresh"), m_pField->GetFieldText());
    // Read-only: Paste does nothing.
    PutClipboardText(L"other");
    m_pField->RunClipboardCommand(0xE125, L"fresh", 0, 5, true);
    EXPECT_EQ(CString(L"fresh"), m_pField->GetFieldText());
    // An ANSI text without terminator pastes only its bytes, as the
    // clipboard holds them.
    const char ansi[3] = {'a', 'b', 'c'};
    PutClipboardBlock(ansi, sizeof(ansi), CF_TEXT);
    const CString sHeld = ClipboardBlockText(CF_TEXT);
    EXPECT_EQ(0, CString(L"abc").Find(sHeld));
    // Three characters, or two when the clipboard has turned the last byte into a terminator.
    EXPECT_GE(sHeld.GetLength(), 2);
    // The selection from 1 to 3 covers "re" in "fresh", so "f" and "sh" stay around the pasted
    // text: "fabcsh" when all three bytes were kept.
    m_pField->RunClipboardCommand(0xE125, L"fresh", 1, 3, false);
    EXPECT_STREQ((LPCWSTR)(L"f" + sHeld + L"sh"), (LPCWSTR)m_pField->GetFieldText());
}

TEST_F(TextFieldEdit, TheContextMenuAddsTheEditCommandsAndEnablesThemByState)
{
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(Bar()->GetSafeHwnd());
    ASSERT_NE(nullptr, lpszProfile);
    const CString sProfile = lpszProfile;
    // Gives Paste something to insert, as it is expected to be enabled.
    PutClipboardText(L"clip");
    std::vector<bool> enabled;
    int nItems = -1;
    // Runs while OnRClick is still tracking the menu. It has to close the menu itself, because no
    // user is there to do it and OnRClick would not return.
    StartScript({[&] {
        CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::GetTrackedMenu();
        if (pMenu != NULL) {
            nItems = pMenu->GetItemCount();
            for (UINT nCmd : {0xE123u, 0xE122u, 0xE125u}) {
                const int n = pMenu->FindItemByCommandId(nCmd);
                // An item that is missing counts as disabled, so the vector still gets one entry
                // per command, in the order Cut, Copy, Paste.
                enabled.push_back(n >= 0 && pMenu->GetItemData(n).IsEnabled());
            }
        }
        CExtPopupMenuWnd::CloseTrackedMenus();
    }}, 300);
    CPoint pt = m_pField->GetRect().CenterPoint();
    EXPECT_TRUE(m_pField->OnRClick(pt, false));
    StopScript();
    ASSERT_EQ(3, nItems);
    ASSERT_EQ(3u, enabled.size());
    EXPECT_TRUE(enabled[0]); // the whole text counts as selected
    EXPECT_TRUE(enabled[1]);
    EXPECT_TRUE(enabled[2]);
    for (UINT nCmd : {0xE123u, 0xE122u, 0xE125u}) {
        // The commands must also be registered in the toolbar's command profile with a menu text,
        // or the items would have no label.
        CExtCmdItem* pCmd = g_CmdManager->GetCommand(sProfile, nCmd);
        ASSERT_NE(nullptr, pCmd);
        EXPECT_FALSE(pCmd->m_sMenuText.IsEmpty());
    }
    // Outside the text rectangle nothing opens.
    EXPECT_FALSE(m_pField->OnRClick(CPoint(m_pField->GetRect().left, m_pField->GetRect().top), false));
}

TEST_F(TextFieldEdit, PictureOfTextComboAndDateFieldsOneEditing)
{
    CTestField* pCombo = new CTestField(true, 110, Bar(), kCmdFirst + 4);
    CExtBarDateFieldButton* pDate = new CExtBarDateFieldButton(90, Bar(), kCmdFirst + 5);
    // The fixture's field keeps index 0 and is the one being edited; the combo and the date field
    // follow at 1 and 2.
    ASSERT_TRUE(Bar()->InsertButtonObject(1, pCombo, false));
    ASSERT_TRUE(Bar()->InsertButtonObject(2, pDate, false));
    pCombo->SetFieldText(L"Combo");
    pDate->SetFieldText(L"2026-12-14");
    s_pHost->LayoutNow();
    bool bWritten = false;
    StartScript({[&] { Type(L"editing"); },
                 [&] {
                     CRect rc;
                     Bar()->GetWindowRect(&rc);
                     // Cuts the picture off 8 pixels after the date field, or at the end of the
                     // toolbar if that comes first.
                     rc.right = rc.left + std::min(rc.Width(), (int)Bar()->GetButtonRect(2).right + 8);
                     mfctest::Canvas canvas(rc.Width(), rc.Height());
                     // Copied from the screen because the edit is a window of its own lying over
                     // the toolbar. The typing is done one step earlier, so the edit has had time
                     // to paint.
                     HDC hScreen = ::GetDC(NULL);
                     ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
                     ::ReleaseDC(NULL, hScreen);
                     bWritten = qlmtest::WritePngFromDC(qlmtest::PicturePath(L"menus", L"field-buttons.png"),
                                                        canvas.Handle(), rc.Width(), rc.Height(), 2);
                 },
                 [&] { PressKey(VK_ESCAPE); }});
    m_pField->StartEditing();
    EXPECT_TRUE(bWritten);
    // Both extra buttons are removed by hand, as the toolbar is shared and TearDown knows only the
    // fixture's field.
    Bar()->RemoveButton(Bar()->GetButtonIndex(pDate), false);
    Bar()->RemoveButton(Bar()->GetButtonIndex(pCombo), false);
}

} // namespace
