// Command tree nodes and real command profiles: importing a Windows menu,
// taking a command record in, writing a subtree back into the profile and
// taking it out again, icons, tooltip texts and command list rows.
#include <gtest/gtest.h>

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCmdProfile.h"
#include "ExtCustomize.h"
#include "ExtCustomizeCommandListBox.h"

#include <memory>
#include <vector>

namespace {

typedef CExtCustomizeCmdTreeNode Node;

const LPCTSTR kNodeProfile = L"cmd-tree-node-profile-test";
const UINT kCmdOpen = 0x9001;
const UINT kSaveCmd = 0x9002;

// A solid 16 by 16 picture, enough for the icon to count as not empty; the colour plays no part in
// the checks.
CExtCmdIcon FilledNodeIcon(COLORREF color)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(color, CSize(16, 16));
    return icon;
}

// A site that counts the children its nodes take.
class CCountingSite : public CExtCustomizeSite {
public:
    // The node handed over is the parent that took a child, not the child itself, so the same
    // pointer appears once for each child it receives.
    void OnNodeInserted(CExtCustomizeCmdTreeNode* pNode) override { m_inserted.push_back(pNode); }
    std::vector<CExtCustomizeCmdTreeNode*> m_inserted;
};

// A window bound to a profile with two commands.
class NodeProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is never shown. It exists for its handle, which the profile is bound to and
        // through which a menu import finds its commands.
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"profile window", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
        ASSERT_TRUE(g_CmdManager->AddProfile(kNodeProfile, m_wnd.GetSafeHwnd()));
        m_pProfile = g_CmdManager->FindProfile(kNodeProfile);
        ASSERT_NE(m_pProfile, nullptr);
        AddCommand(kCmdOpen, L"&Open", L"Open");
        AddCommand(kSaveCmd, L"&Save", L"Save");
    }
    void TearDown() override
    {
        // The manager is global and outlives the test, so a profile left behind would meet the
        // next SetUp under the same name. It goes before the window whose handle it is bound to.
        g_CmdManager->RemoveProfile(kNodeProfile, true);
        m_wnd.DestroyWindow();
    }
    // Overwrites only the two texts and leaves the other fields as allocated. The result is NULL
    // when the profile gives out no record for the id.
    CExtCmdItem* AddCommand(UINT nId, LPCTSTR sMenu, LPCTSTR sToolbar)
    {
        CExtCmdItem* pCmd = m_pProfile->AllocateCommand(nId);
        if (pCmd != NULL) {
            pCmd->m_sMenuText = sMenu;
            pCmd->m_sToolbarText = sToolbar;
        }
        return pCmd;
    }
    // "&File" (with a shortcut text) holding Open, a separator and Save.
    void MakeFileMenu(CMenu& menuBar)
    {
        CMenu file;
        ASSERT_TRUE(file.CreatePopupMenu());
        file.AppendMenu(MF_STRING, kCmdOpen, L"&Open file\tCtrl+O");
        file.AppendMenu(MF_SEPARATOR, 0, (LPCTSTR)NULL);
        file.AppendMenu(MF_STRING, kSaveCmd, L"&Save");
        ASSERT_TRUE(menuBar.CreateMenu());
        // Detach hands the popup's handle to the menu bar, which destroys it with itself. Without
        // it the local CMenu would destroy the popup on return and leave the bar with a dead
        // handle.
        menuBar.AppendMenu(MF_POPUP, (UINT_PTR)file.Detach(), L"&File\tAlt+F");
    }

    CWnd m_wnd;
    CExtCmdProfile* m_pProfile = NULL;
};

