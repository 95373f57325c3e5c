// Editing a menu in customize mode: the drop divider, dropping a copy of a
// dragged node into the menu's node, removing a node moved elsewhere,
// field resize bands and rebuilding the menu from its node.
#include "ExtPopupMenuCustomize.h"

#include <windowsx.h>

#include <map>

#include "ExtIsWindowAlive.h"
#include "ExtLocalResourceHelper.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

namespace {

// Lets the user rearrange a popup menu by editing its command tree node and then reloading the
// items from that node. One editor is kept per menu, found through a map keyed by the menu's
// address and registered with the customize site as a drop target. Hovering stores a drop index,
// which painting shows as a divider and a drop turns into a node position. A drop inserts a clone
// only; the original of a moved node is removed later, when the source is told that the drag is
// complete. Flags set during the drag decide whether that removal happens. Many calls here can
// close the menu, so window handles are saved first and tested afterwards.
const UINT kResizeCursorId = 30262;

// The editors of the menus shown in customize mode (user-interface thread
// only).
std::map<const CExtPopupMenuWnd*, CExtPopupMenuCustomizeEditor*>& AttachedEditors()
{
    static std::map<const CExtPopupMenuWnd*, CExtPopupMenuCustomizeEditor*> s_editors;
    return s_editors;
}
}  // namespace

// Can be called again for the same menu. A call made before the window exists only creates the
// editor, and a later call registers it as a drop target.
CExtPopupMenuCustomizeEditor* CExtPopupMenuCustomizeEditor::AttachToMenu(CExtPopupMenuWnd* pMenu)
{
    if (pMenu == NULL)
        return NULL;
    // The reference points into the map, and operator[] adds a NULL entry for a new menu, so the
    // assignment below also stores the editor.
    CExtPopupMenuCustomizeEditor*& pEditor = AttachedEditors()[pMenu];
    if (pEditor == NULL)
        pEditor = new CExtPopupMenuCustomizeEditor(pMenu);
    if (pEditor->m_pRegisteredSite == NULL && IsWindowAlive(pMenu->GetSafeHwnd())) {
        // The site is remembered so that detaching unregisters from the same one, even if GetSite
        // would give another by then.
        pEditor->m_pRegisteredSite = pEditor->GetSite();
        if (pEditor->m_pRegisteredSite != NULL)
            pEditor->m_pRegisteredSite->RegisterDropTarget(pEditor, pMenu);
    }
    return pEditor;
}

CExtPopupMenuCustomizeEditor* CExtPopupMenuCustomizeEditor::FromMenu(const CExtPopupMenuWnd* pMenu)
{
    auto& editors = AttachedEditors();
    const auto it = editors.find(pMenu);
    return it != editors.end() ? it->second : NULL;
}

void CExtPopupMenuCustomizeEditor::DetachFromMenu(CExtPopupMenuWnd* pMenu)
{
    auto& editors = AttachedEditors();
    const auto it = editors.find(pMenu);
    if (it == editors.end())
        return;
    CExtPopupMenuCustomizeEditor* pEditor = it->second;
    // The entry goes first, so FromMenu no longer finds the editor. An entry left behind would be
    // handed to a later menu created at the same address.
    editors.erase(it);
    if (pEditor->m_pRegisteredSite != NULL)
        pEditor->m_pRegisteredSite->RegisterDropTarget(NULL, pMenu);
    pEditor->m_pRegisteredSite = NULL;
    // A busy editor may have a method on the call stack, such as a drag loop whose menu has just
    // closed, and that method still writes to its fields. Deletion is therefore only marked as
    // pending.
    if (pEditor->m_nBusy > 0)
        pEditor->m_bDeletePending = true;
    else
        delete pEditor;
}

