// The process-wide module state and resource handle.
#include "AfxModule.h"

namespace {
// Constant-initialised: usable by any static constructor.
AFX_MODULE_STATE g_moduleState = {NULL, NULL, NULL, NULL, 0, FALSE};
}

// These three getters return the same structure, so a change made through one is seen through the
// others.
AFX_MODULE_STATE* AFXAPI AfxGetModuleState() { return &g_moduleState; }
AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState() { return &g_moduleState; }
AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState() { return &g_moduleState; }

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    HINSTANCE h = g_moduleState.m_hCurrentInstanceHandle;
    // Until a handle is set, this is the module of the program's executable.
    return h != NULL ? h : GetModuleHandleW(NULL);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    HINSTANCE h = g_moduleState.m_hCurrentResourceHandle;
    return h != NULL ? h : AfxGetInstanceHandle();
}

// Passing NULL brings back the fallback to the instance handle.
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_moduleState.m_hCurrentResourceHandle = hInstResource;
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance)
{
    g_moduleState.m_hCurrentInstanceHandle = hInstance;
}

// Ignores the name and type: lookups go to the current resource handle without a search through
// other modules.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR, LPCTSTR) { return AfxGetResourceHandle(); }
