// The node's data: construction, flags, tips and the display rules of its
// texts and icons.
#include "ExtCmdItem.h"
#include "ExtCmdProfile.h"
#include "ExtCustomize.h"
#include "ExtCustomizeFlagWord.h"

// Passes NULL for the icon, so the node starts with no icon of its own and shows that of its
// command.
CExtCustomizeCmdTreeNode::CExtCustomizeCmdTreeNode(UINT nCmdId, UINT nCmdIdBasic,
                                                   CExtCustomizeCmdTreeNode* pParentNode, DWORD dwFlags,
                                                   LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu,
                                                   LPCTSTR strThirdText, LPARAM lParam, int nTextFieldWidth,
                                                   int nDropDownWidth, int nDropDownHeightMax)
{
    Init(nCmdId, nCmdIdBasic, pParentNode, dwFlags, strTextInToolbar, strTextInMenu, strThirdText, lParam, NULL,
         nTextFieldWidth, nDropDownWidth, nDropDownHeightMax);
}

// The icon is copied by Init, so pIcon need not outlive the call.
CExtCustomizeCmdTreeNode::CExtCustomizeCmdTreeNode(UINT nCmdId, UINT nCmdIdBasic,
                                                   CExtCustomizeCmdTreeNode* pParentNode, DWORD dwFlags,
                                                   LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu,
                                                   LPCTSTR strThirdText, LPARAM lParam, const CExtCmdIcon* pIcon,
                                                   int nTextFieldWidth, int nDropDownWidth, int nDropDownHeightMax)
{
    Init(nCmdId, nCmdIdBasic, pParentNode, dwFlags, strTextInToolbar, strTextInMenu, strThirdText, lParam, pIcon,
         nTextFieldWidth, nDropDownWidth, nDropDownHeightMax);
}

void CExtCustomizeCmdTreeNode::Init(UINT nCmdId, UINT nCmdIdBasic, CExtCustomizeCmdTreeNode* pParentNode,
                                    DWORD dwFlags, LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu,
                                    LPCTSTR strThirdText, LPARAM lParam, const CExtCmdIcon* pIcon,
                                    int nTextFieldWidth, int nDropDownWidth, int nDropDownHeightMax)
{
    // nCmdId goes to m_nCmdIdBasic and nCmdIdBasic to m_nCmdIdEffective; mind this crossing when
    // reading the fields. Either one stands in for the other when that is 0: ids 100 and 0 give
    // 100 in both fields, while 100 and 200 give m_nCmdIdBasic 100 and m_nCmdIdEffective 200.
    m_nCmdIdBasic = nCmdId != 0 ? nCmdId : nCmdIdBasic;
    m_nCmdIdEffective = nCmdIdBasic != 0 ? nCmdIdBasic : nCmdId;
    m_dwFlags = dwFlags;
    SetToolbarText(strTextInToolbar);
    SetMenuText(strTextInMenu);
    SetThirdText(strThirdText);
    m_lParam = lParam;
    if (pIcon != NULL && !pIcon->IsEmpty())
        m_iconCustomized = *pIcon;
    m_nTextFieldWidth = nTextFieldWidth;
    m_nDropDownWidth = nDropDownWidth;
    m_nDropDownHeightMax = nDropDownHeightMax;
    // Done last, so that the parent receives a node whose ids, texts and icon are already set.
    if (pParentNode != NULL)
        pParentNode->InsertNode(NULL, this, -1);
}

CExtCustomizeCmdTreeNode::~CExtCustomizeCmdTreeNode()
{
    RemoveNodes(0, -1);
    DeleteAllTips();
}

// The node owns the tips in its slots. Each pointer is cleared after the delete, so a second call
// does nothing.
void CExtCustomizeCmdTreeNode::DeleteAllTips()
{
    for (int i = 0; i < 2; i++) {
        delete m_pKeyTips[i];
        m_pKeyTips[i] = NULL;
        delete m_pScreenTips[i];
        m_pScreenTips[i] = NULL;
    }
}

