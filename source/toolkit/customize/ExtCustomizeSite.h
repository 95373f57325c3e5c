// The customize site: the messages a site answers and the operations the
// bars and menus call (neutral in the base: no customize mode, nothing
// handled). The program never registers a site, so every customize branch
// of the bars stays idle in it.
#pragma once
#include <afxwin.h>
#include "AfxArray.h"
#include "AfxMap.h"

class CExtBarButton;
class CExtBarColorButton;
class CExtBarTextFieldButton;
class CExtPopupMenuWnd;
class CExtCmdIcon;
class CExtCmdItem;
class CExtCustomizeCmdKeyTip;
class CExtCustomizeCmdScreenTip;
class CExtCustomizeCmdTreeNode;
class CExtToolControlBar;

class CExtCustomizeSite {
public:
    static UINT g_nMsgQueryCustomizeSite;
    static UINT g_nMsgAssignAccelTable;
    static UINT g_nMsgSyncAccelTable;
    static UINT g_nMsgSyncContent;
    static UINT g_nMsgDelayCustomization;

    // What a window that accepts dragged commands answers while a command
    // is dragged over it. Effects: 0 none, 1 copy, 2 move.
    class ICustomizeDropTarget {
    public:
        virtual ~ICustomizeDropTarget() {}
        virtual int OnCustomizeTargetOver(CExtCustomizeCmdTreeNode* pNodeDrag, CPoint point, DWORD dwKeyState) = 0;
        virtual void OnCustomizeTargetLeave() = 0;
        virtual bool OnCustomizeTargetDrop(CExtCustomizeCmdTreeNode* pNodeDrag, CPoint point, int nDropEffect) = 0;
    };
    // The window a command was dragged out of, told how the drag ended.
    // pbNoResetActiveItem (may be null) is set when the site should take
    // the drag as a click on the item.
    class ICustomizeDropSource {
    public:
        virtual ~ICustomizeDropSource() {}
        virtual void OnCustomizeSourceDragComplete(int nDropEffect, bool bCanceled, bool* pbNoResetActiveItem) = 0;
    };
    // A set of command trees the site keeps for one menu bar or toolbar.
    class CommandSet_t {
    public:
        virtual ~CommandSet_t() {}
        // The initial (uncustomized) or the active tree; null in the base.
        virtual CExtCustomizeCmdTreeNode* GetCommandTree(bool bInitial) const
        {
            (void)bInitial;
            return NULL;
        }
    };
    CExtCustomizeSite() {}
    virtual ~CExtCustomizeSite() {}

    // The site registered for the window or the nearest of its parents;
    // null when none (the program registers none).
    static CExtCustomizeSite* FindSiteForWindow(HWND hWnd);

    // States.
    virtual bool IsCustomizeMode() const { return false; }
    virtual bool IsCustomizeBusy() const { return false; }
    // True when the site handled a WM_CONTEXTMENU of the window.
    virtual bool OnContextMenuHook(CWnd* pWnd, CPoint ptScreen)
    {
        (void)pWnd;
        (void)ptScreen;
        return false;
    }
    // The command set the site keeps for a bar (a menu bar's menu record).
    virtual CommandSet_t* GetCommandSet(CWnd* pBar)
    {
        (void)pBar;
        return NULL;
    }

