// The toolkit's process-wide start-up objects, in one file so that their
// order is fixed: the registered messages, the colour tables, the holders of
// the command, resource and paint managers, the shared cursors, the
// animation parameter sets and the run-time classes that archives create by
// name. Destructors run in the reverse order at exit. Every program that
// links the foundation gets this file through the holders it uses and
// through ExtToolkitStartupAnchor.
#include "ExtAnimation.h"
#include "ExtCmdManager.h"
#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtToolkitMessages.h"
#include "ExtControlsMessages.h"
#include "ExtListCtrlDataSortOrder.h"
#include "ExtPopupMenuWnd.h"
#include "ExtPopupMenuSite.h"
#include "ExtControlBarGlobals.h"
#include "ExtControlBar.h"
#include "ExtToolControlBar.h"
#include "ExtCustomize.h"
#include "ExtTabsMessages.h"
#include "ExtPaintManagerSkins.h"
#include "ExtRibbonNodes.h"

// The address matters here, not the value: ExtToolkitStartupAnchor.h stores it in a static pointer
// in each file that includes it. That reference makes the linker take this object file out of a
// static library, and with it the initialisers below. The anchor is a plain constant and has no
// place in their order.
int ExtToolkitStartupAnchor = 0;

// 1: the popup menu site, popup menus and their base.
CExtPopupMenuSite g_ExtPopupMenuSite;
// RegisterWindowMessageW gives the same id, from 0xC000 to 0xFFFF, for the same string throughout
// the session, and 0 on failure. The string is the key, so modules that exchange a message have to
// spell it alike. Until its line has run, each of these statics holds 0, which is WM_NULL; an
// initialiser in another source file can't count on them, as the language sets no order between
// source files.
UINT CExtPopupMenuWnd::g_nMsgPrepareMenu = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgPrepareMenu");
UINT CExtPopupMenuWnd::g_nMsgPrepareOneMenuLevel = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgPrepareOneMenuLevel");
UINT CExtPopupMenuWnd::g_nMsgPrepareDesktopBk = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgPrepareDesktopBk");
UINT CExtPopupMenuWnd::g_nMsgPopupNext = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgPopupNext");
UINT CExtPopupMenuWnd::g_nMsgPopupPrev = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgPopupPrev");
UINT CExtPopupMenuWnd::g_nMsgNotifyMenuExpanded = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgNotifyMenuExpanded");
UINT CExtPopupMenuWnd::g_nMsgNotifyMenuClosed = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgNotifyMenuClosed");
UINT CExtPopupMenuWnd::g_nMsgPopupDrawItem = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgPopupDrawItem");
UINT CExtPopupMenuWnd::g_nMsgPopupDrawLeftArea = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgPopupDrawLeftArea");
UINT CExtPopupMenuWnd::g_nMsgPopupDrawBackground = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgPopupDrawBackground");
UINT CExtPopupMenuWnd::g_nMsgCreateInplaceEdit = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgCreateInplaceEdit");
// The string names the class that declares the id, here the base and not CExtPopupMenuWnd. A line
// copied from a neighbour needs its own string as well as its own variable; otherwise two messages
// share one id and their handlers can't tell them apart.
UINT CExtPopupBaseWnd::g_nMsgTranslateKeyboardEvent = ::RegisterWindowMessageW(L"CExtPopupBaseWnd::g_nMsgTranslateKeyboardEvent");
UINT CExtPopupBaseWnd::g_nMsgTranslateMouseClickEvent = ::RegisterWindowMessageW(L"CExtPopupBaseWnd::g_nMsgTranslateMouseClickEvent");
UINT CExtPopupBaseWnd::g_nMsgTranslateMouseMoveEvent = ::RegisterWindowMessageW(L"CExtPopupBaseWnd::g_nMsgTranslateMouseMoveEvent");
UINT CExtPopupBaseWnd::g_nMsgTranslateMouseWheelEvent = ::RegisterWindowMessageW(L"CExtPopupBaseWnd::g_nMsgTranslateMouseWheelEvent");

