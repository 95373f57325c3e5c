// Test runs alone: drop-down lists take the mouse capture and the mouse moves over them with SendInput.
// The combo box's own drop-down list: hooked when it first asks for its
// colours, its first print request answers nothing and parks it off-screen
// until message 1579 moves it back, the mouse never tracks or chooses a
// disabled item and the keys move over enabled items only. A picture shows
// the closed, dropped and filter looks.
#include <gtest/gtest.h>

#include "ComboBoxTestSupport.h"

using namespace combotest;

namespace {

class ComboDropDown : public ComboFixture {
protected:
    void TearDown() override
    {
        MoveTo(CPoint(700, 700));
        ComboFixture::TearDown();
    }
    // Drops the list and waits until the combo box hooked it.
    HWND Drop(CExtComboBoxBase* p)
    {
        p->ShowDropDown(TRUE);
        PumpUntil([&] { return p->m_pWndPopupListBox != NULL; });
        UpdateNow(p->m_hWndPopupListBox);
        return p->m_hWndPopupListBox;
    }
};

TEST_F(ComboDropDown, TheListIsADesktopChildHookedWhenItAsksForItsColours)
{
    CExtComboBox* p = AddCombo({L"a", L"b", L"c"}, CBS_DROPDOWNLIST);
    HWND hWndList = Drop(p);
    ASSERT_NE(hWndList, (HWND)NULL);
    wchar_t szClass[32] = {};
    ::GetClassNameW(hWndList, szClass, 31);
    EXPECT_STREQ(szClass, L"ComboLBox");
    EXPECT_EQ(p->m_pWndPopupListBox->GetOwnerComboBox(), p);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndList), p->m_pWndPopupListBox);
    p->ShowDropDown(FALSE);
}

TEST_F(ComboDropDown, TheFirstPrintAnswersNothingAndMessage1579MovesTheListBack)
{
    CExtComboBox* p = AddCombo({L"a", L"b", L"c"}, CBS_DROPDOWNLIST);
    HWND hWndList = Drop(p);
    ASSERT_NE(hWndList, (HWND)NULL);
    CRect rcShown;
    ::GetWindowRect(hWndList, &rcShown);
    mfctest::Canvas canvas(rcShown.Width(), rcShown.Height(), RGB(1, 2, 3));
    EXPECT_EQ(::SendMessageW(hWndList, WM_PRINTCLIENT, (WPARAM)canvas.Handle(), PRF_CLIENT), 0);
    CRect rcParked;
    ::GetWindowRect(hWndList, &rcParked);
    EXPECT_EQ(rcParked.TopLeft(), CPoint(-32000, -32000));
    EXPECT_EQ(canvas.Count(RGB(1, 2, 3)), rcShown.Width() * rcShown.Height());
    PumpPending();
    CRect rcBack;
    ::GetWindowRect(hWndList, &rcBack);
    EXPECT_EQ(rcBack, rcShown);
    // Later prints answer nothing either and leave the list in place.
    EXPECT_EQ(::SendMessageW(hWndList, WM_PRINTCLIENT, (WPARAM)canvas.Handle(), PRF_CLIENT), 0);
    ::GetWindowRect(hWndList, &rcBack);
    EXPECT_EQ(rcBack, rcShown);
    p->ShowDropDown(FALSE);
}

