// The docking context menus: the panels list that a right click on a bar, a
// dock bar or a floating frame's caption opens, announced to the frame before
// and after the toolkit fills it, and a toolbar's "Add/remove buttons" item.
#include "ExtControlBarMenuEvent.h"

#include "AfxMiniFrame.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBarGlobals.h"
#include "ExtCustomize.h"
#include "ExtDockBar.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {
// These ids are looked up in the command profile of the window's frame: AppendCustomizeItem adds
// nothing while its command is missing there, and FillAddRemoveButtonsMenu first registers them
// from the menu resource below.
const UINT kCustomizeCmdId = 30189;
const UINT kAddRemoveButtonsCmdId = 30190;
const UINT kResetToolbarCmdId = 30213;
// The menu resource that registers the customize commands above.
const UINT kCustomizeCommandsMenuId = 30188;
const UINT kMenuTrackFlags = 0x800;
// Marks of the add/remove sub-menu item's first flag byte.
const BYTE kAddRemoveItemMarks = 0x08 | 0x10 | 0x20;

// Walks the runtime class chain comparing names, so a class can be tested without its declaration,
// and objects of derived classes match too. A null object gives false.
bool IsKindOfName(const CObject* pObject, const char* pszClassName)
{
    if (pObject == NULL)
        return false;
    for (CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != NULL; pClass = pClass->m_pBaseClass)
        if (pClass->m_lpszClassName != NULL && ::strcmp(pClass->m_lpszClassName, pszClassName) == 0)
            return true;
    return false;
}

// An index outside the menu counts as no separator, so callers may pass i - 1 or the count minus
// one without a check; in an empty menu the latter is -1 and gives false.
bool IsSeparatorAt(CExtPopupMenuWnd* pPopup, int nIndex)
{
    return nIndex >= 0 && nIndex < pPopup->ItemGetCount() &&
           pPopup->GetItemCommandId(nIndex) == CExtPopupMenuWnd::idSeparator;
}

CFrameWnd* DockingFrameOfWindow(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    // The dock site is preferred to the parent chain, because a floating bar's nearest parent
    // frame is the mini frame and not the frame it docks in.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)) && static_cast<CControlBar*>(pWnd)->m_pDockSite != NULL)
        return static_cast<CControlBar*>(pWnd)->m_pDockSite;
    CFrameWnd* pFrame = pWnd->GetParentFrame();
    // A mini dock frame only carries floating bars, so the search goes on to the frame above it.
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    return pFrame;
}

// Every toolkit bar that docks in the frame, in the order of construction
// (the frame's docked, floating and hidden bars alike).
void CollectBarsOfFrame(CFrameWnd* pFrame, CArray<CExtControlBar*, CExtControlBar*>& arrBars)
{
    arrBars.RemoveAll();
    for (INT_PTR i = 0; i < g_arrExtControlBars.GetSize(); i++) {
        CExtControlBar* pBar = g_arrExtControlBars[i];
        // The registry can hold bars whose window does not exist yet or no longer exists; they
        // have no place in a menu.
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
            continue;
        CFrameWnd* pSite = pBar->m_pDockSite;
        // Without a dock site the frame is found through the parents, again stepping over a
        // floating mini frame, so that the comparison below is made against the docking frame.
        if (pSite == NULL) {
            pSite = pBar->GetParentFrame();
            if (pSite != NULL && pSite->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
                pSite = pSite->GetParentFrame();
        }
        if (pSite == pFrame)
            arrBars.Add(pBar);
    }
}

// A menu that was not tracked stays the builder's to delete.
void DiscardMenu(CExtPopupMenuWnd* pPopup) { delete pPopup; }

// The panels lists of right clicks on dock bars, bars, the status bar and
// floating frames end with "&Customize ..." when a customize site serves the
// source, unless the source is a toolbar kept out of customization.
bool OffersCustomizeItem(SHORT nEventKind, CWnd* pWndSrc)
{
    switch (nEventKind) {
    case CExtControlBar::POPUP_MENU_EVENT_DATA::kindDockBarContextMenu:
    case CExtControlBar::POPUP_MENU_EVENT_DATA::kindControlBarContextMenu:
    case CExtControlBar::POPUP_MENU_EVENT_DATA::kindControlBarNcContextMenu:
    case CExtControlBar::POPUP_MENU_EVENT_DATA::kindStatusBarContextMenu:
    case CExtControlBar::POPUP_MENU_EVENT_DATA::kindMiniFrameContextMenu:
        break;
    // The remaining kinds get no customize item. The menu bar's kind 6 ends here, although
    // IsControlBarMenuEvent counts it among the panels lists.
    default:
        return false;
    }
    if (pWndSrc == NULL || pWndSrc->GetSafeHwnd() == NULL ||
        CExtCustomizeSite::FindSiteForWindow(pWndSrc->m_hWnd) == NULL)
        return false;
    // The flag is tested just for toolbars; other bars and dock bars need nothing more than a
    // customize site.
    if (pWndSrc->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) &&
        (static_cast<CExtToolControlBar*>(pWndSrc)->m_nCustomizeFlags & CExtToolControlBar::customizeEnabled) == 0)
        return false;
    return true;
}

