// Test runs alone: keys are typed with SendInput into a focused combo box and the mouse clicks and drags its filter popup.
// Typing into a toolkit combo box: autocompletion fills in the item's own
// case and selects the rest, Backspace deletes the rest without completing
// again, case-sensitive completion skips an item differing in case; the
// filter popup follows the typed text, hides when it is empty, and takes
// clicks and corner drags from the user's mouse.
#include <gtest/gtest.h>

#include "ComboBoxTestSupport.h"

using namespace combotest;

namespace {

// The tests type and click as a user would, so the keys reach the edit through the message queue
// and not by direct calls. AddFocused therefore has to put the focus into the edit before the
// first key. After typing, PumpTranslatedFor lets the messages be translated and handled before
// the text, the selection or the popup is read. The popup works beside the edit: it opens and
// closes as the text changes, while the focus stays where the typing goes.
class ComboTyping : public ComboFixture {
protected:
    CExtComboBox* AddFocused(const std::vector<const wchar_t*>& items)
    {
        CExtComboBox* p = AddCombo(items, CBS_DROPDOWN | CBS_AUTOHSCROLL, CRect(20, 20, 220, 200));
        p->GetEditHook()->SetFocus();
        PumpComboTranslated();
        return p;
    }
    // The pointer is parked at a fixed point while the windows still exist, and the fixture's own
    // cleanup comes last. The next test then starts from a known position.
    void TearDown() override
    {
        MoveTo(CPoint(700, 700));
        ComboFixture::TearDown();
    }
};

TEST_F(ComboTyping, AutocompletionFillsInTheItemsOwnCaseAndSelectsTheRest)
{
    CExtComboBox* p = AddFocused({L"other", L"Example.org", L"exact"});
    TypeText(L"ex");
    PumpTranslatedFor(30);
    // Both "Example.org" and "exact" begin with the typed "ex"; the first in list order wins, and
    // its capital E replaces the typed letter.
    EXPECT_EQ(EditText(*p), CString(L"Example.org"));
    // The selection runs from 2, the number of typed characters, to 11, the length of
    // "Example.org". The next key typed replaces it.
    EXPECT_EQ(p->GetEditSel(), (DWORD)MAKELONG(2, 11));
    // Backspace deletes the selected rest and completes nothing.
    TypeKey(VK_BACK);
    PumpTranslatedFor(30);
    // The capital E stays, because the completion had replaced the typed text itself.
    EXPECT_EQ(EditText(*p), CString(L"Ex"));
    EXPECT_EQ(p->GetEditSel(), (DWORD)MAKELONG(2, 2));
    // Typing again completes again.
    TypeText(L"a");
    PumpTranslatedFor(30);
    EXPECT_EQ(EditText(*p), CString(L"Example.org"));
    EXPECT_EQ(p->GetEditSel(), (DWORD)MAKELONG(3, 11));
}

TEST_F(ComboTyping, CaseSensitiveCompletionSkipsAnEarlierItemDifferingInCase)
{
    CExtComboBox* p = AddFocused({L"Alpha", L"alpine"});
    p->SetAutoCompleteCaseSensitive(true);
    TypeText(L"al");
    PumpTranslatedFor(30);
    // "Alpha" comes first but differs from "al" in its first letter, so "alpine" is taken and its
    // characters 2 to 6 are selected.
    EXPECT_EQ(EditText(*p), CString(L"alpine"));
    EXPECT_EQ(p->GetEditSel(), (DWORD)MAKELONG(2, 6));
}

TEST_F(ComboTyping, WithoutAutocompletionTheTextStaysAsTyped)
{
    CExtComboBox* p = AddFocused({L"Example.org"});
    p->SetAutoComplete(false);
    TypeText(L"ex");
    PumpTranslatedFor(30);
    EXPECT_EQ(EditText(*p), CString(L"ex"));
}

TEST_F(ComboTyping, TheFilterPopupListsWhatMatchesAndAnEmptyTextHidesIt)
{
    // As written, no item begins with "exa", so autocompletion adds nothing and three Backspaces
    // are enough to empty the text. The popup compares without the prefixes and finds items 0 and
    // 2.
    CExtComboBox* p = AddFocused({L"http://www.example.org", L"other", L"www.examine.net"});
    p->SetFilterPopup(true);
    TypeText(L"exa");
    PumpTranslatedFor(30);
    ASSERT_TRUE(p->IsFilterPopupVisible());
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    ASSERT_EQ(pPopup->GetCount(), 2);
    CString strFirst;
    pPopup->GetText(0, strFirst);
    EXPECT_EQ(strFirst, CString(L"http://www.example.org"));
    // The focus stays in the edit.
    EXPECT_EQ(::GetFocus(), p->GetEditHook()->m_hWnd);
    TypeKey(VK_BACK);
    TypeKey(VK_BACK);
    PumpTranslatedFor(30);
    // The text is now "e", which both entries still match.
    EXPECT_TRUE(p->IsFilterPopupVisible());
    TypeKey(VK_BACK);
    PumpTranslatedFor(30);
    EXPECT_EQ(EditText(*p), CString(L""));
    EXPECT_FALSE(p->IsFilterPopupVisible());
}

TEST_F(ComboTyping, DownAndEnterChooseFromTheFilterPopup)
{
    CExtComboBox* p = AddFocused({L"http://www.example.org", L"other", L"www.examine.net"});
    p->SetFilterPopup(true);
    TypeText(L"exa");
    PumpTranslatedFor(30);
    ASSERT_TRUE(p->IsFilterPopupVisible());
    m_parent.m_codes.clear();
    TypeKey(VK_DOWN);
    TypeKey(VK_DOWN);
    // The second Down highlights entry 1, which is item 2, and its text is in the edit before
    // Enter is pressed.
    EXPECT_EQ(EditText(*p), CString(L"www.examine.net"));
    TypeKey(VK_RETURN);
    PumpTranslatedFor(30);
    EXPECT_FALSE(p->IsFilterPopupVisible());
    EXPECT_EQ(p->GetCurSel(), 2);
    // One CBN_SELENDOK for the two Downs and the Enter together.
    EXPECT_EQ(m_parent.Count(CBN_SELENDOK), 1);
}

TEST_F(ComboTyping, AClickBelowTheLastItemChoosesNothingAndAClickOnOneChoosesIt)
{
    CExtComboBox* p = AddFocused({L"http://www.example.org", L"other", L"www.examine.net"});
    p->SetFilterPopup(true);
    TypeText(L"exa");
    PumpTranslatedFor(30);
    ASSERT_TRUE(p->IsFilterPopupVisible());
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    CRect rcItem;
    pPopup->GetItemRect(1, &rcItem);
    // Entry 1 is the last one, so 12 pixels under it is empty space inside the popup.
    Click(ScreenPoint(pPopup->m_hWnd, rcItem.left + 20, rcItem.bottom + 12));
    PumpTranslatedFor(30);
    EXPECT_TRUE(p->IsFilterPopupVisible());
    EXPECT_EQ(p->GetCurSel(), -1);
    // The popup never took the activation or the focus.
    EXPECT_EQ(::GetFocus(), p->GetEditHook()->m_hWnd);
    Click(ScreenPoint(pPopup->m_hWnd, rcItem.left + 20, rcItem.top + rcItem.Height() / 2));
    PumpTranslatedFor(30);
    EXPECT_FALSE(p->IsFilterPopupVisible());
    EXPECT_EQ(p->GetCurSel(), 2);
    EXPECT_EQ(EditText(*p), CString(L"www.examine.net"));
}

TEST_F(ComboTyping, TheCornerDragResizesThePopupNeverBelowTheMinimum)
{
    CExtComboBox* p = AddFocused({L"http://www.example.org", L"other", L"www.examine.net"});
    p->SetFilterPopup(true);
    TypeText(L"exa");
    PumpTranslatedFor(30);
    ASSERT_TRUE(p->IsFilterPopupVisible());
    CExtComboBoxFilterPopupListBox* pPopup = p->GetFilterPopup();
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    const CPoint ptCorner(rcPopup.right - 3, rcPopup.bottom - 3);
    Drag(ptCorner, CPoint(ptCorner.x + 40, ptCorner.y + 30));
    PumpTranslatedFor(30);
    CRect rcLarger;
    pPopup->GetWindowRect(&rcLarger);
    EXPECT_EQ(rcLarger.TopLeft(), rcPopup.TopLeft());
    EXPECT_GT(rcLarger.Width(), rcPopup.Width());
    EXPECT_GT(rcLarger.Height(), rcPopup.Height());
    ASSERT_TRUE(p->IsFilterPopupVisible());
    // The drag ends 10 pixels beyond the top-left corner, so the minimum has to stop the
    // shrinking.
    Drag(CPoint(rcLarger.right - 3, rcLarger.bottom - 3), CPoint(rcLarger.left - 10, rcLarger.top - 10));
    PumpTranslatedFor(30);
    CRect rcSmall;
    pPopup->GetWindowRect(&rcSmall);
    CPoint ptOrigin(0, 0);
    pPopup->ClientToScreen(&ptOrigin);
    EXPECT_GE(rcSmall.right - ptOrigin.x, 40);
    EXPECT_GE(rcSmall.bottom - ptOrigin.y, 20);
    EXPECT_NE(::GetCapture(), pPopup->m_hWnd);
    // The size survives hiding.
    TypeKey(VK_ESCAPE);
    EXPECT_FALSE(p->IsFilterPopupVisible());
    // The text is still "exa" after Escape. The x makes it "exax", which matches nothing, and the
    // Backspace below brings "exa" back. That change of text is what shows the popup again.
    TypeText(L"x");
    PumpTranslatedFor(30);
    TypeKey(VK_BACK);
    PumpTranslatedFor(30);
    ASSERT_TRUE(p->IsFilterPopupVisible());
    CRect rcAgain;
    pPopup->GetWindowRect(&rcAgain);
    EXPECT_EQ(rcAgain.Size(), rcSmall.Size());
}

} // namespace
