/*
 * Copies objects by a round trip through a memory archive, and reads objects the caller is to own.
 * For an owned read, a thread-local pointer leads to a slot that the new object fills from its
 * Serialize. Comparing the slot with the archive's answer tells a new object from a reference.
 */
#include "ExtCustomizeArchiveObjects.h"

#include "AfxMemFile.h"

namespace {
// Where the object the current owned read makes notes itself; null when no
// owned read waits for its object.
thread_local CObject** t_ppLoadingObject = NULL;
} // namespace

CObject* ExtCustomizeCloneObject(const CObject* pObject)
{
    if (pObject == NULL)
        return NULL;
    CObject* pCopy = NULL;
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            const_cast<CObject*>(pObject)->Serialize(ar);
            // Closing flushes the archive's buffer into the file before it is rewound.
            ar.Close();
        }
        file.SeekToBegin();
        CRuntimeClass* pClass = pObject->GetRuntimeClass();
        if (pClass == NULL || pClass->m_pfnCreateObject == NULL)
            return NULL;
        pCopy = pClass->CreateObject();
        if (pCopy == NULL)
            return NULL;
        CArchive ar(&file, CArchive::load, 4096);
        pCopy->Serialize(ar);
        ar.Close();
        return pCopy;
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    // Reached only after an exception; a half-loaded copy is dropped.
    delete pCopy;
    return NULL;
}

void ExtCustomizeNoteObjectLoading(CObject* pObject)
{
    if (t_ppLoadingObject != NULL) {
        *t_ppLoadingObject = pObject;
        // Only the first note counts, so objects nested inside cannot overwrite the slot.
        t_ppLoadingObject = NULL;
    }
}

CObject* ExtCustomizeReadOwnedObject(CArchive& ar, const CRuntimeClass* pBaseClass)
{
    CObject* pMade = NULL;
    // Owned reads nest, so the outer slot is put back on success and on exception alike.
    CObject** ppOuter = t_ppLoadingObject;
    t_ppLoadingObject = &pMade;
    CObject* pObject = NULL;
    try {
        pObject = ar.ReadObject(pBaseClass);
    } catch (...) {
        t_ppLoadingObject = ppOuter;
        throw;
    }
    t_ppLoadingObject = ppOuter;
    if (pObject == NULL)
        AfxThrowArchiveException(CArchiveException::badClass);
    // A reference to an earlier object: not ours to keep or to delete.
    if (pObject != pMade)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return pObject;
}
