// Keyboard shortcuts of a command set: key combinations in their packed and
// accelerator forms, key sets, the two key maps with their archive forms,
// the command set's key operations and the accelerator table it builds and
// owns.
#include <gtest/gtest.h>

#include "AccelTestSupport.h"
#include "ArchiveTestSupport.h"
#include "ExtCustomize.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using mfctest::ArchiveCause;
using mfctest::Load;
using mfctest::NoSpaces;
using mfctest::Stored;

namespace {

typedef CExtCustomizeSite::CCmdKeyInfo KeyInfo;
typedef CExtCustomizeSite::CCmdKeySet KeySet;
// One command for each key combination: setting a combination that is already present replaces its
// command.
typedef CExtCustomizeSite::CMapKey2Cmd Key2Cmd;
// The same associations seen from the command: each command id has an ordered key set, and a
// command that loses its last key loses its entry.
typedef CExtCustomizeSite::CMapCmd2KeySet Cmd2KeySet;
typedef CExtCustomizeSite::CommandSet_t CommandSet;

using namespace acceltest;
// The arguments are virtual key, Ctrl, Alt, Shift, then the key code, so this packs to 0x00110073.
const KeyInfo kAltF4(true, false, true, false, VK_F4);

// One ACCEL entry as a comparable value.
struct Entry {
    // Compared as a whole byte, so both sides of a comparison must agree on FNOINVERT.
    // TableEntries masks it out for that reason.
    BYTE fVirt;
    WORD key, cmd;
    // Orders by flags, then key, then command. Sorting both lists with it lets a map walked in its
    // own order be compared with a table.
    bool operator<(const Entry& o) const
    {
        return fVirt != o.fVirt ? fVirt < o.fVirt : key != o.key ? key < o.key : cmd < o.cmd;
    }
    bool operator==(const Entry& o) const { return fVirt == o.fVirt && key == o.key && cmd == o.cmd; }
};

// Reads a table back in two calls, the first with no buffer to get the count. A NULL handle counts
// as zero entries, so the result for a set without a table is an empty list.
std::vector<Entry> TableEntries(HACCEL hAccel)
{
    std::vector<Entry> entries;
    const int n = hAccel != NULL ? ::CopyAcceleratorTableW(hAccel, NULL, 0) : 0;
    // Holds at least one element, so the buffer is never empty even when there is nothing to copy.
    std::vector<ACCEL> raw((size_t)std::max(n, 1));
    if (n > 0)
        ::CopyAcceleratorTableW(hAccel, raw.data(), n);
    for (int i = 0; i < n; ++i)
        entries.push_back({BYTE(raw[i].fVirt & ~FNOINVERT), raw[i].key, raw[i].cmd});
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Builds the entries a table made from this map should have, through the same ToAccel conversion
// that AccelFormBothWays checks. Comparing this with TableEntries tests the table against the map.
std::vector<Entry> MapEntries(const Key2Cmd& map)
{
    std::vector<Entry> entries;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        KeyInfo key;
        UINT nCmdID = 0;
        map.GetNextKey(pos, key, nCmdID);
        ACCEL accel = {};
        key.ToAccel(accel);
        // An accelerator holds a 16-bit command, so the id is cut to a WORD here. The ids in these
        // tests all fit.
        entries.push_back({accel.fVirt, accel.key, WORD(nCmdID)});
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Command id to packed keys in order, for comparing maps.
std::map<UINT, std::vector<DWORD>> KeysByCommand(const Cmd2KeySet& map)
{
    // The outer order is by command id, but the keys of a command keep the order of their set, so
    // a comparison also notices keys that changed places.
    std::map<UINT, std::vector<DWORD>> keys;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        UINT nCmdID = 0;
        KeySet keySet;
        map.GetNextAssoc(pos, nCmdID, keySet);
        // A command appears in the result only through its keys: one with an empty key set would
        // leave no trace here. Tests that need to know whether the entry itself is gone ask
        // GetKeySet or IsEmpty.
        for (INT_PTR i = 0; i < keySet.GetSize(); ++i)
            keys[nCmdID].push_back(keySet[i].GetAsDWORD());
    }
    return keys;
}

// Flattens the map into sorted packed key and command pairs, so two maps compare equal whatever
// order they are walked in.
std::map<DWORD, UINT> Assignments(const Key2Cmd& map)
{
    std::map<DWORD, UINT> all;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        DWORD dwPacked = 0;
        UINT nCmdID = 0;
        map.GetNextAssoc(pos, dwPacked, nCmdID);
        all[dwPacked] = nCmdID;
    }
    return all;
}

// ---- Key combinations ----

TEST(KeyInfo, PackedFormTable)
{
    // The low word is the key and the high word holds the ACCEL flag values: virtual 0x01, Shift
    // 0x04, Ctrl 0x08, Alt 0x10. Ctrl+Shift+S is 0x01 + 0x04 + 0x08 = 0x0D over key 0x53, giving
    // 0x000D0053.
    struct Case {
        bool bVirt, bCtrl, bAlt, bShift;
        WORD nKey;
        DWORD dwPacked;
    } cases[] = {
        {true, true, false, true, 0x53, 0x000D0053},  // Ctrl+Shift+S
        {true, false, true, false, 0x73, 0x00110073}, // Alt+F4
        {false, false, false, false, 'a', 0x00000061},
        {true, true, true, true, 0xFFFF, 0x001DFFFF},
        {false, false, true, false, 'x', 0x00100078},
        {false, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const KeyInfo key(c.bVirt, c.bCtrl, c.bAlt, c.bShift, c.nKey);
        EXPECT_EQ(c.dwPacked, key.GetAsDWORD()) << std::hex << c.dwPacked;
        KeyInfo unpacked;
        unpacked.SetFromDWORD(c.dwPacked);
        EXPECT_EQ(c.bVirt, unpacked.IsVirtKey());
        EXPECT_EQ(c.bCtrl, unpacked.IsCtrl());
        EXPECT_EQ(c.bAlt, unpacked.IsAlt());
        EXPECT_EQ(c.bShift, unpacked.IsShift());
        EXPECT_EQ(c.nKey, unpacked.GetKey());
        // The key code decides emptiness; the one case with key 0 is the one expected to be empty.
        EXPECT_EQ(c.nKey == 0, unpacked.IsEmpty());
        EXPECT_TRUE(unpacked == key);
        // Bit 17 is never set.
        EXPECT_EQ(0u, key.GetAsDWORD() & 0x20000);
    }
}

TEST(KeyInfo, AccelFormBothWays)
{
    struct Case {
        KeyInfo key;
        BYTE fVirt;
    } cases[] = {
        {kCtrlShiftS, FVIRTKEY | FCONTROL | FSHIFT},
        {kAltF4, FVIRTKEY | FALT},
        {KeyInfo(false, false, false, false, 'a'), 0},
        {KeyInfo(false, true, true, true, 'q'), FCONTROL | FALT | FSHIFT},
    };
    for (const Case& c : cases) {
        // Starts from junk flags and a known command: ToAccel must overwrite the whole flag byte,
        // not merge into it, and must leave cmd to the caller.
        ACCEL accel = {0xFF, 0, 1234};
        c.key.ToAccel(accel);
        EXPECT_EQ(c.fVirt, accel.fVirt) << std::hex << c.key.GetAsDWORD();
        EXPECT_EQ(c.key.GetKey(), accel.key);
        EXPECT_EQ(1234, accel.cmd);
        KeyInfo back;
        // FNOINVERT means nothing to a combination.
        back.SetFromAccel(BYTE(c.fVirt | FNOINVERT), accel.key);
        EXPECT_TRUE(back == c.key) << std::hex << c.key.GetAsDWORD();
    }
}

TEST(KeyInfo, FlagBitsAboveTheFourAreKeptButNeverCompared)
{
    KeyInfo key = kCtrlN;
    // Sets 0x80 and 0x20 in the flag byte, above the low four bits that carry virtual, Ctrl, Alt
    // and Shift. Equality and the packed form must both ignore them.
    key.SetFlagByte(BYTE(key.GetFlagByte() | 0xA0));
    EXPECT_TRUE(key == kCtrlN);
    EXPECT_FALSE(key != kCtrlN);
    EXPECT_EQ(kCtrlN.GetAsDWORD(), key.GetAsDWORD());
    // Copying, setting and emptying leave them.
    KeyInfo copy = key;
    EXPECT_EQ(0xA0, copy.GetFlagByte() & 0xF0);
    copy.SetFromDWORD(kAltF4.GetAsDWORD());
    // Alt is now set, yet the upper half is still 0xA0 and not 0xB0: the flag byte does not place
    // Alt at 0x10 as the packed form does, so the two must not be interchanged.
    EXPECT_EQ(0xA0, copy.GetFlagByte() & 0xF0);
    EXPECT_TRUE(copy == kAltF4);
    copy.SetFromAccel(FVIRTKEY, VK_F5);
    EXPECT_EQ(0xA0, copy.GetFlagByte() & 0xF0);
    EXPECT_TRUE(copy == kF5);
    copy.Empty();
    // The whole byte is compared here: emptying clears the four meaningful flags and nothing else.
    EXPECT_EQ(0xA0, copy.GetFlagByte());
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(0u, copy.GetAsDWORD());
    // Differences in the meaningful bits count.
    EXPECT_TRUE(kCtrlN != KeyInfo(false, true, false, false, 'N'));
    EXPECT_TRUE(kCtrlN != KeyInfo(true, true, false, true, 'N'));
}

TEST(KeyInfo, ArchiveFormAndItsRefusals)
{
    // The archive form is the packed DWORD with its low byte first, so 0x000D0053 is stored as 53
    // 00 0d 00.
    EXPECT_EQ("53000d00", Stored([](CArchive& ar) { KeyInfo(kCtrlShiftS).Serialize(ar); }));
    KeyInfo loaded;
    Load("73001100", [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded == kAltF4);
    // The bytes read low byte first: 41000200 is 0x00020041, where bit 17 is set, and 00000100 is
    // 0x00010000, a virtual flag with no key. The last case has two of the four bytes.
    struct Case {
        const char* sHex;
        const char* sWhat;
    } refused[] = {
        {"41000200", "bit 17"}, {"41000001", "bit 24"}, {"00000100", "key 0, virtual"},
        {"00000000", "key 0"},  {"4100", "cut short"},
    };
    for (const Case& c : refused) {
        // Starts from a real combination so that a refused load can be seen to leave it as it was.
        // A cause of -1 means that no archive exception came.
        KeyInfo key = kCtrlN;
        EXPECT_NE(-1, ArchiveCause([&] { Load(c.sHex, [&](CArchive& ar) { key.Serialize(ar); }); })) << c.sWhat;
        EXPECT_TRUE(key == kCtrlN) << c.sWhat;
    }
}

// ---- Key sets ----

TEST(KeySetOps, AddFindRemoveWithoutDuplicates)
{
    KeySet keySet;
    EXPECT_TRUE(keySet.IsEmpty());
    // Position -1 and a position past the end both append, and 0 inserts in front. The four
    // additions therefore give F5, Ctrl+N, Alt+F4, Ctrl+Shift+S.
    EXPECT_TRUE(keySet.AddKey(kCtrlN));
    EXPECT_TRUE(keySet.AddKey(kAltF4, -1));
    EXPECT_TRUE(keySet.AddKey(kF5, 0));
    EXPECT_TRUE(keySet.AddKey(kCtrlShiftS, 99));
    // A combination already in the set is refused and not moved, even with a position given:
    // Ctrl+N stays at index 1.
    EXPECT_FALSE(keySet.AddKey(kCtrlN, 0));
    ASSERT_EQ(4, keySet.GetSize());
    EXPECT_EQ(0, keySet.FindKey(kF5));
    EXPECT_EQ(1, keySet.FindKey(kCtrlN));
    EXPECT_EQ(2, keySet.FindKey(kAltF4));
    EXPECT_EQ(3, keySet.FindKey(kCtrlShiftS));
    // The flags are part of the identity: a plain character N is not the virtual key N with Ctrl.
    EXPECT_EQ(-1, keySet.FindKey(KeyInfo(false, false, false, false, 'N')));
    EXPECT_TRUE(keySet.RemoveKey(kCtrlN));
    EXPECT_FALSE(keySet.RemoveKey(kCtrlN));
    // Removing Ctrl+N closes the gap, so Alt+F4 moves from index 2 to 1.
    EXPECT_EQ(1, keySet.FindKey(kAltF4));
    KeySet copy(keySet);
    EXPECT_EQ(3, copy.GetSize());
    copy.RemoveAll();
    EXPECT_TRUE(copy.IsEmpty());
    // The source still has its three keys after the copy was emptied, so copies do not share their
    // contents.
    copy = keySet;
    EXPECT_EQ(2, copy.FindKey(kCtrlShiftS));
}

TEST(KeySetOps, ArchiveFormLoadsStoredDuplicates)
{
    KeySet keySet;
    keySet.AddKey(kCtrlN);
    keySet.AddKey(kAltF4);
    // A DWORD count, then each packed key in set order. Ctrl+N is 0x0009004E: virtual 0x01 plus
    // Ctrl 0x08 over key 0x4E.
    EXPECT_EQ(NoSpaces("02000000 4e000900 73001100"), Stored([&](CArchive& ar) { keySet.Serialize(ar); }));
    // Two equal combinations stored: both load.
    KeySet loaded;
    loaded.AddKey(kF5);
    // Loading replaces the contents, so the F5 added before is gone. AddKey would refuse the
    // second Ctrl+N, but loading keeps it, and so a loaded set may hold duplicates.
    Load("02000000 4e000900 4e000900", [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(2, loaded.GetSize());
    EXPECT_TRUE(loaded[0] == kCtrlN);
    EXPECT_TRUE(loaded[1] == kCtrlN);
    struct Case {
        const char* sHex;
        const char* sWhat;
    } refused[] = {
        {"03000000 4e000900 73001100", "count above the keys left"},
        {"ffffffff 4e000900", "count 0xFFFFFFFF"},
        {"02000000 4e000900 41000200", "bit 17"},
        {"01000000 00000000", "key 0"},
        {"010000", "cut short"},
    };
    for (const Case& c : refused) {
        KeySet keys;
        keys.AddKey(kF5);
        EXPECT_NE(-1, ArchiveCause([&] { Load(c.sHex, [&](CArchive& ar) { keys.Serialize(ar); }); })) << c.sWhat;
        // The third case has a good first key before the bad one. The old contents must survive
        // whole, so keys cannot go into the set before the last one has been read and checked.
        ASSERT_EQ(1, keys.GetSize()) << c.sWhat;
        EXPECT_TRUE(keys[0] == kF5) << c.sWhat;
    }
}

// ---- Key maps ----

TEST(KeyMaps, KeyToCommandAndCommandToKeys)
{
    Key2Cmd map;
    map.SetCommandForKey(kCtrlN, 100);
    map.SetCommandForKey(kAltF4, 200);
    map.SetCommandForKey(kF5, 100);
    EXPECT_EQ(100u, map.GetCommandForKey(kCtrlN));
    // Setting a combination again overwrites its command, here 100 by 300, and adds no second
    // entry.
    map.SetCommandForKey(kCtrlN, 300);
    EXPECT_EQ(300u, map.GetCommandForKey(kCtrlN));
    // Zero is the answer for a combination without a command, which is why 0 cannot serve as a
    // command id.
    EXPECT_EQ(0u, map.GetCommandForKey(kCtrlShiftS));
    EXPECT_TRUE(map.RemoveKey(kCtrlN));
    EXPECT_FALSE(map.RemoveKey(kCtrlN));
    map.SetCommandForKey(kCtrlShiftS, 100);

    Cmd2KeySet byCommand;
    byCommand.AddKey(999, kCtrlN);
    // The map now holds Alt+F4 for 200, and F5 and Ctrl+Shift+S for 100, so two commands result.
    // Filling first empties its target: command 999 does not survive.
    map.FillCmd2KeySet(byCommand);
    EXPECT_EQ(2, byCommand.GetCount());
    KeySet keys;
    EXPECT_FALSE(byCommand.GetKeySet(999, keys));
    ASSERT_TRUE(byCommand.GetKeySet(100, keys));
    EXPECT_EQ(2, keys.GetSize());
    // Only presence is checked, since the order of keys within a command follows the walk over the
    // key map.
    EXPECT_GE(keys.FindKey(kF5), 0);
    EXPECT_GE(keys.FindKey(kCtrlShiftS), 0);
    ASSERT_TRUE(byCommand.GetKeySet(200, keys));
    EXPECT_EQ(1, keys.GetSize());

    Key2Cmd copy;
    copy.SetCommandForKey(kCtrlN, 5);
    // AssignFrom replaces and does not merge: the Ctrl+N set on the copy is absent from the source
    // and must disappear.
    copy.AssignFrom(map);
    EXPECT_EQ(Assignments(map), Assignments(copy));
}

TEST(KeyMaps, CommandToKeySetEntriesComeAndGo)
{
    Cmd2KeySet map;
    map.AddKey(7, kCtrlN);
    map.AddKey(7, kAltF4, 0);
    // The repeated Ctrl+N is ignored and its position 0 has no effect, so Alt+F4 stays in front.
    map.AddKey(7, kCtrlN, 0); // there already
    map.AddKey(8, kF5);
    EXPECT_EQ((std::map<UINT, std::vector<DWORD>>{{7, {kAltF4.GetAsDWORD(), kCtrlN.GetAsDWORD()}},
                                                 {8, {kF5.GetAsDWORD()}}}),
              KeysByCommand(map));
    map.RemoveKey(7, kCtrlShiftS); // not there
    map.RemoveKey(9, kCtrlN);      // no such command
    map.RemoveKey(7, kAltF4);
    EXPECT_EQ(1, KeysByCommand(map)[7].size());
    map.RemoveKey(7, kCtrlN);
    KeySet keys;
    // Removing the last key also removes the command's entry, so GetKeySet answers false and does
    // not hand back an empty set.
    EXPECT_FALSE(map.GetKeySet(7, keys));
    map.RemoveCommand(8);
    EXPECT_TRUE(map.IsEmpty());
}

TEST(KeyMaps, AcceleratorTableHasOneEntryPerAssociation)
{
    Key2Cmd map;
    // No associations means no table: the answer is NULL, which callers must accept as a normal
    // result.
    EXPECT_EQ(NULL, map.CreateAccelTable());
    map.SetCommandForKey(kCtrlShiftS, 0xE103);
    map.SetCommandForKey(kAltF4, 0xE141);
    map.SetCommandForKey(KeyInfo(false, false, false, false, 'a'), 40001);
    HACCEL hAccel = map.CreateAccelTable();
    ASSERT_NE(nullptr, hAccel);
    EXPECT_EQ(MapEntries(map), TableEntries(hAccel));
    // The expected list must be written in Entry order, by flags first: 0, then 0x0D, then 0x11.
    EXPECT_EQ((std::vector<Entry>{{0, 'a', 40001}, {FVIRTKEY | FSHIFT | FCONTROL, 'S', 0xE103},
                                  {FVIRTKEY | FALT, VK_F4, 0xE141}}),
              TableEntries(hAccel));
    ::DestroyAcceleratorTable(hAccel);
}

TEST(KeyMaps, BothMapsArchiveByteForByteAndRoundTrip)
{
    Key2Cmd single;
    single.SetCommandForKey(kCtrlShiftS, 0x1234);
    // A count, then a packed key and a command as DWORDs for each association.
    EXPECT_EQ(NoSpaces("01000000 53000d00 34120000"), Stored([&](CArchive& ar) { single.Serialize(ar); }));
    Cmd2KeySet singleSet;
    singleSet.AddKey(0x1234, kCtrlShiftS);
    singleSet.AddKey(0x1234, kF5);
    // A count of commands, then for each its id, the number of its keys and the keys in set order.
    EXPECT_EQ(NoSpaces("01000000 34120000 02000000 53000d00 74000100"),
              Stored([&](CArchive& ar) { singleSet.Serialize(ar); }));
    EXPECT_EQ("00000000", Stored([](CArchive& ar) { Key2Cmd().Serialize(ar); }));

    Key2Cmd map;
    // The modifiers repeat every 8 steps and the letters every 26, so no combination recurs within
    // 104 steps and all 40 are distinct. For example, i = 26 is A again, but with Alt, where i = 0
    // has no modifier.
    for (WORD i = 0; i < 40; ++i)
        map.SetCommandForKey(KeyInfo(true, (i & 1) != 0, (i & 2) != 0, (i & 4) != 0, WORD('A' + i % 26)),
                             1000 + i);
    Cmd2KeySet byCommand;
    map.FillCmd2KeySet(byCommand);
    const std::string sMap = Stored([&](CArchive& ar) { map.Serialize(ar); });
    const std::string sByCommand = Stored([&](CArchive& ar) { byCommand.Serialize(ar); });

    Key2Cmd mapLoaded;
    // An entry that the archive does not contain, to show that loading replaces the old contents.
    mapLoaded.SetCommandForKey(kF5, 1);
    Load(sMap, [&](CArchive& ar) { mapLoaded.Serialize(ar); });
    EXPECT_EQ(Assignments(map), Assignments(mapLoaded));
    Cmd2KeySet byCommandLoaded;
    byCommandLoaded.AddKey(1, kF5);
    Load(sByCommand, [&](CArchive& ar) { byCommandLoaded.Serialize(ar); });
    EXPECT_EQ(KeysByCommand(byCommand), KeysByCommand(byCommandLoaded));

    HACCEL hAccel = mapLoaded.CreateAccelTable();
    EXPECT_EQ(MapEntries(map), TableEntries(hAccel));
    EXPECT_EQ(size_t(map.GetCount()), TableEntries(hAccel).size());
    ::DestroyAcceleratorTable(hAccel);
}

TEST(KeyMaps, DamagedArchivesChangeNothing)
{
    Key2Cmd valid;
    // Two associations make 4 + 2 * 8 = 20 bytes, or 40 hex digits.
    valid.SetCommandForKey(kCtrlN, 10);
    valid.SetCommandForKey(kAltF4, 20);
    const std::string sValid = Stored([&](CArchive& ar) { valid.Serialize(ar); });
    std::vector<std::pair<std::string, std::string>> key2cmd = {
        {"01000000 4e000900 00000000", "command 0"},
        {"01000000 41000200 0a000000", "bit 17"},
        {"01000000 00000100 0a000000", "key 0"},
        {"02000000 4e000900 0a000000", "count above the entries left"},
        {"ffffffff 4e000900 0a000000", "count 0xFFFFFFFF"},
    };
    // Steps by whole bytes and stops short of the full archive, giving every prefix from 0 to 19
    // bytes. Each must fail, including the empty one and those that end exactly between two
    // associations.
    for (size_t n = 0; n + 2 <= sValid.size(); n += 2)
        key2cmd.push_back({sValid.substr(0, n), "prefix"});
    for (const auto& c : key2cmd) {
        Key2Cmd map;
        // The association that must still be the only one after the failed load.
        map.SetCommandForKey(kF5, 77);
        EXPECT_NE(-1, ArchiveCause([&] { Load(c.first, [&](CArchive& ar) { map.Serialize(ar); }); }))
            << c.second << ": " << c.first;
        EXPECT_EQ((std::map<DWORD, UINT>{{kF5.GetAsDWORD(), 77}}), Assignments(map)) << c.second;
    }
    // Here each command id is followed by its own key count, so a count can be wrong at two
    // levels: commands in the third case, keys in the last two.
    const std::pair<const char*, const char*> cmd2keys[] = {
        {"01000000 00000000 01000000 4e000900", "command 0"},
        {"01000000 0a000000 01000000 41000200", "bit 17"},
        {"02000000 0a000000 01000000 4e000900", "count above the entries left"},
        {"01000000 0a000000 ffffffff 4e000900", "key count 0xFFFFFFFF"},
        {"01000000 0a000000 02000000 4e000900", "second key missing"},
    };
    for (const auto& c : cmd2keys) {
        Cmd2KeySet map;
        map.AddKey(77, kF5);
        EXPECT_NE(-1, ArchiveCause([&] { Load(c.first, [&](CArchive& ar) { map.Serialize(ar); }); })) << c.second;
        EXPECT_EQ((std::map<UINT, std::vector<DWORD>>{{77, {kF5.GetAsDWORD()}}}), KeysByCommand(map)) << c.second;
    }
}

// Random byte changes in stored maps: a load either applies a whole map of
// valid associations or fails and changes nothing.
TEST(KeyMaps, ByteFlipsNeverHalfApply)
{
    // Twelve distinct keys share the five commands 500 to 504, so the derived map has commands
    // with several keys and its archive contains nested key counts.
    Key2Cmd valid;
    Cmd2KeySet validByCommand;
    for (WORD i = 0; i < 12; ++i)
        valid.SetCommandForKey(KeyInfo((i & 1) != 0, (i & 2) != 0, (i & 4) != 0, (i & 8) != 0, WORD('A' + i)),
                               500 + i % 5);
    valid.FillCmd2KeySet(validByCommand);
    const std::vector<BYTE> bytesKey2Cmd =
        mfctest::Bytes(Stored([&](CArchive& ar) { valid.Serialize(ar); }));
    const std::vector<BYTE> bytesByCommand =
        mfctest::Bytes(Stored([&](CArchive& ar) { validByCommand.Serialize(ar); }));
    // A fixed seed gives the same number sequence on each run, so a failure can be repeated. The
    // hex text in the messages shows the bytes that caused it.
    std::mt19937 random(4040);
    int nRefused = 0, nLoaded = 0;
    for (int round = 0; round < 2000; ++round) {
        // Even rounds damage the key map's archive, odd rounds the archive of the command map.
        const bool bByCommand = (round & 1) != 0;
        std::vector<BYTE> bytes = bByCommand ? bytesByCommand : bytesKey2Cmd;
        // One to three single-bit changes. Two may hit the same bit and cancel out, in which case
        // the archive is intact and must load.
        const int nFlips = 1 + int(random() % 3);
        for (int i = 0; i < nFlips; ++i)
            bytes[random() % bytes.size()] ^= BYTE(1u << (random() % 8));
        const std::string sHex = mfctest::Hex(bytes.data(), bytes.size());
        if (!bByCommand) {
            Key2Cmd map;
            map.SetCommandForKey(kF5, 77);
            const int nCause = ArchiveCause([&] { Load(sHex, [&](CArchive& ar) { map.Serialize(ar); }); });
            // Taken whatever the outcome, because a refused load has to be checked for leftovers
            // as well.
            const std::map<DWORD, UINT> loaded = Assignments(map);
            if (nCause != -1) {
                ++nRefused;
                EXPECT_EQ((std::map<DWORD, UINT>{{kF5.GetAsDWORD(), 77}}), loaded) << sHex;
                continue;
            }
            ++nLoaded;
            // A changed bit can turn one valid key or command into another, so the loaded values
            // are not compared with the originals. What must hold is that each key is valid and no
            // command is 0.
            for (const auto& entry : loaded) {
                EXPECT_TRUE(KeyInfo::IsValidPacked(entry.first)) << sHex;
                EXPECT_NE(0u, entry.second) << sHex;
            }
        } else {
            Cmd2KeySet map;
            map.AddKey(77, kF5);
            const int nCause = ArchiveCause([&] { Load(sHex, [&](CArchive& ar) { map.Serialize(ar); }); });
            const std::map<UINT, std::vector<DWORD>> loaded = KeysByCommand(map);
            if (nCause != -1) {
                ++nRefused;
                EXPECT_EQ((std::map<UINT, std::vector<DWORD>>{{77, {kF5.GetAsDWORD()}}}), loaded) << sHex;
                continue;
            }
            ++nLoaded;
            for (const auto& entry : loaded) {
                EXPECT_NE(0u, entry.first) << sHex;
                for (DWORD dwPacked : entry.second)
                    EXPECT_TRUE(KeyInfo::IsValidPacked(dwPacked)) << sHex;
            }
        }
    }
    // Both outcomes occur.
    EXPECT_GT(nRefused, 100);
    // Guards the test itself: if nearly every round ended the same way, the checks for the other
    // outcome would hardly run.
    EXPECT_GT(nLoaded, 100);
}

// ---- A command set's keys ----

TEST(CommandSetKeys, AssignMovesACombinationFromItsCommand)
{
    CommandSet set(NULL, L"Default");
    set.AssignKey(1, kCtrlN);
    set.AssignKey(1, kF5);
    set.AssignKey(3, kCtrlShiftS);
    EXPECT_EQ(1u, set.GetCommandForKey(kCtrlN));
    // Ctrl+N goes to command 2; command 1 keeps only F5.
    set.AssignKey(2, kCtrlN);
    EXPECT_EQ(2u, set.GetCommandForKey(kCtrlN));
    KeySet keys;
    ASSERT_TRUE(set.GetKeysForCommand(1, keys));
    EXPECT_EQ(1, keys.GetSize());
    EXPECT_TRUE(keys[0] == kF5);
    ASSERT_TRUE(set.GetKeysForCommand(2, keys));
    EXPECT_EQ(1, keys.GetSize());
    // Its only key taken, command 3 loses its entry.
    set.AssignKey(2, kCtrlShiftS, 0);
    EXPECT_FALSE(set.GetKeysForCommand(3, keys));
    ASSERT_TRUE(set.GetKeysForCommand(2, keys));
    // Position 0 put Ctrl+Shift+S ahead of the Ctrl+N that command 2 already had.
    EXPECT_TRUE(keys[0] == kCtrlShiftS);
    EXPECT_TRUE(keys[1] == kCtrlN);
    // The derived map always agrees with the active one.
    Cmd2KeySet derived;
    set.GetKey2CmdMap(false).FillCmd2KeySet(derived);
    EXPECT_EQ(KeysByCommand(derived).size(), KeysByCommand(set.GetCmd2KeySetMap()).size());
    // Neither command 0 nor an empty combination is assigned.
    set.AssignKey(0, kAltF4);
    set.AssignKey(4, KeyInfo());
    // The three are F5 for command 1, and Ctrl+N and Ctrl+Shift+S for command 2; the two calls
    // above added nothing.
    EXPECT_EQ(3, set.GetKey2CmdMap(false).GetCount());
}

TEST(CommandSetKeys, AssigningAKeyTheCommandHasKeepsTheTable)
{
    CommandSet set(NULL, L"Default");
    set.AssignKey(1, kCtrlN);
    // With false the set returns its own table, built when needed and kept for later calls. With
    // true it returns a copy that the caller must destroy.
    HACCEL hBuilt = set.GetAccelTable(false);
    ASSERT_NE(nullptr, hBuilt);
    set.AssignKey(1, kCtrlN);
    // Assigning the same pair again is no change, so the handle must stay the same: code that
    // holds it would otherwise be left with a destroyed table.
    EXPECT_EQ(hBuilt, set.GetAccelTable(false));
    EXPECT_TRUE(IsLiveAccelTable(hBuilt));
}

TEST(CommandSetKeys, RemoveKeyAnswersTheCommandThatHadIt)
{
    CommandSet set(NULL, L"Default");
    set.AssignKey(1, kCtrlN);
    set.AssignKey(1, kF5);
    HACCEL hBuilt = set.GetAccelTable(false);
    // Zero says that no command had the combination. Nothing changed, so the built table is kept
    // too.
    EXPECT_EQ(0u, set.RemoveKey(kAltF4));
    EXPECT_EQ(hBuilt, set.GetAccelTable(false));
    EXPECT_EQ(2, set.GetKey2CmdMap(false).GetCount());
    EXPECT_EQ(1u, set.RemoveKey(kCtrlN));
    EXPECT_EQ(0u, set.GetCommandForKey(kCtrlN));
    EXPECT_EQ(1u, set.RemoveKey(kF5));
    KeySet keys;
    EXPECT_FALSE(set.GetKeysForCommand(1, keys));
    // An empty map makes no table.
    EXPECT_EQ(NULL, set.GetAccelTable(false));
    EXPECT_EQ(NULL, set.GetAccelTable(true));
    EXPECT_FALSE(IsLiveAccelTable(hBuilt));
}

TEST(CommandSetKeys, ResetGoesBackToTheInitialMap)
{
    CommandSet set(NULL, L"Default");
    // The map asked for with true is the initial one. It is filled directly here, while AssignKey
    // changes the active map.
    set.GetKey2CmdMap(true).SetCommandForKey(kCtrlN, 1);
    set.GetKey2CmdMap(true).SetCommandForKey(kAltF4, 2);
    set.AssignKey(5, kCtrlShiftS);
    // Ctrl+N now differs between the maps, 6 in the active and 1 in the initial one, so the reset
    // has to restore a changed key as well as drop the added Ctrl+Shift+S.
    set.AssignKey(6, kCtrlN);
    HACCEL hBuilt = set.GetAccelTable(false);
    set.ResetKeys();
    // Checked before a table is asked for again: the reset itself destroys the old one, and the
    // next GetAccelTable builds from the restored map.
    EXPECT_FALSE(IsLiveAccelTable(hBuilt));
    EXPECT_EQ(Assignments(set.GetKey2CmdMap(true)), Assignments(set.GetKey2CmdMap(false)));
    EXPECT_EQ((std::map<UINT, std::vector<DWORD>>{{1, {kCtrlN.GetAsDWORD()}}, {2, {kAltF4.GetAsDWORD()}}}),
              KeysByCommand(set.GetCmd2KeySetMap()));
    EXPECT_EQ(MapEntries(set.GetKey2CmdMap(true)), TableEntries(set.GetAccelTable(false)));
}

TEST(CommandSetKeys, TableAndCopyFollowTheActiveMap)
{
    CommandSet set(NULL, L"Default");
    set.AssignKey(0xE103, kCtrlShiftS);
    set.AssignKey(0xE141, kAltF4);
    HACCEL hTable = set.GetAccelTable(false);
    HACCEL hCopy = set.GetAccelTable(true);
    ASSERT_NE(nullptr, hCopy);
    EXPECT_NE(hTable, hCopy);
    // Making a copy does not rebuild or replace the set's own table.
    EXPECT_EQ(hTable, set.GetAccelTable(false));
    EXPECT_EQ(MapEntries(set.GetKey2CmdMap(false)), TableEntries(hTable));
    EXPECT_EQ(TableEntries(hTable), TableEntries(hCopy));
    ::DestroyAcceleratorTable(hCopy);
}

TEST(CommandSetKeys, KeysArchiveAndLoadIntoAnotherSet)
{
    CommandSet source(NULL, L"Default");
    source.AssignKey(0xE103, kCtrlShiftS);
    source.AssignKey(0xE103, kF5);
    source.AssignKey(0xE141, kAltF4);
    const std::string sHex = Stored([&](CArchive& ar) { source.SerializeKeys(ar); });
    // Only the active key map is stored, in its own archive form. The map by command is not in the
    // archive and has to be derived again on loading.
    EXPECT_EQ(sHex, Stored([&](CArchive& ar) { source.GetKey2CmdMap(false).Serialize(ar); }));

    CommandSet target(NULL, L"Default");
    target.AssignKey(9, kCtrlN);
    HACCEL hOld = target.GetAccelTable(false);
    Load(sHex, [&](CArchive& ar) { target.SerializeKeys(ar); });
    // A successful load destroys the table built from the old keys at once, so a handle obtained
    // earlier must not be used after it.
    EXPECT_FALSE(IsLiveAccelTable(hOld));
    EXPECT_EQ(Assignments(source.GetKey2CmdMap(false)), Assignments(target.GetKey2CmdMap(false)));
    EXPECT_EQ(KeysByCommand(source.GetCmd2KeySetMap()).size(), KeysByCommand(target.GetCmd2KeySetMap()).size());
    EXPECT_EQ(0u, target.GetCommandForKey(kCtrlN));
    EXPECT_EQ(MapEntries(source.GetKey2CmdMap(false)), TableEntries(target.GetAccelTable(false)));

    // A damaged archive leaves keys and table as they were.
    HACCEL hKept = target.GetAccelTable(false);
    // Two hex digits are one byte, so only the last byte of the last command is missing and
    // everything before it reads well.
    const std::string sBad = sHex.substr(0, sHex.size() - 2);
    EXPECT_EQ(CArchiveException::endOfFile,
              ArchiveCause([&] { Load(sBad, [&](CArchive& ar) { target.SerializeKeys(ar); }); }));
    EXPECT_EQ(Assignments(source.GetKey2CmdMap(false)), Assignments(target.GetKey2CmdMap(false)));
    // The same handle, still live: the table may be dropped only after the whole archive has been
    // read.
    EXPECT_EQ(hKept, target.GetAccelTable(false));
    EXPECT_TRUE(IsLiveAccelTable(hKept));
}

TEST(CommandSetKeys, RebuildingDestroysTheOldTableUnlessAFrameTookIt)
{
    // Live tables are compared with this starting count, so those that exist already do not
    // matter.
    const int nBefore = CountLiveAccelTables();
    {
        // The set lives in an inner block so that its destructor has run before the final count.
        CommandSet set(NULL, L"Default");
        for (int i = 0; i < 200; ++i) {
            // The step's parity sets both Shift and, as 26 is even, the letter's parity, so there
            // are 26 combinations in all. They come round again with other commands: Ctrl+A goes
            // to 100 at step 0 and to 105 at step 26.
            const KeyInfo key(true, true, false, (i & 1) != 0, WORD('A' + i % 26));
            set.AssignKey(100 + i % 7, key);
            // A key was assigned just above, so the map cannot be empty and a table must exist.
            ASSERT_NE(nullptr, set.GetAccelTable(false));
            if (i % 3 == 0)
                set.RemoveKey(key);
            set.BuildAccelTable();
        }
        // After 200 rounds of building, at most the set's current table may be left; each replaced
        // one must have been destroyed.
        EXPECT_EQ(nBefore + (set.GetAccelTable(false) != NULL ? 1 : 0), CountLiveAccelTables());

        // A table handed to a frame stays alive through the next rebuild,
        // and the set builds its own again.
        HACCEL hTaken = set.GetAccelTable(false);
        ASSERT_NE(nullptr, hTaken);
        // Detaching returns the current handle and gives up ownership: from here the caller must
        // destroy it, and the set will not.
        EXPECT_EQ(hTaken, set.DetachAccelTable());
        HACCEL hNew = set.GetAccelTable(false);
        ASSERT_NE(nullptr, hNew);
        EXPECT_NE(hTaken, hNew);
        set.AssignKey(7, kAltF4);
        set.BuildAccelTable();
        // The rebuild destroys the set's own second table but not the detached one. The test has
        // to destroy that itself, or the final count would be one too high.
        EXPECT_TRUE(IsLiveAccelTable(hTaken));
        EXPECT_FALSE(IsLiveAccelTable(hNew));
        ::DestroyAcceleratorTable(hTaken);
    }
    // The set's destructor destroys its table.
    EXPECT_EQ(nBefore, CountLiveAccelTables());
}

} // namespace
