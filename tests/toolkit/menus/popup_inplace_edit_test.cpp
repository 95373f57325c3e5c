// Test runs alone: types through real keys, checks the focus and puts its own text on the clipboard.
// Menu items with a text field: the edit rectangle, the edit window made
// with the menu, activation, verified typing, commit, Esc, Alt, deletion,
// select-all, clipboard keys and a paste of foreign clipboard data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxWndClass.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuInplaceEdit.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

using EditWnd = CExtPopupMenuWnd::CInPlaceEditWnd;

// The receiver of the menus; it can make the edit itself when asked.
class EditReceiver : public CWnd {
public:
    // When false, the request is counted but left unanswered, and the menu then makes the edit
    // window itself.
    bool m_bMakeEdit = false;
    // The receiver never deletes this object. The test that sets m_bMakeEdit deletes it after the
    // menu has closed; SetUp only clears the pointer.
    CEdit* m_pOwnEdit = NULL;
    int m_nCreateRequests = 0;

protected:
    // The result is 0 whether or not an edit was made; the answer travels back through m_ppWndEdit
    // in the request data.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtPopupMenuWnd::g_nMsgCreateInplaceEdit) {
            ++m_nCreateRequests;
            auto* pData = reinterpret_cast<CExtPopupMenuWnd::CreateInplaceEditData*>(wParam);
            if (m_bMakeEdit && pData != NULL) {
                m_pOwnEdit = new CEdit;
                // Created without WS_VISIBLE, since the edit must stay hidden until its item is
                // activated. The id 4242 tells it apart from the menu's own edit, which carries
                // the item's command id, here 102.
                m_pOwnEdit->Create(WS_CHILD, pData->m_rc, pData->m_pPopup, 4242);
                *pData->m_ppWndEdit = m_pOwnEdit;
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// What the callbacks saw.
struct CallbackLog {
    std::vector<std::wstring> verified; // "old|new"
    std::vector<std::wstring> put;
    // Refuses every text, the empty one included.
    bool bRefuse = false;
    bool bRefuseDigits = false;
};
// Global because the callbacks are plain functions and ignore their LPVOID argument. SetUp
// replaces it before each test, so no refusal flag carries over.
CallbackLog g_log;

// Logs before it decides, so refused attempts are recorded too. With "b" of "abc" selected, typing
// 5 logs "abc|a5c", and bRefuseDigits then refuses it.
bool VerifyText(EditWnd&, LPVOID, const CString& sOld, const CString& sNew)
{
    g_log.verified.push_back(std::wstring((LPCWSTR)sOld) + L"|" + (LPCWSTR)sNew);
    if (g_log.bRefuse)
        return false;
    // Looks at the whole proposed text, not just at the characters added, so a digit that was
    // already there also causes a refusal.
    if (g_log.bRefuseDigits)
        for (int i = 0; i < sNew.GetLength(); ++i)
            if (sNew[i] >= L'0' && sNew[i] <= L'9')
                return false;
    return true;
}

void PutText(EditWnd&, LPVOID, const CString& sNew) { g_log.put.push_back((LPCWSTR)sNew); }

CString EditText(CWnd* pEdit)
{
    CString s;
    pEdit->GetWindowText(s);
    return s;
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, and the
// calling test goes on.
void PutClipboardText(HWND hWndOwner, LPCWSTR sText)
{
    ASSERT_TRUE(::OpenClipboard(hWndOwner));
    ::EmptyClipboard();
    // The terminator is counted in: "42" takes (2 + 1) * 2 = 6 bytes.
    const size_t nBytes = (wcslen(sText) + 1) * sizeof(WCHAR);
    // The clipboard requires movable memory. Once SetClipboardData has succeeded the system owns
    // the block, so it is not freed here.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    memcpy(::GlobalLock(h), sText, nBytes);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_UNICODETEXT, h);
    ::CloseClipboard();
}

// One receiver window serves the whole suite, while the log, the receiver's counters and the bound
// string start afresh for each test. Menus are closed in TearDown, before the members their items
// point to are destroyed.
class InplaceEditItems : public ::testing::Test {
protected:
    static EditReceiver* s_pReceiver;

    static void SetUpTestSuite()
    {
        s_pReceiver = new EditReceiver;
        // A shown, active window of the program, as a frame is: the edit's
        // focus then moves within the active program.
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0), L"edit receiver", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, NULL,
                              NULL);
    }
    static void TearDownTestSuite()
    {
        // The menus go first, and their pending messages are pumped, while the window they report
        // to still exists.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        s_pReceiver->DestroyWindow();
        // A plain CWnd does not delete itself when its window is destroyed, so the object needs
        // its own delete.
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        g_log = CallbackLog();
        ::SetForegroundWindow(s_pReceiver->m_hWnd);
        ::SetActiveWindow(s_pReceiver->m_hWnd);
        // Lets the activation messages run now, so that they cannot move the focus in the middle
        // of a test.
        PumpPending();
        s_pReceiver->m_bMakeEdit = false;
        s_pReceiver->m_pOwnEdit = NULL;
        s_pReceiver->m_nCreateRequests = 0;
        // The tests rely on these three characters: the full selection is 0 to 3, and 1 to 2
        // selects "b".
        m_sBound = L"abc";
    }
    void TearDown() override
    {
        // Also closes a menu left open by a test that stopped at a failed ASSERT. Its item still
        // holds the address of m_sBound, which dies with the fixture.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
    }

    // Open, an edit item bound to m_sBound, Close.
    CExtPopupMenuWnd* BuildMenu(bool bVerify = true, bool bPut = false)
    {
        // Lives on the heap. Track deletes it if tracking fails; after a successful start the
        // tests close the menu and do not delete it.
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
        pMenu->InsertItemEx(101, -1, L"&Open");
        pMenu->InsertItemEx(102, -1, L"&Find");
        // Index 1 is the Find item. The reference is used only until the next insertion, which may
        // move the items.
        CExtPopupMenuWnd::MENUITEMDATA& item = pMenu->GetItemData(1);
        item.m_pInplaceEditStr = &m_sBound;
        item.m_nInplaceEditWidth = 80;
        item.m_pCbVerifyTextInput = bVerify ? &VerifyText : NULL;
        item.m_pCbPutTextInputResult = bPut ? &PutText : NULL;
        // Measured after the bound string and the edit width are set, because both enter into the
        // item's width.
        item.MeasureItem();
        pMenu->InsertItemEx(103, -1, L"&Close");
        return pMenu;
    }
    // Returns NULL if the menu could not be opened. The menu has then been deleted, so the caller
    // must not use its own pointer any more.
    CExtPopupMenuWnd* Track(CExtPopupMenuWnd* pMenu)
    {
        if (!pMenu->TrackPopupMenu(0, 200, 150)) {
            delete pMenu;
            return NULL;
        }
        // The order of the two conditions matters: once tracking has ended, pMenu is not touched,
        // as the menu may be gone.
        PumpUntil([&] { return !CExtPopupMenuWnd::IsTrackingActive() || pMenu->IsAnimationFinished(); });
        PumpFor(10);
        return pMenu;
    }
    // Hands the key straight to the menu, past the system's input queue and the keyboard hook.
    // Tests that need the real path use KeyPress, KeyEvent or SendInput.
    static bool Key(CExtPopupMenuWnd* pMenu, UINT nChar)
    {
        bool bNoEat = false;
        const bool bHandled = pMenu->TranslateKeyboardEvent(nChar, 1, ::MapVirtualKeyW(nChar, 0), bNoEat);
        PumpPending();
        return bHandled;
    }
    // Tracks the menu and puts the focus into the edit item's field.
    CWnd* OpenAndEdit(CExtPopupMenuWnd* pMenu)
    {
        if (Track(pMenu) == NULL)
            return NULL;
        // The item must be current before Enter, since Enter acts on the current item. On an edit
        // item it opens the field instead of running a command.
        pMenu->SelectItem(1, false, true);
        Key(pMenu, VK_RETURN);
        // May be NULL if no edit was made, so each caller asserts on the result before using it.
        CWnd* pEdit = pMenu->GetItemData(1).m_pWndInplaceEdit;
        return pEdit;
    }

    QuietMenuOpening m_quiet;
    // The item stores the address of this string, not a copy, so the tests can watch when a commit
    // writes to it.
    CString m_sBound;
};
EditReceiver* InplaceEditItems::s_pReceiver = NULL;

TEST_F(InplaceEditItems, TheEditRectangleSitsAtTheItemsEnd)
{
    CExtPopupMenuWnd::MENUITEMDATA item;
    CString s;
    item.m_pInplaceEditStr = &s;
    item.m_nInplaceEditWidth = 80;
    item.m_nCmdID = 7;
    const RECT rcItem = {0, 0, 200, 24};
    // One pixel is left at the end and two above and below: right is 200 - 1 = 199, left is 199 -
    // 80 = 119, and the height runs from 2 to 24 - 2 = 22. Right to left mirrors this to 1 and 81.
    EXPECT_EQ(CRect(119, 2, 199, 22), item.CalcInplaceEditRect(rcItem, false));
    EXPECT_EQ(CRect(1, 2, 81, 22), item.CalcInplaceEditRect(rcItem, true));
    // A combo leaves the drop-down button's strip beside its edit.
    item.m_nCmdID = CExtPopupMenuWnd::idSubMenu;
    // The width depends on the paint manager in use, so the expected rectangle is computed from
    // it. The left edge stays at 119: the button's strip is taken from the edit's width and does
    // not shift the edit.
    const int d = g_PaintManagerHolder.GetPaintManager()->GetDropDownButtonWidth(NULL);
    EXPECT_GT(d, 0);
    EXPECT_EQ(CRect(119, 2, 199 - d, 22), item.CalcInplaceEditRect(rcItem, false));
    // An item without a bound string has no width.
    item.m_pInplaceEditStr = NULL;
    // Back to an ordinary command, so that the button's strip does not enter into the result. The
    // width of 80 is still set, yet left and right meet at 199.
    item.m_nCmdID = 7;
    EXPECT_EQ(CRect(199, 2, 199, 22), item.CalcInplaceEditRect(rcItem, false));
}

TEST_F(InplaceEditItems, TheTextShownIsTheDisplayTextWhenSet)
{
    CExtPopupMenuWnd::MENUITEMDATA item;
    // With neither a bound string nor a display text the result is empty.
    EXPECT_STREQ(L"", (LPCWSTR)item.GetInplaceEditText());
    CString s = L"bound";
    item.m_pInplaceEditStr = &s;
    EXPECT_STREQ(L"bound", (LPCWSTR)(item.GetInplaceEditText()));
    item.SetInplaceEditDisplayText(L"shown");
    EXPECT_STREQ(L"shown", (LPCWSTR)(item.GetInplaceEditText()));
    // NULL removes the display text, and the bound string shows through again; it was never
    // overwritten.
    item.SetInplaceEditDisplayText(NULL);
    EXPECT_STREQ(L"bound", (LPCWSTR)(item.GetInplaceEditText()));
    EXPECT_FALSE(item.IsExecutable());
}

TEST_F(InplaceEditItems, TheMenuMakesAHiddenEditWithTheBoundTextSelected)
{
    CExtPopupMenuWnd* pMenu = Track(BuildMenu());
    ASSERT_NE(nullptr, pMenu);
    // The receiver is asked first, once for the one edit item. It declines here, so the edit
    // checked below is the menu's own.
    EXPECT_EQ(1, s_pReceiver->m_nCreateRequests);
    CWnd* pEdit = pMenu->GetItemData(1).m_pWndInplaceEdit;
    ASSERT_NE(nullptr, pEdit);
    ASSERT_TRUE(::IsWindow(pEdit->m_hWnd));
    EXPECT_EQ(pMenu->m_hWnd, ::GetParent(pEdit->m_hWnd));
    EXPECT_FALSE(pEdit->IsWindowVisible());
    EXPECT_EQ(102, pEdit->GetDlgCtrlID());
    EXPECT_STREQ(L"abc", (LPCWSTR)(EditText(pEdit)));
    DWORD dwStart = 0, dwEnd = 0;
    pEdit->SendMessage(EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    EXPECT_EQ(0u, dwStart);
    // The whole text is selected, which is why the first character typed in the other tests
    // replaces "abc" instead of extending it.
    EXPECT_EQ(3u, dwEnd);
    EXPECT_EQ(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTCHARS, (int)pEdit->SendMessage(WM_GETDLGCODE));
    // The edit and its gap take the place of the icon area's share.
    CExtPopupMenuWnd::MENUITEMDATA plain = pMenu->GetItemData(1);
    // Works on a copy of the item, so the tracked menu keeps its edit while the same item is
    // measured without one.
    plain.m_pInplaceEditStr = NULL;
    plain.MeasureItem();
    // The edit item gives up the icon area and 16 pixels and gains 80 + 12 = 92. With an icon area
    // of 20, for example, it would be 92 - 36 = 56 pixels wider than the plain one.
    EXPECT_EQ(plain.m_nWidth - (plain.m_nIconAreaWidth + 16) + 80 + 12, pMenu->GetItemData(1).m_nWidth);
}

TEST_F(InplaceEditItems, AReceiverMayMakeTheEditItself)
{
    s_pReceiver->m_bMakeEdit = true;
    CExtPopupMenuWnd* pMenu = Track(BuildMenu());
    ASSERT_NE(nullptr, pMenu);
    EXPECT_EQ(s_pReceiver->m_pOwnEdit, pMenu->GetItemData(1).m_pWndInplaceEdit);
    EXPECT_EQ(4242, s_pReceiver->m_pOwnEdit->GetDlgCtrlID());
    // Kept in a local because the item data must not be read once the menu has closed.
    CEdit* pOwn = s_pReceiver->m_pOwnEdit;
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(20);
    // The edit's window is a child of the menu and is destroyed with it. The C++ object survives
    // and belongs to whoever made it, hence the delete below.
    EXPECT_EQ(NULL, pOwn->GetSafeHwnd());
    delete pOwn;
}

TEST_F(InplaceEditItems, EnterOnTheItemShowsAndFocusesTheEditOverItsRectangle)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_TRUE(pEdit->IsWindowVisible());
    EXPECT_EQ(pEdit->m_hWnd, ::GetFocus());
    CRect rcEdit;
    pEdit->GetWindowRect(&rcEdit);
    // The window rectangle comes in screen coordinates, while the item's rectangle is relative to
    // the menu's client area.
    pMenu->ScreenToClient(&rcEdit);
    const CRect rcExpected =
        pMenu->GetItemData(1).CalcInplaceEditRect(pMenu->GetItemRect(1, true), pMenu->IsRightToLeft());
    EXPECT_EQ(rcExpected, rcEdit);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(InplaceEditItems, RealKeysReachTheEditWithoutAnyThrottle)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    ASSERT_EQ(pEdit->m_hWnd, ::GetFocus());
    // Five key strokes in one batch, far faster than the menu's key interval.
    std::vector<INPUT> inputs;
    for (WORD wVk : {WORD('Q'), WORD('W'), WORD('E'), WORD('R'), WORD('T')}) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = wVk;
        inputs.push_back(in);
        // The vector already holds a copy of the key press, so the same structure can be turned
        // into the matching release.
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
    // Injected keys arrive through the message queue, so the text has to be awaited. Five
    // characters are enough: Q replaces the selected "abc" and the other four follow it.
    PumpUntil([&] { return EditText(pEdit).GetLength() >= 5; }, 1500);
    EXPECT_STREQ(L"qwert", (LPCWSTR)(EditText(pEdit)));
    // Typing changes only the edit; the bound string waits for Enter.
    EXPECT_STREQ(L"abc", (LPCWSTR)(m_sBound));
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(InplaceEditItems, ARefusedCharacterLeavesTextAndSelection)
{
    g_log.bRefuseDigits = true;
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    // Selects "b", so that an accepted character would replace it. The refusal must restore both
    // the text and this selection, or the x typed below would not give "axc".
    pEdit->SendMessage(EM_SETSEL, 1, 2);
    pEdit->SendMessage(WM_CHAR, L'5', 0);
    EXPECT_STREQ(L"abc", (LPCWSTR)(EditText(pEdit)));
    DWORD dwStart = 0, dwEnd = 0;
    pEdit->SendMessage(EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    EXPECT_EQ(1u, dwStart);
    EXPECT_EQ(2u, dwEnd);
    ASSERT_FALSE(g_log.verified.empty());
    EXPECT_EQ(L"abc|a5c", g_log.verified.back());
    // An accepted one stays.
    pEdit->SendMessage(WM_CHAR, L'x', 0);
    EXPECT_STREQ(L"axc", (LPCWSTR)(EditText(pEdit)));
}

TEST_F(InplaceEditItems, EnterStoresTheTextAndClosesTheMenu)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    pEdit->SendMessage(WM_CHAR, L'z', 0);
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    // The string is already stored when SendMessage returns, whereas the menu closes later, while
    // messages are pumped.
    EXPECT_STREQ(L"z", (LPCWSTR)(m_sBound));
    PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); });
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(InplaceEditItems, EnterHandsTheTextToTheChangeCallbackInstead)
{
    CExtPopupMenuWnd* pMenu = BuildMenu(true, true);
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    // An empty text is still a result: the callback must get it rather than be skipped.
    pEdit->SetWindowText(L"");
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(1u, g_log.put.size());
    EXPECT_EQ(L"", g_log.put[0]);
    // With a change callback set, the menu leaves the bound string alone; storing the text is up
    // to the callback.
    EXPECT_STREQ(L"abc", (LPCWSTR)(m_sBound));
    PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); });
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(InplaceEditItems, EnterWithARefusingVerifyStoresNothingAndStillCloses)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    pEdit->SendMessage(WM_CHAR, L'z', 0);
    // Switched on only now, so that the z is accepted first and the refusal meets Enter alone.
    g_log.bRefuse = true;
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_STREQ(L"abc", (LPCWSTR)(m_sBound));
    ASSERT_FALSE(g_log.verified.empty());
    // Enter verifies the edit's current text against itself, so old and new are both "z"; the
    // bound "abc" is not the old text here.
    EXPECT_EQ(L"z|z", g_log.verified.back());
    PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); });
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(InplaceEditItems, EscReturnsToTheMenuWithTheSameItemAndTheStringUnchanged)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    pEdit->SendMessage(WM_CHAR, L'z', 0);
    KeyPress(VK_ESCAPE);
    PumpFor(20);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(pMenu->m_hWnd, ::GetFocus());
    EXPECT_EQ(1, pMenu->GetCurrentItemIndex());
    EXPECT_FALSE(pEdit->IsWindowVisible());
    EXPECT_STREQ(L"abc", (LPCWSTR)(m_sBound));
    // Esc also puts the bound text back into the hidden edit, so the abandoned z is not there at
    // the next activation.
    EXPECT_STREQ(L"abc", (LPCWSTR)(EditText(pEdit)));
}

