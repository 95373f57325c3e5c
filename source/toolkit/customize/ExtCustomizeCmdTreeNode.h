#pragma once
#include <afxwin.h>
#include "AfxArray.h"
#include "ExtCmdIcon.h"
// The menu item record the node's menu-item hooks fill is nested in the
// popup menu class, so it cannot be declared ahead of it.
#include "ExtPopupMenuWnd.h"

class CExtCmdItem;
class CExtCmdProfile;
class CExtCustomizeCmdKeyTip;
class CExtCustomizeCmdScreenTip;
class CExtCustomizeCommandListBox;
class CExtCustomizeSite;
class CExtPaintManager;

// One node of a command tree: the customizable description of a menu or
// toolbar entry. It names a command of the window's command profile, carries
// its own texts, icon, display style, field sizes, tips and flags, and owns
// its child nodes.
//
// The two ids: the command id (GetCmdID(false)) and the basic command id
// (GetCmdID(true)), which equals the command id unless set apart.
class CExtCustomizeCmdTreeNode : public CObject {
    DECLARE_SERIAL(CExtCustomizeCmdTreeNode)
public:
    // Flag bits. Bits 0-1 are the display style.
    enum : DWORD {
        nodeFlagDisplayStyleMask = 0x00000003,
        nodeFlagMenuTracks = 0x00000004,       // a pop-up: has, or is meant to have, children
        nodeFlagFromSubMenu = 0x00000008,      // made from a sub-menu of a Windows menu
        nodeFlagGroupStart = 0x00000010,       // a separator stands before the node
        nodeFlagAppendMdiWindows = 0x00000020,
        nodeFlagSeparatedDropDown = 0x00000040, // a pop-up whose item reports the basic command id
        nodeFlagAutoChangeID = 0x00000080,      // screen tip from the child of the basic command id
        nodeFlagNoRotateVertical = 0x00000100,
        nodeFlagNotInAddRemove = 0x00000200,
        nodeFlagHidden = 0x00000400,
        nodeFlagTextField = 0x00000800,
        nodeFlagTextFieldReadOnly = 0x00001000,
        nodeFlagTextFieldListBox = 0x00002000,
        nodeFlagResizable = 0x00004000,
        nodeFlagColorPopup = 0x00008000,
        nodeFlagColorOption1 = 0x00010000,
        nodeFlagColorOption2 = 0x00020000,
        nodeFlagCtrlVisibleVertically = 0x00040000,
        nodeFlagDateField = 0x00080000,
        nodeFlagPopupWithCommand = 0x00100000,
        nodeFlagCheckBox = 0x02000000,
        nodeFlagRadioBox = 0x04000000,
        nodeFlagMenuItemOption1 = 0x08000000,
        nodeFlagMenuItemOption2 = 0x10000000,
        nodeFlagArchiveEx = 0x20000000, // archive only: the second flags word follows
        nodeFlagColorButton = 0x80000000,
        // The exclusive field kinds and their common mask.
        nodeKindTextField = 0x00000800,
        nodeKindComboField = 0x00002800,
        nodeKindDateField = 0x00080800,
        nodeKindFieldMask = 0x00082800,
    };
    // Display styles (flag bits 0-1).
    enum : DWORD {
        displayDefault = 0,      // image on toolbars, image and text in menus
        displayTextInMenus = 1,  // image on toolbars, text only in menus
        displayTextOnly = 2,     // text only everywhere
        displayImageAndText = 3, // both everywhere
    };
    // Second flags: which tips an archive holds.
    enum : DWORD {
        nodeFlagExFirstKeyTip = 0x01,
        nodeFlagExSecondKeyTip = 0x02,
        nodeFlagExFirstScreenTip = 0x08,
        nodeFlagExSecondScreenTip = 0x10,
        nodeFlagExTipMask = 0x1B,
    };
    // Children nest at most this deep in a loaded archive.
    enum { kMaxLoadDepth = 64 };

