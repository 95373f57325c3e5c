// Test runs alone: its edits paint on the screen and its context menu test ends a system menu by a timer.
// The toolkit edit through its messages: the context menu of edit commands
// needs a command profile and takes its texts from the profile, the
// resources or the built-in texts; the commands' enabled states; the
// colours given through WM_CTLCOLOR; the cue text; the skinned border that
// encloses an attached up-down control; edits come and go without leaking.
#include <gtest/gtest.h>

#include "AfxCmdUI.h"
#include "ExtCmdManager.h"
#include "ExtEdit.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerRecords.h"
#include "ExtSpinWnd.h"
#include "RecordingPopupMenu.h"
#include "WindowTestSupport.h"

#include <string>
#include <vector>

using namespace controlstest;

namespace {

// Tests that want the toolkit's context menu add a profile of this name; TearDown removes it, so
// the next test starts without one.
const wchar_t kProfile[] = L"edit-test-profile";

// Takes the place of a menu item in an update query and keeps what the edit's handler passes to
// Enable.
class CEditCmdUI : public CCmdUI {
public:
    // -1 means that Enable was not called, 0 disabled and 1 enabled.
    int m_nEnabled = -1;
    void Enable(BOOL bOn = TRUE) override { m_nEnabled = bOn ? 1 : 0; }
};

// SetUp makes only the parent. Each test calls CreateEdit itself, because the tests differ in
// whether the edit has a border.
class Edit : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent",
                                      WS_POPUP | WS_CLIPCHILDREN, CRect(20, 20, 420, 220), NULL, 0));
        // The pointer away from the edits: one left over them by the test
        // before on this desktop would paint them hot.
        MoveTo(CPoint(5, 5));
        // Shown because several tests read pixels from the screen, but not activated, so the edit
        // does not get the focus, which would hide its cue text.
        m_parent.ShowWindow(SW_SHOWNOACTIVATE);
        // The record is shared by the tests, so what an earlier one left must go before counts are
        // compared.
        menutest::Recorded().Clear();
    }
    void TearDown() override
    {
        g_CmdManager->RemoveProfile(kProfile, true);
        // A test that stopped before CreateEdit leaves no window to destroy.
        if (m_edit.GetSafeHwnd() != NULL)
            m_edit.DestroyWindow();
        m_parent.DestroyWindow();
        PumpPending();
    }
    // The border of a dialog's edit: a client edge (an edit paints a
    // WS_BORDER inside its client area itself).
    void CreateEdit(bool bBorder = true, const CRect& rc = CRect(10, 10, 150, 34))
    {
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, rc, &m_parent, 100));
        // SWP_FRAMECHANGED makes the system compute the client area anew; a changed style bit
        // alone would leave the old, borderless layout in place.
        if (bBorder)
            m_edit.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        PumpPending();
    }
    // Sends the query along the command route and returns the recorded state: 1 enabled, 0
    // disabled, -1 if the edit took the command without calling Enable. A command that the edit
    // does not take fails the test here.
    int UpdateState(UINT nId)
    {
        CEditCmdUI ui;
        ui.m_nID = nId;
        EXPECT_TRUE(m_edit.OnCmdMsg(nId, (int)CN_UPDATE_COMMAND_UI, &ui, NULL));
        return ui.m_nEnabled;
    }

    CWnd m_parent;
    CExtEdit m_edit;
};

// Fires once: it stops its own timer and closes the menu that is open at that moment.
VOID CALLBACK EndSystemMenu(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(NULL, idEvent);
    ::EndMenu();
}

TEST_F(Edit, WithoutACommandProfileTheSystemMenuRuns)
{
    CreateEdit();
    menutest::ScopedMenuSupplier supplier(m_parent.GetSafeHwnd());
    // The system menu runs its own message loop inside the SendMessage below, which returns only
    // when the menu closes. The timer therefore has to be set first; the menu's loop dispatches it
    // after about 200 ms.
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 200, &EndSystemMenu);
    // The position -1, -1 is what the system sends when the menu is asked for by the keyboard.
    m_edit.SendMessage(WM_CONTEXTMENU, (WPARAM)m_edit.GetSafeHwnd(), MAKELPARAM(-1, -1));
    ::KillTimer(NULL, nTimer);
    // No request and no tracked menu together show that the toolkit's menu was not even asked for.
    EXPECT_EQ(0, menutest::Recorded().nRequests);
    EXPECT_TRUE(menutest::Recorded().tracks.empty());
}

