// The check list: check states and the 3-state rule, item data kept behind
// the list's own records at full pointer width (reading, searching,
// comparing, deleting), toggling by click, double click and Space with the
// selection rules and disabled items, the parent's notification, item
// heights, painting (printed into a canvas) and lists coming and going
// without leaving objects or records behind.
#include <gtest/gtest.h>

#include "ExtCheckListWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace controlstest;

namespace {

const int kListId = 321;
// The value needs more than 32 bits and the top bit of its lower half is set, so both cutting it
// to 32 bits and sign-extending that half would change it.
const LPARAM kWideData = (LPARAM)0x1234567890ABCDEFLL;

// A check list that lets the tests disable items and counts the records
// its deletion frees.
class CTestCheckList : public CExtCheckListWnd {
public:
    int m_nRecordsDeleted = 0;

    void EnableItem(int nIndex, bool bEnable)
    {
        // ProvideItemRecord makes a record if the item has none, whereas FindItemRecord, used by
        // Record below, answers null. Disabling an item therefore leaves a record behind that
        // deletion has to free.
        ItemRecord* pRecord = ProvideItemRecord(nIndex);
        ASSERT_NE(nullptr, pRecord);
        pRecord->m_nEnabled = bEnable ? 1 : 0;
    }
    ItemRecord* Record(int nIndex) const { return FindItemRecord(nIndex); }
    // LB_SETSEL takes the state first and the index second. It works on multiple-selection lists;
    // tests with a single selection use SetCurSel.
    void SetSel(int nIndex, BOOL bSelect) { SendMessage(LB_SETSEL, bSelect, nIndex); }
    int GetSel(int nIndex) { return (int)SendMessage(LB_GETSEL, nIndex, 0); }
    int GetSelCount() { return (int)SendMessage(LB_GETSELCOUNT, 0, 0); }

protected:
    void DeleteItem(LPDELETEITEMSTRUCT p) override
    {
        // Item data of zero means that the item never got a record. The count is taken before the
        // base call, which frees the record.
        if (p->itemData != 0)
            m_nRecordsDeleted++;
        CExtCheckListWnd::DeleteItem(p);
    }
};

// A parent that records the check list's notifications.
class CNotifiedParent : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> m_notifications;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // With LBS_NOTIFY the list box also sends its own selection notifications through
        // WM_COMMAND, so the code in the high word is checked to keep them out of the counts.
        if (message == WM_COMMAND && HIWORD(wParam) == CExtCheckListWnd::kNotifyCheckChanged)
            m_notifications.push_back({wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CheckList : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent",
                                      WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 300, 260), NULL, 0));
        // A fixed 13 pixel font without antialiasing keeps measured heights and printed pixels
        // independent of the system's default font and of font smoothing.
        m_hFont = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                L"Tahoma");
    }
    void TearDown() override
    {
        // Some tests create a list of their own and leave m_list without a window. The font is
        // deleted last, after the windows that use it are gone.
        if (m_list.GetSafeHwnd() != NULL)
            m_list.DestroyWindow();
        m_parent.DestroyWindow();
        ::DeleteObject(m_hFont);
    }
    // A list the class creates itself (owner-drawn, with strings).
    void CreateList(DWORD dwStyle = 0, int nItems = 4)
    {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | dwStyle, CRect(10, 10, 210, 210), &m_parent,
                                  kListId));
        // The font is set before strings are added, because a list box with variable item heights
        // asks for an item's height as the item is added.
        m_list.SetFont(CFont::FromHandle(m_hFont), FALSE);
        for (int i = 0; i < nItems; i++) {
            CString strText;
            strText.Format(L"Item %d", i);
            // The index check relies on the list being unsorted: item i must land at position i.
            ASSERT_EQ(i, m_list.AddString(strText));
        }
    }
    // A list box without strings that the check list subclasses, as a
    // dialog's list would be.
    void SubclassPlainList(DWORD dwStyle = 0)
    {
        // Without LBS_HASSTRINGS the list box keeps no text, and the lParam of an add message is
        // the item's value itself.
        HWND hWnd = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | dwStyle,
                                      10, 10, 200, 200, m_parent.GetSafeHwnd(), (HMENU)(INT_PTR)kListId,
                                      AfxGetInstanceHandle(), NULL);
        ASSERT_NE(nullptr, hWnd);
        ASSERT_TRUE(m_list.SubclassWindow(hWnd));
    }
    CPoint TextPoint(int nIndex)
    {
        CRect rc;
        m_list.GetItemRect(nIndex, &rc);
        // 60 pixels in is well to the right of the box, so a click here counts as a click on the
        // text.
        return CPoint(rc.left + 60, rc.CenterPoint().y);
    }
    CPoint BoxPoint(int nIndex)
    {
        CRect rc;
        m_list.GetItemRect(nIndex, &rc);
        // 6 pixels in falls inside the box, which starts after a left margin of 1 pixel.
        return CPoint(rc.left + 6, rc.CenterPoint().y);
    }
    void Press(UINT message, CPoint pt)
    {
        // The button-up has to follow, since it ends the mouse tracking that the press may have
        // started in the list box. Without it the next press would not start from a clean state.
        m_list.SendMessage(message, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        PumpPending();
    }
    void Click(CPoint pt) { Press(WM_LBUTTONDOWN, pt); }
    void DoubleClick(CPoint pt)
    {
        // Windows reports a double click as a normal press followed by WM_LBUTTONDBLCLK in place
        // of the second press, so the list handles both.
        Press(WM_LBUTTONDOWN, pt);
        Press(WM_LBUTTONDBLCLK, pt);
    }
    void Space(int nCaret)
    {
        // The caret is placed first because Space acts on the caret item.
        m_list.SendMessage(LB_SETCARETINDEX, nCaret, 0);
        m_list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        // The two top bits mark a key that was down and is now being released, as in a real
        // key-up. The keys are sent straight to the window, so no message loop translates them
        // into WM_CHAR.
        m_list.SendMessage(WM_KEYUP, VK_SPACE, 0xC0000000);
        PumpPending();
    }
    int Notifications() const { return (int)m_parent.m_notifications.size(); }

    CNotifiedParent m_parent;
    CTestCheckList m_list;
    HFONT m_hFont = NULL;
};