    // Either id defaults to the other when 0. A parent given takes the node
    // as its last child.
    CExtCustomizeCmdTreeNode(UINT nCmdId = 0, UINT nCmdIdBasic = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL,
                             DWORD dwFlags = 0, LPCTSTR strTextInToolbar = NULL, LPCTSTR strTextInMenu = NULL,
                             LPCTSTR strThirdText = NULL, LPARAM lParam = 0, int nTextFieldWidth = 100,
                             int nDropDownWidth = -2, int nDropDownHeightMax = 250);
    // The same with an initial icon (copied when given and not empty).
    CExtCustomizeCmdTreeNode(UINT nCmdId, UINT nCmdIdBasic, CExtCustomizeCmdTreeNode* pParentNode, DWORD dwFlags,
                             LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu, LPCTSTR strThirdText, LPARAM lParam,
                             const CExtCmdIcon* pIcon, int nTextFieldWidth = 100, int nDropDownWidth = -2,
                             int nDropDownHeightMax = 250);
    // Deletes the children, then the tips.
    virtual ~CExtCustomizeCmdTreeNode();

    void Serialize(CArchive& ar) override;
    // A full copy of the other node (children deleted, then cloned); the
    // parent stays.
    virtual void AssignFrom(const CExtCustomizeCmdTreeNode* pOther);
    // Takes the command record's ids, texts, values and flags.
    virtual void AssignFromCmdItem(const CExtCmdItem* pCmdItem, const CExtCmdIcon* pIcon = NULL);
    CExtCustomizeCmdTreeNode& operator=(const CExtCustomizeCmdTreeNode& other)
    {
        AssignFrom(&other);
        return *this;
    }

    // With true the basic command id, else the command id.
    virtual UINT GetCmdID(bool bBasic = true) const { return bBasic ? m_nCmdIdEffective : m_nCmdIdBasic; }
    // Sets the basic command id, and the command id too unless basicOnly;
    // returns the old basic command id.
    virtual UINT SetCmdID(UINT nCmdID, bool bBasicOnly = true);

    // The tips (true the first, false the second of a kind); null for none.
    virtual CExtCustomizeCmdKeyTip* GetKeyTip(bool bFirst = true) { return m_pKeyTips[bFirst ? 0 : 1]; }
    // Gives the tip to the caller and forgets it.
    virtual CExtCustomizeCmdKeyTip* DetachKeyTip(bool bFirst = true);
    // Replaces the held tip by the given one or a copy of it; null empties.
    virtual void SetKeyTip(CExtCustomizeCmdKeyTip* pTip, bool bClone = true, bool bFirst = true);
    // The screen tip to show: the second of the child of the basic command
    // id for an auto-changing node, else the own one (the first falls back
    // on the second).
    virtual CExtCustomizeCmdScreenTip* ResolveScreenTip(bool bFirst = true);
    virtual CExtCustomizeCmdScreenTip* GetScreenTip(bool bFirst = true) { return m_pScreenTips[bFirst ? 0 : 1]; }
    virtual CExtCustomizeCmdScreenTip* DetachScreenTip(bool bFirst = true);
    virtual void SetScreenTip(CExtCustomizeCmdScreenTip* pTip, bool bClone = true, bool bFirst = true);
    void DeleteKeyTip(bool bFirst = true) { SetKeyTip(NULL, false, bFirst); }
    void DeleteScreenTip(bool bFirst = true) { SetScreenTip(NULL, false, bFirst); }
    // What bars and menus ask for: the first or second key tip, and the
    // screen tip of a button's main or drop-down part.
    virtual CExtCustomizeCmdKeyTip* CmdKeyTipGet(bool bFirst = true) { return GetKeyTip(bFirst); }
    virtual CExtCustomizeCmdScreenTip* CmdScreenTipGet(bool bDropDownPart)
    {
        return ResolveScreenTip(!bDropDownPart);
    }

    // Flags: new = (old | add) & ~remove (removal wins); the old word is
    // returned. The same for the second flags word.
    virtual DWORD GetFlags() const { return m_dwFlags; }
    virtual DWORD ModifyFlags(DWORD dwAdd, DWORD dwRemove = 0);
    virtual DWORD GetFlagsEx() const { return m_dwFlagsEx; }
    virtual DWORD ModifyFlagsEx(DWORD dwAdd, DWORD dwRemove = 0);

