// The tool box without input: new items, insertion order, the exclusive
// selected and active bits with their notifications, one hot item across the
// tool box, removing referenced items, navigation among siblings, rows and
// groups as a table, expanding in group mode, the classic and group-mode
// layouts, measuring, hit testing, a picture, and rounds that leave no
// handles behind.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "ExtToolBoxWnd.h"
#include "controls/WindowTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace controlstest;
typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA BoxItem;

// A tool box that records its notifications.
class CRecordingToolBox : public CExtToolBoxWnd {
public:
    // Each pair is (old, new), in the order of the calls; null stands for no item on that side.
    std::vector<std::pair<BoxItem*, BoxItem*>> sel, active;
    std::vector<BoxItem*> removing;
    void OnItemSelChanged(BoxItem* pOld, BoxItem* pNew) override { sel.emplace_back(pOld, pNew); }
    void OnItemActiveChanged(BoxItem* pOld, BoxItem* pNew) override { active.emplace_back(pOld, pNew); }
    // These pointers may outlive their items, so tests should look at the number of entries and
    // not follow them.
    void OnItemRemoving(BoxItem* pItem) override { removing.push_back(pItem); }
};

// One hidden-from-focus parent window serves the whole suite, while each test builds its own tool
// box with Make. Group fills m with names for the items, and Layout must run before a test reads
// positions. TearDown undoes it in reverse: window, object, names, then the messages still
// waiting.
class ToolBoxModel : public ::testing::Test {
protected:
    static CWnd* s_pParent;
    std::unique_ptr<CRecordingToolBox> m_pWnd;
    // Plain pointers to items of the current tool box, by test name. Looking up an unknown name
    // with [] adds a null entry, and using a name twice replaces the first item, so names must be
    // unique within a test.
    std::map<std::string, BoxItem*> m;

    // This runs once for ToolBoxModel and again for the derived, parameterized suite, which makes
    // a parent of its own through the same static pointer.
    static void SetUpTestSuite()
    {
        s_pParent = new CWnd;
        ASSERT_TRUE(s_pParent->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"Tools",
                                        WS_POPUP | WS_CLIPCHILDREN, CRect(30, 30, 530, 430), NULL, 0));
        // The parent is shown without being activated, so the run does not take the focus from the
        // window in use.
        s_pParent->ShowWindow(SW_SHOWNOACTIVATE);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        // The pointer is cleared so that the next suite starts from null and not from a deleted
        // window.
        s_pParent = nullptr;
    }
    void TearDown() override
    {
        // A test may use a local tool box and never call Make, or may have destroyed the window
        // itself, so both the object and its handle are checked.
        if (m_pWnd != nullptr && m_pWnd->m_hWnd != NULL)
            m_pWnd->DestroyWindow();
        m_pWnd.reset();
        m.clear();
        PumpPending();
    }
    void Make(DWORD dwStyle = CExtToolBoxWnd::tbsDefault, const CRect& rc = CRect(0, 0, 150, 300))
    {
        // A second call in the same test replaces the old object. The old window must be destroyed
        // and m cleared before that, as the picture test does between its two halves.
        m_pWnd.reset(new CRecordingToolBox);
        ASSERT_TRUE(m_pWnd->Create(s_pParent, rc, 100, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, dwStyle));
    }
    // Builds one group under the root (the NULL parent) with items named prefix0, prefix1 and so
    // on: Group("B", false, 10, "b") gives b0 to b9. Names are widened character by character, so
    // they must be plain ASCII.
    BoxItem* Group(const std::string& name, bool bList, int nItems, const std::string& prefix)
    {
        BoxItem* g = m_pWnd->InsertItem(NULL, std::wstring(name.begin(), name.end()).c_str(), NULL, -1, false);
        m[name] = g;
        // A new group shows a list, so an icon view is made by clearing the bit. ModifyState takes
        // the bits to set first and the bits to clear second, the other way round from the tab
        // strip's style calls.
        if (!bList)
            g->ModifyState(0, CExtToolBoxWnd::itemListView);
        for (int i = 0; i < nItems; i++) {
            const std::string n = prefix + std::to_string(i);
            m[n] = m_pWnd->InsertItem(g, std::wstring(n.begin(), n.end()).c_str(), NULL, -1, false);
        }
        return g;
    }
    // Tests compare positions, row ends and scroll limits from the latest layout, so this is
    // called again after items, margins or the open group change.
    void Layout()
    {
        m_pWnd->UpdateToolBox(false, false);
        m_pWnd->CalcLayout(false, 0);
    }
    // Groups A (icon view, 6 items), B (icon view, 10), C (list, 3), D (no
    // visible item), E (only its last item visible); every group expanded
    // in group mode, and 4 cells of 34 pixels fill a row of 150.
    void MakeNavigationTree(DWORD dwExtraStyle)
    {
        Make(CExtToolBoxWnd::tbsGroupMode | dwExtraStyle);
        Group("A", false, 6, "a");
        Group("B", false, 10, "b");
        Group("C", true, 3, "c");
        Group("D", false, 2, "d");
        Group("E", true, 3, "e");
        // Hidden items stay in the tree. That is what makes the visible-only and the all-items
        // answers differ for D and E.
        m["d0"]->ModifyState(0, CExtToolBoxWnd::itemVisible);
        m["d1"]->ModifyState(0, CExtToolBoxWnd::itemVisible);
        m["e0"]->ModifyState(0, CExtToolBoxWnd::itemVisible);
        m["e1"]->ModifyState(0, CExtToolBoxWnd::itemVisible);
        // Mode 2 opens every group; without it the items would get no place and there would be no
        // rows to move through.
        ASSERT_TRUE(m_pWnd->ExpandAllGroups(2, false, false));
        // Cells without icons are 6 pixels plus the margins wide.
        m_pWnd->m_sizeItemMargins = CSize(14, 5);
        // A cell is 6 + 2 * 14 = 34 pixels wide. Four take 136 of the 150 pixels and a fifth would
        // need 170, so A has the rows a0-a3 and a4-a5, and B has b0-b3, b4-b7 and b8-b9.
        Layout();
    }
    // Finds the name by searching m backwards, so that a failed comparison prints names and not
    // addresses. The root is asked for separately because Group never enters it; "?" marks an item
    // the test did not name.
    std::string NameOf(BoxItem* p)
    {
        if (p == NULL)
            return "null";
        if (p == m_pWnd->GetRootItem())
            return "root";
        for (auto& kv : m)
            if (kv.second == p)
                return kv.first;
        return "?";
    }
};