// 2: menu sounds, the tip window registry, the keyboard search delimiters
// (the last one a blank) and the popup menu registry.
CExtSoundPlayer::CExtSoundPlayerAutoPtr g_SoundPlayerHolder;
CExtSoundPlayer::InternalSoundEventInitDone_t g_ExtSoundEventInitDone;
CCriticalSection g_csExtSoundStart;
// The 10 is the number of list nodes allocated at a time and no limit on the length. The list
// holds bare pointers: its destructor frees the nodes but not the windows, so a tip window has to
// be taken out before it is deleted, or a stale pointer stays behind.
CTypedPtrList<CPtrList, CExtPopupMenuTipWnd*> g_listExtPopupMenuTipWnds(10);
const CString g_strExtKeyboardSearchDelimiters = L"~`!@#$%^&*()_-+={}[]:;\"'|\\<,>.?/ ";
CTypedPtrList<CPtrList, CExtPopupMenuWnd*> g_listExtPopupMenus(10);

// 3: more popup-menu messages and the colour menu's.
UINT CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation");
UINT CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery");
UINT CExtPopupMenuWnd::g_nMsgItemCoveringNotification = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgItemCoveringNotification");
UINT CExtPopupMenuWnd::g_nMsgTearOff = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgTearOff");
UINT CExtPopupMenuWnd::g_nMsgCustomFloatPos = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgCustomFloatPos");
static CMap<CExtPopupMenuWnd*, CExtPopupMenuWnd*, int, int>& InitMenuFocusMap(
    CMap<CExtPopupMenuWnd*, CExtPopupMenuWnd*, int, int>& map)
{
    // Allocates the 17 buckets at once, where a CMap otherwise waits for the first insertion. The
    // map must be empty, because InitHashTable throws the old bucket table away without moving
    // entries over. A CMap doesn't add buckets by itself as it fills, so a longer table has to be
    // asked for here.
    map.InitHashTable(17);
    return map;
}
CMap<CExtPopupMenuWnd*, CExtPopupMenuWnd*, int, int> g_mapExtPopupMenuFocus(10);
// The comma expression drops the returned reference and stores true; the flag gives the call a
// place among the initialisers. Those in one file run from top to bottom, so this line has to stay
// below the map. Above it, the call would work on an object whose constructor has yet to run and
// would then reset it.
static const bool s_bMenuFocusMapSized = (InitMenuFocusMap(g_mapExtPopupMenuFocus), true);
UINT CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu");
UINT CExtPopupColorMenuWnd::g_nMsgNotifyColorChanged = ::RegisterWindowMessageW(L"CExtPopupColorMenuWnd::g_nMsgNotifyColorChanged");
UINT CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally = ::RegisterWindowMessageW(L"CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally");
UINT CExtPopupColorMenuWnd::g_nMsgNotifyCustColor = ::RegisterWindowMessageW(L"CExtPopupColorMenuWnd::g_nMsgNotifyCustColor");

