// The skin classes: each one's base, style number and creation by class
// name, installs through the holder that delete the skin they replace, and
// the Studio 2008 skin's highlight images.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPaintManagerSkins.h"

#include <memory>
#include <vector>

namespace {

// One expected row. base is compared with the name of the direct base, not of a more distant one.
// Where creatable is false the loop moves on before it reads styleId, so the style numbers of
// those rows are checked apart, at the end of the test.
struct SkinRow {
    const char* name;
    const char* base;
    int styleId;
    bool creatable;
};

// A style number does not identify a class: the Blue, Black and Silver rows repeat 29761 to 29763
// of the R3 classes they derive from. A new creatable row also needs the expected count at the end
// of the loop raised.
const SkinRow kSkins[] = {
    {"CExtPaintManagerOffice2003", "CExtPaintManagerXP", 29752, true},
    {"CExtPaintManagerOffice2003NoThemes", "CExtPaintManagerOffice2003", 29753, true},
    {"CExtPaintManagerStudio2005", "CExtPaintManagerOffice2003", 29754, true},
    {"CExtPaintManagerStudio2008", "CExtPaintManagerStudio2005", 29755, true},
    {"CExtPaintManagerNativeXP", "CExtPaintManager", 29756, true},
    {"CExtPaintManagerOffice2007_Impl", "CExtPaintManagerOffice2003", 29752, false},
    {"CExtPaintManagerOffice2007_R1", "CExtPaintManagerOffice2007_Impl", 29757, true},
    {"CExtPaintManagerOffice2007_R2_LunaBlue", "CExtPaintManagerOffice2007_Impl", 29758, true},
    {"CExtPaintManagerOffice2007_R2_Obsidian", "CExtPaintManagerOffice2007_Impl", 29759, true},
    {"CExtPaintManagerOffice2007_R2_Silver", "CExtPaintManagerOffice2007_Impl", 29760, true},
    {"CExtPaintManagerOffice2007_R3_LunaBlue", "CExtPaintManagerOffice2007_R2_LunaBlue", 29761, true},
    {"CExtPaintManagerOffice2007_R3_Obsidian", "CExtPaintManagerOffice2007_R2_Obsidian", 29762, true},
    {"CExtPaintManagerOffice2007_R3_Silver", "CExtPaintManagerOffice2007_R2_Silver", 29763, true},
    {"CExtPaintManagerOffice2007_Blue", "CExtPaintManagerOffice2007_R3_LunaBlue", 29761, true},
    {"CExtPaintManagerOffice2007_Black", "CExtPaintManagerOffice2007_R3_Obsidian", 29762, true},
    {"CExtPaintManagerOffice2007_Silver", "CExtPaintManagerOffice2007_R3_Silver", 29763, true},
    {"CExtPaintManagerOffice2010_Impl", "CExtPaintManagerOffice2007_Impl", 29752, false},
    {"CExtPaintManagerOffice2010_R1", "CExtPaintManagerOffice2010_Impl", 29764, true},
    {"CExtPaintManagerOffice2010_R2_Blue", "CExtPaintManagerOffice2010_Impl", 29765, true},
    {"CExtPaintManagerOffice2010_R2_Silver", "CExtPaintManagerOffice2010_Impl", 29766, true},
    {"CExtPaintManagerOffice2010_R2_Black", "CExtPaintManagerOffice2010_Impl", 29767, true},
};

// Counts the skins the holder has deleted.
int g_nDeletedSkins = 0;

// It declares no runtime class of its own, so GetRuntimeClass still answers with the one of Skin.
// The override on the destructor compiles only while the destructor of Skin is virtual, which a
// delete through a base pointer depends on.
template <class Skin>
class Counted : public Skin {
public:
    ~Counted() override { ++g_nDeletedSkins; }
};

// The _Impl classes cannot be created by name, but a class can stand on
// them and inherit their answer.
class OnOffice2007Impl : public CExtPaintManagerOffice2007_Impl {};
class OnOffice2010Impl : public CExtPaintManagerOffice2010_Impl {};

}  // namespace

TEST(SkinClasses, EachClassItsBaseItsStyleAndItsCreation)
{
    int nCreatable = 0;
    for (const SkinRow& row : kSkins) {
        SCOPED_TRACE(row.name);
        // A null here would be dereferenced by the checks that follow, so the test ends at once
        // instead of going on to the next row.
        CRuntimeClass* pClass = CRuntimeClass::FromName(row.name);
        ASSERT_NE(nullptr, pClass);
        ASSERT_NE(nullptr, pClass->GetBaseClass());
        // Compared as text, because the class name is a character pointer and plain equality would
        // compare addresses.
        EXPECT_STREQ(row.base, pClass->GetBaseClass()->m_lpszClassName);
        EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CExtPaintManager)));
        CObject* pObject = CRuntimeClass::CreateObject(row.name);
        // Null is the expected answer for the two _Impl rows, so this check must not end the test;
        // the loop goes on with the next row.
        EXPECT_EQ(row.creatable, pObject != nullptr);
        if (pObject == nullptr)
            continue;
        ++nCreatable;
        CExtPaintManager* pSkin = dynamic_cast<CExtPaintManager*>(pObject);
        ASSERT_NE(nullptr, pSkin);
        // This tells an alias from its R3 base, which the style number cannot do as both share it.
        EXPECT_EQ(pClass, pSkin->GetRuntimeClass());
        EXPECT_EQ(row.styleId, pSkin->GetSkinStyleId());
        // Installed through the holder, which owns it from then on.
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pSkin));
        // The skin of the row before has been replaced by now, so pSkin is the only one of these
        // pointers still good to use. Nothing here deletes it.
        EXPECT_EQ(pSkin, g_PaintManagerHolder.GetPaintManager());
        EXPECT_EQ(row.styleId, g_PaintManagerHolder->GetSkinStyleId());
    }
    // 21 rows less the two _Impl ones.
    EXPECT_EQ(19, nCreatable);
    // Takes out the skin of the last row; the holder then answers with a default skin, whose
    // number 29751 is not in the table.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_EQ(29751, g_PaintManagerHolder->GetSkinStyleId());

    // These live on the stack and must not be handed to the holder, which would delete them.
    OnOffice2007Impl on2007;
    OnOffice2010Impl on2010;
    EXPECT_EQ(29752, on2007.GetSkinStyleId());
    EXPECT_EQ(29752, on2010.GetSkinStyleId());
}

