// The paint manager's class tree and run-time records, the skins' style ids,
// the members a new manager starts with (palette, images, flags, the XP
// skin's chevron glyphs), the first install, a skin loaded from a state
// stream, and the constant answers of the classic and the flat look.
#include <gtest/gtest.h>

#include <ExtPaintGlyph.h>
#include <ExtPaintManager.h>
#include <ExtPaintManagerSkins.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// One expected row of the tree. The strings are compared with the names held in the run-time
// records, and styleId is read only in the creatable branch, so the 0 of the two _Impl rows is
// never compared with anything.
struct ClassRow {
    const char* name;
    const char* base;
    bool creatable;
    int styleId;  // 0: not creatable, so not asked
};

// The whole tree: name, base named by the record, creatable, style id.
const ClassRow kClasses[] = {
    {"CExtPaintManager", "CObject", true, 29750},
    {"CExtPaintManagerXP", "CExtPaintManager", true, 29751},
    {"CExtPaintManagerOffice2003", "CExtPaintManagerXP", true, 29752},
    {"CExtPaintManagerOffice2003NoThemes", "CExtPaintManagerOffice2003", true, 29753},
    {"CExtPaintManagerStudio2005", "CExtPaintManagerOffice2003", true, 29754},
    {"CExtPaintManagerStudio2008", "CExtPaintManagerStudio2005", true, 29755},
    {"CExtPaintManagerNativeXP", "CExtPaintManager", true, 29756},
    {"CExtPaintManagerOffice2007_Impl", "CExtPaintManagerOffice2003", false, 0},
    {"CExtPaintManagerOffice2007_R1", "CExtPaintManagerOffice2007_Impl", true, 29757},
    {"CExtPaintManagerOffice2007_R2_LunaBlue", "CExtPaintManagerOffice2007_Impl", true, 29758},
    {"CExtPaintManagerOffice2007_R2_Obsidian", "CExtPaintManagerOffice2007_Impl", true, 29759},
    {"CExtPaintManagerOffice2007_R2_Silver", "CExtPaintManagerOffice2007_Impl", true, 29760},
    {"CExtPaintManagerOffice2007_R3_LunaBlue", "CExtPaintManagerOffice2007_R2_LunaBlue", true, 29761},
    {"CExtPaintManagerOffice2007_R3_Obsidian", "CExtPaintManagerOffice2007_R2_Obsidian", true, 29762},
    {"CExtPaintManagerOffice2007_R3_Silver", "CExtPaintManagerOffice2007_R2_Silver", true, 29763},
    {"CExtPaintManagerOffice2007_Blue", "CExtPaintManagerOffice2007_R3_LunaBlue", true, 29761},
    {"CExtPaintManagerOffice2007_Black", "CExtPaintManagerOffice2007_R3_Obsidian", true, 29762},
    {"CExtPaintManagerOffice2007_Silver", "CExtPaintManagerOffice2007_R3_Silver", true, 29763},
    {"CExtPaintManagerOffice2010_Impl", "CExtPaintManagerOffice2007_Impl", false, 0},
    {"CExtPaintManagerOffice2010_R1", "CExtPaintManagerOffice2010_Impl", true, 29764},
    {"CExtPaintManagerOffice2010_R2_Blue", "CExtPaintManagerOffice2010_Impl", true, 29765},
    {"CExtPaintManagerOffice2010_R2_Silver", "CExtPaintManagerOffice2010_Impl", true, 29766},
    {"CExtPaintManagerOffice2010_R2_Black", "CExtPaintManagerOffice2010_Impl", true, 29767},
};

