// The toolbar's button array: buttons made from command ids with the
// chevron always last, insertion and removal by index, styles, menus and
// controls by index (with the control's ownership flag meaning one thing
// everywhere), the command-update object, and the idle pass that runs the
// frame's update handlers for every button.
#include <gtest/gtest.h>

#include "ExtBarContentExpandButton.h"
#include "ExtCustomize.h"
#include "ToolbarTestFrame.h"

#include <new>

using namespace bartest;

namespace {

// A toolbar that counts its button redraws and may lay its buttons out
// right to left or fail to create a button.
class CCountingToolbar : public CExtToolControlBar {
public:
    // Read through IsRightToLeft, so it has to be set before SetButtons fills the array.
    bool m_bRightToLeft = false;
    // The zero-based number of the creation that fails. The default -1 matches no creation, as the
    // counter starts at 0.
    int m_nFailAt = -1;
    int m_nCreated = 0;
    int m_nRedraws = 0;
    bool IsRightToLeft() const override { return m_bRightToLeft; }
    CExtBarButton* OnCreateBarCommandBtn(UINT nCmdID, UINT nStyle) override
    {
        // The comparison uses the count before it is raised, so with m_nFailAt at 2 numbers 0 and
        // 1 succeed and the third call throws. The failed call is counted too.
        if (m_nCreated++ == m_nFailAt)
            AfxThrowMemoryException();
        return CExtToolControlBar::OnCreateBarCommandBtn(nCmdID, nStyle);
    }
    BOOL RedrawButton(int nIndex, bool bUpdateNow) override
    {
        // Counts each request and passes it on, so the bar behaves as usual while the style test
        // watches for needless redraws.
        m_nRedraws++;
        return CExtToolControlBar::RedrawButton(nIndex, bUpdateNow);
    }
};

// Lists the array in order, so one comparison checks content, order and length. A separator shows
// as 0 and the chevron as kChevronId.
std::vector<UINT> BasicIds(const CExtToolControlBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonsCount(); i++)
        ids.push_back(bar.GetButton(i)->GetCmdID(false));
    return ids;
}

// The chevron's id is negative and wraps around as a UINT to 4294967230, far from the small ids
// the tests use.
const UINT kChevronId = (UINT)-66;

} // namespace

// ---- the array, headless ----

TEST(ToolbarArray, IdsGiveButtonsSeparatorsAndTheChevronLast)
{
    // No window is created here; the button array works on a bar that exists only as an object.
    CExtToolControlBar bar;
    const UINT ids[] = {100, 0, 101};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    // Three ids give four buttons: the 0 becomes a separator and the chevron is added behind the
    // last id.
    ASSERT_EQ(bar.GetButtonsCount(), 4);
    EXPECT_EQ(BasicIds(bar), (std::vector<UINT>{100, 0, 101, kChevronId}));
    EXPECT_TRUE(bar.GetButton(1)->IsSeparator());
    EXPECT_TRUE(bar.IsContentExpandButtonAt(3));
    EXPECT_EQ((CExtBarButton*)bar.GetContentExpandButton(), bar.GetButton(3));
    EXPECT_EQ(bar.CommandToIndex(101), 2);
    EXPECT_EQ(bar.CommandToIndex(100), 0);
    EXPECT_EQ(bar.CommandToIndex(999), -1);
    EXPECT_EQ(bar.GetButtonIndex(bar.GetButton(2)), 2);
    EXPECT_EQ(bar.GetButtonIndex(NULL), -1);
    // An index below zero or equal to the count gives null, so callers can probe without checking
    // the range first.
    EXPECT_EQ(bar.GetButton(-1), nullptr);
    EXPECT_EQ(bar.GetButton(4), nullptr);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(bar.GetButton(i)->GetBar(), &bar) << i;
}

