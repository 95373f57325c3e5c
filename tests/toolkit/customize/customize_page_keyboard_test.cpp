// The customize dialog's Keyboard page in a modeless sheet beside a
// customized frame: commands chosen by category (each row's own node, even
// where the list skips a node it cannot show), their keys, the owner of a
// typed combination, Assign, Remove and Reset All on the command set's key
// maps, the keys surviving the site's state archive and reaching the
// frame's accelerator table.
#include <gtest/gtest.h>

#include "CustomizePageTestSupport.h"
#include "ExtCustomizePageKeyboard.h"

#include <map>
#include <memory>

using namespace customizepagetest;
using Page = CExtCustomizePageKeyboard;
using KeyInfo = CExtCustomizeSite::CCmdKeyInfo;
using customizetest::Narrow;

namespace {

// The flags after the first are Ctrl, Alt and Shift in that order, as the named keys below show:
// kCtrlShiftK sets the second and fourth, kAltF5 only the third.
KeyInfo CtrlKey(WORD nKey) { return KeyInfo(true, true, false, false, nKey); }
const KeyInfo kCtrlK = CtrlKey('K');
const KeyInfo kCtrlShiftK(true, true, false, true, 'K');
const KeyInfo kAltF5(true, false, true, false, VK_F5);

// Copies the toolkit map into a sorted std::map, so two maps compare by content whatever order
// they are enumerated in. The copy is also a snapshot that later edits of the set leave alone.
std::map<DWORD, UINT> KeyMap(CExtCustomizeSite::CMapKey2Cmd& map)
{
    std::map<DWORD, UINT> keys;
    // GetNextAssoc moves pos on as it reads, so the loop has no step of its own and ends when pos
    // becomes NULL.
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        DWORD dwKey = 0;
        UINT nCmd = 0;
        map.GetNextAssoc(pos, dwKey, nCmd);
        keys[dwKey] = nCmd;
    }
    return keys;
}

// One host and one page serve the whole suite. SetUp puts back the site options and the key maps
// of set 0 but no added command sets, so a test that adds a set must remove it itself.
class KeyboardPageTest : public ::testing::Test {
protected:
    static std::unique_ptr<PageHost> s_pHost;
    static CTestKeyboardPage* s_pPage;

    static void SetUpTestSuite()
    {
        s_pPage = new CTestKeyboardPage;
        s_pHost.reset(new PageHost);
        ASSERT_TRUE(s_pHost->Create({s_pPage}));
        ASSERT_TRUE(AddTestCategories(*s_pHost));
        ASSERT_NE(nullptr, s_pPage->GetSafeHwnd());
    }
    static void TearDownTestSuite()
    {
        // The host was given the page's pointer in Create, so it is destroyed while the page still
        // exists; the page is deleted after it.
        s_pHost.reset();
        delete s_pPage;
        s_pPage = NULL;
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, s_pPage);
        site().SetOptionsForTest(customizetest::kSiteOptions);
        // The argument picks the map: true is the initial one, false the current one that the page
        // edits. Filling the initial map and then resetting gives both maps the same three keys.
        CExtCustomizeSite::CMapKey2Cmd& initial = set()->GetKey2CmdMap(true);
        initial.RemoveAll();
        initial.SetCommandForKey(kCtrlK, kCmdFirst);
        initial.SetCommandForKey(kCtrlShiftK, kCmdFirst);
        // The tests count on this spread: two keys for kCmdFirst, one for kCmdFirst + 1, none for
        // kCmdFirst + 2 and kCmdFirst + 3.
        initial.SetCommandForKey(kAltF5, kCmdFirst + 1);
        set()->ResetKeys();
        // Only the count of questions starts again here; m_bAnswer keeps its last value, so a test
        // that triggers a question sets the answer first.
        page().m_nAsked = 0;
        // The maps were changed behind the page's back, so it has to be synchronized before its
        // controls are read.
        SyncPage(page());
    }
    CTestKeyboardPage& page() { return *s_pPage; }
    CPageTestSite& site() { return s_pHost->site; }
    CExtCustomizeSite::CommandSet_t* set() { return site().CommandSetAt(0); }
    // Chooses the "Editing" row of the command.
    void ChooseCommand(UINT nCmd)
    {
        // The category comes first because it decides which rows the command list holds.
        ChooseComboItem(page(), Page::idCategories, 0);
        // The row is the command's offset from kCmdFirst, not its node's index: kCmdFirst + 3 is
        // row 3 although the category also has a node without a row.
        const int nRow = nCmd == kCmdFirst ? 0 : int(nCmd - kCmdFirst);
        ChooseListRow(page(), Page::idCommandList, nRow);
        // A failed assertion leaves only this helper; the calling test is marked failed but runs
        // on.
        ASSERT_EQ(nCmd, page().GetChosenCommand());
    }
    // Reads the key list from the control itself, top to bottom, so comparing the result checks
    // the order of the rows as well as their texts.
    std::vector<std::string> KeyRows()
    {
        std::vector<std::string> rows;
        HWND hList = Control(page(), Page::idKeyList);
        for (int i = 0; i < (int)::SendMessageW(hList, LB_GETCOUNT, 0, 0); i++) {
            // LB_GETTEXT is told no buffer size, so the array must have room for the longest key
            // text and its terminating null.
            wchar_t text[128] = {};
            ::SendMessageW(hList, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            rows.push_back(Narrow(text));
        }
        return rows;
    }
};
std::unique_ptr<PageHost> KeyboardPageTest::s_pHost;
CTestKeyboardPage* KeyboardPageTest::s_pPage = NULL;

} // namespace