TEST_F(Edit, TheContextMenuHasTheEditCommandsInOrderWithTheirTexts)
{
    CreateEdit();
    ASSERT_TRUE(g_CmdManager->AddProfile(kProfile, m_parent.GetSafeHwnd()));
    // A command item with its own text keeps it.
    CExtCmdItem* pCopy = g_CmdManager->AllocateCommand(kProfile, 0xE122);
    ASSERT_NE(nullptr, pCopy);
    // Set before the menu is built. The other commands get no text from this test, so theirs have
    // to come from elsewhere.
    pCopy->m_sMenuText = L"Copy &it";
    menutest::ScopedMenuSupplier supplier(m_parent.GetSafeHwnd());
    m_edit.SendMessage(WM_CONTEXTMENU, (WPARAM)m_edit.GetSafeHwnd(), MAKELPARAM(-1, -1));

    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    const menutest::RecordedTrack& track = menutest::Recorded().tracks[0];
    EXPECT_EQ(0x880u, track.nFlags);
    // The chosen command must come back to the edit, not to the parent whose window the profile
    // was added with.
    EXPECT_EQ(m_edit.GetSafeHwnd(), track.hWndCmdRecv);
    CRect rcClient;
    m_edit.GetClientRect(&rcClient);
    // Moves both corners to screen coordinates. A request without a pointer position opens the
    // menu at the middle of the client area.
    m_edit.ClientToScreen(&rcClient);
    EXPECT_EQ(rcClient.CenterPoint().x, track.pt.x);
    EXPECT_EQ(rcClient.CenterPoint().y, track.pt.y);
    // Six commands and two separators; a separator is recorded with id 0 and an empty text.
    const std::vector<std::pair<UINT, std::wstring>> expected = {
        {0xE12B, L"&Undo"}, {0, L""}, {0xE123, L"Cu&t"}, {0xE122, L"Copy &it"}, {0xE125, L"&Paste here"},
        {0xE120, L"Cl&ear"}, {0, L""}, {0xE12A, L"Select &All"}};
    // Must stop the test on a mismatch, since the loop indexes both lists with the same counter.
    ASSERT_EQ(expected.size(), track.items.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, track.items[i].nCmdId) << i;
        EXPECT_EQ(expected[i].second, std::wstring((LPCWSTR)track.items[i].sText)) << i;
    }
    // The commands are in the profile with their texts and state bit 0x10.
    CExtCmdItem* pPaste = g_CmdManager->GetCommand(kProfile, 0xE125);
    ASSERT_NE(nullptr, pPaste);
    EXPECT_EQ(CString(L"&Paste here"), pPaste->m_sMenuText);
    EXPECT_NE(0u, pPaste->m_dwStateFlags & 0x10);
    // The menu must be gone once the message has been handled.
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST_F(Edit, TheContextMenuOpensAtAPointInsideTheClientArea)
{
    CreateEdit();
    ASSERT_TRUE(g_CmdManager->AddProfile(kProfile, m_parent.GetSafeHwnd()));
    menutest::ScopedMenuSupplier supplier(m_parent.GetSafeHwnd());
    // The client point 5, 6 lies off the middle, so a menu that ignored the given position would
    // be noticed.
    const CPoint pt = ScreenPoint(m_edit.GetSafeHwnd(), 5, 6);
    m_edit.SendMessage(WM_CONTEXTMENU, (WPARAM)m_edit.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    EXPECT_EQ(pt.x, menutest::Recorded().tracks[0].pt.x);
    EXPECT_EQ(pt.y, menutest::Recorded().tracks[0].pt.y);
}

TEST_F(Edit, WithTheOptionOffTheToolkitMenuIsNotUsed)
{
    CreateEdit();
    ASSERT_TRUE(g_CmdManager->AddProfile(kProfile, m_parent.GetSafeHwnd()));
    // A profile is present, so the cleared option is the only reason left for not using the
    // toolkit's menu.
    m_edit.m_nEditOptions &= ~CExtEditBase::optionContextMenu;
    menutest::ScopedMenuSupplier supplier(m_parent.GetSafeHwnd());
    // The system menu may run instead and would hold up the SendMessage, so the timer ends it.
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 200, &EndSystemMenu);
    m_edit.SendMessage(WM_CONTEXTMENU, (WPARAM)m_edit.GetSafeHwnd(), MAKELPARAM(-1, -1));
    ::KillTimer(NULL, nTimer);
    EXPECT_TRUE(menutest::Recorded().tracks.empty());
    // The edit commands are not the edit's either.
    CEditCmdUI ui;
    EXPECT_FALSE(m_edit.OnCmdMsg(0xE122, (int)CN_UPDATE_COMMAND_UI, &ui, NULL));
}

