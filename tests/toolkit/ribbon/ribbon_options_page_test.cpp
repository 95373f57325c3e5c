// The options dialog's quick access toolbar page on the harness ribbon: the
// source combo lists the tabs, the file menu and all commands; the editing
// buttons follow the rows; Reset after Yes brings back the built-in buttons
// (hidden ones too); OK writes the list into the ribbon, with the built-in
// buttons shown when it is the default list and user-added buttons in list
// order otherwise; Customize runs the keyboard form modally.
#include <gtest/gtest.h>

#include "ExtCustomizeArchiveObjects.h"
#include "ExtCustomizeForm.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"
#include "RibbonOptionsTestSupport.h"
#include "RibbonTestFrame.h"
#include "controls/ProfileTestApp.h"
#include "controls/WindowTestSupport.h"

#include <algorithm>
#include <vector>

using namespace ribbonharness;
using namespace ribbonoptionstest;

namespace {

typedef CExtRibbonOptionsPageCustomizeQATB Page;

// The profile app is declared before the frame and the destructor body runs before members go, so
// the app object outlives the frame.
struct PageHarness {
    controlstest::CProfileTestApp app{L"RibbonOptionsPage"};
    // Held by a raw pointer because the way it is released depends on whether its window was ever
    // made; see the destructor.
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    CRibbonTestBar& Bar() { return pFrame->m_wndRibbon; }
    ~PageHarness()
    {
        // A frame with a window is released through DestroyWindow alone; only one whose CreateHost
        // never gave it a window is deleted here.
        if (pFrame->GetSafeHwnd() != NULL)
            pFrame->DestroyWindow();
        else
            delete pFrame;
    }
    // Runs the dialog on the quick access page with the script; answers
    // how it ended.
    INT_PTR Run(const std::function<void(CScriptedOptionsDialog&, Page&)>& script)
    {
        CScriptedOptionsDialog dlg(30525, &Bar(), &Bar());
        // Both lambdas capture by reference, which holds because DoModal returns before Run does.
        // The script runs while the dialog is open, so it works on live controls.
        dlg.script = [&](CScriptedOptionsDialog& d) {
            Page* pPage = d.QuickAccessPage();
            // Without the page the script cannot run, so the failure is recorded and Cancel is
            // posted to end the modal loop; otherwise DoModal would go on waiting.
            if (pPage == NULL) {
                ADD_FAILURE() << "no quick access page";
                d.PostClick(IDCANCEL);
                return;
            }
            script(d, *pPage);
        };
        const INT_PTR nResult = dlg.DoModal();
        // The expectations sit inside the script, so a dialog that closed without running it would
        // otherwise pass unnoticed.
        EXPECT_TRUE(dlg.bScriptRan);
        return nResult;
    }
};

// The bar's quick access buttons other than the overflow button: command
// id, shown, user-added.
struct QatbButton {
    UINT nCmdID;
    bool bShown;
    bool bUserAdded;
    // Compares all three fields, so that EXPECT_EQ on two vectors checks ids, visibility, origin
    // and order at once.
    bool operator==(const QatbButton& o) const
    {
        return nCmdID == o.nCmdID && bShown == o.bShown && bUserAdded == o.bUserAdded;
    }
};
// Lets gtest print a readable entry when vectors differ: a hidden built-in button prints as its id
// and " hidden", a shown user-added one as its id and " shown user".
std::ostream& operator<<(std::ostream& os, const QatbButton& b)
{
    return os << b.nCmdID << (b.bShown ? " shown" : " hidden") << (b.bUserAdded ? " user" : "");
}

// Reads the buttons in bar order. Passing false to both bar calls keeps hidden buttons in the
// result, which the tests rely on to see built-in buttons that were hidden rather than removed.
std::vector<QatbButton> QatbButtons(CExtRibbonBar& bar)
{
    std::vector<QatbButton> buttons;
    for (int i = 0; i < bar.GetQatbButtonCount(false); ++i) {
        CExtBarButton* pButton = bar.GetQatbButton(i, false);
        if (pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonQuickAccessContentExpand)))
            continue;
        // The user-added mark is a flag on the command node, not on the button; a button without a
        // node counts as built-in.
        CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode(true);
        buttons.push_back({pButton->GetCmdID(false), (pButton->GetStyle() & CExtBarButton::styleHidden) == 0,
                           pNode != NULL && (pNode->GetFlags() & CExtRibbonBar::nodeFlagUserQatb) != 0});
    }
    return buttons;
}