// Gives the edges in the order left, top, right, bottom. The expected strings further down rely on
// that order: "0,3,3,3" means nothing on the left and 3 on each other side.
std::string RectText(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

std::string SizeText(const SIZE& size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

}  // namespace

// Looks up each row's class by name, then checks its record and, for a creatable class, an object
// made from it. The ASSERT lines guard the pointers used right after them. A failing one leaves
// the whole test, so the rows after it are not checked, while a failing EXPECT lets the loop go
// on.
TEST(PaintManagerClasses, RecordsNameTheirBasesSchemasAndCreation)
{
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.name);
        CRuntimeClass* pClass = CRuntimeClass::FromName(row.name);
        ASSERT_NE(nullptr, pClass);
        EXPECT_STREQ(row.name, pClass->m_lpszClassName);
        ASSERT_NE(nullptr, pClass->GetBaseClass());
        EXPECT_STREQ(row.base, pClass->GetBaseClass()->m_lpszClassName);
        // IsDerivedFrom also answers true for the class itself, which is why the first row,
        // CExtPaintManager, passes here without an exception.
        EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CExtPaintManager)));
        if (row.creatable) {
            // A serialisable class carries schema 1 with the versionable bit set. Changing the
            // schema number in a class's serial declaration makes this line fail, a reminder that
            // archives store that number with the object.
            EXPECT_EQ(UINT(VERSIONABLE_SCHEMA | 1), pClass->m_wSchema);
            ASSERT_NE(nullptr, pClass->m_pfnCreateObject);
            // The factory returns a plain new object, which the unique_ptr deletes at the end of
            // the row. Deleting through CObject is fine because its destructor is virtual.
            std::unique_ptr<CObject> object(pClass->CreateObject());
            ASSERT_NE(nullptr, object);
            // The object must answer with the very record it was made from. A class that forgot
            // its own run-time declaration would answer with its base's record. The style id could
            // not always show that, because 29761 to 29763 each stand in two rows, as with
            // Office2007_R3_Silver and Office2007_Silver.
            EXPECT_EQ(pClass, object->GetRuntimeClass());
            // GetSkinStyleId belongs to the manager, not to CObject, so the pointer has to be cast
            // down. It is only borrowed, and the unique_ptr stays the owner.
            CExtPaintManager* pManager = dynamic_cast<CExtPaintManager*>(object.get());
            ASSERT_NE(nullptr, pManager);
            EXPECT_EQ(row.styleId, pManager->GetSkinStyleId());
        } else {
            // 0xFFFF is the schema of a class declared dynamic but not serialisable. Such a record
            // has no factory function, so creation through the record and creation by name both
            // have to give null.
            EXPECT_EQ(UINT(0xFFFF), pClass->m_wSchema);
            EXPECT_EQ(nullptr, pClass->m_pfnCreateObject);
            EXPECT_EQ(nullptr, pClass->CreateObject());
            EXPECT_EQ(nullptr, CRuntimeClass::CreateObject(row.name));
        }
    }
}

// The table above checks one step at a time, while this test follows chains over several levels
// and also checks links that must not exist.
TEST(PaintManagerClasses, TreeAsSeenFromTheSkins)
{
    // Five steps up: Office2007_Black, R3_Obsidian, R2_Obsidian, Office2007_Impl, Office2003, XP.
    // Moving any class on this path to another branch breaks the skins that count on what XP gives
    // them.
    EXPECT_TRUE(RUNTIME_CLASS(CExtPaintManagerOffice2007_Black)->IsDerivedFrom(RUNTIME_CLASS(CExtPaintManagerXP)));
    EXPECT_TRUE(RUNTIME_CLASS(CExtPaintManagerOffice2010_R1)
                    ->IsDerivedFrom(RUNTIME_CLASS(CExtPaintManagerOffice2007_Impl)));
    // In spite of its name the native XP skin stands directly under the base, beside
    // CExtPaintManagerXP and not below it. Code that asks for the XP class by derivation will not
    // match it.
    EXPECT_FALSE(RUNTIME_CLASS(CExtPaintManagerNativeXP)->IsDerivedFrom(RUNTIME_CLASS(CExtPaintManagerXP)));
    // Derivation runs one way only: a base is not derived from its own descendant. The next line
    // checks the same for the root.
    EXPECT_FALSE(RUNTIME_CLASS(CExtPaintManagerXP)->IsDerivedFrom(RUNTIME_CLASS(CExtPaintManagerOffice2003)));
    EXPECT_FALSE(RUNTIME_CLASS(CExtPaintManager)->IsDerivedFrom(RUNTIME_CLASS(CExtPaintManagerXP)));
    // A name without a record gives null, so callers who look classes up by text have to test the
    // result.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CExtPaintManagerOffice2012"));
}