// Appends "&Customize ..." (always enabled) after a separator, when the
// frame's command profile knows the command.
void AppendCustomizeItem(CExtPopupMenuWnd* pPopup, HWND hWndFrame)
{
    LPCTSTR pszProfile = g_CmdManager->GetProfileNameForWindow(hWndFrame);
    if (pszProfile == NULL || g_CmdManager->GetCommand(pszProfile, kCustomizeCmdId) == NULL)
        return;
    // FillBarsListMenu has already collapsed double separators when this runs, so the check here
    // must prevent a new pair. An empty menu gets no separator at all.
    const int nCount = pPopup->ItemGetCount();
    if (nCount > 0 && !IsSeparatorAt(pPopup, nCount - 1))
        pPopup->InsertItem(CExtPopupMenuWnd::idSeparator);
    // The new item goes to the end, hence the flag is set on the last index. Should the insertion
    // fail, the separator above is left last and FillBarsListMenu strips it.
    if (pPopup->InsertItem(kCustomizeCmdId, -1, NULL, NULL, hWndFrame))
        pPopup->GetItemData(pPopup->ItemGetCount() - 1)
            .SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2AlwaysEnabled, true);
}
}  // namespace

// ---- the event record ----

CExtControlBar::POPUP_MENU_EVENT_DATA::POPUP_MENU_EVENT_DATA(SHORT nEventKind, CExtPopupMenuWnd* pPopupMenu,
                                                             CWnd* pWndEventSrc, CPoint ptScreen, UINT nMsgID,
                                                             CObject* pEventSrc)
    : m_nEventKind(nEventKind), m_pPopupMenu(pPopupMenu), m_pWndEventSrc(pWndEventSrc), m_nMsgID(nMsgID),
      m_pObjectSrc(pEventSrc), m_pWndInitialTarget(NULL), m_bPostNotification(false), m_ptScreen(ptScreen)
{
    // One negative coordinate is enough to replace the whole point. FillBarsListMenu relies on
    // this by passing (-1, -1), which puts the current cursor position in the record.
    if (m_ptScreen.x < 0 || m_ptScreen.y < 0) {
        if (!::GetCursorPos(&m_ptScreen))
            m_ptScreen = CPoint(0, 0);
    }
}

// The first test is a range over the enumerators' values, so a new kind numbered between 0 and 6
// would become a panels list without further change. Kind 7 gives false, kind 11 gives true
// through the separate comparison.
bool CExtControlBar::POPUP_MENU_EVENT_DATA::IsControlBarMenuEvent() const
{
    return (m_nEventKind >= kindDockBarContextMenu && m_nEventKind <= kindMenuBarContextMenu) ||
           m_nEventKind == kindOptionsButtonPanelsMenu || m_nEventKind == kindChevronPanelsMenu;
}