CWnd* ToolBoxModel::s_pParent = nullptr;

TEST_F(ToolBoxModel, ANewToolBoxAndItemHaveTheirStartingValues)
{
    Make();
    // The literal pins the value of the default style: changing the default bits has to be a
    // deliberate change here too.
    EXPECT_EQ(0x1Fu, m_pWnd->GetToolBoxStyle());
    EXPECT_FALSE(m_pWnd->IsGroupMode());
    wchar_t sClass[64] = {};
    ::GetClassNameW(m_pWnd->m_hWnd, sClass, 64);
    EXPECT_STREQ(L"DaraVUD-ToolBoxWnd", sClass);
    BoxItem* pRoot = m_pWnd->GetRootItem();
    // The root exists before anything is inserted and is not visible itself; groups are its
    // children.
    ASSERT_NE(nullptr, pRoot);
    EXPECT_EQ(0u, pRoot->GetState() & CExtToolBoxWnd::itemVisible);
    BoxItem* p = m_pWnd->InsertItem(NULL, L"Group", NULL, -1, false);
    EXPECT_EQ(0x203u, p->GetState());
    EXPECT_EQ(0, p->GetLParam());
    EXPECT_EQ(CSize(0, 0), p->GetSize());
    EXPECT_EQ(0, p->GetLeft());
    EXPECT_EQ(0, p->GetTop());
    EXPECT_STREQ(L"Group", p->GetText());
    // Passing NULL as the parent means the root, so the new item is a group.
    EXPECT_EQ(pRoot, p->GetRelatedItem(CExtToolBoxWnd::relParent));
}

// The order grows in steps: a; then b at 0 gives b a; then c at 10, past the end, gives b a c;
// then d at 1 gives b d a c. The checks below walk this final order.
TEST_F(ToolBoxModel, InsertingAtIndexZeroPutsTheItemFirstAndBeyondTheEndAppends)
{
    Make();
    BoxItem* g = m_pWnd->InsertItem(NULL, L"G", NULL, -1, false);
    BoxItem* a = m_pWnd->InsertItem(g, L"a", NULL, -1, false);
    BoxItem* b = m_pWnd->InsertItem(g, L"b", NULL, 0, false);
    BoxItem* c = m_pWnd->InsertItem(g, L"c", NULL, 10, false);
    BoxItem* d = m_pWnd->InsertItem(g, L"d", NULL, 1, false);
    // The last argument false counts hidden items as well, so the answer depends on the insertion
    // order alone.
    EXPECT_EQ(b, g->GetRelatedItem(CExtToolBoxWnd::relFirstChild, 0, false));
    EXPECT_EQ(d, b->GetRelatedItem(CExtToolBoxWnd::relSibling, 1, false));
    EXPECT_EQ(a, d->GetRelatedItem(CExtToolBoxWnd::relSibling, 1, false));
    EXPECT_EQ(c, g->GetRelatedItem(CExtToolBoxWnd::relLastChild, 0, false));
    EXPECT_EQ(nullptr, b->GetRelatedItem(CExtToolBoxWnd::relSibling, -1, false));
    EXPECT_EQ(3, c->GetSiblingIndex());
    EXPECT_EQ(4, g->GetChildCount());
    // The sibling count includes the item that is asked, so it equals the parent's child count.
    EXPECT_EQ(4, a->GetSiblingCount());
}

// A change of the bit from one sibling to another must arrive as one (old, new) pair, not as a
// loss followed by a gain. The recorded list therefore grows by one with each step.
TEST_F(ToolBoxModel, SelectedAndActiveBitsAreExclusiveAmongSiblingsAndReported)
{
    Make();
    BoxItem* g = m_pWnd->InsertItem(NULL, L"G", NULL, -1, false);
    BoxItem* a = m_pWnd->InsertItem(g, L"a", NULL, -1, false);
    BoxItem* b = m_pWnd->InsertItem(g, L"b", NULL, -1, false);
    a->ModifyState(CExtToolBoxWnd::itemSelected);
    ASSERT_EQ(1u, m_pWnd->sel.size());
    EXPECT_EQ(std::make_pair((BoxItem*)nullptr, a), m_pWnd->sel[0]);
    // Only b is touched here; the tool box itself takes the bit away from a.
    b->ModifyState(CExtToolBoxWnd::itemSelected);
    EXPECT_EQ(0u, a->GetState() & CExtToolBoxWnd::itemSelected);
    ASSERT_EQ(2u, m_pWnd->sel.size());
    EXPECT_EQ(std::make_pair(a, b), m_pWnd->sel[1]);
    // Clearing the bit leaves no selected sibling, which is reported with null as the new item.
    b->ModifyState(0, CExtToolBoxWnd::itemSelected);
    ASSERT_EQ(3u, m_pWnd->sel.size());
    EXPECT_EQ(std::make_pair(b, (BoxItem*)nullptr), m_pWnd->sel[2]);
    // The active bit in the same way.
    a->ModifyState(CExtToolBoxWnd::itemActive);
    b->ModifyState(CExtToolBoxWnd::itemActive);
    EXPECT_EQ(0u, a->GetState() & CExtToolBoxWnd::itemActive);
    ASSERT_EQ(2u, m_pWnd->active.size());
    EXPECT_EQ(std::make_pair(a, b), m_pWnd->active[1]);
    // The active item has order 0, and the only other sibling has order 1.
    EXPECT_EQ(0, b->GetActiveSiblingOrder());
    EXPECT_EQ(1, a->GetActiveSiblingOrder());
    // Setting a bit already set reports nothing.
    b->ModifyState(CExtToolBoxWnd::itemActive);
    EXPECT_EQ(2u, m_pWnd->active.size());
}