TEST_F(CheckList, ACreatedListIsOwnerDrawnWithStrings)
{
    CreateList();
    const DWORD dwStyle = m_list.GetStyle();
    EXPECT_TRUE(dwStyle & LBS_OWNERDRAWVARIABLE);
    EXPECT_TRUE(dwStyle & LBS_HASSTRINGS);
    // Style 2 is the two-state default that the other tests start from.
    EXPECT_EQ(2, m_list.m_nCheckStyle);
    EXPECT_TRUE(m_list.m_bPaintManagerBoxes);
}

TEST_F(CheckList, ItemsWithoutRecordsAreUncheckedAndEnabled)
{
    CreateList();
    // This is checked before anything is set: adding a string alone makes no record.
    EXPECT_EQ(nullptr, m_list.Record(0));
    EXPECT_EQ(0, m_list.GetCheck(0));
    EXPECT_EQ(1, m_list.IsItemEnabled(0));
    EXPECT_EQ(0u, m_list.GetItemData(0));
    // An index outside the list gets the same defaults as an item without a record, not an error
    // value.
    EXPECT_EQ(0, m_list.GetCheck(99));
    EXPECT_EQ(1, m_list.IsItemEnabled(-1));
}

TEST_F(CheckList, IndeterminateIsRefusedUnlessTheStyleIsThreeState)
{
    CreateList();
    ASSERT_EQ(0, m_list.SetCheck(1, 1));
    // SetCheck answers 0 when the state was taken, 2 when the style refuses it and -1 when there
    // is no such item. A refusal leaves the old check in place.
    EXPECT_EQ(2, m_list.SetCheck(1, 2));
    EXPECT_EQ(1, m_list.GetCheck(1));
    EXPECT_EQ(2, m_list.SetCheck(0, 2));
    // A refused call must not make a record either.
    EXPECT_EQ(nullptr, m_list.Record(0));
    // Styles 5 and 6 both accept the indeterminate state 2.
    m_list.m_nCheckStyle = 6;
    EXPECT_EQ(0, m_list.SetCheck(1, 2));
    EXPECT_EQ(2, m_list.GetCheck(1));
    m_list.m_nCheckStyle = 5;
    EXPECT_EQ(0, m_list.SetCheck(2, 2));
    EXPECT_EQ(2, m_list.GetCheck(2));
    // The list has four items, so 4 is the first index past the end.
    EXPECT_EQ(-1, m_list.SetCheck(4, 1));
    EXPECT_EQ(-1, m_list.SetCheck(-1, 1));
}