TEST_F(KeyboardPageTest, ASingleSetHidesItsChooserAndIsChosen)
{
    EXPECT_FALSE(IsShown(page(), Page::idCommandSetsLabel));
    EXPECT_FALSE(IsShown(page(), Page::idCommandSets));
    EXPECT_EQ(set(), page().GetChosenCommandSet());
    EXPECT_TRUE(IsEnabled(page(), Page::idResetAll));
    HWND hCategories = Control(page(), Page::idCategories);
    ASSERT_EQ(2, ::SendMessageW(hCategories, CB_GETCOUNT, 0, 0));
    // Nothing was chosen by hand: synchronizing alone selects the first category.
    EXPECT_EQ(0, ::SendMessageW(hCategories, CB_GETCURSEL, 0, 0));
    wchar_t text[64] = {};
    ::SendMessageW(hCategories, CB_GETLBTEXT, 1, (LPARAM)text);
    EXPECT_STREQ(L"Unknown", text);
}

TEST_F(KeyboardPageTest, AKeyTypedAloneGetsCtrlUnlessPlainKeysAreAllowed)
{
    // fVirt is the flag byte of a Windows accelerator. Without the extra option a typed J must
    // give FVIRTKEY | FCONTROL, 1 + 8 = 9; with plain keys allowed it stays FVIRTKEY, 1.
    struct Case {
        DWORD dwExtraOptions;
        BYTE fVirt;
    };
    for (const Case& c : {Case{0, FVIRTKEY | FCONTROL}, Case{CExtCustomizeSite::optionPlainKeys, FVIRTKEY}}) {
        site().SetOptionsForTest(customizetest::kSiteOptions | c.dwExtraOptions);
        // The options were changed directly on the site, so the page is synchronized before the
        // key is typed.
        SyncPage(page());
        ChooseCommand(kCmdFirst + 3);
        ASSERT_TRUE(page().PressKeyInField('J')) << "the field takes no focus";
        EXPECT_EQ('J', page().FieldAccel().key);
        EXPECT_EQ(c.fVirt, page().FieldAccel().fVirt) << c.dwExtraOptions;
        EXPECT_TRUE(IsEnabled(page(), Page::idAssign));
    }
}

