// The customize site's state archive: what the user changed (the command
// set's menu tree and keys, the toolbars' buttons, a user toolbar, the menu
// and toolbar options) comes back in a fresh frame through a memory file and
// through the registry; the archive's layout; option words; and stored
// states that were cut, crafted or damaged, which must change nothing.
#include <gtest/gtest.h>

#include "AccelTestSupport.h"
#include "ArchivedBytes.h"
#include "CustomizeSiteTestSupport.h"
#include "ExtRegistry.h"

#include <random>

using namespace customizetest;
using mfctest::Bytes;
using mfctest::Hex;

namespace {

typedef CExtCustomizeSite::CCmdKeyInfo KeyInfo;

// Meets the conditions a load sets for a user toolbar id, as the tampered cases show: not zero,
// within 16 bits, and taken neither by a system command nor by a command or bar of the
// application.
const UINT kUserToolbarId = 0x9001;
using namespace acceltest;

using namespace archivedbytes;

// A node with no tips and texts and the given child count, without icon.
std::string NodeHead(DWORD dwChildren, DWORD dwCmdID = 1)
{
    // All these helpers build text of hex digits, two per byte, which Bytes turns into the
    // archive. The id is written twice, and the child count comes last, so the children's records
    // can follow directly.
    std::string fields = Dword(dwCmdID) + Dword(dwCmdID) + Dword(0);
    for (int i = 0; i < 5; i++)
        fields += Text(L"");
    return fields + Dword(0) + Dword(100) + Dword((DWORD)-2) + Dword(250) + Text(L"") + Dword(dwChildren);
}

// The icon is not part of the head because it comes after the children. With no children it
// follows at once, which makes this the smallest complete tree.
const std::string kLeafTree = NodeHead(0) + kEmptyIcon;

// Nested single children below a root.
std::string NestedTree(int nLevels)
{
    // For two levels this gives the root's head, a class record, a head with one child, the tag
    // 0x8001, a head with no child and then three icons. In an MFC archive 0x8001 refers back to
    // the class stored first, so the class name is written only once.
    std::string bytes = NodeHead(1) + ClassRecord("CExtCustomizeCmdTreeNode");
    for (int i = 1; i < nLevels; i++)
        bytes += NodeHead(1) + Word(0x8001);
    bytes += NodeHead(0);
    // The icons come when the nesting unwinds, one for each node. The root counts too, hence
    // nLevels + 1 of them.
    for (int i = 0; i <= nLevels; i++)
        bytes += kEmptyIcon;
    return bytes;
}

// The fields are in the order in which they are written: id, name, tree.
struct UserEntry {
    DWORD dwID;
    std::wstring name;
    std::string tree;
};

// A state archive written by hand in the site's layout: one command set,
// application toolbar entries, user toolbars and the three option words.
struct HandState {
    // The default values form a state that loads, so a test changes only the part it is about and
    // knows that a refusal comes from that change.
    DWORD dwSetCount = 1;
    std::string setTree = kLeafTree;
    // The key table starts with its count. A table with one key is the count 1 followed by the key
    // and its command id.
    std::string keys = Dword(0);
    std::vector<std::pair<DWORD, std::string>> builtIn;
    std::vector<UserEntry> user;
    std::string options = Dword(0x1F) + Dword(0x1F) + Dword(3);
    // When not empty, this replaces both toolbar counts, so a test can claim more entries than the
    // archive holds.
    std::string countsOverride;

    std::string Hex() const
    {
        std::string bytes;
        // Five reserved words take the first 20 bytes, which puts the set count at byte offset 20.
        for (int i = 0; i < 5; i++)
            bytes += Dword(0);
        bytes += Dword(dwSetCount);
        // The tree and the keys are repeated for each set, so an archive with two sets is well
        // formed apart from its count.
        for (DWORD i = 0; i < dwSetCount; i++)
            bytes += setTree + keys;
        // Both counts stand together before the first list, so a loader knows them before it meets
        // an entry.
        bytes += countsOverride.empty() ? Dword((DWORD)builtIn.size()) + Dword((DWORD)user.size()) : countsOverride;
        for (const auto& entry : builtIn)
            bytes += Dword(entry.first) + entry.second;
        // Only user toolbars carry a name; for the application's own bars the id is enough, since
        // the frame already has them.
        for (const UserEntry& entry : user)
            bytes += Dword(entry.dwID) + Text(entry.name.c_str()) + entry.tree;
        return bytes + options;
    }
};

class StateArchive : public ::testing::Test {
protected:
    SiteHost m_host;
    unsigned m_nSavedOptions = 0;
    int m_nSavedAnimation = 0;

