// Command profiles: the command table, the icon array, filling from menus
// and toolbars, and the usage statistics stream.
#include "ExtCmdProfile.h"
#include "ExtBitmap.h"
#include "ExtCmdIcon.h"
#include "ExtMenuItemText.h"
#include "ExtRegistry.h"
#include "ExtResourceManager.h"
#include "AfxException.h"
#include "AfxMemFile.h"
#include "AfxMenu.h"
#include "AfxToolBar.h"
#include <commctrl.h>

#include <vector>

// Holds one profile's commands, their icons and their usage counts. Items live in a map keyed by
// command id and icons in a separate array; an item refers to its icon by m_nIconIdx, where a
// negative value means none, so removing an icon must renumber the items behind it. Menus and
// toolbars are read into temporary items that pass through SetCommand, which decides between
// adding and merging. Usage counts go through an archive to and from the registry. The profile
// owns both items and icons, and pointers it returns last until the entry is removed or replaced.
CExtCmdProfile::CExtCmdProfile(LPCTSTR lpszName)
    : m_sName(lpszName != NULL ? lpszName : L""), m_nRarelyPercent(10), m_nTotalTickCount(0), m_cmds(10),
      m_nLParamUserData(0)
{
}

CExtCmdProfile::~CExtCmdProfile()
{
    RemoveAllCommands();
}

bool CExtCmdProfile::AssignCommandIcon(UINT nCmdID, const CExtCmdIcon& icon)
{
    // The cast is sound because, without ownership, SetCommandIcon neither deletes nor keeps the
    // pointer. An empty icon removes the one the command has.
    return SetCommandIcon(nCmdID, const_cast<CExtCmdIcon*>(&icon), false);
}

// Spares the caller a null test. The fallback is one object shared by all profiles, so a change
// made through the reference would show up everywhere.
CExtCmdIcon& CExtCmdProfile::GetCommandIconOrEmpty(UINT nCmdID)
{
    CExtCmdIcon* pIcon = GetCommandIcon(nCmdID);
    if (pIcon != NULL)
        return *pIcon;
    static CExtCmdIcon* s_pEmpty = new CExtCmdIcon(); // lives as long as the process
    return *s_pEmpty;
}

// Adds a command or merges it into the existing one; false means the id was refused. An existing
// command gives true with *pbAdded false, so the flag is what tells the two outcomes apart.
bool CExtCmdProfile::SetCommand(const CExtCmdItem& cmd, bool bUpdate, bool* pbAdded)
{
    if (pbAdded != NULL)
        *pbAdded = false;
    if (!CExtCmdItem::IsCommand(cmd.m_nCmdID))
        return false;
    CExtCmdItem* pItem = NULL;
    if (m_cmds.Lookup(cmd.m_nCmdID, pItem)) {
        if (bUpdate)
            pItem->UpdateFrom(cmd);
        else
            pItem->FillEmptyFrom(cmd);
        return true;
    }
    pItem = CreateItem(cmd);
    // The item is linked to this profile before it becomes reachable through the map.
    pItem->m_pProfile = this;
    m_cmds.SetAt(cmd.m_nCmdID, pItem);
    if (pbAdded != NULL)
        *pbAdded = true;
    return true;
}

// Deletes an icon and closes the gap. With indexes 0, 1 and 2 in use, removing 1 turns 2 into 1
// and leaves 0 alone. The item that held the removed index is not adjusted, so callers must delete
// it or set it to -1 first.
void CExtCmdProfile::RemoveIconAt(int nIndex)
{
    delete m_icons[nIndex];
    m_icons.RemoveAt(nIndex);
    ForEachItem([nIndex](CExtCmdItem* pItem) {
        if (pItem->m_nIconIdx > nIndex)
            pItem->m_nIconIdx--;
    });
}

// Removing a command that is not there counts as success; *pbRemoved tells whether something was
// really deleted.
bool CExtCmdProfile::RemoveCommand(UINT nCmdID, bool* pbRemoved)
{
    if (pbRemoved != NULL)
        *pbRemoved = false;
    if (!CExtCmdItem::IsCommand(nCmdID))
        return false;
    CExtCmdItem* pItem = NULL;
    if (!m_cmds.Lookup(nCmdID, pItem))
        return true;
    // Saved now because the item is gone by the time its icon is removed.
    const int nIconIdx = pItem->m_nIconIdx;
    m_cmds.RemoveKey(nCmdID);
    delete pItem;
    if (pbRemoved != NULL)
        *pbRemoved = true;
    if (nIconIdx >= 0 && nIconIdx < m_icons.GetSize())
        RemoveIconAt(nIconIdx);
    return true;
}

