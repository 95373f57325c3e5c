// OLE drag and drop: drop targets registered on windows, data objects read
// by targets, data sources and drop sources that start a drag. Every OLE
// entry point catches exceptions and answers safely.
#pragma once
#include "AfxWnd.h"
#include "AfxFile.h"
#include "AfxException.h"
#include <ole2.h>

typedef DWORD DROPEFFECT;

// Runs an OLE callback's body; an exception that would cross into OLE
// becomes the callback's safe answer (framework exceptions are deleted).
template <class TResult, class TBody>
TResult AfxOleSafeCall(TResult safeAnswer, TBody body)
{
    try {
        return body();
    } catch (CException* e) {
        if (e != NULL)
            e->Delete();
    } catch (...) {
    }
    return safeAnswer;
}

// QueryInterface of an object with one interface besides IUnknown.
template <class TInterface>
HRESULT AfxQueryOneInterface(TInterface* pThis, REFIID riidOwn, REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, riidOwn)) {
        *ppv = pThis;
        pThis->AddRef();
        return S_OK;
    }
    *ppv = NULL;
    return E_NOINTERFACE;
}

// A copy of global memory in memory of the caller's; NULL when out of memory.
HGLOBAL AFXAPI AfxCopyGlobalMemory(HGLOBAL hSource);

class COleDropSource;

// A data object offered by a drag (or the clipboard), read by format.
class COleDataObject {
public:
    COleDataObject();
    ~COleDataObject();

    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    // The caller releases the medium (ReleaseStgMedium).
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);
    // A copy in memory the caller owns; NULL when not offered.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    // A file over the data (global memory or a stream) that owns what it
    // reads: deleting it frees the memory or releases the stream. NULL when
    // the format is not offered.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);

    LPDATAOBJECT m_lpDataObject;
    BOOL m_bAutoRelease;
};

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    // Revokes the target when it is still registered.
    ~COleDropTarget() override;

    // FALSE before AfxOleInit, for a window that does not exist, or when
    // this target or the window already has a registration.
    BOOL Register(CWnd* pWnd);
    // The window and the target forget each other; nothing when not registered.
    virtual void Revoke();

    // Points are in the registered window's client coordinates.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1: not handled, OnDrop decides.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    LPDROPTARGET GetInterface() { return &m_xDropTarget; }
    HWND m_hWnd;

protected:
    struct XDropTarget : public IDropTarget {
        COleDropTarget* m_pThis;
        STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(DragEnter)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        STDMETHOD(DragOver)(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        STDMETHOD(DragLeave)() override;
        STDMETHOD(Drop)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    } m_xDropTarget;
    friend struct XDropTarget;

    // The drag's data, from DragEnter until DragLeave or Drop.
    COleDataObject m_dataObject;
    // The registered window's object (a temporary one when it has none).
    CWnd* TargetWindow() const;
    DROPEFFECT EnterOrOver(BOOL bEnter, DWORD dwKeyState, POINTL pt);
};

class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();

    // Esc or the other button cancels, releasing the drag button drops.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Holds the capture until the cursor leaves m_rectStartDrag (TRUE), or
    // the button goes up, Esc is pressed or the capture is lost (FALSE).
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    LPDROPSOURCE GetInterface() { return &m_xDropSource; }

    BOOL m_bDragStarted;
    DWORD m_dwButtonCancel;
    DWORD m_dwButtonDrop;
    CRect m_rectStartDrag;

protected:
    struct XDropSource : public IDropSource {
        COleDropSource* m_pThis;
        STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(QueryContinueDrag)(BOOL fEscapePressed, DWORD grfKeyState) override;
        STDMETHOD(GiveFeedback)(DWORD dwEffect) override;
    } m_xDropSource;
};

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;

    // Takes ownership of hGlobal (freed by Empty or the destructor); every
    // reader gets its own copy.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = NULL);
    void Empty();
    // The effect the target chose when dropped, DROPEFFECT_NONE when
    // cancelled or when the cursor never left the start rectangle (screen
    // coordinates; NULL: the system's drag size around the cursor; an empty
    // rectangle at 0: start at once).
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = NULL, COleDropSource* pDropSource = NULL);

    LPDATAOBJECT GetInterface() { return &m_xDataObject; }

protected:
    struct CacheEntry {
        FORMATETC formatEtc;
        HGLOBAL hGlobal;
    };
    CacheEntry* m_pCache;
    int m_nCacheSize;
    const CacheEntry* Lookup(const FORMATETC* pFormatEtc) const;

    struct XDataObject : public IDataObject {
        COleDataSource* m_pThis;
        STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(GetData)(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
        STDMETHOD(GetDataHere)(FORMATETC* pformatetc, STGMEDIUM* pmedium) override;
        STDMETHOD(QueryGetData)(FORMATETC* pformatetc) override;
        STDMETHOD(GetCanonicalFormatEtc)(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override;
        STDMETHOD(SetData)(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
        STDMETHOD(EnumFormatEtc)(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override;
        STDMETHOD(DAdvise)(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
        STDMETHOD(DUnadvise)(DWORD dwConnection) override;
        STDMETHOD(EnumDAdvise)(IEnumSTATDATA** ppenumAdvise) override;
    } m_xDataObject;
};

// Stand-ins: no hosted controls, no control container.
class COleControl : public CWnd {
    DECLARE_DYNAMIC(COleControl)
public:
    // Always in user mode: never designed.
    BOOL AmbientUserMode() { return TRUE; }
};

class COleControlSite : public CCmdTarget {
    DECLARE_DYNAMIC(COleControlSite)
};

class COccManager : public CCmdTarget {
    DECLARE_DYNAMIC(COccManager)
};