TEST_F(KeyboardPageTest, EachRowChoosesItsOwnCommandWhereTheListSkipsANode)
{
    // Commands are never dragged out of this page's list.
    EXPECT_EQ(0, page().Commands().GetListOptions() & CExtCustomizeCommandListBox::optionDragCommands);
    // The category's second node names no command: the list has four rows.
    ChooseComboItem(page(), Page::idCategories, 0);
    ASSERT_EQ(4, ::SendMessageW(Control(page(), Page::idCommandList), LB_GETCOUNT, 0, 0));
    // Row 1 must give kCmdFirst + 1, whose node comes after the skipped one. Using the row number
    // as the node's index would hit the node that names no command.
    const UINT rows[] = {kCmdFirst, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst + 3};
    // The rows are visited out of order, so a choice left over from the previous step or a simple
    // count upwards would not match.
    for (int nRow : {3, 1, 0, 2}) {
        ChooseListRow(page(), Page::idCommandList, nRow);
        EXPECT_EQ(rows[nRow], page().GetChosenCommand()) << nRow;
        EXPECT_EQ(Prompt(rows[nRow]), Text(page(), Page::idDescription)) << nRow;
    }
    // A category of unknown commands: no rows, no command, no description.
    ChooseComboItem(page(), Page::idCategories, 1);
    EXPECT_EQ(0, ::SendMessageW(Control(page(), Page::idCommandList), LB_GETCOUNT, 0, 0));
    // Zero is the answer for "no command chosen"; with nothing to assign to, the Assign button
    // must be disabled too.
    EXPECT_EQ(0u, page().GetChosenCommand());
    EXPECT_EQ(CString(), Text(page(), Page::idDescription));
    EXPECT_FALSE(IsEnabled(page(), Page::idAssign));
}

TEST_F(KeyboardPageTest, TheChosenCommandsKeysAreListedInOrder)
{
    ChooseCommand(kCmdFirst);
    CExtCustomizeSite::CCmdKeySet keys;
    ASSERT_TRUE(set()->GetKeysForCommand(kCmdFirst, keys));
    ASSERT_EQ(2, keys.GetSize());
    // The expected order is taken from the set's own answer instead of being written out, so the
    // test demands that list and set agree, not that a certain key comes first.
    EXPECT_EQ((std::vector<std::string>{Narrow(site().GetKeyDisplayText(keys[0])),
                                        Narrow(site().GetKeyDisplayText(keys[1]))}),
              KeyRows());
    HWND hKeys = Control(page(), Page::idKeyList);
    // Each row carries its key as a DWORD in the item data; the Remove test below rebuilds the
    // keys from it.
    for (int i = 0; i < 2; i++)
        EXPECT_EQ((LRESULT)keys[i].GetAsDWORD(), ::SendMessageW(hKeys, LB_GETITEMDATA, (WPARAM)i, 0)) << i;
    // Choosing a command selects none of its keys and types none, so there is nothing to remove or
    // assign yet.
    EXPECT_FALSE(IsEnabled(page(), Page::idRemove));
    EXPECT_FALSE(IsEnabled(page(), Page::idAssign));
    ChooseCommand(kCmdFirst + 2);
    EXPECT_TRUE(KeyRows().empty());
}

TEST_F(KeyboardPageTest, ATypedCombinationShowsItsOwnerAndAssignMovesIt)
{
    ChooseCommand(kCmdFirst + 2);
    page().TypeCombination(CtrlKey('Q'));
    // Ctrl+Q is in no map, so the owner text stays empty.
    EXPECT_EQ(CString(), Text(page(), Page::idKeyOwner));
    page().TypeCombination(kAltF5);
    // The owner is shown on two lines: the command's text, then its prompt in parentheses.
    EXPECT_EQ(Narrow(CString(L"Command 1\r\n(") + Prompt(kCmdFirst + 1) + L")"), Narrow(Text(page(), Page::idKeyOwner)));
    ASSERT_TRUE(IsEnabled(page(), Page::idAssign));

    Click(page(), Page::idAssign);
    // A combination maps to one command only, so assigning Alt+F5 to kCmdFirst + 2 takes it from
    // kCmdFirst + 1. That was its only key, which is why GetKeysForCommand then returns false.
    EXPECT_EQ(kCmdFirst + 2, set()->GetCommandForKey(kAltF5));
    CExtCustomizeSite::CCmdKeySet keys;
    EXPECT_FALSE(set()->GetKeysForCommand(kCmdFirst + 1, keys));
    EXPECT_EQ(std::vector<std::string>{Narrow(site().GetKeyDisplayText(kAltF5))}, KeyRows());
    // After assigning, the new key's row is selected and the field is emptied. That is why Remove
    // becomes enabled while Assign becomes disabled.
    EXPECT_EQ(0, ::SendMessageW(Control(page(), Page::idKeyList), LB_GETCURSEL, 0, 0));
    EXPECT_EQ(CString(), Text(page(), Page::idKeyOwner));
    EXPECT_FALSE(page().FieldHasKey());
    EXPECT_FALSE(IsEnabled(page(), Page::idAssign));
    EXPECT_TRUE(IsEnabled(page(), Page::idRemove));
}