TEST_F(NodeProfile, MenuImportMakesAPopupNodeWithACommandCountingDownAndTwoCommandChildren)
{
    CMenu menuBar;
    MakeFileMenu(menuBar);
    // Declared before the root, so it is destroyed after the nodes that were built with it.
    CCountingSite site;
    Node root;
    // The last argument false imports the whole bar, so "&File" becomes a node of its own; with
    // true, as further down, the first sub-menu's items land directly in the target.
    ASSERT_TRUE(root.LoadFromMenu(&m_wnd, &site, &menuBar, false));
    ASSERT_EQ(1, root.GetNodeCount());
    Node* pFile = root.ElementAt(0);
    // A popup has no command id in a menu, so the import allocates one from the top of the range,
    // starting at 0xFFFE here, and registers a record under it.
    EXPECT_EQ(0xFFFEu, pFile->GetCmdID(false));
    EXPECT_EQ(0xFFFEu, pFile->GetCmdID(true));
    EXPECT_EQ(Node::nodeFlagFromSubMenu | Node::nodeFlagMenuTracks, pFile->GetFlags());
    EXPECT_EQ(CString(L"&File"), pFile->GetMenuText(NULL));
    CExtCmdItem* pPopupCmd = m_pProfile->GetCommand(0xFFFE);
    ASSERT_NE(nullptr, pPopupCmd);
    // Masked, so other state bits may vary. In the record, 0x100 is the popup bit that nodes carry
    // as 0x4.
    EXPECT_EQ(0x110u, pPopupCmd->m_dwStateFlags & 0x110);
    EXPECT_EQ(CString(L"&File"), pPopupCmd->m_sToolbarText);

    ASSERT_EQ(2, pFile->GetNodeCount());
    // The children carry the records' texts, flags and values.
    EXPECT_EQ(kCmdOpen, pFile->ElementAt(0)->GetCmdID(false));
    // The menu item reads "&Open file" with a shortcut; the node shows "&Open" because the
    // record's text wins over the menu's.
    EXPECT_EQ(CString(L"&Open"), pFile->ElementAt(0)->GetMenuText(NULL));
    EXPECT_EQ(0u, pFile->ElementAt(0)->GetFlags() & Node::nodeFlagGroupStart);
    EXPECT_EQ(kSaveCmd, pFile->ElementAt(1)->GetCmdID(false));
    // The separator makes no node. It survives as the group start flag on the item after it, which
    // is why File has two children and not three.
    EXPECT_EQ(Node::nodeFlagGroupStart, pFile->ElementAt(1)->GetFlags());
    // The site heard of every insertion: File into the root, two into File.
    EXPECT_EQ((std::vector<CExtCustomizeCmdTreeNode*>{&root, pFile, pFile}), site.m_inserted);

    // The first sub-menu alone.
    Node fileOnly;
    ASSERT_TRUE(fileOnly.LoadFromMenu(&m_wnd, NULL, &menuBar, true));
    ASSERT_EQ(2, fileOnly.GetNodeCount());
    EXPECT_EQ(kSaveCmd, fileOnly.ElementAt(1)->GetCmdID(false));
}