    // Icons by the display rules (the command record may be null).
    // False for field nodes, else whether there is a toolbar icon.
    virtual bool HasToolbarIcon(const CExtCmdItem* pCmdItem);
    // The icon the user may edit: the command's when it forces its own, else
    // the node's own (null when empty unless bEvenIfEmpty); null when the
    // node shows no toolbar icon.
    virtual CExtCmdIcon* GetEditableIcon(bool bEvenIfEmpty, const CExtCmdItem* pCmdItem);
    virtual CExtCmdIcon* GetToolbarIcon(const CExtCmdItem* pCmdItem, bool bPreferCommand = false);
    virtual CExtCmdIcon* GetMenuIcon(const CExtCmdItem* pCmdItem, bool bPreferCommand = false);
    virtual void ResetIcon() { m_iconCustomized.Empty(); }
    CExtCmdIcon& GetOwnIcon() { return m_iconCustomized; }

    // Texts by the display rules: the toolbar text is empty when an image is
    // shown alone (styles 0 and 1) unless forced; else the first non-empty
    // of the node's and the record's texts.
    virtual CString GetToolbarText(const CExtCmdItem* pCmdItem, bool bForce = false);
    virtual void SetToolbarText(LPCTSTR strText) { m_strTextInToolbar = strText != NULL ? strText : L""; }
    virtual CString GetMenuText(const CExtCmdItem* pCmdItem);
    virtual void SetMenuText(LPCTSTR strText) { m_strTextInMenu = strText != NULL ? strText : L""; }
    virtual CString GetThirdText() const { return m_strTextUser; }
    virtual void SetThirdText(LPCTSTR strText) { m_strTextUser = strText != NULL ? strText : L""; }
    virtual CString GetTipText() const { return m_strTipText; }
    virtual void SetTipText(LPCTSTR strText) { m_strTipText = strText != NULL ? strText : L""; }
    // The caption of the menu a list-box, date or colour node opens (and of
    // a sub-menu's); empty for none.
    virtual CString GetPopupText() const { return m_strPopupText; }
    virtual void SetPopupText(LPCTSTR strText) { m_strPopupText = strText != NULL ? strText : L""; }

    // The text for toolbars: the node's own, else (unless empty is allowed)
    // the command record's toolbar text, else its menu text.
    virtual CString GetTextInToolbar(const CExtCmdItem* pCmdItem, bool bAllowEmpty = false) const;
    virtual void SetTextInToolbar(LPCTSTR strText) { SetToolbarText(strText); }
    // The text for menus: the node's own, else (unless empty is allowed) the
    // command record's menu text, else its toolbar text.
    virtual CString GetTextInMenu(const CExtCmdItem* pCmdItem, bool bAllowEmpty = false) const;
    virtual void SetTextInMenu(LPCTSTR strText) { SetMenuText(strText); }
    virtual CString GetTextUser() const { return GetThirdText(); }
    virtual void SetTextUser(LPCTSTR strText) { SetThirdText(strText); }

    // The application's value; the setter answers the old one.
    virtual LPARAM GetLParam() const { return m_lParam; }
    virtual LPARAM SetLParam(LPARAM lParam);

    // Field sizes.
    virtual int GetTextFieldWidth() const { return m_nTextFieldWidth; }
    virtual void SetTextFieldWidth(int nWidth) { m_nTextFieldWidth = nWidth; }
    virtual int GetDropDownWidth() const { return m_nDropDownWidth; }
    virtual void SetDropDownWidth(int nWidth) { m_nDropDownWidth = nWidth; }
    virtual int GetDropDownHeight() const { return m_nDropDownHeightMax; }
    virtual void SetDropDownHeight(int nHeight) { m_nDropDownHeightMax = nHeight; }
    int TextFieldWidthGet() const { return GetTextFieldWidth(); }
    void TextFieldWidthSet(int nWidth) { SetTextFieldWidth(nWidth); }
    int DropDownWidthGet() const { return GetDropDownWidth(); }
    void DropDownWidthSet(int nWidth) { SetDropDownWidth(nWidth); }
    int DropDownHeightMaxGet() const { return GetDropDownHeight(); }
    void DropDownHeightMaxSet(int nHeight) { SetDropDownHeight(nHeight); }
    // The text a field node shows (a field button copies its text here).
    virtual CString& GetValueString() { return m_strValue; }

