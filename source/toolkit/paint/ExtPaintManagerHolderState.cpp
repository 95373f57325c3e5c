// The holder's state streams: the installed manager's class and state, for
// other holders and for the program's persistence. A stored class is
// checked to be a paint manager before anything is constructed.
#include "ExtPaintManager.h"

#include "AfxStreamFile.h"

typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

// The base and XP skins keep nothing beyond their class.
void CExtPaintManager::SerializeSyncState(CArchive&) {}
bool CExtPaintManager::SerializeState(CArchive&, bool) { return true; }

IStream* Holder::SaveStateToStream(HGLOBAL hGlobal)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return NULL;
    IStream* pStream = NULL;
    if (FAILED(::CreateStreamOnHGlobal(hGlobal, hGlobal == NULL, &pStream)) || pStream == NULL)
        return NULL;
    try {
        // The file holds a reference of its own and lets it go when closed.
        pStream->AddRef();
        COleStreamFile file(pStream);
        {
            CArchive ar(&file, CArchive::store, 4096);
            ar.WriteClass(pPM->GetRuntimeClass());
            pPM->SerializeSyncState(ar);
            ar.Close();
        }
        file.Close();
        LARGE_INTEGER zero = {};
        if (FAILED(pStream->Seek(zero, STREAM_SEEK_SET, NULL)))
            AfxThrowFileException(CFileException::genericException);
    } catch (CException* e) {
        e->Delete();
        pStream->Release();
        return NULL;
    }
    return pStream;
}

void Holder::LoadStateFromStream(IStream* pStream)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (pStream == NULL || IsApplyingState())
        return;
    CApplyingState applying(*this);
    CExtPaintManager* pPM = NULL;
    try {
        pStream->AddRef();
        COleStreamFile file(pStream);
        CArchive ar(&file, CArchive::load, 4096);
        // Throws for a class that is not a paint manager: nothing of it is
        // constructed.
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CExtPaintManager));
        pPM = (CExtPaintManager*)pClass->CreateObject();
        if (pPM == NULL)
            return;
        pPM->SerializeSyncState(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        delete pPM;
        return;
    }
    // Installing broadcasts the new state to the sinks.
    if (!InstallPaintManager(pPM))
        delete pPM;
}

bool Holder::SerializePaintManager(CArchive& ar, bool bEnableThrowExceptions)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CExtPaintManager* pPM = NULL;
    try {
        if (ar.IsStoring()) {
            CExtPaintManager* pInstalled = GetPaintManager();
            if (pInstalled == NULL)
                AfxThrowNotSupportedException();
            ar << DWORD(0);
            ar.WriteClass(pInstalled->GetRuntimeClass());
            if (!pInstalled->SerializeState(ar, bEnableThrowExceptions))
                AfxThrowArchiveException(CArchiveException::genericException);
            return true;
        }
        DWORD dwReserved = 0;
        ar >> dwReserved;
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CExtPaintManager));
        pPM = (CExtPaintManager*)pClass->CreateObject();
        if (pPM == NULL)
            AfxThrowArchiveException(CArchiveException::badClass);
        if (!pPM->SerializeState(ar, bEnableThrowExceptions))
            AfxThrowArchiveException(CArchiveException::genericException);
        if (!InstallPaintManager(pPM))
            AfxThrowNotSupportedException();
        return true;
    } catch (CException* e) {
        // A manager that was not installed is ours to delete.
        if (pPM != NULL && pPM != m_pManager)
            delete pPM;
        if (bEnableThrowExceptions)
            throw;
        e->Delete();
        return false;
    }
}
