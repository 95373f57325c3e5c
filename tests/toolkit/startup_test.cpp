// The toolkit's start-up objects: registered messages under their full
// names, run-time classes creatable by name, the default look, hook lists
// without hooks, the search delimiters and the colour tables.
#include <gtest/gtest.h>

#include "ExtControlBar.h"
#include "ExtCustomize.h"
#include "ExtHookSpy.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerSkins.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonNodes.h"
#include "ExtTabsMessages.h"
#include "ExtToolkitMessages.h"

#include <set>
#include <string>

namespace {

// RegisterWindowMessageW returns one id per name for the whole session, so registering a name
// again here must give back the id the toolkit already holds. A message registered under a
// different name would have another id and fail the comparison.
TEST(ToolkitStartup, MessagesAreRegisteredUnderTheirFullNames)
{
    struct Case {
        UINT nMsg;
        const wchar_t* pszName;
    };
    const Case cases[] = {
        {CExtPopupMenuWnd::g_nMsgPrepareMenu, L"CExtPopupMenuWnd::g_nMsgPrepareMenu"},
        {CExtPopupBaseWnd::g_nMsgTranslateMouseWheelEvent, L"CExtPopupBaseWnd::g_nMsgTranslateMouseWheelEvent"},
        {CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection,
         L"CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection"},
        {CExtControlBar::g_nMsgCustomNcAreaQuery, L"CExtControlBar::g_nMsgCustomNcAreaQuery"},
        {CExtCustomizeSite::g_nMsgDelayCustomization, L"CExtCustomizeSite::g_nMsgDelayCustomization"},
        {CExtPaintManager::g_nMsgPaintInheritedBackground, L"CExtPaintManager::g_nMsgPaintInheritedBackground"},
        {CExtDurationWnd::g_nMsgChangingNotification, L"CExtDurationWnd::g_nMsgChangingNotification"},
        {CExtDateTimeWnd::g_nMsgChangingNotification, L"CExtDateTimeWnd::g_nMsgChangingNotification"},
        {CExtColorCtrl::g_nMsgColorChanged, L"CExtColorCtrl::g_nMsgColorChanged"},
    };
    std::set<UINT> seen;
    for (const Case& c : cases) {
        // Zero is what a failed registration returns. Without this check, two failures would
        // compare equal in the comparison below.
        EXPECT_NE(0u, c.nMsg) << c.pszName;
        EXPECT_EQ(::RegisterWindowMessageW(c.pszName), c.nMsg) << c.pszName;
        seen.insert(c.nMsg);
    }
    // The set drops repeats, so its size reaches the number of rows only when no two messages
    // share an id.
    EXPECT_EQ(sizeof(cases) / sizeof(cases[0]), seen.size()); // all different
}

// Each name is looked up in MFC's list of run-time classes, then its record is used to make and
// delete one object. A class passes only if its record is linked into the program and carries a
// working factory.
TEST(ToolkitStartup, FortyOneClassesAreCreatableByNameWithSchemaOne)
{
    const char* names[] = {"CExtResourceManager", "CExtPaintManager", "CExtPaintManagerXP",
        "CExtPaintManagerOffice2003", "CExtPaintManagerOffice2003NoThemes", "CExtPaintManagerStudio2005",
        "CExtPaintManagerStudio2008", "CExtPaintManagerNativeXP", "CExtPaintManagerOffice2007_R1",
        "CExtPaintManagerOffice2007_R2_LunaBlue", "CExtPaintManagerOffice2007_R2_Obsidian",
        "CExtPaintManagerOffice2007_R2_Silver", "CExtPaintManagerOffice2007_R3_LunaBlue",
        "CExtPaintManagerOffice2007_R3_Obsidian", "CExtPaintManagerOffice2007_R3_Silver",
        "CExtPaintManagerOffice2007_Blue", "CExtPaintManagerOffice2007_Black", "CExtPaintManagerOffice2007_Silver",
        "CExtPaintManagerOffice2010_R1", "CExtPaintManagerOffice2010_R2_Blue", "CExtPaintManagerOffice2010_R2_Silver",
        "CExtPaintManagerOffice2010_R2_Black", "CExtDynamicControlBar", "CExtCustomizeCmdScreenTip",
        "CExtCustomizeCmdKeyTip", "CExtCustomizeCmdTreeNode", "CExtRibbonNode", "CExtRibbonNodeGroup",
        "CExtRibbonNodeToolGroup", "CExtRibbonNodeToolButton", "CExtRibbonNodeLabel", "CExtRibbonNodeMdiRightButtons",
        "CExtRibbonNodeFile", "CExtRibbonNodeQuickAccessButtonsCollection", "CExtRibbonNodeDialogLauncher",
        "CExtRibbonNodeRightButtonsCollection", "CExtRibbonNodeTabPageCollection", "CExtRibbonNodeTabPage",
        "CExtRibbonNodeGallery", "CExtListCtrlDataSortOrder", "CExtProgressWnd"};
    // Guards the list against lost or added rows. It counts entries, so a name listed twice would
    // still be counted twice.
    EXPECT_EQ(41u, sizeof(names) / sizeof(names[0]));
    for (const char* pszName : names) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
        // FromName returns null for an unknown name. The fatal assertion ends the test before the
        // record is dereferenced, so the names after the first missing one are not tried.
        ASSERT_NE(nullptr, pClass) << pszName;
        // The high bit is MFC's VERSIONABLE_SCHEMA flag and the low part is schema number 1, so
        // both must be present in the record.
        EXPECT_EQ(0x80000001u, pClass->m_wSchema) << pszName;
        // The object comes from the heap and belongs to the caller. Deleting it through CObject
        // works because that destructor is virtual.
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(nullptr, pObject) << pszName;
        EXPECT_TRUE(pObject->IsKindOf(pClass)) << pszName;
        delete pObject;
    }
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CExtPaintManagerOffice2007_Impl")); // not creatable
    CObject* pSkin = CRuntimeClass::CreateObject("CExtPaintManagerOffice2007_Black");
    ASSERT_NE(nullptr, pSkin);
    // The Impl class cannot be created by name, yet it has a run-time record, so it can still
    // serve as a base in IsKindOf checks.
    EXPECT_TRUE(pSkin->IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_Impl)));
    EXPECT_TRUE(pSkin->IsKindOf(RUNTIME_CLASS(CExtPaintManagerXP)));
    delete pSkin;
    // The tool group's record names the ribbon node as its base.
    CExtRibbonNodeToolGroup toolGroup;
    // IsKindOf follows the base links of the run-time records, not the C++ inheritance. The answer
    // therefore depends on the base named in the class's record.
    EXPECT_FALSE(toolGroup.IsKindOf(RUNTIME_CLASS(CExtRibbonNodeGroup)));
    EXPECT_TRUE(toolGroup.IsKindOf(RUNTIME_CLASS(CExtCustomizeCmdTreeNode)));
}

