// The node and the command profile: taking a command record in, building a
// subtree from a Windows menu, writing a subtree back into a profile, and
// the text and icon a command list shows.
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCmdProfile.h"
#include "ExtCustomize.h"
#include "ExtCustomizeCommandListBox.h"

namespace {
// Node flags and the command-record flags they stand for.
struct FlagPair {
    // A single bit in each row of the three tables.
    DWORD dwNode;
    // May hold several bits in the written table: the list-box bit 0x2000 writes 0x1400, which
    // includes the text-field bit 0x400.
    DWORD dwRecord;
};

// Taken from the record as they are, set or cleared.
const FlagPair kRecordFlagsTaken[] = {
    {0x02000000, 0x40000000}, {0x04000000, 0x80000000}, {0x00100000, 0x20000000},
    {0x00008000, 0x00004000}, {0x00010000, 0x00008000}, {0x00020000, 0x00010000},
};
// Only ever set from the record.
const FlagPair kRecordFlagsAdded[] = {
    {0x00000040, 0x00020000}, {0x00000080, 0x00040000}, {0x00000100, 0x00080000},
    {0x00000200, 0x00100000}, {0x00040000, 0x00200000},
};
// Written into the record by synchronisation (never cleared there).
const FlagPair kRecordFlagsWritten[] = {
    {0x00000008, 0x00000100}, {0x00000040, 0x00020000}, {0x00000080, 0x00040000}, {0x00000100, 0x00080000},
    {0x00000200, 0x00100000}, {0x00000800, 0x00000400}, {0x00001000, 0x00000800}, {0x00002000, 0x00001400},
    {0x00080000, 0x10000400}, {0x00004000, 0x00002000}, {0x00008000, 0x00004000}, {0x00010000, 0x00008000},
    {0x00020000, 0x00010000}, {0x00040000, 0x00200000}, {0x00100000, 0x20000000}, {0x02000000, 0x40000000},
    {0x04000000, 0x80000000},
};

// Written for a node made from a sub-menu (0x8), but read back as the general pop-up flag (0x4).
const DWORD kRecordPopup = 0x100;
const DWORD kRecordTextField = 0x400;
// The combo and date values both contain the text-field bit 0x400, so they have to be tested
// before it.
const DWORD kRecordComboField = 0x1400;
const DWORD kRecordDateField = 0x10000400;
const DWORD kRecordReadOnly = 0x800;
const DWORD kRecordResizable = 0x2000;

// Needed for values of several bits: a plain text field, 0x400, shares a bit with 0x1400 but is no
// combo field.
bool HasAll(DWORD dwWord, DWORD dwBits) { return (dwWord & dwBits) == dwBits; }

// A text for a command record: line breaks become spaces, double spaces
// single, and the ends lose their blanks.
CString CleanRecordText(CString sText)
{
    // The order matters: "A \r\nB" becomes "A \r B", then "A  B" with two spaces, and the later
    // replacement brings it down to "A B".
    sText.Replace(L"\n", L" ");
    sText.Remove(L'\r');
    sText.Replace(L"  ", L" ");
    sText.Trim(L" \r\n\t");
    return sText;
}

// The record of an id in the profile, made when missing (id 0: the first
// free id); null when neither works.
CExtCmdItem* AllocateOrFetch(CExtCmdProfile* pProfile, UINT nCmdID)
{
    CExtCmdItem* pCmdItem = pProfile->AllocateCommand(nCmdID);
    if (pCmdItem == NULL && nCmdID != 0)
        pCmdItem = pProfile->GetCommand(nCmdID);
    return pCmdItem;
}

// Ribbon tab pages register their commands even without ids.
bool IsRibbonTabPageNode(const CObject* pNode)
{
    // The class is looked up by name at run time, so this code needs no ribbon header; when the
    // class is not registered, the answer is simply false.
    const CRuntimeClass* pTabPage = CRuntimeClass::FromName("CExtRibbonNodeTabPage");
    return pTabPage != NULL && pNode->IsKindOf(pTabPage);
}

// A new node from the site's factory, or a plain one without a site.
CExtCustomizeCmdTreeNode* MakeNode(CExtCustomizeSite* pSite, UINT nCmdID, LPCTSTR sToolbarText, LPCTSTR sMenuText)
{
    // Both ids are the same, the flags are 0 and there is no parent; the caller inserts the node.
    // The sizes are the constructor's defaults.
    if (pSite != NULL)
        return pSite->CreateCmdNode(nCmdID, nCmdID, NULL, 0, sToolbarText, sMenuText, NULL, 0, 100, -2, 250);
    return new CExtCustomizeCmdTreeNode(nCmdID, nCmdID, NULL, 0, sToolbarText, sMenuText, NULL, 0, 100, -2, 250);
}
} // namespace