// 4: the colour menu's tables (COLORREF values are 0x00BBGGRR).
const CExtPopupColorMenuWnd::COLORREF_TABLE_ENTRY CExtPopupColorMenuWnd::g_colors[40] = {
    {30302, 0x000000, L"Black"},
    {30303, 0x002AA5, L"Brown"},
    {30304, 0x404000, L"Dark Olive Green"},
    {30305, 0x005500, L"Dark Green"},
    {30306, 0x5E0000, L"Dark Teal"},
    {30307, 0x8B0000, L"Dark blue"},
    {30308, 0x82004B, L"Indigo"},
    {30309, 0x282828, L"Dark grey"},
    {30310, 0x00008B, L"Dark red"},
    {30311, 0x2068FF, L"Orange"},
    {30312, 0x008B8B, L"Dark yellow"},
    {30313, 0x009300, L"Green"},
    {30314, 0x8E8E38, L"Teal"},
    {30315, 0xFF0000, L"Blue"},
    {30316, 0xC07B7B, L"Blue-grey"},
    {30325, 0x666666, L"Grey - 50"},
    {30318, 0x0000FF, L"Red"},
    {30319, 0x5BADFF, L"Light orange"},
    {30320, 0x32CD32, L"Lime"},
    {30321, 0x71B33C, L"Sea green"},
    {30322, 0xD4FF7F, L"Aqua"},
    {30323, 0xC09E7D, L"Light blue"},
    {30324, 0x800080, L"Violet"},
    {30317, 0x7F7F7F, L"Grey - 40"},
    {30326, 0xCBC0FF, L"Pink"},
    {30327, 0x00D7FF, L"Gold"},
    {30328, 0x00FFFF, L"Yellow"},
    {30329, 0x00FF00, L"Bright green"},
    {30330, 0xD0E040, L"Turquoise"},
    {30331, 0xFFFFC0, L"Skyblue"},
    {30332, 0x480048, L"Plum"},
    {30333, 0xC0C0C0, L"Light grey"},
    {30334, 0xE1E4FF, L"Rose"},
    {30335, 0x8CB4D2, L"Tan"},
    {30336, 0xE0FFFF, L"Light yellow"},
    {30337, 0x98FB98, L"Pale green "},
    {30338, 0xEEEEAF, L"Pale turquoise"},
    {30339, 0x8B8368, L"Pale blue"},
    {30340, 0xFAE6E6, L"Lavender"},
    {30341, 0xFFFFFF, L"White"},
};
// Each of the 16 rows repeats a row of g_colors with the same number, value and name, so a change
// to a shared colour has to be made in both tables. Red is the lowest byte: 0x00008B is red 139
// without green or blue, hence Dark red, while 0x8B0000 is Dark blue. The number does not give the
// position in g_colors, where 30325 stands at index 15 and 30317 at index 23.
const CExtPopupColorMenuWnd::COLORREF_TABLE_ENTRY CExtPopupColorMenuWnd::g_colors16[16] = {
    {30302, 0x000000, L"Black"},
    {30325, 0x666666, L"Grey - 50"},
    {30310, 0x00008B, L"Dark red"},
    {30312, 0x008B8B, L"Dark yellow"},
    {30313, 0x009300, L"Green"},
    {30308, 0x82004B, L"Indigo"},
    {30307, 0x8B0000, L"Dark blue"},
    {30306, 0x5E0000, L"Dark Teal"},
    {30341, 0xFFFFFF, L"White"},
    {30333, 0xC0C0C0, L"Light grey"},
    {30318, 0x0000FF, L"Red"},
    {30328, 0x00FFFF, L"Yellow"},
    {30329, 0x00FF00, L"Bright green"},
    {30331, 0xFFFFC0, L"Skyblue"},
    {30315, 0xFF0000, L"Blue"},
    {30334, 0xE1E4FF, L"Rose"},
};
UINT CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection");
UINT CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgSelectAll = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgSelectAll");

// 5: the managers' holders, each class registered before its holder.
CExtCmdManager::CExtCmdManagerAutoPtr g_CmdManager;
// IMPLEMENT_SERIAL defines the run-time class, a function that creates an object through the
// default constructor, and a static object that enters the class in the module's list. CArchive
// looks a stored class name up in that list, so renaming a class makes its old archives
// unreadable. VERSIONABLE_SCHEMA lets an archive with a schema number other than 1 reach
// Serialize, where GetObjectSchema can tell the two apart, instead of being refused.
IMPLEMENT_SERIAL(CExtResourceManager, CObject, VERSIONABLE_SCHEMA | 1)
CExtResourceManager::CExtResourceManagerAutoPtr g_ResourceManager;
// The second argument has to be the direct base, since IsKindOf climbs these links: from
// CExtPaintManagerOffice2007_Blue through R3_LunaBlue, R2_LunaBlue, Office2007_Impl, Office2003
// and XP to CExtPaintManager. The two _Impl classes use IMPLEMENT_DYNAMIC, so IsKindOf knows them
// but they can't be created by name. The paint manager's holder ends the group; built after the
// command and resource managers' holders, it is destroyed while those two still stand.
IMPLEMENT_SERIAL(CExtPaintManager, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerXP, CExtPaintManager, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2003, CExtPaintManagerXP, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2003NoThemes, CExtPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerStudio2005, CExtPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerStudio2008, CExtPaintManagerStudio2005, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerNativeXP, CExtPaintManager, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CExtPaintManagerOffice2007_Impl, CExtPaintManagerOffice2003)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R1, CExtPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R2_LunaBlue, CExtPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R2_Obsidian, CExtPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R2_Silver, CExtPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R3_LunaBlue, CExtPaintManagerOffice2007_R2_LunaBlue, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R3_Obsidian, CExtPaintManagerOffice2007_R2_Obsidian, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R3_Silver, CExtPaintManagerOffice2007_R2_Silver, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_Blue, CExtPaintManagerOffice2007_R3_LunaBlue, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_Black, CExtPaintManagerOffice2007_R3_Obsidian, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_Silver, CExtPaintManagerOffice2007_R3_Silver, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CExtPaintManagerOffice2010_Impl, CExtPaintManagerOffice2007_Impl)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2010_R1, CExtPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2010_R2_Blue, CExtPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2010_R2_Silver, CExtPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2010_R2_Black, CExtPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
CExtPaintManager::CExtPaintManagerAutoPtr g_PaintManagerHolder;

