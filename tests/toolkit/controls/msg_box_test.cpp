// The message box: the buttons of each style, icon and escape rules, the
// countdown, remembered answers and their profile entry, the layout in
// dialog units, hostile and long texts (the scrolling edit first in the
// Tab order) and many buttons. The leak rounds are in dialog_leaks_test.cpp.
// Test runs alone: Enter answers with the button that has the focus, and a box
// loses the focus when another program on the desktop takes the activation.
#include <gtest/gtest.h>

#include "MsgBoxTestSupport.h"
#include "WindowTestSupport.h"

#include <set>

using namespace controlstest;
using namespace msgboxtest;

namespace {

// ---- button sets ----

struct ButtonSetCase {
    UINT nStyle;
    UINT nStyleEx;
    // The ids in the order of the box's button array; captions runs parallel to it.
    std::vector<int> ids;
    std::vector<std::wstring> captions;
    // An id, not a position, although the style bits choose the default by position.
    int nDefault;
    // -1 when Escape and closing have no button to answer with. In the table it is Cancel where
    // there is one, else a lone OK.
    int nEscape;
};

// The index must be below the size of m_arrButtons; callers check this first.
std::wstring CaptionsOf(CExtMsgBox& box, size_t i) { return (LPCWSTR)box.m_arrButtons[(INT_PTR)i]->m_strCaption; }

TEST(MsgBoxButtons, EachStyleGivesItsButtonsDefaultAndEscape)
{
    // The low four bits of the style pick the set, and 10 and 15 fall back to OK. 0x2 puts Copy
    // last and 0x6 puts it first. MB_DEFBUTTON2 asks for position 2, which in {20, 1, 2} is id 1,
    // so OK is the default there. 0x500 asks for position 6, which in the six-button row is Copy,
    // id 20. 0xF00 | MB_DEFBUTTON2 is still 0xF00, since that bit is already in it, and so gives
    // the first button.
    const ButtonSetCase cases[] = {
        {MB_OK, 0, {1}, {L"&OK"}, 1, 1},
        {MB_OKCANCEL, 0, {1, 2}, {L"&OK", L"&Cancel"}, 1, 2},
        {MB_ABORTRETRYIGNORE, 0, {3, 4, 5}, {L"&Abort", L"&Retry", L"&Ignore"}, 3, -1},
        {MB_YESNOCANCEL, 0, {6, 7, 2}, {L"&Yes", L"&No", L"&Cancel"}, 6, 2},
        {MB_YESNO, 0, {6, 7}, {L"&Yes", L"&No"}, 6, -1},
        {MB_RETRYCANCEL, 0, {4, 2}, {L"&Retry", L"&Cancel"}, 4, 2},
        {MB_CANCELTRYCONTINUE, 0, {2, 10, 11}, {L"&Cancel", L"&Retry", L"&Continue"}, 2, 2},
        {7, 0, {11, 3}, {L"&Continue", L"&Abort"}, 11, -1},
        {8, 0, {16, 17, 2}, {L"&Skip", L"Skip &all", L"&Cancel"}, 16, 2},
        {9, 0, {5, 18, 2}, {L"&Ignore", L"Ignore &all", L"&Cancel"}, 5, 2},
        {10, 0, {1}, {L"&OK"}, 1, 1},
        {15, 0, {1}, {L"&OK"}, 1, 1},
        {MB_YESNOCANCEL | 0x4000000 | 0x8000000, 0, {6, 14, 7, 15, 2},
         {L"&Yes", L"Yes to &all", L"&No", L"No to a&ll", L"&Cancel"}, 6, 2},
        {MB_YESNO | 0x4000000, 0, {6, 14, 7}, {L"&Yes", L"Yes to &all", L"&No"}, 6, -1},
        {MB_YESNO | 0x8000000, 0, {6, 7, 15}, {L"&Yes", L"&No", L"No to a&ll"}, 6, -1},
        // The to-all bits belong to the yes/no sets only.
        {MB_OKCANCEL | 0x4000000 | 0x8000000, 0, {1, 2}, {L"&OK", L"&Cancel"}, 1, 2},
        {MB_OK | MB_HELP, 0x2, {1, 9, 20}, {L"&OK", L"&Help", L"C&opy"}, 1, 1},
        {MB_OK | MB_HELP, 0x6, {20, 1, 9}, {L"C&opy", L"&OK", L"&Help"}, 1, 1},
        // 0x4 alone gives no Copy button.
        {MB_OK, 0x4, {1}, {L"&OK"}, 1, 1},
        // Default by position, a leading Copy counted.
        {MB_OKCANCEL | MB_DEFBUTTON2, 0, {1, 2}, {L"&OK", L"&Cancel"}, 2, 2},
        {MB_OKCANCEL | MB_DEFBUTTON2, 0x6, {20, 1, 2}, {L"C&opy", L"&OK", L"&Cancel"}, 1, 2},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, 0, {6, 7, 2}, {L"&Yes", L"&No", L"&Cancel"}, 2, 2},
        {MB_YESNOCANCEL | 0x4000000 | 0x8000000 | 0x500, 0x2, {6, 14, 7, 15, 2, 20},
         {L"&Yes", L"Yes to &all", L"&No", L"No to a&ll", L"&Cancel", L"C&opy"}, 20, 2},
        // A position beyond the buttons changes nothing; 0x600 and up mean 0.
        {MB_OKCANCEL | MB_DEFBUTTON4, 0, {1, 2}, {L"&OK", L"&Cancel"}, 1, 2},
        {MB_OKCANCEL | 0x600, 0, {1, 2}, {L"&OK", L"&Cancel"}, 1, 2},
        {MB_OKCANCEL | 0xF00 | MB_DEFBUTTON2, 0, {1, 2}, {L"&OK", L"&Cancel"}, 1, 2},
    };
    for (const ButtonSetCase& c : cases) {
        CScriptedMsgBox box(NULL, L"Text", L"Caption", c.nStyle, 0, NULL, c.nStyleEx);
        // Fills the buttons and the default and escape ids from the style without showing the box,
        // so the whole table runs without a window.
        box.AddStdButtons();
        EXPECT_EQ(c.ids, box.ButtonIDs()) << std::hex << c.nStyle << " " << c.nStyleEx;
        // Bounded by both lists: if the box made too few buttons, the id check above reports it
        // and this loop doesn't read past the array.
        for (size_t i = 0; i < c.captions.size() && i < (size_t)box.m_arrButtons.GetSize(); i++)
            EXPECT_EQ(c.captions[i], CaptionsOf(box, i)) << std::hex << c.nStyle;
        EXPECT_EQ(c.nDefault, box.m_nDefaultButtonID) << std::hex << c.nStyle << " " << c.nStyleEx;
        EXPECT_EQ(c.nEscape, box.m_nEscapeButtonID) << std::hex << c.nStyle << " " << c.nStyleEx;
    }
}