TEST_F(CheckList, TheToggleCycleFollowsTheStyle)
{
    CreateList();
    // Style 6 walks 0, 1, 2 and back to 0, and an unknown state such as 7 also goes to 0. The
    // other styles go from 0 to 1 and from a nonzero state to 0. Style 5 belongs to these: it can
    // hold state 2, but toggling does not lead there.
    const struct {
        int nStyle, nFrom, nTo;
    } cases[] = {{2, 0, 1}, {2, 1, 0}, {2, 2, 0}, {3, 1, 0}, {5, 1, 0}, {6, 0, 1},
                 {6, 1, 2}, {6, 2, 0}, {6, 7, 0}, {4, 0, 1}, {9, 1, 0}};
    for (const auto& c : cases) {
        m_list.m_nCheckStyle = c.nStyle;
        EXPECT_EQ(c.nTo, m_list.NextCheck(c.nFrom)) << "style " << c.nStyle << " from " << c.nFrom;
    }
}

TEST_F(CheckList, WideItemDataRoundTripsAndIsFoundWithStrings)
{
    CreateList();
    ASSERT_NE(LB_ERR, m_list.SetItemData(2, (DWORD_PTR)kWideData));
    EXPECT_EQ((DWORD_PTR)kWideData, m_list.GetItemData(2));
    ASSERT_NE(nullptr, m_list.Record(2));
    // The list box's own item data is used for the record, and the caller's value sits inside it
    // in m_lParam. GetItemData has to hand out that value and not the record's address.
    EXPECT_EQ(kWideData, m_list.Record(2)->m_lParam);
    // Setting data keeps the check.
    m_list.SetCheck(1, 1);
    m_list.SetItemData(1, 7);
    EXPECT_EQ(1, m_list.GetCheck(1));
    EXPECT_EQ(7u, m_list.GetItemData(1));
    // The raw message and the wrapper both have to report a missing item, although it has no
    // record to look in.
    EXPECT_EQ(LB_ERR, (int)m_list.SendMessage(LB_GETITEMDATA, 9, 0));
    EXPECT_EQ(LB_ERR, m_list.SetItemData(9, 1));
    // With strings the text searches stay the list box's own.
    EXPECT_EQ(3, m_list.FindStringExact(-1, L"Item 3"));
    EXPECT_EQ(2, m_list.FindString(-1, L"Item 2"));
}

TEST_F(CheckList, WithoutStringsTheAddedValueIsTheItemDataAndIsFoundWhole)
{
    SubclassPlainList();
    ASSERT_EQ(0, (int)m_list.SendMessage(LB_ADDSTRING, 0, 5));
    ASSERT_EQ(1, (int)m_list.SendMessage(LB_ADDSTRING, 0, kWideData));
    // The same low 32 bits with other high bits must not match.
    ASSERT_EQ(2, (int)m_list.SendMessage(LB_INSERTSTRING, 2, (LPARAM)0x0000000090ABCDEFLL));
    // This repeats item 1's value, so the searches below can show which of the two is found from
    // which start.
    ASSERT_EQ(3, (int)m_list.SendMessage(LB_ADDSTRING, 0, kWideData));
    EXPECT_EQ((DWORD_PTR)kWideData, m_list.GetItemData(1));
    EXPECT_EQ(5u, m_list.GetItemData(0));
    // The record is an object of its own; its address must not be the value that was added.
    EXPECT_NE(kWideData, (LPARAM)m_list.Record(1));
    EXPECT_EQ(1, (int)m_list.SendMessage(LB_FINDSTRING, (WPARAM)-1, kWideData));
    EXPECT_EQ(1, (int)m_list.SendMessage(LB_FINDSTRINGEXACT, (WPARAM)-1, kWideData));
    // The literal is unsigned, so widening it fills the upper half with zeros and gives exactly
    // item 2's value. Comparing just the lower halves would have stopped at item 1.
    EXPECT_EQ(2, (int)m_list.SendMessage(LB_FINDSTRING, (WPARAM)-1, (LPARAM)0x90ABCDEF));
    // From a start index on, without wrapping.
    EXPECT_EQ(3, (int)m_list.SendMessage(LB_FINDSTRING, 2, kWideData));
    // The start index itself is searched: from 0 the value 5 is found at item 0, while from 1 it
    // is missed because the search does not go round to the top.
    EXPECT_EQ(0, (int)m_list.SendMessage(LB_FINDSTRING, 0, 5));
    EXPECT_EQ(LB_ERR, (int)m_list.SendMessage(LB_FINDSTRING, 1, 5));
    EXPECT_EQ(LB_ERR, (int)m_list.SendMessage(LB_FINDSTRING, (WPARAM)-1, 6));
    // LB_SELECTSTRING follows the same search and then selects the match, so starting at 2 picks
    // item 3 and not item 1.
    EXPECT_EQ(3, (int)m_list.SendMessage(LB_SELECTSTRING, 2, kWideData));
    EXPECT_EQ(3, m_list.GetCurSel());
}