// One row of the table below: the state the edit is put in and the answers expected from
// UpdateState, 1 for enabled and 0 for disabled.
struct CommandCase {
    const char* name;
    const wchar_t* text;
    // Equal values mean a caret without a selection.
    int nSelStart, nSelEnd;
    bool bReadOnly;
    int clear, copy, cut, selectAll;
};

// Adds the table's rows to the fixture, so each row runs as a test with its own parent and edit.
class EditCommands : public Edit, public testing::WithParamInterface<CommandCase> {};

TEST_P(EditCommands, EnabledStatesFollowTheSelectionAndReadOnly)
{
    const CommandCase& c = GetParam();
    CreateEdit();
    // The text goes in before the selection, because setting the text resets the selection.
    m_edit.SetWindowText(c.text);
    m_edit.SetReadOnly(c.bReadOnly);
    m_edit.SetSel(c.nSelStart, c.nSelEnd);
    EXPECT_EQ(c.clear, UpdateState(0xE120)) << c.name;
    EXPECT_EQ(c.copy, UpdateState(0xE122)) << c.name;
    EXPECT_EQ(c.cut, UpdateState(0xE123)) << c.name;
    EXPECT_EQ(c.selectAll, UpdateState(0xE12A)) << c.name;
    // Paste is checked only here: for a writable edit the answer also depends on what the
    // clipboard holds at the moment, while read-only rules it out in any case.
    if (c.bReadOnly) {
        EXPECT_EQ(0, UpdateState(0xE125)) << c.name;
    }
}

