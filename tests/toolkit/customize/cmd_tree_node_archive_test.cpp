// The command tree node's archive form, byte for byte, its round trips with
// subclasses and tips, and loads of damaged or crafted archives: refused
// with an archive exception, never a crash.
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "ArchivedBytes.h"
#include "ExtCustomize.h"
#include "ExtCustomizeArchiveObjects.h"

#include <memory>
#include <random>
#include <string>

using mfctest::ArchiveCause;
using mfctest::Load;
using mfctest::Stored;

// A node class of a test's own with one value of its own after the node's.
class CTestSubNode : public CExtCustomizeCmdTreeNode {
    // Gives the class a runtime class record, so an archive can store its name in front of the
    // object and create the same class again on load.
    DECLARE_SERIAL(CTestSubNode)
public:
    // Serialization builds the object through this default constructor and then fills it from
    // Serialize.
    CTestSubNode() {}
    void Serialize(CArchive& ar) override
    {
        // The base part comes first in both directions. The extra value sits behind everything the
        // base writes, its children and icon included, so moving this call would make load and
        // store disagree.
        CExtCustomizeCmdTreeNode::Serialize(ar);
        if (ar.IsStoring())
            ar << m_dwExtra;
        else
            ar >> m_dwExtra;
    }
    DWORD m_dwExtra = 0;
};
// With the versionable mark, MFC passes a differing stored schema on to the class instead of
// throwing badSchema.
IMPLEMENT_SERIAL(CTestSubNode, CExtCustomizeCmdTreeNode, VERSIONABLE_SCHEMA | 1)