// 6: frames and control bars; the bars' shared system cursors.
UINT CExtNcFrameImpl::g_nMsgFindExtNcFrameImpl = ::RegisterWindowMessageW(L"CExtNcFrameImpl::g_nMsgFindExtNcFrameImpl");
UINT CExtNcFrameWatchMDIMF::g_nMsgSurface = ::RegisterWindowMessageW(L"CExtNcFrameWatchMDIMF::g_nMsgSurface");
// With a NULL instance the cursors are the system's own shared ones. The handles stay valid
// without being freed and must not be passed to DestroyCursor.
HCURSOR g_hCursorExtBarArrow = ::LoadCursorW(NULL, IDC_ARROW);
HCURSOR g_hCursorExtBarSizeAll = ::LoadCursorW(NULL, IDC_SIZEALL);
HCURSOR g_hCursorExtBarSizeNS = ::LoadCursorW(NULL, IDC_SIZENS);
HCURSOR g_hCursorExtBarSizeWE = ::LoadCursorW(NULL, IDC_SIZEWE);
CArray<CExtControlBar*, CExtControlBar*> g_arrExtControlBars;
CMap<UINT, UINT, DWORD, DWORD> g_mapExtDockBarStyles(10);
// Not static, so it can be called again after start-up. RemoveAll makes each call end with exactly
// the four entries below, whatever the map held before.
void InitDockBarStyleMap()
{
    g_mapExtDockBarStyles.RemoveAll();
    g_mapExtDockBarStyles.SetAt(0xE81B, 0x2800); // top: CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
    // The other sides follow the pattern of the top one, alignment to a side plus a border on the
    // opposite edge: 0x8200 is CBRS_ALIGN_BOTTOM (0x8000) with CBRS_BORDER_TOP (0x0200), 0x1400 is
    // left with a right border, and 0x4100 is right with a left border.
    g_mapExtDockBarStyles.SetAt(0xE81E, 0x8200); // bottom
    g_mapExtDockBarStyles.SetAt(0xE81C, 0x1400); // left
    g_mapExtDockBarStyles.SetAt(0xE81D, 0x4100); // right
}
// Fills the map once at start-up, by the same means as s_bMenuFocusMapSized and with the same need
// to stand below the map it works on.
static const bool s_bDockBarStylesBuilt = (InitDockBarStyleMap(), true);
UINT CExtControlBar::g_nMsgQueryFocusChangingEnabled = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgQueryFocusChangingEnabled");
UINT CExtControlBar::g_nMsgQueryRepositionCalcEffect = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgQueryRepositionCalcEffect");
UINT CExtControlBar::g_nMsgQueryIcon = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgQueryIcon");
UINT CExtControlBar::g_nMsgPutToPopupMenu = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgPutToPopupMenu");
UINT CExtControlBar::g_nMsgConstructPopupMenu = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgConstructPopupMenu");
UINT CExtControlBar::g_nMsgCreateTabbedBar = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgCreateTabbedBar");
UINT CExtControlBar::g_nMsgDrawTrackedArea = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgDrawTrackedArea");
UINT CExtControlBar::g_nMsgCustomNcAreaQuery = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgCustomNcAreaQuery");