TEST_F(KeyboardPageTest, AssigningAKeyTheCommandHasChangesNothing)
{
    ChooseCommand(kCmdFirst);
    const std::map<DWORD, UINT> before = KeyMap(set()->GetKey2CmdMap(false));
    // Ctrl+Shift+K already belongs to the chosen command, so the owner shown is that command
    // itself.
    page().TypeCombination(kCtrlShiftK);
    // The owner's display text is its menu text as the profile has it.
    const CString strName = g_CmdManager->GetCommand(s_pHost->Profile(), kCmdFirst)->GetDisplayText();
    EXPECT_EQ(Narrow(strName + L"\r\n(" + Prompt(kCmdFirst) + L")"), Narrow(Text(page(), Page::idKeyOwner)));
    Click(page(), Page::idAssign);
    // Comparing whole maps also catches a change to another command's keys, which the row count
    // below would miss.
    EXPECT_EQ(before, KeyMap(set()->GetKey2CmdMap(false)));
    EXPECT_EQ(2u, KeyRows().size());
    CExtCustomizeSite::CCmdKeySet keys;
    ASSERT_TRUE(set()->GetKeysForCommand(kCmdFirst, keys));
    EXPECT_EQ(2, keys.GetSize());
}

TEST_F(KeyboardPageTest, RemoveTakesOnlyTheSelectedKey)
{
    ChooseCommand(kCmdFirst);
    const std::map<DWORD, UINT> before = KeyMap(set()->GetKey2CmdMap(false));
    // No key row is selected yet, so this click must change neither the map nor the list.
    Click(page(), Page::idRemove);
    EXPECT_EQ(before, KeyMap(set()->GetKey2CmdMap(false)));
    EXPECT_EQ(2u, KeyRows().size());

    // The second row goes; the first stays, in the set and in the list.
    const std::vector<std::string> rows = KeyRows();
    HWND hKeys = Control(page(), Page::idKeyList);
    // The two keys are read back from the rows rather than assumed to be Ctrl+K and Ctrl+Shift+K
    // in that order, so the test holds whichever the set lists first.
    KeyInfo keyFirst, keySecond;
    keyFirst.SetFromDWORD((DWORD)::SendMessageW(hKeys, LB_GETITEMDATA, 0, 0));
    keySecond.SetFromDWORD((DWORD)::SendMessageW(hKeys, LB_GETITEMDATA, 1, 0));
    ChooseListRow(page(), Page::idKeyList, 1);
    ASSERT_TRUE(IsEnabled(page(), Page::idRemove));
    Click(page(), Page::idRemove);
    // GetCommandForKey returns 0 for a key that no command has.
    EXPECT_EQ(0u, set()->GetCommandForKey(keySecond));
    EXPECT_EQ(kCmdFirst, set()->GetCommandForKey(keyFirst));
    EXPECT_EQ(std::vector<std::string>{rows[0]}, KeyRows());
    EXPECT_FALSE(IsEnabled(page(), Page::idRemove));
}