// The items lie in different groups on purpose: unlike the selected bit, the hot bit is exclusive
// beyond the siblings. The pointer m_pHotItem has to follow the bit in both directions, back to
// null when it is cleared.
TEST_F(ToolBoxModel, OneItemOfTheWholeToolBoxIsHot)
{
    Make();
    BoxItem* g1 = m_pWnd->InsertItem(NULL, L"G1", NULL, -1, false);
    BoxItem* g2 = m_pWnd->InsertItem(NULL, L"G2", NULL, -1, false);
    BoxItem* a = m_pWnd->InsertItem(g1, L"a", NULL, -1, false);
    BoxItem* b = m_pWnd->InsertItem(g2, L"b", NULL, -1, false);
    a->ModifyState(CExtToolBoxWnd::itemHot);
    EXPECT_EQ(a, m_pWnd->m_pHotItem);
    b->ModifyState(CExtToolBoxWnd::itemHot);
    EXPECT_EQ(b, m_pWnd->m_pHotItem);
    EXPECT_EQ(0u, a->GetState() & CExtToolBoxWnd::itemHot);
    b->ModifyState(0, CExtToolBoxWnd::itemHot);
    EXPECT_EQ(nullptr, m_pWnd->m_pHotItem);
}

// The tool box keeps plain pointers to the hot, pressed and active items. Each one has to be reset
// when its item goes, or later code would follow a freed item.
TEST_F(ToolBoxModel, RemovingTheHotPressedOrActiveItemLeavesNoReference)
{
    Make();
    BoxItem* g1 = m_pWnd->InsertItem(NULL, L"G1", NULL, -1, false);
    BoxItem* g2 = m_pWnd->InsertItem(NULL, L"G2", NULL, -1, false);
    BoxItem* a = m_pWnd->InsertItem(g1, L"a", NULL, -1, false);
    BoxItem* b = m_pWnd->InsertItem(g2, L"b", NULL, -1, false);
    ASSERT_TRUE(m_pWnd->SelectItem(g1, false, false));
    EXPECT_EQ(g1, m_pWnd->GetActiveGroup());
    a->ModifyState(CExtToolBoxWnd::itemHot);
    // No input arrives in this test, so the pressed item is set by hand.
    m_pWnd->m_pPressedItem = b;
    m_pWnd->RemoveItem(a, false, false);
    EXPECT_EQ(nullptr, m_pWnd->m_pHotItem);
    m_pWnd->RemoveItem(b, false, false);
    EXPECT_EQ(nullptr, m_pWnd->m_pPressedItem);
    m_pWnd->RemoveItem(g1, false, false);
    // Removing the active group does not make its neighbour active; no group is active until one
    // is selected.
    EXPECT_EQ(nullptr, m_pWnd->GetActiveGroup());
    EXPECT_EQ(g2, m_pWnd->GetRootItem()->GetRelatedItem(CExtToolBoxWnd::relFirstChild, 0, false));
    // Items a and b left before g1 was removed, so each of the three calls removed a single item
    // and reported it once.
    EXPECT_EQ(3u, m_pWnd->removing.size());
    // Children only.
    m_pWnd->InsertItem(g2, L"c", NULL, -1, false);
    // With true as the second argument the group itself stays and only its children go.
    m_pWnd->RemoveItem(g2, true, false);
    EXPECT_EQ(0, g2->GetChildCount(false));
    m_pWnd->RemoveAllItems(false);
    EXPECT_EQ(nullptr, m_pWnd->GetRootItem()->GetRelatedItem(CExtToolBoxWnd::relFirstChild, 0, false));
}

// One question to the navigation tree. Both from and expected are names as NameOf gives them, with
// "root" for the root and "null" for no item.
struct NavCase {
    const char* from;
    int nRelation;
    // The meaning depends on the relation: a signed number of steps for siblings and rows, an
    // index when asking for a child. The rows of the table that need neither pass 0.
    int nCount;
    bool bVisibleOnly;
    // Added to group mode when the tree is built; 0 keeps row movement inside the group.
    DWORD dwStyle;
    const char* expected;
};

// Each case runs as a test of its own with a newly built tree, so no case can change the state
// another one sees.
class ToolBoxNavigation : public ToolBoxModel, public testing::WithParamInterface<NavCase> {};

TEST_P(ToolBoxNavigation, RelationGivesTheExpectedItem)
{
    const NavCase& c = GetParam();
    MakeNavigationTree(c.dwStyle);
    // The table assumes four cells in a row. If b3 did not end its row, the row cases would fail
    // for a reason unrelated to navigation, so this is checked first.
    ASSERT_EQ(CExtToolBoxWnd::itemRowEnd, m["b3"]->GetState() & CExtToolBoxWnd::itemRowEnd);
    BoxItem* pFrom = std::string(c.from) == "root" ? m_pWnd->GetRootItem() : m[c.from];
    // A misspelt name in the table gives a null entry from m and stops here, before it is used.
    ASSERT_NE(nullptr, pFrom) << c.from;
    EXPECT_EQ(c.expected, NameOf(pFrom->GetRelatedItem(c.nRelation, c.nCount, c.bVisibleOnly)));
}

