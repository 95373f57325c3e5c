// Screen tips and key tips: their operations, their archive forms byte for
// byte, copies through an archive, and loads of damaged archives that leave
// a tip as it was.
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "CanvasTestSupport.h"
#include "ExtCustomize.h"
#include "ExtPaintManager.h"

#include <memory>
#include <string>

using mfctest::ArchiveCause;
using mfctest::Load;
using mfctest::Stored;

namespace {

// Returned by value, so a tip under test can take it straight from the call. The tests tell such
// images apart by their size.
CExtBitmap Image(COLORREF color, int cx, int cy)
{
    CExtBitmap image;
    image.CreateFilled(color, CSize(cx, cy));
    return image;
}

// Each flag word, text and image is set away from what a new tip has, so a copy, clone or load
// that drops one can be noticed. ModifyFlags(0x20, 0x1) also takes away the 0x1 a new tip starts
// with, which leaves exactly 0x20. The two images differ in size, so swapping them would show.
CExtCustomizeCmdScreenTip FullScreenTip()
{
    CExtCustomizeCmdScreenTip tip;
    tip.ModifyFlags(0x20, 0x1);
    tip.ModifyFlagsEx(0x80000002);
    tip.SetMainCaption(L"Paste");
    tip.SetMainText(L"Puts the clipboard's content here.");
    tip.SetSecondaryCaption(L"More");
    tip.SetSecondaryText(L"Press F1 for help.");
    tip.SetMainImage(Image(RGB(200, 10, 10), 12, 8));
    tip.SetSecondaryImage(Image(RGB(10, 200, 10), 5, 7));
    return tip;
}

// Takes a non-const reference because Serialize is called on the object for storing as well as
// loading. The result is lower-case hex without spaces, two digits per byte, so sizes and offsets
// in the tests below are twice the byte counts.
template <class T>
std::string StoredObject(T& object)
{
    return Stored([&](CArchive& ar) { object.Serialize(ar); });
}

// ---- Key tips ----

TEST(KeyTip, NewTipIsEmptyWithZeroFlags)
{
    CExtCustomizeCmdKeyTip tip;
    EXPECT_TRUE(tip.IsEmpty());
    EXPECT_EQ(0, tip.GetKeyCount());
    EXPECT_EQ(0u, tip.GetFlags());
    EXPECT_EQ(0u, tip.GetFlagsEx());
    EXPECT_EQ(CString(), tip.GetText());
}

TEST(KeyTip, TextAndKeyAccess)
{
    CExtCustomizeCmdKeyTip tip(L"FE");
    ASSERT_EQ(2, tip.GetKeyCount());
    EXPECT_EQ(DWORD('F'), tip.GetKeyAt(0));
    EXPECT_EQ(DWORD('E'), tip.GetKeyAt(1));
    EXPECT_EQ(CString(L"FE"), tip.GetText(0));
    // The argument is the first key to show: from 1 on, "FE" gives "E". A start at the count (2)
    // or past it (7) gives an empty text.
    EXPECT_EQ(CString(L"E"), tip.GetText(1));
    EXPECT_EQ(CString(), tip.GetText(2));
    EXPECT_EQ(CString(), tip.GetText(7));
    // Keys past the end read 0 and cannot be set.
    EXPECT_EQ(0u, tip.GetKeyAt(5));
    EXPECT_EQ(0u, tip.GetKeyAt(-1));
    // A set outside 0 to count - 1 is ignored. It neither grows the sequence nor changes a key, so
    // the text is still "FE" afterwards.
    tip.SetKeyAt(5, 'Q');
    tip.SetKeyAt(-1, 'Q');
    EXPECT_EQ(CString(L"FE"), tip.GetText());
    tip.SetKeyAt(1, 'X');
    EXPECT_EQ(CString(L"FX"), tip.GetText());
    // A key shows as its low 16 bits.
    tip.SetKeyAt(0, 0x12340041);
    // 0x12340041 has 0x0041 in its low half, which is 'A'. The upper half stays in the key but
    // does not reach the text.
    EXPECT_EQ(CString(L"AX"), tip.GetText());
    // Setting from a text replaces the keys; NULL empties.
    tip = L"KEY";
    EXPECT_EQ(CString(L"KEY"), tip.GetText());
    tip.SetFromText(NULL);
    EXPECT_TRUE(tip.IsEmpty());
}

// An index from 0 to the key count inserts before that position. A negative index or one past the
// count appends instead of failing: 3 on "FE" gives "FEA", and -5 on an empty tip gives "A".
TEST(KeyTip, InsertAndRemoveKeys)
{
    struct Case {
        const wchar_t* sStart;
        int nIndex;
        const wchar_t* sAfter;
    } inserts[] = {
        {L"FE", -1, L"FEA"}, {L"FE", 0, L"AFE"}, {L"FE", 1, L"FAE"},
        {L"FE", 2, L"FEA"},  {L"FE", 3, L"FEA"}, {L"", -5, L"A"},
    };
    for (const Case& c : inserts) {
        CExtCustomizeCmdKeyTip tip(c.sStart);
        tip.InsertKeyAt(c.nIndex, 'A');
        EXPECT_EQ(CString(c.sAfter), tip.GetText()) << c.sStart << " at " << c.nIndex;
    }
    CExtCustomizeCmdKeyTip appended;
    appended.AppendKeyChar('O');
    appended.AppendKeyChar('K');
    EXPECT_EQ(CString(L"OK"), appended.GetText());

    // The count is cut to the keys that are left: 10 keys from index 3 of "ABCDE" removes 2. An
    // index outside the keys, or a count of zero or less, removes nothing and returns 0.
    struct Removal {
        int nIndex, nCount, nRemoved;
        const wchar_t* sAfter;
    } removals[] = {
        {0, 1, 1, L"BCDE"}, {1, 2, 2, L"ADE"}, {3, 10, 2, L"ABC"}, {5, 1, 0, L"ABCDE"},
        {-1, 1, 0, L"ABCDE"}, {0, 0, 0, L"ABCDE"}, {2, -3, 0, L"ABCDE"}, {0, 5, 5, L""},
    };
    for (const Removal& r : removals) {
        CExtCustomizeCmdKeyTip tip(L"ABCDE");
        EXPECT_EQ(r.nRemoved, tip.RemoveKeys(r.nIndex, r.nCount)) << r.nIndex << "," << r.nCount;
        EXPECT_EQ(CString(r.sAfter), tip.GetText()) << r.nIndex << "," << r.nCount;
    }
    CExtCustomizeCmdKeyTip tip(L"ABC");
    tip.ModifyFlags(0x3);
    // The return value is the number of keys taken out, so the second call, on a tip with no keys
    // left, gives 0.
    EXPECT_EQ(3, tip.RemoveAllKeys());
    EXPECT_EQ(0, tip.RemoveAllKeys());
    // Emptying keeps the flag words.
    tip = L"AB";
    // The 0x3 set before RemoveAllKeys has by now also come through that call and the assignment
    // from a text, so none of the three ways to replace or drop keys touches the flags.
    tip.Empty();
    EXPECT_TRUE(tip.IsEmpty());
    EXPECT_EQ(0x3u, tip.GetFlags());
}

// The first n keys of the other tip must stand at the start of this one, and -1 takes the other
// tip's whole length. "FE" matches "FX" for n = 1, since just the F is compared. An n greater than
// either tip's key count fails, even where the shared keys agree, and n = 0 matches whatever the
// other tip holds.
TEST(KeyTip, MatchPrefix)
{
    struct Case {
        const wchar_t* sTip;
        const wchar_t* sOther;
        int n;
        bool bMatch;
    } cases[] = {
        {L"FE", L"F", -1, true},   {L"FE", L"FX", -1, false}, {L"FE", L"F", 2, false},
        {L"FE", L"FE", -1, true},  {L"FE", L"FEA", -1, false}, {L"FE", L"FX", 1, true},
        {L"FE", L"", -1, true},    {L"FE", L"X", 0, true},     {L"F", L"FE", 2, false},
        {L"", L"", -1, true},      {L"FE", L"E", -1, false},
    };
    for (const Case& c : cases) {
        CExtCustomizeCmdKeyTip tip(c.sTip), other(c.sOther);
        EXPECT_EQ(c.bMatch, tip.MatchPrefix(other, c.n)) << c.sTip << " / " << c.sOther << " / " << c.n;
    }
}

// The first argument is added, then the second is removed, and the call returns the word as it was
// before. From 0x7, adding 0x8 gives 0xF and removing 0x3 leaves 0xC.
TEST(KeyTip, FlagWordsFollowTheRemoveWinsRule)
{
    CExtCustomizeCmdKeyTip tip;
    EXPECT_EQ(0u, tip.ModifyFlags(0x7));
    EXPECT_EQ(0x7u, tip.ModifyFlags(0x8, 0x3));
    EXPECT_EQ(0xCu, tip.GetFlags());
    // Bit 0x1 is clear in 0xC and is named in both arguments. If adding came last, the word would
    // end as 0xD.
    EXPECT_EQ(0xCu, tip.ModifyFlags(0x1, 0x1));
    EXPECT_EQ(0xCu, tip.GetFlags());
    EXPECT_EQ(0u, tip.ModifyFlagsEx(0x10));
    EXPECT_EQ(0x10u, tip.ModifyFlagsEx(0, 0x10));
    EXPECT_EQ(0u, tip.GetFlagsEx());
}

TEST(KeyTip, AssignCopiesFlagsAndKeysWhileEqualityLooksAtKeysOnly)
{
    CExtCustomizeCmdKeyTip source(L"QA");
    source.ModifyFlags(0x5);
    source.ModifyFlagsEx(0x9);
    // Starts with more keys than the source, so a key left over from the old sequence would show
    // in the text.
    CExtCustomizeCmdKeyTip copy(L"ZZZ");
    copy.Assign(source);
    EXPECT_EQ(CString(L"QA"), copy.GetText());
    EXPECT_EQ(0x5u, copy.GetFlags());
    EXPECT_EQ(0x9u, copy.GetFlagsEx());
    EXPECT_TRUE(copy.IsEqual(source));
    copy.ModifyFlags(0, 0xFF);
    EXPECT_TRUE(copy.IsEqual(source));
    copy.SetKeyAt(1, 'B');
    EXPECT_FALSE(copy.IsEqual(source));
    // The key counts must agree too: "QA" is a prefix of "QAB" but not equal to it.
    EXPECT_FALSE(CExtCustomizeCmdKeyTip(L"QA").IsEqual(CExtCustomizeCmdKeyTip(L"QAB")));
}

// The form is two flag DWORDs, a count, then one DWORD per key, with the low byte first. So
// 0x80000001 is stored as 01000080 and 'F' (0x46) as 46000000.
TEST(KeyTip, ArchiveFormByteForByte)
{
    struct Case {
        const wchar_t* sKeys;
        DWORD dwFlags, dwFlagsEx;
        const char* sHex;
    } cases[] = {
        // No keys: eight bytes of flags and a 16-bit count of 0.
        {L"", 0, 0, "00000000 00000000 0000"},
        {L"FE", 0x5, 0x80000001, "05000000 01000080 0200 46000000 45000000"},
    };
    for (const Case& c : cases) {
        CExtCustomizeCmdKeyTip tip(c.sKeys);
        tip.ModifyFlags(c.dwFlags);
        tip.ModifyFlagsEx(c.dwFlagsEx);
        EXPECT_EQ(mfctest::NoSpaces(c.sHex), StoredObject(tip)) << c.sHex;
        // Holds keys before the load, so a load that added to them instead of replacing them would
        // fail, also in the row with no keys.
        CExtCustomizeCmdKeyTip loaded(L"OLD");
        Load(c.sHex, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(CString(c.sKeys), loaded.GetText());
        EXPECT_EQ(c.dwFlags, loaded.GetFlags());
        EXPECT_EQ(c.dwFlagsEx, loaded.GetFlagsEx());
    }
    // A key as wide as a DWORD goes whole into the archive and comes back.
    CExtCustomizeCmdKeyTip wide;
    // The text form would cut this key to 0x1234, so the check goes by the stored bytes, where
    // 0xABCD1234 appears as 3412cdab.
    wide.AppendKeyChar(0xABCD1234);
    EXPECT_EQ("00000000000000000100" "3412cdab", StoredObject(wide));
}

// 0xFFFF is the smallest count that cannot be stored in 16 bits, because that value marks the wide
// form: the marker ffff is followed by the count as a DWORD. One key fewer would still use the
// short form.
TEST(KeyTip, LongSequenceUsesTheWideCountForm)
{
    CExtCustomizeCmdKeyTip tip;
    for (int i = 0; i < 0xFFFF; ++i)
        tip.AppendKeyChar('a' + i % 26);
    const std::string sHex = StoredObject(tip);
    // 36 digits are 18 bytes: 8 of flags, 2 of marker, 4 of count and the first key, 'a' (0x61).
    EXPECT_EQ("0000000000000000" "ffff" "ffff0000" "61000000", sHex.substr(0, 36));
    // 8 bytes of flags, 6 of marker and count, and 4 * 65535 of keys make 262154 bytes, or 524308
    // digits.
    EXPECT_EQ(size_t(2 * (8 + 6 + 4 * 0xFFFF)), sHex.size());
    CExtCustomizeCmdKeyTip loaded;
    Load(sHex, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsEqual(tip));
}

TEST(KeyTip, DamagedArchiveFailsAndLeavesTheTipAsItWas)
{
    CExtCustomizeCmdKeyTip source(L"ABC");
    source.ModifyFlags(0x1);
    // 22 bytes: 8 of flags, 2 of count and 12 of keys. The cuts made from it below run from 0 to
    // 21 bytes in whole bytes, so the complete archive is not among the damaged ones.
    const std::string sValid = StoredObject(source);
    struct Case {
        std::string sHex;
        const char* sWhat;
    } cases[] = {
        // More keys announced than bytes are left, in both count forms.
        {"00000000 00000000 0400 41000000 42000000 43000000", "count 4, three keys"},
        {"00000000 00000000 ffff ffffffff 41000000 42000000", "count 0xFFFFFFFF"},
        {"00000000 00000000 ffff 00000100 41000000", "count 0x10000"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Every cut of a valid archive.
    for (size_t n = 0; n + 2 <= sValid.size(); n += 2)
        all.push_back({sValid.substr(0, n), "prefix"});
    for (const Case& c : all) {
        CExtCustomizeCmdKeyTip tip(L"KEEP");
        tip.ModifyFlagsEx(0x42);
        const int nCause = ArchiveCause([&] { Load(c.sHex, [&](CArchive& ar) { tip.Serialize(ar); }); });
        EXPECT_EQ(CArchiveException::endOfFile, nCause) << c.sWhat << ": " << c.sHex;
        EXPECT_EQ(CString(L"KEEP"), tip.GetText()) << c.sWhat << ": " << c.sHex;
        // Many of the cuts hold the source's 0x1 in full, and the rows written by hand hold a zero
        // second word. Finding 0 and 0x42 here means that neither word is taken over before the
        // keys have been read, so Serialize must not write to the tip until the whole load has
        // succeeded.
        EXPECT_EQ(0u, tip.GetFlags());
        EXPECT_EQ(0x42u, tip.GetFlagsEx());
    }
}

TEST(KeyTip, CloneObjectCopiesClassFlagsAndKeys)
{
    CExtCustomizeCmdKeyTip tip(L"XY");
    tip.ModifyFlags(0x11);
    tip.ModifyFlagsEx(0x22);
    // The caller owns the clone and has to delete it.
    std::unique_ptr<CExtCustomizeCmdKeyTip> pClone(tip.CloneObject());
    ASSERT_NE(nullptr, pClone);
    EXPECT_EQ(RUNTIME_CLASS(CExtCustomizeCmdKeyTip), pClone->GetRuntimeClass());
    EXPECT_EQ(CString(L"XY"), pClone->GetText());
    EXPECT_EQ(0x11u, pClone->GetFlags());
    EXPECT_EQ(0x22u, pClone->GetFlagsEx());
    // Empty tips copy too.
    std::unique_ptr<CExtCustomizeCmdKeyTip> pEmpty(CExtCustomizeCmdKeyTip().CloneObject());
    ASSERT_NE(nullptr, pEmpty);
    EXPECT_TRUE(pEmpty->IsEmpty());
}

// MFC writes the class name and schema into an archive when an object is stored through its class,
// so changing either affects archives that already exist. VERSIONABLE_SCHEMA lets a load with a
// different schema number reach Serialize instead of being rejected.
TEST(KeyTip, RegisteredAsSerializableSchemaOne)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(CExtCustomizeCmdKeyTip);
    EXPECT_STREQ("CExtCustomizeCmdKeyTip", pClass->m_lpszClassName);
    EXPECT_EQ(UINT(VERSIONABLE_SCHEMA | 1), pClass->m_wSchema);
    std::unique_ptr<CObject> pMade(pClass->CreateObject());
    EXPECT_TRUE(pMade != nullptr && pMade->IsKindOf(pClass));
}

// ---- Screen tips ----

TEST(ScreenTipValue, NewTipIsEmptyAndEmptyPutsTheFlagsBack)
{
    CExtCustomizeCmdScreenTip tip;
    EXPECT_TRUE(tip.IsEmpty());
    // Unlike a key tip, a new screen tip has flag 0x1 set.
    EXPECT_EQ(1u, tip.GetFlags());
    EXPECT_EQ(0u, tip.GetFlagsEx());
    tip = FullScreenTip();
    EXPECT_FALSE(tip.IsEmpty());
    EXPECT_EQ(0x20u, tip.GetFlags());
    // Empty resets both flag words to those of a new tip, 1 and 0, whereas a key tip's Empty keeps
    // its flags.
    tip.Empty();
    EXPECT_TRUE(tip.IsEmpty());
    EXPECT_EQ(1u, tip.GetFlags());
    EXPECT_EQ(0u, tip.GetFlagsEx());
    EXPECT_STREQ(L"", tip.GetMainText());
    EXPECT_TRUE(tip.GetMainImage().IsEmpty());
}

TEST(ScreenTipValue, EqualityComparesFlagsAndTextsButNotImages)
{
    const CExtCustomizeCmdScreenTip full = FullScreenTip();
    CExtCustomizeCmdScreenTip other = full;
    EXPECT_TRUE(other.IsEqual(full));
    EXPECT_EQ(CSize(12, 8), other.GetMainImage().GetSize());
    // Both images now differ from the original's, one in color and size and the other by being
    // empty, and the tips must still compare equal.
    other.SetMainImage(Image(RGB(0, 0, 255), 3, 3));
    other.SetSecondaryImage(CExtBitmap());
    EXPECT_TRUE(other.IsEqual(full));
    // Each row changes one field on a fresh copy of the full tip, so a field that IsEqual passes
    // over is named in the failure. The "paste" row shows that texts are compared with case.
    struct Change {
        const char* sWhat;
        void (*change)(CExtCustomizeCmdScreenTip&);
    } changes[] = {
        {"flags", [](CExtCustomizeCmdScreenTip& t) { t.ModifyFlags(0x1); }},
        {"second flags", [](CExtCustomizeCmdScreenTip& t) { t.ModifyFlagsEx(0, 0x2); }},
        {"main caption case", [](CExtCustomizeCmdScreenTip& t) { t.SetMainCaption(L"paste"); }},
        {"main text", [](CExtCustomizeCmdScreenTip& t) { t.SetMainText(NULL); }},
        {"secondary caption", [](CExtCustomizeCmdScreenTip& t) { t.SetSecondaryCaption(L"Less"); }},
        {"secondary text", [](CExtCustomizeCmdScreenTip& t) { t.SetSecondaryText(L"x"); }},
    };
    for (const Change& c : changes) {
        CExtCustomizeCmdScreenTip changed = full;
        c.change(changed);
        EXPECT_FALSE(changed.IsEqual(full)) << c.sWhat;
    }
}

TEST(ScreenTipValue, ArchiveFormByteForByte)
{
    // Flags, second flags, four strings, two empty images (a DWORD 1 each).
    CExtCustomizeCmdScreenTip tip;
    // An empty string takes four bytes: the marker fffeff, which announces UTF-16 text, and a
    // length of 00.
    EXPECT_EQ(mfctest::NoSpaces("01000000 00000000 fffeff00 fffeff00 fffeff00 fffeff00 01000000 01000000"),
              StoredObject(tip));
    tip.ModifyFlags(0x10, 0x1);
    tip.ModifyFlagsEx(0x3);
    tip.SetMainCaption(L"Ab");
    tip.SetSecondaryText(L"z");
    const std::string sHex = StoredObject(tip);
    // The length counts characters, not bytes: "Ab" has length 02 and then four bytes, 41006200.
    // The main caption is the first of the four strings and the secondary text the last.
    EXPECT_EQ(mfctest::NoSpaces("10000000 03000000 fffeff02 41006200 fffeff00 fffeff00 fffeff01 7a00 "
                                "01000000 01000000"),
              sHex);
    // Starts with texts and images, so the load also has to clear what the archive holds as empty.
    CExtCustomizeCmdScreenTip loaded = FullScreenTip();
    Load(sHex, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsEqual(tip));
    EXPECT_TRUE(loaded.GetMainImage().IsEmpty());
    EXPECT_TRUE(loaded.GetSecondaryImage().IsEmpty());
}

TEST(ScreenTipValue, ImagesFollowTheTextsInTheirStreamForm)
{
    CExtCustomizeCmdScreenTip tip;
    tip.SetSecondaryImage(Image(RGB(1, 2, 3), 2, 2));
    const std::string sHex = StoredObject(tip);
    const std::string sHead = mfctest::NoSpaces("01000000 00000000 fffeff00 fffeff00 fffeff00 fffeff00 01000000");
    // An empty second image would add exactly 8 digits, its DWORD 1. More than that means a real
    // image was stored.
    ASSERT_GT(sHex.size(), sHead.size() + 8);
    EXPECT_EQ(sHead, sHex.substr(0, sHead.size()));
    // The same image stored alone must give the same bytes, so the tip puts nothing of its own
    // before or after it.
    const std::string sImage = Stored([](CArchive& ar) { Image(RGB(1, 2, 3), 2, 2).Serialize(ar); });
    EXPECT_EQ(sImage, sHex.substr(sHead.size()));
}

TEST(ScreenTipValue, DamagedArchiveFailsAndLeavesTheTipAsItWas)
{
    CExtCustomizeCmdScreenTip source;
    source.SetMainCaption(L"Cut");
    // With an image in the archive, some of the cuts fall after the texts, where flags and
    // captions have already been read in full.
    source.SetMainImage(Image(RGB(9, 9, 9), 2, 1));
    const std::string sValid = StoredObject(source);
    const CExtCustomizeCmdScreenTip before = FullScreenTip();
    std::vector<std::string> damaged;
    for (size_t n = 0; n + 2 <= sValid.size(); n += 2)
        damaged.push_back(sValid.substr(0, n));
    // A caption length far beyond the bytes that are left.
    damaged.push_back("01000000 00000000 fffeffffffffff ffffff7f 4100");
    for (const std::string& sHex : damaged) {
        CExtCustomizeCmdScreenTip tip = before;
        const int nCause = ArchiveCause([&] { Load(sHex, [&](CArchive& ar) { tip.Serialize(ar); }); });
        // Any cause but -1 will do here, while the key tip test asks for endOfFile.
        EXPECT_NE(-1, nCause) << sHex.size() / 2 << " bytes";
        EXPECT_TRUE(tip.IsEqual(before)) << sHex.size() / 2 << " bytes";
        // IsEqual does not look at images, so the main image needs its own check.
        EXPECT_EQ(CSize(12, 8), tip.GetMainImage().GetSize());
    }
}

TEST(ScreenTipValue, CloneObjectCopiesEverythingWithTheImages)
{
    const CExtCustomizeCmdScreenTip full = FullScreenTip();
    std::unique_ptr<CExtCustomizeCmdScreenTip> pClone(full.CloneObject());
    ASSERT_NE(nullptr, pClone);
    EXPECT_EQ(RUNTIME_CLASS(CExtCustomizeCmdScreenTip), pClone->GetRuntimeClass());
    EXPECT_TRUE(pClone->IsEqual(full));
    EXPECT_EQ(CSize(12, 8), pClone->GetMainImage().GetSize());
    EXPECT_EQ(CSize(5, 7), pClone->GetSecondaryImage().GetSize());
    // Comparing the stored bytes covers the image contents, which IsEqual leaves out and the sizes
    // alone do not prove. The cast is needed because StoredObject takes a non-const reference.
    EXPECT_EQ(StoredObject(const_cast<CExtCustomizeCmdScreenTip&>(full)), StoredObject(*pClone));
}

TEST(ScreenTipValue, MeasureAndPaintGoThroughThePaintManager)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(nullptr, pPM);
    CExtCustomizeCmdScreenTip tip = FullScreenTip();
    // One canvas for each route, the tip's own methods and direct calls to the paint manager, with
    // equal sizes so that they can be compared pixel by pixel.
    mfctest::Canvas canvasTip(300, 200), canvasPM(300, 200);
    CSize sizeTip, sizePM;
    // Measure gives the size twice, through its first argument and as its return value, and the
    // two must agree.
    const CSize answer = tip.Measure(sizeTip, canvasTip.DC());
    pPM->MeasureScreenTip(sizePM, canvasPM.DC(), tip);
    EXPECT_EQ(sizePM, sizeTip);
    EXPECT_EQ(sizeTip, answer);
    EXPECT_GT(sizeTip.cx, 0);
    // Naming the global paint manager gives the same size as leaving the argument out.
    EXPECT_EQ(sizeTip, tip.Measure(sizeTip, canvasTip.DC(), pPM));
    const CRect rc(0, 0, sizeTip.cx, sizeTip.cy);
    tip.Paint(canvasTip.DC(), rc);
    pPM->PaintScreenTip(canvasPM.DC(), rc, tip);
    // The whole canvas is compared, not just rc, so painting outside the rectangle by one route
    // alone would show. The second count keeps two all-white canvases from passing as equal.
    int nDiffer = 0, nPainted = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            nDiffer += canvasTip.Pixel(x, y) != canvasPM.Pixel(x, y);
            nPainted += canvasTip.Pixel(x, y) != RGB(255, 255, 255);
        }
    EXPECT_EQ(0, nDiffer);
    EXPECT_GT(nPainted, 0);
}

} // namespace