TEST_F(KeyboardPageTest, ResetAllRestoresTheInitialKeysOnlyWhenTheUserAgrees)
{
    ChooseCommand(kCmdFirst + 3);
    // Ctrl+K moves from kCmdFirst to kCmdFirst + 3. The current map still has three entries, but
    // one now names another command, so it differs from the initial map.
    page().TypeCombination(kCtrlK);
    Click(page(), Page::idAssign);
    const std::map<DWORD, UINT> changed = KeyMap(set()->GetKey2CmdMap(false));
    ASSERT_NE(KeyMap(set()->GetKey2CmdMap(true)), changed);

    // m_bAnswer is the reply the test page gives in place of the user. On a refusal the question
    // is counted, but map and rows stay as they were.
    page().m_bAnswer = false;
    Click(page(), Page::idResetAll);
    EXPECT_EQ(1, page().m_nAsked);
    EXPECT_EQ(changed, KeyMap(set()->GetKey2CmdMap(false)));
    EXPECT_EQ(1u, KeyRows().size());

    page().m_bAnswer = true;
    Click(page(), Page::idResetAll);
    EXPECT_EQ(2, page().m_nAsked);
    EXPECT_EQ(KeyMap(set()->GetKey2CmdMap(true)), KeyMap(set()->GetKey2CmdMap(false)));
    // The chosen command has no initial key, so its list empties after the reset, while the choice
    // of the command itself is kept.
    EXPECT_TRUE(KeyRows().empty());
    EXPECT_EQ(kCmdFirst + 3, page().GetChosenCommand());
}

TEST_F(KeyboardPageTest, KeysAssignedOnThePageSurviveTheStateArchive)
{
    ChooseCommand(kCmdFirst + 3);
    page().TypeCombination(CtrlKey('J'));
    Click(page(), Page::idAssign);
    page().TypeCombination(kAltF5);
    Click(page(), Page::idAssign);
    const std::map<DWORD, UINT> assigned = KeyMap(set()->GetKey2CmdMap(false));
    // The state is stored before the reset, so the bytes hold one new key, Ctrl+J, and one moved
    // from another command, Alt+F5.
    const std::vector<BYTE> bytes = customizetest::StoreState(site());
    set()->ResetKeys();
    // Shows that the reset really dropped the assigned keys; otherwise the comparison after
    // loading would pass even if nothing had been loaded.
    ASSERT_NE(assigned, KeyMap(set()->GetKey2CmdMap(false)));
    ASSERT_TRUE(customizetest::LoadState(site(), bytes));
    EXPECT_EQ(assigned, KeyMap(set()->GetKey2CmdMap(false)));
    EXPECT_EQ(kCmdFirst + 3, set()->GetCommandForKey(CtrlKey('J')));
    EXPECT_EQ(kCmdFirst + 3, set()->GetCommandForKey(kAltF5));
}

