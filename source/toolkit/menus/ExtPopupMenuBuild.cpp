// Building a popup menu: root menus, insertions and removals, loading from
// Win32 menus and menu resources, the recent-file and MDI window lists.
#include "AfxDocView.h"
#include "AfxMDI.h"
#include "AfxWinApp.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

namespace {

// The MDI window commands and "More Windows".
const UINT kFirstMdiChild = 0xFF00;
const UINT kMoreWindows = 0xFF09;
const int kMaxMdiChildItems = 9;

// An empty resource string counts as missing. Some results are used as Format strings, so a
// translated resource must keep the placeholders of its fallback: one %d for 30004, %d then %s for
// 30005, one %s for 30006.
CString LoadToolkitString(UINT nId, LPCTSTR sFallback)
{
    CString s;
    if (g_ResourceManager->LoadString(s, nId) && !s.IsEmpty())
        return s;
    return sFallback;
}

} // namespace

// Turns an unattached, windowless menu object into an empty root. A menu that already has a parent
// or a window is refused before anything changes, so its items survive the failed call.
bool CExtPopupMenuWnd::CreateRootMenu(HWND hWndCmdRecv)
{
    if (m_pWndParentMenu != NULL || GetSafeHwnd() != NULL)
        return false;
    RemoveItem(-1);
    m_bTopLevel = true;
    m_sizeContent = CSize(1, 1);
    m_hWndCmdReceiver = hWndCmdRecv;
    return true;
}

// Goes up one level at most: a menu with a parent that is not top level has its direct parent
// refreshed instead of itself.
void CExtPopupMenuWnd::UpdateDisplayedItemsOfRoot()
{
    if (m_bTopLevel || m_pWndParentMenu == NULL)
        UpdateDisplayedItems();
    else
        m_pWndParentMenu->UpdateDisplayedItems();
}

// Stores a copy of the item, appending it when nPos is negative or past the end. The copy is then
// bound to this menu, and a sub-menu it carries gets this menu as parent. The result points at the
// array element itself, so do not keep it across a later insertion or removal.
CExtPopupMenuWnd::MENUITEMDATA* CExtPopupMenuWnd::InsertItemData(int nPos, const MENUITEMDATA& item)
{
    const int nCount = (int)m_arrItems.GetSize();
    if (nPos < 0 || nPos > nCount)
        nPos = nCount;
    m_arrItems.InsertAt(nPos, item);
    MENUITEMDATA& stored = m_arrItems[nPos];
    stored.m_pOwner = this;
    if (stored.m_pWndChild != NULL)
        stored.m_pWndChild->m_pWndParentMenu = this;
    return &stored;
}

// Builds a separator, a sub-menu or a command item, depending on the id. With bTakeIcon the icon
// handle is destroyed on success and on failure alike, so the caller must not use it afterwards.
bool CExtPopupMenuWnd::InsertItem(UINT nCmdId, int nPos, LPCTSTR sText, HICON hIcon, HWND hWndCmdRecv,
                                  bool bTakeIcon)
{
    const int nCount = GetItemCount();
    if (nPos < 0)
        nPos = nCount;
    // A position equal to the count is still valid and appends: with three items, 0 to 3 are
    // accepted and 4 is refused.
    if (nPos > nCount) {
        if (hIcon != NULL && bTakeIcon)
            ::DestroyIcon(hIcon);
        return false;
    }
    MENUITEMDATA item;
    item.m_pOwner = this;
    item.m_hWndSpecCmdReceiver = hWndCmdRecv;
    if (nCmdId == idSeparator) {
        item.SetSeparator(nPos);
    } else if (nCmdId == idSubMenu) {
        if (!item.SetPopup(nPos, sText, hIcon)) {
            if (hIcon != NULL && bTakeIcon)
                ::DestroyIcon(hIcon);
            return false;
        }
    } else {
        // The receiver's command profile decides where the item comes from. If the profile knows
        // the command, the item is filled from it and sText is not used. If the profile lacks the
        // command, the insertion fails, so commands have to be registered first, as
        // ExpandRecentFiles and AppendMdiWindowsList do. Owner and receiver are set above because
        // GetCmdReceiver is called before the item is stored.
        LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(item.GetCmdReceiver());
        CExtCmdItem* pCmd = sProfile != NULL ? g_CmdManager->GetCommand(sProfile, nCmdId) : NULL;
        if (pCmd != NULL) {
            item.SetFromCommand(pCmd, nPos);
            item.SetOwnIcon(hIcon, false);
        } else if (sProfile != NULL) {
            if (hIcon != NULL && bTakeIcon)
                ::DestroyIcon(hIcon);
            return false;
        } else {
            // A receiver without a command profile: the item keeps the text
            // it was given and its own state.
            item.m_nCmdID = nCmdId;
            item.m_nItemIndex = nPos;
            item.SetFlag3(MENUITEMDATA::f3KeptState, true);
            item.SetFlag1(MENUITEMDATA::f1Displayed, true);
            item.SetTextWithAccel(sText);
            item.SetOwnIcon(hIcon, false);
            item.MeasureItem();
        }
    }
    if (hIcon != NULL && bTakeIcon)
        ::DestroyIcon(hIcon);
    InsertItemData(nPos, item);
    UpdateDisplayedItemsOfRoot();
    return true;
}