// Replaces ids, both texts, icon, value, sizes and the mapped flags. Children, tips, the third
// text and the display style stay as they are.
void CExtCustomizeCmdTreeNode::AssignFromCmdItem(const CExtCmdItem* pCmdItem, const CExtCmdIcon* pIcon)
{
    if (pCmdItem == NULL)
        return;
    m_nCmdIdBasic = m_nCmdIdEffective = pCmdItem->m_nCmdID;
    m_strTextInToolbar = pCmdItem->m_sToolbarText;
    m_strTextInMenu = pCmdItem->m_sMenuText;
    if (pIcon == NULL || pIcon->IsEmpty())
        ResetIcon();
    else
        m_iconCustomized = *pIcon;
    m_lParam = (LPARAM)pCmdItem->m_nLParamUserData;
    m_nTextFieldWidth = pCmdItem->m_nIntegers[0];
    m_nDropDownWidth = pCmdItem->m_nIntegers[1];
    m_nDropDownHeightMax = pCmdItem->m_nIntegers[2];

    const DWORD dwRecord = pCmdItem->m_dwStateFlags;
    // The kinds exclude each other, so each branch also removes the bits of the others. A record
    // with 0x1400 gives 0x2800 and clears 0x80000; one with both combo and date bits counts as a
    // combo field.
    if (HasAll(dwRecord, kRecordComboField))
        ModifyFlags(nodeKindComboField, nodeFlagDateField);
    else if (HasAll(dwRecord, kRecordDateField))
        ModifyFlags(nodeKindDateField, nodeFlagTextFieldListBox);
    else if (HasAll(dwRecord, kRecordTextField))
        ModifyFlags(nodeKindTextField, nodeFlagDateField | nodeFlagTextFieldListBox);
    else
        ModifyFlags(0, nodeKindFieldMask | nodeFlagResizable);

    // Cleared first and set again only from the record, so a former read-only state does not
    // linger.
    ModifyFlags(0, nodeFlagTextFieldReadOnly);
    if ((dwRecord & kRecordReadOnly) != 0)
        ModifyFlags(nodeFlagTextFieldReadOnly);
    // Resizing applies to field nodes only, so the field kind must already be settled above.
    if ((m_dwFlags & nodeKindFieldMask) != 0 && (dwRecord & kRecordResizable) != 0)
        ModifyFlags(nodeFlagResizable);
    // Each bit follows the record both ways: 0x40000000 set in the record adds 0x02000000 to the
    // node, and cleared removes it.
    for (const FlagPair& pair : kRecordFlagsTaken)
        ModifyFlags((dwRecord & pair.dwRecord) != 0 ? pair.dwNode : 0,
                    (dwRecord & pair.dwRecord) != 0 ? 0 : pair.dwNode);
    // A bit missing in the record leaves the node's own setting alone, and so does the pop-up bit
    // below.
    for (const FlagPair& pair : kRecordFlagsAdded) {
        if ((dwRecord & pair.dwRecord) != 0)
            ModifyFlags(pair.dwNode);
    }
    if ((dwRecord & kRecordPopup) != 0)
        ModifyFlags(nodeFlagMenuTracks);
}