// The cases build on each other, so their order matters. The count goes 4, 5, stays 5 after the
// refusal, then 6, 7 and 8; that is why position 7 fails in the second case and works in the last.
TEST(ToolbarArray, InsertKeepsTheChevronLastAndRefusesIndexesPastTheEnd)
{
    CExtToolControlBar bar;
    const UINT ids[] = {100, 0, 101};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    struct Case {
        int nPos;
        UINT nCmdID;
        bool bResult;
        int nIndexAfter;
    };
    const Case cases[] = {
        {-1, 102, true, 3},  // the end means before the chevron
        {7, 103, false, -1}, // past the end (the count is 5 now)
        {0, 104, true, 0},
        {-7, 105, true, 5},  // any negative index is the end
        {7, 106, true, 6},   // the count (7) is the end too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar.InsertButton(c.nPos, c.nCmdID, false), c.bResult) << c.nCmdID;
        EXPECT_EQ(bar.CommandToIndex(c.nCmdID), c.nIndexAfter) << c.nCmdID;
        EXPECT_TRUE(bar.IsContentExpandButtonAt(bar.GetButtonsCount() - 1)) << c.nCmdID;
    }
    EXPECT_EQ(BasicIds(bar), (std::vector<UINT>{104, 100, 0, 101, 102, 105, 106, kChevronId}));
}

TEST(ToolbarArray, InsertPastTheEndOfAFreshBarFails)
{
    CExtToolControlBar bar;
    const UINT ids[] = {100, 0, 101};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    // With 4 buttons, 5 is past the end and refused. 4 equals the count and means the end, which
    // is index 3, since the chevron moves on to 4.
    EXPECT_FALSE(bar.InsertButton(5, 102, false));
    EXPECT_EQ(bar.GetButtonsCount(), 4);
    EXPECT_TRUE(bar.InsertButton(4, 102, false)); // the count: the end
    EXPECT_EQ(bar.CommandToIndex(102), 3);
}

TEST(ToolbarArray, InsertButtonObjectRefusesAnObjectAlreadyInTheBar)
{
    CExtToolControlBar bar;
    const UINT ids[] = {100};
    ASSERT_TRUE(bar.SetButtons(ids, 1));
    CExtBarButton* pButton = new CExtBarButton(&bar, 200, 0);
    EXPECT_TRUE(bar.InsertButtonObject(-1, pButton, false));
    EXPECT_EQ(bar.GetButtonIndex(pButton), 1);
    // An object already in the array is refused even at another position; otherwise one button
    // would fill two slots.
    EXPECT_FALSE(bar.InsertButtonObject(0, pButton, false));
    EXPECT_FALSE(bar.InsertButtonObject(0, NULL, false));
    CExtBarButton* pOther = new CExtBarButton(&bar, 201, 0);
    EXPECT_FALSE(bar.InsertButtonObject(9, pOther, false));
    // A refused button is not taken over, so it still belongs to the caller and has to be deleted
    // here.
    delete pOther;
    EXPECT_EQ(BasicIds(bar), (std::vector<UINT>{100, 200, kChevronId}));
}

// The indexes are set by hand to stand for a press, a hover and open tracking. The three refusals
// cover the chevron, an index equal to the count and a negative one, and they leave the indexes
// alone.
TEST(ToolbarArray, RemoveRefusesTheChevronAndResetsTheTrackingIndexes)
{
    CExtToolControlBar bar;
    const UINT ids[] = {100, 0, 101};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    bar.m_nPressedButtonIndex = 2;
    bar.m_nHoverButtonIndex = 2;
    bar.m_nTrackingButtonIndex = 0;
    EXPECT_FALSE(bar.RemoveButton(3, false));
    EXPECT_FALSE(bar.RemoveButton(4, false));
    EXPECT_FALSE(bar.RemoveButton(-1, false));
    EXPECT_EQ(bar.m_nPressedButtonIndex, 2);
    EXPECT_TRUE(bar.RemoveButton(1, false));
    // Removal shifts the buttons behind it, so a stored index could name the wrong one. All three
    // are reset, even the tracking index 0, which lay before the removed button.
    EXPECT_EQ(bar.m_nPressedButtonIndex, -1);
    EXPECT_EQ(bar.m_nHoverButtonIndex, -1);
    EXPECT_EQ(bar.m_nTrackingButtonIndex, -1);
    EXPECT_EQ(BasicIds(bar), (std::vector<UINT>{100, 101, kChevronId}));
}

TEST(ToolbarArray, RemovingAParentRemovesItsChildrenFromTheArray)
{
    CExtToolControlBar bar;
    const UINT ids[] = {100, 101, 102, 103};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    CExtBarButton* pParent = bar.GetButton(0);
    // The children stay in the bar's array while they also belong to the parent. Removing the
    // parent has to take 101 and 102 out as well, or they would be left without it.
    pParent->InsertChildButton(-1, bar.GetButton(1));
    pParent->InsertChildButton(-1, bar.GetButton(2));
    EXPECT_TRUE(bar.RemoveButton(0, false));
    EXPECT_EQ(BasicIds(bar), (std::vector<UINT>{103, kChevronId}));
}

