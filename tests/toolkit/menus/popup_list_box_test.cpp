// Test runs alone: takes a picture of the list-box menu from the screen.
// The list-box menu: item records, type-ahead, navigation keys, dragging
// above the list, the wheel, owner-drawn items and exactly one acceptance or
// cancellation per list.
#include <gtest/gtest.h>

#include <vector>

#include "AfxWndClass.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupListBoxMenuWnd.h"
#include "ExtPopupMenuSite.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

using ListBox = CExtPopupInplaceListBox;

// Stands in for the window that owns the menu. Each notice of the list is counted and answered
// here, so a test can tell exactly how often it came, and other messages go on to CWnd. Drawing
// and measuring are also carried out, since the list leaves both to this window.
class ListReceiver : public CWnd {
public:
    int m_nInit = 0, m_nOK = 0, m_nCancel = 0, m_nChange = 0, m_nClick = 0, m_nDraw = 0, m_nMeasure = 0;
    // The answer to an item click. With 0, Space leaves the list open and the selection alone,
    // while a mouse click still accepts.
    LRESULT m_nClickAnswer = 0;
    void Clear()
    {
        m_nInit = m_nOK = m_nCancel = m_nChange = m_nClick = m_nDraw = m_nMeasure = 0;
        m_nClickAnswer = 0;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ListBox::g_nMsgPopupListBoxInitContent) {
            ++m_nInit;
            return 0;
        }
        if (message == ListBox::g_nMsgPopupListBoxSelEndOK) {
            ++m_nOK;
            return 0;
        }
        if (message == ListBox::g_nMsgPopupListBoxSelEndCancel) {
            ++m_nCancel;
            return 0;
        }
        if (message == ListBox::g_nMsgPopupListBoxSelChange) {
            ++m_nChange;
            return 0;
        }
        if (message == ListBox::g_nMsgPopupListBoxItemClick) {
            ++m_nClick;
            return m_nClickAnswer;
        }
        if (message == ListBox::g_nMsgPopupListBoxItemDraw) {
            ++m_nDraw;
            // The notice carries its record in wParam, and m_nValue holds the address of the
            // DRAWITEMSTRUCT as a number, hence the cast back through LONG_PTR.
            auto* pData = reinterpret_cast<ListBox::NotifyData*>(wParam);
            ListBox::DefaultDrawItem(*pData->m_pListBox, (LPDRAWITEMSTRUCT)(LONG_PTR)pData->m_nValue, CSize(3, 1));
            return 0;
        }
        if (message == ListBox::g_nMsgPopupListBoxItemMeasure) {
            ++m_nMeasure;
            auto* pData = reinterpret_cast<ListBox::NotifyData*>(wParam);
            // Takes the same CSize(3, 1) as the drawing above. Change both together, or items are
            // measured for one size and drawn for another.
            ListBox::DefaultMeasureItem(*pData->m_pListBox, (LPMEASUREITEMSTRUCT)(LONG_PTR)pData->m_nValue,
                                        CSize(3, 1));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Selection codes in order of arrival. The callback is a free function that cannot reach the
// fixture, so they are kept in a global that SetUp empties.
std::vector<int> g_codes;
bool RecordSelection(ListBox&, LPVOID, int eSAT)
{
    g_codes.push_back(eSAT);
    // With false the receiver still gets its message: after Enter there is one selAccepted here
    // and one m_nOK there.
    return false;
}

// Holds only pointers, so the texts must outlive the list's filling; string literals do.
std::vector<const wchar_t*> g_items;
bool FillList(ListBox& wndList, LPVOID)
{
    for (const wchar_t* s : g_items)
        wndList.AddString(s);
    return true;
}

// One receiver window serves the whole suite, while each test opens its own menu. The counters,
// codes and item texts are reset before each test, so no test depends on another.
class ListBoxMenus : public ::testing::Test {
protected:
    static ListReceiver* s_pReceiver;

    static void SetUpTestSuite()
    {
        s_pReceiver = new ListReceiver;
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0), L"list receiver", WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    }
    static void TearDownTestSuite()
    {
        // The menus go first and their remaining messages are pumped, because they still use the
        // receiver's window handle.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        s_pReceiver->DestroyWindow();
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        s_pReceiver->Clear();
        g_codes.clear();
        // The tests rely on these positions: the texts beginning with A in either case are at 0, 2
        // and 4, only Banana begins with B, none begins with Z, and the last index is 14.
        g_items = {L"apple", L"Banana", L"avocado", L"cherry", L"Apricot", L"date", L"elder", L"fig",
                   L"grape", L"honeydew", L"kiwi", L"lemon", L"mango", L"nectarine", L"olive"};
    }
    void TearDown() override
    {
        // Also ends a menu that a failed assertion left open. Pumping here lets late closing codes
        // arrive before the next SetUp clears them.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
    }
    // Returns a menu that is being tracked and ready for keys, or NULL. The menu is deleted here
    // only when tracking fails; after a success the tests leave its end to the menu itself. The
    // callbacks are set before tracking, since the list is filled as the menu opens.
    CExtPopupListBoxMenuWnd* Open(bool bFill = true)
    {
        CExtPopupListBoxMenuWnd* pMenu = new CExtPopupListBoxMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
        pMenu->m_pCbListBoxSelection = &RecordSelection;
        if (bFill)
            pMenu->m_pCbInitListBoxContent = &FillList;
        // Must stay too low for all fifteen items, as the dragging and wheel tests need a list
        // that can scroll.
        pMenu->m_sizeChildControl = CSize(160, 120);
        if (!pMenu->TrackPopupMenu(0, 200, 150)) {
            delete pMenu;
            return NULL;
        }
        // Even without an opening effect the menu shows in one timed frame
        // and ignores keys until then: on a loaded machine that is later
        // than any fixed wait.
        EXPECT_TRUE(PumpUntil([&] { return pMenu->IsAnimationFinished(); }, 2000));
        PumpFor(20);
        return pMenu;
    }
    // Hands the key straight to the menu, so keyboard focus does not matter, then pumps so that
    // posted work is done before the caller checks. The key may have ended the menu, so pMenu
    // should not be used after one that does.
    static bool Key(CExtPopupMenuWnd* pMenu, UINT nChar)
    {
        bool bNoEat = false;
        const bool bHandled = pMenu->TranslateKeyboardEvent(nChar, 1, ::MapVirtualKeyW(nChar, 0), bNoEat);
        PumpPending();
        return bHandled;
    }
    // Waits up to a second for tracking to end and answers false if it does not.
    static bool Closed() { return PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 1000); }

