// Gallery nodes: their popup sizes by default, after a reset and through
// copies, the archive tail byte for byte, round trips and cut archives, and
// the button class that shows them.
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"

#include <string>

using mfctest::ArchiveCause;
using mfctest::Load;
using mfctest::Stored;

namespace {

// Hex of the four bytes as they lie in memory, low byte first: 0x17E is stored as 7E 01 00 00.
std::string GalleryDword(DWORD dw) { return mfctest::Hex(&dw, 4); }

// Calls Serialize directly instead of writing the object with the archive's insertion operator, so
// no class tag precedes the data and two classes can be compared byte for byte.
std::string GalleryStoredData(CObject& object)
{
    return Stored([&](CArchive& ar) { object.Serialize(ar); });
}

// The tail the gallery node's default sizes add.
std::string DefaultTail()
{
    // Width before height for each size: 0x17E x 0x13B is the popup's 382 x 315, then the minimum
    // of 40 x 60, then -1 x -1 for the maximum. Six values of four bytes make 24 bytes.
    return GalleryDword(0x17E) + GalleryDword(0x13B) + GalleryDword(40) + GalleryDword(60) + GalleryDword((DWORD)-1) + GalleryDword((DWORD)-1);
}

void ExpectDefaults(const CExtRibbonNodeGallery& node)
{
    EXPECT_EQ(CSize(382, 315), node.m_sizePopup);
    EXPECT_EQ(CSize(40, 60), node.m_sizePopupMin);
    EXPECT_EQ(CSize(-1, -1), node.m_sizePopupMax);
}

}  // namespace

TEST(RibbonGalleryNode, StartsWithTheDefaultSizesBothIdsAndTheDefaultRules)
{
    CExtRibbonNodeGallery node(0x321);
    ExpectDefaults(node);
    EXPECT_EQ(0x321u, node.GetCmdID(false));
    EXPECT_EQ(0x321u, node.GetCmdID(true));
    ASSERT_EQ(3, node.GetLevelRulesConst().GetSize());
    EXPECT_EQ(73u, node.GetLevelRulesConst()[0]);
    EXPECT_EQ(RUNTIME_CLASS(CExtRibbonButtonGallery), node.GetButtonClass());
    EXPECT_TRUE(node.IsKindOf(RUNTIME_CLASS(CExtRibbonNode)));
}

TEST(RibbonGalleryNode, AResetRestoresTheDefaultSizes)
{
    CExtRibbonNodeGallery node(7);
    // Six different values, none of them a default, so a field the reset skips shows up.
    node.m_sizePopup = CSize(1, 2);
    node.m_sizePopupMin = CSize(3, 4);
    node.m_sizePopupMax = CSize(5, 6);
    node.ResetRibbonProperties();
    ExpectDefaults(node);
}

TEST(RibbonGalleryNode, ACopyTakesTheSizesOfAnotherGalleryAndTheDefaultsFromAnyOtherNode)
{
    CExtRibbonNodeGallery source(11);
    source.m_sizePopup = CSize(200, 100);
    source.m_sizePopupMin = CSize(20, 30);
    source.m_sizePopupMax = CSize(400, 500);
    CExtRibbonNodeGallery target(12);
    target.AssignFrom(&source);
    EXPECT_EQ(CSize(200, 100), target.m_sizePopup);
    EXPECT_EQ(CSize(20, 30), target.m_sizePopupMin);
    EXPECT_EQ(CSize(400, 500), target.m_sizePopupMax);
    CExtRibbonNode plain(13);
    // The target still holds the first copy's sizes here, so the defaults can only come from this
    // second assignment.
    target.AssignFrom(&plain);
    ExpectDefaults(target);
}