TEST(ToolkitStartup, DefaultLookHooksAndDelimiters)
{
    // IsKindOf also accepts derived classes, so this holds for the XP look and for looks whose
    // records lead back to it.
    EXPECT_TRUE(g_PaintManagerHolder.GetPaintManager()->IsKindOf(RUNTIME_CLASS(CExtPaintManagerXP)));
    for (int idHook : {WH_MOUSE, WH_KEYBOARD, WH_GETMESSAGE, WH_SYSMSGFILTER, WH_CALLWNDPROC, WH_CALLWNDPROCRET})
        EXPECT_EQ((HHOOK)NULL, CExtHookSpy::GetThreadHook(idHook));
    // With 33 characters the valid indexes run from 0 to 32, so the two checks below pin the last
    // and the first character.
    EXPECT_EQ(33, g_strExtKeyboardSearchDelimiters.GetLength());
    EXPECT_EQ(L' ', g_strExtKeyboardSearchDelimiters[32]);
    EXPECT_EQ(L'~', g_strExtKeyboardSearchDelimiters[0]);
    // The quote and the backslash must be escaped inside a string literal, so they are looked for
    // separately. Find returns -1 when a character is absent.
    EXPECT_NE(-1, g_strExtKeyboardSearchDelimiters.Find(L'"'));
    EXPECT_NE(-1, g_strExtKeyboardSearchDelimiters.Find(L'\\'));
}