TEST(ToolbarArray, EmptyIdsLeaveNoChevronUntilItIsAskedFor)
{
    CExtToolControlBar bar;
    const UINT ids[] = {100, 101};
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    // An empty id list succeeds and clears everything, the chevron included. A NULL pointer and a
    // count of 0 with a valid pointer do the same.
    EXPECT_TRUE(bar.SetButtons(NULL, 0));
    EXPECT_EQ(bar.GetButtonsCount(), 0);
    EXPECT_EQ(bar.GetContentExpandButton(), nullptr);
    EXPECT_TRUE(bar.SetButtons(ids, 0));
    EXPECT_EQ(bar.GetButtonsCount(), 0);
    EXPECT_TRUE(bar.InitContentExpandButton());
    ASSERT_EQ(bar.GetButtonsCount(), 1);
    EXPECT_TRUE(bar.IsContentExpandButtonAt(0));
    EXPECT_TRUE(bar.InitContentExpandButton()); // already there: no second one
    EXPECT_EQ(bar.GetButtonsCount(), 1);
    // The chevron sits at index 0 here, and the end still means before it, so the new button takes
    // its place and pushes it to 1.
    EXPECT_TRUE(bar.InsertButton(-1, 100, false));
    EXPECT_EQ(BasicIds(bar), (std::vector<UINT>{100, kChevronId}));
}

TEST(ToolbarArray, RightToLeftBarsHoldTheIdsReversedWithTheChevronLast)
{
    CCountingToolbar bar;
    bar.m_bRightToLeft = true;
    const UINT ids[] = {1, 2, 3};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    // Only the command buttons are turned round, 1 2 3 to 3 2 1; the chevron still comes last in
    // the array.
    EXPECT_EQ(BasicIds(bar), (std::vector<UINT>{3, 2, 1, kChevronId}));
}

TEST(ToolbarArray, AFailingButtonMakesSetButtonsFalseAndKeepsTheButtonsMadeBefore)
{
    CCountingToolbar bar;
    bar.m_nFailAt = 2;
    const UINT ids[] = {1, 2, 3, 4};
    // The third creation throws. The exception stays inside SetButtons, which returns false with
    // the first two buttons kept and no chevron, since that would have been added after them.
    EXPECT_FALSE(bar.SetButtons(ids, 4));
    EXPECT_EQ(BasicIds(bar), (std::vector<UINT>{1, 2}));
    EXPECT_EQ(bar.GetContentExpandButton(), nullptr);
    // Restarting the count makes the next creation number 0, which is now the failing one.
    // InsertButton then returns false and the array is unchanged.
    bar.m_nCreated = 0;
    bar.m_nFailAt = 0;
    EXPECT_FALSE(bar.InsertButton(-1, 9, false));
    EXPECT_EQ(BasicIds(bar), (std::vector<UINT>{1, 2}));
}

TEST(ToolbarArray, LoadingCommandsWithoutAProfileFails)
{
    CExtToolControlBar bar;
    // No profile has been set up for this bar, so the load reports failure and adds no buttons.
    EXPECT_FALSE(bar.LoadToolBarCommands(0x7777));
    EXPECT_EQ(bar.GetButtonsCount(), 0);
}

// ---- styles and the command-update object ----

TEST(ToolbarArray, StylesByIndexRedrawOnlyOnAChange)
{
    CCountingToolbar bar;
    const UINT ids[] = {100, 101};
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    EXPECT_EQ(bar.GetButtonStyle(0), 0u);
    EXPECT_EQ(bar.GetButtonStyle(9), 0u);
    // Filling the bar may have asked for redraws of its own, so the count starts afresh here.
    bar.m_nRedraws = 0;
    bar.SetButtonStyle(0, 0);
    EXPECT_EQ(bar.m_nRedraws, 0);
    // Only this call changes anything: the earlier one set the 0 already there, the next repeats
    // the disabled style, and index 9 has no button. The count therefore ends at 1.
    bar.SetButtonStyle(0, CExtBarButton::styleDisabled);
    EXPECT_EQ(bar.m_nRedraws, 1);
    EXPECT_EQ(bar.GetButtonStyle(0), (UINT)CExtBarButton::styleDisabled);
    bar.SetButtonStyle(0, CExtBarButton::styleDisabled);
    EXPECT_EQ(bar.m_nRedraws, 1);
    bar.SetButtonStyle(9, CExtBarButton::styleDisabled);
    EXPECT_EQ(bar.m_nRedraws, 1);
}