// Icons can be deleted without renumbering, since every item that refers to them goes as well. The
// total tick count is kept; ResetUsageStatistics clears that.
void CExtCmdProfile::RemoveAllCommands()
{
    for (INT_PTR i = 0; i < m_icons.GetSize(); i++)
        delete m_icons[i];
    m_icons.RemoveAll();
    ForEachItem([](CExtCmdItem* pItem) { delete pItem; });
    m_cmds.RemoveAll();
}

// An item qualifies when it has at least one bit of either mask; the exact options then demand all
// bits of their mask. With state mask 0x3 and style mask 0, an item with state 0x1 is removed
// normally but kept under bExactState, because 0x1 is not 0x3. Two zero masks remove nothing.
void CExtCmdProfile::RemoveCommandsByFlags(DWORD dwStateMask, DWORD dwStyleMask, bool bExactState, bool bExactStyle)
{
    std::vector<UINT> ids;
    ForEachItem([&](CExtCmdItem* pItem) {
        const DWORD dwState = dwStateMask & pItem->m_dwStateFlags;
        const DWORD dwStyle = dwStyleMask & pItem->m_dwStyleFlags;
        if (dwState == 0 && dwStyle == 0)
            return;
        if (bExactState && dwState != dwStateMask)
            return;
        if (bExactStyle && dwStyle != dwStyleMask)
            return;
        ids.push_back(pItem->m_nCmdID);
    });
    // Done after the walk, because RemoveCommand takes keys out of the map being walked.
    for (UINT nID : ids)
        RemoveCommand(nID);
}

// Creates a blank command and returns it. An explicit id that is already taken gives null, not the
// existing item.
CExtCmdItem* CExtCmdProfile::AllocateCommand(UINT nCmdID)
{
    if (nCmdID == 0) {
        // Counts down from the top, so if 0xFFFE is taken 0xFFFD is tried next. The loop stops
        // before zero, which stands for "none found". GetCommand is also null for ids that
        // IsCommand rejects, so SetCommand below has the final say.
        for (UINT nFree = 0xFFFE; nFree >= 1; nFree--) {
            if (GetCommand(nFree) == NULL) {
                nCmdID = nFree;
                break;
            }
        }
        if (nCmdID == 0)
            return NULL;
    } else if (GetCommand(nCmdID) != NULL) {
        return NULL;
    }
    if (!SetCommand(CExtCmdItem(nCmdID), false))
        return NULL;
    return GetCommand(nCmdID);
}

CExtCmdItem* CExtCmdProfile::GetCommand(UINT nCmdID)
{
    if (!CExtCmdItem::IsCommand(nCmdID))
        return NULL;
    CExtCmdItem* pItem = NULL;
    return m_cmds.Lookup(nCmdID, pItem) ? pItem : NULL;
}

// Sets, replaces or removes the icon of an existing command. With bTakeOwnership a usable icon is
// stored itself, otherwise its contents are copied. A null or empty icon means removal, and
// removing an icon that is not there still returns true.
bool CExtCmdProfile::SetCommandIcon(UINT nCmdID, CExtCmdIcon* pIcon, bool bTakeOwnership)
{
    if (!CExtCmdItem::IsCommand(nCmdID))
        return false;
    if (pIcon != NULL && pIcon->IsEmpty()) {
        if (bTakeOwnership)
            delete pIcon;
        // From here on an empty icon is handled exactly like a null one.
        pIcon = NULL;
    }
    CExtCmdItem* pItem = GetCommand(nCmdID);
    if (pItem == NULL) {
        if (pIcon != NULL && bTakeOwnership)
            delete pIcon;
        return false;
    }
    if (pIcon != NULL) {
        if (pItem->m_nIconIdx < 0) {
            CExtCmdIcon* pStored = bTakeOwnership ? pIcon : new CExtCmdIcon(*pIcon);
            // An owned icon is already known to be filled, so this catches a copy that came out
            // empty and keeps it out of the array.
            if (pStored->IsEmpty()) {
                delete pStored;
                return false;
            }
            pItem->m_nIconIdx = (int)m_icons.Add(pStored);
        } else if (bTakeOwnership) {
            // The new icon takes the same slot, so no index changes, but pointers obtained earlier
            // from GetCommandIcon become invalid. The copying branch below keeps the stored object
            // and so keeps them valid.
            delete m_icons[pItem->m_nIconIdx];
            m_icons[pItem->m_nIconIdx] = pIcon;
        } else {
            m_icons[pItem->m_nIconIdx]->AssignFromCmdIcon(*pIcon);
        }
        return true;
    }
    if (pItem->m_nIconIdx >= 0) {
        const int nIndex = pItem->m_nIconIdx;
        // RemoveIconAt shifts higher indexes only. Left as it was, this item's index would then
        // point at the neighbour's icon or past the end.
        pItem->m_nIconIdx = -1;
        RemoveIconAt(nIndex);
    }
    return true;
}