TEST(PaintManagerClasses, SkinsOptionsAndSeparatorExtent)
{
    CExtPaintManager base;
    CExtPaintManagerXP xp;
    CExtPaintManagerOffice2003 office2003;
    CExtPaintManagerNativeXP nativeXP;
    CExtPaintManagerOffice2007_Silver silver;
    // The base alone gives separator-like menu items extra height.
    EXPECT_EQ(6, base.GetMenuSeparatorExtent());
    // The casts give all elements of the braced list one type. Without them the list would hold
    // four different pointer types and the loop would not compile.
    for (CExtPaintManager* pSkin : {(CExtPaintManager*)&xp, (CExtPaintManager*)&office2003,
                                    (CExtPaintManager*)&nativeXP, (CExtPaintManager*)&silver})
        EXPECT_EQ(1, pSkin->GetMenuSeparatorExtent()) << pSkin->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(0, base.m_nStyleOptions);
    EXPECT_EQ(0x08, xp.m_nStyleOptions);
    // 0x0E is 0x02, 0x04 and 0x08 together, so Office 2003 keeps XP's 0x08 and adds two bits. The
    // native XP skin has the same value although it does not derive from XP, so it cannot have
    // inherited it from there.
    EXPECT_EQ(0x0E, office2003.m_nStyleOptions);
    EXPECT_EQ(0x0E, nativeXP.m_nStyleOptions);
    EXPECT_EQ(0x0E, silver.m_nStyleOptions);
}

// The entries form a colour cube with 7 steps of red and 6 each of green and blue: 7 * 6 * 6 =
// 252. The index is 36 * red + 6 * green + blue, so blue changes fastest. Entry 215 is 5 * 36 + 5
// * 6 + 5, and entry 251 is 6 * 36 + 5 * 6 + 5, the last one.
TEST(PaintManagerMembers, PaletteOf252DeepColours)
{
    CExtPaintManager manager;
    ASSERT_NE(nullptr, manager.m_PaletteWide.GetSafeHandle());
    ASSERT_EQ(252, manager.m_PaletteWide.GetEntryCount());
    PALETTEENTRY entries[252] = {};
    // Asserted, because the array starts out zeroed: after a short read the missing entries would
    // look like black ones.
    ASSERT_EQ(252u, manager.m_PaletteWide.GetPaletteEntries(0, 252, entries));
    auto rgb = [&](int i) { return RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue); };
    EXPECT_EQ(RGB(0, 0, 0), rgb(0));
    EXPECT_EQ(RGB(0, 0, 51), rgb(1));
    EXPECT_EQ(RGB(0, 51, 0), rgb(6));
    EXPECT_EQ(RGB(42, 0, 0), rgb(36));  // 255 / 6, truncated
    // Entry 108 is red step 3, and 3 * 255 / 6 = 127 when the multiplication comes first. Three
    // times the truncated step of 42 would give 126. In the same way step 5 gives 212 and not 210.
    EXPECT_EQ(RGB(127, 0, 0), rgb(108));
    EXPECT_EQ(RGB(212, 255, 255), rgb(215));
    EXPECT_EQ(RGB(255, 255, 255), rgb(251));
    for (int i = 0; i < 252; ++i)
        EXPECT_EQ(0, entries[i].peFlags) << i;

    // Realised into a DC, the palette still has all its entries.
    HDC hDC = ::CreateCompatibleDC(NULL);
    // The old palette is kept so that it can be selected back before the DC is deleted. That way
    // the manager's palette is no longer selected anywhere when the manager is destroyed.
    HPALETTE hOld = ::SelectPalette(hDC, (HPALETTE)manager.m_PaletteWide.GetSafeHandle(), FALSE);
    ::RealizePalette(hDC);
    PALETTEENTRY last = {};
    // Reads the palette back through the DC and not through the manager, which shows that this
    // palette is the one selected. Index 251 is the last valid entry, so a palette cut short would
    // return 0 here.
    EXPECT_EQ(1u, ::GetPaletteEntries((HPALETTE)::GetCurrentObject(hDC, OBJ_PAL), 251, 1, &last));
    EXPECT_EQ(255, last.peRed);
    ::SelectPalette(hDC, hOld, FALSE);
    ::DeleteDC(hDC);
}

TEST(PaintManagerMembers, ImagesLoadedWithMagentaTransparent)
{
    CExtPaintManager manager;
    for (CExtBitmap* pImage : {&manager.m_bmpImage1, &manager.m_bmpImage2}) {
        ASSERT_FALSE(pImage->IsEmpty());
        EXPECT_EQ(CSize(16, 16), pImage->GetSize());
        // The start value is deliberately wrong for the answer expected, here 0xCC where 0 must
        // come back and later 0 where 255 must. If GetPixelColor left the alpha unwritten, the
        // check would fail and not pass by chance.
        BYTE alpha = 0xCC;
        // The corner is magenta in both pictures: fully transparent.
        EXPECT_EQ(RGB(255, 0, 255), pImage->GetPixelColor(0, 0, &alpha));
        EXPECT_EQ(0, alpha);
        alpha = 0;
        EXPECT_NE(RGB(255, 0, 255), pImage->GetPixelColor(7, 7, &alpha));
        EXPECT_EQ(255, alpha);
    }
    // The two are different pictures.
    EXPECT_NE(manager.m_bmpImage1.GetPixelColor(7, 7), manager.m_bmpImage2.GetPixelColor(7, 7));
}