TEST_F(CheckList, DeletionFreesTheRecordAndPassesTheCallersValueOn)
{
    // The framework's deletion entry is the end of the chain: a list that
    // derives from the check list sees it through a DeleteItem that runs
    // the base first and then reads what the base left in the structure.
    struct CList : public CExtCheckListWnd {
        // These are addresses of records that have been freed by the time the test looks, so they
        // are counted but must not be followed.
        std::vector<ULONG_PTR> passed;
        void DeleteItem(LPDELETEITEMSTRUCT p) override
        {
            const ULONG_PTR nRecord = p->itemData;
            CExtCheckListWnd::DeleteItem(p);
            // The base worked on a copy: the structure still has the record.
            EXPECT_EQ(nRecord, p->itemData);
            passed.push_back(nRecord);
        }
    } list;
    HWND hWnd = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | LBS_OWNERDRAWVARIABLE, 0, 0, 100, 100,
                                  m_parent.GetSafeHwnd(), (HMENU)1, AfxGetInstanceHandle(), NULL);
    ASSERT_TRUE(list.SubclassWindow(hWnd));
    list.SendMessage(LB_ADDSTRING, 0, kWideData);
    list.SendMessage(LB_ADDSTRING, 0, 9);
    // DeleteString answers the number of items left.
    EXPECT_EQ(1, list.DeleteString(0));
    ASSERT_EQ(1u, list.passed.size());
    // The second item has moved up to index 0 and kept its record, so its value is still 9.
    EXPECT_EQ((DWORD_PTR)9, list.GetItemData(0));
    list.DestroyWindow();
    // Destroying the window deletes the item that was left, which makes the second call.
    EXPECT_EQ(2u, list.passed.size());
}

TEST_F(CheckList, ASortedListWithoutStringsComparesTheCallersValues)
{
    struct CList : public CExtCheckListWnd {
        std::vector<std::pair<ULONG_PTR, ULONG_PTR>> seen;
        int CompareItem(LPCOMPAREITEMSTRUCT p) override
        {
            // Reached from the framework with records; the base translates
            // and passes the values on to CListBox (which answers 0), so
            // compare the translated values here to keep the list sorted.
            CExtCheckListWnd::CompareItem(p);
            // An item already in the list is looked up by its index. The one being inserted has no
            // index yet and comes with -1, so its value is taken from the record that the list
            // holds while inserting.
            auto value = [this](UINT nItem, ULONG_PTR nData) -> ULONG_PTR {
                if (nItem != (UINT)-1)
                    return (ULONG_PTR)GetItemData((int)nItem);
                return nData == (ULONG_PTR)m_pInsertingRecord && nData != 0 ? (ULONG_PTR)m_pInsertingRecord->m_lParam
                                                                            : nData;
            };
            const ULONG_PTR a = value(p->itemID1, p->itemData1), b = value(p->itemID2, p->itemData2);
            seen.push_back({a, b});
            // The values are compared, not subtracted, because a pointer-wide difference may not
            // fit the int result.
            return a < b ? -1 : a > b ? 1 : 0;
        }
    } list;
    HWND hWnd = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | LBS_OWNERDRAWVARIABLE | LBS_SORT, 0, 0, 100, 100,
                                  m_parent.GetSafeHwnd(), (HMENU)1, AfxGetInstanceHandle(), NULL);
    ASSERT_TRUE(list.SubclassWindow(hWnd));
    // The values are added out of order, so the order read back below can only come from
    // CompareItem.
    list.SendMessage(LB_ADDSTRING, 0, 30);
    list.SendMessage(LB_ADDSTRING, 0, 10);
    list.SendMessage(LB_ADDSTRING, 0, 20);
    ASSERT_EQ(3, list.GetCount());
    EXPECT_EQ(10u, list.GetItemData(0));
    EXPECT_EQ(20u, list.GetItemData(1));
    EXPECT_EQ(30u, list.GetItemData(2));
    // Without this check the loop below would pass on a list that was never asked to compare.
    ASSERT_FALSE(list.seen.empty());
    // A record's address that was left untranslated would be none of the three values.
    for (const auto& pair : list.seen) {
        EXPECT_TRUE(pair.first == 10 || pair.first == 20 || pair.first == 30);
        EXPECT_TRUE(pair.second == 10 || pair.second == 20 || pair.second == 30);
    }
    list.DestroyWindow();
}

TEST_F(CheckList, AClickOnTheTextSelectsWithoutToggling)
{
    CreateList();
    Click(TextPoint(2));
    EXPECT_EQ(2, m_list.GetCurSel());
    EXPECT_EQ(0, m_list.GetCheck(2));
    // The parent records check changes alone, so the selection change made by this click does not
    // count.
    EXPECT_EQ(0, Notifications());
}