    // As a member it is in force from before SetUp until after TearDown, so it covers each opening
    // in a test.
    QuietMenuOpening m_quiet;
};
ListReceiver* ListBoxMenus::s_pReceiver = NULL;

TEST_F(ListBoxMenus, TheListIsMadeFilledAndKeepsARecordPerItem)
{
    CExtPopupListBoxMenuWnd* pMenu = Open(false);
    ASSERT_NE(nullptr, pMenu);
    ListBox* pList = pMenu->GetListBox();
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(1, s_pReceiver->m_nInit);
    EXPECT_EQ(0x7FFE, pList->GetDlgCtrlID());
    // A press on the list must not activate it, so activation stays where it was.
    EXPECT_EQ(MA_NOACTIVATE, pList->SendMessage(WM_MOUSEACTIVATE));
    pList->AddString(L"one");
    pList->AddString(L"two");
    pList->InsertString(0, L"zero");
    // The items are now zero, one, two: index 2 is the last with a record, and index 3 gives null
    // rather than an error.
    ASSERT_NE(nullptr, pList->GetItemRecord(2));
    EXPECT_EQ(nullptr, pList->GetItemRecord(3));
    pList->GetItemRecord(0)->m_bEnabled = false;
    EXPECT_FALSE(pList->IsItemEnabled(0));
    EXPECT_TRUE(pList->IsItemEnabled(1));
    // An index without an item counts as disabled.
    EXPECT_FALSE(pList->IsItemEnabled(3));
    // Records move with their items. The disabled "zero" goes, "one" moves to index 0 and is still
    // enabled, and index 2 no longer has a record.
    pList->DeleteString(0);
    EXPECT_TRUE(pList->IsItemEnabled(0));
    EXPECT_EQ(nullptr, pList->GetItemRecord(2));
    pList->ResetContent();
    EXPECT_EQ(nullptr, pList->GetItemRecord(0));
}