// In "partSelected", 1 to 3 selects "el", so clear, copy and cut are on, and so is select all, as
// more could be selected. With 0 to 5 the whole of "hello" is selected and select all goes off.
// Read-only takes away clear and cut but keeps copy. The last argument turns the row's name into
// the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    States, EditCommands,
    testing::Values(CommandCase{"empty", L"", 0, 0, false, 0, 0, 0, 0},
                    CommandCase{"noSelection", L"hello", 2, 2, false, 0, 0, 0, 1},
                    CommandCase{"partSelected", L"hello", 1, 3, false, 1, 1, 1, 1},
                    CommandCase{"allSelected", L"hello", 0, 5, false, 1, 1, 1, 0},
                    CommandCase{"readOnlySelected", L"hello", 1, 3, true, 0, 1, 0, 1},
                    CommandCase{"readOnlyAllSelected", L"hello", 0, 5, true, 0, 1, 0, 0}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(Edit, UndoIsEnabledAfterAChangeUnlessReadOnly)
{
    CreateEdit();
    EXPECT_EQ(0, UpdateState(0xE12B));
    // TRUE records the replacement for undo; with FALSE there would be nothing to take back and
    // the state would stay 0.
    m_edit.ReplaceSel(L"typed", TRUE);
    EXPECT_EQ(1, UpdateState(0xE12B));
    // The change can still be undone, so read-only alone turns the command off.
    m_edit.SetReadOnly(TRUE);
    EXPECT_EQ(0, UpdateState(0xE12B));
}

TEST_F(Edit, CommandsActOnTheEdit)
{
    CreateEdit();
    m_edit.SetWindowText(L"hello world");
    // Starts with nothing selected, so the range read below can only come from the select-all
    // command.
    m_edit.SetSel(0, 0);
    EXPECT_TRUE(m_edit.OnCmdMsg(0xE12A, (int)CN_COMMAND, NULL, NULL));
    int nStart = -1, nEnd = -1;
    m_edit.GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    // "hello world" has 11 characters, and the end position is exclusive.
    EXPECT_EQ(11, nEnd);
    m_edit.SetSel(5, 11);
    // Deletes the selected characters 5 to 10, " world", and must do so in a way that the undo
    // below can reverse.
    EXPECT_TRUE(m_edit.OnCmdMsg(0xE120, (int)CN_COMMAND, NULL, NULL));
    CString strText;
    m_edit.GetWindowText(strText);
    EXPECT_EQ(CString(L"hello"), strText);
    EXPECT_TRUE(m_edit.OnCmdMsg(0xE12B, (int)CN_COMMAND, NULL, NULL));
    m_edit.GetWindowText(strText);
    EXPECT_EQ(CString(L"hello world"), strText);
    // Other commands are not the edit's.
    EXPECT_FALSE(m_edit.OnCmdMsg(1234, (int)CN_COMMAND, NULL, NULL));
}

// The messages go to the parent, as they do when an edit is about to paint, and the answer has two
// parts: the colours set in the device context and the returned brush. Both are looked at after
// each send.
TEST_F(Edit, ColoursComeFromThePaintManagerOrTheEdit)
{
    CreateEdit();
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    HDC hDC = ::GetDC(m_edit.GetSafeHwnd());
    HBRUSH hBrush = (HBRUSH)m_parent.SendMessage(WM_CTLCOLOREDIT, (WPARAM)hDC, (LPARAM)m_edit.GetSafeHwnd());
    EXPECT_NE(nullptr, hBrush);
    EXPECT_EQ(pPM->GetColor(COLOR_WINDOWTEXT, &m_edit), ::GetTextColor(hDC));
    EXPECT_EQ(pPM->GetColor(COLOR_WINDOW, &m_edit), ::GetBkColor(hDC));
    // The same colour keeps its brush.
    EXPECT_EQ(hBrush,
              (HBRUSH)m_parent.SendMessage(WM_CTLCOLOREDIT, (WPARAM)hDC, (LPARAM)m_edit.GetSafeHwnd()));

    // A read-only or disabled edit asks for its colours with WM_CTLCOLORSTATIC instead of
    // WM_CTLCOLOREDIT, hence the other message from here on.
    m_edit.SetReadOnly(TRUE);
    m_parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)m_edit.GetSafeHwnd());
    EXPECT_EQ(pPM->GetColor(1000, &m_edit), ::GetBkColor(hDC));

    m_edit.EnableWindow(FALSE);
    m_parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)m_edit.GetSafeHwnd());
    EXPECT_EQ(pPM->GetColor(1017, &m_edit), ::GetTextColor(hDC));

    // The edit is still read-only and disabled at this point, so colours set on the edit itself
    // must win over those of both states.
    m_edit.SetBkColor(RGB(10, 20, 30));
    m_edit.SetTextColor(RGB(200, 100, 50));
    HBRUSH hOwn = (HBRUSH)m_parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)m_edit.GetSafeHwnd());
    EXPECT_EQ(RGB(10, 20, 30), ::GetBkColor(hDC));
    EXPECT_EQ(RGB(200, 100, 50), ::GetTextColor(hDC));
    // The brush fills what the text does not cover, so its colour has to match the background
    // colour in the device context.
    LOGBRUSH lb = {};
    ::GetObject(hOwn, sizeof lb, &lb);
    EXPECT_EQ(RGB(10, 20, 30), lb.lbColor);
    ::ReleaseDC(m_edit.GetSafeHwnd(), hDC);
}