int CountOf(const std::vector<UINT>& ids, UINT nId) { return (int)std::count(ids.begin(), ids.end(), nId); }
int IndexOf(const std::vector<UINT>& ids, UINT nId)
{
    auto it = std::find(ids.begin(), ids.end(), nId);
    // Gives the first match, or -1 when the id is absent; SelectCommand relies on the -1 to report
    // a missing command.
    return it == ids.end() ? -1 : (int)(it - ids.begin());
}

bool Enabled(CWnd& wnd) { return wnd.IsWindowEnabled() != FALSE; }

// Selects a row of the command list by command id.
bool SelectCommand(Page& page, UINT nId)
{
    // Answers false without touching the selection when the command is not in the source list now
    // shown. Otherwise it calls UpdateButtons itself, because setting a list box selection from
    // code sends no selection-change notification.
    const int nRow = IndexOf(RowIds(page.m_wndCommandList), nId);
    if (nRow < 0)
        return false;
    page.m_wndCommandList.SetCurSel(nRow);
    page.UpdateButtons();
    return true;
}

TEST(RibbonOptionsPageCustomizeQATB, TheSourceComboListsTabsFileAndAllCommands)
{
    PageHarness h;
    // This text is what the fourth combo entry is expected to show.
    h.pFrame->m_tree.pFile->SetTextInToolbar(L"File");
    // Paste also on the Insert tab: "All commands" lists it twice.
    AddCommand(h.pFrame->m_tree.pPages[1]->ElementAt(0), idPaste, _T("Paste"));
    ASSERT_TRUE(h.pFrame->CreateHost());
    EXPECT_EQ(IDCANCEL, h.Run([](CScriptedOptionsDialog& d, Page& page) {
        // The positions matter below: entries 0 to 2 are the tabs, 3 is the file menu and 4 is all
        // commands, and the cases select by these indexes.
        const std::vector<std::wstring> expected = {L"Home Tab", L"Insert Tab", L"View Tab", L"File", L"All commands"};
        std::vector<std::wstring> entries;
        for (int i = 0; i < page.m_wndSourceCombo.GetCount(); ++i)
            entries.push_back(ComboText(page.m_wndSourceCombo, i));
        EXPECT_EQ(expected, entries);
        EXPECT_EQ(0, page.m_wndSourceCombo.GetCurSel());

        // One combo entry with ids that must be listed exactly once and ids that must not be
        // listed. Paste is expected under entries 0 and 1 because it was added to the Insert tab
        // above, but not under 2 or 3.
        struct Case {
            int nSel;
            std::vector<UINT> present, absent;
        };
        const Case cases[] = {
            {0, {idPaste, idBold, idFind}, {idTable, idZoomIn, idFileNew}},
            {1, {idTable, idPicture, idPaste}, {idBold, idZoomIn, idFileNew}},
            {2, {idZoomIn, idZoomOut}, {idPaste, idTable}},
            {3, {idFileNew, idFileOpen, idFileSave, idFileExit}, {idPaste, idTable, idZoomIn}},
        };
        for (const Case& c : cases) {
            page.m_wndSourceCombo.SetCurSel(c.nSel);
            // Selecting a combo entry from code sends no notification, so the handler that refills
            // the command list is called directly.
            page.OnSourceChosen();
            const std::vector<UINT> ids = RowIds(page.m_wndCommandList);
            for (UINT nId : c.present)
                EXPECT_EQ(1, CountOf(ids, nId)) << "entry " << c.nSel << " id " << nId;
            for (UINT nId : c.absent)
                EXPECT_EQ(0, CountOf(ids, nId)) << "entry " << c.nSel << " id " << nId;
            // Refilling the list selects its first row again, whichever entry was chosen before.
            EXPECT_EQ(0, page.m_wndCommandList.GetCurSel());
        }
        // All commands: the file menu's first, then the tabs in order; a
        // command of two tabs twice.
        page.m_wndSourceCombo.SetCurSel(4);
        page.OnSourceChosen();
        const std::vector<UINT> all = RowIds(page.m_wndCommandList);
        EXPECT_EQ(2, CountOf(all, idPaste));
        // Three pairs pin the order of the sources: the file menu before Home, Home's Find before
        // Insert's Table, and Table before View's Zoom In.
        EXPECT_LT(IndexOf(all, idFileExit), IndexOf(all, idPaste));
        EXPECT_LT(IndexOf(all, idFind), IndexOf(all, idTable));
        EXPECT_LT(IndexOf(all, idTable), IndexOf(all, idZoomIn));
        d.PostClick(IDCANCEL);
    }));
}