TEST_F(ListBoxMenus, TypingALetterFindsTheNextItemInAnyCaseAndWraps)
{
    CExtPopupListBoxMenuWnd* pMenu = Open();
    ASSERT_NE(nullptr, pMenu);
    ListBox* pList = pMenu->GetListBox();
    ASSERT_NE(nullptr, pList);
    std::vector<int> seen;
    // Each search starts after the current item: apple (0), avocado (2), Apricot (4), then round
    // the end to apple again.
    for (int i = 0; i < 4; ++i) {
        Key(pMenu, 'A');
        seen.push_back(pList->GetCurSel());
    }
    EXPECT_EQ((std::vector<int>{0, 2, 4, 0}), seen);
    Key(pMenu, 'B');
    EXPECT_EQ(1, pList->GetCurSel());
    // Without a match the selection stays where it was and the menu stays open.
    Key(pMenu, 'Z');
    EXPECT_EQ(1, pList->GetCurSel());
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(ListBoxMenus, PageKeysJumpToTheFirstAndLastEnabledItem)
{
    CExtPopupListBoxMenuWnd* pMenu = Open();
    ASSERT_NE(nullptr, pMenu);
    ListBox* pList = pMenu->GetListBox();
    ASSERT_NE(nullptr, pList);
    // With both ends disabled, the outermost items that can be reached are 1 and 13.
    pList->GetItemRecord(0)->m_bEnabled = false;
    pList->GetItemRecord(14)->m_bEnabled = false;
    pList->SetCurSel(7);
    Key(pMenu, VK_PRIOR);
    EXPECT_EQ(1, pList->GetCurSel());
    Key(pMenu, VK_NEXT);
    EXPECT_EQ(13, pList->GetCurSel());
    // Below 13 there is only the disabled 14, so Down stays put instead of landing on it or
    // wrapping. Up from 1 does the same further on.
    Key(pMenu, VK_DOWN);
    EXPECT_EQ(13, pList->GetCurSel());
    Key(pMenu, VK_UP);
    EXPECT_EQ(12, pList->GetCurSel());
    Key(pMenu, VK_HOME);
    EXPECT_EQ(1, pList->GetCurSel());
    Key(pMenu, VK_UP);
    EXPECT_EQ(1, pList->GetCurSel());
    EXPECT_GT(s_pReceiver->m_nChange, 0);
}

TEST_F(ListBoxMenus, DraggingAboveTheListScrollsOneItemPerMove)
{
    CExtPopupListBoxMenuWnd* pMenu = Open();
    ASSERT_NE(nullptr, pMenu);
    ListBox* pList = pMenu->GetListBox();
    ASSERT_NE(nullptr, pList);
    pList->SetTopIndex(6);
    // Read back because the list may not scroll as far as asked. It must be above 2 so that both
    // upward steps have room.
    const int nTop = pList->GetTopIndex();
    ASSERT_GT(nTop, 2);
    CRect rcItem;
    pList->GetItemRect(nTop, &rcItem);
    pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcItem.left + 5, rcItem.top + 2));
    EXPECT_EQ(pList->m_hWnd, ::GetCapture());
    // Each move goes somewhere else above the list (a move to the same
    // point is no move).
    for (int i = 1; i <= 2; ++i) {
        // The y values are -5 and -6, packed into 16 bits, so they count as above the list only
        // when read back as signed. From a top of 6, say, selection and top index both go to 5 and
        // then 4.
        pList->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rcItem.left + 5, -4 - i));
        EXPECT_EQ(nTop - i, pList->GetCurSel());
        EXPECT_EQ(nTop - i, pList->GetTopIndex());
    }
    ::ReleaseCapture();
}