    // A new command node (the base makes a plain one).
    virtual CExtCustomizeCmdTreeNode* CreateCmdNode(UINT nCmdIdBasic, UINT nCmdIdEffective,
                                                    CExtCustomizeCmdTreeNode* pParentNode = NULL,
                                                    DWORD dwFlags = 0, LPCTSTR strTextInToolbar = NULL,
                                                    LPCTSTR strTextInMenu = NULL, LPCTSTR strTextUser = NULL,
                                                    LPARAM lParam = 0, int nTextFieldWidth = 100,
                                                    int nDropDownWidth = -2, int nDropDownHeightMax = 250);
    // Told after a node inserted a child.
    virtual void OnNodeInserted(CExtCustomizeCmdTreeNode* pNode) { (void)pNode; }
    // False for commands that are never offered for customization (the
    // system, MDI window and recent-file ranges).
    virtual bool IsCommandIdCustomizable(const CExtCmdItem* pCmdItem);
    // The node whose customize context menu is open, or null.
    virtual CExtCustomizeCmdTreeNode* GetActiveNode() { return m_pActiveNode; }
    // Makes the node the active one; false while another node is active
    // (null always clears).
    virtual bool SetActiveNode(CExtCustomizeCmdTreeNode* pNode)
    {
        if (pNode != NULL && m_pActiveNode != NULL && m_pActiveNode != pNode)
            return false;
        m_pActiveNode = pNode;
        return true;
    }
    // The customize context menu of a menu item's node: true when the node
    // was changed, with bRemove set when it is to go. The base shows none.
    virtual bool TrackNodeContextMenu(CExtCustomizeCmdTreeNode* pNode, CExtCmdItem* pCmdItem, bool& bRemove,
                                      bool bNotFirst, CExtPopupMenuWnd* pMenu)
    {
        (void)pNode, (void)pCmdItem, (void)bNotFirst, (void)pMenu;
        bRemove = false;
        return false;
    }
    // The widths a resizable field node may take.
    virtual void GetFieldResizeLimits(CExtCustomizeCmdTreeNode* pNode, int& nMin, int& nMax)
    {
        (void)pNode;
        nMin = 2 * ::GetSystemMetrics(SM_CXHTHUMB);
        nMax = 32767;
    }
    // Resizes a field node by one edge (-1 left, 1 right) in a loop of its
    // own; true when a new width was stored in the node.
    virtual bool TrackFieldResize(int nEdge, CWnd* pWnd, CExtCustomizeCmdTreeNode* pNode, int nMin, int nMax,
                                  const RECT& rcField)
    {
        (void)nEdge, (void)pWnd, (void)pNode, (void)nMin, (void)nMax, (void)rcField;
        return false;
    }
    // The node whose field is being resized, or null.
    virtual CExtCustomizeCmdTreeNode* GetResizingNode() { return NULL; }
    // True when the site updates the command itself (buttons then skip
    // their command-UI update).
    virtual bool IsCommandHandled(UINT nCmdID)
    {
        (void)nCmdID;
        return false;
    }
    // A menu item of the node was chosen that has no command of its own:
    // whether the site carries the node out, and carrying it out (the base
    // refuses both).
    virtual bool IsCmdNodeExecutable(CExtCustomizeCmdTreeNode* pNode, HWND hWndCmdRecv)
    {
        (void)pNode, (void)hWndCmdRecv;
        return false;
    }
    virtual bool ExecuteCmdNode(CExtCustomizeCmdTreeNode* pNode, HWND hWndCmdRecv)
    {
        (void)pNode, (void)hWndCmdRecv;
        return false;
    }
    // A text-field button's resize edge was hit.
    virtual bool OnTextFieldResizeHit(CExtBarButton* pButton, CExtCustomizeCmdTreeNode* pNode, CPoint point)
    {
        (void)pButton;
        (void)pNode;
        (void)point;
        return false;
    }

    // The menu shown while a command is dragged over a menu button.
    virtual bool OpenDropMenu(CExtCustomizeCmdTreeNode* pNode, const RECT& rcScreen, CPoint ptScreen,
                              DWORD dwTrackFlags)
    {
        (void)pNode;
        (void)rcScreen;
        (void)ptScreen;
        (void)dwTrackFlags;
        return false;
    }
    virtual void CloseDropMenu() {}

