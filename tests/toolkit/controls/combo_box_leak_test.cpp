// Test runs alone: each round drops a combo box's list, which takes the mouse capture.
// Combo boxes created, dropped down with their filter popups shown and
// destroyed leave no GDI or USER objects and no paint bridges behind.
#include <gtest/gtest.h>

#include "ComboBoxTestSupport.h"

using namespace combotest;

namespace {

class ComboLeaks : public ComboFixture {};

TEST_F(ComboLeaks, DroppedWithTheFilterPopupShownLeavesNothingBehind)
{
    ExpectRoundsLeaveNothingBehind([&] {
        CExtComboBox* p = new CExtComboBox;
        ASSERT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, CRect(20, 20, 220, 200), &m_parent, 100));
        p->AddString(L"http://www.example.org");
        p->AddString(L"exact");
        p->AddString(L"other");
        p->EnableItem(1, false);
        p->SetFilterPopup(true);
        p->ShowDropDown(TRUE);
        PumpPending();
        p->ShowFilterPopup(L"ex");
        PumpPending();
        EXPECT_TRUE(p->IsFilterPopupVisible());
        p->DestroyWindow();
        delete p;
        PumpPending();
    });
}

} // namespace