// Unlike InsertItem, this never consults the command manager: the item keeps the texts, icon and
// check state given here, and an unregistered command id is no reason to fail. nCheck is 1 for
// checked, 2 for indeterminate and 3 for radio; another value leaves the three marks off.
bool CExtPopupMenuWnd::InsertItemEx(UINT nCmdId, int nPos, LPCTSTR sItemText, LPCTSTR sAccelText, HICON hIcon,
                                    bool bTakeIcon, int nCheck, HWND hWndCmdRecv)
{
    const int nCount = GetItemCount();
    if (nPos < 0)
        nPos = nCount;
    if (nPos > nCount) {
        if (hIcon != NULL && bTakeIcon)
            ::DestroyIcon(hIcon);
        return false;
    }
    MENUITEMDATA item;
    item.m_pOwner = this;
    item.m_hWndSpecCmdReceiver = hWndCmdRecv;
    item.SetFlag3(MENUITEMDATA::f3KeptState, true);
    item.SetFlag1(MENUITEMDATA::f1Displayed, true);
    bool bOk = true;
    if (nCmdId == idSeparator) {
        item.SetSeparator(nPos);
    } else if (nCmdId == idSubMenu) {
        // A sub-menu entry takes its text from sItemText alone; sAccelText and nCheck are not used
        // for it.
        bOk = item.m_pWndChild != NULL || item.ConstructPopup();
        if (bOk) {
            item.m_nCmdID = idSubMenu;
            item.m_sItemText.Empty();
            item.m_sAccelText.Empty();
            item.SetTextWithAccel(sItemText);
            item.MeasureItem();
            item.SetOwnIcon(hIcon, false);
        }
    } else {
        item.m_nCmdID = nCmdId;
        item.m_sItemText = sItemText != NULL ? sItemText : L"";
        item.m_sAccelText = sAccelText != NULL ? sAccelText : L"";
        item.UpdateAccessKey();
        item.SetOwnIcon(hIcon, false);
        item.SetFlag2(MENUITEMDATA::f2Checked, nCheck == 1);
        item.SetFlag2(MENUITEMDATA::f2Indeterminate, nCheck == 2);
        item.SetFlag2(MENUITEMDATA::f2Radio, nCheck == 3);
        item.MeasureItem();
    }
    item.m_nItemIndex = nPos;
    // Released before bOk is tested, so a sub-menu that could not be constructed does not leak a
    // handed-over icon.
    if (hIcon != NULL && bTakeIcon)
        ::DestroyIcon(hIcon);
    if (!bOk)
        return false;
    InsertItemData(nPos, item);
    UpdateDisplayedItemsOfRoot();
    return true;
}

// The flag has the opposite sense to bTakeIcon: true leaves the handle with the caller, false lets
// InsertItemEx destroy it.
bool CExtPopupMenuWnd::InsertItemExWithIconHandle(UINT nCmdId, int nPos, LPCTSTR sItemText, LPCTSTR sAccelText,
                                                  HICON hIcon, bool bKeepIconHandle, int nCheck, HWND hWndCmdRecv)
{
    return InsertItemEx(nCmdId, nPos, sItemText, sAccelText, hIcon, !bKeepIconHandle, nCheck, hWndCmdRecv);
}

