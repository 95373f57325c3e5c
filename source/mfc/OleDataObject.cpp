// COleDataObject: reading a drag's data by format.
#include "AfxOle.h"
#include "AfxSharedFile.h"
#include "AfxStreamFile.h"

namespace {
// A caller's FORMATETC wins as a whole: cfFormat and tymed are then ignored, even where they
// differ from it. The default asks for the full content, with -1 meaning all of the data.
FORMATETC MakeFormatEtc(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed)
{
    if (lpFormatEtc != NULL)
        return *lpFormatEtc;
    FORMATETC formatEtc = {cfFormat, NULL, DVASPECT_CONTENT, -1, tymed};
    return formatEtc;
}

}  // namespace

HGLOBAL AFXAPI AfxCopyGlobalMemory(HGLOBAL hSource)
{
    const SIZE_T nSize = ::GlobalSize(hSource);
    // A movable block of size 0 would be allocated as discarded and could not be locked, so at
    // least one byte is requested. GlobalSize may exceed the size first asked for, so the copy can
    // be longer than the real data.
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize != 0 ? nSize : 1);
    if (hCopy == NULL)
        return NULL;
    void* pSource = ::GlobalLock(hSource);
    void* pCopy = ::GlobalLock(hCopy);
    if (pSource != NULL && pCopy != NULL)
        memcpy(pCopy, pSource, nSize);
    if (pCopy != NULL)
        ::GlobalUnlock(hCopy);
    if (pSource != NULL)
        ::GlobalUnlock(hSource);
    return hCopy;
}

COleDataObject::COleDataObject() : m_lpDataObject(NULL), m_bAutoRelease(TRUE) {}

COleDataObject::~COleDataObject() { Release(); }

// Does no AddRef. With bAutoRelease TRUE the object takes over a reference that the caller already
// holds; with FALSE the caller keeps it and must outlast this use.
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// Hands the pointer over without releasing it, so a reference held here becomes the caller's to
// release.
LPDATAOBJECT COleDataObject::Detach()
{
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = NULL;
    return lpDataObject;
}

void COleDataObject::Release()
{
    if (m_lpDataObject != NULL && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = NULL;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return FALSE;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    // Compares with S_OK instead of using SUCCEEDED, since other success codes such as S_FALSE do
    // not mean that the data is there.
    return m_lpDataObject->QueryGetData(&formatEtc) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL || lpStgMedium == NULL)
        return FALSE;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    // Zeroing sets tymed to TYMED_NULL, so the medium holds no stray handle if the source fails.
    // On success the caller must pass it to ReleaseStgMedium.
    ZeroMemory(lpStgMedium, sizeof(STGMEDIUM));
    return SUCCEEDED(m_lpDataObject->GetData(&formatEtc, lpStgMedium));
}

// The returned memory belongs to the caller, who frees it with GlobalFree.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return NULL;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    // Set again because a caller's own FORMATETC may ask for other media, which could not be
    // returned as an HGLOBAL.
    formatEtc.tymed = TYMED_HGLOBAL;
    STGMEDIUM stgMedium = {};
    if (FAILED(m_lpDataObject->GetData(&formatEtc, &stgMedium)))
        return NULL;
    // A source may still answer with another medium, which has to be released in its own way.
    if (stgMedium.tymed != TYMED_HGLOBAL) {
        ::ReleaseStgMedium(&stgMedium);
        return NULL;
    }
    // Memory another object still owns is copied; otherwise it is ours.
    if (stgMedium.pUnkForRelease == NULL)
        return stgMedium.hGlobal;
    HGLOBAL hCopy = AfxCopyGlobalMemory(stgMedium.hGlobal);
    ::ReleaseStgMedium(&stgMedium);
    return hCopy;
}

// The caller deletes the returned file. NULL means that there was no data or that it came in a
// form not handled here.
CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return NULL;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    // Keeps just the media this method can turn into a file. A request for TYMED_HGLOBAL |
    // TYMED_FILE, 3, becomes 1; TYMED_FILE alone, 2, becomes 0 and fails without asking the
    // source.
    formatEtc.tymed &= TYMED_HGLOBAL | TYMED_ISTREAM;
    STGMEDIUM stgMedium = {};
    if (formatEtc.tymed == 0 || FAILED(m_lpDataObject->GetData(&formatEtc, &stgMedium)))
        return NULL;
    CFile* pFile = NULL;
    if (stgMedium.tymed == TYMED_HGLOBAL) {
        // The file holds its own copy, so it owns all it reads.
        void* pData = ::GlobalLock(stgMedium.hGlobal);
        if (pData != NULL) {
            CSharedFile* pSharedFile = new CSharedFile;
            try {
                pSharedFile->Write(pData, (UINT)::GlobalSize(stgMedium.hGlobal));
                // Writing left the position at the end, where a reader would find nothing.
                pSharedFile->SeekToBegin();
            } catch (...) {
                ::GlobalUnlock(stgMedium.hGlobal);
                ::ReleaseStgMedium(&stgMedium);
                delete pSharedFile;
                // The lock, the medium and the half-filled file are given back before the
                // exception goes on to the caller.
                throw;
            }
            ::GlobalUnlock(stgMedium.hGlobal);
            pFile = pSharedFile;
        }
    } else if (stgMedium.tymed == TYMED_ISTREAM && stgMedium.pstm != NULL) {
        // The file takes a reference of its own.
        stgMedium.pstm->AddRef();
        pFile = new COleStreamFile(stgMedium.pstm);
    }
    ::ReleaseStgMedium(&stgMedium);
    return pFile;
}
