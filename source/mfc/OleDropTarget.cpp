// COleDropTarget: a window's IDropTarget. Exceptions never leave an OLE
// callback: a failing target answers DROPEFFECT_NONE.
#include "AfxOle.h"
#include "AfxModule.h"
#include "AfxException.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {
const DROPEFFECT kNotHandled = (DROPEFFECT)-1;

void DiscardException(CException* e)
{
    if (e != NULL)
        e->Delete();
}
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
    if (m_hWnd != NULL || pWnd->m_pDropTarget != NULL)
        return FALSE;
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, &m_xDropTarget)))
        return FALSE;
    m_hWnd = pWnd->m_hWnd;
    pWnd->m_pDropTarget = this;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == NULL)
        return;
    HWND hWnd = m_hWnd;
    m_hWnd = NULL;
    ::RevokeDragDrop(hWnd);
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != NULL && pWnd->m_pDropTarget == this)
        pWnd->m_pDropTarget = NULL;
    m_dataObject.Release();
}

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

DROPEFFECT COleDropTarget::EnterOrOver(BOOL bEnter, DWORD dwKeyState, POINTL pt)
{
    CWnd* pWnd = TargetWindow();
    CPoint point(pt.x, pt.y);
    ::ScreenToClient(m_hWnd, &point);
    const DROPEFFECT dropScroll = OnDragScroll(pWnd, dwKeyState, point);
    if (dropScroll & DROPEFFECT_SCROLL)
        return dropScroll;
    return bEnter ? OnDragEnter(pWnd, &m_dataObject, dwKeyState, point)
                  : OnDragOver(pWnd, &m_dataObject, dwKeyState, point);
}

// ---- IDropTarget ----

STDMETHODIMP COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *ppv = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::AddRef() { return m_pThis->InternalAddRef(); }
STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::Release() { return m_pThis->InternalRelease(); }

STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                                    DWORD* pdwEffect)
{
    if (pdwEffect == NULL)
        return E_INVALIDARG;
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
    try {
        if (m_pThis->m_hWnd != NULL) {
            // Kept until the drag leaves or drops.
            if (pDataObj != NULL)
                pDataObj->AddRef();
            m_pThis->m_dataObject.Attach(pDataObj, TRUE);
            dropEffect = m_pThis->EnterOrOver(TRUE, grfKeyState, pt);
        }
    } catch (CException* e) {
        DiscardException(e);
        dropEffect = DROPEFFECT_NONE;
    } catch (...) {
        dropEffect = DROPEFFECT_NONE;
    }
    *pdwEffect = dropEffect;
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (pdwEffect == NULL)
        return E_INVALIDARG;
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
    try {
        if (m_pThis->m_hWnd != NULL)
            dropEffect = m_pThis->EnterOrOver(FALSE, grfKeyState, pt);
    } catch (CException* e) {
        DiscardException(e);
        dropEffect = DROPEFFECT_NONE;
    } catch (...) {
        dropEffect = DROPEFFECT_NONE;
    }
    *pdwEffect = dropEffect;
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    try {
        if (m_pThis->m_hWnd != NULL)
            m_pThis->OnDragLeave(m_pThis->TargetWindow());
    } catch (CException* e) {
        DiscardException(e);
    } catch (...) {
    }
    m_pThis->m_dataObject.Release();
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                               DWORD* pdwEffect)
{
    if (pdwEffect == NULL)
        return E_INVALIDARG;
    const DWORD dwAllowed = *pdwEffect;
    DROPEFFECT dropResult = DROPEFFECT_NONE;
    try {
        if (m_pThis->m_hWnd != NULL) {
            if (pDataObj != NULL && m_pThis->m_dataObject.m_lpDataObject != pDataObj) {
                pDataObj->AddRef();
                m_pThis->m_dataObject.Attach(pDataObj, TRUE);
            }
            CWnd* pWnd = m_pThis->TargetWindow();
            CPoint point(pt.x, pt.y);
            ::ScreenToClient(m_pThis->m_hWnd, &point);
            // What the target would do here, within what the source allows
            // (a move it may not make becomes a copy when copies are allowed).
            DROPEFFECT dropDefault = m_pThis->OnDragOver(pWnd, &m_pThis->m_dataObject, grfKeyState, point);
            dropDefault &= DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
            if ((dropDefault & DROPEFFECT_MOVE) && !(dwAllowed & DROPEFFECT_MOVE))
                dropDefault = (dropDefault & ~DROPEFFECT_MOVE) | ((dwAllowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : 0);
            dropDefault &= dwAllowed;
            dropResult = m_pThis->OnDropEx(pWnd, &m_pThis->m_dataObject, dropDefault, dwAllowed, point);
            if (dropResult == kNotHandled) {
                if (dropDefault != DROPEFFECT_NONE) {
                    dropResult = m_pThis->OnDrop(pWnd, &m_pThis->m_dataObject, dropDefault, point) ? dropDefault
                                                                                                    : DROPEFFECT_NONE;
                } else {
                    m_pThis->OnDragLeave(pWnd);
                    dropResult = DROPEFFECT_NONE;
                }
            }
        }
    } catch (CException* e) {
        DiscardException(e);
        dropResult = DROPEFFECT_NONE;
    } catch (...) {
        dropResult = DROPEFFECT_NONE;
    }
    m_pThis->m_dataObject.Release();
    *pdwEffect = dropResult;
    return S_OK;
}