// Walks the menu by position and calls itself for each sub-menu. The children are deleted only
// once the menu and the profile are found, so an early false leaves them untouched; a false during
// the walk keeps the nodes made so far.
bool CExtCustomizeCmdTreeNode::LoadFromMenu(CWnd* pWnd, CExtCustomizeSite* pSite, CMenu* pMenu, bool bFirstSubMenu)
{
    HMENU hMenu = pMenu != NULL ? pMenu->GetSafeHmenu() : NULL;
    if (hMenu == NULL || !::IsMenu(hMenu))
        return false;
    if (bFirstSubMenu) {
        HMENU hSubMenu = NULL;
        const int nItems = ::GetMenuItemCount(hMenu);
        // GetSubMenu gives null for an item that opens no menu, so the loop stops at the first one
        // that does. An item count of -1 after a failure runs no pass at all.
        for (int i = 0; i < nItems && hSubMenu == NULL; i++)
            hSubMenu = ::GetSubMenu(hMenu, i);
        if (hSubMenu == NULL)
            return false;
        hMenu = hSubMenu;
    }
    LPCTSTR lpszProfile = pWnd != NULL ? g_CmdManager->GetProfileNameForWindow(pWnd->GetSafeHwnd()) : NULL;
    if (lpszProfile == NULL)
        return false;
    const CString sProfile = lpszProfile;
    RemoveNodes(0, -1);
    bool bGroupStart = false;
    const int nItems = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nItems; nPos++) {
        // Declared inside the loop so that it starts zeroed for each item; an item without text
        // then cannot show the text of the one before.
        WCHAR szText[1024] = {0};
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
        mii.dwTypeData = szText;
        // One character less than the buffer, which keeps a terminating zero behind even the
        // longest text.
        mii.cch = _countof(szText) - 1;
        if (!::GetMenuItemInfoW(hMenu, nPos, TRUE, &mii))
            return false;
        if ((mii.fType & MFT_SEPARATOR) != 0) {
            // A separator only leaves a mark for the next item. One at the very top is ignored,
            // several in a row count as one, and one at the end has no item to mark.
            if (nPos > 0)
                bGroupStart = true;
            continue;
        }
        // For bitmap and owner-drawn items the type data is not a string, so the text is taken as
        // empty.
        CString sText = (mii.fType & (MFT_BITMAP | MFT_OWNERDRAW)) == 0 ? szText : L"";
        // The part after the tab is the shortcut hint: "Save\tCtrl+S" gives "Save".
        const int nTab = sText.Find(L'\t');
        if (nTab >= 0)
            sText = sText.Left(nTab);
        CExtCustomizeCmdTreeNode* pNode = NULL;
        if (mii.hSubMenu != NULL) {
            // Id 0 asks for a free id, so the sub-menu gets a command of its own that the node can
            // name.
            CExtCmdItem* pCmdItem = g_CmdManager->AllocateCommand(sProfile, 0);
            if (pCmdItem == NULL)
                return false;
            pCmdItem->m_dwStateFlags |= CExtCmdItem::STATE_BASICCMDPROP | kRecordPopup;
            pCmdItem->m_sMenuText = sText;
            pCmdItem->m_sToolbarText = sText;
            pNode = MakeNode(pSite, pCmdItem->m_nCmdID, sText, sText);
            if (pNode == NULL)
                return false;
            pNode->ModifyFlags(nodeFlagFromSubMenu);
            // Inserted before its own items are loaded, so the tree already owns the node if the
            // nested walk fails.
            InsertNode(pSite, pNode, -1);
            CMenu* pSubMenu = CMenu::FromHandle(mii.hSubMenu);
            // False makes the nested call read this sub-menu itself, not the first sub-menu inside
            // it. Its failure ends the outer walk too.
            if (!pNode->LoadFromMenu(pWnd, pSite, pSubMenu, false))
                return false;
        } else {
            const UINT nCmdID = mii.wID;
            if (!CExtCmdItem::IsCommand(nCmdID))
                return false;
            // A command the profile lacks ends the walk: there is nothing
            // to fill the node from.
            CExtCmdItem* pCmdItem = g_CmdManager->GetCommand(sProfile, nCmdID);
            if (pCmdItem == NULL)
                return false;
            const CString sMenuText = !sText.IsEmpty() ? sText : pCmdItem->m_sMenuText;
            pNode = MakeNode(pSite, nCmdID, sText.IsEmpty() ? (LPCTSTR)pCmdItem->m_sToolbarText : NULL, sMenuText);
            if (pNode == NULL)
                return false;
            // With no icon passed, the node's own icon is left empty.
            pNode->AssignFromCmdItem(pCmdItem, NULL);
            InsertNode(pSite, pNode, -1);
        }
        // Both branches come here with a node already inserted, so a sub-menu can start a group
        // just like a command.
        if (bGroupStart)
            pNode->ModifyFlags(nodeFlagGroupStart);
        bGroupStart = false;
    }
    return true;
}