TEST_F(KeyboardPageTest, TheFramesAcceleratorTableDeliversTheAssignedCommand)
{
    ChooseCommand(kCmdFirst + 2);
    // F7 is used without modifiers because TranslateAccelerator compares Ctrl, Alt and Shift with
    // the keyboard state, and the message below cannot carry them.
    page().TypeCombination(KeyInfo(true, false, false, false, VK_F7));
    Click(page(), Page::idAssign);
    site().UpdateAccelerators(false);
    // The handle is read after UpdateAccelerators, so that it is the table that includes the new
    // key.
    HACCEL hTable = s_pHost->pFrame->m_hAccelTable;
    ASSERT_NE(nullptr, hTable);
    // The frame's table turns the key into the command, sent to a window
    // that records it.
    struct CRecorder : CWnd {
        std::vector<UINT> commands;
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            (void)lParam;
            // The low word of wParam is the command; for an accelerator the high word is 1, so it
            // has to be cut off.
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
    } recorder;
    ASSERT_TRUE(recorder.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    MSG msg = {recorder.m_hWnd, WM_KEYDOWN, VK_F7, 0, 0, {}};
    // TranslateAccelerator sends the command directly instead of posting it, so the recorder has
    // it on return and no message loop is needed.
    EXPECT_NE(0, ::TranslateAcceleratorW(recorder.m_hWnd, hTable, &msg));
    EXPECT_EQ(std::vector<UINT>{kCmdFirst + 2}, recorder.commands);
    // The window goes while recorder is still a whole CRecorder, before its destructor leaves only
    // the CWnd part.
    recorder.DestroyWindow();
}

TEST_F(KeyboardPageTest, EveryControlLiesInsideThePageAndNoneOverlaps)
{
    CRect rcPage;
    page().GetClientRect(&rcPage);
    std::vector<std::pair<int, CRect>> controls;
    // The walk includes hidden children too, so the set chooser must keep a free place even while
    // only one set exists.
    for (HWND hWnd = ::GetWindow(page().m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        // Window rectangles are in screen coordinates; they are converted to match rcPage, which
        // starts at 0,0.
        page().ScreenToClient(&rc);
        controls.emplace_back(::GetDlgCtrlID(hWnd), rc);
    }
    // Adding a control to the page or removing one means changing this number.
    ASSERT_EQ(17u, controls.size());
    for (size_t i = 0; i < controls.size(); i++) {
        const CRect& rc = controls[i].second;
        EXPECT_TRUE(rc.left >= rcPage.left && rc.top >= rcPage.top && rc.right <= rcPage.right &&
                    rc.bottom <= rcPage.bottom)
            << "control " << controls[i].first << " at " << rc.left << "," << rc.top << "," << rc.right << ","
            << rc.bottom;
        // Starting at i + 1 checks each pair once, 17 * 16 / 2 = 136 pairs, and never a control
        // against itself.
        for (size_t j = i + 1; j < controls.size(); j++) {
            CRect rcBoth;
            // IntersectRect returns FALSE for an empty intersection, so controls that only touch,
            // one ending at 50 and the next starting at 50, pass.
            EXPECT_FALSE(rcBoth.IntersectRect(&rc, &controls[j].second))
                << "controls " << controls[i].first << " and " << controls[j].first;
        }
    }
}

TEST_F(KeyboardPageTest, WithTwoSetsTheChooserShowsAndTheChosenSetIsEdited)
{
    ASSERT_TRUE(site().AddCommandSet(s_pHost->pFrame, L"Viewer"));
    CExtCustomizeSite::CommandSet_t* pViewer = site().FindCommandSet(L"Viewer");
    ASSERT_NE(nullptr, pViewer);
    // The site's current set decides which one the page selects when it is synchronized; the new
    // set has index 1 after the frame's own.
    site().SetCurrentCommandSet(pViewer);
    SyncPage(page());
    EXPECT_TRUE(IsShown(page(), Page::idCommandSetsLabel));
    EXPECT_TRUE(IsShown(page(), Page::idCommandSets));
    EXPECT_EQ(1, ::SendMessageW(Control(page(), Page::idCommandSets), CB_GETCURSEL, 0, 0));
    EXPECT_EQ(pViewer, page().GetChosenCommandSet());
    // The Viewer set has no keys: a key assigned goes to it alone.
    ChooseCommand(kCmdFirst);
    EXPECT_TRUE(KeyRows().empty());
    page().TypeCombination(kCtrlK);
    EXPECT_EQ(CString(), Text(page(), Page::idKeyOwner));
    Click(page(), Page::idAssign);
    // Owners are looked up within one set, so Ctrl+K can be assigned in both without either losing
    // it.
    EXPECT_EQ(kCmdFirst, pViewer->GetCommandForKey(kCtrlK));
    EXPECT_EQ(kCmdFirst, set()->GetCommandForKey(kCtrlK));
    // Choosing the other set by name shows its keys.
    ChooseComboItem(page(), Page::idCommandSets, 0);
    EXPECT_EQ(set(), page().GetChosenCommandSet());
    ChooseCommand(kCmdFirst);
    EXPECT_EQ(2u, KeyRows().size());
    // SetUp does not undo the added set, so it is removed here for the tests that share the host.
    // The site's current set is cleared first, so that it does not name a set about to go.
    site().SetCurrentCommandSet(NULL);
    EXPECT_EQ(1, site().RemoveCommandSets(1));
    SyncPage(page());
    EXPECT_FALSE(IsShown(page(), Page::idCommandSets));
    EXPECT_EQ(set(), page().GetChosenCommandSet());
}
