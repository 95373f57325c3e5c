// Test runs alone: the filter popup hides when the active window changes, which other test programs' windows do.
// The toolkit combo box driven by messages: item records follow the items,
// the closed list's keys skip disabled items, a chosen disabled item is
// taken back, the filter popup lists the items whose text without its URL
// prefix begins with the filter text and is hidden and emptied when items go,
// its mouse handling chooses and resizes, and owner-drawn items paint their
// cells.
#include <gtest/gtest.h>

#include "ComboBoxTestSupport.h"
#include "ExtPaintManagerHolder.h"

using namespace combotest;

namespace {

// The tests create real combo boxes through AddCombo and read the result from the control, its
// item records and the codes the parent window collects in m_parent.m_codes. Many tests clear that
// list just before the step under test, so the notifications of the set-up are not counted. Sent
// messages have done their work when the call returns, while posted work needs PumpPending first.
// The filter popup tests hand key messages to PreTranslateMessage and screen points to the popup's
// mouse filters, so they need neither keyboard nor mouse. The painting tests draw into a memory
// canvas and look at its pixels.
class ComboBox : public ComboFixture {};

TEST_F(ComboBox, ItemRecordsFollowTheItems)
{
    CExtComboBox* p = AddCombo({L"one", L"two"});
    ASSERT_EQ(p->m_arrItems.GetSize(), 2);
    EXPECT_EQ(p->GetItemRecord(1)->m_arrCells[0]->m_strText, CString(L"two"));
    // Inserting in the middle has to move the record of "two" up to index 2. A record appended at
    // the end instead would leave "two" at index 1 and fail the check below.
    p->InsertString(1, L"between");
    ASSERT_EQ(p->m_arrItems.GetSize(), 3);
    EXPECT_EQ(p->GetItemRecord(1)->m_arrCells[0]->m_strText, CString(L"between"));
    EXPECT_TRUE(p->GetItemRecord(1)->IsEnabled());
    // Index 0 was "one", so "between" moves down to 0 and "two" to 1. With two items left, 2 is
    // the first index past the end in the checks that follow.
    p->DeleteString(0);
    ASSERT_EQ(p->m_arrItems.GetSize(), 2);
    EXPECT_EQ(p->GetItemRecord(0)->m_arrCells[0]->m_strText, CString(L"between"));
    // An index without a record, be it -1 for no selection or the item count itself, answers false
    // instead of reading outside the array.
    EXPECT_FALSE(p->IsItemEnabled(-1));
    EXPECT_FALSE(p->IsItemEnabled(2));
    EXPECT_TRUE(p->EnableItem(1, false));
    EXPECT_FALSE(p->IsItemEnabled(1));
    p->ResetContent();
    EXPECT_EQ(p->m_arrItems.GetSize(), 0);
}

TEST_F(ComboBox, OptionsStartAsDocumented)
{
    CExtComboBox* p = AddCombo({});
    // The hooked bit is masked off here and checked on its own in the next line, so the number
    // covers just the other options.
    EXPECT_EQ(p->m_nOptions & ~CExtComboBoxBase::optEditHooked, 0x49);
    EXPECT_TRUE(p->IsOption(CExtComboBoxBase::optEditHooked));
    ASSERT_NE(p->GetEditHook(), nullptr);
    // The edit's context menu follows the combo box's option; its colours
    // are the combo box's.
    EXPECT_NE(p->GetEditHook()->m_nEditOptions & CExtEditBase::optionContextMenu, 0);
    // The colour is written straight into the field and nothing tells the edit about it, so the
    // edit has to ask the combo box at the time of use and not keep a copy.
    p->m_clrBackground = RGB(7, 8, 9);
    EXPECT_EQ(p->GetEditHook()->GetBkColor(), RGB(7, 8, 9));
    p->SetOption(CExtComboBoxBase::optEditContextMenu, false);
    // The edit holds its own option bits, so the combo box's changed option is synchronised into
    // them before they are read.
    p->GetEditHook()->SyncContextMenuOption();
    EXPECT_EQ(p->GetEditHook()->m_nEditOptions & CExtEditBase::optionContextMenu, 0);
    EXPECT_EQ(p->OnFilterPopupMinSize(), CSize(40, 20));
    EXPECT_EQ(p->OnQueryColumnWidth(0), 25);
    // A stored width of 0 stays 0, 10 is raised to 25 and 60 passes unchanged. Column 0 has no
    // entry and answered 25 above. Taking the larger of 25 and the stored width for every column
    // would break the zero case.
    p->m_mapColumnWidths.SetAt(1, 0);
    p->m_mapColumnWidths.SetAt(2, 10);
    p->m_mapColumnWidths.SetAt(3, 60);
    EXPECT_EQ(p->OnQueryColumnWidth(1), 0);
    EXPECT_EQ(p->OnQueryColumnWidth(2), 25);
    EXPECT_EQ(p->OnQueryColumnWidth(3), 60);
    // A CBS_DROPDOWNLIST combo box has no edit control, so there is nothing to hook and callers
    // must expect a null GetEditHook.
    CExtComboBox* pList = AddCombo({}, CBS_DROPDOWNLIST, CRect(20, 60, 220, 200), 101);
    EXPECT_EQ(pList->GetEditHook(), nullptr);
}

// One row of the key table: the enabled flag of each item by index, the selection before the key,
// the key, and the selection after it. A selection of -1 means none. Equal start and expected
// selections also mean that no notification may arrive.
struct ClosedKeyCase {
    const char* name;
    std::vector<bool> enabled;
    int nStartSel;
    UINT nKey;
    int nExpectedSel;
};

class ComboClosedKeys : public ComboFixture, public testing::WithParamInterface<ClosedKeyCase> {};

TEST_P(ComboClosedKeys, SkipDisabledItems)
{
    const ClosedKeyCase& c = GetParam();
    CExtComboBox* p = AddCombo({L"a", L"b", L"c", L"d"}, CBS_DROPDOWNLIST);
    // A row may hold at most four flags, because the combo box has four items and a flag is
    // applied to the item of the same index.
    for (int i = 0; i < (int)c.enabled.size(); i++)
        p->EnableItem(i, c.enabled[i]);
    // The start selection is set before the codes are cleared, so whatever it might report cannot
    // be mistaken for the key's notifications.
    p->SetCurSel(c.nStartSel);
    m_parent.m_codes.clear();
    p->SendMessage(WM_KEYDOWN, c.nKey, 0);
    EXPECT_EQ(p->GetCurSel(), c.nExpectedSel);
    // A key that moves the selection reports CBN_SELENDOK and CBN_SELCHANGE once each. A key that
    // finds no other enabled item, such as Down at index 1 with 2 and 3 disabled, reports neither.
    const bool bChanged = c.nExpectedSel != c.nStartSel;
    EXPECT_EQ(m_parent.Count(CBN_SELENDOK), bChanged ? 1 : 0);
    EXPECT_EQ(m_parent.Count(CBN_SELCHANGE), bChanged ? 1 : 0);
}

// The rows pin the ends of the searches. With item 3 alone enabled, Home, and Down without a
// selection, both leave -1, because these searches stop short of the last item. Down from a
// selected item 0 does reach item 3 over the disabled 1 and 2. Page Down with item 0 alone enabled
// goes back as far as index 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ComboClosedKeys,
    testing::Values(ClosedKeyCase{"HomeWithOnlyTheLastEnabledSelectsNothing", {false, false, false, true}, -1, VK_HOME, -1},
                    ClosedKeyCase{"HomeTakesTheFirstEnabled", {false, true, true, true}, 3, VK_HOME, 1},
                    ClosedKeyCase{"PageUpTakesTheFirstEnabled", {false, false, true, true}, 3, VK_PRIOR, 2},
                    ClosedKeyCase{"EndTakesTheLastEnabled", {true, true, true, false}, 0, VK_END, 2},
                    ClosedKeyCase{"PageDownTakesTheLastEnabled", {true, false, false, false}, -1, VK_NEXT, 0},
                    ClosedKeyCase{"DownSkipsDisabled", {true, false, false, true}, 0, VK_DOWN, 3},
                    ClosedKeyCase{"RightSkipsDisabled", {true, false, true, true}, 0, VK_RIGHT, 2},
                    ClosedKeyCase{"DownAtTheLastEnabledStays", {true, true, false, false}, 1, VK_DOWN, 1},
                    ClosedKeyCase{"UpSkipsDisabled", {true, false, false, true}, 3, VK_UP, 0},
                    ClosedKeyCase{"LeftWithoutSelectionTakesTheLastButTheFirst", {true, true, true, false}, -1, VK_LEFT, 2},
                    ClosedKeyCase{"DownWithoutSelectionTakesTheFirstButTheLast", {false, false, false, true}, -1, VK_DOWN, -1}),
    [](const testing::TestParamInfo<ClosedKeyCase>& info) { return std::string(info.param.name); });

