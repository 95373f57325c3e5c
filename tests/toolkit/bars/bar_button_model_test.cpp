// The bar button's data: command ids and the separator bit, wrap flags,
// child buttons, the menu's flags, flags with two sources (own flag and
// command node), the animation events a pressed look plays, and the
// attached control: its ownership flag and how it follows the button.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtCustomize.h"
#include "ToolbarTestFrame.h"

#include <functional>
#include <vector>

using namespace bartest;

namespace {

// ---- headless table ----

struct ModelCase {
    const char* name;
    // Returns true when everything the case checks holds; one false part fails the whole row.
    std::function<bool()> check;
};

// No bar is given in these cases, so the button's data is tested without any window.
bool IdZeroIsSeparator()
{
    // The style passed in is 0; the separator bit 0x1 comes from the id being 0.
    CExtBarButton b(NULL, 0, 0);
    return b.GetStyle() == 0x1 && b.GetCmdID(false) == 0 && b.GetCmdID(true) == 0 && b.IsSeparator();
}
bool SettingAnIdClearsTheSeparatorBit()
{
    CExtBarButton b(NULL, 0, 0);
    // With false as second argument both the basic and the effective id are set, and a nonzero id
    // removes the separator bit.
    b.SetCmdID(5, false, false);
    return b.GetStyle() == 0 && b.GetCmdID(false) == 5 && b.GetCmdID(true) == 5;
}
bool EffectiveOnlyLeavesBasicIdAndStyle()
{
    CExtBarButton b(NULL, 5, 0);
    // With true only the effective id changes. Even a 0 does not turn the button into a separator
    // here, since the style follows the basic id.
    b.SetCmdID(0, true, false);
    return b.GetCmdID(false) == 5 && b.GetCmdID(true) == 0 && b.GetStyle() == 0;
}
bool SeparatorStyleZeroesBothIds()
{
    CExtBarButton b(NULL, 7, 0);
    // ModifyStyle takes the bits to add first and the bits to remove second. Adding the separator
    // bit is the reverse of setting id 0: the style changes and the ids follow.
    b.ModifyStyle(0x1, 0);
    return b.GetCmdID(false) == 0 && b.GetCmdID(true) == 0 && b.GetStyle() == 0x1;
}
// The same rule must hold when the whole style is replaced and other bits, here checked, come
// along with the separator bit.
bool SetStyleWithSeparatorZeroesBothIds()
{
    CExtBarButton b(NULL, 7, 0);
    b.SetStyle(0x1 | 0x10000);
    return b.GetCmdID(false) == 0 && b.GetCmdID(true) == 0;
}
bool WrapKindFiveReadsTheFloatingBit()
{
    CExtBarButton b(NULL, 1, 0);
    b.SetWrap(CExtBarButton::wrapFloat, true);
    // Kinds 2 and 5 answer from the same floating bit, while kinds 0 and 1 have their own and stay
    // off.
    const bool bFloat = b.IsWrap(5) && b.IsWrap(2) && !b.IsWrap(0) && !b.IsWrap(1);
    b.SetWrap(1, true);
    // Setting kind 1 must not switch kind 0 on either.
    return bFloat && b.IsWrap(1) && !b.IsWrap(0);
}
bool StateQueriesFollowTheStyle()
{
    CExtBarButton b(NULL, 1, 0);
    const bool bStart = b.IsVisible() && !b.IsHover() && !b.IsPressed() && b.IsEnabled();
    b.SetStyle(0x10000);
    // A checked button counts as pressed although the pressed bit 0x20000 is not set.
    const bool bChecked = b.IsPressed();
    b.SetStyle(0x40000 | 0x100000);
    return bStart && bChecked && b.IsDisabled() && !b.IsEnabled() && b.IsIndeterminate() && !b.IsPressed();
}
// Takes the conditions one at a time: first the hidden style, then a child, each undone before the
// next, so each alone must be enough to stop the button from being a leaf.
bool VisibleLeafNeedsVisibleShownNonSeparatorWithoutChildren()
{
    CExtBarButton b(NULL, 1, 0), child(NULL, 2, 0);
    const bool bLeaf = b.IsVisibleLeaf();
    b.ModifyStyle(0x80000, 0);
    const bool bHidden = !b.IsVisibleLeaf();
    b.ModifyStyle(0, 0x80000);
    b.AppendChildButton(&child);
    const bool bParent = !b.IsVisibleLeaf();
    // Count -1 means up to the last child. The final false stops the parent from deleting the
    // children, which is required here because they are stack objects.
    b.RemoveChildButtons(0, -1, false);
    return bLeaf && bHidden && bParent && b.IsVisibleLeaf();
}
bool ChildInsertOutOfRangeAppends()
{
    CExtBarButton parent(NULL, 1, 0), a(NULL, 2, 0), b(NULL, 3, 0), c(NULL, 4, 0);
    parent.InsertChildButton(0, &a);
    // Both -1 and 1000 lie outside the valid positions and append, so the order becomes a, b, c.
    parent.InsertChildButton(-1, &b);
    parent.InsertChildButton(1000, &c);
    const bool bOrder = parent.GetChildButton(0) == &a && parent.GetChildButton(1) == &b &&
                        parent.GetChildButton(2) == &c && c.GetParentButtonImpl() == &parent;
    // Looking up outside the list gives NULL, and an unknown button gives index -1, instead of
    // failing.
    const bool bIndex = parent.GetChildButtonIndex(&b) == 1 && parent.GetChildButtonIndex(NULL) == -1 &&
                        parent.GetChildButton(3) == NULL && parent.GetChildButton(-1) == NULL;
    // With true as second argument only a direct parent counts.
    const bool bAncestor = parent.IsParentButtonOf(&c, true);
    // Removes from index 1 to the end, which are b and c, so 2 is returned and one child is left.
    const int nRemoved = parent.RemoveChildButtons(1, -1, false);
    return bOrder && bIndex && bAncestor && nRemoved == 2 && parent.GetChildButtonCount() == 1;
}
bool RemovingNothingAnswersZero()
{
    CExtBarButton parent(NULL, 1, 0), a(NULL, 2, 0);
    parent.AppendChildButton(&a);
    // Three ways to remove nothing: a count of 0, a negative start, and a start just behind the
    // last child.
    const bool bZero = parent.RemoveChildButtons(0, 0, false) == 0 && parent.RemoveChildButtons(-1, 1, false) == 0 &&
                       parent.RemoveChildButtons(1, 1, false) == 0;
    // Five are asked for but only one exists, so the count is cut to 1.
    const bool bClamped = parent.RemoveChildButtons(0, 5, false) == 1;
    return bZero && bClamped;
}
bool SetChildButtonOutsideFails()
{
    CExtBarButton parent(NULL, 1, 0), a(NULL, 2, 0), b(NULL, 3, 0);
    parent.AppendChildButton(&a);
    // Index 1 is just behind the only child. The call must fail without touching b's parent, so
    // that the following call for index 0 is the one that sets it.
    return !parent.SetChildButton(1, &b) && b.GetParentButtonImpl() == NULL && parent.SetChildButton(0, &b) &&
           parent.GetChildButton(0) == &b && b.GetParentButtonImpl() == &parent;
}
bool GrandparentIsAnAncestorButNotDirect()
{
    CExtBarButton top(NULL, 1, 0), mid(NULL, 2, 0), leaf(NULL, 3, 0);
    top.AppendChildButton(&mid);
    mid.AppendChildButton(&leaf);
    // The grandparent is found when any ancestor is accepted and not found when only the direct
    // parent is asked for.
    const bool b = top.IsParentButtonOf(&leaf, false) && !top.IsParentButtonOf(&leaf, true);
    // The links are taken apart from the bottom up while all three stack objects still exist.
    mid.RemoveChildButtons(0, -1, false);
    top.RemoveChildButtons(0, -1, false);
    return b;
}
bool NullMenuKeepsPopupStyleAndOwnedFlags()
{
    // Starts disabled so that IsEnabled below shows that attaching a menu enabled the button.
    CExtBarButton b(NULL, 1, 0x40000);
    HMENU hMenu = ::CreatePopupMenu();
    b.SetMenu(hMenu, true, false);
    const bool bSet = b.GetMenu() == hMenu && b.IsMenuPopupStyle() && b.IsEnabled() &&
                      (b.m_nOptionFlags & CExtBarButton::optionMenuOwned) == 0;
    // For a NULL menu the other two arguments are ignored: false does not clear the popup style
    // and true does not set the owned flag.
    b.SetMenu(NULL, false, true);
    const bool bKept = b.GetMenu() == NULL && b.IsMenuPopupStyle() &&
                       (b.m_nOptionFlags & CExtBarButton::optionMenuOwned) == 0;
    // Not owned: still there.
    const bool bAlive = ::IsMenu(hMenu) != FALSE;
    ::DestroyMenu(hMenu);
    return bSet && bKept && bAlive;
}
bool OwnedMenuIsDestroyedWithTheButton()
{
    HMENU hMenu = ::CreatePopupMenu();
    {
        // The inner scope ends the button's life, so its destructor has run before the menu handle
        // is tested.
        CExtBarButton b(NULL, 1, 0);
        b.SetMenu(hMenu, false, true);
        // Without the popup style the button can still track its menu, because having a menu is
        // what counts.
        if (b.IsMenuPopupStyle() || !b.IsAbleToTrackMenu())
            return false;
    }
    return ::IsMenu(hMenu) == FALSE;
}
// While a node is attached, its flag alone decides. The button's own flag is on and the node's
// 0x80 is off, so the answer turns to false.
bool ActiveNodeDecidesAutoChangeId()
{
    CExtBarButton b(NULL, 1, 0);
    CExtCustomizeCmdTreeNode node;
    b.SetAutoChangeID(true);
    const bool bOwn = b.IsAutoChangeID();
    node.ModifyFlags(0, 0x80);
    b.SetCmdNodeActive(&node);
    const bool bNodeRules = !b.IsAutoChangeID();
    // The node is declared after the button and is destroyed first, so it is detached before the
    // button could be left with a dead pointer. The other cases with a node do the same.
    b.SetCmdNodeActive(NULL);
    return bOwn && bNodeRules;
}
// Unlike the auto-change flag, here either source is enough: first neither is set, then only the
// node's 0x40, then only the button's own flag.
bool SeparatedDropDownFromEitherSource()
{
    CExtBarButton b(NULL, 1, 0);
    CExtCustomizeCmdTreeNode node;
    b.SetCmdNodeActive(&node);
    const bool bNone = !b.IsSeparatedDropDown();
    node.ModifyFlags(0x40, 0);
    const bool bNode = b.IsSeparatedDropDown();
    node.ModifyFlags(0, 0x40);
    // Written straight into the button's flags, so that the node stays without its bit and the
    // answer can come only from the button.
    b.m_nOptionFlags |= CExtBarButton::optionSeparatedDropDown;
    const bool bOwn = b.IsSeparatedDropDown();
    b.SetCmdNodeActive(NULL);
    return bNone && bNode && bOwn;
}
bool SettersWriteNodeAndOwnFlag()
{
    CExtBarButton b(NULL, 1, 0);
    CExtCustomizeCmdTreeNode node;
    b.SetCmdNodeActive(&node);
    b.SetNoRotateVerticalLayout(true);
    b.SetCtrlVisibleVertically(true);
    // Compared with the full mask, so both bits must have arrived; a plain nonzero test would
    // accept just one of them.
    const bool bNode = (node.GetFlags() & (0x100 | 0x40000)) == (0x100 | 0x40000);
    const bool bOwn = (b.m_nOptionFlags & (CExtBarButton::optionNoRotateVertical |
                                           CExtBarButton::optionCtrlVisibleVertically)) ==
                      (CExtBarButton::optionNoRotateVertical | CExtBarButton::optionCtrlVisibleVertically);
    b.SetCmdNodeActive(NULL);
    return bNode && bOwn;
}
bool MetricsHaveTheirDefaults()
{
    CExtBarButton b(NULL, 1, 0);
    return b.GetContentMargins() == CRect(1, 1, 1, 1) && b.GetIconMargins() == CRect(2, 2, 2, 2) &&
           b.GetTextMargins() == CRect(2, 2, 2, 2) && b.GetIconAlignment() == 9 && b.GetTextAlignment() == 9 &&
           b.GetTextWrapWidth() == -1;
}
// The options are static, but a button asks for them through its bar, so without one they read as
// off. The icon queries must also cope with the missing bar.
bool WithoutABarTheOptionsAreOffAndLayoutHorizontal()
{
    CExtBarButton b(NULL, 1, 0);
    return !b.IsLargeIcon() && !b.IsDisplayScreenTip() && !b.IsDisplayShortcutKeysOnScreenTip() &&
           b.IsHorizontalLayout() && b.AllowHoverWhenDisabled() && b.GetBar() == NULL &&
           CExtBarButton::GetSafeBar(NULL) == NULL && b.GetIconImpl() == NULL && b.GetIconOrEmpty().IsEmpty();
}
bool DetachForgetsTheControl()
{
    CExtBarButton b(NULL, 1, 0);
    // Has no window and lives on the stack. The true passed to SetCtrl tells the button never to
    // delete the object.
    CWnd wnd;
    b.SetCtrl(&wnd, true);
    // Detaching returns the pointer and clears it, so the button's destructor has nothing left to
    // destroy.
    return b.DetachCtrl() == &wnd && b.GetCtrl() == NULL;
}

// The button is 40 wide, so a quarter is 10. Up to x = 10 the answer is -1, from 11 to 29 it is
// -2, and from 30 on it is 1. Without a command node, or on a separator, it is 0.
bool DropOverEffectFollowsQuartersOfTheButton()
{
    CExtBarButton b(NULL, 1, 0);
    b.SetRect(CRect(0, 0, 40, 22));
    const bool bNoNode = b.CalculateDropOverEffect(CPoint(20, 5)) == 0;
    CExtCustomizeCmdTreeNode node;
    b.SetCmdNodeActive(&node);
    const bool bQuarters = b.CalculateDropOverEffect(CPoint(10, 5)) == -1 &&
                           b.CalculateDropOverEffect(CPoint(11, 5)) == -2 &&
                           b.CalculateDropOverEffect(CPoint(29, 5)) == -2 &&
                           b.CalculateDropOverEffect(CPoint(30, 5)) == 1;
    b.SetCmdNodeActive(NULL);
    CExtBarButton separator(NULL, 0, 0);
    separator.SetCmdNodeActive(&node);
    const bool bSeparator = separator.CalculateDropOverEffect(CPoint(20, 5)) == 0;
    separator.SetCmdNodeActive(NULL);
    return bNoNode && bQuarters && bSeparator;
}

const ModelCase kModelCases[] = {
    {"DropOverEffectFollowsQuarters", DropOverEffectFollowsQuartersOfTheButton},
    {"IdZeroIsSeparator", IdZeroIsSeparator},
    {"SettingAnIdClearsTheSeparatorBit", SettingAnIdClearsTheSeparatorBit},
    {"EffectiveOnlyLeavesBasicIdAndStyle", EffectiveOnlyLeavesBasicIdAndStyle},
    {"SeparatorStyleZeroesBothIds", SeparatorStyleZeroesBothIds},
    {"SetStyleWithSeparatorZeroesBothIds", SetStyleWithSeparatorZeroesBothIds},
    {"WrapKindFiveReadsTheFloatingBit", WrapKindFiveReadsTheFloatingBit},
    {"StateQueriesFollowTheStyle", StateQueriesFollowTheStyle},
    {"VisibleLeaf", VisibleLeafNeedsVisibleShownNonSeparatorWithoutChildren},
    {"ChildInsertOutOfRangeAppends", ChildInsertOutOfRangeAppends},
    {"RemovingNothingAnswersZero", RemovingNothingAnswersZero},
    {"SetChildButtonOutsideFails", SetChildButtonOutsideFails},
    {"GrandparentIsAnAncestorButNotDirect", GrandparentIsAnAncestorButNotDirect},
    {"NullMenuKeepsPopupStyleAndOwnedFlags", NullMenuKeepsPopupStyleAndOwnedFlags},
    {"OwnedMenuIsDestroyedWithTheButton", OwnedMenuIsDestroyedWithTheButton},
    {"ActiveNodeDecidesAutoChangeId", ActiveNodeDecidesAutoChangeId},
    {"SeparatedDropDownFromEitherSource", SeparatedDropDownFromEitherSource},
    {"SettersWriteNodeAndOwnFlag", SettersWriteNodeAndOwnFlag},
    {"MetricsHaveTheirDefaults", MetricsHaveTheirDefaults},
    {"WithoutABarTheOptionsAreOff", WithoutABarTheOptionsAreOffAndLayoutHorizontal},
    {"DetachForgetsTheControl", DetachForgetsTheControl},
};

class BarButtonModel : public ::testing::TestWithParam<ModelCase> {};

// Prints the row's name on failure, since the bare bool would not tell which case broke.
TEST_P(BarButtonModel, Holds) { EXPECT_TRUE(GetParam().check()) << GetParam().name; }

INSTANTIATE_TEST_SUITE_P(Table, BarButtonModel, ::testing::ValuesIn(kModelCases),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

// ---- animation events of the pressed look ----

// An animation site over a plain window that records the events its
// clients start.
class CRecordingSite : public CExtAnimationSite {
public:
    CWnd m_wnd;
    // The started events in order; the tests compare the complete list, so an extra event fails as
    // well as a missing one.
    std::vector<INT> m_events;
    CRecordingSite()
    {
        m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 80, 40), NULL, 0);
    }
    ~CRecordingSite() override
    {
        // Empties the client list before the window is destroyed and the base destructor runs, so
        // that no client is reached from a half-destroyed site.
        m_arrAnimationClients.RemoveAll();
        if (m_wnd.GetSafeHwnd() != NULL)
            m_wnd.DestroyWindow();
    }
    HWND GetAnimationSiteWindow() override { return m_wnd.GetSafeHwnd(); }
    // Records the event and reports success without running anything, so the results do not depend
    // on timing.
    bool StartClientAnimation(CExtAnimationClient* pAC, INT eAPT) override
    {
        (void)pAC;
        m_events.push_back(eAPT);
        return true;
    }
    void StopClientAnimation(CExtAnimationClient* pAC) override { (void)pAC; }
};