// Alt is held with real keys: the menu's keyboard hook sees Alt while the
// edit has the focus and closes the tree (Alt alone does too).
TEST_F(InplaceEditItems, AltWithAKeyClosesTheMenuTree)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    ASSERT_EQ(pEdit->m_hWnd, ::GetFocus());
    // Alt stays down until the tree has closed, repeating as a held key
    // does: under Wine the focus of the display is still moving to the menu
    // that the edit has just activated, and when it arrives Wine takes the
    // key state of the display's keyboard, where an injected Alt is up; an
    // Alt injected before that is lost.
    for (int nRepeat = 0; nRepeat < 10 && CExtPopupMenuWnd::IsTrackingActive(); nRepeat++) {
        KeyEvent(VK_MENU, false);
        PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 300);
    }
    KeyPress('K');
    PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); });
    // No ASSERT stands between pressing Alt and this release, so a failed check cannot leave Alt
    // down for the following tests.
    KeyEvent(VK_MENU, true);
    PumpPending();
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_STREQ(L"abc", (LPCWSTR)(m_sBound));
}

// The edit's own rule, apart from the hook: a key it gets while Alt is down
// (the asynchronous state, set as soon as the real Alt is injected, before
// any hook has seen it) asks the menu to close.
TEST_F(InplaceEditItems, AKeyTheEditGetsWhileAltIsDownAsksTheMenuToClose)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    const HWND hWndMenu = pMenu->m_hWnd;
    MSG msg;
    // PM_NOREMOVE leaves the message queued, so the menu still receives it in the pumping below
    // and closes on it.
    auto cancelQueued = [&] { return ::PeekMessageW(&msg, hWndMenu, WM_CANCELMODE, WM_CANCELMODE, PM_NOREMOVE) != FALSE; };
    ASSERT_FALSE(cancelQueued());
    // Without Alt the key is an ordinary one.
    pEdit->SendMessage(WM_KEYDOWN, VK_END, 1);
    EXPECT_FALSE(cancelQueued());
    mfctest::SendKey(VK_MENU, false);
    // Releases Alt on every way out of the test, including the early return of a failed ASSERT.
    struct AltUp {
        ~AltUp()
        {
            mfctest::SendKey(VK_MENU, true);
            PumpPending();
        }
    } altUp;
    // Nothing is pumped before the edit gets its key: the hook has not run.
    ASSERT_NE(0, ::GetAsyncKeyState(VK_MENU) & 0x8000);
    // Sent directly to the edit, so its own window procedure decides and the hook takes no part.
    pEdit->SendMessage(WM_KEYDOWN, 'K', 1);
    EXPECT_TRUE(cancelQueued());
    PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); });
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_STREQ(L"abc", (LPCWSTR)(m_sBound));
}