bool CExtPopupMenuWnd::InsertSubMenu(CExtPopupMenuWnd* pSubMenu, int nPos, LPCTSTR sText, HICON hIcon)
{
    const int nCount = GetItemCount();
    if (nPos < 0)
        nPos = nCount;
    if (pSubMenu == NULL || pSubMenu == this || nPos > nCount)
        return false;
    if (hIcon != NULL)
        ::DestroyIcon(hIcon);
    // The menu may have been a root until now, so it gives up its top-level state and the site
    // forgets it before it becomes part of this one.
    pSubMenu->m_bTopLevel = false;
    GetSite().ForgetMenu(pSubMenu);
    HWND hWndOldReceiver = pSubMenu->m_hWndCmdReceiver;
    MENUITEMDATA item;
    item.m_pOwner = this;
    item.SetPopup(nPos, sText, NULL, pSubMenu);
    // A sub-menu that was given a receiver of its own keeps it.
    if (hWndOldReceiver != NULL)
        pSubMenu->m_hWndCmdReceiver = hWndOldReceiver;
    pSubMenu->m_pWndParentMenu = this;
    item.SetFlag1(MENUITEMDATA::f1Displayed, true);
    InsertItemData(nPos, item);
    UpdateDisplayedItemsOfRoot();
    return true;
}

// A negative index empties the menu, and that path does not refresh the displayed items, which is
// left to the caller. Removing a single item refreshes at once. In both cases an item's sub-menu
// is destroyed before its record goes.
bool CExtPopupMenuWnd::RemoveItem(int nIndex)
{
    if (nIndex < 0) {
        while (m_arrItems.GetSize() > 0) {
            MENUITEMDATA& item = m_arrItems[m_arrItems.GetSize() - 1];
            item.DestroyPopup();
            m_arrItems.RemoveAt(m_arrItems.GetSize() - 1);
        }
        return true;
    }
    if (nIndex >= m_arrItems.GetSize())
        return false;
    m_arrItems[nIndex].DestroyPopup();
    m_arrItems.RemoveAt(nIndex);
    if (m_nCurIndex == nIndex)
        m_nCurIndex = -1;
    UpdateDisplayedItems();
    return true;
}

int CExtPopupMenuWnd::RemoveAllSeparators()
{
    int nRemoved = 0;
    // Runs backwards because RemoveAt shifts the later items down; going forwards, the second of
    // two adjacent separators would be stepped over.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (m_arrItems[i].IsSeparator()) {
            m_arrItems.RemoveAt(i);
            ++nRemoved;
        }
    }
    if (nRemoved > 0)
        UpdateDisplayedItems();
    return nRemoved;
}

// Reaches this menu's command items and, unless bNoSubMenus is set, the direct sub-menus with
// their command items. Sub-menus nested deeper keep the receiver they had.
void CExtPopupMenuWnd::SetCommandReceiver(HWND hWndCmdRecv, bool bNoSubMenus)
{
    m_hWndCmdReceiver = hWndCmdRecv;
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        if (item.IsPopup()) {
            if (bNoSubMenus || item.m_pWndChild == NULL)
                continue;
            CExtPopupMenuWnd* pSub = item.m_pWndChild;
            pSub->m_hWndCmdReceiver = hWndCmdRecv;
            for (int j = 0; j < pSub->GetItemCount(); ++j)
                if (!pSub->m_arrItems[j].IsSeparator() && !pSub->m_arrItems[j].IsPopup())
                    pSub->m_arrItems[j].m_hWndSpecCmdReceiver = hWndCmdRecv;
        } else if (!item.IsSeparator()) {
            item.m_hWndSpecCmdReceiver = hWndCmdRecv;
        }
    }
}

// Tears down the sub-menus before the items are dropped. Each one is closed if it has a window,
// then emptied through LoadFromMenu(NULL), which comes back here for its own sub-menus, so the
// deepest levels are cleared first.
void CExtPopupMenuWnd::ClearItemsForReload()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        if (!item.IsPopup() || item.m_pWndChild == NULL)
            continue;
        CExtPopupMenuWnd* pSub = item.m_pWndChild;
        pSub->m_hWndCmdReceiver = m_hWndCmdReceiver;
        // The sub-menu closes at once, without fading out.
        const int nSteps = pSub->m_nFadeOutSteps;
        // Changed just for the DestroyWindow call; the saved step count is put back right after
        // it.
        pSub->m_nFadeOutSteps = -1;
        if (pSub->GetSafeHwnd() != NULL)
            pSub->DestroyWindow();
        pSub->m_nFadeOutSteps = nSteps;
        pSub->LoadFromMenu(NULL);
        item.DestroyPopup();
    }
    m_arrItems.RemoveAll();
    m_nCurIndex = -1;
}