// With this style a move by rows goes on into the neighbouring group instead of stopping at the
// first or last row.
const DWORD kOne = CExtToolBoxWnd::tbsOneSelection;
// Relation 8 moves by rows and keeps the column: from b5 up is b1, and down is b9. From b6 down is
// also b9, since the last row has no third cell. With kOne, b0 goes up to a4 in the same column,
// while b2 falls back to a5, the end of A's short last row. From c2 down nothing changes, though
// e2 is visible beyond the empty group D.
const NavCase kNavCases[] = {
    {"b5", 1, 2, true, 0, "b7"},
    {"b5", 1, -6, true, 0, "null"},
    {"b5", 1, 0, true, 0, "b5"},
    {"e2", 1, -1, true, 0, "null"},
    {"e2", 1, -1, false, 0, "e1"},
    {"B", 2, 0, true, 0, "b0"},
    {"B", 2, 3, true, 0, "b3"},
    {"b3", 3, 0, true, 0, "B"},
    {"b5", 4, 0, true, 0, "b0"},
    {"e2", 4, 0, true, 0, "e2"},
    {"e2", 4, 0, false, 0, "e0"},
    {"d0", 4, 0, true, 0, "d1"},
    {"root", 4, 0, true, 0, "root"},
    {"b0", 5, 0, true, 0, "b9"},
    {"d0", 5, 0, true, 0, "null"},
    {"d0", 5, 0, false, 0, "d1"},
    {"B", 6, 0, true, 0, "b0"},
    {"B", 7, 0, true, 0, "b9"},
    {"D", 6, 0, true, 0, "null"},
    {"E", 6, 0, true, 0, "e2"},
    {"E", 6, 0, false, 0, "e0"},
    {"b6", 9, 0, true, 0, "b4"},
    {"b6", 10, 0, true, 0, "b7"},
    {"b9", 10, 0, true, 0, "b9"},
    {"c1", 9, 0, true, 0, "c1"},
    {"c1", 10, 0, true, 0, "c1"},
    {"b5", 8, 0, true, 0, "b5"},
    {"b5", 8, 1, true, 0, "b9"},
    {"b6", 8, 1, true, 0, "b9"},
    {"b5", 8, -1, true, 0, "b1"},
    {"b1", 8, -1, true, 0, "b1"},
    {"b9", 8, 1, true, 0, "b9"},
    {"b1", 8, -1, true, kOne, "a5"},
    {"b2", 8, -1, true, kOne, "a5"},
    {"b0", 8, -1, true, kOne, "a4"},
    {"b9", 8, 1, true, kOne, "c1"},
    {"a5", 8, 1, true, kOne, "b1"},
    {"c1", 8, 1, true, kOne, "c2"},
    {"c2", 8, 1, true, kOne, "c2"},
    {"b5", 13, 0, true, 0, "null"},
    {"b5", 11, 0, true, 0, "b5"},
};

INSTANTIATE_TEST_SUITE_P(Table, ToolBoxNavigation, testing::ValuesIn(kNavCases),
                         [](const testing::TestParamInfo<NavCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so a minus sign becomes "m": b5 with relation 1 and
                             // count -6 is named b5_rel1_m6_vis. The "_across" ending separates
                             // cases that differ only in style, such as the two that go up from
                             // b1.
                             const NavCase& c = info.param;
                             return std::string(c.from) + "_rel" + std::to_string(c.nRelation) + "_"
                                    + (c.nCount < 0 ? "m" + std::to_string(-c.nCount) : std::to_string(c.nCount))
                                    + (c.bVisibleOnly ? "_vis" : "_all") + (c.dwStyle != 0 ? "_across" : "");
                         });

TEST_F(ToolBoxModel, IconRowsWrapOnlyAfterAnItemSoAWideCellSitsAlone)
{
    MakeNavigationTree(0);
    // The fifth cell opens the second row at 0, and the next one starts a cell width further, at
    // 34.
    EXPECT_EQ(0, m["b4"]->GetLeft());
    EXPECT_EQ(34, m["b5"]->GetLeft());
    EXPECT_EQ(2, m["b6"]->GetIndexInRow());
    // In a list each item is a row of its own, so the index within the row is 0 for c1 as well.
    EXPECT_EQ(0, m["c1"]->GetIndexInRow());
    EXPECT_GT(m["b4"]->GetTop(), m["b3"]->GetTop());
    // Cells wider than the view each take a row of their own.
    m_pWnd->m_sizeItemMargins = CSize(80, 5);
    // A cell is now 6 + 2 * 80 = 166 pixels wide, more than the 150 of the view. A row must still
    // accept its first item, or the layout could never place it.
    Layout();
    EXPECT_EQ(0, m["b1"]->GetLeft());
    EXPECT_GT(m["b1"]->GetTop(), m["b0"]->GetTop());
    EXPECT_EQ(CExtToolBoxWnd::itemRowEnd, m["b0"]->GetState() & CExtToolBoxWnd::itemRowEnd);
}