// Null covers an unknown command, a command without an icon and an index outside the array.
CExtCmdIcon* CExtCmdProfile::GetCommandIcon(UINT nCmdID)
{
    CExtCmdItem* pItem = GetCommand(nCmdID);
    if (pItem == NULL || pItem->m_nIconIdx < 0 || pItem->m_nIconIdx >= m_icons.GetSize())
        return NULL;
    return m_icons[pItem->m_nIconIdx];
}

// Loads the menu just long enough to read it, submenus included; the texts end up in the profile's
// items, so the menu can be destroyed afterwards.
bool CExtCmdProfile::UpdateFromMenuResource(UINT nMenuID, bool bUpdate, bool bLoadTips)
{
    CMenu menu;
    if (!g_ResourceManager->LoadMenu(menu, nMenuID))
        return false;
    const bool bResult = UpdateFromMenuHandle(menu.GetSafeHmenu(), bUpdate, true, bLoadTips);
    menu.DestroyMenu();
    return bResult;
}

// Walks the menu by position and merges each command into the profile. True means the menu was
// readable, not that every entry was accepted.
bool CExtCmdProfile::UpdateFromMenuHandle(HMENU hMenu, bool bUpdate, bool bRecursive, bool bLoadTips)
{
    if (hMenu == NULL || !::IsMenu(hMenu))
        return false;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nCount; nPos++) {
        MENUITEMINFOW mii;
        CString strText;
        if (!ExtReadMenuItemWithText(hMenu, nPos, MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_DATA,
                                     mii, strText))
            continue;
        if ((mii.fType & MFT_SEPARATOR) != 0)
            continue;
        // An entry that opens a submenu is no command itself; it leads to its contents or is
        // passed over.
        if (mii.hSubMenu != NULL) {
            if (bRecursive)
                UpdateFromMenuHandle(mii.hSubMenu, bUpdate, true, true);
            continue;
        }
        if (!CExtCmdItem::IsCommand(mii.wID))
            continue;
        CExtCmdItem cmd(mii.wID);
        strText.Remove(L'\n');
        strText.Remove(L'\r');
        strText.Trim();
        // Splits the label from the shortcut at the last tab. For "Save\tCtrl+S" nTab is 4, giving
        // "Save" and, from position 5, "Ctrl+S". Trimming beforehand means a tab at either end
        // does not cause a split.
        const int nTab = strText.ReverseFind(L'\t');
        if (nTab >= 0) {
            cmd.m_sMenuText = strText.Left(nTab);
            cmd.m_sMenuText.Trim();
            cmd.m_sAccelText = strText.Mid(nTab + 1);
            cmd.m_sAccelText.Trim();
        } else {
            cmd.m_sMenuText = strText;
        }
        if (bLoadTips)
            cmd.LoadTextsFromStringResource();
        SetCommand(cmd, bUpdate);
    }
    return true;
}