// The managers are only constructed here and no Init method is called. What this test finds empty
// must be filled by an install, or by calling the Init methods by hand as the answer test below
// does, before colours are asked for.
TEST(PaintManagerMembers, StartValuesOfTheBaseAndTheXPSkin)
{
    CExtPaintManager base;
    CExtPaintManagerXP xp;
    for (CExtPaintManager* pManager : {&base, (CExtPaintManager*)&xp}) {
        SCOPED_TRACE(pManager->GetRuntimeClass()->m_lpszClassName);
        // Colours, brushes and fonts wait for the install.
        EXPECT_EQ(0, pManager->m_colors.GetSize());
        EXPECT_EQ(0, pManager->m_brushes.GetSize());
        EXPECT_EQ(0, pManager->m_mapColorTranslate.GetCount());
        for (int k = 0; k < CExtPaintManager::kBlendBrushCount; ++k)
            EXPECT_EQ(nullptr, pManager->m_brushBlend[k].GetSafeHandle()) << "brush " << k;
        // GetSafeHandle can be asked of a font without a handle and then gives null, so the empty
        // state can be tested without creating anything.
        EXPECT_EQ(nullptr, pManager->m_FontNormal.GetSafeHandle());
        EXPECT_EQ(nullptr, pManager->m_FontMarlett.GetSafeHandle());
        EXPECT_EQ(UINT(DT_SINGLELINE), pManager->m_nMenuTextFormat);
        EXPECT_FALSE(pManager->m_bPreferTahoma);
        EXPECT_FALSE(pManager->m_bInheritedBackground);
        EXPECT_FALSE(pManager->IsInheritedBackgroundOn());
        EXPECT_EQ(3, pManager->m_nStyleValue);
    }
}

TEST(PaintManagerMembers, XPFlagsAndChevronGlyphs)
{
    CExtPaintManagerXP xp;
    EXPECT_EQ(0x03, xp.m_nXpFlags);
    EXPECT_TRUE(xp.m_nXpFlags & CExtPaintManagerXP::xpRaisedIcons);
    EXPECT_FALSE(xp.m_nXpFlags & CExtPaintManagerXP::xpChevronOption);
    // One row per glyph member: the pointer the skin holds, the index of the shared glyph it must
    // point at, and its size. The horizontal and vertical forms swap width and height, 5 x 3
    // against 3 x 5 and 8 x 5 against 5 x 8, so a mixed-up pair shows in the size as well as in
    // the address.
    struct {
        const PaintGlyph* pGlyph;
        int nIndex;
        UINT cx, cy;
    } glyphs[] = {
        {xp.m_pGlyphArrowHorz, 0, 5, 3},
        {xp.m_pGlyphArrowVert, 4, 3, 5},
        {xp.m_pGlyphChevronHorz, 2, 8, 5},
        {xp.m_pGlyphChevronVert, 7, 5, 8},
    };
    for (const auto& g : glyphs) {
        SCOPED_TRACE(g.nIndex);
        // The process-wide glyphs themselves, not copies.
        EXPECT_EQ(&ExtPaintManagerGlyph(g.nIndex), g.pGlyph);
        EXPECT_EQ(g.cx, g.pGlyph->GetWidth());
        EXPECT_EQ(g.cy, g.pGlyph->GetHeight());
    }
    // Skins below XP share them too; the Office 2003 family (and the
    // skins built on it) sets its own small chevron.
    CExtPaintManagerOffice2007_R1 r1;
    // The horizontal chevron is glyph 3 here but glyph 2 in the plain XP skin. R1 derives from
    // Office2003 through Office2007_Impl, so a change to the glyph set there reaches this skin
    // too.
    EXPECT_EQ(&ExtPaintManagerGlyph(3), r1.m_pGlyphChevronHorz);
}