TEST(RibbonOptionsPageCustomizeQATB, TheEditingButtonsFollowTheRows)
{
    PageHarness h;
    ASSERT_TRUE(h.pFrame->CreateHost());
    // Taken before the dialog opens, to show at the end that adding, moving and removing rows
    // touched only the page's working copy.
    const std::vector<QatbButton> before = QatbButtons(h.Bar());
    EXPECT_EQ(IDCANCEL, h.Run([](CScriptedOptionsDialog& d, Page& page) {
        CExtCustomizeCommandListBox& rows = page.m_wndToolbarList;
        // The start state: row 0 of three is selected, so Up is off and Down is on, and Reset is
        // off because the list is still the default one.
        EXPECT_EQ((std::vector<UINT>{idQuickSave, idQuickUndo, idQuickRedo}), RowIds(rows));
        EXPECT_EQ(0, rows.GetCurSel());
        EXPECT_TRUE(Enabled(page.m_wndRemove));
        EXPECT_FALSE(Enabled(page.m_wndUp));
        EXPECT_TRUE(Enabled(page.m_wndDown));
        EXPECT_FALSE(Enabled(page.m_wndReset));
        EXPECT_FALSE(page.m_wndModify.IsWindowVisible());
        EXPECT_FALSE(page.m_wndToolbarCombo.IsWindowVisible());

        // The first row cannot go up, the last cannot go down.
        page.OnUp();
        EXPECT_EQ((std::vector<UINT>{idQuickSave, idQuickUndo, idQuickRedo}), RowIds(rows));
        // The handlers are called directly, past the disabled buttons, so each one has to refuse
        // the move at the end of the list by itself.
        rows.SetCurSel(2);
        page.UpdateButtons();
        EXPECT_TRUE(Enabled(page.m_wndUp));
        EXPECT_FALSE(Enabled(page.m_wndDown));
        page.OnDown();
        EXPECT_EQ((std::vector<UINT>{idQuickSave, idQuickUndo, idQuickRedo}), RowIds(rows));

        // Add goes after the selected row and is then refused for the same
        // command.
        rows.SetCurSel(0);
        ASSERT_TRUE(SelectCommand(page, idPaste));
        EXPECT_TRUE(Enabled(page.m_wndAdd));
        page.OnAdd();
        EXPECT_EQ((std::vector<UINT>{idQuickSave, idPaste, idQuickUndo, idQuickRedo}), RowIds(rows));
        // The selection moves to the new row: Paste was inserted after row 0 and is now row 1.
        // Reset comes on because the list no longer equals the default.
        EXPECT_EQ(1, rows.GetCurSel());
        EXPECT_FALSE(Enabled(page.m_wndAdd));
        EXPECT_TRUE(Enabled(page.m_wndReset));
        // A second add of the same command must change neither the row count nor the selection.
        page.OnAdd();
        EXPECT_EQ(4, rows.GetCount());
        EXPECT_EQ(1, rows.GetCurSel());
        // The rows are the working collection's children, row for row.
        ASSERT_NE(nullptr, page.m_pWorkingCollection);
        ASSERT_EQ(4, page.m_pWorkingCollection->GetNodeCount());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(page.m_pWorkingCollection->ElementAt(i), rows.GetNodeAt(i));
        // An added row carries the user flag on its node, the same flag QatbButtons reads from the
        // bar.
        EXPECT_NE(0u, page.m_pWorkingCollection->ElementAt(1)->GetFlags() & CExtRibbonBar::nodeFlagUserQatb);

        // Up and Down move the row with its node.
        page.OnDown();
        EXPECT_EQ((std::vector<UINT>{idQuickSave, idQuickUndo, idPaste, idQuickRedo}), RowIds(rows));
        EXPECT_EQ(2, rows.GetCurSel());
        page.OnUp();
        page.OnUp();
        EXPECT_EQ((std::vector<UINT>{idPaste, idQuickSave, idQuickUndo, idQuickRedo}), RowIds(rows));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(page.m_pWorkingCollection->ElementAt(i), rows.GetNodeAt(i));

        // Removing every row leaves nothing selected and nothing to do.
        while (rows.GetCount() > 0) {
            // The last row is selected anew before each removal, so the loop does not depend on
            // which row OnRemove selects next.
            rows.SetCurSel(rows.GetCount() - 1);
            page.OnRemove();
        }
        EXPECT_EQ(LB_ERR, rows.GetCurSel());
        EXPECT_EQ(0, page.m_pWorkingCollection->GetNodeCount());
        EXPECT_FALSE(Enabled(page.m_wndRemove));
        EXPECT_FALSE(Enabled(page.m_wndUp));
        EXPECT_FALSE(Enabled(page.m_wndDown));
        // An empty list still differs from the default one, so Reset stays available.
        EXPECT_TRUE(Enabled(page.m_wndReset));
        d.PostClick(IDCANCEL);
    }));
    // Cancel leaves the ribbon as it was.
    EXPECT_EQ(before, QatbButtons(h.Bar()));
}