    // Colour-button hooks: a true answer means the site supplied or took
    // the value.
    virtual bool RenderColorButtonIcon(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       COLORREF clr, CExtCmdIcon& icon)
    {
        (void)pButton;
        (void)pNode;
        (void)clr;
        (void)icon;
        return false;
    }
    virtual bool OnColorButtonGetColor(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       bool bSelected, COLORREF& clr)
    {
        (void)pButton;
        (void)pNode;
        (void)bSelected;
        (void)clr;
        return false;
    }
    virtual bool OnColorButtonSetColor(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       bool bSelected, COLORREF& clr)
    {
        (void)pButton;
        (void)pNode;
        (void)bSelected;
        (void)clr;
        return false;
    }
    virtual bool OnColorButtonGetDefaultText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                             CString& strText)
    {
        (void)pButton;
        (void)pNode;
        (void)strText;
        return false;
    }
    virtual bool OnColorButtonGetCustomText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                            CString& strText)
    {
        (void)pButton;
        (void)pNode;
        (void)strText;
        return false;
    }
    // A colour button's colour notification (final or not); true when the
    // site took it.
    virtual bool ForwardVariadicQuery(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, bool bFinal,
                                      COLORREF clr, LPARAM lParam)
    {
        (void)pButton;
        (void)pNode;
        (void)bFinal;
        (void)clr;
        (void)lParam;
        return false;
    }

    // The active customize item (a button and its bar window); a null
    // button clears it.
    virtual void SetActiveButton(CExtBarButton* pButton, CWnd* pBar = NULL)
    {
        m_pActiveButton = pButton;
        m_pActiveButtonBar = pButton != NULL ? pBar : NULL;
    }
    virtual CExtBarButton* GetActiveButton(CWnd** ppBar = NULL)
    {
        if (ppBar != NULL)
            *ppBar = m_pActiveButtonBar;
        return m_pActiveButton;
    }
    virtual bool IsActiveCustomizeButton(CExtBarButton* pButton)
    {
        return pButton != NULL && pButton == m_pActiveButton;
    }
    // The bar whose menu is open.
    virtual void SetMenuTrackingBar(CExtToolControlBar* pBar) { (void)pBar; }

    // Starts customization (the customize dialog, modal until customize
    // mode ends), or posts the start to the site's frame when postponed;
    // false when the site cannot start it (the base never can).
    virtual bool DoCustomize(bool bPostpone)
    {
        (void)bPostpone;
        return false;
    }
    // In customize mode: forgets the selected customize item (a bar drag
    // or a press on a floating frame's caption begins).
    virtual void DropCurrentSelection() {}
    // A bar moved, was resized, shown or hidden.
    virtual void OnBarStateChanged(CControlBar* pBar) { (void)pBar; }
    // A press into a bar's non-client area while customizing.
    virtual void OnBarNcPress(CControlBar* pBar) { (void)pBar; }
    // The command node being dragged in customize drag and drop, or null.
    virtual CExtCustomizeCmdTreeNode* GetDraggedCommand() { return NULL; }

    // Whether the site knows the bar (its menu bar or one of its toolbars);
    // the base knows none.
    virtual bool IsToolBarRegistered(CControlBar* pBar)
    {
        (void)pBar;
        return false;
    }
    // Makes a known bar the one "Reset Toolbar" acts on, or clears that for
    // an unknown one; answers the one before.
    virtual CControlBar* SetActiveToolBar(CControlBar* pBar)
    {
        CControlBar* pOld = m_pActiveToolBar;
        m_pActiveToolBar = (pBar != NULL && IsToolBarRegistered(pBar)) ? pBar : NULL;
        return pOld;
    }
    virtual CControlBar* GetActiveToolBar() { return m_pActiveToolBar; }
    // The site's customization data of a known bar: its initial and active
    // command trees and whether the user made it; false for an unknown one.
    virtual bool GetToolBarCustomizeInfo(CControlBar* pBar, CExtCustomizeCmdTreeNode** ppNodeInitial = NULL,
                                         CExtCustomizeCmdTreeNode** ppNodeActive = NULL,
                                         bool* pbUserBar = NULL)
    {
        (void)pBar;
        if (ppNodeInitial != NULL)
            *ppNodeInitial = NULL;
        if (ppNodeActive != NULL)
            *ppNodeActive = NULL;
        if (pbUserBar != NULL)
            *pbUserBar = false;
        return false;
    }

    // Toolbar-side operations.
    virtual void RefreshCustomizeMarks(CControlBar* pBar) { (void)pBar; }
    virtual bool ResetToolbar(CExtToolControlBar* pBar)
    {
        (void)pBar;
        return false;
    }
    virtual void SelectCmdNode(CExtCustomizeCmdTreeNode* pNode) { (void)pNode; }
    // The node whose customize popup is open, or null.
    virtual CExtCustomizeCmdTreeNode* GetCustomizePopupNode() { return NULL; }
    virtual bool OpenCustomizePopup(CExtCustomizeCmdTreeNode* pNode, const RECT& rcScreen, CPoint ptScreen,
                                    DWORD dwTrackFlags)
    {
        (void)pNode;
        (void)rcScreen;
        (void)ptScreen;
        (void)dwTrackFlags;
        return false;
    }
    virtual void CloseCustomizePopups() {}
    virtual void RegisterDropTarget(ICustomizeDropTarget* pDropTarget, CWnd* pWnd)
    {
        (void)pDropTarget;
        (void)pWnd;
    }
    // A new button for a command node on a bar; null in the base.
    virtual CExtBarButton* CreateBarButton(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode)
    {
        (void)pBar;
        (void)pNode;
        return NULL;
    }
    // Inserts a dragged command as a button at an index of the bar.
    virtual bool InsertCommandIntoBar(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode, int nIndex)
    {
        (void)pBar;
        (void)pNode;
        (void)nIndex;
        return false;
    }
    // Drags a command out of a bar; the drop effect reached.
    virtual int DoDragCmdNode(ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                                     CExtCustomizeCmdTreeNode* pNodeActive)
    {
        (void)pSource;
        (void)pNodeInitial;
        (void)pNodeActive;
        return 0;
    }
    // Resizes a button by one edge; true when its size changed.
    virtual bool ResizeButton(int nEdge, CWnd* pBar, CExtBarButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                              const RECT& rcButton)
    {
        (void)nEdge;
        (void)pBar;
        (void)pButton;
        (void)pNode;
        (void)rcButton;
        return false;
    }
    // The button context menu; true when the user changed something, with
    // bDelete set when the button is to go.
    virtual bool RunButtonContextMenu(CExtCustomizeCmdTreeNode* pNodeInitial, CExtCustomizeCmdTreeNode* pNodeActive,
                                      CExtBarButton* pButton, bool& bDelete, bool bCanBeginGroup,
                                      CExtToolControlBar* pBar)
    {
        (void)pNodeInitial;
        (void)pNodeActive;
        (void)pButton;
        (void)bCanBeginGroup;
        (void)pBar;
        bDelete = false;
        return false;
    }

    // Text and date fields: toolbar field buttons ask these first (menu
    // edit items pass no button); a true answer means the site did it. The
    // base handles none, accepts every text and stores it.
    virtual CSize QueryTextFieldSpacing(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
    {
        (void)pButton, (void)pNode;
        return CSize(2, 1);
    }
    virtual bool OnTextFieldVerify(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                   LPCTSTR sTextOld, LPCTSTR sTextNew)
    {
        (void)pButton, (void)pNode, (void)sTextOld, (void)sTextNew;
        return true;
    }
    // May refresh the node's value string before a field shows it.
    virtual void OnTextFieldInplaceTextGet(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                           CString& sValue)
    {
        (void)pButton, (void)pNode, (void)sValue;
    }
    // Stores a field's new text in the node's value string (the menu an
    // edit item was typed into closes on its own).
    virtual void SetTextFieldText(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                  CString& sValue, LPCTSTR sTextNew);
    virtual bool OnTextFieldWndProcHook(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit& edit,
                                        CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
    {
        (void)lResult, (void)message, (void)wParam, (void)lParam, (void)edit, (void)pButton, (void)pNode;
        return false;
    }
    // A drop-down menu of the site's own for a field, or null.
    virtual CExtPopupMenuWnd* OnTextFieldCreateDropPopup(CExtBarTextFieldButton* pButton,
                                                         CExtCustomizeCmdTreeNode* pNode, HWND hWndCmdRecv,
                                                         bool bForMenu)
    {
        (void)pButton, (void)pNode, (void)hWndCmdRecv, (void)bForMenu;
        return NULL;
    }
    // The initial size of a field's drop-down list; used when both values
    // are above 0.
    virtual CSize OnTextFieldCalcDropDownSize(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
    {
        (void)pButton, (void)pNode;
        return CSize(0, 0);
    }
    // The final size of an open drop-down list; true when the site gave it.
    virtual bool MeasureTextFieldListBox(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                         CListBox& wndListBox, CSize& size)
    {
        (void)pButton, (void)pNode, (void)wndListBox, (void)size;
        return false;
    }
    virtual bool OnTextFieldListBoxInit(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                        CListBox& wndListBox)
    {
        (void)pButton, (void)pNode, (void)wndListBox;
        return false;
    }
    virtual bool OnTextFieldListBoxSelChange(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                             CListBox& wndListBox)
    {
        (void)pButton, (void)pNode, (void)wndListBox;
        return false;
    }
    virtual bool OnTextFieldListBoxSelEndOK(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                            CListBox& wndListBox)
    {
        (void)pButton, (void)pNode, (void)wndListBox;
        return false;
    }
    virtual bool OnTextFieldListBoxSelEndCancel(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                CListBox& wndListBox)
    {
        (void)pButton, (void)pNode, (void)wndListBox;
        return false;
    }
    virtual bool OnTextFieldListBoxClose(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                         CListBox& wndListBox)
    {
        (void)pButton, (void)pNode, (void)wndListBox;
        return false;
    }
    virtual bool OnTextFieldListBoxQueryStyle(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                              DWORD& dwListBoxStyle)
    {
        (void)pButton, (void)pNode, (void)dwListBoxStyle;
        return false;
    }
    virtual bool OnTextFieldListBoxItemDraw(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                            CListBox& wndListBox, LPDRAWITEMSTRUCT pDIS)
    {
        (void)pButton, (void)pNode, (void)wndListBox, (void)pDIS;
        return false;
    }
    virtual bool OnTextFieldListBoxItemMeasure(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                               CListBox& wndListBox, LPMEASUREITEMSTRUCT pMIS)
    {
        (void)pButton, (void)pNode, (void)wndListBox, (void)pMIS;
        return false;
    }
    // A date field's picker: months grid and picker style, its set-up and
    // its selection (the picker's selection record).
    virtual bool OnDateFieldQueryGridAndStyle(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                              CSize& sizeGridMin, CSize& sizeGridMax, DWORD& dwPickerStyle)
    {
        (void)pButton, (void)pNode, (void)sizeGridMin, (void)sizeGridMax, (void)dwPickerStyle;
        return false;
    }
    virtual bool OnDateFieldInit(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, CWnd& wndPicker)
    {
        (void)pButton, (void)pNode, (void)wndPicker;
        return false;
    }
    virtual bool OnDateFieldNotify(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                   LPVOID pSelectionData)
    {
        (void)pButton, (void)pNode, (void)pSelectionData;
        return false;
    }

private:
    CExtCustomizeCmdTreeNode* m_pActiveNode = NULL;
    CExtBarButton* m_pActiveButton = NULL;
    CWnd* m_pActiveButtonBar = NULL;
    CControlBar* m_pActiveToolBar = NULL;
};

// Window to customize site, filled by the sites.
extern CMap<HWND, HWND, CExtCustomizeSite*, CExtCustomizeSite*> g_mapExtCustomizeSites;
