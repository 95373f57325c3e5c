// Reflection seen from both sides: combo-box notifications the control's own
// map takes never reach the parent, the rest do; owner-draw, scroll and
// parent-notify messages reach the child's reflection entries with their
// arguments and results.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <vector>

namespace {

// The IDs differ so that a log entry names its control: the combo and the list box both send code
// 1 for a selection change, logged as 310001 and 312001.
const UINT kReflectingComboId = 310;
const UINT kPlainComboId = 311;
const UINT kListId = 312;
const UINT kTargetId = 313;

// A combo box that handles some of its own notifications, as the toolkit's
// combo boxes do.
class CReflectingCombo : public CComboBox {
public:
    // Bare notification codes, since the object logs only its own.
    std::vector<UINT> seen;
    void OnEditUpdate() { seen.push_back(CBN_EDITUPDATE); }
    void OnDropDown() { seen.push_back(CBN_DROPDOWN); }
    void OnSelEndOk() { seen.push_back(CBN_SELENDOK); }
    void OnCloseUp() { seen.push_back(CBN_CLOSEUP); }
    DECLARE_MESSAGE_MAP()
};

// CBN_SELCHANGE has no entry here, so that code passes through the combo unhandled and goes on to
// the parent.
BEGIN_MESSAGE_MAP(CReflectingCombo, CComboBox)
    ON_CBN_EDITUPDATE_REFLECT(OnEditUpdate)
    ON_CBN_DROPDOWN_REFLECT(OnDropDown)
    ON_CBN_SELENDOK_REFLECT(OnSelEndOk)
    ON_CBN_CLOSEUP_REFLECT(OnCloseUp)
END_MESSAGE_MAP()

class CComboParent : public CWnd {
public:
    // CBN_SELENDOK is 9, so the reflecting combo's entry is 310 * 1000 + 9 = 310009 and the plain
    // combo's is 311009.
    std::vector<UINT> seen; // control id * 1000 + notification code
    void OnReflectingSelEndOk() { seen.push_back(kReflectingComboId * 1000 + CBN_SELENDOK); }
    void OnReflectingDropDown() { seen.push_back(kReflectingComboId * 1000 + CBN_DROPDOWN); }
    void OnReflectingSelChange() { seen.push_back(kReflectingComboId * 1000 + CBN_SELCHANGE); }
    void OnPlainSelEndOk() { seen.push_back(kPlainComboId * 1000 + CBN_SELENDOK); }
    void OnListSelChange() { seen.push_back(kListId * 1000 + LBN_SELCHANGE); }
    DECLARE_MESSAGE_MAP()
};

// The parent also listens for CBN_SELENDOK and CBN_DROPDOWN from the reflecting combo. An empty
// log for those codes therefore means that the combo took them, not that nobody was listening.
BEGIN_MESSAGE_MAP(CComboParent, CWnd)
    ON_CBN_SELENDOK(kReflectingComboId, OnReflectingSelEndOk)
    ON_CBN_DROPDOWN(kReflectingComboId, OnReflectingDropDown)
    ON_CBN_SELCHANGE(kReflectingComboId, OnReflectingSelChange)
    ON_CBN_SELENDOK(kPlainComboId, OnPlainSelEndOk)
    ON_LBN_SELCHANGE(kListId, OnListSelChange)
END_MESSAGE_MAP()

void SendControlNotification(CWnd& parent, CWnd& control, UINT nCode)
{
    // Packs the message as a control does: ID in the low word, code in the high word, window
    // handle in lParam. The handle is what leads the parent to the child object. The send is
    // synchronous, so both logs are complete on return.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(control.GetDlgCtrlID(), nCode), (LPARAM)control.m_hWnd);
}

TEST(ReflectionCheck, ComboNotificationsTheComboTakesNeverReachTheParent)
{
    CComboParent parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CReflectingCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 120, 100), &parent,
                             kReflectingComboId));
    CComboBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 30, 120, 130), &parent, kPlainComboId));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(130, 0, 200, 100), &parent, kListId));

    // One notification and the exact contents both logs must have after it.
    struct Case {
        CWnd* pControl;
        UINT nCode;
        std::vector<UINT> comboSees;
        std::vector<UINT> parentSees;
    };
    const Case cases[] = {
        {&combo, CBN_EDITUPDATE, {CBN_EDITUPDATE}, {}},
        {&combo, CBN_DROPDOWN, {CBN_DROPDOWN}, {}},
        {&combo, CBN_SELENDOK, {CBN_SELENDOK}, {}},
        {&combo, CBN_CLOSEUP, {CBN_CLOSEUP}, {}},
        {&combo, CBN_SELCHANGE, {}, {kReflectingComboId * 1000 + CBN_SELCHANGE}},
        {&plain, CBN_SELENDOK, {}, {kPlainComboId * 1000 + CBN_SELENDOK}},
        {&list, LBN_SELCHANGE, {}, {kListId * 1000 + LBN_SELCHANGE}},
    };
    for (const Case& c : cases) {
        // Creating the controls or an earlier row may have left entries, so both logs start empty
        // for each row.
        combo.seen.clear();
        parent.seen.clear();
        SendControlNotification(parent, *c.pControl, c.nCode);
        EXPECT_EQ(c.comboSees, combo.seen) << c.pControl->GetDlgCtrlID() << " code " << c.nCode;
        EXPECT_EQ(c.parentSees, parent.seen) << c.pControl->GetDlgCtrlID() << " code " << c.nCode;
    }

    // The control's own notifications take the same way.
    combo.AddString(L"one");
    // Cleared again so that only the drop-down calls below are counted.
    combo.seen.clear();
    parent.seen.clear();
    // Here the control itself sends the notifications. A code without an entry in either map would
    // leave no trace, so the check covers just the codes the maps name.
    combo.ShowDropDown(TRUE);
    combo.ShowDropDown(FALSE);
    EXPECT_EQ((std::vector<UINT>{CBN_DROPDOWN, CBN_CLOSEUP}), combo.seen);
    EXPECT_TRUE(parent.seen.empty());
    // Destroys the child windows too, while the C++ objects attached to them are still in scope.
    parent.DestroyWindow();
}

