// The ui test programs carry the program's resources, and the message-box
// answerer finds the boxes of the window under test, reads them and presses
// their buttons while a modal loop runs.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "MessageBoxAnswerer.h"

#include <vector>

namespace {

// The owner is never made visible: it only has to be a window that boxes and dialogs can belong
// to. The caller destroys it.
HWND CreateOwner()
{
    return ::CreateWindowExW(0, L"STATIC", L"Owner", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

// An in-memory dialog template with one edit control, so that the dialog
// itself never looks like a message box.
std::vector<WORD> DialogWithEdit()
{
    // Zero-filled, so every field and string not set below counts as zero or empty. 64 words are
    // ample: the header takes 9, the three empty words 3, the item 9 and its trailing words 4, 25
    // in all.
    std::vector<WORD> words(64, 0);
    DLGTEMPLATE* pTemplate = reinterpret_cast<DLGTEMPLATE*>(words.data());
    pTemplate->style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
    pTemplate->cdit = 1;
    pTemplate->cx = 120;
    pTemplate->cy = 60;
    // menu, class, title: three empty words after the header.
    size_t n = sizeof(DLGTEMPLATE) / sizeof(WORD) + 3;
    // Rounds up to an even word index: 12 stays 12, and 13 would become 14.
    n = (n + 1) & ~size_t(1);  // items are DWORD-aligned
    DLGITEMTEMPLATE* pItem = reinterpret_cast<DLGITEMTEMPLATE*>(&words[n]);
    pItem->style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    pItem->x = 5;
    pItem->y = 5;
    pItem->cx = 100;
    pItem->cy = 12;
    pItem->id = 1000;
    n += sizeof(DLGITEMTEMPLATE) / sizeof(WORD);
    // 0xFFFF announces that the next word is a predefined class number and not the start of a
    // class name.
    words[n++] = 0xFFFF;
    words[n++] = 0x0081;  // the edit class
    words[n++] = 0;       // no text
    words[n++] = 0;       // no creation data
    return words;
}

// Carries the box's answer out of the dialog procedure, whose own result is the fixed 77.
int g_nBoxResult = 0;

// Shows the box from a timer and not from WM_INITDIALOG, so that it opens while the dialog's modal
// loop is already running.
INT_PTR CALLBACK DialogShowingABox(HWND hDlg, UINT uMsg, WPARAM, LPARAM)
{
    if (uMsg == WM_INITDIALOG) {
        ::SetTimer(hDlg, 1, 10, nullptr);
        return TRUE;
    }
    // The timer is stopped before the box opens. The box's own loop goes on dispatching timer
    // messages to the dialog, and each further one would open another box.
    if (uMsg == WM_TIMER) {
        ::KillTimer(hDlg, 1);
        g_nBoxResult = ::MessageBoxW(hDlg, L"Save the changes?", L"Quillmere", MB_YESNO | MB_ICONQUESTION);
        ::EndDialog(hDlg, 77);
        return TRUE;
    }
    return FALSE;
}

HWND g_hFoundByTimer = nullptr;
qlmtest::MessageBoxSeen g_seenByTimer;

// The first ticks may come before the box exists. They return with the timer still running, so the
// search is repeated at the next tick until a box is found.
void CALLBACK AnswerFromTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hBox = qlmtest::FindMessageBox();
    if (hBox == nullptr) return;
    ::KillTimer(nullptr, idEvent);
    g_hFoundByTimer = hBox;
    // Read before the button is pressed, because the press ends the box and its texts go with it.
    g_seenByTimer = qlmtest::ReadMessageBox(hBox);
    qlmtest::PressMessageBoxButton(hBox, IDOK);
}

}  // namespace

TEST(ProgramResources, AreLinkedIntoTheUiTestPrograms)
{
    // The common-controls manifest and the toolkit's texts come with them.
    EXPECT_NE(nullptr, ::FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)));
    // A null module means the running executable, so this looks at what was linked into the test
    // program itself.
    EXPECT_NE(nullptr, ::FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16)));
}

TEST(MessageBoxAnswerer, ReadsTheBoxOfItsOwnerAndPressesTheButton)
{
    HWND hOwner = CreateOwner();
    ASSERT_NE(nullptr, hOwner);
    // Set up before the box is shown, since MessageBoxW returns only after a button has been
    // chosen.
    qlmtest::MessageBoxAnswerer answerer({IDNO}, hOwner);
    int nResult = ::MessageBoxW(hOwner, L"Are you sure?", L"Quillmere", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(IDNO, nResult);
    ASSERT_EQ(1u, answerer.Count());
    qlmtest::MessageBoxSeen seen = answerer.Box(0);
    EXPECT_EQ(L"Are you sure?", seen.text);
    EXPECT_EQ(L"Quillmere", seen.caption);
    EXPECT_EQ((UINT)MB_ICONQUESTION, seen.icon);
    EXPECT_EQ(hOwner, seen.hOwner);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<int>{IDYES, IDNO}), seen.buttons);
    EXPECT_EQ(IDNO, seen.pressed);
    EXPECT_FALSE(answerer.AnsweredWrongly());
    ::DestroyWindow(hOwner);
}