bool CExtControlBar::POPUP_MENU_EVENT_DATA::NotifyTarget(bool bPostNotification)
{
    // The receiver gets the same record twice and tells the two calls apart by this flag: false
    // before the toolkit fills the menu, true after. The target is worked out afresh on both
    // calls.
    m_bPostNotification = bPostNotification;
    m_pWndInitialTarget = NULL;
    if (m_pWndEventSrc != NULL && m_pWndEventSrc->GetSafeHwnd() != NULL) {
        // For a control bar the dock site is the target as it stands, with no fallback to its
        // parents: a bar without a dock site notifies nobody and the result is false. Other
        // windows use their parent frame, past a mini frame, or else their direct parent.
        if (m_pWndEventSrc->IsKindOf(RUNTIME_CLASS(CControlBar))) {
            m_pWndInitialTarget = static_cast<CControlBar*>(m_pWndEventSrc)->m_pDockSite;
        } else {
            CFrameWnd* pFrame = m_pWndEventSrc->GetParentFrame();
            if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
                pFrame = pFrame->GetParentFrame();
            m_pWndInitialTarget = pFrame != NULL ? static_cast<CWnd*>(pFrame) : m_pWndEventSrc->GetParent();
        }
    }
    if (m_pWndInitialTarget == NULL || m_pWndInitialTarget->GetSafeHwnd() == NULL)
        return false;
    // The message is sent and not posted, because it carries a pointer to this record.
    // FillBarsListMenu keeps the record on its stack, so it has to be handled before the call
    // returns.
    return m_pWndInitialTarget->SendMessage(g_nMsgConstructPopupMenu, (WPARAM)this, 0) != 0;
}

// ---- the panels list ----