TEST_F(ComboDropDown, TrackingOverADisabledItemKeepsThePreviousOne)
{
    CExtComboBox* p = AddCombo({L"first", L"second", L"third"}, CBS_DROPDOWNLIST);
    p->EnableItem(1, false);
    HWND hWndList = Drop(p);
    ASSERT_NE(hWndList, (HWND)NULL);
    RECT rc0 = {}, rc1 = {}, rc2 = {};
    ::SendMessageW(hWndList, LB_GETITEMRECT, 0, (LPARAM)&rc0);
    ::SendMessageW(hWndList, LB_GETITEMRECT, 1, (LPARAM)&rc1);
    ::SendMessageW(hWndList, LB_GETITEMRECT, 2, (LPARAM)&rc2);
    // The button held down makes the list track the pointer.
    LeftDown(ScreenPoint(hWndList, 20, (rc0.top + rc0.bottom) / 2));
    EXPECT_EQ(::SendMessageW(hWndList, LB_GETCURSEL, 0, 0), 0);
    MoveTo(ScreenPoint(hWndList, 22, (rc1.top + rc1.bottom) / 2));
    EXPECT_EQ(::SendMessageW(hWndList, LB_GETCURSEL, 0, 0), 0);
    // Released over the disabled item: nothing is chosen, the list stays.
    LeftUp(ScreenPoint(hWndList, 22, (rc1.top + rc1.bottom) / 2));
    EXPECT_TRUE(p->GetDroppedState());
    EXPECT_NE(p->GetCurSel(), 1);
    LeftDown(ScreenPoint(hWndList, 20, (rc2.top + rc2.bottom) / 2));
    EXPECT_EQ(::SendMessageW(hWndList, LB_GETCURSEL, 0, 0), 2);
    LeftUp(ScreenPoint(hWndList, 20, (rc2.top + rc2.bottom) / 2));
    PumpFor(20);
    EXPECT_FALSE(p->GetDroppedState());
    EXPECT_EQ(p->GetCurSel(), 2);
}

TEST_F(ComboDropDown, KeysInTheOpenListMoveOverEnabledItems)
{
    CExtComboBox* p = AddCombo({L"first", L"second", L"third", L"fourth"}, CBS_DROPDOWNLIST);
    p->EnableItem(1, false);
    p->EnableItem(2, false);
    p->SetCurSel(0);
    HWND hWndList = Drop(p);
    ASSERT_NE(hWndList, (HWND)NULL);
    m_parent.m_codes.clear();
    ::SendMessageW(hWndList, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(::SendMessageW(hWndList, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(p->GetCurSel(), 3);
    EXPECT_EQ(m_parent.Count(CBN_SELCHANGE), 1);
    ::SendMessageW(hWndList, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(::SendMessageW(hWndList, LB_GETCURSEL, 0, 0), 0);
    ::SendMessageW(hWndList, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(::SendMessageW(hWndList, LB_GETCURSEL, 0, 0), 3);
    ::SendMessageW(hWndList, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(::SendMessageW(hWndList, LB_GETCURSEL, 0, 0), 0);
    p->ShowDropDown(FALSE);
}

TEST_F(ComboDropDown, AnEditComboBoxShowsTheItemChosenByKeyWhollySelected)
{
    CExtComboBox* p = AddCombo({L"first", L"second", L"third"});
    p->EnableItem(1, false);
    p->GetEditHook()->SetFocus();
    HWND hWndList = Drop(p);
    ASSERT_NE(hWndList, (HWND)NULL);
    ::SendMessageW(hWndList, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageW(hWndList, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(EditText(*p), CString(L"third"));
    EXPECT_EQ(p->GetEditSel(), (DWORD)MAKELONG(0, 5));
    p->ShowDropDown(FALSE);
}

TEST_F(ComboDropDown, PictureOfTheClosedDroppedAndFilterLooks)
{
    CExtComboBox* pClosed = AddCombo({L"closed"}, CBS_DROPDOWNLIST, CRect(10, 10, 130, 200), 100);
    pClosed->SetCurSel(0);
    CExtComboBox* pDropped = AddCombo({L"first", L"disabled", L"third"},
                                      CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                      CRect(140, 10, 260, 200), 101);
    pDropped->EnableItem(1, false);
    pDropped->SetCurSel(0);
    CExtComboBox* pFilter = AddCombo({L"http://www.example.org", L"exact", L"other"}, CBS_DROPDOWN,
                                     CRect(270, 10, 390, 200), 102);
    pFilter->SetFilterPopup(true);
    pFilter->SetWindowText(L"ex");
    Drop(pDropped);
    pFilter->ShowFilterPopup(L"ex");
    UpdateNow(m_parent.m_hWnd);
    UpdateNow(pFilter->GetFilterPopup()->m_hWnd);
    PumpFor(50);
    CRect rcArea;
    m_parent.GetWindowRect(&rcArea);
    rcArea.bottom = rcArea.top + 200;
    EXPECT_TRUE(WriteScreenPicture(L"combo-box.png", rcArea));
    pDropped->ShowDropDown(FALSE);
}

} // namespace