TEST_F(CheckList, AClickOnTheBoxTogglesSelectsAndTellsTheParent)
{
    CreateList();
    Click(BoxPoint(1));
    EXPECT_EQ(1, m_list.GetCheck(1));
    EXPECT_EQ(1, m_list.GetCurSel());
    ASSERT_EQ(1, Notifications());
    // This is the usual WM_COMMAND layout: the control id in the low word, the notification code
    // (40) in the high word and the list's window handle in lParam.
    EXPECT_EQ(MAKEWPARAM(kListId, 40), m_parent.m_notifications[0].first);
    EXPECT_EQ((LPARAM)m_list.GetSafeHwnd(), m_parent.m_notifications[0].second);
    Click(BoxPoint(1));
    EXPECT_EQ(0, m_list.GetCheck(1));
    EXPECT_EQ(2, Notifications());
}

TEST_F(CheckList, ADoubleClickOnTheTextToggles)
{
    CreateList();
    DoubleClick(TextPoint(3));
    EXPECT_EQ(1, m_list.GetCheck(3));
    EXPECT_EQ(3, m_list.GetCurSel());
    // The first press merely selects the item and the double-click message toggles it, so there is
    // one change and not two.
    EXPECT_EQ(1, Notifications());
}

TEST_F(CheckList, AutoThreeStateClicksCycleThroughIndeterminate)
{
    CreateList();
    m_list.m_nCheckStyle = 6;
    std::vector<int> states;
    for (int i = 0; i < 4; i++) {
        Click(BoxPoint(0));
        states.push_back(m_list.GetCheck(0));
    }
    // The fourth click shows that the cycle starts again after unchecked.
    EXPECT_EQ((std::vector<int>{1, 2, 0, 1}), states);
}

TEST_F(CheckList, ABoxClickInAMultipleSelectionListSetsEverySelectedEnabledItem)
{
    CreateList(LBS_MULTIPLESEL, 5);
    m_list.SetSel(0, TRUE);
    m_list.SetSel(2, TRUE);
    m_list.SetSel(3, TRUE);
    // Item 3 stays selected but is disabled, so it is the one selected item the click must pass
    // over.
    m_list.EnableItem(3, false);
    // The clicked item goes from 0 to 1, and that new state is given to the other selected items;
    // they are not toggled one by one.
    Click(BoxPoint(2));
    EXPECT_EQ(1, m_list.GetCheck(0));
    EXPECT_EQ(1, m_list.GetCheck(2));
    EXPECT_EQ(0, m_list.GetCheck(3));
    EXPECT_EQ(0, m_list.GetCheck(1));
    EXPECT_EQ(0, m_list.GetCheck(4));
    // The selection stays as it was.
    EXPECT_EQ(3, m_list.GetSelCount());
    // In a plain multiple-selection list a click flips the item's selection. A click on the box of
    // a selected item must not do that, or the next click would reach fewer items.
    EXPECT_GT(m_list.GetSel(2), 0);
    // Two items changed, but one click tells the parent once.
    EXPECT_EQ(1, Notifications());
    // Clearing works the same way.
    Click(BoxPoint(0));
    EXPECT_EQ(0, m_list.GetCheck(0));
    EXPECT_EQ(0, m_list.GetCheck(2));
}

TEST_F(CheckList, ABoxClickOnAnUnselectedItemInAnExtendedListSelectsItAlone)
{
    CreateList(LBS_EXTENDEDSEL, 4);
    m_list.SetSel(0, TRUE);
    Click(BoxPoint(2));
    EXPECT_EQ(1, m_list.GetCheck(2));
    // Item 0 was selected before the click, yet it gets no check: the new state goes to the
    // selection as the click leaves it.
    EXPECT_EQ(0, m_list.GetCheck(0));
    EXPECT_GT(m_list.GetSel(2), 0);
}

TEST_F(CheckList, ADisabledItemNeverTogglesByMouseOrSpace)
{
    CreateList();
    m_list.EnableItem(1, false);
    Click(BoxPoint(1));
    DoubleClick(TextPoint(1));
    // A double click on the box is two presses that would each toggle an enabled item.
    DoubleClick(BoxPoint(1));
    Space(1);
    EXPECT_EQ(0, m_list.GetCheck(1));
    // The check alone could not show this, since an even number of toggles ends at 0 again. The
    // notification count would.
    EXPECT_EQ(0, Notifications());
    // Space deselects it.
    EXPECT_NE(1, m_list.GetCurSel());
}