TEST(RibbonGalleryNode, ACopyFillsAZeroIdFromTheOther)
{
    // Effective id (GetCmdID(true)) and basic id (GetCmdID(false)) of the
    // source, and both of the copy.
    struct Case { UINT nEffective, nBasic, nExpectEffective, nExpectBasic; };
    // A zero id takes the other's value, two non-zero ids stay apart (0x30 and 0x31), and two
    // zeros stay zero.
    const Case cases[] = {{0x10, 0, 0x10, 0x10}, {0, 0x20, 0x20, 0x20}, {0x30, 0x31, 0x30, 0x31}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        CExtRibbonNode source;
        source.SetCmdID(c.nBasic, false);
        source.SetCmdID(c.nEffective, true);
        // Makes sure that setting one id did not fill the other, or the zero cases would test
        // nothing.
        ASSERT_EQ(c.nEffective, source.GetCmdID(true));
        ASSERT_EQ(c.nBasic, source.GetCmdID(false));
        // 99 is in no expected result, so an id the copy fails to overwrite is noticed.
        CExtRibbonNodeGallery target(99);
        target.AssignFrom(&source);
        EXPECT_EQ(c.nExpectEffective, target.GetCmdID(true)) << c.nEffective << " " << c.nBasic;
        EXPECT_EQ(c.nExpectBasic, target.GetCmdID(false)) << c.nEffective << " " << c.nBasic;
    }
}

TEST(RibbonGalleryNode, TheRuleLookupClearsTheFlagFirst)
{
    CExtRibbonNodeGallery node(5);
    CArray<DWORD, DWORD> rules;
    rules.Add(CExtRibbonNode::MakeLevelRule(10, 300));
    rules.Add(CExtRibbonNode::MakeLevelRule(8, 1));
    node.SetLevelRules(rules);
    struct Case { int nLevel; int nSize; };
    // A level without a rule of its own uses the next higher one listed: 9 takes 300 from level
    // 10, and 3 takes 1 from level 8.
    const Case cases[] = {{10, 300}, {9, 300}, {8, 1}, {3, 1}};
    for (const Case& c : cases) {
        // Starts non-zero so that the 0 expected below proves the lookup wrote it.
        BYTE nFlag = 7;
        EXPECT_EQ(c.nSize, node.LookupLevelRule(c.nLevel, &nFlag)) << c.nLevel;
        EXPECT_EQ(0, nFlag) << c.nLevel;
    }
}

TEST(RibbonGalleryNodeArchive, TheDefaultSizesEndTheRibbonNodeData)
{
    CExtRibbonNodeGallery node(0x222);
    CExtRibbonNode plain(0x222);
    // Gives the plain node the gallery node's shared properties, leaving the sizes as the only
    // difference between the two archives.
    plain.AssignFrom(&node);
    const std::string stored = GalleryStoredData(node);
    EXPECT_EQ(GalleryStoredData(plain) + DefaultTail(), stored);
}

TEST(RibbonGalleryNodeArchive, SizesRoundTripAndACutTailIsTheEndOfTheArchive)
{
    CExtRibbonNodeGallery node(0x223);
    node.m_sizePopup = CSize(500, 260);
    node.m_sizePopupMin = CSize(100, 80);
    node.m_sizePopupMax = CSize(900, -1);
    const std::string stored = GalleryStoredData(node);
    CExtRibbonNodeGallery loaded(1);
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(CSize(500, 260), loaded.m_sizePopup);
    EXPECT_EQ(CSize(100, 80), loaded.m_sizePopupMin);
    EXPECT_EQ(CSize(900, -1), loaded.m_sizePopupMax);
    // Storing the loaded node again also compares the id and the base class data, which the size
    // checks leave out.
    EXPECT_EQ(stored, GalleryStoredData(loaded));
    // Every cut inside the 24 bytes of sizes: the end of the archive.
    for (size_t nCut = 1; nCut <= 24; ++nCut) {
        // Two hex digits stand for one byte. A cut of 24 removes the sizes entirely, and even that
        // must fail rather than fall back to the defaults.
        const std::string cut = stored.substr(0, stored.size() - 2 * nCut);
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] {
                      CExtRibbonNodeGallery fresh(1);
                      Load(cut, [&](CArchive& ar) { fresh.Serialize(ar); });
                  }))
            << nCut;
    }
}