TEST(RibbonOptionsPageCustomizeQATB, ResetAfterYesBringsBackTheBuiltInButtons)
{
    for (int nAnswer : {IDNO, IDYES}) {
        // Each answer gets a fresh harness, so the hidden button and the edits of the No pass
        // cannot reach the Yes pass.
        PageHarness h;
        ASSERT_TRUE(h.pFrame->CreateHost());
        // A built-in button the user hid: not in the list at first.
        h.Bar().GetQatbButton(1, false)->ModifyStyle(CExtBarButton::styleHidden, 0);
        // The results are copied out inside the script, since the page's controls are gone once
        // the dialog has ended.
        std::vector<UINT> rowsAfter;
        bool bResetEnabled = true;
        // Set up before Run, because the message box appears inside OnReset and blocks the script
        // until it is answered.
        CMessageBoxAnswer answer(L"Reset Customizations", nAnswer);
        EXPECT_EQ(IDCANCEL, h.Run([&](CScriptedOptionsDialog& d, Page& page) {
            EXPECT_EQ((std::vector<UINT>{idQuickSave, idQuickRedo}), RowIds(page.m_wndToolbarList));
            ASSERT_TRUE(SelectCommand(page, idPaste));
            // The selection starts on Save, so Paste lands between Save and Redo. No must keep
            // that list, while Yes must drop Paste and bring back the hidden Undo.
            page.OnAdd();
            page.OnReset();
            rowsAfter = RowIds(page.m_wndToolbarList);
            bResetEnabled = Enabled(page.m_wndReset);
            d.PostClick(IDCANCEL);
        }));
        EXPECT_EQ(1, answer.m_nAnswered);
        EXPECT_EQ(L"Are you sure you want to restore the Quick Access Toolbar to its default contents?", answer.m_strText);
        if (nAnswer == IDYES) {
            EXPECT_EQ((std::vector<UINT>{idQuickSave, idQuickUndo, idQuickRedo}), rowsAfter);
            EXPECT_FALSE(bResetEnabled);
        } else {
            EXPECT_EQ((std::vector<UINT>{idQuickSave, idPaste, idQuickRedo}), rowsAfter);
            EXPECT_TRUE(bResetEnabled);
        }
    }
}