TEST_F(ToolBoxModel, ExpandingWorksOnlyOnGroupsInGroupMode)
{
    Make();
    BoxItem* g = m_pWnd->InsertItem(NULL, L"G", NULL, -1, false);
    BoxItem* a = m_pWnd->InsertItem(g, L"a", NULL, -1, false);
    // The group is a valid one, but the tool box is still in classic mode, so the call is refused.
    EXPECT_FALSE(m_pWnd->ExpandGroup(g, 2));
    EXPECT_FALSE(m_pWnd->IsGroupExpanded(g));
    m_pWnd->ModifyToolBoxStyle(CExtToolBoxWnd::tbsGroupMode, 0, false);
    // Even in group mode only groups can open: an ordinary item and the root are both refused, and
    // the item's bit stays clear.
    EXPECT_FALSE(m_pWnd->ExpandGroup(a, 2));
    EXPECT_EQ(0u, a->GetState() & CExtToolBoxWnd::itemExpanded);
    EXPECT_FALSE(m_pWnd->ExpandGroup(m_pWnd->GetRootItem(), 2));
    EXPECT_TRUE(m_pWnd->ExpandGroup(g, 2, false));
    EXPECT_TRUE(m_pWnd->IsGroupExpanded(g));
    // Mode 3 toggles, so the group opened just before closes again.
    EXPECT_TRUE(m_pWnd->ExpandGroup(g, 3, false));
    EXPECT_FALSE(m_pWnd->IsGroupExpanded(g));
    // Mode 7 is accepted, yet the closed group stays closed.
    EXPECT_TRUE(m_pWnd->ExpandGroup(g, 7, false));
    EXPECT_FALSE(m_pWnd->IsGroupExpanded(g));
    // A collapsed group's items have no rectangle.
    Layout();
    EXPECT_TRUE(m_pWnd->GetItemRect(a).IsRectEmpty());
    EXPECT_FALSE(m_pWnd->GetItemRect(g).IsRectEmpty());
}

// Captions up to and including the active group's stack from the top, and the later ones from the
// bottom. The open group's items fill the space between them.
TEST_F(ToolBoxModel, ClassicModeStacksCaptionsAroundTheActiveGroupsItems)
{
    Make(CExtToolBoxWnd::tbsDefault, CRect(0, 0, 150, 300));
    BoxItem* g1 = Group("G1", true, 2, "x");
    BoxItem* g2 = Group("G2", true, 30, "y");
    BoxItem* g3 = Group("G3", true, 2, "z");
    ASSERT_TRUE(m_pWnd->SelectItem(g2, false, false));
    Layout();
    // The caption height depends on the font, so the expected places are written in terms of h.
    // With h = 17 the tops are 0, 18 and 282, and the first item starts at 36.
    const int h = g1->GetSize().cy;
    // A caption is 15 + 2 pixels high unless its text is taller; an item
    // of a list 16 + 2.
    EXPECT_GE(h, 17);
    EXPECT_GE(m["y0"]->GetSize().cy, 18);
    EXPECT_EQ(0, g1->GetTop());
    EXPECT_EQ(h + 1, g2->GetTop());
    EXPECT_EQ(300 - (h + 1), g3->GetTop());
    EXPECT_EQ(2 * (h + 1), m["y0"]->GetTop());
    const CRect rcContent = m_pWnd->GetGroupContentRect();
    EXPECT_EQ(2 * (h + 1), rcContent.top);
    // Two more pixels stay free above the lower captions: with h = 17 the content ends at 300 - 18
    // - 2 = 280.
    EXPECT_EQ(300 - (h + 1) - 2, rcContent.bottom);
    // Thirty items of at least 18 pixels need 540 or more, far beyond the space between the
    // captions.
    EXPECT_GT(m_pWnd->GetGroupScrollMax(), 0);
    // Closed groups' items have no rectangle; the scroll buttons hit
    // nothing.
    EXPECT_TRUE(m_pWnd->GetItemRect(m["x0"]).IsRectEmpty());
    EXPECT_TRUE(m_pWnd->GetItemRect(m["z0"]).IsRectEmpty());
    EXPECT_FALSE(m_pWnd->m_rcUpButton.IsRectEmpty());
    EXPECT_EQ(nullptr, m_pWnd->HitTest(m_pWnd->m_rcDownButton.CenterPoint()));
    EXPECT_EQ(nullptr, m_pWnd->HitTest(m_pWnd->m_rcUpButton.CenterPoint()));
    EXPECT_EQ(g1, m_pWnd->HitTest(CPoint(10, h / 2)));
    // Three pixels below the start of the content lies inside the first item, as long as nothing
    // is scrolled.
    EXPECT_EQ(m["y0"], m_pWnd->HitTest(CPoint(10, 2 * (h + 1) + 3)));
    EXPECT_EQ(g3, m_pWnd->HitTest(CPoint(10, 300 - h / 2)));
    // Scrolling moves the items, not the captions.
    m_pWnd->SetGroupScrollPos(19, false);
    Layout();
    EXPECT_EQ(19, m_pWnd->GetGroupScrollPos());
    EXPECT_EQ(2 * (h + 1) - 19, m_pWnd->GetItemRect(m["y0"]).top);
    m_pWnd->SetGroupScrollPos(100000, false);
    // A position beyond the end is held at the maximum, so down (false) is no longer possible
    // while up (true) is.
    EXPECT_EQ(m_pWnd->GetGroupScrollMax(), m_pWnd->GetGroupScrollPos());
    EXPECT_FALSE(m_pWnd->CanScrollGroup(false));
    EXPECT_TRUE(m_pWnd->CanScrollGroup(true));
}

