// Command tree nodes: the display rules of texts and icons against real
// command records, the flag words, the tips a node owns, and the tree
// operations.
#include <gtest/gtest.h>

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCmdProfile.h"
#include "ExtCustomize.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks how a command tree node picks its icon and text, stores its flag words, ids and tips, and
// keeps its children in order. The display tests run against a command record that a fixture
// registers in the global command manager; a table row supplies the node's style and the expected
// outcome. The tree table builds a fresh root with five counted children per row, runs one
// operation, then compares the result, the remaining ids and the number of deletions. The plain
// tests after it cover index errors, pop-up detection, deep search, cloning and assignment. Nodes
// made with new and inserted belong to their parent, so only detached tips and clones are released
// by the tests.
typedef CExtCustomizeCmdTreeNode Node;

const LPCTSTR kProfile = L"cmd-tree-node-test";
const UINT kCmd = 4101;

// The colour has no effect on a result: the tests compare icon addresses or emptiness, not pixels.
CExtCmdIcon FilledIcon(COLORREF color)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(color, CSize(16, 16));
    return icon;
}

// True when f throws the framework's invalid-argument exception.
bool ThrowsInvalidArg(const std::function<void()>& f)
{
    // MFC throws exceptions by pointer, hence the catch of CException* rather than a reference.
    // Another kind of CException gives false, just as no exception does.
    try {
        f();
    } catch (CException* pException) {
        // The kind is read before Delete, because the object may be gone afterwards.
        const bool bInvalidArg = pException->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        pException->Delete();
        return bInvalidArg;
    }
    return false;
}

// A profile with one command; its icon and texts are set per case.
class NodeWithProfile : public ::testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body but still run TearDown, so a body
    // can use both pointers without checking them.
    void SetUp() override
    {
        ASSERT_TRUE(g_CmdManager->AddProfile(kProfile));
        m_pProfile = g_CmdManager->FindProfile(kProfile);
        ASSERT_NE(m_pProfile, nullptr);
        m_pCmd = m_pProfile->AllocateCommand(kCmd);
        ASSERT_NE(m_pCmd, nullptr);
    }
    // The manager is global and the next case adds the same profile name again, so the profile
    // must go together with the icon and state flags this case gave its command.
    void TearDown() override { g_CmdManager->RemoveProfile(kProfile); }

    // An ASSERT in a helper returns from the helper alone; the calling test goes on with the
    // failure recorded.
    void GiveCommandIcon() { ASSERT_TRUE(m_pProfile->AssignCommandIcon(kCmd, FilledIcon(RGB(0, 0, 255)))); }
    CExtCmdIcon* CommandIcon() { return m_pProfile->GetCommandIcon(kCmd); }

    CExtCmdProfile* m_pProfile = NULL;
    CExtCmdItem* m_pCmd = NULL;
};

// Names which icon a getter must return: a null pointer, the node's own icon, or the one the
// profile holds for the command.
enum Expected { None, Own, Command };

struct IconCase {
    const char* name;
    // Passed as the node's flags. The rows use 0 for the default, 1 for text in menus, 2 for text
    // only and 3 for image and text.
    DWORD dwStyle;
    bool bOwnIcon;
    bool bCommandIcon;
    // Sets bit 0x200 in the record's state flags, which has the same effect as bPreferCommand
    // without the caller asking for it.
    bool bCommandForcesIcon;
    bool bPreferCommand;
    Expected toolbar;
    Expected menu;
};