TEST(RibbonOptionsPageCustomizeQATB, OkWritesTheListIntoTheRibbon)
{
    // The default list: every built-in button shown, the user-added one
    // gone, the toolbar placed below.
    {
        PageHarness h;
        ASSERT_TRUE(h.pFrame->CreateHost());
        h.Bar().GetQatbButton(1, false)->ModifyStyle(CExtBarButton::styleHidden, 0);
        // A button the user added before, from the quick access menu.
        CExtRibbonNode* pCut = DYNAMIC_DOWNCAST(CExtRibbonNode, h.pFrame->m_tree.pHomeGroups[0]->ElementAt(1));
        ASSERT_NE(nullptr, pCut);
        ASSERT_EQ(idCut, pCut->GetCmdID(false));
        // The bar is given a clone, so the node in the Home group stays where it is in the tree.
        ASSERT_TRUE(h.Bar().AppendUserQatbButton(static_cast<CExtRibbonNode*>(ExtCustomizeCloneObject(pCut))));
        // Three built-in buttons, the hidden Undo among them, plus the added Cut.
        ASSERT_EQ(4u, QatbButtons(h.Bar()).size());
        CMessageBoxAnswer answer(L"Reset Customizations", IDYES);
        EXPECT_EQ(IDOK, h.Run([](CScriptedOptionsDialog& d, Page& page) {
            // The page lists shown buttons only: Undo is left out, and the user-added Cut follows
            // the built-in ones.
            EXPECT_EQ((std::vector<UINT>{idQuickSave, idQuickRedo, idCut}), RowIds(page.m_wndToolbarList));
            EXPECT_TRUE(Enabled(page.m_wndReset));
            ASSERT_TRUE(SelectCommand(page, idCopy));
            page.OnAdd();
            page.OnReset();
            EXPECT_FALSE(Enabled(page.m_wndReset));
            page.m_wndBelowRibbon.SetCheck(BST_CHECKED);
            d.PostClick(IDOK);
        }));
        // Neither Cut, which was on the bar before, nor Copy, added in the dialog, survives: Reset
        // followed by OK removes user-added buttons and shows Undo again.
        const std::vector<QatbButton> expected = {
            {idQuickSave, true, false}, {idQuickUndo, true, false}, {idQuickRedo, true, false}};
        EXPECT_EQ(expected, QatbButtons(h.Bar()));
        EXPECT_FALSE(h.Bar().IsQatbAboveRibbon());
    }
    // A changed list: the built-in buttons hidden, the rows as user-added
    // buttons in list order; a second OK keeps it.
    {
        PageHarness h;
        ASSERT_TRUE(h.pFrame->CreateHost());
        EXPECT_EQ(IDOK, h.Run([](CScriptedOptionsDialog& d, Page& page) {
            EXPECT_EQ(BST_UNCHECKED, page.m_wndBelowRibbon.GetCheck());
            ASSERT_TRUE(SelectCommand(page, idPaste));
            page.OnAdd();
            // After the add the rows are Save, Paste, Undo, Redo; moving row 2 down gives Save,
            // Paste, Redo, Undo.
            page.m_wndToolbarList.SetCurSel(2);
            page.OnDown();
            d.PostClick(IDOK);
        }));
        // Seven entries: the three built-in buttons stay on the bar but hidden, followed by the
        // four rows as user-added buttons. Save, Undo and Redo therefore appear twice, once hidden
        // and once shown.
        const std::vector<QatbButton> expected = {
            {idQuickSave, false, false}, {idQuickUndo, false, false}, {idQuickRedo, false, false},
            {idQuickSave, true, true},   {idPaste, true, true},       {idQuickRedo, true, true},
            {idQuickUndo, true, true}};
        EXPECT_EQ(expected, QatbButtons(h.Bar()));
        EXPECT_TRUE(h.Bar().IsQatbAboveRibbon());
        EXPECT_EQ(IDOK, h.Run([](CScriptedOptionsDialog& d, Page& page) {
            EXPECT_EQ((std::vector<UINT>{idQuickSave, idPaste, idQuickRedo, idQuickUndo}),
                      RowIds(page.m_wndToolbarList));
            EXPECT_TRUE(Enabled(page.m_wndReset));
            d.PostClick(IDOK);
        }));
        // The second OK must replace the user-added buttons, not append to them, so there are
        // still seven entries and not eleven.
        EXPECT_EQ(expected, QatbButtons(h.Bar()));
    }
}