TEST(SkinClasses, AliasesAreKindOfTheirWholeChain)
{
    struct Row {
        CRuntimeClass* pAlias;
        CRuntimeClass* pR3;
        CRuntimeClass* pR2;
    } rows[] = {
        {RUNTIME_CLASS(CExtPaintManagerOffice2007_Blue), RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_LunaBlue),
         RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_LunaBlue)},
        {RUNTIME_CLASS(CExtPaintManagerOffice2007_Black), RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_Obsidian),
         RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_Obsidian)},
        {RUNTIME_CLASS(CExtPaintManagerOffice2007_Silver), RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_Silver),
         RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_Silver)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pAlias->m_lpszClassName);
        // The list runs from the nearest base to CExtPaintManagerXP near the root, so a wrong link
        // anywhere between them shows up under the name of the base it cuts off.
        for (CRuntimeClass* pBase :
             {row.pR3, row.pR2, RUNTIME_CLASS(CExtPaintManagerOffice2007_Impl), RUNTIME_CLASS(CExtPaintManagerXP)})
            EXPECT_TRUE(row.pAlias->IsDerivedFrom(pBase)) << pBase->m_lpszClassName;
        // The 2010 classes branch off from the same Office2007_Impl, so sharing that base must not
        // make an alias one of them.
        EXPECT_FALSE(row.pAlias->IsDerivedFrom(RUNTIME_CLASS(CExtPaintManagerOffice2010_Impl)));
    }
}

TEST(SkinClasses, EachInstallDeletesTheSkinItReplaces)
{
    // The counter is shared by the whole program, so it starts again from zero here.
    g_nDeletedSkins = 0;
    // Plain pointers, since the holder takes over each skin at its install. An entry is stale once
    // the next skin is in, so the loop reads only the entry that is installed at the time.
    std::vector<CExtPaintManager*> skins = {new Counted<CExtPaintManagerOffice2003>,
                                            new Counted<CExtPaintManagerOffice2003NoThemes>,
                                            new Counted<CExtPaintManagerStudio2005>,
                                            new Counted<CExtPaintManagerStudio2008>,
                                            new Counted<CExtPaintManagerNativeXP>,
                                            new Counted<CExtPaintManagerOffice2007_Blue>,
                                            new Counted<CExtPaintManagerOffice2010_R1>};
    // Starts from the default skin, which is not a Counted one: replacing it leaves the counter at
    // 0, as expected for i = 0.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    for (size_t i = 0; i < skins.size(); ++i) {
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(skins[i]));
        // Before skin i came in, i counted skins had been replaced. With i = 3 the Studio 2008
        // skin is in and the three before it are gone.
        EXPECT_EQ(int(i), g_nDeletedSkins) << skins[i]->GetRuntimeClass()->m_lpszClassName;
        // The installed skin again: nothing is deleted.
        EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(skins[i]));
        EXPECT_EQ(int(i), g_nDeletedSkins);
    }
    // The last skin has no successor in the loop, so this install is what deletes it and brings
    // the count to all seven.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_EQ(int(skins.size()), g_nDeletedSkins);
}

TEST(Studio2008Skin, SixHighlightImagesInTheirOrder)
{
    // The third and fourth numbers are out of sequence on purpose: 30619 belongs to index 2 and
    // 30618 to index 3.
    const UINT kExpected[5] = {30616, 30617, 30619, 30618, 30620};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kExpected[i], CExtPaintManagerStudio2008::kHighlightImageIds[i]) << i;
    CExtPaintManagerStudio2008 skin;
    // Addresses are compared, so the accessor must return the member itself and not a copy. The
    // index is one less than the number in the member's name.
    EXPECT_EQ(&skin.m_bmpHighlight1, &skin.HighlightImageAt(0));
    EXPECT_EQ(&skin.m_bmpHighlight3, &skin.HighlightImageAt(2));
    EXPECT_EQ(&skin.m_bmpHighlight6, &skin.HighlightImageAt(5));
    // The sixth image never holds anything.
    EXPECT_TRUE(skin.m_bmpHighlight6.IsEmpty());
    // Where a bitmap is in the resources it is loaded 7 by 22 with magenta
    // made transparent; a missing one leaves its image empty and nothing
    // fails.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kExpected[i]);
        // Asked at run time from the same resource handle the application uses, so the test holds
        // whether or not the bitmaps are linked into the test program.
        const bool bPresent =
            ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kExpected[i]), RT_BITMAP) != NULL;
        const CExtBitmapCache& bmp = skin.HighlightImageAt(i);
        EXPECT_EQ(bPresent, !bmp.IsEmpty());
        if (bPresent) {
            EXPECT_EQ(CSize(7, 22), bmp.GetSize());
        }
    }
}