// Returns true when the message has been dealt with, and only then is lResult set. With false the
// menu should go on with its own handling.
bool CExtPopupMenuCustomizeEditor::OnMenuMessage(CExtPopupMenuWnd* pMenu, UINT message, WPARAM wParam,
                                                 LPARAM lParam, LRESULT& lResult)
{
    if (message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN && message != WM_SETCURSOR)
        return false;
    CExtPopupMenuCustomizeEditor* pEditor = FromMenu(pMenu);
    if (pEditor == NULL || !pMenu->IsCustomizeMode())
        return false;
    if (message == WM_SETCURSOR) {
        // WM_SETCURSOR carries a hit-test code in lParam rather than a position, so the cursor has
        // to be asked for.
        CPoint point;
        ::GetCursorPos(&point);
        ::ScreenToClient(pMenu->GetSafeHwnd(), &point);
        if (!pEditor->OnSetCursor(point))
            return false;
        lResult = TRUE;
        return true;
    }
    // These macros keep the sign, which matters for negative client coordinates.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const bool bTaken = message == WM_LBUTTONDOWN ? pEditor->OnLButtonDown((UINT)wParam, point)
                                                  : pEditor->OnRButtonDown((UINT)wParam, point);
    if (!bTaken)
        return false;
    lResult = 0;
    return true;
}