// Replaces the content with that of a Win32 menu, calling itself for sub-menus. A null menu just
// clears the items and succeeds, which ClearItemsForReload relies on.
bool CExtPopupMenuWnd::LoadFromMenu(CMenu* pBuildMenu, bool bTopLevel, bool bNoRefToCmdMngr)
{
    ClearItemsForReload();
    HMENU hMenu = CMenu::SafeHmenu(pBuildMenu);
    if (hMenu == NULL)
        return true;
    m_bTopLevel = bTopLevel;
    if (bTopLevel)
        m_pWndParentMenu = NULL;
    int nRecentInsertPos = -1;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nCount; ++nPos) {
        const UINT nId = ::GetMenuItemID(hMenu, nPos);
        // Recent-file placeholders are dropped and the place of the first is remembered as an
        // index into this menu, not the Win32 one, since skipped entries make the two differ. A
        // sub-menu has no id of its own, GetMenuItemID gives -1 for it, and so it never falls in
        // this range.
        if (nId >= ID_FILE_MRU_FILE1 && nId <= ID_FILE_MRU_FILE16) {
            if (nRecentInsertPos < 0)
                nRecentInsertPos = GetItemCount();
            continue;
        }
        MENUITEMDATA item;
        item.m_pOwner = this;
        if (!item.UpdateFromMenu(m_hWndCmdReceiver, hMenu, nPos, bNoRefToCmdMngr))
            continue;
        // Dropping placeholders can bring two separators together. Open, separator, placeholder,
        // separator, Exit becomes Open, separator, Exit with the insert position at 2;
        // ExpandRecentFiles then puts the files at 2 and adds a separator after them, which
        // restores the division before Exit.
        if (item.IsSeparator() && GetItemCount() > 0 && m_arrItems[GetItemCount() - 1].IsSeparator()) {
            continue;
        }
        if (item.IsPopup() && item.m_pWndChild != NULL) {
            CExtPopupMenuWnd* pSub = item.m_pWndChild;
            // Must precede the recursive load, which uses the receiver to read the nested items
            // and to find the profile for recent files.
            pSub->m_hWndCmdReceiver = m_hWndCmdReceiver;
            CMenu sub;
            sub.Attach(::GetSubMenu(hMenu, nPos));
            pSub->LoadFromMenu(&sub, false, bNoRefToCmdMngr);
            // The CMenu merely wraps a handle that belongs to the parent menu; without Detach its
            // destructor would destroy that sub-menu.
            sub.Detach();
            pSub->m_pWndParentMenu = this;
        }
        InsertItemData(-1, item);
        // The stored copy owns the sub-menu now; the temporary must not.
        item.m_pWndChild = NULL;
    }
    bool bResult = true;
    if (nRecentInsertPos >= 0 && !bNoRefToCmdMngr)
        bResult = ExpandRecentFiles(nRecentInsertPos, true);
    UpdateDisplayedItems();
    return bResult;
}

// The failure exits here come before LoadFromMenu, so the old items are still in place after them,
// though a non-null hWndCmdRecv has already replaced the receiver.
bool CExtPopupMenuWnd::BuildFromMenu(HWND hWndCmdRecv, CMenu* pBuildMenu, bool bPopupMenu, bool bTopLevel,
                                     bool bNoRefToCmdMngr)
{
    if (hWndCmdRecv != NULL)
        m_hWndCmdReceiver = hWndCmdRecv;
    HMENU hMenu = CMenu::SafeHmenu(pBuildMenu);
    if (hMenu == NULL || !::IsMenu(hMenu))
        return false;
    // Menu resources usually hold a popup inside a bar, so the first sub-menu is taken as the
    // content.
    if (bPopupMenu) {
        hMenu = ::GetSubMenu(hMenu, 0);
        if (hMenu == NULL || !::IsMenu(hMenu))
            return false;
    }
    // The profile's commands are brought up to date from the menu before items are built on them.
    if (!bNoRefToCmdMngr) {
        LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(m_hWndCmdReceiver);
        if (sProfile != NULL && !g_CmdManager->UpdateFromMenuHandle(sProfile, hMenu, true, true))
            return false;
    }
    CMenu menu;
    menu.Attach(hMenu);
    const bool bResult = LoadFromMenu(&menu, bTopLevel, bNoRefToCmdMngr);
    menu.Detach();
    return bResult;
}

