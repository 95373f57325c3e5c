// Test runs alone: it moves the keyboard focus and sends keys.
// The resizable dialog's keyboard: Tab into and out of a nested resizable
// dialog, the focus back on the last focused child after reactivation, a
// toolkit button's mnemonic key, OK and Cancel of a child dialog, a focused
// control scrolled into view inside a scroll container.
#include <gtest/gtest.h>

#include "ExtButton.h"
#include "ExtScrollContainerWnd.h"
#include "ResizableDialogTestSupport.h"
#include "WindowTestSupport.h"

using namespace resdlgtest;
using controlstest::PumpPending;

namespace {

// Tests where CExtResizableDialog puts the keyboard focus and what it does with keys, on real
// dialogs built from templates in memory. The tests that send keys first bring their dialog to the
// foreground, set a starting focus and handle waiting messages, since key input goes to the active
// window. Press and ShiftPress send the keys; the result is read from ::GetFocus, from the edit
// selection or from the click counter. The windows are local to a test, which destroys them
// itself.
void Press(WORD wVk)
{
    Key(wVk, false);
    Key(wVk, true);
}

void ShiftPress(WORD wVk)
{
    // Shift stays down around the whole key press and has to be released afterwards, or the keys
    // that follow would be taken as shifted ones.
    Key(VK_SHIFT, false);
    Press(wVk);
    Key(VK_SHIFT, true);
}

class CClickCounterDialog : public CExtResizableDialog {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A command from a control carries its ID in the low word and the notification in the high
        // word. 300 is the "Go" button of the mnemonic test, so clicks on the other button, 301,
        // do not count.
        if (LOWORD(wParam) == 300 && HIWORD(wParam) == BN_CLICKED)
            ++m_nClicks;
        // The command still goes on to the base class, so counting does not change how the dialog
        // handles it.
        return CExtResizableDialog::OnCommand(wParam, lParam);
    }
    int m_nClicks = 0;
};

class ResizableDialogFocus : public ::testing::Test {
protected:
    void TearDown() override { PumpPending(); }
};

} // namespace