// A drop index names a gap between items, from 0 to the item count. The divider is normally drawn
// at the top of the item below the gap. An empty rectangle means there is nothing to draw.
CRect CExtPopupMenuCustomizeEditor::CalcDropDividerRect(const CExtPopupMenuWnd* pMenu, int nDropIndex)
{
    const int nCount = pMenu->GetItemCount();
    if (nDropIndex < 0 || nCount == 0 || nDropIndex > nCount)
        return CRect(0, 0, 0, 0);
    int nItem = nDropIndex;
    bool bAtBottom = false;
    // At the end of the menu, or above a separator, the divider moves to the bottom of the
    // previous item: with 3 items, index 3 marks the bottom of item 2. A separator at index 0 has
    // no previous item and gives an empty rectangle.
    if (nDropIndex == nCount || pMenu->GetItemData(nDropIndex).IsSeparator()) {
        nItem = nDropIndex - 1;
        bAtBottom = true;
    }
    if (nItem < 0)
        return CRect(0, 0, 0, 0);
    const CRect rcItem = pMenu->GetItemRect(nItem, true);
    if (rcItem.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    // The divider's line lies half its thickness inside the item.
    const int nThickness = GetDropDividerSize().cy;
    // With a thickness of 6, an item from 20 to 42 gets its line at 23 (rectangle 20 to 26) for
    // the top or at 39 (36 to 42) for the bottom.
    const int nLine = bAtBottom ? rcItem.bottom - nThickness / 2 : rcItem.top + nThickness / 2;
    return CRect(rcItem.left, nLine - nThickness / 2, rcItem.right, nLine - nThickness / 2 + nThickness);
}

CSize CExtPopupMenuCustomizeEditor::GetDropDividerSize()
{
    SIZE size = {0, 0};
    g_PaintManagerHolder->GetResizingGripperSize(&size);
    return size;
}

void CExtPopupMenuCustomizeEditor::PaintMenuMarks(CExtPopupMenuWnd* pMenu, CDC& dc)
{
    CExtPopupMenuCustomizeEditor* pEditor = FromMenu(pMenu);
    // A menu without an editor still gets frames for the site's active and resizing nodes; only
    // the divider needs an editor.
    CExtCustomizeSite* pSite = pEditor != NULL ? pEditor->GetSite() : pMenu->GetCustomizeSite();
    CExtCustomizeCmdTreeNode* pActive = pSite != NULL ? pSite->GetActiveNode() : NULL;
    CExtCustomizeCmdTreeNode* pResizing = pSite != NULL ? pSite->GetResizingNode() : NULL;
    CExtCustomizeCmdTreeNode* pSelected = pEditor != NULL ? pEditor->m_pSelectedNode : NULL;
    for (int i = 0; i < pMenu->GetItemCount(); i++) {
        CExtCustomizeCmdTreeNode* pNode = GetItemNode(pMenu, i);
        if (pNode == NULL || pMenu->GetItemData(i).IsSeparator() || !pMenu->GetItemData(i).IsDisplayed())
            continue;
        if (pNode == pActive || pNode == pSelected || pNode == pResizing)
            g_PaintManagerHolder->PaintDoubleFrame(dc, pMenu->GetItemRect(i, true));
    }
    if (pEditor == NULL)
        return;
    const CRect rcDivider = CalcDropDividerRect(pMenu, pEditor->GetDropIndex());
    if (rcDivider.IsRectEmpty())
        return;
    // An I-beam lying across the item: a 2-pixel line with end bars as
    // tall as the divider, in the button text colour.
    const COLORREF clr = g_PaintManagerHolder->GetColor(COLOR_BTNTEXT, pMenu);
    // For a divider from 20 to 26 the middle is 23, and the 2-pixel line fills rows 22 and 23.
    const int yLine = rcDivider.top + rcDivider.Height() / 2;
    dc.FillSolidRect(rcDivider.left, yLine - 1, rcDivider.Width(), 2, clr);
    dc.FillSolidRect(rcDivider.left, rcDivider.top, 2, rcDivider.Height(), clr);
    dc.FillSolidRect(rcDivider.right - 2, rcDivider.top, 2, rcDivider.Height(), clr);
}

CExtCustomizeSite* CExtPopupMenuCustomizeEditor::GetSite() const
{
    CExtCustomizeSite* pSite = m_pMenu->GetCustomizeSite();
    // A menu with no site on its parent chain falls back to the site that serves its command
    // target window.
    return pSite != NULL ? pSite : CExtCustomizeSite::FindSiteForWindow(m_pMenu->GetCommandTargetHwnd());
}

bool CExtPopupMenuCustomizeEditor::IsButtonLayout() const { return m_pMenu->IsButtonLayout(); }

// An index out of range, including -1 for no current item, gives NULL, so callers can pass an
// unchecked index. The cast is not checked at run time: each item's node must be a
// CExtCustomizeCmdTreeNode or NULL.
CExtCustomizeCmdTreeNode* CExtPopupMenuCustomizeEditor::GetItemNode(const CExtPopupMenuWnd* pMenu, int nItem)
{
    if (pMenu == NULL || nItem < 0 || nItem >= pMenu->GetItemCount())
        return NULL;
    return static_cast<CExtCustomizeCmdTreeNode*>(pMenu->GetItemData(nItem).m_pCmdNode);
}

// A node counts as its own ancestor here, so one test refuses dropping a menu's node both into
// itself and into its submenus.
bool CExtPopupMenuCustomizeEditor::IsNodeOrAncestor(const CExtCustomizeCmdTreeNode* pNode,
                                                   const CExtCustomizeCmdTreeNode* pOf)
{
    for (const CExtCustomizeCmdTreeNode* p = pOf; p != NULL; p = p->m_pParentNode)
        if (p == pNode)
            return true;
    return false;
}

// Copies the node with its whole subtree. The caller owns the clone until it is inserted into a
// tree, and must delete it otherwise.
CExtCustomizeCmdTreeNode* CExtPopupMenuCustomizeEditor::CloneNode(const CExtCustomizeCmdTreeNode* pNode,
                                                                  CExtCustomizeSite* pSite)
{
    if (pNode == NULL)
        return NULL;
    CExtCustomizeCmdTreeNode* pNew = new CExtCustomizeCmdTreeNode(
        pNode->GetCmdID(false), pNode->GetCmdID(true), NULL, pNode->GetFlags(),
        pNode->GetTextInToolbar(NULL, true), pNode->GetTextInMenu(NULL, true), pNode->GetTextUser(),
        pNode->GetLParam(), pNode->TextFieldWidthGet(), pNode->DropDownWidthGet(), pNode->DropDownHeightMaxGet());
    CExtCustomizeCmdTreeNode* pSource = const_cast<CExtCustomizeCmdTreeNode*>(pNode);
    pNew->GetValueString() = pSource->GetValueString();
    for (int i = 0; i < pNode->GetNodeCount(); i++)
        pNew->InsertNode(pSite, CloneNode(pSource->ElementAt(i), pSite));
    return pNew;
}

void CExtPopupMenuCustomizeEditor::SetDropIndex(int nIndex)
{
    if (nIndex == m_nDropIndex)
        return;
    // Stored before the repaint, because UpdateWindow paints at once and the painting reads this
    // index to place the divider.
    m_nDropIndex = nIndex;
    const HWND hWnd = m_pMenu->GetSafeHwnd();
    if (IsWindowAlive(hWnd)) {
        m_pMenu->Invalidate(FALSE);
        m_pMenu->UpdateWindow();
    }
}

// Returns the effect that a drop would have here: 0 for none, 1 for copy with Ctrl held, 2 for
// move. It also leaves the drop index that OnCustomizeTargetDrop will use.
int CExtPopupMenuCustomizeEditor::OnCustomizeTargetOver(CExtCustomizeCmdTreeNode* pNodeDrag, CPoint point,
                                                         DWORD dwKeyState)
{
    BusyScope busy(*this);
    if (IsButtonLayout())
        return 0;
    // A selected node means that the drag started in this menu. The flag records that it passed
    // over the menu, without which the completed drag keeps the node.
    if (m_pSelectedNode != NULL)
        m_nFlags |= flagPassedOver;
    CExtCustomizeCmdTreeNode* pMenuNode = m_pMenu->GetCmdTreeNode();
    // A menu cannot take its own node or a node that contains it.
    if (pNodeDrag == NULL || pMenuNode == NULL || IsNodeOrAncestor(pNodeDrag, pMenuNode)) {
        SetDropIndex(-1);
        return 0;
    }
    const int nEffect = (dwKeyState & MK_CONTROL) != 0 ? 1 : 2;
    const int nCount = m_pMenu->GetItemCount();
    // An empty menu has no gap to mark, so it accepts the drop without an index;
    // OnCustomizeTargetDrop allows for that.
    if (nCount == 0)
        return nEffect;
    int nHit = m_pMenu->HitTest(point);
    // Separators take no hits of their own: find them by their rectangles.
    for (int i = 0; nHit == -1 && i < nCount; i++)
        if (m_pMenu->GetItemData(i).IsSeparator() && m_pMenu->GetItemRect(i).PtInRect(point))
            nHit = i;
    // These two hits scroll the menu. Being negative, they then take the branch below, which
    // clears the divider and refuses the drop.
    if (nHit == -2 || nHit == -3)
        m_pMenu->StartScrolling(nHit);
    if (nHit < 0 || nHit >= nCount) {
        SetDropIndex(-1);
        return 0;
    }
    if (m_pMenu->GetItemData(nHit).IsSeparator()) {
        if (nHit == 0) {
            SetDropIndex(-1);
            m_pMenu->DeselectCurrentItem();
            return 0;
        }
        // The hit moves to the item above, whose middle lies above the point. A hit on separator 2
        // thus becomes item 1 and then drop index 2, the separator's own place.
        nHit--;
    }
    const CRect rcItem = m_pMenu->GetItemRect(nHit);
    int nIndex = nHit;
    // The upper half of an item means the gap before it and the lower half the gap after it: for
    // item 4 from y 80 to 100, y 85 gives 4 and y 95 gives 5.
    if (point.y > rcItem.CenterPoint().y)
        nIndex++;
    SetDropIndex(nIndex);
    const HWND hWnd = m_pMenu->GetSafeHwnd();
    // Hovering over a popup item selects it, so that the drag can go on into its submenu. Other
    // items drop the current selection.
    if (m_pMenu->GetItemData(nHit).IsPopup()) {
        if (m_pMenu->GetCurrentItemIndex() != nHit)
            m_pMenu->SelectItem(nHit, true);
    } else if (m_pMenu->GetCurrentItemIndex() >= 0)
        m_pMenu->DeselectCurrentItem();
    // Selecting may have closed the menu. A menu that had no window to begin with still accepts
    // the drop.
    if (!IsWindowAlive(hWnd) && hWnd != NULL)
        return 0;
    return nEffect;
}

void CExtPopupMenuCustomizeEditor::OnCustomizeTargetLeave()
{
    BusyScope busy(*this);
    if (!IsButtonLayout())
        SetDropIndex(-1);
}

// The position comes from the index stored by the last OnCustomizeTargetOver call, not from the
// point. Returns true if the drop was taken, even when it changes nothing.
bool CExtPopupMenuCustomizeEditor::OnCustomizeTargetDrop(CExtCustomizeCmdTreeNode* pNodeDrag, CPoint point,
                                                         int nDropEffect)
{
    BusyScope busy(*this);
    (void)point;
    CExtCustomizeCmdTreeNode* pMenuNode = m_pMenu->GetCmdTreeNode();
    const int nCount = m_pMenu->GetItemCount();
    // A menu with items needs a stored index; -1 is accepted only for an empty one. The ancestor
    // test is repeated here, since inserting a node below itself would corrupt the tree.
    if (nDropEffect == 0 || IsButtonLayout() || pNodeDrag == NULL || pMenuNode == NULL
        || (nCount > 0 && m_nDropIndex < 0) || IsNodeOrAncestor(pNodeDrag, pMenuNode)) {
        SetDropIndex(-1);
        m_ptDragStart = CPoint(-1, -1);
        return false;
    }
    m_nFlags |= flagDragEndedHere;
    CExtCustomizeSite* pSite = GetSite();
    CExtCustomizeCmdTreeNode* pClone = CloneNode(pNodeDrag, pSite);
    const DWORD dwGroup = CExtCustomizeCmdTreeNode::nodeFlagGroupStart;
    int nPos = 0;
    CExtCustomizeCmdTreeNode* pGroupDonor = NULL;
    // The first node must not start a group, or the menu would open with a separator. The same
    // holds for index 0 below.
    if (nCount == 0) {
        pClone->ModifyFlags(0, dwGroup);
    } else if (m_nDropIndex >= nCount) {
        nPos = pMenuNode->GetNodeCount();
    } else {
        if (m_nDropIndex == 0)
            pClone->ModifyFlags(0, dwGroup);
        int nItem = m_nDropIndex;
        const bool bOnSeparator = m_pMenu->GetItemData(nItem).IsSeparator();
        // The position is taken from the node of the item after the separator. With items A,
        // separator, B, index 1 inserts before B, and B keeps its group start: the result is A,
        // new, separator, B.
        if (bOnSeparator && nItem + 1 < nCount)
            nItem++;
        CExtCustomizeCmdTreeNode* pItemNode = GetItemNode(m_pMenu, nItem);
        nPos = pItemNode != NULL ? pMenuNode->GetNodeIndex(pItemNode) : -1;
        // An item whose node is not found among the menu's children sends the clone to the end.
        if (nPos < 0)
            nPos = pMenuNode->GetNodeCount();
        // Dropping between a separator and its item makes the clone the first of that group. With
        // A, separator, B, index 2 gives A, separator, new, B, so the group start has to pass from
        // B to the clone.
        if (!bOnSeparator && pItemNode != NULL && (pItemNode->GetFlags() & dwGroup) != 0)
            pGroupDonor = pItemNode;
    }
    // Dropping a node back where it was dragged from (or right after it)
    // changes nothing.
    if (m_pSelectedNode != NULL && m_pSelectedNode->GetParentNode() == pMenuNode) {
        const int nOwn = pMenuNode->GetNodeIndex(m_pSelectedNode);
        // For a node at position 2, both 2 and 3 leave the order unchanged. This is settled before
        // the group donor is modified, so only the clone has to be discarded.
        if (nOwn >= 0 && (nPos == nOwn || nPos == nOwn + 1)) {
            delete pClone;
            SetDropIndex(-1);
            if (m_nSelectedItem >= 0 && m_nSelectedItem < nCount)
                m_pMenu->SelectItem(m_nSelectedItem, true);
            // flagNoRemoval keeps OnCustomizeSourceDragComplete from removing the original, as no
            // clone took its place.
            m_nFlags |= flagDragEndedHere | flagNoRemoval;
            if (IsWindowAlive(m_pMenu->GetSafeHwnd()))
                m_pMenu->Invalidate(FALSE);
            return true;
        }
    }
    if (pGroupDonor != NULL) {
        pClone->ModifyFlags(dwGroup);
        pGroupDonor->ModifyFlags(0, dwGroup);
    }
    m_pMenu->DeselectCurrentItem(false);
    pMenuNode->InsertNode(pSite, pClone, nPos);
    m_nDropIndex = -1;
    m_ptDragStart = CPoint(-1, -1);
    RebuildFromNode(true);
    return true;
}

// Finishes a drag for the menu it started from by removing the moved node. An effect of 0 without
// a cancel also leads to removal, so dragging an item out and dropping it where nothing takes it
// deletes it from the menu.
void CExtPopupMenuCustomizeEditor::OnCustomizeSourceDragComplete(int nDropEffect, bool bCanceled, bool* pbRefresh)
{
    BusyScope busy(*this);
    if (IsButtonLayout())
        return;
    m_ptDragStart = CPoint(-1, -1);
    const bool bWindow = IsWindowAlive(m_pMenu->GetSafeHwnd());
    if (nDropEffect == 0 || (bWindow && (m_nFlags & flagDragEndedHere) == 0))
        m_pMenu->DeselectCurrentItem(false);
    m_nFlags &= (BYTE)~flagDragEndedHere;
    // A drag that never passed over this menu leaves the selected node in place.
    if ((m_nFlags & flagPassedOver) == 0 && m_pSelectedNode != NULL)
        m_nFlags |= flagNoRemoval;
    CExtCustomizeSite* pSite = GetSite();
    // The node stays after a cancel, a copy (effect 1) or a drop onto its own place; at most a
    // refresh is asked for.
    if (bCanceled || (m_nFlags & flagNoRemoval) != 0 || nDropEffect == 1) {
        m_nFlags &= (BYTE)~flagNoRemoval;
        if (pbRefresh != NULL && pSite != NULL && pSite->IsCustomizeMode())
            *pbRefresh = true;
        return;
    }
    CExtCustomizeCmdTreeNode* pMenuNode = m_pMenu->GetCmdTreeNode();
    CExtCustomizeCmdTreeNode* pDragged = pSite != NULL ? pSite->GetDraggedCommand() : NULL;
    if (pDragged == NULL)
        pDragged = m_pSelectedNode;
    // The parent is checked so that only a direct child of this menu's node is ever removed here.
    if (pDragged != NULL && pMenuNode != NULL && pDragged->GetParentNode() == pMenuNode) {
        // The moved node leaves with its group start (the separator before
        // its item); a separator left at the top goes too.
        pDragged->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
        pDragged->RemoveSelf(pSite, true);
        // Only the pointer values are compared, since the node may no longer exist after
        // RemoveSelf.
        if (m_pSelectedNode == pDragged)
            m_pSelectedNode = NULL;
        CExtCustomizeCmdTreeNode* pFirst = pMenuNode->GetNodeCount() > 0 ? pMenuNode->ElementAt(0) : NULL;
        if (pFirst != NULL)
            pFirst->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
    }
    m_nDropIndex = -1;
    RebuildFromNode(true);
}

// A press on a resize band of the current item resizes its field; a press elsewhere on an item
// selects it and may start a drag. Returns false for presses that the editor does not take.
bool CExtPopupMenuCustomizeEditor::OnLButtonDown(UINT nFlags, CPoint ptClient)
{
    BusyScope busy(*this);
    (void)nFlags;
    CExtCustomizeSite* pSite = GetSite();
    if (!m_pMenu->IsCustomizeMode() || pSite == NULL || pSite->GetResizingNode() != NULL)
        return false;
    const int nItem = m_pMenu->HitTest(ptClient);
    if (nItem < 0 || nItem >= m_pMenu->GetItemCount() || m_pMenu->GetItemData(nItem).IsSeparator())
        return false;
    CExtCustomizeCmdTreeNode* pNode = GetItemNode(m_pMenu, nItem);
    if (pNode == NULL)
        return false;
    const HWND hWnd = m_pMenu->GetSafeHwnd();
    // Only the current item has resize bands, so a first click selects the item and a later one
    // can resize it.
    const int nEdge = nItem == m_pMenu->GetCurrentItemIndex() ? HitTestResizeBand(ptClient) : 0;
    if (nEdge != 0) {
        int nMin = 0, nMax = 0;
        pSite->GetFieldResizeLimits(pNode, nMin, nMax);
        // The site resizes the field's edit part (with the drop-down
        // button of a combo), as tall as the item.
        const CExtPopupMenuWnd::MENUITEMDATA& item = m_pMenu->GetItemData(nItem);
        const CRect rcItem = m_pMenu->GetItemRect(nItem);
        CRect rcField = item.CalcInplaceEditRect(rcItem, m_pMenu->IsRightToLeft());
        if (item.IsPopup())
            rcField.right += g_PaintManagerHolder->GetDropDownButtonWidth(m_pMenu);
        rcField.top = rcItem.top;
        rcField.bottom = rcItem.bottom;
        if (pSite->TrackFieldResize(nEdge, m_pMenu, pNode, nMin, nMax, rcField) && IsWindowAlive(hWnd)) {
            const int nCurrent = m_pMenu->GetCurrentItemIndex();
            m_pMenu->DeselectCurrentItem(false);
            RebuildFromNode(true);
            if (!IsWindowAlive(hWnd))
                return true;
            // The index is tested again because the rebuild has replaced the items.
            if (nCurrent >= 0 && nCurrent < m_pMenu->GetItemCount())
                m_pMenu->SelectItem(nCurrent, false, false);
            // Set only for the repaint that follows, so that PaintMenuMarks frames the resized
            // item; UpdateWindow paints before the pointer is cleared.
            m_pSelectedNode = pNode;
            m_pMenu->Invalidate(FALSE);
            m_pMenu->UpdateWindow();
            m_pSelectedNode = NULL;
        }
        return true;
    }
    m_pSelectedNode = pNode;
    m_nSelectedItem = nItem;
    // Flags left from an earlier drag must go before this one starts, as they would decide whether
    // its node is removed.
    m_nFlags &= (BYTE)~flagNoRemoval;
    m_pMenu->RepaintMenuChain();
    m_ptDragStart = ptClient;
    m_nFlags &= (BYTE)~flagPassedOver;
    m_nFlags |= flagDragEndedHere;
    m_pMenu->SelectItem(nItem, true);
    if (IsWindowAlive(hWnd)) {
        CPoint ptScreen = ptClient;
        ::ClientToScreen(hWnd, &ptScreen);
        // DragDetect takes screen coordinates and waits until the mouse moves far enough or the
        // button is released. A plain click therefore only selects.
        if (::DragDetect(hWnd, ptScreen) && IsWindowAlive(hWnd))
            pSite->DoDragCmdNode(this, pNode, pNode);
    }
    // The flags and the selected node describe one drag only, and are cleared even if the menu
    // window has gone.
    m_nFlags = 0;
    m_nSelectedItem = -1;
    m_pSelectedNode = NULL;
    return true;
}

bool CExtPopupMenuCustomizeEditor::OnRButtonDown(UINT nFlags, CPoint ptClient)
{
    BusyScope busy(*this);
    (void)nFlags;
    CExtCustomizeSite* pSite = GetSite();
    if (!m_pMenu->IsCustomizeMode() || pSite == NULL)
        return false;
    const int nItem = m_pMenu->HitTest(ptClient);
    if (nItem < 0 || nItem >= m_pMenu->GetItemCount() || m_pMenu->GetItemData(nItem).IsSeparator())
        return false;
    const HWND hWnd = m_pMenu->GetSafeHwnd();
    // Selecting, painting and the context menu all run before the window test that follows them,
    // because each step may close the menu.
    m_pMenu->SelectItem(nItem, true);
    if (!IsWindowAlive(hWnd))
        return true;
    m_pMenu->RepaintMenuChain();
    CExtCustomizeCmdTreeNode* pNode = GetItemNode(m_pMenu, nItem);
    if (pNode == NULL || !pSite->SetActiveNode(pNode))
        return true;
    m_pMenu->Invalidate(FALSE);
    m_pMenu->UpdateWindow();
    bool bRemove = false;
    CExtCmdItem* pCmdItem = m_pMenu->GetItemData(nItem).GetCmd();
    const bool bChanged = pSite->TrackNodeContextMenu(pNode, pCmdItem, bRemove, nItem != 0, m_pMenu);
    if (!IsWindowAlive(hWnd))
        return true;
    if (!bChanged) {
        // The site may have made another node active in the meantime, and that one is left alone.
        if (pSite->GetActiveNode() == pNode)
            pSite->SetActiveNode(NULL);
        m_pMenu->Invalidate(FALSE);
        return true;
    }
    pSite->SetActiveNode(NULL);
    m_pMenu->DeselectCurrentItem(false);
    // The items hold pointers to nodes, so they are emptied before a node is removed from the
    // tree.
    m_pMenu->LoadFromMenu(NULL);
    if (bRemove) {
        CExtCustomizeCmdTreeNode* pParent = pNode->GetParentNode();
        const int nOwn = pNode->GetOwnIndex();
        CExtCustomizeCmdTreeNode* pNext =
            pParent != NULL && nOwn + 1 < pParent->GetNodeCount() ? pParent->ElementAt(nOwn + 1) : NULL;
        if (pNext != NULL)
            pNext->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
        pNode->RemoveSelf(pSite, true);
    }
    // The items are already empty at this point, so the rebuild need not clear them again.
    RebuildFromNode(false);
    return true;
}

// Starts a drag at once, without the DragDetect wait of OnLButtonDown, but sets up and clears the
// same drag state.
void CExtPopupMenuCustomizeEditor::BeginItemDrag(int nItem, CPoint ptClient)
{
    BusyScope busy(*this);
    CExtCustomizeCmdTreeNode* pNode = GetItemNode(m_pMenu, nItem);
    CExtCustomizeSite* pSite = GetSite();
    if (pNode == NULL || pSite == NULL)
        return;
    m_pSelectedNode = pNode;
    m_nSelectedItem = nItem;
    m_nFlags &= (BYTE)~(flagNoRemoval | flagPassedOver);
    m_nFlags |= flagDragEndedHere;
    m_ptDragStart = ptClient;
    pSite->DoDragCmdNode(this, pNode, pNode);
    m_nFlags = 0;
    m_nSelectedItem = -1;
    m_pSelectedNode = NULL;
}

// Returns -1 over the left band of the current item, 1 over the right band and 0 elsewhere or when
// its node is not resizable.
int CExtPopupMenuCustomizeEditor::HitTestResizeBand(CPoint ptClient) const
{
    const int nHot = m_pMenu->GetCurrentItemIndex();
    CExtCustomizeCmdTreeNode* pNode = GetItemNode(m_pMenu, nHot);
    if (pNode == NULL || (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagResizable) == 0)
        return 0;
    const CRect rcItem = m_pMenu->GetItemRect(nHot);
    if (ptClient.y < rcItem.top || ptClient.y >= rcItem.bottom)
        return 0;
    // A band is half the gripper width but at least 2 pixels: a width of 6 gives 3, and 3 gives 2.
    // On an item from 0 to 100 with a band of 3, x 0 to 2 is the left edge and 97 to 99 the right.
    const int nBand = std::max(2, (int)GetDropDividerSize().cx / 2);
    if (ptClient.x >= rcItem.left && ptClient.x < rcItem.left + nBand)
        return -1;
    if (ptClient.x >= rcItem.right - nBand && ptClient.x < rcItem.right)
        return 1;
    return 0;
}

bool CExtPopupMenuCustomizeEditor::OnSetCursor(CPoint ptClient)
{
    if (!m_pMenu->IsCustomizeMode() || HitTestResizeBand(ptClient) == 0)
        return false;
    HCURSOR hCursor = NULL;
    {
        CExtLocalResourceHelper toolkitResources;
        hCursor = ::LoadCursor(g_ResourceManager->FindResourceHandle(RT_GROUP_CURSOR, kResizeCursorId),
                               MAKEINTRESOURCE(kResizeCursorId));
    }
    // Falls back to the system's horizontal resize cursor. Cursors from LoadCursor are shared, so
    // neither is destroyed.
    if (hCursor == NULL)
        hCursor = ::LoadCursor(NULL, IDC_SIZEWE);
    ::SetCursor(hCursor);
    return true;
}

// Reloads the items from the menu's node and fits the window to them. Pass false for bEmptyFirst
// only if the items are already emptied.
void CExtPopupMenuCustomizeEditor::RebuildFromNode(bool bEmptyFirst)
{
    CExtCustomizeCmdTreeNode* pNode = m_pMenu->GetCmdTreeNode();
    if (bEmptyFirst)
        m_pMenu->LoadFromMenu(NULL);
    m_pMenu->LoadFromCmdTreeNode(m_pMenu->GetCommandTargetHwnd(), pNode, m_pMenu->m_pWndParentMenu == NULL);
    m_pMenu->UpdateDisplayedItems();
    const HWND hWnd = m_pMenu->GetSafeHwnd();
    // Without a window the items alone are refreshed; layout and placement have nothing to work
    // on.
    if (!IsWindowAlive(hWnd))
        return;
    // Hidden while its region and size change. The old region is removed too, as it was cut for
    // the old size and would clip the new one.
    m_pMenu->ShowWindow(SW_HIDE);
    m_pMenu->RecalcLayout();
    ::SetWindowRgn(hWnd, NULL, FALSE);
    m_pMenu->ReleaseAnimationResources();
    const CRect rcWnd = m_pMenu->CalcWindowRect();
    ::SetWindowPos(hWnd, NULL, rcWnd.left, rcWnd.top, rcWnd.Width(), rcWnd.Height(),
                   SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    // A scrollable menu is laid out again now that the window has its final size.
    if (m_pMenu->IsScrollable())
        m_pMenu->RecalcLayout();
    // Shown without being activated, so the rebuild does not take the focus from the window in
    // use.
    m_pMenu->ShowWindow(SW_SHOWNA);
}