// Builds commands from a toolbar resource and cuts their icons from the bitmap with the same id;
// both must exist. The resource checks come before any command is touched, so a failure leaves the
// profile unchanged.
bool CExtCmdProfile::UpdateFromToolBarResource(UINT nToolBarID, UINT** ppCmdArray, INT* pnCmdCount, bool bUpdate,
                                               bool bLoadTips, COLORREF clrTransparent)
{
    if (nToolBarID == 0)
        return false;
    HRSRC hToolBarRes = NULL, hBitmapRes = NULL;
    const HINSTANCE hToolBarModule =
        g_ResourceManager->FindResourceHandle(MAKEINTRESOURCE(241), nToolBarID, NULL, &hToolBarRes);
    const HINSTANCE hBitmapModule = g_ResourceManager->FindResourceHandle(RT_BITMAP, nToolBarID, NULL, &hBitmapRes);
    if (hToolBarModule == NULL || hToolBarRes == NULL || hBitmapModule == NULL || hBitmapRes == NULL)
        return false;
    const DWORD cbToolBar = ::SizeofResource(hToolBarModule, hToolBarRes);
    HGLOBAL hGlobal = ::LoadResource(hToolBarModule, hToolBarRes);
    const WORD* pWords = hGlobal != NULL ? static_cast<const WORD*>(::LockResource(hGlobal)) : NULL;
    // Version, button width and height, item count, then one id per item;
    // the count must fit the resource.
    if (pWords == NULL || cbToolBar < 4 * sizeof(WORD))
        return false;
    const int nWidth = pWords[1], nHeight = pWords[2], nItems = pWords[3];
    // For example, 5 items need 4 + 5 = 9 words, or 18 bytes. Without this test a false count
    // would make the loops read past the resource.
    if ((DWORD)(4 + nItems) * sizeof(WORD) > cbToolBar)
        return false;
    CExtBitmap bitmap;
    if (!bitmap.LoadFromResourceHandle(hBitmapModule, hBitmapRes, true) || !bitmap.ConvertTo32Bit())
        return false;

    // Counts buttons apart from items, because a separator has id 0 and no tile. For ids 101, 0,
    // 102 and width 16, the tiles span 0 to 16 and 16 to 32.
    int nButton = 0;
    for (int i = 0; i < nItems; i++) {
        const UINT nID = pWords[4 + i];
        if (nID == 0)
            continue;
        const RECT rcTile = {nButton * nWidth, 0, (nButton + 1) * nWidth, nHeight};
        // Advanced before the tile is cut, so one that fails does not shift the icons of later
        // buttons. The failed button itself adds no command.
        nButton++;
        CExtCmdIcon* pIcon = new CExtCmdIcon();
        if (!pIcon->m_bmpNormal.AssignFromRect(bitmap, &rcTile) || pIcon->m_bmpNormal.IsEmpty()) {
            delete pIcon;
            continue;
        }
        if (clrTransparent != COLORREF(-1))
            pIcon->m_bmpNormal.SetAlphaByColorRange(clrTransparent, 0, 0);
        pIcon->OnChange();
        CExtCmdItem cmd(nID);
        if (bLoadTips)
            cmd.LoadTextsFromStringResource();
        // Once SetCommand succeeds the command exists, so SetCommandIcon can take the icon over.
        // This replaces an icon already there even when bUpdate is false.
        if (SetCommand(cmd, bUpdate))
            SetCommandIcon(nID, pIcon, true);
        else
            delete pIcon;
    }
    // The caller gets every id, separators included as 0, so the array matches the count. At least
    // one element is allocated even for an empty toolbar.
    if (ppCmdArray != NULL) {
        *ppCmdArray = new UINT[nItems > 0 ? nItems : 1];
        for (int i = 0; i < nItems; i++)
            (*ppCmdArray)[i] = pWords[4 + i];
    }
    if (pnCmdCount != NULL)
        *pnCmdCount = nItems;
    return true;
}