TEST_F(ToolBoxModel, PagesStepByTheOpenGroupsHeight)
{
    Make(CExtToolBoxWnd::tbsDefault, CRect(0, 0, 150, 200));
    Group("G1", true, 40, "x");
    Group("G2", true, 2, "y");
    ASSERT_TRUE(m_pWnd->SelectItem(m["G1"], false, false));
    Layout();
    // The page height comes from the layout. With captions 17 high the content runs from 18 to 200
    // - 18 - 2 = 180, so a page is 162 pixels.
    const int H = m_pWnd->GetGroupContentRect().Height();
    ASSERT_GT(H, 40);
    BoxItem* pFrom = m["x2"];
    BoxItem* pDown = pFrom->GetRelatedItem(CExtToolBoxWnd::relPageDown, 0, true);
    ASSERT_NE(pFrom, pDown);
    // The first row whose bottom lies further than a page below.
    EXPECT_GT(pDown->GetTop() + pDown->GetSize().cy - pFrom->GetTop(), H);
    BoxItem* pBefore = pDown->GetRelatedItem(CExtToolBoxWnd::relSibling, -1, true);
    // The neighbour just before still fits within a page, which proves that pDown is the first
    // item to pass the limit and not merely one of them.
    EXPECT_LE(pBefore->GetTop() + pBefore->GetSize().cy - pFrom->GetTop(), H);
    // Up again: the furthest item at most a page above.
    BoxItem* pUp = pDown->GetRelatedItem(CExtToolBoxWnd::relPageUp, 0, true);
    EXPECT_LE(pDown->GetTop() - pUp->GetTop(), H);
    BoxItem* pAbove = pUp->GetRelatedItem(CExtToolBoxWnd::relSibling, -1, true);
    ASSERT_NE(nullptr, pAbove);
    // The item above pUp is already more than a page away, so pUp is the furthest one allowed.
    EXPECT_GT(pDown->GetTop() - pAbove->GetTop(), H);
    // At the ends, and without visibleOnly, the item itself.
    EXPECT_EQ(m["x0"], m["x0"]->GetRelatedItem(CExtToolBoxWnd::relPageUp, 0, true));
    EXPECT_EQ(m["x39"], m["x39"]->GetRelatedItem(CExtToolBoxWnd::relPageDown, 0, true));
    EXPECT_EQ(pFrom, pFrom->GetRelatedItem(CExtToolBoxWnd::relPageDown, 0, false));
    // Page keys select through the same steps.
    ASSERT_TRUE(m_pWnd->SelectItem(pFrom, false, false));
    // The call returns the newly selected item, and the group must name the same item as its
    // selected child.
    EXPECT_EQ(pDown, m_pWnd->SelectItemPage(false));
    EXPECT_EQ(pDown, m["G1"]->GetSelectedChild());
}

TEST_F(ToolBoxModel, DragStartsTenPixelsAwayOnlyWithItsStyleAndScrollStepsFollowTheFirstItem)
{
    Make(CExtToolBoxWnd::tbsDefault);
    BoxItem* g = Group("G", true, 2, "x");
    BoxItem* x = m["x0"];
    const CPoint pt(50, 50);
    EXPECT_FALSE(m_pWnd->IsItemDragStart(x, pt, pt + CSize(20, 0)));
    m_pWnd->ModifyToolBoxStyle(CExtToolBoxWnd::tbsDragItems, 0, false);
    // The axes are measured separately: 9 across and 9 up is nearly 13 pixels in a straight line,
    // yet neither axis reaches ten.
    EXPECT_FALSE(m_pWnd->IsItemDragStart(x, pt, pt + CSize(9, -9)));
    EXPECT_TRUE(m_pWnd->IsItemDragStart(x, pt, pt + CSize(10, 0)));
    EXPECT_TRUE(m_pWnd->IsItemDragStart(x, pt, pt + CSize(0, -10)));
    // Captions have a drag style of their own, so the item style alone does not let a group be
    // dragged, however far the pointer goes.
    EXPECT_FALSE(m_pWnd->IsItemDragStart(g, pt, pt + CSize(0, 30)));
    m_pWnd->ModifyToolBoxStyle(CExtToolBoxWnd::tbsDragCaptions, 0, false);
    EXPECT_TRUE(m_pWnd->IsItemDragStart(g, pt, pt + CSize(0, 30)));
    // Without an active group: 5 pixels and the short delay.
    EXPECT_EQ(5, m_pWnd->GetGroupScrollStep(false, 0));
    EXPECT_EQ(20u, m_pWnd->GetGroupScrollDelay(false));
    ASSERT_TRUE(m_pWnd->SelectItem(g, false, false));
    Layout();
    // Scrolling up gives a negative step of one item plus a pixel, so an item 18 high gives -19.
    // The second argument, 3, does not multiply it.
    EXPECT_EQ(-(x->GetSize().cy + 1), m_pWnd->GetGroupScrollStep(true, 3));
    EXPECT_EQ(50u, m_pWnd->GetGroupScrollDelay(true));
}

TEST_F(ToolBoxModel, AContentAreaUnderFourPixelsIsEmpty)
{
    Make(CExtToolBoxWnd::tbsDefault, CRect(0, 0, 150, 60));
    BoxItem* g1 = Group("G1", true, 2, "x");
    Group("G2", true, 2, "y");
    Group("G3", true, 2, "z");
    ASSERT_TRUE(m_pWnd->SelectItem(g1, false, false));
    Layout();
    // Were the captions 18 high, the content would run from 19 to 60 - 38 - 2 = 20. One pixel is
    // too little to show an item, so the rectangle must come back empty.
    EXPECT_TRUE(m_pWnd->GetGroupContentRect().IsRectEmpty());
    // This point lies just under the first caption, where an item would be found if the area were
    // not treated as empty.
    EXPECT_EQ(nullptr, m_pWnd->HitTest(CPoint(10, g1->GetSize().cy + 2)));
}

TEST_F(ToolBoxModel, GroupModeShowsTheScrollBarOnlyWithItsStyleAndWhileTheContentIsTaller)
{
    Make(CExtToolBoxWnd::tbsGroupMode | CExtToolBoxWnd::tbsGroupScrollBar, CRect(0, 0, 150, 200));
    BoxItem* g = Group("G", true, 20, "x");
    m_pWnd->ExpandGroup(g, 2, true);
    PumpPending();
    EXPECT_TRUE(m_pWnd->IsScrollBarShowing());
    // Twenty items of at least 18 pixels make 360 or more, against a window height of 200.
    EXPECT_GT(m_pWnd->m_nContentHeight, 200);
    // Mode 1 closes the group; only its caption is left, and that fits.
    m_pWnd->ExpandGroup(g, 1, true);
    PumpPending();
    EXPECT_FALSE(m_pWnd->IsScrollBarShowing());
    // Without the style it never shows.
    m_pWnd->ModifyToolBoxStyle(0, CExtToolBoxWnd::tbsGroupScrollBar, true);
    // The content is made tall again, so that a missing bar can be explained only by the missing
    // style.
    m_pWnd->ExpandGroup(g, 2, true);
    PumpPending();
    EXPECT_FALSE(m_pWnd->IsScrollBarShowing());
}

