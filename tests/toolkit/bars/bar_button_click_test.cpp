// What a bar button does with the events its bar hands it: a click
// delivers its command once on release (sent, so a handler may destroy the
// bar), split and disabled menu buttons, tool tips on the C heap, the help
// hit test, the command-UI update and the track flags.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtPopupMenuWnd.h"
#include "ToolbarTestFrame.h"

#include <stdlib.h>

using namespace bartest;

namespace {

// Fixture shared by all tests of this file; the tip and update fixtures derive from it and so
// inherit its clean-up. Most tests build their button on the stack over the shared bar without
// inserting it, so they place it with SetRect themselves.
class BarButtonClick : public SharedHostTest {
protected:
    // The host is static and outlives each test. A handler left in place could run in a later test
    // and use captured locals that are gone, so it is dropped even when an ASSERT ended the test
    // early.
    void TearDown() override { s_pHost->m_onCommand = nullptr; }
};

TEST_F(BarButtonClick, ReleaseDeliversExactlyOneCommandToTheOwner)
{
    CExtBarButton button(Bar(), kCmdFirst + 2, 0);
    button.SetRect(CRect(300, 2, 323, 24));
    const CPoint pt(310, 10);
    button.OnClick(pt, true);
    // Checked between press and release, because the final list alone could not tell a command
    // sent on press from one sent on release.
    EXPECT_TRUE(s_pHost->m_commands.empty());
    button.OnClick(pt, false);
    EXPECT_EQ(s_pHost->m_commands, (std::vector<UINT>{kCmdFirst + 2}));
}

TEST_F(BarButtonClick, SeparatorsAndUnknownCommandsDeliverNothing)
{
    // Id 0 makes a separator and 0x7777 has no command record. OnDeliverCmd is called directly, so
    // the refusal must come from the delivery itself and not from the click handling before it.
    CExtBarButton separator(Bar(), 0, 0), unknown(Bar(), 0x7777, 0);
    separator.OnDeliverCmd();
    unknown.OnDeliverCmd();
    EXPECT_TRUE(s_pHost->m_commands.empty());
}

TEST_F(BarButtonClick, SplitButtonMainPartDeliversOnRelease)
{
    CExtBarButton button(Bar(), kCmdFirst + 3, 0);
    // The second argument asks for the popup style; the third hands the menu to the button, which
    // destroys it in its own destructor.
    button.SetMenu(::CreatePopupMenu(), true, true);
    button.SetSeparatedDropDown(true);
    button.SetRect(CRect(300, 2, 340, 24));
    // The drop-down part takes the last 11 pixels of the 40, so the main part runs from x = 300 up
    // to 329 and 305 lies well inside it.
    const CPoint ptMain(305, 10);
    button.OnClick(ptMain, true);
    // A press on the main part must not open the menu, even though the button has one; only the
    // separated drop-down part is left for that.
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    button.OnClick(ptMain, false);
    EXPECT_EQ(s_pHost->m_commands, (std::vector<UINT>{kCmdFirst + 3}));
}

TEST_F(BarButtonClick, WholeMenuButtonDeliversNothingOnRelease)
{
    CExtBarButton button(Bar(), kCmdFirst + 4, 0x40000);
    HMENU hMenu = ::CreatePopupMenu();
    button.SetMenu(hMenu, true, true);
    // A button with a menu is enabled; disable it again.
    button.ModifyStyle(0x40000, 0);
    button.SetRect(CRect(300, 2, 340, 24));
    button.OnClick(CPoint(305, 10), true);
    button.OnClick(CPoint(305, 10), false);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(s_pHost->m_commands.empty());
}

TEST_F(BarButtonClick, DisabledButtonIgnoresClicks)
{
    // Same press and release as in the first test with only the 0x40000 style added, so the empty
    // list can be put down to the disabled state.
    CExtBarButton button(Bar(), kCmdFirst + 5, 0x40000);
    button.SetRect(CRect(300, 2, 323, 24));
    button.OnClick(CPoint(310, 10), true);
    button.OnClick(CPoint(310, 10), false);
    EXPECT_TRUE(s_pHost->m_commands.empty());
}

// The common way the program closes a task tab: the command handler
// destroys the bar (and with it the button). The click ends without
// touching either.
TEST_F(BarButtonClick, HandlerThatDestroysTheBarEndsTheClickSafely)
{
    // A separate bar on the heap: the handler deletes it, and doing that to the shared bar would
    // break the tests that follow.
    CExtToolControlBar* pBar = new CExtToolControlBar;
    ASSERT_TRUE(pBar->Create(L"Doomed", s_pHost, AFX_IDW_TOOLBAR + 5, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const UINT ids[] = {kCmdFirst + 6};
    ASSERT_TRUE(pBar->SetButtons(ids, 1));
    // The bar owns this button, so the pointer dies together with the bar during the release
    // below.
    CExtBarButton* pButton = pBar->GetButton(0);
    ASSERT_NE(pButton, nullptr);
    pButton->SetRect(CRect(0, 0, 23, 22));
    // Kept as a plain handle, since the bar object can no longer be asked for it after the click.
    const HWND hWndBar = pBar->GetSafeHwnd();
    // Captures pBar by reference, so the NULL written here is what the test sees after the click.
    // The null check keeps a second delivery from deleting twice; such a delivery would then show
    // up in the command list instead.
    s_pHost->m_onCommand = [&pBar](UINT) {
        if (pBar != NULL) {
            pBar->DestroyWindow();
            delete pBar;
            pBar = NULL;
        }
    };
    pButton->OnClick(CPoint(5, 5), true);
    // The command is sent, so the handler runs inside this call. Afterwards neither pBar nor
    // pButton may be dereferenced; the checks use only the saved handle and the host's list.
    pButton->OnClick(CPoint(5, 5), false);
    EXPECT_EQ(pBar, nullptr);
    EXPECT_FALSE(::IsWindow(hWndBar));
    EXPECT_EQ(s_pHost->m_commands, (std::vector<UINT>{kCmdFirst + 6}));
    // The lambda refers to the local pBar, so it is removed before that variable leaves scope;
    // then the frame lays out the bars it still has.
    s_pHost->m_onCommand = nullptr;
    s_pHost->RecalcLayout();
}

// ---- tips ----

struct TipCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    bool bTips;
    bool bShortcuts;
    int nExpectedId;
    // NULL means that no text may be set, and makes the test stop after checking that.
    const wchar_t* pszExpected;
};

const TipCase kTipCases[] = {
    {"TipsOff", false, false, -1, NULL},
    {"TipOnly", true, false, (int)kCmdFirst + 2, L"Save"},
    {"TipWithShortcut", true, true, (int)kCmdFirst + 2, L"Save (Ctrl+3)"},
};

class BarButtonTips : public BarButtonClick, public ::testing::WithParamInterface<TipCase> {};

// The text is a C-heap copy: the framework frees it with free().
TEST_P(BarButtonTips, TextFollowsTheOptionsAndIsFreedWithFree)
{
    const TipCase& c = GetParam();
    // Both options are static and affect every bar. They are saved here and restored right after
    // the call, before the first ASSERT could leave the test.
    const bool bOldTips = CExtToolControlBar::ToolbarScreenTipsOption;
    const bool bOldShortcuts = CExtToolControlBar::ShortcutsInTipsOption;
    CExtToolControlBar::ToolbarScreenTipsOption = c.bTips;
    CExtToolControlBar::ShortcutsInTipsOption = c.bShortcuts;
    CExtBarButton button(Bar(), kCmdFirst + 2, 0);
    button.SetRect(CRect(300, 2, 323, 24));
    // Zeroed so that a null lpszText in the TipsOff case proves that the hit test left it alone.
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    const int nId = button.OnToolHitTest(CPoint(310, 10), &ti);
    CExtToolControlBar::ToolbarScreenTipsOption = bOldTips;
    CExtToolControlBar::ShortcutsInTipsOption = bOldShortcuts;
    EXPECT_EQ(nId, c.nExpectedId);
    if (c.pszExpected == NULL) {
        EXPECT_EQ(ti.lpszText, nullptr);
        return;
    }
    ASSERT_NE(ti.lpszText, nullptr);
    // LPSTR_TEXTCALLBACK is a marker and not a readable string, so it must be ruled out before the
    // text is compared and freed.
    ASSERT_NE(ti.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(CString(ti.lpszText), CString(c.pszExpected));
    EXPECT_EQ(CRect(ti.rect), CRect(300, 2, 323, 24));
    EXPECT_EQ(ti.hwnd, Bar()->GetSafeHwnd());
    EXPECT_EQ(ti.uId, (UINT_PTR)(kCmdFirst + 2));
    ::free(ti.lpszText);
}

INSTANTIATE_TEST_SUITE_P(Table, BarButtonTips, ::testing::ValuesIn(kTipCases),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

TEST_F(BarButtonClick, NoTipWithoutRecordOrTipText)
{
    CExtBarButton button(Bar(), 0x7777, 0);
    EXPECT_EQ(button.OnToolHitTest(CPoint(0, 0), NULL), -1);
}

// ---- help hit test ----

TEST_F(BarButtonClick, HelpHitTestAnswersTheBasicIdOrNegativeCodes)
{
    CExtBarButton plain(Bar(), kCmdFirst + 1, 0), separator(Bar(), 0, 0), unknown(Bar(), 0x7777, 0),
        withMenu(Bar(), kCmdFirst + 2, 0);
    withMenu.SetMenu(::CreatePopupMenu(), true, true);
    // Changes only the effective id. The basic id stays kCmdFirst + 1, so the answer below shows
    // which of the two ids the help hit test uses.
    plain.SetCmdID(kCmdFirst + 3, true, false);
    EXPECT_EQ(plain.OnHelpHitTest(CPoint(0, 0)), (int)kCmdFirst + 1);
    EXPECT_EQ(separator.OnHelpHitTest(CPoint(0, 0)), -1);
    EXPECT_EQ(unknown.OnHelpHitTest(CPoint(0, 0)), -1);
    // Not in context-help mode: a menu button answers -3.
    EXPECT_EQ(withMenu.OnHelpHitTest(CPoint(0, 0)), -3);
}

// ---- command-UI update ----

struct UpdateCase {
    const char* name;
    UpdateRule rule;
    UINT nExpectedStyle;
};

// The first number of a rule enables (1) or disables (0); the second is the check state, with -1
// leaving it unset, 1 for checked and 2 for indeterminate.
const UpdateCase kUpdateCases[] = {
    {"Enabled", {1, -1, false}, 0},
    {"Disabled", {0, -1, false}, 0x40000},
    {"Checked", {1, 1, false}, 0x10000},
    {"Indeterminate", {1, 2, false}, 0x100000},
};

class BarButtonUpdate : public BarButtonClick, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(BarButtonUpdate, TheFramesHandlerSetsTheStyle)
{
    // Uses a real button of the shared bar, because the update call needs the index that belongs
    // to the button.
    const int nIndex = Bar()->CommandToIndex(kCmdFirst + 7);
    ASSERT_GE(nIndex, 0);
    CExtBarButton* pButton = Bar()->GetButton(nIndex);
    s_pHost->m_rules[kCmdFirst + 7] = GetParam().rule;
    pButton->SetStyle(0);
    pButton->OnUpdateCmdUI(s_pHost, true, nIndex);
    // The mask 0x150000 joins checked (0x10000), disabled (0x40000) and indeterminate (0x100000),
    // so other style bits cannot disturb the comparison.
    EXPECT_EQ(pButton->GetStyle() & 0x150000, GetParam().nExpectedStyle);
    EXPECT_EQ(s_pHost->CountUpdates(kCmdFirst + 7), 1);
    // Rules and button belong to the shared host, so both are put back for later tests.
    s_pHost->m_rules.clear();
    pButton->SetStyle(0);
}

INSTANTIATE_TEST_SUITE_P(Table, BarButtonUpdate, ::testing::ValuesIn(kUpdateCases),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST_F(BarButtonClick, ButtonWithoutAnyHandlerIsDisabled)
{
    // Inserted at index 0, which shifts the shared bar's other buttons by one until RemoveButton
    // at the end restores their places.
    ASSERT_TRUE(Bar()->InsertButton(0, kCmdUnhandled, false));
    CExtBarButton* pButton = Bar()->GetButton(0);
    ASSERT_NE(pButton, nullptr);
    pButton->OnUpdateCmdUI(s_pHost, true, 0);
    EXPECT_TRUE(pButton->IsDisabled());
    EXPECT_TRUE(Bar()->RemoveButton(0, true));
}

TEST_F(BarButtonClick, TopDockedToolbarTrackFlags)
{
    CExtBarButton button(Bar(), kCmdFirst, 0);
    EXPECT_EQ(button.GetTrackPopupFlags(), 0x4u | 0x20u | 0x800u);
}

TEST_F(BarButtonClick, DoubleClickOnTheTrackedMenuButtonForgetsIt)
{
    CExtBarButton button(Bar(), kCmdFirst, 0);
    // The global would point at a dead stack object after this test if the double click did not
    // clear it.
    CExtBarButton::g_pTrackedMenuButton = &button;
    EXPECT_FALSE(button.OnDblClick(CPoint(0, 0)));
    EXPECT_EQ(CExtBarButton::g_pTrackedMenuButton, nullptr);
}

TEST_F(BarButtonClick, PutIntoAPopupMenuAsACommandItem)
{
    CExtPopupMenuWnd* pPopup = new CExtPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreatePopupMenu(s_pHost->GetSafeHwnd()));
    CExtBarButton button(Bar(), kCmdFirst + 1, 0), withMenu(Bar(), kCmdFirst + 2, 0);
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kCmdFirst + 3, L"Cut");
    // This time without the popup style but still owned by the button; the entry must become a
    // submenu all the same.
    withMenu.SetMenu(hMenu, false, true);
    EXPECT_TRUE(button.PutToPopupMenu(pPopup));
    EXPECT_TRUE(withMenu.PutToPopupMenu(pPopup));
    ASSERT_EQ(pPopup->GetItemCount(), 2);
    EXPECT_EQ(pPopup->GetItemData(0).m_nCmdID, kCmdFirst + 1);
    EXPECT_TRUE(pPopup->GetItemData(1).IsPopup());
    // The entry's text comes from the button's command record, not from the "Cut" item inside the
    // menu.
    EXPECT_EQ(pPopup->GetItemData(1).GetText(), CString(L"Save"));
    delete pPopup;
}

} // namespace