// A button whose events animate in five steps.
class CAnimatedButton : public CExtBarButton {
public:
    CAnimatedButton() : CExtBarButton(NULL, 1, 0), m_params(5, 40) {}
    // Gives the same parameters for each event, so that whether an event starts is decided by the
    // change of look alone. The pointer refers to a member and stays valid as long as the button.
    const CExtAnimationParameters* GetAnimationParameters(INT eAPT) const override
    {
        (void)eAPT;
        return &m_params;
    }
    CExtAnimationParameters m_params;
};

struct AnimationCase {
    const char* name;
    // Applied before the site is attached, so that reaching the starting look is not recorded.
    UINT nStartStyle;
    UINT nAdd;
    UINT nRemove;
    std::vector<INT> expected;
};

// A checked button already looks pressed, so adding 0x20000 to 0x10000 changes nothing visible and
// plays nothing. Disabling does not touch the pressed look at all.
const AnimationCase kAnimationCases[] = {
    {"PressingUncheckedPlaysPressed", 0, 0x20000, 0, {CExtBarButton::animPressed}},
    {"ReleasingPlaysReleased", 0x20000, 0, 0x20000, {CExtBarButton::animReleased}},
    {"PressingCheckedPlaysNothing", 0x10000, 0x20000, 0, {}},
    {"DisablingPlaysNothing", 0, 0x40000, 0, {}},
};

class BarButtonAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(BarButtonAnimation, PressedLookChangesPlayTheirEvent)
{
    const AnimationCase& c = GetParam();
    CRecordingSite site;
    ASSERT_NE(site.GetAnimationSiteWindow(), (HWND)NULL);
    CAnimatedButton button;
    button.SetStyle(c.nStartStyle);
    button.SetAnimationSite(&site);
    button.SetRect(CRect(2, 2, 25, 24));
    // Drops anything that attaching or placing the button may have started, so only the style
    // change below counts.
    site.m_events.clear();
    button.ModifyStyle(c.nAdd, c.nRemove);
    EXPECT_EQ(site.m_events, c.expected);
    // Unhooked while both button and site are still alive.
    button.SetAnimationSite(NULL);
}

TEST(BarButtonAnimationHover, HoverOnAndOffPlayTheirEvents)
{
    CRecordingSite site;
    CAnimatedButton button;
    button.SetAnimationSite(&site);
    button.SetRect(CRect(2, 2, 25, 24));
    button.SetHover(true);
    // Repeating the same state is no change, so the expected list holds one hover-on event and not
    // two.
    button.SetHover(true);
    button.SetHover(false);
    EXPECT_EQ(site.m_events, (std::vector<INT>{CExtBarButton::animHoverOn, CExtBarButton::animHoverOff}));
    button.SetAnimationSite(NULL);
}