// How many client pixels differ between two edits painted on the screen.
int DifferentClientPixels(HWND hWndA, HWND hWndB)
{
    // Both windows must be visible and not covered. The loop takes its size from the first one, so
    // the second has to be at least as large.
    WindowPixels a(hWndA), b(hWndB);
    CRect rc;
    ::GetClientRect(hWndA, &rc);
    int n = 0;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

TEST_F(Edit, TheCueTextShowsOnlyWhileTheEditIsEmpty)
{
    CreateEdit();
    // A reference edit of the same size, 140 by 24, and with the same client edge but no cue text,
    // so differing client pixels can be put down to the cue.
    CExtEdit plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 50, 150, 74), &m_parent, 101));
    plain.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_edit.SetCueText(L"Search here");
    UpdateNow(m_parent.GetSafeHwnd());
    EXPECT_GT(DifferentClientPixels(m_edit.GetSafeHwnd(), plain.GetSafeHwnd()), 10);
    // The cue text is drawn in colour 17.
    bool bGray = false;
    WindowPixels pixels(m_edit.GetSafeHwnd());
    // One pixel of exactly this colour is enough; the loops below stop at the first one found.
    const COLORREF clrGray = g_PaintManagerHolder.GetPaintManager()->GetColor(COLOR_GRAYTEXT, &m_edit);
    CRect rc;
    m_edit.GetClientRect(&rc);
    for (int y = 0; y < rc.Height() && !bGray; ++y)
        for (int x = 0; x < rc.Width() && !bGray; ++x)
            bGray = pixels.Pixel(x, y) == clrGray;
    EXPECT_TRUE(bGray);

    // Both edits get the same text, so a cue still drawn behind it would be the only difference.
    m_edit.SetWindowText(L"x");
    plain.SetWindowText(L"x");
    UpdateNow(m_parent.GetSafeHwnd());
    EXPECT_EQ(0, DifferentClientPixels(m_edit.GetSafeHwnd(), plain.GetSafeHwnd()));
    // The reference edit is a local object, so its window is destroyed before the object goes out
    // of scope.
    plain.DestroyWindow();
}

// The outer ring of the skinned frame, drawn by the paint manager over the
// given rectangle into a canvas.
std::unique_ptr<mfctest::Canvas> ExpectedFrame(CExtEdit& edit, const CRect& rcBorder)
{
    // The fill colour shows through wherever the painter leaves a pixel alone, so a gap in the
    // frame is not mistaken for a drawn pixel.
    std::unique_ptr<mfctest::Canvas> canvas(new mfctest::Canvas(rcBorder.Width(), rcBorder.Height(), RGB(1, 2, 3)));
    CDC* pDC = CDC::FromHandle(canvas->Handle());
    // The frame is drawn from 0, 0 whatever the position of rcBorder; only its width and height
    // count. Callers must shift screen positions to match.
    CExtPaintManager::ControlFramePaintData data(&edit, CRect(0, 0, rcBorder.Width(), rcBorder.Height()), true,
                                                 false, true, false, false);
    g_PaintManagerHolder.GetPaintManager()->PaintControlFrame(*pDC, data);
    return canvas;
}

TEST_F(Edit, TheBorderIsThePaintManagersControlFrame)
{
    CreateEdit();
    UpdateNow(m_parent.GetSafeHwnd());
    CRect rcWnd;
    m_edit.GetWindowRect(&rcWnd);
    // The picture is indexed over the whole window, border included, unlike the client pixels read
    // in the cue text test.
    WindowPixels screen(m_edit.GetSafeHwnd(), true);
    auto expected = ExpectedFrame(m_edit, CRect(0, 0, rcWnd.Width(), rcWnd.Height()));
    // The outermost ring.
    int nDifferent = 0;
    for (int x = 0; x < rcWnd.Width(); ++x) {
        // Corner pixels are visited by both loops and may be counted twice, which does not matter
        // as only a total of 0 passes.
        nDifferent += screen.Pixel(x, 0) != expected->Pixel(x, 0);
        nDifferent += screen.Pixel(x, rcWnd.Height() - 1) != expected->Pixel(x, rcWnd.Height() - 1);
    }
    for (int y = 0; y < rcWnd.Height(); ++y) {
        nDifferent += screen.Pixel(0, y) != expected->Pixel(0, y);
        nDifferent += screen.Pixel(rcWnd.Width() - 1, y) != expected->Pixel(rcWnd.Width() - 1, y);
    }
    EXPECT_EQ(0, nDifferent);
}