// Each MessageBoxW blocks until answered, so the three boxes come strictly one after another and
// Box(0) to Box(2) follow the order of the calls.
TEST(MessageBoxAnswerer, ReadsEachIconAndAnswersBoxesInTurn)
{
    qlmtest::MessageBoxAnswerer answerer({IDOK, IDOK, IDOK});
    ::MessageBoxW(nullptr, L"Failed", L"", MB_OK | MB_ICONERROR);
    ::MessageBoxW(nullptr, L"Nothing selected", L"", MB_OK | MB_ICONINFORMATION);
    ::MessageBoxW(nullptr, L"Careful", L"", MB_OK | MB_ICONWARNING);
    ASSERT_EQ(3u, answerer.Count());
    EXPECT_EQ((UINT)MB_ICONERROR, answerer.Box(0).icon);
    EXPECT_EQ((UINT)MB_ICONINFORMATION, answerer.Box(1).icon);
    EXPECT_EQ(L"Nothing selected", answerer.Box(1).text);
    EXPECT_EQ((UINT)MB_ICONWARNING, answerer.Box(2).icon);
}

TEST(MessageBoxAnswerer, AnswersABoxShownInsideADialogsModalLoop)
{
    HWND hOwner = CreateOwner();
    std::vector<WORD> words = DialogWithEdit();
    qlmtest::MessageBoxAnswerer answerer({IDYES}, hOwner);
    // Cleared so that IDYES below can only come from the box shown in this run.
    g_nBoxResult = 0;
    INT_PTR nDialogResult = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr),
                                                      reinterpret_cast<DLGTEMPLATE*>(words.data()), hOwner,
                                                      DialogShowingABox, 0);
    // 77 is passed to EndDialog only after the box has returned, so it shows that the dialog ended
    // by its own path.
    EXPECT_EQ(77, nDialogResult) << "the dialog itself was taken for a box";
    EXPECT_EQ(IDYES, g_nBoxResult);
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Save the changes?", answerer.Box(0).text);
    ::DestroyWindow(hOwner);
}

TEST(MessageBoxAnswerer, AFrameworkBoxShowsTheApplicationName)
{
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    // No caption is passed here; the framework fills in the application's name, which the last
    // check compares.
    EXPECT_EQ(IDOK, AfxMessageBox(L"Max number of tabs reached", MB_ICONINFORMATION));
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Max number of tabs reached", answerer.Box(0).text);
    EXPECT_EQ(std::wstring(AfxGetAppName()), answerer.Box(0).caption);
}

TEST(MessageBoxAnswerer, TooFewAnswersEndTheBoxInsteadOfHanging)
{
    qlmtest::MessageBoxAnswerer answerer({});
    // A Yes/No box has no Cancel button and cannot be dismissed with Escape, so with no answers
    // left a button still has to be chosen: IDNO, with the shortage reported by AnsweredWrongly().
    EXPECT_EQ(IDNO, ::MessageBoxW(nullptr, L"Restart now?", L"", MB_YESNO));
    EXPECT_TRUE(answerer.AnsweredWrongly());
    EXPECT_EQ(IDNO, answerer.Box(0).pressed);
}

TEST(MessageBoxFunctions, AnswerFromATimerInsideTheModalLoop)
{
    g_hFoundByTimer = nullptr;
    // Without a window the given id is ignored and SetTimer returns a new one, which the callback
    // receives as idEvent and uses to stop the timer. The box's modal loop dispatches the ticks on
    // this same thread.
    UINT_PTR idTimer = ::SetTimer(nullptr, 0, 20, AnswerFromTimer);
    ASSERT_NE(0u, idTimer);
    // Two buttons make the result telling: a box with OK alone returns IDOK even when it is merely
    // closed.
    EXPECT_EQ(IDOK, ::MessageBoxW(nullptr, L"Done", L"Title", MB_OKCANCEL | MB_ICONINFORMATION));
    EXPECT_NE(nullptr, g_hFoundByTimer);
    EXPECT_EQ(L"Done", g_seenByTimer.text);
    EXPECT_EQ(L"Title", g_seenByTimer.caption);
    EXPECT_EQ((UINT)MB_ICONINFORMATION, g_seenByTimer.icon);
}
