// COleDataSource: cached global memory offered through IDataObject, and the
// start of a drag. The cache owns its memory; each reader gets a copy.
#include "AfxOle.h"
#include "AfxException.h"
#include <shlobj.h>

// Offers blocks of global memory to other programs through IDataObject and runs the drag that
// delivers them. CacheGlobalData fills an array with one entry per format and aspect, and Lookup
// matches a reader's request against it for both QueryGetData and GetData. DoDragDrop first lets
// the drop source wait until the mouse has really moved, then hands the inner m_xDataObject to
// OLE. That inner object keeps no count of its own; its AddRef and Release act on the owning
// COleDataSource.
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleControl, CWnd)
IMPLEMENT_DYNAMIC(COleControlSite, CCmdTarget)
IMPLEMENT_DYNAMIC(COccManager, CCmdTarget)

COleDataSource::COleDataSource() : m_pCache(NULL), m_nCacheSize(0) { m_xDataObject.m_pThis = this; }

COleDataSource::~COleDataSource() { Empty(); }

// Leaves a valid empty cache, so it can be called again or followed by new CacheGlobalData calls.
// Handles cached earlier are invalid afterwards.
void COleDataSource::Empty()
{
    for (int i = 0; i < m_nCacheSize; i++)
        if (m_pCache[i].hGlobal != NULL)
            ::GlobalFree(m_pCache[i].hGlobal);
    delete[] m_pCache;
    m_pCache = NULL;
    m_nCacheSize = 0;
}

// Takes ownership of hGlobal: the caller must not free it or go on using it as its own. A
// FORMATETC passed in replaces cfFormat as well.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    FORMATETC formatEtc = {cfFormat, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (lpFormatEtc != NULL) {
        formatEtc = *lpFormatEtc;
        // The target device structure belongs to the caller and may be gone by the time a reader
        // asks, so no pointer to it is kept.
        formatEtc.ptd = NULL;
    }
    formatEtc.tymed = TYMED_HGLOBAL;
    // A format cached again replaces the old memory.
    for (int i = 0; i < m_nCacheSize; i++) {
        if (m_pCache[i].formatEtc.cfFormat == formatEtc.cfFormat &&
            m_pCache[i].formatEtc.dwAspect == formatEtc.dwAspect) {
            // Caching the same handle again must not free it, or the entry would point at dead
            // memory.
            if (m_pCache[i].hGlobal != NULL && m_pCache[i].hGlobal != hGlobal)
                ::GlobalFree(m_pCache[i].hGlobal);
            m_pCache[i].hGlobal = hGlobal;
            return;
        }
    }
    // The array grows by one for each new format. The new array is allocated before the old one is
    // touched, so a failed allocation leaves the cache whole.
    CacheEntry* pCache = new CacheEntry[m_nCacheSize + 1];
    for (int i = 0; i < m_nCacheSize; i++)
        pCache[i] = m_pCache[i];
    pCache[m_nCacheSize].formatEtc = formatEtc;
    pCache[m_nCacheSize].hGlobal = hGlobal;
    delete[] m_pCache;
    m_pCache = pCache;
    m_nCacheSize++;
}

// The pointer leads into m_pCache and is good only until the cache next grows or is emptied.
const COleDataSource::CacheEntry* COleDataSource::Lookup(const FORMATETC* pFormatEtc) const
{
    if (pFormatEtc == NULL)
        return NULL;
    for (int i = 0; i < m_nCacheSize; i++) {
        const CacheEntry& entry = m_pCache[i];
        // tymed is a mask, so a request for TYMED_HGLOBAL | TYMED_ISTREAM, 5, matches, while
        // TYMED_ISTREAM alone, 4, does not. An aspect of 0 in the request accepts an entry of
        // whatever aspect.
        if (entry.formatEtc.cfFormat == pFormatEtc->cfFormat && (pFormatEtc->tymed & TYMED_HGLOBAL) &&
            (entry.formatEtc.dwAspect == pFormatEtc->dwAspect || pFormatEtc->dwAspect == 0))
            return &entry;
    }
    return NULL;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    // May live on the stack because ::DoDragDrop does not return until the drag is over.
    COleDropSource dropSourceDefault;
    if (pDropSource == NULL)
        pDropSource = &dropSourceDefault;
    CRect rectStart;
    if (lpRectStartDrag == NULL) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        rectStart.SetRect(ptCursor.x, ptCursor.y, ptCursor.x, ptCursor.y);
        // Makes a box around the cursor that the mouse must leave before the drag starts. With a
        // drag width of 4 and the cursor at x 100, it runs from 96 to 104.
        rectStart.InflateRect(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    } else {
        rectStart = *lpRectStartDrag;
    }
    // Must be set before OnBeginDrag, which reads it to decide when the drag has started.
    pDropSource->m_rectStartDrag = rectStart;
    // The window that holds the capture while waiting: the one the drag
    // began in.
    HWND hWndStart = ::GetCapture();
    if (hWndStart == NULL)
        hWndStart = ::GetFocus();
    if (hWndStart == NULL)
        hWndStart = ::GetActiveWindow();
    BOOL bBegin = FALSE;
    CWnd* pWndStart = hWndStart != NULL ? CWnd::FromHandle(hWndStart) : NULL;
    // An exception in an overridden OnBeginDrag counts as FALSE, and no drag takes place.
    bBegin = AfxOleSafeCall(FALSE, [&] { return pDropSource->OnBeginDrag(pWndStart); });
    if (!bBegin)
        return DROPEFFECT_NONE;
    DWORD dwResultEffect = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(&m_xDataObject, pDropSource->GetInterface(), dwEffects, &dwResultEffect);
    // A cancelled drag returns DRAGDROP_S_CANCEL, which is also a success code, so only the exact
    // drop code lets the effect through. A caller can then delete its data on DROPEFFECT_MOVE
    // without harming a cancelled drag.
    return hr == DRAGDROP_S_DROP ? dwResultEffect : DROPEFFECT_NONE;
}