// The id that bBasicOnly speaks of is held in m_nCmdIdEffective, and its old value is returned.
// With m_nCmdIdBasic 100 and m_nCmdIdEffective 200, SetCmdID(300, true) changes only the latter
// and returns 200; with false both become 300.
UINT CExtCustomizeCmdTreeNode::SetCmdID(UINT nCmdID, bool bBasicOnly)
{
    const UINT nOldBasic = m_nCmdIdEffective;
    m_nCmdIdEffective = nCmdID;
    if (!bBasicOnly)
        m_nCmdIdBasic = nCmdID;
    return nOldBasic;
}

namespace {
// Replaces an owned tip by the given one or a copy of it.
template <class Tip>
void ReplaceTip(Tip*& pHeld, Tip* pTip, bool bClone)
{
    // Setting the tip already held must end here, or the delete below would leave the slot
    // pointing at a destroyed object.
    if (pTip == pHeld)
        return;
    // Without bClone the node takes over pTip itself, which must come from new and must not be
    // deleted by the caller. The copy is made before the old tip goes. A NULL pTip, or a clone
    // that fails, leaves the slot empty.
    Tip* pNew = pTip != NULL && bClone ? pTip->CloneObject() : pTip;
    delete pHeld;
    pHeld = pNew;
}

// Clears the slot, so the node's destructor no longer deletes the tip; the caller has to.
template <class Tip>
Tip* DetachTip(Tip*& pHeld)
{
    Tip* pTip = pHeld;
    pHeld = NULL;
    return pTip;
}
} // namespace

CExtCustomizeCmdKeyTip* CExtCustomizeCmdTreeNode::DetachKeyTip(bool bFirst)
{
    return DetachTip(m_pKeyTips[bFirst ? 0 : 1]);
}

// Slot 0 belongs to bFirst and slot 1 to the other case, here as in the other tip methods.
void CExtCustomizeCmdTreeNode::SetKeyTip(CExtCustomizeCmdKeyTip* pTip, bool bClone, bool bFirst)
{
    ReplaceTip(m_pKeyTips[bFirst ? 0 : 1], pTip, bClone);
}

CExtCustomizeCmdScreenTip* CExtCustomizeCmdTreeNode::DetachScreenTip(bool bFirst)
{
    return DetachTip(m_pScreenTips[bFirst ? 0 : 1]);
}

void CExtCustomizeCmdTreeNode::SetScreenTip(CExtCustomizeCmdScreenTip* pTip, bool bClone, bool bFirst)
{
    ReplaceTip(m_pScreenTips[bFirst ? 0 : 1], pTip, bClone);
}

// Looks for a tip in up to two places. For the second slot of a node with nodeFlagAutoChangeID and
// two different ids, the node found by SearchNodeByCmdID is asked first, and its second tip wins
// if it has one. Otherwise the node's own slot is used.
CExtCustomizeCmdScreenTip* CExtCustomizeCmdTreeNode::ResolveScreenTip(bool bFirst)
{
    if (!bFirst && (m_dwFlags & nodeFlagAutoChangeID) != 0 && GetCmdID(false) != GetCmdID(true)) {
        const int nIndex = SearchNodeByCmdID(GetCmdID(true), -1, false);
        if (nIndex >= 0) {
            if (CExtCustomizeCmdScreenTip* pTip = ElementAt(nIndex)->GetScreenTip(false))
                return pTip;
        }
    }
    CExtCustomizeCmdScreenTip* pTip = GetScreenTip(bFirst);
    // The fallback runs one way: a missing first tip is replaced by the second, but a missing
    // second tip stays NULL.
    if (pTip == NULL && bFirst)
        pTip = GetScreenTip(false);
    return pTip;
}

DWORD CExtCustomizeCmdTreeNode::ModifyFlags(DWORD dwAdd, DWORD dwRemove)
{
    return ModifyFlagWord(m_dwFlags, dwAdd, dwRemove);
}

DWORD CExtCustomizeCmdTreeNode::ModifyFlagsEx(DWORD dwAdd, DWORD dwRemove)
{
    return ModifyFlagWord(m_dwFlagsEx, dwAdd, dwRemove);
}

LPARAM CExtCustomizeCmdTreeNode::SetLParam(LPARAM lParam)
{
    const LPARAM lOld = m_lParam;
    m_lParam = lParam;
    return lOld;
}