TEST_F(CheckList, SpaceTogglesTheCaretItemAndNeverReachesTheList)
{
    CreateList();
    m_list.SetCurSel(2);
    Space(2);
    EXPECT_EQ(1, m_list.GetCheck(2));
    EXPECT_EQ(1, Notifications());
    Space(2);
    EXPECT_EQ(0, m_list.GetCheck(2));
    EXPECT_EQ(2, Notifications());
}

TEST_F(CheckList, SpaceInAnExtendedListPassesTheStateToTheSelection)
{
    CreateList(LBS_EXTENDEDSEL);
    m_list.SetSel(1, TRUE);
    m_list.SetSel(3, TRUE);
    // The caret item goes from 0 to 1 and item 1 takes over that state because it is selected too.
    // Item 0 is not selected and keeps its own.
    Space(3);
    EXPECT_EQ(1, m_list.GetCheck(1));
    EXPECT_EQ(1, m_list.GetCheck(3));
    EXPECT_EQ(0, m_list.GetCheck(0));
}

TEST_F(CheckList, SpaceInAMultipleSelectionListChecksASelectedItemAndTogglesItsSelection)
{
    CreateList(LBS_MULTIPLESEL);
    m_list.SetSel(1, TRUE);
    // One key press does two things here: it checks the item because it is selected, and then
    // takes it out of the selection. That is why the next press finds it unselected.
    Space(1);
    EXPECT_EQ(1, m_list.GetCheck(1));
    EXPECT_EQ(0, m_list.GetSel(1));
    EXPECT_EQ(1, Notifications());
    // Unselected: only the selection changes.
    Space(1);
    EXPECT_EQ(1, m_list.GetCheck(1));
    EXPECT_GT(m_list.GetSel(1), 0);
    EXPECT_EQ(1, Notifications());
    // Disabled: deselected, unchanged.
    m_list.EnableItem(1, false);
    Space(1);
    EXPECT_EQ(0, m_list.GetSel(1));
    EXPECT_EQ(1, m_list.GetCheck(1));
}

TEST_F(CheckList, ItemsAreAsHighAsTheirTextOrBoxPlusTheTextMargins)
{
    CreateList();
    CClientDC dc(&m_list);
    // A new client DC starts with the system font, so the list's font has to be selected for the
    // text to measure the same. The old font goes back before the DC is released.
    CFont* pOld = dc.SelectObject(CFont::FromHandle(m_hFont));
    CRect rcText(0, 0, 0, 0);
    dc.DrawText(L"Item 0", &rcText, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(pOld);
    const CSize sizeBox = m_list.GetCheckSize(dc, 0);
    // The 2 is the top and bottom text margin of 1 pixel each, as checked in the next line. With a
    // text 16 pixels high and a box of 13, the item is 18 high.
    EXPECT_EQ(std::max(rcText.Height(), (int)sizeBox.cy) + 2, m_list.GetItemHeight(0));
    EXPECT_EQ(CRect(2, 1, 2, 1), m_list.GetItemTextMargins(0));
    EXPECT_EQ(CRect(1, 0, 2, 0), m_list.GetCheckMargins(0));
    // Index 7 is past the end: the margins are empty and there is no font, where an existing item
    // answers the list's own font.
    EXPECT_EQ(CRect(0, 0, 0, 0), m_list.GetCheckMargins(7));
    EXPECT_EQ(nullptr, m_list.GetItemFont(7));
    EXPECT_EQ(m_hFont, m_list.GetItemFont(0));
}

TEST_F(CheckList, BoxesComeFromThePaintManagerOrTheSystemAtThirteenPixels)
{
    CreateList();
    CClientDC dc(&m_list);
    m_list.m_bPaintManagerBoxes = false;
    const CSize size = m_list.GetCheckSize(dc, 0);
    // The system's box size depends on the machine, so the test asks just for a usable one.
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    // Style 7 has no box to measure and falls back to 13 by 13.
    m_list.m_nCheckStyle = 7;
    EXPECT_EQ(CSize(13, 13), m_list.GetCheckSize(dc, 0));
}

TEST_F(CheckList, SelectedTextIsHighlightedAndTheAreaBelowTheLastItemIsTheWindowColour)
{
    CreateList();
    m_list.SetCurSel(1);
    m_list.SetCheck(0, 1);
    std::unique_ptr<mfctest::Canvas> canvas = PrintClientCanvas(m_list.GetSafeHwnd());
    CExtPaintManager* pPM = m_list.GetPaintManager();
    CRect rc1, rc3;
    m_list.GetItemRect(1, &rc1);
    m_list.GetItemRect(3, &rc3);
    // Right of the text, inside the focus rectangle.
    EXPECT_EQ(pPM->GetColor(13, &m_list), canvas->Pixel(rc1.right - 5, rc1.CenterPoint().y));
    // Item 3 is not selected, so it must show the same background colour as the empty area below
    // the items.
    EXPECT_EQ(pPM->GetColor(5, &m_list), canvas->Pixel(rc3.right - 5, rc3.CenterPoint().y));
    EXPECT_EQ(pPM->GetColor(5, &m_list), canvas->Pixel(100, rc3.bottom + 20));
    EXPECT_EQ(pPM->GetColor(5, &m_list), canvas->Pixel(100, 190));
    // A picture of the box looks (checked, indeterminate, disabled) for a
    // person to look at.
    m_list.m_nCheckStyle = 6;
    // The style has to be changed first, because state 2 is refused by the default style.
    m_list.SetCheck(2, 2);
    m_list.EnableItem(3, false);
    m_list.SetCheck(3, 1);
    canvas = PrintClientCanvas(m_list.GetSafeHwnd());
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"controls", L"check-list.png"), canvas->Handle(), 200,
                                        200, 2));
}

