// COleDropTarget: a window's IDropTarget. Exceptions never leave an OLE
// callback: a failing target answers DROPEFFECT_NONE.
#include "AfxOle.h"
#include "AfxModule.h"
#include "AfxException.h"

// Connects a window to OLE drops and turns the raw IDropTarget calls into overridable methods with
// client coordinates. Register ties one target to one window, and Revoke undoes it. During a drag,
// DragEnter stores the source's data in m_dataObject, DragOver reuses it, and DragLeave or Drop
// releases it. The base methods refuse everything, so a derived class accepts data by overriding
// OnDragEnter, OnDragOver and one of the drop methods. Each callback checks m_hWnd first, since
// NULL means that the target is not registered.
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {
// With all bits set it cannot be mistaken for a real effect. The base OnDropEx returns it to send
// Drop on to OnDrop.
const DROPEFFECT kNotHandled = (DROPEFFECT)-1;
}  // namespace

COleDropTarget::COleDropTarget() : m_hWnd(NULL) { m_xDropTarget.m_pThis = this; }

COleDropTarget::~COleDropTarget()
{
    // OLE must not call a deleted target.
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    if (!AfxGetModuleState()->m_bOleInitialized)
        return FALSE;
    if (pWnd == NULL || pWnd->m_hWnd == NULL || !::IsWindow(pWnd->m_hWnd))
        return FALSE;
    // The tie is one to one: this target may not already serve a window, nor the window already
    // have a target.
    if (m_hWnd != NULL || pWnd->m_pDropTarget != NULL)
        return FALSE;
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, &m_xDropTarget)))
        return FALSE;
    // Both sides are linked only after OLE has accepted the target, so a failed Register leaves
    // nothing to undo.
    m_hWnd = pWnd->m_hWnd;
    pWnd->m_pDropTarget = this;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == NULL)
        return;
    HWND hWnd = m_hWnd;
    // Cleared before RevokeDragDrop, so a call that comes back in meanwhile finds the target
    // unregistered and does nothing.
    m_hWnd = NULL;
    ::RevokeDragDrop(hWnd);
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // The window object may be gone already or have been given another target, so its pointer is
    // cleared only if it still names this one.
    if (pWnd != NULL && pWnd->m_pDropTarget == this)
        pWnd->m_pDropTarget = NULL;
    m_dataObject.Release();
}

// Prefers the program's own window object, whose class has the real overrides, and falls back on
// FromHandle for a window without one.
CWnd* COleDropTarget::TargetWindow() const
{
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWnd);
    return pWnd != NULL ? pWnd : CWnd::FromHandle(m_hWnd);
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return kNotHandled; }
void COleDropTarget::OnDragLeave(CWnd*) {}
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

// Shared by DragEnter and DragOver. OLE gives pt in screen coordinates, and the overrides receive
// it relative to the window.
DROPEFFECT COleDropTarget::EnterOrOver(BOOL bEnter, DWORD dwKeyState, POINTL pt)
{
    CWnd* pWnd = TargetWindow();
    CPoint point(pt.x, pt.y);
    ::ScreenToClient(m_hWnd, &point);
    const DROPEFFECT dropScroll = OnDragScroll(pWnd, dwKeyState, point);
    // While the target scrolls, its answer stands and neither OnDragEnter nor OnDragOver is called
    // for this event.
    if (dropScroll & DROPEFFECT_SCROLL)
        return dropScroll;
    return bEnter ? OnDragEnter(pWnd, &m_dataObject, dwKeyState, point)
                  : OnDragOver(pWnd, &m_dataObject, dwKeyState, point);
}

// ---- IDropTarget ----

STDMETHODIMP COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    return AfxQueryOneInterface<IDropTarget>(this, IID_IDropTarget, riid, ppv);
}

STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::AddRef() { return m_pThis->InternalAddRef(); }
STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::Release() { return m_pThis->InternalRelease(); }

STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                                    DWORD* pdwEffect)
{
    if (pdwEffect == NULL)
        return E_INVALIDARG;
    *pdwEffect = AfxOleSafeCall<DROPEFFECT>(DROPEFFECT_NONE, [&]() -> DROPEFFECT {
        if (m_pThis->m_hWnd == NULL)
            return DROPEFFECT_NONE;
        // Kept until the drag leaves or drops.
        if (pDataObj != NULL)
            pDataObj->AddRef();
        // Attach does not add a reference, so the AddRef above supplies the one that m_dataObject
        // later releases.
        m_pThis->m_dataObject.Attach(pDataObj, TRUE);
        return m_pThis->EnterOrOver(TRUE, grfKeyState, pt);
    });
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (pdwEffect == NULL)
        return E_INVALIDARG;
    *pdwEffect = AfxOleSafeCall<DROPEFFECT>(DROPEFFECT_NONE, [&]() -> DROPEFFECT {
        return m_pThis->m_hWnd != NULL ? m_pThis->EnterOrOver(FALSE, grfKeyState, pt) : DROPEFFECT_NONE;
    });
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    AfxOleSafeCall<int>(0, [&] {
        if (m_pThis->m_hWnd != NULL)
            m_pThis->OnDragLeave(m_pThis->TargetWindow());
        return 0;
    });
    // Outside the guarded call, so the source's data is let go even when OnDragLeave throws.
    m_pThis->m_dataObject.Release();
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                               DWORD* pdwEffect)
{
    if (pdwEffect == NULL)
        return E_INVALIDARG;
    // pdwEffect carries the source's allowed effects in and the result out, so the input is saved
    // before it is overwritten.
    const DWORD dwAllowed = *pdwEffect;
    *pdwEffect = AfxOleSafeCall<DROPEFFECT>(DROPEFFECT_NONE, [&]() -> DROPEFFECT {
        if (m_pThis->m_hWnd == NULL)
            return DROPEFFECT_NONE;
        // Normally this is the object stored by DragEnter and nothing changes. A different one
        // replaces it, with a reference of its own.
        if (pDataObj != NULL && m_pThis->m_dataObject.m_lpDataObject != pDataObj) {
            pDataObj->AddRef();
            m_pThis->m_dataObject.Attach(pDataObj, TRUE);
        }
        CWnd* pWnd = m_pThis->TargetWindow();
        CPoint point(pt.x, pt.y);
        ::ScreenToClient(m_pThis->m_hWnd, &point);
        // What the target would do here, within what the source allows (a
        // move it may not make becomes a copy when copies are allowed).
        DROPEFFECT dropDefault = m_pThis->OnDragOver(pWnd, &m_pThis->m_dataObject, grfKeyState, point);
        // Drops the scroll bit and others that are not an action.
        dropDefault &= DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        // If the target answers move, 2, and the source allows only copy, 1, the result is copy.
        // If the source allows only link, 4, neither fits and the result is 0.
        if ((dropDefault & DROPEFFECT_MOVE) && !(dwAllowed & DROPEFFECT_MOVE))
            dropDefault = (dropDefault & ~DROPEFFECT_MOVE) | ((dwAllowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : 0);
        dropDefault &= dwAllowed;
        // Asked even when dropDefault is DROPEFFECT_NONE, so an override can still choose from
        // dwAllowed. Its answer goes back to the source unchanged.
        DROPEFFECT dropResult = m_pThis->OnDropEx(pWnd, &m_pThis->m_dataObject, dropDefault, dwAllowed, point);
        if (dropResult != kNotHandled)
            return dropResult;
        if (dropDefault == DROPEFFECT_NONE) {
            // No drop follows, so the target gets the leave call it needs to remove its drag
            // feedback.
            m_pThis->OnDragLeave(pWnd);
            return DROPEFFECT_NONE;
        }
        // A failed OnDrop reports DROPEFFECT_NONE, so that a source does not delete data after a
        // move that never happened.
        return m_pThis->OnDrop(pWnd, &m_pThis->m_dataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
    });
    m_pThis->m_dataObject.Release();
    return S_OK;
}