bool CExtDockBar::FillBarsListMenu(CFrameWnd* pFrame, CExtPopupMenuWnd* pPopup, SHORT nEventKind, CWnd* pWndSrc,
                                   UINT nMsg, CObject* pEventObject)
{
    if (pPopup == NULL)
        return false;
    // One record serves both notifications, so what a handler changes in it during the first call
    // is still there in the second.
    CExtControlBar::POPUP_MENU_EVENT_DATA data(nEventKind, pPopup, pWndSrc, CPoint(-1, -1), nMsg, pEventObject);
    // A non-zero answer means the application has filled the menu itself. The toolkit then adds
    // neither bars nor the customize item, but separator clean-up and the second notification
    // still take place.
    const bool bHandled = data.NotifyTarget(false);
    if (!bHandled && pFrame != NULL && pFrame->GetSafeHwnd() != NULL) {
        CArray<CExtControlBar*, CExtControlBar*> arrBars;
        CollectBarsOfFrame(pFrame, arrBars);
        const bool bOleActive = CExtControlBar::IsOleInPlaceActive(pFrame);
        LPCTSTR pszProfile = g_CmdManager->GetProfileNameForWindow(pFrame->m_hWnd);
        CExtControlBar* pLastAdded = NULL;
        for (INT_PTR i = 0; i < arrBars.GetSize(); i++) {
            CExtControlBar* pBar = arrBars[i];
            if (pBar == NULL || pBar->GetSafeHwnd() == NULL || IsKindOfName(pBar, "CExtDynControlBar"))
                continue;
            // A bar in MFC's temporarily hidden state is left out, since its visibility is not the
            // user's choice at that moment.
            if ((pBar->m_nStateFlags & CControlBar::tempHide) != 0)
                continue;
            // Bars with this style give way while an OLE object is active in place, so they are
            // not offered for showing during that time.
            if ((pBar->m_dwStyle & CBRS_HIDE_INPLACE) != 0 && bOleActive)
                continue;
            CString strText;
            pBar->GetWindowText(strText);
            // The window text becomes the item's text, so a bar without a caption has nothing to
            // show in the list.
            if (strText.IsEmpty())
                continue;
            // A separator marks each change between fixed and other bars, compared with the last
            // bar that really gave an item. It goes in before the current bar has added anything:
            // if that bar adds nothing and the next one is of the same style, two separators
            // follow each other and the loop further down merges them.
            if (pLastAdded != NULL && pLastAdded->IsFixedDockStyle() != pBar->IsFixedDockStyle())
                pPopup->InsertItem(CExtPopupMenuWnd::idSeparator);
            const UINT nBarId = (UINT)pBar->GetDlgCtrlID();
            // The bar's id needs a command in the profile with the caption as menu text. This has
            // to happen before the bar adds its item below.
            if (pszProfile != NULL) {
                CExtCmdItem cmd(nBarId);
                cmd.m_sMenuText = strText;
                cmd.LoadTextsFromStringResource();
                // The caption is set again because loading from the string resource may have
                // replaced it; the window text is to win.
                cmd.m_sMenuText = strText;
                CExtCmdItem* pExisting = g_CmdManager->GetCommand(pszProfile, nBarId);
                // A command that is already registered is kept and merely completed from the new
                // one, so texts it already has are not thrown away.
                if (pExisting != NULL)
                    pExisting->FillEmptyFrom(cmd);
                else
                    g_CmdManager->SetCommand(pszProfile, cmd, false);
            }
            // A bar that adds no item does not become the reference for the next separator
            // decision.
            if (pBar->AddToShowHidePanelsMenu(pPopup))
                pLastAdded = pBar;
        }
    }
    // No two separators in a row.
    for (int i = 1; i < pPopup->ItemGetCount();) {
        // After a removal the index stays put, because the following item has moved into that
        // place. With item, separator, separator, separator, item, index 2 is removed twice, then
        // the last item is found there and the loop ends with a single separator.
        if (IsSeparatorAt(pPopup, i) && IsSeparatorAt(pPopup, i - 1))
            pPopup->RemoveItem(i);
        else
            i++;
    }
    // The customize item comes after the separator pass and before the second notification, so the
    // application sees it and can still edit or remove it.
    if (!bHandled && OffersCustomizeItem(nEventKind, pWndSrc) && pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        AppendCustomizeItem(pPopup, pFrame->m_hWnd);
    // The answer to the second notification is not used: the menu is taken as the application
    // leaves it.
    data.NotifyTarget(true);
    // Trailing separators are removed last, so that one left by the application or by a failed
    // customize insertion goes too. The menu may end up empty, which BuildBarsListMenu treats as
    // no menu.
    while (pPopup->ItemGetCount() > 0 && IsSeparatorAt(pPopup, pPopup->ItemGetCount() - 1))
        pPopup->RemoveItem(pPopup->ItemGetCount() - 1);
    return true;
}

// "Reset Toolbar" makes its toolbar the site's active toolbar; the menu then
// delivers the command as usual and the site resets that toolbar.
static bool OnResetToolbarItemClick(CExtPopupMenuWnd* pPopup, LPVOID pItemData)
{
    CExtPopupMenuWnd::MENUITEMDATA* pItem = static_cast<CExtPopupMenuWnd::MENUITEMDATA*>(pItemData);
    // The checks leave other commands alone, as well as items that carry their own check callback.
    if (pPopup == NULL || pItem == NULL || pItem->GetCommandId() != kResetToolbarCmdId ||
        pItem->m_pCbItemCheck != NULL)
        return false;
    // The site is searched from the menu's own window first and then from the window that receives
    // its commands, since the menu's window need not lead to a site.
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(pPopup->GetSafeHwnd());
    if (pSite == NULL)
        pSite = CExtCustomizeSite::FindSiteForWindow(pPopup->GetCommandTargetHwnd());
    // The item's parameter is the toolbar pointer stored by InsertResetToolbarItem, so the toolbar
    // must live as long as the menu can be clicked.
    if (pSite != NULL)
        pSite->SetActiveToolBar(reinterpret_cast<CExtToolControlBar*>(pItem->m_lParam));
    return false;
}

// Inserts "Reset Toolbar" (always enabled, acting on the toolbar) at nPos;
// false when the command is not known to the menu's receiver.
static bool InsertResetToolbarItem(CExtPopupMenuWnd* pPopup, int nPos, CExtToolControlBar* pToolBar)
{
    if (!pPopup->InsertItem(kResetToolbarCmdId, nPos))
        return false;
    // A negative position appends, so the real index has to be worked out before the item can be
    // reached. Appending to a menu of three items makes the count four and the index 3.
    if (nPos < 0)
        nPos = pPopup->ItemGetCount() - 1;
    CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(nPos);
    item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2AlwaysEnabled, true);
    item.m_pCbItemClick = &OnResetToolbarItemClick;
    item.m_lParam = LPARAM(pToolBar);
    return true;
}