// A window that takes owner-draw, scroll and parent-notify messages its
// parent reflects to it.
class CReflectTarget : public CWnd {
public:
    // Keeps the address and not a copy, so the test can tell that the very structure it sent
    // arrived. The pointer is compared, not followed.
    const DRAWITEMSTRUCT* drawn = nullptr;
    const DELETEITEMSTRUCT* deleted = nullptr;
    // Set by the test before it sends, and returned as the result of the comparison.
    int compareAnswer = 0;
    std::vector<UINT> scrolls; // code * 1000 + position
    // Holds the low word of the message, which is the event. For creation and destruction the high
    // word carries the child's ID and would spoil the comparison.
    std::vector<UINT> parentNotes;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { drawn = lpDrawItemStruct; }
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) { deleted = lpDeleteItemStruct; }
    int CompareItem(LPCOMPAREITEMSTRUCT) { return compareAnswer; }
    void VScroll(UINT nSBCode, UINT nPos) { scrolls.push_back(nSBCode * 1000 + nPos); }
    void ParentNotify(UINT message, LPARAM) { parentNotes.push_back(LOWORD(message)); }
    DECLARE_MESSAGE_MAP()
};

// These macros take no handler name, so the methods must keep the names and signatures the macros
// expect, such as DrawItem and VScroll.
BEGIN_MESSAGE_MAP(CReflectTarget, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_DELETEITEM_REFLECT()
    ON_WM_COMPAREITEM_REFLECT()
    ON_WM_VSCROLL_REFLECT()
    ON_WM_PARENTNOTIFY_REFLECT()
END_MESSAGE_MAP()

TEST(ReflectionCheck, OwnerDrawAndScrollMessagesReachTheChildsReflectionEntries)
{
    CWnd parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CReflectTarget target;
    // A plain static control is enough, because the test makes up the messages itself.
    ASSERT_TRUE(target.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, kTargetId));

    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_STATIC;
    draw.CtlID = kTargetId;
    draw.hwndItem = target.m_hWnd;
    parent.SendMessage(WM_DRAWITEM, kTargetId, (LPARAM)&draw);
    EXPECT_EQ(&draw, target.drawn);

    // A menu item is drawn by the window that owns the menu, never reflected.
    target.drawn = nullptr;
    // The copy still holds the child's handle in hwndItem, so that handle alone must not cause a
    // reflection when the type is a menu.
    DRAWITEMSTRUCT menuDraw = draw;
    menuDraw.CtlType = ODT_MENU;
    menuDraw.CtlID = 0;
    parent.SendMessage(WM_DRAWITEM, 0, (LPARAM)&menuDraw);
    EXPECT_EQ(nullptr, target.drawn);

    // In field order: control type, control ID, item index 3, window, item data.
    DELETEITEMSTRUCT del = {ODT_LISTBOX, kTargetId, 3, target.m_hWnd, 0};
    parent.SendMessage(WM_DELETEITEM, kTargetId, (LPARAM)&del);
    EXPECT_EQ(&del, target.deleted);

    COMPAREITEMSTRUCT compare = {};
    compare.CtlType = ODT_LISTBOX;
    compare.CtlID = kTargetId;
    compare.hwndItem = target.m_hWnd;
    // Three different answers show that the child's result travels back through the parent's
    // SendMessage, and -1 shows that the sign survives.
    for (int answer : {-1, 0, 1}) {
        target.compareAnswer = answer;
        EXPECT_EQ(answer, (int)parent.SendMessage(WM_COMPAREITEM, kTargetId, (LPARAM)&compare));
    }

    // A scroll message with a handle in lParam comes from a control and is reflected.
    // SB_THUMBTRACK is 5, so the entry is 5042. The second message has no handle and must add
    // nothing.
    parent.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 42), (LPARAM)target.m_hWnd);
    parent.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0); // the parent's own bar
    EXPECT_EQ((std::vector<UINT>{SB_THUMBTRACK * 1000 + 42}), target.scrolls);
    parent.DestroyWindow();
}

TEST(ReflectionCheck, ParentNotificationsOfCreationAndDestructionReachTheChild)
{
    CWnd parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CReflectTarget target;
    ASSERT_TRUE(target.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &parent, kTargetId));
    // The creation notice arrives while Create is still running, so the object has to be attached
    // to its window before Create returns.
    EXPECT_EQ((std::vector<UINT>{WM_CREATE}), target.parentNotes);
    target.DestroyWindow();
    // The log belongs to the C++ object, so it can still be read once the window is gone.
    EXPECT_EQ((std::vector<UINT>{WM_CREATE, WM_DESTROY}), target.parentNotes);
    parent.DestroyWindow();
}

} // namespace