TEST_F(ComboBox, MessageSelectionChangesNotifyOnlyWithTheOption)
{
    CExtComboBox* p = AddCombo({L"a", L"b"}, CBS_DROPDOWNLIST);
    m_parent.m_codes.clear();
    // A plain Windows combo box sends no notification for CB_SETCURSEL, and without the option
    // this one keeps to that.
    p->SetCurSel(1);
    EXPECT_TRUE(m_parent.m_codes.empty());
    p->SetOption(CExtComboBoxBase::optNotifyMessageSelChange, true);
    p->SetCurSel(0);
    // Comparing the whole vector checks the order as well as the number: CBN_SELENDOK comes before
    // CBN_SELCHANGE.
    EXPECT_EQ(m_parent.m_codes, (std::vector<UINT>{CBN_SELENDOK, CBN_SELCHANGE}));
    m_parent.m_codes.clear();
    // Item 0 is already selected, so nothing changes and even with the option on nothing is
    // reported.
    p->SetCurSel(0);
    EXPECT_TRUE(m_parent.m_codes.empty());
    // The key handler leaves the notifying to CB_SETCURSEL.
    p->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // Down moved the selection from 0 to 1. If the key handler notified as well as CB_SETCURSEL,
    // four codes would be listed here instead of two.
    EXPECT_EQ(m_parent.m_codes, (std::vector<UINT>{CBN_SELENDOK, CBN_SELCHANGE}));
    m_parent.m_codes.clear();
    // Item 1 is still selected at this point. Emptying the list takes that selection away, which
    // is reported as a change but not as a choice, so CBN_SELENDOK is absent.
    p->ResetContent();
    EXPECT_EQ(m_parent.m_codes, (std::vector<UINT>{CBN_SELCHANGE}));
}