TEST(ToolbarArray, CommandUpdateObjectSetsTheStyleBits)
{
    CExtToolControlBar bar;
    const UINT ids[] = {100};
    ASSERT_TRUE(bar.SetButtons(ids, 1));
    struct Case {
        const char* name;
        std::function<void(CCmdUI&)> apply;
        UINT nStyleBefore;
        UINT nStyleAfter;
    };
    // SetCheck and SetRadio set this bit whatever state they are given, so even an unchecked
    // button ends with 0x2 and not 0.
    const UINT kCheckBox = 0x2;
    // Each row starts from its own style and names the exact result. Checked and indeterminate
    // exclude each other, so going from checked to indeterminate has to drop the first bit. Radio
    // behaves like a check of 1 or 0.
    const Case cases[] = {
        {"disable", [](CCmdUI& ui) { ui.Enable(FALSE); }, 0, CExtBarButton::styleDisabled},
        {"enable", [](CCmdUI& ui) { ui.Enable(TRUE); }, CExtBarButton::styleDisabled, 0},
        {"check", [](CCmdUI& ui) { ui.SetCheck(1); }, 0, CExtBarButton::styleChecked | kCheckBox},
        {"indeterminate", [](CCmdUI& ui) { ui.SetCheck(2); }, CExtBarButton::styleChecked,
         CExtBarButton::styleIndeterminate | kCheckBox},
        {"uncheck", [](CCmdUI& ui) { ui.SetCheck(0); }, CExtBarButton::styleIndeterminate, kCheckBox},
        {"radio on", [](CCmdUI& ui) { ui.SetRadio(TRUE); }, 0, CExtBarButton::styleChecked | kCheckBox},
        {"radio off", [](CCmdUI& ui) { ui.SetRadio(FALSE); }, CExtBarButton::styleChecked, kCheckBox},
    };
    for (const Case& c : cases) {
        bar.GetButton(0)->SetStyle(c.nStyleBefore);
        // The update object finds its button through m_pOther, the bar, and m_nIndex. Setting both
        // by hand takes the place of the idle pass.
        CExtToolControlBar::CExtToolControlBarCmdUI ui;
        ui.m_pOther = &bar;
        ui.m_nIndex = 0;
        ui.m_nID = 100;
        ui.m_bEnableChanged = FALSE;
        c.apply(ui);
        EXPECT_EQ(bar.GetButtonStyle(0), c.nStyleAfter) << c.name;
    }
    // Enable marks the update as handled.
    CExtToolControlBar::CExtToolControlBarCmdUI ui;
    ui.m_pOther = &bar;
    ui.m_nIndex = 0;
    ui.m_bEnableChanged = FALSE;
    ui.Enable(TRUE);
    EXPECT_TRUE(ui.m_bEnableChanged);
}

TEST(ToolbarArray, CommandUpdateObjectLeavesTheChevronAlone)
{
    CExtToolControlBar bar;
    const UINT ids[] = {100};
    ASSERT_TRUE(bar.SetButtons(ids, 1));
    CExtToolControlBar::CExtToolControlBarCmdUI ui;
    ui.m_pOther = &bar;
    // With one id the chevron is at index 1. Neither disabling nor checking may reach it, so its
    // style stays 0.
    ui.m_nIndex = 1;
    ui.Enable(FALSE);
    ui.SetCheck(1);
    EXPECT_EQ(bar.GetButtonStyle(1), 0u);
}

TEST(ToolbarArray, KeyTipRecordIsCopiedWhole)
{
    CExtToolControlBar bar;
    EXPECT_TRUE(bar.GetKeyTipRecord().IsEmpty());
    CExtCustomizeCmdKeyTip record(L"FX");
    bar.SetKeyTipRecord(record);
    EXPECT_EQ(bar.GetKeyTipRecord().GetText(), CString(L"FX"));
    // The bar holds its own copy: changing the caller's record later
    // leaves the bar's unchanged.
    record.SetText(L"Q");
    EXPECT_EQ(bar.GetKeyTipRecord().GetText(), CString(L"FX"));
    // Setting an empty record is the way to clear the key tip again.
    bar.SetKeyTipRecord(CExtCustomizeCmdKeyTip());
    EXPECT_TRUE(bar.GetKeyTipRecord().IsEmpty());
}

