/*
 * Forwards OLE drag callbacks to another window's drop target, checking before each one that this
 * target can still be called. The check is repeated because the window may be destroyed or lose
 * its target between two callbacks of the same drag. When it fails, the callback answers with a
 * refusal of its own and the stored target pointer is not followed.
 */
#include "ExtRedirectOleDropTarget.h"

IMPLEMENT_DYNAMIC(CExtRedirectOleDropTarget, COleDropTarget)

namespace {
// What OnDropEx answers when it leaves the decision to OnDrop.
const DROPEFFECT kDropNotHandled = (DROPEFFECT)-1;
} // namespace

// The target's window handle is read here once, so the target must already be registered for its
// window; otherwise m_hWndTarget stays null and each callback is refused.
CExtRedirectOleDropTarget::CExtRedirectOleDropTarget(COleDropTarget* pTargetDropTarget, CWnd* pTargetWnd,
                                                     CWnd* pRegisteredWnd)
    : m_pTargetDropTarget(pTargetDropTarget), m_pTargetWnd(pTargetWnd), m_pRegisteredWnd(pRegisteredWnd),
      m_hWndTarget(pTargetDropTarget != NULL ? pTargetDropTarget->m_hWnd : NULL)
{
    Register(pRegisteredWnd);
}

bool CExtRedirectOleDropTarget::IsTargetAvailable() const
{
    if (m_pTargetDropTarget == NULL || m_hWndTarget == NULL || !::IsWindow(m_hWndTarget))
        return false;
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWndTarget);
    // The stored pointer is only compared, not followed, so the test also works when the target
    // object has been deleted.
    return pWnd != NULL && pWnd->m_pDropTarget == m_pTargetDropTarget;
}

DROPEFFECT CExtRedirectOleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                  CPoint point)
{
    if (!IsTargetAvailable())
        return DROPEFFECT_NONE;
    return m_pTargetDropTarget->OnDragEnter(WindowFor(pWnd), pDataObject, dwKeyState, point);
}

DROPEFFECT CExtRedirectOleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                 CPoint point)
{
    if (!IsTargetAvailable())
        return DROPEFFECT_NONE;
    return m_pTargetDropTarget->OnDragOver(WindowFor(pWnd), pDataObject, dwKeyState, point);
}

BOOL CExtRedirectOleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if (!IsTargetAvailable())
        return FALSE;
    return m_pTargetDropTarget->OnDrop(WindowFor(pWnd), pDataObject, dropEffect, point);
}

DROPEFFECT CExtRedirectOleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                               DROPEFFECT dropList, CPoint point)
{
    // This answer makes MFC call OnDrop next, whose own check then refuses the drop with FALSE.
    if (!IsTargetAvailable())
        return kDropNotHandled;
    return m_pTargetDropTarget->OnDropEx(WindowFor(pWnd), pDataObject, dropDefault, dropList, point);
}

void CExtRedirectOleDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (IsTargetAvailable())
        m_pTargetDropTarget->OnDragLeave(WindowFor(pWnd));
}

DROPEFFECT CExtRedirectOleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    if (!IsTargetAvailable())
        return DROPEFFECT_NONE;
    return m_pTargetDropTarget->OnDragScroll(WindowFor(pWnd), dwKeyState, point);
}
