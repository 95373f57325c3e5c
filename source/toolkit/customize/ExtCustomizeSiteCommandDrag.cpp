// Command drag in the customize site: starting a drag of a command node
// through OLE, the drop targets the site registers on bars and menus, and
// inserting a dropped command into a toolbar's active tree and buttons.
#include "ExtBarButton.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtCustomizeCmdDragDrop.h"
#include "ExtToolControlBar.h"

namespace {

// Forgets the running drag on every way out of the OLE loop.
class CRunningDragScope {
public:
    // The scope holds references to the site's own pointers, so clearing them in the destructor
    // changes the site itself. The constructor sets nothing: RunCommandDrag fills the three
    // pointers right after creating the scope.
    CRunningDragScope(CExtCustomizeSite::ICustomizeDropSource*& pSource, CExtCustomizeCmdTreeNode*& pDragged,
                      CExtCustomizeCmdTreeNode*& pInitial)
        : m_pSource(pSource), m_pDragged(pDragged), m_pInitial(pInitial)
    {
    }
    ~CRunningDragScope()
    {
        m_pSource = NULL;
        m_pDragged = NULL;
        m_pInitial = NULL;
    }

private:
    CExtCustomizeSite::ICustomizeDropSource*& m_pSource;
    CExtCustomizeCmdTreeNode*& m_pDragged;
    CExtCustomizeCmdTreeNode*& m_pInitial;
};

} // namespace

// Looks the command up in the profile of the customized window, or in the one named "default" when
// the window has no profile of its own. NULL means either no window yet or no such command, and
// RunCommandDrag refuses the drag in both cases.
CExtCmdItem* CExtCustomizeSite::GetCustomizedCommand(UINT nCmdID)
{
    // The window is known from the start of enabling on (bars registered
    // during enabling make their buttons from its commands).
    const HWND hWnd = m_pWndCustomized != NULL ? m_pWndCustomized->GetSafeHwnd() : NULL;
    if (hWnd == NULL)
        return NULL;
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(hWnd);
    return g_CmdManager->GetCommand(lpszProfile != NULL ? lpszProfile : L"default", nCmdID);
}

bool CExtCustomizeSite::CacheDragData(const DragData_t& dragData, COleDataSource* pDataSource, CLIPFORMAT cfFormat)
{
    return pDataSource != NULL && ExtCustomizeCacheDragData(*pDataSource, cfFormat, dragData);
}

// False covers two outcomes: a drag that RunCommandDrag refused to start, and one that ended with
// no drop effect in its last feedback.
bool CExtCustomizeSite::DoDragCommand(ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                                      CExtCustomizeCmdTreeNode* pNode, LPCRECT pRectStartDrag)
{
    return RunCommandDrag(pSource, pNodeInitial, pNode, pRectStartDrag) != DROPEFFECT_NONE;
}