TEST(PaintManagerInstall, FirstUseInstallsTheXPSkinWithItsColoursAndFonts)
{
    // A fresh holder, and nothing is installed by hand before the question. The manager must come
    // from the GetPaintManager call itself.
    CExtPaintManager::CExtPaintManagerAutoPtr holder;
    CExtPaintManager* pManager = holder.GetPaintManager();
    ASSERT_NE(nullptr, pManager);
    EXPECT_EQ(RUNTIME_CLASS(CExtPaintManagerXP), pManager->GetRuntimeClass());
    EXPECT_EQ(29751, pManager->GetSkinStyleId());
    // The system colours and the XP skin's own.
    EXPECT_EQ(50 + 18, pManager->m_colors.GetSize());
    // Only 50 brushes stand beside the 68 colours. The count matches the system colours, so the 18
    // colours the skin adds bring no entries to this list.
    EXPECT_EQ(50, pManager->m_brushes.GetSize());
    for (int k = 0; k < CExtPaintManager::kFontCount; ++k)
        EXPECT_NE(nullptr, pManager->FontAt(k).GetSafeHandle()) << "font " << k;
    for (int k = 0; k < CExtPaintManager::kBlendBrushCount; ++k)
        EXPECT_NE(nullptr, pManager->m_brushBlend[k].GetSafeHandle()) << "brush " << k;
    // Asking again gives the same manager.
    EXPECT_EQ(pManager, holder.GetPaintManager());
}

// A round trip: install a skin, save, go back to the default, load. The middle step matters,
// because without it the last checks would pass even if the load did nothing.
TEST(PaintManagerInstall, Office2007R1LoadsFromAStateStream)
{
    CExtPaintManager::CExtPaintManagerAutoPtr holder;
    // The new manager is handed over to the holder, and the test never deletes it.
    ASSERT_TRUE(holder.InstallPaintManager(new CExtPaintManagerOffice2007_R1));
    IStream* pStream = holder.SaveStateToStream();
    ASSERT_NE(nullptr, pStream);
    // Installing NULL means going back to the default skin, as the style id 29751 on the next line
    // shows.
    ASSERT_TRUE(holder.InstallPaintManager(NULL));
    ASSERT_EQ(29751, holder->GetSkinStyleId());
    LARGE_INTEGER start = {};
    // Puts the read position at byte 0, wherever the save left it. Reading from the end of the
    // written data would find no state to load.
    pStream->Seek(start, STREAM_SEEK_SET, NULL);
    holder.LoadStateFromStream(pStream);
    // The test gives up its reference before it checks the result, so the loaded manager has to
    // stand without the stream.
    pStream->Release();
    EXPECT_EQ(RUNTIME_CLASS(CExtPaintManagerOffice2007_R1), holder->GetRuntimeClass());
    EXPECT_EQ(29757, holder->GetSkinStyleId());
}