// Reads commands from a live toolbar, which must have a window and an image list.
bool CExtCmdProfile::UpdateFromToolBarWindow(CToolBar* pToolBar, bool bUpdate, bool bLoadTips)
{
    if (pToolBar == NULL || pToolBar->GetSafeHwnd() == NULL || !::IsWindow(pToolBar->GetSafeHwnd()))
        return false;
    const HWND hWndBar = pToolBar->GetSafeHwnd();
    HIMAGELIST hImageList = (HIMAGELIST)::SendMessageW(hWndBar, TB_GETIMAGELIST, 0, 0);
    if (hImageList == NULL)
        return false;
    const int nCount = pToolBar->GetCount();
    for (int nIndex = 0; nIndex < nCount; nIndex++) {
        const UINT nID = pToolBar->GetItemID(nIndex);
        if (nID == 0)
            continue;
        WCHAR szText[1024 + 1] = {};
        TBBUTTONINFOW tbbi = {};
        tbbi.cbSize = sizeof(tbbi);
        // TBIF_BYINDEX makes the message take nIndex as a position; otherwise it would be read as
        // a command id.
        tbbi.dwMask = TBIF_IMAGE | TBIF_TEXT | TBIF_BYINDEX;
        tbbi.pszText = szText;
        // One less than the buffer holds, which leaves room for the terminating zero.
        tbbi.cchText = 1024;
        int nImage = -1;
        if (::SendMessageW(hWndBar, TB_GETBUTTONINFOW, (WPARAM)nIndex, (LPARAM)&tbbi) >= 0) {
            nImage = tbbi.iImage;
        } else {
            UINT nButtonID = 0, nStyle = 0;
            pToolBar->GetButtonInfo(nIndex, nButtonID, nStyle, nImage);
            // A failed query may have left something in the buffer, so the text is cleared while
            // the image index comes from GetButtonInfo.
            szText[0] = L'\0';
        }
        CExtCmdItem cmd(nID);
        cmd.m_sToolbarText = szText;
        if (bLoadTips)
            cmd.LoadTextsFromStringResource();
        if (!SetCommand(cmd, bUpdate))
            continue;
        CExtCmdItem* pItem = GetCommand(nID);
        // An icon the command already has is kept, whatever bUpdate says; the toolbar image just
        // fills a gap.
        if (nImage < 0 || pItem == NULL || pItem->m_nIconIdx >= 0)
            continue;
        HICON hIcon = ::ImageList_ExtractIcon(NULL, hImageList, nImage);
        if (hIcon == NULL)
            continue;
        CExtCmdIcon* pIcon = new CExtCmdIcon();
        pIcon->AssignFromIconHandle(hIcon, false);
        if (pIcon->IsEmpty()) {
            delete pIcon;
            continue;
        }
        pItem->m_nIconIdx = (int)m_icons.Add(pIcon);
    }
    return true;
}

// Takes a list ended by 0 and carries on past ids it cannot use. With 5, 9, 0 and no command 9,
// command 5 is still changed and the result is false. System commands count as not found.
bool CExtCmdProfile::SetBasicCommands(const UINT* pCommands, bool bOn)
{
    if (pCommands == NULL)
        return false;
    bool bAllFound = true;
    for (; *pCommands != 0; pCommands++) {
        CExtCmdItem* pItem = CExtCmdItem::IsSystemCommand(*pCommands) ? NULL : GetCommand(*pCommands);
        if (pItem == NULL) {
            bAllFound = false;
            continue;
        }
        pItem->SetAlwaysBasic(bOn);
    }
    return bAllFound;
}

// The stream holds five zero values, the total, pairs of id and count, and a closing 0. A total of
// 7 with command 100 used 3 times gives 0 0 0 0 0 7 100 3 0. Writing and reading must keep the
// same order and widths.
bool CExtCmdProfile::SerializeUsage(CArchive& ar, bool bRethrow)
{
    try {
        if (ar.IsStoring()) {
            for (int i = 0; i < 5; i++)
                ar << (DWORD)0;
            ar << (DWORD)m_nTotalTickCount;
            ForEachItem([&](CExtCmdItem* pItem) {
                if (pItem->HasUsageToSave())
                    ar << (DWORD)pItem->m_nCmdID << (DWORD)pItem->m_nUsageTickCount;
            });
            ar << (DWORD)0;
            return true;
        }
        // The stream is untrusted: it is read whole into temporaries and
        // applied only when it ended properly.
        DWORD dwValue = 0;
        for (int i = 0; i < 5; i++)
            ar >> dwValue;
        DWORD dwTotal = 0;
        ar >> dwTotal;
        std::vector<std::pair<UINT, UINT>> records;
        // A stream that breaks off before the closing 0 makes the archive throw, so the code that
        // changes the profile is not reached.
        for (;;) {
            DWORD dwID = 0, dwCount = 0;
            ar >> dwID;
            if (dwID == 0)
                break;
            ar >> dwCount;
            records.emplace_back((UINT)dwID, (UINT)dwCount);
        }
        m_nTotalTickCount = dwTotal;
        for (const auto& record : records) {
            CExtCmdItem* pItem = GetCommand(record.first);
            // Records for unknown commands or ones whose usage is not tracked are dropped.
            // Commands without a record keep their present count.
            if (pItem == NULL || pItem->IsAlwaysBasic() || pItem->IsUsageExcluded()
                || CExtCmdItem::IsSystemCommand(record.first))
                continue;
            pItem->m_nUsageTickCount = record.second;
        }
        return true;
    } catch (CException* pException) {
        if (bRethrow)
            throw;
        // An MFC exception that is swallowed must be deleted here; a rethrown one is left for the
        // outer handler.
        pException->Delete();
    } catch (...) {
        if (bRethrow)
            throw;
    }
    return false;
}