TEST_F(Edit, AnEditWithoutABorderGetsNoSkinnedBorder)
{
    CreateEdit(false);
    CRect rcWnd, rcClient;
    m_edit.GetWindowRect(&rcWnd);
    m_edit.GetClientRect(&rcClient);
    // Equal sizes show that the edit has no non-client area in which a frame could be drawn.
    EXPECT_EQ(rcWnd.Size(), rcClient.Size());
    // UDS_AUTOBUDDY makes the up-down control attach itself to the window before it in the
    // z-order, which is the edit.
    HWND hSpin = ::CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 0, 0,
                                   16, 24, m_parent.GetSafeHwnd(), (HMENU)102, NULL, NULL);
    ASSERT_NE(nullptr, hSpin);
    // No frame is painted over the up-down control: its pixels stay the
    // system's, whatever they are, so painting the edit's frame changes
    // nothing there.
    UpdateNow(m_parent.GetSafeHwnd());
    WindowPixels before(hSpin, true);
    // A wParam of 1 asks for the whole frame to be painted, not just a damaged region.
    m_edit.SendMessage(WM_NCPAINT, 1, 0);
    WindowPixels after(hSpin, true);
    CRect rcSpin;
    ::GetWindowRect(hSpin, &rcSpin);
    int nDifferent = 0;
    for (int y = 0; y < rcSpin.Height(); ++y)
        for (int x = 0; x < rcSpin.Width(); ++x)
            nDifferent += before.Pixel(x, y) != after.Pixel(x, y);
    EXPECT_EQ(0, nDifferent);
    ::DestroyWindow(hSpin);
}

TEST_F(Edit, AnAttachedUpDownIsInsideTheBorder)
{
    CreateEdit();
    CExtSpinWnd spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
                            CRect(0, 0, 18, 24), &m_parent, 102));
    const HWND hSpin = spin.GetSafeHwnd();
    // The up-down control has to come directly after the edit in the z-order; otherwise the
    // measurements below would be about two unrelated windows.
    ASSERT_EQ(hSpin, ::GetWindow(m_edit.GetSafeHwnd(), GW_HWNDNEXT));
    // The control was attached after the edit had been created, so the edit is redrawn to bring
    // its frame up to date.
    m_edit.RedrawEditWindow();
    UpdateNow(m_parent.GetSafeHwnd());
    CRect rcEdit, rcSpin, rcSpinClient;
    m_edit.GetWindowRect(&rcEdit);
    ::GetWindowRect(hSpin, &rcSpin);
    ::GetClientRect(hSpin, &rcSpinClient);
    // The frame runs around the edit widened by the up-down's client width.
    CRect rcBorder = rcEdit;
    // UDS_ALIGNRIGHT narrows the edit to make room, so its own rectangle no longer covers the
    // control and has to be widened again.
    rcBorder.right += rcSpinClient.Width();
    auto expected = ExpectedFrame(m_edit, rcBorder);
    // Screen pixels along the frame's top and bottom rows over the whole
    // width, and down its right side, which lies in the up-down control.
    CRect rcPicture = rcBorder;
    // The union holds the frame and the entire control, so a single copy of the screen serves for
    // all the comparisons.
    rcPicture.UnionRect(&rcPicture, &rcSpin);
    mfctest::Canvas screen(rcPicture.Width(), rcPicture.Height());
    // The frame crosses two windows, so it is read from the screen and not from either window.
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(screen.Handle(), 0, 0, rcPicture.Width(), rcPicture.Height(), hScreen, rcPicture.left, rcPicture.top,
             SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    // Offset of the frame's corner within the copied picture. It is 0 in a direction where the
    // frame itself starts the union and positive where the up-down control reaches further out.
    const int dx = rcBorder.left - rcPicture.left, dy = rcBorder.top - rcPicture.top;
    int nDifferent = 0;
    for (int x = 0; x < rcBorder.Width(); ++x) {
        nDifferent += screen.Pixel(dx + x, dy) != expected->Pixel(x, 0);
        nDifferent += screen.Pixel(dx + x, dy + rcBorder.Height() - 1) != expected->Pixel(x, rcBorder.Height() - 1);
    }
    for (int y = 0; y < rcBorder.Height(); ++y)
        nDifferent += screen.Pixel(dx + rcBorder.Width() - 1, dy + y) != expected->Pixel(rcBorder.Width() - 1, y);
    EXPECT_EQ(0, nDifferent);
    spin.DestroyWindow();
}