TEST_F(CheckList, TheBoxIsPaintedLikeThePaintManagersCheckBox)
{
    CreateList();
    m_list.SetCheck(0, 1);
    std::unique_ptr<mfctest::Canvas> canvas = PrintClientCanvas(m_list.GetSafeHwnd());
    CRect rcItem;
    m_list.GetItemRect(0, &rcItem);
    CClientDC dc(&m_list);
    const CSize sizeBox = m_list.GetCheckSize(dc, 0);
    // This repeats the list's own layout: a left margin of 1, the box centred vertically, and a
    // right margin of 2 included in the width. With an item 18 high and a box of 13 by 13, the
    // rectangle starts 2 below the item's top and is 15 wide.
    CRect rcBox(rcItem.left + 1, rcItem.top + (rcItem.Height() - sizeBox.cy) / 2, 0, 0);
    rcBox.right = rcBox.left + sizeBox.cx + 2;
    rcBox.bottom = rcBox.top + sizeBox.cy;
    // The expected picture covers a single item, so the rectangle is shifted from list coordinates
    // to the item's own before painting.
    mfctest::Canvas expected(rcItem.Width(), rcItem.Height(), m_list.GetPaintManager()->GetColor(5, &m_list));
    CRect rcExpected(rcBox);
    rcExpected.OffsetRect(-rcItem.left, -rcItem.top);
    CExtPaintManager::CheckRadioPaintData data(&m_list, 1, false, false, rcExpected, L"", false, false, true, false,
                                               DT_LEFT, NULL, true);
    m_list.GetPaintManager()->PaintCheckBox(expected.DC(), data);
    int nDifferent = 0, nPainted = 0;
    for (int y = rcBox.top; y < rcBox.bottom; y++)
        for (int x = rcBox.left; x < rcBox.right; x++) {
            const COLORREF clr = expected.Pixel(x - rcItem.left, y - rcItem.top);
            // Pixels that differ from the background are counted so that two blank pictures cannot
            // pass as equal.
            if (clr != m_list.GetPaintManager()->GetColor(5, &m_list))
                nPainted++;
            if (canvas->Pixel(x, y) != clr)
                nDifferent++;
        }
    EXPECT_GT(nPainted, 10);
    EXPECT_EQ(0, nDifferent);
}

TEST_F(CheckList, WithoutPaintManagerOrVisualStylesTheSystemDrawsTheBoxes)
{
    CreateList();
    m_list.m_bPaintManagerBoxes = false;
    // The theme library is bound to nothing, which leaves DrawFrameControl as the way to draw a
    // box. The holder is global, so it has to be bound again at the end. The checks below are
    // EXPECTs, which carry on after a failure; an ASSERT here would skip that step and affect
    // later tests.
    g_PaintManagerHolder.m_UxTheme.Bind(CExtSystemLibrarySource::Nothing());
    const struct {
        int nStyle, nCheck;
        bool bEnabled;
        UINT nFrameState;
    } cases[] = {
        {2, 1, true, DFCS_BUTTONCHECK | DFCS_CHECKED},
        {2, 0, false, DFCS_BUTTONCHECK | DFCS_INACTIVE},
        {4, 1, true, DFCS_BUTTONRADIO | DFCS_CHECKED},
        {9, 0, true, DFCS_BUTTONRADIO},
        {6, 2, true, DFCS_BUTTON3STATE | DFCS_CHECKED},
        {5, 1, false, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE},
    };
    for (const auto& c : cases) {
        // The style comes before the check, since state 2 is taken by the three-state styles
        // alone.
        m_list.m_nCheckStyle = c.nStyle;
        // An item left disabled by the row before still takes the new state: being disabled blocks
        // the mouse and Space, not SetCheck.
        m_list.SetCheck(0, c.nCheck);
        m_list.EnableItem(0, c.bEnabled);
        mfctest::Canvas actual(20, 20, RGB(1, 2, 3)), expected(20, 20, RGB(1, 2, 3));
        const CRect rcBox(2, 3, 17, 16);
        m_list.PaintCheck(actual.DC(), rcBox, 0);
        // DrawFrameControl takes a rectangle it may write to, so it gets a copy.
        CRect rc(rcBox);
        ::DrawFrameControl(expected.Handle(), &rc, DFC_BUTTON, c.nFrameState);
        int nDifferent = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                nDifferent += actual.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(0, nDifferent) << "style " << c.nStyle << " check " << c.nCheck;
        // The odd fill colour marks pixels nobody painted; more than 20 of the 400 must have
        // changed, or two empty pictures would match.
        EXPECT_GT(20 * 20 - actual.Count(RGB(1, 2, 3)), 20);
    }
    g_PaintManagerHolder.m_UxTheme.Bind(CExtSystemLibrarySource::SystemFolder());
}