TEST(MsgBoxButtons, StyleZeroGetsTheExclamationIconUnlessTurnedOff)
{
    // The default icon is already part of the style after construction; the bitmap is checked once
    // AddStdButtons has run.
    CExtMsgBox plain(NULL, L"Text", L"Caption", 0);
    EXPECT_EQ((UINT)MB_ICONEXCLAMATION, plain.GetMsgBoxStyle() & MB_ICONMASK);
    plain.AddStdButtons();
    EXPECT_FALSE(plain.m_bitmapIcon.IsEmpty());

    // 0x1 in the extended style turns the default icon off, so the style has no icon bits and the
    // bitmap stays empty.
    CExtMsgBox noIcon(NULL, L"Text", L"Caption", 0, 0, NULL, 0x1);
    EXPECT_EQ(0u, noIcon.GetMsgBoxStyle() & MB_ICONMASK);
    noIcon.AddStdButtons();
    EXPECT_TRUE(noIcon.m_bitmapIcon.IsEmpty());

    // The sets that get the default icon: 0, 1, 3 and 4.
    for (UINT nSet = 0; nSet < 10; nSet++) {
        // The other sets, 2 and 5 to 9, must come out with no icon bits at all.
        CExtMsgBox box(NULL, L"Text", L"Caption", nSet);
        const bool bIcon = nSet == 0 || nSet == 1 || nSet == 3 || nSet == 4;
        EXPECT_EQ(bIcon ? (UINT)MB_ICONEXCLAMATION : 0u, box.GetMsgBoxStyle() & MB_ICONMASK) << nSet;
    }
    // A given icon stays.
    CExtMsgBox question(NULL, L"Text", L"Caption", MB_ICONQUESTION);
    // The button set is 0 here as well, which would get the exclamation icon if the given one
    // didn't win.
    EXPECT_EQ((UINT)MB_ICONQUESTION, question.GetMsgBoxStyle() & MB_ICONMASK);
}

TEST(MsgBoxButtons, ShownButtonsCarryTheirCaptionsAndTheDefaultStyle)
{
    // MB_DEFBUTTON2 means the second button, No, so the default id at the end is 7.
    CScriptedMsgBox box(NULL, L"Text", L"Caption", MB_YESNOCANCEL | MB_DEFBUTTON2);
    std::vector<std::wstring> captions;
    box.script = [&](CScriptedMsgBox& b) {
        // Read while the controls exist and compared after DoModal. The texts keep their
        // ampersands, which mark the access keys.
        for (int nID : {6, 7, 2})
            captions.push_back(b.ControlText(nID));
        b.ClickButton(2);
    };
    EXPECT_EQ(IDCANCEL, box.DoModal());
    EXPECT_EQ((std::vector<std::wstring>{L"&Yes", L"&No", L"&Cancel"}), captions);
    EXPECT_EQ(7, box.m_nDefaultButtonID);
}