// Runs one whole drag and returns only when it is over. The checks come first, then the site's
// drag pointers are set for the length of the OLE loop, the source is told the result, and last
// the menus and the selected button are brought up to date.
DWORD CExtCustomizeSite::RunCommandDrag(ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                                             CExtCustomizeCmdTreeNode* pNode, LPCRECT pRectStartDrag)
{
    // A node already in m_pDraggedNode means that a drag is running. OLE pumps messages while it
    // drags, so a second start can arrive here, and it must not overwrite the pointers of the
    // first.
    if ((m_nSiteState & stateEnabled) == 0 || pSource == NULL || pNode == NULL ||
        (m_dwOptions & optionCommandsPage) == 0 || m_pDraggedNode != NULL)
        return DROPEFFECT_NONE;
    CExtCmdItem* pCmdItem = GetCustomizedCommand(pNode->GetCmdID(false));
    if (pCmdItem == NULL || !IsCommandIdCustomizable(pCmdItem))
        return DROPEFFECT_NONE;
    // The clipboard format is registered on first use and then kept. DoCustomize does the same, so
    // whichever runs first pays for it.
    if (m_cfCommand == 0) {
        m_cfCommand = RegisterClipboardFormat(m_pWndCustomized->GetSafeHwnd());
        if (m_cfCommand == 0)
            return DROPEFFECT_NONE;
    }
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
    bool bCanceled = false;
    bool bKeepActiveButton = false;
    {
        // The inner block ends the scope before the menu and button updates below, so those
        // already see no running drag. The early return inside the block clears the pointers too.
        CRunningDragScope scope(m_pDragSource, m_pDraggedNode, m_pDragNodeInitial);
        m_pDragSource = pSource;
        m_pDraggedNode = pNode;
        m_pDragNodeInitial = pNodeInitial;
        DragData_t dragData;
        dragData.m_pNodeInitial = pNodeInitial;
        dragData.m_pNodeDragged = pNode;
        COleDataSource dataSource;
        if (!CacheDragData(dragData, &dataSource, m_cfCommand))
            return DROPEFFECT_NONE;
        // The drop source lives on the stack and records the last feedback and the Escape key.
        // Both are read after DoDragDrop returns, so it must outlive that call.
        CCmdDropSource dropSource(pSource, this);
        // Moving is offered only if the source can give the command up; otherwise a drop can only
        // copy.
        const DWORD dwEffects = pSource->CanMoveCmd() ? (DROPEFFECT_COPY | DROPEFFECT_MOVE) : DROPEFFECT_COPY;
        dataSource.DoDragDrop(dwEffects, pRectStartDrag, &dropSource);
        // The source hears what the user last saw, not what OLE answered:
        // a button dragged off to nowhere (no effect) is deleted.
        dropEffect = dropSource.GetLastFeedbackEffect() & ~(DROPEFFECT)DROPEFFECT_SCROLL;
        bCanceled = dropSource.IsCanceledByEscape();
        // The source is called while the drag pointers are still set. It may set bKeepActiveButton
        // to keep the selection that is otherwise cleared at the end.
        pSource->OnCmdDragComplete((int)dropEffect, bCanceled, &bKeepActiveButton);
    }
    // A parked menu is one that was hidden during the drag. In customize mode it is destroyed and
    // the open menu is shown again (-3); if nothing is parked, or the mode has ended, all
    // customize menus go (-2). A drag that was not canceled, with the mode still on and nothing
    // parked, leaves the menus alone.
    if (!IsCustomizeMode() || bCanceled || m_pParkedMenu != NULL)
        SetCustomizeMenuState(m_pParkedMenu != NULL && IsCustomizeMode() ? -3 : -2);
    if (!bKeepActiveButton)
        SetActiveCustomizeButton(NULL, NULL);
    return dropEffect;
}

// Each interface is registered at most once: a second call for the same pDropTarget changes
// nothing, even with another window. The map owns the CCmdDropTarget created here, and
// UnregisterDropTarget deletes it.
void CExtCustomizeSite::RegisterDropTarget(ICustomizeDropTarget* pDropTarget, CWnd* pWnd)
{
    if (pDropTarget == NULL) {
        // A window that goes (a customize-mode menu) unregisters with a
        // null interface: its target must not outlive it.
        if (pWnd != NULL)
            UnregisterDropTargetOfWindow(pWnd);
        return;
    }
    CCmdDropTarget* pTarget = NULL;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !::IsWindow(pWnd->GetSafeHwnd()) ||
        m_mapDropTargets.Lookup(pDropTarget, pTarget))
        return;
    pTarget = new CCmdDropTarget(pDropTarget, this);
    // Only a target that was really attached to the window enters the map, so each entry there has
    // something to revoke.
    if (!pTarget->Register(pWnd)) {
        delete pTarget;
        return;
    }
    m_mapDropTargets.SetAt(pDropTarget, pTarget);
}

void CExtCustomizeSite::UnregisterDropTarget(ICustomizeDropTarget* pDropTarget)
{
    // Also while not enabled: a failed enabling must leave no target that
    // points at the site.
    CCmdDropTarget* pTarget = NULL;
    if (pDropTarget == NULL || !m_mapDropTargets.Lookup(pDropTarget, pTarget))
        return;
    // The entry leaves the map first, then the window is released, and only then is the object
    // deleted. Deleting before Revoke would leave the window registered with a dead target.
    m_mapDropTargets.RemoveKey(pDropTarget);
    pTarget->Revoke();
    delete pTarget;
}

void CExtCustomizeSite::UnregisterDropTargetOfWindow(CWnd* pWnd)
{
    const HWND hWnd = pWnd->GetSafeHwnd();
    for (POSITION pos = m_mapDropTargets.GetStartPosition(); pos != NULL;) {
        ICustomizeDropTarget* pDropTarget = NULL;
        CCmdDropTarget* pTarget = NULL;
        m_mapDropTargets.GetNextAssoc(pos, pDropTarget, pTarget);
        // The handle finds the target while the window exists. The second test compares the MFC
        // object's own target pointer, which still works when pWnd has no handle.
        if (pTarget != NULL && ((hWnd != NULL && pTarget->m_hWnd == hWnd) || pWnd->m_pDropTarget == pTarget)) {
            // The call removes an entry from the map being walked, so the position is no longer
            // good and the loop has to end here.
            UnregisterDropTarget(pDropTarget);
            return;
        }
    }
}

