// The customize site's accelerators: key combinations as shortcut texts
// (Ctrl, Shift, Alt in that order, by the keyboard layout's names), the
// command set's table given to the frame as a copy or taken by it, the
// commands' shortcut texts, the posted form, and no tables left behind.
#include <gtest/gtest.h>

#include "AccelTestSupport.h"
#include "CustomizeSiteTestSupport.h"
#include "ExtEditHotKey.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"

#include <cstdio>

using namespace customizetest;

namespace {

typedef CExtCustomizeSite::CCmdKeyInfo KeyInfo;
typedef CExtCustomizeSite::CCmdKeySet KeySet;
typedef CExtCustomizeSite::CommandSet_t CommandSet;

using namespace acceltest;

// The entries of a table as (flags, key, command) triples, sorted.
std::vector<std::tuple<int, int, int>> Entries(HACCEL hAccel)
{
    std::vector<std::tuple<int, int, int>> entries;
    // Without a buffer the call only returns the number of entries; no table counts as an empty
    // one.
    const int n = hAccel != NULL ? ::CopyAcceleratorTableW(hAccel, NULL, 0) : 0;
    std::vector<ACCEL> raw((size_t)std::max(n, 1));
    if (n > 0)
        ::CopyAcceleratorTableW(hAccel, raw.data(), n);
    for (int i = 0; i < n; i++)
        entries.emplace_back(raw[i].fVirt, raw[i].key, raw[i].cmd);
    // Sorted so that two tables compare equal whatever order their entries were stored in.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The key's name in the calling thread's keyboard layout, so the expected texts follow the
// system's language instead of being fixed in English.
CString Name(WORD nVirtualKey, LPCTSTR lpszSuffix = NULL)
{
    return CExtEditHotKeyBase::GetKeyName(::GetKeyboardLayout(0), nVirtualKey, lpszSuffix);
}

// A frame that counts the tables offered to it and, when told, keeps them.
class CAccelFrame : public CSiteTestFrame {
public:
    bool m_bTakeTable = false;
    int m_nOffered = 0;
    HACCEL m_hOffered = NULL;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The check for 0 keeps WM_NULL from being taken for the offer should the message have no
        // number.
        if (message == CExtCustomizeSite::g_nMsgAssignAccelTable && message != 0) {
            m_nOffered++;
            m_hOffered = (HACCEL)wParam;
            // The answer 0 declines the table: the frame notes the handle only to compare it and
            // must not destroy it.
            if (!m_bTakeTable)
                return 0;
            // A frame that takes the table becomes its owner, so it first destroys the one it
            // held; the answer 1 tells the site that the table is gone from its hands.
            if (m_hAccelTable != NULL)
                ::DestroyAcceleratorTable(m_hAccelTable);
            m_hAccelTable = (HACCEL)wParam;
            return 1;
        }
        return CSiteTestFrame::WindowProc(message, wParam, lParam);
    }
};

TEST(KeyDisplayText, ModifiersInOrderThenTheKey)
{
    CTestSite site;
    // The arguments of KeyInfo are virtual key, Ctrl, Alt, Shift and the key, while the text puts
    // Shift before Alt. With the first one false the key is a character and is shown as it is: 'a'
    // stays "a".
    struct Case {
        KeyInfo key;
        CString expected;
    } cases[] = {
        {KeyInfo(true, true, false, true, VK_F5), Name(VK_CONTROL, L"+") + Name(VK_SHIFT, L"+") + Name(VK_F5)},
        {KeyInfo(true, false, true, false, VK_F4), Name(VK_MENU, L"+") + Name(VK_F4)},
        {KeyInfo(true, true, true, true, VK_DELETE),
         Name(VK_CONTROL, L"+") + Name(VK_SHIFT, L"+") + Name(VK_MENU, L"+") + Name(VK_DELETE)},
        {KeyInfo(true, true, false, false, 'N'), Name(VK_CONTROL, L"+") + Name('N')},
        {KeyInfo(false, false, false, false, 'a'), CString(L"a")},
        {KeyInfo(false, false, true, false, 'x'), Name(VK_MENU, L"+") + L"x"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, site.GetKeyDisplayText(c.key)) << std::hex << c.key.GetAsDWORD();
    // The names have text here, each followed by "+".
    const CString strText = site.GetKeyDisplayText(cases[0].key);
    // Without this the comparisons above could pass with empty names on both sides.
    EXPECT_FALSE(Name(VK_CONTROL).IsEmpty());
    EXPECT_EQ(0, strText.Find(Name(VK_CONTROL) + L"+" + Name(VK_SHIFT) + L"+"));
    // What this system calls the keys (recorded for people to read).
    std::printf("key names: Ctrl '%ls', Shift '%ls', Alt '%ls', F5 '%ls', Delete '%ls', Ctrl+Shift+F5 '%ls'\n",
                (LPCTSTR)Name(VK_CONTROL), (LPCTSTR)Name(VK_SHIFT), (LPCTSTR)Name(VK_MENU), (LPCTSTR)Name(VK_F5),
                (LPCTSTR)Name(VK_DELETE), (LPCTSTR)strText);
}

class SiteAccelerators : public ::testing::Test {
protected:
    SiteHost m_host;
    CAccelFrame* m_pFrame = NULL;
    void SetUp() override
    {
        m_pFrame = new CAccelFrame;
        ASSERT_TRUE(m_host.Create(CRect(60, 60, 700, 420), kSiteOptions, m_pFrame));
        // Enabling posted its own update; let it pass.
        PumpPending();
        // From here on the count holds only the offers a test causes itself.
        m_pFrame->m_nOffered = 0;
    }
    CTestSite& Site() { return m_host.site; }
    CommandSet* Set() { return Site().CommandSetAt(0); }
    // Looks the command up in the manager at each call, so the tests read the text the site has
    // written there.
    CExtCmdItem* Command(UINT nCmdID) { return g_CmdManager->GetCommand(m_pFrame->m_strProfile, nCmdID); }
};

TEST_F(SiteAccelerators, TheFrameGetsACopyAndTheCommandsTheirShortcutTexts)
{
    Set()->AssignKey(kCmdFirst, kCtrlN);
    Set()->AssignKey(kCmdFirst + 1, kF5);
    Set()->AssignKey(kCmdFirst + 1, kCtrlShiftS);
    // This command gets no key, so the update has to clear the old text.
    Command(kCmdFirst + 3)->m_sAccelText = L"stale";
    // A system command with a text of its own and no key in the set: the update must leave its
    // text alone.
    CExtCmdItem sysClose(SC_CLOSE);
    sysClose.m_sAccelText = L"Alt+F4";
    g_CmdManager->SetCommand(m_pFrame->m_strProfile, sysClose);
    // The frame already has a table when the update comes; the site must destroy it when it puts
    // the copy in its place.
    HACCEL hOld = ::CreateAcceleratorTableW(std::vector<ACCEL>{{FVIRTKEY, VK_F9, 1}}.data(), 1);
    m_pFrame->m_hAccelTable = hOld;

    // False updates before the call returns; true posts the update.
    Site().UpdateAccelerators(false);
    EXPECT_FALSE(IsLiveAccelTable(hOld));
    HACCEL hSet = Set()->GetAccelTable(false);
    ASSERT_NE(nullptr, m_pFrame->m_hAccelTable);
    // Two handles with equal entries: the frame can destroy its table while the set's stays valid.
    EXPECT_NE(hSet, m_pFrame->m_hAccelTable);
    EXPECT_EQ(Entries(hSet), Entries(m_pFrame->m_hAccelTable));
    // One key for the first command and two for the second.
    EXPECT_EQ(3u, Entries(m_pFrame->m_hAccelTable).size());
    EXPECT_EQ(1, m_pFrame->m_nOffered);
    // The set keeps its table between calls: the one offered is the one GetAccelTable returned
    // afterwards.
    EXPECT_EQ(hSet, m_pFrame->m_hOffered);
    EXPECT_EQ(hSet, Site().GetCommandSetAccelTable(NULL, false));

    EXPECT_STREQ(Site().GetKeyDisplayText(kCtrlN), Command(kCmdFirst)->m_sAccelText);
    KeySet keys;
    // The set decides the order of a command's keys, so the expected text is taken from its list
    // and not from the order of assignment.
    ASSERT_TRUE(Set()->GetKeysForCommand(kCmdFirst + 1, keys));
    EXPECT_STREQ(Site().GetKeyDisplayText(keys[0]), Command(kCmdFirst + 1)->m_sAccelText);
    EXPECT_STREQ(L"", Command(kCmdFirst + 3)->m_sAccelText);
    EXPECT_STREQ(L"Alt+F4", Command(SC_CLOSE)->m_sAccelText);

    // The site picks another key (every command has two now), or none.
    Set()->AssignKey(kCmdFirst, KeyInfo(true, false, true, false, VK_F7));
    // The index applies to each command that has keys, so the first command needed its second key
    // above before 1 could be valid for both.
    Site().m_nSelectDisplayKey = 1;
    Site().UpdateAccelerators(false);
    EXPECT_STREQ(Site().GetKeyDisplayText(keys[1]), Command(kCmdFirst + 1)->m_sAccelText);
    // With -1 no key is shown, and the texts set by the earlier updates are emptied.
    Site().m_nSelectDisplayKey = -1;
    Site().UpdateAccelerators(false);
    EXPECT_STREQ(L"", Command(kCmdFirst)->m_sAccelText);
    EXPECT_STREQ(L"", Command(kCmdFirst + 1)->m_sAccelText);
    // An index past the command's keys is the site's error.
    Site().m_nSelectDisplayKey = 5;
    bool bThrown = false;
    try {
        Site().UpdateAccelerators(false);
    } catch (CInvalidArgException* pException) {
        bThrown = true;
        // An MFC exception caught by pointer is released with Delete.
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST_F(SiteAccelerators, AFrameThatTakesTheTableOwnsItAndTheSetBuildsAnother)
{
    m_pFrame->m_bTakeTable = true;
    Set()->AssignKey(kCmdFirst, kCtrlN);
    Site().UpdateAccelerators(false);
    HACCEL hTaken = m_pFrame->m_hAccelTable;
    ASSERT_NE(nullptr, hTaken);
    EXPECT_EQ(hTaken, m_pFrame->m_hOffered);
    // The set gave its table away, so it must build a new one; returning the taken handle would
    // leave two owners for one table.
    HACCEL hNext = Set()->GetAccelTable(false);
    EXPECT_NE(hTaken, hNext);
    EXPECT_TRUE(IsLiveAccelTable(hTaken));
    // The next update destroys the frame's table and offers the new one.
    Site().UpdateAccelerators(false);
    EXPECT_FALSE(IsLiveAccelTable(hTaken));
    // The table built by the call above is the one offered now, not a third one.
    EXPECT_EQ(hNext, m_pFrame->m_hAccelTable);
}

TEST_F(SiteAccelerators, PostedUpdateArrivesThroughTheHookAndNothingWithoutTheKeyboardOption)
{
    Set()->AssignKey(kCmdFirst, kCtrlN);
    Site().UpdateAccelerators(true);
    // Nothing is offered until the posted message is pumped.
    EXPECT_EQ(0, m_pFrame->m_nOffered);
    PumpPending();
    EXPECT_EQ(1, m_pFrame->m_nOffered);
    EXPECT_NE(nullptr, m_pFrame->m_hAccelTable);

    SiteHost other;
    CAccelFrame* pOther = new CAccelFrame;
    // Bit 0x08 is the keyboard option; the other options stay as in the fixture.
    ASSERT_TRUE(other.Create(CRect(80, 80, 720, 440), kSiteOptions & ~0x08u, pOther));
    other.site.CommandSetAt(0)->AssignKey(kCmdFirst, kCtrlN);
    // The frame's own table must survive both the direct and the posted update, although the set
    // has a key.
    HACCEL hOwn = ::CreateAcceleratorTableW(std::vector<ACCEL>{{FVIRTKEY, VK_F9, 1}}.data(), 1);
    pOther->m_hAccelTable = hOwn;
    other.site.UpdateAccelerators(false);
    other.site.UpdateAccelerators(true);
    PumpPending();
    EXPECT_EQ(0, pOther->m_nOffered);
    EXPECT_EQ(hOwn, pOther->m_hAccelTable);
    EXPECT_TRUE(IsLiveAccelTable(hOwn));
}

TEST_F(SiteAccelerators, TwoHundredKeyChangesLeaveNoTablesOrHandlesBehind)
{
    // One round assigns a key, updates, removes the key again in every third round and updates
    // once more. As 26 is even, a letter always comes with the same Shift state, which makes 26
    // different keys: round 27 gives Ctrl+Shift+B to command 6 and removes it, round 28 gives
    // Ctrl+C to command 0 and keeps it.
    const auto round = [this](int i) {
        const KeyInfo key(true, true, false, (i & 1) != 0, WORD('A' + i % 26));
        Set()->AssignKey(kCmdFirst + i % 7, key);
        Site().UpdateAccelerators(false);
        if (i % 3 == 0)
            Set()->RemoveKey(key);
        Site().UpdateAccelerators(false);
    };
    // One pass over all 26 keys before counting, so that what is created once on first use does
    // not look like a leak.
    for (int i = 0; i < 26; i++)
        round(i);
    const int nTables = CountLiveAccelTables();
    const qlmtest::UserObjectCounts users = qlmtest::CountUserObjects();
    const int nGdi = qlmtest::CountGdiObjects();
    for (int i = 0; i < 200; i++)
        round(i);
    // The counts must be equal: each update has to destroy as many tables as it creates, or 200
    // rounds would add up.
    EXPECT_EQ(nTables, CountLiveAccelTables());
    EXPECT_EQ(users, qlmtest::CountUserObjects());
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
}

} // namespace
