// AfxOleInit: OLE on the calling thread, remembered for the module.
#include "AfxWinApp.h"
#include <ole2.h>

BOOL AFXAPI AfxOleInit()
{
    HRESULT hr = ::OleInitialize(NULL);
    if (FAILED(hr))
        return FALSE;
    AfxGetModuleState()->m_bOleInitialized = TRUE;
    return TRUE;
}