TEST_F(ToolBoxModel, SubclassingTakesTheToolBoxStyleFromTheWindowStylesLowWord)
{
    // Make would create the window through the class itself; here the object has to exist without
    // a window, ready to take over one that is created by class name.
    m_pWnd.reset(new CRecordingToolBox);
    HWND hWnd = ::CreateWindowExW(0, L"DaraVUD-ToolBoxWnd", L"", WS_CHILD | WS_VISIBLE | 0x0085, 0, 0, 150, 200,
                                  s_pParent->m_hWnd, NULL, NULL, NULL);
    ASSERT_NE((HWND)NULL, hWnd);
    ASSERT_TRUE(m_pWnd->SubclassWindow(hWnd));
    EXPECT_EQ(0x85u, m_pWnd->GetToolBoxStyle());
    // The low word is moved, not copied: the tool box bits are taken out of the window style once
    // they are stored.
    EXPECT_EQ(0u, (DWORD)::GetWindowLongW(hWnd, GWL_STYLE) & 0xFFFFu);
    // The value 0x85 has bit 0x80, which the default 0x1F lacks, and it turns on group mode.
    EXPECT_TRUE(m_pWnd->IsGroupMode());
    EXPECT_NE((HWND)NULL, m_pWnd->GetToolTipCtrl().GetSafeHwnd());
}

// Every operation the painters and the ribbon call exists under its name.
TEST_F(ToolBoxModel, TheOperationsOtherSubsystemsCallExist)
{
    Make(0xC287);
    CExtToolBoxWnd* p = m_pWnd.get();
    EXPECT_TRUE(p->CreateScrollBar());
    BoxItem* g = p->InsertItem(NULL, L"G", NULL, -1, false);
    BoxItem* i = p->InsertItem(g, L"i", NULL, -1, false);
    EXPECT_TRUE(p->ExpandGroup(g, 2, false));
    EXPECT_TRUE(p->ExpandAllGroups(3, false));
    // Many calls from here on have no result to check; they have to compile under these names and
    // run without failing.
    p->FocusWindow();
    {
        CClientDC dc(p);
        EXPECT_NE(nullptr, p->GetItemFont(i));
        EXPECT_GT(p->MeasureItem(i, dc).cy, 0);
        p->PaintItem(i, CRect(0, 0, 20, 20), dc);
        p->PaintBackground(dc, CRect(0, 0, 20, 20));
    }
    EXPECT_EQ(g, i->GetRelatedItem(CExtToolBoxWnd::relParent, 0));
    EXPECT_EQ(nullptr, p->GetRootItem()->GetRelatedItem(CExtToolBoxWnd::relParent, 0));
    EXPECT_EQ(i, g->GetRelatedItem(CExtToolBoxWnd::relChild, 0));
    p->GetScrollBarCtrl(SB_VERT);
    // The call returns the style from before the change, so the added 0x10000 is not in the
    // result.
    EXPECT_EQ(0xC287u, p->ModifyToolBoxStyle(0x10000, 0, false));
    p->OnItemActivated(i);
    p->OnItemInserted(i);
    p->OnItemRemoved(i);
    p->OnGroupActivated(NULL, g);
    p->OnItemSelected(NULL, i);
    p->OnScrollRequest(0, -WHEEL_DELTA, CPoint(0, 0));
    p->UpdateItemTip(NULL, i);
    p->GetToolTipCtrl();
    p->GetContentExpandWnd();
    EXPECT_EQ((HWND)NULL, p->GetItemTextEditor());
    p->GetGroupContentRect();
    p->SetGroupScrollPos(-5, false);
    // A negative position is held at 0, the lower end of the range.
    EXPECT_EQ(0, p->GetGroupScrollPos());
    EXPECT_EQ(0, p->GetGroupScrollMax());
    EXPECT_TRUE(p->SelectItem(g, false, false));
    i->ModifyState(CExtToolBoxWnd::itemSelected, 0);
    i->SetLParam(7);
    EXPECT_EQ(7, i->GetLParam());
    // The default margins can be read from an object that never had a window.
    EXPECT_EQ(CSize(6, 5), CExtToolBoxWnd().GetItemMargins());
    // An item whose icon comes from a handle the caller keeps.
    HICON hIcon = ::LoadIconW(NULL, (LPCWSTR)IDI_APPLICATION);
    // The icon loaded above is a shared system one that must not be destroyed, so the test does
    // not free it.
    BoxItem* k = p->InsertItemIcon(g, L"k", hIcon, true, -1, false);
    ASSERT_NE(nullptr, k);
    EXPECT_EQ(g, k->GetRelatedItem(CExtToolBoxWnd::relParent, 0));
    p->RemoveAllItems(false);
}

// The notifications reach the names the ribbon's galleries override.
TEST_F(ToolBoxModel, NotificationsReachTheGalleriesNames)
{
    struct CGalleryLike : public CExtToolBoxWnd {
        int nSelected = 0, nGroups = 0, nRemoved = 0;
        void OnItemSelected(BoxItem*, BoxItem*) override { nSelected++; }
        void OnGroupActivated(BoxItem*, BoxItem*) override { nGroups++; }
        void OnItemRemoved(BoxItem*) override { nRemoved++; }
    } wnd;
    // The tool box has no window here: inserting, changing bits and removing have to work on the
    // tree alone.
    BoxItem* g = wnd.InsertItem(NULL, L"G", NULL, -1, false);
    BoxItem* i = wnd.InsertItem(g, L"i", NULL, -1, false);
    g->ModifyState(CExtToolBoxWnd::itemActive);
    i->ModifyState(CExtToolBoxWnd::itemSelected);
    wnd.RemoveItem(i, false, false);
    // The selected item was removed as well, and the count of 1 shows that its removal is not
    // reported as another selection.
    EXPECT_EQ(1, wnd.nSelected);
    EXPECT_EQ(1, wnd.nGroups);
    EXPECT_EQ(1, wnd.nRemoved);
}

