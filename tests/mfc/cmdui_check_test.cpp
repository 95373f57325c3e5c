// Disabling the focused control through its command UI moves the keyboard
// focus on to the next control of the dialog.
// Test runs alone: it checks the foreground window, the focus or the capture.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include "FrameworkTestIds.h"

namespace {

TEST(CmdUICheck, DisablingTheFocusedControlMovesTheFocusOn)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DATA));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    mfctest::PumpPending();
    CWnd* pText = dlg.GetDlgItem(IDC_TEST_TEXT);
    ASSERT_NE(nullptr, pText);
    pText->SetFocus();
    ASSERT_EQ(pText->m_hWnd, ::GetFocus()) << "the test needs the keyboard focus";

    CCmdUI state;
    state.m_pOther = pText;
    state.m_nID = IDC_TEST_TEXT;
    state.Enable(FALSE);
    EXPECT_FALSE(pText->IsWindowEnabled());
    EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, IDC_TEST_NUMBER), ::GetFocus());

    // A control without the focus keeps the focus where it is.
    state.m_pOther = dlg.GetDlgItem(IDC_TEST_CHECK);
    state.Enable(FALSE);
    EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, IDC_TEST_NUMBER), ::GetFocus());
    dlg.DestroyWindow();
}

} // namespace