TEST_F(ComboBox, ChoosingADisabledItemPutsBackThePreviousTextAndNotifies)
{
    CExtComboBox* p = AddCombo({L"alpha", L"beta", L"gamma"});
    p->EnableItem(1, false);
    p->SetWindowText(L"alpha");
    // The parent reflects the choice's notification to the combo box.
    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELENDOK), (LPARAM)p->m_hWnd);
    // The order matters: the notification came while the edit still held "alpha", which is the
    // text to go back to. Setting "beta" afterwards plays the part of the choice filling in the
    // edit.
    p->SetWindowText(L"beta");
    // Cleared after the text was set, so the one CBN_SELCHANGE counted below comes from putting
    // the old text back while the messages are pumped.
    m_parent.m_codes.clear();
    PumpPending();
    EXPECT_EQ(EditText(*p), CString(L"alpha"));
    EXPECT_EQ(m_parent.Count(CBN_SELCHANGE), 1);
    // An enabled choice stays.
    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELENDOK), (LPARAM)p->m_hWnd);
    p->SetWindowText(L"gamma");
    m_parent.m_codes.clear();
    PumpPending();
    EXPECT_EQ(EditText(*p), CString(L"gamma"));
    EXPECT_EQ(m_parent.Count(CBN_SELCHANGE), 0);
}

// The letter b begins item 1, which is disabled, so 1 is the one answer that must not come back.
// The test leaves open which other value is returned.
TEST_F(ComboBox, CharToItemAnswersNoChangeForADisabledItem)
{
    CExtComboBox* p = AddCombo({L"a", L"b"}, CBS_DROPDOWNLIST);
    p->EnableItem(1, false);
    // The default answer of a combo box is -1; a disabled item's index is refused.
    EXPECT_NE(p->SendMessage(WM_CHARTOITEM, MAKEWPARAM('b', 0), 0), 1);
}