INSTANTIATE_TEST_SUITE_P(Table, BarButtonAnimation, ::testing::ValuesIn(kAnimationCases),
                         [](const ::testing::TestParamInfo<AnimationCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the attached control ----

// A window object that counts its deletions and, when asked, deletes
// itself when its window goes.
class CCountedCtrl : public CButton {
public:
    // Static, because the counts are read after the object itself is gone.
    static int s_nDeleted;
    static int s_nDestroyed;
    // Must agree with the flag given to SetCtrl: if both sides deleted the object it would go
    // twice, and if neither did it would leak.
    bool m_bDeletesItself = false;
    ~CCountedCtrl() override { s_nDeleted++; }
    // MFC calls this last, when the window is already gone, which is why the object may delete
    // itself here. The count comes first, as no member may be touched after the delete.
    void PostNcDestroy() override
    {
        s_nDestroyed++;
        if (m_bDeletesItself)
            delete this;
    }
};
int CCountedCtrl::s_nDeleted = 0;
int CCountedCtrl::s_nDestroyed = 0;

// Creates a 40 x 16 three-state check box, which can report the checks 0, 1 and 2. It is made
// without WS_VISIBLE, so a visible control later on was shown by the button.
CCountedCtrl* NewCtrl(CWnd* pParent, bool bDeletesItself)
{
    CCountedCtrl* p = new CCountedCtrl;
    p->m_bDeletesItself = bDeletesItself;
    p->Create(L"", WS_CHILD | BS_AUTO3STATE, CRect(0, 0, 40, 16), pParent, 0x7001);
    return p;
}

class BarButtonCtrl : public SharedHostTest {
protected:
    void SetUp() override
    {
        // The counters are static and keep the numbers of the previous test, so each test starts
        // them again from 0.
        CCountedCtrl::s_nDeleted = 0;
        CCountedCtrl::s_nDestroyed = 0;
        SharedHostTest::SetUp();
    }
};

struct OwnershipCase {
    const char* name;
    // Used twice, for the control and for the button, so that both always agree on who deletes the
    // object.
    bool bDeletesItself;
};

class BarButtonCtrlOwnership : public BarButtonCtrl, public ::testing::WithParamInterface<OwnershipCase> {};

// True: the control deletes itself and the button never deletes it; false:
// the button destroys the window and deletes the object. Either way the
// window goes once and the object is deleted once.
TEST_P(BarButtonCtrlOwnership, ReplacingTheControlDestroysItOnceAndDeletesItOnce)
{
    CExtToolControlBar* pBar = s_pHost->m_pToolBar;
    {
        CExtBarButton button(pBar, kCmdFirst, 0);
        CCountedCtrl* pCtrl = NewCtrl(pBar, GetParam().bDeletesItself);
        // The handle is saved because pCtrl is no longer valid once the control has been replaced.
        const HWND hWndCtrl = pCtrl->GetSafeHwnd();
        ASSERT_NE(hWndCtrl, (HWND)NULL);
        button.SetCtrl(pCtrl, GetParam().bDeletesItself);
        // Setting NULL replaces the control with nothing. The true belongs to the new, missing
        // control and must not change how the old one is disposed of.
        button.SetCtrl(NULL, true);
        EXPECT_FALSE(::IsWindow(hWndCtrl));
        EXPECT_EQ(CCountedCtrl::s_nDestroyed, 1);
        EXPECT_EQ(CCountedCtrl::s_nDeleted, 1);
        EXPECT_EQ(button.GetCtrl(), nullptr);
    }
    // Counted again after the button's destructor, which must not delete the replaced control a
    // second time.
    EXPECT_EQ(CCountedCtrl::s_nDeleted, 1);
}

TEST_P(BarButtonCtrlOwnership, DeletingTheButtonDestroysItOnceAndDeletesItOnce)
{
    CExtToolControlBar* pBar = s_pHost->m_pToolBar;
    // Declared outside the inner scope, so that the window can still be tested after the button
    // has gone.
    HWND hWndCtrl = NULL;
    {
        CExtBarButton button(pBar, kCmdFirst, 0);
        CCountedCtrl* pCtrl = NewCtrl(pBar, GetParam().bDeletesItself);
        hWndCtrl = pCtrl->GetSafeHwnd();
        // Nothing is replaced or detached this time, so the button's destructor alone has to
        // dispose of the control.
        button.SetCtrl(pCtrl, GetParam().bDeletesItself);
    }
    EXPECT_FALSE(::IsWindow(hWndCtrl));
    EXPECT_EQ(CCountedCtrl::s_nDestroyed, 1);
    EXPECT_EQ(CCountedCtrl::s_nDeleted, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BarButtonCtrlOwnership,
                         ::testing::Values(OwnershipCase{"DeletesItself", true}, OwnershipCase{"ButtonOwnsIt", false}),
                         [](const ::testing::TestParamInfo<OwnershipCase>& info) {
                             return std::string(info.param.name);
                         });

// The control follows the button: hidden, disabled, pressed (check 1) and
// indeterminate (check 2), and sits at the button's left edge, centred
// vertically.
TEST_F(BarButtonCtrl, ControlFollowsHiddenDisabledPressedAndIndeterminate)
{
    CExtToolControlBar* pBar = s_pHost->m_pToolBar;
    CExtBarButton button(pBar, kCmdFirst, 0);
    CCountedCtrl* pCtrl = NewCtrl(pBar, false);
    const HWND hWnd = pCtrl->GetSafeHwnd();
    button.SetCtrl(pCtrl, false);
    button.SetRect(CRect(200, 2, 260, 26));
    CRect rcCtrl;
    ::GetWindowRect(hWnd, &rcCtrl);
    // GetWindowRect answers in screen coordinates, while the button's rectangle is in the bar's
    // client area.
    pBar->ScreenToClient(&rcCtrl);
    // The button is 24 high and the control 16, so the top is 2 + 4 = 6; the extra width stays
    // free at the right.
    EXPECT_EQ(rcCtrl.TopLeft(), CPoint(200, 2 + (24 - 16) / 2));
    // IsWindowVisible is false while any parent is hidden, so the control's own WS_VISIBLE bit is
    // accepted as well.
    EXPECT_TRUE(::IsWindowVisible(hWnd) || (::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE) != 0);
    EXPECT_EQ(::SendMessage(hWnd, BM_GETCHECK, 0, 0), 0);

    button.ModifyStyle(0x20000, 0);
    EXPECT_EQ(::SendMessage(hWnd, BM_GETCHECK, 0, 0), 1);
    // Each step adds one state and removes the previous one in a single call, so each result
    // belongs to one state and the earlier one is shown to be undone.
    button.ModifyStyle(0x100000, 0x20000);
    EXPECT_EQ(::SendMessage(hWnd, BM_GETCHECK, 0, 0), 2);
    button.ModifyStyle(0x40000, 0x100000);
    EXPECT_FALSE(::IsWindowEnabled(hWnd));
    button.ModifyStyle(0x80000, 0x40000);
    EXPECT_TRUE(::IsWindowEnabled(hWnd));
    // Reads the style bit and not IsWindowVisible, which would also be false because of a hidden
    // parent.
    EXPECT_EQ(::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE, 0);
    button.ModifyStyle(0, 0x80000);
    EXPECT_NE(::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE, 0);
    // The button's own visibility is separate from the hidden style 0x80000, which is off at this
    // point; the control must follow it too.
    button.SetVisible(false);
    EXPECT_EQ(::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE, 0);
}

} // namespace