namespace {

typedef CExtCustomizeCmdTreeNode Node;

using namespace archivedbytes;

// Calls Serialize directly rather than WriteObject, so no class record leads the bytes and the
// archive's class and object numbering starts with the first tip or child inside the node.
std::string StoredNode(Node& node)
{
    return Stored([&](CArchive& ar) { node.Serialize(ar); });
}

template <class T>
std::string StoredData(T& object)
{
    return Stored([&](CArchive& ar) { object.Serialize(ar); });
}

// The fields after the tips of a node made by PlainNode.
std::string PlainFields(DWORD dwChildren = 0)
{
    // The order is the archive's own: five texts, the user value, three sizes, the value string,
    // then the child count. MakePlain never sets 100, -2 and 250, so they also pin the node's
    // defaults.
    return Text(L"tb") + Text(L"mn") + Text(L"th") + Text(L"tp") + Text(L"pp") + Dword(0x55) + Dword(100) +
           Dword((DWORD)-2) + Dword(250) + Text(L"fv") + Dword(dwChildren);
}

void MakePlain(Node& node, DWORD dwFlags)
{
    node.SetCmdID(0x101, false);
    node.SetCmdID(0x102, true);
    // Setting the given bits and clearing their complement leaves exactly dwFlags, whatever the
    // constructor put there.
    node.ModifyFlags(dwFlags, ~dwFlags);
    node.SetToolbarText(L"tb");
    node.SetMenuText(L"mn");
    node.SetThirdText(L"th");
    node.SetTipText(L"tp");
    node.SetPopupText(L"pp");
    node.SetLParam(0x55);
    node.GetValueString() = L"fv";
}

TEST(NodeArchive, WithoutTipsStoresThreeDwordsFiveStringsFourDwordsAStringCountAndIcon)
{
    Node node;
    // 0x20000000 marks a second flags word. This node has no tips to need one, so the stored word
    // is 0x13, and the node's own flags read 0x13 afterwards as well.
    MakePlain(node, 0x20000013);
    EXPECT_EQ(Dword(0x101) + Dword(0x102) + Dword(0x13) + PlainFields() + kEmptyIcon, StoredNode(node));
    EXPECT_EQ(0x13u, node.GetFlags());
}

TEST(NodeArchive, OnlyTheSecondScreenTip)
{
    Node node;
    MakePlain(node, 0x10);
    CExtCustomizeCmdScreenTip tip;
    tip.SetMainCaption(L"Main");
    node.SetScreenTip(&tip, true, false);
    // The tip turns the flags 0x10 into 0x20000010, and the second word follows at once. The 0x10
    // in that second word stands for the second screen tip and is unrelated to the equal bit in
    // the first word.
    EXPECT_EQ(Dword(0x101) + Dword(0x102) + Dword(0x20000010) + Dword(0x10) +
                  ClassRecord("CExtCustomizeCmdScreenTip") + StoredData(tip) + PlainFields() + kEmptyIcon,
              StoredNode(node));
    EXPECT_EQ(0x20000010u, node.GetFlags());
    EXPECT_EQ(0x10u, node.GetFlagsEx());
}

TEST(NodeArchive, AllFourTipsInOrderWithTheRibbonBitKept)
{
    Node node;
    MakePlain(node, 0);
    // Not a tip bit, so it has to survive beside them: the four tips make 0x1B, and with 0x4 the
    // stored second word is 0x1F.
    node.ModifyFlagsEx(0x4);
    CExtCustomizeCmdKeyTip key1, key2;
    key1.SetFromText(L"A");
    key2.SetFromText(L"B");
    CExtCustomizeCmdScreenTip screen1, screen2;
    screen1.SetMainText(L"one");
    screen2.SetMainText(L"two");
    // Key tips are written before screen tips. The archive numbers classes and objects in one
    // sequence: key tip class 1, its two objects 2 and 3, screen tip class 4, hence the tag 0x8004
    // for the last tip.
    node.SetKeyTip(&key1, true, true);
    node.SetKeyTip(&key2, true, false);
    node.SetScreenTip(&screen1, true, true);
    node.SetScreenTip(&screen2, true, false);
    // Each class's record once, then its short tag (class index 1 and 4).
    EXPECT_EQ(Dword(0x101) + Dword(0x102) + Dword(0x20000000) + Dword(0x1F) + ClassRecord("CExtCustomizeCmdKeyTip") +
                  StoredData(key1) + Word(0x8001) + StoredData(key2) + ClassRecord("CExtCustomizeCmdScreenTip") +
                  StoredData(screen1) + Word(0x8004) + StoredData(screen2) + PlainFields() + kEmptyIcon,
              StoredNode(node));
}

TEST(NodeArchive, StaleTipBitsWithoutTipsStoreNoSecondWord)
{
    Node node;
    MakePlain(node, 0x20000000);
    // Claims all four tips although none was set; the bits must follow the tips really present,
    // not the other way round.
    node.ModifyFlagsEx(0x1B);
    EXPECT_EQ(Dword(0x101) + Dword(0x102) + Dword(0) + PlainFields() + kEmptyIcon, StoredNode(node));
    EXPECT_EQ(0u, node.GetFlagsEx());
}

TEST(NodeArchive, TwoChildrenOfOneClassTakeTheShortTagTheSecondTime)
{
    Node node;
    MakePlain(node, 0);
    Node* pFirst = new Node(7, 7);
    Node* pSecond = new Node(8, 8);
    node.InsertNode(NULL, pFirst);
    node.InsertNode(NULL, pSecond);
    // Each child is stored alone in a separate archive. The bytes can be compared with the
    // embedded ones because these children hold no object records, whose index tags would depend
    // on their position.
    const std::string child1 = StoredNode(*pFirst);
    const std::string child2 = StoredNode(*pSecond);
    // MakePlain asked for flags 0, so the 0x4 comes from having children. The children stand
    // between their count and the parent's icon.
    EXPECT_EQ(Dword(0x101) + Dword(0x102) + Dword(0x4) + PlainFields(2) + ClassRecord("CExtCustomizeCmdTreeNode") +
                  child1 + Word(0x8001) + child2 + kEmptyIcon,
              StoredNode(node));
}

TEST(NodeArchive, LoadingWithoutTheMarkerDropsTheTipsAndKeepsTheParent)
{
    Node plain;
    MakePlain(plain, 0);
    const std::string bytes = StoredNode(plain);

    Node parent;
    Node* pNode = new Node(1, 1);
    // The target starts out filled with a tip, a second flags word and a child, so the checks
    // below show that a load replaces old content instead of adding to it. The parent link is not
    // part of the archive and has to stay.
    parent.InsertNode(NULL, pNode);
    CExtCustomizeCmdKeyTip key;
    key.SetFromText(L"K");
    pNode->SetKeyTip(&key, true, true);
    pNode->ModifyFlagsEx(0x1);
    pNode->InsertNode(NULL, new Node(2, 2));
    Load(bytes, [&](CArchive& ar) { pNode->Serialize(ar); });
    EXPECT_EQ(nullptr, pNode->GetKeyTip(true));
    EXPECT_EQ(0u, pNode->GetFlagsEx());
    EXPECT_EQ(0, pNode->GetNodeCount());
    EXPECT_EQ(0x101u, pNode->GetCmdID(false));
    EXPECT_EQ(&parent, pNode->GetParentNode());
}

TEST(NodeArchive, UserValueComesBackAsItsLowThirtyTwoBits)
{
    // Bit 31 of the low half is set on purpose. The archive keeps 0x80000001, and loading must
    // widen it with zeros; sign extension would give a negative value on a 64-bit build.
    Node node(1, 1, NULL, 0, NULL, NULL, NULL, (LPARAM)0x1122334480000001LL);
    const std::string bytes = StoredNode(node);
    Node loaded;
    Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ((LPARAM)0x80000001LL, loaded.GetLParam());
}

// Compares two trees node by node: classes, ids, flags, texts and tips.
void ExpectSameTree(Node* pExpected, Node* pActual)
{
    // A failed ASSERT leaves only this call. Callers up the recursion go on, so one broken branch
    // does not hide differences in its siblings.
    ASSERT_NE(nullptr, pActual);
    EXPECT_STREQ(pExpected->GetRuntimeClass()->m_lpszClassName, pActual->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(pExpected->GetCmdID(false), pActual->GetCmdID(false));
    EXPECT_EQ(pExpected->GetCmdID(true), pActual->GetCmdID(true));
    EXPECT_EQ(pExpected->GetFlags(), pActual->GetFlags());
    EXPECT_EQ(pExpected->GetFlagsEx(), pActual->GetFlagsEx());
    EXPECT_EQ(pExpected->GetMenuText(NULL), pActual->GetMenuText(NULL));
    EXPECT_EQ(pExpected->GetOwnIcon().GetSize(), pActual->GetOwnIcon().GetSize());
    // Round 0 compares the first key tip and screen tip, round 1 the second ones. Presence is
    // asserted before content, because IsEqual needs both objects.
    for (int i = 0; i < 2; i++) {
        CExtCustomizeCmdKeyTip* pKey = pExpected->GetKeyTip(i == 0);
        ASSERT_EQ(pKey == nullptr, pActual->GetKeyTip(i == 0) == nullptr);
        if (pKey != nullptr) {
            EXPECT_TRUE(pKey->IsEqual(*pActual->GetKeyTip(i == 0)));
        }
        CExtCustomizeCmdScreenTip* pScreen = pExpected->GetScreenTip(i == 0);
        ASSERT_EQ(pScreen == nullptr, pActual->GetScreenTip(i == 0) == nullptr);
        if (pScreen != nullptr) {
            EXPECT_TRUE(pScreen->IsEqual(*pActual->GetScreenTip(i == 0)));
        }
    }
    if (CTestSubNode* pSub = DYNAMIC_DOWNCAST(CTestSubNode, pExpected)) {
        EXPECT_EQ(pSub->m_dwExtra, STATIC_DOWNCAST(CTestSubNode, pActual)->m_dwExtra);
    }
    ASSERT_EQ(pExpected->GetNodeCount(), pActual->GetNodeCount());
    for (int i = 0; i < pExpected->GetNodeCount(); i++) {
        // Parent links are not stored, so this checks that the load set them again.
        EXPECT_EQ(pActual, pActual->ElementAt(i)->GetParentNode());
        ExpectSameTree(pExpected->ElementAt(i), pActual->ElementAt(i));
    }
}

// Three levels with subclass nodes, tips and an icon.
std::unique_ptr<Node> SampleTree()
{
    // Ten nodes in all: the root, three subclass nodes, and under each of those a plain leaf and
    // an empty subclass node, so both classes appear on the third level.
    std::unique_ptr<Node> pRoot(new Node(0, 0));
    for (UINT i = 1; i <= 3; i++) {
        CTestSubNode* pSub = new CTestSubNode;
        pSub->SetCmdID(100 + i, false);
        pSub->SetMenuText(L"&Sub");
        pSub->m_dwExtra = 0xABC0 + i;
        pRoot->InsertNode(NULL, pSub);
        Node* pLeaf = new Node(200 + i, 300 + i, NULL, 0x10, L"leaf", L"&Leaf");
        CExtCustomizeCmdKeyTip key;
        key.SetFromText(L"LF");
        // Leaves 1 and 3 get the key tip in the first slot and the screen tip in the second; leaf
        // 2 has them swapped, so each slot is covered for both kinds.
        pLeaf->SetKeyTip(&key, true, i != 2);
        CExtCustomizeCmdScreenTip screen;
        screen.SetMainCaption(L"Leaf tip");
        pLeaf->SetScreenTip(&screen, true, i == 2);
        pLeaf->GetOwnIcon().m_bmpNormal.CreateFilled(RGB(9, 8, 7), CSize(16, 16));
        pSub->InsertNode(NULL, pLeaf);
        pSub->InsertNode(NULL, new CTestSubNode);
    }
    return pRoot;
}

TEST(NodeArchive, ThreeLevelTreeWithSubclassNodesRoundTripsThroughAnObjectRecord)
{
    std::unique_ptr<Node> pRoot = SampleTree();
    // WriteObject puts the root's class record in front, unlike StoredNode, so the root itself
    // takes part in the archive's object numbering.
    const std::string bytes = Stored([&](CArchive& ar) { ar.WriteObject(pRoot.get()); });
    Node* pLoaded = NULL;
    Load(bytes, [&](CArchive& ar) {
        pLoaded = static_cast<Node*>(ExtCustomizeReadOwnedObject(ar, RUNTIME_CLASS(CExtCustomizeCmdTreeNode)));
    });
    // The object read back belongs to the caller; the smart pointer frees it even when the
    // comparison stops early.
    std::unique_ptr<Node> pOwned(pLoaded);
    ExpectSameTree(pRoot.get(), pLoaded);
}

TEST(NodeArchive, CloneObjectKeepsTheClassAndTheSubtree)
{
    std::unique_ptr<Node> pRoot = SampleTree();
    std::unique_ptr<CObject> pClone(ExtCustomizeCloneObject(pRoot->ElementAt(1)));
    ASSERT_NE(nullptr, pClone);
    ExpectSameTree(pRoot->ElementAt(1), STATIC_DOWNCAST(CExtCustomizeCmdTreeNode, pClone.get()));
    // The source node hangs under the root, but its copy must stand alone.
    EXPECT_EQ(nullptr, STATIC_DOWNCAST(CExtCustomizeCmdTreeNode, pClone.get())->GetParentNode());
}

// ---- Damaged and crafted archives ----

// The bytes of a node with no tips and texts, the given flags and child
// count, without the icon.
std::string BareNodeHead(DWORD dwFlags, DWORD dwChildren)
{
    std::string fields = Dword(1) + Dword(1) + Dword(dwFlags);
    for (int i = 0; i < 5; i++)
        fields += Text(L"");
    return fields + Dword(0) + Dword(100) + Dword((DWORD)-2) + Dword(250) + Text(L"") + Dword(dwChildren);
}

// Bytes enough that a child count of 1 or 2 passes the count check.
const std::string kPadding(256, '0');

// The cause a load of the bytes into a fresh node throws (-1 none).
int LoadCause(const std::string& bytes)
{
    // The node lives inside the callback, so a throw in mid-load also runs the destructor of a
    // half-filled tree.
    return ArchiveCause([&] {
        Node node;
        Load(bytes, [&](CArchive& ar) { node.Serialize(ar); });
    });
}

struct CraftedCase {
    const char* name;
    std::string bytes;
    int nCause;
};

// Bytes are hex text, two digits each. Padding follows where the child count alone must not cause
// the refusal, so the load reaches the faulty record. The two length cases announce 0xFFFFFFFF
// items, which has to end as endOfFile rather than as a huge allocation.
const CraftedCase kCraftedCases[] = {
    {"ChildOfAnotherSerializableClass", BareNodeHead(0, 1) + ClassRecord("CExtCustomizeCmdScreenTip") + kPadding,
     CArchiveException::badClass},
    {"ChildOfAnUnknownClass", BareNodeHead(0, 1) + ClassRecord("CNoSuchNodeClass") + kPadding, CArchiveException::badClass},
    {"KeyTipRecordNamingANode",
     Dword(1) + Dword(1) + Dword(0x20000000) + Dword(0x1) + ClassRecord("CExtCustomizeCmdTreeNode"),
     CArchiveException::badClass},
    {"NullChild", BareNodeHead(0, 1) + Word(0) + kPadding, CArchiveException::badClass},
    {"ChildCountBeyondTheBytes", BareNodeHead(0, 0xFFFFFFFF) + kEmptyIcon, CArchiveException::endOfFile},
    {"StringLengthBeyondTheBytes", Dword(1) + Dword(1) + Dword(0) + "fffeffffffff" + Dword(0xFFFFFFFF),
     CArchiveException::endOfFile},
    // The second child names the first child object (index 2) again.
    {"ChildReferencingAnEarlierChild",
     BareNodeHead(0, 2) + ClassRecord("CExtCustomizeCmdTreeNode") + BareNodeHead(0, 0).substr(0) + kEmptyIcon +
         Word(2) + kEmptyIcon + kPadding,
     CArchiveException::badIndex},
    {"TruncatedIcon", BareNodeHead(0, 0) + Dword(0), CArchiveException::endOfFile},
};

class NodeArchiveCrafted : public ::testing::TestWithParam<CraftedCase> {};

TEST_P(NodeArchiveCrafted, IsRefused)
{
    EXPECT_EQ(GetParam().nCause, LoadCause(GetParam().bytes));
}

// The name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, NodeArchiveCrafted, ::testing::ValuesIn(kCraftedCases),
                         [](const ::testing::TestParamInfo<CraftedCase>& info) { return info.param.name; });

TEST(NodeArchive, AChildNamingItsOwnAncestorIsRefused)
{
    // The root is an object record (class 1, object 2); its only child is a
    // reference to object 2.
    const std::string bytes =
        ClassRecord("CExtCustomizeCmdTreeNode") + BareNodeHead(0, 1) + Word(2) + kEmptyIcon + kPadding;
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] {
                  Load(bytes, [&](CArchive& ar) {
                      // Nothing is returned when the load throws; the delete frees the tree should
                      // a load ever succeed.
                      delete ExtCustomizeReadOwnedObject(ar, RUNTIME_CLASS(CExtCustomizeCmdTreeNode));
                  });
              }));
}