// The answers that are the whole body of an operation, classic against flat.
TEST(PaintManagerAnswers, ConstantAnswersOfBaseAndXP)
{
    // Every answer is turned into text, so that numbers, sizes, rectangles and flags fit into one
    // table. The member is a std::function because many of the lambdas capture the locals below,
    // which a plain function pointer cannot do. A bool prints as 1 or 0.
    struct Row {
        const char* what;
        std::function<std::string(CExtPaintManager&)> ask;
        std::string base;
        std::string xp;
    };
    CDC dc;
    // The DC is attached by hand and detached again at the end before it is deleted. Without the
    // Detach the CDC destructor would delete the same handle a second time.
    dc.Attach(::CreateCompatibleDC(NULL));
    // These locals are shared scratch space, captured by reference and not reset between rows. A
    // row that writes rc, a, b or c leaves its values for the rows after it, so keep this in mind
    // when adding or moving rows.
    RECT rc = {0, 0, 0, 0};
    CSize size;
    int a = 0, b = 0, c = 0;
    const Row rows[] = {
        {"GetSkinStyleId", [](CExtPaintManager& m) { return std::to_string(m.GetSkinStyleId()); }, "29750", "29751"},
        {"GetMenuSeparatorExtent", [](CExtPaintManager& m) { return std::to_string(m.GetMenuSeparatorExtent()); },
         "6", "1"},
        {"NcFrameIsSupported", [](CExtPaintManager& m) { return std::to_string(m.NcFrameIsSupported(NULL)); }, "0",
         "0"},
        {"NcFrameGetCaptionMetric",
         [](CExtPaintManager& m) { return std::to_string(m.NcFrameGetCaptionMetric(true, NULL)); }, "0", "0"},
        {"GetNcFrameHitAreaRect",
         [](CExtPaintManager& m) {
             return RectText(m.GetNcFrameHitAreaRect(HTCAPTION, false, true, false, NULL, NULL, NULL));
         },
         "0,0,0,0", "0,0,0,0"},
        {"GetFloatingFrameMetrics",
         [&](CExtPaintManager& m) {
             // The call is a statement of its own so that a, b and c are filled before they are
             // read. Inside one long expression the order would not be guaranteed.
             bool r = m.GetFloatingFrameMetrics(a, b, c);
             return std::to_string(r) + ":" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
         },
         "1:3,3,17", "1:3,3,17"},
        {"CalcFloatingFrameClientRect",
         [&](CExtPaintManager& m) { return std::to_string(m.CalcFloatingFrameClientRect(rc, NULL, NULL)); }, "0",
         "0"},
        {"GetBarSeparatorWidth", [](CExtPaintManager& m) { return std::to_string(m.GetBarSeparatorWidth()); }, "-1",
         "-1"},
        {"GetBarCaptionHeight", [](CExtPaintManager& m) { return std::to_string(m.GetBarCaptionHeight()); }, "-1",
         "-1"},
        {"GetToolbarButtonExtraSpace",
         [](CExtPaintManager& m) { return SizeText(m.GetToolbarButtonExtraSpace()); }, "0x0", "0x0"},
        {"GetToolbarDropDownSize",
         [&](CExtPaintManager& m) { return std::to_string(m.GetToolbarDropDownSize(size, true)); }, "0", "0"},
        {"PaintStatusBarPane", [&](CExtPaintManager& m) { return std::to_string(m.PaintStatusBarPane(dc, 0, rc)); },
         "0", "0"},
        {"GetControlBackgroundColor",
         [](CExtPaintManager& m) { return std::to_string(m.GetControlBackgroundColor() == m.GetColor(1000)) +
                                          std::to_string(m.GetControlBackgroundColor() == m.GetColor(2001)); },
         "11", "01"},
        {"GetShadowColor", [](CExtPaintManager& m) { return std::to_string((int)m.GetShadowColor()); }, "-1", "-1"},
        {"GetPushButtonTextOffset", [](CExtPaintManager& m) { return SizeText(m.GetPushButtonTextOffset()); },
         "1x1", "0x0"},
        {"GetMenuCheckHeight", [](CExtPaintManager& m) { return std::to_string(m.GetMenuCheckHeight()); },
         std::to_string(::GetSystemMetrics(SM_CYMENUCHECK)), std::to_string(::GetSystemMetrics(SM_CYMENUCHECK))},
        {"GetTabItemSpacing",
         [&](CExtPaintManager& m) {
             m.GetTabItemSpacing(NULL, a, b, c);
             return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
         },
         "4,2,2", "4,2,2"},
        {"GetDragInsertMarkerSize", [](CExtPaintManager& m) { return SizeText(m.GetDragInsertMarkerSize()); },
         "6x6", "6x6"},
        {"GetMenuSpacing", [](CExtPaintManager& m) { return std::to_string(m.GetMenuSpacing()); }, "8", "8"},
        {"GetControlFrameInset", [&](CExtPaintManager& m) { return RectText(m.GetControlFrameInset(rc)); },
         "0,3,3,3", "0,3,3,3"},
        {"GetTipWindowShadowSize", [](CExtPaintManager& m) { return std::to_string(m.GetTipWindowShadowSize()); },
         "3", "3"},
        {"GetMenuShadowSize", [](CExtPaintManager& m) { return std::to_string(m.GetMenuShadowSize()); }, "4", "4"},
        {"GetMenuItemMinHeight", [](CExtPaintManager& m) { return std::to_string(m.GetMenuItemMinHeight()); }, "-1",
         "-1"},
        {"IsFlatMenuStyle", [](CExtPaintManager& m) { return std::to_string(m.IsFlatMenuStyle()); }, "0", "1"},
        {"IsContentExpandButtonFlat",
         [](CExtPaintManager& m) { return std::to_string(m.IsContentExpandButtonFlat()); }, "0", "1"},
        {"GetDockMarkerStyle", [](CExtPaintManager& m) { return std::to_string(m.GetDockMarkerStyle()); }, "0", "0"},
        {"GetAutoHideTabStyle", [](CExtPaintManager& m) { return std::to_string(m.GetAutoHideTabStyle()); }, "0",
         "0"},
        {"GetIconTintColor", [](CExtPaintManager& m) { return std::to_string((int)m.GetIconTintColor()); }, "-1",
         "-1"},
        {"GetDefaultPairValue",
         [](CExtPaintManager& m) {
             // Kept in a local so that both numbers come from the same call.
             CExtPaintManager::DefaultPairValue v = m.GetDefaultPairValue();
             return std::to_string(v.m_nFirst) + "," + std::to_string(v.m_nSecond);
         },
         "0,0", "0,0"},
        {"GetToolbarButtonMargins", [](CExtPaintManager& m) { return SizeText(m.GetToolbarButtonMargins()); }, "0x0",
         "0x0"},
        {"GetResizingGripSize", [](CExtPaintManager& m) { return SizeText(m.GetResizingGripSize()); }, "16x16",
         "16x16"},
        {"PaintDurationWindowHook",
         [&](CExtPaintManager& m) { return std::to_string(m.PaintDurationWindowHook(dc, rc)); }, "0", "0"},
        {"GetDurationSpinWidth", [](CExtPaintManager& m) { return std::to_string(m.GetDurationSpinWidth()); }, "15",
         "15"},
        {"GetDurationDropDownMargins",
         [&](CExtPaintManager& m) { return RectText(m.GetDurationDropDownMargins(rc)); }, "1,1,1,1", "1,1,1,1"},
        {"GetDockMarkerAlpha", [](CExtPaintManager& m) { return std::to_string(m.GetDockMarkerAlpha(false)); },
         "255", "255"},
        {"GetControlTextColor", [](CExtPaintManager& m) { return std::to_string((int)m.GetControlTextColor()); },
         "-1", "-1"},
        {"GetZoomScrollBarMetrics",
         [](CExtPaintManager& m) {
             // Six separate targets, so that no output overwrites another. Only the returned flag
             // goes into the answer, and what is written to the array is not checked.
             int v[6] = {};
             return std::to_string(m.GetZoomScrollBarMetrics(v, v + 1, v + 2, v + 3, v + 4, v + 5));
         },
         "0", "0"},
        {"GetScrollBarSkinData",
         [](CExtPaintManager& m) { return std::to_string(m.GetScrollBarSkinData(true) == NULL); }, "1", "1"},
        {"RibbonIsExtendedLayout",
         [](CExtPaintManager& m) { return std::to_string(m.RibbonIsExtendedLayout(NULL, NULL, 0)); }, "0", "0"},
        {"RibbonGetToolGroupSpacing",
         [](CExtPaintManager& m) { return std::to_string(m.RibbonGetToolGroupSpacing()); }, "-1", "-1"},
        {"RibbonGetToolGroupPadding",
         [](CExtPaintManager& m) { return std::to_string(m.RibbonGetToolGroupPadding()); }, "1", "1"},
        {"RibbonGetToolGroupGap", [](CExtPaintManager& m) { return std::to_string(m.RibbonGetToolGroupGap()); }, "1",
         "1"},
        {"RibbonIsGroupCaptionAtTop",
         [](CExtPaintManager& m) { return std::to_string(m.RibbonIsGroupCaptionAtTop()); }, "1", "1"},
        {"GetRibbonGroupMargins",
         [&](CExtPaintManager& m) {
             // The base is asked first and XP then gets the rectangle already holding 3,3,3,3. As
             // XP must answer the same, the method has to set the margins and not add to what it
             // finds.
             m.GetRibbonGroupMargins(&rc);
             return RectText(rc);
         },
         "3,3,3,3", "3,3,3,3"},
        {"GetRibbonPopupMenuMargins",
         [](CExtPaintManager& m) { return RectText(m.GetRibbonPopupMenuMargins()); }, "2,2,2,2", "1,1,1,1"},
        {"RibbonGetCaptionInset", [](CExtPaintManager& m) { return std::to_string(m.RibbonGetCaptionInset()); }, "-1",
         "-1"},
        {"GetNcFrameCaptionHeight",
         [](CExtPaintManager& m) { return std::to_string(m.GetNcFrameCaptionHeight()); }, "37", "37"},
        {"IsNcFrameSkinned", [](CExtPaintManager& m) { return std::to_string(m.IsNcFrameSkinned()); }, "0", "0"},
        {"NcFrameIsRibbonCaption", [](CExtPaintManager& m) { return std::to_string(m.NcFrameIsRibbonCaption()); },
         "0", "0"},
        {"RibbonGetQuickAccessOffset",
         [](CExtPaintManager& m) { return SizeText(m.RibbonGetQuickAccessOffset()); }, "0x0", "0x0"},
        {"MeasureRibbonGalleryItem",
         [&](CExtPaintManager& m) { return SizeText(m.MeasureRibbonGalleryItem(dc)); }, "-1x-1", "-1x-1"},
        {"GetTipTextColor", [](CExtPaintManager& m) { return std::to_string((int)m.GetTipTextColor()); }, "-1",
         "-1"},
        {"PaintProgressBar", [&](CExtPaintManager& m) { return std::to_string(m.PaintProgressBar(dc, rc)); }, "0",
         "0"},
        {"GetHeaderCtrlItemMargins", [](CExtPaintManager& m) { return RectText(m.GetHeaderCtrlItemMargins()); },
         "3,2,3,2", "3,2,3,2"},
        {"GetHeaderCtrlGlyphSpacing",
         [&](CExtPaintManager& m) {
             m.GetHeaderCtrlGlyphSpacing(&a, &b);
             return std::to_string(a) + "," + std::to_string(b);
         },
         "3,3", "3,3"},
        {"GetHeaderCtrlMetrics",
         [](CExtPaintManager& m) {
             // Three numbers joined without a separator, so "333" reads as 3, 3 and 3.
             return std::to_string(m.GetHeaderCtrlMetricA()) + std::to_string(m.GetHeaderCtrlMetricB()) +
                    std::to_string(m.GetHeaderCtrlMetricC());
         },
         "333", "333"},
        {"GetHeaderCtrlButtonWidth",
         [](CExtPaintManager& m) { return std::to_string(m.GetHeaderCtrlButtonWidth()); }, "15", "15"},
    };
    CExtPaintManager base;
    CExtPaintManagerXP xp;
    for (CExtPaintManager* pManager : {&base, (CExtPaintManager*)&xp}) {
        // Needed for the rows that ask for colours, since a manager that is only constructed has
        // none. The background row prints two comparisons, with colours 1000 and 2001: "11" for
        // the base means both match there, while "01" for XP means only 2001 does.
        pManager->InitFontsAndSysColors();
        pManager->InitTranslatedColors();
    }
    // Both looks answer a row before the next one starts. Failures do not stop the loop, and the
    // row's name in the message tells which operation differed.
    for (const Row& row : rows) {
        EXPECT_EQ(row.base, row.ask(base)) << row.what << " (base)";
        EXPECT_EQ(row.xp, row.ask(xp)) << row.what << " (XP)";
    }
    ::DeleteDC(dc.Detach());
}

