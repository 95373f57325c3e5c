/*
 * Passes OLE's drag events on to the window's customize interface. Enter, over and drop each read
 * the payload afresh through ReadPayload and stop when it does not name the site's running drag.
 * The window answers in small integers, which EnterOrOver turns into OLE effects.
 */
#include "ExtCustomizeCmdDragDrop.h"

CExtCustomizeSite::CCmdDropTarget::CCmdDropTarget(ICustomizeDropTarget* pCustomizeTarget, CExtCustomizeSite* pSite)
    : m_pCustomizeTarget(pCustomizeTarget), m_pSite(pSite)
{
}

// Accepts the data only if both numbers equal the site's current node addresses. dragData is reset
// first, so a refusal leaves nothing from an earlier call in it.
bool CExtCustomizeSite::CCmdDropTarget::ReadPayload(COleDataObject* pDataObject, DragData_t& dragData) const
{
    dragData = DragData_t();
    if (m_pSite == NULL || m_pSite->m_cfCommand == 0)
        return false;
    // The values are only compared: an address is used once it proved to be
    // one the site itself is dragging right now.
    ULONGLONG nInitial = 0, nDragged = 0;
    if (!ExtCustomizeReadDragValues(pDataObject, m_pSite->m_cfCommand, nInitial, nDragged))
        return false;
    // Needed before the comparison: with no drag running the site's node may be null, and a
    // payload of two zeros would otherwise match.
    if (m_pSite->m_pDragSource == NULL || m_pSite->m_pDraggedNode == NULL)
        return false;
    if (nDragged != (ULONGLONG)(ULONG_PTR)m_pSite->m_pDraggedNode ||
        nInitial != (ULONGLONG)(ULONG_PTR)m_pSite->m_pDragNodeInitial)
        return false;
    // The pointers come from the site's own members, not from the numbers read.
    dragData.m_pNodeInitial = m_pSite->m_pDragNodeInitial;
    dragData.m_pNodeDragged = m_pSite->m_pDraggedNode;
    return true;
}

// Turns the window's answer into an effect: 1 is a copy, 2 a move, and any other number refuses
// the drop.
DROPEFFECT CExtCustomizeSite::CCmdDropTarget::EnterOrOver(bool bEnter, COleDataObject* pDataObject,
                                                         DWORD dwKeyState, CPoint point)
{
    return AfxOleSafeCall<DROPEFFECT>(DROPEFFECT_NONE, [&]() -> DROPEFFECT {
        DragData_t dragData;
        if (m_pCustomizeTarget == NULL || !ReadPayload(pDataObject, dragData))
            return DROPEFFECT_NONE;
        const int nEffect = bEnter ? m_pCustomizeTarget->OnCmdDragEnter(dragData, point, dwKeyState)
                                   : m_pCustomizeTarget->OnCmdDragOver(dragData, point, dwKeyState);
        if (nEffect == 1)
            return DROPEFFECT_COPY;
        if (nEffect != 2)
            return DROPEFFECT_NONE;
        // A source that cannot move (the customize dialog's command list)
        // offers only a copy, and OLE drops nothing the source does not
        // offer: a window answering a move takes a copy from it.
        if (!m_pSite->m_pDragSource->CanMoveCmd())
            return DROPEFFECT_COPY;
        return DROPEFFECT_MOVE;
    });
}

DROPEFFECT CExtCustomizeSite::CCmdDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                         CPoint point)
{
    (void)pWnd;
    return EnterOrOver(true, pDataObject, dwKeyState, point);
}

DROPEFFECT CExtCustomizeSite::CCmdDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                        CPoint point)
{
    (void)pWnd;
    return EnterOrOver(false, pDataObject, dwKeyState, point);
}

BOOL CExtCustomizeSite::CCmdDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                                              CPoint point)
{
    (void)pWnd;
    return AfxOleSafeCall<BOOL>(FALSE, [&]() -> BOOL {
        DragData_t dragData;
        if (m_pCustomizeTarget == NULL || !ReadPayload(pDataObject, dragData))
            return FALSE;
        // The effect goes over as its OLE number, 1 for copy and 2 for move, the same numbers the
        // window answers with during the drag.
        return m_pCustomizeTarget->OnCmdDrop(dragData, point, (int)dropEffect) ? TRUE : FALSE;
    });
}

void CExtCustomizeSite::CCmdDropTarget::OnDragLeave(CWnd* pWnd)
{
    (void)pWnd;
    // OLE hands over no data object on leave, so there is no payload to check: the window is told
    // even when its enter was refused, and must cope with a leave that had no enter. The 0 is only
    // there to give the wrapper a result.
    AfxOleSafeCall<int>(0, [&]() -> int {
        if (m_pCustomizeTarget != NULL)
            m_pCustomizeTarget->OnCmdDragLeave();
        return 0;
    });
}