TEST_F(ResizableDialogFocus, TabEntersANestedDialogFromBothEnds)
{
    dlgtest::DialogTemplate outerTpl(kSizingStyle | WS_VISIBLE, 260, 140);
    outerTpl.Add(L"Edit", L"first", WS_TABSTOP | WS_BORDER, 101, 10, 10, 80, 14)
        .Add(L"Button", L"Last", BS_PUSHBUTTON | WS_TABSTOP, 102, 10, 30, 80, 14);
    auto pOuter = MakeDialog(outerTpl);
    ASSERT_TRUE(pOuter);
    dlgtest::DialogTemplate innerTpl(WS_CHILD | WS_VISIBLE | DS_CONTROL, 120, 80);
    innerTpl.Add(L"Edit", L"hello", WS_TABSTOP | WS_BORDER, 201, 5, 5, 60, 14)
        .Add(L"Edit", L"world", WS_TABSTOP | WS_BORDER, 202, 5, 25, 60, 14);
    CExtResizableDialog inner;
    ASSERT_TRUE(inner.CreateIndirect(innerTpl.Get(), pOuter.get()));
    // The tab order follows the order of the sibling windows, so the nested dialog is put at the
    // bottom, behind both outer controls. The order becomes 101, 102, 201, 202 and then 101 again,
    // which the steps below walk through. The two zeros are ignored because of SWP_NOSIZE.
    inner.SetWindowPos(&CWnd::wndBottom, 120, 10, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    pOuter->SetForegroundWindow();
    PumpTranslated();

    ::SetFocus(pOuter->GetDlgItem(102)->m_hWnd);
    Press(VK_TAB);
    EXPECT_EQ(inner.GetDlgItem(201)->m_hWnd, ::GetFocus());
    DWORD dwStart = 0, dwEnd = 0;
    ::SendMessageW(inner.GetDlgItem(201)->m_hWnd, EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    EXPECT_EQ(0u, dwStart);
    // "hello" has five characters, so 0 to 5 means that arriving by Tab selected the whole text.
    EXPECT_EQ(5u, dwEnd);
    // On through the nested dialog and back to the outer one's first stop.
    Press(VK_TAB);
    EXPECT_EQ(inner.GetDlgItem(202)->m_hWnd, ::GetFocus());
    Press(VK_TAB);
    EXPECT_EQ(pOuter->GetDlgItem(101)->m_hWnd, ::GetFocus());
    // Backwards from the first stop: the nested dialog's last one.
    ShiftPress(VK_TAB);
    EXPECT_EQ(inner.GetDlgItem(202)->m_hWnd, ::GetFocus());
    ::SendMessageW(inner.GetDlgItem(202)->m_hWnd, EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    EXPECT_EQ(0u, dwStart);
    EXPECT_EQ(5u, dwEnd);
    // The flag is static and so shared by all dialogs of the class; it has to be down again once a
    // move is over.
    EXPECT_FALSE(CExtResizableDialog::g_bTabMoving);

    // The search itself, without a starting window.
    EXPECT_EQ(pOuter->GetDlgItem(101)->m_hWnd,
              CExtResizableDialog::FindNextTabStop(pOuter->m_hWnd, pOuter->m_hWnd, NULL, false));
    // The last argument turns the direction round. With no start window the search begins at the
    // end, so it finds the nested dialog's second edit instead of the outer dialog's first.
    EXPECT_EQ(inner.GetDlgItem(202)->m_hWnd,
              CExtResizableDialog::FindNextTabStop(pOuter->m_hWnd, pOuter->m_hWnd, NULL, true));
    inner.DestroyWindow();
    pOuter->DestroyWindow();
}

TEST_F(ResizableDialogFocus, FocusReturnsToTheLastFocusedChild)
{
    dlgtest::DialogTemplate tpl(kSizingStyle | WS_VISIBLE, 200, 100);
    // The second edit gets the focus below. Had it been the first, a dialog that simply focused
    // its first tab stop would pass as well.
    tpl.Add(L"Edit", L"a", WS_TABSTOP | WS_BORDER, 101, 10, 10, 80, 14)
        .Add(L"Edit", L"b", WS_TABSTOP | WS_BORDER, 102, 10, 30, 80, 14);
    auto pDlg = MakeDialog(tpl);
    ASSERT_TRUE(pDlg);
    pDlg->SetForegroundWindow();
    PumpTranslated();
    ::SetFocus(pDlg->GetDlgItem(102)->m_hWnd);
    PumpTranslated();

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, L"Edit", L"other", WS_POPUP | WS_VISIBLE, 400, 300, 100, 30, NULL, NULL));
    other.SetForegroundWindow();
    other.SetFocus();
    PumpTranslated();
    // Without a real loss of focus the return checked below would prove nothing, so the test stops
    // here.
    ASSERT_EQ(other.m_hWnd, ::GetFocus());
    EXPECT_EQ(pDlg->GetDlgItem(102)->m_hWnd, pDlg->m_hWndLastFocus);

    pDlg->SetForegroundWindow();
    // The focus is set to the dialog itself, which has to hand it on to the child it remembered in
    // m_hWndLastFocus.
    pDlg->SetFocus();
    PumpTranslated();
    EXPECT_EQ(pDlg->GetDlgItem(102)->m_hWnd, ::GetFocus());
    other.DestroyWindow();
    pDlg->DestroyWindow();
}

TEST_F(ResizableDialogFocus, MnemonicKeyDownFocusesAndKeyUpClicksOnce)
{
    dlgtest::DialogTemplate tpl(kSizingStyle | WS_VISIBLE, 200, 100);
    tpl.Add(L"Button", L"Other", BS_PUSHBUTTON | WS_TABSTOP, 301, 10, 10, 80, 14)
        .Add(L"Button", L"&Go", BS_PUSHBUTTON | WS_TABSTOP, 300, 10, 30, 80, 14);
    auto pDlg = MakeDialog<CClickCounterDialog>(tpl);
    ASSERT_TRUE(pDlg);
    CExtButton other, go;
    // The mnemonic is handled between toolkit buttons and the dialog, so the plain template
    // buttons are subclassed before the first key.
    ASSERT_TRUE(other.SubclassDlgItem(301, pDlg.get()));
    ASSERT_TRUE(go.SubclassDlgItem(300, pDlg.get()));
    pDlg->SetForegroundWindow();
    other.SetFocus();
    PumpTranslated();

    Key('G', false);
    EXPECT_EQ(go.m_hWnd, ::GetFocus());
    // Key down moves the focus but does not click yet. The click belongs to key up, so holding the
    // key cannot add clicks before it is released.
    EXPECT_EQ(0, pDlg->m_nClicks);
    Key('G', true);
    PumpTranslated(50);
    EXPECT_EQ(1, pDlg->m_nClicks);
    // Another key is no mnemonic.
    other.SetFocus();
    Press('X');
    EXPECT_EQ(other.m_hWnd, ::GetFocus());
    EXPECT_EQ(1, pDlg->m_nClicks);
    // Detached before the dialog is destroyed, so the local button objects no longer refer to a
    // window when they go out of scope.
    other.UnsubclassWindow();
    go.UnsubclassWindow();
    pDlg->DestroyWindow();
}

TEST_F(ResizableDialogFocus, ChildDialogIgnoresOkAndCancel)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    dlgtest::DialogTemplate tpl(WS_CHILD | WS_VISIBLE | DS_CONTROL, 120, 80);
    tpl.Add(L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 5, 5, 50, 14);
    CExtResizableDialog child;
    ASSERT_TRUE(child.CreateIndirect(tpl.Get(), &host));
    child.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(::IsWindow(child.m_hWnd));
    // The template has no Cancel button, but Escape in a dialog sends this same command, so it has
    // to be ignored too.
    child.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(::IsWindow(child.m_hWnd));
    child.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(ResizableDialogFocus, FocusedControlInAScrollContainerScrollsIntoView)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, L"host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 400, 300, NULL, NULL));
    host.SetForegroundWindow();
    CExtScrollContainerWnd container;
    ASSERT_TRUE(container.Create(&host, CRect(10, 10, 210, 160), 200));
    dlgtest::DialogTemplate tpl(WS_CHILD | WS_VISIBLE | DS_CONTROL, 300, 300);
    // The second edit starts at (200, 250) in dialog units, outside the 200 by 150 pixel container
    // in both directions, so it can be seen only after scrolling both ways.
    tpl.Add(L"Edit", L"top", WS_TABSTOP | WS_BORDER, 101, 5, 5, 60, 14)
        .Add(L"Edit", L"far", WS_TABSTOP | WS_BORDER, 102, 200, 250, 60, 14);
    CExtResizableDialog content;
    ASSERT_TRUE(content.CreateIndirect(tpl.Get(), &container));
    // Called after the content exists, because the scroll range depends on its size.
    container.UpdateScrollBars();
    PumpTranslated();
    CPoint ptBefore;
    container.GetScrollPosition(ptBefore);
    EXPECT_EQ(CPoint(0, 0), ptBefore);

    // Setting the focus is the only trigger; the test makes no scroll call of its own.
    content.GetDlgItem(102)->SetFocus();
    PumpTranslated();
    CRect rcFar, rcView;
    content.GetDlgItem(102)->GetWindowRect(&rcFar);
    // Brought into the container's client coordinates, the ones GetViewRect is compared in.
    container.ScreenToClient(&rcFar);
    container.GetViewRect(rcView);
    EXPECT_TRUE(rcView.PtInRect(rcFar.TopLeft())) << rcFar.left << "," << rcFar.top;
    // The right and bottom edges of a rectangle lie outside it, so its last pixel is one less each
    // way. With both corners in the view, the whole edit is visible.
    EXPECT_TRUE(rcView.PtInRect(CPoint(rcFar.right - 1, rcFar.bottom - 1)));
    content.DestroyWindow();
    container.DestroyWindow();
    host.DestroyWindow();
}