// Moves the usage counts between the profile and the registry by way of a memory file, with the
// profile name as part of the location.
bool CExtCmdProfile::SaveLoadUsage(LPCTSTR lpszCompany, LPCTSTR lpszProduct, bool bSave, HKEY hKeyRoot,
                                   bool bRethrow)
{
    (void)bRethrow; // every failure is answered with false here
    try {
        CMemFile file(1024);
        if (bSave) {
            {
                // The archive buffers its output, so it is closed and destroyed in its own block
                // before the file is read back.
                CArchive ar(&file, CArchive::store, 4096);
                if (!SerializeUsage(ar, true))
                    return false;
                ar.Close();
            }
            // Writing left the position at the end of the data.
            file.SeekToBegin();
            return CExtRegistry::SaveToRegistry(file, lpszCompany, lpszProduct, m_sName, hKeyRoot, true);
        }
        if (!CExtRegistry::LoadFromRegistry(file, lpszCompany, lpszProduct, m_sName, hKeyRoot, true))
            return false;
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load, 4096);
        // Rethrowing is requested so that failures reach the handlers below, which turn them into
        // false.
        return SerializeUsage(ar, true);
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    return false;
}

// Like the four relays after it, this visits the items and not the icon array; each item decides
// how to react.
void CExtCmdProfile::OnPaintManagerChanged(CExtPaintManager* pPM)
{
    ForEachItem([&](CExtCmdItem* pItem) { pItem->OnPaintManagerChanged(pPM); });
}

void CExtCmdProfile::OnSysColorChange(CExtPaintManager* pPM)
{
    ForEachItem([&](CExtCmdItem* pItem) { pItem->OnSysColorChange(pPM); });
}

void CExtCmdProfile::OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection)
{
    ForEachItem([&](CExtCmdItem* pItem) { pItem->OnSettingChange(pPM, uFlags, lpszSection); });
}

void CExtCmdProfile::OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes)
{
    ForEachItem([&](CExtCmdItem* pItem) { pItem->OnDisplayChange(pPM, nDepthBPP, ptSizes); });
}

void CExtCmdProfile::OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    ForEachItem([&](CExtCmdItem* pItem) { pItem->OnThemeChanged(pPM, wParam, lParam); });
}

// Counts and total are cleared together, so that the total does not outlive the counts it belongs
// to.
void CExtCmdProfile::ResetUsageStatistics()
{
    ForEachItem([](CExtCmdItem* pItem) { pItem->ResetUsage(); });
    m_nTotalTickCount = 0;
}

// Makes this profile a copy of the other, dropping its own commands and icons. The name is copied
// too, but no manager's map is updated, so the key it is registered under stays as it was.
void CExtCmdProfile::AssignFrom(const CExtCmdProfile& other)
{
    // Without this test, copying a profile to itself would empty it before the copy began.
    if (this == &other)
        return;
    m_sName = other.m_sName;
    m_nRarelyPercent = other.m_nRarelyPercent;
    m_nTotalTickCount = other.m_nTotalTickCount;
    m_nLParamUserData = other.m_nLParamUserData;
    RemoveAllCommands();
    // The cast is needed because ForEachItem is called on a const source; the lambda only reads
    // the source items.
    const_cast<CExtCmdProfile&>(other).ForEachItem([&](CExtCmdItem* pItem) {
        CExtCmdItem* pCopy = CreateItem(*pItem);
        // The copy must refer to this profile, not to the one it was taken from.
        pCopy->m_pProfile = this;
        m_cmds.SetAt(pCopy->m_nCmdID, pCopy);
    });
    // Cloned in array order, so index n here matches index n in the source, which is the numbering
    // m_nIconIdx relies on.
    for (INT_PTR i = 0; i < other.m_icons.GetSize(); i++)
        m_icons.Add(new CExtCmdIcon(*other.m_icons[i]));
}