bool CExtPopupMenuWnd::LoadMenuResource(HWND hWndCmdRecv, UINT nIDResource, bool bPopupMenu, bool bNoRefToCmdMngr)
{
    CMenu menu;
    if (!g_ResourceManager->LoadMenu(menu, nIDResource))
        return false;
    return BuildFromMenu(hWndCmdRecv, &menu, bPopupMenu, true, bNoRefToCmdMngr);
}

// Inserts the recent files from nInsertPos on. No application object, no list or an empty list
// counts as success. When an insertion fails, the files already added stay in the menu.
bool CExtPopupMenuWnd::ExpandRecentFiles(int nInsertPos, bool bAddSeparator)
{
    CWinApp* pApp = AfxGetApp();
    CRecentFileList* pList = pApp != NULL ? pApp->m_pRecentFileList : NULL;
    if (pList == NULL || pList->GetSize() == 0)
        return true;
    LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(m_hWndCmdReceiver);
    WCHAR szCurDir[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szCurDir);
    const int nCurDir = (int)wcslen(szCurDir);
    int nInserted = 0;
    for (int n = 0; n < pList->GetSize(); ++n) {
        CString sDisplay;
        if ((*pList)[n].IsEmpty() || !pList->GetDisplayName(sDisplay, n, szCurDir, nCurDir, TRUE) ||
            sDisplay.IsEmpty())
            continue;
        // Id and number follow the position in the list, not the count of inserted items, so each
        // command still matches its list entry. If the second entry is blank, the menu shows 1 and
        // 3, while nInserted keeps the items adjacent.
        const UINT nCmdId = ID_FILE_MRU_FILE1 + n;
        CString sMenuText;
        // The access key is the last digit: the ninth file reads "&9", the tenth "1&0" and the
        // eleventh "1&1".
        if (n + 1 < 10)
            sMenuText.Format(L"&%d %s", n + 1, (LPCTSTR)sDisplay);
        else
            sMenuText.Format(L"%d&%d %s", (n + 1) / 10, (n + 1) % 10, (LPCTSTR)sDisplay);
        // With a profile, InsertItem takes the item's text from the command, so the command has to
        // exist and carry the current file name before the insertion. Its texts are rewritten each
        // time because the same id may have stood for another file.
        if (sProfile != NULL) {
            CExtCmdItem* pCmd = g_CmdManager->GetCommand(sProfile, nCmdId);
            if (pCmd == NULL)
                pCmd = g_CmdManager->AllocateCommand(sProfile, nCmdId);
            if (pCmd == NULL)
                return false;
            pCmd->m_sMenuText = sMenuText;
            pCmd->m_sToolbarText.Format(LoadToolkitString(30004, L"Recent file %d"), n + 1);
            CString sTip;
            sTip.Format(LoadToolkitString(30005, L"Recent file %d (\"%s\")"), n + 1, (LPCTSTR)sDisplay);
            pCmd->m_sTipTool = sTip;
            pCmd->m_sTipStatus = sTip;
        }
        if (!InsertItem(nCmdId, nInsertPos + nInserted, sMenuText))
            return false;
        ++nInserted;
    }
    if (bAddSeparator && nInserted > 0)
        InsertItem(idSeparator, nInsertPos + nInserted);
    return true;
}

// The command of the profile, made when missing; null without a profile
// (the items then keep their own texts) or when it cannot be made.
static CExtCmdItem* FindOrAllocateCommand(LPCTSTR sProfile, UINT nCmdId, bool& bFailed)
{
    // Tells the two null results apart: without a profile it stays false and the caller goes on,
    // while a failed allocation sets it and the caller stops.
    bFailed = false;
    if (sProfile == NULL)
        return NULL;
    CExtCmdItem* pCmd = g_CmdManager->GetCommand(sProfile, nCmdId);
    if (pCmd == NULL)
        pCmd = g_CmdManager->AllocateCommand(sProfile, nCmdId);
    bFailed = pCmd == NULL;
    return pCmd;
}