// A yes/no box has no escape button, so the Escape key, WM_CLOSE and the system menu's close
// command must all leave it open.
TEST(MsgBoxButtons, YesNoBoxIgnoresEscapeAndCloseAndGreysClose)
{
    CScriptedMsgBox box(NULL, L"Question?", L"Caption", MB_YESNO);
    bool bStillOpen = false;
    UINT nCloseState = 0;
    box.script = [&](CScriptedMsgBox& b) {
        // The key is reported as handled although it answers nothing.
        EXPECT_TRUE(b.KeyDown(VK_ESCAPE, b.Control(IDYES)));
        ::SendMessageW(b.m_hWnd, WM_CLOSE, 0, 0);
        ::SendMessageW(b.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        bStillOpen = (b.m_nFlags & WF_CONTINUEMODAL) != 0;
        // FALSE returns the menu the window uses now; TRUE would reset it to the default and lose
        // the greyed state that is checked here.
        nCloseState = ::GetMenuState(::GetSystemMenu(b.m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND);
        b.ClickButton(IDNO);
    };
    EXPECT_EQ(IDNO, box.DoModal());
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE((nCloseState & MF_GRAYED) != 0) << nCloseState;
}

TEST(MsgBoxButtons, EscapeAndCloseAnswerTheEscapeButton)
{
    // Round 0 presses Escape and round 1 sends WM_CLOSE; both must answer with the escape button,
    // Cancel.
    for (int nWay = 0; nWay < 2; nWay++) {
        CScriptedMsgBox box(NULL, L"Text", L"Caption", MB_OKCANCEL);
        box.script = [&](CScriptedMsgBox& b) {
            if (nWay == 0)
                b.KeyDown(VK_ESCAPE, b.Control(IDOK));
            else
                ::SendMessageW(b.m_hWnd, WM_CLOSE, 0, 0);
        };
        EXPECT_EQ(IDCANCEL, box.DoModal()) << nWay;
    }
}

TEST(MsgBoxButtons, HelpAndCopyCommandsDoNotEndTheBox)
{
    // This box has no check box, so the click sent for ID_EXT_MBB_CHECK_BOX below comes from a
    // control that isn't there. It must not end the box either.
    CScriptedMsgBox box(NULL, L"Text", L"Caption", MB_OK | MB_HELP, 0, NULL, 0x2);
    bool bOpenAfterHelp = false;
    box.script = [&](CScriptedMsgBox& b) {
        b.ClickButton(IDHELP);
        ::SendMessageW(b.m_hWnd, WM_COMMAND, ID_HELP, 0);
        ::SendMessageW(b.m_hWnd, WM_COMMAND, ID_DEFAULT_HELP, 0);
        ::SendMessageW(b.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_EXT_MBB_CHECK_BOX, BN_CLICKED), 0);
        bOpenAfterHelp = (b.m_nFlags & WF_CONTINUEMODAL) != 0;
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    EXPECT_TRUE(bOpenAfterHelp);
}

TEST(MsgBoxButtons, AnyOtherCommandEndsTheBoxWithItsId)
{
    // 4321 belongs to none of this box's buttons, so the result is the id of the command itself,
    // without a look at the button list.
    CScriptedMsgBox box(NULL, L"Text", L"Caption", MB_OK);
    box.script = [](CScriptedMsgBox& b) { ::SendMessageW(b.m_hWnd, WM_COMMAND, 4321, 0); };
    EXPECT_EQ(4321, box.DoModal());
}

// ---- countdown ----

TEST(MsgBoxCountdown, DefaultButtonCountsDownAndEndsTheBoxAfterTheLastTick)
{
    CScriptedMsgBox box(NULL, L"Text", L"Caption", MB_OKCANCEL);
    // The ticks are sent by hand as WM_TIMER messages with id 678, so the test needn't wait. From
    // 5, four ticks show 4, 3, 2 and 1 on the default button, and the fifth reaches 0 and answers
    // with it.
    box.SetTimeout(5);
    std::vector<std::wstring> texts;
    bool bOpenBeforeLast = false;
    box.script = [&](CScriptedMsgBox& b) {
        for (int i = 0; i < 4; i++) {
            ::SendMessageW(b.m_hWnd, WM_TIMER, 678, 0);
            texts.push_back(b.ControlText(IDOK));
        }
        // Read between the fourth and the fifth tick: the box must still be open while the caption
        // says 1.
        bOpenBeforeLast = (b.m_nFlags & WF_CONTINUEMODAL) != 0;
        ::SendMessageW(b.m_hWnd, WM_TIMER, 678, 0);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    EXPECT_EQ((std::vector<std::wstring>{L"&OK = 4", L"&OK = 3", L"&OK = 2", L"&OK = 1"}), texts);
    EXPECT_TRUE(bOpenBeforeLast);
    // The box counts its own timeout value down, so nothing is left of the 5 at the end.
    EXPECT_EQ(0u, box.GetTimeout());
}

TEST(MsgBoxCountdown, DisablingCountdownLocksEverythingThenLeavesTheBoxOpen)
{
    // 0x2000000 adds the check box, so that the locking can be seen on it as well as on the
    // buttons.
    CScriptedMsgBox box(NULL, L"Text", L"Caption", MB_OKCANCEL | 0x2000000);
    // With true as the second argument the countdown locks the box instead of answering it: the
    // controls are disabled until it runs out, and then the user has to choose.
    box.SetTimeout(2, true);
    bool bDisabledOk = false, bDisabledCheck = false, bOpenDuring = false, bOpenAfter = false;
    bool bEnabledOk = false, bEnabledCheck = false;
    std::wstring strAfter;
    box.script = [&](CScriptedMsgBox& b) {
        bDisabledOk = !::IsWindowEnabled(b.Control(IDOK));
        bDisabledCheck = !::IsWindowEnabled(b.Control(ID_EXT_MBB_CHECK_BOX));
        // While the box is locked the keys are still reported as handled, so they go no further,
        // but they give no answer.
        EXPECT_TRUE(b.KeyDown(VK_RETURN, b.Control(IDOK)));
        EXPECT_TRUE(b.KeyDown(VK_ESCAPE, b.Control(IDOK)));
        ::SendMessageW(b.m_hWnd, WM_CLOSE, 0, 0);
        ::SendMessageW(b.m_hWnd, WM_TIMER, 678, 0);
        // One of the two ticks is done, and Enter, Escape and WM_CLOSE have been tried.
        bOpenDuring = (b.m_nFlags & WF_CONTINUEMODAL) != 0;
        ::SendMessageW(b.m_hWnd, WM_TIMER, 678, 0);
        // After the second tick an ordinary countdown would have answered with OK; this one leaves
        // the box open and enables its controls.
        bOpenAfter = (b.m_nFlags & WF_CONTINUEMODAL) != 0;
        bEnabledOk = ::IsWindowEnabled(b.Control(IDOK)) != FALSE;
        bEnabledCheck = ::IsWindowEnabled(b.Control(ID_EXT_MBB_CHECK_BOX)) != FALSE;
        strAfter = b.ControlText(IDOK);
        // Further timer messages change nothing.
        ::SendMessageW(b.m_hWnd, WM_TIMER, 678, 0);
        b.ClickButton(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, box.DoModal());
    EXPECT_TRUE(bDisabledOk);
    EXPECT_TRUE(bDisabledCheck);
    EXPECT_TRUE(bOpenDuring);
    EXPECT_TRUE(bOpenAfter);
    EXPECT_TRUE(bEnabledOk);
    EXPECT_TRUE(bEnabledCheck);
    // The count is gone from the caption once the lock is over.
    EXPECT_EQ(L"&OK", strAfter);
}

TEST(MsgBoxCountdown, RealTwoSecondCountdownEndsWithTheDefault)
{
    const DWORD dwStart = ::GetTickCount();
    // No script is set, so it is the box's real timer that ends it, with the second button as the
    // default.
    CScriptedMsgBox box(NULL, L"Text", L"Caption", MB_YESNOCANCEL | MB_DEFBUTTON2);
    box.SetTimeout(2);
    EXPECT_EQ(IDNO, box.DoModal());
    // The unsigned difference stays right even if the tick count wraps to 0 during the test.
    const DWORD dwElapsed = ::GetTickCount() - dwStart;
    // A little under 2000, because timers and GetTickCount are coarse; the upper limit leaves room
    // for a busy machine.
    EXPECT_GE(dwElapsed, 1900u);
    EXPECT_LT(dwElapsed, 6000u);
}

TEST(MsgBoxCountdown, TenSecondCountdownCaptionsFitTheirButtons)
{
    CScriptedMsgBox box(NULL, L"Text", L"Caption", MB_YESNOCANCEL | 0x4000000 | 0x8000000);
    box.SetTimeout(10);
    // Set at the end of the script, so that checks which never ran can't pass unnoticed. The
    // layout tests use the same flag.
    bool bChecked = false;
    box.script = [&](CScriptedMsgBox& b) {
        HDC hDC = ::GetDC(b.m_hWnd);
        // A fresh device context has the system font, so the box's own font is selected for
        // measuring. The old object goes back in before the context is released.
        HGDIOBJ hOld = ::SelectObject(hDC, (HFONT)::SendMessageW(b.m_hWnd, WM_GETFONT, 0, 0));
        for (INT_PTR i = 0; i < b.m_arrButtons.GetSize(); i++) {
            // Tried on every button, not just the default: all have one width, and it must hold
            // the widest caption with the count behind it.
            const CString strText = b.m_arrButtons[i]->m_strCaption + L" = 10";
            // The ampersand is measured as a character although it isn't drawn as one, so the room
            // asked for is slightly more than the text needs.
            SIZE size = {};
            ::GetTextExtentPoint32W(hDC, strText, strText.GetLength(), &size);
            const CRect rc = ChildRect(b.Control(b.m_arrButtons[i]->m_nID));
            // The caption needs 5 dialog units free on either side.
            EXPECT_GE(rc.Width(), size.cx + 2 * b.Dx(5)) << (LPCWSTR)strText;
            EXPECT_EQ(b.m_sizeButton.cx, rc.Width());
        }
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(b.m_hWnd, hDC);
        bChecked = true;
        b.ClickButton(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, box.DoModal());
    EXPECT_TRUE(bChecked);
}

// ---- remembered answers ----

// CRC-32 (IEEE, reflected), written out here independently of the program.
int Crc32Of(const std::wstring& text)
{
    // The checksum runs over the UTF-16 bytes, low byte first and without the terminator: "Ax" is
    // 41 00 78 00. An empty text skips the loop and gives ~0xFFFFFFFF = 0, the value expected for
    // the empty text below.
    uint32_t crc = 0xFFFFFFFFu;
    const BYTE* p = (const BYTE*)text.data();
    for (size_t i = 0; i < text.size() * 2; i++) {
        crc ^= p[i];
        // One bit per turn: 0u - (crc & 1) is all ones when the lowest bit is set and 0 otherwise,
        // so the constant is XOR-ed in only when a 1 is shifted out.
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    // As an int, a checksum with its top bit set is negative and appears with a minus sign in the
    // expected name.
    return (int)~crc;
}

TEST(MsgBoxRemembered, EntryNameHoldsIdHelpIdAndTheTextsCrc)
{
    // Without an id of its own the name says "not-unique", and only the help id and the text's
    // checksum tell such boxes apart.
    CExtMsgBox box(NULL, L"Question?", L"Caption", MB_YESNO);
    EXPECT_EQ(L"msgbox-not-unique-helpid-0-chksum-" + std::to_wstring(Crc32Of(L"Question?")),
              std::wstring((LPCWSTR)box.GetRegistryEntryName()));
    // The given id replaces "not-unique", and its percent signs must come through as typed and not
    // as format fields.
    CExtMsgBox named(NULL, L"", L"Caption", MB_YESNO, 77, L"100% %s %n", 0);
    EXPECT_EQ(L"msgbox-100% %s %n-helpid-77-chksum-0", std::wstring((LPCWSTR)named.GetRegistryEntryName()));
    // Texts that differ only in their first character get different names.
    CExtMsgBox a(NULL, L"Ax", NULL, 0), b(NULL, L"Bx", NULL, 0);
    EXPECT_NE(a.GetRegistryEntryName(), b.GetRegistryEntryName());
    // The names being different isn't enough: this pins the first one to the checksum of its full
    // text.
    EXPECT_EQ(L"msgbox-not-unique-helpid-0-chksum-" + std::to_wstring(Crc32Of(L"Ax")),
              std::wstring((LPCWSTR)a.GetRegistryEntryName()));
}

TEST(MsgBoxRemembered, TickedAnswerIsStoredAndReturnedWithoutAWindow)
{
    CMsgBoxProfileApp app;
    // 0x2000000 gives a check box that starts ticked, so answering is enough to store the answer.
    CScriptedMsgBox first(NULL, L"Remember me?", L"Caption", MB_YESNO | 0x2000000);
    first.script = [](CScriptedMsgBox& b) {
        EXPECT_EQ(BST_CHECKED, ::SendMessageW(b.Control(ID_EXT_MBB_CHECK_BOX), BM_GETCHECK, 0, 0));
        EXPECT_EQ(L"Don't ask this &question again.", b.ControlText(ID_EXT_MBB_CHECK_BOX));
        b.ClickButton(IDNO);
    };
    EXPECT_EQ(IDNO, first.DoModal());
    // The -1 is what comes back when there is no entry, so it can't be mistaken for a stored
    // button id.
    EXPECT_EQ((UINT)IDNO, app.GetProfileInt(L"ExtMsgBox", first.GetRegistryEntryName(), -1));

    CScriptedMsgBox second(NULL, L"Remember me?", L"Caption", MB_YESNO | 0x2000000);
    // This script would answer Yes. The result No, with bShown still false, therefore comes from
    // the stored entry.
    second.script = [](CScriptedMsgBox& b) { b.ClickButton(IDYES); };
    EXPECT_EQ(IDNO, second.DoModal());
    EXPECT_FALSE(second.bShown);

    // Another text is another question.
    CScriptedMsgBox other(NULL, L"Remember me!", L"Caption", MB_YESNO | 0x2000000);
    other.script = [](CScriptedMsgBox& b) { b.ClickButton(IDYES); };
    EXPECT_EQ(IDYES, other.DoModal());
    EXPECT_TRUE(other.bShown);
}

TEST(MsgBoxRemembered, ClearedBoxCountdownHelpAndCopyStoreNothing)
{
    CMsgBoxProfileApp app;
    {
        // 0x40 starts the check box cleared, and 0x1000000 chooses the wording about a message
        // instead of a question.
        CScriptedMsgBox cleared(NULL, L"Q1", L"Caption", MB_YESNO | 0x1000000, 0, NULL, 0x40);
        cleared.script = [](CScriptedMsgBox& b) {
            EXPECT_EQ(L"Don't display this &message again.", b.ControlText(ID_EXT_MBB_CHECK_BOX));
            EXPECT_EQ(BST_UNCHECKED, ::SendMessageW(b.Control(ID_EXT_MBB_CHECK_BOX), BM_GETCHECK, 0, 0));
            b.ClickButton(IDYES);
        };
        EXPECT_EQ(IDYES, cleared.DoModal());
        EXPECT_EQ((UINT)-1, app.GetProfileInt(L"ExtMsgBox", cleared.GetRegistryEntryName(), -1));
    }
    {
        // A countdown that ends the box answers nothing for good.
        CScriptedMsgBox timed(NULL, L"Q2", L"Caption", MB_YESNO | 0x1000000);
        // One tick is enough here: the message sent by the script ends the box with its default,
        // Yes, and no entry may be written.
        timed.SetTimeout(1);
        timed.script = [](CScriptedMsgBox& b) { ::SendMessageW(b.m_hWnd, WM_TIMER, 678, 0); };
        EXPECT_EQ(IDYES, timed.DoModal());
        EXPECT_EQ((UINT)-1, app.GetProfileInt(L"ExtMsgBox", timed.GetRegistryEntryName(), -1));
        // Same text, id and help id, hence the same entry name; that the box is shown again proves
        // nothing was stored for it.
        CScriptedMsgBox again(NULL, L"Q2", L"Caption", MB_YESNO | 0x1000000);
        again.script = [](CScriptedMsgBox& b) { b.ClickButton(IDNO); };
        EXPECT_EQ(IDNO, again.DoModal());
        EXPECT_TRUE(again.bShown);
    }
}

TEST(MsgBoxRemembered, OnlyAnIdOfTheBoxsAnswerButtonsCounts)
{
    CMsgBoxProfileApp app;
    // Only Yes and No are answers of this box. Help and Copy are among its buttons but don't end
    // it, OK and Cancel belong to other sets, and 12345 and -2 are no button here.
    const int values[] = {IDOK, IDCANCEL, IDHELP, ID_EXT_MBB_COPY, 12345, -2, IDYES, IDNO};
    for (int nValue : values) {
        CScriptedMsgBox box(NULL, L"Stored?", L"Caption", MB_YESNO | MB_HELP | 0x2000000, 0, NULL, 0x2);
        // The entry name depends on the text, the id and the help id, so it is the same in every
        // round and each write replaces the last value. It has to be written before DoModal, which
        // looks it up.
        app.WriteProfileInt(L"ExtMsgBox", box.GetRegistryEntryName(), nValue);
        // The check box is cleared before the click, so the script's own No isn't stored as an
        // answer.
        box.script = [](CScriptedMsgBox& b) {
            ::SendMessageW(b.Control(ID_EXT_MBB_CHECK_BOX), BM_SETCHECK, BST_UNCHECKED, 0);
            b.ClickButton(IDNO);
        };
        const INT_PTR nResult = box.DoModal();
        // The script always answers No, so for a stored No it is bShown that tells the two ways
        // apart.
        if (nValue == IDYES || nValue == IDNO) {
            EXPECT_EQ(nValue, nResult);
            EXPECT_FALSE(box.bShown);
        } else {
            EXPECT_EQ(IDNO, nResult) << nValue;
            EXPECT_TRUE(box.bShown) << nValue;
        }
    }
}

TEST(MsgBoxRemembered, EscapeAndEnterAreChoicesToo)
{
    CMsgBoxProfileApp app;
    CScriptedMsgBox box(NULL, L"Escape?", L"Caption", MB_OKCANCEL | 0x2000000);
    // No button is clicked: the key leads to the escape button, and as the check box starts
    // ticked, Cancel is stored as after a click.
    box.script = [](CScriptedMsgBox& b) { b.KeyDown(VK_ESCAPE, b.Control(IDOK)); };
    EXPECT_EQ(IDCANCEL, box.DoModal());
    EXPECT_EQ((UINT)IDCANCEL, app.GetProfileInt(L"ExtMsgBox", box.GetRegistryEntryName(), -1));
}

// ---- layout ----

TEST(MsgBoxLayout, ShortMessageLetsTheButtonRowSetTheWidthCentred)
{
    CScriptedMsgBox box(NULL, L"Hi", L"Caption", MB_OKCANCEL | MB_ICONINFORMATION);
    bool bChecked = false;
    box.script = [&](CScriptedMsgBox& b) {
        // The margins are 8 dialog units and the gap between buttons 6, here in pixels.
        const int mx = b.Dx(8), my = b.Dy(8), g = b.Dx(6);
        // Both captions are narrower than the minimum of 50 dialog units, so the minimum sets the
        // width, with 5 more on each side.
        const int bw = std::max(b.Dx(50), 0) + 2 * b.Dx(5);
        EXPECT_EQ(bw, b.m_sizeButton.cx);
        const int W = 2 * bw + g;
        CRect rcClient;
        b.GetClientRect(&rcClient);
        const CSize image = b.m_bitmapIcon.GetSize();
        // The wider of two rows wins: icon and message with four margins, or the buttons with two.
        // With mx 12, an icon of 32, a message of 10 and W 189, for instance, the rows are 90 and
        // 213, so the client area is 213 wide.
        const int R = std::max({(int)image.cx + 3 * mx + mx + (int)b.m_sizeMessage.cx, 2 * mx + W});
        EXPECT_EQ(R, rcClient.Width());
        // The top of the buttons lies below the taller of the icon with three margins and the
        // message with two margins and 4 dialog units.
        const int B0 = std::max((int)image.cy + 3 * my, b.Dy(4) + (int)b.m_sizeMessage.cy + 2 * my);
        EXPECT_EQ(B0 + b.m_sizeButton.cy + my, rcClient.Height());
        const CRect rcOk = ChildRect(b.Control(IDOK)), rcCancel = ChildRect(b.Control(IDCANCEL));
        // Centred in the whole client area, not under the message.
        EXPECT_EQ((R - W) / 2, rcOk.left);
        EXPECT_EQ(B0, rcOk.top);
        EXPECT_EQ(rcOk.right + g, rcCancel.left);
        const CRect rcIcon = ChildRect(b.m_wndIcon.m_hWnd);
        EXPECT_EQ(CRect(mx, my, mx + image.cx, my + image.cy), rcIcon);
        const CRect rcText = ChildRect(b.m_wndMessageLabel.m_hWnd);
        // The icon has a margin on both sides, so the text starts two margins and the icon's width
        // from the left.
        EXPECT_EQ(CPoint(image.cx + 2 * mx, my), rcText.TopLeft());
        EXPECT_EQ(b.m_sizeMessage, rcText.Size());
        bChecked = true;
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    EXPECT_TRUE(bChecked);
}

TEST(MsgBoxLayout, RightAlignedButtonsEndOneMarginFromTheEdge)
{
    // 0x10000000 moves the buttons to the right, and 0x1 leaves out the icon that this set would
    // get by default.
    CScriptedMsgBox box(NULL, L"A message wide enough to be wider than the two buttons together are.",
                        L"Caption", MB_OKCANCEL | 0x10000000, 0, NULL, 0x1);
    bool bChecked = false;
    box.script = [&](CScriptedMsgBox& b) {
        const int mx = b.Dx(8), g = b.Dx(6);
        const int W = 2 * b.m_sizeButton.cx + g;
        CRect rcClient;
        b.GetClientRect(&rcClient);
        // Without an icon the message has three margins in the width; the text is long enough for
        // its row to win over the buttons.
        EXPECT_EQ(3 * mx + b.m_sizeMessage.cx, rcClient.Width());
        // The row begins its own width and one margin before the right edge, so Cancel ends
        // exactly one margin from it.
        EXPECT_EQ(rcClient.Width() - W - mx, ChildRect(b.Control(IDOK)).left);
        bChecked = true;
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    EXPECT_TRUE(bChecked);
}

TEST(MsgBoxLayout, CheckBoxSitsUnderTheMessage)
{
    CScriptedMsgBox box(NULL, L"Short", L"Caption", MB_OK | 0x1000000, 0, NULL, 0x1);
    bool bChecked = false;
    box.script = [&](CScriptedMsgBox& b) {
        const int mx = b.Dx(8), my = b.Dy(8);
        const CRect rcCheck = ChildRect(b.Control(ID_EXT_MBB_CHECK_BOX));
        EXPECT_EQ(mx, rcCheck.left);
        // The same height as the top of the buttons in a box without icon or check box: the check
        // box takes that place and pushes the buttons down.
        EXPECT_EQ(b.Dy(4) + 2 * my + b.m_sizeMessage.cy, rcCheck.top);
        EXPECT_EQ(b.m_sizeCheckBox, rcCheck.Size());
        // One margin below the check box, whatever its height.
        EXPECT_EQ(rcCheck.bottom + my, ChildRect(b.Control(IDOK)).top);
        bChecked = true;
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    EXPECT_TRUE(bChecked);
}

TEST(MsgBoxLayout, EditFormIsBetween32And80PixelsHigh)
{
    std::wstring strLong;
    for (int i = 0; i < 30; i++)
        strLong += L"Line " + std::to_wstring(i) + L"\n";
    // 0x8 shows the message in a read-only edit, and 0x18 gives the edit a scroll bar too. One
    // line gets the least height, 32, and thirty lines the most, 80; these are pixels, not dialog
    // units.
    struct Case {
        std::wstring text;
        UINT nStyleEx;
        int nHeight;
        bool bScrollBar;
    } cases[] = {{L"One line", 0x8, 32, false}, {strLong, 0x8, 80, false}, {strLong, 0x18, 80, true}};
    for (const Case& c : cases) {
        CScriptedMsgBox box(NULL, c.text.c_str(), L"Caption", MB_OK, 0, NULL, c.nStyleEx);
        bool bChecked = false;
        box.script = [&](CScriptedMsgBox& b) {
            ASSERT_NE(nullptr, b.m_wndMessageEdit.GetSafeHwnd());
            // The edit takes the place of the label, which is not created at all.
            EXPECT_EQ(nullptr, b.m_wndMessageLabel.GetSafeHwnd());
            EXPECT_EQ(c.nHeight, ChildRect(b.m_wndMessageEdit.m_hWnd).Height());
            const DWORD dwStyle = b.m_wndMessageEdit.GetStyle();
            EXPECT_EQ(c.bScrollBar, (dwStyle & WS_VSCROLL) != 0);
            EXPECT_TRUE((dwStyle & ES_READONLY) != 0);
            bChecked = true;
            b.ClickButton(IDOK);
        };
        EXPECT_EQ(IDOK, box.DoModal());
        EXPECT_TRUE(bChecked);
    }
}

TEST(MsgBoxLayout, WideMessageWrapsAtHalfTheScreenPlusAHundred)
{
    std::wstring strText;
    // 600 characters without a line break, so that the width limit decides where the text wraps.
    for (int i = 0; i < 120; i++)
        strText += L"word ";
    CScriptedMsgBox box(NULL, strText.c_str(), L"Caption", MB_OK, 0, NULL, 0x1);
    CScriptedMsgBox withIcon(NULL, strText.c_str(), L"Caption", MB_OK | MB_ICONHAND);
    // For a screen 1920 pixels wide this is 960 + 100 = 1060.
    const int nLimit = ::GetSystemMetrics(SM_CXSCREEN) / 2 + 100;
    box.script = [&](CScriptedMsgBox& b) {
        EXPECT_LE(b.m_sizeMessage.cx, nLimit);
        // Lines break between words, so the widest may fall short of the limit; 60 pixels are
        // allowed for that.
        EXPECT_GT(b.m_sizeMessage.cx, nLimit - 60);
        b.ClickButton(IDOK);
    };
    withIcon.script = [&](CScriptedMsgBox& b) {
        // An icon takes its width and two margins off the room for the text. On the same screen,
        // an icon of 32 with margins of 12 leaves 1060 - 32 - 24 = 1004.
        EXPECT_LE(b.m_sizeMessage.cx, nLimit - b.m_bitmapIcon.GetSize().cx - 2 * b.Dx(8));
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    EXPECT_EQ(IDOK, withIcon.DoModal());
}

class CRightToLeftManager : public CExtResourceManager {
public:
    bool IsRightToLeft() override { return true; }
};

TEST(MsgBoxLayout, RightToLeftLanguageMirrorsTheBox)
{
    // Installed before the box is made, so the box finds the right-to-left answer from the start.
    g_ResourceManager.InstallResourceManager(new CRightToLeftManager);
    CScriptedMsgBox box(NULL, L"Text", L"Caption", MB_OK);
    DWORD dwExStyle = 0;
    box.script = [&](CScriptedMsgBox& b) {
        dwExStyle = (DWORD)::GetWindowLongW(b.m_hWnd, GWL_EXSTYLE);
        b.ClickButton(IDOK);
    };
    const INT_PTR nResult = box.DoModal();
    // Taken out as soon as the box has ended and before the checks, so that later tests don't get
    // mirrored boxes.
    g_ResourceManager.InstallResourceManager(NULL);
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE((dwExStyle & WS_EX_LAYOUTRTL) != 0);

    // A second box after the manager is gone: the mirroring must come from the language and not
    // stay behind.
    CScriptedMsgBox plain(NULL, L"Text", L"Caption", MB_OK);
    plain.script = [&](CScriptedMsgBox& b) {
        dwExStyle = (DWORD)::GetWindowLongW(b.m_hWnd, GWL_EXSTYLE);
        b.ClickButton(IDOK);
    };
    plain.DoModal();
    EXPECT_FALSE((dwExStyle & WS_EX_LAYOUTRTL) != 0);
}

// ---- hostile and long texts ----

TEST(MsgBoxTexts, HostileTextsShowAsGiven)
{
    const wchar_t kHostile[] = L"100% %s %n %d &Go";
    // The same text serves as message, caption and id, so each of the three ways through the box
    // has to leave it as it is.
    CScriptedMsgBox box(NULL, kHostile, kHostile, MB_OK, 0, kHostile);
    std::wstring strLabel, strCaption;
    box.script = [&](CScriptedMsgBox& b) {
        std::wstring text(256, L'\0');
        // The returned length doesn't count the terminator, so the resize cuts the buffer to just
        // the text.
        text.resize(::GetWindowTextW(b.m_wndMessageLabel.m_hWnd, &text[0], 256));
        strLabel = text;
        // The first read shrank the string to 17 characters; it needs its 256 back before the next
        // call may write that many.
        text.assign(256, L'\0');
        text.resize(::GetWindowTextW(b.m_hWnd, &text[0], 256));
        strCaption = text;
        // Without SS_NOPREFIX a static control would swallow the ampersand and underline the G.
        EXPECT_TRUE((b.m_wndMessageLabel.GetStyle() & SS_NOPREFIX) != 0);
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    EXPECT_EQ(kHostile, strLabel);
    EXPECT_EQ(kHostile, strCaption);
    EXPECT_EQ(std::wstring(L"msgbox-") + kHostile + L"-helpid-0-chksum-" + std::to_wstring(Crc32Of(kHostile)),
              std::wstring((LPCWSTR)box.GetRegistryEntryName()));
}

// Checks a shown box: inside the work area, every button visible inside the
// client area, no two buttons overlapping, every button reached by Tab.
void ExpectBoxFitsAndButtonsReachable(CScriptedMsgBox& b)
{
    // Call this from a script, while the box's windows exist. The work area is that of the box, so
    // a taskbar counts as space the box must not use.
    const CRect rcWork = WorkAreaOf(b.m_hWnd);
    CRect rcBox;
    b.GetWindowRect(&rcBox);
    EXPECT_TRUE(Contains(rcWork, rcBox)) << rcBox.left << "," << rcBox.top << "," << rcBox.right << ","
                                         << rcBox.bottom;
    CRect rcClient;
    b.GetClientRect(&rcClient);
    std::vector<CRect> rects;
    std::set<HWND> buttons;
    for (int nID : b.ButtonIDs()) {
        HWND hButton = b.Control(nID);
        // A missing button ends this helper at once, but the script that called it goes on.
        ASSERT_NE(nullptr, hButton) << nID;
        EXPECT_TRUE(::IsWindowVisible(hButton)) << nID;
        const CRect rc = ChildRect(hButton);
        EXPECT_FALSE(rc.IsRectEmpty()) << nID;
        EXPECT_TRUE(Contains(rcClient, rc)) << nID;
        rects.push_back(rc);
        buttons.insert(hButton);
    }
    int nOverlaps = 0;
    // Looks at each pair once, 124,750 pairs for 500 buttons, and counts the overlaps so that a
    // bad layout gives one failure and not thousands. Buttons whose edges merely touch don't
    // overlap.
    for (size_t i = 0; i < rects.size(); i++)
        for (size_t k = i + 1; k < rects.size(); k++) {
            CRect rcBoth;
            if (rcBoth.IntersectRect(rects[i], rects[k]))
                nOverlaps++;
        }
    EXPECT_EQ(0, nOverlaps);
    std::set<HWND> reached;
    // NULL as the control starts the search at the first Tab stop.
    HWND hFirst = ::GetNextDlgTabItem(b.m_hWnd, NULL, FALSE);
    HWND h = hFirst;
    // The walk normally ends on returning to the first stop. The limit stops a chain that never
    // does, and the 10 extra steps leave room for stops that aren't buttons, such as the edit and
    // the check box.
    for (size_t i = 0; h != NULL && i < buttons.size() + 10; i++) {
        reached.insert(h);
        h = ::GetNextDlgTabItem(b.m_hWnd, h, FALSE);
        if (h == hFirst)
            break;
    }
    for (HWND hButton : buttons)
        EXPECT_TRUE(reached.count(hButton) == 1) << ::GetDlgCtrlID(hButton);
}

TEST(MsgBoxTexts, HugeTextFitsTheWorkAreaInTheScrollingEdit)
{
    std::wstring strText;
    for (int i = 0; i < 5000; i++) {
        std::wstring strLine = L"Line " + std::to_wstring(i) + L" ";
        // Cuts or pads each line to 39 characters, which with the line break makes 40: 5000 * 40 =
        // 200,000, as asserted below.
        strLine.resize(39, L'x');
        strText += strLine + L"\n";
    }
    ASSERT_EQ(200000u, strText.size());
    CScriptedMsgBox box(NULL, strText.c_str(), L"Caption", MB_OKCANCEL | 0x1000000);
    box.script = [&](CScriptedMsgBox& b) {
        ExpectBoxFitsAndButtonsReachable(b);
        // The style doesn't ask for the edit; the box changes to it by itself because a label with
        // this text would not fit the screen.
        ASSERT_NE(nullptr, b.m_wndMessageEdit.GetSafeHwnd());
        EXPECT_EQ(nullptr, b.m_wndMessageLabel.GetSafeHwnd());
        EXPECT_TRUE((b.m_wndMessageEdit.GetStyle() & WS_VSCROLL) != 0);
        // Every line is in the edit.
        EXPECT_EQ(205000, ::GetWindowTextLengthW(b.m_wndMessageEdit.m_hWnd));
        EXPECT_TRUE(::IsWindowVisible(b.Control(ID_EXT_MBB_CHECK_BOX)));
        // If the layout still used the height of the whole text, the check box would be far
        // outside: 5000 lines of 15 pixels are 75,000.
        EXPECT_TRUE(Contains(CRect(0, 0, 10000, 10000), ChildRect(b.Control(ID_EXT_MBB_CHECK_BOX))));
        // The edit comes first in the Tab order, as in the edit form; the
        // default button keeps the focus.
        std::vector<HWND> stops;
        // Walks the child windows in their z-order, which is also the order in which Tab visits
        // them.
        for (HWND h = ::GetWindow(b.m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            if ((::GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) != 0)
                stops.push_back(h);
        EXPECT_EQ((std::vector<HWND>{b.m_wndMessageEdit.m_hWnd, b.Control(ID_EXT_MBB_CHECK_BOX), b.Control(IDOK),
                                     b.Control(IDCANCEL)}),
                  stops);
        EXPECT_EQ(b.Control(IDOK), ::GetFocus());
        EXPECT_EQ(b.Control(ID_EXT_MBB_CHECK_BOX), ::GetNextDlgTabItem(b.m_hWnd, b.m_wndMessageEdit.m_hWnd, FALSE));
        EXPECT_TRUE(b.KeyDown(VK_RETURN, b.Control(IDOK)));
    };
    EXPECT_EQ(IDOK, box.DoModal());
}

TEST(MsgBoxTexts, OneHugeWordFitsTheWorkArea)
{
    // One word without a space gives no place for an ordinary line break, and it is far wider than
    // a screen.
    const std::wstring strWord(3000, L'W');
    CScriptedMsgBox box(NULL, strWord.c_str(), L"Caption", MB_YESNOCANCEL);
    box.script = [&](CScriptedMsgBox& b) {
        ExpectBoxFitsAndButtonsReachable(b);
        // The label when the system wraps the word, else the edit.
        HWND hMessage = b.m_wndMessageEdit.GetSafeHwnd() != NULL ? b.m_wndMessageEdit.m_hWnd
                                                                 : b.m_wndMessageLabel.GetSafeHwnd();
        ASSERT_NE(nullptr, hMessage);
        CRect rcClient;
        b.GetClientRect(&rcClient);
        EXPECT_TRUE(Contains(rcClient, ChildRect(hMessage)));
        // There is no line break to be doubled, so the length is 3000 in the label and in the edit
        // alike.
        EXPECT_EQ(3000, ::GetWindowTextLengthW(hMessage));
        EXPECT_TRUE(b.KeyDown(VK_RETURN, b.Control(IDYES)));
    };
    EXPECT_EQ(IDYES, box.DoModal());
}

TEST(MsgBoxTexts, HugeCaptionIsCutToTheWorkArea)
{
    // The message is short, so the caption alone could make the box too wide.
    const std::wstring strCaption(5000, L'C');
    CScriptedMsgBox box(NULL, L"Text", strCaption.c_str(), MB_OK);
    box.script = [&](CScriptedMsgBox& b) {
        ExpectBoxFitsAndButtonsReachable(b);
        b.ClickButton(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
}

TEST(MsgBoxTexts, SixtyAndFiveHundredButtonsFitAndAreReachedByTab)
{
    for (int nButtons : {60, 500}) {
        CManyButtonsMsgBox box(nButtons, L"Which one?");
        bool bChecked = false;
        box.script = [&](CScriptedMsgBox& b) {
            ExpectBoxFitsAndButtonsReachable(b);
            bChecked = true;
            // The ids count up from 100, so this is a button in the middle: 130 of 60 buttons and
            // 350 of 500.
            b.ClickButton(100 + nButtons / 2);
        };
        EXPECT_EQ(100 + nButtons / 2, box.DoModal()) << nButtons;
        EXPECT_TRUE(bChecked);
    }
}

TEST(MsgBoxTexts, FittingLayoutsStayInOneRow)
{
    CManyButtonsMsgBox box(8, L"Eight buttons fit in one row.");
    box.script = [&](CScriptedMsgBox& b) {
        // The first button's top is the measure for the other seven: the row is broken only when
        // the buttons don't fit.
        const int nTop = ChildRect(b.Control(100)).top;
        for (int i = 1; i < 8; i++)
            EXPECT_EQ(nTop, ChildRect(b.Control(100 + i)).top) << i;
        b.ClickButton(100);
    };
    EXPECT_EQ(100, box.DoModal());
}

// ---- the static entry point and leaks ----

// Closes the next box the thread shows with the given command.
class CCloseNextBox {
public:
    // The hook covers the current thread alone and lasts as long as the object. The command is
    // static because the hook procedure gets no pointer to the object, so two objects at once
    // would share it.
    explicit CCloseNextBox(int nCommand)
    {
        s_nCommand = nCommand;
        m_hHook = ::SetWindowsHookExW(WH_CBT, Hook, NULL, ::GetCurrentThreadId());
    }
    ~CCloseNextBox() { ::UnhookWindowsHookEx(m_hHook); }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        // The first top-level window made is the box: the posted click
        // waits until its modal loop runs.
        if (nCode == HCBT_CREATEWND && s_nCommand != 0 &&
            (((CBT_CREATEWNDW*)lParam)->lpcs->style & WS_CHILD) == 0) {
            ::PostMessageW((HWND)wParam, WM_COMMAND, MAKEWPARAM(s_nCommand, BN_CLICKED), 0);
            // Cleared after the first match, so windows made later get no click.
            s_nCommand = 0;
        }
        // The result must go back to the system: a nonzero value for HCBT_CREATEWND would stop the
        // window from being made. The first argument is ignored, hence NULL.
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static int s_nCommand;
    HHOOK m_hHook;
};
int CCloseNextBox::s_nCommand = 0;

TEST(MsgBoxShow, ShowMessageBoxRunsTheBoxWithItsImageAndCountdown)
{
    // The image is a local of the test and outlives the box, because ShowMessageBox returns only
    // when the box has ended.
    CExtBitmap image;
    // A shared system icon, which needs no DestroyIcon.
    HICON hIcon = ::LoadIconW(NULL, IDI_INFORMATION);
    image.AssignFromIcon(hIcon);
    // ShowMessageBox makes its own box, so there is no object to give a script to; the hook
    // supplies the click. It must be in place before the call.
    CCloseNextBox closer(IDRETRY);
    EXPECT_EQ(IDRETRY, CExtMsgBox::ShowMessageBox(NULL, L"Shown", L"Caption", MB_RETRYCANCEL, 0, NULL, 0, 30, false,
                                                  &image));
}

} // namespace