TEST_F(ComboBox, UrlPrefixesAreCutInOrder)
{
    EXPECT_EQ(CExtComboBoxBase::StripUrlPrefixes(L"http://www.example.org"), CString(L"example.org"));
    // The prefixes are compared without regard to case, and what remains keeps its own case.
    EXPECT_EQ(CExtComboBoxBase::StripUrlPrefixes(L"HTTP://WWW.Example.org"), CString(L"Example.org"));
    EXPECT_EQ(CExtComboBoxBase::StripUrlPrefixes(L"ftp://www.files.net"), CString(L"files.net"));
    EXPECT_EQ(CExtComboBoxBase::StripUrlPrefixes(L"file://c/x"), CString(L"c/x"));
    EXPECT_EQ(CExtComboBoxBase::StripUrlPrefixes(L"www.site.com"), CString(L"site.com"));
    EXPECT_EQ(CExtComboBoxBase::StripUrlPrefixes(L"example"), CString(L"example"));
}

// ---- filter popup ----

MSG KeyDownMessage(HWND hWnd, WPARAM wVk)
{
    // The message is not queued but handed straight to PreTranslateMessage, so the window, the
    // message and the key are filled in and the rest stays zero.
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = wVk;
    return msg;
}

class ComboFilterPopup : public ComboFixture {
protected:
    // Without their prefixes, items 0, 1, 3 and 4 begin with "exa" in either case and item 2,
    // "other", does not. Entry and item indexes therefore part after the gap: entry 2 is item 3
    // and entry 3 is item 4. Several tests below rely on this.
    CExtComboBox* AddFilterCombo()
    {
        CExtComboBox* p = AddCombo({L"http://www.example.org", L"exact", L"other", L"www.exam.net", L"Exabyte"},
                                   CBS_DROPDOWN | CBS_AUTOHSCROLL, CRect(20, 20, 220, 200));
        p->SetFilterPopup(true);
        return p;
    }
    // Reads the popup's texts in display order. They are the whole item texts, since the prefix is
    // cut for the comparison and not for display.
    static std::vector<CString> Entries(CExtComboBoxFilterPopupListBox* pPopup)
    {
        std::vector<CString> v;
        for (int i = 0; i < pPopup->GetCount(); i++) {
            CString s;
            pPopup->GetText(i, s);
            v.push_back(s);
        }
        return v;
    }
};