TEST(ToolbarArray, MenusByIndex)
{
    CExtToolControlBar bar;
    const UINT ids[] = {100};
    ASSERT_TRUE(bar.SetButtons(ids, 1));
    // An index without a button is refused for both kinds of menu before anything is attached.
    EXPECT_FALSE(bar.SetButtonMenu(5, NULL, true, true, false));
    EXPECT_FALSE(bar.SetButtonMdiWindowsMenu(5));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 300, L"Item");
    // Disabled first, so the check below shows that attaching the menu is what enables the button.
    bar.GetButton(0)->SetStyle(CExtBarButton::styleDisabled);
    EXPECT_TRUE(bar.SetButtonMenu(0, hMenu, true, true, false));
    EXPECT_EQ(bar.GetButton(0)->GetMenu(), hMenu);
    // A button with a menu is enabled.
    EXPECT_FALSE(bar.GetButton(0)->IsDisabled());
    EXPECT_TRUE(bar.SetButtonMdiWindowsMenu(0, true));
    EXPECT_TRUE(bar.GetButton(0)->IsAppendMdiWindowsMenu());
    // The owned menu goes with the button.
    EXPECT_TRUE(bar.RemoveButton(0, false));
    // The handle was destroyed along with the button, so the test must not destroy it again.
    EXPECT_FALSE(::IsMenu(hMenu));
}

// ---- attached controls ----

namespace {

// A button control that counts its deletions through a shared counter and
// may delete itself when its window goes.
class CCountedButton : public CButton {
public:
    // The count lives outside the control and is reached by pointer, because the tests read it
    // after the control is gone.
    CCountedButton(int* pDeleted, bool bSelfDelete) : m_pDeleted(pDeleted), m_bSelfDelete(bSelfDelete) {}
    ~CCountedButton() override { ++*m_pDeleted; }
    void PostNcDestroy() override
    {
        // The member is raised before the delete, as no member may be touched once the object has
        // deleted itself.
        ++m_nDestroyed;
        if (m_bSelfDelete)
            delete this;
    }
    int m_nDestroyed = 0;

private:
    int* m_pDeleted;
    bool m_bSelfDelete;
};

// Control tests need real windows, so the bar is created in a popup parent of its own and not in
// the shared host. Button 0 has id 300 and button 1 has 301, and a control must carry its button's
// id.
class ToolbarControls : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Parent", WS_POPUP | WS_CLIPCHILDREN,
                                      CRect(0, 0, 400, 100), NULL, 0));
        // Set before Create, because the parent is a bare window and not a frame.
        m_bar.m_nOptions |= CExtControlBar::optionOutsideFrame;
        ASSERT_TRUE(m_bar.Create(L"Bar", &m_parent, 0xE801, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        const UINT ids[] = {300, 301};
        ASSERT_TRUE(m_bar.SetButtons(ids, 2));
    }
    void TearDown() override
    {
        // The bar's window goes before its parent's, and only if it still exists. Messages left in
        // the queue are handled last.
        if (m_bar.GetSafeHwnd() != NULL)
            m_bar.DestroyWindow();
        m_parent.DestroyWindow();
        PumpPending();
    }
    CWnd m_parent;
    CExtToolControlBar m_bar;
};

} // namespace

// Each control breaks one rule: the first has the wrong id, the second the wrong parent, and the
// popup is owned by the bar without being its child. Index 7 has no button.
TEST_F(ToolbarControls, AControlMustBeAChildOfTheBarWithTheButtonsId)
{
    int nDeleted = 0;
    CCountedButton wrongId(&nDeleted, false), otherParent(&nDeleted, false), popup(&nDeleted, false);
    ASSERT_TRUE(wrongId.Create(L"x", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_bar, 999));
    ASSERT_TRUE(otherParent.Create(L"x", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_parent, 300));
    ASSERT_TRUE(popup.CreateEx(0, L"BUTTON", L"x", WS_POPUP, CRect(0, 0, 20, 20), &m_bar, 0));
    EXPECT_FALSE(m_bar.SetButtonCtrl(0, &wrongId));
    EXPECT_FALSE(m_bar.SetButtonCtrl(0, &otherParent));
    EXPECT_FALSE(m_bar.SetButtonCtrl(0, &popup));
    EXPECT_FALSE(m_bar.SetButtonCtrl(7, NULL));
    EXPECT_EQ(m_bar.GetButton(0)->GetCtrl(), nullptr);
    // Refused controls remain the caller's. They live on the stack, so they are made not to delete
    // themselves and only their windows are destroyed here.
    wrongId.DestroyWindow();
    otherParent.DestroyWindow();
    popup.DestroyWindow();
}

