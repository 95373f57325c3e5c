#pragma once
#include <afxwin.h>
#include "AfxArray.h"

class CExtCmdIcon;
class CExtCmdItem;
class CExtCustomizeCmdKeyTip;
class CExtCustomizeCmdScreenTip;
class CExtCustomizeSite;

// One node of a command tree: the command ids (basic and effective), the
// flags, the texts, a value, three tuning values and the child nodes it
// owns.
class CExtCustomizeCmdTreeNode : public CObject {
    DECLARE_SERIAL(CExtCustomizeCmdTreeNode)
public:
    // Flag bits with a meaning for the command bars.
    enum : DWORD {
        nodeFlagMenuTracks = 0x00000004,
        nodeFlagGroupStart = 0x00000010,
        nodeFlagAppendMdiWindows = 0x00000020,
        nodeFlagSeparatedDropDown = 0x00000040,
        nodeFlagAutoChangeID = 0x00000080,
        nodeFlagNoRotateVertical = 0x00000100,
        nodeFlagNotInAddRemove = 0x00000200,
        nodeFlagHidden = 0x00000400,
        nodeFlagTextField = 0x00000800,
        nodeFlagTextFieldReadOnly = 0x00001000,
        nodeFlagTextFieldListBox = 0x00002000,
        nodeFlagResizable = 0x00004000,
        nodeFlagCtrlVisibleVertically = 0x00040000,
        nodeFlagDateField = 0x00080000,
    };

    // Either id defaults to the other when 0.
    CExtCustomizeCmdTreeNode(UINT nCmdIdBasic = 0, UINT nCmdIdEffective = 0,
                             CExtCustomizeCmdTreeNode* pParentNode = NULL, DWORD dwFlags = 0,
                             LPCTSTR strTextInToolbar = NULL, LPCTSTR strTextInMenu = NULL,
                             LPCTSTR strTextUser = NULL, LPARAM lParam = 0, int nTextFieldWidth = 100,
                             int nDropDownWidth = -2, int nDropDownHeightMax = 250);
    // Deletes the child nodes.
    virtual ~CExtCustomizeCmdTreeNode();

    virtual UINT GetCmdID(bool bEffective = true) const { return bEffective ? m_nCmdIdEffective : m_nCmdIdBasic; }
    virtual void SetCmdID(UINT nCmdID, bool bEffective = true);
    virtual DWORD GetFlags() const { return m_dwFlags; }
    // New flags = (old | add) & ~remove; returns the old flags.
    virtual DWORD ModifyFlags(DWORD dwAdd, DWORD dwRemove = 0);

    // The text for toolbars: the node's own, else (unless empty is allowed)
    // the command record's toolbar text, else its menu text.
    virtual CString GetTextInToolbar(const CExtCmdItem* pCmdItem, bool bAllowEmpty = false) const;
    virtual void SetTextInToolbar(LPCTSTR strText) { m_strTextInToolbar = strText != NULL ? strText : L""; }
    // The text for menus: the node's own, else (unless empty is allowed) the
    // command record's menu text, else its toolbar text.
    virtual CString GetTextInMenu(const CExtCmdItem* pCmdItem, bool bAllowEmpty = false) const;
    virtual void SetTextInMenu(LPCTSTR strText) { m_strTextInMenu = strText != NULL ? strText : L""; }
    virtual CString GetTextUser() const { return m_strTextUser; }
    virtual void SetTextUser(LPCTSTR strText) { m_strTextUser = strText != NULL ? strText : L""; }
    // The caption of the menu a list-box, date or colour node opens (and of
    // a sub-menu's); empty for none.
    virtual CString GetPopupText() const { return m_strPopupText; }
    virtual void SetPopupText(LPCTSTR strText) { m_strPopupText = strText != NULL ? strText : L""; }

    // Key tip and screen tips; null when the node has none.
    // The node's first or second key tip (a menu item shows both); null
    // when the node has none.
    virtual CExtCustomizeCmdKeyTip* CmdKeyTipGet(bool bFirst = true)
    {
        (void)bFirst;
        return NULL;
    }
    virtual CExtCustomizeCmdScreenTip* CmdScreenTipGet(bool bDropDownPart)
    {
        (void)bDropDownPart;
        return NULL;
    }
    // The icon for toolbars; null when the node has none of its own.
    virtual CExtCmdIcon* GetToolbarIcon(const CExtCmdItem* pCmdItem)
    {
        (void)pCmdItem;
        return NULL;
    }

    virtual LPARAM GetLParam() const { return m_lParam; }
    virtual void SetLParam(LPARAM lParam) { m_lParam = lParam; }
    virtual int TextFieldWidthGet() const { return m_nTextFieldWidth; }
    virtual void TextFieldWidthSet(int nWidth) { m_nTextFieldWidth = nWidth; }
    virtual int DropDownWidthGet() const { return m_nDropDownWidth; }
    virtual void DropDownWidthSet(int nWidth) { m_nDropDownWidth = nWidth; }
    virtual int DropDownHeightMaxGet() const { return m_nDropDownHeightMax; }
    virtual void DropDownHeightMaxSet(int nHeight) { m_nDropDownHeightMax = nHeight; }
    // The text a field node shows (a field button copies its text here).
    virtual CString& GetValueString() { return m_strValue; }

    // The tree.
    virtual CExtCustomizeCmdTreeNode* GetParentNode() { return m_pParentNode; }
    virtual int GetNodeCount() const { return (int)m_arrChildren.GetSize(); }
    // The child at an index, null outside.
    virtual CExtCustomizeCmdTreeNode* ElementAt(int nIndex);
    // Index of a child, -1 when it is not one.
    virtual int GetNodeIndex(const CExtCustomizeCmdTreeNode* pNode) const;
    // Index among the parent's children, -1 without a parent.
    virtual int GetOwnIndex() const;
    // Inserts a child (taking it over; a negative or too large index
    // appends); returns its index, -1 for a null node.
    virtual int InsertNode(CExtCustomizeSite* pSite, CExtCustomizeCmdTreeNode* pNode, int nPos = -1);
    // Removes this node from its parent's children and deletes it when
    // asked.
    virtual void RemoveSelf(CExtCustomizeSite* pSite, bool bDelete = true);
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
    UINT m_nCmdIdBasic = 0;
    UINT m_nCmdIdEffective = 0;
    DWORD m_dwFlags = 0;
    CString m_strTextInToolbar;
    CString m_strTextInMenu;
    CString m_strTextUser;
    CString m_strPopupText;
    LPARAM m_lParam = 0;
    int m_nTextFieldWidth = 100;
    int m_nDropDownWidth = -2;
    int m_nDropDownHeightMax = 250;
    CString m_strValue;
    CArray<CExtCustomizeCmdTreeNode*, CExtCustomizeCmdTreeNode*> m_arrChildren;
};