// 7: frame flags, drag states, dock markers, dynamic bars.
CTypedPtrMap<CMapPtrToWord, CFrameWnd*, unsigned short> g_mapExtFrameFlags(10);
CExtControlBarDraggingState g_ExtDraggingState[2];
// The first index picks one of two growable arrays, the second a marker within it. The arrays
// start empty and free only their own storage, not the marker windows.
CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*> g_arrExtDockMarkers[2];
IMPLEMENT_SERIAL(CExtDynamicControlBar, CExtControlBar, VERSIONABLE_SCHEMA | 1)
UINT CExtDynamicBarSite::g_nMsgFindDynamicBarSite = ::RegisterWindowMessageW(L"CExtDynamicBarSite::g_nMsgFindDynamicBarSite");

// 8: tab page container cursor, toolbars, customization, tab window cursor.
HCURSOR g_hCursorExtTabPageContainer = ::LoadCursorW(NULL, IDC_ARROW);
UINT CExtToolControlBar::g_nMsgTrackButtonMenu = ::RegisterWindowMessageW(L"CExtToolControlBar::g_nMsgTrackButtonMenu");
UINT CExtToolControlBar::g_nMsgContinueTrackMenu = ::RegisterWindowMessageW(L"CExtToolControlBar::g_nMsgContinueTrackMenu");
UINT CExtMenuControlBar::g_nMsgPrepareSystemMenu = ::RegisterWindowMessageW(L"CExtMenuControlBar::g_nMsgPrepareSystemMenu");
IMPLEMENT_SERIAL(CExtCustomizeCmdScreenTip, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtCustomizeCmdKeyTip, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtCustomizeCmdTreeNode, CObject, VERSIONABLE_SCHEMA | 1)
UINT CExtCustomizeSite::g_nMsgQueryCustomizeSite = ::RegisterWindowMessageW(L"CExtCustomizeSite::g_nMsgQueryCustomizeSite");
UINT CExtCustomizeSite::g_nMsgAssignAccelTable = ::RegisterWindowMessageW(L"CExtCustomizeSite::g_nMsgAssignAccelTable");
UINT CExtCustomizeSite::g_nMsgSyncAccelTable = ::RegisterWindowMessageW(L"CExtCustomizeSite::g_nMsgSyncAccelTable");
UINT CExtCustomizeSite::g_nMsgSyncContent = ::RegisterWindowMessageW(L"CExtCustomizeSite::g_nMsgSyncContent");
UINT CExtCustomizeSite::g_nMsgDelayCustomization = ::RegisterWindowMessageW(L"CExtCustomizeSite::g_nMsgDelayCustomization");
// Windows may give a destroyed window's handle to a new one, so an entry left behind could later
// answer for the wrong window. Lookup is the way to test for a handle, as operator[] adds an entry
// when there is none.
CMap<HWND, HWND, CExtCustomizeSite*, CExtCustomizeSite*> g_mapExtCustomizeSites(10);
HCURSOR g_hCursorExtTabWnd = ::LoadCursorW(NULL, IDC_ARROW);

// 9: date picker, ribbon nodes, the paint manager's message, animation sets.
UINT CExtDatePickerWnd::g_nMsgSelectionNotification = ::RegisterWindowMessageW(L"CExtDatePickerWnd::g_nMsgSelectionNotification");
// CExtRibbonNodeFile climbs through the gallery, the plain ribbon node and the customize tree node
// to CObject. Code that tests for CExtRibbonNodeGallery with IsKindOf therefore matches a file
// node too, and has to test for the file node first where the two differ.
IMPLEMENT_SERIAL(CExtRibbonNode, CExtCustomizeCmdTreeNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeGroup, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeToolGroup, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeToolButton, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeLabel, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeMdiRightButtons, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeGallery, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeFile, CExtRibbonNodeGallery, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeQuickAccessButtonsCollection, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeDialogLauncher, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeRightButtonsCollection, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeTabPageCollection, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtRibbonNodeTabPage, CExtRibbonNode, VERSIONABLE_SCHEMA | 1)
UINT CExtPaintManager::g_nMsgPaintInheritedBackground = ::RegisterWindowMessageW(L"CExtPaintManager::g_nMsgPaintInheritedBackground");
// Makes sure that ExtAnimationParameterSet has been called by this point of the order; the result
// is dropped. An initialiser further up, or in a source file that happens to run earlier, can't
// rely on this call.
static const bool s_bAnimationSetsBuilt = (ExtAnimationParameterSet(0), true);