// Preferring the command overrides the style: with style 2 both getters give nothing for an own
// icon, yet both give the command's icon once it is preferred. The preference does not fall back
// either: in DefaultPreferMissingCommandIcon the node has an icon of its own, but the command has
// none, so the result is null. Without the preference, a missing own icon does fall back on the
// command's, as in DefaultWithoutOwnIcon.
const IconCase kIconCases[] = {
    {"DefaultOwnIcon", 0, true, true, false, false, Own, Own},
    {"DefaultPreferCommand", 0, true, true, false, true, Command, Command},
    {"DefaultWithoutOwnIcon", 0, false, true, false, false, Command, Command},
    {"DefaultPreferMissingCommandIcon", 0, true, false, false, true, None, None},
    {"TextInMenusOwnIcon", 1, true, true, false, false, Own, None},
    {"TextInMenusPreferCommand", 1, true, true, false, true, Command, Command},
    {"TextOnly", 2, true, true, false, false, None, None},
    {"TextOnlyPreferCommand", 2, true, true, false, true, Command, Command},
    {"TextOnlyNoIcons", 2, false, false, false, true, None, None},
    {"ImageAndTextOwnIcon", 3, true, true, false, false, Own, Own},
    {"CommandForcesItsIcon", 3, true, true, true, false, Command, Command},
    {"NoIconsAtAll", 3, false, false, false, false, None, None},
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class NodeIcons : public NodeWithProfile, public ::testing::WithParamInterface<IconCase> {};

TEST_P(NodeIcons, FollowTheDisplayStyle)
{
    const IconCase& c = GetParam();
    if (c.bCommandIcon)
        GiveCommandIcon();
    if (c.bCommandForcesIcon)
        m_pCmd->m_dwStateFlags |= 0x200;
    const CExtCmdIcon ownIcon = FilledIcon(RGB(255, 0, 0));
    // The node is built after the record is prepared and is given the own icon only where the row
    // has one; a null pointer leaves it without.
    Node node(kCmd, kCmd, NULL, c.dwStyle, NULL, NULL, NULL, 0, c.bOwnIcon ? &ownIcon : nullptr);
    auto expected = [&](Expected e) -> CExtCmdIcon* {
        // Own means the address of the icon inside the node, not of the local ownIcon it was built
        // from. The command's icon is looked up at the time of the check.
        return e == Own ? &node.GetOwnIcon() : e == Command ? CommandIcon() : NULL;
    };
    EXPECT_EQ(expected(c.toolbar), node.GetToolbarIcon(m_pCmd, c.bPreferCommand));
    EXPECT_EQ(expected(c.menu), node.GetMenuIcon(m_pCmd, c.bPreferCommand));
}

// The row's name becomes part of the test name, so names must be unique within the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, NodeIcons, ::testing::ValuesIn(kIconCases),
                         [](const ::testing::TestParamInfo<IconCase>& info) { return info.param.name; });

// NULL in a node or record column means that this text is absent; the last three columns are the
// expected results.
struct TextCase {
    const char* name;
    DWORD dwStyle;
    bool bOwnIcon;
    LPCTSTR sNodeToolbar;
    LPCTSTR sNodeMenu;
    LPCTSTR sRecordToolbar;
    LPCTSTR sRecordMenu;
    LPCTSTR sToolbar;       // GetToolbarText (record, false)
    LPCTSTR sToolbarForced; // GetToolbarText (record, true)
    LPCTSTR sMenu;          // GetMenuText (record)
};

// For toolbars the order is node toolbar text, node menu text, record toolbar text, record menu
// text: NodeMenuTextBeforeRecord gives Mn although the record has RT. For menus the node's menu
// text comes first, then its toolbar text, then the record's menu text. Styles 0 and 1 blank the
// unforced toolbar text only while there is an icon to show: DefaultImageOnly gives an empty text,
// DefaultWithoutIconShowsText gives Tb.
const TextCase kTextCases[] = {
    {"DefaultImageOnly", 0, true, L"Tb", L"Mn", L"RT", L"RM", L"", L"Tb", L"Mn"},
    {"TextInMenusImageOnly", 1, true, L"Tb", NULL, NULL, NULL, L"", L"Tb", L"Tb"},
    {"TextOnlyShowsText", 2, true, L"Tb", NULL, NULL, NULL, L"Tb", L"Tb", L"Tb"},
    {"ImageAndText", 3, true, L"Tb", NULL, NULL, NULL, L"Tb", L"Tb", L"Tb"},
    {"DefaultWithoutIconShowsText", 0, false, L"Tb", NULL, NULL, NULL, L"Tb", L"Tb", L"Tb"},
    {"OnlyTheRecordsMenuText", 0, false, NULL, NULL, NULL, L"&Open", L"&Open", L"&Open", L"&Open"},
    {"RecordTexts", 3, false, NULL, NULL, L"RT", L"RM", L"RT", L"RT", L"RM"},
    {"NodeMenuTextBeforeRecord", 3, false, NULL, L"Mn", L"RT", L"RM", L"Mn", L"Mn", L"Mn"},
    {"NothingAnywhere", 3, false, NULL, NULL, NULL, NULL, L"", L"", L""},
};