TEST_F(InplaceEditItems, DeleteWithoutSelectionRemovesTheNextCharacter)
{
    // Deletion is checked both with and without a verify callback. Nothing is committed in the
    // first round, so the second starts from "abc" again.
    for (bool bVerify : {true, false}) {
        CExtPopupMenuWnd* pMenu = BuildMenu(bVerify);
        CWnd* pEdit = OpenAndEdit(pMenu);
        ASSERT_NE(nullptr, pEdit);
        // An empty selection after "a": Delete must take the "b" and leave the caret at 1.
        pEdit->SendMessage(EM_SETSEL, 1, 1);
        KeyPress(VK_DELETE);
        EXPECT_EQ(CString(L"ac"), EditText(pEdit)) << bVerify;
        DWORD dwStart = 0, dwEnd = 0;
        pEdit->SendMessage(EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
        EXPECT_EQ(1u, dwStart);
        EXPECT_EQ(1u, dwEnd);
        // A selection goes as a whole; a refusing verify keeps it.
        pEdit->SendMessage(EM_SETSEL, 0, 2);
        // Refuses only in the round that has a callback: there "ac" survives, while without one
        // the deletion leaves an empty text.
        g_log.bRefuse = bVerify;
        pEdit->SendMessage(EditWnd::g_nMsgDeleteSelection);
        EXPECT_STREQ(bVerify ? L"ac" : L"", (LPCWSTR)EditText(pEdit)) << bVerify;
        g_log.bRefuse = false;
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
    }
}

TEST_F(InplaceEditItems, SelectAllCopyCutAndPasteActOnTheEdit)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    // What the menu sends for Ctrl+A, Ctrl+C and Ctrl+V.
    pEdit->SendMessage(EM_SETSEL, 3, 3);
    pEdit->SendMessage(EditWnd::g_nMsgSelectAll);
    // Starting from 9 makes sure that the zero below was really written by the edit.
    DWORD dwStart = 9, dwEnd = 9;
    pEdit->SendMessage(EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    EXPECT_EQ(0u, dwStart);
    EXPECT_EQ(3u, dwEnd);
    pEdit->SendMessage(WM_COPY);
    CString sClip;
    EXPECT_TRUE(EditWnd::ReadClipboardText(s_pReceiver->m_hWnd, sClip));
    EXPECT_STREQ(L"abc", (LPCWSTR)sClip);
    // Shift+Insert pastes over the selection, through the hooks.
    PutClipboardText(s_pReceiver->m_hWnd, L"pasted");
    // Shift is held with real keys, because the combination is recognised from the keyboard state
    // and not from the Insert message alone.
    KeyEvent(VK_SHIFT, false);
    KeyPress(VK_INSERT);
    KeyEvent(VK_SHIFT, true);
    EXPECT_STREQ(L"pasted", (LPCWSTR)EditText(pEdit));
    // Shift+Delete cuts.
    pEdit->SendMessage(EM_SETSEL, 0, 3);
    KeyEvent(VK_SHIFT, false);
    KeyPress(VK_DELETE);
    KeyEvent(VK_SHIFT, true);
    EXPECT_STREQ(L"ted", (LPCWSTR)EditText(pEdit));
    EXPECT_TRUE(EditWnd::ReadClipboardText(s_pReceiver->m_hWnd, sClip));
    EXPECT_STREQ(L"pas", (LPCWSTR)sClip);
    // A paste goes through the verify callback, which may refuse it.
    g_log.bRefuseDigits = true;
    PutClipboardText(s_pReceiver->m_hWnd, L"42");
    pEdit->SendMessage(WM_PASTE);
    EXPECT_STREQ(L"ted", (LPCWSTR)EditText(pEdit));
    // Only the text before the line break is taken. Inserted at the start of "ted" it gives
    // "xted", and having no digit it passes the verify callback.
    PutClipboardText(s_pReceiver->m_hWnd, L"x\r\nsecond line");
    pEdit->SendMessage(EM_SETSEL, 0, 0);
    pEdit->SendMessage(WM_PASTE);
    EXPECT_STREQ(L"xted", (LPCWSTR)EditText(pEdit));
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(InplaceEditItems, APasteOfTextWithoutATerminatorTakesOnlyItsCharacters)
{
    ASSERT_TRUE(::OpenClipboard(s_pReceiver->m_hWnd));
    ::EmptyClipboard();
    // Room for exactly three characters and no terminator, so the length has to be limited by the
    // size of the block.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 3 * sizeof(WCHAR));
    WCHAR* p = (WCHAR*)::GlobalLock(h);
    p[0] = L'x', p[1] = L'y', p[2] = L'z';
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_UNICODETEXT, h);
    ::CloseClipboard();
    // Wine may cut the unterminated text short; never longer than its data.
    CString sText;
    ASSERT_TRUE(EditWnd::ReadClipboardText(s_pReceiver->m_hWnd, sText));
    EXPECT_GE(sText.GetLength(), 2);
    EXPECT_LE(sText.GetLength(), 3);
    // Position 0 means that the text read is a beginning of the original, whether or not its last
    // character was cut off.
    EXPECT_EQ(0, CString(L"xyz").Find(sText));
    // Only ANSI text: converted.
    ASSERT_TRUE(::OpenClipboard(s_pReceiver->m_hWnd));
    ::EmptyClipboard();
    h = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    memcpy(::GlobalLock(h), "ansi", 4);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_TEXT, h);
    ::CloseClipboard();
    ASSERT_TRUE(EditWnd::ReadClipboardText(s_pReceiver->m_hWnd, sText));
    EXPECT_GE(sText.GetLength(), 3);
    EXPECT_LE(sText.GetLength(), 4);
    EXPECT_EQ(0, CString(L"ansi").Find(sText));
    // An empty clipboard gives nothing.
    ASSERT_TRUE(::OpenClipboard(s_pReceiver->m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_FALSE(EditWnd::ReadClipboardText(s_pReceiver->m_hWnd, sText));
    // The string still held the ANSI text from the previous read; a failed read must clear it.
    EXPECT_TRUE(sText.IsEmpty());
    EXPECT_FALSE(EditWnd::ReadClipboardText(NULL, sText));
}

TEST_F(InplaceEditItems, RightButtonsAndContextMenusAreSwallowed)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    // A standard edit would open its own context menu here, and SendMessage would not return until
    // that menu was closed.
    EXPECT_EQ(0, pEdit->SendMessage(WM_CONTEXTMENU, (WPARAM)pEdit->m_hWnd, MAKELPARAM(10, 10)));
    EXPECT_EQ(0, pEdit->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(2, 2)));
    EXPECT_EQ(0, pEdit->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(2, 2)));
    EXPECT_STREQ(L"abc", (LPCWSTR)(EditText(pEdit)));
}