TEST_F(NodeProfile, MenuImportRefusesWhatCannotBeFilled)
{
    Node root;
    // Never created, so it has no menu handle to walk.
    CMenu none;
    EXPECT_FALSE(root.LoadFromMenu(&m_wnd, NULL, &none, false));
    CMenu plain;
    ASSERT_TRUE(plain.CreatePopupMenu());
    plain.AppendMenu(MF_STRING, kCmdOpen, L"Open");
    EXPECT_FALSE(root.LoadFromMenu(&m_wnd, NULL, &plain, true)); // no sub-menu
    CWnd unbound;
    ASSERT_TRUE(unbound.CreateEx(0, AfxRegisterWndClass(0), L"unbound", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // The same menu holds a known command, so the missing profile of this window is what makes the
    // import fail.
    EXPECT_FALSE(root.LoadFromMenu(&unbound, NULL, &plain, false));
    unbound.DestroyWindow();

    // An item with id 0 ends the walk.
    CMenu zero;
    ASSERT_TRUE(zero.CreatePopupMenu());
    zero.AppendMenu(MF_STRING, kCmdOpen, L"Open");
    zero.AppendMenu(MF_STRING, 0, L"Zero");
    EXPECT_FALSE(root.LoadFromMenu(&m_wnd, NULL, &zero, false));

    // A command the profile lacks ends it too; the nodes made so far stay.
    CMenu missing;
    ASSERT_TRUE(missing.CreatePopupMenu());
    missing.AppendMenu(MF_STRING, kCmdOpen, L"Open");
    missing.AppendMenu(MF_STRING, 0x9999, L"Missing");
    missing.AppendMenu(MF_STRING, kSaveCmd, L"Save");
    EXPECT_FALSE(root.LoadFromMenu(&m_wnd, NULL, &missing, false));
    // Open comes before the unknown id and stays; Save comes after it and is never reached. The
    // count of 1 also shows that nodes from the earlier attempts on this root have not piled up.
    ASSERT_EQ(1, root.GetNodeCount());
    EXPECT_EQ(kCmdOpen, root.ElementAt(0)->GetCmdID(false));
}

struct RecordFlagCase {
    const char* name;
    // The node's flags before the record is taken in; a nonzero start tells bits that get cleared
    // from bits that are kept.
    DWORD dwNodeBefore;
    DWORD dwRecord;
    DWORD dwNodeAfter;
};

// Node and record use different bits for the same property. ComboField: the record's 0x400 and
// 0x1000 become 0x800 and 0x2000, while the old 0x80000 of the date kind goes, giving 0x2800. The
// record's 0x2000 counts only together with 0x400. Taken bits follow the record both ways; added
// bits and the popup bit are set but never cleared.
const RecordFlagCase kRecordFlagCases[] = {
    {"Plain", 0, 0, 0},
    {"TextField", 0, 0x400, 0x800},
    {"ComboField", 0x80000, 0x1400, 0x2800},
    {"DateField", 0x2000, 0x10000400, 0x80800},
    {"ResizableField", 0, 0x400 | 0x2000, 0x800 | 0x4000},
    {"ResizableNeedsAField", 0, 0x2000, 0},
    {"FieldKindCleared", 0x82800 | 0x4000, 0, 0},
    {"ReadOnly", 0, 0x800, 0x1000},
    {"ReadOnlyCleared", 0x1000, 0, 0},
    {"PopupSetsButNeverClears", 0x4, 0, 0x4},
    {"PopupRecord", 0, 0x100, 0x4},
    {"TakenBitsSet", 0, 0x40000000 | 0x80000000 | 0x20000000 | 0x4000 | 0x8000 | 0x10000,
     0x2000000 | 0x4000000 | 0x100000 | 0x8000 | 0x10000 | 0x20000},
    {"TakenBitsCleared", 0x2000000 | 0x4000000 | 0x100000 | 0x8000 | 0x10000 | 0x20000, 0, 0},
    {"AddedBitsSet", 0, 0x20000 | 0x40000 | 0x80000 | 0x100000 | 0x200000, 0x40 | 0x80 | 0x100 | 0x200 | 0x40000},
    {"AddedBitsKept", 0x40 | 0x80 | 0x100 | 0x200 | 0x40000, 0, 0x40 | 0x80 | 0x100 | 0x200 | 0x40000},
    {"DisplayStyleAndGroupKept", 0x13, 0, 0x13},
};

// NodeProfile already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class NodeFromRecord : public NodeProfile, public ::testing::WithParamInterface<RecordFlagCase> {};

TEST_P(NodeFromRecord, TakesFlags)
{
    const RecordFlagCase& c = GetParam();
    // The record is edited in place inside the profile. TearDown removes the profile, so no case
    // sees another's values.
    CExtCmdItem* pCmd = m_pProfile->GetCommand(kCmdOpen);
    pCmd->m_dwStateFlags = c.dwRecord;
    // Wider than 32 bits, so a copy that cut the value would show on a 64-bit build. The node's
    // archive form, by contrast, keeps only the low half.
    pCmd->m_nLParamUserData = 0x1234567890ULL;
    pCmd->m_nIntegers[0] = 120;
    pCmd->m_nIntegers[1] = -1;
    pCmd->m_nIntegers[2] = 90;
    const CExtCmdIcon icon = FilledNodeIcon(RGB(5, 5, 5));
    // Ids, texts and icon all differ from the record's, so each check below can pass only if the
    // value was really replaced. The node's own icon must be dropped as well.
    Node node(1, 2, NULL, c.dwNodeBefore, L"x", L"y", NULL, 0, &icon);
    node.AssignFromCmdItem(pCmd, NULL);
    EXPECT_EQ(c.dwNodeAfter, node.GetFlags());
    EXPECT_EQ(kCmdOpen, node.GetCmdID(false));
    EXPECT_EQ(kCmdOpen, node.GetCmdID(true));
    EXPECT_EQ(CString(L"&Open"), node.GetMenuText(NULL));
    EXPECT_EQ(CString(L"Open"), node.GetToolbarText(NULL, true));
    EXPECT_TRUE(node.GetOwnIcon().IsEmpty());
    EXPECT_EQ((LPARAM)0x1234567890LL, node.GetLParam());
    // The record's three integers arrive in order as text field width, drop-down width and
    // drop-down height.
    EXPECT_EQ(120, node.GetTextFieldWidth());
    EXPECT_EQ(-1, node.GetDropDownWidth());
    EXPECT_EQ(90, node.GetDropDownHeight());
}

INSTANTIATE_TEST_SUITE_P(Table, NodeFromRecord, ::testing::ValuesIn(kRecordFlagCases),
                         [](const ::testing::TestParamInfo<RecordFlagCase>& info) { return info.param.name; });

struct SyncFlagCase {
    DWORD dwNode;
    DWORD dwRecord;
};

TEST_F(NodeProfile, SyncWritesFlagsAndCleanTextsAndRegistersTheSubtree)
{
    // The opposite direction to the record table: node bits on the left, the record bits they must
    // produce on the right. A combo (0x2000) or date (0x80000) kind brings the field bit 0x400
    // along, and 0x4 and 0x10 write nothing into the record.
    const SyncFlagCase cases[] = {
        {0x8, 0x100},        {0x40, 0x20000},     {0x80, 0x40000},          {0x100, 0x80000},
        {0x200, 0x100000},   {0x800, 0x400},      {0x1000, 0x800},          {0x2000, 0x1400},
        {0x80000, 0x10000400}, {0x4000, 0x2000},  {0x8000, 0x4000},         {0x10000, 0x8000},
        {0x20000, 0x10000},  {0x40000, 0x200000}, {0x100000, 0x20000000},   {0x2000000, 0x40000000},
        {0x4000000, 0x80000000}, {0x4, 0},        {0x10, 0},
    };
    for (const SyncFlagCase& c : cases) {
        const UINT nId = 0x9500;
        // The display style is added to each case and must leave no trace in the record. The menu
        // text checks the cleaning: outer blanks and the line break go, the double space shrinks
        // to one, giving "a b".
        Node node(nId, nId, NULL, c.dwNode | Node::displayImageAndText, L"tb", L" a  b\r\n");
        ASSERT_TRUE(node.SyncWithProfile(m_pProfile, true));
        CExtCmdItem* pCmd = m_pProfile->GetCommand(nId);
        ASSERT_NE(nullptr, pCmd);
        EXPECT_EQ(c.dwRecord | CExtCmdItem::STATE_BASICCMDPROP, pCmd->m_dwStateFlags) << std::hex << c.dwNode;
        EXPECT_EQ(CString(L"a b"), pCmd->m_sMenuText);
        EXPECT_EQ(CString(L"tb"), pCmd->m_sToolbarText);
        // The same id serves each case, so its record must go before the next one; otherwise bits
        // from an earlier case could linger.
        m_pProfile->RemoveCommand(nId);
    }
}

TEST_F(NodeProfile, SyncGivesNewIdsToNodesWithoutAndSkipsBareRoots)
{
    Node root;
    // Has no command id of its own, only a basic one set on the next line, so the sync must find
    // it a free id and leave the basic id alone.
    Node* pNew = new Node(0, 0, NULL, 0, L"New", L"&New");
    pNew->SetCmdID(0x9600, true);
    root.InsertNode(NULL, pNew);
    // The record already exists with "&Save"; the sync must rewrite its text instead of allocating
    // another command.
    Node* pKnown = new Node(kSaveCmd, kSaveCmd, NULL, 0, NULL, L"&Store");
    root.InsertNode(NULL, pKnown);
    ASSERT_TRUE(root.SyncWithProfile(m_pProfile, true));
    EXPECT_EQ(0u, root.GetCmdID(false));
    EXPECT_EQ(nullptr, m_pProfile->GetCommand(0));
    const UINT nNew = pNew->GetCmdID(false);
    EXPECT_EQ(0xFFFEu, nNew);
    EXPECT_EQ(0x9600u, pNew->GetCmdID(true));
    // The basic command's record mirrors the first one.
    ASSERT_NE(nullptr, m_pProfile->GetCommand(0x9600));
    EXPECT_EQ(CString(L"&New"), m_pProfile->GetCommand(0x9600)->m_sMenuText);
    EXPECT_EQ(m_pProfile->GetCommand(nNew)->m_dwStateFlags, m_pProfile->GetCommand(0x9600)->m_dwStateFlags);
    EXPECT_EQ(CString(L"&Store"), m_pProfile->GetCommand(kSaveCmd)->m_sMenuText);
}

TEST_F(NodeProfile, UnregisteringASubtreeRemovesEveryRecordAndIcon)
{
    Node root;
    const CExtCmdIcon icon = FilledNodeIcon(RGB(200, 0, 0));
    Node* pPopup = new Node(0x9700, 0x9700, NULL, 0, L"Popup", NULL, NULL, 0, &icon);
    root.InsertNode(NULL, pPopup);
    // Two different ids give this node two records, so the tree makes four records from three
    // nodes.
    pPopup->InsertNode(NULL, new Node(0x9701, 0x9702, NULL, 0, L"Two ids", NULL, NULL, 0, &icon));
    pPopup->InsertNode(NULL, new Node(0x9703, 0x9703, NULL, 0, L"Three", NULL, NULL, 0, &icon));
    ASSERT_TRUE(root.SyncWithProfile(m_pProfile, true));
    for (UINT nId : {0x9700u, 0x9701u, 0x9702u, 0x9703u})
        ASSERT_NE(nullptr, m_pProfile->GetCommand(nId)) << std::hex << nId;
    ASSERT_NE(nullptr, m_pProfile->GetCommandIcon(0x9703));
    const INT_PTR nIconsBefore = m_pProfile->m_icons.GetSize();

    EXPECT_TRUE(root.SyncWithProfile(m_pProfile, false));
    for (UINT nId : {0x9700u, 0x9701u, 0x9702u, 0x9703u})
        EXPECT_EQ(nullptr, m_pProfile->GetCommand(nId)) << std::hex << nId;
    // Three icons go although four records do: one for each node, with none counted separately for
    // the second id 0x9702.
    EXPECT_EQ(nIconsBefore - 3, m_pProfile->m_icons.GetSize());
    // Both ids return to 0, so the nodes no longer name records that are gone.
    EXPECT_EQ(0u, pPopup->GetCmdID(false));
    EXPECT_EQ(0u, pPopup->ElementAt(0)->GetCmdID(true));
    // The other commands stay.
    EXPECT_NE(nullptr, m_pProfile->GetCommand(kCmdOpen));
    EXPECT_FALSE(root.SyncWithProfile(NULL, true));
}

TEST_F(NodeProfile, IconsGoToTheCommand)
{
    Node node(kCmdOpen, kCmdOpen);
    // The second argument decides what an empty icon means: true leaves the command's icon as it
    // is, false removes it.
    EXPECT_TRUE(node.PutIconToProfile(m_pProfile, true)); // empty: nothing
    EXPECT_EQ(nullptr, m_pProfile->GetCommandIcon(kCmdOpen));
    node.GetOwnIcon() = FilledNodeIcon(RGB(1, 1, 1));
    EXPECT_TRUE(node.PutIconToProfile(m_pProfile, true));
    ASSERT_NE(nullptr, m_pProfile->GetCommandIcon(kCmdOpen));
    node.ResetIcon();
    EXPECT_TRUE(node.PutIconToProfile(m_pProfile, false)); // empty clears
    EXPECT_EQ(nullptr, m_pProfile->GetCommandIcon(kCmdOpen));
    // An icon alone is not enough; without a record for the id the call fails.
    Node missing(0x9999, 0x9999);
    missing.GetOwnIcon() = FilledNodeIcon(RGB(1, 1, 1));
    EXPECT_FALSE(missing.PutIconToProfile(m_pProfile, true));
    EXPECT_FALSE(Node().PutIconToProfile(m_pProfile, false));
    EXPECT_FALSE(node.PutIconToProfile(NULL, false));
}

// A list box that records the nodes offered to it.
class CRecordingListBox : public CExtCustomizeCommandListBox {
public:
    // Does not call the base class, so the list box needs no window. The result is the row the
    // node would have got in an appending list.
    int InsertCommand(CExtCustomizeCmdTreeNode* pNode, int nIndex) override
    {
        m_inserted.push_back(pNode);
        m_indexes.push_back(nIndex);
        return (int)m_inserted.size() - 1;
    }
    LPCTSTR GetProfileName() const override { return kNodeProfile; }
    std::vector<CExtCustomizeCmdTreeNode*> m_inserted;
    std::vector<int> m_indexes;
};

TEST_F(NodeProfile, TooltipTextsAndIcons)
{
    CExtCustomizeSite site;
    CRecordingListBox list;
    CExtCmdItem* pOpen = m_pProfile->GetCommand(kCmdOpen);
    ASSERT_TRUE(m_pProfile->AssignCommandIcon(kCmdOpen, FilledNodeIcon(RGB(0, 0, 200))));
    Node node(kCmdOpen, kCmdOpen);
    CString sText = L"old";
    CExtCmdIcon icon;
    // "Open" is the record's toolbar text and replaces the old content. The stored picture is 16
    // by 16, so the 24 by 24 result shows the scaling to the requested size.
    ASSERT_TRUE(node.BuildTooltipText(&list, &site, pOpen, &sText, &icon, 24, 24));
    EXPECT_EQ(CString(L"Open"), sText);
    EXPECT_EQ(CSize(24, 24), icon.GetSize());

    // The node's text when the record has none; breaks become spaces.
    CExtCmdItem* pBare = AddCommand(0x9800, L"", L"");
    // The tab, the carriage return and the line feed each become one space and the ampersand goes,
    // which makes "A Bc  d" with two spaces before the d.
    Node bare(0x9800, 0x9800, NULL, 0x3, L"A\tB&c\r\nd");
    ASSERT_TRUE(bare.BuildTooltipText(NULL, &site, pBare, &sText, &icon));
    EXPECT_EQ(CString(L"A Bc  d"), sText);
    // The variable still held the 24 by 24 picture from the call before, so the output is emptied
    // when a command has no icon.
    EXPECT_TRUE(icon.IsEmpty());

    // The site refuses system commands: nothing changes.
    CExtCmdItem* pSystem = AddCommand(0xF020, L"Mi&nimize", L"");
    // 0xF020 is SC_MINIMIZE, one of the Windows system commands. Its record has no toolbar text,
    // so the later call falls back to the menu text without its ampersand.
    Node system(0xF020, 0xF020);
    sText = L"kept";
    EXPECT_FALSE(system.BuildTooltipText(&list, &site, pSystem, &sText, &icon));
    EXPECT_EQ(CString(L"kept"), sText);
    // Without a site nobody refuses.
    EXPECT_TRUE(system.BuildTooltipText(NULL, NULL, pSystem, &sText, NULL));
    EXPECT_EQ(CString(L"Minimize"), sText);
}

TEST_F(NodeProfile, CommandListGetsTheSubtreeDepthFirst)
{
    Node root(1, 1);
    Node* pA = new Node(2, 2);
    Node* pB = new Node(3, 3);
    root.InsertNode(NULL, pA);
    root.InsertNode(NULL, pB);
    Node* pA1 = new Node(4, 4);
    pA->InsertNode(NULL, pA1);
    CRecordingListBox list;
    root.InsertToCommandListBox(&list, 5, true, true);
    EXPECT_EQ((std::vector<CExtCustomizeCmdTreeNode*>{&root, pA, pA1, pB}), list.m_inserted);
    // The given index places only the first row; the rest are passed -1.
    EXPECT_EQ((std::vector<int>{5, -1, -1, -1}), list.m_indexes);
    list.m_inserted.clear();
    // With false the root is left out but its descendants still go in, in the same order.
    root.InsertToCommandListBox(&list, 0, false, true);
    EXPECT_EQ((std::vector<CExtCustomizeCmdTreeNode*>{pA, pA1, pB}), list.m_inserted);
}

} // namespace