// Handles this node first, then its children. When the node itself fails, the function returns
// before the loop, so its subtree is not reached.
bool CExtCustomizeCmdTreeNode::SyncWithProfile(CExtCmdProfile* pProfile, bool bRegister)
{
    if (pProfile == NULL)
        return false;
    UINT nCmdID = GetCmdID(false);
    UINT nBasicID = GetCmdID(true);
    // A node with neither id, such as a plain root, registers nothing itself and only passes the
    // call on to its children.
    if ((nCmdID != 0 || nBasicID != 0) || IsRibbonTabPageNode(this)) {
        if (bRegister) {
            CExtCmdItem* pCmdItem = AllocateOrFetch(pProfile, nCmdID);
            if (pCmdItem == NULL)
                return false;
            // Taken back from the record because an id of 0 has just been given a free number.
            nCmdID = pCmdItem->m_nCmdID;
            pCmdItem->m_dwStateFlags |= CExtCmdItem::STATE_BASICCMDPROP;
            pCmdItem->m_sMenuText = m_strTextInMenu;
            pCmdItem->m_sToolbarText = m_strTextInToolbar;
            CExtCmdItem* pBasicItem = NULL;
            // A separate basic command id gets its own record; a 0 here is given a free id as
            // well.
            if (nBasicID != nCmdID) {
                pBasicItem = AllocateOrFetch(pProfile, nBasicID);
                if (pBasicItem == NULL)
                    return false;
                pBasicItem->m_sMenuText = m_strTextInMenu;
                pBasicItem->m_sToolbarText = m_strTextInToolbar;
                nBasicID = pBasicItem->m_nCmdID;
            }
            // The order is needed: the first call sets both ids, the second only the basic one.
            // Ids 100 and 200 go through 100/100 to 100/200; swapped, both would end as 100.
            SetCmdID(nCmdID, false);
            SetCmdID(nBasicID, true);
            // Bits are only added, so a flag the node lacks stays set in a record that already had
            // it.
            for (const FlagPair& pair : kRecordFlagsWritten) {
                if (HasAll(m_dwFlags, pair.dwNode))
                    pCmdItem->m_dwStateFlags |= pair.dwRecord;
            }
            // Null is passed so that the texts come from the node alone and not from the record
            // being filled. The toolbar text is forced because a style that shows only the image
            // would otherwise give an empty one.
            pCmdItem->m_sMenuText = CleanRecordText(GetMenuText(NULL));
            pCmdItem->m_sToolbarText = CleanRecordText(GetToolbarText(NULL, true));
            // The second record mirrors the first. Its flags are replaced as a whole, unlike those
            // of the command's record, which are merged.
            if (pBasicItem != NULL && pBasicItem != pCmdItem) {
                pBasicItem->m_dwStateFlags = pCmdItem->m_dwStateFlags;
                pBasicItem->m_sMenuText = pCmdItem->m_sMenuText;
                pBasicItem->m_sToolbarText = pCmdItem->m_sToolbarText;
                pBasicItem->m_sTipTool = pCmdItem->m_sTipTool;
                pBasicItem->m_sTipStatus = pCmdItem->m_sTipStatus;
                pBasicItem->m_sAccelText = pCmdItem->m_sAccelText;
            }
            // Comes after the ids are set, because the icon is filed under the id the node then
            // holds.
            if (!PutIconToProfile(pProfile, true))
                return false;
        } else {
            // The records go with their icons; then the node names no
            // command any more, and its subtree is unregistered too.
            if (nCmdID != 0)
                pProfile->RemoveCommand(nCmdID);
            // When both ids are the same, the record is removed just once.
            if (nBasicID != 0 && nBasicID != nCmdID)
                pProfile->RemoveCommand(nBasicID);
            // False clears both ids; the loop below then runs for the children as well.
            SetCmdID(0, false);
        }
    }
    // The children's answers are not passed up: when one fails, its siblings are still handled and
    // the result stays true.
    for (int i = 0; i < GetNodeCount(); i++)
        m_arrChildren[i]->SyncWithProfile(pProfile, bRegister);
    return true;
}

bool CExtCustomizeCmdTreeNode::SyncWithProfileByName(LPCTSTR lpszProfileName, bool bRegister)
{
    // A name that yields no profile gives null here, which SyncWithProfile answers with false.
    return SyncWithProfile(g_CmdManager->FindProfile(lpszProfileName), bRegister);
}