// Values scaled for the screen follow ScaleDpi with the constant of each
// operation; at any DPI the base and XP agree.
TEST(PaintManagerAnswers, ScaledConstants)
{
    // No Init method is called, because these answers depend on the DPI and not on colours or
    // fonts.
    CExtPaintManager base;
    CExtPaintManagerXP xp;
    for (CExtPaintManager* m : {&base, (CExtPaintManager*)&xp}) {
        SCOPED_TRACE(m->GetRuntimeClass()->m_lpszClassName);
        // The second argument picks the direction: 0 goes with widths and 1 with heights, as the
        // cx and cy checks below show. Using the wrong one would go unnoticed on a screen whose
        // two DPI values are equal.
        EXPECT_EQ(m->ScaleDpi(15, 0), m->GetDropDownButtonWidth());
        EXPECT_EQ(m->GetDropDownButtonWidth(), m->GetAltDropDownButtonWidth());
        EXPECT_EQ(m->ScaleDpi(6, 1), m->GetScaledGapSmall());
        EXPECT_EQ(m->ScaleDpi(24, 1), m->GetScaledGapLarge());
        EXPECT_EQ(m->ScaleDpi(19, 1), m->GetScaledGapMedium());
        EXPECT_EQ(m->GetScaledGapLarge(), m->RibbonGetTabHeight());
        SIZE size = {};
        m->GetRibbonArrowSize(&size);
        EXPECT_EQ(m->ScaleDpi(10, 0), size.cx);
        EXPECT_EQ(m->ScaleDpi(6, 1), size.cy);
        m->GetRibbonDialogLauncherSize(&size);
        EXPECT_EQ(m->ScaleDpi(17, 0), size.cx);
        EXPECT_EQ(m->ScaleDpi(15, 1), size.cy);
    }
}