// The toolbars whose buttons the add/remove sub-menu of pToolBar lists: the
// toolbar alone while it floats, else the toolbars of its row, each only
// when the site knows it, it has buttons to list and the user did not make it.
static void CollectAddRemoveToolBars(CExtToolControlBar* pToolBar, CExtCustomizeSite* pSite,
                                     CArray<CExtToolControlBar*, CExtToolControlBar*>& arrBars)
{
    arrBars.RemoveAll();
    CDockBar* pDockBar = pToolBar->m_pDockBar;
    // An empty result is not an error: FillAddRemoveButtonsMenu then offers the reset item for the
    // clicked toolbar alone.
    if (pDockBar == NULL)
        return;
    CArray<CExtToolControlBar*, CExtToolControlBar*> arrRow;
    if (pToolBar->IsFloating()) {
        arrRow.Add(pToolBar);
    } else {
        const int nPos = pDockBar->FindBar(pToolBar);
        if (nPos < 0)
            return;
        // MFC separates the rows of a dock bar with null entries. For null, A, B, null, C, null
        // and a click on B, the position is 2, the walk back stops at 1, and the loop below takes
        // A and B and ends at the null in position 3.
        int nFirst = nPos;
        while (nFirst > 0 && pDockBar->m_arrBars[nFirst - 1] != NULL)
            nFirst--;
        for (int i = nFirst; i < pDockBar->m_arrBars.GetSize(); i++) {
            void* pEntry = pDockBar->m_arrBars[i];
            if (pEntry == NULL)
                break;
            // A placeholder entry holds the id of a bar that is elsewhere, not a pointer, so it
            // must be skipped before the cast below.
            if (CDockBar::IsPlaceHolder(pEntry))
                continue;
            CControlBar* pEntryBar = static_cast<CControlBar*>(pEntry);
            if (pEntryBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
                arrRow.Add(static_cast<CExtToolControlBar*>(pEntryBar));
        }
    }
    for (INT_PTR i = 0; i < arrRow.GetSize(); i++) {
        CExtToolControlBar* pRowBar = arrRow[i];
        // The flag starts as false for each toolbar, so a toolbar for which the site reports
        // nothing counts as not made by the user, and no value carries over from the toolbar
        // before.
        bool bUserBar = false;
        if (!pSite->IsToolBarRegistered(pRowBar) || !pRowBar->HasCustomizableButtons())
            continue;
        pSite->GetToolBarCustomizeInfo(pRowBar, NULL, NULL, &bUserBar);
        if (!bUserBar)
            arrBars.Add(pRowBar);
    }
}

// Returns false only when there is no menu or the bar is not a toolbar; every later exit gives
// true, even when nothing was inserted. For a row of toolbars A and B the sub-menu reads A, B,
// separator, customize command, and the menus of A and B list their buttons followed by a
// separator and the reset item.
bool CExtDockBar::FillAddRemoveButtonsMenu(CExtPopupMenuWnd* pPopup, CExtControlBar* pBar)
{
    if (pPopup == NULL || pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
        return false;
    CExtToolControlBar* pToolBar = static_cast<CExtToolControlBar*>(pBar);
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(pToolBar->GetSafeHwnd());
    if (pSite == NULL || !pSite->IsToolBarRegistered(pToolBar))
        return true;
    LPCTSTR pszProfile = g_CmdManager->GetProfileNameForWindow(pToolBar->GetSafeHwnd());
    // Registration comes before the lookup of the item's text and before the insertions by command
    // id further down, which depend on the commands being known.
    if (pszProfile != NULL)
        g_CmdManager->UpdateFromMenuResource(pszProfile, kCustomizeCommandsMenuId);
    pSite->SetActiveToolBar(pToolBar);
    bool bUserBar = false;
    pSite->GetToolBarCustomizeInfo(pToolBar, NULL, NULL, &bUserBar);

    CString strText;
    CExtCmdItem* pAddRemoveCmd = pszProfile != NULL ? g_CmdManager->GetCommand(pszProfile, kAddRemoveButtonsCmdId) : NULL;
    if (pAddRemoveCmd != NULL)
        strText = pAddRemoveCmd->m_sMenuText;
    // The registered command's text takes precedence; the literal is the fallback when there is no
    // profile, no such command or no text in it.
    if (strText.IsEmpty())
        strText = L"&Add/remove buttons";
    if (!pPopup->InsertItemWithIconHandle(CExtPopupMenuWnd::idSubMenu, -1, strText))
        return true;
    const int nItem = pPopup->ItemGetCount() - 1;
    CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(nItem);
    // The style is read before the marks are set, because the marks may change the answer. An item
    // that did not have the button style before is measured again to fit its new look.
    const bool bWasButtonStyle = item.IsButtonStyle();
    item.m_nFlags1 |= kAddRemoveItemMarks;
    if (!bWasButtonStyle)
        item.MeasureItem();
    CExtPopupMenuWnd* pSubMenu = pPopup->GetItemSubMenu(nItem);
    if (pSubMenu == NULL)
        return true;
    // The customize command is inserted first but ends up at the bottom: the toolbars are inserted
    // from position 0 and push it down.
    if (pSubMenu->InsertItem(kCustomizeCmdId, -1))
        pSubMenu->GetItemData(pSubMenu->ItemGetCount() - 1)
            .SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2AlwaysEnabled, true);
    // A toolbar made by the user gets neither a button list nor a reset item, so its sub-menu ends
    // with the customize command.
    if (bUserBar)
        return true;

    CArray<CExtToolControlBar*, CExtToolControlBar*> arrBars;
    CollectAddRemoveToolBars(pToolBar, pSite, arrBars);
    if (arrBars.GetSize() == 0) {
        InsertResetToolbarItem(pSubMenu, -1, pToolBar);
        return true;
    }
    // Counts the toolbar items really inserted and is also the next insert position. With two
    // toolbars they take 0 and 1, the separator goes to 2 and the customize command moves to 3.
    int nPos = 0;
    for (INT_PTR i = 0; i < arrBars.GetSize(); i++) {
        CExtToolControlBar* pRowBar = arrBars[i];
        CString strBarText;
        pRowBar->GetWindowText(strBarText);
        if (!pSubMenu->InsertItemWithIconHandle(CExtPopupMenuWnd::idSubMenu, nPos, strBarText))
            continue;
        CExtPopupMenuWnd* pButtonsMenu = pSubMenu->GetItemSubMenu(nPos);
        // The position advances before the null test, because the item is in the menu even when it
        // has no sub-menu to fill.
        nPos++;
        if (pButtonsMenu == NULL)
            continue;
        pRowBar->InitAddRemoveButtonsMenu(pButtonsMenu);
        pButtonsMenu->InsertItem(CExtPopupMenuWnd::idSeparator, -1);
        InsertResetToolbarItem(pButtonsMenu, -1, pRowBar);
    }
    // Without any inserted toolbar there is nothing to divide from the customize command, so no
    // separator is put in front of it.
    if (nPos > 0)
        pSubMenu->InsertItem(CExtPopupMenuWnd::idSeparator, nPos);
    return true;
}

// Tracks a panels list built for the source window; the menu is gone
// afterwards in every case.
static void TrackBarsListMenu(CExtPopupMenuWnd* pPopup, CPoint ptScreen, CObject* pCookie)
{
    // Only a failed call leaves the menu to be deleted here. Callers must not use the pointer
    // after this function, whichever way it went.
    if (!pPopup->TrackPopupMenu(kMenuTrackFlags, ptScreen.x, ptScreen.y, NULL, pCookie, NULL, NULL, true))
        DiscardMenu(pPopup);
}

// Builds the panels list of the bar's frame into a new menu whose commands go
// to hWndCmdRecv; null (nothing left behind) when it stays empty.
static CExtPopupMenuWnd* BuildBarsListMenu(CWnd* pWndSrc, CFrameWnd* pFrame, HWND hWndCmdRecv, SHORT nKind, UINT nMsg)
{
    CExtPopupMenuWnd* pPopup =
        CExtPopupMenuWnd::InstantiatePopupMenu(pWndSrc->m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), pWndSrc);
    if (pPopup == NULL)
        return NULL;
    // The root menu has to exist before it is filled, and it fixes the window that receives the
    // chosen command.
    if (!pPopup->CreateRootMenu(hWndCmdRecv)) {
        DiscardMenu(pPopup);
        return NULL;
    }
    bool bFilled = false;
    // Filling runs the application's message handler, which may throw. Both handlers leave bFilled
    // false, so the half-built menu is discarded below; an MFC exception must also be deleted by
    // whoever catches it.
    try {
        bFilled = CExtDockBar::FillBarsListMenu(pFrame, pPopup, nKind, pWndSrc, nMsg, NULL);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    if (!bFilled || pPopup->ItemGetCount() == 0) {
        DiscardMenu(pPopup);
        return NULL;
    }
    return pPopup;
}

// ---- right clicks on bars ----

static bool IsCustomizeModeOf(CExtControlBar* pBar) { return pBar->IsCustomizeMode(); }

// False comes back only when the bar is outside a frame, has no docking frame, or the frame is in
// help mode. The other exits return true, including those that show no menu.
bool CExtControlBar::OnRButtonUpMenu(UINT, CPoint point)
{
    if (IsCustomizeModeOf(this))
        return true;
    CFrameWnd* pFrame = GetDockingFrame();
    if ((m_nOptions & optionOutsideFrame) != 0 || pFrame == NULL || IsInHelpMode(pFrame))
        return false;
    CPoint ptCursor;
    if (!::GetCursorPos(&ptCursor))
        return true;
    (void)point;
    // A click inside the client area of a bar that is neither in fixed mode nor a panel bar opens
    // no menu: that area belongs to the bar's content. On such bars the menu opens only from
    // outside the client area.
    if (!IsFixedMode() && !IsKindOfName(this, "CExtPanelControlBar")) {
        CPoint ptClient = ptCursor;
        ScreenToClient(&ptClient);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (rcClient.PtInRect(ptClient))
            return true;
    }
    CWnd* pOwner = GetOwner();
    CExtPopupMenuWnd* pPopup =
        BuildBarsListMenu(this, pFrame, pOwner != NULL ? pOwner->m_hWnd : NULL,
                          POPUP_MENU_EVENT_DATA::kindControlBarContextMenu, WM_RBUTTONUP);
    if (pPopup == NULL)
        return true;
    // The handle is copied because the message pump below may destroy the bar. Afterwards the test
    // must work on the local copy and not on a member.
    const HWND hWndSelf = m_hWnd;
    HWND hChild = ::GetWindow(hWndSelf, GW_CHILD);
    // The focus moves to the bar's first child window only if the query with the frame, the bar
    // and that child allows it.
    if (hChild != NULL && QueryFocusChangingEnabled(m_pDockSite != NULL ? (CWnd*)m_pDockSite : GetParent(), this, hChild))
        ::SetFocus(hChild);
    // Messages already waiting, such as those caused by the focus change, are handled before the
    // menu is tracked.
    CExtPopupMenuWnd::PumpPendingMessages(true);
    // The menu has not been tracked yet, so it is still this method's to delete, and no member may
    // be touched from here on.
    if (!::IsWindow(hWndSelf)) {
        DiscardMenu(pPopup);
        return true;
    }
    // Position, size and z-order stay as they are; the call just makes Windows recalculate the
    // frame. With the paint message after it, the bar's border area is up to date before the menu
    // appears.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SendMessage(WM_NCPAINT);
    TrackBarsListMenu(pPopup, ptCursor, this);
    return true;
}

// Follows OnRButtonUpMenu with the same return values, but has no client area test, gives the
// focus to the bar's owner instead of its child, and tracks without pumping messages first.
bool CExtControlBar::OnNcRButtonUpMenu(UINT, CPoint)
{
    if (IsCustomizeModeOf(this))
        return true;
    CFrameWnd* pFrame = GetDockingFrame();
    if ((m_nOptions & optionOutsideFrame) != 0 || pFrame == NULL || IsInHelpMode(pFrame))
        return false;
    CPoint ptCursor;
    if (!::GetCursorPos(&ptCursor))
        return true;
    CWnd* pOwner = GetOwner();
    CExtPopupMenuWnd* pPopup =
        BuildBarsListMenu(this, pFrame, pOwner != NULL ? pOwner->m_hWnd : NULL,
                          POPUP_MENU_EVENT_DATA::kindControlBarNcContextMenu, WM_RBUTTONUP);
    if (pPopup == NULL)
        return true;
    if (pOwner != NULL && QueryFocusChangingEnabled(m_pDockSite != NULL ? (CWnd*)m_pDockSite : GetParent(), this,
                                                    pOwner->m_hWnd))
        pOwner->SetFocus();
    TrackBarsListMenu(pPopup, ptCursor, this);
    return true;
}

// Points in the client area end here with true and no menu. Others take the path of a right button
// release, so its customize mode, frame and help mode checks apply here as well.
bool CExtControlBar::OnContextMenuMenu(CWnd*, CPoint ptScreen)
{
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.PtInRect(ptClient))
        return true;
    return OnRButtonUpMenu(0, ptClient);
}