bool CExtCustomizeCmdTreeNode::SyncWithWindowProfile(HWND hWnd, bool bRegister)
{
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(hWnd);
    if (lpszProfile == NULL)
        return false;
    return SyncWithProfileByName(lpszProfile, bRegister);
}

bool CExtCustomizeCmdTreeNode::PutIconToProfile(CExtCmdProfile* pProfile, bool bOnlyIfNotEmpty)
{
    if (pProfile == NULL)
        return false;
    // The basic command id comes first: for ids 100 and 200 the icon goes to 200. The command id
    // serves only when the basic one is 0.
    UINT nCmdID = GetCmdID(true);
    if (nCmdID == 0)
        nCmdID = GetCmdID(false);
    if (nCmdID == 0)
        return false;
    // In this mode an empty icon is handed over too, and the answer is true whatever the profile
    // says.
    if (!bOnlyIfNotEmpty) {
        pProfile->AssignCommandIcon(nCmdID, m_iconCustomized);
        return true;
    }
    // Having no icon counts as success; otherwise SyncWithProfile would stop at every node without
    // one.
    if (m_iconCustomized.IsEmpty())
        return true;
    return pProfile->AssignCommandIcon(nCmdID, m_iconCustomized);
}

// Either output may be null when the caller wants only the other. Both are emptied before they are
// filled, so nothing from an earlier row stays in them.
bool CExtCustomizeCmdTreeNode::BuildTooltipText(CExtCustomizeCommandListBox* pListBox, CExtCustomizeSite* pSite,
                                                const CExtCmdItem* pCmdItem, CString* pText, CExtCmdIcon* pIcon,
                                                int cxIcon, int cyIcon)
{
    if (pSite != NULL && pCmdItem != NULL && !pSite->IsCommandIdCustomizable(pCmdItem))
        return false;
    if (pText != NULL) {
        pText->Empty();
        if (pCmdItem != NULL)
            *pText = !pCmdItem->m_sMenuText.IsEmpty() ? pCmdItem->m_sMenuText
                     : !pCmdItem->m_sTipTool.IsEmpty() ? pCmdItem->m_sTipTool
                                                        : pCmdItem->m_sToolbarText;
        // Reached when the record is missing or has none of the three texts. The node's toolbar
        // text is tried first, then its menu text, and only this fallback has its line breaks and
        // tabs turned into spaces.
        if (pText->IsEmpty()) {
            *pText = GetToolbarText(pCmdItem, true);
            if (pText->IsEmpty())
                *pText = GetMenuText(pCmdItem);
            pText->Replace(L'\r', L' ');
            pText->Replace(L'\n', L' ');
            pText->Replace(L'\t', L' ');
        }
        // Removes every '&', doubled ones included: "&File" becomes "File".
        pText->Remove(L'&');
    }
    if (pIcon != NULL) {
        pIcon->Empty();
        if (pListBox != NULL) {
            // The icon is the one the list box's profile holds for the command id, not the node's
            // own. Without a list box the output stays empty.
            CExtCmdIcon* pCmdIcon = g_CmdManager->GetCommandIcon(pListBox->GetProfileName(), GetCmdID(false));
            if (pCmdIcon != NULL && !pCmdIcon->IsEmpty()) {
                *pIcon = *pCmdIcon;
                // Scaling works on the caller's icon, and a width or height below 1 keeps the
                // original size.
                if (cxIcon >= 1 && cyIcon >= 1)
                    pIcon->Scale(CSize(cxIcon, cyIcon));
            }
        }
    }
    return true;
}

// Adds the node before its descendants, so a parent is inserted ahead of its children. With bSelf
// false and bSubtree true, a list can be filled from a root that is not shown itself.
void CExtCustomizeCmdTreeNode::InsertToCommandListBox(CExtCustomizeCommandListBox* pListBox, int nIndex, bool bSelf,
                                                      bool bSubtree)
{
    if (pListBox == NULL)
        return;
    if (bSelf)
        pListBox->InsertCommand(this, nIndex);
    if (bSubtree) {
        // The given index applies to this node only; all descendants are passed -1 instead.
        for (int i = 0; i < GetNodeCount(); i++)
            m_arrChildren[i]->InsertToCommandListBox(pListBox, -1, true, true);
    }
}