// 10: popup controls, list and tree controls, duration window.
UINT CExtPopupControlMenuWnd::g_nMsgControlInputRetranslate = ::RegisterWindowMessageW(L"CExtPopupControlMenuWnd::g_nMsgControlInputRetranslate");
UINT CExtPopupInplaceListBox::g_nMsgPopupListBoxInitContent = ::RegisterWindowMessageW(L"CExtPopupInplaceListBox::g_nMsgPopupListBoxInitContent");
UINT CExtPopupInplaceListBox::g_nMsgPopupListBoxItemMeasure = ::RegisterWindowMessageW(L"CExtPopupInplaceListBox::g_nMsgPopupListBoxItemMeasure");
UINT CExtPopupInplaceListBox::g_nMsgPopupListBoxItemDraw = ::RegisterWindowMessageW(L"CExtPopupInplaceListBox::g_nMsgPopupListBoxItemDraw");
UINT CExtPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK = ::RegisterWindowMessageW(L"CExtPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK");
UINT CExtPopupInplaceListBox::g_nMsgPopupListBoxSelEndCancel = ::RegisterWindowMessageW(L"CExtPopupInplaceListBox::g_nMsgPopupListBoxSelEndCancel");
UINT CExtPopupInplaceListBox::g_nMsgPopupListBoxSelChange = ::RegisterWindowMessageW(L"CExtPopupInplaceListBox::g_nMsgPopupListBoxSelChange");
UINT CExtPopupInplaceListBox::g_nMsgPopupListBoxItemClick = ::RegisterWindowMessageW(L"CExtPopupInplaceListBox::g_nMsgPopupListBoxItemClick");
UINT CExtPopupInplaceDatePicker::g_nMsgPopupDatePickerInitContent = ::RegisterWindowMessageW(L"CExtPopupInplaceDatePicker::g_nMsgPopupDatePickerInitContent");
IMPLEMENT_SERIAL(CExtListCtrlDataSortOrder, CObject, VERSIONABLE_SCHEMA | 1)
UINT CExtHeaderCtrl::g_nMsgHeaderButtonClick = ::RegisterWindowMessageW(L"CExtHeaderCtrl::g_nMsgHeaderButtonClick");
// Gives storage to a static whose class ExtToolkitMessages.h declares with nothing else in it. The
// language wants the same definition of a class throughout a program, so a fuller CExtTreeCtrl has
// to replace that short one and keep this member.
UINT CExtTreeCtrl::g_nMsgTreeItemDelayedFocus = ::RegisterWindowMessageW(L"CExtTreeCtrl::g_nMsgTreeItemDelayedFocus");
UINT CExtContentExpandWnd::g_nMsgPaintItemContent = ::RegisterWindowMessageW(L"CExtContentExpandWnd::g_nMsgPaintItemContent");
UINT CExtPageContainerWnd::g_nMsgQueryCancelResetDragCursor = ::RegisterWindowMessageW(L"CExtPageContainerWnd::g_nMsgQueryCancelResetDragCursor");
HCURSOR g_hCursorExtDurationWnd = ::LoadCursorW(NULL, IDC_ARROW);
UINT CExtDurationWnd::g_nMsgChangingNotification = ::RegisterWindowMessageW(L"CExtDurationWnd::g_nMsgChangingNotification");
// Shares its variable name with the CExtDurationWnd message above, but the class name in the
// string makes the two ids differ, so a handler for one does not receive the other.
UINT CExtDateTimeWnd::g_nMsgChangingNotification = ::RegisterWindowMessageW(L"CExtDateTimeWnd::g_nMsgChangingNotification");
UINT CExtColorCtrl::g_nMsgColorChanged = ::RegisterWindowMessageW(L"CExtColorCtrl::g_nMsgColorChanged");
// The base is an MFC control, whose run-time class the library supplies. An object created by name
// comes from the default constructor.
IMPLEMENT_SERIAL(CExtProgressWnd, CProgressCtrl, VERSIONABLE_SCHEMA | 1)
