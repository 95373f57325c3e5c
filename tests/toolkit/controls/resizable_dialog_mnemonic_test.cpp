// Test runs alone: it holds Alt and mnemonic keys with SendInput and checks the focus.
// Mnemonic keys of toolkit buttons in a resizable dialog, typed for real with
// Alt held: the key-down focuses the button, the key-up clicks it once (also
// from an edit, which takes plain characters), a check box toggles, and a
// button subclassed while its key is held does not click on that release.
#include <gtest/gtest.h>

#include "ExtButton.h"
#include "ExtCheckBox.h"
#include "ResizableDialogTestSupport.h"
#include "WindowTestSupport.h"

using namespace resdlgtest;
using controlstest::PumpPending;

namespace {

class CCommandCounterDialog : public CExtResizableDialog {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= 300 && LOWORD(wParam) < 310)
            ++m_nClicks[LOWORD(wParam) - 300];
        return CExtResizableDialog::OnCommand(wParam, lParam);
    }
    int m_nClicks[10] = {};
};

enum : UINT { kEdit = 310, kGo = 300, kCheck = 301, kLate = 302 };

class ResizableDialogMnemonic : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlgtest::DialogTemplate tpl(kSizingStyle | WS_VISIBLE, 220, 110);
        tpl.Add(L"Edit", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kEdit, 10, 10, 80, 14)
            .Add(L"Button", L"&Go", BS_PUSHBUTTON | WS_TABSTOP, kGo, 10, 30, 80, 14)
            .Add(L"Button", L"&Check", BS_AUTOCHECKBOX | WS_TABSTOP, kCheck, 10, 50, 80, 12)
            .Add(L"Button", L"&Late", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, kLate, 10, 70, 80, 14);
        m_pDlg = MakeDialog<CCommandCounterDialog>(tpl);
        ASSERT_TRUE(m_pDlg);
        ASSERT_TRUE(m_go.SubclassDlgItem(kGo, m_pDlg.get()));
        ASSERT_TRUE(m_check.SubclassDlgItem(kCheck, m_pDlg.get()));
        m_pDlg->SetForegroundWindow();
        m_pDlg->GetDlgItem(kEdit)->SetFocus();
        PumpTranslated();
    }
    void TearDown() override
    {
        // No key stays down for the next test.
        mfctest::SendKey('G', true);
        mfctest::SendKey('L', true);
        mfctest::SendKey(VK_MENU, true);
        PumpTranslated();
        if (m_late.m_hWnd != NULL)
            m_late.UnsubclassWindow();
        m_go.UnsubclassWindow();
        m_check.UnsubclassWindow();
        m_pDlg->DestroyWindow();
        PumpPending();
    }
    HWND Item(UINT nID) const { return ::GetDlgItem(m_pDlg->m_hWnd, nID); }
    std::unique_ptr<CCommandCounterDialog> m_pDlg;
    CExtButton m_go, m_late;
    CExtCheckBox m_check;
};

} // namespace

TEST_F(ResizableDialogMnemonic, AltAndTheKeyFocusOnDownAndClickOnceOnUp)
{
    ASSERT_EQ(Item(kEdit), ::GetFocus());
    // Without Alt the edit, which takes characters, keeps the key.
    Key('G', false);
    Key('G', true);
    EXPECT_EQ(Item(kEdit), ::GetFocus());
    EXPECT_EQ(0, m_pDlg->m_nClicks[kGo - 300]);

    Key(VK_MENU, false);
    Key('G', false);
    EXPECT_EQ(Item(kGo), ::GetFocus());
    EXPECT_EQ(0, m_pDlg->m_nClicks[kGo - 300]);
    Key('G', true);
    Key(VK_MENU, true);
    PumpTranslated(50);
    EXPECT_EQ(1, m_pDlg->m_nClicks[kGo - 300]);

    // A check box toggles through its mnemonic.
    EXPECT_EQ(BST_UNCHECKED, m_check.GetCheck());
    Key(VK_MENU, false);
    Key('C', false);
    EXPECT_EQ(Item(kCheck), ::GetFocus());
    Key('C', true);
    Key(VK_MENU, true);
    PumpTranslated(50);
    EXPECT_EQ(BST_CHECKED, m_check.GetCheck());
    EXPECT_EQ(1, m_pDlg->m_nClicks[kCheck - 300]);
    EXPECT_EQ(1, m_pDlg->m_nClicks[kGo - 300]);
}

TEST_F(ResizableDialogMnemonic, ButtonSubclassedWhileItsKeyIsHeldDoesNotClickOnThatRelease)
{
    Key(VK_MENU, false);
    Key('L', false);
    // The key is down when the plain button becomes a toolkit button (it
    // was disabled until then, so the dialog manager did not click it).
    ASSERT_TRUE(m_late.SubclassDlgItem(kLate, m_pDlg.get()));
    m_late.EnableWindow(TRUE);
    Key('L', true);
    Key(VK_MENU, true);
    PumpTranslated(50);
    EXPECT_EQ(0, m_pDlg->m_nClicks[kLate - 300]);

    // The next press clicks.
    Key(VK_MENU, false);
    Key('L', false);
    Key('L', true);
    Key(VK_MENU, true);
    PumpTranslated(50);
    EXPECT_EQ(1, m_pDlg->m_nClicks[kLate - 300]);
}