TEST(ColourTables, OrderColoursAndNames)
{
    const auto& t40 = CExtPopupColorMenuWnd::g_colors;
    const auto& t16 = CExtPopupColorMenuWnd::g_colors16;
    EXPECT_EQ(30302u, t40[0].m_nNameResID);
    EXPECT_EQ(RGB(165, 42, 0), t40[1].m_clrValue);
    // Counting up from 30302 at position 0 would put 30317 at position 15, but that place holds
    // 30325, and 30317 sits at position 23. Code must not work out a position from a resource id.
    EXPECT_EQ(30325u, t40[15].m_nNameResID); // positions, not ids, give the order
    EXPECT_EQ(30317u, t40[23].m_nNameResID);
    // The comparison is exact, so the trailing space is part of the expected name.
    EXPECT_STREQ(L"Pale green ", t40[35].m_sDefaultName);
    EXPECT_EQ(RGB(255, 255, 255), t40[39].m_clrValue);
    EXPECT_EQ(RGB(0, 0, 0), t16[0].m_clrValue);
    EXPECT_EQ(RGB(255, 255, 255), t16[8].m_clrValue);
    EXPECT_EQ(30334u, t16[15].m_nNameResID);
    EXPECT_STREQ(L"Grey - 50", t40[15].GetName());
    // For this id GetName must give back the default text passed to the constructor.
    CExtPopupColorMenuWnd::COLORREF_TABLE_ENTRY unnamed(39990, RGB(1, 2, 3), L"Built-in");
    EXPECT_STREQ(L"Built-in", unnamed.GetName());
}

} // namespace

#include "ExtControlBarGlobals.h"
#include "ExtPopupMenuSite.h"

namespace {

// These objects are shared by the whole process, so the checks also rely on earlier tests in the
// same run leaving nothing behind in them.
TEST(ToolkitStartup, MenuAndDockingObjectsStartEmpty)
{
    EXPECT_TRUE(g_ExtPopupMenuSite.IsEmpty());
    // A zero timeout only polls. The first wait consumes the signal, the second shows that it is
    // gone, and SetEvent afterwards restores the state for later users of the event.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(g_ExtSoundEventInitDone.m_hObject, 0)); // signalled
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(g_ExtSoundEventInitDone.m_hObject, 0));  // auto-reset
    ::SetEvent(g_ExtSoundEventInitDone.m_hObject);
    EXPECT_TRUE(g_listExtPopupMenuTipWnds.IsEmpty());
    EXPECT_TRUE(g_listExtPopupMenus.IsEmpty());
    EXPECT_EQ(0, g_mapExtPopupMenuFocus.GetCount());
    EXPECT_EQ(0, g_arrExtControlBars.GetSize());
    const std::pair<UINT, DWORD> styles[] = {{0xE81B, 0x2800}, {0xE81E, 0x8200}, {0xE81C, 0x1400}, {0xE81D, 0x4100}};
    // The count together with the four successful lookups proves that the map holds these keys and
    // no others.
    EXPECT_EQ(4, g_mapExtDockBarStyles.GetCount());
    for (const auto& style : styles) {
        // Cleared on each pass, so a failed lookup cannot match by way of a value left from the
        // previous one.
        DWORD dwStyle = 0;
        EXPECT_TRUE(g_mapExtDockBarStyles.Lookup(style.first, dwStyle));
        EXPECT_EQ(style.second, dwStyle);
    }
    // The mask looks at the two lowest bits: the first must be set and the second clear. Flags of
    // 0x05 would pass and 0x03 would fail, as higher bits are ignored.
    for (const auto& state : g_ExtDraggingState)
        EXPECT_EQ(0x01, state.m_nFlags & 0x03);
    // Sizes are not negative, so the sum is zero only when both lists are empty.
    EXPECT_EQ(0, g_arrExtDockMarkers[0].GetSize() + g_arrExtDockMarkers[1].GetSize());
    // LoadCursorW returns the same shared handle each time for a system cursor, so comparing
    // handles is enough and nothing has to be freed.
    EXPECT_EQ(::LoadCursorW(NULL, IDC_SIZEWE), g_hCursorExtBarSizeWE);
    EXPECT_EQ(0, g_mapExtCustomizeSites.GetCount());
}

} // namespace