// ---- IDataObject ----

STDMETHODIMP COleDataSource::XDataObject::QueryInterface(REFIID riid, void** ppv)
{
    return AfxQueryOneInterface<IDataObject>(this, IID_IDataObject, riid, ppv);
}

// Counting on the owner keeps the whole COleDataSource alive while a reader holds the interface.
STDMETHODIMP_(ULONG) COleDataSource::XDataObject::AddRef() { return m_pThis->InternalAddRef(); }
STDMETHODIMP_(ULONG) COleDataSource::XDataObject::Release() { return m_pThis->InternalRelease(); }

STDMETHODIMP COleDataSource::XDataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium)
{
    return AfxOleSafeCall<HRESULT>(E_UNEXPECTED, [&]() -> HRESULT {
        if (pmedium == NULL)
            return E_INVALIDARG;
        const CacheEntry* pEntry = m_pThis->Lookup(pformatetcIn);
        if (pEntry == NULL || pEntry->hGlobal == NULL)
            return DV_E_FORMATETC;
        // The reader frees what it receives, so it gets a copy and the cache can serve the same
        // format again.
        HGLOBAL hCopy = AfxCopyGlobalMemory(pEntry->hGlobal);
        if (hCopy == NULL)
            return E_OUTOFMEMORY;
        pmedium->tymed = TYMED_HGLOBAL;
        pmedium->hGlobal = hCopy;
        // NULL tells the reader that it owns the memory and that ReleaseStgMedium should free it.
        pmedium->pUnkForRelease = NULL;
        return S_OK;
    });
}

STDMETHODIMP COleDataSource::XDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

STDMETHODIMP COleDataSource::XDataObject::QueryGetData(FORMATETC* pformatetc)
{
    return AfxOleSafeCall<HRESULT>(E_UNEXPECTED,
                                   [&]() -> HRESULT { return m_pThis->Lookup(pformatetc) != NULL ? S_OK : DV_E_FORMATETC; });
}

STDMETHODIMP COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pformatetcOut)
{
    // COM expects ptd to be cleared even though the call is not implemented, because callers may
    // look at it.
    if (pformatetcOut != NULL)
        pformatetcOut->ptd = NULL;
    return E_NOTIMPL;
}

STDMETHODIMP COleDataSource::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

STDMETHODIMP COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc)
{
    return AfxOleSafeCall<HRESULT>(E_UNEXPECTED, [&]() -> HRESULT {
        if (ppenumFormatEtc == NULL)
            return E_INVALIDARG;
        *ppenumFormatEtc = NULL;
        // Only formats that can be read are listed; SetData takes none, so the other direction has
        // nothing to offer.
        if (dwDirection != DATADIR_GET)
            return E_NOTIMPL;
        // An empty cache still gets an array of one, while the count passed on below stays 0.
        FORMATETC* pFormats = new FORMATETC[m_pThis->m_nCacheSize > 0 ? m_pThis->m_nCacheSize : 1];
        for (int i = 0; i < m_pThis->m_nCacheSize; i++)
            pFormats[i] = m_pThis->m_pCache[i].formatEtc;
        const HRESULT hr = ::SHCreateStdEnumFmtEtc((UINT)m_pThis->m_nCacheSize, pFormats, ppenumFormatEtc);
        // The enumerator keeps its own copy of the formats, so the array can go at once.
        delete[] pFormats;
        return hr;
    });
}

STDMETHODIMP COleDataSource::XDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }

STDMETHODIMP COleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA**) { return OLE_E_ADVISENOTSUPPORTED; }