namespace {
// The icon the command record names in its profile, or null.
CExtCmdIcon* CommandIcon(const CExtCmdItem* pCmdItem)
{
    // A negative index means that the record has no icon, and without a profile there is no icon
    // list to look in.
    if (pCmdItem == NULL || pCmdItem->m_nIconIdx < 0 || pCmdItem->m_pProfile == NULL)
        return NULL;
    return pCmdItem->m_pProfile->m_icons.ElementAt(pCmdItem->m_nIconIdx);
}

// State bit 0x200 of the record makes the command's icon win over the node's own in ChooseIcon,
// and makes it the icon that GetEditableIcon hands out.
bool ForcesOwnIcon(const CExtCmdItem* pCmdItem)
{
    return pCmdItem != NULL && (pCmdItem->m_dwStateFlags & 0x200) != 0;
}

// The first non-empty text, else "".
CString FirstNonEmpty(std::initializer_list<const CString*> texts)
{
    // Null entries are allowed, so callers can list a record's texts without first checking that
    // there is a record.
    for (const CString* pText : texts) {
        if (pText != NULL && !pText->IsEmpty())
            return *pText;
    }
    return CString();
}
// The icon rules toolbars and menus share: the command's icon first when
// preferred, none when the display style hides icons there, else the
// node's own (unless the record forces its own) or the command's.
CExtCmdIcon* ChooseIcon(CExtCmdIcon& iconOwn, const CExtCmdItem* pCmdItem, bool bPreferCommand, bool bStyleHidesIcon)
{
    // Comes before the style test on purpose: a caller that prefers the command's icon gets it
    // even where the style hides icons.
    if (bPreferCommand) {
        if (CExtCmdIcon* pIcon = CommandIcon(pCmdItem))
            return pIcon;
    }
    if (bStyleHidesIcon)
        return NULL;
    // From here on the preference only shuts out the node's own icon. If the record has bit 0x200
    // but no icon, the result is NULL even when the node has one.
    if (ForcesOwnIcon(pCmdItem))
        bPreferCommand = true;
    if (!iconOwn.IsEmpty() && !bPreferCommand)
        return &iconOwn;
    return CommandIcon(pCmdItem);
}

} // namespace

CExtCmdIcon* CExtCustomizeCmdTreeNode::GetToolbarIcon(const CExtCmdItem* pCmdItem, bool bPreferCommand)
{
    const DWORD dwStyle = m_dwFlags & nodeFlagDisplayStyleMask;
    return ChooseIcon(m_iconCustomized, pCmdItem, bPreferCommand, dwStyle == displayTextOnly);
}

// Menus hide the icon for one style more than toolbars do: displayTextInMenus still allows it on a
// toolbar.
CExtCmdIcon* CExtCustomizeCmdTreeNode::GetMenuIcon(const CExtCmdItem* pCmdItem, bool bPreferCommand)
{
    const DWORD dwStyle = m_dwFlags & nodeFlagDisplayStyleMask;
    return ChooseIcon(m_iconCustomized, pCmdItem, bPreferCommand,
                      dwStyle == displayTextOnly || dwStyle == displayTextInMenus);
}

// Nodes of a field kind never count as having an icon. For the rest, the command's icon counts
// even in the text-only style, while the node's own does not.
bool CExtCustomizeCmdTreeNode::HasToolbarIcon(const CExtCmdItem* pCmdItem)
{
    if ((m_dwFlags & nodeKindFieldMask) != 0)
        return false;
    return GetToolbarIcon(pCmdItem, true) != NULL;
}

CExtCmdIcon* CExtCustomizeCmdTreeNode::GetEditableIcon(bool bEvenIfEmpty, const CExtCmdItem* pCmdItem)
{
    if (pCmdItem == NULL)
        return NULL;
    // Mostly a test that there is an icon to edit; the pointer itself is returned only when the
    // record forces its icon, and then it is the command's icon in the profile, not a copy.
    CExtCmdIcon* pIcon = GetToolbarIcon(pCmdItem, true);
    if (pIcon == NULL)
        return NULL;
    if (ForcesOwnIcon(pCmdItem))
        return pIcon;
    // bEvenIfEmpty lets a caller get the node's empty icon, for instance to fill it, while the
    // command's icon is the one on show.
    if (m_iconCustomized.IsEmpty() && !bEvenIfEmpty)
        return NULL;
    return &m_iconCustomized;
}