TEST_F(ListBoxMenus, SpaceUnhandledChangesNothingAndEnterAccepts)
{
    CExtPopupListBoxMenuWnd* pMenu = Open();
    ASSERT_NE(nullptr, pMenu);
    ListBox* pList = pMenu->GetListBox();
    ASSERT_NE(nullptr, pList);
    pList->SetCurSel(3);
    // The key counts as handled even though the receiver answers 0: it sends one click notice but
    // accepts nothing.
    EXPECT_TRUE(Key(pMenu, VK_SPACE));
    EXPECT_EQ(1, s_pReceiver->m_nClick);
    EXPECT_EQ(3, pList->GetCurSel());
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(g_codes.empty());
    EXPECT_TRUE(Key(pMenu, VK_RETURN));
    EXPECT_TRUE(Closed());
    // One code only: the closing that follows an acceptance must not add a cancellation.
    EXPECT_EQ((std::vector<int>{ListBox::selAccepted}), g_codes);
    EXPECT_EQ(1, s_pReceiver->m_nOK);
    EXPECT_EQ(0, s_pReceiver->m_nCancel);
}

TEST_F(ListBoxMenus, F4EndsTheMenuAndATopLevelListReportsClosingOnce)
{
    // Starts at a value other than 0, so the 0 checked below shows that it was written. Tracking
    // returns while the menu is still open, so the variable has to outlive the menu.
    UINT nResult = 77;
    CExtPopupListBoxMenuWnd* pMenu = new CExtPopupListBoxMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
    pMenu->m_pCbListBoxSelection = &RecordSelection;
    pMenu->m_pCbInitListBoxContent = &FillList;
    ASSERT_TRUE(pMenu->TrackPopupMenu(CExtPopupMenuWnd::trackReturnCommand, 200, 150, NULL, NULL, NULL, &nResult));
    EXPECT_TRUE(PumpUntil([&] { return pMenu->IsAnimationFinished(); }, 2000));
    PumpFor(20);
    EXPECT_TRUE(Key(pMenu, VK_F4));
    EXPECT_TRUE(Closed());
    EXPECT_EQ(0u, nResult);
    EXPECT_EQ((std::vector<int>{ListBox::selCancelledByClosing}), g_codes);
    // The counters only go up, so a sum of 0 means that neither message came.
    EXPECT_EQ(0, s_pReceiver->m_nOK + s_pReceiver->m_nCancel);
}

TEST_F(ListBoxMenus, ClosingFromOutsideReportsClosingOnce)
{
    ASSERT_NE(nullptr, Open());
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(30);
    EXPECT_EQ((std::vector<int>{ListBox::selCancelledByClosing}), g_codes);
    EXPECT_EQ(0, s_pReceiver->m_nOK + s_pReceiver->m_nCancel);
}

TEST_F(ListBoxMenus, EscCancelsOnceAndAClickAccepts)
{
    // Esc closes the top-level menu: the list reports the closing once.
    CExtPopupListBoxMenuWnd* pMenu = Open();
    ASSERT_NE(nullptr, pMenu);
    EXPECT_TRUE(Key(pMenu, VK_ESCAPE));
    EXPECT_TRUE(Closed());
    PumpFor(20);
    EXPECT_EQ((std::vector<int>{ListBox::selCancelledByClosing}), g_codes);
    EXPECT_EQ(0, s_pReceiver->m_nCancel);
    // SetUp runs once per test, so the second half has to clear the codes and counters itself.
    g_codes.clear();
    s_pReceiver->Clear();

    pMenu = Open();
    ASSERT_NE(nullptr, pMenu);
    ListBox* pList = pMenu->GetListBox();
    ASSERT_NE(nullptr, pList);
    CRect rcItem;
    pList->GetItemRect(2, &rcItem);
    // Press and release are at the same point of item 2, in the list's own client coordinates,
    // which makes them one click.
    pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcItem.left + 5, rcItem.top + 2));
    pList->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcItem.left + 5, rcItem.top + 2));
    EXPECT_TRUE(Closed());
    EXPECT_EQ(1, s_pReceiver->m_nClick);
    EXPECT_EQ((std::vector<int>{ListBox::selAccepted}), g_codes);
    EXPECT_EQ(1, s_pReceiver->m_nOK);
    EXPECT_EQ(0, s_pReceiver->m_nCancel);
}

