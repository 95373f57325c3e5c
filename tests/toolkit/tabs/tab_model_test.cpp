// The tab strip's item model: insertion and deletion keep the selection on
// its item, the two-phase selection with its refusals, group-active items,
// visibility counting, moves that keep every attribute on the moved item,
// mnemonic search, neutral answers outside the items, and a strip made by
// subclassing a window.
#include <gtest/gtest.h>

#include "ExtTabWnd.h"
#include "../controls/WindowTestSupport.h"

#include <string>
#include <vector>

namespace {

using Item = CExtTabWnd::TAB_ITEM_INFO;

// Records the strip's notifications in order.
class CRecordingStrip : public CExtTabWnd {
public:
    std::vector<std::wstring> log;
    // Starts at an index that no test here selects, so nothing is refused until a test sets it.
    int nRefuseIndex = -100;

    // Logs before deciding, so a refused attempt still leaves its "changing" entry. Only the
    // preliminary call can be refused through nRefuseIndex; all other answers come from the base
    // class, which has refusals of its own, such as for disabled items.
    bool OnSelectionChanging(int nOld, int nNew, bool bPreliminary) override
    {
        log.push_back((bPreliminary ? L"changing " : L"changed ") + std::to_wstring(nOld) + L"->" +
                      std::to_wstring(nNew));
        if (bPreliminary && nNew == nRefuseIndex)
            return false;
        return CExtTabWnd::OnSelectionChanging(nOld, nNew, bPreliminary);
    }
    void OnRemoveAllItems(bool bBefore) override { log.push_back(bBefore ? L"remove all" : L"removed all"); }
    void OnItemsRemoving(int nIndex, int nCount, bool bBefore) override
    {
        log.push_back((bBefore ? L"removing " : L"removed ") + std::to_wstring(nIndex) + L"+" +
                      std::to_wstring(nCount));
    }
};

// Item i gets the text "Item i" and the data 100 + i, so a test can still recognise an item after
// its index has changed.
void AddItems(CExtTabWnd& strip, int n)
{
    for (int i = 0; i < n; ++i)
        strip.InsertItem((L"Item " + std::to_wstring(i)).c_str(), NULL, 0, -1, 100 + i);
}

// Joins the item texts with commas, so one string comparison checks both the count and the order.
std::wstring Texts(const CExtTabWnd& strip)
{
    std::wstring s;
    for (int i = 0; i < strip.GetItemCount(); ++i)
        s += std::wstring(i > 0 ? L"," : L"") + (LPCWSTR)strip.GetItemText(i);
    return s;
}

TEST(TabModel, InsertingOutsideTheRangeAppendsAndKeepsTheLinks)
{
    CExtTabWnd strip;
    AddItems(strip, 3);
    // Both a negative index and one past the end append: A lands at 3, then B, asked for at 4 + 3
    // = 7, lands at 4.
    strip.InsertItem(L"A", NULL, 0, -5);
    strip.InsertItem(L"B", NULL, 0, strip.GetItemCount() + 3);
    EXPECT_EQ(L"Item 0,Item 1,Item 2,A,B", Texts(strip));
    for (int i = 0; i < strip.GetItemCount(); ++i) {
        // At the two ends GetItem(-1) and GetItem(5) answer null, so these lines also check that
        // the first item has no predecessor and the last no successor.
        EXPECT_EQ(strip.GetItem(i - 1), strip.GetItem(i)->GetPrev()) << i;
        EXPECT_EQ(strip.GetItem(i + 1), strip.GetItem(i)->GetNext()) << i;
        EXPECT_EQ(i, strip.GetItem(i)->GetIndex());
    }
    EXPECT_EQ(5, strip.GetVisibleItemCount());
}

TEST(TabModel, InsertingBeforeTheSelectionKeepsTheSameItemSelected)
{
    CExtTabWnd strip;
    AddItems(strip, 4);
    strip.SetCurSel(2);
    // The insertion at 1 pushes the selected item from 2 to 3; the index must follow the item, not
    // stay where it was.
    strip.InsertItem(L"New", NULL, 0, 1);
    EXPECT_EQ(3, strip.GetCurSel());
    EXPECT_EQ(L"Item 2", std::wstring(strip.GetItemText(strip.GetCurSel())));
    EXPECT_TRUE(strip.GetItem(3)->IsSelected());
}

TEST(TabModel, DeletingRunsMovesOrClearsTheSelection)
{
    struct Case {
        // nReturned is the number of items DeleteItems reports as deleted, nSelAfter the selection
        // expected afterwards, with -1 for none. Each case starts from six items: for {1, 3, 10,
        // 3, 1} only items 3, 4 and 5 are left to delete, so the answer is 3 and the selection at
        // 1 is untouched.
        int nSel, nIndex, nCount, nReturned, nSelAfter;
    } cases[] = {
        {3, 2, 2, 2, -1}, // the run holds the selection
        {4, 0, 2, 2, 2},  // before it: down by the number deleted
        {1, 3, 10, 3, 1}, // longer than the rest: to the end only
        {1, 1, 1, 1, -1}, // the selected item itself
        {2, 0, 0, 0, 2},  // a count below one deletes nothing
    };
    for (const Case& c : cases) {
        CExtTabWnd strip;
        AddItems(strip, 6);
        strip.SetCurSel(c.nSel);
        EXPECT_EQ(c.nReturned, strip.DeleteItems(c.nIndex, c.nCount)) << c.nIndex << "+" << c.nCount;
        EXPECT_EQ(c.nSelAfter, strip.GetCurSel()) << c.nIndex << "+" << c.nCount;
        EXPECT_EQ(6 - c.nReturned, strip.GetVisibleItemCount());
        if (c.nSelAfter >= 0) {
            // A surviving selection must still be the same item: in the case {4, 0, 2, 2, 2} the
            // index drops to 2 but the text there is "Item 4".
            EXPECT_EQ(L"Item " + std::to_wstring(c.nSel), std::wstring(strip.GetItemText(c.nSelAfter)));
        }
    }
}

TEST(TabModel, DeleteAllItemsOnAnEmptyStripNotifiesNothing)
{
    CRecordingStrip strip;
    strip.DeleteAllItems();
    EXPECT_TRUE(strip.log.empty());
    AddItems(strip, 2);
    strip.SetCurSel(1);
    // Drops the entries made by SetCurSel. What follows must be exactly the pair of remove-all
    // notices: the lost selection is not announced separately, and neither are the single items.
    strip.log.clear();
    strip.DeleteAllItems();
    EXPECT_EQ((std::vector<std::wstring>{L"remove all", L"removed all"}), strip.log);
    EXPECT_EQ(-1, strip.GetCurSel());
    EXPECT_EQ(0, strip.GetItemCount());
}

TEST(TabModel, SelectionIsAnnouncedTwiceAndMayBeRefused)
{
    CRecordingStrip strip;
    AddItems(strip, 4);
    // SetCurSel answers the index selected before the call, here -1 for none.
    EXPECT_EQ(-1, strip.SetCurSel(1));
    EXPECT_EQ((std::vector<std::wstring>{L"changing -1->1", L"changed -1->1"}), strip.log);
    strip.log.clear();
    strip.nRefuseIndex = 2;
    // A refusal also answers 1, the old index, so the return value alone does not tell success
    // from refusal. GetCurSel is read afterwards to settle it.
    EXPECT_EQ(1, strip.SetCurSel(2));
    EXPECT_EQ((std::vector<std::wstring>{L"changing 1->2"}), strip.log);
    EXPECT_EQ(1, strip.GetCurSel());
    // A disabled item is refused by the strip's own rule.
    strip.GetItem(3)->ModifyStyle(0, Item::styleDisabled);
    EXPECT_EQ(1, strip.SetCurSel(3));
    EXPECT_EQ(1, strip.GetCurSel());
    // Any negative index clears and answers the old one.
    EXPECT_EQ(1, strip.SetCurSel(-7));
    EXPECT_EQ(-1, strip.GetCurSel());
    EXPECT_FALSE(strip.GetItem(1)->IsSelected());
}

TEST(TabModel, SelectingInAGroupMovesGroupActiveWithinThatGroupOnly)
{
    CExtTabWnd strip;
    // Two groups, items 0 to 2 and items 3 to 4, each opened by a styleGroupStart item that is
    // also the group's active one at first.
    strip.InsertItem(L"a0", NULL, Item::styleGroupStart | Item::styleGroupActive);
    strip.InsertItem(L"a1");
    strip.InsertItem(L"a2");
    strip.InsertItem(L"b0", NULL, Item::styleGroupStart | Item::styleGroupActive);
    strip.InsertItem(L"b1");
    // Selecting a2 takes group-active away from a0 and gives it to a2, while b0 keeps its own mark
    // because it is in the other group.
    strip.SetCurSel(2);
    EXPECT_FALSE(strip.GetItem(0)->IsGroupActive());
    EXPECT_TRUE(strip.GetItem(2)->IsGroupActive());
    EXPECT_TRUE(strip.GetItem(3)->IsGroupActive());
    strip.SetCurSel(4);
    EXPECT_TRUE(strip.GetItem(2)->IsGroupActive()); // stays: the selection left its group
    EXPECT_FALSE(strip.GetItem(3)->IsGroupActive());
    EXPECT_TRUE(strip.GetItem(4)->IsGroupActive());
    int nFirst = -1, nLast = -1;
    // Any index inside the group will do; the answer for item 1 is the whole group, with the last
    // index inclusive.
    strip.GetGroupRange(1, nFirst, nLast);
    EXPECT_EQ(0, nFirst);
    EXPECT_EQ(2, nLast);
}

TEST(TabModel, HidingTwiceLowersTheVisibleCountOnce)
{
    CExtTabWnd strip;
    AddItems(strip, 3);
    strip.GetItem(1)->ModifyStyle(0, Item::styleHidden);
    strip.GetItem(1)->ModifyStyle(0, Item::styleHidden);
    EXPECT_EQ(2, strip.GetVisibleItemCount());
    // Show answers whether the item was visible before the call: false the first time, true the
    // second. The second call changes nothing, so the count returns to 3 and does not pass it.
    EXPECT_FALSE(strip.GetItem(1)->Show(true));
    EXPECT_TRUE(strip.GetItem(1)->Show(true));
    EXPECT_EQ(3, strip.GetVisibleItemCount());
}

TEST(TabModel, RefusedMovesAnswerFalse)
{
    CExtTabWnd strip;
    EXPECT_FALSE(strip.MoveItem(0, 0));
    AddItems(strip, 5);
    EXPECT_FALSE(strip.MoveItem(2, 2));
    // With five items the target 6 is out of range. The source is bounded more tightly: below, 5
    // is already refused, as it is one past the last item.
    EXPECT_FALSE(strip.MoveItem(0, strip.GetItemCount() + 1));
    EXPECT_FALSE(strip.MoveItem(-1, 2));
    EXPECT_FALSE(strip.MoveItem(5, 2));
}

TEST(TabModel, MovesKeepEveryAttributeOnTheMovedItem)
{
    struct Case {
        // nTo is the index the item has once the move is done, not a gap before another item:
        // moving 0 to 3 lets items 1 to 3 slide down by one and leaves Item 0 at 3.
        int nFrom, nTo;
        const wchar_t* order;
    } cases[] = {
        {3, 0, L"Item 3,Item 0,Item 1,Item 2,Item 4"},
        {0, 3, L"Item 1,Item 2,Item 3,Item 0,Item 4"},
        {1, 4, L"Item 0,Item 2,Item 3,Item 4,Item 1"},
    };
    // Declared outside the loop so that it outlives each strip holding a pointer to it.
    CCmdTarget attached;
    for (const Case& c : cases) {
        CExtTabWnd strip;
        AddItems(strip, 5);
        CExtCmdIcon icon;
        icon.m_bmpNormal.CreateFilled(RGB(10, 20, 30), CSize(16, 16));
        // The attributes are set through the item before the move, but the item is fetched again
        // by its new index afterwards, so the checks do not depend on the old pointer still being
        // valid.
        Item* pMoved = strip.GetItem(c.nFrom);
        pMoved->GetOwnIcon().AssignFromCmdIcon(icon);
        pMoved->ModifyStyle(0, Item::styleCentered);
        pMoved->ModifyStyleEx(0, Item::styleExNoCloseButton);
        pMoved->SetAttachedObject(&attached);
        strip.SetCurSel(c.nFrom);
        ASSERT_TRUE(strip.MoveItem(c.nFrom, c.nTo)) << c.nFrom << "->" << c.nTo;
        EXPECT_EQ(c.order, Texts(strip));
        Item* pItem = strip.GetItem(c.nTo);
        EXPECT_EQ(c.nTo, strip.GetCurSel());
        EXPECT_TRUE(pItem->IsSelected());
        EXPECT_EQ(&attached, pItem->GetAttachedObject());
        // AddItems gave the item the data 100 + its first index, so this proves that the item
        // itself moved and not just its text.
        EXPECT_EQ(LPARAM(100 + c.nFrom), pItem->GetData());
        EXPECT_NE(0u, pItem->GetStyle() & Item::styleCentered);
        EXPECT_EQ(DWORD(Item::styleExNoCloseButton), pItem->GetStyleEx());
        EXPECT_FALSE(pItem->GetIcon()->IsEmpty());
        // Counting over all items catches a selected mark left behind on a neighbour, which
        // GetCurSel would not show.
        int nSelected = 0;
        for (int i = 0; i < strip.GetItemCount(); ++i)
            nSelected += strip.GetItem(i)->IsSelected() ? 1 : 0;
        EXPECT_EQ(1, nSelected);
    }
}

TEST(TabModel, AMoveTowardsTheEndKeepsAnotherItemsSelection)
{
    CExtTabWnd strip;
    AddItems(strip, 5);
    strip.SetCurSel(4);
    // The move only shifts items 0 to 2, so the selection at 4 lies outside the affected run and
    // its index must not change.
    ASSERT_TRUE(strip.MoveItem(0, 2));
    EXPECT_EQ(L"Item 1,Item 2,Item 0,Item 3,Item 4", Texts(strip));
    EXPECT_EQ(4, strip.GetCurSel());
}

TEST(TabModel, MnemonicsSkipDisabledAndHiddenItemsAndWrap)
{
    CExtTabWnd strip;
    strip.InsertItem(L"&Open");
    strip.InsertItem(L"&Other");
    strip.InsertItem(L"&Options");
    strip.InsertItem(L"Plain");
    strip.InsertItem(L"Last&");
    strip.GetItem(1)->ModifyStyle(0, Item::styleDisabled);
    strip.GetItem(2)->ModifyStyle(0, Item::styleHidden);
    EXPECT_EQ(0, strip.FindItemByMnemonic(L'o'));
    EXPECT_EQ(0, strip.FindItemByMnemonic(L'O', -1));
    EXPECT_EQ(-1, strip.FindItemByMnemonic(L'o', 0)); // only the start itself matches
    // This is the digit zero, not the letter O.
    EXPECT_EQ(-1, strip.FindItemByMnemonic(L'0'));
    EXPECT_EQ(-1, strip.FindItemByMnemonic(L'x'));
    strip.GetItem(2)->ModifyStyle(Item::styleHidden, 0);
    // With item 2 visible again the search from 0 passes the disabled item 1 and stops at 2,
    // before it can reach "Last&" at 4.
    EXPECT_EQ(2, strip.FindItemByMnemonic(L'o', 0));
    // A text whose '&' is its last character ends the search.
    EXPECT_EQ(-1, strip.FindItemByMnemonic(L'o', 2));
    // Removing "Last&" clears the way: from 2 the search passes "Plain", runs off the end and goes
    // on at item 0.
    strip.DeleteItems(4, 1);
    EXPECT_EQ(0, strip.FindItemByMnemonic(L'o', 2)); // wraps around
}

TEST(TabModel, ReadsAndWritesOutsideTheItemsAnswerNeutrally)
{
    CExtTabWnd strip;
    AddItems(strip, 2);
    // With two items, 2 is the first index past the end, the value most easily let through by a
    // wrong comparison.
    for (int nIndex : {-1, 2, 100}) {
        EXPECT_TRUE(strip.GetItemText(nIndex).IsEmpty());
        EXPECT_FALSE(strip.IsItemEnabled(nIndex));
        EXPECT_EQ(0, strip.GetItemData(nIndex));
        EXPECT_FALSE(strip.SetItemText(nIndex, L"x"));
        EXPECT_EQ(nullptr, strip.GetItem(nIndex));
    }
    EXPECT_EQ(0, strip.DeleteItems(-1, 1));
    // The run -3 to 1 would cover both items if it were clipped to the valid range; a negative
    // start deletes nothing instead.
    EXPECT_EQ(0, strip.DeleteItems(-3, 5));
    EXPECT_EQ(2, strip.GetItemCount());
    EXPECT_EQ(L"Item 0,Item 1", Texts(strip));
    // A NULL text is a valid write that empties the item's text, unlike a write to an index that
    // does not exist.
    EXPECT_TRUE(strip.SetItemText(1, NULL));
    EXPECT_TRUE(strip.GetItemText(1).IsEmpty());
}

TEST(TabModel, FindsItemsByDataAndStyle)
{
    CExtTabWnd strip;
    AddItems(strip, 4);
    strip.GetItem(1)->ModifyStyle(0, Item::styleHidden);
    // Items 1 and 3 now share the data 101, and only item 1 is hidden, so the answer shows which
    // of the two a search accepted.
    strip.GetItem(3)->SetData(101);
    EXPECT_EQ(1, strip.FindItemByData(101));
    // The two flags choose visible and hidden items in that order: true, false passes over the
    // hidden item 1 and finds 3, while false, true accepts only item 1. Left out, they accept
    // both.
    EXPECT_EQ(3, strip.FindItemByData(101, -1, true, false));
    EXPECT_EQ(1, strip.FindItemByData(101, -1, false, true));
    // The search begins after the start index, so starting at 1 finds 3 and not item 1 again.
    EXPECT_EQ(3, strip.FindItemByData(101, 1));
    EXPECT_EQ(-1, strip.FindItemByData(999));
    EXPECT_EQ(1, strip.FindItemByStyle(Item::styleHidden));
    // The second argument names styles the item must not have: the first item after 1 that is not
    // hidden is 2.
    EXPECT_EQ(2, strip.FindItemByStyle(0, Item::styleHidden, 1));
}

TEST(TabModel, ASubclassedWindowGivesItsLowStyleBitsToTheStrip)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                CRect(0, 0, 200, 100), NULL, 0));
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | 0x4011, 0, 0, 200, 30, parent.m_hWnd, NULL,
                                  AfxGetInstanceHandle(), NULL);
    ASSERT_NE((HWND)NULL, hWnd);
    {
        // The inner scope ends the strip's life before the parent window is destroyed.
        CExtTabWnd strip;
        ASSERT_TRUE(strip.SubclassWindow(hWnd));
        EXPECT_EQ(DWORD(0x4011), strip.GetTabStyle());
        // The bits are moved, not copied: once the strip holds them as its tab style, the low word
        // of the window style must be zero.
        EXPECT_EQ(0u, (DWORD)::GetWindowLongW(hWnd, GWL_STYLE) & 0xFFFF);
        strip.DestroyWindow();
    }
    parent.DestroyWindow();
}

TEST(TabModel, CreatedStripsUseTheirWindowClass)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                CRect(0, 0, 200, 100), NULL, 0));
    CExtTabWnd strip;
    // The window style and the tab style are separate arguments here; 0x11 goes to the strip and
    // is read back by GetTabStyle below.
    ASSERT_TRUE(strip.Create(&parent, CRect(0, 0, 200, 30), 5, WS_CHILD, 0x11));
    wchar_t name[64] = {};
    ::GetClassNameW(strip.m_hWnd, name, 64);
    EXPECT_STREQ(L"DaraVUD-TabWindow", name);
    WNDCLASSW wc = {};
    // The class is looked up under the module's own instance handle, so it must have been
    // registered there.
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"DaraVUD-TabWindow", &wc));
    EXPECT_EQ(UINT(0x2B), wc.style);
    EXPECT_EQ(DWORD(0x11), strip.GetTabStyle());
    strip.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