TEST_F(ToolbarControls, ABarOwnedControlIsDestroyedAndDeletedOnceWithItsButton)
{
    int nDeleted = 0;
    CCountedButton* pCtrl = new CCountedButton(&nDeleted, false);
    ASSERT_TRUE(pCtrl->Create(L"x", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_bar, 300));
    // The handle is kept because the control object no longer exists when its window is checked.
    const HWND hWndCtrl = pCtrl->m_hWnd;
    // With false the bar owns the object: removing the button destroys the window and deletes the
    // control. A count of 0 would be a leak and 2 a double delete.
    ASSERT_TRUE(m_bar.SetButtonCtrl(0, pCtrl, false));
    EXPECT_EQ(m_bar.GetButton(0)->GetCtrl(), pCtrl);
    EXPECT_TRUE(m_bar.RemoveButton(0, false));
    EXPECT_FALSE(::IsWindow(hWndCtrl));
    EXPECT_EQ(nDeleted, 1);
}

TEST_F(ToolbarControls, ASelfDeletingControlIsDestroyedOnceAndNeverDeletedByTheButton)
{
    int nDeleted = 0;
    CCountedButton* pCtrl = new CCountedButton(&nDeleted, true);
    ASSERT_TRUE(pCtrl->Create(L"x", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_bar, 301));
    const HWND hWndCtrl = pCtrl->m_hWnd;
    // With true the button only destroys the window, and the control deletes itself in
    // PostNcDestroy. A second delete by the button would hit freed memory.
    ASSERT_TRUE(m_bar.SetButtonCtrl(1, pCtrl, true));
    EXPECT_TRUE(m_bar.RemoveButton(1, false));
    EXPECT_FALSE(::IsWindow(hWndCtrl));
    // Deleted by itself when its window went, and only then.
    EXPECT_EQ(nDeleted, 1);
}

// Mixes both kinds of ownership in one bar. Each object has to go exactly once, which makes 2, and
// no child window may be left in the bar.
TEST_F(ToolbarControls, RemovingAllButtonsTakesTheControlsWithThem)
{
    int nDeleted = 0;
    CCountedButton* pOwned = new CCountedButton(&nDeleted, false);
    CCountedButton* pSelf = new CCountedButton(&nDeleted, true);
    ASSERT_TRUE(pOwned->Create(L"x", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_bar, 300));
    ASSERT_TRUE(pSelf->Create(L"x", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_bar, 301));
    ASSERT_TRUE(m_bar.SetButtonCtrl(0, pOwned, false));
    ASSERT_TRUE(m_bar.SetButtonCtrl(1, pSelf, true));
    m_bar.RemoveAllButtons();
    EXPECT_EQ(nDeleted, 2);
    EXPECT_EQ(::GetWindow(m_bar.m_hWnd, GW_CHILD), (HWND)NULL);
}

TEST_F(ToolbarControls, DetachingThroughANullControlDestroysTheOldOne)
{
    int nDeleted = 0;
    CCountedButton* pCtrl = new CCountedButton(&nDeleted, false);
    ASSERT_TRUE(pCtrl->Create(L"x", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_bar, 300));
    ASSERT_TRUE(m_bar.SetButtonCtrl(0, pCtrl, false));
    // NULL is a valid control here and means none. The button stays in the bar, while its old
    // control is destroyed and deleted as if the button had been removed.
    EXPECT_TRUE(m_bar.SetButtonCtrl(0, NULL));
    EXPECT_EQ(m_bar.GetButton(0)->GetCtrl(), nullptr);
    EXPECT_EQ(nDeleted, 1);
}

// ---- command update at idle ----

namespace {

class ToolbarIdleUpdate : public SharedHostTest {
protected:
    static void SetUpTestSuite()
    {
        // The 0 puts a separator at index 2, so kCmdFirst + 2 is at index 3 and not 2; the tests
        // below rely on that.
        const UINT ids[] = {kCmdFirst, kCmdFirst + 1, 0, kCmdFirst + 2, kCmdUnhandled};
        s_pHost = NewToolbarHost(CRect(120, 100, 620, 300), NULL, ids, 5);
    }
};

} // namespace

