// Editing a popup menu built from a command tree node while the user
// customizes menus and toolbars: the menu is a drop target (a divider shows
// where a dragged command would go) and a drop source (its items can be
// dragged out, moved or copied). Every change goes to the command tree node
// first; the menu then rebuilds its items from the node and places its
// window again, so it never holds an item its node lacks.
//
// The editor works on one menu; the menu's customize-mode handlers hand
// their events to it and the customize site talks to it through the drop
// interfaces. A menu shown in customize mode gets its editor, registered
// with the site as the drop target of the menu window, until the window
// goes.
#pragma once
#include "ExtCustomize.h"

class CDC;
class CExtPopupMenuWnd;

class CExtPopupMenuCustomizeEditor : public CExtCustomizeSite::ICustomizeDropTarget,
                                     public CExtCustomizeSite::ICustomizeDropSource {
public:
    // Marks of a drag from this menu.
    enum : BYTE {
        flagDragEndedHere = 0x01, // the drag ended in this menu
        flagNoRemoval = 0x02,     // the dragged item stays where it was
        flagPassedOver = 0x04,    // the dragged node passed over this menu
    };

    explicit CExtPopupMenuCustomizeEditor(CExtPopupMenuWnd* pMenu) : m_pMenu(pMenu) {}

    // ---- the editors of menus shown in customize mode ----
    // Makes the menu's editor (once) and registers it with the menu's
    // customize site as the drop target of the menu window.
    static CExtPopupMenuCustomizeEditor* AttachToMenu(CExtPopupMenuWnd* pMenu);
    // The menu's attached editor, or null.
    static CExtPopupMenuCustomizeEditor* FromMenu(const CExtPopupMenuWnd* pMenu);
    // The menu window goes: the site forgets it as a drop target (a null
    // target unregisters the window) and the editor is deleted, once its
    // handler that is running (a drag, the site's context menu) returns.
    static void DetachFromMenu(CExtPopupMenuWnd* pMenu);
    // The menu window's button presses and cursor in customize mode; true
    // when the editor took the message, lResult then being the answer.
    static bool OnMenuMessage(CExtPopupMenuWnd* pMenu, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& lResult);
    // The customize marks over the painted items: a double frame around
    // each item selected for customizing and the drop divider.
    static void PaintMenuMarks(CExtPopupMenuWnd* pMenu, CDC& dc);
    // Where the drop divider goes for the drop index, client coordinates
    // (empty for none): on the top line of the item at the index, on the
    // bottom line of the item before a separator or of the last item.
    static CRect CalcDropDividerRect(const CExtPopupMenuWnd* pMenu, int nDropIndex);
    // The drop divider: the paint manager's resizing gripper cell; its
    // height is the divider's thickness, and each edge band of a resizable
    // field is half its width wide.
    static CSize GetDropDividerSize();

    CExtPopupMenuWnd* GetMenu() const { return m_pMenu; }
    // Where a dropped command would be inserted (0 to the item count), -1
    // for nowhere.
    int GetDropIndex() const { return m_nDropIndex; }
    // Stores the index; a change repaints the menu at once.
    void SetDropIndex(int nIndex);

    // Drop target: 0 none, 1 copy (Ctrl held), 2 move.
    int OnCustomizeTargetOver(CExtCustomizeCmdTreeNode* pNodeDrag, CPoint point, DWORD dwKeyState) override;
    void OnCustomizeTargetLeave() override;
    bool OnCustomizeTargetDrop(CExtCustomizeCmdTreeNode* pNodeDrag, CPoint point, int nDropEffect) override;
    // Drop source: every item may be dragged; at the end a moved item
    // leaves the menu and its node.
    bool CanStartDrag() const { return true; }
    void OnCustomizeSourceDragComplete(int nDropEffect, bool bCanceled, bool* pbRefresh) override;

    // The left button went down in customize mode: a press on a resize
    // band of the hot resizable field resizes it through the site; any
    // other item is selected and, once the pointer leaves the drag
    // rectangle, dragged. True when the press was taken.
    bool OnLButtonDown(UINT nFlags, CPoint ptClient);
    // The right button went down in customize mode: the item's node gets
    // the site's customize context menu, and the menu follows what it
    // changed. True when the press was taken.
    bool OnRButtonDown(UINT nFlags, CPoint ptClient);
    // Starts dragging an item's node from the given client point (the
    // left button is down): the site runs the drag with this editor as the
    // drop source.
    void BeginItemDrag(int nItem, CPoint ptClient);
    // The edge band of the hot resizable field item under the point: -1
    // left, 1 right, 0 none.
    int HitTestResizeBand(CPoint ptClient) const;
    // Over a resize band the cursor becomes the toolkit's resize cursor;
    // true when it was set.
    bool OnSetCursor(CPoint ptClient);
    // Rebuilds the items from the menu's node (emptying the menu first when
    // asked) and places and shows the window again.
    void RebuildFromNode(bool bEmptyFirst = true);

    // The node an item was built from, null for none.
    static CExtCustomizeCmdTreeNode* GetItemNode(const CExtPopupMenuWnd* pMenu, int nItem);
    // A copy of a node with its children, for a site.
    static CExtCustomizeCmdTreeNode* CloneNode(const CExtCustomizeCmdTreeNode* pNode, CExtCustomizeSite* pSite);

    BYTE m_nFlags = 0;
    CPoint m_ptDragStart = CPoint(-1, -1);
    int m_nSelectedItem = -1;
    CExtCustomizeCmdTreeNode* m_pSelectedNode = NULL;

protected:
    // Keeps an attached editor alive while one of its handlers runs: the
    // menu window may go meanwhile and detach it.
    class BusyScope {
    public:
        explicit BusyScope(CExtPopupMenuCustomizeEditor& editor) : m_editor(editor) { ++m_editor.m_nBusy; }
        ~BusyScope()
        {
            if (--m_editor.m_nBusy == 0 && m_editor.m_bDeletePending)
                delete &m_editor;
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        CExtPopupMenuCustomizeEditor& m_editor;
    };

    CExtCustomizeSite* GetSite() const;
    bool IsButtonLayout() const;
    // Whether the node is the one given or one of its ancestors.
    static bool IsNodeOrAncestor(const CExtCustomizeCmdTreeNode* pNode, const CExtCustomizeCmdTreeNode* pOf);

    CExtPopupMenuWnd* m_pMenu;
    int m_nDropIndex = -1;
    int m_nBusy = 0;
    bool m_bDeletePending = false;
    // The site the editor is registered with, while attached.
    CExtCustomizeSite* m_pRegisteredSite = NULL;
};