    void SetUp() override
    {
        // Must run before Customize, which overwrites the options that are saved here.
        SaveOptions();
        ASSERT_TRUE(m_host.Create());
        Customize(m_host);
    }
    // Google Test runs TearDown after a failed assertion too, so the program-wide options come
    // back even when a test stops early.
    void TearDown() override { RestoreOptions(); }

    void SaveOptions()
    {
        // Restored at the end: other tests of the program read them.
        const std::string text = OptionsText();
        // Character 8 + i of the text is the switch for bit i. With the value 0x2A5 the ten
        // characters would read 1010010101, lowest bit first.
        for (int i = 0; i < 10; i++)
            m_nSavedOptions |= (text[8 + i] == '1' ? 1u : 0u) << i;
        // The animation kind is a number and not a switch, so it does not fit among the ten bits
        // and is kept apart.
        m_nSavedAnimation = CExtPopupBaseWnd::g_nDefaultAnimation;
    }
    void RestoreOptions() { SetOptions(m_nSavedOptions, m_nSavedAnimation); }

    // What a user might change: the first toolbar loses its second button
    // and gets another command, keys are given, a user toolbar with two
    // buttons is made, and options are switched.
    static void Customize(SiteHost& host)
    {
        CTestSite& site = host.site;
        CExtToolControlBar& barA = host.pFrame->m_wndToolBarA;
        // The active tree is the one to edit, because it is the one the archive stores; the
        // initial tree keeps the toolbar as it was.
        CExtCustomizeCmdTreeNode* pTreeA = site.GetBarTrees(&barA, false);
        ASSERT_NE(nullptr, pTreeA);
        pTreeA->RemoveNodes(1, 1);
        pTreeA->AddNode(&site, site.NewNode(kCmdFirst + 6, CExtCustomizeCmdTreeNode::nodeFlagGroupStart), -1);
        // Rebuilds the bar from the edited tree so that the buttons and the tree agree.
        barA.SetButtonsFromNode(pTreeA);
        CExtCustomizeSite::CommandSet_t* pSet = site.CommandSetAt(0);
        pSet->AssignKey(kCmdFirst, kCtrlN);
        // Keys belong to the command set and not to a toolbar, so a command can have one whether
        // or not a button shows it.
        pSet->AssignKey(kCmdFirst + 1, kCtrlShiftS);
        // The ampersand in the name is there on purpose: a later comparison expects it back
        // unchanged in the command's menu text.
        CExtToolControlBar* pUser = site.CreateUserToolbar(L"My &Tools", kUserToolbarId);
        ASSERT_NE(nullptr, pUser);
        CExtCustomizeCmdTreeNode* pTreeUser = site.GetBarTrees(pUser, false);
        ASSERT_NE(nullptr, pTreeUser);
        pTreeUser->AddNode(&site, site.NewNode(kCmdFirst + 7), -1);
        pTreeUser->AddNode(&site, site.NewNode(kCmdFirst + 8), -1);
        pUser->SetButtonsFromNode(pTreeUser);
        // The low five bits of 0x2A5 are 0x05 and the next five are 0x15, which are the first two
        // option words of the archive; 7 is the third.
        SetOptions(0x2A5, 7);
        PumpPending();
    }
};

TEST_F(StateArchive, RoundTripsIntoAFreshFrameThroughAMemoryFile)
{
    const std::string before = StateText(m_host.site, false);
    // Stored before the options are reset on the next line, since the option words are taken from
    // the program-wide values of this moment.
    const std::vector<BYTE> bytes = StoreState(m_host.site);
    // The options are shared by all frames of the program. Without this reset the fresh frame
    // would already match them, and the load would prove nothing about them.
    SetOptions(0, 1);

    SiteHost fresh;
    ASSERT_TRUE(fresh.Create(CRect(80, 80, 720, 440)));
    // Guards the comparison after the load: the two states must differ first, or equality would
    // mean nothing.
    EXPECT_NE(before, StateText(fresh.site, false));
    ASSERT_TRUE(LoadState(fresh.site, bytes));
    PumpPending();
    EXPECT_EQ(before, StateText(fresh.site, false));
    // The user toolbar is a command of the fresh frame's profile again,
    // named as before, and its bar is docked and shown with its buttons.
    CExtCustomizeSite::BarList_t listUser;
    fresh.site.GetToolbars(NULL, &listUser);
    ASSERT_EQ(1, listUser.GetCount());
    CExtToolControlBar* pUser = static_cast<CExtToolControlBar*>(listUser.GetHead());
    EXPECT_EQ(pUser, fresh.site.GetUserToolbar(kUserToolbarId));
    CExtCmdItem* pCmd = g_CmdManager->GetCommand(fresh.pFrame->m_strProfile, kUserToolbarId);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_STREQ(L"My &Tools", pCmd->m_sMenuText);
    // The content expand button is counted among the buttons when the bar has one, so it is taken
    // off to leave the two commands.
    EXPECT_EQ(2, pUser->GetButtonsCount() - (pUser->GetContentExpandButton() != NULL ? 1 : 0));
    EXPECT_EQ(fresh.pFrame, pUser->m_pDockSite);
    // The first toolbar shows the loaded tree's commands.
    CExtToolControlBar& barA = fresh.pFrame->m_wndToolBarA;
    EXPECT_EQ(kCmdFirst + 6, barA.GetButton(barA.CommandToIndex(kCmdFirst + 6))->GetCmdID(false));
    // A negative index means the command is not on the bar: its button was removed before the
    // state was stored.
    EXPECT_LT(barA.CommandToIndex(kCmdFirst + 1), 0);
}

TEST_F(StateArchive, RoundTripsThroughTheRegistry)
{
    CString strCompany, strProduct = L"CustomizeState";
    // The process id in the key name keeps test programs running at the same time from overwriting
    // each other's state.
    strCompany.Format(L"QlmTestCompany%lu", ::GetCurrentProcessId());
    const std::string before = StateText(m_host.site, false);
    {
        CMemFile file;
        {
            // The inner scope closes the archive, which flushes its buffer into the memory file.
            // Without it SaveToRegistry could read a file that lacks the last bytes.
            CArchive ar(&file, CArchive::store);
            ASSERT_TRUE(m_host.site.ArchiveState(ar, true));
        }
        ASSERT_TRUE(CExtRegistry::SaveToRegistry(file, strCompany, strProduct, L"Main"));
    }
    SetOptions(0, 1);
    SiteHost fresh;
    ASSERT_TRUE(fresh.Create(CRect(80, 80, 720, 440)));
    CMemFile file;
    ASSERT_TRUE(CExtRegistry::LoadFromRegistry(file, strCompany, strProduct, L"Main"));
    {
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(fresh.site.ArchiveState(ar, true));
    }
    EXPECT_EQ(before, StateText(fresh.site, false));

    // A garbled stream under a valid, recomputed integrity text fails and
    // changes nothing.
    std::vector<BYTE> bytes = StoreState(m_host.site);
    // Byte 20 follows the five reserved words and is the low byte of the set count, so the count
    // changes from 1 to 7.
    bytes[20] = 7; // the set count
    {
        CMemFile garbled;
        garbled.Write(bytes.data(), (UINT)bytes.size());
        // Saving anew lets the registry layer accept the bad bytes, so the failure below has to
        // come from ArchiveState and not from LoadFromRegistry.
        ASSERT_TRUE(CExtRegistry::SaveToRegistry(garbled, strCompany, strProduct, L"Main"));
    }
    const std::string freshState = StateText(fresh.site, true);
    CMemFile loaded;
    ASSERT_TRUE(CExtRegistry::LoadFromRegistry(loaded, strCompany, strProduct, L"Main"));
    {
        CArchive ar(&loaded, CArchive::load);
        // With false as the second argument a bad archive is reported by the return value; with
        // true the error would be thrown.
        EXPECT_FALSE(fresh.site.ArchiveState(ar, false));
    }
    EXPECT_EQ(freshState, StateText(fresh.site, true));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\" + strCompany);
}

TEST_F(StateArchive, LayoutIsReservedWordsSetsToolbarsUserToolbarsAndOptions)
{
    const std::vector<BYTE> bytes = StoreState(m_host.site);
    CTestSite& site = m_host.site;
    CExtCustomizeSite::BarList_t listBuiltIn, listUser;
    site.GetToolbars(&listBuiltIn, &listUser);
    // Fatal, because the expected bytes below are written for exactly two application toolbars and
    // one user toolbar.
    ASSERT_EQ(2, listBuiltIn.GetCount());
    ASSERT_EQ(1, listUser.GetCount());
    // The same parts written one by one into one archive.
    const std::string expected = mfctest::Stored([&](CArchive& ar) {
        ar << DWORD(0) << DWORD(0) << DWORD(0) << DWORD(0) << DWORD(0) << DWORD(1);
        site.CommandSetAt(0)->GetCommandTree(false)->Serialize(ar);
        site.CommandSetAt(0)->GetKey2CmdMap(false).Serialize(ar);
        ar << DWORD(2) << DWORD(1);
        for (POSITION pos = listBuiltIn.GetHeadPosition(); pos != NULL;) {
            CControlBar* pBar = listBuiltIn.GetNext(pos);
            // An application toolbar is stored as its control id and its active tree, in the order
            // in which GetToolbars lists the bars.
            ar << DWORD(pBar->GetDlgCtrlID());
            site.GetBarTrees(pBar, false)->Serialize(ar);
        }
        ar << DWORD(kUserToolbarId) << CString(L"My &Tools");
        site.GetBarTrees(listUser.GetHead(), false)->Serialize(ar);
        // 0x2A5: hiding and highlighting rarely used items; large menu
        // icons, menu screen tips and shortcuts in tips; kind 7.
        ar << DWORD(0x05) << DWORD(0x15) << DWORD(7);
    });
    EXPECT_EQ(expected, Hex(bytes.data(), bytes.size()));
}

TEST_F(StateArchive, OptionWordsFollowTheSiteOptions)
{
    // Without bit 0x20 no option word is stored. With it there are three words, 12 bytes; bit 0x40
    // drops the first and leaves 8, bit 0x80 drops the other two and leaves 4, and both together
    // leave none.
    struct Case {
        DWORD dwOptions;
        size_t nOptionBytes;
    } cases[] = {
        {kSiteOptions & ~0x20u, 0},
        {kSiteOptions, 12},
        {kSiteOptions | 0x40, 8}, // without the first word
        {kSiteOptions | 0x80, 4}, // only the first word
        {kSiteOptions | 0xC0, 0},
    };
    // Set by the first case, which has no option words. The other sizes are measured against it,
    // so the order of the table matters.
    size_t nPlain = 0;
    for (const Case& c : cases) {
        SiteHost host;
        // The host is put together by hand so that EnableCustomization can be given the options of
        // this case.
        host.pFrame = new CSiteTestFrame;
        ASSERT_TRUE(host.pFrame->CreateHost(CRect(80, 80, 720, 440)));
        ASSERT_TRUE(host.site.AddCommandSet(host.pFrame, L"Default", true));
        ASSERT_TRUE(host.site.EnableCustomization(host.pFrame, c.dwOptions));
        const size_t nSize = StoreState(host.site).size();
        if (c.nOptionBytes == 0 && nPlain == 0)
            nPlain = nSize;
        EXPECT_EQ(nPlain + c.nOptionBytes, nSize) << c.dwOptions;
        // A load reads exactly the words the options name.
        HandState hand;
        hand.options = c.nOptionBytes == 12  ? Dword(0x1F) + Dword(0x1F) + Dword(2)
                       : c.nOptionBytes == 8 ? Dword(0x1F) + Dword(2)
                       : c.nOptionBytes == 4 ? Dword(0x1F)
                                             : std::string();
        EXPECT_TRUE(LoadState(host.site, Bytes(hand.Hex()))) << c.dwOptions;
        // Two hex digits are one byte. The cut hits the last option word or, where there is none,
        // the toolbar counts, and the load has to fail in both situations.
        EXPECT_FALSE(LoadState(host.site, Bytes(hand.Hex().substr(0, hand.Hex().size() - 2)))) << c.dwOptions;
    }
}

TEST_F(StateArchive, AnimationKindOutsideTheRangeIsIgnoredAndUnknownToolbarsSkipped)
{
    // The kinds 0 to 10 are taken over. For 11 and above, and for values that would be negative as
    // an int, the 5 set before the load stays while the rest of the archive still applies.
    struct Case {
        DWORD dwAnimation;
        int nExpected;
    } cases[] = {{0, 0}, {10, 10}, {11, 5}, {0xFFFFFFFF, 5}, {0x80000000, 5}};
    for (const Case& c : cases) {
        HandState hand;
        // The entry is complete, so its tree can be read past and dropped; the option words after
        // it must still be found in the right place.
        hand.builtIn.push_back({0x7777, NodeHead(0, 0x7777) + kEmptyIcon}); // no toolbar has it
        hand.options = Dword(0x01) + Dword(0x02) + Dword(c.dwAnimation);
        // All switches are off before each load, so the ones found on below were turned on by the
        // archive: bit 0x01 of the first word and bit 0x02 of the second.
        SetOptions(0, 5);
        ASSERT_TRUE(LoadState(m_host.site, Bytes(hand.Hex()))) << c.dwAnimation;
        EXPECT_EQ(c.nExpected, CExtPopupBaseWnd::g_nDefaultAnimation) << c.dwAnimation;
        EXPECT_TRUE(CExtPopupMenuWnd::g_bMenuHideRarelyUsed);
        EXPECT_TRUE(CExtToolControlBar::LargeToolbarIconsOption);
        EXPECT_FALSE(CExtPopupMenuWnd::g_bMenuLargeIcons);
    }
    // The user toolbar went with the load, the application's stayed.
    CExtCustomizeSite::BarList_t listBuiltIn, listUser;
    m_host.site.GetToolbars(&listBuiltIn, &listUser);
    EXPECT_EQ(0, listUser.GetCount());
    EXPECT_EQ(2, listBuiltIn.GetCount());
    // Removing a user toolbar also removes its command from the profile, which leaves the id free
    // for use again.
    EXPECT_EQ(nullptr, g_CmdManager->GetCommand(m_host.pFrame->m_strProfile, kUserToolbarId));
}

struct TamperCase {
    const char* name;
    HandState state;
};

// Starts from the loadable default state and applies one change, so each named case differs from a
// good archive only in what its name says.
HandState With(std::function<void(HandState&)> change)
{
    HandState state;
    change(state);
    return state;
}

TEST_F(StateArchive, TamperedArchivesChangeNothing)
{
    // The class cases name a class that is no tree node. The three key cases use a key whose low
    // part is zero (0x10000), one with bit 17 set (0x2004E), and a good key given to command 0.
    // Where a good entry stands before the bad one, the load must not keep the good one.
    const TamperCase cases[] = {
        {"TwoSets", With([](HandState& s) { s.dwSetCount = 2; })},
        {"NoSet", With([](HandState& s) { s.dwSetCount = 0; })},
        {"ChildOfADialogClass",
         With([](HandState& s) { s.setTree = NodeHead(1) + ClassRecord("CExtResizableDialog") + std::string(256, '0'); })},
        {"ChildOfAPaintManagerClass",
         With([](HandState& s) { s.setTree = NodeHead(1) + ClassRecord("CExtPaintManagerXP") + std::string(256, '0'); })},
        {"ChildCountBeyondTheBytes", With([](HandState& s) { s.setTree = NodeHead(0xFFFFFFFF) + kEmptyIcon; })},
        {"StringLengthBeyondTheBytes",
         With([](HandState& s) { s.setTree = Dword(1) + Dword(1) + Dword(0) + "fffeffffffff" + Dword(0xFFFFFFFF); })},
        {"TenThousandNestedChildren", With([](HandState& s) { s.setTree = NestedTree(10000); })},
        {"UserToolbarOfAnApplicationCommand",
         With([](HandState& s) { s.user.push_back({kCmdFirst + 2, L"Taken", kLeafTree}); })},
        {"UserToolbarTwice", With([](HandState& s) {
             s.user.push_back({0x9100, L"One", kLeafTree});
             s.user.push_back({0x9100, L"Two", kLeafTree});
         })},
        {"UserToolbarAboveSixteenBits", With([](HandState& s) { s.user.push_back({0x19002, L"Big", kLeafTree}); })},
        {"UserToolbarZero", With([](HandState& s) { s.user.push_back({0, L"Zero", kLeafTree}); })},
        {"UserToolbarOfASystemCommand", With([](HandState& s) { s.user.push_back({0xF060, L"Close", kLeafTree}); })},
        {"UserToolbarOfAnApplicationBar",
         With([](HandState& s) { s.user.push_back({kToolBarB, L"Format", kLeafTree}); })},
        {"KeyZero", With([](HandState& s) { s.keys = Dword(1) + Dword(0x10000) + Dword(kCmdFirst); })},
        {"KeyWithBitSeventeen", With([](HandState& s) { s.keys = Dword(1) + Dword(0x2004E) + Dword(kCmdFirst); })},
        {"KeyForCommandZero", With([](HandState& s) { s.keys = Dword(1) + Dword(0x1004E) + Dword(0); })},
        {"ToolbarCountBeyondTheBytes", With([](HandState& s) { s.countsOverride = Dword(0xFFFFFFFF) + Dword(0); })},
        {"UserCountBeyondTheBytes", With([](HandState& s) { s.countsOverride = Dword(0) + Dword(0xFFFFFFFF); })},
        {"UserToolbarAfterAGoodOne", With([](HandState& s) {
             s.user.push_back({0x9200, L"Good", kLeafTree});
             s.user.push_back({kCmdFirst, L"Bad", kLeafTree});
         })},
        {"ToolbarTreeCut", With([](HandState& s) {
             s.builtIn.push_back({kToolBarA, kLeafTree});
             s.builtIn.push_back({kToolBarB, NodeHead(0)});
             // The second tree lacks its icon. Without the option words the archive ends right
             // there, so no later bytes can be taken for the missing icon.
             s.options.clear();
         })},
    };
    const std::string before = StateText(m_host.site, true);
    for (const TamperCase& c : cases) {
        bool bThrew = false;
        // Starts as true so that a load that throws counts as a failure here too, next to bThrew.
        bool bLoaded = true;
        try {
            bLoaded = LoadState(m_host.site, Bytes(c.state.Hex()));
        } catch (...) {
            bThrew = true;
        }
        EXPECT_FALSE(bThrew) << c.name;
        EXPECT_FALSE(bLoaded) << c.name;
        // All cases use the same site and compare with the one state taken before the loop, so a
        // change made by one case would show up in the following ones as well.
        EXPECT_EQ(before, StateText(m_host.site, true)) << c.name;
    }
}

TEST_F(StateArchive, EveryTruncationChangesNothing)
{
    const std::vector<BYTE> bytes = StoreState(m_host.site);
    const std::string before = StateText(m_host.site, true);
    // The cuts run from an empty archive to one that lacks only its last byte.
    for (size_t n = 0; n < bytes.size(); n++) {
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + n);
        // Fatal, since after one wrongly accepted cut the site would no longer hold the state that
        // the remaining rounds compare with.
        ASSERT_FALSE(LoadState(m_host.site, cut)) << n;
        ASSERT_EQ(before, StateText(m_host.site, true)) << n;
    }
    // The whole archive does load, so the refusals above were due to the missing bytes.
    EXPECT_TRUE(LoadState(m_host.site, bytes));
}