class NodeTexts : public NodeWithProfile, public ::testing::WithParamInterface<TextCase> {};

TEST_P(NodeTexts, FollowTheDisplayStyle)
{
    const TextCase& c = GetParam();
    // The record's fields are strings, so an absent text is stored as an empty one; this also
    // replaces any text AllocateCommand may have set.
    m_pCmd->m_sToolbarText = c.sRecordToolbar != NULL ? c.sRecordToolbar : L"";
    m_pCmd->m_sMenuText = c.sRecordMenu != NULL ? c.sRecordMenu : L"";
    const CExtCmdIcon ownIcon = FilledIcon(RGB(255, 0, 0));
    // The command gets no icon in this suite, so bOwnIcon alone decides whether there is an image
    // that can stand in for the text.
    Node node(kCmd, kCmd, NULL, c.dwStyle, c.sNodeToolbar, c.sNodeMenu, NULL, 0, c.bOwnIcon ? &ownIcon : nullptr);
    EXPECT_EQ(CString(c.sToolbar), node.GetToolbarText(m_pCmd, false));
    EXPECT_EQ(CString(c.sToolbarForced), node.GetToolbarText(m_pCmd, true));
    EXPECT_EQ(CString(c.sMenu), node.GetMenuText(m_pCmd));
}

INSTANTIATE_TEST_SUITE_P(Table, NodeTexts, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST_F(NodeWithProfile, FieldNodesHaveNoToolbarIconAndTheEditableIconFollowsTheRecord)
{
    GiveCommandIcon();
    const CExtCmdIcon ownIcon = FilledIcon(RGB(255, 0, 0));
    // Both an own icon and a command icon are available here, so the missing toolbar icon can only
    // come from the field kind.
    Node field(kCmd, kCmd, NULL, Node::nodeKindComboField, NULL, NULL, NULL, 0, &ownIcon);
    EXPECT_FALSE(field.HasToolbarIcon(m_pCmd));
    Node plain(kCmd, kCmd, NULL, 0);
    EXPECT_TRUE(plain.HasToolbarIcon(m_pCmd));
    // This node has no icon of its own. With false the empty icon is reported as null; with true
    // its address is returned all the same, giving an editor something to fill. Without a record
    // even true yields null.
    EXPECT_EQ(nullptr, plain.GetEditableIcon(false, m_pCmd));
    EXPECT_EQ(&plain.GetOwnIcon(), plain.GetEditableIcon(true, m_pCmd));
    EXPECT_EQ(nullptr, plain.GetEditableIcon(true, nullptr));
    // Once the record forces its icon, the editable icon is the command's, so an edit would reach
    // the profile's icon rather than the node's.
    m_pCmd->m_dwStateFlags |= 0x200;
    EXPECT_EQ(CommandIcon(), plain.GetEditableIcon(false, m_pCmd));
}

TEST(Node, ConstructionDefaultsAndFlagWords)
{
    Node node;
    EXPECT_EQ(0u, node.GetCmdID(false));
    EXPECT_EQ(0u, node.GetCmdID(true));
    EXPECT_EQ(100, node.GetTextFieldWidth());
    EXPECT_EQ(-2, node.GetDropDownWidth());
    EXPECT_EQ(250, node.GetDropDownHeight());
    EXPECT_EQ(CString(), node.GetTipText());
    EXPECT_EQ(nullptr, node.GetKeyTip(true));
    EXPECT_EQ(nullptr, node.GetScreenTip(false));
    EXPECT_TRUE(node.GetOwnIcon().IsEmpty());

    // The first argument adds bits, the second removes them, and the return value is the word
    // before the change. Adding and removing 0x10 on 0x11 therefore returns 0x11 and leaves 0x1.
    EXPECT_EQ(0u, node.ModifyFlags(0x11, 0));
    EXPECT_EQ(0x11u, node.ModifyFlags(0x10, 0x10)); // removal wins
    EXPECT_EQ(0x1u, node.GetFlags());
    EXPECT_EQ(0u, node.ModifyFlagsEx(0x4, 0));
    EXPECT_EQ(0x4u, node.ModifyFlagsEx(0x2, 0x4));
    EXPECT_EQ(0x2u, node.GetFlagsEx());

    // The value needs more than 32 bits, so on a 64-bit build a cut to int would show. Like the
    // flag calls, SetLParam returns the previous value.
    EXPECT_EQ(0, node.SetLParam((LPARAM)0x123456789LL));
    EXPECT_EQ((LPARAM)0x123456789LL, node.SetLParam(7));
}

TEST(Node, CommandIdsSetApartOrTogether)
{
    Node node(10, 10);
    // True changes only the id that GetCmdID(true) reads; false changes both. The second call
    // returns 20, the former id read with true, not the 10 still held by the other one.
    EXPECT_EQ(10u, node.SetCmdID(20, true));
    EXPECT_EQ(10u, node.GetCmdID(false));
    EXPECT_EQ(20u, node.GetCmdID(true));
    EXPECT_EQ(20u, node.SetCmdID(30, false));
    EXPECT_EQ(30u, node.GetCmdID(false));
    EXPECT_EQ(30u, node.GetCmdID(true));
}

TEST(Node, TipsAreOwnedClonedAndDetached)
{
    Node node;
    CExtCustomizeCmdKeyTip* pKey = new CExtCustomizeCmdKeyTip;
    pKey->SetFromText(L"FE");
    // Without cloning, the node takes this very object and becomes its owner. The last argument
    // selects the same slot as the argument of GetKeyTip.
    node.SetKeyTip(pKey, false, true);
    EXPECT_EQ(pKey, node.GetKeyTip(true));
    node.SetKeyTip(pKey, true, true); // the held tip again: nothing
    EXPECT_EQ(pKey, node.GetKeyTip(true));

    CExtCustomizeCmdKeyTip other;
    other.SetFromText(L"X");
    // This tip lives on the stack, so it must be cloned; the node would otherwise delete an object
    // that was not made with new.
    node.SetKeyTip(&other, true, false);
    ASSERT_NE(nullptr, node.GetKeyTip(false));
    EXPECT_NE(&other, node.GetKeyTip(false));
    EXPECT_EQ(CString(L"X"), node.GetKeyTip(false)->GetText(0));

    // Detaching empties the slot and hands ownership back, so the caller must delete the tip.
    // DeleteKeyTip below does both steps itself.
    CExtCustomizeCmdKeyTip* pDetached = node.DetachKeyTip(true);
    EXPECT_EQ(pKey, pDetached);
    EXPECT_EQ(nullptr, node.GetKeyTip(true));
    delete pDetached;
    node.DeleteKeyTip(false);
    EXPECT_EQ(nullptr, node.GetKeyTip(false));
}

TEST(Node, ScreenTipOfAnAutoChangingNodeComesFromTheChosenChild)
{
    // Both ids start as 50, so no child is chosen yet and the root's own tip applies. Setting the
    // second id to 60 makes it match the child, whose tip is then used.
    Node root(50, 50, NULL, Node::nodeFlagAutoChangeID);
    Node* pChild = new Node(60, 60);
    root.InsertNode(NULL, pChild);
    CExtCustomizeCmdScreenTip childTip;
    childTip.SetMainCaption(L"Child");
    pChild->SetScreenTip(&childTip, true, false);
    CExtCustomizeCmdScreenTip ownTip;
    ownTip.SetMainCaption(L"Own");
    root.SetScreenTip(&ownTip, true, false);

    EXPECT_EQ(root.GetScreenTip(false), root.ResolveScreenTip(false)); // ids not set apart
    root.SetCmdID(60, true);
    EXPECT_EQ(pChild->GetScreenTip(false), root.ResolveScreenTip(false));
    // The first falls back on the second.
    EXPECT_EQ(root.GetScreenTip(false), root.ResolveScreenTip(true));
}

// ---- Tree operations ----

// A node that counts its deletions.
class CountedNode : public Node {
public:
    // The counter is only pointed to, so it must outlive the node.
    CountedNode(UINT nId, DWORD dwFlags, int* pDeleted) : Node(nId, nId, NULL, dwFlags), m_pDeleted(pDeleted) {}
    ~CountedNode() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

struct TreeCase {
    const char* name;
    std::function<int(Node&)> operation;
    int nResult;
    std::vector<UINT> ids; // the children afterwards
    // Deletions made by the operation itself, counted before the root is destroyed.
    int nDeleted;
};

// The root has five children with ids 1 to 5; the first begins a group.
const TreeCase kTreeCases[] = {
    {"RemoveToTheEnd", [](Node& n) { return n.RemoveNodes(2, -1); }, 3, {1, 2}, 3},
    {"RemovePastTheEnd", [](Node& n) { return n.RemoveNodes(7, 1); }, 0, {1, 2, 3, 4, 5}, 0},
    {"RemoveNothing", [](Node& n) { return n.RemoveNodes(3, 0); }, 0, {1, 2, 3, 4, 5}, 0},
    {"RemoveRunCutAtTheEnd", [](Node& n) { return n.RemoveNodes(3, 10); }, 2, {1, 2, 3}, 2},
    {"RemoveInTheMiddle", [](Node& n) { return n.RemoveNodes(1, 2); }, 2, {1, 4, 5}, 2},
    {"SearchAfterTheLastSearchesNothing", [](Node& n) { return n.SearchNodeByCmdID(5, 4, false); }, -1,
     {1, 2, 3, 4, 5}, 0},
    {"SearchAfterPastTheEndStartsAtZero", [](Node& n) { return n.SearchNodeByCmdID(1, 5, false); }, 0,
     {1, 2, 3, 4, 5}, 0},
    {"SearchAfterAnIndex", [](Node& n) { return n.SearchNodeByCmdID(3, 2, false); }, -1, {1, 2, 3, 4, 5}, 0},
    {"SearchBasicIds", [](Node& n) { return n.SearchNodeByCmdID(4, -1, true); }, 3, {1, 2, 3, 4, 5}, 0},
    {"SearchBackwardFromTheEnd", [](Node& n) { return n.SearchNodeByCmdIDBackward(5, -1, false); }, 4,
     {1, 2, 3, 4, 5}, 0},
    {"SearchBackwardBeforeAnIndex", [](Node& n) { return n.SearchNodeByCmdIDBackward(5, 4, false); }, -1,
     {1, 2, 3, 4, 5}, 0},
    {"SearchText", [](Node& n) { return n.SearchNodeByText(L"Item 3", 1, -1); }, 2, {1, 2, 3, 4, 5}, 0},
    {"SearchThirdTextBackward", [](Node& n) { return n.SearchNodeByTextBackward(L"third 2", 2, -1); }, 1,
     {1, 2, 3, 4, 5}, 0},
    // The group start stays first: it belongs to the position.
    {"SwapKeepingMaskBitsInPlace",
     [](Node& n) {
         // Node 1 starts with the group bit at index 0. The mask leaves that bit with the
         // position, so after the swap node 3, now first, carries it and node 1 does not.
         n.SwapNodes(0, 2, Node::nodeFlagGroupStart);
         // Packs two bits into one result: 0x10 stands for the group bit at index 0, 0x20 for the
         // one at index 2.
         return (int)((n.ElementAt(0)->GetFlags() & 0x10) | ((n.ElementAt(2)->GetFlags() & 0x10) << 1));
     },
     0x10, {3, 2, 1, 4, 5}, 0},
    {"SwapWithoutMask",
     [](Node& n) {
         // With an empty mask the bit travels with node 1 to index 2, which gives 0x20.
         n.SwapNodes(0, 2, 0);
         return (int)((n.ElementAt(0)->GetFlags() & 0x10) | ((n.ElementAt(2)->GetFlags() & 0x10) << 1));
     },
     0x20, {3, 2, 1, 4, 5}, 0},
    {"SwapSameIndex", [](Node& n) { n.SwapNodes(1, 1, 0x10); return 0; }, 0, {1, 2, 3, 4, 5}, 0},
    {"RemoveCommandRange", [](Node& n) { return n.RemoveCommandRange(2, 4, false, true); }, 3, {1, 5}, 3},
    {"RemoveSelfClearsTheFollowersGroup",
     [](Node& n) {
         n.ElementAt(2)->ModifyFlags(Node::nodeFlagGroupStart);
         // Node 2 deletes itself here and node 3 moves up to index 1. The next line must therefore
         // fetch the element again; it reads node 3's group bit, which true has cleared.
         n.ElementAt(1)->RemoveSelf(true);
         return (int)(n.ElementAt(1)->GetFlags() & 0x10);
     },
     0, {1, 3, 4, 5}, 1},
    {"RemoveSelfKeepsTheFollowersGroup",
     [](Node& n) {
         n.ElementAt(2)->ModifyFlags(Node::nodeFlagGroupStart);
         // False leaves the follower alone, so node 3 keeps its 0x10 after moving up.
         n.ElementAt(1)->RemoveSelf(false);
         return (int)(n.ElementAt(1)->GetFlags() & 0x10);
     },
     0x10, {1, 3, 4, 5}, 1},
    {"InsertAtAnIndex", [](Node& n) { return n.InsertNode(NULL, new Node(9, 9), 1); }, 1, {1, 9, 2, 3, 4, 5}, 0},
    {"InsertPastTheEndAppends", [](Node& n) { return n.InsertNode(NULL, new Node(9, 9), 17); }, 5,
     {1, 2, 3, 4, 5, 9}, 0},
    {"InsertAChildAgainMovesIt", [](Node& n) { return n.InsertNode(NULL, n.ElementAt(4), 0); }, 0,
     {5, 1, 2, 3, 4}, 0},
    {"InsertItselfRefused", [](Node& n) { return n.InsertNode(NULL, &n, 0); }, -1, {1, 2, 3, 4, 5}, 0},
};

// The instantiated suite is called Table/NodeTree, so it stays apart from the plain NodeTree tests
// below, which have no fixture.
class NodeTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(NodeTree, Operation)
{
    const TreeCase& c = GetParam();
    // Declared outside the block so that it is still there when the root's destructor deletes the
    // remaining children.
    int nDeleted = 0;
    {
        Node root;
        for (UINT id = 1; id <= 5; id++) {
            CString sText, sThird;
            sText.Format(L"Item %u", id);
            sThird.Format(L"third %u", id);
            // Only these five are counted. The nodes with id 9 that some rows insert are plain
            // ones, so the final total stays five for those rows too.
            CountedNode* pChild = new CountedNode(id, id == 1 ? DWORD(Node::nodeFlagGroupStart) : 0u, &nDeleted);
            pChild->SetMenuText(sText);
            pChild->SetThirdText(sThird);
            root.InsertNode(NULL, pChild);
        }
        EXPECT_EQ(c.nResult, c.operation(root));
        std::vector<UINT> ids;
        // Checked after each operation, because inserting, removing and swapping must leave each
        // child's parent and own index in step with its place in the list.
        for (int i = 0; i < root.GetNodeCount(); i++) {
            ids.push_back(root.ElementAt(i)->GetCmdID(false));
            EXPECT_EQ(&root, root.ElementAt(i)->GetParentNode());
            EXPECT_EQ(i, root.ElementAt(i)->GetOwnIndex());
        }
        EXPECT_EQ(c.ids, ids);
        EXPECT_EQ(c.nDeleted, nDeleted);
    }
    // The root deletes what is left.
    EXPECT_EQ(5, nDeleted);
}

INSTANTIATE_TEST_SUITE_P(Table, NodeTree, ::testing::ValuesIn(kTreeCases),
                         [](const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

TEST(NodeTree, IndexErrorsThrowInvalidArgument)
{
    Node root;
    root.InsertNode(NULL, new Node(1, 1));
    root.InsertNode(NULL, new Node(2, 2));
    // With two children the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.ElementAt(2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.ElementAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.SwapNodes(0, 2, 0); }));
    EXPECT_FALSE(ThrowsInvalidArg([&] { root.ElementAt(1); }));
}

TEST(NodeTree, InsertMarksPopupAndSetsTheParent)
{
    Node root;
    EXPECT_FALSE(root.IsPopupNode());
    Node* pChild = new Node(7, 7);
    EXPECT_EQ(0, root.AddNode(NULL, pChild));
    // Inserting the first child sets the flag on the parent, which is how a node built without
    // flags turns into a pop-up.
    EXPECT_EQ(Node::nodeFlagMenuTracks, root.GetFlags() & Node::nodeFlagMenuTracks);
    EXPECT_TRUE(root.IsPopupNode());
    EXPECT_EQ(&root, pChild->GetParentNode());
    EXPECT_TRUE(root.IsAncestorOf(pChild));
    EXPECT_FALSE(pChild->IsAncestorOf(&root));
    EXPECT_FALSE(root.IsAncestorOf(&root));
    // It has the same ids as the child and is still not found: the index lookup goes by the node
    // itself, not by its command id.
    Node stranger(7, 7);
    EXPECT_EQ(-1, root.GetNodeIndex(&stranger));
    EXPECT_EQ(-1, root.GetOwnIndex());
}

TEST(NodeTree, PopupKinds)
{
    // Each value is tried alone on a node without children, so the answer depends on the flag and
    // not on inserted nodes.
    const DWORD popupFlags[] = {0x4, 0x8000, 0x100000, 0x2000, 0x80000};
    for (DWORD dwFlags : popupFlags)
        EXPECT_TRUE(Node(1, 1, NULL, dwFlags).IsPopupNode()) << std::hex << dwFlags;
    const DWORD plainFlags[] = {0x0, 0x10, 0x40, 0x800, 0x400};
    for (DWORD dwFlags : plainFlags)
        EXPECT_FALSE(Node(1, 1, NULL, dwFlags).IsPopupNode()) << std::hex << dwFlags;
}

TEST(NodeTree, FindByCommandIdSearchesTheSubtreesWhenDeep)
{
    Node root;
    Node* pPopup = new Node(1, 1);
    root.InsertNode(NULL, pPopup);
    // Different ids show which one a search compares: 42 is found with false, 43 with true. The
    // node sits one level below the root's children, so only a deep search reaches it.
    Node* pDeep = new Node(42, 43);
    pPopup->InsertNode(NULL, new Node(41, 41));
    pPopup->InsertNode(NULL, pDeep);
    EXPECT_EQ(pDeep, root.FindNodeByCmdID(42, -1, false, true));
    EXPECT_EQ(pDeep, root.FindNodeByCmdID(43, -1, true, true));
    EXPECT_EQ(nullptr, root.FindNodeByCmdID(42, -1, false, false));
    EXPECT_EQ(pPopup, root.FindNodeByCmdID(1, -1, false, false));
}

TEST(NodeTree, CloneNodeCopiesTheSubtreeButNotTips)
{
    Node root(5, 6, NULL, 0x3, L"tb", L"mn", L"third", 99);
    root.SetTipText(L"tip");
    root.SetPopupText(L"caption");
    root.ModifyFlagsEx(0x4);
    CExtCustomizeCmdKeyTip key;
    key.SetFromText(L"K");
    root.SetKeyTip(&key, true, true);
    const CExtCmdIcon icon = FilledIcon(RGB(1, 2, 3));
    root.GetOwnIcon() = icon;
    Node* pChild = new Node(7, 7);
    root.InsertNode(NULL, pChild);
    pChild->InsertNode(NULL, new Node(8, 8));

    // The clone has no parent to delete it, so the caller owns it.
    std::unique_ptr<Node> pClone(root.CloneNode(NULL, true));
    ASSERT_NE(nullptr, pClone);
    EXPECT_EQ(5u, pClone->GetCmdID(false));
    EXPECT_EQ(6u, pClone->GetCmdID(true));
    EXPECT_EQ(root.GetFlags(), pClone->GetFlags());
    EXPECT_EQ(CString(L"third"), pClone->GetThirdText());
    EXPECT_EQ((LPARAM)99, pClone->GetLParam());
    EXPECT_FALSE(pClone->GetOwnIcon().IsEmpty());
    // Tip text, pop-up text, the second flag word and the key tip were all set on the source and
    // are left behind, unlike the ids, flags, third text, LPARAM and icon.
    EXPECT_EQ(CString(), pClone->GetTipText());
    EXPECT_EQ(CString(), pClone->GetPopupText());
    EXPECT_EQ(0u, pClone->GetFlagsEx());
    EXPECT_EQ(nullptr, pClone->GetKeyTip(true));
    ASSERT_EQ(1, pClone->GetNodeCount());
    // The children are new nodes whose parent is the clone. Shared ones would be deleted by both
    // trees.
    EXPECT_NE(pChild, pClone->ElementAt(0));
    EXPECT_EQ(pClone.get(), pClone->ElementAt(0)->GetParentNode());
    ASSERT_EQ(1, pClone->ElementAt(0)->GetNodeCount());
    EXPECT_EQ(8u, pClone->ElementAt(0)->ElementAt(0)->GetCmdID(false));

    std::unique_ptr<Node> pFlat(root.CloneNode(NULL, false));
    EXPECT_EQ(0, pFlat->GetNodeCount());
}

TEST(NodeTree, AssignFromCopiesEverythingButTheParent)
{
    Node source(5, 6, NULL, 0x13, L"tb", L"mn", L"third", (LPARAM)0x1122334455LL);
    source.SetTipText(L"tip");
    source.SetPopupText(L"caption");
    source.GetValueString() = L"field";
    CExtCustomizeCmdScreenTip tip;
    tip.SetMainCaption(L"Main");
    source.SetScreenTip(&tip, true, false);
    source.InsertNode(NULL, new Node(7, 7));

    // The target starts with a parent and a child of its own, so the test can tell that the parent
    // stays while the old child is replaced.
    Node parent;
    Node* pTarget = new Node(1, 1);
    parent.InsertNode(NULL, pTarget);
    pTarget->InsertNode(NULL, new Node(2, 2));
    *pTarget = source;
    EXPECT_EQ(&parent, pTarget->GetParentNode());
    EXPECT_EQ(6u, pTarget->GetCmdID(true));
    EXPECT_EQ(source.GetFlags(), pTarget->GetFlags());
    EXPECT_EQ((LPARAM)0x1122334455LL, pTarget->GetLParam());
    EXPECT_EQ(CString(L"tip"), pTarget->GetTipText());
    EXPECT_EQ(CString(L"caption"), pTarget->GetPopupText());
    EXPECT_EQ(CString(L"field"), pTarget->GetValueString());
    ASSERT_NE(nullptr, pTarget->GetScreenTip(false));
    // The tip must be a copy, since source and target each delete the one they hold.
    EXPECT_NE(source.GetScreenTip(false), pTarget->GetScreenTip(false));
    EXPECT_EQ(CString(L"Main"), CString(pTarget->GetScreenTip(false)->GetMainCaption()));
    ASSERT_EQ(1, pTarget->GetNodeCount());
    EXPECT_EQ(7u, pTarget->ElementAt(0)->GetCmdID(false));
    EXPECT_NE(source.ElementAt(0), pTarget->ElementAt(0));
}

TEST(NodeTree, CopyingFromOwnDescendantCopiesItBeforeTheChildrenGo)
{
    Node root(1, 1);
    Node* pChild = new Node(2, 2, NULL, 0, NULL, L"child");
    root.InsertNode(NULL, pChild);
    pChild->InsertNode(NULL, new Node(3, 3));
    pChild->InsertNode(NULL, new Node(4, 4));
    // The source lies inside the root, and the root's old children are deleted by this call. Nodes
    // 3 and 4 must be copied first; pChild is dangling afterwards and is not used again.
    EXPECT_EQ(2, root.CopyChildrenFrom(NULL, pChild));
    ASSERT_EQ(2, root.GetNodeCount());
    EXPECT_EQ(4u, root.ElementAt(1)->GetCmdID(false));

    // The same hazard with a whole node: the source is the root's own child. The root takes over
    // id 3 and ends without children, because node 3 had none.
    root.AssignFrom(root.ElementAt(0));
    EXPECT_EQ(3u, root.GetCmdID(false));
    EXPECT_EQ(0, root.GetNodeCount());
}

} // namespace