TEST_F(Edit, ATooltipWithACarriageReturnWrapsAt250Pixels)
{
    CreateEdit();
    // An empty text must not even create the tooltip window.
    m_edit.ShowTooltipText(L"", true);
    EXPECT_EQ(nullptr, m_edit.m_wndToolTip.GetSafeHwnd());
    m_edit.ShowTooltipText(L"First\r\nsecond", true);
    ASSERT_NE(nullptr, m_edit.m_wndToolTip.GetSafeHwnd());
    EXPECT_EQ(1, m_edit.m_wndToolTip.GetToolCount());
    EXPECT_EQ(250, (int)m_edit.m_wndToolTip.SendMessage(TTM_GETMAXTIPWIDTH));
    // The count of 1 afterwards shows that the new text replaces the earlier tool instead of
    // adding a second one.
    m_edit.ShowTooltipText(L"One line", false);
    EXPECT_EQ(1, m_edit.m_wndToolTip.GetToolCount());
    // -1 is the control's answer when no maximum width is set, so the 250 of the earlier text must
    // have been taken back.
    EXPECT_EQ(-1, (int)m_edit.m_wndToolTip.SendMessage(TTM_GETMAXTIPWIDTH));
}

TEST_F(Edit, TwoHundredEditsComeAndGoWithoutLeaking)
{
    // With a profile and a supplier the context menu takes the toolkit's path; the system menu
    // would wait for input in every round.
    ASSERT_TRUE(g_CmdManager->AddProfile(kProfile, m_parent.GetSafeHwnd()));
    menutest::ScopedMenuSupplier supplier(m_parent.GetSafeHwnd());
    // One full life of an edit, touching what can hold a resource: the attached control, the
    // background brush, the tooltip, the menu, painting and printing. The lambda returns nothing
    // because ASSERT_TRUE leaves it with a plain return.
    auto round = [this]() {
        CExtEdit* pEdit = new CExtEdit;
        ASSERT_TRUE(pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 150, 34),
                                  &m_parent, 103));
        pEdit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        HWND hSpin = ::CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT,
                                       0, 0, 16, 24, m_parent.GetSafeHwnd(), (HMENU)104, NULL, NULL);
        pEdit->SetCueText(L"Cue");
        pEdit->SetBkColor(RGB(250, 250, 240));
        pEdit->ShowTooltipText(L"Tip\r\ntext", true);
        pEdit->SendMessage(WM_CONTEXTMENU, (WPARAM)pEdit->GetSafeHwnd(), MAKELPARAM(-1, -1));
        pEdit->UpdateWindow();
        HDC hDC = ::GetDC(pEdit->GetSafeHwnd());
        m_parent.SendMessage(WM_CTLCOLOREDIT, (WPARAM)hDC, (LPARAM)pEdit->GetSafeHwnd());
        ::ReleaseDC(pEdit->GetSafeHwnd(), hDC);
        // The printed picture is not examined; it is released at the end of the round, before
        // anything is counted.
        auto printed = PrintWindowCanvas(pEdit->GetSafeHwnd());
        ::DestroyWindow(hSpin);
        // The window is destroyed while its object still exists, and only then is the object
        // deleted.
        pEdit->DestroyWindow();
        delete pEdit;
        // Messages still queued are handled within the round, so they cannot distort the counts
        // taken after it.
        PumpPending();
    };
    ExpectRoundsLeaveNothingBehind(round);
}

} // namespace