TEST_F(ComboFilterPopup, ListsItemsWhoseTextWithoutPrefixBeginsWithTheFilter)
{
    CExtComboBox* p = AddFilterCombo();
    p->ShowFilterPopup(L"exa");
    PumpPending();
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(p->IsFilterPopupVisible());
    EXPECT_EQ(Entries(pPopup), (std::vector<CString>{L"http://www.example.org", L"exact", L"www.exam.net", L"Exabyte"}));
    // The pointers are compared, not the contents: an entry refers to the combo box's own record
    // and keeps no copy. Entry 3 is item 4 because "other" was skipped.
    EXPECT_EQ(pPopup->GetEntryRecord(0), p->GetItemRecord(0));
    EXPECT_EQ(pPopup->GetEntryRecord(3), p->GetItemRecord(4));
    // At the combo box's bottom-left corner, as wide as the combo box, never
    // activated and topmost.
    CRect rcCombo, rcPopup;
    p->GetWindowRect(&rcCombo);
    pPopup->GetWindowRect(&rcPopup);
    EXPECT_EQ(rcPopup.TopLeft(), CPoint(rcCombo.left, rcCombo.bottom));
    // The combo box is 200 wide, so the width is the larger of 150 and 200, which is 200. The
    // height is the larger of 100 and two thirds of 200, which is 133.
    EXPECT_EQ(rcPopup.Width(), std::max(150, rcCombo.Width()));
    EXPECT_EQ(rcPopup.Height(), std::max(100, ::MulDiv(rcCombo.Width(), 2, 3)));
    EXPECT_EQ(pPopup->GetStyle() & (WS_POPUP | WS_BORDER | LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT),
              (DWORD)(WS_POPUP | WS_BORDER | LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT));
    EXPECT_EQ(pPopup->GetExStyle() & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), (DWORD)(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    EXPECT_EQ(pPopup->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_parent.m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    // The popup is refilled and not created anew: pPopup was fetched before this call and lists
    // the new match.
    p->ShowFilterPopup(L"oth");
    EXPECT_EQ(Entries(pPopup), (std::vector<CString>{L"other"}));
}

TEST_F(ComboFilterPopup, AnEmptyTextOrNoMatchHidesIt)
{
    CExtComboBox* p = AddFilterCombo();
    p->ShowFilterPopup(L"exa");
    EXPECT_TRUE(p->IsFilterPopupVisible());
    p->ShowFilterPopup(L"");
    EXPECT_FALSE(p->IsFilterPopupVisible());
    // Shown again first, so that the next check sees the popup hidden by the missing match and not
    // still hidden by the empty text.
    p->ShowFilterPopup(L"exa");
    EXPECT_TRUE(p->IsFilterPopupVisible());
    p->ShowFilterPopup(L"zzz");
    EXPECT_FALSE(p->IsFilterPopupVisible());
}

TEST_F(ComboFilterPopup, DeletingOrResettingItemsHidesAndEmptiesIt)
{
    CExtComboBox* p = AddFilterCombo();
    p->ShowFilterPopup(L"exa");
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    ASSERT_NE(pPopup, nullptr);
    // The entries point at item records, and deleting "exact" removes one of them. Both the list
    // box rows and m_arrEntries must go, or a later paint would follow a dead pointer.
    p->DeleteString(1);
    EXPECT_FALSE(p->IsFilterPopupVisible());
    EXPECT_EQ(pPopup->GetCount(), 0);
    EXPECT_EQ(pPopup->m_arrEntries.GetSize(), 0);
    p->ShowFilterPopup(L"exa");
    // Three of the four matches are left now that "exact" is gone.
    EXPECT_EQ(pPopup->GetCount(), 3);
    p->ResetContent();
    EXPECT_FALSE(p->IsFilterPopupVisible());
    EXPECT_EQ(pPopup->GetCount(), 0);
    // Painting it again touches no freed record.
    pPopup->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
}

TEST_F(ComboFilterPopup, EnterChoosesTheFirstEntryAndEscapeHides)
{
    CExtComboBox* p = AddFilterCombo();
    p->GetEditHook()->SetFocus();
    p->ShowFilterPopup(L"exa");
    m_parent.m_codes.clear();
    MSG msg = KeyDownMessage(p->GetEditHook()->m_hWnd, VK_RETURN);
    EXPECT_TRUE(p->PreTranslateMessage(&msg));
    EXPECT_FALSE(p->IsFilterPopupVisible());
    // No entry was highlighted before Enter, so the first one, item 0, is taken.
    EXPECT_EQ(p->GetCurSel(), 0);
    EXPECT_EQ(m_parent.Count(CBN_SELENDOK), 1);
    p->ShowFilterPopup(L"exa");
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(p->PreTranslateMessage(&msg));
    EXPECT_FALSE(p->IsFilterPopupVisible());
}

TEST_F(ComboFilterPopup, DownMovesOverEnabledEntriesAndSelectsTheItemWithItsWholeText)
{
    CExtComboBox* p = AddFilterCombo();
    p->EnableItem(1, false);
    p->GetEditHook()->SetFocus();
    p->ShowFilterPopup(L"exa");
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    MSG msg = KeyDownMessage(p->GetEditHook()->m_hWnd, VK_DOWN);
    // The first Down starts without a selection and lands on entry 0.
    EXPECT_TRUE(p->PreTranslateMessage(&msg));
    EXPECT_EQ(pPopup->GetCurSel(), 0);
    EXPECT_TRUE(p->PreTranslateMessage(&msg));
    // "exact" is disabled.
    EXPECT_EQ(pPopup->GetCurSel(), 2);
    // Entry 2 is item 3, because "other" at index 2 is not listed. The combo box follows the
    // highlight while the popup stays open.
    EXPECT_EQ(p->GetCurSel(), 3);
    EXPECT_EQ(EditText(*p), CString(L"www.exam.net"));
    EXPECT_EQ(p->GetEditSel(), (DWORD)MAKELONG(0, 12));
    EXPECT_TRUE(p->IsFilterPopupVisible());
}

TEST_F(ComboFilterPopup, AClickBelowTheLastItemChoosesNothingAndOneOnAnItemChoosesIt)
{
    CExtComboBox* p = AddFilterCombo();
    p->ShowFilterPopup(L"oth");
    PumpPending();
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    CRect rcItem;
    pPopup->GetItemRect(0, &rcItem);
    // The popup is at least 100 high and holds a single row, so this point lies inside the window
    // but on no entry. LB_ITEMFROMPOINT answers the nearest item even there, so going by its index
    // alone would choose "other".
    CPoint ptBelow(rcItem.left + 20, rcItem.bottom + 15);
    pPopup->ClientToScreen(&ptBelow);
    m_parent.m_codes.clear();
    // The mouse filters take screen coordinates. The second argument is true for the press and
    // false for the release, and a click needs both.
    EXPECT_TRUE(pPopup->OnMouseClickFilter(ptBelow, true, 0));
    EXPECT_TRUE(pPopup->OnMouseClickFilter(ptBelow, false, 0));
    EXPECT_TRUE(p->IsFilterPopupVisible());
    EXPECT_EQ(p->GetCurSel(), -1);
    EXPECT_TRUE(m_parent.m_codes.empty());
    CPoint ptOn(rcItem.CenterPoint());
    pPopup->ClientToScreen(&ptOn);
    EXPECT_TRUE(pPopup->OnMouseClickFilter(ptOn, true, 0));
    EXPECT_TRUE(pPopup->OnMouseClickFilter(ptOn, false, 0));
    EXPECT_FALSE(p->IsFilterPopupVisible());
    // The chosen row is entry 0 of the popup but item 2 of the combo box.
    EXPECT_EQ(p->GetCurSel(), 2);
    EXPECT_EQ(m_parent.Count(CBN_SELENDOK), 1);
}

TEST_F(ComboFilterPopup, AClickOnADisabledEntryChoosesNothing)
{
    CExtComboBox* p = AddFilterCombo();
    p->EnableItem(2, false);
    p->ShowFilterPopup(L"oth");
    PumpPending();
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    CRect rcItem;
    pPopup->GetItemRect(0, &rcItem);
    CPoint ptOn(rcItem.CenterPoint());
    pPopup->ClientToScreen(&ptOn);
    pPopup->OnMouseClickFilter(ptOn, true, 0);
    pPopup->OnMouseClickFilter(ptOn, false, 0);
    // The popup stays open after a refused click, so another entry can still be picked.
    EXPECT_TRUE(p->IsFilterPopupVisible());
    EXPECT_EQ(p->GetCurSel(), -1);
}

TEST_F(ComboFilterPopup, TheCornerResizesItNeverBelowTheMinimumAndTheSizeSurvivesHiding)
{
    CExtComboBox* p = AddFilterCombo();
    p->ShowFilterPopup(L"exa");
    PumpPending();
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    const CPoint ptCorner(rcPopup.right - 2, rcPopup.bottom - 2);
    EXPECT_EQ(pPopup->HitTestZone(ptCorner), CExtComboBoxFilterPopupListBox::zoneCorner);
    // Answering HTCLIENT at the corner keeps the system from starting its own sizing; the popup
    // does the sizing itself.
    EXPECT_EQ(pPopup->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y)), HTCLIENT);
    EXPECT_TRUE(pPopup->OnMouseClickFilter(ptCorner, true, 0));
    EXPECT_TRUE(pPopup->IsResizing());
    // With the capture held, moves outside the window still reach the popup, which growing it
    // depends on.
    EXPECT_EQ(::GetCapture(), pPopup->m_hWnd);
    // Larger both ways.
    EXPECT_TRUE(pPopup->OnMouseMoveFilter(CPoint(rcPopup.right + 60, rcPopup.bottom + 30)));
    CRect rcLarger;
    pPopup->GetWindowRect(&rcLarger);
    EXPECT_EQ(rcLarger.TopLeft(), rcPopup.TopLeft());
    // The edge goes to the pointer and does not add up the distance moved. The press was 2 pixels
    // inside the corner and the pointer travelled 62 to the right, yet the width grows by exactly
    // 60.
    EXPECT_EQ(rcLarger.Size(), CSize(rcPopup.Width() + 60, rcPopup.Height() + 30));
    // Towards the top-left corner in steps: never below 40 x 20 from the
    // client origin.
    for (int i = 1; i <= 10; i++)
        pPopup->OnMouseMoveFilter(CPoint(rcPopup.right - (rcPopup.Width() + 20) * i / 10,
                                         rcPopup.bottom - (rcPopup.Height() + 20) * i / 10));
    // The last step put the pointer 20 pixels beyond the top-left corner, so without a limit the
    // size would have become negative.
    CRect rcSmall;
    pPopup->GetWindowRect(&rcSmall);
    // The minimum is measured from the client origin, which the border sets off from the window's
    // corner, so the window width alone is not the number to compare.
    CPoint ptOrigin(0, 0);
    pPopup->ClientToScreen(&ptOrigin);
    EXPECT_GE(rcSmall.right - ptOrigin.x, 40);
    EXPECT_GE(rcSmall.bottom - ptOrigin.y, 20);
    // A popup that ignored the moves would also pass the two checks above, so it must have shrunk
    // as well.
    EXPECT_LT(rcSmall.Width(), rcPopup.Width());
    pPopup->OnMouseClickFilter(CPoint(rcSmall.right, rcSmall.bottom), false, 0);
    EXPECT_FALSE(pPopup->IsResizing());
    EXPECT_NE(::GetCapture(), pPopup->m_hWnd);
    // Hidden and shown again: the user's size.
    p->OnFilterPopupHide();
    EXPECT_FALSE(p->IsFilterPopupVisible());
    p->ShowFilterPopup(L"exa");
    CRect rcAgain;
    pPopup->GetWindowRect(&rcAgain);
    // Computed afresh from the combo box's width, the size would be the first one again and not
    // the dragged one.
    EXPECT_EQ(rcAgain.Size(), rcSmall.Size());
}