TEST_F(CheckList, WithVisualStylesTheThemedPartsAreDrawn)
{
    CreateList();
    m_list.m_bPaintManagerBoxes = false;
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    // Without an active theme there is nothing to compare with, so the test is skipped instead of
    // failing.
    if (theme.OpenThemeData(m_list.GetSafeHwnd(), L"BUTTON") == NULL)
        GTEST_SKIP() << "no BUTTON theme";
    // Part 3 is the theme's check box and part 2 its radio button. The state is four times the
    // check plus 1 when enabled or 4 when disabled: an enabled indeterminate box gives 2 * 4 + 1 =
    // 9, a disabled one 2 * 4 + 4 = 12.
    const struct {
        int nStyle, nCheck;
        bool bEnabled;
        int nPart, nState;
    } cases[] = {
        {2, 1, true, 3, 5}, {3, 0, false, 3, 4}, {6, 2, true, 3, 9}, {5, 2, false, 3, 12},
        {4, 1, true, 2, 5}, {9, 1, false, 2, 8},
    };
    for (const auto& c : cases) {
        m_list.m_nCheckStyle = c.nStyle;
        m_list.SetCheck(0, c.nCheck);
        m_list.EnableItem(0, c.bEnabled);
        mfctest::Canvas actual(20, 20, RGB(1, 2, 3)), expected(20, 20, RGB(1, 2, 3));
        const CRect rcBox(2, 3, 17, 16);
        m_list.PaintCheck(actual.DC(), rcBox, 0);
        // The theme object is shared with the list's painting, so the class is opened again here
        // and nothing depends on what PaintCheck left open.
        ASSERT_NE(nullptr, theme.OpenThemeData(m_list.GetSafeHwnd(), L"BUTTON"));
        ASSERT_EQ(S_OK, theme.DrawThemeBackground(expected.Handle(), c.nPart, c.nState, &rcBox, &rcBox));
        int nDifferent = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                nDifferent += actual.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(0, nDifferent) << "style " << c.nStyle << " check " << c.nCheck;
    }
    // Group boxes and user buttons have no themed box.
    m_list.m_nCheckStyle = 7;
    mfctest::Canvas none(20, 20, RGB(1, 2, 3));
    m_list.PaintCheck(none.DC(), CRect(2, 3, 17, 16), 0);
    // All 20 * 20 pixels keep the fill colour.
    EXPECT_EQ(400, none.Count(RGB(1, 2, 3)));
}

TEST_F(CheckList, ListsComeAndGoWithoutLeavingObjectsOrRecords)
{
    ExpectRoundsLeaveNothingBehind([this] {
        // The list is a local of the round, so its record count starts at zero each time.
        CTestCheckList list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(0, 0, 120, 120), &m_parent, 5));
        for (int i = 0; i < 5; i++)
            list.AddString(L"Entry");
        // The three calls make a record in three different ways: through the check, the item data
        // and the enabled state. Items 0 and 4 stay without one.
        list.SetCheck(1, 1);
        list.SetItemData(2, 77);
        list.EnableItem(3, false);
        list.SetSel(1, TRUE);
        list.UpdateWindow();
        std::unique_ptr<mfctest::Canvas> canvas = PrintClientCanvas(list.GetSafeHwnd());
        // Deleting item 1 frees one record by itself and destroying the window frees the other
        // two, so both ways of deletion are covered.
        list.DeleteString(1);
        list.DestroyWindow();
        // Items 1, 2 and 3 had records.
        EXPECT_EQ(3, list.m_nRecordsDeleted);
    });
}

} // namespace