// Appends the visible MDI children of the frame found by walking up from the given window, or from
// the command receiver when none is given. Returns false without a frame or client window; a later
// failure leaves the entries already added.
bool CExtPopupMenuWnd::AppendMdiWindowsList(HWND hWndClientOrFrame)
{
    HWND hWnd = hWndClientOrFrame != NULL ? hWndClientOrFrame : m_hWndCmdReceiver;
    CMDIFrameWnd* pFrame = NULL;
    for (HWND h = hWnd; h != NULL && pFrame == NULL; h = ::GetParent(h)) {
        // Only permanent MFC objects are looked up, so windows without one are passed over on the
        // way up and no temporary wrappers are made.
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            pFrame = static_cast<CMDIFrameWnd*>(pWnd);
    }
    if (pFrame == NULL || pFrame->m_hWndMDIClient == NULL)
        return false;
    if (GetItemCount() > 0 && !m_arrItems[GetItemCount() - 1].IsSeparator() && !InsertItem(idSeparator))
        return false;
    HWND hWndActive = (HWND)::SendMessageW(pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0);
    LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(hWnd);
    int nShown = 0;
    bool bFailed = false;
    for (UINT k = 0;; ++k) {
        // MDI children carry consecutive ids, so the first id without a window ends the list.
        HWND hChild = ::GetDlgItem(pFrame->m_hWndMDIClient, (int)(kFirstMdiChild + k));
        if (hChild == NULL)
            break;
        // A hidden child uses up an id but no number: if the second child is hidden, the third is
        // shown as "&2" with command 0xFF02.
        if (!::IsWindowVisible(hChild))
            continue;
        // Reached when a tenth visible child turns up, so exactly nine windows produce no "More
        // Windows" entry.
        if (nShown == kMaxMdiChildItems) {
            if (!InsertItem(idSeparator))
                return false;
            const CString sMore = LoadToolkitString(30007, L"More Windows");
            if (CExtCmdItem* pCmd = FindOrAllocateCommand(sProfile, kMoreWindows, bFailed)) {
                pCmd->m_sMenuText = pCmd->m_sToolbarText = sMore;
                pCmd->m_sTipTool = pCmd->m_sTipStatus =
                    LoadToolkitString(30008, L"Manage opened document windows");
            }
            if (bFailed || !InsertItem(kMoreWindows, -1, sMore))
                return false;
            break;
        }
        const int nLen = ::GetWindowTextLengthW(hChild);
        CString sTitle;
        ::GetWindowTextW(hChild, sTitle.GetBuffer(nLen + 1), nLen + 1);
        // The reported length may exceed the real one; ReleaseBuffer cuts the string at its
        // terminator.
        sTitle.ReleaseBuffer();
        CString sText;
        sText.Format(L"&%d %s", nShown + 1, (LPCTSTR)sTitle);
        const UINT nCmdId = kFirstMdiChild + k;
        const bool bActive = hChild == hWndActive;
        if (CExtCmdItem* pCmd = FindOrAllocateCommand(sProfile, nCmdId, bFailed)) {
            pCmd->m_sMenuText = pCmd->m_sToolbarText = sText;
            CString sTip;
            sTip.Format(LoadToolkitString(30006, L"Document \"%s\""), (LPCTSTR)sTitle);
            pCmd->m_sTipTool = pCmd->m_sTipStatus = sTip;
            pCmd->SetRadio(bActive);
        }
        if (bFailed || !InsertItem(nCmdId, -1, sText))
            return false;
        // InsertItem has no check argument, so the mark is set on the stored item, which is the
        // last one because -1 appends. Without a profile this is the only place the active window
        // gets marked.
        m_arrItems[GetItemCount() - 1].SetFlag2(MENUITEMDATA::f2Radio, bActive);
        ++nShown;
    }
    // The refresh inside InsertItem ran before the radio mark was set, so the displayed items are
    // brought up to date once more.
    UpdateDisplayedItems();
    return true;
}
