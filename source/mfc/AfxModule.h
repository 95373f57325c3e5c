// Module and resource access. The program is one module, so there is one
// module state for the whole process.
#pragma once
#include "AfxDefs.h"

class CWinApp;

struct AFX_MODULE_STATE {
    // Null until set; the getters then answer the exe's own handle.
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
    LPCWSTR m_lpszCurrentAppName;
    // The application object, set by its constructor.
    CWinApp* m_pCurrentWinApp;
    // Window classes registered so far (AFX_WND*_REG bits).
    LONG m_fRegisteredClasses;
    // Set by AfxOleInit; drop targets register only when it is.
    BOOL m_bOleInitialized;
};

AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState();
AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState();

HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// Sets the instance (and, when unset, the resource) handle at start-up.
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance);
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// Switching module state is a no-op with a single module; kept so callers
// read like MFC code.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE*) {}
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

// Activation contexts: no-ops (the program carries one manifest).
inline BOOL AFXAPI AfxGetAmbientActCtx() { return FALSE; }
inline void AFXAPI AfxSetAmbientActCtx(BOOL) {}
class CActivationContext {
public:
    explicit CActivationContext(HANDLE = NULL) {}
    BOOL Activate() { return TRUE; }
    BOOL Deactivate() { return TRUE; }
};