TEST_F(ListBoxMenus, TheWheelScrollsTheListAndPassesOn)
{
    CExtPopupListBoxMenuWnd* pMenu = Open();
    ASSERT_NE(nullptr, pMenu);
    ListBox* pList = pMenu->GetListBox();
    ASSERT_NE(nullptr, pList);
    MOUSEHOOKSTRUCTEX hook = {};
    // The wheel distance is in the high word, and its sign must survive the packing: -120 becomes
    // 0xFF88 there.
    hook.mouseData = (DWORD)MAKELONG(0, (WORD)(short)-WHEEL_DELTA);
    bool bNoEat = false;
    // The list scrolls, yet the event is reported as unhandled and not to be swallowed, so it goes
    // on to others.
    EXPECT_FALSE(pMenu->TranslateMouseWheelEvent(WM_MOUSEWHEEL, (LPARAM)&hook, bNoEat));
    EXPECT_TRUE(bNoEat);
    const int nTop = pList->GetTopIndex();
    EXPECT_GT(nTop, 0);
    hook.mouseData = (DWORD)MAKELONG(0, WHEEL_DELTA);
    pMenu->TranslateMouseWheelEvent(WM_MOUSEWHEEL, (LPARAM)&hook, bNoEat);
    EXPECT_EQ(0, pList->GetTopIndex());
}

TEST_F(ListBoxMenus, ItemsAreMeasuredAndDrawnByTheReceiver)
{
    CExtPopupListBoxMenuWnd* pMenu = Open();
    ASSERT_NE(nullptr, pMenu);
    ListBox* pList = pMenu->GetListBox();
    ASSERT_NE(nullptr, pList);
    UpdateNow(pList->m_hWnd);
    PumpFor(20);
    // At least one measuring per item, for fifteen items; repeats are allowed.
    EXPECT_GE(s_pReceiver->m_nMeasure, 15);
    EXPECT_GT(s_pReceiver->m_nDraw, 0);
}

TEST_F(ListBoxMenus, ListBoxMenusAcceptedFromLeaveNothingBehind)
{
    // Each round opens a menu, accepts an item and pumps until the menu is gone, so that windows
    // still closing are not taken for leftovers. The ASSERT inside leaves only the lambda, not the
    // test.
    ExpectRoundsLeaveNothingBehind(
        [&] {
            CExtPopupListBoxMenuWnd* pMenu = Open();
            ASSERT_NE(nullptr, pMenu);
            Key(pMenu, VK_DOWN);
            Key(pMenu, VK_RETURN);
            Closed();
            PumpPending();
        },
        2, 200);
}

TEST_F(ListBoxMenus, Picture)
{
    CExtPopupListBoxMenuWnd* pMenu = Open();
    ASSERT_NE(nullptr, pMenu);
    ListBox* pList = pMenu->GetListBox();
    ASSERT_NE(nullptr, pList);
    pList->GetItemRecord(1)->m_bEnabled = false;
    pList->GetItemRecord(3)->m_clrText = RGB(200, 0, 0);
    pList->SetCurSel(2);
    // The records were changed directly, so the list is told to repaint before the picture is
    // taken. Items 1 to 3 then show a disabled, a selected and a coloured item side by side.
    pList->Invalidate();
    UpdateNow(pMenu->m_hWnd);
    PumpFor(50);
    CRect rc;
    pMenu->GetWindowRect(&rc);
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    // Copies from the screen itself, so the menu has to be visible and uncovered at this moment.
    // GetWindowRect gives screen coordinates, which fit this DC as they are.
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    // Only the writing of the file is checked; the pixels are not compared with anything.
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"menus", L"list-box-menu.png"), canvas.Handle(),
                                        rc.Width(), rc.Height()));
}

} // namespace