TEST_F(ComboFilterPopup, TheRightEdgeResizesOnlyTheWidth)
{
    CExtComboBox* p = AddFilterCombo();
    p->ShowFilterPopup(L"exa");
    PumpPending();
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    const CPoint ptRight(rcPopup.right - 1, rcPopup.top + 10);
    EXPECT_EQ(pPopup->HitTestZone(ptRight), CExtComboBoxFilterPopupListBox::zoneRight);
    pPopup->OnMouseClickFilter(ptRight, true, 0);
    // The pointer also goes 40 down, so a height that followed it would show in the check below.
    pPopup->OnMouseMoveFilter(CPoint(ptRight.x + 25, ptRight.y + 40));
    pPopup->OnMouseClickFilter(CPoint(ptRight.x + 25, ptRight.y + 40), false, 0);
    CRect rcNew;
    pPopup->GetWindowRect(&rcNew);
    EXPECT_EQ(rcNew.Height(), rcPopup.Height());
    EXPECT_GT(rcNew.Width(), rcPopup.Width());
}

TEST_F(ComboFilterPopup, HoverSelectsTheEntryUnderThePoint)
{
    CExtComboBox* p = AddFilterCombo();
    p->ShowFilterPopup(L"exa");
    PumpPending();
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    CRect rcItem;
    pPopup->GetItemRect(2, &rcItem);
    CPoint pt(rcItem.CenterPoint());
    pPopup->ClientToScreen(&pt);
    EXPECT_TRUE(pPopup->OnMouseMoveFilter(pt));
    EXPECT_EQ(pPopup->GetCurSel(), 2);
    // Hover alone chooses nothing.
    EXPECT_EQ(p->GetCurSel(), -1);
}