    // The tree.
    virtual CExtCustomizeCmdTreeNode* GetParentNode() { return m_pParentNode; }
    const CExtCustomizeCmdTreeNode* GetParentNode() const { return m_pParentNode; }
    // Answers the old parent.
    virtual CExtCustomizeCmdTreeNode* SetParentNode(CExtCustomizeCmdTreeNode* pParent);
    // Replaces the children by clones of the other node's; answers how many.
    virtual int CopyChildrenFrom(CExtCustomizeSite* pSite, const CExtCustomizeCmdTreeNode* pOther);
    // A new node with this node's ids, flags, texts, value, icon and sizes
    // (made by the site's factory when a site is given), with clones of the
    // children when asked. Tips, second flags, tip, pop-up and field texts
    // are not taken over.
    virtual CExtCustomizeCmdTreeNode* CloneNode(CExtCustomizeSite* pSite = NULL, bool bWithChildren = true) const;
    // Replaces the children by nodes made from the menu's items (from its
    // first sub-menu when asked), with commands of the window's profile.
    virtual bool LoadFromMenu(CWnd* pWnd, CExtCustomizeSite* pSite, CMenu* pMenu, bool bFirstSubMenu);
    virtual int AddNode(CExtCustomizeSite* pSite, CExtCustomizeCmdTreeNode* pNode, int nPos = -1)
    {
        return InsertNode(pSite, pNode, nPos);
    }
    // Takes the child over (a negative or too large index appends), marks
    // this node a pop-up and tells the site; answers the child's index, -1
    // for a null node.
    virtual int InsertNode(CExtCustomizeSite* pSite, CExtCustomizeCmdTreeNode* pNode, int nPos = -1);
    // Deletes a run of children (count below 0: to the end); answers how
    // many.
    virtual int RemoveNodes(int nStart = 0, int nCount = -1);
    // Removes and deletes this node; the follower loses its group start when
    // asked. A root only deletes itself. This node is gone afterwards.
    virtual void RemoveSelf(bool bClearNextGroup);
    // Takes this node out of its parent's children (and deletes it when
    // asked).
    virtual void RemoveSelf(CExtCustomizeSite* pSite, bool bDelete = true);
    // Exchanges two children; the bits of the mask stay with the positions.
    virtual void SwapNodes(int nIndex1, int nIndex2, DWORD dwMask = 0);
    virtual int GetNodeCount() const { return (int)m_arrChildren.GetSize(); }
    // The child at an index; an index outside throws the invalid-argument
    // exception.
    virtual CExtCustomizeCmdTreeNode* ElementAt(int nIndex);
    const CExtCustomizeCmdTreeNode* ElementAt(int nIndex) const
    {
        return const_cast<CExtCustomizeCmdTreeNode*>(this)->ElementAt(nIndex);
    }
    // Index of a child, -1 when it is not one.
    virtual int GetNodeIndex(const CExtCustomizeCmdTreeNode* pNode) const;
    // Index among the parent's children, -1 for a root.
    int GetOwnIndex() const;
    // Deletes the children whose id lies in low..high (unsigned), in the
    // subtrees too when deep; answers how many.
    virtual int RemoveCommandRange(UINT nLow, UINT nHigh, bool bBasic = false, bool bDeep = true);
    // Searches the children after (or before) an index; -1 when none. Text
    // modes: 0 toolbar text, 1 menu text, any other the third text.
    virtual int SearchNodeByText(LPCTSTR strText, int nMode = 0, int nAfter = -1);
    virtual int SearchNodeByCmdID(UINT nCmdID, int nAfter = -1, bool bBasic = false);
    virtual int SearchNodeByTextBackward(LPCTSTR strText, int nMode = 0, int nBefore = -1);
    virtual int SearchNodeByCmdIDBackward(UINT nCmdID, int nBefore = -1, bool bBasic = false);
    // The child of the id, else (when deep) the first hit in the subtrees.
    CExtCustomizeCmdTreeNode* FindNodeByCmdID(UINT nCmdID, int nAfter = -1, bool bBasic = false, bool bDeep = true);
    virtual bool IsAncestorOf(const CExtCustomizeCmdTreeNode* pNode) const;
    virtual bool IsPopupNode() const;