// Shared by the test and its timer callback: the test fills in the dialog's handle, and the
// callback records what it saw while the form was open. A category count of -1 means the
// categories control was not found.
struct FormWatch {
    HWND hWndDialog = NULL;
    bool bDialogDisabled = false;
    bool bFormFound = false;
    int nCategories = -1;
};
// A timer callback gets no user pointer, so the watch is reached through this global; it is set
// only while the keyboard test runs.
FormWatch* g_pFormWatch = NULL;

// Runs from the message loop of the modal form, which is the only chance to look at it while
// OnCustomizeKeyboard is blocking. As long as no form is found the timer keeps firing and the
// search is repeated.
void CALLBACK CloseFormLater(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    FormWatch* pWatch = g_pFormWatch;
    if (pWatch == NULL)
        return;
    ::EnumThreadWindows(::GetCurrentThreadId(),
                        [](HWND hWnd, LPARAM lParam) -> BOOL {
                            FormWatch* pWatch = reinterpret_cast<FormWatch*>(lParam);
                            // Accepts only a visible customize form owned by the options dialog.
                            // FromHandlePermanent gives NULL for windows without a lasting MFC
                            // object, so IsKindOf is asked of real wrappers only; returning TRUE
                            // goes on to the next window.
                            if (::GetWindow(hWnd, GW_OWNER) != pWatch->hWndDialog || !::IsWindowVisible(hWnd) ||
                                !CWnd::FromHandlePermanent(hWnd) ||
                                !CWnd::FromHandlePermanent(hWnd)->IsKindOf(RUNTIME_CLASS(CExtCustomizeForm)))
                                return TRUE;
                            pWatch->bFormFound = true;
                            // The keyboard page found the ribbon's site and
                            // lists its command categories.
                            CPropertyPage* pPage =
                                static_cast<CExtCustomizeForm*>(CWnd::FromHandlePermanent(hWnd))->GetActivePage();
                            HWND hWndCategories = pPage != NULL ? ::GetDlgItem(pPage->m_hWnd, 30240) : NULL;
                            pWatch->nCategories = hWndCategories != NULL
                                                      ? (int)::SendMessageW(hWndCategories, CB_GETCOUNT, 0, 0)
                                                      : -1;
                            // Read before the close is posted, since the dialog is expected to be
                            // enabled again once the form has ended.
                            pWatch->bDialogDisabled = !::IsWindowEnabled(pWatch->hWndDialog);
                            ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
                            return FALSE;
                        },
                        (LPARAM)pWatch);
    // Stopping after the first hit keeps later ticks from posting another close or overwriting the
    // recorded values.
    if (pWatch->bFormFound)
        ::KillTimer(NULL, nTimer);
}

TEST(RibbonOptionsPageCustomizeQATB, CustomizeRunsTheKeyboardFormModally)
{
    PageHarness h;
    ASSERT_TRUE(h.pFrame->CreateHost());
    FormWatch watch;
    g_pFormWatch = &watch;
    bool bEnabledAfter = false, bFocusOnButton = false;
    EXPECT_EQ(IDCANCEL, h.Run([&](CScriptedOptionsDialog& d, Page& page) {
        // Must be set before the timer can fire, because the callback finds the form by its owner.
        watch.hWndDialog = d.m_hWnd;
        // With no window given, the system picks the timer id, so the returned value is needed to
        // stop it. The kill after OnCustomizeKeyboard covers the case where the callback never
        // found the form.
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 100, &CloseFormLater);
        page.OnCustomizeKeyboard();
        ::KillTimer(NULL, nTimer);
        // Read straight after the form has closed and before Cancel is posted: the dialog must be
        // usable again, with the focus back on the button that opened the form.
        bEnabledAfter = d.IsWindowEnabled() != FALSE;
        bFocusOnButton = ::GetFocus() == page.m_wndCustomize.m_hWnd;
        d.PostClick(IDCANCEL);
    }));
    // The watch is a local of this test, so the global must not keep pointing to it.
    g_pFormWatch = NULL;
    EXPECT_TRUE(watch.bFormFound);
    EXPECT_TRUE(watch.bDialogDisabled);
    EXPECT_GT(watch.nCategories, 0);
    EXPECT_TRUE(bEnabledAfter);
    EXPECT_TRUE(bFocusOnButton);
}

} // namespace