TEST_F(ToolbarIdleUpdate, EveryButtonAsksTheFrameOncePerIdlePass)
{
    s_pHost->RunIdle();
    for (UINT nCmdID : {(UINT)kCmdFirst, (UINT)kCmdFirst + 1, (UINT)kCmdFirst + 2})
        EXPECT_EQ(s_pHost->CountUpdates(nCmdID), 1) << nCmdID;
    // The frame has no handler for this id, so nothing is recorded. Asking for updates must not
    // run any command either, which the empty list shows.
    EXPECT_EQ(s_pHost->CountUpdates(kCmdUnhandled), 0);
    EXPECT_TRUE(s_pHost->m_commands.empty());
}

TEST_F(ToolbarIdleUpdate, HandlersDisableCheckAndEnableAgain)
{
    CExtToolControlBar* pBar = s_pHost->m_pToolBar;
    // The rules tell the frame's update handler what to do with each id: disable the first, check
    // the second and make the third indeterminate.
    s_pHost->m_rules[kCmdFirst].nEnable = 0;
    s_pHost->m_rules[kCmdFirst + 1].nCheck = 1;
    s_pHost->m_rules[kCmdFirst + 2].nCheck = 2;
    s_pHost->RunIdle();
    EXPECT_TRUE(pBar->GetButton(0)->IsDisabled());
    EXPECT_EQ(pBar->GetButtonStyle(1), (UINT)(CExtBarButton::styleChecked | 0x2));
    EXPECT_EQ(pBar->GetButtonStyle(3), (UINT)(CExtBarButton::styleIndeterminate | 0x2));
    s_pHost->m_rules.clear();
    // An explicit uncheck is asked for here, and it leaves 0x2 alone in the style, as in the table
    // for the update object.
    s_pHost->m_rules[kCmdFirst + 1].nCheck = 0;
    s_pHost->m_rules[kCmdFirst + 2].nCheck = 0;
    s_pHost->RunIdle();
    EXPECT_FALSE(pBar->GetButton(0)->IsDisabled());
    EXPECT_EQ(pBar->GetButtonStyle(1), 0x2u);
    EXPECT_EQ(pBar->GetButtonStyle(3), 0x2u);
}

TEST_F(ToolbarIdleUpdate, AButtonWithoutAnyHandlerIsDisabled)
{
    s_pHost->RunIdle();
    CExtToolControlBar* pBar = s_pHost->m_pToolBar;
    EXPECT_TRUE(pBar->GetButton(pBar->CommandToIndex(kCmdUnhandled))->IsDisabled());
    // A command handler alone keeps the button enabled.
    s_pHost->m_rules[kCmdFirst].bContinue = true;
    s_pHost->RunIdle();
    EXPECT_FALSE(pBar->GetButton(0)->IsDisabled());
}

TEST_F(ToolbarIdleUpdate, OneButtonUpdatesThroughItsIndex)
{
    CExtToolControlBar* pBar = s_pHost->m_pToolBar;
    s_pHost->m_rules[kCmdFirst + 1].nEnable = 0;
    // Updates one button without an idle pass, so exactly one id is recorded. Index 42 has no
    // button and adds no second entry.
    pBar->UpdateButtonCmdUI(1);
    EXPECT_EQ(s_pHost->m_updates, (std::vector<UINT>{kCmdFirst + 1}));
    EXPECT_TRUE(pBar->GetButton(1)->IsDisabled());
    pBar->UpdateButtonCmdUI(42);
    EXPECT_EQ(s_pHost->m_updates.size(), 1u);
    // The host is shared by the suite, so another pass without rules enables the button again for
    // the next test.
    s_pHost->m_rules.clear();
    s_pHost->RunIdle();
}

TEST_F(ToolbarIdleUpdate, AHiddenBarIsNotUpdated)
{
    CExtToolControlBar* pBar = s_pHost->m_pToolBar;
    s_pHost->ShowControlBar(pBar, FALSE, FALSE);
    s_pHost->RunIdle();
    EXPECT_EQ(s_pHost->CountUpdates(kCmdFirst), 0);
    // Shown again both to prove that updates resume and to leave the shared host as it was. The
    // count of 1 comes from this pass alone, since the hidden one added none.
    s_pHost->ShowControlBar(pBar, TRUE, FALSE);
    s_pHost->RunIdle();
    EXPECT_EQ(s_pHost->CountUpdates(kCmdFirst), 1);
}