TEST_F(StateArchive, RandomByteFlipsApplyWhollyOrChangeNothing)
{
    const std::vector<BYTE> bytes = StoreState(m_host.site);
    // Loading once first means that the reference text describes a state that came out of a load,
    // as the states compared with it in the loop do.
    ASSERT_TRUE(LoadState(m_host.site, bytes));
    const std::string original = StateText(m_host.site, false);
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round
    // number stands for the same flips in each run.
    std::mt19937 random(20261214);
    int nLoaded = 0, nRefused = 0;
    for (int round = 0; round < 2000; round++) {
        std::vector<BYTE> flipped = bytes;
        // One to three bits are flipped. Two flips may hit the same bit and cancel out, which
        // leaves a good archive that has to load.
        const int nFlips = 1 + (int)(random() % 3);
        for (int i = 0; i < nFlips; i++)
            flipped[random() % flipped.size()] ^= (BYTE)(1u << (random() % 8));
        const std::string before = StateText(m_host.site, true);
        if (!LoadState(m_host.site, flipped)) {
            nRefused++;
            ASSERT_EQ(before, StateText(m_host.site, true)) << round;
            continue;
        }
        // An accepted archive may hold changed values, for instance another letter in a name, so
        // its state is not compared with the original; only loading the original over it is
        // checked.
        nLoaded++;
        // Whole: the original state loads back over it exactly.
        ASSERT_TRUE(LoadState(m_host.site, bytes)) << round;
        ASSERT_EQ(original, StateText(m_host.site, false)) << round;
    }
    // Both outcomes must have occurred, or one of the two branches of the loop was never tested.
    EXPECT_GT(nLoaded, 0);
    EXPECT_GT(nRefused, 0);
}

TEST_F(StateArchive, ThrowOnErrorPassesTheArchiveErrorOn)
{
    HandState hand;
    hand.dwSetCount = 3;
    std::vector<BYTE> bytes = Bytes(hand.Hex());
    // This constructor attaches the file to the vector's memory without copying it, so the vector
    // has to outlive the file and the archive.
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    // No archive error has the value -1, so a load that did not throw fails the check at the end.
    int nCause = -1;
    try {
        m_host.site.ArchiveState(ar, true);
    } catch (CArchiveException* pException) {
        // Read before Delete, because MFC throws its exceptions as pointers and Delete frees the
        // object.
        nCause = pException->m_cause;
        pException->Delete();
    }
    EXPECT_EQ(CArchiveException::genericException, nCause);
}

} // namespace