TEST_F(InplaceEditItems, AClickOnTheItemStartsEditing)
{
    CExtPopupMenuWnd* pMenu = Track(BuildMenu());
    ASSERT_NE(nullptr, pMenu);
    CRect rc = pMenu->GetItemRect(1, true);
    pMenu->ClientToScreen(&rc);
    // Clicks near the item's left edge, away from the field at its far end: the whole item starts
    // editing, not just the edit's rectangle.
    Click(CPoint(rc.left + 10, rc.CenterPoint().y));
    PumpFor(20);
    CWnd* pEdit = pMenu->GetItemData(1).m_pWndInplaceEdit;
    ASSERT_NE(nullptr, pEdit);
    EXPECT_TRUE(pEdit->IsWindowVisible());
    EXPECT_EQ(pEdit->m_hWnd, ::GetFocus());
    EXPECT_EQ(1, pMenu->GetCurrentItemIndex());
    // Moving to another item hides the edit again.
    pMenu->SelectItem(0, false, true);
    PumpFor(10);
    EXPECT_FALSE(pEdit->IsWindowVisible());
}

TEST_F(InplaceEditItems, EditMenusOpenedAndTypedIntoLeaveNothingBehind)
{
    // A failed ASSERT inside the lambda leaves only that round. From the second round on the bound
    // string is already "n", and typing n over the selection keeps it so.
    ExpectRoundsLeaveNothingBehind(
        [&] {
            CExtPopupMenuWnd* pMenu = BuildMenu();
            CWnd* pEdit = OpenAndEdit(pMenu);
            ASSERT_NE(nullptr, pEdit);
            pEdit->SendMessage(WM_CHAR, L'n', 0);
            pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
            PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); });
            PumpPending();
        },
        2, 200);
    EXPECT_STREQ(L"n", (LPCWSTR)(m_sBound));
}

TEST_F(InplaceEditItems, Picture)
{
    CExtPopupMenuWnd* pMenu = BuildMenu();
    CWnd* pEdit = OpenAndEdit(pMenu);
    ASSERT_NE(nullptr, pEdit);
    pEdit->SendMessage(WM_CHAR, L'!', 0);
    // Gives the menu and the edit time to paint, since the picture is taken from the screen
    // itself.
    PumpFor(50);
    CRect rc;
    pMenu->GetWindowRect(&rc);
    const int cx = rc.Width(), cy = rc.Height();
    mfctest::Canvas canvas(cx, cy);
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    // Checks only that the file could be written; the picture is not compared with anything here.
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"menus", L"edit-item-menu.png"), canvas.Handle(), cx, cy));
}

} // namespace