    // Adds the node (and its subtree) to a command list box.
    virtual void InsertToCommandListBox(CExtCustomizeCommandListBox* pListBox, int nIndex = -1, bool bSelf = true,
                                        bool bSubtree = false);
    // Registers the subtree's commands, flags and texts in the profile, or
    // removes them (and clears the ids) when register is false.
    virtual bool SyncWithProfile(CExtCmdProfile* pProfile, bool bRegister = true);
    bool SyncWithProfileByName(LPCTSTR lpszProfileName, bool bRegister = true);
    bool SyncWithWindowProfile(HWND hWnd, bool bRegister = true);
    // Gives the node's icon to its command.
    virtual bool PutIconToProfile(CExtCmdProfile* pProfile, bool bOnlyIfNotEmpty = true);
    // A popup menu building its item from the node asks this first: a node
    // class may set the item up itself (true: the menu does nothing more).
    // The base leaves it to the menu.
    virtual bool InitMenuItemHook(CExtPopupMenuWnd::MENUITEMDATA& item, HWND hWndCmdRecv, int nIndex,
                                  CExtPopupMenuWnd* pWndParentMenu)
    {
        (void)item, (void)hWndCmdRecv, (void)nIndex, (void)pWndParentMenu;
        return false;
    }
    // Called once the menu made a command item from the node, before the
    // item is measured; empty in the base.
    virtual void OnMenuItemInitialized(CExtPopupMenuWnd::MENUITEMDATA& item, HWND hWndCmdRecv, int nIndex,
                                       CExtPopupMenuWnd* pWndParentMenu)
    {
        (void)item, (void)hWndCmdRecv, (void)nIndex, (void)pWndParentMenu;
    }
    // The text (without '&') and the icon a list row or tip shows for the
    // command; false when the site refuses the command.
    virtual bool BuildTooltipText(CExtCustomizeCommandListBox* pListBox, CExtCustomizeSite* pSite,
                                  const CExtCmdItem* pCmdItem, CString* pText, CExtCmdIcon* pIcon, int cxIcon = 16,
                                  int cyIcon = 16);
    // System notifications, passed to the children, then to the icon.
    virtual void OnSysColorChange(CExtPaintManager* pPM);
    virtual void OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes);
    virtual void OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam);

    // Loads a menu's items as child nodes; false in the base.
    virtual bool LoadMenuTree(CWnd* pBar, CExtCustomizeSite* pSite, CMenu* pMenu, bool bPopupMenu)
    {
        (void)pBar;
        (void)pSite;
        (void)pMenu;
        (void)bPopupMenu;
        return false;
    }

    // The node this one sits in, or null (set by InsertNode).
    CExtCustomizeCmdTreeNode* m_pParentNode = NULL;

protected:
    // The command id and the basic command id (the member names are older
    // than the API: "basic" here holds the command id).
    UINT m_nCmdIdBasic = 0;
    UINT m_nCmdIdEffective = 0;
    DWORD m_dwFlags = 0;
    DWORD m_dwFlagsEx = 0;
    CString m_strTextInToolbar;
    CString m_strTextInMenu;
    CString m_strTextUser;
    CString m_strTipText;
    CString m_strPopupText;
    LPARAM m_lParam = 0;
    CExtCmdIcon m_iconCustomized;
    int m_nTextFieldWidth = 100;
    int m_nDropDownWidth = -2;
    int m_nDropDownHeightMax = 250;
    CExtCustomizeCmdKeyTip* m_pKeyTips[2] = {NULL, NULL};
    CExtCustomizeCmdScreenTip* m_pScreenTips[2] = {NULL, NULL};
    CString m_strValue;
    CArray<CExtCustomizeCmdTreeNode*, CExtCustomizeCmdTreeNode*> m_arrChildren;

private:
    void Init(UINT nCmdId, UINT nCmdIdBasic, CExtCustomizeCmdTreeNode* pParentNode, DWORD dwFlags,
              LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu, LPCTSTR strThirdText, LPARAM lParam,
              const CExtCmdIcon* pIcon, int nTextFieldWidth, int nDropDownWidth, int nDropDownHeightMax);
    void DeleteAllTips();
    void StoreTo(CArchive& ar);
    void LoadFrom(CArchive& ar);
    // The first child from nFirst on, walking by nStep, that matches.
    template <class Match>
    int SearchChildren(int nFirst, int nStep, Match match);
};