// Nested single children: each level's head, then the icons closing them.
std::string Nested(int nLevels)
{
    // Builds nLevels + 1 nodes. Only the first child spells out its class; deeper ones use the tag
    // 0x8001. Nested(2) is two heads with one child each, a childless head, then three icons,
    // innermost first.
    std::string bytes = BareNodeHead(0, 1) + ClassRecord("CExtCustomizeCmdTreeNode");
    for (int i = 1; i < nLevels; i++)
        bytes += BareNodeHead(0, 1) + Word(0x8001);
    bytes += BareNodeHead(0, 0);
    for (int i = 0; i <= nLevels; i++)
        bytes += kEmptyIcon;
    return bytes;
}

TEST(NodeArchive, ChildrenNestAtMostSixtyFourLevels)
{
    // The limit itself still loads and one level more is refused. The 10000 levels show that the
    // refusal comes from the depth count and not from running out of stack.
    EXPECT_EQ(-1, LoadCause(Nested(Node::kMaxLoadDepth)));
    EXPECT_EQ(CArchiveException::badIndex, LoadCause(Nested(Node::kMaxLoadDepth + 1)));
    EXPECT_EQ(CArchiveException::badIndex, LoadCause(Nested(10000)));
}

TEST(NodeArchive, EveryTruncationFailsCleanly)
{
    std::unique_ptr<Node> pRoot = SampleTree();
    const std::string bytes = StoredNode(*pRoot);
    // The uncut bytes must load, otherwise the failures below would prove nothing about
    // truncation.
    ASSERT_EQ(-1, LoadCause(bytes));
    // Steps by two hex digits, one byte, from the empty input up to one byte short of the whole.
    for (size_t length = 0; length + 2 <= bytes.size(); length += 2) {
        const int nCause = LoadCause(bytes.substr(0, length));
        ASSERT_TRUE(nCause == CArchiveException::endOfFile || nCause == CArchiveException::badClass)
            << length / 2 << " bytes: " << nCause;
    }
}

TEST(NodeArchive, RandomByteFlipsLoadOrFailWithAnArchiveError)
{
    std::unique_ptr<Node> pRoot = SampleTree();
    const std::vector<BYTE> good = mfctest::Bytes(StoredNode(*pRoot));
    // The fixed seed repeats the same damage on each run, so a reported round can be replayed.
    std::mt19937 random(4040);
    int nLoaded = 0;
    for (int round = 0; round < 3000; round++) {
        std::vector<BYTE> bytes = good;
        const int nFlips = 1 + (int)(random() % 3);
        // The mask is 1 to 255, never 0, so each flip really changes its byte; only a second hit
        // on the same byte could undo it.
        for (int i = 0; i < nFlips; i++)
            bytes[random() % bytes.size()] ^= (BYTE)(1 + random() % 255);
        const int nCause = LoadCause(mfctest::Hex(bytes.data(), bytes.size()));
        // -2 would be another exception than an archive one (memory, say).
        ASSERT_NE(-2, nCause) << "round " << round;
        if (nCause == -1)
            nLoaded++;
    }
    // Some flips fall on plain values such as texts or sizes and leave the archive loadable. If no
    // round loaded, the test would be exercising refusals only.
    EXPECT_GT(nLoaded, 0);
}

} // namespace
