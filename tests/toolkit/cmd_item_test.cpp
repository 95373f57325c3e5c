// Command items: texts from string resources, state and kind bits, usage
// counting and its halving, delivery, and updates through CCmdUI.
#include <gtest/gtest.h>

#include "ExtCmdProfile.h"
#include "ToolkitTestIds.h"
#include "WindowTestSupport.h"

#include <functional>

namespace {

TEST(CmdItemTexts, StringResourceSplitsIntoPromptAndTip)
{
    // The two-line case shows that the tip is what follows the last line break. Earlier breaks
    // stay in the prompt, and a string with a prompt alone gives an empty tip.
    struct Case {
        UINT nID;
        bool bResult;
        const wchar_t* pszPrompt;
        const wchar_t* pszTip;
    };
    const Case cases[] = {
        {ID_TEST_OPEN, true, L"Opens a file", L"Open"},
        {ID_TEST_TWO_LINES, true, L"First line\nSecond line", L"Tip"},
        {ID_TEST_PROMPT_ONLY, true, L"Only a prompt", L""},
        {39999, false, L"", L""},      // no such string
        {0x80000001, false, L"", L""}, // never a command
    };
    for (const Case& c : cases) {
        CExtCmdItem item(c.nID);
        // Both texts start with old values, so each case proves they are overwritten. A failed
        // load must leave them empty, not stale.
        item.m_sTipTool = L"old tip";
        item.m_sTipStatus = L"old prompt";
        EXPECT_EQ(c.bResult, item.LoadTextsFromStringResource()) << c.nID;
        EXPECT_STREQ(c.pszPrompt, item.m_sTipStatus) << c.nID;
        EXPECT_STREQ(c.pszTip, item.m_sTipTool) << c.nID;
    }
}

TEST(CmdItemTexts, UpdateFromAndFillEmptyFrom)
{
    CExtCmdItem own(5), source(5);
    own.m_nIconIdx = 3;
    own.m_sMenuText = L"own menu";
    own.m_sToolbarText = L"";
    source.m_sMenuText = L"";
    source.m_sTipTool = L"source tip";
    source.m_sToolbarText = L"source bar";
    CExtCmdItem updated(own);
    // An empty text or unset icon index in the source does not erase the item's own value, so the
    // menu text and index 3 stay. Texts the item lacks are taken over, including the toolbar text.
    updated.UpdateFrom(source);
    EXPECT_EQ(3, updated.m_nIconIdx);
    EXPECT_STREQ(L"own menu", updated.m_sMenuText);
    EXPECT_STREQ(L"source tip", updated.m_sTipTool);
    EXPECT_STREQ(L"source bar", updated.m_sToolbarText);

    CExtCmdItem filled(own);
    // The source now offers a menu text and an icon index that compete with the item's own.
    // FillEmptyFrom has to keep the existing ones and take only the missing tip.
    source.m_sMenuText = L"source menu";
    source.m_nIconIdx = 7;
    filled.FillEmptyFrom(source);
    EXPECT_EQ(3, filled.m_nIconIdx);
    EXPECT_STREQ(L"own menu", filled.m_sMenuText);
    EXPECT_STREQ(L"source tip", filled.m_sTipTool);
    EXPECT_STREQ(L"", filled.m_sToolbarText); // never filled
    // With no toolbar text the display text is the menu text.
    EXPECT_STREQ(L"own menu", filled.GetDisplayText());
}

TEST(CmdItemState, CheckGroupAndKindsAndSpecialIds)
{
    CExtCmdItem item(10);
    item.SetCheck(true);
    // Check and radio share one group of bits, so setting radio clears the check. The masked
    // comparison below also proves that no other bit of the group is left.
    item.SetRadio(true);
    EXPECT_TRUE(item.IsRadio());
    EXPECT_FALSE(item.IsChecked());
    EXPECT_EQ(CExtCmdItem::STATE_RADIO, item.m_dwStateFlags & CExtCmdItem::STATE_CHECK_GROUP);

    // The kinds overlap: 0x1400 and 0x10000400 both contain 0x400, so IsKind400 is true for all
    // three, while the other two tests exclude each other.
    struct KindCase {
        std::function<void(CExtCmdItem&)> set;
        DWORD dwBits;
        bool b400, b1400, b10000400;
    };
    const KindCase kinds[] = {
        {[](CExtCmdItem& i) { i.SetKind400(); }, 0x400, true, false, false},
        {[](CExtCmdItem& i) { i.SetKind1400(); }, 0x1400, true, true, false},
        {[](CExtCmdItem& i) { i.SetKind10000400(); }, 0x10000400, true, false, true},
        {[](CExtCmdItem& i) { i.SetKind1400(false); }, 0, false, false, false},
    };
    for (const KindCase& k : kinds) {
        CExtCmdItem kinded(11);
        kinded.SetKind10000400(); // every setter clears the group first
        // The last case passes false, which leaves the whole group at zero even though a different
        // kind was set before it.
        k.set(kinded);
        EXPECT_EQ(k.dwBits, kinded.m_dwStateFlags & CExtCmdItem::STATE_KIND_MASK);
        EXPECT_EQ(k.b400, kinded.IsKind400());
        EXPECT_EQ(k.b1400, kinded.IsKind1400());
        EXPECT_EQ(k.b10000400, kinded.IsKind10000400());
    }

    // These ids are always basic, so the request to exclude them from usage counting has no
    // effect. 0xF1EF still belongs to them, while 0xF1F0, tested below, does not.
    for (UINT nID : {0xFF00u, 0xFF09u, 0xE110u, 0xE21Fu, (UINT)SC_CLOSE, 0xF1EFu}) {
        CExtCmdItem special(nID);
        special.SetUsageExcluded(true);
        EXPECT_TRUE(special.IsAlwaysBasic()) << nID;
        EXPECT_FALSE(special.IsUsageExcluded()) << nID;
    }
    CExtCmdItem plain(0xF1F0);
    EXPECT_FALSE(plain.IsAlwaysBasic());
}

TEST(CmdItemUsage, CountingPercentThresholdAndHalving)
{
    CExtCmdProfile profile(L"usage");
    CExtCmdItem* a = profile.AllocateCommand(1);
    CExtCmdItem* b = profile.AllocateCommand(2);
    // The threshold is a percentage kept on the profile, not on the item, and values above 100 are
    // cut to 100.
    a->SetProfileThreshold(250);
    EXPECT_EQ(100u, profile.m_nRarelyPercent);
    a->SetProfileThreshold(30);
    // Three uses of one command and one of the other make 4 ticks, or 75 and 25 percent. Against
    // the threshold of 30, only the second is rarely used.
    a->CountUsage();
    a->CountUsage();
    a->CountUsage();
    b->CountUsage();
    EXPECT_EQ(4u, profile.m_nTotalTickCount);
    EXPECT_EQ(75u, a->GetUsagePercent());
    EXPECT_EQ(25u, b->GetUsagePercent());
    EXPECT_FALSE(a->IsRarelyUsed());
    EXPECT_TRUE(b->IsRarelyUsed());

    b->SetUsageExcluded(true);
    // An excluded command keeps the count it had, so the call adds nothing.
    b->CountUsage();
    EXPECT_EQ(1u, b->GetUsageCount());
    b->ResetUsage();
    EXPECT_EQ(1u, b->GetUsageCount()); // excluded: not reset either

    // The total is about to reach the top of its 32-bit range, so the next use halves all counts.
    // 0x80000001 halves to 0x40000000 and the new use makes 0x40000001; the total goes through
    // 0x7FFFFFFE to 0x7FFFFFFF. The other item drops from 9 to 4 although it is excluded.
    profile.m_nTotalTickCount = 0xFFFFFFFD;
    a->m_nUsageTickCount = 0x80000001;
    b->m_nUsageTickCount = 9;
    a->CountUsage();
    EXPECT_EQ(0x7FFFFFFFu, profile.m_nTotalTickCount);
    EXPECT_EQ(0x40000001u, a->GetUsageCount());
    EXPECT_EQ(4u, b->GetUsageCount());
    // Percent of a huge count does not overflow.
    EXPECT_EQ(50u, a->GetUsagePercent());
}

TEST(CmdItemDelivery, SystemCommandIsPostedWithTheCursorAndCountsNothing)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CExtCmdProfile profile(L"deliver");
    CExtCmdItem* pClose = profile.AllocateCommand(SC_CLOSE);
    ASSERT_NE(nullptr, pClose);
    POINT pt;
    ::GetCursorPos(&pt);
    // The expected position was read just before this call, so the check relies on the cursor not
    // moving in between.
    EXPECT_TRUE(pClose->Deliver(host.GetSafeHwnd(), false));
    MSG msg;
    // PeekMessage returns only messages that were posted, so finding it here shows that the
    // command was queued and not sent directly.
    ASSERT_TRUE(::PeekMessageW(&msg, host.GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ((WPARAM)SC_CLOSE, msg.wParam);
    EXPECT_EQ(MAKELPARAM(pt.x, pt.y), msg.lParam);
    EXPECT_EQ(0u, pClose->GetUsageCount());
    EXPECT_EQ(0u, profile.m_nTotalTickCount);

    CExtCmdItem* pPlain = profile.AllocateCommand(ID_TEST_OPEN);
    // An ordinary command goes out as WM_COMMAND with its id in wParam and a zero lParam. Unlike
    // the system command above, it counts as a use.
    EXPECT_TRUE(pPlain->DeliverToWindow(&host, false));
    ASSERT_TRUE(::PeekMessageW(&msg, host.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ((WPARAM)ID_TEST_OPEN, msg.wParam);
    EXPECT_EQ(0, msg.lParam);
    EXPECT_EQ(1u, pPlain->GetUsageCount());
    EXPECT_FALSE(pPlain->Deliver(NULL));
    EXPECT_FALSE(pPlain->DeliverToOwner(NULL));
    host.DestroyWindow();
}

// The three ids cover the three outcomes of an update: one has an update handler, one has no map
// entry, and one has only a command handler.
const UINT kUpdated = 41001;
const UINT kUnhandled = 41002;
const UINT kHandledCommand = 41003;

class CUpdateTarget : public CCmdTarget {
public:
    void OnUpdate(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);
        // In MFC the value 2 means indeterminate, so the item must report that state and not a
        // plain check.
        pCmdUI->SetCheck(2);
        pCmdUI->SetText(L"Updated text");
    }
    // The empty body is enough, because only the entry in the message map matters: a command with
    // a handler is enabled even without an update handler.
    void OnHandled() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdateTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(kUpdated, OnUpdate)
    ON_COMMAND(kHandledCommand, OnHandled)
END_MESSAGE_MAP()

TEST(CmdItemUpdate, HandlersWriteIntoTheItemAndUnhandledCommandsAreDisabled)
{
    CUpdateTarget target;
    CExtCmdItem updated(kUpdated);
    EXPECT_TRUE(updated.UpdateState(&target, 0));
    EXPECT_FALSE(updated.IsEnabled());
    EXPECT_TRUE(updated.IsIndeterminate());
    EXPECT_FALSE(updated.IsChecked());
    EXPECT_STREQ(L"Updated text", updated.m_sMenuText);

    CExtCmdItem unhandled(kUnhandled);
    EXPECT_FALSE(unhandled.UpdateState(&target, 0));
    EXPECT_FALSE(unhandled.IsEnabled());
    CExtCmdItem handled(kHandledCommand);
    // Disabled first, so that being enabled afterwards can only come from the update finding the
    // command handler.
    handled.Enable(false);
    handled.UpdateState(&target, 0);
    EXPECT_TRUE(handled.IsEnabled());

    // The target has no entry for this id, yet the update succeeds and enables the item: system
    // commands do not depend on a handler.
    CExtCmdItem system(SC_CLOSE);
    system.Enable(false);
    EXPECT_TRUE(system.UpdateState(&target, 0));
    EXPECT_TRUE(system.IsEnabled());

    // The UI object writes straight into the item it was given, so no target or message map takes
    // part here. The item arrives indeterminate from the first update.
    CExtCmdItemUI ui(&updated);
    ui.SetCheck(1);
    EXPECT_TRUE(updated.IsChecked());
    ui.SetRadio(TRUE);
    EXPECT_TRUE(updated.IsRadio());
    ui.SetText(NULL);
    EXPECT_STREQ(L"", updated.m_sMenuText);
}

} // namespace