void CExtControlBar::TrackFloatingFrameContextMenu(CFrameWnd* pMiniFrame)
{
    if (pMiniFrame == NULL || IsCustomizeModeOf(this) || IsInHelpMode(pMiniFrame))
        return;
    // The list must be built for the frame in which the bars dock, because CollectBarsOfFrame
    // compares against that one. If the docking frame turns out to be a mini frame, the bar's dock
    // site takes its place.
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        pFrame = m_pDockSite;
    if (pFrame == NULL)
        return;
    CPoint ptCursor;
    if (!::GetCursorPos(&ptCursor))
        return;
    // The mini frame receives the commands, while the bars listed are those of the docking frame.
    CExtPopupMenuWnd* pPopup = BuildBarsListMenu(this, pFrame, pMiniFrame->m_hWnd,
                                                 POPUP_MENU_EVENT_DATA::kindMiniFrameContextMenu, WM_NCRBUTTONDOWN);
    if (pPopup == NULL)
        return;
    TrackBarsListMenu(pPopup, ptCursor, this);
}

// ---- right clicks on dock bars ----

void CExtDockBar::OnContextMenu(CWnd*, CPoint ptScreen)
{
    CFrameWnd* pFrame = DockingFrameOfWindow(this);
    if (pFrame == NULL || CExtControlBar::IsInHelpMode(pFrame))
        return;
    // The first real bar supplies the window that receives the commands. The null test and the
    // placeholder test must both precede the cast, and a dock bar holding nothing but such entries
    // shows no menu.
    CControlBar* pFirst = NULL;
    for (INT_PTR i = 0; i < m_arrBars.GetSize() && pFirst == NULL; i++) {
        void* pEntry = m_arrBars[i];
        if (pEntry != NULL && !IsPlaceHolder(pEntry))
            pFirst = static_cast<CControlBar*>(pEntry);
    }
    if (pFirst == NULL)
        return;
    // The bar's owner is preferred as receiver, with its parent as the fallback; if neither
    // exists, the menu is built without one.
    CWnd* pReceiver = pFirst->GetOwner() != NULL ? pFirst->GetOwner() : pFirst->GetParent();
    CExtPopupMenuWnd* pPopup =
        BuildBarsListMenu(this, pFrame, pReceiver != NULL ? pReceiver->m_hWnd : NULL,
                          CExtControlBar::POPUP_MENU_EVENT_DATA::kindDockBarContextMenu, WM_CONTEXTMENU);
    if (pPopup == NULL)
        return;
    // The receiver gets the focus after the menu is built and before it is tracked, so nothing
    // changes when there is no menu to show.
    if (pReceiver != NULL && pReceiver->GetSafeHwnd() != NULL)
        pReceiver->SetFocus();
    TrackBarsListMenu(pPopup, ptScreen, this);
}