CString CExtCustomizeCmdTreeNode::GetToolbarText(const CExtCmdItem* pCmdItem, bool bForce)
{
    const DWORD dwStyle = m_dwFlags & nodeFlagDisplayStyleMask;
    // In these two styles an icon takes the place of the text, so the text comes back only if
    // there is no icon or bForce is set.
    if (!bForce && (dwStyle == displayDefault || dwStyle == displayTextInMenus) &&
        GetToolbarIcon(pCmdItem, false) != NULL)
        return CString();
    // The node's own texts go before the record's. With an empty toolbar text, a menu text of
    // "Save" and a record toolbar text of "Store", the result is "Save".
    return FirstNonEmpty({&m_strTextInToolbar, &m_strTextInMenu, pCmdItem ? &pCmdItem->m_sToolbarText : NULL,
                          pCmdItem ? &pCmdItem->m_sMenuText : NULL});
}

// The reverse order within each pair, and no look at the display style, so a menu item keeps its
// text beside an icon.
CString CExtCustomizeCmdTreeNode::GetMenuText(const CExtCmdItem* pCmdItem)
{
    return FirstNonEmpty({&m_strTextInMenu, &m_strTextInToolbar, pCmdItem ? &pCmdItem->m_sMenuText : NULL,
                          pCmdItem ? &pCmdItem->m_sToolbarText : NULL});
}

// Unlike GetToolbarText this ignores the display style and never borrows the node's menu text.
// With bAllowEmpty the node's own text is returned as it is, which shows whether it has one.
CString CExtCustomizeCmdTreeNode::GetTextInToolbar(const CExtCmdItem* pCmdItem, bool bAllowEmpty) const
{
    if (!m_strTextInToolbar.IsEmpty() || bAllowEmpty || pCmdItem == NULL)
        return m_strTextInToolbar;
    return !pCmdItem->m_sToolbarText.IsEmpty() ? pCmdItem->m_sToolbarText : pCmdItem->m_sMenuText;
}

CString CExtCustomizeCmdTreeNode::GetTextInMenu(const CExtCmdItem* pCmdItem, bool bAllowEmpty) const
{
    if (!m_strTextInMenu.IsEmpty() || bAllowEmpty || pCmdItem == NULL)
        return m_strTextInMenu;
    return !pCmdItem->m_sMenuText.IsEmpty() ? pCmdItem->m_sMenuText : pCmdItem->m_sToolbarText;
}

// Walks the whole subtree, children before the node's own icon, as do the three handlers below.
void CExtCustomizeCmdTreeNode::OnSysColorChange(CExtPaintManager* pPM)
{
    for (int i = 0; i < GetNodeCount(); i++)
        m_arrChildren[i]->OnSysColorChange(pPM);
    m_iconCustomized.OnSystemNotify(pPM);
}

void CExtCustomizeCmdTreeNode::OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection)
{
    for (int i = 0; i < GetNodeCount(); i++)
        m_arrChildren[i]->OnSettingChange(pPM, uFlags, lpszSection);
    // lpszSection travels on as a plain LPARAM, so the pointer has to stay valid until the walk is
    // over.
    m_iconCustomized.OnSystemNotify(pPM, (WPARAM)uFlags, (LPARAM)lpszSection);
}

void CExtCustomizeCmdTreeNode::OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes)
{
    for (int i = 0; i < GetNodeCount(); i++)
        m_arrChildren[i]->OnDisplayChange(pPM, nDepthBPP, ptSizes);
    // Packs the values again as WM_DISPLAYCHANGE carries them: the depth as WPARAM, the width in
    // the low word and the height in the high word. A size of 1920 by 1080 gives 0x04380780.
    m_iconCustomized.OnDisplayChange(pPM, (WPARAM)nDepthBPP, MAKELPARAM(ptSizes.x, ptSizes.y));
}

void CExtCustomizeCmdTreeNode::OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    for (int i = 0; i < GetNodeCount(); i++)
        m_arrChildren[i]->OnThemeChanged(pPM, wParam, lParam);
    // The message parameters go on unchanged to OnSystemNotifyEx, not to the OnSystemNotify used
    // for colour and setting changes.
    m_iconCustomized.OnSystemNotifyEx(pPM, wParam, lParam);
}
