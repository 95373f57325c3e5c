// The resource-manager holder, its state stream, the toolkit's version and
// the language setter the engine's language loader calls.
#include "ExtResourceManager.h"

#include <AfxStreamFile.h>
#include <mutex>

// Keeps one resource manager for the process, creates it on first access and copies its state
// through a stream. Saving writes the manager's class and then its state record; loading reads
// them in the same order into a new manager, installs it and passes the state on. Installing
// deletes the previous manager, so a pointer taken from the holder must not be kept across an
// install or a load.
CExtResourceManager::CExtResourceManagerAutoPtr g_ResourceManager;

DWORD GetLibraryVersion(bool bShortForm)
{
    static std::mutex lock;
    static DWORD dwVersion = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (dwVersion == 0)
            dwVersion = 0x02080800;
    }
    return bShortForm ? HIWORD(dwVersion) : dwVersion;
}

CString FormatLibraryVersion(TCHAR tchrSeparator)
{
    const DWORD dwVersion = GetLibraryVersion(false);
    CString strVersion;
    // The bytes come out from high to low: 0x0208 gives 2 and 8, 0x0800 gives 8 and 0.
    strVersion.Format(L"%d%c%d%c%d%c%d", (int)HIBYTE(HIWORD(dwVersion)), tchrSeparator,
                      (int)LOBYTE(HIWORD(dwVersion)), tchrSeparator, (int)HIBYTE(LOWORD(dwVersion)), tchrSeparator,
                      (int)LOBYTE(LOWORD(dwVersion)));
    return strVersion;
}

void SetToolkitLanguage(LANGID nLangId) { g_ResourceManager->SetLanguage(nLangId); }

CExtResourceManager::CExtResourceManagerAutoPtr::CExtResourceManagerAutoPtr() : m_pManager(NULL) {}

CExtResourceManager::CExtResourceManagerAutoPtr::~CExtResourceManagerAutoPtr()
{
    delete m_pManager;
    m_pManager = NULL;
}

CExtResourceManager* CExtResourceManager::CExtResourceManagerAutoPtr::GetResourceManager()
{
    if (m_pManager == NULL)
        InstallResourceManager(NULL);
    return m_pManager;
}

void CExtResourceManager::CExtResourceManagerAutoPtr::InstallResourceManager(CExtResourceManager* pManager)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Installing the current manager again must not delete it; null goes on and builds a fresh
    // default.
    if (pManager == m_pManager && pManager != NULL)
        return;
    delete m_pManager;
    m_pManager = pManager != NULL ? pManager : new CExtResourceManager(false, kDefaultLanguage);
}

IStream* CExtResourceManager::CExtResourceManagerAutoPtr::SaveStateToStream(HGLOBAL hGlobal)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    IStream* pStream = NULL;
    // A block passed in stays the caller's: the stream frees the memory on release only when it
    // allocated the block itself.
    if (FAILED(::CreateStreamOnHGlobal(hGlobal, hGlobal == NULL, &pStream)) || pStream == NULL)
        return NULL;
    try {
        CExtResourceManager* pManager = GetResourceManager();
        // Closing the stream file releases one reference; this extra one keeps pStream valid for
        // the rewind and the return.
        pStream->AddRef();
        COleStreamFile file(pStream);
        CArchive ar(&file, CArchive::store, 4096);
        ar.WriteClass(pManager->GetRuntimeClass());
        pManager->SerializeSynchronizationState(ar);
        ar.Close();
        file.Close();
        LARGE_INTEGER zero = {};
        if (FAILED(pStream->Seek(zero, STREAM_SEEK_SET, NULL))) {
            pStream->Release();
            return NULL;
        }
        return pStream;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    pStream->Release();
    return NULL;
}

void CExtResourceManager::CExtResourceManagerAutoPtr::LoadStateFromStream(IStream* pStream)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (pStream == NULL || IsApplyingState())
        return;
    // Stays in scope through the broadcast at the end, so a load started by a sink meanwhile is
    // ignored.
    CApplyingState applying(*this);
    CExtResourceManager* pManager = NULL;
    try {
        pStream->AddRef();
        COleStreamFile file(pStream);
        CArchive ar(&file, CArchive::load, 4096);
        // Only a resource manager may come out of the stream: any other
        // class is refused before anything is constructed.
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CExtResourceManager));
        pManager = DYNAMIC_DOWNCAST(CExtResourceManager, pClass != NULL ? pClass->CreateObject() : NULL);
        if (pManager == NULL)
            return;
        // The state goes into a manager that is not installed yet, so a failed read deletes it and
        // leaves the current one in use.
        pManager->SerializeSynchronizationState(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        delete pManager;
        return;
    } catch (...) {
        delete pManager;
        return;
    }
    InstallResourceManager(pManager);
    BroadcastState(NULL);
}