TEST_F(ToolBoxModel, PaintingDrawsCaptionsItemsAndButtonsIntoTheWindow)
{
    Make(CExtToolBoxWnd::tbsDefault, CRect(0, 0, 150, 200));
    BoxItem* g1 = Group("Tools", true, 2, "x");
    Group("More", true, 12, "y");
    ASSERT_TRUE(m_pWnd->SelectItem(m["More"], false, false));
    m["y1"]->ModifyState(CExtToolBoxWnd::itemSelected);
    // The window has to be painted before its pixels are read, or the old content would be
    // compared.
    UpdateNow(m_pWnd->m_hWnd);
    WindowPixels pixels(m_pWnd->m_hWnd);
    // The caption's raised frame: its top-left pixel is the light colour.
    CExtPaintManager* pPM = m_pWnd->CExtScrollWnd::GetPaintManager();
    EXPECT_EQ(pPM->GetColor(20, m_pWnd.get()), pixels.Pixel(0, g1->GetTop()));
    // The frame's lower edge is the last line inside the caption, at top + height - 1. Both
    // expected colours are asked from the paint manager, so the check follows the colours in use.
    EXPECT_EQ(pPM->GetColor(16, m_pWnd.get()), pixels.Pixel(0, g1->GetTop() + g1->GetSize().cy - 1));
}

TEST_F(ToolBoxModel, PictureOfClassicAndGroupModesIconAndListViewsAndAnEditor)
{
    const int cx = 160, cy = 260;
    // The picture holds two tool boxes of 160 pixels with a white gap of 8, so it is 328 wide and
    // the second half starts at 168.
    mfctest::Canvas picture(cx * 2 + 8, cy, RGB(255, 255, 255));
    Make(CExtToolBoxWnd::tbsDefault | CExtToolBoxWnd::tbsExpandSigns, CRect(0, 0, cx, cy));
    Group("Pointer tools", true, 2, "p");
    Group("Shapes in icons", false, 11, "s");
    Group("Text items", true, 5, "t");
    ASSERT_TRUE(m_pWnd->SelectItem(m["Text items"], false, false));
    m["t1"]->ModifyState(CExtToolBoxWnd::itemSelected | CExtToolBoxWnd::itemEditable);
    m["t3"]->ModifyState(CExtToolBoxWnd::itemHot);
    m["t4"]->ModifyState(0, CExtToolBoxWnd::itemEnabled);
    UpdateNow(m_pWnd->m_hWnd);
    // The editor opens only on an editable item in the open group, which is why both were arranged
    // above.
    ASSERT_TRUE(m_pWnd->EditItemText(m["t1"]));
    UpdateNow(m_pWnd->m_hWnd);
    {
        WindowPixels pixels(m_pWnd->m_hWnd);
        ::BitBlt(picture.Handle(), 0, 0, cx, cy, pixels.Canvas().Handle(), 0, 0, SRCCOPY);
    }
    // The first tool box goes before Make builds the next, and the names are cleared because they
    // point to its items.
    m_pWnd->DestroyWindow();
    m.clear();
    Make(CExtToolBoxWnd::tbsDefault | CExtToolBoxWnd::tbsGroupMode | CExtToolBoxWnd::tbsExpandSigns,
         CRect(0, 0, cx, cy));
    Group("Pointer tools", true, 2, "p");
    Group("Shapes in icons", false, 11, "s");
    Group("Closed group", true, 5, "t");
    m_pWnd->ExpandGroup(m["Pointer tools"], 2, false);
    m_pWnd->ExpandGroup(m["Shapes in icons"], 2, false);
    m["s4"]->ModifyState(CExtToolBoxWnd::itemHot);
    UpdateNow(m_pWnd->m_hWnd);
    m_pWnd->UpdateToolBox(true, false);
    UpdateNow(m_pWnd->m_hWnd);
    {
        WindowPixels pixels(m_pWnd->m_hWnd);
        ::BitBlt(picture.Handle(), cx + 8, 0, cx, cy, pixels.Canvas().Handle(), 0, 0, SRCCOPY);
    }
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tabs", L"tool-box.png"), picture.Handle(), cx * 2 + 8,
                                        cy, 1));
}

TEST_F(ToolBoxModel, RoundsOfToolBoxesWithEditorsLeaveNoHandlesBehind)
{
    ExpectRoundsLeaveNothingBehind(
        [&] {
            CExtToolBoxWnd wnd;
            ASSERT_TRUE(wnd.Create(s_pParent, CRect(0, 0, 150, 200), 100));
            BoxItem* g = wnd.InsertItem(NULL, L"Group", NULL, -1, false);
            wnd.InsertItem(NULL, L"Other", NULL, -1, false);
            for (int i = 0; i < 8; i++) {
                BoxItem* p = wnd.InsertItem(g, L"Item", NULL, -1, false);
                p->ModifyState(CExtToolBoxWnd::itemEditable);
            }
            wnd.SelectItem(g, false, false);
            wnd.UpdateToolBox(true, false);
            UpdateNow(wnd.m_hWnd);
            wnd.EditItemText(g->GetRelatedItem(CExtToolBoxWnd::relFirstChild));
            // The window is destroyed while the editor is still open, so the editor's own window
            // and handles have to go with it in each round.
            wnd.DestroyWindow();
        },
        1, 100);
}

} // namespace