void CExtCustomizeSite::UnregisterAllDropTargets()
{
    // The walk starts over on each pass because every removal invalidates the position. NULL keys
    // are never registered, so each pass removes one entry and the loop ends.
    while (!m_mapDropTargets.IsEmpty()) {
        POSITION pos = m_mapDropTargets.GetStartPosition();
        ICustomizeDropTarget* pDropTarget = NULL;
        CCmdDropTarget* pTarget = NULL;
        m_mapDropTargets.GetNextAssoc(pos, pDropTarget, pTarget);
        UnregisterDropTarget(pDropTarget);
    }
}

bool CExtCustomizeSite::IsDropTargetRegistered(ICustomizeDropTarget* pDropTarget) const
{
    CCmdDropTarget* pTarget = NULL;
    return pDropTarget != NULL && m_mapDropTargets.Lookup(pDropTarget, pTarget) != FALSE;
}

bool CExtCustomizeSite::InsertCommandIntoBar(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode, int nIndex)
{
    if (pBar == NULL || pNode == NULL)
        return false;
    // The running drag's initial node goes with its dragged node.
    DragData_t dragData;
    dragData.m_pNodeInitial = pNode == m_pDraggedNode ? m_pDragNodeInitial : NULL;
    dragData.m_pNodeDragged = pNode;
    InsertDroppedNode(dragData, pBar, nIndex, true);
    return true;
}

// Puts a clone of the dragged node into the bar's active tree, then a matching button into the
// bar. A group separator is a button in the bar but only a flag on a node in the tree, so the two
// sides use different indexes and the flag must be kept in step with the separators.
void CExtCustomizeSite::InsertDroppedNode(const DragData_t& dragData, CExtToolControlBar* pBar, int nButtonIndex,
                                          bool bRecalc)
{
    if (pBar == NULL || dragData.m_pNodeDragged == NULL)
        return;
    bool bSeparatorBefore = false;
    // Translates the button position into a node position. Say the bar shows A, separator, B and
    // the drop is at button 2, with node index 1 and a separator before it reported: B loses the
    // group flag, the clone becomes node 1 and takes the flag, and the new button lands right
    // after the existing separator.
    const int nNodeIndex = pBar->CountCustomizeButtons(nButtonIndex, &bSeparatorBefore);
    CExtCustomizeCmdTreeNode* pTree = GetBarTrees(pBar, false);
    if (pTree == NULL)
        return;
    const DWORD dwGroup = CExtCustomizeCmdTreeNode::nodeFlagGroupStart;
    // The new node begins the group the separator began.
    if (bSeparatorBefore && nNodeIndex < pTree->GetNodeCount())
        pTree->ElementAt(nNodeIndex)->ModifyFlags(0, dwGroup);
    // A clone is inserted, so the dragged node stays with its owner and the same command can be
    // dropped again.
    CExtCustomizeCmdTreeNode* pClone = dragData.m_pNodeDragged->CloneNode(this, true);
    if (pClone == NULL)
        return;
    // On success the tree owns the clone. A negative index means that it was not taken, so it is
    // deleted here.
    const int nInserted = pTree->InsertNode(this, pClone, nNodeIndex);
    if (nInserted < 0) {
        delete pClone;
        return;
    }
    if (bSeparatorBefore)
        pClone->ModifyFlags(dwGroup);
    // The first node never starts a group, since there is nothing before it to separate. At index
    // 0 this clears the flag on the clone itself, even if it was copied along with the dragged
    // node.
    if (nNodeIndex == 0 && pTree->GetNodeCount() > 0)
        pTree->ElementAt(0)->ModifyFlags(0, dwGroup);
    CExtBarButton* pButton = CreateBarButtonForNode(pBar, dragData.m_pNodeInitial, pClone);
    if (pButton == NULL)
        return;
    // The bar takes the button over only when the insertion succeeds; until then it belongs to
    // this method.
    if (!pBar->InsertButtonObject(nButtonIndex, pButton, bRecalc)) {
        delete pButton;
        return;
    }
    // The position is asked from the bar instead of trusting nButtonIndex, which need not be where
    // the button ended up.
    const int nPos = pBar->GetButtonIndex(pButton);
    CExtBarButton* pBefore = nPos > 0 ? pBar->GetButton(nPos - 1) : NULL;
    // Covers a clone that brought its own group flag to a place without a separator. If one
    // already stands before the button, a second would show twice.
    if ((pClone->GetFlags() & dwGroup) != 0 && nPos > 0 && pBefore != NULL && !pBefore->IsSeparator())
        pBar->InsertButton(nPos, 0, bRecalc);
}