TEST_F(ComboFilterPopup, TheHookSpyHidesItWhenTheComboBoxResizesOrCancels)
{
    CExtComboBox* p = AddFilterCombo();
    p->ShowFilterPopup(L"exa");
    EXPECT_TRUE(p->IsFilterPopupVisible());
    // A move alone keeps it; a size change hides it.
    p->SetWindowPos(NULL, 22, 22, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(p->IsFilterPopupVisible());
    // The width goes from 200 to 210, which would leave the popup no longer matching the combo box
    // it hangs from.
    p->SetWindowPos(NULL, 0, 0, 210, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(p->IsFilterPopupVisible());
    p->ShowFilterPopup(L"exa");
    p->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(p->IsFilterPopupVisible());
}

// ---- painting ----

TEST_F(ComboBox, OwnerDrawnCellsUseTheirColoursAndDisabledItemsTheGreyText)
{
    CExtComboBox* p = AddCombo({L"first", L"second"}, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    p->GetItemRecord(0)->m_arrCells[0]->m_clrBack = RGB(0, 200, 0);
    p->EnableItem(1, false);
    // The canvas holds two rows of 20 pixels: item 0 is drawn in the upper one and item 1 in the
    // lower.
    mfctest::Canvas canvas(120, 40, RGB(255, 255, 255));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = p->m_hWnd;
    dis.hDC = canvas.Handle();
    dis.itemID = 0;
    dis.rcItem = CRect(0, 0, 120, 20);
    p->DrawItem(&dis);
    EXPECT_EQ(canvas.Pixel(3, 2), RGB(0, 200, 0));
    dis.itemID = 1;
    dis.rcItem = CRect(0, 20, 120, 40);
    // The state says selected but not disabled, so that item 1 is disabled can be known from its
    // record alone.
    dis.itemState = ODS_SELECTED;
    p->DrawItem(&dis);
    // A disabled item is not filled as selected and its text is grey.
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    EXPECT_EQ(CountIn(canvas, pPM->GetColor(COLOR_HIGHLIGHT, p), CRect(0, 20, 120, 40)), 0);
    EXPECT_GT(CountIn(canvas, pPM->GetColor(COLOR_GRAYTEXT, p), CRect(0, 20, 120, 40)), 0);
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_COMBOBOX;
    mis.itemID = 0;
    p->MeasureItem(&mis);
    EXPECT_GE(mis.itemHeight, 16u);
    EXPECT_GT(mis.itemWidth, 16u + 4u);
    // Index -1 stands for the selection field and has no record to measure, so exactly 16 comes
    // back.
    mis.itemID = (UINT)-1;
    p->MeasureItem(&mis);
    EXPECT_EQ(mis.itemHeight, 16u);
}

TEST_F(ComboBox, ColoursOfTheEditPartComeFromTheComboBox)
{
    CExtComboBox* p = AddCombo({L"a"});
    p->m_clrBackground = RGB(1, 2, 3);
    p->m_clrText = RGB(4, 5, 6);
    HDC hDC = ::GetDC(p->GetEditHook()->m_hWnd);
    // This is the message an edit sends its parent before painting. The colours are set in the DC
    // passed along, so they are read back from it after the call.
    HBRUSH hBrush = (HBRUSH)p->SendMessage(WM_CTLCOLOREDIT, (WPARAM)hDC, (LPARAM)p->GetEditHook()->m_hWnd);
    EXPECT_NE(hBrush, (HBRUSH)NULL);
    EXPECT_EQ(::GetBkColor(hDC), RGB(1, 2, 3));
    EXPECT_EQ(::GetTextColor(hDC), RGB(4, 5, 6));
    ::ReleaseDC(p->GetEditHook()->m_hWnd, hDC);
}

TEST_F(ComboBox, DisablingKeepsTheEditEnabledAndMakesItReadOnly)
{
    CExtComboBox* p = AddCombo({L"a"});
    p->EnableWindow(FALSE);
    EXPECT_TRUE(p->GetEditHook()->IsWindowEnabled());
    // The edit is still enabled, so the read-only style is what now refuses typing.
    EXPECT_NE(p->GetEditHook()->GetStyle() & ES_READONLY, 0u);
    p->EnableWindow(TRUE);
    EXPECT_EQ(p->GetEditHook()->GetStyle() & ES_READONLY, 0u);
}

TEST_F(ComboBox, ClipboardCommandsStopCompletingTheTypedText)
{
    CExtComboBox* p = AddCombo({L"a"});
    EXPECT_TRUE(p->IsOption(CExtComboBoxBase::optCompleteTyped));
    p->GetEditHook()->SendMessage(WM_COPY);
    EXPECT_FALSE(p->IsOption(CExtComboBoxBase::optCompleteTyped));
    // Turned on again, because WM_COPY has already cleared it and the next check would otherwise
    // pass without the command doing anything.
    p->SetOption(CExtComboBoxBase::optCompleteTyped, true);
    p->GetEditHook()->SendMessage(WM_COMMAND, 0xE12B, 0);
    EXPECT_FALSE(p->IsOption(CExtComboBoxBase::optCompleteTyped));
}

TEST_F(ComboBox, PaintsItsFrameThroughThePaintManager)
{
    CExtComboBox* p = AddCombo({L"a"}, CBS_DROPDOWNLIST, CRect(20, 20, 220, 200));
    // A colour the theme is unlikely to use, so pixels of it in the strip come from the combo
    // box's background.
    p->m_clrBackground = RGB(250, 0, 250);
    auto canvas = PrintClientCanvas(p->m_hWnd);
    CRect rcClient;
    p->GetClientRect(&rcClient);
    // The button strip is filled with the combo box's colour before the
    // button is painted over it.
    const int nButton = ::GetSystemMetrics(SM_CXHTHUMB) + 2;
    // More than zero is enough, since the button covers most of the strip and leaves just part of
    // the fill in sight.
    EXPECT_GT(CountIn(*canvas, RGB(250, 0, 250), CRect(rcClient.right - nButton, 0, rcClient.right, rcClient.bottom)), 0);
}

} // namespace
